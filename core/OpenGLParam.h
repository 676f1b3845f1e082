#ifndef TARNEL_CORE_OPENGLPARAM_H
#define TARNEL_CORE_OPENGLPARAM_H

#include <cstddef>
#include <memory>

#include <QString>

#include "core/GLValue.h"

class GLValue;
class SymbolicValue;
class DynamicSymbolicValue;
class DefineSet;

// One formal parameter of a supported OpenGL function: its name, a default
// value that fixes its type, the constants offered for it (or none) and the
// element count an array argument must have (-1 for none).
class OpenGLParamDefinition
{
public:
    // Takes the default value and the set over.
    OpenGLParamDefinition(const QString& name, GLValue* defaultValue, DefineSet* allowedConstants, int size);
    virtual ~OpenGLParamDefinition();

    const QString& GetName() const { return m_Name; }
    GLValue* GetDefaultValue() const { return m_DefaultValue; }
    DefineSet* GetAllowedConstants() const { return m_AllowedConstants; }
    // The GLType of the default value.
    int GetType() const { return m_DefaultValue ? m_DefaultValue->GetType() : int(GLType_None); }
    int GetSize() const { return m_Size; }
    // The type's name, a blank and the parameter's name ("GLenum mode").
    QString ToString() const;

private:
    OpenGLParamDefinition(const OpenGLParamDefinition&) = delete;
    OpenGLParamDefinition& operator=(const OpenGLParamDefinition&) = delete;

    QString m_Name;
    GLValue* m_DefaultValue;
    DefineSet* m_AllowedConstants;
    int m_Size;
};

// One actual argument of a call. A value returned by GetValue or
// GetCachedValue stays owned by the argument or by the named value behind it.
class OpenGLParamValue
{
public:
    // clang-format off
    enum Kind {
        Kind_Numeric = 0,
        Kind_Variable = 1,
        Kind_DynamicVariable = 2,
        Kind_Define = 3,
        Kind_ExprOr = 4
    };
    // clang-format on

    explicit OpenGLParamValue(OpenGLParamDefinition* definition);
    virtual ~OpenGLParamValue();

    // The argument text.
    virtual QString ToString() const = 0;
    // The value without refreshing a live source.
    virtual GLValue* GetCachedValue() = 0;
    // The value to hand to OpenGL, live sources refreshed first.
    virtual GLValue* GetValue() = 0;
    // Replaces the literal of a numeric argument; the other kinds ignore it.
    virtual void SetValue(GLValue* value) = 0;
    virtual int GetKind() const = 0;

    OpenGLParamDefinition* GetDefinition() const { return m_Definition; }

    // Arguments are allocated from the small-object pool: a program holds
    // one for every parameter of every call.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block, std::size_t bytes);

    // Null unless the constant's type is the parameter's.
    static OpenGLParamValue* CreateDefine(OpenGLParamDefinition* definition, SymbolicValue* constant);
    // Null unless the variable's type is the parameter's, or the variable is
    // an array and the parameter GLvoid*.
    static OpenGLParamValue* CreateVariable(OpenGLParamDefinition* definition, SymbolicValue* variable);
    static OpenGLParamValue* CreateDynamicVariable(OpenGLParamDefinition* definition, DynamicSymbolicValue* variable);
    // Always a numeric argument; it takes the value over.
    static OpenGLParamValue* CreateNumeric(OpenGLParamDefinition* definition, GLValue* value);

protected:
    OpenGLParamDefinition* m_Definition;

private:
    OpenGLParamValue(const OpenGLParamValue&) = delete;
    OpenGLParamValue& operator=(const OpenGLParamValue&) = delete;
};

// A numeric literal, read from the text by the parameter's type. The
// argument owns the value it is given; both come from the small-object pool,
// so an argument and its literal take 40 bytes however many a program has.
class OpenGLParamNumeric : public OpenGLParamValue
{
public:
    OpenGLParamNumeric(OpenGLParamDefinition* definition, GLValue* value);
    ~OpenGLParamNumeric() override;

    QString ToString() const override;
    GLValue* GetCachedValue() override;
    GLValue* GetValue() override;
    void SetValue(GLValue* value) override;
    int GetKind() const override { return Kind_Numeric; }

    // The literal, without a call through the class: what GetValue gives.
    GLValue* Literal() { return m_Value; }

private:
    GLValue* m_Value;
};

// A user variable; the variable list owns it.
class OpenGLParamVariable : public OpenGLParamValue
{
public:
    OpenGLParamVariable(OpenGLParamDefinition* definition, SymbolicValue* variable);

    QString ToString() const override;
    GLValue* GetCachedValue() override;
    GLValue* GetValue() override;
    void SetValue(GLValue*) override {}
    int GetKind() const override { return Kind_Variable; }

private:
    SymbolicValue* m_Variable;
};

// A system variable, refreshed at each GetValue; the registry owns it.
class OpenGLParamDynamicVariable : public OpenGLParamValue
{
public:
    OpenGLParamDynamicVariable(OpenGLParamDefinition* definition, DynamicSymbolicValue* variable);

    QString ToString() const override;
    GLValue* GetCachedValue() override;
    GLValue* GetValue() override;
    void SetValue(GLValue*) override {}
    int GetKind() const override { return Kind_DynamicVariable; }

private:
    DynamicSymbolicValue* m_Variable;
};

// A named constant of the constant dictionary.
class OpenGLParamDefine : public OpenGLParamValue
{
public:
    OpenGLParamDefine(OpenGLParamDefinition* definition, SymbolicValue* define);

    QString ToString() const override;
    GLValue* GetCachedValue() override;
    GLValue* GetValue() override;
    void SetValue(GLValue*) override {}
    int GetKind() const override { return Kind_Define; }

private:
    SymbolicValue* m_Define;
};

// A two-operand expression; it owns both operands and its last result.
class OpenGLParamExpr : public OpenGLParamValue
{
public:
    OpenGLParamExpr(OpenGLParamDefinition* definition, OpenGLParamValue* left, OpenGLParamValue* right);
    ~OpenGLParamExpr() override;

    OpenGLParamValue* GetLeft() const { return m_Left; }
    OpenGLParamValue* GetRight() const { return m_Right; }

protected:
    // Replaces the held result with a new one (null included) and returns it.
    GLValue* HoldResult(GLValue* result);

    OpenGLParamValue* m_Left;
    OpenGLParamValue* m_Right;
    std::unique_ptr<GLValue> m_Result;
};

// The bitwise OR of two arguments: null unless both give valid GLbitfield values.
class OpenGLParamExprOr : public OpenGLParamExpr
{
public:
    OpenGLParamExprOr(OpenGLParamDefinition* definition, OpenGLParamValue* left, OpenGLParamValue* right);

    QString ToString() const override;
    GLValue* GetCachedValue() override;
    GLValue* GetValue() override;
    void SetValue(GLValue*) override {}
    int GetKind() const override { return Kind_ExprOr; }

private:
    template <typename Evaluate> GLValue* EvaluateChain(Evaluate evaluate);
};

#endif
