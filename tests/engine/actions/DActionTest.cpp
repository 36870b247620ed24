/*
 * Tests the engine's action interpreter through ActionHarness. Each test builds a page whose
 * scripted widget carries trigger groups of action steps, sets tag values, fires a release,
 * pointer or key event, and then checks tag values and written flags, recorded display calls, the
 * platform clock and the current page index. Three parametrized suites cover the arithmetic and
 * bitwise rows, every comparison operator, and IF/ELSE/END structures. The plain tests cover
 * string actions, sleep limits, layer actions, redirected services, deferred page changes and
 * action clones. A test calls loadPage before setting tags and firing events, and page changes and
 * reload requests take effect only after application.tick().
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/actions/DAction.h"
#include "engine/actions/DActionTrigger.h"
#include "engine/core/DEngineServices.h"
#include "tests/support/engine/DActionTestHarness.h"

using namespace action_test;
using A = ActionNumber;
using vx::test::TargetBuilder;

namespace {

// kTag is the tag the actions change, kOther the second operand tag, kResult collects what the
// branch tests add, and kProbe is only checked for staying unwritten.
const TagReference kTag = local(1), kOther = local(2), kResult = local(3), kProbe = local(4);

// One row: the action, kTag's value before it runs, its operand, its limit, and kTag's value
// afterward.
struct NumberCase {
    A number;
    int32_t start;
    int32_t operand; // A, or the value of the second tag
    int32_t limit;   // L where the signature has one
    int32_t expected;
};

// Arguments in signature order: the written tag, then A or the second tag, then L.
std::vector<Argument> argumentsOf(const NumberCase& row)
{
    // The written tag always comes first, whatever the signature says.
    std::vector<Argument> arguments;
    arguments.emplace_back(kTag);
    const std::string_view signature = target::actionSignature(uint32_t(row.number));
    // A second signature character of 't' means the operand is a tag, so kOther is passed and the
    // test gives it row.operand; otherwise the operand goes in as an immediate value.
    if (signature[1] == 't')
        arguments.emplace_back(kOther);
    else
        arguments.emplace_back(row.operand);
    // Only a three-character signature has a limit argument, so the limit in other rows is
    // ignored.
    if (signature.size() == 3)
        arguments.emplace_back(row.limit);
    return arguments;
}

class NumberActions : public ActionHarness, public testing::WithParamInterface<NumberCase> {};

TEST_P(NumberActions, ChangeTheTagAndWriteItThrough)
{
    const NumberCase row = GetParam();
    std::vector<Step> steps;
    steps.push_back(Step{row.number, argumentsOf(row)});
    // release() later fires the group that onRelease builds, which here holds this single step.
    loadPage(onRelease(std::move(steps)));
    setNumber(kTag, row.start);
    // kOther is set even for immediate-operand rows, where no action reads it.
    setNumber(kOther, row.operand);
    release();
    EXPECT_EQ(number(kTag), row.expected);
    // The written flag is checked separately because several rows (divide by zero, for instance)
    // leave the number unchanged.
    EXPECT_TRUE(value(kTag).isWritten()); // even when the tag stays as it was
}

// Worked rows: INT_MAX+1 wraps to INT_MIN; 5+10 capped at 12, while 5+2 stays under it; 5-10
// floored at -2; 0x10000*0x10000 wraps to 0; -7/2 truncates to -3; divide by zero leaves 42;
// INT_MIN/-1 stays INT_MIN; 42/5=8 is raised to the limit 10. For BitwiseTag the limit field picks
// the operation: 0 gives 0x0C&0x0A, 1 gives |, 2 gives ^, 3 gives ~; 4 shifts left (33 acts as 1,
// so 0x0C becomes 0x18) and 5 shifts right keeping the sign (-8 by 1 or by -31 gives -4); 6 and -1
// both yield 1.
INSTANTIATE_TEST_SUITE_P(
    EveryArithmeticAndBitwiseRow, NumberActions,
    testing::Values(NumberCase{A::SetTag, 3, 9, 0, 9}, NumberCase{A::SetTagFromTag, 3, 9, 0, 9},
                    NumberCase{A::IncrementTag, 5, 2, 0, 7}, NumberCase{A::IncrementTag, INT_MAX, 1, 0, INT_MIN},
                    NumberCase{A::DecrementTag, 5, 2, 0, 3}, NumberCase{A::DecrementTag, INT_MIN, 1, 0, INT_MAX},
                    NumberCase{A::IncrementTagWithLimit, 5, 10, 12, 12},
                    NumberCase{A::IncrementTagWithLimit, 5, 2, 12, 7},
                    NumberCase{A::DecrementTagWithLimit, 5, 10, -2, -2},
                    NumberCase{A::IncrementTagByTag, 5, 4, 0, 9}, NumberCase{A::DecrementTagByTag, 5, 4, 0, 1},
                    NumberCase{A::IncrementTagByTagWithLimit, 5, 4, 8, 8},
                    NumberCase{A::DecrementTagByTagWithLimit, 5, 4, 3, 3}, NumberCase{A::MultiplyTag, 6, 7, 0, 42},
                    NumberCase{A::MultiplyTag, 0x10000, 0x10000, 0, 0}, NumberCase{A::DivideTag, 42, 5, 0, 8},
                    NumberCase{A::DivideTag, -7, 2, 0, -3}, NumberCase{A::DivideTag, 42, 0, 0, 42},
                    NumberCase{A::DivideTag, INT_MIN, -1, 0, INT_MIN},
                    NumberCase{A::MultiplyTagWithLimit, 6, 7, 40, 40},
                    NumberCase{A::DivideTagWithLimit, 42, 5, 10, 10},
                    NumberCase{A::DivideTagWithLimit, 42, 0, 50, 42}, // no division, so no limit either
                    NumberCase{A::MultiplyTagByTag, 6, 7, 0, 42}, NumberCase{A::DivideTagByTag, 42, 6, 0, 7},
                    NumberCase{A::DivideTagByTag, 42, 0, 0, 42},
                    NumberCase{A::DivideTagByTag, INT_MIN, -1, 0, INT_MIN},
                    NumberCase{A::MultiplyTagByTagWithLimit, 6, 7, 40, 40},
                    NumberCase{A::DivideTagByTagWithLimit, 42, 0, 50, 42},
                    NumberCase{A::DivideTagByTagWithLimit, 42, 2, 30, 30},
                    NumberCase{A::BitwiseTag, 0x0C, 0x0A, 0, 0x08}, NumberCase{A::BitwiseTag, 0x0C, 0x0A, 1, 0x0E},
                    NumberCase{A::BitwiseTag, 0x0C, 0x0A, 2, 0x06}, NumberCase{A::BitwiseTag, 0x0C, 0x0A, 3, ~0x0C},
                    NumberCase{A::BitwiseTag, 0x0C, 33, 4, 0x18}, // the count modulo 32
                    NumberCase{A::BitwiseTag, -1, 31, 4, INT_MIN}, NumberCase{A::BitwiseTag, -8, 1, 5, -4},
                    NumberCase{A::BitwiseTag, -8, -31, 5, -4}, NumberCase{A::BitwiseTag, 0x0C, 0x0A, 6, 1},
                    NumberCase{A::BitwiseTag, 0x0C, 0x0A, -1, 1}, NumberCase{A::BitwiseTagWithTag, 0x0C, 0x0A, 0, 0x08},
                    NumberCase{A::BitwiseTagWithTag, 0x0C, 2, 4, 0x30}));

// Fixture for the tests that set up their own pages rather than taking rows.
class Actions : public ActionHarness {};

TEST_F(Actions, MissingTagsChangeNothingButAFoundFirstTagIsWritten)
{
    // The first step names a missing tag; the second finds kTag but not its operand tag.
    loadPage(onRelease({{A::IncrementTag, {missing(), 1}}, {A::IncrementTagByTag, {kTag, missing()}}}));
    setNumber(kTag, 5);
    release();
    EXPECT_EQ(number(kTag), 5);
    // kTag keeps 5 yet is written, because the second step found its first tag.
    EXPECT_TRUE(value(kTag).isWritten());
}

TEST_F(Actions, NumberActionsLeaveStringTagsAloneAndStringActionsNumbers)
{
    // word is a UTF-8 string tag of size 8, and count is a number tag.
    const TagReference word = local(5, DCharsetTable::kUtf8, 8), count = local(6);
    // Each step pairs a number action with a string tag or a string action with a number tag, so
    // every step must be skipped.
    loadPage(onRelease({{A::IncrementTag, {word, 1}},
                        {A::IncrementTagByTag, {count, word}},
                        {A::SetStringTag, {count, std::u16string(u"xy")}},
                        {A::CopyStringTag, {word, count}},
                        {A::ConcatenateStringTag, {count, word}}}));
    setText(word, "abc");
    setNumber(count, 7);
    release();
    EXPECT_EQ(text(word), "abc");
    EXPECT_EQ(number(count), 7);
    EXPECT_FALSE(value(word).isWritten());
    // Neither tag is written, which shows the skipped steps wrote nothing at all.
    EXPECT_FALSE(value(count).isWritten());
}

TEST_F(Actions, StringActionsSetCutAndConcatenate)
{
    // shortName holds only 3 bytes and wide stores UTF-16LE in 12 bytes.
    const TagReference name = local(5, DCharsetTable::kUtf8, 8), shortName = local(6, DCharsetTable::kUtf8, 3),
                       wide = local(7, DCharsetTable::kUtf16LE, 12), source = local(8, DCharsetTable::kUtf8, 8),
                       joined = local(9, DCharsetTable::kUtf8, 8);
    // Steps run in list order, so joined copies "ab" from source before it appends name, which
    // already reads "Hi!!".
    loadPage(onRelease({{A::SetStringTag, {name, std::u16string(u"Hi")}},
                        {A::ConcatenateTag, {name, std::u16string(u"!!")}},
                        {A::SetStringTag, {shortName, std::u16string(u"Hello")}},
                        {A::SetStringTag, {wide, std::u16string(u"\u00e9t\u00e9")}},
                        {A::CopyStringTag, {joined, source}},
                        {A::ConcatenateStringTag, {joined, name}}}));
    setText(name, "xxxxxxxx"); // an assignment ends the old text
    setText(source, "ab");
    release();
    EXPECT_EQ(text(name), "Hi!!");
    // "Hello" is cut to the tag's 3 bytes.
    EXPECT_EQ(text(shortName), "Hel");
    EXPECT_EQ(text(joined), "abHi!!");
    const auto bytes = value(wide).bytes();
    // "été" in UTF-16LE is E9 00, 't' 00, E9 00, followed by a two-byte zero terminator; only
    // these first 8 bytes are compared.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<uint8_t>{0xE9, 0, 't', 0, 0xE9, 0, 0, 0}));
    for (const TagReference& tag : {name, shortName, wide, joined})
        EXPECT_TRUE(value(tag).isWritten());
}

TEST_F(Actions, SleepIsClampedToFiveSeconds)
{
    // 250 runs on release; the TouchDown group asks for 100000 and then -5.
    loadPage({{TriggerNumber::TouchUp, 0, {{A::Sleep, {250}}}},
              {TriggerNumber::TouchDown, 0, {{A::Sleep, {100000}}, {A::Sleep, {-5}}}}});
    const uint32_t start = parts.platform->now;
    release();
    EXPECT_EQ(parts.platform->now - start, 250u);
    widget(0).fireEvent(uint32_t(TriggerNumber::TouchDown));
    // The second group adds exactly 5000: 100000 is cut to 5000 and the negative sleep adds
    // nothing (5250 - 250 - 5000 = 0).
    EXPECT_EQ(parts.platform->now - start, 5250u);
}

TEST_F(Actions, LayerActionsReachTheDisplayAndMoveTheInputOrigin)
{
    // The LED steps are included to show they make no display call.
    loadPage(onRelease({{A::ShowLayer, {2}},
                        {A::HideLayer, {2}},
                        {A::SetLayerHorizontalPosition, {3, 7}},
                        {A::SetLayerVerticalPosition, {-4, 9}},
                        {A::TurnLedOn, {1}},
                        {A::TurnLedOff, {1}}}));
    // Calls recorded while the page loaded are dropped so only the actions' calls remain.
    parts.display->calls.clear();
    release();
    EXPECT_EQ(parts.display->calls, (std::vector<std::string>{"show 2 1", "show 2 0", "x 3 7", "y -4 9"}));
    // The input origin moves opposite to the first argument and is kept as 16 bits: 3 gives -3,
    // seen as 0xFFFD, and -4 gives 4.
    EXPECT_EQ(parts.platform->originX, 0xFFFD);
    EXPECT_EQ(parts.platform->originY, 4);
}

namespace {

// An engine other than the application, recording what the actions ask of it.
class RecordingServices : public DEngineServices {
public:
    // The accessors are const, so the returned objects are mutable members.
    DDisplay* display() const override { return &shown; }
    void requestReload(uint32_t number) override { reloads.push_back(number); }
    DPlatform* platform() const override { return &clock; }
    // No input sink is given; the actions tested here do not need one.
    DInputSink* input() const override { return nullptr; }
    uint32_t optionFlags() const override { return 0; }

    mutable LayerDisplay shown;
    mutable TestPlatform clock;
    std::vector<uint32_t> reloads;
};

} // namespace

// Actions must use whichever services the project currently holds, not the harness's own display
// and platform.
TEST_F(Actions, ActionsReachTheServicesTheirProjectIsHanded)
{
    loadPage(onRelease({{A::ShowLayer, {4}}, {A::Sleep, {30}}, {A::ExitAndLoadProject, {9}}}));
    parts.display->calls.clear();
    // start is kept so the last check can show the first run never touched this clock.
    const uint32_t start = parts.platform->now;

    RecordingServices other;
    project().setServices(&other);
    release();
    application.tick(); // the reload request is deferred past the frame
    EXPECT_EQ(other.shown.calls, (std::vector<std::string>{"show 4 1"}));
    // The 30 ms sleep ran on the other services' fresh clock, which reads 31 afterward.
    EXPECT_EQ(other.clock.now, 31u);
    EXPECT_EQ(other.reloads, (std::vector<uint32_t>{9}));
    EXPECT_TRUE(parts.display->calls.empty());
    // The reload went to RecordingServices, so the harness platform keeps its path.
    EXPECT_EQ(parts.platform->projectPath().view(), u"/panels/main.ddd");

    // A project run on its own has no display and nothing to reload it; it sleeps on its
    // own platform.
    project().setServices(nullptr);
    // With no services, the show call and the reload request have nowhere to go.
    release();
    application.tick();
    // Only this second run's sleep reached the harness clock, which shows the first went
    // elsewhere.
    EXPECT_EQ(parts.platform->now - start, 30u);
    EXPECT_TRUE(parts.display->calls.empty());
    EXPECT_EQ(parts.platform->projectPath().view(), u"/panels/main.ddd");
    // The harness's own wiring is restored before the test ends.
    project().setServices(&application);
}

// Compares the tag with A by every operator; then-branch sets 1, else-branch 2.
struct CompareCase {
    uint32_t op;
    int32_t reference;
    bool holds;
};

class Comparisons : public ActionHarness, public testing::WithParamInterface<CompareCase> {};

TEST_P(Comparisons, PickTheBranch)
{
    const CompareCase row = GetParam();
    // When a row holds, the THEN branch sets 1 and the second comparison adds 10, giving 11. When
    // it fails, the ELSE branch sets 2 and the second adds nothing.
    loadPage(onRelease({{A::CompareTag, {kTag, row.reference, int32_t(row.op)}},
                        {A::SetTag, {kResult, 1}},
                        {A::Else, {}},
                        {A::SetTag, {kResult, 2}},
                        {A::End, {}},
                        {A::CompareTagWithTag, {kTag, kOther, int32_t(row.op)}},
                        {A::IncrementTag, {kResult, 10}},
                        {A::End, {}}}));
    setNumber(kTag, 5);
    setNumber(kOther, row.reference);
    release();
    EXPECT_EQ(number(kResult), row.holds ? 11 : 2);
    EXPECT_EQ(value(kTag).isWritten(), row.holds); // a comparison that holds writes its tag
}

// From the rows, operator 0 is ==, 1 is !=, 2 is >=, 3 is <=, 4 is > and 5 is <, each with the tag
// on the left; 7 is not one of these and still holds.
INSTANTIATE_TEST_SUITE_P(EveryOperator, Comparisons,
                         testing::Values(CompareCase{0, 5, true}, CompareCase{0, 4, false}, CompareCase{1, 4, true},
                                         CompareCase{1, 5, false}, CompareCase{2, 5, true}, CompareCase{2, 6, false},
                                         CompareCase{3, 5, true}, CompareCase{3, 4, false}, CompareCase{4, 4, true},
                                         CompareCase{4, 5, false}, CompareCase{5, 6, true}, CompareCase{5, 5, false},
                                         CompareCase{7, 99, true})); // an unknown operator holds

TEST_F(Actions, ShortTagsCompareByTheirLow16Bits)
{
    // A 16-bit tag with a stored size of 2.
    const TagReference small = local(5, target::kValueType16, 2);
    loadPage(onRelease({{A::CompareTag, {small, 0xFFFF, 0}}, {A::SetTag, {kResult, 1}}, {A::End, {}}}));
    // -1 keeps 0xFFFF in its low 16 bits, so the equality with 0xFFFF holds.
    setNumber(small, -1);
    release();
    EXPECT_EQ(number(kResult), 1);
}

// Tag against tag: unsigned bytes over the second tag's size, bytes the first tag does
// not hold counting as 0; the declared sizes alone never decide.
TEST_F(Actions, StringsCompareOverTheReferenceSizeWithMissingBytesAsZero)
{
    // One row gives both texts and their tag sizes, the operator number and whether the comparison
    // holds.
    struct Case {
        const char* mine;
        uint32_t mineSize;
        const char* theirs;
        uint32_t theirsSize;
        uint32_t op;
        bool holds;
    };
    const Case cases[] = {
        // The same text in tags of different sizes, by every operator.
        {"abc", 40, "abc", 20, 0, true},
        {"abc", 20, "abc", 40, 0, true},
        {"abc", 40, "abc", 20, 1, false},
        {"abc", 40, "abc", 20, 2, true},
        {"abc", 40, "abc", 20, 3, true},
        {"abc", 40, "abc", 20, 4, false},
        {"abc", 40, "abc", 20, 5, false},
        // Unequal texts.
        {"abc", 3, "abd", 3, 5, true},    // a byte decides
        {"abd", 20, "abc", 40, 4, true},
        {"abc", 40, "abcd", 20, 5, true}, // the end of a text is a 0 byte
        {"abcd", 40, "abc", 20, 4, true},
        {"abc", 40, "abcd", 20, 0, false},
        {"ab", 2, "abc", 3, 5, true},     // bytes past the first tag's size are 0
        {"abc", 3, "ab", 2, 0, true},     // only the reference's size is compared
        {"", 20, "a", 20, 5, true},
        {"\xE9", 1, "z", 1, 4, true},     // bytes compare unsigned
    };
    for (const Case& row : cases) {
        const TagReference mine = local(20, DCharsetTable::kUtf8, row.mineSize),
                           theirs = local(21, DCharsetTable::kUtf8, row.theirsSize);
        // kResult is reset first so a row that ran neither branch would show 0 and fail.
        loadPage(onRelease({{A::SetTag, {kResult, 0}},
                            {A::CompareTagWithTag, {mine, theirs, int32_t(row.op)}},
                            {A::SetTag, {kResult, 1}},
                            {A::Else, {}},
                            {A::SetTag, {kResult, 2}},
                            {A::End, {}}}));
        setText(mine, row.mine);
        setText(theirs, row.theirs);
        release();
        EXPECT_EQ(number(kResult), row.holds ? 1 : 2) << '"' << row.mine << "\" (" << row.mineSize << ") " << row.op
                                                      << " \"" << row.theirs << "\" (" << row.theirsSize << ")";
        // Each row unloads and reattaches so the next loadPage starts fresh; attach is expected to
        // return 0.
        project().unload();
        ASSERT_EQ(project().attach(nullptr, parts.display), 0);
    }
}

TEST_F(Actions, ComparisonsThatCannotBeMadeHold)
{
    const TagReference word = local(5, DCharsetTable::kUtf8, 4);
    // Every comparison here holds, so each adds: 1 + 10 + 100 = 111.
    loadPage(onRelease({{A::CompareTagWithTag, {kTag, missing(), 1}}, // a missing second tag holds
                        {A::IncrementTag, {kResult, 1}},
                        {A::End, {}},
                        {A::CompareTagWithTag, {kTag, word, 1}}, // a number against a string
                        {A::IncrementTag, {kResult, 10}},
                        {A::End, {}},
                        {A::CompareTag, {word, 3, 1}}, // a string against a number
                        {A::IncrementTag, {kResult, 100}},
                        {A::End, {}}}));
    setNumber(kTag, 5);
    release();
    EXPECT_EQ(number(kResult), 111);
    // word's comparison holds yet leaves it unwritten, unlike a comparison that can be made.
    EXPECT_FALSE(value(word).isWritten());
}

// Structure: the value of kTag chooses; each branch adds its digit to kResult.
struct BranchCase {
    const char* name;
    std::vector<Step> steps;
    int32_t input;
    int32_t expected;
};

// CompareTag with operator 0 is an equality test.
Step ifTagIs(int32_t reference, TagReference tag = kTag)
{
    return {A::CompareTag, {tag, reference, 0}};
}
Step elseIfTagIs(int32_t reference, TagReference tag = kTag)
{
    return {A::ElseCompareTag, {tag, reference, 0}};
}
Step add(int32_t amount)
{
    return {A::IncrementTag, {kResult, amount}};
}
const Step kElse{A::Else, {}}, kEnd{A::End, {}};

std::vector<BranchCase> branchCases()
{
    // With 1 the first branch adds 1; with 2 only the first matching else-if runs; with 3 the ELSE
    // adds 4. The trailing add(100) always runs, giving 101, 102 and 104.
    const std::vector<Step> ladder{ifTagIs(1), add(1),     elseIfTagIs(2), add(2),    elseIfTagIs(2),
                                   add(3),     kElse,      add(4),         kEnd,      add(100)};
    // With 0 the outer THEN runs its inner ELSE (2), then 10 and 100, giving 112. With 1 the whole
    // outer THEN is skipped, including its inner END; the outer ELSE adds 20, 30 and 100, giving
    // 150.
    const std::vector<Step> nested{ifTagIs(0), ifTagIs(1), add(1), kElse, add(2), kEnd,
                                   add(10),    kElse,      ifTagIs(1), add(20), kEnd, add(30), kEnd, add(100)};
    return {
        {"if taken", {ifTagIs(5), add(1), kElse, add(2), kEnd}, 5, 1},
        {"else taken", {ifTagIs(5), add(1), kElse, add(2), kEnd}, 4, 2},
        {"ladder first", ladder, 1, 101},
        {"ladder second, a later equal test skipped", ladder, 2, 102},
        {"ladder else", ladder, 3, 104},
        {"nested in a taken branch", nested, 0, 112},
        {"nested in a skipped branch, its end restores the outer level", nested, 1, 150},
        {"else without if runs", {add(1), kElse, add(2), kEnd, add(4)}, 0, 7},
    };
}

class Branches : public ActionHarness, public testing::WithParamInterface<BranchCase> {};

TEST_P(Branches, RunExactlyTheChosenActions)
{
    const BranchCase& row = GetParam();
    loadPage(onRelease(row.steps));
    setNumber(kTag, row.input);
    release();
    EXPECT_EQ(number(kResult), row.expected);
}

// Names are built from the index because the case descriptions contain spaces, which test names
// may not.
INSTANTIATE_TEST_SUITE_P(IfElseEnd, Branches, testing::ValuesIn(branchCases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Actions, AComparisonInASkippedBranchIsNotEvaluated)
{
    // A comparison that is evaluated and holds marks its tag written.
    loadPage(onRelease({ifTagIs(1), ifTagIs(0, kProbe), add(1), kEnd, kElse, add(2), kEnd,    //
                        ifTagIs(0), add(10), elseIfTagIs(0, kOther), add(20), kEnd}));
    setNumber(kTag, 0);
    setNumber(kProbe, 0);
    setNumber(kOther, 0);
    release();
    EXPECT_EQ(number(kResult), 12);
    EXPECT_FALSE(value(kProbe).isWritten());
    EXPECT_FALSE(value(kOther).isWritten()); // the else-if after a taken branch
}

TEST_F(Actions, BranchesNestedPastThirtyTwoLevelsStillChoose)
{
    // 40 nested IFs on the tag: at every depth the ELSE branch adds, and the THEN branch
    // only at the deepest; with the tag 1 each IF holds, with 0 each fails at once.
    constexpr int kDepth = 40;
    // Forty IFs are followed by forty ELSE/add/END triples, so the first triple closes the
    // innermost IF.
    std::vector<Step> steps;
    for (int i = 0; i < kDepth; ++i)
        steps.push_back(ifTagIs(1));
    steps.push_back(add(1000));
    for (int i = 0; i < kDepth; ++i) {
        steps.push_back(kElse);
        steps.push_back(add(1));
        steps.push_back(kEnd);
    }
    loadPage(onRelease(steps));
    setNumber(kTag, 1);
    release();
    // Every IF holds, so only the 1000 at the deepest point runs and all 40 ELSE branches are
    // skipped.
    EXPECT_EQ(number(kResult), 1000);
    // kResult is reset between the two runs.
    setNumber(kResult, 0);
    setNumber(kTag, 0);
    release();
    // The outermost IF fails, so all 39 inner levels must be skipped as a block and matched by
    // depth.
    EXPECT_EQ(number(kResult), 1); // only the outermost ELSE runs
}

TEST_F(Actions, EveryMatchingTriggerRunsInListOrder)
{
    // The multiply makes order visible: the first TouchUp group gives 0*10+1=1, then the second
    // gives 1*10+2=12, while reversed order would give 21.
    loadPage({{TriggerNumber::TouchUp, 0, {{A::MultiplyTag, {kResult, 10}}, add(1)}},
              {TriggerNumber::TouchDown, 0, {add(1000)}},
              {TriggerNumber::TouchUp, 0, {{A::MultiplyTag, {kResult, 10}}, add(2)}}});
    // The TouchDown group does not run on a release.
    release();
    EXPECT_EQ(number(kResult), 12);
}

TEST_F(Actions, PressAndReleaseOfATouchableAreaFireTouchDownAndUp)
{
    loadPage({{TriggerNumber::TouchDown, 0, {add(1)}}, {TriggerNumber::TouchUp, 0, {add(10)}}});
    project().onPointerDown({4, 4});
    EXPECT_EQ(number(kResult), 1);
    project().onPointerUp({4, 4});
    EXPECT_EQ(number(kResult), 11);
    // The test treats (40,40) as a point outside the area, so neither trigger fires.
    project().onPointerDown({40, 40}); // outside the area
    project().onPointerUp({40, 40});
    EXPECT_EQ(number(kResult), 11);
}

// Pages: 0 Global with the scripted area, 1 (start) to 4 Normal.
std::vector<uint8_t> pagesUnderABasePage(const Script& script)
{
    // Five pages; page 0, the Global page, holds the scripted area, and pages 1 to 4 get
    // backgrounds 0xFF000001 to 0xFF000004.
    TargetBuilder builder(kWidth, kHeight, 5);
    builder.header().basePagePlusOne = 1;
    builder.header().startPage = 1;
    builder.page(uint32_t(target::PageType::Global), -1, [&](auto& page) { scriptedArea(page, script); });
    for (int i = 1; i < 5; ++i)
        builder.page(uint32_t(target::PageType::Normal), -1,
                     [&](auto& page) { page.backgroundColour(0xFF000000 + uint32_t(i), kWidth, kHeight); });
    return builder.finish();
}

TEST_F(Actions, PageChangesWaitUntilTheFrameIsDrawn)
{
    // Each group fires on KeyDown only for its own letter code.
    const auto key = [](char letter, std::vector<Step> steps) {
        return Group{TriggerNumber::KeyDown, uint32_t(letter), std::move(steps)};
    };
    load(pagesUnderABasePage({key('n', {{A::GoToNextPage, {}}, add(1)}),
                              key('p', {{A::GoToPreviousPage, {}}}),
                              key('g', {{A::GoToPage, {4}}}),
                              key('l', {{A::GoToLastVisitedPage, {}}}),
                              key('i', {{A::GoToInitialPage, {}}})}));
    // The area sits on the base page, so it keeps answering keys whichever page is current.
    DCompositeObject& area = widget(0, project().basePage());
    ASSERT_EQ(project().currentIndex(), 1);
    area.fireEvent(uint32_t(TriggerNumber::KeyDown), 'n');
    EXPECT_EQ(number(kResult), 1); // the tag at once
    EXPECT_EQ(project().currentIndex(), 1);
    application.tick(); // the page after rendering
    EXPECT_EQ(project().currentIndex(), 2);

    const struct {
        char key;
        int32_t page;
    } steps[] = {{'n', 3}, {'p', 2}, {'g', 4}, {'l', 2}, {'i', 1}, {'p', 1} /* the base page is no stop */};
    for (const auto& step : steps) {
        area.fireEvent(uint32_t(TriggerNumber::KeyDown), uint32_t(step.key));
        application.tick();
        EXPECT_EQ(project().currentIndex(), step.page) << step.key;
    }
}

TEST_F(Actions, APageChangeOutlivesTheWidgetThatAskedForIt)
{
    // Page 0's release asks for page 1 and then page 0, and page 1 adds 1 to kResult when entered.
    TargetBuilder builder(kWidth, kHeight, 2);
    builder.page(uint32_t(target::PageType::Normal), -1,
                 [&](auto& page) { scriptedArea(page, onRelease({{A::GoToPage, {1}}, {A::GoToPage, {0}}})); });
    builder.page(uint32_t(target::PageType::Normal), -1,
                 [&](auto& page) { scriptedArea(page, {{TriggerNumber::EnteringPage, 0, {add(1)}}}); });
    load(builder.finish());
    release();
    // Page 1's entry adds 1 and the second request brings page 0 back.
    application.tick(); // both clones run in order after the first switch deleted the widget
    EXPECT_EQ(project().currentIndex(), 0);
    EXPECT_EQ(number(kResult), 1);
}

TEST_F(Actions, ExitAndLoadBuildsTheNumberedProjectPath)
{
    // 26 is 0x1a, which the path writes as eight hex digits.
    loadPage(onRelease({{A::ExitAndLoadProject, {26}}}));
    release();
    // The path changes only on the next tick, not during the release.
    EXPECT_EQ(parts.platform->projectPath().view(), u"/panels/main.ddd");
    application.tick();
    EXPECT_EQ(parts.platform->projectPath().view(), u"/panels/0x0000001a.ddd");
    EXPECT_TRUE(project().isLoaded()); // the memory file holds a project under any name
}

TEST_F(Actions, DeferredClonesCarryNumberAndOperandsOnly)
{
    loadPage(onRelease({{A::GoToPage, {5}}}));
    // The first action of the first trigger on the page's first widget.
    const DAction& original = *project().currentPage()->widgets()[0]->actions()->triggers()[0]->actions()[0];
    std::unique_ptr<DAction> copy = original.clone();
    ASSERT_NE(copy, nullptr);
    // The clone keeps the action number and operand a, has no owner and no tag, and still points
    // to the same project.
    EXPECT_EQ(copy->type(), uint32_t(A::GoToPage));
    EXPECT_EQ(copy->a(), 5);
    EXPECT_EQ(copy->owner(), nullptr);
    EXPECT_EQ(copy->project(), &project());
    EXPECT_TRUE(copy->tag().isNoTag());
    EXPECT_TRUE(copy->isDeferrable());
}

} // namespace
