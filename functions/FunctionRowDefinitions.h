// Expands the rows of a function table file into the definitions of their
// classes. Include this, then the .def file, then FunctionRowDefinitionsEnd.h.
//
// A row:
//   TARNEL_FUNCTION(name, id, "baseName", returnType, valueType,
//       PARAMS(PARAM("name", type, default, "ALLOWED CONSTANTS", size), ...),
//       "attribute ids and ranges",
//       statements calling OpenGL with a.Uint(0), a.Float(1), ...)
// Types are written without the GLType_ prefix (GLenum, GLfloatPtr, None).

#include "functions/OpenGLFunctions.h"

#define PARAMS(...) std::vector<ParamRow> { __VA_ARGS__ }
#define PARAM(NAME, TYPE, DEFAULT, ALLOWED, SIZE) ParamRow { NAME, GLType_##TYPE, DEFAULT, ALLOWED, SIZE }
#define EMPTY nullptr
#define ANY nullptr
#define NO_ATTRIBUTES ""

#define TARNEL_FUNCTION(NAME, ID, BASE, RET, VALUE, PARAMETERS, ATTRIBUTES, ...)                     \
    static const FunctionRow NAME##_Row { ID, #NAME, BASE, GLType_##RET, GLType_##VALUE, PARAMETERS, ATTRIBUTES }; \
    OpenGLFunction_##NAME::OpenGLFunction_##NAME()                                                     \
        : TableFunction(NAME##_Row)                                                                    \
    {                                                                                                  \
        InitAttributes();                                                                              \
    }                                                                                                  \
    void OpenGLFunction_##NAME::InitAttributes() { FillAttributes(); }                                 \
    OpenGLCall* OpenGLFunction_##NAME::CreateCall(const QVector<OpenGLParamValue*>& args)              \
    {                                                                                                  \
        return args.size() == GetParamCount() ? new OpenGLCall_##NAME(args) : nullptr;                 \
    }                                                                                                  \
    void OpenGLCall_##NAME::RunOpenGL(CallArguments& a)                                                \
    {                                                                                                  \
        (void)a;                                                                                       \
        __VA_ARGS__                                                                                    \
    }
