#include "platform/sys/Library.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/sys/RegularFile.h"

namespace {

using ElfHeader = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);

constexpr unsigned char kOwnClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kOwnByteOrder = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
#if defined(__x86_64__)
constexpr ElfW(Half) kOwnMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr ElfW(Half) kOwnMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr ElfW(Half) kOwnMachine = EM_386;
#elif defined(__arm__)
constexpr ElfW(Half) kOwnMachine = EM_ARM;
#elif defined(__riscv)
constexpr ElfW(Half) kOwnMachine = EM_RISCV;
#else
#error "the machine this build runs on has no ELF machine code here"
#endif

std::string bytes(uint64_t count)
{
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

// Why the file is not a whole shared object of this machine, empty when it is. dlopen maps
// every loadable segment as the headers give it: one that lies past the end of a file cut
// short is touched by the loader and kills the process (SIGBUS), so nothing of the file
// goes to dlopen before its headers are checked against its size.
std::string sharedObjectFault(const RegularFile& file)
{
    const uint64_t size = file.Size();
    if (size == 0)
        return "the file is empty";
    ElfHeader header{};
    const std::size_t read = file.Read(&header, sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, std::min<std::size_t>(read, SELFMAG)) != 0)
        return "not a shared object";
    if (read < sizeof header)
        return "cut short: " + bytes(size) + ", less than an ELF header";
    if (header.e_ident[EI_CLASS] != kOwnClass)
        return header.e_ident[EI_CLASS] == ELFCLASS32 ? "built for 32-bit programs" : "built for 64-bit programs";
    if (header.e_ident[EI_DATA] != kOwnByteOrder)
        return "built for the other byte order";
    if (header.e_ident[EI_VERSION] != EV_CURRENT || header.e_version != EV_CURRENT)
        return "an ELF version this system does not read";
    if (header.e_type != ET_DYN)
        return "not a shared object";
    if (header.e_machine != kOwnMachine)
        return "built for another machine (ELF machine " + std::to_string(header.e_machine) + ")";
    if (header.e_phentsize != sizeof(ProgramHeader) || header.e_phnum == 0)
        return "damaged: its program headers cannot be read";
    // All in 64 bits, each sum checked against the size before it is formed.
    const uint64_t tableBytes = uint64_t(header.e_phnum) * sizeof(ProgramHeader);
    if (header.e_phoff > size || tableBytes > size - header.e_phoff)
        return "cut short: its program headers end past its " + bytes(size);
    std::vector<ProgramHeader> table(header.e_phnum);
    if (!file.Seek(int64_t(header.e_phoff), SEEK_SET) || file.Read(table.data(), tableBytes) != tableBytes)
        return "damaged: its program headers cannot be read";
    for (const ProgramHeader& segment : table) {
        if (segment.p_type != PT_LOAD)
            continue;
        if (segment.p_offset > size || segment.p_filesz > size - segment.p_offset)
            return "cut short: a segment ends past its " + bytes(size);
    }
    return {};
}

} // namespace

Library::~Library()
{
    unload();
}

Library::Library(Library&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_error(std::move(other.m_error))
{
}

Library& Library::operator=(Library&& other) noexcept
{
    if (this != &other) {
        unload();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_error = std::move(other.m_error);
    }
    return *this;
}

int Library::load(const std::filesystem::path& path)
{
    unload();
    m_error.clear();
    // A bare name is the loader's to search for; a path is a file this program checks.
    if (path.has_parent_path()) {
        const RegularFile file(path);
        if (!file.IsOpen()) {
            m_error = path.string() + ": "
                + (file.Error() == EINVAL ? "not a regular file" : std::strerror(file.Error()));
            return 1;
        }
        if (std::string fault = sharedObjectFault(file); !fault.empty()) {
            m_error = path.string() + ": " + fault;
            return 1;
        }
    }
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* reason = dlerror();
        m_error = reason ? reason : "cannot load " + path.string();
        return 1;
    }
    return 0;
}

void Library::unload()
{
    if (m_handle)
        dlclose(std::exchange(m_handle, nullptr));
}

void* Library::symbol(const char* name) const
{
    return m_handle && name ? dlsym(m_handle, name) : nullptr;
}
