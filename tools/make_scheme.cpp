// Turns the pipeline table (resources/scheme/pipeline.table) into the scheme
// document that the diagram is built from, and checks the result.
//
// The table gives every item with the place of its picture and every flow by
// its two ends. This program adds the drawing geometry that the document
// needs: which end of each flow holds its link ("in" or "out"), the order of
// the links, and the route, explicit ("right:150") or automatic
// ("auto_ver_to_ver"). It then builds the diagram the way the scene does
// (the records walked in name order, a first-in first-out work list, items
// waiting for automatic routes, every item placed at the end of the route
// that first reaches it) and refuses to write a document in which pictures
// overlap, a route misses its pictures or runs through another one, an item
// is placed elsewhere than the table says, an item waits for ever, or a
// function's first registered input is an information flow (activation
// copies the state of the first input).
//
// It measures what the scene draws as the scene draws it: the captions of
// the nodes and the labels of the branch outputs are laid out by the
// diagram's own caption code (under the offscreen platform), and the
// connectors' bodies are read from their pictures. A route must start and
// end on its pictures' outlines (a connector's body, where its corners touch
// the picture's edges; a node's rectangle), and every caption and label must
// stand clear of every route, picture, caption and label; a label stands
// beside its own route's first segment.
//
// Usage: make_scheme TABLE PICTURES OUTPUT.xml [--dump GEOMETRY.txt] [--draft]
// (PICTURES: the directory of the connector pictures EPCXor.png, EPCOr.png
// and EPCAnd.png)
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTextDocument>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

#include "epc/EPCAutoRoutes.h"
#include "epc/EPCCaptions.h"

namespace {

// ------------------------------------------------------------------ failures

QStringList g_Errors;

void Fail(const QString& message)
{
    g_Errors << message;
}

// ------------------------------------------------------------------ geometry

struct Point
{
    double x = 0;
    double y = 0;
};

bool Same(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

bool Same(const Point& a, const Point& b)
{
    return Same(a.x, b.x) && Same(a.y, b.y);
}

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

bool Overlap(const Rect& a, const Rect& b)
{
    return a.x < b.Right() - 1e-6 && b.x < a.Right() - 1e-6 && a.y < b.Bottom() - 1e-6 && b.y < a.Bottom() - 1e-6;
}

bool OnEdge(const Rect& r, const Point& p)
{
    const bool inX = p.x > r.x - 1e-6 && p.x < r.Right() + 1e-6;
    const bool inY = p.y > r.y - 1e-6 && p.y < r.Bottom() + 1e-6;
    return (inX && (Same(p.y, r.y) || Same(p.y, r.Bottom()))) || (inY && (Same(p.x, r.x) || Same(p.x, r.Right())));
}

// True when the axis-parallel segment a-b runs through the inside of r.
bool Crosses(const Rect& r, const Point& a, const Point& b)
{
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return x1 > r.x + 1e-6 && x0 < r.Right() - 1e-6 && y1 > r.y + 1e-6 && y0 < r.Bottom() - 1e-6;
}

using Polyline = QVector<Point>;

// True when p lies on the side of r that a segment in `direction` leaves
// outwards, or enters from outside.
bool Leaves(const Rect& r, const Point& p, int direction)
{
    const bool inX = p.x > r.x - 1e-6 && p.x < r.Right() + 1e-6;
    const bool inY = p.y > r.y - 1e-6 && p.y < r.Bottom() + 1e-6;
    switch (direction) {
    case 0: return inX && Same(p.y, r.y);
    case 1: return inX && Same(p.y, r.Bottom());
    case 2: return inY && Same(p.x, r.Right());
    default: return inY && Same(p.x, r.x);
    }
}

bool Enters(const Rect& r, const Point& p, int direction)
{
    const int opposite[] = { 1, 0, 3, 2 };
    return Leaves(r, p, opposite[direction]);
}

// Scene directions of explicit routes.
enum Direction { Up = 0, Down = 1, Right = 2, Left = 3 };
const char* const DirectionWords[] = { "up", "down", "right", "left" };

struct Segment
{
    int length = 0;
    int direction = Up;
};

Point Step(const Point& p, int direction, double length)
{
    switch (direction) {
    case Up: return { p.x, p.y - length };
    case Down: return { p.x, p.y + length };
    case Right: return { p.x + length, p.y };
    default: return { p.x - length, p.y };
    }
}

// ------------------------------------------------------------------ the table

const QMap<QString, QSize> PictureSizes = {
    { "EPCEvent", { 200, 80 } },     { "EPCFunction", { 200, 80 } },  { "EPCInformation", { 200, 80 } },
    { "EPCXorBranch", { 80, 80 } },  { "EPCXorMerge", { 80, 80 } },   { "EPCOrBranch", { 80, 80 } },
    { "EPCOrMerge", { 80, 80 } },    { "EPCAndFork", { 80, 80 } },    { "EPCAndJoin", { 80, 80 } },
};

// ------------------------------------------------------------------ measures

QString DisplayText(const QString& name)
{
    return QString(name).replace(QLatin1Char('_'), QLatin1Char(' '));
}

// The caption's box of a node as its picture lays it out: events show their
// name up to the first "(", functions and information items their name with
// blanks. Connectors have none.
QSizeF CaptionSize(const QString& name, const QString& type)
{
    if (type != QLatin1String("EPCEvent") && type != QLatin1String("EPCFunction") && type != QLatin1String("EPCInformation"))
        return QSizeF();
    const QString text = type == QLatin1String("EPCEvent") ? name.section(QLatin1Char('('), 0, 0) : DisplayText(name);
    QTextDocument document;
    EPCLayOutCaption(&document, text, PictureSizes.value(type).width());
    return document.size();
}

QSizeF LabelSize(const QString& begin)
{
    static QMap<QString, QSizeF> sizes;
    if (!sizes.contains(begin)) {
        QTextDocument document;
        EPCLayOutLabel(&document, DisplayText(begin));
        sizes.insert(begin, document.size());
    }
    return sizes.value(begin);
}

// Where a connector's body touches each side of its picture (0 top, 1
// bottom, 2 right, 3 left), as fractions along the side from its left or top
// end: the opaque pixels along the picture's edge, in all three pictures.
struct Body
{
    double from[4] = { 0, 0, 0, 0 };
    double to[4] = { 1, 1, 1, 1 };
};

Body g_Body;

bool ReadBodies(const QString& directory)
{
    for (const char* name : { "EPCXor", "EPCOr", "EPCAnd" }) {
        const QImage picture(directory + QLatin1Char('/') + QLatin1String(name) + QLatin1String(".png"));
        if (picture.size() != QSize(80, 80)) {
            Fail(QStringLiteral("cannot read the connector picture %1 (80x80) in %2").arg(QLatin1String(name), directory));
            return false;
        }
        for (int side = 0; side < 4; ++side) {
            int first = -1, last = -1;
            for (int i = 0; i < 80; ++i) {
                const int x = side < 2 ? i : (side == 2 ? 79 : 0);
                const int y = side < 2 ? (side == 0 ? 0 : 79) : i;
                if (qAlpha(picture.pixel(x, y)) >= 128) {
                    first = first < 0 ? i : first;
                    last = i;
                }
            }
            if (first < 0) {
                Fail(QStringLiteral("the connector picture %1 does not reach side %2").arg(QLatin1String(name)).arg(side));
                return false;
            }
            g_Body.from[side] = std::max(g_Body.from[side], first / 80.0);
            g_Body.to[side] = std::min(g_Body.to[side], (last + 1) / 80.0);
        }
    }
    return true;
}

struct Item
{
    QString name;
    QString type;
    QString function;
    QString place;
    int line = 0;
    int previous = -1;      // the item on the table line above, for "^" places
    bool resolved = false;
    Rect rect;              // where the table puts the picture
    QSizeF caption;         // the caption's box at the picture's top left; empty for connectors
    Rect Caption() const { return { rect.x, rect.y, caption.width(), caption.height() }; }
    bool IsConnector() const { return caption.isEmpty(); }
    bool IsInformation() const { return type == QLatin1String("EPCInformation"); }
    bool IsFunction() const { return type == QLatin1String("EPCFunction"); }
    bool IsBranch() const { return type == QLatin1String("EPCXorBranch") || type == QLatin1String("EPCOrBranch"); }
};

// Whether a route that starts or ends at p meets the item's outline: a
// node's rectangle, or a connector's body where it touches the rectangle.
bool OnOutline(const Item& item, const Point& p)
{
    const Rect& r = item.rect;
    if (!OnEdge(r, p))
        return false;
    if (!item.IsConnector())
        return true;
    const int side = Same(p.y, r.y) ? 0 : Same(p.y, r.Bottom()) ? 1 : Same(p.x, r.Right()) ? 2 : 3;
    const double at = side < 2 ? (p.x - r.x) / r.w : (p.y - r.y) / r.h;
    return at > g_Body.from[side] - 1e-6 && at < g_Body.to[side] + 1e-6;
}

struct Flow
{
    int source = -1;
    int target = -1;
    QString begin;
    int line = 0;
    // Fixed by the table: holder ("out" = source, "in" = target) and route
    // (an explicit one, "place" for an explicit one chosen here that places
    // the far item, "auto" for any automatic kind, or a kind's name).
    QString fixedHolder;
    QString fixedRoute;
    bool Places() const { return fixedRoute == QLatin1String("place"); }
    bool FixedExplicit() const
    {
        return !fixedRoute.isEmpty() && !fixedRoute.startsWith(QLatin1String("auto")) && !Places();
    }
    // Chosen here.
    bool tree = false;      // explicit route that places the far item
    bool sourceHolds = true;
    QString paths;
    double outOffset = 0.5; // at the target
    double inOffset = 0.5;  // at the source
    Polyline route;         // as planned from the table's places
    Rect label;             // where the route puts the begin name, if any
};

struct Table
{
    double cellW = 300, cellH = 200, originX = 0, originY = 0;
    QVector<Item> items;
    QVector<Flow> flows;
    QMap<QString, int> index;
    int seed = -1;
};

bool ReadTable(const QString& path, Table* table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Fail(QStringLiteral("cannot read %1").arg(path));
        return false;
    }
    QTextStream in(&file);
    int lineNo = 0;
    int lastItem = -1;
    while (!in.atEnd()) {
        const QString raw = in.readLine();
        ++lineNo;
        const QString text = raw.section(QLatin1Char('#'), 0, 0).trimmed();
        if (text.isEmpty())
            continue;
        const QStringList f = text.split(QRegularExpression(QStringLiteral("\\s+")));
        const QString where = QStringLiteral("line %1: ").arg(lineNo);
        if (f[0] == QLatin1String("grid") && f.size() == 5) {
            table->cellW = f[1].toDouble();
            table->cellH = f[2].toDouble();
            table->originX = f[3].toDouble();
            table->originY = f[4].toDouble();
        } else if (f[0] == QLatin1String("item") && (f.size() == 4 || f.size() == 5)) {
            Item item;
            item.name = f[1];
            item.type = f[2];
            item.place = f[3];
            item.function = f.value(4);
            item.line = lineNo;
            item.previous = lastItem;
            if (!PictureSizes.contains(item.type))
                Fail(where + QStringLiteral("unknown type %1").arg(item.type));
            if (!item.function.isEmpty() && !item.IsBranch())
                Fail(where + QStringLiteral("only branches name a decision function"));
            if (table->index.contains(item.name))
                Fail(where + QStringLiteral("%1 is listed twice").arg(item.name));
            const QSize size = PictureSizes.value(item.type, QSize(200, 80));
            item.rect.w = size.width();
            item.rect.h = size.height();
            item.caption = CaptionSize(item.name, item.type);
            table->index.insert(item.name, table->items.size());
            lastItem = table->items.size();
            table->items << item;
        } else if (f[0] == QLatin1String("flow") && f.size() >= 3 && f.size() <= 5) {
            Flow flow;
            flow.line = lineNo;
            flow.source = table->index.value(f[1], -1);
            flow.target = table->index.value(f[2], -1);
            if (flow.source < 0 || flow.target < 0) {
                Fail(where + QStringLiteral("a flow end names no item listed above"));
                continue;
            }
            for (int i = 3; i < f.size(); ++i) {
                if (f[i].startsWith(QLatin1String("out:")) || f[i].startsWith(QLatin1String("in:"))) {
                    flow.fixedHolder = f[i].section(QLatin1Char(':'), 0, 0);
                    flow.fixedRoute = f[i].section(QLatin1Char(':'), 1);
                } else {
                    flow.begin = f[i];
                }
            }
            table->flows << flow;
        } else {
            Fail(where + QStringLiteral("cannot read \"%1\"").arg(raw.trimmed()));
        }
    }
    return g_Errors.isEmpty();
}

// Topology rules that every scheme keeps, whatever its content.
void CheckTopology(const Table& t)
{
    QSet<QPair<int, int>> pairs;
    QMap<int, QSet<QString>> beginNames;
    for (const Flow& flow : t.flows) {
        const QString where = QStringLiteral("line %1: ").arg(flow.line);
        const QPair<int, int> key(std::min(flow.source, flow.target), std::max(flow.source, flow.target));
        if (flow.source == flow.target)
            Fail(where + QStringLiteral("a flow from an item to itself"));
        if (pairs.contains(key))
            Fail(where + QStringLiteral("%1 and %2 are linked twice").arg(t.items[flow.source].name, t.items[flow.target].name));
        pairs.insert(key);
        if (!flow.begin.isEmpty()) {
            if (!t.items[flow.source].IsBranch())
                Fail(where + QStringLiteral("a begin name on a flow that leaves no branch"));
            else if (beginNames[flow.source].contains(flow.begin))
                Fail(where + QStringLiteral("two outputs of a branch share the begin name %1").arg(flow.begin));
            beginNames[flow.source].insert(flow.begin);
        }
        if (t.items[flow.source].IsInformation() && !t.items[flow.target].IsInformation()
            && !t.items[flow.target].IsFunction())
            Fail(where + QStringLiteral("an information item feeds %1, which is not a function").arg(t.items[flow.target].name));
    }
}

// ------------------------------------------------------------------ routes

QVector<Segment> ParsePaths(const QString& text)
{
    QVector<Segment> segments;
    const QStringList parts = text.split(QLatin1Char(':'));
    for (int i = 0; i < parts.size(); i += 2) {
        Segment s;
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

// An explicit route laid forwards from its source picture.
Polyline LayForward(const Rect& s, double in, const QVector<Segment>& segments)
{
    Point p;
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

// The same route laid backwards from its target picture.
Polyline LayBack(const Rect& e, double out, const QVector<Segment>& segments)
{
    Point p;
    switch (segments.last().direction) {
    case Up: p = { e.x + out * e.w, e.Bottom() }; break;
    case Down: p = { e.x + out * e.w, e.y }; break;
    case Right: p = { e.x, e.y + out * e.h }; break;
    default: p = { e.Right(), e.y + out * e.h }; break;
    }
    Polyline line { p };
    for (int i = segments.size() - 1; i >= 0; --i) {
        const int back[] = { Down, Up, Left, Right };
        line.prepend(p = Step(p, back[segments[i].direction], segments[i].length));
    }
    return line;
}

// Where a new far item goes: centred on the route's end that reaches it.
Rect PlaceTarget(const Point& e, int lastDirection, double w, double h)
{
    switch (lastDirection) {
    case Up: return { e.x - w / 2, e.y - h, w, h };
    case Down: return { e.x - w / 2, e.y, w, h };
    case Right: return { e.x, e.y - h / 2, w, h };
    default: return { e.x - w, e.y - h / 2, w, h };
    }
}

Rect PlaceSource(const Point& s, int firstDirection, double w, double h)
{
    switch (firstDirection) {
    case Up: return { s.x - w / 2, s.y, w, h };
    case Down: return { s.x - w / 2, s.y - h, w, h };
    case Right: return { s.x - w, s.y - h / 2, w, h };
    default: return { s.x, s.y - h / 2, w, h };
    }
}

const QStringList AutoKinds = { "auto_ver_to_hor", "auto_hor_to_ver", "auto_hor_to_hor", "auto_ver_to_ver" };

// The four automatic routes between the source A and the target B: the flow
// picture's own geometry.
Polyline AutoRoute(int kind, const Rect& a, const Rect& b, double out, double in)
{
    Polyline line;
    for (const QPointF& p : AutomaticRoute(kind, QRectF(a.x, a.y, a.w, a.h), QRectF(b.x, b.y, b.w, b.h), out, in))
        line << Point { p.x(), p.y() };
    return line;
}

// The direction of one segment, or -1 for a zero-length one.
int DirectionOf(const Point& a, const Point& b)
{
    if (Same(a, b))
        return -1;
    if (Same(a.x, b.x))
        return b.y < a.y ? Up : Down;
    return b.x > a.x ? Right : Left;
}

// The label of a branch output, as the flow picture places it by its first
// segment, in the size the label's text takes.
Rect LabelRect(const QString& begin, const Polyline& line)
{
    const QSizeF size = LabelSize(begin);
    const double w = size.width(), h = size.height();
    const Point p1 = line[0];
    switch (DirectionOf(line[0], line[1])) {
    case Right: return { p1.x + 20, p1.y - 50, w, h };
    case Left: return { p1.x - w - 20, p1.y - 50, w, h };
    case Up: return { p1.x - w / 2, p1.y - 75, w, h };
    case Down: return { p1.x - w / 2, p1.y + 50, w, h };
    default: return { 0, 0, w, h };
    }
}

// The distance between a rectangle and an axis-parallel segment; 0 when
// they touch or cross.
double Distance(const Rect& r, const Point& a, const Point& b)
{
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    const double dx = std::max({ 0.0, r.x - x1, x0 - r.Right() });
    const double dy = std::max({ 0.0, r.y - y1, y0 - r.Bottom() });
    return std::hypot(dx, dy);
}

double Distance(const Rect& r, const Polyline& line)
{
    double best = std::numeric_limits<double>::max();
    for (int k = 1; k < line.size(); ++k)
        best = std::min(best, Distance(r, line[k - 1], line[k]));
    return best;
}

bool CrossesAny(const Rect& r, const Polyline& line)
{
    for (int k = 1; k < line.size(); ++k)
        if (Crosses(r, line[k - 1], line[k]))
            return true;
    return false;
}

// How close a label stands to its own route's first segment, and how far
// every other route must keep from it.
const double LabelReach = 20;
const double LabelClearance = 8;

// ------------------------------------------------------------------ planning

class Planner
{
public:
    explicit Planner(Table* table) : t(*table) {}

    bool ResolvePlaces();
    void ChooseTree();
    void ChooseHolders();
    void ChooseRoutes();
    bool HoldInputs(const QString& function);

private:
    bool ResolveOne(int i);
    double Cost(const Flow& flow, const Polyline& line) const;
    bool ValidRoute(const Flow& flow, const Polyline& line) const;
    QVector<Polyline> ExplicitCandidates(const Flow& flow) const;
    static QVector<Segment> ToSegments(const Polyline& line);

    Table& t;
    QVector<int> m_Parent;           // tree parent of each item, -1 for the seed
    QVector<int> m_CreationOrder;    // position of each item in the walk's creation order
    QVector<const Flow*> m_Laid;     // routes chosen so far
};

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
    return g_Errors.isEmpty();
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
    if (place == QLatin1String("route")) {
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
                item.rect = PlaceTarget(LayForward(h, 0.5, segments).last(), segments.last().direction, item.rect.w, item.rect.h);
            else
                item.rect = PlaceSource(LayBack(h, 0.5, segments).first(), segments.first().direction, item.rect.w, item.rect.h);
            item.resolved = true;
            return true;
        }
        return false;
    }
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
        int best = -1;
        double bestWeight = std::numeric_limits<double>::max();
        for (int f = 0; f < t.flows.size(); ++f) {
            const Flow& flow = t.flows[f];
            if (in[flow.source] == in[flow.target])
                continue;
            const int parent = in[flow.source] ? flow.source : flow.target;
            const int child = in[flow.source] ? flow.target : flow.source;
            double weight;
            if (!flow.fixedRoute.isEmpty() && !flow.FixedExplicit() && !flow.Places()) {
                continue;
            } else if (flow.FixedExplicit() || flow.Places()) {
                const int holder = flow.fixedHolder == QLatin1String("out") ? flow.source : flow.target;
                if (holder != parent)
                    continue;
                weight = -1;
            } else {
                if (t.items[parent].IsInformation() && t.items[child].IsFunction() && child == flow.target)
                    continue;
                const Point a = t.items[parent].rect.Centre(), b = t.items[child].rect.Centre();
                weight = std::fabs(a.x - b.x) / t.cellW + std::fabs(a.y - b.y) / t.cellH;
            }
            if (weight < bestWeight - 1e-9) {
                bestWeight = weight;
                best = f;
            }
        }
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

QVector<Segment> Planner::ToSegments(const Polyline& line)
{
    QVector<Segment> segments;
    for (int i = 1; i < line.size(); ++i) {
        Segment s;
        s.direction = DirectionOf(line[i - 1], line[i]);
        s.length = int(std::lround(std::fabs(line[i].x - line[i - 1].x) + std::fabs(line[i].y - line[i - 1].y)));
        segments << s;
    }
    return segments;
}

// A route is usable when every segment has a length and its ends leave and
// enter their pictures' outlines from outside.
bool Planner::ValidRoute(const Flow& flow, const Polyline& line) const
{
    if (line.size() < 2)
        return false;
    const Rect& s = t.items[flow.source].rect;
    const Rect& e = t.items[flow.target].rect;
    if (!OnOutline(t.items[flow.source], line.first()) || !OnOutline(t.items[flow.target], line.last()))
        return false;
    for (int i = 1; i < line.size(); ++i)
        if (DirectionOf(line[i - 1], line[i]) < 0)
            return false;
    if (!Leaves(s, line[0], DirectionOf(line[0], line[1]))
        || !Enters(e, line.last(), DirectionOf(line[line.size() - 2], line.last())))
        return false;
    if (Crosses(s, line[0], line[1]) || Crosses(e, line[line.size() - 2], line.last()))
        return false;
    return true;
}

// What a route costs: a fault of the layout (through a picture or a
// caption, a label in the way or off its route) outweighs everything else;
// then segments it shares with routes already chosen, arrow tips or starts
// on the same point, its number of bends and its length, in falling weight.
double Planner::Cost(const Flow& flow, const Polyline& line) const
{
    const double Fault = 10000;
    double cost = 0;
    const bool labelled = !flow.begin.isEmpty();
    const Rect label = labelled ? LabelRect(flow.begin, line) : Rect();
    for (int i = 0; i < t.items.size(); ++i) {
        const Item& item = t.items[i];
        if (CrossesAny(item.rect, line))
            cost += (i == flow.source || i == flow.target) ? 2 * Fault : Fault;
        if (!item.IsConnector() && CrossesAny(item.Caption(), line))
            cost += Fault;
        if (labelled && (Overlap(label, item.rect) || (!item.IsConnector() && Overlap(label, item.Caption()))))
            cost += Fault;
    }
    if (labelled && (CrossesAny(label, line) || Distance(label, line[0], line[1]) > LabelReach))
        cost += Fault;
    for (const Flow* other : m_Laid) {
        const Polyline& o = other->route;
        if (!other->begin.isEmpty() && Distance(other->label, line) < LabelClearance)
            cost += Fault;
        if (labelled && (Distance(label, o) < LabelClearance || (!other->begin.isEmpty() && Overlap(label, other->label))))
            cost += Fault;
        if (Same(o.first(), line.first()) || Same(o.last(), line.last()) || Same(o.first(), line.last())
            || Same(o.last(), line.first()))
            cost += 1500;
        for (int k = 1; k < line.size(); ++k)
            for (int j = 1; j < o.size(); ++j) {
                const Point a0 = line[k - 1], a1 = line[k], b0 = o[j - 1], b1 = o[j];
                const bool hor = Same(a0.y, a1.y) && Same(b0.y, b1.y) && Same(a0.y, b0.y);
                const bool ver = Same(a0.x, a1.x) && Same(b0.x, b1.x) && Same(a0.x, b0.x);
                if (hor && std::min(std::max(a0.x, a1.x), std::max(b0.x, b1.x)) - std::max(std::min(a0.x, a1.x), std::min(b0.x, b1.x)) > 1)
                    cost += 800;
                if (ver && std::min(std::max(a0.y, a1.y), std::max(b0.y, b1.y)) - std::max(std::min(a0.y, a1.y), std::min(b0.y, b1.y)) > 1)
                    cost += 800;
            }
    }
    cost += 100 * (line.size() - 2);
    for (int k = 1; k < line.size(); ++k)
        cost += (std::fabs(line[k].x - line[k - 1].x) + std::fabs(line[k].y - line[k - 1].y)) / 100;
    return cost;
}

// Explicit routes from the standing parent to its new child, in flow order
// (source to target): straight, one bend, or two bends through the gap
// between the pictures. The child is met in the middle of a side; the
// parent's side may be met off centre.
QVector<Polyline> Planner::ExplicitCandidates(const Flow& flow) const
{
    const Rect s = t.items[flow.source].rect, e = t.items[flow.target].rect;
    const bool parentIsSource = flow.sourceHolds;
    const double offsets[] = { 0.5, 0.3, 0.7, 0.2, 0.8, 0.45, 0.55 };
    QVector<Polyline> result;
    // The point where the route meets a side of the source (side 0 top,
    // 1 bottom, 2 right, 3 left) at the fraction `at`, and likewise the target.
    auto sidePoint = [](const Rect& r, int side, double at) -> Point {
        switch (side) {
        case 0: return { r.x + at * r.w, r.y };
        case 1: return { r.x + at * r.w, r.Bottom() };
        case 2: return { r.Right(), r.y + at * r.h };
        default: return { r.x, r.y + at * r.h };
        }
    };
    for (double off : offsets) {
        const double sAt = parentIsSource ? off : 0.5, eAt = parentIsSource ? 0.5 : off;
        for (int ss = 0; ss < 4; ++ss)
            for (int es = 0; es < 4; ++es) {
                const Point a = sidePoint(s, ss, sAt), b = sidePoint(e, es, eAt);
                const bool aVer = ss < 2, bVer = es < 2;
                // Leaving: up, down, right, left by the side; arriving the
                // other way round. A first leg of 20 or 40 turns before a
                // branch's label.
                const double out = ss == 0 || ss == 3 ? -1 : 1;
                const double into = es == 0 || es == 3 ? -1 : 1;
                if (aVer && bVer) {
                    if (Same(a.x, b.x))
                        result << Polyline { a, b };
                    for (double ym : { (a.y + b.y) / 2, a.y + out * 60, b.y + into * 60, a.y + out * 20, a.y + out * 40 })
                        result << Polyline { a, { a.x, ym }, { b.x, ym }, b };
                } else if (!aVer && !bVer) {
                    if (Same(a.y, b.y))
                        result << Polyline { a, b };
                    for (double xm : { (a.x + b.x) / 2, a.x + out * 50, b.x + into * 50, a.x + out * 20 })
                        result << Polyline { a, { xm, a.y }, { xm, b.y }, b };
                } else if (aVer) {
                    result << Polyline { a, { a.x, b.y }, b };
                    for (double leg : { 20.0, 40.0 })
                        for (double xm : { (a.x + b.x) / 2, b.x + into * 40 })
                            result << Polyline { a, { a.x, a.y + out * leg }, { xm, a.y + out * leg }, { xm, b.y }, b };
                } else {
                    result << Polyline { a, { b.x, a.y }, b };
                    for (double leg : { 20.0, 40.0 })
                        for (double ym : { (a.y + b.y) / 2, b.y + into * 40 })
                            result << Polyline { a, { a.x + out * leg, a.y }, { a.x + out * leg, ym }, { b.x, ym }, b };
                }
            }
    }
    // Keep integral lengths only: the document writes them as integers.
    QVector<Polyline> integral;
    for (const Polyline& line : result) {
        bool ok = true;
        for (const Point& q : line)
            ok = ok && Same(q.x, std::round(q.x)) && Same(q.y, std::round(q.y));
        if (ok)
            integral << line;
    }
    return integral;
}

void Planner::ChooseRoutes()
{
    // The tree's routes first (they place the items), then the automatic ones.
    for (int pass = 0; pass < 2; ++pass)
        for (Flow& flow : t.flows) {
            if (flow.tree != (pass == 0))
                continue;
            double best = std::numeric_limits<double>::max();
            if (flow.FixedExplicit()) {
                const QVector<Segment> segments = ParsePaths(flow.fixedRoute);
                flow.paths = flow.fixedRoute;
                flow.route = flow.sourceHolds ? LayForward(t.items[flow.source].rect, 0.5, segments)
                                              : LayBack(t.items[flow.target].rect, 0.5, segments);
            } else if (flow.tree) {
                for (const Polyline& line : ExplicitCandidates(flow)) {
                    if (!ValidRoute(flow, line))
                        continue;
                    const double cost = Cost(flow, line);
                    if (cost < best) {
                        best = cost;
                        flow.route = line;
                    }
                }
                if (flow.route.isEmpty()) {
                    Fail(QStringLiteral("line %1: no explicit route fits").arg(flow.line));
                    continue;
                }
                const QVector<Segment> segments = ToSegments(flow.route);
                flow.paths = PathsText(segments);
                // The offset at the standing end, as a fraction of its side.
                const Rect& p = flow.sourceHolds ? t.items[flow.source].rect : t.items[flow.target].rect;
                const Point at = flow.sourceHolds ? flow.route.first() : flow.route.last();
                // A route that leaves or arrives upwards or downwards meets a
                // top or bottom side, where the fraction runs along x.
                const int side = flow.sourceHolds ? segments.first().direction : segments.last().direction;
                const double fraction = side < 2 ? (at.x - p.x) / p.w : (at.y - p.y) / p.h;
                (flow.sourceHolds ? flow.inOffset : flow.outOffset) = fraction;
            } else {
                const QString fixedKind = AutoKinds.contains(flow.fixedRoute) ? flow.fixedRoute : QString();
                for (int kind = 1; kind <= 4; ++kind) {
                    if (!fixedKind.isEmpty() && AutoKinds[kind - 1] != fixedKind)
                        continue;
                    for (double out : { 0.5, 0.3, 0.7, 0.2, 0.8, 0.45, 0.55 })
                        for (double in : { 0.5, 0.3, 0.7, 0.45, 0.55 }) {
                            const Polyline line = AutoRoute(kind, t.items[flow.source].rect, t.items[flow.target].rect, out, in);
                            if (!ValidRoute(flow, line))
                                continue;
                            const double cost = Cost(flow, line) + (out != 0.5 ? 5 : 0) + (in != 0.5 ? 5 : 0);
                            if (cost < best - 1e-9) {
                                best = cost;
                                flow.route = line;
                                flow.paths = AutoKinds[kind - 1];
                                flow.outOffset = out;
                                flow.inOffset = in;
                            }
                        }
                }
                if (flow.route.isEmpty()) {
                    Fail(QStringLiteral("line %1: no automatic route lands on both pictures").arg(flow.line));
                    continue;
                }
            }
            if (!flow.begin.isEmpty())
                flow.label = LabelRect(flow.begin, flow.route);
            m_Laid << &flow;
        }
}

// ------------------------------------------------------------------ document

struct Link
{
    QString direction, name, paths, outOffset, inOffset, begin;
};

struct Record
{
    QString name, type, x, y, function;
    QVector<Link> links;
};

QString Number(double v)
{
    return QString::number(v, 'g', 6);
}

// The links of each item: what it holds, control inputs first, then
// information inputs, then the rest, each group in table order.
QMap<QString, Record> MakeRecords(const Table& t)
{
    QMap<QString, Record> records;
    for (const Item& item : t.items) {
        Record r;
        r.name = item.name;
        r.type = item.type;
        r.function = item.function;
        if (&item == &t.items[t.seed]) {
            r.x = Number(item.rect.x);
            r.y = Number(item.rect.y);
        }
        records.insert(item.name, r);
    }
    for (int group = 0; group < 3; ++group)
        for (const Flow& flow : t.flows) {
            const bool info = t.items[flow.source].IsInformation() || t.items[flow.target].IsInformation();
            const int g = flow.sourceHolds ? 2 : (info ? 1 : 0);
            if (g != group)
                continue;
            Link link;
            link.direction = flow.sourceHolds ? QStringLiteral("out") : QStringLiteral("in");
            link.name = t.items[flow.sourceHolds ? flow.target : flow.source].name;
            link.paths = flow.paths;
            if (!Same(flow.outOffset, 0.5))
                link.outOffset = Number(flow.outOffset);
            if (!Same(flow.inOffset, 0.5))
                link.inOffset = Number(flow.inOffset);
            link.begin = flow.begin;
            records[t.items[flow.sourceHolds ? flow.source : flow.target].name].links << link;
        }
    return records;
}

QString Escape(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    s.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    s.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    s.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return s;
}

QByteArray WriteDocument(const Table& t, const QMap<QString, Record>& records)
{
    QString out;
    QTextStream s(&out);
    s << "<!DOCTYPE tarnel-scheme-file>\n<tarnel_scheme>\n <item_list>\n";
    for (const Item& item : t.items) {
        const Record& r = records[item.name];
        s << "  <item name=\"" << Escape(r.name) << "\" type=\"" << r.type << "\" x=\"" << r.x << "\" y=\"" << r.y << "\"";
        if (!r.function.isEmpty())
            s << " function=\"" << Escape(r.function) << "\"";
        if (r.links.isEmpty()) {
            s << "/>\n";
            continue;
        }
        s << ">\n";
        for (const Link& l : r.links) {
            s << "   <next direction=\"" << l.direction << "\" name=\"" << Escape(l.name) << "\" paths=\"" << l.paths << "\"";
            if (!l.outOffset.isEmpty())
                s << " out_offset=\"" << l.outOffset << "\"";
            if (!l.inOffset.isEmpty())
                s << " in_offset=\"" << l.inOffset << "\"";
            if (!l.begin.isEmpty())
                s << " flow_begin_name=\"" << Escape(l.begin) << "\"";
            s << "/>\n";
        }
        s << "  </item>\n";
    }
    s << " </item_list>\n</tarnel_scheme>\n";
    s.flush();
    return out.toUtf8();
}

// ------------------------------------------------------------------ the walk

struct Built
{
    QMap<QString, Rect> pictures;     // created items, by name
    struct Drawn
    {
        QString source, target, begin;
        bool info = false;
        QVector<Polyline> layings;
    };
    QVector<Drawn> flows;
    int waits = 0;
    QStringList informationFirst;     // functions whose first input is an information flow
};

// The item of that name where the walk has put its picture.
Item Placed(const Table& t, const Built& b, const QString& name)
{
    Item item = t.items.value(t.index.value(name, -1));
    item.rect = b.pictures.value(name);
    return item;
}

// Builds the diagram from the records exactly as the scene does, and checks
// every rule of a correct layout on the way.
Built Walk(const Table& t, const QMap<QString, Record>& records)
{
    Built b;
    QMap<QString, QVector<bool>> inputs; // per function: registered inputs, true for information flows
    QList<const Record*> work;
    for (const Record& r : records) {
        if (r.x.isEmpty() || r.y.isEmpty())
            continue;
        const QSize size = PictureSizes.value(r.type);
        const int x = r.x.toInt(), y = r.y.toInt();
        b.pictures.insert(r.name, Rect { x > 0 && y > 0 ? double(x) : 0, x > 0 && y > 0 ? double(y) : 0,
                                         double(size.width()), double(size.height()) });
        work << &r;
    }
    int idle = 0;
    while (!work.isEmpty()) {
        const Record* current = work.takeFirst();
        bool waits = false;
        for (const Link& l : current->links)
            waits = waits || (l.paths.startsWith(QLatin1String("auto")) && !b.pictures.contains(l.name));
        if (waits) {
            work << current;
            ++b.waits;
            if (++idle > work.size()) {
                Fail(QStringLiteral("%1 waits for ever for an automatic route").arg(current->name));
                return b;
            }
            continue;
        }
        idle = 0;
        for (const Link& l : current->links) {
            const auto found = records.constFind(l.name);
            if (found == records.cend()) {
                Fail(QStringLiteral("%1 links to %2, which is no item").arg(current->name, l.name));
                continue;
            }
            const Record& far = *found;
            const bool out = l.direction == QLatin1String("out");
            const bool isNew = !b.pictures.contains(far.name);
            const QSize size = PictureSizes.value(far.type);
            if (isNew)
                b.pictures.insert(far.name, Rect { 0, 0, double(size.width()), double(size.height()) });
            Built::Drawn d;
            d.source = out ? current->name : far.name;
            d.target = out ? far.name : current->name;
            d.begin = l.begin;
            d.info = far.type == QLatin1String("EPCInformation") || current->type == QLatin1String("EPCInformation");
            const Record& source = out ? *current : far;
            if ((out ? far : *current).type == QLatin1String("EPCFunction"))
                inputs[d.target] << (source.type == QLatin1String("EPCInformation"));
            const double outOffset = l.outOffset.isEmpty() ? 0.5 : l.outOffset.toDouble();
            const double inOffset = l.inOffset.isEmpty() ? 0.5 : l.inOffset.toDouble();
            const int kind = AutoKinds.indexOf(l.paths) + 1;
            const bool sourceStands = !(isNew && !out);
            const bool targetStands = !(isNew && out);
            const QString key = d.source + QLatin1Char('_') + d.target;
            if (kind > 0) {
                d.layings << AutoRoute(kind, b.pictures[d.source], b.pictures[d.target], outOffset, inOffset);
            } else {
                const QVector<Segment> segments = ParsePaths(l.paths);
                if (targetStands)
                    d.layings << LayBack(b.pictures[d.target], outOffset, segments);
                if (sourceStands)
                    d.layings << LayForward(b.pictures[d.source], inOffset, segments);
                if (d.layings.size() == 2)
                    Fail(QStringLiteral("the explicit route %1 joins two standing items and draws two arrows").arg(key));
                if (isNew) {
                    const Polyline& line = d.layings.first();
                    b.pictures[far.name] = out ? PlaceTarget(line.last(), segments.last().direction, size.width(), size.height())
                                               : PlaceSource(line.first(), segments.first().direction, size.width(), size.height());
                }
            }
            for (const Polyline& line : d.layings)
                if (!OnOutline(Placed(t, b, d.source), line.first()) || !OnOutline(Placed(t, b, d.target), line.last()))
                    Fail(QStringLiteral("the route of %1 misses its pictures' outlines").arg(key));
            b.flows << d;
            if (isNew)
                work << &far;
        }
    }
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it)
        if (it.value().first() && it.value().contains(false))
            b.informationFirst << it.key();
    for (const Item& item : t.items) {
        if (!b.pictures.contains(item.name)) {
            Fail(QStringLiteral("%1 is never placed").arg(item.name));
            continue;
        }
        const Rect& r = b.pictures[item.name];
        if (!Same(r.x, item.rect.x) || !Same(r.y, item.rect.y))
            Fail(QStringLiteral("%1 stands at %2,%3 instead of %4,%5").arg(item.name).arg(r.x).arg(r.y).arg(item.rect.x).arg(item.rect.y));
    }
    return b;
}

struct Summary
{
    int overlaps = 0, throughNodes = 0;
    int captions = 0, captionsClear = 0, labels = 0, labelsClear = 0, ends = 0, tipsOn = 0, startsOn = 0;
    QStringList through;      // the flows whose routes run through a node
    Rect extent;
};

// Measures the diagram as the walk built it and fails on every fault: pictures
// that overlap, routes through a picture that is none of their ends,
// captions and labels that are not clear, labels away from their own
// routes, route ends off their outlines.
Summary Measure(const Table& t, const Built& b)
{
    Summary s;
    const QVector<QString> names = b.pictures.keys().toVector();
    for (int i = 0; i < names.size(); ++i)
        for (int j = i + 1; j < names.size(); ++j)
            if (Overlap(b.pictures[names[i]], b.pictures[names[j]])) {
                ++s.overlaps;
                Fail(QStringLiteral("%1 and %2 overlap").arg(names[i], names[j]));
            }
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    auto grow = [&](const Rect& r) {
        x0 = std::min(x0, r.x); y0 = std::min(y0, r.y); x1 = std::max(x1, r.Right()); y1 = std::max(y1, r.Bottom());
    };
    QMap<QString, Rect> captions;
    for (const QString& name : names) {
        const Item placed = Placed(t, b, name);
        grow(placed.rect);
        if (!placed.IsConnector())
            captions.insert(name, placed.Caption());
    }
    struct Label { Rect box; int flow; };
    QVector<Label> labels;
    for (int f = 0; f < b.flows.size(); ++f) {
        const Built::Drawn& d = b.flows[f];
        for (const Polyline& line : d.layings) {
            for (const Point& p : line)
                grow({ p.x, p.y, 0, 0 });
            ++s.ends;
            s.startsOn += OnOutline(Placed(t, b, d.source), line.first()) ? 1 : 0;
            s.tipsOn += OnOutline(Placed(t, b, d.target), line.last()) ? 1 : 0;
        }
        if (!d.begin.isEmpty())
            labels << Label { LabelRect(d.begin, d.layings.first()), f };
        bool through = false;
        for (auto it = b.pictures.cbegin(); it != b.pictures.cend(); ++it)
            for (const Polyline& line : d.layings)
                through = through || (it.key() != d.source && it.key() != d.target && CrossesAny(it.value(), line));
        if (through) {
            ++s.throughNodes;
            s.through << d.source + QLatin1Char('_') + d.target;
            Fail(QStringLiteral("the route of %1_%2 runs through a picture").arg(d.source, d.target));
        }
    }
    for (const Label& l : labels)
        grow(l.box);
    for (auto c = captions.cbegin(); c != captions.cend(); ++c) {
        QStringList faults;
        for (const Built::Drawn& d : b.flows)
            for (const Polyline& line : d.layings)
                if (CrossesAny(c.value(), line))
                    faults << QStringLiteral("the route of %1_%2").arg(d.source, d.target);
        for (auto o = b.pictures.cbegin(); o != b.pictures.cend(); ++o)
            if (o.key() != c.key() && (Overlap(c.value(), o.value()) || (captions.contains(o.key()) && Overlap(c.value(), captions[o.key()]))))
                faults << o.key();
        for (const Label& l : labels)
            if (Overlap(c.value(), l.box))
                faults << QStringLiteral("the label %1").arg(b.flows[l.flow].begin);
        ++s.captions;
        s.captionsClear += faults.isEmpty() ? 1 : 0;
        if (!faults.isEmpty())
            Fail(QStringLiteral("the caption of %1 is not clear of %2").arg(c.key(), faults.join(QStringLiteral(", "))));
    }
    for (const Label& l : labels) {
        const Built::Drawn& own = b.flows[l.flow];
        const QString key = own.source + QLatin1Char('_') + own.target;
        QStringList faults;
        for (int f = 0; f < b.flows.size(); ++f)
            for (const Polyline& line : b.flows[f].layings)
                if (f == l.flow ? CrossesAny(l.box, line) : Distance(l.box, line) < LabelClearance)
                    faults << QStringLiteral("the route of %1_%2").arg(b.flows[f].source, b.flows[f].target);
        for (auto o = b.pictures.cbegin(); o != b.pictures.cend(); ++o)
            if (Overlap(l.box, o.value()) || (captions.contains(o.key()) && Overlap(l.box, captions[o.key()])))
                faults << o.key();
        for (const Label& other : labels)
            if (other.flow != l.flow && Overlap(l.box, other.box))
                faults << QStringLiteral("the label %1").arg(b.flows[other.flow].begin);
        const Polyline& line = own.layings.first();
        if (Distance(l.box, line[0], line[1]) > LabelReach)
            faults << QStringLiteral("its distance from its route");
        ++s.labels;
        s.labelsClear += faults.isEmpty() ? 1 : 0;
        if (!faults.isEmpty())
            Fail(QStringLiteral("the label %1 of %2 is not clear of %3").arg(own.begin, key, faults.join(QStringLiteral(", "))));
    }
    s.extent = { x0, y0, x1 - x0, y1 - y0 };
    return s;
}

void Dump(const QString& path, const Built& b, const QStringList& through)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    QTextStream s(&file);
    for (const QString& key : through)
        s << "through " << key << '\n';
    for (auto it = b.pictures.cbegin(); it != b.pictures.cend(); ++it)
        s << "node " << it.value().x << ' ' << it.value().y << ' ' << it.value().w << ' ' << it.value().h << ' ' << it.key() << '\n';
    for (const Built::Drawn& d : b.flows)
        for (const Polyline& line : d.layings) {
            s << (d.info ? "info" : "flow");
            for (const Point& p : line)
                s << ' ' << p.x << ' ' << p.y;
            s << ' ' << d.source << '_' << d.target << '\n';
            if (!d.begin.isEmpty()) {
                const Rect c = LabelRect(d.begin, line);
                s << "label " << c.x << ' ' << c.y << ' ' << c.w << ' ' << c.h << ' ' << d.begin << '\n';
            }
        }
}

int Report()
{
    for (const QString& e : g_Errors)
        std::fprintf(stderr, "make_scheme: error: %s\n", qPrintable(e));
    return g_Errors.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // The texts are laid out as the scene lays them out, with the fonts that
    // fontconfig gives, without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform's own notes (no runtime directory, say) are not the
    // layout's business; the generator reports on stderr itself.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    // --draft: write the document even when the layout breaks a rule, to look
    // at it while the table is being edited; the run still fails.
    const bool draft = args.removeAll(QStringLiteral("--draft")) > 0;
    if (args.size() != 4 && !(args.size() == 6 && args[4] == QLatin1String("--dump"))) {
        std::fprintf(stderr, "usage: make_scheme TABLE PICTURES OUTPUT.xml [--dump GEOMETRY.txt] [--draft]\n");
        return 2;
    }
    Table table;
    if (!ReadBodies(args[2]) || !ReadTable(args[1], &table))
        return Report();
    CheckTopology(table);
    Planner planner(&table);
    if (!planner.ResolvePlaces())
        return Report();
    planner.ChooseTree();
    if (!g_Errors.isEmpty())
        return Report();
    planner.ChooseHolders();
    planner.ChooseRoutes();
    if (!g_Errors.isEmpty())
        return Report();
    QMap<QString, Record> records = MakeRecords(table);
    Built built = Walk(table, records);
    for (bool changed = true; changed && g_Errors.isEmpty() && !built.informationFirst.isEmpty();) {
        changed = false;
        for (const QString& function : built.informationFirst)
            changed = planner.HoldInputs(function) || changed;
        records = MakeRecords(table);
        built = Walk(table, records);
    }
    for (const QString& function : built.informationFirst)
        Fail(QStringLiteral("%1 registers an information input before its control input").arg(function));
    const Summary summary = Measure(table, built);
    if (args.size() == 6)
        Dump(args[5], built, summary.through);
    std::printf("make_scheme: captions clear %d of %d, labels clear %d of %d, arrow tips on their outline %d of %d, "
                "route starts on their outline %d of %d\n",
                summary.captionsClear, summary.captions, summary.labelsClear, summary.labels, summary.tipsOn, summary.ends,
                summary.startsOn, summary.ends);
    if (!g_Errors.isEmpty() && !draft)
        return Report();

    int in = 0, out = 0, autos = 0, info = 0;
    for (const Record& r : records)
        for (const Link& l : r.links) {
            (l.direction == QLatin1String("in") ? in : out) += 1;
            autos += l.paths.startsWith(QLatin1String("auto")) ? 1 : 0;
        }
    for (const Built::Drawn& d : built.flows)
        info += d.info ? 1 : 0;
    QSaveFile file(args[3]);
    if (!file.open(QIODevice::WriteOnly) || file.write(WriteDocument(table, records)) < 0 || !file.commit()) {
        Fail(QStringLiteral("cannot write %1").arg(args[3]));
        return Report();
    }
    if (!g_Errors.isEmpty())
        return Report();
    std::printf("make_scheme: %d items, %d flows (%d information, %d control; %d \"in\", %d \"out\"; %d automatic, %d waits); "
                "overlaps %d, routes through nodes %d; extent %gx%g at %g,%g\n",
                int(table.items.size()), int(built.flows.size()), info, int(built.flows.size()) - info, in, out, autos,
                built.waits, summary.overlaps, summary.throughNodes, summary.extent.w, summary.extent.h, summary.extent.x,
                summary.extent.y);
    return 0;
}
