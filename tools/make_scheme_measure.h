#ifndef TARNEL_TOOLS_MAKE_SCHEME_MEASURE_H
#define TARNEL_TOOLS_MAKE_SCHEME_MEASURE_H

// Measures the diagram as the walk built it, and fails on every fault.

#include "tools/make_scheme_walk.h"

namespace scheme {

struct Summary
{
    int overlaps = 0, throughNodes = 0;
    int captions = 0, captionsClear = 0, labels = 0, labelsClear = 0, ends = 0, tipsOn = 0, startsOn = 0;
    int crossings = 0, bundles = 0, headsTogether = 0;
    Rect extent;
};

// Pictures that overlap, routes through a picture that is none of their
// ends, captions and labels that are not clear, labels away from their own
// routes, route ends off their outlines; routes that cross inside a branch
// or a merge, runs side by side, arrow heads together.
Summary Measure(const Table& t, const Built& b);

} // namespace scheme

#endif
