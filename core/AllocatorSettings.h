#ifndef TARNEL_CORE_ALLOCATORSETTINGS_H
#define TARNEL_CORE_ALLOCATORSETTINGS_H

// How the workbench has the C library's allocator hand out memory, set once
// at the start of a run, before anything large is allocated.
namespace AllocatorSettings {

// Blocks from 128 KB up are mapped each on its own for the whole run, and go
// back to the system whole when they go. Left to itself, the allocator
// raises that size once it has seen a large block go (a loaded project's
// file and texts) and places the next large blocks between the program's own
// objects, whose memory then keeps the holes they leave: a loaded program of
// a million calls would hold a tenth more. Does nothing where the allocator
// takes no such setting (another C library, or a sanitizer's allocator).
void KeepLargeBlocksMapped();

// The size from which blocks are mapped each on its own.
constexpr int MappedBlockSize = 128 * 1024;

} // namespace AllocatorSettings

#endif
