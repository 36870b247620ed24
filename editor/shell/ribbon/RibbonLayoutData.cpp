/*
 * Builds the editor's ribbon from static tables: one flat, ordered list of RibbonElement records
 * for the tabs, plus tables for the application menu, its print submenu, the quick-access
 * defaults, the popular commands and the look choices. Each record is built positionally as {kind,
 * id, label, image, width, items}, and the small helper functions below fill in that order for
 * each kind of control. In the main list, each Category record is followed by its Panel records,
 * and each Panel record by its controls, in display order. A Shared record points at another array
 * so that two tabs can list the same controls. The functions at the end hand each table out as a
 * span.
 */
#include "editor/shell/ribbon/RibbonLayoutData.h"

#include "diagram/CommandId.h"
#include "editor/shell/ribbon/RibbonPageSizes.h"
#include "editor/views/icons/CEditorIcons.h"

namespace {

using C = CommandId;
using I = RibbonItem;

// A tab's small icon strip goes in the image field and its large strip in the width field, both as
// plain ints. The id is 0 because a tab is not a command.
constexpr RibbonElement category(const char16_t* label, IconStrip small, IconStrip large)
{
    return {I::Category, 0, label, int32_t(small), int32_t(large)};
}
// Tabs with one strip use it for both sizes. For example, Project passes IconStrip::Project twice.
constexpr RibbonElement category(const char16_t* label, IconStrip strip) { return category(label, strip, strip); }
// A panel has only a kind and a caption. The id, image and width keep their defaults.
constexpr RibbonElement panel(const char16_t* label) { return {I::Panel, 0, label}; }
constexpr RibbonElement large(C id, const char16_t* label, int32_t image) { return {I::LargeButton, ToInt(id), label, image}; }
// An image of -1 is used where no icon is given, as for the colour-depth buttons on the Target
// tab.
constexpr RibbonElement small(C id, const char16_t* label, int32_t image = -1) { return {I::SmallButton, ToInt(id), label, image}; }
// This overload takes a raw int id for ids the table computes, such as InsertPageFirst plus 0 to 5
// on the Page tab.
constexpr RibbonElement small(int32_t id, const char16_t* label, int32_t image = -1) { return {I::SmallButton, id, label, image}; }
// This entry has the same fields as a small button but kind HiddenButton. It is used for EditUndo
// and EditRedo in the Clipboard panel, which also appear in the quick-access defaults.
constexpr RibbonElement hidden(C id, const char16_t* label, int32_t image) { return {I::HiddenButton, ToInt(id), label, image}; }
constexpr RibbonElement check(C id, const char16_t* label, int32_t image = -1) { return {I::CheckBox, ToInt(id), label, image}; }
// A combo has an empty label and no image. The items span defaults to empty, which the encoding
// combo on the Target tab relies on, since it passes no list.
constexpr RibbonElement combo(RibbonItem kind, C id, int32_t width, std::span<const char16_t* const> items = {})
{
    return {kind, ToInt(id), u"", -1, width, items};
}
constexpr RibbonElement edit(C id, const char16_t* label, int32_t width) { return {I::Edit, ToInt(id), label, -1, width}; }
constexpr RibbonElement label(const char16_t* text, int32_t image = -1) { return {I::Label, 0, text, image}; }
constexpr RibbonElement label(C id, const char16_t* text, int32_t image) { return {I::Label, ToInt(id), text, image}; }
// A slider reuses the image and width fields for its range. For example, PageTransparency stores 0
// as the image and 100 as the width.
constexpr RibbonElement slider(C id, int32_t minimum, int32_t maximum) { return {I::Slider, ToInt(id), u"", minimum, maximum}; }
constexpr RibbonElement colour(C id) { return {I::ColourButton, ToInt(id)}; }
constexpr RibbonElement gallery(C id, const char16_t* label) { return {I::StyleGallery, ToInt(id), label}; }
constexpr RibbonElement insert(C id, const char16_t* label) { return {I::InsertButton, ToInt(id), label}; }
// Action ids are raw numbers rather than CommandId values, so they go through unconverted.
constexpr RibbonElement action(int32_t id, const char16_t* label) { return {I::ActionButton, id, label}; }
// A group, like a row, is closed by endRow() in the tables. Every beginGroup() and beginRow()
// below is paired with one.
constexpr RibbonElement beginGroup() { return {I::BeginGroup}; }
constexpr RibbonElement beginRow() { return {I::BeginRow}; }
constexpr RibbonElement endRow() { return {I::EndRow}; }
constexpr RibbonElement separator() { return {I::Separator}; }
// The record keeps a pointer to the array and its length N, which is deduced from the array's
// type. The array must therefore outlive the record; the namespace-scope constexpr arrays here do.
// Home and Format both refer to kTextFormatting this way instead of repeating its eleven entries.
template <std::size_t N>
constexpr RibbonElement shared(const RibbonElement (&list)[N])
{
    RibbonElement element{I::Shared};
    element.shared = list;
    element.sharedCount = N;
    return element;
}

// Font sizes are kept as strings in the order the editable combo lists them. Because the combo is
// editable, other sizes can still be typed.
constexpr const char16_t* kFontSizes[] = {u"8", u"9", u"10", u"11", u"12", u"14", u"16", u"18",
                                          u"20", u"22", u"24", u"26", u"28", u"36", u"48", u"72"};
// These are the offered first-hold delays. The Project tab's "times [ms]" label beside the Repeat
// combo gives the unit.
constexpr const char16_t* kHoldFirst[] = {u"200", u"500", u"1000", u"1500", u"2000"};
// These are the offered repeat intervals, in the same unit as the first-hold list.
constexpr const char16_t* kHoldRepeat[] = {u"100", u"200", u"300", u"500", u"1000"};
// The entries are "off" followed by values in seconds, matching the "Start time [s]:" label next
// to the combo.
constexpr const char16_t* kScreenSaverStart[] = {u"off", u"15", u"30", u"60", u"120"};
// Each zoom entry carries its percent sign. The list is used by a PercentCombo.
constexpr const char16_t* kZooms[] = {u"1%", u"2%", u"5%", u"10%", u"20%", u"50%", u"100%", u"200%", u"500%", u"1000%"};
// This is the fixed list for a ListCombo, so only these three choices are offered.
constexpr const char16_t* kAntiAliasing[] = {u"none", u"normal", u"clear type"};

// Both the Home and the Format tab carry these.
constexpr RibbonElement kTextFormatting[] = {
    {I::FontCombo, ToInt(C::FontName), u"", -1, 100},
    combo(I::EditableCombo, C::FontSize, 30, kFontSizes),
    beginGroup(), small(C::FontBold, u"", 8), small(C::FontItalic, u"", 9), small(C::FontUnderline, u"", 10), endRow(),
    beginGroup(), small(C::FontGrow, u"", 58), small(C::FontShrink, u"", 59), colour(C::FontColour), endRow(),
    beginGroup(), small(C::TextAlignLeft, u"", 24), small(C::TextAlignCentre, u"", 25), small(C::TextAlignRight, u"", 26),
    endRow(),
};

// This array is shared by the Home and Format tabs through shared(). It holds six small buttons,
// arranged two per line in the source.
constexpr RibbonElement kGroupingAndOrder[] = {
    small(C::Group, u"Group", 37),        small(C::OrderUp, u"Up", 41),
    small(C::OrderDown, u"Down", 42),     small(C::Ungroup, u"Ungroup", 38),
    small(C::OrderToFront, u"Bring to front", 39), small(C::OrderToBack, u"Send to back", 40),
};

// The whole ribbon has eight tabs, in this order: Home, Project, Page, View, Insert, Format,
// Actions and Target. Moving an entry moves it to the tab and panel whose Category and Panel
// records precede it. In labels, "&" marks the access-key letter and "&&" gives a literal
// ampersand. Several commands appear twice: InsertImage and its siblings are small buttons on Home
// and insert buttons on Insert, and StyleGallery sits on both Home and Format. The Actions tab
// lists raw action ids through action().
constexpr RibbonElement kLayout[] = {
    category(u"&Home", IconStrip::Home, IconStrip::HomeLarge),
    panel(u"Page"),
    large(C::PageNew, u"New", 43),
    large(C::PageDelete, u"Delete", 3),
    large(C::PageDuplicate, u"Duplicate", 2),
    panel(u"Clipboard"),
    {I::PasteButton, ToInt(C::Paste), u"Paste\nv", 0},
    small(C::Cut, u"Cut\nx", 1),
    small(C::Copy, u"Copy\nc", 2),
    small(C::Clone, u"Clone\nr", 3),
    hidden(C::EditUndo, u"Undo", 4),
    hidden(C::EditRedo, u"Redo", 32),
    panel(u"Insert"),
    small(C::InsertButton, u"Button", 44),
    small(C::InsertImage, u"Image", 45),
    small(C::InsertText, u"Text", 47),
    small(C::InsertNumericField, u"Numeric field", 46),
    small(C::InsertDynamicImage, u"Dynamic image", 52),
    small(C::InsertColorBar, u"Color bar", 51),
    small(C::InsertLight, u"Light", 48),
    small(C::InsertSlider, u"Slider", 49),
    small(C::InsertMeter, u"Meter", 50),
    panel(u"Text formatting"),
    shared(kTextFormatting),
    panel(u"Grouping & Order"),
    shared(kGroupingAndOrder),
    panel(u"Style"),
    gallery(C::StyleGallery, u"Style"),

    category(u"&Project", IconStrip::Project),
    panel(u"Actions"),
    label(C::HoldPanelLabel, u"Hold trigger", 10),
    beginRow(), label(u"First:", 3), combo(I::EditableCombo, C::HoldFirst, 60, kHoldFirst), endRow(),
    beginRow(), label(u"Repeat:", 4), combo(I::EditableCombo, C::HoldRepeat, 60, kHoldRepeat), label(u"times [ms]"),
    endRow(),
    panel(u"Screen Saver"),
    large(C::ScreenSaverCreatePage, u"Create page", 6),
    label(C::ScreenSaverPanelLabel, u"Start time [s]:", 5),
    combo(I::EditableCombo, C::ScreenSaverTime, 50, kScreenSaverStart),
    panel(u"Position"),
    check(C::InitiallyVisible, u"Initially visible"),
    beginRow(), label(u"Horz. position", 13), edit(C::PositionHorizontal, u"", 60), endRow(),
    beginRow(), label(u"Vert. position", 14), edit(C::PositionVertical, u"", 60), endRow(),

    category(u"Pa&ge", IconStrip::Page),
    panel(u"Insert"),
    small(ToInt(C::InsertPageFirst) + 0, u"Normal", 3),
    small(ToInt(C::InsertPageFirst) + 1, u"Initial", 4),
    small(ToInt(C::InsertPageFirst) + 2, u"Global", 5),
    small(ToInt(C::InsertPageFirst) + 3, u"ScreenSaver", 6),
    small(ToInt(C::InsertPageFirst) + 4, u"Dialog", 7),
    small(ToInt(C::InsertPageFirst) + 5, u"Window", 8),
    panel(u"Properties"),
    beginRow(), label(u"Color:", 0), colour(C::PageColour), endRow(),
    beginRow(), label(u"Transparency:"), slider(C::PageTransparency, 0, 100), endRow(),
    beginRow(), label(u"Size:", 1), combo(I::EditableCombo, C::PageSize, 60, kRibbonPageSizes), endRow(),
    check(C::ResizePageObjects, u"Also resize page objects"),

    category(u"&View", IconStrip::View),
    panel(u"Zoom"),
    combo(I::PercentCombo, C::Zoom, 70, kZooms),
    small(C::ZoomFit, u"Fit to screen", 6),
    small(C::ZoomReset, u"Reset to default", 7),
    panel(u"Grid"),
    label(u"", 5),
    label(u"", 15),
    label(u"Type"),
    check(C::GridVisible, u"Visible"),
    check(C::SnapToGrid, u"Snap to grid"),
    beginGroup(), small(C::GridDots, u"", 0), small(C::GridLines, u"", 1), endRow(),
    panel(u"Windows"),
    check(C::PaneProject, u"Project\n1", CEditorIcons::kFirstPaneLabel + 0),
    check(C::PaneObjects, u"Objects\nb", CEditorIcons::kFirstPaneLabel + 1),
    check(C::PaneOutput, u"Output\no", CEditorIcons::kFirstPaneLabel + 2),
    check(C::PaneProperties, u"Properties\n2", CEditorIcons::kFirstPaneLabel + 3),
    check(C::PaneActions, u"Actions\na", CEditorIcons::kFirstPaneLabel + 4),
    check(C::PaneActionsList, u"Actions list\nl", CEditorIcons::kFirstPaneLabel + 5),
    check(C::PaneTags, u"Tags\nt", CEditorIcons::kFirstPaneLabel + 6),
    separator(),

    category(u"&Insert", IconStrip::Insert),
    panel(u"Static objects"),
    insert(C::InsertImage, u"Image"),
    insert(C::InsertText, u"Text"),
    panel(u"Dynamic objects"),
    insert(C::InsertLight, u"Light"),
    insert(C::InsertMeter, u"Meter"),
    insert(C::InsertGraph, u"Graph"),
    insert(C::InsertImageBar, u"Image bar"),
    insert(C::InsertColorBar, u"Color bar"),
    insert(C::InsertTicker, u"Ticker"),
    insert(C::InsertDynamicImage, u"Dynamic image"),
    insert(C::InsertMessageField, u"Message field"),
    panel(u"Data objects"),
    insert(C::InsertNumericField, u"Numeric field"),
    insert(C::InsertTextField, u"Text field"),
    insert(C::InsertDateTimeField, u"DTC field"),
    insert(C::InsertEditableNumField, u"Edit num field"),
    insert(C::InsertEditableTextField, u"Edit text field"),
    panel(u"Control objects"),
    insert(C::InsertButton, u"Button"),
    insert(C::InsertSlider, u"Slider"),
    insert(C::InsertKnob, u"Knob"),
    insert(C::InsertIndicatorButton, u"Indicator button"),
    insert(C::InsertListBox, u"List box"),
    insert(C::InsertDynamicListBox, u"Dynamic list box"),
    panel(u"Logical objects"),
    insert(C::InsertTrigger, u"Trigger"),
    insert(C::InsertTimer, u"Timer"),

    category(u"F&ormat", IconStrip::Home, IconStrip::HomeLarge),
    panel(u"Style"),
    gallery(C::StyleGallery, u"Style"),
    panel(u"Text formatting"),
    shared(kTextFormatting),
    small(C::TextRightToLeft, u"RTL", 60),
    panel(u"Position & Size"),
    beginRow(), label(u"    Position:"), edit(C::PositionX, u"X", 60), edit(C::PositionY, u"Y", 60), endRow(),
    beginRow(), label(u"Size:"), edit(C::SizeWidth, u"", 60), edit(C::SizeHeight, u"", 60), endRow(),
    beginRow(), check(C::LockSize, u"Lock size"), check(C::LockPosition, u"Lock position"), endRow(),
    small(C::OriginalSize, u"Set original size", 36),
    panel(u"Alignment"),
    small(C::AlignLeft, u"Left", 53),
    small(C::AlignRight, u"Right", 54),
    small(C::AlignTop, u"Top", 55),
    small(C::AlignBottom, u"Bottom", 56),
    panel(u"Grouping & Order"),
    shared(kGroupingAndOrder),

    category(u"&Actions", IconStrip::Actions),
    panel(u"Pages"),
    action(32878, u"Next"),
    action(32879, u"Prev"),
    action(32880, u"Goto"),
    action(32876, u"Last visited"),
    action(32877, u"Initial"),
    panel(u"Tags"),
    action(32881, u"Set"),
    action(32882, u"Increment"),
    action(32883, u"Decrement"),
    action(32886, u"Multiply"),
    action(32887, u"Divide"),
    action(32892, u"Bit-wise"),
    panel(u"String Tags"),
    action(32894, u"Set"),
    action(32895, u"Concatenate"),
    panel(u"Comparison"),
    action(32889, u"Compare"),
    action(32893, u"Else compare"),
    action(32890, u"Else"),
    action(32891, u"End"),
    panel(u"Target device"),
    action(32884, u"Turn LED on"),
    action(32885, u"Turn LED off"),
    action(32871, u"Show layer"),
    action(32872, u"Hide layer"),
    action(32873, u"Set layer X pos"),
    action(32874, u"Set layer Y pos"),
    panel(u"Objects"),
    action(32888, u"Set object focus"),
    action(32897, u"Change page focus"),
    panel(u"System"),
    action(32896, u"Send key"),
    action(32870, u"Sleep"),
    action(32875, u"Exit && load project"),

    category(u"&Target", IconStrip::Target),
    panel(u"Properties"),
    check(C::PremultipliedAlpha, u"Pre-multi alpha"),
    check(C::CompressedImages, u"Compressed images"),
    beginGroup(), small(C::ColorDepth16, u"32/16-bit"), small(C::ColorDepth18, u"32/18-bit"),
    small(C::ColorDepth32, u"32/24-bit"), endRow(),
    separator(),
    check(C::NavigationWithKeys, u"Navigation with keys"),
    separator(),
    beginRow(), label(u"Text anti-aliasing:"), combo(I::ListCombo, C::TextAntiAliasing, 60, kAntiAliasing), endRow(),
    beginRow(), label(u"Native text encoding:"), combo(I::EncodingCombo, C::NativeEncoding, 80), endRow(),
    panel(u"Download"),
    large(C::GenerateBinary, u"Generate binary", 2),
    // The download has no place of its own; it sits beside the file it sends.
    small(C::Download, u"Download", 0),
    edit(C::TagMemorySize, u"Tag memory size:", 50),
    panel(u"Simulate"),
    large(C::Play, u"Play", 1),
};

// Each entry is {kind, command id, label, image, description}. Only the entries that open a
// submenu (PresetMenu, TagPresetMenu, PrintMenu) and RecentFiles carry a description. RecentFiles
// has no command or image, so it uses id 0 and -1. The two BottomCommand entries come last.
constexpr ApplicationElement kApplicationMenu[] = {
    {ApplicationItem::PresetMenu, ToInt(C::FileNew), u"&New", 0, u"New project with selected preset"},
    {ApplicationItem::Command, ToInt(C::FileOpen), u"&Open...", 1},
    {ApplicationItem::Command, ToInt(C::Import), u"&Import...", 11},
    {ApplicationItem::TagPresetMenu, ToInt(C::Controller), u"Controller...", 9, u"Presets with controller tags"},
    {ApplicationItem::Command, ToInt(C::FileSave), u"&Save", 2},
    {ApplicationItem::Command, ToInt(C::FileSaveAs), u"Save &As...", 3},
    {ApplicationItem::PrintMenu, ToInt(C::FilePrint), u"&Print", 4, u"Preview and print the document"},
    {ApplicationItem::Separator},
    {ApplicationItem::Command, ToInt(C::FileClose), u"&Close", 5},
    {ApplicationItem::RecentFiles, 0, u"", -1, u"Recent Documents"},
    {ApplicationItem::BottomCommand, ToInt(C::Options), u"Opt&ions", 10},
    {ApplicationItem::BottomCommand, ToInt(C::AppExit), u"E&xit", 8},
};

// These are the items of the Print submenu, as {command id, label, image}. The first repeats the
// FilePrint command and image 4 of the menu entry that opens it.
constexpr ApplicationSubItem kPrintMenu[] = {
    {ToInt(C::FilePrint), u"&Print", 4},
    {ToInt(C::FilePrintDirect), u"&Quick Print", 6},
    {ToInt(C::FilePrintPreview), u"Print Pre&view", 7},
};

// This table pairs each default quick-access command with its place. Six are Shown: save, quick
// print, undo, redo, generate binary and play. Three are Listed: new, open and print preview.
constexpr QuickAccessDefault kQuickAccess[] = {
    {ToInt(C::FileNew), QuickAccessPlace::Listed},         {ToInt(C::FileOpen), QuickAccessPlace::Listed},
    {ToInt(C::FileSave), QuickAccessPlace::Shown},         {ToInt(C::FilePrintDirect), QuickAccessPlace::Shown},
    {ToInt(C::FilePrintPreview), QuickAccessPlace::Listed}, {ToInt(C::EditUndo), QuickAccessPlace::Shown},
    {ToInt(C::EditRedo), QuickAccessPlace::Shown},         {ToInt(C::GenerateBinary), QuickAccessPlace::Shown},
    {ToInt(C::Play), QuickAccessPlace::Shown},
};

// This list holds the same nine commands as kQuickAccess, with print preview before quick print,
// so a command added to one list probably belongs in the other.
constexpr int32_t kPopular[] = {
    ToInt(C::FileNew),  ToInt(C::FileOpen), ToInt(C::FileSave),       ToInt(C::FilePrintPreview), ToInt(C::FilePrintDirect),
    ToInt(C::EditUndo), ToInt(C::EditRedo), ToInt(C::GenerateBinary), ToInt(C::Play),
};

// This table pairs each of the four look commands with its menu label. The "&" marks the access
// key.
constexpr LookItem kLooks[] = {
    {ToInt(C::LookOffice2007Blue), u"&Blue Theme"},
    {ToInt(C::LookOffice2007Black), u"B&lack Theme"},
    {ToInt(C::LookOffice2007Silver), u"&Silver Theme"},
    {ToInt(C::LookOffice2007Aqua), u"&Aqua Theme"},
};

} // namespace

// Each function returns a span over a namespace-scope constexpr array, so the span stays valid for
// the whole run and nothing is copied.
std::span<const RibbonElement> RibbonLayoutData() { return kLayout; }
std::span<const ApplicationElement> ApplicationMenuData() { return kApplicationMenu; }
std::span<const ApplicationSubItem> PrintMenuData() { return kPrintMenu; }
std::span<const QuickAccessDefault> QuickAccessDefaults() { return kQuickAccess; }
std::span<const int32_t> PopularCommands() { return kPopular; }
std::span<const LookItem> LooksMenuData() { return kLooks; }
