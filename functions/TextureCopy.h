#ifndef TARNEL_FUNCTIONS_TEXTURECOPY_H
#define TARNEL_FUNCTIONS_TEXTURECOPY_H

// glCopyTexImage2D and glCopyTexSubImage2D as the program's calls make them.
//
// The system's OpenGL (Mesa 22.3, software rendering) reads past the end of
// a buffer of its own, and can crash, when one of these copies more than one
// row of the frame buffer while a pixel transfer is set: a colour scale other
// than 1, a colour bias other than 0, GL_MAP_COLOR, or an index shift or
// offset other than 0. A copy of one row is safe, and so is every copy with
// those at their initial values; the depth scale and bias and GL_MAP_STENCIL
// play no part.
//
// Under such a transfer a copy of more rows is made in pieces. First the call
// itself runs with the transfer at its initial values: OpenGL checks it as
// it checks the call under any transfer, so it refuses it with the same
// error and changes nothing then, or defines the same image. Once OpenGL has
// taken it, the transfer is set again and the same rectangle is copied once
// more, one row at a time, which gives every texel its transferred value. The
// texture, OpenGL's first error and the state are the single call's.

#include <GL/gl.h>

void CopyTexImage2DInRows(GLenum target, GLint level, GLenum internalFormat, GLint x, GLint y, GLsizei width,
    GLsizei height, GLint border);

void CopyTexSubImage2DInRows(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,
    GLsizei width, GLsizei height);

#endif
