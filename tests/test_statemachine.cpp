// The state machine: its attributes by id, name and capability, and its reads
// from the rendering widget's context.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <climits>

#include <QGLWidget>
#include <QPointer>

#include "CoreTestSupport.h"
#include "GLTestFixture.h"
#include "StateTestSupport.h"

using namespace StateTest;

namespace {

StateMachine* Machine()
{
    return StateMachine::GetInstance();
}

const QString kIdentity = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ";

class StateMachineReadTest : public GLContextTest
{
protected:
    void TearDown() override { Machine()->SetInsideBeginEnd(false); }
};

} // namespace

TEST(StateMachineTest, LookupsByIdNameAndCapability)
{
    StateAttribute* placeholder = Machine()->GetAttribute(StateAttributeCount);
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id)
        ASSERT_TRUE(Machine()->GetAttribute(id) != placeholder &&
                    Machine()->FindAttributeByName(Machine()->GetAttribute(id)->GetName())->GetId() == id)
            << id;
    EXPECT_TRUE(Machine()->GetAttribute(259) == placeholder && Machine()->GetAttribute(-1) == placeholder &&
                Machine()->GetAttribute(INT_MIN) == placeholder);
    placeholder->ReadFromOpenGL(GLType_GLfloatPtr); // reads nothing, prints no component, makes no call
    EXPECT_TRUE(placeholder->GetName() == "ERROR" && placeholder->ToString(true) == "(Simulation)" &&
                !placeholder->CreateCall());
    EXPECT_TRUE(!Machine()->FindAttributeByName("gl_blend") && !Machine()->FindAttributeByName("GL_BLEND ") &&
                !Machine()->FindAttributeByName("ERROR"));
    const QStringList& names = Machine()->GetNameList();
    ASSERT_EQ(names.size(), 258);
    for (int i = 1; i < names.size(); ++i)
        EXPECT_LT(QString::compare(names[i - 1], names[i]), 0) << qPrintable(names[i]) << ": sorted, no two alike";
    // 39 capabilities lead to the attribute of their flag (the three matrix modes to the matrix mode); any other warns.
    CoreTest::MessageCollector warnings(QtWarningMsg);
    int known = 0;
    for (GLenum cap = 0; cap < 0x10000; ++cap) {
        const StateAttribute* a = Machine()->GetAttributeByCap(cap);
        known += a ? 1 : 0;
        EXPECT_TRUE(!a || a->GetId() == StateAttributeId_MatrixMode || a->GetGLEnum() == cap) << std::hex << cap;
    }
    EXPECT_TRUE(known == 39 && warnings.Messages().size() == 0x10000 - 39);
    EXPECT_EQ(Machine()->GetAttributeByCap(GL_TEXTURE)->GetId(), StateAttributeId_MatrixMode);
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
    // The full read refreshes a shown dialog's row once, after reading the row's values.
    static QString refreshed;
    StateAttribute::SetDialogRefresher(
        [](StateAttributesDialog*, const StateAttribute& a) { refreshed += a.ToString(false); });
    color->SetDialog(reinterpret_cast<StateAttributesDialog*>(&refreshed)); // never dereferenced
    color->SetDialogShown(true);
    machine->InitializeFromOpenGL();
    color->SetDialog(nullptr);
    StateAttribute::SetDialogRefresher(nullptr);
    EXPECT_EQ(refreshed.toStdString(), "0.5 0.5 0.25 1 ");
    EXPECT_TRUE(machine->IsInitialized() && glGetError() == GL_NO_ERROR);
    EXPECT_EQ(color->ToString(true), QString("0.5 0.5 0.25 1 (Simulation)"));
    EXPECT_EQ(Attribute(StateAttributeId_glGetPolygonStipple)->ToString(true),
              Repeated("255", 128) + Repeated("0", 896) + "(Simulation)");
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
    glTranslatef(1, 2, 3);
    glMatrixMode(GL_TEXTURE);
    glTranslatef(4, 5, 6);
    QGLWidget other; // another context current: the reads use the widget's
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    other.makeCurrent();
    Machine()->UpdateAttributes({ 3, 300, 5 });
    EXPECT_EQ(modelview->ToString(false), QString("1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1 "));
    EXPECT_EQ(texture->ToString(false), kIdentity);
    Machine()->SetInsideBeginEnd(true); // nothing is read between glBegin and glEnd
    Machine()->UpdateAttribute(5);
    EXPECT_EQ(texture->ToString(false), kIdentity);
    Machine()->SetInsideBeginEnd(false);
    Machine()->UpdateAttribute(5);
    EXPECT_EQ(texture->ToString(false), QString("1 0 0 0 0 1 0 0 0 0 1 0 4 5 6 1 "));
    for (StateAttributeId id : { 258, 259, -1, 100000 })
        Machine()->UpdateAttribute(id); // reads nothing, and never the placeholder
}

// The stop's listeners are told in the order they registered. One may remove
// any listener, itself included, and add others, which hear the next stop.
TEST(StateMachineTest, StopListenersHearEachStopInOrderWhateverTheyAddOrRemove)
{
    StateMachine* machine = StateMachine::GetInstance();
    QStringList heard;
    int first = 0, second = 0, third = 0;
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
    for (const char* stop : { "first third", "first added", "added" }) {
        heard.clear();
        machine->Stop();
        EXPECT_EQ(heard.join(' ').toStdString(), stop);
    }
}
