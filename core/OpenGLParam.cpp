#include "core/OpenGLParam.h"

#include "core/GLTypes.h"
#include "core/GLValue.h"
#include "core/SymbolicValue.h"

// ---------------------------------------------------------------------------
// OpenGLParamDefinition

OpenGLParamDefinition::OpenGLParamDefinition(const QString& name, GLValue* defaultValue,
                                             DefineSet* allowedConstants, int size)
    : m_Name(name), m_DefaultValue(defaultValue), m_AllowedConstants(allowedConstants), m_Size(size)
{
}

OpenGLParamDefinition::~OpenGLParamDefinition()
{
    delete m_AllowedConstants;
    delete m_DefaultValue;
}

QString OpenGLParamDefinition::ToString() const
{
    return GLTypes::GetInstance()->TypeToName(GetType()) + QLatin1Char(' ') + m_Name;
}

// ---------------------------------------------------------------------------
// OpenGLParamValue and its factories

namespace {

// A named value suits a parameter of its own type; an array of any element
// type suits an untyped pointer parameter.
bool SuitsParameter(const OpenGLParamDefinition* definition, const SymbolicValue* named, bool arraysForVoid)
{
    if (!definition || !named || !named->GetValue())
        return false;
    const int type = named->GetValue()->GetType();
    const int wanted = definition->GetType();
    if (type == wanted)
        return true;
    return arraysForVoid && IsArrayGLType(type) && wanted == GLType_GLvoidPtr;
}

} // namespace

OpenGLParamValue::OpenGLParamValue(OpenGLParamDefinition* definition) : m_Definition(definition) {}

OpenGLParamValue::~OpenGLParamValue() = default;

OpenGLParamValue* OpenGLParamValue::CreateDefine(OpenGLParamDefinition* definition, SymbolicValue* constant)
{
    if (!SuitsParameter(definition, constant, false))
        return nullptr;
    return new OpenGLParamDefine(definition, constant);
}

OpenGLParamValue* OpenGLParamValue::CreateVariable(OpenGLParamDefinition* definition, SymbolicValue* variable)
{
    if (!SuitsParameter(definition, variable, true))
        return nullptr;
    return new OpenGLParamVariable(definition, variable);
}

OpenGLParamValue* OpenGLParamValue::CreateDynamicVariable(OpenGLParamDefinition* definition,
                                                          DynamicSymbolicValue* variable)
{
    if (!SuitsParameter(definition, variable, true))
        return nullptr;
    return new OpenGLParamDynamicVariable(definition, variable);
}

OpenGLParamValue* OpenGLParamValue::CreateNumeric(OpenGLParamDefinition* definition, GLValue* value)
{
    return new OpenGLParamNumeric(definition, value);
}

// ---------------------------------------------------------------------------
// The kinds

OpenGLParamNumeric::OpenGLParamNumeric(OpenGLParamDefinition* definition, GLValue* value)
    : OpenGLParamValue(definition), m_Value(value)
{
}

OpenGLParamNumeric::~OpenGLParamNumeric()
{
    delete m_Value;
}

QString OpenGLParamNumeric::ToString() const
{
    return m_Value ? m_Value->ToString() : QStringLiteral("0");
}

GLValue* OpenGLParamNumeric::GetCachedValue()
{
    return m_Value;
}

GLValue* OpenGLParamNumeric::GetValue()
{
    return m_Value;
}

void OpenGLParamNumeric::SetValue(GLValue* value)
{
    if (value == m_Value)
        return;
    delete m_Value;
    m_Value = value;
}

OpenGLParamVariable::OpenGLParamVariable(OpenGLParamDefinition* definition, SymbolicValue* variable)
    : OpenGLParamValue(definition), m_Variable(variable)
{
}

QString OpenGLParamVariable::ToString() const
{
    return m_Variable->GetName();
}

GLValue* OpenGLParamVariable::GetCachedValue()
{
    return m_Variable->GetValue();
}

GLValue* OpenGLParamVariable::GetValue()
{
    return m_Variable->GetValue();
}

OpenGLParamDynamicVariable::OpenGLParamDynamicVariable(OpenGLParamDefinition* definition,
                                                       DynamicSymbolicValue* variable)
    : OpenGLParamValue(definition), m_Variable(variable)
{
}

QString OpenGLParamDynamicVariable::ToString() const
{
    return m_Variable->GetName();
}

GLValue* OpenGLParamDynamicVariable::GetCachedValue()
{
    return m_Variable->GetValue();
}

GLValue* OpenGLParamDynamicVariable::GetValue()
{
    m_Variable->Refresh();
    return m_Variable->GetValue();
}

OpenGLParamDefine::OpenGLParamDefine(OpenGLParamDefinition* definition, SymbolicValue* define)
    : OpenGLParamValue(definition), m_Define(define)
{
}

QString OpenGLParamDefine::ToString() const
{
    return m_Define->GetName();
}

GLValue* OpenGLParamDefine::GetCachedValue()
{
    return m_Define->GetValue();
}

GLValue* OpenGLParamDefine::GetValue()
{
    return m_Define->GetValue();
}

// ---------------------------------------------------------------------------
// Expressions

OpenGLParamExpr::OpenGLParamExpr(OpenGLParamDefinition* definition, OpenGLParamValue* left,
                                 OpenGLParamValue* right)
    : OpenGLParamValue(definition), m_Left(left), m_Right(right)
{
}

OpenGLParamExpr::~OpenGLParamExpr()
{
    m_Result.reset();
    delete m_Left;
    delete m_Right;
}

GLValue* OpenGLParamExpr::HoldResult(GLValue* result)
{
    m_Result.reset(result);
    return m_Result.get();
}

OpenGLParamExprOr::OpenGLParamExprOr(OpenGLParamDefinition* definition, OpenGLParamValue* left,
                                     OpenGLParamValue* right)
    : OpenGLParamExpr(definition, left, right)
{
}

QString OpenGLParamExprOr::ToString() const
{
    return m_Left->ToString() + QLatin1String(" | ") + m_Right->ToString();
}

namespace {

// The OR of the two operands' values. The left value is copied before the
// right operand is evaluated: when both name the same system variable, the
// right evaluation's refresh replaces the value that the left one returned.
template <typename Evaluate> GLValue* OrOfOperands(OpenGLParamValue* left, OpenGLParamValue* right, Evaluate evaluate)
{
    const GLValue* leftValue = evaluate(left);
    std::unique_ptr<GLValue> leftCopy(leftValue ? new GLValue(*leftValue) : nullptr);
    const GLValue* rightValue = evaluate(right);
    if (!leftCopy || !rightValue)
        return nullptr;
    return GLValue::BitwiseOr(leftCopy.get(), rightValue);
}

} // namespace

GLValue* OpenGLParamExprOr::GetCachedValue()
{
    return HoldResult(OrOfOperands(m_Left, m_Right, [](OpenGLParamValue* p) { return p->GetCachedValue(); }));
}

GLValue* OpenGLParamExprOr::GetValue()
{
    return HoldResult(OrOfOperands(m_Left, m_Right, [](OpenGLParamValue* p) { return p->GetValue(); }));
}
