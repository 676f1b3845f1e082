// The rendering window in the workbench: the viewport and scissor box of a
// fresh context, automatic buffer swapping inside glBegin/glEnd, and what the
// window shows when something was over it, inside glBegin/glEnd too.

#include <gtest/gtest.h>

#include <array>

#include <QExposeEvent>
#include <QScreen>

#include "tests/ViewsTestSupport.h"

using namespace ViewsTest;

namespace {

RenderingGLWidget* Widget()
{
    return RenderingGLWidget::Singleton();
}
std::array<int, 2> Size()
{
    return { Widget()->width(), Widget()->height() };
}

// The pixel of the back buffer at the widget's top right corner.
std::array<GLubyte, 4> TopRightPixel()
{
    Widget()->makeCurrent();
    std::array<GLubyte, 4> pixel {};
    glReadPixels(Widget()->width() - 1, Widget()->height() - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

// The colours that the screen shows at points of the widget ("#rrggbb",
// separated by blanks).
std::string Shown(const QVector<QPoint>& points)
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(Widget()->winId()).toImage();
    QStringList colours;
    for (const QPoint& point : points) {
        if (!shot.rect().contains(point)) {
            ADD_FAILURE() << "no pixel at " << point.x() << "," << point.y() << " of the widget's picture";
            colours << QString();
            continue;
        }
        colours << QColor(shot.pixel(point)).name();
    }
    return colours.join(' ').toStdString();
}

// True for the rendering widget's own window and the windows inside it.
bool OfTheWidget(const QObject* object)
{
    if (object == Widget()->windowHandle())
        return true;
    for (const QWidget* inside : Widget()->findChildren<QWidget*>())
        if (object == inside->windowHandle())
            return true;
    return false;
}

// True while a window other than the main window and the one that holds the widget stands over part of it.
bool AnotherWindowOver()
{
    const QRect area(Widget()->mapToGlobal(QPoint(0, 0)), Widget()->size());
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != Widget()->window() && !qobject_cast<const QMainWindow*>(top)
            && top->frameGeometry().intersects(area))
            return true;
    return false;
}

// While it lives, handles each exposure of the rendering widget's window, or of a window inside it, as the
// toolkit does and reads at once what the screen shows at the points: what the widget put on the screen while
// it handled the exposure, before the event loop runs again. An exposure handled while another window still
// stands over the widget is not read.
class ExposureWatch final : public QObject
{
public:
    explicit ExposureWatch(const QVector<QPoint>& points)
        : m_Points(points)
    {
        qApp->installEventFilter(this);
    }
    ~ExposureWatch() override { qApp->removeEventFilter(this); }

    // Waits up to five seconds for the first exposure; then the colours seen after each exposure, one
    // "#rrggbb #rrggbb" a line, each line once ("" where none came).
    std::string SeenOnce()
    {
        static_cast<void>(QTest::qWaitFor([this]() { return !m_Seen.isEmpty(); }, 5000));
        QStringList seen = m_Seen;
        seen.removeDuplicates();
        return seen.join('\n').toStdString();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose || static_cast<QExposeEvent*>(event)->region().isEmpty()
            || !OfTheWidget(watched))
            return false;
        watched->event(event);
        if (!AnotherWindowOver())
            m_Seen << QString::fromStdString(Shown(m_Points));
        return true;
    }

private:
    const QVector<QPoint> m_Points;
    QStringList m_Seen;
};

// Runs the command, which puts something over the widget and takes it away again; returns the colours seen at
// the points right after each exposure of the widget that followed (see ExposureWatch::SeenOnce).
std::string ShownAfterExposures(const QVector<QPoint>& points, const std::function<void()>& command)
{
    ExposureWatch watch(points);
    command();
    return watch.SeenOnce();
}

// Puts the window over the widget from its top left corner, on the screen: exactly over it, or at that size.
void OverWidget(QWidget* cover, const QSize& size = QSize())
{
    cover->setGeometry(QRect(Widget()->mapToGlobal(QPoint(0, 0)), size.isValid() ? size : Widget()->size()));
    cover->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cover));
    cover->repaint();
}

// A window that paints itself yellow.
void MakeYellow(QWidget* other)
{
    other->setPalette(QPalette(Qt::yellow));
    other->setAutoFillBackground(true);
}

// A yellow window over the widget for a moment.
void CoverWithAWindow()
{
    QWidget other;
    MakeYellow(&other);
    OverWidget(&other);
}

// A menu over the widget's top right corner, then gone again.
void UncoverTheTopRightCorner()
{
    QMenu menu;
    menu.addAction(QStringLiteral("Next Flush"));
    menu.popup(Widget()->mapToGlobal(QPoint(Widget()->width() - 40, 0)));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu));
    menu.hide();
}

// Puts the dialog exactly over the widget and closes it again.
void CoverTheWidgetAndReject(QWidget* dialog)
{
    OverWidget(dialog);
    BoxAnswers::Reject()(dialog);
}

} // namespace

class RenderingWindow : public MainWindowFixture
{
protected:
    // The first step of a run, and the new widget shown on screen and painted.
    void Start()
    {
        Action("&Next")->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget()));
        QApplication::processEvents();
    }
    QDockWidget* RenderingDock() { return Dock(window.get(), "m_RenderingDockWidget"); }
    // Ten steps with automatic swapping on all along.
    void StepTenTimesSwappingAutomatically()
    {
        for (int step = 0; step < 10; ++step) {
            Action("&Next")->trigger();
            EXPECT_TRUE(Widget()->GetAutoBufferSwap()) << step;
        }
    }
    // Chooses the menu entry and answers the dialog that it opens.
    void Choose(const char* menu, const char* entry, const BoxAnswers::Answer& answer)
    {
        BoxesOf([=]() { Action(menu, entry)->trigger(); }, { answer });
    }
    // Another window takes the focus over the main window for a moment.
    void ActivateAnotherWindow()
    {
        QWidget other;
        other.setGeometry(window->geometry().adjusted(40, 40, -40, -40));
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        QApplication::setActiveWindow(&other);
        QApplication::processEvents();
        other.close();
        QApplication::setActiveWindow(window.get());
    }
    // Repaints the rendering dock, its widget, the window and every dock.
    void RepaintEverything()
    {
        for (QWidget* widget : std::initializer_list<QWidget*> { RenderingDock(), Widget(), window.get() })
            widget->repaint();
        for (QDockWidget* dock : window->findChildren<QDockWidget*>())
            dock->repaint();
    }
    // Narrows the rendering dock, and makes the window larger and as it was again.
    void ResizeTheDockAndTheWindow()
    {
        QDockWidget* rendering = RenderingDock();
        window->resizeDocks({ rendering }, { rendering->width() - 30 }, Qt::Horizontal);
        QApplication::processEvents();
        window->resize(window->size() + QSize(7, 5));
        QApplication::processEvents();
        window->resize(window->size() - QSize(7, 5));
    }
    void FloatTheRenderingDock(bool floating)
    {
        RenderingDock()->setFloating(floating);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget()));
        QApplication::processEvents();
    }
    void CoverWithTheOptionsDialog()
    {
        BoxesOf([this]() { Action("&Tools", "&Options")->trigger(); }, { &CoverTheWidgetAndReject });
    }
    void StepIn() { Press(window.get(), Qt::Key_F10); }
    // What lay over the widget's top left corner as a block began stays on the screen there until the widget
    // repaints. Showing it repaints the dock, which shows the picture again: beside it, the widget shows the
    // picture that the block keeps, which is noted here.
    void NoteWhatShowsBeside()
    {
        QApplication::processEvents();
        beside = Shown({ QPoint(Widget()->width() - 12, Widget()->height() - 12) });
        ASSERT_TRUE(QStringList({ "#ff0000", "#0000ff" }).contains(QString::fromStdString(beside))) << beside;
    }
    void StepInFromTheMenuOverIt()
    {
        QMenu* run = Menu(window.get(), QStringLiteral("&Run"));
        run->popup(Widget()->mapToGlobal(QPoint(0, 0)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(run));
        NoteWhatShowsBeside();
        run->setActiveAction(Action("&Run", "&Next"));
        QTest::keyClick(run, Qt::Key_Return);
        ASSERT_FALSE(run->isVisible());
    }
    void StepInUnderAWindow()
    {
        QWidget other;
        MakeYellow(&other);
        OverWidget(&other, QSize(Widget()->width() / 2, Widget()->height()));
        NoteWhatShowsBeside();
        StepIn();
    }
    std::string beside;
};

// Thirty runs started and reset in the default window and in one as large as
// the screen: each new widget takes the size of the one it replaces, and the
// viewport and scissor box of a fresh context, then too, are the whole widget;
// the dock can still shrink it afterwards.
TEST_F(RenderingWindow, EveryNewWidgetKeepsTheSizeAndAFreshContextCoversIt)
{
    watchDock->AddWatch(StateAttributeId_Viewport);
    watchDock->AddWatch(StateAttributeId_ScissorBox);
    AddCalls({ { "glEnable", { "GL_SCISSOR_TEST" } },
               { "glClearColor", { "0", "1", "0", "1" } },
               { "glClear", { "GL_COLOR_BUFFER_BIT" } },
               { "glFinish", {} } });
    // What the two watches show, and the whole widget as they would show it.
    auto shown = [this]() { return ColumnTexts(watchTable, WatchTableWidget::Column_Value).join('|').toStdString(); };
    auto whole = [](const std::array<int, 2>& size) {
        return QStringLiteral("0 0 %1 %2 |0 0 %1 %2 ").arg(size[0]).arg(size[1]).toStdString();
    };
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
    QDockWidget* rendering = RenderingDock();
    const int before = Widget()->width();
    window->resizeDocks({ rendering }, { rendering->width() - 100 }, Qt::Horizontal);
    const bool shrunk = QTest::qWaitFor([&]() { return Widget()->width() <= before - 90; });
    EXPECT_TRUE(shrunk) << before << " to " << Widget()->width();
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
    const std::vector<SeenBox> boxes = BoxesOf([this]() { StepTenTimesSwappingAutomatically(); });
    EXPECT_EQ(Titles(boxes), QStringList());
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
    const struct
    {
        int steps;
        QRgb shown;
        std::array<GLfloat, 4> clearColour;
    } rows[] = {
        // Right after a start, before anything is drawn: black up to the
        // widget's right edge, beyond the 640 pixels of a new widget.
        { 1, qRgb(0, 0, 0), CallsTest::Rgba(0, 0, 0, 1) },
        // Running: the picture comes back from the buffers, nothing runs.
        { 4, qRgb(0, 0, 255), CallsTest::Rgba(0, 0, 1, 1) },
        // Stopped: the widget is cleared to black.
        { 0, qRgb(0, 0, 0), CallsTest::Rgba(0, 0, 0, 1) },
    };
    window->resizeDocks({ RenderingDock() }, { 760 }, Qt::Horizontal);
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
        const std::string seen = ShownAfterExposures({ QPoint(Widget()->width() - 1, 0) }, UncoverTheTopRightCorner);
        EXPECT_EQ(seen, QColor(row.shown).name().toStdString()) << row.steps;
        EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), row.clearColour) << row.steps;
        EXPECT_EQ(executed, executedBefore) << row.steps;
    }
}

// Stopped inside glBegin/glEnd, nothing the workbench does by itself (a dialog, a watch added, another window
// taking the focus, repaints and resizes of the docks and the window) makes a call that OpenGL refuses there:
// glEnd and glFinish follow without an error and without a box, automatic swapping off and on.
TEST_F(RenderingWindow, NothingTheWorkbenchDoesInsideABlockRecordsAnError)
{
    AddCalls({ { "glEnable", { "GL_LIGHTING" } },
               { "glEnable", { "GL_LIGHT0" } },
               { "glBegin", { "GL_TRIANGLES" } },
               { "glNormal3f", { "0", "0", "1" } },
               { "glVertex4f", { "-0.8", "-0.7", "0", "1" } },
               { "glVertex4f", { "0.8", "-0.7", "0", "1" } },
               { "glVertex4f", { "0", "0.8", "0", "1" } },
               { "glEnd", {} },
               { "glFinish", {} } });
    const BoxAnswers::Answer watch = ChooseWatch(QStringLiteral("GL_CURRENT_NORMAL"));
    const struct
    {
        const char* what;
        std::function<void()> command;
    } rows[] = {
        { "Add Watch", [=]() { Choose("Wa&tch", "&Add Watch", watch); } },
        { "Add Variable, cancelled", [this]() { Choose("&Variables", "&Add Variable", BoxAnswers::Reject()); } },
        { "Options", [this]() { Choose("&Tools", "&Options", BoxAnswers::Click(QStringLiteral("OK"))); } },
        { "About", [this]() { Choose("&Help", "&About", BoxAnswers::Press(QMessageBox::Ok)); } },
        { "Insert Call, cancelled", [this]() { Choose("&Calls", "&Insert Call", BoxAnswers::Reject()); } },
        { "Save, cancelled", [this]() { Choose("&Project", "&Save", ChooseFile(QString())); } },
        { "another window active", [this]() { ActivateAnotherWindow(); } },
        { "repaints", [this]() { RepaintEverything(); } },
        { "resizes", [this]() { ResizeTheDockAndTheWindow(); } },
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
            const std::vector<SeenBox> boxes = BoxesOf([this]() { PressTimes(window.get(), Qt::Key_F10, 6); });
            EXPECT_EQ(Titles(boxes).join("|").toStdString(), "OpenGL Program Finished!")
                << row.what << ", automatic swapping " << autoSwap;
            EXPECT_EQ(model->GetError(), nullptr) << row.what << ", automatic swapping " << autoSwap;
        }
}

// Stopped inside glBegin/glEnd, the rendering window keeps showing on the screen the picture it showed as the block
// began, whatever was over it then or later (a menu or a window over it as the block began leaves its pixels there
// until the widget repaints) and wherever its dock went; from the paint pass that runs glEnd on, it shows the
// program's picture. glFinish has shown blue; the program then clears to red, which automatic swapping shows at once,
// and draws a white triangle over the lower right half.
TEST_F(RenderingWindow, UncoveringInsideABlockKeepsThePictureAndGlEndShowsTheProgramsOwn)
{
    AddCalls({ { "glClearColor", { "0", "0", "1", "1" } },
               { "glClear", { "GL_COLOR_BUFFER_BIT" } },
               { "glFinish", {} },
               { "glClearColor", { "1", "0", "0", "1" } },
               { "glClear", { "GL_COLOR_BUFFER_BIT" } },
               { "glBegin", { "GL_TRIANGLES" } },
               { "glVertex4f", { "-1", "-1", "0", "1" } },
               { "glVertex4f", { "1", "-1", "0", "1" } },
               { "glVertex4f", { "1", "1", "0", "1" } },
               { "glEnd", {} },
               { "glFinish", {} } });
    QDockWidget* rendering = RenderingDock();
    const std::function<void()> stepIn = [this]() { StepIn(); };
    const struct
    {
        const char* what;
        bool floatFirst;
        bool keepsWhatShowsBeside;
        std::function<void()> enter;
        std::function<void()> command;
    } rows[] = {
        { "covered by a window", false, false, stepIn, CoverWithAWindow },
        { "covered by a dialog", false, false, stepIn, [this]() { CoverWithTheOptionsDialog(); } },
        { "floated", false, false, stepIn, [this]() { FloatTheRenderingDock(true); } },
        { "docked again", true, false, stepIn, [this]() { FloatTheRenderingDock(false); } },
        { "stepped in from the menu over it, covered by a window", false, true, [this]() { StepInFromTheMenuOverIt(); },
          CoverWithAWindow },
        { "stepped in under a window that then went", false, true, [this]() { StepInUnderAWindow(); }, [] {} },
    };
    for (bool autoSwap : { false, true })
        for (const auto& row : rows) {
            if (editor->IsStateMachineRunning())
                Reset(QMessageBox::Yes);
            Widget()->SetAutoBufferSwap(autoSwap);
            if (row.floatFirst)
                FloatTheRenderingDock(true);
            Start();
            PressTimes(window.get(), Qt::Key_F10, 5);
            // Above and below the triangle's edge, clear of the widget's rim.
            const QVector<QPoint> points { QPoint(12, 12), QPoint(Widget()->width() - 12, Widget()->height() - 12) };
            const std::string seen = ShownAfterExposures(points, [&row]() {
                row.enter(); // glBegin has run
                row.command();
            });
            ASSERT_TRUE(StateMachine::GetInstance()->IsInsideBeginEnd()) << row.what;
            std::string colour = autoSwap ? "#ff0000" : "#0000ff";
            if (row.keepsWhatShowsBeside)
                colour = beside;
            const std::string last = colour + ' ' + colour;
            const std::string where = std::string(row.what)
                + (autoSwap ? ", automatic swapping on" : ", automatic swapping off");
            EXPECT_EQ(seen, last) << where;
            // Through glEnd: the picture is there as the step returns.
            PressTimes(window.get(), Qt::Key_F10, 4);
            EXPECT_EQ(Shown(points), "#ff0000 #ffffff") << where;
            EXPECT_EQ(model->GetError(), nullptr) << where;
            if (rendering->isFloating())
                FloatTheRenderingDock(false);
        }
}

// The picture that a second block keeps is the one on the screen as it begins: the first block's, while nothing was
// swapped since, or the program's green, shown by glFinish, by automatic swapping, or by the first block's end made up
// as a Continue from the covered first block reaches the breakpoint inside the second.
TEST_F(RenderingWindow, UncoveringInsideTheNextBlockShowsThePictureThatBlockBeganWith)
{
    const struct
    {
        const char* what;
        bool autoSwap, finishBetween, coverFirst;
        std::string shown;
    } rows[] = {
        { "stepped, glFinish between", false, true, false, "#00ff00 #00ff00" },
        { "stepped, nothing swapped between", false, false, false, "#0000ff #0000ff" },
        { "stepped, swapped automatically", true, false, false, "#00ff00 #00ff00" },
        { "continued from the first block covered", false, false, true, "#00ff00 #00ff00" },
        { "continued from the first block covered, swapped automatically", true, false, true, "#00ff00 #00ff00" },
    };
    for (const auto& row : rows) {
        if (editor->IsStateMachineRunning())
            Reset(QMessageBox::Yes);
        model->ClearItems();
        AddCalls({ { "glClearColor", { "0", "0", "1", "1" } },
                   { "glClear", { "GL_COLOR_BUFFER_BIT" } },
                   { "glFinish", {} },
                   { "glBegin", { "GL_TRIANGLES" } },
                   { "glVertex4f", { "-1", "-1", "0", "1" } },
                   { "glVertex4f", { "1", "-1", "0", "1" } },
                   { "glVertex4f", { "1", "1", "0", "1" } },
                   { "glEnd", {} },
                   { "glClearColor", { "0", "1", "0", "1" } },
                   { "glClear", { "GL_COLOR_BUFFER_BIT" } } });
        if (row.finishBetween)
            AddCalls({ { "glFinish", {} } });
        const int inside = model->Count() + 1;
        AddCalls({ { "glBegin", { "GL_POINTS" } },
                   { "glVertex4f", { "0", "0", "0", "1" } },
                   { "glEnd", {} },
                   { "glFinish", {} } });
        model->ToggleBreakpoint(inside);
        Widget()->SetAutoBufferSwap(row.autoSwap);
        Start();
        PressTimes(window.get(), Qt::Key_F10, 4); // the first glBegin has run
        const QVector<QPoint> points { QPoint(12, 12), QPoint(Widget()->width() - 12, Widget()->height() - 12) };
        if (row.coverFirst) {
            // The first block's picture is on the screen, its cover too, before the Continue ends the block.
            const std::string first = ShownAfterExposures(points, CoverWithAWindow);
            EXPECT_EQ(first, "#0000ff #0000ff") << row.what;
            Press(window.get(), Qt::Key_F5);
        }
        for (int step = 0; step < 20 && editor->GetCurrentCall() < inside; ++step)
            Press(window.get(), Qt::Key_F10);
        ASSERT_EQ(editor->GetCurrentCall(), inside) << row.what;
        const std::string seen = ShownAfterExposures(points, CoverWithAWindow);
        EXPECT_EQ(seen, row.shown) << row.what;
    }
}

// The picture that a block keeps is the one that the last swap showed, whatever the program drew after it (with
// glClear, glDrawPixels, glBitmap, glEvalMesh1) and whatever it set for its own reads of pixels; the program's read
// buffer, pack modes and pixel transfer, its recorded error and OpenGL's error flag are as it left them. No call sets
// the pack modes: the test sets them in the program's context after its start. The program clears to #9933ff, which
// glFinish shows (and automatic swapping shows what it draws after that), and stops inside a block.
TEST_F(RenderingWindow, UncoveringInsideABlockShowsTheLastSwapWhateverTheProgramDrewOrSetForItsReads)
{
    struct Mode
    {
        GLenum pname;
        GLfloat value;
    };
    using Calls = std::vector<std::pair<QString, QStringList>>;
    const std::string plain = "#9933ff #9933ff";
    const struct
    {
        const char* what;
        Calls before;
        bool setDirectly;
        std::vector<Mode> modes;
        Calls after;
        std::string swapped;
    } rows[] = {
        { "the front buffer read",
          { { "glReadBuffer", { "GL_FRONT" } } },
          false,
          { { GL_READ_BUFFER, GL_FRONT } },
          {},
          plain },
        { "colour scales and biases",
          { { "glPixelTransferf", { "GL_RED_SCALE", "0.5" } },
            { "glPixelTransferf", { "GL_GREEN_BIAS", "0.3" } },
            { "glPixelTransferf", { "GL_BLUE_SCALE", "0.7" } },
            { "glPixelTransferf", { "GL_ALPHA_BIAS", "-0.25" } } },
          false,
          { { GL_RED_SCALE, 0.5f }, { GL_GREEN_BIAS, 0.3f }, { GL_BLUE_SCALE, 0.7f }, { GL_ALPHA_BIAS, -0.25f } },
          {},
          plain },
        { "the colour maps",
          { { "glPixelTransferf", { "GL_MAP_COLOR", "1" } } },
          false,
          { { GL_MAP_COLOR, 1 } },
          {},
          plain },
        { "pack alignment and row length",
          {},
          true,
          { { GL_PACK_ALIGNMENT, 8 }, { GL_PACK_ROW_LENGTH, 1500 } },
          {},
          plain },
        { "pack skips, byte order and bit order",
          {},
          true,
          { { GL_PACK_SKIP_ROWS, 7 }, { GL_PACK_SKIP_PIXELS, 9 }, { GL_PACK_SWAP_BYTES, 1 }, { GL_PACK_LSB_FIRST, 1 } },
          {},
          plain },
        // Drawn from the lower left corner on, over the second point.
        { "glClear",
          {},
          false,
          {},
          { { "glClearColor", { "1", "0", "0", "1" } }, { "glClear", { "GL_COLOR_BUFFER_BIT" } } },
          "#ff0000 #ff0000" },
        { "glDrawPixels",
          {},
          false,
          {},
          { { "glRasterPos4i", { "-1", "-1", "0", "1" } },
            { "glPixelZoom", { "1000", "1000" } },
            { "glDrawPixels", { "1", "1", "GL_RGB", "GL_UNSIGNED_BYTE", "yellow" } } },
          "#ffff00 #ffff00" },
        { "glBitmap",
          {},
          false,
          {},
          { { "glRasterPos4i", { "-1", "-1", "0", "1" } }, { "glBitmap", { "32", "32", "0", "0", "0", "0", "ones" } } },
          "#9933ff #ffffff" },
        { "glEvalMesh1",
          {},
          false,
          {},
          { { "glMap1d", { "GL_MAP1_VERTEX_3", "0", "1", "3", "2", "corner" } },
            { "glEnable", { "GL_MAP1_VERTEX_3" } },
            { "glMapGrid1d", { "1", "0", "1" } },
            { "glPointSize", { "64" } },
            { "glEvalMesh1", { "GL_POINT", "0", "1" } } },
          "#9933ff #ffffff" },
    };
    CallsTest::AddVariable("yellow", GLType_GLubytePtr, "255 255 0");
    CallsTest::AddVariable("ones", GLType_GLubytePtr, QStringLiteral("255 ").repeated(128).trimmed());
    CallsTest::AddVariable("corner", GLType_GLdoublePtr, "-0.95 -0.95 0 -0.95 -0.95 0");
    for (bool autoSwap : { false, true })
        for (const auto& row : rows) {
            const std::string where = std::string(row.what)
                + (autoSwap ? ", automatic swapping on" : ", automatic swapping off");
            if (editor->IsStateMachineRunning())
                Reset(QMessageBox::Yes);
            model->ClearItems();
            AddCalls(row.before);
            AddCalls({ { "glClearColor", { "0.6", "0.2", "1", "1" } },
                       { "glClear", { "GL_COLOR_BUFFER_BIT" } },
                       { "glFinish", {} } });
            AddCalls(row.after);
            AddCalls({ { "glBegin", { "GL_POINTS" } },
                       { "glVertex4f", { "0", "0", "0", "1" } },
                       { "glEnd", {} },
                       { "glFinish", {} },
                       { "glClearColor", { "0", "0", "0", "1" } } });
            Widget()->SetAutoBufferSwap(autoSwap);
            Start();
            if (row.setDirectly) {
                Widget()->makeCurrent();
                for (const Mode& mode : row.modes)
                    glPixelStorei(mode.pname, GLint(mode.value));
            }
            PressTimes(window.get(), Qt::Key_F10, int(row.before.size() + row.after.size()) + 4); // glBegin has run
            ASSERT_TRUE(StateMachine::GetInstance()->IsInsideBeginEnd()) << where;
            const QVector<QPoint> points { QPoint(12, 12), QPoint(12, Widget()->height() - 13) };
            const std::string shown = autoSwap ? row.swapped : plain;
            const std::string seen = ShownAfterExposures(points, CoverWithAWindow);
            EXPECT_EQ(seen, shown) << where;
            // Through glEnd and the glFinish after it.
            PressTimes(window.get(), Qt::Key_F10, 3);
            EXPECT_EQ(model->GetError(), nullptr) << where;
            Widget()->makeCurrent();
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << where;
            for (const Mode& mode : row.modes) {
                GLfloat value = -1;
                glGetFloatv(mode.pname, &value);
                EXPECT_EQ(value, mode.value) << where << ", mode 0x" << std::hex << mode.pname;
            }
        }
}
