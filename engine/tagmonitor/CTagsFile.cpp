/*
 * Reads a tags XML file into the rows the tag monitor lists. Each child of the "tags" element
 * becomes a row. The row's type is the element's name and its name is the element's text. Its
 * address comes from "address", or else "auto", read as hexadecimal, and its size is read as
 * decimal. findTagTypeIndex maps the type name to a charset-table row, and short and integer rows
 * take fixed sizes. Children with no address, or that would reach past memorySize, are left out.
 */
#include "engine/tagmonitor/CTagsFile.h"

#include <string>

#include "engine/tagmonitor/CTagNumber.h"
#include "engine/tags/DCharsetTable.h"
#include "foundation/xml/DXMLParser.h"

namespace {

// The numbers' fixed sizes; the file's "size" is then ignored.
constexpr std::u16string_view kShortSize = u"2";
constexpr std::u16string_view kIntegerSize = u"4";

} // namespace

int CTagsFile::findTagTypeIndex(std::u16string_view type)
{
    // The table's names are ASCII; any other unit matches nothing.
    std::string narrow;
    narrow.reserve(type.size());
    for (char16_t unit : type) {
        // A zero unit also gives kUnknownType at once, before the table is searched.
        if (unit == 0 || unit > 0x7F)
            return CTagRow::kUnknownType;
        narrow.push_back(char(unit));
    }
    return DCharsetTable::find(narrow);
}

std::vector<CTagRow> CTagsFile::read(std::span<const uint8_t> bytes, uint32_t memorySize)
{
    std::vector<CTagRow> rows;
    DXMLParser parser(bytes, DXMLParser::Whitespace::SkipBeforeEveryToken);
    (void)parser.parse();
    const DXMLElement* tags = parser.root().getChild(u"tags");
    if (!tags)
        return rows;
    for (const auto& element : tags->children()) {
        std::u16string addressText = element->getAttribute(u"address");
        // An element with neither attribute is skipped, whatever else it holds.
        if (addressText.empty())
            addressText = element->getAttribute(u"auto");
        if (addressText.empty())
            continue;
        CTagRow row;
        row.name = element->getText();
        row.typeText = element->name();
        row.typeIndex = findTagTypeIndex(row.typeText);
        if (row.typeIndex == int(DCharsetTable::kShort))
            row.sizeText = std::u16string(kShortSize);
        else if (row.typeIndex == int(DCharsetTable::kInteger))
            row.sizeText = std::u16string(kIntegerSize);
        else
            row.sizeText = element->getAttribute(u"size");
        row.address = CTagNumber::read(addressText, CTagNumber::Base::Hexadecimal);
        row.size = CTagNumber::read(row.sizeText, CTagNumber::Base::Decimal);
        // Summed in 64 bits so the end cannot wrap. For example, address 0xFFFFFFFF with size 2
        // gives 0x100000001 and is dropped rather than wrapping to 1. A tag ending exactly at
        // memorySize is kept.
        if (uint64_t(row.address) + row.size > memorySize)
            continue;
        rows.push_back(std::move(row));
    }
    return rows;
}
