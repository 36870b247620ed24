#pragma once
// Screenshots of a private X server for the tests that look at a program's window.

#include <QImage>
#include <QString>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <thread>

#include "tests/support/XvfbSession.h"

namespace vx::test {

// Grabs the screen into png until ready(picture) holds, or about 30 seconds have passed:
// the window may take a while to map when a sanitized program starts on a loaded machine.
// The last picture grabbed.
template <class Ready>
QImage grabUntil(XvfbSession& x, const std::filesystem::path& png, Ready&& ready)
{
    QImage shot;
    for (int attempt = 0; attempt < 200; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        if (x.grab(png) && shot.load(QString::fromStdString(png.string())) && ready(shot))
            break;
    }
    return shot;
}

// A screen pixel and an ARGB colour alike but for the alpha.
inline bool sameColour(QRgb pixel, uint32_t argb)
{
    return (pixel & 0xFFFFFF) == (argb & 0xFFFFFF);
}

// Where a page's top-left lies on the screen, found by the one rectangle of a colour that
// the page holds at marker (in page coordinates); none unless every pixel of that colour
// on the screen makes up the rectangle.
inline std::optional<QPoint> pageOrigin(const QImage& shot, uint32_t colour, const QRect& marker)
{
    int count = 0;
    std::optional<QPoint> first;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (sameColour(shot.pixel(x, y), colour)) {
                if (!first)
                    first = QPoint(x, y);
                ++count;
            }
    if (!first || count != marker.width() * marker.height())
        return std::nullopt;
    return *first - marker.topLeft();
}

} // namespace vx::test
