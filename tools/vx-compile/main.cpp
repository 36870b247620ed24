// vx-compile PROJECT OUT.ddd: opens PROJECT as the editor's Open does (a ".vxp" or
// ".vxt" file, or the bare XML document), compiles it as Generate does and writes
// OUT.ddd, and beside it that compile's memory listing OUT.ddd.tags. Standard output
// holds the output pane's lines and nothing else; messages, the shared library's trace
// lines and the closing sentence of a compile with problems go to standard error. Exit
// status: 0 the target file was written, 1 compile errors stopped it (nothing written),
// 2 the project cannot be opened or the target cannot be written.
#include <csignal>
#include <cstdio>

#include "tools/vx-compile/RunCompile.h"

int main(int argc, char** argv)
{
    // A file size limit is a write error like any other, not the end of the program.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc != 3) {
        std::fprintf(stderr, "usage: vx-compile PROJECT OUT.ddd\n");
        return kCannotOpen;
    }
    return RunCompile(argv[1], argv[2], stdout, stderr);
}
