/*
 * Compiles an owner's action script into the target's action block. CompileActions reads the
 * "_Action script" property, parses it, and hands the entries to CompileEntries. CompileEntries
 * walks trigger numbers in order and, for each one, goes through the entries with that trigger in
 * script order. For each entry, PrepareAction splits the parameters into pieces and picks the
 * variant row, such as the tag, limit or operator form. Each signature letter's piece is then
 * resolved by ResolveActionArgument and written through ActionBlockWriter. Tags resolve through
 * m_context.tags and CSysTag, objects and pages through m_context.scope, and problems are sent to
 * m_context.report, whose answer decides whether an argument error stops the compile.
 */
#include "editor/document/CActionCompiler.h"

#include <algorithm>
#include <array>
#include <limits>

#include "editor/document/ActionTable.h"
#include "editor/document/CActionCompileScope.h"
#include "editor/document/CActionScript.h"
#include "editor/document/CCompileReport.h"
#include "editor/document/CObjectTypeTable.h"
#include "editor/document/CPropertyBase.h"
#include "editor/document/CSelectable.h"
#include "editor/document/CStringArrayEx.h"
#include "editor/document/CSysTag.h"
#include "editor/document/CTagsModel.h"
#include "editor/document/HexText.h"
#include "foundation/TextHelpers.h"
#include "foundation/target/ActionBlockWriter.h"
#include "foundation/target/TargetSystemTags.h"

using target::ActionNumber;
using target::TagReference;

namespace {

// A placeholder that, in an object's script, stands for that object's main tag.
constexpr std::u16string_view kObjectTag = u"<objectTag>";
constexpr std::u16string_view kArgumentLabel = u"action argument";
// The default separators: space, soft hyphen, '=', ';', '+', '/' and '*'.
constexpr std::u16string_view kArgumentSeparators = u" \u00AD=;+/*";
constexpr std::u16string_view kLineBreaks = u"\r\n";
// Added as the third piece of an older decrement. Because it is not "min", that decrement takes
// the two-argument form.
constexpr std::u16string_view kUnlimited = u"unlimited";

// An action's row in the table is its action number.
constexpr uint32_t row(ActionNumber number)
{
    return uint32_t(number);
}

// Increment, decrement, multiply and divide: a third piece "max" or "min" asks for the
// limit variant, anything else for the two-argument form.
struct LimitVariant {
    uint32_t row;
    std::u16string_view keyword;
    uint32_t limitByTag;
    uint32_t limitByNumber;
    uint32_t byTag;
};
// Each entry holds the base row, the keyword that selects a limit, the limit rows for a tag
// operand and for a number operand, and the row for a tag operand with no limit.
constexpr std::array<LimitVariant, 4> kLimitVariants{{
    {row(ActionNumber::IncrementTag), u"max", row(ActionNumber::IncrementTagByTagWithLimit),
     row(ActionNumber::IncrementTagWithLimit), row(ActionNumber::IncrementTagByTag)},
    {row(ActionNumber::DecrementTag), u"min", row(ActionNumber::DecrementTagByTagWithLimit),
     row(ActionNumber::DecrementTagWithLimit), row(ActionNumber::DecrementTagByTag)},
    {row(ActionNumber::MultiplyTag), u"max", row(ActionNumber::MultiplyTagByTagWithLimit),
     row(ActionNumber::MultiplyTagWithLimit), row(ActionNumber::MultiplyTagByTag)},
    {row(ActionNumber::DivideTag), u"min", row(ActionNumber::DivideTagByTagWithLimit),
     row(ActionNumber::DivideTagWithLimit), row(ActionNumber::DivideTagByTag)},
}};

// Bit-wise and compare rows: the second piece is the operator, the third the operand.
struct OperatorVariant {
    uint32_t row;
    uint32_t (*find)(std::u16string_view);
    uint32_t withTag;
};
// find reads the operator code from the operator piece; withTag is chosen when the operand names a
// tag.
constexpr std::array<OperatorVariant, 3> kOperatorVariants{{
    {row(ActionNumber::BitwiseTag), FindBitwiseOperator, row(ActionNumber::BitwiseTagWithTag)},
    {row(ActionNumber::CompareTag), FindCompareOperator, row(ActionNumber::CompareTagWithTag)},
    {row(ActionNumber::ElseCompareTag), FindCompareOperator, row(ActionNumber::ElseCompareTagWithTag)},
}};

// Rows whose second piece naming a tag makes them the tag-to-tag variant.
struct TagVariant {
    uint32_t row;
    uint32_t withTag;
};
constexpr std::array<TagVariant, 3> kTagVariants{{
    {row(ActionNumber::SetTag), row(ActionNumber::SetTagFromTag)},
    {row(ActionNumber::SetStringTag), row(ActionNumber::CopyStringTag)},
    {row(ActionNumber::ConcatenateTag), row(ActionNumber::ConcatenateStringTag)},
}};

// A linear search by row that gives nullptr when the table has no entry for the action.
template <class Table>
auto findRow(const Table& table, uint32_t action) -> const typename Table::value_type*
{
    const auto found = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.row == action; });
    return found == table.end() ? nullptr : &*found;
}

std::u16string decimalText(uint32_t value)
{
    // The ASCII digits are widened unit by unit to UTF-16.
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

// "0x" and hexadecimal digits, or decimal digits; the value of the digits read, and
// whether the whole text was read. Values past 32 bits stay at the largest.
std::pair<uint32_t, bool> parseUnsigned(std::u16string_view text)
{
    uint32_t base = 10;
    std::size_t i = 0;
    // Hexadecimal is chosen only when a hex digit follows "0x". Plain "0x" is read as decimal: it
    // stops at 'x' and gives 0, not whole.
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X') && HexDigitValue(text[2]) >= 0) {
        base = 16;
        i = 2;
    }
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = HexDigitValue(text[i]);
        // HexDigitValue also accepts letters, and this check rejects them in decimal. For example,
        // "12a" gives 12 and false.
        if (digit < 0 || uint32_t(digit) >= base)
            break;
        // The value saturates at each step, so "4294967296" gives 4294967295 and is still counted
        // as whole.
        value = std::min<uint64_t>(value * base + uint64_t(digit), std::numeric_limits<uint32_t>::max());
    }
    // Empty text gives 0 and true, because nothing was left unread.
    return {uint32_t(value), i == text.size()};
}

bool equalsAsciiNoCase(std::u16string_view text, std::u16string_view lower)
{
    return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(), [](char16_t a, char16_t b) {
               // Only text is folded, so lower must already be lower case.
               return (a >= u'A' && a <= u'Z' ? char16_t(a + 32) : a) == b;
           });
}

// The owner's "Object left" and so on, by the text naming the direction.
struct Direction {
    std::u16string_view text;
    std::u16string_view property;
};
// Each direction placeholder names the "Navigation" property whose value is the object to go to.
constexpr std::array<Direction, 4> kDirections{{
    {u"<left>", u"Object left"},
    {u"<up>", u"Object up"},
    {u"<right>", u"Object right"},
    {u"<down>", u"Object down"},
}};

std::u16string propertyText(const CSelectable& owner, std::u16string_view category, std::u16string_view caption)
{
    const CPropertyBase* property = owner.FindProperty(category, caption);
    // Gives empty text when the owner has no such property.
    return property ? property->GetValueText() : std::u16string();
}

} // namespace

std::vector<std::u16string> CActionCompiler::SplitArguments(uint32_t action, std::u16string_view parameters)
{
    // Without the separator, the text splits at line breaks only.
    auto splitAtFirst = [&](std::u16string_view separator) -> std::vector<std::u16string> {
        const std::size_t at = parameters.find(separator);
        if (at == std::u16string_view::npos)
            return CStringArrayEx::Split(parameters, kLineBreaks);
        // Only the first separator splits: the text after it is the value, whatever it holds.
        std::vector<std::u16string> pieces;
        // Empty halves are dropped. For example, "Name = a = b" gives "Name" and "a = b", while
        // "Name = " gives only "Name".
        for (const std::u16string_view piece : {parameters.substr(0, at), parameters.substr(at + separator.size())})
            if (!piece.empty())
                pieces.emplace_back(piece);
        return pieces;
    };
    switch (ActionNumber(action)) {
    case ActionNumber::GoToPage:
    case ActionNumber::SetFocusToObject:
        // The whole text is a single name, however many spaces or separators it holds; empty text
        // gives no pieces.
        if (parameters.empty())
            return {};
        return {std::u16string(parameters)};
    case ActionNumber::BitwiseTag:
    case ActionNumber::CompareTag:
    case ActionNumber::ElseCompareTag:
        // Splits at single spaces only. For example, "Tag1 == 5" gives the operand tag, the
        // operator and the operand.
        return CStringArrayEx::Split(parameters, u" ");
    case ActionNumber::SetStringTag:
        return splitAtFirst(u" = ");
    case ActionNumber::ConcatenateTag:
        return splitAtFirst(u" += ");
    case ActionNumber::SendKey:
        return CStringArrayEx::Split(parameters, kLineBreaks);
    default:
        return CStringArrayEx::Split(parameters, kArgumentSeparators);
    }
}

bool CActionCompiler::NamesTag(std::u16string_view piece) const
{
    // A piece names a tag when it is a system tag name, the object-tag placeholder or a tag in the
    // project.
    return CSysTag::IsSystemTagName(piece) || piece == kObjectTag || m_context.tags.HasTag(piece);
}

CompileDiagnostic CActionCompiler::PrepareAction(const ActionEntry& entry, Action& action) const
{
    action.row = entry.action;
    const bool decrement = entry.action == row(ActionNumber::DecrementTag);
    // A decrement's operator is rewritten to the soft-hyphen form before splitting, so all three
    // written forms split alike.
    action.pieces = SplitArguments(entry.action, decrement ? DecrementParameters(entry.parameters) : entry.parameters);
    std::vector<std::u16string>& pieces = action.pieces;
    const std::string_view signature = target::actionSignature(entry.action);
    const LimitVariant* limit = findRow(kLimitVariants, entry.action);
    // Older files wrote a decrement without a limit tail: it has no limit.
    if (decrement && pieces.size() == signature.size())
        pieces.emplace_back(kUnlimited);
    // The limit rows need one more piece than the signature has letters: the piece that may be the
    // keyword.
    const std::size_t required = signature.size() + (limit ? 1 : 0);
    if (pieces.size() < required) {
        // A two-letter signature ending in a text argument accepts one piece and gets an empty
        // text, as "Name = " does. Any other shortfall is a missing argument.
        if (signature.size() == 2 && signature[1] == 'a' && pieces.size() == 1)
            pieces.emplace_back();
        else
            return CompileDiagnostic::MissingArgument;
    }

    if (const TagVariant* variant = findRow(kTagVariants, entry.action)) {
        // For example, the pieces "A" and "B" switch to the tag-to-tag row only when "B" names a
        // tag.
        if (NamesTag(pieces[1]))
            action.row = variant->withTag;
    } else if (limit) {
        // The keyword is compared with case. For example, "T", "5", "max", "100" becomes "T", "5",
        // "100", "100" on the by-number limit row.
        if (pieces[2] == limit->keyword) {
            action.row = NamesTag(pieces[1]) ? limit->limitByTag : limit->limitByNumber;
            if (pieces.size() > 3)
                pieces[2] = pieces[3];
        } else {
            // With no keyword, only two pieces remain, and the by-tag row is chosen when the
            // operand is a tag.
            if (NamesTag(pieces[1]))
                action.row = limit->byTag;
            pieces.resize(2);
        }
    } else if (const OperatorVariant* variant = findRow(kOperatorVariants, entry.action)) {
        // The operand moves into piece 1 and the code into piece 2. For example, "Tag1", "==", "5"
        // becomes "Tag1", "5", "0".
        const uint32_t code = variant->find(pieces[1]);
        pieces[1] = pieces[2];
        pieces[2] = decimalText(code);
        if (NamesTag(pieces[1]))
            action.row = variant->withTag;
    }

    // The final row's signature may need more pieces than were given; the missing ones become "0".
    const std::size_t letters = target::actionSignature(action.row).size();
    while (pieces.size() < letters)
        pieces.emplace_back(u"0");
    return CompileDiagnostic::None;
}

int CActionCompiler::CompileActions(DRIFFFile& target, const CSelectable& owner)
{
    const CPropertyBase* script = owner.FindProperty(u"Behavior", u"_Action script");
    // Without a script, an empty finished block is still written, and 0 is returned.
    if (!script) {
        target::ActionBlockWriter(target).finish();
        return 0;
    }
    // The script text is converted to UTF-8 and parsed with the project's format version.
    return CompileEntries(target, owner, CActionScript::Parse(wideToUtf8(script->GetValueText()), m_context.formatVersion));
}

int CActionCompiler::CompileEntries(DRIFFFile& target, const CSelectable& owner, const std::vector<ActionEntry>& entries)
{
    CCompileReport& report = m_context.report;
    const CSelectable* page = m_context.scope.Page();
    // An entry without a known trigger is reported once, not once for every trigger.
    for (const ActionEntry& entry : entries)
        if (entry.trigger == uint32_t(target::TriggerNumber::Unknown))
            report.ReportCompileMessage(CompileDiagnostic::UnknownTrigger, owner, page, {}, {});

    target::ActionBlockWriter block(target);
    // The block follows trigger-number order, not script order; entries of a trigger keep their
    // script order.
    for (uint32_t trigger = 1; trigger <= target::kLastTrigger; ++trigger) {
        std::u16string_view openDetail;
        bool groupOpen = false;
        for (const ActionEntry& entry : entries) {
            // Empty entries are skipped without a message.
            if (entry.trigger != trigger || entry.action == row(ActionNumber::Empty))
                continue;
            // Unknown or out-of-range actions are reported and skipped, and compiling goes on.
            if (entry.action == row(ActionNumber::Unknown) || entry.action >= target::kActionRowCount) {
                report.ReportCompileMessage(CompileDiagnostic::UnknownAction, owner, page, {}, {});
                continue;
            }
            Action action;
            // A missing argument always stops the compile and returns that code.
            if (PrepareAction(entry, action) != CompileDiagnostic::None) {
                report.ReportCompileMessage(CompileDiagnostic::MissingArgument, owner, page, {}, {});
                return int(CompileDiagnostic::MissingArgument);
            }
            // A new group opens at each trigger's first written entry and wherever the detail
            // changes. For example, two "( Enter )" entries and then one "( Escape )" entry give
            // two groups.
            if (!groupOpen || entry.triggerDetail != openDetail) {
                openDetail = entry.triggerDetail;
                block.beginGroup(trigger, KeyWordFromText(openDetail));
                groupOpen = true;
            }
            block.beginAction(action.row);
            const std::string_view signature = target::actionSignature(action.row);
            for (std::size_t i = 0; i < signature.size(); ++i) {
                const char letter = signature[i];
                const std::u16string& piece = action.pieces[i];
                // A text argument is written raw, untrimmed and unresolved.
                if (letter == 'a') {
                    block.writeTextArgument(piece);
                    continue;
                }
                const ResolvedArgument argument = ResolveActionArgument(piece, owner, letter);
                if (argument.code != CompileDiagnostic::None) {
                    // For tag letters, the message shows the tag's display name or its
                    // memory-shortage text; otherwise it shows the raw piece.
                    const std::u16string value = target::isTagLetter(letter)
                        ? TagDiagnosticValue(argument.code, argument.tag)
                        : std::u16string(piece);
                    // When the report answers true, the compile stops with this code. Otherwise
                    // the resolved word is still written.
                    if (report.ReportCompileMessage(argument.code, owner, page, kArgumentLabel, value))
                        return int(argument.code);
                }
                if (target::isTagLetter(letter))
                    block.writeTagArgument(TagReference{argument.word, argument.high});
                else
                    block.writeWordArgument(argument.word);
            }
        }
    }
    // The block is finished once, after every trigger.
    block.finish();
    return 0;
}

TagReference CActionCompiler::ResolveTagId(std::u16string_view text) const
{
    // Empty text gives no tag; system tag names give a system reference by id; any other name goes
    // to the project's tags.
    if (text.empty())
        return TagReference::none();
    if (CSysTag::IsSystemTagName(text))
        return TagReference::system(CSysTag::FindId(text));
    return m_context.tags.Resolve(text);
}

CompileDiagnostic CActionCompiler::CheckTagType(const TagReference& tag, bool stringExpected, bool written) const
{
    if (tag.controller() == uint32_t(target::Controller::System)) {
        const uint32_t number = tag.address();
        // A system tag numbered below kFirstWritable cannot be written. This check, and the
        // time-without-clock check, come before the type check and win over it.
        if (written && number < uint32_t(target::SystemTags::kFirstWritable))
            return CompileDiagnostic::SystemTagWritten;
        if (number == uint32_t(target::SystemTags::kTime) && m_context.clock == TargetClock::None)
            return CompileDiagnostic::TimeWithoutClock;
    }
    // 'T' expects a string tag, and every other tag letter expects a non-string one.
    return tag.isString() == stringExpected ? CompileDiagnostic::None : CompileDiagnostic::TagTypeMismatch;
}

CompileDiagnostic CActionCompiler::CheckNamedTag(std::u16string_view name, const TagReference& tag, bool stringExpected,
                                                bool written) const
{
    const bool shortOfMemory = !m_context.tags.TagMemoryShortage(name).empty();
    // An unresolved name counts as not fitting when the tags model reports a memory shortage for
    // it, and as invalid otherwise.
    if (tag.isNone())
        return shortOfMemory ? CompileDiagnostic::TagDoesNotFit : CompileDiagnostic::InvalidTagName;
    const CompileDiagnostic type = CheckTagType(tag, stringExpected, written);
    // A resolved tag of the right type that still has a shortage lies past tag memory.
    if (type != CompileDiagnostic::None || !shortOfMemory)
        return type;
    return CompileDiagnostic::TagPastTagMemory;
}

std::u16string CActionCompiler::TagDiagnosticValue(CompileDiagnostic code, std::u16string_view name) const
{
    // Placement diagnostics show the shortage text; all others show the tag's display name.
    const bool placement = code == CompileDiagnostic::TagDoesNotFit || code == CompileDiagnostic::TagPastTagMemory;
    return placement ? m_context.tags.TagMemoryShortage(name) : m_context.tags.DisplayName(name);
}

int32_t CActionCompiler::ResolveObject(std::u16string_view text, const CSelectable& owner) const
{
    const CActionCompileScope& scope = m_context.scope;
    for (const Direction& direction : kDirections) {
        if (text != direction.text)
            continue;
        // On a page, the directions come from the page's first object; on an object, from the
        // object itself. With no object, the result is -1.
        const CSelectable* object = owner.IsPage() ? scope.FirstObject() : &owner;
        if (!object)
            return -1;
        const std::u16string named = propertyText(*object, u"Navigation", direction.property);
        // An empty navigation property gives -1. Text that is not a direction is looked up as an
        // object's original name.
        return named.empty() ? -1 : scope.FindObject(named);
    }
    return scope.FindObject(text);
}

std::u16string_view CActionCompiler::TrimArgument(std::u16string_view text)
{
    // Spaces and tabs are trimmed at both ends, and all-blank text gives empty. For example, "
    // Tag1\t" gives "Tag1".
    const std::size_t first = text.find_first_not_of(u" \t");
    if (first == std::u16string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(u" \t") - first + 1);
}

ResolvedArgument CActionCompiler::ResolveActionArgument(std::u16string_view text, const CSelectable& owner,
                                                        char letter) const
{
    ResolvedArgument result;
    if (letter == 'c') {
        // A key letter reads the untrimmed text, so a detail of a single space gives 32.
        result.word = KeyWordFromText(text);
        return result;
    }
    std::u16string piece(TrimArgument(text));
    switch (letter) {
    case 'w':
    case 't':
    case 'T': {
        // Only in an object's script with a main tag is the placeholder replaced; otherwise it is
        // resolved as written.
        if (piece == kObjectTag && !owner.IsPage()) {
            const std::u16string caption = CObjectTypeTable::GetMainTagProperty(owner.GetObjectTypeIndex());
            const std::u16string mainTag = caption.empty() ? std::u16string() : propertyText(owner, u"Data", caption);
            if (!mainTag.empty())
                piece = mainTag;
        }
        const TagReference tag = ResolveTagId(piece);
        result.word = tag.low;
        result.high = tag.high;
        // 'T' expects a string tag; 'w' marks a tag the action writes, and 't' one it reads.
        result.code = CheckNamedTag(piece, tag, letter == 'T', letter == 'w');
        result.tag = std::move(piece);
        return result;
    }
    case 'i': {
        const auto [value, whole] = parseUnsigned(piece);
        // Even invalid text keeps the value of its leading digits.
        result.word = value;
        if (!whole)
            result.code = CompileDiagnostic::InvalidNumber;
        return result;
    }
    case 'l':
        // Any other text leaves the word at its default and reports nothing.
        if (equalsAsciiNoCase(piece, u"min"))
            result.word = uint32_t(target::LimitKeyword::Min);
        else if (equalsAsciiNoCase(piece, u"max"))
            result.word = uint32_t(target::LimitKeyword::Max);
        return result;
    case 'o': {
        const int32_t index = ResolveObject(piece, owner);
        // A missing object is stored as the all-ones word, alongside InvalidObject.
        result.word = uint32_t(index);
        if (index < 0)
            result.code = CompileDiagnostic::InvalidObject;
        return result;
    }
    case 'p': {
        const int32_t index = m_context.scope.FindPage(piece);
        result.word = uint32_t(index);
        if (index < 0)
            result.code = CompileDiagnostic::InvalidPage;
        return result;
    }
    case 'v':
        // A void argument must be empty after trimming.
        if (!piece.empty())
            result.code = CompileDiagnostic::InvalidVoid;
        return result;
    default:
        // Any other letter's text is rejected when it holds a line break, a comma or ')'.
        if (piece.find_first_of(u"\r\n,)") != std::u16string::npos)
            result.code = CompileDiagnostic::InvalidString;
        return result;
    }
}
