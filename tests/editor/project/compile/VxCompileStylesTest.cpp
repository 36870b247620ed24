// vx-compile as a person runs it against its styles folder: a theme library that is not a
// whole shared object of this machine (cut short by a full disk, empty, built for another
// machine, a text file under the name) is left out with one line on standard error, and the
// compile goes on with the others exactly as without it; objects that name a style no
// theme answers are one warning per name.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/DamagedLibraries.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ToolProcess.h"

namespace {

namespace fs = std::filesystem;
using vx::test::occurrences;

std::string page(const std::string& objects)
{
    return std::string(R"(<?xml version="1.0" standalone="yes" encoding="UTF-8"?>
<project formatVersion="2" pageSize="320x240"><page><name>Start</name><pageType>Initial</pageType>)")
        + objects + "</page></project>";
}

std::string object(const char* type, const char* name, const char* style, int top)
{
    std::string xml = std::string("<object><type>") + type + "</type><objectName>" + name + "</objectName>";
    if (*style)
        xml += std::string("<style>") + style + "</style>";
    return xml + "<posLeft>10</posLeft><posTop>" + std::to_string(top) + "</posTop><posRight>150</posRight><posBottom>"
        + std::to_string(top + 40) + "</posBottom></object>";
}

struct VxCompileStyles : ::testing::Test {
    // A styles folder of the built one's files, each linked; the theme libraries named in
    // replaced are left for the test to write.
    fs::path Styles(const std::string& name, const std::vector<std::string>& replaced = {}) const
    {
        const fs::path styles = folder / name;
        fs::create_directories(styles);
        for (const fs::directory_entry& entry : fs::directory_iterator(vx::test::programPath("Styles"))) {
            const std::string file = entry.path().filename().string();
            if (std::find(replaced.begin(), replaced.end(), file) == replaced.end())
                fs::create_symlink(fs::absolute(entry.path()), styles / file);
        }
        return styles;
    }
    vx::test::ToolRun Compile(const fs::path& styles, const std::string& xml, const fs::path& target) const
    {
        vx::test::writeFile(folder / "panel.xml", xml);
        vx::test::ToolLimits limits;
        limits.environment = {"VX_STYLES_DIR=" + styles.string()};
        vx::test::ToolRun run =
            vx::test::runTool("vx-compile", {(folder / "panel.xml").string(), target.string()}, folder.path(), limits);
        return run;
    }

    vx::test::TempDir folder;
};

TEST_F(VxCompileStyles, ADamagedThemeLibraryIsLeftOutWithOneLineOnStandardErrorAndTheRestCompilesAlike)
{
    // A project of the themes that stay whole.
    const std::string xml = page(object("button", "go", "Alloy", 10) + object("slider", "level", "Timber", 60)
                                 + object("meter", "gauge", "Lacquer", 110));
    const vx::test::ToolRun reference = Compile(Styles("whole"), xml, folder / "whole.ddd");
    ASSERT_TRUE(reference.finished);
    ASSERT_EQ(reference.status, 0) << reference.out << reference.err;
    ASSERT_EQ(reference.out.find("Warning"), std::string::npos) << reference.out;
    ASSERT_EQ(reference.err.find("left out"), std::string::npos) << reference.err;
    const std::string target = vx::test::readFile(folder / "whole.ddd");

    const std::string dune = vx::test::readFile(vx::test::programPath("Styles/Theme_Dune.so"));
    ASSERT_GT(vx::test::loadableEnd(dune), 50000u);
    int run = 0;
    for (const vx::test::DamagedLibrary& damaged : vx::test::damagedCopies(dune)) {
        SCOPED_TRACE(damaged.what);
        const fs::path styles = Styles("styles-" + std::to_string(run++), {"Theme_Dune.so"});
        vx::test::writeFile(styles / "Theme_Dune.so", damaged.bytes);
        const fs::path out = folder / "out.ddd";
        const vx::test::ToolRun compiled = Compile(styles, xml, out);
        ASSERT_TRUE(compiled.finished) << "vx-compile did not end";
        EXPECT_EQ(compiled.status, 0) << compiled.err;
        EXPECT_EQ(compiled.out, reference.out);
        EXPECT_EQ(vx::test::readFile(out), target);
        EXPECT_EQ(occurrences(compiled.err, "left out"), 1u) << compiled.err;
        EXPECT_NE(compiled.err.find("vx-compile: Style left out: " + (styles / "Theme_Dune.so").string() + ": "
                                    + damaged.reason),
                  std::string::npos)
            << compiled.err;
    }
}

TEST_F(VxCompileStyles, EachStyleNameNoThemeAnswersIsOneWarningWithItsObjects)
{
    // A slider without a style takes "Aqua", which no theme answers.
    const std::string xml = page(object("button", "go", "Sandstone", 10) + object("slider", "level", "", 60)
                                 + object("meter", "gauge", "Sandstone", 110) + object("knob", "turn", "Alloy", 160)
                                 + object("indicatorLight", "lamp", "Sandstone", 200));
    const vx::test::ToolRun run = Compile(Styles("whole"), xml, folder / "out.ddd");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(occurrences(run.out, "Style is not installed"), 2u) << run.out;
    EXPECT_EQ(occurrences(run.out, "Warning in go object: Style is not installed: Sandstone (3 objects, first go)\n"),
              1u)
        << run.out;
    EXPECT_EQ(occurrences(run.out, "Warning in level object: Style is not installed: Aqua (1 object, first level)\n"),
              1u)
        << run.out;
    EXPECT_NE(run.err.find("The project has 2 warnings; "), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(folder / "out.ddd"));
}

} // namespace
