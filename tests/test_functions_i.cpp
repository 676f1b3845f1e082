// The functions of primitives, vertex data, colour, clearing, matrices,
// viewport, capabilities, errors and the attribute stack, run against the
// real OpenGL context of the rendering widget.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QVector>
#include <QWindow>

#include "GLTestFixture.h"
#include "core/GLValue.h"
#include "core/OpenGLDefines.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "core/ParamParser.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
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

// A user variable of the list (which owns it); the value is taken over.
SymbolicValue* AddVariable(const char* name, GLValue* value)
{
    UserVariableList::GetInstance()->Add(new SymbolicValue(QString::fromLatin1(name), value));
    SymbolicValue* variable = UserVariableList::GetInstance()->FindByName(QString::fromLatin1(name));
    EXPECT_NE(variable, nullptr) << name;
    return variable;
}

SymbolicValue* AddFloatArray(const char* name, std::initializer_list<GLfloat> elements)
{
    GLfloat* array = new GLfloat[elements.size() ? elements.size() : 1];
    int count = 0;
    for (GLfloat element : elements)
        array[count++] = element;
    return AddVariable(name, new GLValue(array, count));
}

std::vector<GLfloat> GetFloats(GLenum query, int count)
{
    std::vector<GLfloat> values(size_t(count), -99.0f);
    glGetFloatv(query, values.data());
    return values;
}

std::vector<GLfloat> Floats(const GLfloat* values, int count)
{
    return std::vector<GLfloat>(values, values + count);
}

GLenum TakeError()
{
    return glGetError();
}

// Marks element 0 of all ten value arrays of every attribute, so that a read
// (which clears all five read-back arrays before it fills one) and a copy
// into the simulated set can be told afterwards.
const GLint MarkInt = 0x5A5A5A5A;
const GLfloat MarkFloat = -12345.5f;
const GLdouble MarkDouble = -54321.25;
const GLboolean MarkBoolean = 0x77;

void MarkAllAttributes()
{
    for (int id = 0; id < 258; ++id) {
        StateAttribute* attribute = Attribute(id);
        ASSERT_GT(attribute->GetSize(), 0) << id;
        attribute->m_IntValue[0] = attribute->m_SimIntValue[0] = MarkInt;
        attribute->m_FloatValue[0] = attribute->m_SimFloatValue[0] = MarkFloat;
        attribute->m_DoubleValue[0] = attribute->m_SimDoubleValue[0] = MarkDouble;
        attribute->m_BooleanValue[0] = attribute->m_SimBooleanValue[0] = MarkBoolean;
        attribute->m_UByteValue[0] = attribute->m_SimUByteValue[0] = MarkBoolean;
    }
}

// The ids whose read-back set was read since MarkAllAttributes.
std::set<int> ReadAttributes()
{
    std::set<int> ids;
    for (int id = 0; id < 258; ++id) {
        const StateAttribute* a = Attribute(id);
        if (a->m_IntValue[0] != MarkInt || a->m_FloatValue[0] != MarkFloat || a->m_DoubleValue[0] != MarkDouble
            || a->m_BooleanValue[0] != MarkBoolean || a->m_UByteValue[0] != MarkBoolean)
            ids.insert(id);
    }
    return ids;
}

// The ids whose simulated set was written since MarkAllAttributes.
std::set<int> SimulatedAttributes()
{
    std::set<int> ids;
    for (int id = 0; id < 258; ++id) {
        const StateAttribute* a = Attribute(id);
        if (a->m_SimIntValue[0] != MarkInt || a->m_SimFloatValue[0] != MarkFloat || a->m_SimDoubleValue[0] != MarkDouble
            || a->m_SimBooleanValue[0] != MarkBoolean || a->m_SimUByteValue[0] != MarkBoolean)
            ids.insert(id);
    }
    return ids;
}

QStringList g_Warnings;

void CollectWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_Warnings << message;
}

class OpenGLCallI : public GLContextTest
{
protected:
    void SetUp() override
    {
        GLContextTest::SetUp();
        StateMachine::GetInstance()->SetInsideBeginEnd(false);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDepthRange(0, 1);
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    void TearDown() override
    {
        StateMachine::GetInstance()->SetInsideBeginEnd(false);
        UserVariableList::GetInstance()->Clear();
        while (glGetError() != GL_NO_ERROR) {
        }
    }
};

// ---------------------------------------------------------------------------
// Descriptors: every row's constants, from the function tables of the
// workbench, and the making of calls.

struct ParamSpec
{
    std::string name;
    int type;
    const char* defaultText; // null: an empty value of the type
    const char* allowed;     // null: any value of the type
    int size;
};

struct FunctionSpec
{
    int id;
    const char* name;
    const char* baseName;
    int returnType;
    int valueType;
    std::vector<ParamSpec> params;
    std::vector<int> attributes;
};

std::vector<ParamSpec> Same(std::initializer_list<const char*> names, int type, const char* defaultText,
    const char* allowed = nullptr, int size = -1)
{
    std::vector<ParamSpec> params;
    for (const char* name : names)
        params.push_back({ name, type, defaultText, allowed, size });
    return params;
}

const char* const Capabilities = "GL_MAP1_VERTEX_3 GL_MAP1_VERTEX_4 GL_MAP1_INDEX GL_MAP1_COLOR_4 "
    "GL_MAP1_TEXTURE_COORD_1 GL_MAP1_TEXTURE_COORD_2 GL_MAP1_TEXTURE_COORD_3 GL_MAP1_TEXTURE_COORD_4 "
    "GL_TEXTURE_GEN_S GL_TEXTURE_GEN_T GL_TEXTURE_GEN_R GL_TEXTURE_GEN_Q GL_COLOR_MATERIAL GL_LIGHTING "
    "GL_NORMALIZE GL_LINE_STIPPLE GL_POLYGON_STIPPLE GL_FOG GL_SCISSOR_TEST GL_ALPHA_TEST GL_STENCIL_TEST "
    "GL_DEPTH_TEST GL_BLEND GL_DITHER GL_INDEX_LOGIC_OP GL_COLOR_LOGIC_OP GL_LIGHT0 GL_LIGHT1 GL_LIGHT2 "
    "GL_LIGHT3 GL_LIGHT4 GL_LIGHT5 GL_LIGHT6 GL_LIGHT7 GL_POLYGON_SMOOTH GL_LINE_SMOOTH GL_POINT_SMOOTH "
    "GL_POLYGON_OFFSET_FILL GL_POLYGON_OFFSET_LINE GL_POLYGON_OFFSET_POINT";

const char* const AttribBits = "GL_COLOR_BUFFER_BIT GL_DEPTH_BUFFER_BIT GL_ACCUM_BUFFER_BIT "
    "GL_STENCIL_BUFFER_BIT GL_CURRENT_BIT GL_ENABLE_BIT GL_EVAL_BIT GL_FOG_BIT GL_HINT_BIT GL_LIGHTING_BIT "
    "GL_LINE_BIT GL_LIST_BIT GL_PIXEL_MODE_BIT GL_POINT_BIT GL_POLYGON_BIT GL_POLYGON_STIPPLE_BIT "
    "GL_SCISSOR_BIT GL_TEXTURE_BIT GL_TRANSFORM_BIT GL_VIEWPORT_BIT";

enum { T_enum = 1, T_bool = 2, T_byte = 3, T_int = 5, T_float = 6, T_clampf = 7, T_double = 8, T_clampd = 9,
    T_bitfield = 13, T_floatv = 19 };

const std::vector<FunctionSpec>& ExpectedFunctions()
{
    static const std::vector<FunctionSpec> functions = {
        { 0, "glColor3b", "glColor", 0, T_byte, Same({ "red", "green", "blue" }, T_byte, "1"), { 0 } },
        { 1, "glColor4fv", "glColor", 0, T_floatv, { { "v", T_floatv, nullptr, nullptr, 4 } }, { 0 } },
        { 2, "glClearColor", "glClearColor", 0, T_clampf, Same({ "red", "green", "blue", "alpha" }, T_clampf, "1"), { 1 } },
        { 3, "glClear", "glClear", 0, T_bitfield,
            { { "mask", T_bitfield, "0", "GL_COLOR_BUFFER_BIT GL_DEPTH_BUFFER_BIT GL_ACCUM_BUFFER_BIT GL_STENCIL_BUFFER_BIT", -1 } }, {} },
        { 4, "glFinish", "glFinish", 0, 0, {}, {} },
        { 5, "glBegin", "glBegin", 0, T_enum,
            { { "mode", T_enum, nullptr, "GL_POINTS GL_LINES GL_LINE_STRIP GL_LINE_LOOP GL_TRIANGLES "
                "GL_TRIANGLE_STRIP GL_TRIANGLE_FAN GL_QUADS GL_QUAD_STRIP GL_POLYGON", -1 } }, {} },
        { 6, "glEnd", "glEnd", 0, 0, {}, {} },
        { 7, "glMatrixMode", "glMatrixMode", 0, T_enum,
            { { "mode", T_enum, nullptr, "GL_MODELVIEW GL_PROJECTION GL_TEXTURE GL_COLOR", -1 } }, { 2 } },
        { 8, "glPushMatrix", "glPushMatrix", 0, 0, {}, {} },
        { 9, "glPopMatrix", "glPopMatrix", 0, 0, {}, {} },
        { 10, "glLoadIdentity", "glLoadIdentity", 0, 0, {}, {} },
        { 11, "glLoadMatrixf", "glLoadMatrix", 0, T_floatv, { { "m", T_floatv, nullptr, nullptr, 16 } }, {} },
        { 12, "glTranslatef", "glTranslate", 0, T_float, Same({ "x", "y", "z" }, T_float, "0"), {} },
        { 13, "glScalef", "glScale", 0, T_float, Same({ "x", "y", "z" }, T_float, "1"), {} },
        { 14, "glRotatef", "glRotate", 0, T_float, Same({ "angle", "x", "y", "z" }, T_float, "0"), {} },
        { 15, "glVertex4fv", "glVertex", 0, T_floatv, { { "v", T_floatv, nullptr, nullptr, 4 } }, {} },
        { 16, "glNormal3fv", "glNormal", 0, T_floatv, { { "v", T_floatv, nullptr, nullptr, 3 } }, { 143 } },
        { 22, "glEnable", "glEnable", 0, T_enum, { { "cap", T_enum, nullptr, Capabilities, -1 } }, {} },
        { 23, "glPushAttrib", "glPushAttrib", 0, T_bitfield, { { "mask", T_bitfield, "0", AttribBits, -1 } }, {} },
        { 24, "glPopAttrib", "glPopAttrib", 0, 0, {}, {} },
        { 25, "glOrtho", "glOrtho", 0, T_double,
            Same({ "left", "right", "bottom", "top", "nearVal", "farVal" }, T_double, "0"), {} },
        { 26, "glFrustum", "glFrustum", 0, T_double,
            Same({ "left", "right", "bottom", "top", "nearVal", "farVal" }, T_double, "0"), {} },
        { 30, "glRasterPos4i", "glRasterPos", 0, T_int,
            { { "x", T_int, "1", nullptr, -1 }, { "y", T_int, "1", nullptr, -1 }, { "z", T_int, "0", nullptr, -1 },
                { "w", T_int, "1", nullptr, -1 } }, { 187 } },
        { 31, "glEdgeFlag", "glEdgeFlag", 0, T_bool, { { "flag", T_bool, "GL_TRUE", nullptr, -1 } }, {} },
        { 34, "glTexCoord4fv", "glTexCoord", 0, T_floatv, { { "v", T_floatv, nullptr, nullptr, -1 } }, { 144 } },
        { 36, "glIndexf", "glIndex", 0, T_float, { { "c", T_float, "1", nullptr, -1 } }, { 188 } },
        { 37, "glMultMatrixf", "glMultMatrix", 0, T_floatv, { { "m", T_floatv, nullptr, nullptr, 16 } }, {} },
        { 38, "glDisable", "glDisable", 0, T_enum, { { "cap", T_enum, nullptr, Capabilities, -1 } }, {} },
        { 45, "glViewport", "glViewport", 0, T_int, Same({ "x", "y", "width", "height" }, T_int, "0"), { 172 } },
        { 46, "glDepthRange", "glDepthRange", 0, T_clampd,
            { { "nearVal", T_double, "0", nullptr, -1 }, { "farVal", T_double, "1", nullptr, -1 } }, { 173 } },
        { 51, "glClearDepth", "glClearDepth", 0, T_clampd, { { "depth", T_double, "1", nullptr, -1 } }, { 184 } },
        { 52, "glClearStencil", "glClearStencil", 0, T_int, { { "s", T_int, "1", nullptr, -1 } }, { 185 } },
        { 53, "glClearIndex", "glClearIndex", 0, T_float, { { "c", T_float, "1", nullptr, -1 } }, { 186 } },
        { 54, "glColor4f", "glColor", 0, T_float, Same({ "red", "green", "blue", "alpha" }, T_float, "1"), { 0 } },
        { 55, "glVertex4f", "glVertex", 0, T_float, Same({ "x", "y", "z", "w" }, T_float, "1"), {} },
        { 56, "glNormal3f", "glNormal", 0, T_float, Same({ "nx", "ny", "nz" }, T_float, "1"), { 143 } },
        { 57, "glGetError", "glGetError", T_enum, 0, {}, {} },
    };
    return functions;
}

TEST(OpenGLFunctionI, EveryRowHoldsTheConstantsOfItsFunction)
{
    const std::vector<FunctionSpec>& expected = ExpectedFunctions();
    ASSERT_EQ(expected.size(), 37u);
    for (const FunctionSpec& spec : expected) {
        SCOPED_TRACE(spec.name);
        OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->GetFunction(spec.id);
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(function->GetId(), spec.id);
        EXPECT_EQ(function->GetName(), QString::fromLatin1(spec.name));
        EXPECT_EQ(function->GetBaseName(), QString::fromLatin1(spec.baseName));
        EXPECT_EQ(function->GetReturnType(), spec.returnType);
        EXPECT_EQ(function->GetValueType(), spec.valueType);
        ASSERT_EQ(function->GetParamCount(), int(spec.params.size()));
        EXPECT_EQ(function->GetParamDefinition(int(spec.params.size())), nullptr);
        for (size_t i = 0; i < spec.params.size(); ++i) {
            const ParamSpec& param = spec.params[i];
            SCOPED_TRACE(param.name);
            OpenGLParamDefinition* definition = function->GetParamDefinition(int(i));
            ASSERT_NE(definition, nullptr);
            EXPECT_EQ(definition->GetName().toStdString(), param.name);
            EXPECT_EQ(definition->GetType(), param.type);
            EXPECT_EQ(definition->GetSize(), param.size);
            GLValue* value = definition->GetDefaultValue();
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->GetType(), param.type);
            if (param.defaultText) {
                EXPECT_TRUE(value->IsValid());
                EXPECT_EQ(value->ToString().toStdString(), param.defaultText);
            } else {
                EXPECT_FALSE(value->IsValid());
            }
            DefineSet* allowed = definition->GetAllowedConstants();
            if (param.allowed) {
                ASSERT_NE(allowed, nullptr);
                EXPECT_TRUE(allowed->IsLocked());
                QStringList names;
                allowed->GetNames(names);
                EXPECT_EQ(names.join(QLatin1Char(' ')).toStdString(), param.allowed);
            } else {
                EXPECT_EQ(allowed, nullptr);
            }
        }
        const QMap<int, StateAttribute*>& attributes = *function->GetAttributes();
        const QList<int> keys = attributes.keys();
        EXPECT_EQ(std::vector<int>(keys.begin(), keys.end()), spec.attributes);
        for (auto it = attributes.begin(); it != attributes.end(); ++it)
            EXPECT_EQ(it.value(), StateMachine::GetInstance()->GetAttribute(it.key()));
    }
}

TEST(OpenGLFunctionI, InitAttributesTwiceKeepsOneEntryPerId)
{
    auto* function = static_cast<OpenGLFunction_glNormal3f*>(Function("glNormal3f"));
    function->InitAttributes();
    function->InitAttributes();
    EXPECT_EQ(function->GetAttributes()->keys(), QList<int>({ 143 }));
}

TEST(OpenGLFunctionI, CreateCallWithAWrongCountReturnsNullAndTakesNothing)
{
    OpenGLParamDefinition* spare = Function("glColor4f")->GetParamDefinition(0);
    for (const FunctionSpec& spec : ExpectedFunctions()) {
        SCOPED_TRACE(spec.name);
        OpenGLFunction* function = Function(spec.name);
        ASSERT_NE(function, nullptr);
        const int count = function->GetParamCount();
        // One too many, and one too few where there is a parameter. The
        // arguments stay the caller's: deleting them must neither leak nor
        // free twice.
        for (int wrong : { count + 1, count - 1 }) {
            if (wrong < 0)
                continue;
            QVector<OpenGLParamValue*> args;
            for (int i = 0; i < wrong; ++i)
                args << OpenGLParamValue::CreateNumeric(spare, new GLValue(GLfloat(0.5f)));
            EXPECT_EQ(function->CreateCall(args), nullptr) << wrong << " arguments";
            qDeleteAll(args);
        }
        // The right count: the call owns each argument, in order.
        QVector<OpenGLParamValue*> args;
        for (int i = 0; i < count; ++i) {
            OpenGLParamDefinition* definition = function->GetParamDefinition(i);
            args << OpenGLParamValue::CreateNumeric(definition, new GLValue(*definition->GetDefaultValue()));
        }
        std::unique_ptr<OpenGLCall> call(function->CreateCall(args));
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->GetFunction(), function);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(call->GetParam(i), args[i]);
        EXPECT_EQ(call->GetParam(count), nullptr);
        EXPECT_EQ(call->GetParam(-1), nullptr);
        EXPECT_EQ(call->GetReturnValue() != nullptr, spec.id == 57);
    }
}

TEST(OpenGLFunctionI, CallsOfOneFunctionShareTheDescriptorAndKeepTheirOwnArguments)
{
    std::unique_ptr<OpenGLCall> points = MakeCall("glBegin", { "GL_POINTS" });
    std::unique_ptr<OpenGLCall> lines = MakeCall("glBegin", { "GL_LINES" });
    ASSERT_TRUE(points && lines);
    EXPECT_EQ(points->GetFunction(), lines->GetFunction());
    EXPECT_EQ(points->GetParam(0)->ToString(), QStringLiteral("GL_POINTS"));
    EXPECT_EQ(lines->GetParam(0)->ToString(), QStringLiteral("GL_LINES"));
    // The class made directly, as the call tables do.
    OpenGLFunction* color = Function("glColor4f");
    OpenGLCall_glColor4f direct(
        OpenGLParamValue::CreateNumeric(color->GetParamDefinition(0), new GLValue(GLfloat(0.1f))),
        OpenGLParamValue::CreateNumeric(color->GetParamDefinition(1), new GLValue(GLfloat(0.2f))),
        OpenGLParamValue::CreateNumeric(color->GetParamDefinition(2), new GLValue(GLfloat(0.3f))),
        OpenGLParamValue::CreateNumeric(color->GetParamDefinition(3), new GLValue(GLfloat(0.4f))));
    EXPECT_EQ(direct.GetFunction(), color);
    EXPECT_EQ(direct.GetParam(3)->ToString(), QStringLiteral("0.4"));
}

TEST(OpenGLFunctionI, GetErrorResultIsAnEmptyGLenumUntilTheCallRuns)
{
    std::unique_ptr<OpenGLCall> call = MakeCall("glGetError", {});
    ASSERT_NE(call, nullptr);
    GLValue* result = call->GetReturnValue();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetType(), 1);
    EXPECT_FALSE(result->IsValid());
    EXPECT_EQ(MakeCall("glColor4f", { "1", "1", "1", "1" })->GetReturnValue(), nullptr);
}

// ---------------------------------------------------------------------------
// Execution against OpenGL and the read-back of the state.

TEST_F(OpenGLCallI, CurrentValuesAreReadBackIntoBothSets)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> args;
        int attribute;
        std::vector<GLfloat> expected; // compared with the float read-back
    };
    glMatrixMode(GL_PROJECTION);
    glOrtho(0, 100, 0, 100, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glViewport(0, 0, 100, 100);
    const Case cases[] = {
        { "glColor4f", { "0.25", "0.5", "0.75", "0.125" }, 0, { 0.25f, 0.5f, 0.75f, 0.125f } },
        { "glColor4f", { "1", "1", "1", "1" }, 0, { 1, 1, 1, 1 } },
        // A signed byte c gives (2c + 1) / 255.
        { "glColor3b", { "1", "1", "1" }, 0, { 3 / 255.0f, 3 / 255.0f, 3 / 255.0f, 1 } },
        { "glColor3b", { "127", "0", "-1" }, 0, { 1, 1 / 255.0f, -1 / 255.0f, 1 } },
        { "glClearColor", { "0.125", "0.25", "0.5", "1" }, 1, { 0.125f, 0.25f, 0.5f, 1 } },
        { "glNormal3f", { "0", "0", "1" }, 143, { 0, 0, 1 } },
        { "glIndexf", { "2.5" }, 188, { 2.5f } },
        { "glClearIndex", { "3" }, 186, { 3 } },
        { "glRasterPos4i", { "10", "20", "0", "1" }, 187, { 10, 20, 0.5f, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<OpenGLCall> call = MakeCall(c.name, c.args);
        ASSERT_NE(call, nullptr);
        call->Execute();
        EXPECT_EQ(TakeError(), GLenum(GL_NO_ERROR));
        StateAttribute* attribute = Attribute(c.attribute);
        ASSERT_EQ(attribute->GetSize(), int(c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(attribute->m_FloatValue[i], c.expected[i], 1e-5) << i;
            EXPECT_EQ(attribute->m_SimFloatValue[i], attribute->m_FloatValue[i]) << i;
        }
    }
}

TEST_F(OpenGLCallI, ClearValuesMatrixModeViewportAndDepthRangeAreReadBack)
{
    Exec("glClearDepth", { "0.5" });
    EXPECT_DOUBLE_EQ(Attribute(184)->m_DoubleValue[0], 0.5);
    EXPECT_DOUBLE_EQ(Attribute(184)->m_SimDoubleValue[0], 0.5);
    Exec("glClearStencil", { "5" });
    EXPECT_EQ(Attribute(185)->m_IntValue[0], 5);
    EXPECT_EQ(Attribute(185)->m_SimIntValue[0], 5);
    Exec("glMatrixMode", { "GL_PROJECTION" });
    EXPECT_EQ(Attribute(2)->m_IntValue[0], 0x1701);
    EXPECT_EQ(Attribute(2)->m_SimIntValue[0], 0x1701);
    Exec("glMatrixMode", { "GL_TEXTURE" });
    EXPECT_EQ(Attribute(2)->m_SimIntValue[0], 0x1702);

    Exec("glViewport", { "10", "20", "100", "50" });
    EXPECT_EQ(std::vector<GLint>(Attribute(172)->m_IntValue, Attribute(172)->m_IntValue + 4), std::vector<GLint>({ 10, 20, 100, 50 }));
    EXPECT_EQ(std::vector<GLint>(Attribute(172)->m_SimIntValue, Attribute(172)->m_SimIntValue + 4), std::vector<GLint>({ 10, 20, 100, 50 }));
    // A refused width keeps the rectangle; the attribute is read all the same.
    Attribute(172)->m_IntValue[2] = 0;
    Exec("glViewport", { "0", "0", "-1", "30" });
    EXPECT_EQ(TakeError(), GLenum(GL_INVALID_VALUE));
    EXPECT_EQ(Attribute(172)->m_IntValue[2], 100);

    Exec("glDepthRange", { "-1.0", "2.0" });
    EXPECT_EQ(Attribute(173)->m_DoubleValue[0], 0.0);
    EXPECT_EQ(Attribute(173)->m_DoubleValue[1], 1.0);
    Exec("glDepthRange", { "0.7", "0.2" });
    EXPECT_EQ(TakeError(), GLenum(GL_NO_ERROR));
    EXPECT_NEAR(Attribute(173)->m_DoubleValue[0], 0.7, 1e-6);
    EXPECT_NEAR(Attribute(173)->m_SimDoubleValue[1], 0.2, 1e-6);
}

TEST_F(OpenGLCallI, MatrixCallsChangeTheCurrentMatrix)
{
    auto modelview = [] { return GetFloats(GL_MODELVIEW_MATRIX, 16); };
    const std::vector<GLfloat> identity = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
    AddFloatArray("shift", { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1 });

    Exec("glLoadMatrixf", { "shift" });
    EXPECT_EQ(modelview(), std::vector<GLfloat>({ 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1 }));
    Exec("glMultMatrixf", { "shift" });
    EXPECT_EQ(modelview()[12], 10.0f);
    EXPECT_EQ(modelview()[14], 14.0f);
    Exec("glLoadIdentity", {});
    EXPECT_EQ(modelview(), identity);

    Exec("glTranslatef", { "1", "2", "3" });
    Exec("glPushMatrix", {});
    Exec("glScalef", { "2", "3", "4" });
    EXPECT_EQ(modelview()[0], 2.0f);
    EXPECT_EQ(modelview()[5], 3.0f);
    EXPECT_EQ(modelview()[10], 4.0f);
    Exec("glPopMatrix", {});
    EXPECT_EQ(modelview(), std::vector<GLfloat>({ 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1 }));

    Exec("glLoadIdentity", {});
    Exec("glRotatef", { "90", "0", "0", "1" });
    const std::vector<GLfloat> rotated = modelview();
    EXPECT_NEAR(rotated[0], 0, 1e-6);
    EXPECT_NEAR(rotated[1], 1, 1e-6);
    EXPECT_NEAR(rotated[4], -1, 1e-6);

    Exec("glMatrixMode", { "GL_PROJECTION" });
    Exec("glFrustum", { "-1", "1", "-1", "1", "1", "3" });
    std::vector<GLfloat> projection = GetFloats(GL_PROJECTION_MATRIX, 16);
    EXPECT_FLOAT_EQ(projection[0], 1);
    EXPECT_FLOAT_EQ(projection[10], -2);
    EXPECT_FLOAT_EQ(projection[11], -1);
    EXPECT_FLOAT_EQ(projection[14], -3);
    Exec("glLoadIdentity", {});
    Exec("glOrtho", { "0", "100", "0", "50", "-1", "1" });
    projection = GetFloats(GL_PROJECTION_MATRIX, 16);
    EXPECT_FLOAT_EQ(projection[0], 0.02f);
    EXPECT_FLOAT_EQ(projection[5], 0.04f);
    EXPECT_FLOAT_EQ(projection[12], -1);
    EXPECT_EQ(TakeError(), GLenum(GL_NO_ERROR));
}

TEST_F(OpenGLCallI, EdgeFlagTakesAGLbooleanVariable)
{
    SymbolicValue* flag = AddVariable("flag", new GLValue(GLubyte(0), 2));
    std::unique_ptr<OpenGLCall> call = MakeCall("glEdgeFlag", { "flag" });
    ASSERT_NE(call, nullptr);
    GLboolean current = GL_TRUE;
    call->Execute();
    glGetBooleanv(GL_EDGE_FLAG, &current);
    EXPECT_EQ(current, GL_FALSE);
    flag->GetValue()->SetGLboolean(GL_TRUE);
    call->Execute();
    glGetBooleanv(GL_EDGE_FLAG, &current);
    EXPECT_EQ(current, GL_TRUE);
}

TEST_F(OpenGLCallI, ArgumentsAreTakenAtExecutionTime)
{
    // A scalar variable, an array variable and an enum variable, each changed
    // after the call was made.
    SymbolicValue* red = AddVariable("red", new GLValue(GLfloat(0.25f)));
    std::unique_ptr<OpenGLCall> color = MakeCall("glColor4f", { "red", "0", "0", "1" });
    ASSERT_NE(color, nullptr);
    color->Execute();
    EXPECT_FLOAT_EQ(Attribute(0)->m_FloatValue[0], 0.25f);
    red->GetValue()->SetGLfloat(0.75f);
    color->Execute();
    EXPECT_FLOAT_EQ(Attribute(0)->m_FloatValue[0], 0.75f);
    EXPECT_FLOAT_EQ(Attribute(0)->m_SimFloatValue[0], 0.75f);

    SymbolicValue* rgba = AddFloatArray("rgba", { 0.1f, 0.2f, 0.3f, 0.4f });
    std::unique_ptr<OpenGLCall> colorv = MakeCall("glColor4fv", { "rgba" });
    ASSERT_NE(colorv, nullptr);
    colorv->Execute();
    EXPECT_EQ(GetFloats(GL_CURRENT_COLOR, 4), std::vector<GLfloat>({ 0.1f, 0.2f, 0.3f, 0.4f }));
    const GLfloat next[] = { 0.9f, 0.8f, 0.7f, 0.6f };
    rgba->GetValue()->SetGLfloatArray(next, 4);
    colorv->Execute();
    EXPECT_EQ(GetFloats(GL_CURRENT_COLOR, 4), std::vector<GLfloat>({ 0.9f, 0.8f, 0.7f, 0.6f }));

    SymbolicValue* mode = AddVariable("mode", new GLValue(GLuint(GL_PROJECTION), 1));
    std::unique_ptr<OpenGLCall> matrixMode = MakeCall("glMatrixMode", { "mode" });
    ASSERT_NE(matrixMode, nullptr);
    matrixMode->Execute();
    EXPECT_EQ(Attribute(2)->m_SimIntValue[0], GL_PROJECTION);
    mode->GetValue()->SetGLuint(GL_TEXTURE);
    matrixMode->Execute();
    EXPECT_EQ(Attribute(2)->m_SimIntValue[0], GL_TEXTURE);
}

TEST_F(OpenGLCallI, SystemVariablesGiveTheWidgetSizeOfTheMoment)
{
    std::unique_ptr<OpenGLCall> call
        = MakeCall("glViewport", { "0", "0", "SysVar_RenderingWidgetPosWidth", "SysVar_RenderingWidgetPosHeight" });
    ASSERT_NE(call, nullptr);
    call->Execute();
    EXPECT_EQ(Attribute(172)->m_IntValue[2], m_Widget->width());
    EXPECT_EQ(Attribute(172)->m_IntValue[3], m_Widget->height());

    const QSize before = m_Widget->size();
    const QSize after(before.width() + 40, before.height() + 30);
    m_Widget->resize(after);
    for (int i = 0; i < 100 && m_Widget->size() != after; ++i)
        QTest::qWait(20);
    ASSERT_EQ(m_Widget->size(), after);
    MakeCurrent();
    call->Execute();
    EXPECT_EQ(Attribute(172)->m_IntValue[2], after.width());
    EXPECT_EQ(Attribute(172)->m_IntValue[3], after.height());
}

TEST_F(OpenGLCallI, OpenGLErrorsOfWrongArgumentsStayForTheErrorCheck)
{
    struct Case
    {
        const char* description;
        std::function<void()> run;
        GLenum error;
    };
    const Case cases[] = {
        { "glBegin(GL_FRONT)", [] { Exec("glBegin", { "GL_FRONT" }); }, GL_INVALID_ENUM },
        { "glPopMatrix on a stack of one",
            [] {
                GLint depth = 0;
                glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
                for (; depth > 1; --depth)
                    glPopMatrix();
                Exec("glPopMatrix", {});
            },
            GL_STACK_UNDERFLOW },
        { "glPopAttrib on an empty stack",
            [] {
                GLint depth = 0;
                glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
                for (; depth > 0; --depth)
                    glPopAttrib();
                Exec("glPopAttrib", {});
            },
            GL_STACK_UNDERFLOW },
        { "glOrtho with its defaults", [] { Exec("glOrtho", { "0", "0", "0", "0", "0", "0" }); }, GL_INVALID_VALUE },
        { "glFrustum with its defaults", [] { Exec("glFrustum", { "0", "0", "0", "0", "0", "0" }); }, GL_INVALID_VALUE },
        { "glClear(GL_CURRENT_BIT)", [] { Exec("glClear", { "GL_CURRENT_BIT" }); }, GL_INVALID_VALUE },
        { "glEnd without glBegin", [] { Exec("glEnd", {}); }, GL_INVALID_OPERATION },
        { "glMatrixMode(GL_COLOR) without the imaging subset", [] { Exec("glMatrixMode", { "GL_COLOR" }); }, GL_INVALID_ENUM },
        { "glEnable(GL_FRONT)", [] { Exec("glEnable", { "GL_FRONT" }); }, GL_INVALID_ENUM },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        ASSERT_EQ(TakeError(), GLenum(GL_NO_ERROR));
        c.run();
        EXPECT_EQ(TakeError(), c.error);
    }
    // The refused mode leaves the old one, which is read back.
    Exec("glMatrixMode", { "GL_MODELVIEW" });
    Exec("glMatrixMode", { "GL_COLOR" });
    EXPECT_EQ(Attribute(2)->m_IntValue[0], GL_MODELVIEW);
}

TEST_F(OpenGLCallI, GetErrorStoresThePendingCodeAndClearsIt)
{
    std::unique_ptr<OpenGLCall> call = MakeCall("glGetError", {});
    ASSERT_NE(call, nullptr);
    glMatrixMode(0x1234);
    call->Execute();
    GLuint code = 0;
    ASSERT_TRUE(call->GetReturnValue()->IsValid());
    EXPECT_EQ(call->GetReturnValue()->GetType(), 1);
    call->GetReturnValue()->GetGLuint(code);
    EXPECT_EQ(code, GLuint(GL_INVALID_ENUM));
    EXPECT_EQ(TakeError(), GLenum(GL_NO_ERROR));
    call->Execute();
    call->GetReturnValue()->GetGLuint(code);
    EXPECT_EQ(code, GLuint(GL_NO_ERROR));
}

TEST_F(OpenGLCallI, EachCallRefreshesExactlyItsOwnAttributes)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> args;
        std::set<int> refreshed;
    };
    const Case cases[] = {
        { "glColor4f", { "0.5", "0.5", "0.5", "1" }, { 0 } },
        { "glClear", { "GL_COLOR_BUFFER_BIT" }, {} },
        { "glTranslatef", { "1", "2", "3" }, {} },
        { "glRotatef", { "10", "0", "0", "1" }, {} },
        { "glPushAttrib", { "GL_ENABLE_BIT" }, {} },
        { "glPopAttrib", {}, {} },
        { "glFinish", {}, {} },
        { "glGetError", {}, {} },
        { "glMatrixMode", { "GL_MODELVIEW" }, { 2 } },
        { "glNormal3f", { "1", "0", "0" }, { 143 } },
        { "glClearColor", { "0", "0", "0", "1" }, { 1 } },
        // The capability calls: the one flag that the argument names.
        { "glEnable", { "GL_LIGHTING" }, { 18 } },
        { "glDisable", { "GL_LIGHTING" }, { 18 } },
        { "glEnable", { "GL_LIGHT5" }, { 45 } },
        { "glEnable", { "GL_POINT_SMOOTH" }, { 179 } },
        { "glEnable", { "GL_TEXTURE_GEN_Q" }, { 39 } },
        { "glDisable", { "GL_POLYGON_OFFSET_POINT" }, { 196 } },
        { "glEnable", { "GL_CULL_FACE" }, { 22 } },
        { "glEnable", { "GL_MAP1_VERTEX_3" }, {} },
        { "glEnable", { "GL_CLIP_PLANE0" }, {} },
        { "glDisable", { "GL_TEXTURE_2D" }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.args.empty() ? "" : std::string(" ") + c.args[0]));
        std::unique_ptr<OpenGLCall> call = MakeCall(c.name, c.args);
        ASSERT_NE(call, nullptr);
        MarkAllAttributes();
        call->Execute();
        EXPECT_EQ(ReadAttributes(), c.refreshed);
        EXPECT_EQ(SimulatedAttributes(), c.refreshed);
        EXPECT_EQ(TakeError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(OpenGLCallI, CapabilityFlagsFollowEnableAndDisable)
{
    Exec("glEnable", { "GL_LIGHTING" });
    EXPECT_EQ(Attribute(18)->m_BooleanValue[0], GL_TRUE);
    EXPECT_EQ(Attribute(18)->m_SimBooleanValue[0], GL_TRUE);
    Exec("glDisable", { "GL_LIGHTING" });
    EXPECT_EQ(Attribute(18)->m_BooleanValue[0], GL_FALSE);
    EXPECT_EQ(Attribute(18)->m_SimBooleanValue[0], GL_FALSE);

    // A capability without a flag is switched in OpenGL all the same; the
    // state machine warns about it.
    g_Warnings.clear();
    QtMessageHandler previous = qInstallMessageHandler(CollectWarning);
    Exec("glEnable", { "GL_CLIP_PLANE0" });
    qInstallMessageHandler(previous);
    EXPECT_TRUE(glIsEnabled(GL_CLIP_PLANE0));
    ASSERT_EQ(g_Warnings.size(), 1);
    EXPECT_TRUE(g_Warnings[0].startsWith(QStringLiteral("Warning in OpenGLCall_glEnable: Not recognized cap!")));
    glDisable(GL_CLIP_PLANE0);
}

TEST_F(OpenGLCallI, NothingIsReadBackBetweenBeginAndEnd)
{
    // As the calls model runs a primitive: the flag is set before glBegin
    // and cleared before glEnd.
    std::unique_ptr<OpenGLCall> begin = MakeCall("glBegin", { "GL_TRIANGLES" });
    std::unique_ptr<OpenGLCall> color = MakeCall("glColor4f", { "0", "1", "0", "1" });
    std::unique_ptr<OpenGLCall> normal = MakeCall("glNormal3f", { "0", "1", "0" });
    std::unique_ptr<OpenGLCall> vertex = MakeCall("glVertex4f", { "0", "0", "0", "1" });
    std::unique_ptr<OpenGLCall> end = MakeCall("glEnd", {});
    ASSERT_TRUE(begin && color && normal && vertex && end);
    MarkAllAttributes();
    StateMachine::GetInstance()->SetInsideBeginEnd(true);
    begin->Execute();
    color->Execute();
    normal->Execute();
    for (int i = 0; i < 3; ++i)
        vertex->Execute();
    StateMachine::GetInstance()->SetInsideBeginEnd(false);
    end->Execute();
    EXPECT_EQ(ReadAttributes(), std::set<int>());
    EXPECT_EQ(SimulatedAttributes(), std::set<int>());
    EXPECT_EQ(TakeError(), GLenum(GL_NO_ERROR));
    // OpenGL took the values all the same.
    EXPECT_EQ(GetFloats(GL_CURRENT_COLOR, 4), std::vector<GLfloat>({ 0, 1, 0, 1 }));
    EXPECT_EQ(GetFloats(GL_CURRENT_NORMAL, 3), std::vector<GLfloat>({ 0, 1, 0 }));
}

TEST_F(OpenGLCallI, EnableAndDisableRefreshNothingInsideBeginEnd)
{
    // The flag alone decides: OpenGL switches fog here (no real glBegin was
    // made), but neither value set of its flag follows.
    Exec("glDisable", { "GL_FOG" });
    ASSERT_EQ(Attribute(25)->m_SimBooleanValue[0], GL_FALSE);
    StateMachine::GetInstance()->SetInsideBeginEnd(true);
    Exec("glEnable", { "GL_FOG" });
    StateMachine::GetInstance()->SetInsideBeginEnd(false);
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    EXPECT_EQ(Attribute(25)->m_BooleanValue[0], GL_FALSE);
    EXPECT_EQ(Attribute(25)->m_SimBooleanValue[0], GL_FALSE);

    // Inside a real glBegin OpenGL refuses the call; nothing is read either.
    MarkAllAttributes();
    StateMachine::GetInstance()->SetInsideBeginEnd(true);
    Exec("glBegin", { "GL_POINTS" });
    Exec("glDisable", { "GL_FOG" });
    StateMachine::GetInstance()->SetInsideBeginEnd(false);
    Exec("glEnd", {});
    EXPECT_EQ(ReadAttributes(), std::set<int>());
    EXPECT_EQ(TakeError(), GLenum(GL_INVALID_OPERATION));
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    glDisable(GL_FOG);
}

TEST_F(OpenGLCallI, ShortArraysNeverReachOpenGL)
{
    struct Case
    {
        const char* name;
        int elements;  // fewer than the function reads
        GLenum query;  // the state the call would change
        int queried;
    };
    const Case cases[] = {
        { "glColor4fv", 3, GL_CURRENT_COLOR, 4 },
        { "glColor4fv", 0, GL_CURRENT_COLOR, 4 },
        { "glNormal3fv", 2, GL_CURRENT_NORMAL, 3 },
        { "glTexCoord4fv", 3, GL_CURRENT_TEXTURE_COORDS, 4 },
        { "glLoadMatrixf", 15, GL_MODELVIEW_MATRIX, 16 },
        { "glMultMatrixf", 15, GL_MODELVIEW_MATRIX, 16 },
    };
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(c.elements));
        GLfloat* array = new GLfloat[size_t(c.elements) + 1];
        for (int i = 0; i < c.elements; ++i)
            array[i] = 7.0f + GLfloat(i);
        const std::string name = "short" + std::to_string(serial++);
        AddVariable(name.c_str(), new GLValue(array, c.elements));
        std::unique_ptr<OpenGLCall> call = MakeCall(c.name, { name.c_str() });
        ASSERT_NE(call, nullptr);
        const std::vector<GLfloat> before = GetFloats(c.query, c.queried);
        call->Execute();
        EXPECT_EQ(GetFloats(c.query, c.queried), before);
        EXPECT_EQ(TakeError(), GLenum(GL_NO_ERROR));
    }
    // A full array does reach OpenGL (glTexCoord4fv reads four elements
    // though its parameter asks no count).
    AddFloatArray("coords", { 0.5f, 0.25f, 0.125f, 2 });
    Exec("glTexCoord4fv", { "coords" });
    EXPECT_EQ(Floats(Attribute(144)->m_SimFloatValue, 4), std::vector<GLfloat>({ 0.5f, 0.25f, 0.125f, 2 }));
    AddFloatArray("up", { 0, 0, -1 });
    Exec("glNormal3fv", { "up" });
    EXPECT_EQ(Floats(Attribute(143)->m_FloatValue, 3), std::vector<GLfloat>({ 0, 0, -1 }));
}

TEST_F(OpenGLCallI, VertexArrayIsCheckedBeforeOpenGLReadsIt)
{
    // Feedback mode reports every vertex that reached OpenGL.
    AddFloatArray("three", { 0, 0, 0 });
    AddFloatArray("four", { 0, 0, 0, 1 });
    std::unique_ptr<OpenGLCall> shortVertex = MakeCall("glVertex4fv", { "three" });
    std::unique_ptr<OpenGLCall> vertex = MakeCall("glVertex4fv", { "four" });
    ASSERT_TRUE(shortVertex && vertex);
    auto fedBack = [](OpenGLCall* call) {
        GLfloat buffer[32] = {};
        glFeedbackBuffer(32, GL_3D, buffer);
        glRenderMode(GL_FEEDBACK);
        glBegin(GL_POINTS);
        call->Execute();
        glEnd();
        return glRenderMode(GL_RENDER);
    };
    EXPECT_EQ(fedBack(shortVertex.get()), 0);
    EXPECT_EQ(fedBack(vertex.get()), 4); // the point token and x, y, z
    EXPECT_EQ(TakeError(), GLenum(GL_NO_ERROR));
}

TEST_F(OpenGLCallI, AnArgumentWithoutAValueSkipsOpenGLButNotTheRefresh)
{
    glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
    AddVariable("unset", new GLValue(GLType_GLfloat));
    std::unique_ptr<OpenGLCall> call = MakeCall("glColor4f", { "unset", "1", "1", "1" });
    ASSERT_NE(call, nullptr);
    MarkAllAttributes();
    call->Execute();
    EXPECT_EQ(GetFloats(GL_CURRENT_COLOR, 4), std::vector<GLfloat>({ 0.5f, 0.5f, 0.5f, 0.5f }));
    EXPECT_EQ(ReadAttributes(), std::set<int>({ 0 }));
    EXPECT_FLOAT_EQ(Attribute(0)->m_SimFloatValue[3], 0.5f);

    // An OR of two enum constants has no value for glEnable's capability.
    OpenGLFunction* enable = Function("glEnable");
    OpenGLParamDefinition* cap = enable->GetParamDefinition(0);
    OpenGLDefines* defines = OpenGLDefines::GetInstance();
    OpenGLParamValue* either = new OpenGLParamExprOr(cap, OpenGLParamValue::CreateDefine(cap, defines->GetValue("GL_FOG")),
        OpenGLParamValue::CreateDefine(cap, defines->GetValue("GL_BLEND")));
    std::unique_ptr<OpenGLCall> orCall(enable->CreateCall({ either }));
    ASSERT_NE(orCall, nullptr);
    MarkAllAttributes();
    orCall->Execute();
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(ReadAttributes(), std::set<int>());
    EXPECT_EQ(TakeError(), GLenum(GL_NO_ERROR));
}

TEST_F(OpenGLCallI, ClearMaskJoinsItsBits)
{
    glClearColor(0, 0, 1, 1);
    glClearDepth(0.25);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(1, 0, 0, 1);
    glClearDepth(1.0);
    Exec("glClear", { "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT" });
    EXPECT_EQ(TakeError(), GLenum(GL_NO_ERROR));
    GLubyte pixel[4] = {};
    glReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[2], 0);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    if (depthBits > 0) {
        GLfloat depth = 0;
        glReadPixels(5, 5, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        EXPECT_NEAR(depth, 1.0f, 1e-4);
    }
}

TEST_F(OpenGLCallI, AttributeStackRestoresOpenGLButReadsNothingBack)
{
    Exec("glEnable", { "GL_LIGHTING" });
    Exec("glPushAttrib", { "GL_ENABLE_BIT" });
    Exec("glDisable", { "GL_LIGHTING" });
    Exec("glPopAttrib", {});
    EXPECT_EQ(TakeError(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(Attribute(18)->m_BooleanValue[0], GL_FALSE);
    EXPECT_EQ(Attribute(18)->m_SimBooleanValue[0], GL_FALSE);
    glDisable(GL_LIGHTING);

    // An OR mask saves both groups.
    glClearColor(0.25f, 0.25f, 0.25f, 1);
    glClearDepth(0.5);
    Exec("glPushAttrib", { "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT" });
    glClearColor(1, 1, 1, 1);
    glClearDepth(1.0);
    Exec("glPopAttrib", {});
    EXPECT_EQ(GetFloats(GL_COLOR_CLEAR_VALUE, 4), std::vector<GLfloat>({ 0.25f, 0.25f, 0.25f, 1 }));
    EXPECT_EQ(GetFloats(GL_DEPTH_CLEAR_VALUE, 1), std::vector<GLfloat>({ 0.5f }));
}

TEST_F(OpenGLCallI, FinishShowsTheBackBuffer)
{
    // What the window shows, as the X server holds it.
    auto shown = [this] {
        const QImage image = m_Widget->windowHandle()->screen()->grabWindow(m_Widget->winId(), 10, 10, 1, 1).toImage();
        const QColor color = image.pixelColor(0, 0);
        return std::vector<int>({ color.red(), color.green(), color.blue() });
    };
    // The window blue, the back buffer red.
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    m_Widget->swapBuffers();
    MakeCurrent();
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
    // The X server shows a swap a moment later: wait for it, within bounds.
    const std::vector<int> blue({ 0, 0, 255 }), red({ 255, 0, 0 });
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == blue; }, 3000));
    MarkAllAttributes();
    Exec("glFinish", {});
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == red; }, 3000));
    EXPECT_EQ(shown(), red);
    EXPECT_EQ(ReadAttributes(), std::set<int>());
    EXPECT_EQ(TakeError(), GLenum(GL_NO_ERROR));
}

} // namespace
