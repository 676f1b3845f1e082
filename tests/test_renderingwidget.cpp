// The rendering widget and its dock: the renewed singleton, the clear and
// the pending clear, the size fixed to the viewport, and the dock's paint and
// resize.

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

// The viewport, read from the widget's context.
std::array<GLint, 4> Viewport()
{
    std::array<GLint, 4> viewport {};
    Widget()->makeCurrent();
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    return viewport;
}

// How far the modelview matrix moves along x.
GLfloat TranslationX()
{
    std::array<GLfloat, 16> matrix {};
    Widget()->makeCurrent();
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix.data());
    return matrix[12];
}

// Sets a red clear colour in the widget's context, then repaints the dock
// (grow 0) or makes it larger by grow pixels each way.
void RedThenDockEvent(RenderingDockWidget* dock, int grow)
{
    Widget()->makeCurrent();
    glClearColor(1, 0, 0, 1);
    if (grow == 0)
        dock->repaint();
    else
        dock->resize(dock->width() + grow, dock->height() + grow);
    QApplication::processEvents();
}

// The clear colour once it is the expected one or two seconds went by.
std::array<GLfloat, 4> ClearColorSoon(const std::array<GLfloat, 4>& expected)
{
    static_cast<void>(QTest::qWaitFor([&]() { return ReadFloats(GL_COLOR_CLEAR_VALUE) == expected; }, 2000));
    return ReadFloats(GL_COLOR_CLEAR_VALUE);
}

} // namespace

TEST(RenderingGLWidget, RecreateGivesAFreshContextClearedToBlackAndAPendingClearComesFirst)
{
    QPointer<RenderingGLWidget> first = Widget();
    EXPECT_EQ(first->parentWidget(), nullptr);
    EXPECT_FALSE(first->GetAutoBufferSwap());
    first->SetAutoBufferSwap(true);
    first->makeCurrent();
    glColor4f(0.25f, 0.25f, 0.25f, 0.25f);
    first->SetClearColor(Qt::red);
    RenderingGLWidget* second = RenderingGLWidget::Recreate();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(second, Widget());
    EXPECT_TRUE(second->GetAutoBufferSwap());
    EXPECT_EQ(second->GetClearColor(), Qt::black);
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), Rgba(0, 0, 0, 1));
    EXPECT_EQ(ReadFloats(GL_CURRENT_COLOR), Rgba(1, 1, 1, 1));
    // After a destroy (twice is harmless) the next use makes a new widget, with the swap setting.
    RenderingGLWidget::DestroyInstance();
    RenderingGLWidget::DestroyInstance();
    EXPECT_TRUE(Widget()->isValid());
    EXPECT_TRUE(Widget()->GetAutoBufferSwap());
    Widget()->SetAutoBufferSwap(false);
    RenderingGLWidget* third = RenderingGLWidget::Recreate();
    EXPECT_FALSE(third->GetAutoBufferSwap());
    // A clear made while repaints are held back is done before the next calls.
    Append("glClearColor", { "0", "1", "0", "1" });
    Widget()->setUpdatesEnabled(false);
    Widget()->Clear();
    Widget()->setUpdatesEnabled(true);
    const int next = CallsModel::GetInstance()->Next(0);
    EXPECT_EQ(next, -1);
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), Rgba(0, 1, 0, 1));
}

TEST(RenderingGLWidget, ClearUsesTheClearColourAtOnce)
{
    RenderingGLWidget::Recreate();
    Widget()->SetClearColor(Qt::red);
    EXPECT_EQ(Widget()->GetClearColor(), Qt::red);
    Widget()->Clear();
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), Rgba(1, 0, 0, 1));
    // Without a repaint request nothing is cleared yet.
    Widget()->SetClearColor(Qt::blue);
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), Rgba(1, 0, 0, 1));
    Widget()->Clear();
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), Rgba(0, 0, 1, 1));
}

TEST(RenderingGLWidget, RepaintRunsThePaintPassEvenWhenNotMappedAndANewContextViewportIsTheWholeWidget)
{
    RenderingGLWidget::DestroyInstance();
    Widget()->resize(300, 200);
    Append("glTranslatef", { "1", "0", "0" });
    QObject guard;
    int announced = 0;
    QObject::connect(CallsModel::GetInstance(), &CallsModel::CallsExecuted, &guard,
                     [&announced](int, const QString&) { ++announced; });
    // The repaint that sets the context up runs the window once, not again for the first resize.
    const int next = CallsModel::GetInstance()->Next(0);
    EXPECT_EQ(next, -1);
    EXPECT_FALSE(Widget()->isVisible());
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(TranslationX(), 1.0f);
    EXPECT_EQ(Viewport(), (std::array<GLint, 4> { 0, 0, 300, 200 }));
    // A repaint outside a step runs nothing, nor does a step while updates are held back.
    Widget()->updateGL();
    Widget()->Clear();
    Widget()->setUpdatesEnabled(false);
    const int held = CallsModel::GetInstance()->Next(0);
    Widget()->setUpdatesEnabled(true);
    EXPECT_EQ(held, -1);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(TranslationX(), 1.0f);
    const int again = CallsModel::GetInstance()->Next(0);
    EXPECT_EQ(again, -1);
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(TranslationX(), 2.0f);
    // Later sizes leave the viewport alone.
    Widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget()));
    Widget()->resize(120, 80);
    QApplication::processEvents();
    Widget()->updateGL();
    EXPECT_EQ(Viewport(), (std::array<GLint, 4> { 0, 0, 300, 200 }));
}

TEST(RenderingGLWidget, UpdateViewportFixesTheSizeAndReleaseSizeLiftsIt)
{
    QWidget parent;
    parent.resize(400, 300);
    RenderingGLWidget::DestroyInstance();
    Widget()->setParent(&parent);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    Widget()->makeCurrent();
    glViewport(10, 20, 123, 77);
    Widget()->UpdateViewport();
    EXPECT_EQ(Widget()->geometry(), QRect(10, 20, 123, 77));
    EXPECT_EQ(Widget()->minimumSize(), QSize(123, 77));
    EXPECT_EQ(Widget()->maximumSize(), QSize(123, 77));
    Widget()->resize(200, 200);
    EXPECT_EQ(Widget()->size(), QSize(123, 77));
    Widget()->ReleaseSize();
    EXPECT_EQ(Widget()->minimumSize(), QSize(0, 0));
    EXPECT_EQ(Widget()->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    Widget()->resize(200, 150);
    EXPECT_EQ(Widget()->size(), QSize(200, 150));
    RenderingGLWidget::DestroyInstance();
}

TEST(RenderingDockWidget, TakesEveryNewWidgetAndStoppedItClearsRunningItOnlyShowsWhatWasDrawn)
{
    QMainWindow window;
    RenderingDockWidget* dock = new RenderingDockWidget(&window);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    // It may stand at any side and paints its background.
    EXPECT_EQ(dock->allowedAreas(), Qt::AllDockWidgetAreas);
    EXPECT_TRUE(dock->autoFillBackground());
    RenderingGLWidget* renewed = RenderingGLWidget::Recreate();
    EXPECT_EQ(dock->widget(), renewed);
    EXPECT_EQ(renewed->parentWidget(), dock);
    // A second dock takes a new widget, away from the first; when it goes, it takes the widget with it.
    QPointer<RenderingGLWidget> taken = Widget();
    RenderingDockWidget* second = new RenderingDockWidget(&window);
    EXPECT_TRUE(taken.isNull());
    EXPECT_EQ(second->widget(), Widget());
    EXPECT_NE(dock->widget(), Widget());
    EXPECT_EQ(RenderingDockWidget::GetDocks().size(), 2);
    delete second;
    dock->AttachGLWidget();
    EXPECT_EQ(RenderingDockWidget::GetDocks().size(), 1);
    EXPECT_EQ(dock->widget(), Widget());

    window.resize(500, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Append("glColor4f", { "0.5", "0", "0", "1" });
    int executed = 0;
    QObject::connect(CallsModel::GetInstance(), &CallsModel::CallsExecuted, &window,
                     [&executed](int, const QString&) { ++executed; });
    // Stopped: a repaint or a larger dock clears to black.
    for (int grow : { 0, 10 }) {
        RedThenDockEvent(dock, grow);
        EXPECT_EQ(ClearColorSoon(Rgba(0, 0, 0, 1)), Rgba(0, 0, 0, 1)) << "stopped: cleared to black " << grow;
    }
    // Running: neither clears nor runs a call, and the size stays fixed.
    StateMachine::GetInstance()->Start(true);
    const QSize fixed = Widget()->size();
    for (int grow : { 0, 20 }) {
        RedThenDockEvent(dock, grow);
        EXPECT_EQ(ClearColorSoon(Rgba(1, 0, 0, 1)), Rgba(1, 0, 0, 1)) << "running " << grow;
    }
    EXPECT_EQ(ReadFloats(GL_CURRENT_COLOR), Rgba(1, 1, 1, 1));
    EXPECT_EQ(Widget()->size(), fixed);
    EXPECT_EQ(executed, 0);
    // The stop renews the widget inside the dock and lifts the size limits.
    QPointer<RenderingGLWidget> running = Widget();
    StateMachine::GetInstance()->Start(false);
    EXPECT_TRUE(running.isNull());
    EXPECT_EQ(dock->widget(), Widget());
    EXPECT_EQ(Widget()->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}
