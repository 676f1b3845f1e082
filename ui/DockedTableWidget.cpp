/*
 * Builds the table shared by the docked windows and the row operations they call. The mouse
 * handlers leave editing and the default click handling to the editable column, select whole rows
 * elsewhere and turn a double click on the empty area into EmptyClick. Rows are either appended
 * with icon headers or exchanged wholesale with prepared items, five per row (header and four
 * cells), holding back the model's signals while items move and then announcing the changed range
 * once.
 */
#include "ui/DockedTableWidget.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStringList>
#include <QTableWidgetItem>

#include <algorithm>

#include "core/ResourceIcon.h"
#include "ui/ColumnFit.h"

DockedTableWidget::DockedTableWidget(int editableColumn, QWidget* parent)
    : QTableWidget(0, ColumnCount, parent)
    , m_EditableColumn(editableColumn)
{
    setHorizontalHeaderLabels(QStringList() << tr("Name") << tr("Value") << tr("Size") << tr("Type"));
    // The fitter becomes a child of this table and is deleted with it.
    new ColumnFit(this);
}

void DockedTableWidget::mousePressEvent(QMouseEvent* event)
{
    const QTableWidgetItem* cell = itemAt(event->pos());
    // A press outside every cell is swallowed, so it neither clears nor changes the selection.
    if (!cell)
        return;
    if (column(cell) == m_EditableColumn) {
        QTableWidget::mousePressEvent(event);
        return;
    }
    selectRow(row(cell));
}

void DockedTableWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QTableWidgetItem* cell = itemAt(event->pos());
    if (!cell) {
        emit EmptyClick();
        return;
    }
    // Double clicks on other cells do nothing, so only the editable column opens an editor.
    if (column(cell) == m_EditableColumn)
        QTableWidget::mouseDoubleClickEvent(event);
}

void DockedTableWidget::mouseMoveEvent(QMouseEvent*)
{
    // No drag selection.
}

const QIcon& DockedTableWidget::RowIcon(const QString& file)
{
    // The file is read on the first call only; later calls return that icon whatever file they
    // name, unless it loaded as a null icon.
    if (m_RowIcon.isNull())
        m_RowIcon = ResourceIcon(file);
    return m_RowIcon;
}

void DockedTableWidget::RemoveAllRows()
{
    // All at once: removing them one by one shifts the rest every time.
    setRowCount(0);
}

int DockedTableWidget::AppendRow(const QIcon& icon, const QString& toolTip)
{
    AppendRows(1, icon, toolTip);
    return rowCount() - 1;
}

void DockedTableWidget::AppendRows(int count, const QIcon& icon, const QString& toolTip)
{
    const int first = rowCount();
    setRowCount(first + count);
    QAbstractItemModel* cells = model();
    {
        const QSignalBlocker blocked(cells);
        for (int row = first; row < first + count; ++row)
            setVerticalHeaderItem(row, NewRowHeader(icon, toolTip));
    }
    // Appending no rows announces nothing.
    if (count > 0)
        emit cells->headerDataChanged(Qt::Vertical, first, first + count - 1);
}

QTableWidgetItem* DockedTableWidget::NewRowHeader(const QIcon& icon, const QString& toolTip)
{
    QTableWidgetItem* header = new QTableWidgetItem(icon, QString());
    if (!toolTip.isEmpty())
        header->setToolTip(toolTip);
    return header;
}

size_t DockedTableWidget::RowsRoom(int rows) const
{
    // Five items per row, for the larger of the two row counts: 3 incoming rows against 5 shown
    // need 25 items.
    return size_t(std::max(rows, rowCount())) * (ColumnCount + 1);
}

void DockedTableWidget::ExchangeRows(std::vector<std::unique_ptr<QTableWidgetItem>>& items, RowsLeftOver leftOver)
{
    const size_t perRow = ColumnCount + 1;
    const int shown = rowCount();
    const int count = int(items.size() / perRow);
    const int rows = std::max(shown, count);
    Q_ASSERT(items.capacity() >= size_t(rows) * perRow);
    // The rows beyond the shown ones start empty; the items beyond the
    // incoming ones are empty places for the shown ones.
    if (count > shown)
        setRowCount(count);
    // With 2 rows shown and 3 incoming, the vector grows to 15 items; the slots of row 2 take
    // nothing back and end up null.
    items.resize(size_t(rows) * perRow);
    QAbstractItemModel* cells = model();
    {
        const QSignalBlocker blocked(cells);
        auto item = items.begin();
        for (int row = 0; row < rows; ++row) {
            QTableWidgetItem* header = item->release();
            // Rows past the shown ones have nothing to give back, so their slots are left empty.
            item->reset(row < shown ? takeVerticalHeaderItem(row) : nullptr);
            if (header)
                setVerticalHeaderItem(row, header);
            ++item;
            for (int column = 0; column < ColumnCount; ++column, ++item) {
                QTableWidgetItem* cell = item->release();
                item->reset(row < shown ? takeItem(row, column) : nullptr);
                if (cell)
                    setItem(row, column, cell);
            }
        }
    }
    // The rows left empty go, and with them the places kept for them.
    if (count < shown && leftOver == FitToRows)
        setRowCount(count);
    // The vector ends with exactly the previous rows in its first slots; the capacity checked
    // above keeps both resizes from reallocating.
    items.resize(size_t(shown) * perRow);
    // Only the incoming rows are announced; an exchange with no incoming rows emits nothing.
    if (count > 0) {
        emit cells->headerDataChanged(Qt::Vertical, 0, count - 1);
        emit cells->dataChanged(cells->index(0, 0), cells->index(count - 1, ColumnCount - 1));
    }
}
