// The state attributes read against the real OpenGL context of the rendering
// widget: what OpenGL writes into them, how each class prints its values, the
// readers' quirks, the light switches' ready calls and the dialog refresh.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <QBrush>
#include <QTableWidget>

#include "GLTestFixture.h"
#include "StateTestSupport.h"
#include "core/GLValue.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLParam.h"
#include "state/StateAttributes.h"
#include "ui/StateAttributesDialog.h"

using namespace StateTest;

namespace {

constexpr GLfloat kFloatSentinel = -123456.75f;
constexpr GLint kIntSentinel = 0x5A5A5A5A;
constexpr GLdouble kDoubleSentinel = -9.25e300;
constexpr GLubyte kByteSentinel = 0xA5;

template <typename T>
bool IsSentinel(const T& element, T sentinel)
{
    return std::memcmp(&element, &sentinel, sizeof(T)) == 0;
}

// How many leading elements a query writes into a buffer far larger than any
// attribute, filled with a sentinel.
template <typename T, typename Query>
int Written(T sentinel, Query query)
{
    std::vector<T> buffer(4096, sentinel);
    query(buffer.data());
    auto last = std::find_if(buffer.rbegin(), buffer.rend(), [&](const T& e) { return !IsSentinel(e, sentinel); });
    return int(buffer.rend() - last);
}

template <typename... Classes>
bool IsOneOf(StateAttribute* attribute)
{
    return ((dynamic_cast<Classes*>(attribute) != nullptr) || ...);
}

// How many elements OpenGL writes for the query that the attribute stands
// for, picked here by the attribute's target and enum.
int ElementsOpenGLWrites(StateAttribute* a)
{
    const GLenum t = a->GetTarget();
    const GLenum p = a->GetGLEnum();
    if (t >= GL_LIGHT0 && t <= GL_LIGHT7)
        return Written(kFloatSentinel, [&](GLfloat* b) { glGetLightfv(t, p, b); });
    if (t == GL_FRONT || t == GL_BACK)
        return Written(kFloatSentinel, [&](GLfloat* b) { glGetMaterialfv(t, p, b); });
    if (t >= GL_CLIP_PLANE0 && t <= GL_CLIP_PLANE5)
        return Written(kDoubleSentinel, [&](GLdouble* b) { glGetClipPlane(t, b); });
    if (t >= GL_S && t <= GL_Q && p == GL_TEXTURE_GEN_MODE)
        return Written(kIntSentinel, [&](GLint* b) { glGetTexGeniv(t, p, b); });
    if (t >= GL_S && t <= GL_Q)
        return Written(kFloatSentinel, [&](GLfloat* b) { glGetTexGenfv(t, p, b); });
    if (t == GL_TEXTURE_1D || t == GL_TEXTURE_2D)
        return Written(kIntSentinel, [&](GLint* b) { glGetTexParameteriv(t, p, b); });
    if (t == GL_TEXTURE_ENV && p == GL_TEXTURE_ENV_MODE)
        return Written(kIntSentinel, [&](GLint* b) { glGetTexEnviv(t, p, b); });
    if (t == GL_TEXTURE_ENV)
        return Written(kFloatSentinel, [&](GLfloat* b) { glGetTexEnvfv(t, p, b); });
    if (IsOneOf<StateAttribute_glGetPixelMap>(a))
        return Written(kFloatSentinel, [&](GLfloat* b) { glGetPixelMapfv(t, b); });
    if (IsOneOf<StateAttribute_glGetPolygonStipple>(a))
        return Written(kByteSentinel, [&](GLubyte* b) { glGetPolygonStipple(b); });
    if (IsOneOf<StateAttribute_glGetError>(a))
        return 1;
    switch (a->GetType()) {
    case GLType_GLbooleanPtr: return Written(kByteSentinel, [&](GLboolean* b) { glGetBooleanv(p, b); });
    case GLType_GLintPtr: return Written(kIntSentinel, [&](GLint* b) { glGetIntegerv(p, b); });
    case GLType_GLfloatPtr: return Written(kFloatSentinel, [&](GLfloat* b) { glGetFloatv(p, b); });
    case GLType_GLdoublePtr: return Written(kDoubleSentinel, [&](GLdouble* b) { glGetDoublev(p, b); });
    default: return -1;
    }
}

// Whether the first GetSize() elements of the read-back arrays of every type
// but the attribute's own hold zeros.
bool ForeignArraysAreZero(StateAttribute* a, int ownType)
{
    for (int i = 0; i < a->GetSize(); ++i) {
        if ((ownType != GLType_GLfloatPtr && a->m_FloatValue[i] != 0.0f)
            || (ownType != GLType_GLintPtr && a->m_IntValue[i] != 0)
            || (ownType != GLType_GLdoublePtr && a->m_DoubleValue[i] != 0.0)
            || (ownType != GLType_GLbooleanPtr && a->m_BooleanValue[i] != 0)
            || (ownType != GLType_GLubytePtr && a->m_UByteValue[i] != 0))
            return false;
    }
    return true;
}

// Fills the first GetSize() elements of all five read-back arrays with
// non-zero garbage. The long arrays of the pixel maps and the stipple are
// left alone: only their own queries write them, and a read clears exactly
// what the read before it wrote.
void Scribble(StateAttribute* a)
{
    if (a->GetSize() > 16)
        return;
    for (int i = 0; i < a->GetSize(); ++i) {
        a->m_FloatValue[i] = 7.5f;
        a->m_IntValue[i] = 77;
        a->m_DoubleValue[i] = 7.25;
        a->m_BooleanValue[i] = 7;
        a->m_UByteValue[i] = 7;
    }
}

// Fills the five simulated arrays with sentinels, or tells whether they
// still hold them.
bool SimulatedSentinels(StateAttribute* a, bool fill)
{
    for (int i = 0; i < a->GetSize(); ++i) {
        if (fill) {
            a->m_SimFloatValue[i] = kFloatSentinel;
            a->m_SimIntValue[i] = kIntSentinel;
            a->m_SimDoubleValue[i] = kDoubleSentinel;
            a->m_SimBooleanValue[i] = kByteSentinel;
            a->m_SimUByteValue[i] = kByteSentinel;
        } else if (a->m_SimFloatValue[i] != kFloatSentinel || a->m_SimIntValue[i] != kIntSentinel
                   || a->m_SimDoubleValue[i] != kDoubleSentinel || a->m_SimBooleanValue[i] != kByteSentinel
                   || a->m_SimUByteValue[i] != kByteSentinel) {
            return false;
        }
    }
    return true;
}

// Reads with each type code and expects the attribute's own text, with the
// other arrays at zero.
void ExpectReadAs(StateAttribute* a, const QString& text, std::initializer_list<int> codes)
{
    for (int code : codes) {
        Scribble(a);
        a->ReadFromOpenGL(code);
        EXPECT_EQ(a->ToString(false), text) << a->GetName().toStdString() << " code " << code;
        EXPECT_TRUE(ForeignArraysAreZero(a, a->GetType())) << a->GetName().toStdString() << " code " << code;
    }
}

using StateAttributeTest = GLContextTest;
using StateAttributesDialogTest = GLContextTest;

} // namespace

// --- What OpenGL writes -------------------------------------------------------

TEST_F(StateAttributeTest, AFullReadRaisesNoErrorAndFillsExactlyTheOwnElements)
{
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
        StateAttribute* a = Attribute(id);
        const std::string name = a->GetName().toStdString();
        Scribble(a);
        DrainGLErrors();
        a->ReadFromOpenGL(GLType_Any);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << name;
        EXPECT_TRUE(ForeignArraysAreZero(a, a->GetType())) << name;
        a->CopyToSimulated();
        EXPECT_EQ(a->ToString(true), a->ToString(false) + "(Simulation)") << name;
        EXPECT_EQ(a->ToString(false).count(' '), a->GetSize()) << name << ": one blank behind each component";
        // OpenGL writes exactly GetSize() elements, but for a pixel map (its
        // current entries into a fixed capacity) and the 128-byte stipple.
        const bool map = IsOneOf<StateAttribute_glGetPixelMap>(a);
        const bool stipple = IsOneOf<StateAttribute_glGetPolygonStipple>(a);
        EXPECT_EQ(ElementsOpenGLWrites(a), map ? 1 : stipple ? 128 : a->GetSize()) << name;
        EXPECT_EQ(a->GetSize(), map || stipple ? 1024 : a->GetSize()) << name;
    }
    // The error attribute found no error left by the reads before it.
    EXPECT_EQ(Attribute(StateAttributeId_glGetError)->ToString(false), QString("GL_NO_ERROR "));
}

TEST_F(StateAttributeTest, ReadersLeaveTheSimulatedSetAlone)
{
    // Asked for its own type, for GLboolean (as after glEnable) or for another
    // type, no reader touches the simulated set. (The arrays hold exactly
    // GetSize() elements, so a write behind them shows under the sanitizer.)
    for (int type : { int(GLType_Any), int(GLType_GLbooleanPtr), int(GLType_GLfloatPtr), int(GLType_GLubytePtr) }) {
        for (StateAttributeId id = 0; id < StateAttributeTableSize + 1; ++id) {
            StateAttribute* a = Attribute(id);
            SimulatedSentinels(a, true);
            a->ReadFromOpenGL(type);
            EXPECT_TRUE(SimulatedSentinels(a, false)) << a->GetName().toStdString() << " type " << type;
        }
    }
}

TEST_F(StateAttributeTest, AForeignTypeReadLeavesTheOwnArrayAtZero)
{
    StateAttribute* mode = Attribute(StateAttributeId_MatrixMode);
    ASSERT_EQ(ReadText(mode), QString("GL_MODELVIEW "));
    mode->ReadFromOpenGL(GLType_GLbooleanPtr);
    EXPECT_EQ(mode->m_IntValue[0], 0);
    EXPECT_EQ(mode->m_BooleanValue[0], GLboolean(GL_TRUE));
    EXPECT_EQ(mode->ToString(false), QString(" "));
    EXPECT_EQ(ReadText(mode), QString("GL_MODELVIEW "));

    // A light-model value switched through the capability lookup is read as
    // GLboolean: its floats stay zero until the next read with its own type.
    StateAttribute* ambient = Attribute(StateAttributeId_LightModelAmbient);
    ASSERT_EQ(ReadText(ambient), QString("0.2 0.2 0.2 1 "));
    ambient->ReadFromOpenGL(GLType_GLbooleanPtr);
    EXPECT_EQ(ambient->ToString(false), QString("0 0 0 0 "));
    EXPECT_EQ(ambient->m_BooleanValue[0], GLboolean(GL_TRUE));
    EXPECT_EQ(ambient->m_BooleanValue[3], GLboolean(GL_TRUE));
}

TEST_F(StateAttributeTest, CodesThatPickNoQueryAndOwnReadersGiveTheOwnType)
{
    glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    glDepthRange(0.25, 0.75);
    glEnable(GL_BLEND);
    const std::initializer_list<int> noQuery = { 0, 1, 14, 16, 17, 20, 22, 24, 25, 26, 27, 100, -1 };
    ExpectReadAs(Attribute(StateAttributeId_CurrentColor), "0.25 0.5 0.75 1 ", noQuery);
    ExpectReadAs(Attribute(StateAttributeId_DepthRange), "0.25 0.75 ", noQuery);
    ExpectReadAs(Attribute(StateAttributeId_Blend), "GL_TRUE ", noQuery);

    // The readers of their own query ignore the type asked for, and read
    // only their own object of the class.
    const GLfloat diffuse[4] = { 0.1f, 0.2f, 0.3f, 0.4f };
    glLightfv(GL_LIGHT2, GL_DIFFUSE, diffuse);
    const GLfloat eye[4] = { 1.0f, 2.0f, 3.0f, 4.0f };
    glTexGenfv(GL_S, GL_EYE_PLANE, eye);
    const GLdouble plane[4] = { 0.0, 1.0, 0.0, 0.0 };
    glClipPlane(GL_CLIP_PLANE3, plane);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glMaterialf(GL_FRONT, GL_SHININESS, 12.5f);
    const std::pair<const char*, const char*> cases[] = {
        { "GL_DIFFUSE(GL_LIGHT2)", "0.1 0.2 0.3 0.4 " }, { "GL_EYE_PLANE(GL_S)", "1 2 3 4 " },
        { "equation(GL_CLIP_PLANE3)", "0 1 0 0 " }, { "GL_TEXTURE_GEN_MODE(GL_T)", "GL_SPHERE_MAP " },
        { "GL_SHININESS(GL_FRONT)", "12.5 " }, { "GL_TEXTURE_ENV_MODE(GL_TEXTURE_ENV)", "GL_MODULATE " },
        { "GL_DIFFUSE(GL_LIGHT1)", "0 0 0 1 " }, { "GL_DIFFUSE(GL_LIGHT3)", "0 0 0 1 " },
        { "GL_EYE_PLANE(GL_T)", "0 1 0 0 " }, { "GL_SHININESS(GL_BACK)", "0 " },
    };
    for (const auto& [name, text] : cases) {
        ASSERT_NE(Named(name), nullptr) << name;
        ExpectReadAs(Named(name), text,
                     { int(GLType_GLbooleanPtr), int(GLType_GLintPtr), int(GLType_GLfloatPtr), int(GLType_Any) });
    }
}

// --- Value text ---------------------------------------------------------------

TEST_F(StateAttributeTest, AFreshContextShowsOpenGLsInitialState)
{
    // A stop renews the rendering widget: a context that no call has touched.
    StateMachine::GetInstance()->Stop();
    MakeCurrent();
    const std::pair<const char*, const char*> cases[] = {
        { "GL_CURRENT_COLOR", "1 1 1 1 " }, { "GL_CURRENT_NORMAL", "0 0 1 " },
        { "GL_CURRENT_RASTER_POSITION", "0 0 0 1 " }, { "GL_MATRIX_MODE", "GL_MODELVIEW " },
        { "GL_TEXTURE_MATRIX", "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 " }, { "GL_DEPTH_RANGE", "0 1 " },
        { "GL_FOG", "GL_FALSE " }, { "GL_FOG_MODE", "GL_EXP " }, { "GL_FOG_COLOR", "0 0 0 0 " },
        { "GL_DEPTH_CLEAR_VALUE", "1 " }, { "GL_RGBA_MODE", "GL_TRUE " }, { "GL_LIGHT0", "GL_FALSE " },
        { "GL_LIGHT_MODEL_AMBIENT", "0.2 0.2 0.2 1 " }, { "GL_LIGHT_MODEL_TWO_SIDE", "0 " },
        { "GL_DIFFUSE(GL_LIGHT0)", "1 1 1 1 " }, { "GL_DIFFUSE(GL_LIGHT5)", "0 0 0 1 " },
        { "GL_POSITION(GL_LIGHT7)", "0 0 1 0 " }, { "GL_SPOT_DIRECTION(GL_LIGHT1)", "0 0 -1 " },
        { "GL_SPOT_CUTOFF(GL_LIGHT0)", "180 " }, { "GL_DIFFUSE(GL_BACK)", "0.8 0.8 0.8 1 " },
        { "GL_EMISSION(GL_FRONT)", "0 0 0 1 " }, { "GL_COLOR_MATERIAL_PARAMETER", "GL_AMBIENT_AND_DIFFUSE " },
        { "GL_SHADE_MODEL", "GL_SMOOTH " }, { "GL_CLIP_PLANE5", "GL_FALSE " },
        { "equation(GL_CLIP_PLANE0)", "0 0 0 0 " },
        { "GL_TEXTURE_GEN_MODE(GL_Q)", "GL_EYE_LINEAR " }, { "GL_OBJECT_PLANE(GL_S)", "1 0 0 0 " },
        { "GL_EYE_PLANE(GL_R)", "0 0 0 0 " }, { "GL_TEXTURE_MAG_FILTER(GL_TEXTURE_2D)", "GL_LINEAR " },
        { "GL_TEXTURE_ENV_COLOR(GL_TEXTURE_ENV)", "0 0 0 0 " }, { "GL_FEEDBACK_BUFFER_TYPE", "GL_2D " },
        { "GL_LINE_STIPPLE_PATTERN", "65535 " }, { "GL_POLYGON_MODE", "GL_FILL GL_FILL " }, { "GL_RED_SCALE", "1 " },
        { "GL_DRAW_BUFFER", "GL_BACK " }, { "GL_BLEND_DST", "GL_ZERO " }, { "GL_MAP1_GRID_DOMAIN", "0 1 " },
        { "GL_COLOR_WRITEMASK", "GL_TRUE GL_TRUE GL_TRUE GL_TRUE " }, { "GL_PIXEL_MAP_I_TO_I_SIZE", "1 " },
        { "glGetError", "GL_NO_ERROR " },
    };
    for (const auto& [name, text] : cases) {
        ASSERT_NE(Named(name), nullptr) << name;
        EXPECT_EQ(ReadText(Named(name)), QString(text)) << name;
    }
    // Implementation limits print as plain numbers.
    EXPECT_GE(ReadText(Named("GL_MAX_EVAL_ORDER")).trimmed().toInt(), 8);
    const QStringList range = ReadText(Named("GL_ALIASED_POINT_SIZE_RANGE")).split(' ');
    ASSERT_EQ(range.size(), 3); // two numbers, each followed by a blank
    EXPECT_LE(range.at(0).toFloat(), 1.0f);
    EXPECT_GE(range.at(1).toFloat(), 1.0f);
}

TEST_F(StateAttributeTest, TextFollowsTheOpenGLCallThatSetsIt)
{
    const GLfloat envColor[4] = { 0.25f, 0.5f, 0.75f, 1.0f };
    const GLfloat red[4] = { 1, 0, 0, 1 };
    static GLuint selection[64];
    glFogi(GL_FOG_MODE, GL_EXP2);
    glMatrixMode(GL_PROJECTION);
    glTranslatef(1.0f, 2.0f, 3.0f);
    glClearStencil(-5);
    glViewport(-5, -7, 50, 60);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, envColor);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glMaterialfv(GL_BACK, GL_AMBIENT, red);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glAlphaFunc(GL_NOTEQUAL, 0.5f);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);
    glCullFace(GL_FRONT_AND_BACK);
    glFrontFace(GL_CW);
    glDrawBuffer(GL_FRONT);
    glEnable(GL_LIGHT6);
    glLightf(GL_LIGHT4, GL_SPOT_CUTOFF, 45.0f);
    glSelectBuffer(64, selection);
    glRenderMode(GL_SELECT);
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const std::pair<const char*, const char*> cases[] = {
        { "GL_FOG_MODE", "GL_EXP2 " }, { "GL_MATRIX_MODE", "GL_PROJECTION " },
        { "GL_PROJECTION_MATRIX", "1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1 " },
        { "GL_MODELVIEW_MATRIX", "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 " }, { "GL_STENCIL_CLEAR_VALUE", "-5 " },
        { "GL_VIEWPORT", "-5 -7 50 60 " }, { "GL_TEXTURE_ENV_COLOR(GL_TEXTURE_ENV)", "0.25 0.5 0.75 1 " },
        { "GL_TEXTURE_ENV_MODE(GL_TEXTURE_ENV)", "GL_DECAL " },
        { "GL_TEXTURE_MIN_FILTER(GL_TEXTURE_2D)", "GL_LINEAR_MIPMAP_LINEAR " },
        { "GL_TEXTURE_MIN_FILTER(GL_TEXTURE_1D)", "GL_NEAREST_MIPMAP_LINEAR " },
        { "GL_AMBIENT(GL_BACK)", "1 0 0 1 " }, { "GL_AMBIENT(GL_FRONT)", "0.2 0.2 0.2 1 " },
        { "GL_BLEND_SRC", "GL_SRC_ALPHA " }, { "GL_BLEND_DST", "GL_ONE_MINUS_SRC_ALPHA " },
        { "GL_ALPHA_TEST_FUNC", "GL_NOTEQUAL " }, { "GL_ALPHA_TEST_REF", "0.5 " },
        { "GL_COLOR_WRITEMASK", "GL_TRUE GL_FALSE GL_TRUE GL_TRUE " },
        { "GL_CULL_FACE_MODE", "GL_FRONT_AND_BACK " }, { "GL_FRONT_FACE", "GL_CW " },
        { "GL_DRAW_BUFFER", "GL_FRONT " }, { "GL_LIGHT6", "GL_TRUE " },
        { "GL_SPOT_CUTOFF(GL_LIGHT4)", "45 " }, { "GL_SELECTION_BUFFER_SIZE", "64 " },
        { "GL_RENDER_MODE", "GL_SELECT " },
    };
    for (const auto& [name, text] : cases) {
        ASSERT_NE(Named(name), nullptr) << name;
        EXPECT_EQ(ReadText(Named(name)), QString(text)) << name;
    }
    glRenderMode(GL_RENDER);
    EXPECT_EQ(ReadText(Named("GL_RENDER_MODE")), QString("GL_RENDER "));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(StateAttributeTest, ReadBackAndSimulatedSetsStayApart)
{
    StateAttribute* color = Attribute(StateAttributeId_CurrentColor);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    ReadText(color);
    color->CopyToSimulated();
    // A read without a copy changes the read-back text only.
    glColor4f(0.0f, 0.5f, 1.0f, 0.25f);
    EXPECT_EQ(ReadText(color), QString("0 0.5 1 0.25 "));
    EXPECT_EQ(color->ToString(true), QString("1 1 1 1 (Simulation)"));
    // Changing a simulated value leaves the read-back text alone.
    color->m_SimFloatValue[0] = 0.75f;
    EXPECT_EQ(color->ToString(false), QString("0 0.5 1 0.25 "));
    EXPECT_EQ(color->ToString(true), QString("0.75 1 1 1 (Simulation)"));
    color->CopyToSimulated();
    EXPECT_EQ(color->ToString(true), QString("0 0.5 1 0.25 (Simulation)"));
}

TEST_F(StateAttributeTest, NumbersPrintWithSixOrFifteenSignificantDigits)
{
    StateAttribute* density = Attribute(StateAttributeId_FogDensity);
    const std::pair<GLfloat, const char*> floats[] = { { 0.1f, "0.1 " }, { 1.0f / 3.0f, "0.333333 " },
        { 2.5e6f, "2.5e+06 " }, { 1e-05f, "1e-05 " }, { -180.0f, "-180 " }, { 123456789.0f, "1.23457e+08 " } };
    for (const auto& [value, text] : floats) {
        density->m_FloatValue[0] = value;
        EXPECT_EQ(density->ToString(false), QString(text)) << text;
    }
    StateAttribute* depth = Attribute(StateAttributeId_DepthClearValue);
    const std::pair<GLdouble, const char*> doubles[] = { { 0.1, "0.1 " }, { 1.0 / 3.0, "0.333333333333333 " },
        { 2.5e6, "2500000 " }, { 1e-05, "1e-05 " } };
    for (const auto& [value, text] : doubles) {
        depth->m_DoubleValue[0] = value;
        EXPECT_EQ(depth->ToString(false), QString(text)) << text;
    }
    StateAttribute* stencil = Attribute(StateAttributeId_StencilClearValue);
    stencil->m_SimIntValue[0] = 2147483647;
    EXPECT_EQ(stencil->ToString(true), QString("2147483647 (Simulation)"));
    // A GLubyte widens without its sign.
    StateAttribute* stipple = Attribute(StateAttributeId_glGetPolygonStipple);
    stipple->m_UByteValue[0] = 200;
    stipple->m_UByteValue[1] = 255;
    EXPECT_TRUE(stipple->ToString(false).startsWith("200 255 "));
}

TEST_F(StateAttributeTest, EachClassNamesValuesByItsOwnTable)
{
    // One-element attributes: each value with the text it prints. Numbers
    // outside a class's own table print as a blank; numbers without a table
    // print as numbers, never as names.
    const std::pair<StateAttributeId, std::vector<std::pair<GLint, const char*>>> single[] = {
        { StateAttributeId_FogMode, { { 0x0801, "GL_EXP2 " }, { 0, " " } } },
        { StateAttributeId_MatrixMode, { { 0x1703, " " } } },
        { StateAttributeId_BlendSrc,
          { { 0x0308, "GL_SRC_ALPHA_SATURATE " }, { 0x8004, "GL_ONE_MINUS_CONSTANT_ALPHA " }, { 0x8000, " " } } },
        { StateAttributeId_BlendDst,
          { { 0x0308, " " }, { 0x8004, "GL_ONE_MINUS_CONSTANT_ALPHA " }, { 0x0300, "GL_SRC_COLOR " }, { -1, " " } } },
        { StateAttributeId_ReadBuffer, { { 0x0408, " " }, { 0x040C, "GL_AUX3 " } } },
        { StateAttributeId_DrawBuffer, { { 0x0408, "GL_FRONT_AND_BACK " }, { 0, "GL_NONE " }, { 0x040D, " " } } },
        { StateAttributeId_TextureMinFilter_TEXTURE_2D, { { 0x2702, "GL_NEAREST_MIPMAP_LINEAR " } } },
        { StateAttributeId_TextureEnvMode_TEXTURE_ENV, { { 0x0104, "GL_ADD " }, { 0, " " } } },
        { StateAttributeId_ColorMaterialParameter, { { 0x1601, " " } } },
        { StateAttributeId_ShadeModel, { { 0x1D00, "GL_FLAT " }, { -1, " " } } },
        { StateAttributeId_TextureGenMode_T, { { 0x2402, "GL_SPHERE_MAP " } } },
        { StateAttributeId_TextureGenMode_S, { { 1, " " } } },
        { StateAttributeId_RenderMode, { { 0x1C01, "GL_FEEDBACK " }, { 0, " " } } },
        { StateAttributeId_FeedbackBufferType, { { 0x0603, "GL_3D_COLOR_TEXTURE " }, { 0x0605, " " } } },
        { StateAttributeId_LogicOpMode, { { 0x14FF, " " }, { 0x1510, " " }, { 0x150F, "GL_SET " } } },
        { StateAttributeId_glGetError, { { 0x0505, "GL_OUT_OF_MEMORY " }, { 0x0506, " " } } },
        { StateAttributeId_IndexWriteMask, { { -1, "-1 " } } },
        { StateAttributeId_PixelMapIToISize, { { 0x1700, "5888 " } } },
    };
    for (const auto& [id, values] : single) {
        StateAttribute* a = Attribute(id);
        ASSERT_EQ(a->GetSize(), 1) << id;
        for (const auto& [value, text] : values) {
            a->m_IntValue[0] = value;
            a->m_SimIntValue[0] = value;
            EXPECT_EQ(a->ToString(false), QString(text)) << id << " " << value;
            EXPECT_EQ(a->ToString(true), QString(text) + "(Simulation)") << id << " " << value;
        }
    }
    StateAttribute* polygonMode = Attribute(StateAttributeId_PolygonMode);
    polygonMode->m_IntValue[0] = 0x1B00;
    polygonMode->m_IntValue[1] = 5;
    EXPECT_EQ(polygonMode->ToString(false), QString("GL_POINT  "));
    polygonMode->m_IntValue[0] = 7;
    polygonMode->m_IntValue[1] = 0x1B01;
    EXPECT_EQ(polygonMode->ToString(false), QString(" GL_LINE "));
    StateAttribute* colorMask = Attribute(StateAttributeId_ColorWriteMask);
    for (int i = 0; i < 4; ++i)
        colorMask->m_IntValue[i] = i == 0 ? 2 : 1;
    EXPECT_EQ(colorMask->ToString(false), QString(" GL_TRUE GL_TRUE GL_TRUE "));

    // Booleans other than 0 and 1 print as a blank; a boolean attribute's
    // text comes from its GLboolean arrays only.
    for (StateAttributeId id : { StateAttributeId_Fog, StateAttributeId_StencilTest, StateAttributeId_Light3,
                                 StateAttributeId_ClipPlane4, StateAttributeId_Map1Vertex3 }) {
        StateAttribute* a = Attribute(id);
        a->m_BooleanValue[0] = 2;
        a->m_SimBooleanValue[0] = 1;
        EXPECT_EQ(a->ToString(false), QString(" ")) << id;
        EXPECT_EQ(a->ToString(true), QString("GL_TRUE (Simulation)")) << id;
        a->m_BooleanValue[0] = 0;
        a->m_IntValue[0] = 1;
        a->m_FloatValue[0] = 1.0f;
        a->m_UByteValue[0] = 1;
        EXPECT_EQ(a->ToString(false), QString("GL_FALSE ")) << id;
    }
}

// --- The error attributes, pixel maps and the polygon stipple ------------------

TEST_F(StateAttributeTest, ThePlaceholderDescribesNothingAndReadsNothing)
{
    DrainGLErrors();
    StateAttribute* error = Attribute(259);
    EXPECT_EQ(error->GetSize(), 0);
    EXPECT_EQ(error->GetType(), int(GLType_Any));
    EXPECT_EQ(error->GetDescription(), QString("ERROR"));
    EXPECT_EQ(error->GetFunctionId(), int(NoOpenGLFunction));
    EXPECT_EQ(error->GetGLEnum(), GLenum(0));
    EXPECT_EQ(error->CreateCall(), nullptr);
    for (int code : { int(GLType_Any), int(GLType_GLbooleanPtr), int(GLType_GLfloatPtr), 0, -7 })
        error->ReadFromOpenGL(code);
    EXPECT_EQ(error->ToString(false), QString());
    EXPECT_EQ(error->ToString(true), QString("(Simulation)"));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(StateAttributeTest, ReadingTheErrorFlagTakesTheErrorOutOfOpenGL)
{
    StateAttribute* flag = Attribute(StateAttributeId_glGetError);
    EXPECT_EQ(ReadText(flag), QString("GL_NO_ERROR "));
    glEnable(0x1234); // no capability
    EXPECT_EQ(ReadText(flag), QString("GL_INVALID_ENUM "));
    EXPECT_EQ(ReadText(flag), QString("GL_NO_ERROR "));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix(); // the stack holds only one matrix
    flag->ReadFromOpenGL(GLType_GLbooleanPtr);
    EXPECT_EQ(flag->ToString(false), QString("GL_STACK_UNDERFLOW "));
    EXPECT_EQ(flag->m_BooleanValue[0], GLboolean(0));
}

TEST_F(StateAttributeTest, PixelMapsHoldTheirEntriesAndZerosBehind)
{
    for (StateAttributeId id = StateAttributeId_glGetPixelMap_PIXEL_MAP_I_TO_I;
         id <= StateAttributeId_glGetPixelMap_PIXEL_MAP_A_TO_A; ++id) {
        EXPECT_EQ(ReadText(Attribute(id)), Repeated("0", 1024)) << id;
        EXPECT_EQ(ReadText(Attribute(id - 11)), QString("1 ")) << "the size of map " << id;
    }
    const GLfloat values[3] = { 0.0f, 0.5f, 1.0f };
    glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 3, values);
    EXPECT_EQ(ReadText(Attribute(StateAttributeId_PixelMapRToRSize)), QString("3 "));
    StateAttribute* map = Named("glGetPixelMap(GL_PIXEL_MAP_R_TO_R)");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetId(), 218);
    EXPECT_EQ(ReadText(map), QString("0 0.5 1 ") + Repeated("0", 1021));
    EXPECT_EQ(ReadText(Named("glGetPixelMap(GL_PIXEL_MAP_G_TO_G)")), Repeated("0", 1024));

    // A map that shrinks shows zeros where its old entries were.
    const GLfloat eight[8] = { 1, 1, 1, 1, 1, 1, 1, 1 };
    glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 8, eight);
    EXPECT_EQ(ReadText(map), Repeated("1", 8) + Repeated("0", 1016));
    map->CopyToSimulated();
    const GLfloat two[2] = { 0.25f, 0.75f };
    glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 2, two);
    for (int code : { int(GLType_GLbooleanPtr), int(GLType_GLfloatPtr), int(GLType_Any) }) {
        map->ReadFromOpenGL(code);
        EXPECT_EQ(map->ToString(false), QString("0.25 0.75 ") + Repeated("0", 1022)) << code;
    }
    map->CopyToSimulated();
    EXPECT_EQ(map->ToString(true), QString("0.25 0.75 ") + Repeated("0", 1022) + "(Simulation)");
}

TEST_F(StateAttributeTest, ThePolygonStippleFillsTheFirst128Bytes)
{
    StateAttribute* stipple = Attribute(StateAttributeId_glGetPolygonStipple);
    EXPECT_EQ(stipple->GetName(), QString("glGetPolygonStipple"));
    EXPECT_EQ(ReadText(stipple), Repeated("255", 128) + Repeated("0", 896));
    GLubyte pattern[128] = {};
    pattern[0] = 1;
    pattern[127] = 0x80;
    glPolygonStipple(pattern);
    ExpectReadAs(stipple, QString("1 ") + Repeated("0", 126) + "128 " + Repeated("0", 896),
                 { int(GLType_GLbooleanPtr), int(GLType_GLubytePtr), int(GLType_Any) });
    stipple->CopyToSimulated();
    EXPECT_EQ(stipple->ToString(true), stipple->ToString(false) + "(Simulation)");
}

// --- The light switches' ready calls -----------------------------------------

TEST(StateAttributeCreateCallTest, OnlyALightSwitchMakesACallAGlEnableOfItsLight)
{
    for (StateAttributeId id = 0; id < StateAttributeTableSize + 1; ++id) {
        StateAttribute* a = Attribute(id);
        std::unique_ptr<OpenGLCall> call(a->CreateCall());
        const int light = id - StateAttributeId_Light0;
        if (light < 0 || light > 7) {
            EXPECT_EQ(call, nullptr) << id;
            continue;
        }
        ASSERT_NE(call, nullptr) << id;
        ASSERT_NE(call->GetFunction(), nullptr);
        EXPECT_EQ(call->GetFunction()->GetName(), QString("glEnable"));
        OpenGLParamValue* argument = call->GetParam(0);
        ASSERT_NE(argument, nullptr);
        EXPECT_EQ(argument->ToString(), QString("GL_LIGHT%1").arg(light));
        EXPECT_EQ(argument->GetKind(), int(OpenGLParamValue::Kind_Define));
        ASSERT_NE(argument->GetValue(), nullptr);
        EXPECT_EQ(argument->GetValue()->GetType(), int(GLType_GLenum));
        GLuint number = 0;
        argument->GetValue()->GetGLuint(number);
        EXPECT_EQ(number, GLuint(GL_LIGHT0 + light));
        // Every call is new.
        std::unique_ptr<OpenGLCall> again(a->CreateCall());
        ASSERT_NE(again, nullptr);
        EXPECT_NE(again->GetParam(0), argument);
    }
}

// --- The dialog of an attribute's group ----------------------------------------

TEST_F(StateAttributesDialogTest, TheLastRowReadTurnsRedAndAGoneDialogIsLetGo)
{
    StateAttribute* fog = Attribute(StateAttributeId_Fog);
    StateAttribute* mode = Attribute(StateAttributeId_FogMode);
    {
        StateAttributesDialog dialog("Fog test");
        dialog.AddStateAttribute(fog);
        dialog.AddStateAttribute(mode);
        dialog.AddStateAttribute(fog);
        EXPECT_EQ(fog->GetDialog(), &dialog);
        dialog.show();
        MakeCurrent();
        QTableWidget* table = dialog.GetTable();
        ASSERT_EQ(table->rowCount(), 3);
        auto colour = [table](int row) { return table->item(row, 1)->foreground().color(); };
        glFogi(GL_FOG_MODE, GL_LINEAR);
        mode->ReadFromOpenGL(GLType_Any);
        EXPECT_EQ(table->item(1, 1)->text(), QString("GL_LINEAR "));
        EXPECT_EQ(colour(1), QColor(Qt::red));
        EXPECT_EQ(colour(0), QColor(Qt::black));
        // Of two rows of one attribute, the last is the one refreshed.
        glEnable(GL_FOG);
        fog->ReadFromOpenGL(GLType_GLbooleanPtr);
        EXPECT_EQ(table->item(2, 1)->text(), QString("GL_TRUE "));
        EXPECT_EQ(table->item(0, 1)->text(), QString("GL_FALSE "));
        EXPECT_EQ(colour(2), QColor(Qt::red));
        EXPECT_EQ(colour(1), QColor(Qt::black));
        // A name that no row bears only turns the values black.
        dialog.UpdateView(QString("GL_NOTHING"));
        EXPECT_EQ(colour(2), QColor(Qt::black));
        // A hidden dialog is not refreshed.
        dialog.hide();
        glDisable(GL_FOG);
        fog->ReadFromOpenGL(GLType_Any);
        EXPECT_EQ(table->item(2, 1)->text(), QString("GL_TRUE "));
    }
    // The dialog is gone: reading must not reach it.
    EXPECT_EQ(fog->GetDialog(), nullptr);
    MakeCurrent();
    EXPECT_EQ(ReadText(fog), QString("GL_FALSE "));
}
