#ifndef TARNEL_FUNCTIONS_TYPEDARGUMENTS_H
#define TARNEL_FUNCTIONS_TYPEDARGUMENTS_H

// The arguments of one execution as a row's statements read them: each
// getter takes the parameter's index as a template argument, so the compiler
// checks it against the row's own parameter list, and what it gives converts
// only to the very type that the getter stands for. A row whose declared
// parameter types disagree with the OpenGL function it calls therefore does
// not compile: reading a GLint parameter with Float<1>() fails here, passing
// Float<1>() where OpenGL takes a GLdouble fails at the call. A deliberate
// conversion (a GLfloat bound widened to GLdouble) reads .value.

#include <type_traits>

#include "functions/FunctionTable.h"

template <typename T>
struct ExactArgument
{
    T value;

    template <typename U>
    static constexpr bool Fits()
    {
        if constexpr (std::is_pointer_v<T> && std::is_pointer_v<U>)
            return std::is_same_v<std::remove_const_t<std::remove_pointer_t<U>>, std::remove_pointer_t<T>>
                || std::is_same_v<U, const void*>;
        else
            return std::is_same_v<U, T>;
    }

    template <typename U, typename = std::enable_if_t<Fits<U>()>>
    operator U() const { return value; }
};

template <typename Row>
class TypedArguments
{
public:
    explicit TypedArguments(CallArguments& arguments)
        : m_Arguments(arguments)
    {
    }

    // clang-format off
    template <int I> ExactArgument<GLuint> Uint() const { Require<I, GLType_GLenum, GLType_GLuint, GLType_GLbitfield>(); return { m_Arguments.Uint(I) }; }
    template <int I> ExactArgument<GLboolean> Boolean() const { Require<I, GLType_GLboolean, GLType_GLubyte>(); return { m_Arguments.Boolean(I) }; }
    template <int I> ExactArgument<GLbyte> Byte() const { Require<I, GLType_GLbyte>(); return { m_Arguments.Byte(I) }; }
    template <int I> ExactArgument<GLint> Int() const { Require<I, GLType_GLint>(); return { m_Arguments.Int(I) }; }
    template <int I> ExactArgument<GLfloat> Float() const { Require<I, GLType_GLfloat, GLType_GLclampf>(); return { m_Arguments.Float(I) }; }
    template <int I> ExactArgument<GLdouble> Double() const { Require<I, GLType_GLdouble, GLType_GLclampd>(); return { m_Arguments.Double(I) }; }
    template <int I> ExactArgument<GLushort> Ushort() const { Require<I, GLType_GLushort>(); return { m_Arguments.Ushort(I) }; }
    template <int I> ExactArgument<GLfloat*> FloatArray() const { Require<I, GLType_GLfloatPtr, GLType_GLclampfPtr>(); return { m_Arguments.FloatArray(I) }; }
    template <int I> ExactArgument<GLdouble*> DoubleArray() const { Require<I, GLType_GLdoublePtr, GLType_GLclampdPtr>(); return { m_Arguments.DoubleArray(I) }; }
    template <int I> ExactArgument<GLubyte*> UbyteArray() const { Require<I, GLType_GLubytePtr>(); return { m_Arguments.UbyteArray(I) }; }
    template <int I> ExactArgument<GLvoid*> Pointer() const { Require<I, GLType_GLvoidPtr>(); return { m_Arguments.Pointer(I) }; }
    // clang-format on

    // What does not depend on a parameter's type.
    bool Has(int i, int n) const { return m_Arguments.Has(i, n); }
    bool HasBytes(int i, long long n) const { return m_Arguments.HasBytes(i, n); }
    GLValue* Value(int i) const { return m_Arguments.Value(i); }
    TableCall& Call() const { return m_Arguments.Call(); }

private:
    template <int I, int... Types>
    static constexpr void Require()
    {
        constexpr int count = int(Row::params.size());
        static_assert(I >= 0 && I < count, "the row reads an argument beyond its parameters");
        static_assert(((I < count && Row::params[size_t(I < count ? I : 0)].type == Types) || ...),
            "the row reads a parameter with the getter of another type");
    }

    CallArguments& m_Arguments;
};

#endif
