// A target file built by hand through the shared headers, then read back through them
// the way the engine walks it: every chunk and record kind once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/DCRC32.h"
#include "foundation/DMemoryStream.h"
#include "foundation/DRIFFFile.h"
#include "foundation/target/ActionBlockWriter.h"
#include "foundation/target/TargetActions.h"
#include "foundation/target/TargetColor.h"
#include "foundation/target/TargetElement.h"
#include "foundation/target/TargetFieldWords.h"
#include "foundation/target/TargetFields.h"
#include "foundation/target/TargetImage.h"
#include "foundation/target/TargetListBoxWords.h"
#include "foundation/target/TargetPage.h"
#include "foundation/target/TargetProject.h"
#include "foundation/target/TargetSpanReader.h"
#include "foundation/target/TargetSystemTags.h"

using namespace target;

namespace {

struct Pictures {
    // The pixel values run 1, 4, 7 … 142 and never wrap in a byte. Every byte differs, so a plane
    // unpacked with the wrong offset, order or pitch cannot match by accident.
    std::vector<uint8_t> pixels;   // 4 x 3 premultiplied, top-down, pitch 16
    std::vector<uint8_t> alpha;    // 4 x 3, pitch 4
    Pictures() : pixels(48), alpha(12)
    {
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = uint8_t(i * 3 + 1);
        // Alpha runs 255 down to 244. Its values are distinct and differ from the pixel pattern.
        for (std::size_t i = 0; i < alpha.size(); ++i)
            alpha[i] = uint8_t(255 - i);
    }
    // Without alpha, the alpha pitch is 0 and the plane is an empty span. With alpha, the plane is
    // a span over this object's vector, so the Pictures must outlive any image made from it.
    TargetImage image(bool withAlpha) const
    {
        return {4, 3, 16, kPixelFormat16, pixels, withAlpha ? 4u : 0u,
                withAlpha ? std::span<const uint8_t>(alpha) : std::span<const uint8_t>()};
    }
};

const std::vector<uint8_t> kFontFile{'O', 'T', 'T', 'O', 1, 2, 3};   // 7 bytes: padded to 8
// The same tag is both the text field's value tag and the SetStringTag argument, so the read side
// can compare both against one constant.
const TagReference kStringTag = TagReference::make(Controller::Local, 0x40, 11, 32);
constexpr uint32_t kClockFormat = 0x10001;   // hours, minutes and seconds
// "é" is one UTF-16 unit and the emoji is a surrogate pair, so kText.size() is 8 units. The read
// side rebuilds it unit by unit.
const std::u16string kText = u"h\u00e9llo \U0001F600";

// Writes one object record: header, class words by the callback, action block by the other.
template <class ClassWords, class Actions>
void writeObjectRecord(DRIFFFile& page, ObjectRecordHeader header, ClassWords classWords, Actions actions)
{
    // The header goes out with its action-block offset and record size unset. Both are patched
    // afterwards as distances from this start, so they hold wherever the record lands.
    const uint64_t start = page.tell();
    writeRecord(page, header);
    classWords();
    // The action-block offset must be patched before the block is written, because it records
    // where the class words end.
    page.patchValue(start + ObjectRecordHeader::kActionBlockOffsetOffset, uint32_t(page.tell() - start));
    ActionBlockWriter block(page);
    actions(block);
    block.finish();
    // The record size is patched last and spans header, class words and action block. The read
    // test checks that its action-block reader stops exactly at start plus this size.
    page.patchValue(start + ObjectRecordHeader::kRecordSizeOffset, uint32_t(page.tell() - start));
}

// Holds the file bytes and the offsets of the image, font and page chunks, which the test compares
// against positions found by walking the file.
struct Built {
    std::vector<uint8_t> bytes;
    std::vector<uint64_t> images;   // raw, raw + alpha, lzo, lzo + alpha
    uint64_t font = 0;
    uint64_t page = 0;
};

// The file is written as a top-level chunk holding a project chunk, four image chunks, a font
// chunk and one page chunk. The project chunk's page table gets the page offset patched in once
// the page's position is known.
Built buildTarget(const Pictures& pictures)
{
    Built built;
    DMemoryStream stream;
    DRIFFFile riff(stream, kChunkRiff, kFormProject);

    DRIFFFile proj(riff, kChunkProject);
    const uint64_t headerStart = proj.tell();
    ProjectHeader header;
    header.frameBytes = ProjectHeader::frameBytesFor(320, 240);
    header.pageWidth = 320;
    header.pageHeight = 240;
    header.pixelFormat = pixelFormatForDepth(16);
    header.holdFirst = 400;
    header.holdRepeat = 90;
    header.startPage = 0;
    header.pageCount = 1;
    header.setPassword(u"pw");
    writeRecord(proj, header);
    // Offsets from tell() are absolute file positions. The read test expects this one to be the
    // top-level header size plus the project chunk's header size plus the project header size.
    const uint64_t table = proj.tell();
    proj.patchValue(headerStart + ProjectHeader::kPageTableOffsetOffset, uint32_t(table));
    // This page-table word is a zero placeholder. It is overwritten below with the page chunk's
    // offset.
    writeWord(proj, 0);
    // "proj" stays open while its siblings are written, so that its CRC covers the page
    // table once the page offsets are patched in.

    for (const ImageCompression compression : {ImageCompression::None, ImageCompression::Lzo})
        for (const bool alpha : {false, true})
            built.images.push_back(writeImageChunk(riff, pictures.image(alpha), compression));
    // writeFontChunk returns the chunk's file position. Text elements use it as their font
    // reference.
    built.font = writeFontChunk(riff, kFontFile);

    // The position is taken before the page chunk is opened, so it points at the chunk header. The
    // reader seeks there and reads a ChunkHeader first.
    built.page = riff.tell();
    riff.patchValue(table, uint32_t(built.page));
    DRIFFFile page(riff, kChunkPage);
    const uint64_t pageStart = page.tell();
    PageHeader pageHeader;
    pageHeader.pageType = uint32_t(PageType::Initial);
    // This count matches the four object records written below.
    pageHeader.objectCount = 4;
    pageHeader.initialFocus = targetIndexOf(2, 3);   // the list's third object: index 0
    writeRecord(page, pageHeader);
    // The first record begins right after the page header. The read test compares this against the
    // reader's position after reading PageHeader.
    page.patchValue(pageStart + PageHeader::kFirstRecordOffsetOffset, uint32_t(page.tell()));

    // Record 0: an editable text field with a text element and a placeholder frame.
    ObjectRecordHeader field;
    field.type = uint32_t(WidgetType::EditableTextField);
    // Only the right neighbour is set. The other neighbour fields keep their defaults, which the
    // reader sees as -1.
    field.right = 1;
    writeObjectRecord(
        page, field,
        [&] {
            writeRecord(page, TextFieldWords{kNoResource, kStringTag});
            // The right edge of 110 comes back as 109 on reading, so the stored right coordinate
            // is one less than the value passed here.
            writeRecord(page, makeElementRecord(ElementKind::Text, 10, 20, 110, 50,
                                                kElementFlagVisible | kElementFlagTouchable | kElementFlagNoOverlap));
            TextElementWords text;
            text.fontReference = uint32_t(built.font);
            text.pixelSize = 16;
            TextStyle style;
            style.italic = true;
            text.style = style.word();
            // The stored value 0x00FF00 with alpha 255 reads back as the word 0xFF00FF00.
            text.color = colorWordFromStored(0x00FF00, 255);
            writeRecord(page, text);
            // The placeholder comes back as an element prefix with record size 0 and the
            // Placeholder kind.
            writeRecord(page, PlaceholderRecord{});
        },
        [&](ActionBlockWriter& block) {
            block.beginGroup(uint32_t(TriggerNumber::KeyDown), uint32_t(KeyCode::Enter));
            block.beginAction(uint32_t(ActionNumber::SetStringTag));
            block.writeTagArgument(kStringTag);
            block.writeTextArgument(kText);
            block.beginAction(uint32_t(ActionNumber::DecrementTagWithLimit));
            block.writeTagArgument(TagReference::system(SystemTags::generalTimerTag(3, SystemTags::TimerField::Stop)));
            block.writeWordArgument(5);
            // -10 is written as its unsigned bit pattern. The decoded operand reads it back as the
            // signed value -10.
            block.writeWordArgument(uint32_t(-10));
            // A detail on a trigger without keys writes no key word.
            block.beginGroup(uint32_t(TriggerNumber::Press), 0x61);
            block.beginAction(uint32_t(ActionNumber::GoToPage));
            // GoToPage with page 0. The read test checks only this first argument of the second
            // group.
            block.writeWordArgument(0);
        });

    // Record 1: a date/time field with its separator.
    ObjectRecordHeader clock;
    clock.type = uint32_t(WidgetType::DateTimeField);
    writeObjectRecord(
        page, clock,
        [&] {
            // The separator is built from text, and the read test recovers the same " : " through
            // its text() accessor.
            writeRecord(page, DateTimeFieldWords{kNoResource, kClockFormat, DateTimeSeparator::fromText(" : "),
                                                 TagReference::system(SystemTags::kTime)});
            writeRecord(page, makeElementRecord(ElementKind::Text, 0, 0, 80, 20, kElementFlagVisible));
            writeRecord(page, TextElementWords{});
            writeRecord(page, PlaceholderRecord{});
        },
        [](ActionBlockWriter&) {});

    // Record 2: a list box of no rows with a row image and a scrolling list element.
    ObjectRecordHeader list;
    list.type = uint32_t(WidgetType::Listbox);
    // The left neighbour is set to 0 explicitly so that it reads back as 0 rather than the default
    // -1.
    list.left = 0;
    writeObjectRecord(
        page, list,
        [&] {
            // The row image is the last image chunk, which is LZO-compressed with an alpha plane.
            // Its file offset serves as the resource reference.
            writeRecord(page, ListboxBackgroundWords{uint32_t(built.images[3]), kNoResource, kNoResource});
            // The zero row count is followed directly by the empty tag reference. The reader
            // expects exactly this order.
            writeRecord(page, ListboxRowsHead{0});
            writeRecord(page, TagReference::none());
            writeRecord(page, makeElementRecord(ElementKind::ScrollingList, 200, 0, 300, 200, kElementFlagVisible));
            writeRecord(page, ScrollingWords{ScrollingWords::kModeWrapping});
            // With item height 30, range 0 to 199 and centred selection, this offset reads back as
            // 6.
            writeRecord(page, ScrollingListWords{8, 30, ScrollingListWords::firstItemOffsetFor(30, 0, 199, ListSelection::Centred), 1});
        },
        [](ActionBlockWriter& block) {
            // The key word is written raw and the read test expects the same word back, unchanged.
            block.beginGroup(uint32_t(TriggerNumber::KeyHold), 0xDE00D83Du);
            // ChangePageFocus gets no arguments, so its argument byte count reads back as 0.
            block.beginAction(uint32_t(ActionNumber::ChangePageFocus));
        });

    // Record 3: the page background rectangle with its colour word.
    ObjectRecordHeader background;
    background.type = uint32_t(WidgetType::Rectangle);
    writeObjectRecord(
        page, background,
        [&] {
            // The stored word 0x0000FF with transparency 0 reads back, after premultiplying, as
            // 0xFFFE0000. The low byte of the stored value becomes the red byte, and full alpha
            // scales 255 to 254.
            const uint32_t red = colorWordFromStored(0x0000FF, alphaFromTransparency(0));
            writeRecord(page, RectangleWords{premultiplyColorWord(red)});
            writeRecord(page, makeElementRecord(ElementKind::SolidRect, 0, 0, 320, 240,
                                                PageBackground::kFlagsOpaque));
        },
        [](ActionBlockWriter& block) {
            block.beginGroup(uint32_t(TriggerNumber::EnteringPage), 0);
            block.beginAction(uint32_t(ActionNumber::SetTag));
            // The tag is a memory tag with value size 2. The read test checks controller and size
            // through the tag's accessors.
            block.writeTagArgument(TagReference::make(Controller::Memory, 12, 0, 2));
            block.writeWordArgument(7);
        });
    // The element count is only known after the records, so it is patched into the page header
    // written earlier.
    page.patchValue(pageStart + PageHeader::kElementCountOffset, 5);
    // Chunks are closed innermost first. Closing "riff" last lets it finish over everything nested
    // inside, and failed() then reports any write error from the whole build.
    page.close();
    proj.close();
    riff.close();
    EXPECT_FALSE(riff.failed());
    const DByteBuffer bytes = stream.take();
    built.bytes.assign(bytes.begin(), bytes.end());
    return built;
}

// Reads a record and fails the test on a bad status.
template <class Record>
Record read(TargetSpanReader& reader)
{
    // The record is returned even when the status is bad. The test goes on with whatever was read,
    // and the failed EXPECT marks the test.
    Record record;
    EXPECT_EQ(readRecord(reader, record), 0);
    return record;
}

uint32_t readWordOf(TargetSpanReader& reader)
{
    uint32_t value = 0;
    EXPECT_EQ(readWord(reader, value), 0);
    return value;
}

// Keeps an action's raw argument bytes next to their decoded operands, so tests can check both the
// byte count and the values.
struct ReadAction {
    uint32_t number;
    ActionOperands operands;
    std::vector<uint8_t> bytes;
};

struct ReadGroup {
    TriggerGroupHeader header;
    std::vector<ReadAction> actions;
};

// An action block is a group count, then for each group a trigger-group header and that many
// actions. Each action is a header giving its argument byte count, followed by the argument bytes.
// The reader ends exactly at the block's end, which callers check against the record size.
std::vector<ReadGroup> readActionBlock(TargetSpanReader& reader)
{
    // A count of zero gives an empty vector and reads nothing more.
    std::vector<ReadGroup> groups(readWordOf(reader));
    for (ReadGroup& group : groups) {
        EXPECT_EQ(readTriggerGroupHeader(reader, group.header), 0);
        group.actions.resize(group.header.actionCount);
        for (ReadAction& action : group.actions) {
            const ActionHeader header = read<ActionHeader>(reader);
            action.number = header.number;
            action.bytes.resize(header.argumentBytes);
            EXPECT_EQ(reader.read(action.bytes.data(), header.argumentBytes), 0);
            // Decoding works from the copied bytes, after the reader has already moved past them.
            action.operands = decodeActionOperands(header.number, action.bytes);
        }
    }
    return groups;
}

} // namespace

TEST(TargetFile, HandBuiltFileReadsBackThroughTheSharedHeaders)
{
    const Pictures pictures;
    const Built built = buildTarget(pictures);
    TargetSpanReader reader(built.bytes);

    const ChunkHeader riff = read<ChunkHeader>(reader);
    EXPECT_EQ(riff.identifier, kChunkRiff);
    EXPECT_EQ(riff.third, kFormProject);
    // The top-level chunk covers the whole file, so its next-chunk position is the file size.
    EXPECT_EQ(riff.nextChunkPosition(0), built.bytes.size());

    const ChunkHeader proj = read<ChunkHeader>(reader);
    EXPECT_EQ(proj.identifier, kChunkProject);
    const ProjectHeader header = read<ProjectHeader>(reader);
    EXPECT_EQ(header.magic, ProjectHeader::kMagic);
    EXPECT_EQ(header.pageWidth, 320u);
    EXPECT_EQ(header.pixelFormat, kPixelFormat16);
    // Neither value is set by buildTarget, so both read back as their default of -1.
    EXPECT_EQ(header.basePageIndex(), -1);
    EXPECT_EQ(header.screenSaverPage, -1);
    // Password units are stored in order, so the second unit of "pw" is 'w'.
    EXPECT_EQ(header.password[1], u'w');
    EXPECT_EQ(header.pageTableOffset, ChunkHeader::kSize + ChunkHeader::kDataOffset + ProjectHeader::kSize);
    ASSERT_EQ(reader.seek(header.pageTableOffset), 0);
    const uint32_t pageOffset = readWordOf(reader);
    EXPECT_EQ(pageOffset, built.page);

    // Every nested chunk: walk them, check the CRC, unpack images, find the font.
    uint64_t position = ChunkHeader::kSize;
    int images = 0;
    while (position < riff.nextChunkPosition(0)) {
        ASSERT_EQ(reader.seek(position), 0);
        const ChunkHeader chunk = read<ChunkHeader>(reader);
        ASSERT_LE(chunk.nextChunkPosition(position), built.bytes.size());
        // For nested chunks, the third header word is the CRC32 of the chunk's data bytes. This
        // holds for the project chunk too, whose data includes the patched page table.
        EXPECT_EQ(chunk.third, DCRC32::ofBlock(std::span(built.bytes).subspan(position + ChunkHeader::kDataOffset,
                                                                              chunk.dataSize())));
        if (isImageChunk(chunk.identifier)) {
            EXPECT_EQ(position, built.images.at(images));
            // Images are met in write order. Odd indices carry alpha and indices 2 and up are
            // compressed, matching the two nested write loops.
            EXPECT_EQ(imageChunkHasAlphaPlane(chunk.identifier), images % 2 == 1);
            EXPECT_EQ(imageChunkCompressed(chunk.identifier), images >= 2);
            const ImageChunkHeader image = read<ImageChunkHeader>(reader);
            std::vector<uint8_t> stored(image.byteCount), plane(image.planeBytes());
            ASSERT_EQ(reader.read(stored.data(), image.byteCount), 0);
            // Both raw and LZO chunks unpack into the same 48-byte plane.
            ASSERT_TRUE(unpackColorPlane(chunk.identifier, image, stored, plane));
            EXPECT_EQ(plane, pictures.pixels);
            if (imageChunkHasAlphaPlane(chunk.identifier)) {
                const AlphaPlaneHeader alpha = read<AlphaPlaneHeader>(reader);
                EXPECT_EQ(alpha.pitch, 4u);
                EXPECT_EQ(alpha.pixelFormat, kPixelFormatAlpha);
                std::vector<uint8_t> alphaBytes(alpha.byteCount);
                ASSERT_EQ(reader.read(alphaBytes.data(), alpha.byteCount), 0);
                // Compressed alpha bytes are stored packed, so only the raw chunks are compared
                // byte for byte.
                if (!imageChunkCompressed(chunk.identifier)) {
                    EXPECT_EQ(alphaBytes, pictures.alpha);
                }
            }
            ++images;
        } else if (chunk.identifier == kChunkFont) {
            EXPECT_EQ(position, built.font);
            EXPECT_EQ(chunk.dataSize(), 8u);
            // Only the 7 font bytes are compared. The chunk's eighth data byte is padding.
            EXPECT_TRUE(std::equal(kFontFile.begin(), kFontFile.end(),
                                   built.bytes.begin() + std::ptrdiff_t(position + ChunkHeader::kDataOffset)));
        }
        // The next position comes from the chunk's own header, so a wrong size would derail the
        // walk or fail the bound check above.
        position = chunk.nextChunkPosition(position);
    }
    EXPECT_EQ(images, 4);

    // The page, record by record.
    ASSERT_EQ(reader.seek(pageOffset), 0);
    const ChunkHeader pageChunk = read<ChunkHeader>(reader);
    EXPECT_EQ(pageChunk.identifier, kChunkPage);
    const PageHeader page = read<PageHeader>(reader);
    EXPECT_EQ(page.pageType, uint32_t(PageType::Initial));
    EXPECT_EQ(page.objectCount, 4u);
    EXPECT_EQ(page.elementCount, 5u);
    // The focus given as the list's third object reads back as 0.
    EXPECT_EQ(page.initialFocus, 0);
    EXPECT_EQ(page.firstRecordOffset, reader.tell());

    // Record 0.
    uint64_t start = reader.tell();
    ObjectRecordPrefix prefix = read<ObjectRecordPrefix>(reader);
    EXPECT_EQ(prefix.type, uint32_t(WidgetType::EditableTextField));
    // The limit stops reads at the end of the class words. A read past it returns kBeyondLimit
    // instead of running into the action block.
    reader.pushLimit(start + prefix.actionBlockOffset);
    ObjectRecordCommon common = read<ObjectRecordCommon>(reader);
    EXPECT_EQ(common.left, -1);
    EXPECT_EQ(common.right, 1);
    const TextFieldWords textField = read<TextFieldWords>(reader);
    EXPECT_EQ(textField.frameImage, kNoResource);
    EXPECT_EQ(textField.valueTag, kStringTag);
    uint64_t elementStart = reader.tell();
    ElementRecord element = read<ElementRecord>(reader);
    EXPECT_EQ(element.kind, uint32_t(ElementKind::Text));
    EXPECT_EQ(element.recordSize, elementRecordSize(ElementKind::Text));
    EXPECT_EQ(element.right, 109);
    EXPECT_EQ(element.flags, kElementFlagVisible | kElementFlagTouchable | kElementFlagNoOverlap);
    const TextElementWords text = read<TextElementWords>(reader);
    // The element's record size covers the element record and its text words together, so the
    // reader lands exactly at its end.
    EXPECT_EQ(reader.tell(), elementStart + element.recordSize);
    EXPECT_EQ(text.fontReference, built.font);
    EXPECT_EQ(text.name[0], 0);
    EXPECT_TRUE(TextStyle::fromWord(text.style).italic);
    // This word was never set by buildTarget and reads back as 256.
    EXPECT_EQ(text.word256, 256u);
    EXPECT_EQ(text.color, 0xFF00FF00u);
    const ElementRecordPrefix placeholder = read<ElementRecordPrefix>(reader);
    EXPECT_EQ(placeholder.recordSize, 0u);
    EXPECT_EQ(placeholder.kind, uint32_t(ElementKind::Placeholder));
    EXPECT_EQ(reader.tell(), start + prefix.actionBlockOffset);   // the class words end here
    uint32_t beyond = 0;
    EXPECT_EQ(readWord(reader, beyond), TargetSpanReader::kBeyondLimit);
    // The limit must be popped before the action block, which lies beyond it.
    reader.popLimit();

    std::vector<ReadGroup> groups = readActionBlock(reader);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].header.trigger, uint32_t(TriggerNumber::KeyDown));
    EXPECT_EQ(groups[0].header.keyWord, uint32_t(KeyCode::Enter));
    ASSERT_EQ(groups[0].actions.size(), 2u);
    const ReadAction& setString = groups[0].actions[0];
    EXPECT_EQ(setString.number, uint32_t(ActionNumber::SetStringTag));
    // The argument is the tag followed by the text. The text size comes from textArgumentBytes for
    // the 8 units of kText.
    EXPECT_EQ(setString.bytes.size(), TagReference::kSize + textArgumentBytes(kText.size()));
    EXPECT_EQ(setString.operands.tag, kStringTag);
    std::u16string decoded;
    // Each pair of bytes is joined low byte first into one UTF-16 unit. A trailing odd byte would
    // be skipped.
    for (std::size_t i = 0; i + 1 < setString.operands.text.size(); i += 2)
        decoded += char16_t(setString.operands.text[i] | setString.operands.text[i + 1] << 8);
    EXPECT_EQ(decoded, kText);
    const ReadAction& decrement = groups[0].actions[1];
    // The system timer tag reads back with address 61, checked as 44 + 15 + 2.
    EXPECT_EQ(decrement.operands.tag.address(), 44u + 15u + 2u);
    EXPECT_EQ(decrement.operands.a, 5);
    EXPECT_EQ(decrement.operands.l, -10);
    EXPECT_EQ(groups[1].header.trigger, uint32_t(TriggerNumber::Press));
    EXPECT_EQ(groups[1].header.keyWord, 0u);   // none was written
    EXPECT_EQ(groups[1].actions.at(0).operands.a, 0);
    // The action block ends exactly where the record size says the record ends.
    EXPECT_EQ(reader.tell(), start + prefix.recordSize);

    // Record 1.
    start = reader.tell();
    prefix = read<ObjectRecordPrefix>(reader);
    EXPECT_EQ(prefix.type, uint32_t(WidgetType::DateTimeField));
    common = read<ObjectRecordCommon>(reader);
    const DateTimeFieldWords clockWords = read<DateTimeFieldWords>(reader);
    EXPECT_EQ(clockWords.frameImage, kNoResource);
    EXPECT_EQ(clockWords.formatCode, kClockFormat);
    EXPECT_EQ(clockWords.separator.text(), " : ");
    EXPECT_EQ(clockWords.valueTag.address(), uint32_t(SystemTags::kTime));
    // This record's elements are skipped by seeking straight to its action block.
    ASSERT_EQ(reader.seek(start + prefix.actionBlockOffset), 0);
    EXPECT_TRUE(readActionBlock(reader).empty());
    EXPECT_EQ(reader.tell(), start + prefix.recordSize);

    // Record 2.
    start = reader.tell();
    prefix = read<ObjectRecordPrefix>(reader);
    EXPECT_EQ(prefix.type, uint32_t(WidgetType::Listbox));
    EXPECT_EQ(read<ObjectRecordCommon>(reader).left, 0);
    EXPECT_EQ(read<ListboxBackgroundWords>(reader).row, built.images[3]);
    EXPECT_EQ(read<ListboxRowsHead>(reader).count, 0u);
    EXPECT_TRUE(read<TagReference>(reader).isNone());
    element = read<ElementRecord>(reader);
    EXPECT_EQ(element.kind, uint32_t(ElementKind::ScrollingList));
    EXPECT_EQ(element.recordSize, elementRecordSize(ElementKind::ScrollingList));
    EXPECT_EQ(read<ScrollingWords>(reader).mode, ScrollingWords::kModeWrapping);
    const ScrollingListWords listWords = read<ScrollingListWords>(reader);
    EXPECT_EQ(listWords.itemHeight, 30);
    EXPECT_EQ(listWords.firstItemOffset, 6);   // d = 84: 30 x 3 - 84
    // No seek happens here. The list record has no placeholder, so its action block must follow
    // the list words directly.
    groups = readActionBlock(reader);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].header.keyWord, 0xDE00D83Du);
    EXPECT_EQ(groups[0].actions.at(0).number, uint32_t(ActionNumber::ChangePageFocus));
    EXPECT_TRUE(groups[0].actions[0].bytes.empty());

    // Record 3: the page background.
    start = reader.tell();
    prefix = read<ObjectRecordPrefix>(reader);
    EXPECT_EQ(prefix.type, uint32_t(WidgetType::Rectangle));
    // No neighbours are set on the background, so the down neighbour is the default -1.
    EXPECT_EQ(read<ObjectRecordCommon>(reader).down, -1);
    EXPECT_EQ(read<RectangleWords>(reader).color, 0xFFFE0000u);   // red, ARGB, premultiplied: 255 x 255 >> 8
    element = read<ElementRecord>(reader);
    EXPECT_EQ(element.flags, PageBackground::kFlagsOpaque);
    // The edges 320 and 240 are stored one less, as 319 and 239.
    EXPECT_EQ(element.right, 319);
    EXPECT_EQ(element.bottom, 239);
    groups = readActionBlock(reader);
    ASSERT_EQ(groups.size(), 1u);
    const ActionOperands& setTag = groups[0].actions.at(0).operands;
    EXPECT_EQ(setTag.tag.controller(), uint32_t(Controller::Memory));
    EXPECT_EQ(setTag.tag.valueSize(), 2u);
    EXPECT_EQ(setTag.a, 7);
    // The page chunk is the last in the file, so its end and the file's end coincide.
    EXPECT_EQ(reader.tell(), pageChunk.nextChunkPosition(pageOffset));
    EXPECT_EQ(reader.tell(), built.bytes.size());
}

TEST(TargetFile, TruncatedFileFailsEveryReadWithoutOverReading)
{
    const Pictures pictures;
    const Built built = buildTarget(pictures);
    // The cuts fall inside the top-level header, inside the project chunk header, inside the
    // project header, and one byte short of the full file.
    for (std::size_t cut : {std::size_t(0), std::size_t(5), std::size_t(30), built.bytes.size() - 1}) {
        const std::vector<uint8_t> truncated(built.bytes.begin(), built.bytes.begin() + std::ptrdiff_t(cut));
        TargetSpanReader reader(truncated);
        ChunkHeader chunk;
        ProjectHeader header;
        int status = readRecord(reader, chunk);
        if (status == 0)
            status = readRecord(reader, chunk);
        if (status == 0)
            status = readRecord(reader, header);
        // Below the size of both chunk headers plus the project header, one of the three reads
        // must fail. At the last cut all three fit, so no status is asserted.
        if (cut < 2 * ChunkHeader::kSize + ProjectHeader::kSize) {
            EXPECT_EQ(status, TargetSpanReader::kFailed) << cut;
        }
        // Seeking to the cut, which is the end of the data, succeeds. Reading a word from there
        // must still fail.
        ASSERT_EQ(reader.seek(cut), 0);
        uint32_t word = 0;
        EXPECT_EQ(readWord(reader, word), TargetSpanReader::kFailed);
    }
}

TEST(TargetFile, EmptyActionBlockIsOneZeroWord)
{
    DMemoryStream stream;
    DRIFFFile riff(stream, kChunkRiff, kFormProject);
    ActionBlockWriter block(riff);
    block.finish();
    // A second finish writes nothing more. The chunk holds exactly one word, the zero group count.
    block.finish();
    riff.close();
    EXPECT_EQ(stream.size(), ChunkHeader::kSize + kWordSize);
    EXPECT_EQ(loadWord(stream.bytes(), ChunkHeader::kDataOffset), 0u);
}
