#ifndef TARNEL_EPC_LINEITEM_H
#define TARNEL_EPC_LINEITEM_H

#include <QGraphicsLineItem>
#include <QLineF>
#include <QPen>

// How the flow pictures place and colour their segments.
class QGraphicsLineItemAdapterTarget
{
public:
    virtual ~QGraphicsLineItemAdapterTarget() = default;
    virtual void setLine(qreal x1, qreal y1, qreal x2, qreal y2) = 0;
    virtual void setLine(const QLineF& line) = 0;
    virtual void setPen(const QPen& pen) = 0;
};

// The bounding rectangle of the line's stroke with the pen, as
// QGraphicsLineItem computes it from its shape, without building the stroke:
// the outline of the line widened by half the pen's width, extended at both
// ends by a square cap. Every re-colouring of a flow asks for it. (Round
// caps are bounded by their arcs' control points; the items leave them and
// hairlines to QGraphicsLineItem.)
QRectF LineStrokeBounds(const QLineF& line, const QPen& pen);

// The bounding rectangle of a line item's stroke, computed again only when
// its line or the pen's width or cap has changed: the scene asks every item
// of the diagram for it at every repaint.
class StrokeBoundsCache
{
public:
    QRectF Bounds(const QGraphicsLineItem* item) const;

private:
    mutable QLineF m_Line;
    mutable qreal m_Width = -1;
    mutable int m_Cap = -1;
    mutable QRectF m_Bounds;
};

// A plain line whose bounding rectangle comes from LineStrokeBounds; the
// arrow's head strokes are of this kind.
class StrokeLineItem : public QGraphicsLineItem
{
public:
    explicit StrokeLineItem(QGraphicsItem* parent);
    QRectF boundingRect() const override;

private:
    StrokeBoundsCache m_Bounds;
};

// One axis-parallel segment of a flow. Owns nothing.
class LineItem : public QGraphicsLineItem, public QGraphicsLineItemAdapterTarget
{
public:
    explicit LineItem(QGraphicsItem* parent);
    ~LineItem() override;

    void setLine(qreal x1, qreal y1, qreal x2, qreal y2) override;
    void setLine(const QLineF& line) override;
    void setPen(const QPen& pen) override;
    // The pen, and for an arrow's head the solid pen made from it, as
    // setPen would make it: nothing is made here.
    virtual void SetPens(const QPen& line, const QPen& head);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    StrokeBoundsCache m_Bounds;
};

// The last segment of a flow, with a two-stroke head at its end point. The
// strokes are siblings of the segment under the same parent, which owns
// them; they are always solid, in the segment's colour and width.
class ArrowLineItem : public LineItem
{
public:
    explicit ArrowLineItem(QGraphicsItem* parent);
    ~ArrowLineItem() override;

    void setLine(qreal x1, qreal y1, qreal x2, qreal y2) override;
    void setLine(const QLineF& line) override;
    void setPen(const QPen& pen) override;
    void SetPens(const QPen& line, const QPen& head) override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QGraphicsLineItem* GetHeadStroke1() const { return m_HeadStroke1; }
    QGraphicsLineItem* GetHeadStroke2() const { return m_HeadStroke2; }

private:
    QGraphicsLineItem* m_HeadStroke1;
    QGraphicsLineItem* m_HeadStroke2;
};

#endif
