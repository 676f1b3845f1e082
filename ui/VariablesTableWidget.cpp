#include "ui/VariablesTableWidget.h"

#include <memory>

#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QScopedValueRollback>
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
    Rows rows = PrepareRows(UserVariableList::GetInstance()->GetVariables());
    ShowRows(rows);
}

VariablesTableWidget::Rows VariablesTableWidget::PrepareRows(const QVector<SymbolicValue*>& variables)
{
    Rows rows;
    const GLTypes* types = GLTypes::GetInstance();
    const QIcon& icon = RowIcon(QStringLiteral(":/icons32/remVar"));
    const QString toolTip = tr("Remove this variable");
    // With room for every item beforehand, none is ever left unowned.
    rows.reserve(size_t(variables.size()) * (ColumnCount + 1));
    for (const SymbolicValue* variable : variables) {
        const GLValue* value = variable->GetValue();
        rows.emplace_back(NewRowHeader(icon, toolTip));
        rows.emplace_back(ReadOnlyItem(variable->GetName()));
        rows.emplace_back(new QTableWidgetItem(value ? value->ToString() : QString()));
        rows.emplace_back(ReadOnlyItem(QString::number(value ? value->GetCount() : 0)));
        rows.emplace_back(ReadOnlyItem(value ? types->TypeToName(value->GetType()) : QString()));
    }
    return rows;
}

void VariablesTableWidget::ShowRows(Rows& rows)
{
    const QScopedValueRollback<bool> filling(m_Ready, false);
    SetRows(rows);
}

void VariablesTableWidget::ValidateChange(QTableWidgetItem* item)
{
    if (!m_Ready || !item)
        return;
    const QScopedValueRollback<bool> applying(m_Ready, false);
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
