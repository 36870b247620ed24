#pragma once
// A page's part of an undo snapshot of its editor: the page properties the step's edit
// changed, each with the value before and the value the edit set, and the pages the
// step took a special page type from. A step that changed no page property (a move)
// restores none. Pages are kept by serial number: a page may go meanwhile, and another
// may take its place in memory.
//
// While the step is the newest of its page, what its edit changes is still being made:
// the state keeps every value as it was when the step was taken (the baseline), and the
// page folds the differences into the changes when the step is closed (the next step,
// an undo, a redo), or before another page's step changes this page.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "diagram/CUndoOwnerState.h"
#include "editor/document/CPropertyValue.h"

class CPageUndoState : public CUndoOwnerState {
public:
    struct Change {
        std::size_t property;    // position among both property containers, in declaration order
        CPropertyValue before;   // what undoing the step puts back
        CPropertyValue after;    // what the step's edit stored
    };
    struct Demotion {
        uint64_t pageSerial;
        int32_t pageType;   // the type the page had before it became Normal
        uint64_t order;     // demotions of the project, counted: the later, the higher
    };

    bool IsOpen() const { return baseline.has_value(); }

    std::vector<Change> changes;
    std::vector<Demotion> demotions;
    // Both property containers' values when the step was taken, while it is open.
    std::optional<std::vector<CPropertyValue>> baseline;
};
