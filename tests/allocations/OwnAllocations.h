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
#include "core/MemorySteps.h"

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

// What was made while the workbench ran a stretch that must not fail
// (MemorySteps::Unfailing) of one kind: the allocations of any code of the
// main thread, the toolkit's and the C library's included (in a build with
// AddressSanitizer every allocation, through its hook; in another every
// operator new), the workbench's own among them, and the layouts made for a
// document's lines (counted while WatchLineLayouts is on).
struct Made
{
    // The stretches of the kind that began.
    int stretches = 0;
    int allocations = 0;
    int own = 0;
    int lineLayouts = 0;
};
// From now on counts what the stretches make.
void WatchStretches();
// What the stretches of that kind made since this was last asked of them.
Made TakeStretchesMade(MemorySteps::Stretch stretch);

} // namespace OwnAllocations

#endif
