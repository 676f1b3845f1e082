// The docks of the main window while a program runs: the rendering widget keeps the size that the start fixed, and
// docking, floating and docking again any dock leaves no dock over another; the window grows to hold them, as far as
// its screen has room, and stays on its screen.
#include <gtest/gtest.h>

#include <functional>

#include <QScreen>
#include <QStatusBar>

#include "tests/ViewsTestSupport.h"
#include "tests/WindowSystemSupport.h"

using namespace ViewsTest;
using WindowSystem::WaitForTheLayout;

namespace {

RenderingGLWidget* Widget()
{
    return RenderingGLWidget::Singleton();
}

// The docks that show in the window, where they stand in it.
QMap<QString, QRect> DockedFrames(MainWindow* window)
{
    QMap<QString, QRect> frames;
    for (QDockWidget* dock : window->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (dock->isVisible() && !dock->isFloating())
            frames.insert(dock->objectName(), dock->geometry());
    return frames;
}

// Floats the dock, or docks it again where it was, and waits for it to show and for the window's layout.
void Float(QDockWidget* dock, bool floating)
{
    dock->setFloating(floating);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dock));
    ASSERT_TRUE(WaitForTheLayout(qobject_cast<QMainWindow*>(dock->parentWidget())));
}

// A rectangle in a failure's message.
std::string Text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

} // namespace

class DockLayout : public MainWindowFixture
{
protected:
    QDockWidget* DockNamed(const char* name) { return Dock(window.get(), name); }
    // The first step of a run, and the widget, fixed to its size now, shown on the screen.
    void Start()
    {
        Action("&Next")->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget()));
        ASSERT_TRUE(WaitForTheLayout(window.get()));
    }
    // The room that the window's screen has for windows, and the window's frame in it.
    QRect Room() const { return window->screen()->availableGeometry(); }
    QRect Frame() const { return window->frameGeometry(); }
    // The window in that size, its frame's left edge at x and its bottom edge `above` pixels above the room's.
    void PlaceLow(const QSize& size, int x, int above)
    {
        window->resize(size);
        ASSERT_TRUE(WaitForTheLayout(window.get()));
        window->move(x, Room().bottom() - above - Frame().height() + 1);
        ASSERT_TRUE(WaitForTheLayout(window.get()));
        ASSERT_EQ(Frame().bottom(), Room().bottom() - above);
    }
    // No two docks that show in the window lie over each other, each lies inside the window, and the rendering
    // widget inside its dock.
    void ExpectNoDockOverAnother(const std::string& where)
    {
        const QMap<QString, QRect> frames = DockedFrames(window.get());
        for (auto a = frames.cbegin(); a != frames.cend(); ++a) {
            EXPECT_TRUE(window->rect().contains(a.value())) << where << ": " << a.key().toStdString();
            for (auto b = a + 1; b != frames.cend(); ++b)
                EXPECT_FALSE(a.value().intersects(b.value()))
                    << where << ": " << a.key().toStdString() << " over " << b.key().toStdString();
        }
        EXPECT_TRUE(DockNamed("m_RenderingDockWidget")->rect().contains(Widget()->geometry())) << where;
    }
};

// The rendering window keeps the size that the start gave it, and the window makes room for every dock beside it:
// for the diagram docked again below a rendering window that had the whole column, for a dock moved into that
// column, for the rendering window floated and docked again, and moved to another area.
TEST_F(DockLayout, DockingAnyDockWhileAProgramRunsLeavesNoDockOverAnother)
{
    AddTriangleProgram();
    const QByteArray arranged = window->saveState();
    const QSize windowSize = window->size();
    const struct
    {
        const char* what;
        std::function<void()> before; // before the start
        std::function<void()> dock;
    } rows[] = {
        { "the diagram docked again below the rendering window", [this] { Float(DockNamed("m_EPCWidget"), true); },
          [this] { Float(DockNamed("m_EPCWidget"), false); } },
        { "the diagram floated and docked again", [] {},
          [this] {
              Float(DockNamed("m_EPCWidget"), true);
              Float(DockNamed("m_EPCWidget"), false);
          } },
        { "the watch window moved below the rendering window", [this] { Float(DockNamed("m_EPCWidget"), true); },
          [this] { window->addDockWidget(Qt::RightDockWidgetArea, DockNamed("m_WatchWidget")); } },
        { "the rendering window floated and docked again", [] {},
          [this] {
              Float(DockNamed("m_RenderingDockWidget"), true);
              Float(DockNamed("m_RenderingDockWidget"), false);
          } },
        // Its place in the column, kept while it floats, is lower than the size that the start fixes.
        { "the rendering window docked again above the diagram",
          [this] {
              window->resizeDocks({ DockNamed("m_RenderingDockWidget") }, { 120 }, Qt::Vertical);
              Float(DockNamed("m_RenderingDockWidget"), true);
              DockNamed("m_RenderingDockWidget")->resize(340, 280);
          },
          [this] { Float(DockNamed("m_RenderingDockWidget"), false); } },
        { "the rendering window moved to the bottom area", [this] { Float(DockNamed("m_EPCWidget"), true); },
          [this] { window->addDockWidget(Qt::BottomDockWidgetArea, DockNamed("m_RenderingDockWidget")); } },
    };
    for (const auto& row : rows) {
        const std::string where = row.what;
        row.before();
        Start();
        ExpectNoDockOverAnother(where + ", at the start");
        const QSize fixed = Widget()->size();
        row.dock();
        ASSERT_TRUE(WaitForTheLayout(window.get())) << where;
        ExpectNoDockOverAnother(where);
        EXPECT_EQ(Widget()->size(), fixed) << where;
        Reset(QMessageBox::Yes);
        const bool restored = window->restoreState(arranged);
        ASSERT_TRUE(restored) << where;
        ASSERT_TRUE(WaitForTheLayout(window.get())) << where;
        window->resize(windowSize);
        ASSERT_TRUE(WaitForTheLayout(window.get())) << where;
        EXPECT_EQ(window->minimumSize(), QSize(400, 300)) << where << ", stopped again";
    }
}

// A window placed low on its screen, that grows while a program runs to hold the diagram docked again below the
// rendering window, moves up by what it lacks: its frame, its status bar with the run's icon among it, stays inside
// the screen's room, also once the program stops; it moves no further than that, and not across.
TEST_F(DockLayout, AWindowPlacedLowThatGrowsWhileAProgramRunsMovesUpOntoItsScreen)
{
    AddTriangleProgram();
    const QRect room = Room();
    PlaceLow(QSize(800, 500), room.left() + 100, 10);
    const QRect placed = Frame();
    Float(DockNamed("m_EPCWidget"), true);
    Start();
    Action("&Next")->trigger();
    Action("&Next")->trigger();
    Float(DockNamed("m_EPCWidget"), false);
    const QRect grown = Frame();
    EXPECT_GT(grown.height(), placed.height() + 10) << Text(grown);
    EXPECT_TRUE(room.contains(grown)) << Text(grown) << " in " << Text(room);
    EXPECT_EQ(grown.bottom(), room.bottom()) << "moved up by what it lacks, no more";
    EXPECT_EQ(grown.left(), placed.left());
    const QStatusBar* status = window->statusBar();
    const QRect shownStatus(status->mapToGlobal(QPoint(0, 0)), status->size());
    EXPECT_TRUE(room.contains(shownStatus)) << Text(shownStatus);
    ExpectNoDockOverAnother("the diagram docked again below the rendering window");
    Reset(QMessageBox::Yes);
    ASSERT_TRUE(WaitForTheLayout(window.get()));
    EXPECT_EQ(Frame(), grown) << "stopped";
}

// Where the screen has too little room for every dock beside a rendering window as tall as the screen, the window
// grows to the room's height and no further, its top edge on the room's (the docks then lie over each other until the
// program stops).
TEST_F(DockLayout, AWindowGrowsNoFurtherThanItsScreenHasRoom)
{
    AddTriangleProgram();
    const QRect room = Room();
    PlaceLow(QSize(800, 500), room.left() + 50, 0);
    QDockWidget* rendering = DockNamed("m_RenderingDockWidget");
    Float(rendering, true);
    rendering->resize(340, room.height());
    ASSERT_TRUE(WaitForTheLayout(window.get()));
    Start();
    ASSERT_GT(Widget()->height(), room.height() / 2);
    Float(rendering, false);
    const QRect grown = Frame();
    EXPECT_EQ(grown.top(), room.top()) << Text(grown);
    EXPECT_EQ(grown.height(), room.height()) << Text(grown);
    EXPECT_EQ(grown.left(), room.left() + 50);
    EXPECT_TRUE(room.contains(grown)) << Text(grown) << " in " << Text(room);
}

// The same across: beside a rendering window as wide as the screen, a window placed at the right grows to the room's
// width and no further, its left edge on the room's.
TEST_F(DockLayout, AWindowGrowsNoWiderThanItsScreenHasRoom)
{
    AddTriangleProgram();
    const QRect room = Room();
    PlaceLow(QSize(800, 500), room.right() - 800 - 20, 30);
    QDockWidget* rendering = DockNamed("m_RenderingDockWidget");
    Float(rendering, true);
    rendering->resize(room.width(), 280);
    ASSERT_TRUE(WaitForTheLayout(window.get()));
    Start();
    ASSERT_GT(Widget()->width(), room.width() / 2);
    Float(rendering, false);
    const QRect grown = Frame();
    EXPECT_EQ(grown.left(), room.left()) << Text(grown);
    EXPECT_EQ(grown.width(), room.width()) << Text(grown);
    EXPECT_TRUE(room.contains(grown)) << Text(grown) << " in " << Text(room);
}
