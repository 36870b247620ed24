/*
 * Maps each action number to its parameter boxes and converts between those boxes and the single
 * parameter text an action stores. Tag actions use the layout "tag op value", optionally followed
 * by kLimitSeparator and a limit. The other actions use one box, plus a position for the two
 * layer-position actions. Prompts() labels the boxes, Format() joins them, and Split() reverses
 * Format(), so the two must keep the same layout. Actions in neither table get default prompts,
 * empty text and empty boxes.
 */
#include "editor/views/actions/ActionParameters.h"

#include <algorithm>

#include "editor/document/ActionTable.h"

namespace {

using target::ActionNumber;

// Increment and multiply have an upper limit, decrement and divide a lower one, and the rest none.
enum class Limit { None, Upper, Lower };

// A tag action: its operator (empty where box 3 chooses it), how many prompt pairs it
// shows, the prompt of its value and its limit.
struct TagAction {
    // Matched against the raw action number by findTagAction().
    ActionNumber action;
    std::u16string_view op;
    // Set and Concatenate show 2 boxes, the limited actions 4 (tag, value, obey flag and limit),
    // and the operator-choosing actions 3.
    int pairs;
    std::u16string_view valuePrompt;
    Limit limit;
    // For an action with an empty op, this names the list box 2 offers.
    ParameterList choice;   // box 3 when it chooses the operator
};

// A linear lookup is made per call over these ten rows. Each row's op, pairs, limit and choice
// must match how Format() and Split() treat it.
constexpr std::array<TagAction, 10> kTagActions{{
    {ActionNumber::SetTag, u"=", 2, u"Value", Limit::None, ParameterList::None},
    {ActionNumber::SetStringTag, u"=", 2, u"Value", Limit::None, ParameterList::None},
    {ActionNumber::ConcatenateTag, u"+=", 2, u"Concatenated value", Limit::None, ParameterList::None},
    {ActionNumber::IncrementTag, u"+=", 4, u"Increment step", Limit::Upper, ParameterList::None},
    {ActionNumber::DecrementTag, kDecrementOperator, 4, u"Decrement step", Limit::Lower,
     ParameterList::None},
    {ActionNumber::MultiplyTag, u"*=", 4, u"Multiply factor", Limit::Upper, ParameterList::None},
    {ActionNumber::DivideTag, u"/=", 4, u"Divide factor", Limit::Lower, ParameterList::None},
    {ActionNumber::BitwiseTag, u"", 3, u"Bit-wise with", Limit::None, ParameterList::BitwiseOperators},
    {ActionNumber::CompareTag, u"", 3, u"Compare with", Limit::None, ParameterList::CompareOperators},
    {ActionNumber::ElseCompareTag, u"", 3, u"Compare with", Limit::None, ParameterList::CompareOperators},
}};

// The other actions with parameters: the first box's prompt, its list and the text an
// empty box stands for; 12 and 13 add the position.
struct OtherAction {
    ActionNumber action;
    std::u16string_view prompt;
    ParameterList list;
    // This is the text Format() writes when box 0 is empty. For example, Sleep gives "1000" and
    // ShowLayer gives "0".
    std::u16string_view whenEmpty;
};

// These are the eleven actions with one box. Only the two layer-position actions add a Position
// box.
constexpr std::array<OtherAction, 11> kOtherActions{{
    {ActionNumber::GoToPage, u"Page", ParameterList::Pages, u""},
    {ActionNumber::ExitAndLoadProject, u"Project address", ParameterList::None, u""},
    {ActionNumber::Sleep, u"Milliseconds", ParameterList::None, u"1000"},
    {ActionNumber::TurnLedOn, u"LED", ParameterList::None, u"1"},
    {ActionNumber::TurnLedOff, u"LED", ParameterList::None, u"1"},
    {ActionNumber::ShowLayer, u"Layer", ParameterList::Layers, u"0"},
    {ActionNumber::HideLayer, u"Layer", ParameterList::Layers, u"0"},
    {ActionNumber::SetLayerHorizontalPosition, u"Layer", ParameterList::Layers, u"0"},
    {ActionNumber::SetLayerVerticalPosition, u"Layer", ParameterList::Layers, u"0"},
    {ActionNumber::SetFocusToObject, u"Object", ParameterList::Objects, u""},
    {ActionNumber::SendKey, u"Key", ParameterList::Keys, u""},
}};

constexpr std::u16string_view kPositionPrompt = u"Position";
constexpr std::u16string_view kPositionWhenEmpty = u"0";
constexpr std::u16string_view kDefaultValue = u"1";
// "max = " and "min = " are both six characters long, which Split() relies on when it strips
// either prefix with kMax.size().
constexpr std::u16string_view kMax = u"max = ";
constexpr std::u16string_view kMin = u"min = ";
constexpr std::u16string_view kDefaultMax = u"100";
constexpr std::u16string_view kDefaultMin = u"0";

const TagAction* findTagAction(uint32_t action)
{
    const auto found = std::find_if(kTagActions.begin(), kTagActions.end(),
                                    [action](const TagAction& row) { return uint32_t(row.action) == action; });
    // This returns null for actions that are not tag actions. Every public method branches on
    // that.
    return found == kTagActions.end() ? nullptr : &*found;
}

const OtherAction* findOtherAction(uint32_t action)
{
    const auto found = std::find_if(kOtherActions.begin(), kOtherActions.end(),
                                    [action](const OtherAction& row) { return uint32_t(row.action) == action; });
    return found == kOtherActions.end() ? nullptr : &*found;
}

bool hasPosition(uint32_t action)
{
    return action == uint32_t(ActionNumber::SetLayerHorizontalPosition)
        || action == uint32_t(ActionNumber::SetLayerVerticalPosition);
}

bool worksOnStrings(uint32_t action)
{
    // Actions whose signature starts with 'T' keep an empty value as it is instead of defaulting
    // it.
    return target::actionSignature(action).starts_with('T');
}

std::u16string orDefault(std::u16string_view text, std::u16string_view whenEmpty)
{
    return std::u16string(text.empty() ? whenEmpty : text);
}

// The first token a choice list offers, for a box left empty.
std::u16string firstChoice(ParameterList list)
{
    // Any list other than BitwiseOperators falls to the compare operators.
    return list == ParameterList::BitwiseOperators ? BitwiseOperatorText(0) : CompareOperatorText(0);
}

} // namespace

bool ActionParameters::IsTagAction(uint32_t action)
{
    return findTagAction(action) != nullptr;
}

bool ActionParameters::HasLimit(uint32_t action)
{
    const TagAction* row = findTagAction(action);
    // This is true only for the four actions with an upper or lower limit.
    return row && row->limit != Limit::None;
}

std::u16string_view ActionParameters::FixedOperator(uint32_t action)
{
    const TagAction* row = findTagAction(action);
    // The operator-choosing actions store an empty op here, so they also return an empty view.
    return row ? row->op : std::u16string_view();
}

ActionPrompts ActionParameters::Prompts(uint32_t action)
{
    ActionPrompts prompts;
    if (const TagAction* row = findTagAction(action)) {
        prompts.pairs = row->pairs;
        prompts.prompts[0] = {u"Tag", ParameterList::Tags};
        // Box 1 can take a value or a tag from the ValueTags list.
        prompts.prompts[1] = {row->valuePrompt, ParameterList::ValueTags};
        if (row->limit == Limit::Upper) {
            prompts.prompts[2] = {u"Obey upper limit", ParameterList::Obey};
            prompts.prompts[3] = {u"Upper limit", ParameterList::None};
        } else if (row->limit == Limit::Lower) {
            prompts.prompts[2] = {u"Obey lower limit", ParameterList::Obey};
            prompts.prompts[3] = {u"Lower limit", ParameterList::None};
        } else if (row->choice == ParameterList::BitwiseOperators) {
            prompts.prompts[2] = {u"Bit-wise operator", row->choice};
        } else if (row->choice == ParameterList::CompareOperators) {
            prompts.prompts[2] = {u"Compare operator", row->choice};
        }
        return prompts;
    }
    if (const OtherAction* row = findOtherAction(action)) {
        // The two layer-position actions show Layer and Position. Every other action shows one
        // box.
        prompts.pairs = hasPosition(action) ? 2 : 1;
        prompts.prompts[0] = {row->prompt, row->list};
        if (hasPosition(action))
            prompts.prompts[1] = {kPositionPrompt, ParameterList::None};
    }
    return prompts;
}

std::u16string ActionParameters::Format(uint32_t action, const Boxes& boxes)
{
    if (const TagAction* row = findTagAction(action)) {
        // A fixed operator comes from the table, and a chosen one from box 2, falling back to the
        // list's first token. For example, CompareTag with box 2 empty uses
        // CompareOperatorText(0).
        const std::u16string op(row->choice == ParameterList::None ? std::u16string(row->op)
                                                                   : orDefault(boxes[2], firstChoice(row->choice)));
        const std::u16string value = worksOnStrings(action) ? boxes[1] : orDefault(boxes[1], kDefaultValue);
        std::u16string text = boxes[0] + u' ' + op + u' ' + value;
        if (row->limit != Limit::None) {
            text += kLimitSeparator;
            // Any box 2 other than kTrue counts as not obeyed and writes kUnlimited. For example,
            // IncrementTag with boxes {"Count", "", kTrue, ""} gives "Count += 1", then
            // kLimitSeparator, then "max = 100".
            if (boxes[2] != kTrue)
                text += kUnlimited;
            else if (row->limit == Limit::Upper)
                text += std::u16string(kMax) + orDefault(boxes[3], kDefaultMax);
            else
                text += std::u16string(kMin) + orDefault(boxes[3], kDefaultMin);
        }
        return text;
    }
    if (const OtherAction* row = findOtherAction(action)) {
        if (hasPosition(action))
            return orDefault(boxes[0], row->whenEmpty) + u"; " + orDefault(boxes[1], kPositionWhenEmpty);
        return orDefault(boxes[0], row->whenEmpty);
    }
    return {};
}

ActionParameters::Boxes ActionParameters::Split(uint32_t action, std::u16string_view text)
{
    Boxes boxes;
    if (const TagAction* row = findTagAction(action)) {
        // Taking the min turns npos into the text's length, so text with no space becomes the
        // whole tag box.
        const std::size_t tagEnd = std::min(text.find(u' '), text.size());
        boxes[0] = text.substr(0, tagEnd);
        if (tagEnd >= text.size())
            return boxes;
        const std::u16string_view rest = text.substr(tagEnd + 1);
        const std::size_t opEnd = std::min(rest.find(u' '), rest.size());
        // A fixed operator's token is skipped without being stored. Only a chosen operator goes to
        // box 2.
        if (row->choice != ParameterList::None)
            boxes[2] = rest.substr(0, opEnd);
        if (opEnd >= rest.size())
            return boxes;
        // The value is everything after the operator, so it may contain spaces.
        std::u16string_view value = rest.substr(opEnd + 1);
        if (row->limit != Limit::None) {
            const std::size_t separator = value.find(kLimitSeparator);
            // Without a separator, box 2 stays empty and the whole remainder is the value.
            if (separator != std::u16string_view::npos) {
                const std::u16string_view limit = value.substr(separator + kLimitSeparator.size());
                value = value.substr(0, separator);
                const bool bounded = limit.starts_with(kMax) || limit.starts_with(kMin);
                // Any limit text that does not start with "max = " or "min = " counts as
                // unlimited.
                boxes[2] = bounded ? kTrue : kFalse;
                if (bounded)
                    boxes[3] = limit.substr(kMax.size());
            }
        }
        boxes[1] = value;
        return boxes;
    }
    if (findOtherAction(action)) {
        // Only layer-position actions split at "; ", which is two characters, hence the offset of
        // 2. Other actions keep the whole text in box 0.
        const std::size_t separator = hasPosition(action) ? text.find(u"; ") : std::u16string_view::npos;
        if (separator == std::u16string_view::npos) {
            boxes[0] = text;
        } else {
            boxes[0] = text.substr(0, separator);
            boxes[1] = text.substr(separator + 2);
        }
    }
    return boxes;
}
