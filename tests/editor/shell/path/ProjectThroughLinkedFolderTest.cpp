// The real editor offscreen: a project opened by a path through a linked folder and ".."
// (s/../proj/p.vxp with s a link to x/y) is the file x/proj/p.vxp the kernel opens, and its
// relative pictures come from x/proj too: Generate writes the target and the warnings of
// the plain path, never a picture of a ./proj the spelling alone would suggest.

#include <gtest/gtest.h>

#include "diagram/CommandId.h"
#include "editor/project/document/CProject.h"
#include "editor/project/document/CProjectFile.h"
#include "editor/shell/frame/CMainFrame.h"
#include "editor/views/panes/COutputBar.h"
#include "tests/support/LinkedFolderProject.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/editor/ShellHarness.h"

namespace {

namespace fs = std::filesystem;
using vx::test::ShellHarness;

struct Generated {
    fs::path folder;
    std::string target;
    QString output;
};

class ProjectThroughLinkedFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(shell.start()); }

    bool Run(CommandId id) { return shell.app->Commands().execute(ToInt(id)); }
    // Open with the dialog answered with project, then Generate into target.
    Generated OpenAndGenerate(const fs::path& project, const fs::path& target)
    {
        shell.prompts.fileAnswers.push_back(QString::fromStdString(project.string()));
        EXPECT_TRUE(Run(CommandId::FileOpen));
        CProject* opened = shell.app->GetProject();
        EXPECT_NE(opened, nullptr);
        if (!opened)
            return {};
        shell.prompts.fileAnswers.push_back(QString::fromStdString(target.string()));
        EXPECT_TRUE(Run(CommandId::GenerateBinary));
        Generated generated{opened->GetFolder(), vx::test::readFile(target), shell.frame().OutputBar().Text()};
        EXPECT_TRUE(Run(CommandId::FileClose));
        return generated;
    }

    ShellHarness shell;
    vx::test::TempDir dir;
};

TEST_F(ProjectThroughLinkedFolder, PicturesComeFromTheFolderOfTheFileOpened)
{
    const fs::path root = fs::canonical(dir.path());
    vx::test::layLinkedFolderProject(root, "p.vxp", CProjectFile::Wrap(std::string(vx::test::kLinkedFolderPanel)));

    const Generated plain = OpenAndGenerate(root / "x" / "proj" / "p.vxp", root / "plain.ddd");
    const QString missing = QString::fromStdString((root / "x" / "proj" / "gone.jpg").string());
    EXPECT_TRUE(plain.output.contains(missing)) << plain.output.toStdString();
    ASSERT_EQ(plain.target.substr(0, 4), "RIFF");

    const Generated linked = OpenAndGenerate(root / "s" / ".." / "proj" / "p.vxp", root / "linked.ddd");
    EXPECT_EQ(linked.folder, root / "x" / "proj");
    EXPECT_EQ(linked.output.toStdString(), plain.output.toStdString());
    EXPECT_TRUE(linked.target == plain.target) << "the picture of x/proj, not of ./proj";
}

} // namespace
