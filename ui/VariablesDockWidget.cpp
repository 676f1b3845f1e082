/*
 * Wraps the user-variable table in a dock, makes it the view of the single variable list and
 * forwards the table's selection and empty-area clicks as the dock's own signals; adds, removals
 * and clears go through the list, then the table is rebuilt.
 */
#include "ui/VariablesDockWidget.h"

#include <QTableWidgetItem>

#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "ui/VariablesTableWidget.h"

VariablesDockWidget::VariablesDockWidget(QWidget* parent)
    : QDockWidget(tr("User Defined Variables Window"), parent)
    , m_Table(nullptr)
{
    setAllowedAreas(Qt::AllDockWidgetAreas);
    m_Table = new VariablesTableWidget(this);
    setWidget(m_Table);
    // Registered before the first rebuild, so later list changes redraw this table.
    UserVariableList::GetInstance()->SetView(m_Table);
    m_Table->UpdateView();
    connect(m_Table, &QTableWidget::itemSelectionChanged, this, &VariablesDockWidget::VariableSelectedSlot);
    connect(m_Table, &VariablesTableWidget::EmptyClick, this, &VariablesDockWidget::EmptyClickSlot);
}

VariablesDockWidget::~VariablesDockWidget()
{
    // The list rebuilds its view one last time as it goes, so the table must
    // still be there.
    UserVariableList::DestroyInstance();
    delete m_Table;
    m_Table = nullptr;
}

void VariablesDockWidget::AddVariable(SymbolicValue* variable)
{
    if (!variable)
        return;
    UserVariableList* list = UserVariableList::GetInstance();
    list->Add(variable);
    // The list refuses a taken name, so finding another object under it means this variable was
    // not kept and the dock destroys it.
    if (list->FindByName(variable->GetName()) != variable)
        delete variable;
    m_Table->UpdateView();
}

void VariablesDockWidget::RemoveVariable()
{
    const QList<QTableWidgetItem*> selected = m_Table->selectedItems();
    if (selected.isEmpty())
        return;
    // Only the first selected cell's row counts; the table's removal rebuilds the rows itself.
    m_Table->RemoveVariable(m_Table->row(selected.first()));
}

void VariablesDockWidget::ClearAllVariables()
{
    UserVariableList::GetInstance()->Clear();
    m_Table->UpdateView();
}

void VariablesDockWidget::VariableSelectedSlot()
{
    emit VariableSelectedSignal(true);
}

void VariablesDockWidget::EmptyClickSlot()
{
    emit EmptyClickSignal();
}
