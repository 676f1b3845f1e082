/*
 * Measures how routes crowd each other: crossings of perpendicular segments, parallel runs that
 * lie too close over too long a stretch, and arrow heads that come too near. Routes are polylines
 * of axis-aligned segments, and each test walks every pair of segments of the two routes. Trimmed
 * lets a caller drop the ends of two routes near a picture they both touch before asking Bundled,
 * and Head rebuilds the arrow's two strokes from a route's last segment so that HeadsTogether can
 * compare them.
 */
#include "tools/make_scheme_crowding.h"

#include <QPointF>
#include <QLineF>

#include <algorithm>
#include <cmath>

namespace scheme {

namespace {

bool Horizontal(const Point& a, const Point& b)
{
    return Same(a.y, b.y);
}

// Whether the value lies strictly inside the span, by more than half a unit.
bool Inside(double v, double a, double b)
{
    // Touching a span at its end, or coming within half a unit of it, is not inside, so a route
    // that merely meets another at a corner or a shared end is not counted.
    return v > std::min(a, b) + 0.5 && v < std::max(a, b) - 0.5;
}

} // namespace

int Crossings(const Polyline& a, const Polyline& b)
{
    int count = 0;
    for (int i = 1; i < a.size(); ++i)
        for (int j = 1; j < b.size(); ++j) {
            const bool ah = Horizontal(a[i - 1], a[i]);
            if (ah == Horizontal(b[j - 1], b[j]))
                continue;
            const Point& h0 = ah ? a[i - 1] : b[j - 1];
            const Point& h1 = ah ? a[i] : b[j];
            const Point& v0 = ah ? b[j - 1] : a[i - 1];
            const Point& v1 = ah ? b[j] : a[i];
            // Example: a horizontal from (0,10) to (100,10) and a vertical from (50,0) to (50,20)
            // cross once; a vertical that starts at (50,10) does not, since 10 is not above 10 +
            // 0.5.
            if (Inside(v0.x, h0.x, h1.x) && Inside(h0.y, v0.y, v1.y))
                ++count;
        }
    return count;
}

namespace {

double Length(const Point& a, const Point& b)
{
    // Segments are axis-aligned, so the sum of the two offsets is the segment's length.
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
}

// The route with its first `cut` units taken off.
Polyline CutStart(const Polyline& line, double cut)
{
    for (int i = 1; i < line.size(); ++i) {
        const double l = Length(line[i - 1], line[i]);
        // Example: (0,0),(4,0),(4,20) cut by 10: the first segment takes 4, leaving 6; the second
        // is 20 long, t is 0.3, and the route becomes (4,6),(4,20).
        if (l > cut) {
            const double t = cut / l;
            Polyline rest { { line[i - 1].x + (line[i].x - line[i - 1].x) * t, line[i - 1].y + (line[i].y - line[i - 1].y) * t } };
            return rest + line.mid(i);
        }
        cut -= l;
    }
    // A cut at least as long as the whole route leaves nothing.
    return {};
}

Polyline Reversed(Polyline line)
{
    std::reverse(line.begin(), line.end());
    return line;
}

} // namespace

Polyline Trimmed(const Polyline& line, bool start, bool end, double cut)
{
    const Polyline head = start ? CutStart(line, cut) : line;
    // The end is cut by reversing, cutting the start and reversing back; a route emptied by the
    // first cut stays empty.
    return end ? Reversed(CutStart(Reversed(head), cut)) : head;
}

double Bundled(const Polyline& a, const Polyline& b)
{
    double longest = 0;
    for (int i = 1; i < a.size(); ++i)
        for (int j = 1; j < b.size(); ++j) {
            const bool ah = Horizontal(a[i - 1], a[i]);
            if (ah != Horizontal(b[j - 1], b[j]))
                continue;
            // Along the runs, and across them.
            auto along = [ah](const Point& p) { return ah ? p.x : p.y; };
            auto across = [ah](const Point& p) { return ah ? p.y : p.x; };
            // Example: runs at y 0 and y 10 leave 10 - 6 = 4 of white, under BundleWhite, so they
            // are measured; runs 12 apart are not.
            if (std::fabs(across(a[i]) - across(b[j])) - LitPen >= BundleWhite)
                continue;
            const double from = std::max(std::min(along(a[i - 1]), along(a[i])), std::min(along(b[j - 1]), along(b[j])));
            const double to = std::min(std::max(along(a[i - 1]), along(a[i])), std::max(along(b[j - 1]), along(b[j])));
            // The overlap of the two spans along the axis; spans that do not overlap give a
            // negative value and leave longest as it is. Example: x 0..50 and 20..80 overlap by
            // 30, which is over BundleLength.
            longest = std::max(longest, to - from);
        }
    return longest > BundleLength ? longest : 0;
}

namespace {

// The two strokes of the arrow head at the route's end, as the arrow lays
// them: 10 along each axis back from the tip.
QVector<QLineF> Head(const Polyline& line)
{
    // The route needs at least two points; the direction of its last segment decides which way the
    // strokes open.
    const Point& from = line[line.size() - 2];
    const QPointF tip(line.last().x, line.last().y);
    QPointF back1, back2;
    switch (DirectionOf(from, line.last())) {
    case Right: back1 = tip + QPointF(-10, -10); back2 = tip + QPointF(-10, 10); break;
    case Left: back1 = tip + QPointF(10, -10); back2 = tip + QPointF(10, 10); break;
    case Up: back1 = tip + QPointF(-10, 10); back2 = tip + QPointF(10, 10); break;
    // A last segment going down, or one of zero length (direction -1), opens its strokes upward.
    default: back1 = tip + QPointF(-10, -10); back2 = tip + QPointF(10, -10); break;
    }
    return { QLineF(back1, tip), QLineF(back2, tip) };
}

double PointToLine(const QPointF& p, const QLineF& l)
{
    const QPointF d = l.p2() - l.p1();
    const double length = QPointF::dotProduct(d, d);
    // The point is projected onto the stroke and clamped to its ends; a stroke of zero length is
    // measured to its one point.
    const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - l.p1(), d) / length, 0.0, 1.0) : 0.0;
    const QPointF q = l.p1() + t * d;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

// How far apart two strokes stand: 0 where they cross.
double Apart(const QLineF& a, const QLineF& b)
{
    if (a.intersects(b, nullptr) == QLineF::BoundedIntersection)
        return 0;
    // Two segments that do not cross are nearest at one of their four ends, so measuring each end
    // to the other segment is enough.
    return std::min({ PointToLine(a.p1(), b), PointToLine(a.p2(), b), PointToLine(b.p1(), a), PointToLine(b.p2(), a) });
}

} // namespace

bool HeadsTogether(const Polyline& a, const Polyline& b)
{
    // Two heads ending at one tip share that point, so their strokes intersect and count as
    // together.
    for (const QLineF& sa : Head(a))
        for (const QLineF& sb : Head(b))
            if (Apart(sa, sb) < HeadsApart - 1e-6)
                return true;
    return false;
}

} // namespace scheme
