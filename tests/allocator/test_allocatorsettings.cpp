// The allocator as the workbench sets it at the start of a run: large blocks mapped each on its own, whatever large
// blocks went before.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>

#include <malloc.h>

#include "core/AllocatorSettings.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SanitizerAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SanitizerAllocator = true;
#else
constexpr bool SanitizerAllocator = false;
#endif
#else
constexpr bool SanitizerAllocator = false;
#endif

// Where a block lives while it is looked at, so that no compiler leaves it out.
void* volatile s_Block = nullptr;

// Whether the allocator gives a block of that size pages of its own, mapped for it alone.
bool MappedOnItsOwn(std::size_t size)
{
    const std::size_t before = mallinfo2().hblks;
    s_Block = std::malloc(size);
    const std::size_t during = mallinfo2().hblks;
    std::free(s_Block);
    s_Block = nullptr;
    return during > before;
}

const std::size_t Kilobyte = 1024;
const std::size_t Size = AllocatorSettings::MappedBlockSize;

TEST(AllocatorSettings, BlocksFromTheSizeUpAreMappedEachOnItsOwnAlsoAfterALargerOneWent)
{
    if (SanitizerAllocator)
        GTEST_SKIP() << "the sanitizer's allocator takes no settings";
    AllocatorSettings::KeepLargeBlocksMapped();
    EXPECT_FALSE(MappedOnItsOwn(4 * Kilobyte));
    EXPECT_FALSE(MappedOnItsOwn(Size - 4 * Kilobyte));
    EXPECT_TRUE(MappedOnItsOwn(Size + 4 * Kilobyte));
    // Left to itself, the allocator would take blocks up to the size of a large block gone from its heap.
    s_Block = std::malloc(16 * Kilobyte * Kilobyte);
    std::free(s_Block);
    s_Block = nullptr;
    EXPECT_TRUE(MappedOnItsOwn(Size + 4 * Kilobyte));
    EXPECT_TRUE(MappedOnItsOwn(Kilobyte * Kilobyte));
}

} // namespace
