// A save that cannot write its file, in the assembled editor: the output pane's progress
// line is followed by a line naming the file that was not saved, the error box says why,
// and the project stays modified.

#include <gtest/gtest.h>

#include <QStringList>

#include "diagram/CommandId.h"
#include "editor/project/document/CProject.h"
#include "editor/views/panes/COutputBar.h"
#include "tests/support/editor/ShellHarness.h"

namespace {

namespace fs = std::filesystem;
using vx::test::ShellHarness;

class SaveFailure : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(shell.start());
        ASSERT_TRUE(Run(CommandId::FileNew));
        // A second page, so the project has something to save.
        ASSERT_TRUE(Run(CommandId::PageNew));
        ASSERT_TRUE(shell.app->GetProject()->IsModified());
    }

    bool Run(CommandId id) { return shell.app->Commands().execute(ToInt(id)); }
    // Save As to file; the changed-folder question is answered Yes.
    bool SaveAs(const fs::path& file)
    {
        shell.prompts.fileAnswers.push_back(QString::fromStdString(file.string()));
        shell.prompts.answers.push_back(Prompts::Answer::Yes);
        return Run(CommandId::FileSaveAs);
    }
    // The output pane's lines, without the empty one after the last line end.
    QStringList OutputLines() const
    {
        QStringList lines = shell.frame().OutputBar().Text().split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.pop_back();
        return lines;
    }
    // The error boxes shown, each as its text.
    QStringList Errors() const
    {
        QStringList texts;
        for (const Prompts::MessageRequest& request : shell.prompts.messages)
            if (request.icon == Prompts::Icon::Error)
                texts.push_back(request.text);
        return texts;
    }

    ShellHarness shell;
    vx::test::TempDir dir;
};

TEST_F(SaveFailure, ASaveIntoAMissingFolderIsNamedInTheOutputPaneAndTheProjectStaysModified)
{
    const fs::path file = dir / "missing" / "Linie 5.vxp";
    shell.prompts.messages.clear();
    ASSERT_TRUE(SaveAs(file));

    EXPECT_FALSE(fs::exists(dir / "missing"));
    const QStringList errors = Errors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QString::fromStdString(file.string()))) << errors[0].toStdString();
    // The percentage says how far the document was built; the line after it, that the
    // file was not written.
    const QStringList lines = OutputLines();
    ASSERT_EQ(lines.size(), 2) << lines.join('|').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Saving project... 100 %"));
    EXPECT_EQ(lines[1], QStringLiteral("Error in project: it was not saved to %1.").arg(QString::fromStdString(file.string())));
    EXPECT_TRUE(shell.app->GetProject()->IsModified());
    EXPECT_TRUE(shell.frame().windowTitle().endsWith(QLatin1Char('*'))) << shell.frame().windowTitle().toStdString();

    // Save again, to the path the project kept: the same failure, said once more in a
    // pane that holds only this save.
    shell.prompts.messages.clear();
    ASSERT_TRUE(Run(CommandId::FileSave));
    EXPECT_EQ(Errors().size(), 1);
    EXPECT_EQ(OutputLines(), lines);
    EXPECT_TRUE(shell.app->GetProject()->IsModified());

    // A save that writes its file ends at the percentage, with nothing after it.
    const fs::path written = dir / "Linie 5.vxp";
    shell.prompts.messages.clear();
    ASSERT_TRUE(SaveAs(written));
    EXPECT_TRUE(fs::exists(written));
    EXPECT_TRUE(Errors().isEmpty());
    EXPECT_EQ(OutputLines(), QStringList{QStringLiteral("Saving project... 100 %")});
    EXPECT_FALSE(shell.app->GetProject()->IsModified());
}

} // namespace
