// Running programs in the rendering widget's real OpenGL context: the
// commands and their windows, errors and announcements, and the primitive
// state that the diagram's decisions read.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QRegularExpression>

#include "core/OpenGLError.h"
#include "state/StateMachine.h"
#include "tests/CallsTestSupport.h"
#include "tests/CoreTestSupport.h"
#include "tests/GLTestFixture.h"

using namespace CallsTest;

namespace {

using Floats = std::vector<GLfloat>;
using Window = std::pair<int, int>;
using Events = std::vector<std::pair<int, QString>>;

// The result of a step that returns nothing.
const int Void = -99;

CallsModel* Model()
{
    return CallsModel::GetInstance();
}

// The current colour, read from the widget's context.
Floats CurrentColor()
{
    Floats c(4);
    RenderingGLWidget::Singleton()->makeCurrent();
    glGetFloatv(GL_CURRENT_COLOR, c.data());
    return c;
}

// The error that OpenGL holds now; reading it clears it.
int ErrorInOpenGL()
{
    RenderingGLWidget::Singleton()->makeCurrent();
    return int(glGetError());
}

void AppendAll(const std::vector<std::pair<QString, QStringList>>& calls)
{
    for (const auto& call : calls)
        Append(call.first, call.second);
}

CallsModelCallItem* RedItem(double red)
{
    return MakeItem("glColor4f", { QString::number(red), "0", "0", "1" });
}

// Appends glColor4f calls whose red components are the values.
void AppendReds(const std::vector<double>& reds)
{
    for (double red : reds)
        Model()->InsertItemBefore(Model()->Count(), RedItem(red));
}

// What the editor does at a stop and at a start.
void Stop()
{
    StateMachine::GetInstance()->Start(false);
    Model()->DeleteError();
}

int Restart()
{
    Stop();
    StateMachine::GetInstance()->Start(true);
    return 0;
}

// A new run from the start that continues from the line.
int Rerun(int from)
{
    Restart();
    return Model()->Continue(from);
}

// Gives the variable "red" a new value; 1 when it was taken.
int SetRed(GLfloat red)
{
    return int(UserVariableList::GetInstance()->SetValueByName("red", new GLValue(red)));
}

// A step that changes something and returns nothing.
std::function<int()> Done(const std::function<void()>& change)
{
    return [change]() {
        change();
        return Void;
    };
}

// Repaints, clears and resizes the widget outside a step.
int Repaint()
{
    RenderingGLWidget::Singleton()->updateGL();
    RenderingGLWidget::Singleton()->Clear();
    RenderingGLWidget::Singleton()->resize(210, 170);
    QApplication::processEvents();
    return 0;
}

// The names of the calls that the "Executed call " lines among the messages name, in order.
QStringList ExecutedCalls(const QStringList& messages)
{
    QStringList names;
    for (const QString& message : messages) {
        if (message.startsWith(QLatin1String("Executed call ")))
            names << message.mid(14).trimmed();
    }
    return names;
}

// Records what the model announces after each window.
struct Announcements : QObject
{
    static constexpr int AutoView = -100;
    Announcements()
    {
        CallsModel* m = CallsModel::GetInstance();
        connect(m, &CallsModel::CallsExecuted, this, [=](int id, const QString& text) {
            events.push_back({ id, text });
            windows.push_back({ m->GetBegin(), m->GetEnd() });
        });
        connect(m, &CallsModel::AutoViewSource, this, [this]() { events.push_back({ AutoView, QString() }); });
    }
    Events events;
    std::vector<Window> windows;
};

const Window NoWindow { -9, -9 };
const int NoError = GL_NO_ERROR;
const GLfloat White = -1, Unread = -2; // a fresh context's colour; inside glBegin and glEnd, where it cannot be read

// One step of a run: its result, the current red after it, the first error recorded, the window announced.
struct Step
{
    const char* what;
    std::function<int()> run;
    int next;
    GLfloat red;
    int error;
    Window window;
};

} // namespace

class CallsModelExecution : public GLContextTest
{
protected:
    void SetUp() override
    {
        GLContextTest::SetUp();
        Stop();
        CallsModel::DestroyInstance();
        UserVariableList::DestroyInstance();
        model = CallsModel::GetInstance();
        Restart();
    }
    void TearDown() override { Stop(); }

    int ErrorCode() const { return model->GetError() ? int(model->GetError()->GetCode()) : GL_NO_ERROR; }

    void RunSteps(const std::vector<Step>& steps)
    {
        Announcements seen;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            const size_t announced = seen.windows.size();
            const int next = step.run();
            EXPECT_EQ(next, step.next);
            if (step.red != Unread) {
                EXPECT_EQ(CurrentColor(), step.red < 0 ? Floats(4, 1) : Floats({ step.red, 0, 0, 1 }));
            }
            EXPECT_EQ(ErrorCode(), step.error);
            // The bounds are set only while the window runs.
            EXPECT_EQ(model->GetBegin(), -1);
            EXPECT_EQ(model->GetEnd(), -1);
            EXPECT_EQ(seen.windows.size() > announced ? seen.windows.back() : NoWindow, step.window);
        }
    }

    CallsModel* model = CallsModel::GetInstance();
    StateMachine* machine = StateMachine::GetInstance();
};

TEST_F(CallsModelExecution, EachCommandRunsUpToItsStopAndAnnouncesItsWindow)
{
    AppendReds({ 0, 0.125, 0.25 });
    Append("glFinish");
    AppendReds({ 0.5, 0.625 });
    model->ToggleBreakpoint(1);
    model->ToggleBreakpoint(4);
    CallsModel* m = model;
    RunSteps({
        // Continue runs the call it starts on despite its breakpoint.
        { "continue", [=] { return m->Continue(0); }, 1, 0, NoError, { 0, 1 } },
        { "continue past a glFinish", [=] { return m->Continue(1); }, 4, 0.25f, NoError, { 1, 4 } },
        { "continue to the end", [=] { return m->Continue(4); }, -1, 0.625f, NoError, { 4, 6 } },
        // Next Flush ignores the breakpoints; the glFinish is not run but becomes current, and starting on one runs it.
        { "restart", Restart, 0, White, NoError, NoWindow },
        { "next flush", [=] { return m->NextFlush(0); }, 3, 0.25f, NoError, { 0, 3 } },
        { "next flush from a glFinish", [=] { return m->NextFlush(3); }, -1, 0.625f, NoError, { 3, 6 } },
        { "next", [=] { return m->Next(1); }, 2, 0.125f, NoError, { 1, 2 } },
        { "next on the last", [=] { return m->Next(5); }, -1, 0.625f, NoError, { 5, -1 } },
        { "insert and execute", [=] { return m->InsertAndExecute(2, RedItem(0.875)); }, 3, 0.875f, NoError, { 2, 3 } },
        { "insert past the end", [=] { return m->InsertAndExecute(9, RedItem(1)); }, -1, 1, NoError, { 7, -1 } },
        { "next before the list", [=] { return m->Next(-1); }, -1, 1, NoError, NoWindow },
        { "next after the list", [=] { return m->Next(8); }, -1, 1, NoError, NoWindow },
        { "continue after the list", [=] { return m->Continue(9); }, -1, 1, NoError, NoWindow },
        { "next flush before the list", [=] { return m->NextFlush(-3); }, -1, 1, NoError, NoWindow },
        { "repaints", Repaint, 0, 1, NoError, NoWindow },
        // Continue dissolves the regions it reaches and stops at a breakpoint that stood inside; a Next on a
        // region line dissolves one level and runs its first call only.
        { "an inner region", [=] { return m->MakeRegion(4, 5, "in"); }, 4, 1, NoError, NoWindow },
        { "an outer region", [=] { return m->MakeRegion(2, 4, "out"); }, 2, 1, NoError, NoWindow },
        { "continue into regions", [=] { return m->Continue(1); }, 5, 0.25f, NoError, { 1, 5 } },
        { "the regions it reached are dissolved", [=] { return m->Count(); }, 8, 0.25f, NoError, NoWindow },
        { "a region", [=] { return m->MakeRegion(2, 3, "b"); }, 2, 0.25f, NoError, NoWindow },
        { "a region that holds it", [=] { return m->MakeRegion(1, 2, "a"); }, 1, 0.25f, NoError, NoWindow },
        { "next on a region", [=] { return m->Next(1); }, 2, 0.125f, NoError, { 1, 2 } },
        { "one level is dissolved", [=] { return m->Count(); }, 7, 0.125f, NoError, NoWindow },
        { "next on the inner region", [=] { return m->Next(2); }, 3, 0.875f, NoError, { 2, 3 } },
        { "it is dissolved", [=] { return m->Count(); }, 8, 0.875f, NoError, NoWindow },
    });
    EXPECT_EQ(Lines().mid(0, 4),
              QStringList({ "glColor4f( 0, 0, 0, 1 );", "glColor4f( 0.125, 0, 0, 1 );", "glColor4f( 0.875, 0, 0, 1 );",
                            "glColor4f( 0.25, 0, 0, 1 );" }));
}

TEST_F(CallsModelExecution, EachRunTakesTheBreakpointsAndArgumentsAsTheyStandThen)
{
    AddVariable("red", new GLValue(GLfloat(0.25f)));
    AppendReds({ 0.5 });
    Append("glColor4f", { "red", "0", "0", "1" });
    AppendReds({ 0.75, 0.125 });
    CallsModel* m = model;
    auto literal = [m] { return m->GetCall(3)->GetParam(0); };
    RunSteps({
        { "to the end", [] { return Rerun(0); }, -1, 0.125f, NoError, { 0, 4 } },
        { "a breakpoint set", [=] { return m->ToggleBreakpoint(2); }, 2, 0.125f, NoError, NoWindow },
        { "stops the next run", [] { return Rerun(0); }, 2, 0.25f, NoError, { 0, 2 } },
        { "a variable changed", [] { return SetRed(0.375f); }, 1, 0.25f, NoError, NoWindow },
        { "shows in the next run", [] { return Rerun(0); }, 2, 0.375f, NoError, { 0, 2 } },
        { "from the breakpoint", [=] { return m->Continue(2); }, -1, 0.125f, NoError, { 2, 4 } },
        { "the breakpoint cleared", [=] { return m->ToggleBreakpoint(2); }, 2, 0.125f, NoError, NoWindow },
        { "stops no run", [] { return Rerun(1); }, -1, 0.125f, NoError, { 1, 4 } },
        { "a literal replaced", Done([=] { literal()->SetValue(new GLValue(0.625f)); }), Void, 0.125f, NoError,
          NoWindow },
        { "runs as replaced", [] { return Rerun(0); }, -1, 0.625f, NoError, { 0, 4 } },
        { "a literal set in place", Done([=] { literal()->GetValue()->SetGLfloat(0.875f); }), Void, 0.625f, NoError,
          NoWindow },
        { "runs as set", [] { return Rerun(0); }, -1, 0.875f, NoError, { 0, 4 } },
        // Run twice in a row, emptied between: the second run does not call OpenGL.
        { "the last call", [=] { return m->Next(3); }, -1, 0.875f, NoError, { 3, -1 } },
        { "a literal emptied in place", Done([=] { literal()->GetValue()->Reset(); }), Void, 0.875f, NoError,
          NoWindow },
        { "the last call again", [=] { return m->Next(3); }, -1, 0.875f, NoError, { 3, -1 } },
        { "a call replaced", [=] { return m->ReplaceItem(3, RedItem(1)); }, 3, 0.875f, NoError, NoWindow },
        { "runs as the new call", [] { return Rerun(0); }, -1, 1, NoError, { 0, 4 } },
        // Without a paint pass nothing runs, and the stop is still the breakpoint's.
        { "a breakpoint on the last", [=] { return m->ToggleBreakpoint(3); }, 3, 1, NoError, NoWindow },
        { "restart", Restart, 0, White, NoError, NoWindow },
        { "no paint pass", Done([] { RenderingGLWidget::Singleton()->setUpdatesEnabled(false); }), Void, White, NoError,
          NoWindow },
        { "continue", [=] { return m->Continue(0); }, 3, White, NoError, NoWindow },
    });
    RenderingGLWidget::Singleton()->setUpdatesEnabled(true);
}

TEST_F(CallsModelExecution, FirstErrorIsRecordedAndKeptUntilTheStopUnlessCheckingIsOff)
{
    AppendReds({ 0.5 });
    Append("glPopMatrix");                          // stack underflow
    Append("glViewport", { "0", "0", "-1", "-1" }); // invalid value
    AppendReds({ 0.25 });
    AppendAll({ { "glBegin", { "GL_POINTS" } }, { "glMatrixMode", { "GL_PROJECTION" } }, { "glEnd", {} } });
    CallsModel* m = model;
    RunSteps({
        { "next", [=] { return m->Next(0); }, 1, 0.5f, NoError, { 0, 1 } },
        // The second code is taken from OpenGL by the check and dropped.
        { "continue", [=] { return m->Continue(1); }, -1, 0.25f, GL_STACK_UNDERFLOW, { 1, 7 } },
        { "OpenGL holds none", ErrorInOpenGL, GL_NO_ERROR, 0.25f, GL_STACK_UNDERFLOW, NoWindow },
        { "later errors do not replace it", [=] { return m->Next(2); }, 3, 0.25f, GL_STACK_UNDERFLOW, { 2, 3 } },
        { "restart", Restart, 0, White, NoError, NoWindow },
        { "glBegin", [=] { return m->Next(4); }, 5, Unread, NoError, { 4, 5 } },
        { "an error inside glBegin and glEnd", [=] { return m->Next(5); }, 6, Unread, NoError, { 5, 6 } },
        { "is found after glEnd", [=] { return m->Next(6); }, -1, White, GL_INVALID_OPERATION, { 6, -1 } },
        // With checking off the error stays in OpenGL (the run's first step reads the state, so fail after it).
        { "checking off", Done([=] { m->SetCheckGlErrors(false); }), Void, White, GL_INVALID_OPERATION, NoWindow },
        { "restart unchecked", Restart, 0, White, NoError, NoWindow },
        { "next", [=] { return m->Next(0); }, 1, 0.5f, NoError, { 0, 1 } },
        { "the failing call", [=] { return m->Next(1); }, 2, 0.5f, NoError, { 1, 2 } },
        { "OpenGL holds it", ErrorInOpenGL, GL_STACK_UNDERFLOW, 0.5f, NoError, NoWindow },
    });
}

TEST_F(CallsModelExecution, PrimitiveStateFollowsGlBeginAndGlEndWhenTheModeHasAValue)
{
    // An OR of modes or a mode beyond GL_POLYGON has no value: the flag is set, the state stays.
    AddVariable("mode", new GLValue(GLuint(12), GLType_GLenum));
    const struct
    {
        const char* mode;
        int state;
    } modes[] = {
        { "GL_POINTS", PRIMITIVE_TYPE_POINTS },
        { "GL_LINES", PRIMITIVE_TYPE_LINES },
        { "GL_LINE_LOOP", PRIMITIVE_TYPE_LINE_LOOP },
        { "GL_LINE_STRIP", PRIMITIVE_TYPE_LINE_STRIP },
        { "GL_TRIANGLES", PRIMITIVE_TYPE_TRIANGLES },
        { "GL_TRIANGLE_STRIP", PRIMITIVE_TYPE_TRIANGLE_STRIP },
        { "GL_TRIANGLE_FAN", PRIMITIVE_TYPE_TRIANGLE_FAN },
        { "GL_QUADS", PRIMITIVE_TYPE_QUADS },
        { "GL_QUAD_STRIP", PRIMITIVE_TYPE_QUAD_STRIP },
        { "GL_POLYGON", PRIMITIVE_TYPE_POLYGON },
        { "GL_POINTS | GL_LINES", PRIMITIVE_TYPE_NONE },
        { "mode", PRIMITIVE_TYPE_NONE },
    };
    for (const auto& mode : modes)
        AppendAll({ { "glBegin", { mode.mode } }, { "glVertex4f", { "0", "0", "0", "1" } }, { "glEnd", {} } });
    int current = 0;
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.mode);
        EXPECT_EQ(model->GetError(), nullptr);
        // Without a value no glBegin reaches OpenGL, so its glEnd fails.
        model->SetCheckGlErrors(mode.state != PRIMITIVE_TYPE_NONE);
        for (int call = 0; call < 3; ++call) {
            current = model->Next(current);
            EXPECT_EQ(model->GetPrimitiveState(), call < 2 ? mode.state : int(PRIMITIVE_TYPE_NONE)) << call;
            EXPECT_EQ(machine->IsInsideBeginEnd(), call < 2) << call;
        }
    }
    EXPECT_EQ(current, -1);
    model->ClearItems();
}

TEST_F(CallsModelExecution, CallsExecutedAnnouncesTheLastCallOfTheWindowAndRunsAreQuiet)
{
    AppendAll({ { "glEnable", { "GL_LIGHTING" } }, { "glDisable", { "GL_LIGHTING" } } });
    AppendReds({ 1 });
    Append("glViewport", { "0", "0", "SysVar_RenderingWidgetPosWidth", "SysVar_RenderingWidgetPosHeight" });
    Append("glEnable", { "GL_FOG" });
    AppendReds({ 0 });
    Announcements seen;
    CoreTest::MessageCollector all;
    model->Next(0);
    model->Next(1);
    model->Next(2);
    model->Continue(3);
    EXPECT_EQ(all.Messages(), QStringList());
    const int autoView = Announcements::AutoView;
    EXPECT_EQ(seen.events,
              (Events { { 22, "GL_LIGHTING" },
                        { autoView, "" },
                        { 38, "GL_LIGHTING" },
                        { autoView, "" },
                        { 54, "" },
                        { autoView, "" },
                        { 54, "" },
                        { autoView, "" } }));

    // Without the automatic view only CallsExecuted comes.
    Restart();
    model->SetAutoViewSource(false);
    seen.events.clear();
    model->NextFlush(3);
    model->Next(0);
    EXPECT_EQ(seen.events, (Events { { 54, "" }, { 22, "GL_LIGHTING" } }));
}

TEST_F(CallsModelExecution, WithTracesOnEveryCommandTracesEachCallItRanOnceInOrder)
{
    AppendAll({ { "glEnable", { "GL_LIGHTING" } }, { "glFinish", {} }, { "glDisable", { "GL_LIGHTING" } } });
    AppendReds({ 0.5 });
    model->ToggleBreakpoint(3);
    // The calls traced, and the window's bounds as traced.
    const struct
    {
        const char* what;
        std::function<int()> run;
        QStringList calls;
        QStringList bounds;
    } commands[] = {
        { "next", [=] { return model->Next(0); }, { "glEnable" }, { "m_Begin = 0", "m_End = 1" } },
        { "continue to the breakpoint",
          [=] { return model->Continue(1); },
          { "glFinish", "glDisable" },
          { "m_Begin = 1", "m_End = 3" } },
        { "continue to the end", [=] { return model->Continue(3); }, { "glColor4f" }, { "m_Begin = 3", "m_End = 4" } },
        { "restart", Restart, {}, {} },
        { "next flush from the start",
          [=] { return model->NextFlush(0); },
          { "glEnable" },
          { "m_Begin = 0", "m_End = 1" } },
        { "restart", Restart, {}, {} },
        { "no breakpoint", [=] { return model->ToggleBreakpoint(3); }, {}, {} },
        { "continue from the start",
          [=] { return model->Continue(0); },
          { "glEnable", "glFinish", "glDisable", "glColor4f" },
          { "m_Begin = 0", "m_End = 4" } },
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.what);
        CoreTest::MessageCollector debug(QtDebugMsg);
        command.run();
        EXPECT_EQ(ExecutedCalls(debug.Messages()), command.calls);
        QStringList bounds = debug.Messages().filter(QRegularExpression("^m_(Begin|End) = "));
        for (QString& line : bounds)
            line = line.trimmed();
        EXPECT_EQ(bounds, command.bounds);
    }
}
