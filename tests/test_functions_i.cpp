// The functions of primitives, vertex data, colour, clearing, matrices,
// viewport, capabilities, errors and the attribute stack, run against the
// real OpenGL context of the rendering widget.

#include <functional>

#include <QScreen>
#include <QWindow>

#include "CoreTestSupport.h"
#include "FunctionTestSupport.h"

using namespace FunctionTest;

namespace {

using OpenGLCallI = FunctionCallTest;

} // namespace

TEST_F(OpenGLCallI, CallsPassTheirArgumentsAndReadBackTheirAttributes)
{
    glMatrixMode(GL_PROJECTION);
    glOrtho(0, 100, 0, 100, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glViewport(0, 0, 100, 100);
    CheckReadBacks({
        // A signed byte c gives (2c + 1) / 255.
        { "glColor3b", { "1", "1", "1" }, { { 0, { 3 / 255.0, 3 / 255.0, 3 / 255.0, 1 } } } },
        { "glColor3b", { "127", "0", "-1" }, { { 0, { 1, 1 / 255.0, -1 / 255.0, 1 } } } },
        { "glClearColor", { "0.125", "0.25", "0.5", "1" }, { { 1, { 0.125, 0.25, 0.5, 1 } } } },
        { "glIndexf", { "2.5" }, { { 188, { 2.5 } } } },
        { "glRasterPos4i", { "10", "20", "0", "1" }, { { 187, { 10, 20, 0.5, 1 } } } },
        { "glClearDepth", { "0.5" }, { { 184, { 0.5 } } } },
        { "glMatrixMode", { "GL_TEXTURE" }, { { 2, { GL_TEXTURE } } } },
        { "glViewport", { "10", "20", "100", "50" }, { { 172, { 10, 20, 100, 50 } } } },
        { "glDepthRange", { "-1.0", "2.0" }, { { 173, { 0, 1 } } } },
        { "glDepthRange", { "0.7", "0.2" }, { { 173, { 0.7, 0.2 } } } },
    });
}

TEST_F(OpenGLCallI, CapabilityCallsReadTheOneFlagOfTheirCapabilityOutsideBeginAndEnd)
{
    const struct
    {
        const char* function;
        const char* cap;
        std::set<int> refreshed;
        int warnings;
    } cases[] = { { "glEnable", "GL_LIGHTING", { 18 }, 0 }, { "glDisable", "GL_LIGHTING", { 18 }, 0 }, { "glEnable", "GL_LIGHT5", { 45 }, 0 },
        { "glEnable", "GL_POINT_SMOOTH", { 179 }, 0 }, { "glDisable", "GL_POLYGON_OFFSET_POINT", { 196 }, 0 },
        { "glEnable", "GL_CULL_FACE", { 22 }, 0 }, { "glEnable", "GL_MAP1_VERTEX_3", {}, 1 }, { "glEnable", "GL_CLIP_PLANE0", {}, 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " " + c.cap);
        MarkAllAttributes();
        CoreTest::MessageCollector warnings(QtWarningMsg);
        Exec(c.function, { c.cap });
        EXPECT_EQ(warnings.Messages().size(), c.warnings);
        EXPECT_TRUE(Refreshed(false) == c.refreshed && Refreshed(true) == c.refreshed);
        GLuint cap = 0;
        OpenGLDefines::GetInstance()->GetValue(c.cap)->GetValue()->GetGLuint(cap);
        EXPECT_EQ(glIsEnabled(cap), std::string(c.function) == "glEnable"); // switched whether read or not
        for (int id : c.refreshed)
            EXPECT_EQ(Values(Attribute(id), true), std::vector<double>({ double(glIsEnabled(cap)) }));
    }
    // Between glBegin and glEnd nothing is read back, not even a flag.
    MarkAllAttributes();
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

TEST_F(OpenGLCallI, MatrixCallsChangeTheCurrentMatrix)
{
    auto matrix = [](GLenum query, std::initializer_list<int> elements) {
        const std::vector<GLfloat> all = Floats(query, 16);
        std::vector<GLfloat> some;
        for (int i : elements)
            some.push_back(std::round(all[size_t(i)] * 1000) / 1000);
        return some;
    };
    AddVariable("shift", GLType_GLfloatPtr, "1 0 0 0 0 1 0 0 0 0 1 0 5 6 7 1");
    Exec("glLoadMatrixf", { "shift" });
    Exec("glMultMatrixf", { "shift" });
    EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX, { 12, 13, 14, 15 }), std::vector<GLfloat>({ 10, 12, 14, 1 }));
    const std::vector<std::pair<std::vector<std::pair<const char*, QStringList>>, std::vector<GLfloat>>> steps = {
        { { { "glLoadIdentity", {} }, { "glTranslatef", { "1", "2", "3" } }, { "glPushMatrix", {} }, { "glScalef", { "2", "3", "4" } } },
            { 2, 0, 3, 4, 1, 2, 3 } },
        { { { "glPopMatrix", {} } }, { 1, 0, 1, 1, 1, 2, 3 } },
        { { { "glLoadIdentity", {} }, { "glRotatef", { "90", "0", "0", "1" } } }, { 0, 1, 0, 1, 0, 0, 0 } },
    };
    for (const auto& [calls, expected] : steps) {
        for (const auto& [name, args] : calls)
            Exec(name, args);
        EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX, { 0, 1, 5, 10, 12, 13, 14 }), expected) << calls.back().first;
    }
    Exec("glMatrixMode", { "GL_PROJECTION" });
    Exec("glFrustum", { "-1", "1", "-1", "1", "1", "3" });
    EXPECT_EQ(matrix(GL_PROJECTION_MATRIX, { 0, 10, 11, 14 }), std::vector<GLfloat>({ 1, -2, -1, -3 }));
    Exec("glLoadIdentity", {});
    Exec("glOrtho", { "0", "100", "0", "50", "-1", "1" });
    EXPECT_EQ(matrix(GL_PROJECTION_MATRIX, { 0, 5, 12 }), std::vector<GLfloat>({ 0.02f, 0.04f, -1 }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(OpenGLCallI, VariablesAndSystemVariablesAreTakenAtExecutionTime)
{
    SymbolicValue* red = AddValue("red", new GLValue(GLfloat(0.25f)));
    SymbolicValue* rgba = AddVariable("rgba", GLType_GLfloatPtr, "0.1 0.2 0.3 0.4");
    SymbolicValue* mode = AddValue("mode", new GLValue(GLuint(GL_PROJECTION), GLType_GLenum));
    const struct
    {
        const char* function;
        QStringList args;
        GLenum query;
        std::vector<GLfloat> first, second;
        std::function<void()> change;
    } cases[] = {
        { "glColor4f", { "red", "0", "0", "1" }, GL_CURRENT_COLOR, { 0.25f, 0, 0, 1 }, { 0.75f, 0, 0, 1 }, [red] { red->GetValue()->SetGLfloat(0.75f); } },
        { "glColor4fv", { "rgba" }, GL_CURRENT_COLOR, { 0.1f, 0.2f, 0.3f, 0.4f }, { 0.9f, 0.8f, 0.7f, 0.6f },
            [rgba] { rgba->GetValue()->FromString("0.9 0.8 0.7 0.6"); } },
        { "glMatrixMode", { "mode" }, GL_MATRIX_MODE, { GL_PROJECTION }, { GL_TEXTURE }, [mode] { mode->GetValue()->SetGLuint(GL_TEXTURE); } },
        { "glViewport", { "0", "0", "SysVar_RenderingWidgetPosWidth", "SysVar_RenderingWidgetPosHeight" }, GL_VIEWPORT, { 0, 0, 320, 240 },
            { 0, 0, 360, 270 }, [this] {
                m_Widget->resize(360, 270);
                EXPECT_TRUE(QTest::qWaitFor([this] { return m_Widget->width() == 360; }, 2000));
                MakeCurrent();
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        std::unique_ptr<OpenGLCall> call = MakeCall(c.function, c.args);
        ASSERT_NE(call, nullptr);
        call->Execute();
        EXPECT_EQ(Floats(c.query, int(c.first.size())), c.first);
        c.change();
        call->Execute();
        EXPECT_EQ(Floats(c.query, int(c.second.size())), c.second);
    }
}

TEST_F(OpenGLCallI, OpenGLErrorsOfWrongArgumentsStayForTheErrorCheck)
{
    glViewport(0, 0, 100, 50);
    const std::pair<const char*, QStringList> calls[] = { { "glBegin", { "GL_FRONT" } }, { "glPopMatrix", {} },
        { "glPopAttrib", {} }, { "glOrtho", { "0", "0", "0", "0", "0", "0" } }, { "glClear", { "GL_CURRENT_BIT" } }, { "glEnd", {} },
        { "glMatrixMode", { "GL_COLOR" } }, { "glViewport", { "0", "0", "-1", "30" } } };
    const GLenum errors[] = { GL_INVALID_ENUM, GL_STACK_UNDERFLOW, GL_STACK_UNDERFLOW, GL_INVALID_VALUE, GL_INVALID_VALUE,
        GL_INVALID_OPERATION, GL_INVALID_ENUM, GL_INVALID_VALUE };
    for (size_t i = 0; i < std::size(calls); ++i)
        EXPECT_EQ(ErrorOf(calls[i].first, calls[i].second), errors[i]) << calls[i].first;
    // The refused calls still read back what OpenGL kept.
    EXPECT_EQ(Attribute(2)->m_IntValue[0], GL_MODELVIEW);
    EXPECT_EQ(Attribute(172)->m_IntValue[2], 100);
    // glGetError stores the pending code as a GLenum and clears it.
    std::unique_ptr<OpenGLCall> getError = MakeCall("glGetError", {});
    EXPECT_FALSE(getError->GetReturnValue()->IsValid());
    glMatrixMode(0x1234);
    GLuint code = 0;
    for (GLuint expected : { GLuint(GL_INVALID_ENUM), GLuint(GL_NO_ERROR) }) {
        getError->Execute();
        ASSERT_TRUE(getError->GetReturnValue()->IsValid() && getError->GetReturnValue()->GetType() == GLType_GLenum);
        getError->GetReturnValue()->GetGLuint(code);
        EXPECT_EQ(code, expected);
    }
}

TEST_F(OpenGLCallI, AnArgumentWithoutAValueSkipsOpenGLButNotTheRefresh)
{
    glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
    AddValue("unset", new GLValue(GLType_GLfloat));
    MarkAllAttributes();
    Exec("glColor4f", { "unset", "1", "1", "1" });
    EXPECT_EQ(Floats(GL_CURRENT_COLOR, 4), std::vector<GLfloat>({ 0.5f, 0.5f, 0.5f, 0.5f }));
    EXPECT_EQ(Refreshed(false), std::set<int>({ 0 }));
    // An OR of two enum constants has no value for glEnable's capability.
    MarkAllAttributes();
    Exec("glEnable", { "GL_FOG | GL_BLEND" });
    EXPECT_FALSE(glIsEnabled(GL_FOG) || glIsEnabled(GL_BLEND));
    EXPECT_TRUE(Refreshed(false).empty());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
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
    EXPECT_EQ(Floats(GL_DEPTH_CLEAR_VALUE, 1), std::vector<GLfloat>({ 0.5f }));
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
    auto shown = [this] {
        const QColor c = m_Widget->windowHandle()->screen()->grabWindow(m_Widget->winId(), 10, 10, 1, 1).toImage().pixelColor(0, 0);
        return std::vector<int>({ c.red(), c.green(), c.blue() });
    };
    m_Widget->setGeometry(1280 - 96, 1024 - 96, 64, 64);
    m_Widget->raise();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_Widget->pos() == QPoint(1280 - 96, 1024 - 96); }, 3000));
    for (const std::vector<int>& colour : { std::vector<int>({ 0, 0, 255 }), std::vector<int>({ 255, 0, 0 }) }) {
        MakeCurrent();
        glClearColor(colour[0] / 255.0f, 0, colour[2] / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (colour[2]) { // blue shown by a swap; red only in the back buffer
            m_Widget->swapBuffers();
            ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == colour; }, 3000));
            continue;
        }
        MarkAllAttributes();
        Exec("glFinish", {});
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == colour; }, 3000));
        EXPECT_TRUE(Refreshed(false).empty());
    }
}
