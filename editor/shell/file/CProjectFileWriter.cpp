/*
 * Writes the project's bytes to path through CFileAccess::Replace, passing each part to WriteSome,
 * and turns a nonzero error into that path's message.
 */
#include "editor/shell/file/CProjectFileWriter.h"

#include <unistd.h>

#include "editor/project/CFileAccess.h"

std::u16string CProjectFileWriter::Write(const std::filesystem::path& path, std::span<const uint8_t> bytes)
{
    const int error = CFileAccess::Replace(
        path, bytes, [this](int descriptor, std::span<const uint8_t> part) { return WriteSome(descriptor, part); });
    // An empty string means the write succeeded.
    return error ? CFileAccess::ErrorMessage(error, path) : std::u16string();
}

ssize_t CProjectFileWriter::WriteSome(int descriptor, std::span<const uint8_t> bytes)
{
    return CFileAccess::WriteToDescriptor(descriptor, bytes);
}
