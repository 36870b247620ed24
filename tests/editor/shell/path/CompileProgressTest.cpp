// Play and Generate compile on the user-interface thread: between pages the window
// repaints and the output pane shows each page's progress, while the person's input
// reaches nothing and commands are refused until the compile has ended.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTimer>
#include <functional>

#include "editor/views/panes/COutputBar.h"
#include "platform/ui/CInputHold.h"
#include "tests/editor/shell/path/EditorWithProject.h"

namespace {

using vx::test::EditorWithProject;
using vx::test::ShellHarness;

constexpr int kPages = 4;

// What a look at the editor finds while the compile runs.
struct MidCompile {
    bool looked = false;
    QString output;
    bool holding = false;
    bool playRan = false;
    bool pageNewRan = false;
    int32_t objectsAfterDelete = -1;
};

// Counts the paints of the output pane's text until the compile has ended.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(std::function<bool()> ended) : m_ended(std::move(ended)) {}
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint && !m_ended();
        return false;
    }

private:
    std::function<bool()> m_ended;
};

// The output's page lines that show their page done.
int pagesDone(const QString& output)
{
    static const QRegularExpression done(QStringLiteral("^Page .*:\\s*100 %$"));
    int count = 0;
    for (const QString& line : output.split(QRegularExpression(QStringLiteral("[\\r\\n]+"))))
        count += done.match(line).hasMatch();
    return count;
}

struct CompileCase {
    const char* name;
    CommandId command;
};

class CompileProgress : public testing::TestWithParam<CompileCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e.Open());
        // Pages of two objects each after the first, so the compile has pages to go.
        for (int page = 1; page < kPages; ++page) {
            ASSERT_TRUE(e.Run(CommandId::PageNew));
            (void)e.Frame().OpenPage(e.Project().GetPage(page));
            ASSERT_TRUE(ShellHarness::runUntil([&] { return e.View() && e.View()->GetPage() == &e.Project().GetPage(page); }));
            e.Add(u"A", 20, 20);
            e.Add(u"B", 200, 120);
        }
        (void)e.Frame().OpenPage(e.Project().GetPage(0));
        ASSERT_TRUE(ShellHarness::runUntil([&] { return e.View() && e.View()->GetPage() == &e.Project().GetPage(0); }));
        e.Idle();
        ASSERT_TRUE(e.a->IsSelected());
        e.shell.prompts.fileAnswers.push_back(QString::fromStdString((e.dir / "panel.ddd").string()));
        e.Project().MarkTargetStale();
    }

    // Runs the command with a look at the editor queued: it runs as soon as the compile
    // lets queued work run, tries the person's input and the commands, and notes what it found.
    MidCompile RunWithALook(CommandId command, int& outputPaints)
    {
        MidCompile seen;
        PaintCounter counter([this] { return CompileEnded(); });
        QWidget* outputText = e.Frame().OutputBar().Edit()->viewport();
        outputText->installEventFilter(&counter);
        QTimer::singleShot(0, &e.Frame(), [&] {
            seen.looked = true;
            seen.output = e.Frame().OutputBar().Text();
            seen.holding = CInputHold::IsHolding();
            seen.playRan = e.Run(CommandId::Play);
            const int32_t pages = e.Project().GetPageCount();
            seen.pageNewRan = e.Run(CommandId::PageNew) || e.Project().GetPageCount() != pages;
            QTest::keyClick(e.Canvas(), Qt::Key_Delete);
            seen.objectsAfterDelete = e.View()->GetContainer().GetSize();
        });
        const bool ran = e.Run(command);
        outputText->removeEventFilter(&counter);
        outputPaints = counter.paints;
        EXPECT_TRUE(ran);
        return seen;
    }

    bool CompileEnded() { return e.Frame().OutputBar().Text().contains(QStringLiteral("Done.")); }

    EditorWithProject e;
};

TEST_P(CompileProgress, ProgressReachesTheOutputPaneWhileInputWaitsForTheEnd)
{
    int outputPaints = 0;
    const MidCompile seen = RunWithALook(GetParam().command, outputPaints);
    ASSERT_TRUE(seen.looked) << "nothing queued ran during the compile";
    // The first page is done and its line shows it; the compile has not ended.
    EXPECT_GE(pagesDone(seen.output), 1) << seen.output.toStdString();
    EXPECT_FALSE(seen.output.contains(QStringLiteral("Done."))) << seen.output.toStdString();
    EXPECT_TRUE(seen.holding);
    EXPECT_GT(outputPaints, 0) << "the output pane did not repaint during the compile";
    // Commands and keys reached nothing during the compile.
    EXPECT_FALSE(seen.playRan);
    EXPECT_FALSE(seen.pageNewRan);
    EXPECT_EQ(seen.objectsAfterDelete, 2);

    // The compile ended as always: every page at 100 %, the target fresh, the project whole.
    EXPECT_FALSE(CInputHold::IsHolding());
    EXPECT_TRUE(CompileEnded());
    EXPECT_EQ(pagesDone(e.Frame().OutputBar().Text()), kPages);
    EXPECT_FALSE(e.Project().IsTargetStale());
    EXPECT_EQ(e.Project().GetPageCount(), kPages);
    EXPECT_TRUE(std::filesystem::exists(GetParam().command == CommandId::Play
                                            ? e.temporary / std::string(CTargetCommands::kSimulationTarget)
                                            : e.dir / "panel.ddd"));

    // Afterwards the same key acts again.
    e.Idle();
    QTest::keyClick(e.Canvas(), Qt::Key_Delete);
    EXPECT_EQ(e.View()->GetContainer().GetSize(), 1);
}

INSTANTIATE_TEST_SUITE_P(TargetCommands, CompileProgress,
                         testing::Values(CompileCase{"Play", CommandId::Play},
                                         CompileCase{"Generate", CommandId::GenerateBinary}),
                         [](const testing::TestParamInfo<CompileCase>& info) { return std::string(info.param.name); });

} // namespace
