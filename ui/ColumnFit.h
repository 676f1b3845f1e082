#ifndef TARNEL_UI_COLUMNFIT_H
#define TARNEL_UI_COLUMNFIT_H

#include <QObject>
#include <QSet>

class QEvent;
class QFontMetricsF;
class QModelIndex;
class QTableView;

// Keeps the columns of a table wide enough for the texts in view. Each
// column starts as wide as its header; as the cells in view get their texts,
// or rows come into view, a column too narrow for one widens to show it
// whole, up to about 48 characters (a longer text shows cut). It never
// narrows, so the columns stay put from one step to the next. The last
// column stretches over the rest of the viewport. A column that the user
// has resized keeps the width given to it. Made a child of the table.
class ColumnFit : public QObject
{
public:
    explicit ColumnFit(QTableView* table);

protected:
    // A resized viewport may show more rows.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitShownRows();
    // Widens the columns of the cells between the two corners to their texts.
    void FitCells(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    // The width that shows the cell's text whole, in its own font or else
    // in the table's, whose metrics are given.
    int CellWidth(const QModelIndex& cell, const QFontMetricsF& metrics) const;
    void NoteResized(int column);

    QTableView* m_Table;
    const QObject* m_Viewport;
    // The columns the user has resized.
    QSet<int> m_Resized;
    // True while this object resizes a column itself.
    bool m_Resizing;
};

#endif
