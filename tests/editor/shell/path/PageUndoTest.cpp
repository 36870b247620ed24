// Undo and redo of an edit of the page itself, through the real editor offscreen: the
// page's type, its background and its action script come back, with the properties
// pane, the canvas, the project pane's icons and the modified mark following. A page
// made Initial takes the type from another page; undo gives it back, redo takes it again.

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>

#include "editor/document/CPropertyBase.h"
#include "editor/views/actions/CActionsBar.h"
#include "editor/views/actions/CActionsEditor.h"
#include "editor/views/panes/CPaneTree.h"
#include "editor/views/panes/CProjectBar.h"
#include "editor/views/panes/PaneTreeItems.h"
#include "editor/views/properties/DPropButton.h"
#include "editor/views/properties/DPropColor.h"
#include "editor/views/properties/DPropCombo.h"
#include "editor/views/properties/DPropInt.h"
#include "editor/views/properties/DPropList.h"
#include "tests/editor/shell/path/EditorWithProject.h"

namespace {

using vx::test::EditorWithProject;
using vx::test::kGoToPage;

constexpr int32_t kNormal = int32_t(target::PageType::Normal);
constexpr int32_t kInitial = int32_t(target::PageType::Initial);
// The project pane's page icons follow the page type.
constexpr int32_t kPageIconBase = 2;

class PageUndo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e.Open());
        // Nothing selected: the panes show the page.
        e.Editor().UnselectAll();
        e.Idle();
        ASSERT_NE(e.Item(CPage::kPageGroup, CPage::kPageType), nullptr) << "the properties pane shows the page";
    }

    CPage& Page(int32_t index) { return e.Project().GetPage(index); }
    // Keys go where the person's focus is, as the keyboard sends them.
    void Keys(Qt::Key key)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : e.Canvas(), key, Qt::ControlModifier);
        e.Idle();
    }
    // A click on the page where no object is: the focus leaves the pane's boxes, which
    // take Ctrl+Z for their own text.
    void ClickEmptyPage()
    {
        QTest::mouseClick(e.Canvas(), Qt::LeftButton, Qt::NoModifier, e.OnCanvas(600, 400));
        e.Idle();
    }
    void Undo() { Keys(Qt::Key_Z); }
    void Redo() { Keys(Qt::Key_Y); }

    // "Page type" chosen in the properties pane with the keyboard, one step down the list.
    void NextPageType()
    {
        auto* type = dynamic_cast<DPropList*>(e.Item(CPage::kPageGroup, CPage::kPageType));
        ASSERT_NE(type, nullptr);
        type->Combo()->setFocus();
        QTest::keyClick(type->Combo(), Qt::Key_Down);
        e.Idle();
    }
    // What the pane shows for a page property now.
    std::u16string Shown(std::u16string_view caption)
    {
        const DProp* item = e.Item(CPage::kPageGroup, caption);
        return item ? item->GetValue().Text() : std::u16string(u"<none>");
    }
    int32_t Icon(int32_t page)
    {
        QTreeWidgetItem* item = e.Frame().ProjectBar()->Tree()->topLevelItem(0)->child(page);
        return item ? PaneTreeItems::Image(*item) : -1;
    }
    void ExpectModified(const char* when)
    {
        EXPECT_TRUE(e.Project().IsModified()) << when;
        EXPECT_TRUE(e.Frame().windowTitle().endsWith(QLatin1Char('*'))) << when;
    }
    void ExpectType(int32_t page, int32_t type, const char* when)
    {
        EXPECT_EQ(Page(page).GetPageType(), type) << when;
        EXPECT_EQ(Icon(page), type + kPageIconBase) << when;
    }
    int32_t InitialPages()
    {
        int32_t count = 0;
        for (const auto& page : e.Project().GetPages())
            count += page->GetPageType() == kInitial ? 1 : 0;
        return count;
    }

    EditorWithProject e;
};

TEST_F(PageUndo, UndoAndRedoOfThePageTypeRestoreTheStoredValueThePaneAndTheIcon)
{
    ASSERT_EQ(Page(0).GetPageType(), kNormal);
    NextPageType();
    ExpectType(0, kInitial, "after the edit");
    ASSERT_TRUE(e.Settle());

    Undo();
    ExpectType(0, kNormal, "after undo");
    EXPECT_EQ(Shown(CPage::kPageType), u"Normal");
    ExpectModified("after undo");
    EXPECT_EQ(e.Ribbon().ActionListLabels(ToInt(CommandId::EditRedo)).value(0), QStringLiteral("Page type = Initial"));

    ASSERT_TRUE(e.Settle());
    Redo();
    ExpectType(0, kInitial, "after redo");
    EXPECT_EQ(Shown(CPage::kPageType), u"Initial");
    ExpectModified("after redo");
}

TEST_F(PageUndo, AnotherPageMadeNormalByTheEditIsInitialAgainAfterUndoAndNormalAgainAfterRedo)
{
    e.Project().AddPage(kInitial);
    e.Frame().RebuildProjectTree(&Page(0));
    e.Idle();
    ASSERT_EQ(Icon(1), kInitial + kPageIconBase);

    NextPageType();
    ExpectType(0, kInitial, "after the edit");
    ExpectType(1, kNormal, "the other page after the edit");
    for (int round = 0; round < 2; ++round) {
        Undo();
        ExpectType(0, kNormal, "after undo");
        ExpectType(1, kInitial, "the other page after undo");
        EXPECT_EQ(InitialPages(), 1);
        Redo();
        ExpectType(0, kInitial, "after redo");
        ExpectType(1, kNormal, "the other page after redo");
        EXPECT_EQ(InitialPages(), 1);
    }
}

TEST_F(PageUndo, UndoOfAnObjectEditLeavesTheTypeAnotherPageTookSince)
{
    // Page 1 is Initial, an object edit is on its undo list; then the second page takes
    // the type (as its own edit does) and Page 1 becomes Normal.
    NextPageType();
    e.Editor().SelectObject(*e.Named(u"A"), true);
    e.RibbonText(CommandId::PositionX, QStringLiteral("64"));
    e.Editor().UnselectAll();
    e.Idle();
    CPage& second = e.Project().AddPage();
    second.SetPageType(kInitial);
    e.Project().EnforceUniquePageType(second);
    e.Frame().RebuildProjectTree(&Page(0));
    ASSERT_EQ(Page(0).GetPageType(), kNormal);

    // Undoing the move gives back the move and nothing else: the page type is no part of
    // that step, and neither is redo.
    Undo();
    EXPECT_EQ(e.Named(u"A")->GetLeft(), 20);
    ExpectType(0, kNormal, "after undo");
    ExpectType(1, kInitial, "the other page after undo");
    Redo();
    EXPECT_EQ(e.Named(u"A")->GetLeft(), 64);
    ExpectType(0, kNormal, "after redo");
    ExpectType(1, kInitial, "the other page after redo");
    // The type's own step gives it back, and takes it from the second page.
    Undo();
    Undo();
    ExpectType(0, kNormal, "the type's step undone");
    EXPECT_EQ(InitialPages(), 1);
    Redo();
    Redo();
    ExpectType(0, kInitial, "the type's step redone");
    ExpectType(1, kNormal, "the other page after the type's redo");
    EXPECT_EQ(InitialPages(), 1);
}

TEST_F(PageUndo, TheBackgroundColourAndTransparencyComeBackOnThePaneAndTheCanvas)
{
    const uint32_t colour = Page(0).GetBackgroundColor();
    auto* item = dynamic_cast<DPropColor*>(e.Item(CPage::kPageGroup, CPage::kBackgroundColor));
    ASSERT_NE(item, nullptr);
    auto* red = item->Menu()->findChild<QToolButton*>("color0000ff");
    ASSERT_NE(red, nullptr);
    QTest::mouseClick(red, Qt::LeftButton);
    e.Idle();
    ASSERT_EQ(Page(0).GetBackgroundColor(), 0x0000FFu);
    ASSERT_EQ(e.Editor().GetPaperColour(), gfx::Colour::fromColorRef(0x0000FF));
    auto* transparency = dynamic_cast<DPropInt*>(e.Item(CPage::kPageGroup, CPage::kBackgroundTransparency));
    ASSERT_NE(transparency, nullptr);
    vx::test::typeInto(transparency->LineEdit(), QStringLiteral("100"));
    e.Idle();
    ASSERT_EQ(Page(0).GetBackgroundTransparency(), 100);
    ASSERT_TRUE(e.Settle());
    ClickEmptyPage();

    Undo();
    EXPECT_EQ(Page(0).GetBackgroundTransparency(), 0);
    EXPECT_EQ(e.Editor().GetBackgroundTransparency(), 0);
    EXPECT_EQ(Shown(CPage::kBackgroundTransparency), u"0");
    EXPECT_EQ(Page(0).GetBackgroundColor(), 0x0000FFu) << "one step at a time";
    Undo();
    EXPECT_EQ(Page(0).GetBackgroundColor(), colour);
    EXPECT_EQ(e.Editor().GetPaperColour(), gfx::Colour::fromColorRef(colour));
    EXPECT_EQ(Shown(CPage::kBackgroundColor), CPropertyValue(colour).Text());
    ExpectModified("after undo");

    Redo();
    Redo();
    EXPECT_EQ(Page(0).GetBackgroundColor(), 0x0000FFu);
    EXPECT_EQ(e.Editor().GetPaperColour(), gfx::Colour::fromColorRef(0x0000FF));
    EXPECT_EQ(Page(0).GetBackgroundTransparency(), 100);
    EXPECT_EQ(e.Editor().GetBackgroundTransparency(), 100);
}

// The page properties a person types or chooses, each undone and redone on its own.
struct PropertyCase {
    const char* name;
    std::u16string_view caption;
    std::function<void(EditorWithProject&, DProp&)> edit;
    std::u16string_view edited;
};

void PrintTo(const PropertyCase& test, std::ostream* out) { *out << test.name; }

class PageUndoEachProperty : public PageUndo, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(PageUndoEachProperty, ComesBackInThePageAndThePane)
{
    const CPropertyBase* stored = Page(0).FindProperty(CPage::kPageGroup, GetParam().caption);
    ASSERT_NE(stored, nullptr);
    const std::u16string before = stored->GetValueText();
    DProp* item = e.Item(CPage::kPageGroup, GetParam().caption);
    ASSERT_NE(item, nullptr);
    GetParam().edit(e, *item);
    e.Idle();
    ASSERT_EQ(stored->GetValueText(), GetParam().edited);
    ASSERT_TRUE(e.Settle());

    ClickEmptyPage();
    Undo();
    EXPECT_EQ(stored->GetValueText(), before);
    EXPECT_EQ(Shown(GetParam().caption), before);
    ExpectModified("after undo");
    Redo();
    EXPECT_EQ(stored->GetValueText(), GetParam().edited);
    EXPECT_EQ(Shown(GetParam().caption), GetParam().edited);
}

INSTANTIATE_TEST_SUITE_P(
    TypedOrChosen, PageUndoEachProperty,
    ::testing::Values(
        PropertyCase{"BackgroundImage", CPage::kBackgroundImage,
                     [](EditorWithProject&, DProp& item) {
                         vx::test::typeInto(dynamic_cast<DPropButton&>(item).LineEdit(), QStringLiteral("back.png"));
                     },
                     u"back.png"},
        PropertyCase{"InitialFocus", CPage::kInitialFocus,
                     [](EditorWithProject& e, DProp&) {
                         // Only objects that take the focus are offered.
                         e.Add(u"Ok", 400, 300, vx::test::kButtonObject);
                         e.Frame().RequestPropertiesRefill(PropertiesRefill::Full);
                         e.Idle();
                         auto* item = dynamic_cast<DPropList*>(e.Item(CPage::kPageGroup, CPage::kInitialFocus));
                         ASSERT_NE(item, nullptr);
                         item->Combo()->setFocus();
                         QTest::keyClick(item->Combo(), Qt::Key_Down);
                     },
                     u"Ok"}),
    [](const ::testing::TestParamInfo<PropertyCase>& info) { return std::string(info.param.name); });

TEST_F(PageUndo, ThePagesActionScriptComesBackInThePageAndTheActionsPane)
{
    const CPropertyBase* script = Page(0).FindProperty(u"Behavior", u"_Action script");
    ASSERT_NE(script, nullptr);
    const std::u16string before = script->GetValueText();
    CActionsBar& actions = *e.Frame().ActionsBar();
    ASSERT_TRUE(e.shell.app->Commands().execute(kGoToPage));
    e.Idle();
    ASSERT_EQ(actions.GetTarget(), &Page(0));

    // Undo stores what the pane held back, then takes it away.
    Undo();
    EXPECT_EQ(script->GetValueText(), before);
    EXPECT_EQ(actions.GetTarget(), &Page(0));
    for (int32_t entry = 0; entry < int32_t(actions.Editor().Entries().size()); ++entry)
        EXPECT_FALSE(actions.Editor().IsActionRow(entry)) << "the pane shows no action";
    ExpectModified("after undo");

    Redo();
    const std::u16string after = script->GetValueText();
    EXPECT_NE(after.find(u"Go to page"), std::u16string::npos);
    bool shown = false;
    for (int32_t entry = 0; entry < int32_t(actions.Editor().Entries().size()); ++entry)
        shown = shown || actions.Editor().IsActionRow(entry);
    EXPECT_TRUE(shown) << "the pane shows the action again";
}

} // namespace
