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

// The colour that the screen shows at the same corner.
QRgb ShownPixel()
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(Widget()->winId()).toImage();
    return shot.isNull() ? 0 : shot.pixel(shot.width() - 1, 0) | 0xff000000u;
}

} // namespace

using RenderingWindow = MainWindowFixture;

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
    // Stepping through glBegin ... glEnd records no error, so no box comes.
    EXPECT_TRUE(BoxesOf([this]() {
                    for (int step = 0; step < 7; ++step)
                        Action("&Next")->trigger();
                }).empty());
    EXPECT_EQ(model->GetError(), nullptr);
    // The paint after glEnd swapped: the triangle is on screen.
    EXPECT_EQ(ShownPixel(), qRgb(255, 0, 0));
}
