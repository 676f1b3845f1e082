#ifndef TARNEL_FUNCTIONS_PIXELSTORAGE_H
#define TARNEL_FUNCTIONS_PIXELSTORAGE_H

// How much client memory OpenGL reads from the array argument of a pixel,
// bitmap, pixel-map, texture-environment or texture-coordinate function. The
// calls check a user variable against these counts before they hand its
// storage to OpenGL, so OpenGL never reads past the end of a variable.
//
// No supported function changes the pixel-storage modes, so OpenGL unpacks
// client pixels under its initial state: every row starts on a multiple of 4
// bytes (GL_UNPACK_ALIGNMENT 4), a row is as long as the width
// (GL_UNPACK_ROW_LENGTH 0) and nothing is skipped. OpenGL reads the full
// width of every row and no padding after the last row.

#include <QtGui/qopengl.h>

enum {
    // GL_UNPACK_ALIGNMENT of a fresh context.
    PixelUnpackAlignment = 4,
    // The largest pixel group of any format and type (four 4-byte
    // components): what an unknown format or type is assumed to take, so an
    // enum this program does not know still reaches OpenGL, which either
    // refuses it or reads no more than this.
    MaxPixelGroupBytes = 16,
    // The most floats that glTexEnvfv or glTexGenfv read for any pname.
    MaxParameterValues = 4
};

// The components of one pixel group of a format (GL_RGB 3), 0 for a format
// that is not a pixel format of OpenGL 1.2.
int PixelFormatComponents(GLenum format);

// The bytes of one component of a type (GL_SHORT 2), 0 for GL_BITMAP, the
// packed types and unknown types.
int PixelTypeBytes(GLenum type);

// The bytes of one packed pixel (GL_UNSIGNED_SHORT_5_6_5 2), 0 for a type
// that is not packed.
int PackedPixelBytes(GLenum type);

// The bytes that OpenGL reads for a width-by-height rectangle of pixels of a
// format and type: glDrawPixels, glTexImage*, glTexSubImage* (one row for the
// one-dimensional images). GL_BITMAP rows are bit-packed, one bit per
// component. Zero when the width or height is not positive (OpenGL reads
// nothing then), -1 when the count does not fit in 64 bits.
long long PixelRectangleBytes(GLint width, GLint height, GLenum format, GLenum type);

// The bytes that glBitmap reads: bit-packed rows of width bits.
long long BitmapBytes(GLint width, GLint height);

// Whether a span that starts at start and is length long (negative lengths
// included) has both ends, and the start's negation, within GLint. OpenGL
// computes the far end of a sub-image or of a frame-buffer rectangle in
// GLint, and an end beyond it wraps around and slips past its bounds checks;
// such a span lies inside no texture and no frame buffer anyway.
bool SpanFitsGLint(GLint start, GLint length);

// Both spans of a rectangle: x and width, y and height.
bool RectangleFitsGLint(GLint x, GLint y, GLint width, GLint height);

// The floats that glPixelMapfv reads for a map size (none for a size below 1).
int PixelMapValueCount(GLint size);

// The floats that glTexEnvfv reads for a pname: 4 for the colour, 1 for the
// mode, the most of any pname for an unknown one.
int TexEnvValueCount(GLenum pname);

// The floats that glTexGenfv reads for a pname: 1 for the mode, 4 for a
// plane, the most of any pname for an unknown one.
int TexGenValueCount(GLenum pname);

#endif
