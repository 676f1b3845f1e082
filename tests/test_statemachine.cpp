// The state machine: its attributes by id, name and capability, what each
// attribute says of itself, its flags, and its reads from the rendering
// widget's context.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <climits>
#include <memory>

#include <QGLWidget>
#include <QPointer>

#include "CoreTestSupport.h"
#include "GLTestFixture.h"
#include "StateTestSupport.h"
#include "core/OpenGLFunction.h"

using namespace StateTest;

namespace {

// Each test reaches the machine through this helper. ANewMachineHasEveryFlagCleared destroys the
// instance, and the next call here then gets a new machine with its flags cleared.
StateMachine* Machine()
{
    return StateMachine::GetInstance();
}

// Text of a 4x4 identity matrix: sixteen values, each followed by a space. Elements 12 to 14 hold
// the translation, which `moved` below shows set to 1 2 3.
const QString kIdentity = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ";

// The storage types, as the rows of the description table name them.
constexpr int Booleans = GLType_GLbooleanPtr;
// Short names for the GLType values that GetType returns, so the type column of the rows table
// below stays readable.
constexpr int Ints = GLType_GLintPtr;
constexpr int Floats = GLType_GLfloatPtr;
constexpr int Doubles = GLType_GLdoublePtr;
constexpr int UBytes = GLType_GLubytePtr;

// Base for tests that read from the rendering widget's GL context and may switch the machine into
// its between-glBegin-and-glEnd mode.
class StateMachineReadTest : public GLContextTest
{
protected:
    // Clears the inside-begin-end flag after each test, so that a test failing between
    // SetInsideBeginEnd(true) and (false) does not leave the shared machine refusing reads in the
    // tests that follow.
    void TearDown() override { Machine()->SetInsideBeginEnd(false); }
};

} // namespace

// Every id from 0 to StateAttributeCount - 1 has its own attribute, found again by its name. Ids
// outside that range resolve to one placeholder whose reads, text and call are all empty.
TEST(StateMachineTest, LookupsByIdNameAndCapability)
{
    // The id StateAttributeCount gives the placeholder that bad ids also resolve to. Comparing
    // pointers against it proves that each real id has its own object.
    StateAttribute* placeholder = Machine()->GetAttribute(StateAttributeCount);
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
        StateAttribute* a = Machine()->GetAttribute(id);
        ASSERT_NE(a, placeholder) << id;
        const StateAttribute* found = Machine()->FindAttributeByName(a->GetName());
        ASSERT_NE(found, nullptr) << id;
        EXPECT_EQ(found->GetId(), id);
    }
    // 259 lies one past the placeholder's id, because the 258 names asserted below make
    // StateAttributeCount 258. -1 and INT_MIN check that negative ids are caught as well.
    for (StateAttributeId id : { 259, -1, INT_MIN }) {
        const StateAttribute* resolved = Machine()->GetAttribute(id);
        EXPECT_EQ(resolved, placeholder) << id;
    }
    placeholder->ReadFromOpenGL(GLType_GLfloatPtr); // reads nothing, prints no component, makes no call
    EXPECT_EQ(placeholder->GetName(), QString("ERROR"));
    EXPECT_EQ(placeholder->ToString(true), QString("(Simulation)"));
    // CreateCall hands over a new call, so the unique_ptr would free any result. The placeholder
    // gives null.
    const std::unique_ptr<OpenGLCall> call(placeholder->CreateCall());
    EXPECT_EQ(call, nullptr);
    // Only the whole name, in its case, is found; the placeholder is never found by name.
    for (const char* miss : { "gl_blend", "GL_BLEND ", "GL_BLEN", "", "ERROR", "GL_AMBIENT" }) {
        // The misses cover the wrong case, a trailing space, a prefix, the empty name, the
        // placeholder's own name, and a light parameter without the "(GL_LIGHTn)" target its real
        // objects carry.
        const StateAttribute* found = Machine()->FindAttributeByName(miss);
        EXPECT_EQ(found, nullptr) << miss;
    }
    // A strictly negative compare between each pair of neighbours proves the list is sorted and
    // holds no name twice.
    const QStringList& names = Machine()->GetNameList();
    // 258 names, one per real attribute. The placeholder's "ERROR" is not among them.
    ASSERT_EQ(names.size(), 258);
    for (int i = 1; i < names.size(); ++i)
        EXPECT_LT(QString::compare(names[i - 1], names[i]), 0) << qPrintable(names[i]) << ": sorted, no two alike";
    // The names of the attributes by UTF-16 code units: the GL_ names before the lower-case ones.
    QStringList expected;
    // The expected list is every attribute's name, sorted with QString's operator<. That compares
    // UTF-16 code units, so 'G' (0x47) sorts before the lower-case 'e' and 'g'.
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id)
        expected << Machine()->GetAttribute(id)->GetName();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names.join(' ').toStdString(), expected.join(' ').toStdString());
    EXPECT_EQ(names.first().toStdString(), "GL_ALIASED_POINT_SIZE_RANGE");
    // The last 12 names start with "glGet": glGetError, ten glGetPixelMap(...), then
    // glGetPolygonStipple. The 6 before them are equation(GL_CLIP_PLANE0..5). So the name just
    // before those 18 is the last GL_ name.
    EXPECT_EQ(names.at(names.size() - 6 - 12 - 1).toStdString(), "GL_ZOOM_Y");
    EXPECT_EQ(names.at(names.size() - 6 - 12).toStdString(), "equation(GL_CLIP_PLANE0)");
    EXPECT_EQ(names.at(names.size() - 12).toStdString(), "glGetError");
    EXPECT_EQ(names.last().toStdString(), "glGetPolygonStipple");
    EXPECT_FALSE(names.contains("ERROR"));
    // 39 capabilities lead to the attribute of their flag (the three matrix modes to the matrix mode); any other warns.
    CoreTest::MessageCollector warnings(QtWarningMsg);
    int known = 0;
    // Scans every 16-bit value. Each failed lookup warns exactly once, which is why the warning
    // count is 0x10000 - 39.
    for (GLenum cap = 0; cap < 0x10000; ++cap) {
        const StateAttribute* a = Machine()->GetAttributeByCap(cap);
        known += a ? 1 : 0;
        // GL_MODELVIEW, GL_PROJECTION and GL_TEXTURE all lead to id 2, whose query enum is
        // GL_MATRIX_MODE rather than the capability itself, so those three are not compared.
        if (a && a->GetId() != StateAttributeId_MatrixMode) {
            EXPECT_EQ(a->GetGLEnum(), cap) << std::hex << cap;
        }
    }
    EXPECT_EQ(known, 39);
    EXPECT_EQ(warnings.Messages().size(), 0x10000 - 39);
    const StateAttribute* texture = Machine()->GetAttributeByCap(GL_TEXTURE);
    EXPECT_EQ(texture->GetId(), StateAttributeId_MatrixMode);
}

// The capability table: each of the 39 values with the attribute it leads to;
// every other value (the clip planes, the evaluator maps, the texture
// targets among them) warns once and gives none.
TEST(StateMachineTest, TheCapabilityTableKnowsExactly39Values)
{
    // Ids are given as plain numbers. They agree with the rows test below, for example 19 for
    // GL_COLOR_MATERIAL and 194 for GL_POLYGON_OFFSET_FILL.
    const std::pair<GLenum, StateAttributeId> capabilities[] = {
        { GL_POINT_SMOOTH, 179 },
        { GL_LINE_SMOOTH, 182 },
        { GL_LINE_STIPPLE, 23 },
        { GL_POLYGON_SMOOTH, 193 },
        { GL_POLYGON_STIPPLE, 24 },
        { GL_CULL_FACE, 22 },
        { GL_LIGHTING, 18 },
        { GL_LIGHT_MODEL_LOCAL_VIEWER, 49 },
        { GL_LIGHT_MODEL_TWO_SIDE, 50 },
        { GL_LIGHT_MODEL_AMBIENT, 48 },
        { GL_COLOR_MATERIAL, 19 },
        { GL_FOG, 25 },
        { GL_DEPTH_TEST, 29 },
        { GL_STENCIL_TEST, 28 },
        { GL_NORMALIZE, 20 },
        { GL_ALPHA_TEST, 27 },
        { GL_DITHER, 31 },
        { GL_BLEND, 30 },
        { GL_INDEX_LOGIC_OP, 32 },
        { GL_COLOR_LOGIC_OP, 33 },
        { GL_SCISSOR_TEST, 26 },
        { GL_TEXTURE_GEN_S, 36 },
        { GL_TEXTURE_GEN_T, 37 },
        { GL_TEXTURE_GEN_R, 38 },
        { GL_TEXTURE_GEN_Q, 39 },
        { GL_MODELVIEW, 2 },
        { GL_PROJECTION, 2 },
        { GL_TEXTURE, 2 },
        { GL_POLYGON_OFFSET_POINT, 196 },
        { GL_POLYGON_OFFSET_LINE, 195 },
        { GL_LIGHT0, 40 },
        { GL_LIGHT1, 41 },
        { GL_LIGHT2, 42 },
        { GL_LIGHT3, 43 },
        { GL_LIGHT4, 44 },
        { GL_LIGHT5, 45 },
        { GL_LIGHT6, 46 },
        { GL_LIGHT7, 47 },
        { GL_POLYGON_OFFSET_FILL, 194 },
    };
    for (const auto& [cap, id] : capabilities) {
        // A new collector for each lookup, so each expectation sees only the warnings of its own
        // capability.
        CoreTest::MessageCollector warnings(QtWarningMsg);
        const StateAttribute* a = Machine()->GetAttributeByCap(cap);
        ASSERT_NE(a, nullptr) << std::hex << cap;
        EXPECT_EQ(a->GetId(), id) << std::hex << cap;
        EXPECT_EQ(warnings.Messages(), QStringList()) << std::hex << cap;
    }
    const std::pair<GLenum, const char*> gaps[] = {
        { GL_CLIP_PLANE0, "the first clip plane" },
        { GL_CLIP_PLANE5, "the last clip plane" },
        { GL_MAP1_VERTEX_3, "the first evaluator map" },
        { GL_MAP1_TEXTURE_COORD_4, "the last evaluator map" },
        { GL_MAP1_INDEX, "the index map" },
        { GL_TEXTURE_1D, "a texture target" },
        { GL_TEXTURE_2D, "the other texture target" },
        { GL_AUTO_NORMAL, "the automatic normals" },
        { GL_RGBA_MODE, "a flag without a switch" },
        { 0, "no constant" },
        { 0xFFFFFFFFu, "the largest value" },
    };
    for (const auto& [cap, what] : gaps) {
        CoreTest::MessageCollector warnings(QtWarningMsg);
        const StateAttribute* a = Machine()->GetAttributeByCap(cap);
        EXPECT_EQ(a, nullptr) << what;
        // The same text comes for every unknown value, and it names glEnable whichever value was
        // asked.
        EXPECT_EQ(warnings.Messages(), QStringList { "Warning in OpenGLCall_glEnable: Not recognized cap!\n" }) << what;
    }
}

// Each attribute answers with the constants of its class: its name, size,
// query enum, storage type, group text and setter (NoOpenGLFunction where no
// function sets it).
TEST(StateMachineTest, AttributesDescribeThemselvesWithTheirConstants)
{
    // One row per sampled attribute. `setter` is the OpenGLFunction id that GetFunctionId returns,
    // or NoOpenGLFunction. `query` is 0 where no single glGet enum reads the attribute.
    const struct
    {
        StateAttributeId id;
        const char* name;
        int size;
        GLenum query;
        int type;
        const char* group;
        int setter;
    } rows[] = {
        { 0, "GL_CURRENT_COLOR", 4, GL_CURRENT_COLOR, Floats, "Current color", 1 },
        { 2, "GL_MATRIX_MODE", 1, GL_MATRIX_MODE, Ints, "Matrix mode", 7 },
        { 5, "GL_TEXTURE_MATRIX", 16, GL_TEXTURE_MATRIX, Floats, "Textures matrix stack", 12 },
        { 16, "GL_MAP1_GRID_DOMAIN", 2, GL_MAP1_GRID_DOMAIN, Floats, "NOT IMPLEMENTED", NoOpenGLFunction },
        { 19, "GL_COLOR_MATERIAL", 1, GL_COLOR_MATERIAL, Booleans, "Color material flag", 27 },
        { 34, "GL_RGBA_MODE", 1, GL_RGBA_MODE, Booleans, "RGBA mode", 22 },
        { 48, "GL_LIGHT_MODEL_AMBIENT", 4, GL_LIGHT_MODEL_AMBIENT, Floats, "Lighting parameters", 42 },
        { 106, "GL_SPOT_CUTOFF(GL_LIGHT7)", 1, GL_SPOT_CUTOFF, Floats, "Lighting parameters", 41 },
        { 139, "GL_SHININESS(GL_FRONT)", 1, GL_SHININESS, Floats, "Material", 28 },
        { 141, "GL_COLOR_MATERIAL_PARAMETER", 1, GL_COLOR_MATERIAL_PARAMETER, Ints, "Color material", 27 },
        { 142, "GL_COLOR_MATERIAL_FACE", 1, GL_COLOR_MATERIAL_FACE, Ints, "Color material", 27 },
        { 148, "GL_TEXTURE_GEN_MODE(GL_Q)", 1, GL_TEXTURE_GEN_MODE, Ints, "Coordinate generation values", 35 },
        { 166, "equation(GL_CLIP_PLANE2)", 4, 0, Doubles, "Clipping values", 44 },
        { 170, "GL_NAME_STACK_DEPTH", 1, GL_NAME_STACK_DEPTH, Ints, "Selection buffer", NoOpenGLFunction },
        { 173, "GL_DEPTH_RANGE", 2, GL_DEPTH_RANGE, Doubles, "Depth range", 46 },
        { 177, "GL_FEEDBACK_BUFFER_SIZE", 1, GL_FEEDBACK_BUFFER_SIZE, Ints, "Feedback buffer", 49 },
        { 181, "GL_ALIASED_POINT_SIZE_RANGE", 2, GL_ALIASED_POINT_SIZE_RANGE, Floats, "Point size", NoOpenGLFunction },
        { 184, "GL_DEPTH_CLEAR_VALUE", 1, GL_DEPTH_CLEAR_VALUE, Doubles, "Clear values", 51 },
        { 187, "GL_CURRENT_RASTER_POSITION", 4, GL_CURRENT_RASTER_POSITION, Floats, "daada", 30 },
        { 189, "glGetError", 1, 0, Ints, "daada", NoOpenGLFunction },
        { 191, "GL_LINE_STIPPLE_REPEAT", 1, GL_LINE_STIPPLE_REPEAT, Floats, "Line stipple", 58 },
        { 192, "glGetPolygonStipple", 1024, 0, UBytes, "Polygon stipple", 59 },
        { 194, "GL_POLYGON_OFFSET_FILL", 1, GL_POLYGON_OFFSET_FILL, Booleans, "Polygon smooth flag", 22 },
        { 211, "GL_MAX_PIXEL_MAP_TABLE", 1, GL_MAX_PIXEL_MAP_TABLE, Ints, "Pixel map", NoOpenGLFunction },
        { 212, "glGetPixelMap(GL_PIXEL_MAP_I_TO_I)", 1024, 0, Floats, "Pixel map", 62 },
        { 215, "glGetPixelMap(GL_PIXEL_MAP_I_TO_G)", 1024, 0, Floats, "Pixel map", 62 },
        { 222, "GL_MAP_COLOR", 1, GL_MAP_COLOR, Floats, "Pixel transfer values", 63 },
        { 236, "GL_READ_BUFFER", 1, GL_READ_BUFFER, Ints, "Read buffer control", 64 },
        { 238, "GL_TEXTURE_MAG_FILTER(GL_TEXTURE_2D)", 1, GL_TEXTURE_MAG_FILTER, Ints, "Tex parameter", 65 },
        { 239, "GL_TEXTURE_MIN_FILTER(GL_TEXTURE_1D)", 1, GL_TEXTURE_MIN_FILTER, Ints, "Tex parameter", 65 },
        { 242, "GL_TEXTURE_ENV_COLOR(GL_TEXTURE_ENV)", 4, GL_TEXTURE_ENV_COLOR, Floats, "Tex environment values", 68 },
        { 243, "GL_COLOR_WRITEMASK", 4, GL_COLOR_WRITEMASK, Ints, "Color mask", 69 },
        { 250, "GL_FOG_INDEX", 1, GL_FOG_INDEX, Floats, "Fog", 73 },
        { 256, "GL_ALPHA_TEST_REF", 1, GL_ALPHA_TEST_REF, Floats, "Alpha function", 83 },
    };
    // Every sampled attribute also has an aux value of 0.
    for (const auto& row : rows) {
        const StateAttribute* a = Machine()->GetAttribute(row.id);
        EXPECT_EQ(a->GetName(), QString(row.name)) << row.id;
        EXPECT_EQ(a->GetSize(), row.size) << row.id;
        EXPECT_EQ(a->GetGLEnum(), row.query) << row.id;
        EXPECT_EQ(a->GetType(), row.type) << row.id;
        EXPECT_EQ(a->GetDescription(), QString(row.group)) << row.id;
        EXPECT_EQ(a->GetFunctionId(), row.setter) << row.id;
        EXPECT_EQ(a->GetAuxValue(), 0) << row.id;
    }
}

// The objects of a parametrised class carry the id, the name "parameter(target)"
// and the target that the table gives them; the objects of the one-object
// classes have no target.
TEST(StateMachineTest, ParametrisedObjectsCarryTheirIdNameAndTarget)
{
    const std::pair<const char*, int> lightParameters[] = {
        { "GL_AMBIENT", 4 },
        { "GL_DIFFUSE", 4 },
        { "GL_SPECULAR", 4 },
        { "GL_POSITION", 4 },
        { "GL_SPOT_DIRECTION", 3 },
        { "GL_SPOT_EXPONENT", 1 },
        { "GL_SPOT_CUTOFF", 1 },
        { "GL_CONSTANT_ATTENUATION", 1 },
        { "GL_LINEAR_ATTENUATION", 1 },
        { "GL_QUADRATIC_ATTENUATION", 1 },
    };
    // The 80 light objects: ten classes of eight, light by light.
    for (int k = 0; k < 10; ++k) {
        for (int n = 0; n < 8; ++n) {
            // Lights take ids 51 to 130, as 51 + 8k + n. For GL_SPOT_CUTOFF, k = 6, and with n = 7
            // that gives 51 + 48 + 7 = 106, the "GL_SPOT_CUTOFF(GL_LIGHT7)" row of the test above.
            const StateAttribute* a = Machine()->GetAttribute(51 + 8 * k + n);
            EXPECT_EQ(a->GetId(), 51 + 8 * k + n);
            EXPECT_EQ(a->GetName(), QString("%1(GL_LIGHT%2)").arg(lightParameters[k].first).arg(n));
            EXPECT_EQ(a->GetSize(), lightParameters[k].second) << a->GetId();
            // GL_LIGHT0 + n is valid because OpenGL numbers GL_LIGHT0 to GL_LIGHT7 consecutively.
            EXPECT_EQ(a->GetTarget(), GLenum(GL_LIGHT0 + n)) << a->GetId();
            EXPECT_EQ(a->GetDescription(), QString("Lighting parameters")) << a->GetId();
            EXPECT_EQ(a->GetFunctionId(), 41) << a->GetId();
        }
    }
    // The material, texgen, clip-plane equation, pixel-map and texture objects follow the lights.
    // The last two rows are one-object flag classes whose target is 0.
    const struct
    {
        StateAttributeId id;
        const char* name;
        GLenum target;
        int size;
    } objects[] = {
        { 131, "GL_AMBIENT(GL_FRONT)", GL_FRONT, 4 },
        { 138, "GL_EMISSION(GL_BACK)", GL_BACK, 4 },
        { 140, "GL_SHININESS(GL_BACK)", GL_BACK, 1 },
        { 145, "GL_TEXTURE_GEN_MODE(GL_S)", GL_S, 1 },
        { 151, "GL_OBJECT_PLANE(GL_R)", GL_R, 4 },
        { 156, "GL_EYE_PLANE(GL_Q)", GL_Q, 4 },
        { 164, "equation(GL_CLIP_PLANE0)", GL_CLIP_PLANE0, 4 },
        { 169, "equation(GL_CLIP_PLANE5)", GL_CLIP_PLANE5, 4 },
        { 212, "glGetPixelMap(GL_PIXEL_MAP_I_TO_I)", GL_PIXEL_MAP_I_TO_I, 1024 },
        { 221, "glGetPixelMap(GL_PIXEL_MAP_A_TO_A)", GL_PIXEL_MAP_A_TO_A, 1024 },
        { 237, "GL_TEXTURE_MAG_FILTER(GL_TEXTURE_1D)", GL_TEXTURE_1D, 1 },
        { 238, "GL_TEXTURE_MAG_FILTER(GL_TEXTURE_2D)", GL_TEXTURE_2D, 1 },
        { 239, "GL_TEXTURE_MIN_FILTER(GL_TEXTURE_1D)", GL_TEXTURE_1D, 1 },
        { 240, "GL_TEXTURE_MIN_FILTER(GL_TEXTURE_2D)", GL_TEXTURE_2D, 1 },
        { 241, "GL_TEXTURE_ENV_MODE(GL_TEXTURE_ENV)", GL_TEXTURE_ENV, 1 },
        { 242, "GL_TEXTURE_ENV_COLOR(GL_TEXTURE_ENV)", GL_TEXTURE_ENV, 4 },
        { StateAttributeId_Light3, "GL_LIGHT3", 0, 1 },
        { StateAttributeId_ClipPlane2, "GL_CLIP_PLANE2", 0, 1 },
    };
    for (const auto& o : objects) {
        const StateAttribute* a = Machine()->GetAttribute(o.id);
        EXPECT_EQ(a->GetId(), o.id);
        EXPECT_EQ(a->GetName(), QString(o.name)) << o.id;
        EXPECT_EQ(a->GetTarget(), o.target) << o.id;
        EXPECT_EQ(a->GetSize(), o.size) << o.id;
    }
}

TEST(StateMachineTest, ANewMachineHasEveryFlagCleared)
{
    // Destroying first makes GetInstance build a new machine instead of returning the one earlier
    // tests used.
    StateMachine::DestroyInstance();
    EXPECT_FALSE(StateMachine::HasInstance());
    StateMachine* machine = StateMachine::GetInstance();
    EXPECT_TRUE(StateMachine::HasInstance());
    EXPECT_FALSE(machine->IsInitialized());
    EXPECT_FALSE(machine->IsInsideBeginEnd());
    EXPECT_FALSE(machine->IsRunning());
    machine->SetInsideBeginEnd(true);
    EXPECT_TRUE(machine->IsInsideBeginEnd());
    machine->SetInsideBeginEnd(false);
    EXPECT_FALSE(machine->IsInsideBeginEnd());
    // While the instance lives, GetInstance keeps returning the same object.
    const StateMachine* again = StateMachine::GetInstance();
    EXPECT_EQ(again, machine);
    // Destroyed again, so the next test to call GetInstance starts from a new machine.
    StateMachine::DestroyInstance();
    EXPECT_FALSE(StateMachine::HasInstance());
}

// InitializeFromOpenGL does a full read only while the machine is not initialized, and it sets the
// flag on success. It is refused between glBegin and glEnd. A start clears the flag, and the next
// read uses the new context's defaults.
TEST_F(StateMachineReadTest, TheFirstFullReadFillsBothSetsOnceAfterEachStart)
{
    StateMachine* machine = Machine();
    StateAttribute* color = Attribute(StateAttributeId_CurrentColor);
    // The QPointer goes null when the widget is deleted. This lets the test see that Start(false)
    // replaced the widget.
    QPointer<RenderingGLWidget> widget(RenderingGLWidget::Singleton());
    machine->SetInsideBeginEnd(true);
    machine->Start(false); // a stop: a fresh widget and context, every flag cleared
    EXPECT_TRUE(widget.isNull());
    EXPECT_FALSE(machine->IsInitialized());
    EXPECT_FALSE(machine->IsRunning());
    EXPECT_FALSE(machine->IsInsideBeginEnd());
    // The new widget's context must be current before glColor4f sets the colour that the read will
    // find.
    MakeCurrent();
    glColor4f(0.5f, 0.5f, 0.25f, 1.0f);
    machine->SetInsideBeginEnd(true); // nothing is read between glBegin and glEnd
    machine->InitializeFromOpenGL();
    // The refused read leaves the flag unset, so the next call still performs the full read.
    EXPECT_FALSE(machine->IsInitialized());
    machine->SetInsideBeginEnd(false);
    // The full read refreshes a shown dialog's row once, after reading the row's values.
    static QString refreshed;
    // The lambda captures nothing, so it reaches the collected text through a static.
    StateAttribute::SetDialogRefresher(
        [](StateAttributesDialog*, const StateAttribute& a) { refreshed += a.ToString(false); });
    color->SetDialog(reinterpret_cast<StateAttributesDialog*>(&refreshed)); // never dereferenced
    // The refresher runs only for an attribute whose dialog is marked as shown.
    color->SetDialogShown(true);
    machine->InitializeFromOpenGL();
    // Both are reset before any later read, so no other test calls the refresher or carries the
    // fake dialog pointer.
    color->SetDialog(nullptr);
    StateAttribute::SetDialogRefresher(nullptr);
    // One refresh, with the colour's read values, shows that the row was refreshed after its
    // values were read and only once.
    EXPECT_EQ(refreshed.toStdString(), "0.5 0.5 0.25 1 ");
    EXPECT_TRUE(machine->IsInitialized());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(color->ToString(true), QString("0.5 0.5 0.25 1 (Simulation)"));
    // The stipple has 1024 entries. The 128 read show 255 and the other 896 show 0.
    EXPECT_EQ(Attribute(StateAttributeId_glGetPolygonStipple)->ToString(true),
              Repeated("255", 128) + Repeated("0", 896) + "(Simulation)");
    glColor4f(0, 0, 0, 0); // a second read in the same run changes nothing
    machine->InitializeFromOpenGL();
    EXPECT_EQ(color->ToString(false), QString("0.5 0.5 0.25 1 "));
    // The stop clears the initialized flag and the start sets running. The new context has the
    // default current colour, white, so the next full read gives 1 1 1 1.
    machine->Start(false);
    machine->Start(true);
    EXPECT_TRUE(machine->IsRunning());
    EXPECT_FALSE(machine->IsInitialized());
    MakeCurrent();
    machine->InitializeFromOpenGL();
    EXPECT_EQ(color->ToString(true), QString("1 1 1 1 (Simulation)"));
}

// The watched attributes' refresh reads the read-back values only, in the
// rendering widget's context whatever context is current, up to the first id
// that names no attribute, and nothing between glBegin and glEnd.
TEST_F(StateMachineReadTest, UpdatingReadsTheListedIdsUpToTheFirstBadOneInTheWidgetsContext)
{
    StateAttribute* modelview = Attribute(StateAttributeId_ModelviewMatrix);
    StateAttribute* texture = Attribute(StateAttributeId_TextureMatrix);
    // Modelview is id 3 and the texture matrix id 5, the ids the update lists below use.
    ReadText(texture);
    // After this the modelview's simulated text is the identity, which the later ToString(true)
    // checks rely on.
    modelview->ReadAndSimulate();
    // The matrix mode is still the default GL_MODELVIEW, so this translation moves the modelview.
    // After the switch, the next one moves the texture matrix.
    glTranslatef(1, 2, 3);
    glMatrixMode(GL_TEXTURE);
    glTranslatef(4, 5, 6);
    QGLWidget other; // another context current: the reads use the widget's
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    const QString moved = "1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1 ";
    // Each list is read up to its first bad id. {3, 300, 5} reads modelview and stops at 300, so
    // texture stays identity. {-1, 5} stops at once. {5, 259, 3} reads texture as moved by 4 5 6
    // and stops before 3, which already holds `moved` from the first list.
    const std::pair<QVector<StateAttributeId>, QString> updates[] = {
        { { 3, 300, 5 }, kIdentity },
        { { -1, 5 }, kIdentity },
        { { 5, 259, 3 }, "1 0 0 0 0 1 0 0 0 0 1 0 4 5 6 1 " },
    };
    for (const auto& [ids, textureText] : updates) {
        // Another context is made current before each update, so values matching the widget's
        // matrices prove the reads switched to the widget's context.
        other.makeCurrent();
        Machine()->UpdateAttributes(ids);
        EXPECT_EQ(modelview->ToString(false), moved);
        EXPECT_EQ(texture->ToString(false), textureText);
    }
    // UpdateAttributes changes only the read-back value. The simulated one is still the identity
    // from ReadAndSimulate.
    EXPECT_EQ(modelview->ToString(true), kIdentity + "(Simulation)");
    MakeCurrent();
    glLoadIdentity();                   // the texture matrix
    Machine()->SetInsideBeginEnd(true); // nothing is read between glBegin and glEnd
    // The refused read keeps the translated texture matrix, though the context now holds the
    // identity.
    Machine()->UpdateAttribute(5);
    EXPECT_EQ(texture->ToString(false), QString("1 0 0 0 0 1 0 0 0 0 1 0 4 5 6 1 "));
    Machine()->SetInsideBeginEnd(false);
    other.makeCurrent();
    // Outside begin/end the same read picks up the identity loaded above, again in the widget's
    // context.
    Machine()->UpdateAttribute(5);
    EXPECT_EQ(texture->ToString(false), kIdentity);
    other.makeCurrent();
    Machine()->UpdateAttribute(3);
    EXPECT_EQ(modelview->ToString(false), moved);
    EXPECT_EQ(modelview->ToString(true), kIdentity + "(Simulation)");
    for (StateAttributeId id : { int(StateAttributeCount), int(StateAttributeId_Error), -1, 100000 })
        Machine()->UpdateAttribute(id); // reads nothing, and never the placeholder
}

// A start fixes the rendering widget to the size of the current viewport.
TEST_F(StateMachineReadTest, AStartFixesTheWidgetToTheViewport)
{
    RenderingGLWidget* widget = RenderingGLWidget::Singleton();
    // Start(true) reads this viewport and sets both the minimum and maximum size to 160x120,
    // fixing the widget's size.
    glViewport(0, 0, 160, 120);
    Machine()->Start(true);
    EXPECT_TRUE(Machine()->IsRunning());
    EXPECT_EQ(widget->minimumSize(), QSize(160, 120));
    EXPECT_EQ(widget->maximumSize(), QSize(160, 120));
}

// The stop's listeners are told in the order they registered. One may remove
// any listener, itself included, and add others, which hear the next stop.
TEST(StateMachineTest, StopListenersHearEachStopInOrderWhateverTheyAddOrRemove)
{
    StateMachine* machine = StateMachine::GetInstance();
    QStringList heard;
    // The ids are captured by reference, so the first lambda sees `second` and the third sees
    // `third`, even though they are assigned after the lambdas are made.
    int first = 0;
    int second = 0;
    int third = 0;
    // AddStopListener returns the id that RemoveStopListener takes.
    first = machine->AddStopListener([&] {
        heard << "first";
        machine->RemoveStopListener(second);
    });
    second = machine->AddStopListener([&] { heard << "second"; });
    third = machine->AddStopListener([&] {
        heard << "third";
        machine->RemoveStopListener(third);
        machine->AddStopListener([&] {
            heard << "added";
            machine->RemoveStopListener(first);
        });
    });
    // Stop 1: first removes second, and third removes itself and adds the new listener, which does
    // not hear this stop. Stop 2: first, then added, which removes first. Stop 3: only added is
    // left.
    for (const char* stop : { "first third", "first added", "added" }) {
        heard.clear();
        machine->Stop();
        EXPECT_EQ(heard.join(' ').toStdString(), stop);
    }
}
