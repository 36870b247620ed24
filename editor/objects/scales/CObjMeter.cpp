/*
 * Turns a meter object's properties into a dial picture, a needle (a themed picture or a triangle)
 * and the meter record of the target file, and draws an editor preview. Needle and tick settings
 * come from the object's own properties for the "Custom" style and from the theme otherwise;
 * CMeterGeometry sizes the needle square and needle from them. CollectImages appends the dial and,
 * for an image needle, the needle picture. Compile must follow it and takes them back in that
 * order. The preview shows the needle at the angle for value 0, clamped into the scale.
 */
#include "editor/objects/scales/CObjMeter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include <cairo.h>

#include "editor/document/CResourceIndex.h"
#include "editor/objects/CObjectCompileContext.h"
#include "editor/objects/CObjectTheme.h"
#include "editor/objects/CProgramFolder.h"
#include "editor/objects/scales/CScaleProperties.h"
#include "editor/objects/shared/CObjectProperty.h"
#include "editor/objects/shared/CObjectRecordWriter.h"
#include "editor/objects/shared/CStyledObjectXml.h"
#include "foundation/DRIFFFile.h"
#include "foundation/TextHelpers.h"
#include "foundation/image/CWinFreeImage.h"
#include "foundation/target/TargetClassData.h"
#include "foundation/target/TargetMeterWords.h"
#include "platform/gfx/DeviceContext.h"

namespace {

constexpr std::u16string_view kAppearance = u"Appearance";
constexpr std::u16string_view kTicks = u"Ticks & Labels";
constexpr std::u16string_view kCustomStyle = u"Custom";
// Theme part codes: the meter class (2) in the high nibble.
constexpr int32_t kDialPart = 0x20;
constexpr int32_t kNeedlePart = 0x21;
// Shape codes passed to the theme: kEllipse for the dial, kPictureOnly for the needle picture.
constexpr int32_t kEllipse = 0;
constexpr int32_t kPictureOnly = -1;
// Needle base and rotation offset used when neither the properties nor the theme give a number.
constexpr int32_t kDefaultBasePercent = 30;
constexpr int32_t kDefaultOffsetPercent = 15;
// Degrees in a half turn, used to turn preview angles into radians.
constexpr double kHalfTurn = 180.0;

// A whole number at the start of text (spaces before it allowed); none for anything else.
std::optional<int32_t> parseInt(std::u16string_view text)
{
    std::string ascii;
    for (char16_t c : text)
        ascii.push_back(c < 0x80 ? char(c) : '?');
    const std::size_t first = ascii.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    int64_t value = 0;
    const char* begin = ascii.data() + first;
    // from_chars accepts a leading '-' but not '+', so a plus sign is skipped by hand. For
    // example, "  +42px" gives 42, and the trailing text is ignored.
    if (*begin == '+')
        ++begin;
    const auto [end, error] = std::from_chars(begin, ascii.data() + ascii.size(), value);
    // Text not starting with a digit, or a number beyond 64 bits, gives none.
    if (error != std::errc() || end == begin)
        return std::nullopt;
    // Values that fit 64 bits but not 32 are held to the int32 range rather than rejected.
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

gfx::Rect sizeRect(DSize size)
{
    return gfx::Rect::fromSize(0, 0, size.width, size.height);
}

// The theme writes the pixels behind cairo's back: cairo must hear of it, or it keeps
// taking the new surface for a clear one and drawing it as nothing.
int32_t drawTheme(CObjectTheme& theme, gfx::Surface& surface, int32_t shape, int32_t part, int32_t transparency)
{
    const int32_t drawn = theme.DrawObject(surface.pixels(), sizeRect({surface.width(), surface.height()}), shape,
                                           part, transparency);
    cairo_surface_mark_dirty(surface.cairoSurface());
    return drawn;
}

} // namespace

bool CObjMeter::ReadXml(const DXMLElement& element)
{
    return CStyledObjectXml::Read(*this, element);
}

void CObjMeter::WriteXml(DXMLElement& parent) const
{
    // Meters write no font children.
    CStyledObjectXml::Write(*this, parent, FontChildren::None);
}

CObjMeter::NeedleType CObjMeter::GetNeedleType() const
{
    // Only the letter 's' selects the shape needle; any other letter, or none, means the image
    // needle.
    return CObjectProperty::ChoiceLetter(*this, kAppearance, u"Needle type") == u's' ? NeedleType::Shape
                                                                                    : NeedleType::Image;
}

MeterNeedleSettings CObjMeter::ReadNeedleSettings() const
{
    MeterNeedleSettings settings;
    // Needle size falls back to the geometry's smallest size when the property is absent.
    settings.size = int32_t(CObjectProperty::Int(*this, kAppearance, u"Needle size [%]", CMeterGeometry::kMinNeedleSize));
    settings.basePercent = kDefaultBasePercent;
    settings.offsetPercent = kDefaultOffsetPercent;
    const auto setting = [&](std::u16string_view customCaption, std::u16string_view themeKey) -> std::optional<int32_t> {
        // The Custom style reads each setting from the object's own properties, found in any
        // category; other styles ask the theme under the object's type name. An absent or
        // unparsable value falls back to the value_or default below.
        if (GetStyleName() == kCustomStyle) {
            const CPropertyBase* property = FindAnyProperty(customCaption);
            return property ? parseInt(property->GetValueText()) : std::nullopt;
        }
        CObjectTheme* theme = GetTheme();
        return theme ? parseInt(theme->GetSetting(GetTypeName(), themeKey)) : std::nullopt;
    };
    settings.basePercent = setting(u"Needle base size [%]", u"Needle base size").value_or(kDefaultBasePercent);
    settings.offsetPercent = setting(u"Needle rotation offset [%]", u"Needle offset").value_or(kDefaultOffsetPercent);
    settings.pivot = {setting(u"Needle rotation X offset", u"Needle offset X").value_or(0),
                      setting(u"Needle rotation Y offset", u"Needle offset Y").value_or(0)};
    return settings;
}

MeterTickSettings CObjMeter::ReadTickSettings() const
{
    const ScaleTicks ticks = CScaleProperties::ReadTicks(*this);
    MeterTickSettings settings;
    settings.show = ticks.show;
    settings.size = ticks.size;
    settings.offset = int32_t(CObjectProperty::Int(*this, kTicks, u"Tick offset [%]", 0));
    // Letters 'c' and 'o' pick Centre and Outer; anything else, or no property, gives Inner.
    switch (CObjectProperty::ChoiceLetter(*this, kTicks, u"Tick alignment")) {
    case u'c': settings.alignment = DialTickAlignment::Centre; break;
    case u'o': settings.alignment = DialTickAlignment::Outer; break;
    default: settings.alignment = DialTickAlignment::Inner; break;
    }
    return settings;
}

CMeterGeometry CObjMeter::Geometry() const
{
    return CMeterGeometry(sizeRect(GetWorkSize()), ReadNeedleSettings());
}

RadialArc CObjMeter::Arc() const
{
    // The angles go through the same packing Compile writes into words.angles, so the arc drawn
    // here matches the angles the target receives.
    const uint32_t angles = target::packHalves(int32_t(CObjectProperty::Int(*this, kAppearance, u"Start angle [degrees]", 0)),
                                               int32_t(CObjectProperty::Int(*this, kAppearance, u"End angle [degrees]", 0)));
    // Direction code 2 turns counterclockwise and every other code clockwise, as in Compile.
    const RotationSense sense = GetDirectionCode() == 2 ? RotationSense::Counterclockwise : RotationSense::Clockwise;
    return CRadialTickDrawer::NormaliseArc(target::lowHalf(angles), target::highHalf(angles), sense);
}

NeedlePicture CObjMeter::FittedNeedle() const
{
    const CMeterGeometry geometry = Geometry();
    CObjectTheme* theme = GetTheme();
    // Without a theme, or when its needle file does not load, the needle is fitted as a 0 x 0
    // picture.
    if (!theme)
        return geometry.FitNeedlePicture(0, 0);
    // Only the picture's size enters the geometry; the theme draws it.
    CWinFreeImage picture;
    const std::filesystem::path path = CProgramFolder::Styles() / (wideToUtf8(theme->GetName()) + "-needle.png");
    if (!picture.Load(path, 0, 0))
        return geometry.FitNeedlePicture(0, 0);
    return geometry.FitNeedlePicture(picture.width(), picture.height());
}

uint32_t CObjMeter::NeedleColor() const
{
    uint32_t color = 0;
    if (GetStyleName() == kCustomStyle) {
        const CPropertyBase* property = FindAnyProperty(u"Needle color");
        color = property ? uint32_t(property->GetInt()) : 0;
    } else if (CObjectTheme* theme = GetTheme()) {
        color = theme->GetColor();
    }
    // The top byte is masked off so only the 24-bit colour reaches ColorToTarget, together with
    // the needle transparency.
    return ColorToTarget(color & 0xFFFFFFu, GetAppearanceInt(u"Needle transparency"));
}

double CObjMeter::PreviewAngle() const
{
    const ScaleValues values = CScaleProperties::ReadValues(*this);
    const int64_t minimum = values.minimum;
    // As the engine gets it: an equal maximum lies one above; one below runs the other way.
    const int64_t maximum = values.maximum != values.minimum ? int64_t(values.maximum) : minimum + 1;
    // The preview shows value 0 clamped into the scale. With minimum -50 and maximum 50 it stays
    // 0, half way along the arc; with minimum 20 and maximum 120 it becomes 20, at the arc's
    // start.
    const int64_t value = std::clamp<int64_t>(0, std::min(minimum, maximum), std::max(minimum, maximum));
    const RadialArc arc = Arc();
    // A reversed scale divides by a negative range: minimum 100 and maximum 0 put value 0 at start
    // + span, the arc's end. The equal case above keeps the divisor from being zero.
    return arc.start + double(value - minimum) * arc.span / double(maximum - minimum);
}

CObjectPicture CObjMeter::RenderDial(PictureAlpha alpha) const
{
    const DSize size = GetWorkSize();
    CObjectPicture picture(size, alpha);
    if (!picture.IsValid())
        return picture;
    if (CObjectTheme* theme = GetTheme())
        (void)drawTheme(*theme, picture.Surface(), kEllipse, kDialPart, GetAppearanceInt(u"Transparency"));
    const MeterTickSettings ticks = ReadTickSettings();
    // Ticks are drawn over the theme's dial in the same picture.
    if (CMeterGeometry::TicksShown(ticks)) {
        const ScaleTicks scale = CScaleProperties::ReadTicks(*this);
        gfx::DeviceContext dc(picture.Surface());
        CRadialTickDrawer(Geometry().TickLayout(ticks, Arc()))
            .Draw(dc, CScaleProperties::TickPen(*this, scale),
                  CScaleProperties::TickScaleOf(CScaleProperties::ReadValues(*this), scale));
    }
    return picture;
}

CObjectPicture CObjMeter::RenderNeedlePicture(PictureAlpha alpha) const
{
    CObjectTheme* theme = GetTheme();
    // Only an image needle with a theme has a picture; otherwise a zero-size one is returned.
    if (GetNeedleType() != NeedleType::Image || !theme)
        return CObjectPicture({0, 0}, alpha);
    const NeedlePicture needle = FittedNeedle();
    CObjectPicture picture({needle.rect.width(), needle.rect.height()}, alpha);
    if (!picture.IsValid())
        return picture;
    // A theme that draws nothing (result 0) gives a zero-size picture rather than a blank one.
    if (drawTheme(*theme, picture.Surface(), kPictureOnly, kNeedlePart, GetAppearanceInt(u"Needle transparency")) == 0)
        return CObjectPicture({0, 0}, alpha);
    return picture;
}

void CObjMeter::CollectImages(DRIFFFile& target, CResourceIndex& resources, const CFileFolders&)
{
    const PictureAlpha alpha = CObjectPicture::AlphaOf(resources.TargetFlags());
    // The dial is appended first, so Compile's first TakeNext is the dial.
    const CObjectPicture dial = RenderDial(alpha);
    m_pictureLeftOut = !CObjectPicture::IsDrawable(GetWorkSize());
    dial.Collect(target, resources);
    // Recorded so Compile takes back a needle picture only when one was appended here, even if the
    // needle type changes in between.
    m_collectedNeedle = GetNeedleType() == NeedleType::Image;
    if (m_collectedNeedle) {
        const NeedlePicture needle = FittedNeedle();
        // A needle too small to draw is still appended, but flagged for the empty picture warning.
        m_pictureLeftOut |= !CObjectPicture::IsDrawable({needle.rect.width(), needle.rect.height()});
        RenderNeedlePicture(alpha).Collect(target, resources);
    }
}

int CObjMeter::Compile(DRIFFFile& target, CObjectCompileContext& context)
{
    CObjectRecordWriter::WriteHeader(target, *this, target::WidgetType::Meter, context);
    const CMeterGeometry geometry = Geometry();
    const bool image = GetNeedleType() == NeedleType::Image;
    target::MeterClassData data;
    target::MeterWords& words = data.words;
    words.dialImage = context.resources.TakeNext();
    if (image) {
        // Only what the collection appended is taken back.
        words.needle = m_collectedNeedle ? context.resources.TakeNext() : 0;
        words.needleColour = 0;
    } else {
        // The triangle word holds its base and its whole length: the needle length plus the offset
        // behind the centre.
        words.needle = target::MeterWords::triangleNeedle(uint32_t(geometry.NeedleBase()),
                                                          uint32_t(geometry.NeedleLength() + geometry.NeedleOffset()));
        words.needleColour = NeedleColor();
    }
    words.direction = uint32_t(GetDirectionCode() == 2 ? target::TurnDirection::Counterclockwise
                                                       : target::TurnDirection::Clockwise);
    words.angles = target::packHalves(int32_t(CObjectProperty::Int(*this, kAppearance, u"Start angle [degrees]", 0)),
                                      int32_t(CObjectProperty::Int(*this, kAppearance, u"End angle [degrees]", 0)));
    // The pivot is the needle square's centre, half its width on both axes.
    const int32_t half = geometry.NeedleSquare().width() / 2;
    words.pivot = target::packHalves(half, half);
    if (image) {
        const gfx::Point pivot = FittedNeedle().pivot;
        words.needlePivot = target::packHalves(pivot.x, pivot.y);
    } else {
        // For the triangle, the turning point is half the base across and the needle length along
        // it, the same point the preview turns the triangle about.
        words.needlePivot = target::packHalves(geometry.NeedleBase() / 2, geometry.NeedleLength());
    }
    const ScaleValues values = CScaleProperties::UsableValues(*this, context);
    words.minimum = values.minimum;
    words.maximum = values.maximum;
    words.lowLimit = values.lowAlarm;
    words.highLimit = values.highAlarm;
    CObjectRecordWriter::ReadScaling(*this).ApplyTo(words);
    data.valueTag = CObjectRecordWriter::ResolveTag(*this, u"Value tag", context);
    data.step = CScaleProperties::UsableStep(*this, context);
    target::writeClassData(target, data);

    const CDiagramRect rect = GetRect();
    // The needle element comes first, then the dial as an unscaled bitmap over the whole object.
    CompileElement(target, image ? target::ElementKind::RotatingBitmap : target::ElementKind::SolidTriangle,
                   geometry.NeedleSquare().translated(rect.left, rect.top), context);
    CompileElement(target, target::ElementKind::UnscaledBitmap, {rect.left, rect.top, rect.right, rect.bottom}, context);
    if (m_pictureLeftOut)
        CObjectRecordWriter::Warn(*this, CompileDiagnostic::EmptyPicture, {}, {}, context);
    return 0;
}

void CObjMeter::DrawPreviewNeedle(gfx::DeviceContext& dc) const
{
    cairo_t* cr = dc.cairo();
    if (!cr)
        return;
    const CMeterGeometry geometry = Geometry();
    const gfx::Rect square = geometry.NeedleSquare();
    // The needle turns about the centre of the needle square.
    const double half = square.width() / 2;
    const double centreX = square.left + half, centreY = square.top + half;
    // PreviewAngle is in degrees; cairo wants radians.
    const double angle = PreviewAngle() * std::numbers::pi / kHalfTurn;
    // Save and restore keep the translation, rotation and source from reaching later drawing on
    // dc.
    cairo_save(cr);
    if (GetNeedleType() == NeedleType::Image) {
        const CObjectPicture needle = RenderNeedlePicture(PictureAlpha::Premultiplied);
        if (needle.IsValid()) {
            const gfx::Point pivot = FittedNeedle().pivot;
            // Moving the origin to the centre and rotating there, then offsetting the picture by
            // its pivot, turns the needle about its pivot point.
            cairo_translate(cr, centreX, centreY);
            cairo_rotate(cr, angle);
            cairo_set_source_surface(cr, needle.Surface().cairoSurface(), -pivot.x, -pivot.y);
            cairo_paint(cr);
        }
    } else {
        // The triangle the engine draws: its tip the needle length out, its base the
        // offset behind the centre.
        const double sine = std::sin(angle), cosine = std::cos(angle);
        const double h = geometry.NeedleBase() / 2, back = geometry.NeedleOffset(), r = geometry.NeedleLength();
        const uint32_t argb = NeedleColor();
        cairo_set_source_rgba(cr, (argb >> 16 & 0xFF) / 255.0, (argb >> 8 & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                              (argb >> 24) / 255.0);
        // At angle 0 the tip lies r straight below the centre and the base corners sit at (centreX
        // - h, centreY - back) and (centreX + h, centreY - back). Larger angles turn it clockwise
        // in cairo's y-down space.
        cairo_move_to(cr, centreX - r * sine, centreY + r * cosine);
        cairo_line_to(cr, centreX - h * cosine + back * sine, centreY - h * sine - back * cosine);
        cairo_line_to(cr, centreX + h * cosine + back * sine, centreY + h * sine - back * cosine);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

gfx::Surface CObjMeter::RenderPreview()
{
    // The dial, ticks included, is the base of the preview; an invalid one gives an empty surface.
    CObjectPicture dial = RenderDial(PictureAlpha::Premultiplied);
    if (!dial.IsValid())
        return {};
    {
        gfx::DeviceContext dc(dial.Surface());
        DrawPreviewNeedle(dc);
    }
    return dial.TakeSurface();
}
