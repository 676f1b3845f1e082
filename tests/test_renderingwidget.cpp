// The rendering widget and its dock: the renewed singleton, the pending
// clear, and the dock's paint and resize.

#include <gtest/gtest.h>

#include <array>

#include <QMainWindow>
#include <QTest>

#include "program/RenderingDockWidget.h"
#include "state/StateMachine.h"
#include "tests/CallsTestSupport.h"

using namespace CallsTest;

namespace {

RenderingGLWidget* Widget()
{
    return RenderingGLWidget::Singleton();
}

} // namespace

TEST(RenderingGLWidget, RecreateGivesAFreshContextClearedToBlackAndAPendingClearComesFirst)
{
    QPointer<RenderingGLWidget> first = Widget();
    EXPECT_FALSE(first->parentWidget() || first->GetAutoBufferSwap());
    first->SetAutoBufferSwap(true);
    first->makeCurrent();
    glColor4f(0.25f, 0.25f, 0.25f, 0.25f);
    first->SetClearColor(Qt::red);
    RenderingGLWidget* second = RenderingGLWidget::Recreate();
    EXPECT_TRUE(first.isNull() && second == Widget() && second->GetAutoBufferSwap() &&
                second->GetClearColor() == Qt::black);
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), Rgba(0, 0, 0, 1));
    EXPECT_EQ(ReadFloats(GL_CURRENT_COLOR), Rgba(1, 1, 1, 1));
    // After a destroy (twice is harmless) the next use makes a new widget, with the swap setting.
    RenderingGLWidget::DestroyInstance();
    RenderingGLWidget::DestroyInstance();
    EXPECT_TRUE(Widget()->isValid() && Widget()->GetAutoBufferSwap());
    Widget()->SetAutoBufferSwap(false);
    EXPECT_FALSE(RenderingGLWidget::Recreate()->GetAutoBufferSwap());
    // A clear made while repaints are held back is done before the next calls.
    Append("glClearColor", { "0", "1", "0", "1" });
    Widget()->setUpdatesEnabled(false);
    Widget()->Clear();
    Widget()->setUpdatesEnabled(true);
    EXPECT_EQ(CallsModel::GetInstance()->Next(0), -1);
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), Rgba(0, 1, 0, 1));
}

TEST(RenderingDockWidget, TakesEveryNewWidgetAndStoppedItClearsRunningItOnlyShowsWhatWasDrawn)
{
    QMainWindow window;
    RenderingDockWidget* dock = new RenderingDockWidget(&window);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    RenderingGLWidget* renewed = RenderingGLWidget::Recreate();
    EXPECT_TRUE(dock->widget() == renewed && renewed->parentWidget() == dock);
    // A second dock takes the widget; when it goes, it takes the widget with it.
    delete new RenderingDockWidget(&window);
    dock->AttachGLWidget();
    EXPECT_TRUE(RenderingDockWidget::GetDocks().size() == 1 && dock->widget() == Widget());

    window.resize(500, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Append("glColor4f", { "0.5", "0", "0", "1" });
    int executed = 0;
    QObject::connect(CallsModel::GetInstance(), &CallsModel::CallsExecuted, &window,
                     [&executed](int, const QString&) { ++executed; });
    // Sets a red clear colour, repaints (0) or grows the dock, and reads the
    // clear colour once the expected one came or two seconds went by.
    auto afterDockEvent = [dock](int grow, const std::array<GLfloat, 4>& expected) {
        Widget()->makeCurrent();
        glClearColor(1, 0, 0, 1);
        grow ? dock->resize(dock->width() + grow, dock->height() + grow) : dock->repaint();
        QApplication::processEvents();
        static_cast<void>(QTest::qWaitFor([&]() { return ReadFloats(GL_COLOR_CLEAR_VALUE) == expected; }, 2000));
        return ReadFloats(GL_COLOR_CLEAR_VALUE);
    };
    for (int grow : { 0, 10 })
        EXPECT_EQ(afterDockEvent(grow, Rgba(0, 0, 0, 1)), Rgba(0, 0, 0, 1)) << "stopped: cleared to black " << grow;
    // Running: neither clears nor runs a call, and the size stays fixed.
    StateMachine::GetInstance()->Start(true);
    const QSize fixed = Widget()->size();
    for (int grow : { 0, 20 })
        EXPECT_EQ(afterDockEvent(grow, Rgba(1, 0, 0, 1)), Rgba(1, 0, 0, 1)) << "running " << grow;
    EXPECT_TRUE(ReadFloats(GL_CURRENT_COLOR) == Rgba(1, 1, 1, 1) && Widget()->size() == fixed && executed == 0);
    // The stop renews the widget inside the dock and lifts the size limits.
    QPointer<RenderingGLWidget> running = Widget();
    StateMachine::GetInstance()->Start(false);
    EXPECT_TRUE(running.isNull() && dock->widget() == Widget() &&
                Widget()->maximumSize() == QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}
