#include "state/StateAttribute.h"

#include <cstring>

namespace {

const QString kBlank = QStringLiteral(" ");
const QString kSimulation = QStringLiteral("(Simulation)");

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

// clang-format off
QString IntComponent(GLint value) { return QString::number(value); }
QString FloatComponent(GLfloat value) { return QString::number(double(value), 'g', 6); }
QString DoubleComponent(GLdouble value) { return QString::number(value, 'g', 15); }
QString UByteComponent(GLubyte value) { return QString::number(uint(value)); }
// clang-format on

} // namespace

StateAttribute::StateAttribute()
    : m_Read(nullptr)
    , m_Dialog(nullptr)
    , m_Id(StateAttributeId_Error)
    , m_Target(0)
    , m_Values {}
    , m_Size(0)
    , m_Type(GLType_Any)
    , m_GLEnum(0)
    , m_Query(StateQuery::Booleans)
{
}

StateAttribute::~StateAttribute() = default;

void StateAttribute::DescribeValues(int size, int type, GLenum glEnum, StateQuery query)
{
    m_Size = size > 0 ? size : 0;
    m_Type = type;
    m_GLEnum = glEnum;
    m_Query = query;
    m_OwnValues.reset(new StateOwnValues(OwnShape()));
    PlaceValues(m_OwnValues->Read());
}

void StateAttribute::MoveValuesTo(StateRead& read)
{
    PlaceValues(read);
    m_OwnValues.reset();
}

void StateAttribute::PlaceValues(StateRead& read)
{
    m_Read = m_Size > 0 ? &read : nullptr;
    for (int set = 0; set < 2; ++set) {
        const size_t at = set ? read.toSimulated : 0;
        m_Values[set] = { reinterpret_cast<GLfloat*>(read.ArrayOf(GLType_GLfloatPtr) + at),
            reinterpret_cast<GLint*>(read.ArrayOf(GLType_GLintPtr) + at),
            reinterpret_cast<GLdouble*>(read.ArrayOf(GLType_GLdoublePtr) + at),
            reinterpret_cast<GLboolean*>(read.ArrayOf(GLType_GLbooleanPtr) + at),
            reinterpret_cast<GLubyte*>(read.ArrayOf(GLType_GLubytePtr) + at) };
    }
}

void StateAttribute::SetParameters(StateAttributeId id, const QString& name, GLenum target)
{
    m_Id = id;
    m_Name = name;
    m_Target = target;
    if (m_Read)
        m_Read->target = target;
}

OpenGLCall* StateAttribute::CreateCall()
{
    return nullptr;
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
    // An attribute without a read (the error placeholder) has nothing that
    // OpenGL could write into. Any other code than the five means the
    // attribute's own type; a class with a reader of its own never comes
    // here (its reader takes every call).
    if (!m_Read)
        return;
    if (IsStateQueryType(type) && type != m_Type)
        m_Read->ReadAs(type);
    else
        m_Read->Read();
    RefreshDialogIfShown();
}

void StateAttribute::ReadAndSimulate()
{
    if (!m_Read)
        return;
    m_Read->Read();
    RefreshDialogIfShown();
    m_Read->CopyToSimulated();
}

void StateAttribute::CopyToSimulated()
{
    if (m_Read)
        m_Read->CopyToSimulated();
}

QByteArray StateAttribute::ValueBytes() const
{
    if (!m_Read)
        return QByteArray();
    return m_Read->ValueBytes();
}

void StateAttribute::CopyBooleanToSimulated()
{
    if (m_Values[0].booleans && m_Values[1].booleans && m_Size > 0)
        std::memcpy(m_Values[1].booleans, m_Values[0].booleans, size_t(m_Size));
}

// The texts of the five storage types, one row each: the name of its text
// operation, its array in a set, the text of one component.
// clang-format off
#define TARNEL_STATE_STORAGE(STORAGE)              \
    STORAGE(Float, floats, FloatComponent)         \
    STORAGE(Int, ints, IntComponent)               \
    STORAGE(Double, doubles, DoubleComponent)      \
    STORAGE(Boolean, booleans, BooleanComponent)   \
    STORAGE(UByte, ubytes, UByteComponent)

#define TARNEL_ARRAY_TEXT(Name, Array, Component)                                        \
    QString StateAttribute::Name##Text(bool simulated) const                             \
    {                                                                                    \
        return JoinComponents(m_Values[simulated].Array, GetSize(), simulated, Component); \
    }
// clang-format on
TARNEL_STATE_STORAGE(TARNEL_ARRAY_TEXT)
#undef TARNEL_ARRAY_TEXT

QString StateAttribute::EnumText(bool simulated, const StateAttributeEnumName* names, int count) const
{
    return JoinComponents(m_Values[simulated].ints, GetSize(), simulated,
        [names, count](GLint value) {
            for (int i = 0; i < count; ++i) {
                if (names[i].value == value)
                    return QString::fromLatin1(names[i].name);
            }
            return QString();
        });
}
