#include "foundation/image/CCachedImage.h"

void CCachedImage::Unload()
{
    CWinFreeImage::Unload();
    m_scaled.Unload();
    m_refused = {};
}

void CCachedImage::OnImageChanged()
{
    m_scaled.Unload();
    m_refused = {};
}

bool CCachedImage::DrawScaled(gfx::DeviceContext& dc, StaleCopy stale, int x, int y, int width, int height)
{
    if (!isLoaded())
        return false;
    const int w = width == -1 ? this->width() : width;
    const int h = height == -1 ? this->height() : height;
    if (w == this->width() && h == this->height()) {
        Draw(dc, x, y, w, h);
        return false;
    }
    if (w <= 0 || h <= 0)
        return false;
    if (m_scaled.width() != w || m_scaled.height() != h) {
        if (stale == StaleCopy::Allow && m_scaled.isLoaded()) {
            m_scaled.Draw(dc, x, y, w, h);
            return true;
        }
        if (m_refused != std::pair{w, h} && RescaleInto(m_scaled, w, h)) {
            m_scaled.Draw(dc, x, y, w, h);
            return false;
        }
        // Past the rescale limit, or out of memory: no fresh picture would rescale
        // either, so the image itself is stretched at every paint and none is asked for.
        m_refused = {w, h};
        m_scaled.Unload();
        Draw(dc, x, y, w, h);
        return false;
    }
    m_scaled.Draw(dc, x, y, w, h);
    return false;
}
