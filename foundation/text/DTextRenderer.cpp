/*
 * Wraps FreeType's cache subsystem behind the render lock. init makes the library, a cache manager
 * that opens faces through requestFace, and the character-map and image caches. setupScaler then
 * fixes the face, pixel height, load flags and colour that getGlyphTexture uses to find, convert
 * and keep glyph textures keyed by face, code, colour, height and mode. findFace asks the source
 * for a face and, when it will not open, drops it into m_dropped and asks again, so pointers held
 * elsewhere stay valid until clear. releaseFreeType, enumFonts and dropFacesOf all clear m_face
 * when faces may go; the first two also empty the glyph map.
 */
#include "foundation/text/DTextRenderer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <new>
#include <set>
#include <string>

#include FT_LCD_FILTER_H
#include FT_BITMAP_H

#include "foundation/DTrace.h"
#include "foundation/text/DFontCatalogue.h"

namespace {

// Pairs a descriptor mode with the FreeType load flags that render it; loadFlagsFor scans this
// table.
struct ModeFlags {
    int32_t mode;
    FT_Int32 flags;
};
constexpr ModeFlags kLoadFlags[] = {
    {DTextDescriptor::Monochrome, FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO},
    {DTextDescriptor::AntiAliased, FT_LOAD_RENDER},
    {DTextDescriptor::SubPixel, FT_LOAD_RENDER | FT_LOAD_TARGET_LCD},
};
static_assert(kLoadFlags[0].flags == 0x21004 && kLoadFlags[1].flags == 0x4 && kLoadFlags[2].flags == 0x30004);

// A linear search of kLoadFlags; a mode not in the table falls back to plain FT_LOAD_RENDER, the
// same flags as AntiAliased.
FT_Int32 loadFlagsFor(int32_t mode)
{
    for (const ModeFlags& entry : kLoadFlags)
        if (entry.mode == mode)
            return entry.flags;
    return FT_LOAD_RENDER;
}

FTC_FaceID faceId(const DFontFileDescriptor* face)
{
    // FreeType's face ids are untyped; the requester only ever reads through them.
    return const_cast<DFontFileDescriptor*>(face);
}

// Rounds a 26.6 fixed-point value to the nearest whole pixel by adding half of 64 before the
// shift: 96 (1.5 px) gives 2 and 95 gives 1.
int32_t wholePixels(FT_Pos value) { return int32_t((value + 32) >> 6); }

// The pixel height to size a bitmap-only face at: its strike nearest the request.
int32_t strikeHeight(FT_Face face, int32_t requested)
{
    // best stays 0 when no strike is found, and setupScaler then rejects the height as not
    // positive.
    int32_t best = 0;
    int64_t bestDistance = -1;
    for (FT_Int i = 0; i < face->num_fixed_sizes; ++i) {
        int32_t height = wholePixels(face->available_sizes[i].y_ppem);
        int64_t distance = std::llabs(int64_t(height) - requested);
        // Strict less-than keeps the first of two equally near strikes: with strikes of 12 and 16
        // and a request of 14, both are 2 away and 12 wins.
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = height;
        }
    }
    return best;
}

// Glyph bitmap to ARGB; false when its layout is not one we read.
bool convertBitmap(const FT_Bitmap& bitmap, uint32_t colour, uint32_t* pixels)
{
    const uint32_t width = bitmap.width;
    const uint32_t rows = bitmap.rows;
    // A negative pitch means the rows run bottom-up; this reader walks rows top-down only, so such
    // bitmaps are refused.
    if (bitmap.pitch < 0)
        return false;
    const std::size_t pitch = std::size_t(bitmap.pitch);
    const uint32_t alpha = colour >> 24;
    const uint32_t rgb = colour & 0xFFFFFF;
    switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_MONO:
        // Mono rows pack eight pixels per byte, so a width of 10 needs at least 2 bytes of pitch.
        if (pitch < (width + 7) / 8)
            return false;
        for (uint32_t y = 0; y < rows; ++y) {
            const unsigned char* row = bitmap.buffer + y * pitch;
            uint32_t* out = pixels + std::size_t(y) * width;
            for (uint32_t x = 0; x < width; ++x)
                out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? colour : 0;
        }
        return true;
    case FT_PIXEL_MODE_GRAY:
    case FT_PIXEL_MODE_LCD:
        // One coverage byte per pixel, used as alpha; LCD bitmaps are read the same way, byte by
        // byte.
        if (pitch < width)
            return false;
        for (uint32_t y = 0; y < rows; ++y) {
            const unsigned char* row = bitmap.buffer + y * pitch;
            uint32_t* out = pixels + std::size_t(y) * width;
            // With an opaque colour the coverage becomes the alpha directly; otherwise alpha x
            // coverage / 256, so alpha 128 and coverage 255 give 127. Zero coverage always stays
            // an all-zero pixel.
            if (alpha == 255) {
                for (uint32_t x = 0; x < width; ++x)
                    out[x] = row[x] ? (uint32_t(row[x]) << 24) | rgb : 0;
            } else {
                for (uint32_t x = 0; x < width; ++x)
                    out[x] = row[x] ? (((alpha * row[x]) >> 8) << 24) | rgb : 0;
            }
        }
        return true;
    default:
        return false;
    }
}

} // namespace

// The default constructor delegates with a font catalogue as the source.
DTextRenderer::DTextRenderer() : DTextRenderer(std::make_unique<DFontCatalogue>()) {}

DTextRenderer::DTextRenderer(std::unique_ptr<DFontSource> source) : m_source(std::move(source))
{
    (void)init(); // without FreeType the renderer draws nothing; every call then fails
}

DTextRenderer::~DTextRenderer()
{
    (void)releaseFreeType();
}

int DTextRenderer::init()
{
    std::scoped_lock lock(m_lock);
    DTrace::line("DTextRenderer::init");
    // A second call keeps the running library and reports success.
    if (m_library)
        return 0;
    if (FT_Init_FreeType(&m_library)) {
        // Reset so later calls see no library rather than a handle FreeType did not finish.
        m_library = nullptr;
        return 1;
    }
    // The || chain stops at the first creation that fails, leaving the later handles null.
    bool failed = FTC_Manager_New(m_library, 4, 8, 0x200000, &DTextRenderer::requestFace, this, &m_manager) ||
                  FTC_CMapCache_New(m_manager, &m_cmapCache) || FTC_ImageCache_New(m_manager, &m_imageCache);
    if (!failed) {
        // Built without the patented filter FreeType still renders LCD glyphs its own way.
        FT_Error error = FT_Library_SetLcdFilter(m_library, FT_LCD_FILTER_DEFAULT);
        failed = error && error != FT_Err_Unimplemented_Feature;
    }
    // Any failure tears down whatever was made, so every later call that needs the manager returns
    // failure.
    if (failed) {
        (void)releaseFreeType();
        return 1;
    }
    return 0;
}

// Takes no lock of its own. Glyphs and the scaler name faces by pointer and go first, and the
// manager, which holds faces of the library, is done before the library itself.
int DTextRenderer::releaseFreeType()
{
    m_glyphs.clear();
    m_face = nullptr;
    m_scaler = FTC_ScalerRec{};
    if (m_manager)
        FTC_Manager_Done(m_manager); // the caches go with it
    m_manager = nullptr;
    m_cmapCache = nullptr;
    m_imageCache = nullptr;
    int result = 0;
    // Only a failed FT_Done_FreeType sets the result; the handle is nulled either way.
    if (m_library && FT_Done_FreeType(m_library))
        result = 1;
    m_library = nullptr;
    return result;
}

int DTextRenderer::clear()
{
    std::scoped_lock lock(m_lock);
    DTrace::line("DTextRenderer::clear");
    int result = releaseFreeType();
    // The live list is handed to the source before it is freed; the dropped faces are freed
    // without being saved.
    if (m_source)
        m_source->saveFaces(m_faces);
    m_faces.clear();
    m_dropped.clear();
    return result;
}

void DTextRenderer::enumFonts()
{
    std::scoped_lock lock(m_lock);
    if (!m_source)
        return;
    // Faces may be dropped: nothing cached may keep pointing at them.
    m_glyphs.clear();
    m_face = nullptr;
    if (m_manager)
        FTC_Manager_Reset(m_manager);
    // The library may be null after a failed init; the source receives it as it is.
    m_source->enumFonts(m_library, m_faces);
}

const DFontFileDescriptor* DTextRenderer::findFace(const DTextDescriptor& request)
{
    std::scoped_lock lock(m_lock);
    if (!m_source)
        return nullptr;
    // A cached face may no longer be in its file (a collection updated in place). Each
    // round drops at least the face that failed, so the search ends.
    std::set<std::u16string> readAgain;
    for (;;) {
        const DFontFileDescriptor* chosen = m_source->findFace(request, m_faces);
        // Returns when the source has no choice, when there is no manager to test the choice with
        // (it is then returned unchecked), or when the face opens.
        if (!chosen || !m_manager || opens(chosen))
            return chosen;
        // A file already read again in this search keeps its other faces.
        const FileReading reading =
            readAgain.emplace(chosen->absPath.view()).second ? FileReading::ReadAgain : FileReading::FaceOnly;
        // False only when reading again fails; the unopenable choice is then returned as it is.
        if (!dropFacesOf(chosen, reading))
            return chosen;
    }
}

bool DTextRenderer::opens(const DFontFileDescriptor* face)
{
    // Looking the id up through the manager opens the face through requestFace when it is not yet
    // cached.
    FT_Face opened = nullptr;
    return FTC_Manager_LookupFace(m_manager, faceId(face), &opened) == 0;
}

bool DTextRenderer::dropFacesOf(const DFontFileDescriptor* broken, FileReading reading)
{
    const std::u16string path(broken->absPath.view());
    DFontFaceList fresh;
    // When reading again fails, the list is left untouched.
    if (reading == FileReading::ReadAgain && !m_source->readFile(m_library, path, fresh))
        return false;
    // ReadAgain matches every face with the same path, FaceOnly only the one descriptor; the null
    // slots left behind by the moves below never match.
    const auto dropped = [&](const std::unique_ptr<DFontFileDescriptor>& face) {
        return face && (reading == FileReading::ReadAgain ? face->absPath.view() == path : face.get() == broken);
    };
    // The position of the first dropped face, found before anything moves, is where the fresh
    // faces go, so the file keeps its place in the list; with no match it is the end.
    const std::ptrdiff_t at = std::find_if(m_faces.begin(), m_faces.end(), dropped) - m_faces.begin();
    for (auto& face : m_faces) {
        if (!dropped(face))
            continue;
        // Taken out of the manager first, so FreeType forgets its face and sizes for that id.
        FTC_Manager_RemoveFaceID(m_manager, faceId(face.get()));
        if (m_face == face.get())
            m_face = nullptr;
        // Moved, not freed: the descriptor lives in m_dropped until clear, and its slot is left
        // null.
        m_dropped.push_back(std::move(face));
    }
    // Every null slot lies at or after at, since at is the first dropped face, so at is still the
    // right place to insert.
    std::erase(m_faces, nullptr);
    m_faces.insert(m_faces.begin() + at, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    return true;
}

int DTextRenderer::findFontByPath(std::u16string_view path) const
{
    std::scoped_lock lock(m_lock);
    return findFontByPath(m_faces, path);
}

int DTextRenderer::findFontByPath(const DFontFaceList& faces, std::u16string_view path)
{
    // Paths compare exactly: two files whose names differ in case are two fonts here.
    for (std::size_t i = 0; i < faces.size(); ++i)
        if (faces[i]->absPath.view() == path)
            return int(i);
    return -1;
}

void DTextRenderer::appendFace(std::unique_ptr<DFontFileDescriptor> face)
{
    std::scoped_lock lock(m_lock);
    // A null face is ignored.
    if (face)
        m_faces.push_back(std::move(face));
}

// Compares pointers only; faces held in m_dropped are not known.
bool DTextRenderer::knows(const DFontFileDescriptor* face) const
{
    return std::any_of(m_faces.begin(), m_faces.end(), [face](const auto& known) { return known.get() == face; });
}

FT_Error DTextRenderer::requestFace(FTC_FaceID id, FT_Library library, FT_Pointer, FT_Face* face)
{
    // The id is the descriptor pointer made by faceId, so the cast gets it back.
    FT_Error error = static_cast<const DFontFileDescriptor*>(id)->openFace(library, face);
    // The Unicode map, whatever the file lists first; a symbol font keeps its own.
    if (!error)
        (void)FT_Select_Charmap(*face, FT_ENCODING_UNICODE);
    return error;
}

int DTextRenderer::setupScaler(const DTextDescriptor& request)
{
    std::scoped_lock lock(m_lock);
    // A pointer that is not in m_faces, such as one parked in m_dropped, is rejected.
    if (!request.face || !m_manager || !knows(request.face))
        return 1;
    m_loadFlags = loadFlagsFor(request.mode);
    m_mode = request.mode;
    m_colour = request.colour;
    // Cleared before any step that can fail, so after a failure getGlyphTexture refuses until a
    // later setup succeeds, though flags, mode and colour are already the new ones.
    m_face = nullptr;

    FT_Face face = nullptr;
    if (FTC_Manager_LookupFace(m_manager, faceId(request.face), &face))
        return 1;
    int32_t height = request.size;
    // A scalable face takes the requested size as it is.
    if (!FT_IS_SCALABLE(face) && face->num_fixed_sizes > 0 && face->available_sizes)
        height = strikeHeight(face, request.size);
    // A request of 0 or less, or above kMaxPixelSize, fails here.
    if (height <= 0 || height > kMaxPixelSize)
        return 1;

    m_scaler = FTC_ScalerRec{};
    m_scaler.face_id = faceId(request.face);
    // With pixel set, width and height are pixel sizes; width 0 asks for the same size as the
    // height.
    m_scaler.width = 0;
    m_scaler.height = FT_UInt(height);
    m_scaler.pixel = 1;
    FT_Size size = nullptr;
    if (FTC_Manager_LookupSize(m_manager, &m_scaler, &size))
        return 1;
    // m_face is set last, as the mark that the scaler is complete.
    m_lineHeight = wholePixels(size->metrics.height);
    m_ascender = wholePixels(size->metrics.ascender);
    m_face = request.face;
    return 0;
}

int DTextRenderer::getGlyphTexture(uint32_t code, DTextTexture& texture)
{
    std::scoped_lock lock(m_lock);
    if (!m_face || !m_imageCache)
        return 1;
    // Colour and mode are part of the key, so the same glyph in two colours is cached twice.
    DTextTextureDescriptor key(m_face, code, m_colour, 0, m_scaler.height, m_mode);
    if (auto found = m_glyphs.find(key); found != m_glyphs.end()) {
        texture = found->second;
        return 0;
    }

    FTC_FaceID id = faceId(m_face);
    // Index -1 uses the face's current character map, which requestFace set to Unicode where the
    // face has one.
    FT_UInt index = FTC_CMapCache_Lookup(m_cmapCache, id, -1, code);
    // On a miss, the face itself is asked; index 0 is FreeType's missing glyph and counts as none.
    if (!index) {
        FT_Face face = nullptr;
        if (!FTC_Manager_LookupFace(m_manager, id, &face))
            index = FT_Get_Char_Index(face, code);
    }
    if (!index)
        return 1;
    FT_Glyph glyph = nullptr;
    // Only bitmap glyphs are read; a glyph of any other format is refused. The glyph stays in the
    // image cache and is not freed here.
    if (FTC_ImageCache_LookupScaler(m_imageCache, &m_scaler, FT_ULong(m_loadFlags), index, &glyph, nullptr) ||
        !glyph || glyph->format != FT_GLYPH_FORMAT_BITMAP)
        return 1;
    const auto* bitmapGlyph = reinterpret_cast<const FT_BitmapGlyphRec*>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;

    DTextTexture made;
    made.width = int32_t(bitmap.width);
    made.rows = int32_t(bitmap.rows);
    // Empty glyphs such as a space get no pixels and a zero size but keep their offsets and
    // advance, so layout still moves past them.
    if (made.width > 0 && made.rows > 0) {
        std::shared_ptr<uint32_t[]> pixels;
        try {
            pixels = std::make_shared<uint32_t[]>(std::size_t(bitmap.width) * bitmap.rows);
        } catch (const std::bad_alloc&) {
            return 1;
        }
        if (!convertBitmap(bitmap, m_colour, pixels.get()))
            return 1;
        made.pixels = std::move(pixels);
    } else {
        made.width = 0;
        made.rows = 0;
    }
    made.left = bitmapGlyph->left;
    made.top = bitmapGlyph->top;
    // Glyph advances are 16.16 fixed point; the shift keeps whole pixels, so 10.5 pixels gives 10.
    made.advanceX = int32_t(glyph->advance.x >> 16);
    made.advanceY = int32_t(glyph->advance.y >> 16);
    // The texture handed back shares its pixel buffer with the cached entry through the shared
    // pointer.
    texture = m_glyphs.emplace(key, std::move(made)).first->second;
    return 0;
}

std::size_t DTextRenderer::glyphCount() const
{
    std::scoped_lock lock(m_lock);
    return m_glyphs.size();
}
