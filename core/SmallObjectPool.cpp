#include "core/SmallObjectPool.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TARNEL_POOL_PASSES_BLOCKS_ON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARNEL_POOL_PASSES_BLOCKS_ON 1
#endif
#endif

// The head of a page; its blocks follow. Pages are aligned to their size, so
// a block finds its page by clearing the low bits of its address.
struct SmallObjectPool::Page
{
    // Every page of the pool.
    Page* previousInPool;
    Page* nextInPool;
    // The open pages of the page's block size: those with a block to hand out.
    Page* previousOpen;
    Page* nextOpen;
    // Blocks given back, each holding the address of the next.
    void* given;
    // The first block never handed out, and where the blocks end.
    char* untouched;
    char* end;
    std::uint32_t blockBytes;
    std::uint32_t taken;
    bool open;

    // The head's bytes, rounded up so that the blocks after it stay aligned.
    static constexpr std::size_t HeadBytes = (sizeof(void*) * 7 + 2 * sizeof(std::uint32_t) + sizeof(bool) + 15) / 16 * 16;
    char* First() { return reinterpret_cast<char*>(this) + HeadBytes; }
};

static_assert(SmallObjectPool::PageBytes % SmallObjectPool::Granule == 0, "pages hold whole granules");

SmallObjectPool::SmallObjectPool()
    : m_All(nullptr)
    , m_Pages(0)
{
    for (SizeClass& sizeClass : m_Classes)
        sizeClass = SizeClass { nullptr, nullptr };
}

SmallObjectPool::~SmallObjectPool()
{
    while (m_All)
        FreePage(m_All);
}

SmallObjectPool::Page* SmallObjectPool::NewPage(std::size_t blockBytes)
{
    void* memory = std::aligned_alloc(PageBytes, PageBytes);
    if (!memory)
        throw std::bad_alloc();
    static_assert(sizeof(Page) <= Page::HeadBytes, "the blocks start after the head");
    Page* page = new (memory) Page { nullptr, m_All, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     std::uint32_t(blockBytes), 0, false };
    page->untouched = page->First();
    page->end = page->untouched + (PageBytes - Page::HeadBytes) / blockBytes * blockBytes;
    if (m_All)
        m_All->previousInPool = page;
    m_All = page;
    ++m_Pages;
    return page;
}

void SmallObjectPool::FreePage(Page* page)
{
    if (page->previousInPool)
        page->previousInPool->nextInPool = page->nextInPool;
    else
        m_All = page->nextInPool;
    if (page->nextInPool)
        page->nextInPool->previousInPool = page->previousInPool;
    --m_Pages;
    std::free(page);
}

void SmallObjectPool::Open(SizeClass& sizeClass, Page* page)
{
    page->previousOpen = nullptr;
    page->nextOpen = sizeClass.open;
    if (sizeClass.open)
        sizeClass.open->previousOpen = page;
    sizeClass.open = page;
    page->open = true;
}

void SmallObjectPool::Close(SizeClass& sizeClass, Page* page)
{
    if (page->previousOpen)
        page->previousOpen->nextOpen = page->nextOpen;
    else
        sizeClass.open = page->nextOpen;
    if (page->nextOpen)
        page->nextOpen->previousOpen = page->previousOpen;
    page->previousOpen = page->nextOpen = nullptr;
    page->open = false;
}

void* SmallObjectPool::Take(std::size_t bytes)
{
    if (bytes > MaxBlock)
        return ::operator new(bytes);
    const std::size_t index = ClassOf(bytes);
    SizeClass& sizeClass = m_Classes[index];
    Page* page = sizeClass.open;
    if (!page) {
        page = sizeClass.spare ? sizeClass.spare : NewPage((index + 1) * Granule);
        sizeClass.spare = nullptr;
        Open(sizeClass, page);
    }
    void* block = page->given;
    if (block) {
        page->given = *static_cast<void**>(block);
    } else {
        block = page->untouched;
        page->untouched += page->blockBytes;
    }
    ++page->taken;
    if (!page->given && page->untouched == page->end)
        Close(sizeClass, page);
    return block;
}

void SmallObjectPool::Give(void* block, std::size_t bytes)
{
    if (!block)
        return;
    if (bytes > MaxBlock) {
        ::operator delete(block);
        return;
    }
    Page* page = reinterpret_cast<Page*>(reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t(PageBytes - 1));
    SizeClass& sizeClass = m_Classes[ClassOf(page->blockBytes)];
    *static_cast<void**>(block) = page->given;
    page->given = block;
    --page->taken;
    if (!page->open)
        Open(sizeClass, page);
    if (page->taken > 0)
        return;
    // The page's last block came back: keep it as the spare, or give it up.
    Close(sizeClass, page);
    if (sizeClass.spare) {
        FreePage(page);
    } else {
        page->given = nullptr;
        page->untouched = page->First();
        sizeClass.spare = page;
    }
}

#ifndef TARNEL_POOL_PASSES_BLOCKS_ON
namespace {

// Made on first use and never destroyed: objects may go after every static
// object of the process has.
SmallObjectPool& ProcessPool()
{
    static SmallObjectPool* pool = new SmallObjectPool();
    return *pool;
}

} // namespace
#endif

void* SmallObjectPool::Allocate(std::size_t bytes)
{
#ifdef TARNEL_POOL_PASSES_BLOCKS_ON
    return ::operator new(bytes);
#else
    return ProcessPool().Take(bytes);
#endif
}

void SmallObjectPool::Release(void* block, std::size_t bytes)
{
#ifdef TARNEL_POOL_PASSES_BLOCKS_ON
    (void)bytes;
    ::operator delete(block);
#else
    ProcessPool().Give(block, bytes);
#endif
}
