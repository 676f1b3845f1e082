#ifndef TARNEL_TESTS_STATETESTSUPPORT_H
#define TARNEL_TESTS_STATETESTSUPPORT_H

#include <GL/gl.h>

#include <QString>

#include "state/StateAttribute.h"
#include "state/StateMachine.h"

// Helpers shared by the tests of the state attributes and the state machine.
namespace StateTest {

inline StateAttribute* Attribute(StateAttributeId id)
{
    return StateMachine::GetInstance()->GetAttribute(id);
}

inline StateAttribute* Named(const char* name)
{
    return StateMachine::GetInstance()->FindAttributeByName(QString::fromLatin1(name));
}

// The text of one component repeated count times, each followed by a blank.
inline QString Repeated(const QString& component, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += component + QLatin1Char(' ');
    return text;
}

// Reads the attribute with its own type, as the watch window does.
inline QString ReadText(StateAttribute* attribute)
{
    attribute->ReadFromOpenGL(GLType_Any);
    return attribute->ToString(false);
}

inline void DrainGLErrors()
{
    for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

} // namespace StateTest

#endif
