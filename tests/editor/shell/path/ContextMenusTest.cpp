// The right button as a person uses it in the assembled editor: press, context-menu
// event and release reach the widget in either order the platforms send them, exactly
// one menu opens, it holds the right lines, greyed as the selection allows, and
// choosing a line acts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <limits>
#include <set>
#include <thread>

#include "diagram/CDiagramEntityContainer.h"
#include "editor/document/CPropertyBase.h"
#include "editor/views/CTagsBar.h"
#include "editor/views/CTagsGrid.h"
#include "editor/views/actions/CActionsEditor.h"
#include "editor/views/panes/CObjectsBar.h"
#include "editor/views/panes/CPaneTree.h"
#include "editor/views/panes/CProjectBar.h"
#include "tests/editor/shell/path/PersonsPath.h"
#include "tests/support/XvfbSession.h"
#include "tests/support/editor/PlayedScreen.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

// How a right click reaches the widget.
enum class Delivery {
    PressMenuRelease, // X11: the context-menu event follows the press
    PressReleaseMenu, // elsewhere: it follows the release
    ThroughTheWindow, // the platform's own order, as the window system hands the events in
};

const char* nameOf(Delivery delivery)
{
    switch (delivery) {
    case Delivery::PressMenuRelease: return "press, context menu, release";
    case Delivery::PressReleaseMenu: return "press, release, context menu";
    case Delivery::ThroughTheWindow: return "through the window";
    }
    return "";
}

constexpr Delivery kDeliveries[] = {Delivery::PressMenuRelease, Delivery::PressReleaseMenu, Delivery::ThroughTheWindow};

struct MenuLine {
    QString text;
    bool enabled;
    bool operator==(const MenuLine&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MenuLine& line)
{
    return out << '"' << line.text.toStdString() << '"' << (line.enabled ? "" : " (greyed)");
}

// Watches for popup menus while a click runs: counts every menu shown, reads the lines
// of the one open and then, once ready(menu) holds (at once without one), chooses a line
// by its text (through the keyboard, as a person does) or closes it. It works from a
// timer, so it runs inside the menu's own event loop.
class MenuProbe : public QObject {
public:
    explicit MenuProbe(QString choose = {}, std::function<bool(QMenu&)> ready = {})
        : m_choose(std::move(choose)), m_ready(std::move(ready))
    {
        qApp->installEventFilter(this);
        QObject::connect(&m_poll, &QTimer::timeout, this, [this] { Poll(); });
        m_poll.start(10);
    }
    ~MenuProbe() override { qApp->removeEventFilter(this); }

    int shown = 0;
    int handled = 0;
    std::vector<MenuLine> lines; // of the last menu read
    QRect geometry;              // of the last menu read, on the screen
    bool chosen = false;

    // The click has ended and every menu it opened has been handled and closed.
    bool Settled() const { return handled == shown && !QApplication::activePopupWidget(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMenu*>(watched))
            ++shown;
        return false;
    }

private:
    void Poll()
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu == m_last)
            return;
        if (menu != m_read) {
            m_read = menu;
            geometry = menu->geometry();
            lines.clear();
            for (QAction* action : menu->actions())
                lines.push_back(action->isSeparator() ? MenuLine{QStringLiteral("-"), true}
                                                      : MenuLine{action->text(), action->isEnabled()});
        }
        if (m_ready && !m_ready(*menu))
            return;
        m_last = menu;
        ++handled;
        QAction* pick = nullptr;
        for (QAction* action : menu->actions())
            if (!m_choose.isEmpty() && !action->isSeparator() && action->text() == m_choose && action->isEnabled())
                pick = action;
        if (pick) {
            chosen = true;
            menu->setActiveAction(pick);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    }

    QString m_choose;
    std::function<bool(QMenu&)> m_ready;
    QTimer m_poll;
    QPointer<QMenu> m_read;
    QPointer<QMenu> m_last;
};

// A right click at a point of widget (a viewport), delivered as delivery says.
void rightClick(QWidget& widget, QPoint at, Delivery delivery)
{
    const QPoint global = widget.mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, global, Qt::NoModifier);
    switch (delivery) {
    case Delivery::PressMenuRelease:
        QApplication::sendEvent(&widget, &press);
        QApplication::sendEvent(&widget, &menu);
        QApplication::sendEvent(&widget, &release);
        return;
    case Delivery::PressReleaseMenu:
        QApplication::sendEvent(&widget, &press);
        QApplication::sendEvent(&widget, &release);
        QApplication::sendEvent(&widget, &menu);
        return;
    case Delivery::ThroughTheWindow: {
        QWidget* window = widget.window();
        const QPoint inWindow = widget.mapTo(window, at);
        QTest::mousePress(window->windowHandle(), Qt::RightButton, Qt::NoModifier, inWindow);
        QTest::mouseRelease(window->windowHandle(), Qt::RightButton, Qt::NoModifier, inWindow);
        return;
    }
    }
}

// Right-clicks and waits until every menu the click opened is closed again.
void clickAndSettle(QWidget& widget, QPoint at, Delivery delivery, MenuProbe& probe)
{
    rightClick(widget, at, delivery);
    ASSERT_TRUE(ShellHarness::runUntil([&] { return probe.shown > 0 && probe.Settled(); }))
        << nameOf(delivery) << ": no menu opened, or it stayed open";
}

std::vector<MenuLine> linesOf(std::initializer_list<std::pair<const char*, bool>> lines)
{
    std::vector<MenuLine> result;
    for (const auto& [text, enabled] : lines)
        result.push_back({QString::fromUtf8(text), enabled});
    return result;
}

const std::vector<MenuLine> kEntityMenu = linesOf({{"Cut", true},
                                                   {"Copy", true},
                                                   {"Duplicate", true},
                                                   {"-", true},
                                                   {"Up", true},
                                                   {"Down", true},
                                                   {"To front", true},
                                                   {"To back", true},
                                                   {"-", true},
                                                   {"Properties", true}});

std::vector<MenuLine> canvasMenu(bool selection, bool clipboard, bool several)
{
    return linesOf({{"Cut", selection},
                    {"Copy", selection},
                    {"Paste", clipboard},
                    {"Paste to position", clipboard},
                    {"-", true},
                    {"Group", several},
                    {"Ungroup", several}});
}

// The docked pane a widget lies in, if any.
QDockWidget* dockOf(QWidget* widget)
{
    while (widget && !qobject_cast<QDockWidget*>(widget))
        widget = widget->parentWidget();
    return qobject_cast<QDockWidget*>(widget);
}

class ContextMenus : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(path.Open()); }

    CDiagramEntityContainer& Page() const { return path.View()->GetContainer(); }
    QWidget& Canvas() const { return *path.Canvas(); }
    // A page point on the canvas, in client pixels.
    QPoint OnCanvas(CDiagramPoint page) const
    {
        const CDiagramRect rect = path.View()->GetEditor().VirtualToScreen({page.x, page.y, page.x + 1, page.y + 1});
        return {int(rect.left), int(rect.top)};
    }
    // A spot of the page away from every object.
    QPoint EmptySpot() const { return OnCanvas({PersonsPath::kLeft + 40, PersonsPath::kTop + PersonsPath::kHeight + 70}); }

    // One right click with probe watching; the lines of the one menu it opened.
    std::vector<MenuLine> RightClick(QWidget& widget, QPoint at, Delivery delivery, const QString& choose = {})
    {
        MenuProbe probe(choose);
        clickAndSettle(widget, at, delivery, probe);
        EXPECT_EQ(probe.shown, 1) << nameOf(delivery) << ": one menu per click";
        if (!choose.isEmpty()) {
            EXPECT_TRUE(probe.chosen) << nameOf(delivery) << ": \"" << choose.toStdString() << "\" was not there";
        }
        path.Refresh();
        return probe.lines;
    }

    PersonsPath path;
};

TEST_F(ContextMenus, AnObjectRightClickedShowsItsOwnMenuAndDuplicateMakesASecondObject)
{
    for (const Delivery delivery : kDeliveries) {
        SCOPED_TRACE(nameOf(delivery));
        Page().UnselectAll();
        const int32_t before = Page().GetSize();
        EXPECT_EQ(RightClick(Canvas(), path.LampOnCanvas().center(), delivery, QStringLiteral("Duplicate")),
                  kEntityMenu);
        ASSERT_EQ(Page().GetSize(), before + 1) << "Duplicate made no object";
        EXPECT_TRUE(Page().GetAt(before)->IsSelected()) << "the copy alone stays selected";
        EXPECT_FALSE(path.Lamp().IsSelected());
    }
}

// Each line of the object's menu acts on the object right-clicked, one after the other
// on a lamp with its copy lying over it.
TEST_F(ContextMenus, EveryLineOfTheObjectsMenuActs)
{
    Page().SelectAll();
    path.View()->GetEditor().DuplicateSelected(); // the copy lies 10 pixels down and right
    ASSERT_EQ(Page().GetSize(), 2);
    const auto lampAt = [&](int32_t index) { return Page().GetAt(index)->GetRect().left == PersonsPath::kLeft; };
    // A spot of the lamp that the copy leaves free.
    const QPoint lamp = path.LampOnCanvas().topLeft() + QPoint(4, 4);
    QDockWidget* properties = path.Frame().PaneDock(FramePane::Properties);
    ASSERT_NE(properties, nullptr);
    properties->hide();

    struct Step {
        const char* line;
        std::function<bool()> acted;
    };
    const Step steps[] = {
        {"To front", [&] { return lampAt(1); }},
        {"Down", [&] { return lampAt(0); }},
        {"Up", [&] { return lampAt(1); }},
        {"To back", [&] { return lampAt(0); }},
        {"Properties", [&] { return properties->isVisible(); }},
        {"Copy", [&] { return Page().ClipboardCount() == 1 && Page().GetSize() == 2; }},
        {"Cut", [&] { return Page().GetSize() == 1 && !lampAt(0) && Page().ClipboardCount() == 1; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        Page().UnselectAll();
        EXPECT_EQ(RightClick(Canvas(), lamp, Delivery::PressMenuRelease, QString::fromLatin1(step.line)), kEntityMenu);
        EXPECT_TRUE(step.acted());
    }
}

TEST_F(ContextMenus, AnActionHeldBackInThePaneGoesWithTheObjectTheMenuDuplicates)
{
    path.SelectLamp();
    ASSERT_TRUE(path.shell.app->Commands().execute(PersonsPath::kGoToPage));
    ASSERT_TRUE(path.Actions().Editor().IsDirty()) << "the action is held back in the pane";
    EXPECT_EQ(RightClick(Canvas(), path.LampOnCanvas().center(), Delivery::PressMenuRelease, QStringLiteral("Duplicate")),
              kEntityMenu);
    ASSERT_EQ(Page().GetSize(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        const CPropertyBase* script = path.View()->GetObjectAt(i)->FindProperty(u"Behavior", u"_Action script");
        ASSERT_NE(script, nullptr);
        EXPECT_NE(script->GetValueText().find(u"Go to page"), std::u16string::npos) << "object " << i;
    }
}

TEST_F(ContextMenus, AnEmptySpotShowsTheCanvasMenuGreyedAsTheSelectionAndClipboardAllow)
{
    for (const Delivery delivery : kDeliveries) {
        SCOPED_TRACE(nameOf(delivery));
        Page().UnselectAll();
        EXPECT_EQ(RightClick(Canvas(), EmptySpot(), delivery), canvasMenu(false, false, false));
    }
}

// With several objects selected a right click on one of them keeps the selection and
// shows the canvas menu; each of its lines acts on the whole selection.
TEST_F(ContextMenus, EveryLineOfTheCanvasMenuActsOnTheSelection)
{
    Page().SelectAll();
    path.View()->GetEditor().DuplicateSelected();
    ASSERT_EQ(Page().GetSize(), 2);
    const QPoint lamp = path.LampOnCanvas().topLeft() + QPoint(4, 4);
    const auto groups = [&] {
        std::vector<int32_t> result;
        for (int32_t i = 0; i < Page().GetSize(); ++i)
            result.push_back(Page().GetAt(i)->GetGroup());
        return result;
    };
    struct Step {
        const char* line;
        bool clipboard; // "Paste" and "Paste to position" enabled
        std::function<bool()> acted;
    };
    const Step steps[] = {
        {"Group", false, [&] { return groups()[0] != 0 && groups()[0] == groups()[1]; }},
        {"Ungroup", false, [&] { return groups() == std::vector<int32_t>{0, 0}; }},
        {"Copy", false, [&] { return Page().ClipboardCount() == 2 && Page().GetSize() == 2; }},
        {"Paste", true, [&] { return Page().GetSize() == 4 && Page().GetSelectCount() == 2; }},
        {"Cut", true, [&] { return Page().GetSize() == 0 && Page().ClipboardCount() == 4; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        Page().SelectAll();
        EXPECT_EQ(RightClick(Canvas(), lamp, Delivery::PressMenuRelease, QString::fromLatin1(step.line)),
                  canvasMenu(true, step.clipboard, true));
        EXPECT_TRUE(step.acted());
    }
}

TEST_F(ContextMenus, PasteToPositionPutsTheCopyTwentyPixelsUpAndLeftOfTheClick)
{
    Page().UnselectAll();
    (void)RightClick(Canvas(), path.LampOnCanvas().center(), Delivery::PressMenuRelease, QStringLiteral("Copy"));
    int step = 0;
    for (const Delivery delivery : kDeliveries) {
        SCOPED_TRACE(nameOf(delivery));
        Page().UnselectAll();
        const CDiagramPoint click{PersonsPath::kLeft + 50 + 30 * step, PersonsPath::kTop + PersonsPath::kHeight + 90};
        ++step;
        const int32_t before = Page().GetSize();
        EXPECT_EQ(RightClick(Canvas(), OnCanvas(click), delivery, QStringLiteral("Paste to position")),
                  canvasMenu(false, true, false));
        ASSERT_EQ(Page().GetSize(), before + 1);
        const CDiagramRect copy = Page().GetAt(before)->GetRect();
        EXPECT_EQ(copy.left, click.x - 20);
        EXPECT_EQ(copy.top, click.y - 20);
        EXPECT_EQ(copy.Width(), PersonsPath::kWidth);
        EXPECT_EQ(copy.Height(), PersonsPath::kHeight);
        // Undone, so that the next click finds the page empty there.
        path.View()->GetEditor().Undo(1);
        ASSERT_EQ(Page().GetSize(), before);
    }
}

// A page read from a file whose lamp holds the top group number: two pairs of texts are
// rubber-banded and grouped, one pair copied, pasted and pasted to a position, all from
// the canvas menu. Every group made stays apart from the others, and undoing every step
// gives back the numbers the file had.
TEST_F(ContextMenus, GroupsMadeOnAPageHoldingTheTopGroupNumberStayApart)
{
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    constexpr int32_t kText = 2;
    path.Lamp().SetGroup(kTop);
    // Right of the lamp, two rows of two texts.
    const CDiagramRect texts[] = {{300, 60, 400, 100}, {450, 60, 550, 100}, {300, 200, 400, 240}, {450, 200, 550, 240}};
    for (const CDiagramRect& rect : texts) {
        std::unique_ptr<CEditorObject> text = CEditorObject::CreateObject(kText, path.View()->GetPage());
        text->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        path.View()->GetEditor().AddObject(std::move(text));
    }
    path.Refresh();
    const auto groups = [&] {
        std::vector<int32_t> result;
        for (int32_t i = 0; i < Page().GetSize(); ++i)
            result.push_back(Page().GetAt(i)->GetGroup());
        return result;
    };
    const std::vector<int32_t> read = groups();
    const auto band = [&](CDiagramPoint from, CDiagramPoint to) {
        QTest::mousePress(&Canvas(), Qt::LeftButton, {}, OnCanvas(from));
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(&Canvas(), OnCanvas(from) + (OnCanvas(to) - OnCanvas(from)) * step / 4);
        QTest::mouseRelease(&Canvas(), Qt::LeftButton, {}, OnCanvas(to));
        path.Refresh();
    };
    const auto inside = [&](int32_t index) {
        const CDiagramRect rect = Page().GetAt(index)->GetRect();
        return OnCanvas({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    };

    band({290, 50}, {560, 110});
    ASSERT_EQ(Page().GetSelectCount(), 2);
    (void)RightClick(Canvas(), inside(1), Delivery::PressMenuRelease, QStringLiteral("Group"));
    band({290, 190}, {560, 250});
    ASSERT_EQ(Page().GetSelectCount(), 2);
    (void)RightClick(Canvas(), inside(3), Delivery::PressMenuRelease, QStringLiteral("Group"));
    // An empty spot, then one text of the first pair: its pair alone is selected.
    QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, EmptySpot());
    QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, inside(1));
    path.Refresh();
    EXPECT_EQ(Page().GetSelectCount(), 2);
    EXPECT_TRUE(Page().GetAt(1)->IsSelected() && Page().GetAt(2)->IsSelected());

    (void)RightClick(Canvas(), inside(1), Delivery::PressMenuRelease, QStringLiteral("Copy"));
    Page().UnselectAll();
    (void)RightClick(Canvas(), EmptySpot(), Delivery::PressMenuRelease, QStringLiteral("Paste"));
    Page().UnselectAll();
    (void)RightClick(Canvas(), EmptySpot(), Delivery::PressMenuRelease, QStringLiteral("Paste to position"));
    const std::vector<int32_t> made = groups();
    ASSERT_EQ(made.size(), 9u);
    // The lamp, the two pairs, the pasted pair and the pair pasted to the position: five
    // groups, each of its own.
    const std::vector<std::pair<std::size_t, std::size_t>> members{{0, 0}, {1, 2}, {3, 4}, {5, 6}, {7, 8}};
    std::set<int32_t> distinct;
    for (const auto& [first, second] : members) {
        EXPECT_NE(made[first], 0) << first;
        EXPECT_EQ(made[first], made[second]) << first;
        distinct.insert(made[first]);
    }
    EXPECT_EQ(distinct.size(), members.size());

    // Paste to position, Paste, both Groups undone: the numbers of the file are back.
    for (int step = 0; step < 4; ++step)
        ASSERT_TRUE(path.shell.app->Commands().execute(ToInt(CommandId::EditUndo)));
    path.Refresh();
    EXPECT_EQ(groups(), read);
    EXPECT_EQ(read.front(), kTop);
}

TEST_F(ContextMenus, TheMenuKeyOpensTheMenuThatFitsTheSelection)
{
    path.SelectLamp();
    MenuProbe probe;
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), Canvas().mapToGlobal(QPoint()), Qt::NoModifier);
    QApplication::sendEvent(&path.View()->GetCanvas(), &key);
    ASSERT_TRUE(ShellHarness::runUntil([&] { return probe.shown > 0 && probe.Settled(); }));
    EXPECT_EQ(probe.shown, 1);
    EXPECT_EQ(probe.lines, kEntityMenu);
    EXPECT_TRUE(path.Lamp().IsSelected());
}

// Every other right-click menu of the frame, one right click each in both orders.
TEST_F(ContextMenus, EveryPaneOpensItsOwnMenuOncePerClick)
{
    path.SelectLamp();
    ASSERT_TRUE(path.AddGoToSecondPage());
    path.Refresh();
    path.Frame().RebuildObjectsPane();
    path.Refresh();

    CPaneTree* project = path.Frame().ProjectBar()->Tree();
    CPaneTree* objects = path.Frame().ObjectsBar()->Tree();
    CActionsEditor& actions = path.Actions().Editor();
    CTagsGrid& tags = path.Frame().TagsBar()->Grid();
    auto* tabs = path.Frame().MdiArea()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(project->topLevelItem(0), nullptr);
    ASSERT_NE(objects->topLevelItem(0), nullptr);
    ASSERT_NE(objects->topLevelItem(0)->child(0), nullptr);
    QTreeWidgetItem* action = nullptr;
    for (int32_t entry = 0; entry < int32_t(actions.Entries().size()) && !action; ++entry)
        if (actions.IsActionRow(entry))
            action = actions.EntryItem(entry);
    ASSERT_NE(action, nullptr) << "the action added is not on the actions pane";

    struct Row {
        const char* where;
        QWidget* raise; // a docked pane is brought forward first
        QWidget* widget;
        std::function<QPoint()> at;
        std::vector<MenuLine> firstLines;
    };
    const auto centreOf = [](QTreeWidget* tree, QTreeWidgetItem* item) {
        return [tree, item] { return tree->visualItemRect(item).center(); };
    };
    const std::vector<Row> rows = {
        {"project root", project, project->viewport(), centreOf(project, project->topLevelItem(0)),
         linesOf({{"Insert new page at top", true}, {"Insert new page at bottom", true}})},
        {"project page", project, project->viewport(), centreOf(project, project->topLevelItem(0)->child(0)),
         linesOf({{"Insert new page before", true}, {"Append new page after ", true}, {"Rename", true}})},
        {"objects pane object", objects, objects->viewport(),
         centreOf(objects, objects->topLevelItem(0)->child(0)), linesOf({{"Rename", true}, {"Delete", true}})},
        {"tags pane", &tags, tags.viewport(), [&tags] { return tags.viewport()->rect().center(); },
         linesOf({{"Add new numeric tag", true}, {"Add new string tag", true}})},
        {"actions pane action row", &actions, actions.viewport(), centreOf(&actions, action),
         linesOf({{"Add trigger...", true}, {"Duplicate", true}, {"Delete", true}})},
        {"page tab", nullptr, tabs, [tabs] { return tabs->tabRect(0).center(); }, linesOf({{"&Windows...", true}})},
    };
    for (const Row& row : rows) {
        for (const Delivery delivery : kDeliveries) {
            SCOPED_TRACE(std::string(row.where) + ", " + nameOf(delivery));
            if (QDockWidget* dock = dockOf(row.raise)) {
                dock->show();
                dock->raise();
            }
            path.Refresh();
            const std::vector<MenuLine> lines = RightClick(*row.widget, row.at(), delivery);
            ASSERT_GE(lines.size(), row.firstLines.size());
            EXPECT_EQ(std::vector<MenuLine>(lines.begin(), lines.begin() + row.firstLines.size()), row.firstLines);
        }
    }
}

// Under a real X server: a real right click on the canvas opens the canvas menu, kept
// as a screenshot. Run by ContextMenusUnderXvfb as a program of its own; skipped otherwise.
constexpr const char* kScenarioFolder = "VX_CONTEXT_MENU_FOLDER";
constexpr const char* kClickFile = "click.txt";
constexpr const char* kShotFile = "canvas_menu.png";
constexpr int kTimeoutMs = 60000;

TEST(ContextMenuScenario, ARealRightClickOnThePageOpensTheCanvasMenu)
{
    const char* folder = std::getenv(kScenarioFolder);
    if (!folder)
        GTEST_SKIP() << "run by ContextMenusUnderXvfb under its X server";
    const fs::path dir(folder);
    PersonsPath path;
    ASSERT_TRUE(path.OpenOnScreen());
    path.View()->GetContainer().UnselectAll();
    path.Refresh();
    // The lamp copied, so that both paste lines stand enabled in the picture.
    path.View()->GetContainer().SelectAll();
    path.View()->GetEditor().Copy();
    path.View()->GetContainer().UnselectAll();
    path.Refresh();

    const QPoint spot = path.Canvas()->mapToGlobal(path.LampOnCanvas().bottomLeft() + QPoint(60, 80));
    const QImage before = grabScreen();
    // The menu runs its own loop until it closes: the picture is taken from the probe's
    // timer, once the menu is drawn where the page was.
    QImage shot;
    QElapsedTimer waited;
    bool drawn = false;
    MenuProbe probe({}, [&](QMenu& menu) {
        if (!waited.isValid())
            waited.start();
        const QRect area = menu.geometry();
        shot = grabScreen();
        drawn = !area.isEmpty() && shot.copy(area) != before.copy(area);
        return drawn || waited.elapsed() > kTimeoutMs;
    });
    // The parent clicks on the X server once this program says where; renamed into place
    // so that it never reads half a line.
    {
        const fs::path part = dir / "click.part";
        FILE* out = std::fopen(part.c_str(), "w");
        ASSERT_NE(out, nullptr);
        std::fprintf(out, "%d %d\n", spot.x(), spot.y());
        std::fclose(out);
        fs::rename(part, dir / kClickFile);
    }
    ASSERT_TRUE(ShellHarness::runUntil([&] { return probe.handled > 0 && probe.Settled(); }, 2 * kTimeoutMs))
        << "no menu opened on the real right click, or it stayed open";
    shot.save(QString::fromStdString((dir / kShotFile).string()));
    EXPECT_TRUE(drawn) << "the menu never showed on the screen";
    EXPECT_EQ(probe.shown, 1) << "one menu per click";
    EXPECT_EQ(probe.lines, canvasMenu(false, true, false));
    EXPECT_TRUE(probe.geometry.contains(spot + QPoint(2, 2))) << "the menu opens at the click";
}

TEST(ContextMenusUnderXvfb, ARealRightClickOnThePageOpensTheCanvasMenu)
{
    XvfbSession x(1600, 900);
    ASSERT_TRUE(x.isRunning());
    TempDir dir;
    const fs::path click = dir.path() / kClickFile;
    std::atomic<bool> ended = false;
    // The scenario runs as a child on the server; this side clicks when it says where.
    std::thread clicker([&] {
        while (!ended && !fs::exists(click))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (ended)
            return;
        int x0 = 0, y0 = 0;
        if (FILE* in = std::fopen(click.c_str(), "r")) {
            if (std::fscanf(in, "%d %d", &x0, &y0) != 2)
                x0 = y0 = 0;
            std::fclose(in);
        }
        (void)x.xdotool({"mousemove", std::to_string(x0), std::to_string(y0)});
        (void)x.xdotool({"click", "3"});
    });
    const int code = x.runThisProgram("ContextMenuScenario.ARealRightClickOnThePageOpensTheCanvasMenu", kScenarioFolder,
                                      dir.path(), 4 * kTimeoutMs);
    ended = true;
    clicker.join();
    EXPECT_EQ(code, 0) << "the scenario failed (its output is above)";
    keepScreenshots(dir.path(), {{kShotFile, "canvas_context_menu.png"}});
}

} // namespace
} // namespace vx::test
