#include "ui/DockedTableWidget.h"

#include <QMouseEvent>
#include <QStringList>
#include <QTableWidgetItem>

#include "core/ResourceIcon.h"
#include "ui/ColumnFit.h"

DockedTableWidget::DockedTableWidget(int editableColumn, QWidget* parent)
    : QTableWidget(0, ColumnCount, parent)
    , m_EditableColumn(editableColumn)
{
    setHorizontalHeaderLabels(QStringList() << tr("Name") << tr("Value") << tr("Size") << tr("Type"));
    new ColumnFit(this);
}

void DockedTableWidget::mousePressEvent(QMouseEvent* event)
{
    const QTableWidgetItem* cell = itemAt(event->pos());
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
    if (column(cell) == m_EditableColumn)
        QTableWidget::mouseDoubleClickEvent(event);
}

void DockedTableWidget::mouseMoveEvent(QMouseEvent*)
{
    // No drag selection.
}

const QIcon& DockedTableWidget::RowIcon(const QString& file)
{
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
    const bool blocked = cells->blockSignals(true);
    for (int row = first; row < first + count; ++row) {
        QTableWidgetItem* header = new QTableWidgetItem(icon, QString());
        if (!toolTip.isEmpty())
            header->setToolTip(toolTip);
        setVerticalHeaderItem(row, header);
    }
    cells->blockSignals(blocked);
    if (count > 0)
        emit cells->headerDataChanged(Qt::Vertical, first, first + count - 1);
}

void DockedTableWidget::FillCells(const std::function<void()>& fill)
{
    QAbstractItemModel* cells = model();
    const bool blocked = cells->blockSignals(true);
    fill();
    cells->blockSignals(blocked);
    if (rowCount() > 0 && columnCount() > 0)
        emit cells->dataChanged(cells->index(0, 0), cells->index(rowCount() - 1, columnCount() - 1));
}
