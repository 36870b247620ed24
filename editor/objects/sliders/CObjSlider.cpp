/*
 * Builds and compiles the slider and the knob. Property values become SliderSettings or
 * KnobSettings, which CSliderGeometry or CKnobGeometry lay out into a face, a thumb rectangle,
 * tick bands and a channel. DrawTrack paints one state into a picture of that state's size.
 * CollectImages appends the three states in State order, and Compile takes three entries in the
 * same order, so the two must stay in step. Compile then writes the header, the class words and
 * two elements: the thumb and the whole object.
 */
#include "editor/objects/sliders/CObjSlider.h"

#include <algorithm>

#include <cairo.h>

#include "editor/document/CResourceIndex.h"
#include "editor/objects/CObjectCompileContext.h"
#include "editor/objects/CObjectTheme.h"
#include "editor/objects/shared/CObjectPicture.h"
#include "editor/objects/shared/CObjectProperty.h"
#include "editor/objects/shared/CObjectRecordWriter.h"
#include "editor/objects/shared/CStyledObjectXml.h"
#include "editor/objects/sliders/CThumbPicture.h"
#include "editor/objects/sliders/CTickSettings.h"
#include "editor/objects/sliders/CUsableValues.h"
#include "editor/objects/ticks/CLinearTickDrawer.h"
#include "editor/objects/ticks/CRadialTickDrawer.h"
#include "foundation/DGeometry.h"
#include "foundation/DRIFFFile.h"
#include "foundation/target/TargetSliderWords.h"
#include "platform/gfx/DeviceContext.h"

namespace {

constexpr std::u16string_view kAppearance = u"Appearance";
constexpr std::u16string_view kBehavior = u"Behavior";
// A click the page view has not set.
constexpr CDiagramPoint kNoClick{-100, 0};

} // namespace

gfx::Rect CObjSlider::PageRect() const
{
    const CDiagramRect rect = GetRect();
    return {rect.left, rect.top, rect.right, rect.bottom};
}

std::optional<gfx::Point> CObjSlider::ClickOn(const gfx::Rect& rect) const
{
    // Example: an object at left 100, top 50, clicked at (130, 70), with rect at the origin, gives
    // the point (30, 20). Without a click the result is empty.
    const CDiagramPoint click = GetLastClickPoint();
    if (click == kNoClick)
        return std::nullopt;
    // The click is on the page; rect may be the object moved to the picture's origin.
    return gfx::Point{click.x - GetRect().left + rect.left, click.y - GetRect().top + rect.top};
}

SliderSettings CObjSlider::GetSliderSettings(const gfx::Rect& rect, const CFileFolders& folders) const
{
    const CTickSettings ticks = CTickSettings::Read(*this);
    SliderSettings s;
    s.rect = rect;
    s.direction = GetDirectionCode();
    s.tickSize = ticks.size;
    s.tickOffset = ticks.offset;
    // The thumb size is never below kSmallestThumb, so a property of 0 or 5 gives 10.
    s.thumbSize = saturated32(std::max<int64_t>(CObjectProperty::Int(*this, kAppearance, u"Thumb size [%]", 0), kSmallestThumb));
    // Slider alignments are clamped to 0..3, so 7 becomes 3. The trend clamps its own alignment to
    // 0..2 instead.
    s.alignment = SliderTickAlignment(std::clamp(ticks.alignment, 0, 3));
    s.placement = ticks.outer ? TickPlacement::Outer : TickPlacement::Inner;
    s.channelOffset = saturated32(CObjectProperty::Int(*this, kAppearance, u"Channel offset", 0));
    s.thumbPicture = CThumbPicture::SizeOf(*this, folders);
    s.click = ClickOn(rect);
    return s;
}

KnobSettings CObjSlider::GetKnobSettings(const gfx::Rect& rect, const CFileFolders& folders) const
{
    const CTickSettings ticks = CTickSettings::Read(*this);
    KnobSettings s;
    s.rect = rect;
    // The angles are passed on raw here; only AnglesWord normalises them.
    s.startAngle = saturated32(CObjectProperty::Int(*this, kAppearance, u"Start angle [degrees]", 0));
    s.endAngle = saturated32(CObjectProperty::Int(*this, kAppearance, u"End angle [degrees]", 0));
    // The sense is taken from DirectionWord, so the preview turns the same way as the compiled
    // direction word.
    s.sense = DirectionWord() == uint32_t(target::TurnDirection::Counterclockwise) ? RotationSense::Counterclockwise
                                                                                   : RotationSense::Clockwise;
    s.tickSize = ticks.size;
    s.tickOffset = ticks.offset;
    s.thumbSize = saturated32(std::max<int64_t>(CObjectProperty::Int(*this, kAppearance, u"Thumb size [%]", 0), kSmallestThumb));
    s.thumbOffset = saturated32(CObjectProperty::Int(*this, kAppearance, u"Thumb offset [%]", 0));
    s.placement = ticks.outer ? TickPlacement::Outer : TickPlacement::Inner;
    s.click = ClickOn(rect);
    s.thumbPicture = CThumbPicture::SizeOf(*this, folders);
    return s;
}

gfx::Rect CObjSlider::ThumbRect(const gfx::Rect& rect, const CFileFolders& folders, int32_t* travel,
                                bool* marginCut) const
{
    if (IsKnob()) {
        // For a knob, travel is the layout's radius and marginCut is always false.
        const KnobLayout layout = CKnobGeometry(GetKnobSettings(rect, folders)).Layout();
        if (travel)
            *travel = layout.radius;
        if (marginCut)
            *marginCut = false;
        return layout.thumb;
    }
    // For a slider, travel is the layout's margin, and marginCut comes from the layout and makes
    // Compile warn about "Channel offset".
    const SliderLayout layout = CSliderGeometry(GetSliderSettings(rect, folders)).Layout();
    if (travel)
        *travel = layout.margin;
    if (marginCut)
        *marginCut = layout.marginCut;
    return layout.thumb;
}

uint32_t CObjSlider::DirectionWord() const
{
    // The slider's word is its direction code as it stands.
    if (!IsKnob())
        return uint32_t(GetDirectionCode());
    const CPropertyBase* direction = FindProperty(kAppearance, u"Direction");
    // Only the list value "Counterclockwise" gives the counterclockwise word. Any other value, or
    // a missing property, gives clockwise.
    return direction && direction->GetListValue() == u"Counterclockwise" ? uint32_t(target::TurnDirection::Counterclockwise)
                                                                          : uint32_t(target::TurnDirection::Clockwise);
}

uint32_t CObjSlider::AnglesWord() const
{
    if (!IsKnob())
        return 0;
    // The angles alone: no thumb picture is read for them.
    const KnobSettings s = GetKnobSettings({}, CFileFolders{});
    // Both angles are normalised before they are packed, so the word matches the header's 0..359
    // range for each half.
    return target::packHalves(CKnobGeometry::NormalisedAngle(s.startAngle), CKnobGeometry::NormalisedAngle(s.endAngle));
}

uint32_t CObjSlider::ChannelColor() const
{
    // The "Custom" style's own "Channel color" wins. If the style is different or lacks that
    // property, the theme's colour is used, and with no theme the colour is 0. Masking keeps the
    // low 24 bits, 0xBBGGRR.
    if (GetStyleName() == CThumbPicture::kCustomStyle)
        if (const CPropertyBase* colour = GetFormat().FindProperty(u"Style", u"Channel color"))
            return uint32_t(colour->GetInt()) & 0xFFFFFF;
    CObjectTheme* theme = GetTheme();
    return theme ? theme->GetColor() & 0xFFFFFF : 0;
}

void CObjSlider::DrawTrack(gfx::Surface& picture, State state, const CFileFolders& folders) const
{
    CObjectTheme* theme = GetTheme();
    if (!theme)
        return;
    const gfx::Rect whole = gfx::Rect::fromSize(0, 0, picture.width(), picture.height());
    // The state sits below the slider class, so Track is 0x10, Thumb 0x11 and FocusedTrack 0x12.
    const int32_t part = kThemeClass | int32_t(state);
    const int32_t shape = IsKnob() ? kKnobShape : kSliderShape;
    // A thumb picture is already the thumb's size, so the theme fills all of it and no ticks or
    // channel are added.
    if (state == State::Thumb) {
        (void)theme->DrawObject(picture.pixels(), whole, shape, part, GetAppearanceInt(u"Thumb transparency"));
        return;
    }
    // A knob gets its face and ticks but no channel.
    if (IsKnob()) {
        const KnobSettings knob = GetKnobSettings(whole, folders);
        (void)theme->DrawObject(picture.pixels(), CKnobGeometry(knob).Layout().face, shape, part,
                                GetAppearanceInt(u"Transparency"));
        DrawTicks(picture, knob);
        return;
    }
    // The thumb picture is read once for the whole track.
    const SliderSettings slider = GetSliderSettings(whole, folders);
    (void)theme->DrawObject(picture.pixels(), CSliderGeometry(slider).Layout().face, shape, part,
                            GetAppearanceInt(u"Transparency"));
    // Ticks are drawn before the channel, so the channel covers any tick it overlaps.
    DrawTicks(picture, slider);
    DrawChannel(picture, slider);
}

std::optional<TickScale> CObjSlider::TickScaleToDraw() const
{
    const CTickSettings ticks = CTickSettings::Read(*this);
    const int64_t minimum = CObjectProperty::Int(*this, kBehavior, u"Minimum value", 0);
    const int64_t maximum = CObjectProperty::Int(*this, kBehavior, u"Maximum value", 0);
    // An empty or reversed range gives no ticks, for example minimum 10 with maximum 10.
    if (!ticks.shown || minimum >= maximum)
        return std::nullopt;
    // The scale spans maximum minus minimum in 64 bits, so a range of 0..100 gives 100.
    return ticks.ScaleOf(maximum - minimum);
}

void CObjSlider::DrawTicks(gfx::Surface& picture, const KnobSettings& knob) const
{
    const std::optional<TickScale> scale = TickScaleToDraw();
    const std::optional<RadialTickLayout> layout = CKnobGeometry(knob).Ticks();
    // Both are required, because the knob geometry may give no tick layout.
    if (!scale || !layout)
        return;
    const CTickSettings ticks = CTickSettings::Read(*this);
    gfx::DeviceContext dc(picture);
    CRadialTickDrawer(*layout).Draw(dc, CTickPen(ticks.width, ticks.colour), *scale);
}

void CObjSlider::DrawTicks(gfx::Surface& picture, const SliderSettings& settings) const
{
    const std::optional<TickScale> scale = TickScaleToDraw();
    if (!scale)
        return;
    const CTickSettings ticks = CTickSettings::Read(*this);
    const CTickPen pen(ticks.width, ticks.colour);
    gfx::DeviceContext dc(picture);
    const CSliderGeometry geometry(settings);
    // Every band the geometry returns gets its own linear drawer, all with the same pen and scale.
    for (const SliderTickBand& band : geometry.TickBands(geometry.Layout()))
        CLinearTickDrawer(geometry.TickLayout(band)).Draw(dc, pen, *scale);
}

void CObjSlider::DrawChannel(gfx::Surface& picture, const SliderSettings& settings) const
{
    const int64_t width = CObjectProperty::Int(*this, kAppearance, u"Channel width", 0);
    // A channel width of 0 or less draws no channel.
    if (width <= 0)
        return;
    const CSliderGeometry geometry(settings);
    const gfx::Rect channel = geometry.Channel(geometry.Layout(), saturated32(width));
    if (channel.isEmpty())
        return;
    gfx::DeviceContext dc(picture);
    cairo_t* cr = dc.cairo();
    if (!cr)
        return;
    // The channel uses the thumb's transparency: 0 gives alpha 1.0 and 255 gives alpha 0.
    const double alpha = (255 - GetAppearanceInt(u"Thumb transparency")) / 255.0;
    const bool vertical = CSliderGeometry::IsVertical(settings.direction);
    // Across the channel: left to right on a vertical track, top to bottom on a horizontal one.
    cairo_pattern_t* gradient = vertical ? cairo_pattern_create_linear(channel.left, 0, channel.right, 0)
                                         : cairo_pattern_create_linear(0, channel.top, 0, channel.bottom);
    // Colours are 0xBBGGRR, so red sits in the low byte; 0x0000FF becomes the stop (1, 0, 0).
    const auto stop = [&](double at, uint32_t bbggrr) {
        cairo_pattern_add_color_stop_rgba(gradient, at, (bbggrr & 0xFF) / 255.0, (bbggrr >> 8 & 0xFF) / 255.0,
                                          (bbggrr >> 16 & 0xFF) / 255.0, alpha);
    };
    stop(0, kChannelStartColor);
    stop(1, ChannelColor());
    // The save and restore pair keeps the gradient source from staying on the context for any
    // later drawing.
    cairo_save(cr);
    cairo_set_source(cr, gradient);
    cairo_rectangle(cr, channel.left, channel.top, channel.width(), channel.height());
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(gradient);
}

DSize CObjSlider::StateSize(State state, const CFileFolders& folders) const
{
    const DSize size = GetWorkSize();
    if (state != State::Thumb)
        return size;
    // The thumb's size comes from its rectangle laid out on a rect at the origin with the object's
    // size.
    const gfx::Rect thumb = ThumbRect(gfx::Rect::fromSize(0, 0, size.width, size.height), folders);
    return {thumb.width(), thumb.height()};
}

gfx::Surface CObjSlider::RenderState(State state) const
{
    return RenderState(state, GetFileFolders());
}

gfx::Surface CObjSlider::RenderState(State state, const CFileFolders& folders) const
{
    const DSize size = StateSize(state, folders);
    // A size with no area returns an invalid surface instead of drawing into a zero-sized one.
    if (!CObjectPicture::IsDrawable(size))
        return {};
    gfx::Surface picture(size.width, size.height);
    // If the surface could not be made, it is returned undrawn.
    if (picture.isValid())
        DrawTrack(picture, state, folders);
    return picture;
}

gfx::Surface CObjSlider::RenderPreview()
{
    const CFileFolders folders = GetFileFolders();
    gfx::Surface picture = RenderState(State::Track, folders);
    CObjectTheme* theme = GetTheme();
    if (!picture.isValid() || !theme)
        return picture;
    // The thumb is drawn with the thumb state's part code over the track, so one picture shows
    // both.
    const gfx::Rect thumb = ThumbRect(gfx::Rect::fromSize(0, 0, picture.width(), picture.height()), folders);
    if (!thumb.isEmpty())
        (void)theme->DrawObject(picture.pixels(), thumb, IsKnob() ? kKnobShape : kSliderShape,
                                kThemeClass | int32_t(State::Thumb), GetAppearanceInt(u"Thumb transparency"));
    return picture;
}

bool CObjSlider::ReadXml(const DXMLElement& element)
{
    return CStyledObjectXml::Read(*this, element);
}

void CObjSlider::WriteXml(DXMLElement& parent) const
{
    CStyledObjectXml::Write(*this, parent, FontChildren::None);
}

void CObjSlider::CollectImages(DRIFFFile& target, CResourceIndex& resources, const CFileFolders& folders)
{
    // Premultiplication follows the target's flags.
    const PictureAlpha alpha = CObjectPicture::AlphaOf(resources.TargetFlags());
    for (int32_t state = 0; state < kStateCount; ++state) {
        // A picture of no area is never made: its entry is empty and the compile warns.
        CObjectPicture picture(StateSize(State(state), folders), alpha);
        if (picture.IsValid())
            DrawTrack(picture.Surface(), State(state), folders);
        (void)picture.Collect(target, resources);
    }
}

int CObjSlider::Compile(DRIFFFile& target, CObjectCompileContext& context)
{
    CObjectRecordWriter::WriteHeader(target, *this, IsKnob() ? target::WidgetType::Knob : target::WidgetType::Slider, context);
    const gfx::Rect rect = PageRect();

    target::SliderClassData data;
    target::SliderWords& words = data.words;
    // The entries are taken in the order CollectImages appended them: track, thumb, focused track.
    // A result of 0 marks an empty picture.
    words.trackImage = context.resources.TakeNext();
    words.thumbImage = context.resources.TakeNext();
    words.focusedTrackImage = context.resources.TakeNext();
    // Only one warning is given, even when more than one picture is empty.
    if (words.trackImage == 0 || words.thumbImage == 0 || words.focusedTrackImage == 0)
        CObjectRecordWriter::Warn(*this, CompileDiagnostic::EmptyPicture, {}, {}, context);
    words.direction = DirectionWord();
    words.angles = AnglesWord();
    int32_t travel = 0;
    bool marginCut = false;
    // Here the thumb is laid out on the page rectangle, so the thumb element sits where the object
    // is on the page.
    const gfx::Rect thumb = ThumbRect(rect, context.folders, &travel, &marginCut);
    if (marginCut)
        CUsableValues::Warn(*this, u"Channel offset", context);
    // A negative travel is written as 0.
    words.travel = uint32_t(std::max(travel, 0));
    words.minimum = saturated32(CObjectProperty::Int(*this, kBehavior, u"Minimum value", 0));
    words.maximum = saturated32(CObjectProperty::Int(*this, kBehavior, u"Maximum value", 0));
    // The range goes through CUsableValues before scaling is applied to the words.
    CUsableValues::Range(*this, words.minimum, words.maximum, context);
    CObjectRecordWriter::ReadScaling(*this).ApplyTo(words);
    data.valueTag = CObjectRecordWriter::ResolveTag(*this, u"Value tag", context);
    data.step = CUsableValues::AtLeastOne(*this, u"Discrete value step",
                                          CObjectProperty::Int(*this, kBehavior, u"Discrete value step", 0), context);
    target::writeClassData(target, data);

    // The thumb element comes first, then the whole object, each as an unscaled bitmap.
    CompileElement(target, target::ElementKind::UnscaledBitmap, thumb, context);
    CompileElement(target, target::ElementKind::UnscaledBitmap, rect, context);
    return 0;
}
