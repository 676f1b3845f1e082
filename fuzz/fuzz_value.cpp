// Fuzzes the value text of GLValue: the first byte picks a type code 0 to 26,
// the rest is the text parsed, tested and printed.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "core/GLValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const GLType type = GLType(data[0] % 27);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));

    GLValue value(type);
    const bool canConvert = value.CanConvert(text);
    const bool parsed = value.FromString(text);
    const QString printed = value.ToString();

    // A refused text leaves the empty value as it was.
    if (!parsed && (value.IsValid() || value.GetCount() != 0))
        __builtin_trap();
    // Every text that parses is one that CanConvert accepts.
    if (parsed && !canConvert)
        __builtin_trap();
    // The same bytes read as Latin-1 text, where the text is ASCII, give the
    // same value.
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
    if (!bytes.contains('\0') && QString::fromLatin1(bytes) == text) {
        GLValue latin1(type);
        if (latin1.FromLatin1(QLatin1String(bytes)) != parsed || latin1.ToString() != printed
            || latin1.GetCount() != value.GetCount())
            __builtin_trap();
    }
    if (parsed) {
        // The integer and boolean texts read back exactly. (Floating texts
        // are rounded, and the rounded largest double is beyond the range.)
        const bool exact = type == GLType_GLboolean || type == GLType_GLbyte || type == GLType_GLshort
            || type == GLType_GLint || type == GLType_GLubyte || type == GLType_GLushort || type == GLType_GLuint
            || type == GLType_GLbytePtr || type == GLType_GLshortPtr || type == GLType_GLintPtr
            || type == GLType_GLubytePtr || type == GLType_GLushortPtr || type == GLType_GLuintPtr;
        if (exact) {
            GLValue back(type);
            if (!back.FromString(printed) || back.GetCount() != value.GetCount() || back.ToString() != printed)
                __builtin_trap();
        }
        // Copies print the same and hold as many bytes.
        GLValue copy(value);
        if (copy.ToString() != printed)
            __builtin_trap();
        GLValue assigned(GLType_GLint);
        assigned = value;
        if (assigned.GetType() != value.GetType() || assigned.GetByteSize() != value.GetByteSize())
            __builtin_trap();
    }
    return 0;
}
