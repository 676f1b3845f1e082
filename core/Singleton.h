#ifndef TARNEL_CORE_SINGLETON_H
#define TARNEL_CORE_SINGLETON_H

// The static accessors of the process-wide singletons. Each class keeps its
// one object in a pointer named s_Instance (a static member, or a file-scope
// variable of its source file) and declares the accessors itself; these
// macros write their bodies in the class's source file.

// Accessor(): creates the object on the first call and returns it.
// clang-format off
#define TARNEL_SINGLETON_ACCESSOR(Class, Accessor) \
    Class* Class::Accessor()                       \
    {                                              \
        if (!s_Instance)                           \
            s_Instance = new Class();              \
        return s_Instance;                         \
    }

// Destroyer(): deletes the object; the next Accessor() creates a new one.
#define TARNEL_SINGLETON_DESTROYER(Class, Destroyer) \
    void Class::Destroyer()                          \
    {                                                \
        delete s_Instance;                           \
        s_Instance = nullptr;                        \
    }

#define TARNEL_SINGLETON_ACCESSORS(Class, Accessor, Destroyer) \
    TARNEL_SINGLETON_ACCESSOR(Class, Accessor)                 \
    TARNEL_SINGLETON_DESTROYER(Class, Destroyer)
// clang-format on

#endif
