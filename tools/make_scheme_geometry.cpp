/*
 * Holds the axis-aligned geometry that the planner and the measuring share: tolerant comparisons,
 * tests of a segment against a rectangle, and the conversion between a route's text of direction
 * and length pairs and its polyline. A route is laid forward from its source's side or back from
 * its target's side. A picture is placed so that the side a route reaches is centred on the
 * route's end. Automatic routes come from the diagram's own routing code, so the tool lays them as
 * the scene does.
 */
#include "tools/make_scheme_geometry.h"

#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <limits>

#include "epc/EPCAutoRoutes.h"

namespace scheme {

bool Same(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

bool Same(const Point& a, const Point& b)
{
    return Same(a.x, b.x) && Same(a.y, b.y);
}

bool Overlap(const Rect& a, const Rect& b)
{
    // Touching edges do not overlap: the interiors must share more than 1e-6 on both axes.
    return a.x < b.Right() - 1e-6 && b.x < a.Right() - 1e-6 && a.y < b.Bottom() - 1e-6 && b.y < a.Bottom() - 1e-6;
}

bool OnEdge(const Rect& r, const Point& p)
{
    const bool inX = p.x > r.x - 1e-6 && p.x < r.Right() + 1e-6;
    const bool inY = p.y > r.y - 1e-6 && p.y < r.Bottom() + 1e-6;
    // True for any point of the outline within 1e-6, corners included, and false for points
    // strictly inside.
    return (inX && (Same(p.y, r.y) || Same(p.y, r.Bottom()))) || (inY && (Same(p.x, r.x) || Same(p.x, r.Right())));
}

bool Crosses(const Rect& r, const Point& a, const Point& b)
{
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    // The segment's bounding box, which is the segment itself when it is axis-aligned, must enter
    // the interior; a segment running along an edge does not cross.
    return x1 > r.x + 1e-6 && x0 < r.Right() - 1e-6 && y1 > r.y + 1e-6 && y0 < r.Bottom() - 1e-6;
}

bool CrossesAny(const Rect& r, const Polyline& line)
{
    for (int k = 1; k < line.size(); ++k)
        if (Crosses(r, line[k - 1], line[k]))
            return true;
    return false;
}

double Distance(const Rect& r, const Point& a, const Point& b)
{
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    const double dx = std::max({ 0.0, r.x - x1, x0 - r.Right() });
    const double dy = std::max({ 0.0, r.y - y1, y0 - r.Bottom() });
    // Example: a rectangle spanning x 0..10 and y 0..10 and a segment from (20,5) to (30,5) give
    // dx 10 and dy 0, a distance of 10; touching or overlapping gives 0.
    return std::hypot(dx, dy);
}

double Distance(const Rect& r, const Polyline& line)
{
    // A polyline of fewer than two points has no segment and reports the largest double.
    double best = std::numeric_limits<double>::max();
    for (int k = 1; k < line.size(); ++k)
        best = std::min(best, Distance(r, line[k - 1], line[k]));
    return best;
}

bool Leaves(const Rect& r, const Point& p, int direction)
{
    const bool inX = p.x > r.x - 1e-6 && p.x < r.Right() + 1e-6;
    const bool inY = p.y > r.y - 1e-6 && p.y < r.Bottom() + 1e-6;
    switch (direction) {
    // The point must lie on the side that the direction leaves through: going up leaves through
    // the top edge, going right through the right edge, and so on. A corner belongs to both of its
    // sides.
    case Up: return inX && Same(p.y, r.y);
    case Down: return inX && Same(p.y, r.Bottom());
    case Right: return inY && Same(p.x, r.Right());
    default: return inY && Same(p.x, r.x);
    }
}

bool Enters(const Rect& r, const Point& p, int direction)
{
    // The tables here index directions in the order up, down, right, left, as DirectionWords does.
    // Entering while going down is leaving while going up, through the top edge.
    const int opposite[] = { Down, Up, Left, Right };
    return Leaves(r, p, opposite[direction]);
}

int DirectionOf(const Point& a, const Point& b)
{
    // Equal points have no direction and give -1.
    if (Same(a, b))
        return -1;
    if (Same(a.x, b.x))
        return b.y < a.y ? Up : Down;
    // Any segment whose x values differ is classed by x alone.
    return b.x > a.x ? Right : Left;
}

Point Step(const Point& p, int direction, double length)
{
    switch (direction) {
    case Up: return { p.x, p.y - length };
    case Down: return { p.x, p.y + length };
    case Right: return { p.x + length, p.y };
    default: return { p.x - length, p.y };
    }
}

namespace {

const char* const DirectionWords[] = { "up", "down", "right", "left" };

} // namespace

QVector<Segment> ParsePaths(const QString& text)
{
    QVector<Segment> segments;
    const QStringList parts = text.split(QLatin1Char(':'));
    for (int i = 0; i < parts.size(); i += 2) {
        Segment s;
        // Example: "right:150:down:40" gives right 150, then down 40. A word other than left,
        // right or up is read as down, and a missing or unreadable length is read as 0.
        s.direction = parts[i] == QLatin1String("left") ? Left
                    : parts[i] == QLatin1String("right") ? Right
                    : parts[i] == QLatin1String("up") ? Up : Down;
        s.length = parts.value(i + 1).toInt();
        segments << s;
    }
    return segments;
}

QString PathsText(const QVector<Segment>& segments)
{
    QStringList parts;
    for (const Segment& s : segments)
        parts << QLatin1String(DirectionWords[s.direction]) << QString::number(s.length);
    return parts.join(QLatin1Char(':'));
}

QVector<Segment> ToSegments(const Polyline& line)
{
    QVector<Segment> segments;
    for (int i = 1; i < line.size(); ++i) {
        Segment s;
        s.direction = DirectionOf(line[i - 1], line[i]);
        // Lengths are rounded to whole units, so a route laid again from these segments can differ
        // from the polyline by up to half a unit per segment.
        s.length = int(std::lround(std::fabs(line[i].x - line[i - 1].x) + std::fabs(line[i].y - line[i - 1].y)));
        segments << s;
    }
    return segments;
}

Polyline LayForward(const Rect& s, double in, const QVector<Segment>& segments)
{
    Point p;
    // The segments must not be empty. The route starts on the side of s that its first segment
    // leaves through, at the fraction in along that side. Example: s at (0,0), 100 by 40, in 0.5,
    // first segment right 150: (100,20), then (250,20).
    switch (segments.first().direction) {
    case Up: p = { s.x + in * s.w, s.y }; break;
    case Down: p = { s.x + in * s.w, s.Bottom() }; break;
    case Right: p = { s.Right(), s.y + in * s.h }; break;
    default: p = { s.x, s.y + in * s.h }; break;
    }
    Polyline line { p };
    for (const Segment& seg : segments)
        line << (p = Step(p, seg.direction, seg.length));
    return line;
}

Polyline LayBack(const Rect& e, double out, const QVector<Segment>& segments)
{
    Point p;
    // The route ends on the side of e that its last segment enters through, and each segment is
    // walked back the opposite way. Example: e at (300,0), 100 by 40, out 0.5, last segment right
    // 150: (150,20),(300,20).
    switch (segments.last().direction) {
    case Up: p = { e.x + out * e.w, e.Bottom() }; break;
    case Down: p = { e.x + out * e.w, e.y }; break;
    case Right: p = { e.x, e.y + out * e.h }; break;
    default: p = { e.Right(), e.y + out * e.h }; break;
    }
    Polyline line { p };
    const int back[] = { Down, Up, Left, Right };
    for (int i = segments.size() - 1; i >= 0; --i)
        line.prepend(p = Step(p, back[segments[i].direction], segments[i].length));
    return line;
}

Rect PlaceTarget(const Point& e, int lastDirection, double w, double h)
{
    switch (lastDirection) {
    // The side that the route enters through is centred on e. Example: e (250,20) reached going
    // right, 100 by 40, gives the rectangle (250,0,100,40).
    case Up: return { e.x - w / 2, e.y - h, w, h };
    case Down: return { e.x - w / 2, e.y, w, h };
    case Right: return { e.x, e.y - h / 2, w, h };
    default: return { e.x - w, e.y - h / 2, w, h };
    }
}

Rect PlaceSource(const Point& s, int firstDirection, double w, double h)
{
    switch (firstDirection) {
    // The mirror of PlaceTarget: the side that the route leaves through is centred on s.
    case Up: return { s.x - w / 2, s.y, w, h };
    case Down: return { s.x - w / 2, s.y - h, w, h };
    case Right: return { s.x - w, s.y - h / 2, w, h };
    default: return { s.x, s.y - h / 2, w, h };
    }
}

// The names that a link's paths carry for an automatic route.
const QStringList AutoKinds = { "auto_ver_to_hor", "auto_hor_to_ver", "auto_hor_to_hor", "auto_ver_to_ver" };

Polyline AutoRoute(int kind, const Rect& a, const Rect& b, double out, double in)
{
    Polyline line;
    // The diagram's own AutomaticRoute lays the route between the two rectangles, and its points
    // are copied into a Polyline.
    for (const QPointF& p : AutomaticRoute(kind, QRectF(a.x, a.y, a.w, a.h), QRectF(b.x, b.y, b.w, b.h), out, in))
        line << Point { p.x(), p.y() };
    return line;
}

} // namespace scheme
