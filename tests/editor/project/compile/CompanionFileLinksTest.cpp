// vx-compile and vx-sample-target as separate processes, with a link or a hard link laid
// where each writes the file beside its target (the ".tags" listing, the ".dtags" tags
// file). A companion name that leads to the target is refused before anything is written,
// both files as they were; a link elsewhere is written through; a hard link is broken by
// the writes and both files come out right. A link into a missing folder costs vx-compile
// only its listing, and vx-sample-target both files.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/CompanionFiles.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ToolProcess.h"

namespace {

namespace fs = std::filesystem;

using vx::test::CompanionKind;
using vx::test::ToolRun;

struct Tool {
    std::string program;
    std::vector<std::string> leading;   // the arguments before the target's path
    std::string target;
    std::string companion;
    int refusedStatus;
};

struct Written {
    std::string target;
    std::string companion;
};

ToolRun run(const Tool& tool, const fs::path& folder, const fs::path& logs)
{
    std::vector<std::string> arguments = tool.leading;
    arguments.push_back((folder / tool.target).string());
    return vx::test::runTool(tool.program, arguments, logs);
}

// What the tool writes into a folder of its own with nothing laid there.
Written reference(const Tool& tool, const fs::path& logs)
{
    const vx::test::TempDir folder;
    const ToolRun plain = run(tool, folder.path(), logs);
    EXPECT_EQ(plain.status, 0) << plain.err;
    return {vx::test::readFile(folder / tool.target), vx::test::readFile(folder / tool.companion)};
}

// The laid name kept and nothing written, the message naming both.
void expectRefused(const Tool& tool, const ToolRun& ran, const fs::path& folder,
                   const std::map<std::string, std::string>& before, const std::string& message)
{
    EXPECT_EQ(ran.status, tool.refusedStatus) << ran.err;
    EXPECT_NE(ran.err.find(message), std::string::npos) << ran.err;
    EXPECT_EQ(vx::test::folderState(folder), before) << "nothing written, nothing removed";
    EXPECT_EQ(ran.out.find("Compiling project..."), std::string::npos) << "refused before compiling";
}

void runCases(const Tool& tool, const std::string& sameFileMessage, const std::string& missingFolderMessage,
              bool missingFolderRefused)
{
    const vx::test::TempDir logs;
    const Written expected = reference(tool, logs.path());
    ASSERT_EQ(expected.target.substr(0, 4), "RIFF");
    ASSERT_FALSE(expected.companion.empty());
    for (const vx::test::CompanionCase& c : vx::test::companionCases()) {
        SCOPED_TRACE(tool.program + ": " + c.what);
        const vx::test::TempDir dir;
        const fs::path folder = dir.path();
        const fs::path target = folder / tool.target;
        const fs::path companion = folder / tool.companion;
        c.lay(folder, tool.target, tool.companion);
        const std::map<std::string, std::string> before = vx::test::folderState(folder);
        const ToolRun ran = run(tool, folder, logs.path());
        ASSERT_TRUE(ran.finished);
        switch (c.kind) {
        case CompanionKind::LeadsToTheTarget:
            expectRefused(tool, ran, folder, before,
                          companion.string() + sameFileMessage + target.string() + ".\n");
            break;
        case CompanionKind::LeadsElsewhere:
            EXPECT_EQ(ran.status, 0) << ran.err;
            EXPECT_TRUE(vx::test::readFile(target) == expected.target);
            EXPECT_EQ(vx::test::readFile(folder / "elsewhere"), expected.companion);
            EXPECT_TRUE(fs::is_symlink(companion)) << "the link stays a link";
            break;
        case CompanionKind::IntoMissingFolder:
            if (missingFolderRefused) {
                expectRefused(tool, ran, folder, before, companion.string() + missingFolderMessage);
            } else {
                EXPECT_EQ(ran.status, 0) << ran.err;
                EXPECT_NE(ran.err.find(companion.string() + missingFolderMessage), std::string::npos) << ran.err;
                EXPECT_TRUE(vx::test::readFile(target) == expected.target);
            }
            break;
        case CompanionKind::HardLink:
            EXPECT_EQ(ran.status, 0) << ran.err;
            EXPECT_TRUE(vx::test::readFile(target) == expected.target);
            EXPECT_EQ(vx::test::readFile(companion), expected.companion);
            EXPECT_FALSE(vx::test::sameFile(target, companion));
            break;
        }
    }
}

TEST(CompanionFileLinks, VxCompileRefusesAListingThatLeadsToItsTarget)
{
    const Tool tool{"vx-compile", {vx::test::fixturePath("project/every_object.xml").string()}, "t.ddd", "t.ddd.tags",
                    2};
    runCases(tool, " leads to the target file ", " was not found.\n", false);
}

TEST(CompanionFileLinks, VxSampleTargetWritesBothFilesOrNeither)
{
    const Tool tool{"vx-sample-target", {}, "p.ddd", "p.dtags", 1};
    runCases(tool, " leads to the same file as ", " was not found.\n", true);
}

} // namespace
