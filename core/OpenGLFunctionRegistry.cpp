#include "core/OpenGLFunctionRegistry.h"

#include "core/OpenGLFunction.h"
#include "functions/OpenGLFunctions.h"

OpenGLFunctionRegistry* OpenGLFunctionRegistry::s_Instance = nullptr;

OpenGLFunctionRegistry* OpenGLFunctionRegistry::GetInstance()
{
    if (!s_Instance) {
        // The pointer is stored only once every descriptor is built: no
        // descriptor's construction may use the registry.
        OpenGLFunctionRegistry* registry = new OpenGLFunctionRegistry();
        s_Instance = registry;
    }
    return s_Instance;
}

void OpenGLFunctionRegistry::DestroyInstance()
{
    delete s_Instance;
    s_Instance = nullptr;
}

OpenGLFunctionRegistry::OpenGLFunctionRegistry()
{
    for (OpenGLFunction*& function : m_Functions)
        function = nullptr;
    CreateFunctions();
    SortFunctionNames();
}

OpenGLFunctionRegistry::~OpenGLFunctionRegistry()
{
    DeleteFunctions();
}

void OpenGLFunctionRegistry::CreateFunctions()
{
    for (int id = 0; id < OpenGLFunctionCount; ++id)
        m_Functions[id] = CreateOpenGLFunction(id);
}

void OpenGLFunctionRegistry::SortFunctionNames()
{
    m_FunctionNames.clear();
    for (const OpenGLFunction* function : m_Functions) {
        if (!function)
            continue;
        const QString name = function->GetName();
        // Insert before the first name that compares greater (by UTF-16 code
        // units), so equal names would keep id order.
        int at = 0;
        while (at < m_FunctionNames.size() && QString::compare(m_FunctionNames.at(at), name, Qt::CaseSensitive) <= 0)
            ++at;
        m_FunctionNames.insert(at, name);
    }
}

void OpenGLFunctionRegistry::DeleteFunctions()
{
    for (OpenGLFunction*& function : m_Functions) {
        delete function;
        function = nullptr;
    }
    m_FunctionNames.clear();
}

OpenGLFunction* OpenGLFunctionRegistry::GetFunction(int id) const
{
    if (unsigned(id) >= unsigned(OpenGLFunctionCount))
        return nullptr;
    return m_Functions[id];
}

OpenGLFunction* OpenGLFunctionRegistry::FindByName(const QString& name) const
{
    for (OpenGLFunction* function : m_Functions) {
        if (function && function->GetName() == name)
            return function;
    }
    return nullptr;
}

OpenGLFunction* OpenGLFunctionRegistry::FindByBaseName(const QString& baseName) const
{
    for (OpenGLFunction* function : m_Functions) {
        if (function && function->GetBaseName() == baseName)
            return function;
    }
    return nullptr;
}
