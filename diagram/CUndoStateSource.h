#pragma once
// The extension point through which the owner of a container puts its own state into
// every snapshot the container takes, and gets it back on undo and redo.

#include <memory>

#include "diagram/CUndoOwnerState.h"

class CUndoStateSource {
public:
    virtual ~CUndoStateSource() = default;
    // The owner's state now; none when it keeps nothing.
    virtual std::unique_ptr<CUndoOwnerState> CaptureUndoState() = 0;
    // Brings the owner back to state, after the entities. counterpart is the owner's part
    // of the snapshot just taken for the opposite step (none when memory was short): what
    // the restore changes beyond the owner is noted there, so that step changes it back.
    virtual void RestoreUndoState(const CUndoOwnerState& state, CUndoOwnerState* counterpart) = 0;
};
