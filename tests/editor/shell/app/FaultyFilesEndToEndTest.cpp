// The editor as assembled, against files a person cannot expect to behave: pictures that
// name a FIFO never stop the window, a save never replaces a file made read-only, theme
// libraries damaged beside the program are left out and named, a style this machine lacks
// is one warning, and a picture cut short is left out of the canvas as of the target.

#include <gtest/gtest.h>

#include <FreeImage.h>
#include <QTest>
#include <sys/stat.h>

#include <chrono>
#include <cstddef>

#include "diagram/CommandId.h"
#include "diagram/view/DDiagramView.h"
#include "editor/objects/CEditorObject.h"
#include "editor/objects/CObjectNames.h"
#include "editor/objects/CStyles.h"
#include "editor/project/document/CProject.h"
#include "editor/project/document/CProjectFile.h"
#include "editor/shell/commands/CMainFrameCommands.h"
#include "editor/shell/commands/CTargetCommands.h"
#include "editor/shell/frame/CMainFrame.h"
#include "editor/views/page/CChildViewPage.h"
#include "editor/views/page/DDiagramEditor.h"
#include "editor/views/panes/COutputBar.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Surface.h"
#include "tests/support/DamagedLibraries.h"
#include "tests/support/FifoWatchdog.h"
#include "tests/support/ToolProcess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/editor/ShellHarness.h"

namespace {

namespace fs = std::filesystem;
using vx::test::ShellHarness;

// A page whose background and one image name pictures beside the project, and a text.
std::string panel(std::string_view background, std::string_view image)
{
    return std::string(R"(<?xml version="1.0" standalone="yes" encoding="UTF-8"?>
<project formatVersion="2" pageSize="320x240"><page><name>Start</name><pageType>Initial</pageType><relPath>)")
        + std::string(background) + R"(</relPath><object><type>image</type><objectName>photo</objectName>
<posLeft>10</posLeft><posTop>10</posTop><posRight>110</posRight><posBottom>90</posBottom><relPath>)"
        + std::string(image) + R"(</relPath></object><object><type>text</type><objectName>label</objectName>
<posLeft>150</posLeft><posTop>100</posTop><posRight>300</posRight><posBottom>140</posBottom><text>Level</text>
</object></page></project>)";
}

mode_t modeOf(const fs::path& path)
{
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

struct FaultyFiles : ::testing::Test {
    void SetUp() override
    {
        // Play starts a stand-in for the engine that only ends.
        const fs::path engine = program / std::string(CTargetCommands::kEngineProgram);
        vx::test::writeFile(engine, "#!/bin/sh\nexit 0\n");
        fs::permissions(engine, fs::perms::owner_all);
        ASSERT_TRUE(shell.start());
        ASSERT_TRUE(shell.activate());
        shell.frame().FrameCommands().Target().SetProgramFolder(program.path());
        shell.frame().FrameCommands().Target().SetTemporaryFolder(temporary.path());
    }

    CProject* Open(const fs::path& path)
    {
        shell.app->OpenDocumentFile(path);
        return shell.app->GetProject();
    }
    bool Run(CommandId id) { return shell.app->Commands().execute(ToInt(id)); }
    CChildViewPage* View() { return shell.frame().GetActiveView(); }
    CEditorObject* Object(std::u16string_view name)
    {
        for (int32_t i = 0; View() && i < View()->GetContainer().GetSize(); ++i)
            if (CEditorObject* object = View()->GetObjectAt(i); object && CObjectNames::GetName(*object, NameKind::Current) == name)
                return object;
        return nullptr;
    }
    // The page shown in its view: the background drawn and every object's picture asked for.
    bool Shown()
    {
        if (!ShellHarness::runUntil([&] { return View() && View()->GetPage() && Object(u"photo"); }))
            return false;
        (void)View()->GetCanvas().viewport()->grab();
        return ShellHarness::runUntil([&] { return !Object(u"photo")->IsPreviewPending(); });
    }
    QString Output() const { return shell.frame().OutputBar().Text(); }
    // The object as the canvas draws it once its picture is done, alone on white.
    gfx::Surface Drawn(std::u16string_view name)
    {
        CEditorObject* object = Object(name);
        EXPECT_TRUE(ShellHarness::runUntil([&] { return object->HasPreview() && !object->IsPreviewPending(); }));
        gfx::Surface surface(kDrawnWidth, kDrawnHeight);
        gfx::DeviceContext dc(surface);
        dc.fillRect({0, 0, kDrawnWidth, kDrawnHeight}, gfx::Colour::fromArgb(0xFFFFFFFF));
        object->Draw(dc, 0, 0, kDrawnWidth, kDrawnHeight);
        return surface;
    }
    static bool Same(const gfx::Surface& a, const gfx::Surface& b)
    {
        for (int y = 0; y < kDrawnHeight; ++y)
            for (int x = 0; x < kDrawnWidth; ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    return false;
        return true;
    }
    static constexpr int kDrawnWidth = 70, kDrawnHeight = 50;

    ShellHarness shell;
    vx::test::TempDir dir, program, temporary;
};

// Before, the worker waited in open() for a writer while it held the image's lock, and
// the window waited for that lock in its paint: nothing could be saved any more.
TEST_F(FaultyFiles, PicturesNamingAFifoLeaveOpenEditSaveAndPlayWorkingWithTheWarning)
{
    const vx::test::FifoWatchdog watchdog({dir / "back.png", dir / "photo.png"}, std::chrono::seconds(60));
    ASSERT_TRUE(watchdog.made());
    const fs::path path = dir / "panel.vxp";
    vx::test::writeFile(path, CProjectFile::Wrap(panel("back.png", "photo.png")));

    ASSERT_NE(Open(path), nullptr);
    ASSERT_TRUE(Shown());
    CEditorObject* label = Object(u"label");
    ASSERT_NE(label, nullptr);
    View()->GetEditor().UnselectAll();
    View()->GetEditor().SelectObject(*label, true);
    View()->GetCanvas().setFocus();
    QTest::keyClick(&View()->GetCanvas(), Qt::Key_Right);
    ASSERT_TRUE(shell.app->GetProject()->IsModified()) << "the nudge is an edit";
    ASSERT_TRUE(Shown());

    ASSERT_TRUE(Run(CommandId::FileSave));
    EXPECT_FALSE(shell.app->GetProject()->IsModified());
    std::string xml;
    ASSERT_TRUE(CProjectFile::ReadDocumentText(path, xml).ok());
    EXPECT_NE(xml.find("photo.png"), std::string::npos) << "the names are kept as they were";
    EXPECT_NE(xml.find("back.png"), std::string::npos);

    shell.prompts.messages.clear();
    ASSERT_TRUE(Run(CommandId::Play));
    const QString output = Output();
    const auto warning = [&](const char* owner, const char* caption, const char* file) {
        return QStringLiteral("Warning in %1 object: Picture file cannot be read (object property %2 %3)")
            .arg(QLatin1String(owner), QLatin1String(caption), QString::fromStdString((dir / file).string()));
    };
    EXPECT_TRUE(output.contains(warning("photo", "Image", "photo.png"))) << output.toStdString();
    EXPECT_TRUE(output.contains(warning("page", "Background image", "back.png"))) << output.toStdString();
    ASSERT_FALSE(shell.prompts.messages.empty());
    EXPECT_TRUE(shell.prompts.messages[0].text.startsWith(QStringLiteral("Warnings which would result")));
    EXPECT_FALSE(watchdog.fired()) << "something waited on a FIFO";
}

// 0444 is the person's protection, for the superuser as much as for anyone: the save is
// refused with the message of a denied write, and nothing of the file changes.
TEST_F(FaultyFiles, ASaveOverAReadOnlyProjectOrTargetIsRefusedAndTheProjectStaysModified)
{
    const fs::path path = dir / "panel.vxp";
    vx::test::writeFile(path, CProjectFile::Wrap(panel("", "")));
    ASSERT_NE(Open(path), nullptr);
    ASSERT_TRUE(ShellHarness::runUntil([&] { return Object(u"label") != nullptr; }));
    const std::string before = vx::test::readFile(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    View()->GetEditor().UnselectAll();
    View()->GetEditor().SelectObject(*Object(u"label"), true);
    View()->GetCanvas().setFocus();
    QTest::keyClick(&View()->GetCanvas(), Qt::Key_Right);
    ASSERT_TRUE(shell.app->GetProject()->IsModified());

    shell.prompts.messages.clear();
    Run(CommandId::FileSave);
    const QString denied = QStringLiteral("Access to %1 was denied.").arg(QString::fromStdString(path.string()));
    ASSERT_EQ(shell.prompts.messages.size(), 1u);
    EXPECT_EQ(shell.prompts.messages[0].text, denied);
    EXPECT_TRUE(shell.app->GetProject()->IsModified());
    EXPECT_EQ(vx::test::readFile(path), before);
    EXPECT_EQ(modeOf(path), 0444u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "no temporary file is left";

    // Generate over a read-only target: the same message, the old target kept.
    const fs::path target = dir / "panel.ddd";
    vx::test::writeFile(target, "old target");
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    shell.prompts.messages.clear();
    shell.prompts.fileAnswers.push_back(QString::fromStdString(target.string()));
    Run(CommandId::GenerateBinary);
    ASSERT_FALSE(shell.prompts.messages.empty());
    EXPECT_EQ(shell.prompts.messages.back().text,
              QStringLiteral("Access to %1 was denied.").arg(QString::fromStdString(target.string())));
    EXPECT_FALSE(Output().contains(QStringLiteral("Saving target binary... 100 %"))) << Output().toStdString();
    EXPECT_EQ(vx::test::readFile(target), "old target");
    EXPECT_EQ(modeOf(target), 0444u);

    // Writable again, the save goes through and the file keeps the mode it was given.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(Run(CommandId::FileSave));
    EXPECT_FALSE(shell.app->GetProject()->IsModified());
    EXPECT_NE(vx::test::readFile(path), before);
    EXPECT_EQ(modeOf(path), 0640u);
}

int occurrences(const QString& text, const QString& part)
{
    return int(text.count(part));
}

// A program folder of its own: the built one's pictures, and a styles folder of links to
// the built one's files beside the damaged libraries the test writes into it.
class ProgramFolder {
public:
    ProgramFolder()
    {
        fs::create_directory_symlink(vx::test::programPath("art"), folder / "art");
        fs::create_directories(Styles());
        for (const fs::directory_entry& entry : fs::directory_iterator(vx::test::programPath("Styles")))
            if (entry.path().filename() != "Theme_Dune.so")
                fs::create_symlink(fs::absolute(entry.path()), Styles() / entry.path().filename());
    }
    fs::path Styles() const { return folder / "Styles"; }
    fs::path path() const { return folder.path(); }

private:
    vx::test::TempDir folder;
};

// Damaged theme libraries: the editor starts with the others and its output pane names
// each file left out, once, with the reason.
TEST(DamagedThemeLibraries, AreLeftOutAndNamedOnceInTheOutputPane)
{
    ProgramFolder program;
    const std::string dune = vx::test::readFile(vx::test::programPath("Styles/Theme_Dune.so"));
    ASSERT_GT(vx::test::loadableEnd(dune), 50000u);
    // Each damaged copy under a name of its own, the first under Dune's.
    const std::vector<vx::test::DamagedLibrary> damaged = vx::test::damagedCopies(dune);
    std::vector<fs::path> files;
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        const std::string name = i == 0 ? std::string("Theme_Dune.so") : "Theme_Damaged" + std::to_string(i) + ".so";
        files.push_back(program.Styles() / name);
        vx::test::writeFile(files.back(), damaged[i].bytes);
    }

    ShellHarness shell(program.path());
    ASSERT_TRUE(shell.start());
    const QString output = shell.frame().OutputBar().Text();
    EXPECT_EQ(occurrences(output, QStringLiteral("Style left out: ")), int(damaged.size())) << output.toStdString();
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        const QString line = QStringLiteral("Style left out: %1: %2")
                                 .arg(QString::fromStdString(files[i].string()),
                                      QString::fromStdString(damaged[i].reason));
        EXPECT_EQ(occurrences(output, line), 1) << damaged[i].what << "\n" << output.toStdString();
    }
    // The whole ones serve as before.
    CStyles& styles = CStyles::Get();
    EXPECT_EQ(styles.GetCount(), 3);
    for (const char16_t* name : {u"Alloy", u"Lacquer", u"Timber"})
        EXPECT_NE(styles.FindStyle(name), nullptr);
    EXPECT_EQ(styles.FindStyle(u"Dune"), nullptr);
    shell.exit();
}

// A page with a slider and a meter of a style this machine lacks, a knob of one it has, and
// pictures whole, cut short and missing.
std::string styledPanel()
{
    const auto object = [](const char* type, const char* name, const char* children, int left) {
        return std::string("<object><type>") + type + "</type><objectName>" + name + "</objectName>" + children
            + "<posLeft>" + std::to_string(left) + "</posLeft><posTop>10</posTop><posRight>" + std::to_string(left + 70)
            + "</posRight><posBottom>60</posBottom></object>";
    };
    return std::string(R"(<?xml version="1.0" standalone="yes" encoding="UTF-8"?>
<project formatVersion="2" pageSize="320x240"><page><name>Start</name><pageType>Initial</pageType>)")
        + object("slider", "level", "<style>Sandstone</style>", 0)
        + object("meter", "gauge", "<style>Sandstone</style>", 80)
        + object("image", "whole", "<relPath>whole.jpg</relPath>", 160)
        + object("image", "cut", "<relPath>cut.jpg</relPath>", 240)
        + object("image", "ghost", "<relPath>ghost.jpg</relPath>", 240)
        + object("knob", "turn", "<style>Alloy</style>", 0)
        + "</page></project>";
}

TEST_F(FaultyFiles, PlayWarnsOncePerMissingStyleAndLeavesACutPictureOutOfCanvasAndTarget)
{
    FIBITMAP* colours = FreeImage_Allocate(70, 50, 24);
    ASSERT_NE(colours, nullptr);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 70 * 3; ++x)
            FreeImage_GetScanLine(colours, y)[x] = BYTE((uint32_t(x) * 2654435761u + uint32_t(y) * 40503u) >> 13);
    ASSERT_TRUE(FreeImage_Save(FIF_JPEG, colours, (dir / "whole.jpg").c_str(), 0));
    FreeImage_Unload(colours);
    const std::string whole = vx::test::readFile(dir / "whole.jpg");
    vx::test::writeFile(dir / "cut.jpg", whole.substr(0, whole.size() / 2));
    const fs::path path = dir / "panel.vxp";
    vx::test::writeFile(path, CProjectFile::Wrap(styledPanel()));

    ASSERT_NE(Open(path), nullptr);
    ASSERT_TRUE(ShellHarness::runUntil([&] { return Object(u"ghost") != nullptr; }));
    (void)View()->GetCanvas().viewport()->grab();
    // The cut picture is drawn as the missing one is, not as the half that was read.
    const gfx::Surface cut = Drawn(u"cut");
    EXPECT_TRUE(Same(cut, Drawn(u"ghost")));
    EXPECT_FALSE(Same(cut, Drawn(u"whole")));

    // The style gallery marks an installed style the selection has, and none for the style
    // this machine lacks: the stored name is neither replaced nor shown as another.
    const auto galleryAfterSelecting = [&](std::u16string_view name, int32_t index) {
        View()->GetEditor().UnselectAll();
        View()->GetEditor().SelectObject(*Object(name), true);
        return ShellHarness::runUntil([&] { return shell.frame().GetRibbonIndex(CommandId::StyleGallery) == index; });
    };
    EXPECT_TRUE(galleryAfterSelecting(u"turn", CStyles::Get().FindStyleIndex(u"Alloy")));
    EXPECT_TRUE(galleryAfterSelecting(u"level", -1));
    EXPECT_EQ(Object(u"level")->GetStyleName(), u"Sandstone");

    shell.prompts.messages.clear();
    ASSERT_TRUE(Run(CommandId::Play));
    const QString output = Output();
    EXPECT_EQ(occurrences(output, QStringLiteral("Style is not installed")), 1) << output.toStdString();
    EXPECT_EQ(occurrences(output, QStringLiteral("Warning in level object: Style is not installed: Sandstone "
                                                 "(2 objects, first level)")),
              1)
        << output.toStdString();
    const QString unreadable = QStringLiteral("Warning in cut object: Picture file cannot be read (object property "
                                              "Image %1)")
                                   .arg(QString::fromStdString((dir / "cut.jpg").string()));
    EXPECT_EQ(occurrences(output, unreadable), 1) << output.toStdString();
    EXPECT_EQ(occurrences(output, QStringLiteral("Picture file cannot be read")), 2) << output.toStdString();
    ASSERT_FALSE(shell.prompts.messages.empty());
    EXPECT_TRUE(shell.prompts.messages[0].text.startsWith(QStringLiteral("Warnings which would result")));
    EXPECT_EQ(Object(u"level")->GetStyleName(), u"Sandstone");
    EXPECT_EQ(Object(u"gauge")->GetStyleName(), u"Sandstone");
    ASSERT_TRUE(Run(CommandId::FileSave));
    std::string xml;
    ASSERT_TRUE(CProjectFile::ReadDocumentText(path, xml).ok());
    EXPECT_EQ(vx::test::occurrences(xml, "<style>Sandstone</style>"), 2u) << xml;
}

} // namespace
