// The functions of primitives, vertex data, colour, clearing, matrices,
// viewport, capabilities, errors and the attribute stack, run against the
// real OpenGL context of the rendering widget.

#include <QScreen>
#include <QWindow>

#include "CoreTestSupport.h"
#include "FunctionTestSupport.h"

using namespace FunctionTest;
using OpenGLCallI = FunctionCallTest;

TEST_F(OpenGLCallI, CallsPassTheirArgumentsAndReadBackTheirAttributes)
{
    glMatrixMode(GL_PROJECTION);
    glOrtho(0, 100, 0, 100, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glViewport(0, 0, 100, 100);
    ExpectReadBack("glColor3b", { "127", "1", "-1" }, { { 0, { 1, 3 / 255.0, -1 / 255.0, 1 } } }); // c gives (2c + 1) / 255
    ExpectReadBack("glClearColor", { "0.125", "0.25", "0.5", "1" }, { { 1, { 0.125, 0.25, 0.5, 1 } } });
    ExpectReadBack("glRasterPos4i", { "10", "20", "0", "1" }, { { 187, { 10, 20, 0.5, 1 } } });
    ExpectReadBack("glViewport", { "10", "20", "100", "50" }, { { 172, { 10, 20, 100, 50 } } });
    ExpectReadBack("glDepthRange", { "-1.0", "2.0" }, { { 173, { 0, 1 } } });
    ExpectReadBack("glDepthRange", { "0.7", "0.2" }, { { 173, { 0.7, 0.2 } } });
    // The matrix calls, their arguments in order.
    AddVariable("shift", GLType_GLfloatPtr, "1 0 0 0 0 1 0 0 0 0 1 0 5 6 7 1");
    const std::pair<const char*, QStringList> calls[] = { { "glLoadMatrixf", { "shift" } }, { "glMultMatrixf", { "shift" } },
        { "glTranslatef", { "1", "2", "3" } }, { "glPushMatrix", {} }, { "glScalef", { "2", "3", "4" } }, { "glPopMatrix", {} },
        { "glRotatef", { "90", "0", "0", "1" } }, { "glMatrixMode", { "GL_PROJECTION" } }, { "glLoadIdentity", {} },
        { "glFrustum", { "-1", "1", "-1", "1", "1", "3" } } };
    for (const auto& [name, args] : calls)
        Exec(name, args);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(std::vector<GLfloat>({ m[12], m[13], m[14] }), std::vector<GLfloat>({ 11, 14, 17 }));
    EXPECT_TRUE(std::abs(m[1] - 1) < 1e-6 && std::abs(m[4] + 1) < 1e-6) << "rotated, not scaled";
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    EXPECT_EQ(std::vector<GLfloat>({ m[0], m[10], m[11], m[14] }), std::vector<GLfloat>({ 1, -2, -1, -3 }));
    EXPECT_EQ(Attribute(2)->m_IntValue[0], GL_PROJECTION);
}

TEST_F(OpenGLCallI, CapabilityCallsReadTheOneFlagOfTheirCapabilityOutsideBeginAndEnd)
{
    const std::tuple<const char*, const char*, std::set<int>> cases[] = { { "glEnable", "GL_LIGHTING", { 18 } },
        { "glDisable", "GL_LIGHTING", { 18 } }, { "glEnable", "GL_LIGHT5", { 45 } }, { "glDisable", "GL_POLYGON_OFFSET_POINT", { 196 } },
        { "glEnable", "GL_MAP1_VERTEX_3", {} } };
    for (const auto& [function, name, refreshed] : cases) {
        SCOPED_TRACE(std::string(function) + " " + name);
        MarkAllAttributes();
        CoreTest::MessageCollector warnings(QtWarningMsg);
        Exec(function, { name });
        GLuint cap = 0;
        OpenGLDefines::GetInstance()->GetValue(name)->GetValue()->GetGLuint(cap);
        EXPECT_EQ(glIsEnabled(cap), std::string(function) == "glEnable"); // switched, read back or not
        EXPECT_TRUE(Refreshed(false) == refreshed && Refreshed(true) == refreshed);
        for (int id : refreshed)
            EXPECT_EQ(Values(Attribute(id), true), std::vector<double>({ double(glIsEnabled(cap)) }));
        EXPECT_EQ(warnings.Messages(), refreshed.empty() ? QStringList("Warning in OpenGLCall_glEnable: Not recognized cap!\n") : QStringList());
    }
    MarkAllAttributes(); // between glBegin and glEnd nothing is read back, not even a flag
    StateMachine::GetInstance()->SetInsideBeginEnd(true);
    Exec("glBegin", { "GL_TRIANGLES" });
    Exec("glColor4f", { "0", "1", "0", "1" });
    Exec("glEnable", { "GL_FOG" }); // refused by OpenGL inside glBegin
    StateMachine::GetInstance()->SetInsideBeginEnd(false);
    Exec("glEnd", {});
    EXPECT_TRUE(Refreshed(false).empty() && Refreshed(true).empty());
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION));
    EXPECT_EQ(Floats(GL_CURRENT_COLOR, 4), std::vector<GLfloat>({ 0, 1, 0, 1 }));
}

TEST_F(OpenGLCallI, VariablesAndSystemVariablesAreTakenAtExecutionTime)
{
    SymbolicValue* rgba = AddVariable("rgba", GLType_GLfloatPtr, "0.1 0.2 0.3 0.4");
    SymbolicValue* mode = AddValue("mode", new GLValue(GLuint(GL_PROJECTION), GLType_GLenum));
    std::unique_ptr<OpenGLCall> colour = MakeCall("glColor4fv", { "rgba" }), matrix = MakeCall("glMatrixMode", { "mode" });
    std::unique_ptr<OpenGLCall> viewport = MakeCall("glViewport", { "0", "0", "SysVar_RenderingWidgetPosWidth", "SysVar_RenderingWidgetPosHeight" });
    for (int run = 0; run < 2; ++run) {
        colour->Execute();
        matrix->Execute();
        viewport->Execute();
        EXPECT_EQ(Floats(GL_CURRENT_COLOR, 4), run ? std::vector<GLfloat>({ 0.9f, 0.8f, 0.7f, 0.6f }) : std::vector<GLfloat>({ 0.1f, 0.2f, 0.3f, 0.4f }));
        EXPECT_EQ(Attribute(2)->m_IntValue[0], run ? GL_TEXTURE : GL_PROJECTION);
        EXPECT_EQ(Floats(GL_VIEWPORT, 4), std::vector<GLfloat>({ 0, 0, GLfloat(m_Widget->width()), GLfloat(m_Widget->height()) }));
        rgba->GetValue()->FromString("0.9 0.8 0.7 0.6");
        mode->GetValue()->SetGLuint(GL_TEXTURE);
        m_Widget->resize(360, 270);
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_Widget->width() == 360; }, 2000));
        MakeCurrent();
    }
}

TEST_F(OpenGLCallI, OpenGLErrorsStayForTheErrorCheckAndArgumentsWithoutValueSkipOpenGL)
{
    glViewport(0, 0, 100, 50);
    const std::tuple<const char*, QStringList, GLenum> calls[] = { { "glBegin", { "GL_FRONT" }, GL_INVALID_ENUM },
        { "glPopMatrix", {}, GL_STACK_UNDERFLOW }, { "glClear", { "GL_CURRENT_BIT" }, GL_INVALID_VALUE }, { "glEnd", {}, GL_INVALID_OPERATION },
        { "glMatrixMode", { "GL_COLOR" }, GL_INVALID_ENUM }, { "glViewport", { "0", "0", "-1", "30" }, GL_INVALID_VALUE } };
    for (const auto& [name, args, error] : calls)
        EXPECT_EQ(ErrorOf(name, args), error) << name;
    EXPECT_EQ(Attribute(2)->m_IntValue[0], GL_MODELVIEW); // the refused calls read back what OpenGL kept
    EXPECT_EQ(Attribute(172)->m_IntValue[2], 100);
    // glGetError stores the pending code as a GLenum and clears it.
    std::unique_ptr<OpenGLCall> getError = MakeCall("glGetError", {});
    EXPECT_FALSE(getError->GetReturnValue()->IsValid());
    glMatrixMode(0x1234);
    for (GLuint expected : { GLuint(GL_INVALID_ENUM), GLuint(GL_NO_ERROR) }) {
        getError->Execute();
        GLuint code = 0xDEAD;
        getError->GetReturnValue()->GetGLuint(code);
        EXPECT_TRUE(code == expected && getError->GetReturnValue()->GetType() == GLType_GLenum);
    }
    // An unset variable, or an OR of two enum constants, has no value: the
    // OpenGL function is not called, the attributes are read all the same.
    glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
    AddValue("unset", new GLValue(GLType_GLfloat));
    MarkAllAttributes();
    Exec("glColor4f", { "unset", "1", "1", "1" });
    EXPECT_EQ(Floats(GL_CURRENT_COLOR, 4), std::vector<GLfloat>({ 0.5f, 0.5f, 0.5f, 0.5f }));
    EXPECT_EQ(Refreshed(false), std::set<int>({ 0 }));
    EXPECT_EQ(ErrorOf("glEnable", { "GL_FOG | GL_BLEND" }), GLenum(GL_NO_ERROR));
    EXPECT_FALSE(glIsEnabled(GL_FOG) || glIsEnabled(GL_BLEND));
}

TEST_F(OpenGLCallI, MasksJoinTheirBitsAndTheAttributeStackReadsNothingBack)
{
    glClearColor(0.25f, 0.25f, 0.25f, 1);
    glClearDepth(0.5);
    Exec("glPushAttrib", { "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT" });
    glClearColor(1, 0, 0, 1);
    glClearDepth(1.0);
    Exec("glClear", { "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT" });
    EXPECT_EQ(Pixel(5, 5), std::vector<int>({ 255, 0, 0 }));
    Exec("glPopAttrib", {});
    EXPECT_EQ(Floats(GL_COLOR_CLEAR_VALUE, 4), std::vector<GLfloat>({ 0.25f, 0.25f, 0.25f, 1 }));
    EXPECT_EQ(Floats(GL_DEPTH_CLEAR_VALUE, 1)[0], 0.5f);
    Exec("glEnable", { "GL_LIGHTING" });
    Exec("glPushAttrib", { "GL_ENABLE_BIT" });
    Exec("glDisable", { "GL_LIGHTING" });
    Exec("glPopAttrib", {});
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(Attribute(18)->m_SimBooleanValue[0], GL_FALSE);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(OpenGLCallI, FinishShowsTheBackBufferAndReadsNothing)
{
    // What the X server shows, in a corner where other test windows do not come.
    auto shown = [this] { return m_Widget->windowHandle()->screen()->grabWindow(m_Widget->winId(), 10, 10, 1, 1).toImage().pixelColor(0, 0); };
    m_Widget->setGeometry(1280 - 96, 1024 - 96, 64, 64);
    m_Widget->raise();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_Widget->pos() == QPoint(1280 - 96, 1024 - 96); }, 3000));
    MakeCurrent();
    glClearColor(0, 0, 1, 1); // the window blue, the back buffer red
    glClear(GL_COLOR_BUFFER_BIT);
    m_Widget->swapBuffers();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == Qt::blue; }, 3000));
    MakeCurrent();
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    MarkAllAttributes();
    Exec("glFinish", {});
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == Qt::red; }, 3000));
    EXPECT_TRUE(Refreshed(false).empty());
}
