// vx-compile as a separate process against outputs that would destroy a file: the project
// itself under its own name, through a link or through the ".tags" listing; a FIFO; a file
// size limit hit part way. Each is refused or fails with its cause, exit 2, the old file as
// it was and no temporary file left beside it; a listing that fails once its target is
// written leaves no older listing in its place.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "editor/project/document/CProjectFile.h"
#include "tests/support/FifoWatchdog.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ToolProcess.h"

namespace {

namespace fs = std::filesystem;

using vx::test::ToolRun;

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

struct VxCompileDestination : ::testing::Test {
    void SetUp() override { fs::create_directory(logs); }

    // The run's own output files lie apart, so that the work folder shows what vx-compile left.
    ToolRun Compile(const fs::path& project, const fs::path& target, const vx::test::ToolLimits& limits = {})
    {
        return vx::test::runTool("vx-compile", {project.string(), target.string()}, logs, limits);
    }

    std::string Xml() const { return vx::test::readFile(vx::test::fixturePath("project/every_object.xml")); }

    vx::test::TempDir root;
    fs::path work = root.path();
    fs::path logs = root / "logs";
};

TEST_F(VxCompileDestination, TheProjectAsTheOutputUnderAnyNameIsRefusedAndKept)
{
    struct Case {
        const char* name;
        const char* project;
        const char* target;
        const char* refused;   // the name the message gives
        bool wrapped;
    };
    const Case cases[] = {
        {"the same name", "same.xml", "same.xml", "same.xml", false},
        {"the same wrapped project", "p.vxp", "p.vxp", "p.vxp", true},
        {"a link to the project", "panel.xml", "link.ddd", "link.ddd", false},
        {"the listing beside the target", "p.ddd.tags", "p.ddd", "p.ddd.tags", true},
    };
    for (const Case& c : cases) {
        const vx::test::TempDir folder;
        const std::string bytes = c.wrapped ? CProjectFile::Wrap(Xml()) : Xml();
        vx::test::writeFile(folder / c.project, bytes);
        if (std::string_view(c.target) == "link.ddd")
            fs::create_symlink(c.project, folder / c.target);
        const std::set<std::string> before = namesIn(folder.path());

        const ToolRun run = Compile(folder / c.project, folder / c.target);
        ASSERT_TRUE(run.finished) << c.name;
        EXPECT_EQ(run.status, 2) << c.name << run.err;
        EXPECT_NE(run.err.find((folder / c.refused).string() + " is the project being compiled.\n"), std::string::npos)
            << c.name << run.err;
        EXPECT_NE(run.err.find((folder / c.target).string() + " was not written."), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("Compiling project..."), std::string::npos) << c.name << ": refused before compiling";
        EXPECT_EQ(vx::test::readFile(folder / c.project), bytes) << c.name;
        EXPECT_EQ(namesIn(folder.path()), before) << c.name << ": nothing written";
    }
}

TEST_F(VxCompileDestination, AFifoAsTheTargetIsRefusedWithoutWaitingAndStaysAFifo)
{
    vx::test::writeFile(work / "panel.xml", Xml());
    const fs::path target = work / "out.ddd";
    const vx::test::FifoWatchdog watchdog({target}, std::chrono::seconds(60));
    ASSERT_TRUE(watchdog.made());
    const ToolRun run = Compile(work / "panel.xml", target);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find(target.string() + " is not a regular file.\n"), std::string::npos) << run.err;
    struct stat info{};
    ASSERT_EQ(::lstat(target.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_FALSE(watchdog.fired()) << "vx-compile waited on the FIFO";
    EXPECT_EQ(namesIn(work), (std::set<std::string>{"logs", "out.ddd", "panel.xml"}));
}

// A size limit is an ordinary write error: no signal ends the program, the cause is said,
// and the target written before is kept whole.
TEST_F(VxCompileDestination, AFileSizeLimitHitPartWayKeepsTheOldTargetAndLeavesNoTemporaryFile)
{
    vx::test::writeFile(work / "panel.xml", Xml());
    const fs::path target = work / "out.ddd";
    const ToolRun first = Compile(work / "panel.xml", target);
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string before = vx::test::readFile(target);
    ASSERT_GT(before.size(), 64u << 10);
    const std::set<std::string> names = namesIn(work);

    vx::test::ToolLimits limits;
    limits.fileSizeBytes = 64u << 10;
    const ToolRun limited = Compile(work / "panel.xml", target, limits);
    ASSERT_TRUE(limited.finished);
    EXPECT_EQ(limited.status, 2) << limited.err;
    EXPECT_NE(limited.err.find(target.string() + " is too large.\n"), std::string::npos) << limited.err;
    EXPECT_NE(limited.err.find(target.string() + " was not written."), std::string::npos) << limited.err;
    EXPECT_EQ(limited.err.find("in use"), std::string::npos) << limited.err;
    EXPECT_EQ(vx::test::readFile(target), before);
    EXPECT_EQ(namesIn(work), names) << "no temporary file is left";
}

// The target is written and its listing is not (a file size limit the small target fits
// under and its listing does not, as a disk that fills between the two): the listing of
// another project, left under the name, would describe a target it does not, so it goes.
TEST_F(VxCompileDestination, AListingThatCannotBeWrittenLeavesNoOlderListingBesideTheNewTarget)
{
    // One "memory" tag with a long name: a listing of some 100 kB beside a target of a few hundred bytes.
    vx::test::writeFile(work / "panel.xml",
                        R"(<?xml version="1.0" standalone="yes" encoding="UTF-8"?>
<project formatVersion="2" pageSize="320x240"><page><name>Start</name><pageType>Initial</pageType></page>
<tags><integer address="memory">)" + std::string(100000, 'T')
                            + "</integer></tags></project>");
    const fs::path target = work / "out.ddd";
    const fs::path listing = work / "out.ddd.tags";
    vx::test::writeFile(target, "another project's target");
    vx::test::writeFile(listing, "another project's listing");

    vx::test::ToolLimits limits;
    limits.fileSizeBytes = 64u << 10;
    const ToolRun run = Compile(work / "panel.xml", target, limits);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, 0) << "the target was written" << run.err;
    EXPECT_EQ(vx::test::readFile(target).substr(0, 4), "RIFF");
    EXPECT_NE(run.err.find(listing.string() + " is too large.\n"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(listing));
    EXPECT_EQ(namesIn(work), (std::set<std::string>{"logs", "out.ddd", "panel.xml"})) << "no temporary file is left";
}

} // namespace
