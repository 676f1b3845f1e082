// The five kinds of argument, and ParamParser, which turns argument texts
// into them.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "CoreTestSupport.h"
#include "core/OpenGLDefines.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "core/ParamParser.h"
#include "core/SystemVariables.h"
#include "core/UserVariableList.h"

using namespace CoreTest;

namespace {
using Argument = std::unique_ptr<OpenGLParamValue>;

OpenGLParamValue* DefineArg(OpenGLParamDefinition* definition, const char* name)
{
    return OpenGLParamValue::CreateDefine(definition, Define(name));
}

// A bitfield stand-in whose refreshes replace its value by the next bit.
class RefreshingMask : public DynamicSymbolicValue
{
public:
    RefreshingMask() : DynamicSymbolicValue(QStringLiteral("SysVar_Mask"), new GLValue(GLuint(1), GLType_GLbitfield)) {}
    void Refresh() override { SetValue(new GLValue(GLuint(m_Next <<= 1), GLType_GLbitfield)); }
    GLuint m_Next = 1;
};

class ParamParserTest : public ::testing::Test
{
protected:
    void TearDown() override { UserVariableList::DestroyInstance(); }

    OpenGLParamDefinition* Param(GLType type)
    {
        m_Definitions.push_back(Definition("p", type));
        return m_Definitions.back().get();
    }

    // The formal parameter of a function of the catalogue.
    static OpenGLParamDefinition* ParamOf(const char* function, int index)
    {
        return OpenGLFunctionRegistry::GetInstance()->FindByName(QString::fromLatin1(function))->GetParamDefinition(index);
    }

    static std::unique_ptr<OpenGLParamValue> Parse(OpenGLParamDefinition* definition, const QString& text)
    {
        return std::unique_ptr<OpenGLParamValue>(ParamParser::GetInstance()->ParseParam(definition, text));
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
    for (int type = 0; type <= 26; ++type)
        EXPECT_EQ(Parse(Param(GLType(type)), QString()), nullptr) << "empty text, type " << type;
    const std::pair<GLType, const char*> cases[] = {
        // Only " | " separates; every piece must name a mask.
        { GLType_GLbitfield, "GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT" }, { GLType_GLbitfield, "GL_COLOR_BUFFER_BIT | " },
        { GLType_GLbitfield, "GL_COLOR_BUFFER_BIT | | GL_DEPTH_BUFFER_BIT" }, // the piece "| GL_DEPTH..."
        { GLType_GLbitfield, "nothing | GL_COLOR_BUFFER_BIT" }, { GLType_GLbitfield, "GL_COLOR_BUFFER_BIT | 256" },
        { GLType_GLbitfield, "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_LIGHT0" },
        { GLType_GLbitfield, "GL_TRIANGLES" }, { GLType_GLenum, "GL_COLOR_BUFFER_BIT" },
        // Constant names are matched exactly; GL_TRUE is no constant.
        { GLType_GLenum, " GL_POINTS" }, { GLType_GLenum, "GL_POINTS " }, { GLType_GLenum, "gl_points" }, { GLType_GLenum, "GL_TRUE" },
        // A plus sign, a point or a blank does not start a number.
        { GLType_GLint, "+1" }, { GLType_GLfloat, ".5" }, { GLType_GLint, " 1" },
        // System variables suit only GLint parameters and exact names.
        { GLType_GLfloat, "SysVar_RenderingWidgetPosWidth" }, { GLType_GLint, "SysVar_RenderingWidgetPosWidth " },
    };
    for (const auto& [type, text] : cases)
        EXPECT_EQ(Parse(Param(type), QString::fromLatin1(text)), nullptr) << type << " '" << text << "'";
    for (GLType type : { GLType_None, GLType_GLenum, GLType_GLboolean, GLType_GLbitfield, GLType_GLvoidPtr, GLType_GLfloatPtr, GLType_Any })
        EXPECT_EQ(Parse(Param(type), QStringLiteral("5")), nullptr) << "no number for type " << type;
}

TEST_F(ParamParserTest, OrNestsToTheRightForAnyTypeAndHasAValueOnlyForMasks)
{
    OpenGLParamDefinition* mask = ParamOf("glClear", 0);
    const QString text = QStringLiteral("GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT");
    auto three = Parse(mask, text);
    auto* outer = dynamic_cast<OpenGLParamExprOr*>(three.get());
    ASSERT_TRUE(outer && outer->GetLeft()->GetKind() == OpenGLParamValue::Kind_Define);
    auto* inner = dynamic_cast<OpenGLParamExprOr*>(outer->GetRight());
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->GetLeft()->ToString() == "GL_DEPTH_BUFFER_BIT" && inner->GetRight()->ToString() == "GL_STENCIL_BUFFER_BIT");
    EXPECT_EQ(inner->GetDefinition(), mask);
    EXPECT_EQ(three->ToString(), text);
    EXPECT_EQ(BitsOf(three->GetValue()), GLuint(0x4000 | 0x0100 | 0x0400));
    auto doubled = Parse(mask, QStringLiteral("GL_COLOR_BUFFER_BIT |  | GL_DEPTH_BUFFER_BIT"));
    ASSERT_NE(doubled, nullptr) << "the empty piece between two separators is dropped";
    EXPECT_EQ(doubled->ToString(), QStringLiteral("GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT"));
    // Enums and numbers make an OR too (the OR step comes before the number
    // step), but one without a value.
    for (auto [definition, text] : { std::make_pair(ParamOf("glBegin", 0), "GL_POINTS | GL_LINES"), std::make_pair(Param(GLType_GLint), "1 | 2") }) {
        auto expression = Parse(definition, QString::fromLatin1(text));
        ASSERT_NE(expression, nullptr) << text;
        EXPECT_TRUE(expression->GetKind() == OpenGLParamValue::Kind_ExprOr && expression->ToString() == text && !expression->GetValue()) << text;
    }
}

TEST_F(ParamParserTest, NumbersAreReadByTheParameterType)
{
    const struct { GLType type; const char* text; int valueType; const char* printed; } cases[] = {
        // Integers wrap to the parameter type.
        { GLType_GLbyte, "300", GLType_GLbyte, "44" }, { GLType_GLbyte, "200", GLType_GLbyte, "-56" },
        { GLType_GLubyte, "-5", GLType_GLubyte, "251" }, { GLType_GLuint, "-1", GLType_GLuint, "4294967295" },
        // A text that begins like a number but does not convert gives zero.
        { GLType_GLint, "1.5", GLType_GLint, "0" }, { GLType_GLint, "0x10", GLType_GLint, "0" }, { GLType_GLint, "-x", GLType_GLint, "0" },
        // A GLclampf parameter gets a GLfloat literal.
        { GLType_GLfloat, "1e3", GLType_GLfloat, "1000" }, { GLType_GLclampf, "0.5", GLType_GLfloat, "0.5" },
        { GLType_GLdouble, "-0.25", GLType_GLdouble, "-0.25" },
    };
    for (const auto& c : cases) {
        auto argument = Parse(Param(c.type), QString::fromLatin1(c.text));
        ASSERT_TRUE(argument && argument->GetValue()) << c.text;
        EXPECT_EQ(argument->GetKind(), OpenGLParamValue::Kind_Numeric) << c.text;
        EXPECT_EQ(argument->GetValue()->GetType(), c.valueType) << c.text;
        EXPECT_EQ(argument->ToString(), QString::fromLatin1(c.printed)) << c.text;
    }
    // Any Unicode number character starts a number literal.
    auto arabic = Parse(Param(GLType_GLint), QString::fromUtf8("\xD9\xA3"));
    ASSERT_NE(arabic, nullptr);
    EXPECT_EQ(arabic->GetKind(), OpenGLParamValue::Kind_Numeric);
}

TEST_F(ParamParserTest, ConstantsHideUserVariablesOfSuitableTypes)
{
    AddVariable("GL_POINTS", new GLValue(GLint(3)));
    EXPECT_EQ(Parse(Param(GLType_GLint), QStringLiteral("GL_POINTS")), nullptr);
    auto define = Parse(Param(GLType_GLenum), QStringLiteral("GL_POINTS"));
    ASSERT_NE(define, nullptr);
    EXPECT_EQ(define->GetKind(), OpenGLParamValue::Kind_Define);

    AddVariable("color", new GLValue(new GLfloat[3]{ 1, 0, 0 }, 3));
    AddVariable("mask", new GLValue(GLuint(0x4000), GLType_GLbitfield));
    AddVariable("flag", new GLValue(GLubyte(1), GLType_GLboolean));
    auto color = Parse(ParamOf("glColor4fv", 0), QStringLiteral("color"));
    ASSERT_NE(color, nullptr) << "the parser does not check element counts";
    EXPECT_EQ(color->GetKind(), OpenGLParamValue::Kind_Variable);
    EXPECT_EQ(color->GetValue(), UserVariableList::GetInstance()->FindByName(QStringLiteral("color"))->GetValue());
    EXPECT_EQ(Parse(Param(GLType_GLint), QStringLiteral("Color")), nullptr) << "names are matched exactly";
    auto mask = Parse(Param(GLType_GLbitfield), QStringLiteral("mask | GL_DEPTH_BUFFER_BIT"));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(BitsOf(mask->GetValue()), 0x4100u);
    auto flag = Parse(Param(GLType_GLboolean), QStringLiteral("flag"));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->GetKind(), OpenGLParamValue::Kind_Variable);
}

TEST_F(ParamParserTest, SystemVariablesUnknownSysVarNamesAndNoListChanges)
{
    auto width = Parse(Param(GLType_GLint), QStringLiteral("SysVar_RenderingWidgetPosWidth"));
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->GetKind(), OpenGLParamValue::Kind_DynamicVariable);
    EXPECT_EQ(width->ToString(), QStringLiteral("SysVar_RenderingWidgetPosWidth"));
    // An unknown SysVar name falls back to a user variable.
    AddVariable("SysVar_Other", new GLValue(GLint(4)));
    auto other = Parse(Param(GLType_GLint), QStringLiteral("SysVar_Other"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetKind(), OpenGLParamValue::Kind_Variable);
    EXPECT_EQ(IntOf(other->GetValue()), 4);
    // Parsing adds to no list.
    for (const char* text : { "y", "GL_FOO", "SysVar_Nothing", "GL_POINTS | y" })
        Parse(Param(GLType_GLint), QString::fromLatin1(text));
    EXPECT_EQ(UserVariableList::GetInstance()->GetVariables().size(), 1);
    EXPECT_EQ(OpenGLDefines::GetInstance()->GetCount(), 243);
    EXPECT_EQ(SystemVariables::GetInstance()->GetVariables()->size(), 4);
}

TEST(OpenGLParamValue, DefinitionTextsAndFactoriesThatMatchTypesExactly)
{
    // A formal parameter prints as type, blank, name; no type, no name of it.
    EXPECT_EQ(Definition("v", GLType_GLfloatPtr, 4)->ToString(), QStringLiteral("GLfloat* v"));
    EXPECT_EQ(Definition("x", GLType_Any)->ToString(), QStringLiteral(" x"));
    auto cap = Definition("cap", GLType_GLenum), mask = Definition("mask", GLType_GLbitfield), number = Definition("x", GLType_GLuint);
    Argument light(DefineArg(cap.get(), "GL_LIGHT0"));
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->GetKind() == OpenGLParamValue::Kind_Define && light->GetDefinition() == cap.get() && light->ToString() == "GL_LIGHT0");
    EXPECT_EQ(BitsOf(light->GetValue()), 0x4000u);
    EXPECT_NE(Argument(DefineArg(mask.get(), "GL_COLOR_BUFFER_BIT")), nullptr);
    EXPECT_EQ(DefineArg(cap.get(), "GL_COLOR_BUFFER_BIT"), nullptr);
    EXPECT_EQ(DefineArg(mask.get(), "GL_TRIANGLES"), nullptr);
    EXPECT_EQ(DefineArg(number.get(), "GL_TRIANGLES"), nullptr);
    EXPECT_EQ(OpenGLParamValue::CreateDefine(cap.get(), nullptr), nullptr);
    // The set of allowed constants is not checked.
    DefineSet* set = new DefineSet();
    set->Add(Define("GL_POINTS"));
    set->Lock();
    OpenGLParamDefinition mode(QStringLiteral("mode"), new GLValue(GLuint(0), GLType_GLenum), set, -1);
    EXPECT_NE(Argument(DefineArg(&mode, "GL_FOG")), nullptr);

    // Variables: arrays for void pointers and arrays of the same family; the
    // element count is not checked.
    auto voidPointer = Definition("pixels", GLType_GLvoidPtr), floats = Definition("v", GLType_GLfloatPtr, 4);
    auto floatScalar = Definition("size", GLType_GLfloat), integer = Definition("x", GLType_GLint);
    SymbolicValue array(QStringLiteral("a"), new GLValue(new GLfloat[3]{ 1, 2, 3 }, 3));
    SymbolicValue scalar(QStringLiteral("f"), new GLValue(1.0f));
    SymbolicValue clamp(QStringLiteral("c"), new GLValue(GLclampf(0.5f), 0));
    SymbolicValue uints(QStringLiteral("i"), new GLValue(GLType_GLuintPtr));
    const std::tuple<OpenGLParamDefinition*, SymbolicValue*, bool> variables[] = { { voidPointer.get(), &array, true },
        { floats.get(), &array, true }, { voidPointer.get(), &uints, true }, { voidPointer.get(), &scalar, false },
        { floatScalar.get(), &clamp, false }, { floats.get(), &uints, false }, { floats.get(), nullptr, false } };
    for (const auto& [definition, variable, made] : variables) {
        Argument argument(OpenGLParamValue::CreateVariable(definition, variable));
        EXPECT_EQ(argument != nullptr, made) << qPrintable(definition->ToString()) << " " << (variable ? qPrintable(variable->GetName()) : "null");
        EXPECT_TRUE(!argument || argument->GetKind() == OpenGLParamValue::Kind_Variable);
    }
    CountingVariable counter;
    Argument dynamic(OpenGLParamValue::CreateDynamicVariable(integer.get(), &counter));
    ASSERT_NE(dynamic, nullptr);
    EXPECT_EQ(dynamic->GetKind(), OpenGLParamValue::Kind_DynamicVariable);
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
    EXPECT_TRUE(numeric->GetValue() == replacement && numeric->GetCachedValue() == replacement);
    EXPECT_EQ(numeric->ToString(), QStringLiteral("2.5e+06"));

    auto integer = Definition("x", GLType_GLint);
    SymbolicValue variable(QStringLiteral("count"), new GLValue(GLint(1)));
    Argument named(OpenGLParamValue::CreateVariable(integer.get(), &variable));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->ToString(), QStringLiteral("count"));
    GLValue* changed = new GLValue(GLint(5));
    variable.SetValue(changed);
    EXPECT_TRUE(named->GetValue() == changed && named->GetCachedValue() == changed);
    auto mode = Definition("mode", GLType_GLenum);
    Argument define(DefineArg(mode.get(), "GL_TRIANGLES"));
    ASSERT_NE(define, nullptr);
    std::unique_ptr<GLValue> offered(new GLValue(GLuint(1), GLType_GLenum));
    named->SetValue(offered.get());
    define->SetValue(offered.get());
    EXPECT_EQ(named->GetValue(), changed);
    EXPECT_EQ(BitsOf(define->GetCachedValue()), 4u);

    // A system variable refreshes on GetValue, not on GetCachedValue.
    CountingVariable counter;
    Argument dynamic(OpenGLParamValue::CreateDynamicVariable(integer.get(), &counter));
    EXPECT_EQ(dynamic->ToString(), QStringLiteral("SysVar_Counter"));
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
    EXPECT_EQ(BitsOf(expression.GetValue()), 1u);
    variable.SetValue(new GLValue(GLuint(8), GLType_GLbitfield));
    EXPECT_EQ(BitsOf(expression.GetCachedValue()), 9u);
    // Each result replaces the held one (a leak or a double release would
    // show under the sanitizers); an invalid operand gives none.
    variable.SetValue(new GLValue(GLType_GLbitfield));
    EXPECT_EQ(expression.GetValue(), nullptr);
    // The same refreshing variable on both sides refreshes once per side.
    RefreshingMask refreshing;
    OpenGLParamExprOr twice(mask.get(), OpenGLParamValue::CreateDynamicVariable(mask.get(), &refreshing),
                            OpenGLParamValue::CreateDynamicVariable(mask.get(), &refreshing));
    EXPECT_EQ(twice.ToString(), QStringLiteral("SysVar_Mask | SysVar_Mask"));
    EXPECT_EQ(BitsOf(twice.GetValue()), 6u);
    EXPECT_EQ(BitsOf(twice.GetCachedValue()), 4u);
}
