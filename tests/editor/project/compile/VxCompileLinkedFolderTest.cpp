// vx-compile as a separate process, given a project path through a linked folder and ".."
// (s/../proj/p.xml with s a link to x/y): the kernel opens x/proj/p.xml, and the project's
// relative pictures are taken from x/proj too, never from a ./proj that the spelling
// alone would suggest. The target and the warnings are those of the plain path.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/LinkedFolderProject.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ToolProcess.h"

namespace {

namespace fs = std::filesystem;

TEST(VxCompileLinkedFolder, PicturesAreTakenFromTheFolderTheKernelOpenedTheProjectIn)
{
    const vx::test::TempDir dir;
    const fs::path root = fs::canonical(dir.path());
    vx::test::layLinkedFolderProject(root, "p.xml", std::string(vx::test::kLinkedFolderPanel));
    fs::create_directories(root / "logs");

    const auto compile = [&](const std::string& project, const std::string& target) {
        vx::test::ToolLimits limits;
        limits.workingFolder = root;
        const vx::test::ToolRun run =
            vx::test::runTool("vx-compile", {project, (root / target).string()}, root / "logs", limits);
        EXPECT_TRUE(run.finished);
        EXPECT_EQ(run.status, 0) << run.err;
        return run;
    };
    const vx::test::ToolRun plain = compile("x/proj/p.xml", "plain.ddd");
    const std::string missing = (root / "x" / "proj" / "gone.jpg").string();
    EXPECT_NE(plain.out.find("Picture file cannot be read"), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find(missing), std::string::npos) << plain.out;
    const std::string target = vx::test::readFile(root / "plain.ddd");

    for (const std::string& spelling : {std::string("s/../proj/p.xml"), (root / "s" / ".." / "proj" / "p.xml").string(),
                                        std::string("./s/./../proj/p.xml")}) {
        SCOPED_TRACE(spelling);
        const vx::test::ToolRun linked = compile(spelling, "linked.ddd");
        EXPECT_EQ(linked.out, plain.out) << "the same warnings, naming " << missing;
        EXPECT_TRUE(vx::test::readFile(root / "linked.ddd") == target) << "the picture of x/proj, not of ./proj";
    }
}

} // namespace
