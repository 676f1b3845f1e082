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
