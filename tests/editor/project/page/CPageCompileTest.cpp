/*
 * Compiles pages through PageCompileHarness and checks the words each page chunk holds: a
 * seven-word page header, object records written last object first, and then the background
 * record, which carries any page script at its end. RecordObject stands in for an object class.
 * CollectImages appends its picture to the resource index in a first pass, and Compile takes it
 * back with TakeNext, so entries must be taken in the order they were appended. The tests also
 * follow the per-page element rectangles that decide the overlap bit, pictures shared through
 * resource entries, the chunk's CRC, the progress percents and the output lines. They also read
 * one page back through TargetSpanReader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "diagram/CDiagramEntityContainer.h"
#include "editor/document/CActionScript.h"
#include "editor/document/CPropertyBase.h"
#include "editor/objects/CObjectCompileContext.h"
#include "editor/objects/CObjectNames.h"
#include "foundation/DCRC32.h"
#include "foundation/TextHelpers.h"
#include "foundation/target/TargetColor.h"
#include "foundation/target/TargetElement.h"
#include "foundation/target/TargetImageWords.h"
#include "foundation/target/TargetPage.h"
#include "foundation/target/TargetSpanReader.h"
#include "tests/editor/project/page/PageHarness.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/editor/CObjPlaceholder.h"

namespace {

using namespace target;
using vx::test::CompiledPages;
using vx::test::PageCompileHarness;

constexpr uint32_t kNone = 0xFFFFFFFFu;   // -1 as a word
// The class number for the button objects, handed to CreateObject and CObjPlaceholder.
constexpr int32_t kButton = 17;

// A class with words of its own, as the object classes write them: a header, a picture
// word taken back from the resource index, and a solid rectangle over its area.
class RecordObject : public CObjPlaceholder {
public:
    // The class words, counted in 4-byte words. Each such record then ends with one more word, the
    // empty action block, as the offsets in the record tests show.
    static constexpr uint32_t kWords = (ObjectRecordHeader::kSize + StaticImageWords::kSize + ElementRecord::kSize) / 4;

    // A tag trigger: no focus, and an action script of its own.
    explicit RecordObject(uint32_t picture) : CObjPlaceholder(23), m_picture(picture) {}

    // The picture is appended in the collecting pass and taken back in Compile. Each Append must
    // meet one TakeNext in the same order, or later objects read another's entry.
    void CollectImages(DRIFFFile&, CResourceIndex& resources, const CFileFolders&) override { resources.Append(m_picture); }
    int Compile(DRIFFFile& file, CObjectCompileContext& context) override
    {
        ObjectRecordHeader header;
        header.type = uint32_t(WidgetType::StaticImage);
        writeRecord(file, header);
        writeRecord(file, StaticImageWords{context.resources.TakeNext()});
        // The rectangle is passed with exclusive right and bottom, and the written words are one
        // less, so 0 to 100 becomes 0 to 99.
        CompileElement(file, ElementKind::SolidRect,
                       {int32_t(GetLeft()), int32_t(GetTop()), int32_t(GetRight()), int32_t(GetBottom())}, context);
        return 0;
    }

private:
    uint32_t m_picture;
};

// InitObject ties the object to the page before it is named and placed. AddObject then takes
// ownership, and the returned reference is the page's object.
CEditorObject& addRecordObject(CPage& page, std::u16string_view name, uint32_t picture, gfx::Rect rect)
{
    auto object = std::make_unique<RecordObject>(picture);
    object->InitObject(&page);
    CObjectNames::InitObjectName(*object, name);
    object->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    return page.AddObject(std::move(object));
}

// The entries are stored as the script's UTF-8 text, widened, and set as the owner's Behavior
// "_Action script" property. Pages and objects take scripts the same way.
void setScript(CSelectable& owner, std::vector<ActionEntry> entries)
{
    owner.FindProperty(u"Behavior", u"_Action script")
        ->SetValue(CPropertyValue(utf8ToWide(CActionScript::Store(entries))));
}

struct CPageCompile : ::testing::Test {
    PageCompileHarness harness;
};

TEST_F(CPageCompile, APageWithoutObjectsIsItsHeaderAndThePremultipliedBackgroundRecord)
{
    CPage& page = harness.list.Add(u"Main");
    page.SetBackgroundColor(0x336699);   // red 0x99, green 0x66, blue 0x33
    const CompiledPages file = harness.CompileAll();

    // chunkOffsets[0] is where the first page chunk starts.
    const uint64_t chunk = file.chunkOffsets[0];
    EXPECT_EQ(chunk, ChunkHeader::kSize);   // the first chunk in the file
    EXPECT_EQ(vx::test::WordAt(file.bytes, chunk), kChunkPage);
    // Records begin right after the page header in the chunk's data.
    const uint32_t firstRecord = uint32_t(chunk + ChunkHeader::kDataOffset + PageHeader::kSize);
    const uint32_t color = premultiplyColorWord(0xFF996633u);
    // Each channel is scaled by the alpha: 0x99 × 255 ÷ 256 = 152.4, kept as 152 = 0x98. Likewise
    // 0x66 becomes 0x65 and 0x33 becomes 0x32.
    EXPECT_EQ(color, 0xFF986532u);
    // The first seven words are the page header and the rest the background record. Its
    // rectangle's right and bottom are written one less than the edges, as for objects.
    const std::vector<uint32_t> expected = {
        1, 1, 1, kNone, 0, 0, firstRecord,            // Normal, the background record, its one element
        72, 68, 26, 0, kNone, kNone, kNone, kNone,    // record size, action block offset, rectangle
        color,                                        // ARGB, as the engine reads every colour word
        32, 2, 0, 0, 319, 239, PageBackground::kFlagsOpaque, 0,
        0,                                            // no trigger groups
    };
    EXPECT_EQ(file.PageWords(0), expected);
    // The chunk's third word is the CRC of its data.
    const auto data = std::span(file.bytes).subspan(chunk + ChunkHeader::kDataOffset, expected.size() * 4);
    // The CRC covers exactly the data words checked above.
    EXPECT_EQ(vx::test::WordAt(file.bytes, chunk + ChunkHeader::kThirdOffset), DCRC32::ofBlock(data));
    // Compiling records the one background element on the page.
    EXPECT_EQ(page.GetElementCount(), 1);
    // The page's heading line goes to the output tagged with its page.
    EXPECT_EQ(harness.output.lines.at(0).text, u"\r\nPage Main:       ");
    EXPECT_EQ(harness.output.lines.at(0).page, &page);
}

TEST_F(CPageCompile, BackgroundColourWordAndFlagsFollowTransparencyGlobalPagesAndTargetFlags)
{
    const struct {
        const char* what;
        int32_t pageType;
        int32_t transparency;
        GlobalPagePresence global;
        uint32_t targetFlags;
        uint32_t color;
        uint32_t flags;
    } cases[] = {
        {"opaque colour", 1, 0, GlobalPagePresence::Present, kTargetFlagsDefault, 0xFF0000FEu, 11},
        {"blended over a Global page", 1, 128, GlobalPagePresence::Present, kTargetFlagsDefault, 0x7F00007Eu, 9},
        {"blended without a Global page", 1, 128, GlobalPagePresence::Absent, kTargetFlagsDefault, 0x7F00007Eu, 11},
        {"the Global page itself", 3, 128, GlobalPagePresence::Present, kTargetFlagsDefault, 0x7F00007Eu, 11},
        {"not premultiplied", 1, 128, GlobalPagePresence::Present, kTargetFlagCompress, 0x7F0000FFu, 9},
        {"transparency beyond 255", 1, 300, GlobalPagePresence::Present, kTargetFlagCompress, 0x000000FFu, 9},
    };
    // Each case uses a fresh harness, so the Global page setting and the target flags do not carry
    // over.
    for (const auto& c : cases) {
        PageCompileHarness run;
        run.globalPage = c.global;
        // Begin takes the case's target flags.
        run.resources.Begin(32, c.targetFlags);
        CPage& page = run.list.Add(u"P");
        page.SetPageType(c.pageType);
        page.SetBackgroundColor(0xFF0000);   // blue
        page.FindProperty(CPage::kPageGroup, CPage::kBackgroundTransparency)->SetValue(CPropertyValue(c.transparency));
        const std::vector<uint32_t> words = run.CompileAll().PageWords(0);
        // 25 words: the seven-word header and an 18-word background record.
        ASSERT_EQ(words.size(), 25u) << c.what;
        EXPECT_EQ(words[0], uint32_t(c.pageType)) << c.what;
        // Alpha is 255 minus the transparency, floored at 0, so 128 gives 0x7F and 300 gives 0.
        // Blue 0xFE and 0x7E show premultiplying under the default flags: 255 × 127 ÷ 256 = 126.5
        // gives 0x7E. With kTargetFlagCompress instead, the channel stays 0xFF.
        EXPECT_EQ(words[15], c.color) << c.what;
        // The flags drop from 11 to 9 only when the transparency is above 0, a Global page is
        // present and the page type is not 3.
        EXPECT_EQ(words[22], c.flags) << c.what;
    }
}

TEST_F(CPageCompile, PopUpPagesWriteAnEmptyRectangleWithAPlaceholderElementAndNoPicture)
{
    // Types 5 and 6 are the pop-up pages here.
    for (const int32_t type : {5, 6}) {
        PageCompileHarness run;
        CPage& page = run.list.Add(u"Pop");
        page.SetPageType(type);
        page.SetBackgroundImage(utf8ToWide(vx::test::fixturePath("images/rgb24.bmp").string()));
        const CompiledPages file = run.CompileAll();
        // The picture is never loaded, so no image chunk comes before the page and no resource
        // entry is made.
        EXPECT_EQ(file.chunkOffsets[0], ChunkHeader::kSize) << "no image chunk before the page";
        const std::vector<uint32_t> words = file.PageWords(0);
        // A 12-word record with no colour word. Its 0, 6 pair is a placeholder element, as in the
        // button test, so the header counts no element.
        const std::vector<uint32_t> background = {48, 44, 26, 0, kNone, kNone, kNone, kNone, 0, 0, 6, 0};
        ASSERT_EQ(words.size(), 7 + background.size());
        EXPECT_EQ(words[0], uint32_t(type));
        EXPECT_EQ(words[2], 0u) << "the placeholder is no element";
        EXPECT_EQ(std::vector<uint32_t>(words.begin() + 7, words.end()), background);
        EXPECT_EQ(run.resources.Entries().size(), 0u);
    }
}

TEST_F(CPageCompile, ABackgroundPictureIsWrittenOnceAndTakenBackAsAStaticImage)
{
    // A small page, so the scaled picture is 16 by 8.
    harness.width = 16;
    harness.height = 8;
    const std::u16string picture = utf8ToWide(vx::test::fixturePath("images/rgb24.bmp").string());
    for (const char16_t* name : {u"One", u"Two"})
        harness.list.Add(name).SetBackgroundImage(picture);
    const CompiledPages file = harness.CompileAll();

    // Each page takes an entry, but the same picture is written once and both entries hold its
    // offset.
    ASSERT_EQ(harness.resources.Entries().size(), 2u);
    EXPECT_EQ(harness.resources.WrittenCount(), 1u);
    const uint32_t image = harness.resources.Entries()[0];
    // The image chunk comes first, and the page chunks follow it.
    EXPECT_EQ(image, ChunkHeader::kSize);   // before the first page chunk
    EXPECT_EQ(harness.resources.Entries()[1], image);
    EXPECT_EQ(vx::test::WordAt(file.bytes, image), kChunkImageLzo);
    EXPECT_EQ(vx::test::WordAt(file.bytes, image + ChunkHeader::kDataOffset), 16u);   // scaled to the page
    EXPECT_EQ(vx::test::WordAt(file.bytes, image + ChunkHeader::kDataOffset + 4), 8u);
    for (std::size_t i = 0; i < 2; ++i) {
        const std::vector<uint32_t> words = file.PageWords(i);
        ASSERT_EQ(words.size(), 25u);
        EXPECT_EQ(words[9], uint32_t(WidgetType::StaticImage));
        EXPECT_EQ(words[15], image);
        EXPECT_EQ(words[17], uint32_t(ElementKind::UnscaledBitmap));
        EXPECT_EQ(words[22], PageBackground::kFlagsOpaque);   // no Global page in the project
    }
    // Pages are written in list order.
    EXPECT_LT(file.chunkOffsets[0], file.chunkOffsets[1]);
}

TEST_F(CPageCompile, APictureThatDoesNotLoadKeepsTheEntriesAlignedAndFallsBackToTheColour)
{
    CPage& page = harness.list.Add(u"Main");
    page.SetBackgroundImage(u"missing.png");
    addRecordObject(harness.list.Add(u"Next"), u"img", 0x4444, {0, 0, 10, 10});
    const CompiledPages file = harness.CompileAll();
    // The picture that fails to load falls back to a Rectangle coloured 0xFF000000.
    EXPECT_EQ(file.PageWords(0)[9], uint32_t(WidgetType::Rectangle));
    EXPECT_EQ(file.PageWords(0)[15], 0xFF000000u);
    // The next page's object takes its own entry, not the page's.
    EXPECT_EQ(file.PageWords(1)[7 + 8], 0x4444u);
}

TEST_F(CPageCompile, ObjectRecordsAreWrittenLastFirstWithTheirSizesPatchedAroundTheClassWords)
{
    CPage& page = harness.list.Add(u"Main");
    harness.list.Add(u"Second");
    // "bottom" is added first and "top" second; records go out in reverse, so "top" is written
    // first.
    addRecordObject(page, u"bottom", 0x1111, {0, 0, 100, 100});
    addRecordObject(page, u"top", 0x2222, {50, 50, 150, 150});   // meets the one below
    page.FindProperty(CPage::kPageGroup, CPage::kInitialFocus)->SetValue(CPropertyValue(u"bottom"));
    setScript(*page.GetObjects()[0], {vx::test::Entry(4, 3, u"Second")});   // on press: go to page Second
    const CompiledPages file = harness.CompileAll();

    const std::vector<uint32_t> words = file.PageWords(0);
    const uint32_t firstRecord = uint32_t(file.chunkOffsets[0] + ChunkHeader::kDataOffset + PageHeader::kSize);
    const std::vector<uint32_t> header = {1, 3, 3, 1, 0, 0, firstRecord};   // focus: "bottom" is written second
    EXPECT_EQ(std::vector<uint32_t>(words.begin(), words.begin() + 7), header);

    // The class words in bytes. The record size is 4 more for the one-word action block, or 24
    // more with the six-word script.
    constexpr uint32_t size = RecordObject::kWords * 4;
    const uint32_t flags = kElementFlagVisible;
    // The overlap bit marks an element that meets none written before it on the page: "top" goes
    // first and so meets nothing yet.
    const std::vector<uint32_t> top = {
        size + 4, size, 1, 0, kNone, kNone, kNone, kNone, 0x2222,
        32, 2, 50, 50, 149, 149, flags | kElementFlagNoOverlap, 0,
        0,
    };
    const std::vector<uint32_t> bottom = {
        size + 24, size, 1, 0, kNone, kNone, kNone, kNone, 0x1111,
        32, 2, 0, 0, 99, 99, flags, 0,   // meets "top", written before it
        1, 4, 1, 3, 4, 1,                // on press: go to page 1
    };
    std::size_t at = 7;
    EXPECT_EQ(std::vector<uint32_t>(words.begin() + at, words.begin() + at + top.size()), top);
    at += top.size();
    EXPECT_EQ(std::vector<uint32_t>(words.begin() + at, words.begin() + at + bottom.size()), bottom);
    at += bottom.size();
    EXPECT_EQ(words[at + 2], uint32_t(WidgetType::Rectangle)) << "the background record comes last";
    // Two objects and the background give three elements kept on the page.
    EXPECT_EQ(page.GetElementCount(), 3);
    // One percent step per page: 50 after the first of two pages, then 100.
    EXPECT_EQ(harness.percents, (std::vector<int32_t>{50, 100}));
    // Every resource entry that was appended has been taken.
    EXPECT_EQ(harness.resources.Cursor(), harness.resources.Entries().size());
    EXPECT_TRUE(harness.output.lines.size() == 2) << "no diagnostics";

    // Read through the shared records as the engine's page reader does.
    target::TargetSpanReader reader(file.bytes);
    // seek and readRecord return 0 on success.
    ASSERT_EQ(reader.seek(file.chunkOffsets[0] + ChunkHeader::kDataOffset), 0);
    PageHeader read;
    ASSERT_EQ(readRecord(reader, read), 0);
    EXPECT_EQ(read.objectCount, 3u);
    ASSERT_EQ(reader.seek(read.firstRecordOffset), 0);
    // Each record is skipped by its own recordSize, as the engine does, so a size off by one word
    // would put the reader in the wrong place.
    for (uint32_t i = 0; i < read.objectCount; ++i) {
        const uint64_t start = reader.tell();
        ObjectRecordPrefix prefix;
        ASSERT_EQ(readRecord(reader, prefix), 0);
        EXPECT_LE(prefix.actionBlockOffset, prefix.recordSize);
        ASSERT_EQ(reader.seek(start + prefix.recordSize), 0);
    }
    // The walk ends exactly at the chunk's end, its start plus 8 plus the length word at offset 4,
    // so the background record is the last one.
    EXPECT_EQ(reader.tell(), file.chunkOffsets[0] + 8 + vx::test::WordAt(file.bytes, file.chunkOffsets[0] + 4));
}

TEST_F(CPageCompile, PlaceholdersAreNeitherCountedNorComparedForTheOverlapBit)
{
    // A button without text and icon: two placeholders, then its body over the same rectangle.
    CPage& page = harness.list.Add(u"Main");
    CEditorObject& button = page.AddObject(CEditorObject::CreateObject(kButton, &page));
    button.SetRect(10, 20, 110, 60);
    // The empty text makes the button write placeholders for its text and icon.
    button.FindProperty(u"Appearance", u"Text")->SetValue(CPropertyValue(u""));
    const std::vector<uint32_t> words = harness.CompileAll().PageWords(0);

    // Placeholders are not counted, leaving only the body and the background.
    EXPECT_EQ(words[2], 2u) << "the body and the background";
    EXPECT_EQ(page.GetElementCount(), 2);
    const std::vector<uint32_t> elements = {
        0, 6,                                 // no text
        0, 6,                                 // no icon
        32, 3, 10, 20, 109, 59, 28, 0,        // the body: visible, meets nothing, touchable
    };
    const auto found = std::search(words.begin(), words.end(), elements.begin(), elements.end());
    EXPECT_NE(found, words.end()) << "the button's elements";
}

TEST_F(CPageCompile, ElementRectanglesStartAfreshOnEachPage)
{
    addRecordObject(harness.list.Add(u"One"), u"a", 0, {0, 0, 10, 10});
    addRecordObject(harness.list.Add(u"Two"), u"b", 0, {0, 0, 10, 10});
    const CompiledPages file = harness.CompileAll();
    // Each page's single element carries the no-overlap bit although the rectangles are the same,
    // so page one's rectangles are not kept for page two.
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(file.PageWords(i)[7 + 15], kElementFlagVisible | kElementFlagNoOverlap) << "page " << i;
    // After compiling, page two holds only its own element rectangle.
    EXPECT_EQ(harness.list.pages[1]->GetElementRects().size(), 1u);
}

TEST_F(CPageCompile, TheFirstObjectOfAWindowPageIsTouchable)
{
    CPage& page = harness.list.Add(u"Win");
    // Type 6 is a window page here.
    page.SetPageType(6);
    addRecordObject(page, u"first", 0, {0, 0, 10, 10});
    addRecordObject(page, u"second", 0, {20, 0, 30, 10});
    const std::vector<uint32_t> words = harness.CompileAll().PageWords(0);
    // Records go out last first, so "second" starts at 7 and "first" follows its kWords class
    // words and one action word.
    const std::size_t second = 7, first = 7 + RecordObject::kWords + 1;
    EXPECT_EQ(words[second + 15], kElementFlagVisible | kElementFlagNoOverlap);
    // Only the first object gets the touchable bit.
    EXPECT_EQ(words[first + 15], kElementFlagVisible | kElementFlagNoOverlap | kElementFlagTouchable);
}

TEST_F(CPageCompile, AnObjectWithoutWordsOfItsOwnGetsARecordTheEngineSkips)
{
    CPage& page = harness.list.Add(u"Main");
    // An object whose class writes no words of its own.
    auto silent = std::make_unique<CObjPlaceholder>(kButton);
    silent->InitObject(&page);
    page.AddObject(std::move(silent));
    const std::vector<uint32_t> words = harness.CompileAll().PageWords(0);
    // Nine words: record size 36 and action offset 32, so only the eight prefix words and no class
    // words, then the empty action block.
    const std::vector<uint32_t> record = {36, 32, 0, 0, kNone, kNone, kNone, kNone, 0};
    EXPECT_EQ(std::vector<uint32_t>(words.begin() + 7, words.begin() + 7 + record.size()), record);
    // Two records: the object and the background.
    EXPECT_EQ(words[1], 2u);
    EXPECT_EQ(words[2], 1u) << "only the background's element";
}

TEST_F(CPageCompile, APageWithAnOpenEditorCompilesWhatTheEditorShows)
{
    CPage& page = harness.list.Add(u"Main");
    addRecordObject(page, u"saved", 0x1, {0, 0, 5, 5});
    CDiagramEntityContainer editor;
    // With an editor set, the compile takes the objects from the editor and not from the page's
    // own list.
    page.SetEditor(&editor);
    for (const char16_t* name : {u"shown-1", u"shown-2"}) {
        auto shown = std::make_unique<CObjPlaceholder>(kButton);
        shown->InitObject(&page);
        shown->SetRect(0, 0, 40, 20);
        CObjectNames::InitObjectName(*shown, name);
        editor.Add(std::move(shown));
    }
    // The same two objects on a page of their own, for the elements they write.
    CPage& reference = harness.list.Add(u"Reference");
    for (int i = 0; i < 2; ++i)
        reference.AddObject(CEditorObject::CreateObject(kButton, &reference)).SetRect(0, 0, 40, 20);
    const auto& compiled = harness.CompileAll();
    const std::vector<uint32_t> words = compiled.PageWords(0);
    // Three records: the two shown objects and the background.
    EXPECT_EQ(words[1], 3u);
    EXPECT_EQ(words[2], compiled.PageWords(1)[2]) << "the saved object's element is not written";
    ASSERT_EQ(page.GetObjectCount(), 2);
    // The compile leaves the page holding the editor's objects, so "saved" is gone.
    EXPECT_EQ(page.FindObjectByName(u"saved"), -1);
    EXPECT_EQ(page.FindObjectByName(u"shown-2"), 1);
}

TEST_F(CPageCompile, ThePageScriptEndsTheBackgroundRecordAndNamesObjectsByTargetIndex)
{
    CPage& page = harness.list.Add(u"Main");
    addRecordObject(page, u"a", 0, {0, 0, 5, 5});
    addRecordObject(page, u"b", 0, {10, 0, 15, 5});
    setScript(page, {vx::test::Entry(10, 40, u"a")});   // on entering page: the object "a"
    const std::vector<uint32_t> words = harness.CompileAll().PageWords(0);
    // The script words end the page. "a" was added first, so it is written second and is named by
    // index 1, the last word.
    const std::vector<uint32_t> actions = {1, 10, 1, 40, 4, 1};
    ASSERT_GE(words.size(), actions.size());
    EXPECT_EQ(std::vector<uint32_t>(words.end() - actions.size(), words.end()), actions);
}

} // namespace
