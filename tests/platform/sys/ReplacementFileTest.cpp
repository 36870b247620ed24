// The one writer of every file the programs write, against each kind of destination a
// person can name: what is replaced, what is refused and left as it was, and that no
// temporary file is ever left in the folder.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/sys/FileErrors.h"
#include "platform/sys/FileIdentity.h"
#include "platform/sys/ReplacementFile.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kOld = "old bytes";
constexpr std::string_view kNew = "the new bytes, longer than the old";

enum class Kind { Missing, Regular, Fifo, CharacterDevice, Folder, Link };

Kind kindOf(const fs::path& path)
{
    struct stat info{};
    if (::lstat(path.c_str(), &info) != 0)
        return Kind::Missing;
    if (S_ISLNK(info.st_mode))
        return Kind::Link;
    if (S_ISFIFO(info.st_mode))
        return Kind::Fifo;
    if (S_ISCHR(info.st_mode))
        return Kind::CharacterDevice;
    if (S_ISDIR(info.st_mode))
        return Kind::Folder;
    return Kind::Regular;
}

mode_t modeOf(const fs::path& path)
{
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Every name under folder, relative to it.
std::set<std::string> namesUnder(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        names.insert(entry.path().lexically_relative(folder).string());
    return names;
}

// Writes part of what it is given, then fails as a full disk or a size limit does.
ReplacementFile::WriteSome failingAfterAFewBytes(int error)
{
    return [error](int descriptor, std::span<const uint8_t> bytes) -> ssize_t {
        if (::lseek(descriptor, 0, SEEK_CUR) > 0) {
            errno = error;
            return -1;
        }
        return ReplacementFile::WriteToDescriptor(descriptor, bytes.first(std::min<std::size_t>(4, bytes.size())));
    };
}

std::string withPath(std::string message, const fs::path& path)
{
    if (const std::size_t at = message.find("<path>"); at != std::string::npos)
        message.replace(at, std::string_view("<path>").size(), path.string());
    return message;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

struct Case {
    const char* name;
    // Lays the destination out in folder and returns the path written to.
    std::function<fs::path(const fs::path& folder)> make;
    // The file whose bytes the write decides; the destination itself when empty.
    const char* file = "";
    int status = 0;
    // The message a person reads, with "<path>" for the path written to.
    const char* message = "";
    Kind kindAfter = Kind::Regular;
    // The destination's bytes after; none for a file that holds none.
    std::optional<std::string_view> bytesAfter;
    // A name the write adds to the folder.
    const char* created = "";
    mode_t modeAfter = 0;
    bool inputIsTheFile = false;
    int failure = 0;   // an errno the WriteSome seam fails with
};

fs::path regular(const fs::path& path, mode_t mode = 0640)
{
    vx::test::writeFile(path, std::string(kOld));
    fs::permissions(path, fs::perms(mode));
    return path;
}

} // namespace

TEST(ReplacementFile, EachKindOfDestinationIsReplacedOrRefusedAndNoTemporaryFileIsLeft)
{
    const std::string longName = std::string(251, 'n') + ".ddd";
    const mode_t newMode = 0666 & ~currentUmask();
    const std::vector<Case> cases = {
        {"regular", [](const fs::path& f) { return regular(f / "out.ddd"); }, "", 0, "", Kind::Regular, kNew, "",
         0640},
        {"new file", [](const fs::path& f) { return f / "out.ddd"; }, "", 0, "", Kind::Regular, kNew, "out.ddd",
         newMode},
        {"read-only", [](const fs::path& f) { return regular(f / "out.ddd", 0444); }, "", EACCES,
         "Access to <path> was denied.", Kind::Regular, kOld, "", 0444},
        {"FIFO",
         [](const fs::path& f) {
             EXPECT_EQ(::mkfifo((f / "out.ddd").c_str(), 0600), 0);
             return f / "out.ddd";
         },
         "", FileErrors::kNotARegularFile, "<path> is not a regular file.", Kind::Fifo, std::nullopt},
        {"folder",
         [](const fs::path& f) {
             fs::create_directory(f / "out.ddd");
             return f / "out.ddd";
         },
         "", FileErrors::kNotARegularFile, "<path> is not a regular file.", Kind::Folder, std::nullopt},
        {"link",
         [](const fs::path& f) {
             regular(f / "real.ddd");
             fs::create_symlink("real.ddd", f / "out.ddd");
             return f / "out.ddd";
         },
         "real.ddd", 0, "", Kind::Regular, kNew, "", 0640},
        {"dangling link",
         [](const fs::path& f) {
             fs::create_symlink("real.ddd", f / "out.ddd");
             return f / "out.ddd";
         },
         "real.ddd", 0, "", Kind::Regular, kNew, "real.ddd", newMode},
        // Relative to the link's folder, not to the working folder.
        {"relative link in another folder",
         [](const fs::path& f) {
             fs::create_directories(f / "links");
             fs::create_directories(f / "targets");
             regular(f / "targets" / "real.ddd");
             fs::create_symlink("../targets/real.ddd", f / "links" / "out.ddd");
             return f / "links" / "out.ddd";
         },
         "targets/real.ddd", 0, "", Kind::Regular, kNew, "", 0640},
        {"link loop",
         [](const fs::path& f) {
             fs::create_symlink("b.ddd", f / "a.ddd");
             fs::create_symlink("a.ddd", f / "b.ddd");
             return f / "a.ddd";
         },
         "a.ddd", ELOOP, "<path> contains an incorrect path.", Kind::Link, std::nullopt},
        {"link to the input",
         [](const fs::path& f) {
             regular(f / "project.xml");
             fs::create_symlink("project.xml", f / "out.ddd");
             return f / "out.ddd";
         },
         "project.xml", FileErrors::kIsTheInput, "<path> is the project being compiled.", Kind::Regular, kOld, "",
         0640, true},
        {"the input itself", [](const fs::path& f) { return regular(f / "project.xml"); }, "",
         FileErrors::kIsTheInput, "<path> is the project being compiled.", Kind::Regular, kOld, "", 0640, true},
        {"255-byte name", [&longName](const fs::path& f) { return regular(f / longName); }, "", 0, "", Kind::Regular,
         kNew, "", 0640},
        {"missing folder", [](const fs::path& f) { return f / "none" / "out.ddd"; }, "none/out.ddd", ENOENT,
         "<path> was not found.", Kind::Missing, std::nullopt},
        {"full disk", [](const fs::path& f) { return regular(f / "out.ddd"); }, "", ENOSPC,
         "There is not enough space on the disk.", Kind::Regular, kOld, "", 0640, false, ENOSPC},
        {"size limit", [](const fs::path& f) { return regular(f / "out.ddd"); }, "", EFBIG, "<path> is too large.",
         Kind::Regular, kOld, "", 0640, false, EFBIG},
    };
    for (const Case& c : cases) {
        const vx::test::TempDir folder;
        const fs::path path = c.make(folder.path());
        const fs::path file = std::string_view(c.file).empty() ? path : folder / c.file;
        const std::set<std::string> before = namesUnder(folder.path());
        ReplacementFile::Options options;
        if (c.inputIsTheFile)
            options.input = FileIdentity::OfPath(file);
        if (c.failure != 0)
            options.writeSome = failingAfterAFewBytes(c.failure);

        const int status = ReplacementFile::Replace(
            path, {reinterpret_cast<const uint8_t*>(kNew.data()), kNew.size()}, options);

        EXPECT_EQ(status, c.status) << c.name;
        if (c.status != 0) {
            EXPECT_EQ(FileErrors::Text(status, path), withPath(c.message, path)) << c.name;
        }
        EXPECT_EQ(kindOf(file), c.kindAfter) << c.name;
        if (c.bytesAfter) {
            EXPECT_EQ(vx::test::readFile(file), *c.bytesAfter) << c.name;
        }
        if (c.modeAfter != 0) {
            EXPECT_EQ(modeOf(file), c.modeAfter) << c.name;
        }
        if (file != path) {
            EXPECT_EQ(kindOf(path), Kind::Link) << c.name << ": the link stays a link";
        }
        std::set<std::string> expected = before;
        if (!std::string_view(c.created).empty())
            expected.insert(c.created);
        EXPECT_EQ(namesUnder(folder.path()), expected) << c.name << ": nothing but the destination changes";
    }
}

// Making a device node needs the right to; where the test has it, a device named as the
// destination is left as it was.
TEST(ReplacementFile, ADeviceNodeIsRefusedAndLeftAsItWas)
{
    const vx::test::TempDir folder;
    const fs::path path = folder / "null.ddd";
    if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "no device node can be made here";
    const int status = ReplacementFile::Replace(path, {reinterpret_cast<const uint8_t*>(kNew.data()), kNew.size()}, {});
    EXPECT_EQ(status, FileErrors::kNotARegularFile);
    EXPECT_EQ(kindOf(path), Kind::CharacterDevice);
    EXPECT_EQ(namesUnder(folder.path()), std::set<std::string>{"null.ddd"});
}

// What /dev/stdout leads to when the output goes through "| cat": a link of the kernel's
// whose text ("pipe:[...]") is no path. It is refused as what it is, not as a missing file.
TEST(ReplacementFile, APipeBehindTheKernelsLinkIsNotARegularFile)
{
    int ends[2] = {-1, -1};
    ASSERT_EQ(::pipe(ends), 0);
    const std::filesystem::path writeEnd = "/proc/self/fd/" + std::to_string(ends[1]);
    EXPECT_EQ(ReplacementFile::Check(writeEnd, {}), FileErrors::kNotARegularFile);
    EXPECT_EQ(ReplacementFile::Replace(writeEnd, {}, {}), FileErrors::kNotARegularFile);
    ::close(ends[0]);
    ::close(ends[1]);
}
