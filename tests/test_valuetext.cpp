// The value text of GLValue: FromString, CanConvert and ToString.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/GLValue.h"

namespace {

// The texts a type reads, each with the text the value prints afterwards, and
// the texts it refuses.
struct TypeTexts
{
    GLType type;
    std::vector<std::pair<const char*, const char*>> accepted;
    std::vector<const char*> refused;
};

} // namespace

TEST(GLValueText, FromStringAcceptsTheTextsOfEachType)
{
    const TypeTexts cases[] = {
        // The bounds of the integer types; a plus sign is allowed.
        { GLType_GLbyte, { { "127", "127" }, { "-128", "-128" } }, { "128", "-129" } },
        { GLType_GLubyte, { { "255", "255" }, { "+7", "7" } }, { "256", "-1" } },
        { GLType_GLint, { { "2147483647", "2147483647" }, { "-2147483648", "-2147483648" } }, { "2147483648", "-2147483649" } },
        { GLType_GLuint, { { "4294967295", "4294967295" } }, { "4294967296", "-1" } },
        // Decimal only, white space around the number tolerated.
        { GLType_GLint, { { "010", "10" }, { " 42 ", "42" } }, { "0x10", "4 2", "1.5", "abc", "" } },
        // Floating types: GLclampf is not held to 0 to 1; a float has its range.
        { GLType_GLclampf, { { "2.5", "2.5" } }, {} },
        { GLType_GLfloat, { { "1e-3", "0.001" } }, { "1e39" } },
        { GLType_GLdouble, { { "1e39", "1e+39" } }, { "1,5" } },
        // GLboolean: the two names exactly, or an unsigned number.
        { GLType_GLboolean, { { "GL_TRUE", "GL_TRUE" }, { "GL_FALSE", "GL_FALSE" }, { "256", "GL_FALSE" }, { "257", "GL_TRUE" } },
          { "gl_true", " GL_TRUE", "GL_TRUE ", "true", "+1", "-1", "", "2x", "GL_TRUEX" } },
        // Arrays split at single blanks; runs of blanks make no elements;
        // elements keep the bounds of their element type.
        { GLType_GLintPtr, { { "1 2 3", "1 2 3" }, { "  1   2   ", "1 2" }, { "", "" }, { "   ", "" } }, { "1\t2" } },
        { GLType_GLbytePtr, { { "127 -128", "127 -128" } }, { "0 128", "-129" } },
        { GLType_GLuintPtr, { { "4294967295 0", "4294967295 0" } }, { "-1" } }, { GLType_GLfloatPtr, {}, { "1 1e39" } },
    };
    for (const TypeTexts& c : cases) {
        for (const auto& [text, printed] : c.accepted) {
            SCOPED_TRACE(std::to_string(c.type) + " '" + text + "'");
            GLValue value(c.type);
            EXPECT_TRUE(value.FromString(QString::fromLatin1(text)) && value.IsValid());
            EXPECT_EQ(value.ToString(), QString::fromLatin1(printed));
            EXPECT_EQ(value.GetCount(), QString::fromLatin1(printed).split(' ', Qt::SkipEmptyParts).size());
        }
        for (const char* text : c.refused) {
            GLValue value(c.type);
            EXPECT_FALSE(value.FromString(QString::fromLatin1(text)) || value.IsValid()) << c.type << " '" << text << "'";
        }
    }
    // GLenum, GLbitfield and the untyped pointers read no text at all.
    for (int type : { 0, 1, 13, 14, 15, 26 })
        EXPECT_FALSE(GLValue(GLType(type)).FromString(QStringLiteral("3"))) << type;
    // A boolean number is stored as 0 or 1.
    GLValue boolean(GLType_GLboolean);
    ASSERT_TRUE(boolean.FromString(QStringLiteral("2")));
    GLboolean stored = 99;
    boolean.GetGLboolean(stored);
    EXPECT_EQ(stored, 1);
}

TEST(GLValueText, RefusalLeavesTheValueAsItWas)
{
    GLValue number(GLint(5));
    EXPECT_FALSE(number.FromString(QStringLiteral("x")));
    EXPECT_TRUE(number.IsValid() && number.ToString() == "5");
    GLValue array(GLType_GLintPtr);
    ASSERT_TRUE(array.FromString(QStringLiteral("7 8")));
    for (const char* text : { "1,2", "1 x 3", "1 2 3 4 5 6 7 8 9 y" }) {
        EXPECT_FALSE(array.FromString(QString::fromLatin1(text))) << text;
        EXPECT_TRUE(array.GetCount() == 2 && array.ToString() == "7 8") << text;
    }
}

TEST(GLValueText, ToStringOfEachType)
{
    const std::pair<GLValue, const char*> cases[] = {
        // Floats with six significant digits, doubles with fifteen.
        { GLValue(0.1f), "0.1" }, { GLValue(2.0f), "2" }, { GLValue(0.00001f), "1e-05" }, { GLValue(2500000.0f), "2.5e+06" },
        { GLValue(123456.0f), "123456" }, { GLValue(1234567.0f), "1.23457e+06" }, { GLValue(1.0 / 3.0), "0.333333333333333" },
        { GLValue(2.5e6), "2500000" }, { GLValue(1e15), "1e+15" },
        // Integers in decimal, booleans by name, enums not at all.
        { GLValue(GLint(-2147483647 - 1)), "-2147483648" }, { GLValue(GLubyte(255), GLType_GLubyte), "255" },
        { GLValue(GLuint(4294967295u), GLType_GLuint), "4294967295" }, { GLValue(GLuint(3), GLType_GLbitfield), "3" },
        { GLValue(GLuint(0x1B02), GLType_GLenum), "" }, { GLValue(GLubyte(7), GLType_GLboolean), "GL_TRUE" },
        { GLValue(GLubyte(0), GLType_GLboolean), "GL_FALSE" },
        // Arrays join their elements with one blank.
        { GLValue(new GLfloat[3]{ 0.1f, 2.5e6f, -1 }, 3), "0.1 2.5e+06 -1" }, { GLValue(new GLbyte[2]{ -128, 127 }, 2), "-128 127" },
        { GLValue(new GLdouble[1]{ 1.0 / 3.0 }, 1), "0.333333333333333" },
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(value.ToString(), QString::fromLatin1(text)) << text;
    for (int type = 0; type <= 26; ++type)
        EXPECT_EQ(GLValue(GLType(type)).ToString(), QStringLiteral("0")) << "invalid value of type " << type;
    // A seven-digit float is written rounded and reads back rounded.
    GLValue back(GLType_GLfloat);
    ASSERT_TRUE(back.FromString(GLValue(1234567.0f).ToString()));
    GLfloat f = 0;
    back.GetGLfloat(f);
    EXPECT_EQ(f, 1234570.0f);
}

TEST(GLValueText, CanConvertAnswersFromTheTypeAlone)
{
    // It may accept what FromString refuses.
    for (int type : { 3, 5, 8, 12, 13, 16, 19, 25 })
        for (const char* text : { "abc def", "", "1.5", "-1", "99999999999" })
            EXPECT_TRUE(GLValue(GLType(type)).CanConvert(QString::fromLatin1(text))) << type << " " << text;
    for (int type : { 0, 1, 14, 15, 26, 40 })
        EXPECT_FALSE(GLValue(GLType(type)).CanConvert(QStringLiteral("1"))) << type;
    // A boolean checks only texts that begin with a letter.
    GLValue boolean(GLType_GLboolean);
    for (const char* text : { "GL_TRUE", "GL_FALSE", "2x", "-1", "" })
        EXPECT_TRUE(boolean.CanConvert(QString::fromLatin1(text))) << text;
    for (const char* text : { "GL_MAYBE", "maybe" })
        EXPECT_FALSE(boolean.CanConvert(QString::fromLatin1(text))) << text;
}
