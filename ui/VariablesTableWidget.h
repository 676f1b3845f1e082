#ifndef TARNEL_UI_VARIABLESTABLEWIDGET_H
#define TARNEL_UI_VARIABLESTABLEWIDGET_H

#include <memory>
#include <vector>

#include <QVector>

#include "core/UserVariableList.h"
#include "ui/DockedTableWidget.h"

class QKeyEvent;
class QTableWidgetItem;
class SymbolicValue;

// The table of the user's variables: one row per variable of the user
// variable list, in list order, with its name, value, element count and type.
// The list rebuilds it after each of its changes. A value is edited in place
// (double click on it) and kept only when it reads as a value of the
// variable's type; the icon in a row's header removes the variable, unless a
// call uses it.
class VariablesTableWidget : public DockedTableWidget, public UserVariableListView
{
    Q_OBJECT

public:
    explicit VariablesTableWidget(QWidget* parent = nullptr);
    ~VariablesTableWidget() override;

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
};

#endif
