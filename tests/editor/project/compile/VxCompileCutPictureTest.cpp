// Pictures cut short in the middle of their pixels (a copy that stopped, a full disk),
// compiled by vx-compile as a person runs it: each is named once as a file that cannot be
// read and left out, so the target is the one compiled without the file; whole, the same
// file compiles without a word.

#include <gtest/gtest.h>

#include <FreeImage.h>

#include <filesystem>
#include <string>

#include "tests/support/PictureFiles.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ToolProcess.h"

namespace {

namespace fs = std::filesystem;
using vx::test::occurrences;

// One picture format: name labels the test, file is the picture's name in the project, whole
// builds the complete bytes, given a scratch folder.
struct CutPicture {
    const char* name;
    const char* file;
    std::string (*whole)(const fs::path& folder);
};

// Lets googletest print a parameter by its name instead of its bytes.
std::ostream& operator<<(std::ostream& out, const CutPicture& picture)
{
    return out << picture.name;
}

// A picture of scattered colours (so that no format makes it small) saved by the image
// library in format.
std::string saved(const fs::path& folder, FREE_IMAGE_FORMAT format, const char* name)
{
    // The image library writes into this folder, so it must exist before the save.
    fs::create_directories(folder);
    // 24 bits a pixel makes each row 120 times 3 bytes, which the inner loop fills byte by byte.
    FIBITMAP* bitmap = FreeImage_Allocate(120, 80, 24);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120 * 3; ++x)
            FreeImage_GetScanLine(bitmap, y)[x] = BYTE((uint32_t(x) * 2654435761u + uint32_t(y) * 40503u) >> 13);
    const bool written = FreeImage_Save(format, bitmap, (folder / name).c_str(), 0) != 0;
    FreeImage_Unload(bitmap);
    // A failed save gives an empty string, which the test's size check rejects before anything is
    // compiled.
    return written ? vx::test::readFile(folder / name) : std::string();
}

// One page with one image object named photo whose relPath is the bare file name, so vx-compile
// looks for it beside panel.xml.
std::string project(const char* file)
{
    return std::string(R"(<?xml version="1.0" standalone="yes" encoding="UTF-8"?>
<project formatVersion="2" pageSize="320x240"><page><name>Start</name><pageType>Initial</pageType>)")
        + "<object><type>image</type><objectName>photo</objectName><posLeft>10</posLeft><posTop>20</posTop>"
        + "<posRight>170</posRight><posBottom>100</posBottom><relPath>" + file + "</relPath></object></page></project>";
}

class VxCompileCutPicture : public ::testing::TestWithParam<CutPicture> {
protected:
    vx::test::ToolRun Compile()
    {
        // The project is written again at each compile, so every run sees the picture as it lies
        // at that moment.
        vx::test::writeFile(folder / "panel.xml", project(GetParam().file));
        return vx::test::runTool("vx-compile", {(folder / "panel.xml").string(), Target().string()}, folder.path());
    }
    fs::path Target() const { return folder / "panel.ddd"; }
    fs::path Picture() const { return folder / GetParam().file; }

    vx::test::TempDir folder;
};

TEST_P(VxCompileCutPicture, IsNamedOnceAsUnreadableAndLeftOut)
{
    // Built in a subfolder so that a saved copy never lands at Picture(), which the test writes
    // and removes itself.
    const std::string whole = GetParam().whole(folder.path() / "source");
    // A cut needs room to fall in the middle of the pixels; a picture of a few hundred bytes could
    // end inside its header.
    ASSERT_GT(whole.size(), 1000u);
    const std::string warning = "Warning in photo object: Picture file cannot be read (object property Image "
        + Picture().string() + ")";

    vx::test::writeFile(Picture(), whole);
    const vx::test::ToolRun present = Compile();
    ASSERT_TRUE(present.finished) << "vx-compile did not end";
    EXPECT_EQ(present.status, 0) << present.out << present.err;
    EXPECT_EQ(present.out.find("Warning"), std::string::npos) << present.out;
    const std::string withPicture = vx::test::readFile(Target());

    fs::remove(Picture());
    const vx::test::ToolRun missing = Compile();
    ASSERT_EQ(missing.status, 0) << missing.out << missing.err;
    const std::string withoutPicture = vx::test::readFile(Target());
    // If the picture left no trace, the cut runs below could match the missing run without proving
    // anything.
    ASSERT_NE(withoutPicture, withPicture);

    // Cuts at half and nine tenths: a 20000-byte picture is written as 10000 and then as 18000
    // bytes.
    for (const std::size_t kept : {whole.size() / 2, whole.size() * 9 / 10}) {
        SCOPED_TRACE(kept);
        vx::test::writeFile(Picture(), whole.substr(0, kept));
        const vx::test::ToolRun cut = Compile();
        ASSERT_TRUE(cut.finished) << "vx-compile did not end";
        EXPECT_EQ(cut.status, 0) << cut.out << cut.err;
        EXPECT_EQ(occurrences(cut.out, warning), 1u) << cut.out;
        // Together with the line above, the cut file gives exactly one warning and no other.
        EXPECT_EQ(occurrences(cut.out, "Warning"), 1u) << cut.out;
        // Equal to the run without the file shows that none of the partly read pixels reached the
        // target.
        EXPECT_EQ(vx::test::readFile(Target()), withoutPicture) << "the part that was read went into the target";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachFormat, VxCompileCutPicture,
    ::testing::Values(CutPicture{"Bmp", "pic.bmp",
                                 [](const fs::path& folder) { return saved(folder, FIF_BMP, "pic.bmp"); }},
                      CutPicture{"ThirtyTwoBitBmp", "pic32.bmp",
                                 [](const fs::path&) {
                                     return vx::test::bmp32(100, 60, vx::test::BmpHeader::Rgb,
                                                            [](int x, int y) {
                                                                return uint32_t(x * 2 + y) * 0x10203u;
                                                            });
                                 }},
                      CutPicture{"Jpeg", "pic.jpg",
                                 [](const fs::path& folder) { return saved(folder, FIF_JPEG, "pic.jpg"); }},
                      CutPicture{"Tiff", "pic.tif",
                                 [](const fs::path&) { return vx::test::greyTiffDirectoryFirst(120, 80, 200); }},
                      CutPicture{"Png", "pic.png",
                                 [](const fs::path& folder) { return saved(folder, FIF_PNG, "pic.png"); }}),
    [](const ::testing::TestParamInfo<CutPicture>& info) { return std::string(info.param.name); });

} // namespace
