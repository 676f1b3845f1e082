// The functions of table FunctionsIII.def. Their array arguments are checked
// with the counts of PixelStorage.h before OpenGL reads them.
#include "functions/PixelStorage.h"
#include "functions/TextureCopy.h"

namespace {

// This OpenGL takes GL_NONE as the read buffer, and a copy of a whole
// texture image from it then reads through a null buffer and crashes.
// With no buffer to read there is nothing to copy: the call is not made.
bool HasReadBuffer()
{
    GLint buffer = GL_NONE;
    glGetIntegerv(GL_READ_BUFFER, &buffer);
    return buffer != GL_NONE;
}

} // namespace

#include "functions/FunctionRowDefinitions.h"
#include "functions/FunctionsIII.def"
#include "functions/FunctionRowDefinitionsEnd.h"
