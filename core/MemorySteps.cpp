#include "core/MemorySteps.h"

#include <new>

namespace {

// The steps left to begin before the failures start; 0 for none.
int s_StepsToFailure = 0;
bool s_Failing = false;

} // namespace

void MemorySteps::Begin()
{
    if (s_StepsToFailure > 0 && --s_StepsToFailure == 0)
        s_Failing = true;
    if (s_Failing)
        throw std::bad_alloc();
}

void MemorySteps::FailFrom(int n)
{
    s_StepsToFailure = n > 0 ? n : 0;
    s_Failing = false;
}
