#include "ui/DockedTableWidget.h"

#include <QMouseEvent>
#include <QSignalBlocker>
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
    {
        const QSignalBlocker blocked(cells);
        for (int row = first; row < first + count; ++row)
            setVerticalHeaderItem(row, NewRowHeader(icon, toolTip));
    }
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

void DockedTableWidget::SetRows(std::vector<std::unique_ptr<QTableWidgetItem>>& items)
{
    const int count = int(items.size() / (ColumnCount + 1));
    RemoveAllRows();
    setRowCount(count);
    QAbstractItemModel* cells = model();
    {
        const QSignalBlocker blocked(cells);
        auto item = items.begin();
        for (int row = 0; row < count; ++row) {
            setVerticalHeaderItem(row, (item++)->release());
            for (int column = 0; column < ColumnCount; ++column)
                setItem(row, column, (item++)->release());
        }
    }
    if (count > 0) {
        emit cells->headerDataChanged(Qt::Vertical, 0, count - 1);
        emit cells->dataChanged(cells->index(0, 0), cells->index(count - 1, ColumnCount - 1));
    }
}
