// Picture files as a person has them (16-bit grey from a scanner, with alpha too, 32-bit
// BMPs from paint programs) in image objects, compiled and shown by the engine from the
// target: what the file holds is what the panel shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/document/CObjectTypeTable.h"
#include "editor/objects/CEditorObject.h"
#include "foundation/TextHelpers.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/editor/ObjectRoundTrip.h"

namespace {

using vx::test::BmpHeader;
using vx::test::ObjectRoundTrip;
using vx::test::PagePixels;

constexpr int32_t kImageType = 1;
constexpr int kWidth = 10, kHeight = 6;
constexpr uint32_t kShownBackground = ObjectRoundTrip::kBackground & 0xFFFFFF;

// Left half 20000, right half 30000: their top bytes are 78 (0x4E) and 117 (0x75).
int halves(int x, int)
{
    return x < kWidth / 2 ? 20000 : 30000;
}

struct Picture {
    const char* what;
    const char* file;
    // Writes the file; false when it could not.
    std::function<bool(const std::filesystem::path&)> write;
    // What the page shows on the picture's left and right halves (0xRRGGBB); nothing when
    // the file cannot be read and is left out.
    bool readable;
    uint32_t left, right;
};

bool written(const std::filesystem::path& path, const std::string& bytes)
{
    vx::test::writeFile(path, bytes);
    return true;
}

std::function<bool(const std::filesystem::path&)> grey(FREE_IMAGE_FORMAT format, bool eightBits)
{
    return [=](const std::filesystem::path& path) {
        return vx::test::writeGrey(path, format, kWidth, kHeight, eightBits, halves);
    };
}

std::function<bool(const std::filesystem::path&)> bmp(BmpHeader header, uint32_t left, uint32_t right)
{
    return [=](const std::filesystem::path& path) {
        return written(path, vx::test::bmp32(kWidth, kHeight, header,
                                             [&](int x, int) { return x < kWidth / 2 ? left : right; }));
    };
}

TEST(PictureFilesRoundTrip, EachPictureShowsWhatItsFileHolds)
{
    const Picture pictures[] = {
        {"8-bit grey PNG", "grey8.png", grey(FIF_PNG, true), true, 0x4E4E4E, 0x757575},
        {"16-bit grey PNG", "grey16.png", grey(FIF_PNG, false), true, 0x4E4E4E, 0x757575},
        {"8-bit grey TIFF", "grey8.tif", grey(FIF_TIFF, true), true, 0x4E4E4E, 0x757575},
        {"16-bit grey TIFF", "grey16.tif", grey(FIF_TIFF, false), true, 0x4E4E4E, 0x757575},
        {"uniform 16-bit grey", "uniform16.png",
         [](const std::filesystem::path& path) {
             return vx::test::writeGrey(path, FIF_PNG, kWidth, kHeight, false, [](int, int) { return 8000; });
         },
         true, 0x1F1F1F, 0x1F1F1F},
        {"16-bit grey with alpha", "grey-alpha16.png",
         [](const std::filesystem::path& path) {
             return written(path, vx::test::greyAlpha16Png(kWidth, kHeight, halves,
                                                           [](int x, int) { return x < kWidth / 2 ? 0xFFFF : 0; }));
         },
         true, 0x4E4E4E, kShownBackground},
        {"BI_RGB, fourth bytes 0", "rgb-zero.bmp", bmp(BmpHeader::Rgb, 0x00336699, 0x00C08040), true, 0x336699,
         0xC08040},
        {"BI_RGB, fourth bytes alpha", "rgb-alpha.bmp", bmp(BmpHeader::Rgb, 0xFF336699, 0x00C08040), true, 0x336699,
         kShownBackground},
        {"BI_BITFIELDS, colour masks, fourth bytes 0", "masks-zero.bmp",
         bmp(BmpHeader::ColourMasks, 0x00336699, 0x00C08040), true, 0x336699, 0xC08040},
        {"BI_BITFIELDS, colour masks, fourth bytes alpha", "masks-alpha.bmp",
         bmp(BmpHeader::ColourMasks, 0xFF336699, 0x00C08040), true, 0x336699, kShownBackground},
        // The image library reads no BMP header longer than the classic one, which an
        // alpha mask needs: the file cannot be read and is left out.
        {"BI_BITFIELDS with an alpha mask", "alpha-mask.bmp", bmp(BmpHeader::AlphaMask, 0xFF336699, 0x00C08040), false,
         kShownBackground, kShownBackground},
    };

    vx::test::TempDir folder;
    CSelectable page{kPageObjectType};
    std::vector<std::unique_ptr<CEditorObject>> objects;
    ObjectRoundTrip roundTrip;
    int column = 0;
    for (const Picture& picture : pictures) {
        ASSERT_TRUE(picture.write(folder / picture.file)) << picture.what;
        auto object = CEditorObject::CreateObject(kImageType, &page);
        const int left = 10 + 20 * (column % 10), top = 10 + 20 * (column / 10);
        ++column;
        object->SetRect(left, top, left + kWidth, top + kHeight);
        const std::u16string path = utf8ToWide((folder / picture.file).string());
        object->FindProperty(u"Appearance", u"Image")->SetValue(CPropertyValue(path));
        roundTrip.Add(*object);
        objects.push_back(std::move(object));
    }
    ASSERT_EQ(roundTrip.Load(), 0);
    const PagePixels shown = roundTrip.RenderPage();
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        const Picture& picture = pictures[i];
        SCOPED_TRACE(picture.what);
        const int left = 10 + 20 * (int(i) % 10), top = 10 + 20 * (int(i) / 10);
        for (int y = top; y < top + kHeight; ++y) {
            EXPECT_EQ(shown.at(left + 1, y) & 0xFFFFFF, picture.left) << y;
            EXPECT_EQ(shown.at(left + kWidth - 2, y) & 0xFFFFFF, picture.right) << y;
        }
        const std::u16string warning = u"Picture file cannot be read (object property Image "
            + utf8ToWide((folder / picture.file).string()) + u")";
        const std::vector<std::u16string> lines = roundTrip.compiler().Lines();
        const bool warned = std::any_of(lines.begin(), lines.end(),
                                        [&](const std::u16string& line) { return line.find(warning) != line.npos; });
        EXPECT_EQ(warned, !picture.readable);
    }
}

} // namespace
