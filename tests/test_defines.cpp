// The constant dictionary: 243 names, each with one valid value of its kind.
#include <gtest/gtest.h>

#include <QtGui/qopengl.h>

#include "core/GLValue.h"
#include "core/OpenGLDefines.h"
#include "core/SymbolicValue.h"

namespace {

OpenGLDefines* Defines() { return OpenGLDefines::GetInstance(); }

GLuint Number(const SymbolicValue* define)
{
    GLuint number = 0xFFFFFFFF;
    define->GetValue()->GetGLuint(number);
    return number;
}

} // namespace

TEST(OpenGLDefines, EveryNameHoldsOneValidValueAndOnlyTheTwentyMaskBitsAreBitfields)
{
    ASSERT_EQ(Defines()->GetCount(), 243);
    int masks = 0;
    for (const QString& name : Defines()->GetNames()) {
        const SymbolicValue* define = Defines()->GetValue(name);
        ASSERT_NE(define, nullptr) << qPrintable(name);
        const bool mask = name.endsWith(QLatin1String("_BIT"));
        masks += mask ? 1 : 0;
        EXPECT_TRUE(define->GetName() == name && define->GetValue()->IsValid() && define->GetValue()->GetCount() == 1) << qPrintable(name);
        EXPECT_EQ(define->GetValue()->GetType(), mask ? GLType_GLbitfield : GLType_GLenum) << qPrintable(name);
        EXPECT_TRUE(!mask || (Number(define) && !(Number(define) & (Number(define) - 1)))) << qPrintable(name) << " is one bit";
    }
    EXPECT_EQ(masks, 20);
}

TEST(OpenGLDefines, NumbersAreTheHeadersOrThoseOfOpenGL12AndLookupsAreExact)
{
    // Names that share a number, a sample of the rest, then names gl.h 1.1 lacks.
#define HEADER(Name) { #Name, GLuint(Name) }
    const std::pair<const char*, GLuint> rows[] = {
        HEADER(GL_COLOR_BUFFER_BIT), HEADER(GL_LIGHT0), HEADER(GL_POINTS), HEADER(GL_NONE), HEADER(GL_MAP1_COLOR_4),
        HEADER(GL_POLYGON_OFFSET_FILL), HEADER(GL_4D_COLOR_TEXTURE), HEADER(GL_SRC_ALPHA_SATURATE),
        { "GL_CONSTANT_COLOR", 0x8001 }, { "GL_ONE_MINUS_CONSTANT_ALPHA", 0x8004 }, { "GL_UNSIGNED_SHORT_5_6_5", 0x8363 },
        { "GL_UNSIGNED_SHORT_4_4_4_4", 0x8033 }, { "GL_UNSIGNED_SHORT_5_5_5_1", 0x8034 },
    };
#undef HEADER
    for (const auto& [name, number] : rows) {
        ASSERT_NE(Defines()->GetValue(name), nullptr) << name;
        EXPECT_EQ(Number(Defines()->GetValue(name)), number) << name;
    }
    EXPECT_NE(Defines()->GetValue("GL_COLOR_BUFFER_BIT"), Defines()->GetValue("GL_LIGHT0")); // equal numbers, two values
    for (const char* text : { "gl_triangles", " GL_TRIANGLES", "GL_TRIANGLES ", "", "GL_TRUE", "GL_MAP1_NORMAL", "GL_EYE_LINEAR" })
        EXPECT_TRUE(!Defines()->Contains(text) && !Defines()->GetValue(text)) << text;
    EXPECT_EQ(Defines()->GetCount(), 243) << "a lookup never inserts";
    OpenGLDefines::DestroyInstance();
    OpenGLDefines::DestroyInstance(); // with no dictionary: nothing
    EXPECT_TRUE(Defines()->GetCount() == 243 && Defines()->Contains("GL_TRIANGLES"));
    OpenGLDefines::DestroyInstance();
}
