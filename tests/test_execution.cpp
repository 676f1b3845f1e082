// Stepping through programs in the rendering widget's real OpenGL context:
// Next, Continue, Next Flush, insert-and-execute, the execution window, the
// glBegin/glEnd flag and primitive state, the error check and the
// announcement of the last call.

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include <QPointer>

#include "core/OpenGLError.h"
#include "state/StateAttribute.h"
#include "state/StateMachine.h"
#include "tests/CallsTestSupport.h"
#include "tests/CoreTestSupport.h"
#include "tests/GLTestFixture.h"
#include "ui/VariablesTableWidget.h"

using namespace CallsTest;

namespace {

using Floats = std::vector<GLfloat>;
using Windows = std::vector<std::pair<int, int>>;
using Events = std::vector<std::pair<int, QString>>;

// The pieces of OpenGL state the test programs change, read straight from
// the rendering widget's context.
std::map<GLenum, Floats> Snapshot()
{
    RenderingGLWidget::Singleton()->makeCurrent();
    const std::pair<GLenum, int> reads[] = {
        { GL_CURRENT_COLOR, 4 },   { GL_COLOR_CLEAR_VALUE, 4 }, { GL_CURRENT_NORMAL, 3 },
        { GL_MODELVIEW_MATRIX, 16 }, { GL_PROJECTION_MATRIX, 16 }, { GL_MATRIX_MODE, 1 },
        { GL_MODELVIEW_STACK_DEPTH, 1 }, { GL_ATTRIB_STACK_DEPTH, 1 }, { GL_LIGHTING, 1 }, { GL_CULL_FACE, 1 },
    };
    std::map<GLenum, Floats> state;
    for (const auto& read : reads) {
        state[read.first].resize(size_t(read.second));
        glGetFloatv(read.first, state[read.first].data());
    }
    return state;
}

Floats Color() { return Snapshot()[GL_CURRENT_COLOR]; }
Floats Red(GLfloat r) { return { r, 0, 0, 1 }; }

void AppendAll(const std::vector<std::pair<QString, QStringList>>& calls)
{
    for (const auto& call : calls)
        Append(call.first, call.second);
}

// Records what the model announces after each window.
struct Announcements : QObject
{
    static constexpr int AutoView = -100;
    Announcements()
    {
        CallsModel* model = CallsModel::GetInstance();
        connect(model, &CallsModel::CallsExecuted, this, [this, model](int id, const QString& text) {
            events.push_back({ id, text });
            windows.push_back({ model->GetBegin(), model->GetEnd() });
        });
        connect(model, &CallsModel::AutoViewSource, this, [this]() { events.push_back({ AutoView, QString() }); });
    }
    Events events;
    Windows windows;
};

} // namespace

class CallsModelExecution : public GLContextTest
{
protected:
    void SetUp() override
    {
        GLContextTest::SetUp();
        Restart();
    }
    void TearDown() override { Stop(); }

    // What the editor does at a stop and at a start of the state machine.
    static void Stop()
    {
        StateMachine::GetInstance()->Start(false);
        CallsModel::GetInstance()->DeleteError();
    }
    static void Restart()
    {
        Stop();
        StateMachine::GetInstance()->Start(true);
    }
    // Appends glColor4f calls whose red components are the values.
    static void AppendReds(const std::vector<double>& reds)
    {
        for (double red : reds)
            Append("glColor4f", { QString::number(red), "0", "0", "1" });
    }
    int ErrorCode() const { return model->GetError() ? int(model->GetError()->GetCode()) : GL_NO_ERROR; }

    CallsModel* model = CallsModel::GetInstance();
    StateMachine* machine = StateMachine::GetInstance();
};

TEST_F(CallsModelExecution, NextCallByCallAndContinueReachTheSameState)
{
    AppendAll({
        { "glClearColor", { "0.25", "0.5", "0.75", "1" } }, { "glMatrixMode", { "GL_PROJECTION" } },
        { "glLoadIdentity", {} },                           { "glOrtho", { "-2", "2", "-2", "2", "-1", "1" } },
        { "glMatrixMode", { "GL_MODELVIEW" } },             { "glRotatef", { "30", "0", "0", "1" } },
        { "glPushMatrix", {} },                             { "glScalef", { "2", "2", "2" } },
        { "glEnable", { "GL_LIGHTING" } },                  { "glEnable", { "GL_CULL_FACE" } },
        { "glPushAttrib", { "GL_ENABLE_BIT" } },            { "glDisable", { "GL_CULL_FACE" } },
        { "glBegin", { "GL_TRIANGLES" } },                  { "glNormal3f", { "0", "0.6", "0.8" } },
        { "glColor4f", { "0", "1", "0", "1" } },            { "glVertex4f", { "0", "0", "0", "1" } },
        { "glEnd", {} },                                    { "glFinish", {} },
    });
    const auto initial = Snapshot();
    // Each Next runs one call and returns the index of the next one.
    int current = 0;
    for (int line = 0; line < model->Count() && current == line; ++line) {
        current = model->Next(line);
        EXPECT_EQ(model->GetBegin(), -1);
    }
    EXPECT_EQ(current, -1);
    auto stepped = Snapshot();
    EXPECT_EQ(stepped[GL_CURRENT_COLOR], Floats({ 0, 1, 0, 1 }));
    EXPECT_EQ(stepped[GL_COLOR_CLEAR_VALUE], Floats({ 0.25f, 0.5f, 0.75f, 1 }));
    EXPECT_EQ(stepped[GL_MODELVIEW_STACK_DEPTH], Floats({ 2 }));
    EXPECT_EQ(stepped[GL_ATTRIB_STACK_DEPTH], Floats({ 1 }));
    EXPECT_EQ(stepped[GL_CULL_FACE], Floats({ 0 }));
    EXPECT_FLOAT_EQ(stepped[GL_PROJECTION_MATRIX][0], 0.5f);
    EXPECT_EQ(model->GetError(), nullptr);

    Restart();
    EXPECT_EQ(Snapshot(), initial);
    EXPECT_EQ(model->Continue(0), -1);
    EXPECT_EQ(Snapshot(), stepped);
    EXPECT_EQ(model->GetError(), nullptr);
}

TEST_F(CallsModelExecution, ContinueStopsBeforeTheNextBreakpointAndNextFlushAtTheNextGlFinish)
{
    AppendReds({ 0, 1 / 8.0, 2 / 8.0, 3 / 8.0, 4 / 8.0, 5 / 8.0 });
    for (int line : { 0, 2, 4 })
        model->ToggleBreakpoint(line);
    Announcements seen;
    // The call at the start runs even with its own breakpoint.
    const std::pair<int, GLfloat> stops[] = { { 2, 1 / 8.0f }, { 4, 3 / 8.0f }, { -1, 5 / 8.0f } };
    int current = 0;
    for (const auto& stop : stops) {
        current = model->Continue(current);
        EXPECT_EQ(current, stop.first);
        EXPECT_EQ(Color(), Red(stop.second));
    }
    EXPECT_EQ(seen.windows, (Windows { { 0, 2 }, { 2, 4 }, { 4, 6 } }));

    // Next Flush ignores the breakpoints; the glFinish is not run but
    // becomes current, and starting on one runs it.
    Restart();
    model->ClearItems();
    AppendReds({ 0.125, 0.25 });
    Append("glFinish");
    AppendReds({ 0.5 });
    Append("glFinish");
    AppendReds({ 0.75 });
    model->ToggleBreakpoint(1);
    const std::pair<int, GLfloat> flushes[] = { { 2, 0.25f }, { 4, 0.5f }, { -1, 0.75f } };
    current = 0;
    for (const auto& stop : flushes) {
        current = model->NextFlush(current);
        EXPECT_EQ(current, stop.first);
        EXPECT_EQ(Color(), Red(stop.second));
    }
}

TEST_F(CallsModelExecution, WindowBoundsAreSetOnlyDuringTheRepaintAndInsertAndExecuteRunsTheNewCallAlone)
{
    AppendReds({ 0, 0.25, 0.5, 0.75 });
    Announcements seen;
    EXPECT_EQ(model->Next(1), 2);
    EXPECT_EQ(model->Next(3), -1);
    EXPECT_EQ(model->Continue(0), -1);
    EXPECT_EQ(model->InsertAndExecute(2, MakeItem("glColor4f", { "1", "1", "0", "1" })), 3);
    EXPECT_EQ(Color(), Floats({ 1, 1, 0, 1 }));
    EXPECT_EQ(Lines().at(2), QStringLiteral("glColor4f( 1, 1, 0, 1 );"));
    EXPECT_EQ(model->Next(3), 4);
    EXPECT_EQ(Color(), Red(0.5f));
    // Past the end it appends and runs the new call.
    EXPECT_EQ(model->InsertAndExecute(9, MakeItem("glColor4f", { "0", "1", "1", "1" })), -1);
    EXPECT_EQ(model->Count(), 6);
    EXPECT_EQ(seen.windows, (Windows { { 1, 2 }, { 3, -1 }, { 0, 4 }, { 2, 3 }, { 3, 4 }, { 5, -1 } }));
    EXPECT_EQ(std::make_pair(model->GetBegin(), model->GetEnd()), std::make_pair(-1, -1));

    // Any other repaint runs no call, and so does an index outside the list.
    const Floats before = Color();
    RenderingGLWidget::Singleton()->updateGL();
    RenderingGLWidget::Singleton()->Clear();
    RenderingGLWidget::Singleton()->resize(210, 170);
    QApplication::processEvents();
    for (int outside : { -1, 6 })
        EXPECT_EQ(model->Next(outside), -1);
    EXPECT_EQ(model->Continue(7), -1);
    EXPECT_EQ(model->NextFlush(-3), -1);
    EXPECT_EQ(seen.windows.size(), 6u);
    EXPECT_EQ(Color(), before);
}

TEST_F(CallsModelExecution, RegionsRunAsTheirCalls)
{
    AppendReds({ 0, 1 / 8.0, 2 / 8.0, 3 / 8.0, 4 / 8.0, 5 / 8.0 });
    model->ToggleBreakpoint(4);
    model->MakeRegion(3, 4, "inner");
    model->MakeRegion(1, 3, "outer");
    ASSERT_EQ(Lines(), QStringList({ "glColor4f( 0, 0, 0, 1 );", "{outer}", "glColor4f( 0.625, 0, 0, 1 );" }));
    // Continue dissolves the regions it reaches and stops at the breakpoint
    // that stood inside the inner one.
    EXPECT_EQ(model->Continue(0), 4);
    EXPECT_EQ(model->Count(), 6);
    EXPECT_EQ(Color(), Red(3 / 8.0f));

    // A Next on a region line dissolves it level by level and runs its
    // first call only.
    Restart();
    model->MakeRegion(2, 3, "b");
    model->MakeRegion(1, 2, "a");
    ASSERT_EQ(model->Count(), 4);
    EXPECT_EQ(model->Next(1), 2);
    EXPECT_EQ(model->Count(), 5);
    EXPECT_EQ(Color(), Red(1 / 8.0f));
    EXPECT_EQ(Lines().at(2), QStringLiteral("{b}"));
    EXPECT_EQ(model->Next(2), 3);
    EXPECT_EQ(model->Count(), 6);
    EXPECT_EQ(Color(), Red(2 / 8.0f));
}

TEST_F(CallsModelExecution, PrimitiveStateFollowsGlBeginAndGlEndWhenTheModeHasAValue)
{
    const std::pair<const char*, int> modes[] = {
        { "GL_POINTS", PRIMITIVE_TYPE_POINTS },
        { "GL_TRIANGLE_FAN", PRIMITIVE_TYPE_TRIANGLE_FAN },
        { "GL_POLYGON", PRIMITIVE_TYPE_POLYGON },
    };
    for (const auto& mode : modes)
        AppendAll({ { "glBegin", { mode.first } }, { "glVertex4f", { "0", "0", "0", "1" } }, { "glEnd", {} } });
    int current = 0;
    for (const auto& mode : modes) {
        for (int call = 0; call < 3; ++call) {
            current = model->Next(current);
            EXPECT_EQ(model->GetPrimitiveState(), call < 2 ? mode.second : int(PRIMITIVE_TYPE_NONE)) << mode.first;
            EXPECT_EQ(machine->IsInsideBeginEnd(), call < 2);
        }
    }
    EXPECT_EQ(current, -1);
    EXPECT_EQ(model->GetError(), nullptr);

    // An OR of two modes has no value, nor has a mode outside GL_POINTS to
    // GL_POLYGON: the flag is set, the state stays.
    VariablesTableWidget view;
    UserVariableList::GetInstance()->SetView(&view);
    AddVariable("mode", new GLValue(GLuint(12), GLType_GLenum));
    Append("glBegin", { "GL_POINTS | GL_LINES" });
    Append("glBegin", { "mode" });
    model->SetCheckGlErrors(false);
    for (int line = 9; line < 11; ++line) {
        model->Next(line);
        EXPECT_TRUE(machine->IsInsideBeginEnd());
        EXPECT_EQ(model->GetPrimitiveState(), int(PRIMITIVE_TYPE_NONE));
    }
    Stop();
    model->ClearItems();
    UserVariableList::DestroyInstance();
}

TEST_F(CallsModelExecution, FirstErrorIsRecordedAndKeptUntilTheStopUnlessCheckingIsOff)
{
    AppendReds({ 0.5 });
    Append("glPopMatrix");                          // stack underflow
    Append("glViewport", { "0", "0", "-1", "-1" }); // invalid value
    AppendReds({ 0.25 });
    EXPECT_EQ(model->Next(0), 1);
    EXPECT_EQ(model->GetError(), nullptr);
    EXPECT_EQ(model->Continue(1), -1);
    EXPECT_EQ(ErrorCode(), GL_STACK_UNDERFLOW);
    // The second code was taken from OpenGL by the check and dropped; later
    // errors of the same run do not replace the first.
    RenderingGLWidget::Singleton()->makeCurrent();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(Color(), Red(0.25f));
    EXPECT_EQ(model->Next(2), 3);
    EXPECT_EQ(ErrorCode(), GL_STACK_UNDERFLOW);
    Stop();
    EXPECT_EQ(model->GetError(), nullptr);
    Restart();
    EXPECT_EQ(model->Next(2), 3);
    EXPECT_EQ(ErrorCode(), GL_INVALID_VALUE);

    // With checking off the error stays in OpenGL. The first step after the
    // start reads the whole state, the error flag with it; the failing call
    // comes after it.
    Restart();
    model->SetCheckGlErrors(false);
    EXPECT_EQ(model->Next(0), 1);
    EXPECT_EQ(model->Next(1), 2);
    EXPECT_EQ(model->GetError(), nullptr);
    RenderingGLWidget::Singleton()->makeCurrent();
    EXPECT_EQ(glGetError(), GLenum(GL_STACK_UNDERFLOW));

    // An error between glBegin and glEnd is found after glEnd.
    Restart();
    model->SetCheckGlErrors(true);
    model->ClearItems();
    AppendAll({ { "glBegin", { "GL_POINTS" } }, { "glMatrixMode", { "GL_PROJECTION" } }, { "glEnd", {} } });
    EXPECT_EQ(model->Next(0), 1);
    EXPECT_EQ(model->Next(1), 2);
    EXPECT_EQ(model->GetError(), nullptr);
    EXPECT_EQ(model->Next(2), -1);
    EXPECT_EQ(ErrorCode(), GL_INVALID_OPERATION);
}

TEST_F(CallsModelExecution, CallsExecutedAnnouncesTheLastCallOfTheWindowAndRunsAreQuiet)
{
    AppendAll({ { "glEnable", { "GL_LIGHTING" } }, { "glDisable", { "GL_LIGHTING" } } });
    AppendReds({ 1 });
    Append("glViewport", { "0", "0", "SysVar_RenderingWidgetPosWidth", "SysVar_RenderingWidgetPosHeight" });
    Append("glEnable", { "GL_FOG" });
    AppendReds({ 0 });
    Announcements seen;
    {
        CoreTest::MessageCollector all;
        for (int line : { 0, 1, 2 })
            model->Next(line);
        // A window of three calls is announced once, by its last call.
        model->Continue(3);
        EXPECT_EQ(all.Messages(), QStringList());
    }
    const int autoView = Announcements::AutoView;
    EXPECT_EQ(seen.events, (Events { { 22, "GL_LIGHTING" }, { autoView, "" }, { 38, "GL_LIGHTING" }, { autoView, "" },
                                     { 54, "" }, { autoView, "" }, { 54, "" }, { autoView, "" } }));
    // Without auto view only CallsExecuted comes.
    Restart();
    model->SetAutoViewSource(false);
    seen.events.clear();
    model->NextFlush(3);
    model->Next(0);
    EXPECT_EQ(seen.events, (Events { { 54, "" }, { 22, "GL_LIGHTING" } }));

    // The developer traces tell each call run.
    Restart();
    CoreTest::MessageCollector debug(QtDebugMsg);
    EXPECT_EQ(model->Continue(3), -1);
    const QStringList lines = debug.Messages();
    EXPECT_EQ(lines.filter("Executed call "), QStringList({ "Executed call glViewport\n", "Executed call glEnable\n",
                                                            "Executed call glColor4f\n" }));
    EXPECT_EQ(lines.filter("m_Begin = "), QStringList({ "m_Begin = 3\n" }));
    EXPECT_EQ(lines.filter("pos().width()").size(), 1);
}

TEST_F(CallsModelExecution, AfterAStopTheContextIsNewAndTheFirstStepReadsTheWholeState)
{
    AppendAll({ { "glClearColor", { "1", "0", "0", "1" } }, { "glColor4f", { "0.25", "0.5", "0.75", "1" } },
                { "glEnable", { "GL_LIGHTING" } }, { "glMatrixMode", { "GL_PROJECTION" } },
                { "glRotatef", { "45", "0", "0", "1" } }, { "glPushAttrib", { "GL_CURRENT_BIT" } },
                { "glPushMatrix", {} }, { "glBegin", { "GL_LINES" } } });
    const auto fresh = Snapshot();
    EXPECT_EQ(model->Continue(0), -1);
    EXPECT_TRUE(machine->IsInsideBeginEnd());
    EXPECT_EQ(model->GetPrimitiveState(), int(PRIMITIVE_TYPE_LINES));

    QPointer<RenderingGLWidget> old = RenderingGLWidget::Singleton();
    Stop();
    EXPECT_TRUE(old.isNull());
    EXPECT_FALSE(machine->IsRunning());
    EXPECT_FALSE(machine->IsInsideBeginEnd());
    RenderingGLWidget::Singleton()->makeCurrent();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(Snapshot(), fresh);

    // The new run starts from that fresh state; its first step reads every
    // attribute and copies it to the simulated set: the call's own, and the
    // others, such as the clear colour's alpha of 1 that the widget's clear set.
    machine->Start(true);
    EXPECT_EQ(model->Next(1), 2);
    auto expected = fresh;
    const Floats color4 { 0.25f, 0.5f, 0.75f, 1 };
    expected[GL_CURRENT_COLOR] = color4;
    EXPECT_EQ(Snapshot(), expected);
    StateAttribute* color = machine->FindAttributeByName("GL_CURRENT_COLOR");
    StateAttribute* clear = machine->FindAttributeByName("GL_COLOR_CLEAR_VALUE");
    ASSERT_EQ(color->GetType(), int(GLType_GLfloatPtr));
    ASSERT_EQ(clear->GetType(), int(GLType_GLfloatPtr));
    EXPECT_EQ(Floats(color->m_FloatValue, color->m_FloatValue + 4), color4);
    EXPECT_EQ(Floats(color->m_SimFloatValue, color->m_SimFloatValue + 4), color4);
    EXPECT_EQ(clear->m_FloatValue[3], 1.0f);
    EXPECT_EQ(clear->m_SimFloatValue[3], 1.0f);
}
