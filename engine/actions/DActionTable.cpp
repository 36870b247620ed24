/*
 * Maps each action number to a row: the handler that runs it, plus the tag shape, the If/Else/End
 * structure and the operand source that go with it. Every handler takes the row and the run's
 * operands (project, services, the action, up to two tags) and returns 0, except compare, which
 * can return DAction::kFailed. All arithmetic rows share one handler; each supplies its own
 * combine function and an optional limit. Bitwise and comparison rows take their operator from the
 * action's l() through small indexed tables. actionRow gives kNothing for any number past the
 * table.
 */
#include "engine/actions/DActionTable.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/actions/DAction.h"
#include "engine/core/DEngineServices.h"
#include "engine/primitives/DBaseObject_Text.h"
#include "engine/widgets/DCompositeObject.h"
#include "engine/render/DDisplay.h"
#include "engine/core/DPage.h"
#include "engine/core/DPlatform.h"
#include "engine/core/DProject.h"
#include "engine/tags/DValue.h"
#include "foundation/DIdTable.h"
#include "foundation/target/TargetActions.h"

namespace {

using Row = DActionRow;
using Tags = DActionRow::Tags;
using Structure = DActionRow::Structure;
using Source = DActionRow::Source;
using Limit = DActionRow::Limit;

// A sleep longer than this would freeze the panel; the file may ask for anything.
constexpr uint32_t kLongestSleep = 5000;

// Used for actions with no effect here, and for the Else and End rows, whose meaning is in their
// structure rather than in anything they run.
int nothing(const Row&, DActionOperands&)
{
    return 0;
}

// Page changes and the reload run deferred, after the frame is drawn.
int nextPage(const Row&, DActionOperands& run)
{
    // One page forward, relative to the current index; previousPage below is the same step with
    // -1.
    run.project.showPage(1, DProject::Jump::Relative);
    return 0;
}

int previousPage(const Row&, DActionOperands& run)
{
    run.project.showPage(-1, DProject::Jump::Relative);
    return 0;
}

int goToPage(const Row&, DActionOperands& run)
{
    // The action's a() is taken as an absolute page index.
    run.project.showPage(run.action.a(), DProject::Jump::Absolute);
    return 0;
}

int lastVisitedPage(const Row&, DActionOperands& run)
{
    // Goes back to the index the project records as previous, as an absolute jump.
    run.project.showPage(run.project.previousIndex(), DProject::Jump::Absolute);
    return 0;
}

int initialPage(const Row&, DActionOperands& run)
{
    // The start page from the project header, converted to the signed index showPage takes.
    run.project.showPage(int32_t(run.project.header().startPage), DProject::Jump::Absolute);
    return 0;
}

int reloadProject(const Row&, DActionOperands& run)
{
    // a() goes out as unsigned, so -1 arrives as 0xFFFFFFFF.
    run.services.requestReload(uint32_t(run.action.a()));
    return 0;
}

int sleep(const Row&, DActionOperands& run)
{
    // A negative or zero request sleeps 0 ms, 100 sleeps 100, and 60000 is cut to 5000. Without a
    // platform nothing waits.
    const int32_t milliseconds = run.action.a();
    if (DPlatform* platform = run.services.platform())
        platform->sleep(milliseconds <= 0 ? 0u : std::min(uint32_t(milliseconds), kLongestSleep));
    return 0;
}

int showLayer(const Row&, DActionOperands& run)
{
    // The second argument is 1 to show and 0 to hide; the display's result is ignored.
    if (DDisplay* target = run.services.display())
        (void)target->showLayer(run.action.a(), 1);
    return 0;
}

int hideLayer(const Row&, DActionOperands& run)
{
    if (DDisplay* target = run.services.display())
        (void)target->showLayer(run.action.a(), 0);
    return 0;
}

// The input follows the layer: its origin moves the other way, in 16 bits.
int inputOffset(int32_t position)
{
    // The negation is done in unsigned 32 bits, then masked to 16: position 10 gives 0xFFF6
    // (65526), and position 0 gives 0.
    return int((0u - uint32_t(position)) & 0xFFFFu);
}

int setLayerX(const Row&, DActionOperands& run)
{
    // Display and platform are each optional. Either update happens without the other.
    if (DDisplay* target = run.services.display())
        (void)target->setLayerX(run.action.a(), run.action.b());
    if (DPlatform* platform = run.services.platform())
        platform->setInputOriginX(inputOffset(run.action.a()));
    return 0;
}

int setLayerY(const Row&, DActionOperands& run)
{
    if (DDisplay* target = run.services.display())
        (void)target->setLayerY(run.action.a(), run.action.b());
    if (DPlatform* platform = run.services.platform())
        platform->setInputOriginY(inputOffset(run.action.a()));
    return 0;
}

// Arithmetic wraps in 32 bits.
bool assign(int32_t, int32_t operand, int32_t& result)
{
    // The tag's current value is ignored.
    result = operand;
    return true;
}

bool add(int32_t value, int32_t operand, int32_t& result)
{
    // Unsigned arithmetic makes overflow wrap instead of being undefined: INT32_MAX + 1 gives
    // INT32_MIN.
    result = int32_t(uint32_t(value) + uint32_t(operand));
    return true;
}

bool subtract(int32_t value, int32_t operand, int32_t& result)
{
    result = int32_t(uint32_t(value) - uint32_t(operand));
    return true;
}

bool multiply(int32_t value, int32_t operand, int32_t& result)
{
    // For example, 0x10000 * 0x10000 wraps to 0.
    result = int32_t(uint32_t(value) * uint32_t(operand));
    return true;
}

// The smallest number divided by -1 wraps to itself, as its negation does.
bool divide(int32_t value, int32_t operand, int32_t& result)
{
    // A zero divisor reports failure, so arithmetic leaves the tag unchanged.
    if (operand == 0)
        return false;
    // Any other divisor uses C++ division, which truncates toward zero: -7 / 2 gives -3.
    result = operand == -1 ? int32_t(0u - uint32_t(value)) : value / operand;
    return true;
}

int32_t secondOperand(const Row& row, const DActionOperands& run)
{
    // run.tag2 is dereferenced without a check, so a row with any source other than A needs the
    // second tag present.
    return row.source == Source::A ? run.action.a() : run.tag2->number();
}

int arithmetic(const Row& row, DActionOperands& run)
{
    int32_t result = 0;
    // When combine fails (division by zero) the tag keeps its value, and the action still returns
    // 0.
    if (!row.combine(run.tag->number(), secondOperand(row, run), result))
        return 0;
    const int32_t limit = run.action.l();
    // The limit comes from l(). Upper caps the result: 95 + 10 with limit 100 stores 100. Lower
    // raises it: 3 - 5 with limit 0 stores 0.
    if (row.limit == Limit::Upper)
        result = std::min(result, limit);
    else if (row.limit == Limit::Lower)
        result = std::max(result, limit);
    run.tag->setNumber(result);
    return 0;
}

// Indexed by target::BitwiseOperator; shift counts are taken modulo 32.
constexpr std::array<int32_t (*)(int32_t, int32_t), 6> kBitwise{
    [](int32_t value, int32_t operand) { return value & operand; },
    [](int32_t value, int32_t operand) { return value | operand; },
    [](int32_t value, int32_t operand) { return value ^ operand; },
    [](int32_t value, int32_t) { return ~value; },
    [](int32_t value, int32_t operand) { return int32_t(uint32_t(value) << (uint32_t(operand) & 31u)); },
    [](int32_t value, int32_t operand) { return value >> (uint32_t(operand) & 31u); },
};

int bitwise(const Row& row, DActionOperands& run)
{
    const uint32_t code = uint32_t(run.action.l());
    // An operator code past the six entries stores 1 in the tag. NOT (code 3) ignores the operand,
    // and a shift by 33 acts as a shift by 1.
    run.tag->setNumber(code < kBitwise.size() ? kBitwise[code](run.tag->number(), secondOperand(row, run)) : 1);
    return 0;
}

template <typename T>
int sign(T value, T reference)
{
    // Only operator< is needed, giving -1, 0 or 1.
    return value < reference ? -1 : (reference < value ? 1 : 0);
}

int compareNumbers(const DValue& tag, int32_t reference)
{
    // Short tags compare as signed 16-bit: a number 0xFFFF and a reference 65535 both read as -1
    // and are equal, while a reference of 65536 becomes 0.
    if (tag.type() == DValue::kShort)
        return sign(int16_t(uint16_t(tag.number())), int16_t(uint16_t(reference)));
    return sign(tag.number(), reference);
}

// Indexed by target::CompareOperator, applied as tag OP reference to the sign.
constexpr std::array<bool (*)(int), 6> kComparisons{
    [](int order) { return order == 0; }, [](int order) { return order != 0; },
    [](int order) { return order >= 0; }, [](int order) { return order <= 0; },
    [](int order) { return order > 0; },  [](int order) { return order < 0; },
};

int compare(const Row& row, DActionOperands& run)
{
    const uint32_t code = uint32_t(run.action.l());
    if (code >= kComparisons.size())
        return 0; // an operator the engine does not know holds
    int order;
    // Against a constant the comparison is numeric. Two string tags compare as strings, and any
    // mixed pair falls back to tag2's number.
    if (row.source == Source::A)
        order = compareNumbers(*run.tag, run.action.a());
    else if (run.tag->isString() && run.tag2->isString())
        order = run.tag->compare(*run.tag2);
    else
        order = compareNumbers(*run.tag, run.tag2->number());
    // Tag 5 against 7 gives order -1: code 5 (<) holds and returns 0, while code 0 (==) returns
    // kFailed.
    return kComparisons[code](order) ? 0 : DAction::kFailed;
}

int setObjectFocus(const Row&, DActionOperands& run)
{
    // With no focus page the action does nothing.
    if (DPage* page = run.project.focusPage())
        page->setFocus(run.action.a());
    return 0;
}

int setStringTag(const Row&, DActionOperands& run)
{
    // The string handlers dereference run.tag, and the copy and concatenate forms also run.tag2,
    // without checks.
    run.tag->assign(run.action.text());
    return 0;
}

int copyStringTag(const Row&, DActionOperands& run)
{
    run.tag->assign(*run.tag2);
    return 0;
}

int concatenateText(const Row&, DActionOperands& run)
{
    run.tag->append(run.action.text());
    return 0;
}

int concatenateStringTag(const Row&, DActionOperands& run)
{
    run.tag->append(*run.tag2);
    return 0;
}

// A field left for the key gets its editing back before the key arrives.
int sendKey(const Row&, DActionOperands& run)
{
    if (DPage* page = run.project.focusPage()) {
        // -1 stands for nothing pressed. The focus is set first, and the field is reopened only
        // when the page actually moved its focus to the pressed index.
        const int32_t pressed = page->pressedIndex();
        page->setFocus(pressed);
        if (pressed != -1 && page->focusIndex() == pressed)
            if (DCompositeObject* widget = page->focusedWidget(); widget && widget->editText())
                static_cast<DBaseObject*>(widget->editText())->onPointerUp({0, 0});
    }
    // The key is sent even when there is no focus page, with a() read as unsigned.
    run.project.onKeyDown(uint32_t(run.action.a()));
    return 0;
}

int changePageFocus(const Row&, DActionOperands& run)
{
    run.project.changePageFocus();
    return 0;
}

// Every arithmetic row has no structure; only the source, combine function and limit differ.
constexpr Row arithmeticRow(Tags tags, Source source, Row::Combine combine, Limit limit = Limit::None)
{
    return {arithmetic, tags, Structure::None, source, combine, limit};
}

// Also the fallback row for numbers the table does not cover.
constexpr Row kNothing{nothing};

using A = target::ActionNumber;

// A table indexed by action number and sized target::kActionRowCount, with kNothing as the
// default. Rows written as Row{handler} keep the remaining fields at their defaults.
constexpr auto kRows = DIdTable<A, Row, target::kActionRowCount>::build(
    {
        {A::Unknown, kNothing},
        {A::GoToNextPage, Row{nextPage}},
        {A::GoToPreviousPage, Row{previousPage}},
        {A::GoToPage, Row{goToPage}},
        {A::GoToLastVisitedPage, Row{lastVisitedPage}},
        {A::GoToInitialPage, Row{initialPage}},
        {A::ExitAndLoadProject, Row{reloadProject}},
        {A::Sleep, Row{sleep}},
        {A::TurnLedOn, kNothing}, // no LED here
        {A::TurnLedOff, kNothing},
        {A::ShowLayer, Row{showLayer}},
        {A::HideLayer, Row{hideLayer}},
        {A::SetLayerHorizontalPosition, Row{setLayerX}},
        {A::SetLayerVerticalPosition, Row{setLayerY}},
        {A::SetTag, arithmeticRow(Tags::Number, Source::A, assign)},
        {A::SetTagFromTag, arithmeticRow(Tags::NumberPair, Source::Tag2, assign)},
        {A::IncrementTag, arithmeticRow(Tags::Number, Source::A, add)},
        {A::DecrementTag, arithmeticRow(Tags::Number, Source::A, subtract)},
        {A::IncrementTagWithLimit, arithmeticRow(Tags::Number, Source::A, add, Limit::Upper)},
        {A::DecrementTagWithLimit, arithmeticRow(Tags::Number, Source::A, subtract, Limit::Lower)},
        {A::IncrementTagByTag, arithmeticRow(Tags::NumberPair, Source::Tag2, add)},
        {A::DecrementTagByTag, arithmeticRow(Tags::NumberPair, Source::Tag2, subtract)},
        {A::IncrementTagByTagWithLimit, arithmeticRow(Tags::NumberPair, Source::Tag2, add, Limit::Upper)},
        {A::DecrementTagByTagWithLimit, arithmeticRow(Tags::NumberPair, Source::Tag2, subtract, Limit::Lower)},
        {A::MultiplyTag, arithmeticRow(Tags::Number, Source::A, multiply)},
        {A::DivideTag, arithmeticRow(Tags::Number, Source::A, divide)},
        {A::MultiplyTagWithLimit, arithmeticRow(Tags::Number, Source::A, multiply, Limit::Upper)},
        {A::DivideTagWithLimit, arithmeticRow(Tags::Number, Source::A, divide, Limit::Lower)},
        {A::MultiplyTagByTag, arithmeticRow(Tags::NumberPair, Source::Tag2, multiply)},
        {A::DivideTagByTag, arithmeticRow(Tags::NumberPair, Source::Tag2, divide)},
        {A::MultiplyTagByTagWithLimit, arithmeticRow(Tags::NumberPair, Source::Tag2, multiply, Limit::Upper)},
        {A::DivideTagByTagWithLimit, arithmeticRow(Tags::NumberPair, Source::Tag2, divide, Limit::Lower)},
        {A::BitwiseTag, Row{bitwise, Tags::Number, Structure::None, Source::A}},
        {A::BitwiseTagWithTag, Row{bitwise, Tags::NumberPair, Structure::None, Source::Tag2}},
        {A::CompareTag, Row{compare, Tags::NumberCompare, Structure::If, Source::A}},
        {A::CompareTagWithTag, Row{compare, Tags::Compare, Structure::If, Source::Tag2}},
        {A::Else, Row{nothing, Tags::None, Structure::Else}},
        {A::End, Row{nothing, Tags::None, Structure::End}},
        {A::NewAction, kNothing},
        {A::Empty, kNothing},
        {A::SetFocusToObject, Row{setObjectFocus}},
        {A::ElseCompareTag, Row{compare, Tags::NumberCompare, Structure::Else, Source::A}},
        {A::ElseCompareTagWithTag, Row{compare, Tags::Compare, Structure::Else, Source::Tag2}},
        {A::SetStringTag, Row{setStringTag, Tags::String}},
        {A::CopyStringTag, Row{copyStringTag, Tags::StringPair}},
        {A::ConcatenateTag, Row{concatenateText, Tags::String}},
        {A::ConcatenateStringTag, Row{concatenateStringTag, Tags::StringPair}},
        {A::SendKey, Row{sendKey}},
        {A::ChangePageFocus, Row{changePageFocus}},
    },
    kNothing);

} // namespace

const DActionRow& actionRow(uint32_t type)
{
    // A number at or past the table's size, such as an unknown action from the file, gets the row
    // that does nothing.
    return type < kRows.size() ? kRows[type] : kNothing;
}
