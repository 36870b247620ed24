// The editor as assembled, against files a person cannot expect to behave: pictures that
// name a FIFO never stop the window, and a save never replaces a file made read-only.

#include <gtest/gtest.h>

#include <QTest>
#include <sys/stat.h>

#include <chrono>

#include "diagram/CommandId.h"
#include "diagram/view/DDiagramView.h"
#include "editor/objects/CEditorObject.h"
#include "editor/objects/CObjectNames.h"
#include "editor/project/document/CProject.h"
#include "editor/project/document/CProjectFile.h"
#include "editor/shell/commands/CMainFrameCommands.h"
#include "editor/shell/commands/CTargetCommands.h"
#include "editor/shell/frame/CMainFrame.h"
#include "editor/views/page/CChildViewPage.h"
#include "editor/views/page/DDiagramEditor.h"
#include "editor/views/panes/COutputBar.h"
#include "tests/support/FifoWatchdog.h"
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

} // namespace
