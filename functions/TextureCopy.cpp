#include "functions/TextureCopy.h"

#include <iterator>

namespace {

// The pixel-transfer modes under which the copies of several rows go wrong,
// each with its initial value; GL_MAP_COLOR and the index shift and offset
// are integers.
struct TransferMode
{
    GLenum pname;
    bool integer;
    GLfloat initial;
};

constexpr TransferMode FaultyModes[] = {
    { GL_MAP_COLOR, true, 0 }, { GL_INDEX_SHIFT, true, 0 }, { GL_INDEX_OFFSET, true, 0 },
    { GL_RED_SCALE, false, 1 }, { GL_RED_BIAS, false, 0 }, { GL_GREEN_SCALE, false, 1 },
    { GL_GREEN_BIAS, false, 0 }, { GL_BLUE_SCALE, false, 1 }, { GL_BLUE_BIAS, false, 0 },
    { GL_ALPHA_SCALE, false, 1 }, { GL_ALPHA_BIAS, false, 0 },
};
constexpr int FaultyModeCount = int(std::size(FaultyModes));

// Those modes as OpenGL held them when the object was made. Between glBegin
// and glEnd OpenGL refuses the reads, with the error that it gives a copy
// there too, and the initial values stand: the copy is then refused whole.
class PixelTransfer
{
public:
    PixelTransfer()
    {
        for (int i = 0; i < FaultyModeCount; ++i) {
            const TransferMode& mode = FaultyModes[i];
            m_Integers[i] = GLint(mode.initial);
            m_Floats[i] = mode.initial;
            if (mode.integer)
                glGetIntegerv(mode.pname, &m_Integers[i]);
            else
                glGetFloatv(mode.pname, &m_Floats[i]);
        }
    }

    bool IsInitial() const
    {
        for (int i = 0; i < FaultyModeCount; ++i) {
            if (m_Integers[i] != GLint(FaultyModes[i].initial) || m_Floats[i] != FaultyModes[i].initial)
                return false;
        }
        return true;
    }

    void SetInitial() const { Apply(true); }
    void Restore() const { Apply(false); }

private:
    void Apply(bool initial) const
    {
        for (int i = 0; i < FaultyModeCount; ++i) {
            const TransferMode& mode = FaultyModes[i];
            if (mode.integer)
                glPixelTransferi(mode.pname, initial ? GLint(mode.initial) : m_Integers[i]);
            else
                glPixelTransferf(mode.pname, initial ? mode.initial : m_Floats[i]);
        }
    }

    GLint m_Integers[FaultyModeCount];
    GLfloat m_Floats[FaultyModeCount];
};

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
    const PixelTransfer transfer;
    if (height <= 1 || transfer.IsInitial()) {
        call();
        return;
    }
    transfer.SetInitial();
    call();
    // An error may have been left by an earlier call: then the call is made
    // once more, with no error pending, to tell whether OpenGL took it.
    const GLenum first = glGetError();
    GLenum own = GL_NO_ERROR;
    if (first != GL_NO_ERROR) {
        call();
        own = glGetError();
        // The first error goes back: a refused call gives it again itself.
        if (own == first)
            call();
        else
            RaiseError(first);
    }
    transfer.Restore();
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
