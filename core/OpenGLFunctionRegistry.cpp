/*
 * Builds, holds and destroys one descriptor for each function id by asking the registered factory
 * for each id in turn. Every slot is nulled first, so an id the factory refuses, or every id when
 * no factory is registered, stays null. Lookups and deletion cope with those null slots. Once the
 * descriptors exist, their names are collected and sorted. FindFunctionId goes straight to the
 * factory and needs no instance, and the name lookups scan the slots in id order and return the
 * first match.
 */
#include "core/OpenGLFunctionRegistry.h"

#include <algorithm>

#include "core/OpenGLFunction.h"
#include "core/Singleton.h"

OpenGLFunctionRegistry* OpenGLFunctionRegistry::s_Instance = nullptr;
OpenGLFunctionFactory* OpenGLFunctionRegistry::s_Factory = nullptr;

// The pointer is stored only once every descriptor is built: no
// descriptor's construction may use the registry.
TARNEL_SINGLETON_ACCESSORS(OpenGLFunctionRegistry, GetInstance, DestroyInstance)

OpenGLFunctionRegistry::OpenGLFunctionRegistry()
{
    for (OpenGLFunction*& function : m_Functions)
        function = nullptr;
    // This must come after CreateFunctions, because the sort reads names from the descriptors just
    // built.
    CreateFunctions();
    SortFunctionNames();
}

OpenGLFunctionRegistry::~OpenGLFunctionRegistry()
{
    DeleteFunctions();
}

void OpenGLFunctionRegistry::SetFactory(OpenGLFunctionFactory* factory)
{
    s_Factory = factory;
}

OpenGLFunctionId OpenGLFunctionRegistry::FindFunctionId(QLatin1String name)
{
    return s_Factory ? s_Factory->FindFunctionId(name) : OpenGLFunctionId(NoOpenGLFunction);
}

void OpenGLFunctionRegistry::CreateFunctions()
{
    if (!s_Factory)
        return;
    for (int id = 0; id < OpenGLFunctionCount; ++id)
        m_Functions[id] = s_Factory->CreateFunction(id);
}

void OpenGLFunctionRegistry::SortFunctionNames()
{
    m_FunctionNames.clear();
    for (const OpenGLFunction* function : m_Functions) {
        if (function)
            m_FunctionNames.append(function->GetName());
    }
    // Ascending by UTF-16 code units, as QString's operator< compares.
    std::sort(m_FunctionNames.begin(), m_FunctionNames.end());
}

void OpenGLFunctionRegistry::DeleteFunctions()
{
    for (OpenGLFunction*& function : m_Functions) {
        // Deleting null does nothing, so empty slots need no test.
        delete function;
        function = nullptr;
    }
    m_FunctionNames.clear();
}

OpenGLFunction* OpenGLFunctionRegistry::GetFunction(int id) const
{
    // The unsigned cast folds negative ids into the same check: -1 becomes a huge value, above
    // OpenGLFunctionCount.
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
