// The sets of allowed constants.
#include <gtest/gtest.h>

#include <memory>

#include "core/GLValue.h"
#include "core/SymbolicValue.h"

namespace {

std::unique_ptr<SymbolicValue> Named(const char* name, GLuint number, GLType type = GLType_GLenum)
{
    return std::make_unique<SymbolicValue>(QString::fromLatin1(name), new GLValue(number, type));
}

} // namespace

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
    GLValue* found = nullptr;
    EXPECT_FALSE(set.FindValueByName("gl_lines", found)) << "names are case-sensitive";
    QString name;
    GLValue zero(GLuint(0), GLType_GLenum), otherType(GLuint(1), GLType_GLuint);
    EXPECT_TRUE(set.FindNameByValue(&zero, name));
    EXPECT_FALSE(set.FindNameByValue(&otherType, name));
    EXPECT_EQ(name, QStringLiteral("GL_POINTS"));
}
