#ifndef TARNEL_CORE_OPENGLFUNCTIONREGISTRY_H
#define TARNEL_CORE_OPENGLFUNCTIONREGISTRY_H

#include <QList>
#include <QString>

#include "core/GLType.h"

class OpenGLFunction;

// The process-wide table of the 95 supported OpenGL functions, one descriptor
// per OpenGLFunctionId, with the sorted list of their names.
//
// Declared here, since the state attributes look up their setters' calls;
// defined in functions/OpenGLFunctionRegistry.cpp, beside the descriptors it
// creates, so every program that asks for the registry links all 95 of them.
class OpenGLFunctionRegistry
{
public:
    static OpenGLFunctionRegistry* GetInstance();
    static void DestroyInstance();

    // Null for any id outside 0 to 94.
    OpenGLFunction* GetFunction(int id) const;
    const QList<QString>* GetFunctionNames() const { return &m_FunctionNames; }
    OpenGLFunction* FindByName(const QString& name) const;
    OpenGLFunction* FindByBaseName(const QString& baseName) const;

    ~OpenGLFunctionRegistry();

private:
    OpenGLFunctionRegistry();
    void CreateFunctions();
    void SortFunctionNames();
    void DeleteFunctions();

    OpenGLFunction* m_Functions[OpenGLFunctionCount];
    QList<QString> m_FunctionNames;

    static OpenGLFunctionRegistry* s_Instance;
};

#endif
