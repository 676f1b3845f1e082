// The constant dictionary OpenGLDefines.
#include <gtest/gtest.h>

#include <QtGui/qopengl.h>

#include <QStringList>

#include "core/GLValue.h"
#include "core/OpenGLDefines.h"
#include "core/SymbolicValue.h"

namespace {

struct Row
{
    const char* name;
    GLuint number;
    int type;
};

// The header's own macro for each name, so the dictionary is held to what
// gl.h says rather than to a copy of its numbers.
#define HEADER_ROW(Name, Type) { #Name, GLuint(Name), Type }

void ExpectHeld(const Row& row)
{
    SymbolicValue* define = OpenGLDefines::GetInstance()->GetValue(QString::fromLatin1(row.name));
    ASSERT_NE(define, nullptr) << row.name;
    GLuint number = 0xFFFFFFFF;
    define->GetValue()->GetGLuint(number);
    EXPECT_EQ(number, row.number) << row.name;
    EXPECT_EQ(define->GetValue()->GetType(), row.type) << row.name;
}

} // namespace

TEST(OpenGLDefines, HoldsTwoHundredFortyThreeNames)
{
    EXPECT_EQ(OpenGLDefines::GetInstance()->GetCount(), 243);
    EXPECT_EQ(OpenGLDefines::GetInstance()->GetNames().size(), 243);
}

TEST(OpenGLDefines, NumbersAndTypesOfASample)
{
    const Row rows[] = {
        HEADER_ROW(GL_COLOR_BUFFER_BIT, GLType_GLbitfield), HEADER_ROW(GL_DEPTH_BUFFER_BIT, GLType_GLbitfield),
        HEADER_ROW(GL_POINT_BIT, GLType_GLbitfield),        HEADER_ROW(GL_VIEWPORT_BIT, GLType_GLbitfield),
        HEADER_ROW(GL_TRIANGLES, GLType_GLenum),            HEADER_ROW(GL_LINE_LOOP, GLType_GLenum),
        HEADER_ROW(GL_POLYGON, GLType_GLenum),              HEADER_ROW(GL_FILL, GLType_GLenum),
        HEADER_ROW(GL_MAP1_TEXTURE_COORD_4, GLType_GLenum), HEADER_ROW(GL_FRONT_AND_BACK, GLType_GLenum),
        HEADER_ROW(GL_Q, GLType_GLenum),                    HEADER_ROW(GL_EYE_PLANE, GLType_GLenum),
        HEADER_ROW(GL_FEEDBACK, GLType_GLenum),             HEADER_ROW(GL_INDEX_LOGIC_OP, GLType_GLenum),
        HEADER_ROW(GL_COLOR_LOGIC_OP, GLType_GLenum),       HEADER_ROW(GL_AUX3, GLType_GLenum),
        HEADER_ROW(GL_LIGHT7, GLType_GLenum),               HEADER_ROW(GL_LIGHT_MODEL_TWO_SIDE, GLType_GLenum),
        HEADER_ROW(GL_CLIP_PLANE5, GLType_GLenum),          HEADER_ROW(GL_4D_COLOR_TEXTURE, GLType_GLenum),
        HEADER_ROW(GL_PIXEL_MAP_A_TO_A, GLType_GLenum),     HEADER_ROW(GL_LINEAR_MIPMAP_LINEAR, GLType_GLenum),
        HEADER_ROW(GL_TEXTURE_ENV_COLOR, GLType_GLenum),    HEADER_ROW(GL_EXP2, GLType_GLenum),
        HEADER_ROW(GL_POLYGON_OFFSET_FILL, GLType_GLenum),  HEADER_ROW(GL_SRC_ALPHA_SATURATE, GLType_GLenum),
        HEADER_ROW(GL_LUMINANCE_ALPHA, GLType_GLenum),      HEADER_ROW(GL_FLOAT, GLType_GLenum),
        // Names that the catalogue lists twice resolve to one value.
        HEADER_ROW(GL_BLEND, GLType_GLenum),                HEADER_ROW(GL_LINEAR, GLType_GLenum),
        // OpenGL 1.2 names that the 1.1 header may lack.
        { "GL_CONSTANT_COLOR", 0x8001, GLType_GLenum },     { "GL_ONE_MINUS_CONSTANT_ALPHA", 0x8004, GLType_GLenum },
        { "GL_UNSIGNED_SHORT_5_6_5", 0x8363, GLType_GLenum }, { "GL_UNSIGNED_SHORT_4_4_4_4", 0x8033, GLType_GLenum },
        { "GL_UNSIGNED_SHORT_5_5_5_1", 0x8034, GLType_GLenum },
    };
    for (const Row& row : rows)
        ExpectHeld(row);
    const QStringList names = OpenGLDefines::GetInstance()->GetNames();
    EXPECT_EQ(names.count(QStringLiteral("GL_BLEND")), 1);
    EXPECT_EQ(names.count(QStringLiteral("GL_LINEAR")), 1);
}

TEST(OpenGLDefines, EveryNameHoldsOneValidValueAndOnlyTheTwentyMaskBitsAreBitfields)
{
    OpenGLDefines* defines = OpenGLDefines::GetInstance();
    int masks = 0;
    for (const QString& name : defines->GetNames()) {
        SymbolicValue* define = defines->GetValue(name);
        ASSERT_NE(define, nullptr) << name.toStdString();
        EXPECT_EQ(define->GetName(), name);
        EXPECT_TRUE(define->GetValue()->IsValid()) << name.toStdString();
        EXPECT_EQ(define->GetValue()->GetCount(), 1);
        const bool isMask = name.endsWith(QLatin1String("_BIT"));
        EXPECT_EQ(define->GetValue()->GetType(), isMask ? GLType_GLbitfield : GLType_GLenum) << name.toStdString();
        if (isMask) {
            ++masks;
            GLuint bit = 0;
            define->GetValue()->GetGLuint(bit);
            EXPECT_EQ(bit & (bit - 1), 0u) << name.toStdString() << " is one bit";
        }
    }
    EXPECT_EQ(masks, 20);
}

TEST(OpenGLDefines, EqualNumbersStaySeparateValues)
{
    OpenGLDefines* defines = OpenGLDefines::GetInstance();
    ExpectHeld({ "GL_COLOR_BUFFER_BIT", 0x4000, GLType_GLbitfield });
    ExpectHeld({ "GL_LIGHT0", 0x4000, GLType_GLenum });
    EXPECT_NE(defines->GetValue(QStringLiteral("GL_COLOR_BUFFER_BIT")), defines->GetValue(QStringLiteral("GL_LIGHT0")));
    EXPECT_NE(defines->GetValue(QStringLiteral("GL_POINTS")), defines->GetValue(QStringLiteral("GL_NONE")));
    EXPECT_NE(defines->GetValue(QStringLiteral("GL_POINTS")), defines->GetValue(QStringLiteral("GL_ZERO")));
    EXPECT_NE(defines->GetValue(QStringLiteral("GL_LINES")), defines->GetValue(QStringLiteral("GL_ONE")));
}

TEST(OpenGLDefines, LookupsAreExactAndNeverInsert)
{
    OpenGLDefines* defines = OpenGLDefines::GetInstance();
    EXPECT_TRUE(defines->Contains(QStringLiteral("GL_TRIANGLES")));
    for (const char* text : { "gl_triangles", " GL_TRIANGLES", "GL_TRIANGLES ", "", "GL_TRUE", "GL_FALSE",
                              "GL_MAP1_NORMAL", "GL_EYE_LINEAR", "GL_TRIANGLES | GL_LINES" }) {
        EXPECT_FALSE(defines->Contains(QString::fromLatin1(text))) << text;
        EXPECT_EQ(defines->GetValue(QString::fromLatin1(text)), nullptr) << text;
    }
    EXPECT_EQ(defines->GetValue(QString()), nullptr);
    EXPECT_EQ(defines->GetCount(), 243);
}

TEST(OpenGLDefines, InstanceLifecycle)
{
    OpenGLDefines* first = OpenGLDefines::GetInstance();
    EXPECT_EQ(OpenGLDefines::GetInstance(), first);
    OpenGLDefines::DestroyInstance();
    OpenGLDefines::DestroyInstance();
    EXPECT_EQ(OpenGLDefines::GetInstance()->GetCount(), 243);
    ExpectHeld(HEADER_ROW(GL_TRIANGLES, GLType_GLenum));
    OpenGLDefines::DestroyInstance();
}
