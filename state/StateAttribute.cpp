#include "state/StateAttribute.h"

#include <algorithm>
#include <cstring>


namespace {

const QString kBlank = QStringLiteral(" ");
const QString kSimulation = QStringLiteral("(Simulation)");

// Copies count elements; the usual short counts of an attribute (a flag, a
// colour, a matrix) are copied without a call.
template <typename T>
__attribute__((always_inline)) inline
void CopyElements(const T* from, T* to, int count)
{
    if (!from || !to || count <= 0)
        return;
    void* destination = static_cast<void*>(to);
    const void* source = static_cast<const void*>(from);
    switch (count) {
    case 1: std::memcpy(destination, source, sizeof(T)); break;
    case 2: std::memcpy(destination, source, 2 * sizeof(T)); break;
    case 3: std::memcpy(destination, source, 3 * sizeof(T)); break;
    case 4: std::memcpy(destination, source, 4 * sizeof(T)); break;
    case 16: std::memcpy(destination, source, 16 * sizeof(T)); break;
    default: std::memcpy(destination, source, sizeof(T) * size_t(count)); break;
    }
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

StateAttribute::StateAttribute()
    : m_Values(nullptr)
    , m_ReadBackBytes(0)
    , m_ReadExtent(0)
    , m_SimulatedExtent(0)
    , m_Size(0)
    , m_Type(GLType_Any)
    , m_GLEnum(0)
    , m_OwnQuery(nullptr)
    , m_ShortRead(nullptr)
    , m_DialogShown(false)
    , m_FloatValue(nullptr)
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

// The ten arrays live in one block: the read-back set, then the simulated
// set, each with its doubles first, then its floats, ints, GLbooleans and
// GLubytes, so that one memset clears the read-back set and every element
// stays aligned. A set is padded to keep the next set's doubles aligned.
static_assert(sizeof(GLdouble) + sizeof(GLfloat) + sizeof(GLint) + sizeof(GLboolean) + sizeof(GLubyte) == 18,
              "18 bytes an element of the read-back set");

namespace {

constexpr size_t ReadBackBytes(size_t n)
{
    return n * (sizeof(GLdouble) + sizeof(GLfloat) + sizeof(GLint) + sizeof(GLboolean) + sizeof(GLubyte));
}

constexpr size_t SetBytes(size_t n)
{
    return (ReadBackBytes(n) + alignof(GLdouble) - 1) / alignof(GLdouble) * alignof(GLdouble);
}

// Where the array of a storage type starts in a set of n elements.
constexpr size_t ArrayOffset(int code, size_t n)
{
    switch (code) {
    case GLType_GLdoublePtr: return 0;
    case GLType_GLfloatPtr: return n * sizeof(GLdouble);
    case GLType_GLintPtr: return n * (sizeof(GLdouble) + sizeof(GLfloat));
    case GLType_GLbooleanPtr: return n * (sizeof(GLdouble) + sizeof(GLfloat) + sizeof(GLint));
    default: return n * (sizeof(GLdouble) + sizeof(GLfloat) + sizeof(GLint) + sizeof(GLboolean));
    }
}

} // namespace

size_t StateAttribute::ValueSetBytes(int size)
{
    return SetBytes(size_t(size > 0 ? size : 0));
}

void StateAttribute::AllocateValues(int size, int type, GLenum glEnum, OwnQuery query)
{
    FreeValues();
    m_OwnQuery = query;
    m_Size = size > 0 ? size : 0;
    m_Type = type;
    m_GLEnum = glEnum;
    const size_t n = size_t(m_Size);
    // Zero-initialised: a value shown before the first read is 0.
    m_Values = new GLdouble[(2 * SetBytes(n)) / sizeof(GLdouble) + 1]();
    char* readBack = reinterpret_cast<char*>(m_Values);
    char* simulated = readBack + SetBytes(n);
#define TARNEL_PLACE_ARRAYS(Name, Type, ReadBack, Simulated, Code, Query, Component) \
    ReadBack = reinterpret_cast<Type*>(readBack + ArrayOffset(Code, n));               \
    Simulated = reinterpret_cast<Type*>(simulated + ArrayOffset(Code, n));
    TARNEL_STATE_STORAGE(TARNEL_PLACE_ARRAYS)
#undef TARNEL_PLACE_ARRAYS
    m_ReadBackBytes = ReadBackBytes(n);
    m_ShortRead = ShortReaderFor(type, m_Size, query != nullptr);
}

// ReadAndSimulate for Size elements of the storage type Code: the read-back
// set cleared, the class's own query or the base reader's query of the
// type, the dialog refreshed, the array copied into the simulated set.
template <typename T, int Code, void (*Query)(GLenum, T*), int Size, bool Own>
void StateAttribute::ReadShortArray(StateAttribute& a)
{
    constexpr size_t offset = ArrayOffset(Code, Size);
    char* readBack = reinterpret_cast<char*>(a.m_Values);
    std::memset(readBack, 0, ReadBackBytes(Size));
    if (Own) {
        a.Written(a.m_OwnQuery(a));
    } else {
        Query(a.m_GLEnum, reinterpret_cast<T*>(readBack + offset));
        a.Written(Size);
    }
    a.RefreshDialog();
    // Element by element, as OpenGL stores them: a wider load of values
    // stored a moment ago in narrower pieces waits until the stores are done.
    const volatile T* from = reinterpret_cast<const volatile T*>(readBack + offset);
    T* to = reinterpret_cast<T*>(readBack + SetBytes(Size) + offset);
    for (int i = 0; i < Size; ++i)
        to[i] = from[i];
}

StateAttribute::ShortReader StateAttribute::ShortReaderFor(int type, int size, bool own)
{
#define TARNEL_SHORT_SIZE(Type, Code, Query, N)                  \
    case N:                                                      \
        return own ? &ReadShortArray<Type, Code, Query, N, true> \
                   : &ReadShortArray<Type, Code, Query, N, false>;
#define TARNEL_SHORT_TYPE(Name, Type, ReadBack, Simulated, Code, Query, Component) \
    case Code:                                                                     \
        switch (size) {                                                            \
            TARNEL_SHORT_SIZE(Type, Code, Query, 1)                                \
            TARNEL_SHORT_SIZE(Type, Code, Query, 2)                                \
            TARNEL_SHORT_SIZE(Type, Code, Query, 3)                                \
            TARNEL_SHORT_SIZE(Type, Code, Query, 4)                                \
            TARNEL_SHORT_SIZE(Type, Code, Query, 16)                               \
        default: return nullptr;                                                   \
        }
    switch (type) {
        TARNEL_STATE_STORAGE(TARNEL_SHORT_TYPE)
    default:
        return nullptr;
    }
#undef TARNEL_SHORT_TYPE
#undef TARNEL_SHORT_SIZE
}

void StateAttribute::FreeValues()
{
    delete[] m_Values;
    m_Values = nullptr;
    m_ReadBackBytes = 0;
#define TARNEL_FORGET_ARRAYS(Name, Type, ReadBack, Simulated, Code, Query, Component) \
    ReadBack = nullptr;                                                              \
    Simulated = nullptr;
    TARNEL_STATE_STORAGE(TARNEL_FORGET_ARRAYS)
#undef TARNEL_FORGET_ARRAYS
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

void StateAttribute::ClearLongReadBack()
{
    // A long array belongs to a class with a query of its own, which writes
    // the array of the class's own type only: the other four stay zero.
    switch (m_Type) {
#define TARNEL_CLEAR_WRITTEN(Name, Type, ReadBack, Simulated, Code, Query, Component) \
    case Code:                                                                    \
        std::memset(static_cast<void*>(ReadBack), 0, sizeof(Type) * size_t(m_ReadExtent)); \
        break;
        TARNEL_STATE_STORAGE(TARNEL_CLEAR_WRITTEN)
#undef TARNEL_CLEAR_WRITTEN
    default:
        break;
    }
    m_ReadExtent = 0;
}


namespace {

StateAttribute::DialogRefresher s_DialogRefresher = nullptr;

} // namespace

void StateAttribute::SetDialogRefresher(DialogRefresher refresher)
{
    s_DialogRefresher = refresher;
}

void StateAttribute::RefreshShownDialog()
{
    if (s_DialogRefresher)
        s_DialogRefresher(m_Dialog, *this);
}

void StateAttribute::ReadFromOpenGL(int type)
{
    // An attribute without components (the error placeholder) has nothing
    // that OpenGL could write into.
    if (m_Size <= 0)
        return;
    // Any other code means the attribute's own type. A class with a reader
    // of its own never comes here (its reader takes every call), so this
    // reader reads it; a class whose own type picks no query (the error
    // placeholder) reads nothing.
    if (!IsStateQueryType(type))
        type = m_Type;
    switch (type) {
#define TARNEL_READ_ARRAY(Name, Type, ReadBack, Simulated, Code, Query, Component) \
    case Code:                                                                    \
        ClearReadBack();                                                          \
        Query(m_GLEnum, ReadBack);                                                \
        Written(m_Size);                                                          \
        break;
        TARNEL_STATE_STORAGE(TARNEL_READ_ARRAY)
#undef TARNEL_READ_ARRAY
    default:
        return;
    }
    RefreshDialog();
}

void StateAttribute::ReadAndSimulate()
{
    if (m_ShortRead) {
        m_ShortRead(*this);
        return;
    }
    // The long arrays, and any size that no short reader is made for.
    if (m_OwnQuery)
        ReadOwnState();
    else
        ReadFromOpenGL(m_Type);
    CopyToSimulated();
}

void StateAttribute::CopyToSimulated()
{
    // A long array copies what either set may hold beyond zero.
    const int size = m_Size <= LongArray ? m_Size : std::max(m_ReadExtent, m_SimulatedExtent);
    m_SimulatedExtent = m_ReadExtent;
    switch (m_Type) {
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

QByteArray StateAttribute::ValueBytes() const
{
    if (!m_Values)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(m_Values), int(2 * ValueSetBytes(m_Size)));
}

void StateAttribute::CopyBooleanToSimulated()
{
    CopyElements(m_BooleanValue, m_SimBooleanValue, m_Size);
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
