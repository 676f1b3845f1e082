// The rendering window in the workbench: the viewport and scissor box of a
// fresh context, automatic buffer swapping inside glBegin/glEnd, and the
// repaint when something was over the window.

#include <gtest/gtest.h>

#include <array>

#include <QScreen>

#include "tests/ViewsTestSupport.h"
#include "ui/SelectWatchDialog.h"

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
// viewport and scissor box of a fresh context, then too, are the whole widget;
// the dock can still shrink it afterwards.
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
    // After all those Resets the dock can still make its widget smaller.
    QDockWidget* rendering = Dock(window.get(), "m_RenderingDockWidget");
    const int before = Widget()->width();
    window->resizeDocks({ rendering }, { rendering->width() - 100 }, Qt::Horizontal);
    EXPECT_TRUE(QTest::qWaitFor([&]() { return Widget()->width() <= before - 90; })) << before << " to " << Widget()->width();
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

// Stopped inside glBegin/glEnd, nothing the workbench does by itself (a dialog, a watch added, another window
// taking the focus, repaints and resizes of the docks and the window) makes a call that OpenGL refuses there:
// glEnd and glFinish follow without an error and without a box, automatic swapping off and on.
TEST_F(RenderingWindow, NothingTheWorkbenchDoesInsideABlockRecordsAnError)
{
    AddCalls({ { "glEnable", { "GL_LIGHTING" } }, { "glEnable", { "GL_LIGHT0" } }, { "glBegin", { "GL_TRIANGLES" } },
               { "glNormal3f", { "0", "0", "1" } }, { "glVertex4f", { "-0.8", "-0.7", "0", "1" } }, { "glVertex4f", { "0.8", "-0.7", "0", "1" } },
               { "glVertex4f", { "0", "0.8", "0", "1" } }, { "glEnd", {} }, { "glFinish", {} } });
    auto dialog = [this](const char* menu, const char* entry, BoxAnswers::Answer answer) {
        return [=]() { BoxesOf([=]() { Action(menu, entry)->trigger(); }, { answer }); };
    };
    auto watch = BoxAnswers::As<SelectWatchDialog>([](SelectWatchDialog* dialog) {
        dialog->GetComboBox()->lineEdit()->setText(QStringLiteral("GL_CURRENT_NORMAL"));
        dialog->accept();
    });
    QDockWidget* rendering = Dock(window.get(), "m_RenderingDockWidget");
    const struct { const char* what; std::function<void()> command; } rows[] = {
        { "Add Watch", dialog("Wa&tch", "&Add Watch", watch) },
        { "Add Variable, cancelled", dialog("&Variables", "&Add Variable", BoxAnswers::Reject()) },
        { "Options", dialog("&Tools", "&Options", BoxAnswers::Click(QStringLiteral("OK"))) },
        { "About", dialog("&Help", "&About", BoxAnswers::Press(QMessageBox::Ok)) },
        { "Insert Call, cancelled", dialog("&Calls", "&Insert Call", BoxAnswers::Reject()) },
        { "Save, cancelled", dialog("&Project", "&Save", ChooseFile(QString())) },
        { "another window active", [this]() {
              QWidget other;
              other.setGeometry(window->geometry().adjusted(40, 40, -40, -40));
              other.show();
              ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
              QApplication::setActiveWindow(&other);
              QApplication::processEvents();
              other.close();
              QApplication::setActiveWindow(window.get());
          } },
        { "repaints", [&]() {
              for (QWidget* widget : std::initializer_list<QWidget*> { rendering, Widget(), window.get() })
                  widget->repaint();
              for (QDockWidget* dock : window->findChildren<QDockWidget*>())
                  dock->repaint();
          } },
        { "resizes", [&]() {
              window->resizeDocks({ rendering }, { rendering->width() - 30 }, Qt::Horizontal);
              QApplication::processEvents();
              window->resize(window->size() + QSize(7, 5));
              QApplication::processEvents();
              window->resize(window->size() - QSize(7, 5));
          } },
    };
    for (bool autoSwap : { false, true })
        for (const auto& row : rows) {
            if (editor->IsStateMachineRunning())
                Reset(QMessageBox::Yes);
            Widget()->SetAutoBufferSwap(autoSwap);
            Start();
            PressTimes(window.get(), Qt::Key_F10, 3); // glBegin has run: glNormal3f is the current call
            ASSERT_TRUE(StateMachine::GetInstance()->IsInsideBeginEnd());
            row.command();
            QApplication::processEvents();
            ASSERT_EQ(editor->GetCurrentCall(), 3) << row.what;
            const auto boxes = BoxesOf([this]() { PressTimes(window.get(), Qt::Key_F10, 6); });
            EXPECT_EQ(Titles(boxes).join("|").toStdString(), "OpenGL Program Finished!") << row.what << ", automatic swapping " << autoSwap;
            EXPECT_EQ(model->GetError(), nullptr) << row.what << ", automatic swapping " << autoSwap;
        }
}
