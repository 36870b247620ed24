// A "Go to page X" whose page a person deletes, through the real editor: the page made
// with the reference is renamed, deleted, its name given to other pages, and a page is
// added after it; the reference reaches none of them. Generate stops with "Invalid page
// number", and vx-compile, run on the saved project, does the same.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>

#include "editor/views/actions/CActionsBar.h"
#include "editor/views/panes/CPaneTree.h"
#include "editor/views/panes/CProjectBar.h"
#include "tests/editor/shell/path/EditorWithProject.h"
#include "tests/editor/views/panes/PaneHarness.h"
#include "tests/support/ToolProcess.h"

namespace {

namespace fs = std::filesystem;

using vx::test::EditorWithProject;

constexpr const char* kCodeFour = "Error in go object: Invalid page number (action argument Page 2)";

class DeletedPage : public EditorWithProject {
public:
    // "Page 2" added, and on "Page 1" a button "go" whose press goes to it, chosen in the
    // actions pane as a person does.
    ::testing::AssertionResult Prepare()
    {
        if (::testing::AssertionResult opened = Open(); !opened)
            return opened;
        if (!Run(CommandId::PageNew) || Project().GetPageCount() != 2)
            return ::testing::AssertionFailure() << "New page added none";
        go = &Add(u"go", 20, 300, vx::test::kButtonObject);
        QTest::mouseClick(Canvas(), Qt::LeftButton, {}, OnCanvas(40, 320));
        Idle();
        if (!shell.app->Commands().execute(vx::test::kGoToPage))
            return ::testing::AssertionFailure() << "Go to page X was not inserted";
        QComboBox* page = Frame().ActionsBar()->ParameterBox(0);
        page->lineEdit()->selectAll();
        QTest::keyClicks(page->lineEdit(), QStringLiteral("Page 2"));
        Idle();
        const std::u16string script = go->FindProperty(u"Behavior", u"_Action script")->GetValueText();
        if (script.find(u"\"Page 2\"") == std::u16string::npos)
            return ::testing::AssertionFailure() << "the script holds no reference to Page 2";
        return ::testing::AssertionSuccess();
    }

    CPaneTree& Tree() { return *Frame().ProjectBar()->Tree(); }
    void SelectPage(int32_t index) { Tree().setCurrentItem(Tree().topLevelItem(0)->child(index)); }
    // F2 on the page's item, the name typed and Enter.
    bool Rename(int32_t index, const QString& name)
    {
        SelectPage(index);
        QTest::keyClick(&Tree(), Qt::Key_F2);
        return vx::test::EditLabel(Tree(), name) && Project().GetPage(index).GetName() == name.toStdU16String();
    }
    bool Delete(int32_t index)
    {
        const int32_t count = Project().GetPageCount();
        SelectPage(index);
        return Run(CommandId::DeletePage) && Project().GetPageCount() == count - 1;
    }

    CEditorObject* go = nullptr;
};

struct Sequence {
    const char* what;
    std::function<void(DeletedPage&)> steps;
};

TEST(DeletedPageReference, GenerateAndVxCompileStopAtTheReferenceAfterEitherSequence)
{
    const Sequence sequences[] = {
        {"renamed away, its name given to the button's page, deleted",
         [](DeletedPage& e) {
             ASSERT_TRUE(e.Rename(1, QStringLiteral("Setup")));
             ASSERT_TRUE(e.Rename(0, QStringLiteral("Page 2")));
             ASSERT_TRUE(e.Delete(1));
             EXPECT_EQ(e.Project().GetPage(0).GetOriginalName(), u"Page 1");
         }},
        {"deleted, then a page added",
         [](DeletedPage& e) {
             ASSERT_TRUE(e.Delete(1));
             ASSERT_TRUE(e.Run(CommandId::PageNew));
             ASSERT_EQ(e.Project().GetPageCount(), 2);
             // The new page is not named after the deleted one.
             EXPECT_EQ(e.Project().GetPage(1).GetName(), u"Page 3");
             EXPECT_EQ(e.Project().GetPage(1).GetOriginalName(), u"Page 3");
         }},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.what);
        DeletedPage e;
        ASSERT_TRUE(e.Prepare());
        sequence.steps(e);
        if (::testing::Test::HasFatalFailure())
            return;

        const fs::path target = e.dir / "panel.ddd";
        e.Frame().OutputBar().Clear();
        e.shell.prompts.fileAnswers.push_back(QString::fromStdString(target.string()));
        ASSERT_TRUE(e.Run(CommandId::GenerateBinary));
        const std::string output = e.Frame().OutputBar().Text().toStdString();
        EXPECT_NE(output.find(kCodeFour), std::string::npos) << output;
        EXPECT_FALSE(fs::exists(target));

        // The reference is saved as it was made, pointed at no other page.
        const std::u16string script = e.go->FindProperty(u"Behavior", u"_Action script")->GetValueText();
        EXPECT_NE(script.find(u"\"Page 2\""), std::u16string::npos);
        EXPECT_EQ(script.find(u"\"Page 1\""), std::u16string::npos);
        ASSERT_TRUE(e.Run(CommandId::FileSave));
        const vx::test::ToolRun run = vx::test::runTool("vx-compile", {e.file.string(), target.string()}, e.dir.path());
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.status, 1) << run.out << run.err;
        EXPECT_NE(run.out.find(kCodeFour), std::string::npos) << run.out;
        EXPECT_FALSE(fs::exists(target));
    }
}

} // namespace
