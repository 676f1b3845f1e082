#ifndef TARNEL_TOOLS_MAKE_SCHEME_CROWDING_H
#define TARNEL_TOOLS_MAKE_SCHEME_CROWDING_H

// Routes that a student cannot tell apart: routes that leave one branch (or
// fork) and cross each other or the branch's input, routes that enter one
// merge (or join) and cross each other, runs of two flows drawn side by
// side with too little white between them, and arrow heads on one picture
// that touch or cross.
#include <QString>

#include "tools/make_scheme_geometry.h"

namespace scheme {

// A lit flow's pen is 6 wide: two runs side by side keep their drawn lines
// 6 apart when their middles are 12 apart. Runs shorter than 8 do not count,
// nor the first and last 10 of a route at a picture that both flows touch.
const double LitPen = 6;
const double BundleWhite = 6;
const double BundleLength = 8;
const double BundleEnds = 10;
// Two arrow heads on one picture keep every stroke this far from the
// other's: lit, their drawn strokes then meet at most at their edges.
const double HeadsApart = LitPen;

// The points where a horizontal segment of one route crosses a vertical one
// of the other inside both.
int Crossings(const Polyline& a, const Polyline& b);

// The route with its first and its last `cut` units taken off, as asked.
Polyline Trimmed(const Polyline& line, bool start, bool end, double cut);

// The longest run over which two routes stand side by side with less white
// between their drawn lines than the rule asks; 0 when none is longer than
// the shortest run that counts.
double Bundled(const Polyline& a, const Polyline& b);

// Whether the arrow heads that end two routes on one picture touch or
// cross: a stroke of one comes closer to a stroke of the other than
// HeadsApart, their tips included.
bool HeadsTogether(const Polyline& a, const Polyline& b);

} // namespace scheme

#endif
