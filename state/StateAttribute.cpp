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

// The texts of one component: GLboolean by name, the integers in decimal,
// floats with six significant digits and doubles with fifteen, trailing
// zeros dropped, as %g prints them.
QString BooleanComponent(GLboolean value)
{
    if (value == 0)
        return QStringLiteral("GL_FALSE");
    if (value == 1)
        return QStringLiteral("GL_TRUE");
    return QString();
}

QString IntComponent(GLint value) { return QString::number(value); }
QString FloatComponent(GLfloat value) { return QString::number(double(value), 'g', 6); }
QString DoubleComponent(GLdouble value) { return QString::number(value, 'g', 15); }
QString UByteComponent(GLubyte value) { return QString::number(uint(value)); }

} // namespace

// The five storage types of the value arrays, one row each: the name of its
// text operation, the element type, the read-back and the simulated array,
// the type code that picks them, the glGet query that fills the read-back
// array and the text of one component. GLubyte and GLboolean share their
// storage, so the boolean query fills the byte array.
#define TARNEL_STATE_STORAGE(STORAGE)                                                                                    \
    STORAGE(Float, GLfloat, m_FloatValue, m_SimFloatValue, GLType_GLfloatPtr, glGetFloatv, FloatComponent)               \
    STORAGE(Int, GLint, m_IntValue, m_SimIntValue, GLType_GLintPtr, glGetIntegerv, IntComponent)                         \
    STORAGE(Double, GLdouble, m_DoubleValue, m_SimDoubleValue, GLType_GLdoublePtr, glGetDoublev, DoubleComponent)        \
    STORAGE(Boolean, GLboolean, m_BooleanValue, m_SimBooleanValue, GLType_GLbooleanPtr, glGetBooleanv, BooleanComponent) \
    STORAGE(UByte, GLubyte, m_UByteValue, m_SimUByteValue, GLType_GLubytePtr, glGetBooleanv, UByteComponent)

bool IsStateQueryType(int type)
{
    switch (type) {
#define TARNEL_QUERY_TYPE(Name, Type, ReadBack, Simulated, Code, Query, Component) case Code:
        TARNEL_STATE_STORAGE(TARNEL_QUERY_TYPE)
#undef TARNEL_QUERY_TYPE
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
#define TARNEL_ALLOCATE_ARRAYS(Name, Type, ReadBack, Simulated, Code, Query, Component) \
    ReadBack = new Type[size_t(n)]();                                                  \
    Simulated = new Type[size_t(n)]();
    TARNEL_STATE_STORAGE(TARNEL_ALLOCATE_ARRAYS)
#undef TARNEL_ALLOCATE_ARRAYS
}

void StateAttribute::FreeValues()
{
#define TARNEL_FREE_ARRAYS(Name, Type, ReadBack, Simulated, Code, Query, Component) \
    delete[] ReadBack;                                                             \
    delete[] Simulated;                                                            \
    ReadBack = nullptr;                                                            \
    Simulated = nullptr;
    TARNEL_STATE_STORAGE(TARNEL_FREE_ARRAYS)
#undef TARNEL_FREE_ARRAYS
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
#define TARNEL_ZERO_ARRAY(Name, Type, ReadBack, Simulated, Code, Query, Component) ZeroElements(ReadBack, size);
        TARNEL_STATE_STORAGE(TARNEL_ZERO_ARRAY)
#undef TARNEL_ZERO_ARRAY
        return;
    }
    for (int i = 0; i < size; ++i) {
#define TARNEL_ZERO_ELEMENT(Name, Type, ReadBack, Simulated, Code, Query, Component) ReadBack[i] = Type();
        TARNEL_STATE_STORAGE(TARNEL_ZERO_ELEMENT)
#undef TARNEL_ZERO_ELEMENT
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
#define TARNEL_READ_ARRAY(Name, Type, ReadBack, Simulated, Code, Query, Component) \
    case Code:                                                                    \
        Query(query, ReadBack);                                                   \
        break;
        TARNEL_STATE_STORAGE(TARNEL_READ_ARRAY)
#undef TARNEL_READ_ARRAY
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
#define TARNEL_COPY_ARRAY(Name, Type, ReadBack, Simulated, Code, Query, Component) \
    case Code:                                                                    \
        CopyElements(ReadBack, Simulated, size);                                  \
        break;
        TARNEL_STATE_STORAGE(TARNEL_COPY_ARRAY)
#undef TARNEL_COPY_ARRAY
    default:
        break;
    }
}

void StateAttribute::CopyBooleanToSimulated()
{
    CopyElements(m_BooleanValue, m_SimBooleanValue, GetSize());
}

#define TARNEL_ARRAY_TEXT(Name, Type, ReadBack, Simulated, Code, Query, Component)                \
    QString StateAttribute::Name##Text(bool simulated) const                                      \
    {                                                                                             \
        return JoinComponents(simulated ? Simulated : ReadBack, GetSize(), simulated, Component); \
    }
TARNEL_STATE_STORAGE(TARNEL_ARRAY_TEXT)
#undef TARNEL_ARRAY_TEXT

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
