// The value text of a GLValue: what the user types and sees for a value and
// what project files store for user variables and numeric arguments.

#include "core/GLValue.h"

#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>

#include <QStringList>

namespace {

// One element of each family read from its text, decimal only for the
// integers; false when the conversion fails or the number is out of the
// element type's range. Qt reads "inf" and "nan" as numbers: no value holds
// them, so that every value prints as a text that reads back.
template <typename T> bool ParseElement(const QString& text, T& value)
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

// The text of one element: a decimal integer, floats with 6 significant
// digits and doubles with 15 in the 'g' style.
template <typename T> QString ElementText(T v)
{
    static_assert(std::is_integral<T>::value, "floats and doubles have their own texts");
    return QString::number(v);
}
QString ElementText(GLfloat v) { return QString::number(double(v), 'g', 6); }
QString ElementText(GLdouble v) { return QString::number(v, 'g', 15); }

template <typename T> QString ArrayText(const T* elements, int count)
{
    QStringList parts;
    for (int i = 0; elements && i < count; ++i)
        parts.append(ElementText(elements[i]));
    return parts.join(QLatin1Char(' '));
}

// GLboolean text: GL_TRUE or GL_FALSE by name, or a decimal number whose low
// byte decides.
bool ParseBoolean(const QString& text, GLboolean& value)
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

} // namespace

template <typename T> bool GLValue::ParseArray(const QString& text, bool (*parse)(const QString&, T&))
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // new[] even for no element, so that the setter gets a non-null source.
    std::unique_ptr<T[]> elements(new T[size_t(parts.size())]);
    for (int i = 0; i < parts.size(); ++i) {
        if (!parse(parts.at(i), elements[size_t(i)]))
            return false;
    }
    SetArray(elements.get(), parts.size());
    return m_Valid && m_Count == parts.size();
}

bool GLValue::FromString(const QString& text)
{
    if (!m_HasStorage)
        return false;
    switch (m_Type) {
    case GLType_GLboolean: {
        GLboolean value = GL_FALSE;
        if (!ParseBoolean(text, value))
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
        switch (ScalarFamilyOf(m_Type)) {
#define TARNEL_PARSE_SCALAR(Fam, Type, Member) \
    case Fam: {                                \
        Type value = Type();                   \
        if (!ParseElement<Type>(text, value))  \
            return false;                      \
        SetScalar(value);                      \
        return true;                           \
    }
        TARNEL_GLVALUE_FAMILIES(TARNEL_PARSE_SCALAR)
#undef TARNEL_PARSE_SCALAR
        default:
            return false;
        }
    }

    switch (ArrayFamilyOf(m_Type)) {
#define TARNEL_PARSE_ARRAY(Fam, Type, Member) case Fam: return ParseArray<Type>(text, ParseElement<Type>);
        TARNEL_GLVALUE_FAMILIES(TARNEL_PARSE_ARRAY)
#undef TARNEL_PARSE_ARRAY
    default: return false;
    }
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
        switch (ScalarFamilyOf(m_Type)) {
#define TARNEL_SCALAR_TEXT(Fam, Type, Member) case Fam: return ElementText(m_Scalar.Member);
            TARNEL_GLVALUE_FAMILIES(TARNEL_SCALAR_TEXT)
#undef TARNEL_SCALAR_TEXT
        default:
            return QString();
        }
    }

    switch (ArrayFamilyOf(m_Type)) {
#define TARNEL_ARRAY_TEXT(Fam, Type, Member) case Fam: return ArrayText(static_cast<const Type*>(m_Array), m_Count);
        TARNEL_GLVALUE_FAMILIES(TARNEL_ARRAY_TEXT)
#undef TARNEL_ARRAY_TEXT
    default:
        return QString();
    }
}
