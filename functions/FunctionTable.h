#ifndef TARNEL_FUNCTIONS_FUNCTIONTABLE_H
#define TARNEL_FUNCTIONS_FUNCTIONTABLE_H

// The machinery behind the function table. Every supported OpenGL function is
// one row of FunctionsI.def, FunctionsII.def or FunctionsIII.def; the row is
// expanded into the descriptor class OpenGLFunction_<name> and the call class
// OpenGLCall_<name>. The classes share TableFunction and TableCall for every
// common body, so a row holds only the facts of its own function.

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <QVector>

#include "core/GLType.h"
#include "core/OpenGLFunction.h"

class GLValue;

// One formal parameter as a row gives it.
struct ParamRow
{
    const char* name;
    int type;
    // Null: an empty value of the type. Otherwise the default's value text;
    // for GLenum and GLbitfield a number (0x... allowed) or a constant name.
    const char* defaultText;
    // Null: any value of the type. Otherwise the allowed constant names,
    // separated by blanks, in the order they are offered.
    const char* allowedConstants;
    // The element count an array argument must have, or -1.
    int size;
};

struct FunctionRow
{
    int id;
    const char* name;
    const char* baseName;
    int returnType;
    int valueType;
    const ParamRow* params;
    int paramCount;
    // The state attribute ids a call refreshes: blank-separated ids and
    // inclusive ranges "first-last"; empty for none.
    const char* attributes;
};

// The values of a row's drawing column: whether a call changes the colour
// buffer outside glBegin/glEnd.
enum FunctionRowDrawing : bool { FunctionRowDrawing_NoDraw = false, FunctionRowDrawing_Draws = true };

// Checks of a row made while the table is compiled. A row that breaks one
// does not compile: the error points at the row and at this call, whose
// argument says what is wrong. It is never defined: no check runs later.
void MalformedFunctionRow(const char* what);

namespace FunctionRowCheck {

constexpr bool IsListSeparator(char c) { return c == ' ' || c == '\0'; }

// Names: at least one letter, digit or underscore, nothing else.
constexpr bool IsName(const char* text)
{
    if (!text || !*text)
        return false;
    for (; *text; ++text) {
        const char c = *text;
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return true;
}

constexpr ParamRow Param(const char* name, int type, const char* defaultText, const char* allowed, int size)
{
    if (!IsName(name))
        MalformedFunctionRow("a parameter's name is no name");
    if (type < GLType_GLenum || type > GLType_GLuintPtr)
        MalformedFunctionRow("a parameter's type is no type of a value");
    if (allowed && type != GLType_GLenum && type != GLType_GLbitfield)
        MalformedFunctionRow("only GLenum and GLbitfield parameters offer constants");
    if (size != -1 && (size < 1 || type < GLType_GLvoidPtr))
        MalformedFunctionRow("only an array parameter requires an element count, and at least one element");
    return ParamRow { name, type, defaultText, allowed, size };
}

template <typename... P>
constexpr std::array<ParamRow, sizeof...(P)> Params(P... params)
{
    return { { params... } };
}

// An attribute list: ids and ascending "first-last" ranges of ids below
// attributeCount, separated by single blanks.
constexpr bool AttributeListIsValid(const char* text, int attributeCount)
{
    int previous = -1;
    while (*text) {
        int range[2] = { -1, -1 };
        for (int part = 0; part < 2; ++part) {
            int number = 0, digits = 0;
            for (; *text >= '0' && *text <= '9'; ++text, ++digits)
                number = number * 10 + (*text - '0');
            if (digits == 0 || number >= attributeCount)
                return false;
            range[part] = number;
            if (*text != '-')
                break;
            if (part == 1)
                return false;
            ++text;
        }
        const int first = range[0], last = range[1] < 0 ? first : range[1];
        if (last < first || first <= previous || !IsListSeparator(*text) || (*text == ' ' && !text[1]))
            return false;
        previous = last;
        if (*text)
            ++text;
    }
    return true;
}

} // namespace FunctionRowCheck

// A descriptor built from its row.
class TableFunction : public OpenGLFunction
{
public:
    explicit TableFunction(const FunctionRow& row);
    ~TableFunction() override;

    int GetId() const override { return m_Row.id; }
    QString GetName() const override;
    QString GetBaseName() const override;
    int GetReturnType() const override { return m_Row.returnType; }
    int GetValueType() const override { return m_Row.valueType; }
    int GetParamCount() const override { return m_Row.paramCount; }

    // The GLType of every parameter, in parameter order (null without
    // parameters): the types of the definitions, side by side.
    const int* ParamTypes() const { return m_ParamTypes.empty() ? nullptr : m_ParamTypes.data(); }

protected:
    // Rebuilds the attribute map from the row: the body of InitAttributes.
    void FillAttributes();

private:
    const FunctionRow& m_Row;
    std::vector<int> m_ParamTypes;
};

class TableCall;

// The arguments of one execution, each evaluated once and converted with the
// getter of its parameter's own type. An argument without a usable value (no
// value, an invalid one, or one of a type the getter does not accept) makes
// the set incomplete, and the OpenGL function is then not called.
class CallArguments
{
public:
    explicit CallArguments(TableCall& call);
    // The arguments of a call whose arguments are all literals or constants
    // found fit (PreparedLiterals) since no value changed: their elements,
    // unchecked.
    struct PreparedLiterals {};
    CallArguments(TableCall& call, PreparedLiterals);

    bool IsComplete() const { return m_Complete; }
    // Every argument was a literal or a constant of its parameter's own
    // scalar type.
    bool AllLiteralsFit() const { return m_FittingLiterals == m_Count; }
    TableCall& Call() { return m_Call; }

    // clang-format off
    GLuint Uint(int i) const { return m_Args[i].scalar.u; }  // GLenum, GLuint, GLbitfield
    GLboolean Boolean(int i) const { return m_Args[i].scalar.b; }  // GLboolean, GLubyte
    GLbyte Byte(int i) const { return m_Args[i].scalar.c; }
    GLint Int(int i) const { return m_Args[i].scalar.i; }
    GLfloat Float(int i) const { return m_Args[i].scalar.f; }
    GLdouble Double(int i) const { return m_Args[i].scalar.d; }
    GLushort Ushort(int i) const { return m_Args[i].scalar.us; }
    // clang-format on

    GLfloat* FloatArray(int i) const { return static_cast<GLfloat*>(m_Args[i].array.pointer); }
    GLdouble* DoubleArray(int i) const { return static_cast<GLdouble*>(m_Args[i].array.pointer); }
    GLubyte* UbyteArray(int i) const { return static_cast<GLubyte*>(m_Args[i].array.pointer); }
    GLvoid* Pointer(int i) const { return m_Args[i].array.pointer; }

    // True when argument i is an array holding at least n elements.
    bool Has(int i, int n) const { return m_Args[i].array.pointer && m_Args[i].array.count >= n; }
    // True when argument i is an array holding at least n bytes.
    bool HasBytes(int i, long long n) const { return m_Args[i].array.pointer && n >= 0 && m_Args[i].array.bytes >= n; }
    // The evaluated value itself (borrowed, valid until the next evaluation).
    GLValue* Value(int i) const { return m_Args[i].value; }

    enum { MaxArguments = 10 };

private:
    struct Converted
    {
        union {
            GLuint u;
            GLboolean b;
            GLbyte c;
            GLshort s;
            GLint i;
            GLfloat f;
            GLdouble d;
            GLushort us;
        } scalar;
        // What an array argument holds; nothing for a scalar.
        struct
        {
            GLvoid* pointer;
            int count;
            int bytes;
        } array;
        GLValue* value;
    };

    bool Convert(int index, int type, GLValue* value);
    bool ConvertArray(Converted& arg, int type, GLValue* value);
    // A scalar of the parameter's own type: its element's bytes, which the
    // getter reads.
    void TakeAsItStands(int index, GLValue* value);
    // The arguments of a call of a table row's function, whose parameter
    // types are at hand.
    void ConvertAll(const int* types, OpenGLParamValue* const* params, int count, unsigned literals);

    TableCall& m_Call;
    Converted m_Args[MaxArguments];
    bool m_Complete;
    int m_Count = 0;
    int m_FittingLiterals = 0;
};

// A call built from its function's row.
class TableCall : public OpenGLCall
{
public:
    ~TableCall() override;

    // Converts the arguments, runs the OpenGL function when every argument
    // has a usable value, then refreshes the function's attributes.
    void Execute() override;

    // Stores the OpenGL function's result (glGetError).
    void SetResult(GLuint result);

    int ParamCount() const { return m_ParamCount; }
    OpenGLParamValue* const* Params() const { return m_Params; }
    // Bit i is set when argument i is a numeric literal of a scalar parameter.
    unsigned Literals() const { return m_Literals; }
    // The descriptor as a table row's, or null.
    const TableFunction* GetTableFunction() const
    {
        return m_TableFunction ? static_cast<const TableFunction*>(m_Function) : nullptr;
    }

protected:
    TableCall(int id, const QVector<OpenGLParamValue*>& args);
    TableCall(int id, std::initializer_list<OpenGLParamValue*> args);

    virtual void RunOpenGL(CallArguments& a) = 0;

private:
    void Init(int id, const OpenGLParamValue* const* args, int count);

    // The function's parameter count, kept so that an execution need not
    // ask the descriptor; which arguments are numeric literals, whose values
    // an execution takes without a call through the argument (an argument
    // never changes its kind); whether the descriptor is a table row's, whose
    // attribute ids are at hand. A program holds a call for every line, so
    // the three fit in the space the base leaves.
    std::uint8_t m_ParamCount = 0;
    bool m_TableFunction = false;
    std::uint16_t m_Literals = 0;
    // The count of value changes (GLValue::Changes) at which every argument
    // was last found a literal or a constant of its parameter's own scalar
    // type; while no value has changed since, their elements are taken as
    // they stand. 0: never. (A count that wrapped round to the same number exactly between
    // two runs of a call would pass unseen: four billion changes.)
    std::uint32_t m_FitAt = 0;
};

#endif
