/*
 * Keeps the bitmaps it hands out, blends and fills 32-bit pixels, and lays out and draws text
 * through a DTextRenderer. create registers each new bitmap under its pixel address, so release
 * and releaseAll free it, and callers only borrow the pointer. renderText makes a bitmap and has
 * layoutText turn the text into one glyph slot per visited code point plus a list of lines. It
 * then blits each line's glyphs at the pen position and underlines the line. Layout and drawing
 * both run under the renderer's render lock, and every blit goes through blitSurface, which clips
 * and then picks a loop by the bytes per pixel of both sides.
 */
#include "foundation/text/DRendererBitmap.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "foundation/text/DTextHash.h"

namespace foundation {

namespace {

// What a blit reads: a bitmap, or a glyph texture's pixels.
struct Surface {
    const uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
    int32_t bytesPerPixel = 4;

    // Widened before multiplying, so the row offset of a tall bitmap is not computed in 32 bits.
    const uint8_t* row(int32_t y) const { return pixels + std::size_t(y) * std::size_t(stride); }
};

Surface surfaceOf(const DBitmap& bitmap)
{
    return {bitmap.pixels(), bitmap.width(), bitmap.height(), bitmap.stride(), bitmap.bytesPerPixel()};
}

Surface surfaceOf(const DTextTexture& glyph)
{
    // Glyph textures are read as 32-bit pixels packed row after row, with no padding between rows.
    return {reinterpret_cast<const uint8_t*>(glyph.pixels.get()), glyph.width, glyph.rows, glyph.width * 4, 4};
}

// How source pixels land: blended; blended taking the source's alpha; or blended with
// the alphas composed, for glyphs whose boxes overlap in one picture.
enum class Rule { Blend, CopyAlpha, MergeAlpha };

void blitSurface(const DRect& targetRect, DBitmap& target, const Surface& source, DPoint sourcePoint, Rule rule)
{
    // A target without pixels or an empty source draws nothing; clipBlit then narrows the
    // rectangle to what both surfaces cover and gives the source start in area.
    if (!target.hasPixels() || !source.pixels || source.width <= 0 || source.height <= 0)
        return;
    DBlitArea area;
    if (!clipBlit(targetRect, {target.width(), target.height()}, {source.width, source.height}, sourcePoint, area))
        return;
    const int32_t from = source.bytesPerPixel;
    const int32_t to = target.bytesPerPixel();

    if (from == 4 && to == 4) {
        for (int32_t y = 0; y < area.height; ++y) {
            const auto* in = reinterpret_cast<const uint32_t*>(source.row(area.sourceY + y)) + area.sourceX;
            uint32_t* out = target.row32(area.top + y) + area.left;
            switch (rule) {
            case Rule::Blend:
                for (int32_t x = 0; x < area.width; ++x)
                    out[x] = DRendererBitmap::blend(in[x], out[x]);
                break;
            case Rule::CopyAlpha:
                for (int32_t x = 0; x < area.width; ++x)
                    out[x] = (DRendererBitmap::blend(in[x], out[x]) & 0x00FFFFFFu) | (in[x] & 0xFF000000u);
                break;
            case Rule::MergeAlpha:
                for (int32_t x = 0; x < area.width; ++x) {
                    uint32_t sourceAlpha = in[x] >> 24;
                    // A fully transparent source pixel leaves the target untouched, alpha
                    // included.
                    if (!sourceAlpha)
                        continue;
                    uint32_t targetAlpha = out[x] >> 24;
                    // Composes target + source × (1 − target), rounded: target 128 and source 128
                    // give 128 + (16256 + 127) / 255 = 192. At target 255 the second term is 0, so
                    // the result stays within 255.
                    uint32_t alpha = targetAlpha + (sourceAlpha * (255 - targetAlpha) + 127) / 255;
                    out[x] = (DRendererBitmap::blend(in[x], out[x]) & 0x00FFFFFFu) | (alpha << 24);
                }
                break;
            }
        }
        return;
    }
    // Between differing depths only copying is done; a plain blend there, and any 32-bit into
    // 8-bit blit, draws nothing.
    if (rule == Rule::Blend)
        return;
    if (from == 1 && to == 4) {
        for (int32_t y = 0; y < area.height; ++y) {
            const uint8_t* in = source.row(area.sourceY + y) + area.sourceX;
            uint32_t* out = target.row32(area.top + y) + area.left;
            // An 8-bit value v becomes the opaque grey 0xFFvvvvvv.
            for (int32_t x = 0; x < area.width; ++x)
                out[x] = 0xFF000000u | (uint32_t(in[x]) * 0x010101u);
        }
    } else if (from == 1 && to == 1) {
        // Same 8-bit depth: each clipped row is copied byte for byte, with no blending.
        for (int32_t y = 0; y < area.height; ++y)
            std::memcpy(target.row(area.top + y) + area.left, source.row(area.sourceY + y) + area.sourceX,
                        std::size_t(area.width));
    }
}

int32_t clamp32(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The start of a span of extent within [low, high] by alignment 0, 1 or 2.
int64_t alignedStart(int32_t alignment, int64_t low, int64_t high, int64_t extent)
{
    // Ranges are inclusive. Alignment 1 centres, rounding toward low: low 0, high 99 and extent 40
    // start at (99 − 40 + 1) / 2 = 30. Alignment 2 ends the span at high, and any other value
    // starts at low.
    switch (alignment) {
    case 1: return low + (high - extent - low + 1) / 2;
    case 2: return high - extent;
    default: return low;
    }
}

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

uint32_t combined(char16_t high, char16_t low)
{
    // U+D83D followed by U+DE00 gives (0x3D << 10) + 0x200 + 0x10000 = 0x1F600.
    return ((uint32_t(high) - 0xD800) << 10) + (uint32_t(low) - 0xDC00) + 0x10000;
}

// Code points as DString::codePoints makes them (a high surrogate pairs with the low one
// after it), counted or visited one at a time, from either end, without a copy.
uint32_t codePointCount(const DString& text)
{
    const char16_t* units = text.data();
    uint32_t count = 0;
    // A surrogate without its partner counts as one code point on its own.
    for (uint32_t i = 0; i < text.length(); ++i, ++count)
        if (isHighSurrogate(units[i]) && i + 1 < text.length() && isLowSurrogate(units[i + 1]))
            ++i;
    return count;
}

enum class Direction { Forward, Backward };

class CodePoints {
public:
    CodePoints(const DString& text, Direction direction)
        : m_units(text.data()), m_length(text.length()), m_direction(direction),
          m_at(direction == Direction::Forward ? 0 : text.length())
    {
    }

    // The next code point; only called while there is one.
    uint32_t Next()
    {
        if (m_direction == Direction::Forward) {
            const char16_t unit = m_units[m_at++];
            if (isHighSurrogate(unit) && m_at < m_length && isLowSurrogate(m_units[m_at]))
                return combined(unit, m_units[m_at++]);
            return unit;
        }
        const char16_t unit = m_units[--m_at];
        // Going backward, a low surrogate pairs with the high one before it, so a pair still
        // yields one code point with its units in normal order.
        if (isLowSurrogate(unit) && m_at > 0 && isHighSurrogate(m_units[m_at - 1])) {
            --m_at;
            return combined(m_units[m_at], unit);
        }
        return unit;
    }

private:
    const char16_t* m_units;
    uint32_t m_length;
    Direction m_direction;
    uint32_t m_at;
};

} // namespace

DRendererBitmap::DRendererBitmap() = default;

DRendererBitmap::DRendererBitmap(std::unique_ptr<DFontSource> fontSource) : m_textRenderer(std::move(fontSource)) {}

DRendererBitmap::~DRendererBitmap() = default;

std::size_t DRendererBitmap::PixelKeyHash::operator()(const uint8_t* pixels) const
{
    // Hashes the key address through DTextHash::crcWords over its lowWord and highWord.
    return DTextHash::crcWords({DTextHash::lowWord(pixels), DTextHash::highWord(pixels)});
}

DBitmap* DRendererBitmap::create(int32_t width, int32_t height)
{
    auto bitmap = std::make_unique<DBitmap>(width, height);
    // A bitmap whose pixels could not be allocated is freed here and null is returned.
    if (!bitmap->hasPixels())
        return nullptr;
    DBitmap* made = bitmap.get();
    std::scoped_lock lock(m_bitmapsLock);
    // The map owns the bitmap under its pixel address; the caller only borrows it until release or
    // releaseAll.
    m_bitmaps.emplace(made->pixels(), std::move(bitmap));
    return made;
}

void DRendererBitmap::release(DBitmap* bitmap)
{
    if (!bitmap || !bitmap->hasPixels())
        return;
    std::scoped_lock lock(m_bitmapsLock);
    auto found = m_bitmaps.find(bitmap->pixels());
    // The entry must hold this very bitmap object, not only one with the same pixel address.
    if (found != m_bitmaps.end() && found->second.get() == bitmap)
        m_bitmaps.erase(found);
}

void DRendererBitmap::releaseAll()
{
    std::scoped_lock lock(m_bitmapsLock);
    m_bitmaps.clear();
}

std::size_t DRendererBitmap::bitmapCount() const
{
    std::scoped_lock lock(m_bitmapsLock);
    return m_bitmaps.size();
}

uint32_t DRendererBitmap::blend(uint32_t source, uint32_t target)
{
    // Source-over that keeps the target's alpha. The product is divided by 256 with a flooring
    // shift, so alpha 128 from 0 toward 255 gives 127, and from 255 toward 0 gives 255 − 128 =
    // 127. The shortcuts make 255 and 0 exact, which the shift alone would not do for 255.
    const int32_t alpha = int32_t(source >> 24);
    if (alpha == 255)
        return source;
    if (alpha == 0)
        return target;
    uint32_t result = target & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        int32_t s = int32_t((source >> shift) & 0xFF);
        int32_t d = int32_t((target >> shift) & 0xFF);
        result |= uint32_t(d + ((alpha * (s - d)) >> 8)) << shift; // arithmetic shift: floor
    }
    return result;
}

uint32_t DRendererBitmap::premultiply(uint32_t colour)
{
    const uint32_t alpha = colour >> 24;
    uint32_t result = colour & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        result |= ((((colour >> shift) & 0xFF) * alpha) >> 8) << shift;
    return result;
}

bool DRendererBitmap::intersect(const DRect& a, const DRect& b, DRect* out)
{
    DRect meet{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
    // Edges are inclusive, so rectangles that share only a row or column still meet; out may be
    // null to test only.
    if (meet.left > meet.right || meet.top > meet.bottom)
        return false;
    if (out)
        *out = meet;
    return true;
}

void DRendererBitmap::blit(const DRect& targetRect, DBitmap& target, const DBitmap& source, DPoint sourcePoint,
                           AlphaMode mode)
{
    // Only CopyAlpha gets its own rule; every other mode blends.
    blitSurface(targetRect, target, surfaceOf(source), sourcePoint,
                mode == AlphaMode::CopyAlpha ? Rule::CopyAlpha : Rule::Blend);
}

void DRendererBitmap::fill(DBitmap& bitmap, uint32_t colour, const DRect& rect)
{
    // Only 32-bit bitmaps are filled, and the inclusive rectangle is clipped to the bitmap first.
    if (!bitmap.hasPixels() || bitmap.bytesPerPixel() != 4)
        return;
    DRect area;
    if (!intersect(rect, DRect{0, 0, bitmap.width() - 1, bitmap.height() - 1}, &area))
        return;
    for (int32_t y = area.top; y <= area.bottom; ++y)
        std::fill_n(bitmap.row32(y) + area.left, area.right - area.left + 1, colour);
}

uint32_t DRendererBitmap::layoutText(const DString& text, DTextRenderer& renderer, DRect& rect, Glyphs& glyphs,
                                     std::vector<Line>& lines, const DTextDescriptor& descriptor)
{
    // renderText already holds this lock when it calls here, so on that path the lock is taken
    // twice.
    std::scoped_lock lock(renderer.renderLock());
    glyphs.clear();
    lines.clear();
    // A nonzero result means the scaler could not be set up: there are then no glyphs, no lines,
    // an empty rect and a count of 0.
    if (renderer.setupScaler(descriptor)) {
        rect = DRect{};
        return 0;
    }
    // Only the code points visited get a glyph: a text far longer than its rectangle
    // costs what can be shown, not what it holds.
    const uint32_t count = codePointCount(text);
    CodePoints codePoints(text, descriptor.rightToLeft ? Direction::Backward : Direction::Forward);

    const int64_t lineHeight = renderer.lineHeight();
    const int64_t step = lineHeight + descriptor.lineSpacing;
    const int64_t rectWidth = int64_t(rect.right) - rect.left + 1;
    int64_t maxLines = 1;
    // Without wrap only one line is laid out, and the loop stops once that line closes. With wrap,
    // a height of 100 and a step of 20 + 5 allow 100 / 25 = 4 lines.
    if (descriptor.wrap) {
        // Lines that do not advance (spacing eating the height) all fit: no limit then.
        maxLines = step > 0 ? (int64_t(rect.bottom) - rect.top + 1) / step : int64_t(count) + 1;
        maxLines = std::max<int64_t>(maxLines, 1);
    }

    struct Span {
        int64_t last;
        int64_t width;
    };
    std::vector<Span> spans;
    int64_t width = 0;      // running width of the current line
    int64_t lineStart = 0;  // its first visiting position
    int64_t breakAt = -1;   // its last space
    int64_t breakWidth = 0; // running width + 1 before that space
    int64_t breakEnd = 0;   // running width after it
    for (int64_t position = 0; position < count && int64_t(spans.size()) < maxLines; ++position) {
        const uint32_t code = codePoints.Next();
        // Every visited position gets a slot, empty unless a glyph is stored, so glyphs[position]
        // matches the positions that Line::last counts.
        glyphs.emplace_back();
        if (code == 10) {
            // A newline ends the line at the position before it; each line's width is stored as
            // its running width + 1.
            spans.push_back({position - 1, width + 1});
            width = 0;
            lineStart = position + 1;
            breakAt = -1;
            continue;
        }
        // A carriage return keeps an empty slot and adds no width.
        if (code == 13)
            continue;
        DTextTexture glyph;
        // A glyph that fails to load also keeps an empty slot and adds no advance.
        if (renderer.getGlyphTexture(code, glyph))
            continue;
        const int64_t advance = glyph.advanceX;
        glyphs.back() = std::move(glyph);
        // A space only records a break point. Its advance is counted in width but left out of
        // breakWidth, so a line broken there does not measure the trailing space.
        if (code == 32) {
            breakAt = position;
            breakWidth = width + 1;
            width += advance;
            breakEnd = width;
            continue;
        }
        // A line always keeps its first glyph, however wide: breaking before it would
        // only make empty lines.
        if (position > lineStart && width + advance + 1 >= rectWidth) {
            // With advances of 10 and rectWidth 60, "ab cde" gives breakWidth 21 and breakEnd 30
            // at the space. At 'e', 50 + 10 + 1 ≥ 60, so "ab " closes at position 2 with width 21,
            // and width drops to 50 − 30 = 20, then 30 after 'e'. The last line ends at 5 with
            // width 31.
            if (breakAt >= lineStart) {
                spans.push_back({breakAt, breakWidth});
                width -= breakEnd; // the word after the space moves down with its width
                lineStart = breakAt + 1;
            } else {
                // When the line has no space, it breaks right before this glyph, which starts the
                // next line.
                spans.push_back({position - 1, width + 1});
                width = 0;
                lineStart = position;
            }
            breakAt = -1;
        }
        width += advance;
    }
    // The last line is added only below the limit; reaching the limit already ended the loop with
    // a closed line.
    if (int64_t(spans.size()) < maxLines)
        spans.push_back({int64_t(count) - 1, width + 1});

    const int64_t lineCount = int64_t(spans.size());
    // Spacing goes only between lines, never after the last one.
    const int64_t blockHeight = lineHeight * lineCount + (lineCount - 1) * descriptor.lineSpacing;
    int64_t blockWidth = 0;
    for (const Span& span : spans)
        blockWidth = std::max(blockWidth, span.width);

    const int64_t blockTop = alignedStart(descriptor.verticalAlignment, rect.top, rect.bottom, blockHeight);
    lines.reserve(spans.size());
    for (int64_t k = 0; k < lineCount; ++k) {
        const Span& span = spans[std::size_t(k)];
        // Each line is aligned on its own width, while the rect returned below uses the widest
        // line.
        lines.push_back({clamp32(span.last), clamp32(span.width), clamp32(blockTop + k * step),
                         clamp32(alignedStart(descriptor.horizontalAlignment, rect.left, rect.right, span.width))});
    }

    const int64_t boxLeft = alignedStart(descriptor.horizontalAlignment, rect.left, rect.right, blockWidth);
    // The vertical extent changes only when the block fits; an overflowing block leaves rect.top
    // and rect.bottom as they were passed in.
    const bool fits = int64_t(rect.bottom) - rect.top + 1 >= blockHeight + 1;
    rect.left = clamp32(boxLeft);
    rect.right = clamp32(boxLeft + blockWidth);
    if (fits) {
        rect.top = clamp32(blockTop);
        rect.bottom = clamp32(blockTop + blockHeight);
    }
    // The count covers the whole text, including code points after the last line that were never
    // visited.
    return count;
}

DBitmap* DRendererBitmap::renderText(DSize size, const DString& text, DTextRenderer& renderer, const DRect& rect,
                                     const DTextDescriptor& descriptor, AlphaMode mode, ColourForm underlineColour)
{
    if (text.isEmpty())
        return nullptr;
    // Released again when the layout or the drawing runs out of memory.
    const auto release = [this](DBitmap* made) { this->release(made); };
    std::unique_ptr<DBitmap, decltype(release)> made(create(size.width, size.height), release);
    if (!made)
        return nullptr;
    DBitmap* bitmap = made.get();

    std::scoped_lock lock(renderer.renderLock());
    DRect box = rect;
    Glyphs glyphs;
    std::vector<Line> lines;
    // When layout finds nothing to draw, the new bitmap is returned with no glyphs drawn and stays
    // registered.
    if (!layoutText(text, renderer, box, glyphs, lines, descriptor))
        return made.release();

    const int64_t ascender = renderer.ascender();
    const int64_t lineHeight = renderer.lineHeight();
    // Glyph boxes can overlap, so CopyAlpha becomes MergeAlpha here, composing the alphas instead
    // of letting a later glyph's alpha overwrite an earlier one's.
    const Rule rule = mode == AlphaMode::CopyAlpha ? Rule::MergeAlpha : Rule::Blend;
    const uint32_t underline =
        underlineColour == ColourForm::Premultiplied ? premultiply(descriptor.colour) : descriptor.colour;
    int64_t start = 0;
    for (const Line& line : lines) {
        int64_t penX = line.left;
        int64_t penY = line.top;
        for (int64_t position = start; position <= line.last; ++position) {
            const std::optional<DTextTexture>& glyph = glyphs[std::size_t(position)];
            if (!glyph)
                continue;
            if (glyph->hasPixels()) {
                int64_t left = penX + glyph->left;
                // glyph->top is measured up from the baseline, which lies ascender below the
                // line's top.
                int64_t top = penY + ascender - glyph->top;
                DRect glyphBox{clamp32(left), clamp32(top), clamp32(left + glyph->width - 1),
                               clamp32(top + glyph->rows - 1)};
                DRect clip;
                // Glyphs are clipped to the caller's rect, not the laid-out box; the source offset
                // skips the rows and columns clipped away.
                if (intersect(glyphBox, rect, &clip))
                    blitSurface(clip, *bitmap, surfaceOf(*glyph),
                                DPoint{clamp32(clip.left - left), clamp32(clip.top - top)}, rule);
            }
            // The pen advances for glyphs without pixels too, such as spaces.
            penX += glyph->advanceX;
            penY += glyph->advanceY;
        }
        if (descriptor.underline) {
            // The bar starts lineHeight / 8 above the line's bottom and covers lineHeight / 32 + 1
            // rows, so a line height of 32 fills rows top + 28 and top + 29. It is clipped only to
            // the bitmap.
            int64_t barTop = line.top + lineHeight - lineHeight / 8;
            fill(*bitmap, underline,
                 DRect{line.left, clamp32(barTop), clamp32(int64_t(line.left) + line.width),
                       clamp32(barTop + lineHeight / 32)});
        }
        // start never moves back, so a line whose last lies before it, such as an empty line after
        // a newline, draws nothing, and no glyph is drawn twice.
        start = std::max<int64_t>(start, int64_t(line.last) + 1);
    }
    return made.release();
}

} // namespace foundation
