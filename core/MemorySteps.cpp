/*
 * Begin counts steps down from FailFrom's n and throws std::bad_alloc from the n-th and every
 * later one; Unfailing tells the watch when each stretch starts and ends.
 */
#include "core/MemorySteps.h"

#include <new>

namespace {

// The steps left to begin before the failures start; 0 for none.
int s_StepsToFailure = 0;
bool s_Failing = false;

MemorySteps::StretchWatch s_Watch = nullptr;

} // namespace

void MemorySteps::Begin()
{
    // With FailFrom(2), the first Begin takes the count to 1 and runs. The second takes it to 0,
    // sets s_Failing and throws, and every Begin after that throws too.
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

MemorySteps::Unfailing::Unfailing(Stretch stretch)
    : m_Stretch(stretch)
{
    if (s_Watch)
        s_Watch(m_Stretch, true);
}

MemorySteps::Unfailing::~Unfailing()
{
    if (s_Watch)
        s_Watch(m_Stretch, false);
}

void MemorySteps::WatchStretches(StretchWatch watch)
{
    s_Watch = watch;
}
