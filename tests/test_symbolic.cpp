// SymbolicValue, DynamicSymbolicValue, Bitfield and DefineSet.
#include <gtest/gtest.h>

#include <memory>

#include <QStringList>
#include <QVector>

#include "core/GLValue.h"
#include "core/SymbolicValue.h"

namespace {

std::unique_ptr<SymbolicValue> MakeEnum(const char* name, GLuint number)
{
    return std::make_unique<SymbolicValue>(QString::fromLatin1(name), new GLValue(number, GLType_GLenum));
}

std::unique_ptr<SymbolicValue> MakeMask(const char* name, GLuint number)
{
    return std::make_unique<SymbolicValue>(QString::fromLatin1(name), new GLValue(number, GLType_GLbitfield));
}

GLuint BitsOf(const SymbolicValue& named)
{
    GLuint bits = 0xDEADBEEF;
    named.GetValue()->GetGLuint(bits);
    return bits;
}

// A dynamic value that counts its refreshes and holds the count.
class CountingValue : public DynamicSymbolicValue
{
public:
    CountingValue() : DynamicSymbolicValue(QStringLiteral("counter"), new GLValue(GLType_GLint)) {}
    void Refresh() override { SetValue(new GLValue(GLint(++m_Refreshes))); }
    int m_Refreshes = 0;
};

} // namespace

// ---------------------------------------------------------------------------
// SymbolicValue

TEST(SymbolicValue, HoldsItsNameAndValue)
{
    GLValue* value = new GLValue(GLint(3));
    SymbolicValue named(QStringLiteral("x"), value);
    EXPECT_EQ(named.GetName(), QStringLiteral("x"));
    EXPECT_EQ(named.GetValue(), value);

    SymbolicValue nothing;
    EXPECT_EQ(nothing.GetValue(), nullptr);
    EXPECT_TRUE(nothing.GetName().isEmpty());
}

TEST(SymbolicValue, SetValueReplacesTheHeldValue)
{
    SymbolicValue named(QStringLiteral("x"), new GLValue(GLint(3)));
    GLValue* replacement = new GLValue(GLint(4));
    named.SetValue(replacement);
    EXPECT_EQ(named.GetValue(), replacement);
    GLint i = 0;
    named.GetValue()->GetGLint(i);
    EXPECT_EQ(i, 4);
}

TEST(SymbolicValue, SetValueFromMakesADeepCopy)
{
    SymbolicValue source(QStringLiteral("a"), new GLValue(new GLfloat[2]{ 1, 2 }, 2));
    SymbolicValue target(QStringLiteral("b"), new GLValue(GLint(0)));
    target.SetValueFrom(&source);
    EXPECT_NE(target.GetValue(), source.GetValue());
    EXPECT_FALSE(target.IsSame(&source));
    EXPECT_EQ(target.GetValue()->GetType(), GLType_GLfloatPtr);
    EXPECT_EQ(target.GetName(), QStringLiteral("b"));

    // A later change of the source leaves the copy as it was.
    const GLfloat changed[3] = { 7, 8, 9 };
    source.GetValue()->SetGLfloatArray(changed, 3);
    EXPECT_EQ(target.GetValue()->ToString(), QStringLiteral("1 2"));

    GLValue* before = target.GetValue();
    target.SetValueFrom(nullptr);
    EXPECT_EQ(target.GetValue(), before);
}

TEST(SymbolicValue, IsSameComparesValueIdentity)
{
    SymbolicValue a(QStringLiteral("a"), new GLValue(GLint(1)));
    SymbolicValue b(QStringLiteral("b"), new GLValue(GLint(1)));
    EXPECT_FALSE(a.IsSame(&b)) << "equal contents are not the same value";
    EXPECT_TRUE(a.IsSame(&a));
}

TEST(SymbolicValue, CanConvertAsksTheHeldValue)
{
    SymbolicValue boolean(QStringLiteral("b"), new GLValue(GLType_GLboolean));
    EXPECT_TRUE(boolean.CanConvert(QStringLiteral("GL_TRUE")));
    EXPECT_FALSE(boolean.CanConvert(QStringLiteral("yes")));
    SymbolicValue enumValue(QStringLiteral("e"), new GLValue(GLType_GLenum));
    EXPECT_FALSE(enumValue.CanConvert(QStringLiteral("1")));
}

TEST(SymbolicValue, HasNameWantsANonEmptyText)
{
    EXPECT_FALSE(SymbolicValue::HasName(QString()));
    EXPECT_FALSE(SymbolicValue::HasName(QStringLiteral("")));
    EXPECT_TRUE(SymbolicValue::HasName(QStringLiteral(" ")));
    EXPECT_TRUE(SymbolicValue::HasName(QStringLiteral("x")));
}

// ---------------------------------------------------------------------------
// DynamicSymbolicValue

TEST(DynamicSymbolicValue, RefreshReplacesTheValue)
{
    CountingValue counter;
    EXPECT_FALSE(counter.GetValue()->IsValid());
    counter.Refresh();
    counter.Refresh();
    GLint i = 0;
    counter.GetValue()->GetGLint(i);
    EXPECT_EQ(i, 2);
}

// ---------------------------------------------------------------------------
// Bitfield

TEST(Bitfield, NamesAndOrsItsConstants)
{
    auto color = MakeMask("GL_COLOR_BUFFER_BIT", 0x4000);
    auto depth = MakeMask("GL_DEPTH_BUFFER_BIT", 0x0100);
    Bitfield both(QVector<SymbolicValue*>{ color.get(), depth.get() });
    EXPECT_EQ(both.GetName(), QStringLiteral("GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT"));
    EXPECT_EQ(both.GetValue()->GetType(), GLType_GLbitfield);
    EXPECT_TRUE(both.GetValue()->IsValid());
    EXPECT_EQ(BitsOf(both), 0x4100u);
}

TEST(Bitfield, EmptyListGivesEmptyNameAndZero)
{
    Bitfield none{ QVector<SymbolicValue*>() };
    EXPECT_EQ(none.GetName(), QString());
    EXPECT_EQ(BitsOf(none), 0u);
    EXPECT_EQ(none.GetValue()->GetType(), GLType_GLbitfield);
}

TEST(Bitfield, ConstantsWithoutUnsignedValueAddNothing)
{
    auto mask = MakeMask("A", 0x1);
    SymbolicValue invalid(QStringLiteral("B"), new GLValue(GLType_GLbitfield));
    SymbolicValue floating(QStringLiteral("C"), new GLValue(8.0f));
    Bitfield bits(QVector<SymbolicValue*>{ mask.get(), &invalid, &floating });
    EXPECT_EQ(bits.GetName(), QStringLiteral("A | B | C"));
    EXPECT_EQ(BitsOf(bits), 0x1u);
}

TEST(Bitfield, IsReadOnly)
{
    auto mask = MakeMask("A", 0x2);
    Bitfield bits(QVector<SymbolicValue*>{ mask.get() });
    GLValue* held = bits.GetValue();
    std::unique_ptr<GLValue> offered(new GLValue(GLuint(9), GLType_GLbitfield));
    bits.SetValue(offered.get());
    EXPECT_EQ(bits.GetValue(), held) << "the offered value stays the caller's";
    bits.SetValueFrom(mask.get());
    EXPECT_EQ(bits.GetValue(), held);
    EXPECT_EQ(BitsOf(bits), 0x2u);
}

// ---------------------------------------------------------------------------
// DefineSet

TEST(DefineSet, KeepsInsertionOrder)
{
    auto lines = MakeEnum("GL_LINES", 1);
    auto points = MakeEnum("GL_POINTS", 0);
    auto none = MakeEnum("GL_NONE", 0);
    DefineSet set;
    EXPECT_TRUE(set.Add(lines.get()));
    EXPECT_TRUE(set.Add(points.get()));
    EXPECT_TRUE(set.Add(none.get())) << "equal numbers of different constants are both kept";
    QStringList names;
    set.GetNames(names);
    EXPECT_EQ(names, (QStringList{ "GL_LINES", "GL_POINTS", "GL_NONE" }));
}

TEST(DefineSet, RefusesTheSameConstantOrNameTwice)
{
    auto first = MakeEnum("GL_TEXTURE_GEN_S", 0x0C60);
    auto sameName = MakeEnum("GL_TEXTURE_GEN_S", 0x0C60);
    auto other = MakeEnum("GL_TEXTURE_GEN_T", 0x0C61);
    DefineSet set;
    EXPECT_TRUE(set.Add(first.get()));
    EXPECT_TRUE(set.Add(other.get()));
    EXPECT_FALSE(set.Add(first.get()));
    EXPECT_FALSE(set.Add(sameName.get())) << "a held name is refused for another value object";
    EXPECT_EQ(set.GetCount(), 2);

    QStringList names;
    set.GetNames(names);
    EXPECT_EQ(names, (QStringList{ "GL_TEXTURE_GEN_S", "GL_TEXTURE_GEN_T" }));
}

TEST(DefineSet, LockedSetRefusesAdds)
{
    auto a = MakeEnum("A", 1);
    auto b = MakeEnum("B", 2);
    DefineSet set;
    EXPECT_FALSE(set.IsLocked());
    set.Add(a.get());
    set.Lock();
    EXPECT_TRUE(set.IsLocked());
    EXPECT_FALSE(set.Add(b.get()));
    EXPECT_EQ(set.GetCount(), 1);
}

TEST(DefineSet, GetNamesOfEmptySetEmptiesTheList)
{
    DefineSet set;
    QStringList names{ "old" };
    set.GetNames(names);
    EXPECT_TRUE(names.isEmpty());
}

TEST(DefineSet, FindValueByName)
{
    auto a = MakeEnum("A", 1);
    auto b = MakeEnum("B", 2);
    DefineSet set;
    set.Add(a.get());
    set.Add(b.get());
    GLValue* found = nullptr;
    EXPECT_TRUE(set.FindValueByName(QStringLiteral("B"), found));
    EXPECT_EQ(found, b->GetValue());
    GLValue* untouched = reinterpret_cast<GLValue*>(0x40);
    EXPECT_FALSE(set.FindValueByName(QStringLiteral("b"), untouched));
    EXPECT_EQ(untouched, reinterpret_cast<GLValue*>(0x40));
}

TEST(DefineSet, FindNameByValueComparesContents)
{
    auto points = MakeEnum("GL_POINTS", 0);
    auto none = MakeEnum("GL_NONE", 0);
    auto lines = MakeEnum("GL_LINES", 1);
    DefineSet set;
    set.Add(points.get());
    set.Add(none.get());
    set.Add(lines.get());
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
