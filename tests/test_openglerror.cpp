// OpenGLError names and descriptions; the debug check and numeric helpers.
#include <gtest/gtest.h>

#include <QtGui/qopengl.h>

#include <limits>
#include <new>

#include <QStringList>
#include <QtGlobal>

#include "core/Debug.h"
#include "core/OpenGLError.h"

// ---------------------------------------------------------------------------
// OpenGLError

TEST(OpenGLError, NamesOfTheOpenGLErrorCodes)
{
    EXPECT_EQ(OpenGLError(GL_NO_ERROR).GetName(), QStringLiteral("GL_NO_ERROR"));
    EXPECT_EQ(OpenGLError(GL_INVALID_ENUM).GetName(), QStringLiteral("GL_INVALID_ENUM"));
    EXPECT_EQ(OpenGLError(GL_INVALID_VALUE).GetName(), QStringLiteral("GL_INVALID_VALUE"));
    EXPECT_EQ(OpenGLError(GL_INVALID_OPERATION).GetName(), QStringLiteral("GL_INVALID_OPERATION"));
    EXPECT_EQ(OpenGLError(GL_STACK_OVERFLOW).GetName(), QStringLiteral("GL_STACK_OVERFLOW"));
    EXPECT_EQ(OpenGLError(GL_STACK_UNDERFLOW).GetName(), QStringLiteral("GL_STACK_UNDERFLOW"));
    EXPECT_EQ(OpenGLError(GL_OUT_OF_MEMORY).GetName(), QStringLiteral("GL_OUT_OF_MEMORY"));
}

TEST(OpenGLError, DescriptionsAreExact)
{
    EXPECT_EQ(OpenGLError(0x0000).GetDescription(),
              QStringLiteral("No error has been recorded. The value of this symbolic constant is guaranteed to be 0."));
    EXPECT_EQ(OpenGLError(0x0500).GetDescription(),
              QStringLiteral("An unacceptable value is specified for an enumerated argument.The offending command is "
                             "ignored and has no other side effect than to set the error flag."));
    EXPECT_EQ(OpenGLError(0x0501).GetDescription(),
              QStringLiteral("A numeric argument is out of range. The offending command is ignored and has no other "
                             "side effect than to set the error flag."));
    EXPECT_EQ(OpenGLError(0x0502).GetDescription(),
              QStringLiteral("The specified operation is not allowed in the current state. The offending command is "
                             "ignored and has no other side effect than to set the error flag. "));
    EXPECT_EQ(OpenGLError(0x0503).GetDescription(),
              QStringLiteral("This command would cause a stack overflow. The offending command is ignored and has no "
                             "other side effect than to set the error flag."));
    EXPECT_EQ(OpenGLError(0x0504).GetDescription(),
              QStringLiteral("This command would cause a stack underflow. The offending command is ignored and has no "
                             "other side effect than to set the error flag."));
    EXPECT_EQ(OpenGLError(0x0505).GetDescription(),
              QStringLiteral("There is not enough memory left to execute the command. The state of the GL is "
                             "undefined, except for the state of the error flags, after this error is recorded. "));
}

TEST(OpenGLError, TrailingBlanksAreKept)
{
    EXPECT_TRUE(OpenGLError(GL_INVALID_OPERATION).GetDescription().endsWith(QLatin1String("flag. ")));
    EXPECT_TRUE(OpenGLError(GL_OUT_OF_MEMORY).GetDescription().endsWith(QLatin1String("recorded. ")));
    EXPECT_TRUE(OpenGLError(GL_INVALID_VALUE).GetDescription().endsWith(QLatin1String("flag.")));
    EXPECT_TRUE(OpenGLError(GL_INVALID_ENUM).GetDescription().contains(QLatin1String("argument.The")));
}

TEST(OpenGLError, OtherCodesHaveNoTexts)
{
    for (GLenum code : { GLenum(0x0506), GLenum(1), GLenum(0x04FF), GLenum(0xFFFFFFFF) }) {
        OpenGLError error(code);
        EXPECT_EQ(error.GetCode(), code);
        EXPECT_TRUE(error.GetName().isEmpty());
        EXPECT_TRUE(error.GetDescription().isEmpty());
    }
    EXPECT_EQ(OpenGLError(GL_STACK_OVERFLOW).GetCode(), GLenum(0x0503));
}

// ---------------------------------------------------------------------------
// DebugMessage

namespace {

QStringList g_Messages;
QList<QtMsgType> g_Types;

void CollectMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    g_Types.append(type);
    g_Messages.append(message);
}

} // namespace

TEST(DebugMessage, NonNullPointerWritesNothing)
{
    g_Messages.clear();
    QtMessageHandler previous = qInstallMessageHandler(CollectMessages);
    int object = 0;
    DebugMessage(&object, QStringLiteral("Error in OrganizedStateAttributes::Init()"));
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_Messages.isEmpty());
}

TEST(DebugMessage, NullPointerWarnsThenFailsAsOutOfMemory)
{
    g_Messages.clear();
    g_Types.clear();
    QtMessageHandler previous = qInstallMessageHandler(CollectMessages);
    bool threw = false;
    try {
        DebugMessage(nullptr, QStringLiteral("Error with StateAttributesDialog::DoCellClicked"));
    } catch (const std::bad_alloc&) {
        threw = true;
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(threw);
    ASSERT_EQ(g_Messages.size(), 1);
    EXPECT_EQ(g_Types.at(0), QtWarningMsg);
    EXPECT_EQ(g_Messages.at(0), QStringLiteral("\"Error with StateAttributesDialog::DoCellClicked\" \n "));
}

// ---------------------------------------------------------------------------
// Numeric helpers

TEST(NumericHelpers, FuzzyEqualIsStrictlyWithinOneHundredth)
{
    EXPECT_TRUE(FuzzyEqual(1.0, 1.005));
    EXPECT_TRUE(FuzzyEqual(1.005, 1.0));
    EXPECT_FALSE(FuzzyEqual(1.0, 1.02));
    EXPECT_FALSE(FuzzyEqual(1.02, 1.0));
    EXPECT_FALSE(FuzzyEqual(0.0, 0.01));
    EXPECT_FALSE(FuzzyEqual(0.01, 0.0));
    EXPECT_TRUE(FuzzyEqual(-3.0, -3.0));
    EXPECT_FALSE(FuzzyEqual(std::numeric_limits<double>::quiet_NaN(), 0.0));
}

TEST(NumericHelpers, Fabs)
{
    EXPECT_EQ(Fabs(-2.5), 2.5);
    EXPECT_EQ(Fabs(2.5), 2.5);
    EXPECT_EQ(Fabs(0.0), 0.0);
}
