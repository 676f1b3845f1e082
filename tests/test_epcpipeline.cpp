// The built-in pipeline diagram: its items and layout, the names that tie it to the calls, the paths
// real calls light, and the decisions against the state real calls (or a simulated value) leave.

#include <functional>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>

#include "core/OpenGLDefines.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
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
        for (const auto& names : { std::make_pair(&lit, true), std::make_pair(&dark, false) }) {
            for (const char* name : *names.first) {
                const EPCModelItemObject* item = scene->GetItems().value(name);
                ASSERT_NE(item, nullptr) << name;
                EXPECT_EQ(item->GetState()->IsActive(), names.second) << name;
            }
        }
    }
    std::unique_ptr<EPCGraphicsScene> scene;
};

// The primitives by class: 0 points, 1 lines, 2 polygons.
const std::pair<const char*, int> Primitives[] = {
    { "GL_POINTS", 0 },         // points
    { "GL_LINES", 1 },          // lines
    { "GL_LINE_STRIP", 1 },     // lines
    { "GL_LINE_LOOP", 1 },      // lines
    { "GL_TRIANGLES", 2 },      // polygons
    { "GL_TRIANGLE_STRIP", 2 }, // polygons
    { "GL_TRIANGLE_FAN", 2 },   // polygons
    { "GL_QUADS", 2 },          // polygons
    { "GL_QUAD_STRIP", 2 },     // polygons
    { "GL_POLYGON", 2 },        // polygons
};

Program Call(const char* name, const char* argument)
{
    return { { name, { argument } } };
}
// Writes into the simulated set only, where the decisions read; OpenGL keeps its own values.
void SetSim(StateAttributeId id, GLint value)
{
    StateMachine::GetInstance()->GetAttribute(id)->Ints(true)[0] = value;
}
void SetSimFlag(StateAttributeId id, GLboolean value)
{
    StateMachine::GetInstance()->GetAttribute(id)->Booleans(true)[0] = value;
}
// Fog off and blending neither on nor off in the simulated set while OpenGL has both on; the stencil test on and
// colour-index mode.
void SimulateFlags()
{
    SetSimFlag(StateAttributeId_Fog, GL_FALSE);
    SetSimFlag(StateAttributeId_Blend, 2);
    SetSimFlag(StateAttributeId_StencilTest, GL_TRUE);
    SetSimFlag(StateAttributeId_RgbaMode, GL_FALSE);
}
// Every texture coordinate generation flag neither GL_TRUE nor GL_FALSE.
void SimulateNeitherTrueNorFalse()
{
    for (StateAttributeId id = StateAttributeId_TextureGenS; id <= StateAttributeId_TextureGenQ; ++id)
        SetSimFlag(id, 7);
}
std::string Text(const QStringList& names)
{
    return (QString::number(names.size()) + ": " + names.join('|')).toStdString();
}

const QString NotXor = "Warning in EpcFunctionMap: Not recognized Xor function!\n";
const QString NotOr = "Warning in EpcFunctionMap: Not recognized Or function!\n";
const QString Generate = "GenerateTextureCoordinates";
const QString Use = "UseCurrentTextureCoordinates";

// Every decision with its answer on a fresh context with nothing drawn (OpenGL's defaults: dithering on, RGBA mode,
// the back buffer, the modelview matrix), and the capability that switches its flag with the answer then.
struct Question
{
    const char* function;
    const char* capability = nullptr;
    QStringList fresh = { "Disabled" };
    QStringList switched = { "Enabled" };
    bool many = false;
};
const Question Questions[] = {
    { "IsBetweenGlBeginAndGlEnd", nullptr, { "IsNotBetween" } },
    { "IsLightingEnabled", "GL_LIGHTING", { "disabled" }, { "enabled" } },
    { "IsColorMaterialEnabled", "GL_COLOR_MATERIAL", { "disabled" }, { "enabled" } },
    { "CheckNormalizing", "GL_NORMALIZE", { "Disabled" }, { "NormalizingEnabled" } },
    { "CheckPrimitivesType", nullptr, { "Points" } },
    { "CheckRenderMode", nullptr, { "Otherwise" } },
    { "CheckPrimitivesTypeAgain", nullptr, { "Otherwise" } },
    { "CheckRenderModeAgain", nullptr, { "RenderMode" } },
    { "CheckCullingFlag", "GL_CULL_FACE" },
    { "CheckLineStippling", "GL_LINE_STIPPLE" },
    { "CheckPolygonStippling", "GL_POLYGON_STIPPLE" },
    { "CheckFog", "GL_FOG" },
    { "CheckScissorTest", "GL_SCISSOR_TEST" },
    { "CheckRgbaMode", nullptr, { "Enabled" } },
    { "CheckAlphaTest", "GL_ALPHA_TEST" },
    { "CheckStencilTest", "GL_STENCIL_TEST" },
    { "CheckDepthTest", "GL_DEPTH_TEST" },
    { "CheckBlend", "GL_BLEND" },
    { "CheckDither", "GL_DITHER", { "Enabled" }, { "Disabled" } },
    { "CheckIndexLogic", "GL_INDEX_LOGIC_OP" },
    { "CheckColorLogic", "GL_COLOR_LOGIC_OP" },
    { "CheckMatrixMode", nullptr, { "Modelview" } },
    { "CheckDrawBuffer", nullptr, { "BackLeft", "BackRight" }, {}, true },
    { "CheckPrimitivesTypeForRasterization",
      nullptr,
      { "Warning in EpcFunctionMap: PRIMITIVE_TYPE_NONE is not allowed!\n" },
      {},
      true },
    { "CheckTextureGeneration", nullptr, { Use }, {}, true },
    // Names are exact: anything else warns and answers nothing.
    { "checkFog", nullptr, { "", NotXor } },
    { "", nullptr, { "", NotXor } },
    { "CheckDrawbuffer", nullptr, { NotOr }, {}, true },
};

// An OR decision is handed a list that holds a name already.
QStringList Answers(const QString& function, bool many)
{
    if (!many)
        return QStringList { EpcFunctionMap::Instance()->EvaluateXorFunction(function) };
    QStringList list { "left over" };
    EpcFunctionMap::Instance()->EvaluateOrFunction(function, &list);
    return list;
}

// The answer's names, then the warnings it gave.
std::string Ask(const Question& question)
{
    MessageCollector warnings(QtWarningMsg);
    const QStringList answer = Answers(question.function, question.many);
    return Text(answer + Warnings(warnings));
}

// A state that a program and values written into the simulated set leave, with the answers that differ from the
// fresh ones; the states of a vertex inside glBegin give the primitive's class.
struct State
{
    QString what;
    Program program;
    std::function<void()> simulate;
    QMap<QString, QStringList> answers;
    int primitive = -1;
};

} // namespace

// The geometry is the scene test's; functions take their control input first; events start or end a path and are
// named by calls (or by the capabilities glEnable takes).
TEST_F(EpcPipeline, TheBuiltInDiagramIsLaidOutAndTiedToTheCalls)
{
    const QMap<QString, EPCModelItemObject*>& items = scene->GetItems();
    QMap<int, int> kinds;
    for (const EPCModelItemObject* item : items)
        ++kinds[item->GetType()];
    EXPECT_EQ(kinds,
              (QMap<int, int> { { EPCType_Event, 99 },
                                { EPCType_XorMerge, 33 },
                                { EPCType_XorBranch, 26 },
                                { EPCType_OrMerge, 2 },
                                { EPCType_OrBranch, 3 },
                                { EPCType_Function, 159 },
                                { EPCType_Information, 73 },
                                { EPCType_AndFork, 4 },
                                { EPCType_AndJoin, 4 } }));
    EXPECT_EQ(scene->GetViews().value("glVertex")->pos(), QPointF(100, 100));
    // The scheme's document type stands on its first line.
    QFile scheme(EPCGraphicsScene::BuiltInScheme);
    ASSERT_TRUE(scheme.open(QIODevice::ReadOnly));
    EXPECT_EQ(scheme.readLine().trimmed().toStdString(), "<!DOCTYPE tarnel-scheme-file>");
    QStringList faults;
    // Captions show the name with spaces (their font, width and alignment are the scene test's).
    auto* current = static_cast<EPCNodeView*>(scene->GetViews().value("Current_color"));
    EXPECT_EQ(current->GetTextItem()->toPlainText(), QStringLiteral("Current color"));
    // A caption set anew shows the new text alone, centred on one line as before.
    const QRectF oneLine = current->GetTextItem()->boundingRect();
    current->SetText(QStringLiteral("Fog"));
    EXPECT_EQ(current->GetTextItem()->toPlainText(), QStringLiteral("Fog"));
    EXPECT_EQ(current->GetTextItem()->boundingRect(), oneLine);
    EXPECT_EQ(current->GetTextItem()->document()->firstBlock().blockFormat().alignment(),
              Qt::AlignHCenter | Qt::AlignVCenter);
    const QString shown = ToDisplayName("Check_RGBA_mode__");
    EXPECT_EQ(shown, QStringLiteral("Check RGBA mode  "));
    const QStringList ends = { "EndEvent", "FeedbackEndEvent", "IgnoredGlVertexCommand",
                               "glSelectBufferErrorEndEvent" };
    QSet<QString> calls { "glStencilOp", "glStencilFunc", "glCopyPixels" }; // named without a call of their own
    for (int id = 0; id < OpenGLFunctionCount; ++id)
        calls << OpenGLFunctionRegistry::GetInstance()->GetFunction(id)->GetBaseName();
    const QRegularExpression capability(QStringLiteral("^glEnable\\((GL_[A-Z0-9_]+)\\)$"));
    for (auto it = items.constBegin(); it != items.constEnd(); ++it) {
        // A function copies the state of its first input, which must be a control flow.
        if (const auto* function = dynamic_cast<const EPCFunctionModel*>(it.value())) {
            if (function->m_Inputs.isEmpty()
                || function->m_Inputs.first()->GetSource()->GetType() == EPCType_Information)
                faults << it.key() + " has no control input first";
        }
        if (const auto* event = dynamic_cast<const EPCEventModel*>(it.value())) {
            const bool end = ends.contains(it.key());
            if (end ? !event->m_Input || event->m_Output : event->m_Input || !event->m_Output)
                faults << it.key() + " neither only starts nor only ends a path";
            for (const QString& part : it.key().split(QLatin1Char(':'))) {
                const QRegularExpressionMatch match = capability.match(part);
                if (!end && !calls.contains(part)
                    && !(match.hasMatch() && OpenGLDefines::GetInstance()->Contains(match.captured(1))))
                    faults << part + " names no call";
            }
        }
    }
    EXPECT_EQ(faults.join('\n').toStdString(), "");
}

TEST_F(EpcPipeline, LightingColourMaterialIgnoredVerticesAndCapabilitiesLightTheirPathsAndCallsWithoutAnEventWarn)
{
    Run({ { "glEnable", { "GL_LIGHTING" } },
          { "glBegin", { "GL_TRIANGLES" } },
          { "glColor4f", { "1", "0", "0", "1" } },
          { "glVertex4f", { "-0.8", "-0.7", "0", "1" } } });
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
    EXPECT_EQ(Warnings(warnings).filter("EPCScene"),
              (QStringList { missing.arg("glFinish"), missing.arg("glEnable(GL_TEXTURE_2D)") }));
    ExpectLit({}, { lights, "Lights_flags" });
    EXPECT_EQ(scene->GetLastExecutedEvent(), scene->GetItems().value(lights));
    for (const char* name : { "glVertex4f", "Check_between", "glEnable(GL_LIGHT0)", "" })
        EXPECT_EQ(scene->FindEventView(name), nullptr) << name;
}

// Each state changes one thing where it can, and every decision is asked in every state, so an answer
// swapped, a flag read from the wrong attribute or a primitive counted in the wrong class fails a row; each
// branch of the diagram answers with its outputs' names (or none), and a vertex lights the path of its primitive.
TEST_F(EpcPipeline, EveryDecisionAnswersEachOfItsOutputsAndEveryPrimitiveLightsItsPath)
{
    std::vector<State> states = { { "fresh", {}, nullptr, {} } };
    QSet<QString> asked;
    for (const Question& question : Questions) { // each flag switched from its fresh state
        asked << question.function;
        if (question.capability)
            states.push_back(
                { question.capability,
                  Call(question.fresh == QStringList { "Enabled" } ? "glDisable" : "glEnable", question.capability),
                  nullptr,
                  { { question.function, question.switched } } });
    }
    // One value at a time in the simulated set (this context refuses some buffers); a stereo pair's halves are both
    // named.
    const StateAttributeId Mode = StateAttributeId_MatrixMode;
    const StateAttributeId Render = StateAttributeId_RenderMode;
    const StateAttributeId Buffer = StateAttributeId_DrawBuffer;
    const char* const Draw = "CheckDrawBuffer";
    const struct
    {
        StateAttributeId id;
        GLenum value;
        const char* function;
        QStringList answer;
    } values[] = { { Mode, GL_PROJECTION, "CheckMatrixMode", { "Projection" } },
                   { Mode, GL_TEXTURE, "CheckMatrixMode", { "Texture" } },
                   { Mode, GL_COLOR, "CheckMatrixMode", { "" } },
                   { Render, GL_SELECT, "CheckRenderMode", { "SelectionMode" } },
                   { Render, GL_FEEDBACK, "CheckRenderModeAgain", { "FeedbackMode" } },
                   { Buffer, GL_FRONT_LEFT, Draw, { "FrontLeft" } },
                   { Buffer, GL_FRONT_RIGHT, Draw, { "FrontRight" } },
                   { Buffer, GL_BACK_LEFT, Draw, { "BackLeft" } },
                   { Buffer, GL_BACK_RIGHT, Draw, { "BackRight" } },
                   { Buffer, GL_FRONT, Draw, { "FrontLeft", "FrontRight" } },
                   { Buffer, GL_NONE, Draw, {} },
                   { Buffer, GL_LEFT, Draw, { "FrontLeft", "BackLeft" } },
                   { Buffer, GL_RIGHT, Draw, { "FrontRight", "BackRight" } },
                   { Buffer, GL_AUX0, Draw, {} },
                   { Buffer, GL_FRONT_AND_BACK, Draw, { "FrontLeft", "BackLeft", "FrontRight", "BackRight" } } };
    for (const auto& value : values)
        states.push_back({ QString("%1 0x%2").arg(value.function).arg(value.value, 0, 16),
                           {},
                           [value] { SetSim(value.id, GLint(value.value)); },
                           { { value.function, value.answer } } });
    // Only the simulated set counts, and only GL_TRUE is set: OpenGL's fog and blending are on here.
    states.push_back({ "simulated",
                       { Call("glEnable", "GL_FOG")[0], Call("glEnable", "GL_BLEND")[0] },
                       SimulateFlags,
                       { { "CheckStencilTest", { "Enabled" } }, { "CheckRgbaMode", { "Disabled" } } } });
    // Texture coordinates are generated when any flag is GL_TRUE and taken as they are when any is GL_FALSE.
    Program everyCoordinate;
    for (const char* coordinate : { "GL_TEXTURE_GEN_S", "GL_TEXTURE_GEN_T", "GL_TEXTURE_GEN_R", "GL_TEXTURE_GEN_Q" }) {
        states.push_back(
            { coordinate, Call("glEnable", coordinate), nullptr, { { "CheckTextureGeneration", { Generate, Use } } } });
        everyCoordinate.push_back(Call("glEnable", coordinate)[0]);
    }
    states.push_back({ "every coordinate", everyCoordinate, nullptr, { { "CheckTextureGeneration", { Generate } } } });
    states.push_back(
        { "neither true nor false", {}, SimulateNeitherTrueNorFalse, { { "CheckTextureGeneration", {} } } });
    const QStringList rasterized[] = { { "Points,_lines_or_polygons" },
                                       { "Lines_or_polygons", "Points,_lines_or_polygons" },
                                       { "Lines_or_polygons", "Points,_lines_or_polygons", "Polygons" } };
    for (const auto& mode : Primitives)
        states.push_back({ mode.first,
                           { Call("glBegin", mode.first)[0], { "glVertex4f", { "-0.8", "-0.7", "0", "1" } } },
                           nullptr,
                           { { "IsBetweenGlBeginAndGlEnd", { "IsBetween" } },
                             { "CheckPrimitivesType", { mode.second ? "Otherwise" : "Points" } },
                             { "CheckPrimitivesTypeAgain", { mode.second == 2 ? "Polygons" : "Otherwise" } },
                             { "CheckPrimitivesTypeForRasterization", rasterized[mode.second] } },
                           mode.second });
    // glEnd ends the primitive; a mode without a value (an OR, a number beyond GL_POLYGON) keeps the one before.
    states.push_back({ "glEnd", { Call("glBegin", "GL_QUADS")[0], { "glEnd", {} } }, nullptr, {} });
    states.push_back({ "an OR",
                       Call("glBegin", "GL_POINTS | GL_LINES"),
                       nullptr,
                       { { "IsBetweenGlBeginAndGlEnd", { "IsBetween" } } } });
    CallsTest::AddVariable("twelve", new GLValue(GLuint(12), GLType_GLenum));
    states.push_back({ "twelve",
                       { Call("glBegin", "GL_LINES")[0], Call("glBegin", "twelve")[0] },
                       nullptr,
                       { { "IsBetweenGlBeginAndGlEnd", { "IsBetween" } },
                         { "CheckPrimitivesType", { "Otherwise" } },
                         { "CheckPrimitivesTypeForRasterization", rasterized[1] } } });
    // The stages of a vertex's path by the lowest primitive class that passes them.
    const std::pair<const char*, int> stages[] = {
        { "Point_rasterization", 0 },       // every primitive
        { "Shading", 1 },                   // lines and polygons
        { "Line_rasterization", 1 },        // lines and polygons
        { "Check_line_stippling_flag", 1 }, // lines and polygons
        { "Check_culling_flag", 2 },        // polygons
        { "Applying_polygon_mode", 2 },     // polygons
        { "Polygon_rasterization", 2 },     // polygons
        { "Check_polygon_stippling", 2 },   // polygons
    };

    for (const State& state : states) { // each from a fresh start
        SCOPED_TRACE(state.what.toStdString());
        ProgramTest::SetUp();
        RenderingGLWidget::Singleton()->updateGL(); // the start's full read
        Run(state.program);
        if (state.simulate)
            state.simulate();
        int changed = 0;
        for (const Question& question : Questions) {
            const std::string answer = Ask(question);
            EXPECT_EQ(answer, Text(state.answers.value(question.function, question.fresh))) << question.function;
            changed += state.answers.contains(question.function);
        }
        EXPECT_EQ(changed, state.answers.size()) << "a decision that is not asked";
        MessageCollector quiet(QtWarningMsg); // asked above
        for (const EPCModelItemObject* item : scene->GetItems()) {
            const auto* branch = dynamic_cast<const EPCBranchingModel*>(item);
            if (!branch || branch->m_FunctionName.isEmpty())
                continue;
            EXPECT_TRUE(asked.contains(branch->m_FunctionName)) << branch->m_FunctionName.toStdString();
            for (const QString& name : Answers(branch->m_FunctionName, branch->GetType() == EPCType_OrBranch)) {
                if (!name.isEmpty()) {
                    EXPECT_TRUE(branch->m_Outputs.contains(name))
                        << item->GetName().toStdString() << " answers " << name.toStdString();
                }
            }
        }
        if (state.primitive >= 0) {
            std::vector<const char*> lit = { "glVertex", "Storing_object_coordinates", "Coloring_without_lighting",
                                             "Left_back_buffer" };
            std::vector<const char*> dark = { "IgnoredGlVertexCommand", "Lighting",
                                              "Polygon_culling",        "Selection_encoding",
                                              "Feedback_encoding",      "Drawing_into_left_front_buffer",
                                              "Fog_application",        "Line_stippling",
                                              "Polygon_stippling" };
            for (const auto& stage : stages)
                if (state.primitive >= stage.second)
                    lit.push_back(stage.first);
                else
                    dark.push_back(stage.first);
            ExpectLit(lit, dark);
            EXPECT_TRUE(scene->GetItems().value("Frame_buffer_control")->GetState()->IsFullyLit()); // red all the way
        }
        if (StateMachine::GetInstance()->IsInsideBeginEnd()) // the primitive state outlives a stop
            Run({ { "glEnd", {} } });
        ProgramTest::TearDown();
    }
}
