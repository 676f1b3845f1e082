#ifndef TARNEL_UI_VARIABLESDOCKWIDGET_H
#define TARNEL_UI_VARIABLESDOCKWIDGET_H

#include <QDockWidget>

class SymbolicValue;
class VariablesTableWidget;

// The dock "User Defined Variables Window": holds the table of the user
// variables, registers it as the list's view and takes new variables from
// the Add Variable command and from project loading. Its destruction ends
// the user-variable list.
class VariablesDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    explicit VariablesDockWidget(QWidget* parent = nullptr);
    ~VariablesDockWidget() override;

    VariablesTableWidget* GetTable() const { return m_Table; }

public slots:
    // Lists the new variable unless its name is taken; a refused variable is
    // destroyed here.
    void AddVariable(SymbolicValue* variable);
    // Removes the variable of the first selected cell's row, if any.
    void RemoveVariable();
    // Destroys every variable.
    void ClearAllVariables();
    void VariableSelectedSlot();
    void EmptyClickSlot();

signals:
    void VariableSelectedSignal(bool selected);
    // A double click on the empty area of the table.
    void EmptyClickSignal();

private:
    VariablesTableWidget* m_Table;
};

#endif
