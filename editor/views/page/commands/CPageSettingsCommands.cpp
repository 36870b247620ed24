/*
 * Registers the Page tab's commands: grid display, snapping and grid style, page size, the
 * resize-objects option, page colour and transparency, zoom, and deleting or duplicating the page.
 * Most handlers are wrapped by withProject and updateProject, so they do nothing without a
 * project, and their controls are then disabled. Project settings are changed in
 * project.Settings() and announced with ViewSettingChanged. Page properties instead go through
 * beginRibbonStep, then the page's setter, then a full refill. Update handlers copy stored values
 * back into the ribbon, skipping focused boxes and writes that would not change the control.
 */
#include "editor/views/page/commands/CPageSettingsCommands.h"

#include <algorithm>
#include <array>

#include "diagram/CommandId.h"
#include "diagram/CDiagramEntityContainer.h"
#include "diagram/view/DDiagramView.h"
#include "editor/document/CPropertyValue.h"
#include "editor/project/document/CProject.h"
#include "editor/project/page/CPage.h"
#include "editor/views/page/CChildViewPage.h"
#include "editor/views/page/CPageViewEnvironment.h"
#include "editor/views/page/DDiagramEditor.h"
#include "editor/views/page/commands/CPageCommandContext.h"
#include "editor/views/page/commands/CPageRibbonControls.h"
#include "editor/views/page/commands/PageSizeText.h"
#include "editor/views/page/commands/ZoomText.h"
#include "platform/ui/CommandTable.h"

namespace {

// Zoom factor 1.0 shown as a percentage, and the scale applied to both axes in FitPercent.
constexpr int32_t kFullPercent = 100;
// Top of the stored transparency range 0..255, mapped onto slider positions 0..kSliderMaximum.
constexpr int32_t kOpaqueLevels = 255;

// The page types that exist once per project and are never duplicated.
constexpr std::array kUniquePageTypes{int32_t(target::PageType::Initial), int32_t(target::PageType::Global),
                                      int32_t(target::PageType::ScreenSaver)};

// A page property the Page tab is about to set is one undo step of the page, labelled
// with the value as the ribbon's steps are; the page's setter then stores it within it.
void beginRibbonStep(CPageCommandContext& context, std::u16string_view caption, const CPropertyValue& value)
{
    // What the actions pane holds back is the person's earlier edit: its step comes first.
    context.Editor().StorePending();
    // The label is the caption, " = ", the value's text and " (from ribbon)". It is taken before
    // the page's setter runs, so the change belongs to this step.
    context.Container().Snapshot(std::u16string(caption) + u" = " + value.Text() + u" (from ribbon)");
}

// The percent is passed separately so the project stores the rounded whole number rather than the
// raw factor.
void setZoom(CPageCommandContext& context, double factor, int32_t percent)
{
    context.Editor().SetZoom(factor);
    context.Project()->Settings().zoom = ZoomText::FormatPercent(percent);
    context.ViewSettingChanged();
}

} // namespace

// Inverse of the execute handler's position * 255 / 100, which rounds down. Example: 127 gives
// (12700 + 254) / 255 = 50, and position 50 gives back 127. The ends map onto the ends: 0 gives 0
// and 255 gives 100.
int32_t CPageSettingsCommands::SliderPosition(int32_t transparency)
{
    // Rounded up: the position a stored value came from shows again, so a key that moves
    // the slider one place always stores a value of its own (rounded down, 127 from
    // position 50 would show as 49, and the key to 50 would store 127 again).
    return (transparency * kSliderMaximum + kOpaqueLevels - 1) / kOpaqueLevels;
}

// Each axis is rounded down by integer division, min keeps the tighter axis, and max raises 0 to
// 1. Example: a 800x600 client and a 1024x768 page give 60000 / 768 = 78 and 80000 / 1024 = 78, so
// 78. A 5x5 client on a 1000x1000 page gives 0, then 1.
int32_t CPageSettingsCommands::FitPercent(int32_t clientWidth, int32_t clientHeight, const CPageSize& page)
{
    return std::max(std::min(clientHeight * kFullPercent / page.height, clientWidth * kFullPercent / page.width), 1);
}

void CPageSettingsCommands::Register(CommandTarget& target, CPageCommandContext& context)
{
    // Every lambda holds this raw pointer, so the context must outlive the target's handlers.
    CPageCommandContext* c = &context;
    // Handlers of settings the project keeps run only with a project and an attached page.
    const auto withProject = [c](auto body) {
        return [c, body] {
            if (CProject* project = c->Project())
                body(*project);
        };
    };
    // Wraps a body into an update handler; without a project it disables the control and the body
    // is skipped.
    const auto updateProject = [c](auto body) {
        return [c, body](CommandState& state) {
            if (CProject* project = c->Project())
                body(*project, state);
            else
                state.enabled = false;
        };
    };

    // The project flag is flipped first and the editor follows it, so the check mark and the
    // editor always read the same stored value.
    target.add(ToInt(CommandId::GridVisible), withProject([c](CProject& project) {
                   project.Settings().grid = !project.Settings().grid;
                   c->Editor().SetGridVisible(project.Settings().grid ? Toggle::On : Toggle::Off);
                   c->Editor().RedrawWindow();
                   c->ViewSettingChanged();
               }),
               updateProject([](CProject& project, CommandState& state) { state.checked = project.Settings().grid; }),
               ControlKind::Check);

    // Unlike grid visibility, no redraw follows the snapping change.
    target.add(ToInt(CommandId::SnapToGrid), withProject([c](CProject& project) {
                   project.Settings().gridSnap = !project.Settings().gridSnap;
                   c->Editor().SetSnapToGrid(project.Settings().gridSnap ? Toggle::On : Toggle::Off);
                   c->ViewSettingChanged();
               }),
               updateProject([](CProject& project, CommandState& state) { state.checked = project.Settings().gridSnap; }),
               ControlKind::Check);

    // Both style buttons share one handler shape. Checked marks the stored style, and each is
    // enabled only while the grid is shown.
    for (const auto& [id, style] : {std::pair{CommandId::GridDots, DDiagramEditor::GridStyle::Dots},
                                   std::pair{CommandId::GridLines, DDiagramEditor::GridStyle::Lines}}) {
        target.add(ToInt(id), withProject([c, style](CProject& project) {
                       project.Settings().gridStyle = int32_t(style);
                       c->Editor().SetGridStyleCode(int32_t(style));
                       c->Editor().RedrawWindow();
                       c->ViewSettingChanged();
                   }),
                   updateProject([style](CProject& project, CommandState& state) {
                       state.checked = project.Settings().gridStyle == int32_t(style);
                       state.enabled = project.Settings().grid;
                   }),
                   ControlKind::Check);
    }

    // A page size that does not read as "W" or "WxH" is refused: the box shows the old one.
    target.add(ToInt(CommandId::PageSize), withProject([c](CProject& project) {
                   CPageRibbonControls& ribbon = c->Ribbon();
                   // An unreadable text puts the stored text back and changes nothing.
                   const std::optional<CPageSize> size = PageSizeText::Parse(ribbon.GetText(CommandId::PageSize));
                   if (!size) {
                       ribbon.SetText(CommandId::PageSize, project.Settings().target.pageSize);
                       return;
                   }
                   // An equal size also rewrites the box with the stored text, so it shows in
                   // stored form, and nothing is applied.
                   if (*size == project.GetPageSize()) {
                       ribbon.SetText(CommandId::PageSize, project.Settings().target.pageSize);
                       return;
                   }
                   // Every open page's paper follows, and its history goes, scaled or not.
                   project.ApplyPageSize(*size, c->ViewSettings().resizePageObjects ? PageObjects::Scaled
                                                                                   : PageObjects::Kept);
                   // The stored text is derived from both the typed text and the parsed size, and
                   // the box then shows that stored form.
                   project.Settings().target.pageSize = PageSizeText::Stored(ribbon.GetText(CommandId::PageSize), *size);
                   ribbon.SetText(CommandId::PageSize, project.Settings().target.pageSize);
                   c->ViewSettingChanged();
               }),
               updateProject([c](CProject& project, CommandState&) {
                   CPageRibbonControls& ribbon = c->Ribbon();
                   // The box is left alone while it has focus, so typing is not overwritten by
                   // updates.
                   if (!ribbon.HasFocus(CommandId::PageSize) &&
                       ribbon.GetText(CommandId::PageSize) != project.Settings().target.pageSize)
                       ribbon.SetText(CommandId::PageSize, project.Settings().target.pageSize);
               }),
               ControlKind::Combo);

    // A view setting rather than a project one, so it works without a project; the page-size
    // handler reads it to choose Scaled or Kept.
    target.add(ToInt(CommandId::ResizePageObjects),
               [c] { c->ViewSettings().resizePageObjects = !c->ViewSettings().resizePageObjects; },
               [c](CommandState& state) { state.checked = c->ViewSettings().resizePageObjects; }, ControlKind::Check);

    target.add(ToInt(CommandId::PageColour), withProject([c](CProject&) {
                   CPage& page = *c->Page();
                   const uint32_t colour = c->Ribbon().GetColour(CommandId::PageColour);
                   // An unchanged colour returns before beginRibbonStep, so no undo step is made
                   // for it.
                   if (colour == page.GetBackgroundColor())
                       return;
                   beginRibbonStep(*c, CPage::kBackgroundColor, CPropertyValue(colour));
                   page.SetBackgroundColor(colour);
                   c->ViewSettingChanged();
                   c->RequestFullRefill();
               }),
               updateProject([c](CProject&, CommandState&) {
                   const uint32_t colour = c->Page()->GetBackgroundColor();
                   if (c->Ribbon().GetColour(CommandId::PageColour) != colour)
                       c->Ribbon().SetColour(CommandId::PageColour, colour);
               }),
               ControlKind::Color);

    target.add(ToInt(CommandId::PageTransparency), withProject([c](CProject&) {
                   CPage& page = *c->Page();
                   // The position is clamped to 0..kSliderMaximum before scaling, so the
                   // transparency stays within 0..255.
                   const int32_t position =
                       std::clamp(c->Ribbon().GetPosition(CommandId::PageTransparency), 0, CPageSettingsCommands::kSliderMaximum);
                   // Rounds down: position 50 gives 50 * 255 / 100 = 127, and position 100 gives
                   // 255.
                   const int32_t transparency = position * kOpaqueLevels / CPageSettingsCommands::kSliderMaximum;
                   // An unchanged value returns before any undo step is taken.
                   if (transparency == page.GetBackgroundTransparency())
                       return;
                   beginRibbonStep(*c, CPage::kBackgroundTransparency, CPropertyValue(transparency));
                   page.SetBackgroundTransparency(transparency);
                   c->ViewSettingChanged();
                   c->RequestFullRefill();
               }),
               updateProject([c](CProject&, CommandState&) {
                   const int32_t position = CPageSettingsCommands::SliderPosition(c->Page()->GetBackgroundTransparency());
                   if (c->Ribbon().GetPosition(CommandId::PageTransparency) != position)
                       c->Ribbon().SetPosition(CommandId::PageTransparency, position);
               }),
               ControlKind::Slider);

    // A zoom that does not read as a number is ignored; the box shows the zoom again.
    target.add(ToInt(CommandId::Zoom), withProject([c](CProject&) {
                   // The percent is rounded to nearest: a factor of 1.255 gives 125.5 + 0.5,
                   // truncated to 126.
                   if (const std::optional<double> factor = ZoomText::ParseFactor(c->Ribbon().GetText(CommandId::Zoom)))
                       setZoom(*c, *factor, int32_t(*factor * kFullPercent + 0.5));
                   // Runs whether parsing failed or not, so the box always ends showing the
                   // editor's actual zoom.
                   c->Ribbon().SetText(CommandId::Zoom, ZoomText::FormatBox(c->Editor().GetZoom()));
               }),
               updateProject([c](CProject&, CommandState&) {
                   const std::u16string text = ZoomText::FormatBox(c->Editor().GetZoom());
                   if (!c->Ribbon().HasFocus(CommandId::Zoom) && c->Ribbon().GetText(CommandId::Zoom) != text)
                       c->Ribbon().SetText(CommandId::Zoom, text);
               }),
               ControlKind::Combo);

    target.add(ToInt(CommandId::ZoomFit), withProject([c](CProject& project) {
                   // The canvas viewport's size is what the page must fit into.
                   const QSize client = c->View().GetCanvas().viewport()->size();
                   const int32_t percent = FitPercent(client.width(), client.height(), project.GetPageSize());
                   // The factor is derived from the whole percent, so the applied zoom and the
                   // stored text agree.
                   setZoom(*c, percent * 0.01, percent);
               }),
               updateProject([](CProject&, CommandState&) {}));

    // Reset is enabled only when the zoom differs from exactly 1.0.
    target.add(ToInt(CommandId::ZoomReset), withProject([c](CProject&) { setZoom(*c, 1.0, kFullPercent); }),
               updateProject([c](CProject&, CommandState& state) { state.enabled = c->Editor().GetZoom() != 1.0; }));

    // The update handler leaves enabled untouched; the control is disabled only when there is no
    // project.
    target.add(ToInt(CommandId::PageDelete), withProject([c](CProject&) {
                   c->View().GetEnvironment().DeletePage(*c->Page());
               }),
               updateProject([](CProject&, CommandState&) {}));

    target.add(ToInt(CommandId::PageDuplicate), withProject([c](CProject&) {
                   const int32_t type = c->Page()->GetPageType();
                   // The execute handler checks the page type again, besides the update handler
                   // disabling the button.
                   if (std::find(kUniquePageTypes.begin(), kUniquePageTypes.end(), type) == kUniquePageTypes.end())
                       c->View().GetEnvironment().DuplicatePage(*c->Page());
               }),
               updateProject([c](CProject&, CommandState& state) {
                   const int32_t type = c->Page()->GetPageType();
                   state.enabled = std::find(kUniquePageTypes.begin(), kUniquePageTypes.end(), type) == kUniquePageTypes.end();
               }));
}
