/*
 * Keeps the destination in one atomic pointer, and stream() falls back to standard output while
 * none is set. line prints the formatted text and then a newline.
 */
#include "foundation/DTrace.h"

#include <atomic>
#include <cstdarg>

namespace {

std::atomic<std::FILE*> g_stream{nullptr};

} // namespace

void DTrace::setStream(std::FILE* stream) { g_stream.store(stream); }

std::FILE* DTrace::stream()
{
    std::FILE* stream = g_stream.load();
    return stream ? stream : stdout;
}

void DTrace::line(const char* format, ...)
{
    std::FILE* out = stream();
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(out, format, arguments);
    va_end(arguments);
    std::fputc('\n', out);
}
