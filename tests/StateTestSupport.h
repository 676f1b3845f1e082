#ifndef TARNEL_TESTS_STATETESTSUPPORT_H
#define TARNEL_TESTS_STATETESTSUPPORT_H

#include <GL/gl.h>

#include <vector>

#include <QString>

#include "state/StateAttribute.h"
#include "state/StateMachine.h"

// Helpers of the tests of the state attributes, the state machine and the functions that refresh them.
namespace StateTest {

inline StateAttribute* Attribute(StateAttributeId id)
{
    return StateMachine::GetInstance()->GetAttribute(id);
}

inline StateAttribute* Named(const char* name)
{
    return StateMachine::GetInstance()->FindAttributeByName(name);
}

// The text of one component repeated count times, each followed by a blank.
inline QString Repeated(const QString& component, int count)
{
    return QString(component + ' ').repeated(count);
}

// Reads the attribute with its own type, as the watch window does.
inline QString ReadText(StateAttribute* attribute)
{
    attribute->ReadFromOpenGL(GLType_Any);
    return attribute->ToString(false);
}

// Takes every error that OpenGL holds out of it (one flag a kind, so a few at most).
inline void DrainGLErrors()
{
    for (int i = 0; i < 64; ++i) {
        if (glGetError() == GL_NO_ERROR)
            return;
    }
}

// The five storage types of an attribute's arrays.
constexpr int kStorageTypes[] = { GLType_GLbooleanPtr, GLType_GLintPtr, GLType_GLfloatPtr, GLType_GLdoublePtr,
                                  GLType_GLubytePtr };

// The values of the attribute's array of one storage type, read-back or simulated.
inline std::vector<double> TypeValues(const StateAttribute* a, int type, bool sim)
{
    std::vector<double> values;
    for (int i = 0; i < a->GetSize(); ++i) {
        switch (type) {
        case GLType_GLbooleanPtr:
            values.push_back(a->Booleans(sim)[i]);
            break;
        case GLType_GLintPtr:
            values.push_back(a->Ints(sim)[i]);
            break;
        case GLType_GLfloatPtr:
            values.push_back(a->Floats(sim)[i]);
            break;
        case GLType_GLdoublePtr:
            values.push_back(a->Doubles(sim)[i]);
            break;
        default:
            values.push_back(a->UBytes(sim)[i]);
            break;
        }
    }
    return values;
}

// The values of the attribute's own storage type, read-back or simulated.
inline std::vector<double> Values(const StateAttribute* a, bool sim)
{
    return TypeValues(a, a->GetType(), sim);
}

} // namespace StateTest

#endif
