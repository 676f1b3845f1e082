#ifndef TARNEL_TESTS_CORETESTSUPPORT_H
#define TARNEL_TESTS_CORETESTSUPPORT_H

// Helpers shared by the tests of values, constants, variables and arguments.
#include <gtest/gtest.h>

#include <memory>

#include <QLoggingCategory>
#include <QStringList>

#include "core/GLValue.h"
#include "core/OpenGLDefines.h"
#include "core/OpenGLParam.h"
#include "core/SymbolicValue.h"

namespace CoreTest {

// The unsigned element of a value; 0xDEADBEEF when there is none to read.
inline GLuint BitsOf(const GLValue* value)
{
    GLuint bits = 0xDEADBEEF;
    if (value)
        value->GetGLuint(bits);
    return bits;
}

inline GLint IntOf(const GLValue* value)
{
    GLint number = -999;
    if (value)
        value->GetGLint(number);
    return number;
}

// A formal parameter of a type without allowed constants.
inline std::unique_ptr<OpenGLParamDefinition> Definition(const char* name, GLType type, int size = -1)
{
    return std::make_unique<OpenGLParamDefinition>(QString::fromLatin1(name), new GLValue(type), nullptr, size);
}

// Collects the messages of one kind (of every kind by default) sent to the Qt
// message handler while it lives; collecting debug ones turns the traces on.
class MessageCollector
{
public:
    explicit MessageCollector(int kind = -1)
    {
        s_Kind = kind;
        s_Messages.clear();
        m_Previous = qInstallMessageHandler(&MessageCollector::Handle);
        if (kind == QtDebugMsg)
            QLoggingCategory::setFilterRules(QStringLiteral("tarnel.*.debug=true"));
    }
    ~MessageCollector()
    {
        if (s_Kind == QtDebugMsg)
            QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(m_Previous);
    }
    const QStringList& Messages() const { return s_Messages; }

private:
    static void Handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (s_Kind < 0 || type == s_Kind)
            s_Messages << message;
    }

    QtMessageHandler m_Previous;
    static inline int s_Kind = -1;
    static inline QStringList s_Messages;
};

} // namespace CoreTest

#endif
