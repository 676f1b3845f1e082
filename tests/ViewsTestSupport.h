#ifndef TARNEL_TESTS_VIEWSTESTSUPPORT_H
#define TARNEL_TESTS_VIEWSTESTSUPPORT_H

// Helpers for the widget tests of the inspection views: real mouse and key
// events on table cells and row headers, the cell editor, and a shown main
// window with its docks and actions.

#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>

#include "program/CallsPlainTextEdit.h"
#include "tests/ModalHelper.h"
#include "ui/MainWindow.h"
#include "ui/VariablesDockWidget.h"
#include "ui/VariablesTableWidget.h"
#include "ui/WatchDockWidget.h"
#include "ui/WatchTableWidget.h"

namespace ViewsTest {

inline QPoint CellCentre(QTableWidget* table, int row, int column)
{
    return table->visualRect(table->model()->index(row, column)).center();
}

// A point of the viewport below the last row, where no cell is.
inline QPoint EmptyPoint(QTableWidget* table)
{
    int bottom = 0;
    if (table->rowCount() > 0)
        bottom = table->visualRect(table->model()->index(table->rowCount() - 1, 0)).bottom();
    return QPoint(10, bottom + 15);
}

inline void PressCell(QTableWidget* table, int row, int column)
{
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(table, row, column));
}

// The events of a real double click: a click, then the second press (which
// arrives as the double-click event) and its release.
inline void DoubleClickAt(QTableWidget* table, const QPoint& pos)
{
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
}

// The open cell editor, or null.
inline QLineEdit* CellEditor(QTableWidget* table)
{
    for (QLineEdit* edit : table->viewport()->findChildren<QLineEdit*>()) {
        if (edit->isVisible())
            return edit;
    }
    return nullptr;
}

// Opens the cell's editor with a double click, replaces its text by typing
// and confirms with Enter. False when no editor opened.
inline bool EditCell(QTableWidget* table, int row, int column, const QString& text)
{
    DoubleClickAt(table, CellCentre(table, row, column));
    QLineEdit* editor = CellEditor(table);
    if (!editor)
        return false;
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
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

inline QStringList ColumnTexts(const QTableWidget* table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << (table->item(row, column) ? table->item(row, column)->text() : QStringLiteral("<none>"));
    return texts;
}

inline QStringList RowTexts(const QTableWidget* table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << (table->item(row, column) ? table->item(row, column)->text() : QStringLiteral("<none>"));
    return texts;
}

// A shown main window. Its construction reports the missing layout file in
// a box, which is answered.
class MainWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::shared_ptr<ModalAnswer::Seen> layoutBox = ModalAnswer::PressOnNextMessageBox(QMessageBox::Ok);
        window.reset(new MainWindow());
        ASSERT_TRUE(layoutBox->shown);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        watchDock = window->findChild<WatchDockWidget*>(QStringLiteral("m_WatchWidget"));
        variablesDock = window->findChild<VariablesDockWidget*>(QStringLiteral("m_VariablesWidget"));
        ASSERT_NE(watchDock, nullptr);
        ASSERT_NE(variablesDock, nullptr);
        watchTable = watchDock->GetTable();
        variablesTable = variablesDock->GetTable();
        editor = CallsPlainTextEdit::GetInstance();
    }

    void TearDown() override { window.reset(); }

    QAction* Action(const char* text) const
    {
        for (QAction* action : window->findChildren<QAction*>()) {
            if (action->text() == QLatin1String(text))
                return action;
        }
        ADD_FAILURE() << "no action " << text;
        return nullptr;
    }

    std::unique_ptr<MainWindow> window;
    WatchDockWidget* watchDock = nullptr;
    VariablesDockWidget* variablesDock = nullptr;
    WatchTableWidget* watchTable = nullptr;
    VariablesTableWidget* variablesTable = nullptr;
    CallsPlainTextEdit* editor = nullptr;
};

} // namespace ViewsTest

#endif
