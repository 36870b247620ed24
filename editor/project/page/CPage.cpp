/*
 * Holds one page's properties and objects and turns them into four things: XML, undo steps, and a
 * compiled "page" chunk. Property values are numbered in one flat order across both containers,
 * and undo states rely on that order. Compile gathers pictures from the objects, last to first,
 * and then the background picture. CompilePageChunk then writes the object records in the same
 * last-to-first order, followed by the background record, so each TakeNext from the resource index
 * pairs with the entry collected for it. While an editor is attached, its container holds the live
 * objects, and TakeEditorObjects copies them back before writing or compiling.
 */
#include "editor/project/page/CPage.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "diagram/CDiagramEntityContainer.h"
#include "editor/document/CActionCompileScope.h"
#include "editor/document/CActionCompiler.h"
#include "editor/document/CCompileReport.h"
#include "editor/document/CCompileOutput.h"
#include "editor/document/CNameIndex.h"
#include "editor/document/CObjectTypeTable.h"
#include "editor/document/CPropertyBase.h"
#include "editor/document/CResourceIndex.h"
#include "editor/objects/CFileReference.h"
#include "editor/objects/CObjectCompileContext.h"
#include "editor/objects/CObjectNames.h"
#include "editor/objects/OlderProjectConversion.h"
#include "editor/project/page/COversizedPictures.h"
#include "editor/project/page/CPageCompileContext.h"
#include "editor/project/page/CPageDirectory.h"
#include "editor/project/page/CPageObserver.h"
#include "editor/project/page/CPageUndoState.h"
#include "editor/project/page/CProjectFolder.h"
#include "foundation/DRIFFFile.h"
#include "foundation/TextHelpers.h"
#include "foundation/image/CWinFreeImage.h"
#include "foundation/target/TargetColor.h"
#include "foundation/target/TargetElement.h"
#include "foundation/target/TargetImageWords.h"
#include "foundation/xml/DXMLElement.h"

namespace {

constexpr std::u16string_view kOriginalNameChild = u"originalName";
constexpr std::u16string_view kObjectChild = u"object";
constexpr std::u16string_view kTypeChild = u"type";
// The highest stored transparency, which is the top of the 0..255 clamp.
constexpr int32_t kOpaque = 255;
// "Page n" for a page's progress line: the pane rewrites the tail with the percentage.
constexpr std::u16string_view kPageLineStart = u"\r\nPage ";
constexpr std::u16string_view kPageLineEnd = u":       ";
constexpr uint32_t kPageLineColor = 0;
constexpr int32_t kFullPercent = 100;

// The action compiler's view of one page of the project.
class PageScope : public CActionCompileScope {
public:
    PageScope(const CPage& page, const CPageDirectory& pages) : m_page(page), m_pages(pages) {}

    const CSelectable* Page() const override { return &m_page; }
    const CSelectable* FirstObject() const override
    {
        return m_page.GetObjects().empty() ? nullptr : m_page.GetObjects().front().get();
    }
    // Answers with the target index that the compiled records use, not the list position.
    int32_t FindObject(std::u16string_view originalName) const override
    {
        return m_page.GetTargetObjectIndex(originalName);
    }
    // By original name only: a name no page was made with is a reference to a page
    // that is gone, never to another page that has that name now.
    int32_t FindPage(std::u16string_view name) const override { return m_pages.FindPage(name, PageName::Original); }

private:
    const CPage& m_page;
    const CPageDirectory& m_pages;
};

// The "Page type" text among the page type names; a text that is none of them is Normal.
int32_t pageTypeOf(std::u16string_view text)
{
    const auto names = CObjectTypeTable::PageTypeNames();
    // The search starts at Normal's index, so a name stored below it never matches. Empty or
    // unknown text falls through to Normal.
    for (std::size_t type = uint32_t(target::PageType::Normal); type < names.size(); ++type)
        if (text == names[type])
            return int32_t(type);
    return int32_t(target::PageType::Normal);
}

int32_t clampTransparency(int32_t value)
{
    // Values outside the range are clamped rather than refused. For example, 300 becomes 255 and
    // -5 becomes 0.
    return std::clamp(value, 0, kOpaque);
}

} // namespace

CPage::CPage() : CSelectable(kPageObjectType)
{
    InitDefinedProperties();
}

CPage::~CPage() = default;

void CPage::CommitPendingName()
{
    // An empty pending name leaves the original name as it was.
    if (m_pendingName.empty())
        return;
    m_originalName = m_pendingName;
    m_pendingName.clear();
}

CPropertyBase* CPage::PageProperty(std::u16string_view caption) const
{
    return FindProperty(kPageGroup, caption);
}

void CPage::Changed()
{
    // Nothing is heard while the page is closed, or while it is open without an observer.
    if (m_editor && m_observer)
        m_observer->OnBackgroundChanged(*this);
}

int32_t CPage::GetPageType() const
{
    const CPropertyBase* property = PageProperty(kPageType);
    // A missing "Page type" property reads as empty text, which gives Normal.
    return pageTypeOf(property ? property->GetValueText() : std::u16string());
}

void CPage::SetPageType(int32_t type)
{
    const auto names = CObjectTypeTable::PageTypeNames();
    // An out-of-range type is ignored silently, and the stored value stays.
    if (type < int32_t(target::PageType::Normal) || type >= int32_t(names.size()))
        return;
    if (CPropertyBase* property = PageProperty(kPageType))
        property->SetValue(CPropertyValue(std::u16string_view(names[std::size_t(type)])));
}

uint32_t CPage::GetBackgroundColor() const
{
    const CPropertyBase* property = PageProperty(kBackgroundColor);
    return property ? property->GetUInt() : 0;
}

void CPage::SetBackgroundColor(uint32_t color)
{
    if (CPropertyBase* property = PageProperty(kBackgroundColor))
        property->SetValue(CPropertyValue(color));
    // Changed runs even when the property is missing, so the observer still hears of the call.
    Changed();
}

int32_t CPage::GetBackgroundTransparency() const
{
    const CPropertyBase* property = PageProperty(kBackgroundTransparency);
    return property ? clampTransparency(property->GetInt()) : 0;
}

void CPage::SetBackgroundTransparency(int32_t transparency)
{
    if (CPropertyBase* property = PageProperty(kBackgroundTransparency))
        property->SetValue(CPropertyValue(clampTransparency(transparency)));
    Changed();
}

std::u16string CPage::GetBackgroundImage() const
{
    const CPropertyBase* property = PageProperty(kBackgroundImage);
    return property ? property->GetValueText() : std::u16string();
}

void CPage::SetBackgroundImage(std::u16string_view value)
{
    if (CPropertyBase* property = PageProperty(kBackgroundImage))
        property->SetValue(CPropertyValue(value));
    Changed();
}

namespace {

// Every property of both containers, in order.
template <typename Page, typename Visit>
void forEachPageProperty(Page& page, Visit&& visit)
{
    // The order here (properties first, then format) defines the indices that undo changes store.
    // Reordering either container invalidates recorded steps.
    for (auto* container : {&page.GetProperties(), &page.GetFormat()})
        for (const auto& category : container->GetCategories())
            for (const auto& property : category->GetProperties())
                visit(*property);
}

} // namespace

std::vector<CPropertyValue> CPage::PropertyValues() const
{
    std::vector<CPropertyValue> values;
    forEachPageProperty(*this, [&](const CPropertyBase& property) { values.push_back(property.GetValue()); });
    return values;
}

CPageUndoState* CPage::OpenStep() const
{
    auto* state = m_editor ? dynamic_cast<CPageUndoState*>(m_editor->GetNewestUndoState()) : nullptr;
    return state && state->IsOpen() ? state : nullptr;
}

void CPage::FoldChanges(CPageUndoState& state) const
{
    // A state without a baseline is closed, so there is nothing to fold into it.
    if (!state.baseline)
        return;
    std::vector<CPropertyValue> now = PropertyValues();
    const std::vector<CPropertyValue>& then = *state.baseline;
    // Only the common prefix is compared. Values past the shorter list are never recorded.
    for (std::size_t index = 0; index < std::min(now.size(), then.size()); ++index) {
        if (now[index] == then[index])
            continue;
        const auto known = std::find_if(state.changes.begin(), state.changes.end(),
                                        [index](const CPageUndoState::Change& change) { return change.property == index; });
        // A property that changed again keeps its first "before" value, and only its "after" value
        // moves. For example, if property 3 goes A→B and then B→C, the change is {3, A, C}. A
        // value that returns to A keeps its entry, with "after" set to A.
        if (known != state.changes.end())
            known->after = now[index];
        else
            state.changes.push_back({index, then[index], now[index]});
    }
    // Rebaselining stops the next fold from counting the same edit twice.
    state.baseline = std::move(now);
}

std::unique_ptr<CPageUndoState> CPage::CaptureUndoState()
{
    // A new step, an undo or a redo: the edit of the newest step is over.
    if (CPageUndoState* open = OpenStep()) {
        // The open step takes in its last edits before its baseline is dropped. Without a
        // baseline, later folds leave it untouched.
        FoldChanges(*open);
        open->baseline.reset();
    }
    auto state = std::make_unique<CPageUndoState>();
    state->baseline = PropertyValues();
    return state;
}

std::optional<int32_t> CPage::RestoreUndoState(CPageUndoState& state, CPageUndoState* counterpart)
{
    // Edits made since the step's baseline are folded in first, so undoing them restores them as
    // well.
    FoldChanges(state);
    state.baseline.reset();
    std::vector<CPropertyBase*> properties;
    forEachPageProperty(*this, [&](CPropertyBase& property) { properties.push_back(&property); });
    const CPropertyBase* type = PageProperty(kPageType);
    std::optional<int32_t> typeTaken;
    for (const CPageUndoState::Change& change : state.changes) {
        // Indices beyond the current property list are ignored.
        if (change.property >= properties.size())
            continue;
        CPropertyBase& property = *properties[change.property];
        if (&property == type)
            typeTaken = pageTypeOf(change.after.Text());
        property.SetValue(change.before);
    }
    if (counterpart) {
        counterpart->baseline.reset();
        counterpart->changes.clear();
        // The opposite step gets each change with "before" and "after" swapped, so redoing
        // reapplies exactly these values.
        for (const CPageUndoState::Change& change : state.changes)
            counterpart->changes.push_back({change.property, change.after, change.before});
    }
    // One notification covers the whole restore.
    Changed();
    return typeTaken;
}

void CPage::PageSizeChanged(int32_t width, int32_t height)
{
    if (!m_editor)
        return;
    // The observer hears first, then the paper is resized, and then the history is dropped,
    // because snapshots of the old size no longer apply.
    if (m_observer)
        m_observer->OnPageSizeChanged(width, height);
    m_editor->SetPaperSize(width, height);
    m_editor->ForgetHistory();
}

void CPage::SetPageTypeOutsideStep(int32_t type)
{
    CPageUndoState* open = OpenStep();
    // The open step takes in its edits so far. After the type is set, its baseline is retaken, so
    // the type change never appears as an edit of this step.
    if (open)
        FoldChanges(*open);
    SetPageType(type);
    if (open)
        open->baseline = PropertyValues();
}

void CPage::SetEditor(CDiagramEntityContainer* editor, CPageObserver* observer)
{
    m_editor = editor;
    // An observer without an editor is dropped, so Changed stays silent.
    m_observer = editor ? observer : nullptr;
}

void CPage::TakeEditorObjects()
{
    if (!m_editor)
        return;
    // The page's objects are discarded first. Entities that are not CEditorObject, and clones that
    // come back null, are left out. The copies keep their names, because AddObject's naming is
    // bypassed.
    ClearObjects();
    for (int32_t i = 0; i < m_editor->GetSize(); ++i)
        if (const auto* object = dynamic_cast<const CEditorObject*>(m_editor->GetAt(i)))
            if (std::unique_ptr<CEditorObject> copy = object->CloneObject()) {
                copy->SetPage(this);
                m_objects.push_back(std::move(copy));
            }
}

PageReadStatus CPage::ReadXml(const DXMLElement& element, const CPageDirectory& pages)
{
    const DXMLElement* name = element.getChild(kNameChild);
    if (!name)
        return PageReadStatus::MissingName;
    m_name = name->getText();
    const DXMLElement* original = element.getChild(kOriginalNameChild);
    // Without "originalName", the name serves as the original name, so older files still resolve
    // references.
    m_originalName = original ? original->getText() : m_name;
    if (pages.IsNameTaken(m_name))
        m_name = pages.MakeUniquePageName(m_name);
    // The page's original name collides, so the uniquified name waits as the pending name until
    // CommitPendingName.
    if (pages.IsOriginalNameTaken(m_originalName))
        m_pendingName = m_name;
    // Only a pointer is kept, so the element must live until ReadObjects.
    m_element = &element;
    return PageReadStatus::Ok;
}

PageReadStatus CPage::ReadObjects(int formatVersion)
{
    if (!m_element)
        return PageReadStatus::NoElement;
    const DXMLElement& element = *m_element;
    // The pointer is cleared before reading, so a second call returns NoElement.
    m_element = nullptr;
    return ReadObjects(element, formatVersion);
}

PageReadStatus CPage::ReadObjects(const DXMLElement& element, int formatVersion)
{
    ReadPropertiesXml(element);
    // The name index is built once from the objects already present and grows with each added
    // object.
    CNameIndex originals = OriginalNames(nullptr);
    for (const auto& child : element.children()) {
        if (child->name() != kObjectChild)
            continue;
        const DXMLElement* type = child->getChild(kTypeChild);
        // Reading stops at the first bad object. Objects added before it stay on the page.
        if (!type)
            return PageReadStatus::MissingObjectType;
        std::unique_ptr<CEditorObject> object =
            CEditorObject::CreateObject(CObjectTypeTable::GetObjectTypeIndex(type->getText(), formatVersion), this);
        if (!object)
            return PageReadStatus::UnknownObjectType;
        if (!object->ReadXml(*child))
            return PageReadStatus::ObjectRefused;
        // Older formats have their tick sizes converted after the object has read its element.
        OlderProjectConversion::ConvertTickSizes(*object, formatVersion);
        AddObject(std::move(object), originals);
    }
    return PageReadStatus::Ok;
}

void CPage::WriteXml(DXMLElement& parent)
{
    // Objects are taken from the open editor first, so unsaved edits are written.
    TakeEditorObjects();
    DXMLElement* element = parent.addChild(u"page");
    element->addChild(kNameChild)->setText(m_name);
    element->addChild(kOriginalNameChild)->setText(m_originalName);
    WritePropertiesXml(*element);
    for (const auto& object : m_objects)
        object->WriteXml(*element);
}

void CPage::CopyFrom(const CPage& other, const CPageDirectory& pages)
{
    m_name = pages.MakeUniquePageName(other.GetName());
    // A copy starts with its unique name as its original name, so nothing refers to it yet.
    m_originalName = m_name;
    SetPageType(other.GetPageType());
    SetBackgroundColor(other.GetBackgroundColor());
    SetBackgroundImage(other.GetBackgroundImage());
    SetBackgroundTransparency(other.GetBackgroundTransparency());
    ClearObjects();
    // The index starts empty because ClearObjects has just removed every object.
    CNameIndex originals;
    for (const auto& object : other.m_objects)
        if (std::unique_ptr<CEditorObject> copy = object->CloneObject())
            AddObject(std::move(copy), originals);
}

CEditorObject& CPage::AddObject(std::unique_ptr<CEditorObject> object)
{
    CNameIndex originals = OriginalNames(nullptr);
    return AddObject(std::move(object), originals);
}

CEditorObject& CPage::AddObject(std::unique_ptr<CEditorObject> object, CNameIndex& originals)
{
    AssignDefaultObjectName(*object, originals);
    // The name goes into the index right away, so the next default name in the same read skips it.
    originals.Add(CObjectNames::GetName(*object, NameKind::Original));
    object->SetPage(this);
    m_objects.push_back(std::move(object));
    return *m_objects.back();
}

void CPage::ClearObjects()
{
    m_objects.clear();
}

std::vector<std::unique_ptr<CEditorObject>> CPage::ReleaseObjects()
{
    // The page is left with an empty list.
    return std::exchange(m_objects, {});
}

int32_t CPage::FindObjectByName(std::u16string_view name) const
{
    if (name.empty())
        return -1;
    // "page" names the background record, which sits one past the last list index.
    if (name == kPageObjectName)
        return GetObjectCount();
    for (std::size_t i = 0; i < m_objects.size(); ++i)
        if (CObjectNames::GetName(*m_objects[i], NameKind::Current) == name)
            return int32_t(i);
    return -1;
}

int32_t CPage::GetTargetObjectIndex(std::u16string_view originalName) const
{
    if (originalName.empty())
        return -1;
    for (std::size_t i = 0; i < m_objects.size(); ++i)
        if (CObjectNames::GetName(*m_objects[i], NameKind::Original) == originalName)
            return target::targetIndexOf(int32_t(i), GetObjectCount());
    return -1;
}

CNameIndex CPage::OriginalNames(const CEditorObject* except) const
{
    CNameIndex originals;
    for (const auto& object : m_objects)
        if (object.get() != except)
            originals.Add(CObjectNames::GetName(*object, NameKind::Original));
    return originals;
}

void CPage::AssignDefaultObjectName(CEditorObject& object) const
{
    CNameIndex originals = OriginalNames(&object);
    AssignDefaultObjectName(object, originals);
}

void CPage::AssignDefaultObjectName(CEditorObject& object, CNameIndex& originals)
{
    // An object that already has a current name is left alone.
    if (!CObjectNames::GetName(object, NameKind::Current).empty())
        return;
    const std::u16string name = originals.FirstFree(object.GetTypeName() + u"-", 1);
    CObjectNames::InitObjectName(object, name);
}

int CPage::RegisterTags(CTagsModel& tags) const
{
    int created = 0;
    for (const auto& object : m_objects)
        created += object->CreateMissingTags(tags);
    return created;
}

void CPage::ScaleObjects(int32_t fromWidth, int32_t fromHeight, int32_t toWidth, int32_t toHeight)
{
    // Any non-positive size would divide by zero or flip the layout, so nothing is scaled.
    if (fromWidth <= 0 || fromHeight <= 0 || toWidth <= 0 || toHeight <= 0)
        return;
    // Each axis scales by its own ratio. For example, from 800x480 to 1024x600, x = 1.28 and y =
    // 1.25, so a left edge of 100 moves to 128.
    const double x = double(toWidth) / fromWidth;
    const double y = double(toHeight) / fromHeight;
    for (const auto& object : m_objects)
        object->SetRect(object->GetLeft() * x, object->GetTop() * y, object->GetRight() * x, object->GetBottom() * y);
}

template <typename Step>
void CPage::ReportingOutOfMemory(const CSelectable& owner, CPageCompileContext& context, Step&& step)
{
    // The memory a huge picture or text took is free again once the step has unwound, so
    // the error line can still be written and the compile goes on to report the rest.
    try {
        // Only std::bad_alloc is turned into a message. Other exceptions pass through.
        step();
    } catch (const std::bad_alloc&) {
        (void)context.report.ReportCompileMessage(CompileDiagnostic::OutOfMemory, owner, this, {}, {});
    }
}

std::filesystem::path CPage::GetProjectFolder() const
{
    return m_projectFolder ? m_projectFolder->Get() : std::filesystem::path();
}

uint64_t CPage::Compile(DRIFFFile& target, CPageCompileContext& context)
{
    if (context.output)
        context.output->AppendLine(std::u16string(kPageLineStart) + m_name + std::u16string(kPageLineEnd), kPageLineColor,
                                   this, nullptr);
    // Element rectangles and the count are per page, so they start fresh here.
    TakeEditorObjects();
    m_elementRects.clear();
    m_elementCount = 0;

    // The pictures and fonts first, in the order the records take them back; with a
    // parallel run they are prepared side by side and written in that order at the flush.
    if (context.parallel)
        context.resources.BeginDeferring();
    const int64_t count = int64_t(m_objects.size());
    // k runs from 1 to count over the list from last to first, matching the record order. With 4
    // objects, progress reports 25, 50, 75 and 100. With none, the loop and its division are
    // skipped.
    for (int64_t k = 1; k <= count; ++k) {
        CEditorObject& object = *m_objects[std::size_t(count - k)];
        ReportingOutOfMemory(object, context, [&] { object.CollectImages(target, context.resources, context.folders); });
        if (context.progress)
            context.progress(int32_t(k * kFullPercent / count));
    }
    // Size warnings come after the object pictures and before the background, whose
    // unreadable-picture check defers to them.
    COversizedPictures::Report(*this, context);
    bool backgroundCollected = false;
    ReportingOutOfMemory(*this, context, [&] { backgroundCollected = PrepareBackgroundImage(target, context); });
    // With deferral on, entries are written here in collection order, before the page chunk that
    // takes them back.
    if (context.resources.Deferring())
        ReportingOutOfMemory(*this, context, [&] { context.resources.Flush(context.parallel); });

    // The offset is taken before the chunk opens, so it points at the chunk itself.
    const uint64_t chunkOffset = target.tell();
    DRIFFFile page(target, target::kChunkPage);
    CompilePageChunk(page, context, backgroundCollected);
    page.close();
    return chunkOffset;
}

std::optional<CConversionCache::PictureKey> CPage::BackgroundKey(const CPageCompileContext& context) const
{
    if (target::isPopUpPage(uint32_t(GetPageType())))
        return std::nullopt;
    CConversionCache::PictureKey key;
    key.path = CFileReference::Resolve(GetBackgroundImage(), context.folders);
    if (key.path.empty())
        return std::nullopt;
    key.targetFlags = context.resources.TargetFlags();
    // Premultiplied loading is requested exactly when the target premultiplies colours.
    key.loadFlags = (key.targetFlags & target::kTargetFlagPremultiply) != 0 ? uint32_t(CWinFreeImage::LoadPremultiplied)
                                                                             : 0u;
    key.transparency = GetBackgroundTransparency();
    // The key includes the page size, so a picture is converted once per size and reused across
    // pages.
    key.width = context.pageWidth;
    key.height = context.pageHeight;
    key.colorDepth = context.resources.ColorDepth();
    return key;
}

CConversionCache::Picture CPage::ConvertPicture(const CConversionCache::PictureKey& key)
{
    CConversionCache::Picture picture;
    CWinFreeImage image;
    // Rescaling runs only after a successful load, and an unloaded picture gets no prepared data.
    picture.loaded = image.Load(key.path, key.loadFlags, key.transparency) && image.Rescale(key.width, key.height);
    if (picture.loaded)
        picture.prepared = CPreparedPicture(&image, key.colorDepth, key.targetFlags);
    return picture;
}

bool CPage::PrepareBackgroundImage(DRIFFFile& target, CPageCompileContext& context)
{
    const std::optional<CConversionCache::PictureKey> key = BackgroundKey(context);
    if (!key)
        return false;
    CConversionCache& conversions = context.resources.Conversions();
    std::shared_ptr<const CConversionCache::Picture> picture = conversions.FindPicture(*key);
    // A cache miss converts the picture and stores it, so later pages with the same key reuse it.
    if (!picture) {
        picture = std::make_shared<const CConversionCache::Picture>(ConvertPicture(*key));
        conversions.KeepPicture(*key, picture);
    }
    // One too large to load has its own warning already.
    if (!picture->loaded && !CWinFreeImage::ExceedsBounds(key->path))
        (void)context.report.ReportCompileMessage(CompileDiagnostic::PictureUnreadable, *this, this, u"object property",
                                                  std::u16string(kBackgroundImage) + u" " + utf8ToWide(key->path.string()));
    // A picture that did not load still takes its entry, so the entries stay aligned.
    CSelectable::CollectImage(target, context.resources,
                              std::shared_ptr<const CPreparedPicture>(picture, &picture->prepared));
    return true;
}

void CPage::CompilePageChunk(DRIFFFile& page, CPageCompileContext& context, bool backgroundCollected)
{
    const int32_t type = GetPageType();
    const CPropertyBase* focus = PageProperty(kInitialFocus);
    const uint64_t headerStart = page.tell();
    target::PageHeader header;
    header.pageType = uint32_t(type);
    // The +1 counts the background record written after the objects.
    header.objectCount = uint32_t(m_objects.size() + 1);
    // A missing or empty focus gives -1.
    header.initialFocus = GetTargetObjectIndex(focus ? focus->GetListValue() : std::u16string());
    // The first record follows the header directly, relative to the file start.
    header.firstRecordOffset = uint32_t(headerStart + target::PageHeader::kSize);
    target::writeRecord(page, header);

    const PageScope scope(*this, context.pages);
    CActionCompileContext actions{context.tags, context.report, scope, context.formatVersion, context.clock};
    // i counts down to 0, so objects are written last to first. Only list index 0 on a Window page
    // is marked first of its window, and it is written last among the objects.
    for (std::size_t i = m_objects.size(); i-- > 0;)
        CompileObject(page, *m_objects[i], i == 0 && type == int32_t(target::PageType::Window), actions, context);
    CompileBackground(page, context, backgroundCollected, actions);
    // The element count is known only after every record, so it is patched into the header.
    page.patchValue(headerStart + target::PageHeader::kElementCountOffset, uint32_t(m_elementCount));
}

void CPage::CompileObject(DRIFFFile& page, CEditorObject& object, bool firstOfWindowPage,
                          CActionCompileContext& actions, CPageCompileContext& context)
{
    const uint64_t start = page.tell();
    // The rectangle count before the object is compiled lets the elements it adds be counted, less
    // those it marks uncounted.
    const std::size_t rectsBefore = m_elementRects.size();
    CObjectCompileContext objectContext{actions, context.resources, m_elementRects, context.folders, firstOfWindowPage};
    ReportingOutOfMemory(object, context, [&] { (void)object.Compile(page, objectContext); });
    // A class that writes no record of its own still gets a header the engine skips
    // by its size: no widget type, no navigation.
    if (page.tell() == start)
        target::writeRecord(page, target::ObjectRecordHeader{});
    m_elementCount += int32_t(m_elementRects.size() - rectsBefore - objectContext.uncountedElements);
    FinishRecord(page, start, object, actions);
}

void CPage::FinishRecord(DRIFFFile& page, uint64_t start, const CSelectable& owner, CActionCompileContext& actions)
{
    // Both patched fields are offsets from the record's start. The action block begins where the
    // object's own data ended.
    page.patchValue(start + target::ObjectRecordHeader::kActionBlockOffsetOffset, uint32_t(page.tell() - start));
    (void)owner.CompileActions(page, actions);
    page.patchValue(start + target::ObjectRecordHeader::kRecordSizeOffset, uint32_t(page.tell() - start));
}

void CPage::CompileBackground(DRIFFFile& page, CPageCompileContext& context, bool backgroundCollected,
                              CActionCompileContext& actions)
{
    const int32_t type = GetPageType();
    const bool popUp = target::isPopUpPage(uint32_t(type));
    // The resource entry is taken only when PrepareBackgroundImage appended one, which keeps
    // TakeNext aligned with collection order.
    const uint32_t image = backgroundCollected ? context.resources.TakeNext() : target::kNoResource;
    const int32_t transparency = GetBackgroundTransparency();

    target::ObjectRecordHeader header;
    header.type = uint32_t(image != target::kNoResource ? target::WidgetType::StaticImage : target::WidgetType::Rectangle);
    target::ElementKind kind = target::ElementKind::SolidRect;
    uint32_t classWord = target::PageBackground::kPopUpClassWord;
    // A pop-up page keeps the pop-up class word and gets a placeholder. Because it never collects
    // a picture, its header type is Rectangle.
    if (popUp) {
        kind = target::ElementKind::Placeholder;
    } else if (image != target::kNoResource) {
        kind = target::ElementKind::UnscaledBitmap;
        classWord = image;
    } else {
        // The stored colour combines with an alpha derived from the transparency, and is
        // premultiplied for targets that need it.
        classWord = target::colorWordFromStored(GetBackgroundColor(), target::alphaFromTransparency(transparency));
        if ((context.resources.TargetFlags() & target::kTargetFlagPremultiply) != 0)
            classWord = target::premultiplyColorWord(classWord);
    }
    // The background is marked opaque in three cases: it is an untransparent solid fill, it
    // belongs to the Global page, or no global page exists to show through.
    const bool opaque = (kind == target::ElementKind::SolidRect && transparency == 0)
        || type == int32_t(target::PageType::Global) || context.globalPage == GlobalPagePresence::Absent;

    const uint64_t start = page.tell();
    target::writeRecord(page, header);
    // One class word either way: the image's offset or the colour.
    if (kind == target::ElementKind::UnscaledBitmap)
        target::writeRecord(page, target::StaticImageWords{classWord});
    else
        target::writeRecord(page, target::RectangleWords{classWord});
    // A placeholder writes no element record, so it adds nothing to the element count.
    if (kind == target::ElementKind::Placeholder) {
        target::writeRecord(page, target::PlaceholderRecord{});
    } else {
        target::writeRecord(page, target::makeElementRecord(kind, 0, 0, context.pageWidth, context.pageHeight,
                                                            opaque ? target::PageBackground::kFlagsOpaque
                                                                   : target::PageBackground::kFlagsBlended));
        ++m_elementCount;
    }
    FinishRecord(page, start, *this, actions);
}
