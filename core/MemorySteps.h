#ifndef TARNEL_CORE_MEMORYSTEPS_H
#define TARNEL_CORE_MEMORYSTEPS_H

// The steps of a change that must come through running out of memory whole
// (a project's load, which completes or leaves the open program as it was)
// each begin with MemorySteps::Begin(), which does nothing in the running
// workbench. A test has the n-th step from then on fail as it begins, with
// std::bad_alloc as a step that found no memory would, and so tries a failure
// at every step in turn.
namespace MemorySteps {

void Begin();
// The n-th step begun from now on fails; 0 lets every step run.
void FailAt(int n);

} // namespace MemorySteps

#endif
