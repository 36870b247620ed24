// Each field kind compiled word by word against hand-written words.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "editor/document/CObjectTypeTable.h"
#include "editor/objects/fields/CObjField.h"
#include "editor/objects/shared/CResourceAlignment.h"
#include "foundation/target/TargetTag.h"
#include "tests/support/editor/ObjectCompileHarness.h"

namespace {

using vx::test::ObjectCompileHarness;

constexpr uint32_t kFont = 0x1230;   // the font entry the collector appended
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
// Size 20 points at 96 dots per inch; style: render mode 2, line alignment 1, alignment.
constexpr uint32_t kPixelSize = 27;
// Packs the three style fields into one word. Alignment 2 gives 0x2000 | 0x400 | 0x200 = 0x2600,
// and alignment 0 gives 0x2400.
constexpr uint32_t styleWord(uint32_t alignment)
{
    return 2u << 12 | 1u << 10 | alignment << 8;
}
// Element flags: visible, no overlap, touchable.
constexpr uint32_t kShown = 8 | 4;
// Editable fields (types 4 and 6) add bit 16 to the shown flags, while display-only fields (3, 5
// and 7) keep kShown.
constexpr uint32_t kTouchable = kShown | 16;

// Copies the bytes as native-order 32-bit words. A trailing partial word is dropped by the
// division.
std::vector<uint32_t> words(const std::vector<uint8_t>& bytes)
{
    std::vector<uint32_t> out(bytes.size() / 4);
    std::memcpy(out.data(), bytes.data(), out.size() * 4);
    return out;
}

// The text element over (10, 20)-(110, 50) and the frame's placeholder.
std::vector<uint32_t> elements(uint32_t flags, uint32_t alignment)
{
    // The record covers SetRect(10, 20, 110, 50) with right and bottom less one. The text words
    // follow: the font entry, the size, the style, 256, the colour and zeros, and the trailing 0,
    // 6 is the frame's placeholder.
    std::vector<uint32_t> out = {128, 5, 10, 20, 109, 49, flags, 0};
    out.insert(out.end(), 16, 0);   // the face name, left empty
    const std::vector<uint32_t> text = {kFont, kPixelSize, styleWord(alignment), 256, kOpaqueWhite, 0, 0, 0, 0, 6};
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

// Takes `a` by value so it can append in place and return the joined copy without touching the
// caller's vector.
std::vector<uint32_t> concat(std::vector<uint32_t> a, const std::vector<uint32_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct CObjFieldCompile : ::testing::Test {
    CObjFieldCompile()
    {
        // An integer tag and a UTF-16LE text tag. Each field kind is checked against a tag of
        // matching or mismatching type.
        harness.AddTag(u"level", u"integer", 4, u"100");
        harness.AddTag(u"label", u"UTF-16LE", 20, u"200");
        harness.scope.page = &page;
        // Every compiled field takes one font entry from the resources. This covers the first
        // compile of a test, and tests that compile a second field append another first.
        harness.resources.Append(kFont);
    }
    // Every field is named "field", reads the given value tag and covers (10, 20)-(110, 50). An
    // empty tag name is written as the kNone pair.
    std::unique_ptr<CObjField> field(int32_t type, std::u16string_view tag)
    {
        auto object = CEditorObject::CreateObject(type, &page);
        auto* raw = dynamic_cast<CObjField*>(object.release());
        raw->FindProperty(u"none", u"Name")->SetValue(CPropertyValue(u"field"));
        raw->FindProperty(u"Data", u"Value tag")->SetValue(CPropertyValue(tag));
        raw->SetRect(10, 20, 110, 50);
        return std::unique_ptr<CObjField>(raw);
    }
    std::vector<uint32_t> compile(CObjField& object)
    {
        return words(harness.Write([&](DRIFFFile& file, CObjectCompileContext& context) {
            // Compile returns 0 even when it reports a tag mismatch. The warning goes only to the
            // harness output.
            EXPECT_EQ(object.Compile(file, context), 0);
        }));
    }
    target::TagReference tag(std::u16string_view name) { return harness.tags.Resolve(name); }

    CSelectable page{kPageObjectType};
    ObjectCompileHarness harness;
};

TEST_F(CObjFieldCompile, EditableNumericField)
{
    auto object = field(4, u"level");
    object->FindProperty(u"Appearance", u"Nr of digits")->SetValue(CPropertyValue(u"6"));
    object->FindProperty(u"Appearance", u"Nr of decimal digits")->SetValue(CPropertyValue(u"2"));
    object->FindProperty(u"Appearance", u"Leading zeros")->SetValue(CPropertyValue(u"Show"));
    object->FindProperty(u"Scaling", u"A1")->SetValue(CPropertyValue(u"3"));
    object->FindProperty(u"Scaling", u"A2")->SetValue(CPropertyValue(u"2"));
    object->FindProperty(u"Scaling", u"B")->SetValue(CPropertyValue(u"-4"));
    const target::TagReference level = tag(u"level");
    // The A1, A2 and B scaling values appear unchanged as words 3, 2 and uint32_t(-4), with B
    // negative in two's complement. They come after the two packed format words and before the
    // level tag pair.
    const std::vector<uint32_t> expected = concat(
        {0, 0, 4, 0, kNone, kNone, kNone, kNone,                              // header: no navigation set
         0, 0x04000402, 0xC0000000, 3, 2, uint32_t(-4), 1, level.low, level.high},
        elements(kTouchable, 2));
    EXPECT_EQ(compile(*object), expected);
    EXPECT_TRUE(harness.output.lines.empty());
}

TEST_F(CObjFieldCompile, NumericField)
{
    // Type 3 with no tag: the tag pair is kNone, kNone, and the flags are only kShown because a
    // display field is not touchable.
    auto object = field(3, u"");
    const std::vector<uint32_t> expected =
        concat({0, 0, 3, 0, kNone, kNone, kNone, kNone, 0, 0x04000500, 0, 1, 1, 0, 1, kNone, kNone}, elements(kShown, 2));
    EXPECT_EQ(compile(*object), expected);
}

TEST_F(CObjFieldCompile, TextFields)
{
    const target::TagReference label = tag(u"label");
    auto shown = field(5, u"label");
    EXPECT_EQ(compile(*shown), concat({0, 0, 5, 0, kNone, kNone, kNone, kNone, 0, label.low, label.high},
                                      elements(kShown, 0)));
    // The second compile needs its own font entry. Clearing the element rectangles keeps its text
    // element free of overlap, so it still has flag 4.
    harness.resources.Append(kFont);
    harness.elementRects.clear();
    auto editable = field(6, u"label");
    EXPECT_EQ(compile(*editable), concat({0, 0, 6, 0, kNone, kNone, kNone, kNone, 0, label.low, label.high},
                                         elements(kTouchable, 0)));
    EXPECT_TRUE(harness.output.lines.empty());
}

TEST_F(CObjFieldCompile, DateTimeField)
{
    auto object = field(7, u"level");
    object->FindProperty(u"Appearance", u"DTC format")->SetValue(CPropertyValue(u"hh mm (AP) 12 hour"));
    object->FindProperty(u"Appearance", u"Separator")->SetValue(CPropertyValue(u" : x"));
    const target::TagReference level = tag(u"level");
    // Only the first three characters of " : x" are kept. The 'x' is dropped and the fourth byte
    // is the terminating zero.
    const uint32_t separator = ' ' | ':' << 8 | ' ' << 16;   // three bytes, then the zero
    EXPECT_EQ(compile(*object), concat({0, 0, 7, 0, kNone, kNone, kNone, kNone, 0, 0x10011, separator, level.low,
                                        level.high},
                                       elements(kShown, 0)));
}

TEST_F(CObjFieldCompile, TextFieldOnANumericTagIsAMismatch)
{
    auto object = field(5, u"level");
    const std::vector<uint32_t> compiled = compile(*object);
    // A mismatch does not stop the compile: the tag words still reach their place.
    EXPECT_EQ(compiled[9], tag(u"level").low);   // the words are written all the same
    ASSERT_EQ(harness.output.lines.size(), 1u);
    const std::u16string& line = harness.output.lines[0].text;
    EXPECT_NE(line.find(u"Tag type mismatch"), std::u16string::npos);
    // The message names the offending tag, here level.
    EXPECT_NE(line.find(u"(object property level)"), std::u16string::npos);
    // And a numeric field on a text tag.
    harness.output.lines.clear();
    // A fresh font entry, so that the second compile does not run past the resources.
    harness.resources.Append(kFont);
    auto numeric = field(3, u"label");
    (void)compile(*numeric);
    EXPECT_EQ(harness.output.lines.size(), 1u);
}

// Collection and compilation run through CResourceAlignment. Each field's collection adds exactly
// one entry, and after both compiles the cursor has advanced by two with no mismatch reported.
TEST_F(CObjFieldCompile, CompileTakesTheOneFontEntryItsCollectionAdded)
{
    // Begins the resources again, so the kFont appended by the constructor is not counted and the
    // cursor reflects only these two collections.
    harness.resources.Begin(32, target::kTargetFlagsDefault);
    auto first = field(3, u"");
    auto second = field(7, u"");
    CResourceAlignment alignment(harness.resources);
    const auto bytes = harness.Write([&](DRIFFFile& file, CObjectCompileContext& context) {
        EXPECT_EQ(alignment.Collect(*first, file, context.folders), 1u);
        EXPECT_EQ(alignment.Collect(*second, file, context.folders), 1u);
        EXPECT_EQ(alignment.Compile(*first, file, context), 0);
        EXPECT_EQ(alignment.Compile(*second, file, context), 0);
    });
    EXPECT_EQ(alignment.Mismatches(), 0u);
    EXPECT_EQ(harness.resources.Cursor(), 2u);
    EXPECT_FALSE(bytes.empty());
}

} // namespace
