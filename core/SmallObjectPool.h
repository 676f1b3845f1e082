#ifndef TARNEL_CORE_SMALLOBJECTPOOL_H
#define TARNEL_CORE_SMALLOBJECTPOOL_H

#include <cstddef>
#include <cstdint>

// Storage for the small objects of which a program holds several for every
// call: its items, calls, argument arrays, arguments and values. The general
// allocator puts a header before every block and rounds it up to 16 bytes,
// which makes a 24-byte argument take 32 and a 32-byte one 48. A pool carves
// blocks of one size (in steps of 8 bytes, up to MaxBlock) out of pages of
// PageBytes that hold blocks of that size only, and gives a page back once
// its last block is given back; one empty page per size is kept, so that one
// object made and dropped over and over does not take and give a page each
// time. Blocks are aligned to 8 bytes.
//
// Allocate and Release serve the whole process from one pool. In a build with
// AddressSanitizer they pass every block to the general allocator instead, so
// that the sanitizer sees each object's life; pools made by their own are
// pools whatever the build.
//
// Single-threaded, as everything that makes program objects.
class SmallObjectPool
{
public:
    enum { PageBytes = 64 * 1024, MaxBlock = 128, Granule = 8 };

    SmallObjectPool();
    // Gives back every page; blocks still taken from it become invalid.
    ~SmallObjectPool();

    // A block of at least `bytes` bytes. A size above MaxBlock comes from
    // operator new.
    void* Take(std::size_t bytes);
    // Gives back a block taken with the same size; null is ignored.
    void Give(void* block, std::size_t bytes);
    // The pages held, empty ones included.
    std::size_t Pages() const { return m_Pages; }

    static void* Allocate(std::size_t bytes);
    static void Release(void* block, std::size_t bytes);

private:
    SmallObjectPool(const SmallObjectPool&) = delete;
    SmallObjectPool& operator=(const SmallObjectPool&) = delete;

    struct Page;
    struct SizeClass
    {
        // The pages of this size with a block to give, most recent first.
        Page* open;
        // An empty page kept for the next block.
        Page* spare;
    };
    enum { Classes = MaxBlock / Granule };

    static std::size_t ClassOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / Granule; }
    Page* NewPage(std::size_t blockBytes);
    void FreePage(Page* page);
    static void Open(SizeClass& sizeClass, Page* page);
    static void Close(SizeClass& sizeClass, Page* page);

    SizeClass m_Classes[Classes];
    // Every page, open, full or spare, for the destructor.
    Page* m_All;
    std::size_t m_Pages;
};

#endif
