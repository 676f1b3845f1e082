#include "ui/VariablesTableWidget.h"

#include <QIcon>
#include <QStringList>

#include "core/GLTypes.h"
#include "core/GLValue.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"

namespace {

enum Column { Column_Name, Column_Value, Column_Size, Column_Type, ColumnCount };

QTableWidgetItem* ReadOnlyItem(const QString& text)
{
    QTableWidgetItem* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

VariablesTableWidget::VariablesTableWidget(QWidget* parent)
    : QTableWidget(0, ColumnCount, parent)
    , m_Ready(true)
{
    setHorizontalHeaderLabels(QStringList() << tr("Name") << tr("Value") << tr("Size") << tr("Type"));
}

VariablesTableWidget::~VariablesTableWidget() = default;

SymbolicValue* VariablesTableWidget::GetRowVariable(int row) const
{
    return row >= 0 && row < m_Rows.size() ? m_Rows[row] : nullptr;
}

void VariablesTableWidget::UpdateView()
{
    m_Ready = false;
    m_Rows = UserVariableList::GetInstance()->GetVariables();
    while (rowCount() > 0)
        removeRow(0);
    const GLTypes* types = GLTypes::GetInstance();
    for (SymbolicValue* variable : m_Rows) {
        const int row = rowCount();
        insertRow(row);
        const GLValue* value = variable->GetValue();
        setItem(row, Column_Name, ReadOnlyItem(variable->GetName()));
        setItem(row, Column_Value, new QTableWidgetItem(value ? value->ToString() : QString()));
        setItem(row, Column_Size, ReadOnlyItem(QString::number(value ? value->GetCount() : 0)));
        setItem(row, Column_Type, ReadOnlyItem(value ? types->TypeToName(value->GetType()) : QString()));
        QTableWidgetItem* header = new QTableWidgetItem(QIcon(QStringLiteral(":/icons32/remVar")), QString());
        header->setToolTip(tr("Remove this variable"));
        setVerticalHeaderItem(row, header);
    }
    m_Ready = true;
}
