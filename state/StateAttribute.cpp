#include "state/StateAttribute.h"

#include <cstring>

#include "ui/StateAttributesDialog.h"

namespace {

const QString kBlank = QStringLiteral(" ");
const QString kSimulation = QStringLiteral("(Simulation)");

template <typename T>
void CopyElements(const T* from, T* to, int count)
{
    if (from && to && count > 0)
        std::memcpy(static_cast<void*>(to), static_cast<const void*>(from), sizeof(T) * size_t(count));
}

template <typename T>
void ZeroElements(T* array, int count)
{
    std::memset(static_cast<void*>(array), 0, sizeof(T) * size_t(count));
}

// Joins the component texts of one array: each component is followed by one
// blank, and the simulated set ends in "(Simulation)".
template <typename T, typename Component>
QString JoinComponents(const T* values, int count, bool simulated, Component component)
{
    QString text;
    for (int i = 0; values && i < count; ++i) {
        text += component(values[i]);
        text += kBlank;
    }
    if (simulated)
        text += kSimulation;
    return text;
}

QString BooleanName(GLboolean value)
{
    if (value == 0)
        return QStringLiteral("GL_FALSE");
    if (value == 1)
        return QStringLiteral("GL_TRUE");
    return QString();
}

} // namespace

bool IsStateQueryType(int type)
{
    switch (type) {
    case GLType_GLbooleanPtr:
    case GLType_GLintPtr:
    case GLType_GLfloatPtr:
    case GLType_GLdoublePtr:
    case GLType_GLubytePtr:
        return true;
    default:
        return false;
    }
}

StateAttribute::StateAttribute()
    : m_FloatValue(nullptr)
    , m_IntValue(nullptr)
    , m_DoubleValue(nullptr)
    , m_BooleanValue(nullptr)
    , m_UByteValue(nullptr)
    , m_SimFloatValue(nullptr)
    , m_SimIntValue(nullptr)
    , m_SimDoubleValue(nullptr)
    , m_SimBooleanValue(nullptr)
    , m_SimUByteValue(nullptr)
    , m_Dialog(nullptr)
    , m_Id(StateAttributeId_Error)
    , m_Target(0)
{
}

StateAttribute::~StateAttribute()
{
    FreeValues();
}

void StateAttribute::AllocateValues(int size)
{
    FreeValues();
    const int n = size > 0 ? size : 0;
    // Zero-initialised: a value shown before the first read is 0.
    m_FloatValue = new GLfloat[size_t(n)]();
    m_IntValue = new GLint[size_t(n)]();
    m_DoubleValue = new GLdouble[size_t(n)]();
    m_BooleanValue = new GLboolean[size_t(n)]();
    m_UByteValue = new GLubyte[size_t(n)]();
    m_SimFloatValue = new GLfloat[size_t(n)]();
    m_SimIntValue = new GLint[size_t(n)]();
    m_SimDoubleValue = new GLdouble[size_t(n)]();
    m_SimBooleanValue = new GLboolean[size_t(n)]();
    m_SimUByteValue = new GLubyte[size_t(n)]();
}

void StateAttribute::FreeValues()
{
    delete[] m_FloatValue;
    delete[] m_IntValue;
    delete[] m_DoubleValue;
    delete[] m_BooleanValue;
    delete[] m_UByteValue;
    delete[] m_SimFloatValue;
    delete[] m_SimIntValue;
    delete[] m_SimDoubleValue;
    delete[] m_SimBooleanValue;
    delete[] m_SimUByteValue;
    m_FloatValue = nullptr;
    m_IntValue = nullptr;
    m_DoubleValue = nullptr;
    m_BooleanValue = nullptr;
    m_UByteValue = nullptr;
    m_SimFloatValue = nullptr;
    m_SimIntValue = nullptr;
    m_SimDoubleValue = nullptr;
    m_SimBooleanValue = nullptr;
    m_SimUByteValue = nullptr;
}

void StateAttribute::SetParameters(StateAttributeId id, const QString& name, GLenum target)
{
    m_Id = id;
    m_Name = name;
    m_Target = target;
}

OpenGLCall* StateAttribute::CreateCall()
{
    return nullptr;
}

void StateAttribute::ClearReadBack()
{
    const int size = GetSize();
    if (size > 16) {
        // The long arrays (pixel maps, the stipple) one after the other.
        ZeroElements(m_FloatValue, size);
        ZeroElements(m_IntValue, size);
        ZeroElements(m_DoubleValue, size);
        ZeroElements(m_BooleanValue, size);
        ZeroElements(m_UByteValue, size);
        return;
    }
    for (int i = 0; i < size; ++i) {
        m_FloatValue[i] = 0.0f;
        m_IntValue[i] = 0;
        m_DoubleValue[i] = 0.0;
        m_BooleanValue[i] = 0;
        m_UByteValue[i] = 0;
    }
}

void StateAttribute::RefreshDialog()
{
    if (m_Dialog && m_Dialog->isVisible())
        m_Dialog->UpdateView(GetName());
}

void StateAttribute::ReadFromOpenGL(int type)
{
    // An attribute without components (the error placeholder) has nothing
    // that OpenGL could write into.
    if (GetSize() <= 0)
        return;
    ClearReadBack();
    const GLenum query = GetGLEnum();
    switch (type) {
    case GLType_GLbooleanPtr:
        glGetBooleanv(query, m_BooleanValue);
        break;
    case GLType_GLintPtr:
        glGetIntegerv(query, m_IntValue);
        break;
    case GLType_GLfloatPtr:
        glGetFloatv(query, m_FloatValue);
        break;
    case GLType_GLdoublePtr:
        glGetDoublev(query, m_DoubleValue);
        break;
    case GLType_GLubytePtr:
        // GLubyte and GLboolean share their storage, so the boolean query
        // fills the byte array.
        glGetBooleanv(query, m_UByteValue);
        break;
    default:
        // Any other code means the attribute's own type, read through the
        // class's own reader. A class whose own type picks no query (the
        // error placeholder) reads nothing.
        if (IsStateQueryType(GetType()))
            ReadFromOpenGL(GetType());
        return;
    }
    RefreshDialog();
}

void StateAttribute::ReadOwnState(void (*query)(StateAttribute&))
{
    if (GetSize() <= 0)
        return;
    ClearReadBack();
    query(*this);
    RefreshDialog();
}

void StateAttribute::CopyToSimulated()
{
    const int size = GetSize();
    switch (GetType()) {
    case GLType_GLbooleanPtr:
        CopyElements(m_BooleanValue, m_SimBooleanValue, size);
        break;
    case GLType_GLintPtr:
        CopyElements(m_IntValue, m_SimIntValue, size);
        break;
    case GLType_GLfloatPtr:
        CopyElements(m_FloatValue, m_SimFloatValue, size);
        break;
    case GLType_GLdoublePtr:
        CopyElements(m_DoubleValue, m_SimDoubleValue, size);
        break;
    case GLType_GLubytePtr:
        CopyElements(m_UByteValue, m_SimUByteValue, size);
        break;
    default:
        break;
    }
}

void StateAttribute::CopyBooleanToSimulated()
{
    CopyElements(m_BooleanValue, m_SimBooleanValue, GetSize());
}

QString StateAttribute::BooleanText(bool simulated) const
{
    return JoinComponents(simulated ? m_SimBooleanValue : m_BooleanValue, GetSize(), simulated, BooleanName);
}

QString StateAttribute::IntText(bool simulated) const
{
    return JoinComponents(simulated ? m_SimIntValue : m_IntValue, GetSize(), simulated,
        [](GLint value) { return QString::number(value); });
}

QString StateAttribute::FloatText(bool simulated) const
{
    // Six significant digits, trailing zeros dropped, as %g prints them.
    return JoinComponents(simulated ? m_SimFloatValue : m_FloatValue, GetSize(), simulated,
        [](GLfloat value) { return QString::number(double(value), 'g', 6); });
}

QString StateAttribute::DoubleText(bool simulated) const
{
    return JoinComponents(simulated ? m_SimDoubleValue : m_DoubleValue, GetSize(), simulated,
        [](GLdouble value) { return QString::number(value, 'g', 15); });
}

QString StateAttribute::UByteText(bool simulated) const
{
    return JoinComponents(simulated ? m_SimUByteValue : m_UByteValue, GetSize(), simulated,
        [](GLubyte value) { return QString::number(uint(value)); });
}

QString StateAttribute::EnumText(bool simulated, const StateAttributeEnumName* names, int count) const
{
    return JoinComponents(simulated ? m_SimIntValue : m_IntValue, GetSize(), simulated,
        [names, count](GLint value) {
            for (int i = 0; i < count; ++i) {
                if (names[i].value == value)
                    return QString::fromLatin1(names[i].name);
            }
            return QString();
        });
}
