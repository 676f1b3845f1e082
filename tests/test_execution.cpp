// Stepping through programs in the rendering widget's real OpenGL context:
// Next, Continue, Next Flush, insert-and-execute, the execution window, the
// glBegin/glEnd flag and primitive state, the error check and the
// announcement of the last call.

#include <gtest/gtest.h>

#include <QtGui/qopengl.h>

#include <array>
#include <utility>
#include <vector>

#include <QObject>
#include <QPointer>

#include "core/GLValue.h"
#include "core/OpenGLError.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "program/CallsModel.h"
#include "program/RenderingGLWidget.h"
#include "state/StateAttribute.h"
#include "state/StateMachine.h"
#include "tests/CallsTestSupport.h"
#include "tests/GLTestFixture.h"
#include "ui/VariablesTableWidget.h"

using namespace CallsTest;

namespace {

// The pieces of OpenGL state the test programs change, read straight from
// the rendering widget's context.
struct GLSnapshot
{
    std::array<GLfloat, 4> color {};
    std::array<GLfloat, 4> clearColor {};
    std::array<GLfloat, 3> normal {};
    std::array<GLfloat, 16> modelview {};
    std::array<GLfloat, 16> projection {};
    GLint matrixMode = 0;
    GLint modelviewDepth = 0;
    GLint attribDepth = 0;
    GLboolean lighting = GL_FALSE;
    GLboolean cullFace = GL_FALSE;

    static GLSnapshot Take()
    {
        RenderingGLWidget::Singleton()->makeCurrent();
        GLSnapshot s;
        glGetFloatv(GL_CURRENT_COLOR, s.color.data());
        glGetFloatv(GL_COLOR_CLEAR_VALUE, s.clearColor.data());
        glGetFloatv(GL_CURRENT_NORMAL, s.normal.data());
        glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview.data());
        glGetFloatv(GL_PROJECTION_MATRIX, s.projection.data());
        glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.modelviewDepth);
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &s.attribDepth);
        s.lighting = glIsEnabled(GL_LIGHTING);
        s.cullFace = glIsEnabled(GL_CULL_FACE);
        return s;
    }

    bool operator==(const GLSnapshot& o) const
    {
        return color == o.color && clearColor == o.clearColor && normal == o.normal && modelview == o.modelview
            && projection == o.projection && matrixMode == o.matrixMode && modelviewDepth == o.modelviewDepth
            && attribDepth == o.attribDepth && lighting == o.lighting && cullFace == o.cullFace;
    }
};

std::array<GLfloat, 4> CurrentColor()
{
    return GLSnapshot::Take().color;
}

std::array<GLfloat, 4> Rgba(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { return { r, g, b, a }; }

// Records what the model announces after each window.
class Announcements : public QObject
{
public:
    Announcements()
    {
        CallsModel* model = CallsModel::GetInstance();
        QObject::connect(model, &CallsModel::CallsExecuted, this, [this, model](int id, const QString& text) {
            events.push_back({ id, text });
            windows.push_back({ model->GetBegin(), model->GetEnd() });
        });
        QObject::connect(model, &CallsModel::AutoViewSource, this, [this]() { events.push_back({ -100, QString() }); });
    }
    std::vector<std::pair<int, QString>> events;
    std::vector<std::pair<int, int>> windows;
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

    CallsModel* model = CallsModel::GetInstance();
};

TEST_F(CallsModelExecution, NextRunsOneCallAndReturnsTheNextIndex)
{
    Append("glColor4f", { "0.25", "0", "0", "1" });
    Append("glColor4f", { "0.5", "0", "0", "1" });
    Append("glColor4f", { "0.75", "0", "0", "1" });
    EXPECT_EQ(CurrentColor(), Rgba(1, 1, 1, 1));
    EXPECT_EQ(model->Next(0), 1);
    EXPECT_EQ(CurrentColor(), Rgba(0.25f, 0, 0, 1));
    EXPECT_EQ(model->Next(1), 2);
    EXPECT_EQ(CurrentColor(), Rgba(0.5f, 0, 0, 1));
    EXPECT_EQ(model->Next(2), -1);
    EXPECT_EQ(CurrentColor(), Rgba(0.75f, 0, 0, 1));
    EXPECT_EQ(model->GetBegin(), -1);
    EXPECT_EQ(model->GetEnd(), -1);
}

TEST_F(CallsModelExecution, NextCallByCallAndContinueReachTheSameState)
{
    Append("glClearColor", { "0.25", "0.5", "0.75", "1" });
    Append("glMatrixMode", { "GL_PROJECTION" });
    Append("glLoadIdentity");
    Append("glOrtho", { "-2", "2", "-2", "2", "-1", "1" });
    Append("glMatrixMode", { "GL_MODELVIEW" });
    Append("glRotatef", { "30", "0", "0", "1" });
    Append("glTranslatef", { "0.5", "0", "0" });
    Append("glPushMatrix");
    Append("glScalef", { "2", "2", "2" });
    Append("glPushMatrix");
    Append("glEnable", { "GL_LIGHTING" });
    Append("glEnable", { "GL_CULL_FACE" });
    Append("glPushAttrib", { "GL_ENABLE_BIT" });
    Append("glDisable", { "GL_CULL_FACE" });
    Append("glColor4f", { "1", "0.5", "0.25", "1" });
    Append("glBegin", { "GL_TRIANGLES" });
    Append("glNormal3f", { "0", "0.6", "0.8" });
    Append("glColor4f", { "0", "1", "0", "1" });
    Append("glVertex4f", { "0", "0", "0", "1" });
    Append("glVertex4f", { "1", "0", "0", "1" });
    Append("glVertex4f", { "0", "1", "0", "1" });
    Append("glEnd");
    Append("glClear", { "GL_COLOR_BUFFER_BIT" });
    Append("glFinish");

    const GLSnapshot initial = GLSnapshot::Take();
    int current = 0;
    int steps = 0;
    while (current != -1) {
        current = model->Next(current);
        ++steps;
        ASSERT_LE(steps, model->Count());
    }
    EXPECT_EQ(steps, model->Count());
    const GLSnapshot stepped = GLSnapshot::Take();
    EXPECT_FALSE(stepped == initial);
    EXPECT_EQ(stepped.color, Rgba(0, 1, 0, 1));
    EXPECT_EQ(stepped.clearColor, Rgba(0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(stepped.matrixMode, GL_MODELVIEW);
    EXPECT_EQ(stepped.modelviewDepth, 3);
    EXPECT_EQ(stepped.attribDepth, 1);
    EXPECT_TRUE(stepped.lighting);
    EXPECT_FALSE(stepped.cullFace);
    EXPECT_FLOAT_EQ(stepped.projection[0], 0.5f);
    EXPECT_EQ(model->GetError(), nullptr);

    Restart();
    EXPECT_TRUE(GLSnapshot::Take() == initial);
    EXPECT_EQ(model->Continue(0), -1);
    EXPECT_TRUE(GLSnapshot::Take() == stepped);
    EXPECT_EQ(model->GetError(), nullptr);
}

TEST_F(CallsModelExecution, ContinueStopsBeforeTheNextBreakpoint)
{
    for (int i = 0; i < 6; ++i)
        Append("glColor4f", { QString::number(i / 8.0), "0", "0", "1" });
    model->ToggleBreakpoint(0);
    model->ToggleBreakpoint(2);
    model->ToggleBreakpoint(4);
    Announcements seen;
    // The call at the start runs even with its own breakpoint.
    EXPECT_EQ(model->Continue(0), 2);
    EXPECT_EQ(CurrentColor(), Rgba(1 / 8.0f, 0, 0, 1));
    EXPECT_EQ(model->Continue(2), 4);
    EXPECT_EQ(CurrentColor(), Rgba(3 / 8.0f, 0, 0, 1));
    EXPECT_EQ(model->Continue(4), -1);
    EXPECT_EQ(CurrentColor(), Rgba(5 / 8.0f, 0, 0, 1));
    ASSERT_EQ(seen.windows.size(), 3u);
    EXPECT_EQ(seen.windows[0], std::make_pair(0, 2));
    EXPECT_EQ(seen.windows[1], std::make_pair(2, 4));
    EXPECT_EQ(seen.windows[2], std::make_pair(4, 6));
}

TEST_F(CallsModelExecution, NextFlushStopsAtTheNextGlFinish)
{
    Append("glColor4f", { "0.125", "0", "0", "1" });
    Append("glColor4f", { "0.25", "0", "0", "1" });
    Append("glFinish");
    Append("glColor4f", { "0.5", "0", "0", "1" });
    Append("glFinish");
    Append("glColor4f", { "0.75", "0", "0", "1" });
    // The glFinish is not run: it becomes the current call.
    EXPECT_EQ(model->NextFlush(0), 2);
    EXPECT_EQ(CurrentColor(), Rgba(0.25f, 0, 0, 1));
    // Starting on a glFinish runs it and goes on to the next one.
    EXPECT_EQ(model->NextFlush(2), 4);
    EXPECT_EQ(CurrentColor(), Rgba(0.5f, 0, 0, 1));
    EXPECT_EQ(model->NextFlush(4), -1);
    EXPECT_EQ(CurrentColor(), Rgba(0.75f, 0, 0, 1));
    // Breakpoints do not stop Next Flush.
    Restart();
    model->ToggleBreakpoint(1);
    EXPECT_EQ(model->NextFlush(0), 2);
    EXPECT_EQ(CurrentColor(), Rgba(0.25f, 0, 0, 1));
}

TEST_F(CallsModelExecution, WindowBoundsAreSetOnlyDuringTheRepaint)
{
    for (int i = 0; i < 4; ++i)
        Append("glColor4f", { QString::number(i / 4.0), "0", "0", "1" });
    Announcements seen;
    EXPECT_EQ(model->Next(1), 2);
    EXPECT_EQ(model->Next(3), -1);
    EXPECT_EQ(model->Continue(0), -1);
    EXPECT_EQ(model->InsertAndExecute(2, MakeItem("glColor4f", { "1", "1", "0", "1" })), 3);
    EXPECT_EQ(model->InsertAndExecute(model->Count(), MakeItem("glColor4f", { "0", "1", "1", "1" })), -1);
    ASSERT_EQ(seen.windows.size(), 5u);
    EXPECT_EQ(seen.windows[0], std::make_pair(1, 2));
    EXPECT_EQ(seen.windows[1], std::make_pair(3, -1));
    EXPECT_EQ(seen.windows[2], std::make_pair(0, 4));
    EXPECT_EQ(seen.windows[3], std::make_pair(2, 3));
    EXPECT_EQ(seen.windows[4], std::make_pair(5, -1));
    EXPECT_EQ(model->GetBegin(), -1);
    EXPECT_EQ(model->GetEnd(), -1);

    // Any other repaint runs no call.
    const GLSnapshot before = GLSnapshot::Take();
    RenderingGLWidget::Singleton()->updateGL();
    RenderingGLWidget::Singleton()->Clear();
    RenderingGLWidget::Singleton()->resize(210, 170);
    QApplication::processEvents();
    EXPECT_EQ(seen.windows.size(), 5u);
    EXPECT_EQ(GLSnapshot::Take().color, before.color);
}

TEST_F(CallsModelExecution, InsertAndExecuteRunsTheNewCallAlone)
{
    Append("glColor4f", { "0.25", "0", "0", "1" });
    Append("glColor4f", { "0.5", "0", "0", "1" });
    ASSERT_EQ(model->Next(0), 1);
    EXPECT_EQ(model->InsertAndExecute(1, MakeItem("glColor4f", { "0", "0.75", "0", "1" })), 2);
    EXPECT_EQ(CurrentColor(), Rgba(0, 0.75f, 0, 1));
    EXPECT_EQ(Lines(), QStringList({ "glColor4f( 0.25, 0, 0, 1 );", "glColor4f( 0, 0.75, 0, 1 );",
                                     "glColor4f( 0.5, 0, 0, 1 );" }));
    EXPECT_EQ(model->Next(2), -1);
    EXPECT_EQ(CurrentColor(), Rgba(0.5f, 0, 0, 1));
}

TEST_F(CallsModelExecution, RegionsRunAsTheirCalls)
{
    for (int i = 0; i < 6; ++i)
        Append("glColor4f", { QString::number(i / 8.0), "0", "0", "1" });
    model->ToggleBreakpoint(4);
    model->MakeRegion(3, 4, "inner");
    model->MakeRegion(1, 3, "outer");
    ASSERT_EQ(Lines(), QStringList({ "glColor4f( 0, 0, 0, 1 );", "{outer}", "glColor4f( 0.625, 0, 0, 1 );" }));

    // Continue dissolves the regions it reaches and stops at the breakpoint
    // that stood inside the inner one.
    EXPECT_EQ(model->Continue(0), 4);
    EXPECT_EQ(model->Count(), 6);
    EXPECT_EQ(CurrentColor(), Rgba(3 / 8.0f, 0, 0, 1));
    EXPECT_EQ(model->Continue(4), -1);
    EXPECT_EQ(CurrentColor(), Rgba(5 / 8.0f, 0, 0, 1));

    // A Next on a region line dissolves it level by level and runs its
    // first call only.
    Restart();
    model->MakeRegion(2, 3, "b");
    model->MakeRegion(1, 2, "a");
    ASSERT_EQ(model->Count(), 4);
    EXPECT_EQ(model->Next(1), 2);
    EXPECT_EQ(model->Count(), 5);
    EXPECT_EQ(CurrentColor(), Rgba(1 / 8.0f, 0, 0, 1));
    EXPECT_EQ(Lines().at(2), QStringLiteral("{b}"));
    EXPECT_EQ(model->Next(2), 3);
    EXPECT_EQ(model->Count(), 6);
    EXPECT_EQ(CurrentColor(), Rgba(2 / 8.0f, 0, 0, 1));
}

TEST_F(CallsModelExecution, PrimitiveStateFollowsGlBeginAndGlEnd)
{
    const std::pair<const char*, int> modes[] = {
        { "GL_POINTS", PRIMITIVE_TYPE_POINTS }, { "GL_LINES", PRIMITIVE_TYPE_LINES },
        { "GL_LINE_LOOP", PRIMITIVE_TYPE_LINE_LOOP }, { "GL_LINE_STRIP", PRIMITIVE_TYPE_LINE_STRIP },
        { "GL_TRIANGLES", PRIMITIVE_TYPE_TRIANGLES }, { "GL_TRIANGLE_STRIP", PRIMITIVE_TYPE_TRIANGLE_STRIP },
        { "GL_TRIANGLE_FAN", PRIMITIVE_TYPE_TRIANGLE_FAN }, { "GL_QUADS", PRIMITIVE_TYPE_QUADS },
        { "GL_QUAD_STRIP", PRIMITIVE_TYPE_QUAD_STRIP }, { "GL_POLYGON", PRIMITIVE_TYPE_POLYGON },
    };
    for (const auto& mode : modes) {
        Append("glBegin", { mode.first });
        Append("glVertex4f", { "0", "0", "0", "1" });
        Append("glEnd");
    }
    StateMachine* machine = StateMachine::GetInstance();
    int current = 0;
    for (const auto& mode : modes) {
        current = model->Next(current);
        EXPECT_EQ(model->GetPrimitiveState(), mode.second) << mode.first;
        EXPECT_TRUE(machine->IsInsideBeginEnd());
        current = model->Next(current);
        EXPECT_EQ(model->GetPrimitiveState(), mode.second) << mode.first;
        current = model->Next(current);
        EXPECT_EQ(model->GetPrimitiveState(), int(PRIMITIVE_TYPE_NONE));
        EXPECT_FALSE(machine->IsInsideBeginEnd());
    }
    EXPECT_EQ(current, -1);
    EXPECT_EQ(model->GetError(), nullptr);
}

TEST_F(CallsModelExecution, GlBeginWithoutAModeValueKeepsThePrimitiveState)
{
    VariablesTableWidget view;
    UserVariableList::GetInstance()->SetView(&view);
    UserVariableList::GetInstance()->Add(new SymbolicValue("mode", new GLValue(GLuint(12), GLType_GLenum)));

    Append("glBegin", { "GL_QUADS" });
    Append("glEnd");
    Append("glBegin", { "GL_POINTS | GL_LINES" });
    Append("glBegin", { "mode" });
    ASSERT_EQ(model->Count(), 4);
    EXPECT_EQ(model->Next(0), 1);
    EXPECT_EQ(model->GetPrimitiveState(), int(PRIMITIVE_TYPE_QUADS));
    EXPECT_EQ(model->Next(1), 2);
    EXPECT_EQ(model->GetPrimitiveState(), int(PRIMITIVE_TYPE_NONE));
    model->SetCheckGlErrors(false);
    // An OR of two modes has no value: the flag is set, the state stays.
    EXPECT_EQ(model->Next(2), 3);
    EXPECT_TRUE(StateMachine::GetInstance()->IsInsideBeginEnd());
    EXPECT_EQ(model->GetPrimitiveState(), int(PRIMITIVE_TYPE_NONE));
    // A mode outside GL_POINTS..GL_POLYGON leaves it as well.
    EXPECT_EQ(model->Next(3), -1);
    EXPECT_EQ(model->GetPrimitiveState(), int(PRIMITIVE_TYPE_NONE));

    Stop();
    model->ClearItems();
    UserVariableList::DestroyInstance();
}

TEST_F(CallsModelExecution, FirstErrorIsRecordedAndKeptUntilTheStop)
{
    Append("glColor4f", { "0.5", "0", "0", "1" });
    Append("glPopMatrix");                          // stack underflow
    Append("glViewport", { "0", "0", "-1", "-1" }); // invalid value
    Append("glColor4f", { "0.25", "0", "0", "1" });
    EXPECT_EQ(model->Next(0), 1);
    EXPECT_EQ(model->GetError(), nullptr);
    EXPECT_EQ(model->Continue(1), -1);
    ASSERT_NE(model->GetError(), nullptr);
    EXPECT_EQ(model->GetError()->GetCode(), GLenum(GL_STACK_UNDERFLOW));
    // The second code was taken from OpenGL by the check and dropped.
    RenderingGLWidget::Singleton()->makeCurrent();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(CurrentColor(), Rgba(0.25f, 0, 0, 1));

    // Later errors of the same run do not replace it.
    Append("glViewport", { "0", "0", "-5", "1" });
    EXPECT_EQ(model->Next(4), -1);
    ASSERT_NE(model->GetError(), nullptr);
    EXPECT_EQ(model->GetError()->GetCode(), GLenum(GL_STACK_UNDERFLOW));

    Stop();
    EXPECT_EQ(model->GetError(), nullptr);
    Restart();
    EXPECT_EQ(model->Next(2), 3);
    ASSERT_NE(model->GetError(), nullptr);
    EXPECT_EQ(model->GetError()->GetCode(), GLenum(GL_INVALID_VALUE));
}

TEST_F(CallsModelExecution, WithCheckingOffTheErrorStaysInOpenGL)
{
    model->SetCheckGlErrors(false);
    Append("glColor4f", { "0.25", "0", "0", "1" });
    Append("glPopMatrix");
    Append("glColor4f", { "0.5", "0", "0", "1" });
    // The first step after the start reads the whole state, the error flag
    // with it; the failing call comes after it.
    EXPECT_EQ(model->Next(0), 1);
    EXPECT_EQ(model->Continue(1), -1);
    EXPECT_EQ(model->GetError(), nullptr);
    RenderingGLWidget::Singleton()->makeCurrent();
    EXPECT_EQ(glGetError(), GLenum(GL_STACK_UNDERFLOW));
}

TEST_F(CallsModelExecution, AnErrorBetweenGlBeginAndGlEndIsFoundAfterGlEnd)
{
    Append("glBegin", { "GL_POINTS" });
    Append("glMatrixMode", { "GL_PROJECTION" }); // not allowed inside
    Append("glVertex4f", { "0", "0", "0", "1" });
    Append("glEnd");
    EXPECT_EQ(model->Next(0), 1);
    EXPECT_EQ(model->Next(1), 2);
    EXPECT_EQ(model->Next(2), 3);
    EXPECT_EQ(model->GetError(), nullptr);
    EXPECT_EQ(model->Next(3), -1);
    ASSERT_NE(model->GetError(), nullptr);
    EXPECT_EQ(model->GetError()->GetCode(), GLenum(GL_INVALID_OPERATION));
}

TEST_F(CallsModelExecution, CallsExecutedAnnouncesTheLastCallOfTheWindow)
{
    Append("glEnable", { "GL_LIGHTING" });
    Append("glDisable", { "GL_LIGHTING" });
    Append("glColor4f", { "1", "0", "0", "1" });
    Append("glEnable", { "GL_FOG" });
    Append("glColor4f", { "0", "1", "0", "1" });
    Append("glColor4f", { "0", "0", "1", "1" });
    Announcements seen;
    model->Next(0);
    model->Next(1);
    model->Next(2);
    // A window of three calls is announced once, by its last call.
    model->Continue(3);
    const int autoView = -100;
    const std::vector<std::pair<int, QString>> expected = {
        { 22, "GL_LIGHTING" }, { autoView, "" }, { 38, "GL_LIGHTING" }, { autoView, "" },
        { 54, "" }, { autoView, "" }, { 54, "" }, { autoView, "" },
    };
    EXPECT_EQ(seen.events, expected);

    // Without auto view only CallsExecuted comes.
    Restart();
    model->SetAutoViewSource(false);
    seen.events.clear();
    model->NextFlush(3);
    ASSERT_EQ(seen.events.size(), 1u);
    EXPECT_EQ(seen.events[0], std::make_pair(54, QString()));
    model->Next(0);
    ASSERT_EQ(seen.events.size(), 2u);
    EXPECT_EQ(seen.events[1], std::make_pair(22, QStringLiteral("GL_LIGHTING")));
}

TEST_F(CallsModelExecution, AfterAStopTheContextIsNew)
{
    Append("glClearColor", { "1", "0", "0", "1" });
    Append("glColor4f", { "0", "1", "0", "1" });
    Append("glEnable", { "GL_LIGHTING" });
    Append("glMatrixMode", { "GL_PROJECTION" });
    Append("glRotatef", { "45", "0", "0", "1" });
    Append("glPushAttrib", { "GL_CURRENT_BIT" });
    Append("glPushMatrix");
    Append("glBegin", { "GL_LINES" });
    Append("glNormal3f", { "1", "0", "0" });
    const GLSnapshot fresh = GLSnapshot::Take();
    EXPECT_EQ(fresh.color, Rgba(1, 1, 1, 1));
    EXPECT_EQ(fresh.clearColor, Rgba(0, 0, 0, 1));
    EXPECT_EQ(fresh.matrixMode, GL_MODELVIEW);
    EXPECT_FALSE(fresh.lighting);

    StateMachine* machine = StateMachine::GetInstance();
    EXPECT_TRUE(machine->IsRunning());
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
    EXPECT_TRUE(GLSnapshot::Take() == fresh);

    // The new run starts from that fresh state as well.
    StateMachine::GetInstance()->Start(true);
    EXPECT_EQ(model->Next(1), 2);
    GLSnapshot expected = fresh;
    expected.color = Rgba(0, 1, 0, 1);
    EXPECT_TRUE(GLSnapshot::Take() == expected);
}

TEST_F(CallsModelExecution, TheFirstStepAfterAStartReadsTheWholeState)
{
    Append("glColor4f", { "0.25", "0.5", "0.75", "1" });
    EXPECT_EQ(model->Next(0), -1);
    StateMachine* machine = StateMachine::GetInstance();
    // The call's own attribute is read back and copied to the simulated set.
    StateAttribute* color = machine->FindAttributeByName("GL_CURRENT_COLOR");
    ASSERT_NE(color, nullptr);
    ASSERT_EQ(color->GetType(), int(GLType_GLfloatPtr));
    EXPECT_EQ(std::vector<GLfloat>(color->m_FloatValue, color->m_FloatValue + 4),
              std::vector<GLfloat>({ 0.25f, 0.5f, 0.75f, 1.0f }));
    EXPECT_EQ(std::vector<GLfloat>(color->m_SimFloatValue, color->m_SimFloatValue + 4),
              std::vector<GLfloat>({ 0.25f, 0.5f, 0.75f, 1.0f }));
    // Every other attribute came from the full read: the clear colour of the
    // fresh context is black with the alpha of 1 that the widget's clear set.
    StateAttribute* clear = machine->FindAttributeByName("GL_COLOR_CLEAR_VALUE");
    ASSERT_NE(clear, nullptr);
    ASSERT_EQ(clear->GetType(), int(GLType_GLfloatPtr));
    EXPECT_EQ(clear->m_SimFloatValue[3], 1.0f);
    EXPECT_EQ(clear->m_FloatValue[3], 1.0f);
}

TEST_F(CallsModelExecution, PlayModesGivenAnIndexOutsideTheListRunNothing)
{
    Append("glColor4f", { "0.5", "0", "0", "1" });
    Announcements seen;
    EXPECT_EQ(model->Next(-1), -1);
    EXPECT_EQ(model->Next(1), -1);
    EXPECT_EQ(model->Continue(5), -1);
    EXPECT_EQ(model->NextFlush(-3), -1);
    EXPECT_TRUE(seen.events.empty());
    EXPECT_EQ(CurrentColor(), Rgba(1, 1, 1, 1));
    // Insertion past the end appends and runs the new call.
    EXPECT_EQ(model->InsertAndExecute(9, MakeItem("glColor4f", { "0", "0.5", "0", "1" })), -1);
    EXPECT_EQ(model->Count(), 2);
    EXPECT_EQ(CurrentColor(), Rgba(0, 0.5f, 0, 1));
}
