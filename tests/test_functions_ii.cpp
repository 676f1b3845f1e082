// Lighting, materials, clip planes, fog, render mode with selection and
// feedback, and evaluators, run against the real OpenGL context.
#include "FunctionTestSupport.h"
#include "functions/FeedbackBuffers.h"

using namespace FunctionTest;

namespace {

using FunctionsIICall = FunctionCallTest;

// A triangle that covers the whole viewport, facing the viewer.
void DrawCoveringTriangle()
{
    glBegin(GL_TRIANGLES);
    glVertex2f(-1, -1);
    glVertex2f(3, -1);
    glVertex2f(-1, 3);
    glEnd();
}

std::vector<double> Elements(SymbolicValue* variable)
{
    std::vector<double> numbers;
    for (const QString& text : variable->GetValue()->ToString().split(' ', Qt::SkipEmptyParts))
        numbers.push_back(text.toDouble());
    return numbers;
}

int Retained(FeedbackBuffers::Kind kind) { return FeedbackBuffers::Instance().GetRetainedCount(kind); }

} // namespace

TEST_F(FunctionsIICall, CallsPassTheirArgumentsAndReadBackTheirAttributes)
{
    AddVariable("cutoff", GLType_GLfloatPtr, "45");
    AddVariable("colour", GLType_GLfloatPtr, "0.25 0.5 0.75 1");
    AddVariable("equation", GLType_GLdoublePtr, "1 2 3 4");
    const std::vector<double> colour = { 0.25, 0.5, 0.75, 1 };
    ExpectReadBack("glLightfv", { "GL_LIGHT3", "GL_SPOT_CUTOFF", "cutoff" }, { { 102, { 45 } }, { 99, { 180 } } });
    ExpectReadBack("glMaterialfv", { "GL_BACK", "GL_AMBIENT_AND_DIFFUSE", "colour" }, { { 132, colour }, { 134, colour }, { 131, { 0.2, 0.2, 0.2, 1 } } });
    ExpectReadBack("glColorMaterial", { "GL_BACK", "GL_EMISSION" }, { { 141, { GL_EMISSION } }, { 142, { GL_BACK } } });
    ExpectReadBack("glClipPlane", { "GL_CLIP_PLANE2", "equation" }, { { 166, { 1, 2, 3, 4 } }, { 164, { 0, 0, 0, 0 } } });
    // A one-value name of glFogfv reads one element; a wrong one is OpenGL's to refuse.
    Exec("glFogfv", { "GL_FOG_DENSITY", "cutoff" });
    EXPECT_EQ(Floats(GL_FOG_DENSITY, 1)[0], 45.0f);
    EXPECT_EQ(ErrorOf("glFogfv", { "GL_LIGHT0", "colour" }), GLenum(GL_INVALID_ENUM));
}

TEST_F(FunctionsIICall, HitRecordsLandInTheUserVariableAndNeverInFreedMemory)
{
    SymbolicValue* hits = AddVariable("hits", GLType_GLuintPtr, Repeat("0", 32));
    SymbolicValue* other = AddVariable("other", GLType_GLuintPtr, Repeat("0", 8));
    EXPECT_EQ(ErrorOf("glSelectBuffer", { "-1", "other" }), GLenum(GL_INVALID_VALUE)); // refused: nothing is kept
    EXPECT_EQ(Retained(FeedbackBuffers::Kind_Selection), 0);
    Exec("glSelectBuffer", { "32", "hits" });
    ExpectReadBack("glRenderMode", { "GL_SELECT" }, { { 21, { GL_SELECT } } });
    EXPECT_EQ(ErrorOf("glSelectBuffer", { "8", "other" }), GLenum(GL_INVALID_OPERATION)); // the first buffer stays
    MarkAllAttributes();
    for (const auto& [name, args] : std::vector<std::pair<const char*, QStringList>>({ { "glInitNames", {} }, { "glPushName", { "7" } },
             { "glLoadName", { "9" } }, { "glPopName", {} }, { "glPassThrough", { "1" } } })) {
        Exec(name, args);
        if (name == std::string("glPushName") || name == std::string("glLoadName"))
            DrawCoveringTriangle();
    }
    EXPECT_TRUE(Refreshed(false).empty());
    ExpectReadBack("glRenderMode", { "GL_RENDER" }, { { 21, { GL_RENDER } } });
    // Two records: one name each, the depth range, then the name.
    const std::vector<double> records = Elements(hits);
    ASSERT_EQ(records.size(), 32u);
    EXPECT_EQ(std::vector<double>({ records[0], records[3], records[4], records[7], records[8] }), std::vector<double>({ 1, 7, 1, 9, 0 }));
    EXPECT_EQ(other->GetValue()->ToString(), Repeat("0", 8));
    // A new, shorter value mid-run frees the old array; OpenGL goes on writing
    // into the buffer kept for it. So it does once the variable is gone.
    Exec("glRenderMode", { "GL_SELECT" });
    Exec("glPushName", { "3" });
    GLValue* shorter = new GLValue(GLType_GLuintPtr);
    shorter->FromString("5 6");
    UserVariableList::GetInstance()->SetValueByName("hits", shorter);
    DrawCoveringTriangle();
    Exec("glRenderMode", { "GL_RENDER" });
    EXPECT_EQ(hits->GetValue()->ToString(), QStringLiteral("5 6"));
    Exec("glSelectBuffer", { "8", "other" });
    EXPECT_EQ(Retained(FeedbackBuffers::Kind_Selection), 1);
    ASSERT_TRUE(UserVariableList::GetInstance()->RemoveByName("other"));
    delete other;
    Exec("glRenderMode", { "GL_SELECT" });
    Exec("glPushName", { "11" });
    DrawCoveringTriangle();
    Exec("glRenderMode", { "GL_RENDER" });
    FeedbackBuffers::Instance().Synchronize();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    StateMachine::GetInstance()->Stop(); // a new context releases the buffers
    EXPECT_EQ(Retained(FeedbackBuffers::Kind_Selection), 0);
}

TEST_F(FunctionsIICall, FeedbackOfPointsAndEvaluatorMeshesLandsInTheUserVariable)
{
    SymbolicValue* values = AddVariable("values", GLType_GLfloatPtr, Repeat("0", 64));
    EXPECT_EQ(ErrorOf("glFeedbackBuffer", { "4", "GL_FOG", "values" }), GLenum(GL_INVALID_ENUM));
    EXPECT_EQ(Retained(FeedbackBuffers::Kind_Feedback), 0);
    ExpectReadBack("glFeedbackBuffer", { "64", "GL_2D", "values" }, { { 177, { 64 } }, { 178, { GL_2D } } });
    // A straight line from (-1, 0) to (1, 0) as a cubic.
    AddVariable("points", GLType_GLdoublePtr, "-1 0 0 -0.3333333333333333 0 0 0.3333333333333333 0 0 1 0 0");
    Exec("glMap1d", { "GL_MAP1_VERTEX_3", "0", "1", "3", "4", "points" });
    Exec("glMapGrid1d", { "4", "0", "1" });
    glEnable(GL_MAP1_VERTEX_3);
    Exec("glRenderMode", { "GL_FEEDBACK" });
    Exec("glPassThrough", { "5" });
    SynchronizeRetainedBuffers(); // each step's end copies what OpenGL wrote so far
    EXPECT_EQ(Elements(values)[0], GL_PASS_THROUGH_TOKEN);
    Exec("glEvalMesh1", { "GL_POINT", "0", "4" });
    glBegin(GL_POINTS);
    Exec("glEvalCoord1d", { "0.5" });
    Exec("glEvalPoint1", { "1" });
    glEnd();
    Exec("glRenderMode", { "GL_RENDER" });
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const std::vector<double> fed = Elements(values);
    ASSERT_EQ(fed.size(), 64u);
    EXPECT_EQ(fed[1], 5);
    // Five mesh points at u = 0, 0.25, ... 1, then u = 0.5 and u = 0.25.
    const double us[] = { 0, 0.25, 0.5, 0.75, 1, 0.5, 0.25 };
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(fed[2 + 3 * i] == GL_POINT_TOKEN && std::abs(fed[3 + 3 * i] - viewport[0] - viewport[2] * us[i]) < 0.01
            && std::abs(fed[4 + 3 * i] - viewport[1] - viewport[3] / 2.0) < 0.01) << i << ": " << fed[3 + 3 * i] << " " << fed[4 + 3 * i];
    EXPECT_EQ(fed[23], 0.0);
    AddVariable("short", GLType_GLdoublePtr, Repeat("1", 16)); // a stride below the components is OpenGL's to refuse
    EXPECT_EQ(ErrorOf("glMap1d", { "GL_MAP1_VERTEX_3", "0", "1", "2", "4", "short" }), GLenum(GL_INVALID_VALUE));
}
