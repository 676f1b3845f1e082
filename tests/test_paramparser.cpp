// ParamParser: argument texts turned into argument values.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CoreTestSupport.h"
#include "core/OpenGLDefines.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/ParamParser.h"
#include "core/SystemVariables.h"
#include "core/UserVariableList.h"

using CoreTest::BitsOf;

namespace {

class ParamParserTest : public ::testing::Test
{
protected:
    void TearDown() override { UserVariableList::DestroyInstance(); }

    OpenGLParamDefinition* Param(GLType type)
    {
        m_Definitions.push_back(CoreTest::Definition("p", type));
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
        { GLType_GLbitfield, " | GL_COLOR_BUFFER_BIT" }, { GLType_GLbitfield, " | " },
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
    EXPECT_EQ(CoreTest::IntOf(other->GetValue()), 4);
    // Parsing adds to no list.
    for (const char* text : { "y", "GL_FOO", "SysVar_Nothing", "GL_POINTS | y" })
        Parse(Param(GLType_GLint), QString::fromLatin1(text));
    EXPECT_EQ(UserVariableList::GetInstance()->GetVariables().size(), 1);
    EXPECT_EQ(OpenGLDefines::GetInstance()->GetCount(), 243);
    EXPECT_EQ(SystemVariables::GetInstance()->GetVariables()->size(), 4);
}
