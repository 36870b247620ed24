// Every property that names a picture file, compiled by vx-compile as a person runs it:
// with its file removed the output names the property and the file once and the target is
// still written; with the file present nothing is said.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/PictureFiles.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ToolProcess.h"

namespace {

namespace fs = std::filesystem;
using vx::test::occurrences;

// The picture's file name, relative to the project; since panel.xml sits in the same folder,
// Warning expects the path folder / kPicture.
constexpr const char* kPicture = "pic.png";

// One case per property that names a picture: project builds the XML from type, key and value, and
// Warning builds the expected line from type and caption.
struct PictureProperty {
    const char* name;      // of the case
    const char* type;      // the object's type; empty for the page's background
    const char* key;       // the property's XML child
    const char* value;     // what it holds, naming kPicture (items each ended by U+0001)
    const char* caption;   // the property as the warning names it
};

// Lets googletest print a case by its name in failure messages instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const PictureProperty& property)
{
    return out << property.name;
}

// Builds a one-page 320x240 project. With an empty type the child goes straight into the page as
// the page's own property; otherwise it goes into an object "obj" spanning 10,20 to 170,100. For
// example, Button yields <object><type>button</type>…<relPath>pic.png</relPath></object>.
std::string project(const PictureProperty& property)
{
    const std::string child = std::string("<") + property.key + ">" + property.value + "</" + property.key + ">";
    const bool page = *property.type == '\0';
    std::string xml = R"(<?xml version="1.0" standalone="yes" encoding="UTF-8"?>
<project formatVersion="2" pageSize="320x240"><page><name>Start</name><pageType>Initial</pageType>)";
    if (page)
        return xml + child + "</page></project>";
    return xml + "<object><type>" + property.type + "</type><objectName>obj</objectName><posLeft>10</posLeft>"
        + "<posTop>20</posTop><posRight>170</posRight><posBottom>100</posBottom>" + child + "</object></page></project>";
}

// Each test gets its own TempDir, so one case's picture and target never reach another.
class VxCompileMissingPicture : public ::testing::TestWithParam<PictureProperty> {
protected:
    // Rewrites panel.xml on every call, so the second run of a test compiles the same project as
    // the first.
    vx::test::ToolRun Compile()
    {
        vx::test::writeFile(folder / "panel.xml", project(GetParam()));
        return vx::test::runTool("vx-compile", {(folder / "panel.xml").string(), Target().string()}, folder.path());
    }
    fs::path Target() const { return folder / "panel.ddd"; }
    // The exact line expected for a missing picture. For Button it reads "Warning in obj object:
    // Picture file cannot be read (object property Icon <folder>/pic.png)".
    std::string Warning() const
    {
        const bool page = *GetParam().type == '\0';
        return std::string("Warning in ") + (page ? "page" : "obj")
            + " object: Picture file cannot be read (object property " + GetParam().caption + " "
            + (folder / kPicture).string() + ")";
    }

    vx::test::TempDir folder;
};

TEST_P(VxCompileMissingPicture, ARemovedFileIsNamedOnceAndTheTargetIsStillWritten)
{
    // Large enough to be a button's icon.
    ASSERT_TRUE(vx::test::writePng(folder / kPicture, 32, 24, 0x3080C0));
    // The baseline run, with the picture present, must print no picture warning.
    const vx::test::ToolRun present = Compile();
    ASSERT_TRUE(present.finished) << "vx-compile did not end";
    EXPECT_EQ(present.status, 0) << present.out << present.err;
    EXPECT_EQ(present.out.find("Picture file cannot be read"), std::string::npos) << present.out;
    ASSERT_TRUE(fs::exists(Target()));
    const std::string withPicture = vx::test::readFile(Target());

    // Only the picture goes; the project and the target path stay as they were.
    fs::remove(folder / kPicture);
    const vx::test::ToolRun removed = Compile();
    ASSERT_TRUE(removed.finished) << "vx-compile did not end";
    EXPECT_EQ(removed.status, 0) << removed.out << removed.err;
    EXPECT_EQ(occurrences(removed.out, Warning()), 1u) << removed.out;
    // Counting the bare phrase as well catches a second warning that names the file in another
    // form.
    EXPECT_EQ(occurrences(removed.out, "Picture file cannot be read"), 1u) << removed.out;
    ASSERT_TRUE(fs::exists(Target()));
    const std::string withoutPicture = vx::test::readFile(Target());
    EXPECT_FALSE(withoutPicture.empty());
    // A target equal to the baseline would mean the picture was still found somewhere.
    EXPECT_NE(withoutPicture, withPicture) << "the picture was compiled in from somewhere";
}

// The last argument names each test instance after the case's name field.
INSTANTIATE_TEST_SUITE_P(
    EveryPictureProperty, VxCompileMissingPicture,
    ::testing::Values(PictureProperty{"Image", "image", "relPath", kPicture, "Image"},
                      PictureProperty{"DynamicImage", "dynamicImage", "relPaths", "pic.png\x01", "Images"},
                      PictureProperty{"PageBackground", "", "relPath", kPicture, "Background image"},
                      PictureProperty{"ImageBar", "imageBar", "relPath", kPicture, "Bar fill image"},
                      PictureProperty{"Button", "button", "relPath", kPicture, "Icon"},
                      PictureProperty{"IndicatorButton", "indicatorButton", "relPath", kPicture, "Icon"},
                      PictureProperty{"IndicatorLight", "indicatorLight", "relPath", kPicture, "Icon"},
                      PictureProperty{"Ticker", "ticker", "relPath", kPicture, "Image"}),
    [](const ::testing::TestParamInfo<PictureProperty>& info) { return std::string(info.param.name); });

} // namespace
