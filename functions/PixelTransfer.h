#ifndef TARNEL_FUNCTIONS_PIXELTRANSFER_H
#define TARNEL_FUNCTIONS_PIXELTRANSFER_H

#include <GL/gl.h>

// The pixel-transfer modes that change colours on their way between the
// frame buffer and memory or a texture (GL_MAP_COLOR, the index shift and
// offset, the colour scales and biases), as OpenGL held them when the object
// was made. Between glBegin and glEnd OpenGL refuses the reads, with the
// error that it gives any pixel call there too, and the initial values stand.
class PixelTransfer
{
public:
    PixelTransfer();

    bool IsInitial() const;
    // Sets the modes that differ from their initial values to those, and back
    // to the values held; the others are left alone, so that nothing is set
    // when all are initial.
    void SetInitial() const { Apply(true); }
    void Restore() const { Apply(false); }

    static constexpr int ModeCount = 11;

private:
    bool IsInitialAt(int i) const;
    void Apply(bool initial) const;

    GLint m_Integers[ModeCount];
    GLfloat m_Floats[ModeCount];
};

#endif
