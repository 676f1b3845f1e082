// GLValue storage, typed access, copies, equality and OR, its value text and the number texts in it; GLTypes names.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <QStringList>

#include "core/DecimalText.h"
#include "core/GLTypes.h"
#include "core/GLValue.h"
#include "core/SmallObjectPool.h"

// Texts in failure messages as text.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Out-parameter marks: a getter that must not write leaves them.
const GLint kUntouched = -12345;
GLfloat* const kUntouchedArray = reinterpret_cast<GLfloat*>(0x10);
GLvoid* const kUntouchedPointer = reinterpret_cast<GLvoid*>(0x20);

} // namespace

TEST(GLValue, StorageCopiesEqualityAndOrKeepToOneTypeFamily)
{
    // The unsigned constructor keeps its own types only.
    const GLValue unsignedValue(GLuint(5), GLType_GLclampf);
    EXPECT_EQ(unsignedValue.GetType(), GLType_GLuint);
    GLValue none(GLType(14));
    GLValue number(GLType_GLuint);
    GLValue uints(GLType_GLuintPtr);
    GLValue copied(GLType_GLintPtr);
    const GLint source[3] = { 4, 5, 6 };
    none.SetGLint(1);
    number.SetGLint(5);
    uints.SetGLintArray(source, 2);
    copied.SetGLintArray(source, 3);
    copied.SetGLintArray(nullptr, 5); // a null source changes nothing
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.GetByteSize(), 0);
    EXPECT_FALSE(number.IsValid());
    EXPECT_FALSE(uints.IsValid());
    EXPECT_EQ(copied.ToString(), QStringLiteral("4 5 6"));
    GLint i = kUntouched;
    GLValue(GLuint(3), GLType_GLuint).GetGLint(i);
    EXPECT_EQ(i, kUntouched) << "no conversion between families";
    // A GLboolean stores 0 or 1, a GLubyte unchanged.
    GLValue boolean(GLType_GLboolean);
    GLValue byte(GLType_GLubyte);
    boolean.SetGLboolean(7);
    byte.SetGLboolean(7);
    EXPECT_EQ(boolean.ToString(), QStringLiteral("GL_TRUE"));
    EXPECT_EQ(byte.ToString(), QStringLiteral("7"));
    // Copies are deep; assigning an invalid value, or the value itself, changes nothing.
    GLValue floats(new GLfloat[3] { 1, 2, 3 }, 3);
    GLValue target(GLType_GLint);
    GLValue seven(GLint(7));
    target = floats;
    GLfloat* own = nullptr;
    int count = 0;
    floats.GetGLfloatArray(own, count);
    own[0] = 100;
    seven = GLValue(GLType_GLfloat);
    GLValue& alias = seven;
    seven = alias;
    EXPECT_EQ(target.ToString(), QStringLiteral("1 2 3"));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(floats.GetByteSize(), 12);
    EXPECT_EQ(seven.ToString(), QStringLiteral("7"));
    // A copy of an invalid value has no type of its own, and is safe to use; a copy of a valid array of no
    // element is valid.
    const GLValue invalid(GLType_GLfloatPtr);
    const GLValue invalidCopy(invalid);
    EXPECT_EQ(invalidCopy.GetType(), GLType_Any);
    EXPECT_FALSE(invalidCopy.IsValid());
    EXPECT_EQ(invalidCopy.ToString(), QStringLiteral("0"));
    GLValue emptyArray(GLType_GLdoublePtr);
    const GLdouble noElement[1] = { 0 };
    emptyArray.SetGLdoubleArray(noElement, 0);
    const GLValue emptyCopy(emptyArray);
    EXPECT_TRUE(emptyCopy.IsValid());
    EXPECT_EQ(emptyCopy.GetType(), GLType_GLdoublePtr);
    EXPECT_EQ(emptyCopy.GetCount(), 0);
    // Equality takes valid scalars of one type; OR takes two valid bitfields.
    EXPECT_TRUE(GLValue(GLuint(4), GLType_GLenum).IsEqual(GLValue(GLuint(4), GLType_GLenum)));
    EXPECT_FALSE(GLValue(GLuint(4), GLType_GLenum).IsEqual(GLValue(GLuint(4), GLType_GLuint)));
    EXPECT_FALSE(floats.IsEqual(floats));
    EXPECT_FALSE(invalid.IsEqual(invalid));
    GLValue bits(GLuint(1), GLType_GLbitfield);
    GLValue high(GLuint(256), GLType_GLbitfield);
    GLValue enumValue(GLuint(2), GLType_GLenum);
    GLValue invalidBits(GLType_GLbitfield);
    std::unique_ptr<GLValue> result(GLValue::BitwiseOr(&bits, &high));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetType(), GLType_GLbitfield);
    EXPECT_EQ(result->ToString(), QStringLiteral("257"));
    const std::pair<GLValue*, GLValue*> refused[] = {
        { &bits, &enumValue },
        { &enumValue, &bits },
        { &bits, &invalidBits },
        { &invalidBits, &bits },
    };
    for (const auto& [left, right] : refused) {
        std::unique_ptr<GLValue> noResult(GLValue::BitwiseOr(left, right));
        EXPECT_EQ(noResult, nullptr) << left->GetType() << " | " << right->GetType();
    }
}

TEST(GLValue, EachConstructorGivesItsTypeAndHoldsWhatItIsGiven)
{
    const std::pair<GLValue, int> rows[] = {
        { GLValue(GLbyte(-3)), GLType_GLbyte },
        { GLValue(GLshort(-3)), GLType_GLshort },
        { GLValue(GLint(-3)), GLType_GLint },
        { GLValue(GLfloat(0.5f)), GLType_GLfloat },
        { GLValue(GLclampf(0.5f), 0), GLType_GLclampf },
        { GLValue(GLdouble(0.5)), GLType_GLdouble },
        { GLValue(GLushort(3)), GLType_GLushort },
        { GLValue(GLuint(5), GLType_GLint), GLType_GLuint },
        { GLValue(GLuint(5), GLType_GLenum), GLType_GLenum },
        { GLValue(GLuint(5), GLType_GLbitfield), GLType_GLbitfield },
        { GLValue(GLubyte(7), GLType_GLboolean), GLType_GLboolean },
        { GLValue(GLubyte(7), GLType_GLint), GLType_GLubyte },
        { GLValue(new GLbyte[1](), 1), GLType_GLbytePtr },
        { GLValue(new GLshort[1](), 1), GLType_GLshortPtr },
        { GLValue(new GLint[1](), 1), GLType_GLintPtr },
        { GLValue(new GLubyte[1](), 1), GLType_GLubytePtr },
        { GLValue(new GLuint[1](), 1), GLType_GLuintPtr },
        { GLValue(new GLdouble[1](), 1), GLType_GLdoublePtr },
    };
    for (const auto& [value, type] : rows) {
        SCOPED_TRACE(type);
        EXPECT_EQ(value.GetType(), type);
        EXPECT_TRUE(value.IsValid());
        EXPECT_EQ(value.GetCount(), 1);
    }
    GLboolean stored = 0;
    GLValue(GLubyte(7), GLType_GLboolean).GetGLboolean(stored);
    EXPECT_EQ(stored, 7) << "the constructor stores the byte unchanged";
    // An array constructor takes the array over, and the getter hands out that very array.
    GLfloat* floats = new GLfloat[4] { 1, 2, 3, 4 };
    const GLValue taken(floats, 4);
    GLfloat* out = nullptr;
    int count = 0;
    taken.GetGLfloatArray(out, count);
    EXPECT_EQ(out, floats);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(taken.GetByteSize(), 16);
    // The GLushort array constructor takes no count: it stays 0.
    GLushort* shorts = new GLushort[3] { 1, 2, 3 };
    const GLValue ushorts(shorts);
    GLushort* outShorts = nullptr;
    count = -1;
    ushorts.GetGLushortArray(outShorts, count);
    EXPECT_EQ(ushorts.GetType(), GLType_GLushortPtr);
    EXPECT_TRUE(ushorts.IsValid());
    EXPECT_EQ(outShorts, shorts);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ushorts.GetByteSize(), 0);
}

TEST(GLValue, AValueMadeFromItsTypeAloneHoldsNothingUntilASetterWritesIt)
{
    GLValue value(GLType_GLint);
    GLint out = kUntouched;
    value.GetGLint(out);
    EXPECT_EQ(out, kUntouched);
    EXPECT_FALSE(value.IsValid());
    EXPECT_EQ(value.GetCount(), 0);
    value.SetGLint(7);
    value.GetGLint(out);
    EXPECT_EQ(out, 7);
    EXPECT_TRUE(value.IsValid());
    EXPECT_EQ(value.GetCount(), 1);
    // An empty array writes neither out-parameter.
    const GLValue array(GLType_GLfloatPtr);
    GLfloat* elements = kUntouchedArray;
    int count = -7;
    array.GetGLfloatArray(elements, count);
    EXPECT_EQ(elements, kUntouchedArray);
    EXPECT_EQ(count, -7);
    // SetGLboolean stores a GLboolean as 0 or 1, a GLubyte unchanged.
    GLValue boolean(GLType_GLboolean);
    GLValue byte(GLType_GLubyte);
    boolean.SetGLboolean(7);
    byte.SetGLboolean(7);
    GLboolean storedBoolean = 99;
    GLboolean storedByte = 99;
    boolean.GetGLboolean(storedBoolean);
    byte.GetGLboolean(storedByte);
    EXPECT_EQ(storedBoolean, 1);
    EXPECT_EQ(storedByte, 7);
}

TEST(GLValue, ArrayGettersOnAScalarWriteOnlyTheCountAndGetPointerServesEveryArrayType)
{
    GLfloat* array = kUntouchedArray;
    int count = 0;
    GLValue(GLint(3)).GetGLfloatArray(array, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(array, kUntouchedArray);
    count = 42;
    GLValue(GLType_GLint).GetGLfloatArray(array, count);
    EXPECT_EQ(count, 42) << "a value that is not valid writes nothing";
    GLvoid* pointer = kUntouchedPointer;
    count = 0;
    GLValue(GLdouble(1)).GetPointer(pointer, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(pointer, kUntouchedPointer);
    // GetPointer gives the value's own array of a GLclampd* value, as its typed getter does.
    GLValue clampd(GLType_GLclampdPtr);
    const GLdouble source[3] = { 1.5, 2.5, 3.5 };
    clampd.SetGLdoubleArray(source, 3);
    GLdouble* doubles = nullptr;
    int typedCount = 0;
    clampd.GetPointer(pointer, count);
    clampd.GetGLdoubleArray(doubles, typedCount);
    ASSERT_NE(doubles, nullptr);
    EXPECT_EQ(pointer, static_cast<GLvoid*>(doubles));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(typedCount, 3);
    EXPECT_EQ(doubles[2], 3.5);
}

TEST(GLValue, ArraySettersCopyTheSourceAndTakeACountOfNone)
{
    GLValue value(GLType_GLintPtr);
    GLint source[3] = { 4, 5, 6 };
    value.SetGLintArray(source, 3);
    source[0] = 99;
    GLint* array = nullptr;
    int count = 0;
    value.GetGLintArray(array, count);
    EXPECT_NE(array, source);
    EXPECT_EQ(value.ToString(), QStringLiteral("4 5 6"));
    EXPECT_EQ(value.GetByteSize(), 12);
    // A shorter array replaces the old one; no element at all leaves a valid value.
    value.SetGLintArray(source + 2, 1);
    EXPECT_EQ(value.ToString(), QStringLiteral("6"));
    value.SetGLintArray(source, 0);
    EXPECT_TRUE(value.IsValid());
    EXPECT_EQ(value.GetCount(), 0);
}

TEST(GLValue, FreeArrayClearAndResetKeepTheType)
{
    // FreeArray keeps the value valid, with no array.
    GLValue freed(new GLfloat[2] { 1, 2 }, 2);
    freed.FreeArray();
    GLfloat* array = kUntouchedArray;
    int count = 5;
    freed.GetGLfloatArray(array, count);
    EXPECT_EQ(array, nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(freed.IsValid());
    EXPECT_EQ(freed.GetType(), GLType_GLfloatPtr);
    const GLfloat again[1] = { 3 };
    freed.SetGLfloatArray(again, 1);
    EXPECT_EQ(freed.ToString(), QStringLiteral("3"));
    // Clear releases the storage; an assignment rebuilds the value.
    GLValue cleared(new GLint[2] { 1, 2 }, 2);
    cleared.Clear();
    EXPECT_EQ(cleared.GetCount(), 0);
    EXPECT_EQ(cleared.GetByteSize(), 0);
    EXPECT_EQ(cleared.GetType(), GLType_GLintPtr);
    cleared = GLValue(new GLint[1] { 5 }, 1);
    EXPECT_EQ(cleared.ToString(), QStringLiteral("5"));
    // Reset makes the value invalid.
    GLValue reset(GLint(4));
    reset.Reset();
    EXPECT_FALSE(reset.IsValid());
    EXPECT_EQ(reset.GetCount(), 0);
    EXPECT_EQ(reset.GetType(), GLType_GLint);
}

TEST(GLValueText, FromStringAndToStringOfEachType)
{
    // The text read, or null where it is refused, and the text printed then.
    const struct
    {
        GLType type;
        const char* text;
        const char* printed;
    } cases[] = {
        { GLType_GLbyte, "-128", "-128" },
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
        { GLType_GLboolean, "GL_TRUE ", nullptr },
        { GLType_GLboolean, "GL_TRUEX", nullptr },
        { GLType_GLboolean, "+1", nullptr },
        { GLType_GLboolean, "-1", nullptr },
        { GLType_GLboolean, "2x", nullptr },
        { GLType_GLenum, "3", nullptr },
        // Arrays split at single blanks, runs of blanks make no elements, elements keep their bounds.
        { GLType_GLintPtr, "  1   2   ", "1 2" },
        { GLType_GLintPtr, "   ", "" },
        { GLType_GLintPtr, "1\t2", nullptr },
        { GLType_GLbytePtr, "0 128", nullptr },
        { GLType_GLfloatPtr, "0.1 2500000 -1", "0.1 2.5e+06 -1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " '" << c.text << "'");
        GLValue value(c.type);
        GLValue latin1(c.type);
        const bool read = value.FromString(QString::fromLatin1(c.text));
        const bool readLatin1 = latin1.FromLatin1(QLatin1String(c.text));
        EXPECT_EQ(read, c.printed != nullptr);
        EXPECT_EQ(readLatin1, c.printed != nullptr);
        EXPECT_EQ(value.IsValid(), c.printed != nullptr);
        if (c.printed) {
            EXPECT_EQ(value.ToString(), QString::fromLatin1(c.printed));
        }
        EXPECT_EQ(latin1.ToString(), value.ToString());
    }
    // A refusal leaves the value as it was.
    GLValue number(GLint(5));
    const bool readNumber = number.FromString(QStringLiteral("x"));
    EXPECT_FALSE(readNumber);
    EXPECT_TRUE(number.IsValid());
    EXPECT_EQ(number.ToString(), QStringLiteral("5"));
    GLValue array(GLType_GLintPtr);
    const bool readFirst = array.FromString(QStringLiteral("7 8"));
    ASSERT_TRUE(readFirst);
    const bool readSecond = array.FromString(QStringLiteral("1 2 3 4 5 6 7 8 9 y"));
    EXPECT_FALSE(readSecond);
    EXPECT_EQ(array.ToString(), QStringLiteral("7 8"));
    // Enums print no number; a GLboolean prints GL_TRUE for any byte but 0.
    EXPECT_EQ(GLValue(GLuint(0x1B02), GLType_GLenum).ToString(), QString());
    EXPECT_EQ(GLValue(GLubyte(7), GLType_GLboolean).ToString(), QStringLiteral("GL_TRUE"));
    // CanConvert answers from the type alone, but checks the boolean texts that begin with a letter.
    const struct
    {
        GLType type;
        const char* text;
        bool convertible;
    } conversions[] = {
        { GLType_GLboolean, "GL_TRUE", true },
        { GLType_GLboolean, "GL_FALSE", true },
        { GLType_GLboolean, "2x", true },
        { GLType_GLboolean, "", true },
        { GLType_GLboolean, "maybe", false },
        { GLType_GLint, "x y", true },
        { GLType_GLenum, "1", false },
        { GLType_GLvoidPtr, "1", false },
        { GLType_GLbooleanPtr, "1", false },
        { GLType_Any, "1", false },
        { GLType(40), "1", false },
    };
    for (const auto& c : conversions) {
        const GLValue value(c.type);
        EXPECT_EQ(value.CanConvert(QString::fromLatin1(c.text)), c.convertible) << c.type << " '" << c.text << "'";
    }
}

// The beginning of a value's text stops at its length and tells whether anything was left out.
TEST(GLValueText, TextBeginningIsTheTextUpToItsLength)
{
    GLValue ints(GLType_GLintPtr);
    GLValue empty(GLType_GLfloatPtr);
    GLValue big(GLType_GLubytePtr);
    const GLValue invalid(GLType_GLfloatPtr);
    const GLValue scalar(2.5f);
    const bool readInts = ints.FromString("1 22 333");
    const bool readEmpty = empty.FromString("");
    ASSERT_TRUE(readInts);
    ASSERT_TRUE(readEmpty);
    big.SetGLubyteArray(std::vector<GLubyte>(100000, 250).data(), 100000); // a text of many pieces
    const struct
    {
        const GLValue* value;
        int length;
        const char* text;
        bool cut;
    } cases[] = {
        { &ints, 8, "1 22 333", false }, { &ints, 7, "1 22 33", true }, { &ints, 0, "", true },
        { &empty, 0, "", false },        { &invalid, 2, "0", false },   { &scalar, 1, "2", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " of " << c.length);
        bool cut = !c.cut;
        const QString beginning = c.value->TextBeginning(c.length, cut);
        EXPECT_EQ(beginning, QString::fromLatin1(c.text));
        EXPECT_EQ(cut, c.cut);
    }
    const QString whole = big.ToString();
    for (const int length : { 1, 70000, int(whole.size()) - 1, int(whole.size()) }) {
        SCOPED_TRACE(length);
        bool cut = false;
        const QString beginning = big.TextBeginning(length, cut);
        EXPECT_EQ(beginning, whole.left(length));
        EXPECT_EQ(cut, length < whole.size());
    }
}

// The text of a number with 6 or 15 significant digits is QString::number's, character for character: over numbers
// halfway between two texts (which round away from zero), at the ends of the fixed form and of the range, and over
// random floats and doubles of every magnitude, and halfway ones.
TEST(DecimalText, IsQStringNumbersTextOfEveryNumber)
{
    const double hard[] = {
        0.0,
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
        -HUGE_VAL,
    };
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
            const int size = DecimalText::Write(number, digits, text);
            const std::string made(text, size_t(size));
            const std::string qt = QString::number(number, 'g', digits).toStdString();
            if (made == qt)
                continue;
            ++wrong;
            if (wrong <= 10)
                ADD_FAILURE() << std::hexfloat << number << " with " << digits << " digits: " << made << " for " << qt;
        }
    EXPECT_EQ(wrong, 0);
    const struct
    {
        double number;
        const char* six;
        const char* fifteen;
    } pinned[] = {
        { 1.015625, "1.01563", "1.015625" },
        { -0.0, "0", "0" },
        { 2.5e6, "2.5e+06", "2500000" },
        { 1e-5, "1e-05", "1e-05" },
        { 1.0 / 3, "0.333333", "0.333333333333333" },
        { -HUGE_VAL, "-inf", "-inf" },
        { -std::nan(""), "nan", "nan" },
    };
    for (const auto& p : pinned)
        for (const int digits : { 6, 15 }) {
            char text[DecimalText::MaxSize];
            const int size = DecimalText::Write(p.number, digits, text);
            EXPECT_EQ(std::string(text, size_t(size)), digits == 6 ? p.six : p.fifteen) << p.number << " " << digits;
        }
}

TEST(GLTypes, NamesAndCodes)
{
    GLTypes* types = GLTypes::GetInstance();
    // Every listed name reads back as its code; "GLvoid*" is not listed.
    for (int type = 1; type <= 25; ++type) {
        const QString name = types->TypeToName(type);
        const int code = types->TypeFromName(name);
        EXPECT_EQ(code, type == 14 ? 26 : type) << qPrintable(name);
    }
    for (int type : { 0, 26 })
        EXPECT_EQ(types->TypeToName(type), QString()) << type;
    EXPECT_EQ(types->TypeFromName(" GLint"), 26);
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
    const Case cases[] = {
        { 24, 3, 1 },
        { 1, 2, 1 },
        { 32, perPage + 200, 2 },
        { SmallObjectPool::MaxBlock, 2, 1 },
        { SmallObjectPool::MaxBlock + 1, 2, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        SmallObjectPool pool;
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < c.blocks; ++i) {
            blocks.push_back(static_cast<unsigned char*>(pool.Take(c.bytes)));
            std::memset(blocks.back(), i & 0xFF, c.bytes);
        }
        // Each block is its own: aligned, and none overwrote another.
        for (int i = 0; i < c.blocks; ++i) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[i]) % 8, 0u) << i;
            EXPECT_EQ(blocks[i][0], i & 0xFF) << i;
            EXPECT_EQ(blocks[i][c.bytes - 1], i & 0xFF) << i;
        }
        EXPECT_EQ(std::set<unsigned char*>(blocks.begin(), blocks.end()).size(), size_t(c.blocks));
        EXPECT_EQ(pool.Pages(), c.pages);
        // A block given back from a full page is the next one taken, on no new page.
        pool.Give(blocks[0], c.bytes);
        unsigned char* again = static_cast<unsigned char*>(pool.Take(c.bytes));
        if (c.pages > 0) {
            EXPECT_EQ(again, blocks[0]);
        }
        blocks[0] = again;
        EXPECT_EQ(pool.Pages(), c.pages);
        for (unsigned char* block : blocks)
            pool.Give(block, c.bytes);
        EXPECT_EQ(pool.Pages(), c.pages > 0 ? 1u : 0u) << "one empty page is kept";
    }
}
