#include "epc/LineItem.h"

#include <QtGlobal>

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

void LineItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsLineItem::paint(painter, option, widget);
}

ArrowLineItem::ArrowLineItem(QGraphicsItem* parent)
    : LineItem(parent)
    , m_HeadStroke1(new QGraphicsLineItem(parent))
    , m_HeadStroke2(new QGraphicsLineItem(parent))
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
    setLine(line.x1(), line.y1(), line.x2(), line.y2());
}

void ArrowLineItem::setPen(const QPen& pen)
{
    LineItem::setPen(pen);
    QPen solid(pen);
    solid.setStyle(Qt::SolidLine);
    m_HeadStroke1->setPen(solid);
    m_HeadStroke2->setPen(solid);
}

void ArrowLineItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsLineItem::paint(painter, option, widget);
    m_HeadStroke1->paint(painter, option, widget);
    m_HeadStroke2->paint(painter, option, widget);
}
