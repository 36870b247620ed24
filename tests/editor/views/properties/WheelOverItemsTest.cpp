// The wheel over the grid's yes/no items (no object of the program has one yet, so an
// item of its own shows them): without the focus the value stays, with it it turns.

#include <gtest/gtest.h>

#include <QComboBox>

#include "editor/document/CSelectable.h"
#include "editor/views/properties/DPropBool.h"
#include "tests/editor/views/properties/PropertiesPaneFixture.h"
#include "tests/support/WheelTurn.h"
#include "tests/support/editor/ProjectHarness.h"

namespace vx::test {
namespace {

class Flag : public CSelectable {
public:
    Flag() : CSelectable(kButton)
    {
        ParsePropertyDefinitions(u"group,Behavior,bool,Blink,false,blink,Blinks when on,", DefinitionList::First);
        BuildProperties(DefinitionList::First);
        SetValue(*this, u"Behavior", u"Blink", u"false");
    }
};

TEST_F(PropertiesPane, TheWheelTurnsAYesNoItemOnlyOnceItHasTheFocus)
{
    Flag flag;
    Select({&flag});
    auto* blink = ItemOf<DPropBool>(u"Behavior", u"Blink");
    ASSERT_NE(blink, nullptr);
    bar->Grid().View()->setFocus();
    QTRY_VERIFY(bar->Grid().View()->hasFocus());

    ASSERT_TRUE(turnWheel(*blink->Combo(), -1));
    EXPECT_EQ(blink->Combo()->currentText(), QStringLiteral("False"));
    EXPECT_EQ(ValueOf(flag, u"Behavior", u"Blink"), u"false");
    EXPECT_FALSE(blink->Combo()->hasFocus());

    blink->Combo()->setFocus();
    QTRY_VERIFY(blink->Combo()->hasFocus());
    ASSERT_TRUE(turnWheel(*blink->Combo(), -1));
    EXPECT_EQ(blink->Combo()->currentText(), QStringLiteral("True"));
    EXPECT_EQ(ValueOf(flag, u"Behavior", u"Blink"), u"true");
}

} // namespace
} // namespace vx::test
