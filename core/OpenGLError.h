#ifndef TARNEL_CORE_OPENGLERROR_H
#define TARNEL_CORE_OPENGLERROR_H

#include <QtGui/qopengl.h>
#include <QString>

// One OpenGL error code as glGetError gave it, with its name and a
// description for the user.
class OpenGLError
{
public:
    explicit OpenGLError(GLenum code);
    virtual ~OpenGLError();

    GLenum GetCode() const { return m_Code; }
    // The name and description of an OpenGL 1.1 error code; empty for others.
    QString GetName() const;
    QString GetDescription() const;

private:
    GLenum m_Code;
};

#endif
