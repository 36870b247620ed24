// The page header's element count of a page with a dynamic list box, compiled by
// vx-compile: the list's text template, which the panel never draws, is not counted, and
// its rectangle still takes the overlap bit from the elements written after it.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "foundation/target/TargetBytes.h"
#include "foundation/target/TargetElement.h"
#include "foundation/target/TargetFormat.h"
#include "foundation/target/TargetPage.h"
#include "foundation/target/TargetProject.h"
#include "foundation/target/TargetSpanReader.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ToolProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace target;

// Rectangle in project coordinates; element records keep right and bottom one less, so they are
// inclusive.
struct Rect {
    int32_t left, top, right, bottom;
};

// Children follow posBottom, so a text's content or an image's path goes after the position.
std::string object(const char* type, const char* name, Rect rect, const std::string& children)
{
    return std::string("<object><type>") + type + "</type><objectName>" + name + "</objectName><posLeft>"
        + std::to_string(rect.left) + "</posLeft><posTop>" + std::to_string(rect.top) + "</posTop><posRight>"
        + std::to_string(rect.right) + "</posRight><posBottom>" + std::to_string(rect.bottom) + "</posBottom>"
        + children + "</object>";
}

// The flags of the element record of that kind over rect in the page chunk at [begin, end);
// none when there is no such record.
std::optional<uint32_t> elementFlags(TargetSpanReader& reader, uint64_t begin, uint64_t end, ElementKind kind,
                                     Rect rect)
{
    // Record positions are not known, so every 4-byte step in the page chunk is tried; a read or
    // seek failure ends the search with none.
    for (uint64_t at = begin; at + ElementRecord::kSize <= end; at += 4) {
        ElementRecord element;
        if (reader.seek(at) != TargetSpanReader::kOk || readRecord(reader, element) != TargetSpanReader::kOk)
            return std::nullopt;
        // The inclusive match means the list's rectangle 20,20,200,200 is found as a record at
        // 20,20,199,199; requiring a full record size rejects bytes that only look like one.
        if (element.kind == uint32_t(kind) && element.recordSize >= ElementRecord::kSize && element.left == rect.left
            && element.top == rect.top && element.right == rect.right - 1 && element.bottom == rect.bottom - 1)
            return element.flags;
    }
    return std::nullopt;
}

TEST(VxCompileElementCount, ADynamicListBoxsTextTemplateIsLeftOutOfTheCountButNotOutOfTheOverlapTest)
{
    constexpr Rect list{20, 20, 200, 200};
    constexpr Rect over{100, 100, 280, 140};   // meets the list
    constexpr Rect apart{220, 160, 300, 220};  // meets nothing written before it
    // Written from the last object to the first: the list, then "over", then "apart".
    const std::string xml = std::string(R"(<?xml version="1.0" standalone="yes" encoding="UTF-8"?>
<project formatVersion="2" pageSize="320x240"><page><name>Start</name><pageType>Initial</pageType>)")
        + object("text", "apart", apart, "<text>Apart</text>") + object("text", "over", over, "<text>Over</text>")
        + object("dynamicListBox", "list", list, "") + "</page></project>";
    vx::test::TempDir folder;
    vx::test::writeFile(folder / "panel.xml", xml);
    const vx::test::ToolRun run =
        vx::test::runTool("vx-compile", {(folder / "panel.xml").string(), (folder / "panel.ddd").string()},
                          folder.path());
    ASSERT_TRUE(run.finished) << "vx-compile did not end";
    ASSERT_EQ(run.status, 0) << run.out << run.err;

    const std::string file = vx::test::readFile(folder / "panel.ddd");
    TargetSpanReader reader(std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
    // The "RIFF" header, then the "proj" chunk.
    ASSERT_EQ(reader.seek(ChunkHeader::kSize + ChunkHeader::kDataOffset), TargetSpanReader::kOk);
    ProjectHeader project;
    ASSERT_EQ(readRecord(reader, project), TargetSpanReader::kOk);
    // A single page, so the first word of the page table is its chunk offset.
    ASSERT_EQ(project.pageCount, 1u);
    uint32_t pageOffset = 0;
    ASSERT_EQ(reader.seek(project.pageTableOffset), TargetSpanReader::kOk);
    ASSERT_EQ(readWord(reader, pageOffset), TargetSpanReader::kOk);
    ChunkHeader chunk;
    ASSERT_EQ(reader.seek(pageOffset), TargetSpanReader::kOk);
    ASSERT_EQ(readRecord(reader, chunk), TargetSpanReader::kOk);
    ASSERT_EQ(chunk.identifier, kChunkPage);
    // Scanning stops at the next chunk, so a record from another chunk cannot match.
    const uint64_t pageEnd = chunk.nextChunkPosition(pageOffset);
    ASSERT_LE(pageEnd, file.size());
    // The position just after the chunk header, where the page header and its elements begin; the
    // scan starts here.
    const uint64_t header = reader.tell();
    PageHeader page;
    ASSERT_EQ(readRecord(reader, page), TargetSpanReader::kOk);
    EXPECT_EQ(page.objectCount, 4u);
    EXPECT_EQ(page.elementCount, 4u) << "the list, the two texts and the background; not the list's text template";

    const auto flags = [&](ElementKind kind, Rect rect) { return elementFlags(reader, header, pageEnd, kind, rect); };
    const std::optional<uint32_t> listFlags = flags(ElementKind::ScrollingList, list);
    // The template is a Text element with the list's own rectangle, so it is found separately from
    // the ScrollingList element.
    const std::optional<uint32_t> templateFlags = flags(ElementKind::Text, list);
    // The text objects are looked up as UnscaledBitmap elements, the kind in which they are found
    // in the target.
    const std::optional<uint32_t> overFlags = flags(ElementKind::UnscaledBitmap, over);
    const std::optional<uint32_t> apartFlags = flags(ElementKind::UnscaledBitmap, apart);
    ASSERT_TRUE(listFlags && templateFlags && overFlags && apartFlags) << "every element record is written";
    EXPECT_NE(*listFlags & kElementFlagNoOverlap, 0u) << "the first element meets nothing";
    EXPECT_EQ(*templateFlags & kElementFlagNoOverlap, 0u) << "the template lies over its list";
    EXPECT_EQ(*overFlags & kElementFlagNoOverlap, 0u) << "meets the list";
    // apart, 220,160 to 300,220, starts right of the list's 200 and below over's 140, so it meets
    // nothing before it and keeps the bit.
    EXPECT_NE(*apartFlags & kElementFlagNoOverlap, 0u);
    // The template is left out of the count yet still written visible, like every other element.
    for (const uint32_t flags : {*listFlags, *templateFlags, *overFlags, *apartFlags})
        EXPECT_NE(flags & kElementFlagVisible, 0u);
}

} // namespace
