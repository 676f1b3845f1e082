// The constant dictionary: 243 names, each with one valid value of its kind.
#include <gtest/gtest.h>

#include <QtGui/qopengl.h>

#include <ostream>

#include "CoreTestSupport.h"
#include "core/GLValue.h"
#include "core/OpenGLDefines.h"
#include "core/SymbolicValue.h"

using CoreTest::BitsOf;

// Texts in failure messages as text.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

TEST(OpenGLDefines, EveryNameHoldsOneValueOnlyTheTwentyMaskBitsAreBitfieldsAndLookupsAreExact)
{
    OpenGLDefines* defines = OpenGLDefines::GetInstance();
    // An ASSERT is used because a wrong count makes the per-name checks that follow unreliable.
    ASSERT_EQ(defines->GetCount(), 243);
    const QStringList names = defines->GetNames();
    EXPECT_EQ(names.size(), 243);
    int masks = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(qPrintable(name));
        // Each name listed must be found again by GetValue; a null stops the test, as the next
        // line dereferences it.
        const SymbolicValue* define = defines->GetValue(name);
        ASSERT_NE(define, nullptr);
        const GLValue* value = define->GetValue();
        // The kind is chosen by the name's suffix alone: a name ending in "_BIT" must be a
        // bitfield, any other an enum.
        const bool mask = name.endsWith(QLatin1String("_BIT"));
        EXPECT_EQ(define->GetName(), name);
        EXPECT_TRUE(value->IsValid());
        EXPECT_EQ(value->GetCount(), 1);
        EXPECT_EQ(value->GetType(), mask ? GLType_GLbitfield : GLType_GLenum);
        if (mask) {
            ++masks;
            const GLuint bits = BitsOf(value);
            EXPECT_NE(bits, 0u);
            // bits & (bits - 1) clears the lowest set bit, so the result is zero only for a single
            // bit: 0x100 & 0xFF is 0, while 0x300 & 0x2FF is 0x200.
            EXPECT_EQ(bits & (bits - 1), 0u) << "a mask is one bit";
        }
    }
    EXPECT_EQ(masks, 20);
    // The names that gl.h 1.1 lacks have the numbers of OpenGL 1.2.
    const SymbolicValue* packed = defines->GetValue("GL_UNSIGNED_SHORT_5_6_5");
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(BitsOf(packed->GetValue()), 0x8363u);
    // The lookups are exact: a name in the wrong case or with a trailing space is not found, nor
    // is an empty text or a name outside the dictionary.
    for (const char* text : { "gl_triangles", "GL_TRIANGLES ", "", "GL_TRUE", "GL_EYE_LINEAR" }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(defines->Contains(text));
        EXPECT_EQ(defines->GetValue(text), nullptr);
    }
    // The count is unchanged after the failed lookups above, so GetValue and Contains add no entry
    // for a missing name.
    EXPECT_EQ(defines->GetCount(), 243) << "a lookup never inserts";
}
