// The diagram's scene on a small scheme of its own: building and laying out,
// lighting the event of a call, dimming, the pictures by state and the
// event menus.

#include <QGraphicsColorizeEffect>
#include <QGraphicsTextItem>
#include <QSignalSpy>

#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "epc/EPCConnectorViews.h"
#include "epc/EPCFlowView.h"
#include "epc/EPCNodeViews.h"
#include "program/CallsPlainTextEdit.h"
#include "program/EpcXmlItem.h"
#include "tests/EpcTestSupport.h"

using namespace EpcTest;

namespace {

const char* const Lights = "glEnable(GL_FOG):glEnable(GL_LIGHT1)";

// A vertex path through a function with an information input and an XOR
// branch, a state-setting side chain that joins it as a second input, a
// link that waits for an automatic route and three bad links.
QStringList SmallScheme()
{
    return {
        Item("glVertex", "EPCEvent", Link("out", "Check_between", "right:40:down:60:right:30"), "x=\"100\" y=\"100\""),
        Item("Check_between", "EPCFunction",
             Link("in", "Is_between_glBegin_and_glEnd?", "up:100")
                 + Link("out", "CheckBetweenXorBranch", "right:150")),
        Item("Is_between_glBegin_and_glEnd?", "EPCInformation",
             Link("out", "Nowhere", "up:10") + Link("out", "Mystery", "up:10")
                 + Link("sideways", "Check_between", "up:10")),
        Item("Mystery", "EPCMystery"),
        Item("CheckBetweenXorBranch", "EPCXorBranch",
             Link("out", "IgnoredGlVertexCommand", "down:200", "flow_begin_name=\"IsNotBetween\"")
                 + Link("out", "Storing", "right:100", "flow_begin_name=\"IsBetween\""),
             "function=\"IsBetweenGlBeginAndGlEnd\""),
        Item("IgnoredGlVertexCommand", "EPCEvent", Link("in", "Lights_flags", "auto_ver_to_ver")),
        Item("Storing", "EPCFunction",
             Link("out", "Lights_flags", "up:150") + Link("in", "Setting_light_flag", "left:150")),
        Item("Setting_light_flag", "EPCFunction", Link("in", Lights, "up:150")),
        Item("Lights_flags", "EPCInformation"),
        Item(Lights, "EPCEvent"),
    };
}

OpenGLFunctionId Id(const char* name)
{
    return OpenGLFunctionRegistry::GetInstance()->FindByName(QString::fromLatin1(name))->GetId();
}

qint64 Shown(EPCViewItem* view)
{
    return view->pixmap().cacheKey();
}

qint64 Picture(const char* resource)
{
    return EPCPicture(QString::fromLatin1(resource)).cacheKey();
}

class EpcScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageCollector collect(QtWarningMsg);
        scene = BuildScheme(SmallScheme());
        warnings = Warnings(collect);
    }
    EPCViewItem* View(const QString& name) const { return scene->GetViews().value(name); }
    EPCModelItemObject* Model(const QString& name) const { return scene->GetItems().value(name); }
    bool Active(const QString& name) const { return Model(name)->GetState()->IsActive(); }

    std::unique_ptr<EPCGraphicsScene> scene;
    QStringList warnings;
};

} // namespace

TEST_F(EpcScene, NewItemsStandAtTheEndsOfTheirRoutes)
{
    const std::pair<const char*, QPointF> positions[] = {
        { "glVertex", { 100, 100 } },
        { "Check_between", { 370, 160 } },
        { "Is_between_glBegin_and_glEnd?", { 370, 340 } },
        { "CheckBetweenXorBranch", { 720, 160 } },
        { "IgnoredGlVertexCommand", { 660, 440 } },
        { "Storing", { 900, 160 } },
        { "Lights_flags", { 900, -70 } },
        { "Setting_light_flag", { 1250, 160 } },
        { Lights, { 1250, 390 } },
    };
    for (const auto& position : positions)
        EXPECT_EQ(View(position.first)->pos(), position.second) << position.first;
    EXPECT_EQ(scene->GetItems().size(), 9);
    EXPECT_EQ(scene->GetViews().size(), 18);

    // Flows by key, dashed where an information item is at either end.
    const std::pair<const char*, bool> flows[] = {
        { "glVertex_Check_between", false },
        { "Is_between_glBegin_and_glEnd?_Check_between", true },
        { "Check_between_CheckBetweenXorBranch", false },
        { "CheckBetweenXorBranch_IgnoredGlVertexCommand", false },
        { "CheckBetweenXorBranch_Storing", false },
        { "Storing_Lights_flags", true },
        { "Setting_light_flag_Storing", false },
        { "glEnable(GL_FOG):glEnable(GL_LIGHT1)_Setting_light_flag", false },
        { "Lights_flags_IgnoredGlVertexCommand", true },
    };
    EXPECT_EQ(scene->GetFlows().size(), 9);
    for (const auto& flow : flows) {
        ASSERT_TRUE(scene->GetFlows().contains(flow.first)) << flow.first;
        EXPECT_EQ(dynamic_cast<EPCInformationFlowView*>(View(flow.first)) != nullptr, flow.second) << flow.first;
    }
    // The walk's order is every node's order of inputs: the branch's flow
    // reached "Storing" before its own link from the event was drawn.
    auto* storing = static_cast<EPCFunctionModel*>(Model("Storing"));
    EXPECT_EQ(storing->m_Inputs.first(), scene->GetFlows().value("CheckBetweenXorBranch_Storing"));
    auto* route = static_cast<EPCFlowView*>(View("glVertex_Check_between"));
    EXPECT_EQ(route->GetFirstLine(), QPointF(300, 140));
    EXPECT_EQ(route->GetLastLine(), QPointF(370, 200));
    EXPECT_EQ(warnings, (QStringList { "nextItem->m_Name = \"Nowhere\"", "epcwidget : unrecognized epcXmlItem->m_Type" }));
    EXPECT_FALSE(scene->GetItems().contains("Mystery"));
}

TEST_F(EpcScene, ItemsAreCreatedOnceWithTheirNamesAndAliases)
{
    EpcXmlItem again;
    again.m_Name = "Storing";
    again.m_Type = "EPCFunction";
    EXPECT_FALSE(scene->CreateItem(&again));
    EXPECT_EQ(scene->GetItems().size(), 9);
    EXPECT_EQ(Model("Is_between_glBegin_and_glEnd?")->GetName(), QStringLiteral("Is between glBegin and glEnd?"));
    EXPECT_EQ(Model("Storing")->GetName(), QStringLiteral("no_name"));
    EXPECT_EQ(Model(Lights)->GetName(), QString(Lights));
    const QMap<QString, QString> aliases { { "glVertex", "glVertex" },
                                           { "IgnoredGlVertexCommand", "IgnoredGlVertexCommand" },
                                           { "glEnable(GL_FOG)", Lights },
                                           { "glEnable(GL_LIGHT1)", Lights } };
    EXPECT_EQ(scene->GetEventAliases(), aliases);
    auto* caption = static_cast<EPCNodeView*>(View("Is_between_glBegin_and_glEnd?"))->GetTextItem();
    EXPECT_EQ(caption->toPlainText(), QStringLiteral("Is between glBegin and glEnd?"));
    EXPECT_EQ(caption->font().pointSize(), 16);
    EXPECT_EQ(caption->textWidth(), 200);
    EXPECT_EQ(static_cast<EPCNodeView*>(View(Lights))->GetTextItem()->toPlainText(), QStringLiteral("glEnable"));
    EXPECT_EQ(ToDisplayName("Check_RGBA_mode__"), QStringLiteral("Check RGBA mode  "));

    // A scheme without a seed, or that cannot be read, builds nothing.
    EXPECT_TRUE(BuildScheme({ Item("a", "EPCEvent", Link("out", "b", "up:10")), Item("b", "EPCEvent") })
                    ->GetItems()
                    .isEmpty());
    EPCGraphicsScene missing(nullptr, "no such file");
    EXPECT_TRUE(missing.GetViews().isEmpty());
    EXPECT_EQ(missing.items().size(), 1);
}

TEST_F(EpcScene, ACallLightsItsEventAndThePathBehindIt)
{
    QSignalSpy recorded(scene.get(), &EPCGraphicsScene::LastExecutedEventSet);
    StateMachine::GetInstance()->SetInsideBeginEnd(true);
    scene->ActivateEPCEvent(Id("glVertex4fv"), QString());
    StateMachine::GetInstance()->SetInsideBeginEnd(false);
    for (const char* lit : { "glVertex", "Check_between", "CheckBetweenXorBranch", "Storing", "Lights_flags" })
        EXPECT_TRUE(Active(lit)) << lit;
    EXPECT_FALSE(Active("IgnoredGlVertexCommand"));
    EXPECT_EQ(scene->GetLastExecutedEvent(), Model("glVertex"));
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_EQ(recorded[0][0].toBool(), true);

    // Pictures by state: red and tinted when fully lit; an information node
    // has no marks, so it shows blue.
    auto* function = static_cast<EPCNodeView*>(View("Check_between"));
    EXPECT_EQ(Shown(function), Picture(":/images/EPCFunctionRed"));
    EXPECT_TRUE(function->GetEffect()->isEnabled());
    EXPECT_EQ(Shown(View("CheckBetweenXorBranch")), Picture(":/images/EPCXorRed"));
    EXPECT_EQ(Shown(View("Lights_flags")), Picture(":/images/EPCInfoBlue"));
    EXPECT_EQ(Shown(View("glVertex")), Picture(":/images/EPCEventRed"));
    // From fully lit to partly lit the tint stays; inactive takes it off.
    EPCState partly;
    partly.SetMarks({ 0, 1 });
    partly.SetActive();
    Model("Check_between")->SetState(partly);
    function->UpdateView();
    EXPECT_EQ(Shown(function), Picture(":/images/EPCFunctionBlue"));
    EXPECT_TRUE(function->GetEffect()->isEnabled());

    // glDisable lights the glEnable event of its capability; the last path
    // goes dark.
    scene->ActivateEPCEvent(Id("glDisable"), "GL_LIGHT1");
    EXPECT_EQ(scene->GetLastExecutedEvent(), Model(Lights));
    EXPECT_FALSE(Active("Check_between"));
    EXPECT_EQ(Shown(function), Picture(":/images/EPCFunction"));
    EXPECT_FALSE(function->GetEffect()->isEnabled());
    EXPECT_EQ(Shown(View("CheckBetweenXorBranch")), Picture(":/images/EPCXor"));
    // A function takes the state of its first input: the vertex path's.
    EXPECT_TRUE(Active("Setting_light_flag"));
    EXPECT_FALSE(Active("Storing"));

    // A call without an event: the path goes dark, the event stays recorded.
    for (const auto& call : { std::make_pair("glFinish", ""), std::make_pair("glEnable", "GL_TEXTURE_2D") }) {
        MessageCollector collect(QtWarningMsg);
        scene->ActivateEPCEvent(Id(call.first), call.second);
        const QString name = QString(call.first) + (*call.second ? QString("(%1)").arg(call.second) : QString());
        EXPECT_EQ(Warnings(collect), QStringList { "Warning in EPCScene: Not found epc event with name = \"" + name + "\"" });
    }
    EXPECT_FALSE(Active("Setting_light_flag"));
    EXPECT_EQ(scene->GetLastExecutedEvent(), Model(Lights));
    EXPECT_EQ(recorded.size(), 2);

    EXPECT_NE(scene->FindEventView("glVertex"), nullptr);
    for (const char* name : { "glVertex4f", "Check_between", "glEnable(GL_FOG)", "" })
        EXPECT_EQ(scene->FindEventView(name), nullptr) << name;
}

TEST_F(EpcScene, DimmingGreysInactiveNodesButNotConnectors)
{
    scene->ActivateEPCEvent(Id("glEnable"), "GL_FOG");
    scene->DimInactive();
    EXPECT_EQ(Shown(View("glVertex")), Picture(":/images/EPCEventGray"));
    EXPECT_EQ(Shown(View("Check_between")), Picture(":/images/EPCFunctionGray"));
    EXPECT_EQ(Shown(View("Is_between_glBegin_and_glEnd?")), Picture(":/images/EPCInfoGray"));
    EXPECT_EQ(Shown(View("CheckBetweenXorBranch")), Picture(":/images/EPCXor"));
    EXPECT_EQ(Shown(View("Setting_light_flag")), Picture(":/images/EPCFunctionRed"));
    // A stop with dimming on greys everything once nothing is active.
    scene->DeactivateLastExecutedEvent();
    scene->SetLastExecutedEvent(nullptr);
    EXPECT_EQ(Shown(View("Setting_light_flag")), Picture(":/images/EPCFunctionGray"));
    EXPECT_EQ(scene->GetLastExecutedEvent(), nullptr);
    scene->UndimInactive();
    EXPECT_FALSE(scene->IsDimInactive());
    EXPECT_EQ(Shown(View("Setting_light_flag")), Picture(":/images/EPCFunction"));
    EXPECT_EQ(Shown(View(Lights)), Picture(":/images/EPCEvent"));
}

TEST_F(EpcScene, EventMenusOfferTheirCallsAndInsertThem)
{
    auto entries = [this](const char* name) {
        QStringList texts;
        for (QAction* action : scene->FindEventView(name)->GetMenu()->actions())
            texts << action->text();
        return texts;
    };
    EXPECT_EQ(entries(Lights), (QStringList { "Insert glEnable(GL_FOG)", "Insert glDisable(GL_FOG)",
                                              "Insert glEnable(GL_LIGHT1)", "Insert glDisable(GL_LIGHT1)" }));
    EXPECT_EQ(entries("glVertex"), QStringList { "&Insert glVertex" });
    EXPECT_EQ(scene->FindEventView("glVertex")->GetMenu()->actions()[0]->statusTip(), QStringLiteral("Insert call"));
    EXPECT_TRUE(entries("IgnoredGlVertexCommand").isEmpty());

    CallsPlainTextEdit* editor = CallsPlainTextEdit::GetInstance();
    editor->InsertCallAfter(CallsTest::MakeCall("glFinish"));
    scene->FindEventView(Lights)->ProcessMenuChoice("Insert glDisable(GL_LIGHT1)");
    scene->FindEventView(Lights)->ProcessMenuChoice("Insert glEnable(GL_POINT_SMOOTH)");
    EXPECT_EQ(CallsTest::Lines(), (QStringList { "glFinish( );", "glDisable( GL_LIGHT1 );" }));
    CallsPlainTextEdit::DestroyInstance();
}
