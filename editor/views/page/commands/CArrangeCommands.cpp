/*
 * Registers the page view's arrange commands on a command target: stacking order, grouping,
 * alignment, the three lock toggles, original size and the four position and size boxes. Commands
 * that depend on the selection go as a table to the context's AddSelectionCommands, each with the
 * selection it needs; the rest are added directly as an execute handler paired with an update
 * handler that fills enabled and checked state. Every handler holds a raw pointer to the context,
 * so the context must outlive the target's use of them. The position boxes send typed text on
 * execute and, while unfocused, show the single placed object's stored value on update.
 */
#include "editor/views/page/commands/CArrangeCommands.h"

#include <array>

#include "diagram/CommandId.h"
#include "diagram/view/DDiagramView.h"
#include "editor/objects/CEditorObject.h"
#include "editor/views/page/CChildViewPage.h"
#include "editor/views/page/commands/CPageCommandContext.h"
#include "editor/views/page/commands/CPageRibbonControls.h"
#include "platform/ui/CommandTable.h"

namespace {

// Order commands move the one selected object; grouping redraws once, after the change.
template <void (CDiagramEntityContainer::*move)(CDiagramEntity*)>
void moveSelected(CPageCommandContext& c)
{
    (c.Container().*move)(c.Editor().GetSelectedObject());
    // Canvas updates are not suspended here as they are in regroup; the explicit redraw repaints
    // the new stacking order.
    c.Editor().RedrawWindow();
}

// Runs a container grouping call and discards its int32_t result.
template <int32_t (CDiagramEntityContainer::*change)()>
void regroup(CPageCommandContext& c)
{
    DDiagramView& canvas = c.View().GetCanvas();
    // Updates stay off for the whole change and are turned back on before the editor redraws, so
    // the repaint that follows is not suppressed.
    canvas.setUpdatesEnabled(false);
    (void)(c.Container().*change)();
    canvas.setUpdatesEnabled(true);
    c.Editor().RedrawWindow();
}

// The handlers do not check the selection themselves; the need is passed with them, and
// moveSelected hands GetSelectedObject straight to the container.
constexpr std::array kSelectionCommands{
    SelectionCommand{CommandId::OrderUp, SelectionNeed::ExactlyOne, &moveSelected<&CDiagramEntityContainer::PopUp>},
    SelectionCommand{CommandId::OrderDown, SelectionNeed::ExactlyOne, &moveSelected<&CDiagramEntityContainer::PushDown>},
    SelectionCommand{CommandId::OrderToFront, SelectionNeed::ExactlyOne, &moveSelected<&CDiagramEntityContainer::ToFront>},
    SelectionCommand{CommandId::OrderToBack, SelectionNeed::ExactlyOne, &moveSelected<&CDiagramEntityContainer::ToBottom>},
    SelectionCommand{CommandId::Group, SelectionNeed::Several, &regroup<&CDiagramEntityContainer::Group>},
    SelectionCommand{CommandId::Ungroup, SelectionNeed::Any, &regroup<&CDiagramEntityContainer::Ungroup>},
    SelectionCommand{CommandId::AlignLeft, SelectionNeed::Several, [](CPageCommandContext& c) { c.Editor().AlignLeft(); }},
    SelectionCommand{CommandId::AlignRight, SelectionNeed::Several, [](CPageCommandContext& c) { c.Editor().AlignRight(); }},
    SelectionCommand{CommandId::AlignTop, SelectionNeed::Several, [](CPageCommandContext& c) { c.Editor().AlignTop(); }},
    SelectionCommand{CommandId::AlignBottom, SelectionNeed::Several,
                     [](CPageCommandContext& c) { c.Editor().AlignBottom(); }},
};

// The lock button, "Lock size" and "Lock position": one bit each.
constexpr uint32_t kLockAll = 1;
// Pairs a lock command with the bit passed to the editor's Lock and LockState; kLockSize and
// kLockPosition come from the included headers.
struct LockBit {
    CommandId id;
    uint32_t bit;
};
constexpr std::array kLocks{
    LockBit{CommandId::Lock, kLockAll},
    LockBit{CommandId::LockSize, kLockSize},
    LockBit{CommandId::LockPosition, kLockPosition},
};
// Both the check mark and the toggle compare LockState with this: when equal, executing passes
// false (unlock); otherwise it passes true (lock).
constexpr int32_t kAllLocked = 1;

using SetSide = void (CDiagramEditor::*)(int32_t);
// A ribbon edit box, the property caption its stored value is read from within kPositionCategory,
// and the editor setter that receives its typed number.
struct PositionBox {
    CommandId id;
    std::u16string_view caption;
    SetSide set;
};
constexpr std::array kPositions{
    PositionBox{CommandId::PositionX, u"X", &CDiagramEditor::SetX},
    PositionBox{CommandId::PositionY, u"Y", &CDiagramEditor::SetY},
    PositionBox{CommandId::SizeWidth, u"Width", &CDiagramEditor::SetWidth},
    PositionBox{CommandId::SizeHeight, u"Height", &CDiagramEditor::SetHeight},
};
constexpr std::u16string_view kPositionCategory = u"Position & Size";

// The selected objects that have an area on the page.
std::vector<CEditorObject*> placedObjects(const CPageCommandContext& context)
{
    // Invisible objects are skipped, so a selection made only of invisible objects disables every
    // box.
    std::vector<CEditorObject*> placed;
    for (CEditorObject* object : context.SelectedObjects())
        if (!object->IsInvisible())
            placed.push_back(object);
    return placed;
}

// What the box shows: the one placed object's stored value, else nothing.
void showStored(CPageRibbonControls& ribbon, const PositionBox& box, const std::vector<CEditorObject*>& placed)
{
    // Text stays empty with none or several placed objects, or when the property is missing; two
    // selected shapes therefore show blank boxes.
    std::u16string text;
    if (placed.size() == 1)
        if (const CPropertyBase* value = placed.front()->FindProperty(kPositionCategory, box.caption))
            text = CPropertyValue(value->GetInt()).Text();
    // The control is written only when its text differs.
    if (ribbon.GetText(box.id) != text)
        ribbon.SetText(box.id, text);
}

} // namespace

void CArrangeCommands::Register(CommandTarget& target, CPageCommandContext& context)
{
    CPageCommandContext* c = &context;
    context.AddSelectionCommands(target, kSelectionCommands);

    for (const LockBit& lock : kLocks)
        target.add(
            ToInt(lock.id),
            [c, lock] {
                // The execute handler rechecks the selection instead of relying on the disabled
                // state alone.
                if (c->Has(SelectionNeed::Any))
                    c->Editor().Lock(lock.bit, c->Editor().LockState(lock.bit) != kAllLocked);
            },
            [c, lock](CommandState& state) {
                state.enabled = c->Has(SelectionNeed::Any);
                state.checked = c->Editor().LockState(lock.bit) == kAllLocked;
            },
            ControlKind::Check);

    // The same call with CheckOnly::Yes only reports whether it could act, and a nonzero answer
    // enables the button; CheckOnly::No performs it and drops the result.
    target.add(
        ToInt(CommandId::OriginalSize), [c] { (void)c->Editor().MakeOriginalSize(CheckOnly::No); },
        [c](CommandState& state) { state.enabled = c->Editor().MakeOriginalSize(CheckOnly::Yes) != 0; });

    for (const PositionBox& box : kPositions)
        target.add(
            ToInt(box.id),
            [c, box] {
                // Nothing placed means the typed text is not sent to the editor at all.
                if (placedObjects(*c).empty())
                    return;
                (c->Editor().*box.set)(CPropertyValue(c->Ribbon().GetText(box.id)).ToInt());
                // The box keeps the focus, and updates leave it alone meanwhile: it shows
                // what was stored now, a refused or clamped number given way.
                showStored(c->Ribbon(), box, placedObjects(*c));
            },
            [c, box](CommandState& state) {
                const std::vector<CEditorObject*> placed = placedObjects(*c);
                state.enabled = !placed.empty();
                // A focused box keeps what is being typed; the execute handler refreshes it
                // itself.
                if (!c->Ribbon().HasFocus(box.id))
                    showStored(c->Ribbon(), box, placed);
            },
            ControlKind::Edit);
}
