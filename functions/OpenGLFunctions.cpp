#include "functions/OpenGLFunctions.h"

#include "core/OpenGLFunctionRegistry.h"

namespace {

// Makes the descriptors of the function table for the registry.
class TableFunctionFactory final : public OpenGLFunctionFactory
{
public:
    OpenGLFunction* CreateFunction(int id) override
    {
        // clang-format off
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
        // clang-format on
    }
};

TableFunctionFactory s_Factory;

bool RegisterFactory()
{
    OpenGLFunctionRegistry::SetFactory(&s_Factory);
    return true;
}

[[maybe_unused]] const bool s_FactoryRegistered = RegisterFactory();

} // namespace
