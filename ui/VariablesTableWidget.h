#ifndef TARNEL_UI_VARIABLESTABLEWIDGET_H
#define TARNEL_UI_VARIABLESTABLEWIDGET_H

#include <memory>
#include <vector>

#include <QPersistentModelIndex>
#include <QVector>

#include "core/UserVariableList.h"
#include "ui/DockedTableWidget.h"

class QKeyEvent;
class QMouseEvent;
class QTableWidgetItem;
class SymbolicValue;

// The table of the user's variables: one row per variable of the user
// variable list, in list order, with its name, value, element count and type.
// The list rebuilds it after each of its changes. A value shows as a cell
// shows a value's text (CellText); it is edited in place (double click on
// it), starting from its whole text, if that has at most
// PasteLimit::ValueLength characters, and kept only when it reads as a value
// of the variable's type; the icon in a row's header removes the variable,
// unless a call uses it.
class VariablesTableWidget : public DockedTableWidget, public UserVariableListView
{
    Q_OBJECT

public:
    explicit VariablesTableWidget(QWidget* parent = nullptr);
    ~VariablesTableWidget() override;

    // The variable shown in a row; null outside the rows.
    SymbolicValue* GetRowVariable(int row) const;

    // The rows of variables that the list is about to hold, made while the
    // table shows the list as it is; ExchangeRows shows them once the list
    // holds the variables, and the rows take the ones shown before in
    // exchange. Should the list take its variables back, a second exchange
    // shows their rows again as they were: it makes no row, no item and no
    // text, and needs no room of its own. The rows taken out go with the
    // Rows.
    struct Rows
    {
        QVector<SymbolicValue*> variables;
        // Per row its header and its cells, in column order, with room for
        // the rows shown when they were made.
        std::vector<std::unique_ptr<QTableWidgetItem>> items;
    };
    Rows PrepareRows(const QVector<SymbolicValue*>& variables);
    // A load, which may still be undone, exchanges with KeepRows: the rows
    // the table had beyond the incoming ones stay, empty, so that the
    // exchange back puts the rows shown before back without growing the
    // table. FitRows gives up the rows left over once the load is through.
    void ExchangeRows(Rows& rows, RowsLeftOver leftOver = FitToRows);
    void FitRows();

public slots:
    // Rebuilds every row from the user variable list; reads the list only.
    void UpdateView() override;
    // Stores the edited value text in the row's variable when it suits the
    // variable's type; otherwise the cell shows the stored value again.
    void ValidateChange(QTableWidgetItem* item);
    // Removes the row's variable from the list (refused, with a message, for
    // a variable that a call uses).
    void RemoveVariable(int row);

protected:
    // A value whose text is too long to edit opens no editor, and a tool tip
    // at its cell says why once the mouse button is released.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Keys on the table itself do nothing; an open editor takes its own.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The variables shown, by row; they belong to the user variable list.
    QVector<SymbolicValue*> m_Rows;
    // Variables taken out of the list: the list does not destroy them, since
    // an argument inside a region or an OR may still name one, so they are
    // kept until the table goes, after the program's calls.
    std::vector<std::unique_ptr<SymbolicValue>> m_Removed;
    // False while the table fills its own cells or applies an edit, so that
    // those changes are not taken as the user's edits.
    bool m_Ready;
    // The cell whose edit was refused by the press that the next release
    // ends.
    QPersistentModelIndex m_Refused;
};

#endif
