#ifndef TARNEL_CORE_MEMORYSTEPS_H
#define TARNEL_CORE_MEMORYSTEPS_H

// The steps of a change that must come through running out of memory whole
// (a project's load, which completes or leaves the open program as it was),
// and the making of what the views show, each begin with MemorySteps::Begin(),
// which does nothing in the running workbench. A test has the n-th step from
// then on, and every step after it, fail as they begin, with std::bad_alloc
// as a step that found no memory would: so it tries a failure at every step
// in turn, with whatever the failure's handling would make again failing too.
namespace MemorySteps {

void Begin();
// The n-th step begun from now on and every later one fail; 0 lets every
// step run.
void FailFrom(int n);

} // namespace MemorySteps

#endif
