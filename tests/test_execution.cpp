// Running programs in the rendering widget's real OpenGL context: the
// commands and their windows, errors and announcements (the primitive state:
// the diagram's decisions).

#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

// The current colour, read from the widget's context.
Floats CurrentColor()
{
    Floats c(4);
    return RenderingGLWidget::Singleton()->makeCurrent(), glGetFloatv(GL_CURRENT_COLOR, c.data()), c;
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
        CallsModel::GetInstance()->InsertItemBefore(CallsModel::GetInstance()->Count(), RedItem(red));
}

// Records what the model announces after each window.
struct Announcements : QObject
{
    static constexpr int AutoView = -100;
    Announcements()
    {
        CallsModel* m = CallsModel::GetInstance();
        connect(m, &CallsModel::CallsExecuted, this, [=](int id, const QString& text) {
            events.push_back({ id, text }), windows.push_back({ m->GetBegin(), m->GetEnd() });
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
        Stop(), CallsModel::DestroyInstance(), UserVariableList::DestroyInstance();
        model = CallsModel::GetInstance();
        Restart();
    }
    void TearDown() override { Stop(); }

    // What the editor does at a stop and at a start.
    static void Stop() { StateMachine::GetInstance()->Start(false), CallsModel::GetInstance()->DeleteError(); }
    static int Restart() { return Stop(), StateMachine::GetInstance()->Start(true), 0; }
    // The next line, then the program's length.
    int Then(int next) const { return next * 10 + model->Count(); }
    int ErrorCode() const { return model->GetError() ? int(model->GetError()->GetCode()) : GL_NO_ERROR; }

    void RunSteps(const std::vector<Step>& steps)
    {
        Announcements seen;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            const size_t announced = seen.windows.size();
            EXPECT_EQ(step.run(), step.next);
            if (step.red != Unread) {
                EXPECT_EQ(CurrentColor(), step.red < 0 ? Floats(4, 1) : Floats({ step.red, 0, 0, 1 }));
            }
            EXPECT_EQ(ErrorCode(), step.error);
            // The bounds are set only while the window runs.
            EXPECT_EQ(Window(model->GetBegin(), model->GetEnd()), Window(-1, -1));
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
        { "continue runs the call at the start despite its breakpoint",
          [=] { return m->Continue(0); },
          1,
          0,
          NoError,
          { 0, 1 } },
        { "continue past a glFinish to the end",
          [=] {
        const int past = m->Continue(1);
        return past * 10 + m->Continue(4);
         },
          39,
          0.625f,
          NoError,
          { 4, 6 } },
        // Next Flush ignores the breakpoints; the glFinish is not run but becomes current, and starting on one runs it.
        { "restart", [] { return Restart(); }, 0, White, NoError, NoWindow },
        { "next flush", [=] { return m->NextFlush(0); }, 3, 0.25f, NoError, { 0, 3 } },
        { "next flush from a glFinish", [=] { return m->NextFlush(3); }, -1, 0.625f, NoError, { 3, 6 } },
        { "next", [=] { return m->Next(1); }, 2, 0.125f, NoError, { 1, 2 } },
        { "next on the last", [=] { return m->Next(5); }, -1, 0.625f, NoError, { 5, -1 } },
        { "insert and execute", [=] { return m->InsertAndExecute(2, RedItem(0.875)); }, 3, 0.875f, NoError, { 2, 3 } },
        { "insert past the end", [=] { return m->InsertAndExecute(9, RedItem(1)); }, -1, 1, NoError, { 7, -1 } },
        { "outside", [=] { return m->Next(-1) + m->Next(8) + m->Continue(9) + m->NextFlush(-3); }, -4, 1, NoError,
          NoWindow },
        { "repaints",
          [] {
        return RenderingGLWidget::Singleton()->updateGL(), RenderingGLWidget::Singleton()->resize(210, 170),
               QApplication::processEvents(), 0;
         },
          0, 1, NoError, NoWindow },
             // Continue dissolves the regions it reaches and stops at a breakpoint that stood inside; a Next on a
             // region line dissolves one level and runs its first call only.
             { "continue into regions",
               [=] { return m->MakeRegion(4, 5, "in"), m->MakeRegion(2, 4, "out"), Then(m->Continue(1)); },
               58,
               0.25f,
               NoError,
               { 1, 5 } },
             { "next on a region",
               [=] { return m->MakeRegion(2, 3, "b"), m->MakeRegion(1, 2, "a"), Then(m->Next(1)); },
               27,
               0.125f,
               NoError,
               { 1, 2 } },
             { "next on the inner region", [=] { return Then(m->Next(2)); }, 38, 0.875f, NoError, { 2, 3 } },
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
    auto rerun = [m](int from) { return Restart(), m->Continue(from); };
    RunSteps({
        { "to the end", [=] { return rerun(0); }, -1, 0.125f, NoError, { 0, 4 } },
        { "a breakpoint set since", [=] { return m->ToggleBreakpoint(2), rerun(0); }, 2, 0.25f, NoError, { 0, 2 } },
        { "a variable changed since",
          [=] {
        return UserVariableList::GetInstance()->SetValueByName("red", new GLValue(GLfloat(0.375f))), rerun(0);
         },
          2,
          0.375f,
          NoError,
          { 0, 2 } },
        { "from the breakpoint", [=] { return m->Continue(2); }, -1, 0.125f, NoError, { 2, 4 } },
        { "the breakpoint cleared since",
          [=] { return m->ToggleBreakpoint(2), rerun(1); },
          -1,
          0.125f,
          NoError,
          { 1, 4 } },
        { "a literal replaced",
          [=] { return literal()->SetValue(new GLValue(GLfloat(0.625f))), rerun(0); },
          -1,
          0.625f,
          NoError,
          { 0, 4 } },
        { "a literal set in place",
          [=] { return literal()->GetValue()->SetGLfloat(0.875f), rerun(0); },
          -1,
          0.875f,
          NoError,
          { 0, 4 } },
        // Run twice in a row, emptied between: the second run does not call OpenGL.
        { "a literal emptied in place",
          [=] { return m->Next(3), literal()->GetValue()->Reset(), m->Next(3); },
          -1,
          0.875f,
          NoError,
          { 3, -1 } },
        { "a call replaced", [=] { return m->ReplaceItem(3, RedItem(1)), rerun(0); }, -1, 1, NoError, { 0, 4 } },
        // Without a paint pass nothing runs, and the stop is still the breakpoint's.
        { "no paint pass",
          [=] {
        return m->ToggleBreakpoint(3), Restart(), RenderingGLWidget::Singleton()->setUpdatesEnabled(false),
               m->Continue(0);
         },
          3, White, NoError, NoWindow },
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
    auto glError = [] {
        RenderingGLWidget::Singleton()->makeCurrent();
        return int(glGetError());
    };
    RunSteps({
        { "next", [=] { return m->Next(0); }, 1, 0.5f, NoError, { 0, 1 } },
        // The second code is taken from OpenGL by the check and dropped.
        { "continue", [=] { return m->Continue(1); }, -1, 0.25f, GL_STACK_UNDERFLOW, { 1, 7 } },
        { "OpenGL holds none", glError, GL_NO_ERROR, 0.25f, GL_STACK_UNDERFLOW, NoWindow },
        { "later errors do not replace it", [=] { return m->Next(2); }, 3, 0.25f, GL_STACK_UNDERFLOW, { 2, 3 } },
        { "restart", [] { return Restart(); }, 0, White, NoError, NoWindow },
        { "an error inside glBegin and glEnd", [=] { return m->Next(4) + m->Next(5); }, 11, Unread, NoError, { 5, 6 } },
        { "is found after glEnd", [=] { return m->Next(6); }, -1, White, GL_INVALID_OPERATION, { 6, -1 } },
        // With checking off the error stays in OpenGL (the run's first step reads the state, so fail after it).
        { "restart unchecked", [=] { return m->SetCheckGlErrors(false), Restart(); }, 0, White, NoError, NoWindow },
        { "next", [=] { return m->Next(0) + m->Next(1); }, 3, 0.5f, NoError, { 1, 2 } },
        { "OpenGL holds it", glError, GL_STACK_UNDERFLOW, 0.5f, NoError, NoWindow },
    });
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
    model->Next(0), model->Next(1), model->Next(2), model->Continue(3);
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
}

TEST_F(CallsModelExecution, WithTracesOnEveryCommandTracesEachCallItRanOnceInOrder)
{
    AppendAll({ { "glEnable", { "GL_LIGHTING" } }, { "glFinish", {} }, { "glDisable", { "GL_LIGHTING" } } });
    AppendReds({ 0.5 });
    model->ToggleBreakpoint(3);
    const auto executed = [](const QStringList& messages) {
        QStringList names;
        for (const QString& message : messages) {
            if (message.startsWith(QLatin1String("Executed call ")))
                names << message.mid(14).trimmed();
        }
        return names;
    };
    const struct
    {
        const char* what;
        std::function<int()> run;
        QStringList calls;
    } commands[] = {
        { "next", [=] { return model->Next(0); }, { "glEnable" } },
        { "continue to the breakpoint", [=] { return model->Continue(1); }, { "glFinish", "glDisable" } },
        { "continue to the end", [=] { return model->Continue(3); }, { "glColor4f" } },
        { "next flush from the start", [=] { return Restart(), model->NextFlush(0); }, { "glEnable" } },
        { "continue from the start",
          [=] { return Restart(), model->ToggleBreakpoint(3), model->Continue(0); },
          { "glEnable", "glFinish", "glDisable", "glColor4f" } },
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.what);
        CoreTest::MessageCollector debug(QtDebugMsg);
        command.run();
        EXPECT_EQ(executed(debug.Messages()), command.calls);
    }
}
