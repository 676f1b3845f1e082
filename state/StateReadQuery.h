#ifndef TARNEL_STATE_STATEREADQUERY_H
#define TARNEL_STATE_STATEREADQUERY_H

// The queries of a state read, for the files that run them: inline, so that
// the read table's loop over all attributes makes its glGet calls without a
// call of its own per attribute.

#include "state/StateRead.h"

// Reads a pixel map into values, which hold capacity entries; returns how
// many entries it wrote.
int StateReadPixelMap(GLenum map, GLfloat* values, int capacity);

// Runs the query into the array at destination, which has room for count
// elements of the query's type; returns how many of them it wrote.
__attribute__((always_inline)) inline
int RunStateQuery(StateQuery query, GLenum target, GLenum pname, int count, void* destination)
{
    // clang-format off
    switch (query) {
    case StateQuery::Booleans: glGetBooleanv(pname, static_cast<GLboolean*>(destination)); break;
    case StateQuery::Integers: glGetIntegerv(pname, static_cast<GLint*>(destination)); break;
    case StateQuery::Floats: glGetFloatv(pname, static_cast<GLfloat*>(destination)); break;
    case StateQuery::Doubles: glGetDoublev(pname, static_cast<GLdouble*>(destination)); break;
    case StateQuery::Light: glGetLightfv(target, pname, static_cast<GLfloat*>(destination)); break;
    case StateQuery::Material: glGetMaterialfv(target, pname, static_cast<GLfloat*>(destination)); break;
    case StateQuery::ClipPlane: glGetClipPlane(target, static_cast<GLdouble*>(destination)); break;
    case StateQuery::TexGenInt: glGetTexGeniv(target, pname, static_cast<GLint*>(destination)); break;
    case StateQuery::TexGenFloat: glGetTexGenfv(target, pname, static_cast<GLfloat*>(destination)); break;
    case StateQuery::TexParameter: glGetTexParameteriv(target, pname, static_cast<GLint*>(destination)); break;
    case StateQuery::TexEnvInt: glGetTexEnviv(target, pname, static_cast<GLint*>(destination)); break;
    case StateQuery::TexEnvFloat: glGetTexEnvfv(target, pname, static_cast<GLfloat*>(destination)); break;
    case StateQuery::PixelMap: return StateReadPixelMap(target, static_cast<GLfloat*>(destination), count);
    case StateQuery::PolygonStipple:
        // The 32 by 32 mask comes back as 128 bytes under the default pack
        // state, which no supported function changes.
        if (count < 128)
            return 0;
        glGetPolygonStipple(static_cast<GLubyte*>(destination));
        return 128;
    case StateQuery::Error:
        // Reading the error flag takes the error out of OpenGL.
        *static_cast<GLint*>(destination) = GLint(glGetError());
        return 1;
    }
    // clang-format on
    return count;
}

inline void StateRead::QueryOwnArray()
{
    const int wrote = RunStateQuery(query, target, pname, count, own);
    writtenCount = wrote < 0 ? 0 : wrote > count ? count : wrote;
}

#endif
