/*
 * Builds and emits compile diagnostic lines. Both public reports start from LineStart and add
 * their own tail. They then pass through Append, which writes the line to the output and ORs the
 * error or warning bit into the result. That result keeps accumulating until Reset.
 */
#include "editor/document/CCompileReport.h"

#include <string>

#include "editor/document/CCompileOutput.h"
#include "editor/document/CPropertyBase.h"
#include "editor/document/CSelectable.h"

namespace {

// " (first second)", or " (first)" without a second.
void appendInParentheses(std::u16string& line, std::u16string_view first, std::u16string_view second = {})
{
    line += u" (";
    line += first;
    if (!second.empty()) {
        line += u' ';
        line += second;
    }
    line += u')';
}

} // namespace

std::u16string CCompileReport::LineStart(CompileDiagnostic code, const CSelectable& owner)
{
    std::u16string line = IsCompileError(code) ? u"\r\nError in " : u"\r\nWarning in ";
    if (owner.IsPage()) {
        line += u"page";
    } else if (const CPropertyBase* name = owner.FindProperty(u"none", u"Name")) {
        line += name->GetValueText();
    }
    line += u" object: ";
    line += CompileDiagnosticMessage(code);
    return line;
}

bool CCompileReport::Append(CompileDiagnostic code, const CSelectable& owner, const CSelectable* page,
                            std::u16string_view line)
{
    const bool error = IsCompileError(code);
    // For a page owner no object is passed along with the page; any other owner passes itself.
    m_output.AppendLine(line, kMessageColor, page, owner.IsPage() ? nullptr : &owner);
    // Bits only accumulate: a warning after an error leaves both kCompileError and kCompileWarning
    // set.
    m_result |= error ? kCompileError : kCompileWarning;
    return error;
}

bool CCompileReport::ReportCompileMessage(CompileDiagnostic code, const CSelectable& owner, const CSelectable* page,
                                          std::u16string_view label, std::u16string_view value)
{
    std::u16string line = LineStart(code, owner);
    // Both parts must be non-empty, e.g. label "Tag" and value "x" give " (Tag x)"; otherwise
    // nothing is added.
    if (!label.empty() && !value.empty())
        appendInParentheses(line, label, value);
    return Append(code, owner, page, line);
}

bool CCompileReport::ReportCompileSubject(CompileDiagnostic code, const CSelectable& owner, const CSelectable* page,
                                          std::u16string_view subject, std::u16string_view detail)
{
    std::u16string line = LineStart(code, owner);
    line += u": ";
    line += subject;
    // The detail is passed alone, so an empty detail still yields " ()".
    appendInParentheses(line, detail);
    return Append(code, owner, page, line);
}
