/*
 * Paints the page canvas behind its objects: a checkerboard over the paper, then either the page
 * colour at its transparency or the background image, then dots or the base editor's lines as the
 * grid. The background image is cached and read again only when its resolved path or write time
 * changes. The edit operations first run the before-edit hook through StorePending. Every
 * selection sets the changed flag and calls the selection hook.
 */
#include "editor/views/page/DDiagramEditor.h"

#include <algorithm>

#include "editor/objects/CFileReference.h"
#include "foundation/image/CWinFreeImage.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Surface.h"

namespace {

gfx::Rect toGfx(const CDiagramRect& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// 0.5 + z * index * step, truncated: where the cells and the grid dots start.
int32_t gridPosition(double zoom, int32_t index, int32_t step) { return int32_t(0.5 + zoom * index * step); }

} // namespace

void DDiagramEditor::EraseBackground(gfx::DeviceContext& dc, const CDiagramRect& rect)
{
    dc.fillRect(toGfx(rect), GetOutsideColour());
}

void DDiagramEditor::DrawBackground(gfx::DeviceContext& dc, const CDiagramRect& rect, double zoom)
{
    const CDiagramPoint paper = GetVirtualSize();
    const CDiagramPoint step = GetGridSize();
    if (step.x > 0 && step.y > 0) {
        const int32_t cellWidth = int32_t(step.x * zoom), cellHeight = int32_t(step.y * zoom);
        dc.intersectClipRect(toGfx(rect));
        // The loops run to paper / step inclusive: with a paper 100 wide and step 30, columns 0 to
        // 3 are drawn, the last starting at 90, all clipped to rect.
        for (int32_t row = 0; row <= paper.y / step.y; ++row)
            for (int32_t column = 0; column <= paper.x / step.x; ++column) {
                const int32_t x = gridPosition(zoom, column, step.x), y = gridPosition(zoom, row, step.y);
                // Equal parity of row and column picks the dark grey, so neighbouring cells
                // alternate.
                const uint32_t grey = (column % 2) == (row % 2) ? kCheckerDark : kCheckerLight;
                dc.fillRect(gfx::Rect::fromSize(x, y, cellWidth, cellHeight), gfx::Colour::fromColorRef(grey));
            }
        dc.resetClip();
    }

    const gfx::Surface* image = BackgroundImage();
    if (!image) {
        // A transparency of 255 leaves the checkerboard bare; otherwise the paper colour is drawn
        // with alpha 255 minus transparency, so 64 gives alpha 191.
        if (m_transparency != 255) {
            const uint32_t colour = GetPaperColour().argb;
            dc.fillRect(toGfx(rect), gfx::Colour::fromArgb(uint32_t(255 - m_transparency) << 24 | (colour & 0xFFFFFF)));
        }
        return;
    }
    // The image is stretched to the zoomed paper size from rect's top-left corner, at opacity (255
    // - transparency) / 255.
    const gfx::Rect destination = gfx::Rect::fromSize(rect.left, rect.top, int32_t(paper.x * zoom), int32_t(paper.y * zoom));
    (void)dc.drawImageScaled(destination, image->pixels(), (255 - m_transparency) / 255.0);
}

const gfx::Surface* DDiagramEditor::BackgroundImage()
{
    if (m_backgroundImage.empty())
        return nullptr;
    // Every paint asks; the file is read again only when it is another one or it changed.
    const std::filesystem::path file = CFileReference::Resolve(m_backgroundImage, m_folders);
    if (file.empty())
        return nullptr;
    std::error_code error;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(file, error);
    // A file whose write time cannot be read gives no image and leaves the cache as it was.
    if (error)
        return nullptr;
    // A failed load caches an empty surface, so an unchanged file is not read again on each paint.
    if (file != m_cachedFile || written != m_cachedWritten) {
        m_cachedFile = file;
        m_cachedWritten = written;
        CWinFreeImage loaded;
        m_cachedImage = loaded.Load(file, 0, 0) ? loaded.ToSurface() : gfx::Surface();
    }
    return m_cachedImage.isValid() ? &m_cachedImage : nullptr;
}

void DDiagramEditor::DrawGrid(gfx::DeviceContext& dc, const CDiagramRect& rect, double zoom)
{
    // Style code 1 hands over to the base lines, and any code but 0 or 1 draws no grid.
    if (m_gridStyleCode == int32_t(GridStyle::Lines)) {
        CDiagramEditor::DrawGrid(dc, rect, zoom);
        return;
    }
    if (m_gridStyleCode != int32_t(GridStyle::Dots))
        return;
    const CDiagramPoint paper = GetVirtualSize();
    const CDiagramPoint step = GetGridSize();
    if (step.x <= 0 || step.y <= 0)
        return;
    // Each dot is one pixel at the same rounded positions as the checkerboard cells.
    for (int32_t i = 0; i <= paper.x / step.x; ++i)
        for (int32_t j = 0; j <= paper.y / step.y; ++j)
            dc.fillRect(gfx::Rect::fromSize(gridPosition(zoom, i, step.x), gridPosition(zoom, j, step.y), 1, 1),
                        GetGridColour());
}

void DDiagramEditor::SelectObject(CDiagramEntity& entity, bool select, SelectKind kind)
{
    // Objects with an area and logical ones (tag triggers, timers) are never in one
    // exclusive selection together: the base unselects the other kind.
    CDiagramEditor::SelectObject(entity, select, kind);
    // Set on unselecting too, since select is not checked; it stays set until
    // ClearSelectionChanged.
    m_selectionChanged = true;
    if (m_selectionHook)
        m_selectionHook();
}

bool DDiagramEditor::StorePending()
{
    if (!m_beforeEditHook)
        return false;
    // Compares the container's snapshot count around the hook, so true means the store added a
    // snapshot.
    const uint64_t before = GetContainer().GetSnapshotCount();
    m_beforeEditHook();
    return GetContainer().GetSnapshotCount() != before;
}

void DDiagramEditor::DeleteSelected()
{
    StorePending();
    CDiagramEditor::DeleteSelected();
}

void DDiagramEditor::Cut()
{
    StorePending();
    CDiagramEditor::Cut();
}

void DDiagramEditor::Copy()
{
    StorePending();
    CDiagramEditor::Copy();
}

void DDiagramEditor::Paste()
{
    StorePending();
    CDiagramEditor::Paste();
}

void DDiagramEditor::PasteToPosition(CDiagramPoint point)
{
    StorePending();
    CDiagramEditor::PasteToPosition(point);
}

void DDiagramEditor::DuplicateSelected()
{
    StorePending();
    CDiagramEditor::DuplicateSelected();
}

void DDiagramEditor::OnCommand(int32_t command)
{
    StorePending();
    CDiagramEditor::OnCommand(command);
    // The properties hook runs only for CMD_PROPERTIES, and only when something is still selected
    // after the base handled it.
    if (command == CMD_PROPERTIES && IsAnySelected() && m_propertiesHook)
        m_propertiesHook();
}

void DDiagramEditor::Undo(int32_t steps)
{
    StorePending();
    CDiagramEditor::Undo(steps);
}

void DDiagramEditor::Redo(int32_t steps)
{
    StorePending();
    CDiagramEditor::Redo(steps);
}

void DDiagramEditor::SetBackgroundTransparency(int32_t transparency)
{
    // Values outside 0 to 255 are clamped: 300 becomes 255 and -5 becomes 0.
    m_transparency = uint8_t(std::clamp(transparency, 0, 255));
}

void DDiagramEditor::SetBackgroundImage(const std::u16string& path)
{
    m_backgroundImage = path;
    // Without a window yet the path is only kept, and the first paint draws it.
    if (GetWindow())
        RedrawWindow();
}
