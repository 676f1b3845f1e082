// The functions of lighting, materials, points, lines and polygons, fragment
// tests, blending and masks, render mode with selection and feedback, clip
// planes, fog and one-dimensional evaluators, run against the real OpenGL
// context of the rendering widget.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QStringList>
#include <QVector>

#include "GLTestFixture.h"
#include "core/GLValue.h"
#include "core/OpenGLDefines.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "core/ParamParser.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "functions/FeedbackBuffers.h"
#include "functions/OpenGLFunctions.h"
#include "state/StateAttribute.h"
#include "state/StateMachine.h"

namespace {

OpenGLFunction* Function(const char* name)
{
    return OpenGLFunctionRegistry::GetInstance()->FindByName(QString::fromLatin1(name));
}

StateAttribute* Attribute(int id)
{
    return StateMachine::GetInstance()->GetAttribute(id);
}

// A call of the named function from argument texts, parsed as the editor
// parses them; null (after a failed expectation) when a text is refused.
std::unique_ptr<OpenGLCall> MakeCall(const char* name, const std::vector<const char*>& texts)
{
    OpenGLFunction* function = Function(name);
    EXPECT_NE(function, nullptr) << name;
    if (!function)
        return nullptr;
    QVector<OpenGLParamValue*> args;
    int index = 0;
    for (const char* text : texts) {
        OpenGLParamDefinition* definition = function->GetParamDefinition(index++);
        OpenGLParamValue* arg = definition ? ParamParser::GetInstance()->ParseParam(definition, QString::fromLatin1(text)) : nullptr;
        EXPECT_NE(arg, nullptr) << name << " argument " << text;
        if (!arg) {
            qDeleteAll(args);
            return nullptr;
        }
        args << arg;
    }
    OpenGLCall* call = function->CreateCall(args);
    EXPECT_NE(call, nullptr) << name;
    if (!call)
        qDeleteAll(args);
    return std::unique_ptr<OpenGLCall>(call);
}

void Exec(const char* name, const std::vector<const char*>& texts)
{
    std::unique_ptr<OpenGLCall> call = MakeCall(name, texts);
    ASSERT_NE(call, nullptr) << name;
    call->Execute();
}

// A user variable of the list (which owns it) of a type, read from text.
SymbolicValue* AddVariable(const char* name, GLType type, const QString& text)
{
    GLValue* value = new GLValue(type);
    EXPECT_TRUE(value->FromString(text)) << name;
    UserVariableList::GetInstance()->Add(new SymbolicValue(QString::fromLatin1(name), value));
    SymbolicValue* variable = UserVariableList::GetInstance()->FindByName(QString::fromLatin1(name));
    EXPECT_NE(variable, nullptr) << name;
    return variable;
}

// A user variable of the list holding the value (taken over).
SymbolicValue* AddValue(const char* name, GLValue* value)
{
    UserVariableList::GetInstance()->Add(new SymbolicValue(QString::fromLatin1(name), value));
    return UserVariableList::GetInstance()->FindByName(QString::fromLatin1(name));
}

// n copies of a number, as the text of an array value.
QString Repeat(const char* element, int n)
{
    QStringList elements;
    for (int i = 0; i < n; ++i)
        elements << QString::fromLatin1(element);
    return elements.join(QLatin1Char(' '));
}

std::vector<GLfloat> SimFloats(int id)
{
    const StateAttribute* a = Attribute(id);
    return std::vector<GLfloat>(a->m_SimFloatValue, a->m_SimFloatValue + a->GetSize());
}

std::vector<GLint> SimInts(int id)
{
    const StateAttribute* a = Attribute(id);
    return std::vector<GLint>(a->m_SimIntValue, a->m_SimIntValue + a->GetSize());
}

std::vector<GLdouble> SimDoubles(int id)
{
    const StateAttribute* a = Attribute(id);
    return std::vector<GLdouble>(a->m_SimDoubleValue, a->m_SimDoubleValue + a->GetSize());
}

std::vector<GLfloat> LightFloats(GLenum light, GLenum pname, int n)
{
    std::vector<GLfloat> values(size_t(n), -99.0f);
    glGetLightfv(light, pname, values.data());
    return values;
}

std::vector<GLfloat> Floats(GLenum query, int n)
{
    std::vector<GLfloat> values(size_t(n), -99.0f);
    glGetFloatv(query, values.data());
    return values;
}

GLint Int(GLenum query)
{
    GLint value = -99;
    glGetIntegerv(query, &value);
    return value;
}

// Marks element 0 of the simulated array of an attribute's own type, so a
// refresh can be told afterwards.
const GLint MarkInt = 0x5A5A5A5A;
const GLfloat MarkFloat = -12345.5f;
const GLdouble MarkDouble = -54321.25;
const GLubyte MarkByte = 0x77;

void Mark(int id)
{
    StateAttribute* a = Attribute(id);
    a->m_SimIntValue[0] = MarkInt;
    a->m_SimFloatValue[0] = MarkFloat;
    a->m_SimDoubleValue[0] = MarkDouble;
    a->m_SimBooleanValue[0] = MarkByte;
    a->m_SimUByteValue[0] = MarkByte;
}

void MarkAll()
{
    for (int id = 0; id < 258; ++id)
        Mark(id);
}

// The ids whose simulated set was written since MarkAll.
std::set<int> Refreshed()
{
    std::set<int> ids;
    for (int id = 0; id < 258; ++id) {
        const StateAttribute* a = Attribute(id);
        if (a->m_SimIntValue[0] != MarkInt || a->m_SimFloatValue[0] != MarkFloat || a->m_SimDoubleValue[0] != MarkDouble
            || a->m_SimBooleanValue[0] != MarkByte || a->m_SimUByteValue[0] != MarkByte)
            ids.insert(id);
    }
    return ids;
}

std::set<int> Range(int first, int last)
{
    std::set<int> ids;
    for (int id = first; id <= last; ++id)
        ids.insert(id);
    return ids;
}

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

class FunctionsIITest : public GLContextTest
{
protected:
    void SetUp() override
    {
        // A fresh context, in OpenGL's initial state, whatever ran before.
        RenderingGLWidget::DestroyInstance();
        GLContextTest::SetUp();
        StateMachine::GetInstance()->SetInsideBeginEnd(false);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    void TearDown() override
    {
        StateMachine::GetInstance()->SetInsideBeginEnd(false);
        glRenderMode(GL_RENDER);
        UserVariableList::GetInstance()->Clear();
        while (glGetError() != GL_NO_ERROR) {
        }
    }
};

// Suites named after the classes under test.
using LightfvCall = FunctionsIITest;
using LightModelfvCall = FunctionsIITest;
using ShadeModelCall = FunctionsIITest;
using MaterialfvCall = FunctionsIITest;
using ColorMaterialCall = FunctionsIITest;
using LineStippleCall = FunctionsIITest;
using PolygonStippleCall = FunctionsIITest;
using PolygonModeCall = FunctionsIITest;
using ScissorCall = FunctionsIITest;
using AlphaFuncCall = FunctionsIITest;
using ColorMaskCall = FunctionsIITest;
using DrawBufferCall = FunctionsIITest;
using SelectBufferCall = FunctionsIITest;
using FeedbackBufferCall = FunctionsIITest;
using RenderModeCall = FunctionsIITest;
using ClipPlaneCall = FunctionsIITest;
using FogfvCall = FunctionsIITest;
using Map1dCall = FunctionsIITest;
using FunctionsIIErrors = FunctionsIITest;

} // namespace

// ---------------------------------------------------------------------------
// Lights, light model and materials

TEST_F(LightfvCall, LitMaterialledTriangleReadsBackItsLightingState)
{
    AddVariable("diffuse", GLType_GLfloatPtr, "0.8 0.6 0.4 1");
    AddVariable("position", GLType_GLfloatPtr, "0 0 1 0");
    AddVariable("modelAmbient", GLType_GLfloatPtr, "0.1 0.2 0.3 1");
    AddVariable("matDiffuse", GLType_GLfloatPtr, "1 0.5 0.25 1");
    Exec("glLightfv", { "GL_LIGHT0", "GL_DIFFUSE", "diffuse" });
    Exec("glLightfv", { "GL_LIGHT0", "GL_POSITION", "position" });
    Exec("glLightModelfv", { "GL_LIGHT_MODEL_AMBIENT", "modelAmbient" });
    Exec("glMaterialfv", { "GL_FRONT", "GL_DIFFUSE", "matDiffuse" });
    Exec("glMaterialf", { "GL_FRONT_AND_BACK", "GL_SHININESS", "32" });
    Exec("glShadeModel", { "GL_FLAT" });
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    DrawCoveringTriangle();
    GLubyte pixel[4] = { 0, 0, 0, 0 };
    glReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    // Diffuse light times diffuse material (the light shines along the
    // normal), plus the model ambient times the default ambient material 0.2.
    EXPECT_NEAR(pixel[0], (0.8 * 1.0 + 0.1 * 0.2) * 255, 2.0);
    EXPECT_NEAR(pixel[1], (0.6 * 0.5 + 0.2 * 0.2) * 255, 2.0);
    EXPECT_NEAR(pixel[2], (0.4 * 0.25 + 0.3 * 0.2) * 255, 2.0);

    EXPECT_EQ(SimFloats(59), (std::vector<GLfloat> { 0.8f, 0.6f, 0.4f, 1.0f }));  // GL_DIFFUSE(GL_LIGHT0)
    EXPECT_EQ(SimFloats(75), (std::vector<GLfloat> { 0, 0, 1, 0 }));              // GL_POSITION(GL_LIGHT0)
    EXPECT_EQ(SimFloats(48), (std::vector<GLfloat> { 0.1f, 0.2f, 0.3f, 1.0f }));  // GL_LIGHT_MODEL_AMBIENT
    EXPECT_EQ(SimFloats(133), (std::vector<GLfloat> { 1.0f, 0.5f, 0.25f, 1.0f })); // GL_DIFFUSE(GL_FRONT)
    EXPECT_EQ(SimFloats(134), (std::vector<GLfloat> { 0.8f, 0.8f, 0.8f, 1.0f })); // GL_DIFFUSE(GL_BACK) untouched
    EXPECT_EQ(SimFloats(139), std::vector<GLfloat> { 32.0f });                     // GL_SHININESS(GL_FRONT)
    EXPECT_EQ(SimFloats(140), std::vector<GLfloat> { 32.0f });                     // GL_SHININESS(GL_BACK)
    EXPECT_EQ(SimInts(157), std::vector<GLint> { GL_FLAT });
}

TEST_F(LightfvCall, EveryCallReReadsAllEightyLightAttributes)
{
    AddVariable("cutoff", GLType_GLfloatPtr, "45");
    MarkAll();
    Exec("glLightfv", { "GL_LIGHT3", "GL_SPOT_CUTOFF", "cutoff" });
    EXPECT_EQ(Refreshed(), Range(51, 130));
    EXPECT_EQ(SimFloats(102), std::vector<GLfloat> { 45.0f }); // GL_SPOT_CUTOFF(GL_LIGHT3)
    EXPECT_EQ(SimFloats(99), std::vector<GLfloat> { 180.0f }); // GL_SPOT_CUTOFF(GL_LIGHT0) as it was
    EXPECT_EQ(SimFloats(60), (std::vector<GLfloat> { 0, 0, 0, 1 })); // GL_DIFFUSE(GL_LIGHT1) default

    MarkAll();
    AddVariable("twoSide", GLType_GLfloatPtr, "1");
    Exec("glLightModelfv", { "GL_LIGHT_MODEL_TWO_SIDE", "twoSide" });
    EXPECT_EQ(Refreshed(), Range(48, 50));
    EXPECT_EQ(SimFloats(50), std::vector<GLfloat> { 1.0f });
}

TEST_F(LightfvCall, ArrayShorterThanThePnameReadsNeverReachesOpenGL)
{
    struct Case { const char* pname; GLenum pnameValue; int reads; };
    const Case cases[] = {
        { "GL_AMBIENT", GL_AMBIENT, 4 }, { "GL_DIFFUSE", GL_DIFFUSE, 4 }, { "GL_SPECULAR", GL_SPECULAR, 4 },
        { "GL_POSITION", GL_POSITION, 4 }, { "GL_SPOT_DIRECTION", GL_SPOT_DIRECTION, 3 },
        { "GL_SPOT_EXPONENT", GL_SPOT_EXPONENT, 1 }, { "GL_SPOT_CUTOFF", GL_SPOT_CUTOFF, 1 },
        { "GL_CONSTANT_ATTENUATION", GL_CONSTANT_ATTENUATION, 1 }, { "GL_LINEAR_ATTENUATION", GL_LINEAR_ATTENUATION, 1 },
        { "GL_QUADRATIC_ATTENUATION", GL_QUADRATIC_ATTENUATION, 1 },
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string shortName = "short" + std::to_string(n);
        const std::string fullName = "full" + std::to_string(n++);
        AddVariable(shortName.c_str(), GLType_GLfloatPtr, Repeat("7", c.reads - 1));
        AddVariable(fullName.c_str(), GLType_GLfloatPtr, Repeat("7", c.reads));
        const std::vector<GLfloat> before = LightFloats(GL_LIGHT5, c.pnameValue, c.reads);
        MarkAll();
        Exec("glLightfv", { "GL_LIGHT5", c.pname, shortName.c_str() });
        EXPECT_EQ(LightFloats(GL_LIGHT5, c.pnameValue, c.reads), before) << c.pname;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.pname;
        // The refused call still refreshes its attributes.
        EXPECT_EQ(Refreshed(), Range(51, 130)) << c.pname;

        Exec("glLightfv", { "GL_LIGHT5", c.pname, fullName.c_str() });
        EXPECT_EQ(LightFloats(GL_LIGHT5, c.pnameValue, 1)[0], 7.0f) << c.pname;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.pname;
    }
}

TEST_F(LightModelfvCall, ArrayShorterThanThePnameReadsNeverReachesOpenGL)
{
    AddVariable("three", GLType_GLfloatPtr, "0.5 0.5 0.5");
    AddVariable("four", GLType_GLfloatPtr, "0.5 0.5 0.5 0.5");
    AddVariable("empty", GLType_GLfloatPtr, "");
    AddVariable("one", GLType_GLfloatPtr, "1");
    const std::vector<GLfloat> before = Floats(GL_LIGHT_MODEL_AMBIENT, 4);
    Exec("glLightModelfv", { "GL_LIGHT_MODEL_AMBIENT", "three" });
    EXPECT_EQ(Floats(GL_LIGHT_MODEL_AMBIENT, 4), before);
    Exec("glLightModelfv", { "GL_LIGHT_MODEL_LOCAL_VIEWER", "empty" });
    EXPECT_EQ(Floats(GL_LIGHT_MODEL_LOCAL_VIEWER, 1)[0], 0.0f);
    Exec("glLightModelfv", { "GL_LIGHT_MODEL_LOCAL_VIEWER", "one" });
    EXPECT_EQ(Floats(GL_LIGHT_MODEL_LOCAL_VIEWER, 1)[0], 1.0f);
    Exec("glLightModelfv", { "GL_LIGHT_MODEL_AMBIENT", "four" });
    EXPECT_EQ(Floats(GL_LIGHT_MODEL_AMBIENT, 4), (std::vector<GLfloat> { 0.5f, 0.5f, 0.5f, 0.5f }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ShadeModelCall, BetweenBeginAndEndRunsOpenGLButReadsNothingBack)
{
    Exec("glShadeModel", { "GL_SMOOTH" });
    MarkAll();
    StateMachine::GetInstance()->SetInsideBeginEnd(true);
    Exec("glShadeModel", { "GL_FLAT" });
    StateMachine::GetInstance()->SetInsideBeginEnd(false);
    EXPECT_EQ(Int(GL_SHADE_MODEL), GL_FLAT);
    EXPECT_TRUE(Refreshed().empty());
    EXPECT_EQ(Attribute(157)->m_SimIntValue[0], MarkInt);
}

TEST_F(MaterialfvCall, EveryMaterialCallReReadsAllTenMaterialAttributes)
{
    AddVariable("colour", GLType_GLfloatPtr, "0.25 0.5 0.75 1");
    MarkAll();
    Exec("glMaterialfv", { "GL_BACK", "GL_AMBIENT_AND_DIFFUSE", "colour" });
    EXPECT_EQ(Refreshed(), Range(131, 140));
    EXPECT_EQ(SimFloats(132), (std::vector<GLfloat> { 0.25f, 0.5f, 0.75f, 1.0f })); // GL_AMBIENT(GL_BACK)
    EXPECT_EQ(SimFloats(134), (std::vector<GLfloat> { 0.25f, 0.5f, 0.75f, 1.0f })); // GL_DIFFUSE(GL_BACK)
    EXPECT_EQ(SimFloats(131), (std::vector<GLfloat> { 0.2f, 0.2f, 0.2f, 1.0f }));   // GL_AMBIENT(GL_FRONT)

    MarkAll();
    Exec("glMaterialf", { "GL_FRONT_AND_BACK", "GL_SHININESS", "0.5" });
    EXPECT_EQ(Refreshed(), Range(131, 140));
    EXPECT_EQ(SimFloats(139), std::vector<GLfloat> { 0.5f });
    EXPECT_EQ(SimFloats(140), std::vector<GLfloat> { 0.5f });
}

TEST_F(MaterialfvCall, ArrayShorterThanThePnameReadsNeverReachesOpenGL)
{
    AddVariable("one", GLType_GLfloatPtr, "64");
    AddVariable("three", GLType_GLfloatPtr, "1 1 1");
    AddVariable("four", GLType_GLfloatPtr, "0.1 0.2 0.3 0.4");
    Exec("glMaterialfv", { "GL_FRONT", "GL_EMISSION", "three" });
    EXPECT_EQ(SimFloats(137), (std::vector<GLfloat> { 0, 0, 0, 1 }));
    const std::vector<GLfloat> diffuse = SimFloats(133);
    Exec("glMaterialfv", { "GL_FRONT", "GL_AMBIENT_AND_DIFFUSE", "one" });
    EXPECT_EQ(SimFloats(133), diffuse);
    Exec("glMaterialfv", { "GL_FRONT", "GL_SHININESS", "one" });
    EXPECT_EQ(SimFloats(139), std::vector<GLfloat> { 64.0f });
    Exec("glMaterialfv", { "GL_FRONT", "GL_EMISSION", "four" });
    EXPECT_EQ(SimFloats(137), (std::vector<GLfloat> { 0.1f, 0.2f, 0.3f, 0.4f }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ColorMaterialCall, ReReadsTheFlagAndBothParameters)
{
    glEnable(GL_COLOR_MATERIAL);
    MarkAll();
    Exec("glColorMaterial", { "GL_BACK", "GL_EMISSION" });
    EXPECT_EQ(Refreshed(), (std::set<int> { 19, 141, 142 }));
    EXPECT_EQ(Attribute(19)->m_SimBooleanValue[0], GLboolean(GL_TRUE));
    EXPECT_EQ(SimInts(141), std::vector<GLint> { GL_EMISSION });
    EXPECT_EQ(SimInts(142), std::vector<GLint> { GL_BACK });
    glDisable(GL_COLOR_MATERIAL);
}

// ---------------------------------------------------------------------------
// Points, lines and polygons

TEST_F(LineStippleCall, PointSizeLineWidthAndStippleReadBack)
{
    MarkAll();
    Exec("glPointSize", { "2.5" });
    EXPECT_EQ(Refreshed(), std::set<int> { 180 });
    EXPECT_EQ(SimFloats(180), std::vector<GLfloat> { 2.5f });
    MarkAll();
    Exec("glLineWidth", { "3" });
    EXPECT_EQ(Refreshed(), std::set<int> { 183 });
    EXPECT_EQ(SimFloats(183), std::vector<GLfloat> { 3.0f });
    MarkAll();
    Exec("glLineStipple", { "3", "255" });
    EXPECT_EQ(Refreshed(), (std::set<int> { 190, 191 }));
    EXPECT_EQ(SimInts(190), std::vector<GLint> { 255 });
    EXPECT_EQ(SimFloats(191), std::vector<GLfloat> { 3.0f });
}

TEST_F(PolygonStippleCall, MaskComesFromTheVariablesOwnElements)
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
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(mask[i], GLubyte(i)) << i;
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(Attribute(192)->m_SimUByteValue[i], GLubyte(i)) << i;

    // A new value of the variable reaches OpenGL at the next run of the same call.
    pattern->GetValue()->FromString(Repeat("170", 128));
    call->Execute();
    glGetPolygonStipple(mask);
    EXPECT_EQ(mask[0], 170);
    EXPECT_EQ(mask[127], 170);
    EXPECT_EQ(Attribute(192)->m_SimUByteValue[64], 170);

    // 127 bytes are refused: the mask stays.
    pattern->GetValue()->FromString(Repeat("15", 127));
    call->Execute();
    glGetPolygonStipple(mask);
    EXPECT_EQ(mask[0], 170);
    EXPECT_EQ(mask[126], 170);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(PolygonModeCall, FacesWindingCullingAndOffsetReadBack)
{
    MarkAll();
    Exec("glPolygonMode", { "GL_FRONT_AND_BACK", "GL_LINE" });
    EXPECT_EQ(Refreshed(), std::set<int> { 176 });
    EXPECT_EQ(SimInts(176), (std::vector<GLint> { GL_LINE, GL_LINE }));
    glEnable(GL_CULL_FACE);
    MarkAll();
    Exec("glCullFace", { "GL_FRONT" });
    EXPECT_EQ(Refreshed(), (std::set<int> { 22, 174 }));
    EXPECT_EQ(Attribute(22)->m_SimBooleanValue[0], GLboolean(GL_TRUE));
    EXPECT_EQ(SimInts(174), std::vector<GLint> { GL_FRONT });
    glDisable(GL_CULL_FACE);
    Exec("glFrontFace", { "GL_CW" });
    EXPECT_EQ(SimInts(175), std::vector<GLint> { GL_CW });
    MarkAll();
    Exec("glPolygonOffset", { "2", "-3" });
    EXPECT_EQ(Refreshed(), Range(194, 198));
    EXPECT_EQ(SimFloats(197), std::vector<GLfloat> { 2.0f });
    EXPECT_EQ(SimFloats(198), std::vector<GLfloat> { -3.0f });
    EXPECT_EQ(Attribute(194)->m_SimBooleanValue[0], GLboolean(GL_FALSE));
}

// ---------------------------------------------------------------------------
// Fragment tests, blending, logic operation, masks and draw buffer

TEST_F(ScissorCall, BoxFromTheDefaultsAndTheTestFunctions)
{
    OpenGLFunction* scissor = Function("glScissor");
    QVector<OpenGLParamValue*> args;
    for (int i = 0; i < 4; ++i) {
        OpenGLParamDefinition* definition = scissor->GetParamDefinition(i);
        args << OpenGLParamValue::CreateNumeric(definition, new GLValue(*definition->GetDefaultValue()));
    }
    args[0]->SetValue(new GLValue(GLint(7)));
    args[1]->SetValue(new GLValue(GLint(9)));
    std::unique_ptr<OpenGLCall> call(scissor->CreateCall(args));
    ASSERT_NE(call, nullptr);
    call->Execute();
    EXPECT_EQ(SimInts(251), (std::vector<GLint> { 7, 9, 1, 1 }));

    MarkAll();
    Exec("glDepthFunc", { "GL_GEQUAL" });
    EXPECT_EQ(Refreshed(), std::set<int> { 257 });
    EXPECT_EQ(SimInts(257), std::vector<GLint> { GL_GEQUAL });
}

TEST_F(AlphaFuncCall, ComparisonAndReferenceReadBack)
{
    MarkAll();
    Exec("glAlphaFunc", { "GL_GREATER", "0.5" });
    EXPECT_EQ(Refreshed(), (std::set<int> { 255, 256 }));
    EXPECT_EQ(SimInts(255), std::vector<GLint> { GL_GREATER });
    EXPECT_EQ(SimFloats(256), std::vector<GLfloat> { 0.5f });
}

TEST_F(ColorMaskCall, BlendLogicAndMasksReadBack)
{
    Exec("glColorMask", { "0", "1", "1", "1" });
    EXPECT_EQ(SimInts(243), (std::vector<GLint> { 0, 1, 1, 1 }));
    Exec("glColorMask", { "1", "1", "1", "1" });
    MarkAll();
    Exec("glIndexMask", { "1" });
    EXPECT_EQ(Refreshed(), std::set<int> { 244 });
    MarkAll();
    Exec("glBlendFunc", { "GL_SRC_ALPHA", "GL_ONE_MINUS_SRC_ALPHA" });
    EXPECT_EQ(Refreshed(), (std::set<int> { 253, 254 }));
    EXPECT_EQ(SimInts(253), std::vector<GLint> { GL_SRC_ALPHA });
    EXPECT_EQ(SimInts(254), std::vector<GLint> { GL_ONE_MINUS_SRC_ALPHA });
    MarkAll();
    Exec("glLogicOp", { "GL_XOR" });
    EXPECT_EQ(Refreshed(), std::set<int> { 252 });
    EXPECT_EQ(SimInts(252), std::vector<GLint> { GL_XOR });
}

TEST_F(DrawBufferCall, RefreshesTheDrawBufferAttribute)
{
    MarkAll();
    Exec("glDrawBuffer", { "GL_FRONT" });
    EXPECT_EQ(Refreshed(), std::set<int> { 35 });
    EXPECT_EQ(SimInts(35), std::vector<GLint> { GL_FRONT });
    Exec("glDrawBuffer", { "GL_BACK" });
    EXPECT_EQ(SimInts(35), std::vector<GLint> { GL_BACK });
}

// ---------------------------------------------------------------------------
// Render mode, selection and feedback

TEST_F(SelectBufferCall, HitRecordsLandInTheUserVariable)
{
    SymbolicValue* hits = AddVariable("hits", GLType_GLuintPtr, Repeat("0", 32));
    Exec("glSelectBuffer", { "32", "hits" });
    EXPECT_EQ(Int(GL_SELECTION_BUFFER_SIZE), 32);
    // OpenGL never holds the variable's own array, which a new value frees.
    void* held = nullptr;
    glGetPointerv(GL_SELECTION_BUFFER_POINTER, &held);
    GLuint* own = nullptr;
    int ownCount = 0;
    hits->GetValue()->GetGLuintArray(own, ownCount);
    EXPECT_NE(held, nullptr);
    EXPECT_NE(held, static_cast<void*>(own));
    MarkAll();
    Exec("glRenderMode", { "GL_SELECT" });
    EXPECT_EQ(Refreshed(), std::set<int> { 21 });
    EXPECT_EQ(SimInts(21), std::vector<GLint> { GL_SELECT });
    EXPECT_EQ(Attribute(21)->m_IntValue[0], GL_SELECT);
    MarkAll();
    Exec("glInitNames", {});
    Exec("glPushName", { "7" });
    DrawCoveringTriangle();
    Exec("glLoadName", { "9" });
    DrawCoveringTriangle();
    Exec("glPopName", {});
    Exec("glPassThrough", { "1" });
    // None of the name-stack functions reads anything back.
    EXPECT_TRUE(Refreshed().empty());
    Exec("glRenderMode", { "GL_RENDER" });
    EXPECT_EQ(SimInts(21), std::vector<GLint> { GL_RENDER });
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    GLuint* elements = nullptr;
    int count = 0;
    hits->GetValue()->GetGLuintArray(elements, count);
    ASSERT_NE(elements, nullptr);
    EXPECT_EQ(count, 32);
    // Two records: one name each, the depth range, then the name.
    EXPECT_EQ(elements[0], 1u);
    EXPECT_LE(elements[1], elements[2]);
    EXPECT_EQ(elements[3], 7u);
    EXPECT_EQ(elements[4], 1u);
    EXPECT_EQ(elements[7], 9u);
    EXPECT_EQ(elements[8], 0u);
}

TEST_F(SelectBufferCall, EditedOrRemovedVariableNeverReceivesOpenGLWrites)
{
    SymbolicValue* hits = AddVariable("hits", GLType_GLuintPtr, Repeat("0", 16));
    Exec("glSelectBuffer", { "16", "hits" });
    Exec("glRenderMode", { "GL_SELECT" });
    Exec("glPushName", { "3" });
    DrawCoveringTriangle();
    // The user gives the variable a new, shorter value mid-run: its old array
    // is freed and OpenGL goes on writing into the buffer kept for it.
    UserVariableList::GetInstance()->SetValueByName("hits", [] {
        GLValue* value = new GLValue(GLType_GLuintPtr);
        value->FromString("5 6");
        return value;
    }());
    Exec("glLoadName", { "4" });
    DrawCoveringTriangle();
    Exec("glRenderMode", { "GL_RENDER" });
    EXPECT_EQ(hits->GetValue()->ToString(), QStringLiteral("5 6"));
    void* held = nullptr;
    glGetPointerv(GL_SELECTION_BUFFER_POINTER, &held);
    EXPECT_NE(held, nullptr);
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
    const int kept = FeedbackBuffers::Instance().GetRetainedCount(FeedbackBuffers::Kind_Selection);
    // A size above the variable's element count never reaches OpenGL.
    Exec("glSelectBuffer", { "9", "first" });
    EXPECT_EQ(Int(GL_SELECTION_BUFFER_SIZE), 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // A negative size reaches OpenGL, which refuses it.
    Exec("glSelectBuffer", { "-1", "first" });
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_VALUE));
    EXPECT_EQ(FeedbackBuffers::Instance().GetRetainedCount(FeedbackBuffers::Kind_Selection), kept);

    Exec("glSelectBuffer", { "8", "first" });
    Exec("glRenderMode", { "GL_SELECT" });
    // In selection mode OpenGL refuses a new buffer and keeps the first.
    Exec("glSelectBuffer", { "8", "second" });
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION));
    Exec("glPushName", { "5" });
    DrawCoveringTriangle();
    Exec("glRenderMode", { "GL_RENDER" });
    EXPECT_EQ(first->GetValue()->ToString().split(' ').value(3), QStringLiteral("5"));
    EXPECT_EQ(second->GetValue()->ToString(), Repeat("0", 8));
    EXPECT_EQ(FeedbackBuffers::Instance().GetRetainedCount(FeedbackBuffers::Kind_Selection), 1);
}

TEST_F(FeedbackBufferCall, FeedbackValuesLandInTheUserVariable)
{
    SymbolicValue* values = AddVariable("values", GLType_GLfloatPtr, Repeat("0", 16));
    MarkAll();
    Exec("glFeedbackBuffer", { "16", "GL_2D", "values" });
    EXPECT_EQ(Refreshed(), (std::set<int> { 177, 178 }));
    EXPECT_EQ(SimInts(177), std::vector<GLint> { 16 });
    EXPECT_EQ(SimInts(178), std::vector<GLint> { GL_2D });
    Exec("glRenderMode", { "GL_FEEDBACK" });
    Exec("glPassThrough", { "5" });
    glBegin(GL_POINTS);
    glVertex2f(0, 0);
    glEnd();
    // The end of a step brings what OpenGL wrote so far into the variable
    // (OpenGL may still hold the point back until it flushes).
    SynchronizeRetainedBuffers();
    EXPECT_EQ(values->GetValue()->ToString().split(' ').mid(0, 2),
        (QStringList { QString::number(GL_PASS_THROUGH_TOKEN), "5" }));
    Exec("glRenderMode", { "GL_RENDER" });
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLfloat* elements = nullptr;
    int count = 0;
    values->GetValue()->GetGLfloatArray(elements, count);
    ASSERT_NE(elements, nullptr);
    EXPECT_EQ(count, 16);
    EXPECT_EQ(elements[0], GLfloat(GL_PASS_THROUGH_TOKEN));
    EXPECT_EQ(elements[1], 5.0f);
    EXPECT_EQ(elements[2], GLfloat(GL_POINT_TOKEN));
    EXPECT_FLOAT_EQ(elements[3], viewport[0] + viewport[2] / 2.0f);
    EXPECT_FLOAT_EQ(elements[4], viewport[1] + viewport[3] / 2.0f);
    EXPECT_EQ(elements[5], 0.0f);
}

TEST_F(FeedbackBufferCall, SizeAboveTheElementCountNeverReachesOpenGL)
{
    AddVariable("values", GLType_GLfloatPtr, Repeat("0", 4));
    AddVariable("empty", GLType_GLfloatPtr, "");
    const GLint size = Int(GL_FEEDBACK_BUFFER_SIZE);
    const int kept = FeedbackBuffers::Instance().GetRetainedCount(FeedbackBuffers::Kind_Feedback);
    Exec("glFeedbackBuffer", { "5", "GL_3D", "values" });
    Exec("glFeedbackBuffer", { "1", "GL_3D", "empty" });
    EXPECT_EQ(Int(GL_FEEDBACK_BUFFER_SIZE), size);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(FeedbackBuffers::Instance().GetRetainedCount(FeedbackBuffers::Kind_Feedback), kept);
    // An unknown type reaches OpenGL, which refuses it.
    Exec("glFeedbackBuffer", { "4", "GL_FOG", "values" });
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_ENUM));
    EXPECT_EQ(Int(GL_FEEDBACK_BUFFER_SIZE), size);
    EXPECT_EQ(FeedbackBuffers::Instance().GetRetainedCount(FeedbackBuffers::Kind_Feedback), kept);
    // Four elements are enough for a size of four.
    Exec("glFeedbackBuffer", { "4", "GL_3D", "values" });
    EXPECT_EQ(Int(GL_FEEDBACK_BUFFER_SIZE), 4);
    EXPECT_EQ(FeedbackBuffers::Instance().GetRetainedCount(FeedbackBuffers::Kind_Feedback), 1);
}

TEST_F(RenderModeCall, CallsWithoutParametersTakeAnEmptyVectorOnly)
{
    for (const char* name : { "glPopName", "glInitNames" }) {
        OpenGLFunction* function = Function(name);
        ASSERT_NE(function, nullptr);
        std::unique_ptr<OpenGLCall> call(function->CreateCall(QVector<OpenGLParamValue*>()));
        EXPECT_NE(call, nullptr) << name;
        OpenGLParamValue* extra = OpenGLParamValue::CreateNumeric(nullptr, new GLValue(GLint(1)));
        QVector<OpenGLParamValue*> one { extra };
        EXPECT_EQ(function->CreateCall(one), nullptr) << name;
        delete extra;
    }
}

// ---------------------------------------------------------------------------
// Clip planes and fog

TEST_F(ClipPlaneCall, EquationReadsBackAndAShortOneIsRefused)
{
    AddVariable("equation", GLType_GLdoublePtr, "1 2 3 4");
    AddVariable("three", GLType_GLdoublePtr, "9 9 9");
    MarkAll();
    Exec("glClipPlane", { "GL_CLIP_PLANE2", "equation" });
    EXPECT_EQ(Refreshed(), Range(158, 169));
    EXPECT_EQ(SimDoubles(166), (std::vector<GLdouble> { 1, 2, 3, 4 }));
    EXPECT_EQ(SimDoubles(164), (std::vector<GLdouble> { 0, 0, 0, 0 }));
    EXPECT_EQ(Attribute(160)->m_SimBooleanValue[0], GLboolean(GL_FALSE));

    Exec("glClipPlane", { "GL_CLIP_PLANE3", "three" });
    GLdouble plane[4] = { -1, -1, -1, -1 };
    glGetClipPlane(GL_CLIP_PLANE3, plane);
    EXPECT_EQ(std::vector<GLdouble>(plane, plane + 4), (std::vector<GLdouble> { 0, 0, 0, 0 }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(FogfvCall, FogFunctionsReadBackTheirOwnParameters)
{
    MarkAll();
    Exec("glFogi", { "GL_FOG_MODE", "GL_EXP2" });
    EXPECT_EQ(Refreshed(), std::set<int> { 245 });
    EXPECT_EQ(SimInts(245), std::vector<GLint> { GL_EXP2 });
    MarkAll();
    Exec("glFogf", { "GL_FOG_END", "10" });
    EXPECT_EQ(Refreshed(), Range(247, 250));
    EXPECT_EQ(SimFloats(249), std::vector<GLfloat> { 10.0f });
    EXPECT_EQ(SimFloats(247), std::vector<GLfloat> { 1.0f });

    AddVariable("colour", GLType_GLfloatPtr, "0.5 0.25 0.125 1");
    AddVariable("three", GLType_GLfloatPtr, "1 1 1");
    AddVariable("density", GLType_GLfloatPtr, "0.75");
    MarkAll();
    Exec("glFogfv", { "GL_FOG_COLOR", "colour" });
    EXPECT_EQ(Refreshed(), std::set<int> { 246 });
    EXPECT_EQ(SimFloats(246), (std::vector<GLfloat> { 0.5f, 0.25f, 0.125f, 1.0f }));
    Exec("glFogfv", { "GL_FOG_COLOR", "three" });
    EXPECT_EQ(Floats(GL_FOG_COLOR, 4), (std::vector<GLfloat> { 0.5f, 0.25f, 0.125f, 1.0f }));
    // The one-value names read one element.
    Exec("glFogfv", { "GL_FOG_DENSITY", "density" });
    EXPECT_EQ(Floats(GL_FOG_DENSITY, 1)[0], 0.75f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// ---------------------------------------------------------------------------
// One-dimensional evaluators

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
    glDisable(GL_MAP1_VERTEX_3);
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

TEST_F(Map1dCall, ControlPointsShorterThanStrideAndOrderNeedAreRefused)
{
    // Order 4 of three components, stride 4: 3 * 4 + 3 = 15 values.
    AddVariable("fourteen", GLType_GLdoublePtr, Repeat("2", 14));
    AddVariable("fifteen", GLType_GLdoublePtr, Repeat("2", 15));
    AddVariable("eleven", GLType_GLdoublePtr, Repeat("2", 11));
    GLint order = 0;
    GLint colourOrder = 0;
    Exec("glMap1d", { "GL_MAP1_VERTEX_3", "0", "1", "3", "1", "eleven" });
    glGetMapiv(GL_MAP1_VERTEX_3, GL_ORDER, &order);
    ASSERT_EQ(order, 1);
    glGetMapiv(GL_MAP1_COLOR_4, GL_ORDER, &colourOrder);
    Exec("glMap1d", { "GL_MAP1_VERTEX_3", "0", "1", "4", "4", "fourteen" });
    glGetMapiv(GL_MAP1_VERTEX_3, GL_ORDER, &order);
    EXPECT_EQ(order, 1);
    // Stride 3, order 4: twelve values.
    Exec("glMap1d", { "GL_MAP1_VERTEX_3", "0", "1", "3", "4", "eleven" });
    glGetMapiv(GL_MAP1_VERTEX_3, GL_ORDER, &order);
    EXPECT_EQ(order, 1);
    // Four components for GL_MAP1_COLOR_4, and a stride below them counts
    // as four: 3 * 4 + 4 = 16 values.
    Exec("glMap1d", { "GL_MAP1_COLOR_4", "0", "1", "3", "4", "eleven" });
    glGetMapiv(GL_MAP1_COLOR_4, GL_ORDER, &order);
    EXPECT_EQ(order, colourOrder);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    Exec("glMap1d", { "GL_MAP1_VERTEX_3", "0", "1", "4", "4", "fifteen" });
    glGetMapiv(GL_MAP1_VERTEX_3, GL_ORDER, &order);
    EXPECT_EQ(order, 4);
    // A stride below the component count reaches OpenGL, which refuses it.
    Exec("glMap1d", { "GL_MAP1_VERTEX_3", "0", "1", "2", "4", "fifteen" });
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_VALUE));
}

// ---------------------------------------------------------------------------
// OpenGL's errors for wrong constants stay for glGetError

TEST_F(FunctionsIIErrors, WrongConstantsReachOpenGLAndItsErrorIsLeft)
{
    AddVariable("four", GLType_GLfloatPtr, "1 1 1 1");
    AddVariable("equation", GLType_GLdoublePtr, "1 1 1 1");
    ASSERT_NE(AddValue("zero", new GLValue(GLuint(0), GLType_GLenum)), nullptr);
    struct Case { const char* name; std::vector<const char*> args; GLenum error; };
    const std::vector<Case> cases = {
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
    };
    for (const Case& c : cases) {
        Exec(c.name, c.args);
        EXPECT_EQ(glGetError(), c.error) << c.name;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.name;
    }
}

// ---------------------------------------------------------------------------
// The rows: constants, parameters, defaults, allowed lists and attributes

namespace {

struct ParamSpec
{
    const char* name;
    int type;
    const char* defaultText; // null: an empty value, not valid
    const char* allowed;     // null: any value of the type
};

struct FunctionSpec
{
    int id;
    const char* name;
    const char* baseName;
    int valueType;
    std::vector<ParamSpec> params;
    std::set<int> attributes;
};

const char* const Comparisons = "GL_NEVER GL_LESS GL_EQUAL GL_LEQUAL GL_GREATER GL_NOTEQUAL GL_GEQUAL GL_ALWAYS";
const char* const DstFactors = "GL_ZERO GL_ONE GL_SRC_COLOR GL_ONE_MINUS_SRC_COLOR GL_DST_COLOR "
    "GL_ONE_MINUS_DST_COLOR GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA GL_DST_ALPHA GL_ONE_MINUS_DST_ALPHA "
    "GL_CONSTANT_COLOR GL_ONE_MINUS_CONSTANT_COLOR GL_CONSTANT_ALPHA GL_ONE_MINUS_CONSTANT_ALPHA";
const char* const Faces = "GL_FRONT GL_BACK GL_FRONT_AND_BACK";

enum { E = 1, Ub = 10, I = 5, F = 6, Cf = 7, D = 8, Us = 11, U = 12, Fv = 19, Dv = 21, Ubv = 23, Uv = 25 };

const std::vector<FunctionSpec>& Expected()
{
    static const std::string srcFactors = std::string(DstFactors) + " GL_SRC_ALPHA_SATURATE";
    static const std::vector<FunctionSpec> functions = {
        { 17, "glEvalMesh1", "glEvalMesh1", E, { { "mode", E, nullptr, "GL_POINT GL_LINE" }, { "i1", I, nullptr, nullptr }, { "i2", I, nullptr, nullptr } }, {} },
        { 18, "glEvalPoint1", "glEvalPoint1", I, { { "i", I, nullptr, nullptr } }, {} },
        { 19, "glMapGrid1d", "glMapGrid1", D, { { "un", I, nullptr, nullptr }, { "u1", D, nullptr, nullptr }, { "u2", D, nullptr, nullptr } }, {} },
        { 20, "glEvalCoord1d", "glEvalCoord1", D, { { "u", D, nullptr, nullptr } }, {} },
        { 21, "glMap1d", "glMap1", D,
            { { "target", E, nullptr, "GL_MAP1_VERTEX_3 GL_MAP1_VERTEX_4 GL_MAP1_INDEX GL_MAP1_COLOR_4 GL_MAP1_TEXTURE_COORD_1 "
                                      "GL_MAP1_TEXTURE_COORD_2 GL_MAP1_TEXTURE_COORD_3 GL_MAP1_TEXTURE_COORD_4" },
                { "u1", F, nullptr, nullptr }, { "u2", F, nullptr, nullptr }, { "stride", I, nullptr, nullptr },
                { "order", I, nullptr, nullptr }, { "points", Dv, nullptr, nullptr } },
            {} },
        { 27, "glColorMaterial", "glColorMaterial", E,
            { { "face", E, nullptr, Faces }, { "mode", E, nullptr, "GL_EMISSION GL_AMBIENT GL_DIFFUSE GL_SPECULAR GL_AMBIENT_AND_DIFFUSE" } },
            { 19, 141, 142 } },
        { 28, "glMaterialfv", "glMaterial", Fv,
            { { "face", E, nullptr, Faces }, { "pname", E, nullptr, "GL_AMBIENT GL_DIFFUSE GL_SPECULAR GL_EMISSION GL_SHININESS GL_AMBIENT_AND_DIFFUSE" },
                { "param", Fv, nullptr, nullptr } },
            Range(131, 140) },
        { 29, "glMaterialf", "glMaterial", F,
            { { "face", E, nullptr, Faces }, { "pname", E, nullptr, "GL_SHININESS" }, { "param", F, "0", nullptr } }, Range(131, 140) },
        { 32, "glPolygonMode", "glPolygonMode", E,
            { { "face", E, nullptr, "GL_FRONT_AND_BACK" }, { "mode", E, nullptr, "GL_POINT GL_LINE GL_FILL" } }, { 176 } },
        { 33, "glPointSize", "glPointSize", F, { { "size", F, "1", nullptr } }, { 180 } },
        { 39, "glRenderMode", "glRenderMode", E, { { "mode", E, nullptr, "GL_RENDER GL_SELECT GL_FEEDBACK" } }, { 21 } },
        { 40, "glDrawBuffer", "glDrawBuffer", E,
            { { "mode", E, nullptr, "GL_NONE GL_FRONT_LEFT GL_FRONT_RIGHT GL_BACK_LEFT GL_BACK_RIGHT GL_FRONT GL_BACK GL_LEFT "
                                    "GL_RIGHT GL_FRONT_AND_BACK GL_AUX0 GL_AUX1 GL_AUX2 GL_AUX3" } },
            { 35 } },
        { 41, "glLightfv", "glLight", Fv,
            { { "light", E, nullptr, "GL_LIGHT0 GL_LIGHT1 GL_LIGHT2 GL_LIGHT3 GL_LIGHT4 GL_LIGHT5 GL_LIGHT6 GL_LIGHT7" },
                { "pname", E, nullptr, "GL_AMBIENT GL_DIFFUSE GL_SPECULAR GL_POSITION GL_SPOT_DIRECTION GL_SPOT_EXPONENT "
                                       "GL_SPOT_CUTOFF GL_CONSTANT_ATTENUATION GL_LINEAR_ATTENUATION GL_QUADRATIC_ATTENUATION" },
                { "params", Fv, nullptr, nullptr } },
            Range(51, 130) },
        { 42, "glLightModelfv", "glLightModel", Fv,
            { { "pname", E, nullptr, "GL_LIGHT_MODEL_AMBIENT GL_LIGHT_MODEL_LOCAL_VIEWER GL_LIGHT_MODEL_TWO_SIDE" },
                { "params", Fv, nullptr, nullptr } },
            Range(48, 50) },
        { 43, "glShadeModel", "glShadeModel", E, { { "mode", E, nullptr, "GL_SMOOTH GL_FLAT" } }, { 157 } },
        { 44, "glClipPlane", "glClipPlane", Dv,
            { { "plane", E, nullptr, "GL_CLIP_PLANE0 GL_CLIP_PLANE1 GL_CLIP_PLANE2 GL_CLIP_PLANE3 GL_CLIP_PLANE4 GL_CLIP_PLANE5" },
                { "equation", Dv, nullptr, nullptr } },
            Range(158, 169) },
        { 47, "glCullFace", "glCullFace", E, { { "mode", E, nullptr, Faces } }, { 22, 174 } },
        { 48, "glFrontFace", "glFrontFace", E, { { "mode", E, nullptr, "GL_CW GL_CCW" } }, { 175 } },
        { 49, "glFeedbackBuffer", "glFeedbackBuffer", Fv,
            { { "size", I, nullptr, nullptr }, { "type", E, nullptr, "GL_2D GL_3D GL_3D_COLOR GL_3D_COLOR_TEXTURE GL_4D_COLOR_TEXTURE" },
                { "buffer", Fv, nullptr, nullptr } },
            { 177, 178 } },
        { 50, "glLineWidth", "glLineWidth", F, { { "size", F, "1", nullptr } }, { 183 } },
        { 58, "glLineStipple", "glLineStipple", I, { { "factor", I, "1", nullptr }, { "pattern", Us, "1", nullptr } }, { 190, 191 } },
        { 59, "glPolygonStipple", "glPolygonStipple", Ubv, { { "pattern", Ubv, nullptr, nullptr } }, { 192 } },
        { 60, "glPolygonOffset", "glPolygonOffset", F, { { "factor", F, "1", nullptr }, { "units", F, "1", nullptr } }, Range(194, 198) },
        { 69, "glColorMask", "glColorMask", 2,
            { { "red", Ub, "1", nullptr }, { "green", Ub, "1", nullptr }, { "blue", Ub, "1", nullptr }, { "alpha", Ub, "1", nullptr } },
            { 243 } },
        { 70, "glIndexMask", "glIndexMask", U, { { "mask", U, "1", nullptr } }, { 244 } },
        { 71, "glFogi", "glFog", E, { { "pname", E, nullptr, "GL_FOG_MODE" }, { "params", E, nullptr, "GL_LINEAR GL_EXP GL_EXP2" } }, { 245 } },
        { 72, "glFogfv", "glFog", Fv, { { "pname", E, nullptr, "GL_FOG_COLOR" }, { "params", Fv, "1 1 1 1", nullptr } }, { 246 } },
        { 73, "glFogf", "glFog", F,
            { { "pname", E, nullptr, "GL_FOG_DENSITY GL_FOG_START GL_FOG_END GL_FOG_INDEX" }, { "params", F, "1", nullptr } },
            Range(247, 250) },
        { 74, "glScissor", "glScissor", I,
            { { "x", I, "0", nullptr }, { "y", I, "0", nullptr }, { "width", I, "1", nullptr }, { "height", I, "1", nullptr } }, { 251 } },
        { 75, "glPassThrough", "glPassThrough", F, { { "token", F, "1", nullptr } }, {} },
        { 76, "glSelectBuffer", "glSelectBuffer", Fv, { { "size", I, nullptr, nullptr }, { "buffer", Uv, nullptr, nullptr } }, {} },
        { 77, "glLoadName", "glLoadName", U, { { "name", U, "1", nullptr } }, {} },
        { 78, "glPushName", "glPushName", U, { { "name", U, "1", nullptr } }, {} },
        { 79, "glPopName", "glPopName", 0, {}, {} },
        { 80, "glInitNames", "glInitNames", 0, {}, {} },
        { 81, "glLogicOp", "glLogicOp", E,
            { { "mode", E, nullptr, "GL_CLEAR GL_SET GL_COPY GL_COPY_INVERTED GL_NOOP GL_INVERT GL_AND GL_NAND GL_OR GL_NOR "
                                    "GL_XOR GL_EQUIV GL_AND_REVERSE GL_AND_INVERTED GL_OR_REVERSE GL_OR_INVERTED" } },
            { 252 } },
        { 82, "glBlendFunc", "glBlendFunc", E, { { "sfactor", E, nullptr, srcFactors.c_str() }, { "dfactor", E, nullptr, DstFactors } }, { 253, 254 } },
        { 83, "glAlphaFunc", "glAlphaFunc", E, { { "func", E, nullptr, Comparisons }, { "ref", Cf, "0", nullptr } }, { 255, 256 } },
        { 84, "glDepthFunc", "glDepthFunc", E, { { "func", E, nullptr, Comparisons } }, { 257 } },
    };
    return functions;
}

} // namespace

TEST(FunctionsIIRows, EveryRowHoldsItsConstantsParametersAndAttributes)
{
    ASSERT_EQ(Expected().size(), 39u);
    for (const FunctionSpec& spec : Expected()) {
        SCOPED_TRACE(spec.name);
        OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->GetFunction(spec.id);
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(function->GetId(), spec.id);
        EXPECT_EQ(function->GetName(), QString::fromLatin1(spec.name));
        EXPECT_EQ(function->GetBaseName(), QString::fromLatin1(spec.baseName));
        EXPECT_EQ(function->GetReturnType(), 0);
        EXPECT_EQ(function->GetValueType(), spec.valueType);
        ASSERT_EQ(function->GetParamCount(), int(spec.params.size()));
        for (int i = 0; i < int(spec.params.size()); ++i) {
            const ParamSpec& param = spec.params[size_t(i)];
            SCOPED_TRACE(param.name);
            OpenGLParamDefinition* definition = function->GetParamDefinition(i);
            ASSERT_NE(definition, nullptr);
            EXPECT_EQ(definition->GetName(), QString::fromLatin1(param.name));
            EXPECT_EQ(definition->GetType(), param.type);
            EXPECT_EQ(definition->GetSize(), -1);
            ASSERT_NE(definition->GetDefaultValue(), nullptr);
            EXPECT_EQ(definition->GetDefaultValue()->GetType(), param.type);
            EXPECT_EQ(definition->GetDefaultValue()->IsValid(), param.defaultText != nullptr);
            if (param.defaultText) {
                EXPECT_EQ(definition->GetDefaultValue()->ToString(), QString::fromLatin1(param.defaultText));
            }
            if (!param.allowed) {
                EXPECT_EQ(definition->GetAllowedConstants(), nullptr);
                continue;
            }
            ASSERT_NE(definition->GetAllowedConstants(), nullptr);
            EXPECT_TRUE(definition->GetAllowedConstants()->IsLocked());
            QStringList names;
            definition->GetAllowedConstants()->GetNames(names);
            EXPECT_EQ(names, QString::fromLatin1(param.allowed).split(QLatin1Char(' ')));
        }
        std::set<int> keys;
        for (int key : function->GetAttributes()->keys())
            keys.insert(key);
        EXPECT_EQ(keys, spec.attributes);
    }
}

TEST(FunctionsIIRows, CallsComeOnlyFromTheRightNumberOfArguments)
{
    for (const FunctionSpec& spec : Expected()) {
        OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->GetFunction(spec.id);
        ASSERT_NE(function, nullptr);
        const int n = int(spec.params.size());
        for (int count : { n - 1, n + 1 }) {
            if (count < 0)
                continue;
            QVector<OpenGLParamValue*> args;
            for (int i = 0; i < count; ++i)
                args << OpenGLParamValue::CreateNumeric(function->GetParamDefinition(0), new GLValue(GLint(1)));
            EXPECT_EQ(function->CreateCall(args), nullptr) << spec.name << " with " << count;
            qDeleteAll(args);
        }
        QVector<OpenGLParamValue*> args;
        for (int i = 0; i < n; ++i)
            args << OpenGLParamValue::CreateNumeric(function->GetParamDefinition(i),
                new GLValue(*function->GetParamDefinition(i)->GetDefaultValue()));
        std::unique_ptr<OpenGLCall> call(function->CreateCall(args));
        ASSERT_NE(call, nullptr) << spec.name;
        EXPECT_EQ(call->GetFunction(), function);
        EXPECT_EQ(call->GetReturnValue(), nullptr);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(call->GetParam(i), args[i]) << spec.name;
    }
}
