// OpenGLError names and descriptions, as the error box shows them; the debug check and numeric helpers.
#include <gtest/gtest.h>

#include <QtGui/qopengl.h>

#include <limits>
#include <new>
#include <tuple>

#include "CoreTestSupport.h"
#include "core/Debug.h"
#include "core/OpenGLError.h"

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
        OpenGLError error(row.code);
        EXPECT_TRUE(error.GetCode() == row.code && error.GetName() == row.name) << row.name;
        EXPECT_EQ(error.GetDescription(), row.description) << row.name;
    }
    for (GLenum code : { GLenum(0x0506), GLenum(1), GLenum(0xFFFFFFFF) })
        EXPECT_TRUE(OpenGLError(code).GetName().isEmpty() && OpenGLError(code).GetDescription().isEmpty()) << code;
}

TEST(DebugMessage, OnlyANullPointerWarnsAndFailsAsOutOfMemoryAndFuzzyEqualIsWithinAHundredth)
{
    CoreTest::MessageCollector all;
    int object = 0;
    DebugMessage(&object, QStringLiteral("Error in OrganizedStateAttributes::Init()"));
    EXPECT_THROW(DebugMessage(nullptr, QStringLiteral("Error with StateAttributesDialog::DoCellClicked")),
                 std::bad_alloc);
    EXPECT_EQ(all.Messages(), QStringList("\"Error with StateAttributesDialog::DoCellClicked\" \n "));
    const std::tuple<double, double, bool> rows[] = { { 1.0, 1.005, true },
                                                      { 1.005, 1.0, true },
                                                      { 1.0, 1.02, false },
                                                      { 0.0, 0.01, false },
                                                      { std::numeric_limits<double>::quiet_NaN(), 0.0, false } };
    for (const auto& [a, b, equal] : rows)
        EXPECT_EQ(FuzzyEqual(a, b), equal) << a << " " << b;
}
