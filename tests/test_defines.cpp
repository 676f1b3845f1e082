// The constant dictionary OpenGLDefines.
#include <gtest/gtest.h>

#include <QtGui/qopengl.h>

#include <QStringList>

#include "core/GLValue.h"
#include "core/OpenGLDefines.h"
#include "core/SymbolicValue.h"

namespace {

struct Number
{
    bool held;
    int type;
    GLuint number;
};

Number Lookup(const QString& name)
{
    SymbolicValue* define = OpenGLDefines::GetInstance()->GetValue(name);
    if (!define)
        return { false, -1, 0 };
    GLuint number = 0xFFFFFFFF;
    define->GetValue()->GetGLuint(number);
    return { true, define->GetValue()->GetType(), number };
}

} // namespace

// The header's own macro for each name checked, so the dictionary is held to
// what gl.h says rather than to a copy of its numbers.
#define EXPECT_DEFINE(Name, Type)                                              \
    do {                                                                       \
        const Number found = Lookup(QStringLiteral(#Name));                    \
        EXPECT_TRUE(found.held) << #Name;                                      \
        EXPECT_EQ(found.type, Type) << #Name;                                  \
        EXPECT_EQ(found.number, GLuint(Name)) << #Name;                        \
    } while (0)

TEST(OpenGLDefines, HoldsTwoHundredFortyThreeNames)
{
    EXPECT_EQ(OpenGLDefines::GetInstance()->GetCount(), 243);
    EXPECT_EQ(OpenGLDefines::GetInstance()->GetNames().size(), 243);
}

TEST(OpenGLDefines, NumbersAreTheHeaderMacros)
{
    EXPECT_DEFINE(GL_COLOR_BUFFER_BIT, GLType_GLbitfield);
    EXPECT_DEFINE(GL_DEPTH_BUFFER_BIT, GLType_GLbitfield);
    EXPECT_DEFINE(GL_POINT_BIT, GLType_GLbitfield);
    EXPECT_DEFINE(GL_SCISSOR_BIT, GLType_GLbitfield);
    EXPECT_DEFINE(GL_VIEWPORT_BIT, GLType_GLbitfield);
    EXPECT_DEFINE(GL_TRIANGLES, GLType_GLenum);
    EXPECT_DEFINE(GL_LINE_STRIP, GLType_GLenum);
    EXPECT_DEFINE(GL_LINE_LOOP, GLType_GLenum);
    EXPECT_DEFINE(GL_POLYGON, GLType_GLenum);
    EXPECT_DEFINE(GL_COLOR, GLType_GLenum);
    EXPECT_DEFINE(GL_FILL, GLType_GLenum);
    EXPECT_DEFINE(GL_MAP1_COLOR_4, GLType_GLenum);
    EXPECT_DEFINE(GL_MAP1_TEXTURE_COORD_4, GLType_GLenum);
    EXPECT_DEFINE(GL_FRONT_AND_BACK, GLType_GLenum);
    EXPECT_DEFINE(GL_SHININESS, GLType_GLenum);
    EXPECT_DEFINE(GL_Q, GLType_GLenum);
    EXPECT_DEFINE(GL_EYE_PLANE, GLType_GLenum);
    EXPECT_DEFINE(GL_TEXTURE_GEN_Q, GLType_GLenum);
    EXPECT_DEFINE(GL_FEEDBACK, GLType_GLenum);
    EXPECT_DEFINE(GL_INDEX_LOGIC_OP, GLType_GLenum);
    EXPECT_DEFINE(GL_COLOR_LOGIC_OP, GLType_GLenum);
    EXPECT_DEFINE(GL_AUX3, GLType_GLenum);
    EXPECT_DEFINE(GL_LIGHT0, GLType_GLenum);
    EXPECT_DEFINE(GL_LIGHT7, GLType_GLenum);
    EXPECT_DEFINE(GL_LIGHT_MODEL_TWO_SIDE, GLType_GLenum);
    EXPECT_DEFINE(GL_CLIP_PLANE5, GLType_GLenum);
    EXPECT_DEFINE(GL_4D_COLOR_TEXTURE, GLType_GLenum);
    EXPECT_DEFINE(GL_PIXEL_MAP_A_TO_A, GLType_GLenum);
    EXPECT_DEFINE(GL_DEPTH_BIAS, GLType_GLenum);
    EXPECT_DEFINE(GL_TEXTURE_2D, GLType_GLenum);
    EXPECT_DEFINE(GL_LINEAR_MIPMAP_LINEAR, GLType_GLenum);
    EXPECT_DEFINE(GL_TEXTURE_ENV_COLOR, GLType_GLenum);
    EXPECT_DEFINE(GL_ADD, GLType_GLenum);
    EXPECT_DEFINE(GL_REPLACE, GLType_GLenum);
    EXPECT_DEFINE(GL_FOG_COLOR, GLType_GLenum);
    EXPECT_DEFINE(GL_EXP2, GLType_GLenum);
    EXPECT_DEFINE(GL_POLYGON_OFFSET_FILL, GLType_GLenum);
    EXPECT_DEFINE(GL_OR_INVERTED, GLType_GLenum);
    EXPECT_DEFINE(GL_SRC_ALPHA_SATURATE, GLType_GLenum);
    EXPECT_DEFINE(GL_NOTEQUAL, GLType_GLenum);
    EXPECT_DEFINE(GL_LUMINANCE_ALPHA, GLType_GLenum);
    EXPECT_DEFINE(GL_BITMAP, GLType_GLenum);
    EXPECT_DEFINE(GL_FLOAT, GLType_GLenum);
}

TEST(OpenGLDefines, OpenGL12NamesCarryTheirNumbers)
{
    EXPECT_EQ(Lookup(QStringLiteral("GL_CONSTANT_COLOR")).number, 0x8001u);
    EXPECT_EQ(Lookup(QStringLiteral("GL_ONE_MINUS_CONSTANT_COLOR")).number, 0x8002u);
    EXPECT_EQ(Lookup(QStringLiteral("GL_CONSTANT_ALPHA")).number, 0x8003u);
    EXPECT_EQ(Lookup(QStringLiteral("GL_ONE_MINUS_CONSTANT_ALPHA")).number, 0x8004u);
    EXPECT_EQ(Lookup(QStringLiteral("GL_UNSIGNED_SHORT_5_6_5")).number, 0x8363u);
    EXPECT_EQ(Lookup(QStringLiteral("GL_UNSIGNED_SHORT_4_4_4_4")).number, 0x8033u);
    EXPECT_EQ(Lookup(QStringLiteral("GL_UNSIGNED_SHORT_5_5_5_1")).number, 0x8034u);
    EXPECT_EQ(Lookup(QStringLiteral("GL_UNSIGNED_SHORT_5_5_5_1")).type, GLType_GLenum);
}

TEST(OpenGLDefines, OnlyTheTwentyMaskBitsAreBitfields)
{
    int masks = 0;
    const QStringList names = OpenGLDefines::GetInstance()->GetNames();
    for (const QString& name : names) {
        const Number found = Lookup(name);
        const bool isMask = name.endsWith(QLatin1String("_BIT"));
        EXPECT_EQ(found.type, isMask ? GLType_GLbitfield : GLType_GLenum) << name.toStdString();
        if (isMask) {
            ++masks;
            EXPECT_EQ(found.number & (found.number - 1), 0u) << name.toStdString() << " is one bit";
        }
    }
    EXPECT_EQ(masks, 20);
}

TEST(OpenGLDefines, EveryNamedValueIsNamedByItsKeyAndValid)
{
    OpenGLDefines* defines = OpenGLDefines::GetInstance();
    for (const QString& name : defines->GetNames()) {
        SymbolicValue* define = defines->GetValue(name);
        ASSERT_NE(define, nullptr);
        EXPECT_EQ(define->GetName(), name);
        EXPECT_TRUE(define->GetValue()->IsValid()) << name.toStdString();
        EXPECT_EQ(define->GetValue()->GetCount(), 1);
    }
}

TEST(OpenGLDefines, EqualNumbersStaySeparateValues)
{
    OpenGLDefines* defines = OpenGLDefines::GetInstance();
    SymbolicValue* color = defines->GetValue(QStringLiteral("GL_COLOR_BUFFER_BIT"));
    SymbolicValue* light = defines->GetValue(QStringLiteral("GL_LIGHT0"));
    ASSERT_NE(color, nullptr);
    ASSERT_NE(light, nullptr);
    EXPECT_NE(color, light);
    EXPECT_EQ(Lookup(QStringLiteral("GL_COLOR_BUFFER_BIT")).number, 0x4000u);
    EXPECT_EQ(Lookup(QStringLiteral("GL_LIGHT0")).number, 0x4000u);
    EXPECT_EQ(color->GetValue()->GetType(), GLType_GLbitfield);
    EXPECT_EQ(light->GetValue()->GetType(), GLType_GLenum);

    EXPECT_NE(defines->GetValue(QStringLiteral("GL_POINTS")), defines->GetValue(QStringLiteral("GL_NONE")));
    EXPECT_NE(defines->GetValue(QStringLiteral("GL_POINTS")), defines->GetValue(QStringLiteral("GL_ZERO")));
    EXPECT_NE(defines->GetValue(QStringLiteral("GL_LINES")), defines->GetValue(QStringLiteral("GL_ONE")));
}

TEST(OpenGLDefines, RepeatedNamesResolveToOneValue)
{
    EXPECT_DEFINE(GL_BLEND, GLType_GLenum);
    EXPECT_DEFINE(GL_LINEAR, GLType_GLenum);
    EXPECT_EQ(Lookup(QStringLiteral("GL_BLEND")).number, 0x0BE2u);
    EXPECT_EQ(Lookup(QStringLiteral("GL_LINEAR")).number, 0x2601u);
    const QStringList names = OpenGLDefines::GetInstance()->GetNames();
    EXPECT_EQ(names.count(QStringLiteral("GL_BLEND")), 1);
    EXPECT_EQ(names.count(QStringLiteral("GL_LINEAR")), 1);
}

TEST(OpenGLDefines, LookupsAreExactAndNeverInsert)
{
    OpenGLDefines* defines = OpenGLDefines::GetInstance();
    EXPECT_TRUE(defines->Contains(QStringLiteral("GL_TRIANGLES")));
    for (const char* text : { "gl_triangles", " GL_TRIANGLES", "GL_TRIANGLES ", "", "GL_TRUE", "GL_FALSE",
                              "GL_MAP1_NORMAL", "GL_EYE_LINEAR", "GL_TRIANGLES | GL_LINES" }) {
        const QString name = QString::fromLatin1(text);
        EXPECT_FALSE(defines->Contains(name)) << text;
        EXPECT_EQ(defines->GetValue(name), nullptr) << text;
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
    OpenGLDefines* second = OpenGLDefines::GetInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetCount(), 243);
    EXPECT_DEFINE(GL_TRIANGLES, GLType_GLenum);
    OpenGLDefines::DestroyInstance();
}
