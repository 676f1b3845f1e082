// The rendering widget and its dock: the singleton renewed with a fresh
// context, the paint pass and its repaint, the viewport and size handling,
// and the dock's paint and resize.

#include <gtest/gtest.h>

#include <array>

#include <QMainWindow>
#include <QPointer>
#include <QTest>

#include "program/RenderingDockWidget.h"
#include "state/StateMachine.h"
#include "tests/CallsTestSupport.h"

using namespace CallsTest;

namespace {

RenderingGLWidget* Widget() { return RenderingGLWidget::Singleton(); }

std::array<GLint, 4> Viewport()
{
    Widget()->makeCurrent();
    std::array<GLint, 4> v {};
    glGetIntegerv(GL_VIEWPORT, v.data());
    return v;
}

// Counts the windows of calls that the model runs, for as long as it lives.
struct Announced : QObject
{
    Announced()
    {
        connect(CallsModel::GetInstance(), &CallsModel::CallsExecuted, this, [this](int, const QString&) { ++count; });
    }
    int count = 0;
};

const QSize NoLimit(16777215, 16777215);

} // namespace

TEST(RenderingGLWidget, RecreateGivesAFreshContextClearedToBlackAndAPendingClearComesFirst)
{
    QPointer<RenderingGLWidget> first = Widget();
    EXPECT_EQ(first->parentWidget(), nullptr);
    EXPECT_FALSE(first->GetAutoBufferSwap());
    first->SetAutoBufferSwap(true);
    first->makeCurrent();
    glColor4f(0.25f, 0.25f, 0.25f, 0.25f);
    glEnable(GL_FOG);
    first->SetClearColor(Qt::red);
    RenderingGLWidget* second = RenderingGLWidget::Recreate();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(second, Widget());
    EXPECT_TRUE(second->GetAutoBufferSwap());
    EXPECT_EQ(second->GetClearColor(), Qt::black);
    // The re-creation's clear leaves black with an alpha of 1.
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), Rgba(0, 0, 0, 1));
    EXPECT_EQ(ReadFloats(GL_CURRENT_COLOR), Rgba(1, 1, 1, 1));
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // Clear uses the clear colour at once, and only when asked.
    Widget()->SetClearColor(Qt::red);
    Widget()->Clear();
    Widget()->SetClearColor(Qt::blue);
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), Rgba(1, 0, 0, 1));
    Widget()->Clear();
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), Rgba(0, 0, 1, 1));

    // Destroying makes the next use create a new one, with the setting.
    QPointer<RenderingGLWidget> watch = Widget();
    RenderingGLWidget::DestroyInstance();
    RenderingGLWidget::DestroyInstance();
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(Widget()->isValid());
    EXPECT_TRUE(Widget()->GetAutoBufferSwap());
    Widget()->SetAutoBufferSwap(false);
    EXPECT_FALSE(RenderingGLWidget::Recreate()->GetAutoBufferSwap());

    // A clear made while repaints are held back is pending: the next paint
    // pass does it before the calls.
    Append("glClearColor", { "0", "1", "0", "1" });
    Widget()->setUpdatesEnabled(false);
    Widget()->Clear();
    Widget()->setUpdatesEnabled(true);
    EXPECT_EQ(CallsModel::GetInstance()->Next(0), -1);
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), Rgba(0, 1, 0, 1));
}

TEST(RenderingGLWidget, RepaintRunsThePaintPassEvenWhenNotMappedAndANewContextViewportIsTheWholeWidget)
{
    // A widget that was never shown, whose context is set up by this very
    // repaint: the window runs once, not again for the first resize.
    RenderingGLWidget::DestroyInstance();
    Widget()->resize(300, 200);
    Append("glTranslatef", { "1", "0", "0" });
    Announced announced;
    auto translationX = []() {
        Widget()->makeCurrent();
        GLfloat m[16] = {};
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        return m[12];
    };
    EXPECT_EQ(CallsModel::GetInstance()->Next(0), -1);
    EXPECT_FALSE(Widget()->isVisible());
    EXPECT_EQ(announced.count, 1);
    EXPECT_EQ(translationX(), 1.0f);
    EXPECT_EQ(Viewport(), (std::array<GLint, 4> { 0, 0, 300, 200 }));
    // Repaints outside a step run nothing; held-back updates are a repaint
    // that does not happen.
    Widget()->updateGL();
    Widget()->Clear();
    Widget()->setUpdatesEnabled(false);
    EXPECT_EQ(CallsModel::GetInstance()->Next(0), -1);
    EXPECT_EQ(announced.count, 1);
    Widget()->setUpdatesEnabled(true);
    EXPECT_EQ(CallsModel::GetInstance()->Next(0), -1);
    EXPECT_EQ(announced.count, 2);
    EXPECT_EQ(translationX(), 2.0f);

    // Later sizes do not move the viewport: the widget never sets it again.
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
    Widget()->resize(200, 200);
    EXPECT_EQ(Widget()->size(), QSize(123, 77));
    Widget()->ReleaseSize();
    EXPECT_EQ(Widget()->minimumSize(), QSize(0, 0));
    EXPECT_EQ(Widget()->maximumSize(), NoLimit);
    Widget()->resize(200, 150);
    EXPECT_EQ(Widget()->size(), QSize(200, 150));
    RenderingGLWidget::DestroyInstance();
}

TEST(RenderingDockWidget, TakesEveryNewWidgetAndStoppedItClearsRunningItOnlyShowsWhatWasDrawn)
{
    QMainWindow window;
    RenderingDockWidget* dock = new RenderingDockWidget(&window);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Rendering Window"));
    EXPECT_EQ(dock->widget(), Widget());
    RenderingGLWidget* renewed = RenderingGLWidget::Recreate();
    EXPECT_EQ(dock->widget(), renewed);
    EXPECT_EQ(renewed->parentWidget(), dock);
    // A second dock takes the widget away from the first.
    RenderingDockWidget* second = new RenderingDockWidget(&window);
    EXPECT_NE(dock->widget(), Widget());
    RenderingGLWidget::Recreate();
    EXPECT_EQ(second->widget(), Widget());
    EXPECT_EQ(RenderingDockWidget::GetDocks().size(), 2);
    // A dock that goes takes its widget with it; the next user gets a new one.
    delete second;
    EXPECT_EQ(RenderingDockWidget::GetDocks().size(), 1);
    dock->AttachGLWidget();
    EXPECT_EQ(dock->widget(), Widget());

    window.resize(500, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    Append("glColor4f", { "0.5", "0", "0", "1" });
    Announced announced;
    // Sets a red clear colour in OpenGL, then repaints (0) or resizes the
    // dock and reads the clear colour back.
    auto afterDockEvent = [dock](int grow) {
        Widget()->makeCurrent();
        glClearColor(1, 0, 0, 1);
        if (grow == 0)
            dock->repaint();
        else
            dock->resize(dock->width() + grow, dock->height() + grow);
        QApplication::processEvents();
        return ReadFloats(GL_COLOR_CLEAR_VALUE);
    };
    // Stopped: painting or resizing the dock clears the widget to black.
    EXPECT_EQ(afterDockEvent(0), Rgba(0, 0, 0, 1));
    EXPECT_EQ(afterDockEvent(10), Rgba(0, 0, 0, 1));
    // Running: neither clears nor runs a call, and the size stays fixed.
    StateMachine* machine = StateMachine::GetInstance();
    machine->Start(true);
    const QSize fixed = Widget()->size();
    EXPECT_EQ(afterDockEvent(0), Rgba(1, 0, 0, 1));
    EXPECT_EQ(afterDockEvent(20), Rgba(1, 0, 0, 1));
    EXPECT_EQ(ReadFloats(GL_CURRENT_COLOR), Rgba(1, 1, 1, 1));
    EXPECT_EQ(Widget()->size(), fixed);
    EXPECT_EQ(announced.count, 0);
    // The stop renews the widget inside the dock and lifts the size limits.
    QPointer<RenderingGLWidget> running = Widget();
    machine->Start(false);
    EXPECT_TRUE(running.isNull());
    EXPECT_EQ(dock->widget(), Widget());
    EXPECT_EQ(Widget()->maximumSize(), NoLimit);
}
