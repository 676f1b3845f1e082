#ifndef TARNEL_TOOLS_MAKE_SCHEME_TABLE_H
#define TARNEL_TOOLS_MAKE_SCHEME_TABLE_H

// The pipeline table as the generator reads it: its items with their
// pictures' places and captions, its flows with what the table fixes of
// their routes, and the measures of what the scene draws (captions, branch
// labels, the connectors' bodies).
#include <QMap>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

#include "tools/make_scheme_geometry.h"

namespace scheme {

// The faults found so far; the run fails when there is any.
void Fail(const QString& message);
const QStringList& Faults();
bool Failed();

// A connector's picture meets one route at the middle of each side.
const int Corners = 4;

// The picture sizes by item type.
extern const QMap<QString, QSize> PictureSizes;

// Names as the pictures show them: every "_" a blank.
QString DisplayText(const QString& name);
// The caption's box of a node as its picture lays it out; empty for connectors.
QSizeF CaptionSize(const QString& name, const QString& type);
// The box of a branch output's label.
QSizeF LabelSize(const QString& begin);

// Checks that the connectors' pictures show the body that routes are laid
// to (epc/EPCConnectorBody.h).
bool ReadBodies(const QString& directory);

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
    // Connectors whose outputs, or whose inputs, must not cross each other.
    bool Splits() const { return IsBranch() || type == QLatin1String("EPCAndFork"); }
    bool Gathers() const
    {
        return type == QLatin1String("EPCXorMerge") || type == QLatin1String("EPCOrMerge") || type == QLatin1String("EPCAndJoin");
    }
    int routes = 0;         // the flows that leave or enter it
    // A connector with more routes than its four corners, which takes the
    // others on points of its body's sides.
    bool Crowded() const { return IsConnector() && routes > Corners; }
};

// Whether a route that starts or ends at p meets the item's outline: a
// node's rectangle; a connector's body on the flat of a corner, or on a
// slanted side where the connector is crowded.
bool OnOutline(const Item& item, const Point& p);
// A route as the flow picture draws it, laid to its pictures' sides: where
// it meets a connector that is given, its end runs on to the body.
Polyline OnBodies(Polyline line, const Item* source, const Item* target);

// A flow's two items, by their places in the table.
struct Ends
{
    int source = -1;
    int target = -1;
};

struct Flow
{
    int source = -1;
    int target = -1;
    Ends Items() const { return { source, target }; }
    QString begin;
    int line = 0;
    // Fixed by the table: holder ("out" = source, "in" = target) and route
    // (an explicit one, "place" for an explicit one chosen here that places
    // the far item, "auto" for any automatic kind, or a kind's name).
    QString fixedHolder;
    QString fixedRoute;
    double fixedOffset = 0.5; // where a fixed explicit route meets its holder's side
    double fixedIn = -1;      // the offsets a fixed automatic route keeps, -1 for any
    double fixedOut = -1;
    bool Places() const { return fixedRoute == QLatin1String("place"); }
    bool FixedExplicit() const
    {
        return !fixedRoute.isEmpty() && !fixedRoute.startsWith(QLatin1String("auto")) && !Places();
    }
    // Chosen by the planner.
    bool tree = false;      // explicit route that places the far item
    bool sourceHolds = true;
    QString paths;
    // Where the route meets the side of its target (the document's
    // "out_offset") and of its source ("in_offset"), as fractions of it.
    double targetOffset = 0.5;
    double sourceOffset = 0.5;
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

bool ReadTable(const QString& path, Table* table);
// Topology rules that every scheme keeps, whatever its content.
void CheckTopology(const Table& t);

// The label of a branch output, as the flow picture places it by its first
// segment, in the size the label's text takes.
Rect LabelRect(const QString& begin, const Polyline& line);

// How close a label stands to its own route's first segment, and how far
// every other route must keep from it.
const double LabelReach = 20;
const double LabelClearance = 8;
// A label stands plainly on its own route: every other route keeps this
// much farther from it than its own.
const double LabelMargin = 8;

} // namespace scheme

#endif
