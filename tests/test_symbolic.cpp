// Named values, the read-only Bitfield and the sets of allowed constants.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "CoreTestSupport.h"
#include "core/GLValue.h"
#include "core/SymbolicValue.h"

using CoreTest::BitsOf;

namespace {

std::unique_ptr<SymbolicValue> Named(const char* name, GLuint number, GLType type = GLType_GLenum)
{
    return std::make_unique<SymbolicValue>(QString::fromLatin1(name), new GLValue(number, type));
}

} // namespace

TEST(SymbolicValue, SetValueFromCopiesDeeplyAndIsSameComparesIdentity)
{
    SymbolicValue source("a", new GLValue(new GLfloat[2] { 1, 2 }, 2));
    SymbolicValue target("b", new GLValue(GLint(0)));
    target.SetValueFrom(&source);
    EXPECT_FALSE(target.IsSame(&source)) << "equal contents are not the same value";
    EXPECT_TRUE(source.IsSame(&source));
    const GLfloat changed[3] = { 7, 8, 9 };
    source.GetValue()->SetGLfloatArray(changed, 3);
    EXPECT_EQ(target.GetValue()->ToString(), QStringLiteral("1 2"));
    GLValue* before = target.GetValue();
    target.SetValueFrom(nullptr);
    EXPECT_EQ(target.GetValue(), before);
    EXPECT_EQ(std::make_tuple(SymbolicValue::HasName(""), SymbolicValue::HasName(" ")), std::make_tuple(false, true));
}

TEST(Bitfield, NamesAndOrsItsConstantsAndStaysReadOnly)
{
    auto color = Named("GL_COLOR_BUFFER_BIT", 0x4000, GLType_GLbitfield);
    auto depth = Named("GL_DEPTH_BUFFER_BIT", 0x0100, GLType_GLbitfield);
    // Constants without an unsigned value are named but add nothing.
    SymbolicValue invalid("B", new GLValue(GLType_GLbitfield)), floating("C", new GLValue(8.0f));
    const std::tuple<QVector<SymbolicValue*>, const char*, GLuint> cases[] = {
        { { color.get(), depth.get() }, "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT", 0x4100 },
        { { color.get(), &invalid, &floating }, "GL_COLOR_BUFFER_BIT | B | C", 0x4000 } };
    for (const auto& c : cases) {
        Bitfield bits(std::get<0>(c));
        EXPECT_EQ(std::make_tuple(bits.GetName(), bits.GetValue()->GetType(), BitsOf(bits.GetValue())),
                  std::make_tuple(QString::fromLatin1(std::get<1>(c)), GLType_GLbitfield, std::get<2>(c)));
    }
    Bitfield bits({ depth.get() });
    std::unique_ptr<GLValue> offered(new GLValue(GLuint(9), GLType_GLbitfield));
    bits.SetValue(offered.get()); // the offered value stays the caller's
    bits.SetValueFrom(color.get());
    EXPECT_EQ(BitsOf(bits.GetValue()), 0x100u);
}

TEST(DefineSet, RefusesRepeatsAndFindsTheFirstMatch)
{
    auto lines = Named("GL_LINES", 1), points = Named("GL_POINTS", 0), none = Named("GL_NONE", 0);
    auto sameName = Named("GL_POINTS", 0), later = Named("GL_TRIANGLES", 4);
    DefineSet set;
    // Equal numbers under different names are both kept; a held name is refused; a locked set takes no more.
    EXPECT_TRUE(set.Add(lines.get()) && set.Add(points.get()) && set.Add(none.get()));
    EXPECT_FALSE(set.Add(points.get()) || set.Add(sameName.get()));
    set.Lock();
    EXPECT_FALSE(set.Add(later.get()));
    GLValue* found = points->GetValue();
    EXPECT_FALSE(set.FindValueByName("gl_lines", found));
    EXPECT_EQ(found, points->GetValue()) << "a miss leaves the out-parameter";
    QString name;
    GLValue zero(GLuint(0), GLType_GLenum), otherType(GLuint(1), GLType_GLuint);
    EXPECT_TRUE(set.FindNameByValue(&zero, name));
    EXPECT_FALSE(set.FindNameByValue(&otherType, name));
    EXPECT_EQ(name, QStringLiteral("GL_POINTS"));
}
