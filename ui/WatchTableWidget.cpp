#include "ui/WatchTableWidget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTableWidgetItem>

#include "core/ResourceIcon.h"
#include "state/StateAttribute.h"
#include "state/StateMachine.h"
#include "ui/AttributeTexts.h"
#include "ui/CellText.h"
#include "ui/WatchList.h"

namespace {

const char* const DeleteWatchIcon = ":/icons32/deleteWatch";

} // namespace

WatchTableWidget::WatchTableWidget(QWidget* parent)
    : DockedTableWidget(Column_Name, parent)
    , m_WatchList(nullptr)
    , m_AdvancedAction(nullptr)
    , m_DeleteAction(nullptr)
    , m_Updating(false)
{
    m_DeleteAction = new QAction(ResourceIcon(QString::fromLatin1(DeleteWatchIcon)), tr("&Delete"), this);
    m_DeleteAction->setStatusTip(tr("Remove watch"));
    m_AdvancedAction = new QAction(tr("&Advanced"), this);
    m_AdvancedAction->setStatusTip(tr("Show advanced dialog"));
    m_Menu.addAction(m_AdvancedAction);
    m_Menu.addAction(m_DeleteAction);

    connect(this, &QTableWidget::itemChanged, this, &WatchTableWidget::UpdateEditedItem);
    connect(this, &QTableWidget::cellClicked, this, &WatchTableWidget::SelectRow);
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, &WatchTableWidget::RemoveVariable);
}

WatchTableWidget::~WatchTableWidget() = default;

void WatchTableWidget::UpdateView()
{
    const QVector<StateAttribute*> attributes = m_WatchList ? m_WatchList->GetAttributes() : QVector<StateAttribute*>();
    // While the rows still show the same attributes, in the same order, and
    // no cell is being edited (an edit's commit rebuilds the rows it came
    // from), the cells are set in place: a step changes a few values, and
    // only their cells are drawn again.
    if (attributes == m_Rows && rowCount() == m_Rows.size() && state() != EditingState)
        RefreshRows();
    else
        RebuildRows(attributes);
}

void WatchTableWidget::RebuildRows(const QVector<StateAttribute*>& attributes)
{
    m_Rows = attributes;
    RemoveAllRows();
    m_Sources = QVector<RowSource>(m_Rows.size());
    const bool simulated = AttributeTexts::ShowsSimulation();
    const QIcon& icon = RowIcon(QString::fromLatin1(DeleteWatchIcon));
    const QScopedValueRollback<bool> updating(m_Updating, true);
    for (int i = 0; i < m_Rows.size(); ++i)
        FillRow(AppendRow(icon), simulated);
}

void WatchTableWidget::RefreshRows()
{
    const bool simulated = AttributeTexts::ShowsSimulation();
    // Clearing the selection below changes no cell.
    const QScopedValueRollback<bool> updating(m_Updating, true);
    for (int row = 0; row < m_Rows.size(); ++row) {
        // Every cell gets the text a rebuild would give it: an edit that
        // changed nothing is undone, and a text that stays is not drawn
        // again. A row whose attribute holds the values its texts were made
        // from keeps its texts without making them again.
        const RowSource& source = m_Sources.at(row);
        if (source.valid && source.simulated == simulated && source.values == m_Rows.at(row)->ValueBytes())
            continue;
        FillRow(row, simulated);
    }
    // A rebuild leaves no row selected and no cell current.
    if (selectionModel() && (selectionModel()->hasSelection() || selectionModel()->currentIndex().isValid()))
        selectionModel()->clear();
}

void WatchTableWidget::FillRow(int row, bool simulated)
{
    const StateAttribute* attribute = m_Rows.at(row);
    SetCellText(row, Column_Name, attribute->GetName());
    SetCellText(row, Column_Size, AttributeTexts::Size(attribute));
    SetCellText(row, Column_Type, AttributeTexts::Type(attribute));
    SetCellText(row, Column_Value, AttributeTexts::Value(attribute, simulated));
    RowSource& source = m_Sources[row];
    source.values = attribute->ValueBytes();
    source.simulated = simulated;
    source.valid = true;
}

void WatchTableWidget::SetCellText(int row, int column, const QString& text)
{
    QTableWidgetItem* cell = item(row, column);
    const bool added = !cell;
    if (added)
        cell = new QTableWidgetItem;
    if (column == Column_Value)
        CellText::Set(cell, text);
    else
        cell->setText(text);
    // A new cell is filled before the table has it, which then announces it once.
    if (added)
        setItem(row, column, cell);
}

void WatchTableWidget::UpdateEditedItem(QTableWidgetItem* item)
{
    if (m_Updating || !item)
        return;
    // The row no longer shows what its texts were made from.
    const int edited = row(item);
    if (edited >= 0 && edited < m_Sources.size())
        m_Sources[edited].valid = false;
    if (!m_WatchList)
        return;
    const StateAttribute* named = StateMachine::GetInstance()->FindAttributeByName(item->text());
    const StateAttributeId id = named ? named->GetId() : StateAttributeId(StateAttributeId_Error);
    m_WatchList->ReplaceAt(row(item), id);
    UpdateView();
}

void WatchTableWidget::RemoveVariable(int row)
{
    if (!m_WatchList)
        return;
    m_WatchList->RemoveAt(row);
    UpdateView();
}

void WatchTableWidget::SelectRow(int row, int)
{
    selectRow(row);
}

void WatchTableWidget::keyPressEvent(QKeyEvent* event)
{
    QTableWidget::keyPressEvent(event);
}

void WatchTableWidget::contextMenuEvent(QContextMenuEvent* event)
{
    const QTableWidgetItem* cell = itemAt(event->pos());
    if (!cell)
        return;
    const int cellRow = row(cell);
    const QAction* chosen = m_Menu.exec(event->globalPos());
    if (!chosen)
        return;
    // The entry is recognised by its text. "&Advanced" has nothing to show
    // yet and does nothing.
    if (chosen->text() == m_DeleteAction->text())
        RemoveVariable(cellRow);
}
