/*
 * Gives an OpenGL error code its name and description by searching a fixed table of the seven
 * OpenGL 1.1 codes. OpenGLError keeps only the code, and each getter searches the table again, so
 * the object holds no text and can be built from any value glGetError returns. A code not in the
 * table gives empty strings rather than a failure.
 */
#include "core/OpenGLError.h"

namespace {

// The OpenGL 1.1 error codes with their names and descriptions.
struct ErrorText
{
    GLenum code;
    const char* name;
    const char* description;
};

// clang-format off
const ErrorText kErrorTexts[] = {
    { 0x0000, "GL_NO_ERROR",
      "No error has been recorded. The value of this symbolic constant is guaranteed to be 0." },
    { 0x0500, "GL_INVALID_ENUM",
      "An unacceptable value is specified for an enumerated argument.The offending command is ignored and has "
      "no other side effect than to set the error flag." },
    { 0x0501, "GL_INVALID_VALUE",
      "A numeric argument is out of range. The offending command is ignored and has no other side effect than "
      "to set the error flag." },
    { 0x0502, "GL_INVALID_OPERATION",
      "The specified operation is not allowed in the current state. The offending command is ignored and has "
      "no other side effect than to set the error flag. " },
    { 0x0503, "GL_STACK_OVERFLOW",
      "This command would cause a stack overflow. The offending command is ignored and has no other side "
      "effect than to set the error flag." },
    { 0x0504, "GL_STACK_UNDERFLOW",
      "This command would cause a stack underflow. The offending command is ignored and has no other side "
      "effect than to set the error flag." },
    { 0x0505, "GL_OUT_OF_MEMORY",
      "There is not enough memory left to execute the command. The state of the GL is undefined, except for "
      "the state of the error flags, after this error is recorded. " },
};
// clang-format on

const ErrorText* FindErrorText(GLenum code)
{
    // A plain scan is enough for seven entries, and each code appears once in the table, so the
    // first match is the only one.
    for (const ErrorText& text : kErrorTexts) {
        if (text.code == code)
            return &text;
    }
    // Null marks a code outside the table; both getters turn it into an empty QString.
    return nullptr;
}

} // namespace

OpenGLError::OpenGLError(GLenum code) : m_Code(code) {}

OpenGLError::~OpenGLError() = default;

QString OpenGLError::GetName() const
{
    const ErrorText* text = FindErrorText(m_Code);
    // fromLatin1 fits because the table's strings are plain ASCII literals.
    return text ? QString::fromLatin1(text->name) : QString();
}

QString OpenGLError::GetDescription() const
{
    const ErrorText* text = FindErrorText(m_Code);
    return text ? QString::fromLatin1(text->description) : QString();
}
