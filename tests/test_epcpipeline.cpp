// The built-in pipeline diagram: its items and layout, the names that tie it to the calls, the paths
// real calls light, and the decisions against the state real calls (or a simulated value) leave.

#include <functional>

#include <QRegularExpression>
#include <QSet>

#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLDefines.h"
#include "epc/EPCNodeViews.h"
#include "epc/EpcFunctionMap.h"
#include "state/StateAttribute.h"
#include "tests/EpcTestSupport.h"

using namespace EpcTest;

namespace {

class EpcPipeline : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        scene = std::make_unique<EPCGraphicsScene>(nullptr);
        QObject::connect(CallsModel::GetInstance(), &CallsModel::CallsExecuted, scene.get(),
                         [this](int id, const QString& argument) { scene->ActivateEPCEvent(id, argument); });
    }
    void ExpectLit(const std::vector<const char*>& lit, const std::vector<const char*>& dark) const
    {
        for (const auto& names : { std::make_pair(&lit, true), std::make_pair(&dark, false) })
            for (const char* name : *names.first)
                EXPECT_TRUE(scene->GetItems().value(name) && scene->GetItems().value(name)->GetState()->IsActive() == names.second) << name;
    }
    std::unique_ptr<EPCGraphicsScene> scene;
};

const Program Triangle = { { "glBegin", { "GL_TRIANGLES" } }, { "glColor4f", { "1", "0", "0", "1" } }, { "glVertex4f", { "-0.8", "-0.7", "0", "1" } } };

// A decision's answer (an XOR one is the one text) after a program, or a simulated value.
struct Decision { const char* function; Program program; QStringList expected; std::function<void()> simulate = nullptr; QString warning = QString(); };

Program Call(const char* name, const char* argument) { return { { name, { argument } } }; }
std::function<void()> SetSim(StateAttributeId id, GLint value)
{ return [id, value] { StateMachine::GetInstance()->GetAttribute(id)->m_SimIntValue[0] = value; }; }

class EpcDecisions : public ProgramTest { };

} // namespace

// The geometry is the scene test's; events start or end a path and are named by calls
// (or by the capabilities glEnable takes); each branch's decision answers with names of its outputs.
TEST_F(EpcPipeline, TheBuiltInDiagramIsLaidOutAndTiedToTheCallsAndDecisions)
{
    const QMap<QString, EPCModelItemObject*>& items = scene->GetItems();
    QMap<int, int> kinds;
    for (const EPCModelItemObject* item : items)
        ++kinds[item->GetType()];
    EXPECT_EQ(kinds, (QMap<int, int> { { EPCType_Event, 99 }, { EPCType_XorMerge, 33 }, { EPCType_XorBranch, 26 }, { EPCType_OrMerge, 2 },
                                       { EPCType_OrBranch, 3 }, { EPCType_Function, 159 }, { EPCType_Information, 73 },
                                       { EPCType_AndFork, 4 }, { EPCType_AndJoin, 4 } }));
    EXPECT_EQ(scene->GetViews().value("glVertex")->pos(), QPointF(100, 100));
    QStringList faults;
    // Captions show the name with spaces (their font, width and alignment are the scene test's).
    EXPECT_EQ(static_cast<EPCNodeView*>(scene->GetViews().value("Current_color"))->GetTextItem()->toPlainText(), QStringLiteral("Current color"));
    EXPECT_EQ(ToDisplayName("Check_RGBA_mode__"), QStringLiteral("Check RGBA mode  "));
    const QStringList ends = { "EndEvent", "FeedbackEndEvent", "IgnoredGlVertexCommand", "glSelectBufferErrorEndEvent" };
    QSet<QString> calls { "glStencilOp", "glStencilFunc", "glCopyPixels" }; // named without a call of their own
    for (int id = 0; id < 95; ++id)
        calls << OpenGLFunctionRegistry::GetInstance()->GetFunction(id)->GetBaseName();
    const QRegularExpression capability(QStringLiteral("^glEnable\\((GL_[A-Z0-9_]+)\\)$"));
    MessageCollector warnings(QtWarningMsg);
    for (auto it = items.constBegin(); it != items.constEnd(); ++it) {
        if (const auto* event = dynamic_cast<const EPCEventModel*>(it.value())) {
            const bool end = ends.contains(it.key());
            if (end ? !event->m_Input || event->m_Output : event->m_Input || !event->m_Output)
                faults << it.key() + " neither only starts nor only ends a path";
            for (const QString& part : it.key().split(QLatin1Char(':'))) {
                const QRegularExpressionMatch match = capability.match(part);
                if (!end && !calls.contains(part) && !(match.hasMatch() && OpenGLDefines::GetInstance()->Contains(match.captured(1))))
                    faults << part + " names no call";
            }
        }
        const auto* branch = dynamic_cast<const EPCBranchingModel*>(it.value());
        if (!branch || it.key() == QLatin1String("CheckRenderModeSelectionBufferXorBranch"))
            continue;
        QStringList answers;
        if (branch->GetType() == EPCType_XorBranch)
            answers << EpcFunctionMap::Instance()->EvaluateXorFunction(branch->m_FunctionName);
        else
            EpcFunctionMap::Instance()->EvaluateOrFunction(branch->m_FunctionName, &answers);
        for (const QString& answer : answers)
            if (!branch->m_Outputs.contains(answer))
                faults << it.key() + " answers " + answer;
    }
    EXPECT_EQ(Warnings(warnings).filter("Not recognized"), QStringList());
    EXPECT_EQ(faults, QStringList());
}

TEST_F(EpcPipeline, RealCallsLightTheirPathsAndCallsWithoutAnEventWarn)
{
    Run(Triangle);
    ExpectLit({ "glVertex", "Check_between", "CheckBetweenXorBranch", "Storing_object_coordinates", "AfterCheckBetweenAndFork",
                "Calculating_eye_coordinates", "BeforePrimitiveAssemblingAndJoin", "Primitive_assembling", "Shading", "Check_culling_flag",
                "Polygon_rasterization", "Line_rasterization", "Point_rasterization", "FragmentsXorMerge", "Frame_buffer_control",
                "Drawing_into_left_back_buffer", "Drawing_into_right_back_buffer", "Left_back_buffer", "Coloring_without_lighting" },
              { "IgnoredGlVertexCommand", "Lighting", "Polygon_culling", "Selection_encoding", "Feedback_encoding",
                "Drawing_into_left_front_buffer", "Fog_application" });
    EXPECT_TRUE(scene->GetItems().value("Frame_buffer_control")->GetState()->IsFullyLit()); // red all the way
    Run({ { "glEnd", {} }, { "glEnable", { "GL_LIGHTING" } } });
    Run(Triangle);
    ExpectLit({ "Check_color_material_flag", "Calculating_material", "Lighting", "Frame_buffer_control" },
              { "Coloring_without_lighting", "Calculating_color_material" });
    // Outside glBegin/glEnd the vertex is ignored.
    Run({ { "glEnd", {} }, { "glVertex4f", { "0", "0", "0", "1" } } });
    ExpectLit({ "glVertex", "Check_between", "IgnoredGlVertexCommand" }, { "Storing_object_coordinates" });
    // Capability calls light their events (one of several names too); calls without an event warn.
    const char* const lights = "glEnable(GL_LIGHT0):glEnable(GL_LIGHT1):glEnable(GL_LIGHT2):glEnable(GL_LIGHT3):"
                               "glEnable(GL_LIGHT4):glEnable(GL_LIGHT5):glEnable(GL_LIGHT6):glEnable(GL_LIGHT7)";
    Run({ { "glEnable", { "GL_FOG" } } });
    ExpectLit({ "glEnable(GL_FOG)", "Enabling_fog_flag", "Fog_flag" }, { "Check_fog_flag" });
    Run({ { "glDisable", { "GL_LIGHT0" } } });
    ExpectLit({ lights, "Setting_light_flag", "Lights_flags" }, { "glEnable(GL_FOG)", "Fog_flag" });
    EXPECT_EQ(scene->GetLastExecutedEvent(), scene->GetItems().value(lights));
    // A call without an event darkens the path; its event stays recorded.
    MessageCollector warnings(QtWarningMsg);
    Run({ { "glFinish", {} }, { "glEnable", { "GL_TEXTURE_2D" } } });
    const QString missing = "Warning in EPCScene: Not found epc event with name = \"%1\"";
    EXPECT_EQ(Warnings(warnings).filter("EPCScene"), (QStringList { missing.arg("glFinish"), missing.arg("glEnable(GL_TEXTURE_2D)") }));
    ExpectLit({}, { lights, "Lights_flags" });
    EXPECT_EQ(scene->GetLastExecutedEvent(), scene->GetItems().value(lights));
    for (const char* name : { "glVertex4f", "Check_between", "glEnable(GL_LIGHT0)", "" })
        EXPECT_EQ(scene->FindEventView(name), nullptr) << name;
}

TEST_F(EpcDecisions, AnswerFromTheStateAsItIsNow)
{
    const std::vector<Decision> xorRows = {
        // A flag as a real call sets it (the others read theirs alike); nothing drawn counts as points.
        { "CheckFog", Call("glEnable", "GL_FOG"), { "Enabled" } }, { "CheckPrimitivesType", {}, { "Points" } },
        { "CheckPrimitivesType", Call("glBegin", "GL_LINES"), { "Otherwise" } },
        { "CheckPrimitivesTypeAgain", Call("glBegin", "GL_TRIANGLE_FAN"), { "Polygons" } }, { "CheckRenderMode", {}, { "Otherwise" } },
        { "CheckRenderMode", {}, { "SelectionMode" }, SetSim(StateAttributeId_RenderMode, GL_SELECT) },
        { "CheckRenderModeAgain", {}, { "FeedbackMode" }, SetSim(StateAttributeId_RenderMode, GL_FEEDBACK) },
        { "CheckMatrixMode", Call("glMatrixMode", "GL_PROJECTION"), { "Projection" } },
        { "CheckMatrixMode", {}, { "" }, SetSim(StateAttributeId_MatrixMode, GL_COLOR) },
        { "checkFog", {}, { "" }, nullptr, "Warning in EpcFunctionMap: Not recognized Xor function!\n" },
    };
    const std::vector<Decision> orRows = {
        { "CheckPrimitivesTypeForRasterization", {}, {}, nullptr, "Warning in EpcFunctionMap: PRIMITIVE_TYPE_NONE is not allowed!\n" },
        { "CheckPrimitivesTypeForRasterization", Call("glBegin", "GL_TRIANGLE_FAN"), { "Lines_or_polygons", "Points,_lines_or_polygons", "Polygons" } },
        { "CheckDrawBuffer", {}, { "BackLeft", "BackRight" } }, { "CheckDrawBuffer", {}, {}, SetSim(StateAttributeId_DrawBuffer, GL_AUX0) },
        { "CheckDrawBuffer", Call("glDrawBuffer", "GL_FRONT_AND_BACK"), { "FrontLeft", "BackLeft", "FrontRight", "BackRight" } },
        { "CheckTextureGeneration", Call("glEnable", "GL_TEXTURE_GEN_S"), { "GenerateTextureCoordinates", "UseCurrentTextureCoordinates" } },
        { "CheckDrawbuffer", {}, {}, nullptr, "Warning in EpcFunctionMap: Not recognized Or function!\n" },
    };
    for (const auto& table : { std::make_pair(&xorRows, false), std::make_pair(&orRows, true) })
        for (const Decision& row : *table.first) { // each from a fresh start
            SetUp();
            Run(row.program);
            if (row.simulate)
                row.simulate();
            MessageCollector warnings(QtWarningMsg);
            QStringList answer { "left over" };
            if (table.second)
                EpcFunctionMap::Instance()->EvaluateOrFunction(row.function, &answer);
            else
                answer = QStringList { EpcFunctionMap::Instance()->EvaluateXorFunction(row.function) };
            EXPECT_EQ(answer, row.expected) << row.function << " after " << row.program.size();
            EXPECT_EQ(Warnings(warnings), row.warning.isEmpty() ? QStringList() : QStringList { row.warning }) << row.function;
            if (StateMachine::GetInstance()->IsInsideBeginEnd()) // the primitive state outlives a stop
                Run({ { "glEnd", {} } });
            TearDown();
        }
}
