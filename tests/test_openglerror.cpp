// OpenGLError names and descriptions, as the error box shows them; the debug check and numeric helpers.
#include <gtest/gtest.h>

#include <QtGui/qopengl.h>

#include <limits>
#include <new>
#include <ostream>
#include <tuple>

#include "CoreTestSupport.h"
#include "core/Debug.h"
#include "core/OpenGLError.h"

// Texts in failure messages as text.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// The expected descriptions keep each text's exact spacing. GL_INVALID_ENUM joins the shared
// sentence with no space, GL_INVALID_OPERATION ends with an extra space, and GL_OUT_OF_MEMORY has
// its own second sentence instead of the shared one.
TEST(OpenGLError, NamesAndDescriptionsOfTheSevenCodes)
{
    const QString ignored = "The offending command is ignored and has no other side effect than to set the error flag.";
    const struct
    {
        GLenum code;
        const char* name;
        QString description;
    } rows[] = {
        { GL_NO_ERROR, "GL_NO_ERROR",
          "No error has been recorded. The value of this symbolic constant is guaranteed to be 0." },
        { GL_INVALID_ENUM, "GL_INVALID_ENUM",
          "An unacceptable value is specified for an enumerated argument." + ignored },
        { GL_INVALID_VALUE, "GL_INVALID_VALUE", "A numeric argument is out of range. " + ignored },
        { GL_INVALID_OPERATION, "GL_INVALID_OPERATION",
          "The specified operation is not allowed in the current state. " + ignored + " " },
        { GL_STACK_OVERFLOW, "GL_STACK_OVERFLOW", "This command would cause a stack overflow. " + ignored },
        { GL_STACK_UNDERFLOW, "GL_STACK_UNDERFLOW", "This command would cause a stack underflow. " + ignored },
        { GL_OUT_OF_MEMORY, "GL_OUT_OF_MEMORY",
          "There is not enough memory left to execute the command. The state of the GL is undefined, "
          "except for the state of the error flags, after this error is recorded. " },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const OpenGLError error(row.code);
        EXPECT_EQ(error.GetCode(), row.code);
        EXPECT_EQ(error.GetName(), QString::fromLatin1(row.name));
        EXPECT_EQ(error.GetDescription(), row.description);
    }
    // Another code has no texts, and is kept as it was given.
    for (GLenum code : { GLenum(0x0506), GLenum(1), GLenum(0xFFFFFFFF) }) {
        // The three codes are 0x0506, which none of the rows above uses, the smallest nonzero
        // value, and the all-ones GLenum.
        SCOPED_TRACE(code);
        const OpenGLError error(code);
        EXPECT_EQ(error.GetCode(), code);
        EXPECT_EQ(error.GetName(), QString());
        EXPECT_EQ(error.GetDescription(), QString());
    }
}

// The first collector lives only inside its braces and gathers messages of every kind. It is gone
// before the warnings-only collector starts, so neither check sees the other's output.
TEST(DebugMessage, OnlyANullPointerWarnsAndFailsAsOutOfMemoryAndFuzzyEqualIsWithinAHundredth)
{
    {
        CoreTest::MessageCollector all;
        int object = 0;
        // A non-null pointer gives no message of any kind, whatever the text.
        DebugMessage(&object, QStringLiteral("Error in OrganizedStateAttributes::Init()"));
        EXPECT_EQ(all.Messages(), QStringList());
    }
    CoreTest::MessageCollector warnings(QtWarningMsg);
    // With a null pointer, DebugMessage warns and then throws std::bad_alloc. The warning is the
    // quoted text followed by a space, a line break and a space.
    EXPECT_THROW(DebugMessage(nullptr, QStringLiteral("Error with StateAttributesDialog::DoCellClicked")),
                 std::bad_alloc);
    EXPECT_EQ(warnings.Messages(), QStringList("\"Error with StateAttributesDialog::DoCellClicked\" \n "));
    // 1.0 and 1.005 differ by 0.005 and are equal in either order, while 1.02 is 0.02 away and is
    // not. 0.0 against 0.01 fails, so a difference of 0.01 is already too far, and NaN is never
    // equal.
    const std::tuple<double, double, bool> rows[] = {
        { 1.0, 1.005, true },
        { 1.005, 1.0, true },
        { 1.0, 1.02, false },
        { 0.0, 0.01, false },
        { std::numeric_limits<double>::quiet_NaN(), 0.0, false },
    };
    for (const auto& [a, b, equal] : rows) {
        const bool fuzzyEqual = FuzzyEqual(a, b);
        EXPECT_EQ(fuzzyEqual, equal) << a << " " << b;
    }
}

// A negative 2.5 and a positive 2.5 both give 2.5.
TEST(NumericHelpers, FabsIsTheMagnitude)
{
    const std::pair<double, double> rows[] = {
        { -2.5, 2.5 },
        { 2.5, 2.5 },
    };
    for (const auto& [x, magnitude] : rows) {
        const double fabs = Fabs(x);
        EXPECT_EQ(fabs, magnitude) << x;
    }
}
