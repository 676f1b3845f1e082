/*
 * Implements the readability rules as free predicates over flow ends and polylines: where two
 * flows meet at a splitting or gathering connector, how far two routes run bundled, whether arrow
 * heads touch, where a branch label stands against its own and other routes, and which events lie
 * a few flows upstream of a branch. The functions share no state and each reads only its arguments
 * and the table.
 */
#include "tools/make_scheme_rules.h"

#include "tools/make_scheme_crowding.h"

namespace scheme {

// Each end of a is tried in turn, so the result does not depend on the order of the two flows.
int Junction(const Table& t, const Ends& a, const Ends& b)
{
    // The same test whichever flow comes first: the item both touch, and
    // whether both enter it.
    for (const int x : { a.source, a.target }) {
        if (x != b.source && x != b.target)
            continue;
        // For a = 3→5 and b = 5→7 the shared item is 5, which a enters and b leaves, so item 5
        // must split; only when both flows end at x does x have to gather.
        const bool bothEnter = x == a.target && x == b.target;
        if (bothEnter ? t.items[x].Gathers() : t.items[x].Splits())
            return x;
    }
    return -1;
}

double SideBySide(const Ends& a, const Polyline& aLine, const Ends& b, const Polyline& bLine)
{
    // Each route's ends are trimmed only where the other flow also touches that item, so a shared
    // approach to a common picture is not counted as bundling.
    auto touches = [](const Ends& flow, int item) { return item == flow.source || item == flow.target; };
    return Bundled(Trimmed(aLine, touches(b, a.source), touches(b, a.target), BundleEnds),
                   Trimmed(bLine, touches(a, b.source), touches(a, b.target), BundleEnds));
}

bool HeadsTouch(const Ends& a, const Polyline& aLine, const Ends& b, const Polyline& bLine)
{
    return a.target == b.target && HeadsTogether(aLine, bLine);
}

bool LabelOnOwnRoute(const Rect& label, const Polyline& own)
{
    return CrossesAny(label, own);
}

bool LabelAwayFromRoute(const Rect& label, const Polyline& own)
{
    // Only the first segment counts, so the route needs at least two points.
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

// Breadth-first walk backwards over flows for four rings; met keeps each item to one visit. Any
// item type is passed through, but only events are collected, so an event four flows back is found
// and one five back is not.
QVector<int> DecidingEvents(const Table& t, int branch)
{
    QVector<int> events, ring { branch };
    QVector<bool> met(t.items.size(), false);
    met[branch] = true;
    for (int back = 0; back < 4; ++back) {
        QVector<int> next;
        for (const Flow& flow : t.flows)
            if (ring.contains(flow.target) && !met[flow.source]) {
                met[flow.source] = true;
                next << flow.source;
                if (t.items[flow.source].type == QLatin1String("EPCEvent"))
                    events << flow.source;
            }
        ring = next;
    }
    return events;
}

namespace {

bool Within(const Rect& inner, const Rect& outer)
{
    return inner.x >= outer.x && inner.Right() <= outer.Right() && inner.y >= outer.y && inner.Bottom() <= outer.Bottom();
}

} // namespace

bool LabelOutOfStepView(const Rect& label, const Rect& branch, const Rect& event)
{
    const Point c = event.Centre();
    // A view centred on the event: for an event centred at x = 1100, it spans x from 100 to 2100.
    const Rect view { c.x - StepViewWidth / 2, c.y - StepViewHeight / 2, StepViewWidth, StepViewHeight };
    return Within(branch, view) && !Within(label, view);
}

} // namespace scheme
