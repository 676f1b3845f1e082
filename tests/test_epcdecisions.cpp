// The branches' decision functions against the state that real calls leave
// (run through the calls model, as steps run them) or, where no call of this
// context can set it, the simulated value written directly.

#include <functional>

#include "epc/EpcFunctionMap.h"
#include "state/StateAttribute.h"
#include "tests/EpcTestSupport.h"

using namespace EpcTest;

namespace {

// One row of the table: the decision function's name, the calls run first, the expected answer, an
// optional step that writes the simulated state afterwards, and the single warning expected, where
// empty means no warning at all.
struct Decision
{
    const char* function;
    Program program;
    QStringList expected; // an XOR answer is the one text
    std::function<void()> simulate = nullptr;
    QString warning = QString();
};

// Builds a one-call program with a single argument, so Call("glEnable", "GL_FOG") runs
// glEnable(GL_FOG) and nothing else.
Program Call(const char* name, const char* argument)
{
    return { { name, { argument } } };
}

// Returns the write rather than doing it, with id and value captured by copy, so Check can run it
// later, after the row's calls.
std::function<void()> SetSim(StateAttributeId id, GLint value)
{
    return [id, value] { StateMachine::GetInstance()->GetAttribute(id)->m_SimIntValue[0] = value; };
}

class EpcDecisions : public ProgramTest
{
protected:
    // Each row from a fresh start.
    void Check(const Decision& row, bool many)
    {
        // Each row gets its own SetUp and TearDown pair, so state left by one row never reaches
        // the next.
        SetUp();
        Run(row.program);
        // Runs after the program, so the simulated value stands even where a call has just set
        // that attribute.
        if (row.simulate)
            row.simulate();
        // Made only after the calls and the simulation, so it catches only the warnings the
        // evaluation itself gives.
        MessageCollector warnings(QtWarningMsg);
        // The seed makes the check strict: an OR answer is compared whole, so the GL_AUX0 row's
        // expected {} shows the function empties the list it is handed; for an XOR answer the
        // assignment below replaces the seed.
        QStringList answer { "left over" };
        if (many)
            EpcFunctionMap::Instance()->EvaluateOrFunction(row.function, &answer);
        else
            answer = QStringList { EpcFunctionMap::Instance()->EvaluateXorFunction(row.function) };
        // Names the row by function and number of calls, as in "CheckFog after 1".
        const std::string context = row.function + std::string(" after ") + std::to_string(row.program.size());
        EXPECT_EQ(answer, row.expected) << context;
        // At most one warning per row, and it must match exactly.
        EXPECT_EQ(Warnings(warnings), row.warning.isEmpty() ? QStringList() : QStringList { row.warning }) << context;
        // The primitive state outlives a stop: end what was begun.
        if (StateMachine::GetInstance()->IsInsideBeginEnd())
            Run({ { "glEnd", {} } });
        // Comes after the glEnd above, which still uses the row's context.
        TearDown();
    }
};

} // namespace

TEST_F(EpcDecisions, AnswerFromTheStateAsItIsNow)
{
    // The rasterization outputs that several OR rows share; more triangle-like primitives add
    // names, so for example GL_TRIANGLE_FAN gives all three.
    const QString lines = "Lines_or_polygons", points = "Points,_lines_or_polygons";
    // XOR rows answer with one text each, which is empty for GL_COLOR as the matrix mode and for
    // an unknown, wrongly cased name.
    const std::vector<Decision> xorRows = {
        { "IsBetweenGlBeginAndGlEnd", {}, { "IsNotBetween" } },
        { "IsBetweenGlBeginAndGlEnd", Call("glBegin", "GL_POINTS"), { "IsBetween" } },
        { "IsLightingEnabled", {}, { "disabled" } },
        { "IsLightingEnabled", Call("glEnable", "GL_LIGHTING"), { "enabled" } },
        { "CheckNormalizing", Call("glEnable", "GL_NORMALIZE"), { "NormalizingEnabled" } },
        { "CheckFog", {}, { "Disabled" } },
        { "CheckFog", Call("glEnable", "GL_FOG"), { "Enabled" } },
        { "CheckDither", {}, { "Enabled" } },
        { "CheckDither", Call("glDisable", "GL_DITHER"), { "Disabled" } },
        { "CheckRgbaMode", {}, { "Disabled" },
          [] { StateMachine::GetInstance()->GetAttribute(StateAttributeId_RgbaMode)->m_SimBooleanValue[0] = 0; } },
        // Nothing drawn counts as points.
        { "CheckPrimitivesType", {}, { "Points" } },
        { "CheckPrimitivesType", Call("glBegin", "GL_LINES"), { "Otherwise" } },
        { "CheckPrimitivesTypeAgain", Call("glBegin", "GL_TRIANGLE_FAN"), { "Polygons" } },
        { "CheckPrimitivesTypeAgain", Call("glBegin", "GL_LINE_LOOP"), { "Otherwise" } },
        { "CheckRenderMode", {}, { "Otherwise" } },
        { "CheckRenderMode", {}, { "SelectionMode" }, SetSim(StateAttributeId_RenderMode, GL_SELECT) },
        { "CheckRenderModeAgain", {}, { "RenderMode" }, SetSim(StateAttributeId_RenderMode, GL_SELECT) },
        { "CheckRenderModeAgain", {}, { "FeedbackMode" }, SetSim(StateAttributeId_RenderMode, GL_FEEDBACK) },
        { "CheckMatrixMode", Call("glMatrixMode", "GL_PROJECTION"), { "Projection" } },
        { "CheckMatrixMode", Call("glMatrixMode", "GL_TEXTURE"), { "Texture" } },
        { "CheckMatrixMode", {}, { "" }, SetSim(StateAttributeId_MatrixMode, GL_COLOR) },
        { "checkFog", {}, { "" }, nullptr, "Warning in EpcFunctionMap: Not recognized Xor function!\n" },
    };
    // OR rows answer with zero or more names, compared in order; an empty list is expected both
    // for GL_AUX0 and after a warning.
    const std::vector<Decision> orRows = {
        { "CheckPrimitivesTypeForRasterization", {}, {}, nullptr, "Warning in EpcFunctionMap: PRIMITIVE_TYPE_NONE is not allowed!\n" },
        { "CheckPrimitivesTypeForRasterization", Call("glBegin", "GL_POINTS"), { points } },
        { "CheckPrimitivesTypeForRasterization", Call("glBegin", "GL_LINE_LOOP"), { lines, points } },
        { "CheckPrimitivesTypeForRasterization", Call("glBegin", "GL_TRIANGLE_FAN"), { lines, points, "Polygons" } },
        { "CheckDrawBuffer", {}, { "BackLeft", "BackRight" } },
        { "CheckDrawBuffer", Call("glDrawBuffer", "GL_FRONT_AND_BACK"), { "FrontLeft", "BackLeft", "FrontRight", "BackRight" } },
        { "CheckDrawBuffer", Call("glDrawBuffer", "GL_LEFT"), { "FrontLeft", "BackLeft" } },
        { "CheckDrawBuffer", {}, { "FrontRight" }, SetSim(StateAttributeId_DrawBuffer, GL_FRONT_RIGHT) },
        { "CheckDrawBuffer", {}, {}, SetSim(StateAttributeId_DrawBuffer, GL_AUX0) },
        { "CheckTextureGeneration", {}, { "UseCurrentTextureCoordinates" } },
        { "CheckTextureGeneration", Call("glEnable", "GL_TEXTURE_GEN_S"), { "GenerateTextureCoordinates", "UseCurrentTextureCoordinates" } },
        { "CheckTextureGeneration",
          { { "glEnable", { "GL_TEXTURE_GEN_S" } }, { "glEnable", { "GL_TEXTURE_GEN_T" } }, { "glEnable", { "GL_TEXTURE_GEN_R" } },
            { "glEnable", { "GL_TEXTURE_GEN_Q" } } },
          { "GenerateTextureCoordinates" } },
        { "CheckDrawbuffer", {}, {}, nullptr, "Warning in EpcFunctionMap: Not recognized Or function!\n" },
    };
    // XOR rows run first, then OR rows; their order does not matter, since each row starts fresh.
    for (const Decision& row : xorRows)
        Check(row, false);
    for (const Decision& row : orRows)
        Check(row, true);
}
