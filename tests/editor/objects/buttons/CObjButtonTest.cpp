/*
 * Tests the button object types 17 and 11 through their compiled words, edge cases, indicator
 * drawing, preview and XML round trip. The word-by-word tests build an object with the fixture's
 * Make and Set, compile it, and compare the whole word vector with hand-written words. Entry(i)
 * stands for the i-th resource entry the collection appended, and `collected` for how many it
 * appended. EdgeCases reuses one fixture for every row, so it resets resources, output lines and
 * element rectangles before each row. The drawing tests call DrawIndicator directly, then check a
 * rendered state picture and the preview against the fixture's theme.
 */
#include <gtest/gtest.h>

#include "editor/objects/buttons/CObjButton.h"
#include "foundation/image/CWinFreeImage.h"
#include "foundation/target/TargetTag.h"
#include "foundation/xml/DXMLElement.h"
#include "tests/editor/objects/buttons/ButtonTestSupport.h"

namespace {

using vx::test::ButtonFixture;
using vx::test::kNav;
using vx::test::kNone;

// Element flags: visible, meets nothing written before, touchable (buttons are focusable).
constexpr uint32_t kFirst = 8 | 4 | 16;
// Same flags without 4. Every record after the first uses them: in the expected words the icon and
// the body lie inside the text's rectangle, so they meet an element written earlier.
constexpr uint32_t kOverlapping = 8 | 16;

// Mixing ButtonFixture into the gtest fixture lets each TEST_F body use harness, folder, themes,
// Make, Set, Compile and Entry directly.
struct CObjButtonTest : ::testing::Test, ButtonFixture {};

TEST_F(CObjButtonTest, ButtonWordByWord)
{
    harness.AddTag(u"T1", u"integer", 4, u"10");
    // The icon property names this file by its bare name. The non-zero Entry(5) and the empty
    // output lines below show that it was found and loaded.
    vx::test::writePng(folder / "icon.png", 32, 32, 0x00FF00);
    // Arguments are type, left, top, right and bottom. The element records write right and bottom
    // less one, so 110 and 60 become 109 and 59.
    auto button = Make(17, 10, 20, 110, 60);
    Set(*button, u"Appearance", u"Icon", CPropertyValue(u"icon.png"));
    Set(*button, u"Behavior", u"Button type", CPropertyValue(u"Toggle"));
    Set(*button, u"Data", u"Button state tag", CPropertyValue(u"T1"));
    const auto words = Compile(*button);
    // Asserted rather than expected, because the expected words read Entry(5) and Entry(6), which
    // must exist.
    ASSERT_EQ(collected, 7u);   // five states, icon, text
    const target::TagReference t1 = harness.tags.Resolve(u"T1");
    // Each element record is eight words: 32, kind 3, then inclusive left, top, right and bottom,
    // the flags, and 0. The icon spans 12..43 and 24..55, which is its 32×32 size.
    const std::vector<uint32_t> expected = {
        0, 0, 17, 0, kNav, kNav, kNav, kNav,                       // header
        2,                                                         // "Toggle"
        Entry(0), Entry(1), Entry(2), Entry(3), Entry(4), 0,       // state pictures, unused word
        Entry(5), Entry(6),                                        // icon, text
        t1.low, t1.high, kNone, kNone,                             // state tag, no disable tag
        32, 3, 10, 20, 109, 59, kFirst, 0,                         // text over the object
        32, 3, 12, 24, 43, 55, kOverlapping, 0,                    // icon at its place
        32, 3, 10, 20, 109, 59, kOverlapping, 0,                   // body
    };
    EXPECT_EQ(words, expected);
    // A zero entry would mean a picture was not made, so every collected picture must have been
    // written.
    for (std::size_t i = 0; i < collected; ++i)
        EXPECT_NE(Entry(i), 0u) << i;
    EXPECT_TRUE(harness.output.lines.empty());
}

// Type 11 adds indicator pictures and a value tag after the four tag words. The text is cleared,
// so no text entry is collected.
TEST_F(CObjButtonTest, IndicatorButtonWordByWord)
{
    harness.AddTag(u"V", u"integer", 4, u"20");
    auto indicator = Make(11, 0, 0, 100, 40);
    Set(*indicator, u"Appearance", u"Text", CPropertyValue(u""));
    Set(*indicator, u"Behavior", u"Nr of color states", CPropertyValue(int32_t(2)));
    Set(*indicator, u"Behavior", u"Indicator colors", CPropertyValue(u"ff\u0001ff00\u0001ff0000\u0001"));
    Set(*indicator, u"Data", u"Value tag", CPropertyValue(u"V"));
    const auto words = Compile(*indicator);
    ASSERT_EQ(collected, 7u);   // five states, two of the three colours
    const target::TagReference v = harness.tags.Resolve(u"V");
    // The text and icon records become placeholders (0, 6). The indicator record, a 20×20 bitmap
    // at 79..98 and 1..20, is therefore the first record with area and gets kFirst.
    const std::vector<uint32_t> expected = {
        0, 0, 11, 0, kNav, kNav, kNav, kNav,
        1,                                                         // "Normal"
        Entry(0), Entry(1), Entry(2), Entry(3), Entry(4), 0,
        0, 0,                                                      // no icon, no text
        kNone, kNone, kNone, kNone,
        2, 0, Entry(5), Entry(6), v.low, v.high,                   // indicator pictures and tag
        0, 6,                                                      // no text
        0, 6,                                                      // no icon
        32, 3, 79, 1, 98, 20, kFirst, 0,                           // indicator: the placeholders meet nothing
        32, 3, 0, 0, 99, 39, kOverlapping, 0,                      // body
    };
    EXPECT_EQ(words, expected);
}

// One row of the EdgeCases table. rect holds the left, top, right and bottom passed to Make, and
// settings are applied after the text has been cleared.
struct EdgeCase {
    const char* name;
    int32_t type;
    gfx::Rect rect;
    std::vector<std::tuple<std::u16string_view, std::u16string_view, CPropertyValue>> settings;
    std::size_t collected;        // entries the collection appended
    uint32_t mode;                // the first class word
    bool icon;                    // icon word non-zero and a bitmap record
    uint32_t indicators;          // the indicator count (type 11)
    uint32_t indicatorKind;       // the indicator's element kind (type 11)
    bool warned;                  // a picture of no size was reported
};

TEST_F(CObjButtonTest, EdgeCases)
{
    vx::test::writePng(folder / "icon.png", 32, 32, 0xFF0000);
    using S = std::tuple<std::u16string_view, std::u16string_view, CPropertyValue>;
    const S withIcon{u"Appearance", u"Icon", CPropertyValue(u"icon.png")};
    // Rows with indicators collect five state pictures plus one per indicator picture: a state
    // count of 1 gives 6, and a count clamped to 3 gives 8. indicatorKind 3 is a bitmap record and
    // 6 a placeholder. A factor of 0, or a height below 16, makes no indicator picture.
    const EdgeCase cases[] = {
        {"icon size 0 is no icon", 17, {0, 0, 100, 40},
         {withIcon, S{u"Appearance", u"Icon size [%]", CPropertyValue(int32_t(0))}}, 5, 1, false, 0, 0, false},
        {"an empty icon path is no icon", 17, {0, 0, 100, 40}, {}, 5, 1, false, 0, 0, false},
        {"an icon that does not load is no icon, and is named", 17, {0, 0, 100, 40},
         {S{u"Appearance", u"Icon", CPropertyValue(u"missing.png")}}, 5, 1, false, 0, 0, true},
        {"an icon that cannot be made larger than 9 pixels is dropped", 17, {0, 0, 100, 13}, {withIcon}, 5, 1, false,
         0, 0, false},
        {"another button type compiles as normal", 17, {0, 0, 100, 40},
         {S{u"Behavior", u"Button type", CPropertyValue(u"Latch")}}, 5, 1, false, 0, 0, false},
        {"toggle", 17, {0, 0, 100, 40}, {S{u"Behavior", u"Button type", CPropertyValue(u"Toggle")}}, 5, 2, false, 0,
         0, false},
        {"lower than 16 pixels: no indicator pictures, the record stays", 11, {0, 0, 100, 15}, {}, 5, 1, false, 0, 3,
         false},
        {"fewer states than colours", 11, {0, 0, 100, 40},
         {S{u"Behavior", u"Nr of color states", CPropertyValue(int32_t(1))}}, 6, 1, false, 1, 3, false},
        {"states below 1 count 1", 11, {0, 0, 100, 40},
         {S{u"Behavior", u"Nr of color states", CPropertyValue(int32_t(-3))}}, 6, 1, false, 1, 3, false},
        {"more states than colours", 11, {0, 0, 100, 40},
         {S{u"Behavior", u"Nr of color states", CPropertyValue(int32_t(9))}}, 8, 1, false, 3, 3, false},
        // An indicator of factor 0 has no size: no picture is made, its record is a placeholder.
        {"indicator of factor 0", 11, {0, 0, 100, 40},
         {S{u"Appearance", u"Indicator size", CPropertyValue(int32_t(0))}}, 5, 1, false, 0, 6, true},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The harness is reused for every row, so the resources are begun again. Otherwise
        // `collected` would count entries from earlier rows.
        harness.resources.Begin(32, target::kTargetFlagsDefault);
        harness.output.lines.clear();
        // Without this, rectangles left from earlier rows would count as elements met, and the
        // first record's flags would change.
        harness.elementRects.clear();
        auto button = Make(c.type, c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
        // With the text empty, its record is always the placeholder that words[element + 1] == 6
        // checks.
        Set(*button, u"Appearance", u"Text", CPropertyValue(u""));
        for (const auto& [category, caption, value] : c.settings)
            Set(*button, category, caption, value);
        const auto words = Compile(*button);
        EXPECT_EQ(collected, c.collected);
        // Guarantees that words[21], the first word after the fixed class words, can be read.
        ASSERT_GT(words.size(), 21u);
        EXPECT_EQ(words[8], c.mode);
        EXPECT_EQ(words[15] != 0, c.icon);
        // The header is 8 words, then the mode, six state words, the icon and text entries and
        // four tag words, so records start at 8 + 1 + 6 + 2 + 4 = 21. For type 11, records start
        // after the count, a zero, the pictures and the tag pair: with 2 indicators that is 21 + 2
        // + 2 + 2 = 27.
        std::size_t element = 21;
        if (c.type == 11) {
            EXPECT_EQ(words[21], c.indicators);
            element = 21 + 2 + c.indicators + 2;
        }
        // text placeholder, then the icon record
        EXPECT_EQ(words[element + 1], 6u);
        // The two-word text placeholder is followed by the icon record, whose kind word is second:
        // 3 when the icon is drawn, 6 when it is a placeholder.
        EXPECT_EQ(words[element + 3], c.icon ? 3u : 6u);
        if (c.type == 11) {
            // The indicator record follows the icon. After an 8-word icon record its kind is at
            // element + 11. After a 2-word icon placeholder it is at element + 5.
            EXPECT_EQ(words[element + (c.icon ? 11 : 5)], c.indicatorKind);
        }
        // A row warns exactly when it writes output, and the message must be an object warning.
        EXPECT_EQ(!harness.output.lines.empty(), c.warned);
        if (c.warned && !harness.output.lines.empty()) {
            EXPECT_NE(harness.output.lines[0].text.find(u"Warning in obj"), std::u16string::npos);
        }
    }
}

TEST_F(CObjButtonTest, IndicatorPicturesAreGlowsAndTheBodyHasTheOutline)
{
    gfx::Surface fill(20, 20);
    CObjButton::DrawIndicator(fill, {0, 0, 20, 20}, 0x0000FF, 0, CObjButton::IndicatorSteps::Fill);
    // The gradient's centre is 6 above the ellipse's bottom (19), at x 9.5: nearly full
    // red on both pixels beside it, alike.
    EXPECT_GT(fill.pixel(10, 13) >> 24, 240u);
    // The gradient's centre lies at x 9.5, so pixels 9 and 10 are mirror images and must be equal.
    EXPECT_EQ(fill.pixel(10, 13), fill.pixel(9, 13));
    // The blue and green bytes are zero, so the fill stays pure red.
    EXPECT_EQ(fill.pixel(10, 13) & 0xFFFF, 0u);
    // The top rim gets only the faint rim alpha, and the corner lies outside the ellipse and stays
    // empty.
    EXPECT_LT(fill.pixel(10, 0) >> 24, 40u);
    EXPECT_EQ(fill.pixel(0, 0), 0u);

    gfx::Surface outline(20, 20);
    CObjButton::DrawIndicator(outline, {0, 0, 20, 20}, 0x0000FF, 0, CObjButton::IndicatorSteps::Outline);
    // The pen is 0xE0E0E0 at alpha 255 × 5 / 16; the inside stays clear.
    EXPECT_EQ(outline.pixel(10, 10), 0u);
    const uint32_t rim = outline.pixel(10, 0);
    EXPECT_GT(rim >> 24, 0u);
    EXPECT_LE(rim >> 24, 79u);

    // The state pictures of an indicator button carry the outline, not the fill.
    auto indicator = Make(11, 0, 0, 100, 40);
    themes.themes[u"Vista-like"]->frame = 0;   // a clear frame shows the outline alone
    // Rendered premultiplied. With the frame cleared, only the indicator outline can light pixels
    // inside the indicator's place.
    const CObjectPicture state = As<CObjButton>(indicator).RenderState(0, PictureAlpha::Premultiplied);
    const gfx::Rect place = As<CObjButton>(indicator).PlaceIndicator();
    // The middle of the indicator's place is clear while its top edge is lit, so the state picture
    // holds the outline and not the glow fill.
    EXPECT_EQ(state.Surface().pixel((place.left + place.right) / 2, (place.top + place.bottom) / 2), 0u);
    EXPECT_NE(state.Surface().pixel((place.left + place.right) / 2, place.top), 0u);
}

TEST_F(CObjButtonTest, PreviewDrawsFrameIconAndIndicator)
{
    vx::test::writePng(folder / "icon.png", 32, 32, 0x00FF00);
    auto indicator = Make(11, 0, 0, 100, 40);
    Set(*indicator, u"Appearance", u"Icon", CPropertyValue(u"icon.png"));
    const gfx::Surface preview = indicator->RenderPreview();
    ASSERT_TRUE(preview.isValid());
    // The frame pixel must equal the theme's frame colour, which the fixture's theme exposes.
    EXPECT_EQ(preview.pixel(1, 1), themes.themes[u"Vista-like"]->frame);   // the frame
    EXPECT_EQ(preview.pixel(18, 20), 0xFF00FF00u);                         // the icon at {2, 4, 34, 36}
    // The indicator's centre is lit in the first colour, yellow (0x00FFFF stored).
    const uint32_t lit = preview.pixel(89, 14);
    EXPECT_GT(lit >> 16 & 0xFF, 240u);
    EXPECT_GT(lit >> 8 & 0xFF, 240u);
    EXPECT_LT(lit & 0xFF, 20u);
    // The theme's draw counter shows that one preview drew the theme exactly once.
    EXPECT_EQ(themes.themes[u"Vista-like"]->draws, 1);
    // Only the button state tag counts as written. The value tag of an indicator is read only.
    EXPECT_TRUE(indicator->IsWritableTagProperty(u"Button state tag"));
    EXPECT_FALSE(indicator->IsWritableTagProperty(u"Value tag"));
    EXPECT_TRUE(indicator->IsFocusable());
    EXPECT_FALSE(indicator->HasScaling());
}

TEST_F(CObjButtonTest, XmlKeepsTheStyleAndTheProperties)
{
    auto button = Make(17, 10, 10, 90, 50);
    EXPECT_EQ(button->GetStyleName(), u"Vista-like");
    // The changed style must reach the XML as a style child and come back on reading.
    button->OnStyleChanged(u"Aqua");
    Set(*button, u"Appearance", u"Text", CPropertyValue(u"Go"));
    DXMLElement root(u"objects");
    button->WriteXml(root);
    const DXMLElement* element = root.getChild(u"object");
    ASSERT_NE(element, nullptr);
    ASSERT_NE(element->getChild(u"style"), nullptr);
    EXPECT_EQ(element->getChild(u"style")->getText(), u"Aqua");
    EXPECT_EQ(element->getChild(u"type")->getText(), u"button");

    // A freshly created type 17 object is filled from the element alone. This shows that the
    // style, the text, the rectangle and a roundness of 100, which the test never set, all travel
    // through the XML.
    auto read = CEditorObject::CreateObject(17, &page);
    ASSERT_TRUE(read->ReadXml(*element));
    EXPECT_EQ(read->GetStyleName(), u"Aqua");
    EXPECT_EQ(read->FindProperty(u"Appearance", u"Text")->GetValueText(), u"Go");
    EXPECT_EQ(read->GetRect().right, 90);
    EXPECT_EQ(read->GetRoundness(), 100);
}

} // namespace
