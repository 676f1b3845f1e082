#include "tools/make_scheme_rules.h"

#include "tools/make_scheme_crowding.h"

namespace scheme {

int Junction(const Table& t, const Ends& a, const Ends& b)
{
    for (const int x : { a.source, a.target })
        if (t.items[x].Splits() && (x == a.source || x == b.source) && (x == b.source || x == b.target))
            return x;
    return a.target == b.target && t.items[a.target].Gathers() ? a.target : -1;
}

double SideBySide(const Ends& a, const Polyline& aLine, const Ends& b, const Polyline& bLine)
{
    auto touches = [](const Ends& flow, int item) { return item == flow.source || item == flow.target; };
    return Bundled(Trimmed(aLine, touches(b, a.source), touches(b, a.target), BundleEnds),
                   Trimmed(bLine, touches(a, b.source), touches(a, b.target), BundleEnds));
}

bool LabelOnOwnRoute(const Rect& label, const Polyline& own)
{
    return CrossesAny(label, own);
}

bool LabelAwayFromRoute(const Rect& label, const Polyline& own)
{
    return Distance(label, own[0], own[1]) > LabelReach;
}

bool LabelCrowded(const Rect& label, const Polyline& other)
{
    return Distance(label, other) < LabelClearance;
}

bool LabelNearerOther(const Rect& label, const Polyline& own, const Polyline& other)
{
    return Distance(label, other) < Distance(label, own) + LabelMargin;
}

} // namespace scheme
