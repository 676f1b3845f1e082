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

TEST(OpenGLDefines, NumbersAreTheHeadersOrThoseOfOpenGL12)
{
    // The header's own macros: the names listed twice, numbers that several
    // names share, a sample of the rest, then the names that gl.h 1.1 lacks.
#define HEADER(Name) { #Name, GLuint(Name) }
    const std::pair<const char*, GLuint> rows[] = {
        HEADER(GL_COLOR_BUFFER_BIT), HEADER(GL_SCISSOR_BIT), HEADER(GL_LIGHT0), HEADER(GL_BLEND), HEADER(GL_LINEAR),
        HEADER(GL_POINTS), HEADER(GL_NONE), HEADER(GL_LINE_LOOP), HEADER(GL_FILL), HEADER(GL_MAP1_COLOR_4),
        HEADER(GL_INDEX_LOGIC_OP), HEADER(GL_ADD), HEADER(GL_POLYGON_OFFSET_FILL), HEADER(GL_NOTEQUAL), HEADER(GL_AUX3),
        HEADER(GL_4D_COLOR_TEXTURE), HEADER(GL_PIXEL_MAP_A_TO_A), HEADER(GL_TEXTURE_ENV_COLOR), HEADER(GL_SRC_ALPHA_SATURATE),
        { "GL_CONSTANT_COLOR", 0x8001 }, { "GL_ONE_MINUS_CONSTANT_ALPHA", 0x8004 }, { "GL_UNSIGNED_SHORT_5_6_5", 0x8363 },
        { "GL_UNSIGNED_SHORT_4_4_4_4", 0x8033 }, { "GL_UNSIGNED_SHORT_5_5_5_1", 0x8034 },
    };
#undef HEADER
    for (const auto& [name, number] : rows) {
        ASSERT_NE(Defines()->GetValue(name), nullptr) << name;
        EXPECT_EQ(Number(Defines()->GetValue(name)), number) << name;
    }
    EXPECT_NE(Defines()->GetValue("GL_COLOR_BUFFER_BIT"), Defines()->GetValue("GL_LIGHT0")); // equal numbers, two values
    EXPECT_NE(Defines()->GetValue("GL_POINTS"), Defines()->GetValue("GL_NONE"));
}

TEST(OpenGLDefines, LookupsAreExactNeverInsertAndSurviveARebuild)
{
    for (const char* text : { "gl_triangles", " GL_TRIANGLES", "GL_TRIANGLES ", "", "GL_TRUE", "GL_MAP1_NORMAL", "GL_EYE_LINEAR" })
        EXPECT_TRUE(!Defines()->Contains(text) && !Defines()->GetValue(text)) << text;
    EXPECT_EQ(Defines()->GetCount(), 243);
    OpenGLDefines::DestroyInstance();
    OpenGLDefines::DestroyInstance(); // with no dictionary: nothing
    EXPECT_TRUE(Defines()->GetCount() == 243 && Defines()->Contains("GL_TRIANGLES"));
    OpenGLDefines::DestroyInstance();
}
