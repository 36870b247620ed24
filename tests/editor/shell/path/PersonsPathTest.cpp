/*
 * Takes the editor through the steps PersonsPath scripts: select the lamp, change its colour and
 * text, add a "Go to page" action, and save. It then checks the canvas, the actions pane and the
 * saved document. The scenario test runs only when its environment variable names a folder. The
 * Xvfb test starts an X server and runs this same program there for just that scenario, passing a
 * temporary folder through the variable, then keeps the screenshots written into it. In the
 * scenario the edits are saved, New is answered Yes, the file is reopened, and Play must show the
 * lamp red and then green.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "editor/shell/commands/CMainFrameCommands.h"
#include "editor/shell/commands/CTargetCommands.h"
#include "tests/editor/shell/path/PersonsPath.h"
#include "tests/support/editor/PlayedScreen.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XvfbSession.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

// Limit for each wait in the scenario; the outer run of the whole scenario gets four times this.
constexpr int kTimeoutMs = 60000;
// Whether this variable is set decides if the scenario runs; its value is the folder where
// screenshots go.
constexpr const char* kScenarioFolder = "VX_PERSONS_PATH_FOLDER";
// 0xBBGGRR: green, the lamp's second colour.
constexpr uint32_t kGreen = 0x00FF00;

// Colours plainly the one asked for.
bool red(const QColor& pixel) { return pixel.red() > 200 && pixel.green() < 90 && pixel.blue() < 90; }
bool green(const QColor& pixel) { return pixel.green() > 200 && pixel.red() < 90 && pixel.blue() < 90; }
// Counts the pixels inside rect that pass the red test.
int RedPixels(const QImage& picture, const QRect& rect) { return pixelsLike(picture, rect, red); }

TEST(PersonsPath, ColourTextAndAPageChangeReachTheCanvasAndTheDocument)
{
    PersonsPath path;
    ASSERT_TRUE(path.Open());

    path.SelectLamp();
    ASSERT_TRUE(path.Lamp().IsSelected());
    ASSERT_EQ(path.Actions().GetTarget(), &path.Lamp());
    EXPECT_EQ(path.Actions().GetDefaultTrigger(), u"On touch up");
    // No red on the lamp before the edit, so the later count above 20 can only come from the new
    // colour.
    EXPECT_EQ(RedPixels(path.Canvas()->grab().toImage(), path.LampOnCanvas()), 0);

    ASSERT_TRUE(path.ChangeColourAndText());
    EXPECT_EQ(ValueOf(path.Lamp(), u"Appearance", u"Text"), u"Go on");
    ASSERT_TRUE(path.AddGoToSecondPage());
    // The idle pass after the edit leaves the pane as it was typed.
    path.Refresh();
    // The idle pass must not overwrite the page name just typed into the first parameter box.
    EXPECT_EQ(path.Actions().ParameterBox(0)->currentText(), QStringLiteral("Settings"));
    // Even after a full refill of the properties, the actions editor must still hold exactly one
    // entry with the typed page.
    path.Frame().RequestPropertiesRefill(PropertiesRefill::Full);
    path.Refresh();
    const std::vector<CActionsGridData>& entries = path.Actions().Editor().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].trigger, u"On touch up");
    EXPECT_EQ(entries[0].action, u"Go to page X");
    EXPECT_EQ(entries[0].parameters, u"Settings");
    EXPECT_TRUE(path.shell.app->GetProject()->IsModified());

    // The object's picture is drawn again off the interface thread.
    EXPECT_TRUE(QTest::qWaitFor([&] { return RedPixels(path.Canvas()->grab().toImage(), path.LampOnCanvas()) > 20; },
                                20000));

    // Save As stores the script still in the actions pane first.
    const std::string document = path.SavedDocument();
    EXPECT_NE(document.find("<text>Go on</text>"), std::string::npos) << document;
    EXPECT_NE(document.find("<colors>ff\x01" "ff00\x01" "ff\x01</colors>"), std::string::npos) << document;
    // The search starts at the first <object>, so only an object's script is taken.
    const std::size_t script = document.find("<actionScript>", document.find("<object>"));
    ASSERT_NE(script, std::string::npos) << document;
    // The text between the opening tag and its closing tag; if no closing tag is found, substr
    // takes the rest of the document.
    const std::string stored = document.substr(script, document.find("</actionScript>", script) - script);
    EXPECT_NE(stored.find("\"command\" : \"Go to page X\""), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"trigger\" : \"On touch up\""), std::string::npos) << stored;
    // The page by its original name, which survives its renaming.
    EXPECT_NE(stored.find("\"params\" : \"Page 2\""), std::string::npos) << stored;
    // The new name never appears in the stored script.
    EXPECT_EQ(stored.find("Settings"), std::string::npos) << stored;
}

// Play, and the engine's window showing the lamp in the colour like describes; the
// picture is kept as png. The engine is stopped again.
bool PlayShows(PersonsPath& path, bool (*like)(const QColor&), const fs::path& png)
{
    return playShows(
        path.shell,
        [&](const QImage& shot, const QRect& window) {
            // The lamp's page rectangle, moved by the window's top-left corner; more than 20
            // matching pixels count as shown.
            const QRect lamp(window.topLeft() + QPoint(PersonsPath::kLeft, PersonsPath::kTop),
                             QSize(PersonsPath::kWidth, PersonsPath::kHeight));
            return pixelsLike(shot, lamp, like) > 20;
        },
        png, kTimeoutMs);
}

// Run by PersonsPathUnderXvfb as a program of its own on its X server; skipped otherwise.
TEST(PersonsPathScenario, EditSaveNewReopenAndPlayTwice)
{
    const char* folder = std::getenv(kScenarioFolder);
    // Without the variable this program is not the one started under the X server.
    if (!folder)
        GTEST_SKIP() << "run by PersonsPathUnderXvfb under its X server";
    const fs::path dir(folder);
    PersonsPath path;
    ASSERT_TRUE(path.OpenOnScreen());

    path.SelectLamp();
    ASSERT_TRUE(path.ChangeColourAndText());
    ASSERT_TRUE(path.AddGoToSecondPage());
    ASSERT_TRUE(QTest::qWaitFor([&] { return RedPixels(path.Canvas()->grab().toImage(), path.LampOnCanvas()) > 20; },
                                kTimeoutMs));
    // In global coordinates, because grabScreen captures the whole screen and not just the canvas.
    const QRect lamp(path.Canvas()->mapToGlobal(path.LampOnCanvas().topLeft()), path.LampOnCanvas().size());
    QImage editor;
    EXPECT_TRUE(ShellHarness::runUntil(
        [&] {
            editor = grabScreen();
            return RedPixels(editor, lamp) > 20;
        },
        kTimeoutMs))
        << "the screen never showed the red lamp";
    editor.save(QString::fromStdString((dir / "editor.png").string()));
    // Red only where the object is: the rest of the page holds none.
    const QRect canvas(path.Canvas()->mapToGlobal(QPoint(0, 0)), path.Canvas()->size());
    // Equal counts mean no red pixel lies on the canvas outside the lamp.
    EXPECT_EQ(RedPixels(editor, canvas), RedPixels(editor, lamp));
    // The first save is a Save As into the path's file, and the reopen below reads that file.
    ASSERT_NE(path.SavedDocument().find("<text>Go on</text>"), std::string::npos);

    // An edit in the properties pane, then New: Yes to the save question keeps it.
    auto* text = dynamic_cast<DPropMultiText*>(path.Properties().Grid().FindItem(u"Appearance", u"Text"));
    ASSERT_NE(text, nullptr);
    text->LineEdit()->setFocus();
    text->LineEdit()->selectAll();
    // The text was selected, so the typed text replaces it rather than being appended.
    QTest::keyClicks(text->LineEdit(), QStringLiteral("Pump on"));
    QTest::keyClick(text->LineEdit(), Qt::Key_Return);
    path.Refresh();
    // The trailing star in the title shows the project holds unsaved edits.
    ASSERT_TRUE(path.Frame().windowTitle().endsWith(QLatin1Char('*')));
    // Cleared so the count below sees only the question New asks.
    path.shell.prompts.messages.clear();
    path.shell.prompts.answers.push_back(Prompts::Answer::Yes);
    ASSERT_TRUE(path.shell.app->Commands().execute(ToInt(CommandId::FileNew)));
    ASSERT_EQ(path.shell.prompts.messages.size(), 1u);
    EXPECT_EQ(path.shell.prompts.messages[0].text, QString::fromLatin1(CMainFrame::kSaveQuestion));

    // Finding "Pump on" in the reopened file proves the Yes answer saved the edit before New.
    path.shell.app->OpenDocumentFile(path.file);
    CProject* project = path.shell.app->GetProject();
    ASSERT_NE(project, nullptr);
    ASSERT_NE(CProjectFile::DocumentText(*project).find("<text>Pump on</text>"), std::string::npos);
    (void)path.Frame().OpenPage(project->GetPage(0));
    ASSERT_TRUE(ShellHarness::runUntil([&] { return path.View() && path.View()->GetPage(); }, kTimeoutMs));
    path.Refresh();

    // Play shows the red lamp; the colour changed to green, Play again shows green.
    ASSERT_TRUE(PlayShows(path, red, dir / "engine_red.png")) << "the engine never showed the red lamp";
    path.SelectLamp();
    auto* colours = dynamic_cast<DPropColors*>(path.Properties().Grid().FindItem(u"Behavior", u"Indicator colors"));
    ASSERT_NE(colours, nullptr);
    DProp::SetDialogRunner([](QDialog& dialog) {
        static_cast<CListColors&>(dialog).SetColor(0, kGreen);
        dialog.accept();
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(colours->Button(), Qt::LeftButton);
    DProp::SetDialogRunner(nullptr);
    path.Refresh();
    // The green colour is unsaved, yet the second Play must still show it and not the saved red.
    ASSERT_TRUE(path.Frame().windowTitle().endsWith(QLatin1Char('*')));
    EXPECT_TRUE(PlayShows(path, green, dir / "engine_green.png")) << "the second Play showed the old page";
}

TEST(PersonsPathUnderXvfb, EditsReachTheSavedFileAndTheEnginesWindow)
{
    // OpenOnScreen points Play at this program's folder, so the engine has to exist there.
    ASSERT_TRUE(fs::exists(programPath("VX-Engine"))) << "the engine is built with the editor";
    XvfbSession x(1600, 900);
    ASSERT_TRUE(x.isRunning());
    TempDir dir;
    // Exit code 0 means the scenario passed; its own output explains a failure.
    EXPECT_EQ(x.runThisProgram("PersonsPathScenario.EditSaveNewReopenAndPlayTwice", kScenarioFolder, dir.path(),
                               4 * kTimeoutMs),
              0)
        << "the scenario failed (its output is above)";
    // The scenario's screenshots are kept under longer names.
    keepScreenshots(dir.path(), {{"editor.png", "persons_path_editor.png"},
                                 {"engine_red.png", "persons_path_engine_red.png"},
                                 {"engine_green.png", "persons_path_engine_green.png"}});
}

} // namespace
} // namespace vx::test
