#include "functions/TextureCopy.h"

#include "functions/PixelTransfer.h"

namespace {

// Sets OpenGL's error flag, which holds none, to an error left by an
// earlier call, with a call that OpenGL refuses with it and that changes
// nothing else. Copies run outside glBegin and glEnd, and no supported
// function pushes the client attributes, so their stack is empty. No call is
// sure to run out of memory: GL_OUT_OF_MEMORY is not given back.
void RaiseError(GLenum code)
{
    switch (code) {
    case GL_INVALID_ENUM:
        glEnable(GL_NONE);
        break;
    case GL_INVALID_VALUE:
        glLineWidth(-1);
        break;
    case GL_INVALID_OPERATION:
        glEnd();
        break;
    case GL_STACK_UNDERFLOW:
        glPopClientAttrib();
        break;
    case GL_STACK_OVERFLOW: {
        GLint depth = 0;
        glGetIntegerv(GL_MAX_CLIENT_ATTRIB_STACK_DEPTH, &depth);
        for (GLint i = 0; i <= depth; ++i)
            glPushClientAttrib(0);
        for (GLint i = 0; i < depth; ++i)
            glPopClientAttrib();
        break;
    }
    default:
        break;
    }
}

// Copies height rows from x, y one at a time into the image, from xoffset,
// yoffset on.
void CopyRows(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height)
{
    for (GLint row = 0; row < height; ++row)
        glCopyTexSubImage2D(target, level, xoffset, yoffset + row, x, y + row, width, 1);
}

// Makes a copy of height rows: call makes the single call, copyRows the same
// copy row by row into the image that the call left.
template <typename Call, typename Rows>
void CopyUnderTransfer(GLsizei height, const Call& call, const Rows& copyRows)
{
    if (height <= 1) {
        call();
        return;
    }
    GLenum own = GL_NO_ERROR;
    {
        // Between glBegin and glEnd the transfer reads as initial, and
        // OpenGL refuses the single call whole.
        const InitialPixelTransfer transfer;
        if (transfer.WasInitial()) {
            call();
            return;
        }
        call();
        // An error may have been left by an earlier call: then the call is
        // made once more, with no error pending, to tell whether OpenGL took
        // it.
        const GLenum first = glGetError();
        if (first != GL_NO_ERROR) {
            call();
            own = glGetError();
            // The first error goes back: a refused call gives it again itself.
            if (own == first)
                call();
            else
                RaiseError(first);
        }
    }
    // The rows are copied under the program's own transfer.
    if (own == GL_NO_ERROR)
        copyRows();
}

} // namespace

void CopyTexImage2DInRows(GLenum target, GLint level, GLenum internalFormat, GLint x, GLint y, GLsizei width,
    GLsizei height, GLint border)
{
    CopyUnderTransfer(
        height, [&] { glCopyTexImage2D(target, level, internalFormat, x, y, width, height, border); },
        [&] {
            // This OpenGL keeps an image without its border: the rectangle
            // inside the border, as if it had been copied with border 0.
            GLint kept = border;
            glGetTexLevelParameteriv(target, level, GL_TEXTURE_BORDER, &kept);
            const GLint dropped = border - kept;
            CopyRows(target, level, -kept, -kept, x + dropped, y + dropped, width - 2 * dropped, height - 2 * dropped);
        });
}

void CopyTexSubImage2DInRows(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,
    GLsizei width, GLsizei height)
{
    CopyUnderTransfer(
        height, [&] { glCopyTexSubImage2D(target, level, xoffset, yoffset, x, y, width, height); },
        [&] { CopyRows(target, level, xoffset, yoffset, x, y, width, height); });
}
