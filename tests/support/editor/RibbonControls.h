#pragma once
// The ribbon's controls used as a person uses them: the tab brought to the front, a
// colour swatch clicked in a colour button's palette.

#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "platform/ui/ribbon/CRibbonBar.h"
#include "platform/ui/ribbon/CRibbonCategory.h"
#include "platform/ui/ribbon/CRibbonColourButton.h"

namespace vx::test {

// The tab holding the control comes to the front.
inline void showTabOf(CRibbonBar& ribbon, const QWidget* control)
{
    for (int index = 0; index < ribbon.CategoryCount(); ++index)
        if (ribbon.Category(index).isAncestorOf(control))
            ribbon.SetActiveCategory(index);
}

// Opens the button's palette and clicks the swatch at index.
inline void clickSwatch(CRibbonColourButton& button, int index)
{
    button.menu()->popup(button.mapToGlobal(QPoint(0, button.height())));
    auto* swatch = button.menu()->findChild<QToolButton*>(QStringLiteral("swatch%1").arg(index));
    ASSERT_NE(swatch, nullptr);
    QTest::mouseClick(swatch, Qt::LeftButton);
}

} // namespace vx::test
