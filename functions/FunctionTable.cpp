#include "functions/FunctionTable.h"

#include <cstring>

#include <QDebug>
#include <QStringList>

#include "core/GLValue.h"
#include "core/OpenGLDefines.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "core/SmallObjectPool.h"
#include "core/SymbolicValue.h"
#include "state/StateAttribute.h"
#include "state/StateMachine.h"

namespace {

// A row that the compiler could not check (a default that is no value of
// its type, a constant name that the dictionary does not hold or holds with
// another type) is named in a warning when the registry builds it.
void WarnOfRow(const FunctionRow& row, const ParamRow& param, const QString& problem)
{
    qWarning().noquote() << QStringLiteral("Warning in OpenGLFunction_%1: the parameter %2 %3")
                                .arg(QLatin1String(row.name), QLatin1String(param.name), problem);
}

// The default value of a parameter from its row text.
GLValue* MakeDefaultValue(const FunctionRow& row, const ParamRow& param)
{
    const int type = param.type;
    if (!param.defaultText)
        return new GLValue(GLType(type));
    const QString text = QString::fromLatin1(param.defaultText);
    GLValue* result = nullptr;
    if (type == GLType_GLenum || type == GLType_GLbitfield) {
        GLuint number = 0;
        bool ok = false;
        if (text.startsWith(QLatin1String("GL_"))) {
            SymbolicValue* constant = OpenGLDefines::GetInstance()->GetValue(text);
            ok = constant && constant->GetValue()->GetType() == type;
            if (ok)
                constant->GetValue()->GetGLuint(number);
        } else {
            number = text.toUInt(&ok, 0);
        }
        result = ok ? new GLValue(number, type) : new GLValue(GLType(type));
    } else {
        result = new GLValue(GLType(type));
        result->FromString(text);
    }
    if (!result->IsValid())
        WarnOfRow(row, param, QStringLiteral("has the default \"%1\", which is no value of its type").arg(text));
    return result;
}

DefineSet* MakeAllowedConstants(const FunctionRow& row, const ParamRow& param)
{
    if (!param.allowedConstants)
        return nullptr;
    DefineSet* set = new DefineSet();
    OpenGLDefines* defines = OpenGLDefines::GetInstance();
    const QStringList names = QString::fromLatin1(param.allowedConstants).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        SymbolicValue* constant = defines->GetValue(name);
        if (constant && constant->GetValue()->GetType() == param.type)
            set->Add(constant);
        else
            WarnOfRow(row, param, QStringLiteral("offers %1, which is no constant of its type").arg(name));
    }
    set->Lock();
    return set;
}

// Bytes per element of an array type, 0 for the others.
int ElementBytes(int type)
{
    switch (type) {
    case GLType_GLbytePtr:
    case GLType_GLubytePtr:
        return 1;
    case GLType_GLshortPtr:
    case GLType_GLushortPtr:
        return 2;
    case GLType_GLintPtr:
    case GLType_GLuintPtr:
    case GLType_GLfloatPtr:
    case GLType_GLclampfPtr:
        return 4;
    case GLType_GLdoublePtr:
    case GLType_GLclampdPtr:
        return 8;
    default:
        return 0;
    }
}

} // namespace

TableFunction::TableFunction(const FunctionRow& row)
    : m_Row(row)
{
    const int count = GetParamCount();
    if (count > 0) {
        m_ParamDefinitions = new OpenGLParamDefinition*[count];
        for (int i = 0; i < count; ++i) {
            const ParamRow& param = row.params[i];
            m_ParamDefinitions[i] = new OpenGLParamDefinition(QString::fromLatin1(param.name),
                MakeDefaultValue(row, param), MakeAllowedConstants(row, param), param.size);
            m_ParamTypes.push_back(m_ParamDefinitions[i]->GetType());
        }
    }
}

TableFunction::~TableFunction()
{
    const int count = GetParamCount();
    if (m_ParamDefinitions) {
        for (int i = 0; i < count; ++i)
            delete m_ParamDefinitions[i];
        delete[] m_ParamDefinitions;
        m_ParamDefinitions = nullptr;
    }
}

QString TableFunction::GetName() const
{
    return QString::fromLatin1(m_Row.name);
}

QString TableFunction::GetBaseName() const
{
    return QString::fromLatin1(m_Row.baseName);
}

void TableFunction::FillAttributes()
{
    m_Attributes.clear();
    StateMachine* machine = StateMachine::GetInstance();
    const QStringList items = QString::fromLatin1(m_Row.attributes).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& item : items) {
        const int dash = item.indexOf(QLatin1Char('-'));
        const int first = (dash < 0 ? item : item.left(dash)).toInt();
        const int last = dash < 0 ? first : item.mid(dash + 1).toInt();
        for (int id = first; id <= last; ++id)
            m_Attributes.insert(id, machine->GetAttribute(id));
    }
}

namespace {

// Whether a scalar value of valueType suits a scalar parameter of type: the
// same type, or a type of the same family that OpenGL reads alike.
inline bool SuitsScalar(int type, int valueType)
{
    switch (type) {
    case GLType_GLenum:
    case GLType_GLuint:
    case GLType_GLbitfield:
        return valueType == GLType_GLenum || valueType == GLType_GLuint || valueType == GLType_GLbitfield;
    case GLType_GLboolean:
    case GLType_GLubyte:
        return valueType == GLType_GLboolean || valueType == GLType_GLubyte;
    case GLType_GLbyte:
    case GLType_GLshort:
    case GLType_GLint:
    case GLType_GLushort:
        return valueType == type;
    case GLType_GLfloat:
    case GLType_GLclampf:
        return valueType == GLType_GLfloat || valueType == GLType_GLclampf;
    case GLType_GLdouble:
    case GLType_GLclampd:
        return valueType == GLType_GLdouble || valueType == GLType_GLclampd;
    default:
        return false;
    }
}

} // namespace

inline bool CallArguments::Convert(int index, int type, GLValue* value)
{
    Converted& arg = m_Args[index];
    arg.scalar.d = 0;
    arg.array = {};
    arg.value = value;
    if (!value || !value->IsValid())
        return false;
    // A scalar of the parameter's family is read as that family's getter
    // reads it: its element's bytes.
    if (SuitsScalar(type, value->GetType())) {
        value->CopyScalar(&arg.scalar);
        return true;
    }
    return ConvertArray(arg, type, value);
}

bool CallArguments::ConvertArray(Converted& arg, int type, GLValue* value)
{
    const int valueType = value->GetType();
    switch (type) {
    case GLType_GLfloatPtr:
    case GLType_GLclampfPtr:
    case GLType_GLdoublePtr:
    case GLType_GLclampdPtr:
    case GLType_GLubytePtr:
    case GLType_GLuintPtr:
    case GLType_GLvoidPtr: {
        // clang-format off
        const bool accepted = type == GLType_GLvoidPtr ? IsArrayGLType(valueType) && ElementBytes(valueType) > 0
            : (type == GLType_GLfloatPtr || type == GLType_GLclampfPtr) ? (valueType == GLType_GLfloatPtr || valueType == GLType_GLclampfPtr)
            : (type == GLType_GLdoublePtr || type == GLType_GLclampdPtr) ? (valueType == GLType_GLdoublePtr || valueType == GLType_GLclampdPtr)
            : valueType == type;
        // clang-format on
        if (!accepted)
            return false;
        void* pointer = nullptr;
        int count = 0;
        value->GetPointer(pointer, count);
        arg.array.pointer = pointer;
        arg.array.count = pointer ? count : 0;
        arg.array.bytes = arg.array.count * ElementBytes(valueType);
        // An array of no elements has nothing OpenGL could read; the
        // functions' own checks refuse it by its count.
        return true;
    }
    default:
        return false;
    }
}

CallArguments::CallArguments(TableCall& call)
    : m_Call(call)
    , m_Complete(true)
{
    OpenGLFunction* function = call.GetFunction();
    const int count = call.ParamCount();
    if (!function || count > MaxArguments) {
        m_Complete = false;
        return;
    }
    m_Count = count;
    OpenGLParamValue* const* params = call.Params();
    if (const TableFunction* table = call.GetTableFunction()) {
        if (count > 0 && params)
            ConvertAll(table->ParamTypes(), params, count, call.Literals());
        return;
    }
    OpenGLParamDefinition* const* definitions = function->ParamDefinitions();
    for (int i = 0; i < count; ++i) {
        OpenGLParamValue* param = params ? params[i] : nullptr;
        OpenGLParamDefinition* definition = definitions ? definitions[i] : nullptr;
        // Every argument is evaluated once, in order, even after a failure,
        // so system variables are refreshed as the program expects.
        GLValue* value = param ? param->GetValue() : nullptr;
        if (!definition || !Convert(i, definition->GetType(), value))
            m_Complete = false;
    }
}

inline __attribute__((always_inline)) void CallArguments::TakeAsItStands(int index, GLValue* value)
{
    Converted& arg = m_Args[index];
    arg.value = value;
    arg.array = {};
    arg.scalar.d = 0;
    value->CopyScalar(&arg.scalar);
}

CallArguments::CallArguments(TableCall& call, PreparedLiterals)
    : m_Call(call)
    , m_Complete(true)
{
    OpenGLParamValue* const* params = call.Params();
    const int count = call.ParamCount();
    const unsigned literals = call.Literals();
    for (int i = 0; i < count; ++i) {
        // The others are constants: their values are as fixed as a literal's.
        GLValue* value = (literals >> i) & 1u ? static_cast<OpenGLParamNumeric*>(params[i])->Literal()
                                              : params[i]->GetCachedValue();
        TakeAsItStands(i, value);
    }
    m_Count = m_FittingLiterals = count;
}

void CallArguments::ConvertAll(const int* types, OpenGLParamValue* const* params, int count, unsigned literals)
{
    for (int i = 0; i < count; ++i) {
        // Every argument is evaluated once, in order, even after a failure,
        // so system variables are refreshed as the program expects. A
        // literal refreshes nothing: its value is taken as it stands.
        OpenGLParamValue* param = params[i];
        const bool literal = (literals >> i) & 1u;
        GLValue* value = literal ? static_cast<OpenGLParamNumeric*>(param)->Literal() : param ? param->GetValue() : nullptr;
        // A literal or a constant of the parameter's own scalar type, as its
        // argument text gives it: its element's bytes are what the getter
        // reads, and they change only as values do.
        if (value && value->HoldsScalarOfType(types[i]) && (literal || param->GetKind() == OpenGLParamValue::Kind_Define)) {
            TakeAsItStands(i, value);
            ++m_FittingLiterals;
            continue;
        }
        if (!Convert(i, types[i], value))
            m_Complete = false;
    }
}

TableCall::TableCall(int id, const QVector<OpenGLParamValue*>& args)
{
    Init(id, args.constData(), args.size());
}

TableCall::TableCall(int id, std::initializer_list<OpenGLParamValue*> args)
{
    Init(id, args.begin(), int(args.size()));
}

void TableCall::Init(int id, const OpenGLParamValue* const* args, int count)
{
    m_Function = OpenGLFunctionRegistry::GetInstance()->GetFunction(id);
    m_TableFunction = dynamic_cast<TableFunction*>(m_Function) != nullptr;
    const int paramCount = m_Function ? m_Function->GetParamCount() : 0;
    m_ParamCount = std::uint8_t(paramCount);
    if (paramCount > 0) {
        // The array comes from the small-object pool, as the call does.
        m_Params = static_cast<OpenGLParamValue**>(SmallObjectPool::Allocate(sizeof(OpenGLParamValue*) * size_t(paramCount)));
        for (int i = 0; i < paramCount; ++i) {
            m_Params[i] = i < count ? const_cast<OpenGLParamValue*>(args[i]) : nullptr;
            // Only a scalar parameter takes a literal's element as it stands.
            const OpenGLParamDefinition* definition = m_Function->GetParamDefinition(i);
            if (i < 16 && m_Params[i] && m_Params[i]->GetKind() == OpenGLParamValue::Kind_Numeric && definition
                && IsScalarGLType(definition->GetType()))
                m_Literals = std::uint16_t(m_Literals | (1u << i));
        }
    }
    // Arguments beyond the function's parameters are taken over too, so none leaks.
    for (int i = paramCount; i < count; ++i)
        delete args[i];
    if (m_Function && m_Function->GetReturnType() != GLType_None)
        m_ReturnValue = new GLValue(GLType(m_Function->GetReturnType()));
}

TableCall::~TableCall()
{
    if (m_Params) {
        for (int i = 0; i < m_ParamCount; ++i)
            delete m_Params[i];
        SmallObjectPool::Release(m_Params, sizeof(OpenGLParamValue*) * size_t(m_ParamCount));
        m_Params = nullptr;
    }
}

void TableCall::Execute()
{
    // The literals of a call are converted once and kept until a value
    // changes: a text, a type or a value set in place.
    const std::uint32_t changes = GLValue::Changes();
    if (m_FitAt == changes) {
        CallArguments arguments(*this, CallArguments::PreparedLiterals());
        RunOpenGL(arguments);
    } else {
        CallArguments arguments(*this);
        if (arguments.IsComplete())
            RunOpenGL(arguments);
        m_FitAt = arguments.IsComplete() && arguments.AllLiteralsFit() && m_TableFunction ? changes : 0;
    }
    UpdateAttributes();
}

void TableCall::SetResult(GLuint result)
{
    if (m_ReturnValue)
        m_ReturnValue->SetGLuint(result);
}

// A program holds a call for every line.
static_assert(sizeof(TableCall) <= 40, "a call takes 40 bytes");
