// The ribbon's controls as a person uses them in the assembled editor: keys typed into
// each editable combo, a click on a colour swatch, "Other..." in the colour dialog, a drag
// on the transparency slider; each stores what the control shows.

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "diagram/CommandId.h"
#include "diagram/view/DDiagramView.h"
#include "editor/document/CPropertyBase.h"
#include "editor/objects/CEditorObject.h"
#include "editor/project/document/CProject.h"
#include "editor/shell/ribbon/RibbonPalette.h"
#include "editor/views/page/CChildViewPage.h"
#include "platform/ui/ribbon/CRibbonApplicationMenu.h"
#include "platform/ui/ribbon/CRibbonBar.h"
#include "platform/ui/ribbon/CRibbonCategory.h"
#include "platform/ui/ribbon/CRibbonColourButton.h"
#include "tests/support/SliderDrag.h"
#include "tests/support/editor/RibbonControls.h"
#include "tests/support/editor/ShellHarness.h"

namespace {

using vx::test::ShellHarness;
using vx::test::clickSwatch;

// Object type handed to CEditorObject::CreateObject for the one object OpenPage puts on its page.
constexpr int32_t kTextType = 2;
// QRect takes x, y, width and height, so right() is 10 + 100 - 1 = 109 and bottom() is 20 + 50 - 1
// = 69; SetRect below gets (10, 20, 109, 69).
const QRect kTextRect(10, 20, 100, 50);

// 0xBBGGRR, as the properties and the page keep colours.
uint32_t stored(QRgb rgb) { return uint32_t(qRed(rgb)) | uint32_t(qGreen(rgb)) << 8 | uint32_t(qBlue(rgb)) << 16; }

// A new project whose first page is open and active, holding one selected text object.
struct OpenPage {
    // Owns the started editor; everything else in OpenPage points into it and is only valid while
    // it lives.
    ShellHarness shell;
    // Set by the constructor from OpenPage; null until then.
    CChildViewPage* view = nullptr;
    CPage* page = nullptr;

    // The order matters: the project must exist before its page is fetched, the object must be on
    // the page before the view opens, and the view must be active before selecting in it and
    // running the idle pass.
    OpenPage()
    {
        // googletest does not allow ASSERT_ macros in constructors, so failures here are recorded
        // with EXPECT_ and the test goes on.
        EXPECT_TRUE(shell.start());
        EXPECT_TRUE(shell.app->Commands().execute(ToInt(CommandId::FileNew)));
        page = &Project().GetPage(0);
        // The first object of the new project's first page, so it sits at index 0 where Text() and
        // SelectAt(0, ...) look for it.
        CEditorObject& text = page->AddObject(CEditorObject::CreateObject(kTextType, page));
        text.SetRect(kTextRect.left(), kTextRect.top(), kTextRect.right(), kTextRect.bottom());
        view = shell.frame().OpenPage(*page);
        EXPECT_TRUE(shell.activate());
        // Opening and activating finish through queued events, so the loop waits until the view
        // both shows this page and is the frame's active view.
        EXPECT_TRUE(ShellHarness::runUntil([&] { return view->GetPage() == page && shell.frame().GetActiveView() == view; }));
        view->GetContainer().SelectAt(0, true);
        // One idle pass with the object selected, so the ribbon controls a test reads next reflect
        // the selection.
        shell.app->OnIdle();
    }

    CProject& Project() const { return *shell.app->GetProject(); }
    // The idle work of the application and the ribbon's update pass.
    void Idle() const
    {
        shell.app->OnIdle();
        Ribbon().UpdateControls();
    }
    // The tab holding the control comes to the front, as a person brings it.
    void ShowTabOf(const QWidget* control) const { vx::test::showTabOf(Ribbon(), control); }
    CRibbonBar& Ribbon() const { return *shell.frame().Ribbon(); }
    CEditorObject& Text() const { return *view->GetObjectAt(0); }
    // Gives -1 when the object has no such Format property, so a missing property shows up in a
    // failure message as "-1" instead of crashing.
    int32_t TextFormat(std::u16string_view caption) const
    {
        const CPropertyBase* property = Text().GetFormat().FindProperty(u"Format", caption);
        return property ? property->GetInt() : -1;
    }
    // qobject_cast gives nullptr when the command has no widget or its widget is another class;
    // each caller asserts on that.
    template <class Widget>
    Widget* Control(CommandId id) const
    {
        return qobject_cast<Widget*>(Ribbon().ControlWidget(ToInt(id)));
    }
};

// One typed value for an editable combo; read turns the stored model value into text so it
// compares directly with stored.
struct ComboCase {
    const char* name;
    CommandId id;
    QString typed;
    QString stored; // what the model holds after Enter
    QString shown;  // what the combo shows then
    std::function<QString(const OpenPage&)> read;
};

// Lets googletest print a case by its name rather than as raw bytes.
void PrintTo(const ComboCase& c, std::ostream* out) { *out << c.name; }

QString number(int32_t value) { return QString::number(value); }

class RibbonCombo : public ::testing::TestWithParam<ComboCase> {};

// Flow: focus the combo's edit, replace its text by typing, press Enter, wait until the model
// holds the stored value, then run idle passes and check that neither model nor combo falls back.
TEST_P(RibbonCombo, StoresWhatWasTypedClampedAndShowsIt)
{
    const ComboCase& c = GetParam();
    OpenPage open;
    auto* combo = open.Control<QComboBox>(c.id);
    ASSERT_NE(combo, nullptr);
    // lineEdit() only exists for an editable combo, hence this check before it is used.
    ASSERT_TRUE(combo->isEditable());
    QLineEdit* edit = combo->lineEdit();
    open.ShowTabOf(combo);
    edit->setFocus();
    // Focus arrives through the event loop, so typing waits for it.
    ASSERT_TRUE(ShellHarness::runUntil([&] { return edit->hasFocus(); }));
    // Selecting all makes the typed keys replace the current text instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, c.typed);
    // An editable combo can complete typed text from its list items; this makes sure the keys
    // alone set the text before Enter.
    EXPECT_EQ(edit->text(), c.typed) << "nothing completed";
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(ShellHarness::runUntil([&] { return c.read(open) == c.stored; })) << c.read(open).toStdString();
    // The idle passes that follow keep what the combo shows.
    open.Idle();
    QApplication::processEvents();
    open.Idle();
    EXPECT_EQ(c.read(open), c.stored);
    EXPECT_EQ(edit->text(), c.shown);
}

// Worked cases: HoldFirst "10" is lifted to 50; FontSize "500" is capped at 200; Zoom "20" is
// stored as the factor 0.2 and shown as "20 %".
INSTANTIATE_TEST_SUITE_P(
    Typed, RibbonCombo,
    ::testing::Values(
        ComboCase{"HoldFirstTenIsFifty", CommandId::HoldFirst, "10", "50", "50",
                  [](const OpenPage& o) { return number(o.Project().Settings().holdFirst); }},
        ComboCase{"HoldFirstHundredFifty", CommandId::HoldFirst, "150", "150", "150",
                  [](const OpenPage& o) { return number(o.Project().Settings().holdFirst); }},
        ComboCase{"HoldRepeat", CommandId::HoldRepeat, "25", "25", "25",
                  [](const OpenPage& o) { return number(o.Project().Settings().holdRepeat); }},
        ComboCase{"StartTimeOne", CommandId::ScreenSaverTime, "1", "1", "1",
                  [](const OpenPage& o) { return number(o.Project().Settings().SSstart); }},
        ComboCase{"FontSizeOne", CommandId::FontSize, "1", "1", "1",
                  [](const OpenPage& o) { return number(o.TextFormat(u"Size")); }},
        ComboCase{"FontSizePastTheLargest", CommandId::FontSize, "500", "200", "200",
                  [](const OpenPage& o) { return number(o.TextFormat(u"Size")); }},
        ComboCase{"ZoomTwenty", CommandId::Zoom, "20", "0.2", "20 %",
                  [](const OpenPage& o) { return QString::number(o.view->GetEditor().GetZoom()); }},
        ComboCase{"PageSizeSquare", CommandId::PageSize, "800", "800", "800",
                  [](const OpenPage& o) { return QString::fromStdU16String(o.Project().Settings().target.pageSize); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The edit a person types into: the control itself, or an editable combo's.
QLineEdit* typingEdit(QWidget* control)
{
    // Tries the combo first and falls back to a plain QLineEdit; nullptr when the control is
    // neither, which the test asserts.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(control);
}

// Like ComboCase, but the value is committed by leaving the edit with Tab instead of Enter.
struct LeftCase {
    const char* name;
    CommandId id;
    QString typed;
    QString stored; // what the model holds once the focus has left; empty: what it held before
    QString shown;  // what the control shows then; empty: what is stored
    std::function<QString(const OpenPage&)> read;
};

void PrintTo(const LeftCase& c, std::ostream* out) { *out << c.name; }

class RibbonEditLeft : public ::testing::TestWithParam<LeftCase> {};

// Typed, then Tab: what the edit shows is what is stored, clamped as the setting is.
TEST_P(RibbonEditLeft, StoresWhatWasTypedWhenTheFocusLeaves)
{
    const LeftCase& c = GetParam();
    OpenPage open;
    QWidget* control = open.Ribbon().ControlWidget(ToInt(c.id));
    ASSERT_NE(control, nullptr);
    QLineEdit* edit = typingEdit(control);
    ASSERT_NE(edit, nullptr);
    open.ShowTabOf(control);
    ASSERT_TRUE(control->isEnabled());
    // Read before typing, so a case with empty stored can require the model to be unchanged.
    const QString before = c.read(open);
    // For PageSizeNotASize, "wide" does not parse, so the expected value is whatever page size was
    // held before.
    const QString stored = c.stored.isEmpty() ? before : c.stored;
    edit->setFocus();
    ASSERT_TRUE(ShellHarness::runUntil([&] { return edit->hasFocus(); }));
    edit->selectAll();
    QTest::keyClicks(edit, c.typed);
    ASSERT_EQ(edit->text(), c.typed);
    // Tab moves the focus away; the store under test happens when the edit loses focus, not on a
    // key.
    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_TRUE(ShellHarness::runUntil([&] { return !edit->hasFocus(); })) << "Tab left the edit";
    EXPECT_TRUE(ShellHarness::runUntil([&] { return c.read(open) == stored; })) << c.read(open).toStdString();
    open.Idle();
    QApplication::processEvents();
    open.Idle();
    EXPECT_EQ(c.read(open), stored);
    // An empty shown means the edit must show what is stored; StartTimeOff stores 0 but shows
    // "off", and HorizontalNotANumber stores 0 but keeps "abc".
    EXPECT_EQ(edit->text(), c.shown.isEmpty() ? stored : c.shown);
}

// Readers shared by the cases below, each giving the setting as text.
QString holdFirst(const OpenPage& o) { return number(o.Project().Settings().holdFirst); }
QString holdRepeat(const OpenPage& o) { return number(o.Project().Settings().holdRepeat); }
QString startTime(const OpenPage& o) { return number(o.Project().Settings().SSstart); }
QString horizontal(const OpenPage& o) { return number(o.Project().Settings().layerHorzPosition); }
QString vertical(const OpenPage& o) { return number(o.Project().Settings().layerVertPosition); }
QString pageSize(const OpenPage& o) { return QString::fromStdU16String(o.Project().Settings().target.pageSize); }

// More clamping worked through: RepeatTooLong 5000 becomes 2000 and StartTimeTooLate 10000 becomes
// 9999.
INSTANTIATE_TEST_SUITE_P(
    ProjectAndPageTabs, RibbonEditLeft,
    ::testing::Values(
        LeftCase{"FirstTooShort", CommandId::HoldFirst, "10", "50", "50", holdFirst},
        LeftCase{"FirstInRange", CommandId::HoldFirst, "750", "750", "750", holdFirst},
        // Not a number reads 0, which the range lifts to its minimum.
        LeftCase{"FirstNotANumber", CommandId::HoldFirst, "abc", "50", "50", holdFirst},
        LeftCase{"RepeatTooLong", CommandId::HoldRepeat, "5000", "2000", "2000", holdRepeat},
        // One of the list's items: the combo activates it as well; stored once.
        LeftCase{"RepeatAnItem", CommandId::HoldRepeat, "500", "500", "500", holdRepeat},
        LeftCase{"StartTimeTooLate", CommandId::ScreenSaverTime, "10000", "9999", "9999", startTime},
        LeftCase{"StartTimeOff", CommandId::ScreenSaverTime, "off", "0", "off", startTime},
        LeftCase{"StartTimeInRange", CommandId::ScreenSaverTime, "45", "45", "45", startTime},
        LeftCase{"HorizontalPosition", CommandId::PositionHorizontal, "12", "12", "12", horizontal},
        LeftCase{"HorizontalNegative", CommandId::PositionHorizontal, "-40", "-40", "-40", horizontal},
        // 0 needs no clamping, so the text stays as typed.
        LeftCase{"HorizontalNotANumber", CommandId::PositionHorizontal, "abc", "0", "abc", horizontal},
        LeftCase{"VerticalPosition", CommandId::PositionVertical, "75", "75", "75", vertical},
        LeftCase{"PageSize", CommandId::PageSize, "480x272", "480x272", "480x272", pageSize},
        LeftCase{"PageSizeWidthOnly", CommandId::PageSize, "640", "640", "640", pageSize},
        // A size that does not read is refused: the box shows the size kept.
        LeftCase{"PageSizeNotASize", CommandId::PageSize, "wide", "", "", pageSize}),
    [](const auto& info) { return std::string(info.param.name); });

// This edit stores on every key: "4" gives 4 at once, and "096" after it gives 4096, with no
// Enter.
TEST(CMainFrameControls, TagMemorySizeStoresEveryChangeAndLeavingAddsNothing)
{
    OpenPage open;
    auto* edit = open.Control<QLineEdit>(CommandId::TagMemorySize);
    ASSERT_NE(edit, nullptr);
    open.ShowTabOf(edit);
    edit->setFocus();
    ASSERT_TRUE(ShellHarness::runUntil([&] { return edit->hasFocus(); }));
    edit->selectAll();
    const auto stored = [&] { return open.Project().Settings().target.tagMemorySize; };
    QTest::keyClick(edit, Qt::Key_4);
    EXPECT_EQ(stored(), 4) << "without Enter";
    QTest::keyClicks(edit, "096");
    EXPECT_EQ(stored(), 4096);
    // Clearing the modified flag before Tab means any store when the focus leaves would set it
    // again and fail the last check.
    open.Project().SetModified(false);
    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_TRUE(ShellHarness::runUntil([&] { return !edit->hasFocus(); }));
    open.Idle();
    EXPECT_EQ(stored(), 4096);
    EXPECT_FALSE(open.Project().IsModified()) << "leaving changes nothing more";
}

// "Other..." in the button's menu, answered in the colour dialog with colour.
void chooseOther(CRibbonColourButton& button, QColor colour)
{
    // trigger() below blocks in the dialog's own event loop, so the answer comes from a timer that
    // polls every 10 ms for the modal colour dialog.
    bool answered = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            dialog->setCurrentColor(colour);
            dialog->accept();
            answered = true;
            poll.stop();
        }
    });
    poll.start(10);
    QAction* other = nullptr;
    // Found by its text; if several items match, the last one is used.
    for (QAction* action : button.menu()->actions())
        if (action->text() == QStringLiteral("Other..."))
            other = action;
    ASSERT_NE(other, nullptr);
    other->trigger();
    // Checked after trigger() returns, which happens only once the dialog has been accepted.
    EXPECT_TRUE(answered);
}

// read gives the colour as kept by the model, 0xBBGGRR like stored().
struct ColourCase {
    const char* name;
    CommandId id;
    std::function<uint32_t(const OpenPage&)> read;
};

void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.name; }

class RibbonColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(RibbonColour, ASwatchAndOtherStoreTheColourChosen)
{
    const ColourCase& c = GetParam();
    OpenPage open;
    auto* button = open.Control<CRibbonColourButton>(c.id);
    ASSERT_NE(button, nullptr);
    open.ShowTabOf(button);
    ASSERT_TRUE(button->isEnabled());
    // Each swatch is checked right after the click, again after an idle pass, and on the button
    // itself.
    for (const int index : {6, 94}) {
        clickSwatch(*button, index);
        const uint32_t wanted = stored(RibbonPalette()[std::size_t(index)]);
        EXPECT_EQ(c.read(open), wanted) << "swatch " << index;
        open.Idle();
        EXPECT_EQ(c.read(open), wanted);
        EXPECT_EQ(stored(button->Colour().rgb()), wanted) << "the button keeps the colour";
    }
    // Red 0x12, green 0x34, blue 0x56: as 0xBBGGRR that is 0x12 | 0x34 << 8 | 0x56 << 16 =
    // 0x563412.
    chooseOther(*button, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(c.read(open), 0x563412u);
}

// FontColour reads the object's "Color" format property; a missing one gives -1, which becomes
// 0xFFFFFFFF.
INSTANTIATE_TEST_SUITE_P(
    Buttons, RibbonColour,
    ::testing::Values(ColourCase{"PageColour", CommandId::PageColour,
                                 [](const OpenPage& o) { return o.page->GetBackgroundColor(); }},
                      ColourCase{"FontColour", CommandId::FontColour,
                                 [](const OpenPage& o) { return uint32_t(o.TextFormat(u"Color")); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The drag goes 20 pixels past the slider's width so the handle is certain to reach its end.
TEST(CMainFrameControls, TheTransparencySliderDraggedToItsEndStoresFullTransparencyAndStaysThere)
{
    OpenPage open;
    auto* slider = open.Control<QSlider>(CommandId::PageTransparency);
    ASSERT_NE(slider, nullptr);
    open.ShowTabOf(slider);
    ASSERT_TRUE(slider->isVisible());
    ASSERT_EQ(open.page->GetBackgroundTransparency(), 0);
    // The idle pass runs during the drag, so an update that reset the slider from the model would
    // show up as a value short of the end.
    vx::test::dragSlider(*slider, slider->width() + 20, [&] {
        // The idle pass runs while the handle is held.
        open.Idle();
    });
    EXPECT_EQ(open.page->GetBackgroundTransparency(), 255);
    // The page holds 255 at once, while the editor picks it up through events, hence the wait.
    ASSERT_TRUE(ShellHarness::runUntil([&] { return open.view->GetEditor().GetBackgroundTransparency() == 255; }));
    open.Idle();
    // The slider's end reads 100 while the page stores 255.
    EXPECT_EQ(slider->value(), 100) << "it does not snap back";
}

// Each command gets a fresh OpenPage, so the second insertion does not see the first.
TEST(CMainFrameControls, TriggerAndTimerAreInsertedAtOnceNeitherDrawnNorHit)
{
    for (const CommandId id : {CommandId::InsertTrigger, CommandId::InsertTimer}) {
        OpenPage open;
        QWidget* viewport = open.view->GetCanvas().viewport();
        // In page coordinates; it lies clear of the text object at (10, 20, 109, 69).
        const CDiagramRect empty{150, 150, 200, 200}; // a part of the page nothing covers
        const CDiagramRect onScreen = open.view->GetEditor().VirtualToScreen(empty);
        const QRect area(onScreen.left, onScreen.top, onScreen.right - onScreen.left, onScreen.bottom - onScreen.top);
        // The grab must lie inside the viewport so that both images compare visible pixels.
        ASSERT_TRUE(viewport->rect().contains(area));
        // Nothing selected and a full redraw, so the image taken before the insert comes from a
        // known state.
        open.view->GetContainer().UnselectAll();
        open.view->GetEditor().RedrawWindow();
        const QImage before = viewport->grab(area).toImage();

        auto* button = open.Control<QToolButton>(id);
        ASSERT_NE(button, nullptr);
        open.ShowTabOf(button);
        // The new object lands at this index in the container, which GetObjectAt(count) below
        // relies on.
        const int32_t count = open.view->GetContainer().GetSize();
        QTest::mouseClick(button, Qt::LeftButton);
        // At once, without a click on the canvas: at (0, 3000) in its minimum size, selected alone.
        ASSERT_EQ(open.view->GetContainer().GetSize(), count + 1);
        CEditorObject& added = *open.view->GetObjectAt(count);
        EXPECT_TRUE(added.IsInvisible());
        const CDiagramPoint minimum = added.GetMinimumSize();
        EXPECT_EQ(added.GetRect(), (CDiagramRect{0, 3000, minimum.x, 3000 + minimum.y}));
        EXPECT_TRUE(added.IsSelected());
        EXPECT_FALSE(open.Text().IsSelected());

        // Where it lies it is neither drawn nor hit by a click.
        added.SetRect(empty.left, empty.top, empty.right, empty.bottom);
        open.view->GetEditor().RedrawWindow();
        EXPECT_EQ(viewport->grab(area).toImage(), before);
        // If the click selected the object or placed another one, the checks below fail.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, area.center());
        QApplication::processEvents();
        EXPECT_FALSE(added.IsSelected());
        EXPECT_EQ(open.view->GetContainer().GetSize(), count + 1) << "the click placed nothing";
    }
}

// The colour of a label's text: its pixel farthest from the label's background.
int inkDistance(QLabel& label)
{
    const QImage image = label.grab().toImage();
    const QColor background = label.palette().color(label.backgroundRole());
    int farthest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            farthest = std::max(farthest, std::abs(pixel.red() - background.red()) + std::abs(pixel.green() - background.green())
                                              + std::abs(pixel.blue() - background.blue()));
        }
    return farthest;
}

TEST(CMainFrameControls, DisabledLabelsAndMenuItemsLookDisabledInEveryLook)
{
    ShellHarness shell;
    ASSERT_TRUE(shell.start());
    CRibbonBar& ribbon = *shell.frame().Ribbon();
    // Without a project "Hold trigger" is disabled; "First:" beside it has no command.
    auto* disabled = qobject_cast<QLabel*>(ribbon.ControlWidget(ToInt(CommandId::HoldPanelLabel)));
    QLabel* enabled = nullptr;
    // Found by its text; if several labels match, the last one is used.
    for (QLabel* label : ribbon.findChildren<QLabel*>())
        if (label->text() == QStringLiteral("First:"))
            enabled = label;
    ASSERT_TRUE(disabled && enabled);
    // Every command id from LookOffice2000 to LookOffice2007Aqua inclusive is run as a look.
    for (int look = ToInt(CommandId::LookOffice2000); look <= ToInt(CommandId::LookOffice2007Aqua); ++look) {
        ASSERT_TRUE(shell.app->Commands().execute(look));
        shell.app->OnIdle();
        ribbon.UpdateControls();
        ASSERT_FALSE(disabled->isEnabled());
        // In integers: the disabled ink must be below three quarters of the enabled one, e.g. with
        // enabled ink at 400 the disabled ink must be under 300.
        EXPECT_LT(inkDistance(*disabled) * 4, inkDistance(*enabled) * 3) << "look " << look;
        // Menu items draw with the menu's palette.
        const QPalette menu = ribbon.ApplicationMenu().palette();
        // In each look, each of the three roles must differ between the disabled and active
        // palette groups.
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            EXPECT_NE(menu.color(QPalette::Disabled, role), menu.color(QPalette::Active, role)) << "look " << look;
    }
}

} // namespace
