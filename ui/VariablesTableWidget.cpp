#include "ui/VariablesTableWidget.h"

#include <memory>

#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QTableWidgetItem>

#include "core/GLTypes.h"
#include "core/GLValue.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"

namespace {

QTableWidgetItem* ReadOnlyItem(const QString& text)
{
    QTableWidgetItem* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

VariablesTableWidget::VariablesTableWidget(QWidget* parent)
    : DockedTableWidget(Column_Value, parent)
    , m_Ready(true)
{
    connect(this, &QTableWidget::itemChanged, this, &VariablesTableWidget::ValidateChange);
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, &VariablesTableWidget::RemoveVariable);
}

VariablesTableWidget::~VariablesTableWidget() = default;

void VariablesTableWidget::UpdateView()
{
    m_Ready = false;
    m_Rows = UserVariableList::GetInstance()->GetVariables();
    RemoveAllRows();
    const GLTypes* types = GLTypes::GetInstance();
    AppendRows(m_Rows.size(), RowIcon(QStringLiteral(":/icons32/remVar")), tr("Remove this variable"));
    FillCells([this, types] {
        for (int row = 0; row < m_Rows.size(); ++row) {
            const SymbolicValue* variable = m_Rows[row];
            const GLValue* value = variable->GetValue();
            setItem(row, Column_Name, ReadOnlyItem(variable->GetName()));
            setItem(row, Column_Value, new QTableWidgetItem(value ? value->ToString() : QString()));
            setItem(row, Column_Size, ReadOnlyItem(QString::number(value ? value->GetCount() : 0)));
            setItem(row, Column_Type, ReadOnlyItem(value ? types->TypeToName(value->GetType()) : QString()));
        }
    });
    m_Ready = true;
}

void VariablesTableWidget::ValidateChange(QTableWidgetItem* item)
{
    if (!m_Ready || !item)
        return;
    m_Ready = false;
    UserVariableList* list = UserVariableList::GetInstance();
    const int itemRow = row(item);
    if (itemRow < 0 || itemRow >= list->GetVariables().size()) {
        UpdateView();
        return;
    }
    const SymbolicValue* variable = list->At(itemRow);
    const QString text = item->text();
    const GLValue* old = variable->GetValue();
    if (old && variable->CanConvert(text)) {
        std::unique_ptr<GLValue> value(new GLValue(*old));
        if (value->FromString(text)) {
            // The list refreshes its view; the variable takes the value over.
            list->SetValueByName(variable->GetName(), value.release());
        }
    }
    // A refused text leaves the stored value, which the rebuild shows again.
    UpdateView();
}

void VariablesTableWidget::RemoveVariable(int row)
{
    UserVariableList* list = UserVariableList::GetInstance();
    if (row >= 0 && row < list->GetVariables().size()) {
        SymbolicValue* variable = list->At(row);
        list->RemoveAt(row);
        if (!list->GetVariables().contains(variable))
            m_Removed.emplace_back(variable);
    }
    UpdateView();
}

void VariablesTableWidget::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
}
