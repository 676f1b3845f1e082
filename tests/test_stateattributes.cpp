// The state attributes read against the real OpenGL context: what a read
// leaves in the two value sets, how values print, their own queries.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <tuple>

#include "GLTestFixture.h"
#include "StateTestSupport.h"
#include "state/StateAttributes.h"

using namespace StateTest;

namespace {

// Garbage in the five arrays of one set (but the long ones of maps and stipple).
void Scribble(StateAttribute* a, bool sim, int garbage)
{
    for (int i = 0; i < a->GetSize() && a->GetSize() <= 16; ++i) {
        a->Floats(sim)[i] = GLfloat(garbage) + 0.5f;
        a->Ints(sim)[i] = garbage;
        a->Doubles(sim)[i] = garbage + 0.25;
        a->Booleans(sim)[i] = GLboolean(garbage);
        a->UBytes(sim)[i] = GLubyte(garbage);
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

// Fills each of the ten arrays whole with a byte of its own and then finds
// each still whole: they have GetSize() elements each and share no byte (the
// address sanitizer stops a fill that runs past the values' block).
void ExpectTenWholeArrays(StateAttribute* a)
{
    const int n = a->GetSize();
    if (n <= 0)
        return;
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
        std::memset(arrays[i].first, int(i + 1), size_t(n) * arrays[i].second);
    }
    for (size_t i = 0; i < 10; ++i) {
        const int bytes = n * int(arrays[i].second);
        EXPECT_EQ(QByteArray(static_cast<const char*>(arrays[i].first), bytes), QByteArray(bytes, char(i + 1)))
            << "array " << i;
    }
}

template <class Class>
StateAttribute* Make()
{
    return new Class;
}

using StateAttributeTest = GLContextTest;

} // namespace

TEST_F(StateAttributeTest, AReadNeverShowsGarbageAndNeverTouchesTheSimulatedSet)
{
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
        StateAttribute* a = Attribute(id);
        SCOPED_TRACE(qPrintable(a->GetName()));
        Scribble(a, true, 55);
        const QString simulated = a->ToString(true);
        Scribble(a, false, 77); // a failed read (every query between glBegin and glEnd) shows zeros
        glBegin(GL_POINTS);
        a->ReadFromOpenGL(GLType_Any);
        glEnd();
        DrainGLErrors();
        EXPECT_EQ(Values(a, false), std::vector<double>(size_t(a->GetSize()), 0.0));
        Scribble(a, false, 77); // a good read raises no error and writes one component per element
        a->ReadFromOpenGL(GLType_Any);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_TRUE(a->ToString(false).count(' ') == a->GetSize() && a->ToString(true) == simulated);
        a->CopyToSimulated();
        EXPECT_EQ(a->ToString(true), a->ToString(false) + "(Simulation)");
    }
    // A read with another type leaves the own array at zero; codes that pick no
    // query mean the own type; own readers ignore the code.
    Attribute(StateAttributeId_LightModelAmbient)->ReadFromOpenGL(GLType_GLbooleanPtr);
    EXPECT_EQ(Attribute(StateAttributeId_LightModelAmbient)->ToString(false), QString("0 0 0 0 "));
    StateAttribute* mode = Named("GL_MATRIX_MODE"); // a GLint* value read as floats, then as doubles
    mode->ReadFromOpenGL(GLType_GLfloatPtr);
    EXPECT_TRUE(mode->ToString(false) == " " && mode->Floats(false)[0] == float(GL_MODELVIEW));
    mode->ReadFromOpenGL(GLType_GLdoublePtr);
    EXPECT_TRUE(mode->Floats(false)[0] == 0 && mode->Doubles(false)[0] == double(GL_MODELVIEW));
    glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    ExpectReadAs(Attribute(StateAttributeId_CurrentColor), "0.25 0.5 0.75 1 ", { 0, 14, 100, -1 });
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    ExpectReadAs(Named("GL_TEXTURE_GEN_MODE(GL_T)"), "GL_SPHERE_MAP ",
                 { GLType_GLbooleanPtr, GLType_GLfloatPtr, GLType_Any });
}

TEST_F(StateAttributeTest, TheStartsReadShowsZerosAfterAFailedQueryAndTheSameInBothSetsAfterAGoodOne)
{
    // A call's refresh reads and copies one attribute; the start's read all of them in one go.
    const std::function<void()> reads[] = { [] {
                                               for (StateAttributeId id = 0; id < StateAttributeCount; ++id)
                                                   Attribute(id)->ReadAndSimulate();
                                           },
                                            [] { StateMachine::GetInstance()->ReadAndSimulateAll(); } };
    for (const auto& read : reads) {
        for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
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
            EXPECT_EQ(a->ValueBytes().left(18 * a->GetSize()), QByteArray(18 * a->GetSize(), '\0')); // all five arrays
            EXPECT_EQ(Values(a, true), std::vector<double>(size_t(a->GetSize()), 0.0));
            EXPECT_TRUE(a->GetSize() > 16 || (a->Ints(true)[0] == 55) == (a->GetType() != GLType_GLintPtr))
                << "other types' copies stay";
        }
        read();
        for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
            StateAttribute* a = Attribute(id);
            SCOPED_TRACE(qPrintable(a->GetName()));
            const QString text = a->ToString(false);
            EXPECT_EQ(Values(a, true), Values(a, false));
            EXPECT_EQ(ReadText(a), text) << "no attribute's values lie in another's";
        }
    }
}

TEST_F(StateAttributeTest, ValuesPrintByTheirClasssTableOfNamesAndOwnQueriesFillFromTheStart)
{
    Attribute(StateAttributeId_DepthClearValue)->Doubles(false)[0] = 1.0 /
        3.0; // doubles with fifteen significant digits
    EXPECT_EQ(Attribute(StateAttributeId_DepthClearValue)->ToString(false), QString("0.333333333333333 "));
    // Each class names values by its own table, a value outside it as a blank; numbers without a table as numbers.
    const std::tuple<StateAttributeId, GLint, const char*> cases[] = { { StateAttributeId_FogMode, 0x0801, "GL_EXP2 " },
                                                                       { StateAttributeId_FogMode, 0, " " },
                                                                       { StateAttributeId_DrawBuffer, 0, "GL_NONE " },
                                                                       { StateAttributeId_IndexWriteMask, -1, "-1 " } };
    for (const auto& [id, value, text] : cases) {
        Attribute(id)->Ints(false)[0] = Attribute(id)->Ints(true)[0] = value;
        EXPECT_EQ(Attribute(id)->ToString(true), QString(text) + "(Simulation)") << id << " " << value;
    }
    StateAttribute* fog = Attribute(StateAttributeId_Fog); // a boolean beyond 1, and only the GLboolean array counts
    fog->Booleans(false)[0] = 2;
    fog->Ints(false)[0] = 1;
    EXPECT_EQ(fog->ToString(false), QString(" "));
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);
    EXPECT_EQ(ReadText(Named("GL_COLOR_WRITEMASK")), QString("GL_TRUE GL_FALSE GL_TRUE GL_TRUE "));
    // Own queries: the error flag is taken out; maps and the stipple fill from the start.
    glEnable(0x1234);
    EXPECT_EQ(ReadText(Attribute(StateAttributeId_glGetError)), QString("GL_INVALID_ENUM "));
    EXPECT_TRUE(ReadText(Attribute(StateAttributeId_glGetError)) == "GL_NO_ERROR " && glGetError() == GL_NO_ERROR);
    // A map that shrinks shows zeros where its old entries were.
    StateAttribute* map = Named("glGetPixelMap(GL_PIXEL_MAP_R_TO_R)");
    const GLfloat eight[8] = { 1, 1, 1, 1, 1, 1, 1, 1 }, two[2] = { 0.25f, 0.75f };
    glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 8, eight);
    EXPECT_EQ(ReadText(map), Repeated("1", 8) + Repeated("0", 1016));
    glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 2, two);
    ExpectReadAs(map, "0.25 0.75 " + Repeated("0", 1022), { GLType_GLbooleanPtr, GLType_Any });
    // The same through the start's read, which copies into the simulated set.
    for (const auto& size : { std::make_pair(8, Repeated("1", 8) + Repeated("0", 1016)),
                              std::make_pair(2, "0.25 0.75 " + Repeated("0", 1022)) }) {
        glPixelMapfv(GL_PIXEL_MAP_R_TO_R, size.first, size.first == 8 ? eight : two);
        map->ReadAndSimulate();
        EXPECT_TRUE(map->ToString(false) == size.second && map->ToString(true) == size.second + "(Simulation)")
            << size.first;
    }
    GLubyte pattern[128] = { 1 };
    pattern[127] = 0x80; // bytes print without a sign
    glPolygonStipple(pattern);
    ExpectReadAs(Attribute(StateAttributeId_glGetPolygonStipple),
                 "1 " + Repeated("0", 126) + "128 " + Repeated("0", 896), { GLType_GLbooleanPtr, GLType_Any });
}

TEST_F(StateAttributeTest, AnAttributeMadeByItselfOwnsItsValuesAndReadsAsTheStateMachinesObjectOfItsClass)
{
    const GLfloat diffuse[4] = { 0.25f, 0.5f, 0.75f, 0.125f }, map[3] = { 0.5f, 0.25f, 1 };
    const GLdouble plane[4] = { 1, -2, 0.5, 4 };
    GLubyte stipple[128] = { 3 };
    stipple[90] = 0xA5;
    // Classes of every storage type and size, with the base reader and their own; each row's
    // set-up makes its state differ from the initial one (or, for the error flag, raises an error).
    const std::tuple<StateAttribute* (*)(), StateAttributeId, std::function<void()>> rows[] = {
        { Make<StateAttribute_CurrentColor>, StateAttributeId_CurrentColor, [] { glColor4f(0.5f, 0.25f, 0, 0.75f); } },
        { Make<StateAttribute_MatrixMode>, StateAttributeId_MatrixMode, [] { glMatrixMode(GL_TEXTURE); } },
        { Make<StateAttribute_ModelviewMatrix>, StateAttributeId_ModelviewMatrix,
          [] { glMatrixMode(GL_MODELVIEW), glLoadIdentity(), glTranslatef(1, 2, 3); } },
        { Make<StateAttribute_Fog>, StateAttributeId_Fog, [] { glEnable(GL_FOG); } },
        { Make<StateAttribute_DepthRange>, StateAttributeId_DepthRange, [] { glDepthRange(0.25, 0.125); } },
        { Make<StateAttribute_Diffuse_Light>, StateAttributeId_Diffuse_Light_LIGHT3,
          [&] { glLightfv(GL_LIGHT3, GL_DIFFUSE, diffuse); } },
        { Make<StateAttribute_ClipPlaneEquation>, StateAttributeId_ClipPlaneEquation_CLIP_PLANE2,
          [&] { glClipPlane(GL_CLIP_PLANE2, plane); } },
        { Make<StateAttribute_glGetPixelMap>, StateAttributeId_glGetPixelMap_PIXEL_MAP_B_TO_B,
          [&] { glPixelMapfv(GL_PIXEL_MAP_B_TO_B, 3, map); } },
        { Make<StateAttribute_glGetPolygonStipple>, StateAttributeId_glGetPolygonStipple,
          [&] { glPolygonStipple(stipple); } },
        { Make<StateAttribute_glGetError>, StateAttributeId_glGetError, [] { glEnable(0x1234); } },
        { Make<StateAttribute_Error>, StateAttributeId_Error, [] {} }
    };
    std::vector<std::unique_ptr<StateAttribute>> own;
    for (const auto& row : rows)
        own.emplace_back(std::get<0>(row)());
    // Made before the state machine, they outlive one and read beside the next.
    StateMachine::DestroyInstance();
    for (size_t i = 0; i < own.size(); ++i) {
        StateAttribute* a = own[i].get();
        StateAttribute* machines = Attribute(std::get<1>(rows[i]));
        if (machines->GetTarget())
            a->SetParameters(machines->GetId(), machines->GetName(), machines->GetTarget());
        SCOPED_TRACE(qPrintable(machines->GetName()));
        ASSERT_EQ(a->GetName(), machines->GetName());
        const int n = a->GetSize();
        for (int code : { int(GLType_Any), int(GLType_GLbooleanPtr) }) {
            for (StateAttribute* read : { a, machines }) {
                std::get<2>(rows[i])();
                read->ReadFromOpenGL(code);
            }
            EXPECT_EQ(a->ToString(false).toStdString(), machines->ToString(false).toStdString()) << "code " << code;
            EXPECT_EQ(a->ValueBytes().left(18 * n), machines->ValueBytes().left(18 * n)) << "code " << code;
        }
        for (StateAttribute* read : { a, machines }) {
            std::get<2>(rows[i])();
            read->ReadAndSimulate();
        }
        EXPECT_TRUE(a->ToString(false).count(' ') == n && a->ToString(true) == machines->ToString(true))
            << qPrintable(a->ToString(true));
        ExpectTenWholeArrays(a);
        own[i].reset();
    }
    DrainGLErrors();
}
