/*
 * Turns a compile diagnostic code into its message through a table indexed by the code's integer
 * value; a code outside the table gets an empty view.
 */
#include "editor/document/CompileDiagnostic.h"

#include <array>

namespace {

// Indexed by the code's value, so the entries must follow the enum's order: entry 0 is None's
// empty text, and each code added to the enum needs its text at the same position.
constexpr std::array<std::u16string_view, 22> kMessages{
    u"",
    u"Unknown action",
    u"Unknown action trigger type",
    u"Missing action argument",
    u"Invalid page number",
    u"Invalid object reference",
    u"Invalid tag name",
    u"Tag type mismatch",
    u"Invalid void (non-empty string)",
    u"Invalid numeric format",
    u"Invalid string format",
    u"System time tag used on target without RTC",
    u"System tag used as writable tag",
    u"Picture of no size left out",
    u"Value out of range, clamped",
    u"Tag does not fit in the tag memory",
    u"Picture file cannot be read",
    u"Picture larger than 16384 pixels a side or 256 MiB left out",
    u"Tag ends past the tag memory",
    u"Not enough memory to compile the object",
    u"Font cannot be loaded, text left out",
    u"Style is not installed",
};

} // namespace

std::u16string_view CompileDiagnosticMessage(CompileDiagnostic code)
{
    const auto index = std::size_t(code);
    return index < kMessages.size() ? kMessages[index] : std::u16string_view();
}
