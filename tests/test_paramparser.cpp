// The five kinds of argument, and ParamParser, which turns argument texts into them.
#include <gtest/gtest.h>

#include <cstdint>

#include <memory>
#include <ostream>
#include <tuple>
#include <vector>

#include "CoreTestSupport.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/ParamParser.h"
#include "core/UserVariableList.h"

using namespace CoreTest;

// Texts in failure messages as text.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {
using Argument = std::unique_ptr<OpenGLParamValue>;

// The kind that a table row gives a text that makes no argument.
const int kNoArgument = -1;

// An argument of the dictionary's constant of that name; the test fails where the dictionary lacks it.
OpenGLParamValue* DefineArg(OpenGLParamDefinition* definition, const char* name)
{
    SymbolicValue* constant = OpenGLDefines::GetInstance()->GetValue(QString::fromLatin1(name));
    EXPECT_NE(constant, nullptr) << name;
    return OpenGLParamValue::CreateDefine(definition, constant);
}

// A system-variable stand-in whose refreshes replace its value by the next bit.
struct RefreshingMask : DynamicSymbolicValue
{
    RefreshingMask()
        : DynamicSymbolicValue(QStringLiteral("SysVar_Mask"), new GLValue(GLuint(1), GLType_GLbitfield))
    {
    }
    void Refresh() override
    {
        m_Next <<= 1;
        SetValue(new GLValue(m_Next, GLType_GLbitfield));
    }
    GLuint m_Next = 1;
};

struct ParamParserTest : ::testing::Test
{
    void TearDown() override { UserVariableList::DestroyInstance(); }
    OpenGLParamDefinition* Param(GLType type) { return m_Definitions.emplace_back(Definition("p", type)).get(); }
    // The first formal parameter of a function of the registry; the test fails where there is no such function.
    static OpenGLParamDefinition* ParamOf(const char* function)
    {
        OpenGLFunction* descriptor = OpenGLFunctionRegistry::GetInstance()->FindByName(function);
        EXPECT_NE(descriptor, nullptr) << function;
        return descriptor ? descriptor->GetParamDefinition(0) : nullptr;
    }
    static Argument Parse(OpenGLParamDefinition* d, const char* text)
    {
        return Argument(ParamParser::GetInstance()->ParseParam(d, QString::fromUtf8(text)));
    }
    static void AddVariable(const char* name, GLValue* value)
    {
        UserVariableList::GetInstance()->Add(new SymbolicValue(QString::fromLatin1(name), value));
    }
    std::vector<std::unique_ptr<OpenGLParamDefinition>> m_Definitions;
};

} // namespace

TEST_F(ParamParserTest, TextsThatGiveNoArgument)
{
    // Only " | " separates and every piece names a mask; constant and system names are matched exactly (GL_TRUE is
    // no constant); a plus sign, a point or a blank starts no number, and enums, booleans and arrays take none.
    const std::pair<GLType, const char*> cases[] = {
        { GLType_GLint, "" },
        { GLType_GLfloatPtr, "" },
        { GLType_GLbitfield, "GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT" },
        { GLType_GLbitfield, "GL_COLOR_BUFFER_BIT | " },
        { GLType_GLbitfield, "GL_COLOR_BUFFER_BIT | 256" },
        { GLType_GLbitfield, "nothing | GL_COLOR_BUFFER_BIT" },
        { GLType_GLbitfield, "GL_TRIANGLES" },
        { GLType_GLenum, "GL_COLOR_BUFFER_BIT" },
        { GLType_GLenum, "GL_POINTS " },
        { GLType_GLenum, "gl_points" },
        { GLType_GLenum, "GL_TRUE" },
        { GLType_GLint, "+1" },
        { GLType_GLfloat, ".5" },
        { GLType_GLint, " 1" },
        { GLType_GLenum, "5" },
        { GLType_GLboolean, "5" },
        { GLType_GLfloatPtr, "5" },
        { GLType_GLfloat, "SysVar_RenderingWidgetPosWidth" },
        { GLType_GLint, "SysVar_RenderingWidgetPosWidth " },
    };
    for (const auto& [type, text] : cases) {
        const Argument argument = Parse(Param(type), text);
        EXPECT_EQ(argument, nullptr) << type << " '" << text << "'";
    }
}

TEST_F(ParamParserTest, OrNestsToTheRightForAnyTypeAndHasAValueOnlyForMasks)
{
    const char* text = "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT";
    OpenGLParamDefinition* mask = ParamOf("glClear");
    const Argument three = Parse(mask, text);
    auto* outer = dynamic_cast<OpenGLParamExprOr*>(three.get());
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->GetLeft()->GetKind(), OpenGLParamValue::Kind_Define);
    auto* inner = dynamic_cast<OpenGLParamExprOr*>(outer->GetRight());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetDefinition(), mask);
    EXPECT_EQ(inner->GetLeft()->ToString(), QStringLiteral("GL_DEPTH_BUFFER_BIT"));
    EXPECT_EQ(inner->GetRight()->ToString(), QStringLiteral("GL_STENCIL_BUFFER_BIT"));
    EXPECT_EQ(three->ToString(), QString::fromLatin1(text));
    const GLValue* threeBits = three->GetValue();
    EXPECT_EQ(BitsOf(threeBits), GLuint(0x4000 | 0x0100 | 0x0400));
    // The empty piece is dropped.
    const Argument doubled = Parse(mask, "GL_COLOR_BUFFER_BIT |  | GL_DEPTH_BUFFER_BIT");
    ASSERT_NE(doubled, nullptr);
    EXPECT_EQ(doubled->ToString(), QStringLiteral("GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT"));
    // Enums and numbers make an OR too (before the number step), but one without a value.
    const std::pair<OpenGLParamDefinition*, const char*> valueless[] = {
        { ParamOf("glBegin"), "GL_POINTS | GL_LINES" },
        { Param(GLType_GLint), "1 | 2" },
    };
    for (const auto& [definition, orText] : valueless) {
        SCOPED_TRACE(orText);
        const Argument expression = Parse(definition, orText);
        ASSERT_NE(expression, nullptr);
        EXPECT_EQ(expression->GetKind(), OpenGLParamValue::Kind_ExprOr);
        EXPECT_EQ(expression->ToString(), QString::fromLatin1(orText));
        const GLValue* value = expression->GetValue();
        EXPECT_EQ(value, nullptr);
    }
}

TEST_F(ParamParserTest, NumbersConstantsAndVariablesAreTakenByTheParameterType)
{
    AddVariable("GL_POINTS", new GLValue(GLint(3)));
    AddVariable("color", new GLValue(new GLfloat[3] { 1, 0, 0 }, 3));
    AddVariable("SysVar_Other", new GLValue(GLint(4)));
    AddVariable("scalar", new GLValue(1.0f));
    AddVariable("uints", new GLValue(new GLuint[1] { 1 }, 1));
    AddVariable("clamp", new GLValue(GLclampf(0.5f), 0));
    const int numeric = OpenGLParamValue::Kind_Numeric;
    const int variable = OpenGLParamValue::Kind_Variable;
    const std::tuple<OpenGLParamDefinition*, const char*, int, const char*> cases[] = {
        { Param(GLType_GLbyte), "200", numeric, "-56" },
        { Param(GLType_GLuint), "-1", numeric, "4294967295" }, // wrapped to the type
        { Param(GLType_GLint), "1.5", numeric, "0" },
        { Param(GLType_GLint), "\xD9\xA3", numeric, "0" }, // a number start that does not convert
        { Param(GLType_GLint), "-x", numeric, "0" },
        { Param(GLType_GLclampf), "0.5", numeric, "0.5" },
        { Param(GLType_GLdouble), "-0.25", numeric, "-0.25" },
        // Constants hide user variables; a variable fits by type, its element count is not checked.
        { Param(GLType_GLint), "GL_POINTS", kNoArgument, "" },
        { Param(GLType_GLenum), "GL_POINTS", OpenGLParamValue::Kind_Define, "GL_POINTS" },
        { ParamOf("glColor4fv"), "color", variable, "color" },
        { Param(GLType_GLint), "Color", kNoArgument, "" },
        // A void pointer takes an array of any family, an array parameter one of its own, a scalar one of its own type.
        { Param(GLType_GLvoidPtr), "uints", variable, "uints" },
        { Param(GLType_GLvoidPtr), "scalar", kNoArgument, "" },
        { Param(GLType_GLfloatPtr), "uints", kNoArgument, "" },
        { Param(GLType_GLfloat), "clamp", kNoArgument, "" },
        // An unknown SysVar name falls back to a user variable.
        { Param(GLType_GLint), "SysVar_RenderingWidgetPosWidth", OpenGLParamValue::Kind_DynamicVariable,
          "SysVar_RenderingWidgetPosWidth" },
        { Param(GLType_GLint), "SysVar_Other", variable, "SysVar_Other" },
        { Param(GLType_GLint), "SysVar_Nothing", kNoArgument, "" },
    };
    for (const auto& [definition, text, kind, printed] : cases) {
        SCOPED_TRACE(text);
        const Argument argument = Parse(definition, text);
        if (kind == kNoArgument) {
            EXPECT_EQ(argument, nullptr);
            continue;
        }
        ASSERT_NE(argument, nullptr);
        EXPECT_EQ(argument->GetKind(), kind);
        EXPECT_EQ(argument->ToString(), QString::fromLatin1(printed));
    }
    EXPECT_EQ(UserVariableList::GetInstance()->GetVariables().size(), 6) << "parsing adds to no list";
}

// A number is read by the parameter's type: integers keep the low bits that their type holds, and a GLclampf
// parameter gets a GLfloat literal.
TEST_F(ParamParserTest, ANumberIsAValueOfTheParametersType)
{
    const struct
    {
        GLType type;
        const char* text;
        GLType valueType;
        const char* printed;
    } cases[] = {
        { GLType_GLubyte, "-5", GLType_GLubyte, "251" },
        { GLType_GLushort, "65536", GLType_GLushort, "0" },
        { GLType_GLclampf, "0.5", GLType_GLfloat, "0.5" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " '" << c.text << "'");
        const Argument argument = Parse(Param(c.type), c.text);
        ASSERT_NE(argument, nullptr);
        ASSERT_NE(argument->GetValue(), nullptr);
        EXPECT_EQ(argument->GetKind(), OpenGLParamValue::Kind_Numeric);
        EXPECT_EQ(argument->GetValue()->GetType(), c.valueType);
        EXPECT_EQ(argument->ToString(), QString::fromLatin1(c.printed));
    }
}

TEST(OpenGLParamValue, DefinitionsPrintTypeAndNameAndFactoriesRefuseNothingToRefer)
{
    EXPECT_EQ(Definition("v", GLType_GLfloatPtr, 4)->ToString(), QStringLiteral("GLfloat* v"));
    EXPECT_EQ(Definition("x", GLType_Any)->ToString(), QStringLiteral(" x"));
    auto number = Definition("x", GLType_GLint);
    const Argument define(OpenGLParamValue::CreateDefine(number.get(), nullptr));
    const Argument variable(OpenGLParamValue::CreateVariable(number.get(), nullptr));
    const Argument dynamic(OpenGLParamValue::CreateDynamicVariable(number.get(), nullptr));
    EXPECT_EQ(define, nullptr);
    EXPECT_EQ(variable, nullptr);
    EXPECT_EQ(dynamic, nullptr);
}

TEST(OpenGLParamValue, OrLooksItsOperandsUpAtEachEvaluation)
{
    auto mask = Definition("mask", GLType_GLbitfield);
    SymbolicValue bits(QStringLiteral("bits"), new GLValue(GLuint(1), GLType_GLbitfield));
    OpenGLParamExprOr expression(mask.get(), OpenGLParamValue::CreateVariable(mask.get(), &bits),
                                 DefineArg(mask.get(), "GL_CURRENT_BIT"));
    const GLValue* first = expression.GetValue();
    EXPECT_EQ(BitsOf(first), 1u);
    bits.SetValue(new GLValue(GLuint(8), GLType_GLbitfield));
    const GLValue* second = expression.GetCachedValue();
    EXPECT_EQ(BitsOf(second), 9u);
    bits.SetValue(new GLValue(GLType_GLbitfield));
    const GLValue* none = expression.GetValue();
    EXPECT_EQ(none, nullptr);
    // A refreshing operand on both sides refreshes once per side, on GetValue only.
    RefreshingMask refreshing;
    OpenGLParamExprOr twice(mask.get(), OpenGLParamValue::CreateDynamicVariable(mask.get(), &refreshing),
                            OpenGLParamValue::CreateDynamicVariable(mask.get(), &refreshing));
    EXPECT_EQ(twice.ToString(), QStringLiteral("SysVar_Mask | SysVar_Mask"));
    const GLValue* refreshed = twice.GetValue();
    EXPECT_EQ(BitsOf(refreshed), 6u);
    const GLValue* cached = twice.GetCachedValue();
    EXPECT_EQ(BitsOf(cached), 4u);
}

TEST(OpenGLParamValue, NumericLiteralIsTheValueItIsGivenUntilAnotherReplacesIt)
{
    auto x = Definition("x", GLType_GLfloat);
    GLValue* half = new GLValue(GLfloat(0.5f));
    OpenGLParamNumeric number(x.get(), half);
    EXPECT_EQ(number.GetValue(), half);
    EXPECT_EQ(number.GetCachedValue(), half);
    EXPECT_EQ(number.ToString(), QStringLiteral("0.5"));
    // A replacement is a change that what was worked out from the old literal must see.
    const std::uint32_t before = GLValue::Changes();
    GLValue* pair = new GLValue(new GLfloat[2] { 1, 2 }, 2);
    number.SetValue(pair);
    EXPECT_EQ(number.GetValue(), pair);
    EXPECT_EQ(number.ToString(), QStringLiteral("1 2"));
    EXPECT_NE(GLValue::Changes(), before);
    number.SetValue(pair);
    EXPECT_EQ(number.GetValue(), pair);
    number.SetValue(nullptr);
    EXPECT_EQ(number.GetValue(), nullptr);
    EXPECT_EQ(number.ToString(), QStringLiteral("0"));
}

// A variable's or a constant's argument follows its own value only: a value offered to it stays the caller's.
TEST(OpenGLParamValue, OnlyALiteralTakesANewValue)
{
    auto integer = Definition("x", GLType_GLint);
    auto mode = Definition("mode", GLType_GLenum);
    SymbolicValue variable(QStringLiteral("count"), new GLValue(GLint(1)));
    const Argument named(OpenGLParamValue::CreateVariable(integer.get(), &variable));
    const Argument define(DefineArg(mode.get(), "GL_TRIANGLES"));
    ASSERT_NE(named, nullptr);
    ASSERT_NE(define, nullptr);
    GLValue* changed = new GLValue(GLint(5));
    variable.SetValue(changed);
    EXPECT_EQ(named->GetValue(), changed);
    EXPECT_EQ(named->GetCachedValue(), changed);
    std::unique_ptr<GLValue> offered(new GLValue(GLint(9)));
    named->SetValue(offered.get());
    EXPECT_EQ(named->GetValue(), changed);
    EXPECT_EQ(variable.GetValue(), changed);
    std::unique_ptr<GLValue> offeredMode(new GLValue(GLuint(1), GLType_GLenum));
    GLValue* triangles = define->GetValue();
    define->SetValue(offeredMode.get());
    EXPECT_EQ(define->GetValue(), triangles);
    EXPECT_EQ(BitsOf(define->GetCachedValue()), 4u);
}
