// The real editor offscreen: a picture named relative to the project is looked for in the
// folder of the project the object belongs to, in the page view's previews and in
// Generate alike. A project opened later, or one made with New and never saved, never
// takes an earlier project's file of the same name.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "diagram/CommandId.h"
#include "editor/objects/CEditorObject.h"
#include "editor/objects/CObjectNames.h"
#include "editor/project/document/CProject.h"
#include "editor/project/document/CProjectFile.h"
#include "editor/shell/frame/CMainFrame.h"
#include "editor/views/page/CChildViewPage.h"
#include "editor/views/panes/COutputBar.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Surface.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/editor/ShellHarness.h"

namespace {

namespace fs = std::filesystem;
using vx::test::ShellHarness;

constexpr int32_t kImageObject = 1;

// One page with an image of 80 x 50 at (10, 10) naming "pic.jpg" beside the project.
constexpr std::string_view kPanel = R"(<?xml version="1.0" standalone="yes" encoding="UTF-8"?>
<project formatVersion="2" pageSize="320x240"><page><name>Start</name><originalName>Start</originalName>
<pageType>Initial</pageType><object><type>image</type><objectName>image-1</objectName><posLeft>10</posLeft>
<posTop>10</posTop><posRight>90</posRight><posBottom>60</posBottom><relPath>pic.jpg</relPath></object></page></project>)";

class ProjectPictures : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(shell.start()); }

    bool Run(CommandId id) { return shell.app->Commands().execute(ToInt(id)); }
    CProject& Project() { return *shell.app->GetProject(); }
    // The first page open in its view, as a double click on its item opens it.
    CChildViewPage* OpenFirstPage()
    {
        (void)shell.frame().OpenPage(Project().GetPage(0));
        CChildViewPage* view = nullptr;
        ShellHarness::runUntil([&] {
            view = shell.frame().GetActiveView();
            return view && view->GetPage();
        });
        return view && view->GetPage() ? view : nullptr;
    }
    // Whether the object's preview, once the worker drew it, shows a picture at its centre.
    static bool ShowsPicture(CEditorObject& object)
    {
        EXPECT_TRUE(ShellHarness::runUntil([&] { return object.HasPreview(); })) << "no preview was drawn";
        gfx::Surface surface(80, 50);
        gfx::DeviceContext dc(surface);
        object.Draw(dc, 0, 0, 80, 50);
        return (surface.pixel(40, 25) >> 24) != 0;
    }

    ShellHarness shell;
    vx::test::TempDir first, second;
};

TEST_F(ProjectPictures, ANewOrLaterProjectNeverTakesAnEarlierProjectsFile)
{
    const fs::path picture = vx::test::programPath("placeholders") / "placeholder.jpg";
    vx::test::writeFile(first / "a.vxp", CProjectFile::Wrap(kPanel));
    fs::copy_file(picture, first / "pic.jpg");
    shell.app->OpenDocumentFile(first / "a.vxp");
    ASSERT_NE(shell.app->GetProject(), nullptr);
    CChildViewPage* view = OpenFirstPage();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetContainer().GetSize(), 1);
    EXPECT_TRUE(ShowsPicture(*view->GetObjectAt(0))) << "the project's own picture";

    // New: a project without a file has no folder to take "pic.jpg" from.
    shell.prompts.answers.push_back(Prompts::Answer::Yes);   // leave the open project
    ASSERT_TRUE(Run(CommandId::FileNew));
    ASSERT_EQ(Project().GetFullPath(), fs::path());
    view = OpenFirstPage();
    ASSERT_NE(view, nullptr);
    std::unique_ptr<CEditorObject> made = CEditorObject::CreateObject(kImageObject, view->GetPage());
    made->SetRect(10, 10, 90, 60);
    CObjectNames::InitObjectName(*made, u"image-1");
    made->FindProperty(u"Appearance", u"Image")->SetValue(CPropertyValue(u"pic.jpg"));
    CEditorObject& unsaved = *made;
    view->GetEditor().AddObject(std::move(made));
    EXPECT_FALSE(ShowsPicture(unsaved));

    // Another project in another folder names the same file, which is not there.
    vx::test::writeFile(second / "b.vxp", CProjectFile::Wrap(kPanel));
    shell.prompts.answers.push_back(Prompts::Answer::No);   // the new project is not saved
    shell.app->OpenDocumentFile(second / "b.vxp");
    ASSERT_EQ(Project().GetFullPath(), second / "b.vxp");
    view = OpenFirstPage();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(ShowsPicture(*view->GetObjectAt(0)));

    // Generate looks in the same folder, and says so.
    shell.frame().OutputBar().Clear();
    shell.prompts.fileAnswers.push_back(QString::fromStdString((second / "b.ddd").string()));
    ASSERT_TRUE(Run(CommandId::GenerateBinary));
    const QString output = shell.frame().OutputBar().Text();
    EXPECT_TRUE(output.contains(QString::fromStdString((second / "pic.jpg").string()))) << output.toStdString();
    EXPECT_FALSE(output.contains(QString::fromStdString(first.path().string()))) << output.toStdString();
}

} // namespace
