/*
 * Reads the pixel-transfer modes in Modes from OpenGL when constructed, sets any that differ from
 * their initial values to those values, and sets them back to the values read when destroyed. Each
 * mode's integer and float slots both start at its initial value, and only one slot is read, so an
 * unread slot or a refused read still counts as initial. IsInitialAt is the test that Apply uses
 * to skip modes.
 */
#include "functions/PixelTransfer.h"

#include <iterator>

namespace {

// Each mode with its initial value; GL_MAP_COLOR and the index shift and
// offset are integers.
struct TransferMode
{
    GLenum pname;
    bool integer;
    GLfloat initial;
};

// clang-format off
constexpr TransferMode Modes[] = {
    { GL_MAP_COLOR, true, 0 }, { GL_INDEX_SHIFT, true, 0 }, { GL_INDEX_OFFSET, true, 0 },
    { GL_RED_SCALE, false, 1 }, { GL_RED_BIAS, false, 0 }, { GL_GREEN_SCALE, false, 1 },
    { GL_GREEN_BIAS, false, 0 }, { GL_BLUE_SCALE, false, 1 }, { GL_BLUE_BIAS, false, 0 },
    { GL_ALPHA_SCALE, false, 1 }, { GL_ALPHA_BIAS, false, 0 },
};
// clang-format on
static_assert(int(std::size(Modes)) == InitialPixelTransfer::ModeCount, "every transfer mode is held");

} // namespace

InitialPixelTransfer::InitialPixelTransfer()
{
    for (int i = 0; i < ModeCount; ++i) {
        const TransferMode& mode = Modes[i];
        m_Integers[i] = GLint(mode.initial);
        m_Floats[i] = mode.initial;
        if (mode.integer)
            glGetIntegerv(mode.pname, &m_Integers[i]);
        else
            glGetFloatv(mode.pname, &m_Floats[i]);
    }
    Apply(true);
}

InitialPixelTransfer::~InitialPixelTransfer()
{
    Apply(false);
}

bool InitialPixelTransfer::IsInitialAt(int i) const
{
    // Both slots must match. For example, GL_RED_SCALE read as 2 gives 2 against an initial 1, so
    // Apply sets it.
    return m_Integers[i] == GLint(Modes[i].initial) && m_Floats[i] == Modes[i].initial;
}

bool InitialPixelTransfer::WasInitial() const
{
    for (int i = 0; i < ModeCount; ++i) {
        if (!IsInitialAt(i))
            return false;
    }
    return true;
}

void InitialPixelTransfer::Apply(bool initial) const
{
    for (int i = 0; i < ModeCount; ++i) {
        if (IsInitialAt(i))
            continue;
        const TransferMode& mode = Modes[i];
        // With initial true, the table's value is written; with false, the value that was read is
        // written back.
        if (mode.integer)
            glPixelTransferi(mode.pname, initial ? GLint(mode.initial) : m_Integers[i]);
        else
            glPixelTransferf(mode.pname, initial ? mode.initial : m_Floats[i]);
    }
}
