// The editor as assembled, out of memory in the middle of a command: the command ends with
// a message, the program goes on and the project that was open stays. This test program
// fails allocations on purpose (FailingAllocator).

#include <gtest/gtest.h>

#include <functional>

#include "diagram/CommandId.h"
#include "editor/project/document/CProject.h"
#include "editor/project/document/CProjectFile.h"
#include "editor/shell/frame/CMainFrame.h"
#include "editor/views/panes/COutputBar.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/editor/ShellHarness.h"

namespace {

namespace fs = std::filesystem;
using vx::test::FailingAllocations;
using vx::test::ShellHarness;

constexpr std::string_view kHeader = R"(<?xml version="1.0" standalone="yes" encoding="UTF-8"?>
<project formatVersion="2" pageSize="800x480">)";
constexpr std::string_view kPage = "<page><name>Start</name><pageType>Initial</pageType></page>";

// Larger than any one block the editor takes outside what it reads.
constexpr std::size_t kFailFrom = 1u << 20;

bool run(ShellHarness& shell, CommandId id) { return shell.app->Commands().execute(ToInt(id)); }

struct CommandOutOfMemory : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(shell.start());
        vx::test::writeFile(dir / "kept.vxp", CProjectFile::Wrap(std::string(kHeader) + std::string(kPage)
                                                                 + "<page><name>Next</name></page></project>"));
        shell.app->OpenDocumentFile(dir / "kept.vxp");
        ASSERT_NE(shell.app->GetProject(), nullptr);
        shell.prompts.messages.clear();
    }
    bool KeptIsOpen() const
    {
        const CProject* project = shell.app->GetProject();
        return project && project->GetFullPath() == dir / "kept.vxp" && project->GetPageCount() == 2;
    }

    ShellHarness shell;
    vx::test::TempDir dir;
};

// A document read whole before anything changes: running out on the way, from the Open
// command or from the recent-file list, leaves the open project as it was, and the next
// command works.
TEST_F(CommandOutOfMemory, AnOpenThatRunsOutSaysSoAndKeepsTheOpenProject)
{
    std::string big(kHeader);
    while (big.size() < 2 * kFailFrom)
        big += "<!-- a document larger than the memory left -->\n";
    vx::test::writeFile(dir / "big.xml", big + std::string(kPage) + "</project>");
    const std::function<void()> ways[] = {
        [this] {
            shell.prompts.fileAnswers.push_back(QString::fromStdString((dir / "big.xml").string()));
            EXPECT_TRUE(run(shell, CommandId::FileOpen));
        },
        [this] { shell.app->OpenDocumentFile(dir / "big.xml"); },
    };
    for (const auto& open : ways) {
        shell.prompts.messages.clear();
        {
            const FailingAllocations full(kFailFrom);
            open();
        }
        ASSERT_EQ(shell.prompts.messages.size(), 1u);
        EXPECT_EQ(shell.prompts.messages[0].caption, "VX-Editor");
        EXPECT_EQ(shell.prompts.messages[0].text, "Out of memory.");
        EXPECT_EQ(shell.prompts.messages[0].icon, Prompts::Icon::Error);
        EXPECT_TRUE(KeptIsOpen());
    }

    shell.prompts.fileAnswers.push_back(QString::fromStdString((dir / "kept.ddd").string()));
    ASSERT_TRUE(run(shell, CommandId::GenerateBinary));
    EXPECT_TRUE(fs::exists(dir / "kept.ddd"));
}

// Generate out of memory: the compile says so in the output pane and stops as for any
// error, the target from before stays, and the project with it.
TEST_F(CommandOutOfMemory, GenerateThatRunsOutKeepsThePreviousTargetAndTheProject)
{
    vx::test::writeFile(dir / "kept.ddd", "old target");
    shell.prompts.fileAnswers.push_back(QString::fromStdString((dir / "kept.ddd").string()));
    {
        const FailingAllocations full(kFailFrom);
        EXPECT_TRUE(run(shell, CommandId::GenerateBinary));
    }
    EXPECT_EQ(vx::test::readFile(dir / "kept.ddd"), "old target");
    EXPECT_TRUE(KeptIsOpen());
    const QString output = shell.frame().OutputBar().Text();
    EXPECT_TRUE(output.contains(QStringLiteral("not enough memory"), Qt::CaseInsensitive)) << output.toStdString();
    ASSERT_EQ(shell.prompts.messages.size(), 1u);
    EXPECT_TRUE(shell.prompts.messages[0].text.startsWith(QStringLiteral("Errors which would result")));
}

} // namespace
