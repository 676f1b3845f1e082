#include "tools/make_scheme_planner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tools/make_scheme_crowding.h"
#include "tools/make_scheme_rules.h"

namespace scheme {

namespace {

// What a route costs, in falling weight. A fault of the layout outweighs
// everything else: more than the bends, shared stretches and length of any
// route together.
const double FaultCost = 10000;
// A route that runs back through its own source or target hides where it
// starts or ends: two faults, so that it loses against one that only
// passes another picture.
const double OwnPictureCost = 2 * FaultCost;
// Two routes that start or end on one point read as one there: more than
// a shared run, and than the bends of any detour round it.
const double SharedEndCost = 1500;
// A segment laid along a segment of another route hides it: more than the
// few bends a detour takes.
const double SharedRunCost = 800;
// A bend: more than the length of the longest route, so that of two
// routes the one with fewer bends wins.
const double BendCost = 100;
// The length costs one per this many units: among routes of as many bends
// the shortest wins.
const double LengthPerCost = 100;
// An automatic route's end off the middle of its side: less than a bend,
// so that the offsets only decide between routes of as many bends.
const double OffCentreCost = 5;

} // namespace

bool Planner::ResolvePlaces()
{
    bool progress = true;
    while (progress) {
        progress = false;
        for (int i = 0; i < t.items.size(); ++i)
            if (!t.items[i].resolved && ResolveOne(i))
                progress = true;
    }
    for (const Item& item : t.items)
        if (!item.resolved)
            Fail(QStringLiteral("line %1: cannot place %2 (\"%3\")").arg(item.line).arg(item.name, item.place));
    return !Failed();
}

// An item placed by the fixed route that reaches it from an item that
// already stands.
bool Planner::ResolveOnRoute(int i)
{
    Item& item = t.items[i];
    for (const Flow& flow : t.flows) {
        if (!flow.FixedExplicit())
            continue;
        const bool sourceHolds = flow.fixedHolder == QLatin1String("out");
        const int holder = sourceHolds ? flow.source : flow.target;
        if ((sourceHolds ? flow.target : flow.source) != i || !t.items[holder].resolved)
            continue;
        const QVector<Segment> segments = ParsePaths(flow.fixedRoute);
        const Rect& h = t.items[holder].rect;
        if (sourceHolds)
            item.rect = PlaceTarget(LayForward(h, flow.fixedOffset, segments).last(), segments.last().direction, item.rect.w, item.rect.h);
        else
            item.rect = PlaceSource(LayBack(h, flow.fixedOffset, segments).first(), segments.first().direction, item.rect.w, item.rect.h);
        item.resolved = true;
        return true;
    }
    return false;
}

bool Planner::ResolveOne(int i)
{
    Item& item = t.items[i];
    const QString& place = item.place;
    auto centreAt = [&item](double x, double y) {
        item.rect.x = x - item.rect.w / 2;
        item.rect.y = y - item.rect.h / 2;
        item.resolved = true;
        return true;
    };
    if (place.startsWith(QLatin1String("seed:"))) {
        item.rect.x = place.mid(5).section(QLatin1Char(','), 0, 0).toDouble();
        item.rect.y = place.mid(5).section(QLatin1Char(','), 1, 1).toDouble();
        item.resolved = true;
        t.seed = i;
        return true;
    }
    if (place == QLatin1String("route"))
        return ResolveOnRoute(i);
    const int plus = place.lastIndexOf(QLatin1Char('+'));
    int base = -1;
    QString offset = place;
    if (place.startsWith(QLatin1Char('^'))) {
        base = item.previous;
        offset = place.mid(1);
    } else if (plus > 0) {
        base = t.index.value(place.left(plus), -2);
        offset = place.mid(plus + 1);
    }
    bool okX = false, okY = false;
    const double dc = offset.section(QLatin1Char(','), 0, 0).toDouble(&okX);
    const double dr = offset.section(QLatin1Char(','), 1, 1).toDouble(&okY);
    if (!okX || !okY || base == -2 || (place.startsWith(QLatin1Char('^')) && base < 0)) {
        Fail(QStringLiteral("line %1: cannot read the place \"%2\"").arg(item.line).arg(place));
        item.resolved = true;
        return true;
    }
    if (base < 0)
        return centreAt(t.originX + dc * t.cellW, t.originY + dr * t.cellH);
    if (!t.items[base].resolved)
        return false;
    const Point c = t.items[base].rect.Centre();
    return centreAt(c.x + dc * t.cellW, c.y + dr * t.cellH);
}

// The weight of a flow that would place `child` from `parent`: fixed routes
// first, then the shortest; infinite for a flow that may not.
double Planner::TreeWeight(const Flow& flow, int parent, int child) const
{
    const double never = std::numeric_limits<double>::infinity();
    if (!flow.fixedRoute.isEmpty() && !flow.FixedExplicit() && !flow.Places())
        return never;
    if (flow.FixedExplicit() || flow.Places()) {
        const int holder = flow.fixedHolder == QLatin1String("out") ? flow.source : flow.target;
        return holder == parent ? -1 : never;
    }
    if (t.items[parent].IsInformation() && t.items[child].IsFunction() && child == flow.target)
        return never;
    const Point a = t.items[parent].rect.Centre(), b = t.items[child].rect.Centre();
    return std::fabs(a.x - b.x) / t.cellW + std::fabs(a.y - b.y) / t.cellH;
}

// The lightest flow from an item in the tree to one outside it (ties in
// table order), or -1.
int Planner::NextTreeFlow(const QVector<bool>& in) const
{
    int best = -1;
    double bestWeight = std::numeric_limits<double>::max();
    for (int f = 0; f < t.flows.size(); ++f) {
        const Flow& flow = t.flows[f];
        if (in[flow.source] == in[flow.target])
            continue;
        const int parent = in[flow.source] ? flow.source : flow.target;
        const int child = in[flow.source] ? flow.target : flow.source;
        const double weight = TreeWeight(flow, parent, child);
        if (weight < bestWeight - 1e-9) {
            bestWeight = weight;
            best = f;
        }
    }
    return best;
}

// The explicit routes form a tree over the items: each item but the seed is
// placed by exactly one of them, from the item that already stands. Routes
// fixed by the table come first, then the shortest links (Prim's method, ties
// in table order). An information item never places a function that it
// feeds: the function would then register that information flow first.
void Planner::ChooseTree()
{
    const int n = t.items.size();
    m_Parent.fill(-2, n);
    if (t.seed < 0) {
        Fail(QStringLiteral("no item is the seed"));
        return;
    }
    m_Parent[t.seed] = -1;
    QVector<bool> in(n, false);
    in[t.seed] = true;
    for (int added = 1; added < n; ++added) {
        const int best = NextTreeFlow(in);
        if (best < 0) {
            for (int i = 0; i < n; ++i)
                if (!in[i])
                    Fail(QStringLiteral("%1 cannot be reached from the seed").arg(t.items[i].name));
            return;
        }
        Flow& flow = t.flows[best];
        flow.tree = true;
        flow.sourceHolds = in[flow.source];
        const int child = in[flow.source] ? flow.target : flow.source;
        m_Parent[child] = in[flow.source] ? flow.source : flow.target;
        in[child] = true;
    }
    for (const Flow& flow : t.flows)
        if ((flow.FixedExplicit() || flow.Places()) && !flow.tree)
            Fail(QStringLiteral("line %1: the fixed route does not reach a new item").arg(flow.line));
}

// Holders of the automatic routes: at first the end that is created later,
// so that nothing waits. A function that then registers an information flow
// before its control input takes its automatic inputs into its own hands
// (HoldInputs), after its control inputs; unless the far end is created only
// behind the function, which would then wait for ever.
void Planner::ChooseHolders()
{
    const int n = t.items.size();
    // Creation order of the walk over the tree alone, holders in table order.
    QVector<QVector<int>> children(n);
    for (const Flow& flow : t.flows)
        if (flow.tree)
            children[flow.sourceHolds ? flow.source : flow.target] << (flow.sourceHolds ? flow.target : flow.source);
    m_CreationOrder.fill(-1, n);
    QVector<int> queue { t.seed };
    m_CreationOrder[t.seed] = 0;
    for (int q = 0; q < queue.size(); ++q)
        for (int c : children[queue[q]]) {
            m_CreationOrder[c] = queue.size();
            queue << c;
        }
    for (Flow& flow : t.flows) {
        if (flow.tree)
            continue;
        if (!flow.fixedHolder.isEmpty())
            flow.sourceHolds = flow.fixedHolder == QLatin1String("out");
        else
            flow.sourceHolds = m_CreationOrder[flow.source] > m_CreationOrder[flow.target];
    }
}

bool Planner::HoldInputs(const QString& function)
{
    const int f = t.index.value(function, -1);
    bool changed = false;
    for (Flow& flow : t.flows) {
        if (flow.tree || flow.target != f || !flow.sourceHolds || !flow.fixedHolder.isEmpty())
            continue;
        bool behind = false;
        for (int p = m_Parent.value(flow.source, -1); p >= 0; p = m_Parent[p])
            behind = behind || p == f;
        if (!behind) {
            flow.sourceHolds = false;
            changed = true;
        }
    }
    return changed;
}

// A route is usable when every segment has a length, its laying leaves and
// enters its pictures' sides from outside, and as drawn it starts and ends
// on their outlines.
bool Planner::ValidRoute(const Flow& flow, const Polyline& laid, const Polyline& drawn) const
{
    if (laid.size() < 2)
        return false;
    const Rect& s = t.items[flow.source].rect;
    const Rect& e = t.items[flow.target].rect;
    if (!OnOutline(t.items[flow.source], drawn.first()) || !OnOutline(t.items[flow.target], drawn.last()))
        return false;
    for (int i = 1; i < laid.size(); ++i)
        if (DirectionOf(laid[i - 1], laid[i]) < 0)
            return false;
    if (!Leaves(s, laid[0], DirectionOf(laid[0], laid[1]))
        || !Enters(e, laid.last(), DirectionOf(laid[laid.size() - 2], laid.last())))
        return false;
    if (Crosses(s, laid[0], laid[1]) || Crosses(e, laid[laid.size() - 2], laid.last()))
        return false;
    return true;
}

Polyline Planner::Drawn(const Flow& flow, const Polyline& laid, bool sourceStands, bool targetStands) const
{
    return OnBodies(laid, sourceStands ? &t.items[flow.source] : nullptr, targetStands ? &t.items[flow.target] : nullptr);
}

namespace {

// The length two collinear segments share, 0 when they are not collinear.
double SharedRun(const Point& a0, const Point& a1, const Point& b0, const Point& b1)
{
    const bool hor = Same(a0.y, a1.y) && Same(b0.y, b1.y) && Same(a0.y, b0.y);
    const bool ver = Same(a0.x, a1.x) && Same(b0.x, b1.x) && Same(a0.x, b0.x);
    if (hor)
        return std::min(std::max(a0.x, a1.x), std::max(b0.x, b1.x)) - std::max(std::min(a0.x, a1.x), std::min(b0.x, b1.x));
    if (ver)
        return std::min(std::max(a0.y, a1.y), std::max(b0.y, b1.y)) - std::max(std::min(a0.y, a1.y), std::min(b0.y, b1.y));
    return 0;
}

} // namespace

// Faults of the route against the pictures, the captions and its own label.
// Its own pictures are met by its laying: as drawn, it runs on into a
// connector's picture to the body.
double Planner::CostOfFaults(const Flow& flow, const Polyline& laid, const Polyline& drawn) const
{
    double cost = 0;
    const bool labelled = !flow.begin.isEmpty();
    const Rect label = labelled ? LabelRect(flow.begin, drawn) : Rect();
    for (int i = 0; i < t.items.size(); ++i) {
        const Item& item = t.items[i];
        const bool own = i == flow.source || i == flow.target;
        if (CrossesAny(item.rect, own ? laid : drawn))
            cost += own ? OwnPictureCost : FaultCost;
        if (!item.IsConnector() && CrossesAny(item.Caption(), drawn))
            cost += FaultCost;
        if (labelled && (Overlap(label, item.rect) || (!item.IsConnector() && Overlap(label, item.Caption()))))
            cost += FaultCost;
    }
    if (labelled && (LabelOnOwnRoute(label, drawn) || LabelAwayFromRoute(label, drawn)))
        cost += FaultCost;
    if (labelled)
        for (int event : m_DecidingEvents.value(flow.source))
            if (LabelOutOfStepView(label, t.items[flow.source].rect, t.items[event].rect))
                cost += FaultCost;
    return cost;
}

namespace {

Rect Bounds(const Polyline& line)
{
    double x0 = line[0].x, y0 = line[0].y, x1 = x0, y1 = y0;
    for (const Point& p : line) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return { x0, y0, x1 - x0, y1 - y0 };
}

// Whether two boxes stand farther apart than the margin along some axis.
bool Apart(const Rect& a, const Rect& b, double margin)
{
    return a.x > b.Right() + margin || b.x > a.Right() + margin || a.y > b.Bottom() + margin || b.y > a.Bottom() + margin;
}

} // namespace

// Routes that the student could not tell apart from those chosen so far:
// crossings at a junction, runs side by side, arrow heads together.
double Planner::CostOfCrowding(const Flow& flow, const Flow& other, const Polyline& line) const
{
    double cost = 0;
    const Polyline& o = other.route;
    if (Apart(Bounds(line), Bounds(o), LitPen + BundleWhite + 10))
        return 0;
    if (Junction(t, flow.Items(), other.Items()) >= 0)
        cost += FaultCost * Crossings(line, o);
    if (SideBySide(flow.Items(), line, other.Items(), o) > 0)
        cost += FaultCost;
    if (HeadsTouch(flow.Items(), line, other.Items(), o))
        cost += FaultCost;
    return cost;
}

// Labels in the way, segments shared with the routes chosen so far, and
// ends on the same point.
double Planner::CostAgainstLaid(const Flow& flow, const Polyline& line) const
{
    double cost = 0;
    const bool labelled = !flow.begin.isEmpty();
    const Rect label = labelled ? LabelRect(flow.begin, line) : Rect();
    for (const Flow* other : m_Laid) {
        const Polyline& o = other->route;
        if (!other->begin.isEmpty() && (LabelCrowded(other->label, line) || LabelNearerOther(other->label, o, line)))
            cost += FaultCost;
        if (labelled && (LabelCrowded(label, o) || LabelNearerOther(label, line, o)
                         || (!other->begin.isEmpty() && Overlap(label, other->label))))
            cost += FaultCost;
        if (Same(o.first(), line.first()) || Same(o.last(), line.last()) || Same(o.first(), line.last())
            || Same(o.last(), line.first()))
            cost += SharedEndCost;
        for (int k = 1; k < line.size(); ++k)
            for (int j = 1; j < o.size(); ++j)
                if (SharedRun(line[k - 1], line[k], o[j - 1], o[j]) > 1)
                    cost += SharedRunCost;
        cost += CostOfCrowding(flow, *other, line);
    }
    return cost;
}

// What a route costs: a fault of the layout (through a picture or a
// caption, a label in the way or off its route) outweighs everything else;
// then segments it shares with routes already chosen, arrow tips or starts
// on the same point, its number of bends and its length, in falling weight.
double Planner::Cost(const Flow& flow, const Polyline& laid, const Polyline& drawn) const
{
    double cost = CostOfFaults(flow, laid, drawn);
    cost += CostAgainstLaid(flow, drawn);
    cost += BendCost * (laid.size() - 2);
    for (int k = 1; k < laid.size(); ++k)
        cost += (std::fabs(laid[k].x - laid[k - 1].x) + std::fabs(laid[k].y - laid[k - 1].y)) / LengthPerCost;
    return cost;
}

namespace {

// The point where a route meets a side of a picture (0 top, 1 bottom,
// 2 right, 3 left) at the fraction `at` along it.
Point SidePoint(const Rect& r, int side, double at)
{
    switch (side) {
    case 0: return { r.x + at * r.w, r.y };
    case 1: return { r.x + at * r.w, r.Bottom() };
    case 2: return { r.Right(), r.y + at * r.h };
    default: return { r.x, r.y + at * r.h };
    }
}

// The routes from a, on side ss of the source, to b, on side es of the
// target: straight, one bend, or two bends through the gap between them.
void AddCandidates(const Point& a, int ss, const Point& b, int es, QVector<Polyline>* result)
{
    const bool aVer = ss < 2, bVer = es < 2;
    // Leaving: up, down, right, left by the side; arriving the other way
    // round. A first leg of 20 or 40 turns before a branch's label.
    const double out = ss == 0 || ss == 3 ? -1 : 1;
    const double into = es == 0 || es == 3 ? -1 : 1;
    if (aVer && bVer) {
        if (Same(a.x, b.x))
            *result << Polyline { a, b };
        for (double ym : { (a.y + b.y) / 2, a.y + out * 60, b.y + into * 60, a.y + out * 20, a.y + out * 40, a.y + out * 30 })
            *result << Polyline { a, { a.x, ym }, { b.x, ym }, b };
    } else if (!aVer && !bVer) {
        if (Same(a.y, b.y))
            *result << Polyline { a, b };
        for (double xm : { (a.x + b.x) / 2, a.x + out * 50, b.x + into * 50, a.x + out * 20 })
            *result << Polyline { a, { xm, a.y }, { xm, b.y }, b };
    } else if (aVer) {
        *result << Polyline { a, { a.x, b.y }, b };
        for (double leg : { 20.0, 40.0 })
            for (double xm : { (a.x + b.x) / 2, b.x + into * 40 })
                *result << Polyline { a, { a.x, a.y + out * leg }, { xm, a.y + out * leg }, { xm, b.y }, b };
    } else {
        *result << Polyline { a, { b.x, a.y }, b };
        for (double leg : { 20.0, 40.0 })
            for (double ym : { (a.y + b.y) / 2, b.y + into * 40 })
                *result << Polyline { a, { a.x + out * leg, a.y }, { a.x + out * leg, ym }, { b.x, ym }, b };
    }
}

bool Integral(const Polyline& line)
{
    for (const Point& q : line)
        if (!Same(q.x, std::round(q.x)) || !Same(q.y, std::round(q.y)))
            return false;
    return true;
}

} // namespace

// Explicit routes from the standing parent to its new child, in flow order
// (source to target). The child is met in the middle of a side; the
// parent's side may be met off centre. Only integral lengths are kept: the
// document writes them as integers.
QVector<Polyline> Planner::ExplicitCandidates(const Flow& flow) const
{
    const Rect s = t.items[flow.source].rect, e = t.items[flow.target].rect;
    const bool parentIsSource = flow.sourceHolds;
    const double offsets[] = { 0.5, 0.3, 0.7, 0.2, 0.8, 0.45, 0.55, 0.425, 0.575, 0.1, 0.9 };
    QVector<Polyline> result;
    for (double off : offsets) {
        const double sAt = parentIsSource ? off : 0.5, eAt = parentIsSource ? 0.5 : off;
        for (int ss = 0; ss < 4; ++ss)
            for (int es = 0; es < 4; ++es)
                AddCandidates(SidePoint(s, ss, sAt), ss, SidePoint(e, es, eAt), es, &result);
    }
    QVector<Polyline> integral;
    for (const Polyline& line : result)
        if (Integral(line))
            integral << line;
    return integral;
}

void Planner::ChooseFixedRoute(Flow& flow)
{
    const QVector<Segment> segments = ParsePaths(flow.fixedRoute);
    flow.paths = flow.fixedRoute;
    (flow.sourceHolds ? flow.sourceOffset : flow.targetOffset) = flow.fixedOffset;
    const Polyline laid = flow.sourceHolds ? LayForward(t.items[flow.source].rect, flow.fixedOffset, segments)
                                           : LayBack(t.items[flow.target].rect, flow.fixedOffset, segments);
    flow.route = Drawn(flow, laid, flow.sourceHolds, !flow.sourceHolds);
}

void Planner::ChooseTreeRoute(Flow& flow)
{
    double best = std::numeric_limits<double>::max();
    Polyline chosen;
    for (const Polyline& laid : ExplicitCandidates(flow)) {
        const Polyline drawn = Drawn(flow, laid, flow.sourceHolds, !flow.sourceHolds);
        if (!ValidRoute(flow, laid, drawn))
            continue;
        const double cost = Cost(flow, laid, drawn);
        if (cost < best) {
            best = cost;
            chosen = laid;
            flow.route = drawn;
        }
    }
    if (flow.route.isEmpty()) {
        Fail(QStringLiteral("line %1: no explicit route fits").arg(flow.line));
        return;
    }
    const QVector<Segment> segments = ToSegments(chosen);
    flow.paths = PathsText(segments);
    // The offset at the standing end, as a fraction of its side. A route that
    // leaves or arrives upwards or downwards meets a top or bottom side,
    // where the fraction runs along x.
    const Rect& p = flow.sourceHolds ? t.items[flow.source].rect : t.items[flow.target].rect;
    const Point at = flow.sourceHolds ? chosen.first() : chosen.last();
    const int side = flow.sourceHolds ? segments.first().direction : segments.last().direction;
    const double fraction = side < 2 ? (at.x - p.x) / p.w : (at.y - p.y) / p.h;
    (flow.sourceHolds ? flow.sourceOffset : flow.targetOffset) = fraction;
}

void Planner::ChooseAutomaticRoute(Flow& flow)
{
    double best = std::numeric_limits<double>::max();
    const QString fixedKind = AutoKinds.contains(flow.fixedRoute) ? flow.fixedRoute : QString();
    for (int kind = 1; kind <= 4; ++kind) {
        if (!fixedKind.isEmpty() && AutoKinds[kind - 1] != fixedKind)
            continue;
        for (double out : { 0.5, 0.3, 0.7, 0.2, 0.8, 0.45, 0.55, 0.425, 0.575, 0.1, 0.35, 0.65, 0.9 })
            for (double in : { 0.5, 0.3, 0.7, 0.45, 0.55, 0.425, 0.575, 0.1, 0.9 }) {
                if ((flow.fixedIn >= 0 && !Same(in, flow.fixedIn)) || (flow.fixedOut >= 0 && !Same(out, flow.fixedOut)))
                    continue;
                const Polyline laid = AutoRoute(kind, t.items[flow.source].rect, t.items[flow.target].rect, out, in);
                const Polyline drawn = Drawn(flow, laid, true, true);
                if (!ValidRoute(flow, laid, drawn))
                    continue;
                const double cost = Cost(flow, laid, drawn) + (out != 0.5 ? OffCentreCost : 0) + (in != 0.5 ? OffCentreCost : 0);
                if (cost < best - 1e-9) {
                    best = cost;
                    flow.route = drawn;
                    flow.paths = AutoKinds[kind - 1];
                    flow.targetOffset = out;
                    flow.sourceOffset = in;
                }
            }
    }
    if (flow.route.isEmpty())
        Fail(QStringLiteral("line %1: no automatic route lands on both pictures").arg(flow.line));
}

void Planner::ChooseRoutes()
{
    for (int i = 0; i < t.items.size(); ++i)
        if (t.items[i].IsBranch())
            m_DecidingEvents.insert(i, DecidingEvents(t, i));
    // The tree's routes first (they place the items), then the automatic ones.
    for (int pass = 0; pass < 2; ++pass)
        for (Flow& flow : t.flows) {
            if (flow.tree != (pass == 0))
                continue;
            if (flow.FixedExplicit())
                ChooseFixedRoute(flow);
            else if (flow.tree)
                ChooseTreeRoute(flow);
            else
                ChooseAutomaticRoute(flow);
            if (flow.route.isEmpty())
                continue;
            if (!flow.begin.isEmpty())
                flow.label = LabelRect(flow.begin, flow.route);
            m_Laid << &flow;
        }
}

} // namespace scheme
