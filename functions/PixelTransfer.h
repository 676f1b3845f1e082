#ifndef TARNEL_FUNCTIONS_PIXELTRANSFER_H
#define TARNEL_FUNCTIONS_PIXELTRANSFER_H

#include <GL/gl.h>

// The pixel-transfer modes that change colours on their way between the
// frame buffer and memory or a texture (GL_MAP_COLOR, the index shift and
// offset, the colour scales and biases) at their initial values for as long
// as the object lives, and back to the values that OpenGL held when it was
// made. Only the modes that differ from their initial values are set, each
// twice, so that nothing is set when all are initial. Between glBegin and
// glEnd OpenGL refuses the reads, with the error that it gives any pixel
// call there too, and the initial values stand.
class InitialPixelTransfer
{
public:
    InitialPixelTransfer();
    ~InitialPixelTransfer();

    // Whether the modes held were all initial.
    bool WasInitial() const;

    static constexpr int ModeCount = 11;

private:
    InitialPixelTransfer(const InitialPixelTransfer&) = delete;
    InitialPixelTransfer& operator=(const InitialPixelTransfer&) = delete;

    bool IsInitialAt(int i) const;
    void Apply(bool initial) const;

    GLint m_Integers[ModeCount];
    GLfloat m_Floats[ModeCount];
};

#endif
