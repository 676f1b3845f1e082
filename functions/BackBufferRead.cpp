#include "functions/BackBufferRead.h"

#include <iterator>

#include "functions/PixelTransfer.h"

namespace {

// A mode that a read of the frame buffer into memory obeys, with the value
// that reads it as it stands, and the call that sets it.
struct ReadMode
{
    GLenum pname;
    GLint plain;
    void (*set)(GLenum pname, GLint value);
};

void SetReadBuffer(GLenum, GLint value) { glReadBuffer(GLenum(value)); }

constexpr ReadMode ReadModes[] = {
    { GL_READ_BUFFER, GL_BACK, SetReadBuffer },     { GL_PACK_SWAP_BYTES, GL_FALSE, glPixelStorei },
    { GL_PACK_LSB_FIRST, GL_FALSE, glPixelStorei }, { GL_PACK_ROW_LENGTH, 0, glPixelStorei },
    { GL_PACK_SKIP_ROWS, 0, glPixelStorei },        { GL_PACK_SKIP_PIXELS, 0, glPixelStorei },
    { GL_PACK_ALIGNMENT, 4, glPixelStorei },
};
constexpr int ReadModeCount = int(std::size(ReadModes));

// Those modes set to their plain values for as long as the object lives,
// and back to the values they held then; a mode that is plain already is
// never set.
class PlainReadModes
{
public:
    PlainReadModes()
    {
        for (int i = 0; i < ReadModeCount; ++i) {
            const ReadMode& mode = ReadModes[i];
            m_Held[i] = mode.plain;
            glGetIntegerv(mode.pname, &m_Held[i]);
            if (m_Held[i] != mode.plain)
                mode.set(mode.pname, mode.plain);
        }
    }
    ~PlainReadModes()
    {
        for (int i = 0; i < ReadModeCount; ++i) {
            const ReadMode& mode = ReadModes[i];
            if (m_Held[i] != mode.plain)
                mode.set(mode.pname, m_Held[i]);
        }
    }
    PlainReadModes(const PlainReadModes&) = delete;
    PlainReadModes& operator=(const PlainReadModes&) = delete;

private:
    GLint m_Held[ReadModeCount];
};

} // namespace

void ReadBackBuffer(GLsizei width, GLsizei height, GLubyte* pixels)
{
    const PlainReadModes modes;
    const InitialPixelTransfer transfer;
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}
