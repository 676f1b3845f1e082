// The rendering widget and its dock: the singleton and its renewal with a
// fresh context, the paint pass, the synchronous repaint, the viewport and
// size handling, automatic buffer swapping, and the dock's paint and resize.

#include <gtest/gtest.h>

#include <QtGui/qopengl.h>

#include <array>

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTest>

#include "program/CallsModel.h"
#include "program/RenderingDockWidget.h"
#include "program/RenderingGLWidget.h"
#include "state/StateMachine.h"
#include "tests/CallsTestSupport.h"

using namespace CallsTest;

namespace {

RenderingGLWidget* Widget() { return RenderingGLWidget::Singleton(); }

std::array<GLfloat, 4> ReadFloats(GLenum what)
{
    Widget()->makeCurrent();
    std::array<GLfloat, 4> v {};
    glGetFloatv(what, v.data());
    return v;
}

std::array<GLint, 4> Viewport()
{
    Widget()->makeCurrent();
    std::array<GLint, 4> v {};
    glGetIntegerv(GL_VIEWPORT, v.data());
    return v;
}

GLfloat ModelviewTranslationX()
{
    Widget()->makeCurrent();
    GLfloat m[16] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    return m[12];
}

void CountAnnouncements(QObject* guard, int* count)
{
    QObject::connect(CallsModel::GetInstance(), &CallsModel::CallsExecuted, guard, [count](int, const QString&) { ++*count; });
}

} // namespace

TEST(RenderingGLWidget, SingletonIsRenewedByRecreateAndDestroy)
{
    RenderingGLWidget* first = Widget();
    EXPECT_EQ(first, Widget());
    EXPECT_EQ(first->parentWidget(), nullptr);
    QPointer<RenderingGLWidget> watch = first;
    RenderingGLWidget* second = RenderingGLWidget::Recreate();
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(second, Widget());
    QPointer<RenderingGLWidget> watchSecond = second;
    RenderingGLWidget::DestroyInstance();
    EXPECT_TRUE(watchSecond.isNull());
    RenderingGLWidget::DestroyInstance();
    EXPECT_NE(Widget(), nullptr);
    EXPECT_TRUE(Widget()->isValid());
}

TEST(RenderingGLWidget, AutomaticBufferSwapIsOffAndSurvivesRenewal)
{
    EXPECT_FALSE(Widget()->GetAutoBufferSwap());
    Widget()->SetAutoBufferSwap(true);
    EXPECT_TRUE(Widget()->GetAutoBufferSwap());
    EXPECT_TRUE(RenderingGLWidget::Recreate()->GetAutoBufferSwap());
    RenderingGLWidget::DestroyInstance();
    EXPECT_TRUE(Widget()->GetAutoBufferSwap());
    Widget()->SetAutoBufferSwap(false);
    EXPECT_FALSE(RenderingGLWidget::Recreate()->GetAutoBufferSwap());
}

TEST(RenderingGLWidget, RecreateGivesAFreshContextClearedToBlack)
{
    RenderingGLWidget::Recreate();
    EXPECT_EQ(Widget()->GetClearColor(), Qt::black);
    // The re-creation's clear leaves black with an alpha of 1.
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), (std::array<GLfloat, 4> { 0, 0, 0, 1 }));

    Widget()->makeCurrent();
    glClearColor(0.5f, 0.5f, 0.5f, 0.5f);
    glColor4f(0.25f, 0.25f, 0.25f, 0.25f);
    glEnable(GL_FOG);
    glMatrixMode(GL_TEXTURE);
    glTranslatef(3, 0, 0);
    Widget()->SetClearColor(Qt::red);

    RenderingGLWidget::Recreate();
    EXPECT_EQ(Widget()->GetClearColor(), Qt::black);
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), (std::array<GLfloat, 4> { 0, 0, 0, 1 }));
    EXPECT_EQ(ReadFloats(GL_CURRENT_COLOR), (std::array<GLfloat, 4> { 1, 1, 1, 1 }));
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(RenderingGLWidget, ClearUsesTheClearColourAtOnce)
{
    RenderingGLWidget::Recreate();
    Widget()->SetClearColor(Qt::red);
    EXPECT_EQ(Widget()->GetClearColor(), Qt::red);
    Widget()->Clear();
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), (std::array<GLfloat, 4> { 1, 0, 0, 1 }));
    Widget()->SetClearColor(Qt::blue);
    // Without a repaint request nothing is cleared yet.
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), (std::array<GLfloat, 4> { 1, 0, 0, 1 }));
    Widget()->Clear();
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), (std::array<GLfloat, 4> { 0, 0, 1, 1 }));
}

TEST(RenderingGLWidget, PendingClearComesBeforeTheCalls)
{
    Append("glClearColor", { "0", "1", "0", "1" });
    RenderingGLWidget::Recreate();
    // The clear is made pending while repaints are held back, so that the
    // next paint pass does both.
    Widget()->setUpdatesEnabled(false);
    Widget()->Clear();
    Widget()->setUpdatesEnabled(true);
    EXPECT_EQ(CallsModel::GetInstance()->Next(0), -1);
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), (std::array<GLfloat, 4> { 0, 1, 0, 1 }));
}

TEST(RenderingGLWidget, NewContextViewportIsTheWholeWidget)
{
    RenderingGLWidget::DestroyInstance();
    Widget()->resize(300, 200);
    Widget()->updateGL();
    EXPECT_EQ(Viewport(), (std::array<GLint, 4> { 0, 0, 300, 200 }));
    // Later sizes do not move the viewport: the widget never sets it again.
    Widget()->resize(140, 90);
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
    EXPECT_EQ(Widget()->maximumSize(), QSize(16777215, 16777215));
    Widget()->resize(200, 150);
    EXPECT_EQ(Widget()->size(), QSize(200, 150));
    RenderingGLWidget::DestroyInstance();
}

TEST(RenderingGLWidget, RepaintRunsThePaintPassEvenWhenNotMapped)
{
    // A widget that was never shown, whose context is set up by this very
    // repaint: the window runs once, not again for the first resize.
    RenderingGLWidget::DestroyInstance();
    Append("glTranslatef", { "1", "0", "0" });
    QObject guard;
    int announced = 0;
    CountAnnouncements(&guard, &announced);
    EXPECT_EQ(CallsModel::GetInstance()->Next(0), -1);
    EXPECT_FALSE(Widget()->isVisible());
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(ModelviewTranslationX(), 1.0f);
    // Repaints outside a step run nothing.
    Widget()->updateGL();
    Widget()->Clear();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(ModelviewTranslationX(), 1.0f);
    // Held-back updates are a repaint that does not happen.
    Widget()->setUpdatesEnabled(false);
    EXPECT_EQ(CallsModel::GetInstance()->Next(0), -1);
    EXPECT_EQ(announced, 1);
    Widget()->setUpdatesEnabled(true);
    EXPECT_EQ(CallsModel::GetInstance()->Next(0), -1);
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(ModelviewTranslationX(), 2.0f);
}

TEST(RenderingDockWidget, HoldsTheWidgetAndTakesEveryNewOne)
{
    QMainWindow window;
    RenderingDockWidget* dock = new RenderingDockWidget(&window);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Rendering Window"));
    EXPECT_EQ(dock->allowedAreas(), Qt::AllDockWidgetAreas);
    EXPECT_TRUE(dock->autoFillBackground());
    EXPECT_EQ(dock->widget(), Widget());
    EXPECT_TRUE(RenderingDockWidget::GetDocks().values().contains(dock));

    RenderingGLWidget* renewed = RenderingGLWidget::Recreate();
    EXPECT_EQ(dock->widget(), renewed);
    EXPECT_EQ(renewed->parentWidget(), dock);

    // A second dock takes the widget away from the first.
    RenderingDockWidget* second = new RenderingDockWidget(&window);
    EXPECT_EQ(second->widget(), Widget());
    EXPECT_NE(dock->widget(), Widget());
    RenderingGLWidget::Recreate();
    EXPECT_EQ(second->widget(), Widget());
    EXPECT_EQ(RenderingDockWidget::GetDocks().size(), 2);

    // A dock that goes takes its widget with it; the next user gets a new one.
    delete second;
    EXPECT_EQ(RenderingDockWidget::GetDocks().size(), 1);
    EXPECT_NE(Widget(), nullptr);
    dock->AttachGLWidget();
    EXPECT_EQ(dock->widget(), Widget());
}

TEST(RenderingDockWidget, StoppedItClearsRunningItOnlyShowsWhatWasDrawn)
{
    QMainWindow window;
    RenderingDockWidget* dock = new RenderingDockWidget(&window);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    window.resize(500, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    Append("glColor4f", { "0.5", "0", "0", "1" });
    QObject guard;
    int announced = 0;
    CountAnnouncements(&guard, &announced);
    StateMachine* machine = StateMachine::GetInstance();
    ASSERT_FALSE(machine->IsRunning());

    // Stopped: painting or resizing the dock clears the widget to black.
    Widget()->makeCurrent();
    glClearColor(1, 0, 0, 1);
    dock->repaint();
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), (std::array<GLfloat, 4> { 0, 0, 0, 1 }));
    Widget()->makeCurrent();
    glClearColor(1, 0, 0, 1);
    dock->resize(dock->width() + 10, dock->height() + 10);
    QApplication::processEvents();
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), (std::array<GLfloat, 4> { 0, 0, 0, 1 }));
    EXPECT_EQ(announced, 0);

    // Running: neither clears nor runs a call.
    machine->Start(true);
    ASSERT_TRUE(machine->IsRunning());
    Widget()->makeCurrent();
    glClearColor(1, 0, 0, 1);
    dock->repaint();
    const QSize fixed = Widget()->size();
    dock->resize(dock->width() + 20, dock->height() + 20);
    QApplication::processEvents();
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), (std::array<GLfloat, 4> { 1, 0, 0, 1 }));
    EXPECT_EQ(ReadFloats(GL_CURRENT_COLOR), (std::array<GLfloat, 4> { 1, 1, 1, 1 }));
    EXPECT_EQ(Widget()->size(), fixed);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(CallsModel::GetInstance()->GetBegin(), -1);

    // The stop renews the widget inside the dock and lifts the size limits.
    QPointer<RenderingGLWidget> running = Widget();
    machine->Start(false);
    EXPECT_TRUE(running.isNull());
    EXPECT_EQ(dock->widget(), Widget());
    EXPECT_EQ(Widget()->maximumSize(), QSize(16777215, 16777215));
}
