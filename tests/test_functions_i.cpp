// The functions of primitives, vertex data, colour, clearing, matrices,
// viewport, capabilities, errors and the attribute stack, run against the
// real OpenGL context of the rendering widget.

#include <functional>

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "FunctionTestSupport.h"
#include "functions/OpenGLFunctions.h"

using namespace FunctionTest;

namespace {

using OpenGLCallI = FunctionCallTest;

const std::map<std::string, std::string> Lists = {
    { "caps", "GL_MAP1_VERTEX_3 GL_MAP1_VERTEX_4 GL_MAP1_INDEX GL_MAP1_COLOR_4 GL_MAP1_TEXTURE_COORD_1 GL_MAP1_TEXTURE_COORD_2 "
              "GL_MAP1_TEXTURE_COORD_3 GL_MAP1_TEXTURE_COORD_4 GL_TEXTURE_GEN_S GL_TEXTURE_GEN_T GL_TEXTURE_GEN_R GL_TEXTURE_GEN_Q "
              "GL_COLOR_MATERIAL GL_LIGHTING GL_NORMALIZE GL_LINE_STIPPLE GL_POLYGON_STIPPLE GL_FOG GL_SCISSOR_TEST GL_ALPHA_TEST "
              "GL_STENCIL_TEST GL_DEPTH_TEST GL_BLEND GL_DITHER GL_INDEX_LOGIC_OP GL_COLOR_LOGIC_OP GL_LIGHT0 GL_LIGHT1 GL_LIGHT2 "
              "GL_LIGHT3 GL_LIGHT4 GL_LIGHT5 GL_LIGHT6 GL_LIGHT7 GL_POLYGON_SMOOTH GL_LINE_SMOOTH GL_POINT_SMOOTH "
              "GL_POLYGON_OFFSET_FILL GL_POLYGON_OFFSET_LINE GL_POLYGON_OFFSET_POINT" },
    { "bits", "GL_COLOR_BUFFER_BIT GL_DEPTH_BUFFER_BIT GL_ACCUM_BUFFER_BIT GL_STENCIL_BUFFER_BIT GL_CURRENT_BIT GL_ENABLE_BIT "
              "GL_EVAL_BIT GL_FOG_BIT GL_HINT_BIT GL_LIGHTING_BIT GL_LINE_BIT GL_LIST_BIT GL_PIXEL_MODE_BIT GL_POINT_BIT "
              "GL_POLYGON_BIT GL_POLYGON_STIPPLE_BIT GL_SCISSOR_BIT GL_TEXTURE_BIT GL_TRANSFORM_BIT GL_VIEWPORT_BIT" },
};

const std::vector<ExpectedFunction> Rows = {
    { 0, "glColor3b", "glColor", "none", "byte", "red:byte=1, green:byte=1, blue:byte=1", "0" },
    { 1, "glColor4fv", "glColor", "none", "float*", "v:float*#4", "0" },
    { 2, "glClearColor", "glClearColor", "none", "clampf", "red:clampf=1, green:clampf=1, blue:clampf=1, alpha:clampf=1", "1" },
    { 3, "glClear", "glClear", "none", "bitfield", "mask:bitfield=0{GL_COLOR_BUFFER_BIT GL_DEPTH_BUFFER_BIT GL_ACCUM_BUFFER_BIT GL_STENCIL_BUFFER_BIT}", "" },
    { 4, "glFinish", "glFinish", "none", "none", "", "" },
    { 5, "glBegin", "glBegin", "none", "enum", "mode:enum{GL_POINTS GL_LINES GL_LINE_STRIP GL_LINE_LOOP GL_TRIANGLES GL_TRIANGLE_STRIP GL_TRIANGLE_FAN GL_QUADS GL_QUAD_STRIP GL_POLYGON}", "" },
    { 6, "glEnd", "glEnd", "none", "none", "", "" },
    { 7, "glMatrixMode", "glMatrixMode", "none", "enum", "mode:enum{GL_MODELVIEW GL_PROJECTION GL_TEXTURE GL_COLOR}", "2" },
    { 8, "glPushMatrix", "glPushMatrix", "none", "none", "", "" },
    { 9, "glPopMatrix", "glPopMatrix", "none", "none", "", "" },
    { 10, "glLoadIdentity", "glLoadIdentity", "none", "none", "", "" },
    { 11, "glLoadMatrixf", "glLoadMatrix", "none", "float*", "m:float*#16", "" },
    { 12, "glTranslatef", "glTranslate", "none", "float", "x:float=0, y:float=0, z:float=0", "" },
    { 13, "glScalef", "glScale", "none", "float", "x:float=1, y:float=1, z:float=1", "" },
    { 14, "glRotatef", "glRotate", "none", "float", "angle:float=0, x:float=0, y:float=0, z:float=0", "" },
    { 15, "glVertex4fv", "glVertex", "none", "float*", "v:float*#4", "" },
    { 16, "glNormal3fv", "glNormal", "none", "float*", "v:float*#3", "143" },
    { 22, "glEnable", "glEnable", "none", "enum", "cap:enum{$caps}", "" },
    { 23, "glPushAttrib", "glPushAttrib", "none", "bitfield", "mask:bitfield=0{$bits}", "" },
    { 24, "glPopAttrib", "glPopAttrib", "none", "none", "", "" },
    { 25, "glOrtho", "glOrtho", "none", "double", "left:double=0, right:double=0, bottom:double=0, top:double=0, nearVal:double=0, farVal:double=0", "" },
    { 26, "glFrustum", "glFrustum", "none", "double", "left:double=0, right:double=0, bottom:double=0, top:double=0, nearVal:double=0, farVal:double=0", "" },
    { 30, "glRasterPos4i", "glRasterPos", "none", "int", "x:int=1, y:int=1, z:int=0, w:int=1", "187" },
    { 31, "glEdgeFlag", "glEdgeFlag", "none", "boolean", "flag:boolean=GL_TRUE", "" },
    { 34, "glTexCoord4fv", "glTexCoord", "none", "float*", "v:float*", "144" },
    { 36, "glIndexf", "glIndex", "none", "float", "c:float=1", "188" },
    { 37, "glMultMatrixf", "glMultMatrix", "none", "float*", "m:float*#16", "" },
    { 38, "glDisable", "glDisable", "none", "enum", "cap:enum{$caps}", "" },
    { 45, "glViewport", "glViewport", "none", "int", "x:int=0, y:int=0, width:int=0, height:int=0", "172" },
    { 46, "glDepthRange", "glDepthRange", "none", "clampd", "nearVal:double=0, farVal:double=1", "173" },
    { 51, "glClearDepth", "glClearDepth", "none", "clampd", "depth:double=1", "184" },
    { 52, "glClearStencil", "glClearStencil", "none", "int", "s:int=1", "185" },
    { 53, "glClearIndex", "glClearIndex", "none", "float", "c:float=1", "186" },
    { 54, "glColor4f", "glColor", "none", "float", "red:float=1, green:float=1, blue:float=1, alpha:float=1", "0" },
    { 55, "glVertex4f", "glVertex", "none", "float", "x:float=1, y:float=1, z:float=1, w:float=1", "" },
    { 56, "glNormal3f", "glNormal", "none", "float", "nx:float=1, ny:float=1, nz:float=1", "143" },
    { 57, "glGetError", "glGetError", "enum", "none", "", "" },
};

QStringList g_Warnings;

void CollectWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_Warnings << message;
}

} // namespace

TEST(OpenGLFunctionI, EveryRowHoldsTheFactsOfItsFunction)
{
    ASSERT_EQ(Rows.size(), 37u);
    CheckFunctionRows(Rows, Lists);
    // A second InitAttributes keeps one entry per id.
    auto* normal = static_cast<OpenGLFunction_glNormal3f*>(Function("glNormal3f"));
    normal->InitAttributes();
    EXPECT_EQ(normal->GetAttributes()->keys(), QList<int>({ 143 }));
}

TEST(OpenGLFunctionI, CallsShareTheDescriptorAndKeepTheirOwnArguments)
{
    std::unique_ptr<OpenGLCall> points = MakeCall("glBegin", { "GL_POINTS" });
    std::unique_ptr<OpenGLCall> lines = MakeCall("glBegin", { "GL_LINES" });
    ASSERT_TRUE(points && lines);
    EXPECT_EQ(points->GetFunction(), lines->GetFunction());
    EXPECT_EQ(points->GetParam(0)->ToString(), QStringLiteral("GL_POINTS"));
    EXPECT_EQ(lines->GetParam(0)->ToString(), QStringLiteral("GL_LINES"));
    // The class made directly, as the call tables do.
    OpenGLFunction* color = Function("glColor4f");
    auto arg = [color](int i, GLfloat v) { return OpenGLParamValue::CreateNumeric(color->GetParamDefinition(i), new GLValue(v)); };
    OpenGLCall_glColor4f direct(arg(0, 0.1f), arg(1, 0.2f), arg(2, 0.3f), arg(3, 0.4f));
    EXPECT_EQ(direct.GetFunction(), color);
    EXPECT_EQ(direct.GetParam(3)->ToString(), QStringLiteral("0.4"));
}

TEST_F(OpenGLCallI, EachCallReadsBackExactlyItsOwnAttributes)
{
    glMatrixMode(GL_PROJECTION);
    glOrtho(0, 100, 0, 100, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glViewport(0, 0, 100, 100);
    CheckReadBacks({
        { "glColor4f", { "0.25", "0.5", "0.75", "0.125" }, "0", { { 0, { 0.25, 0.5, 0.75, 0.125 } } } },
        { "glColor4f", { "1", "1", "1", "1" }, "0", { { 0, { 1, 1, 1, 1 } } } },
        // A signed byte c gives (2c + 1) / 255.
        { "glColor3b", { "1", "1", "1" }, "0", { { 0, { 3 / 255.0, 3 / 255.0, 3 / 255.0, 1 } } } },
        { "glColor3b", { "127", "0", "-1" }, "0", { { 0, { 1, 1 / 255.0, -1 / 255.0, 1 } } } },
        { "glClearColor", { "0.125", "0.25", "0.5", "1" }, "1", { { 1, { 0.125, 0.25, 0.5, 1 } } } },
        { "glNormal3f", { "0", "0", "1" }, "143", { { 143, { 0, 0, 1 } } } },
        { "glIndexf", { "2.5" }, "188", { { 188, { 2.5 } } } },
        { "glClearIndex", { "3" }, "186", { { 186, { 3 } } } },
        { "glRasterPos4i", { "10", "20", "0", "1" }, "187", { { 187, { 10, 20, 0.5, 1 } } } },
        { "glClearDepth", { "0.5" }, "184", { { 184, { 0.5 } } } },
        { "glClearStencil", { "5" }, "185", { { 185, { 5 } } } },
        { "glMatrixMode", { "GL_PROJECTION" }, "2", { { 2, { GL_PROJECTION } } } },
        { "glMatrixMode", { "GL_TEXTURE" }, "2", { { 2, { GL_TEXTURE } } } },
        { "glViewport", { "10", "20", "100", "50" }, "172", { { 172, { 10, 20, 100, 50 } } } },
        { "glDepthRange", { "-1.0", "2.0" }, "173", { { 173, { 0, 1 } } } },
        { "glDepthRange", { "0.7", "0.2" }, "173", { { 173, { 0.7, 0.2 } } } },
        { "glClear", { "GL_COLOR_BUFFER_BIT" }, "", {} },
        // The capability calls read the one flag that the argument names.
        { "glEnable", { "GL_LIGHTING" }, "18", { { 18, { GL_TRUE } } } },
        { "glDisable", { "GL_LIGHTING" }, "18", { { 18, { GL_FALSE } } } },
        { "glEnable", { "GL_LIGHT5" }, "45", { { 45, { GL_TRUE } } } },
        { "glEnable", { "GL_POINT_SMOOTH" }, "179", { { 179, { GL_TRUE } } } },
        { "glEnable", { "GL_TEXTURE_GEN_Q" }, "39", { { 39, { GL_TRUE } } } },
        { "glDisable", { "GL_POLYGON_OFFSET_POINT" }, "196", { { 196, { GL_FALSE } } } },
        { "glEnable", { "GL_CULL_FACE" }, "22", { { 22, { GL_TRUE } } } },
        { "glEnable", { "GL_MAP1_VERTEX_3" }, "", {} },
        { "glEnable", { "GL_CLIP_PLANE0" }, "", {} },
        { "glDisable", { "GL_TEXTURE_2D" }, "", {} },
    });
}

TEST_F(OpenGLCallI, MatrixCallsChangeTheCurrentMatrix)
{
    auto modelview = [] { return Floats(GL_MODELVIEW_MATRIX, 16); };
    const std::vector<GLfloat> shift = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1 };
    AddVariable("shift", GLType_GLfloatPtr, "1 0 0 0 0 1 0 0 0 0 1 0 5 6 7 1");
    Exec("glLoadMatrixf", { "shift" });
    EXPECT_EQ(modelview(), shift);
    Exec("glMultMatrixf", { "shift" });
    EXPECT_EQ(std::vector<GLfloat>({ modelview()[12], modelview()[14] }), std::vector<GLfloat>({ 10, 14 }));
    Exec("glLoadIdentity", {});
    Exec("glTranslatef", { "1", "2", "3" });
    Exec("glPushMatrix", {});
    Exec("glScalef", { "2", "3", "4" });
    EXPECT_EQ(std::vector<GLfloat>({ modelview()[0], modelview()[5], modelview()[10] }), std::vector<GLfloat>({ 2, 3, 4 }));
    Exec("glPopMatrix", {});
    EXPECT_EQ(modelview(), std::vector<GLfloat>({ 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1 }));
    Exec("glLoadIdentity", {});
    Exec("glRotatef", { "90", "0", "0", "1" });
    EXPECT_NEAR(modelview()[0], 0, 1e-6);
    EXPECT_NEAR(modelview()[1], 1, 1e-6);
    EXPECT_NEAR(modelview()[4], -1, 1e-6);

    Exec("glMatrixMode", { "GL_PROJECTION" });
    Exec("glFrustum", { "-1", "1", "-1", "1", "1", "3" });
    std::vector<GLfloat> projection = Floats(GL_PROJECTION_MATRIX, 16);
    EXPECT_FLOAT_EQ(projection[0], 1);
    EXPECT_FLOAT_EQ(projection[10], -2);
    EXPECT_FLOAT_EQ(projection[11], -1);
    EXPECT_FLOAT_EQ(projection[14], -3);
    Exec("glLoadIdentity", {});
    Exec("glOrtho", { "0", "100", "0", "50", "-1", "1" });
    projection = Floats(GL_PROJECTION_MATRIX, 16);
    EXPECT_FLOAT_EQ(projection[0], 0.02f);
    EXPECT_FLOAT_EQ(projection[5], 0.04f);
    EXPECT_FLOAT_EQ(projection[12], -1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(OpenGLCallI, ArgumentsAreTakenAtExecutionTime)
{
    // Each variable changes after its call was made; the next run passes the
    // new value.
    SymbolicValue* red = AddValue("red", new GLValue(GLfloat(0.25f)));
    SymbolicValue* rgba = AddVariable("rgba", GLType_GLfloatPtr, "0.1 0.2 0.3 0.4");
    SymbolicValue* mode = AddValue("mode", new GLValue(GLuint(GL_PROJECTION), GLType_GLenum));
    SymbolicValue* flag = AddValue("flag", new GLValue(GLubyte(0), GLType_GLboolean));
    struct Case
    {
        const char* function;
        QStringList args;
        GLenum query;
        std::vector<GLfloat> first;
        std::function<void()> change;
        std::vector<GLfloat> second;
    };
    const Case cases[] = {
        { "glColor4f", { "red", "0", "0", "1" }, GL_CURRENT_COLOR, { 0.25f, 0, 0, 1 },
            [red] { red->GetValue()->SetGLfloat(0.75f); }, { 0.75f, 0, 0, 1 } },
        { "glColor4fv", { "rgba" }, GL_CURRENT_COLOR, { 0.1f, 0.2f, 0.3f, 0.4f },
            [rgba] { rgba->GetValue()->FromString("0.9 0.8 0.7 0.6"); }, { 0.9f, 0.8f, 0.7f, 0.6f } },
        { "glMatrixMode", { "mode" }, GL_MATRIX_MODE, { GL_PROJECTION }, [mode] { mode->GetValue()->SetGLuint(GL_TEXTURE); },
            { GL_TEXTURE } },
        { "glEdgeFlag", { "flag" }, GL_EDGE_FLAG, { 0 }, [flag] { flag->GetValue()->SetGLboolean(GL_TRUE); }, { 1 } },
    };
    for (const Case& c : cases) {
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

TEST_F(OpenGLCallI, SystemVariablesGiveTheWidgetSizeOfTheMoment)
{
    std::unique_ptr<OpenGLCall> call
        = MakeCall("glViewport", { "0", "0", "SysVar_RenderingWidgetPosWidth", "SysVar_RenderingWidgetPosHeight" });
    ASSERT_NE(call, nullptr);
    call->Execute();
    EXPECT_EQ(Attribute(172)->m_IntValue[2], m_Widget->width());
    EXPECT_EQ(Attribute(172)->m_IntValue[3], m_Widget->height());
    const QSize after(m_Widget->width() + 40, m_Widget->height() + 30);
    m_Widget->resize(after);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_Widget->size() == after; }, 2000));
    MakeCurrent();
    call->Execute();
    EXPECT_EQ(Attribute(172)->m_IntValue[2], after.width());
    EXPECT_EQ(Attribute(172)->m_IntValue[3], after.height());
}

TEST_F(OpenGLCallI, OpenGLErrorsOfWrongArgumentsStayForTheErrorCheck)
{
    glViewport(0, 0, 100, 50);
    const struct
    {
        const char* function;
        QStringList args;
        GLenum error;
    } cases[] = {
        { "glBegin", { "GL_FRONT" }, GL_INVALID_ENUM },
        // A fresh context: a matrix stack of one, an empty attribute stack.
        { "glPopMatrix", {}, GL_STACK_UNDERFLOW },
        { "glPopAttrib", {}, GL_STACK_UNDERFLOW },
        { "glOrtho", { "0", "0", "0", "0", "0", "0" }, GL_INVALID_VALUE },
        { "glFrustum", { "0", "0", "0", "0", "0", "0" }, GL_INVALID_VALUE },
        { "glClear", { "GL_CURRENT_BIT" }, GL_INVALID_VALUE },
        { "glEnd", {}, GL_INVALID_OPERATION },
        // No imaging subset here.
        { "glMatrixMode", { "GL_COLOR" }, GL_INVALID_ENUM },
        { "glEnable", { "GL_FRONT" }, GL_INVALID_ENUM },
        { "glViewport", { "0", "0", "-1", "30" }, GL_INVALID_VALUE },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf(c.function, c.args), c.error) << c.function;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.function;
    }
    // The refused calls still read back what OpenGL kept.
    EXPECT_EQ(Attribute(2)->m_IntValue[0], GL_MODELVIEW);
    EXPECT_EQ(Attribute(172)->m_IntValue[2], 100);
}

TEST_F(OpenGLCallI, GetErrorStoresThePendingCodeAndClearsIt)
{
    std::unique_ptr<OpenGLCall> call = MakeCall("glGetError", {});
    ASSERT_NE(call, nullptr);
    glMatrixMode(0x1234);
    call->Execute();
    GLuint code = 0;
    ASSERT_TRUE(call->GetReturnValue()->IsValid());
    EXPECT_EQ(call->GetReturnValue()->GetType(), GLType_GLenum);
    call->GetReturnValue()->GetGLuint(code);
    EXPECT_EQ(code, GLuint(GL_INVALID_ENUM));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    call->Execute();
    call->GetReturnValue()->GetGLuint(code);
    EXPECT_EQ(code, GLuint(GL_NO_ERROR));
}

TEST_F(OpenGLCallI, CapabilityWithoutAFlagIsSwitchedWithAWarning)
{
    g_Warnings.clear();
    QtMessageHandler previous = qInstallMessageHandler(CollectWarning);
    Exec("glEnable", { "GL_CLIP_PLANE0" });
    qInstallMessageHandler(previous);
    EXPECT_TRUE(glIsEnabled(GL_CLIP_PLANE0));
    ASSERT_EQ(g_Warnings.size(), 1);
    EXPECT_TRUE(g_Warnings[0].startsWith(QStringLiteral("Warning in OpenGLCall_glEnable: Not recognized cap!")));
}

TEST_F(OpenGLCallI, NothingIsReadBackBetweenBeginAndEnd)
{
    // As the calls model runs a primitive: the flag is set before glBegin
    // and cleared before glEnd.
    std::unique_ptr<OpenGLCall> begin = MakeCall("glBegin", { "GL_TRIANGLES" });
    std::unique_ptr<OpenGLCall> color = MakeCall("glColor4f", { "0", "1", "0", "1" });
    std::unique_ptr<OpenGLCall> normal = MakeCall("glNormal3f", { "0", "1", "0" });
    std::unique_ptr<OpenGLCall> vertex = MakeCall("glVertex4f", { "0", "0", "0", "1" });
    std::unique_ptr<OpenGLCall> fog = MakeCall("glEnable", { "GL_FOG" });
    std::unique_ptr<OpenGLCall> end = MakeCall("glEnd", {});
    ASSERT_TRUE(begin && color && normal && vertex && fog && end);
    MarkAllAttributes();
    StateMachine::GetInstance()->SetInsideBeginEnd(true);
    begin->Execute();
    color->Execute();
    normal->Execute();
    for (int i = 0; i < 3; ++i)
        vertex->Execute();
    fog->Execute(); // refused by OpenGL inside glBegin
    StateMachine::GetInstance()->SetInsideBeginEnd(false);
    end->Execute();
    EXPECT_EQ(Refreshed(false), std::set<int>());
    EXPECT_EQ(Refreshed(true), std::set<int>());
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION));
    EXPECT_EQ(Floats(GL_CURRENT_COLOR, 4), std::vector<GLfloat>({ 0, 1, 0, 1 }));
    EXPECT_EQ(Floats(GL_CURRENT_NORMAL, 3), std::vector<GLfloat>({ 0, 1, 0 }));
    EXPECT_FALSE(glIsEnabled(GL_FOG));
}

TEST_F(OpenGLCallI, VertexArrayIsCheckedBeforeOpenGLReadsIt)
{
    // Feedback mode reports every vertex that reached OpenGL.
    AddVariable("three", GLType_GLfloatPtr, "0 0 0");
    AddVariable("four", GLType_GLfloatPtr, "0 0 0 1");
    auto fedBack = [](const char* variable) {
        std::unique_ptr<OpenGLCall> call = MakeCall("glVertex4fv", { variable });
        GLfloat buffer[32] = {};
        glFeedbackBuffer(32, GL_3D, buffer);
        glRenderMode(GL_FEEDBACK);
        glBegin(GL_POINTS);
        if (call)
            call->Execute();
        glEnd();
        return glRenderMode(GL_RENDER);
    };
    EXPECT_EQ(fedBack("three"), 0);
    EXPECT_EQ(fedBack("four"), 4); // the point token and x, y, z
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(OpenGLCallI, AnArgumentWithoutAValueSkipsOpenGLButNotTheRefresh)
{
    glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
    AddValue("unset", new GLValue(GLType_GLfloat));
    std::unique_ptr<OpenGLCall> call = MakeCall("glColor4f", { "unset", "1", "1", "1" });
    ASSERT_NE(call, nullptr);
    MarkAllAttributes();
    call->Execute();
    EXPECT_EQ(Floats(GL_CURRENT_COLOR, 4), std::vector<GLfloat>({ 0.5f, 0.5f, 0.5f, 0.5f }));
    EXPECT_EQ(Refreshed(false), std::set<int>({ 0 }));
    EXPECT_FLOAT_EQ(Attribute(0)->m_SimFloatValue[3], 0.5f);

    // An OR of two enum constants has no value for glEnable's capability.
    OpenGLFunction* enable = Function("glEnable");
    OpenGLParamDefinition* cap = enable->GetParamDefinition(0);
    OpenGLDefines* defines = OpenGLDefines::GetInstance();
    std::unique_ptr<OpenGLCall> either(enable->CreateCall({ new OpenGLParamExprOr(cap,
        OpenGLParamValue::CreateDefine(cap, defines->GetValue("GL_FOG")),
        OpenGLParamValue::CreateDefine(cap, defines->GetValue("GL_BLEND"))) }));
    ASSERT_NE(either, nullptr);
    MarkAllAttributes();
    either->Execute();
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(Refreshed(false), std::set<int>());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(OpenGLCallI, ClearMaskJoinsItsBits)
{
    glClearColor(0, 0, 1, 1);
    glClearDepth(0.25);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(1, 0, 0, 1);
    glClearDepth(1.0);
    Exec("glClear", { "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT" });
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(Pixel(5, 5), std::vector<int>({ 255, 0, 0 }));
    if (Integer(GL_DEPTH_BITS) > 0) {
        GLfloat depth = 0;
        glReadPixels(5, 5, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        EXPECT_NEAR(depth, 1.0f, 1e-4);
    }
}

TEST_F(OpenGLCallI, AttributeStackRestoresOpenGLButReadsNothingBack)
{
    Exec("glEnable", { "GL_LIGHTING" });
    Exec("glPushAttrib", { "GL_ENABLE_BIT" });
    Exec("glDisable", { "GL_LIGHTING" });
    Exec("glPopAttrib", {});
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(Attribute(18)->m_BooleanValue[0], GL_FALSE);
    EXPECT_EQ(Attribute(18)->m_SimBooleanValue[0], GL_FALSE);

    // An OR mask saves both groups.
    glClearColor(0.25f, 0.25f, 0.25f, 1);
    glClearDepth(0.5);
    Exec("glPushAttrib", { "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT" });
    glClearColor(1, 1, 1, 1);
    glClearDepth(1.0);
    Exec("glPopAttrib", {});
    EXPECT_EQ(Floats(GL_COLOR_CLEAR_VALUE, 4), std::vector<GLfloat>({ 0.25f, 0.25f, 0.25f, 1 }));
    EXPECT_EQ(Floats(GL_DEPTH_CLEAR_VALUE, 1), std::vector<GLfloat>({ 0.5f }));
}

TEST_F(OpenGLCallI, FinishShowsTheBackBuffer)
{
    // What the window shows, as the X server holds it.
    auto shown = [this] {
        const QImage image = m_Widget->windowHandle()->screen()->grabWindow(m_Widget->winId(), 10, 10, 1, 1).toImage();
        const QColor color = image.pixelColor(0, 0);
        return std::vector<int>({ color.red(), color.green(), color.blue() });
    };
    // Other test processes share the screen: keep this window in a corner
    // where their windows do not come, on top.
    m_Widget->move(1280 - 96, 1024 - 96);
    m_Widget->resize(64, 64);
    m_Widget->raise();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_Widget->pos() == QPoint(1280 - 96, 1024 - 96); }, 3000));
    MakeCurrent();
    // The window blue, the back buffer red.
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    m_Widget->swapBuffers();
    MakeCurrent();
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
    // The X server shows a swap a moment later: wait for it, within bounds.
    const std::vector<int> blue({ 0, 0, 255 }), red({ 255, 0, 0 });
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == blue; }, 3000));
    MarkAllAttributes();
    Exec("glFinish", {});
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == red; }, 3000));
    EXPECT_EQ(shown(), red);
    EXPECT_EQ(Refreshed(false), std::set<int>());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
