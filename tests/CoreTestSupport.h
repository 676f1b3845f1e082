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

// The unsigned element of a valid GLenum, GLuint or GLbitfield value. Where
// there is none to read (no value, a value that is not valid, or one of
// another type) the test fails, and 0 stands in for the element.
inline GLuint BitsOf(const GLValue* value)
{
    GLuint bits = 0;
    if (!value) {
        ADD_FAILURE() << "there is no value to read an unsigned element from";
        return bits;
    }
    const int type = value->GetType();
    const bool holdsBits = type == GLType_GLenum || type == GLType_GLuint || type == GLType_GLbitfield;
    if (!value->IsValid() || !holdsBits) {
        ADD_FAILURE() << "a value of type " << type << (value->IsValid() ? "" : " that is not valid")
                      << " holds no unsigned element";
        return bits;
    }
    value->GetGLuint(bits);
    return bits;
}

// The element of a valid GLint value. Where there is none to read the test
// fails, and 0 stands in for the element.
inline GLint IntOf(const GLValue* value)
{
    GLint number = 0;
    if (!value) {
        ADD_FAILURE() << "there is no value to read a GLint from";
        return number;
    }
    if (!value->IsValid() || value->GetType() != GLType_GLint) {
        ADD_FAILURE() << "a value of type " << value->GetType() << (value->IsValid() ? "" : " that is not valid")
                      << " holds no GLint";
        return number;
    }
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
