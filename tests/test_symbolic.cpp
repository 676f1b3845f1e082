// SymbolicValue, DynamicSymbolicValue, Bitfield and DefineSet.
#include <gtest/gtest.h>

#include <memory>

#include <QStringList>
#include <QVector>

#include "CoreTestSupport.h"
#include "core/GLValue.h"
#include "core/SymbolicValue.h"

using CoreTest::BitsOf;

namespace {

std::unique_ptr<SymbolicValue> Named(const char* name, GLuint number, GLType type = GLType_GLenum)
{
    return std::make_unique<SymbolicValue>(QString::fromLatin1(name), new GLValue(number, type));
}

QStringList NamesOf(const DefineSet& set)
{
    QStringList names{ "stale" };
    set.GetNames(names);
    return names;
}

} // namespace

// ---------------------------------------------------------------------------
// SymbolicValue

TEST(SymbolicValue, SetValueFromMakesADeepCopy)
{
    SymbolicValue source(QStringLiteral("a"), new GLValue(new GLfloat[2]{ 1, 2 }, 2));
    SymbolicValue target(QStringLiteral("b"), new GLValue(GLint(0)));
    target.SetValueFrom(&source);
    EXPECT_NE(target.GetValue(), source.GetValue());
    EXPECT_FALSE(target.IsSame(&source)) << "equal contents are not the same value";
    EXPECT_TRUE(source.IsSame(&source));
    EXPECT_EQ(target.GetName(), QStringLiteral("b"));

    const GLfloat changed[3] = { 7, 8, 9 };
    source.GetValue()->SetGLfloatArray(changed, 3);
    EXPECT_EQ(target.GetValue()->ToString(), QStringLiteral("1 2")) << "the copy does not follow the source";

    GLValue* before = target.GetValue();
    target.SetValueFrom(nullptr);
    EXPECT_EQ(target.GetValue(), before);

    // SetValue replaces (and releases) the held value.
    target.SetValue(new GLValue(GLint(4)));
    EXPECT_EQ(target.GetValue()->ToString(), QStringLiteral("4"));
    EXPECT_EQ(SymbolicValue().GetValue(), nullptr);
}

TEST(SymbolicValue, CanConvertAndHasName)
{
    SymbolicValue boolean(QStringLiteral("b"), new GLValue(GLType_GLboolean));
    EXPECT_TRUE(boolean.CanConvert(QStringLiteral("GL_TRUE")));
    EXPECT_FALSE(boolean.CanConvert(QStringLiteral("yes")));

    EXPECT_FALSE(SymbolicValue::HasName(QString()));
    EXPECT_FALSE(SymbolicValue::HasName(QStringLiteral("")));
    EXPECT_TRUE(SymbolicValue::HasName(QStringLiteral(" ")));
}

// ---------------------------------------------------------------------------
// Bitfield

TEST(Bitfield, NamesAndOrsItsConstants)
{
    auto color = Named("GL_COLOR_BUFFER_BIT", 0x4000, GLType_GLbitfield);
    auto depth = Named("GL_DEPTH_BUFFER_BIT", 0x0100, GLType_GLbitfield);
    Bitfield both(QVector<SymbolicValue*>{ color.get(), depth.get() });
    EXPECT_EQ(both.GetName(), QStringLiteral("GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT"));
    EXPECT_EQ(both.GetValue()->GetType(), GLType_GLbitfield);
    EXPECT_TRUE(both.GetValue()->IsValid());
    EXPECT_EQ(BitsOf(both.GetValue()), 0x4100u);

    Bitfield none{ QVector<SymbolicValue*>() };
    EXPECT_EQ(none.GetName(), QString());
    EXPECT_EQ(BitsOf(none.GetValue()), 0u);
    EXPECT_EQ(none.GetValue()->GetType(), GLType_GLbitfield);

    // Constants without an unsigned value are named but add nothing.
    SymbolicValue invalid(QStringLiteral("B"), new GLValue(GLType_GLbitfield));
    SymbolicValue floating(QStringLiteral("C"), new GLValue(8.0f));
    Bitfield mixed(QVector<SymbolicValue*>{ color.get(), &invalid, &floating });
    EXPECT_EQ(mixed.GetName(), QStringLiteral("GL_COLOR_BUFFER_BIT | B | C"));
    EXPECT_EQ(BitsOf(mixed.GetValue()), 0x4000u);
}

TEST(Bitfield, IsReadOnly)
{
    auto mask = Named("A", 0x2, GLType_GLbitfield);
    Bitfield bits(QVector<SymbolicValue*>{ mask.get() });
    GLValue* held = bits.GetValue();
    std::unique_ptr<GLValue> offered(new GLValue(GLuint(9), GLType_GLbitfield));
    bits.SetValue(offered.get());
    EXPECT_EQ(bits.GetValue(), held) << "the offered value stays the caller's";
    bits.SetValueFrom(mask.get());
    EXPECT_EQ(bits.GetValue(), held);
    EXPECT_EQ(BitsOf(bits.GetValue()), 0x2u);
}

// ---------------------------------------------------------------------------
// DefineSet

TEST(DefineSet, KeepsInsertionOrderAndRefusesRepeats)
{
    auto lines = Named("GL_LINES", 1);
    auto points = Named("GL_POINTS", 0);
    auto none = Named("GL_NONE", 0);
    auto sameName = Named("GL_POINTS", 0);
    DefineSet set;
    EXPECT_TRUE(NamesOf(set).isEmpty());
    EXPECT_TRUE(set.Add(lines.get()));
    EXPECT_TRUE(set.Add(points.get()));
    EXPECT_TRUE(set.Add(none.get())) << "equal numbers of different constants are both kept";
    EXPECT_FALSE(set.Add(points.get()));
    EXPECT_FALSE(set.Add(sameName.get())) << "a held name is refused for another value object";
    EXPECT_EQ(set.GetCount(), 3);
    EXPECT_EQ(NamesOf(set), (QStringList{ "GL_LINES", "GL_POINTS", "GL_NONE" }));

    auto later = Named("GL_TRIANGLES", 4);
    EXPECT_FALSE(set.IsLocked());
    set.Lock();
    EXPECT_TRUE(set.IsLocked());
    EXPECT_FALSE(set.Add(later.get()));
    EXPECT_EQ(set.GetCount(), 3);
}

TEST(DefineSet, FindsValuesByNameAndNamesByValue)
{
    auto points = Named("GL_POINTS", 0);
    auto none = Named("GL_NONE", 0);
    auto lines = Named("GL_LINES", 1);
    DefineSet set;
    set.Add(points.get());
    set.Add(none.get());
    set.Add(lines.get());

    GLValue* found = nullptr;
    EXPECT_TRUE(set.FindValueByName(QStringLiteral("GL_LINES"), found));
    EXPECT_EQ(found, lines->GetValue());
    GLValue* untouched = reinterpret_cast<GLValue*>(0x40);
    EXPECT_FALSE(set.FindValueByName(QStringLiteral("gl_lines"), untouched));
    EXPECT_EQ(untouched, reinterpret_cast<GLValue*>(0x40));

    QString name;
    GLValue zero(GLuint(0), GLType_GLenum);
    EXPECT_TRUE(set.FindNameByValue(&zero, name));
    EXPECT_EQ(name, QStringLiteral("GL_POINTS")) << "the first match in insertion order";
    GLValue one(GLuint(1), GLType_GLenum);
    EXPECT_TRUE(set.FindNameByValue(&one, name));
    EXPECT_EQ(name, QStringLiteral("GL_LINES"));
    GLValue otherType(GLuint(1), GLType_GLuint);
    name = QStringLiteral("kept");
    EXPECT_FALSE(set.FindNameByValue(&otherType, name));
    EXPECT_EQ(name, QStringLiteral("kept"));
}
