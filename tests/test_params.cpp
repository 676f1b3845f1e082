// Formal parameters (OpenGLParamDefinition) and the five kinds of argument.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "CoreTestSupport.h"
#include "core/GLValue.h"
#include "core/OpenGLParam.h"
#include "core/SymbolicValue.h"

using namespace CoreTest;

namespace {

using Argument = std::unique_ptr<OpenGLParamValue>;

// Wraps a dictionary constant, found by name, into a define argument. It returns null whenever the
// definition's type refuses that constant.
OpenGLParamValue* DefineArg(OpenGLParamDefinition* definition, const char* name)
{
    return OpenGLParamValue::CreateDefine(definition, Define(name));
}

// A bitfield stand-in whose refreshes replace its value by the next bit.
class RefreshingMask : public DynamicSymbolicValue
{
public:
    // The value starts at 1 with m_Next also at 1, so the first Refresh gives 2.
    RefreshingMask() : DynamicSymbolicValue(QStringLiteral("SysVar_Mask"), new GLValue(GLuint(1), GLType_GLbitfield)) {}
    // Each refresh doubles m_Next and stores it as the new value: 2, then 4, then 8.
    void Refresh() override { SetValue(new GLValue(GLuint(m_Next <<= 1), GLType_GLbitfield)); }
    GLuint m_Next = 1;
};

} // namespace

TEST(OpenGLParamValue, DefinitionTextsAndFactoriesThatMatchTypesExactly)
{
    // A formal parameter prints as type, blank, name; no type, no name of it.
    EXPECT_EQ(Definition("v", GLType_GLfloatPtr, 4)->ToString(), QStringLiteral("GLfloat* v"));
    // GLType_Any prints as an empty type name, so only the blank before the name remains.
    EXPECT_EQ(Definition("x", GLType_Any)->ToString(), QStringLiteral(" x"));
    auto cap = Definition("cap", GLType_GLenum), mask = Definition("mask", GLType_GLbitfield), number = Definition("x", GLType_GLuint);
    Argument light(DefineArg(cap.get(), "GL_LIGHT0"));
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->GetKind() == OpenGLParamValue::Kind_Define && light->GetDefinition() == cap.get() && light->ToString() == "GL_LIGHT0");
    // The argument's value is the constant's own value from the dictionary.
    EXPECT_EQ(BitsOf(light->GetValue()), 0x4000u);
    EXPECT_NE(Argument(DefineArg(mask.get(), "GL_COLOR_BUFFER_BIT")), nullptr);
    // An enum parameter refuses a bitfield constant, a bitfield parameter refuses an enum
    // constant, and a plain unsigned integer refuses every constant.
    EXPECT_EQ(DefineArg(cap.get(), "GL_COLOR_BUFFER_BIT"), nullptr);
    EXPECT_EQ(DefineArg(mask.get(), "GL_TRIANGLES"), nullptr);
    EXPECT_EQ(DefineArg(number.get(), "GL_TRIANGLES"), nullptr);
    EXPECT_EQ(OpenGLParamValue::CreateDefine(cap.get(), nullptr), nullptr);
    // The set of allowed constants is not checked.
    DefineSet* set = new DefineSet();
    set->Add(Define("GL_POINTS"));
    set->Lock();
    // The definition gets a locked set that holds GL_POINTS alone.
    OpenGLParamDefinition mode(QStringLiteral("mode"), new GLValue(GLuint(0), GLType_GLenum), set, -1);
    // GL_FOG lies outside that set, yet the argument is still made.
    EXPECT_NE(Argument(DefineArg(&mode, "GL_FOG")), nullptr);

    // Variables: arrays for void pointers and arrays of the same family; the
    // element count is not checked.
    auto voidPointer = Definition("pixels", GLType_GLvoidPtr), floats = Definition("v", GLType_GLfloatPtr, 4);
    auto floatScalar = Definition("size", GLType_GLfloat), integer = Definition("x", GLType_GLint);
    SymbolicValue array(QStringLiteral("a"), new GLValue(new GLfloat[3]{ 1, 2, 3 }, 3));
    SymbolicValue scalar(QStringLiteral("f"), new GLValue(1.0f));
    SymbolicValue clamp(QStringLiteral("c"), new GLValue(GLclampf(0.5f), 0));
    // A value built from its type alone, with no elements.
    SymbolicValue uints(QStringLiteral("i"), new GLValue(GLType_GLuintPtr));
    // Each row gives the definition, the variable, and whether an argument results. A void pointer
    // takes any array but no scalar, and the four-float pointer takes the three-float array. A
    // GLfloat refuses a GLclampf variable, and a null variable gives no argument.
    const std::tuple<OpenGLParamDefinition*, SymbolicValue*, bool> variables[] = { { voidPointer.get(), &array, true },
        { floats.get(), &array, true }, { voidPointer.get(), &uints, true }, { voidPointer.get(), &scalar, false },
        { floatScalar.get(), &clamp, false }, { floats.get(), &uints, false }, { floats.get(), nullptr, false } };
    for (const auto& [definition, variable, made] : variables) {
        Argument argument(OpenGLParamValue::CreateVariable(definition, variable));
        // The failure message names both sides of the failing row.
        EXPECT_EQ(argument != nullptr, made) << qPrintable(definition->ToString()) << " " << (variable ? qPrintable(variable->GetName()) : "null");
        EXPECT_TRUE(!argument || argument->GetKind() == OpenGLParamValue::Kind_Variable);
    }
    CountingVariable counter;
    Argument dynamic(OpenGLParamValue::CreateDynamicVariable(integer.get(), &counter));
    ASSERT_NE(dynamic, nullptr);
    EXPECT_EQ(dynamic->GetKind(), OpenGLParamValue::Kind_DynamicVariable);
    // The counter holds an integer, so a GLfloat parameter refuses it.
    EXPECT_EQ(OpenGLParamValue::CreateDynamicVariable(floatScalar.get(), &counter), nullptr);
    EXPECT_EQ(OpenGLParamValue::CreateDynamicVariable(integer.get(), nullptr), nullptr);
}

TEST(OpenGLParamValue, OnlyALiteralTakesANewValueAndAVariableFollowsItsOwn)
{
    auto number = Definition("x", GLType_GLfloat);
    Argument numeric(OpenGLParamValue::CreateNumeric(number.get(), new GLValue(0.1f)));
    EXPECT_EQ(numeric->GetKind(), OpenGLParamValue::Kind_Numeric);
    GLValue* replacement = new GLValue(2.5e6f);
    numeric->SetValue(replacement);
    // A literal's new value becomes both its current and its cached value, under the same pointer.
    EXPECT_TRUE(numeric->GetValue() == replacement && numeric->GetCachedValue() == replacement);
    EXPECT_EQ(numeric->ToString(), QStringLiteral("2.5e+06"));

    auto integer = Definition("x", GLType_GLint);
    SymbolicValue variable(QStringLiteral("count"), new GLValue(GLint(1)));
    Argument named(OpenGLParamValue::CreateVariable(integer.get(), &variable));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->ToString(), QStringLiteral("count"));
    GLValue* changed = new GLValue(GLint(5));
    variable.SetValue(changed);
    // The argument reads the variable each time, so the variable's new value shows without
    // touching the argument.
    EXPECT_TRUE(named->GetValue() == changed && named->GetCachedValue() == changed);
    auto mode = Definition("mode", GLType_GLenum);
    Argument define(DefineArg(mode.get(), "GL_TRIANGLES"));
    ASSERT_NE(define, nullptr);
    // The test keeps ownership, since neither a variable argument nor a define argument takes the
    // offered value.
    std::unique_ptr<GLValue> offered(new GLValue(GLuint(1), GLType_GLenum));
    named->SetValue(offered.get());
    define->SetValue(offered.get());
    EXPECT_EQ(named->GetValue(), changed);
    // The define still holds GL_TRIANGLES's value rather than the offered 1.
    EXPECT_EQ(BitsOf(define->GetCachedValue()), 4u);

    // A system variable refreshes on GetValue, not on GetCachedValue.
    CountingVariable counter;
    Argument dynamic(OpenGLParamValue::CreateDynamicVariable(integer.get(), &counter));
    EXPECT_EQ(dynamic->ToString(), QStringLiteral("SysVar_Counter"));
    // Each GetValue refreshes the counter once, giving 1. The cached read after it does not
    // refresh and stays at 1, and the next GetValue gives 2.
    EXPECT_EQ(IntOf(dynamic->GetValue()), 1);
    EXPECT_EQ(IntOf(dynamic->GetCachedValue()), 1);
    EXPECT_EQ(IntOf(dynamic->GetValue()), 2);
}

TEST(OpenGLParamExprOr, LooksItsOperandsUpAgainAtEachEvaluation)
{
    // The OR of two constants is in the parser's tests; here variables.
    auto mask = Definition("mask", GLType_GLbitfield);
    SymbolicValue variable(QStringLiteral("bits"), new GLValue(GLuint(1), GLType_GLbitfield));
    OpenGLParamExprOr expression(mask.get(), OpenGLParamValue::CreateVariable(mask.get(), &variable), DefineArg(mask.get(), "GL_CURRENT_BIT"));
    // With bits at 1, OR-ing in GL_CURRENT_BIT's value still gives 1.
    EXPECT_EQ(BitsOf(expression.GetValue()), 1u);
    variable.SetValue(new GLValue(GLuint(8), GLType_GLbitfield));
    // The cached value is also recomputed from the operands as they are now: 8 OR 1 gives 9.
    EXPECT_EQ(BitsOf(expression.GetCachedValue()), 9u);
    // Each result replaces the held one (a leak or a double release would
    // show under the sanitizers); an invalid operand gives none.
    variable.SetValue(new GLValue(GLType_GLbitfield));
    // An invalid operand leaves the expression without a result.
    EXPECT_EQ(expression.GetValue(), nullptr);
    // The same refreshing variable on both sides refreshes once per side.
    RefreshingMask refreshing;
    OpenGLParamExprOr twice(mask.get(), OpenGLParamValue::CreateDynamicVariable(mask.get(), &refreshing),
                            OpenGLParamValue::CreateDynamicVariable(mask.get(), &refreshing));
    // The text joins the two operand names with " | ".
    EXPECT_EQ(twice.ToString(), QStringLiteral("SysVar_Mask | SysVar_Mask"));
    // GetValue refreshes each side in turn: the left to 2, then the right to 4, so 2 OR 4 gives 6.
    // The cached value then reads 4 on both sides, giving 4.
    EXPECT_EQ(BitsOf(twice.GetValue()), 6u);
    EXPECT_EQ(BitsOf(twice.GetCachedValue()), 4u);
}
