#ifndef TARNEL_TESTS_ALLOCATIONS_OWNALLOCATIONS_H
#define TARNEL_TESTS_ALLOCATIONS_OWNALLOCATIONS_H

// This test program's operator new, which can fail the allocations that the
// workbench's own code asks for one at a time, and can count the text
// layouts that the editor's document holds.
//
// An allocation is the workbench's own when operator new is called from code
// in this executable (the workbench, the templates it instantiates, the
// tests), not from Qt's or the system's libraries. Only the allocations of
// the thread that started the count are counted and failed.
namespace OwnAllocations {

// Counts from now on the own allocations, and has the n-th of them throw
// std::bad_alloc as an allocation that found no memory would (none for 0).
void Start(int failing = 0);
// Stops counting; returns how many own allocations were asked for.
int Stop();

// From now on keeps count of the text layouts made for a document's lines
// (those that QTextBlock::layout() makes) that are still alive.
void WatchLineLayouts();
int LiveLineLayouts();
// Of those, the layouts that hold laid-out lines of text.
int LaidOutLines();

// The own allocations of the program's main thread that are still alive. The
// small objects of a program count among them in a build with
// AddressSanitizer, where they come from operator new, not from their pool.
int LiveAllocations();

} // namespace OwnAllocations

#endif
