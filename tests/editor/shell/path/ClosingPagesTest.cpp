// Looking at a page changes nothing: through the real editor offscreen, New, a Text
// inserted on Page 1, Save As, then the page window closed by its tab's close button or
// by "Close all pages", again and again. The project stays saved: no "*" in the title,
// Save disabled, and Open and File > Close ask nothing, while New still asks whether to
// leave the project. An edit made before the window closes still marks the project.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMdiArea>
#include <QTabBar>
#include <QTreeWidget>
#include <functional>

#include "diagram/CommandId.h"
#include "diagram/view/DDiagramView.h"
#include "editor/project/document/CProject.h"
#include "editor/shell/file/FileMessages.h"
#include "editor/shell/frame/CMainFrame.h"
#include "editor/views/page/CChildViewPage.h"
#include "editor/views/panes/CPaneTree.h"
#include "editor/views/panes/CProjectBar.h"
#include "platform/ui/ribbon/CRibbonBar.h"
#include "platform/ui/ribbon/CRibbonQuickAccessBar.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/editor/ShellHarness.h"

namespace {

using vx::test::ShellHarness;

constexpr int32_t kPageWidth = 800, kPageHeight = 480;

class ClosingPages : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(shell.start() && shell.activate());
        ASSERT_TRUE(Run(CommandId::FileNew));
        // New opens the first page.
        ASSERT_TRUE(ShellHarness::runUntil([&] { return View() && View()->GetPage(); }));
        ASSERT_TRUE(Run(CommandId::InsertText));
        const CDiagramRect paper = View()->GetEditor().VirtualToScreen({0, 0, kPageWidth, kPageHeight});
        QTest::mouseClick(View()->GetCanvas().viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(paper.left) + 100, int(paper.top) + 100));
        ASSERT_EQ(View()->GetContainer().GetSize(), 1) << "the Text is on the page";
        shell.prompts.fileAnswers.push_back(QString::fromStdString(file.string()));
        shell.prompts.answers.push_back(Prompts::Answer::Yes);
        ASSERT_TRUE(Run(CommandId::FileSaveAs));
        Idle();
        ASSERT_TRUE(std::filesystem::exists(file));
        ExpectSaved("after Save As");
        shell.prompts.messages.clear();
    }

    bool Run(CommandId id) { return shell.app->Commands().execute(ToInt(id)); }
    void Idle()
    {
        QCoreApplication::processEvents();
        shell.app->OnIdle();
        QCoreApplication::processEvents();
    }
    CMainFrame& Frame() { return shell.frame(); }
    CChildViewPage* View() { return Frame().GetActiveView(); }
    CProject& Project() { return *shell.app->GetProject(); }

    // The page opened as a person does: a double click on its item in the project pane.
    void OpenPage()
    {
        QTreeWidget* tree = Frame().ProjectBar()->Tree();
        QTreeWidgetItem* item = tree->topLevelItem(0)->child(0);
        ASSERT_NE(item, nullptr);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        ASSERT_TRUE(ShellHarness::runUntil([&] { return View() && View()->GetPage(); })) << "the page opened";
    }
    // The page window's tab, its close button clicked.
    void CloseByButton()
    {
        auto* tabs = Frame().MdiArea()->findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->count(), 1);
        QWidget* close = tabs->tabButton(0, QTabBar::RightSide);
        if (!close)
            close = tabs->tabButton(0, QTabBar::LeftSide);
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
        ASSERT_TRUE(ShellHarness::runUntil([&] { return View() == nullptr; })) << "the window closed";
        Idle();
    }
    void CloseAll()
    {
        ASSERT_TRUE(Run(CommandId::CloseAllPages));
        ASSERT_TRUE(ShellHarness::runUntil([&] { return View() == nullptr; })) << "the window closed";
        Idle();
    }

    // What the person sees of a saved project: no "*", Save greyed.
    void ExpectSaved(const char* when)
    {
        Idle();
        EXPECT_FALSE(Project().IsModified()) << when;
        EXPECT_FALSE(Frame().windowTitle().endsWith(QLatin1Char('*'))) << when << ": " << Frame().windowTitle().toStdString();
        const QAction* save = Frame().Ribbon()->QuickAccess().ButtonAction(ToInt(CommandId::FileSave));
        ASSERT_NE(save, nullptr);
        EXPECT_FALSE(save->isEnabled()) << when;
    }
    std::vector<QString> Asked() const
    {
        std::vector<QString> texts;
        for (const auto& message : shell.prompts.messages)
            texts.push_back(message.text);
        return texts;
    }

    vx::test::TempDir dir;
    std::filesystem::path file = dir / "walk.vxp";
    ShellHarness shell;
};

QString textOf(std::u16string_view text)
{
    return QString::fromStdU16String(std::u16string(text));
}

struct ClosingCase {
    const char* name;
    void (ClosingPages::*close)();
    // The command after the windows closed, and the questions it asks.
    CommandId then;
    std::vector<QString> asked;
};

void PrintTo(const ClosingCase& test, std::ostream* out) { *out << test.name; }

class ClosingUneditedPages : public ClosingPages, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingUneditedPages, LeaveTheProjectSavedAndOnlyNewAsksToLeaveIt)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        if (round > 0)
            OpenPage();
        (this->*GetParam().close)();
        ExpectSaved("after the page window closed");
    }
    EXPECT_TRUE(Asked().empty());

    if (GetParam().then == CommandId::FileOpen)
        shell.prompts.fileAnswers.push_back(QString::fromStdString(file.string()));
    else if (GetParam().then == CommandId::FileNew)
        shell.prompts.answers.push_back(Prompts::Answer::Yes);
    ASSERT_TRUE(Run(GetParam().then));
    Idle();
    EXPECT_EQ(Asked(), GetParam().asked);
}

INSTANTIATE_TEST_SUITE_P(
    CloseButtonOrCloseAll, ClosingUneditedPages,
    ::testing::Values(ClosingCase{"CloseButtonThenOpen", &ClosingPages::CloseByButton, CommandId::FileOpen, {}},
                      ClosingCase{"CloseButtonThenClose", &ClosingPages::CloseByButton, CommandId::FileClose, {}},
                      ClosingCase{"CloseButtonThenNew", &ClosingPages::CloseByButton, CommandId::FileNew,
                                  {textOf(FileMessages::kLeaveQuestion)}},
                      ClosingCase{"CloseAllThenOpen", &ClosingPages::CloseAll, CommandId::FileOpen, {}},
                      ClosingCase{"CloseAllThenClose", &ClosingPages::CloseAll, CommandId::FileClose, {}},
                      ClosingCase{"CloseAllThenNew", &ClosingPages::CloseAll, CommandId::FileNew,
                                  {textOf(FileMessages::kLeaveQuestion)}}),
    [](const ::testing::TestParamInfo<ClosingCase>& info) { return std::string(info.param.name); });

TEST_F(ClosingPages, AnEditMadeBeforeTheWindowClosesStillMarksTheProject)
{
    CloseByButton();
    OpenPage();
    // The Text moved by the ribbon's X box, as a person types it.
    View()->GetEditor().SelectAll();
    Frame().Ribbon()->SetControlText(ToInt(CommandId::PositionX), QStringLiteral("300"));
    Frame().Ribbon()->Execute(ToInt(CommandId::PositionX), Frame().Ribbon()->ControlWidget(ToInt(CommandId::PositionX)));
    CloseByButton();
    Idle();
    EXPECT_TRUE(Project().IsModified());
    EXPECT_TRUE(Frame().windowTitle().endsWith(QLatin1Char('*')));
    EXPECT_EQ(Project().GetPage(0).GetObjects().front()->GetLeft(), 300);

    shell.prompts.answers.push_back(Prompts::Answer::No);
    ASSERT_TRUE(Run(CommandId::FileClose));
    EXPECT_EQ(Asked(), std::vector<QString>{textOf(FileMessages::kSaveQuestion)});
}

} // namespace
