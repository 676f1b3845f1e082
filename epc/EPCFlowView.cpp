/*
 * Lays out one flow's picture as line segments under the parent item, either from explicit
 * directed legs or from an automatic route between the two end pictures, and keeps the segments'
 * pens in step with the flow's state. The constructor fixes the geometry once: explicit legs are
 * laid from each end picture given, and all of them go into the same segment list. A shared pen
 * goes through ShowPen, which only records the request; ApplyPending later gives it to every
 * segment unless it is already the one shown. SetPen applies a one-off pen at once and forgets the
 * shared one.
 */
#include "epc/EPCFlowView.h"

#include <QGraphicsTextItem>

#include "epc/EPCAutoRoutes.h"
#include "epc/EPCCaptions.h"
#include "epc/EPCConnectorBody.h"
#include "epc/EPCConnectorViews.h"
#include "epc/EPCDevicePictures.h"
#include "epc/EPCModel.h"
#include "epc/LineItem.h"

namespace {

// A picture's position and size in its parent's coordinates.
QRectF Frame(const QGraphicsItem* item)
{
    return QRectF(item->pos(), item->boundingRect().size());
}

// The point where a leg of that direction leaves the picture (a route's
// start), at the fraction along that side.
QPointF Leaving(const QRectF& frame, int direction, double fraction)
{
    // Up leaves through the top edge, Down through the bottom, Right through the right edge and
    // anything else through the left. The fraction runs from the left or top corner, so Down at
    // 0.5 on a 200 by 80 frame at (0,0) gives (100,80).
    switch (direction) {
    case EpcPathSegment::Up:
        return QPointF(frame.x() + fraction * frame.width(), frame.y());
    case EpcPathSegment::Down:
        return QPointF(frame.x() + fraction * frame.width(), frame.y() + frame.height());
    case EpcPathSegment::Right:
        return QPointF(frame.x() + frame.width(), frame.y() + fraction * frame.height());
    default:
        return QPointF(frame.x(), frame.y() + fraction * frame.height());
    }
}

// The point where a leg of that direction arrives at the picture (a route's
// end), at the fraction along that side.
QPointF Arriving(const QRectF& frame, int direction, double fraction)
{
    // Mirrors Leaving: a leg going Up reaches the bottom edge, Down the top, Right the left edge
    // and anything else the right edge.
    switch (direction) {
    case EpcPathSegment::Up:
        return QPointF(frame.x() + fraction * frame.width(), frame.y() + frame.height());
    case EpcPathSegment::Down:
        return QPointF(frame.x() + fraction * frame.width(), frame.y());
    case EpcPathSegment::Right:
        return QPointF(frame.x(), frame.y() + fraction * frame.height());
    default:
        return QPointF(frame.x() + frame.width(), frame.y() + fraction * frame.height());
    }
}

// The point a leg of that length and direction leads to (sign 1) or comes
// from (sign -1).
QPointF Step(const QPointF& from, const EpcPathSegment& segment, int sign)
{
    // With sign -1 the leg is undone: a Down leg of 40 takes (100,80) to (100,120), and undone
    // takes (100,120) back to (100,80).
    const qreal length = sign * segment.m_Length;
    switch (segment.m_Direction) {
    case EpcPathSegment::Up:
        return from + QPointF(0, -length);
    case EpcPathSegment::Down:
        return from + QPointF(0, length);
    case EpcPathSegment::Right:
        return from + QPointF(length, 0);
    default:
        return from + QPointF(-length, 0);
    }
}

// Where a route that meets a side of the picture at that point is drawn
// to: on a connector, on to its body (where a connector takes more routes
// than its corners, it takes some on its slanted sides).
QPointF OnPicture(const QGraphicsItem* item, const QPointF& onSide)
{
    // Only connector pictures move the point; any other picture keeps the side point.
    return dynamic_cast<const EPCConnectorView*>(item) ? EPCConnectorBodyPoint(Frame(item), onSide) : onSide;
}

LineItem* NewSegment(bool last, QGraphicsItem* parent)
{
    // Only the route's last segment carries the arrow head.
    return last ? new ArrowLineItem(parent) : new LineItem(parent);
}

} // namespace

EPCFlowView::EPCFlowView(EPCFlowModel* model, QGraphicsItem* parent, const EpcPathSpec& path,
                         EPCViewItem* startItem, EPCViewItem* endItem)
    : EPCViewItem(nullptr)
    , m_Model(model)
    , m_Label(nullptr)
{
    Q_CHECK_PTR(model);
    // The model reaches its picture through this pointer. The item itself has no parent; only its
    // segments and caption hang under the parent item.
    m_Model->SetView(this);
    setVisible(true);

    // An explicit route needs at least one end picture. An automatic route is skipped unless both
    // ends are given, which leaves the flow with no segments.
    if (path.m_Kind == EpcPathSpec::Explicit) {
        if (startItem)
            LayExplicitFromStart(path, startItem, parent);
        if (endItem)
            LayExplicitFromEnd(path, endItem, parent);
    } else if (startItem && endItem) {
        LayAutomatic(path, startItem, endItem, parent);
    }

    const QString beginName = m_Model->GetBeginName();
    if (!beginName.isEmpty()) {
        // The font goes first: the text is then laid out once, in it.
        m_Label = new EPCCaptionItem(parent);
        m_Label->setVisible(true);
        EPCLayOutLabel(m_Label->document(), ToDisplayName(beginName));
        // Placing reads the first segment, so it must follow the layout above.
        PlaceLabel();
    }
}

// The segments and the caption belong to the parent item.
EPCFlowView::~EPCFlowView() = default;

void EPCFlowView::LayExplicitFromStart(const EpcPathSpec& path, const QGraphicsItem* start, QGraphicsItem* parent)
{
    const QVector<EpcPathSegment>& legs = path.m_Segments;
    if (legs.isEmpty())
        return;
    // The walk keeps the side point, so later legs keep their lengths. Only the first segment's
    // own start is moved onto a connector's body.
    QPointF current = Leaving(Frame(start), legs.first().m_Direction, path.m_InOffset);
    const QPointF drawnFrom = OnPicture(start, current);
    for (int i = 0; i < legs.size(); ++i) {
        LineItem* segment = NewSegment(i + 1 == legs.size(), parent);
        m_Segments.append(segment);
        const QPointF next = Step(current, legs[i], 1);
        segment->setLine(QLineF(i == 0 ? drawnFrom : current, next));
        current = next;
    }
}

void EPCFlowView::LayExplicitFromEnd(const EpcPathSpec& path, const QGraphicsItem* end, QGraphicsItem* parent)
{
    const QVector<EpcPathSegment>& legs = path.m_Segments;
    if (legs.isEmpty())
        return;
    // Legs are undone from the end's side point. Prepending keeps m_Segments in route order. The
    // last leg is made first here; it gets the arrow and ends on the connector's body.
    QPointF current = Arriving(Frame(end), legs.last().m_Direction, path.m_OutOffset);
    const QPointF drawnTo = OnPicture(end, current);
    for (int i = legs.size() - 1; i >= 0; --i) {
        LineItem* segment = NewSegment(i + 1 == legs.size(), parent);
        m_Segments.prepend(segment);
        const QPointF start = Step(current, legs[i], -1);
        segment->setLine(QLineF(start, i + 1 == legs.size() ? drawnTo : current));
        current = start;
    }
}

void EPCFlowView::LayAutomatic(const EpcPathSpec& path, const QGraphicsItem* start, const QGraphicsItem* end,
                               QGraphicsItem* parent)
{
    // n corner points make n-1 segments, so a route of fewer than two points makes none.
    QVector<QPointF> points = AutomaticRoute(path.m_Kind, Frame(start), Frame(end), path.m_OutOffset, path.m_InOffset);
    if (points.size() >= 2) {
        // Only the route's two ends move onto a connector's body; the inner corners stay where the
        // route put them.
        points.first() = OnPicture(start, points.first());
        points.last() = OnPicture(end, points.last());
    }
    for (int i = 1; i < points.size(); ++i) {
        LineItem* segment = NewSegment(i + 1 == points.size(), parent);
        m_Segments.append(segment);
        segment->setLine(QLineF(points[i - 1], points[i]));
    }
}

void EPCFlowView::PlaceLabel()
{
    if (m_Segments.isEmpty())
        return;
    const QLineF first = m_Segments.first()->line();
    const QPointF p1 = first.p1();
    const QPointF p2 = first.p2();
    const qreal width = m_Label->boundingRect().width();
    // The caption goes by the first segment's start: 20 right and 50 up when the segment heads
    // right, its width plus 20 to the left when it heads left, centred 75 up when it heads up and
    // 50 down when it heads down. A zero-length segment leaves the caption where it was.
    if (p2.x() > p1.x())
        m_Label->setPos(p1.x() + 20, p1.y() - 50);
    else if (p2.x() < p1.x())
        m_Label->setPos(p1.x() - width - 20, p1.y() - 50);
    else if (p2.y() < p1.y())
        m_Label->setPos(p1.x() - width / 2, p1.y() - 75);
    else if (p2.y() > p1.y())
        m_Label->setPos(p1.x() - width / 2, p1.y() + 50);
}

void EPCFlowView::UpdateView()
{
    const EPCState* state = m_Model->GetState();
    // The checks run in order, so fully lit wins over fully dimmed and the lit mark. An active
    // state that matches none of them keeps its pen.
    if (!state->IsActive())
        SetDefaultPen();
    else if (state->IsFullyLit())
        SetRedPen();
    else if (state->IsFullyDimmed())
        SetBluePen();
    else if (state->HasLitMark())
        SetMagentaPen();
}

void EPCFlowView::SetPen(const QPen& pen)
{
    // With both cleared, the next ShowPen applies even when it names the shared pen shown before
    // this call.
    m_ShownPen = nullptr;
    m_PendingPen = nullptr;
    for (LineItem* segment : qAsConst(m_Segments))
        segment->setPen(pen);
}

void EPCFlowView::ShowPen(const EPCFlowPen* pen)
{
    m_PendingPen = pen;
    RequestApply();
}

void EPCFlowView::ApplyPending()
{
    // Without a request, or with the shown pen asked for again, the segments stay as they are. The
    // request is not cleared, so repeating the call is cheap.
    if (!m_PendingPen || m_PendingPen == m_ShownPen)
        return;
    const EPCFlowPen* pen = m_PendingPen;
    for (LineItem* segment : qAsConst(m_Segments))
        segment->SetPens(pen->m_Line, pen->m_Head);
    m_ShownPen = pen;
}

QGraphicsItem* EPCFlowView::ShownItem()
{
    // Null when no route was laid, such as an automatic route with a missing end.
    return m_Segments.isEmpty() ? nullptr : m_Segments.first();
}

EPCFlowPen::EPCFlowPen(const QBrush& brush, qreal width, Qt::PenStyle style)
    : m_Line(brush, width, style)
    , m_Head(brush, width, Qt::SolidLine)
{
}

EPCFlowPens::EPCFlowPens(Qt::PenStyle style)
    : m_Default(QBrush(Qt::black), 3, style)
    , m_Red(QBrush(Qt::red), 6, style)
    , m_Magenta(QBrush(Qt::magenta), 6, style)
    , m_Blue(QBrush(Qt::blue), 6, style)
{
}

const EPCFlowPens& EPCFlowPens::Of(Qt::PenStyle style)
{
    // Each style's four pens are built on first use and kept until the program ends. Every style
    // but DashLine gets the solid set.
    static const EPCFlowPens solid(Qt::SolidLine);
    static const EPCFlowPens dashed(Qt::DashLine);
    return style == Qt::DashLine ? dashed : solid;
}

QPointF EPCFlowView::GetFirstLine() const
{
    return m_Segments.isEmpty() ? QPointF() : m_Segments.first()->line().p1();
}

QPointF EPCFlowView::GetLastLine() const
{
    return m_Segments.isEmpty() ? QPointF() : m_Segments.last()->line().p2();
}
