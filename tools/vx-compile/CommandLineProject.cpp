/*
 * Adapts the project's output pane and prompts to a terminal. CommandLineOutput gathers appended
 * text into an open line, writes each finished line with trailing blanks trimmed, and counts the
 * lines that begin as errors or warnings. CommandLinePrompts ends that open line before each
 * message and holds back the three messages that CompileSummary's closing sentence covers instead.
 */
#include "tools/vx-compile/CommandLineProject.h"

#include <algorithm>
#include <string>

#include "editor/project/compile/CompileMessages.h"
#include "foundation/TextHelpers.h"

namespace {

constexpr std::u16string_view kErrorLine = u"Error in ";
constexpr std::u16string_view kWarningLine = u"Warning in ";

// A count of zero or less still names the noun, for a compile flagged with problems but no counted
// line: counted(0, "error") gives "errors", counted(1, ...) "1 error", counted(3, ...) "3 errors".
std::string counted(int count, const char* noun)
{
    if (count <= 0)
        return std::string(noun) + "s";
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

} // namespace

void WriteText(std::FILE* stream, std::u16string_view text)
{
    std::string bytes = wideToUtf8(text);
    std::erase(bytes, '\r');
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
}

void CommandLineOutput::AppendLine(std::u16string_view text, uint32_t, const CSelectable*, const CSelectable*)
{
    for (const char16_t unit : text) {
        if (unit == u'\r')
            continue;
        if (unit == u'\n') {
            WriteLine(m_open);
            m_open.clear();
        } else {
            m_open.push_back(unit);
        }
    }
}

void CommandLineOutput::ShowProgress(std::u16string_view text)
{
    // Drops as many units from the open line's end as the new text has, or all of them if the line
    // is shorter: "Page 2    " with " 40%" keeps "Page 2" and becomes "Page 2 40%".
    m_open.resize(m_open.size() - std::min(m_open.size(), text.size()));
    m_open += text;
}

void CommandLineOutput::EndLine()
{
    if (!m_open.empty())
        WriteLine(m_open);
    m_open.clear();
    std::fflush(m_stream);
}

// For a line of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the line is
// written empty.
void CommandLineOutput::WriteLine(std::u16string_view line)
{
    // The blanks a percentage would have replaced (a page without objects has none).
    line = line.substr(0, line.find_last_not_of(u' ') + 1);
    if (line.starts_with(kErrorLine))
        ++m_errors;
    else if (line.starts_with(kWarningLine))
        ++m_warnings;
    WriteText(m_stream, line);
    std::fputc('\n', m_stream);
}

void CommandLinePrompts::ShowMessage(std::u16string_view text)
{
    // Said by the summary instead: these ask an editor's user to look at its Output window.
    if (text == CompileMessages::kErrorsFound || text == CompileMessages::kWarningsFound)
        return;
    if (text == CompileMessages::kFileInUse) {
        m_targetInUse = true;
        return;
    }
    m_output.EndLine();
    WriteText(m_stream, text);
    std::fputc('\n', m_stream);
}

PromptAnswer CommandLinePrompts::AskYesNo(std::u16string_view text)
{
    ShowMessage(text);
    return PromptAnswer::Yes;
}

std::string CompileSummary(int errors, int warnings, bool errorsFound, bool warningsFound, bool written,
                           bool targetInUse, const std::filesystem::path& target)
{
    std::string problems;
    if (errorsFound || errors > 0)
        problems = counted(errors, "error");
    if (warningsFound || warnings > 0)
        problems += (problems.empty() ? "" : " and ") + counted(warnings, "warning");
    if (written && problems.empty())
        return {};
    std::string outcome = target.string();
    // The in-use cause is named only when the compile flagged no errors.
    if (written)
        outcome += " was written";
    else if (targetInUse && !errorsFound)
        outcome += " could not be written: it is in use";
    else
        outcome += " was not written";
    return (problems.empty() ? std::string() : "The project has " + problems + "; ") + outcome + ".";
}
