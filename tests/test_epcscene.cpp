// The diagram's scene on a small scheme of its own: building and laying out,
// names, captions and aliases, and the event menus.

#include <QGraphicsTextItem>
#include <QTextBlock>
#include <QTextDocument>

#include "epc/EPCFlowView.h"
#include "epc/EPCNodeViews.h"
#include "program/CallsPlainTextEdit.h"
#include "program/EpcXmlItem.h"
#include "tests/EpcTestSupport.h"

using namespace EpcTest;

namespace {

const char* const Lights = "glEnable(GL_FOG):glEnable(GL_LIGHT1)";

// A vertex path through a function with an information input and an XOR
// branch; a side chain that joins it as a second input; a link that waits
// for an automatic route; three bad links.
QStringList SmallScheme()
{
    return {
        Item("glVertex", "EPCEvent", Link("out", "Check_between", "right:40:down:60:right:30"), "x=\"100\" y=\"100\""),
        Item("Check_between", "EPCFunction",
             Link("in", "Is_between_glBegin_and_glEnd?", "up:100") + Link("out", "CheckBetweenXorBranch", "right:150")),
        Item("Is_between_glBegin_and_glEnd?", "EPCInformation",
             Link("out", "Nowhere", "up:10") + Link("out", "Mystery", "up:10") + Link("sideways", "Storing", "up:10")),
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

    std::unique_ptr<EPCGraphicsScene> scene;
    QStringList warnings;
};

} // namespace

TEST_F(EpcScene, NewItemsStandAtTheEndsOfTheirRoutes)
{
    const std::pair<const char*, QPointF> positions[] = {
        { "glVertex", { 100, 100 } }, { "Check_between", { 370, 160 } }, { "CheckBetweenXorBranch", { 720, 160 } },
        { "Is_between_glBegin_and_glEnd?", { 370, 340 } }, { "IgnoredGlVertexCommand", { 660, 440 } }, { "Storing", { 900, 160 } },
        { "Lights_flags", { 900, -70 } }, { "Setting_light_flag", { 1250, 160 } }, { Lights, { 1250, 390 } },
    };
    for (const auto& position : positions)
        EXPECT_EQ(View(position.first)->pos(), position.second) << position.first;
    // Flows by key, dashed where an information item is at either end.
    QStringList dashed;
    for (const QString& key : scene->GetFlows().keys())
        if (dynamic_cast<EPCInformationFlowView*>(View(key)))
            dashed << key;
    EXPECT_EQ(scene->GetFlows().size(), 9);
    EXPECT_EQ(scene->GetViews().size(), 18);
    EXPECT_EQ(dashed, (QStringList { "Is_between_glBegin_and_glEnd?_Check_between", "Lights_flags_IgnoredGlVertexCommand",
                                     "Storing_Lights_flags" }));
    // The walk's order is every node's order of inputs.
    auto* storing = static_cast<EPCFunctionModel*>(Model("Storing"));
    EXPECT_EQ(storing->m_Inputs.first(), scene->GetFlows().value("CheckBetweenXorBranch_Storing"));
    auto* route = static_cast<EPCFlowView*>(View("glVertex_Check_between"));
    EXPECT_EQ(route->GetFirstLine(), QPointF(300, 140));
    EXPECT_EQ(route->GetLastLine(), QPointF(370, 200));
    EXPECT_EQ(warnings, (QStringList { "nextItem->m_Name = \"Nowhere\"", "epcwidget : unrecognized epcXmlItem->m_Type" }));
    // Without a seed, or without a readable scheme, nothing is built.
    EXPECT_TRUE(BuildScheme({ Item("a", "EPCEvent", Link("out", "b", "up:10")), Item("b", "EPCEvent") })
                    ->GetItems().isEmpty());
    EXPECT_EQ(EPCGraphicsScene(nullptr, "no such file").items().size(), 1);
}

TEST_F(EpcScene, ItemsHaveOneModelNamesCaptionsAliasesAndMenus)
{
    EpcXmlItem again;
    again.m_Name = "Storing";
    again.m_Type = "EPCFunction";
    EXPECT_FALSE(scene->CreateItem(&again));
    EXPECT_EQ(scene->GetItems().size(), 9);
    EXPECT_EQ(Model("Is_between_glBegin_and_glEnd?")->GetName(), QStringLiteral("Is between glBegin and glEnd?"));
    EXPECT_EQ(Model("Storing")->GetName(), QStringLiteral("no_name"));
    const QMap<QString, QString> aliases { { "glVertex", "glVertex" }, { "IgnoredGlVertexCommand", "IgnoredGlVertexCommand" },
                                           { "glEnable(GL_FOG)", Lights }, { "glEnable(GL_LIGHT1)", Lights } };
    EXPECT_EQ(scene->GetEventAliases(), aliases);
    QGraphicsTextItem* caption = static_cast<EPCNodeView*>(View("Is_between_glBegin_and_glEnd?"))->GetTextItem();
    EXPECT_EQ(caption->toPlainText(), QStringLiteral("Is between glBegin and glEnd?"));
    EXPECT_EQ(caption->font().pointSize(), 16);
    EXPECT_EQ(caption->font().weight(), 75);
    EXPECT_EQ(caption->textWidth(), 200);
    EXPECT_EQ(caption->document()->firstBlock().blockFormat().alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(static_cast<EPCNodeView*>(View(Lights))->GetTextItem()->toPlainText(), QStringLiteral("glEnable"));
    EXPECT_EQ(ToDisplayName("Check_RGBA_mode__"), QStringLiteral("Check RGBA mode  "));

    // Event menus offer their calls and insert them.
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

    CallsPlainTextEdit::GetInstance()->InsertCallAfter(CallsTest::MakeCall("glFinish"));
    scene->FindEventView(Lights)->ProcessMenuChoice("Insert glDisable(GL_LIGHT1)");
    scene->FindEventView(Lights)->ProcessMenuChoice("Insert glEnable(GL_POINT_SMOOTH)");
    EXPECT_EQ(CallsTest::Lines(), (QStringList { "glFinish( );", "glDisable( GL_LIGHT1 );" }));
    CallsPlainTextEdit::DestroyInstance();
}
