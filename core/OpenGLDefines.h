#ifndef TARNEL_CORE_OPENGLDEFINES_H
#define TARNEL_CORE_OPENGLDEFINES_H

#include <QMap>
#include <QString>
#include <QStringList>

class SymbolicValue;

// The dictionary of the OpenGL constant names that an argument may use: each
// name maps to a named GLenum value (GLbitfield for the attribute mask bits)
// that the dictionary alone owns.
class OpenGLDefines
{
public:
    static OpenGLDefines* GetInstance();
    static void DestroyInstance();

    // The constant of that exact name, or null; a miss inserts nothing.
    SymbolicValue* GetValue(const QString& name) const;
    bool Contains(const QString& name) const;
    // The number of constants held.
    int GetCount() const { return m_Defines.size(); }
    // The names held, in ascending order.
    QStringList GetNames() const { return m_Defines.keys(); }

private:
    OpenGLDefines();
    ~OpenGLDefines();
    OpenGLDefines(const OpenGLDefines&) = delete;
    OpenGLDefines& operator=(const OpenGLDefines&) = delete;

    void Insert(const char* name, unsigned int number, int type);

    QMap<QString, SymbolicValue*> m_Defines;

    static OpenGLDefines* s_Instance;
};

#endif
