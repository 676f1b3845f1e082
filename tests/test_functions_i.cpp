// Vertex data, colour, matrices, viewport, capabilities, errors and the
// attribute stack, run against the real OpenGL context of the rendering widget.
#include "CoreTestSupport.h"
#include "FunctionTestSupport.h"

using namespace FunctionTest;
using OpenGLCallI = FunctionCallTest;

TEST_F(OpenGLCallI, CallsPassTheirArgumentsInOrderAndReadBackTheirAttributes)
{
    ExpectReadBack("glColor3b", { "127", "1", "-1" }, { { 0, { 1, 3 / 255.0, -1 / 255.0, 1 } } }); // c gives (2c + 1) / 255
    ExpectReadBack("glDepthRange", { "0.7", "0.2" }, { { 173, { 0.7, 0.2 } } });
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

TEST_F(OpenGLCallI, CapabilityCallsReadTheOneFlagOfTheirCapability)
{
    const std::tuple<const char*, const char*, std::set<int>> cases[] = { { "glEnable", "GL_LIGHT5", { 45 } },
        { "glDisable", "GL_POLYGON_OFFSET_POINT", { 196 } }, { "glEnable", "GL_MAP1_VERTEX_3", {} } };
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
}

TEST_F(OpenGLCallI, ErrorsStayForTheErrorCheckVariablesAreTakenWhenRunAndArgumentsWithoutValueSkipOpenGL)
{
    glViewport(0, 0, 100, 50);
    EXPECT_EQ(ErrorOf("glMatrixMode", { "GL_COLOR" }), GLenum(GL_INVALID_ENUM));
    EXPECT_EQ(ErrorOf("glViewport", { "0", "0", "-1", "30" }), GLenum(GL_INVALID_VALUE));
    EXPECT_EQ(Attribute(2)->m_IntValue[0], GL_MODELVIEW); // the refused calls read back what OpenGL kept
    EXPECT_EQ(Attribute(172)->m_IntValue[2], 100);
    // glGetError stores the pending code as a GLenum and clears it.
    std::unique_ptr<OpenGLCall> getError = MakeCall("glGetError", {});
    EXPECT_FALSE(getError->GetReturnValue()->IsValid());
    glMatrixMode(0x1234);
    getError->Execute();
    GLuint code = 0xDEAD;
    getError->GetReturnValue()->GetGLuint(code);
    EXPECT_TRUE(code == GL_INVALID_ENUM && getError->GetReturnValue()->GetType() == GLType_GLenum && glGetError() == GL_NO_ERROR);
    // Variables are taken at execution time; an unset one, or an OR of enums, has
    // no value: no OpenGL call, and the attributes are read all the same.
    SymbolicValue* rgba = AddVariable("rgba", GLType_GLfloatPtr, "0.1 0.2 0.3 0.4");
    std::unique_ptr<OpenGLCall> colour = MakeCall("glColor4fv", { "rgba" });
    colour->Execute();
    rgba->GetValue()->FromString("0.9 0.8 0.7 0.6");
    colour->Execute();
    AddValue("unset", new GLValue(GLType_GLfloat));
    MarkAllAttributes();
    Exec("glColor4f", { "unset", "1", "1", "1" });
    EXPECT_EQ(Floats(GL_CURRENT_COLOR, 4), std::vector<GLfloat>({ 0.9f, 0.8f, 0.7f, 0.6f }));
    EXPECT_EQ(Refreshed(false), std::set<int>({ 0 }));
    EXPECT_EQ(ErrorOf("glEnable", { "GL_FOG | GL_BLEND" }), GLenum(GL_NO_ERROR));
    EXPECT_FALSE(glIsEnabled(GL_FOG) || glIsEnabled(GL_BLEND));
}

TEST_F(OpenGLCallI, MasksJoinTheirBitsAndTheAttributeStackReadsNothingBack)
{
    glClearColor(0.25f, 0.25f, 0.25f, 1);
    glEnable(GL_LIGHTING);
    Exec("glPushAttrib", { "GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT" });
    glClearColor(1, 0, 0, 1);
    Exec("glDisable", { "GL_LIGHTING" });
    Exec("glClear", { "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT" });
    EXPECT_EQ(Pixel(5, 5), std::vector<int>({ 255, 0, 0 }));
    Exec("glPopAttrib", {});
    EXPECT_EQ(Floats(GL_COLOR_CLEAR_VALUE, 4), std::vector<GLfloat>({ 0.25f, 0.25f, 0.25f, 1 }));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(Attribute(18)->m_SimBooleanValue[0], GL_FALSE);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
