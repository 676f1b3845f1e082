// The value text of GLValue: FromString, CanConvert and ToString.
#include <gtest/gtest.h>

#include <memory>

#include <QString>

#include "core/GLValue.h"

namespace {

// Parses a text into a new empty value of a type and reports the result.
struct Parsed
{
    bool ok;
    std::unique_ptr<GLValue> value;
};

Parsed Parse(GLType type, const QString& text)
{
    Parsed parsed{ false, std::make_unique<GLValue>(type) };
    parsed.ok = parsed.value->FromString(text);
    return parsed;
}

bool Accepts(GLType type, const char* text)
{
    GLValue value(type);
    return value.FromString(QString::fromUtf8(text));
}

// The text that a value of a type prints after parsing a text.
QString RoundTrip(GLType type, const char* text)
{
    GLValue value(type);
    value.FromString(QString::fromUtf8(text));
    return value.ToString();
}

} // namespace

// ---------------------------------------------------------------------------
// FromString: integer bounds

TEST(GLValueFromString, ByteBounds)
{
    EXPECT_TRUE(Accepts(GLType_GLbyte, "127"));
    EXPECT_TRUE(Accepts(GLType_GLbyte, "-128"));
    EXPECT_FALSE(Accepts(GLType_GLbyte, "128"));
    EXPECT_FALSE(Accepts(GLType_GLbyte, "-129"));
    Parsed p = Parse(GLType_GLbyte, "-128");
    GLbyte b = 0;
    p.value->GetGLbyte(b);
    EXPECT_EQ(b, -128);
    EXPECT_EQ(p.value->GetCount(), 1);
}

TEST(GLValueFromString, UnsignedByteBounds)
{
    EXPECT_TRUE(Accepts(GLType_GLubyte, "255"));
    EXPECT_TRUE(Accepts(GLType_GLubyte, "0"));
    EXPECT_FALSE(Accepts(GLType_GLubyte, "256"));
    EXPECT_FALSE(Accepts(GLType_GLubyte, "-1"));
    EXPECT_TRUE(Accepts(GLType_GLubyte, "+7")) << "a plus sign is allowed on unsigned types";
}

TEST(GLValueFromString, ShortAndUnsignedShortBounds)
{
    EXPECT_TRUE(Accepts(GLType_GLshort, "32767"));
    EXPECT_TRUE(Accepts(GLType_GLshort, "-32768"));
    EXPECT_FALSE(Accepts(GLType_GLshort, "32768"));
    EXPECT_FALSE(Accepts(GLType_GLshort, "-32769"));
    EXPECT_TRUE(Accepts(GLType_GLushort, "65535"));
    EXPECT_FALSE(Accepts(GLType_GLushort, "65536"));
    EXPECT_FALSE(Accepts(GLType_GLushort, "-1"));
}

TEST(GLValueFromString, IntAndUnsignedIntBounds)
{
    EXPECT_TRUE(Accepts(GLType_GLint, "2147483647"));
    EXPECT_TRUE(Accepts(GLType_GLint, "-2147483648"));
    EXPECT_FALSE(Accepts(GLType_GLint, "2147483648"));
    EXPECT_FALSE(Accepts(GLType_GLint, "-2147483649"));
    EXPECT_TRUE(Accepts(GLType_GLuint, "4294967295"));
    EXPECT_FALSE(Accepts(GLType_GLuint, "4294967296"));
    EXPECT_FALSE(Accepts(GLType_GLuint, "-1"));
    Parsed p = Parse(GLType_GLuint, "4294967295");
    GLuint u = 0;
    p.value->GetGLuint(u);
    EXPECT_EQ(u, 4294967295u);
}

TEST(GLValueFromString, IntegersAreDecimalOnly)
{
    Parsed p = Parse(GLType_GLint, "010");
    ASSERT_TRUE(p.ok);
    GLint i = 0;
    p.value->GetGLint(i);
    EXPECT_EQ(i, 10) << "a leading zero is not octal";

    EXPECT_FALSE(Accepts(GLType_GLint, "0x10"));
    EXPECT_FALSE(Accepts(GLType_GLint, "4 2"));
    EXPECT_FALSE(Accepts(GLType_GLint, "1.5"));
    EXPECT_FALSE(Accepts(GLType_GLint, "abc"));
    EXPECT_FALSE(Accepts(GLType_GLint, ""));

    Parsed padded = Parse(GLType_GLint, " 42 ");
    ASSERT_TRUE(padded.ok) << "white space around the number is tolerated";
    padded.value->GetGLint(i);
    EXPECT_EQ(i, 42);
}

TEST(GLValueFromString, RefusalLeavesTheValueAsItWas)
{
    GLValue value(GLint(5));
    EXPECT_FALSE(value.FromString(QStringLiteral("x")));
    GLint i = 0;
    value.GetGLint(i);
    EXPECT_EQ(i, 5);
    EXPECT_TRUE(value.IsValid());

    GLValue empty(GLType_GLint);
    EXPECT_FALSE(empty.FromString(QStringLiteral("x")));
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.GetCount(), 0);
}

// ---------------------------------------------------------------------------
// FromString: floating types

TEST(GLValueFromString, FloatsAndClamps)
{
    Parsed clampf = Parse(GLType_GLclampf, "2.5");
    ASSERT_TRUE(clampf.ok);
    GLfloat f = 0;
    clampf.value->GetGLfloat(f);
    EXPECT_EQ(f, 2.5f) << "GLclampf is not held to 0 to 1";

    Parsed exp = Parse(GLType_GLfloat, "1e-3");
    ASSERT_TRUE(exp.ok);
    exp.value->GetGLfloat(f);
    EXPECT_EQ(f, 0.001f);

    EXPECT_FALSE(Accepts(GLType_GLfloat, "1e39")) << "beyond the float range";
    EXPECT_TRUE(Accepts(GLType_GLdouble, "1e39"));
    EXPECT_TRUE(Accepts(GLType_GLclampd, "-7.25"));
    EXPECT_FALSE(Accepts(GLType_GLdouble, "1,5"));
}

// ---------------------------------------------------------------------------
// FromString: GLboolean

TEST(GLValueFromString, BooleanNamesAndNumbers)
{
    struct Case
    {
        const char* text;
        GLboolean expected;
    };
    const Case accepted[] = { { "GL_TRUE", 1 }, { "GL_FALSE", 0 }, { "1", 1 }, { "0", 0 },
                              { "2", 1 },       { "256", 0 },      { "257", 1 } };
    for (const Case& c : accepted) {
        Parsed p = Parse(GLType_GLboolean, QString::fromLatin1(c.text));
        ASSERT_TRUE(p.ok) << c.text;
        GLboolean b = 99;
        p.value->GetGLboolean(b);
        EXPECT_EQ(b, c.expected) << c.text;
        EXPECT_EQ(p.value->GetCount(), 1);
    }
    for (const char* text : { "gl_true", " GL_TRUE", "GL_TRUE ", "true", "+1", "-1", "", "2x", "GL_TRUEX" })
        EXPECT_FALSE(Accepts(GLType_GLboolean, text)) << text;
}

// ---------------------------------------------------------------------------
// FromString: types without a read text

TEST(GLValueFromString, EnumBitfieldAndUntypedPointersAreNeverRead)
{
    for (GLType type : { GLType_None, GLType_GLenum, GLType_GLbitfield, GLType_GLvoidPtr, GLType_GLbooleanPtr,
                         GLType_Any }) {
        for (const char* text : { "0", "3", "GL_TRUE", "" }) {
            GLValue value(type);
            EXPECT_FALSE(value.FromString(QString::fromLatin1(text))) << type << " " << text;
            EXPECT_FALSE(value.IsValid());
            EXPECT_EQ(value.ToString(), QStringLiteral("0"));
        }
    }
}

// ---------------------------------------------------------------------------
// FromString: arrays

TEST(GLValueFromString, ArraysSplitAtSingleBlanks)
{
    Parsed three = Parse(GLType_GLintPtr, "1 2 3");
    ASSERT_TRUE(three.ok);
    EXPECT_EQ(three.value->GetCount(), 3);
    GLint* ints = nullptr;
    int count = 0;
    three.value->GetGLintArray(ints, count);
    ASSERT_NE(ints, nullptr);
    EXPECT_EQ(ints[0], 1);
    EXPECT_EQ(ints[2], 3);

    Parsed runs = Parse(GLType_GLintPtr, "  1   2   ");
    ASSERT_TRUE(runs.ok);
    EXPECT_EQ(runs.value->GetCount(), 2);
    EXPECT_EQ(runs.value->ToString(), QStringLiteral("1 2"));

    EXPECT_FALSE(Accepts(GLType_GLintPtr, "1\t2")) << "a tab separates no elements";
}

TEST(GLValueFromString, EmptyArrayTextGivesValidEmptyValue)
{
    for (const char* text : { "", "   " }) {
        Parsed p = Parse(GLType_GLintPtr, QString::fromLatin1(text));
        ASSERT_TRUE(p.ok) << '"' << text << '"';
        EXPECT_TRUE(p.value->IsValid());
        EXPECT_EQ(p.value->GetCount(), 0);
        EXPECT_EQ(p.value->ToString(), QString());
    }
}

TEST(GLValueFromString, RefusedArrayKeepsTheOldElements)
{
    GLValue value(GLType_GLintPtr);
    ASSERT_TRUE(value.FromString(QStringLiteral("7 8")));
    for (const char* text : { "1,2", "1 x 3", "1 2 3 4 5 6 7 8 9 y" }) {
        EXPECT_FALSE(value.FromString(QString::fromLatin1(text))) << text;
        EXPECT_EQ(value.GetCount(), 2) << text;
        EXPECT_EQ(value.ToString(), QStringLiteral("7 8")) << text;
    }
}

TEST(GLValueFromString, ArrayElementBoundsFollowTheElementType)
{
    EXPECT_TRUE(Accepts(GLType_GLbytePtr, "127 -128"));
    EXPECT_FALSE(Accepts(GLType_GLbytePtr, "0 128"));
    EXPECT_FALSE(Accepts(GLType_GLbytePtr, "-129"));
    EXPECT_TRUE(Accepts(GLType_GLubytePtr, "0 255"));
    EXPECT_FALSE(Accepts(GLType_GLubytePtr, "256"));
    EXPECT_FALSE(Accepts(GLType_GLubytePtr, "-1"));
    EXPECT_TRUE(Accepts(GLType_GLshortPtr, "-32768 32767"));
    EXPECT_FALSE(Accepts(GLType_GLshortPtr, "32768"));
    EXPECT_TRUE(Accepts(GLType_GLushortPtr, "65535"));
    EXPECT_FALSE(Accepts(GLType_GLushortPtr, "65536"));
    EXPECT_TRUE(Accepts(GLType_GLuintPtr, "4294967295 0"));
    EXPECT_FALSE(Accepts(GLType_GLuintPtr, "-1"));
    EXPECT_TRUE(Accepts(GLType_GLclampfPtr, "0.5 2"));
    EXPECT_FALSE(Accepts(GLType_GLfloatPtr, "1 1e39"));
    EXPECT_TRUE(Accepts(GLType_GLclampdPtr, "1e39"));
}

TEST(GLValueFromString, UnsignedShortArrayTakesItsParsedCount)
{
    Parsed p = Parse(GLType_GLushortPtr, "1 2 3");
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.value->GetCount(), 3);
    EXPECT_EQ(p.value->ToString(), QStringLiteral("1 2 3"));
}

TEST(GLValueFromString, DoubleArrayRoundTrips)
{
    Parsed p = Parse(GLType_GLdoublePtr, "0.1 0.2");
    ASSERT_TRUE(p.ok);
    GLdouble* d = nullptr;
    int count = 0;
    p.value->GetGLdoubleArray(d, count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(d[0], 0.1);
    EXPECT_EQ(d[1], 0.2);
    EXPECT_EQ(p.value->ToString(), QStringLiteral("0.1 0.2"));
}

// ---------------------------------------------------------------------------
// ToString

TEST(GLValueToString, InvalidValuesPrintZero)
{
    for (int type = 0; type <= 26; ++type)
        EXPECT_EQ(GLValue(GLType(type)).ToString(), QStringLiteral("0")) << type;
}

TEST(GLValueToString, FloatsUseSixSignificantDigits)
{
    EXPECT_EQ(GLValue(0.1f).ToString(), QStringLiteral("0.1"));
    EXPECT_EQ(GLValue(0.5f).ToString(), QStringLiteral("0.5"));
    EXPECT_EQ(GLValue(2.0f).ToString(), QStringLiteral("2"));
    EXPECT_EQ(GLValue(0.00001f).ToString(), QStringLiteral("1e-05"));
    EXPECT_EQ(GLValue(2500000.0f).ToString(), QStringLiteral("2.5e+06"));
    EXPECT_EQ(GLValue(123456.0f).ToString(), QStringLiteral("123456"));
    EXPECT_EQ(GLValue(1234567.0f).ToString(), QStringLiteral("1.23457e+06"));
    EXPECT_EQ(GLValue(GLclampf(0.25f), 0).ToString(), QStringLiteral("0.25"));
    EXPECT_EQ(GLValue(-1.5f).ToString(), QStringLiteral("-1.5"));
}

TEST(GLValueToString, DoublesUseFifteenSignificantDigits)
{
    EXPECT_EQ(GLValue(1.0 / 3.0).ToString(), QStringLiteral("0.333333333333333"));
    EXPECT_EQ(GLValue(0.1).ToString(), QStringLiteral("0.1"));
    EXPECT_EQ(GLValue(2.5e6).ToString(), QStringLiteral("2500000"));
    EXPECT_EQ(GLValue(1e15).ToString(), QStringLiteral("1e+15"));
    EXPECT_EQ(GLValue(1e-5).ToString(), QStringLiteral("1e-05"));
    GLValue clampd(GLType_GLclampd);
    clampd.SetGLdouble(0.75);
    EXPECT_EQ(clampd.ToString(), QStringLiteral("0.75"));
}

TEST(GLValueToString, SevenDigitFloatReadsBackRounded)
{
    GLValue value(GLType_GLfloat);
    ASSERT_TRUE(value.FromString(QStringLiteral("1234567")));
    const QString text = value.ToString();
    EXPECT_EQ(text, QStringLiteral("1.23457e+06"));
    GLValue back(GLType_GLfloat);
    ASSERT_TRUE(back.FromString(text));
    GLfloat f = 0;
    back.GetGLfloat(f);
    EXPECT_EQ(f, 1234570.0f);
}

TEST(GLValueToString, IntegerTexts)
{
    EXPECT_EQ(GLValue(GLbyte(-128)).ToString(), QStringLiteral("-128"));
    EXPECT_EQ(GLValue(GLshort(-32768)).ToString(), QStringLiteral("-32768"));
    EXPECT_EQ(GLValue(GLint(-2147483647 - 1)).ToString(), QStringLiteral("-2147483648"));
    EXPECT_EQ(GLValue(GLubyte(255), GLType_GLubyte).ToString(), QStringLiteral("255"));
    EXPECT_EQ(GLValue(GLushort(65535)).ToString(), QStringLiteral("65535"));
    EXPECT_EQ(GLValue(GLuint(4294967295u), GLType_GLuint).ToString(), QStringLiteral("4294967295"));
    EXPECT_EQ(GLValue(GLuint(3), GLType_GLbitfield).ToString(), QStringLiteral("3"));
}

TEST(GLValueToString, EnumsAndUntypedValuesPrintEmpty)
{
    EXPECT_EQ(GLValue(GLuint(0x1B02), GLType_GLenum).ToString(), QString());
}

TEST(GLValueToString, BooleansPrintTheirNames)
{
    EXPECT_EQ(GLValue(GLubyte(1), GLType_GLboolean).ToString(), QStringLiteral("GL_TRUE"));
    EXPECT_EQ(GLValue(GLubyte(7), GLType_GLboolean).ToString(), QStringLiteral("GL_TRUE"));
    EXPECT_EQ(GLValue(GLubyte(0), GLType_GLboolean).ToString(), QStringLiteral("GL_FALSE"));
}

TEST(GLValueToString, ArraysJoinElementsWithOneBlank)
{
    EXPECT_EQ(GLValue(new GLfloat[3]{ 0.1f, 2.5e6f, -1 }, 3).ToString(), QStringLiteral("0.1 2.5e+06 -1"));
    EXPECT_EQ(GLValue(new GLbyte[2]{ -128, 127 }, 2).ToString(), QStringLiteral("-128 127"));
    EXPECT_EQ(GLValue(new GLubyte[2]{ 0, 255 }, 2).ToString(), QStringLiteral("0 255"));
    EXPECT_EQ(GLValue(new GLuint[1]{ 4294967295u }, 1).ToString(), QStringLiteral("4294967295"));
    EXPECT_EQ(GLValue(new GLdouble[1]{ 1.0 / 3.0 }, 1).ToString(), QStringLiteral("0.333333333333333"));
}

// ---------------------------------------------------------------------------
// Written and read back, as the project file does

TEST(GLValueRoundTrip, ValuesThatComeBack)
{
    EXPECT_EQ(RoundTrip(GLType_GLboolean, "GL_TRUE"), QStringLiteral("GL_TRUE"));
    EXPECT_EQ(RoundTrip(GLType_GLbyte, "-5"), QStringLiteral("-5"));
    EXPECT_EQ(RoundTrip(GLType_GLuint, "4294967295"), QStringLiteral("4294967295"));
    EXPECT_EQ(RoundTrip(GLType_GLushortPtr, "1 65535"), QStringLiteral("1 65535"));
    EXPECT_EQ(RoundTrip(GLType_GLfloat, "0.1"), QStringLiteral("0.1"));
}

TEST(GLValueRoundTrip, ZeroTextOfAnInvalidValueComesBackValid)
{
    const QString written = GLValue(GLType_GLfloatPtr).ToString();
    EXPECT_EQ(written, QStringLiteral("0"));
    GLValue back(GLType_GLfloatPtr);
    ASSERT_TRUE(back.FromString(written));
    EXPECT_EQ(back.GetCount(), 1);
    GLfloat* f = nullptr;
    int count = 0;
    back.GetGLfloatArray(f, count);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f[0], 0.0f);

    GLValue boolean(GLType_GLboolean);
    ASSERT_TRUE(boolean.FromString(written));
    EXPECT_EQ(boolean.ToString(), QStringLiteral("GL_FALSE"));
}

// ---------------------------------------------------------------------------
// CanConvert

TEST(GLValueCanConvert, AnswersFromTheTypeAlone)
{
    for (int type = 3; type <= 13; ++type) {
        for (const char* text : { "abc", "", "1.5", "-1", "99999999999" })
            EXPECT_TRUE(GLValue(GLType(type)).CanConvert(QString::fromLatin1(text))) << type << " " << text;
    }
    for (int type = 16; type <= 25; ++type) {
        for (const char* text : { "abc def", "", "1,2", "1\t2" })
            EXPECT_TRUE(GLValue(GLType(type)).CanConvert(QString::fromLatin1(text))) << type << " " << text;
    }
}

TEST(GLValueCanConvert, TypesWithoutTextAreRefused)
{
    for (GLType type : { GLType_None, GLType_GLenum, GLType_GLvoidPtr, GLType_GLbooleanPtr, GLType_Any })
        EXPECT_FALSE(GLValue(type).CanConvert(QStringLiteral("1"))) << type;
    EXPECT_FALSE(GLValue(GLType(40)).CanConvert(QStringLiteral("1")));
}

TEST(GLValueCanConvert, BooleanChecksOnlyTextsThatBeginWithALetter)
{
    GLValue boolean(GLType_GLboolean);
    EXPECT_TRUE(boolean.CanConvert(QStringLiteral("GL_TRUE")));
    EXPECT_TRUE(boolean.CanConvert(QStringLiteral("GL_FALSE")));
    EXPECT_FALSE(boolean.CanConvert(QStringLiteral("GL_MAYBE")));
    EXPECT_FALSE(boolean.CanConvert(QStringLiteral("maybe")));
    EXPECT_TRUE(boolean.CanConvert(QStringLiteral("2x")));
    EXPECT_TRUE(boolean.CanConvert(QStringLiteral("-1")));
    EXPECT_TRUE(boolean.CanConvert(QString()));
}

TEST(GLValueCanConvert, MayAcceptWhatFromStringRefuses)
{
    GLValue integer(GLType_GLint);
    EXPECT_TRUE(integer.CanConvert(QStringLiteral("abc")));
    EXPECT_FALSE(integer.FromString(QStringLiteral("abc")));

    GLValue bits(GLType_GLbitfield);
    EXPECT_TRUE(bits.CanConvert(QStringLiteral("3")));
    EXPECT_FALSE(bits.FromString(QStringLiteral("3")));

    // CanConvert changes nothing.
    EXPECT_FALSE(integer.IsValid());
    EXPECT_EQ(integer.GetCount(), 0);
}
