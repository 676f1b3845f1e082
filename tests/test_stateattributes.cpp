// The state attributes read against the real OpenGL context of the rendering
// widget: what OpenGL writes into them, how each class prints its values, the
// readers' quirks, the light switches' ready calls and the dialog refresh.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <QBrush>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTableWidgetItem>

#include "GLTestFixture.h"
#include "StateTestSupport.h"
#include "core/GLValue.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "state/StateAttributes.h"
#include "ui/StateAttributesDialog.h"

using namespace StateTest;

namespace {

// Far larger than any attribute, so a query that writes more than GetSize()
// elements shows it.
constexpr int kWide = 4096;
constexpr GLfloat kFloatSentinel = -123456.75f;
constexpr GLint kIntSentinel = 0x5A5A5A5A;
constexpr GLdouble kDoubleSentinel = -9.25e300;
constexpr GLubyte kByteSentinel = 0xA5;

template <typename T>
int LeadingWritten(const std::vector<T>& buffer, T sentinel)
{
    int last = -1;
    for (int i = 0; i < int(buffer.size()); ++i) {
        if (std::memcmp(&buffer[size_t(i)], &sentinel, sizeof(T)) != 0)
            last = i;
    }
    return last + 1;
}

template <typename T>
std::vector<T> Filled(T sentinel)
{
    return std::vector<T>(size_t(kWide), sentinel);
}

template <typename... Classes>
bool IsOneOf(StateAttribute* attribute)
{
    return ((dynamic_cast<Classes*>(attribute) != nullptr) || ...);
}

// How many elements OpenGL writes for the query that the attribute stands
// for, asked here directly into a wide sentinel-filled buffer.
int ElementsOpenGLWrites(StateAttribute* a)
{
    const GLenum target = a->GetTarget();
    const GLenum pname = a->GetGLEnum();
    if (IsOneOf<StateAttribute_Ambient_Light, StateAttribute_Diffuse_Light, StateAttribute_Specular_Light,
            StateAttribute_Position_Light, StateAttribute_SpotDirection_Light, StateAttribute_SpotExponent_Light,
            StateAttribute_SpotCutoff_Light, StateAttribute_ConstantAttenuation_Light,
            StateAttribute_LinearAttenuation_Light, StateAttribute_QuadraticAttenuation_Light>(a)) {
        std::vector<GLfloat> buffer = Filled(kFloatSentinel);
        glGetLightfv(target, pname, buffer.data());
        return LeadingWritten(buffer, kFloatSentinel);
    }
    if (IsOneOf<StateAttribute_Ambient_Material, StateAttribute_Diffuse_Material, StateAttribute_Specular_Material,
            StateAttribute_Emission_Material, StateAttribute_Shininess_Material>(a)) {
        std::vector<GLfloat> buffer = Filled(kFloatSentinel);
        glGetMaterialfv(target, pname, buffer.data());
        return LeadingWritten(buffer, kFloatSentinel);
    }
    if (IsOneOf<StateAttribute_ClipPlaneEquation>(a)) {
        std::vector<GLdouble> buffer = Filled(kDoubleSentinel);
        glGetClipPlane(target, buffer.data());
        return LeadingWritten(buffer, kDoubleSentinel);
    }
    if (IsOneOf<StateAttribute_TextureGenMode>(a)) {
        std::vector<GLint> buffer = Filled(kIntSentinel);
        glGetTexGeniv(target, pname, buffer.data());
        return LeadingWritten(buffer, kIntSentinel);
    }
    if (IsOneOf<StateAttribute_ObjectPlane, StateAttribute_EyePlane>(a)) {
        std::vector<GLfloat> buffer = Filled(kFloatSentinel);
        glGetTexGenfv(target, pname, buffer.data());
        return LeadingWritten(buffer, kFloatSentinel);
    }
    if (IsOneOf<StateAttribute_TextureMagFilter, StateAttribute_TextureMinFilter>(a)) {
        std::vector<GLint> buffer = Filled(kIntSentinel);
        glGetTexParameteriv(target, pname, buffer.data());
        return LeadingWritten(buffer, kIntSentinel);
    }
    if (IsOneOf<StateAttribute_TextureEnvMode>(a)) {
        std::vector<GLint> buffer = Filled(kIntSentinel);
        glGetTexEnviv(target, pname, buffer.data());
        return LeadingWritten(buffer, kIntSentinel);
    }
    if (IsOneOf<StateAttribute_TextureEnvColor>(a)) {
        std::vector<GLfloat> buffer = Filled(kFloatSentinel);
        glGetTexEnvfv(target, pname, buffer.data());
        return LeadingWritten(buffer, kFloatSentinel);
    }
    if (IsOneOf<StateAttribute_glGetPixelMap>(a)) {
        std::vector<GLfloat> buffer = Filled(kFloatSentinel);
        glGetPixelMapfv(target, buffer.data());
        return LeadingWritten(buffer, kFloatSentinel);
    }
    if (IsOneOf<StateAttribute_glGetPolygonStipple>(a)) {
        std::vector<GLubyte> buffer = Filled(kByteSentinel);
        glGetPolygonStipple(buffer.data());
        return LeadingWritten(buffer, kByteSentinel);
    }
    if (IsOneOf<StateAttribute_glGetError>(a))
        return 1;
    switch (a->GetType()) {
    case GLType_GLbooleanPtr: {
        std::vector<GLboolean> buffer = Filled(kByteSentinel);
        glGetBooleanv(pname, buffer.data());
        return LeadingWritten(buffer, kByteSentinel);
    }
    case GLType_GLintPtr: {
        std::vector<GLint> buffer = Filled(kIntSentinel);
        glGetIntegerv(pname, buffer.data());
        return LeadingWritten(buffer, kIntSentinel);
    }
    case GLType_GLfloatPtr: {
        std::vector<GLfloat> buffer = Filled(kFloatSentinel);
        glGetFloatv(pname, buffer.data());
        return LeadingWritten(buffer, kFloatSentinel);
    }
    case GLType_GLdoublePtr: {
        std::vector<GLdouble> buffer = Filled(kDoubleSentinel);
        glGetDoublev(pname, buffer.data());
        return LeadingWritten(buffer, kDoubleSentinel);
    }
    default:
        return -1;
    }
}

// Replaces the ten arrays of an attribute by sentinel-filled buffers with a
// margin behind GetSize() elements, and puts the attribute's own arrays back
// when it goes.
class GuardedArrays
{
public:
    static constexpr int kMargin = 64;

    explicit GuardedArrays(StateAttribute* attribute)
        : m_Attribute(attribute)
        , m_Size(attribute->GetSize())
    {
        Swap();
    }
    ~GuardedArrays() { Swap(); }

    // True when nothing was written behind the GetSize() elements of any
    // array, and nothing at all into the simulated arrays.
    bool OnlyReadBackElementsWritten() const
    {
        return Untouched(m_Float, kFloatSentinel, m_Size) && Untouched(m_Int, kIntSentinel, m_Size)
            && Untouched(m_Double, kDoubleSentinel, m_Size) && Untouched(m_Boolean, kByteSentinel, m_Size)
            && Untouched(m_UByte, kByteSentinel, m_Size) && Untouched(m_SimFloat, kFloatSentinel, 0)
            && Untouched(m_SimInt, kIntSentinel, 0) && Untouched(m_SimDouble, kDoubleSentinel, 0)
            && Untouched(m_SimBoolean, kByteSentinel, 0) && Untouched(m_SimUByte, kByteSentinel, 0);
    }

private:
    template <typename T>
    static bool Untouched(const std::vector<T>& buffer, T sentinel, int from)
    {
        for (size_t i = size_t(from); i < buffer.size(); ++i) {
            if (std::memcmp(&buffer[i], &sentinel, sizeof(T)) != 0)
                return false;
        }
        return true;
    }

    void Swap()
    {
        StateAttribute* a = m_Attribute;
        SwapOne(a->m_FloatValue, m_Float, m_SavedFloat, kFloatSentinel);
        SwapOne(a->m_IntValue, m_Int, m_SavedInt, kIntSentinel);
        SwapOne(a->m_DoubleValue, m_Double, m_SavedDouble, kDoubleSentinel);
        SwapOne(a->m_BooleanValue, m_Boolean, m_SavedBoolean, kByteSentinel);
        SwapOne(a->m_UByteValue, m_UByte, m_SavedUByte, kByteSentinel);
        SwapOne(a->m_SimFloatValue, m_SimFloat, m_SavedSimFloat, kFloatSentinel);
        SwapOne(a->m_SimIntValue, m_SimInt, m_SavedSimInt, kIntSentinel);
        SwapOne(a->m_SimDoubleValue, m_SimDouble, m_SavedSimDouble, kDoubleSentinel);
        SwapOne(a->m_SimBooleanValue, m_SimBoolean, m_SavedSimBoolean, kByteSentinel);
        SwapOne(a->m_SimUByteValue, m_SimUByte, m_SavedSimUByte, kByteSentinel);
        m_Swapped = !m_Swapped;
    }

    template <typename T>
    void SwapOne(T*& member, std::vector<T>& buffer, T*& saved, T sentinel)
    {
        if (!m_Swapped) {
            buffer.assign(size_t(m_Size + kMargin), sentinel);
            saved = member;
            member = buffer.data();
        } else {
            member = saved;
        }
    }

    StateAttribute* m_Attribute;
    int m_Size;
    bool m_Swapped = false;
    std::vector<GLfloat> m_Float, m_SimFloat;
    std::vector<GLint> m_Int, m_SimInt;
    std::vector<GLdouble> m_Double, m_SimDouble;
    std::vector<GLboolean> m_Boolean, m_SimBoolean;
    std::vector<GLubyte> m_UByte, m_SimUByte;
    GLfloat* m_SavedFloat = nullptr;
    GLfloat* m_SavedSimFloat = nullptr;
    GLint* m_SavedInt = nullptr;
    GLint* m_SavedSimInt = nullptr;
    GLdouble* m_SavedDouble = nullptr;
    GLdouble* m_SavedSimDouble = nullptr;
    GLboolean* m_SavedBoolean = nullptr;
    GLboolean* m_SavedSimBoolean = nullptr;
    GLubyte* m_SavedUByte = nullptr;
    GLubyte* m_SavedSimUByte = nullptr;
};

// Whether the first GetSize() elements of the read-back arrays of every type
// but the attribute's own hold zeros.
bool ForeignArraysAreZero(StateAttribute* a, int ownType)
{
    for (int i = 0; i < a->GetSize(); ++i) {
        if (ownType != GLType_GLfloatPtr && a->m_FloatValue[i] != 0.0f)
            return false;
        if (ownType != GLType_GLintPtr && a->m_IntValue[i] != 0)
            return false;
        if (ownType != GLType_GLdoublePtr && a->m_DoubleValue[i] != 0.0)
            return false;
        if (ownType != GLType_GLbooleanPtr && a->m_BooleanValue[i] != 0)
            return false;
        if (ownType != GLType_GLubytePtr && a->m_UByteValue[i] != 0)
            return false;
    }
    return true;
}

// Fills the first GetSize() elements of all five read-back arrays with
// non-zero garbage.
void Scribble(StateAttribute* a)
{
    for (int i = 0; i < a->GetSize(); ++i) {
        a->m_FloatValue[i] = 7.5f;
        a->m_IntValue[i] = 77;
        a->m_DoubleValue[i] = 7.25;
        a->m_BooleanValue[i] = 7;
        a->m_UByteValue[i] = 7;
    }
}

class StateAttributeTest : public GLContextTest
{
};

class StateAttributeTextTest : public GLContextTest
{
};

class StateAttributeErrorTest : public GLContextTest
{
};

class StateAttributePixelDataTest : public GLContextTest
{
};

class StateAttributesDialogTest : public GLContextTest
{
};

} // namespace

// --- What OpenGL writes -------------------------------------------------------

TEST_F(StateAttributeTest, ReadingEveryAttributeRaisesNoOpenGLError)
{
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
        DrainGLErrors();
        Attribute(id)->ReadFromOpenGL(GLType_Any);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << Attribute(id)->GetName().toStdString();
    }
    // The error attribute found no error left by the reads before it.
    EXPECT_EQ(Attribute(StateAttributeId_glGetError)->ToString(false), QString("GL_NO_ERROR "));
}

TEST_F(StateAttributeTest, OpenGLWritesExactlyTheSizeOfEveryAttribute)
{
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
        StateAttribute* a = Attribute(id);
        const int written = ElementsOpenGLWrites(a);
        if (IsOneOf<StateAttribute_glGetPixelMap>(a)) {
            // A map writes its current entries into a fixed capacity.
            EXPECT_EQ(a->GetSize(), 1024);
            EXPECT_EQ(written, 1) << a->GetName().toStdString();
        } else if (IsOneOf<StateAttribute_glGetPolygonStipple>(a)) {
            EXPECT_EQ(a->GetSize(), 1024);
            EXPECT_EQ(written, 128);
        } else {
            EXPECT_EQ(written, a->GetSize()) << a->GetName().toStdString();
        }
    }
}

TEST_F(StateAttributeTest, ReadersWriteOnlyTheirReadBackElements)
{
    // Every reader, asked for its own type, for GLboolean (as after glEnable)
    // or for another type, stays within GetSize() elements of the read-back
    // arrays and leaves the simulated set alone.
    for (int type : { int(GLType_Any), int(GLType_GLbooleanPtr), int(GLType_GLfloatPtr), int(GLType_GLubytePtr) }) {
        for (StateAttributeId id = 0; id < StateAttributeTableSize + 1; ++id) {
            StateAttribute* a = Attribute(id);
            GuardedArrays guard(a);
            a->ReadFromOpenGL(type);
            EXPECT_TRUE(guard.OnlyReadBackElementsWritten()) << a->GetName().toStdString() << " type " << type;
        }
    }
}

TEST_F(StateAttributeTest, OwnTypeReadLeavesTheOtherFourArraysZero)
{
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
        StateAttribute* a = Attribute(id);
        Scribble(a);
        a->ReadFromOpenGL(GLType_Any);
        EXPECT_TRUE(ForeignArraysAreZero(a, a->GetType())) << a->GetName().toStdString();
    }
}

TEST_F(StateAttributeTest, ForeignTypeReadLeavesTheOwnArrayAtZero)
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

TEST_F(StateAttributeTest, CodesThatPickNoQueryMeanTheOwnType)
{
    glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    glViewport(3, 4, 50, 60);
    glDepthRange(0.25, 0.75);
    glEnable(GL_BLEND);
    struct Case {
        StateAttributeId id;
        const char* text;
    } cases[] = {
        { StateAttributeId_CurrentColor, "0.25 0.5 0.75 1 " },
        { StateAttributeId_Viewport, "3 4 50 60 " },
        { StateAttributeId_DepthRange, "0.25 0.75 " },
        { StateAttributeId_Blend, "GL_TRUE " },
    };
    for (const Case& c : cases) {
        StateAttribute* a = Attribute(c.id);
        for (int code : { 0, 1, 14, 16, 17, 20, 22, 24, 25, 26, 27, 100, -1 }) {
            Scribble(a);
            a->ReadFromOpenGL(code);
            EXPECT_EQ(a->ToString(false), QString(c.text)) << c.id << " code " << code;
            EXPECT_TRUE(ForeignArraysAreZero(a, a->GetType())) << c.id << " code " << code;
        }
    }
}

TEST_F(StateAttributeTest, OwnReadersIgnoreTheTypeAskedFor)
{
    const GLfloat diffuse[4] = { 0.1f, 0.2f, 0.3f, 0.4f };
    glLightfv(GL_LIGHT2, GL_DIFFUSE, diffuse);
    const GLfloat eye[4] = { 1.0f, 2.0f, 3.0f, 4.0f };
    glTexGenfv(GL_S, GL_EYE_PLANE, eye);
    const GLdouble plane[4] = { 0.0, 1.0, 0.0, 0.0 };
    glClipPlane(GL_CLIP_PLANE3, plane);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glMaterialf(GL_FRONT, GL_SHININESS, 12.5f);
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        { "GL_DIFFUSE(GL_LIGHT2)", "0.1 0.2 0.3 0.4 " },
        { "GL_EYE_PLANE(GL_S)", "1 2 3 4 " },
        { "equation(GL_CLIP_PLANE3)", "0 1 0 0 " },
        { "GL_TEXTURE_GEN_MODE(GL_T)", "GL_SPHERE_MAP " },
        { "GL_SHININESS(GL_FRONT)", "12.5 " },
        { "GL_TEXTURE_ENV_MODE(GL_TEXTURE_ENV)", "GL_MODULATE " },
    };
    for (const Case& c : cases) {
        StateAttribute* a = Named(c.name);
        ASSERT_NE(a, nullptr) << c.name;
        for (int code : { int(GLType_GLbooleanPtr), int(GLType_GLintPtr), int(GLType_GLfloatPtr), int(GLType_Any) }) {
            Scribble(a);
            a->ReadFromOpenGL(code);
            EXPECT_EQ(a->ToString(false), QString(c.text)) << c.name << " code " << code;
            EXPECT_TRUE(ForeignArraysAreZero(a, a->GetType())) << c.name << " code " << code;
        }
    }
    // The other lights' objects of the class keep their own values.
    EXPECT_EQ(ReadText(Named("GL_DIFFUSE(GL_LIGHT1)")), QString("0 0 0 1 "));
    EXPECT_EQ(ReadText(Named("GL_DIFFUSE(GL_LIGHT3)")), QString("0 0 0 1 "));
    EXPECT_EQ(ReadText(Named("GL_EYE_PLANE(GL_T)")), QString("0 1 0 0 "));
    EXPECT_EQ(ReadText(Named("GL_SHININESS(GL_BACK)")), QString("0 "));
}

// --- Value text ---------------------------------------------------------------

TEST_F(StateAttributeTextTest, AFreshContextShowsOpenGLsInitialState)
{
    // A stop renews the rendering widget: a context that no call has touched.
    StateMachine::GetInstance()->Stop();
    MakeCurrent();
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        { "GL_CURRENT_COLOR", "1 1 1 1 " },
        { "GL_CURRENT_INDEX", "1 " },
        { "GL_CURRENT_NORMAL", "0 0 1 " },
        { "GL_CURRENT_TEXTURE_COORDS", "0 0 0 1 " },
        { "GL_CURRENT_RASTER_POSITION", "0 0 0 1 " },
        { "GL_MATRIX_MODE", "GL_MODELVIEW " },
        { "GL_MODELVIEW_MATRIX", "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 " },
        { "GL_PROJECTION_MATRIX", "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 " },
        { "GL_TEXTURE_MATRIX", "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 " },
        { "GL_DEPTH_RANGE", "0 1 " },
        { "GL_FOG", "GL_FALSE " },
        { "GL_FOG_MODE", "GL_EXP " },
        { "GL_FOG_COLOR", "0 0 0 0 " },
        { "GL_FOG_DENSITY", "1 " },
        { "GL_FOG_START", "0 " },
        { "GL_FOG_END", "1 " },
        { "GL_FOG_INDEX", "0 " },
        { "GL_DEPTH_CLEAR_VALUE", "1 " },
        { "GL_INDEX_CLEAR_VALUE", "0 " },
        { "GL_STENCIL_CLEAR_VALUE", "0 " },
        { "GL_RGBA_MODE", "GL_TRUE " },
        { "GL_LIGHTING", "GL_FALSE " },
        { "GL_LIGHT0", "GL_FALSE " },
        { "GL_LIGHT_MODEL_AMBIENT", "0.2 0.2 0.2 1 " },
        { "GL_LIGHT_MODEL_TWO_SIDE", "0 " },
        { "GL_DIFFUSE(GL_LIGHT0)", "1 1 1 1 " },
        { "GL_DIFFUSE(GL_LIGHT5)", "0 0 0 1 " },
        { "GL_POSITION(GL_LIGHT7)", "0 0 1 0 " },
        { "GL_SPOT_DIRECTION(GL_LIGHT1)", "0 0 -1 " },
        { "GL_SPOT_CUTOFF(GL_LIGHT0)", "180 " },
        { "GL_CONSTANT_ATTENUATION(GL_LIGHT0)", "1 " },
        { "GL_LINEAR_ATTENUATION(GL_LIGHT0)", "0 " },
        { "GL_QUADRATIC_ATTENUATION(GL_LIGHT0)", "0 " },
        { "GL_AMBIENT(GL_FRONT)", "0.2 0.2 0.2 1 " },
        { "GL_DIFFUSE(GL_BACK)", "0.8 0.8 0.8 1 " },
        { "GL_EMISSION(GL_FRONT)", "0 0 0 1 " },
        { "GL_SHININESS(GL_FRONT)", "0 " },
        { "GL_COLOR_MATERIAL", "GL_FALSE " },
        { "GL_COLOR_MATERIAL_FACE", "GL_FRONT_AND_BACK " },
        { "GL_COLOR_MATERIAL_PARAMETER", "GL_AMBIENT_AND_DIFFUSE " },
        { "GL_SHADE_MODEL", "GL_SMOOTH " },
        { "GL_NORMALIZE", "GL_FALSE " },
        { "GL_CLIP_PLANE5", "GL_FALSE " },
        { "equation(GL_CLIP_PLANE0)", "0 0 0 0 " },
        { "GL_TEXTURE_GEN_MODE(GL_Q)", "GL_EYE_LINEAR " },
        { "GL_OBJECT_PLANE(GL_S)", "1 0 0 0 " },
        { "GL_OBJECT_PLANE(GL_T)", "0 1 0 0 " },
        { "GL_EYE_PLANE(GL_R)", "0 0 0 0 " },
        { "GL_TEXTURE_MAG_FILTER(GL_TEXTURE_2D)", "GL_LINEAR " },
        { "GL_TEXTURE_MIN_FILTER(GL_TEXTURE_1D)", "GL_NEAREST_MIPMAP_LINEAR " },
        { "GL_TEXTURE_ENV_MODE(GL_TEXTURE_ENV)", "GL_MODULATE " },
        { "GL_TEXTURE_ENV_COLOR(GL_TEXTURE_ENV)", "0 0 0 0 " },
        { "GL_RENDER_MODE", "GL_RENDER " },
        { "GL_NAME_STACK_DEPTH", "0 " },
        { "GL_SELECTION_BUFFER_SIZE", "0 " },
        { "GL_FEEDBACK_BUFFER_SIZE", "0 " },
        { "GL_FEEDBACK_BUFFER_TYPE", "GL_2D " },
        { "GL_POINT_SIZE", "1 " },
        { "GL_LINE_WIDTH", "1 " },
        { "GL_LINE_STIPPLE_PATTERN", "65535 " },
        { "GL_LINE_STIPPLE_REPEAT", "1 " },
        { "GL_CULL_FACE_MODE", "GL_BACK " },
        { "GL_FRONT_FACE", "GL_CCW " },
        { "GL_POLYGON_MODE", "GL_FILL GL_FILL " },
        { "GL_POLYGON_OFFSET_FACTOR", "0 " },
        { "GL_POLYGON_OFFSET_FILL", "GL_FALSE " },
        { "GL_ZOOM_X", "1 " },
        { "GL_MAP_COLOR", "0 " },
        { "GL_INDEX_SHIFT", "0 " },
        { "GL_RED_SCALE", "1 " },
        { "GL_DEPTH_BIAS", "0 " },
        { "GL_READ_BUFFER", "GL_BACK " },
        { "GL_DRAW_BUFFER", "GL_BACK " },
        { "GL_DITHER", "GL_TRUE " },
        { "GL_ALPHA_TEST_FUNC", "GL_ALWAYS " },
        { "GL_ALPHA_TEST_REF", "0 " },
        { "GL_DEPTH_FUNC", "GL_LESS " },
        { "GL_BLEND_SRC", "GL_ONE " },
        { "GL_BLEND_DST", "GL_ZERO " },
        { "GL_LOGIC_OP_MODE", "GL_COPY " },
        { "GL_COLOR_WRITEMASK", "GL_TRUE GL_TRUE GL_TRUE GL_TRUE " },
        { "GL_MAP1_VERTEX_3", "GL_FALSE " },
        { "GL_MAP1_GRID_DOMAIN", "0 1 " },
        { "GL_MAP1_GRID_SEGMENTS", "1 " },
        { "GL_PIXEL_MAP_I_TO_I_SIZE", "1 " },
        { "glGetError", "GL_NO_ERROR " },
    };
    for (const Case& c : cases) {
        StateAttribute* a = Named(c.name);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(ReadText(a), QString(c.text)) << c.name;
    }
    // Implementation limits print as plain numbers.
    EXPECT_GE(ReadText(Named("GL_MAX_EVAL_ORDER")).trimmed().toInt(), 8);
    EXPECT_GE(ReadText(Named("GL_MAX_PIXEL_MAP_TABLE")).trimmed().toInt(), 32);
    const QStringList range = ReadText(Named("GL_ALIASED_POINT_SIZE_RANGE")).split(' ');
    ASSERT_EQ(range.size(), 3); // two numbers, each followed by a blank
    EXPECT_EQ(range.at(2), QString());
    EXPECT_LE(range.at(0).toFloat(), 1.0f);
    EXPECT_GE(range.at(1).toFloat(), 1.0f);
}

TEST_F(StateAttributeTextTest, TextFollowsTheOpenGLCallThatSetsIt)
{
    struct Case {
        std::function<void()> call;
        const char* name;
        const char* text;
    } cases[] = {
        { [] { glColor4f(0.5f, 0.25f, 0.125f, 1.0f); }, "GL_CURRENT_COLOR", "0.5 0.25 0.125 1 " },
        { [] { glFogi(GL_FOG_MODE, GL_LINEAR); }, "GL_FOG_MODE", "GL_LINEAR " },
        { [] { glFogi(GL_FOG_MODE, GL_EXP2); }, "GL_FOG_MODE", "GL_EXP2 " },
        { [] { glEnable(GL_FOG); }, "GL_FOG", "GL_TRUE " },
        { [] { glMatrixMode(GL_PROJECTION); }, "GL_MATRIX_MODE", "GL_PROJECTION " },
        { [] { glTranslatef(1.0f, 2.0f, 3.0f); }, "GL_PROJECTION_MATRIX", "1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1 " },
        { [] { glClearColor(1.0f, 0.5f, 0.0f, 1.0f); }, "GL_COLOR_CLEAR_VALUE", "1 0.5 0 1 " },
        { [] { glClearDepth(0.5); }, "GL_DEPTH_CLEAR_VALUE", "0.5 " },
        { [] { glClearStencil(-5); }, "GL_STENCIL_CLEAR_VALUE", "-5 " },
        { [] { glViewport(-5, -7, 50, 60); }, "GL_VIEWPORT", "-5 -7 50 60 " },
        { [] { glLineStipple(3, 0xAAAA); }, "GL_LINE_STIPPLE_REPEAT", "3 " },
        { [] {}, "GL_LINE_STIPPLE_PATTERN", "43690 " },
        { [] { glPolygonMode(GL_FRONT, GL_POINT); glPolygonMode(GL_BACK, GL_FILL); }, "GL_POLYGON_MODE", "GL_POINT GL_FILL " },
        { [] { glPixelZoom(2.0f, 0.5f); }, "GL_ZOOM_X", "2 " },
        { [] {}, "GL_ZOOM_Y", "0.5 " },
        { [] { glPixelTransferf(GL_MAP_COLOR, 1.0f); }, "GL_MAP_COLOR", "1 " },
        { [] { glPixelTransferf(GL_INDEX_SHIFT, 3.0f); }, "GL_INDEX_SHIFT", "3 " },
        { [] { const GLfloat c[4] = { 0.25f, 0.5f, 0.75f, 1.0f }; glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, c); },
            "GL_TEXTURE_ENV_COLOR(GL_TEXTURE_ENV)", "0.25 0.5 0.75 1 " },
        { [] { glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL); }, "GL_TEXTURE_ENV_MODE(GL_TEXTURE_ENV)", "GL_DECAL " },
        { [] { glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR); },
            "GL_TEXTURE_MIN_FILTER(GL_TEXTURE_2D)", "GL_LINEAR_MIPMAP_LINEAR " },
        { [] {}, "GL_TEXTURE_MIN_FILTER(GL_TEXTURE_1D)", "GL_NEAREST_MIPMAP_LINEAR " },
        { [] { glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST); }, "GL_TEXTURE_MAG_FILTER(GL_TEXTURE_1D)", "GL_NEAREST " },
        { [] {}, "GL_TEXTURE_MAG_FILTER(GL_TEXTURE_2D)", "GL_LINEAR " },
        { [] { const GLfloat v[4] = { 1, 0, 0, 1 }; glMaterialfv(GL_BACK, GL_AMBIENT, v); }, "GL_AMBIENT(GL_BACK)", "1 0 0 1 " },
        { [] {}, "GL_AMBIENT(GL_FRONT)", "0.2 0.2 0.2 1 " },
        { [] { glColorMaterial(GL_FRONT, GL_EMISSION); }, "GL_COLOR_MATERIAL_FACE", "GL_FRONT " },
        { [] {}, "GL_COLOR_MATERIAL_PARAMETER", "GL_EMISSION " },
        { [] { glShadeModel(GL_FLAT); }, "GL_SHADE_MODEL", "GL_FLAT " },
        { [] { glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); }, "GL_BLEND_SRC", "GL_SRC_ALPHA " },
        { [] {}, "GL_BLEND_DST", "GL_ONE_MINUS_SRC_ALPHA " },
        { [] { glDepthFunc(GL_GEQUAL); }, "GL_DEPTH_FUNC", "GL_GEQUAL " },
        { [] { glAlphaFunc(GL_NOTEQUAL, 0.5f); }, "GL_ALPHA_TEST_FUNC", "GL_NOTEQUAL " },
        { [] {}, "GL_ALPHA_TEST_REF", "0.5 " },
        { [] { glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE); }, "GL_COLOR_WRITEMASK", "GL_TRUE GL_FALSE GL_TRUE GL_TRUE " },
        { [] { glIndexMask(255); }, "GL_INDEX_WRITEMASK", "255 " },
        { [] { glLogicOp(GL_XOR); }, "GL_LOGIC_OP_MODE", "GL_XOR " },
        { [] { glScissor(0, 0, 640, 480); }, "GL_SCISSOR_BOX", "0 0 640 480 " },
        { [] { glCullFace(GL_FRONT_AND_BACK); }, "GL_CULL_FACE_MODE", "GL_FRONT_AND_BACK " },
        { [] { glFrontFace(GL_CW); }, "GL_FRONT_FACE", "GL_CW " },
        { [] { glDrawBuffer(GL_FRONT); }, "GL_DRAW_BUFFER", "GL_FRONT " },
        { [] { glReadBuffer(GL_FRONT); }, "GL_READ_BUFFER", "GL_FRONT " },
        { [] { glPointSize(2.5f); }, "GL_POINT_SIZE", "2.5 " },
        { [] { glPolygonOffset(1.5f, -2.0f); }, "GL_POLYGON_OFFSET_UNITS", "-2 " },
        { [] { glEnable(GL_POLYGON_OFFSET_LINE); }, "GL_POLYGON_OFFSET_LINE", "GL_TRUE " },
        { [] { glEnable(GL_LIGHT6); }, "GL_LIGHT6", "GL_TRUE " },
        { [] { glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1); }, "GL_LIGHT_MODEL_TWO_SIDE", "1 " },
        { [] { glLightf(GL_LIGHT4, GL_SPOT_CUTOFF, 45.0f); }, "GL_SPOT_CUTOFF(GL_LIGHT4)", "45 " },
        { [] { static GLuint names[64]; glSelectBuffer(64, names); }, "GL_SELECTION_BUFFER_SIZE", "64 " },
        { [] { glRenderMode(GL_SELECT); }, "GL_RENDER_MODE", "GL_SELECT " },
        { [] { glRenderMode(GL_RENDER); }, "GL_RENDER_MODE", "GL_RENDER " },
    };
    for (const Case& c : cases) {
        c.call();
        StateAttribute* a = Named(c.name);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(ReadText(a), QString(c.text)) << c.name;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.name;
    }
}

TEST_F(StateAttributeTextTest, ReadBackAndSimulatedSetsStayApart)
{
    StateAttribute* color = Attribute(StateAttributeId_CurrentColor);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    ReadText(color);
    color->CopyToSimulated();
    EXPECT_EQ(color->ToString(true), QString("1 1 1 1 (Simulation)"));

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

TEST_F(StateAttributeTextTest, EverySimulatedTextIsTheCopiedValuesAndTheMarker)
{
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
        StateAttribute* a = Attribute(id);
        a->ReadFromOpenGL(GLType_Any);
        a->CopyToSimulated();
        EXPECT_EQ(a->ToString(true), a->ToString(false) + "(Simulation)") << a->GetName().toStdString();
        // One blank behind each component, whatever the component's text.
        EXPECT_EQ(a->ToString(false).count(' '), a->GetSize()) << a->GetName().toStdString();
    }
}

TEST_F(StateAttributeTextTest, NumbersPrintWithSixOrFifteenSignificantDigits)
{
    StateAttribute* density = Attribute(StateAttributeId_FogDensity);
    struct FloatCase {
        GLfloat value;
        const char* text;
    } floats[] = {
        { 1.0f, "1 " }, { 0.5f, "0.5 " }, { 0.1f, "0.1 " }, { 1.0f / 3.0f, "0.333333 " },
        { 2.5e6f, "2.5e+06 " }, { 1e-05f, "1e-05 " }, { -180.0f, "-180 " }, { 123456789.0f, "1.23457e+08 " },
    };
    for (const FloatCase& c : floats) {
        density->m_FloatValue[0] = c.value;
        EXPECT_EQ(density->ToString(false), QString(c.text)) << c.text;
    }

    StateAttribute* depth = Attribute(StateAttributeId_DepthClearValue);
    struct DoubleCase {
        GLdouble value;
        const char* text;
    } doubles[] = {
        { 1.0, "1 " }, { 0.1, "0.1 " }, { 1.0 / 3.0, "0.333333333333333 " }, { 2.5e6, "2500000 " }, { 1e-05, "1e-05 " },
    };
    for (const DoubleCase& c : doubles) {
        depth->m_DoubleValue[0] = c.value;
        EXPECT_EQ(depth->ToString(false), QString(c.text)) << c.text;
    }

    StateAttribute* stencil = Attribute(StateAttributeId_StencilClearValue);
    stencil->m_IntValue[0] = -5;
    EXPECT_EQ(stencil->ToString(false), QString("-5 "));
    stencil->m_SimIntValue[0] = 2147483647;
    EXPECT_EQ(stencil->ToString(true), QString("2147483647 (Simulation)"));

    // A GLubyte widens without its sign.
    StateAttribute* stipple = Attribute(StateAttributeId_glGetPolygonStipple);
    stipple->m_UByteValue[0] = 200;
    stipple->m_UByteValue[1] = 0;
    stipple->m_UByteValue[2] = 255;
    EXPECT_TRUE(stipple->ToString(false).startsWith("200 0 255 "));
}

TEST_F(StateAttributeTextTest, EachClassNamesValuesByItsOwnTable)
{
    struct Case {
        StateAttributeId id;
        std::vector<GLint> values;
        const char* text;
    } cases[] = {
        { StateAttributeId_FogMode, { 0x0801 }, "GL_EXP2 " },
        { StateAttributeId_FogMode, { 0 }, " " },
        { StateAttributeId_MatrixMode, { 0x1703 }, " " },
        { StateAttributeId_BlendSrc, { 0x0308 }, "GL_SRC_ALPHA_SATURATE " },
        { StateAttributeId_BlendDst, { 0x0308 }, " " },
        { StateAttributeId_BlendSrc, { 0x8004 }, "GL_ONE_MINUS_CONSTANT_ALPHA " },
        { StateAttributeId_BlendDst, { 0x8004 }, "GL_ONE_MINUS_CONSTANT_ALPHA " },
        { StateAttributeId_BlendDst, { 0x0300 }, "GL_SRC_COLOR " },
        { StateAttributeId_BlendSrc, { 0x8000 }, " " },
        { StateAttributeId_BlendSrc, { 0x0002 }, " " },
        { StateAttributeId_BlendDst, { -1 }, " " },
        { StateAttributeId_ReadBuffer, { 0x0408 }, " " },
        { StateAttributeId_ReadBuffer, { 0x040C }, "GL_AUX3 " },
        { StateAttributeId_DrawBuffer, { 0x0408 }, "GL_FRONT_AND_BACK " },
        { StateAttributeId_DrawBuffer, { 0 }, "GL_NONE " },
        { StateAttributeId_DrawBuffer, { 0x040D }, " " },
        { StateAttributeId_DrawBuffer, { 0x0100 }, " " },
        { StateAttributeId_TextureMagFilter_TEXTURE_1D, { 0x2700 }, " " },
        { StateAttributeId_TextureMinFilter_TEXTURE_2D, { 0x2702 }, "GL_NEAREST_MIPMAP_LINEAR " },
        { StateAttributeId_TextureEnvMode_TEXTURE_ENV, { 0x0104 }, "GL_ADD " },
        { StateAttributeId_TextureEnvMode_TEXTURE_ENV, { 0 }, " " },
        { StateAttributeId_ColorMaterialParameter, { 0x1602 }, "GL_AMBIENT_AND_DIFFUSE " },
        { StateAttributeId_ColorMaterialParameter, { 0x1601 }, " " },
        { StateAttributeId_ColorMaterialFace, { 0x0406 }, " " },
        { StateAttributeId_CullFaceMode, { 0x0404 }, "GL_FRONT " },
        { StateAttributeId_ShadeModel, { 0x1D00 }, "GL_FLAT " },
        { StateAttributeId_ShadeModel, { -1 }, " " },
        { StateAttributeId_TextureGenMode_T, { 0x2402 }, "GL_SPHERE_MAP " },
        { StateAttributeId_TextureGenMode_S, { 1 }, " " },
        { StateAttributeId_RenderMode, { 0x1C01 }, "GL_FEEDBACK " },
        { StateAttributeId_RenderMode, { 0 }, " " },
        { StateAttributeId_FeedbackBufferType, { 0x0603 }, "GL_3D_COLOR_TEXTURE " },
        { StateAttributeId_FeedbackBufferType, { 0x0605 }, " " },
        { StateAttributeId_LogicOpMode, { 0x14FF }, " " },
        { StateAttributeId_LogicOpMode, { 0x1510 }, " " },
        { StateAttributeId_LogicOpMode, { 0x150F }, "GL_SET " },
        { StateAttributeId_AlphaTestFunc, { 0x0208 }, " " },
        { StateAttributeId_DepthFunc, { 0x0201 }, "GL_LESS " },
        { StateAttributeId_FrontFace, { 0x0900 }, "GL_CW " },
        { StateAttributeId_glGetError, { 0x0505 }, "GL_OUT_OF_MEMORY " },
        { StateAttributeId_glGetError, { 0x0506 }, " " },
        { StateAttributeId_PolygonMode, { 0x1B00, 5 }, "GL_POINT  " },
        { StateAttributeId_PolygonMode, { 7, 0x1B01 }, " GL_LINE " },
        { StateAttributeId_ColorWriteMask, { 2, 1, 1, 1 }, " GL_TRUE GL_TRUE GL_TRUE " },
        { StateAttributeId_ColorWriteMask, { 1, 0, 1, 1 }, "GL_TRUE GL_FALSE GL_TRUE GL_TRUE " },
        // Numbers without a table print as numbers, never as names.
        { StateAttributeId_IndexWriteMask, { -1 }, "-1 " },
        { StateAttributeId_NameStackDepth, { 3 }, "3 " },
        { StateAttributeId_PixelMapIToISize, { 0x1700 }, "5888 " },
    };
    for (const Case& c : cases) {
        StateAttribute* a = Attribute(c.id);
        ASSERT_EQ(size_t(a->GetSize()), c.values.size()) << c.id;
        for (size_t i = 0; i < c.values.size(); ++i) {
            a->m_IntValue[i] = c.values[i];
            a->m_SimIntValue[i] = c.values[i];
        }
        EXPECT_EQ(a->ToString(false), QString(c.text)) << c.id;
        EXPECT_EQ(a->ToString(true), QString(c.text) + "(Simulation)") << c.id;
    }
}

TEST_F(StateAttributeTextTest, BooleansOtherThanZeroAndOnePrintAsBlank)
{
    for (StateAttributeId id : { StateAttributeId_Fog, StateAttributeId_Normalize, StateAttributeId_StencilTest,
             StateAttributeId_Light3, StateAttributeId_ClipPlane4, StateAttributeId_Map1Vertex3 }) {
        StateAttribute* a = Attribute(id);
        a->m_BooleanValue[0] = 2;
        a->m_SimBooleanValue[0] = 1;
        EXPECT_EQ(a->ToString(false), QString(" ")) << id;
        EXPECT_EQ(a->ToString(true), QString("GL_TRUE (Simulation)")) << id;
        a->m_BooleanValue[0] = 0;
        EXPECT_EQ(a->ToString(false), QString("GL_FALSE ")) << id;
    }
    // A boolean attribute's text comes from its GLboolean arrays only.
    StateAttribute* fog = Attribute(StateAttributeId_Fog);
    fog->m_IntValue[0] = 1;
    fog->m_FloatValue[0] = 1.0f;
    fog->m_UByteValue[0] = 1;
    EXPECT_EQ(fog->ToString(false), QString("GL_FALSE "));
}

// --- The error attributes ------------------------------------------------------

TEST_F(StateAttributeErrorTest, ThePlaceholderDescribesNothingAndReadsNothing)
{
    DrainGLErrors();
    StateAttribute* error = Attribute(259);
    EXPECT_EQ(error->GetName(), QString("ERROR"));
    EXPECT_EQ(error->GetId(), 259);
    EXPECT_EQ(error->GetSize(), 0);
    EXPECT_EQ(error->GetType(), int(GLType_Any));
    EXPECT_EQ(error->GetDescription(), QString("ERROR"));
    EXPECT_EQ(error->GetFunctionId(), int(NoOpenGLFunction));
    EXPECT_EQ(error->GetGLEnum(), GLenum(0));
    EXPECT_EQ(error->GetAuxValue(), 0);
    EXPECT_EQ(error->CreateCall(), nullptr);
    // Its own type picks no query: any read returns at once.
    for (int code : { int(GLType_Any), int(GLType_GLbooleanPtr), int(GLType_GLfloatPtr), 0, -7 })
        error->ReadFromOpenGL(code);
    EXPECT_EQ(error->ToString(false), QString());
    EXPECT_EQ(error->ToString(true), QString("(Simulation)"));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(StateAttributeErrorTest, ReadingTheErrorFlagTakesTheErrorOutOfOpenGL)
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

// --- Pixel maps and the polygon stipple -------------------------------------

TEST_F(StateAttributePixelDataTest, PixelMapsHoldTheirEntriesAndZerosBehind)
{
    for (StateAttributeId id = StateAttributeId_glGetPixelMap_PIXEL_MAP_I_TO_I;
         id <= StateAttributeId_glGetPixelMap_PIXEL_MAP_A_TO_A; ++id) {
        EXPECT_EQ(ReadText(Attribute(id)), Repeated("0", 1024)) << id;
        EXPECT_EQ(ReadText(Attribute(id - 11)), QString("1 ")) << id - 11;
    }

    const GLfloat values[3] = { 0.0f, 0.5f, 1.0f };
    glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 3, values);
    EXPECT_EQ(ReadText(Attribute(StateAttributeId_PixelMapRToRSize)), QString("3 "));
    StateAttribute* map = Named("glGetPixelMap(GL_PIXEL_MAP_R_TO_R)");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetId(), 218);
    EXPECT_EQ(ReadText(map), QString("0 0.5 1 ") + Repeated("0", 1021));
    // The other maps are untouched.
    EXPECT_EQ(ReadText(Named("glGetPixelMap(GL_PIXEL_MAP_G_TO_G)")), Repeated("0", 1024));

    // A map that shrinks shows zeros where its old entries were.
    const GLfloat eight[8] = { 1, 1, 1, 1, 1, 1, 1, 1 };
    glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 8, eight);
    EXPECT_EQ(ReadText(map), Repeated("1", 8) + Repeated("0", 1016));
    const GLfloat two[2] = { 0.25f, 0.75f };
    glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 2, two);
    EXPECT_EQ(ReadText(map), QString("0.25 0.75 ") + Repeated("0", 1022));

    for (int code : { int(GLType_GLbooleanPtr), int(GLType_GLfloatPtr), int(GLType_Any) }) {
        map->ReadFromOpenGL(code);
        EXPECT_EQ(map->ToString(false), QString("0.25 0.75 ") + Repeated("0", 1022)) << code;
    }
    map->CopyToSimulated();
    EXPECT_EQ(map->ToString(true), QString("0.25 0.75 ") + Repeated("0", 1022) + "(Simulation)");
}

TEST_F(StateAttributePixelDataTest, ThePolygonStippleFillsTheFirst128Bytes)
{
    StateAttribute* stipple = Attribute(StateAttributeId_glGetPolygonStipple);
    EXPECT_EQ(stipple->GetName(), QString("glGetPolygonStipple"));
    EXPECT_EQ(stipple->GetGLEnum(), GLenum(0));
    EXPECT_EQ(ReadText(stipple), Repeated("255", 128) + Repeated("0", 896));

    GLubyte pattern[128] = {};
    pattern[0] = 1;
    pattern[127] = 0x80;
    glPolygonStipple(pattern);
    for (int code : { int(GLType_GLbooleanPtr), int(GLType_GLubytePtr), int(GLType_Any) }) {
        Scribble(stipple);
        stipple->ReadFromOpenGL(code);
        EXPECT_EQ(stipple->ToString(false), QString("1 ") + Repeated("0", 126) + "128 " + Repeated("0", 896)) << code;
        EXPECT_TRUE(ForeignArraysAreZero(stipple, GLType_GLubytePtr)) << code;
    }
    stipple->CopyToSimulated();
    EXPECT_EQ(stipple->ToString(true), stipple->ToString(false) + "(Simulation)");
}

// --- The light switches' ready calls -----------------------------------------

TEST(StateAttributeCreateCallTest, ALightSwitchHandsBackAGlEnableOfItsLight)
{
    for (StateAttributeId id = StateAttributeId_Light0; id <= StateAttributeId_Light7; ++id) {
        StateAttribute* light = Attribute(id);
        std::unique_ptr<OpenGLCall> call(light->CreateCall());
        ASSERT_NE(call, nullptr) << id;
        ASSERT_NE(call->GetFunction(), nullptr);
        EXPECT_EQ(call->GetFunction()->GetId(), 22);
        EXPECT_EQ(call->GetFunction()->GetName(), QString("glEnable"));
        EXPECT_EQ(call->GetFunction()->GetParamCount(), 1);
        OpenGLParamValue* argument = call->GetParam(0);
        ASSERT_NE(argument, nullptr);
        EXPECT_EQ(argument->ToString(), light->GetName());
        EXPECT_EQ(argument->GetKind(), int(OpenGLParamValue::Kind_Define));
        GLValue* value = argument->GetValue();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetType(), int(GLType_GLenum));
        GLuint number = 0;
        value->GetGLuint(number);
        EXPECT_EQ(number, GLuint(GL_LIGHT0 + (id - StateAttributeId_Light0)));
    }
    std::unique_ptr<OpenGLCall> third(Attribute(StateAttributeId_Light3)->CreateCall());
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetParam(0)->ToString(), QString("GL_LIGHT3"));
}

TEST(StateAttributeCreateCallTest, EveryCallIsNewAndOnlyTheLightsMakeOne)
{
    StateAttribute* light = Attribute(StateAttributeId_Light5);
    std::unique_ptr<OpenGLCall> first(light->CreateCall());
    std::unique_ptr<OpenGLCall> second(light->CreateCall());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first->GetParam(0), second->GetParam(0));

    for (StateAttributeId id = 0; id < StateAttributeTableSize + 1; ++id) {
        if (id >= StateAttributeId_Light0 && id <= StateAttributeId_Light7)
            continue;
        OpenGLCall* call = Attribute(id)->CreateCall();
        EXPECT_EQ(call, nullptr) << id;
        delete call;
    }
}

// --- The dialog of an attribute's group ----------------------------------------

TEST_F(StateAttributesDialogTest, AVisibleDialogShowsTheValueReadLastInRed)
{
    StateAttribute* fog = Attribute(StateAttributeId_Fog);
    StateAttribute* mode = Attribute(StateAttributeId_FogMode);
    StateAttributesDialog dialog("Fog test");
    dialog.AddStateAttribute(fog);
    dialog.AddStateAttribute(mode);
    EXPECT_EQ(fog->GetDialog(), &dialog);
    EXPECT_EQ(dialog.GetTable()->rowCount(), 0); // rows come with the showing
    dialog.show();
    MakeCurrent();
    QTableWidget* table = dialog.GetTable();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(1, 0)->text(), QString("GL_FOG_MODE"));
    EXPECT_EQ(table->item(1, 1)->foreground().color(), QColor(Qt::red));

    glFogi(GL_FOG_MODE, GL_LINEAR);
    mode->ReadFromOpenGL(GLType_Any);
    EXPECT_EQ(table->item(1, 1)->text(), QString("GL_LINEAR "));
    EXPECT_EQ(table->item(1, 1)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(table->item(0, 1)->foreground().color(), QColor(Qt::black));

    glEnable(GL_FOG);
    fog->ReadFromOpenGL(GLType_GLbooleanPtr);
    EXPECT_EQ(table->item(0, 1)->text(), QString("GL_TRUE "));
    EXPECT_EQ(table->item(0, 1)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(table->item(1, 1)->foreground().color(), QColor(Qt::black));
    EXPECT_EQ(table->item(1, 1)->text(), QString("GL_LINEAR "));

    // A name that no row bears only turns the values black.
    dialog.UpdateView(QString("GL_NOTHING"));
    EXPECT_EQ(table->item(0, 1)->foreground().color(), QColor(Qt::black));
    EXPECT_EQ(table->item(0, 1)->text(), QString("GL_TRUE "));
}

TEST_F(StateAttributesDialogTest, AHiddenDialogIsRebuiltWhenShownAgain)
{
    StateAttribute* width = Attribute(StateAttributeId_LineWidth);
    ASSERT_EQ(ReadText(width), QString("1 "));
    StateAttributesDialog dialog("Line width test");
    dialog.AddStateAttribute(width);
    dialog.show();
    MakeCurrent();
    ASSERT_EQ(dialog.GetTable()->item(0, 1)->text(), QString("1 "));
    dialog.hide();
    glLineWidth(3.0f);
    width->ReadFromOpenGL(GLType_Any);
    EXPECT_EQ(dialog.GetTable()->item(0, 1)->text(), QString("1 "));
    dialog.show();
    MakeCurrent();
    EXPECT_EQ(dialog.GetTable()->item(0, 1)->text(), QString("3 "));
    EXPECT_EQ(dialog.GetTable()->item(0, 2)->text(), QString("1"));
    EXPECT_EQ(dialog.GetTable()->item(0, 3)->text(), QString("GLfloat*"));
    EXPECT_EQ(dialog.GetTable()->item(0, 1)->flags(), Qt::NoItemFlags);
}

TEST_F(StateAttributesDialogTest, TheLastRowOfANameWinsAndTheDialogLetsGoOfItsAttributes)
{
    StateAttribute* dither = Attribute(StateAttributeId_Dither);
    ASSERT_EQ(ReadText(dither), QString("GL_TRUE "));
    {
        StateAttributesDialog dialog("Twice");
        dialog.AddStateAttribute(dither);
        dialog.AddStateAttribute(dither);
        dialog.show();
        MakeCurrent();
        glDisable(GL_DITHER);
        dither->ReadFromOpenGL(GLType_Any);
        QTableWidget* table = dialog.GetTable();
        EXPECT_EQ(table->item(1, 1)->text(), QString("GL_FALSE "));
        EXPECT_EQ(table->item(1, 1)->foreground().color(), QColor(Qt::red));
        EXPECT_EQ(table->item(0, 1)->text(), QString("GL_TRUE "));
        EXPECT_EQ(table->item(0, 1)->foreground().color(), QColor(Qt::black));

        QSignalSpy watch(&dialog, &StateAttributesDialog::Watch);
        dialog.DoCellClicked(1, StateAttributesDialog::Column_AddToWatch);
        dialog.DoCellClicked(0, StateAttributesDialog::Column_Name);
        dialog.DoCellClicked(5, StateAttributesDialog::Column_AddToWatch);
        ASSERT_EQ(watch.count(), 1);
        EXPECT_EQ(watch.at(0).at(0).toInt(), int(StateAttributeId_Dither));
    }
    // The dialog is gone: reading must not reach it.
    EXPECT_EQ(dither->GetDialog(), nullptr);
    MakeCurrent();
    EXPECT_EQ(ReadText(dither), QString("GL_FALSE "));
}
