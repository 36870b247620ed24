#pragma once
// What the owner of a container (a page) keeps in a snapshot beside the entities: its
// own settings, which the diagram layer does not know. The snapshot only carries it.

class CUndoOwnerState {
public:
    virtual ~CUndoOwnerState() = default;
};
