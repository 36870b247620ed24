/*
 * Tests for CTagsModel, which keeps tag rows and does four kinds of work on them. It places
 * "memory" rows into a tag memory of a set size around rows with fixed addresses, and returns a
 * listing of the result. It checks addresses and writes warnings into the rows. It checks names,
 * makes names unique, duplicates, merges and moves rows. It resolves a name to a
 * target::TagReference. Each test builds its own model, adds rows through fill or AddTag, runs the
 * operation and compares row fields or returned values with literal expectations.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editor/document/CTagAllocation.h"
#include "editor/document/CTagType.h"
#include "editor/document/CTagsModel.h"
#include "foundation/target/TargetTagTypes.h"
#include "tests/support/editor/MarkedProject.h"

using target::Controller;
using target::TagReference;

namespace {

// One row as the tests write it: the address is text, read by CTagAddress::FromText, so "memory",
// "storage", "" and hexadecimal numbers go through the same parsing as an entry in the grid.
struct Tag {
    std::u16string name;
    std::u16string type;
    int32_t size;
    std::u16string address;
};

// Rows as a document brings them: name, original name, type, size and address text.
void fill(CTagsModel& model, std::initializer_list<Tag> tags)
{
    for (const Tag& tag : tags) {
        CTagRow row;
        row.name = tag.name;
        row.type = tag.type;
        row.size = tag.size;
        row.address = CTagAddress::FromText(tag.address);
        // Keep adds every row, even one identical to a row already present;
        // AddingWithMergeSkipsAnIdenticalTag shows that Merge would not add it.
        model.AddTag(std::move(row), IdenticalTags::Keep);
    }
}

// One warning per row, in row order, so an expected vector lines up index by index with the rows.
std::vector<std::u16string> warnings(const CTagsModel& model)
{
    std::vector<std::u16string> texts;
    for (const CTagRow& row : model.Rows())
        texts.push_back(row.warning);
    return texts;
}

class MergeListener : public CTagsModelListener {
public:
    // The merges are copied out of the span, so the test can check them after MergeIdenticalTags
    // has returned.
    void OnTagsMerged(std::span<const CTagMerge> merges) override { seen.assign(merges.begin(), merges.end()); }
    std::vector<CTagMerge> seen;
};

} // namespace

TEST(CTagsModel, AllocationPlacesMemoryTagsAroundFixedRanges)
{
    // Each case runs on a fresh model: memorySize bytes of tag memory, the rows, and per row the
    // expected allocated address (-1 where no address is given).
    struct Case {
        const char* name;
        std::initializer_list<Tag> tags;
        uint32_t memorySize;
        std::vector<int64_t> placed;   // per row: allocated address, -1 none
    };
    // Traces: in the first case A takes 0..3, and B at 4 would cover the fixed 6..7, so it goes to
    // 8. An integer after a short moves from 2 up to 4. A 5-byte string moves the next string from
    // 5 to 6. With 0..0x1F fixed, A lands at 0x20, not at 6 after F2. With 8 bytes, B ends exactly
    // at 8; C at 8..9 does not fit 9 bytes. An 8-byte A does not fit 6 bytes, and B still takes 0.
    const Case cases[] = {
        {"two integers skip a 2-byte fixed tag at 6",
         {{u"A", u"integer", 4, u"memory"}, {u"B", u"integer", 4, u"memory"}, {u"F", u"short", 2, u"6"}},
         0x100, {0, 8, -1}},
        {"an integer after a short is aligned before it is placed",
         {{u"S", u"short", 2, u"memory"}, {u"I", u"integer", 4, u"memory"}}, 0x100, {0, 4}},
        {"a string of odd size keeps the next string on 2",
         {{u"T", u"UTF-8", 5, u"memory"}, {u"U", u"UTF-8", 4, u"memory"}}, 0x100, {0, 6}},
        {"the cursor never goes back over an overlapping range",
         {{u"F1", u"UTF-8", 0x20, u"0"}, {u"F2", u"short", 2, u"4"}, {u"A", u"integer", 4, u"memory"}}, 0x100,
         {-1, -1, 0x20}},
        {"the end of a range is aligned for an integer",
         {{u"F", u"UTF-8", 3, u"0"}, {u"A", u"integer", 4, u"memory"}}, 0x100, {-1, 4}},
        {"a tag ending at the memory size fits",
         {{u"A", u"integer", 4, u"memory"}, {u"B", u"integer", 4, u"memory"}}, 8, {0, 4}},
        {"one that would end past it is not placed",
         {{u"A", u"integer", 4, u"memory"}, {u"B", u"integer", 4, u"memory"}, {u"C", u"short", 2, u"memory"}}, 9,
         {0, 4, -1}},
        {"a smaller tag after one that did not fit still fits",
         {{u"A", u"UTF-8", 8, u"memory"}, {u"B", u"short", 2, u"memory"}}, 6, {-1, 0}},
    };
    for (const Case& c : cases) {
        CTagsModel model;
        model.SetTagMemorySize(c.memorySize);
        fill(model, c.tags);
        model.AllocateMemoryTags();
        for (int row = 0; row < model.RowCount(); ++row) {
            const auto& allocated = model.Row(row).allocated;
            // -1 folds an empty optional into the same comparison as a placed address.
            EXPECT_EQ(allocated ? int64_t(*allocated) : -1, c.placed[std::size_t(row)]) << c.name << " row " << row;
            // Only a memory row left without a place carries "out of memory"; a fixed row has no
            // allocation and keeps an empty warning.
            const bool unplacedMemory = !allocated && model.Row(row).address.kind == CTagAddress::Kind::Memory;
            EXPECT_EQ(model.Row(row).warning, unplacedMemory ? u"out of memory" : u"") << c.name << " row " << row;
        }
    }
}

TEST(CTagsModel, ListingBytesFollowTheRowOrder)
{
    CTagsModel model;
    fill(model, {{u"Alpha", u"integer", 4, u"memory"},
                 {u"Late", u"UTF-8", 10, u"40"},
                 {u"Beta", u"integer", 4, u"memory"},
                 {u"Fix", u"short", 2, u"6"}});
    // The expected listing is in address order (0, 6, 8, 0x40), not in row order. The name is
    // right-aligned in 20 characters. Then come the hexadecimal address, the decimal one (0x40 is
    // 64), the size and "fixed" for rows with their own address.
    const std::u16string expected = u"                NAME  ADDRESS  ADDR (DEC)  SIZE\r\n\r\n"
                                    u"               Alpha        0           0     4\r\n"
                                    u"                 Fix        6           6     2  fixed\r\n"
                                    u"                Beta        8           8     4\r\n"
                                    u"                Late       40          64    10  fixed\r\n";
    // The second run must give the same text, so a run recomputes placements rather than adding to
    // the ones before.
    EXPECT_EQ(model.AllocateMemoryTags(), expected);
    // A second run places the same way.
    EXPECT_EQ(model.AllocateMemoryTags(), expected);
    // A name longer than 20 characters is not cut; 0x1234 is 4660 in decimal, and false leaves out
    // the "fixed" marker.
    EXPECT_EQ(CTagAllocation::ListingLine(u"a_name_longer_than_twenty", 0x1234, 8192, false),
              u"a_name_longer_than_twenty     1234        4660  8192\r\n");
}

TEST(CTagsModel, ValidationWarnsAboutMemoryAlignmentAndOverlap)
{
    struct Case {
        const char* name;
        std::initializer_list<Tag> tags;
        std::vector<std::u16string> warnings;   // after validating the last row
    };
    // Traces with 0x100 bytes: 0xfc plus 4 ends at 0x100 and fits, while 0xfc plus 5 runs one byte
    // past it. 0xfd is both past the end and unaligned, and only "out of memory" is written. B at
    // 0xa falls inside A's 8..0xb, while B at 0xc only touches it.
    const Case cases[] = {
        {"a string at an odd address", {{u"S", u"UTF-8", 4, u"3"}}, {u"nonalignment"}},
        {"a short at 3", {{u"S", u"short", 2, u"3"}}, {u"nonalignment"}},
        {"an integer at 6", {{u"I", u"integer", 4, u"6"}}, {u"nonalignment"}},
        {"an integer at 8", {{u"I", u"integer", 4, u"8"}}, {u""}},
        {"ending exactly at the memory size", {{u"I", u"integer", 4, u"fc"}}, {u""}},
        {"one byte more", {{u"S", u"UTF-8", 5, u"fc"}}, {u"out of memory"}},
        {"out of memory comes before alignment", {{u"I", u"integer", 4, u"fd"}}, {u"out of memory"}},
        {"overlapping another placed row", {{u"A", u"integer", 4, u"8"}, {u"B", u"short", 2, u"a"}}, {u"", u"overlapping"}},
        {"touching is not overlapping", {{u"A", u"integer", 4, u"8"}, {u"B", u"short", 2, u"c"}}, {u"", u""}},
        {"memory, storage and local rows are not examined",
         {{u"A", u"integer", 4, u"memory"}, {u"B", u"integer", 4, u"storage"}, {u"C", u"integer", 4, u""}},
         {u"", u"", u""}},
    };
    for (const Case& c : cases) {
        CTagsModel model;
        model.SetTagMemorySize(0x100);
        fill(model, c.tags);
        // Only the last row is validated; earlier rows keep the empty warning they were added
        // with.
        model.ValidateAddresses(model.RowCount() - 1);
        EXPECT_EQ(warnings(model), c.warnings) << c.name;
    }
}

TEST(CTagsModel, AMovedAddressClearsTheOverlapItCaused)
{
    CTagsModel model;
    model.SetTagMemorySize(0x100);
    fill(model, {{u"A", u"integer", 4, u"8"}, {u"B", u"integer", 4, u"10"}});
    // Editing B's address to 8 puts B over A's 8..0xb, and the warning lands on B, the row edited;
    // A stays empty.
    model.SetAddress(1, u"8");
    EXPECT_EQ(warnings(model), (std::vector<std::u16string>{u"", u"overlapping"}));
    // A's check skips B, whose warning stops it counting; then B is examined again.
    model.SetAddress(0, u"20");
    EXPECT_EQ(warnings(model), (std::vector<std::u16string>{u"", u""}));
}

TEST(CTagsModel, AddressEntryAndItsCell)
{
    struct Case {
        std::u16string_view entered;
        std::u16string_view stored;
        std::u16string_view shown;   // for a 4-byte tag
    };
    // Entered text is kept in lower case, and digits stop at the first non-hex character
    // ("12345zz"). "sx" becomes storage, "mem" becomes memory, and "xyz" and "" give an empty
    // address. For a 4-byte tag the cell shows start and last byte: 0x1a+3 is 0x1d and 0x12345+3
    // is 0x12348, with short numbers padded to four characters.
    const Case cases[] = {
        {u"1A", u"1a", u"  1a (1d)"}, {u"12345zz", u"12345", u"12345 (12348)"}, {u"storage", u"storage", u"storage"},
        {u"sx", u"storage", u"storage"}, {u"mem", u"memory", u"memory"},    {u"xyz", u"", u""},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        const CTagAddress address = CTagAddress::FromText(c.entered);
        EXPECT_EQ(address.Text(), c.stored);
        EXPECT_EQ(address.DisplayText(4), c.shown);
    }
    EXPECT_EQ(CTagAddress::FromText(u"40").EditText(), u"  40");
    // A number wider than 32 bits comes back as 0xFFFFFFFF.
    EXPECT_EQ(CTagAddress::FromText(u"fffffffffff").start, 0xFFFFFFFFu);
}

TEST(CTagsModel, TypesSetSizesAndStringSizesAreClamped)
{
    CTagsModel model;
    // New rows get defaults: a numeric tag is an integer of 4 bytes and a string tag is
    // native-encoding of 40 bytes.
    const int numeric = model.AddNumericTag();
    const int text = model.AddStringTag();
    EXPECT_EQ(model.Row(numeric).type, u"integer");
    EXPECT_EQ(model.Row(numeric).size, 4);
    EXPECT_EQ(model.Row(text).type, u"native-encoding");
    EXPECT_EQ(model.Row(text).size, 40);

    model.SetType(numeric, u"short");
    EXPECT_EQ(model.Row(numeric).size, 2);
    model.SetSize(numeric, 100); // numbers keep the size their type gives
    EXPECT_EQ(model.Row(numeric).size, 2);

    // String sizes are held between 2 and 8192: 1 and -5 become 2, and 10000 becomes 8192.
    for (const auto& [entered, kept] : {std::pair{1, 2}, {10000, 8192}, {2, 2}, {8192, 8192}, {-5, 2}}) {
        model.SetSize(text, entered);
        EXPECT_EQ(model.Row(text).size, kept) << entered;
    }
    model.SetSize(text, 1);
    // The size of 2 that SetSize(1) left must survive the change to another string type.
    model.SetType(text, u"UTF-16LE");
    EXPECT_EQ(model.Row(text).size, 2);

    // Offered lists the types a row may switch to: the two numeric types for a numeric row, and 40
    // string encodings, from native-encoding to CP862, for a string row.
    EXPECT_EQ(CTagType::Offered(u"integer"), (std::vector<std::u16string>{u"short", u"integer"}));
    const std::vector<std::u16string> strings = CTagType::Offered(u"UTF-8");
    EXPECT_EQ(strings.front(), u"native-encoding");
    EXPECT_EQ(strings.back(), u"CP862");
    EXPECT_EQ(strings.size(), 40u);
}

TEST(CTagsModel, NameEntryRefusesAndKeepsTheOldName)
{
    // The project's own tags: an edit of them marks the project.
    vx::test::MarkedProject host;
    CTagsModel& model = host.project.Tags();
    const int first = model.AddNumericTag();
    const int second = model.AddNumericTag();
    ASSERT_TRUE(model.SetName(first, u"Motor speed"));
    // The original name takes the entered name with the space turned into an underscore.
    EXPECT_EQ(model.Row(first).originalName, u"Motor_speed");

    // Refused: empty, a leading digit, a leading underscore, the "sys_" prefix, "system", angle
    // brackets, and the name the first row already has. After each one the second row's name stays
    // empty.
    for (const std::u16string_view refused : {u"", u"1abc", u"_x", u"sys_counter", u"system", u"<objectTag>",
                                              u"Motor speed"}) {
        EXPECT_FALSE(model.SetName(second, refused)) << std::string(refused.begin(), refused.end());
        EXPECT_EQ(model.Row(second).name, u"");
    }
    (void)host.Marked();
    ASSERT_TRUE(model.SetName(second, u"Motor_speed"));
    // The first name's original name is made unique against the other row's.
    EXPECT_EQ(model.Row(second).originalName, u"Motor_speed:2");
    EXPECT_TRUE(host.Marked());

    // A rename keeps the original name.
    ASSERT_TRUE(model.SetName(first, u"Fan"));
    EXPECT_EQ(model.Row(first).originalName, u"Motor_speed");
    // A non-ASCII letter at the start is accepted.
    EXPECT_TRUE(model.SetName(first, u"Älter"));
}

TEST(CTagsModel, DuplicatesAreMadeUnique)
{
    CTagsModel model;
    // The rows exercise the ":number" suffix: "Tank:7" has one, "T:1" has its colon at index 1,
    // and "ab:x" has no number after the colon.
    fill(model, {{u"Level", u"integer", 4, u"memory"}, {u"Tank:7", u"short", 2, u""}, {u"T:1", u"short", 2, u""}, {u"ab:x", u"short", 2, u""}});
    const std::vector<int> once = model.DuplicateTags(std::vector<int>{0});
    const std::vector<int> twice = model.DuplicateTags(std::vector<int>{0});
    // Each duplicate takes the next free suffix, starting at :2, and its original name equals its
    // name.
    EXPECT_EQ(model.Row(once[0]).name, u"Level:2");
    EXPECT_EQ(model.Row(twice[0]).name, u"Level:3");
    EXPECT_EQ(model.Row(twice[0]).originalName, u"Level:3");
    EXPECT_EQ(model.Row(twice[0]).address.Text(), u"memory");

    const std::vector<int> more = model.DuplicateTags(std::vector<int>{1, 2, 3});
    // A numeric suffix is counted on from 7. "ab:x" gives "ab:1", with the text after the colon
    // replaced.
    EXPECT_EQ(model.Row(more[0]).name, u"Tank:8");
    // A ":" before the third character does not count.
    EXPECT_EQ(model.Row(more[1]).name, u"T:1:2");
    EXPECT_EQ(model.Row(more[2]).name, u"ab:1");
    // Tank:7 and Tank:8 exist by now, so the next free one is Tank:9; -1 excludes no row from the
    // comparison.
    EXPECT_EQ(model.MakeUnique(u"Tank:7", TagColumn::Name, -1), u"Tank:9");
    fill(model, {{u"a:", u"short", 2, u""}});
    // In "a:" the colon is at index 1, so it does not count as a suffix and ":2" is appended.
    EXPECT_EQ(model.MakeUnique(u"a:", TagColumn::Name, -1), u"a::2");
}

TEST(CTagsModel, MergeJoinsIdenticalSelectedRows)
{
    CTagsModel model;
    MergeListener listener;
    model.AddListener(listener);
    fill(model, {{u"Speed", u"integer", 4, u"10"},
                 {u"Speed_copy", u"integer", 4, u"10"},
                 {u"Other", u"short", 2, u"10"},
                 {u"Speed_b", u"integer", 4, u"10"}});
    const std::vector<int> selected{0, 1, 2, 3};
    // One row alone cannot merge, and neither can rows that differ (integer against short at the
    // same address).
    EXPECT_FALSE(model.CanMerge(std::vector<int>{0}, 0));
    EXPECT_FALSE(model.CanMerge(std::vector<int>{0, 2}, 0));
    ASSERT_TRUE(model.CanMerge(selected, 0));
    // The three integer rows at 0x10 merge into "Speed", while "Other" stays because it differs in
    // type and size. Each row merged away is reported to the listener as a from/to pair, in row
    // order.
    model.MergeIdenticalTags(selected, 0);
    ASSERT_EQ(model.RowCount(), 2);
    EXPECT_EQ(model.Row(0).name, u"Speed");
    EXPECT_EQ(model.Row(1).name, u"Other");
    ASSERT_EQ(listener.seen.size(), 2u);
    EXPECT_EQ(listener.seen[0].from, u"Speed_copy");
    EXPECT_EQ(listener.seen[0].to, u"Speed");
    EXPECT_EQ(listener.seen[1].from, u"Speed_b");
}

TEST(CTagsModel, RowsMoveUnlessSortedOrSeveralAreSelected)
{
    CTagsModel model;
    fill(model, {{u"A", u"short", 2, u""}, {u"B", u"short", 2, u""}, {u"C", u"short", 2, u""}});
    // Refused: up from the top, to the bottom from the bottom, any move while sorted, and any move
    // with two rows selected.
    EXPECT_FALSE(model.CanMove(0, TagMove::Up, GridSorting::Unsorted, 1));
    EXPECT_FALSE(model.CanMove(2, TagMove::ToBottom, GridSorting::Unsorted, 1));
    EXPECT_FALSE(model.CanMove(1, TagMove::Up, GridSorting::Sorted, 1));
    EXPECT_FALSE(model.CanMove(1, TagMove::Up, GridSorting::Unsorted, 2));
    // Move returns the row's new index. Trace: A B C, then ToTop(2) gives C A B, Down(0) gives A C
    // B, and ToBottom(0) gives C B A.
    EXPECT_EQ(model.Move(2, TagMove::ToTop), 0);
    EXPECT_EQ(model.Move(0, TagMove::Down), 1);
    EXPECT_EQ(model.Row(0).name, u"A");
    EXPECT_EQ(model.Row(1).name, u"C");
    EXPECT_EQ(model.Move(0, TagMove::ToBottom), 2);
    EXPECT_EQ(model.Row(2).name, u"A");
}

TEST(CTagsModel, ResolutionGivesEveryAddressKind)
{
    CTagsModel model;
    // The project's encoding replaces "native-encoding" when a row is resolved (Local1 below).
    model.SetNativeEncoding(target::TagTypes::kUtf16LE);
    fill(model, {{u"Local0", u"short", 2, u""},
                 {u"Store0", u"integer", 4, u"storage"},
                 {u"Fixed", u"UTF-8", 12, u"20"},
                 {u"Store1", u"short", 2, u"s"},
                 {u"Auto", u"integer", 4, u"memory"},
                 {u"Local1", u"native-encoding", 40, u""}});
    // Auto gets its memory address only from this call; Fixed keeps 0x20.
    model.AllocateMemoryTags();
    ASSERT_TRUE(model.SetName(5, u"Renamed"));
    struct Case {
        std::u16string_view name;
        TagReference reference;
    };
    // Local rows are numbered by their order among local rows (0, 1). Storage rows go to the
    // System controller from 144 upward (144, 145, where "s" counts as storage). Memory rows keep
    // their address. The third number is the type code and the last is the size.
    const Case cases[] = {
        {u"Local0", TagReference::make(Controller::Local, 0, 0, 2)},
        {u"Store0", TagReference::make(Controller::System, 144, 1, 4)},
        {u"Fixed", TagReference::make(Controller::Memory, 0x20, 10, 12)},
        {u"Store1", TagReference::make(Controller::System, 145, 1, 2)},
        {u"Auto", TagReference::make(Controller::Memory, 0, 1, 4)},
        // By original name; "native-encoding" becomes the project's encoding.
        {u"Local1", TagReference::make(Controller::Local, 1, target::TagTypes::kUtf16LE, 40)},
        {u"Renamed", TagReference::none()},
        {u"Nothing", TagReference::none()},
        {u"sys_counter", TagReference::none()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model.Resolve(c.name), c.reference) << std::string(c.name.begin(), c.name.end());
    // DisplayName maps an original name to the row's current name and returns any other name as it
    // came.
    EXPECT_EQ(model.DisplayName(u"Local1"), u"Renamed");
    EXPECT_EQ(model.DisplayName(u"Nothing"), u"Nothing");
}

TEST(CTagsModel, StorageRowsPastTheFirst255AreLocal)
{
    CTagsModel model;
    for (int i = 0; i < 256; ++i) {
        CTagRow row;
        // Each of the 256 names differs, 'S' followed by two letters taken from i, so no name is
        // made unique and resolution goes by these names.
        row.name = {u'S', char16_t(u'A' + i / 26 % 26), char16_t(u'a' + i % 26)};
        row.address = CTagAddress::Storage();
        model.AddTag(std::move(row), IdenticalTags::Keep);
    }
    fill(model, {{u"Plain", u"integer", 4, u""}});
    // Storage positions run from 144 to 144+254; the 256th storage row (index 255) resolves as
    // local 0 instead, and the plain row after it becomes local 1. A row built without type or
    // size resolves with type code 1 and size 4.
    EXPECT_EQ(model.Resolve(model.Row(254).originalName), TagReference::make(Controller::System, 144 + 254, 1, 4));
    EXPECT_EQ(model.Resolve(model.Row(255).originalName), TagReference::make(Controller::Local, 0, 1, 4));
    EXPECT_EQ(model.Resolve(u"Plain"), TagReference::make(Controller::Local, 1, 1, 4));
}

TEST(CTagsModel, AddingWithMergeSkipsAnIdenticalTag)
{
    CTagsModel model;
    fill(model, {{u"A", u"integer", 4, u"10"}});
    CTagRow same;
    same.name.assign(1, u'A');
    same.address = CTagAddress::Fixed(0x10);
    // A row set only with name and address is found identical to "A" (integer, 4 bytes, at 0x10).
    // Merge returns that row's index 0 and adds nothing, while Keep adds it as row 1.
    EXPECT_EQ(model.AddTag(same, IdenticalTags::Merge), 0);
    EXPECT_EQ(model.RowCount(), 1);
    EXPECT_EQ(model.AddTag(same, IdenticalTags::Keep), 1);
}

// The placement warning writes its address in a sentence: hexadecimal, and says so; the
// grid's cell keeps its own form.
TEST(CTagsModel, AShortageNamesItsAddressAsHexadecimal)
{
    CTagsModel model;
    model.SetTagMemorySize(16);
    fill(model, {{u"Mode", u"short", 2, u"10"}, {u"Last", u"short", 2, u"e"}, {u"Far", u"integer", 4, u"1000010"}});
    // With 16 bytes, Mode at 0x10 starts just past the end.
    EXPECT_EQ(model.TagMemoryShortage(u"Mode"), u"Mode (address 0x10, 2 bytes, tag memory 16 bytes)");
    // Last at 0xe with 2 bytes ends exactly at 16.
    EXPECT_EQ(model.TagMemoryShortage(u"Last"), u"") << "its last byte is the tag memory's last";
    EXPECT_EQ(model.TagMemoryShortage(u"Far"), u"Far (address 0x1000010, 4 bytes, tag memory 16 bytes)");
    // The cell keeps its own form, with no "0x" and the last byte 0x11 in brackets.
    EXPECT_EQ(model.Row(0).address.DisplayText(2), u"  10 (11)");
}
