#include "core/OpenGLParam.h"

#include <memory>
#include <vector>

#include "core/GLTypes.h"
#include "core/GLValue.h"
#include "core/SmallObjectPool.h"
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

void* OpenGLParamValue::operator new(std::size_t bytes)
{
    return SmallObjectPool::Allocate(bytes);
}

void OpenGLParamValue::operator delete(void* block, std::size_t bytes)
{
    SmallObjectPool::Release(block, bytes);
}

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
    // What a call worked out from the old literal no longer holds.
    GLValue::CountChange();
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
    // A long chain of expressions down the right operands (an OR of
    // thousands of constants) is taken apart one node at a time, not by a
    // recursion as deep as the chain.
    OpenGLParamValue* right = m_Right;
    m_Right = nullptr;
    while (OpenGLParamExpr* expression = dynamic_cast<OpenGLParamExpr*>(right)) {
        right = expression->m_Right;
        expression->m_Right = nullptr;
        delete expression;
    }
    delete right;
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

// An OR's right operand is another OR for every node but the last, so the
// text and the value are made walking down that chain, never by a recursion
// as deep as it.
QString OpenGLParamExprOr::ToString() const
{
    QString text;
    const OpenGLParamValue* node = this;
    while (node->GetKind() == Kind_ExprOr) {
        const auto* expression = static_cast<const OpenGLParamExprOr*>(node);
        text += expression->m_Left->ToString();
        text += QLatin1String(" | ");
        node = expression->m_Right;
    }
    return text + node->ToString();
}

// The OR of the operands' values, left to right. Each left value is copied
// before the next operand is evaluated: when two name the same system
// variable, the later evaluation's refresh replaces the value that the
// earlier one returned. Every node holds its own result, from the last back.
template <typename Evaluate> GLValue* OpenGLParamExprOr::EvaluateChain(Evaluate evaluate)
{
    std::vector<OpenGLParamExprOr*> nodes;
    std::vector<std::unique_ptr<GLValue>> lefts;
    OpenGLParamValue* node = this;
    while (node->GetKind() == Kind_ExprOr) {
        auto* expression = static_cast<OpenGLParamExprOr*>(node);
        const GLValue* left = evaluate(expression->m_Left);
        nodes.push_back(expression);
        lefts.emplace_back(left ? new GLValue(*left) : nullptr);
        node = expression->m_Right;
    }
    GLValue* right = evaluate(node);
    for (size_t i = nodes.size(); i-- > 0;) {
        GLValue* result = lefts[i] && right ? GLValue::BitwiseOr(lefts[i].get(), right) : nullptr;
        right = nodes[i]->HoldResult(result);
    }
    return right;
}

GLValue* OpenGLParamExprOr::GetCachedValue()
{
    return EvaluateChain([](OpenGLParamValue* p) { return p->GetCachedValue(); });
}

GLValue* OpenGLParamExprOr::GetValue()
{
    return EvaluateChain([](OpenGLParamValue* p) { return p->GetValue(); });
}

static_assert(sizeof(OpenGLParamNumeric) == 24, "a numeric argument takes 24 bytes besides its literal");
