#pragma once
// An engine as VX-Engine runs it, for the tests that use its window: the target file read
// from disk by the application (a tags file beside it when given), its window on the
// offscreen platform, clicks and keys sent to the window as a person's input sends them,
// frames stepped on a clock the test moves.

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DApplication.h"
#include "engine/core/DPage.h"
#include "engine/posix/DPlatform_posix.h"
#include "engine/qt/DDisplay_Qt.h"
#include "engine/render/DRendererComposed.h"
#include "foundation/TextHelpers.h"
#include "foundation/target/TargetTag.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/engine/KeptPart.h"

namespace vx::test {

// Each character as one key: ASCII with its key code, any other character as its text
// alone (both units of a pair in one event), as a keyboard layout or input method sends it.
inline void typeKeys(QWidget* widget, const QString& characters)
{
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const QChar unit = characters.at(i);
        if (unit.unicode() < 0x80) {
            QTest::keyClick(widget, char(unit.unicode()));
            continue;
        }
        const qsizetype units = unit.isHighSurrogate() && i + 1 < characters.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, characters.mid(i, units), Qt::NoModifier);
        i += units - 1;
    }
}

class SteppedPlatform : public DPlatform_posix {
public:
    uint32_t ticks() override { return now; }
    void sleep(uint32_t milliseconds) override { now += milliseconds; }
    uint32_t now = 1;
};

class EngineWindowParts : public DEngineParts {
public:
    std::unique_ptr<DPlatform> createPlatform() override { return keep(platform); }
    std::unique_ptr<DDisplay> createDisplay() override
    {
        auto made = keep(display);
        made->setRendererFactory([](DPresentTarget& window) { return std::make_unique<DRendererComposed>(window); });
        return made;
    }
    SteppedPlatform* platform = nullptr;
    DDisplay_Qt* display = nullptr;
};

class EngineWindow {
public:
    // The target file as panel.ddd, and the tags file as panel.dtags when there is one.
    explicit EngineWindow(const std::vector<uint8_t>& bytes, const std::string& tagsFile = {})
        : application(parts, options(tagsFile))
    {
        writeFile(m_dir / "panel.ddd", std::string(bytes.begin(), bytes.end()));
        m_loaded = !bytes.empty() && application.init(0, 0) == 0;
        if (!m_loaded)
            return;
        const DString path(utf8ToWide((m_dir / "panel.ddd").string()));
        parts.platform->setProjectPath(path);
        m_loaded = project().load(path) == 0;
        if (m_loaded)
            frames(2); // the start values reach the tags, the next frame draws them
    }

    bool loaded() const { return m_loaded; }
    DProject& project() { return *application.project(); }
    DEngineCanvas* canvas() { return parts.display->window()->canvas(); }

    // One pass of the program's loop after ms milliseconds.
    void frame(uint32_t ms = 20)
    {
        parts.platform->now += ms;
        (void)parts.display->processMessages();
        application.tick();
    }
    void frames(int count, uint32_t ms = 20)
    {
        for (int i = 0; i < count; ++i)
            frame(ms);
    }
    // Time passing frame by frame.
    void runFor(uint32_t ms)
    {
        for (uint32_t passed = 0; passed < ms; passed += 20)
            frame(20);
    }

    // The tag memory, as the tags dialog sees it.
    uint8_t* memory(const target::TagReference& tag)
    {
        return application.memoryController()->image() + tag.address();
    }
    // A 32-bit tag's value, or a 16-bit tag's unsigned.
    int32_t number(const target::TagReference& tag)
    {
        const uint8_t* bytes = memory(tag);
        const uint32_t low = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8;
        if (tag.valueSize() == 2)
            return int32_t(low);
        return int32_t(low | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
    }
    std::vector<uint8_t> bytes(const target::TagReference& tag)
    {
        const uint8_t* at = memory(tag);
        return {at, at + tag.valueSize()};
    }

    // What the window shows.
    QImage picture(const QRect& area) { return canvas()->image().copy(area); }
    QRgb pixel(DPoint point) { return canvas()->image().pixel(point.x, point.y); }

    void press(DPoint point) { QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(point.x, point.y)); }
    void release(DPoint point)
    {
        QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(point.x, point.y));
    }
    void move(DPoint point)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(point.x, point.y), QPointF(point.x, point.y), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas(), &event);
    }
    void click(DPoint point)
    {
        press(point);
        frame();
        release(point);
        frame();
    }
    // Pressed at one point, moved to the other in steps with a frame after each, released.
    void drag(DPoint from, DPoint to, int steps = 8)
    {
        press(from);
        frame();
        for (int i = 1; i <= steps; ++i) {
            move({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
            frame();
        }
        release(to);
        frame();
    }
    void key(Qt::Key code, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            QTest::keyClick(canvas(), code);
            frame();
        }
    }
    void type(const QString& characters)
    {
        typeKeys(canvas(), characters);
        frame();
    }
    int32_t focus() { return project().focusPage() ? project().focusPage()->focusIndex() : -1; }

private:
    DEngineOptions options(const std::string& tagsFile)
    {
        DEngineOptions made;
        if (!tagsFile.empty()) {
            writeFile(m_dir / "panel.dtags", tagsFile);
            made.tagsFilePath = DString(utf8ToWide((m_dir / "panel.dtags").string()));
        }
        return made;
    }

    TempDir m_dir;
    bool m_loaded = false;

public:
    EngineWindowParts parts;
    DApplication application;
};

} // namespace vx::test
