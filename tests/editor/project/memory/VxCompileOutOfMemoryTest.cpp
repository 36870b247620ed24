// vx-compile's body out of memory outside the compile: the open that cannot hold its
// document ends with status 2 and the class library's message, the previous target kept.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "tests/support/FailingAllocator.h"
#include "tests/support/TestEnvironment.h"
#include "tools/vx-compile/RunCompile.h"

namespace {

namespace fs = std::filesystem;

// Lets unique_ptr close the temporary files with fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// RunCompile writes through the same stream, so it is flushed and rewound before it is read back
// to its end.
std::string contents(std::FILE* file)
{
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text.push_back(char(c));
    return text;
}

TEST(VxCompileOutOfMemory, AnOpenThatRunsOutEndsWithStatusTwoAndKeepsTheTarget)
{
    constexpr std::size_t kFailFrom = 1u << 20;
    const vx::test::TempDir dir;
    std::string xml = R"(<?xml version="1.0" standalone="yes" encoding="UTF-8"?>
<project formatVersion="2" pageSize="320x240"><page><name>Start</name></page>)";
    // The document is grown to twice the limit, so holding it needs more than the allocator gives.
    while (xml.size() < 2 * kFailFrom)
        xml += "<!-- a document larger than the memory left -->\n";
    vx::test::writeFile(dir / "big.xml", xml + "</project>");
    vx::test::writeFile(dir / "out.ddd", "old target");

    const File out(std::tmpfile());
    const File err(std::tmpfile());
    ASSERT_TRUE(out && err);
    int status = -1;
    {
        const vx::test::FailingAllocations full(kFailFrom);
        // The limit applies only to this call; the checks below run with memory back.
        status = RunCompile(dir / "big.xml", dir / "out.ddd", out.get(), err.get());
    }
    EXPECT_EQ(status, kCannotOpen);
    // The error stream must hold the out-of-memory line, followed by the target path and "was not
    // written.".
    EXPECT_NE(contents(err.get()).find("Out of memory.\n" + (dir / "out.ddd").string() + " was not written.\n"),
              std::string::npos);
    EXPECT_EQ(vx::test::readFile(dir / "out.ddd"), "old target");

    // With the memory back, the same run writes the target.
    const File again(std::tmpfile());
    // err is reused; on a wrong status, the output stream's text is shown.
    EXPECT_EQ(RunCompile(dir / "big.xml", dir / "out.ddd", again.get(), err.get()), kWritten) << contents(again.get());
    EXPECT_NE(vx::test::readFile(dir / "out.ddd"), "old target");
}

} // namespace
