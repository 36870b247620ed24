#pragma once
// Compiles a project into its target binary in memory: the project header with the
// page table, then each page with the pictures and fonts it needs first. Problems are
// lines in the output pane and bits of the result; they never stop the compile.

#include <cstdint>
#include <functional>
#include <vector>

#include "editor/document/CompileDiagnostic.h"
#include "foundation/DByteBuffer.h"
#include "editor/document/resources/CConversionCache.h"

class CProject;

// How a compile runs; the target file is the same byte for byte under every choice.
struct CCompileOptions {
    // Threads that convert pictures: 0 for every core.
    int threads = 0;
    // Off converts every picture and font file again wherever it is collected, one
    // after another on the compiling thread.
    ConversionReuse reuse = ConversionReuse::On;
    // Runs after each page, when given: the editor lets its window live there.
    std::function<void()> pageDone;
};

struct CCompiledTarget {
    DByteBuffer bytes;
    uint32_t result = 0;   // bits of CompileResultBits

    bool HasErrors() const;
    bool HasWarnings() const;
};

class CProjectCompiler {
public:
    // The start page: the first Initial page, else the first Normal one. With neither,
    // page 0 is made Normal first (with the message) so the header names a page the
    // engine starts on.
    static int32_t SettleStartPage(CProject& project);
    static CCompiledTarget Compile(CProject& project, const CCompileOptions& options = {});
};
