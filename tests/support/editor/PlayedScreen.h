#pragma once
// The screen of a scenario's X server: grabbed whole, its pixels of a colour counted, and
// Play watched until the engine's window shows what the scenario waits for.

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QScreen>
#include <QString>
#include <cerrno>
#include <csignal>
#include <filesystem>

#include "diagram/CommandId.h"
#include "editor/shell/commands/CMainFrameCommands.h"
#include "editor/shell/commands/CTargetCommands.h"
#include "tests/support/editor/EngineWindow.h"
#include "tests/support/editor/ShellHarness.h"

namespace vx::test {

inline QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels of the picture inside rect whose colour like(QColor) accepts.
template <class Like>
int pixelsLike(const QImage& picture, const QRect& rect, Like&& like)
{
    int count = 0;
    const QRect inside = rect.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += like(picture.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// Play, then the screen grabbed until shows(picture, engine window's rect) holds; the last
// picture is kept as png and the engine is stopped again. Whether it showed and ended.
template <class Shows>
bool playShows(ShellHarness& shell, Shows&& shows, const std::filesystem::path& png, int timeoutMs)
{
    CTargetCommands& target = shell.frame().FrameCommands().Target();
    if (!shell.app->Commands().execute(ToInt(CommandId::Play)) ||
        !ShellHarness::runUntil([&] { return target.LastEnginePid().has_value(); }, timeoutMs))
        return false;
    const pid_t engine = *target.LastEnginePid();
    QImage shot;
    const bool shown = ShellHarness::runUntil(
        [&] {
            const QRect window = findEngineWindow().rect;
            if (window.width() <= 0)
                return false;
            shot = grabScreen();
            return shows(shot, window);
        },
        timeoutMs);
    shot.save(QString::fromStdString(png.string()));
    (void)::kill(engine, SIGTERM);
    const bool gone = ShellHarness::runUntil([engine] { return ::kill(engine, 0) != 0 && errno == ESRCH; }, timeoutMs);
    return shown && gone;
}

} // namespace vx::test
