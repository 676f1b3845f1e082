#ifndef TARNEL_UI_STATEATTRIBUTESDIALOG_H
#define TARNEL_UI_STATEATTRIBUTESDIALOG_H

#include <QDialog>
#include <QString>
#include <QVector>

#include "state/StateAttributeId.h"

class QHideEvent;
class QShowEvent;
class QTableWidget;
class StateAttribute;

// Shows one group of state attributes (those that share a group text) as a
// table: name, value, size and type of each, and the action cells. While the
// dialog is visible every read-back of one of its attributes rewrites that
// attribute's value in red and turns the other values black.
class StateAttributesDialog : public QDialog
{
    Q_OBJECT

public:
    enum Column {
        Column_Name = 0,
        Column_Value = 1,
        Column_Size = 2,
        Column_Type = 3,
        Column_CreateCall = 4,
        Column_AddToWatch = 5,
        Column_ViewStack = 6,
        ColumnCount = 7
    };

    StateAttributesDialog(const QString& title, QWidget* parent = nullptr);
    ~StateAttributesDialog() override;

    // Lists the attribute in this dialog and points it back to the dialog.
    // The rows are built when the dialog is shown.
    void AddStateAttribute(StateAttribute* attribute);

    const QVector<StateAttribute*>& GetAttributes() const { return m_Attributes; }
    QTableWidget* GetTable() const { return m_Table; }

public slots:
    // Rebuilds every row from the attributes' current texts.
    void UpdateView();
    // Turns every value black and rewrites, in red, the value of the (last)
    // attribute of that name.
    void UpdateView(QString name);
    void DoCellClicked(int row, int column);
    void DoCellEntered(int row, int column);

signals:
    // A click on "Add to watch" of the attribute with that id.
    void Watch(StateAttributeId id);

protected:
    // Showing rebuilds every row; the attributes learn that the dialog is
    // shown or hidden, and only a shown dialog is refreshed by their reads.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString ValueText(const StateAttribute* attribute) const;
    // The value cell of the row, with its text, in that colour.
    void SetValueCell(int row, Qt::GlobalColor color);
    // Tells the attributes listed here whether the dialog is shown now.
    void TellAttributesShown();
    // "Create call": composes a setting call in the call dialog, preset for
    // the attribute, and inserts it before the editor's current line.
    void CreateCall(StateAttribute* attribute);
    // "View stack": the attribute-stack view.
    void ViewStack();

    QVector<StateAttribute*> m_Attributes;
    QTableWidget* m_Table;
    // The row whose value is red; or all of them, after a rebuild; or none.
    int m_RedRow;
};

#endif
