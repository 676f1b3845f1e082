#include "core/MemorySteps.h"

#include <new>

namespace {

// The steps left to begin before one fails; 0 for none.
int s_StepsToFailure = 0;

} // namespace

void MemorySteps::Begin()
{
    if (s_StepsToFailure > 0 && --s_StepsToFailure == 0)
        throw std::bad_alloc();
}

void MemorySteps::FailAt(int n)
{
    s_StepsToFailure = n > 0 ? n : 0;
}
