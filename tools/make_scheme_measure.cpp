#include "tools/make_scheme_measure.h"

#include <algorithm>

#include "tools/make_scheme_crowding.h"

namespace scheme {

namespace {

struct Label
{
    Rect box;
    int flow;
};

class Measurer
{
public:
    Measurer(const Table& table, const Built& built) : t(table), b(built) {}
    Summary Run();

private:
    void CheckOverlaps();
    void CheckRoutes();
    void CheckCaption(const QString& name, const Rect& caption);
    void CheckLabel(const Label& l);
    void Grow(const Rect& r);
    void CheckCrossings();
    void CheckBundles();
    void CheckHeads();
    QString Junction(const Built::Drawn& d, const Built::Drawn& e) const;

    const Table& t;
    const Built& b;
    Summary s;
    QMap<QString, Rect> m_Captions;
    QVector<Label> m_Labels;
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
};

void Measurer::Grow(const Rect& r)
{
    x0 = std::min(x0, r.x);
    y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.Right());
    y1 = std::max(y1, r.Bottom());
}

void Measurer::CheckOverlaps()
{
    const QVector<QString> names = b.pictures.keys().toVector();
    for (int i = 0; i < names.size(); ++i)
        for (int j = i + 1; j < names.size(); ++j)
            if (Overlap(b.pictures[names[i]], b.pictures[names[j]])) {
                ++s.overlaps;
                Fail(QStringLiteral("%1 and %2 overlap").arg(names[i], names[j]));
            }
    for (const QString& name : names) {
        const Item placed = Placed(t, b, name);
        Grow(placed.rect);
        if (!placed.IsConnector())
            m_Captions.insert(name, placed.Caption());
    }
}

// Route ends on their outlines, and routes through a picture that is none
// of their ends.
void Measurer::CheckRoutes()
{
    for (int f = 0; f < b.flows.size(); ++f) {
        const Built::Drawn& d = b.flows[f];
        for (const Polyline& line : d.layings) {
            for (const Point& p : line)
                Grow({ p.x, p.y, 0, 0 });
            ++s.ends;
            s.startsOn += OnOutline(Placed(t, b, d.source), line.first()) ? 1 : 0;
            s.tipsOn += OnOutline(Placed(t, b, d.target), line.last()) ? 1 : 0;
        }
        if (!d.begin.isEmpty())
            m_Labels << Label { LabelRect(d.begin, d.layings.first()), f };
        bool through = false;
        for (auto it = b.pictures.cbegin(); it != b.pictures.cend(); ++it)
            for (const Polyline& line : d.layings)
                through = through || (it.key() != d.source && it.key() != d.target && CrossesAny(it.value(), line));
        if (through) {
            ++s.throughNodes;
            s.through << d.Key();
            Fail(QStringLiteral("the route of %1 runs through a picture").arg(d.Key()));
        }
    }
    for (const Label& l : m_Labels)
        Grow(l.box);
}

void Measurer::CheckCaption(const QString& name, const Rect& caption)
{
    QStringList faults;
    for (const Built::Drawn& d : b.flows)
        for (const Polyline& line : d.layings)
            if (CrossesAny(caption, line))
                faults << QStringLiteral("the route of %1").arg(d.Key());
    for (auto o = b.pictures.cbegin(); o != b.pictures.cend(); ++o)
        if (o.key() != name && (Overlap(caption, o.value()) || (m_Captions.contains(o.key()) && Overlap(caption, m_Captions[o.key()]))))
            faults << o.key();
    for (const Label& l : m_Labels)
        if (Overlap(caption, l.box))
            faults << QStringLiteral("the label %1").arg(b.flows[l.flow].begin);
    ++s.captions;
    s.captionsClear += faults.isEmpty() ? 1 : 0;
    if (!faults.isEmpty())
        Fail(QStringLiteral("the caption of %1 is not clear of %2").arg(name, faults.join(QStringLiteral(", "))));
}

void Measurer::CheckLabel(const Label& l)
{
    const Built::Drawn& own = b.flows[l.flow];
    QStringList faults;
    for (int f = 0; f < b.flows.size(); ++f)
        for (const Polyline& line : b.flows[f].layings)
            if (f == l.flow ? CrossesAny(l.box, line) : Distance(l.box, line) < LabelClearance)
                faults << QStringLiteral("the route of %1").arg(b.flows[f].Key());
    for (auto o = b.pictures.cbegin(); o != b.pictures.cend(); ++o)
        if (Overlap(l.box, o.value()) || (m_Captions.contains(o.key()) && Overlap(l.box, m_Captions[o.key()])))
            faults << o.key();
    for (const Label& other : m_Labels)
        if (other.flow != l.flow && Overlap(l.box, other.box))
            faults << QStringLiteral("the label %1").arg(b.flows[other.flow].begin);
    const Polyline& line = own.layings.first();
    if (Distance(l.box, line[0], line[1]) > LabelReach)
        faults << QStringLiteral("its distance from its route");
    // It stands plainly nearer to its own route than to any other.
    const double reach = Distance(l.box, line);
    for (int f = 0; f < b.flows.size(); ++f)
        if (f != l.flow && Distance(l.box, b.flows[f].layings.first()) < reach + LabelMargin)
            faults << QStringLiteral("the route of %1, nearer than its own").arg(b.flows[f].Key());
    ++s.labels;
    s.labelsClear += faults.isEmpty() ? 1 : 0;
    if (!faults.isEmpty())
        Fail(QStringLiteral("the label %1 of %2 is not clear of %3").arg(own.begin, own.Key(), faults.join(QStringLiteral(", "))));
}

// The picture where the two flows meet as outputs of one branch or fork,
// or as an output and the input of one, or as inputs of one merge or join;
// empty when they meet at none.
QString Measurer::Junction(const Built::Drawn& d, const Built::Drawn& e) const
{
    for (const QString& x : { d.source, d.target })
        if (Placed(t, b, x).Splits() && (x == d.source || x == e.source) && (x == e.source || x == e.target))
            return x;
    return d.target == e.target && Placed(t, b, d.target).Gathers() ? d.target : QString();
}

// The routes that leave one branch or fork cross neither each other nor
// the branch's input; the routes that enter one merge or join do not cross
// each other.
void Measurer::CheckCrossings()
{
    for (int f = 0; f < b.flows.size(); ++f)
        for (int g = f + 1; g < b.flows.size(); ++g) {
            const Built::Drawn& d = b.flows[f];
            const Built::Drawn& e = b.flows[g];
            const QString at = Junction(d, e);
            if (at.isEmpty())
                continue;
            const int crossings = Crossings(d.layings.first(), e.layings.first());
            s.crossings += crossings;
            if (crossings > 0)
                Fail(QStringLiteral("the routes of %1 and %2 cross at %3").arg(d.Key(), e.Key(), at));
        }
}

// Runs of two flows side by side, except their first and last stretch at a
// picture that both touch.
void Measurer::CheckBundles()
{
    for (int f = 0; f < b.flows.size(); ++f)
        for (int g = f + 1; g < b.flows.size(); ++g) {
            const Built::Drawn& d = b.flows[f];
            const Built::Drawn& e = b.flows[g];
            auto touches = [](const Built::Drawn& flow, const QString& name) { return name == flow.source || name == flow.target; };
            const double run = Bundled(Trimmed(d.layings.first(), touches(e, d.source), touches(e, d.target), BundleEnds),
                                       Trimmed(e.layings.first(), touches(d, e.source), touches(d, e.target), BundleEnds));
            if (run <= 0)
                continue;
            ++s.bundles;
            Fail(QStringLiteral("the routes of %1 and %2 run side by side with less than %3 px between them over %4 px")
                     .arg(d.Key(), e.Key()).arg(BundleWhite).arg(run));
        }
}

// Two arrow heads on one picture neither touch nor cross, but on a
// connector with more routes, in and out, than corners.
void Measurer::CheckHeads()
{
    QMap<QString, int> routes;
    for (const Built::Drawn& d : b.flows) {
        ++routes[d.target];
        ++routes[d.source];
    }
    for (int f = 0; f < b.flows.size(); ++f)
        for (int g = f + 1; g < b.flows.size(); ++g) {
            const Built::Drawn& d = b.flows[f];
            const Built::Drawn& e = b.flows[g];
            if (d.target != e.target)
                continue;
            const bool crowded = Placed(t, b, d.target).IsConnector() && routes[d.target] > Corners;
            if (!HeadsTogether(d.layings.first(), e.layings.first(), crowded)) {
                s.headsSharingCorners += crowded && HeadsTogether(d.layings.first(), e.layings.first()) ? 1 : 0;
                continue;
            }
            ++s.headsTogether;
            Fail(QStringLiteral("the arrow heads of %1 and %2 on %3 touch").arg(d.Key(), e.Key(), d.target));
        }
}

Summary Measurer::Run()
{
    CheckOverlaps();
    CheckRoutes();
    for (auto c = m_Captions.cbegin(); c != m_Captions.cend(); ++c)
        CheckCaption(c.key(), c.value());
    for (const Label& l : m_Labels)
        CheckLabel(l);
    CheckCrossings();
    CheckBundles();
    CheckHeads();
    s.extent = { x0, y0, x1 - x0, y1 - y0 };
    return s;
}

} // namespace

Summary Measure(const Table& t, const Built& b)
{
    return Measurer(t, b).Run();
}

} // namespace scheme
