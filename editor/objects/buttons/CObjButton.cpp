/*
 * Builds both button kinds for the page view and for the target file from shared placement and
 * drawing helpers. RenderState paints the theme frame for one part code, DrawIndicator paints the
 * indicator's fill, its outline or both, and CObjectDecorations adds the icon and the text.
 * CollectImages must run before Compile. It records in m_collected which optional pictures it
 * added, and Compile takes resource indices with TakeNext in the same order: five states, icon,
 * text, then one per indicator colour. That way the class data points at the right pictures.
 */
#include "editor/objects/buttons/CObjButton.h"

#include <algorithm>

#include "editor/document/CResourceIndex.h"
#include "editor/objects/CObjectCompileContext.h"
#include "editor/objects/CObjectFonts.h"
#include "editor/objects/buttons/CGlowEllipse.h"
#include "editor/objects/buttons/CObjectDecorations.h"
#include "editor/objects/shared/CItemFrames.h"
#include "editor/objects/shared/CObjectProperty.h"
#include "editor/objects/shared/CObjectRecordWriter.h"
#include "editor/objects/shared/CStyledObjectXml.h"
#include "foundation/DRIFFFile.h"
#include "foundation/image/CWinFreeImage.h"
#include "foundation/target/TargetButtonWords.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/PixelArithmetic.h"

namespace {

// Property categories that the lookups in this file search.
constexpr std::u16string_view kAppearance = u"Appearance";
constexpr std::u16string_view kBehavior = u"Behavior";
// The outline's colour; its alpha is a × 5 / 16.
constexpr uint32_t kOutlineRgb = 0xE0E0E0;
// The gradient's centre lies this far above the indicator's bottom.
constexpr double kIndicatorCentreRise = 6;

} // namespace

// Only the state tag is reported writable; "Button disable tag" and "Value tag" are resolved in
// Compile but return false here.
bool CObjButton::IsWritableTagProperty(std::u16string_view caption) const
{
    return caption == u"Button state tag";
}

bool CObjButton::ReadXml(const DXMLElement& element)
{
    return CStyledObjectXml::Read(*this, element);
}

void CObjButton::WriteXml(DXMLElement& parent) const
{
    // The XML is shared with the other styled objects; font children are written after the style,
    // as for the lamp.
    CStyledObjectXml::Write(*this, parent, FontChildren::AfterStyle);
}

void CObjButton::Select(bool selected)
{
    // The state is compared before and after so that selecting an already selected button causes
    // no redraw; RenderPreview draws kPartSelected while selected.
    const bool was = IsSelected();
    CEditorObject::Select(selected);
    if (was != IsSelected())
        Invalidate();
}

std::optional<gfx::Rect> CObjButton::PlaceIcon(const CWinFreeImage& icon) const
{
    const DSize size = GetWorkSize();
    CDecorationPlacement::ButtonIcon settings;
    // Icon size and offset are read as percentages, 0 when unset, and passed with the frame's
    // roundness; the rectangle starts at (0, 0), so Compile translates the result onto the page.
    settings.sizePercent = int32_t(CObjectProperty::Int(*this, kAppearance, u"Icon size [%]", 0));
    settings.offsetPercent = int32_t(CObjectProperty::Int(*this, kAppearance, u"Icon offset [%]", 0));
    settings.roundness = GetRoundness();
    return CDecorationPlacement::PlaceButtonIcon({0, 0, size.width, size.height}, icon.width(), icon.height(),
                                                 settings);
}

gfx::Rect CObjButton::PlaceIndicator() const
{
    const DSize size = GetWorkSize();
    // "By percentage" has a "p" as its fourth letter; "By constant value" does not.
    const auto form = CObjectProperty::ChoiceLetter(*this, kAppearance, u"Indicator size form", 3) == u'p'
        ? CDecorationPlacement::IndicatorSizeForm::Percentage
        : CDecorationPlacement::IndicatorSizeForm::Pixels;
    // An unset size reads as 0; whether that gives an empty rectangle is left to the placement,
    // and IndicatorShown and WarnSkippedPictures both test for an empty result.
    const int32_t indicatorSize = int32_t(CObjectProperty::Int(*this, kAppearance, u"Indicator size", 0));
    return CDecorationPlacement::PlaceIndicator({0, 0, size.width, size.height}, indicatorSize, form, GetRoundness());
}

bool CObjButton::IndicatorShown() const
{
    // All three must hold: the indicator button type, a work height of at least the placement's
    // minimum, and a placement with area. WarnSkippedPictures reports the case where only the last
    // fails.
    return HasIndicator() && GetWorkSize().height >= CDecorationPlacement::kMinimumIndicatorHeight
        && !PlaceIndicator().isEmpty();
}

std::vector<uint32_t> CObjButton::IndicatorColors() const
{
    // The count uses 1 both as its default and as its least value, so an unset or zero count still
    // asks for one colour.
    const std::size_t states =
        std::size_t(CObjectProperty::Count(*this, kBehavior, u"Nr of color states", 1, 1));
    const CPropertyBase* colors = FindProperty(kBehavior, u"Indicator colors");
    std::vector<uint32_t> result;
    // The "Indicator colors" text is split and cut to that count; a token that does not parse as
    // hex becomes 0 rather than being dropped, so each colour keeps its state's position.
    for (const std::u16string& token :
         CObjectProperty::Tokens(colors ? colors->GetValueText() : std::u16string(), ListTokens::Split, states))
        result.push_back(CObjectProperty::HexColor(token).value_or(0));
    return result;
}

void CObjButton::DrawIndicator(gfx::Surface& surface, const gfx::Rect& rect, uint32_t colorRef, int32_t transparency,
                               IndicatorSteps steps)
{
    if (!surface.isValid() || rect.isEmpty())
        return;
    // Transparency is clamped to 0..255 and turned into opacity. Transparency 0 gives a = 255 and
    // an outline alpha of 1275 >> 4 = 79; transparency 128 gives a = 127 and alpha 39.
    const int32_t a = 255 - std::clamp(transparency, 0, 255);
    // The ellipse is one pixel narrower and lower than the rectangle, so it stays inside.
    const CGlowEllipse::Ellipse ellipse{double(rect.left), double(rect.top), double(rect.width() - 1),
                                        double(rect.height() - 1)};
    // The fill centres the glow horizontally, kIndicatorCentreRise above the ellipse's bottom. For
    // a 20 × 20 rect at (100, 10) the ellipse is 19 × 19 and the centre is (109.5, 23). The stops
    // take the unclamped transparency.
    if ((int(steps) & int(IndicatorSteps::Fill)) != 0)
        CGlowEllipse::Fill(surface.pixels(), ellipse, ellipse.x + ellipse.width / 2,
                           ellipse.y + ellipse.height - kIndicatorCentreRise, colorRef,
                           CGlowEllipse::StopsFor(transparency));
    // Both sets both bits, so the preview gets the fill first and the outline over it.
    if ((int(steps) & int(IndicatorSteps::Outline)) == 0)
        return;
    // The pen is drawn on a clear picture of its own and blended over: a context opened
    // on pixels the theme wrote directly does not blend its strokes over them.
    gfx::Surface pen(rect.width(), rect.height());
    {
        // The context lives only in this block and is gone before pen's pixels are read below.
        gfx::DeviceContext dc(pen);
        // The stroke colour is kOutlineRgb with a × 5 / 16 in its top byte; the second colour has
        // alpha 0.
        dc.drawEllipse({0, 0, rect.width(), rect.height()},
                       gfx::Colour::fromArgb(uint32_t((a * 5) >> 4) << 24 | kOutlineRgb), gfx::Colour::fromArgb(0));
    }
    const gfx::PixelBuffer target = surface.pixels();
    const gfx::ConstPixelBuffer stroke = pen.pixels();
    // Only the part of rect inside the target is blended. The stroke is indexed from rect's
    // corner, so a rect starting at x = -3 begins reading pen at column 3.
    const gfx::Rect area = rect.intersected({0, 0, target.width, target.height});
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int32_t x = area.left; x < area.right; ++x)
            target.row(y)[x] = gfx::blendOver(stroke.row(y - rect.top)[x - rect.left], target.row(y)[x]);
}

void CObjButton::WarnSkippedPictures(CObjectCompileContext& context) const
{
    // At most one warning is given, and an undrawable work size hides the indicator check.
    const DSize size = GetWorkSize();
    if (!CObjectPicture::IsDrawable(size))
        CObjectRecordWriter::Warn(*this, CompileDiagnostic::EmptyPicture, u"object property", u"Position & Size",
                                  context);
    else if (HasIndicator() && size.height >= CDecorationPlacement::kMinimumIndicatorHeight
             && PlaceIndicator().isEmpty())
        CObjectRecordWriter::Warn(*this, CompileDiagnostic::EmptyPicture, u"object property", u"Indicator size",
                                  context);
}

void CObjButton::DrawFrame(gfx::Surface& surface, int32_t part) const
{
    // The theme's shape frame covers the whole surface in the given part code.
    CItemFrames::DrawFrame(*this, surface.pixels(), {0, 0, surface.width(), surface.height()},
                           CItemFrames::kShapeFrame, part);
}

CObjectPicture CObjButton::RenderState(int32_t part, PictureAlpha alpha) const
{
    CObjectPicture picture(GetWorkSize(), alpha);
    // An object with no area returns the invalid picture without drawing.
    if (!picture.IsValid())
        return picture;
    DrawFrame(picture.Surface(), part);
    // Each state picture gets only the outline, in colour 0; CollectImages makes the fill of each
    // colour as a picture of its own.
    if (IndicatorShown())
        DrawIndicator(picture.Surface(), PlaceIndicator(), 0, GetAppearanceInt(u"Transparency"),
                      IndicatorSteps::Outline);
    return picture;
}

gfx::Surface CObjButton::RenderPreview()
{
    CObjectPicture picture(GetWorkSize(), PictureAlpha::Premultiplied);
    if (!picture.IsValid())
        return {};
    gfx::Surface& surface = picture.Surface();
    // The part code follows selection, which is why Select invalidates.
    DrawFrame(surface, IsSelected() ? kPartSelected : kPartNormal);
    // No icon is drawn when "Icon" is empty or fails to load; unreadable files are only recorded
    // during collection.
    if (const std::unique_ptr<CWinFreeImage> icon = CObjectDecorations::LoadIcon(*this, GetFileFolders()))
        if (const std::optional<gfx::Rect> place = PlaceIcon(*icon))
            CObjectDecorations::DrawIcon(surface, *icon, *place);
    CObjectDecorations::DrawText(*this, surface);
    // The preview shows the first colour, or 0 for an empty list, with fill and outline together.
    if (IndicatorShown()) {
        const std::vector<uint32_t> colors = IndicatorColors();
        DrawIndicator(surface, PlaceIndicator(), colors.empty() ? 0 : colors.front(),
                      GetAppearanceInt(u"Transparency"), IndicatorSteps::Both);
    }
    return picture.TakeSurface();
}

void CObjButton::CollectImages(DRIFFFile& target, CResourceIndex& resources, const CFileFolders& folders)
{
    // Clears what the previous collection recorded, because Compile reads it next.
    m_collected = {};
    m_unreadablePictures.Clear();
    const PictureAlpha alpha = CObjectPicture::AlphaOf(resources.TargetFlags());
    const DSize size = GetWorkSize();
    // All five state pictures are always collected, so Compile can always take five indices for
    // them.
    for (int32_t state = 0; state < kStateCount; ++state)
        CollectImage(target, resources, RenderState(state, alpha).ToImage().get());

    // The icon and the text are collected only when present. m_collected notes each one so that
    // Compile takes an index only then, and it keeps the icon's place for its element record.
    if (const std::unique_ptr<CWinFreeImage> icon = CObjectDecorations::LoadIcon(*this, folders, &m_unreadablePictures))
        if (const std::optional<gfx::Rect> place = PlaceIcon(*icon)) {
            CollectImage(target, resources, CObjectDecorations::IconPicture(size, alpha, *icon, *place).ToImage().get());
            m_collected.icon = true;
            m_collected.iconRect = *place;
        }
    if (!CObjectDecorations::Text(*this).empty()) {
        CollectImage(target, resources, CObjectDecorations::TextPicture(*this, size, alpha).ToImage().get());
        m_collected.text = true;
    }
    if (!IndicatorShown())
        return;
    // Indicator pictures have the indicator's size and are drawn at its local origin. Each colour
    // adds one picture and one to the count that Compile reads.
    const gfx::Rect indicator = PlaceIndicator();
    const gfx::Rect local{0, 0, indicator.width(), indicator.height()};
    for (const uint32_t color : IndicatorColors()) {
        CObjectPicture picture({local.width(), local.height()}, alpha);
        DrawIndicator(picture.Surface(), local, color, GetAppearanceInt(u"Transparency"), IndicatorSteps::Fill);
        CollectImage(target, resources, picture.ToImage().get());
        ++m_collected.indicators;
    }
}

int CObjButton::Compile(DRIFFFile& target, CObjectCompileContext& context)
{
    const CDiagramRect rect = GetRect();
    const gfx::Rect object{rect.left, rect.top, rect.right, rect.bottom};
    // Moves a placement local to the object by the object's top-left corner on the page.
    const auto onPage = [&](const gfx::Rect& local) { return local.translated(object.left, object.top); };
    // The widget type is the object's type index, so the two button kinds get different headers.
    CObjectRecordWriter::WriteHeader(target, *this, target::WidgetType(GetObjectTypeIndex()), context);

    target::ButtonWords words;
    // If ChoiceLetter gives 't', the button latches; any other letter gives the slide-on mode.
    words.mode = uint32_t(CObjectProperty::ChoiceLetter(*this, kBehavior, u"Button type") == u't'
                              ? target::ButtonMode::Latching
                              : target::ButtonMode::SlideOn);
    // These slots are filled in part-code order 0 to 4, which is the order CollectImages rendered
    // the states in.
    uint32_t* const states[kStateCount] = {&words.releasedImage, &words.pressedImage, &words.latchedImage,
                                           &words.focusedImage, &words.latchedFocusedImage};
    for (uint32_t* state : states)
        *state = context.resources.TakeNext();
    // The icon and the text take an index only if they were collected. A 0 marks none, and the
    // element records below turn it into a placeholder.
    words.iconImage = m_collected.icon ? context.resources.TakeNext() : 0;
    words.textImage = m_collected.text ? context.resources.TakeNext() : 0;
    words.stateTag = CObjectRecordWriter::ResolveTag(*this, u"Button state tag", context);
    words.disableTag = CObjectRecordWriter::ResolveTag(*this, u"Button disable tag", context);

    const gfx::Rect indicator = onPage(PlaceIndicator());
    // The indicator button writes the button words, then the indicator list: its count, one index
    // per collected colour and the "Value tag" reference. The plain button writes its words alone.
    if (HasIndicator()) {
        target::IndicatorButtonClassData data;
        data.button = words;
        data.indicators.head.count = m_collected.indicators;
        for (uint32_t i = 0; i < m_collected.indicators; ++i)
            data.indicators.images.push_back(context.resources.TakeNext());
        data.indicators.tail = CObjectRecordWriter::ResolveTag(*this, u"Value tag", context);
        target::writeClassData(target, data);
    } else {
        target::writeClassData(target, words);
    }

    using target::ElementKind;
    // The element records come in a fixed order: text over the object, icon at its translated
    // place, the indicator for the indicator button only, then the body.
    CompileElement(target, words.textImage ? ElementKind::UnscaledBitmap : ElementKind::Placeholder, object, context);
    CompileElement(target, words.iconImage ? ElementKind::UnscaledBitmap : ElementKind::Placeholder,
                   onPage(m_collected.iconRect), context);
    // An indicator of no size has no picture to show: its record is a placeholder.
    if (HasIndicator())
        CompileElement(target, indicator.isEmpty() ? ElementKind::Placeholder : ElementKind::UnscaledBitmap, indicator,
                       context);
    CompileElement(target, ElementKind::UnscaledBitmap, object, context);
    // The warnings follow the records: skipped pictures, icon files that did not load in the last
    // collection, and unloadable fonts only when text was collected.
    WarnSkippedPictures(context);
    m_unreadablePictures.Warn(*this, context);
    if (m_collected.text)
        CObjectFonts::WarnUnloadable(*this, context);
    return 0;
}
