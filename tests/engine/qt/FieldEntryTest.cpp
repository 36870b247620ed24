// Entries into a panel's fields as a person makes them in the engine's window: a click on
// the field, keys, Enter, Escape or a click elsewhere; then what the tag holds, what the
// edited field shows and what a display field of the same tag shows, on screen.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/engine/EntryPanels.h"

using namespace vx::test;
using namespace vx::test::entry;
using Format = DCompositeObject_NumericField::Format;
using target::TagReference;

namespace {

// The fields are decimals, digits, a false flag, then the multiplier, divisor and offset the
// numeric field scales by.
Format format(uint32_t decimals, uint32_t digits, int32_t multiplier = 1, int32_t divisor = 1, int32_t offset = 0)
{
    return {decimals, digits, false, multiplier, divisor, offset};
}

// Both tags sit at the same memory address: a 4-byte 32-bit value and a 2-byte 16-bit one.
const TagReference kInteger = memoryTag(kTagAddress, target::kValueType32, 4);
const TagReference kShort = memoryTag(kTagAddress, target::kValueType16, 2);

// start is the tag's value before the entry, enter drives the window, stored is the tag value
// expected afterwards and shown is the text both fields must show.
struct NumericCase {
    const char* name;
    Format format;
    TagReference tag;
    int32_t start;
    std::function<void(EntryWindow&)> enter;
    int32_t stored;
    const char16_t* shown;
};

// Builds an entry that retypes the field's text and ends it with the given key, Return unless told
// otherwise; the text pointer is captured by value.
const auto typed = [](const char16_t* text, Qt::Key end = Qt::Key_Return) {
    return [=](EntryWindow& e) {
        e.retype(text);
        e.key(end);
    };
};

// With multiplier 2, divisor 1 and offset 10, the cases expect a stored 10 to show as 30 and a
// typed 31 to be stored as 10. A short tag keeps 70000 as 70000 - 65536 = 4464.
const NumericCase kNumericCases[] = {
    {"the stored value typed again with a leading zero", format(0, 5), kInteger, 42, typed(u"042"), 42, u"42"},
    {"a new value that the scale lands on", format(0, 5, 2, 1, 10), kInteger, 0, typed(u"31"), 10, u"30"},
    {"a value the scale lands on the stored one", format(0, 5, 2, 1, 10), kInteger, 10, typed(u"31"), 10, u"30"},
    {"a number beyond 32 bits clamped to the stored one", format(0, 10), kInteger, INT32_MAX,
     typed(u"99999999999"), INT32_MAX, u"2147483647"},
    {"a number a short tag wraps to the stored one", format(0, 5), kShort, 4464, typed(u"70000"), 4464, u"4464"},
    {"a decimal more than the field shows",
     format(2, 3), kInteger, 0,
     [](EntryWindow& e) {
         e.click(centreOf(kEdited));
         e.type("5"); // behind "0.00"
         e.key(Qt::Key_Return);
     },
     0, u"0.00"},
    {"Escape after typing", format(0, 5, 2, 1, 10), kInteger, 10, typed(u"31", Qt::Key_Escape), 10, u"30"},
    {"a click on another field ends the entry",
     format(0, 5, 2, 1, 10), kInteger, 10,
     [](EntryWindow& e) {
         e.retype(u"31");
         e.click(centreOf(kOther));
     },
     10, u"30"},
};

} // namespace

// Each case gets a fresh window; three frames let the entry reach the tag and both fields before
// they are compared.
TEST(FieldEntry, ANumericEntryEndsShowingWhatTheTagHolds)
{
    for (const NumericCase& c : kNumericCases) {
        SCOPED_TRACE(c.name);
        EntryWindow window(numericPanel(c.format, c.tag, c.start));
        ASSERT_TRUE(window.loaded());
        c.enter(window);
        window.frames(3);
        EXPECT_EQ(window.number(c.tag), c.stored);
        window.expectFieldsAlike(c.shown);
    }
}

// The window is kept between rounds, so the second, identical entry must still leave the tag and
// both fields correct.
TEST(FieldEntry, TheSameNumberTwiceShowsTheTagBothTimes)
{
    // A1 = 2, A2 = 1, B = 10: 31 is stored as 10, which shows as 30.
    EntryWindow window(numericPanel(format(0, 5, 2, 1, 10), kInteger, 0));
    ASSERT_TRUE(window.loaded());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        window.retype(u"31");
        window.key(Qt::Key_Return);
        window.frames(3);
        EXPECT_EQ(window.number(kInteger), 10);
        window.expectFieldsAlike(u"30");
    }
}

// The tag is first filled with a longer value, so any bytes the cut entry leaves behind would show
// in the stored bytes.
TEST(FieldEntry, AStringCutInsideACharacterLeavesNothingOfTheLongerValue)
{
    for (const CutString& c : cutStrings()) {
        SCOPED_TRACE(c.name);
        const TagReference tag = memoryTag(kTagAddress, c.type, c.size);
        EntryWindow window(textPanel(tag, u""));
        ASSERT_TRUE(window.loaded());
        window.fillWithLongerValue(tag);
        window.retype(c.entered);
        window.key(Qt::Key_Return);
        window.frames(3);
        EXPECT_EQ(window.bytes(tag), c.stored);
        window.expectFieldsAlike(c.shown);
    }
}

// The button's action sets the same text that was typed in the test above and must store and show
// the same bytes.
TEST(FieldEntry, AStringSetByAnActionIsCutTheSameWay)
{
    for (const CutString& c : cutStrings()) {
        SCOPED_TRACE(c.name);
        const TagReference tag = memoryTag(kTagAddress, c.type, c.size);
        EntryWindow window(textPanel(tag, c.entered));
        ASSERT_TRUE(window.loaded());
        window.fillWithLongerValue(tag);
        window.click(centreOf(kButton));
        window.frames(3);
        EXPECT_EQ(window.bytes(tag), c.stored);
        window.expectFieldsAlike(c.shown);
    }
}
