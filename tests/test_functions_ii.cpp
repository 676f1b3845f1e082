// Lighting, materials, fog, render mode with selection and feedback, run against the real OpenGL context.
#include "FunctionTestSupport.h"
#include "functions/FeedbackBuffers.h"

using namespace FunctionTest;

namespace {

using FunctionsIICall = FunctionCallTest;

// A triangle that covers the whole viewport, facing the viewer.
void DrawCoveringTriangle()
{
    glBegin(GL_TRIANGLES);
    glVertex2f(-1, -1); glVertex2f(3, -1); glVertex2f(-1, 3);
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
    const std::vector<double> colour = { 0.25, 0.5, 0.75, 1 };
    ExpectReadBack("glLightfv", { "GL_LIGHT3", "GL_SPOT_CUTOFF", "cutoff" }, { { 102, { 45 } }, { 99, { 180 } } });
    ExpectReadBack("glMaterialfv", { "GL_BACK", "GL_AMBIENT_AND_DIFFUSE", "colour" }, { { 132, colour }, { 134, colour }, { 131, { 0.2, 0.2, 0.2, 1 } } });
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

TEST_F(FunctionsIICall, FeedbackValuesLandInTheUserVariableAtEachStepsEnd)
{
    SymbolicValue* values = AddVariable("values", GLType_GLfloatPtr, Repeat("0", 64));
    EXPECT_EQ(ErrorOf("glFeedbackBuffer", { "4", "GL_FOG", "values" }), GLenum(GL_INVALID_ENUM));
    EXPECT_EQ(Retained(FeedbackBuffers::Kind_Feedback), 0);
    ExpectReadBack("glFeedbackBuffer", { "64", "GL_2D", "values" }, { { 177, { 64 } }, { 178, { GL_2D } } });
    Exec("glRenderMode", { "GL_FEEDBACK" });
    Exec("glPassThrough", { "5" });
    glBegin(GL_POINTS);
    glVertex2f(0, 0);
    glEnd();
    SynchronizeRetainedBuffers(); // each step's end copies what OpenGL wrote so far
    EXPECT_EQ(Elements(values)[0], GL_PASS_THROUGH_TOKEN);
    Exec("glRenderMode", { "GL_RENDER" });
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const std::vector<double> fed = Elements(values);
    ASSERT_EQ(fed.size(), 64u);
    EXPECT_EQ(std::vector<double>(fed.begin(), fed.begin() + 6), std::vector<double>({ GL_PASS_THROUGH_TOKEN, 5, GL_POINT_TOKEN,
        viewport[0] + viewport[2] / 2.0, viewport[1] + viewport[3] / 2.0, 0 }));
}
