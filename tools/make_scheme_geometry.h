#ifndef TARNEL_TOOLS_MAKE_SCHEME_GEOMETRY_H
#define TARNEL_TOOLS_MAKE_SCHEME_GEOMETRY_H

// The plain geometry of the scheme generator: points, rectangles, routes of
// axis-parallel segments, and the layings of explicit and automatic routes
// as the flow pictures lay them.
#include <QString>
#include <QStringList>
#include <QVector>

namespace scheme {

struct Point
{
    double x = 0;
    double y = 0;
};

bool Same(double a, double b);
bool Same(const Point& a, const Point& b);

struct Rect
{
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    double Right() const { return x + w; }
    double Bottom() const { return y + h; }
    Point Centre() const { return { x + w / 2, y + h / 2 }; }
};

bool Overlap(const Rect& a, const Rect& b);
bool OnEdge(const Rect& r, const Point& p);
// True when the axis-parallel segment a-b runs through the inside of r.
bool Crosses(const Rect& r, const Point& a, const Point& b);

using Polyline = QVector<Point>;

bool CrossesAny(const Rect& r, const Polyline& line);
// The distance between a rectangle and an axis-parallel segment or a
// route; 0 when they touch or cross.
double Distance(const Rect& r, const Point& a, const Point& b);
double Distance(const Rect& r, const Polyline& line);

// Scene directions of explicit routes.
enum Direction { Up = 0, Down = 1, Right = 2, Left = 3 };

// True when p lies on the side of r that a segment in `direction` leaves
// outwards, or enters from outside.
bool Leaves(const Rect& r, const Point& p, int direction);
bool Enters(const Rect& r, const Point& p, int direction);
// The direction of one segment, or -1 for a zero-length one.
int DirectionOf(const Point& a, const Point& b);

struct Segment
{
    int length = 0;
    int direction = Up;
};

Point Step(const Point& p, int direction, double length);
QVector<Segment> ParsePaths(const QString& text);
QString PathsText(const QVector<Segment>& segments);
// The segments of a route whose points are given.
QVector<Segment> ToSegments(const Polyline& line);

// An explicit route laid forwards from its source picture, and the same
// route laid backwards from its target picture.
Polyline LayForward(const Rect& s, double in, const QVector<Segment>& segments);
Polyline LayBack(const Rect& e, double out, const QVector<Segment>& segments);

// Where a new far item goes: centred on the route's end that reaches it.
Rect PlaceTarget(const Point& e, int lastDirection, double w, double h);
Rect PlaceSource(const Point& s, int firstDirection, double w, double h);

// The names of the automatic kinds 1 to 4, in order.
extern const QStringList AutoKinds;
// The four automatic routes between the source A and the target B: the flow
// picture's own geometry.
Polyline AutoRoute(int kind, const Rect& a, const Rect& b, double out, double in);

} // namespace scheme

#endif
