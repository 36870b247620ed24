/*
 * Builds a ticker's scrolling strip picture and its compiled record. RenderStrip loads the
 * "Image", rescales it to the object's height and remembers the resulting width. CollectImages
 * registers that strip, or none, with the resource index and records whether the object had no
 * size and which file could not be read. Compile turns that saved state into warnings, the speed
 * words and an overflow width, then takes the strip image back out. CollectImages has to come
 * before Compile, since Compile relies on the width and the unreadable list it leaves;
 * RenderPreview also calls RenderStrip and so sets the width too.
 */
#include "editor/objects/text/CObjTicker.h"

#include <algorithm>
#include <limits>

#include "editor/document/CResourceIndex.h"
#include "editor/document/TargetPicture.h"
#include "editor/objects/CObjectCompileContext.h"
#include "editor/objects/shared/CObjectImageFile.h"
#include "editor/objects/shared/CObjectProperty.h"
#include "editor/objects/shared/CObjectRecordWriter.h"
#include "editor/objects/sliders/CUsableValues.h"
#include "foundation/DRIFFFile.h"
#include "foundation/image/CWinFreeImage.h"
#include "foundation/target/TargetClassData.h"
#include "foundation/target/TargetTickerWords.h"
#include "platform/gfx/DeviceContext.h"

namespace {

constexpr std::u16string_view kBehavior = u"Behavior";
constexpr std::u16string_view kSpeedInterval = u"Speed interval [ms]";

} // namespace

std::unique_ptr<CWinFreeImage> CObjTicker::RenderStrip(PictureAlpha alpha, const CFileFolders& folders,
                                                       CUnreadablePictures* unreadable)
{
    const int64_t height = GetWorkSize().height;
    // A strip at least a pixel wide: a taller one has more pixels than a picture may.
    if (!TargetPicture::Fits(1, height))
        return nullptr;
    std::unique_ptr<CWinFreeImage> strip =
        CObjectImageFile::Load(*this, u"Appearance", u"Image", folders, alpha, GetAppearanceInt(u"Transparency"),
                               unreadable);
    // A missing or degenerate image gives no strip, and the zero check also protects the division
    // below.
    if (!strip || strip->width() <= 0 || strip->height() <= 0)
        return nullptr;
    // The width is scaled in proportion and truncated, in 64 bits; for example, a 300x50 image for
    // a 20-pixel-high object gives 20*300/50 = 120.
    const int64_t width = height * strip->width() / strip->height();
    if (!TargetPicture::Fits(width, height))
        return nullptr;
    // Rescales only when the size changes; a failed rescale gives no strip rather than one of the
    // wrong size.
    if ((width != strip->width() || height != strip->height()) && !strip->Rescale(int(width), int(height)))
        return nullptr;
    // The width is stored only on success, so a failed call keeps the earlier width.
    m_stripWidth = int32_t(width);
    return strip;
}

void CObjTicker::CollectImages(DRIFFFile& target, CResourceIndex& resources, const CFileFolders& folders)
{
    const DSize size = GetWorkSize();
    // When the size cannot be drawn, no image is loaded, but CollectImage is still called with a
    // null strip.
    m_noSize = !CObjectPicture::IsDrawable(size);
    // The list is cleared on each collection, so Compile warns only about this collection's
    // failures.
    m_unreadablePictures.Clear();
    const std::unique_ptr<CWinFreeImage> strip = m_noSize
        ? nullptr
        : RenderStrip(CObjectPicture::AlphaOf(resources.TargetFlags()), folders, &m_unreadablePictures);
    CSelectable::CollectImage(target, resources, strip.get());
}

int CObjTicker::Compile(DRIFFFile& target, CObjectCompileContext& context)
{
    const DSize size = GetWorkSize();
    // This is only a warning; the record is still written with whatever image the collection
    // registered.
    if (m_noSize)
        CObjectRecordWriter::Warn(*this, CompileDiagnostic::EmptyPicture, u"object size",
                                  CObjectRecordWriter::SizeText(size), context);
    m_unreadablePictures.Warn(*this, context);
    CObjectRecordWriter::WriteHeader(target, *this, target::WidgetType::Ticker, context);
    target::TickerClassData data;
    data.words.speed = int32_t(CObjectProperty::Int(*this, kBehavior, u"Speed pixels", 0));
    // The panel would step a negative interval every millisecond: it is written as 0, and said.
    const int64_t interval = CObjectProperty::Int(*this, kBehavior, kSpeedInterval, 0);
    // Clamped to the unsigned 32-bit range: -5 becomes 0 and 5000000000 becomes 4294967295, and
    // either change gives the usable-values warning.
    const int64_t period = std::clamp<int64_t>(interval, 0, std::numeric_limits<uint32_t>::max());
    if (period != interval)
        CUsableValues::Warn(*this, kSpeedInterval, context);
    data.words.period = uint32_t(period);
    // The overflow is how far the strip is wider than the object, and it is never negative: a
    // 120-pixel strip in an 80-wide object gives 40, a 60-pixel strip gives 0.
    data.words.overflow = uint32_t(std::max<int64_t>(int64_t(m_stripWidth) - size.width, 0));
    // The strip image that CollectImages registered.
    data.words.image = context.resources.TakeNext();
    target::writeClassData(target, data);
    const CDiagramRect bounds = GetRect();
    CompileElement(target, target::ElementKind::ScrollingBitmap, {bounds.left, bounds.top, bounds.right, bounds.bottom},
                   context);
    return 0;
}

gfx::Surface CObjTicker::RenderPreview()
{
    const DSize size = GetWorkSize();
    if (!CObjectPicture::IsDrawable(size))
        return {};
    // Uses premultiplied alpha for the screen; with no unreadable list given, a failed load simply
    // yields no preview.
    const std::unique_ptr<CWinFreeImage> strip = RenderStrip(PictureAlpha::Premultiplied, GetFileFolders());
    if (!strip)
        return {};
    gfx::Surface picture(size.width, size.height);
    const gfx::ConstPixelBuffer pixels = strip->pixels();
    if (!picture.isValid() || !pixels.isValid())
        return {};
    gfx::DeviceContext dc(picture);
    const int32_t shown = std::min(pixels.width, size.width);
    // A 60-pixel strip in an 80-wide object is placed at (80-60)/2 = 10; a 120-pixel one is placed
    // at 0 and shows columns 0 to 79.
    const int32_t left = pixels.width < size.width ? (size.width - pixels.width) / 2 : 0;
    (void)dc.bitBlt({left, 0}, pixels, {0, 0, shown, pixels.height});
    return picture;
}
