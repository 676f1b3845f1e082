#include "ui/ColumnFit.h"

#include <climits>

#include <QAbstractItemModel>
#include <QFont>
#include <QFontMetricsF>
#include <QtMath>
#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVariant>

namespace {

// The widest a column grows by itself, in average characters.
const int WidestFit = 48;

} // namespace

ColumnFit::ColumnFit(QTableView* table)
    : QObject(table)
    , m_Table(table)
    , m_Viewport(table->viewport())
    , m_Resizing(false)
{
    QHeaderView* header = table->horizontalHeader();
    {
        const QScopedValueRollback<bool> resizing(m_Resizing, true);
        for (int column = 0; column < header->count(); ++column)
            header->resizeSection(column, header->sectionSizeHint(column));
    }
    // The last column stretches, but never below the width it has now.
    header->setStretchLastSection(true);
    connect(table->model(), &QAbstractItemModel::dataChanged, this, &ColumnFit::FitCells);
    connect(header, &QHeaderView::sectionResized, this, &ColumnFit::NoteResized);
    // Rows that come into view are measured then.
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this, &ColumnFit::FitShownRows);
    table->viewport()->installEventFilter(this);
}

bool ColumnFit::eventFilter(QObject* watched, QEvent* event)
{
    // Only compared: the filter also sees the viewport's last events while
    // the table is destroyed.
    if (event->type() == QEvent::Resize && watched == m_Viewport)
        FitShownRows();
    return false;
}

void ColumnFit::FitShownRows()
{
    const QAbstractItemModel* cells = m_Table->model();
    if (cells->rowCount() > 0 && cells->columnCount() > 0)
        FitCells(cells->index(0, 0), cells->index(cells->rowCount() - 1, cells->columnCount() - 1));
}

void ColumnFit::FitCells(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    const QAbstractItemModel* cells = m_Table->model();
    // Only the rows in view are measured, as the toolkit fits a column to
    // its contents: a table of thousands of rows is rebuilt at the cost of
    // a screenful.
    const int firstShown = m_Table->rowAt(0);
    const int lastShown = m_Table->rowAt(m_Table->viewport()->height() - 1);
    const int top = qMax(topLeft.row(), firstShown);
    const int bottom = qMin(bottomRight.row(), lastShown < 0 ? cells->rowCount() - 1 : lastShown);
    if (firstShown < 0 || top > bottom)
        return;
    QHeaderView* header = m_Table->horizontalHeader();
    const QFontMetricsF metrics(m_Table->font());
    const int widest = qCeil(metrics.averageCharWidth() * WidestFit);
    const int last = qMin(bottomRight.column(), cells->columnCount() - 2);
    for (int column = topLeft.column(); column <= last; ++column) {
        const int shown = header->sectionSize(column);
        if (m_Resized.contains(column) || shown >= widest)
            continue;
        // Cells are measured only until one needs the widest fit.
        int width = shown;
        for (int row = top; row <= bottom && width < widest; ++row)
            width = qMax(width, CellWidth(cells->index(row, column), metrics));
        if (width > shown) {
            const QScopedValueRollback<bool> resizing(m_Resizing, true);
            header->resizeSection(column, qMin(width, widest));
        }
    }
}

int ColumnFit::CellWidth(const QModelIndex& cell, const QFontMetricsF& metrics) const
{
    const QString text = cell.data().toString();
    // Even a text of the narrowest characters is wider than the widest fit
    // at four times its length; so long a text (a large array's) is not
    // laid out to be measured.
    if (text.size() > 4 * WidestFit)
        return INT_MAX;
    // The text's width up to the next whole pixel (a text a fraction of a
    // pixel wider than its room is cut), with the margins that the cell
    // leaves at both its sides and the grid line at its right.
    const int margins = 2 * (m_Table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_Table) + 1)
        + (m_Table->showGrid() ? 1 : 0);
    const QVariant font = cell.data(Qt::FontRole);
    const qreal advance = font.isValid() ? QFontMetricsF(font.value<QFont>()).horizontalAdvance(text) : metrics.horizontalAdvance(text);
    return qCeil(advance) + margins;
}

void ColumnFit::NoteResized(int column)
{
    // The last column follows the viewport's width, not the user.
    if (!m_Resizing && column + 1 < m_Table->horizontalHeader()->count())
        m_Resized.insert(column);
}
