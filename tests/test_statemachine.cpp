// The state machine: its table of attributes, its lookups by id, name and
// capability, its flags, and its reads from the rendering widget's context.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <typeinfo>

#include <QGLWidget>
#include <QPointer>
#include <QSet>
#include <QTest>

#include "CoreTestSupport.h"
#include "GLTestFixture.h"
#include "StateTestSupport.h"
#include "program/RenderingGLWidget.h"
#include "state/StateAttributes.h"

using namespace StateTest;

namespace {

StateMachine* Machine() { return StateMachine::GetInstance(); }

StateAttribute* Placeholder() { return Machine()->GetAttribute(StateAttributeTableSize); }

template <typename Class>
bool Is(StateAttribute* attribute)
{
    return dynamic_cast<Class*>(attribute) != nullptr;
}

const QString kIdentity = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ";

class StateMachineReadTest : public GLContextTest
{
protected:
    void TearDown() override { Machine()->SetInsideBeginEnd(false); }
};

} // namespace

// --- The table ------------------------------------------------------------------

TEST(StateMachineTest, EveryIdFindsItsOwnAttributeAndEveryOtherThePlaceholder)
{
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
        StateAttribute* a = Machine()->GetAttribute(id);
        ASSERT_NE(a, nullptr) << id;
        EXPECT_EQ(a->GetId(), id);
        EXPECT_NE(a, Placeholder()) << id;
    }
    ASSERT_NE(Placeholder(), nullptr);
    EXPECT_EQ(Placeholder()->GetId(), 259);
    EXPECT_TRUE(Is<StateAttribute_Error>(Placeholder()));
    for (StateAttributeId id : { 258, 259, 260, 1000, -1, -258, INT_MIN, INT_MAX })
        EXPECT_EQ(Machine()->GetAttribute(id), Placeholder()) << id;
    EXPECT_EQ(Machine()->GetAttribute(0)->GetName(), QString("GL_CURRENT_COLOR"));
    EXPECT_EQ(Machine()->GetAttribute(257)->GetName(), QString("GL_DEPTH_FUNC"));
}

TEST(StateMachineTest, TheTableHoldsOneObjectOfEachClassOrFamily)
{
    std::set<std::string> classes;
    QSet<QString> names;
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
        classes.insert(typeid(*Machine()->GetAttribute(id)).name());
        names.insert(Machine()->GetAttribute(id)->GetName());
    }
    classes.insert(typeid(*Placeholder()).name());
    EXPECT_EQ(classes.size(), size_t(159));
    EXPECT_EQ(names.size(), StateAttributeCount) << "no two attributes share a name";

    const std::pair<StateAttributeId, bool (*)(StateAttribute*)> rows[] = {
        { 0, &Is<StateAttribute_CurrentColor> },         { 1, &Is<StateAttribute_ColorClearValue> },
        { 34, &Is<StateAttribute_RgbaMode> },            { 106, &Is<StateAttribute_SpotCutoff_Light> },
        { 141, &Is<StateAttribute_ColorMaterialParameter> }, { 142, &Is<StateAttribute_ColorMaterialFace> },
        { 189, &Is<StateAttribute_glGetError> },         { 192, &Is<StateAttribute_glGetPolygonStipple> },
        { 211, &Is<StateAttribute_MaxPixelMapTable> },   { 236, &Is<StateAttribute_ReadBuffer> },
        { 257, &Is<StateAttribute_DepthFunc> },
    };
    for (const auto& [id, isClass] : rows)
        EXPECT_TRUE(isClass(Machine()->GetAttribute(id))) << id;
}

TEST(StateMachineTest, ParametrisedObjectsCarryTheirIdNameAndTarget)
{
    // The 80 light objects: ten classes of eight, light by light.
    const std::pair<const char*, int> parameters[] = {
        { "GL_AMBIENT", 4 },        { "GL_DIFFUSE", 4 },         { "GL_SPECULAR", 4 },
        { "GL_POSITION", 4 },       { "GL_SPOT_DIRECTION", 3 },  { "GL_SPOT_EXPONENT", 1 },
        { "GL_SPOT_CUTOFF", 1 },    { "GL_CONSTANT_ATTENUATION", 1 }, { "GL_LINEAR_ATTENUATION", 1 },
        { "GL_QUADRATIC_ATTENUATION", 1 },
    };
    for (int k = 0; k < 10; ++k) {
        for (int n = 0; n < 8; ++n) {
            StateAttribute* a = Machine()->GetAttribute(51 + 8 * k + n);
            EXPECT_EQ(a->GetName(), QString("%1(GL_LIGHT%2)").arg(parameters[k].first).arg(n));
            EXPECT_EQ(a->GetSize(), parameters[k].second) << a->GetId();
            EXPECT_EQ(a->GetTarget(), GLenum(GL_LIGHT0 + n));
            EXPECT_EQ(a->GetDescription(), QString("Lighting parameters"));
            EXPECT_EQ(a->GetFunctionId(), 41);
        }
    }
    const struct
    {
        StateAttributeId id;
        const char* name;
        GLenum target;
        int size;
    } objects[] = {
        { 138, "GL_EMISSION(GL_BACK)", GL_BACK, 4 }, { 140, "GL_SHININESS(GL_BACK)", GL_BACK, 1 },
        { 145, "GL_TEXTURE_GEN_MODE(GL_S)", GL_S, 1 }, { 156, "GL_EYE_PLANE(GL_Q)", GL_Q, 4 },
        { 164, "equation(GL_CLIP_PLANE0)", GL_CLIP_PLANE0, 4 },
        { 212, "glGetPixelMap(GL_PIXEL_MAP_I_TO_I)", GL_PIXEL_MAP_I_TO_I, 1024 },
        { 237, "GL_TEXTURE_MAG_FILTER(GL_TEXTURE_1D)", GL_TEXTURE_1D, 1 },
        { 238, "GL_TEXTURE_MAG_FILTER(GL_TEXTURE_2D)", GL_TEXTURE_2D, 1 },
        { 240, "GL_TEXTURE_MIN_FILTER(GL_TEXTURE_2D)", GL_TEXTURE_2D, 1 },
        { 242, "GL_TEXTURE_ENV_COLOR(GL_TEXTURE_ENV)", GL_TEXTURE_ENV, 4 },
        // Objects of one-object classes have no target.
        { StateAttributeId_Light3, "GL_LIGHT3", 0, 1 }, { StateAttributeId_ClipPlane2, "GL_CLIP_PLANE2", 0, 1 },
    };
    for (const auto& o : objects) {
        StateAttribute* a = Machine()->GetAttribute(o.id);
        EXPECT_EQ(a->GetId(), o.id);
        EXPECT_EQ(a->GetName(), QString(o.name)) << o.id;
        EXPECT_EQ(a->GetTarget(), o.target) << o.id;
        EXPECT_EQ(a->GetSize(), o.size) << o.id;
    }
}

TEST(StateMachineTest, AttributesDescribeThemselvesWithTheirConstants)
{
    const struct
    {
        StateAttributeId id;
        int size;
        GLenum query;
        int type;
        const char* group;
        int setter;
    } rows[] = {
        { 0, 4, GL_CURRENT_COLOR, GLType_GLfloatPtr, "Current color", 1 },
        { 5, 16, GL_TEXTURE_MATRIX, GLType_GLfloatPtr, "Textures matrix stack", 12 },
        { 16, 2, GL_MAP1_GRID_DOMAIN, GLType_GLfloatPtr, "NOT IMPLEMENTED", 96 },
        { 19, 1, GL_COLOR_MATERIAL, GLType_GLbooleanPtr, "Color material flag", 27 },
        { 48, 4, GL_LIGHT_MODEL_AMBIENT, GLType_GLfloatPtr, "Lighting parameters", 42 },
        { 141, 1, GL_COLOR_MATERIAL_PARAMETER, GLType_GLintPtr, "Color material", 27 },
        { 166, 4, 0, GLType_GLdoublePtr, "Clipping values", 44 },
        { 170, 1, GL_NAME_STACK_DEPTH, GLType_GLintPtr, "Selection buffer", 96 },
        { 187, 4, GL_CURRENT_RASTER_POSITION, GLType_GLfloatPtr, "daada", 30 },
        { 189, 1, 0, GLType_GLintPtr, "daada", 96 },
        { 191, 1, GL_LINE_STIPPLE_REPEAT, GLType_GLfloatPtr, "Line stipple", 58 },
        { 192, 1024, 0, GLType_GLubytePtr, "Polygon stipple", 59 },
        { 194, 1, GL_POLYGON_OFFSET_FILL, GLType_GLbooleanPtr, "Polygon smooth flag", 22 },
        { 242, 4, GL_TEXTURE_ENV_COLOR, GLType_GLfloatPtr, "Tex environment values", 68 },
        { 256, 1, GL_ALPHA_TEST_REF, GLType_GLfloatPtr, "Alpha function", 83 },
    };
    for (const auto& row : rows) {
        StateAttribute* a = Machine()->GetAttribute(row.id);
        EXPECT_EQ(a->GetSize(), row.size) << row.id;
        EXPECT_EQ(a->GetGLEnum(), row.query) << row.id;
        EXPECT_EQ(a->GetType(), row.type) << row.id;
        EXPECT_EQ(a->GetDescription(), QString(row.group)) << row.id;
        EXPECT_EQ(a->GetFunctionId(), row.setter) << row.id;
        EXPECT_EQ(a->GetAuxValue(), 0) << row.id;
    }
}

// --- Lookups --------------------------------------------------------------------

TEST(StateMachineTest, FindingByNameIsExactAndTheNameListIsSortedByCodeUnits)
{
    EXPECT_EQ(Machine()->FindAttributeByName("GL_BLEND"), Machine()->GetAttribute(30));
    for (const char* miss : { "gl_blend", "GL_BLEND ", "GL_BLEN", "", "ERROR", "GL_AMBIENT" })
        EXPECT_EQ(Machine()->FindAttributeByName(QString::fromLatin1(miss)), nullptr) << miss;
    QStringList expected;
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
        StateAttribute* a = Machine()->GetAttribute(id);
        EXPECT_EQ(Machine()->FindAttributeByName(a->GetName()), a) << id;
        expected << a->GetName();
    }
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
    const QStringList& names = Machine()->GetNameList();
    EXPECT_EQ(names, expected);
    // The lower-case names come after every GL_ name.
    ASSERT_EQ(names.size(), 258);
    EXPECT_EQ(names.first(), QString("GL_ALIASED_POINT_SIZE_RANGE"));
    EXPECT_EQ(names.at(258 - 6 - 12 - 1), QString("GL_ZOOM_Y"));
    EXPECT_EQ(names.at(258 - 6 - 12), QString("equation(GL_CLIP_PLANE0)"));
    EXPECT_EQ(names.at(258 - 12), QString("glGetError"));
    EXPECT_EQ(names.last(), QString("glGetPolygonStipple"));
}

TEST(StateMachineTest, TheCapabilityTableKnowsExactly39Values)
{
    const std::pair<GLenum, StateAttributeId> capabilities[] = {
        { GL_POINT_SMOOTH, 179 }, { GL_LINE_SMOOTH, 182 }, { GL_LINE_STIPPLE, 23 }, { GL_POLYGON_SMOOTH, 193 },
        { GL_POLYGON_STIPPLE, 24 }, { GL_CULL_FACE, 22 }, { GL_LIGHTING, 18 }, { GL_LIGHT_MODEL_LOCAL_VIEWER, 49 },
        { GL_LIGHT_MODEL_TWO_SIDE, 50 }, { GL_LIGHT_MODEL_AMBIENT, 48 }, { GL_COLOR_MATERIAL, 19 }, { GL_FOG, 25 },
        { GL_DEPTH_TEST, 29 }, { GL_STENCIL_TEST, 28 }, { GL_NORMALIZE, 20 }, { GL_ALPHA_TEST, 27 },
        { GL_DITHER, 31 }, { GL_BLEND, 30 }, { GL_INDEX_LOGIC_OP, 32 }, { GL_COLOR_LOGIC_OP, 33 },
        { GL_SCISSOR_TEST, 26 }, { GL_TEXTURE_GEN_S, 36 }, { GL_TEXTURE_GEN_T, 37 }, { GL_TEXTURE_GEN_R, 38 },
        { GL_TEXTURE_GEN_Q, 39 }, { GL_MODELVIEW, 2 }, { GL_PROJECTION, 2 }, { GL_TEXTURE, 2 },
        { GL_POLYGON_OFFSET_POINT, 196 }, { GL_POLYGON_OFFSET_LINE, 195 }, { GL_LIGHT0, 40 }, { GL_LIGHT1, 41 },
        { GL_LIGHT2, 42 }, { GL_LIGHT3, 43 }, { GL_LIGHT4, 44 }, { GL_LIGHT5, 45 }, { GL_LIGHT6, 46 },
        { GL_LIGHT7, 47 }, { GL_POLYGON_OFFSET_FILL, 194 },
    };
    for (const auto& [cap, index] : capabilities) {
        StateAttribute* a = Machine()->GetAttributeByCap(cap);
        ASSERT_NE(a, nullptr) << std::hex << cap;
        EXPECT_EQ(a->GetId(), index) << std::hex << cap;
        if (index != StateAttributeId_MatrixMode) {
            EXPECT_EQ(a->GetGLEnum(), cap);
        }
    }
    CoreTest::MessageCollector warnings(QtWarningMsg);
    int known = 0;
    for (GLenum cap = 0; cap < 0x10000; ++cap)
        known += Machine()->GetAttributeByCap(cap) ? 1 : 0;
    EXPECT_EQ(known, 39);
    EXPECT_EQ(warnings.Messages().size(), 0x10000 - 39);
}

TEST(StateMachineTest, ACapabilityWithoutAttributeWarnsOnceAndGivesNull)
{
    for (GLenum cap : { GLenum(GL_CLIP_PLANE0), GLenum(GL_CLIP_PLANE5), GLenum(GL_MAP1_VERTEX_3),
                        GLenum(GL_MAP1_INDEX), GLenum(GL_TEXTURE_1D), GLenum(GL_TEXTURE_2D), GLenum(GL_AUTO_NORMAL),
                        GLenum(GL_RGBA_MODE), GLenum(0), GLenum(0xFFFFFFFFu) }) {
        CoreTest::MessageCollector warnings(QtWarningMsg);
        EXPECT_EQ(Machine()->GetAttributeByCap(cap), nullptr) << std::hex << cap;
        EXPECT_EQ(warnings.Messages(), QStringList{ "Warning in OpenGLCall_glEnable: Not recognized cap!\n" })
            << std::hex << cap;
    }
}

TEST(StateMachineTest, ANewMachineHasEveryFlagCleared)
{
    StateMachine::DestroyInstance();
    EXPECT_FALSE(StateMachine::HasInstance());
    StateMachine* machine = StateMachine::GetInstance();
    EXPECT_TRUE(StateMachine::HasInstance());
    EXPECT_FALSE(machine->IsInitialized());
    EXPECT_FALSE(machine->IsInsideBeginEnd());
    EXPECT_FALSE(machine->IsRunning());
    EXPECT_EQ(StateMachine::GetInstance(), machine);
    StateMachine::DestroyInstance();
    EXPECT_FALSE(StateMachine::HasInstance());
}

// --- Reads ------------------------------------------------------------------------

TEST_F(StateMachineReadTest, TheFirstFullReadFillsBothSetsOnceAfterEachStart)
{
    StateMachine* machine = Machine();
    machine->Start(false); // a stop: fresh widget and context, flags cleared
    EXPECT_FALSE(machine->IsInitialized());
    EXPECT_FALSE(machine->IsRunning());
    MakeCurrent();
    StateAttribute* color = Attribute(StateAttributeId_CurrentColor);
    glColor4f(0.5f, 0.5f, 0.25f, 1.0f);
    DrainGLErrors();
    // Nothing is read between glBegin and glEnd; the first read after does
    // the full read.
    StateAttribute* width = Attribute(StateAttributeId_LineWidth);
    width->m_SimFloatValue[0] = 9.0f;
    machine->SetInsideBeginEnd(true);
    machine->InitializeFromOpenGL();
    EXPECT_FALSE(machine->IsInitialized());
    EXPECT_EQ(width->ToString(true), QString("9 (Simulation)"));
    machine->SetInsideBeginEnd(false);
    machine->InitializeFromOpenGL();
    EXPECT_TRUE(machine->IsInitialized());
    EXPECT_EQ(width->ToString(true), QString("1 (Simulation)"));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(color->ToString(false), QString("0.5 0.5 0.25 1 "));
    EXPECT_EQ(color->ToString(true), QString("0.5 0.5 0.25 1 (Simulation)"));
    EXPECT_EQ(Attribute(StateAttributeId_glGetError)->ToString(true), QString("GL_NO_ERROR (Simulation)"));
    EXPECT_EQ(Attribute(StateAttributeId_glGetPolygonStipple)->ToString(true),
              Repeated("255", 128) + Repeated("0", 896) + "(Simulation)");

    // A second read in the same run changes nothing.
    glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
    machine->InitializeFromOpenGL();
    EXPECT_EQ(color->ToString(false), QString("0.5 0.5 0.25 1 "));

    // A stop and a start: the next read covers the fresh context.
    machine->Start(false);
    machine->Start(true);
    EXPECT_TRUE(machine->IsRunning());
    EXPECT_FALSE(machine->IsInitialized());
    MakeCurrent();
    machine->InitializeFromOpenGL();
    EXPECT_EQ(color->ToString(true), QString("1 1 1 1 (Simulation)"));
}

TEST_F(StateMachineReadTest, UpdatingReadsTheListedIdsUpToTheFirstBadOne)
{
    StateMachine* machine = Machine();
    StateAttribute* modelview = Attribute(StateAttributeId_ModelviewMatrix);
    StateAttribute* texture = Attribute(StateAttributeId_TextureMatrix);
    EXPECT_EQ(ReadText(modelview), kIdentity);
    EXPECT_EQ(ReadText(texture), kIdentity);
    modelview->CopyToSimulated();
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1.0f, 2.0f, 3.0f);
    glMatrixMode(GL_TEXTURE);
    glTranslatef(4.0f, 5.0f, 6.0f);
    glMatrixMode(GL_MODELVIEW);

    machine->UpdateAttributes({ 3, 300, 5 });
    EXPECT_EQ(modelview->ToString(false), QString("1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1 "));
    EXPECT_EQ(modelview->ToString(true), kIdentity + "(Simulation)");
    EXPECT_EQ(texture->ToString(false), kIdentity);
    machine->UpdateAttributes({ -1, 5 });
    EXPECT_EQ(texture->ToString(false), kIdentity);
    machine->UpdateAttributes({});
    machine->UpdateAttributes({ 5, 259, 3 });
    EXPECT_EQ(texture->ToString(false), QString("1 0 0 0 0 1 0 0 0 0 1 0 4 5 6 1 "));

    machine->SetInsideBeginEnd(true);
    glLoadIdentity();
    machine->UpdateAttributes({ 3 });
    machine->UpdateAttribute(3);
    EXPECT_EQ(modelview->ToString(false), QString("1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1 "));
    machine->SetInsideBeginEnd(false);
    machine->UpdateAttribute(3);
    EXPECT_EQ(modelview->ToString(false), kIdentity);
    EXPECT_EQ(modelview->ToString(true), kIdentity + "(Simulation)");

    for (StateAttributeId id : { 258, 259, -1, 100000 })
        machine->UpdateAttribute(id); // reads nothing, and never the placeholder
    EXPECT_EQ(Placeholder()->ToString(false), QString());
}

TEST_F(StateMachineReadTest, ReadsOutsideThePaintUseTheRenderingWidgetsContext)
{
    glColor4f(0.25f, 0.25f, 0.25f, 1.0f);
    QGLWidget other;
    other.resize(64, 64);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    other.makeCurrent();
    glColor4f(0.75f, 0.0f, 0.0f, 0.0f);
    Machine()->UpdateAttribute(StateAttributeId_CurrentColor);
    EXPECT_EQ(Attribute(StateAttributeId_CurrentColor)->ToString(false), QString("0.25 0.25 0.25 1 "));
    other.makeCurrent();
    Machine()->UpdateAttributes({ StateAttributeId_CurrentColor });
    EXPECT_EQ(Attribute(StateAttributeId_CurrentColor)->ToString(false), QString("0.25 0.25 0.25 1 "));
}

TEST_F(StateMachineReadTest, StartFixesTheWidgetAndStopRenewsItAndClearsTheFlags)
{
    StateMachine* machine = Machine();
    int stops = 0;
    int removedCalls = 0;
    const int handle = machine->AddStopListener([&stops] { ++stops; });
    machine->RemoveStopListener(machine->AddStopListener([&removedCalls] { ++removedCalls; }));
    machine->RemoveStopListener(12345); // no such listener

    machine->Start(true);
    EXPECT_TRUE(machine->IsRunning());
    RenderingGLWidget* widget = RenderingGLWidget::Singleton();
    GLint viewport[4] = {};
    widget->makeCurrent();
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(widget->minimumSize(), QSize(viewport[2], viewport[3]));
    EXPECT_EQ(widget->maximumSize(), QSize(viewport[2], viewport[3]));
    machine->SetInsideBeginEnd(true);
    machine->InitializeFromOpenGL();

    QPointer<RenderingGLWidget> old(widget);
    machine->Start(false);
    EXPECT_TRUE(old.isNull()); // the old widget is gone
    EXPECT_FALSE(machine->IsRunning());
    EXPECT_FALSE(machine->IsInsideBeginEnd());
    EXPECT_FALSE(machine->IsInitialized());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(removedCalls, 0);
    EXPECT_EQ(RenderingGLWidget::Singleton()->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    machine->Stop();
    EXPECT_EQ(stops, 2);
    machine->RemoveStopListener(handle);
    machine->Stop();
    EXPECT_EQ(stops, 2);
}
