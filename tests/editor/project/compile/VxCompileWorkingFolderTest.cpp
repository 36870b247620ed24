// vx-compile as a separate process, started from another working folder than the
// project's: every relative file reference of the project (object pictures and icons, the
// page background, "%" placeholders, "\" separators) is taken from the project's folder,
// so the target's bytes are the same wherever the command runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestEnvironment.h"
#include "tests/support/ToolProcess.h"

namespace {

namespace fs = std::filesystem;

// One page holding objects, its background named by background.
std::string project(const std::string& background, const std::string& objects)
{
    return R"(<?xml version="1.0" standalone="yes" encoding="UTF-8"?>)"
           R"(<project formatVersion="2" pageSize="320x240"><page><name>Start</name><originalName>Start</originalName>)"
           R"(<pageType>Initial</pageType><relPath>)"
        + background + "</relPath>" + objects + "</page></project>\n";
}

// An object of type at 10, 10 with its "relFile" property set to value.
std::string object(const std::string& type, const std::string& value)
{
    return "<object><type>" + type + "</type><objectName>" + type + "-1</objectName><posLeft>10</posLeft>"
        + "<posTop>10</posTop><posRight>90</posRight><posBottom>60</posBottom><relPath>" + value
        + "</relPath></object>";
}

struct Case {
    const char* what;
    std::string document;
    // The picture files the document names, under the project folder.
    std::vector<std::string> pictures;
    // What they hold: a picture large enough for a button's icon, small enough for a lamp's.
    fs::path source = vx::test::programPath("placeholders") / "placeholder.jpg";
};

struct CompileRun {
    vx::test::ToolRun tool;
    std::string target;
};

CompileRun compileFrom(const fs::path& workingFolder, const std::string& projectArgument, const fs::path& target,
                const fs::path& logs)
{
    vx::test::ToolLimits limits;
    limits.workingFolder = workingFolder;
    CompileRun run;
    run.tool = vx::test::runTool("vx-compile", {projectArgument, target.string()}, logs, limits);
    run.target = vx::test::readFile(target);
    return run;
}

TEST(VxCompileWorkingFolder, RelativeReferencesAreTakenFromTheProjectFolderWhereverItRuns)
{
    const std::string none;
    const Case cases[] = {
        {"image", project(none, object("image", "pictures\\a.jpg")), {"pictures/a.jpg"}},
        {"bar fill", project(none, object("imageBar", "a.jpg")), {"a.jpg"}},
        {"button icon", project(none, object("button", "icons/a.jpg")), {"icons/a.jpg"}},
        {"light icon", project(none, object("indicatorLight", "a.png")), {"a.png"},
         vx::test::fixturePath("images/rgba.png")},
        {"ticker", project(none, object("ticker", "a.jpg")), {"a.jpg"}},
        {"page background", project("back\\a.jpg", none), {"back/a.jpg"}},
        {"placeholder background and a relative image",
         project("%placeholder.jpg", object("image", "a.jpg")), {"a.jpg"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        vx::test::TempDir parent;
        const fs::path folder = parent / "plant";
        fs::create_directories(folder);
        vx::test::writeFile(folder / "p.xml", test.document);
        const fs::path logs = parent.path();

        // Without its pictures the target differs: the runs below do read them.
        const CompileRun missing = compileFrom(folder, (folder / "p.xml").string(), parent / "missing.ddd", logs);
        for (const std::string& name : test.pictures) {
            fs::create_directories((folder / name).parent_path());
            fs::copy_file(test.source, folder / name);
        }
        const CompileRun own = compileFrom(folder, (folder / "p.xml").string(), parent / "own.ddd", logs);
        ASSERT_EQ(own.tool.status, 0) << own.tool.out << own.tool.err;
        EXPECT_EQ((own.tool.out + own.tool.err).find("cannot be read"), std::string::npos) << own.tool.out;
        EXPECT_TRUE(own.target != missing.target) << "the pictures were not read";

        const CompileRun fromRoot = compileFrom("/", (folder / "p.xml").string(), parent / "root.ddd", logs);
        const CompileRun fromParent = compileFrom(parent.path(), "plant/p.xml", parent / "parent.ddd", logs);
        const CompileRun bareName = compileFrom(folder, "p.xml", parent / "bare.ddd", logs);
        for (const CompileRun* run : {&fromRoot, &fromParent, &bareName}) {
            EXPECT_EQ(run->tool.status, 0) << run->tool.out << run->tool.err;
            EXPECT_EQ((run->tool.out + run->tool.err).find("cannot be read"), std::string::npos) << run->tool.out;
            EXPECT_TRUE(run->target == own.target);
        }
    }
}

} // namespace
