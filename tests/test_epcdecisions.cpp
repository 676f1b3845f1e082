// The branches' decision functions against the state that real calls leave
// (run through the calls model, as steps run them) or, where no call of a
// plain context can set it, the simulated value written directly.

#include <functional>

#include "epc/EpcFunctionMap.h"
#include "state/StateAttribute.h"
#include "tests/EpcTestSupport.h"

using namespace EpcTest;

namespace {

using Program = std::vector<std::pair<QString, QStringList>>;

void SetSimInt(StateAttributeId id, GLint value)
{
    StateMachine::GetInstance()->GetAttribute(id)->m_SimIntValue[0] = value;
}

struct Decision
{
    const char* function;
    bool many; // an OR decision
    Program program;
    std::function<void()> simulate;
    QStringList expected;
    QString warning;
};

Program Enable(const char* cap)
{
    return { { "glEnable", { cap } } };
}

Program Begin(const char* mode)
{
    return { { "glBegin", { mode } } };
}

const QString Lines = "Lines_or_polygons";
const QString Points = "Points,_lines_or_polygons";

} // namespace

class EpcDecisions : public ProgramTest
{
};

TEST_F(EpcDecisions, AnswerFromTheStateAsItIsNow)
{
    const std::vector<Decision> rows = {
        { "IsBetweenGlBeginAndGlEnd", false, {}, nullptr, { "IsNotBetween" }, {} },
        { "IsBetweenGlBeginAndGlEnd", false, Begin("GL_POINTS"), nullptr, { "IsBetween" }, {} },
        { "IsLightingEnabled", false, {}, nullptr, { "disabled" }, {} },
        { "IsLightingEnabled", false, Enable("GL_LIGHTING"), nullptr, { "enabled" }, {} },
        { "IsColorMaterialEnabled", false, Enable("GL_COLOR_MATERIAL"), nullptr, { "enabled" }, {} },
        { "CheckNormalizing", false, {}, nullptr, { "Disabled" }, {} },
        { "CheckNormalizing", false, Enable("GL_NORMALIZE"), nullptr, { "NormalizingEnabled" }, {} },
        { "CheckCullingFlag", false, Enable("GL_CULL_FACE"), nullptr, { "Enabled" }, {} },
        { "CheckLineStippling", false, Enable("GL_LINE_STIPPLE"), nullptr, { "Enabled" }, {} },
        { "CheckPolygonStippling", false, Enable("GL_POLYGON_STIPPLE"), nullptr, { "Enabled" }, {} },
        { "CheckFog", false, {}, nullptr, { "Disabled" }, {} },
        { "CheckFog", false, Enable("GL_FOG"), nullptr, { "Enabled" }, {} },
        { "CheckScissorTest", false, Enable("GL_SCISSOR_TEST"), nullptr, { "Enabled" }, {} },
        { "CheckAlphaTest", false, Enable("GL_ALPHA_TEST"), nullptr, { "Enabled" }, {} },
        { "CheckStencilTest", false, Enable("GL_STENCIL_TEST"), nullptr, { "Enabled" }, {} },
        { "CheckDepthTest", false, Enable("GL_DEPTH_TEST"), nullptr, { "Enabled" }, {} },
        { "CheckBlend", false, Enable("GL_BLEND"), nullptr, { "Enabled" }, {} },
        { "CheckDither", false, {}, nullptr, { "Enabled" }, {} },
        { "CheckDither", false, { { "glDisable", { "GL_DITHER" } } }, nullptr, { "Disabled" }, {} },
        { "CheckIndexLogic", false, Enable("GL_INDEX_LOGIC_OP"), nullptr, { "Enabled" }, {} },
        { "CheckColorLogic", false, Enable("GL_COLOR_LOGIC_OP"), nullptr, { "Enabled" }, {} },
        { "CheckRgbaMode", false, {}, nullptr, { "Enabled" }, {} },
        { "CheckRgbaMode", false, {},
          [] { StateMachine::GetInstance()->GetAttribute(StateAttributeId_RgbaMode)->m_SimBooleanValue[0] = 0; },
          { "Disabled" }, {} },
        // Nothing drawn counts as points.
        { "CheckPrimitivesType", false, {}, nullptr, { "Points" }, {} },
        { "CheckPrimitivesType", false, Begin("GL_POINTS"), nullptr, { "Points" }, {} },
        { "CheckPrimitivesType", false, Begin("GL_LINES"), nullptr, { "Otherwise" }, {} },
        { "CheckPrimitivesTypeAgain", false, Begin("GL_TRIANGLE_FAN"), nullptr, { "Polygons" }, {} },
        { "CheckPrimitivesTypeAgain", false, Begin("GL_LINE_LOOP"), nullptr, { "Otherwise" }, {} },
        { "CheckRenderMode", false, {}, nullptr, { "Otherwise" }, {} },
        { "CheckRenderMode", false, {}, [] { SetSimInt(StateAttributeId_RenderMode, GL_SELECT); },
          { "SelectionMode" }, {} },
        { "CheckRenderModeAgain", false, {}, [] { SetSimInt(StateAttributeId_RenderMode, GL_SELECT); },
          { "RenderMode" }, {} },
        { "CheckRenderModeAgain", false, {}, [] { SetSimInt(StateAttributeId_RenderMode, GL_FEEDBACK); },
          { "FeedbackMode" }, {} },
        { "CheckMatrixMode", false, {}, nullptr, { "Modelview" }, {} },
        { "CheckMatrixMode", false, { { "glMatrixMode", { "GL_PROJECTION" } } }, nullptr, { "Projection" }, {} },
        { "CheckMatrixMode", false, { { "glMatrixMode", { "GL_TEXTURE" } } }, nullptr, { "Texture" }, {} },
        { "CheckMatrixMode", false, {}, [] { SetSimInt(StateAttributeId_MatrixMode, GL_COLOR); }, { "" }, {} },
        { "checkFog", false, {}, nullptr, { "" }, "Warning in EpcFunctionMap: Not recognized Xor function!\n" },
        { "", false, {}, nullptr, { "" }, "Warning in EpcFunctionMap: Not recognized Xor function!\n" },

        { "CheckPrimitivesTypeForRasterization", true, {}, nullptr, {},
          "Warning in EpcFunctionMap: PRIMITIVE_TYPE_NONE is not allowed!\n" },
        { "CheckPrimitivesTypeForRasterization", true, Begin("GL_POINTS"), nullptr, { Points }, {} },
        { "CheckPrimitivesTypeForRasterization", true, Begin("GL_LINE_LOOP"), nullptr, { Lines, Points }, {} },
        { "CheckPrimitivesTypeForRasterization", true, Begin("GL_TRIANGLE_FAN"), nullptr,
          { Lines, Points, "Polygons" }, {} },
        { "CheckDrawBuffer", true, {}, nullptr, { "BackLeft", "BackRight" }, {} },
        { "CheckDrawBuffer", true, { { "glDrawBuffer", { "GL_FRONT" } } }, nullptr, { "FrontLeft", "FrontRight" }, {} },
        { "CheckDrawBuffer", true, { { "glDrawBuffer", { "GL_FRONT_AND_BACK" } } }, nullptr,
          { "FrontLeft", "BackLeft", "FrontRight", "BackRight" }, {} },
        { "CheckDrawBuffer", true, { { "glDrawBuffer", { "GL_LEFT" } } }, nullptr, { "FrontLeft", "BackLeft" }, {} },
        { "CheckDrawBuffer", true, { { "glDrawBuffer", { "GL_BACK_LEFT" } } }, nullptr, { "BackLeft" }, {} },
        { "CheckDrawBuffer", true, {}, [] { SetSimInt(StateAttributeId_DrawBuffer, GL_FRONT_RIGHT); },
          { "FrontRight" }, {} },
        { "CheckDrawBuffer", true, {}, [] { SetSimInt(StateAttributeId_DrawBuffer, GL_RIGHT); },
          { "FrontRight", "BackRight" }, {} },
        { "CheckDrawBuffer", true, {}, [] { SetSimInt(StateAttributeId_DrawBuffer, GL_AUX0); }, {}, {} },
        { "CheckTextureGeneration", true, {}, nullptr, { "UseCurrentTextureCoordinates" }, {} },
        { "CheckTextureGeneration", true, Enable("GL_TEXTURE_GEN_S"), nullptr,
          { "GenerateTextureCoordinates", "UseCurrentTextureCoordinates" }, {} },
        { "CheckTextureGeneration", true,
          { { "glEnable", { "GL_TEXTURE_GEN_S" } }, { "glEnable", { "GL_TEXTURE_GEN_T" } },
            { "glEnable", { "GL_TEXTURE_GEN_R" } }, { "glEnable", { "GL_TEXTURE_GEN_Q" } } },
          nullptr, { "GenerateTextureCoordinates" }, {} },
        { "CheckDrawbuffer", true, {}, nullptr, {}, "Warning in EpcFunctionMap: Not recognized Or function!\n" },
    };
    EpcFunctionMap* map = EpcFunctionMap::Instance();
    for (const Decision& row : rows) {
        SetUp();
        Run(row.program);
        if (row.simulate)
            row.simulate();
        MessageCollector warnings(QtWarningMsg);
        QStringList answer { "left over" };
        if (row.many)
            map->EvaluateOrFunction(row.function, &answer);
        else
            answer = QStringList { map->EvaluateXorFunction(row.function) };
        const QString context = QString("%1 after %2 call(s)").arg(row.function).arg(row.program.size());
        EXPECT_EQ(answer, row.expected) << context.toStdString();
        EXPECT_EQ(Warnings(warnings), row.warning.isEmpty() ? QStringList() : QStringList { row.warning })
            << context.toStdString();
        // The primitive state outlives a stop: end what was begun.
        if (StateMachine::GetInstance()->IsInsideBeginEnd())
            Run({ { "glEnd", {} } });
        TearDown();
    }
}
