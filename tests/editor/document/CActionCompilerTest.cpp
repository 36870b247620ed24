/*
 * Checks how action entries on an object or page compile into a block of 32-bit words, and how
 * their text arguments resolve and report diagnostics. CompilerFixture registers four tags, two
 * owners and the object and page names in scope on the harness, and keeps the tag references those
 * names are expected to resolve to. Each test compiles entries through the harness and compares
 * the words with blocks built from n, ref, concat and text. The harness's output lines and report
 * collect across compiles, so tests that check them per case clear or reset them first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editor/document/CActionScript.h"
#include "editor/document/CObjectTypeTable.h"
#include "foundation/TextHelpers.h"
#include "foundation/target/TargetActions.h"
#include "foundation/target/TargetSystemTags.h"
#include "tests/support/editor/ActionCompileHarness.h"

using target::ActionNumber;
using target::Controller;
using target::TagReference;
using target::TriggerNumber;
using vx::test::ActionCompileHarness;
using vx::test::Entry;
using vx::test::MakeOwner;
using vx::test::SetProperty;

namespace {

// Object type given to MakeOwner and CSelectable for the owners under test.
constexpr int32_t kSlider = 18;
constexpr uint32_t kPress = uint32_t(TriggerNumber::Press);
constexpr uint32_t kKeyDown = uint32_t(TriggerNumber::KeyDown);

// Action numbers as the words they take in a compiled block, so expected blocks can be written as
// plain word lists.
constexpr uint32_t n(ActionNumber number)
{
    return uint32_t(number);
}

// Tags of every kind the compiler meets, with the references they resolve to.
class CompilerFixture : public testing::Test {
protected:
    // The owners are held by the fixture because scope keeps only raw pointers to them.
    // scope.objects and scope.pages are the name-to-index tables that object and page arguments
    // resolve through, so Slider1 resolves to 2 and Settings to 1.
    void SetUp() override
    {
        // Each tag here pairs with one of the references below; the size given matches that
        // reference's last argument: 4, 2, 20 and 8.
        h.AddTag(u"T1", u"integer", 4, u"10");
        h.AddTag(u"T2", u"short", 2, u"");
        h.AddTag(u"S1", u"UTF-8", 20, u"");
        h.AddTag(u"S2", u"UTF-16LE", 8, u"20");
        slider = MakeOwner(kSlider, u"Slider1");
        page = MakeOwner(kPageObjectType);
        h.scope.page = page.get();
        h.scope.firstObject = slider.get();
        h.scope.objects = {{u"Slider1", 2}, {u"Button1", 0}};
        h.scope.pages = {{u"Main", 0}, {u"Settings", 1}};
    }

    // A tag argument takes two words in a block, low then high.
    static std::vector<uint32_t> ref(const TagReference& tag) { return {tag.low, tag.high}; }

    // Expected resolutions of T1, T2, S1 and S2; they must change together with the tags added in
    // SetUp.
    const TagReference t1 = TagReference::make(Controller::Memory, 0x10, 1, 4);
    const TagReference t2 = TagReference::make(Controller::Local, 0, 0, 2);
    const TagReference s1 = TagReference::make(Controller::Local, 1, 10, 20);
    const TagReference s2 = TagReference::make(Controller::Memory, 0x20, 11, 8);
    ActionCompileHarness h;
    std::unique_ptr<CSelectable> slider;
    std::unique_ptr<CSelectable> page;
};

// Joins word lists in order, so an expected block can be built from its header, references and
// values.
std::vector<uint32_t> concat(std::initializer_list<std::vector<uint32_t>> parts)
{
    std::vector<uint32_t> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// "a" arguments as words: UTF-16LE units, a zero unit, padded to 4 bytes.
std::vector<uint32_t> text(std::u16string_view units)
{
    // One word per two units, plus room for the zero unit. "hello world" has 11 units and takes
    // (11 + 2) / 2 = 6 words, the last holding 'd' and the zero. An empty text still takes one
    // zero word.
    std::vector<uint32_t> words((units.size() + 2) / 2, 0);
    for (std::size_t i = 0; i < units.size(); ++i)
        words[i / 2] |= uint32_t(units[i]) << (i % 2 * 16);
    return words;
}

} // namespace

// A missing script, an empty list and a script that is not JSON each compile to a group count of
// zero, and none of them reports anything.
TEST_F(CompilerFixture, ABlockWithoutScriptOrEntriesIsOneWordZero)
{
    CSelectable bare(kSlider);
    EXPECT_EQ(h.CompileScript(bare).words(), std::vector<uint32_t>{0});
    SetProperty(*slider, u"Behavior", u"_Action script", u"[]");
    EXPECT_EQ(h.CompileScript(*slider).words(), std::vector<uint32_t>{0});
    SetProperty(*slider, u"Behavior", u"_Action script", u"not json");
    EXPECT_EQ(h.CompileScript(*slider).words(), std::vector<uint32_t>{0});
    EXPECT_TRUE(h.output.lines.empty());
}

// A block is the group count, then for each group the trigger, a key word for key triggers only,
// and the entry count, then for each entry the action number and its argument byte count. Groups
// follow trigger number, and within one trigger only neighbouring entries of equal detail merge,
// so a, b, a gives three groups. Touch-down's group comes before press here. A key word packs the
// detail's UTF-16 units low unit first, so a surrogate pair fills one word.
TEST_F(CompilerFixture, EntriesGroupByTriggerAndDetail)
{
    const uint32_t next = n(ActionNumber::GoToNextPage), previous = n(ActionNumber::GoToPreviousPage);
    struct Case {
        const char* name;
        std::vector<ActionEntry> entries;
        std::vector<uint32_t> words;
    };
    const Case cases[] = {
        {"two key details, two groups",
         {Entry(kKeyDown, next, u"", u"Enter"), Entry(kKeyDown, previous, u"", u"Escape")},
         {2, kKeyDown, 0x0D, 1, next, 0, kKeyDown, 0x1B, 1, previous, 0}},
        {"one detail, one group of two",
         {Entry(kKeyDown, next, u"", u"Enter"), Entry(kKeyDown, previous, u"", u"Enter")},
         {1, kKeyDown, 0x0D, 2, next, 0, previous, 0}},
        {"equal details apart fall into separate groups",
         {Entry(kKeyDown, next, u"", u"a"), Entry(kKeyDown, previous, u"", u"b"), Entry(kKeyDown, next, u"", u"a")},
         {3, kKeyDown, 'a', 1, next, 0, kKeyDown, 'b', 1, previous, 0, kKeyDown, 'a', 1, next, 0}},
        {"triggers in number order, entries in list order",
         {Entry(kPress, next, u""), Entry(uint32_t(TriggerNumber::TouchDown), previous, u""), Entry(kPress, previous, u"")},
         {2, 1, 1, previous, 0, kPress, 2, next, 0, previous, 0}},
        {"a key trigger without detail still carries its key word",
         {Entry(kKeyDown, next, u"")}, {1, kKeyDown, 0, 1, next, 0}},
        {"a detail on another trigger writes no key word",
         {Entry(kPress, next, u"", u"Enter")}, {1, kPress, 1, next, 0}},
        {"<empty> entries are skipped", {Entry(kPress, n(ActionNumber::Empty), u"")}, {0}},
        {"a surrogate pair is one key word",
         {Entry(kKeyDown, next, u"", u"\U0001F600")}, {1, kKeyDown, 0xDE00D83Du, 1, next, 0}},
    };
    // Every case runs on the same harness, and output must stay empty across all of them.
    for (const Case& c : cases)
        EXPECT_EQ(h.Compile(*slider, c.entries).words(), c.words) << c.name;
    EXPECT_TRUE(h.output.lines.empty());
}

// Each case compiles one entry under a press trigger, and the parameter text picks which numbered
// variant is written. A second tag where a number would stand picks the by-tag row, and a max or
// min tail picks the limited row. An unrecognised tail word such as unlimited, none or x leaves
// the row unlimited. In the bitwise and compare rows the last word is the operator, as these cases
// show: & gives 0, << gives 4, == gives 0, != gives 1, >= gives 2 and < gives 5.
TEST_F(CompilerFixture, ParametersChooseTheVariantRow)
{
    // System tag names such as sys_counter resolve to references of this kind.
    const TagReference counter = TagReference::system(target::SystemTags::kCounter);
    struct Case {
        ActionNumber action;
        std::u16string_view parameters;
        ActionNumber compiled;
        std::vector<uint32_t> arguments;
    };
    const Case cases[] = {
        {ActionNumber::SetTag, u"T1 = 5", ActionNumber::SetTag, concat({ref(t1), {5}})},
        {ActionNumber::SetTag, u"T1 = sys_counter", ActionNumber::SetTagFromTag, concat({ref(t1), ref(counter)})},
        {ActionNumber::SetTag, u"T1 = T2", ActionNumber::SetTagFromTag, concat({ref(t1), ref(t2)})},
        {ActionNumber::IncrementTag, u"T1 5 max 100", ActionNumber::IncrementTagWithLimit, concat({ref(t1), {5, 100}})},
        {ActionNumber::IncrementTag, u"T1 T2 unlimited", ActionNumber::IncrementTagByTag, concat({ref(t1), ref(t2)})},
        {ActionNumber::IncrementTag, u"T1 T2 max 9", ActionNumber::IncrementTagByTagWithLimit,
         concat({ref(t1), ref(t2), {9}})},
        {ActionNumber::IncrementTag, u"T1 3 unlimited", ActionNumber::IncrementTag, concat({ref(t1), {3}})},
        {ActionNumber::DecrementTag, u"T1 5 min 1", ActionNumber::DecrementTagWithLimit, concat({ref(t1), {5, 1}})},
        {ActionNumber::DecrementTag, u"T1 T2 min 0", ActionNumber::DecrementTagByTagWithLimit,
         concat({ref(t1), ref(t2), {0}})},
        {ActionNumber::DecrementTag, u"T1 T2 none", ActionNumber::DecrementTagByTag, concat({ref(t1), ref(t2)})},
        {ActionNumber::MultiplyTag, u"T1*2 max 50", ActionNumber::MultiplyTagWithLimit, concat({ref(t1), {2, 50}})},
        {ActionNumber::MultiplyTag, u"T1 T2 max 50", ActionNumber::MultiplyTagByTagWithLimit,
         concat({ref(t1), ref(t2), {50}})},
        {ActionNumber::MultiplyTag, u"T1 T2 x", ActionNumber::MultiplyTagByTag, concat({ref(t1), ref(t2)})},
        {ActionNumber::DivideTag, u"T1/2 min 1", ActionNumber::DivideTagWithLimit, concat({ref(t1), {2, 1}})},
        {ActionNumber::DivideTag, u"T1 T2 min 1", ActionNumber::DivideTagByTagWithLimit,
         concat({ref(t1), ref(t2), {1}})},
        {ActionNumber::DivideTag, u"T1 T2 x", ActionNumber::DivideTagByTag, concat({ref(t1), ref(t2)})},
        {ActionNumber::BitwiseTag, u"T1 & 7", ActionNumber::BitwiseTag, concat({ref(t1), {7, 0}})},
        {ActionNumber::BitwiseTag, u"T1 << T2", ActionNumber::BitwiseTagWithTag, concat({ref(t1), ref(t2), {4}})},
        {ActionNumber::CompareTag, u"T1 >= 3", ActionNumber::CompareTag, concat({ref(t1), {3, 2}})},
        {ActionNumber::CompareTag, u"T1 != T2", ActionNumber::CompareTagWithTag, concat({ref(t1), ref(t2), {1}})},
        {ActionNumber::ElseCompareTag, u"T1 < 0x10", ActionNumber::ElseCompareTag, concat({ref(t1), {16, 5}})},
        {ActionNumber::ElseCompareTag, u"T1 == T2", ActionNumber::ElseCompareTagWithTag,
         concat({ref(t1), ref(t2), {0}})},
        {ActionNumber::SetStringTag, u"S1 = hello world", ActionNumber::SetStringTag,
         concat({ref(s1), text(u"hello world")})},
        {ActionNumber::SetStringTag, u"S1", ActionNumber::SetStringTag, concat({ref(s1), text(u"")})},
        // Only the first " = " splits, so the text keeps its own.
        {ActionNumber::SetStringTag, u"S1 = a = b", ActionNumber::SetStringTag, concat({ref(s1), text(u"a = b")})},
        {ActionNumber::SetStringTag, u"S1 = S2", ActionNumber::CopyStringTag, concat({ref(s1), ref(s2)})},
        {ActionNumber::ConcatenateTag, u"S1 += x += y", ActionNumber::ConcatenateTag, concat({ref(s1), text(u"x += y")})},
        {ActionNumber::ConcatenateTag, u"S1 += S2", ActionNumber::ConcatenateStringTag, concat({ref(s1), ref(s2)})},
        {ActionNumber::GoToPage, u"Settings", ActionNumber::GoToPage, {1}},
        {ActionNumber::SetFocusToObject, u"Button1", ActionNumber::SetFocusToObject, {0}},
        {ActionNumber::SendKey, u"Escape", ActionNumber::SendKey, {0x1B}},
        {ActionNumber::Sleep, u"250", ActionNumber::Sleep, {250}},
        {ActionNumber::SetLayerHorizontalPosition, u"2 = 40", ActionNumber::SetLayerHorizontalPosition, {2, 40}},
    };
    for (const Case& c : cases) {
        // The expected header is one group, the press trigger, one entry, the compiled action and
        // its argument size. For T1 = 5 the arguments are three words, so the size is 12 bytes.
        const std::vector<uint32_t> words = h.Compile(*slider, {Entry(kPress, n(c.action), c.parameters)}).words();
        const uint32_t bytes = uint32_t(c.arguments.size() * 4);
        EXPECT_EQ(words, concat({{1, kPress, 1, n(c.compiled), bytes}, c.arguments}))
            << std::string(c.parameters.begin(), c.parameters.end());
    }
    EXPECT_TRUE(h.output.lines.empty());
}

TEST_F(CompilerFixture, EveryStoredDecrementFormDecrementsByItsAmount)
{
    // The pane's own operator, the ASCII one older files hold, and the form with U+00C2
    // in front of the soft hyphen; each with the "unlimited" tail, without a tail, and
    // with a lower limit.
    const std::u16string_view operators[] = {u"\u00AD=", u"-=", u"\u00C2\u00AD="};
    for (const std::u16string_view op : operators) {
        const std::u16string head = u"T1 " + std::u16string(op) + u" 5";
        struct Case {
            std::u16string parameters;
            ActionNumber compiled;
            std::vector<uint32_t> arguments;
        };
        const Case cases[] = {
            {head + u"; unlimited", ActionNumber::DecrementTag, concat({ref(t1), {5}})},
            {head, ActionNumber::DecrementTag, concat({ref(t1), {5}})},
            {head + u"; min = 2", ActionNumber::DecrementTagWithLimit, concat({ref(t1), {5, 2}})},
            {u"T1 " + std::u16string(op) + u" T2", ActionNumber::DecrementTagByTag, concat({ref(t1), ref(t2)})},
        };
        for (const Case& c : cases) {
            // The report is reset so that Result covers only this compile. Output lines are not
            // cleared, so the final check covers all twelve compiles (three spellings times four
            // cases).
            h.report.Reset();
            const std::vector<uint32_t> words =
                h.Compile(*slider, {Entry(kPress, n(ActionNumber::DecrementTag), c.parameters)}).words();
            const uint32_t bytes = uint32_t(c.arguments.size() * 4);
            EXPECT_EQ(words, concat({{1, kPress, 1, n(c.compiled), bytes}, c.arguments})) << wideToUtf8(c.parameters);
            EXPECT_EQ(h.report.Result(), 0u) << wideToUtf8(c.parameters);
        }
    }
    EXPECT_EQ(h.Lines(), std::vector<std::u16string>{}) << "no warning, no error";
}

TEST_F(CompilerFixture, EveryDiagnosticHasItsText)
{
    // Tag index 2 is S1, the third tag added. The mismatch message names a tag by this display
    // name rather than by the text typed.
    ASSERT_TRUE(h.tags.SetName(2, u"Text one"));   // S1's display form
    struct Case {
        const char* name;
        ActionEntry entry;
        const CSelectable* owner;
        TargetClock clock;
        std::u16string line;
        int status;
    };
    const CSelectable* object = slider.get();
    const CSelectable* pageOwner = page.get();
    const TargetClock rtc = TargetClock::RealTime;
    // Error lines start with Error and warning lines with Warning. The status is 3 to 7 for the
    // argument errors shown, and 0 for the unknown action, the unknown trigger and every warning.
    const Case cases[] = {
        {"unknown action", Entry(kPress, 0, u""), object, rtc, u"\r\nError in Slider1 object: Unknown action", 0},
        {"unknown trigger", Entry(0, n(ActionNumber::GoToNextPage), u""), object, rtc,
         u"\r\nError in Slider1 object: Unknown action trigger type", 0},
        {"missing argument", Entry(kPress, n(ActionNumber::SetTag), u"T1"), object, rtc,
         u"\r\nError in Slider1 object: Missing action argument", 3},
        {"invalid page", Entry(kPress, n(ActionNumber::GoToPage), u"Nowhere"), pageOwner, rtc,
         u"\r\nError in page object: Invalid page number (action argument Nowhere)", 4},
        {"invalid object", Entry(kPress, n(ActionNumber::SetFocusToObject), u"Ghost"), object, rtc,
         u"\r\nError in Slider1 object: Invalid object reference (action argument Ghost)", 5},
        {"invalid tag name", Entry(kPress, n(ActionNumber::SetTag), u"Unknown = 5"), object, rtc,
         u"\r\nError in Slider1 object: Invalid tag name (action argument Unknown)", 6},
        {"tag type mismatch", Entry(kPress, n(ActionNumber::SetTag), u"S1 = 5"), object, rtc,
         u"\r\nError in Slider1 object: Tag type mismatch (action argument Text one)", 7},
        {"invalid numeric format", Entry(kPress, n(ActionNumber::SetTag), u"T1 = 12ab"), object, rtc,
         u"\r\nWarning in Slider1 object: Invalid numeric format (action argument 12ab)", 0},
        {"time without a clock", Entry(kPress, n(ActionNumber::CompareTag), u"sys_time == 3"), object,
         TargetClock::None, u"\r\nWarning in Slider1 object: System time tag used on target without RTC (action argument sys_time)", 0},
        {"system tag written", Entry(kPress, n(ActionNumber::SetTag), u"sys_counter = 1"), object, rtc,
         u"\r\nWarning in Slider1 object: System tag used as writable tag (action argument sys_counter)", 0},
    };
    for (const Case& c : cases) {
        // Both the output and the report collect across compiles, so each case starts with them
        // empty.
        h.output.lines.clear();
        h.report.Reset();
        // The clock setting decides whether a time system tag warns; only the sys_time case sets
        // None.
        h.clock = c.clock;
        const int status = h.Compile(*c.owner, {c.entry}).status;
        EXPECT_EQ(status, c.status) << c.name;
        ASSERT_EQ(h.output.lines.size(), 1u) << c.name;
        const vx::test::OutputLine& line = h.output.lines.front();
        EXPECT_EQ(line.text, c.line) << c.name;
        EXPECT_EQ(line.color, CCompileReport::kMessageColor);
        // Every line points at the fixture's page. A page owner gives no object, and its message
        // says page object instead of a name.
        EXPECT_EQ(line.page, page.get());
        EXPECT_EQ(line.object, c.owner == pageOwner ? nullptr : c.owner);
        const bool error = c.line.starts_with(u"\r\nError");
        // The report result holds the error or warning flag of this case's one message.
        EXPECT_EQ(h.report.Result(), error ? uint32_t(kCompileError) : uint32_t(kCompileWarning)) << c.name;
    }

    // The two codes no action row reaches, through the same report.
    h.output.lines.clear();
    // Called directly, each warning returns false. The second line, with an empty value under
    // object property, carries no part in brackets.
    EXPECT_FALSE(h.report.ReportCompileMessage(CompileDiagnostic::InvalidVoid, *slider, page.get(), u"action argument", u"x"));
    EXPECT_FALSE(h.report.ReportCompileMessage(CompileDiagnostic::InvalidString, *slider, page.get(), u"object property", u""));
    EXPECT_EQ(h.Lines(), (std::vector<std::u16string>{
                             u"\r\nWarning in Slider1 object: Invalid void (non-empty string) (action argument x)",
                             u"\r\nWarning in Slider1 object: Invalid string format"}));
}

TEST_F(CompilerFixture, WarningsWriteTheValueAndErrorsStopTheBlock)
{
    // The 12ab warning still writes 12, and writing a general timer value gives no warning. Both
    // entries are compiled, but only one line is printed.
    const std::vector<uint32_t> words =
        h.Compile(*slider, {Entry(kPress, n(ActionNumber::SetTag), u"T1 = 12ab"),
                            Entry(kPress, n(ActionNumber::SetTag), u"sys_gentimer00_value = 1")})
            .words();
    const TagReference timer = TagReference::system(target::SystemTags::generalTimerTag(0, target::SystemTags::TimerField::Value));
    // Each SetTag argument list is a reference and a value, three words, hence 12 bytes per entry.
    EXPECT_EQ(words, concat({{1, kPress, 2, n(ActionNumber::SetTag), 12}, ref(t1), {12, n(ActionNumber::SetTag), 12},
                             ref(timer), {1}}));
    EXPECT_EQ(h.output.lines.size(), 1u); // a general timer may be written

    h.output.lines.clear();
    // An invalid page stops the block at its first entry with status 4, so the following entry
    // adds no further line.
    const vx::test::CompiledBlock stopped = h.Compile(
        *slider, {Entry(kPress, n(ActionNumber::GoToPage), u"Nowhere"), Entry(kPress, n(ActionNumber::GoToNextPage), u"")});
    EXPECT_EQ(stopped.status, 4);
    EXPECT_EQ(h.output.lines.size(), 1u);
    EXPECT_EQ(stopped.words().front(), 0u); // the group count stays unpatched
    // The report was not reset after the first compile, so the check is masked to the error bit.
    EXPECT_EQ(h.report.Result() & kCompileError, uint32_t(kCompileError));
}

TEST_F(CompilerFixture, ArgumentsResolveByTheirLetter)
{
    // Object tag and left-neighbour arguments read these properties of the owner: <objectTag>
    // gives T2, and <left> gives Button1, index 0.
    SetProperty(*slider, u"Data", u"Value tag", u"T2");
    SetProperty(*slider, u"Navigation", u"Object left", u"Button1");
    // ResolveActionArgument is called directly on a compiler over the harness context, outside any
    // block.
    CActionCompileContext context = h.Context();
    CActionCompiler compiler(context);
    struct Case {
        std::u16string_view text;
        const CSelectable* owner;
        char letter;
        uint32_t word;
        CompileDiagnostic code;
    };
    const CSelectable* object = slider.get();
    const CSelectable* pageOwner = page.get();
    // The letter picks how the text resolves. i: decimal or 0x hex after trimming; parsing stops
    // at the first bad character with InvalidNumber (12ab gives 12); negatives and a bare 0x give
    // 0 with InvalidNumber; too large a value gives 0xFFFFFFFF with no diagnostic. l: min is 1 and
    // max is 2 in either case, anything else 0. c: key names or the first unit. o: object names
    // and neighbours, 0xFFFFFFFF when none is set. p: page names. v: must be empty. x: a comma
    // gives InvalidString. t and T: tags; T wants a string tag but still returns the word.
    const Case cases[] = {
        {u"0x1F", object, 'i', 31, CompileDiagnostic::None},
        {u"0X1f", object, 'i', 31, CompileDiagnostic::None},
        {u"12ab", object, 'i', 12, CompileDiagnostic::InvalidNumber},
        {u"", object, 'i', 0, CompileDiagnostic::None},
        {u" 42\t", object, 'i', 42, CompileDiagnostic::None},
        {u"0x", object, 'i', 0, CompileDiagnostic::InvalidNumber},
        {u"-1", object, 'i', 0, CompileDiagnostic::InvalidNumber},
        {u"99999999999", object, 'i', 0xFFFFFFFF, CompileDiagnostic::None},
        {u"MIN", object, 'l', 1, CompileDiagnostic::None},
        {u"max", object, 'l', 2, CompileDiagnostic::None},
        {u"other", object, 'l', 0, CompileDiagnostic::None},
        {u"Enter", object, 'c', 0x0D, CompileDiagnostic::None},
        {u" a", object, 'c', 0x20, CompileDiagnostic::None},   // keys are not trimmed
        {u"<left>", object, 'o', 0, CompileDiagnostic::None},
        {u"<right>", object, 'o', 0xFFFFFFFF, CompileDiagnostic::InvalidObject},
        {u"<left>", pageOwner, 'o', 0, CompileDiagnostic::None},   // the page's first object's neighbour
        {u"Slider1", pageOwner, 'o', 2, CompileDiagnostic::None},
        {u"Main", object, 'p', 0, CompileDiagnostic::None},
        {u"", object, 'v', 0, CompileDiagnostic::None},
        {u"x", object, 'v', 0, CompileDiagnostic::InvalidVoid},
        {u"a,b", object, 'x', 0, CompileDiagnostic::InvalidString},
        {u"ab", object, 'x', 0, CompileDiagnostic::None},
        {u"<objectTag>", object, 't', t2.low, CompileDiagnostic::None},
        {u"<objectTag>", pageOwner, 't', 0xFFFFFFFF, CompileDiagnostic::InvalidTagName},
        {u"S1", object, 'T', s1.low, CompileDiagnostic::None},
        {u"T1", object, 'T', t1.low, CompileDiagnostic::TagTypeMismatch},
        {u"sys_counter", object, 't', 0, CompileDiagnostic::None},
        {u"sys_unknown", object, 't', 0xFFFFFF00, CompileDiagnostic::None},
    };
    for (const Case& c : cases) {
        // Word and code are checked separately, so a case can expect a word together with a
        // diagnostic.
        const ResolvedArgument argument = compiler.ResolveActionArgument(c.text, *c.owner, c.letter);
        EXPECT_EQ(argument.word, c.word) << std::string(c.text.begin(), c.text.end()) << " " << c.letter;
        EXPECT_EQ(argument.code, c.code) << std::string(c.text.begin(), c.text.end()) << " " << c.letter;
    }
    // With no first object, a page's neighbour arguments have nothing to read. The test expects
    // the compiler built above to see this change to scope.
    h.scope.firstObject = nullptr;   // a page without objects
    EXPECT_EQ(compiler.ResolveActionArgument(u"<left>", *page, 'o').code, CompileDiagnostic::InvalidObject);
}

TEST_F(CompilerFixture, AScriptPropertyCompilesThroughItsJson)
{
    // The entries go through CActionScript::Store and the Behavior property, so what is compiled
    // is their JSON form.
    std::vector<ActionEntry> entries(2);
    entries[0].trigger = kKeyDown;
    entries[0].triggerDetail = u"Up";
    entries[0].action = n(ActionNumber::IncrementTag);
    entries[0].parameters = u"<objectTag> 1 max 10";
    entries[1].trigger = kPress;
    entries[1].action = n(ActionNumber::SetStringTag);
    entries[1].parameters = u"S1 = \u00e9t\u00e9";
    SetProperty(*slider, u"Data", u"Value tag", u"T1");
    SetProperty(*slider, u"Behavior", u"_Action script", utf8ToWide(CActionScript::Store(entries)));
    // Press sorts before the key trigger although it is listed second. S1's argument is two
    // reference words plus two text words (three units and the zero unit), 16 bytes. The Up key
    // takes key word 5, and <objectTag> resolves to T1 through the Value tag property.
    const std::vector<uint32_t> expected =
        concat({{2, kPress, 1, n(ActionNumber::SetStringTag), 16}, ref(s1), text(u"\u00e9t\u00e9"),
                {kKeyDown, 5, 1, n(ActionNumber::IncrementTagWithLimit), 16}, ref(t1), {1, 10}});
    EXPECT_EQ(h.CompileScript(*slider).words(), expected);
    // The owner's own entry point writes the same block.
    const vx::test::CompiledBlock own = h.Run([&](CActionCompiler&, DRIFFFile& file) {
        CActionCompileContext context = h.Context();
        return slider->CompileActions(file, context);
    });
    EXPECT_EQ(own.words(), expected);
}
