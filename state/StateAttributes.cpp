/*
 * Defines the member functions of every state-attribute class by expanding each row of
 * StateAttributes.def through the macros below, so the definitions here and the declarations in
 * StateAttributes.h come from the same rows and must take the same arguments.
 * STATE_ATTRIBUTE_COMMON turns a row into a constructor that calls DescribeValues, overrides that
 * return the row's constants, and compile-time checks on the row. Enum-valued rows print through
 * the name tables in the anonymous namespace. Rows with a call build it through the function
 * registry and the dictionary of constants.
 */
#include "state/StateAttributes.h"

#include <QVector>

#include "core/OpenGLDefines.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"

namespace {

// Each enum-valued class prints its values by its own table; a value that
// its table lacks prints as the empty text.
// clang-format off
#define ENUM_NAME(constant) { GLint(constant), #constant }

// EnumText looks each int component up in such a table; a value it lacks prints as the empty text,
// so a table must hold every value the state can take to print fully.
const StateAttributeEnumName kMatrixModeNames[] = {
    ENUM_NAME(GL_MODELVIEW), ENUM_NAME(GL_PROJECTION), ENUM_NAME(GL_TEXTURE)
};

const StateAttributeEnumName kFogModeNames[] = {
    ENUM_NAME(GL_EXP), ENUM_NAME(GL_EXP2), ENUM_NAME(GL_LINEAR)
};

const StateAttributeEnumName kMaterialFaceNames[] = {
    ENUM_NAME(GL_FRONT), ENUM_NAME(GL_BACK), ENUM_NAME(GL_FRONT_AND_BACK)
};

// GL_SHININESS is no colour-material parameter.
const StateAttributeEnumName kMaterialParameterNames[] = {
    ENUM_NAME(GL_AMBIENT), ENUM_NAME(GL_DIFFUSE), ENUM_NAME(GL_SPECULAR), ENUM_NAME(GL_EMISSION),
    ENUM_NAME(GL_AMBIENT_AND_DIFFUSE)
};

const StateAttributeEnumName kShadeModelNames[] = {
    ENUM_NAME(GL_FLAT), ENUM_NAME(GL_SMOOTH)
};

const StateAttributeEnumName kTextureGenModeNames[] = {
    ENUM_NAME(GL_EYE_LINEAR), ENUM_NAME(GL_OBJECT_LINEAR), ENUM_NAME(GL_SPHERE_MAP)
};

// Mipmap filters are minification filters only.
const StateAttributeEnumName kMagFilterNames[] = {
    ENUM_NAME(GL_NEAREST), ENUM_NAME(GL_LINEAR)
};

// Unlike the magnification table, this one adds the four mipmap filters.
const StateAttributeEnumName kMinFilterNames[] = {
    ENUM_NAME(GL_NEAREST), ENUM_NAME(GL_LINEAR),
    ENUM_NAME(GL_NEAREST_MIPMAP_NEAREST), ENUM_NAME(GL_LINEAR_MIPMAP_NEAREST),
    ENUM_NAME(GL_NEAREST_MIPMAP_LINEAR), ENUM_NAME(GL_LINEAR_MIPMAP_LINEAR)
};

// GL_ADD is named although OpenGL 1.1 offers no such environment mode.
const StateAttributeEnumName kTextureEnvModeNames[] = {
    ENUM_NAME(GL_ADD), ENUM_NAME(GL_BLEND), ENUM_NAME(GL_REPLACE), ENUM_NAME(GL_MODULATE), ENUM_NAME(GL_DECAL)
};

const StateAttributeEnumName kRenderModeNames[] = {
    ENUM_NAME(GL_RENDER), ENUM_NAME(GL_FEEDBACK), ENUM_NAME(GL_SELECT)
};

const StateAttributeEnumName kFeedbackTypeNames[] = {
    ENUM_NAME(GL_2D), ENUM_NAME(GL_3D), ENUM_NAME(GL_3D_COLOR), ENUM_NAME(GL_3D_COLOR_TEXTURE),
    ENUM_NAME(GL_4D_COLOR_TEXTURE)
};

const StateAttributeEnumName kCullFaceModeNames[] = {
    ENUM_NAME(GL_FRONT), ENUM_NAME(GL_BACK), ENUM_NAME(GL_FRONT_AND_BACK)
};

const StateAttributeEnumName kFrontFaceNames[] = {
    ENUM_NAME(GL_CW), ENUM_NAME(GL_CCW)
};

const StateAttributeEnumName kPolygonModeNames[] = {
    ENUM_NAME(GL_POINT), ENUM_NAME(GL_LINE), ENUM_NAME(GL_FILL)
};

// GL_FRONT_AND_BACK is no read buffer.
const StateAttributeEnumName kReadBufferNames[] = {
    ENUM_NAME(GL_FRONT_LEFT), ENUM_NAME(GL_FRONT_RIGHT), ENUM_NAME(GL_BACK_LEFT), ENUM_NAME(GL_BACK_RIGHT),
    ENUM_NAME(GL_FRONT), ENUM_NAME(GL_BACK), ENUM_NAME(GL_LEFT), ENUM_NAME(GL_RIGHT),
    ENUM_NAME(GL_AUX0), ENUM_NAME(GL_AUX1), ENUM_NAME(GL_AUX2), ENUM_NAME(GL_AUX3)
};

// Unlike the read-buffer table, this one also names GL_NONE and GL_FRONT_AND_BACK.
const StateAttributeEnumName kDrawBufferNames[] = {
    ENUM_NAME(GL_NONE),
    ENUM_NAME(GL_FRONT_LEFT), ENUM_NAME(GL_FRONT_RIGHT), ENUM_NAME(GL_BACK_LEFT), ENUM_NAME(GL_BACK_RIGHT),
    ENUM_NAME(GL_FRONT), ENUM_NAME(GL_BACK), ENUM_NAME(GL_LEFT), ENUM_NAME(GL_RIGHT),
    ENUM_NAME(GL_FRONT_AND_BACK),
    ENUM_NAME(GL_AUX0), ENUM_NAME(GL_AUX1), ENUM_NAME(GL_AUX2), ENUM_NAME(GL_AUX3)
};

// The four components of the colour write mask.
const StateAttributeEnumName kWriteFlagNames[] = {
    ENUM_NAME(GL_FALSE), ENUM_NAME(GL_TRUE)
};

// All sixteen logic operations, so every value of the state has a name.
const StateAttributeEnumName kLogicOpNames[] = {
    ENUM_NAME(GL_CLEAR), ENUM_NAME(GL_AND), ENUM_NAME(GL_AND_REVERSE), ENUM_NAME(GL_COPY),
    ENUM_NAME(GL_AND_INVERTED), ENUM_NAME(GL_NOOP), ENUM_NAME(GL_XOR), ENUM_NAME(GL_OR),
    ENUM_NAME(GL_NOR), ENUM_NAME(GL_EQUIV), ENUM_NAME(GL_INVERT), ENUM_NAME(GL_OR_REVERSE),
    ENUM_NAME(GL_COPY_INVERTED), ENUM_NAME(GL_OR_INVERTED), ENUM_NAME(GL_NAND), ENUM_NAME(GL_SET)
};

// Both sides name every colour and alpha factor and the four constant-colour
// factors; only the source side names GL_SRC_ALPHA_SATURATE.
const StateAttributeEnumName kBlendSourceNames[] = {
    ENUM_NAME(GL_ZERO), ENUM_NAME(GL_ONE),
    ENUM_NAME(GL_SRC_COLOR), ENUM_NAME(GL_ONE_MINUS_SRC_COLOR), ENUM_NAME(GL_SRC_ALPHA),
    ENUM_NAME(GL_ONE_MINUS_SRC_ALPHA), ENUM_NAME(GL_DST_ALPHA), ENUM_NAME(GL_ONE_MINUS_DST_ALPHA),
    ENUM_NAME(GL_DST_COLOR), ENUM_NAME(GL_ONE_MINUS_DST_COLOR), ENUM_NAME(GL_SRC_ALPHA_SATURATE),
    ENUM_NAME(GL_CONSTANT_COLOR), ENUM_NAME(GL_ONE_MINUS_CONSTANT_COLOR), ENUM_NAME(GL_CONSTANT_ALPHA),
    ENUM_NAME(GL_ONE_MINUS_CONSTANT_ALPHA)
};

// The same factors as the source table, without GL_SRC_ALPHA_SATURATE.
const StateAttributeEnumName kBlendDestinationNames[] = {
    ENUM_NAME(GL_ZERO), ENUM_NAME(GL_ONE),
    ENUM_NAME(GL_SRC_COLOR), ENUM_NAME(GL_ONE_MINUS_SRC_COLOR), ENUM_NAME(GL_SRC_ALPHA),
    ENUM_NAME(GL_ONE_MINUS_SRC_ALPHA), ENUM_NAME(GL_DST_ALPHA), ENUM_NAME(GL_ONE_MINUS_DST_ALPHA),
    ENUM_NAME(GL_DST_COLOR), ENUM_NAME(GL_ONE_MINUS_DST_COLOR),
    ENUM_NAME(GL_CONSTANT_COLOR), ENUM_NAME(GL_ONE_MINUS_CONSTANT_COLOR), ENUM_NAME(GL_CONSTANT_ALPHA),
    ENUM_NAME(GL_ONE_MINUS_CONSTANT_ALPHA)
};

// The alpha test and the depth test share the comparison functions.
const StateAttributeEnumName kComparisonNames[] = {
    ENUM_NAME(GL_NEVER), ENUM_NAME(GL_LESS), ENUM_NAME(GL_EQUAL), ENUM_NAME(GL_LEQUAL),
    ENUM_NAME(GL_GREATER), ENUM_NAME(GL_NOTEQUAL), ENUM_NAME(GL_GEQUAL), ENUM_NAME(GL_ALWAYS)
};

// The error placeholder's values: the codes that glGetError returns.
const StateAttributeEnumName kErrorNames[] = {
    ENUM_NAME(GL_NO_ERROR), ENUM_NAME(GL_INVALID_ENUM), ENUM_NAME(GL_INVALID_VALUE),
    ENUM_NAME(GL_INVALID_OPERATION), ENUM_NAME(GL_STACK_OVERFLOW), ENUM_NAME(GL_STACK_UNDERFLOW),
    ENUM_NAME(GL_OUT_OF_MEMORY)
};

#undef ENUM_NAME
// clang-format on

// The ready call of the light switches: the setter (glEnable) with the
// attribute's own name, a dictionary constant, as its one argument.
OpenGLCall* CreateCallWithConstant(OpenGLFunctionId functionId, const QString& constantName)
{
    // Every step can fail and returns null, so CreateCall's callers must accept null; the
    // function's id comes from the row's setter via SetterId.
    OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->GetFunction(functionId);
    if (!function)
        return nullptr;
    // The first parameter's definition is the one that takes the constant; a function without one
    // gives no call.
    OpenGLParamDefinition* definition = function->GetParamDefinition(0);
    if (!definition)
        return nullptr;
    // The constant is looked up by the attribute's own name, as CreateCall passes GetName(), so a
    // with-call row's name must be a constant of the dictionary.
    OpenGLParamValue* argument =
        OpenGLParamValue::CreateDefine(definition, OpenGLDefines::GetInstance()->GetValue(constantName));
    if (!argument)
        return nullptr;
    const QVector<OpenGLParamValue*> arguments { argument };
    // On success the call holds the argument; only on refusal is it deleted here.
    OpenGLCall* call = function->CreateCall(arguments);
    if (!call)
        delete argument; // refused: the argument is still ours
    return call;
}

// The id of the setter that a row names: none, or a function of the function
// table, which the build holds the rows to.
OpenGLFunctionId SetterId(const char* setter)
{
    // The row's setter arrives as the text of its token, through #Setter in
    // STATE_ATTRIBUTE_COMMON, so "none" is the row's word for no setter rather than a function
    // name.
    if (qstrcmp(setter, "none") == 0)
        return NoOpenGLFunction;
    // Called on every GetFunctionId, so each call repeats the lookup by name.
    return OpenGLFunctionRegistry::FindFunctionId(QLatin1String(setter));
}

} // namespace

// STATE_TEXT_##Text pastes one of these into ToString, where simulated is its parameter. A row's
// Text of INT gives IntText(simulated).
#define STATE_TEXT_BOOLEAN BooleanText(simulated)
#define STATE_TEXT_INT IntText(simulated)
#define STATE_TEXT_FLOAT FloatText(simulated)
#define STATE_TEXT_DOUBLE DoubleText(simulated)
#define STATE_TEXT_UBYTE UByteText(simulated)
// A row's Text of ENUM(kFogModeNames) gives EnumText(simulated, kFogModeNames); the template
// overload takes the table's length from its array type.
#define STATE_TEXT_ENUM(names) EnumText(simulated, names)

// clang-format off
#define STATE_READER_DEFINITION_OWN(Class) \
    void StateAttribute_##Class::ReadFromOpenGL(int) { ReadOwnState(); }
// clang-format on
#define STATE_READER_DEFINITION_BASE(Class)
// The query of each reader; the base reader's is the glGet of the type.
#define STATE_READER_QUERY_BASE(Type) BaseQuery(GLType_##Type)
// The queries of their own. The static_asserts below require each one's storage type, when it
// names one, to equal the row's type.
#define STATE_READER_QUERY_LIGHT(Type) StateQuery::Light
#define STATE_READER_QUERY_MATERIAL(Type) StateQuery::Material
#define STATE_READER_QUERY_CLIP_PLANE(Type) StateQuery::ClipPlane
#define STATE_READER_QUERY_TEX_GEN_INT(Type) StateQuery::TexGenInt
#define STATE_READER_QUERY_TEX_GEN_FLOAT(Type) StateQuery::TexGenFloat
#define STATE_READER_QUERY_TEX_PARAMETER(Type) StateQuery::TexParameter
#define STATE_READER_QUERY_TEX_ENV_INT(Type) StateQuery::TexEnvInt
#define STATE_READER_QUERY_TEX_ENV_FLOAT(Type) StateQuery::TexEnvFloat
#define STATE_READER_QUERY_PIXEL_MAP(Type) StateQuery::PixelMap
#define STATE_READER_QUERY_POLYGON_STIPPLE(Type) StateQuery::PolygonStipple
#define STATE_READER_QUERY_GL_ERROR(Type) StateQuery::Error
// Every named reader maps to the same override, which ignores the type asked for and runs the
// object's own read through ReadOwnState.
#define STATE_READER_DEFINITION_LIGHT(Class) STATE_READER_DEFINITION_OWN(Class)
#define STATE_READER_DEFINITION_MATERIAL(Class) STATE_READER_DEFINITION_OWN(Class)
#define STATE_READER_DEFINITION_CLIP_PLANE(Class) STATE_READER_DEFINITION_OWN(Class)
#define STATE_READER_DEFINITION_TEX_GEN_INT(Class) STATE_READER_DEFINITION_OWN(Class)
#define STATE_READER_DEFINITION_TEX_GEN_FLOAT(Class) STATE_READER_DEFINITION_OWN(Class)
#define STATE_READER_DEFINITION_TEX_PARAMETER(Class) STATE_READER_DEFINITION_OWN(Class)
#define STATE_READER_DEFINITION_TEX_ENV_INT(Class) STATE_READER_DEFINITION_OWN(Class)
#define STATE_READER_DEFINITION_TEX_ENV_FLOAT(Class) STATE_READER_DEFINITION_OWN(Class)
#define STATE_READER_DEFINITION_PIXEL_MAP(Class) STATE_READER_DEFINITION_OWN(Class)
#define STATE_READER_DEFINITION_POLYGON_STIPPLE(Class) STATE_READER_DEFINITION_OWN(Class)
#define STATE_READER_DEFINITION_GL_ERROR(Class) STATE_READER_DEFINITION_OWN(Class)

// The operations that every class answers from its row.
// clang-format off
#define STATE_ATTRIBUTE_COMMON(Class, Size, GLEnum, Type, Group, Setter, Text, Reader) \
    StateAttribute_##Class::StateAttribute_##Class() \
    { \
        DescribeValues(Size, GLType_##Type, GLenum(GLEnum), STATE_READER_QUERY_##Reader(Type)); \
    } \
    static_assert(QueryStorageType(STATE_READER_QUERY_##Reader(Type)) == 0 \
                      || QueryStorageType(STATE_READER_QUERY_##Reader(Type)) == GLType_##Type, \
                  "a query of its own fills the array of the class's type"); \
    static_assert(Size <= StateRead::LongArray || QueryStorageType(STATE_READER_QUERY_##Reader(Type)) != 0, \
                  "a long array is read by a query of its own"); \
    static_assert(Size == 0 || IsStateQueryType(GLType_##Type), "an attribute with values has a storage type"); \
    static_assert(StateRead::CanPlace(GLType_##Type, Size), "the read table can place the values of the row"); \
    int StateAttribute_##Class::GetSize() const { return Size; } \
    GLenum StateAttribute_##Class::GetGLEnum() const { return GLenum(GLEnum); } \
    int StateAttribute_##Class::GetType() const { return GLType_##Type; } \
    QString StateAttribute_##Class::GetDescription() const { return QStringLiteral(Group); } \
    OpenGLFunctionId StateAttribute_##Class::GetFunctionId() const { return SetterId(#Setter); } \
    QString StateAttribute_##Class::ToString(bool simulated) const { return STATE_TEXT_##Text; } \
    STATE_READER_DEFINITION_##Reader(Class)

// One-object rows return the id and name written in the row.
#define STATE_ATTRIBUTE(Class, Id, Name, Size, GLEnum, Type, Group, Setter, Text, Reader) \
    STATE_ATTRIBUTE_COMMON(Class, Size, GLEnum, Type, Group, Setter, Text, Reader) \
    QString StateAttribute_##Class::GetName() const { return QStringLiteral(Name); } \
    StateAttributeId StateAttribute_##Class::GetId() const { return Id; }

// With-call rows add CreateCall, which builds the setter's call with the attribute's name as its
// one constant argument.
#define STATE_ATTRIBUTE_WITH_CALL(Class, Id, Name, Size, GLEnum, Type, Group, Setter, Text, Reader) \
    STATE_ATTRIBUTE(Class, Id, Name, Size, GLEnum, Type, Group, Setter, Text, Reader) \
    OpenGLCall* StateAttribute_##Class::CreateCall() { return CreateCallWithConstant(GetFunctionId(), GetName()); }

// Family rows carry no id or name. Each object answers with those given by SetParameters, so both
// are unset until the state machine calls it.
#define STATE_ATTRIBUTE_FAMILY(Class, Size, GLEnum, Type, Group, Setter, Text, Reader) \
    STATE_ATTRIBUTE_COMMON(Class, Size, GLEnum, Type, Group, Setter, Text, Reader) \
    QString StateAttribute_##Class::GetName() const { return m_Name; } \
    StateAttributeId StateAttribute_##Class::GetId() const { return m_Id; }

// The placeholder's id is the enum constant named after its class, StateAttributeCount + 1 (259
// when 258 attributes are counted), one past the table's last attribute slot.
#define STATE_ATTRIBUTE_PLACEHOLDER(Class, Name, Size, GLEnum, Type, Group, Setter, Text, Reader) \
    STATE_ATTRIBUTE_COMMON(Class, Size, GLEnum, Type, Group, Setter, Text, Reader) \
    QString StateAttribute_##Class::GetName() const { return QStringLiteral(Name); } \
    StateAttributeId StateAttribute_##Class::GetId() const { return StateAttributeId_##Class; }
// clang-format on

#include "state/StateAttributes.def"

#include "state/StateAttributeRowsEnd.h"
