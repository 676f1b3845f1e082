#ifndef TARNEL_FUNCTIONS_OPENGLFUNCTIONS_H
#define TARNEL_FUNCTIONS_OPENGLFUNCTIONS_H

// Declares OpenGLFunction_<name> and OpenGLCall_<name> for every row of the
// function table. A call class takes one argument per parameter, in
// parameter order, and owns them from then on:
//     new OpenGLCall_glColor4f(red, green, blue, alpha)

#include "functions/FunctionTable.h"

// clang-format off
#define TARNEL_FUNCTION(NAME, ID, BASE, RET, VALUE, DRAWING, PARAMS, ATTRIBUTES, ...)          \
    class OpenGLFunction_##NAME : public TableFunction                                           \
    {                                                                                            \
    public:                                                                                      \
        OpenGLFunction_##NAME();                                                                 \
        OpenGLCall* CreateCall(const QVector<OpenGLParamValue*>& args) override;                 \
        void InitAttributes();                                                                   \
    };                                                                                           \
    class OpenGLCall_##NAME : public TableCall                                                   \
    {                                                                                            \
    public:                                                                                      \
        enum { FunctionId = ID };                                                                \
        explicit OpenGLCall_##NAME(const QVector<OpenGLParamValue*>& args)                       \
            : TableCall(ID, args)                                                                \
        {                                                                                        \
        }                                                                                        \
        template <typename... Param>                                                             \
        explicit OpenGLCall_##NAME(Param*... args)                                               \
            : TableCall(ID, std::initializer_list<OpenGLParamValue*> { static_cast<OpenGLParamValue*>(args)... }) \
        {                                                                                        \
        }                                                                                        \
                                                                                                 \
    protected:                                                                                   \
        void RunOpenGL(CallArguments& a) override;                                               \
    };
// clang-format on

#include "functions/FunctionsI.def"
#include "functions/FunctionsII.def"
#include "functions/FunctionsIII.def"

#undef TARNEL_FUNCTION

// True for a function whose calls change the colour buffer outside
// glBegin/glEnd, as the drawing column of its row says; false for any other
// id.
constexpr bool DrawsOutsideBlocks(int id)
{
    // clang-format off
    switch (id) {
#define TARNEL_FUNCTION(NAME, ID, BASE, RET, VALUE, DRAWING, ...) \
    case ID:                                                      \
        return FunctionRowDrawing_##DRAWING;
#include "functions/FunctionsI.def"
#include "functions/FunctionsII.def"
#include "functions/FunctionsIII.def"
#undef TARNEL_FUNCTION
    default:
        return false;
    }
    // clang-format on
}

#endif
