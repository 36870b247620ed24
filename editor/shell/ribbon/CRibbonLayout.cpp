/*
 * Builds the editor's ribbon from static layout tables. CreateRibbon fills the application menu
 * first, listing the preset files it finds. It then walks RibbonLayoutData through addElement,
 * which keeps the current category and panel in a Building record: panels go into the last
 * category and controls go into the last panel. After that it adds the quick access defaults and
 * the tab row (looks menu, Help, About). Insert and action buttons take their images from the
 * object-type and action tables by command id, and the two id lists collect those generated
 * buttons from the layout.
 */
#include "editor/shell/ribbon/CRibbonLayout.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QMenu>
#include <QToolButton>
#include <algorithm>

#include "diagram/CommandId.h"
#include "editor/document/ActionTable.h"
#include "editor/document/CObjectTypeTable.h"
#include "editor/shell/ribbon/CPresetList.h"
#include "editor/shell/ribbon/RibbonPalette.h"
#include "editor/shell/ribbon/RibbonLayoutData.h"
#include "editor/views/icons/CEditorIcons.h"
#include "foundation/target/TargetTagTypes.h"
#include "platform/ui/ribbon/CRibbonApplicationMenu.h"
#include "platform/ui/ribbon/CRibbonBar.h"
#include "platform/ui/ribbon/CRibbonCategory.h"
#include "platform/ui/ribbon/CRibbonColourButton.h"
#include "platform/ui/ribbon/CRibbonQuickAccessBar.h"

namespace {

// The last rows of the two tables: a generated button of a row past them has no image.
constexpr std::size_t kLastObjectRow = 30;
constexpr std::size_t kLastActionRow = 48;

// The drop-down of the PasteButton element, handed to AddMenuButton: the plain paste command and
// the special one.
const RibbonMenuItem kPasteMenu[] = {
    {ToInt(CommandId::EditPaste), QStringLiteral("&Paste"), 0},
    {ToInt(CommandId::EditPasteSpecial), QStringLiteral("Paste &Special..."), -1},
};

// Reads a null-terminated UTF-16 table string into a QString.
QString text(const char16_t* text) { return QString::fromUtf16(text); }

// One list entry per table string, in table order; an empty span gives an empty list.
QStringList itemsOf(std::span<const char16_t* const> items)
{
    QStringList list;
    for (const char16_t* item : items)
        list << text(item);
    return list;
}

// "50%" carries 50.
QVariantList percentsOf(const QStringList& items)
{
    QVariantList data;
    // The item is a copy, so removing '%' leaves the caller's list untouched; toInt yields 0 for
    // text that is no number, so an item without digits carries 0.
    for (QString item : items)
        data << item.remove(u'%').toInt();
    return data;
}

// The state threaded through addElement. Both pointers are null until the first Category or Panel
// element, and a new category clears the panel. Because of that, controls can only land in a panel
// of the current category.
struct Building {
    CRibbonBar& bar;
    const CRibbonSources& sources;
    CRibbonCategory* category = nullptr;
    CRibbonPanel* panel = nullptr;
};

// Lists the tag type names from kUtf8 up to kCount, skipping slots with an empty name, and gives
// each item its slot number as data. With a gap, the data still names the slot: if slot 3 were
// empty, the item after slot 2 would carry 4, not 3.
bool addEncodingCombo(CRibbonPanel& panel, const RibbonElement& element)
{
    QStringList names;
    QVariantList slotData;
    for (uint32_t slot = target::TagTypes::kUtf8; slot < target::TagTypes::kCount; ++slot) {
        const std::string_view name = target::TagTypes::kNames[slot];
        if (name.empty())
            continue;
        names << QString::fromLatin1(name.data(), qsizetype(name.size()));
        slotData << int(slot);
    }
    panel.AddCombo(element.id, names, element.width, RibbonComboKind::List, slotData);
    return true;
}

// Declared ahead because a Shared element makes addElement call back into addElements.
bool addElements(Building& building, std::span<const RibbonElement> elements);

// False for an element that needs a category or panel before it.
bool addElement(Building& building, const RibbonElement& element)
{
    CRibbonBar& bar = building.bar;
    // A category resets the panel, so its controls need a Panel element of their own first.
    if (element.item == RibbonItem::Category) {
        building.category = &bar.AddCategory(text(element.label), {element.image, element.width});
        building.panel = nullptr;
        return true;
    }
    // A panel without a category fails the whole layout.
    if (element.item == RibbonItem::Panel) {
        if (!building.category)
            return false;
        building.panel = &building.category->AddPanel(text(element.label));
        return true;
    }
    // Hidden commands sit on the bar itself, not in a panel, so they need no current panel.
    if (element.item == RibbonItem::HiddenButton) {
        // Undo and redo: each drops down the list of steps it can take back or again.
        bar.AddHiddenCommand(element.id, text(element.label), CEditorIcons::Icon(IconStrip::Home, element.image),
                             RibbonActionList::Steps);
        return true;
    }
    // The shared list is added in place with the same Building, so a Category or Panel inside it
    // carries over to the elements after it.
    if (element.item == RibbonItem::Shared)
        return addElements(building, {element.shared, element.sharedCount});
    // Every kind below needs a panel; one before any Panel element ends the layout with false.
    if (!building.panel)
        return false;
    CRibbonPanel& panel = *building.panel;
    const QString label = text(element.label);
    switch (element.item) {
    case RibbonItem::LargeButton:
        panel.AddButton(element.id, label, element.image, RibbonButtonSize::Large);
        return true;
    case RibbonItem::SmallButton:
        panel.AddButton(element.id, label, element.image, RibbonButtonSize::Small);
        return true;
    case RibbonItem::PasteButton:
        panel.AddMenuButton(element.id, label, element.image, RibbonButtonSize::Large, kPasteMenu);
        return true;
    case RibbonItem::CheckBox: {
        QCheckBox* box = panel.AddCheckBox(element.id, label);
        // A negative image means no icon. The category is set here, since a panel only exists
        // under one.
        if (element.image >= 0)
            box->setIcon(bar.Image(building.category->Images().small, element.image));
        return true;
    }
    case RibbonItem::ListCombo:
    case RibbonItem::EditableCombo:
        // Both kinds share the item list; only the combo kind differs.
        panel.AddCombo(element.id, itemsOf(element.items), element.width,
                       element.item == RibbonItem::ListCombo ? RibbonComboKind::List : RibbonComboKind::Editable);
        return true;
    case RibbonItem::PercentCombo: {
        const QStringList items = itemsOf(element.items);
        // The items keep their "%" text, while the data carries the bare number for each.
        panel.AddCombo(element.id, items, element.width, RibbonComboKind::Editable, percentsOf(items));
        return true;
    }
    case RibbonItem::FontCombo:
        panel.AddFontCombo(element.id, element.width);
        return true;
    case RibbonItem::EncodingCombo:
        return addEncodingCombo(panel, element);
    case RibbonItem::Edit:
        panel.AddEdit(element.id, label, element.width);
        return true;
    case RibbonItem::Slider:
        panel.AddSlider(element.id, element.image, element.width);
        return true;
    case RibbonItem::ColourButton:
        panel.AddColourButton(element.id, label, RibbonPalette());
        return true;
    case RibbonItem::StyleGallery:
        panel.AddGallery(element.id, label, building.sources.styles);
        return true;
    case RibbonItem::Label:
        panel.AddLabel(label, element.image, element.id);
        return true;
    case RibbonItem::BeginGroup:
        panel.BeginButtonGroup();
        return true;
    case RibbonItem::BeginRow:
        panel.BeginRow();
        return true;
    case RibbonItem::EndRow:
        panel.EndButtonGroup();
        return true;
    case RibbonItem::Separator:
        panel.AddSeparator();
        return true;
    case RibbonItem::InsertButton:
        CRibbonLayout::AddInsertButton(panel, element.id, label);
        return true;
    case RibbonItem::ActionButton:
        CRibbonLayout::AddActionButton(panel, element.id, label);
        return true;
    // These kinds return before the switch; they are listed so that the switch names every kind,
    // and they fall through to false.
    case RibbonItem::Category:
    case RibbonItem::Panel:
    case RibbonItem::HiddenButton:
    case RibbonItem::Shared:
        break;
    }
    return false;
}

bool addElements(Building& building, std::span<const RibbonElement> elements)
{
    // all_of stops at the first element that returns false, so the rest of the list is not added
    // and the bar stays as far as it got.
    return std::all_of(elements.begin(), elements.end(),
                       [&building](const RibbonElement& element) { return addElement(building, element); });
}

// One item per preset name, at most ten: the ids after them belong to other commands.
void addPresetItems(CRibbonApplicationMenu& menu, QMenu& sub, const std::vector<std::u16string>& names, int firstId)
{
    // The caller's names vector keeps every preset found, even when only the first ten get menu
    // items; with twelve names, ids firstId to firstId+9 are added.
    const std::size_t shown = std::min(names.size(), CPresetList::kMaxButtons);
    for (std::size_t k = 0; k < shown; ++k)
        menu.AddSubCommand(sub, firstId + int(k), QString::fromStdU16String(names[k]));
}

// Walks the application menu table in order. Each preset or tag-preset submenu lists the presets
// folder again and stores what it finds in the matching vector of presets.
void buildApplicationMenu(CRibbonBar& bar, const CRibbonSources& sources, CRibbonPresets& presets)
{
    CRibbonApplicationMenu& menu = bar.ApplicationMenu();
    for (const ApplicationElement& element : ApplicationMenuData()) {
        const QString label = text(element.label);
        switch (element.item) {
        case ApplicationItem::Command:
            menu.AddCommand(element.id, label, element.image);
            break;
        case ApplicationItem::PresetMenu:
        case ApplicationItem::TagPresetMenu: {
            const bool projects = element.item == ApplicationItem::PresetMenu;
            QMenu* sub = menu.AddSubMenu(element.id, label, element.image);
            menu.AddSubLabel(*sub, text(element.caption));
            // The caption shows even over an empty or missing presets folder: a menu
            // otherwise drops a caption that nothing follows.
            sub->setSeparatorsCollapsible(false);
            // A reference into the caller's record, so the list found here is what CreateRibbon
            // hands out.
            auto& names = projects ? presets.presets : presets.tagPresets;
            names = CPresetList::List(sources.presetsFolder,
                                      projects ? CPresetList::kPresetExtension : CPresetList::kTagPresetExtension);
            addPresetItems(menu, *sub, names, ToInt(projects ? CommandId::PresetFirst : CommandId::TagPresetFirst));
            break;
        }
        case ApplicationItem::PrintMenu: {
            QMenu* sub = menu.AddSubMenu(element.id, label, element.image);
            menu.AddSubLabel(*sub, text(element.caption));
            for (const ApplicationSubItem& item : PrintMenuData())
                menu.AddSubCommand(*sub, item.id, text(item.label), item.image);
            break;
        }
        case ApplicationItem::Separator:
            menu.AddSeparatorItem();
            break;
        case ApplicationItem::RecentFiles:
            menu.AddRecentFiles(text(element.caption));
            break;
        case ApplicationItem::BottomCommand:
            menu.AddBottomCommand(element.id, label, element.image);
            break;
        }
    }
}

// Builds the looks menu with one checkable action per look. The action group is parented to the
// menu, so it goes with it, and it lets only one look stay checked.
void buildTabRow(CRibbonBar& bar)
{
    auto* looks = new QMenu;
    auto* group = new QActionGroup(looks);
    for (const LookItem& look : LooksMenuData()) {
        QAction* action = looks->addAction(text(look.label));
        action->setCheckable(true);
        group->addAction(action);
        const int id = look.id;
        // The bar as context object drops the connection when the bar is destroyed, so the
        // captured reference is not used after that.
        QObject::connect(action, &QAction::triggered, &bar, [&bar, id] { bar.Execute(id, nullptr); });
        bar.RegisterAction(id, action);
        bar.RegisterCommand(id, text(look.label), {});
    }
    bar.AddTabRowMenu(QStringLiteral("Application theme\ns"), CEditorIcons::Icon(IconStrip::Frame, CEditorIcons::kLooks), looks);
    bar.AddTabRowButton(ToInt(CommandId::Help), QStringLiteral("Help"), CEditorIcons::Icon(IconStrip::Frame, CEditorIcons::kHelp));
    bar.AddTabRowButton(ToInt(CommandId::AppAbout), QStringLiteral("About"),
                        CEditorIcons::Icon(IconStrip::Frame, CEditorIcons::kAbout));
}

} // namespace

// Fills a local record and writes it to presets only when the whole layout succeeded. A failed
// layout leaves the caller's presets as they were, and a null presets is allowed.
bool CRibbonLayout::CreateRibbon(CRibbonBar& bar, const CRibbonSources& sources, CRibbonPresets* presets)
{
    bar.SetImageSource([](int strip, int index) { return CEditorIcons::Icon(strip, index); });
    bar.SetApplicationImages({int(IconStrip::Main), int(IconStrip::MainLarge)});
    bar.ApplicationButton()->setIcon(CEditorIcons::ProgramIcon());
    CRibbonPresets found;
    buildApplicationMenu(bar, sources, found);
    Building building{bar, sources};
    // On failure the quick access commands and the tab row are not added.
    if (!addElements(building, RibbonLayoutData()))
        return false;
    for (const QuickAccessDefault& entry : QuickAccessDefaults())
        bar.QuickAccess().AddCommand(entry.id, entry.place);
    buildTabRow(bar);
    if (presets)
        *presets = std::move(found);
    return true;
}

void CRibbonLayout::AddInsertButton(CRibbonPanel& panel, int id, const QString& label)
{
    panel.AddButton(id, label, CEditorIcons::Icon(IconStrip::Insert, InsertImage(id)), RibbonButtonSize::Small);
}

void CRibbonLayout::AddActionButton(CRibbonPanel& panel, int id, const QString& label)
{
    panel.AddButton(id, label, CEditorIcons::Icon(IconStrip::Actions, ActionImage(id)), RibbonButtonSize::Small);
}

// Finds the object type row with this command id. A row past kLastObjectRow gives -1 (no image),
// and an id that no row has falls back to the first row's icon; for example, a match in row 31
// returns -1.
int CRibbonLayout::InsertImage(int id)
{
    const auto rows = CObjectTypeTable::Rows();
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (rows[row].commandId == id)
            return row > kLastObjectRow ? -1 : rows[row].icon;
    return rows[0].icon;
}

// Same search over the action table: a match past row kLastActionRow gives -1, and an unknown id
// takes row 0's image.
int CRibbonLayout::ActionImage(int id)
{
    const auto& rows = ActionTable();
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (rows[row].commandId == id)
            return row > kLastActionRow ? -1 : rows[row].imageIndex;
    return rows[0].imageIndex;
}

namespace {

// Scans only the top-level layout elements, in table order; the elements inside a Shared element's
// own list are not visited.
std::vector<int> generatedIds(RibbonItem kind)
{
    std::vector<int> ids;
    for (const RibbonElement& element : RibbonLayoutData())
        if (element.item == kind)
            ids.push_back(element.id);
    return ids;
}

} // namespace

std::vector<int> CRibbonLayout::InsertCommandIds() { return generatedIds(RibbonItem::InsertButton); }

std::vector<int> CRibbonLayout::ActionCommandIds() { return generatedIds(RibbonItem::ActionButton); }
