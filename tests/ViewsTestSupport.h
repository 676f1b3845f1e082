#ifndef TARNEL_TESTS_VIEWSTESTSUPPORT_H
#define TARNEL_TESTS_VIEWSTESTSUPPORT_H

// Mouse and key events on table cells, the cell editor, the variable and watch
// dialogs, and a shown main window with its watch and variables docks.

#include <gtest/gtest.h>

#include "program/SelectVariableDialog.h"
#include "tests/MainWindowTestSupport.h"
#include "ui/SelectWatchDialog.h"
#include "ui/VariablesDockWidget.h"
#include "ui/VariablesTableWidget.h"
#include "ui/WatchDockWidget.h"
#include "ui/WatchTableWidget.h"

namespace ViewsTest {

using namespace MainWindowTest;

inline QPoint CellCentre(QTableWidget* table, int row, int column)
{
    return table->visualRect(table->model()->index(row, column)).center();
}

// A point of the viewport below the last row, where no cell is.
inline QPoint EmptyPoint(QTableWidget* table)
{
    const int rows = table->rowCount();
    const int bottom = rows ? table->visualRect(table->model()->index(rows - 1, 0)).bottom() : 0;
    return QPoint(10, bottom + 15);
}

inline void PressCell(QTableWidget* t, int row, int column)
{
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(t, row, column));
}

// A real double click: a click, then the second press and its release.
inline void DoubleClickAt(QTableWidget* table, const QPoint& pos)
{
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
}

// The cell editor that is open in the table, or null where none is.
inline QLineEdit* CellEditor(QTableWidget* table)
{
    for (QLineEdit* edit : table->viewport()->findChildren<QLineEdit*>())
        if (edit->isVisible())
            return edit;
    return nullptr;
}

// Opens the cell's editor with a double click, types the text and presses
// Enter; false when no editor opened.
inline bool EditCell(QTableWidget* table, int row, int column, const QString& text)
{
    DoubleClickAt(table, CellCentre(table, row, column));
    QLineEdit* editor = CellEditor(table);
    if (!editor)
        return false;
    editor->clear();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    return true;
}

// Clicks the header of a row (the remove icon).
inline void ClickRowHeader(QTableWidget* table, int row)
{
    QHeaderView* header = table->verticalHeader();
    const QPoint pos(header->width() / 2, header->sectionViewportPosition(row) + header->sectionSize(row) / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
}

// The texts of count items; a missing item fails the test and stands as an
// empty text.
template <typename F> QStringList ItemTexts(int count, F item)
{
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        const QTableWidgetItem* shown = item(i);
        if (!shown)
            ADD_FAILURE() << "no item " << i;
        texts << (shown ? shown->text() : QString());
    }
    return texts;
}
inline QStringList ColumnTexts(const QTableWidget* t, int c)
{
    return ItemTexts(t->rowCount(), [=](int r) { return t->item(r, c); });
}
inline QStringList RowTexts(const QTableWidget* t, int r)
{
    return ItemTexts(t->columnCount(), [=](int c) { return t->item(r, c); });
}
// The rows whose cell of the column shows red text, each followed by a blank.
inline QString RedRows(const QTableWidget* t, int c)
{
    QString rows;
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, c)->foreground().color() == Qt::red)
            rows += QString::number(r) + ' ';
    return rows;
}
inline QStringList HeaderTexts(const QTableWidget* t, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal
        ? ItemTexts(t->columnCount(), [=](int i) { return t->horizontalHeaderItem(i); })
        : ItemTexts(t->rowCount(), [=](int i) { return t->verticalHeaderItem(i); });
}

// The selected cells as "row,column", in the order of rows and columns.
inline QStringList SelectedCells(const QTableWidget* t)
{
    QStringList cells;
    for (int r = 0; r < t->rowCount(); ++r)
        for (int c = 0; c < t->columnCount(); ++c)
            if (t->selectionModel()->isSelected(t->model()->index(r, c)))
                cells << QStringLiteral("%1,%2").arg(r).arg(c);
    return cells;
}

// The texts of the columns' cells in view that do not show whole (the text's advance to a fraction of a pixel, the
// cell's margins and its grid line are wider than the column), then "unstretched" when the last column does not end
// at the viewport's right edge.
inline QStringList CutTexts(const QTableWidget* t, std::initializer_list<int> columns)
{
    const int margins = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1) + 1;
    QStringList cut;
    for (int r = 0; r < t->rowCount(); ++r)
        for (int c : columns)
            if (t->visualRect(t->model()->index(r, c)).intersects(t->viewport()->rect()))
                if (QFontMetricsF(t->font()).horizontalAdvance(t->item(r, c)->text()) + margins > t->columnWidth(c))
                    cut << t->item(r, c)->text();
    const int length = t->horizontalHeader()->length();
    const int width = t->viewport()->width();
    if (length != width)
        cut << QString("unstretched: %1 of %2").arg(length).arg(width);
    return cut;
}

// Types into the variable dialog's fields and presses OK (or Cancel);
// `seen` gets what the dialog showed when it came.
inline BoxAnswers::Answer DefineVariable(const QString& name, const QString& type, const QString& value,
                                         bool accept = true, QStringList* seen = nullptr)
{
    return BoxAnswers::As<SelectVariableDialog>([=](SelectVariableDialog* dialog) {
        if (seen)
            *seen << dialog->GetName() << dialog->GetTypeName() << dialog->GetValueText();
        const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_EQ(edits.size(), 2);
        for (int i : { 0, 1 }) {
            edits.at(i)->clear();
            QTest::keyClicks(edits.at(i), i ? value : name);
        }
        dialog->SetType(type);
        ClickButton(dialog, accept ? QStringLiteral("OK") : QStringLiteral("Cancel"));
    });
}

// Types the name into the select-watch dialog's field and accepts it.
inline BoxAnswers::Answer ChooseWatch(const QString& name)
{
    return BoxAnswers::As<SelectWatchDialog>([name](SelectWatchDialog* dialog) {
        dialog->GetComboBox()->lineEdit()->setText(name);
        dialog->accept();
    });
}

// A shown main window with its watch and variables docks.
class MainWindowFixture : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        watchDock = window->findChild<WatchDockWidget*>(QStringLiteral("m_WatchWidget"));
        variablesDock = window->findChild<VariablesDockWidget*>(QStringLiteral("m_VariablesWidget"));
        ASSERT_NE(watchDock, nullptr);
        ASSERT_NE(variablesDock, nullptr);
        watchTable = watchDock->GetTable();
        variablesTable = variablesDock->GetTable();
    }

    using WindowFixture::Action;
    QAction* Action(const char* text) const // found by its text alone
    {
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text() == QLatin1String(text))
                return action;
        ADD_FAILURE() << "no action " << text;
        return nullptr;
    }

    WatchDockWidget* watchDock = nullptr;
    VariablesDockWidget* variablesDock = nullptr;
    WatchTableWidget* watchTable = nullptr;
    VariablesTableWidget* variablesTable = nullptr;
};

} // namespace ViewsTest

#endif
