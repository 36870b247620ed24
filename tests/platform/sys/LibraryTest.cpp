#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/sys/Library.h"
#include "tests/support/DamagedLibraries.h"
#include "tests/support/TestEnvironment.h"

namespace {

TEST(Library, LoadsAndResolvesSymbols)
{
    Library library;
    ASSERT_EQ(library.load("libm.so.6"), 0) << library.errorText();
    EXPECT_TRUE(library.isLoaded());
    using Cosine = double (*)(double);
    const auto cosine = library.function<Cosine>("cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(library.symbol("no_such_symbol_anywhere"), nullptr);
    EXPECT_EQ(library.symbol(nullptr), nullptr);

    // Moving hands the library over; the moved-from object holds none.
    Library other = std::move(library);
    EXPECT_TRUE(other.isLoaded());
    EXPECT_FALSE(library.isLoaded());
    EXPECT_EQ(library.symbol("cos"), nullptr);
    other.unload();
    EXPECT_FALSE(other.isLoaded());
}

TEST(Library, MissingOrBrokenFileDoesNotLoadAndSaysWhy)
{
    vx::test::TempDir folder;
    vx::test::writeFile(folder / "Theme_Broken.so", "not a library");
    for (const std::filesystem::path& path : {folder / "Theme_Missing.so", folder / "Theme_Broken.so"}) {
        Library library;
        EXPECT_NE(library.load(path), 0);
        EXPECT_FALSE(library.isLoaded());
        EXPECT_NE(library.errorText().find(path.filename().string()), std::string::npos) << library.errorText();
        EXPECT_EQ(library.symbol("query"), nullptr);
    }
}

// The file of the loaded math library: a whole shared object of this machine.
std::filesystem::path mathLibraryFile()
{
    Dl_info info{};
    using Cosine = double (*)(double);
    const Cosine cosine = static_cast<Cosine>(std::cos);
    if (dladdr(reinterpret_cast<void*>(cosine), &info) == 0 || !info.dli_fname)
        return {};
    return info.dli_fname;
}

// A library file damaged as a full disk, a copy from another machine or a slip of the
// hand leaves it is never handed to the loader: it does not load, and the text says which
// file it was and why.
TEST(Library, ADamagedLibraryFileDoesNotLoadAndSaysWhy)
{
    const std::filesystem::path original = mathLibraryFile();
    ASSERT_FALSE(original.empty());
    const std::string whole = vx::test::readFile(original);
    ASSERT_GT(vx::test::loadableEnd(whole), 50000u);
    vx::test::TempDir folder;
    for (const vx::test::DamagedLibrary& damaged : vx::test::damagedCopies(whole)) {
        SCOPED_TRACE(damaged.what);
        const std::filesystem::path path = folder / "Theme_Damaged.so";
        vx::test::writeFile(path, damaged.bytes);
        Library library;
        EXPECT_NE(library.load(path), 0);
        EXPECT_FALSE(library.isLoaded());
        EXPECT_TRUE(library.errorText().starts_with(path.string() + ": ")) << library.errorText();
        EXPECT_NE(library.errorText().find(damaged.reason), std::string::npos) << library.errorText();
    }

    // The whole copy loads, and so does one that lost only what comes after its segments.
    for (const std::size_t size : {whole.size(), vx::test::loadableEnd(whole)}) {
        SCOPED_TRACE(size);
        const std::filesystem::path path = folder / ("Theme_Whole" + std::to_string(size) + ".so");
        vx::test::writeFile(path, whole.substr(0, size));
        Library library;
        ASSERT_EQ(library.load(path), 0) << library.errorText();
        EXPECT_NE(library.symbol("cos"), nullptr);
    }
}

} // namespace
