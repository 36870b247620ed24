/*
 * Runs CVXApp::run with argument lists and headless parts, while ScriptedPrompts records the file
 * requests and message boxes the run raises and answers file requests from its queue. The tests
 * cover a run with no path, a file that fails to load, a chosen file, a path too long to use, a
 * target named with bytes that are not UTF-8, and start sizes set against the primary screen's
 * available size. Each run here returns 0, including those that end in a message box.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <string>
#include <vector>

#include "engine/render/DDisplay_Null.h"
#include "engine/core/DApplication.h"
#include "engine/posix/DPlatform_posix.h"
#include "engine/qt/CVXApp.h"
#include "foundation/TextHelpers.h"
#include "engine/core/DCommandLine.h"
#include "tests/support/SampleTarget.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestEnvironment.h"

namespace {

// The POSIX platform with a null display built with 3.
class HeadlessParts : public DEngineParts {
public:
    std::unique_ptr<DPlatform> createPlatform() override { return std::make_unique<DPlatform_posix>(); }
    std::unique_ptr<DDisplay> createDisplay() override { return std::make_unique<DDisplay_Null>(3); }
};

// The headless parts, with the size the window was opened at kept.
class OpenSizeParts : public HeadlessParts {
public:
    // Records the size it is opened at in the parts' opened, then opens as the null display does.
    // It holds a reference, so the parts must outlive it, as they do around each run.
    class Display : public DDisplay_Null {
    public:
        explicit Display(QSize& opened) : DDisplay_Null(3), m_opened(opened) {}
        int open(DProject* project, int width, int height) override
        {
            m_opened = QSize(width, height);
            return DDisplay_Null::open(project, width, height);
        }

    private:
        QSize& m_opened;
    };
    std::unique_ptr<DDisplay> createDisplay() override { return std::make_unique<Display>(opened); }
    QSize opened;
};

// Puts the program name first, as argv[0] would be.
int runEngine(std::vector<std::u16string> args)
{
    args.insert(args.begin(), u"VX-Engine");
    HeadlessParts parts;
    return CVXApp::run(args, parts);
}

} // namespace

// No answer is queued, so the single file request is cancelled; the run ends with 0 and shows no
// message.
TEST(CVXApp, NoPathAsksForOneAndCancelExitsQuietly)
{
    vx::test::ScriptedPrompts prompts;
    EXPECT_EQ(runEngine({}), 0);
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_EQ(prompts.fileRequests[0].title, "Select project");
    EXPECT_EQ(prompts.fileRequests[0].filters,
              QStringList({"VX-Engine project (*.ddd)", "All files (*)"}));
    EXPECT_TRUE(prompts.fileRequests[0].mustExist);
    EXPECT_TRUE(prompts.messages.empty());
}

// The missing file prints the load failure and then raises one error box whose text is the path.
TEST(CVXApp, AFileThatCannotBeLoadedEndsInTheMessageBox)
{
    vx::test::ScriptedPrompts prompts;
    const std::u16string path = u"/no/such.ddd";
    testing::internal::CaptureStdout();
    EXPECT_EQ(runEngine({u"-W", u"800", u"-H", u"600", path}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed opening file!\n");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, "Failed to open file");
    EXPECT_EQ(prompts.messages[0].text, "/no/such.ddd");
    EXPECT_EQ(prompts.messages[0].icon, Prompts::Icon::Error);
}

// The chosen path does not exist, so it ends in a message with that path. The long path is 305
// characters, 1 + 300 + 4; it is refused with nothing printed, and its message keeps the full
// length.
TEST(CVXApp, ChosenFileIsLoadedAndTooLongPathsAreRefused)
{
    vx::test::ScriptedPrompts prompts;
    prompts.fileAnswers.push_back(QStringLiteral("/chosen/panel.ddd"));
    testing::internal::CaptureStdout();
    EXPECT_EQ(runEngine({}), 0);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "/chosen/panel.ddd");

    const std::u16string longPath = u"/" + std::u16string(300, u'x') + u".ddd";
    testing::internal::CaptureStdout();
    EXPECT_EQ(runEngine({longPath}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ""); // refused before any load
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[1].text.size(), qsizetype(longPath.size()));
}

// A target whose name is not UTF-8 opens from the command line as the shell gave it, and
// its tags file is looked for under the same bytes.
TEST(CVXApp, ATargetNamedWithBytesThatAreNotUtf8Opens)
{
    // fileNameToWide and wideToFileName carry the raw bytes through unchanged, so the tags file
    // name keeps the same bytes with .dtags in place of .ddd.
    const vx::test::TempDir dir;
    const std::string name = "\xff\xfe.ddd";
    const std::vector<uint8_t> bytes = vx::test::SampleTarget::build();
    ASSERT_FALSE(bytes.empty());
    vx::test::writeFile(dir / name, std::string(bytes.begin(), bytes.end()));
    const std::u16string path = fileNameToWide((dir / name).string());
    EXPECT_EQ(wideToFileName(tagsFilePathFor(path)), (dir / "\xff\xfe.dtags").string());

    vx::test::ScriptedPrompts prompts;
    testing::internal::CaptureStdout();
    EXPECT_EQ(runEngine({path}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("Failed opening file!"), std::string::npos);
    // gtest evaluates the streamed text only when the check fails, so messages[0] is read only
    // when there is one.
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages[0].caption.toStdString();
}

// A start size beyond the screen is cut to the screen's, and said so; the target then opens
// as any other. A size the screen holds is kept without a word.
TEST(CVXApp, AStartSizeBeyondTheScreenIsCutToItAndTheTargetStillOpens)
{
    const vx::test::TempDir dir;
    const std::vector<uint8_t> bytes = vx::test::SampleTarget::build();
    ASSERT_FALSE(bytes.empty());
    vx::test::writeFile(dir / "panel.ddd", std::string(bytes.begin(), bytes.end()));
    const std::u16string path = fileNameToWide((dir / "panel.ddd").string());
    // The third case opens at 300 by 200, so the screen must be larger than that.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    ASSERT_GT(screen.width(), 300);
    ASSERT_GT(screen.height(), 200);

    struct Case {
        std::u16string width, height;
        QSize opened;
        std::string said;
    };
    // Both sides too large opens at the screen size; only the height too large keeps the width of
    // 300; a size that fits prints nothing to stderr.
    const Case cases[] = {
        {u"100000", u"100000", screen,
         "VX-Engine: the window size 100000 x 100000 is larger than the screen; the window starts at "
             + std::to_string(screen.width()) + " x " + std::to_string(screen.height()) + ".\n"},
        {u"300", u"100000", QSize(300, screen.height()),
         "VX-Engine: the window size 300 x 100000 is larger than the screen; the window starts at 300 x "
             + std::to_string(screen.height()) + ".\n"},
        {u"300", u"200", QSize(300, 200), ""},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.said);
        vx::test::ScriptedPrompts prompts;
        OpenSizeParts parts;
        const std::vector<std::u16string> args{u"VX-Engine", u"-w", entry.width, u"-h", entry.height, path};
        // Capturing stderr and stdout apart lets stderr be compared with the size notice alone.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(CVXApp::run(args, parts), 0);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), entry.said);
        EXPECT_EQ(parts.opened, entry.opened);
        EXPECT_EQ(out.find("Failed opening file!"), std::string::npos);
        EXPECT_TRUE(prompts.messages.empty()) << prompts.messages[0].caption.toStdString();
    }
}
