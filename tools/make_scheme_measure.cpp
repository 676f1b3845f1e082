/*
 * Measures a built diagram, reports each fault through Fail and returns the counts. It counts
 * overlapping pictures, routes through other pictures, route ends on their outlines, clear
 * captions and labels, crossings at junctions, side-by-side runs and touching arrow heads. Run
 * fixes the order: CheckOverlaps fills m_Captions and CheckRoutes fills m_Labels, and CheckCaption
 * and CheckLabel then compare against those complete collections. Every placed picture, route
 * point and label box widens the bounding box that becomes the summary's extent.
 */
#include "tools/make_scheme_measure.h"

#include <algorithm>

#include "tools/make_scheme_crowding.h"
#include "tools/make_scheme_rules.h"

namespace scheme {

namespace {

// A distance in a message: whole pixels and a fraction.
QString Px(double distance)
{
    // Three significant digits in 'g' form: 12.345 prints as "12.3", and 1234.5 as "1.23e+03".
    return QString::number(distance, 'g', 3);
}

// A label's box and the index in b.flows of its flow; CheckLabel uses the index to skip its own
// route and to report each overlap of two labels once.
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

    const Table& t;
    const Built& b;
    Summary s;
    QMap<QString, Rect> m_Captions;
    QVector<Label> m_Labels;
    // Opposite extremes, so the first Grow replaces all four bounds.
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
};

// Zero-size rectangles let single route points widen the box as well.
void Measurer::Grow(const Rect& r)
{
    x0 = std::min(x0, r.x);
    y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.Right());
    y1 = std::max(y1, r.Bottom());
}

// Only pairs with j > i are tested, so each overlapping pair is counted and reported once. The
// extent and captions come from Placed, not from b.pictures, and connectors get no caption.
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
    // Each laying counts as one end pair; startsOn and tipsOn count whether its first and last
    // points lie on the placed source's and target's outlines.
    for (int f = 0; f < b.flows.size(); ++f) {
        const Built::Drawn& d = b.flows[f];
        for (const Polyline& line : d.layings) {
            for (const Point& p : line)
                Grow({ p.x, p.y, 0, 0 });
            ++s.ends;
            s.startsOn += OnOutline(Placed(t, b, d.source), line.first()) ? 1 : 0;
            s.tipsOn += OnOutline(Placed(t, b, d.target), line.last()) ? 1 : 0;
        }
        // The label is placed against the first laying only.
        if (!d.begin.isEmpty())
            m_Labels << Label { LabelRect(d.begin, d.layings.first()), f };
        // A flow counts once as running through, however many pictures or layings do.
        bool through = false;
        for (auto it = b.pictures.cbegin(); it != b.pictures.cend(); ++it)
            for (const Polyline& line : d.layings)
                through = through || (it.key() != d.source && it.key() != d.target && CrossesAny(it.value(), line));
        if (through) {
            ++s.throughNodes;
            Fail(QStringLiteral("the route of %1 runs through a picture").arg(d.Key()));
        }
    }
    // Label boxes widen the extent only after every flow has added its label.
    for (const Label& l : m_Labels)
        Grow(l.box);
}

void Measurer::CheckCaption(const QString& name, const Rect& caption)
{
    bool clear = true;
    // `reported` false marks the caption unclear without a second message for a fault already
    // reported elsewhere.
    auto fault = [&clear, &name](bool reported, const QString& what) {
        clear = false;
        if (reported)
            Fail(QStringLiteral("the caption of %1 %2").arg(name, what));
    };
    for (const Built::Drawn& d : b.flows)
        for (const Polyline& line : d.layings)
            if (CrossesAny(caption, line))
                fault(true, QStringLiteral("meets the route of %1").arg(d.Key()));
    // A caption lies on its picture: where both are overlapped, the picture
    // is named. Two captions are named once, a caption under a label by the
    // label.
    for (auto o = b.pictures.cbegin(); o != b.pictures.cend(); ++o) {
        if (o.key() == name)
            continue;
        if (Overlap(caption, o.value()))
            fault(true, QStringLiteral("overlaps the picture of %1").arg(o.key()));
        else if (m_Captions.contains(o.key()) && Overlap(caption, m_Captions[o.key()]))
            fault(o.key() > name, QStringLiteral("overlaps the caption of %1").arg(o.key()));
    }
    // A label over a caption makes the caption unclear silently; CheckLabel reports that overlap.
    for (const Label& l : m_Labels)
        clear = clear && !Overlap(caption, l.box);
    ++s.captions;
    s.captionsClear += clear ? 1 : 0;
}

void Measurer::CheckLabel(const Label& l)
{
    const Built::Drawn& own = b.flows[l.flow];
    // Only the first laying is measured, and it holds a route because the label was made from it.
    const Polyline& line = own.layings.first();
    bool clear = true;
    auto fault = [&clear, &own](bool reported, const QString& what) {
        clear = false;
        if (reported)
            Fail(QStringLiteral("the label %1 of %2 %3").arg(own.begin, own.Key(), what));
    };
    if (LabelOnOwnRoute(l.box, line))
        fault(true, QStringLiteral("lies on its own route"));
    for (int event : DecidingEvents(t, own.items.source))
        if (LabelOutOfStepView(l.box, Placed(t, b, own.source).rect, Placed(t, b, t.items[event].name).rect))
            fault(true, QStringLiteral("falls out of the view that a step of %1 gives, which shows its branch").arg(t.items[event].name));
    if (LabelAwayFromRoute(l.box, line))
        fault(true, QStringLiteral("stands %1 px from the first segment of its route, farther than %2 px")
                        .arg(Px(Distance(l.box, line[0], line[1]))).arg(LabelReach));
    for (int f = 0; f < b.flows.size(); ++f) {
        if (f == l.flow)
            continue;
        const Polyline& other = b.flows[f].layings.first();
        // Crowding takes precedence: a label too near another route is not also tested for
        // standing nearer that route than its own.
        if (LabelCrowded(l.box, other))
            fault(true, QStringLiteral("stands %1 px from the route of %2, closer than %3 px")
                            .arg(Px(Distance(l.box, other)), b.flows[f].Key()).arg(LabelClearance));
        else if (LabelNearerOther(l.box, line, other))
            fault(true, QStringLiteral("stands %1 px from its own route and %2 px from the route of %3, less than %4 px nearer its own")
                            .arg(Px(Distance(l.box, line)), Px(Distance(l.box, other)), b.flows[f].Key()).arg(LabelMargin));
    }
    for (auto o = b.pictures.cbegin(); o != b.pictures.cend(); ++o) {
        if (Overlap(l.box, o.value()))
            fault(true, QStringLiteral("overlaps the picture of %1").arg(o.key()));
        else if (m_Captions.contains(o.key()) && Overlap(l.box, m_Captions[o.key()]))
            fault(true, QStringLiteral("overlaps the caption of %1").arg(o.key()));
    }
    for (const Label& other : m_Labels)
        if (other.flow != l.flow && Overlap(l.box, other.box))
            fault(other.flow > l.flow,
                  QStringLiteral("overlaps the label %1 of %2").arg(b.flows[other.flow].begin, b.flows[other.flow].Key()));
    ++s.labels;
    s.labelsClear += clear ? 1 : 0;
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
            const int at = Junction(t, d.items, e.items);
            // A negative Junction skips the pair; otherwise it indexes the item named in the
            // message.
            if (at < 0)
                continue;
            // Only first layings are compared, and every crossing adds to the count.
            const int crossings = Crossings(d.layings.first(), e.layings.first());
            s.crossings += crossings;
            if (crossings > 0)
                Fail(QStringLiteral("the routes of %1 and %2 cross at %3").arg(d.Key(), e.Key(), t.items[at].name));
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
            const double run = SideBySide(d.items, d.layings.first(), e.items, e.layings.first());
            // SideBySide gives the length of the close run; zero or less means none.
            if (run <= 0)
                continue;
            // A pair counts once, whatever the length of its run.
            ++s.bundles;
            Fail(QStringLiteral("the routes of %1 and %2 run side by side with less than %3 px between them over %4 px")
                     .arg(d.Key(), e.Key()).arg(BundleWhite).arg(run));
        }
}

// Two arrow heads on one picture neither touch nor cross.
void Measurer::CheckHeads()
{
    for (int f = 0; f < b.flows.size(); ++f)
        for (int g = f + 1; g < b.flows.size(); ++g) {
            const Built::Drawn& d = b.flows[f];
            const Built::Drawn& e = b.flows[g];
            if (!HeadsTouch(d.items, d.layings.first(), e.items, e.layings.first()))
                continue;
            ++s.headsTogether;
            // The message names d's target as the picture both heads stand on.
            Fail(QStringLiteral("the arrow heads of %1 and %2 on %3 touch").arg(d.Key(), e.Key(), d.target));
        }
}

Summary Measurer::Run()
{
    CheckOverlaps();
    CheckRoutes();
    // Captions and labels are checked only after CheckOverlaps and CheckRoutes have collected them
    // all, since each check compares against every one.
    for (auto c = m_Captions.cbegin(); c != m_Captions.cend(); ++c)
        CheckCaption(c.key(), c.value());
    for (const Label& l : m_Labels)
        CheckLabel(l);
    CheckCrossings();
    CheckBundles();
    CheckHeads();
    // Width and height come from the widest bounds grown by all checks.
    s.extent = { x0, y0, x1 - x0, y1 - y0 };
    return s;
}

} // namespace

Summary Measure(const Table& t, const Built& b)
{
    // A new Measurer per call, so counters, bounds and collections start empty.
    return Measurer(t, b).Run();
}

} // namespace scheme
