#pragma once
// Where the shared library's trace lines go ("DTextRenderer::init", "enumFonts",
// "loaded: %s", "DTextRenderer::clear"): the standard output unless a program that keeps
// its standard output for its own lines sends them elsewhere before it starts.

#include <cstdio>

class DTrace {
public:
    // stream stays open as long as lines may be traced; set before any thread traces.
    static void setStream(std::FILE* stream);
    static std::FILE* stream();
    // One line, printf-style.
    [[gnu::format(printf, 1, 2)]] static void line(const char* format, ...);
};
