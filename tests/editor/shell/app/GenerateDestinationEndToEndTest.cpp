// The editor as assembled: Generate's dialog asks no overwrite question, so the open
// project's own file, under its name or through a link, is refused before anything is
// compiled, and stays as it was; Save As over the project still saves. Every target
// Generate writes has the listing of its compile beside it, and a listing name that leads
// to the target is refused.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "diagram/CommandId.h"
#include "editor/project/document/CProject.h"
#include "editor/project/document/CProjectFile.h"
#include "editor/shell/frame/CMainFrame.h"
#include "editor/views/panes/COutputBar.h"
#include "tests/support/CompanionFiles.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/editor/ShellHarness.h"

namespace {

namespace fs = std::filesystem;
using vx::test::CompanionKind;
using vx::test::ShellHarness;

constexpr std::string_view kPanel = R"(<?xml version="1.0" standalone="yes" encoding="UTF-8"?>
<project formatVersion="2" pageSize="320x240"><page><name>Start</name><pageType>Initial</pageType></page></project>)";
constexpr std::string_view kPanelWithTags = R"(<?xml version="1.0" standalone="yes" encoding="UTF-8"?>
<project formatVersion="2" pageSize="320x240"><page><name>Start</name><pageType>Initial</pageType></page>
<tags><integer address="memory">Counter</integer></tags></project>)";

struct GenerateDestination : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(shell.start()); }

    bool Run(CommandId id) { return shell.app->Commands().execute(ToInt(id)); }
    // Generate, the dialog answered with path; the last message shown, if any.
    QString Generate(const fs::path& path)
    {
        shell.prompts.messages.clear();
        shell.prompts.fileAnswers.push_back(QString::fromStdString(path.string()));
        EXPECT_TRUE(Run(CommandId::GenerateBinary));
        return shell.prompts.messages.empty() ? QString() : shell.prompts.messages.back().text;
    }
    QString Output() const { return shell.frame().OutputBar().Text(); }

    ShellHarness shell;
    vx::test::TempDir dir;
};

TEST_F(GenerateDestination, TheOpenProjectsOwnFileIsRefusedUnderAnyNameAndSaveAsStillSaves)
{
    const fs::path project = dir / "panel.vxp";
    vx::test::writeFile(project, CProjectFile::Wrap(kPanel));
    shell.app->OpenDocumentFile(project);
    ASSERT_NE(shell.app->GetProject(), nullptr);
    fs::create_symlink("panel.vxp", dir / "link.ddd");
    const auto refused = [](const fs::path& path) {
        return QString::fromStdString(path.string()) + QStringLiteral(" is the project being compiled.");
    };

    std::string bytes = vx::test::readFile(project);
    for (const fs::path& target : {project, dir / "link.ddd"}) {
        EXPECT_EQ(Generate(target), refused(target));
        EXPECT_FALSE(Output().contains(QStringLiteral("Compiling project..."))) << Output().toStdString();
        EXPECT_EQ(vx::test::readFile(project), bytes);
        EXPECT_TRUE(fs::is_symlink(dir / "link.ddd"));
    }
    EXPECT_FALSE(fs::exists(dir / "panel.vxp.tags"));

    // Save As over its own file is an ordinary save; the file saved is refused as before.
    shell.prompts.messages.clear();
    shell.prompts.fileAnswers.push_back(QString::fromStdString(project.string()));
    ASSERT_TRUE(Run(CommandId::FileSaveAs));
    EXPECT_TRUE(shell.prompts.messages.empty()) << shell.prompts.messages.back().text.toStdString();
    EXPECT_FALSE(shell.app->GetProject()->IsModified());
    bytes = vx::test::readFile(project);
    EXPECT_EQ(Generate(project), refused(project));
    EXPECT_EQ(vx::test::readFile(project), bytes);

    // Any other name is written.
    EXPECT_TRUE(Generate(dir / "panel.ddd").isEmpty());
    EXPECT_TRUE(Output().contains(QStringLiteral("Saving target binary... 100 %"))) << Output().toStdString();
    EXPECT_TRUE(fs::exists(dir / "panel.ddd"));
    EXPECT_EQ(vx::test::readFile(project), bytes);
}

// Generate writes the listing of the compiled binary beside every target it writes: to a
// second file with nothing changed between, and on a retry after a target that could not
// be written.
TEST_F(GenerateDestination, EveryTargetWrittenHasItsListingBesideIt)
{
    const fs::path project = dir / "panel.vxp";
    vx::test::writeFile(project, CProjectFile::Wrap(R"(<?xml version="1.0" standalone="yes" encoding="UTF-8"?>
<project formatVersion="2" pageSize="320x240"><page><name>Start</name><pageType>Initial</pageType></page>
<tags><integer address="memory">Counter</integer><UTF-8 address="memory" size="20">Label</UTF-8></tags></project>)"));
    shell.app->OpenDocumentFile(project);
    ASSERT_NE(shell.app->GetProject(), nullptr);
    const auto listingOf = [](fs::path target) { return target += ".tags"; };

    // The first compile's target cannot be written: its folder is missing.
    const fs::path retried = dir / "out" / "a.ddd";
    const fs::path notFound = fs::path(retried) += " was not found.";
    EXPECT_EQ(Generate(retried), QString::fromStdString(notFound.string()));
    EXPECT_TRUE(Output().contains(QStringLiteral("Compiling project..."))) << Output().toStdString();
    EXPECT_FALSE(fs::exists(listingOf(retried)));

    fs::create_directory(dir / "out");
    EXPECT_TRUE(Generate(retried).isEmpty());
    EXPECT_FALSE(Output().contains(QStringLiteral("Compiling project..."))) << "nothing changed since that compile";
    const std::string listing = vx::test::readFile(listingOf(retried));
    EXPECT_NE(listing.find("Counter"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Label"), std::string::npos) << listing;

    const fs::path second = dir / "b.ddd";
    EXPECT_TRUE(Generate(second).isEmpty());
    EXPECT_FALSE(Output().contains(QStringLiteral("Compiling project...")));
    EXPECT_EQ(vx::test::readFile(second), vx::test::readFile(retried));
    EXPECT_EQ(vx::test::readFile(listingOf(second)), listing);
}

// A link or a hard link laid where the ".tags" listing goes: a listing name that leads to
// the target is refused with a message that names both, nothing written; a link elsewhere
// is written through; a link into a missing folder costs only the listing; a hard link
// comes out as two files.
TEST_F(GenerateDestination, AListingThatLeadsToTheTargetIsRefusedAndOthersAreWritten)
{
    const fs::path project = dir / "panel.vxp";
    vx::test::writeFile(project, CProjectFile::Wrap(std::string(kPanelWithTags)));
    shell.app->OpenDocumentFile(project);
    ASSERT_NE(shell.app->GetProject(), nullptr);
    ASSERT_TRUE(Generate(dir / "reference.ddd").isEmpty());
    const std::string target = vx::test::readFile(dir / "reference.ddd");
    const std::string listing = vx::test::readFile(dir / "reference.ddd.tags");
    ASSERT_NE(listing.find("Counter"), std::string::npos) << listing;

    for (const vx::test::CompanionCase& c : vx::test::companionCases()) {
        SCOPED_TRACE(c.what);
        const vx::test::TempDir folder;
        c.lay(folder.path(), "t.ddd", "t.ddd.tags");
        const std::map<std::string, std::string> before = vx::test::folderState(folder.path());
        const QString outputBefore = Output();
        const fs::path targetPath = folder / "t.ddd";
        const fs::path listingPath = folder / "t.ddd.tags";
        const QString message = Generate(targetPath);
        switch (c.kind) {
        case CompanionKind::LeadsToTheTarget:
            EXPECT_EQ(message, QString::fromStdString(listingPath.string() + " leads to the target file "
                                                      + targetPath.string() + "."));
            EXPECT_EQ(vx::test::folderState(folder.path()), before);
            EXPECT_EQ(Output(), outputBefore) << "refused before the pane is cleared";
            break;
        case CompanionKind::LeadsElsewhere:
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
            EXPECT_TRUE(vx::test::readFile(targetPath) == target);
            EXPECT_EQ(vx::test::readFile(folder / "elsewhere"), listing);
            break;
        case CompanionKind::IntoMissingFolder:
            EXPECT_EQ(message, QString::fromStdString(listingPath.string() + " was not found."));
            EXPECT_TRUE(vx::test::readFile(targetPath) == target);
            EXPECT_TRUE(Output().contains(QStringLiteral("Saving target binary... 100 %"))) << Output().toStdString();
            break;
        case CompanionKind::HardLink:
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
            EXPECT_TRUE(vx::test::readFile(targetPath) == target);
            EXPECT_EQ(vx::test::readFile(listingPath), listing);
            EXPECT_FALSE(vx::test::sameFile(targetPath, listingPath));
            break;
        }
    }
}

} // namespace
