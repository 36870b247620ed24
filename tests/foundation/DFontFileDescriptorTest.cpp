/*
 * Tests the font file descriptor: the static helpers that build a friendly name and a file-name
 * key, the description of a FreeType face, and the save and load of one descriptor under
 * "FontCache/descriptorNNNNNNNN" in the Registry. describe() reads a face opened with FT_New_Face,
 * and each face is closed with FT_Done_Face before FT_Done_FreeType. The registry tests first call
 * forgetFontCache(), so each starts with no cached entries. save() is followed by sync() in its
 * own scope, so a fresh Registry must find what was written.
 */
#include <gtest/gtest.h>

#include "foundation/text/DFontFileDescriptor.h"
#include "platform/sys/Registry.h"
#include "tests/foundation/TextFixtures.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Across these cases the words Regular, Book, Bold, Italic and Oblique are dropped. Any other
// style word is kept in its order and joined to the family by single spaces, however the input is
// spaced. "Condensed Bold Oblique" keeps only "Condensed", and an empty style leaves the family
// alone.
TEST(DFontFileDescriptor, FriendlyNameDropsTheStyleWordsOfRegularBoldAndItalic)
{
    struct Case {
        std::u16string family, style, expected;
    };
    const Case cases[] = {
        {u"Arial", u"Regular", u"Arial"},
        {u"Arial", u"Bold Italic", u"Arial"},
        {u"Arial", u"Condensed Bold", u"Arial Condensed"},
        {u"DejaVu Sans", u"Book", u"DejaVu Sans"},
        {u"DejaVu Sans", u"Condensed Bold Oblique", u"DejaVu Sans Condensed"},
        {u"Font", u"  Wide   Bold  Italic Light ", u"Font Wide Light"},
        {u"Font", u"", u"Font"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DFontFileDescriptor::makeFriendlyName(c.family, c.style).view(), c.expected)
            << wideToUtf8(c.style);
}

// Only the last extension goes ("font.v2.otf" gives "fontv2"). A leading dot is not an extension
// (".hidden" gives "hidden"). ASCII letters are lowered, and anything else that is not an ASCII
// letter or digit is dropped, including "Ä".
TEST(DFontFileDescriptor, FileNameIsTheLoweredAlphanumericBaseNameWithoutExtension)
{
    struct Case {
        std::u16string base, expected;
    };
    const Case cases[] = {
        {u"COUR.TTF", u"cour"},
        {u"Arial Black-Bold.ttf", u"arialblackbold"},
        {u"DejaVuSans-Bold.ttf", u"dejavusansbold"},
        {u"font.v2.otf", u"fontv2"},
        {u".hidden", u"hidden"},
        {u"noextension", u"noextension"},
        {u"Ärger.ttf", u"rger"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DFontFileDescriptor::makeFileName(c.base).view(), c.expected) << wideToUtf8(c.base);
}

TEST(DFontFileDescriptor, DescribesStyleFlagsAndPitchOfARealFace)
{
    // One library serves every face in the test and is freed only after the last face is done.
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    struct Case {
        std::string path;
        int32_t italic, bold, fixedWidth, pitchFamily;
    };
    const Case cases[] = {
        {textfixtures::kDejaVu + "DejaVuSans.ttf", 0, 0, 0, 2},
        {textfixtures::kDejaVu + "DejaVuSans-BoldOblique.ttf", 1, 1, 0, 2},
        {textfixtures::kDejaVu + "DejaVuSansMono.ttf", 0, 0, 4, 1},
        {textfixtures::kLiberation + "LiberationSerif-Italic.ttf", 1, 0, 0, 2},
    };
    for (const Case& c : cases) {
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, c.path.c_str(), 0, &face), 0) << c.path;
        DFontFileDescriptor descriptor;
        descriptor.describe(face);
        EXPECT_EQ(descriptor.italic, c.italic) << c.path;
        EXPECT_EQ(descriptor.bold, c.bold) << c.path;
        EXPECT_EQ(descriptor.fixedWidth, c.fixedWidth) << c.path;
        EXPECT_EQ(descriptor.multipleFixed, 0) << c.path;
        EXPECT_EQ(descriptor.multipleSize, 0) << c.path;
        EXPECT_EQ(descriptor.pitchFamily, c.pitchFamily) << c.path;
        FT_Done_Face(face);
    }

    // A bitmap-only face written at size 13 must report a single fixed size and that size, where
    // the outline faces above report 0 for both.
    vx::test::TempDir dir;
    textfixtures::writeBitmapFont(dir / "vx13.bdf", 13);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, (dir / "vx13.bdf").c_str(), 0, &face), 0);
    DFontFileDescriptor bitmapOnly;
    bitmapOnly.describe(face);
    EXPECT_EQ(bitmapOnly.multipleFixed, 1);
    EXPECT_EQ(bitmapOnly.multipleSize, 13);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

TEST(DFontFileDescriptor, SavesAndLoadsEveryValueOfItsCacheSubkey)
{
    textfixtures::forgetFontCache();
    DFontFileDescriptor saved;
    // The path must name a real file, since the stamp taken from it has to exist for load() to
    // report the file as present and unchanged.
    saved.absPath = DString(utf8ToWide(textfixtures::kDejaVu + "DejaVuSans.ttf"));
    saved.friendlyName = DString(u"DejaVu Sans");
    saved.fileName = DString(u"dejavusans");
    saved.italic = 1;
    saved.bold = 1;
    saved.fixedWidth = 4;
    saved.multipleFixed = 1;
    saved.multipleSize = 13;
    saved.pitchFamily = 0x31;
    saved.faceIndex = 2;
    saved.fileStamp = FileStamp::OfPath(wideToUtf8(saved.absPath.view()));
    ASSERT_TRUE(saved.fileStamp.exists);
    {
        Registry registry;
        // Index 7 becomes the eight-digit key suffix "00000007" that the reads below use.
        saved.save(7, registry);
        ASSERT_EQ(registry.sync(), 0);
    }

    // A second Registry opened after sync() proves the values went through storage and not only
    // the object that wrote them.
    Registry registry;
    EXPECT_EQ(registry.readString("FontCache/descriptor00000007/absPath"), std::optional(std::u16string(saved.absPath.view())));
    EXPECT_EQ(registry.readInteger("FontCache/descriptor00000007/pitchFamily"), std::optional<int64_t>(0x31));
    DFontFileDescriptor loaded;
    ASSERT_EQ(loaded.load(7, registry), 1);
    EXPECT_EQ(loaded.absPath, saved.absPath);
    EXPECT_EQ(loaded.friendlyName, saved.friendlyName);
    EXPECT_EQ(loaded.fileName, saved.fileName);
    EXPECT_EQ(loaded.italic, 1);
    EXPECT_EQ(loaded.bold, 1);
    EXPECT_EQ(loaded.fixedWidth, 4);
    EXPECT_EQ(loaded.multipleFixed, 1);
    EXPECT_EQ(loaded.multipleSize, 13);
    EXPECT_EQ(loaded.pitchFamily, 0x31);
    EXPECT_EQ(loaded.faceIndex, 2);
    EXPECT_EQ(loaded.fileExists, 1);
    EXPECT_EQ(loaded.fileChanged, 0);

    // The stamp is the file's: another size or write time is another file.
    struct Case {
        const char* value;
        int64_t delta;
    };
    // Each case nudges one stamp value, expects load() to still succeed but report a changed file,
    // then undoes the nudge. So the final load with both values restored must see the file as
    // unchanged again.
    for (const Case& c : {Case{"fileSize", 1}, Case{"fileTime", -1}}) {
        const std::string key = std::string("FontCache/descriptor00000007/") + c.value;
        registry.writeInteger(key, *registry.readInteger(key) + c.delta);
        ASSERT_EQ(loaded.load(7, registry), 1);
        EXPECT_EQ(loaded.fileExists, 1) << c.value;
        EXPECT_EQ(loaded.fileChanged, 1) << c.value;
        registry.writeInteger(key, *registry.readInteger(key) - c.delta);
    }
    ASSERT_EQ(loaded.load(7, registry), 1);
    EXPECT_EQ(loaded.fileChanged, 0);
}

TEST(DFontFileDescriptor, LoadEndsAtAnEmptyPathAndReadsMissingIntegersAsZero)
{
    textfixtures::forgetFontCache();
    Registry registry;
    DFontFileDescriptor descriptor;
    // With no absPath stored, load() returns 0 and reads nothing more.
    EXPECT_EQ(descriptor.load(0, registry), 0);

    registry.writeString("FontCache/descriptor00000000/absPath", u"/no/such/font.ttf");
    // An integer stored as text that is not a number loads as 0, the same as an integer that was
    // never written, such as faceIndex here.
    registry.writeString("FontCache/descriptor00000000/bold", u"not a number");
    EXPECT_EQ(descriptor.load(0, registry), 1);
    EXPECT_EQ(descriptor.bold, 0);
    EXPECT_EQ(descriptor.faceIndex, 0);
    EXPECT_EQ(descriptor.fileExists, 0);

    // An entry an older program wrote has no stamp: nothing says its file is the same.
    registry.writeString("FontCache/descriptor00000000/absPath", utf8ToWide(textfixtures::kDejaVu + "DejaVuSans.ttf"));
    EXPECT_EQ(descriptor.load(0, registry), 1);
    EXPECT_EQ(descriptor.fileExists, 1);
    EXPECT_EQ(descriptor.fileChanged, 1);

    // An absPath that is present but empty ends loading just as an absent one does.
    registry.writeString("FontCache/descriptor00000001/absPath", u"");
    EXPECT_EQ(descriptor.load(1, registry), 0);
}

} // namespace
