// The docks of the main window while a program runs: the rendering widget keeps the size that the start fixed, and
// docking, floating and docking again any dock leaves no dock over another.
#include <gtest/gtest.h>

#include <functional>

#include "tests/ViewsTestSupport.h"

using namespace ViewsTest;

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

// Floats the dock, or docks it again where it was, and waits for it to show.
void Float(QDockWidget* dock, bool floating)
{
    dock->setFloating(floating);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dock));
    QApplication::processEvents();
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
        QApplication::processEvents();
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
        QApplication::processEvents();
        ExpectNoDockOverAnother(where);
        EXPECT_EQ(Widget()->size(), fixed) << where;
        Reset(QMessageBox::Yes);
        const bool restored = window->restoreState(arranged);
        ASSERT_TRUE(restored) << where;
        QApplication::processEvents();
        window->resize(windowSize);
        QApplication::processEvents();
        EXPECT_EQ(window->minimumSize(), QSize(400, 300)) << where << ", stopped again";
    }
}
