// Where an object is and how large, through the real editor offscreen: whatever changed
// it (a size typed into the ribbon's boxes or the properties pane, a snapped drag of
// several objects, a reorder in the objects pane), the ribbon, the properties pane and
// the status bar show what the page holds and what Save writes.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <functional>

#include "diagram/CommandId.h"
#include "editor/objects/CEditorObject.h"
#include "editor/project/document/CProject.h"
#include "editor/shell/frame/CMainFrame.h"
#include "editor/views/page/CChildViewPage.h"
#include "editor/views/panes/CObjectsBar.h"
#include "editor/views/panes/CPaneTree.h"
#include "editor/views/properties/DPropText.h"
#include "platform/ui/ribbon/CRibbonBar.h"
#include "platform/ui/ribbon/CRibbonCategory.h"
#include "tests/editor/shell/path/EditorWithProject.h"
#include "tests/editor/views/panes/PaneHarness.h"

namespace vx::test {
namespace {

constexpr int32_t kMeterObject = 14;
constexpr std::u16string_view kPosition = u"Position & Size";

QString text(std::u16string_view value) { return QString::fromUtf16(value.data(), qsizetype(value.size())); }
// What a control shows, readable in a failure.
std::string shown(const QString& value) { return value.toStdString(); }

// Where a person types a width or a height.
enum class Entry { Ribbon, PropertiesPane };

class ShownGeometry : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(e.Open()); }

    // A click on the object on the canvas selects it alone.
    void ClickOn(const CEditorObject& object)
    {
        const CDiagramRect rect = e.Editor().VirtualToScreen(object.GetRect());
        QTest::mouseClick(e.Canvas(), Qt::LeftButton, {},
                          QPoint(int(rect.left + rect.right) / 2, int(rect.top + rect.bottom) / 2));
        e.Idle();
    }
    // Another object, then this one again: every pane fills afresh from the selection.
    void Reselect(const CEditorObject& object)
    {
        // By name: an Undo puts copies in place of the page's objects.
        ClickOn(*e.Named(u"B"));
        ClickOn(object);
    }

    QLineEdit* RibbonBox(CommandId id)
    {
        auto* box = qobject_cast<QLineEdit*>(e.Ribbon().ControlWidget(ToInt(id)));
        // The boxes stand on the Format tab: the person opens it first.
        for (int i = 0; box && i < e.Ribbon().CategoryCount(); ++i)
            if (e.Ribbon().Category(i).isAncestorOf(box))
                e.Ribbon().SetActiveCategory(i);
        return box;
    }
    QLineEdit* PaneBox(std::u16string_view caption)
    {
        auto* item = dynamic_cast<DPropText*>(e.Item(kPosition, caption));
        return item ? item->LineEdit() : nullptr;
    }
    void Type(Entry entry, std::u16string_view caption, int value)
    {
        const CommandId id = caption == u"Width" ? CommandId::SizeWidth : CommandId::SizeHeight;
        QLineEdit* box = entry == Entry::Ribbon ? RibbonBox(id) : PaneBox(caption);
        ASSERT_NE(box, nullptr) << "no box for " << text(caption).toStdString();
        typeInto(box, QString::number(value));
        e.Idle();
    }

    // The object's stored size against the pane's items, the status bar and, once the
    // person has left them (a box being typed into keeps what is typed), the ribbon's boxes.
    void ExpectShownEverywhere(const CEditorObject& object, const char* when)
    {
        const CDiagramRect rect = object.GetRect();
        const QString width = QString::number(rect.Width());
        const QString height = QString::number(rect.Height());
        ASSERT_NE(PaneBox(u"Width"), nullptr) << when;
        EXPECT_EQ(shown(PaneBox(u"Width")->text()), shown(width)) << when;
        EXPECT_EQ(shown(PaneBox(u"Height")->text()), shown(height)) << when;
        EXPECT_EQ(object.FindProperty(kPosition, u"Width")->GetInt(), rect.Width()) << when;
        EXPECT_EQ(object.FindProperty(kPosition, u"Height")->GetInt(), rect.Height()) << when;
        EXPECT_EQ(shown(e.Frame().StatusSize()), shown(width + QStringLiteral(" x ") + height)) << when;
        EXPECT_EQ(shown(e.Frame().StatusPosition()), shown(QStringLiteral("%1, %2").arg(rect.left).arg(rect.top))) << when;
        e.Canvas()->setFocus();
        e.Idle();
        EXPECT_EQ(shown(RibbonBox(CommandId::SizeWidth)->text()), shown(width)) << when;
        EXPECT_EQ(shown(RibbonBox(CommandId::SizeHeight)->text()), shown(height)) << when;
    }

    // What Save writes of the object at rect.
    void ExpectSaved(const CDiagramRect& rect)
    {
        ASSERT_TRUE(e.Run(CommandId::FileSave));
        const std::string saved = e.SavedDocument();
        for (const auto& [child, value] : {std::pair{"posLeft", rect.left}, std::pair{"posTop", rect.top},
                                           std::pair{"posRight", rect.right}, std::pair{"posBottom", rect.bottom}}) {
            const std::string element = std::string(1, '<').append(child).append(1, '>').append(std::to_string(value));
            EXPECT_NE(saved.find(element + "</"), std::string::npos) << element;
        }
    }

    EditorWithProject e;
};

struct SizeRow {
    const char* name;
    Entry entry;
};

void PrintTo(const SizeRow& row, std::ostream* out) { *out << row.name; }

class TypedSize : public ShownGeometry, public testing::WithParamInterface<SizeRow> {};

TEST_P(TypedSize, AButtonTakesTheWidthAndEveryPlaceShowsIt)
{
    CEditorObject& button = e.Add(u"K", 300, 260, kButtonObject);
    button.SetRect(300, 260, 473, 318);
    ClickOn(button);
    ASSERT_TRUE(button.IsSelected());
    ExpectShownEverywhere(button, "before");

    Type(GetParam().entry, u"Width", 300);
    EXPECT_EQ(button.GetRect(), (CDiagramRect{300, 260, 600, 318}));
    ExpectShownEverywhere(button, "after the edit");
    const std::u16string label = GetParam().entry == Entry::Ribbon ? u"Width = 300 (from ribbon)" : u"Width = 300";
    EXPECT_EQ(e.Frame().UndoLabels(CommandId::EditUndo).front(), label);
    Reselect(button);
    ExpectShownEverywhere(button, "selected again");
    ExpectSaved(button.GetRect());

    ASSERT_TRUE(e.Run(CommandId::EditUndo));
    e.Idle();
    CEditorObject* undone = e.Named(u"K");
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(undone->GetRect(), (CDiagramRect{300, 260, 473, 318}));
    Reselect(*undone);
    ExpectShownEverywhere(*undone, "after Undo");
}

TEST_P(TypedSize, AMeterKeepsThePaperAndItsLimitsAndEveryPlaceShowsThem)
{
    CEditorObject& meter = e.Add(u"M", 40, 300, kMeterObject);
    meter.SetRect(40, 300, 200, 460);
    ClickOn(meter);
    ASSERT_TRUE(meter.IsSelected());

    Type(GetParam().entry, u"Width", 100000);
    Type(GetParam().entry, u"Height", 0);
    const int32_t paper = e.Project().GetPageSize().width;
    const int32_t minimum = meter.GetMinimumSize().y;
    const CDiagramRect clamped{40, 300, paper, 300 + minimum};
    EXPECT_EQ(meter.GetRect(), clamped);
    ExpectShownEverywhere(meter, "after the edits");
    Reselect(meter);
    ExpectShownEverywhere(meter, "selected again");
    ExpectSaved(clamped);
}

INSTANTIATE_TEST_SUITE_P(Entries, TypedSize,
                         testing::Values(SizeRow{"Ribbon", Entry::Ribbon},
                                         SizeRow{"PropertiesPane", Entry::PropertiesPane}),
                         [](const testing::TestParamInfo<SizeRow>& row) { return std::string(row.param.name); });

// A number typed into a ribbon box and ended with Enter, the focus left in the box: the
// box shows what was stored at once, whether the number was taken, clamped or refused.
TEST_F(ShownGeometry, ARibbonBoxShowsTheStoredValueAfterEnterWhileItKeepsTheFocus)
{
    CEditorObject& meter = e.Add(u"M", 40, 300, kMeterObject);
    meter.SetRect(40, 300, 200, 460);
    ClickOn(meter);
    ASSERT_TRUE(meter.IsSelected());
    struct Typed {
        CommandId box;
        std::u16string_view caption;
        const char* text;
    };
    const Typed rows[] = {
        {CommandId::SizeWidth, u"Width", "100000"},
        {CommandId::SizeHeight, u"Height", "0"},
        {CommandId::PositionX, u"X", "5000"},
        {CommandId::PositionY, u"Y", "250"},
    };
    for (const Typed& row : rows) {
        SCOPED_TRACE(row.text);
        QLineEdit* box = RibbonBox(row.box);
        ASSERT_NE(box, nullptr);
        box->setFocus();
        ASSERT_TRUE(ShellHarness::runUntil([&] { return box->hasFocus(); }));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QString::fromLatin1(row.text));
        QTest::keyClick(box, Qt::Key_Return);
        e.Idle();
        ASSERT_TRUE(box->hasFocus()) << "the box keeps the focus";
        const int32_t stored = meter.FindProperty(kPosition, row.caption)->GetInt();
        EXPECT_EQ(shown(box->text()), std::to_string(stored));
        EXPECT_EQ(shown(PaneBox(row.caption)->text()), std::to_string(stored));
    }
    const int32_t paper = e.Project().GetPageSize().width;
    EXPECT_EQ(meter.GetRect(), (CDiagramRect{40, 250, paper, 250 + meter.GetMinimumSize().y}));
}

TEST_F(ShownGeometry, ASnappedDragOfTwoObjectsShowsWhereTheSnapPutThem)
{
    // B off the grid by a few pixels: the drag moves it by the anchor's snapped distance
    // and only the release puts it on the grid.
    const CDiagramPoint grid = e.Editor().GetGridSize();
    ASSERT_GT(grid.x, 4);
    ASSERT_GT(grid.y, 4);
    e.b->SetRect(20 + 3, 120 + 2, 20 + 3 + 120, 120 + 2 + 40);
    ASSERT_TRUE(e.Run(CommandId::SnapToGrid));
    ASSERT_TRUE(e.Editor().GetSnapToGrid());

    // Both picked in the objects pane, the second with Ctrl.
    CPaneTree& tree = *e.Frame().ObjectsBar()->Tree();
    e.Idle();
    QTreeWidgetItem* page = tree.topLevelItem(0);
    ASSERT_EQ(page->childCount(), 2);
    Click(tree, page->child(0));
    e.Idle();
    Click(tree, page->child(1), Qt::ControlModifier);
    e.Idle();
    ASSERT_TRUE(e.a->IsSelected() && e.b->IsSelected());

    // The editor goes idle between the moves and before the release, as it does under
    // a person's hand: the panes follow each move.
    const QPoint from = e.OnCanvas(60, 40);
    const QPoint to = from + QPoint(grid.x + 1, grid.y + 1);
    QTest::mousePress(e.Canvas(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) {
        QTest::mouseMove(e.Canvas(), from + (to - from) * step / 4);
        e.Idle();
    }
    QTest::mouseRelease(e.Canvas(), Qt::LeftButton, {}, to);
    e.Idle();

    for (const CEditorObject* object : {e.a, e.b}) {
        EXPECT_EQ(object->GetLeft(), e.Editor().SnapX(object->GetLeft()));
        EXPECT_EQ(object->GetTop(), e.Editor().SnapY(object->GetTop()));
    }
    ASSERT_NE(e.a->GetRect(), (CDiagramRect{20, 20, 140, 60})) << "the drag moved nothing";
    const CDiagramRect united = e.a->GetRect().United(e.b->GetRect());
    EXPECT_EQ(shown(e.Frame().StatusPosition()), shown(QStringLiteral("%1, %2").arg(united.left).arg(united.top)));
    EXPECT_EQ(shown(e.Frame().StatusSize()), shown(QStringLiteral("%1 x %2").arg(united.Width()).arg(united.Height())));
    // Snapped, both stand at one left: the pane's merged X shows it; their tops differ.
    ASSERT_EQ(e.a->GetRect().left, e.b->GetRect().left);
    EXPECT_EQ(shown(PaneBox(u"X")->text()), std::to_string(e.a->GetRect().left));
    EXPECT_EQ(shown(PaneBox(u"Y")->text()), "");
    EXPECT_EQ(shown(PaneBox(u"Width")->text()), "120");
}

TEST_F(ShownGeometry, AReorderInTheObjectsPaneHighlightsTheMovedObject)
{
    CEditorObject& c = e.Add(u"C", 400, 300);
    e.Idle();
    CPaneTree& tree = *e.Frame().ObjectsBar()->Tree();
    QTreeWidgetItem* page = tree.topLevelItem(0);
    ASSERT_EQ(page->childCount(), 3);

    // "A" dragged below "C": its row goes last.
    Drag(tree, page->child(0), {page->child(1), page->child(2)});
    e.Idle();
    ASSERT_EQ(e.View()->GetObjectAt(2), e.Named(u"A"));
    ASSERT_TRUE(e.Named(u"A")->IsSelected());
    EXPECT_FALSE(c.IsSelected());
    QTreeWidgetItem* current = tree.currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(shown(current->text(0)), "A");
    EXPECT_EQ(current, page->child(2));
    EXPECT_TRUE(current->font(0).bold());
    EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*>{current});
    for (int row = 0; row < 2; ++row)
        EXPECT_FALSE(page->child(row)->font(0).bold()) << row;
}

} // namespace
} // namespace vx::test
