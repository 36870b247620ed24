#pragma once
// What an object's compile writes with: the action compile context (tags, report,
// scope), the resource index list, the page's element rectangles so far, and the
// folders of the compiled project its file references are taken from.

#include <cstdint>
#include <vector>

#include "editor/document/CActionCompiler.h"
#include "editor/document/CResourceIndex.h"
#include "editor/objects/CFileFolders.h"
#include "platform/gfx/Rect.h"

class CSelectable;

struct CObjectCompileContext {
    CActionCompileContext& actions;
    CResourceIndex& resources;
    // Element rectangles written before in the current page chunk, for the overlap bit;
    // the page empties it at each page.
    std::vector<gfx::Rect>& elementRects;
    const CFileFolders& folders;
    // The first object of a Window page is touchable as a focusable one is.
    bool firstObjectOfWindowPage = false;
    // Element records the object wrote that the page's element count leaves out: a
    // template the panel reads but never draws. Their rectangles still count for the
    // overlap bit.
    uint32_t uncountedElements = 0;
};
