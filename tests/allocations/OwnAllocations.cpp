/*
 * Replaces the global operator new and delete so that each allocation passes through Allocate and
 * each free through Free. Allocate judges from the caller's return address whether the allocation
 * is the executable's own. It can throw std::bad_alloc at the chosen own allocation of the thread
 * that called Start, adds to the counts of any stretch that is open on the main thread, and
 * records addresses in two fixed tables. Free removes the address from both tables before freeing
 * it. The tables and their spin lock never call operator new, so they can run inside it.
 */
#include "tests/allocations/OwnAllocations.h"

#include "core/MemorySteps.h"

#include <dlfcn.h>
#include <pthread.h>

#include <QTextBlock>
#include <QTextLayout>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <thread>

// Bounds of this executable's code, from the linker.
extern "C" const char __executable_start;
extern "C" const char etext;

namespace {

bool s_Counting = false;
pthread_t s_Thread;
// The program's first allocation comes from its main thread, as the static
// objects are made.
pthread_t MainThread()
{
    // Fixed by the first call, which Allocate makes, so every later call returns that same thread.
    static const pthread_t mainThread = pthread_self();
    return mainThread;
}
int s_Count = 0;
// Zero never matches, because ++s_Count gives 1 at the first counted allocation.
int s_Failing = 0;

// A set of addresses in a table that allocates nothing: open addressing
// without tombstones, the entries after a removed one move up.
template <size_t Slots> class AddressSet
{
public:
    void Add(const void* p)
    {
        // Keeping at least half the slots empty makes every probe loop below reach an empty slot
        // and stop.
        if (m_Count >= Room) {
            std::fputs("More addresses than the watch has room for\n", stderr);
            std::abort();
        }
        size_t slot = Slot(p);
        while (m_Slots[slot])
            slot = (slot + 1) % Slots;
        m_Slots[slot] = p;
        ++m_Count;
    }
    // An address that is not in the set leaves it as it is.
    void Remove(const void* p)
    {
        size_t slot = Slot(p);
        while (m_Slots[slot] && m_Slots[slot] != p)
            slot = (slot + 1) % Slots;
        if (!m_Slots[slot])
            return;
        m_Slots[slot] = nullptr;
        --m_Count;
        // Each entry in the cluster after the emptied slot is taken out and put back, so a lookup
        // never stops early at the new hole. For example, if A and B both hash to 5, A sits at 5
        // and B at 6; removing A moves B back to 5.
        for (size_t next = (slot + 1) % Slots; m_Slots[next]; next = (next + 1) % Slots) {
            const void* moved = m_Slots[next];
            m_Slots[next] = nullptr;
            size_t to = Slot(moved);
            while (m_Slots[to])
                to = (to + 1) % Slots;
            m_Slots[to] = moved;
        }
    }
    int Count() const { return m_Count; }
    template <typename Visit> void ForEach(Visit visit) const
    {
        for (const void* slot : m_Slots) {
            if (slot)
                visit(slot);
        }
    }

private:
    // The most addresses the set takes; beyond it a lookup would run long.
    static constexpr int Room = int(Slots / 2);

    // Drops the low four bits, which aligned addresses share, then spreads the rest by a
    // multiplicative hash.
    static size_t Slot(const void* p) { return (reinterpret_cast<size_t>(p) >> 4) * 2654435761u % Slots; }

    const void* m_Slots[Slots] = {};
    int m_Count = 0;
};

// The live layouts of lines, and the live own allocations, by address.
AddressSet<size_t(1) << 17> s_Layouts;
bool s_Watching = false;
const void* s_LayoutMaker = nullptr;
AddressSet<size_t(1) << 21> s_Live;
// Frees may come from any thread; the sets are changed one thread at a time.
std::atomic_flag s_SetsBusy = ATOMIC_FLAG_INIT;

class SetsLock
{
public:
    SetsLock()
    {
        // Spins and yields until the flag was clear, so only one thread at a time changes the
        // sets.
        while (s_SetsBusy.test_and_set(std::memory_order_acquire))
            std::this_thread::yield();
    }
    ~SetsLock() { s_SetsBusy.clear(std::memory_order_release); }
    SetsLock(const SetsLock&) = delete;
    SetsLock& operator=(const SetsLock&) = delete;
};

bool MadeByLayoutMaker(const void* caller)
{
    Dl_info info;
    // dli_saddr is the start of the symbol that holds the return address, so this matches any
    // allocation made directly inside QTextBlock::layout.
    return dladdr(caller, &info) && info.dli_saddr == s_LayoutMaker;
}

// How deep the workbench is in the stretches of each kind, and what they
// made; only the main thread runs them.
const int StretchKinds = 2;
int s_StretchDepth[StretchKinds] = {};
OwnAllocations::Made s_StretchesMade[StretchKinds];

void StretchBegins(MemorySteps::Stretch stretch, bool begins)
{
    // Depth counts nesting, so an inner stretch of the same kind leaves counting on until the
    // outer one ends; stretches counts only the begins.
    s_StretchDepth[int(stretch)] += begins ? 1 : -1;
    s_StretchesMade[int(stretch)].stretches += begins;
}

// Adds to the count of each stretch kind that runs.
template <typename Count> void CountInStretches(Count count)
{
    // The depths and totals are unlocked, so only the main thread touches them.
    if (!pthread_equal(pthread_self(), MainThread()))
        return;
    for (int kind = 0; kind < StretchKinds; ++kind) {
        if (s_StretchDepth[kind] > 0)
            count(s_StretchesMade[kind]);
    }
}

#if defined(__SANITIZE_ADDRESS__)
#define TARNEL_ALLOCATION_HOOK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARNEL_ALLOCATION_HOOK 1
#endif
#endif

#ifdef TARNEL_ALLOCATION_HOOK
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));

void CountMalloc(const volatile void*, size_t)
{
    CountInStretches([](OwnAllocations::Made& made) { ++made.allocations; });
}

void IgnoreFree(const volatile void*)
{
}
#endif

void* Allocate(std::size_t size, const void* caller)
{
    const pthread_t mainThread = MainThread();
    const char* const code = static_cast<const char*>(caller);
    const bool fromCode = code >= &__executable_start && code < &etext;
    // With Start(3), the third own allocation of the starting thread throws, and Stop still counts
    // it.
    if (s_Counting && fromCode && pthread_equal(pthread_self(), s_Thread) && ++s_Count == s_Failing)
        throw std::bad_alloc();
    // malloc(0) may return null; asking for one byte keeps null meaning only a failure.
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    const bool layout = s_Watching && MadeByLayoutMaker(caller);
    CountInStretches([fromCode, layout](OwnAllocations::Made& made) {
#ifndef TARNEL_ALLOCATION_HOOK
        ++made.allocations;
#endif
        made.own += fromCode;
        made.lineLayouts += layout;
    });
    const bool live = fromCode && pthread_equal(pthread_self(), mainThread);
    if (layout || live) {
        const SetsLock lock;
        if (layout)
            s_Layouts.Add(p);
        if (live)
            s_Live.Add(p);
    }
    return p;
}

void Free(void* p)
{
    if (p) {
        const SetsLock lock;
        // Removing an address that was never added does nothing, so every free can go through both
        // sets.
        s_Layouts.Remove(p);
        s_Live.Remove(p);
    }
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
    // Copies the first word of the member function pointer, which is the function's address for a
    // non-virtual member.
    __builtin_memcpy(&address, &maker, sizeof(address));
    Dl_info info;
    // Reduced to the symbol's start so that it compares equal to the dli_saddr that
    // MadeByLayoutMaker gets.
    s_LayoutMaker = dladdr(address, &info) ? info.dli_saddr : address;
    s_Watching = true;
}

int OwnAllocations::LiveLineLayouts()
{
    return s_Layouts.Count();
}

int OwnAllocations::LaidOutLines()
{
    // Held while visiting, so no other thread changes the set mid-walk.
    const SetsLock lock;
    int count = 0;
    s_Layouts.ForEach([&count](const void* layout) {
        if (static_cast<const QTextLayout*>(layout)->lineCount() > 0)
            ++count;
    });
    return count;
}

int OwnAllocations::LiveAllocations()
{
    return s_Live.Count();
}

void OwnAllocations::WatchStretches()
{
#ifdef TARNEL_ALLOCATION_HOOK
    // The static installs the hooks once, however often this is called; a positive result means
    // success.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(CountMalloc, IgnoreFree) > 0;
    if (!installed) {
        std::fputs("The allocation hook could not be installed\n", stderr);
        std::abort();
    }
#endif
    MemorySteps::WatchStretches(StretchBegins);
}

OwnAllocations::Made OwnAllocations::TakeStretchesMade(MemorySteps::Stretch stretch)
{
    // Taking resets the totals, so each call sees only what came after the previous one.
    const Made made = s_StretchesMade[int(stretch)];
    s_StretchesMade[int(stretch)] = Made();
    return made;
}

void* operator new(std::size_t size)
{
    // The return address lies in whatever code called new, and Allocate checks it against the
    // executable's bounds.
    return Allocate(size, __builtin_return_address(0));
}
void* operator new[](std::size_t size)
{
    return Allocate(size, __builtin_return_address(0));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // Both a planned failure and a real one become nullptr here.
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
// Every form of delete goes to Free, so each pointer leaves the sets before it is freed.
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
