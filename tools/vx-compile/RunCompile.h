#pragma once
// What vx-compile does between its arguments and its exit status: the project opened,
// compiled and written, the output pane's lines on out and the messages on err. Running
// out of memory anywhere on the way (the start-up, the open, the write) is said on err and
// ends with kCannotOpen, the previous target left as it was; so does a write error on out.

#include <cstdio>
#include <filesystem>

enum VxCompileExit { kWritten = 0, kCompileErrors = 1, kCannotOpen = 2 };

int RunCompile(const std::filesystem::path& projectPath, const std::filesystem::path& targetPath, std::FILE* out,
               std::FILE* err);
