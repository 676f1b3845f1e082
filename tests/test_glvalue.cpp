// GLValue storage, typed access, copies, equality and OR, its value text and the number texts in it; GLTypes names.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include <QStringList>

#include "core/DecimalText.h"
#include "core/GLTypes.h"
#include "core/GLValue.h"
#include "core/SmallObjectPool.h"

TEST(GLValue, StorageCopiesEqualityAndOrKeepToOneTypeFamily)
{
    EXPECT_EQ(GLValue(GLuint(5), GLType_GLclampf).GetType(),
              GLType_GLuint); // the unsigned constructor keeps its own types only
    GLValue none(GLType(14)), number(GLType_GLuint), uints(GLType_GLuintPtr), copied(GLType_GLintPtr);
    const GLint source[3] = { 4, 5, 6 };
    none.SetGLint(1);
    number.SetGLint(5);
    uints.SetGLintArray(source, 2);
    copied.SetGLintArray(source, 3);
    copied.SetGLintArray(nullptr, 5); // a null source changes nothing
    EXPECT_TRUE(!none.IsValid() && none.GetByteSize() == 0 && !number.IsValid() && !uints.IsValid() &&
                copied.ToString() == "4 5 6");
    GLint i = -12345;
    GLValue(GLuint(3), GLType_GLuint).GetGLint(i);
    EXPECT_EQ(i, -12345) << "no conversion between families";
    GLValue boolean(GLType_GLboolean), byte(GLType_GLubyte); // a GLboolean stores 0 or 1, a GLubyte unchanged
    boolean.SetGLboolean(7);
    byte.SetGLboolean(7);
    EXPECT_TRUE(boolean.ToString() == "GL_TRUE" && byte.ToString() == "7");
    // Copies are deep; assigning an invalid value, or the value itself, changes nothing.
    GLValue floats(new GLfloat[3] { 1, 2, 3 }, 3), target(GLType_GLint), seven(GLint(7));
    target = floats;
    GLfloat* own = nullptr;
    int count = 0;
    floats.GetGLfloatArray(own, count);
    own[0] = 100;
    seven = GLValue(GLType_GLfloat);
    GLValue& alias = seven;
    seven = alias;
    EXPECT_TRUE(target.ToString() == "1 2 3" && count == 3 && floats.GetByteSize() == 12 && seven.ToString() == "7");
    const GLValue invalid(GLType_GLfloatPtr), invalidCopy(invalid); // no type of its own, and safe to use
    EXPECT_TRUE(invalidCopy.GetType() == GLType_Any && !invalidCopy.IsValid() && invalidCopy.ToString() == "0");
    EXPECT_TRUE(GLValue(GLuint(4), GLType_GLenum).IsEqual(GLValue(GLuint(4), GLType_GLenum)));
    EXPECT_FALSE(GLValue(GLuint(4), GLType_GLenum).IsEqual(GLValue(GLuint(4), GLType_GLuint)) ||
                 floats.IsEqual(floats) || invalid.IsEqual(invalid));
    GLValue bits(GLuint(1), GLType_GLbitfield), high(GLuint(256), GLType_GLbitfield),
        enumValue(GLuint(2), GLType_GLenum);
    std::unique_ptr<GLValue> result(GLValue::BitwiseOr(&bits, &high));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->GetType() == GLType_GLbitfield && result->ToString() == "257");
    EXPECT_TRUE(!GLValue::BitwiseOr(&bits, &enumValue) && !GLValue::BitwiseOr(&enumValue, &bits));
}

TEST(GLValueText, FromStringAndToStringOfEachType)
{
    // The text read, or null where it is refused, and the text printed then.
    const struct
    {
        GLType type;
        const char* text;
        const char* printed;
    } cases[] = { { GLType_GLbyte, "-128", "-128" },
                  { GLType_GLbyte, "128", nullptr },
                  { GLType_GLuint, "+4294967295", "4294967295" },
                  { GLType_GLuint, "-1", nullptr },
                  { GLType_GLint, " 010 ", "10" },
                  { GLType_GLint, "0x10", nullptr },
                  { GLType_GLint, "1.5", nullptr },
                  { GLType_GLint, "", nullptr },
                  { GLType_GLclampf, "2.5", "2.5" },
                  { GLType_GLfloat, "1e39", nullptr },
                  { GLType_GLdouble, "1e39", "1e+39" },
                  { GLType_GLdouble, "1,5", nullptr },
                  { GLType_GLfloat, "0.00001", "1e-05" },
                  { GLType_GLfloat, "2500000", "2.5e+06" },
                  { GLType_GLfloat, "1234567", "1.23457e+06" },
                  { GLType_GLdouble, "0.3333333333333333", "0.333333333333333" },
                  { GLType_GLboolean, "GL_FALSE", "GL_FALSE" },
                  { GLType_GLboolean, "257", "GL_TRUE" },
                  { GLType_GLboolean, "256", "GL_FALSE" }, // the low byte
                  { GLType_GLboolean, "gl_true", nullptr },
                  { GLType_GLboolean, "+1", nullptr },
                  { GLType_GLboolean, "2x", nullptr },
                  { GLType_GLenum, "3", nullptr },
                  // Arrays split at single blanks, runs of blanks make no elements, elements keep their bounds.
                  { GLType_GLintPtr, "  1   2   ", "1 2" },
                  { GLType_GLintPtr, "   ", "" },
                  { GLType_GLintPtr, "1\t2", nullptr },
                  { GLType_GLbytePtr, "0 128", nullptr },
                  { GLType_GLfloatPtr, "0.1 2500000 -1", "0.1 2.5e+06 -1" } };
    for (const auto& c : cases) {
        GLValue value(c.type), latin1(c.type);
        EXPECT_EQ(value.FromString(QString::fromLatin1(c.text)), c.printed != nullptr)
            << c.type << " '" << c.text << "'";
        EXPECT_EQ(latin1.FromLatin1(QLatin1String(c.text)), c.printed != nullptr) << c.type << " '" << c.text << "'";
        EXPECT_EQ(value.IsValid() ? value.ToString().toStdString() : "refused", c.printed ? c.printed : "refused")
            << c.text;
        EXPECT_EQ(latin1.ToString(), value.ToString());
    }
    GLValue array(GLType_GLintPtr); // a refusal leaves the value as it was
    ASSERT_TRUE(array.FromString(QStringLiteral("7 8")));
    EXPECT_TRUE(!array.FromString(QStringLiteral("1 2 3 4 5 6 7 8 9 y")) && array.ToString() == "7 8");
    EXPECT_EQ(GLValue(GLuint(0x1B02), GLType_GLenum).ToString(), QString()); // enums print no number
    GLValue boolean(GLType_GLboolean); // CanConvert checks only boolean texts that begin with a letter
    EXPECT_TRUE(boolean.CanConvert(QStringLiteral("2x")) && !boolean.CanConvert(QStringLiteral("maybe")) &&
                GLValue(GLType_GLint).CanConvert("x y"));
}

// The beginning of a value's text stops at its length and tells whether anything was left out.
TEST(GLValueText, TextBeginningIsTheTextUpToItsLength)
{
    GLValue ints(GLType_GLintPtr), empty(GLType_GLfloatPtr), big(GLType_GLubytePtr);
    ASSERT_TRUE(ints.FromString("1 22 333") && empty.FromString(""));
    big.SetGLubyteArray(std::vector<GLubyte>(100000, 250).data(), 100000); // a text of many pieces
    const struct
    {
        const GLValue* value;
        int length;
        const char* text;
        bool cut;
    } cases[] = { { &ints, 8, "1 22 333", false }, { &ints, 7, "1 22 33", true }, { &ints, 0, "", true },
                  { &empty, 0, "", false },        { nullptr, 2, "0", false },    { nullptr, 1, "2", true } };
    const GLValue invalid(GLType_GLfloatPtr), scalar(2.5f);
    for (const auto& c : cases) {
        const GLValue& value = c.value ? *c.value : c.length == 2 ? invalid : scalar;
        bool cut = !c.cut;
        EXPECT_EQ(value.TextBeginning(c.length, cut).toStdString(), c.text) << c.length;
        EXPECT_EQ(cut, c.cut) << c.text;
    }
    const QString whole = big.ToString();
    for (const int length : { 1, 70000, int(whole.size()) - 1, int(whole.size()) }) {
        bool cut = false;
        EXPECT_TRUE(big.TextBeginning(length, cut) == whole.left(length) && cut == (length < whole.size())) << length;
    }
}

// The text of a number with 6 or 15 significant digits is QString::number's, character for character: over numbers
// halfway between two texts (which round away from zero), at the ends of the fixed form and of the range, and over
// random floats and doubles of every magnitude, and halfway ones.
TEST(DecimalText, IsQStringNumbersTextOfEveryNumber)
{
    const double hard[] = { 0.0,
                            -0.0,
                            1.015625,
                            -1.015625,
                            1.234375,
                            1234565,
                            1234575,
                            123456.5,
                            999999.5,
                            9999995,
                            0.5,
                            2.5e6,
                            1e-5,
                            1e-4,
                            0.000099999995,
                            99999.95,
                            100000,
                            999999,
                            1e6,
                            1e15,
                            1e16,
                            999999999999999.5,
                            1234567890123455,
                            0.1f,
                            0.1,
                            1.0 / 3,
                            double(1.0f / 3),
                            9223372036854775808.0,
                            FLT_MAX,
                            FLT_MIN,
                            FLT_TRUE_MIN,
                            DBL_MAX,
                            DBL_MIN,
                            DBL_TRUE_MIN,
                            std::ldexp(1.0, -20),
                            std::nan(""),
                            -std::nan(""),
                            HUGE_VAL,
                            -HUGE_VAL };
    std::mt19937_64 random(34);
    std::vector<double> numbers(std::begin(hard), std::end(hard));
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t bits = random();
        float single = 0;
        double twice = 0;
        std::memcpy(&single, &bits, sizeof single);
        std::memcpy(&twice, &bits, sizeof twice);
        // A whole number times a power of two is often halfway at one of the digits.
        numbers.insert(numbers.end(),
                       { double(single), twice, std::ldexp(double(bits % (1ULL << 53)), int(bits >> 57) - 64) });
    }
    int wrong = 0;
    for (const double number : numbers)
        for (const int digits : { 6, 15 }) {
            char text[DecimalText::MaxSize];
            const std::string made(text, size_t(DecimalText::Write(number, digits, text)));
            const std::string qt = QString::number(number, 'g', digits).toStdString();
            if (made != qt && ++wrong <= 10)
                ADD_FAILURE() << std::hexfloat << number << " with " << digits << " digits: " << made << " for " << qt;
        }
    EXPECT_EQ(wrong, 0);
    const struct
    {
        double number;
        const char* six;
        const char* fifteen;
    } pinned[] = { { 1.015625, "1.01563", "1.015625" },
                   { -0.0, "0", "0" },
                   { 2.5e6, "2.5e+06", "2500000" },
                   { 1e-5, "1e-05", "1e-05" },
                   { 1.0 / 3, "0.333333", "0.333333333333333" },
                   { -HUGE_VAL, "-inf", "-inf" },
                   { -std::nan(""), "nan", "nan" } };
    for (const auto& p : pinned)
        for (const int digits : { 6, 15 }) {
            char text[DecimalText::MaxSize];
            EXPECT_EQ(std::string(text, size_t(DecimalText::Write(p.number, digits, text))),
                      digits == 6 ? p.six : p.fifteen);
        }
}

TEST(GLTypes, NamesAndCodes)
{
    GLTypes* types = GLTypes::GetInstance();
    for (int type = 1; type <= 25; ++type) // every listed name reads back as its code; "GLvoid*" is not listed
        EXPECT_EQ(types->TypeFromName(types->TypeToName(type)), type == 14 ? 26 : type);
    EXPECT_TRUE(types->TypeToName(0).isEmpty() && types->TypeToName(26).isEmpty() &&
                types->TypeFromName(" GLint") == 26);
    QStringList names { "stale" };
    types->GetTypeNames(names);
    EXPECT_EQ(names.join(' '),
              "GLenum GLboolean GLbyte GLshort GLint GLfloat GLclampf GLdouble GLclampd GLubyte GLushort GLuint "
              "GLbitfield GLboolean* GLbyte* GLshort* GLint* GLfloat* GLclampf* GLdouble* GLclampd* GLubyte* GLushort* "
              "GLuint*");
}

TEST(SmallObjectPool, BlocksOfASizeShareItsPagesUntilTheyAllComeBack)
{
    // A page holds fewer than PageBytes / 32 blocks of 32 bytes, and at least this many.
    const int perPage = int((SmallObjectPool::PageBytes - 128) / 32);
    struct Case
    {
        std::size_t bytes;
        int blocks;
        std::size_t pages;
    };
    const Case cases[] = { { 24, 3, 1 },
                           { 1, 2, 1 },
                           { 32, perPage + 200, 2 },
                           { SmallObjectPool::MaxBlock, 2, 1 },
                           { SmallObjectPool::MaxBlock + 1, 2, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        SmallObjectPool pool;
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < c.blocks; ++i) {
            blocks.push_back(static_cast<unsigned char*>(pool.Take(c.bytes)));
            std::memset(blocks.back(), i & 0xFF, c.bytes);
        }
        // Each block is its own: aligned, and none overwrote another.
        for (int i = 0; i < c.blocks; ++i)
            EXPECT_TRUE(reinterpret_cast<std::uintptr_t>(blocks[i]) % 8 == 0 && blocks[i][0] == (i & 0xFF) &&
                        blocks[i][c.bytes - 1] == (i & 0xFF))
                << i;
        EXPECT_EQ(std::set<unsigned char*>(blocks.begin(), blocks.end()).size(), size_t(c.blocks));
        EXPECT_EQ(pool.Pages(), c.pages);
        // A block given back from a full page is the next one taken, on no new page.
        pool.Give(blocks[0], c.bytes);
        if (c.pages > 0)
            EXPECT_EQ(pool.Take(c.bytes), blocks[0]);
        else
            blocks[0] = static_cast<unsigned char*>(pool.Take(c.bytes));
        EXPECT_EQ(pool.Pages(), c.pages);
        for (unsigned char* block : blocks)
            pool.Give(block, c.bytes);
        EXPECT_EQ(pool.Pages(), c.pages > 0 ? 1u : 0u) << "one empty page is kept";
    }
}
