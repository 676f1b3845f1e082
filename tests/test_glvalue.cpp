// GLValue storage, typed access, copying, equality and OR; GLTypes names.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include <QStringList>

#include "core/GLTypes.h"
#include "core/GLValue.h"

namespace {

// Out-parameter sentinels: a getter that must not write leaves them.
const GLint kUntouched = -12345;
GLfloat* const kUntouchedArray = reinterpret_cast<GLfloat*>(0x10);
const GLdouble kDoubleZero = 0;

} // namespace

// ---------------------------------------------------------------------------
// Construction

TEST(GLValue, EmptyValuesHoldNothingUntilSet)
{
    GLValue value(GLType_GLint);
    GLint out = kUntouched;
    value.GetGLint(out);
    EXPECT_EQ(out, kUntouched);
    EXPECT_FALSE(value.IsValid());
    EXPECT_EQ(value.GetType(), GLType_GLint);
    EXPECT_EQ(value.GetCount(), 0);
    value.SetGLint(7);
    value.GetGLint(out);
    EXPECT_TRUE(value.IsValid());
    EXPECT_EQ(value.GetCount(), 1);
    EXPECT_EQ(out, 7);

    GLValue array(GLType_GLfloatPtr);
    GLfloat* elements = kUntouchedArray;
    int count = -7;
    array.GetGLfloatArray(elements, count);
    EXPECT_EQ(elements, kUntouchedArray);
    EXPECT_EQ(count, -7);
    EXPECT_EQ(array.GetByteSize(), 0);

    // Types without storage never become valid.
    const GLint source[2] = { 1, 2 };
    for (int type : { 0, 14, 15, 26, 27, -1, 1000 }) {
        GLValue none{ GLType(type) };
        none.SetGLint(1);
        none.SetGLuint(1);
        none.SetGLfloat(1);
        none.SetGLintArray(source, 2);
        EXPECT_FALSE(none.IsValid()) << type;
        EXPECT_EQ(none.GetCount(), 0) << type;
        EXPECT_EQ(none.GetByteSize(), 0) << type;
    }
}

TEST(GLValue, ConstructorsGiveTheirTypes)
{
    const std::pair<GLValue, int> rows[] = {
        { GLValue(GLbyte(-3)), GLType_GLbyte }, { GLValue(GLshort(-3)), GLType_GLshort },
        { GLValue(GLint(-3)), GLType_GLint }, { GLValue(GLfloat(0.5f)), GLType_GLfloat },
        { GLValue(GLclampf(0.5f), 0), GLType_GLclampf }, { GLValue(GLdouble(0.5)), GLType_GLdouble },
        { GLValue(GLushort(3)), GLType_GLushort },
        // The unsigned constructor keeps only its own three types.
        { GLValue(GLuint(5), GLType_GLclampf), GLType_GLuint }, { GLValue(GLuint(5), GLType_GLint), GLType_GLuint },
        { GLValue(GLuint(5), GLType_GLenum), GLType_GLenum },
        { GLValue(GLuint(5), GLType_GLbitfield), GLType_GLbitfield },
        { GLValue(GLubyte(7), GLType_GLboolean), GLType_GLboolean },
        { GLValue(GLubyte(7), GLType_GLint), GLType_GLubyte },
        // The array constructors, of one element here.
        { GLValue(new GLbyte[1](), 1), GLType_GLbytePtr }, { GLValue(new GLshort[1](), 1), GLType_GLshortPtr },
        { GLValue(new GLint[1](), 1), GLType_GLintPtr }, { GLValue(new GLubyte[1](), 1), GLType_GLubytePtr },
        { GLValue(new GLuint[1](), 1), GLType_GLuintPtr }, { GLValue(new GLdouble[1](), 1), GLType_GLdoublePtr },
    };
    for (const auto& [value, type] : rows) {
        EXPECT_EQ(value.GetType(), type) << type;
        EXPECT_TRUE(value.IsValid()) << type;
        EXPECT_EQ(value.GetCount(), 1) << type;
    }
    GLboolean stored = 0;
    GLValue(GLubyte(7), GLType_GLboolean).GetGLboolean(stored);
    EXPECT_EQ(stored, 7) << "the constructor stores the byte unchanged";

    EXPECT_EQ(GLValue(new GLdouble[3](), 3).GetByteSize(), 24);
}

TEST(GLValue, ArrayConstructorsTakeArraysOver)
{
    GLfloat* floats = new GLfloat[4]{ 1, 2, 3, 4 };
    GLValue value(floats, 4);
    GLfloat* out = nullptr;
    int count = 0;
    value.GetGLfloatArray(out, count);
    EXPECT_EQ(out, floats) << "the getter hands out the value's own array";
    EXPECT_EQ(count, 4);
    EXPECT_EQ(value.GetType(), GLType_GLfloatPtr);
    EXPECT_EQ(value.GetByteSize(), 16);

    // The GLushort array constructor takes no count: it stays 0.
    GLushort* shorts = new GLushort[3]{ 1, 2, 3 };
    GLValue ushorts(shorts);
    GLushort* outShorts = nullptr;
    count = -1;
    ushorts.GetGLushortArray(outShorts, count);
    EXPECT_EQ(outShorts, shorts);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ushorts.GetType(), GLType_GLushortPtr);
    EXPECT_TRUE(ushorts.IsValid());
    EXPECT_EQ(ushorts.GetByteSize(), 0);
}

// ---------------------------------------------------------------------------
// Getters and setters by family

TEST(GLValue, GettersAndSettersServeTheirFamilyOnly)
{
    GLfloat f = -1;
    GLValue(GLclampf(0.25f), 0).GetGLfloat(f);
    EXPECT_EQ(f, 0.25f);
    GLValue clampd(GLType_GLclampd);
    clampd.SetGLdouble(0.75);
    EXPECT_EQ(clampd.ToString(), QStringLiteral("0.75"));
    for (int type : { GLType_GLenum, GLType_GLuint, GLType_GLbitfield }) {
        GLuint u = 0;
        GLValue(GLuint(0x4000), type).GetGLuint(u);
        EXPECT_EQ(u, 0x4000u) << type;
    }

    // No conversion between families.
    GLint i = kUntouched;
    GLValue(GLuint(3), GLType_GLuint).GetGLint(i);
    GLshort s = 11;
    GLValue(GLint(3)).GetGLshort(s);
    GLbyte b = 11;
    GLValue(GLubyte(3), GLType_GLubyte).GetGLbyte(b);
    GLushort us = 11;
    GLValue(GLshort(3)).GetGLushort(us);
    GLboolean ub = 11;
    GLValue(GLbyte(3)).GetGLboolean(ub);
    EXPECT_EQ(i, kUntouched);
    EXPECT_EQ(s, 11);
    EXPECT_EQ(b, 11);
    EXPECT_EQ(us, 11);
    EXPECT_EQ(ub, 11);
    GLValue number(GLType_GLuint);
    number.SetGLint(5);
    number.SetGLfloat(5);
    number.SetGLboolean(5);
    EXPECT_FALSE(number.IsValid());
    number.SetGLuint(4000000000u);
    EXPECT_EQ(number.ToString(), QStringLiteral("4000000000"));

    GLValue clampf(GLType_GLclampf);
    clampf.SetGLfloat(2.5f);
    EXPECT_EQ(clampf.ToString(), QStringLiteral("2.5")) << "GLclampf is not held to 0 to 1";

    // SetGLboolean stores a GLboolean as 0 or 1, a GLubyte unchanged.
    GLValue boolean(GLType_GLboolean);
    boolean.SetGLboolean(7);
    boolean.GetGLboolean(ub);
    EXPECT_EQ(ub, 1);
    GLValue byte(GLType_GLubyte);
    byte.SetGLboolean(7);
    byte.GetGLboolean(ub);
    EXPECT_EQ(ub, 7);
}

TEST(GLValue, ArrayGettersOnScalarsWriteOnlyTheCount)
{
    GLfloat* array = kUntouchedArray;
    int count = 0;
    GLValue(GLint(3)).GetGLfloatArray(array, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(array, kUntouchedArray);
    count = 42;
    GLValue(GLType_GLint).GetGLfloatArray(array, count);
    EXPECT_EQ(count, 42) << "an invalid value writes nothing";
    GLvoid* untouched = reinterpret_cast<GLvoid*>(0x20);
    count = 0;
    GLValue(GLdouble(1)).GetPointer(untouched, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(untouched, reinterpret_cast<GLvoid*>(0x20));

    // GetPointer serves every array type with the value's own array.
    GLValue clampd(GLType_GLclampdPtr);
    const GLdouble source[3] = { 1.5, 2.5, 3.5 };
    clampd.SetGLdoubleArray(source, 3);
    GLvoid* pointer = nullptr;
    GLdouble* doubles = nullptr;
    clampd.GetPointer(pointer, count);
    clampd.GetGLdoubleArray(doubles, count);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(static_cast<GLvoid*>(doubles), pointer);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(static_cast<GLdouble*>(pointer)[2], 3.5);
}

TEST(GLValue, ArraySetterCopiesTheSource)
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

    // A shorter array replaces the old one; a null source changes nothing.
    value.SetGLintArray(source + 2, 1);
    value.SetGLintArray(nullptr, 5);
    EXPECT_EQ(value.ToString(), QStringLiteral("6"));
    value.SetGLintArray(source, 0);
    EXPECT_TRUE(value.IsValid());
    EXPECT_EQ(value.GetCount(), 0);

    GLValue uints(GLType_GLuintPtr);
    uints.SetGLintArray(source, 2);
    EXPECT_FALSE(uints.IsValid()) << "no array of another family";
    GLValue clampf(GLType_GLclampfPtr);
    const GLfloat floats[2] = { 0.5f, 1.5f };
    clampf.SetGLfloatArray(floats, 2);
    EXPECT_EQ(clampf.ToString(), QStringLiteral("0.5 1.5"));
}

// ---------------------------------------------------------------------------
// Housekeeping and copying

TEST(GLValue, FreeArrayClearAndReset)
{
    GLValue freed(new GLfloat[2]{ 1, 2 }, 2);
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

    GLValue cleared(new GLint[2]{ 1, 2 }, 2);
    cleared.Clear();
    EXPECT_EQ(cleared.GetCount(), 0);
    EXPECT_EQ(cleared.GetByteSize(), 0);
    EXPECT_EQ(cleared.GetType(), GLType_GLintPtr);
    cleared = GLValue(new GLint[1]{ 5 }, 1);
    EXPECT_EQ(cleared.ToString(), QStringLiteral("5")) << "a cleared value is rebuilt by assignment";

    GLValue reset(GLint(4));
    reset.Reset();
    EXPECT_FALSE(reset.IsValid());
    EXPECT_EQ(reset.GetCount(), 0);
    EXPECT_EQ(reset.GetType(), GLType_GLint);
}

TEST(GLValue, CopiesAreIndependentAndDeep)
{
    GLValue source(new GLfloat[3]{ 1, 2, 3 }, 3);
    GLValue target(GLType_GLint);
    target = source;
    GLfloat* a = nullptr;
    GLfloat* b = nullptr;
    int count = 0;
    source.GetGLfloatArray(a, count);
    target.GetGLfloatArray(b, count);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    a[0] = 100;
    EXPECT_EQ(target.ToString(), QStringLiteral("1 2 3"));
    EXPECT_EQ(target.GetType(), GLType_GLfloatPtr);

    // Assigning an invalid value or the value itself changes nothing.
    GLValue number(GLint(7));
    number = GLValue(GLType_GLfloat);
    GLValue& alias = number;
    number = alias;
    EXPECT_EQ(number.GetType(), GLType_GLint);
    EXPECT_EQ(number.ToString(), QStringLiteral("7"));

    GLValue bits(GLuint(0x4100), GLType_GLbitfield);
    EXPECT_TRUE(GLValue(bits).IsEqual(bits));
    GLValue emptyArray(GLType_GLdoublePtr);
    emptyArray.SetGLdoubleArray(&kDoubleZero, 0);
    GLValue arrayCopy(emptyArray);
    EXPECT_TRUE(arrayCopy.IsValid()) << "a valid empty array copies as valid";
    EXPECT_EQ(arrayCopy.GetType(), GLType_GLdoublePtr);
    EXPECT_EQ(arrayCopy.GetCount(), 0);

    // The copy of an invalid value has no type of its own, and is safe to use.
    GLValue invalid(GLType_GLfloatPtr);
    GLValue invalidCopy(invalid);
    EXPECT_EQ(invalidCopy.GetType(), GLType_Any);
    EXPECT_FALSE(invalidCopy.IsValid());
    EXPECT_EQ(invalidCopy.ToString(), QStringLiteral("0"));
    EXPECT_FALSE(invalidCopy.FromString(QStringLiteral("1")));
    invalidCopy = GLValue(GLint(3));
    EXPECT_EQ(invalidCopy.GetType(), GLType_GLint);
}

// ---------------------------------------------------------------------------
// Equality and OR

TEST(GLValue, IsEqualComparesValidScalarsOfOneType)
{
    EXPECT_TRUE(GLValue(GLuint(4), GLType_GLenum).IsEqual(GLValue(GLuint(4), GLType_GLenum)));
    EXPECT_FALSE(GLValue(GLuint(4), GLType_GLenum).IsEqual(GLValue(GLuint(4), GLType_GLuint)));
    EXPECT_FALSE(GLValue(GLuint(4), GLType_GLenum).IsEqual(GLValue(GLuint(5), GLType_GLenum)));
    EXPECT_TRUE(GLValue(0.1f).IsEqual(GLValue(0.1f)));
    EXPECT_FALSE(GLValue(0.1f).IsEqual(GLValue(0.1000001f)));
    EXPECT_FALSE(GLValue(GLType_GLint).IsEqual(GLValue(GLType_GLint)));
    GLValue a(new GLfloat[2]{ 1, 2 }, 2);
    EXPECT_FALSE(a.IsEqual(GLValue(new GLfloat[2]{ 1, 2 }, 2))) << "arrays never compare equal";
    EXPECT_FALSE(a.IsEqual(a));
}

TEST(GLValue, BitwiseOrTakesOnlyTwoValidBitfields)
{
    GLValue bits(GLuint(1), GLType_GLbitfield);
    GLValue high(GLuint(256), GLType_GLbitfield);
    std::unique_ptr<GLValue> result(GLValue::BitwiseOr(&bits, &high));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetType(), GLType_GLbitfield);
    EXPECT_EQ(result->GetCount(), 1);
    EXPECT_EQ(result->ToString(), QStringLiteral("257"));

    GLValue enumValue(GLuint(2), GLType_GLenum);
    GLValue invalid(GLType_GLbitfield);
    GLValue number(GLuint(2), GLType_GLuint);
    EXPECT_EQ(GLValue::BitwiseOr(&bits, &enumValue), nullptr);
    EXPECT_EQ(GLValue::BitwiseOr(&enumValue, &bits), nullptr);
    EXPECT_EQ(GLValue::BitwiseOr(&bits, &invalid), nullptr);
    EXPECT_EQ(GLValue::BitwiseOr(&invalid, &bits), nullptr);
    EXPECT_EQ(GLValue::BitwiseOr(&bits, &number), nullptr);
}

// ---------------------------------------------------------------------------
// GLTypes

TEST(GLTypes, NamesAndCodes)
{
    GLTypes* types = GLTypes::GetInstance();
    EXPECT_EQ(types->TypeToName(1), QStringLiteral("GLenum"));
    EXPECT_EQ(types->TypeToName(14), QStringLiteral("GLvoid*"));
    EXPECT_EQ(types->TypeToName(25), QStringLiteral("GLuint*"));
    for (int type : { 0, 26, -1 })
        EXPECT_EQ(types->TypeToName(type), QString()) << type;
    // Every listed name reads back as its code; "GLvoid*" is not listed.
    for (int type = 1; type <= 25; ++type)
        EXPECT_EQ(types->TypeFromName(types->TypeToName(type)), type == 14 ? 26 : type);
    for (const char* name : { "", "glenum", " GLint" })
        EXPECT_EQ(types->TypeFromName(QString::fromLatin1(name)), 26) << name;

    QStringList names{ "stale" };
    types->GetTypeNames(names);
    const QStringList expected = {
        "GLenum",   "GLboolean", "GLbyte",    "GLshort",   "GLint",     "GLfloat",    "GLclampf", "GLdouble",
        "GLclampd", "GLubyte",   "GLushort",  "GLuint",    "GLbitfield", "GLboolean*", "GLbyte*", "GLshort*",
        "GLint*",   "GLfloat*",  "GLclampf*", "GLdouble*", "GLclampd*", "GLubyte*",   "GLushort*", "GLuint*",
    };
    EXPECT_EQ(names, expected);

    GLTypes::DestroyInstance();
    GLTypes::DestroyInstance();
    EXPECT_EQ(GLTypes::GetInstance()->TypeToName(5), QStringLiteral("GLint"));
}
