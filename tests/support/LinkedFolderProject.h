#pragma once
// A project reached through a linked folder and "..": under a root, x/proj holds the
// project and its picture, s is a link to x/y, so s/../proj/ is x/proj/ to the kernel;
// a different picture under the same name lies in ./proj/, where the spelling alone
// would lead.

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/TestEnvironment.h"

namespace vx::test {

// One page with an image naming "pic.jpg", which is there, and one naming "gone.jpg",
// which is not.
inline constexpr std::string_view kLinkedFolderPanel = R"(<?xml version="1.0" standalone="yes" encoding="UTF-8"?>
<project formatVersion="2" pageSize="320x240"><page><name>Start</name><originalName>Start</originalName>
<pageType>Initial</pageType><object><type>image</type><objectName>image-1</objectName><posLeft>10</posLeft>
<posTop>10</posTop><posRight>90</posRight><posBottom>60</posBottom><relPath>pic.jpg</relPath></object>
<object><type>image</type><objectName>image-2</objectName><posLeft>100</posLeft><posTop>10</posTop>
<posRight>180</posRight><posBottom>60</posBottom><relPath>gone.jpg</relPath></object></page></project>)";

// Lays the folders under root with the project file name holding bytes.
inline void layLinkedFolderProject(const std::filesystem::path& root, const std::string& name, const std::string& bytes)
{
    namespace fs = std::filesystem;
    fs::create_directories(root / "x" / "y");
    fs::create_directories(root / "x" / "proj");
    writeFile(root / "x" / "proj" / name, bytes);
    fs::copy_file(programPath("placeholders") / "placeholder.jpg", root / "x" / "proj" / "pic.jpg");
    fs::create_directory_symlink(fs::path("x") / "y", root / "s");
    fs::create_directories(root / "proj");
    fs::copy_file(programPath("placeholders") / "colorbar.jpg", root / "proj" / "pic.jpg");
}

} // namespace vx::test
