#pragma once
// The output pane and the prompts of the command line. The pane's lines go to stdout,
// each written once it is complete, with the percentage the pane shows at its end and
// without trailing blanks; the compile problems among them are counted. Messages go to stderr, after the open line is
// ended; every question is answered Yes, as a user who wants the project compiled would.
// The dialogs that tell a user of the editor about warnings, errors or a target in use are
// kept back: the tool says what happened in a sentence of its own (CompileSummary). A
// target that could not be written for a cause the system names is told by that cause.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "editor/project/document/CProjectOutput.h"
#include "editor/project/document/CProjectPrompts.h"

class CommandLineOutput : public CProjectOutput {
public:
    explicit CommandLineOutput(std::FILE* stream) : m_stream(stream) {}
    void AppendLine(std::u16string_view text, uint32_t color, const CSelectable* page, const CSelectable* object) override;
    void Clear() override {}
    // Replaces the open line's tail, as the pane does.
    void ShowProgress(std::u16string_view text) override;
    // Writes the open line, if any, with its line feed.
    void EndLine();

    int Errors() const { return m_errors; }
    int Warnings() const { return m_warnings; }

private:
    void WriteLine(std::u16string_view line);

    std::FILE* m_stream;
    std::u16string m_open;
    int m_errors = 0;
    int m_warnings = 0;
};

class CommandLinePrompts : public CProjectPrompts {
public:
    CommandLinePrompts(std::FILE* stream, CommandLineOutput& output) : m_stream(stream), m_output(output) {}
    void ShowMessage(std::u16string_view text) override;
    PromptAnswer AskYesNo(std::u16string_view text) override;

    // The editor's dialog kept back: the target could not be written, for no cause the
    // system names.
    bool TargetInUse() const { return m_targetInUse; }

private:
    std::FILE* m_stream;
    CommandLineOutput& m_output;
    bool m_targetInUse = false;
};

// The sentence that ends a compile with problems: how many errors and warnings the
// project has and whether the target file was written; empty for a clean compile.
std::string CompileSummary(int errors, int warnings, bool errorsFound, bool warningsFound, bool written,
                           bool targetInUse, const std::filesystem::path& target);

// Carriage returns dropped: the pane's "\r\n" is a line feed on a terminal.
void WriteText(std::FILE* stream, std::u16string_view text);
