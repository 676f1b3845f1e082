#include "epc/EPCPictureGrid.h"

#include <QGraphicsItem>
#include <QGraphicsLineItem>
#include <QPen>
#include <QtMath>

#include "epc/LineItem.h"

const qreal EPCPictureGrid::WidestPen = 6;

namespace {

// About this many cells per child: a repaint at the zoom of a step meets a
// few dozen cells.
const int CellsPerChild = 4;

// The area a child may ever draw on, in its parent's coordinates: a line
// with the widest pen it may show, with square caps (which reach at least as
// far as any other cap); every picture with its children (a node's caption,
// which the red tint draws with it).
QRectF WidestArea(const QGraphicsItem* child)
{
    QRectF area = child->boundingRect();
    if (const auto* line = qgraphicsitem_cast<const QGraphicsLineItem*>(child)) {
        QPen pen = line->pen();
        pen.setWidthF(qMax(pen.widthF(), EPCPictureGrid::WidestPen));
        pen.setCapStyle(Qt::SquareCap);
        area |= LineStrokeBounds(line->line(), pen);
    }
    const QRectF inner = child->childrenBoundingRect();
    if (!inner.isNull())
        area |= inner;
    return area.translated(child->pos());
}

} // namespace

bool EPCPictureGrid::IsCurrent(const QGraphicsItem* root) const
{
    // Any change to the root's list of children detaches it from the copy
    // kept here.
    return m_Columns > 0 && root->childItems().isSharedWith(m_Children);
}

void EPCPictureGrid::Build(const QGraphicsItem* root)
{
    m_Children = root->childItems();
    const int count = m_Children.size();
    QVector<QRectF> areas(count);
    m_Bounds = QRectF();
    for (int i = 0; i < count; ++i) {
        areas[i] = WidestArea(m_Children.at(i));
        m_Bounds |= areas[i];
    }
    // Cells of about the same shape as the whole, CellsPerChild of them per
    // child; a grid of one cell for an empty or degenerate diagram.
    const qreal width = qMax<qreal>(m_Bounds.width(), 1);
    const qreal height = qMax<qreal>(m_Bounds.height(), 1);
    const qreal cells = qMax(1, count * CellsPerChild);
    m_Columns = qBound(1, qCeil(qSqrt(cells * width / height)), 4096);
    m_Rows = qBound(1, qCeil(cells / m_Columns), 4096);
    m_CellWidth = width / m_Columns;
    m_CellHeight = height / m_Rows;

    // Two passes: the number of entries of each cell, then the entries.
    const int cellCount = m_Columns * m_Rows;
    m_CellStart.fill(0, cellCount + 1);
    QVector<int> ranges(count * 4);
    for (int i = 0; i < count; ++i) {
        int* r = ranges.data() + i * 4;
        CellRange(areas[i], &r[0], &r[1], &r[2], &r[3]);
        for (int y = r[1]; y <= r[3]; ++y) {
            for (int x = r[0]; x <= r[2]; ++x)
                ++m_CellStart[y * m_Columns + x + 1];
        }
    }
    for (int c = 0; c < cellCount; ++c)
        m_CellStart[c + 1] += m_CellStart[c];
    m_Entries.resize(m_CellStart[cellCount]);
    QVector<int> filled(m_CellStart.constBegin(), m_CellStart.constEnd() - 1);
    for (int i = 0; i < count; ++i) {
        const int* r = ranges.constData() + i * 4;
        for (int y = r[1]; y <= r[3]; ++y) {
            for (int x = r[0]; x <= r[2]; ++x)
                m_Entries[filled[y * m_Columns + x]++] = i;
        }
    }
    m_Marks.fill(0, (count + 63) / 64);
    m_Found.clear();
    m_Found.reserve(count);
}

void EPCPictureGrid::CellRange(const QRectF& rect, int* left, int* top, int* right, int* bottom) const
{
    // Both edges are counted in, so that rectangles that touch, and an empty
    // rectangle at a point, share a cell with what they meet. Outside the
    // grid the edge cells stand for everything beyond them.
    auto column = [this](qreal x) {
        return qBound(0, int(qFloor((x - m_Bounds.left()) / m_CellWidth)), m_Columns - 1);
    };
    auto row = [this](qreal y) {
        return qBound(0, int(qFloor((y - m_Bounds.top()) / m_CellHeight)), m_Rows - 1);
    };
    const QRectF r = rect.normalized();
    *left = column(r.left());
    *right = column(r.right());
    *top = row(r.top());
    *bottom = row(r.bottom());
}

const QVector<QGraphicsItem*>& EPCPictureGrid::Near(const QRectF& area)
{
    m_Found.clear();
    if (m_Columns == 0 || m_Children.isEmpty())
        return m_Found;
    int left, top, right, bottom;
    CellRange(area, &left, &top, &right, &bottom);
    for (int y = top; y <= bottom; ++y) {
        const int* start = m_CellStart.constData() + y * m_Columns;
        for (int x = left; x <= right; ++x) {
            for (int e = start[x]; e < start[x + 1]; ++e) {
                const int i = m_Entries.at(e);
                m_Marks[i >> 6] |= quint64(1) << (i & 63);
            }
        }
    }
    // The marks, read in order, give the children in the root's order.
    for (int word = 0; word < m_Marks.size(); ++word) {
        quint64 bits = m_Marks.at(word);
        if (!bits)
            continue;
        m_Marks[word] = 0;
        while (bits) {
            const int bit = qCountTrailingZeroBits(bits);
            m_Found.append(m_Children.at(word * 64 + bit));
            bits &= bits - 1;
        }
    }
    return m_Found;
}
