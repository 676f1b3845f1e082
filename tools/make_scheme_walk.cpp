/*
 * Turns the planned table into one record per item holding the links that item keeps, then replays
 * how a scene would build itself from those records. The walk starts from records with
 * coordinates, draws each queued record's links, lays their routes from the pictures that already
 * stand and places each far item when a route first reaches it, queueing it in turn. A record
 * whose automatic link needs a picture not yet placed goes back to the end of the queue. Once the
 * queue is empty the places are compared with the table's, and every mismatch is reported through
 * Fail.
 */
#include "tools/make_scheme_walk.h"

#include <QSize>

namespace scheme {

namespace {

QString Number(double v)
{
    return QString::number(v, 'g', 6);
}

Link MakeLink(const Table& t, const Flow& flow)
{
    Link link;
    // The link sits on its holder: a source that holds names its target with "out", otherwise the
    // target names its source with "in".
    link.direction = flow.sourceHolds ? QStringLiteral("out") : QStringLiteral("in");
    link.name = t.items[flow.sourceHolds ? flow.target : flow.source].name;
    link.paths = flow.paths;
    // Offsets of 0.5 are left out; Lay reads a missing offset back as 0.5.
    if (!Same(flow.targetOffset, 0.5))
        link.outOffset = Number(flow.targetOffset);
    if (!Same(flow.sourceOffset, 0.5))
        link.inOffset = Number(flow.sourceOffset);
    link.begin = flow.begin;
    return link;
}

} // namespace

QMap<QString, Record> MakeRecords(const Table& t)
{
    QMap<QString, Record> records;
    for (const Item& item : t.items) {
        Record r;
        r.name = item.name;
        r.type = item.type;
        r.function = item.function;
        // Only the seed gets coordinates, so t.seed must be a valid index and the walk grows from
        // that one record.
        if (&item == &t.items[t.seed]) {
            r.x = Number(item.rect.x);
            r.y = Number(item.rect.y);
        }
        records.insert(item.name, r);
    }
    // Three passes order each holder's links: target-held flows without information first, then
    // target-held information flows, then source-held ones, each group in table order.
    for (int group = 0; group < 3; ++group)
        for (const Flow& flow : t.flows) {
            const bool info = t.items[flow.source].IsInformation() || t.items[flow.target].IsInformation();
            const int g = flow.sourceHolds ? 2 : (info ? 1 : 0);
            if (g == group)
                records[t.items[flow.sourceHolds ? flow.source : flow.target].name].links << MakeLink(t, flow);
        }
    return records;
}

Item Placed(const Table& t, const Built& b, const QString& name)
{
    // An unknown name gives a default Item, and a picture not yet placed gives a default Rect.
    Item item = t.items.value(t.index.value(name, -1));
    item.rect = b.pictures.value(name);
    return item;
}

namespace {

Rect Sized(const QString& type, double x = 0, double y = 0)
{
    const QSize size = PictureSizes.value(type);
    return { x, y, double(size.width()), double(size.height()) };
}

bool IsInformation(const Record& r)
{
    return r.type == QLatin1String("EPCInformation");
}

class SceneWalk
{
public:
    SceneWalk(const Table& table, const QMap<QString, Record>& records) : t(table), m_Records(records) {}
    Built Run();

private:
    void Seed();
    bool Waits(const Record& current) const;
    void Draw(const Record& current, const Link& l);
    void Lay(Built::Drawn& d, const Link& l, const Record& far, bool out, bool isNew);
    void CheckPlaces();

    const Table& t;
    const QMap<QString, Record>& m_Records;
    Built b;
    // Values are appended in registration order, so the first one is the input that registered
    // first.
    QMap<QString, QVector<bool>> m_Inputs; // per function: registered inputs, true for information flows
    // Points into m_Records, which stays unchanged during the walk.
    QList<const Record*> m_Work;
};

void SceneWalk::Seed()
{
    for (const Record& r : m_Records) {
        if (r.x.isEmpty() || r.y.isEmpty())
            continue;
        const int x = r.x.toInt(), y = r.y.toInt();
        // A coordinate that is missing, zero or negative puts the picture at 0,0.
        const bool placed = x > 0 && y > 0;
        b.pictures.insert(r.name, Sized(r.type, placed ? double(x) : 0, placed ? double(y) : 0));
        m_Work << &r;
    }
}

bool SceneWalk::Waits(const Record& current) const
{
    // An automatic route is laid between two standing rectangles, so its far picture must exist
    // first.
    for (const Link& l : current.links)
        if (l.paths.startsWith(QLatin1String("auto")) && !b.pictures.contains(l.name))
            return true;
    return false;
}

// The route of one link, laid from the pictures that stand, and the far
// item's place when the route reaches it new.
void SceneWalk::Lay(Built::Drawn& d, const Link& l, const Record& far, bool out, bool isNew)
{
    const double outOffset = l.outOffset.isEmpty() ? 0.5 : l.outOffset.toDouble();
    const double inOffset = l.inOffset.isEmpty() ? 0.5 : l.inOffset.toDouble();
    const Item source = Placed(t, b, d.source), target = Placed(t, b, d.target);
    // One-based position in AutoKinds; 0 means paths is no kind name and is parsed as explicit
    // segments.
    const int kind = AutoKinds.indexOf(l.paths) + 1;
    if (kind > 0) {
        d.layings << OnBodies(AutoRoute(kind, source.rect, target.rect, outOffset, inOffset), &source, &target);
        return;
    }
    const QVector<Segment> segments = ParsePaths(l.paths);
    // An explicit route is laid from whichever end already stood: back from a standing target,
    // forward from a standing source. When both stood, both layings are made and flagged as two
    // arrows.
    if (!(isNew && out))
        d.layings << OnBodies(LayBack(target.rect, outOffset, segments), nullptr, &target);
    if (!(isNew && !out))
        d.layings << OnBodies(LayForward(source.rect, inOffset, segments), &source, nullptr);
    if (d.layings.size() == 2)
        Fail(QStringLiteral("the explicit route %1 joins two standing items and draws two arrows").arg(d.Key()));
    if (isNew) {
        // When the far item is new there is only one laying, and its far end places the far
        // picture in its segment's direction.
        const Polyline& line = d.layings.first();
        const Rect size = Sized(far.type);
        b.pictures[far.name] = out ? PlaceTarget(line.last(), segments.last().direction, size.w, size.h)
                                   : PlaceSource(line.first(), segments.first().direction, size.w, size.h);
    }
}

void SceneWalk::Draw(const Record& current, const Link& l)
{
    const auto found = m_Records.constFind(l.name);
    if (found == m_Records.cend()) {
        Fail(QStringLiteral("%1 links to %2, which is no item").arg(current.name, l.name));
        return;
    }
    const Record& far = *found;
    const bool out = l.direction == QLatin1String("out");
    const bool isNew = !b.pictures.contains(far.name);
    // A placeholder at 0,0 lets Placed find the far item while the route is laid; Lay moves it for
    // explicit routes.
    if (isNew)
        b.pictures.insert(far.name, Sized(far.type));
    Built::Drawn d;
    d.source = out ? current.name : far.name;
    d.target = out ? far.name : current.name;
    d.items = { t.index.value(d.source, -1), t.index.value(d.target, -1) };
    d.begin = l.begin;
    d.info = IsInformation(far) || IsInformation(current);
    // Registered on the function end only, true when the other end is information.
    if ((out ? far : current).type == QLatin1String("EPCFunction"))
        m_Inputs[d.target] << IsInformation(out ? current : far);
    Lay(d, l, far, out, isNew);
    for (const Polyline& line : d.layings)
        if (!OnOutline(Placed(t, b, d.source), line.first()) || !OnOutline(Placed(t, b, d.target), line.last()))
            Fail(QStringLiteral("the route of %1 misses its pictures' outlines").arg(d.Key()));
    b.flows << d;
    // A far item is queued only when it is first placed, so each record draws its links once.
    if (isNew)
        m_Work << &far;
}

void SceneWalk::CheckPlaces()
{
    for (auto it = m_Inputs.cbegin(); it != m_Inputs.cend(); ++it)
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
}

Built SceneWalk::Run()
{
    Seed();
    // Counts requeues since the last record that drew. With two records queued that both wait, the
    // third requeue makes idle 3, above the queue size of 2, so every record has waited a full
    // round and the walk stops.
    int idle = 0;
    while (!m_Work.isEmpty()) {
        const Record* current = m_Work.takeFirst();
        if (Waits(*current)) {
            m_Work << current;
            ++b.waits;
            if (++idle > m_Work.size()) {
                Fail(QStringLiteral("%1 waits for ever for an automatic route").arg(current->name));
                return b;
            }
            continue;
        }
        idle = 0;
        for (const Link& l : current->links)
            Draw(*current, l);
    }
    CheckPlaces();
    return b;
}

} // namespace

Built Walk(const Table& t, const QMap<QString, Record>& records)
{
    return SceneWalk(t, records).Run();
}

} // namespace scheme
