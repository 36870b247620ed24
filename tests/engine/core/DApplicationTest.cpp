/*
 * Runs DApplication against engine parts that hand it either the POSIX platform with a null
 * display or a fake platform whose clocks and file bytes each test sets. The parts keep raw
 * pointers to what they create, so a test can read the display or move the fake clocks after the
 * application has taken ownership. Each test calls init before touching project(), then drives
 * frames with tick() or run() and reads tags through item descriptors. The target files are built
 * in memory and loaded through startWith, so no file on disk is needed.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/DApplication.h"
#include "engine/core/DPage.h"
#include "engine/primitives/DBaseObject_Text.h"
#include "engine/tags/DCharsetTable.h"
#include "engine/widgets/DCompositeObject_DateTimeField.h"
#include "engine/render/DDisplay_Null.h"
#include "engine/core/DStatus.h"
#include "engine/posix/DMemory_CRT.h"
#include "engine/posix/DPlatform_posix.h"
#include "foundation/TextHelpers.h"
#include "tests/support/engine/FakePlatform.h"
#include "tests/support/engine/ItemDescriptor.h"
#include "tests/support/engine/KeptPart.h"
#include "tests/support/engine/RecordingObserver.h"
#include "tests/support/engine/WidgetRecords.h"
#include "tests/support/TargetBuilder.h"
#include "tests/support/TestEnvironment.h"

namespace {

// A real POSIX platform with a null display; the frame count given here is passed to the display
// through keep.
class NullParts : public DEngineParts {
public:
    explicit NullParts(int frames) : m_frames(frames) {}
    std::unique_ptr<DPlatform> createPlatform() override { return std::make_unique<DPlatform_posix>(); }
    std::unique_ptr<DDisplay> createDisplay() override { return vx::test::keep(display, m_frames); }
    // Set by keep when createDisplay runs during init, so it is null before init. The application
    // owns the object, so the pointer is only good while the application lives.
    DDisplay_Null* display = nullptr;

private:
    int m_frames;
};

// The engine on a clock the test sets.
class FakeParts : public DEngineParts {
public:
    // keep stores the created fake platform in platform, through which tests move now and
    // wallClock and supply fileBytes.
    std::unique_ptr<DPlatform> createPlatform() override { return vx::test::keep(platform, 1u); }
    std::unique_ptr<DDisplay> createDisplay() override { return std::make_unique<DDisplay_Null>(0); }
    FakePlatform* platform = nullptr;
};

// With no type or size given, the descriptor names a 4-byte integer tag.
DItemDescriptor tagAt(uint8_t controller, uint32_t address, uint8_t type = DValue::kInteger, uint16_t size = 4)
{
    return vx::test::itemDescriptor(controller, address, type, size);
}

// Starts the application on its fake clock and loads the target file; 0 when both worked.
int startWith(DApplication& application, FakeParts& parts, std::vector<uint8_t> target)
{
    // init has to succeed before project() is used; -1 keeps an init failure apart from whatever
    // load returns.
    if (application.init(0, 0) != 0)
        return -1;
    // The bytes are set on the fake platform before load asks for the file, so the name passed to
    // load is all that reaches the file system side.
    parts.platform->fileBytes = std::move(target);
    return application.project()->load(DString(u"memory.ddd"));
}

} // namespace

// The CRT memory is made global before the application exists, so every block it allocates is
// counted; the inner scope destroys the application before the global is cleared, and zero live
// blocks then shows all of them were freed. init(0, 0) gives the 640 by 480 default, and 25 frames
// take 26 message passes.
TEST(DApplication, RunsTheLoopHeadlessForItsFrames)
{
    DMemory_CRT memory;
    DMemory::setGlobal(&memory);
    {
        NullParts parts(25);
        DApplication application(parts, {});
        ASSERT_EQ(application.init(0, 0), 0);
        // No process-wide application: the project's actions reach this one through it.
        EXPECT_EQ(application.project()->services(), &application);
        EXPECT_EQ(parts.display->width(), 640);
        EXPECT_EQ(parts.display->height(), 480);
        EXPECT_EQ(parts.display->project(), application.project());
        EXPECT_EQ(application.run(), 0);
        EXPECT_EQ(application.frameCount(), 25u);
        EXPECT_EQ(parts.display->messagePasses(), 26);
    }
    DMemory::setGlobal(nullptr);
    EXPECT_EQ(memory.liveBlocks(), 0u);
}

// A missing file, plain text and a 12-byte header of some other kind must each fail to load and
// print a reason to stdout; init(800, 600) shows the size passed to init reaches the display.
TEST(DApplication, LoadFailsOnFilesThatAreNoTargetFile)
{
    vx::test::TempDir dir;
    vx::test::writeFile(dir / "text.ddd", "not a target file at all");
    vx::test::writeFile(dir / "form.ddd", std::string("RIFF\x10\0\0\0WAVE", 12));
    NullParts parts(0);
    DApplication application(parts, {});
    ASSERT_EQ(application.init(800, 600), 0);
    EXPECT_EQ(parts.display->width(), 800);
    for (const char* name : {"none.ddd", "text.ddd", "form.ddd"}) {
        testing::internal::CaptureStdout();
        EXPECT_NE(application.project()->load(DString(utf8ToWide((dir / name).string()))), 0);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(printed.empty()) << name;
    }
}

// Reload number 26 is written as eight hex digits, 0x0000001a, in the folder of the current path.
// No such file exists, so the load fails and prints its message; a second tick leaves the path as
// it was.
TEST(DApplication, ReloadBuildsTheNumberedPathAtTheEndOfTheFrame)
{
    NullParts parts(1);
    DApplication application(parts, {});
    ASSERT_EQ(application.init(0, 0), 0);
    auto* platform = static_cast<DPlatform_posix*>(application.platform());
    platform->setProjectPath(DString(u"/panels/main.ddd"));
    application.requestReload(26);
    testing::internal::CaptureStdout();
    application.tick();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed opening file!\n");
    EXPECT_EQ(platform->projectPath().view(), u"/panels/0x0000001a.ddd");
    application.tick(); // the request was cleared
    EXPECT_EQ(platform->projectPath().view(), u"/panels/0x0000001a.ddd");
}

// The list is indexed by the descriptor's controller constants. The system controller holds 399
// tags, numbers 0 to 398, and the memory image starts at 8192 bytes and may grow.
TEST(DApplication, OwnsTheThreeControllersInTheOrderOfTheirIndexes)
{
    FakeParts parts;
    DApplication application(parts, {});
    ASSERT_EQ(application.init(0, 0), 0);
    const auto& controllers = application.project()->controllers();
    ASSERT_EQ(controllers.size(), 3u);
    EXPECT_EQ(controllers[DItemDescriptor::kSystem], application.systemController());
    EXPECT_EQ(controllers[DItemDescriptor::kLocal], application.localController());
    EXPECT_EQ(controllers[DItemDescriptor::kMemory], application.memoryController());
    EXPECT_EQ(application.systemController()->count(), 399u); // attached
    EXPECT_EQ(application.memoryController()->imageSize(), 8192u);
    EXPECT_EQ(application.memoryController()->growth(), DController_Mem::Growth::Grows);
}

// With a fixed 100-byte image, a 4-byte tag at 96 ends exactly at byte 100 and binds, but a 2-byte
// tag at 100 would need bytes 100 and 101 and is refused; the image is not grown to fit it.
TEST(DApplication, AFixedMemoryImageNeverBindsATagBeyondIt)
{
    FakeParts parts;
    DEngineOptions options;
    options.memoryImageSize = 100;
    options.memoryImageSizeFixed = true;
    DApplication application(parts, std::move(options));
    ASSERT_EQ(application.init(0, 0), 0);
    DProject& project = *application.project();
    auto inside = tagAt(DItemDescriptor::kMemory, 96);
    auto beyond = tagAt(DItemDescriptor::kMemory, 100, DValue::kShort, 2);
    EXPECT_NE(project.findTag(inside), nullptr);
    EXPECT_EQ(project.findTag(beyond), nullptr);
    EXPECT_EQ(application.memoryController()->imageSize(), 100u);
}

// bindTag fills the descriptor's item, and the observer count moves 1 then 0 as Watch and Unwatch
// add and remove the widget. A value written between frames reaches the widget once, on the
// following tick.
TEST(DApplication, TagsAreFoundAndBoundThroughTheirDescriptors)
{
    FakeParts parts;
    DApplication application(parts, {});
    ASSERT_EQ(application.init(0, 0), 0);
    DProject& project = *application.project();
    RecordingObserver widget;

    auto level = tagAt(DItemDescriptor::kLocal, 12);
    ASSERT_EQ(project.bindTag(level, widget, DProject::Binding::Watch), DStatus::Ok);
    ASSERT_NE(level.item, nullptr);
    EXPECT_EQ(level.item->observerCount(), 1u);

    // An action sets the value and marks it written; the next frame tells the widget.
    DValue* value = project.findTag(level);
    ASSERT_NE(value, nullptr);
    value->setNumber(55);
    value->markWritten();
    application.tick();
    EXPECT_EQ(widget.numbers, (std::vector<int32_t>{55}));

    ASSERT_EQ(project.bindTag(level, widget, DProject::Binding::Unwatch), DStatus::Ok);
    EXPECT_EQ(level.item->observerCount(), 0u);

    // No tag, a controller index past the list, a system number past 398: nothing.
    for (DItemDescriptor missing : {DItemDescriptor{}, tagAt(3, 0), tagAt(DItemDescriptor::kSystem, 399)}) {
        EXPECT_EQ(project.findTag(missing), nullptr);
        EXPECT_EQ(missing.item, nullptr);
        EXPECT_EQ(project.bindTag(missing, widget, DProject::Binding::Watch), DStatus::Failed);
    }
}

// The counter counts whole seconds of the platform's millisecond clock: 999 ms still reads 0 and
// one more millisecond gives 1. With no page loaded, the current page tag reads -1.
TEST(DApplication, EachFrameUpdatesTheSystemTagsFromThePlatformClock)
{
    FakeParts parts;
    DApplication application(parts, {});
    ASSERT_EQ(application.init(0, 0), 0);
    DProject& project = *application.project();
    auto counter = tagAt(DItemDescriptor::kSystem, DController_System::kCounter);
    auto page = tagAt(DItemDescriptor::kSystem, DController_System::kPageCurrent);
    parts.platform->now += 999;
    application.tick();
    EXPECT_EQ(project.findTag(counter)->number(), 0);
    parts.platform->now += 1;
    application.tick();
    EXPECT_EQ(project.findTag(counter)->number(), 1);
    EXPECT_EQ(project.findTag(page)->number(), -1);
}

namespace {

// A date field and a time field on the clock tag, over a white background.
std::vector<uint8_t> clockPage()
{
    // A 120 by 60 target with one font; both fields read the 32-bit system time tag.
    vx::test::TargetBuilder builder(120, 60, 1);
    const uint32_t font = builder.font(vx::test::sansBytes());
    const auto clock = target::TagReference::make(target::Controller::System, DController_System::kTime,
                                                  target::kValueType32, 4);
    builder.page(uint32_t(target::PageType::Normal), -1, [&](vx::test::TargetBuilder::Page& page) {
        vx::test::FieldRecord date;
        date.type = target::WidgetType::DateTimeField;
        date.tag = clock;
        date.dateCode = 3; // day, month and four-digit year, two digits each
        date.separator.bytes = {'/', 0, 0, 0};
        // The copy keeps the date field's type, tag and other settings; only the code, separator
        // and rectangle change.
        vx::test::FieldRecord time = date;
        time.dateCode = 65537; // hours, minutes, seconds
        time.separator.bytes = {':', 0, 0, 0};
        time.rect = {0, 30, 60, 50};
        vx::test::writeField(page, font, date);
        vx::test::writeField(page, font, time);
        page.backgroundColour(0xFFFFFFFFu, 120, 60);
    });
    return builder.finish();
}

// Returns "(no field)" when the widget at that index is not a date-time field or has no text
// primitive, so a mismatch shows up in the assertion output instead of through a null pointer.
std::u16string fieldText(DProject& project, std::size_t number)
{
    auto* field = dynamic_cast<DCompositeObject_DateTimeField*>(project.currentPage()->widgets().at(number));
    if (!field || !field->textPrimitive())
        return u"(no field)";
    return std::u16string(field->textPrimitive()->text().view());
}

} // namespace

// The time tag follows the fake wall clock in seconds. Two seconds past 23:59:58 on 29 February
// 2024 crosses midnight into 1 March, because 2024 is a leap year.
TEST(DApplication, TheClockTagAndTheFieldsOnItReadThePlatformWallClock)
{
    FakeParts parts;
    DApplication application(parts, {});
    ASSERT_EQ(startWith(application, parts, clockPage()), 0);
    DProject& project = *application.project();
    auto clock = tagAt(DItemDescriptor::kSystem, DController_System::kTime);

    parts.platform->wallClock = 1709251198; // 29 February 2024, 23:59:58 UTC
    application.tick();
    EXPECT_EQ(project.findTag(clock)->number(), 1709251198);
    EXPECT_EQ(fieldText(project, 0), u"29/02/2024");
    EXPECT_EQ(fieldText(project, 1), u"23:59:58");

    // The millisecond clock alone does not move it.
    parts.platform->now += 5000;
    application.tick();
    EXPECT_EQ(fieldText(project, 1), u"23:59:58");

    parts.platform->wallClock += 2;
    application.tick();
    EXPECT_EQ(fieldText(project, 0), u"01/03/2024");
    EXPECT_EQ(fieldText(project, 1), u"00:00:00");
}

namespace {

// A page with an "On tag change" trigger on the seconds counter that counts its runs in local tag 1.
std::vector<uint8_t> counterTriggerPage()
{
    // Each change of the seconds counter runs one IncrementTag action that adds 1 to the 32-bit
    // local tag 1.
    vx::test::TargetBuilder builder(120, 60, 1);
    const auto counter = target::TagReference::system(int32_t(DController_System::kCounter));
    builder.page(uint32_t(target::PageType::Normal), -1, [&](vx::test::TargetBuilder::Page& page) {
        vx::test::writeTrigger(page, counter, [](target::ActionBlockWriter& block) {
            block.beginGroup(uint32_t(target::TriggerNumber::TagChange), 0);
            block.beginAction(uint32_t(target::ActionNumber::IncrementTag));
            block.writeTagArgument(target::TagReference::make(target::Controller::Local, 1, target::kValueType32, 4));
            block.writeWordArgument(1);
        });
        page.backgroundColour(0xFFFFFFFFu, 120, 60);
    });
    return builder.finish();
}

} // namespace

// A single tick after 5000 ms moves the counter by 5. The observer on the counter's owner must see
// each of the five steps, and the trigger must run once per step, so runs ends at 5 and not 1.
TEST(DApplication, AStalledFrameTellsAndTriggersEverySecondOfTheCounter)
{
    FakeParts parts;
    DApplication application(parts, {});
    ASSERT_EQ(startWith(application, parts, counterTriggerPage()), 0);
    DProject& project = *application.project();
    auto counterTag = tagAt(DItemDescriptor::kSystem, DController_System::kCounter);
    auto runsTag = tagAt(DItemDescriptor::kLocal, 1);
    DValue* counter = project.findTag(counterTag);
    DValue* runs = project.findTag(runsTag);
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(runs, nullptr);
    RecordingObserver told;
    counter->owner()->addObserver(told);
    application.tick();
    const int32_t before = counter->number();
    ASSERT_EQ(runs->number(), 0);

    parts.platform->now += 5000; // a 5 s "Sleep" or a busy page
    application.tick();
    EXPECT_EQ(counter->number(), before + 5);
    EXPECT_EQ(told.numbers, (std::vector<int32_t>{before + 1, before + 2, before + 3, before + 4, before + 5}));
    EXPECT_EQ(runs->number(), 5);
    counter->owner()->removeObserver(told);
}

// Before the reload, the memory tag at byte 8 holds 1234 and the counter has reached 2. The reload
// fails to find a target file, yet the local and memory controllers drop their tags and the
// counter starts again at 0. The image keeps its bytes: 1234 is read back little-endian, with the
// low byte at 8 and the high byte at 9.
TEST(DApplication, AReloadStartsTagsAfreshButKeepsTheMemoryImage)
{
    FakeParts parts;
    DApplication application(parts, {});
    ASSERT_EQ(application.init(0, 0), 0);
    DProject& project = *application.project();
    auto local = tagAt(DItemDescriptor::kLocal, 1);
    auto memory = tagAt(DItemDescriptor::kMemory, 8);
    auto counter = tagAt(DItemDescriptor::kSystem, DController_System::kCounter);
    ASSERT_NE(project.findTag(local), nullptr);
    DValue* stored = project.findTag(memory);
    ASSERT_NE(stored, nullptr);
    stored->setNumber(1234);
    stored->markWritten();
    parts.platform->now += 2000;
    application.tick();
    EXPECT_EQ(project.findTag(counter)->number(), 2);

    testing::internal::CaptureStdout();
    application.requestReload(1);
    application.tick();
    testing::internal::GetCapturedStdout(); // the fake platform's files hold no target file
    EXPECT_EQ(application.localController()->count(), 0u);
    EXPECT_EQ(application.memoryController()->count(), 0u);
    EXPECT_EQ(project.findTag(counter)->number(), 0);
    EXPECT_EQ(application.memoryController()->image()[8] | application.memoryController()->image()[9] << 8, 1234);
}

// Constructing the application installs the engine's narrow conversion without init; destroying it
// at the end of the scope puts back the conversion that was set before.
TEST(DApplication, NarrowTextGoesThroughTheCharacterSetTableWhileItRuns)
{
    const DString::NarrowConversion before = DString::narrowConversion();
    {
        FakeParts parts;
        DApplication application(parts, {});
        EXPECT_EQ(DString::narrowConversion(), &engineNarrowConversion);
        DString text(u"Valve");
        EXPECT_STREQ(text.toNarrow(), "Valve");
    }
    EXPECT_EQ(DString::narrowConversion(), before);
}
