/*
 * Converts between UTF-8 and UTF-16 with one decoder and one encoder, each taking a mode for
 * invalid input. The plain conversions replace a bad run with U+FFFD. The file-name conversions
 * escape each bad byte as U+DC00 plus the byte and turn those units back into bytes on encoding.
 * The rest are small helpers for boolean text and zero-terminated wide buffers.
 */
#include "foundation/TextHelpers.h"

#include "foundation/DString.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

void appendCodePoint(std::u16string& out, uint32_t codePoint)
{
    // Above the BMP a surrogate pair is built: U+1F600 less 0x10000 is 0xF600, which gives 0xD83D
    // and then 0xDE00.
    if (codePoint >= 0x10000) {
        codePoint -= 0x10000;
        out.push_back(char16_t(0xD800 + (codePoint >> 10)));
        out.push_back(char16_t(0xDC00 + (codePoint & 0x3FF)));
    } else {
        out.push_back(char16_t(codePoint));
    }
}

} // namespace

namespace {

// What becomes of the bytes of an invalid sequence.
enum class InvalidBytes { Replaced, Escaped };

// A byte of an invalid sequence, kept as an unpaired low surrogate.
constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

std::u16string decodeUtf8(const unsigned char* in, uint64_t size, InvalidBytes invalid)
{
    std::u16string out;
    // Every UTF-16 unit comes from at least one byte (four bytes give two units), so size units
    // always suffice.
    out.reserve(size);
    const auto invalidRun = [&](uint64_t from, uint64_t to) {
        // Replaced emits one U+FFFD for the whole run. Escaped keeps every byte of the run; each
        // is at least 0x80, so it becomes U+DC80..U+DCFF.
        if (invalid == InvalidBytes::Replaced) {
            out.push_back(kReplacement);
            return;
        }
        for (uint64_t k = from; k < to; ++k)
            out.push_back(char16_t(kEscapeBase + in[k]));
    };
    uint64_t i = 0;
    while (i < size) {
        const unsigned char lead = in[i];
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int trail = 0;
        uint32_t codePoint = 0;
        unsigned char low = 0x80, high = 0xBF; // bounds of the first trail byte
        // 0xC0 and 0xC1 could only start overlong forms, so they fall to the invalid branch along
        // with stray trail bytes and 0xF5 and up.
        if (lead >= 0xC2 && lead <= 0xDF) {
            trail = 1;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trail = 2;
            codePoint = lead & 0x0F;
            // E0 followed by a byte below A0 would be overlong.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F; // no encoded surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trail = 3;
            codePoint = lead & 0x07;
            // F0 followed by a byte below 90 would be overlong, and F4 above 8F would pass
            // U+10FFFF.
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            invalidRun(i, i + 1);
            ++i;
            continue;
        }
        uint64_t j = i + 1;
        int taken = 0;
        for (; taken < trail && j < size; ++taken, ++j) {
            const unsigned char byte = in[j];
            const unsigned char lo = taken == 0 ? low : 0x80;
            const unsigned char hi = taken == 0 ? high : 0xBF;
            // The offending byte is not consumed: j stays on it and it is read again as a lead,
            // giving one invalid run per maximal subpart. Example: E2 82 41 gives one U+FFFD for
            // E2 82, then 'A'.
            if (byte < lo || byte > hi)
                break;
            codePoint = (codePoint << 6) | (byte & 0x3F);
        }
        // A sequence cut short by the end of the input is likewise one invalid run.
        if (taken == trail)
            appendCodePoint(out, codePoint);
        else
            invalidRun(i, j);
        i = j;
    }
    return out;
}

std::string encodeUtf8(std::u16string_view text, InvalidBytes invalid)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        uint32_t codePoint = text[i];
        // A high surrogate followed by a low one combines, and the low unit is skipped. Example:
        // D83D DE00 gives (0x3D << 10) + 0x200 + 0x10000 = U+1F600.
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            codePoint = ((codePoint - 0xD800) << 10) + (text[i + 1] - 0xDC00) + 0x10000;
            ++i;
        } else if (invalid == InvalidBytes::Escaped && codePoint >= kFirstEscape && codePoint <= kLastEscape) {
            out.push_back(char(codePoint - kEscapeBase));
            continue;
        } else if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
            codePoint = kReplacement;
        }
        // One to four bytes by range: below 0x80, below 0x800, below 0x10000, then the
        // supplementary planes.
        if (codePoint < 0x80) {
            out.push_back(char(codePoint));
        } else if (codePoint < 0x800) {
            out.push_back(char(0xC0 | (codePoint >> 6)));
            out.push_back(char(0x80 | (codePoint & 0x3F)));
        } else if (codePoint < 0x10000) {
            out.push_back(char(0xE0 | (codePoint >> 12)));
            out.push_back(char(0x80 | ((codePoint >> 6) & 0x3F)));
            out.push_back(char(0x80 | (codePoint & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (codePoint >> 18)));
            out.push_back(char(0x80 | ((codePoint >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((codePoint >> 6) & 0x3F)));
            out.push_back(char(0x80 | (codePoint & 0x3F)));
        }
    }
    return out;
}

} // namespace

std::u16string utf8ToWide(const char* bytes, int64_t byteCount)
{
    // Null input gives empty text whatever the count, and a negative count measures up to the
    // terminator.
    if (!bytes)
        return {};
    const uint64_t size = byteCount < 0 ? std::char_traits<char>::length(bytes) : uint64_t(byteCount);
    return decodeUtf8(reinterpret_cast<const unsigned char*>(bytes), size, InvalidBytes::Replaced);
}

std::string wideToUtf8(std::u16string_view text)
{
    return encodeUtf8(text, InvalidBytes::Replaced);
}

std::u16string fileNameToWide(std::string_view bytes)
{
    return decodeUtf8(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), InvalidBytes::Escaped);
}

std::string wideToFileName(std::u16string_view text)
{
    return encodeUtf8(text, InvalidBytes::Escaped);
}

bool textIsTrue(std::u16string_view text)
{
    // Only the exact text "0" is false here; "00" and " 0" fall through and come out true.
    if (text == u"0")
        return false;
    static constexpr std::u16string_view kFalse = u"FALSE";
    if (text.size() != kFalse.size())
        return true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t unit = text[i];
        // Only ASCII letters are folded, so "false" and "FaLsE" match, while any other five-unit
        // text returns true.
        if (unit >= u'a' && unit <= u'z')
            unit = char16_t(unit - (u'a' - u'A'));
        if (unit != kFalse[i])
            return true;
    }
    return false;
}

std::u16string boolText(int value)
{
    // Any nonzero value gives "TRUE".
    return value ? u"TRUE" : u"FALSE";
}

const char16_t* findBackslash(const char16_t* text)
{
    if (!text)
        return nullptr;
    for (; *text; ++text)
        if (*text == u'\\')
            return text;
    return nullptr;
}

bool wideConcat(char16_t* target, std::size_t room, const char16_t* text)
{
    const std::size_t have = wideLength(target);
    const std::size_t add = wideLength(text);
    // The +1 is the terminator. Example: with room 6, 3 units held and 2 added need 6, which fits.
    if (have + add + 1 > room)
        return false;
    // Copies add + 1 units so the terminator comes along; when the text does not fit, nothing has
    // been written.
    for (std::size_t i = 0; i <= add; ++i)
        target[have + i] = text[i];
    return true;
}
