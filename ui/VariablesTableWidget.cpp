#include "ui/VariablesTableWidget.h"

#include <memory>

#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTableWidgetItem>
#include <QToolTip>

#include "core/GLTypes.h"
#include "core/GLValue.h"
#include "core/MemorySteps.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "program/PasteLimit.h"
#include "ui/CellText.h"

namespace {

QTableWidgetItem* ReadOnlyItem(const QString& text)
{
    QTableWidgetItem* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// A Value cell: the beginning of the value's text, as a cell shows it.
QTableWidgetItem* ValueItem(const GLValue* value)
{
    bool cut = false;
    const QString beginning = value ? value->TextBeginning(CellText::ShownLength, cut) : QString();
    QTableWidgetItem* item = new QTableWidgetItem;
    CellText::Set(item, beginning, cut);
    return item;
}

// The editing of a Value cell, which may show only the beginning of the
// value's text: the editor starts from the whole text, takes as long a text
// as the table edits in place (a line edit takes 32767 characters unless
// told otherwise) and refuses, saying so, a paste that would make it longer
// (PasteLimit), and when it gives the whole text back it changes the cell no
// more than an edit of a text shown whole that leaves it as it was.
class ValueEditing : public QStyledItemDelegate
{
public:
    explicit ValueEditing(VariablesTableWidget* table)
        : QStyledItemDelegate(table)
        , m_Table(table)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (QLineEdit* line = qobject_cast<QLineEdit*>(editor))
            new PasteLimit(line);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        QLineEdit* line = qobject_cast<QLineEdit*>(editor);
        if (line)
            line->setText(WholeText(index.row()));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QLineEdit* line = qobject_cast<QLineEdit*>(editor);
        if (!line || line->text() != WholeText(index.row()))
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    // The value's whole text: the table opens no editor for a text longer
    // than it edits in place, so this is never a large array's.
    QString WholeText(int row) const
    {
        const SymbolicValue* variable = m_Table->GetRowVariable(row);
        return variable && variable->GetValue() ? variable->GetValue()->ToString() : QString();
    }

    VariablesTableWidget* m_Table;
};

} // namespace

VariablesTableWidget::VariablesTableWidget(QWidget* parent)
    : DockedTableWidget(Column_Value, parent)
    , m_Ready(true)
{
    setItemDelegateForColumn(Column_Value, new ValueEditing(this));
    connect(this, &QTableWidget::itemChanged, this, &VariablesTableWidget::ValidateChange);
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, &VariablesTableWidget::RemoveVariable);
}

VariablesTableWidget::~VariablesTableWidget() = default;

SymbolicValue* VariablesTableWidget::GetRowVariable(int row) const
{
    return row >= 0 && row < m_Rows.size() ? m_Rows[row] : nullptr;
}

void VariablesTableWidget::UpdateView()
{
    Rows rows = PrepareRows(UserVariableList::GetInstance()->GetVariables());
    ExchangeRows(rows);
}

VariablesTableWidget::Rows VariablesTableWidget::PrepareRows(const QVector<SymbolicValue*>& variables)
{
    MemorySteps::Begin();
    Rows rows { variables, {} };
    const GLTypes* types = GLTypes::GetInstance();
    const QIcon& icon = RowIcon(QStringLiteral(":/icons32/remVar"));
    const QString toolTip = tr("Remove this variable");
    // With room for every item beforehand, none is ever left unowned, and
    // the rows shown fit in when they are exchanged.
    rows.items.reserve(RowsRoom(variables.size()));
    for (const SymbolicValue* variable : variables) {
        const GLValue* value = variable->GetValue();
        rows.items.emplace_back(NewRowHeader(icon, toolTip));
        rows.items.emplace_back(ReadOnlyItem(variable->GetName()));
        rows.items.emplace_back(ValueItem(value));
        rows.items.emplace_back(ReadOnlyItem(QString::number(value ? value->GetCount() : 0)));
        rows.items.emplace_back(ReadOnlyItem(value ? types->TypeToName(value->GetType()) : QString()));
    }
    return rows;
}

void VariablesTableWidget::ExchangeRows(Rows& rows, RowsLeftOver leftOver)
{
    const QScopedValueRollback<bool> filling(m_Ready, false);
    // The variables come last: an exchange that fails on the way never
    // leaves the rows naming the variables of a program that goes.
    DockedTableWidget::ExchangeRows(rows.items, leftOver);
    m_Rows.swap(rows.variables);
}

void VariablesTableWidget::FitRows()
{
    if (rowCount() > m_Rows.size())
        setRowCount(m_Rows.size());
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

bool VariablesTableWidget::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const SymbolicValue* variable = GetRowVariable(index.row());
    const GLValue* value = variable ? variable->GetValue() : nullptr;
    if ((editTriggers() & trigger) && index.column() == Column_Value && value) {
        bool cut = false;
        value->TextBeginning(PasteLimit::ValueLength, cut);
        if (cut) {
            m_Refused = index;
            return false;
        }
    }
    return DockedTableWidget::edit(index, trigger, event);
}

void VariablesTableWidget::mouseReleaseEvent(QMouseEvent* event)
{
    DockedTableWidget::mouseReleaseEvent(event);
    // A tool tip shown before the release would go with it.
    if (m_Refused.isValid()) {
        const QRect cell = visualRect(m_Refused);
        const QString why = tr("This value is too long to edit here: its text has more than %1 characters.");
        QToolTip::showText(viewport()->mapToGlobal(cell.center()), why.arg(PasteLimit::ValueLength), viewport(), cell);
    }
    m_Refused = QPersistentModelIndex();
}

void VariablesTableWidget::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
}
