/*
 * Tests of the main frame's fixed parts, run on the started editor. They check the seven docked
 * panes (their sides, icons and toggle commands), the application looks, the title and saved
 * workspace without a project, the style gallery previews, and that the output pane stays light in
 * every look. A look is the Fusion style with that look's palette, checked in the command table
 * and stored in the Registry under kLookKey, so a later start reads back what an earlier one
 * wrote.
 */
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QPlainTextEdit>
#include <QStyle>

#include "diagram/CommandId.h"
#include "editor/objects/CStyles.h"
#include "editor/shell/frame/CFrameLooks.h"
#include "editor/shell/frame/CStylePreviews.h"
#include "editor/views/panes/COutputBar.h"
#include "tests/support/editor/ShellHarness.h"

namespace {

using vx::test::ShellHarness;

// Reduces a dock area to one letter for a short layout string; top, floating or any other area
// gives '?' so the comparison fails.
char sideLetter(Qt::DockWidgetArea area)
{
    switch (area) {
    case Qt::LeftDockWidgetArea: return 'L';
    case Qt::RightDockWidgetArea: return 'R';
    case Qt::BottomDockWidgetArea: return 'B';
    default: return '?';
    }
}

TEST(CMainFrame, HoldsItsSevenPanesOnTheirSidesAndTheirTogglesAreCheckedWhileTheyShow)
{
    ShellHarness shell;
    ASSERT_TRUE(shell.start());
    CMainFrame& frame = shell.frame();
    QStringList layout;
    // Panes are visited in FramePane order, which is the order the expected layout string lists
    // them.
    for (std::size_t pane = 0; pane < kFramePaneCount; ++pane) {
        QDockWidget* dock = frame.PaneDock(FramePane(pane));
        ASSERT_NE(dock, nullptr);
        // Each dock must carry an icon that yields a 16x16 pixmap.
        EXPECT_FALSE(dock->windowIcon().pixmap(16, 16).isNull()) << pane;
        layout << dock->windowTitle() + QLatin1Char(':') + QLatin1Char(sideLetter(frame.dockWidgetArea(dock)));
    }
    EXPECT_EQ(layout.join(QLatin1Char(',')),
              QStringLiteral("Project:L,Objects:L,Properties:R,Output:B,Actions:R,Tags:R,Actions list:R"));
    EXPECT_FALSE(frame.windowIcon().pixmap(32, 32).isNull()) << "the program's icon";

    CommandTable& commands = shell.app->Commands();
    // Kept in FramePane order, because toggles[pane] is paired with PaneDock(FramePane(pane))
    // below.
    const CommandId toggles[] = {CommandId::PaneProject, CommandId::PaneObjects, CommandId::PaneProperties,
                                 CommandId::PaneOutput, CommandId::PaneActions, CommandId::PaneTags,
                                 CommandId::PaneActionsList};
    for (std::size_t pane = 0; pane < kFramePaneCount; ++pane) {
        const int toggle = ToInt(toggles[pane]);
        QDockWidget* dock = frame.PaneDock(FramePane(pane));
        SCOPED_TRACE(dock->windowTitle().toStdString());
        ASSERT_EQ(commands.state(toggle).checked, true);
        // The toggle hides the dock and unchecks itself; running it again shows the dock and
        // checks it.
        ASSERT_TRUE(commands.execute(toggle));
        EXPECT_TRUE(dock->isHidden());
        EXPECT_EQ(commands.state(toggle).checked, false);
        commands.execute(toggle);
        EXPECT_EQ(commands.state(toggle).checked, true);
        // Closed by its own close button, the toggle follows too.
        dock->close();
        EXPECT_EQ(commands.state(toggle).checked, false);
        commands.execute(toggle);
        EXPECT_FALSE(dock->isHidden());
    }
}

TEST(CMainFrame, ALookIsFusionWithItsPaletteCheckedAsTheOneAndRememberedForTheNextStart)
{
    {
        ShellHarness shell;
        ASSERT_TRUE(shell.start());
        CMainFrame& frame = shell.frame();
        CommandTable& commands = shell.app->Commands();
        EXPECT_EQ(frame.CurrentLook(), CMainFrame::kDefaultLook);
        EXPECT_EQ(commands.state(CMainFrame::kDefaultLook).checked, true);

        ASSERT_TRUE(commands.execute(ToInt(CommandId::LookOffice2007Black)));
        EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
        const CFrameLooks::Look* black = CFrameLooks::Find(ToInt(CommandId::LookOffice2007Black));
        ASSERT_NE(black, nullptr);
        // The alpha byte is masked off so the 24-bit RGB matches the look's window colour.
        EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgb() & 0xFFFFFFu, black->window);
        // Within kLookFirst..kLookLast, only the chosen look's command is checked.
        for (int id = CMainFrame::kLookFirst; id <= CMainFrame::kLookLast; ++id)
            EXPECT_EQ(commands.state(id).checked, id == ToInt(CommandId::LookOffice2007Black)) << id;
        EXPECT_EQ(Registry().readInteger(CMainFrame::kLookKey), ToInt(CommandId::LookOffice2007Black));
        // An id that names no look changes nothing.
        frame.OnApplicationLook(CMainFrame::kLookLast + 1);
        EXPECT_EQ(frame.CurrentLook(), ToInt(CommandId::LookOffice2007Black));
    }
    // The next start reads the look back (the harness keeps the workspace for this).
    Registry().writeInteger(CMainFrame::kLookKey, ToInt(CommandId::LookOffice2003));
    // A separate app and frame built by hand; OnCreate reads the stored look from the Registry.
    CScenewright2App app(vx::test::programPath(""));
    CMainFrame frame(app);
    ASSERT_TRUE(frame.OnCreate());
    EXPECT_EQ(frame.CurrentLook(), ToInt(CommandId::LookOffice2003));
}

TEST(CMainFrame, WithoutAProjectTheTitleIsTheProgramsAndClosingAsksNothing)
{
    ShellHarness shell;
    ASSERT_TRUE(shell.start());
    EXPECT_EQ(shell.frame().windowTitle(), QStringLiteral("VX-Editor"));
    // With no project, close() succeeds and no message is recorded.
    EXPECT_TRUE(shell.frame().close());
    EXPECT_TRUE(shell.prompts.messages.empty());
    EXPECT_EQ(shell.frame().GetCloseAnswer(), std::nullopt);
    // The layout of the panes is kept for the next start.
    EXPECT_TRUE(Registry().readString(CMainFrame::kWorkspaceKey).has_value());
}

TEST(CMainFrame, TheStyleGalleryHasAPreviewOfEveryThemeNamedAfterIt)
{
    ShellHarness shell;
    ASSERT_TRUE(shell.start());
    const std::vector<RibbonGalleryItem> items = CStylePreviews::Collect(CStyles::Get());
    // Four styles from CStyles give four gallery items, each with a 64x48 preview.
    ASSERT_EQ(items.size(), 4u);
    for (const RibbonGalleryItem& item : items) {
        EXPECT_FALSE(item.name.isEmpty());
        EXPECT_EQ(item.preview.size(), QSize(64, 48)) << item.name.toStdString();
    }
}

// The output's lines carry the colours their messages were given for a light page: in
// every look, the dark one too, the text stays on white and a dark red line reads.
TEST(CMainFrame, TheOutputStaysLightInEveryLook)
{
    ShellHarness shell;
    // The editor starts in the dark look, as when a person chose it last time.
    Registry().writeInteger(CMainFrame::kLookKey, ToInt(CommandId::LookOffice2007Black));
    ASSERT_TRUE(shell.start());
    CMainFrame& frame = shell.frame();
    ASSERT_EQ(frame.CurrentLook(), ToInt(CommandId::LookOffice2007Black));
    ASSERT_LT(QApplication::palette().color(QPalette::Base).lightness(), 100) << "the look is a dark one";
    COutputBar& output = frame.OutputBar();
    // Waits until the frame has taken the application's palette, then checks that the output
    // editor's viewport still paints black on white.
    const auto expectLight = [&](int look) {
        // The window takes the look's colours once its events ran.
        ASSERT_TRUE(ShellHarness::runUntil(
            [&] { return frame.palette().color(QPalette::Base) == QApplication::palette().color(QPalette::Base); }))
            << look;
        const QPalette shown = output.Edit()->viewport()->palette();
        EXPECT_EQ(shown.color(QPalette::Base), QColor(Qt::white)) << look;
        EXPECT_EQ(shown.color(QPalette::Text), QColor(Qt::black)) << look;
    };
    expectLight(frame.CurrentLook());

    // Colours here are 0xBBGGRR, so 0x000080 puts 0x80 in red and nothing in green or blue.
    constexpr uint32_t kDarkRed = 0x000080; // 0xBBGGRR
    output.Clear();
    output.AppendText(QStringLiteral("Error in Button object: Invalid tag name (action argument Missing)\n"), kDarkRed);
    output.Edit()->resize(600, 120);
    const QImage shown = output.Edit()->viewport()->grab().toImage();
    const QRect firstLine = output.Edit()->cursorRect(QTextCursor(output.Edit()->document()));
    // A pixel 4 in from the bottom-right corner lies outside the text and must be the white
    // background.
    EXPECT_EQ(shown.pixelColor(shown.width() - 4, shown.height() - 4), QColor(Qt::white)) << "the background";
    int red = 0;
    // Counts the pixels in the first line's rows and first 400 columns whose red exceeds green by
    // more than 60 at a lightness under 200. More than 40 of them means dark red text was drawn.
    for (int y = std::max(firstLine.top(), 0); y <= firstLine.bottom(); ++y)
        for (int x = 0; x < 400; ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            red += pixel.red() > pixel.green() + 60 && pixel.lightness() < 200;
        }
    EXPECT_GT(red, 40) << "no dark red text on the light background";

    // A look chosen while the editor runs keeps it too.
    for (int id = CMainFrame::kLookFirst; id <= CMainFrame::kLookLast; ++id) {
        ASSERT_TRUE(shell.app->Commands().execute(id));
        expectLight(id);
    }
}

} // namespace
