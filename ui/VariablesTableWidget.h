#ifndef TARNEL_UI_VARIABLESTABLEWIDGET_H
#define TARNEL_UI_VARIABLESTABLEWIDGET_H

#include <QTableWidget>
#include <QVector>

class SymbolicValue;

// The table of the user's variables: one row per variable of the user
// variable list, in list order, with its name, value, element count and type.
// The list rebuilds it after each of its changes.
class VariablesTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    explicit VariablesTableWidget(QWidget* parent = nullptr);
    ~VariablesTableWidget() override;

    // The variable shown in a row; null outside the rows.
    SymbolicValue* GetRowVariable(int row) const;

public slots:
    // Rebuilds every row from the user variable list; reads the list only.
    void UpdateView();

private:
    // The variables shown, by row; they belong to the user variable list.
    QVector<SymbolicValue*> m_Rows;
    // False while the table fills its own cells, so that those changes are
    // not taken as the user's edits.
    bool m_Ready;
};

#endif
