/*
 * Implements the parts that all function descriptors and calls share: index-checked access to
 * parameter definitions and arguments, pooled allocation of calls, and a search of a call's
 * arguments for a name. Subclasses fill m_ParamDefinitions, m_Function and m_Params, and these
 * methods only read them.
 */
#include "core/OpenGLFunction.h"

#include "core/GLValue.h"
#include "core/OpenGLParam.h"
#include "core/SmallObjectPool.h"

OpenGLFunction::OpenGLFunction()
    : m_ParamDefinitions(nullptr)
{
}

OpenGLFunction::~OpenGLFunction()
{
    // The attributes belong to the state machine; only the map is released.
}

OpenGLParamDefinition* OpenGLFunction::GetParamDefinition(int index) const
{
    // The count is checked before the array is read, so an index of 0 on a function without
    // parameters gives null.
    if (index < 0 || index >= GetParamCount() || !m_ParamDefinitions)
        return nullptr;
    return m_ParamDefinitions[index];
}

OpenGLCall::OpenGLCall()
    : m_Function(nullptr)
    , m_Params(nullptr)
    , m_ReturnValue(nullptr)
{
}

OpenGLCall::~OpenGLCall()
{
    delete m_ReturnValue;
}

void* OpenGLCall::operator new(std::size_t bytes)
{
    return SmallObjectPool::Allocate(bytes);
}

void OpenGLCall::operator delete(void* block, std::size_t bytes)
{
    // The sized delete hands the pool the same byte count that operator new asked for.
    SmallObjectPool::Release(block, bytes);
}

OpenGLParamValue* OpenGLCall::GetParam(int index) const
{
    if (!m_Function || !m_Params || index < 0 || index >= m_Function->GetParamCount())
        return nullptr;
    return m_Params[index];
}

bool OpenGLCall::UsesVariable(const QString& name) const
{
    if (!m_Function)
        return false;
    const int count = m_Function->GetParamCount();
    for (int i = 0; i < count; ++i) {
        const OpenGLParamValue* param = GetParam(i);
        // The whole text must match, so an OR argument such as "a | b" does not count as using
        // "a".
        if (param && param->ToString() == name)
            return true;
    }
    return false;
}
