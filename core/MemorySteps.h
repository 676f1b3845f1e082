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

// The stretches of a change that must not fail, so that they do not run out
// of memory. The way back of a load that failed makes nothing of its own and
// lays out no text (the toolkit's widgets, taking back what they showed, make
// small things of their own). The part of a change that follows its first
// visible effect, such as showing a prepared redraw, makes nothing at all.
enum class Stretch { WayBack, MakesNothing };

// While one lives, the change runs such a stretch; stretches may nest. A test
// may watch them, to count what is made inside one.
class Unfailing
{
public:
    explicit Unfailing(Stretch stretch);
    ~Unfailing();
    Unfailing(const Unfailing&) = delete;
    Unfailing& operator=(const Unfailing&) = delete;

private:
    const Stretch m_Stretch;
};
// Called as each stretch begins (true) and ends (false); null for none, as
// in the running workbench.
using StretchWatch = void (*)(Stretch stretch, bool begins);
void WatchStretches(StretchWatch watch);

} // namespace MemorySteps

#endif
