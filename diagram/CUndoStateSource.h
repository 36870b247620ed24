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
    // Takes the owner back as far as state's step changed it, after the entities; state
    // is the owner's own, and is used up. counterpart is the owner's part of the snapshot
    // just taken for the opposite step (none when memory was short): what the restore
    // changes is noted there, so that step changes it back.
    virtual void RestoreUndoState(CUndoOwnerState& state, CUndoOwnerState* counterpart) = 0;
};
