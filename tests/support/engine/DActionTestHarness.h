/*
 * Runs test action scripts on a headless engine whose parts are test doubles. TestPlatform makes
 * sleep advance its own clock and opens every file over a byte vector held in memory. LayerDisplay
 * writes each layer call down as a string. A Script is a list of trigger Groups, each holding
 * Steps; writeScript writes it into an action block, scriptedArea puts it on a touchable
 * rectangle, and loadPage builds a one-page target around that rectangle. ActionHarness starts the
 * application in SetUp, loads the bytes through the platform, reads and sets tags, and fires the
 * release trigger.
 */
#pragma once
// Runs action scripts inside target files on a headless engine: a clock the test sets,
// memory files, a display that records its layer calls, and the project path formatting
// of the desktop platform.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/actions/DActionList.h"
#include "engine/core/DApplication.h"
#include "engine/primitives/DBaseObject.h"
#include "engine/widgets/DCompositeObject.h"
#include "engine/widgets/DCompositeObject_Rectangle.h"
#include "engine/render/DDisplay_Null.h"
#include "engine/core/DFile_Memory.h"
#include "engine/core/DPage.h"
#include "engine/posix/DPlatform_posix.h"
#include "foundation/target/TargetBytes.h"
#include "tests/support/engine/EngineHarness.h"
#include "tests/support/engine/KeptPart.h"
#include "tests/support/TargetBuilder.h"

namespace action_test {

using target::ActionNumber;
using target::TagReference;
using target::TriggerNumber;

class TestPlatform : public DPlatform_posix {
public:
    // The clock moves on instead of waiting, so a waiting action ends at once and ticks counts the
    // wait: with now at 1, sleep(500) makes ticks answer 501.
    void sleep(uint32_t milliseconds) override { now += milliseconds; }
    uint32_t ticks() override { return now; }
    void setInputOriginX(int x) override { originX = x; }
    void setInputOriginY(int y) override { originY = y; }
    // load fills fileBytes before the project opens its path.
    std::unique_ptr<DFile> createFile() override { return std::make_unique<DFile_Memory>(fileBytes); }

    uint32_t now = 1;
    int originX = 0;
    int originY = 0;
    std::vector<uint8_t> fileBytes;
};

class LayerDisplay : public DDisplay_Null {
public:
    // With Software drawing its target bitmap holds what the window would show.
    explicit LayerDisplay(Drawing drawing = Drawing::None) : DDisplay_Null(0, drawing) {}
    // Each call adds one entry to calls and answers 0; showLayer(3, 1) adds "show 3 1".
    int showLayer(int32_t layer, int on) override { return record("show", layer, on); }
    int setLayerX(int32_t layer, int32_t position) override { return record("x", layer, position); }
    int setLayerY(int32_t layer, int32_t position) override { return record("y", layer, position); }

    std::vector<std::string> calls;

private:
    int record(const char* what, int32_t first, int32_t second)
    {
        calls.push_back(std::string(what) + " " + std::to_string(first) + " " + std::to_string(second));
        return 0;
    }
};

class Parts : public DEngineParts {
public:
    std::unique_ptr<DPlatform> createPlatform() override { return vx::test::keep(platform); }
    std::unique_ptr<DDisplay> createDisplay() override { return vx::test::keep(display, drawing); }
    // These start null; the harness uses platform only after init in SetUp has made the parts.
    TestPlatform* platform = nullptr;
    LayerDisplay* display = nullptr;
    // Set before the application starts.
    DDisplay_Null::Drawing drawing = DDisplay_Null::Drawing::None;
};

// One action: its number and its arguments in signature order.
using Argument = std::variant<int32_t, TagReference, std::u16string>;
struct Step {
    ActionNumber number;
    std::vector<Argument> arguments;
};
// One trigger group.
struct Group {
    TriggerNumber trigger;
    // onRelease passes 0.
    uint32_t key;
    std::vector<Step> steps;
};
using Script = std::vector<Group>;

// Each group begins its block, each step begins its action, and each argument is written by the
// kind it holds.
inline void writeScript(target::ActionBlockWriter& block, const Script& script)
{
    for (const Group& group : script) {
        block.beginGroup(uint32_t(group.trigger), group.key);
        for (const Step& step : group.steps) {
            block.beginAction(uint32_t(step.number));
            for (const Argument& argument : step.arguments) {
                // A negative word goes out as its bit pattern: -1 is written as 0xFFFFFFFF.
                if (const auto* word = std::get_if<int32_t>(&argument))
                    block.writeWordArgument(uint32_t(*word));
                else if (const auto* tag = std::get_if<TagReference>(&argument))
                    block.writeTagArgument(*tag);
                else
                    block.writeTextArgument(std::get<std::u16string>(argument));
            }
        }
    }
}

inline Script onRelease(std::vector<Step> steps)
{
    // One TouchUp group with key 0, which release() fires.
    return {{TriggerNumber::TouchUp, 0, std::move(steps)}};
}

// The defaults give a 32-bit tag of 4 bytes.
inline TagReference local(uint32_t address, uint32_t type = target::kValueType32, uint32_t size = 4)
{
    return TagReference::make(target::Controller::Local, address, type, size);
}
// A tag no controller holds.
inline TagReference missing()
{
    return TagReference::make(target::Controller(7), 1, target::kValueType32, 4);
}

constexpr int32_t kWidth = 64, kHeight = 48;

// A touchable rectangle whose action block is the script.
inline void scriptedArea(vx::test::TargetBuilder::Page& page, const Script& script, int32_t left = 0,
                         int32_t top = 0, int32_t right = 16, int32_t bottom = 16,
                         target::ObjectRecordHeader header = {})
{
    page.object(
        uint32_t(target::WidgetType::Rectangle),
        [&](DRIFFFile& file) {
            target::writeRecord(file, target::RectangleWords{0xFF336699});
            // Touchable, so the element takes touches that fire its triggers.
            page.element(target::ElementKind::SolidRect, left, top, right, bottom,
                         target::kElementFlagVisible | target::kElementFlagTouchable);
        },
        [&](target::ActionBlockWriter& block) { writeScript(block, script); }, header);
}

// The rectangle has no focus frame of its own; these tests give it one so it can hold
// the key focus like the widgets that have one.
struct FocusFrame : DCompositeObject_Rectangle {
    // The pointer to the protected member is formed inside a derived class, so give can set the
    // member on any DCompositeObject without building a FocusFrame.
    static constexpr DBaseObject* DCompositeObject::*kPrimitive = &FocusFrame::m_focusPrimitive;
    static void give(DCompositeObject& widget, DPage& page)
    {
        // If the widget owns several primitives, the last one in page order becomes its focus
        // primitive.
        for (DBaseObject* primitive : page.primitives())
            if (primitive->owner() == &widget)
                widget.*kPrimitive = primitive;
    }
};

class ActionHarness : public testing::Test {
protected:
    // If init fails, the assertion stops the test before any helper uses the parts.
    void SetUp() override { ASSERT_EQ(application.init(0, 0), 0); }

    void load(std::vector<uint8_t> bytes)
    {
        parts.platform->fileBytes = std::move(bytes);
        // The platform is given the same path the project then loads.
        parts.platform->setProjectPath(DString(u"/panels/main.ddd"));
        ASSERT_EQ(project().load(DString(u"/panels/main.ddd")), 0);
    }
    // One Normal page: the scripted area, then the background.
    void loadPage(const Script& script, int32_t initialFocus = -1)
    {
        vx::test::TargetBuilder builder(kWidth, kHeight, 1);
        builder.page(uint32_t(target::PageType::Normal), initialFocus, [&](auto& page) {
            // The area is added first, so it is widget 0, the one release() fires by default.
            scriptedArea(page, script);
            page.backgroundColour(0xFF000000, kWidth, kHeight);
        });
        load(builder.finish());
    }

    DProject& project() { return *application.project(); }
    DCompositeObject& widget(std::size_t number, DPage* page = nullptr)
    {
        DPage* on = page ? page : project().currentPage();
        // These checks only record a failure; at() still throws std::out_of_range when the number
        // is past the end.
        EXPECT_NE(on, nullptr);
        EXPECT_LT(number, on->widgets().size());
        return *on->widgets().at(number);
    }
    DValue& value(const TagReference& tag)
    {
        DItemDescriptor descriptor = DItemDescriptor::fromReference(tag);
        DValue* found = project().findTag(descriptor);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    int32_t number(const TagReference& tag) { return value(tag).number(); }
    void setNumber(const TagReference& tag, int32_t number)
    {
        // Unlike EngineHarness::setNumber, which marks the value written, this clears that mark
        // after setting it.
        value(tag).setNumber(number);
        value(tag).clearWritten();
    }
    // The text of a one-byte string tag, up to its first zero.
    std::string text(const TagReference& tag)
    {
        std::string result;
        // With no zero byte, the whole value is read.
        for (const uint8_t byte : value(tag).bytes()) {
            if (byte == 0)
                break;
            // Bytes 'h', 'i', 0, 'x' give "hi".
            result.push_back(char(byte));
        }
        return result;
    }
    void setText(const TagReference& tag, std::string_view text)
    {
        // Only the text's bytes are passed; no zero is added after them.
        value(tag).setBytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
        value(tag).clearWritten();
    }
    // The trigger is fired on the widget directly, with no touch point.
    void release(std::size_t number = 0) { widget(number).fireEvent(uint32_t(TriggerNumber::TouchUp)); }

    Parts parts;
    // Members are built in the order they are declared, so parts exists before the application
    // takes it.
    DApplication application{parts, {}};
};

} // namespace action_test
