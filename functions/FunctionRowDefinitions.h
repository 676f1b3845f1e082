// Expands the rows of a function table file into the definitions of their
// classes. Include this, then the .def file, then FunctionRowDefinitionsEnd.h.
//
// A row:
//   TARNEL_FUNCTION(name, id, "baseName", returnType, valueType, drawing,
//       PARAMS(PARAM("name", type, default, "ALLOWED CONSTANTS", size), ...),
//       "attribute ids and ranges",
//       statements calling OpenGL with a.Uint<0>(), a.Float<1>(), ...)
// Types are written without the GLType_ prefix (GLenum, GLfloatPtr, None).
// drawing is Draws where a call changes the colour buffer outside
// glBegin/glEnd (glClear, glBitmap), NoDraw everywhere else: a vertex draws
// only inside a block, whose glBegin stands for all that it draws.
// The statements read each argument with the getter of its parameter's type
// and pass it where OpenGL takes exactly that type (TypedArguments.h); the
// id (below OpenGLFunctionCount), the parameters and the attribute list are
// checked as the row compiles.

#include "functions/OpenGLFunctions.h"
#include "functions/TypedArguments.h"
#include "state/StateAttributeId.h"

#define PARAMS(...) FunctionRowCheck::Params(__VA_ARGS__)
#define PARAM(NAME, TYPE, DEFAULT, ALLOWED, SIZE) FunctionRowCheck::Param(NAME, GLType_##TYPE, DEFAULT, ALLOWED, SIZE)
#define EMPTY nullptr
#define ANY nullptr
#define NO_ATTRIBUTES ""

// clang-format off
#define TARNEL_FUNCTION(NAME, ID, BASE, RET, VALUE, DRAWING, PARAMETERS, ATTRIBUTES, ...)            \
    namespace {                                                                                        \
    struct NAME##_Row                                                                                  \
    {                                                                                                  \
        static constexpr auto params = PARAMETERS;                                                     \
        static_assert(ID >= 0 && ID < OpenGLFunctionCount,                                             \
            "the id of " #NAME " is not below OpenGLFunctionCount (core/GLType.h)");                   \
        static_assert(FunctionRowCheck::AttributeListIsValid(ATTRIBUTES, StateAttributeCount),         \
            "the attribute list of " #NAME " is not a list of ids and ranges of the attributes "       \
            "of state/StateAttributes.def and StateAttributeFamilies.def");                            \
    };                                                                                                 \
    const FunctionRow NAME##_FunctionRow { ID, #NAME, BASE, GLType_##RET, GLType_##VALUE,              \
        NAME##_Row::params.data(), int(NAME##_Row::params.size()), ATTRIBUTES };                       \
    }                                                                                                  \
    OpenGLFunction_##NAME::OpenGLFunction_##NAME()                                                     \
        : TableFunction(NAME##_FunctionRow)                                                            \
    {                                                                                                  \
        InitAttributes();                                                                              \
    }                                                                                                  \
    void OpenGLFunction_##NAME::InitAttributes() { FillAttributes(); }                                 \
    OpenGLCall* OpenGLFunction_##NAME::CreateCall(const QVector<OpenGLParamValue*>& args)              \
    {                                                                                                  \
        return args.size() == GetParamCount() ? new OpenGLCall_##NAME(args) : nullptr;                 \
    }                                                                                                  \
    void OpenGLCall_##NAME::RunOpenGL(CallArguments& arguments)                                        \
    {                                                                                                  \
        [[maybe_unused]] const TypedArguments<NAME##_Row> a(arguments);                                \
        __VA_ARGS__                                                                                    \
    }
// clang-format on
