#pragma once
// A page's part of an undo snapshot of its editor: the value of every page property
// (type, background, initial focus, action script and the rest), and the pages the step
// took a special page type from. Those are kept by serial number: a page may go
// meanwhile, and another may take its place in memory.

#include <cstdint>
#include <vector>

#include "diagram/CUndoOwnerState.h"
#include "editor/document/CPropertyValue.h"

class CPageUndoState : public CUndoOwnerState {
public:
    struct Demotion {
        uint64_t pageSerial;
        int32_t pageType;   // the type the page had before it became Normal
    };

    // Both property containers, category by category, in declaration order.
    std::vector<CPropertyValue> values;
    std::vector<Demotion> demotions;
};
