// GLValue storage, typed access, copying, equality and OR, its value text
// (FromString, CanConvert, ToString); GLTypes names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QStringList>

#include "core/GLTypes.h"
#include "core/GLValue.h"

namespace {
// Out-parameter sentinels: a getter that must not write leaves them.
const GLint kUntouched = -12345;
GLfloat* const kUntouchedArray = reinterpret_cast<GLfloat*>(0x10);

// The texts a type reads, each with the text the value prints afterwards, and
// the texts it refuses.
struct TypeTexts { GLType type; std::vector<std::pair<const char*, const char*>> accepted; std::vector<const char*> refused; };

} // namespace

TEST(GLValue, ConstructorsGiveTheirTypesAndEmptyValuesHoldNothing)
{
    const std::pair<GLValue, int> rows[] = {
        { GLValue(GLbyte(-3)), GLType_GLbyte }, { GLValue(GLclampf(0.5f), 0), GLType_GLclampf },
        { GLValue(GLushort(3)), GLType_GLushort }, { GLValue(GLdouble(0.5)), GLType_GLdouble },
        // The unsigned constructor keeps only its own three types.
        { GLValue(GLuint(5), GLType_GLclampf), GLType_GLuint }, { GLValue(GLuint(5), GLType_GLenum), GLType_GLenum },
        { GLValue(GLuint(5), GLType_GLbitfield), GLType_GLbitfield }, { GLValue(GLubyte(7), GLType_GLboolean), GLType_GLboolean },
        { GLValue(GLubyte(7), GLType_GLint), GLType_GLubyte }, { GLValue(new GLshort[1](), 1), GLType_GLshortPtr },
        { GLValue(new GLuint[1](), 1), GLType_GLuintPtr }, { GLValue(new GLdouble[1](), 1), GLType_GLdoublePtr },
    };
    for (const auto& [value, type] : rows)
        EXPECT_TRUE(value.GetType() == type && value.IsValid() && value.GetCount() == 1) << type;
    GLboolean stored = 0;
    GLValue(GLubyte(7), GLType_GLboolean).GetGLboolean(stored);
    EXPECT_EQ(stored, 7) << "the constructor stores the byte unchanged";

    GLValue value(GLType_GLint);
    GLint out = kUntouched;
    value.GetGLint(out);
    EXPECT_TRUE(out == kUntouched && !value.IsValid() && value.GetCount() == 0);
    value.SetGLint(7);
    value.GetGLint(out);
    EXPECT_TRUE(out == 7 && value.IsValid() && value.GetCount() == 1);
    // Types without storage never become valid.
    const GLint source[2] = { 1, 2 };
    for (int type : { 0, 14, 15, 26, 27, -1, 1000 }) {
        GLValue none{ GLType(type) };
        none.SetGLint(1);
        none.SetGLfloat(1);
        none.SetGLintArray(source, 2);
        EXPECT_TRUE(!none.IsValid() && none.GetCount() == 0 && none.GetByteSize() == 0) << type;
    }
}

TEST(GLValue, ArraysAreTakenOverOrCopiedAndGettersServeTheirFamilyOnly)
{
    GLfloat* floats = new GLfloat[4]{ 1, 2, 3, 4 };
    GLValue taken(floats, 4);
    GLfloat* out = nullptr;
    int count = 0;
    taken.GetGLfloatArray(out, count);
    EXPECT_TRUE(out == floats && count == 4 && taken.GetByteSize() == 16) << "the value's own array";
    GLValue copied(GLType_GLintPtr);
    GLint source[3] = { 4, 5, 6 };
    copied.SetGLintArray(source, 3);
    source[0] = 99;
    EXPECT_EQ(copied.ToString(), QStringLiteral("4 5 6"));
    copied.SetGLintArray(source + 2, 1); // a shorter array replaces the old one
    copied.SetGLintArray(nullptr, 5);    // a null source changes nothing
    EXPECT_EQ(copied.ToString(), QStringLiteral("6"));
    GLValue uints(GLType_GLuintPtr);
    uints.SetGLintArray(source, 2);
    EXPECT_FALSE(uints.IsValid()) << "no array of another family";

    // No conversion between families; array getters on a scalar write only the count.
    GLint i = kUntouched;
    GLValue(GLuint(3), GLType_GLuint).GetGLint(i);
    GLboolean ub = 11;
    GLValue(GLbyte(3)).GetGLboolean(ub);
    EXPECT_TRUE(i == kUntouched && ub == 11);
    GLValue number(GLType_GLuint);
    number.SetGLint(5);
    number.SetGLfloat(5);
    EXPECT_FALSE(number.IsValid());
    GLfloat* array = kUntouchedArray;
    GLValue(GLint(3)).GetGLfloatArray(array, count);
    EXPECT_TRUE(count == 1 && array == kUntouchedArray);
    count = 42;
    GLValue(GLType_GLint).GetGLfloatArray(array, count);
    EXPECT_EQ(count, 42) << "an invalid value writes nothing";
    // GetPointer serves every array type with the value's own array.
    GLValue clampd(GLType_GLclampdPtr);
    const GLdouble doubles[3] = { 1.5, 2.5, 3.5 };
    clampd.SetGLdoubleArray(doubles, 3);
    GLvoid* pointer = nullptr;
    clampd.GetPointer(pointer, count);
    ASSERT_NE(pointer, nullptr);
    EXPECT_TRUE(count == 3 && static_cast<GLdouble*>(pointer)[2] == 3.5);

    // SetGLboolean stores a GLboolean as 0 or 1, a GLubyte unchanged.
    GLValue boolean(GLType_GLboolean), byte(GLType_GLubyte);
    boolean.SetGLboolean(7);
    byte.SetGLboolean(7);
    GLboolean b1 = 0, b2 = 0;
    boolean.GetGLboolean(b1);
    byte.GetGLboolean(b2);
    EXPECT_TRUE(b1 == 1 && b2 == 7);
}

TEST(GLValue, CopiesAreDeepAndEqualityAndOrTakeOnlyValidValuesOfOneType)
{
    int count = 0;
    GLValue source(new GLfloat[3]{ 1, 2, 3 }, 3);
    GLValue target(GLType_GLint);
    target = source;
    GLfloat *a = nullptr, *b = nullptr;
    source.GetGLfloatArray(a, count);
    target.GetGLfloatArray(b, count);
    ASSERT_TRUE(b && a != b);
    a[0] = 100;
    EXPECT_EQ(target.ToString(), QStringLiteral("1 2 3"));
    // Assigning an invalid value or the value itself changes nothing.
    GLValue number(GLint(7));
    number = GLValue(GLType_GLfloat);
    GLValue& alias = number;
    number = alias;
    EXPECT_EQ(number.ToString(), QStringLiteral("7"));
    // The copy of an invalid value has no type of its own, and is safe to use.
    const GLValue invalid(GLType_GLfloatPtr);
    GLValue invalidCopy(invalid);
    EXPECT_TRUE(invalidCopy.GetType() == GLType_Any && !invalidCopy.IsValid() && invalidCopy.ToString() == "0");
    EXPECT_FALSE(invalidCopy.FromString(QStringLiteral("1")));

    // Equality: valid scalars of one type; OR: two valid bitfields.
    EXPECT_TRUE(GLValue(GLuint(4), GLType_GLenum).IsEqual(GLValue(GLuint(4), GLType_GLenum)));
    EXPECT_FALSE(GLValue(GLuint(4), GLType_GLenum).IsEqual(GLValue(GLuint(4), GLType_GLuint)));
    EXPECT_FALSE(GLValue(0.1f).IsEqual(GLValue(0.1000001f)));
    EXPECT_FALSE(GLValue(GLType_GLint).IsEqual(GLValue(GLType_GLint)));
    GLValue floatPair(new GLfloat[2]{ 1, 2 }, 2);
    EXPECT_FALSE(floatPair.IsEqual(floatPair)) << "arrays never compare equal";

    GLValue bits(GLuint(1), GLType_GLbitfield), high(GLuint(256), GLType_GLbitfield);
    std::unique_ptr<GLValue> result(GLValue::BitwiseOr(&bits, &high));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->GetType() == GLType_GLbitfield && result->ToString() == "257");
    GLValue enumValue(GLuint(2), GLType_GLenum), invalidBits(GLType_GLbitfield), unsignedValue(GLuint(2), GLType_GLuint);
    for (const auto& [left, right] : { std::make_pair(&bits, &enumValue), std::make_pair(&enumValue, &bits),
             std::make_pair(&invalidBits, &bits), std::make_pair(&bits, &unsignedValue) })
        EXPECT_EQ(GLValue::BitwiseOr(left, right), nullptr) << left->GetType() << " | " << right->GetType();
}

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

TEST(GLTypes, NamesAndCodes)
{
    GLTypes* types = GLTypes::GetInstance();
    for (int type : { 0, 26, -1 })
        EXPECT_EQ(types->TypeToName(type), QString()) << type;
    // Every listed name reads back as its code; "GLvoid*" is not listed.
    for (int type = 1; type <= 25; ++type)
        EXPECT_EQ(types->TypeFromName(types->TypeToName(type)), type == 14 ? 26 : type);
    for (const char* name : { "", "glenum", " GLint" })
        EXPECT_EQ(types->TypeFromName(QString::fromLatin1(name)), 26) << name;
    QStringList names{ "stale" };
    types->GetTypeNames(names);
    EXPECT_EQ(names.join(' '), "GLenum GLboolean GLbyte GLshort GLint GLfloat GLclampf GLdouble GLclampd GLubyte GLushort GLuint "
                               "GLbitfield GLboolean* GLbyte* GLshort* GLint* GLfloat* GLclampf* GLdouble* GLclampd* GLubyte* GLushort* GLuint*");
    GLTypes::DestroyInstance();
    GLTypes::DestroyInstance();
    EXPECT_EQ(GLTypes::GetInstance()->TypeToName(14), QStringLiteral("GLvoid*"));
}
