// The state machine: its table of attributes, its lookups by id, name and
// capability, and its reads from the rendering widget's context.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <climits>
#include <set>

#include <QGLWidget>
#include <QPointer>
#include <QRegularExpression>

#include "CoreTestSupport.h"
#include "GLTestFixture.h"
#include "StateTestSupport.h"
#include "core/OpenGLDefines.h"
#include "core/SymbolicValue.h"
#include "program/RenderingGLWidget.h"

using namespace StateTest;

namespace {

StateMachine* Machine() { return StateMachine::GetInstance(); }

QString Describe(const StateAttribute* a)
{
    return QString("%1 %2 0x%3 %4 %5 %6").arg(a->GetName()).arg(a->GetSize()).arg(a->GetGLEnum(), 0, 16).arg(a->GetType())
        .arg(a->GetDescription()).arg(a->GetFunctionId());
}

const QString kIdentity = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ";

class StateMachineReadTest : public GLContextTest
{
protected:
    void TearDown() override { Machine()->SetInsideBeginEnd(false); }
};

} // namespace

TEST(StateMachineTest, EveryIdAndNameFindsItsOwnAttributeAndEveryOtherIdThePlaceholder)
{
    StateAttribute* placeholder = Machine()->GetAttribute(StateAttributeCount);
    const QRegularExpression parametrised("^\\w+\\((GL_\\w+)\\)$");
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
        StateAttribute* a = Machine()->GetAttribute(id);
        ASSERT_TRUE(a && a != placeholder && a->GetId() == id) << id;
        EXPECT_EQ(Machine()->FindAttributeByName(a->GetName()), a) << id;
        // A parametrised object is named after its target.
        const QRegularExpressionMatch match = parametrised.match(a->GetName());
        EXPECT_EQ(match.hasMatch(), a->GetTarget() != 0) << id;
        if (match.hasMatch()) {
            GLuint target = 0;
            OpenGLDefines::GetInstance()->GetValue(match.captured(1))->GetValue()->GetGLuint(target);
            EXPECT_EQ(target, a->GetTarget()) << id;
        }
    }
    for (StateAttributeId id : { 258, 259, 1000, -1, INT_MIN, INT_MAX })
        EXPECT_EQ(Machine()->GetAttribute(id), placeholder) << id;
    const std::pair<StateAttributeId, const char*> rows[] = {
        { 106, "GL_SPOT_CUTOFF(GL_LIGHT7) 1 0x1206 19 Lighting parameters 41" },
        { 166, "equation(GL_CLIP_PLANE2) 4 0x0 21 Clipping values 44" }, { 189, "glGetError 1 0x0 18 daada 96" },
        { 192, "glGetPolygonStipple 1024 0x0 23 Polygon stipple 59" }, { 194, "GL_POLYGON_OFFSET_FILL 1 0x8037 15 Polygon smooth flag 22" },
        { 239, "GL_TEXTURE_MIN_FILTER(GL_TEXTURE_1D) 1 0x2801 18 Tex parameter 65" }, { 259, "ERROR 0 0x0 26 ERROR 96" },
    };
    for (const auto& [id, text] : rows)
        EXPECT_EQ(Describe(Machine()->GetAttribute(id)), QString::fromLatin1(text));
    // The placeholder reads nothing and prints no component.
    for (int code : { int(GLType_Any), int(GLType_GLfloatPtr), -7 })
        placeholder->ReadFromOpenGL(code);
    EXPECT_TRUE(placeholder->ToString(false).isEmpty() && placeholder->ToString(true) == "(Simulation)" && !placeholder->CreateCall());
    // Names are found exactly and listed by code units.
    for (const char* miss : { "gl_blend", "GL_BLEND ", "", "ERROR", "GL_AMBIENT" })
        EXPECT_EQ(Machine()->FindAttributeByName(QString::fromLatin1(miss)), nullptr) << miss;
    const QStringList& names = Machine()->GetNameList();
    ASSERT_EQ(names.size(), 258);
    for (int i = 1; i < names.size(); ++i)
        EXPECT_LT(QString::compare(names[i - 1], names[i]), 0) << qPrintable(names[i]) << ": sorted, no two alike";
    EXPECT_TRUE(names.first() == "GL_ALIASED_POINT_SIZE_RANGE" && names.at(239) == "GL_ZOOM_Y" && names.last() == "glGetPolygonStipple");
}

TEST(StateMachineTest, ThirtyNineCapabilitiesLeadToTheirFlagsAndEveryOtherWarns)
{
    CoreTest::MessageCollector warnings(QtWarningMsg);
    int known = 0;
    for (GLenum cap = 0; cap < 0x10000; ++cap) {
        const StateAttribute* a = Machine()->GetAttributeByCap(cap);
        known += a ? 1 : 0;
        // Each leads to the attribute read with the capability itself, but
        // the three matrix modes, which lead to the matrix mode.
        EXPECT_TRUE(!a || a->GetId() == StateAttributeId_MatrixMode || a->GetGLEnum() == cap) << std::hex << cap;
    }
    EXPECT_EQ(known, 39);
    EXPECT_EQ(warnings.Messages().size(), 0x10000 - 39);
    EXPECT_EQ(warnings.Messages().value(0), QString("Warning in OpenGLCall_glEnable: Not recognized cap!\n"));
    EXPECT_EQ(Machine()->GetAttributeByCap(GL_TEXTURE)->GetId(), StateAttributeId_MatrixMode);
    EXPECT_EQ(Machine()->GetAttributeByCap(0xFFFFFFFFu), nullptr);
}

TEST_F(StateMachineReadTest, TheFirstFullReadFillsBothSetsOnceAfterEachStart)
{
    StateMachine* machine = Machine();
    StateAttribute* color = Attribute(StateAttributeId_CurrentColor);
    QPointer<RenderingGLWidget> widget(RenderingGLWidget::Singleton());
    machine->SetInsideBeginEnd(true);
    machine->Start(false); // a stop: a fresh widget and context, every flag cleared
    EXPECT_FALSE(widget || machine->IsInitialized() || machine->IsRunning() || machine->IsInsideBeginEnd());
    MakeCurrent();
    glColor4f(0.5f, 0.5f, 0.25f, 1.0f);
    machine->SetInsideBeginEnd(true); // nothing is read between glBegin and glEnd
    machine->InitializeFromOpenGL();
    EXPECT_FALSE(machine->IsInitialized());
    machine->SetInsideBeginEnd(false);
    machine->InitializeFromOpenGL();
    EXPECT_TRUE(machine->IsInitialized());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(color->ToString(true), QString("0.5 0.5 0.25 1 (Simulation)"));
    EXPECT_EQ(Attribute(StateAttributeId_glGetPolygonStipple)->ToString(true), Repeated("255", 128) + Repeated("0", 896) + "(Simulation)");
    glColor4f(0, 0, 0, 0); // a second read in the same run changes nothing
    machine->InitializeFromOpenGL();
    EXPECT_EQ(color->ToString(false), QString("0.5 0.5 0.25 1 "));
    machine->Start(false);
    machine->Start(true);
    EXPECT_TRUE(machine->IsRunning() && !machine->IsInitialized());
    MakeCurrent();
    machine->InitializeFromOpenGL();
    EXPECT_EQ(color->ToString(true), QString("1 1 1 1 (Simulation)"));
}

TEST_F(StateMachineReadTest, UpdatingReadsTheListedIdsUpToTheFirstBadOneInTheWidgetsContext)
{
    StateAttribute* modelview = Attribute(StateAttributeId_ModelviewMatrix);
    StateAttribute* texture = Attribute(StateAttributeId_TextureMatrix);
    ReadText(texture);
    ReadText(modelview);
    modelview->CopyToSimulated();
    glTranslatef(1, 2, 3);
    glMatrixMode(GL_TEXTURE);
    glTranslatef(4, 5, 6);
    QGLWidget other; // another context current: the reads use the widget's
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    const QString moved = "1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1 ";
    const std::pair<QVector<StateAttributeId>, QString> updates[] = { { { 3, 300, 5 }, kIdentity }, { { -1, 5 }, kIdentity },
        { { 5, 259, 3 }, "1 0 0 0 0 1 0 0 0 0 1 0 4 5 6 1 " } };
    for (const auto& [ids, textureText] : updates) {
        other.makeCurrent();
        Machine()->UpdateAttributes(ids);
        EXPECT_EQ(modelview->ToString(false), moved);
        EXPECT_EQ(texture->ToString(false), textureText);
    }
    EXPECT_EQ(modelview->ToString(true), kIdentity + "(Simulation)");
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Machine()->SetInsideBeginEnd(true);
    Machine()->UpdateAttributes({ 3 });
    Machine()->UpdateAttribute(3);
    EXPECT_EQ(modelview->ToString(false), moved);
    Machine()->SetInsideBeginEnd(false);
    other.makeCurrent();
    Machine()->UpdateAttribute(3);
    EXPECT_EQ(modelview->ToString(false), kIdentity);
    for (StateAttributeId id : { 258, 259, -1, 100000 })
        Machine()->UpdateAttribute(id); // reads nothing, and never the placeholder
}
