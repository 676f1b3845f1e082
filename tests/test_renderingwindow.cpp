// The rendering window in the workbench: the viewport and scissor box of a
// fresh context, automatic buffer swapping inside glBegin/glEnd, and the
// repaint when something was over the window.

#include <gtest/gtest.h>

#include <array>

#include <QScreen>

#include "tests/ViewsTestSupport.h"

using namespace ViewsTest;

namespace {

RenderingGLWidget* Widget() { return RenderingGLWidget::Singleton(); }
std::array<int, 2> Size() { return { Widget()->width(), Widget()->height() }; }

// The pixel of the back buffer at the widget's top right corner.
std::array<GLubyte, 4> TopRightPixel()
{
    Widget()->makeCurrent();
    std::array<GLubyte, 4> pixel {};
    glReadPixels(Widget()->width() - 1, Widget()->height() - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

// The colour that the screen shows at the same corner, once the events that
// repaint the widget were handled: waits up to five seconds for the colour.
QRgb ShownPixelSoon(QRgb expected)
{
    QRgb shown = 0;
    for (int i = 0; i < 250 && shown != expected; ++i) {
        if (i)
            QTest::qWait(20);
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(Widget()->winId()).toImage();
        shown = shot.isNull() ? 0 : shot.pixel(shot.width() - 1, 0) | 0xff000000u;
    }
    return shown;
}

} // namespace

class RenderingWindow : public MainWindowFixture
{
protected:
    // The first step of a run, and the new widget shown on screen.
    void Start()
    {
        Action("&Next")->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget()));
    }
};

// Thirty runs started and reset in the default window and in one as large as
// the screen: each new widget takes the size of the one it replaces, and the
// viewport and scissor box of a fresh context, then too, are the whole widget.
TEST_F(RenderingWindow, EveryNewWidgetKeepsTheSizeAndAFreshContextCoversIt)
{
    watchDock->AddWatch(StateAttributeId_Viewport);
    watchDock->AddWatch(StateAttributeId_ScissorBox);
    AddCalls({ { "glEnable", { "GL_SCISSOR_TEST" } }, { "glClearColor", { "0", "1", "0", "1" } }, { "glClear", { "GL_COLOR_BUFFER_BIT" } }, { "glFinish", {} } });
    // What the two watches show, and the whole widget as they would show it.
    auto shown = [this]() { return ColumnTexts(watchTable, WatchTableWidget::Column_Value).join('|').toStdString(); };
    auto whole = [](const std::array<int, 2>& size) { return QStringLiteral("0 0 %1 %2 |0 0 %1 %2 ").arg(size[0]).arg(size[1]).toStdString(); };
    EXPECT_EQ(shown(), whole(Size()));
    for (const QRect& frame : { window->geometry(), QGuiApplication::primaryScreen()->availableGeometry() }) {
        window->setGeometry(frame);
        ASSERT_TRUE(QTest::qWaitFor([&]() { return window->geometry() == frame; }));
        QApplication::processEvents();
        const std::array<int, 2> size = Size();
        for (int cycle = 0; cycle < 30; ++cycle) {
            Start();
            EXPECT_EQ(shown(), whole(size)) << cycle;
            Reset(QMessageBox::Yes);
            QApplication::processEvents();
            ASSERT_EQ(Size(), size) << "window " << frame.width() << " wide, cycle " << cycle;
        }
    }
    // The scissor test without glScissor lets glClear reach the whole widget.
    Start();
    PressTimes(window.get(), Qt::Key_F10, 3);
    EXPECT_EQ(TopRightPixel(), (std::array<GLubyte, 4> { 0, 255, 0, 255 }));
}

TEST_F(RenderingWindow, AutomaticSwappingWaitsForTheEndOfThePrimitive)
{
    Widget()->SetAutoBufferSwap(true);
    AddTriangleProgram();
    Start();
    // Stepping up to glEnd through glBegin ... glEnd records no error, so no
    // box comes; the setting stays on all along.
    EXPECT_TRUE(BoxesOf([this]() {
                    for (int step = 0; step < 10; ++step) {
                        Action("&Next")->trigger();
                        EXPECT_TRUE(Widget()->GetAutoBufferSwap()) << step;
                    }
                }).empty());
    EXPECT_EQ(model->GetError(), nullptr);
}

TEST_F(RenderingWindow, UncoveringTheWidgetShowsThePictureWhileRunningAndClearsWhileStopped)
{
    AddCalls({ { "glClearColor", { "0", "0", "1", "1" } }, { "glClear", { "GL_COLOR_BUFFER_BIT" } }, { "glFinish", {} }, { "glFinish", {} } });
    int executed = 0;
    QObject::connect(model, &CallsModel::CallsExecuted, [&executed](int, const QString&) { ++executed; });
    // A menu over the widget's top right corner, then gone again.
    auto uncover = []() {
        QMenu menu;
        menu.addAction(QStringLiteral("Next Flush"));
        menu.popup(Widget()->mapToGlobal(QPoint(Widget()->width() - 40, 0)));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu));
        menu.hide();
    };
    const struct { int steps; QRgb shown; std::array<GLfloat, 4> clearColour; } rows[] = {
        // Right after a start, before anything is drawn: black up to the
        // widget's right edge, beyond the 640 pixels of a new widget.
        { 1, qRgb(0, 0, 0), CallsTest::Rgba(0, 0, 0, 1) },
        // Running: the picture comes back from the buffers, nothing runs.
        { 4, qRgb(0, 0, 255), CallsTest::Rgba(0, 0, 1, 1) },
        // Stopped: the widget is cleared to black.
        { 0, qRgb(0, 0, 0), CallsTest::Rgba(0, 0, 0, 1) },
    };
    window->resizeDocks({ Dock(window.get(), "m_RenderingDockWidget") }, { 760 }, Qt::Horizontal);
    ASSERT_TRUE(QTest::qWaitFor([]() { return Widget()->width() > 640; }));
    for (const auto& row : rows) {
        if (editor->IsStateMachineRunning()) {
            Reset(QMessageBox::Yes);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget()));
        }
        if (row.steps == 0) {
            Widget()->makeCurrent();
            glClearColor(1, 0, 0, 1);
        } else {
            Start();
            for (int step = 1; step < row.steps; ++step)
                Action("&Next")->trigger();
        }
        const int executedBefore = executed;
        uncover();
        EXPECT_EQ(ShownPixelSoon(row.shown), row.shown) << row.steps;
        EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), row.clearColour) << row.steps;
        EXPECT_EQ(executed, executedBefore) << row.steps;
    }
}
