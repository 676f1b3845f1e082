// The five kinds of argument, and ParamParser, which turns argument texts into them.
#include <gtest/gtest.h>

#include <cstdint>

#include <memory>
#include <tuple>
#include <vector>

#include "CoreTestSupport.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/ParamParser.h"
#include "core/UserVariableList.h"

using namespace CoreTest;

namespace {
using Argument = std::unique_ptr<OpenGLParamValue>;

OpenGLParamValue* DefineArg(OpenGLParamDefinition* definition, const char* name)
{
    return OpenGLParamValue::CreateDefine(definition,
                                          OpenGLDefines::GetInstance()->GetValue(QString::fromLatin1(name)));
}

// A system-variable stand-in whose refreshes replace its value by the next bit.
struct RefreshingMask : DynamicSymbolicValue
{
    RefreshingMask()
        : DynamicSymbolicValue(QStringLiteral("SysVar_Mask"), new GLValue(GLuint(1), GLType_GLbitfield))
    {
    }
    void Refresh() override { SetValue(new GLValue(GLuint(m_Next <<= 1), GLType_GLbitfield)); }
    GLuint m_Next = 1;
};

struct ParamParserTest : ::testing::Test
{
    void TearDown() override { UserVariableList::DestroyInstance(); }
    OpenGLParamDefinition* Param(GLType type) { return m_Definitions.emplace_back(Definition("p", type)).get(); }
    static OpenGLParamDefinition* ParamOf(const char* function)
    {
        return OpenGLFunctionRegistry::GetInstance()->FindByName(function)->GetParamDefinition(0);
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
    const std::pair<GLType, const char*> cases[] = { { GLType_GLint, "" },
                                                     { GLType_GLfloatPtr, "" },
                                                     { GLType_GLbitfield, "GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT" },
                                                     { GLType_GLbitfield, "GL_COLOR_BUFFER_BIT | " },
                                                     { GLType_GLbitfield, "GL_COLOR_BUFFER_BIT | 256" },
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
                                                     { GLType_GLint, "SysVar_RenderingWidgetPosWidth " } };
    for (const auto& [type, text] : cases)
        EXPECT_EQ(Parse(Param(type), text), nullptr) << type << " '" << text << "'";
}

TEST_F(ParamParserTest, OrNestsToTheRightForAnyTypeAndHasAValueOnlyForMasks)
{
    const char* text = "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT";
    auto three = Parse(ParamOf("glClear"), text);
    auto* outer = dynamic_cast<OpenGLParamExprOr*>(three.get());
    ASSERT_TRUE(outer && outer->GetLeft()->GetKind() == OpenGLParamValue::Kind_Define &&
                outer->GetRight()->GetKind() == OpenGLParamValue::Kind_ExprOr);
    EXPECT_TRUE(three->ToString() == text && BitsOf(three->GetValue()) == GLuint(0x4000 | 0x0100 | 0x0400));
    auto doubled = Parse(ParamOf("glClear"),
                         "GL_COLOR_BUFFER_BIT |  | GL_DEPTH_BUFFER_BIT"); // the empty piece is dropped
    EXPECT_TRUE(doubled && doubled->ToString() == "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT");
    // Enums and numbers make an OR too (before the number step), but one without a value.
    for (auto [definition, text] :
         { std::make_pair(ParamOf("glBegin"), "GL_POINTS | GL_LINES"), std::make_pair(Param(GLType_GLint), "1 | 2") }) {
        auto expression = Parse(definition, text);
        ASSERT_NE(expression, nullptr) << text;
        EXPECT_TRUE(expression->GetKind() == OpenGLParamValue::Kind_ExprOr && expression->ToString() == text &&
                    !expression->GetValue())
            << text;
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
    const int numeric = OpenGLParamValue::Kind_Numeric, variable = OpenGLParamValue::Kind_Variable;
    const std::tuple<OpenGLParamDefinition*, const char*, int, const char*> cases[] = {
        { Param(GLType_GLbyte), "200", numeric, "-56" },
        { Param(GLType_GLuint), "-1", numeric, "4294967295" }, // wrapped to the type
        { Param(GLType_GLint), "1.5", numeric, "0" },
        { Param(GLType_GLint), "\xD9\xA3", numeric, "0" }, // a number start that does not convert
        { Param(GLType_GLclampf), "0.5", numeric, "0.5" },
        { Param(GLType_GLdouble), "-0.25", numeric, "-0.25" },
        // Constants hide user variables; a variable fits by type, its element count is not checked.
        { Param(GLType_GLint), "GL_POINTS", -1, "" },
        { Param(GLType_GLenum), "GL_POINTS", OpenGLParamValue::Kind_Define, "GL_POINTS" },
        { ParamOf("glColor4fv"), "color", variable, "color" },
        { Param(GLType_GLint), "Color", -1, "" },
        // A void pointer takes an array of any family, an array parameter one of its own, a scalar one of its own type.
        { Param(GLType_GLvoidPtr), "uints", variable, "uints" },
        { Param(GLType_GLvoidPtr), "scalar", -1, "" },
        { Param(GLType_GLfloatPtr), "uints", -1, "" },
        { Param(GLType_GLfloat), "clamp", -1, "" },
        // An unknown SysVar name falls back to a user variable.
        { Param(GLType_GLint), "SysVar_RenderingWidgetPosWidth", OpenGLParamValue::Kind_DynamicVariable,
          "SysVar_RenderingWidgetPosWidth" },
        { Param(GLType_GLint), "SysVar_Other", variable, "SysVar_Other" },
        { Param(GLType_GLint), "SysVar_Nothing", -1, "" }
    };
    for (const auto& [definition, text, kind, printed] : cases) {
        auto argument = Parse(definition, text);
        EXPECT_EQ(argument ? argument->GetKind() : -1, kind) << text;
        EXPECT_TRUE(!argument || argument->ToString() == printed) << text;
    }
    EXPECT_EQ(UserVariableList::GetInstance()->GetVariables().size(), 6) << "parsing adds to no list";
}

TEST(OpenGLParamValue, DefinitionsPrintTypeAndNameAndFactoriesRefuseNothingToRefer)
{
    EXPECT_EQ(Definition("v", GLType_GLfloatPtr, 4)->ToString(), QStringLiteral("GLfloat* v"));
    EXPECT_EQ(Definition("x", GLType_Any)->ToString(), QStringLiteral(" x"));
    auto number = Definition("x", GLType_GLint);
    EXPECT_TRUE(!OpenGLParamValue::CreateDefine(number.get(), nullptr) &&
                !OpenGLParamValue::CreateVariable(number.get(), nullptr) &&
                !OpenGLParamValue::CreateDynamicVariable(number.get(), nullptr));
}

TEST(OpenGLParamValue, OrLooksItsOperandsUpAtEachEvaluation)
{
    auto mask = Definition("mask", GLType_GLbitfield);
    SymbolicValue bits(QStringLiteral("bits"), new GLValue(GLuint(1), GLType_GLbitfield));
    OpenGLParamExprOr expression(mask.get(), OpenGLParamValue::CreateVariable(mask.get(), &bits),
                                 DefineArg(mask.get(), "GL_CURRENT_BIT"));
    EXPECT_EQ(BitsOf(expression.GetValue()), 1u);
    bits.SetValue(new GLValue(GLuint(8), GLType_GLbitfield));
    EXPECT_EQ(BitsOf(expression.GetCachedValue()), 9u);
    bits.SetValue(new GLValue(GLType_GLbitfield));
    EXPECT_EQ(expression.GetValue(), nullptr);
    // A refreshing operand on both sides refreshes once per side, on GetValue only.
    RefreshingMask refreshing;
    OpenGLParamExprOr twice(mask.get(), OpenGLParamValue::CreateDynamicVariable(mask.get(), &refreshing),
                            OpenGLParamValue::CreateDynamicVariable(mask.get(), &refreshing));
    EXPECT_EQ(twice.ToString(), QStringLiteral("SysVar_Mask | SysVar_Mask"));
    EXPECT_EQ(BitsOf(twice.GetValue()), 6u);
    EXPECT_EQ(BitsOf(twice.GetCachedValue()), 4u);
}

TEST(OpenGLParamValue, NumericLiteralIsTheValueItIsGivenUntilAnotherReplacesIt)
{
    auto x = Definition("x", GLType_GLfloat);
    GLValue* half = new GLValue(GLfloat(0.5f));
    OpenGLParamNumeric number(x.get(), half);
    EXPECT_TRUE(number.GetValue() == half && number.GetCachedValue() == half && number.ToString() == "0.5");
    // A replacement is a change that what was worked out from the old literal must see.
    const std::uint32_t before = GLValue::Changes();
    GLValue* pair = new GLValue(new GLfloat[2] { 1, 2 }, 2);
    number.SetValue(pair);
    EXPECT_TRUE(number.GetValue() == pair && number.ToString() == "1 2" && GLValue::Changes() != before);
    number.SetValue(pair);
    EXPECT_EQ(number.GetValue(), pair);
    number.SetValue(nullptr);
    EXPECT_TRUE(number.GetValue() == nullptr && number.ToString() == "0");
}
