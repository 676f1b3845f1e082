#ifndef TARNEL_FUNCTIONS_BACKBUFFERREAD_H
#define TARNEL_FUNCTIONS_BACKBUFFERREAD_H

#include <GL/gl.h>

// Reads the colours of the back buffer's lower left width by height pixels
// into pixels, bottom row first, each pixel four bytes: red, green, blue and
// alpha, the form that this OpenGL reads fastest. The read is the
// workbench's own, whatever the program set for its reads: the read buffer,
// the pack modes and the pixel transfer stand at their initial values while
// it reads, and hold the program's values again once it returns. No call
// records an error. The context is current, and the program stands outside
// glBegin and glEnd, where OpenGL would refuse every call made here.
void ReadBackBuffer(GLsizei width, GLsizei height, GLubyte* pixels);

#endif
