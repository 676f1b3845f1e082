#ifndef TARNEL_UI_DOCKEDTABLEWIDGET_H
#define TARNEL_UI_DOCKEDTABLEWIDGET_H

#include <memory>
#include <vector>

#include <QIcon>
#include <QTableWidget>

class QMouseEvent;

// The common ground of the two docked tables (the watch window and the
// user-variables window): the same four columns, one of which the user may
// edit by a double click,
// every other cell selects its whole row when pressed, a double click on the
// empty area asks the dock to add an entry, and dragging does not select.
// A refresh that changes the rows removes every row and builds all rows
// anew; the watch window sets the cells of unchanged rows in place. The
// columns widen to show their texts whole, and the last one takes the rest
// of the width.
class DockedTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    enum Column { Column_Name = 0, Column_Value = 1, Column_Size = 2, Column_Type = 3, ColumnCount = 4 };

signals:
    // A double click on the table where no cell is.
    void EmptyClick();

public:
    // What an exchange of rows does with the rows beyond the incoming ones.
    enum RowsLeftOver { FitToRows, KeepRows };

protected:
    // A table of no row, headed "Name", "Value", "Size" and "Type".
    DockedTableWidget(int editableColumn, QWidget* parent);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    // Removes every row.
    void RemoveAllRows();
    // Appends an empty row and gives it a header bearing only the icon (and
    // the tool tip, when there is one); returns the row.
    int AppendRow(const QIcon& icon, const QString& toolTip = QString());
    // Appends that many such rows at once.
    void AppendRows(int count, const QIcon& icon, const QString& toolTip = QString());
    // Such a header, for a row made before it is shown.
    static QTableWidgetItem* NewRowHeader(const QIcon& icon, const QString& toolTip);
    // Shows rows made beforehand in place of the rows shown, which the items
    // take in exchange, in the same order: per row its header and then its
    // cells, in column order. Exchanging again shows the first rows again. It
    // makes no item and takes no room of its own: the items must have room
    // for as many rows as either set holds (RowsRoom). The table grows to the
    // incoming rows; with FitToRows it also drops the rows beyond them, with
    // KeepRows it keeps them, empty, for rows that may come back. The cells
    // are set with the model's signals held back, and the view is told of
    // all of them at once: a cell set alone announces itself to the view and
    // to itemChanged, which an exchange of the whole table needs to do only
    // once.
    void ExchangeRows(std::vector<std::unique_ptr<QTableWidgetItem>>& items, RowsLeftOver leftOver);
    // The room that items for that many rows need to be exchanged with the
    // rows shown.
    size_t RowsRoom(int rows) const;

    // The icon of the row headers, loaded from the file the first time only:
    // the tables are rebuilt after every step.
    const QIcon& RowIcon(const QString& file);

private:
    const int m_EditableColumn;
    QIcon m_RowIcon;
};

#endif
