/*
 * Computes flow segments' bounding rectangles arithmetically from the line and pen rather than
 * from a built stroke, and caches the result per item until the line, pen width or cap changes.
 * LineItem forwards its setters to QGraphicsLineItem. ArrowLineItem also places two head strokes
 * from each new end point, gives them a solid copy of the pen, and paints them right after its own
 * line.
 */
#include "epc/LineItem.h"

#include <QtGlobal>
#include <QtMath>

QRectF LineStrokeBounds(const QLineF& line, const QPen& pen)
{
    // A zero-length line is bounded by its point grown by half the width on every side, whatever
    // the cap. For example, a 2-wide pen at (5,5) gives (4,4) to (6,6).
    const qreal half = pen.widthF() / 2;
    const qreal length = line.length();
    if (length <= 0)
        return QRectF(line.p1(), line.p2()).normalized().adjusted(-half, -half, half, half);
    // Along the line and across it, each half a pen wide.
    const QPointF along = (line.p2() - line.p1()) * (half / length);
    const QPointF across(-along.y(), along.x());
    const QPointF extension = pen.capStyle() == Qt::SquareCap ? along : QPointF();
    const QPointF corners[] = { line.p1() - extension + across, line.p1() - extension - across,
                                line.p2() + extension + across, line.p2() + extension - across };
    // The extremes start from a real corner, so the loop needs no sentinel values.
    qreal left = corners[0].x(), right = left, top = corners[0].y(), bottom = top;
    for (const QPointF& corner : corners) {
        left = qMin(left, corner.x());
        right = qMax(right, corner.x());
        top = qMin(top, corner.y());
        bottom = qMax(bottom, corner.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

StrokeLineItem::StrokeLineItem(QGraphicsItem* parent)
    : QGraphicsLineItem(parent)
{
}

namespace {

// Round caps (their arcs' control points) and hairlines are left to the
// base class.
bool HasPlainBounds(const QPen& pen)
{
    // A width of 0 is a hairline.
    return pen.widthF() > 0 && pen.capStyle() != Qt::RoundCap;
}

} // namespace

QRectF StrokeBoundsCache::Bounds(const QGraphicsLineItem* item) const
{
    const QPen pen = item->pen();
    if (!HasPlainBounds(pen))
        return item->QGraphicsLineItem::boundingRect();
    const QLineF line = item->line();
    // The initial width of -1 matches no pen that passes HasPlainBounds, so the first call always
    // computes. The cache members are mutable because boundingRect is const.
    if (pen.widthF() != m_Width || pen.capStyle() != m_Cap || line != m_Line) {
        m_Bounds = LineStrokeBounds(line, pen);
        m_Line = line;
        m_Width = pen.widthF();
        m_Cap = pen.capStyle();
    }
    return m_Bounds;
}

QRectF StrokeLineItem::boundingRect() const
{
    return m_Bounds.Bounds(this);
}

LineItem::LineItem(QGraphicsItem* parent)
    : QGraphicsLineItem(parent)
{
}

LineItem::~LineItem() = default;

void LineItem::setLine(qreal x1, qreal y1, qreal x2, qreal y2)
{
    QGraphicsLineItem::setLine(x1, y1, x2, y2);
}

void LineItem::setLine(const QLineF& line)
{
    QGraphicsLineItem::setLine(line);
}

void LineItem::setPen(const QPen& pen)
{
    QGraphicsLineItem::setPen(pen);
}

void LineItem::SetPens(const QPen& line, const QPen&)
{
    QGraphicsLineItem::setPen(line);
}

QRectF LineItem::boundingRect() const
{
    return m_Bounds.Bounds(this);
}

void LineItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsLineItem::paint(painter, option, widget);
}

ArrowLineItem::ArrowLineItem(QGraphicsItem* parent)
    : LineItem(parent)
    , m_HeadStroke1(new StrokeLineItem(parent))
    , m_HeadStroke2(new StrokeLineItem(parent))
{
}

// The strokes belong to the parent item.
ArrowLineItem::~ArrowLineItem() = default;

void ArrowLineItem::setLine(qreal x1, qreal y1, qreal x2, qreal y2)
{
    LineItem::setLine(x1, y1, x2, y2);
    // The head's two strokes run 10 units along each axis back from the
    // tip, on the side the segment comes from. A slanted or empty segment
    // keeps the strokes where they were.
    qreal dx = 0;
    qreal dy = 0;
    bool horizontal = false;
    // For example, (0,0)-(50,0) runs right, so dx is -10 and the strokes are (40,-10)-(50,0) and
    // (40,10)-(50,0). The segment (0,0)-(0,50) runs down, so dy is -10 and the strokes are
    // (-10,40)-(0,50) and (10,40)-(0,50).
    if (qFuzzyCompare(y1, y2) && x2 > x1) {
        dx = -10;
        horizontal = true;
    } else if (qFuzzyCompare(y1, y2) && x1 > x2) {
        dx = 10;
        horizontal = true;
    } else if (qFuzzyCompare(x1, x2) && y1 > y2) {
        dy = 10;
    } else if (qFuzzyCompare(x1, x2) && y2 > y1) {
        dy = -10;
    } else {
        return;
    }
    if (horizontal) {
        m_HeadStroke1->setLine(x2 + dx, y2 - 10, x2, y2);
        m_HeadStroke2->setLine(x2 + dx, y2 + 10, x2, y2);
    } else {
        m_HeadStroke1->setLine(x2 - 10, y2 + dy, x2, y2);
        m_HeadStroke2->setLine(x2 + 10, y2 + dy, x2, y2);
    }
}

void ArrowLineItem::setLine(const QLineF& line)
{
    // Sending this overload through the four-coordinate one keeps the head in step with the line.
    setLine(line.x1(), line.y1(), line.x2(), line.y2());
}

void ArrowLineItem::setPen(const QPen& pen)
{
    // The head copy keeps the pen's colour and width but is always solid, while the segment keeps
    // the original pen, which may be dashed.
    QPen solid(pen);
    solid.setStyle(Qt::SolidLine);
    SetPens(pen, solid);
}

void ArrowLineItem::SetPens(const QPen& line, const QPen& head)
{
    LineItem::setPen(line);
    m_HeadStroke1->setPen(head);
    m_HeadStroke2->setPen(head);
}

void ArrowLineItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // The segment is drawn first, then both head strokes with the same painter, option and widget.
    QGraphicsLineItem::paint(painter, option, widget);
    m_HeadStroke1->paint(painter, option, widget);
    m_HeadStroke2->paint(painter, option, widget);
}
