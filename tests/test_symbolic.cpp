// Named values, the read-only Bitfield and the sets of allowed constants.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "CoreTestSupport.h"
#include "core/GLValue.h"
#include "core/SymbolicValue.h"

using CoreTest::BitsOf;

// Texts in failure messages as text.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Builds a heap-held constant so cases can pass raw pointers from get() that stay valid until the
// test ends; the type defaults to GLenum, as for most named constants.
std::unique_ptr<SymbolicValue> Named(const char* name, GLuint number, GLType type = GLType_GLenum)
{
    return std::make_unique<SymbolicValue>(QString::fromLatin1(name), new GLValue(number, type));
}

} // namespace

TEST(SymbolicValue, SetValueFromCopiesDeeplyAndIsSameComparesIdentity)
{
    // The source holds the two floats 1 and 2 and the target starts as a GLint 0, so the copy must
    // change the target's type as well as its contents.
    SymbolicValue source("a", new GLValue(new GLfloat[2] { 1, 2 }, 2));
    SymbolicValue target("b", new GLValue(GLint(0)));
    target.SetValueFrom(&source);
    // Different pointers show that the target got its own GLValue rather than sharing the
    // source's.
    EXPECT_NE(target.GetValue(), source.GetValue());
    EXPECT_EQ(target.GetValue()->GetType(), GLType_GLfloatPtr);
    EXPECT_EQ(target.GetName(), QStringLiteral("b"));
    EXPECT_FALSE(target.IsSame(&source)) << "equal contents are not the same value";
    EXPECT_TRUE(source.IsSame(&source));
    // A later change of the source leaves the copy as it was.
    const GLfloat changed[3] = { 7, 8, 9 };
    source.GetValue()->SetGLfloatArray(changed, 3);
    EXPECT_EQ(target.GetValue()->ToString(), QStringLiteral("1 2"));
    GLValue* before = target.GetValue();
    // A null source is ignored: the target keeps the same GLValue pointer.
    target.SetValueFrom(nullptr);
    EXPECT_EQ(target.GetValue(), before);
    // A default-made value holds nothing.
    const SymbolicValue nothing;
    EXPECT_EQ(nothing.GetValue(), nullptr);
    EXPECT_EQ(nothing.GetName(), QString());
}

TEST(SymbolicValue, HasNameWantsATextThatIsNeitherNullNorEmpty)
{
    // A null text and an empty text both fail, while a single blank counts as a name.
    EXPECT_FALSE(SymbolicValue::HasName(QString()));
    EXPECT_FALSE(SymbolicValue::HasName(QStringLiteral("")));
    EXPECT_TRUE(SymbolicValue::HasName(QStringLiteral(" ")));
    EXPECT_TRUE(SymbolicValue::HasName(QStringLiteral("x")));
}

TEST(SymbolicValue, CanConvertAsksTheHeldValue)
{
    const SymbolicValue boolean(QStringLiteral("b"), new GLValue(GLType_GLboolean));
    const SymbolicValue enumValue(QStringLiteral("e"), new GLValue(GLType_GLenum));
    // The held GLValue decides the answer: a boolean takes its constant's name but not other
    // words, and an enum refuses even a number.
    EXPECT_TRUE(boolean.CanConvert(QStringLiteral("GL_TRUE")));
    EXPECT_FALSE(boolean.CanConvert(QStringLiteral("yes")));
    EXPECT_FALSE(enumValue.CanConvert(QStringLiteral("1")));
}

TEST(Bitfield, NamesAndOrsItsConstantsAndStaysReadOnly)
{
    // With both constants the expected bits are 0x4000 | 0x0100 = 0x4100.
    auto color = Named("GL_COLOR_BUFFER_BIT", 0x4000, GLType_GLbitfield);
    auto depth = Named("GL_DEPTH_BUFFER_BIT", 0x0100, GLType_GLbitfield);
    // Constants without an unsigned value are named but add nothing.
    SymbolicValue invalid("B", new GLValue(GLType_GLbitfield));
    SymbolicValue floating("C", new GLValue(8.0f));
    // Each case gives the constants in order, the name expected from joining them with " | ", and
    // the OR of their bits.
    const struct
    {
        QVector<SymbolicValue*> constants;
        const char* name;
        GLuint bits;
    } cases[] = {
        { { color.get(), depth.get() }, "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT", 0x4100 },
        { {}, "", 0 },
        { { color.get(), &invalid, &floating }, "GL_COLOR_BUFFER_BIT | B | C", 0x4000 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty list gives an empty name and 0. In the third case, B has no value and C is a
        // float, so only 0x4000 remains.
        const Bitfield bits(c.constants);
        EXPECT_EQ(bits.GetName(), QString::fromLatin1(c.name));
        EXPECT_EQ(bits.GetValue()->GetType(), GLType_GLbitfield);
        EXPECT_EQ(BitsOf(bits.GetValue()), c.bits);
    }
    // After building, both SetValue and SetValueFrom are ignored: the same GLValue stays, and it
    // still holds depth's 0x100 rather than 9 or color's 0x4000.
    Bitfield bits({ depth.get() });
    GLValue* held = bits.GetValue();
    std::unique_ptr<GLValue> offered(new GLValue(GLuint(9), GLType_GLbitfield));
    bits.SetValue(offered.get()); // the offered value stays the caller's
    EXPECT_EQ(bits.GetValue(), held);
    bits.SetValueFrom(color.get());
    EXPECT_EQ(bits.GetValue(), held);
    EXPECT_EQ(BitsOf(bits.GetValue()), 0x100u);
}

TEST(DefineSet, RefusesRepeatsAndFindsTheFirstMatch)
{
    // GL_POINTS and GL_NONE share the number 0, and sameName is a different object with an already
    // held name.
    auto lines = Named("GL_LINES", 1);
    auto points = Named("GL_POINTS", 0);
    auto none = Named("GL_NONE", 0);
    auto sameName = Named("GL_POINTS", 0);
    auto later = Named("GL_TRIANGLES", 4);
    DefineSet set;
    // The list starts with a stale entry to show that GetNames clears it before filling.
    QStringList names { "stale" };
    set.GetNames(names);
    EXPECT_EQ(names, QStringList());
    // Equal numbers under different names are both kept; a held name is refused; a locked set takes no more.
    const struct
    {
        const char* what;
        SymbolicValue* constant;
        bool lockFirst;
        bool added;
    } adds[] = {
        { "a first constant", lines.get(), false, true },
        { "a second constant", points.get(), false, true },
        { "an equal number under another name", none.get(), false, true },
        { "a held constant", points.get(), false, false },
        { "a held name", sameName.get(), false, false },
        { "a locked set", later.get(), true, false },
    };
    // The adds run in order against one set, so each result depends on the ones before it; the
    // lock comes only before the last add.
    for (const auto& add : adds) {
        SCOPED_TRACE(add.what);
        if (add.lockFirst)
            set.Lock();
        const bool added = set.Add(add.constant);
        EXPECT_EQ(added, add.added);
    }
    set.GetNames(names);
    // Names come back in the order they were added, and GL_TRIANGLES is missing because the set
    // was locked.
    EXPECT_EQ(names, QStringList({ "GL_LINES", "GL_POINTS", "GL_NONE" }));
    GLValue* found = nullptr;
    const bool foundPoints = set.FindValueByName("GL_POINTS", found);
    EXPECT_TRUE(foundPoints);
    EXPECT_EQ(found, points->GetValue());
    const bool foundSmallLetters = set.FindValueByName("gl_lines", found);
    EXPECT_FALSE(foundSmallLetters) << "names are case-sensitive";
    EXPECT_EQ(found, points->GetValue()) << "a miss leaves the out-parameter";
    QString name;
    const GLValue zero(GLuint(0), GLType_GLenum);
    const GLValue otherType(GLuint(1), GLType_GLuint);
    // Both GL_POINTS and GL_NONE hold 0, and the one added first is returned.
    const bool foundZero = set.FindNameByValue(&zero, name);
    EXPECT_TRUE(foundZero);
    EXPECT_EQ(name, QStringLiteral("GL_POINTS"));
    // Number 1 as a GLuint does not match GL_LINES, a GLenum 1, so the type is part of the match;
    // the name keeps its earlier value.
    const bool foundOtherType = set.FindNameByValue(&otherType, name);
    EXPECT_FALSE(foundOtherType);
    EXPECT_EQ(name, QStringLiteral("GL_POINTS"));
}
