// GLValue storage, typed access, copying, equality and OR; GLTypes names.
#include <gtest/gtest.h>

#include <memory>

#include "core/GLTypes.h"
#include "core/GLValue.h"

namespace {

// The out-parameter sentinel: a getter that must not write leaves it.
const GLint kUntouchedInt = -12345;

} // namespace

// ---------------------------------------------------------------------------
// Construction

TEST(GLValue, EmptyValueOfTypeIsNotValidUntilSet)
{
    GLValue value(GLType_GLint);
    EXPECT_FALSE(value.IsValid());
    EXPECT_EQ(value.GetType(), GLType_GLint);
    EXPECT_EQ(value.GetCount(), 0);
    GLint out = kUntouchedInt;
    value.GetGLint(out);
    EXPECT_EQ(out, kUntouchedInt);

    value.SetGLint(7);
    EXPECT_TRUE(value.IsValid());
    EXPECT_EQ(value.GetCount(), 1);
    value.GetGLint(out);
    EXPECT_EQ(out, 7);
}

TEST(GLValue, EmptyArrayValueHoldsNoArray)
{
    GLValue value(GLType_GLfloatPtr);
    EXPECT_FALSE(value.IsValid());
    EXPECT_EQ(value.GetCount(), 0);
    EXPECT_EQ(value.GetByteSize(), 0);
    GLfloat* array = reinterpret_cast<GLfloat*>(0x1);
    int count = -7;
    value.GetGLfloatArray(array, count);
    EXPECT_EQ(array, reinterpret_cast<GLfloat*>(0x1));
    EXPECT_EQ(count, -7);
}

TEST(GLValue, ScalarConstructorsGiveTheirTypes)
{
    EXPECT_EQ(GLValue(GLbyte(-3)).GetType(), GLType_GLbyte);
    EXPECT_EQ(GLValue(GLshort(-3)).GetType(), GLType_GLshort);
    EXPECT_EQ(GLValue(GLint(-3)).GetType(), GLType_GLint);
    EXPECT_EQ(GLValue(GLfloat(0.5f)).GetType(), GLType_GLfloat);
    EXPECT_EQ(GLValue(GLclampf(0.5f), 0).GetType(), GLType_GLclampf);
    EXPECT_EQ(GLValue(GLdouble(0.5)).GetType(), GLType_GLdouble);
    EXPECT_EQ(GLValue(GLushort(3)).GetType(), GLType_GLushort);

    GLValue scalar(GLint(9));
    EXPECT_TRUE(scalar.IsValid());
    EXPECT_EQ(scalar.GetCount(), 1);
}

TEST(GLValue, UnsignedConstructorKeepsOnlyItsOwnTypes)
{
    EXPECT_EQ(GLValue(GLuint(5), GLType_GLclampf).GetType(), GLType_GLuint);
    EXPECT_EQ(GLValue(GLuint(5), GLType_GLint).GetType(), GLType_GLuint);
    EXPECT_EQ(GLValue(GLuint(5), GLType_GLenum).GetType(), GLType_GLenum);
    EXPECT_EQ(GLValue(GLuint(5), GLType_GLbitfield).GetType(), GLType_GLbitfield);
    EXPECT_EQ(GLValue(GLuint(5), GLType_GLuint).GetType(), GLType_GLuint);
}

TEST(GLValue, UnsignedByteConstructorMakesBooleanOrUnsignedByte)
{
    GLValue boolean(GLubyte(7), GLType_GLboolean);
    EXPECT_EQ(boolean.GetType(), GLType_GLboolean);
    GLboolean stored = 0;
    boolean.GetGLboolean(stored);
    EXPECT_EQ(stored, 7) << "the constructor stores the byte unchanged";

    GLValue other(GLubyte(7), GLType_GLint);
    EXPECT_EQ(other.GetType(), GLType_GLubyte);
}

TEST(GLValue, SetBooleanNormalisesOnlyBooleans)
{
    GLValue boolean(GLType_GLboolean);
    boolean.SetGLboolean(7);
    GLboolean out = 99;
    boolean.GetGLboolean(out);
    EXPECT_EQ(out, 1);
    boolean.SetGLboolean(0);
    boolean.GetGLboolean(out);
    EXPECT_EQ(out, 0);

    GLValue byte(GLType_GLubyte);
    byte.SetGLboolean(7);
    byte.GetGLboolean(out);
    EXPECT_EQ(out, 7);
}

TEST(GLValue, ArrayConstructorsTakeArraysOver)
{
    GLfloat* floats = new GLfloat[4]{ 1, 2, 3, 4 };
    GLValue value(floats, 4);
    EXPECT_EQ(value.GetType(), GLType_GLfloatPtr);
    EXPECT_TRUE(value.IsValid());
    EXPECT_EQ(value.GetCount(), 4);
    EXPECT_EQ(value.GetByteSize(), 16);
    GLfloat* out = nullptr;
    int count = 0;
    value.GetGLfloatArray(out, count);
    EXPECT_EQ(out, floats) << "the getter hands out the value's own array";
    EXPECT_EQ(count, 4);

    EXPECT_EQ(GLValue(new GLbyte[1](), 1).GetType(), GLType_GLbytePtr);
    EXPECT_EQ(GLValue(new GLshort[1](), 1).GetType(), GLType_GLshortPtr);
    EXPECT_EQ(GLValue(new GLint[1](), 1).GetType(), GLType_GLintPtr);
    EXPECT_EQ(GLValue(new GLdouble[1](), 1).GetType(), GLType_GLdoublePtr);
    EXPECT_EQ(GLValue(new GLubyte[1](), 1).GetType(), GLType_GLubytePtr);
    EXPECT_EQ(GLValue(new GLuint[1](), 1).GetType(), GLType_GLuintPtr);
    EXPECT_EQ(GLValue(new GLdouble[3](), 3).GetByteSize(), 24);
}

TEST(GLValue, UnsignedShortArrayConstructorKeepsCountZero)
{
    GLushort* shorts = new GLushort[3]{ 1, 2, 3 };
    GLValue value(shorts);
    EXPECT_EQ(value.GetType(), GLType_GLushortPtr);
    EXPECT_TRUE(value.IsValid());
    EXPECT_EQ(value.GetCount(), 0);
    EXPECT_EQ(value.GetByteSize(), 0);
    GLushort* out = nullptr;
    int count = -1;
    value.GetGLushortArray(out, count);
    EXPECT_EQ(out, shorts);
    EXPECT_EQ(count, 0);
}

TEST(GLValue, TypesWithoutStorageNeverBecomeValid)
{
    for (int type : { 0, 14, 15, 26, 27, -1, 1000 }) {
        GLValue value{ GLType(type) };
        value.SetGLint(1);
        value.SetGLuint(1);
        value.SetGLfloat(1);
        const GLint source[2] = { 1, 2 };
        value.SetGLintArray(source, 2);
        EXPECT_FALSE(value.IsValid()) << type;
        EXPECT_EQ(value.GetCount(), 0) << type;
        EXPECT_EQ(value.GetByteSize(), 0) << type;
    }
}

// ---------------------------------------------------------------------------
// Getters and setters by family

TEST(GLValue, ScalarGettersReadTheirFamilyOnly)
{
    GLfloat f = -1;
    GLValue(GLclampf(0.25f), 0).GetGLfloat(f);
    EXPECT_EQ(f, 0.25f);

    GLValue clampd(GLType_GLclampd);
    clampd.SetGLdouble(0.75);
    GLdouble d = -1;
    clampd.GetGLdouble(d);
    EXPECT_EQ(d, 0.75);

    for (int type : { GLType_GLenum, GLType_GLuint, GLType_GLbitfield }) {
        GLuint u = 0;
        GLValue(GLuint(0x4000), type).GetGLuint(u);
        EXPECT_EQ(u, 0x4000u) << type;
    }

    GLint i = kUntouchedInt;
    GLValue(GLuint(3), GLType_GLuint).GetGLint(i);
    EXPECT_EQ(i, kUntouchedInt) << "no conversion between families";

    GLshort s = 11;
    GLValue(GLint(3)).GetGLshort(s);
    EXPECT_EQ(s, 11);
    GLbyte b = 11;
    GLValue(GLubyte(3), GLType_GLubyte).GetGLbyte(b);
    EXPECT_EQ(b, 11);
    GLushort us = 11;
    GLValue(GLshort(3)).GetGLushort(us);
    EXPECT_EQ(us, 11);
    GLboolean ub = 11;
    GLValue(GLbyte(3)).GetGLboolean(ub);
    EXPECT_EQ(ub, 11);
}

TEST(GLValue, SettersIgnoreOtherFamilies)
{
    GLValue value(GLType_GLuint);
    value.SetGLint(5);
    value.SetGLfloat(5);
    value.SetGLboolean(5);
    EXPECT_FALSE(value.IsValid());
    value.SetGLuint(4000000000u);
    EXPECT_TRUE(value.IsValid());
    GLuint u = 0;
    value.GetGLuint(u);
    EXPECT_EQ(u, 4000000000u);

    GLValue clampf(GLType_GLclampf);
    clampf.SetGLfloat(2.5f);
    GLfloat f = 0;
    clampf.GetGLfloat(f);
    EXPECT_EQ(f, 2.5f) << "GLclampf is not held to 0 to 1";
}

TEST(GLValue, ArrayGetterOnScalarWritesOnlyTheCount)
{
    GLValue scalar(GLint(3));
    GLfloat* array = reinterpret_cast<GLfloat*>(0x10);
    int count = 0;
    scalar.GetGLfloatArray(array, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(array, reinterpret_cast<GLfloat*>(0x10));

    GLValue invalid(GLType_GLint);
    count = 42;
    invalid.GetGLfloatArray(array, count);
    EXPECT_EQ(count, 42);
    EXPECT_EQ(array, reinterpret_cast<GLfloat*>(0x10));
}

TEST(GLValue, GetPointerServesEveryArrayType)
{
    GLValue clampd(GLType_GLclampdPtr);
    const GLdouble source[3] = { 1.5, 2.5, 3.5 };
    clampd.SetGLdoubleArray(source, 3);
    GLvoid* pointer = nullptr;
    int count = 0;
    clampd.GetPointer(pointer, count);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(static_cast<GLdouble*>(pointer)[2], 3.5);
    GLdouble* doubles = nullptr;
    clampd.GetGLdoubleArray(doubles, count);
    EXPECT_EQ(static_cast<GLvoid*>(doubles), pointer);

    GLValue scalar(GLdouble(1));
    GLvoid* untouched = reinterpret_cast<GLvoid*>(0x20);
    count = 0;
    scalar.GetPointer(untouched, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(untouched, reinterpret_cast<GLvoid*>(0x20));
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
    ASSERT_NE(array, nullptr);
    EXPECT_NE(array, source);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(array[0], 4);
    EXPECT_EQ(array[2], 6);
    EXPECT_EQ(value.GetByteSize(), 12);

    // Replacing with a shorter array frees the old one and takes the new count.
    const GLint shorter[1] = { 8 };
    value.SetGLintArray(shorter, 1);
    value.GetGLintArray(array, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(array[0], 8);
}

TEST(GLValue, ArraySetterWithNoElementsGivesValidEmptyArray)
{
    GLValue value(GLType_GLintPtr);
    const GLint source[1] = { 1 };
    value.SetGLintArray(source, 0);
    EXPECT_TRUE(value.IsValid());
    EXPECT_EQ(value.GetCount(), 0);
}

TEST(GLValue, ArraySetterRefusesOtherFamiliesAndNullSources)
{
    GLValue uints(GLType_GLuintPtr);
    const GLint source[2] = { 1, 2 };
    uints.SetGLintArray(source, 2);
    EXPECT_FALSE(uints.IsValid());

    GLValue ints(GLType_GLintPtr);
    ints.SetGLintArray(source, 2);
    ints.SetGLintArray(nullptr, 5);
    EXPECT_TRUE(ints.IsValid());
    EXPECT_EQ(ints.GetCount(), 2) << "a null source changes nothing";

    GLValue clampf(GLType_GLclampfPtr);
    const GLfloat floats[2] = { 0.5f, 1.5f };
    clampf.SetGLfloatArray(floats, 2);
    EXPECT_TRUE(clampf.IsValid());
    EXPECT_EQ(clampf.GetCount(), 2);
}

// ---------------------------------------------------------------------------
// Housekeeping

TEST(GLValue, FreeArrayKeepsTypeAndValidFlag)
{
    GLValue value(new GLfloat[2]{ 1, 2 }, 2);
    value.FreeArray();
    EXPECT_EQ(value.GetCount(), 0);
    EXPECT_TRUE(value.IsValid());
    EXPECT_EQ(value.GetType(), GLType_GLfloatPtr);
    GLfloat* array = reinterpret_cast<GLfloat*>(0x30);
    int count = 5;
    value.GetGLfloatArray(array, count);
    EXPECT_EQ(array, nullptr);
    EXPECT_EQ(count, 0);
    const GLfloat again[1] = { 3 };
    value.SetGLfloatArray(again, 1);
    EXPECT_EQ(value.GetCount(), 1);
}

TEST(GLValue, ClearReleasesStorageAndKeepsType)
{
    GLValue value(new GLint[2]{ 1, 2 }, 2);
    value.Clear();
    EXPECT_EQ(value.GetCount(), 0);
    EXPECT_EQ(value.GetType(), GLType_GLintPtr);
    EXPECT_EQ(value.GetByteSize(), 0);
    // A cleared value is rebuilt by assignment.
    GLValue source(new GLint[1]{ 5 }, 1);
    value = source;
    GLint* array = nullptr;
    int count = 0;
    value.GetGLintArray(array, count);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array[0], 5);
}

TEST(GLValue, ResetMakesTheValueInvalid)
{
    GLValue value(GLint(4));
    value.Reset();
    EXPECT_FALSE(value.IsValid());
    EXPECT_EQ(value.GetCount(), 0);
    EXPECT_EQ(value.GetType(), GLType_GLint);
}

// ---------------------------------------------------------------------------
// Copying

TEST(GLValue, AssignmentMakesAnIndependentDeepCopy)
{
    GLValue source(new GLfloat[3]{ 1, 2, 3 }, 3);
    GLValue target(GLType_GLint);
    target = source;
    EXPECT_TRUE(target.IsValid());
    EXPECT_EQ(target.GetType(), GLType_GLfloatPtr);
    EXPECT_EQ(target.GetCount(), 3);
    GLfloat* a = nullptr;
    GLfloat* b = nullptr;
    int count = 0;
    source.GetGLfloatArray(a, count);
    target.GetGLfloatArray(b, count);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    a[0] = 100;
    EXPECT_EQ(b[0], 1);
}

TEST(GLValue, AssigningInvalidOrSelfChangesNothing)
{
    GLValue target(GLint(7));
    GLValue invalid(GLType_GLfloat);
    target = invalid;
    EXPECT_EQ(target.GetType(), GLType_GLint);
    EXPECT_TRUE(target.IsValid());
    GLint out = 0;
    target.GetGLint(out);
    EXPECT_EQ(out, 7);

    GLValue& alias = target;
    target = alias;
    target.GetGLint(out);
    EXPECT_EQ(out, 7);
}

TEST(GLValue, CopyConstructorCopiesScalarsAndArrays)
{
    GLValue scalar(GLuint(0x4100), GLType_GLbitfield);
    GLValue copy(scalar);
    EXPECT_EQ(copy.GetType(), GLType_GLbitfield);
    EXPECT_TRUE(copy.IsEqual(scalar));

    GLValue emptyArray(GLType_GLdoublePtr);
    const GLdouble none[1] = { 0 };
    emptyArray.SetGLdoubleArray(none, 0);
    GLValue arrayCopy(emptyArray);
    EXPECT_TRUE(arrayCopy.IsValid());
    EXPECT_EQ(arrayCopy.GetType(), GLType_GLdoublePtr);
    EXPECT_EQ(arrayCopy.GetCount(), 0);
}

TEST(GLValue, CopyOfInvalidValueIsSafeToUse)
{
    GLValue invalid(GLType_GLfloatPtr);
    GLValue copy(invalid);
    EXPECT_EQ(copy.GetType(), GLType_Any);
    EXPECT_FALSE(copy.IsValid());
    EXPECT_EQ(copy.GetCount(), 0);
    EXPECT_EQ(copy.ToString(), QStringLiteral("0"));
    EXPECT_FALSE(copy.FromString(QStringLiteral("1")));
    copy = GLValue(GLint(3));
    EXPECT_EQ(copy.GetType(), GLType_GLint);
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
    GLValue b(new GLfloat[2]{ 1, 2 }, 2);
    EXPECT_FALSE(a.IsEqual(b)) << "arrays never compare equal";
    EXPECT_FALSE(a.IsEqual(a));
}

TEST(GLValue, BitwiseOrCombinesTwoValidBitfields)
{
    GLValue left(GLuint(1), GLType_GLbitfield);
    GLValue right(GLuint(256), GLType_GLbitfield);
    std::unique_ptr<GLValue> result(GLValue::BitwiseOr(&left, &right));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetType(), GLType_GLbitfield);
    EXPECT_EQ(result->GetCount(), 1);
    EXPECT_TRUE(result->IsValid());
    GLuint bits = 0;
    result->GetGLuint(bits);
    EXPECT_EQ(bits, 257u);
}

TEST(GLValue, BitwiseOrRefusesOtherOperands)
{
    GLValue bits(GLuint(1), GLType_GLbitfield);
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

TEST(GLTypes, NamesOfTheCodes)
{
    GLTypes* types = GLTypes::GetInstance();
    EXPECT_EQ(types->TypeToName(1), QStringLiteral("GLenum"));
    EXPECT_EQ(types->TypeToName(13), QStringLiteral("GLbitfield"));
    EXPECT_EQ(types->TypeToName(14), QStringLiteral("GLvoid*"));
    EXPECT_EQ(types->TypeToName(15), QStringLiteral("GLboolean*"));
    EXPECT_EQ(types->TypeToName(25), QStringLiteral("GLuint*"));
    EXPECT_EQ(types->TypeToName(0), QString());
    EXPECT_EQ(types->TypeToName(26), QString());
    EXPECT_EQ(types->TypeToName(-1), QString());
}

TEST(GLTypes, FromNameReadsTheTwentyFourVariableTypes)
{
    GLTypes* types = GLTypes::GetInstance();
    EXPECT_EQ(types->TypeFromName(QStringLiteral("GLclampd*")), 22);
    EXPECT_EQ(types->TypeFromName(QStringLiteral("GLboolean*")), 15);
    EXPECT_EQ(types->TypeFromName(QStringLiteral("GLenum")), 1);
    EXPECT_EQ(types->TypeFromName(QStringLiteral("GLvoid*")), 26);
    EXPECT_EQ(types->TypeFromName(QString()), 26);
    EXPECT_EQ(types->TypeFromName(QStringLiteral("glenum")), 26);
    EXPECT_EQ(types->TypeFromName(QStringLiteral(" GLint")), 26);
    for (int type = 1; type <= 25; ++type) {
        if (type == 14)
            continue;
        EXPECT_EQ(types->TypeFromName(types->TypeToName(type)), type);
    }
}

TEST(GLTypes, TypeNamesListReplacesTheListContents)
{
    QStringList names;
    names << QStringLiteral("stale") << QStringLiteral("entries");
    GLTypes::GetInstance()->GetTypeNames(names);
    const QStringList expected = {
        "GLenum",   "GLboolean", "GLbyte",     "GLshort",    "GLint",   "GLfloat",   "GLclampf",  "GLdouble",
        "GLclampd", "GLubyte",   "GLushort",   "GLuint",     "GLbitfield", "GLboolean*", "GLbyte*", "GLshort*",
        "GLint*",   "GLfloat*",  "GLclampf*",  "GLdouble*",  "GLclampd*", "GLubyte*",  "GLushort*", "GLuint*",
    };
    EXPECT_EQ(names, expected);
}

TEST(GLTypes, DestroyedInstanceIsMadeAnew)
{
    GLTypes* first = GLTypes::GetInstance();
    EXPECT_EQ(GLTypes::GetInstance(), first);
    GLTypes::DestroyInstance();
    GLTypes::DestroyInstance();
    EXPECT_NE(GLTypes::GetInstance(), nullptr);
    EXPECT_EQ(GLTypes::GetInstance()->TypeToName(5), QStringLiteral("GLint"));
}
