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

// The pixel of the back buffer at the widget's top right corner.
std::array<GLubyte, 4> TopRightPixel()
{
    Widget()->makeCurrent();
    std::array<GLubyte, 4> pixel {};
    glReadPixels(Widget()->width() - 1, Widget()->height() - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

// The colour that the screen shows at the same corner, once the events that
// repaint the widget were handled: waits up to two seconds for the colour.
QRgb ShownPixelSoon(QRgb expected)
{
    QRgb shown = 0;
    for (int i = 0; i < 100 && shown != expected; ++i) {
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

TEST_F(RenderingWindow, AFreshContextsViewportAndScissorBoxCoverTheWholeWidget)
{
    watchDock->AddWatch(StateAttributeId_Viewport);
    watchDock->AddWatch(StateAttributeId_ScissorBox);
    AddCalls({ { "glEnable", { "GL_SCISSOR_TEST" } },
               { "glClearColor", { "0", "1", "0", "1" } },
               { "glClear", { "GL_COLOR_BUFFER_BIT" } },
               { "glFinish", {} } });
    // Before the first step (the context made at start-up), at the start of
    // the run (a new context) and while it runs.
    for (int step = 0; step < 4; ++step) {
        const QString whole = QStringLiteral("0 0 %1 %2 ").arg(Widget()->width()).arg(Widget()->height());
        for (int row = 0; row < 2; ++row)
            EXPECT_EQ(watchTable->item(row, WatchTableWidget::Column_Value)->text(), whole) << step << " " << row;
        Action("&Next")->trigger();
    }
    // The scissor test without glScissor lets glClear reach the whole widget.
    EXPECT_EQ(TopRightPixel(), (std::array<GLubyte, 4> { 0, 255, 0, 255 }));
}

TEST_F(RenderingWindow, AutomaticSwappingWaitsForTheEndOfThePrimitive)
{
    Widget()->SetAutoBufferSwap(true);
    AddCalls({ { "glColor4f", { "1", "0", "0", "1" } },
               { "glBegin", { "GL_TRIANGLES" } },
               { "glVertex4f", { "-4", "-4", "0", "1" } },
               { "glVertex4f", { "4", "-4", "0", "1" } },
               { "glVertex4f", { "0", "4", "0", "1" } },
               { "glEnd", {} },
               { "glFinish", {} } });
    Start();
    // Stepping through glBegin ... glEnd records no error, so no box comes;
    // the setting stays on all along.
    EXPECT_TRUE(BoxesOf([this]() {
                    for (int step = 0; step < 6; ++step) {
                        Action("&Next")->trigger();
                        EXPECT_TRUE(Widget()->GetAutoBufferSwap()) << step;
                    }
                }).empty());
    EXPECT_EQ(model->GetError(), nullptr);
}

TEST_F(RenderingWindow, UncoveringTheWidgetShowsThePictureWhileRunningAndClearsWhileStopped)
{
    AddCalls({ { "glClearColor", { "0", "0", "1", "1" } },
               { "glClear", { "GL_COLOR_BUFFER_BIT" } },
               { "glFinish", {} },
               { "glFinish", {} } });
    int executed = 0;
    QObject::connect(model, &CallsModel::CallsExecuted, [&executed](int, const QString&) { ++executed; });
    // A menu over the widget's top right corner, then gone again.
    auto uncover = []() {
        QMenu menu;
        for (const char* text : { "Continue", "Next", "Next Flush" })
            menu.addAction(QString::fromLatin1(text));
        menu.popup(Widget()->mapToGlobal(QPoint(Widget()->width() - 40, 0)));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu));
        menu.hide();
    };
    const struct { int steps; QRgb shown; std::array<GLfloat, 4> clearColour; } rows[] = {
        // Running: the picture comes back from the buffers, nothing runs.
        { 4, qRgb(0, 0, 255), CallsTest::Rgba(0, 0, 1, 1) },
        // Stopped: the widget is cleared to black.
        { 0, qRgb(0, 0, 0), CallsTest::Rgba(0, 0, 0, 1) },
    };
    for (const auto& row : rows) {
        if (row.steps == 0) {
            Reset(QMessageBox::Yes);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget()));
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
