// Running out of memory while compiling is a compile error naming the object, never the
// end of the program. This test program fails allocations on purpose (FailingAllocator).

#include <gtest/gtest.h>

#include <algorithm>

#include "editor/document/CompileDiagnostic.h"
#include "editor/objects/CEditorObject.h"
#include "editor/objects/CObjectNames.h"
#include "editor/project/compile/CCompileStartup.h"
#include "editor/project/compile/CProjectCompiler.h"
#include "editor/project/compile/CTargetDriver.h"
#include "editor/project/compile/CompileMessages.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/editor/ProjectHarness.h"

namespace {

using vx::test::ProjectHarness;
using vx::test::RecordingProjectOutput;
using vx::test::SetValue;
using vx::test::FailingAllocations;

// The class number handed to CreateObject for the text objects that AddText makes.
constexpr int32_t kText = 2;

struct CompileOutOfMemory : ::testing::Test {
    // The project lives in the temporary folder, beside the target file the tests write.
    void SetUp() override { harness.project->SetPath(folder / "p.vxp"); }
    // Creates the object on the page, names it and places it 290 wide and 40 tall at the given
    // top. It then sets its Appearance Text. The page owns the object; the returned reference is
    // to the page's object.
    CEditorObject& AddText(CPage& page, std::u16string_view name, std::u16string_view text, int32_t top)
    {
        CEditorObject& object = page.AddObject(CEditorObject::CreateObject(kText, &page));
        CObjectNames::InitObjectName(object, name);
        object.SetRect(10, top, 300, top + 40);
        SetValue(object, u"Appearance", u"Text", text);
        return object;
    }
    std::filesystem::path Target() const { return folder / "p.ddd"; }

    const CCompileStartup startup;
    vx::test::TempDir folder;
    ProjectHarness harness;
};

TEST_F(CompileOutOfMemory, AnObjectWhoseCompileRunsOutIsAnErrorAndTheOthersCompile)
{
    // Copied while it is drawn: 8 MiB of UTF-16, past the 6 MiB the allocator then gives.
    constexpr std::size_t kFailFrom = 6u << 20;
    const std::u16string essay(4u << 20, u'x');
    CPage& page = harness.project->AddPage();
    AddText(page, u"label", u"Level", 10);
    AddText(page, u"essay", essay, 100);
    // An existing target lets the test see that a failed compile leaves it untouched.
    vx::test::writeFile(Target(), "old target");

    CTargetDriver driver(*harness.project);
    {
        // Allocations past 6 MiB fail only while full lives. The braces end the limit before the
        // checks, which allocate memory themselves.
        const FailingAllocations full(kFailFrom);
        EXPECT_FALSE(driver.SaveTargetBinary(Target()));
    }
    // Result is a set of bits; only the compile-error bit is checked.
    EXPECT_EQ(driver.Result() & kCompileError, uint32_t(kCompileError));
    EXPECT_TRUE(harness.output.Has(u"\r\nError in essay object: Not enough memory to compile the object"))
        << "the line names the object";
    // The label object compiled, so no error line names it.
    EXPECT_FALSE(harness.output.Has(u"Error in label object"));
    // The compile still runs to its end, and the last prompt tells that errors were found.
    EXPECT_TRUE(harness.output.Has(CompileMessages::kDone));
    EXPECT_EQ(harness.prompts.messages.back(), CompileMessages::kErrorsFound);
    EXPECT_EQ(vx::test::readFile(Target()), "old target");

    // The model kept every character: with the memory back, the same project compiles.
    harness.project->SetModified(true);
    EXPECT_TRUE(driver.SaveTargetBinary(Target()));
    // With memory back, the second save replaces the old target.
    EXPECT_NE(vx::test::readFile(Target()), "old target");
}

TEST_F(CompileOutOfMemory, ABackgroundWhoseConversionRunsOutIsAnErrorOfItsPageAtAnyThreadCount)
{
    // The background scaled to a 5000 by 5000 page needs about 100 MiB at once; the
    // conversion may run on another thread, its shortage still belongs to its page.
    std::filesystem::copy_file(vx::test::fixturePath("images/rgb24.bmp"), folder / "back.bmp");
    harness.project->Settings().target.pageSize = u"5000x5000";
    CPage& first = harness.project->AddPage();
    first.SetName(u"first");
    AddText(first, u"label", u"Level", 10);
    CPage& pictured = harness.project->AddPage();
    pictured.SetName(u"pictured");
    pictured.SetBackgroundImage(u"back.bmp");
    AddText(pictured, u"other", u"Flow", 10);

    // The same shortage is checked with one, two and eight threads.
    const int threadCounts[] = {1, 2, 8};
    for (const int threads : threadCounts) {
        // The output is cleared each round, so the checks below see one compile only.
        harness.output.Clear();
        CCompiledTarget compiled;
        {
            // 64 MiB is less than the roughly 100 MiB the scaled background needs at once.
            const FailingAllocations full(64u << 20);
            compiled = CProjectCompiler::Compile(*harness.project,
                                                 {.threads = threads, .reuse = ConversionReuse::On, .pageDone = {}});
        }
        EXPECT_TRUE(compiled.HasErrors()) << threads << " threads";
        // One error line, under the pictured page's heading.
        std::vector<std::u16string> texts;
        for (const RecordingProjectOutput::Line& line : harness.output.lines)
            texts.push_back(line.text);
        const auto error = std::find(texts.begin(), texts.end(),
                                     u"\r\nError in page object: Not enough memory to compile the object");
        const auto heading = std::find_if(texts.begin(), texts.end(),
                                          [](const std::u16string& text) { return text.find(u"Page pictured") != text.npos; });
        ASSERT_NE(error, texts.end()) << threads << " threads";
        // If no heading were found, the end iterator would not be less than the error and the
        // check would fail.
        EXPECT_LT(heading, error) << threads << " threads";
        // The shortage is reported once, and not also by the project-wide message checked below.
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [](const std::u16string& text) { return text.find(u"Not enough memory") != text.npos; }),
                  1)
            << threads << " threads";
        EXPECT_FALSE(harness.output.Has(CompileMessages::kOutOfMemory)) << threads << " threads";
        EXPECT_TRUE(harness.output.Has(CompileMessages::kDone)) << threads << " threads";
    }
}

TEST_F(CompileOutOfMemory, TheTargetItselfRunningOutIsAnErrorOfTheProject)
{
    CPage& page = harness.project->AddPage();
    AddText(page, u"label", u"Level", 10);
    CTargetDriver driver(*harness.project);
    {
        // Less than the target's first step of growth.
        const FailingAllocations full(512u << 10);
        EXPECT_FALSE(driver.SaveTargetBinary(Target()));
    }
    EXPECT_EQ(driver.Result() & kCompileError, uint32_t(kCompileError));
    EXPECT_TRUE(harness.output.Has(CompileMessages::kOutOfMemory));
    // No target existed before, and none is written.
    EXPECT_FALSE(std::filesystem::exists(Target()));
}

} // namespace
