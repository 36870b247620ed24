#pragma once
// The class library's file error texts, chosen by an errno value or by one of the
// writer's own refusals below.

#include <filesystem>
#include <string>

namespace FileErrors {

// Refusals of a destination, beyond errno's values: it is the input being read, it
// exists and is no regular file (a FIFO, a device, a folder, a socket), or it lies in a
// sticky folder (mode 1777, /tmp) that lets only its owner replace it.
inline constexpr int kIsTheInput = -1000;
inline constexpr int kNotARegularFile = -1001;
inline constexpr int kKeptForItsOwner = -1002;

// The text for a status about path, in UTF-8.
std::string Text(int status, const std::filesystem::path& path);
// False when Text can only say that something went wrong.
bool KnownCause(int status);

} // namespace FileErrors
