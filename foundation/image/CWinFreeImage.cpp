#include "foundation/image/CWinFreeImage.h"

#include <FreeImage.h>
#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/target/TargetImage.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Surface.h"
#include "platform/sys/RegularFile.h"

// 32-bit FreeImage pixels are B, G, R, A bytes: read as a native word that is the
// surface's ARGB32.
static_assert(FREEIMAGE_COLORORDER == FREEIMAGE_COLORORDER_BGR && std::endian::native == std::endian::little);

namespace {

// The formats pictures come in. FreeImage reads many more, but several of its rarer
// readers overrun their buffers on malformed files, so those are not offered outside data.
constexpr std::array kReadableFormats{FIF_BMP, FIF_PNG, FIF_JPEG, FIF_GIF, FIF_TIFF};

// FreeImage's own lookup by file name splits its extension lists with strtok, which another
// thread's lookup (a theme drawing on the worker) can overwrite; the lists are split here.
FREE_IMAGE_FORMAT formatFromFileName(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    if (extension.size() < 2)
        return FIF_UNKNOWN;
    extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const FREE_IMAGE_FORMAT format : kReadableFormats) {
        const char* list = FreeImage_GetFIFExtensionList(format);
        std::string_view rest = list ? list : "";
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            if (rest.substr(0, comma) == extension)
                return format;
            if (comma == std::string_view::npos)
                break;
            rest.remove_prefix(comma + 1);
        }
    }
    return FIF_UNKNOWN;
}

bool sizeAllowed(int64_t width, int64_t height)
{
    return target::ImageChunkHeader::Fits(width, height);
}

uint32_t littleWord(std::span<const uint8_t> bytes, std::size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8;
}

// What a picture's header says of its size, before any pixel is decoded.
enum class HeaderSize { Fits, TooLarge, Unreadable };

// FreeImage has no header-only load for GIF, and allocates a frame (or the logical
// screen) before it reads a pixel: the sizes are read from the GIF's own blocks.
// Unreadable when the data is too short for a screen.
HeaderSize gifSize(std::span<const uint8_t> bytes)
{
    constexpr std::size_t kScreenEnd = 13, kDescriptorSize = 10;
    constexpr uint8_t kExtension = 0x21, kImage = 0x2C, kColourTable = 0x80, kTableSizeBits = 0x07;
    const auto allowed = [&](std::size_t at) {
        return sizeAllowed(std::max<uint32_t>(littleWord(bytes, at), 1), std::max<uint32_t>(littleWord(bytes, at + 2), 1));
    };
    if (bytes.size() < kScreenEnd)
        return HeaderSize::Unreadable;
    if (!allowed(6))
        return HeaderSize::TooLarge;
    std::size_t at = kScreenEnd;
    const auto skipColourTable = [&](uint8_t packed) {
        if (packed & kColourTable)
            at += 3 * (std::size_t(2) << (packed & kTableSizeBits));
    };
    const auto skipSubBlocks = [&] {
        while (at < bytes.size()) {
            const uint8_t length = bytes[at];
            at += 1 + std::size_t(length);
            if (length == 0)
                return;
        }
    };
    skipColourTable(bytes[10]);
    while (at < bytes.size()) {
        if (bytes[at] == kExtension) {
            at += 2;
            skipSubBlocks();
        } else if (bytes[at] == kImage && at + kDescriptorSize <= bytes.size()) {
            if (!allowed(at + 5))
                return HeaderSize::TooLarge;
            const uint8_t packed = bytes[at + 9];
            at += kDescriptorSize;
            skipColourTable(packed);
            ++at; // the LZW code size
            skipSubBlocks();
        } else {
            break; // the trailer, or data no frame follows
        }
    }
    return HeaderSize::Fits;
}

bool offered(FREE_IMAGE_FORMAT format)
{
    return std::find(kReadableFormats.begin(), kReadableFormats.end(), format) != kReadableFormats.end() &&
        FreeImage_FIFSupportsReading(format);
}

// The size a picture's header declares; a GIF's comes from its bytes, read by bytes()
// only then.
template <typename Loader, typename Bytes>
HeaderSize headerSize(FREE_IMAGE_FORMAT format, const Loader& load, const Bytes& bytes)
{
    if (!offered(format))
        return HeaderSize::Unreadable;
    if (format == FIF_GIF)
        return gifSize(bytes());
    // Every other format offered reads its header alone.
    const FreeImageBitmap header = FreeImageBitmap(load(format, FIF_LOAD_NOPIXELS));
    if (!header)
        return HeaderSize::Unreadable;
    return sizeAllowed(FreeImage_GetWidth(header.get()), FreeImage_GetHeight(header.get())) ? HeaderSize::Fits
                                                                                             : HeaderSize::TooLarge;
}

// What FreeImage says while a thread decodes. Its JPEG and TIFF readers hand back what they
// read of data that ends early and tell so only through the output-message callback, which
// is one for the process: the record it marks is the decoding thread's own.
struct DecoderMessages {
    bool spoken = false;
};
thread_local DecoderMessages* t_messages = nullptr;

void onDecoderMessage(FREE_IMAGE_FORMAT, const char*)
{
    if (t_messages)
        t_messages->spoken = true;
}

// Listens on this thread while it lives.
class DecoderListening {
public:
    DecoderListening() { t_messages = &m_messages; }
    ~DecoderListening() { t_messages = nullptr; }
    DecoderListening(const DecoderListening&) = delete;
    DecoderListening& operator=(const DecoderListening&) = delete;
    bool Spoken() const { return m_messages.spoken; }

private:
    DecoderMessages m_messages;
};

uint32_t littleLong(std::span<const uint8_t> bytes, std::size_t at)
{
    return littleWord(bytes, at) | littleWord(bytes, at + 2) << 16;
}

// The BMP header fields these checks read, from the file header and the info header after it.
namespace bmp {
constexpr std::size_t kPixelOffset = 10, kInfoSize = 14, kCoreWidth = 18, kCoreHeight = 20, kCoreBits = 24;
constexpr std::size_t kWidth = 18, kHeight = 22, kBits = 28, kCompression = 30;
constexpr std::size_t kInfoStart = 14, kClassicInfo = 40, kCoreInfo = 12, kMasksInInfo = 56;
constexpr std::size_t kAlphaMaskInInfo = kInfoStart + 52, kAlphaMaskAfterInfo = kInfoStart + kClassicInfo + 12;
constexpr std::size_t kHeadBytes = kAlphaMaskAfterInfo + 4;
constexpr uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
// Far past any picture that may be held: a header beyond it is refused by the size check.
constexpr int64_t kLargestSide = int64_t(1) << 20;
} // namespace bmp

// True when an uncompressed BMP's rows end past the end of its data: FreeImage's reader
// fills what is missing without a word.
bool bmpCutShort(std::span<const uint8_t> head, uint64_t size)
{
    if (head.size() < bmp::kCompression + 4)
        return false;
    const uint32_t info = littleLong(head, bmp::kInfoSize);
    int64_t width = 0, height = 0;
    uint32_t bits = 0, compression = bmp::kRgb;
    if (info == bmp::kCoreInfo) {
        width = littleWord(head, bmp::kCoreWidth);
        height = littleWord(head, bmp::kCoreHeight);
        bits = littleWord(head, bmp::kCoreBits);
    } else {
        width = std::abs(int64_t(int32_t(littleLong(head, bmp::kWidth))));
        height = std::abs(int64_t(int32_t(littleLong(head, bmp::kHeight))));
        bits = littleWord(head, bmp::kBits);
        compression = littleLong(head, bmp::kCompression);
    }
    // Run-length data is checked by the reader itself.
    if (compression != bmp::kRgb && compression != bmp::kBitFields && compression != bmp::kAlphaBitFields)
        return false;
    if (width > bmp::kLargestSide || height > bmp::kLargestSide)
        return false;
    const uint64_t rowBytes = (uint64_t(width) * bits + 31) / 32 * 4;
    return uint64_t(littleLong(head, bmp::kPixelOffset)) + rowBytes * uint64_t(height) > size;
}

// True when a BMP's header names an alpha mask; without one, a fourth byte is padding.
bool bmpGivesAlphaMask(std::span<const uint8_t> head)
{
    if (head.size() < bmp::kHeadBytes)
        return false;
    const uint32_t info = littleLong(head, bmp::kInfoSize);
    if (info >= bmp::kMasksInInfo)
        return littleLong(head, bmp::kAlphaMaskInInfo) != 0;
    if (info == bmp::kClassicInfo && littleLong(head, bmp::kCompression) == bmp::kAlphaBitFields)
        return littleLong(head, bmp::kAlphaMaskAfterInfo) != 0;
    return false;
}

// True when a JPEG's data reaches its end-of-image marker. Segments are skipped by their
// lengths (a thumbnail inside one has markers of its own); in entropy-coded data a 0xFF is
// followed by a stuffed 0 or a restart marker. next() gives the next byte, -1 at the end.
template <typename Next>
bool jpegReachesEnd(Next&& next)
{
    constexpr int kMarker = 0xFF, kStart = 0xD8, kEnd = 0xD9, kTemporary = 0x01;
    constexpr int kFirstRestart = 0xD0, kLastRestart = 0xD7;
    if (next() != kMarker || next() != kStart)
        return false;
    for (;;) {
        int byte = next();
        if (byte < 0)
            return false;
        if (byte != kMarker)
            continue;
        do
            byte = next();
        while (byte == kMarker);
        if (byte < 0)
            return false;
        if (byte == kEnd)
            return true;
        if (byte == 0 || byte == kTemporary || (byte >= kFirstRestart && byte <= kLastRestart))
            continue;
        const int high = next(), low = next();
        if (low < 0 || high < 0)
            return false;
        const int length = high << 8 | low;
        if (length < 2)
            return false;
        for (int i = 2; i < length; ++i)
            if (next() < 0)
                return false;
    }
}

using FourthByte = CWinFreeImage::FourthByte;

struct Decoded {
    FreeImageBitmap bitmap;
    FourthByte fourth = FourthByte::Alpha;
};

// Reads the header first, so that an image too large to hold is refused before its
// pixels are decoded. A picture whose data ends before its pixels do is refused too.
template <typename Source>
Decoded decode(Source& source)
{
    const FREE_IMAGE_FORMAT format = source.Format();
    if (headerSize(format, source.Loader(), source.Bytes()) != HeaderSize::Fits)
        return {};
    Decoded decoded;
    bool spoken = false;
    {
        const DecoderListening listening;
        decoded.bitmap = FreeImageBitmap(source.Loader()(format, 0));
        spoken = listening.Spoken();
    }
    FIBITMAP* image = decoded.bitmap.get();
    if (!image || !FreeImage_HasPixels(image) || !sizeAllowed(FreeImage_GetWidth(image), FreeImage_GetHeight(image)))
        return {};
    // libjpeg also warns of damage it mends (bytes between segments): a JPEG is judged by
    // whether its data reaches its end.
    if (format == FIF_JPEG ? !source.JpegReachesEnd() : spoken)
        return {};
    if (format == FIF_BMP) {
        const std::vector<uint8_t> head = source.Head(bmp::kHeadBytes);
        if (bmpCutShort(head, source.Size()))
            return {};
        if (!bmpGivesAlphaMask(head))
            decoded.fourth = FourthByte::PaddingWhenZero;
    }
    return decoded;
}

// FreeImage reads a picture file through this handle, opened only when the path is a
// regular file: FreeImage's own open by name would wait for ever on a FIFO.
unsigned readFromFile(void* buffer, unsigned size, unsigned count, fi_handle handle)
{
    if (size == 0)
        return 0;
    return unsigned(static_cast<const RegularFile*>(handle)->Read(buffer, std::size_t(size) * count) / size);
}

int seekInFile(fi_handle handle, long offset, int origin)
{
    return static_cast<const RegularFile*>(handle)->Seek(offset, origin) ? 0 : -1;
}

long tellInFile(fi_handle handle)
{
    return long(static_cast<const RegularFile*>(handle)->Tell());
}

// A picture file opened for FreeImage; a GIF's bytes are read whole for its size check.
class PictureFile {
public:
    // A GIF past this is refused rather than read into memory: no panel picture nears it.
    static constexpr uint64_t kMaxGifBytes = 256u << 20;

    explicit PictureFile(const std::filesystem::path& path) : m_file(path)
    {
        m_io.read_proc = readFromFile;
        m_io.write_proc = nullptr;
        m_io.seek_proc = seekInFile;
        m_io.tell_proc = tellInFile;
        if (m_file.IsOpen())
            m_format = formatOf(path);
    }

    FREE_IMAGE_FORMAT Format() const { return m_format; }

    auto Loader()
    {
        return [this](FREE_IMAGE_FORMAT f, int loadFlags) -> FIBITMAP* {
            if (!m_file.Seek(0, SEEK_SET))
                return nullptr;
            return FreeImage_LoadFromHandle(f, &m_io, Handle(), loadFlags);
        };
    }

    auto Bytes() const
    {
        return [this] { return m_file.ReadAll(kMaxGifBytes); };
    }

    uint64_t Size() const { return m_file.Size(); }

    std::vector<uint8_t> Head(std::size_t count) const
    {
        std::vector<uint8_t> head(count);
        head.resize(m_file.Seek(0, SEEK_SET) ? m_file.Read(head.data(), count) : 0);
        return head;
    }

    bool JpegReachesEnd() const
    {
        if (!m_file.Seek(0, SEEK_SET))
            return false;
        std::vector<uint8_t> buffer(kReadAhead);
        std::size_t at = 0, held = 0;
        return jpegReachesEnd([&]() -> int {
            if (at == held) {
                held = m_file.Read(buffer.data(), buffer.size());
                at = 0;
                if (held == 0)
                    return -1;
            }
            return buffer[at++];
        });
    }

private:
    static constexpr std::size_t kReadAhead = 64 * 1024;

    fi_handle Handle() { return &m_file; }

    // By the file's name, by its content when the name tells nothing.
    FREE_IMAGE_FORMAT formatOf(const std::filesystem::path& path)
    {
        const FREE_IMAGE_FORMAT format = formatFromFileName(path);
        if (format != FIF_UNKNOWN)
            return format;
        return m_file.Seek(0, SEEK_SET) ? FreeImage_GetFileTypeFromHandle(&m_io, Handle(), 0) : FIF_UNKNOWN;
    }

    RegularFile m_file;
    FreeImageIO m_io{};
    FREE_IMAGE_FORMAT m_format = FIF_UNKNOWN;
};

// Picture bytes in memory, read through a FreeImage memory stream.
class MemoryPicture {
public:
    explicit MemoryPicture(std::span<const uint8_t> bytes)
        : m_bytes(bytes), m_stream(FreeImage_OpenMemory(const_cast<BYTE*>(bytes.data()), DWORD(bytes.size())))
    {
        if (m_stream)
            m_format = FreeImage_GetFileTypeFromMemory(m_stream, 0);
    }
    ~MemoryPicture()
    {
        if (m_stream)
            FreeImage_CloseMemory(m_stream);
    }
    MemoryPicture(const MemoryPicture&) = delete;
    MemoryPicture& operator=(const MemoryPicture&) = delete;

    bool IsOpen() const { return m_stream != nullptr; }
    FREE_IMAGE_FORMAT Format() const { return m_format; }
    auto Loader()
    {
        return [this](FREE_IMAGE_FORMAT f, int loadFlags) -> FIBITMAP* {
            if (!FreeImage_SeekMemory(m_stream, 0, SEEK_SET))
                return nullptr;
            return FreeImage_LoadFromMemory(f, m_stream, loadFlags);
        };
    }
    auto Bytes() const
    {
        return [bytes = m_bytes] { return bytes; };
    }
    uint64_t Size() const { return m_bytes.size(); }
    std::vector<uint8_t> Head(std::size_t count) const
    {
        return {m_bytes.begin(), m_bytes.begin() + std::ptrdiff_t(std::min(count, m_bytes.size()))};
    }
    bool JpegReachesEnd() const
    {
        std::size_t at = 0;
        return jpegReachesEnd([&]() -> int { return at < m_bytes.size() ? m_bytes[at++] : -1; });
    }

private:
    std::span<const uint8_t> m_bytes;
    FIMEMORY* m_stream = nullptr;
    FREE_IMAGE_FORMAT m_format = FIF_UNKNOWN;
};

// A 16-bit grey picture as 8-bit grey, each sample its top byte: the rule 16-bit colour
// pictures follow, so a picture and its 8-bit copy give the same pixels. FreeImage's own
// standard-type conversion would stretch the picture by its own darkest and brightest.
FreeImageBitmap topBytesOfGrey(FIBITMAP* grey)
{
    constexpr int kGreyBits = 8, kGreyLevels = 256;
    const unsigned width = FreeImage_GetWidth(grey), height = FreeImage_GetHeight(grey);
    FreeImageBitmap result = FreeImageBitmap(FreeImage_Allocate(int(width), int(height), kGreyBits));
    RGBQUAD* palette = result ? FreeImage_GetPalette(result.get()) : nullptr;
    if (!palette)
        return FreeImageBitmap();
    for (int level = 0; level < kGreyLevels; ++level)
        palette[level] = RGBQUAD{BYTE(level), BYTE(level), BYTE(level), 0};
    for (unsigned y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const uint16_t*>(FreeImage_GetScanLine(grey, int(y)));
        BYTE* to = FreeImage_GetScanLine(result.get(), int(y));
        for (unsigned x = 0; x < width; ++x)
            to[x] = BYTE(from[x] >> 8);
    }
    return result;
}

// Makes a 32-bit picture opaque when every alpha byte is 0.
void opaqueWhenAllZero(FIBITMAP* image)
{
    const unsigned width = FreeImage_GetWidth(image), height = FreeImage_GetHeight(image);
    for (unsigned y = 0; y < height; ++y) {
        const BYTE* row = FreeImage_GetScanLine(image, int(y));
        for (unsigned x = 0; x < width; ++x)
            if (row[4 * x + FI_RGBA_ALPHA] != 0)
                return;
    }
    for (unsigned y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(image, int(y));
        for (unsigned x = 0; x < width; ++x)
            row[4 * x + FI_RGBA_ALPHA] = 0xFF;
    }
}

// Bilinear rescale that keeps the bit depth (FreeImage widens palette images).
FreeImageBitmap rescaled(FIBITMAP* source, int width, int height)
{
    FreeImageBitmap result = FreeImageBitmap(FreeImage_Rescale(source, width, height, FILTER_BILINEAR));
    const unsigned depth = FreeImage_GetBPP(source);
    if (result && FreeImage_GetBPP(result.get()) != depth) {
        if (depth == 8)
            result = FreeImageBitmap(FreeImage_ConvertTo8Bits(result.get()));
        else if (depth == 32)
            result = FreeImageBitmap(FreeImage_ConvertTo32Bits(result.get()));
        else
            result = FreeImageBitmap();
    }
    return result;
}

int clampTransparency(int transparency)
{
    return std::clamp(transparency, 0, 255);
}

} // namespace

void FreeImageBitmapDeleter::operator()(FIBITMAP* bitmap) const
{
    FreeImage_Unload(bitmap);
}

CWinFreeImage::CWinFreeImage() = default;

CWinFreeImage::~CWinFreeImage() = default;

void CWinFreeImage::Unload()
{
    m_bitmap.reset();
    m_second.reset();
}

int CWinFreeImage::width() const
{
    return m_bitmap ? int(FreeImage_GetWidth(m_bitmap.get())) : 0;
}

int CWinFreeImage::height() const
{
    return m_bitmap ? int(FreeImage_GetHeight(m_bitmap.get())) : 0;
}

int CWinFreeImage::bitsPerPixel() const
{
    return m_bitmap ? int(FreeImage_GetBPP(m_bitmap.get())) : 0;
}

std::span<const uint8_t> CWinFreeImage::scanLine(int row) const
{
    if (!m_bitmap || row < 0 || row >= height())
        return {};
    return {FreeImage_GetScanLine(m_bitmap.get(), row), FreeImage_GetLine(m_bitmap.get())};
}

gfx::ConstPixelBuffer CWinFreeImage::pixels() const
{
    if (!m_bitmap || bitsPerPixel() != 32 || FreeImage_GetImageType(m_bitmap.get()) != FIT_BITMAP)
        return {};
    return {reinterpret_cast<const uint32_t*>(FreeImage_GetBits(m_bitmap.get())), width(), height(),
            int32_t(FreeImage_GetPitch(m_bitmap.get()))};
}

bool CWinFreeImage::Load(const std::filesystem::path& path, uint32_t flags, int transparency)
{
    Unload();
    Decoded loaded;
    {
        PictureFile file(path);
        loaded = decode(file);
    }
    if (!finishLoad(std::move(loaded.bitmap), loaded.fourth, flags, transparency))
        return false;
    if (!(flags & LoadEightBit))
        loadDepthImage(path, flags);
    return true;
}

bool CWinFreeImage::ExceedsBounds(const std::filesystem::path& path)
{
    PictureFile file(path);
    return headerSize(file.Format(), file.Loader(), file.Bytes()) == HeaderSize::TooLarge;
}

bool CWinFreeImage::LoadFromMemory(std::span<const uint8_t> bytes, uint32_t flags, int transparency)
{
    Unload();
    if (bytes.empty() || bytes.size() > std::numeric_limits<DWORD>::max())
        return false;
    // The stream only reads the bytes; FreeImage copies the pixels out, so it is closed
    // straight after decoding.
    Decoded loaded;
    {
        MemoryPicture picture(bytes);
        if (!picture.IsOpen())
            return false;
        loaded = decode(picture);
    }
    return finishLoad(std::move(loaded.bitmap), loaded.fourth, flags, transparency);
}

void CWinFreeImage::ListenToDecoders()
{
    FreeImage_SetOutputMessage(onDecoderMessage);
}

bool CWinFreeImage::finishLoad(FreeImageBitmap loaded, FourthByte fourth, uint32_t flags, int transparency)
{
    if (!loaded)
        return false;
    if (fourth == FourthByte::PaddingWhenZero && FreeImage_GetImageType(loaded.get()) == FIT_BITMAP
        && FreeImage_GetBPP(loaded.get()) == 32)
        opaqueWhenAllZero(loaded.get());
    // 16 bits a channel (RGB16, RGBA16) become 8 by the 32-bit conversion below, which
    // the standard-type conversion refuses; 16-bit grey takes the same top bytes, and
    // the other types go through the standard conversion.
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(loaded.get());
    if (type == FIT_UINT16) {
        loaded = topBytesOfGrey(loaded.get());
        if (!loaded)
            return false;
    } else if (type != FIT_BITMAP && type != FIT_RGB16 && type != FIT_RGBA16) {
        loaded.reset(FreeImage_ConvertToStandardType(loaded.get(), TRUE));
        if (!loaded)
            return false;
    }
    const unsigned depth = flags & LoadEightBit ? 8 : 32;
    if (FreeImage_GetBPP(loaded.get()) != depth) {
        loaded.reset(depth == 8 ? FreeImage_ConvertTo8Bits(loaded.get()) : FreeImage_ConvertTo32Bits(loaded.get()));
        if (!loaded)
            return false;
    }
    if (!FreeImage_FlipVertical(loaded.get()))
        return false;
    m_bitmap = std::move(loaded);
    bool ok = true;
    if (depth == 32) {
        ok = adjustAlpha(transparency);
        if (ok && (flags & LoadPremultiplied))
            ok = FreeImage_PreMultiplyWithAlpha(m_bitmap.get());
    }
    if (!ok)
        Unload();
    OnImageChanged();
    return ok;
}

void CWinFreeImage::loadDepthImage(const std::filesystem::path& path, uint32_t flags)
{
    std::filesystem::path name = path.stem();
    name += "_depth";
    name += path.extension();
    const std::filesystem::path depthPath = std::filesystem::path(path).replace_filename(name);
    auto depth = std::make_unique<CWinFreeImage>();
    if (depth->Load(depthPath, (flags & ~uint32_t(LoadPremultiplied)) | LoadEightBit, 0))
        m_second = std::move(depth);
}

bool CWinFreeImage::Draw(gfx::DeviceContext& dc, int x, int y, int width, int height) const
{
    const gfx::ConstPixelBuffer source = pixels();
    if (!source.isValid())
        return false;
    const int w = width == -1 ? source.width : width;
    const int h = height == -1 ? source.height : height;
    return dc.alphaBlend(gfx::Rect::fromSize(x, y, w, h), source, {0, 0, source.width, source.height}) == 0;
}

std::unique_ptr<CWinFreeImage> CWinFreeImage::Crop(int top, int left, int width, int height) const
{
    if (!m_bitmap || width <= 0 || height <= 0 || FreeImage_GetImageType(m_bitmap.get()) != FIT_BITMAP)
        return nullptr;
    const unsigned depth = FreeImage_GetBPP(m_bitmap.get());
    if (depth % 8 != 0)
        return nullptr;
    // Clipped in 64 bits, so that no sum of the arguments can overflow.
    const int64_t x0 = std::max<int64_t>(left, 0), y0 = std::max<int64_t>(top, 0);
    const int64_t x1 = std::min<int64_t>(int64_t(left) + width, this->width());
    const int64_t y1 = std::min<int64_t>(int64_t(top) + height, this->height());
    if (x1 <= x0 || y1 <= y0)
        return nullptr;
    FIBITMAP* source = m_bitmap.get();
    FreeImageBitmap cropped = FreeImageBitmap(FreeImage_Allocate(int(x1 - x0), int(y1 - y0), int(depth), FreeImage_GetRedMask(source),
                                               FreeImage_GetGreenMask(source), FreeImage_GetBlueMask(source)));
    if (!cropped)
        return nullptr;
    RGBQUAD* fromPalette = FreeImage_GetPalette(source);
    RGBQUAD* toPalette = FreeImage_GetPalette(cropped.get());
    if (fromPalette && toPalette)
        std::memcpy(toPalette, fromPalette,
                    sizeof(RGBQUAD) * std::min(FreeImage_GetColorsUsed(source), FreeImage_GetColorsUsed(cropped.get())));
    if (FreeImage_GetTransparencyCount(source) > 0)
        FreeImage_SetTransparencyTable(cropped.get(), FreeImage_GetTransparencyTable(source),
                                       int(FreeImage_GetTransparencyCount(source)));
    const std::size_t bytesPerPixel = depth / 8;
    for (int64_t y = y0; y < y1; ++y)
        std::memcpy(FreeImage_GetScanLine(cropped.get(), int(y - y0)),
                    FreeImage_GetScanLine(source, int(y)) + std::size_t(x0) * bytesPerPixel,
                    std::size_t(x1 - x0) * bytesPerPixel);
    auto image = std::make_unique<CWinFreeImage>();
    image->m_bitmap = std::move(cropped);
    return image;
}

bool CWinFreeImage::RescaleInto(CWinFreeImage& target, int width, int height) const
{
    if (!m_bitmap || !sizeAllowed(width, height))
        return false;
    FreeImageBitmap image = rescaled(m_bitmap.get(), width, height);
    if (!image)
        return false;
    FreeImageBitmap second = FreeImageBitmap();
    if (m_second && m_second->m_bitmap) {
        second = rescaled(m_second->m_bitmap.get(), width, height);
        if (!second)
            return false;
    }
    // Both copies exist: only now is anything replaced.
    target.m_bitmap= std::move(image);
    if (second) {
        if (!target.m_second)
            target.m_second = std::make_unique<CWinFreeImage>();
        target.m_second->m_bitmap= std::move(second);
        target.m_second->m_second.reset();
    } else {
        target.m_second.reset();
    }
    target.OnImageChanged();
    return true;
}

bool CWinFreeImage::Rescale(int width, int height)
{
    return RescaleInto(*this, width, height);
}

gfx::Surface CWinFreeImage::ToSurface() const
{
    if (!m_bitmap)
        return {};
    FreeImageBitmap converted = FreeImageBitmap();
    FIBITMAP* source = m_bitmap.get();
    if (bitsPerPixel() != 32 || FreeImage_GetImageType(source) != FIT_BITMAP) {
        converted = FreeImageBitmap(FreeImage_ConvertTo32Bits(source));
        if (!converted)
            return {};
        source = converted.get();
    }
    gfx::Surface surface(width(), height());
    if (!surface.isValid())
        return {};
    const gfx::PixelBuffer target = surface.pixels();
    for (int y = 0; y < target.height; ++y)
        std::memcpy(target.row(y), FreeImage_GetScanLine(source, y), std::size_t(target.width) * 4);
    return surface;
}

bool CWinFreeImage::FromSurface(const gfx::ConstPixelBuffer& pixels)
{
    if (!pixels.isValid())
        return false;
    FreeImageBitmap image =
        FreeImageBitmap(FreeImage_Allocate(pixels.width, pixels.height, 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK));
    if (!image)
        return false;
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(FreeImage_GetScanLine(image.get(), y), pixels.row(y), std::size_t(pixels.width) * 4);
    m_bitmap= std::move(image);
    OnImageChanged();
    return true;
}

bool CWinFreeImage::CopyTo(CWinFreeImage& other) const
{
    if (&other == this)
        return true;
    other.Unload();
    if (!m_bitmap)
        return true;
    FreeImageBitmap clone = FreeImageBitmap(FreeImage_Clone(m_bitmap.get()));
    if (!clone)
        return false;
    std::unique_ptr<CWinFreeImage> second;
    if (m_second) {
        second = std::make_unique<CWinFreeImage>();
        if (!m_second->CopyTo(*second))
            return false;
    }
    other.m_bitmap= std::move(clone);
    other.m_second = std::move(second);
    other.OnImageChanged();
    return true;
}

bool CWinFreeImage::isOpaque() const
{
    if (!m_bitmap || FreeImage_GetImageType(m_bitmap.get()) != FIT_BITMAP || bitsPerPixel() != 32)
        return true;
    const gfx::ConstPixelBuffer source = pixels();
    for (int y = 0; y < source.height; ++y) {
        const uint32_t* row = source.row(y);
        for (int x = 0; x < source.width; ++x) {
            if ((row[x] >> 24) < 251)
                return false;
        }
    }
    return true;
}

bool CWinFreeImage::adjustAlpha(int transparency)
{
    const int t = clampTransparency(transparency);
    if (t == 0)
        return true;
    if (!m_bitmap || bitsPerPixel() != 32)
        return false;
    BYTE table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = BYTE(i * (255 - t) / 256);
    if (!FreeImage_AdjustCurve(m_bitmap.get(), table, FICC_ALPHA))
        return false;
    OnImageChanged();
    return true;
}

uint32_t CWinFreeImage::premultiplyColour(uint32_t argb)
{
    const uint32_t a = argb >> 24;
    return a << 24 | ((argb >> 16 & 0xFF) * a >> 8) << 16 | ((argb >> 8 & 0xFF) * a >> 8) << 8 | ((argb & 0xFF) * a >> 8);
}

bool CWinFreeImage::remapIndices()
{
    if (!m_bitmap || bitsPerPixel() != 8)
        return false;
    const int w = width();
    for (int y = 0; y < height(); ++y) {
        BYTE* row = FreeImage_GetScanLine(m_bitmap.get(), y);
        for (int x = 0; x < w; ++x)
            row[x] = BYTE(128 - row[x]);
    }
    OnImageChanged();
    return true;
}
