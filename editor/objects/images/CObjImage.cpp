/*
 * Compiles and previews five object types: images, dynamic images, windows, tag triggers and
 * timers. For the compile, CollectImages must run before Compile on the same object. It adds one
 * picture entry to the resources for an image and one per item for a dynamic image, even when a
 * file fails to load. Compile then takes that same number of entries back with TakeNext.
 * Collection also records the item count and the files that did not load, and Compile reports
 * those files. RenderPreview loads the same picture at the object's work size for the page view.
 */
#include "editor/objects/images/CObjImage.h"

#include <algorithm>
#include <memory>

#include "editor/document/CActionCompileScope.h"
#include "editor/document/CCompileReport.h"
#include "editor/document/CResourceIndex.h"
#include "editor/objects/CFileReference.h"
#include "editor/objects/CObjectCompileContext.h"
#include "editor/objects/shared/CObjectImageFile.h"
#include "editor/objects/shared/CObjectPicture.h"
#include "editor/objects/shared/CObjectProperty.h"
#include "editor/objects/shared/CObjectRecordWriter.h"
#include "foundation/DRIFFFile.h"
#include "foundation/image/CWinFreeImage.h"
#include "foundation/target/TargetClassData.h"
#include "foundation/target/TargetPage.h"

namespace {

using target::WidgetType;

constexpr int32_t kImage = int32_t(WidgetType::StaticImage);
constexpr int32_t kDynamicImage = int32_t(WidgetType::DynamicImage);
constexpr int32_t kWindow = int32_t(WidgetType::Window);
constexpr int32_t kTrigger = int32_t(WidgetType::Trigger);
constexpr int32_t kTimer = int32_t(WidgetType::Timer);

constexpr std::u16string_view kAppearance = u"Appearance";
constexpr std::u16string_view kBehavior = u"Behavior";

// Gives the list value of the property, or an empty string when the object has no such property,
// so a missing choice matches no compared text.
std::u16string choice(const CSelectable& owner, std::u16string_view category, std::u16string_view caption)
{
    const CPropertyBase* property = owner.FindProperty(category, caption);
    return property ? property->GetListValue() : std::u16string();
}

} // namespace

// The timer's "Value tag" is the only caption reported as writable; every caption of the other
// types gives false.
bool CObjImage::IsWritableTagProperty(std::u16string_view caption) const
{
    return GetObjectTypeIndex() == kTimer && caption == u"Value tag";
}

// The mode is chosen by its first unit and is case-sensitive. "B" gives PingPong when the text
// starts with "Bi" and DownWrap otherwise. "F" gives TowardStop for "Fol" and UpWrap otherwise.
// "b" gives DownHold and "f" gives UpHold. Empty text and any other first unit fall back to
// UpWrap.
target::TimerMode CObjImage::TimerModeCode(std::u16string_view mode)
{
    using target::TimerMode;
    if (mode.empty())
        return TimerMode::UpWrap;
    switch (mode.front()) {
    case u'B': return mode.starts_with(u"Bi") ? TimerMode::PingPong : TimerMode::DownWrap;
    case u'F': return mode.starts_with(u"Fol") ? TimerMode::TowardStop : TimerMode::UpWrap;
    case u'b': return TimerMode::DownHold;
    case u'f': return TimerMode::UpHold;
    default: return TimerMode::UpWrap;
    }
}

std::vector<std::u16string> CObjImage::DynamicImageItems() const
{
    // An empty count counts as one, as does anything below it.
    const int64_t wanted = CObjectProperty::Count(*this, kBehavior, u"Nr of images", 1, 1);
    const CPropertyBase* images = FindProperty(kBehavior, u"Images");
    return CObjectProperty::Tokens(images ? images->GetValueText() : std::u16string(), ListTokens::EndedBy,
                                   std::size_t(wanted));
}

std::u16string CObjImage::PreviewPath() const
{
    switch (GetObjectTypeIndex()) {
    case kImage: {
        const CPropertyBase* image = FindProperty(kAppearance, u"Image");
        return image ? image->GetValueText() : std::u16string();
    }
    case kDynamicImage: {
        // The first item, ended or not.
        const CPropertyBase* images = FindProperty(kBehavior, u"Images");
        const std::u16string text = images ? images->GetValueText() : std::u16string();
        // find gives npos when there is no separator, and substr(0, npos) keeps the whole text.
        // Empty text gives an empty path, which RenderPreview draws as nothing.
        return text.substr(0, text.find(kListSeparator));
    }
    // A window shows the editor's fixed picture, whatever its properties hold.
    case kWindow: return std::u16string(kWindowPicture);
    default: return {};
    }
}

// The area is checked first, so an object without one never reads its file. The loaded picture is
// rescaled to the work size, and a failed load or rescale both give nullptr.
std::unique_ptr<CWinFreeImage> CObjImage::LoadPicture(std::u16string_view value, const CFileFolders& folders,
                                                      PictureAlpha alpha) const
{
    const DSize size = GetWorkSize();
    if (!CObjectPicture::IsDrawable(size))
        return nullptr;
    std::unique_ptr<CWinFreeImage> image = CObjectImageFile::Load(value, folders, alpha, GetAppearanceInt(u"Transparency"));
    if (!image || !image->Rescale(size.width, size.height))
        return nullptr;
    return image;
}

gfx::Surface CObjImage::RenderPreview()
{
    const DSize size = GetWorkSize();
    const std::u16string path = PreviewPath();
    // Without a path or an area there is no surface at all. This differs from a failed load below,
    // which gives a clear surface of the object's size.
    if (path.empty() || !CObjectPicture::IsDrawable(size))
        return {};
    if (const std::unique_ptr<CWinFreeImage> image = LoadPicture(path, GetFileFolders(), PictureAlpha::Premultiplied))
        return image->ToSurface();
    // A picture that does not load leaves the object's area clear.
    return gfx::Surface(size.width, size.height);
}

void CObjImage::CollectImages(DRIFFFile& target, CResourceIndex& resources, const CFileFolders& folders)
{
    const PictureAlpha alpha = CObjectPicture::AlphaOf(resources.TargetFlags());
    // Cleared on every collection so the compile warns only about files this collection named.
    m_unreadablePictures.Clear();
    switch (GetObjectTypeIndex()) {
    case kImage: CollectPicture(target, resources, u"Image", PreviewPath(), folders, alpha); break;
    case kDynamicImage:
        // Reset here so a repeated collection counts its items afresh instead of adding to the
        // last count. Each item counts whether or not it loaded, because CollectPicture always
        // adds one entry.
        m_collectedImages = 0;
        for (const std::u16string& item : DynamicImageItems()) {
            CollectPicture(target, resources, u"Images", item, folders, alpha);
            ++m_collectedImages;
        }
        break;
    default: break;
    }
}

void CObjImage::CollectPicture(DRIFFFile& target, CResourceIndex& resources, std::u16string_view caption,
                               std::u16string_view value, const CFileFolders& folders, PictureAlpha alpha)
{
    const std::filesystem::path path = CFileReference::Resolve(value, folders);
    const DSize size = GetWorkSize();
    bool loaded = false;
    // Even without a file or an area an empty entry is added, which keeps the number of entries
    // equal to what Compile takes.
    if (path.empty() || !CObjectPicture::IsDrawable(size)) {
        CollectImage(target, resources, nullptr);
    } else {
        // The same file at the same size and transparency is converted once per compile.
        CConversionCache::PictureKey key;
        key.path = path;
        key.loadFlags = alpha == PictureAlpha::Premultiplied ? uint32_t(CWinFreeImage::LoadPremultiplied) : 0u;
        // The transparency is clamped, so out-of-range values share the key of the nearest edge;
        // for example, 300 and 255 give one key.
        key.transparency = std::clamp(GetAppearanceInt(u"Transparency"), 0, 255);
        key.width = size.width;
        key.height = size.height;
        key.colorDepth = resources.ColorDepth();
        key.targetFlags = resources.TargetFlags();
        CConversionCache& conversions = resources.Conversions();
        std::shared_ptr<const CConversionCache::Picture> picture = conversions.FindPicture(key);
        // On a miss the picture is loaded and prepared, and the result is kept even when loading
        // failed. A file that does not load is therefore tried only once per compile.
        if (!picture) {
            const std::unique_ptr<CWinFreeImage> image = LoadPicture(value, folders, alpha);
            picture = std::make_shared<const CConversionCache::Picture>(CConversionCache::Picture{
                image != nullptr, CPreparedPicture(image.get(), key.colorDepth, key.targetFlags)});
            conversions.KeepPicture(key, picture);
        }
        // The aliasing constructor points at the prepared member but shares ownership of the
        // cached record, so the entry keeps that record alive.
        CollectImage(target, resources, std::shared_ptr<const CPreparedPicture>(picture, &picture->prepared));
        loaded = picture->loaded;
    }
    // Without an area nothing was loaded: that warning is the compile's own.
    if (!loaded && CObjectPicture::IsDrawable(size))
        m_unreadablePictures.Keep(caption, path);
}

int32_t CObjImage::CompileReferencedPage(CObjectCompileContext& context) const
{
    const std::u16string name = choice(*this, kBehavior, u"Referenced page");
    // A negative result means no page has that name. The message is reported against the current
    // page, and the negative index is still returned.
    const int32_t page = context.actions.scope.FindPage(name);
    if (page < 0)
        context.actions.report.ReportCompileMessage(CompileDiagnostic::InvalidPage, *this, context.actions.scope.Page(),
                                                    u"object property", name);
    return page;
}

void CObjImage::WarnWithoutArea(CObjectCompileContext& context) const
{
    const DSize size = GetWorkSize();
    // A width of zero or less is named first. A 0 by 20 object and a 0 by 0 object are both
    // reported under "Width", and a 40 by 0 object under "Height".
    if (!CObjectPicture::IsDrawable(size))
        CObjectRecordWriter::Warn(*this, CompileDiagnostic::EmptyPicture, u"object property",
                                  size.width <= 0 ? u"Width" : u"Height", context);
}

int CObjImage::Compile(DRIFFFile& target, CObjectCompileContext& context)
{
    const int32_t type = GetObjectTypeIndex();
    // Each type writes its header, then its class words, then its element, in that order.
    CObjectRecordWriter::WriteHeader(target, *this, WidgetType(type), context);
    const CDiagramRect area = GetRect();
    const gfx::Rect rect{area.left, area.top, area.right, area.bottom};
    const auto tag = [&](std::u16string_view caption) {
        return CObjectRecordWriter::ResolveTag(*this, caption, context);
    };
    switch (type) {
    case kImage: {
        WarnWithoutArea(context);
        m_unreadablePictures.Warn(*this, context);
        target::StaticImageWords words;
        // Takes the single entry that CollectPicture added for "Image".
        words.image = context.resources.TakeNext();
        target::writeClassData(target, words);
        CompileElement(target, target::ElementKind::UnscaledBitmap, rect, context);
        break;
    }
    case kDynamicImage: {
        WarnWithoutArea(context);
        m_unreadablePictures.Warn(*this, context);
        target::DynamicImageClassData data;
        // The count and the entries taken come from the last collection, so both match the number
        // of items collected.
        data.head.count = m_collectedImages;
        for (uint32_t i = 0; i < m_collectedImages; ++i)
            data.images.push_back(context.resources.TakeNext());
        data.tail.valueTag = tag(u"Value tag");
        target::writeClassData(target, data);
        CompileElement(target, target::ElementKind::UnscaledBitmap, rect, context);
        break;
    }
    case kWindow: {
        target::WindowWords words;
        // Only the exact text "Vertical" gives a vertical window; any other choice, or none, is
        // horizontal.
        const bool vertical = choice(*this, kBehavior, u"Direction") == u"Vertical";
        words.direction = uint32_t(vertical ? target::WindowDirection::Vertical : target::WindowDirection::Horizontal);
        // A page that was not found goes into the words as -1.
        words.page = CompileReferencedPage(context);
        words.positionTag = tag(u"Position tag");
        words.hideTag = tag(u"Hide tag");
        target::writeClassData(target, words);
        // "Static" keeps the page part unscaled; any other scrolling type compiles a scrolling
        // bitmap.
        const bool still = choice(*this, kBehavior, u"Scrolling type") == u"Static";
        CompileElement(target, still ? target::ElementKind::UnscaledBitmap : target::ElementKind::ScrollingBitmap, rect,
                       context);
        break;
    }
    case kTrigger: {
        target::TriggerWords words;
        words.valueTag = tag(u"Value tag");
        target::writeClassData(target, words);
        // Triggers and timers draw nothing, but they still get an element at their rectangle.
        CompileElement(target, target::ElementKind::Placeholder, rect, context);
        break;
    }
    case kTimer: {
        target::TimerWords words;
        const auto value = [&](std::u16string_view caption) {
            // A property that is missing or has no number gives 0.
            return int32_t(CObjectProperty::Int(*this, kBehavior, caption, 0));
        };
        words.mode = uint32_t(TimerModeCode(choice(*this, kBehavior, u"Mode")));
        words.start = value(u"Start value");
        words.stop = value(u"Stop value");
        words.stepTime = value(u"Step time [ms]");
        words.valueTag = tag(u"Value tag");
        words.disableTag = tag(u"Timer disable tag");
        target::writeClassData(target, words);
        CompileElement(target, target::ElementKind::Placeholder, rect, context);
        break;
    }
    default: break;
    }
    return 0;
}
