// The state attributes read against the real OpenGL context: what a read
// leaves in the two value sets, how values print, their own queries, and the
// ready calls of the light switches.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "GLTestFixture.h"
#include "StateTestSupport.h"
#include "core/GLValue.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLParam.h"
#include "state/StateAttributes.h"

using namespace StateTest;

namespace {

// Garbage in the five arrays of one set (but the long ones of maps and stipple).
void Scribble(StateAttribute* a, bool sim, int garbage)
{
    // This condition skips attributes of more than 16 elements, the 1024-element maps and stipple,
    // as a whole. The fractions make each value unlike a whole number a query writes: 55 puts 55.5
    // in the floats and 55.25 in the doubles, while the GLboolean and GLubyte casts keep 55.
    for (int i = 0; i < a->GetSize() && a->GetSize() <= 16; ++i) {
        a->Floats(sim)[i] = GLfloat(garbage) + 0.5f;
        a->Ints(sim)[i] = garbage;
        a->Doubles(sim)[i] = garbage + 0.25;
        a->Booleans(sim)[i] = GLboolean(garbage);
        a->UBytes(sim)[i] = GLubyte(garbage);
    }
}

// Expects zeros in the four read-back arrays of the other storage types than the attribute's own.
void ExpectOtherArraysZero(const StateAttribute* a, const std::string& where)
{
    // TypeValues gives an array of the given storage type as doubles, so one zero vector of
    // GetSize() elements fits all four; the own type is skipped because it holds the value just
    // read.
    const std::vector<double> zeros(size_t(a->GetSize()), 0.0);
    for (int type : kStorageTypes) {
        if (type != a->GetType()) {
            EXPECT_EQ(TypeValues(a, type, false), zeros) << where << ": the array of type " << type;
        }
    }
}

// Reads with each type code and expects the attribute's own text, with the other arrays at zero.
void ExpectReadAs(StateAttribute* a, const QString& text, std::initializer_list<int> codes)
{
    for (int code : codes) {
        // Scribbling 7 before every read means an array the read leaves unwritten shows 7s, for
        // attributes of up to 16 elements, instead of the zeros an earlier read left.
        Scribble(a, false, 7);
        a->ReadFromOpenGL(code);
        EXPECT_EQ(a->ToString(false).toStdString(), text.toStdString()) << qPrintable(a->GetName()) << " code " << code;
        ExpectOtherArraysZero(a, a->GetName().toStdString() + " code " + std::to_string(code));
    }
}

// Fills each of the ten arrays whole with a byte of its own and then finds
// each still whole: they have GetSize() elements each and share no byte (the
// address sanitizer stops a fill that runs past the values' block).
void ExpectTenWholeArrays(StateAttribute* a)
{
    const int n = a->GetSize();
    // An attribute without elements has no arrays to fill.
    if (n <= 0)
        return;
    // Five read-back arrays, then five simulated ones, each paired with its element width in
    // bytes: 4 for GLfloat and GLint, 8 for GLdouble, 1 for GLboolean and GLubyte.
    std::vector<std::pair<void*, size_t>> arrays;
    for (bool sim : { false, true })
        arrays.insert(arrays.end(),
                      { { &a->Floats(sim)[0], 4 },
                        { &a->Ints(sim)[0], 4 },
                        { &a->Doubles(sim)[0], 8 },
                        { &a->Booleans(sim)[0], 1 },
                        { &a->UBytes(sim)[0], 1 } });
    for (size_t i = 0; i < 10; ++i) {
        ASSERT_NE(arrays[i].first, nullptr) << "array " << i;
        // Array i gets byte i + 1, so bytes 1 to 5 mark the read-back set and 6 to 10 the
        // simulated set; a later fill that ran over an earlier array's bytes would leave that
        // array holding a wrong byte.
        std::memset(arrays[i].first, int(i + 1), size_t(n) * arrays[i].second);
    }
    for (size_t i = 0; i < 10; ++i) {
        // For n = 4 the doubles span 32 bytes and the GLbooleans 4, and every byte must still hold
        // its own array's mark.
        const int bytes = n * int(arrays[i].second);
        EXPECT_EQ(QByteArray(static_cast<const char*>(arrays[i].first), bytes), QByteArray(bytes, char(i + 1)))
            << "array " << i;
    }
}

// Hands the caller a new attribute of the class to own; the last test keeps each in a unique_ptr.
template <class Class> StateAttribute* Make()
{
    return new Class;
}

// A fold over dynamic_cast: true when the attribute is of any listed class or of one derived from
// it.
template <typename... Classes> bool IsOneOf(const StateAttribute* attribute)
{
    return ((dynamic_cast<const Classes*>(attribute) != nullptr) || ...);
}

// How many leading elements a query writes into a buffer far larger than any
// attribute, filled with a sentinel that OpenGL never writes.
template <typename T, typename Query> int Written(T sentinel, Query query)
{
    // 4096 elements outlast every attribute here, the largest of which have 1024.
    std::vector<T> buffer(4096, sentinel);
    query(buffer.data());
    int written = 0;
    // The count is one past the last element that differs from the sentinel, so an unwritten gap
    // inside still counts; for a query that writes four floats, elements 0 to 3 change and the
    // result is 4.
    for (int i = 0; i < int(buffer.size()); ++i) {
        // Comparing bytes with memcmp counts an element as written when any of its bits changed,
        // whatever its value would compare equal to.
        if (std::memcmp(&buffer[size_t(i)], &sentinel, sizeof(T)) != 0)
            written = i + 1;
    }
    return written;
}

constexpr GLfloat kFloatSentinel = -123456.75f;
constexpr GLint kIntSentinel = 0x5A5A5A5A;
constexpr GLdouble kDoubleSentinel = -9.25e300;
constexpr GLubyte kByteSentinel = 0xA5;

// How many elements OpenGL writes for the query that the attribute stands
// for, asked here by the attribute's class, target and enum.
int ElementsOpenGLWrites(const StateAttribute* a)
{
    // For classes with a query of their own, t is what that query takes first: the light, face,
    // plane, texture coordinate, texture target, environment or map; p names the value asked for.
    const GLenum t = a->GetTarget();
    const GLenum p = a->GetGLEnum();
    // Classes with a query of their own are tested before the storage-type switch, because their
    // enum alone, passed to glGet*v, would not ask for the same value.
    if (IsOneOf<StateAttribute_Ambient_Light, StateAttribute_Diffuse_Light, StateAttribute_Specular_Light,
                StateAttribute_Position_Light, StateAttribute_SpotDirection_Light, StateAttribute_SpotExponent_Light,
                StateAttribute_SpotCutoff_Light, StateAttribute_ConstantAttenuation_Light,
                StateAttribute_LinearAttenuation_Light, StateAttribute_QuadraticAttenuation_Light>(a))
        return Written(kFloatSentinel, [&](GLfloat* b) { glGetLightfv(t, p, b); });
    if (IsOneOf<StateAttribute_Ambient_Material, StateAttribute_Diffuse_Material, StateAttribute_Specular_Material,
                StateAttribute_Emission_Material, StateAttribute_Shininess_Material>(a))
        return Written(kFloatSentinel, [&](GLfloat* b) { glGetMaterialfv(t, p, b); });
    // glGetClipPlane takes only the plane, held as the target, and writes its four doubles.
    if (IsOneOf<StateAttribute_ClipPlaneEquation>(a))
        return Written(kDoubleSentinel, [&](GLdouble* b) { glGetClipPlane(t, b); });
    if (IsOneOf<StateAttribute_TextureGenMode>(a))
        return Written(kIntSentinel, [&](GLint* b) { glGetTexGeniv(t, p, b); });
    if (IsOneOf<StateAttribute_ObjectPlane, StateAttribute_EyePlane>(a))
        return Written(kFloatSentinel, [&](GLfloat* b) { glGetTexGenfv(t, p, b); });
    if (IsOneOf<StateAttribute_TextureMagFilter, StateAttribute_TextureMinFilter>(a))
        return Written(kIntSentinel, [&](GLint* b) { glGetTexParameteriv(t, p, b); });
    if (IsOneOf<StateAttribute_TextureEnvMode>(a))
        return Written(kIntSentinel, [&](GLint* b) { glGetTexEnviv(t, p, b); });
    if (IsOneOf<StateAttribute_TextureEnvColor>(a))
        return Written(kFloatSentinel, [&](GLfloat* b) { glGetTexEnvfv(t, p, b); });
    // A pixel map is asked by its map, held as the target, and its query writes only the entries
    // the map holds now.
    if (IsOneOf<StateAttribute_glGetPixelMap>(a))
        return Written(kFloatSentinel, [&](GLfloat* b) { glGetPixelMapfv(t, b); });
    // The stipple query takes no target or enum and writes the 32 by 32 pattern as 128 bytes.
    if (IsOneOf<StateAttribute_glGetPolygonStipple>(a))
        return Written(kByteSentinel, [&](GLubyte* b) { glGetPolygonStipple(b); });
    // The error flag has no buffer to fill: glGetError returns one value and clears it, so no
    // query is made here and one element is counted.
    if (IsOneOf<StateAttribute_glGetError>(a))
        return 1;
    // Every other attribute is read by glGet*v with its enum, the variant chosen by its storage
    // type.
    switch (a->GetType()) {
    case GLType_GLbooleanPtr:
        // The byte sentinel fills GLboolean buffers too, since GLboolean and GLubyte are both
        // one-byte unsigned types.
        return Written(kByteSentinel, [&](GLboolean* b) { glGetBooleanv(p, b); });
    case GLType_GLintPtr:
        return Written(kIntSentinel, [&](GLint* b) { glGetIntegerv(p, b); });
    case GLType_GLfloatPtr:
        return Written(kFloatSentinel, [&](GLfloat* b) { glGetFloatv(p, b); });
    case GLType_GLdoublePtr:
        return Written(kDoubleSentinel, [&](GLdouble* b) { glGetDoublev(p, b); });
    // Any other storage type has no glGet*v variant here.
    default:
        break;
    }
    // Returning 0 after the failure also fails the caller's comparison with GetSize() for any
    // attribute that has elements.
    ADD_FAILURE() << qPrintable(a->GetName()) << " has no query of its type " << a->GetType();
    return 0;
}

// The set-ups of the rows of the read-back table that take more than one statement or a long line.
void LoadIdentityAndTranslate()
{
    // Switches to the modelview stack first, since the rows before it leave the projection stack
    // current, and glLoadIdentity makes the result independent of what the stack held, so repeated
    // runs read the same matrix. The translate by (1, 2, 3) then lands in elements 12 to 14 of the
    // column-major matrix.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1, 2, 3);
}

void PointsInFrontFillBehind()
{
    // Front and back are set apart so the two elements of GL_POLYGON_MODE differ and their order
    // shows: front first, "GL_POINT GL_FILL ".
    glPolygonMode(GL_FRONT, GL_POINT);
    glPolygonMode(GL_BACK, GL_FILL);
}

void QuartersAsTheEnvironmentColour()
{
    // Quarters print exactly, as the expected "0.25 0.5 0.75 1 ".
    const GLfloat colour[4] = { 0.25f, 0.5f, 0.75f, 1.0f };
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
}

void DecalEnvironment()
{
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
}

void TrilinearMinificationIn2D()
{
    // Sets only the 2D texture, so the next row can check that the 1D minification filter keeps
    // its initial GL_NEAREST_MIPMAP_LINEAR.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

void NearestMagnificationIn1D()
{
    // Sets only the 1D texture; the 2D magnification filter stays GL_LINEAR, as the row after
    // checks.
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void RedBackAmbient()
{
    const GLfloat red[4] = { 1, 0, 0, 1 };
    // Only the back face changes, so the front's ambient keeps its initial 0.2 0.2 0.2 1.
    glMaterialfv(GL_BACK, GL_AMBIENT, red);
}

void QuartersAsTheDiffuseOfLight3()
{
    // Every component differs from light 3's initial diffuse, the alpha included.
    const GLfloat diffuse[4] = { 0.25f, 0.5f, 0.75f, 0.125f };
    glLightfv(GL_LIGHT3, GL_DIFFUSE, diffuse);
}

void SlantedClipPlane2()
{
    const GLdouble plane[4] = { 1, -2, 0.5, 4 };
    glClipPlane(GL_CLIP_PLANE2, plane);
}

void BlueMapOfThree()
{
    // Three entries into the blue map; its reads show them followed by zeros up to the attribute's
    // 1024 elements.
    const GLfloat map[3] = { 0.5f, 0.25f, 1 };
    glPixelMapfv(GL_PIXEL_MAP_B_TO_B, 3, map);
}

void SparseStipple()
{
    // The initializer sets only byte 0 to 3 and zeroes the other 127; byte 90 then gets 0xA5, so
    // the pattern has set bits at two separate places.
    GLubyte stipple[128] = { 3 };
    stipple[90] = 0xA5;
    glPolygonStipple(stipple);
}

void SelectionBufferOf64()
{
    // Static because OpenGL keeps the buffer's address for selection mode after glSelectBuffer
    // returns; a later row enters selection mode with it.
    static GLuint names[64];
    glSelectBuffer(64, names);
}

// Serves the rows that check a second value set by the call of the row before.
void NoCall()
{
}

// A call's refresh of every attribute, one after the other.
void ReadAndSimulateEachAttribute()
{
    // Goes by id, so each attribute reads and copies before the next one starts.
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id)
        Attribute(id)->ReadAndSimulate();
}

using StateAttributeTest = GLContextTest;

} // namespace

TEST_F(StateAttributeTest, AReadNeverShowsGarbageAndNeverTouchesTheSimulatedSet)
{
    // For every attribute: a failed read leaves zeros, a good read prints one value per element,
    // and neither read changes the simulated text until CopyToSimulated copies the read-back set
    // over.
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
        StateAttribute* a = Attribute(id);
        SCOPED_TRACE(qPrintable(a->GetName()));
        // The simulated set gets 55 and its text is kept for comparing after both reads.
        Scribble(a, true, 55);
        const QString simulated = a->ToString(true);
        Scribble(a, false, 77); // a failed read (every query between glBegin and glEnd) shows zeros
        // Any query between glBegin and glEnd fails with GL_INVALID_OPERATION, so the zeros
        // checked below come from the read itself; DrainGLErrors then clears those errors so the
        // good read can be checked for none.
        glBegin(GL_POINTS);
        a->ReadFromOpenGL(GLType_Any);
        glEnd();
        DrainGLErrors();
        EXPECT_EQ(Values(a, false), std::vector<double>(size_t(a->GetSize()), 0.0));
        Scribble(a, false, 77); // a good read raises no error and writes one component per element
        a->ReadFromOpenGL(GLType_Any);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        // ToString ends every element with a blank, so the blank count is the element count: four
        // for a colour, "0.25 0.5 0.75 1 ".
        EXPECT_EQ(a->ToString(false).count(' '), a->GetSize());
        EXPECT_EQ(a->ToString(true), simulated);
        a->CopyToSimulated();
        // CopyToSimulated makes the simulated text the read-back text with "(Simulation)"
        // appended.
        EXPECT_EQ(a->ToString(true), a->ToString(false) + "(Simulation)");
    }
    // A read with another type leaves the own array at zero; codes that pick no
    // query mean the own type; own readers ignore the code.
    StateAttribute* ambient = Attribute(StateAttributeId_LightModelAmbient);
    // Read as GLbooleans, the ambient's own float array is zeroed and prints "0 0 0 0 ", while the
    // GLboolean array holds GL_TRUE four times, the conversion of the nonzero 0.2 0.2 0.2 1.
    ambient->ReadFromOpenGL(GLType_GLbooleanPtr);
    EXPECT_EQ(ambient->ToString(false), QString("0 0 0 0 "));
    EXPECT_EQ(TypeValues(ambient, GLType_GLbooleanPtr, false), std::vector<double>(4, GL_TRUE));
    StateAttribute* mode = Named("GL_MATRIX_MODE"); // a GLint* value read as GLbooleans, as floats, then as doubles
    // After a GLboolean read the own GLint is zero, and zero has no name in the matrix-mode table,
    // so it prints as a bare blank; the GLboolean array holds GL_TRUE for the nonzero
    // GL_MODELVIEW.
    mode->ReadFromOpenGL(GLType_GLbooleanPtr);
    EXPECT_EQ(mode->ToString(false), QString(" "));
    EXPECT_EQ(mode->Booleans(false)[0], GLboolean(GL_TRUE));
    // Each read zeroes the arrays it does not write: the float read clears the GLboolean the read
    // before left, and the double read then clears the floats.
    mode->ReadFromOpenGL(GLType_GLfloatPtr);
    EXPECT_EQ(mode->ToString(false), QString(" "));
    EXPECT_EQ(mode->Floats(false)[0], float(GL_MODELVIEW));
    EXPECT_EQ(mode->Booleans(false)[0], GLboolean(GL_FALSE));
    mode->ReadFromOpenGL(GLType_GLdoublePtr);
    EXPECT_EQ(mode->Floats(false)[0], 0);
    EXPECT_EQ(mode->Doubles(false)[0], double(GL_MODELVIEW));
    // The own-type read prints the name again and clears the doubles.
    mode->ReadFromOpenGL(GLType_Any);
    EXPECT_EQ(mode->ToString(false), QString("GL_MODELVIEW "));
    EXPECT_EQ(mode->Doubles(false)[0], 0);
    glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    // 0, 14, 100 and -1 pick no query, so the colour is read by its own type each time.
    ExpectReadAs(Attribute(StateAttributeId_CurrentColor), "0.25 0.5 0.75 1 ", { 0, 14, 100, -1 });
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    // The texture-gen mode uses its own query whatever the code, so a GLboolean or float code
    // still prints the name.
    ExpectReadAs(Named("GL_TEXTURE_GEN_MODE(GL_T)"), "GL_SPHERE_MAP ",
                 { GLType_GLbooleanPtr, GLType_GLfloatPtr, GLType_Any });
}

// Asked for its own type, for GLbooleans (as after glEnable), for another
// storage type or with a code that picks no query, no read touches the
// simulated set, of any attribute or of the placeholder.
TEST_F(StateAttributeTest, ReadsLeaveTheSimulatedSetAlone)
{
    for (int code : { int(GLType_Any), int(GLType_GLbooleanPtr), int(GLType_GLfloatPtr), int(GLType_GLubytePtr) }) {
        // Running to StateAttributeTableSize instead of StateAttributeCount takes in the
        // placeholder id.
        for (StateAttributeId id = 0; id < StateAttributeTableSize; ++id) {
            StateAttribute* a = Attribute(id);
            Scribble(a, true, 55);
            // ValueBytes holds the read-back set first, 18 bytes per element for the five arrays
            // (4 + 4 + 8 + 1 + 1), and the simulated set after it; for GetSize() 4 the simulated
            // bytes start at 72.
            const QByteArray simulated = a->ValueBytes().mid(18 * a->GetSize());
            a->ReadFromOpenGL(code);
            EXPECT_EQ(a->ValueBytes().mid(18 * a->GetSize()), simulated)
                << qPrintable(a->GetName()) << " code " << code;
        }
    }
    // None of these reads leaves an OpenGL error behind.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// OpenGL writes exactly GetSize() elements for the query of every attribute,
// but for a pixel map (its current entries into a fixed room) and the
// 128-byte stipple.
TEST_F(StateAttributeTest, OpenGLWritesExactlyTheSizeOfEveryAttribute)
{
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
        const StateAttribute* a = Attribute(id);
        SCOPED_TRACE(qPrintable(a->GetName()));
        // Written counts against a 4096-element buffer, so an equal count shows that a query
        // writes no more than GetSize() elements into an attribute's arrays.
        const int written = ElementsOpenGLWrites(a);
        if (IsOneOf<StateAttribute_glGetPixelMap>(a)) {
            // Each map starts with one entry, so its query writes one float into an attribute of
            // 1024 elements.
            EXPECT_EQ(a->GetSize(), 1024);
            EXPECT_EQ(written, 1);
        } else if (IsOneOf<StateAttribute_glGetPolygonStipple>(a)) {
            // The stipple's 128 bytes fit within its 1024 elements.
            EXPECT_EQ(a->GetSize(), 1024);
            EXPECT_EQ(written, 128);
        } else {
            EXPECT_EQ(written, a->GetSize());
        }
    }
}

// Codes that pick no query (pointer types without a query of their own, the
// own type's 26, anything else) read every storage type as its own.
TEST_F(StateAttributeTest, CodesThatPickNoQueryReadEveryStorageTypeAsItsOwn)
{
    // Each value differs from its initial one, so only a read that reaches OpenGL prints the
    // expected text.
    glViewport(3, 4, 50, 60);
    glDepthRange(0.25, 0.75);
    glEnable(GL_BLEND);
    const std::pair<StateAttributeId, const char*> byOwnType[] = {
        { StateAttributeId_Viewport, "3 4 50 60 " },
        { StateAttributeId_DepthRange, "0.25 0.75 " },
        { StateAttributeId_Blend, "GL_TRUE " },
    };
    // The codes take in the own type's and others that pick no query; ExpectReadAs also checks
    // that the other arrays stay zero each time.
    for (const auto& [id, text] : byOwnType)
        ExpectReadAs(Attribute(id), text, { 0, 1, 14, 16, 17, 20, 22, 24, 25, 26, 27, 100, -1 });
}

// A stop renews the rendering widget: its context shows OpenGL's initial state,
// each value by its own attribute.
TEST_F(StateAttributeTest, AFreshContextShowsOpenGLsInitialState)
{
    // Stop renews the rendering widget, and MakeCurrent makes the new context current so the reads
    // below go to it.
    StateMachine::GetInstance()->Stop();
    MakeCurrent();
    const std::pair<const char*, const char*> initial[] = {
        { "GL_CURRENT_INDEX", "1 " },
        { "GL_CURRENT_NORMAL", "0 0 1 " },
        { "GL_CURRENT_TEXTURE_COORDS", "0 0 0 1 " },
        { "GL_CURRENT_RASTER_POSITION", "0 0 0 1 " },
        { "GL_PROJECTION_MATRIX", "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 " },
        { "GL_DEPTH_RANGE", "0 1 " },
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
    };
    for (const auto& [name, text] : initial) {
        // Named finds an attribute by the name it prints; a missing one stops the test before its
        // null pointer is used.
        StateAttribute* a = Named(name);
        ASSERT_NE(a, nullptr) << name;
        const QString read = ReadText(a);
        EXPECT_EQ(read.toStdString(), text) << name;
    }
    // Implementation limits print as plain numbers.
    const QString maxOrder = ReadText(Named("GL_MAX_EVAL_ORDER"));
    // OpenGL guarantees an evaluator order of at least 8 and pixel maps of at least 32 entries;
    // the exact numbers depend on the implementation.
    EXPECT_GE(maxOrder.trimmed().toInt(), 8);
    const QString maxTable = ReadText(Named("GL_MAX_PIXEL_MAP_TABLE"));
    EXPECT_GE(maxTable.trimmed().toInt(), 32);
    const QStringList range = ReadText(Named("GL_ALIASED_POINT_SIZE_RANGE")).split(' ');
    // "a b " split on blanks gives a, b and an empty last part, so three parts mean two numbers,
    // each followed by a blank.
    ASSERT_EQ(range.size(), 3); // two numbers, each followed by a blank
    EXPECT_EQ(range.at(2), QString());
    // The aliased range must contain 1, the initial point size.
    EXPECT_LE(range.at(0).toFloat(), 1.0f);
    EXPECT_GE(range.at(1).toFloat(), 1.0f);
}

// After each call, in order, the attribute that holds what it set shows it.
TEST_F(StateAttributeTest, TextFollowsTheOpenGLCallThatSetsIt)
{
    // The rows run in order against one context, so each sees the state every row before it left.
    const struct
    {
        void (*call)();
        const char* name;
        const char* text;
    } rows[] = {
        { [] { glFogi(GL_FOG_MODE, GL_EXP2); }, "GL_FOG_MODE", "GL_EXP2 " },
        { [] { glMatrixMode(GL_PROJECTION); }, "GL_MATRIX_MODE", "GL_PROJECTION " },
        { [] { glTranslatef(1.0f, 2.0f, 3.0f); }, "GL_PROJECTION_MATRIX", "1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1 " },
        { LoadIdentityAndTranslate, "GL_MODELVIEW_MATRIX", "1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1 " },
        { [] { glClearColor(1.0f, 0.5f, 0.0f, 1.0f); }, "GL_COLOR_CLEAR_VALUE", "1 0.5 0 1 " },
        { [] { glClearDepth(0.5); }, "GL_DEPTH_CLEAR_VALUE", "0.5 " },
        { [] { glClearStencil(-5); }, "GL_STENCIL_CLEAR_VALUE", "-5 " },
        { [] { glViewport(-5, -7, 50, 60); }, "GL_VIEWPORT", "-5 -7 50 60 " },
        { [] { glLineStipple(3, 0xAAAA); }, "GL_LINE_STIPPLE_REPEAT", "3 " },
        { NoCall, "GL_LINE_STIPPLE_PATTERN", "43690 " },
        { PointsInFrontFillBehind, "GL_POLYGON_MODE", "GL_POINT GL_FILL " },
        { [] { glPixelZoom(2.0f, 0.5f); }, "GL_ZOOM_X", "2 " },
        { NoCall, "GL_ZOOM_Y", "0.5 " },
        { [] { glPixelTransferf(GL_MAP_COLOR, 1.0f); }, "GL_MAP_COLOR", "1 " },
        { [] { glPixelTransferf(GL_INDEX_SHIFT, 3.0f); }, "GL_INDEX_SHIFT", "3 " },
        { QuartersAsTheEnvironmentColour, "GL_TEXTURE_ENV_COLOR(GL_TEXTURE_ENV)", "0.25 0.5 0.75 1 " },
        { DecalEnvironment, "GL_TEXTURE_ENV_MODE(GL_TEXTURE_ENV)", "GL_DECAL " },
        { TrilinearMinificationIn2D, "GL_TEXTURE_MIN_FILTER(GL_TEXTURE_2D)", "GL_LINEAR_MIPMAP_LINEAR " },
        { NoCall, "GL_TEXTURE_MIN_FILTER(GL_TEXTURE_1D)", "GL_NEAREST_MIPMAP_LINEAR " },
        { NearestMagnificationIn1D, "GL_TEXTURE_MAG_FILTER(GL_TEXTURE_1D)", "GL_NEAREST " },
        { NoCall, "GL_TEXTURE_MAG_FILTER(GL_TEXTURE_2D)", "GL_LINEAR " },
        { RedBackAmbient, "GL_AMBIENT(GL_BACK)", "1 0 0 1 " },
        { NoCall, "GL_AMBIENT(GL_FRONT)", "0.2 0.2 0.2 1 " },
        { [] { glColorMaterial(GL_FRONT, GL_EMISSION); }, "GL_COLOR_MATERIAL_FACE", "GL_FRONT " },
        { NoCall, "GL_COLOR_MATERIAL_PARAMETER", "GL_EMISSION " },
        { [] { glShadeModel(GL_FLAT); }, "GL_SHADE_MODEL", "GL_FLAT " },
        { [] { glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); }, "GL_BLEND_SRC", "GL_SRC_ALPHA " },
        { NoCall, "GL_BLEND_DST", "GL_ONE_MINUS_SRC_ALPHA " },
        { [] { glDepthFunc(GL_GEQUAL); }, "GL_DEPTH_FUNC", "GL_GEQUAL " },
        { [] { glAlphaFunc(GL_NOTEQUAL, 0.5f); }, "GL_ALPHA_TEST_FUNC", "GL_NOTEQUAL " },
        { NoCall, "GL_ALPHA_TEST_REF", "0.5 " },
        { [] { glIndexMask(255); }, "GL_INDEX_WRITEMASK", "255 " },
        { [] { glLogicOp(GL_XOR); }, "GL_LOGIC_OP_MODE", "GL_XOR " },
        { [] { glLogicOp(GL_SET); }, "GL_LOGIC_OP_MODE", "GL_SET " },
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
        { SelectionBufferOf64, "GL_SELECTION_BUFFER_SIZE", "64 " },
        { [] { glRenderMode(GL_SELECT); }, "GL_RENDER_MODE", "GL_SELECT " },
        { [] { glRenderMode(GL_RENDER); }, "GL_RENDER_MODE", "GL_RENDER " },
    };
    // A NoCall row reads a second value set by the call before it, as GL_ZOOM_Y after
    // glPixelZoom(2.0f, 0.5f), and 0xAAAA prints as the plain number 43690. Order also matters
    // where OpenGL requires it: glRenderMode(GL_SELECT) needs the selection buffer that the row
    // before it set.
    for (const auto& row : rows) {
        row.call();
        StateAttribute* a = Named(row.name);
        ASSERT_NE(a, nullptr) << row.name;
        const QString read = ReadText(a);
        EXPECT_EQ(read.toStdString(), row.text) << row.name;
        // Each call must also be valid, so a row whose call OpenGL rejects is caught at that row.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << row.name;
    }
}

TEST_F(StateAttributeTest, TheStartsReadShowsZerosAfterAFailedQueryAndTheSameInBothSetsAfterAGoodOne)
{
    // A call's refresh reads and copies one attribute; the start's read all of them in one go.
    const std::function<void()> reads[] = { ReadAndSimulateEachAttribute,
                                            [] { StateMachine::GetInstance()->ReadAndSimulateAll(); } };
    // Each path runs twice: first inside glBegin and glEnd, where every query fails, then outside,
    // where every query succeeds.
    for (const auto& read : reads) {
        for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
            // 55 in the simulated set and 77 in the read-back set, so both a copy and a read show
            // as changed values.
            Scribble(Attribute(id), true, 55);
            Scribble(Attribute(id), false, 77);
        }
        glBegin(GL_POINTS); // a failed read
        read();
        glEnd();
        DrainGLErrors();
        for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
            StateAttribute* a = Attribute(id);
            SCOPED_TRACE(qPrintable(a->GetName()));
            // The first 18 bytes per element are the read-back set's five arrays; all are zero,
            // those of the 1024-element attributes that Scribble skipped included.
            EXPECT_EQ(a->ValueBytes().left(18 * a->GetSize()), QByteArray(18 * a->GetSize(), '\0')); // all five arrays
            // The failed read is still copied, so the own type's simulated values are zero too.
            EXPECT_EQ(Values(a, true), std::vector<double>(size_t(a->GetSize()), 0.0));
            if (a->GetSize() <= 16) { // other types' copies stay
                // Only the own type's array is copied into the simulated set: a GLint attribute's
                // simulated GLint is zero, while the others keep the 55 Scribble wrote there.
                const GLint kept = a->GetType() == GLType_GLintPtr ? 0 : 55;
                EXPECT_EQ(a->Ints(true)[0], kept);
            }
        }
        read();
        for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
            StateAttribute* a = Attribute(id);
            SCOPED_TRACE(qPrintable(a->GetName()));
            const QString text = a->ToString(false);
            // After the good read both sets hold the same values.
            EXPECT_EQ(Values(a, true), Values(a, false));
            // A single read right after the batch must give the batch's text, since no state
            // changes between them.
            const QString again = ReadText(a);
            EXPECT_EQ(again, text) << "no attribute's values lie in another's";
        }
    }
}

// Floats with six significant digits and doubles with fifteen, as %g prints
// them: trailing zeros dropped, a small e before a signed exponent of two digits.
TEST_F(StateAttributeTest, NumbersPrintWithSixOrFifteenSignificantDigits)
{
    // Each value goes straight into the read-back float and prints without any read; fog density
    // prints one element.
    StateAttribute* density = Attribute(StateAttributeId_FogDensity);
    const std::pair<const char*, GLfloat> floats[] = {
        { "1 ", 1.0f },                   // a whole number without a point
        { "0.5 ", 0.5f },                 // an exact fraction
        { "0.1 ", 0.1f },                 // six digits, not the float's 0.100000001
        { "0.333333 ", 1.0f / 3.0f },     // six significant digits
        { "2.5e+06 ", 2.5e6f },           // an exponent beyond six digits
        { "1e-05 ", 1e-05f },             // an exponent below 1e-4
        { "-180 ", -180.0f },             // a sign
        { "1.23457e+08 ", 123456789.0f }, // rounded to six digits
    };
    for (const auto& [text, value] : floats) {
        density->Floats(false)[0] = value;
        EXPECT_EQ(density->ToString(false).toStdString(), text);
    }
    StateAttribute* depth = Attribute(StateAttributeId_DepthClearValue);
    const std::pair<const char*, GLdouble> doubles[] = {
        { "1 ", 1.0 },                       // a whole number without a point
        { "0.1 ", 0.1 },                     // fifteen digits, not the double's 0.10000000000000001
        { "0.333333333333333 ", 1.0 / 3.0 }, // fifteen significant digits
        { "2500000 ", 2.5e6 },               // seven digits without an exponent
        { "1e-05 ", 1e-05 },                 // an exponent below 1e-4
    };
    for (const auto& [text, value] : doubles) {
        depth->Doubles(false)[0] = value;
        EXPECT_EQ(depth->ToString(false).toStdString(), text);
    }
}

TEST_F(StateAttributeTest, ValuesPrintByTheirClasssTableOfNamesAndOwnQueriesFillFromTheStart)
{
    Attribute(StateAttributeId_DepthClearValue)->Doubles(false)[0] = 1.0 / 3.0; // doubles with fifteen digits
    EXPECT_EQ(Attribute(StateAttributeId_DepthClearValue)->ToString(false), QString("0.333333333333333 "));
    // Each class names values by its own table, a value outside it as a blank; numbers without a table as numbers.
    const std::tuple<StateAttributeId, GLint, const char*> cases[] = {
        { StateAttributeId_FogMode, 0x0801, "GL_EXP2 " },
        { StateAttributeId_FogMode, 0, " " },
        { StateAttributeId_DrawBuffer, 0, "GL_NONE " },
        { StateAttributeId_IndexWriteMask, -1, "-1 " },
    };
    // Both sets get the value and the simulated text is checked, which prints by the same table
    // with "(Simulation)" appended.
    for (const auto& [id, value, text] : cases) {
        Attribute(id)->Ints(false)[0] = value;
        Attribute(id)->Ints(true)[0] = value;
        EXPECT_EQ(Attribute(id)->ToString(true), QString(text) + "(Simulation)") << id << " " << value;
    }
    StateAttribute* fog = Attribute(StateAttributeId_Fog); // a boolean beyond 1, and only the GLboolean array counts
    // A GLboolean of 2 is neither GL_FALSE nor GL_TRUE, so it prints blank; the 1 in the GLint
    // array is ignored.
    fog->Booleans(false)[0] = 2;
    fog->Ints(false)[0] = 1;
    EXPECT_EQ(fog->ToString(false), QString(" "));
    // Green off and the others on shows that each of the four elements prints its own channel.
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);
    const QString mask = ReadText(Named("GL_COLOR_WRITEMASK"));
    EXPECT_EQ(mask, QString("GL_TRUE GL_FALSE GL_TRUE GL_TRUE "));
    // Own queries: the error flag is taken out; maps and the stipple fill from the start.
    glEnable(0x1234);
    const QString theError = ReadText(Attribute(StateAttributeId_glGetError));
    EXPECT_EQ(theError, QString("GL_INVALID_ENUM "));
    // The first read took the error out, so the second finds GL_NO_ERROR, and so does glGetError
    // after it.
    const QString afterTheError = ReadText(Attribute(StateAttributeId_glGetError));
    EXPECT_EQ(afterTheError, QString("GL_NO_ERROR "));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // A map that shrinks shows zeros where its old entries were.
    StateAttribute* map = Named("glGetPixelMap(GL_PIXEL_MAP_R_TO_R)");
    const GLfloat eight[8] = { 1, 1, 1, 1, 1, 1, 1, 1 };
    const GLfloat two[2] = { 0.25f, 0.75f };
    // Eight ones, then a map of two: the read after shrinking must clear the six entries the first
    // read wrote.
    glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 8, eight);
    const QString ofEight = ReadText(map);
    EXPECT_EQ(ofEight, Repeated("1", 8) + Repeated("0", 1016));
    glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 2, two);
    // Read with GLbooleans and with the own type alike, the map shows its two entries and 1022
    // zeros.
    ExpectReadAs(map, "0.25 0.75 " + Repeated("0", 1022), { GLType_GLbooleanPtr, GLType_Any });
    // The same through the start's read, which copies into the simulated set.
    for (const auto& size : { std::make_pair(8, Repeated("1", 8) + Repeated("0", 1016)),
                              std::make_pair(2, "0.25 0.75 " + Repeated("0", 1022)) }) {
        // ReadAndSimulate reads and copies in one step, so both texts follow the map as it grows
        // to eight and shrinks back to two.
        glPixelMapfv(GL_PIXEL_MAP_R_TO_R, size.first, size.first == 8 ? eight : two);
        map->ReadAndSimulate();
        EXPECT_EQ(map->ToString(false), size.second) << size.first;
        EXPECT_EQ(map->ToString(true), size.second + "(Simulation)") << size.first;
    }
    GLubyte pattern[128] = { 1 };
    // Byte 0 is 1 and byte 127 is 0x80, printed as 128; the 128 bytes are followed by 896 zeros up
    // to the 1024 elements.
    pattern[127] = 0x80; // bytes print without a sign
    glPolygonStipple(pattern);
    ExpectReadAs(Attribute(StateAttributeId_glGetPolygonStipple),
                 "1 " + Repeated("0", 126) + "128 " + Repeated("0", 896), { GLType_GLbooleanPtr, GLType_Any });
}

// Every value of each enum-valued class's own table prints by its name, in
// the read-back and in the simulated set (the names that the tests above
// read back are left out); any other value, a neighbour of the table's
// values or one that another class names, prints as the empty text. Numbers
// without a table print as numbers, never as names.
TEST_F(StateAttributeTest, EachClassNamesEveryValueOfItsOwnTableAndNoOther)
{
    const struct
    {
        StateAttributeId id;
        GLint value;
        const char* text;
    } rows[] = {
        { StateAttributeId_MatrixMode, 0x1701, "GL_PROJECTION" },
        { StateAttributeId_MatrixMode, 0x1702, "GL_TEXTURE" },
        { StateAttributeId_MatrixMode, 0x1703, "" },
        { StateAttributeId_RenderMode, 0x1C00, "GL_RENDER" },
        { StateAttributeId_RenderMode, 0x1C01, "GL_FEEDBACK" },
        { StateAttributeId_RenderMode, 0x1C02, "GL_SELECT" },
        { StateAttributeId_RenderMode, 0, "" },
        { StateAttributeId_DrawBuffer, 0x0400, "GL_FRONT_LEFT" },
        { StateAttributeId_DrawBuffer, 0x0401, "GL_FRONT_RIGHT" },
        { StateAttributeId_DrawBuffer, 0x0402, "GL_BACK_LEFT" },
        { StateAttributeId_DrawBuffer, 0x0403, "GL_BACK_RIGHT" },
        { StateAttributeId_DrawBuffer, 0x0404, "GL_FRONT" },
        { StateAttributeId_DrawBuffer, 0x0405, "GL_BACK" },
        { StateAttributeId_DrawBuffer, 0x0406, "GL_LEFT" },
        { StateAttributeId_DrawBuffer, 0x0407, "GL_RIGHT" },
        { StateAttributeId_DrawBuffer, 0x0408, "GL_FRONT_AND_BACK" },
        { StateAttributeId_DrawBuffer, 0x0409, "GL_AUX0" },
        { StateAttributeId_DrawBuffer, 0x040A, "GL_AUX1" },
        { StateAttributeId_DrawBuffer, 0x040B, "GL_AUX2" },
        { StateAttributeId_DrawBuffer, 0x040C, "GL_AUX3" },
        { StateAttributeId_DrawBuffer, 0x040D, "" },
        { StateAttributeId_DrawBuffer, 0x0100, "" },
        { StateAttributeId_ColorMaterialParameter, 0x1200, "GL_AMBIENT" },
        { StateAttributeId_ColorMaterialParameter, 0x1201, "GL_DIFFUSE" },
        { StateAttributeId_ColorMaterialParameter, 0x1202, "GL_SPECULAR" },
        { StateAttributeId_ColorMaterialParameter, 0x1600, "GL_EMISSION" },
        { StateAttributeId_ColorMaterialParameter, 0x1602, "GL_AMBIENT_AND_DIFFUSE" },
        { StateAttributeId_ColorMaterialParameter, 0x1601, "" },
        { StateAttributeId_ColorMaterialFace, 0x0404, "GL_FRONT" },
        { StateAttributeId_ColorMaterialFace, 0x0405, "GL_BACK" },
        { StateAttributeId_ColorMaterialFace, 0x0408, "GL_FRONT_AND_BACK" },
        { StateAttributeId_ColorMaterialFace, 0x0406, "" },
        { StateAttributeId_TextureGenMode_S, 0x2400, "GL_EYE_LINEAR" },
        { StateAttributeId_TextureGenMode_T, 0x2401, "GL_OBJECT_LINEAR" },
        { StateAttributeId_TextureGenMode_S, 1, "" },
        { StateAttributeId_ShadeModel, 0x1D00, "GL_FLAT" },
        { StateAttributeId_ShadeModel, 0x1D01, "GL_SMOOTH" },
        { StateAttributeId_ShadeModel, -1, "" },
        { StateAttributeId_CullFaceMode, 0x0404, "GL_FRONT" },
        { StateAttributeId_CullFaceMode, 0x0405, "GL_BACK" },
        { StateAttributeId_CullFaceMode, 0x0408, "GL_FRONT_AND_BACK" },
        { StateAttributeId_CullFaceMode, 0x0406, "" },
        { StateAttributeId_FrontFace, 0x0900, "GL_CW" },
        { StateAttributeId_FrontFace, 0x0901, "GL_CCW" },
        { StateAttributeId_FrontFace, 0x0902, "" },
        { StateAttributeId_FeedbackBufferType, 0x0600, "GL_2D" },
        { StateAttributeId_FeedbackBufferType, 0x0601, "GL_3D" },
        { StateAttributeId_FeedbackBufferType, 0x0602, "GL_3D_COLOR" },
        { StateAttributeId_FeedbackBufferType, 0x0603, "GL_3D_COLOR_TEXTURE" },
        { StateAttributeId_FeedbackBufferType, 0x0604, "GL_4D_COLOR_TEXTURE" },
        { StateAttributeId_FeedbackBufferType, 0x0605, "" },
        { StateAttributeId_glGetError, 0x0501, "GL_INVALID_VALUE" },
        { StateAttributeId_glGetError, 0x0502, "GL_INVALID_OPERATION" },
        { StateAttributeId_glGetError, 0x0503, "GL_STACK_OVERFLOW" },
        { StateAttributeId_glGetError, 0x0505, "GL_OUT_OF_MEMORY" },
        { StateAttributeId_glGetError, 0x0506, "" },
        { StateAttributeId_ReadBuffer, 0x0400, "GL_FRONT_LEFT" },
        { StateAttributeId_ReadBuffer, 0x0401, "GL_FRONT_RIGHT" },
        { StateAttributeId_ReadBuffer, 0x0402, "GL_BACK_LEFT" },
        { StateAttributeId_ReadBuffer, 0x0403, "GL_BACK_RIGHT" },
        { StateAttributeId_ReadBuffer, 0x0404, "GL_FRONT" },
        { StateAttributeId_ReadBuffer, 0x0405, "GL_BACK" },
        { StateAttributeId_ReadBuffer, 0x0406, "GL_LEFT" },
        { StateAttributeId_ReadBuffer, 0x0407, "GL_RIGHT" },
        { StateAttributeId_ReadBuffer, 0x0409, "GL_AUX0" },
        { StateAttributeId_ReadBuffer, 0x040A, "GL_AUX1" },
        { StateAttributeId_ReadBuffer, 0x040B, "GL_AUX2" },
        { StateAttributeId_ReadBuffer, 0x040C, "GL_AUX3" },
        { StateAttributeId_ReadBuffer, 0x0408, "" },
        { StateAttributeId_ReadBuffer, 0x0000, "" },
        { StateAttributeId_TextureMagFilter_TEXTURE_2D, 0x2600, "GL_NEAREST" },
        { StateAttributeId_TextureMagFilter_TEXTURE_2D, 0x2601, "GL_LINEAR" },
        { StateAttributeId_TextureMagFilter_TEXTURE_1D, 0x2700, "" },
        { StateAttributeId_TextureMinFilter_TEXTURE_1D, 0x2600, "GL_NEAREST" },
        { StateAttributeId_TextureMinFilter_TEXTURE_1D, 0x2601, "GL_LINEAR" },
        { StateAttributeId_TextureMinFilter_TEXTURE_2D, 0x2700, "GL_NEAREST_MIPMAP_NEAREST" },
        { StateAttributeId_TextureMinFilter_TEXTURE_2D, 0x2701, "GL_LINEAR_MIPMAP_NEAREST" },
        { StateAttributeId_TextureMinFilter_TEXTURE_2D, 0x2702, "GL_NEAREST_MIPMAP_LINEAR" },
        { StateAttributeId_TextureMinFilter_TEXTURE_2D, 0x2703, "GL_LINEAR_MIPMAP_LINEAR" },
        { StateAttributeId_TextureMinFilter_TEXTURE_1D, 0x2704, "" },
        { StateAttributeId_TextureEnvMode_TEXTURE_ENV, 0x0104, "GL_ADD" },
        { StateAttributeId_TextureEnvMode_TEXTURE_ENV, 0x0BE2, "GL_BLEND" },
        { StateAttributeId_TextureEnvMode_TEXTURE_ENV, 0x1E01, "GL_REPLACE" },
        { StateAttributeId_TextureEnvMode_TEXTURE_ENV, 0x2100, "GL_MODULATE" },
        { StateAttributeId_TextureEnvMode_TEXTURE_ENV, 0x2101, "GL_DECAL" },
        { StateAttributeId_TextureEnvMode_TEXTURE_ENV, 0, "" },
        { StateAttributeId_FogMode, 0x0802, "" },
        { StateAttributeId_LogicOpMode, 0x1500, "GL_CLEAR" },
        { StateAttributeId_LogicOpMode, 0x1501, "GL_AND" },
        { StateAttributeId_LogicOpMode, 0x1502, "GL_AND_REVERSE" },
        { StateAttributeId_LogicOpMode, 0x1503, "GL_COPY" },
        { StateAttributeId_LogicOpMode, 0x1504, "GL_AND_INVERTED" },
        { StateAttributeId_LogicOpMode, 0x1505, "GL_NOOP" },
        { StateAttributeId_LogicOpMode, 0x1506, "GL_XOR" },
        { StateAttributeId_LogicOpMode, 0x1507, "GL_OR" },
        { StateAttributeId_LogicOpMode, 0x1508, "GL_NOR" },
        { StateAttributeId_LogicOpMode, 0x1509, "GL_EQUIV" },
        { StateAttributeId_LogicOpMode, 0x150A, "GL_INVERT" },
        { StateAttributeId_LogicOpMode, 0x150B, "GL_OR_REVERSE" },
        { StateAttributeId_LogicOpMode, 0x150C, "GL_COPY_INVERTED" },
        { StateAttributeId_LogicOpMode, 0x150D, "GL_OR_INVERTED" },
        { StateAttributeId_LogicOpMode, 0x150E, "GL_NAND" },
        { StateAttributeId_LogicOpMode, 0x150F, "GL_SET" },
        { StateAttributeId_LogicOpMode, 0x14FF, "" },
        { StateAttributeId_LogicOpMode, 0x1510, "" },
        { StateAttributeId_BlendSrc, 0x0000, "GL_ZERO" },
        { StateAttributeId_BlendSrc, 0x0001, "GL_ONE" },
        { StateAttributeId_BlendSrc, 0x0300, "GL_SRC_COLOR" },
        { StateAttributeId_BlendSrc, 0x0301, "GL_ONE_MINUS_SRC_COLOR" },
        { StateAttributeId_BlendSrc, 0x0302, "GL_SRC_ALPHA" },
        { StateAttributeId_BlendSrc, 0x0303, "GL_ONE_MINUS_SRC_ALPHA" },
        { StateAttributeId_BlendSrc, 0x0304, "GL_DST_ALPHA" },
        { StateAttributeId_BlendSrc, 0x0305, "GL_ONE_MINUS_DST_ALPHA" },
        { StateAttributeId_BlendSrc, 0x0306, "GL_DST_COLOR" },
        { StateAttributeId_BlendSrc, 0x0307, "GL_ONE_MINUS_DST_COLOR" },
        { StateAttributeId_BlendSrc, 0x0308, "GL_SRC_ALPHA_SATURATE" },
        { StateAttributeId_BlendSrc, 0x8001, "GL_CONSTANT_COLOR" },
        { StateAttributeId_BlendSrc, 0x8002, "GL_ONE_MINUS_CONSTANT_COLOR" },
        { StateAttributeId_BlendSrc, 0x8003, "GL_CONSTANT_ALPHA" },
        { StateAttributeId_BlendSrc, 0x8004, "GL_ONE_MINUS_CONSTANT_ALPHA" },
        { StateAttributeId_BlendSrc, 0x8000, "" },
        { StateAttributeId_BlendSrc, 0x0002, "" },
        { StateAttributeId_BlendSrc, 0x8005, "" },
        { StateAttributeId_BlendDst, 0x0000, "GL_ZERO" },
        { StateAttributeId_BlendDst, 0x0001, "GL_ONE" },
        { StateAttributeId_BlendDst, 0x0300, "GL_SRC_COLOR" },
        { StateAttributeId_BlendDst, 0x0301, "GL_ONE_MINUS_SRC_COLOR" },
        { StateAttributeId_BlendDst, 0x0302, "GL_SRC_ALPHA" },
        { StateAttributeId_BlendDst, 0x0303, "GL_ONE_MINUS_SRC_ALPHA" },
        { StateAttributeId_BlendDst, 0x0304, "GL_DST_ALPHA" },
        { StateAttributeId_BlendDst, 0x0305, "GL_ONE_MINUS_DST_ALPHA" },
        { StateAttributeId_BlendDst, 0x0306, "GL_DST_COLOR" },
        { StateAttributeId_BlendDst, 0x0307, "GL_ONE_MINUS_DST_COLOR" },
        { StateAttributeId_BlendDst, 0x8001, "GL_CONSTANT_COLOR" },
        { StateAttributeId_BlendDst, 0x8002, "GL_ONE_MINUS_CONSTANT_COLOR" },
        { StateAttributeId_BlendDst, 0x8003, "GL_CONSTANT_ALPHA" },
        { StateAttributeId_BlendDst, 0x8004, "GL_ONE_MINUS_CONSTANT_ALPHA" },
        { StateAttributeId_BlendDst, 0x0308, "" },
        { StateAttributeId_BlendDst, -1, "" },
        { StateAttributeId_AlphaTestFunc, 0x0200, "GL_NEVER" },
        { StateAttributeId_AlphaTestFunc, 0x0201, "GL_LESS" },
        { StateAttributeId_AlphaTestFunc, 0x0202, "GL_EQUAL" },
        { StateAttributeId_AlphaTestFunc, 0x0203, "GL_LEQUAL" },
        { StateAttributeId_AlphaTestFunc, 0x0204, "GL_GREATER" },
        { StateAttributeId_AlphaTestFunc, 0x0205, "GL_NOTEQUAL" },
        { StateAttributeId_AlphaTestFunc, 0x0206, "GL_GEQUAL" },
        { StateAttributeId_AlphaTestFunc, 0x0207, "GL_ALWAYS" },
        { StateAttributeId_AlphaTestFunc, 0x0208, "" },
        { StateAttributeId_AlphaTestFunc, 0x0000, "" },
        { StateAttributeId_DepthFunc, 0x0200, "GL_NEVER" },
        { StateAttributeId_DepthFunc, 0x0201, "GL_LESS" },
        { StateAttributeId_DepthFunc, 0x0202, "GL_EQUAL" },
        { StateAttributeId_DepthFunc, 0x0203, "GL_LEQUAL" },
        { StateAttributeId_DepthFunc, 0x0204, "GL_GREATER" },
        { StateAttributeId_DepthFunc, 0x0205, "GL_NOTEQUAL" },
        { StateAttributeId_DepthFunc, 0x0206, "GL_GEQUAL" },
        { StateAttributeId_DepthFunc, 0x0207, "GL_ALWAYS" },
        { StateAttributeId_DepthFunc, 0x01FF, "" },
        { StateAttributeId_IndexWriteMask, 255, "255" },
        { StateAttributeId_NameStackDepth, 3, "3" },
        { StateAttributeId_PixelMapIToISize, 0x1700, "5888" },
    };
    // Every row's attribute has one element, and its GLint is set in both sets, so each row checks
    // the read-back and the simulated text alike.
    for (const auto& row : rows) {
        StateAttribute* a = Attribute(row.id);
        ASSERT_EQ(a->GetSize(), 1) << row.id;
        a->Ints(false)[0] = row.value;
        a->Ints(true)[0] = row.value;
        // An empty expected text still ends in the blank that follows every element.
        const std::string text = row.text + std::string(" ");
        EXPECT_EQ(a->ToString(false).toStdString(), text) << qPrintable(a->GetName()) << " " << row.value;
        EXPECT_EQ(a->ToString(true).toStdString(), text + "(Simulation)")
            << qPrintable(a->GetName()) << " " << row.value;
    }
    // The attributes of several elements name each by the same table.
    const struct
    {
        StateAttributeId id;
        std::vector<GLint> values;
        const char* text;
    } arrays[] = {
        { StateAttributeId_PolygonMode, { 0x1B00, 0x1B01 }, "GL_POINT GL_LINE " },
        { StateAttributeId_PolygonMode, { 0x1B02, 5 }, "GL_FILL  " },
        { StateAttributeId_PolygonMode, { 7, 0x1B00 }, " GL_POINT " },
        { StateAttributeId_ColorWriteMask, { 2, 1, 1, 1 }, " GL_TRUE GL_TRUE GL_TRUE " },
        { StateAttributeId_ColorWriteMask, { 0, 0, -1, 0 }, "GL_FALSE GL_FALSE  GL_FALSE " },
    };
    // Elements print in order, each by the same table: in { 0x1B02, 5 } the 5 has no name, which
    // leaves two blanks after GL_FILL.
    for (const auto& row : arrays) {
        StateAttribute* a = Attribute(row.id);
        ASSERT_EQ(size_t(a->GetSize()), row.values.size()) << row.id;
        for (int i = 0; i < a->GetSize(); ++i) {
            a->Ints(false)[i] = row.values[size_t(i)];
            a->Ints(true)[i] = row.values[size_t(i)];
        }
        EXPECT_EQ(a->ToString(false).toStdString(), row.text) << qPrintable(a->GetName());
        EXPECT_EQ(a->ToString(true).toStdString(), row.text + std::string("(Simulation)")) << qPrintable(a->GetName());
    }
}

// The placeholder of every id that names no attribute describes nothing.
TEST_F(StateAttributeTest, ThePlaceholderDescribesNothing)
{
    const StateAttribute* error = Attribute(StateAttributeId_Error);
    EXPECT_EQ(error->GetId(), 259);
    EXPECT_EQ(error->GetType(), int(GLType_Any));
    EXPECT_EQ(error->GetDescription(), QString("ERROR"));
    EXPECT_EQ(error->GetFunctionId(), int(NoOpenGLFunction));
    EXPECT_EQ(error->GetGLEnum(), GLenum(0));
    EXPECT_EQ(error->GetAuxValue(), 0);
}

// The error flag's own query takes the error out of OpenGL, whatever the code
// it is read with, and leaves the GLboolean array alone.
TEST_F(StateAttributeTest, ReadingTheErrorFlagTakesTheErrorOutWhateverTheCode)
{
    StateAttribute* flag = Attribute(StateAttributeId_glGetError);
    const QString noError = ReadText(flag);
    // No error is pending before the test raises its own.
    EXPECT_EQ(noError, QString("GL_NO_ERROR "));
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix(); // the stack holds only one matrix
    // The GLboolean code still goes to glGetError, so the underflow is read, printed by name and
    // taken out of OpenGL, and the GLboolean array stays 0.
    flag->ReadFromOpenGL(GLType_GLbooleanPtr);
    EXPECT_EQ(flag->ToString(false), QString("GL_STACK_UNDERFLOW "));
    EXPECT_EQ(flag->Booleans(false)[0], GLboolean(0));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Each of the ten pixel maps reads its own map, one entry of 0 at first, and
// shows zeros behind its entries; its size is an attribute of its own.
TEST_F(StateAttributeTest, PixelMapsHoldTheirEntriesAndZerosBehind)
{
    // The ids of the ten maps run consecutively from I_TO_I to A_TO_A.
    for (StateAttributeId id = StateAttributeId_glGetPixelMap_PIXEL_MAP_I_TO_I;
         id <= StateAttributeId_glGetPixelMap_PIXEL_MAP_A_TO_A; ++id) {
        const QString entries = ReadText(Attribute(id));
        EXPECT_EQ(entries.toStdString(), Repeated("0", 1024).toStdString()) << id;
        // Each map's size attribute sits eleven ids before the map and reads 1 for the single
        // initial entry.
        const QString size = ReadText(Attribute(id - 11));
        EXPECT_EQ(size, QString("1 ")) << "the size of map " << id;
    }
    const GLfloat values[3] = { 0.0f, 0.5f, 1.0f };
    glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 3, values);
    const QString size = ReadText(Attribute(StateAttributeId_PixelMapRToRSize));
    EXPECT_EQ(size, QString("3 "));
    StateAttribute* map = Named("glGetPixelMap(GL_PIXEL_MAP_R_TO_R)");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetId(), 218);
    const QString entries = ReadText(map);
    // Entries 0, 0.5 and 1 are followed by 1021 zeros, 1024 elements in all.
    EXPECT_EQ(entries.toStdString(), ("0 0.5 1 " + Repeated("0", 1021)).toStdString());
    for (StateAttributeId id = StateAttributeId_glGetPixelMap_PIXEL_MAP_I_TO_I;
         id <= StateAttributeId_glGetPixelMap_PIXEL_MAP_A_TO_A; ++id) {
        // Setting the red map leaves every other map at its single zero entry.
        if (id != map->GetId()) {
            const QString untouched = ReadText(Attribute(id));
            EXPECT_EQ(untouched.toStdString(), Repeated("0", 1024).toStdString()) << "the other maps: " << id;
        }
    }
    // CopyToSimulated copies all 1024 elements, trailing zeros included.
    map->CopyToSimulated();
    EXPECT_EQ(map->ToString(true).toStdString(), ("0 0.5 1 " + Repeated("0", 1021) + "(Simulation)").toStdString());
}

// Only the eight light switches make a ready call: a glEnable of their own
// light, by its constant; each call is new.
TEST(StateAttributeCreateCallTest, ALightSwitchHandsBackAGlEnableOfItsLightAndNoOtherAttributeAny)
{
    // Runs to the table size, so the placeholder must make no call either.
    for (StateAttributeId id = 0; id < StateAttributeTableSize; ++id) {
        StateAttribute* a = Attribute(id);
        // The caller owns what CreateCall hands back; the unique_ptr frees it at each turn.
        std::unique_ptr<OpenGLCall> call(a->CreateCall());
        // Only ids Light0 to Light0 + 7 give a light from 0 to 7; every other id gives a negative
        // or larger number and must hand back null.
        const int light = id - StateAttributeId_Light0;
        if (light < 0 || light > 7) {
            EXPECT_EQ(call, nullptr) << id;
            continue;
        }
        SCOPED_TRACE(qPrintable(a->GetName()));
        ASSERT_NE(call, nullptr);
        ASSERT_NE(call->GetFunction(), nullptr);
        EXPECT_EQ(call->GetFunction()->GetId(), 22);
        EXPECT_EQ(call->GetFunction()->GetName(), QString("glEnable"));
        EXPECT_EQ(call->GetFunction()->GetParamCount(), 1);
        OpenGLParamValue* argument = call->GetParam(0);
        ASSERT_NE(argument, nullptr);
        // The argument is a define that prints as the light's constant, the same text as the
        // attribute's name, and holds the GLenum GL_LIGHT0 + light.
        EXPECT_EQ(argument->ToString(), QString("GL_LIGHT%1").arg(light));
        EXPECT_EQ(argument->ToString(), a->GetName());
        EXPECT_EQ(argument->GetKind(), int(OpenGLParamValue::Kind_Define));
        GLValue* value = argument->GetValue();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetType(), int(GLType_GLenum));
        GLuint number = 0;
        value->GetGLuint(number);
        EXPECT_EQ(number, GLuint(GL_LIGHT0 + light));
        // A second CreateCall builds a new call with a new argument, so the two unique_ptrs free
        // different objects.
        std::unique_ptr<OpenGLCall> again(a->CreateCall());
        ASSERT_NE(again, nullptr);
        EXPECT_NE(again.get(), call.get());
        EXPECT_NE(again->GetParam(0), argument);
    }
}

TEST_F(StateAttributeTest, AnAttributeMadeByItselfOwnsItsValuesAndReadsAsTheStateMachinesObjectOfItsClass)
{
    // Classes of every storage type and size, with the base reader and their own; each row's
    // set-up makes its state differ from the initial one (or, for the error flag, raises an error).
    const std::tuple<StateAttribute* (*)(), StateAttributeId, std::function<void()>> rows[] = {
        { Make<StateAttribute_CurrentColor>, StateAttributeId_CurrentColor, [] { glColor4f(0.5f, 0.25f, 0, 0.75f); } },
        { Make<StateAttribute_MatrixMode>, StateAttributeId_MatrixMode, [] { glMatrixMode(GL_TEXTURE); } },
        { Make<StateAttribute_ModelviewMatrix>, StateAttributeId_ModelviewMatrix, LoadIdentityAndTranslate },
        { Make<StateAttribute_Fog>, StateAttributeId_Fog, [] { glEnable(GL_FOG); } },
        { Make<StateAttribute_DepthRange>, StateAttributeId_DepthRange, [] { glDepthRange(0.25, 0.125); } },
        { Make<StateAttribute_Diffuse_Light>, StateAttributeId_Diffuse_Light_LIGHT3, QuartersAsTheDiffuseOfLight3 },
        { Make<StateAttribute_ClipPlaneEquation>, StateAttributeId_ClipPlaneEquation_CLIP_PLANE2, SlantedClipPlane2 },
        { Make<StateAttribute_glGetPixelMap>, StateAttributeId_glGetPixelMap_PIXEL_MAP_B_TO_B, BlueMapOfThree },
        { Make<StateAttribute_glGetPolygonStipple>, StateAttributeId_glGetPolygonStipple, SparseStipple },
        { Make<StateAttribute_glGetError>, StateAttributeId_glGetError, [] { glEnable(0x1234); } },
        { Make<StateAttribute_Error>, StateAttributeId_Error, [] {} }
    };
    // Each class is made by itself, before DestroyInstance, so none of these objects belongs to a
    // state machine.
    std::vector<std::unique_ptr<StateAttribute>> own;
    for (const auto& row : rows)
        own.emplace_back(std::get<0>(row)());
    // Made before the state machine, they outlive one and read beside the next.
    StateMachine::DestroyInstance();
    for (size_t i = 0; i < own.size(); ++i) {
        StateAttribute* a = own[i].get();
        StateAttribute* machines = Attribute(std::get<1>(rows[i]));
        // Only attributes with a target take the machine's id, name and target, so a self-made
        // light, clip plane or map queries the same light, plane or map; the others already carry
        // the name the next check compares.
        if (machines->GetTarget())
            a->SetParameters(machines->GetId(), machines->GetName(), machines->GetTarget());
        SCOPED_TRACE(qPrintable(machines->GetName()));
        ASSERT_EQ(a->GetName(), machines->GetName());
        const int n = a->GetSize();
        // Both the own-type code and the GLboolean code are compared.
        for (int code : { int(GLType_Any), int(GLType_GLbooleanPtr) }) {
            for (StateAttribute* read : { a, machines }) {
                // The set-up runs before each of the two reads: the error flag's read takes the
                // error out, so the second read needs one of its own.
                std::get<2>(rows[i])();
                read->ReadFromOpenGL(code);
            }
            EXPECT_EQ(a->ToString(false).toStdString(), machines->ToString(false).toStdString()) << "code " << code;
            // Beyond the text, the five read-back arrays must match byte for byte.
            EXPECT_EQ(a->ValueBytes().left(18 * n), machines->ValueBytes().left(18 * n)) << "code " << code;
        }
        for (StateAttribute* read : { a, machines }) {
            std::get<2>(rows[i])();
            read->ReadAndSimulate();
        }
        // After ReadAndSimulate the read-back text has one blank per element, and the simulated
        // texts of both objects agree.
        EXPECT_EQ(a->ToString(false).count(' '), n);
        EXPECT_EQ(a->ToString(true), machines->ToString(true));
        // The self-made attribute's ten arrays must each hold GetSize() elements of their own.
        ExpectTenWholeArrays(a);
        // Freed inside the loop, so each destruction runs under its row's trace.
        own[i].reset();
    }
    // Clears any error flag that the rows' set-ups left.
    DrainGLErrors();
}
