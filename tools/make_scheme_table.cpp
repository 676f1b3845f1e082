/*
 * Reads the pipeline table file into items and flows and measures what the scene draws. Captions
 * and branch labels are sized by laying them out in a QTextDocument, and the connector pictures
 * are checked against the body geometry that routes end on. Route ends are tested against item
 * outlines and run onto connector bodies. Faults go into one file-wide list rather than stopping
 * the run, so reading, checking and measuring all report into it and any fault fails the run.
 */
#include "tools/make_scheme_table.h"

#include <QFile>
#include <QImage>
#include <QPair>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QTextStream>

#include <algorithm>
#include <cmath>

#include "epc/EPCCaptions.h"
#include "epc/EPCConnectorBody.h"

namespace scheme {

namespace {

// Accumulates for the whole run and is never cleared, so Failed reports faults from every earlier
// call.
QStringList g_Faults;

} // namespace

void Fail(const QString& message)
{
    g_Faults << message;
}

const QStringList& Faults()
{
    return g_Faults;
}

bool Failed()
{
    return !g_Faults.isEmpty();
}

const QMap<QString, QSize> PictureSizes = {
    { "EPCEvent", { 200, 80 } },     { "EPCFunction", { 200, 80 } },  { "EPCInformation", { 200, 80 } },
    { "EPCXorBranch", { 80, 80 } },  { "EPCXorMerge", { 80, 80 } },   { "EPCOrBranch", { 80, 80 } },
    { "EPCOrMerge", { 80, 80 } },    { "EPCAndFork", { 80, 80 } },    { "EPCAndJoin", { 80, 80 } },
};

QString DisplayText(const QString& name)
{
    return QString(name).replace(QLatin1Char('_'), QLatin1Char(' '));
}

// Events show their name up to the first "(", functions and information
// items their name with blanks.
QSizeF CaptionSize(const QString& name, const QString& type)
{
    // The default QSizeF is empty, which is what makes Item::IsConnector true for these types.
    if (type != QLatin1String("EPCEvent") && type != QLatin1String("EPCFunction") && type != QLatin1String("EPCInformation"))
        return QSizeF();
    // Events keep only the text before the first "(" and keep their underscores; a name without
    // "(" is shown whole.
    const QString text = type == QLatin1String("EPCEvent") ? name.section(QLatin1Char('('), 0, 0) : DisplayText(name);
    QTextDocument document;
    EPCLayOutCaption(&document, text, PictureSizes.value(type).width());
    return document.size();
}

QSizeF LabelSize(const QString& begin)
{
    // Cached per begin name so each distinct label is laid out only once.
    static QMap<QString, QSizeF> sizes;
    if (!sizes.contains(begin)) {
        QTextDocument document;
        EPCLayOutLabel(&document, DisplayText(begin));
        sizes.insert(begin, document.size());
    }
    return sizes.value(begin);
}

namespace {

// The first and last opaque pixel along one row (or column) of a picture,
// -1 for none.
QPair<int, int> OpaqueSpan(const QImage& picture, int line, bool row)
{
    // Both rows and columns run to picture.width(), which relies on the square 80 by 80 size that
    // ReadBodies checks first. A pixel counts as opaque from alpha 128 up.
    int first = -1, last = -1;
    for (int i = 0; i < picture.width(); ++i)
        if (qAlpha(row ? picture.pixel(i, line) : picture.pixel(line, i)) >= 128) {
            first = first < 0 ? i : first;
            last = i;
        }
    return { first, last };
}

} // namespace

bool ReadBodies(const QString& directory)
{
    // Every row and every column of the picture crosses the body between
    // two points of its outline; the opaque pixels must span the same
    // within a pixel and a half.
    for (const char* name : { "EPCXor", "EPCOr", "EPCAnd" }) {
        const QImage picture(directory + QLatin1Char('/') + QLatin1String(name) + QLatin1String(".png"));
        if (picture.size() != QSize(80, 80)) {
            Fail(QStringLiteral("cannot read the connector picture %1 (80x80) in %2").arg(QLatin1String(name), directory));
            return false;
        }
        for (int line = 0; line < 80; ++line)
            for (const bool row : { true, false }) {
                // line + 0.5 is the pixel's centre, and the half width shrinks by its distance
                // from the middle, which traces the body's diamond. A row or column with no opaque
                // pixel always fails, so the body must reach every one.
                const double half = std::min(40.0, EPCConnectorBodyReach - std::fabs(line + 0.5 - 40));
                const QPair<int, int> span = OpaqueSpan(picture, line, row);
                // span.second is the last opaque pixel's index, so its right edge is span.second +
                // 1.
                if (span.first < 0 || std::fabs(span.first - (40 - half)) > 1.5 || std::fabs(span.second + 1 - (40 + half)) > 1.5) {
                    Fail(QStringLiteral("the connector picture %1 does not show the body that routes are laid to, in %2 %3")
                             .arg(QLatin1String(name), QLatin1String(row ? "row" : "column"))
                             .arg(line));
                    // Stops at the first failing line, so each picture reports at most one fault.
                    return false;
                }
            }
    }
    return true;
}

bool OnOutline(const Item& item, const Point& p)
{
    const Rect& r = item.rect;
    if (!item.IsConnector())
        return OnEdge(r, p);
    // On a connector's body: on the flat of a corner, where the picture's
    // edge cuts it, or, where the connector is crowded, on a slanted side.
    const Point c = r.Centre();
    // The body is the diamond where the Manhattan distance from the centre equals the reach. On
    // the picture's edge a point counts anywhere inside that diamond, the cut flat of a corner;
    // elsewhere only a crowded connector accepts it, exactly on the diamond and strictly inside
    // the box.
    const double reach = std::fabs(p.x - c.x) + std::fabs(p.y - c.y);
    if (OnEdge(r, p))
        return reach < EPCConnectorBodyReach + 1e-6;
    return item.Crowded() && Same(reach, EPCConnectorBodyReach) && std::fabs(p.x - c.x) < r.w / 2 && std::fabs(p.y - c.y) < r.h / 2;
}

Polyline OnBodies(Polyline line, const Item* source, const Item* target)
{
    // A missing or non-connector item leaves its end as it is. The line is taken by value, so the
    // caller's copy is not changed.
    auto onBody = [](const Item* item, Point* end) {
        if (!item || !item->IsConnector())
            return;
        const Rect& r = item->rect;
        const QPointF p = EPCConnectorBodyPoint(QRectF(r.x, r.y, r.w, r.h), QPointF(end->x, end->y));
        *end = { p.x(), p.y() };
    };
    if (!line.isEmpty()) {
        onBody(source, &line.first());
        onBody(target, &line.last());
    }
    return line;
}

namespace {

// A fault does not drop the item: it is still added, an unknown type falls back to 200 by 80, and
// a listed-twice name points the index at the later item.
void ReadItem(const QStringList& f, int lineNo, int lastItem, Table* table)
{
    const QString where = QStringLiteral("line %1: ").arg(lineNo);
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
    // The index is set before appending, so it equals the item's position in items.
    table->index.insert(item.name, table->items.size());
    table->items << item;
}

void ReadFlow(const QStringList& f, int lineNo, Table* table)
{
    Flow flow;
    flow.line = lineNo;
    // Names resolve only against items read so far, so a flow must follow both of its items.
    flow.source = table->index.value(f[1], -1);
    flow.target = table->index.value(f[2], -1);
    if (flow.source < 0 || flow.target < 0) {
        Fail(QStringLiteral("line %1: a flow end names no item listed above").arg(lineNo));
        return;
    }
    // Both ends count toward routes, so a self-flow counts twice on one item.
    ++table->items[flow.source].routes;
    ++table->items[flow.target].routes;
    for (int i = 3; i < f.size(); ++i) {
        // A token "out:ROUTE@AT" or "in:ROUTE@AT" fixes the holder and route; any other token
        // becomes the begin name, a later one replacing an earlier.
        if (f[i].startsWith(QLatin1String("out:")) || f[i].startsWith(QLatin1String("in:"))) {
            flow.fixedHolder = f[i].section(QLatin1Char(':'), 0, 0);
            flow.fixedRoute = f[i].section(QLatin1Char(':'), 1).section(QLatin1Char('@'), 0, 0);
            const QString at = f[i].section(QLatin1Char('@'), 1);
            if (!at.isEmpty())
                flow.fixedOffset = at.toDouble();
            // An automatic route's offsets: "@IN,OUT", either left empty.
            if (flow.fixedRoute.startsWith(QLatin1String("auto")) && !at.isEmpty()) {
                bool ok = false;
                // For "in:auto@,0.7" the empty first part fails to parse, so fixedIn is -1 and
                // fixedOut is 0.7.
                const double in = at.section(QLatin1Char(','), 0, 0).toDouble(&ok);
                flow.fixedIn = ok ? in : -1;
                const double out = at.section(QLatin1Char(','), 1, 1).toDouble(&ok);
                flow.fixedOut = ok ? out : -1;
            }
        } else {
            flow.begin = f[i];
        }
    }
    table->flows << flow;
}

} // namespace

bool ReadTable(const QString& path, Table* table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Fail(QStringLiteral("cannot read %1").arg(path));
        return false;
    }
    QTextStream in(&file);
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString raw = in.readLine();
        ++lineNo;
        // "#" starts a comment; blank and comment-only lines are skipped but still counted, so
        // reported line numbers match the file.
        const QString text = raw.section(QLatin1Char('#'), 0, 0).trimmed();
        if (text.isEmpty())
            continue;
        const QStringList f = text.split(QRegularExpression(QStringLiteral("\\s+")));
        if (f[0] == QLatin1String("grid") && f.size() == 5) {
            table->cellW = f[1].toDouble();
            table->cellH = f[2].toDouble();
            table->originX = f[3].toDouble();
            table->originY = f[4].toDouble();
        } else if (f[0] == QLatin1String("item") && (f.size() == 4 || f.size() == 5)) {
            // The previous item is the last one appended, -1 for the first item.
            ReadItem(f, lineNo, table->items.size() - 1, table);
        } else if (f[0] == QLatin1String("flow") && f.size() >= 3 && f.size() <= 5) {
            ReadFlow(f, lineNo, table);
        } else {
            Fail(QStringLiteral("line %1: cannot read \"%2\"").arg(lineNo).arg(raw.trimmed()));
        }
    }
    // Also false when faults came from calls before this read.
    return !Failed();
}

void CheckTopology(const Table& t)
{
    QSet<QPair<int, int>> pairs;
    QMap<int, QSet<QString>> beginNames;
    for (const Flow& flow : t.flows) {
        const QString where = QStringLiteral("line %1: ").arg(flow.line);
        // The pair is unordered, so A→B and B→A count as linked twice.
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
            // Recorded even when the source is not a branch, after that fault has been raised.
            beginNames[flow.source].insert(flow.begin);
        }
        if (t.items[flow.source].IsInformation() && !t.items[flow.target].IsInformation()
            && !t.items[flow.target].IsFunction())
            Fail(where + QStringLiteral("an information item feeds %1, which is not a function").arg(t.items[flow.target].name));
    }
}

Rect LabelRect(const QString& begin, const Polyline& line)
{
    const QSizeF size = LabelSize(begin);
    const double w = size.width(), h = size.height();
    const Point p1 = line[0];
    // Placed from the first point by the first segment's direction: for Right the label's left
    // edge stands 20 past p1 and its top 50 above it. Any other direction puts it at the origin,
    // and the line needs at least two points.
    switch (DirectionOf(line[0], line[1])) {
    case Right: return { p1.x + 20, p1.y - 50, w, h };
    case Left: return { p1.x - w - 20, p1.y - 50, w, h };
    case Up: return { p1.x - w / 2, p1.y - 75, w, h };
    case Down: return { p1.x - w / 2, p1.y + 50, w, h };
    default: return { 0, 0, w, h };
    }
}

} // namespace scheme
