// The compile converts its pictures on several threads and keeps each conversion for
// the pages that use the same picture again; the target file must not notice: it is the
// same byte for byte at any thread count and with the reuse switched off (each picture
// then converted where it is collected, one after another). Run again
// under ThreadSanitizer (make test).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "editor/document/CObjectTypeTable.h"
#include "editor/objects/CEditorObject.h"
#include "editor/project/compile/CCompileStartup.h"
#include "editor/project/compile/CProjectCompiler.h"
#include "foundation/TextHelpers.h"
#include "foundation/target/TargetFormat.h"
#include "foundation/target/TargetImage.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/editor/ProjectHarness.h"

namespace {

using vx::test::ProjectHarness;
using vx::test::SetValue;

std::string readText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

uint32_t wordAt(std::span<const uint8_t> bytes, std::size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16
        | uint32_t(bytes[at + 3]) << 24;
}

// The image chunks at the top level of a target file.
int imageChunks(std::span<const uint8_t> bytes)
{
    int count = 0;
    for (std::size_t at = 12; at + 12 <= bytes.size(); at += 8 + std::size_t(wordAt(bytes, at + 4)))
        count += target::isImageChunk(wordAt(bytes, at)) ? 1 : 0;
    return count;
}

struct CompileRun {
    const char* name;
    CCompileOptions options;
};

const CompileRun kRuns[] = {
    {"1 thread", {.threads = 1, .reuse = ConversionReuse::On, .pageDone = {}}},
    {"2 threads", {.threads = 2, .reuse = ConversionReuse::On, .pageDone = {}}},
    {"8 threads", {.threads = 8, .reuse = ConversionReuse::On, .pageDone = {}}},
    {"reuse off", {.threads = 1, .reuse = ConversionReuse::Off, .pageDone = {}}},
};

class ThreadedCompile : public ::testing::Test {
protected:
    // Compiles the harness's project once per run and expects every file equal to the
    // first, and the progress lines counted the same.
    DByteBuffer CompileEveryWay()
    {
        DByteBuffer first;
        std::vector<std::u16string> firstProgress;
        for (const CompileRun& run : kRuns) {
            harness.output.progress.clear();
            const CCompiledTarget compiled = CProjectCompiler::Compile(*harness.project, run.options);
            EXPECT_FALSE(compiled.HasErrors()) << run.name;
            EXPECT_FALSE(compiled.bytes.empty()) << run.name;
            if (first.empty()) {
                first = compiled.bytes;
                firstProgress = harness.output.progress;
                continue;
            }
            EXPECT_TRUE(compiled.bytes == first) << run.name << " writes another file";
            EXPECT_EQ(harness.output.progress, firstProgress) << run.name;
        }
        return first;
    }

    const CCompileStartup startup{vx::test::programPath("Styles")};
    vx::test::TempDir folder;
    ProjectHarness harness;
};

TEST_F(ThreadedCompile, TheSampleOfEveryObjectIsTheSameFileAtAnyThreadCount)
{
    ASSERT_TRUE(harness.Read(readText(vx::test::fixturePath("project/every_object.xml"))).ok());
    harness.project->SetPath(folder / "every_object.vxp");
    CompileEveryWay();
}

TEST_F(ThreadedCompile, RepeatedAndDistinctPicturesAreWrittenOnceEachInTheSameOrder)
{
    const std::vector<std::string> files{"rgb24.bmp", "rgba.png", "palette.png", "rgb16.png"};
    for (const std::string& file : files)
        std::filesystem::copy_file(vx::test::fixturePath("images/" + file), folder / file);
    vx::test::writeFile(folder / "broken.png", "not a picture");
    harness.project->SetPath(folder / "pictures.vxp");

    // Backgrounds repeat and differ, one file comes twice with another transparency,
    // one is missing and one does not load: every page still takes its entry.
    struct PageCase {
        std::string background;
        int32_t transparency;
        std::string objectPicture;
    };
    const PageCase pages[] = {
        {"rgb24.bmp", 0, "rgba.png"},     {"rgba.png", 0, "rgb24.bmp"},    {"rgb24.bmp", 0, "rgba.png"},
        {"palette.png", 0, "rgba.png"},   {"rgb24.bmp", 80, "palette.png"}, {"missing.png", 0, "rgb16.png"},
        {"broken.png", 0, "broken.png"},  {"rgb16.png", 0, "rgb24.bmp"},   {"rgba.png", 0, ""},
        {"palette.png", 0, "rgba.png"},   {"rgb24.bmp", 0, "rgb24.bmp"},   {"rgb16.png", 0, "palette.png"},
    };
    int32_t index = 0;
    for (const PageCase& c : pages) {
        CPage& page = harness.project->AddPage(index == 0 ? int32_t(target::PageType::Initial)
                                                          : int32_t(target::PageType::Normal));
        page.SetName(u"Page " + utf8ToWide(std::to_string(++index)));
        page.SetBackgroundImage(utf8ToWide(c.background));
        page.SetBackgroundTransparency(c.transparency);
        auto image = CEditorObject::CreateObject(CObjectTypeTable::GetObjectTypeIndex(u"image", 2), &page);
        image->SetRect(10, 10, 110 + index % 3, 90);   // repeated sizes, so equal keys recur
        if (!c.objectPicture.empty())
            SetValue(*image, u"Appearance", u"Image", utf8ToWide((folder / c.objectPicture).string()));
        page.AddObject(std::move(image));
        auto field = CEditorObject::CreateObject(CObjectTypeTable::GetObjectTypeIndex(u"textField", 2), &page);
        field->SetRect(200, 10, 400, 60);
        page.AddObject(std::move(field));
    }
    const DByteBuffer bytes = CompileEveryWay();
    // Five distinct backgrounds (rgb24 at two transparencies) and the object pictures by
    // file and width: equal content is written once whichever way it was converted.
    std::set<std::pair<std::string, int>> objectPictures;
    for (std::size_t i = 0; i < std::size(pages); ++i)
        if (!pages[i].objectPicture.empty() && pages[i].objectPicture != "broken.png")
            objectPictures.emplace(pages[i].objectPicture, int(i + 1) % 3);
    EXPECT_EQ(imageChunks(bytes), 5 + int(objectPictures.size()));
}

} // namespace
