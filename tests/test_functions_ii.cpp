// The functions of lighting, materials, points, lines and polygons, fragment
// tests, blending and masks, render mode with selection and feedback, clip
// planes, fog and one-dimensional evaluators, run against the real OpenGL
// context of the rendering widget.

#include "FunctionTestSupport.h"
#include "functions/FeedbackBuffers.h"

using namespace FunctionTest;

namespace {

using FunctionsIICall = FunctionCallTest;
using SelectBufferCall = FunctionCallTest;
using FeedbackBufferCall = FunctionCallTest;
using Map1dCall = FunctionCallTest;

const std::map<std::string, std::string> Lists = {
    { "faces", "GL_FRONT GL_BACK GL_FRONT_AND_BACK" },
    { "compare", "GL_NEVER GL_LESS GL_EQUAL GL_LEQUAL GL_GREATER GL_NOTEQUAL GL_GEQUAL GL_ALWAYS" },
    { "dst", "GL_ZERO GL_ONE GL_SRC_COLOR GL_ONE_MINUS_SRC_COLOR GL_DST_COLOR GL_ONE_MINUS_DST_COLOR GL_SRC_ALPHA "
             "GL_ONE_MINUS_SRC_ALPHA GL_DST_ALPHA GL_ONE_MINUS_DST_ALPHA GL_CONSTANT_COLOR GL_ONE_MINUS_CONSTANT_COLOR "
             "GL_CONSTANT_ALPHA GL_ONE_MINUS_CONSTANT_ALPHA" },
    { "lights", "GL_LIGHT0 GL_LIGHT1 GL_LIGHT2 GL_LIGHT3 GL_LIGHT4 GL_LIGHT5 GL_LIGHT6 GL_LIGHT7" },
    { "lightNames", "GL_AMBIENT GL_DIFFUSE GL_SPECULAR GL_POSITION GL_SPOT_DIRECTION GL_SPOT_EXPONENT GL_SPOT_CUTOFF "
                    "GL_CONSTANT_ATTENUATION GL_LINEAR_ATTENUATION GL_QUADRATIC_ATTENUATION" },
    { "maps", "GL_MAP1_VERTEX_3 GL_MAP1_VERTEX_4 GL_MAP1_INDEX GL_MAP1_COLOR_4 GL_MAP1_TEXTURE_COORD_1 GL_MAP1_TEXTURE_COORD_2 "
              "GL_MAP1_TEXTURE_COORD_3 GL_MAP1_TEXTURE_COORD_4" },
    { "buffers", "GL_NONE GL_FRONT_LEFT GL_FRONT_RIGHT GL_BACK_LEFT GL_BACK_RIGHT GL_FRONT GL_BACK GL_LEFT GL_RIGHT "
                 "GL_FRONT_AND_BACK GL_AUX0 GL_AUX1 GL_AUX2 GL_AUX3" },
    { "logic", "GL_CLEAR GL_SET GL_COPY GL_COPY_INVERTED GL_NOOP GL_INVERT GL_AND GL_NAND GL_OR GL_NOR GL_XOR GL_EQUIV "
               "GL_AND_REVERSE GL_AND_INVERTED GL_OR_REVERSE GL_OR_INVERTED" },
};

const std::vector<ExpectedFunction> Rows = {
    { 17, "glEvalMesh1", "glEvalMesh1", "none", "enum", "mode:enum{GL_POINT GL_LINE}, i1:int, i2:int", "" },
    { 18, "glEvalPoint1", "glEvalPoint1", "none", "int", "i:int", "" },
    { 19, "glMapGrid1d", "glMapGrid1", "none", "double", "un:int, u1:double, u2:double", "" },
    { 20, "glEvalCoord1d", "glEvalCoord1", "none", "double", "u:double", "" },
    { 21, "glMap1d", "glMap1", "none", "double", "target:enum{$maps}, u1:float, u2:float, stride:int, order:int, points:double*", "" },
    { 27, "glColorMaterial", "glColorMaterial", "none", "enum", "face:enum{$faces}, mode:enum{GL_EMISSION GL_AMBIENT GL_DIFFUSE GL_SPECULAR GL_AMBIENT_AND_DIFFUSE}", "19 141-142" },
    { 28, "glMaterialfv", "glMaterial", "none", "float*", "face:enum{$faces}, pname:enum{GL_AMBIENT GL_DIFFUSE GL_SPECULAR GL_EMISSION GL_SHININESS GL_AMBIENT_AND_DIFFUSE}, param:float*", "131-140" },
    { 29, "glMaterialf", "glMaterial", "none", "float", "face:enum{$faces}, pname:enum{GL_SHININESS}, param:float=0", "131-140" },
    { 32, "glPolygonMode", "glPolygonMode", "none", "enum", "face:enum{GL_FRONT_AND_BACK}, mode:enum{GL_POINT GL_LINE GL_FILL}", "176" },
    { 33, "glPointSize", "glPointSize", "none", "float", "size:float=1", "180" },
    { 39, "glRenderMode", "glRenderMode", "none", "enum", "mode:enum{GL_RENDER GL_SELECT GL_FEEDBACK}", "21" },
    { 40, "glDrawBuffer", "glDrawBuffer", "none", "enum", "mode:enum{$buffers}", "35" },
    { 41, "glLightfv", "glLight", "none", "float*", "light:enum{$lights}, pname:enum{$lightNames}, params:float*", "51-130" },
    { 42, "glLightModelfv", "glLightModel", "none", "float*", "pname:enum{GL_LIGHT_MODEL_AMBIENT GL_LIGHT_MODEL_LOCAL_VIEWER GL_LIGHT_MODEL_TWO_SIDE}, params:float*", "48-50" },
    { 43, "glShadeModel", "glShadeModel", "none", "enum", "mode:enum{GL_SMOOTH GL_FLAT}", "157" },
    { 44, "glClipPlane", "glClipPlane", "none", "double*", "plane:enum{GL_CLIP_PLANE0 GL_CLIP_PLANE1 GL_CLIP_PLANE2 GL_CLIP_PLANE3 GL_CLIP_PLANE4 GL_CLIP_PLANE5}, equation:double*", "158-169" },
    { 47, "glCullFace", "glCullFace", "none", "enum", "mode:enum{$faces}", "22 174" },
    { 48, "glFrontFace", "glFrontFace", "none", "enum", "mode:enum{GL_CW GL_CCW}", "175" },
    { 49, "glFeedbackBuffer", "glFeedbackBuffer", "none", "float*", "size:int, type:enum{GL_2D GL_3D GL_3D_COLOR GL_3D_COLOR_TEXTURE GL_4D_COLOR_TEXTURE}, buffer:float*", "177-178" },
    { 50, "glLineWidth", "glLineWidth", "none", "float", "size:float=1", "183" },
    { 58, "glLineStipple", "glLineStipple", "none", "int", "factor:int=1, pattern:ushort=1", "190-191" },
    { 59, "glPolygonStipple", "glPolygonStipple", "none", "ubyte*", "pattern:ubyte*", "192" },
    { 60, "glPolygonOffset", "glPolygonOffset", "none", "float", "factor:float=1, units:float=1", "194-198" },
    { 69, "glColorMask", "glColorMask", "none", "boolean", "red:ubyte=1, green:ubyte=1, blue:ubyte=1, alpha:ubyte=1", "243" },
    { 70, "glIndexMask", "glIndexMask", "none", "uint", "mask:uint=1", "244" },
    { 71, "glFogi", "glFog", "none", "enum", "pname:enum{GL_FOG_MODE}, params:enum{GL_LINEAR GL_EXP GL_EXP2}", "245" },
    { 72, "glFogfv", "glFog", "none", "float*", "pname:enum{GL_FOG_COLOR}, params:float*=1 1 1 1", "246" },
    { 73, "glFogf", "glFog", "none", "float", "pname:enum{GL_FOG_DENSITY GL_FOG_START GL_FOG_END GL_FOG_INDEX}, params:float=1", "247-250" },
    { 74, "glScissor", "glScissor", "none", "int", "x:int=0, y:int=0, width:int=1, height:int=1", "251" },
    { 75, "glPassThrough", "glPassThrough", "none", "float", "token:float=1", "" },
    { 76, "glSelectBuffer", "glSelectBuffer", "none", "float*", "size:int, buffer:uint*", "" },
    { 77, "glLoadName", "glLoadName", "none", "uint", "name:uint=1", "" },
    { 78, "glPushName", "glPushName", "none", "uint", "name:uint=1", "" },
    { 79, "glPopName", "glPopName", "none", "none", "", "" },
    { 80, "glInitNames", "glInitNames", "none", "none", "", "" },
    { 81, "glLogicOp", "glLogicOp", "none", "enum", "mode:enum{$logic}", "252" },
    { 82, "glBlendFunc", "glBlendFunc", "none", "enum", "sfactor:enum{$dst GL_SRC_ALPHA_SATURATE}, dfactor:enum{$dst}", "253-254" },
    { 83, "glAlphaFunc", "glAlphaFunc", "none", "enum", "func:enum{$compare}, ref:clampf=0", "255-256" },
    { 84, "glDepthFunc", "glDepthFunc", "none", "enum", "func:enum{$compare}", "257" },
};

// A triangle that covers the whole viewport, facing the viewer.
void DrawCoveringTriangle()
{
    glBegin(GL_TRIANGLES);
    glNormal3f(0, 0, 1);
    glVertex2f(-1, -1);
    glVertex2f(3, -1);
    glVertex2f(-1, 3);
    glEnd();
}

GLuint Element(SymbolicValue* variable, int index)
{
    GLuint* elements = nullptr;
    int count = 0;
    variable->GetValue()->GetGLuintArray(elements, count);
    return elements && index < count ? elements[index] : 0xDEADBEEF;
}

} // namespace

TEST(FunctionsIIRows, EveryRowHoldsTheFactsOfItsFunction)
{
    ASSERT_EQ(Rows.size(), 39u);
    CheckFunctionRows(Rows, Lists);
}

TEST_F(FunctionsIICall, EachCallReadsBackExactlyItsOwnAttributes)
{
    AddVariable("cutoff", GLType_GLfloatPtr, "45");
    AddVariable("one", GLType_GLfloatPtr, "1");
    AddVariable("colour", GLType_GLfloatPtr, "0.25 0.5 0.75 1");
    AddVariable("equation", GLType_GLdoublePtr, "1 2 3 4");
    const std::vector<double> colour = { 0.25, 0.5, 0.75, 1 };
    CheckReadBacks({
        // Every light call reads all eighty light attributes.
        { "glLightfv", { "GL_LIGHT3", "GL_SPOT_CUTOFF", "cutoff" }, "51-130", { { 102, { 45 } }, { 99, { 180 } }, { 60, { 0, 0, 0, 1 } } } },
        { "glLightModelfv", { "GL_LIGHT_MODEL_TWO_SIDE", "one" }, "48-50", { { 50, { 1 } } } },
        // Every material call reads all ten material attributes.
        { "glMaterialfv", { "GL_BACK", "GL_AMBIENT_AND_DIFFUSE", "colour" }, "131-140", { { 132, colour }, { 134, colour }, { 131, { 0.2, 0.2, 0.2, 1 } } } },
        { "glMaterialf", { "GL_FRONT_AND_BACK", "GL_SHININESS", "0.5" }, "131-140", { { 139, { 0.5 } }, { 140, { 0.5 } } } },
        { "glEnable", { "GL_COLOR_MATERIAL" }, "19", {} },
        { "glColorMaterial", { "GL_BACK", "GL_EMISSION" }, "19 141-142", { { 19, { GL_TRUE } }, { 141, { GL_EMISSION } }, { 142, { GL_BACK } } } },
        { "glShadeModel", { "GL_FLAT" }, "157", { { 157, { GL_FLAT } } } },
        { "glPointSize", { "2.5" }, "180", { { 180, { 2.5 } } } },
        { "glLineWidth", { "3" }, "183", { { 183, { 3 } } } },
        { "glLineStipple", { "3", "255" }, "190-191", { { 190, { 255 } }, { 191, { 3 } } } },
        { "glPolygonMode", { "GL_FRONT_AND_BACK", "GL_LINE" }, "176", { { 176, { GL_LINE, GL_LINE } } } },
        { "glEnable", { "GL_CULL_FACE" }, "22", {} },
        { "glCullFace", { "GL_FRONT" }, "22 174", { { 22, { GL_TRUE } }, { 174, { GL_FRONT } } } },
        { "glFrontFace", { "GL_CW" }, "175", { { 175, { GL_CW } } } },
        { "glPolygonOffset", { "2", "-3" }, "194-198", { { 194, { GL_FALSE } }, { 197, { 2 } }, { 198, { -3 } } } },
        { "glScissor", { "7", "9", "1", "1" }, "251", { { 251, { 7, 9, 1, 1 } } } },
        { "glDepthFunc", { "GL_GEQUAL" }, "257", { { 257, { GL_GEQUAL } } } },
        { "glAlphaFunc", { "GL_GREATER", "0.5" }, "255-256", { { 255, { GL_GREATER } }, { 256, { 0.5 } } } },
        { "glColorMask", { "0", "1", "1", "1" }, "243", { { 243, { 0, 1, 1, 1 } } } },
        { "glIndexMask", { "1" }, "244", {} },
        { "glBlendFunc", { "GL_SRC_ALPHA", "GL_ONE_MINUS_SRC_ALPHA" }, "253-254", { { 253, { GL_SRC_ALPHA } }, { 254, { GL_ONE_MINUS_SRC_ALPHA } } } },
        { "glLogicOp", { "GL_XOR" }, "252", { { 252, { GL_XOR } } } },
        { "glDrawBuffer", { "GL_FRONT" }, "35", { { 35, { GL_FRONT } } } },
        { "glDrawBuffer", { "GL_BACK" }, "35", { { 35, { GL_BACK } } } },
        { "glClipPlane", { "GL_CLIP_PLANE2", "equation" }, "158-169", { { 166, { 1, 2, 3, 4 } }, { 164, { 0, 0, 0, 0 } }, { 160, { GL_FALSE } } } },
        { "glFogi", { "GL_FOG_MODE", "GL_EXP2" }, "245", { { 245, { GL_EXP2 } } } },
        { "glFogf", { "GL_FOG_END", "10" }, "247-250", { { 249, { 10 } }, { 247, { 1 } } } },
        { "glFogfv", { "GL_FOG_COLOR", "colour" }, "246", { { 246, colour } } },
    });
    // The one-value names of glFogfv read one element.
    Exec("glFogfv", { "GL_FOG_DENSITY", "cutoff" });
    EXPECT_EQ(Floats(GL_FOG_DENSITY, 1)[0], 45.0f);
}

TEST_F(FunctionsIICall, LitMaterialledTriangleShowsTheLightingState)
{
    AddVariable("diffuse", GLType_GLfloatPtr, "0.8 0.6 0.4 1");
    AddVariable("position", GLType_GLfloatPtr, "0 0 1 0");
    AddVariable("modelAmbient", GLType_GLfloatPtr, "0.1 0.2 0.3 1");
    AddVariable("matDiffuse", GLType_GLfloatPtr, "1 0.5 0.25 1");
    Exec("glLightfv", { "GL_LIGHT0", "GL_DIFFUSE", "diffuse" });
    Exec("glLightfv", { "GL_LIGHT0", "GL_POSITION", "position" });
    Exec("glLightModelfv", { "GL_LIGHT_MODEL_AMBIENT", "modelAmbient" });
    Exec("glMaterialfv", { "GL_FRONT", "GL_DIFFUSE", "matDiffuse" });
    Exec("glShadeModel", { "GL_FLAT" });
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    DrawCoveringTriangle();
    const std::vector<int> pixel = FunctionCallTest::Pixel(5, 5);
    // Diffuse light times diffuse material (the light shines along the
    // normal), plus the model ambient times the default ambient material 0.2.
    EXPECT_NEAR(pixel[0], (0.8 * 1.0 + 0.1 * 0.2) * 255, 2.0);
    EXPECT_NEAR(pixel[1], (0.6 * 0.5 + 0.2 * 0.2) * 255, 2.0);
    EXPECT_NEAR(pixel[2], (0.4 * 0.25 + 0.3 * 0.2) * 255, 2.0);
    EXPECT_EQ(Values(Attribute(59), true), std::vector<double>({ 0.8f, 0.6f, 0.4f, 1 }));   // GL_DIFFUSE(GL_LIGHT0)
    EXPECT_EQ(Values(Attribute(134), true), std::vector<double>({ 0.8f, 0.8f, 0.8f, 1 })); // GL_DIFFUSE(GL_BACK) as it was
}

TEST_F(FunctionsIICall, PolygonStippleTakesTheVariablesElementsOfTheMoment)
{
    QStringList bytes;
    for (int i = 0; i < 128; ++i)
        bytes << QString::number(i);
    SymbolicValue* pattern = AddVariable("pattern", GLType_GLubytePtr, bytes.join(QLatin1Char(' ')));
    std::unique_ptr<OpenGLCall> call = MakeCall("glPolygonStipple", { "pattern" });
    ASSERT_NE(call, nullptr);
    call->Execute();
    GLubyte mask[128];
    glGetPolygonStipple(mask);
    for (int i = 0; i < 128; ++i) {
        ASSERT_EQ(mask[i], GLubyte(i)) << i;
        ASSERT_EQ(Attribute(192)->m_SimUByteValue[i], GLubyte(i)) << i;
    }
    pattern->GetValue()->FromString(Repeat("170", 128));
    call->Execute();
    glGetPolygonStipple(mask);
    EXPECT_EQ(mask[0], 170);
    EXPECT_EQ(mask[127], 170);
    EXPECT_EQ(Attribute(192)->m_SimUByteValue[64], 170);
}

TEST_F(SelectBufferCall, HitRecordsLandInTheUserVariable)
{
    SymbolicValue* hits = AddVariable("hits", GLType_GLuintPtr, Repeat("0", 32));
    Exec("glSelectBuffer", { "32", "hits" });
    EXPECT_EQ(Integer(GL_SELECTION_BUFFER_SIZE), 32);
    MarkAllAttributes();
    Exec("glRenderMode", { "GL_SELECT" });
    EXPECT_EQ(Refreshed(true), std::set<int>({ 21 }));
    EXPECT_EQ(Values(Attribute(21), true), std::vector<double>({ GL_SELECT }));
    MarkAllAttributes();
    Exec("glInitNames", {});
    Exec("glPushName", { "7" });
    DrawCoveringTriangle();
    Exec("glLoadName", { "9" });
    DrawCoveringTriangle();
    Exec("glPopName", {});
    Exec("glPassThrough", { "1" });
    EXPECT_EQ(Refreshed(false), std::set<int>());
    Exec("glRenderMode", { "GL_RENDER" });
    EXPECT_EQ(Values(Attribute(21), true), std::vector<double>({ GL_RENDER }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Two records: one name each, the depth range, then the name.
    EXPECT_EQ(Element(hits, 0), 1u);
    EXPECT_LE(Element(hits, 1), Element(hits, 2));
    EXPECT_EQ(Element(hits, 3), 7u);
    EXPECT_EQ(Element(hits, 4), 1u);
    EXPECT_EQ(Element(hits, 7), 9u);
    EXPECT_EQ(Element(hits, 8), 0u);
    EXPECT_EQ(Element(hits, 31), 0u);
}

TEST_F(SelectBufferCall, EditedOrRemovedVariableNeverReceivesOpenGLWrites)
{
    SymbolicValue* hits = AddVariable("hits", GLType_GLuintPtr, Repeat("0", 16));
    Exec("glSelectBuffer", { "16", "hits" });
    Exec("glRenderMode", { "GL_SELECT" });
    Exec("glPushName", { "3" });
    DrawCoveringTriangle();
    // A new, shorter value mid-run frees the old array; OpenGL goes on
    // writing into the buffer kept for it.
    GLValue* shorter = new GLValue(GLType_GLuintPtr);
    shorter->FromString("5 6");
    UserVariableList::GetInstance()->SetValueByName("hits", shorter);
    Exec("glLoadName", { "4" });
    DrawCoveringTriangle();
    Exec("glRenderMode", { "GL_RENDER" });
    EXPECT_EQ(hits->GetValue()->ToString(), QStringLiteral("5 6"));
    EXPECT_EQ(FeedbackBuffers::Instance().GetRetainedCount(FeedbackBuffers::Kind_Selection), 1);

    // Removed and destroyed: a later run writes only into the kept buffer.
    SymbolicValue* other = AddVariable("other", GLType_GLuintPtr, Repeat("0", 8));
    Exec("glSelectBuffer", { "8", "other" });
    EXPECT_EQ(FeedbackBuffers::Instance().GetRetainedCount(FeedbackBuffers::Kind_Selection), 1);
    ASSERT_TRUE(UserVariableList::GetInstance()->RemoveByName("other"));
    delete other;
    Exec("glRenderMode", { "GL_SELECT" });
    Exec("glPushName", { "11" });
    DrawCoveringTriangle();
    Exec("glRenderMode", { "GL_RENDER" });
    FeedbackBuffers::Instance().Synchronize();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // The stop of the state machine (a new context) releases the buffers.
    StateMachine::GetInstance()->Stop();
    EXPECT_EQ(FeedbackBuffers::Instance().GetRetainedCount(FeedbackBuffers::Kind_Selection), 0);
}

TEST_F(SelectBufferCall, RefusedBuffersLeaveOpenGLOnTheOldOne)
{
    SymbolicValue* first = AddVariable("first", GLType_GLuintPtr, Repeat("0", 8));
    SymbolicValue* second = AddVariable("second", GLType_GLuintPtr, Repeat("0", 8));
    // A negative size reaches OpenGL, which refuses it; nothing is kept.
    EXPECT_EQ(ErrorOf("glSelectBuffer", { "-1", "first" }), GLenum(GL_INVALID_VALUE));
    EXPECT_EQ(FeedbackBuffers::Instance().GetRetainedCount(FeedbackBuffers::Kind_Selection), 0);
    Exec("glSelectBuffer", { "8", "first" });
    Exec("glRenderMode", { "GL_SELECT" });
    // In selection mode OpenGL refuses a new buffer and keeps the first.
    EXPECT_EQ(ErrorOf("glSelectBuffer", { "8", "second" }), GLenum(GL_INVALID_OPERATION));
    Exec("glPushName", { "5" });
    DrawCoveringTriangle();
    Exec("glRenderMode", { "GL_RENDER" });
    EXPECT_EQ(Element(first, 3), 5u);
    EXPECT_EQ(second->GetValue()->ToString(), Repeat("0", 8));
    EXPECT_EQ(FeedbackBuffers::Instance().GetRetainedCount(FeedbackBuffers::Kind_Selection), 1);
}

TEST_F(FeedbackBufferCall, FeedbackValuesLandInTheUserVariable)
{
    SymbolicValue* values = AddVariable("values", GLType_GLfloatPtr, Repeat("0", 16));
    // An unknown type reaches OpenGL, which refuses it; nothing is kept.
    EXPECT_EQ(ErrorOf("glFeedbackBuffer", { "4", "GL_FOG", "values" }), GLenum(GL_INVALID_ENUM));
    EXPECT_EQ(FeedbackBuffers::Instance().GetRetainedCount(FeedbackBuffers::Kind_Feedback), 0);
    CheckReadBacks({ { "glFeedbackBuffer", { "16", "GL_2D", "values" }, "177-178", { { 177, { 16 } }, { 178, { GL_2D } } } } });
    Exec("glRenderMode", { "GL_FEEDBACK" });
    Exec("glPassThrough", { "5" });
    glBegin(GL_POINTS);
    glVertex2f(0, 0);
    glEnd();
    // The end of a step brings what OpenGL wrote so far into the variable.
    SynchronizeRetainedBuffers();
    EXPECT_EQ(values->GetValue()->ToString().split(' ').mid(0, 2), (QStringList { QString::number(GL_PASS_THROUGH_TOKEN), "5" }));
    Exec("glRenderMode", { "GL_RENDER" });
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLfloat* elements = nullptr;
    int count = 0;
    values->GetValue()->GetGLfloatArray(elements, count);
    ASSERT_EQ(count, 16);
    EXPECT_EQ(std::vector<GLfloat>(elements, elements + 6),
        std::vector<GLfloat>({ GL_PASS_THROUGH_TOKEN, 5, GL_POINT_TOKEN, viewport[0] + viewport[2] / 2.0f,
            viewport[1] + viewport[3] / 2.0f, 0 }));
}

TEST_F(Map1dCall, EvaluatorMeshFeedsTheCurvesPoints)
{
    // A straight line from (-1, 0) to (1, 0) as a cubic.
    AddVariable("points", GLType_GLdoublePtr, "-1 0 0 -0.3333333333333333 0 0 0.3333333333333333 0 0 1 0 0");
    SymbolicValue* values = AddVariable("values", GLType_GLfloatPtr, Repeat("0", 64));
    Exec("glMap1d", { "GL_MAP1_VERTEX_3", "0", "1", "3", "4", "points" });
    GLint order = 0;
    glGetMapiv(GL_MAP1_VERTEX_3, GL_ORDER, &order);
    EXPECT_EQ(order, 4);
    GLdouble domain[2] = { -1, -1 };
    glGetMapdv(GL_MAP1_VERTEX_3, GL_DOMAIN, domain);
    EXPECT_EQ(domain[0], 0.0);
    EXPECT_EQ(domain[1], 1.0);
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
    GLfloat* elements = nullptr;
    int count = 0;
    values->GetValue()->GetGLfloatArray(elements, count);
    ASSERT_EQ(count, 64);
    // Five mesh points at u = 0, 0.25, ... 1, then u = 0.5 and u = 0.25.
    const float us[] = { 0, 0.25f, 0.5f, 0.75f, 1, 0.5f, 0.25f };
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(elements[3 * i], GLfloat(GL_POINT_TOKEN)) << i;
        EXPECT_NEAR(elements[3 * i + 1], viewport[0] + viewport[2] * us[i], 0.01) << i;
        EXPECT_NEAR(elements[3 * i + 2], viewport[1] + viewport[3] / 2.0f, 0.01) << i;
    }
    EXPECT_EQ(elements[21], 0.0f);
}

TEST_F(FunctionsIICall, WrongConstantsReachOpenGLAndItsErrorIsLeft)
{
    AddVariable("four", GLType_GLfloatPtr, "1 1 1 1");
    AddVariable("equation", GLType_GLdoublePtr, Repeat("1", 16));
    AddValue("zero", new GLValue(GLuint(0), GLType_GLenum));
    const struct
    {
        const char* function;
        QStringList args;
        GLenum error;
    } cases[] = {
        { "glShadeModel", { "GL_FOG" }, GL_INVALID_ENUM },
        { "glCullFace", { "GL_LINE" }, GL_INVALID_ENUM },
        { "glDepthFunc", { "zero" }, GL_INVALID_ENUM },
        { "glLightfv", { "GL_LIGHT0", "GL_FOG_COLOR", "four" }, GL_INVALID_ENUM },
        { "glLightModelfv", { "GL_FOG_COLOR", "four" }, GL_INVALID_ENUM },
        { "glMaterialfv", { "GL_FRONT", "GL_FOG_COLOR", "four" }, GL_INVALID_ENUM },
        { "glFogfv", { "GL_LIGHT0", "four" }, GL_INVALID_ENUM },
        { "glFogf", { "GL_FOG_DENSITY", "-1" }, GL_INVALID_VALUE },
        { "glLineWidth", { "-1" }, GL_INVALID_VALUE },
        { "glPointSize", { "0" }, GL_INVALID_VALUE },
        { "glRenderMode", { "GL_FOG" }, GL_INVALID_ENUM },
        { "glEvalMesh1", { "GL_FILL", "0", "1" }, GL_INVALID_ENUM },
        { "glMapGrid1d", { "0", "0", "1" }, GL_INVALID_VALUE },
        { "glBlendFunc", { "GL_LIGHT0", "GL_ONE" }, GL_INVALID_ENUM },
        { "glLogicOp", { "GL_FRONT" }, GL_INVALID_ENUM },
        { "glAlphaFunc", { "zero", "0.5" }, GL_INVALID_ENUM },
        { "glDrawBuffer", { "GL_FOG" }, GL_INVALID_ENUM },
        { "glScissor", { "0", "0", "-1", "1" }, GL_INVALID_VALUE },
        { "glPolygonMode", { "GL_FRONT_AND_BACK", "GL_FOG" }, GL_INVALID_ENUM },
        { "glFogi", { "GL_FOG_MODE", "GL_FOG" }, GL_INVALID_ENUM },
        { "glClipPlane", { "GL_LIGHT0", "equation" }, GL_INVALID_ENUM },
        { "glColorMaterial", { "GL_FRONT", "GL_SHININESS" }, GL_INVALID_ENUM },
        { "glFrontFace", { "GL_FRONT" }, GL_INVALID_ENUM },
        { "glMap1d", { "GL_MAP1_VERTEX_3", "0", "1", "3", "0", "equation" }, GL_INVALID_VALUE },
        // A stride below the component count is OpenGL's to refuse.
        { "glMap1d", { "GL_MAP1_VERTEX_3", "0", "1", "2", "4", "equation" }, GL_INVALID_VALUE },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf(c.function, c.args), c.error) << c.function;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.function;
    }
}
