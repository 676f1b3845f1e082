#include "functions/OpenGLFunctions.h"

OpenGLFunction* CreateOpenGLFunction(int id)
{
    switch (id) {
#define TARNEL_FUNCTION(NAME, ID, ...) \
    case ID:                           \
        return new OpenGLFunction_##NAME();
#include "functions/FunctionsI.def"
#include "functions/FunctionsII.def"
#include "functions/FunctionsIII.def"
#undef TARNEL_FUNCTION
    default:
        return nullptr;
    }
}
