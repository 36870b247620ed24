#pragma once
// An image with a rescaled copy kept beside it, so that an object drawn at another size
// is not rescaled at every paint. The copy is always made from the image itself, never
// from an earlier copy, and is dropped whenever the image changes.

#include <utility>

#include "foundation/image/CWinFreeImage.h"

class CCachedImage : public CWinFreeImage {
public:
    // While the view resizes objects, an old copy may be stretched instead of rescaled.
    enum class StaleCopy { Refresh, Allow };

    void Unload() override;
    // Draws at (x, y), width by height (-1: the image's own). True when a stale copy
    // of another size was stretched (Allow), so the caller should ask for a fresh
    // picture. A size the copy cannot take (past the rescale limit) is drawn from the
    // image itself, stretched, and is not stale: a fresh picture would fare no better.
    bool DrawScaled(gfx::DeviceContext& dc, StaleCopy stale, int x, int y, int width = -1, int height = -1);
    const CWinFreeImage& scaledCopy() const { return m_scaled; }

protected:
    void OnImageChanged() override;

private:
    CWinFreeImage m_scaled;
    // The size a rescale last failed for, not tried again until the image changes.
    std::pair<int, int> m_refused;
};
