/*
 * Attaches a page to its view and detaches it again. OnRefreshPage, queued by PostRefreshPage,
 * moves the page's objects into the container while an attach host holds back the project's
 * modified mark; OnDestroy, which the destructor also runs, hands them back the same way. While
 * attached, the view pushes the project's view settings to the editor on attach and before any
 * paint whose settings text changed. It fills the properties pane's list from the selected
 * objects, or else the page, and gives the page's own state to the container's undo snapshots.
 */
#include "editor/views/page/CChildViewPage.h"

#include <QResizeEvent>
#include <QTimer>
#include <algorithm>

#include "diagram/view/DDiagramView.h"
#include "editor/document/CPropertySelectedList.h"
#include "editor/document/CPropertyValue.h"
#include "editor/objects/CEditorObject.h"
#include "editor/objects/CProgramFolder.h"
#include "editor/project/document/CProject.h"
#include "editor/project/page/CPage.h"
#include "editor/project/page/CPageUndoState.h"
#include "editor/views/CEditorHost.h"
#include "editor/views/page/CAttachDiagramHost.h"
#include "editor/views/page/CPageViewEnvironment.h"
#include "editor/views/page/commands/CPageViewCommands.h"
#include "editor/views/page/commands/ZoomText.h"

CChildViewPage::CChildViewPage(CEditorHost& host, CPageViewEnvironment& environment, CPage& page, QWidget* parent)
    : QWidget(parent), m_host(host), m_environment(environment), m_viewedPage(page), m_container(&page)
{
    m_container.SetClipboardHandler(&environment.GetClipboard());
    // The canvas takes the editor and container by address, so both must exist first; they are
    // declared ahead of m_canvas.
    m_canvas = std::make_unique<DDiagramView>(m_editor, &m_container, this);
    m_canvas->setGeometry(rect());
    m_editor.SetSelectionHook([this] { OnSelectionChanged(); });
    // The actions pane's pending script goes into its item before an edit copies,
    // rebuilds or removes the page's objects.
    m_editor.SetBeforeEditHook([this] { m_host.StoreActionScript(); });
    m_editor.SetPropertiesHook([this] { m_environment.ShowPropertiesPane(); });
    m_container.SetRepaint([this](const CDiagramRect& rect) { m_editor.InvalidateEntityArea(rect); });
    // Without an open project the editor keeps its defaults until a later push finds one.
    if (CProject* project = m_host.GetProject()) {
        const CPageSize size = project->GetPageSize();
        m_editor.SetVirtualSize(size.width, size.height);
        m_editor.SetFileFolders(PageFolders());
    }
    m_commands = std::make_unique<CPageViewCommands>(*this);
    // The filter on the viewport lets eventFilter act before each paint of the canvas.
    m_canvas->viewport()->installEventFilter(this);
}

CChildViewPage::~CChildViewPage()
{
    OnDestroy();
}

const CommandTarget& CChildViewPage::GetCommandTarget() const { return m_commands->GetTarget(); }

CEditorObject* CChildViewPage::GetObjectAt(int32_t index) const
{
    return dynamic_cast<CEditorObject*>(m_container.GetAt(index));
}

bool CChildViewPage::IsPageInProject() const
{
    const CProject* project = m_host.GetProject();
    if (!project)
        return false;
    const auto pages = project->GetPages();
    // Compared by address, so a page the project no longer lists does not match.
    return std::any_of(pages.begin(), pages.end(), [this](const auto& page) { return page.get() == &m_viewedPage; });
}

void CChildViewPage::PostRefreshPage(int32_t selectIndex)
{
    // A zero delay runs the attach from the event loop once the current handler returns; with this
    // as context, the call is dropped if the view is destroyed first.
    QTimer::singleShot(0, this, [this, selectIndex] { OnRefreshPage(selectIndex); });
}

void CChildViewPage::OnRefreshPage(int32_t selectIndex)
{
    // Stops a second attach, an attach after OnDestroy, and a page that left the project while the
    // call was queued.
    if (m_page || m_destroyed || !IsPageInProject())
        return;
    CPage& page = m_viewedPage;
    page.SetEditor(&m_container, this);
    m_container.SetUndoStateSource(this);
    m_page = &page;

    // From here on the container alone owns the objects.
    std::vector<std::unique_ptr<CEditorObject>> objects = page.ReleaseObjects();
    CDiagramEntity* selected = nullptr;
    {
        // The scope ends the attach host before the selection, so SelectObject and everything
        // after reach the host in use again.
        const CAttachDiagramHost opening;
        for (std::size_t index = 0; index < objects.size(); ++index) {
            CDiagramEntity* entity = objects[index].get();
            m_editor.AddObject(std::move(objects[index]));
            // selectIndex counts page order: with three objects, 1 selects the second, while a
            // negative index or one of 3 or more leaves selected null.
            if (int64_t(index) == selectIndex)
                selected = entity;
        }
    }
    if (selected)
        m_editor.SelectObject(*selected, true);

    // The setters write the values back normalised and push them to the canvas.
    page.SetBackgroundColor(page.GetBackgroundColor());
    page.SetBackgroundImage(page.GetBackgroundImage());
    page.SetBackgroundTransparency(page.GetBackgroundTransparency());
    PushViewSettings();

    // Attaching is no edit, so whatever the moves and setters marked is cleared.
    m_container.SetModified(false);
    if (selected)
        m_host.RequestPropertiesRefill(PropertiesRefill::InPlace);
    // The undo and redo lists follow the active page, attached now.
    m_host.RefreshUndoLists();
    update();
}

void CChildViewPage::OnDestroy()
{
    if (m_destroyed)
        return;
    // Set first, so a later call returns at once; it is set even when nothing was attached, so a
    // still-queued attach then does nothing.
    m_destroyed = true;
    if (!m_page)
        return;
    // The selection is cleared and the undo source unlinked before any object leaves the
    // container.
    m_editor.UnselectAll();
    m_container.SetUndoStateSource(nullptr);
    // Edits made while the page was attached reach the project's modified mark here.
    if (m_container.IsModified())
        m_host.MarkProjectModified();
    // A page the project no longer holds keeps nothing: its objects go with the view.
    if (IsPageInProject()) {
        // The page's list is emptied first, so the handed-back objects are the only ones it holds.
        m_page->ClearObjects();
        // Handing the objects back changes nothing of the project, as taking them did.
        const CAttachDiagramHost closing;
        while (m_container.GetSize() > 0) {
            // Detaching index 0 until empty keeps the container's order: with A, B, C the page
            // gets A, then B, then C.
            std::unique_ptr<CDiagramEntity> entity = m_container.Detach(0);
            if (auto* object = dynamic_cast<CEditorObject*>(entity.get())) {
                (void)entity.release();
                m_page->AddObject(std::unique_ptr<CEditorObject>(object));
            }
        }
        // The page is unlinked from the editor only when the project still holds it.
        m_page->SetEditor(nullptr);
    }
    m_page = nullptr;
}

bool CChildViewPage::eventFilter(QObject* watched, QEvent* event)
{
    // Only paints of the canvas viewport push; the event then goes on to the base filter.
    if (event->type() == QEvent::Paint && watched == m_canvas->viewport())
        PushViewSettingsOnPaint();
    return QWidget::eventFilter(watched, event);
}

namespace {

// The project's view settings as one text, to tell whether they changed.
std::u16string viewSettingsText(const CProject& project)
{
    const CProjectSettings& settings = project.Settings();
    const CPageSize size = project.GetPageSize();
    // Each part after the size follows a \x1 separator, so neighbouring parts stay apart in the
    // compared text.
    std::u16string text = CPropertyValue(size.width).Text() + u'x' + CPropertyValue(size.height).Text();
    for (const std::u16string& part : {project.GetFolder().u16string(), settings.zoom,
                                       CPropertyValue(settings.gridStyle).Text(), std::u16string(settings.grid ? u"1" : u"0"),
                                       std::u16string(settings.gridSnap ? u"1" : u"0")})
        text += u'\x1' + part;
    return text;
}

} // namespace

void CChildViewPage::PushViewSettingsOnPaint()
{
    const CProject* project = m_host.GetProject();
    // No attached page, or text equal to the last push, means the paint goes ahead without a push.
    if (!project || !m_page || viewSettingsText(*project) == m_pushedSettings)
        return;
    PushViewSettings();
}

void CChildViewPage::PushViewSettings()
{
    const CProject* project = m_host.GetProject();
    if (!project)
        return;
    // Stored before the pushes, so the next paint compares against these settings.
    m_pushedSettings = viewSettingsText(*project);
    const CProjectSettings& settings = project->Settings();
    const CPageSize size = project->GetPageSize();
    m_editor.SetVirtualSize(size.width, size.height);
    // The folder moves with a save under another name; the background image and the
    // objects' pictures follow it.
    if (CFileFolders folders = PageFolders(); folders.project != m_editor.GetFileFolders().project) {
        m_editor.SetFileFolders(std::move(folders));
        for (int32_t index = 0; index < m_container.GetSize(); ++index)
            if (CEditorObject* object = GetObjectAt(index))
                object->Invalidate();
    }
    if (const std::optional<double> zoom = ZoomText::ParseFactor(settings.zoom))
        m_editor.SetZoom(*zoom);
    m_editor.SetGridStyleCode(settings.gridStyle);
    m_editor.SetGridVisible(settings.grid ? Toggle::On : Toggle::Off);
    m_editor.SetSnapToGrid(settings.gridSnap ? Toggle::On : Toggle::Off);
    m_editor.RedrawWindow();
}

CFileFolders CChildViewPage::PageFolders() const
{
    return {m_viewedPage.GetProjectFolder(), CProgramFolder::Placeholders()};
}

bool CChildViewPage::IsAnySelected() const { return m_editor.IsAnySelected(); }

void CChildViewPage::GetSelection(CPropertySelectedList& list) const
{
    bool any = false;
    for (int32_t index = 0; index < m_container.GetSize(); ++index)
        if (CEditorObject* object = GetObjectAt(index); object && object->IsSelected()) {
            list.AddItem(object);
            any = true;
        }
    // With no selected object the attached page stands for the selection; before the attach the
    // list stays empty.
    if (!any && m_page)
        list.AddItem(m_page);
}

void CChildViewPage::CollectProperty(std::u16string_view containerName, std::u16string_view category,
                                     std::u16string_view caption, CPropertySelectedList& list) const
{
    for (int32_t index = 0; index < m_container.GetSize(); ++index)
        if (CEditorObject* object = GetObjectAt(index); object && object->IsSelected()) {
            // Each selected object merges the named property into the list before it is added to
            // it.
            object->MergeProperty(containerName, category, caption, list);
            list.AddItem(object);
        }
}

void CChildViewPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The canvas is kept covering the whole view at its new size.
    m_canvas->setGeometry(0, 0, event->size().width(), event->size().height());
}

void CChildViewPage::OnBackgroundChanged(const CPage& page)
{
    m_editor.SetPaperColour(gfx::Colour::fromColorRef(page.GetBackgroundColor()));
    m_editor.SetBackgroundTransparency(page.GetBackgroundTransparency());
    m_editor.SetBackgroundImage(page.GetBackgroundImage());
    m_editor.RedrawWindow();
}

void CChildViewPage::OnPageSizeChanged(int32_t width, int32_t height)
{
    m_editor.SetVirtualSize(width, height);
}

std::unique_ptr<CUndoOwnerState> CChildViewPage::CaptureUndoState()
{
    // Captured from the viewed page even when it is not attached; only the restore needs an
    // attached page.
    return m_viewedPage.CaptureUndoState();
}

void CChildViewPage::RestoreUndoState(CUndoOwnerState& state, CUndoOwnerState* counterpart)
{
    auto* pageState = dynamic_cast<CPageUndoState*>(&state);
    CProject* project = m_host.GetProject();
    // A state of another type, a detached view or no open project leaves everything unchanged.
    if (!pageState || !m_page || !project)
        return;
    // counterpart becomes null when it is missing or is no page state.
    project->RestorePageState(*m_page, *pageState, dynamic_cast<CPageUndoState*>(counterpart));
    // The project pane's icons show every page's type; the properties pane shows the page.
    m_host.RebuildProjectTree(m_page);
    m_host.RequestPropertiesRefill(PropertiesRefill::Full);
}

void CChildViewPage::OnSelectionChanged()
{
    // The tree is moved to the page only when its selection is not a page item already.
    if (m_page && m_host.GetProject() && !m_host.IsPageItemSelectedInProjectTree())
        m_host.SelectPageInProjectTree(m_page->GetName());
}
