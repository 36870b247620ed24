/*
 * Stores font-face descriptors in the registry cache and builds them from FreeType faces. Each
 * descriptor occupies one subkey per index, holding three strings, the seven integers of
 * kIntegerValues and, when known, its file's size and write time. load reads a subkey, then sets
 * fileExists and fileChanged against the file as it is on disk; save writes the same keys back.
 * describe fills the style fields from an open face, and the two static helpers derive the display
 * and matching names from FreeType's family and style strings and from a file's base name.
 */
#include "foundation/text/DFontFileDescriptor.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include FT_WINFONTS_H

#include "foundation/TextHelpers.h"
#include "platform/sys/Registry.h"

namespace {

std::string cacheKey(uint32_t index, const char* value)
{
    char key[64];
    // Builds the value name for one field of the entry at index, with the index always as eight
    // hex digits: index 26 and "bold" give "FontCache/descriptor0000001a/bold".
    std::snprintf(key, sizeof key, "FontCache/descriptor%08x/%s", index, value);
    return key;
}

// The integer values of a cache subkey, in the order they are written.
struct IntegerValue {
    const char* name;
    // A pointer to member, so read and save walk one table and use the same names in the same
    // order.
    int32_t DFontFileDescriptor::*field;
};
constexpr IntegerValue kIntegerValues[] = {
    {"italic", &DFontFileDescriptor::italic},
    {"bold", &DFontFileDescriptor::bold},
    {"fixedWidth", &DFontFileDescriptor::fixedWidth},
    {"multipleFixed", &DFontFileDescriptor::multipleFixed},
    {"multipleSize", &DFontFileDescriptor::multipleSize},
    {"pitchFamily", &DFontFileDescriptor::pitchFamily},
    {"faceIndex", &DFontFileDescriptor::faceIndex},
};

// The file the face was read from, beside the ten values.
constexpr const char* kFileSize = "fileSize";
constexpr const char* kFileTime = "fileTime";

void removeAll(std::u16string& text, std::u16string_view word)
{
    for (std::size_t at = text.find(word); at != std::u16string::npos; at = text.find(word, at))
        text.erase(at, word.size());
}

bool isAsciiAlphanumeric(char16_t unit)
{
    return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
}

} // namespace

DFontFileDescriptor::~DFontFileDescriptor() = default;

FT_Error DFontFileDescriptor::openFace(FT_Library library, FT_Face* face) const
{
    // A negative index only counts a file's faces; it opens nothing to draw with.
    if (faceIndex < 0)
        return FT_Err_Invalid_Argument;
    std::string path = wideToUtf8(absPath.view());
    return FT_New_Face(library, path.c_str(), faceIndex, face);
}

int DFontFileDescriptor::load(uint32_t index, const Registry& registry)
{
    if (!read(index, registry))
        return 0;
    // The stamp is taken through the same UTF-8 path that openFace opens, so both look at one
    // file.
    compareWithFile(FileStamp::OfPath(std::filesystem::path(wideToUtf8(absPath.view()))));
    return 1;
}

int DFontFileDescriptor::read(uint32_t index, const Registry& registry)
{
    std::optional<std::u16string> path = registry.readString(cacheKey(index, "absPath"));
    // A missing or empty absPath ends the cache, and nothing else of that subkey is read.
    if (!path || path->empty())
        return 0;
    absPath.assign(*path);
    friendlyName.assign(registry.readString(cacheKey(index, "friendlyName")).value_or(u""));
    fileName.assign(registry.readString(cacheKey(index, "fileName")).value_or(u""));
    for (const IntegerValue& value : kIntegerValues) {
        int64_t number = registry.readInteger(cacheKey(index, value.name)).value_or(0);
        // A missing value, or one outside int32_t, reads as 0; a stored 2^31 gives 0 rather than a
        // wrapped negative number.
        this->*value.field = (number < INT32_MIN || number > INT32_MAX) ? 0 : int32_t(number);
    }
    const std::optional<int64_t> size = registry.readInteger(cacheKey(index, kFileSize));
    const std::optional<int64_t> time = registry.readInteger(cacheKey(index, kFileTime));
    // Both stamp values must be present and the size must not be negative; otherwise the default
    // stamp is kept.
    fileStamp = size && time && *size >= 0 ? FileStamp{uint64_t(*size), *time, true} : FileStamp{};
    return 1;
}

void DFontFileDescriptor::compareWithFile(const FileStamp& now)
{
    fileExists = now.exists ? 1 : 0;
    // An entry no face can be opened from describes its file no better than a stale one.
    fileChanged = !fileStamp.SameAs(now) || faceIndex < 0 ? 1 : 0;
}

void DFontFileDescriptor::save(uint32_t index, Registry& registry) const
{
    registry.writeString(cacheKey(index, "absPath"), absPath.view());
    registry.writeString(cacheKey(index, "friendlyName"), friendlyName.view());
    registry.writeString(cacheKey(index, "fileName"), fileName.view());
    for (const IntegerValue& value : kIntegerValues)
        registry.writeInteger(cacheKey(index, value.name), this->*value.field);
    // Without a stamp no size or time is written, so reading the entry back leaves the stamp empty
    // again.
    if (fileStamp.exists) {
        registry.writeInteger(cacheKey(index, kFileSize), int64_t(fileStamp.size));
        registry.writeInteger(cacheKey(index, kFileTime), fileStamp.modified);
    }
}

void DFontFileDescriptor::describe(FT_Face face)
{
    italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) ? 1 : 0;
    bold = (face->style_flags & FT_STYLE_FLAG_BOLD) ? 1 : 0;
    fixedWidth = int32_t(face->face_flags & FT_FACE_FLAG_FIXED_WIDTH);
    // A face that also has outlines is scalable, so it is not counted as multiple-fixed even when
    // it has strikes.
    multipleFixed = (face->face_flags & FT_FACE_FLAG_FIXED_SIZES) && !(face->face_flags & FT_FACE_FLAG_SCALABLE) ? 1 : 0;
    multipleSize = multipleFixed && face->num_fixed_sizes > 0 && face->available_sizes ? face->available_sizes[0].height : 0;
    FT_WinFNT_HeaderRec header;
    // Only Windows FNT faces have this header; all other faces get 1 or 2 from the fixed-width
    // flag.
    if (FT_Get_WinFNT_Header(face, &header) == 0)
        pitchFamily = header.pitch_and_family;
    else
        pitchFamily = fixedWidth ? 1 : 2;
}

DString DFontFileDescriptor::makeFriendlyName(std::u16string_view family, std::u16string_view style)
{
    // Word removal is case-sensitive. Family "DejaVu Sans" with style "Condensed Bold" leaves
    // "Condensed " and gives "DejaVu Sans Condensed"; style "Bold Oblique" leaves only a space and
    // gives the family alone.
    std::u16string rest(style);
    // "Book" and "Oblique" are how many Linux faces name their regular and italic styles.
    for (std::u16string_view word : {u"Regular", u"Book", u"Bold", u"Italic", u"Oblique"})
        removeAll(rest, std::u16string_view(word));
    // Runs of spaces left where words were removed shrink to one space, and the search restarts
    // from the front after each erase.
    for (std::size_t at = rest.find(u"  "); at != std::u16string::npos; at = rest.find(u"  "))
        rest.erase(at, 1);
    std::size_t first = rest.find_first_not_of(u' ');
    if (first == std::u16string::npos)
        return DString(family);
    std::size_t last = rest.find_last_not_of(u' ');
    std::u16string name(family);
    name += u' ';
    name.append(rest, first, last - first + 1);
    return DString(name);
}

DString DFontFileDescriptor::makeFileName(std::u16string_view baseName)
{
    // The extension starts at the last "." after the first character.
    std::size_t dot = baseName.size() > 1 ? baseName.rfind(u'.') : std::u16string_view::npos;
    // The dot > 0 test keeps a leading-dot name such as ".fonts" whole.
    if (dot != std::u16string_view::npos && dot > 0)
        baseName = baseName.substr(0, dot);
    std::u16string name;
    // "DejaVuSans-Bold.ttf" becomes "dejavusansbold"; units outside ASCII letters and digits are
    // dropped, not lowered.
    for (char16_t unit : baseName) {
        if (!isAsciiAlphanumeric(unit))
            continue;
        name.push_back(unit >= u'A' && unit <= u'Z' ? char16_t(unit - u'A' + u'a') : unit);
    }
    return DString(name);
}
