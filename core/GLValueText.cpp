// The value text of a GLValue: what the user types and sees for a value and
// what project files store for user variables and numeric arguments.

#include "core/GLValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>

#include "core/DecimalText.h"

namespace {

// One element of each family read from its text, decimal only for the
// integers; false when the conversion fails or the number is out of the
// element type's range. Qt reads "inf" and "nan" as numbers: no value holds
// them, so that every value prints as a text that reads back.
template <typename T> bool ParseElement(const QStringRef& text, T& value)
{
    bool ok = false;
    T number = T();
    if constexpr (std::is_same<T, GLfloat>::value) {
        number = text.toFloat(&ok);
        ok = ok && std::isfinite(number);
    } else if constexpr (std::is_same<T, GLdouble>::value) {
        number = text.toDouble(&ok);
        ok = ok && std::isfinite(number);
    } else if constexpr (std::is_signed<T>::value) {
        const qlonglong wide = text.toLongLong(&ok, 10);
        ok = ok && wide >= std::numeric_limits<T>::min() && wide <= std::numeric_limits<T>::max();
        number = ok ? T(wide) : T();
    } else {
        const qulonglong wide = text.toULongLong(&ok, 10);
        ok = ok && wide <= std::numeric_limits<T>::max();
        number = ok ? T(wide) : T();
    }
    if (ok)
        value = number;
    return ok;
}

// GLboolean text: GL_TRUE or GL_FALSE by name, or a decimal number whose low
// byte decides.
bool ParseBoolean(const QStringRef& text, GLboolean& value)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.at(0);
    if (first.isLetter()) {
        if (text == QLatin1String("GL_TRUE"))
            value = GL_TRUE;
        else if (text == QLatin1String("GL_FALSE"))
            value = GL_FALSE;
        else
            return false;
        return true;
    }
    if (!first.isDigit())
        return false;
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    if (!ok)
        return false;
    value = GLboolean(number & 0xFF) ? GL_TRUE : GL_FALSE;
    return true;
}

// The texts that the parsers read: their length, whether a character is the
// blank that separates an array's elements, and a part as a string, which
// the element conversions take.
class StringText
{
public:
    // clang-format off
    explicit StringText(const QStringRef& text) : m_Text(text) {}
    int Size() const { return m_Text.size(); }
    bool IsBlank(int i) const { return m_Text.at(i) == QLatin1Char(' '); }
    QStringRef Part(int from, int size) const { return m_Text.mid(from, size); }
    // clang-format on

private:
    QStringRef m_Text;
};

// A part of a Latin-1 text is widened into one string that every part
// reuses.
class Latin1Text
{
public:
    // clang-format off
    explicit Latin1Text(QLatin1String text) : m_Text(text) {}
    int Size() const { return m_Text.size(); }
    bool IsBlank(int i) const { return m_Text.data()[i] == ' '; }
    // clang-format on
    QStringRef Part(int from, int size)
    {
        m_Part.resize(size);
        QChar* out = m_Part.data();
        for (int i = 0; i < size; ++i)
            out[i] = QLatin1Char(m_Text.data()[from + i]);
        return QStringRef(&m_Part);
    }

private:
    QLatin1String m_Text;
    QString m_Part;
};

// The text of one element into out, which has room for MaxElementText
// characters; gives its length. Integers in decimal, floats with 6
// significant digits and doubles with 15 in the 'g' style.
const int MaxElementText = 32;

template <typename T> int ElementText(T v, char* out)
{
    static_assert(std::is_integral<T>::value, "floats and doubles have their own texts");
    return int(std::to_chars(out, out + MaxElementText, v).ptr - out);
}

static_assert(DecimalText::MaxSize <= MaxElementText, "an element's text fits its room");

// clang-format off
int ElementText(GLfloat v, char* out) { return DecimalText::Write(double(v), 6, out); }
int ElementText(GLdouble v, char* out) { return DecimalText::Write(v, 15, out); }
// clang-format on

template <typename T> QString ScalarText(T v)
{
    char text[MaxElementText];
    return QString::fromLatin1(text, ElementText(v, text));
}

// The element texts separated by single blanks, gathered in one buffer that
// goes to write whenever it holds a piece.
template <typename T> bool WriteElements(const T* elements, int count, const GLValue::TextWriter& write)
{
    const int room = GLValue::TextPieceSize + MaxElementText + 1;
    std::unique_ptr<char[]> piece(new char[size_t(room)]);
    int size = 0;
    for (int i = 0; elements && i < count; ++i) {
        if (i > 0)
            piece[size_t(size++)] = ' ';
        size += ElementText(elements[i], piece.get() + size);
        if (size >= GLValue::TextPieceSize) {
            if (!write(piece.get(), size))
                return false;
            size = 0;
        }
    }
    return size == 0 || write(piece.get(), size);
}

} // namespace

template <typename T, typename Text> bool GLValue::ParseArray(Text& text)
{
    // The elements are the runs of characters between blanks; runs of
    // blanks and blanks at either end separate nothing.
    const int size = text.Size();
    int count = 0;
    for (int i = 0; i < size; ++i)
        count += !text.IsBlank(i) && (i == 0 || text.IsBlank(i - 1));
    // new[] even for no element: an empty array is held too.
    std::unique_ptr<T[]> elements(new T[size_t(count)]);
    int parsed = 0;
    for (int from = 0; from < size; ++from) {
        if (text.IsBlank(from))
            continue;
        int to = from;
        while (to < size && !text.IsBlank(to))
            ++to;
        if (!ParseElement(text.Part(from, to - from), elements[size_t(parsed++)]))
            return false;
        from = to;
    }
    AdoptArray(elements.release(), count);
    return true;
}

template <typename Text> bool GLValue::Parse(Text& text)
{
    if (!m_HasStorage)
        return false;
    switch (m_Type) {
    case GLType_GLboolean: {
        GLboolean value = GL_FALSE;
        if (!ParseBoolean(text.Part(0, text.Size()), value))
            return false;
        SetGLboolean(value);
        return true;
    }
    case GLType_GLenum:
    case GLType_GLbitfield:
        // Written as numbers, but never read back.
        return false;
    default:
        break;
    }

    if (IsScalarGLType(m_Type)) {
        // clang-format off
        switch (ScalarFamilyOf(m_Type)) {
#define TARNEL_PARSE_SCALAR(Fam, Type, Member)                     \
    case Fam: {                                                    \
        Type value = Type();                                       \
        if (!ParseElement<Type>(text.Part(0, text.Size()), value)) \
            return false;                                          \
        SetScalar(value);                                          \
        return true;                                               \
    }
        TARNEL_GLVALUE_FAMILIES(TARNEL_PARSE_SCALAR)
#undef TARNEL_PARSE_SCALAR
        default:
            return false;
        }
        // clang-format on
    }

    // clang-format off
    switch (ArrayFamilyOf(m_Type)) {
#define TARNEL_PARSE_ARRAY(Fam, Type, Member) case Fam: return ParseArray<Type>(text);
        TARNEL_GLVALUE_FAMILIES(TARNEL_PARSE_ARRAY)
#undef TARNEL_PARSE_ARRAY
    default: return false;
    }
    // clang-format on
}

bool GLValue::FromString(const QString& text)
{
    return FromString(QStringRef(&text));
}

bool GLValue::FromString(const QStringRef& text)
{
    StringText source(text);
    return Parse(source);
}

bool GLValue::FromLatin1(QLatin1String text)
{
    Latin1Text source(text);
    return Parse(source);
}

bool GLValue::CanConvert(const QString& text) const
{
    // The answer depends on the type alone, as a string converts to every
    // number type; only a GLboolean name is checked for what it says.
    switch (m_Type) {
    case GLType_GLboolean:
        if (!text.isEmpty() && text.at(0).isLetter())
            return text == QLatin1String("GL_TRUE") || text == QLatin1String("GL_FALSE");
        return true;
    case GLType_None:
    case GLType_GLenum:
    case GLType_GLvoidPtr:
    case GLType_GLbooleanPtr:
        return false;
    default:
        return IsScalarGLType(m_Type) || IsArrayGLType(m_Type);
    }
}

QString GLValue::ToString() const
{
    if (!m_Valid)
        return QStringLiteral("0");
    if (m_Type == GLType_GLboolean)
        return m_Scalar.ub ? QStringLiteral("GL_TRUE") : QStringLiteral("GL_FALSE");
    if (m_Type == GLType_GLenum || !m_HasStorage)
        return QString();

    if (IsScalarGLType(m_Type)) {
        // clang-format off
        switch (ScalarFamilyOf(m_Type)) {
#define TARNEL_SCALAR_TEXT(Fam, Type, Member) case Fam: return ScalarText(m_Scalar.Member);
            TARNEL_GLVALUE_FAMILIES(TARNEL_SCALAR_TEXT)
#undef TARNEL_SCALAR_TEXT
        default:
            return QString();
        }
        // clang-format on
    }

    QString text;
    WriteText([&text](const char* piece, int size) {
        text.append(QLatin1String(piece, size));
        return true;
    });
    return text;
}

bool GLValue::WriteText(const TextWriter& write) const
{
    // clang-format off
    switch (m_Valid && m_HasStorage ? ArrayFamilyOf(m_Type) : Family_None) {
#define TARNEL_ARRAY_TEXT(Fam, Type, Member) \
    case Fam: return WriteElements(static_cast<const Type*>(m_Array), m_Count, write);
        TARNEL_GLVALUE_FAMILIES(TARNEL_ARRAY_TEXT)
#undef TARNEL_ARRAY_TEXT
    default: {
        const QByteArray text = ToString().toLatin1();
        return text.isEmpty() || write(text.constData(), text.size());
    }
    }
    // clang-format on
}

QString GLValue::TextBeginning(int length, bool& cut) const
{
    QString text;
    cut = false;
    WriteText([&](const char* piece, int size) {
        text.append(QLatin1String(piece, qMin(size, length + 1 - text.size())));
        cut = text.size() > length;
        return !cut;
    });
    if (cut)
        text.truncate(length);
    return text;
}
