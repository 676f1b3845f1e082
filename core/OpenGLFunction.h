#ifndef TARNEL_CORE_OPENGLFUNCTION_H
#define TARNEL_CORE_OPENGLFUNCTION_H

#include <cstddef>

#include <QMap>
#include <QString>
#include <QVector>

#include "core/GLType.h"

class GLValue;
class OpenGLCall;
class OpenGLParamDefinition;
class OpenGLParamValue;
class StateAttribute;

// The descriptor of one supported OpenGL function: its names, types, formal
// parameters and the state attributes that a call of it can change. There is
// one instance per function, owned by the function registry.
class OpenGLFunction
{
public:
    OpenGLFunction();
    virtual ~OpenGLFunction();

    virtual int GetId() const = 0;
    virtual QString GetName() const = 0;
    virtual QString GetBaseName() const = 0;
    virtual int GetReturnType() const = 0;
    virtual int GetValueType() const = 0;
    virtual int GetParamCount() const = 0;
    virtual OpenGLCall* CreateCall(const QVector<OpenGLParamValue*>& args) = 0;
    virtual bool IsSpecial() const { return false; }

    // Null for an index outside the parameters.
    OpenGLParamDefinition* GetParamDefinition(int index) const;
    // All GetParamCount() definitions at once (null without parameters),
    // for the code that runs every call.
    OpenGLParamDefinition* const* ParamDefinitions() const { return m_ParamDefinitions; }
    const QMap<int, StateAttribute*>* GetAttributes() const { return &m_Attributes; }

protected:
    OpenGLParamDefinition** m_ParamDefinitions;
    QMap<int, StateAttribute*> m_Attributes;

private:
    OpenGLFunction(const OpenGLFunction&) = delete;
    OpenGLFunction& operator=(const OpenGLFunction&) = delete;
};

// One call of a function in the user's program, owning its arguments and its
// result. Execute runs the real OpenGL function in the current context.
class OpenGLCall
{
public:
    OpenGLCall();
    virtual ~OpenGLCall();

    virtual void Execute() = 0;

    OpenGLFunction* GetFunction() const { return m_Function; }
    // Null for an index outside the parameters.
    OpenGLParamValue* GetParam(int index) const;
    GLValue* GetReturnValue() const { return m_ReturnValue; }

    // Re-reads from OpenGL every attribute of the descriptor's map (in
    // ascending id order) and copies it into the simulated set; does nothing
    // between glBegin and glEnd.
    // Defined in state/OpenGLCallAttributes.cpp; only the calls of functions/
    // run it.
    void UpdateAttributes();

    // True when the text of one argument, as a whole, is the given name.
    bool UsesVariable(const QString& name) const;

    // Calls are allocated from the small-object pool: a program holds one
    // for every line.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block, std::size_t bytes);

protected:
    OpenGLFunction* m_Function;
    OpenGLParamValue** m_Params;
    GLValue* m_ReturnValue;

private:
    OpenGLCall(const OpenGLCall&) = delete;
    OpenGLCall& operator=(const OpenGLCall&) = delete;
};

#endif
