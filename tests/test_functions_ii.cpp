// The functions of lighting, materials, points, lines and polygons, fragment
// tests, masks, render mode with selection and feedback, clip planes, fog and
// one-dimensional evaluators, run against the real OpenGL context.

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

// The elements of an array variable, as numbers.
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
    ExpectReadBack("glMaterialf", { "GL_FRONT_AND_BACK", "GL_SHININESS", "0.5" }, { { 139, { 0.5 } }, { 140, { 0.5 } } });
    ExpectReadBack("glColorMaterial", { "GL_BACK", "GL_EMISSION" }, { { 141, { GL_EMISSION } }, { 142, { GL_BACK } } });
    ExpectReadBack("glLineStipple", { "3", "255" }, { { 190, { 255 } }, { 191, { 3 } } });
    ExpectReadBack("glPolygonOffset", { "2", "-3" }, { { 197, { 2 } }, { 198, { -3 } } });
    ExpectReadBack("glAlphaFunc", { "GL_GREATER", "0.5" }, { { 255, { GL_GREATER } }, { 256, { 0.5 } } });
    ExpectReadBack("glClipPlane", { "GL_CLIP_PLANE2", "equation" }, { { 166, { 1, 2, 3, 4 } }, { 164, { 0, 0, 0, 0 } } });
    ExpectReadBack("glFogf", { "GL_FOG_END", "10" }, { { 249, { 10 } }, { 247, { 1 } } });
    // A one-value name of glFogfv reads one element; a wrong one is OpenGL's
    // to refuse, as is a stride below the components of a map.
    Exec("glFogfv", { "GL_FOG_DENSITY", "cutoff" });
    EXPECT_EQ(Floats(GL_FOG_DENSITY, 1)[0], 45.0f);
    AddValue("zero", new GLValue(GLuint(0), GLType_GLenum));
    EXPECT_EQ(ErrorOf("glFogfv", { "GL_LIGHT0", "colour" }), GLenum(GL_INVALID_ENUM));
    EXPECT_EQ(ErrorOf("glDepthFunc", { "zero" }), GLenum(GL_INVALID_ENUM));
    AddVariable("points", GLType_GLdoublePtr, Repeat("1", 16));
    EXPECT_EQ(ErrorOf("glMap1d", { "GL_MAP1_VERTEX_3", "0", "1", "2", "4", "points" }), GLenum(GL_INVALID_VALUE));
}

TEST_F(FunctionsIICall, HitRecordsLandInTheUserVariableAndNeverInFreedMemory)
{
    SymbolicValue* hits = AddVariable("hits", GLType_GLuintPtr, Repeat("0", 32));
    SymbolicValue* other = AddVariable("other", GLType_GLuintPtr, Repeat("0", 8));
    // A negative size reaches OpenGL, which refuses it; nothing is kept.
    EXPECT_EQ(ErrorOf("glSelectBuffer", { "-1", "other" }), GLenum(GL_INVALID_VALUE));
    EXPECT_EQ(Retained(FeedbackBuffers::Kind_Selection), 0);
    Exec("glSelectBuffer", { "32", "hits" });
    ExpectReadBack("glRenderMode", { "GL_SELECT" }, { { 21, { GL_SELECT } } });
    // In selection mode OpenGL refuses a new buffer and keeps the first.
    EXPECT_EQ(ErrorOf("glSelectBuffer", { "8", "other" }), GLenum(GL_INVALID_OPERATION));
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

    // A new, shorter value mid-run frees the old array; OpenGL goes on
    // writing into the buffer kept for it. So it does once the variable is gone.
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

TEST_F(FunctionsIICall, FeedbackValuesLandInTheUserVariableAtEachStepsEnd)
{
    SymbolicValue* values = AddVariable("values", GLType_GLfloatPtr, Repeat("0", 16));
    EXPECT_EQ(ErrorOf("glFeedbackBuffer", { "4", "GL_FOG", "values" }), GLenum(GL_INVALID_ENUM));
    EXPECT_EQ(Retained(FeedbackBuffers::Kind_Feedback), 0);
    ExpectReadBack("glFeedbackBuffer", { "16", "GL_2D", "values" }, { { 177, { 16 } }, { 178, { GL_2D } } });
    Exec("glRenderMode", { "GL_FEEDBACK" });
    Exec("glPassThrough", { "5" });
    glBegin(GL_POINTS);
    glVertex2f(0, 0);
    glEnd();
    SynchronizeRetainedBuffers();
    EXPECT_EQ(Elements(values)[0], GL_PASS_THROUGH_TOKEN);
    Exec("glRenderMode", { "GL_RENDER" });
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const std::vector<double> fed = Elements(values);
    ASSERT_EQ(fed.size(), 16u);
    EXPECT_EQ(std::vector<double>(fed.begin(), fed.begin() + 6), std::vector<double>({ GL_PASS_THROUGH_TOKEN, 5, GL_POINT_TOKEN,
        viewport[0] + viewport[2] / 2.0, viewport[1] + viewport[3] / 2.0, 0 }));
}

TEST_F(FunctionsIICall, EvaluatorMeshFeedsTheCurvesPoints)
{
    // A straight line from (-1, 0) to (1, 0) as a cubic.
    AddVariable("points", GLType_GLdoublePtr, "-1 0 0 -0.3333333333333333 0 0 0.3333333333333333 0 0 1 0 0");
    SymbolicValue* values = AddVariable("values", GLType_GLfloatPtr, Repeat("0", 64));
    Exec("glMap1d", { "GL_MAP1_VERTEX_3", "0", "1", "3", "4", "points" });
    Exec("glMapGrid1d", { "4", "0", "1" });
    glEnable(GL_MAP1_VERTEX_3);
    Exec("glFeedbackBuffer", { "64", "GL_2D", "values" });
    Exec("glRenderMode", { "GL_FEEDBACK" });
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
    // Five mesh points at u = 0, 0.25, ... 1, then u = 0.5 and u = 0.25.
    const double us[] = { 0, 0.25, 0.5, 0.75, 1, 0.5, 0.25 };
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(fed[3 * i] == GL_POINT_TOKEN && std::abs(fed[3 * i + 1] - viewport[0] - viewport[2] * us[i]) < 0.01
            && std::abs(fed[3 * i + 2] - viewport[1] - viewport[3] / 2.0) < 0.01) << i << ": " << fed[3 * i + 1] << " " << fed[3 * i + 2];
    EXPECT_EQ(fed[21], 0.0);
}
