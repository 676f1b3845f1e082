#ifndef TARNEL_CORE_OPENGLFUNCTIONREGISTRY_H
#define TARNEL_CORE_OPENGLFUNCTIONREGISTRY_H

#include <QList>
#include <QString>

#include "core/GLType.h"

class OpenGLFunction;

// Where the registry's descriptors come from. The descriptor classes live in
// functions/, which registers its factory with OpenGLFunctionRegistry::
// SetFactory when the program starts, as the rendering widget registers its
// surface. So the lower layers (the state attributes look up their setters'
// calls) reach the descriptors without linking the layer that makes them.
class OpenGLFunctionFactory
{
public:
    // A new descriptor of the id (0 to 94), or null.
    virtual OpenGLFunction* CreateFunction(int id) = 0;
    // The id of the function of that name (glColor4fv), or NoOpenGLFunction;
    // it makes no descriptor.
    virtual OpenGLFunctionId FindFunctionId(QLatin1String name) const = 0;

protected:
    ~OpenGLFunctionFactory() = default;
};

// The process-wide table of the 95 supported OpenGL functions, one descriptor
// per OpenGLFunctionId, with the sorted list of their names. Built without a
// registered factory (a program that links no descriptors) it holds none, and
// every lookup gives null.
class OpenGLFunctionRegistry
{
public:
    static OpenGLFunctionRegistry* GetInstance();
    static void DestroyInstance();
    // Takes effect for the next registry built; null registers none.
    static void SetFactory(OpenGLFunctionFactory* factory);
    // The id of the function of that name, as the registered factory knows
    // it, without a registry or a descriptor being made: the state
    // attributes name their setters so. NoOpenGLFunction for a name that no
    // function has, and without a factory.
    static OpenGLFunctionId FindFunctionId(QLatin1String name);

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
    static OpenGLFunctionFactory* s_Factory;
};

#endif
