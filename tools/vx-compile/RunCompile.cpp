#include "tools/vx-compile/RunCompile.h"

#include <cerrno>
#include <cstring>
#include <new>

#include "editor/document/CompileDiagnostic.h"
#include "editor/objects/CStyles.h"
#include "editor/project/compile/CCompileStartup.h"
#include "editor/project/compile/CTargetDriver.h"
#include "editor/project/document/CHeadlessConnection.h"
#include "editor/project/document/CProject.h"
#include "editor/project/document/CProjectFile.h"
#include "editor/project/document/ProjectMessages.h"
#include "foundation/DTrace.h"
#include "foundation/TextHelpers.h"
#include "tools/vx-compile/CommandLineProject.h"

namespace {

int compile(const std::filesystem::path& projectPath, const std::filesystem::path& targetPath, std::FILE* out,
            std::FILE* err)
{
    // Before the fonts start: their trace lines are not the pane's.
    DTrace::setStream(err);
    const CCompileStartup startup;
    // Standard output is the pane's: a plug-in left out is said where the messages go.
    for (const std::string& line : CStyles::Get().LeftOut())
        std::fprintf(err, "vx-compile: %s\n", line.c_str());
    CommandLineOutput output(out);
    CommandLinePrompts prompts(err, output);
    CProject project(prompts, output);
    // No views: the model's changes keep their marks on this project alone.
    const CHeadlessConnection connection(&project);
    if (const CProjectFile::OpenResult opened = CProjectFile::Open(project, projectPath, ProjectReading::Load);
        !opened.ok()) {
        output.EndLine();
        if (!opened.message.empty())
            WriteText(err, opened.message);
        else
            std::fprintf(err, "%s: not a project this editor can open", projectPath.string().c_str());
        std::fputc('\n', err);
        return kCannotOpen;
    }

    CTargetDriver driver(project);
    const bool written = driver.SaveTargetBinary(targetPath);
    output.EndLine();
    const uint32_t result = driver.Result();
    if (const std::string summary =
            CompileSummary(output.Errors(), output.Warnings(), (result & kCompileError) != 0,
                           (result & kCompileWarning) != 0, written, prompts.TargetInUse(), targetPath);
        !summary.empty())
        std::fprintf(err, "%s\n", summary.c_str());
    if (written)
        return kWritten;
    return (result & kCompileError) != 0 ? kCompileErrors : kCannotOpen;
}

} // namespace

int RunCompile(const std::filesystem::path& projectPath, const std::filesystem::path& targetPath, std::FILE* out,
               std::FILE* err)
{
    // The trace lines go where they went before once the run is over.
    std::FILE* const traces = DTrace::stream();
    int status = kCannotOpen;
    try {
        status = compile(projectPath, targetPath, out, err);
    } catch (const std::bad_alloc&) {
        // The target is replaced only whole, so the previous one is still there. Nothing is
        // allocated on the way out.
        for (const char16_t unit : ProjectMessages::kOutOfMemory)
            std::fputc(char(unit), err);
        std::fputc('\n', err);
        std::fputs(targetPath.c_str(), err);
        std::fputs(" was not written.\n", err);
        status = kCannotOpen;
    }
    DTrace::setStream(traces);
    // Lines lost on the way out make the run a failure, even with the target written.
    errno = 0;
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "vx-compile: standard output could not be written%s%s\n", errno ? ": " : ".",
                     errno ? std::strerror(errno) : "");
        return kCannotOpen;
    }
    return status;
}
