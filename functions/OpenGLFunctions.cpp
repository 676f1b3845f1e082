#include "functions/OpenGLFunctions.h"

#include <array>

#include "core/OpenGLFunctionRegistry.h"

namespace {

// The names of the function table's rows by their ids; null where no row
// has the id.
constexpr std::array<const char*, OpenGLFunctionCount> FunctionNamesById()
{
    std::array<const char*, OpenGLFunctionCount> names {};
#define TARNEL_FUNCTION(NAME, ID, ...) names[ID] = #NAME;
#include "functions/FunctionsI.def"
#include "functions/FunctionsII.def"
#include "functions/FunctionsIII.def"
#undef TARNEL_FUNCTION
    return names;
}

constexpr std::array<const char*, OpenGLFunctionCount> kFunctionNames = FunctionNamesById();

constexpr bool EveryIdHasARow()
{
    for (const char* name : kFunctionNames) {
        if (!name)
            return false;
    }
    return true;
}

static_assert(EveryIdHasARow(),
              "an id below OpenGLFunctionCount (core/GLType.h) has no row in functions/Functions*.def: the count is "
              "one past the last row's id");

constexpr bool SameName(const char* a, const char* b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Whether a state attribute's setter column names a function of the table,
// or none.
constexpr bool IsSetter(const char* setter)
{
    if (SameName(setter, "none"))
        return true;
    for (const char* name : kFunctionNames) {
        if (name && SameName(name, setter))
            return true;
    }
    return false;
}

// Every setter that a row of the state-attribute table names is a row of the
// function table: the attribute finds its setter's id by that name.
// clang-format off
#define STATE_SETTER_CHECK(What, Setter) \
    static_assert(IsSetter(#Setter), "the setter " #Setter " of the state attribute " What \
                  " (state/StateAttributes.def) is no row of functions/Functions*.def");
#define STATE_ATTRIBUTE(Class, Id, Name, Size, GLEnum, Type, Group, Setter, ...) STATE_SETTER_CHECK(Name, Setter)
#define STATE_ATTRIBUTE_WITH_CALL(Class, Id, Name, Size, GLEnum, Type, Group, Setter, ...) \
    STATE_SETTER_CHECK(Name, Setter)
#define STATE_ATTRIBUTE_FAMILY(Class, Size, GLEnum, Type, Group, Setter, ...) STATE_SETTER_CHECK(#Class, Setter)
#define STATE_ATTRIBUTE_PLACEHOLDER(Class, Name, Size, GLEnum, Type, Group, Setter, ...) \
    STATE_SETTER_CHECK(Name, Setter)
#include "state/StateAttributes.def"
#include "state/StateAttributeRowsEnd.h"
#undef STATE_SETTER_CHECK
// clang-format on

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

    OpenGLFunctionId FindFunctionId(QLatin1String name) const override
    {
        for (int id = 0; id < OpenGLFunctionCount; ++id) {
            if (name == QLatin1String(kFunctionNames[size_t(id)]))
                return id;
        }
        return NoOpenGLFunction;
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
