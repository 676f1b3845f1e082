// The constant dictionary: 243 names, each with one valid value of its kind.
#include <gtest/gtest.h>

#include <QtGui/qopengl.h>

#include "core/GLValue.h"
#include "core/OpenGLDefines.h"
#include "core/SymbolicValue.h"

TEST(OpenGLDefines, EveryNameHoldsOneValueOnlyTheTwentyMaskBitsAreBitfieldsAndLookupsAreExact)
{
    OpenGLDefines* defines = OpenGLDefines::GetInstance();
    ASSERT_EQ(defines->GetCount(), 243);
    int masks = 0;
    for (const QString& name : defines->GetNames()) {
        const SymbolicValue* define = defines->GetValue(name);
        ASSERT_NE(define, nullptr) << qPrintable(name);
        GLuint n = 0;
        define->GetValue()->GetGLuint(n);
        const bool mask = name.endsWith(QLatin1String("_BIT"));
        masks += mask ? 1 : 0;
        EXPECT_TRUE(define->GetName() == name && define->GetValue()->IsValid() && define->GetValue()->GetCount() == 1 &&
                    define->GetValue()->GetType() == (mask ? GLType_GLbitfield : GLType_GLenum) &&
                    (!mask || (n && !(n & (n - 1)))))
            << qPrintable(name);
    }
    EXPECT_EQ(masks, 20);
    GLuint packed = 0; // names gl.h 1.1 lacks have the numbers of OpenGL 1.2
    defines->GetValue("GL_UNSIGNED_SHORT_5_6_5")->GetValue()->GetGLuint(packed);
    EXPECT_EQ(packed, 0x8363u);
    for (const char* text : { "gl_triangles", "GL_TRIANGLES ", "", "GL_TRUE", "GL_EYE_LINEAR" })
        EXPECT_TRUE(!defines->Contains(text) && !defines->GetValue(text)) << text;
    EXPECT_EQ(defines->GetCount(), 243) << "a lookup never inserts";
}
