// The editor as assembled: project files open by what they hold, not by their names, and
// Generate's lines stand in the output pane as the drivers write them.

#include <gtest/gtest.h>

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "diagram/CommandId.h"
#include "editor/objects/CEditorObject.h"
#include "editor/objects/CObjectNames.h"
#include "editor/project/document/CProject.h"
#include "editor/project/document/CProjectFile.h"
#include "editor/shell/frame/CMainFrame.h"
#include "editor/views/page/CChildViewPage.h"
#include "editor/views/panes/COutputBar.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/editor/ShellHarness.h"

namespace {

namespace fs = std::filesystem;
using vx::test::ShellHarness;

// Two pages, the first of type Initial, so a page count of 2 shows that the whole text was read;
// withVersion rewrites the formatVersion="2" attribute held here.
constexpr std::string_view kTwoPages = R"(<?xml version="1.0" standalone="yes" encoding="UTF-8"?>
<project formatVersion="2" pageSize="320x240"><page><name>Start</name><pageType>Initial</pageType></page><page><name>Next</name></page></project>)";

// Replaces the whole 17-character attribute formatVersion="2" with the given version, so "1" gives
// formatVersion="1"; kTwoPages must hold that attribute, or find returns npos and replace throws
// std::out_of_range.
std::string withVersion(std::string_view version)
{
    std::string text(kTwoPages);
    text.replace(text.find("formatVersion=\"2\""), 17, "formatVersion=\"" + std::string(version) + "\"");
    return text;
}

// Executes the command through the application's command table, as a menu or ribbon would, and
// returns what execute reports.
bool run(ShellHarness& shell, CommandId id) { return shell.app->Commands().execute(ToInt(id)); }

// SetUp starts the assembled editor, so each test gets a fresh shell and its own temporary folder.
struct OpenAndGenerate : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(shell.start()); }

    // Opened as from the recent-file list: a project, never an import.
    CProject* Open(const fs::path& path)
    {
        // Returns the open project afterwards, which is null when the file was refused.
        shell.app->OpenDocumentFile(path);
        return shell.app->GetProject();
    }
    // Scans every message shown since the last clear, so tests clear the list before an open whose
    // failure they check.
    bool ShowedParseFailure() const
    {
        for (const auto& message : shell.prompts.messages)
            if (message.text.contains(QStringLiteral("Failed to parse project file.")))
                return true;
        return false;
    }

    ShellHarness shell;
    vx::test::TempDir dir;
};

// The backup's name does not end in ".vxp", yet it opens as a project with both pages, so the file
// is recognised by what it holds.
TEST_F(OpenAndGenerate, TheUpgradesBackupOpensAgainAsAProject)
{
    const fs::path path = dir / "plant.vxp";
    vx::test::writeFile(path, CProjectFile::Wrap(withVersion("1")));
    ASSERT_NE(Open(path), nullptr);
    const fs::path backup = dir / "plant.vxp.old-1";
    ASSERT_TRUE(fs::exists(backup)) << "the older project was moved aside";
    ASSERT_TRUE(run(shell, CommandId::FileClose));

    // Clearing here means only messages from reopening the backup are checked, not any left from
    // the upgrade.
    shell.prompts.messages.clear();
    const CProject* reopened = Open(backup);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetPageCount(), 2);
    EXPECT_FALSE(ShowedParseFailure());
}

TEST_F(OpenAndGenerate, AStoredLengthBeyondTheTextOpensAndAShorterOneIsRefused)
{
    const std::string file = CProjectFile::Wrap(kTwoPages);
    // Writes length, low byte first, into bytes 4 to 7 of the wrapped file, the bytes this test
    // treats as the stored length: 0x00000123 becomes 0x23, 0x01, 0x00, 0x00.
    const auto withLength = [&](uint32_t length) {
        std::string patched = file;
        for (int i = 0; i < 4; ++i)
            patched[std::size_t(4 + i)] = char(uint8_t(length >> (8 * i)));
        return patched;
    };
    // A stored length 100 past the real text still opens, with both pages and no parse failure.
    vx::test::writeFile(dir / "longer.vxp", withLength(uint32_t(kTwoPages.size() + 100)));
    const CProject* opened = Open(dir / "longer.vxp");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetPageCount(), 2);
    EXPECT_FALSE(ShowedParseFailure());
    ASSERT_TRUE(run(shell, CommandId::FileClose));

    // One byte short of the text is refused: Open returns null and the parse failure is shown.
    vx::test::writeFile(dir / "shorter.vxp", withLength(uint32_t(kTwoPages.size() - 1)));
    EXPECT_EQ(Open(dir / "shorter.vxp"), nullptr);
    EXPECT_TRUE(ShowedParseFailure());
}

TEST_F(OpenAndGenerate, SavingTheTargetAndItsProgressStandOnOneLineOfTheOutputPane)
{
    const fs::path path = dir / "panel.vxp";
    vx::test::writeFile(path, CProjectFile::Wrap(kTwoPages));
    ASSERT_NE(Open(path), nullptr);
    // The queued answer is taken by the file dialog that GenerateBinary shows.
    shell.prompts.fileAnswers.push_back(QString::fromStdString((dir / "panel.ddd").string()));
    ASSERT_TRUE(run(shell, CommandId::GenerateBinary));
    ASSERT_TRUE(fs::exists(dir / "panel.ddd"));

    // Split into lines, the progress must be on the same line as "Saving target binary...", and no
    // line may consist of " 100 %" alone.
    const QStringList lines = shell.frame().OutputBar().Text().split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("Saving target binary... 100 %"))) << lines.join('|').toStdString();
    EXPECT_FALSE(lines.contains(QStringLiteral(" 100 %")));
}

// A picture beside the project whose header claims more than the engine holds: Generate
// names it in the output pane, says that warnings were found, and writes the target without it.
TEST_F(OpenAndGenerate, APictureTooLargeToLoadIsNamedAndTheTargetIsStillWritten)
{
    fs::copy_file(vx::test::fixturePath("images/huge-screen.gif"), dir / "huge.gif");
    std::string text(kTwoPages);
    // The first "</page>" ends the Start page, so the image object goes on that page, pointing to
    // the copied picture by a path relative to the project.
    text.insert(text.find("</page>"), "<object><type>image</type><objectName>photo</objectName><posLeft>10</posLeft>"
                                      "<posTop>10</posTop><posRight>110</posRight><posBottom>90</posBottom>"
                                      "<relPath>huge.gif</relPath></object>");
    const fs::path path = dir / "panel.vxp";
    vx::test::writeFile(path, CProjectFile::Wrap(text));
    ASSERT_NE(Open(path), nullptr);
    // Cleared so that the one message counted below comes from Generate.
    shell.prompts.messages.clear();
    shell.prompts.fileAnswers.push_back(QString::fromStdString((dir / "panel.ddd").string()));
    ASSERT_TRUE(run(shell, CommandId::GenerateBinary));
    EXPECT_TRUE(fs::exists(dir / "panel.ddd"));

    const QString output = shell.frame().OutputBar().Text();
    // The expected warning names the picture by its full path in the project's folder, built from
    // dir.
    const QString warning = QStringLiteral("Warning in photo object: Picture larger than 16384 pixels a side or 256 MiB "
                                           "left out (object property Image %1)")
                                .arg(QString::fromStdString((dir / "huge.gif").string()));
    EXPECT_TRUE(output.contains(warning)) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("cannot be read"))) << output.toStdString();
    // A single message, the warning summary, shows that the oversized picture is only a warning
    // and not an error that stops Generate.
    ASSERT_EQ(shell.prompts.messages.size(), 1u);
    EXPECT_TRUE(shell.prompts.messages[0].text.startsWith(QStringLiteral("Warnings which would result")));

    // The line stands under its page's line, so a double click selects the object.
    CEditEx* edit = shell.frame().OutputBar().Edit();
    // Finds the line that holds the warning text and double-clicks the centre of the cursor
    // rectangle at that line's start.
    const QTextBlock line = edit->document()->find(warning).block();
    ASSERT_TRUE(line.isValid());
    const QRect place = edit->cursorRect(QTextCursor(line));
    QTest::mouseDClick(edit->viewport(), Qt::LeftButton, {}, place.center());
    // Polls until the active view has a page with the object named "photo" selected and nothing
    // else selected; the expectation fails if runUntil returns false.
    EXPECT_TRUE(ShellHarness::runUntil([&] {
        const CChildViewPage* view = shell.frame().GetActiveView();
        if (!view || !view->GetPage())
            return false;
        // Returns as soon as the object named "photo" is found; a view without it returns false
        // and polling goes on.
        for (int32_t i = 0; i < view->GetContainer().GetSize(); ++i)
            if (const CEditorObject* object = view->GetObjectAt(i))
                if (CObjectNames::GetName(*object, NameKind::Current) == u"photo")
                    return object->IsSelected() && view->GetContainer().GetSelectCount() == 1;
        return false;
    }));
}

} // namespace
