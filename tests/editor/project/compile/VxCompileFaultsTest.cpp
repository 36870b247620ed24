// vx-compile as a separate process against what a person cannot expect to behave: pictures
// naming a FIFO, a text far longer than its object, a read-only target, too little memory,
// a full standard output. Each run has a time limit, so a compiler that hangs fails the
// test instead of stopping the run.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "tests/support/FifoWatchdog.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ToolProcess.h"

namespace {

namespace fs = std::filesystem;

using vx::test::ToolRun;

// vx-compile project target in a child process; memoryMiB, when given, is the most memory
// it may take.
ToolRun vxCompile(const fs::path& project, const fs::path& target, const fs::path& folder, uint64_t memoryMiB = 0)
{
    vx::test::ToolLimits limits;
    limits.memoryMiB = memoryMiB;
    return vx::test::runTool("vx-compile", {project.string(), target.string()}, folder, limits);
}

// The project of every object, its pages repeated to the given count: a document of some
// megabytes whose reading alone takes more than a small address space.
std::string repeatedPages(int pages)
{
    const std::string every = vx::test::readFile(vx::test::fixturePath("fuzz/project_open/xml-every-object"));
    const std::size_t first = every.find("<page>");
    const std::size_t last = every.rfind("</project>");
    const std::string body = every.substr(first, last - first);
    // The pages keep their names; each copy after the first is renamed apart.
    std::string xml = every.substr(0, first);
    for (int copy = 0; copy < pages / 2; ++copy) {
        std::string renamed = body;
        const std::string suffix = copy == 0 ? std::string() : std::string(1, ' ').append(std::to_string(copy));
        for (std::size_t at = renamed.find("</name>"); !suffix.empty() && at != std::string::npos;
             at = renamed.find("</name>", at + suffix.size() + 1))
            renamed.insert(at, suffix);
        xml += renamed;
    }
    return xml + "</project>\n";
}

std::string project(std::string_view pageChildren, std::string_view objects)
{
    return std::string(R"(<?xml version="1.0" standalone="yes" encoding="UTF-8"?>
<project formatVersion="2" pageSize="320x240"><page><name>Start</name><pageType>Initial</pageType>)")
        + std::string(pageChildren) + std::string(objects) + "</page></project>";
}

mode_t modeOf(const fs::path& path)
{
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

struct VxCompileFaults : ::testing::Test {
    fs::path Target() const { return folder / "out.ddd"; }
    vx::test::TempDir folder;
};

TEST_F(VxCompileFaults, PicturesNamingAFifoAreWarnedAboutAndTheTargetIsWritten)
{
    const vx::test::FifoWatchdog watchdog({folder / "back.png", folder / "photo.png"}, std::chrono::seconds(60));
    ASSERT_TRUE(watchdog.made());
    vx::test::writeFile(folder / "panel.xml",
                        project("<relPath>back.png</relPath>",
                                "<object><type>image</type><objectName>photo</objectName><posLeft>10</posLeft>"
                                "<posTop>10</posTop><posRight>110</posRight><posBottom>90</posBottom>"
                                "<relPath>photo.png</relPath></object>"));
    const ToolRun run = vxCompile(folder / "panel.xml", Target(), folder.path());
    ASSERT_TRUE(run.finished) << "vx-compile did not end";
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const std::size_t photo = run.out.find("Warning in photo object: Picture file cannot be read (object property Image ");
    ASSERT_NE(photo, std::string::npos) << run.out;
    const std::string line = run.out.substr(photo, run.out.find('\n', photo) - photo);
    EXPECT_TRUE(line.ends_with("photo.png)")) << line;
    EXPECT_NE(run.out.find("Warning in page object: Picture file cannot be read (object property Background image "
                           + (folder / "back.png").string() + ")"),
              std::string::npos)
        << run.out;
    EXPECT_TRUE(fs::exists(Target()));
    EXPECT_FALSE(watchdog.fired()) << "vx-compile waited on a FIFO";
}

// Laid out, a text costs what its object can show: 16 MiB of it compiles within a bound
// that the old layout, at some 68 bytes a character, passed by far.
TEST_F(VxCompileFaults, ASixteenMebibyteTextCompilesWithinAMemoryBound)
{
    std::string text;
    constexpr std::size_t kTextBytes = 16u << 20;
    text.reserve(kTextBytes);
    while (text.size() < kTextBytes)
        text += "lorem ipsum dolor sit amet ";
    text.resize(kTextBytes);
    vx::test::writeFile(folder / "long.xml",
                        project("", "<object><type>text</type><objectName>essay</objectName><posLeft>10</posLeft>"
                                    "<posTop>10</posTop><posRight>310</posRight><posBottom>230</posBottom><text>"
                                    + text + "</text></object>"));
    text = std::string();
    // The sanitizer keeps freed memory aside for a while and shadows the rest.
    const uint64_t boundMiB = vx::test::underAddressSanitizer() ? 1024 : 768;
    const ToolRun run = vxCompile(folder / "long.xml", Target(), folder.path(), boundMiB);
    ASSERT_TRUE(run.finished) << "vx-compile did not end";
    EXPECT_EQ(run.status, 0) << run.out << run.err.substr(0, 2000);
    EXPECT_TRUE(fs::exists(Target()));
}

TEST_F(VxCompileFaults, AReadOnlyTargetIsRefusedWithTheDeniedMessageAndKept)
{
    vx::test::writeFile(folder / "panel.xml", project("", ""));
    vx::test::writeFile(Target(), "old target");
    fs::permissions(Target(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const ToolRun refused = vxCompile(folder / "panel.xml", Target(), folder.path());
    ASSERT_TRUE(refused.finished);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("Access to " + Target().string() + " was denied."), std::string::npos) << refused.err;
    EXPECT_EQ(refused.out.find("100 %"), std::string::npos) << refused.out;
    EXPECT_EQ(vx::test::readFile(Target()), "old target");
    EXPECT_EQ(modeOf(Target()), 0444u);
    fs::path listing = Target();
    listing += ".tags";
    EXPECT_FALSE(fs::exists(listing)) << "no tags listing beside a refused target";

    // A writable target is replaced and keeps its mode.
    fs::permissions(Target(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const ToolRun written = vxCompile(folder / "panel.xml", Target(), folder.path());
    ASSERT_TRUE(written.finished);
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_NE(vx::test::readFile(Target()), "old target");
    EXPECT_EQ(modeOf(Target()), 0640u);
}

// Out of address space, vx-compile says so and ends with a status, never an abort: exit 2
// with the class library's text when the open or the write ran out, or 1 with the
// compile's own line; the target from before stays as it was.
TEST_F(VxCompileFaults, RunningOutOfAddressSpaceIsAnErrorThatKeepsThePreviousTarget)
{
    if (vx::test::underAddressSanitizer())
        GTEST_SKIP() << "the sanitizer ends a program out of memory itself";
    vx::test::writeFile(folder / "big.xml", repeatedPages(1000));
    vx::test::writeFile(Target(), "old target");
    // On one processor: no worker threads to make (oneTBB ends the process itself when it
    // cannot make one).
    vx::test::ToolLimits limits;
    limits.memoryMiB = 160;
    limits.oneProcessor = true;
    const ToolRun run = vx::test::runTool("vx-compile", {(folder / "big.xml").string(), Target().string()},
                                          folder.path(), limits);
    ASSERT_TRUE(run.finished) << "vx-compile did not end";
    const bool outside = run.status == 2 && run.err.find("Out of memory.\n" + Target().string() + " was not written.")
                                                != std::string::npos;
    const bool inside = run.status == 1 && run.out.find("not enough memory to build the target binary")
                                               != std::string::npos;
    EXPECT_TRUE(outside || inside) << run.status << "\n" << run.out.substr(0, 2000) << run.err;
    EXPECT_EQ(vx::test::readFile(Target()), "old target");
}

// On every core the threads asked for fit the address space: whatever the limit, the run
// ends with a status of its own, never in the thread library's abort.
TEST_F(VxCompileFaults, EveryCoreUnderAnAddressSpaceLimitEndsWithAStatus)
{
    if (vx::test::underAddressSanitizer())
        GTEST_SKIP() << "the sanitizer ends a program out of memory itself";
    vx::test::writeFile(folder / "big.xml", repeatedPages(1000));
    for (const uint64_t memoryMiB : {100u, 230u, 300u}) {
        SCOPED_TRACE(std::to_string(memoryMiB) + " MiB");
        vx::test::writeFile(Target(), "old target");
        vx::test::ToolLimits limits;
        limits.memoryMiB = memoryMiB;
        const ToolRun run = vx::test::runTool("vx-compile", {(folder / "big.xml").string(), Target().string()},
                                              folder.path(), limits);
        ASSERT_TRUE(run.finished) << "vx-compile did not end";
        EXPECT_LE(run.status, 2) << run.err;
        if (run.status != 0) {
            EXPECT_EQ(vx::test::readFile(Target()), "old target");
        }
    }
}

// Lines that cannot reach standard output make the run a failure, though the target is written.
TEST_F(VxCompileFaults, AFullStandardOutputEndsWithStatusTwo)
{
    vx::test::writeFile(folder / "panel.xml", project("", ""));
    vx::test::ToolLimits limits;
    limits.standardOutput = "/dev/full";
    const ToolRun run =
        vx::test::runTool("vx-compile", {(folder / "panel.xml").string(), Target().string()}, folder.path(), limits);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("vx-compile: standard output could not be written"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(Target()));
}

} // namespace
