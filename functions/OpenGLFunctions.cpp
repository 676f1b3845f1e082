#include "functions/OpenGLFunctions.h"

#include "core/OpenGLFunctionRegistry.h"

namespace {

// Makes the descriptors of the function table for the registry.
class TableFunctionFactory final : public OpenGLFunctionFactory
{
public:
    OpenGLFunction* CreateFunction(int id) override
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
};

TableFunctionFactory s_Factory;
[[maybe_unused]] const bool s_FactoryRegistered = (OpenGLFunctionRegistry::SetFactory(&s_Factory), true);

} // namespace
