#pragma once
// Copies of a whole shared object damaged as a person's files get damaged: cut short by a
// full disk (inside the ELF header, at fixed lengths, one byte before the end of its
// loadable segments), emptied, built for another class or machine, or a text file under a
// library's name; each with the reason the library check gives.

#include <elf.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace vx::test {

struct DamagedLibrary {
    std::string what;
    std::string bytes;
    std::string reason;
};

// Where the last loadable segment of a 64-bit shared object ends in its file; 0 when the
// headers cannot be read. A debug build keeps much after it that the loader never maps.
inline std::size_t loadableEnd(const std::string& whole)
{
    Elf64_Ehdr header{};
    if (whole.size() < sizeof header)
        return 0;
    std::memcpy(&header, whole.data(), sizeof header);
    std::size_t end = 0;
    for (std::size_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        const std::size_t at = header.e_phoff + i * sizeof segment;
        if (at + sizeof segment > whole.size())
            return 0;
        std::memcpy(&segment, whole.data() + at, sizeof segment);
        if (segment.p_type == PT_LOAD)
            end = std::max<std::size_t>(end, segment.p_offset + segment.p_filesz);
    }
    return end;
}

inline std::vector<DamagedLibrary> damagedCopies(const std::string& whole)
{
    const auto patched = [&](std::size_t at, char value) {
        std::string bytes = whole;
        bytes[at] = value;
        return bytes;
    };
    return {
        {"cut inside the ELF header", whole.substr(0, 20), "cut short"},
        {"cut at 1000 bytes", whole.substr(0, 1000), "cut short"},
        {"cut at 20000 bytes", whole.substr(0, 20000), "cut short"},
        {"cut at 50000 bytes", whole.substr(0, 50000), "cut short"},
        {"cut a byte before its segments end", whole.substr(0, loadableEnd(whole) - 1), "cut short"},
        {"empty", {}, "the file is empty"},
        {"32-bit class", patched(EI_CLASS, char(ELFCLASS32)), "built for 32-bit programs"},
        {"another machine", patched(offsetof(Elf64_Ehdr, e_machine), char(EM_AARCH64)), "built for another machine"},
        {"other byte order", patched(EI_DATA, char(ELFDATA2MSB)), "built for the other byte order"},
        {"a text file", "Themes to try: Dune, Sand.\n", "not a shared object"},
    };
}

} // namespace vx::test
