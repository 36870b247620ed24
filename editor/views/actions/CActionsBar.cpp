/*
 * The actions pane: four prompt labels and editable combo boxes above a CActionsEditor grid that
 * lists the target's action lines. Selecting a single item that has the Behavior "_Action script"
 * property makes it the grid's target and loads its script. The selected row drives
 * UpdateParameterPrompts, which fills the boxes from ActionParameters::Prompts and Split. Editing
 * a box formats all the boxes back into that row's parameters through ApplyBoxesToRow.
 * m_promptedEntry records which row the boxes were filled for, and m_created holds off prompt
 * updates until construction ends. Programmatic fills run under QSignalBlocker so they never count
 * as edits.
 */
#include "editor/views/actions/CActionsBar.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <algorithm>

#include "editor/document/ActionTable.h"
#include "editor/document/CCompileReport.h"
#include "editor/document/CObjectTypeTable.h"
#include "editor/document/CPropertyBase.h"
#include "editor/document/CSelectable.h"
#include "editor/project/document/CProject.h"
#include "editor/project/document/CProjectOutput.h"
#include "editor/project/document/CProjectSettings.h"
#include "editor/views/CEditorHost.h"
#include "editor/views/CTransparentStatic.h"
#include "editor/views/actions/CActionReferences.h"
#include "foundation/TextHelpers.h"
#include "platform/ui/CWheelFocusFilter.h"

namespace {

constexpr std::u16string_view kBehavior = u"Behavior";
constexpr std::u16string_view kActionScript = u"_Action script";
// Prefixes each script parse error sent to the output window.
constexpr std::u16string_view kEditError = u"Error on edit action: ";

// The pane's layout in dialog units, and how each control follows a change in size.
constexpr QSize kDesignSize{170, 292};
struct ControlPlace {
    QRect units;   // left, top, width, height
    unsigned anchor;
};
// Left-column prompts and boxes take kHalfRight and right-column ones take kRightHalf; the grid
// takes kGrows.
constexpr unsigned kHalfRight = CDlgResizeLayout::RightFollowsHalf;
constexpr unsigned kRightHalf = CDlgResizeLayout::LeftFollowsHalf | CDlgResizeLayout::RightFollows;
// QRect's corner form includes the bottom-right point, hence the subtracted (1,1). The first
// prompt spans x 5..79 and y 2..33, which is 75 by 32 units.
constexpr std::array<ControlPlace, 4> kPromptPlaces{{
    {QRect(QPoint(5, 2), QPoint(80, 34) - QPoint(1, 1)), kHalfRight},
    {QRect(QPoint(85, 2), QPoint(162, 34) - QPoint(1, 1)), kRightHalf},
    {QRect(QPoint(5, 23), QPoint(80, 61) - QPoint(1, 1)), kHalfRight},
    {QRect(QPoint(85, 23), QPoint(162, 63) - QPoint(1, 1)), kRightHalf},
}};
// The first box is 75 by 136 units, the height of its dropped-down list; the constructor keeps
// only the width and position.
constexpr std::array<ControlPlace, 4> kBoxPlaces{{
    {QRect(QPoint(5, 10), QPoint(80, 146) - QPoint(1, 1)), kHalfRight},
    {QRect(QPoint(85, 10), QPoint(162, 146) - QPoint(1, 1)), kRightHalf},
    {QRect(QPoint(5, 31), QPoint(80, 173) - QPoint(1, 1)), kHalfRight},
    {QRect(QPoint(85, 31), QPoint(162, 173) - QPoint(1, 1)), kRightHalf},
}};
// The grid spans 170 by 244 units below the boxes.
constexpr ControlPlace kGridPlace{QRect(QPoint(0, 46), QPoint(170, 290) - QPoint(1, 1)), CDlgResizeLayout::kGrows};

constexpr std::array<std::u16string_view, 8> kKeyNames{u"Enter", u"Escape", u"Left", u"Up",
                                                       u"Right", u"Down", u"Delete", u"Backspace"};
constexpr std::array<std::u16string_view, 4> kLayers{u"0", u"1", u"2", u"3"};
// Operator codes 0 through 5 fill both the bitwise and compare lists.
constexpr int kOperatorCount = 6;

// Copies the UTF-16 text with an explicit length, so the view needs no terminator.
QString qt(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// The row stores the action's display name, so its number is found again by name under the current
// format version.
uint32_t actionOf(const CActionsGridData& entry)
{
    return FindActionByName(entry.action, CProjectSettings::kFormatVersion);
}

struct TriggerByType {
    int32_t first;
    int32_t last;
    std::u16string_view trigger;
};
// Inclusive ranges of object type index, with the first match winning. Type 18 gets "On touch up",
// the page type gets "On entering page", and any type not listed gets an empty trigger.
constexpr std::array<TriggerByType, 5> kDefaultTriggers{{
    {11, 11, u"On touch up"},
    {17, 21, u"On touch up"},
    {12, 15, u"On high alarm on"},
    {23, 23, u"On tag change"},
    {kPageObjectType, kPageObjectType, u"On entering page"},
}};

} // namespace

CActionsBar::CActionsBar(CEditorHost& host, QWidget* parent) : QWidget(parent), m_host(host)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    const QFontMetrics metrics(font());
    // Dialog units are scaled by the font's average character width and line height, so the layout
    // follows the font.
    const int baseX = metrics.averageCharWidth();
    const int baseY = metrics.height();
    const auto pixels = [&](const QRect& units) { return CDlgResizeLayout::DlgUnitsToPixels(units, baseX, baseY); };
    resize(pixels(QRect(QPoint(0, 0), kDesignSize)).size());

    for (std::size_t i = 0; i < m_prompts.size(); ++i) {
        m_prompts[i] = new CTransparentStatic(QStringLiteral("Parameter%1").arg(i + 1), this);
        m_prompts[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_prompts[i]->setGeometry(pixels(kPromptPlaces[i].units));
    }
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i] = new QComboBox(this);
        m_boxes[i]->setEditable(true);
        // Typed text is never added to the list of options.
        m_boxes[i]->setInsertPolicy(QComboBox::NoInsert);
        CWheelFocusFilter::Install(*m_boxes[i]);
        m_boxes[i]->setObjectName(QStringLiteral("box%1").arg(kBoxIds[i]));
        QRect place = pixels(kBoxPlaces[i].units);
        // The template's height is that of the opened list; the box itself keeps its own.
        place.setHeight(m_boxes[i]->sizeHint().height());
        m_boxes[i]->setGeometry(place);
        // Fires for typed and chosen text alike; every programmatic change is made under a signal
        // blocker so it does not reach here.
        connect(m_boxes[i], &QComboBox::editTextChanged, this, &CActionsBar::OnParameterEdited);
    }
    m_grid = new CActionsEditor(host, this);
    m_grid->setObjectName(QStringLiteral("grid%1").arg(kGridId));
    // A run of typing into a box ends when the focus leaves the box.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto within = [](const QWidget* box, const QWidget* widget) {
            return widget && (widget == box || box->isAncestorOf(widget));
        };
        // Ends the typing run only when the focus moves from inside a box, or its line edit, to
        // something outside it.
        for (const QComboBox* box : m_boxes)
            if (within(box, old) && !within(box, now))
                m_grid->EndTyping();
    });
    m_grid->setGeometry(pixels(kGridPlace.units));
    connect(m_grid, &CActionsEditor::RowSelectionChanged, this, &CActionsBar::OnSelectionChanged);
    // A change to the entries refreshes the boxes just as a change of row does.
    connect(m_grid, &CActionsEditor::EntriesChanged, this, &CActionsBar::OnSelectionChanged);

    m_layout.Init(this);
    for (std::size_t i = 0; i < m_prompts.size(); ++i) {
        m_layout.Add(m_prompts[i], kPromptPlaces[i].anchor);
        m_layout.Add(m_boxes[i], kBoxPlaces[i].anchor);
    }
    m_layout.Add(m_grid, kGridPlace.anchor);
    // Set only now so that signals raised while building the widgets do not reach
    // UpdateParameterPrompts. This call then fills or clears the boxes for the grid's current
    // selection.
    m_created = true;
    UpdateParameterPrompts();
}

CActionsBar::~CActionsBar()
{
    // The boxes go before the pane's own connections do, and take the focus with them.
    disconnect(m_focusWatch);
}

void CActionsBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The pane is always laid out as restored; minimized and maximized sizes do not apply here.
    m_layout.Apply(CDlgResizeLayout::SizeType::Restored, event->size().width(), event->size().height());
}

std::u16string CActionsBar::DefaultTrigger(int32_t objectTypeIndex)
{
    for (const TriggerByType& row : kDefaultTriggers)
        if (objectTypeIndex >= row.first && objectTypeIndex <= row.last)
            return std::u16string(row.trigger);
    return {};
}

uint32_t CActionsBar::KeyNameToCode(std::u16string_view keyName)
{
    return KeyWordFromText(keyName);
}

bool CActionsBar::HasTarget() const
{
    return m_grid->GetTarget() != nullptr;
}

CSelectable* CActionsBar::GetTarget() const
{
    return m_grid->GetTarget();
}

void CActionsBar::StoreScript()
{
    m_grid->StoreScript();
}

void CActionsBar::ShowObjectActions(std::span<CSelectable* const> selection)
{
    // The current target's edits are written back before the grid drops it.
    m_grid->StoreScript();
    // The same item shown again (names it refers to changed) keeps its selected row.
    const CSelectable* shown = m_grid->GetTarget();
    // A serial of 0 stands for nothing shown, and the row is restored only when a nonzero serial
    // matches.
    const uint64_t shownSerial = shown ? shown->GetSerial() : 0;
    const int32_t shownEntry = m_grid->SelectedEntry();
    m_grid->DropTarget();
    m_defaultTrigger.clear();
    // Several selected items, or one without an action script property, leave the grid with no
    // target and the boxes cleared.
    if (selection.size() == 1 && selection.front()) {
        CSelectable* item = selection.front();
        if (const CPropertyBase* script = item->FindProperty(kBehavior, kActionScript)) {
            m_defaultTrigger = DefaultTrigger(item->GetObjectTypeIndex());
            m_grid->SetTarget(item);
            LoadScript(script->GetValueText(), ScriptLoading::Display);
            m_grid->RebuildRows(shownSerial && item->GetSerial() == shownSerial ? shownEntry : -1);
        }
    }
    m_promptedEntry = -1;
    UpdateParameterPrompts();
}

void CActionsBar::LoadScript(std::u16string_view text, ScriptLoading loading)
{
    const CProject* project = m_host.GetProject();
    const int formatVersion = project ? project->GetReadFormatVersion() : CProjectSettings::kFormatVersion;
    CActionScriptRows::Parsed parsed = CActionScriptRows::FromScript(
        text, formatVersion, CActionReferences(project, m_grid->GetTarget()),
        loading == ScriptLoading::Display ? NameDirection::ToCurrent : NameDirection::ToOriginal);
    // The parse error is reported, but the rows that were parsed are still shown.
    if (!parsed.error.empty())
        m_host.GetOutput().AppendLine(std::u16string(kEditError) + utf8ToWide(parsed.error),
                                      CCompileReport::kMessageColor, nullptr, nullptr);
    m_grid->SetEntries(std::move(parsed.rows));
}

int CActionsBar::RewriteScript(std::u16string& text)
{
    const CProject* project = m_host.GetProject();
    // No target, so object names pass through unchanged while tag and page names are converted to
    // their original names. The rows are then stored Raw, so the converted names are what gets
    // written. Returns 1 only when the text changed, and 0 for blank text, unparsable text or
    // unchanged text.
    const CActionReferences references(project, nullptr);
    const int formatVersion = project ? project->GetReadFormatVersion() : CProjectSettings::kFormatVersion;
    const CActionScriptRows::Parsed parsed =
        CActionScriptRows::FromScript(text, formatVersion, references, NameDirection::ToOriginal);
    if (parsed.rows.empty())
        return 0;
    std::u16string rewritten = utf8ToWide(CActionScriptRows::ToScript(parsed.rows, references, ScriptForm::Raw));
    if (rewritten == text)
        return 0;
    text = std::move(rewritten);
    return 1;
}

void CActionsBar::OnSelectableGoing(const CSelectable& going)
{
    // Prompts are reset only when the grid reports that the going item affected it.
    if (!m_grid->OnSelectableGoing(going))
        return;
    m_defaultTrigger.clear();
    m_promptedEntry = -1;
    UpdateParameterPrompts();
}

void CActionsBar::ForgetProject()
{
    m_grid->DropTarget();
    m_defaultTrigger.clear();
    m_promptedEntry = -1;
    UpdateParameterPrompts();
}

void CActionsBar::InsertAction(int32_t commandId)
{
    if (!m_grid->GetTarget())
        return;
    std::vector<CActionsGridData>& entries = m_grid->Entries();
    const int32_t selected = m_grid->SelectedEntry();
    const std::optional<std::u16string> group = m_grid->SelectedGroup();
    const auto newEntry = [](std::u16string trigger) {
        return CActionsGridData{std::move(trigger), std::u16string(CActionsGridData::kNewAction), {}, 0};
    };
    int32_t row = 0;
    // Where the new row goes. Before a selected placeholder, taking its trigger. Before the first
    // row of a selected trigger group, or at the end if no row has that trigger. After a selected
    // row, taking its trigger. Otherwise at the end, taking the last row's trigger or the default
    // trigger. Example: with 3 rows and row 1 selected, the new row becomes row 2.
    if (selected >= 0 && entries[std::size_t(selected)].IsPlaceholder()) {
        row = selected;
        entries.insert(entries.begin() + row, newEntry(entries[std::size_t(row)].trigger));
    } else if (group) {
        const auto first = std::find_if(entries.begin(), entries.end(),
                                        [&](const CActionsGridData& entry) { return entry.trigger == *group; });
        row = int32_t(first - entries.begin());
        entries.insert(first, newEntry(*group));
    } else if (selected >= 0) {
        row = selected + 1;
        entries.insert(entries.begin() + row, newEntry(entries[std::size_t(selected)].trigger));
    } else {
        const bool lastHasTrigger = !entries.empty() && !entries.back().trigger.empty();
        row = int32_t(entries.size());
        entries.push_back(newEntry(lastHasTrigger ? entries.back().trigger : m_defaultTrigger));
    }
    m_grid->RebuildRows(row);
    // The rebuild may select a different entry than the one asked for, so the selection is read
    // back.
    row = m_grid->SelectedEntry();
    m_grid->setFocus();

    // Snapshot of what the boxes showed before the action changes, so a box whose prompt stays the
    // same keeps what was typed into it.
    std::array<QString, 4> prompts;
    std::array<QString, 4> texts;
    for (std::size_t i = 0; i < prompts.size(); ++i) {
        prompts[i] = m_prompts[i]->text();
        texts[i] = m_boxes[i]->currentText();
    }

    const auto& table = ActionTable();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [commandId](const ActionRow& action) { return action.commandId == commandId; });
    // An unknown command id falls back to the first table row's name.
    const std::u16string name(found == table.end() ? table[0].displayName : found->displayName);
    // Parameters are cleared only when the action really changes, since the old text would not fit
    // the new prompts.
    if (row >= 0 && entries[std::size_t(row)].action != name) {
        m_grid->SetEntryAction(row, name);
        m_grid->SetEntryParameters(row, {});
    }

    UpdateParameterPrompts();
    // Example: when both the old and the new action prompt "Tag" in the first box, the tag typed
    // there survives. The texts are set under a signal blocker and written into the row once by
    // ApplyBoxesToRow.
    for (std::size_t i = 0; i < prompts.size(); ++i)
        if (m_boxes[i]->isEnabled() && m_prompts[i]->text() == prompts[i]) {
            const QSignalBlocker blocker(m_boxes[i]);
            m_boxes[i]->setEditText(texts[i]);
        }
    ApplyBoxesToRow(row);
    m_grid->SetDirty(true);
    m_host.MarkProjectModified();
}

void CActionsBar::OnSelectionChanged()
{
    // Row changes during a drag are ignored until the drag ends.
    if (!m_created || m_grid->IsDragging())
        return;
    UpdateParameterPrompts();
}

ActionParameters::Boxes CActionsBar::BoxTexts() const
{
    ActionParameters::Boxes texts;
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        texts[i] = m_boxes[i]->isEnabled() ? m_boxes[i]->currentText().toStdU16String() : std::u16string();
    return texts;
}

void CActionsBar::ApplyBoxesToRow(int32_t entry)
{
    const std::vector<CActionsGridData>& entries = m_grid->Entries();
    if (entry < 0 || entry >= int32_t(entries.size()))
        return;
    const uint32_t action = actionOf(entries[std::size_t(entry)]);
    // Actions without boxes keep their parameters text exactly as it is.
    if (ActionParameters::Prompts(action).pairs == 0)
        return;
    const std::u16string text = ActionParameters::Format(action, BoxTexts());
    if (text == entries[std::size_t(entry)].parameters)
        return;
    m_grid->SetEntryParameters(entry, text);
    m_grid->SetDirty(true);
}

void CActionsBar::OnParameterEdited()
{
    const std::vector<CActionsGridData>& entries = m_grid->Entries();
    // The row the boxes were filled for, not the current selection, receives the edit.
    const int32_t entry = m_promptedEntry;
    if (entry < 0 || entry >= int32_t(entries.size()))
        return;
    const std::u16string before = entries[std::size_t(entry)].parameters;
    ApplyBoxesToRow(entry);
    // entries is a reference, so this sees the new text. An unchanged text marks nothing and
    // stores nothing.
    if (entries[std::size_t(entry)].parameters == before)
        return;
    m_host.MarkProjectModified();
    m_grid->StoreTypedScript();
}

void CActionsBar::ClearPrompts(int fromPair)
{
    for (int i = fromPair; i < int(m_boxes.size()); ++i) {
        const QSignalBlocker blocker(m_boxes[std::size_t(i)]);
        m_boxes[std::size_t(i)]->clear();
        // clear() removes the items, and the edit text is then emptied explicitly as well.
        m_boxes[std::size_t(i)]->setEditText({});
        m_boxes[std::size_t(i)]->setEnabled(false);
        m_prompts[std::size_t(i)]->SetText({});
        m_prompts[std::size_t(i)]->setEnabled(false);
    }
}

void CActionsBar::FillBox(int index, const ParameterPrompt& prompt, uint32_t signatureLetter, const std::u16string& text)
{
    QComboBox* box = m_boxes[std::size_t(index)];
    const QSignalBlocker blocker(box);
    box->clear();
    const CActionReferences references(m_host.GetProject(), m_grid->GetTarget());
    // The signature's first letter picks the tag kind: 'T' means string tags, and any other letter
    // means numeric tags.
    const TagKind kind = signatureLetter == 'T' ? TagKind::String : TagKind::Numeric;
    std::vector<std::u16string> options;
    switch (prompt.list) {
    case ParameterList::None:
        break;
    case ParameterList::Tags:
        // Only a 't' signature adds the system tags to the tag an action works on.
        options = references.TagNames(kind, signatureLetter == 't' ? CActionReferences::SystemTags::Add
                                                                   : CActionReferences::SystemTags::Leave);
        break;
    case ParameterList::ValueTags:
        // Value tags offer the system tags for numeric kinds only.
        options = references.TagNames(kind, kind == TagKind::Numeric ? CActionReferences::SystemTags::Add
                                                                     : CActionReferences::SystemTags::Leave);
        break;
    case ParameterList::Pages:
        options = references.PageNames();
        break;
    case ParameterList::Objects:
        options = references.ObjectNames();
        break;
    case ParameterList::Keys:
        options.assign(kKeyNames.begin(), kKeyNames.end());
        break;
    case ParameterList::Layers:
        options.assign(kLayers.begin(), kLayers.end());
        break;
    case ParameterList::Obey:
        options = {std::u16string(ActionParameters::kFalse), std::u16string(ActionParameters::kTrue)};
        break;
    case ParameterList::BitwiseOperators:
        for (int code = 0; code < kOperatorCount; ++code)
            options.push_back(BitwiseOperatorText(uint32_t(code)));
        break;
    case ParameterList::CompareOperators:
        for (int code = 0; code < kOperatorCount; ++code)
            options.push_back(CompareOperatorText(uint32_t(code)));
        break;
    }
    for (const std::u16string& option : options)
        box->addItem(qt(option));
    // An exact, case-sensitive match selects the option. Other text goes into the edit field with
    // no option selected, and empty text leaves both empty.
    const int chosen = text.empty() ? -1 : box->findText(qt(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(chosen);
    if (chosen < 0)
        box->setEditText(qt(text));
    box->setEnabled(true);
    m_prompts[std::size_t(index)]->SetText(qt(prompt.text));
    m_prompts[std::size_t(index)]->setEnabled(true);
}

void CActionsBar::UpdateParameterPrompts()
{
    if (!m_created)
        return;
    // Another row, or the same row shown afresh: what is typed next is a step of its own.
    m_grid->EndTyping();
    const int32_t entry = m_grid->SelectedEntry();
    // Recorded even when nothing is selected, so OnParameterEdited ignores edits until a row is
    // prompted.
    m_promptedEntry = entry;
    const std::vector<CActionsGridData>& entries = m_grid->Entries();
    if (entry < 0 || entry >= int32_t(entries.size())) {
        ClearPrompts(0);
        return;
    }
    const CActionsGridData& row = entries[std::size_t(entry)];
    const uint32_t action = actionOf(row);
    const ActionPrompts prompts = ActionParameters::Prompts(action);
    const ActionParameters::Boxes texts = ActionParameters::Split(action, row.parameters);
    const std::string_view signature = target::actionSignature(action);
    // 0 when the action has no signature, which selects numeric tags without system tags.
    const uint32_t letter = signature.empty() ? 0 : uint32_t(signature.front());
    for (int i = 0; i < prompts.pairs; ++i)
        FillBox(i, prompts.prompts[std::size_t(i)], letter, texts[std::size_t(i)]);
    // Boxes past the action's pairs are emptied and disabled. With 4 pairs this clears nothing.
    ClearPrompts(prompts.pairs);
}
