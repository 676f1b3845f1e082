/*
 * Answers the diagram's branch decisions by name, reading the state machine's current attribute
 * values and the calls model's primitive state. Two-way decisions are rows of a table. An index is
 * built from that table once, mapping each name to its row and to the row's answer texts, and
 * EvaluateXorDecision tests that row to pick the yes or no text. CheckMatrixMode is handled apart
 * from the table. Each many-way decision maps a name to a function that appends the outputs to
 * follow.
 */
#include "epc/EpcFunctionMap.h"

#include <QHash>
#include <QPair>
#include <QVector>
#include <QtGlobal>

#include "core/Singleton.h"
#include "program/CallsModel.h"
#include "state/StateAttribute.h"
#include "state/StateAttributeId.h"
#include "state/StateMachine.h"

EpcFunctionMap* EpcFunctionMap::s_Instance = nullptr;

TARNEL_SINGLETON_ACCESSOR(EpcFunctionMap, Instance)

EpcFunctionMap::~EpcFunctionMap() = default;

namespace {

bool FlagSet(StateAttributeId id)
{
    // Only the first GLboolean is tested, and any value other than GL_TRUE counts as not set.
    return StateMachine::GetInstance()->GetAttribute(id)->Booleans(true)[0] == GL_TRUE;
}

GLint IntValue(StateAttributeId id)
{
    // Only the first int of the attribute is read.
    return StateMachine::GetInstance()->GetAttribute(id)->Ints(true)[0];
}

int PrimitiveState()
{
    return CallsModel::GetInstance()->GetPrimitiveState();
}

// What a two-way decision tests.
enum class Test {
    Flag,            // the attribute's first GLboolean is GL_TRUE
    InsideBeginEnd,  // the program is between glBegin and glEnd
    PrimitiveAtMost, // the primitive state is at most the value
    PrimitiveAbove,  // the primitive state is above the value
    IntEquals        // the attribute's first int equals the value
};

// The attribute is read only by the Flag and IntEquals tests, and the value only by the primitive
// and IntEquals tests. The table gives 0 wherever a field is unused.
struct TwoWayDecision
{
    const char* name;
    Test test;
    StateAttributeId attribute;
    int value;
    const char* yes;
    const char* no;
};

// The texts differ in case between decisions and must equal the scheme's
// begin names exactly.
// clang-format off
const TwoWayDecision TwoWayDecisions[] = {
    { "IsBetweenGlBeginAndGlEnd", Test::InsideBeginEnd, 0, 0, "IsBetween", "IsNotBetween" },
    { "IsLightingEnabled", Test::Flag, StateAttributeId_Lighting, 0, "enabled", "disabled" },
    { "IsColorMaterialEnabled", Test::Flag, StateAttributeId_ColorMaterial, 0, "enabled", "disabled" },
    { "CheckNormalizing", Test::Flag, StateAttributeId_Normalize, 0, "NormalizingEnabled", "Disabled" },
    // Nothing drawn counts as points.
    { "CheckPrimitivesType", Test::PrimitiveAtMost, 0, PRIMITIVE_TYPE_POINTS, "Points", "Otherwise" },
    { "CheckRenderMode", Test::IntEquals, StateAttributeId_RenderMode, GL_SELECT, "SelectionMode", "Otherwise" },
    { "CheckPrimitivesTypeAgain", Test::PrimitiveAbove, 0, PRIMITIVE_TYPE_LINE_LOOP, "Polygons", "Otherwise" },
    { "CheckCullingFlag", Test::Flag, StateAttributeId_CullFace, 0, "Enabled", "Disabled" },
    { "CheckRenderModeAgain", Test::IntEquals, StateAttributeId_RenderMode, GL_FEEDBACK, "FeedbackMode",
      "RenderMode" },
    { "CheckLineStippling", Test::Flag, StateAttributeId_LineStipple, 0, "Enabled", "Disabled" },
    { "CheckPolygonStippling", Test::Flag, StateAttributeId_PolygonStipple, 0, "Enabled", "Disabled" },
    { "CheckFog", Test::Flag, StateAttributeId_Fog, 0, "Enabled", "Disabled" },
    { "CheckScissorTest", Test::Flag, StateAttributeId_ScissorTest, 0, "Enabled", "Disabled" },
    { "CheckRgbaMode", Test::Flag, StateAttributeId_RgbaMode, 0, "Enabled", "Disabled" },
    { "CheckAlphaTest", Test::Flag, StateAttributeId_AlphaTest, 0, "Enabled", "Disabled" },
    { "CheckStencilTest", Test::Flag, StateAttributeId_StencilTest, 0, "Enabled", "Disabled" },
    { "CheckDepthTest", Test::Flag, StateAttributeId_DepthTest, 0, "Enabled", "Disabled" },
    { "CheckBlend", Test::Flag, StateAttributeId_Blend, 0, "Enabled", "Disabled" },
    { "CheckDither", Test::Flag, StateAttributeId_Dither, 0, "Enabled", "Disabled" },
    { "CheckIndexLogic", Test::Flag, StateAttributeId_IndexLogicOp, 0, "Enabled", "Disabled" },
    { "CheckColorLogic", Test::Flag, StateAttributeId_ColorLogicOp, 0, "Enabled", "Disabled" },
};
// clang-format on

bool Holds(const TwoWayDecision& decision)
{
    // For example, for CheckPrimitivesType with the primitive state equal to
    // PRIMITIVE_TYPE_POINTS, PrimitiveAtMost holds and the answer is "Points".
    switch (decision.test) {
    case Test::Flag:
        return FlagSet(decision.attribute);
    case Test::InsideBeginEnd:
        return StateMachine::GetInstance()->IsInsideBeginEnd();
    case Test::PrimitiveAtMost:
        return PrimitiveState() <= decision.value;
    case Test::PrimitiveAbove:
        return PrimitiveState() > decision.value;
    case Test::IntEquals:
        return IntValue(decision.attribute) == decision.value;
    }
    // This is reached only for a test value outside the enum, which counts as not holding.
    return false;
}

QString MatrixModeOutput()
{
    // Any other matrix mode gives the empty text, which the caller returns without a warning.
    switch (IntValue(StateAttributeId_MatrixMode)) {
    case GL_MODELVIEW:
        return QStringLiteral("Modelview");
    case GL_PROJECTION:
        return QStringLiteral("Projection");
    case GL_TEXTURE:
        return QStringLiteral("Texture");
    default:
        return QString();
    }
}

// The rasterisation stages a primitive passes: points, lines and polygons
// all pass the point stage's output, lines and polygons the line stage's.
void RasterizationOutputs(QStringList* outputs)
{
    // After the cast, a negative state compares as large, so the upper check below rejects it
    // instead of letting it pass as small.
    const unsigned primitive = unsigned(PrimitiveState());
    if (primitive == PRIMITIVE_TYPE_NONE) {
        qWarning("Warning in EpcFunctionMap: PRIMITIVE_TYPE_NONE is not allowed!\n");
        return;
    }
    // A state above POLYGON gives no outputs and no warning.
    if (primitive > PRIMITIVE_TYPE_POLYGON)
        return;
    // The order of appending is fixed. A state at least LINES and at least TRIANGLES gives
    // "Lines_or_polygons", then "Points,_lines_or_polygons", then "Polygons". A state below LINES
    // gives only the middle one.
    if (primitive >= PRIMITIVE_TYPE_LINES)
        outputs->append(QStringLiteral("Lines_or_polygons"));
    outputs->append(QStringLiteral("Points,_lines_or_polygons"));
    if (primitive >= PRIMITIVE_TYPE_TRIANGLES)
        outputs->append(QStringLiteral("Polygons"));
}

struct DrawBufferOutputs
{
    // Rows name fewer than four outputs, and aggregate initialisation leaves the unnamed ones
    // null, which the loop skips.
    GLenum buffer;
    const char* outputs[4];
};

// Both halves of a stereo pair are named whether or not the context is
// stereo.
const DrawBufferOutputs DrawBuffers[] = {
    { GL_FRONT_LEFT, { "FrontLeft" } },
    { GL_FRONT_RIGHT, { "FrontRight" } },
    { GL_BACK_LEFT, { "BackLeft" } },
    { GL_BACK_RIGHT, { "BackRight" } },
    { GL_FRONT, { "FrontLeft", "FrontRight" } },
    { GL_BACK, { "BackLeft", "BackRight" } },
    { GL_LEFT, { "FrontLeft", "BackLeft" } },
    { GL_RIGHT, { "FrontRight", "BackRight" } },
    { GL_FRONT_AND_BACK, { "FrontLeft", "BackLeft", "FrontRight", "BackRight" } },
};

void DrawBufferOutputList(QStringList* outputs)
{
    // A buffer value that matches no row leaves the list empty, with no warning.
    const GLint buffer = IntValue(StateAttributeId_DrawBuffer);
    for (const DrawBufferOutputs& row : DrawBuffers) {
        if (GLint(row.buffer) != buffer)
            continue;
        for (const char* output : row.outputs) {
            if (output)
                outputs->append(QLatin1String(output));
        }
        // The first matching row ends the search.
        return;
    }
}

// Generated coordinates when any of S, T, R and Q is generated, the current
// ones when any is not; a mixture gives both.
void TextureGenerationOutputs(QStringList* outputs)
{
    bool anySet = false;
    bool anyClear = false;
    // The four ids starting at TextureGenS are read in turn. A flag that is neither GL_TRUE nor
    // GL_FALSE sets neither of the two marks.
    for (StateAttributeId id = StateAttributeId_TextureGenS; id < StateAttributeId_TextureGenS + 4; ++id) {
        const GLboolean flag = StateMachine::GetInstance()->GetAttribute(id)->Booleans(true)[0];
        anySet = anySet || flag == GL_TRUE;
        anyClear = anyClear || flag == GL_FALSE;
    }
    // For example, with S and T generated and R and Q not, both outputs are appended, the
    // generated one first.
    if (anySet)
        outputs->append(QStringLiteral("GenerateTextureCoordinates"));
    if (anyClear)
        outputs->append(QStringLiteral("UseCurrentTextureCoordinates"));
}

struct ManyWayDecision
{
    const char* name;
    void (*decide)(QStringList*);
};

const ManyWayDecision ManyWayDecisions[] = {
    { "CheckPrimitivesTypeForRasterization", RasterizationOutputs },
    { "CheckDrawBuffer", DrawBufferOutputList },
    { "CheckTextureGeneration", TextureGenerationOutputs },
};

// The two-way decisions by name, with their answers as texts, made once: a
// step asks the branches of its path again at every arrival.
struct TwoWayIndex
{
    // Each row's number is its position both in the table and in answers, so EvaluateXorDecision
    // can use one number for both. If a name occurred twice, insert would replace the entry, and
    // lookups would find the later row.
    TwoWayIndex()
    {
        for (const TwoWayDecision& decision : TwoWayDecisions) {
            rows.insert(QLatin1String(decision.name), int(answers.size()));
            answers.append({ QLatin1String(decision.yes), QLatin1String(decision.no) });
        }
    }
    QHash<QString, int> rows;
    QVector<QPair<QString, QString>> answers;
};

const TwoWayIndex& TwoWayDecisionIndex()
{
    // The index is built on the first call from any decision lookup and reused after that.
    static const TwoWayIndex index;
    return index;
}

} // namespace

QString EpcFunctionMap::EvaluateXorFunction(const QString& functionName)
{
    // An unknown name becomes -1, which sends the call to the name-based handling in
    // EvaluateXorDecision.
    return EvaluateXorDecision(FindXorDecision(functionName), functionName);
}

int EpcFunctionMap::FindXorDecision(const QString& functionName)
{
    return TwoWayDecisionIndex().rows.value(functionName, -1);
}

QString EpcFunctionMap::EvaluateXorDecision(int decision, const QString& functionName)
{
    const TwoWayIndex& index = TwoWayDecisionIndex();
    // Any number outside the table, -1 included, falls through to the name-based handling, so
    // functionName must still name the decision.
    if (decision >= 0 && decision < index.answers.size()) {
        const QPair<QString, QString>& answer = index.answers[decision];
        return Holds(TwoWayDecisions[decision]) ? answer.first : answer.second;
    }
    // CheckMatrixMode has no row, so FindXorDecision gives -1 for it and it is answered here.
    if (functionName == QLatin1String("CheckMatrixMode"))
        return MatrixModeOutput();
    qWarning("Warning in EpcFunctionMap: Not recognized Xor function!\n");
    return QString();
}

void EpcFunctionMap::EvaluateOrFunction(const QString& functionName, QStringList* outputs)
{
    // The list is cleared even for an unknown name, so the caller gets an empty list along with
    // the warning.
    outputs->clear();
    for (const ManyWayDecision& decision : ManyWayDecisions) {
        if (functionName == QLatin1String(decision.name)) {
            decision.decide(outputs);
            return;
        }
    }
    qWarning("Warning in EpcFunctionMap: Not recognized Or function!\n");
}
