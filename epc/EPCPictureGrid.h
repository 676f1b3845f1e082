#ifndef TARNEL_EPC_EPCPICTUREGRID_H
#define TARNEL_EPC_EPCPICTUREGRID_H

#include <QList>
#include <QRectF>
#include <QVector>

class QGraphicsItem;

// Which children of the diagram's root lie in an area, found through a grid
// of cells laid once over them: each child is listed in every cell that its
// widest drawing meets (a segment with the widest pen a flow shows, a node
// with its caption), so a repaint looks at the pictures near the exposed
// area instead of at every picture of the diagram.
//
// The pictures never move once the layout has placed them; the grid is laid
// again whenever the root's list of children is no longer the one it was
// laid over (a child added, removed or restacked).
class EPCPictureGrid
{
public:
    // The widest pen a flow's segment shows.
    static const qreal WidestPen;

    // Whether the grid lists the root's children as they stand.
    bool IsCurrent(const QGraphicsItem* root) const;
    // Lays the grid over the root's children as they stand.
    void Build(const QGraphicsItem* root);

    // The children whose widest area, in the root's coordinates, meets the
    // rectangle or may meet it, in the order of the root's children; valid
    // until the next call.
    const QVector<QGraphicsItem*>& Near(const QRectF& area);

private:
    // The cell range that a rectangle covers, clamped to the grid.
    void CellRange(const QRectF& rect, int* left, int* top, int* right, int* bottom) const;

    QList<QGraphicsItem*> m_Children;
    QRectF m_Bounds;
    qreal m_CellWidth = 1;
    qreal m_CellHeight = 1;
    int m_Columns = 0;
    int m_Rows = 0;
    // The children's indices, cell by cell: cell c holds the entries from
    // m_CellStart[c] to m_CellStart[c + 1].
    QVector<int> m_CellStart;
    QVector<int> m_Entries;
    // One bit per child, set while a query collects it.
    QVector<quint64> m_Marks;
    QVector<QGraphicsItem*> m_Found;
};

#endif
