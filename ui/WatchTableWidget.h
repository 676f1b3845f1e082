#ifndef TARNEL_UI_WATCHTABLEWIDGET_H
#define TARNEL_UI_WATCHTABLEWIDGET_H

#include <QByteArray>
#include <QMenu>
#include <QVector>

#include "ui/DockedTableWidget.h"

class QAction;
class QContextMenuEvent;
class QKeyEvent;
class QTableWidgetItem;
class StateAttribute;
class WatchList;

// The watch window's table: one row per watched state attribute with its
// name, value, number of components and value type. Editing a row's name
// makes the row watch the attribute of the new name; the icon in a row's
// header and the row's context menu remove the watch.
class WatchTableWidget : public DockedTableWidget
{
    Q_OBJECT

public:
    explicit WatchTableWidget(QWidget* parent = nullptr);
    ~WatchTableWidget() override;

    // The list that the rows show; not owned.
    void SetWatchList(WatchList* list) { m_WatchList = list; }
    QMenu* GetMenu() { return &m_Menu; }

public slots:
    // Shows the watch list: every row rebuilt, or, while the list is the one
    // the rows show, every cell given its current text in place.
    void UpdateView();
    // Makes the row of the edited cell watch the attribute that its text
    // names, or the placeholder when no attribute bears that name.
    void UpdateEditedItem(QTableWidgetItem* item);
    // Removes the watch of the row (the name is the table's, though it
    // removes a watch).
    void RemoveVariable(int row);
    void SelectRow(int row, int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Removes every row and makes one row per attribute.
    void RebuildRows(const QVector<StateAttribute*>& attributes);
    // Sets the cells of the rows as they are to the attributes' texts now.
    void RefreshRows();
    // Sets the four cells of a row to its attribute's texts, and notes what
    // they were made from.
    void FillRow(int row, bool simulated);
    // Gives a cell its text; the value cell gets the tool tip that goes with
    // it too (CellText).
    void SetCellText(int row, int column, const QString& text);

    WatchList* m_WatchList;
    // The attributes shown, by row.
    QVector<StateAttribute*> m_Rows;
    // What each row's texts were made from: its attribute's value bytes
    // (StateAttribute::ValueBytes) and whether they showed the simulated set. A refresh sets
    // no cell of a row whose source is unchanged; an edit clears the row's.
    struct RowSource
    {
        QByteArray values;
        bool simulated = false;
        bool valid = false;
    };
    QVector<RowSource> m_Sources;
    QMenu m_Menu;
    QAction* m_AdvancedAction;
    QAction* m_DeleteAction;
    // True only while UpdateView fills the rows, whose changes are not edits.
    bool m_Updating;
};

#endif
