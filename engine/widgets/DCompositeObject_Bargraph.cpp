/*
 * A bar graph widget. load reads the scaled class data, then two primitives: the bar and the frame
 * bitmap. The bar is either a solid rectangle, which the bar word colours, or an unscaled bitmap,
 * whose image the bar word names. show puts the images and the colour in place and watches the
 * tag; hide stops watching it. Each value change scales the tag's number, shrinks the bar's
 * visible rectangle along its direction, and then runs the alarms on the scaled value.
 */
#include "engine/widgets/DCompositeObject_Bargraph.h"

#include "engine/primitives/DBaseObject_SolidRect.h"
#include "engine/primitives/DBaseObject_UnscaledBitmap.h"
#include "engine/render/DBitmap.h"
#include "engine/core/DFile.h"
#include "engine/widgets/DImageSet.h"
#include "engine/tags/DItem.h"
#include "engine/core/DProject.h"
#include "engine/widgets/DScaledWords.h"
#include "engine/primitives/DWidgetMath.h"

DCompositeObject_Bargraph::DCompositeObject_Bargraph() = default;
DCompositeObject_Bargraph::~DCompositeObject_Bargraph() = default;

int DCompositeObject_Bargraph::load(DFile& file)
{
    (void)DCompositeObject::load(file);
    target::BarGraphClassData data;
    const int status = readScaledClassData(file, data, m_tag, m_scale);
    const Words& words = data.words;
    m_direction = words.direction;
    m_alarms.setLimits(words.lowLimit, words.highLimit);

    m_bar = loadPrimitive(file);
    // Null when the second primitive is not an unscaled bitmap; show checks for that.
    m_frame = dynamic_cast<DBaseObject_UnscaledBitmap*>(loadPrimitive(file));
    // The bar's kind says what its word holds.
    m_colourBar = dynamic_cast<DBaseObject_SolidRect*>(m_bar);
    m_imageBar = dynamic_cast<DBaseObject_UnscaledBitmap*>(m_bar);
    if (m_imageBar)
        DImageSet::referTo(m_barImage, file, words.bar);
    else
        m_colour = words.bar;
    DImageSet::referTo(m_frameImage, file, words.frameImage);
    return status;
}

void DCompositeObject_Bargraph::show()
{
    if (m_frame)
        m_frame->setBitmap(m_frameImage.get());
    if (m_imageBar)
        m_imageBar->setBitmap(m_barImage.get());
    if (m_colourBar) {
        m_colourBar->setColour(m_colour);
        // Invalidates the whole visible rectangle so the new colour is painted.
        m_colourBar->invalidate(m_colourBar->visibleRect());
    }
    if (m_project)
        (void)m_project->bindTag(m_tag, *this, DProject::Binding::Watch);
}

void DCompositeObject_Bargraph::hide()
{
    if (m_project)
        (void)m_project->bindTag(m_tag, *this, DProject::Binding::Unwatch);
}

void DCompositeObject_Bargraph::onValueChanged(DItem& item)
{
    // A direction outside Right..Up moves no bar and runs no alarm.
    if (m_direction < Right || m_direction > Up)
        return;
    const int32_t s = m_scale.scaled(item.value().shownNumber());
    setBar(s);
    // The limits are in the scaled value's units, whichever way the bar runs.
    m_alarms.run(s, *this);
}

void DCompositeObject_Bargraph::setBar(int32_t s)
{
    if (!m_bar)
        return;
    // Starts from the full bounds each time; only the visible rectangle shrinks, so the bar can
    // grow back.
    DRect rect = m_bar->bounds();
    const bool across = m_direction == Right || m_direction == Left;
    const int64_t extent = across ? rect.width() : rect.height();
    // Full at the maximum and empty at the minimum, either way round; without a range the
    // bar rests at its minimum.
    const int64_t filled = m_scale.share(extent, m_scale.positionOf(s));
    switch (m_direction) {
    // Example: with left 10 and width 100, filling 40 gives right 50. Running up with bottom 110,
    // the same fill gives top 70.
    case Right: rect.right = toCoordinate(int64_t(rect.left) + filled); break;
    case Left: rect.left = toCoordinate(int64_t(rect.right) - filled); break;
    case Down: rect.bottom = toCoordinate(int64_t(rect.top) + filled); break;
    default: rect.top = toCoordinate(int64_t(rect.bottom) - filled); break;
    }
    m_bar->setVisibleRect(rect);
}
