// Formal parameters (OpenGLParamDefinition) and the five kinds of argument.
#include <gtest/gtest.h>

#include <memory>

#include <QStringList>

#include "core/GLValue.h"
#include "core/OpenGLDefines.h"
#include "core/OpenGLParam.h"
#include "core/SymbolicValue.h"

namespace {

std::unique_ptr<OpenGLParamDefinition> Definition(const char* name, GLType type, int size = -1)
{
    return std::make_unique<OpenGLParamDefinition>(QString::fromLatin1(name), new GLValue(type), nullptr, size);
}

SymbolicValue* Define(const char* name)
{
    SymbolicValue* define = OpenGLDefines::GetInstance()->GetValue(QString::fromLatin1(name));
    EXPECT_NE(define, nullptr) << name;
    return define;
}

GLuint BitsOf(const GLValue* value)
{
    GLuint bits = 0xDEADBEEF;
    if (value)
        value->GetGLuint(bits);
    return bits;
}

// A system-variable stand-in: every refresh replaces the held value with
// the next number.
class CountingVariable : public DynamicSymbolicValue
{
public:
    explicit CountingVariable(GLType type = GLType_GLint)
        : DynamicSymbolicValue(QStringLiteral("SysVar_Counter"), new GLValue(type))
    {
    }
    void Refresh() override { SetValue(new GLValue(GLint(++m_Refreshes))); }
    int m_Refreshes = 0;
};

// A bitfield stand-in whose refreshes replace its value object.
class RefreshingMask : public DynamicSymbolicValue
{
public:
    RefreshingMask() : DynamicSymbolicValue(QStringLiteral("SysVar_Mask"), new GLValue(GLuint(1), GLType_GLbitfield)) {}
    void Refresh() override { SetValue(new GLValue(GLuint(m_Next <<= 1), GLType_GLbitfield)); }
    GLuint m_Next = 1;
};

} // namespace

// ---------------------------------------------------------------------------
// OpenGLParamDefinition

TEST(OpenGLParamDefinition, HoldsWhatItIsGiven)
{
    DefineSet* set = new DefineSet();
    set->Add(Define("GL_POINTS"));
    set->Lock();
    GLValue* defaultValue = new GLValue(GLuint(0), GLType_GLenum);
    OpenGLParamDefinition definition(QStringLiteral("mode"), defaultValue, set, -1);
    EXPECT_EQ(definition.GetName(), QStringLiteral("mode"));
    EXPECT_EQ(definition.GetDefaultValue(), defaultValue);
    EXPECT_EQ(definition.GetAllowedConstants(), set);
    EXPECT_EQ(definition.GetType(), GLType_GLenum);
    EXPECT_EQ(definition.GetSize(), -1);
}

TEST(OpenGLParamDefinition, TextIsTypeBlankName)
{
    EXPECT_EQ(Definition("mode", GLType_GLenum)->ToString(), QStringLiteral("GLenum mode"));
    EXPECT_EQ(Definition("v", GLType_GLfloatPtr, 4)->ToString(), QStringLiteral("GLfloat* v"));
    EXPECT_EQ(Definition("pixels", GLType_GLvoidPtr)->ToString(), QStringLiteral("GLvoid* pixels"));
    EXPECT_EQ(Definition("x", GLType_None)->ToString(), QStringLiteral(" x"));
    EXPECT_EQ(Definition("x", GLType_Any)->ToString(), QStringLiteral(" x"));
    EXPECT_EQ(Definition("m", GLType_GLfloatPtr, 16)->GetSize(), 16);
}

// ---------------------------------------------------------------------------
// Factories

TEST(OpenGLParamValue, CreateDefineMatchesTypesExactly)
{
    auto cap = Definition("cap", GLType_GLenum);
    auto mask = Definition("mask", GLType_GLbitfield);
    auto number = Definition("x", GLType_GLuint);

    std::unique_ptr<OpenGLParamValue> light(OpenGLParamValue::CreateDefine(cap.get(), Define("GL_LIGHT0")));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetKind(), 3);
    EXPECT_EQ(light->GetDefinition(), cap.get());
    EXPECT_EQ(light->ToString(), QStringLiteral("GL_LIGHT0"));
    EXPECT_EQ(BitsOf(light->GetValue()), 0x4000u);

    EXPECT_EQ(OpenGLParamValue::CreateDefine(cap.get(), Define("GL_COLOR_BUFFER_BIT")), nullptr);
    EXPECT_EQ(OpenGLParamValue::CreateDefine(mask.get(), Define("GL_TRIANGLES")), nullptr);
    EXPECT_EQ(OpenGLParamValue::CreateDefine(number.get(), Define("GL_TRIANGLES")), nullptr);
    EXPECT_EQ(OpenGLParamValue::CreateDefine(cap.get(), nullptr), nullptr);

    std::unique_ptr<OpenGLParamValue> bit(OpenGLParamValue::CreateDefine(mask.get(), Define("GL_COLOR_BUFFER_BIT")));
    ASSERT_NE(bit, nullptr);
    EXPECT_EQ(bit->GetValue()->GetType(), GLType_GLbitfield);
}

TEST(OpenGLParamValue, CreateDefineIgnoresTheAllowedSet)
{
    DefineSet* set = new DefineSet();
    set->Add(Define("GL_POINTS"));
    set->Lock();
    OpenGLParamDefinition mode(QStringLiteral("mode"), new GLValue(GLuint(0), GLType_GLenum), set, -1);
    std::unique_ptr<OpenGLParamValue> fog(OpenGLParamValue::CreateDefine(&mode, Define("GL_FOG")));
    EXPECT_NE(fog, nullptr);
}

TEST(OpenGLParamValue, CreateVariableRules)
{
    auto voidPointer = Definition("pixels", GLType_GLvoidPtr);
    auto floats = Definition("v", GLType_GLfloatPtr, 4);
    auto floatScalar = Definition("size", GLType_GLfloat);

    SymbolicValue array(QStringLiteral("a"), new GLValue(new GLfloat[3]{ 1, 2, 3 }, 3));
    SymbolicValue scalar(QStringLiteral("f"), new GLValue(1.0f));
    SymbolicValue clamp(QStringLiteral("c"), new GLValue(GLclampf(0.5f), 0));
    SymbolicValue ints(QStringLiteral("i"), new GLValue(GLType_GLuintPtr));

    std::unique_ptr<OpenGLParamValue> forVoid(OpenGLParamValue::CreateVariable(voidPointer.get(), &array));
    ASSERT_NE(forVoid, nullptr);
    EXPECT_EQ(forVoid->GetKind(), 1);
    std::unique_ptr<OpenGLParamValue> forFloats(OpenGLParamValue::CreateVariable(floats.get(), &array));
    EXPECT_NE(forFloats, nullptr) << "the element count is not checked";
    std::unique_ptr<OpenGLParamValue> anyArray(OpenGLParamValue::CreateVariable(voidPointer.get(), &ints));
    EXPECT_NE(anyArray, nullptr);

    EXPECT_EQ(OpenGLParamValue::CreateVariable(voidPointer.get(), &scalar), nullptr);
    EXPECT_EQ(OpenGLParamValue::CreateVariable(floatScalar.get(), &clamp), nullptr);
    EXPECT_EQ(OpenGLParamValue::CreateVariable(floats.get(), &ints), nullptr);
    EXPECT_EQ(OpenGLParamValue::CreateVariable(floats.get(), nullptr), nullptr);
}

TEST(OpenGLParamValue, CreateDynamicVariableRules)
{
    auto integer = Definition("x", GLType_GLint);
    auto floating = Definition("x", GLType_GLfloat);
    CountingVariable variable;
    std::unique_ptr<OpenGLParamValue> argument(OpenGLParamValue::CreateDynamicVariable(integer.get(), &variable));
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(argument->GetKind(), 2);
    EXPECT_EQ(OpenGLParamValue::CreateDynamicVariable(floating.get(), &variable), nullptr);
    EXPECT_EQ(OpenGLParamValue::CreateDynamicVariable(integer.get(), nullptr), nullptr);
}

// ---------------------------------------------------------------------------
// The kinds

TEST(OpenGLParamNumeric, HoldsAndPrintsItsLiteral)
{
    auto definition = Definition("x", GLType_GLfloat);
    GLValue* literal = new GLValue(0.1f);
    std::unique_ptr<OpenGLParamValue> numeric(OpenGLParamValue::CreateNumeric(definition.get(), literal));
    EXPECT_EQ(numeric->GetKind(), 0);
    EXPECT_EQ(numeric->GetValue(), literal);
    EXPECT_EQ(numeric->GetCachedValue(), literal);
    EXPECT_EQ(numeric->ToString(), QStringLiteral("0.1"));

    GLValue* replacement = new GLValue(2.5e6f);
    numeric->SetValue(replacement);
    EXPECT_EQ(numeric->GetValue(), replacement);
    EXPECT_EQ(numeric->ToString(), QStringLiteral("2.5e+06"));
}

TEST(OpenGLParamVariable, FollowsTheVariablesCurrentValue)
{
    auto definition = Definition("x", GLType_GLint);
    SymbolicValue variable(QStringLiteral("count"), new GLValue(GLint(1)));
    std::unique_ptr<OpenGLParamValue> argument(OpenGLParamValue::CreateVariable(definition.get(), &variable));
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(argument->ToString(), QStringLiteral("count"));
    GLValue* changed = new GLValue(GLint(5));
    variable.SetValue(changed);
    EXPECT_EQ(argument->GetValue(), changed);
    EXPECT_EQ(argument->GetCachedValue(), changed);

    // SetValue on anything but a literal changes nothing.
    std::unique_ptr<GLValue> offered(new GLValue(GLint(9)));
    argument->SetValue(offered.get());
    EXPECT_EQ(argument->GetValue(), changed);
}

TEST(OpenGLParamDynamicVariable, GetValueRefreshesCachedValueDoesNot)
{
    auto definition = Definition("x", GLType_GLint);
    CountingVariable variable;
    std::unique_ptr<OpenGLParamValue> argument(OpenGLParamValue::CreateDynamicVariable(definition.get(), &variable));
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(argument->ToString(), QStringLiteral("SysVar_Counter"));

    GLint i = 0;
    argument->GetValue()->GetGLint(i);
    EXPECT_EQ(i, 1);
    argument->GetCachedValue()->GetGLint(i);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(variable.m_Refreshes, 1);
    argument->GetValue()->GetGLint(i);
    EXPECT_EQ(i, 2);
}

TEST(OpenGLParamDefine, SetValueChangesNothing)
{
    auto definition = Definition("mode", GLType_GLenum);
    std::unique_ptr<OpenGLParamValue> argument(OpenGLParamValue::CreateDefine(definition.get(), Define("GL_TRIANGLES")));
    ASSERT_NE(argument, nullptr);
    GLValue* before = argument->GetValue();
    std::unique_ptr<GLValue> offered(new GLValue(GLuint(1), GLType_GLenum));
    argument->SetValue(offered.get());
    EXPECT_EQ(argument->GetValue(), before);
    EXPECT_EQ(BitsOf(argument->GetCachedValue()), 4u);
}

// ---------------------------------------------------------------------------
// OR expressions

TEST(OpenGLParamExprOr, OrsTwoMasks)
{
    auto mask = Definition("mask", GLType_GLbitfield);
    OpenGLParamExprOr expression(mask.get(), OpenGLParamValue::CreateDefine(mask.get(), Define("GL_COLOR_BUFFER_BIT")),
                                 OpenGLParamValue::CreateDefine(mask.get(), Define("GL_DEPTH_BUFFER_BIT")));
    EXPECT_EQ(expression.GetKind(), 4);
    EXPECT_EQ(expression.ToString(), QStringLiteral("GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT"));
    GLValue* value = expression.GetValue();
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(value->IsValid());
    EXPECT_EQ(value->GetType(), GLType_GLbitfield);
    EXPECT_EQ(BitsOf(value), 0x4100u);
    EXPECT_EQ(BitsOf(expression.GetCachedValue()), 0x4100u);
}

TEST(OpenGLParamExprOr, NestsToTheRight)
{
    auto mask = Definition("mask", GLType_GLbitfield);
    OpenGLParamExprOr* inner = new OpenGLParamExprOr(
        mask.get(), OpenGLParamValue::CreateDefine(mask.get(), Define("GL_DEPTH_BUFFER_BIT")),
        OpenGLParamValue::CreateDefine(mask.get(), Define("GL_STENCIL_BUFFER_BIT")));
    OpenGLParamExprOr outer(mask.get(), OpenGLParamValue::CreateDefine(mask.get(), Define("GL_COLOR_BUFFER_BIT")),
                            inner);
    EXPECT_EQ(outer.ToString(), QStringLiteral("GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT"));
    EXPECT_EQ(BitsOf(outer.GetValue()), GLuint(0x4000 | 0x0100 | 0x0400));
}

TEST(OpenGLParamExprOr, EnumOperandsGiveNull)
{
    auto mode = Definition("mode", GLType_GLenum);
    OpenGLParamExprOr expression(mode.get(), OpenGLParamValue::CreateDefine(mode.get(), Define("GL_POINTS")),
                                 OpenGLParamValue::CreateDefine(mode.get(), Define("GL_LINES")));
    EXPECT_EQ(expression.ToString(), QStringLiteral("GL_POINTS | GL_LINES"));
    EXPECT_EQ(expression.GetValue(), nullptr);
    EXPECT_EQ(expression.GetCachedValue(), nullptr);
}

TEST(OpenGLParamExprOr, NumbersAndInvalidMasksGiveNull)
{
    auto integer = Definition("x", GLType_GLint);
    OpenGLParamExprOr numbers(integer.get(), OpenGLParamValue::CreateNumeric(integer.get(), new GLValue(GLint(1))),
                              OpenGLParamValue::CreateNumeric(integer.get(), new GLValue(GLint(2))));
    EXPECT_EQ(numbers.ToString(), QStringLiteral("1 | 2"));
    EXPECT_EQ(numbers.GetValue(), nullptr);

    auto mask = Definition("mask", GLType_GLbitfield);
    SymbolicValue invalidMask(QStringLiteral("m"), new GLValue(GLType_GLbitfield));
    OpenGLParamExprOr withInvalid(mask.get(), OpenGLParamValue::CreateVariable(mask.get(), &invalidMask),
                                  OpenGLParamValue::CreateDefine(mask.get(), Define("GL_COLOR_BUFFER_BIT")));
    EXPECT_EQ(withInvalid.GetValue(), nullptr);
}

TEST(OpenGLParamExprOr, EachEvaluationReplacesTheHeldResult)
{
    auto mask = Definition("mask", GLType_GLbitfield);
    SymbolicValue variable(QStringLiteral("bits"), new GLValue(GLuint(1), GLType_GLbitfield));
    OpenGLParamExprOr expression(mask.get(), OpenGLParamValue::CreateVariable(mask.get(), &variable),
                                 OpenGLParamValue::CreateDefine(mask.get(), Define("GL_CURRENT_BIT")));
    GLValue* first = expression.GetValue();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(BitsOf(first), 1u);
    variable.SetValue(new GLValue(GLuint(8), GLType_GLbitfield));
    GLValue* second = expression.GetCachedValue();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(BitsOf(second), 9u) << "a variable is looked up at every evaluation";
    // The first result has been released; only the second is held (a leak
    // or a double release would show under the sanitizers).
    variable.SetValue(new GLValue(GLType_GLbitfield));
    EXPECT_EQ(expression.GetValue(), nullptr);
}

TEST(OpenGLParamExprOr, SameRefreshingVariableOnBothSides)
{
    auto mask = Definition("mask", GLType_GLbitfield);
    RefreshingMask variable;
    OpenGLParamExprOr expression(mask.get(), OpenGLParamValue::CreateDynamicVariable(mask.get(), &variable),
                                 OpenGLParamValue::CreateDynamicVariable(mask.get(), &variable));
    EXPECT_EQ(expression.ToString(), QStringLiteral("SysVar_Mask | SysVar_Mask"));
    // Each side refreshes once: the left reads 2, the right 4.
    EXPECT_EQ(BitsOf(expression.GetValue()), 6u);
    EXPECT_EQ(BitsOf(expression.GetCachedValue()), 4u);
}
