// Undo and redo across several open pages, through the real editor offscreen with the
// keys and clicks a person sends: each step gives back what its own edit changed and
// nothing else, never two pages of one special type, the Page tab's colour and
// transparency are steps of their own, a new page size leaves no step that could take
// a canvas back to the old size, and undoing every step in the reverse order of making
// them gives back the saved project byte for byte.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "editor/document/CPropertyBase.h"
#include "editor/views/panes/CPaneTree.h"
#include "editor/views/panes/CProjectBar.h"
#include "editor/views/panes/PaneTreeItems.h"
#include "editor/views/properties/DPropCombo.h"
#include "editor/views/properties/DPropList.h"
#include "editor/views/page/commands/CPageSettingsCommands.h"
#include "platform/ui/ribbon/CRibbonColourButton.h"
#include "tests/editor/shell/path/EditorWithProject.h"
#include "tests/support/SliderDrag.h"

namespace {

using vx::test::EditorWithProject;
using vx::test::ShellHarness;

constexpr int32_t kNormal = int32_t(target::PageType::Normal);
constexpr int32_t kInitial = int32_t(target::PageType::Initial);
constexpr int32_t kGlobal = int32_t(target::PageType::Global);
constexpr int32_t kScreenSaver = int32_t(target::PageType::ScreenSaver);
// The project pane's page icons follow the page type.
constexpr int32_t kPageIconBase = 2;
constexpr int32_t kPages = 3;
// A point of the page where no object is, on the smaller page size too.
constexpr int32_t kEmptyX = 600;
constexpr int32_t kEmptyY = 380;

class PagesUndo : public ::testing::Test {
protected:
    // Three pages, each open with one text object "T<n>" (the first page keeps "A" and
    // "B" as well); the page types as given. Saved: the state every sequence starts from.
    ::testing::AssertionResult Open(std::array<int32_t, kPages> types)
    {
        if (!e.Open())
            return ::testing::AssertionFailure() << "the editor did not open its project";
        for (int32_t page = 1; page < kPages; ++page)
            (void)e.Project().AddPage();
        for (int32_t page = 0; page < kPages; ++page) {
            Page(page).SetPageType(types[std::size_t(page)]);
            if (page > 0) {
                (void)e.Frame().OpenPage(Page(page));
                if (!ShellHarness::runUntil([&] { return e.View() && e.View()->GetPage() == &Page(page); }))
                    return ::testing::AssertionFailure() << "page " << page << " did not open";
            }
            std::u16string name = u"T";
            name += char16_t(u'0' + page);
            e.Add(name, 100, 300);
        }
        e.Frame().RebuildProjectTree(&Page(0));
        // Every page and object shown in the panes once, as the person who made them saw
        // them: a list property takes its first option when it is first shown.
        for (int32_t page = 0; page < kPages; ++page) {
            Show(page);
            ClickOn(page, 110, 310);
            if (page == 0) {
                ClickOn(page, 30, 30);
                ClickOn(page, 210, 130);
            }
            ClickOn(page, kEmptyX, kEmptyY);
        }
        if (::testing::Test::HasFailure())
            return ::testing::AssertionFailure() << "the pages could not be shown";
        if (!e.Settle())
            return ::testing::AssertionFailure() << "the project did not save";
        baseline = e.SavedDocument();
        return ::testing::AssertionSuccess();
    }

    CPage& Page(int32_t index) { return e.Project().GetPage(index); }
    CDiagramEntityContainer& Steps(int32_t page) { return *Page(page).GetOwnerEditor(); }

    // The page's window brought forward by a click on its tab, then a click on the
    // page where nothing is: the panes show the page.
    void Show(int32_t page)
    {
        auto* tabs = e.Frame().MdiArea()->findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        const QString name = QString::fromStdU16String(Page(page).GetName());
        int tab = -1;
        for (int k = 0; k < tabs->count(); ++k)
            if (tabs->tabText(k) == name)
                tab = k;
        ASSERT_GE(tab, 0) << "no tab for " << name.toStdString();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        ASSERT_TRUE(ShellHarness::runUntil([&] { return e.View() && e.View()->GetPage() == &Page(page); }));
        e.Idle();
        ClickOn(page, kEmptyX, kEmptyY);
    }
    void ClickOn(int32_t page, int32_t x, int32_t y)
    {
        ASSERT_EQ(e.View()->GetPage(), &Page(page));
        QTest::mouseClick(e.Canvas(), Qt::LeftButton, Qt::NoModifier, e.OnCanvas(x, y));
        e.Idle();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : e.Canvas(), key, modifiers);
        e.Idle();
    }
    void Undo(int32_t page)
    {
        Show(page);
        Key(Qt::Key_Z, Qt::ControlModifier);
    }
    void Redo(int32_t page)
    {
        Show(page);
        Key(Qt::Key_Y, Qt::ControlModifier);
    }
    // The page's own object "T<n>" clicked and moved one step down with the key.
    void MoveDown(int32_t page)
    {
        Show(page);
        ClickOn(page, 110, 310);
        Key(Qt::Key_Down);
    }
    // "Page type" in the properties pane, moved through its list with the keyboard.
    void TypeKey(int32_t page, Qt::Key key)
    {
        Show(page);
        auto* type = dynamic_cast<DPropList*>(e.Item(CPage::kPageGroup, CPage::kPageType));
        ASSERT_NE(type, nullptr) << "the properties pane shows the page";
        type->Combo()->setFocus();
        QTest::keyClick(type->Combo(), key);
        e.Idle();
        ClickOn(page, kEmptyX, kEmptyY);
    }
    void MakeInitial(int32_t page)
    {
        Show(page);
        while (Page(page).GetPageType() != kInitial && !HasFailure()) {
            const bool below = Page(page).GetPageType() == kNormal;
            TypeKey(page, below ? Qt::Key_Down : Qt::Key_Up);
        }
    }
    // The Page tab's "Transparency:" slider, one key step.
    void TransparencyKey(int32_t page, Qt::Key key)
    {
        Show(page);
        QWidget* slider = e.Ribbon().ControlWidget(ToInt(CommandId::PageTransparency));
        ASSERT_NE(slider, nullptr);
        slider->setFocus();
        QTest::keyClick(slider, key);
        e.Idle();
    }
    // The Page tab's "Color:", a swatch of its palette clicked.
    void Colour(int32_t page, int swatch)
    {
        Show(page);
        auto* button = qobject_cast<CRibbonColourButton*>(e.Ribbon().ControlWidget(ToInt(CommandId::PageColour)));
        ASSERT_NE(button, nullptr);
        auto* chosen = button->menu()->findChild<QToolButton*>(QStringLiteral("swatch%1").arg(swatch));
        ASSERT_NE(chosen, nullptr);
        QTest::mouseClick(chosen, Qt::LeftButton);
        e.Idle();
    }
    // The Page tab's "Size:", typed and entered, "Also resize page objects" as it is.
    void PageSize(int32_t page, const QString& size)
    {
        Show(page);
        QWidget* box = e.Ribbon().ControlWidget(ToInt(CommandId::PageSize));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        e.RibbonText(CommandId::PageSize, size);
        e.Idle();
        ClickOn(page, kEmptyX, kEmptyY);
    }
    // The page's object selected, copied and pasted with the keys.
    void Paste(int32_t page)
    {
        Show(page);
        ClickOn(page, 110, 310);
        Key(Qt::Key_C, Qt::ControlModifier);
        Key(Qt::Key_V, Qt::ControlModifier);
        ClickOn(page, kEmptyX, kEmptyY);
    }

    int32_t Icon(int32_t page)
    {
        QTreeWidgetItem* item = e.Frame().ProjectBar()->Tree()->topLevelItem(0)->child(page);
        return item ? PaneTreeItems::Image(*item) : -1;
    }
    std::u16string Shown(std::u16string_view caption)
    {
        const DProp* item = e.Item(CPage::kPageGroup, caption);
        return item ? item->GetValue().Text() : std::u16string(u"<none>");
    }
    std::vector<int32_t> Types()
    {
        std::vector<int32_t> types;
        for (int32_t page = 0; page < kPages; ++page)
            types.push_back(Page(page).GetPageType());
        return types;
    }
    void ExpectTypes(std::vector<int32_t> types, const char* when)
    {
        EXPECT_EQ(Types(), types) << when;
        for (int32_t page = 0; page < kPages; ++page)
            EXPECT_EQ(Icon(page), Page(page).GetPageType() + kPageIconBase) << when << ", page " << page;
    }
    // Never two pages of a type there is one of.
    void ExpectUniqueTypes(const std::string& when)
    {
        for (int32_t type : {kInitial, kGlobal, kScreenSaver}) {
            const std::vector<int32_t> types = Types();
            EXPECT_LE(std::count(types.begin(), types.end(), type), 1) << when << ": two pages of type " << type;
        }
    }

    // Saved with Ctrl+S: the file holds, page by page, the type, transparency and colour
    // the model has; the project pane, the properties pane and the Page tab show them.
    void ExpectSavedAsShown(const std::string& when)
    {
        Key(Qt::Key_S, Qt::ControlModifier);
        const std::string saved = e.SavedDocument();
        ASSERT_FALSE(saved.empty()) << when;
        std::size_t at = 0;
        for (int32_t index = 0; index < kPages; ++index) {
            at = saved.find("<page>", at);
            ASSERT_NE(at, std::string::npos) << when;
            const std::size_t end = saved.find("</page>", at);
            const std::string element = saved.substr(at, end - at);
            at = end;
            CPage& page = Page(index);
            const auto child = [&](const std::string& name) {
                const std::size_t open = element.find("<" + name + ">");
                if (open == std::string::npos)
                    return std::string("<missing>");
                const std::size_t from = open + name.size() + 2;
                return element.substr(from, element.find("</" + name + ">", from) - from);
            };
            const std::u16string type = page.FindProperty(CPage::kPageGroup, CPage::kPageType)->GetValueText();
            EXPECT_EQ(child("pageType"), QString::fromStdU16String(type).toStdString()) << when << ", page " << index;
            EXPECT_EQ(child("transparency"), std::to_string(page.GetBackgroundTransparency())) << when;
            EXPECT_EQ(child("color"), std::to_string(page.GetBackgroundColor())) << when;
            EXPECT_EQ(Icon(index), page.GetPageType() + kPageIconBase) << when << ", page " << index;
        }
        CPage* shown = e.View() ? e.View()->GetPage() : nullptr;
        if (shown && !e.Editor().IsAnySelected()) {
            EXPECT_EQ(Shown(CPage::kPageType),
                      shown->FindProperty(CPage::kPageGroup, CPage::kPageType)->GetValueText()) << when;
            EXPECT_EQ(Shown(CPage::kBackgroundTransparency), CPropertyValue(shown->GetBackgroundTransparency()).Text())
                << when;
        }
        if (shown) {
            EXPECT_EQ(e.Ribbon().ControlValue(ToInt(CommandId::PageTransparency)),
                      CPageSettingsCommands::SliderPosition(shown->GetBackgroundTransparency())) << when;
            EXPECT_EQ(e.Editor().GetBackgroundTransparency(), shown->GetBackgroundTransparency()) << when;
            EXPECT_EQ(e.Editor().GetPaperColour(), gfx::Colour::fromColorRef(shown->GetBackgroundColor())) << when;
        }
        const CPageSize size = e.Project().GetPageSize();
        for (int32_t index = 0; index < kPages; ++index) {
            if (CDiagramEntityContainer* editor = Page(index).GetOwnerEditor()) {
                EXPECT_EQ(editor->GetPaperSize(), (CDiagramPoint{size.width, size.height})) << when << ", page " << index;
            }
        }
    }

    EditorWithProject e;
    std::string baseline;
};

// Page 1 Initial, a move on it, then Page 2 made Initial: undoing the move gives back
// the move and nothing else. Undone and redone in both orders.
TEST_F(PagesUndo, UndoOfAMoveLeavesThePageTypesAnotherPageSetSince)
{
    ASSERT_TRUE(Open({kInitial, kNormal, kNormal}));
    MoveDown(0);
    const double moved = e.Named(u"T0")->GetTop();
    MakeInitial(1);
    ExpectTypes({kNormal, kInitial, kNormal}, "Page 2 made Initial");

    Undo(0);
    EXPECT_EQ(e.Named(u"T0")->GetTop(), moved - 1) << "the move is undone";
    ExpectTypes({kNormal, kInitial, kNormal}, "the move undone");
    Undo(1);
    ExpectTypes({kInitial, kNormal, kNormal}, "both undone");
    ExpectSavedAsShown("both undone");
    EXPECT_EQ(e.SavedDocument(), baseline);

    Redo(0);
    ExpectTypes({kInitial, kNormal, kNormal}, "the move redone");
    Redo(1);
    ExpectTypes({kNormal, kInitial, kNormal}, "both redone");
    Undo(1);
    ExpectTypes({kInitial, kNormal, kNormal}, "the type undone first");
    Undo(0);
    ExpectTypes({kInitial, kNormal, kNormal}, "then the move");
    ExpectSavedAsShown("undone the other way");
    EXPECT_EQ(e.SavedDocument(), baseline);
}

// No page Initial or Normal: a compile (here Play's) makes the first page Normal. That is no part of
// the move still open on it, so undoing the move leaves the page Normal.
TEST_F(PagesUndo, ACompileMakingTheFirstPageNormalIsNoPartOfItsOpenStep)
{
    constexpr int32_t kDialog = int32_t(target::PageType::Dialog);
    ASSERT_TRUE(Open({kGlobal, kScreenSaver, kNormal}));
    // As a file can hold it; the pane would have made another page Normal on the way.
    Page(2).SetPageTypeOutsideStep(kDialog);
    MoveDown(0);
    const double moved = e.Named(u"T0")->GetTop();
    ASSERT_TRUE(e.Run(CommandId::Play));
    e.Idle();
    ASSERT_EQ(Page(0).GetPageType(), kNormal) << "the compile gives the panel a page to start on";

    Undo(0);
    EXPECT_EQ(e.Named(u"T0")->GetTop(), moved - 1) << "the move is undone";
    ExpectTypes({kNormal, kScreenSaver, kDialog}, "the move undone");
    Redo(0);
    EXPECT_EQ(e.Named(u"T0")->GetTop(), moved);
    ExpectTypes({kNormal, kScreenSaver, kDialog}, "the move redone");
    ExpectSavedAsShown("after the compile");
}

// P2 Initial; P3 made Initial; on P2 a transparency (or on P1 a move); P3 undone, then
// the other: P2 is Initial again, and the project is as it was.
class PagesUndoOwnOrder : public PagesUndo, public ::testing::WithParamInterface<bool> {};

TEST_P(PagesUndoOwnOrder, UndoingEveryEditGivesBackTheInitialPage)
{
    const bool transparency = GetParam();
    ASSERT_TRUE(Open({kNormal, kInitial, kNormal}));
    MakeInitial(2);
    ExpectTypes({kNormal, kNormal, kInitial}, "P3 made Initial");
    const int32_t other = transparency ? 1 : 0;
    if (transparency)
        TransparencyKey(1, Qt::Key_PageUp);
    else
        MoveDown(0);
    ASSERT_TRUE(Steps(other).CanUndo());
    Undo(2);
    ExpectTypes({kNormal, kInitial, kNormal}, "P3's step undone");
    Undo(other);
    ExpectTypes({kNormal, kInitial, kNormal}, "every step undone");
    ExpectSavedAsShown("every step undone");
    EXPECT_EQ(e.SavedDocument(), baseline);
}

INSTANTIATE_TEST_SUITE_P(TransparencyOrMove, PagesUndoOwnOrder, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "TransparencyOnP2" : "MoveOnP1");
                         });

// P2 Initial; P3, then P1 made Initial; P3 and P1 undone in that order: never two
// Initial pages, and the redo labelled "Page type = Initial" makes P3 Initial.
TEST_F(PagesUndo, ARedoOfPageTypeInitialMakesItsPageInitial)
{
    ASSERT_TRUE(Open({kNormal, kInitial, kNormal}));
    MakeInitial(2);
    MakeInitial(0);
    ExpectTypes({kInitial, kNormal, kNormal}, "P1 made Initial last");
    Undo(2);
    ExpectTypes({kInitial, kNormal, kNormal}, "P3's step undone while P1 holds the type");
    Undo(0);
    ExpectTypes({kNormal, kInitial, kNormal}, "both undone: P2 has the type it had before either");

    Show(2);
    ASSERT_FALSE(e.Frame().UndoLabels(CommandId::EditRedo).empty());
    EXPECT_EQ(e.Frame().UndoLabels(CommandId::EditRedo).front(), u"Page type = Initial");
    Redo(2);
    EXPECT_EQ(Page(2).GetPageType(), kInitial);
    ExpectUniqueTypes("P3 redone");
    ExpectSavedAsShown("P3 redone");
}

// The Page tab's colour and transparency are steps of their own, labelled with the
// stored value; an unrelated undo leaves them.
TEST_F(PagesUndo, ThePageTabsColourAndTransparencyAreStepsOfTheirOwn)
{
    ASSERT_TRUE(Open({kInitial, kNormal, kNormal}));
    MoveDown(0);
    Colour(0, 3);
    const uint32_t colour = Page(0).GetBackgroundColor();
    ASSERT_NE(colour, 0u) << "a colour was chosen";
    TransparencyKey(0, Qt::Key_PageUp);
    const int32_t transparency = Page(0).GetBackgroundTransparency();
    ASSERT_GT(transparency, 0);
    const std::vector<std::u16string> labels = e.Frame().UndoLabels(CommandId::EditUndo);
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels[0], u"Background transparency = " + CPropertyValue(transparency).Text() + u" (from ribbon)");
    EXPECT_EQ(labels[1], u"Background color = " + CPropertyValue(colour).Text() + u" (from ribbon)");

    // An unrelated edit on another page and its undo leave them.
    MoveDown(1);
    Undo(1);
    EXPECT_EQ(Page(0).GetBackgroundColor(), colour);
    EXPECT_EQ(Page(0).GetBackgroundTransparency(), transparency);
    Undo(0);
    EXPECT_EQ(Page(0).GetBackgroundTransparency(), 0);
    EXPECT_EQ(Page(0).GetBackgroundColor(), colour) << "one step at a time";
    ExpectSavedAsShown("the transparency undone");
    Undo(0);
    EXPECT_EQ(Page(0).GetBackgroundColor(), 0u);
    Undo(0);
    ExpectSavedAsShown("every step undone");
    EXPECT_EQ(e.SavedDocument(), baseline);
    Redo(0);
    Redo(0);
    Redo(0);
    EXPECT_EQ(Page(0).GetBackgroundColor(), colour);
    EXPECT_EQ(Page(0).GetBackgroundTransparency(), transparency);
    ExpectSavedAsShown("redone");
}

// A drag of the Page tab's transparency slider is one step, however far it goes, and
// the slider held down changes nothing yet; each key is a step of its own.
TEST_F(PagesUndo, ADragOfTheTransparencySliderIsOneStepAndEachKeyAnother)
{
    ASSERT_TRUE(Open({kInitial, kNormal, kNormal}));
    Show(1);
    auto* slider = qobject_cast<QSlider*>(e.Ribbon().ControlWidget(ToInt(CommandId::PageTransparency)));
    ASSERT_NE(slider, nullptr);
    const std::size_t before = Steps(1).GetUndoStack().size();
    vx::test::dragSlider(*slider, slider->width() / 2, [&] {
        e.Idle();
        EXPECT_EQ(Page(1).GetBackgroundTransparency(), 0) << "nothing stored while the slider is held";
    });
    e.Idle();
    const int32_t dragged = Page(1).GetBackgroundTransparency();
    ASSERT_GT(dragged, 0);
    ASSERT_EQ(Steps(1).GetUndoStack().size(), before + 1);
    EXPECT_EQ(e.Frame().UndoLabels(CommandId::EditUndo).front(),
              u"Background transparency = " + CPropertyValue(dragged).Text() + u" (from ribbon)");
    TransparencyKey(1, Qt::Key_Right);
    TransparencyKey(1, Qt::Key_Right);
    EXPECT_EQ(Steps(1).GetUndoStack().size(), before + 3);
    ExpectSavedAsShown("after the keys");
    Undo(1);
    Undo(1);
    EXPECT_EQ(Page(1).GetBackgroundTransparency(), dragged);
    Undo(1);
    EXPECT_EQ(Page(1).GetBackgroundTransparency(), 0);
    ExpectSavedAsShown("every step undone");
    EXPECT_EQ(e.SavedDocument(), baseline);
}

// A page size without "Also resize page objects": no step is left that could take a
// canvas back to the old paper, on any open page; a typed X is clamped to the new page.
TEST_F(PagesUndo, ANewPageSizeWithoutScalingForgetsEveryOpenPagesHistory)
{
    ASSERT_TRUE(Open({kInitial, kNormal, kNormal}));
    MoveDown(0);
    MoveDown(1);
    PageSize(0, QStringLiteral("640x400"));
    for (int32_t page = 0; page < kPages; ++page) {
        EXPECT_FALSE(Steps(page).CanUndo()) << page;
        EXPECT_FALSE(Steps(page).CanRedo()) << page;
    }
    Undo(0);
    Undo(1);
    ExpectSavedAsShown("after Ctrl+Z");
    Show(1);
    ClickOn(1, 110, 311);
    e.RibbonText(CommandId::PositionX, QStringLiteral("600"));
    e.Idle();
    EXPECT_LE(e.Named(u"T1")->GetRight(), 640);
}

// Random sequences over three open pages, each step checked; without a close or a size
// change, undoing every step in the reverse order of making them gives back the file.
struct Sequence {
    unsigned seed;
    int steps;
    bool closes;   // closes, reopens and page sizes among the steps
};

void PrintTo(const Sequence& sequence, std::ostream* out)
{
    *out << "seed " << sequence.seed << (sequence.closes ? " with closes" : "");
}

class PagesUndoSequence : public PagesUndo, public ::testing::WithParamInterface<Sequence> {};

TEST_P(PagesUndoSequence, KeepsOnePageOfEachTypeAndTheFileAsShown)
{
    ASSERT_TRUE(Open({kNormal, kInitial, kNormal}));
    std::mt19937 random(GetParam().seed);
    const auto pick = [&](int count) { return int(random() % unsigned(count)); };
    // The page of each step on the undo stacks, oldest first.
    std::vector<int32_t> made;
    const int kinds = GetParam().closes ? 10 : 8;
    for (int step = 0; step < GetParam().steps && !HasFatalFailure(); ++step) {
        const int32_t page = pick(kPages);
        const std::size_t before = Steps(page).GetUndoStack().size();
        const uint64_t snapshots = Steps(page).GetSnapshotCount();
        std::string what;
        switch (pick(kinds)) {
        case 0:
        case 1:
            what = "page type";
            TypeKey(page, pick(2) ? Qt::Key_Down : Qt::Key_Up);
            break;
        case 2:
            what = "transparency";
            TransparencyKey(page, pick(2) ? Qt::Key_PageUp : Qt::Key_PageDown);
            break;
        case 3:
            what = "colour";
            Colour(page, pick(CRibbonColourButton::kColumns));
            break;
        case 4:
            what = "move";
            MoveDown(page);
            break;
        case 5:
            what = "paste";
            Paste(page);
            break;
        case 6:
            what = "undo";
            Undo(page);
            break;
        case 7:
            what = "redo";
            Redo(page);
            break;
        case 8:
            what = "size";
            PageSize(page, pick(2) ? QStringLiteral("640x400") : QStringLiteral("800x480"));
            break;
        default: {
            what = "close and reopen";
            Show(page);
            ASSERT_TRUE(e.Run(CommandId::ClosePageFrame));
            ASSERT_TRUE(ShellHarness::runUntil(
                [&] { return !Page(page).GetOwnerEditor() && !e.Frame().IsPageOpen(Page(page)); }));
            (void)e.Frame().OpenPage(Page(page));
            ASSERT_TRUE(ShellHarness::runUntil(
                [&] { return Page(page).GetOwnerEditor() && e.View() && e.View()->GetPage() == &Page(page); }));
            e.Idle();
            break;
        }
        }
        const std::string when = "step " + std::to_string(step) + ", " + what + " on page " + std::to_string(page);
        ASSERT_FALSE(HasFatalFailure()) << when;
        const std::size_t after = Steps(page).GetUndoStack().size();
        if (Steps(page).GetSnapshotCount() != snapshots || (what == "redo" && after > before))
            made.push_back(page);
        else if (after < before)
            if (const auto last = std::find(made.rbegin(), made.rend(), page); last != made.rend())
                made.erase(std::next(last).base());
        ExpectUniqueTypes(when);
        ExpectSavedAsShown(when);
    }
    if (GetParam().closes)
        return;
    for (auto page = made.rbegin(); page != made.rend(); ++page)
        Undo(*page);
    for (int32_t page = 0; page < kPages; ++page)
        EXPECT_FALSE(Steps(page).CanUndo()) << "page " << page << " has steps left";
    ExpectSavedAsShown("every step undone");
    EXPECT_EQ(e.SavedDocument(), baseline) << "undoing everything gives back the project";
}

INSTANTIATE_TEST_SUITE_P(Seeded, PagesUndoSequence,
                         ::testing::Values(Sequence{1, 14, false}, Sequence{2, 14, false}, Sequence{27, 22, false},
                                           Sequence{35, 22, false}, Sequence{5, 12, true}, Sequence{6, 12, true}));

} // namespace
