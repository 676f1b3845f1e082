#include "tests/allocations/OwnAllocations.h"

#include <dlfcn.h>
#include <pthread.h>

#include <QTextBlock>

#include <cstdlib>
#include <new>

// Bounds of this executable's code, from the linker.
extern "C" const char __executable_start;
extern "C" const char etext;

namespace {

bool s_Counting = false;
pthread_t s_Thread;
int s_Count = 0;
int s_Failing = 0;

// The live layouts of lines, by address, in a table that allocates nothing.
const size_t LayoutSlots = 1 << 17;
const void* s_Layouts[LayoutSlots];
bool s_Watching = false;
int s_LiveLayouts = 0;
const void* s_LayoutMaker = nullptr;

size_t Slot(const void* p)
{
    return (reinterpret_cast<size_t>(p) >> 4) * 2654435761u % LayoutSlots;
}

void NoteLayout(const void* p)
{
    size_t slot = Slot(p);
    while (s_Layouts[slot])
        slot = (slot + 1) % LayoutSlots;
    s_Layouts[slot] = p;
    ++s_LiveLayouts;
}

// Open addressing without tombstones: the entries after a removed one move up.
void ForgetLayout(const void* p)
{
    size_t slot = Slot(p);
    while (s_Layouts[slot] && s_Layouts[slot] != p)
        slot = (slot + 1) % LayoutSlots;
    if (!s_Layouts[slot])
        return;
    s_Layouts[slot] = nullptr;
    --s_LiveLayouts;
    for (size_t next = (slot + 1) % LayoutSlots; s_Layouts[next]; next = (next + 1) % LayoutSlots) {
        const void* moved = s_Layouts[next];
        s_Layouts[next] = nullptr;
        size_t to = Slot(moved);
        while (s_Layouts[to])
            to = (to + 1) % LayoutSlots;
        s_Layouts[to] = moved;
    }
}

bool MadeByLayoutMaker(const void* caller)
{
    Dl_info info;
    return dladdr(caller, &info) && info.dli_saddr == s_LayoutMaker;
}

void* Allocate(std::size_t size, const void* caller)
{
    const char* const code = static_cast<const char*>(caller);
    if (s_Counting && code >= &__executable_start && code < &etext && pthread_equal(pthread_self(), s_Thread) &&
        ++s_Count == s_Failing)
        throw std::bad_alloc();
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    if (s_Watching && MadeByLayoutMaker(caller))
        NoteLayout(p);
    return p;
}

void Free(void* p)
{
    if (s_Watching && p)
        ForgetLayout(p);
    std::free(p);
}

} // namespace

void OwnAllocations::Start(int failing)
{
    s_Thread = pthread_self();
    s_Count = 0;
    s_Failing = failing;
    s_Counting = true;
}

int OwnAllocations::Stop()
{
    s_Counting = false;
    return s_Count;
}

void OwnAllocations::WatchLineLayouts()
{
    QTextLayout* (QTextBlock::*maker)() const = &QTextBlock::layout;
    void* address = nullptr;
    static_assert(sizeof(maker) >= sizeof(address), "a member function pointer holds the function's address first");
    __builtin_memcpy(&address, &maker, sizeof(address));
    Dl_info info;
    s_LayoutMaker = dladdr(address, &info) ? info.dli_saddr : address;
    s_Watching = true;
}

int OwnAllocations::LiveLineLayouts()
{
    return s_LiveLayouts;
}

void* operator new(std::size_t size)
{
    return Allocate(size, __builtin_return_address(0));
}
void* operator new[](std::size_t size)
{
    return Allocate(size, __builtin_return_address(0));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size, __builtin_return_address(0));
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size, __builtin_return_address(0));
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept
{
    Free(p);
}
void operator delete[](void* p) noexcept
{
    Free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    Free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    Free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    Free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    Free(p);
}
