/*
 * Tests for CDiagramEntity: its one-line text form, with escapes, refusal of foreign lines and
 * independence from the C locale, then size and paper limits, hit codes, marker rectangles, group
 * selection, command handling, cloning, the popup items and drawing at a zoom. Containers and
 * TestEntity from the test support supply the parent, paper and derived type some checks need.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "diagram/CDiagramEntity.h"
#include "diagram/CDiagramEntityContainer.h"
#include "diagram/EntityTextLine.h"
#include "tests/diagram/DiagramTestSupport.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Surface.h"
#include "tests/support/TestEnvironment.h"

using namespace diagramtest;

namespace {

// Copies each UTF-16 unit into a char. This is exact only for ASCII, which every compared line is.
std::string narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

} // namespace

TEST(CDiagramEntityTextLine, EscapesEveryFieldSeparatorAndLineBreak)
{
    CDiagramEntity entity;
    entity.SetRect(1.5, 2, 30.25, 40);
    entity.SetName(u"a:b;c,d");
    entity.SetTitle(u"one\r\ntwo\nthree\rfour");
    entity.SetGroup(3);
    // Fields are left,top,right,bottom,name,title,group, with numbers printed to six decimals.
    // Colons, semicolons, commas and line breaks are written as escape words.
    EXPECT_EQ(narrow(entity.GetString()),
              "basic:1.500000,2.000000,30.250000,40.000000,a\\colonb\\semicolonc\\commad,"
              "one\\newlinetwo\\newlinethree\\newlinefour,3;");

    CDiagramEntity back;
    ASSERT_TRUE(back.FromString(entity.GetString()));
    EXPECT_EQ(back.GetName(), u"a:b;c,d");
    // Every kind of line break comes back as the editor's CR LF.
    EXPECT_EQ(back.GetTitle(), u"one\r\ntwo\r\nthree\r\nfour");
    EXPECT_EQ(back.GetGroup(), 3);
    // GetRect holds whole numbers, so 1.5 and 30.25 come back as 1 and 30, while GetRight keeps
    // the fraction.
    EXPECT_EQ(back.GetRect(), (CDiagramRect{1, 2, 30, 40}));
    EXPECT_DOUBLE_EQ(back.GetRight(), 30.25);
}

TEST(CDiagramEntityTextLine, RefusesLinesThatAreNotItsOwn)
{
    struct Case {
        const char16_t* line;
        const char* why;
    } cases[] = {
        {u"test:1,2,30,40,n,t,0;", "another type"},
        {u"basic:1,2,30,40,n,t;", "six fields"},
        {u"basic:1,2:30,40,n,t,0;", "a second colon"},
        {u"basic", "no fields"},
        {u"", "empty"},
        {u"BASIC:1,2,30,40,n,t,0;", "type compared exactly"},
    };
    for (const Case& c : cases) {
        CDiagramEntity entity;
        entity.SetRect(5, 6, 50, 60);
        entity.SetName(u"keep");
        EXPECT_FALSE(entity.FromString(c.line)) << c.why;
        // A refused line must change nothing, so the fields are checked before any of them is
        // stored.
        EXPECT_EQ(entity.GetRect(), (CDiagramRect{5, 6, 50, 60})) << c.why;
        EXPECT_EQ(entity.GetName(), u"keep") << c.why;
    }
}

TEST(CDiagramEntityTextLine, LeavesTheDerivedFieldsAndSurvivesBadNumbers)
{
    CDiagramEntity entity;
    std::u16string fields = u" 10 , 20,x30,1e999 ,name,title,-2,extra,more; ";
    // With no colon no type is split off, and the text is left as it was.
    const std::u16string type = entity.SplitTypeAndFields(fields); // no colon: nothing split
    EXPECT_TRUE(type.empty());
    fields = std::u16string(EntityTextLine::Trim(fields));
    // ParseFields takes the seven fields and leaves the rest, without the final semicolon, in
    // fields.
    ASSERT_TRUE(entity.ParseFields(fields));
    EXPECT_EQ(narrow(fields), "extra,more");
    // Unreadable or infinite numbers read as 0, as atof gives; limits still apply.
    EXPECT_DOUBLE_EQ(entity.GetLeft(), 10);
    EXPECT_DOUBLE_EQ(entity.GetTop(), 20);
    // x30 and 1e999 read as 0, so right becomes left 10 plus the minimum width 5, and bottom
    // likewise becomes 25.
    EXPECT_DOUBLE_EQ(entity.GetRight(), 15); // 0 is narrower than the minimum 5
    EXPECT_DOUBLE_EQ(entity.GetBottom(), 25);
    EXPECT_EQ(entity.GetGroup(), -2);
}

// The line is written and read in the C locale even when the user's locale writes a
// decimal comma, which would otherwise split every number into two fields.
TEST(CDiagramEntityTextLine, IgnoresACommaDecimalLocale)
{
    vx::test::TempDir locales;
    const std::string command = "localedef -i de_DE -f UTF-8 '" + (locales / "de_DE.UTF-8").string() +
                                "' >/dev/null 2>&1";
    // localedef builds the locale into the temporary directory, and LOCPATH points the C library
    // at it. The test is skipped where the tool is missing.
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "localedef could not build de_DE.UTF-8 (package locales)";
    setenv("LOCPATH", locales.path().c_str(), 1);
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The name is copied because the next setlocale call may overwrite the string it points to.
    const std::string saved = previous ? previous : "C";
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    char check[32];
    std::snprintf(check, sizeof check, "%.1f", 1.5);
    EXPECT_STREQ(check, "1,5") << "the test locale must write a decimal comma";

    CDiagramEntity entity;
    entity.SetRect(1.25, 2.5, 100.75, 200.125);
    const std::u16string line = entity.GetString();
    CDiagramEntity back;
    const bool taken = back.FromString(line);

    // The locale is restored before the assertions, because an ASSERT failure returns early and
    // would leave de_DE in place for the later tests.
    std::setlocale(LC_ALL, saved.c_str());
    unsetenv("LOCPATH");
    EXPECT_EQ(narrow(line), "basic:1.250000,2.500000,100.750000,200.125000,,,0;");
    ASSERT_TRUE(taken);
    EXPECT_DOUBLE_EQ(back.GetLeft(), 1.25);
    EXPECT_DOUBLE_EQ(back.GetBottom(), 200.125);
}

TEST(CDiagramEntity, SizeLimitsApplyInSetRect)
{
    CDiagramEntity entity;
    entity.SetRect(10, 10, 12, 12);
    // The default minimum is 5 by 5, so a 2-by-2 request grows to 15,15.
    EXPECT_EQ(entity.GetRect(), (CDiagramRect{10, 10, 15, 15}));
    entity.SetMaximumSize(40, 30);
    entity.SetRect(0, 0, 100, 100);
    EXPECT_EQ(entity.GetRect(), (CDiagramRect{0, 0, 40, 30}));
    // -1 for every limit removes them, so 1 by 1 is accepted.
    entity.SetConstraints(-1, -1, -1, -1);
    entity.SetRect(3, 3, 4, 4);
    EXPECT_EQ(entity.GetRect(), (CDiagramRect{3, 3, 4, 4}));
    entity.SetIntRect(50, 60, 10, 20); // normalised first
    EXPECT_EQ(entity.GetRect(), (CDiagramRect{10, 20, 50, 60}));
    // Each coordinate is multiplied by 1.5: 10,20,50,60 becomes 15,30,75,90.
    EXPECT_EQ(entity.GetScaledRect(1.5), (CDiagramRect{15, 30, 75, 90}));
}

TEST(CDiagramEntity, StaysOnThePaper)
{
    CDiagramEntityContainer container;
    container.SetPaperSize(800, 480);
    container.Add(makeEntity(100, 100, 300, 200));
    CDiagramEntity& entity = *container.GetAt(0);
    // Moves keep the width 200 and clamp the left edge to between 0 and paper minus width: 700
    // becomes 600. MoveToY(400) with height 100 gives 380.
    entity.MoveToX(-3);
    EXPECT_DOUBLE_EQ(entity.GetLeft(), 0);
    entity.MoveToX(700);
    EXPECT_DOUBLE_EQ(entity.GetLeft(), 600);
    EXPECT_DOUBLE_EQ(entity.GetRight(), 800);
    entity.MoveToY(400);
    EXPECT_DOUBLE_EQ(entity.GetTop(), 380);
    // -1 gives the minimum width 5 from left 600, so right is 605. 500 is cut to the 200 left
    // before the paper's edge at 800.
    entity.SetWidth(-1);
    EXPECT_DOUBLE_EQ(entity.GetRight(), 605); // the minimum width
    entity.SetWidth(500);
    EXPECT_DOUBLE_EQ(entity.GetRight(), 800); // at most the paper
    entity.SetHeight(50);
    EXPECT_DOUBLE_EQ(entity.GetBottom(), 430);

    // No container, or a paper not set yet: no far limit, and nothing read from nowhere.
    CDiagramEntity loose;
    loose.SetRect(10, 10, 20, 20);
    loose.MoveToX(-5);
    EXPECT_EQ(loose.GetRect(), (CDiagramRect{0, 10, 10, 20}));
    // With no paper there is no far limit, so 5000 stays.
    loose.MoveToX(5000);
    loose.SetWidth(100);
    EXPECT_EQ(loose.GetRect(), (CDiagramRect{5000, 10, 5100, 20}));
    CDiagramEntityContainer unsized;
    unsized.Add(makeEntity(10, 10, 20, 20));
    unsized.GetAt(0)->MoveToY(900);
    unsized.GetAt(0)->SetHeight(40);
    EXPECT_EQ(unsized.GetAt(0)->GetRect(), (CDiagramRect{10, 900, 20, 940}));
}

// The position boxes' width and height are resizes like any other: the entity's size
// limits hold, the paper first.
TEST(CDiagramEntity, WidthAndHeightKeepTheSizeLimits)
{
    CDiagramEntityContainer container;
    container.SetPaperSize(800, 480);
    container.Add(makeEntity(700, 100, 760, 160));
    CDiagramEntity& entity = *container.GetAt(0);
    entity.SetConstraints(20, 10, 150, 90);
    const struct {
        double width, height;
        CDiagramRect rect;
    } cases[] = {
        {0, 0, {700, 100, 720, 110}},         // the minimum
        {100000, 100000, {700, 100, 800, 190}}, // the paper's edge, then the maximum height
        {-1, -1, {700, 100, 720, 110}},       // the minimum asked for
        {50, 400, {700, 100, 750, 190}},
    };
    for (const auto& c : cases) {
        entity.SetWidth(c.width);
        entity.SetHeight(c.height);
        EXPECT_EQ(entity.GetRect(), c.rect) << c.width << " x " << c.height;
    }
    entity.SetConstraints(5, 5, 60, -1);
    entity.SetWidth(100000);
    // The paper leaves room for 100 and the maximum of 60 is smaller, so 60 holds.
    EXPECT_EQ(entity.GetRect().Width(), 60) << "the maximum within the paper";
}

TEST(CDiagramEntity, HitCodesPreferMarkersAndTheHigherCode)
{
    CDiagramEntity entity;
    entity.SetConstraints(-1, -1, -1, -1);
    entity.SetRect(100, 100, 200, 160);
    EXPECT_EQ(entity.GetHitCodeAt({150, 130}), DEHT_BODY);
    EXPECT_EQ(entity.GetHitCodeAt({10, 10}), DEHT_NONE);
    // Corner and middle markers win over the body where they overlap it.
    EXPECT_EQ(entity.GetHitCodeAt({100, 100}), DEHT_TOPLEFT);
    EXPECT_EQ(entity.GetHitCodeAt({150, 100}), DEHT_TOPMIDDLE);
    EXPECT_EQ(entity.GetHitCodeAt({199, 159}), DEHT_BOTTOMRIGHT);
    EXPECT_EQ(entity.GetHitCodeAt({200, 130}), DEHT_RIGHTMIDDLE);
    EXPECT_EQ(entity.GetHitCodeAt({205, 130}), DEHT_NONE); // markers exclude right and bottom too

    // On a 4-by-4 entity every marker covers the top-left corner: the last one wins.
    entity.SetRect(10, 10, 14, 14);
    // At 4 by 4 every default 8-by-8 marker covers 10,10. The highest code, right-middle, is the
    // one returned.
    EXPECT_EQ(entity.GetHitCodeAt({10, 10}), DEHT_RIGHTMIDDLE);
}

TEST(CDiagramEntity, MarkerRectanglesAndTheLockedCorner)
{
    CDiagramEntity entity;
    const CDiagramRect rect{10, 20, 30, 60};
    // The default marker is 8 by 8, centred on its point: the top-left corner 10,20 gives
    // 6,16,14,24, and the bottom-middle point 20,60 gives 16,56,24,64.
    EXPECT_EQ(entity.GetSelectionMarkerRect(DEHT_TOPLEFT, rect), (CDiagramRect{6, 16, 14, 24}));
    EXPECT_EQ(entity.GetSelectionMarkerRect(DEHT_BOTTOMMIDDLE, rect), (CDiagramRect{16, 56, 24, 64}));
    EXPECT_EQ(entity.GetSelectionMarkerRect(DEHT_LEFTMIDDLE, rect), (CDiagramRect{6, 36, 14, 44}));
    EXPECT_EQ(entity.GetSelectionMarkerRect(DEHT_BODY, rect), rect);
    entity.SetMarkerSize(4, 4);
    entity.SetLock(4, true);
    // With lock bit 4 set, the top-left marker keeps its start of 8,18 but is 10 by 10. Other
    // markers stay 4 by 4, as top-right shows.
    EXPECT_EQ(entity.GetSelectionMarkerRect(DEHT_TOPLEFT, rect), (CDiagramRect{8, 18, 18, 28}));
    EXPECT_EQ(entity.GetSelectionMarkerRect(DEHT_TOPRIGHT, rect), (CDiagramRect{28, 18, 32, 22}));
    entity.SetLock(4, false);
    EXPECT_FALSE(entity.IsLocked(4));
    EXPECT_EQ(entity.GetSelectionMarkerRect(DEHT_TOPLEFT, rect), (CDiagramRect{8, 18, 12, 22}));
}

TEST(CDiagramEntity, BodyInRectNeedsTheWholeBody)
{
    CDiagramEntity entity;
    entity.SetRect(10, 10, 50, 50);
    EXPECT_TRUE(entity.BodyInRect({0, 0, 100, 100}));
    // The rectangle is normalised first, so its corners may come in either order.
    EXPECT_TRUE(entity.BodyInRect({100, 100, 0, 0})); // either corner order
    EXPECT_FALSE(entity.BodyInRect({20, 0, 100, 100}));
}

TEST(CDiagramEntity, CursorsByHitCode)
{
    CDiagramEntity entity;
    const DiagramCursor expected[] = {DiagramCursor::None,     DiagramCursor::SizeAll,  DiagramCursor::SizeNWSE,
                                      DiagramCursor::SizeNS,   DiagramCursor::SizeNESW, DiagramCursor::SizeNESW,
                                      DiagramCursor::SizeNS,   DiagramCursor::SizeNWSE, DiagramCursor::SizeWE,
                                      DiagramCursor::SizeWE};
    // Opposite corners share a diagonal cursor, the two side middles SizeWE, the top and bottom
    // middles SizeNS.
    for (int32_t code = 0; code <= 9; ++code)
        EXPECT_EQ(entity.GetCursor(code), expected[code]) << code;
}

TEST(CDiagramEntity, SelectingOneMemberSelectsItsGroup)
{
    RecordingHost host;
    CDiagramEntityContainer container;
    for (int32_t group : {3, 3, 0, 4, 3}) {
        auto entity = makeEntity(0, 0, 10, 10);
        entity->SetGroup(group);
        container.Add(std::move(entity));
    }
    // Selecting one member of group 3 selects all three members. Group 0 and group 4 are not
    // joined.
    container.GetAt(1)->Select(true);
    EXPECT_TRUE(container.GetAt(0)->IsSelected());
    EXPECT_TRUE(container.GetAt(1)->IsSelected());
    EXPECT_FALSE(container.GetAt(2)->IsSelected());
    EXPECT_FALSE(container.GetAt(3)->IsSelected());
    EXPECT_TRUE(container.GetAt(4)->IsSelected());
    EXPECT_GT(host.selectionShown, 0);

    // Deselecting reaches only the entity itself; its group stays selected.
    container.GetAt(1)->Select(false);
    EXPECT_FALSE(container.GetAt(1)->IsSelected());
    EXPECT_TRUE(container.GetAt(0)->IsSelected());
    EXPECT_TRUE(container.GetAt(4)->IsSelected());
}

TEST(CDiagramEntity, CommandsActOnlyOnSelectedEntities)
{
    CDiagramEntityContainer container;
    container.Add(makeEntity(0, 0, 10, 10, u"a"));
    container.Add(makeEntity(0, 0, 10, 10, u"b"));
    CDiagramEntity* a = container.GetAt(0);
    for (int32_t command = CMD_CUT; command <= CMD_BOTTOM; ++command)
        EXPECT_EQ(a->DoMessage(command, nullptr, nullptr), 0) << command;
    EXPECT_EQ(container.GetSize(), 2);
    EXPECT_FALSE(container.CanUndo());

    a->Select(true);
    EXPECT_EQ(a->DoMessage(CMD_UP, nullptr, nullptr), 1);
    EXPECT_EQ(container.GetAt(1), a);
    // Duplicate appends a clone offset by 10 and moves the selection from the original to it.
    EXPECT_EQ(a->DoMessage(CMD_DUPLICATE, nullptr, nullptr), 1);
    EXPECT_EQ(container.GetSize(), 3);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(container.GetAt(2)->IsSelected());
    EXPECT_EQ(container.GetAt(2)->GetRect(), (CDiagramRect{10, 10, 20, 20}));

    // Cut deletes the entity from inside its own command: nothing may touch it after.
    CDiagramEntity* copy = container.GetAt(2);
    // The count is the number of objects acted on, 1 here, and the cut clone ends up on the
    // clipboard.
    EXPECT_EQ(container.SendMessageToObjects(CMD_CUT, MessageTargets::SelectedOnly, nullptr, nullptr,
                                             MarkModified::Yes),
              1);
    EXPECT_EQ(container.GetSize(), 2);
    EXPECT_EQ(container.IndexOf(copy), -1);
    EXPECT_EQ(container.ClipboardCount(), 1);
}

TEST(CDiagramEntity, CopyTakesEverythingButTheClickState)
{
    CDiagramEntity::ResetHighestGroup();
    CDiagramEntityContainer container;
    auto source = makeEntity(1, 2, 30, 40, u"name");
    source->SetTitle(u"title");
    source->SetGroup(7);
    source->SetLock(4, true);
    source->SetMarkerSize(4, 6);
    source->SetConstraints(2, 3, 90, 80);
    source->SetClickToggle(true);
    source->SetLastClickPoint({5, 5});
    container.Add(std::move(source));
    // Resetting after Add shows that Clone itself raises the highest group to the copied 7.
    CDiagramEntity::ResetHighestGroup();

    std::unique_ptr<CDiagramEntity> clone = container.GetAt(0)->Clone();
    EXPECT_NE(dynamic_cast<TestEntity*>(clone.get()), nullptr);
    EXPECT_EQ(clone->GetParent(), &container);
    EXPECT_EQ(clone->GetType(), u"test");
    EXPECT_EQ(clone->GetName(), u"name");
    EXPECT_EQ(clone->GetTitle(), u"title");
    EXPECT_EQ(clone->GetGroup(), 7);
    EXPECT_EQ(CDiagramEntity::GetHighestGroup(), 7);
    EXPECT_EQ(clone->GetLock(), 4u);
    EXPECT_EQ(clone->GetMarkerSize(), (CDiagramPoint{4, 6}));
    EXPECT_EQ(clone->GetMinimumSize(), (CDiagramPoint{2, 3}));
    EXPECT_EQ(clone->GetMaximumSize(), (CDiagramPoint{90, 80}));
    EXPECT_EQ(clone->GetRect(), (CDiagramRect{1, 2, 30, 40}));
    // The click toggle and last click point go back to their defaults, -100,0 for the point,
    // instead of being copied.
    EXPECT_FALSE(clone->GetClickToggle());
    EXPECT_EQ(clone->GetLastClickPoint(), (CDiagramPoint{-100, 0}));
    // CloneDetached gives the copy no parent, unlike Clone, which keeps the container.
    EXPECT_EQ(container.GetAt(0)->CloneDetached()->GetParent(), nullptr);
}

TEST(CDiagramEntity, PopupListsTheMenuInOrder)
{
    const auto items = CDiagramEntity::PopupItems();
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0].command, CMD_CUT);
    EXPECT_EQ(std::u16string(items[7].caption), u"To back");
    EXPECT_EQ(items[8].command, 0);
    EXPECT_EQ(items[9].command, CMD_PROPERTIES);
}

TEST(CDiagramEntity, DrawsItsRectangleAndMarkersAtTheZoom)
{
    gfx::Surface surface(60, 60);
    ASSERT_TRUE(surface.isValid());
    gfx::DeviceContext dc(surface);
    CDiagramEntity entity;
    entity.SetRect(5, 5, 20, 15);
    // At zoom 2 the rectangle 5,5,20,15 covers 10,10 to 40,30. The outline is black, the fill
    // white, and pixels outside stay 0.
    entity.DrawObject(dc, 2.0); // 10, 10, 40, 30 on the surface
    EXPECT_DOUBLE_EQ(entity.GetZoom(), 2.0);
    EXPECT_EQ(surface.pixel(10, 10), 0xFF000000u); // outline, right and bottom edges excluded
    EXPECT_EQ(surface.pixel(39, 29), 0xFF000000u);
    EXPECT_EQ(surface.pixel(40, 20), 0u);
    EXPECT_EQ(surface.pixel(25, 20), 0xFFFFFFFFu);
    EXPECT_EQ(surface.pixel(7, 7), 0u); // no markers while unselected

    entity.Select(true);
    entity.DrawObject(dc, 2.0);
    // Markers are 8 by 8 around the scaled points: the top-left corner 10,10 gives 6 to 14.
    EXPECT_EQ(surface.pixel(7, 7), 0xFF000000u);   // top-left marker 6..14
    EXPECT_EQ(surface.pixel(25, 7), 0xFF000000u);  // top-middle
    EXPECT_EQ(surface.pixel(43, 20), 0xFF000000u); // right-middle
    EXPECT_EQ(surface.pixel(25, 20), 0xFFFFFFFFu);
    // Each marker ringed in white, so that it shows on a black page.
    EXPECT_EQ(surface.pixel(5, 10), 0xFFFFFFFFu);
    // The top-middle marker starts at y 6, so its white ring is at y 5 and y 4 is untouched.
    EXPECT_EQ(surface.pixel(25, 5), 0xFFFFFFFFu);
    EXPECT_EQ(surface.pixel(25, 4), 0u);

    // Markers of exactly 5 by 4 are drawn at the corners only.
    gfx::Surface small(60, 60);
    gfx::DeviceContext smallDc(small);
    entity.SetMarkerSize(5, 4);
    entity.DrawObject(smallDc, 2.0);
    // With 5-by-4 markers, 9,9 is black and 7,9 falls on the white ring, while the top-middle
    // place at 25,9 is empty.
    EXPECT_EQ(small.pixel(9, 9), 0xFF000000u);
    EXPECT_EQ(small.pixel(7, 9), 0xFFFFFFFFu);
    EXPECT_EQ(small.pixel(25, 9), 0u);
}
