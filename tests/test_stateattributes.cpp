// The state attributes read against the real OpenGL context of the rendering
// widget: what a read leaves in the two value sets, how values print, the
// readers of their own queries, the lights' ready calls and the dialog.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "GLTestFixture.h"
#include "StateTestSupport.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLParam.h"
#include "state/StateAttributes.h"

using namespace StateTest;

namespace {

// Fills the GetSize() elements of all five arrays of one set with garbage.
// The long arrays of the pixel maps and the stipple are left alone: only
// their own queries write them, and a read clears what the read before wrote.
void Scribble(StateAttribute* a, bool simulated, int garbage)
{
    if (a->GetSize() > 16)
        return;
    for (int i = 0; i < a->GetSize(); ++i) {
        (simulated ? a->m_SimFloatValue : a->m_FloatValue)[i] = GLfloat(garbage) + 0.5f;
        (simulated ? a->m_SimIntValue : a->m_IntValue)[i] = garbage;
        (simulated ? a->m_SimDoubleValue : a->m_DoubleValue)[i] = garbage + 0.25;
        (simulated ? a->m_SimBooleanValue : a->m_BooleanValue)[i] = GLboolean(garbage);
        (simulated ? a->m_SimUByteValue : a->m_UByteValue)[i] = GLubyte(garbage);
    }
}

// Reads with each type code and expects the attribute's own text.
void ExpectReadAs(StateAttribute* a, const QString& text, std::initializer_list<int> codes)
{
    for (int code : codes) {
        Scribble(a, false, 7);
        a->ReadFromOpenGL(code);
        EXPECT_EQ(a->ToString(false), text) << qPrintable(a->GetName()) << " code " << code;
    }
}

void ExpectTexts(const std::vector<std::pair<const char*, const char*>>& cases)
{
    for (const auto& [name, text] : cases) {
        ASSERT_NE(Named(name), nullptr) << name;
        EXPECT_EQ(ReadText(Named(name)), QString(text)) << name;
    }
}

using StateAttributeTest = GLContextTest;

} // namespace

TEST_F(StateAttributeTest, AReadNeverShowsGarbageAndNeverTouchesTheSimulatedSet)
{
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
        StateAttribute* a = Attribute(id);
        SCOPED_TRACE(qPrintable(a->GetName()));
        const std::vector<double> zeros(size_t(a->GetSize()), 0.0);
        Scribble(a, true, 55);
        const QString simulated = a->ToString(true);
        // A failed read (OpenGL refuses every query between glBegin and
        // glEnd) shows zeros, never what the arrays held before.
        Scribble(a, false, 77);
        glBegin(GL_POINTS);
        a->ReadFromOpenGL(GLType_Any);
        glEnd();
        DrainGLErrors();
        EXPECT_EQ(Values(a, false), zeros);
        // A good read raises no error and writes one component per element.
        Scribble(a, false, 77);
        a->ReadFromOpenGL(GLType_Any);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_EQ(a->ToString(false).count(' '), a->GetSize());
        EXPECT_EQ(a->ToString(true), simulated);
        a->CopyToSimulated();
        EXPECT_EQ(a->ToString(true), a->ToString(false) + "(Simulation)");
    }
    // A read with another type leaves the own array at zero.
    StateAttribute* mode = Attribute(StateAttributeId_MatrixMode);
    mode->ReadFromOpenGL(GLType_GLbooleanPtr);
    EXPECT_EQ(mode->ToString(false), QString(" "));
    StateAttribute* ambient = Attribute(StateAttributeId_LightModelAmbient);
    ambient->ReadFromOpenGL(GLType_GLbooleanPtr);
    EXPECT_EQ(ambient->ToString(false), QString("0 0 0 0 "));
    // Codes that pick no query mean the own type; own readers ignore the code.
    glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    ExpectReadAs(Attribute(StateAttributeId_CurrentColor), "0.25 0.5 0.75 1 ", { 0, 14, 16, 17, 20, 22, 24, 100, -1 });
    const GLfloat diffuse[4] = { 0.1f, 0.2f, 0.3f, 0.4f };
    glLightfv(GL_LIGHT2, GL_DIFFUSE, diffuse);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    for (const auto& [name, text] : { std::make_pair("GL_DIFFUSE(GL_LIGHT2)", "0.1 0.2 0.3 0.4 "),
             std::make_pair("GL_DIFFUSE(GL_LIGHT3)", "0 0 0 1 "), std::make_pair("GL_TEXTURE_GEN_MODE(GL_T)", "GL_SPHERE_MAP ") })
        ExpectReadAs(Named(name), text, { GLType_GLbooleanPtr, GLType_GLintPtr, GLType_GLfloatPtr, GLType_Any });
}

TEST_F(StateAttributeTest, ReadersGiveOpenGLsStateOfEachObject)
{
    StateMachine::GetInstance()->Stop(); // a context that no call has touched
    MakeCurrent();
    ExpectTexts({ { "GL_FOG_MODE", "GL_EXP " }, { "GL_POSITION(GL_LIGHT7)", "0 0 1 0 " }, { "GL_SPOT_DIRECTION(GL_LIGHT1)", "0 0 -1 " },
        { "GL_DIFFUSE(GL_BACK)", "0.8 0.8 0.8 1 " }, { "GL_TEXTURE_GEN_MODE(GL_Q)", "GL_EYE_LINEAR " }, { "GL_OBJECT_PLANE(GL_S)", "1 0 0 0 " },
        { "GL_POLYGON_MODE", "GL_FILL GL_FILL " }, { "GL_COLOR_WRITEMASK", "GL_TRUE GL_TRUE GL_TRUE GL_TRUE " },
        { "GL_LINE_STIPPLE_PATTERN", "65535 " }, { "GL_LIGHT_MODEL_TWO_SIDE", "0 " }, { "GL_DRAW_BUFFER", "GL_BACK " } });
    const GLfloat envColor[4] = { 0.25f, 0.5f, 0.75f, 1.0f }, red[4] = { 1, 0, 0, 1 };
    static GLuint selection[64];
    glMatrixMode(GL_PROJECTION);
    glTranslatef(1, 2, 3);
    glViewport(-5, -7, 50, 60);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, envColor);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glMaterialfv(GL_BACK, GL_AMBIENT, red);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);
    glLightf(GL_LIGHT4, GL_SPOT_CUTOFF, 45.0f);
    glSelectBuffer(64, selection);
    glRenderMode(GL_SELECT);
    ExpectTexts({ { "GL_MATRIX_MODE", "GL_PROJECTION " }, { "GL_PROJECTION_MATRIX", "1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1 " },
        { "GL_VIEWPORT", "-5 -7 50 60 " }, { "GL_TEXTURE_ENV_COLOR(GL_TEXTURE_ENV)", "0.25 0.5 0.75 1 " },
        { "GL_TEXTURE_MIN_FILTER(GL_TEXTURE_2D)", "GL_LINEAR_MIPMAP_LINEAR " }, { "GL_TEXTURE_MIN_FILTER(GL_TEXTURE_1D)", "GL_NEAREST_MIPMAP_LINEAR " },
        { "GL_AMBIENT(GL_BACK)", "1 0 0 1 " }, { "GL_AMBIENT(GL_FRONT)", "0.2 0.2 0.2 1 " }, { "GL_COLOR_WRITEMASK", "GL_TRUE GL_FALSE GL_TRUE GL_TRUE " },
        { "GL_SPOT_CUTOFF(GL_LIGHT4)", "45 " }, { "GL_SPOT_CUTOFF(GL_LIGHT0)", "180 " }, { "GL_RENDER_MODE", "GL_SELECT " } });
    glRenderMode(GL_RENDER);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(StateAttributeTest, ValuesPrintByTheirTypeAndTheirClasssTableOfNames)
{
    // Floats with six significant digits, doubles with fifteen.
    StateAttribute* density = Attribute(StateAttributeId_FogDensity);
    StateAttribute* depth = Attribute(StateAttributeId_DepthClearValue);
    const std::tuple<double, const char*, const char*> numbers[] = { { 0.1, "0.1 ", "0.1 " }, { 1.0 / 3.0, "0.333333 ", "0.333333333333333 " },
        { 2.5e6, "2.5e+06 ", "2500000 " }, { 1e-05, "1e-05 ", "1e-05 " } };
    for (const auto& [value, floatText, doubleText] : numbers) {
        density->m_FloatValue[0] = GLfloat(value);
        depth->m_DoubleValue[0] = value;
        EXPECT_TRUE(density->ToString(false) == floatText && depth->ToString(false) == doubleText) << floatText;
    }
    Attribute(StateAttributeId_glGetPolygonStipple)->m_UByteValue[0] = 200; // without a sign
    EXPECT_TRUE(Attribute(StateAttributeId_glGetPolygonStipple)->ToString(false).startsWith("200 "));
    // Each class names values by its own table; a value outside it prints as
    // a blank. Numbers without a table print as numbers.
    const std::tuple<StateAttributeId, GLint, const char*> cases[] = { { StateAttributeId_FogMode, 0x0801, "GL_EXP2 " },
        { StateAttributeId_FogMode, 0, " " }, { StateAttributeId_MatrixMode, 0x1703, " " }, { StateAttributeId_BlendSrc, 0x0308, "GL_SRC_ALPHA_SATURATE " },
        { StateAttributeId_BlendDst, 0x0308, " " }, { StateAttributeId_DrawBuffer, 0x0408, "GL_FRONT_AND_BACK " }, { StateAttributeId_ReadBuffer, 0x0408, " " },
        { StateAttributeId_DrawBuffer, 0, "GL_NONE " }, { StateAttributeId_glGetError, 0x0506, " " }, { StateAttributeId_IndexWriteMask, -1, "-1 " } };
    for (const auto& [id, value, text] : cases) {
        Attribute(id)->m_IntValue[0] = Attribute(id)->m_SimIntValue[0] = value;
        EXPECT_EQ(Attribute(id)->ToString(false), QString(text)) << id << " " << value;
        EXPECT_EQ(Attribute(id)->ToString(true), QString(text) + "(Simulation)") << id << " " << value;
    }
    StateAttribute* polygonMode = Attribute(StateAttributeId_PolygonMode);
    polygonMode->m_IntValue[0] = 7;
    polygonMode->m_IntValue[1] = GL_LINE;
    EXPECT_EQ(polygonMode->ToString(false), QString(" GL_LINE "));
    StateAttribute* fog = Attribute(StateAttributeId_Fog); // a boolean beyond 1, and only the GLboolean array counts
    fog->m_BooleanValue[0] = 2;
    fog->m_IntValue[0] = 1;
    EXPECT_EQ(fog->ToString(false), QString(" "));
}

TEST_F(StateAttributeTest, OwnQueriesTakeTheErrorOutAndFillMapsAndStippleFromTheStart)
{
    StateAttribute* flag = Attribute(StateAttributeId_glGetError);
    glEnable(0x1234);
    EXPECT_EQ(ReadText(flag), QString("GL_INVALID_ENUM "));
    EXPECT_EQ(ReadText(flag), QString("GL_NO_ERROR "));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // A map that shrinks shows zeros where its old entries were.
    StateAttribute* map = Named("glGetPixelMap(GL_PIXEL_MAP_R_TO_R)");
    const GLfloat eight[8] = { 1, 1, 1, 1, 1, 1, 1, 1 }, two[2] = { 0.25f, 0.75f };
    glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 8, eight);
    EXPECT_EQ(ReadText(map), Repeated("1", 8) + Repeated("0", 1016));
    map->CopyToSimulated();
    glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 2, two);
    ExpectReadAs(map, "0.25 0.75 " + Repeated("0", 1022), { GLType_GLbooleanPtr, GLType_GLfloatPtr, GLType_Any });
    EXPECT_EQ(ReadText(Attribute(StateAttributeId_PixelMapRToRSize)), QString("2 "));
    EXPECT_EQ(ReadText(Named("glGetPixelMap(GL_PIXEL_MAP_G_TO_G)")), Repeated("0", 1024));
    GLubyte pattern[128] = { 1 };
    pattern[127] = 0x80;
    glPolygonStipple(pattern);
    ExpectReadAs(Attribute(StateAttributeId_glGetPolygonStipple), "1 " + Repeated("0", 126) + "128 " + Repeated("0", 896),
        { GLType_GLbooleanPtr, GLType_GLubytePtr, GLType_Any });
}

TEST(StateAttributeCreateCallTest, OnlyALightSwitchMakesACallAGlEnableOfItsLight)
{
    for (StateAttributeId id = 0; id < StateAttributeTableSize; ++id) {
        std::unique_ptr<OpenGLCall> call(Attribute(id)->CreateCall());
        const int light = id - StateAttributeId_Light0;
        ASSERT_EQ(call != nullptr, light >= 0 && light < 8) << id;
        EXPECT_TRUE(!call || call->GetParam(0)->ToString() == QString("GL_LIGHT%1").arg(light)) << id;
    }
}
