// ParamParser: argument texts turned into argument values.
#include <gtest/gtest.h>

#include <memory>

#include <QStringList>

#include "core/GLValue.h"
#include "core/OpenGLDefines.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "core/ParamParser.h"
#include "core/SymbolicValue.h"
#include "core/SystemVariables.h"
#include "core/UserVariableList.h"

namespace {

class ParamParserTest : public ::testing::Test
{
protected:
    void TearDown() override { UserVariableList::DestroyInstance(); }

    OpenGLParamDefinition* Param(GLType type)
    {
        m_Definitions.emplace_back(new OpenGLParamDefinition(QStringLiteral("p"), new GLValue(type), nullptr, -1));
        return m_Definitions.back().get();
    }

    // The formal parameter of a function of the catalogue.
    static OpenGLParamDefinition* ParamOf(const char* function, int index)
    {
        OpenGLFunction* descriptor = OpenGLFunctionRegistry::GetInstance()->FindByName(QString::fromLatin1(function));
        EXPECT_NE(descriptor, nullptr) << function;
        return descriptor ? descriptor->GetParamDefinition(index) : nullptr;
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

template <typename T> T NumberOf(OpenGLParamValue* argument, void (GLValue::*getter)(T&) const)
{
    T number = T(123);
    EXPECT_NE(argument, nullptr);
    if (argument && argument->GetValue())
        (argument->GetValue()->*getter)(number);
    return number;
}

GLuint BitsOf(OpenGLParamValue* argument)
{
    GLuint bits = 0xDEADBEEF;
    if (argument && argument->GetValue())
        argument->GetValue()->GetGLuint(bits);
    return bits;
}

} // namespace

// ---------------------------------------------------------------------------
// Empty text

TEST_F(ParamParserTest, EmptyTextGivesNullForEveryType)
{
    for (int type = 0; type <= 26; ++type)
        EXPECT_EQ(Parse(Param(GLType(type)), QString()), nullptr) << type;
}

// ---------------------------------------------------------------------------
// OR texts

TEST_F(ParamParserTest, OrOfTwoMasksForClear)
{
    OpenGLParamDefinition* mask = ParamOf("glClear", 0);
    ASSERT_NE(mask, nullptr);
    auto argument = Parse(mask, QStringLiteral("GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT"));
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(argument->GetKind(), 4);
    EXPECT_EQ(argument->GetDefinition(), mask);
    EXPECT_EQ(argument->ToString(), QStringLiteral("GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT"));
    EXPECT_EQ(BitsOf(argument.get()), 0x4100u);
}

TEST_F(ParamParserTest, OrOfThreePiecesNestsToTheRight)
{
    OpenGLParamDefinition* mask = Param(GLType_GLbitfield);
    auto argument = Parse(mask, QStringLiteral("GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT"));
    ASSERT_NE(argument, nullptr);
    OpenGLParamExprOr* outer = dynamic_cast<OpenGLParamExprOr*>(argument.get());
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->GetLeft()->GetKind(), 3);
    EXPECT_EQ(outer->GetLeft()->ToString(), QStringLiteral("GL_COLOR_BUFFER_BIT"));
    OpenGLParamExprOr* inner = dynamic_cast<OpenGLParamExprOr*>(outer->GetRight());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetLeft()->ToString(), QStringLiteral("GL_DEPTH_BUFFER_BIT"));
    EXPECT_EQ(inner->GetRight()->ToString(), QStringLiteral("GL_STENCIL_BUFFER_BIT"));
    EXPECT_EQ(inner->GetDefinition(), mask);
    EXPECT_EQ(argument->ToString(), QStringLiteral("GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT"));
    EXPECT_EQ(BitsOf(argument.get()), GLuint(0x4000 | 0x0100 | 0x0400));
}

TEST_F(ParamParserTest, OnlyBlankBarBlankSeparates)
{
    OpenGLParamDefinition* mask = Param(GLType_GLbitfield);
    EXPECT_EQ(Parse(mask, QStringLiteral("GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT")), nullptr);
    EXPECT_EQ(Parse(mask, QStringLiteral("GL_COLOR_BUFFER_BIT | ")), nullptr);
    EXPECT_EQ(Parse(mask, QStringLiteral(" | GL_COLOR_BUFFER_BIT")), nullptr);
    EXPECT_EQ(Parse(mask, QStringLiteral(" | ")), nullptr);
    EXPECT_EQ(Parse(mask, QStringLiteral("GL_COLOR_BUFFER_BIT | | GL_DEPTH_BUFFER_BIT")), nullptr)
        << "the piece \"| GL_DEPTH_BUFFER_BIT\" names nothing";

    auto doubled = Parse(mask, QStringLiteral("GL_COLOR_BUFFER_BIT |  | GL_DEPTH_BUFFER_BIT"));
    ASSERT_NE(doubled, nullptr) << "the empty piece between two separators is dropped";
    EXPECT_EQ(doubled->GetKind(), 4);
    EXPECT_EQ(doubled->ToString(), QStringLiteral("GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT"));
}

TEST_F(ParamParserTest, OrWithABadPieceGivesNull)
{
    OpenGLParamDefinition* mask = ParamOf("glClear", 0);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(Parse(mask, QStringLiteral("GL_COLOR_BUFFER_BIT | nothing")), nullptr);
    EXPECT_EQ(Parse(mask, QStringLiteral("nothing | GL_COLOR_BUFFER_BIT")), nullptr);
    EXPECT_EQ(Parse(mask, QStringLiteral("GL_COLOR_BUFFER_BIT | 256")), nullptr);
    EXPECT_EQ(Parse(mask, QStringLiteral("GL_COLOR_BUFFER_BIT | GL_TRIANGLES")), nullptr);
    EXPECT_EQ(Parse(mask, QStringLiteral("GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_LIGHT0")), nullptr);
}

TEST_F(ParamParserTest, OrIsBuiltForAnyTypeAndEvaluatesByItsOperands)
{
    OpenGLParamDefinition* mode = ParamOf("glBegin", 0);
    ASSERT_NE(mode, nullptr);
    auto modes = Parse(mode, QStringLiteral("GL_POINTS | GL_LINES"));
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->GetKind(), 4);
    EXPECT_EQ(modes->ToString(), QStringLiteral("GL_POINTS | GL_LINES"));
    EXPECT_EQ(modes->GetValue(), nullptr);

    auto numbers = Parse(Param(GLType_GLint), QStringLiteral("1 | 2"));
    ASSERT_NE(numbers, nullptr) << "the OR step comes before the number step";
    EXPECT_EQ(numbers->GetKind(), 4);
    EXPECT_EQ(numbers->ToString(), QStringLiteral("1 | 2"));
    EXPECT_EQ(numbers->GetValue(), nullptr);
}

// ---------------------------------------------------------------------------
// Numbers

TEST_F(ParamParserTest, IntegersWrapToTheParameterType)
{
    auto byte300 = Parse(Param(GLType_GLbyte), QStringLiteral("300"));
    EXPECT_EQ(NumberOf<GLbyte>(byte300.get(), &GLValue::GetGLbyte), 44);
    auto byte200 = Parse(Param(GLType_GLbyte), QStringLiteral("200"));
    EXPECT_EQ(NumberOf<GLbyte>(byte200.get(), &GLValue::GetGLbyte), -56);
    auto ubyte = Parse(Param(GLType_GLubyte), QStringLiteral("-5"));
    EXPECT_EQ(NumberOf<GLboolean>(ubyte.get(), &GLValue::GetGLboolean), 251);
    EXPECT_EQ(ubyte->GetValue()->GetType(), GLType_GLubyte);
    auto unsignedShort = Parse(Param(GLType_GLushort), QStringLiteral("65536"));
    EXPECT_EQ(NumberOf<GLushort>(unsignedShort.get(), &GLValue::GetGLushort), 0);
    auto unsignedInt = Parse(Param(GLType_GLuint), QStringLiteral("-1"));
    EXPECT_EQ(NumberOf<GLuint>(unsignedInt.get(), &GLValue::GetGLuint), 4294967295u);
    EXPECT_EQ(unsignedInt->GetValue()->GetType(), GLType_GLuint);
    EXPECT_EQ(unsignedInt->GetKind(), 0);
    EXPECT_EQ(unsignedInt->ToString(), QStringLiteral("4294967295"));
}

TEST_F(ParamParserTest, NumbersThatDoNotConvertGiveZero)
{
    for (const char* text : { "1.5", "0x10", "-", "5abc", "-x" }) {
        auto argument = Parse(Param(GLType_GLint), QString::fromLatin1(text));
        ASSERT_NE(argument, nullptr) << text;
        EXPECT_EQ(argument->GetKind(), 0) << text;
        EXPECT_EQ(NumberOf<GLint>(argument.get(), &GLValue::GetGLint), 0) << text;
    }
    // Any Unicode number character starts a number literal.
    auto arabic = Parse(Param(GLType_GLint), QString::fromUtf8("\xD9\xA3"));
    ASSERT_NE(arabic, nullptr);
    EXPECT_EQ(arabic->GetKind(), 0);
}

TEST_F(ParamParserTest, FloatingNumbers)
{
    auto thousand = Parse(Param(GLType_GLfloat), QStringLiteral("1e3"));
    EXPECT_EQ(NumberOf<GLfloat>(thousand.get(), &GLValue::GetGLfloat), 1000.0f);
    auto clamp = Parse(Param(GLType_GLclampf), QStringLiteral("0.5"));
    ASSERT_NE(clamp, nullptr);
    EXPECT_EQ(clamp->GetValue()->GetType(), GLType_GLfloat) << "a GLclampf parameter gets a GLfloat literal";
    EXPECT_EQ(NumberOf<GLfloat>(clamp.get(), &GLValue::GetGLfloat), 0.5f);
    auto third = Parse(Param(GLType_GLdouble), QStringLiteral("-0.25"));
    EXPECT_EQ(NumberOf<GLdouble>(third.get(), &GLValue::GetGLdouble), -0.25);
    EXPECT_EQ(third->ToString(), QStringLiteral("-0.25"));
}

TEST_F(ParamParserTest, TypesThatTakeNoNumber)
{
    for (GLType type : { GLType_None, GLType_GLenum, GLType_GLboolean, GLType_GLbitfield, GLType_GLvoidPtr,
                         GLType_GLfloatPtr, GLType_GLuintPtr, GLType_Any })
        EXPECT_EQ(Parse(Param(type), QStringLiteral("5")), nullptr) << type;
}

TEST_F(ParamParserTest, PlusAndPointDoNotStartANumber)
{
    EXPECT_EQ(Parse(Param(GLType_GLint), QStringLiteral("+1")), nullptr);
    EXPECT_EQ(Parse(Param(GLType_GLfloat), QStringLiteral(".5")), nullptr);
    EXPECT_EQ(Parse(Param(GLType_GLint), QStringLiteral(" 1")), nullptr);
}

// ---------------------------------------------------------------------------
// Constants

TEST_F(ParamParserTest, ConstantsOfTheParameterType)
{
    OpenGLParamDefinition* cap = ParamOf("glEnable", 0);
    ASSERT_NE(cap, nullptr);
    auto light = Parse(cap, QStringLiteral("GL_LIGHT0"));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetKind(), 3);
    EXPECT_EQ(light->GetValue(), OpenGLDefines::GetInstance()->GetValue(QStringLiteral("GL_LIGHT0"))->GetValue());
    EXPECT_EQ(Parse(cap, QStringLiteral("GL_COLOR_BUFFER_BIT")), nullptr);
    EXPECT_EQ(Parse(ParamOf("glClear", 0), QStringLiteral("GL_TRIANGLES")), nullptr);
}

TEST_F(ParamParserTest, NamesAreMatchedExactly)
{
    OpenGLParamDefinition* mode = Param(GLType_GLenum);
    EXPECT_NE(Parse(mode, QStringLiteral("GL_POINTS")), nullptr);
    EXPECT_EQ(Parse(mode, QStringLiteral(" GL_POINTS")), nullptr);
    EXPECT_EQ(Parse(mode, QStringLiteral("GL_POINTS ")), nullptr);
    EXPECT_EQ(Parse(mode, QStringLiteral("gl_points")), nullptr);
    EXPECT_EQ(Parse(mode, QStringLiteral("GL_TRUE")), nullptr);
}

TEST_F(ParamParserTest, ConstantNameHidesAUserVariable)
{
    AddVariable("GL_POINTS", new GLValue(GLint(3)));
    EXPECT_EQ(Parse(Param(GLType_GLint), QStringLiteral("GL_POINTS")), nullptr);
    auto define = Parse(Param(GLType_GLenum), QStringLiteral("GL_POINTS"));
    ASSERT_NE(define, nullptr);
    EXPECT_EQ(define->GetKind(), 3);
}

// ---------------------------------------------------------------------------
// User variables

TEST_F(ParamParserTest, UserVariablesOfSuitableTypes)
{
    AddVariable("color", new GLValue(new GLfloat[3]{ 1, 0, 0 }, 3));
    AddVariable("mask", new GLValue(GLuint(0x4000), GLType_GLbitfield));
    AddVariable("flag", new GLValue(GLubyte(1), GLType_GLboolean));

    OpenGLParamDefinition* vector = ParamOf("glColor4fv", 0);
    ASSERT_NE(vector, nullptr);
    ASSERT_EQ(vector->GetSize(), 4);
    auto color = Parse(vector, QStringLiteral("color"));
    ASSERT_NE(color, nullptr) << "the parser does not check element counts";
    EXPECT_EQ(color->GetKind(), 1);
    EXPECT_EQ(color->ToString(), QStringLiteral("color"));
    EXPECT_EQ(color->GetValue(), UserVariableList::GetInstance()->FindByName(QStringLiteral("color"))->GetValue());

    auto pixels = Parse(Param(GLType_GLvoidPtr), QStringLiteral("color"));
    EXPECT_NE(pixels, nullptr);
    EXPECT_EQ(Parse(Param(GLType_GLfloat), QStringLiteral("color")), nullptr);

    auto mask = Parse(Param(GLType_GLbitfield), QStringLiteral("mask | GL_DEPTH_BUFFER_BIT"));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(BitsOf(mask.get()), 0x4100u);

    auto flag = Parse(Param(GLType_GLboolean), QStringLiteral("flag"));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->GetKind(), 1);
    EXPECT_EQ(Parse(Param(GLType_GLboolean), QStringLiteral("1")), nullptr);
    EXPECT_EQ(Parse(Param(GLType_GLint), QStringLiteral("Color")), nullptr);
}

TEST_F(ParamParserTest, ParsingChangesNoList)
{
    AddVariable("x", new GLValue(GLint(1)));
    for (const char* text : { "x", "y", "GL_FOO", "SysVar_Nothing", "GL_POINTS | y" })
        Parse(Param(GLType_GLint), QString::fromLatin1(text));
    EXPECT_EQ(UserVariableList::GetInstance()->GetVariables().size(), 1);
    EXPECT_EQ(OpenGLDefines::GetInstance()->GetCount(), 243);
    EXPECT_EQ(SystemVariables::GetInstance()->GetVariables()->size(), 4);
}

// ---------------------------------------------------------------------------
// System variables

TEST_F(ParamParserTest, SystemVariablesSuitOnlyIntegerParameters)
{
    auto width = Parse(Param(GLType_GLint), QStringLiteral("SysVar_RenderingWidgetPosWidth"));
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->GetKind(), 2);
    EXPECT_EQ(width->ToString(), QStringLiteral("SysVar_RenderingWidgetPosWidth"));
    EXPECT_EQ(Parse(Param(GLType_GLfloat), QStringLiteral("SysVar_RenderingWidgetPosWidth")), nullptr);
    EXPECT_EQ(Parse(Param(GLType_GLint), QStringLiteral("SysVar_RenderingWidgetPosWidth ")), nullptr);
}

TEST_F(ParamParserTest, UnknownSysVarNameFallsBackToAUserVariable)
{
    AddVariable("SysVar_Other", new GLValue(GLint(4)));
    auto other = Parse(Param(GLType_GLint), QStringLiteral("SysVar_Other"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetKind(), 1);
    EXPECT_EQ(NumberOf<GLint>(other.get(), &GLValue::GetGLint), 4);
}
