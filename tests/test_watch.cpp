// The watch window: the watch list, its table (cells, editing a name, removal,
// the context menu, the mouse rules), the dock, the select-watch dialog, and
// the main window's Add Watch command and step refresh.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include "state/StateAttribute.h"
#include "state/StateMachine.h"
#include "tests/CallsTestSupport.h"
#include "tests/EditorTestSupport.h"
#include "tests/GLTestFixture.h"
#include "tests/ModalHelper.h"
#include "tests/StateTestSupport.h"
#include "tests/ViewsTestSupport.h"
#include "ui/SelectWatchDialog.h"
#include "ui/WatchDockWidget.h"
#include "ui/WatchList.h"
#include "ui/WatchTableWidget.h"

using namespace ViewsTest;
using EditorTest::BoxAnswers;

namespace {

QVector<StateAttributeId> Ids(const WatchList& list)
{
    QVector<StateAttributeId> ids;
    for (const StateAttribute* attribute : list.GetAttributes())
        ids << attribute->GetId();
    return ids;
}

// A shown watch dock of its own, over the rendering widget's context.
class WatchDockTest : public GLContextTest
{
protected:
    void SetUp() override
    {
        GLContextTest::SetUp();
        dock.reset(new WatchDockWidget());
        dock->resize(600, 300);
        dock->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dock.get()));
        table = dock->GetTable();
        MakeCurrent();
    }

    void TearDown() override { dock.reset(); }

    QVector<StateAttributeId> Watched() const
    {
        QVector<StateAttributeId> ids;
        dock->GetWatchedIds(ids);
        return ids;
    }

    std::unique_ptr<WatchDockWidget> dock;
    WatchTableWidget* table = nullptr;
};

// Runs the handler on the next popup menu, or records that none came.
struct PopupWatcher
{
    bool shown = false;
};

std::shared_ptr<PopupWatcher> ChooseOnNextMenu(const QString& entry)
{
    std::shared_ptr<PopupWatcher> watcher = std::make_shared<PopupWatcher>();
    QTimer::singleShot(100, [watcher, entry]() {
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        watcher->shown = true;
        for (QAction* action : menu->actions()) {
            if (action->text() == entry) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
                return;
            }
        }
        menu->close();
    });
    return watcher;
}

void RightClick(QTableWidget* table, const QPoint& pos)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, table->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(table->viewport(), &event);
}

} // namespace

// ---------------------------------------------------------------------------
// The list

TEST(WatchList, NamesAreUniqueExceptThePlaceholder)
{
    WatchList list;
    list.Add(StateAttributeId_LineWidth);
    list.Add(StateAttributeId_Fog);
    list.Add(StateAttributeId_LineWidth);
    EXPECT_EQ(Ids(list), (QVector<StateAttributeId>{ StateAttributeId_LineWidth, StateAttributeId_Fog }));
    // Any id outside the table is the placeholder, which may stand twice.
    list.Add(StateAttributeId_Error);
    list.Add(300);
    list.Add(-4);
    EXPECT_EQ(Ids(list), (QVector<StateAttributeId>{ StateAttributeId_LineWidth, StateAttributeId_Fog, 259, 259, 259 }));
    EXPECT_FALSE(list.Contains(StateMachine::GetInstance()->GetAttribute(StateAttributeId_Error)));
    EXPECT_TRUE(list.Contains(StateMachine::GetInstance()->GetAttribute(StateAttributeId_Fog)));
    EXPECT_FALSE(list.Contains(StateMachine::GetInstance()->GetAttribute(StateAttributeId_Dither)));
}

TEST(WatchList, ReplaceAtKeepsThePositionAndRefusesWatchedNames)
{
    WatchList list;
    list.Add(StateAttributeId_LineWidth);
    list.Add(StateAttributeId_Fog);
    list.ReplaceAt(0, StateAttributeId_PointSize);
    EXPECT_EQ(Ids(list), (QVector<StateAttributeId>{ StateAttributeId_PointSize, StateAttributeId_Fog }));
    // Already watched, the row's own name included: nothing changes.
    list.ReplaceAt(0, StateAttributeId_Fog);
    list.ReplaceAt(1, StateAttributeId_Fog);
    EXPECT_EQ(Ids(list), (QVector<StateAttributeId>{ StateAttributeId_PointSize, StateAttributeId_Fog }));
    // One past the end appends; further out and negative rows do nothing.
    list.ReplaceAt(2, StateAttributeId_Dither);
    list.ReplaceAt(4, StateAttributeId_ShadeModel);
    list.ReplaceAt(-1, StateAttributeId_ShadeModel);
    EXPECT_EQ(Ids(list),
              (QVector<StateAttributeId>{ StateAttributeId_PointSize, StateAttributeId_Fog, StateAttributeId_Dither }));
    list.ReplaceAt(1, StateAttributeId_Error);
    list.ReplaceAt(2, StateAttributeId_Error);
    EXPECT_EQ(Ids(list), (QVector<StateAttributeId>{ StateAttributeId_PointSize, 259, 259 }));
    list.RemoveAt(1);
    list.RemoveAt(0);
    EXPECT_EQ(Ids(list), (QVector<StateAttributeId>{ 259 }));
    list.RemoveAt(5);
    EXPECT_EQ(list.Size(), 1);
}

// ---------------------------------------------------------------------------
// The table and the dock

TEST_F(WatchDockTest, TheDockStartsEmptyWithFourLabelledColumns)
{
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Watch Window"));
    EXPECT_EQ(dock->allowedAreas(), Qt::AllDockWidgetAreas);
    EXPECT_EQ(dock->widget(), table);
    EXPECT_EQ(table->rowCount(), 0);
    ASSERT_EQ(table->columnCount(), 4);
    QStringList labels;
    for (int column = 0; column < 4; ++column)
        labels << table->horizontalHeaderItem(column)->text();
    EXPECT_EQ(labels, (QStringList{ "Name", "Value", "Size", "Type" }));
    EXPECT_TRUE(Watched().isEmpty());
    EXPECT_EQ(QPixmap(QStringLiteral(":/icons32/deleteWatch")).size(), QSize(32, 32));
}

TEST_F(WatchDockTest, AddingAWatchReadsItAndADuplicateIsReadAgain)
{
    glLineWidth(2.5f);
    dock->AddWatch(StateAttributeId_LineWidth);
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(RowTexts(table, 0), (QStringList{ "GL_LINE_WIDTH", "2.5 ", "1", "GLfloat*" }));
    const QTableWidgetItem* header = table->verticalHeaderItem(0);
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->text().isEmpty());
    EXPECT_FALSE(header->icon().isNull());
    EXPECT_TRUE(header->toolTip().isEmpty());
    EXPECT_TRUE(table->item(0, 1)->flags() & Qt::ItemIsEditable);

    MakeCurrent();
    glLineWidth(4.0f);
    dock->AddWatch(StateAttributeId_LineWidth);
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("4 "));

    dock->AddWatch(StateAttributeId_CurrentColor);
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList{ "GL_LINE_WIDTH", "GL_CURRENT_COLOR" }));
    EXPECT_EQ(RowTexts(table, 1), (QStringList{ "GL_CURRENT_COLOR", "1 1 1 1 ", "4", "GLfloat*" }));
    EXPECT_EQ(Watched(), (QVector<StateAttributeId>{ StateAttributeId_LineWidth, StateAttributeId_CurrentColor }));
}

TEST_F(WatchDockTest, BetweenBeginAndEndTheSimulatedValuesAreShownAndNothingIsRead)
{
    StateAttribute* width = StateTest::Attribute(StateAttributeId_LineWidth);
    glLineWidth(3.0f);
    width->ReadFromOpenGL(GLType_Any);
    width->CopyToSimulated();
    glLineWidth(6.0f);
    StateMachine::GetInstance()->SetInsideBeginEnd(true);
    dock->AddWatch(StateAttributeId_LineWidth);
    dock->AddWatch(StateAttributeId_Error);
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("3 (Simulation)"));
    EXPECT_EQ(RowTexts(table, 1), (QStringList{ "ERROR", "(Simulation)", "0", "" }));
    StateMachine::GetInstance()->SetInsideBeginEnd(false);
    dock->UpdateView();
    // Not read while inside: the live value is still the one read before.
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("3 "));
    EXPECT_EQ(RowTexts(table, 1), (QStringList{ "ERROR", "", "0", "" }));
}

TEST_F(WatchDockTest, EditingANameRetargetsTheRowInPlace)
{
    StateTest::Attribute(StateAttributeId_PointSize)->ReadFromOpenGL(GLType_Any);
    MakeCurrent();
    glPointSize(5.0f); // not read: the row shows what the attribute holds
    dock->AddWatch(StateAttributeId_LineWidth);
    dock->AddWatch(StateAttributeId_CurrentColor);
    dock->AddWatch(StateAttributeId_Dither);

    ASSERT_TRUE(EditCell(table, 1, WatchTableWidget::Column_Name, "GL_POINT_SIZE"));
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList{ "GL_LINE_WIDTH", "GL_POINT_SIZE", "GL_DITHER" }));
    EXPECT_EQ(RowTexts(table, 1), (QStringList{ "GL_POINT_SIZE", "1 ", "1", "GLfloat*" }));
    EXPECT_EQ(Watched(), (QVector<StateAttributeId>{ StateAttributeId_LineWidth, StateAttributeId_PointSize,
                                                     StateAttributeId_Dither }));

    // The name of another watched attribute is put back.
    ASSERT_TRUE(EditCell(table, 0, WatchTableWidget::Column_Name, "GL_DITHER"));
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList{ "GL_LINE_WIDTH", "GL_POINT_SIZE", "GL_DITHER" }));

    // Unknown names, also in another letter case, give placeholder rows.
    ASSERT_TRUE(EditCell(table, 0, WatchTableWidget::Column_Name, "GL_NO_SUCH_THING"));
    ASSERT_TRUE(EditCell(table, 2, WatchTableWidget::Column_Name, "gl_dither"));
    EXPECT_EQ(RowTexts(table, 0), (QStringList{ "ERROR", "", "0", "" }));
    EXPECT_EQ(RowTexts(table, 2), (QStringList{ "ERROR", "", "0", "" }));
    EXPECT_EQ(Watched(), (QVector<StateAttributeId>{ 259, StateAttributeId_PointSize, 259 }));

    // A placeholder row can be given a real name again.
    ASSERT_TRUE(EditCell(table, 2, WatchTableWidget::Column_Name, "GL_DITHER"));
    EXPECT_EQ(Watched(), (QVector<StateAttributeId>{ 259, StateAttributeId_PointSize, StateAttributeId_Dither }));
}

TEST_F(WatchDockTest, AnyEditedCellIsTakenAsAName)
{
    dock->AddWatch(StateAttributeId_LineWidth);
    table->item(0, WatchTableWidget::Column_Value)->setText(QStringLiteral("GL_FOG"));
    EXPECT_EQ(RowTexts(table, 0), (QStringList{ "GL_FOG", "GL_FALSE ", "1", "GLboolean*" }));
}

TEST_F(WatchDockTest, PlaceholderRowStopsTheRefreshOfTheRowsBelowIt)
{
    dock->AddWatch(StateAttributeId_LineWidth);
    dock->AddWatch(StateAttributeId_Error);
    dock->AddWatch(StateAttributeId_PointSize);
    MakeCurrent();
    glLineWidth(2.0f);
    glPointSize(7.0f);
    StateMachine::GetInstance()->UpdateAttributes(Watched());
    dock->UpdateView();
    EXPECT_EQ(ColumnTexts(table, 1), (QStringList{ "2 ", "", "1 " }));
}

TEST_F(WatchDockTest, TheHeaderIconRemovesAtOnce)
{
    dock->AddWatch(StateAttributeId_LineWidth);
    dock->AddWatch(StateAttributeId_PointSize);
    dock->AddWatch(StateAttributeId_Dither);
    std::shared_ptr<BoxAnswers> none = EditorTest::ExpectNoBox();
    ClickRowHeader(table, 1);
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList{ "GL_LINE_WIDTH", "GL_DITHER" }));
    ClickRowHeader(table, 0);
    ClickRowHeader(table, 0);
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_TRUE(Watched().isEmpty());
    EXPECT_EQ(none->Count(), 0);
}

TEST_F(WatchDockTest, TheContextMenuDeletesTheRowUnderThePointer)
{
    dock->AddWatch(StateAttributeId_LineWidth);
    dock->AddWatch(StateAttributeId_PointSize);
    QMenu* menu = table->GetMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("&Advanced"));
    EXPECT_EQ(menu->actions().at(0)->statusTip(), QStringLiteral("Show advanced dialog"));
    EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("&Delete"));
    EXPECT_EQ(menu->actions().at(1)->statusTip(), QStringLiteral("Remove watch"));
    EXPECT_FALSE(menu->actions().at(1)->icon().isNull());

    std::shared_ptr<PopupWatcher> advanced = ChooseOnNextMenu("&Advanced");
    RightClick(table, CellCentre(table, 1, WatchTableWidget::Column_Type));
    EXPECT_TRUE(advanced->shown);
    EXPECT_EQ(table->rowCount(), 2);

    std::shared_ptr<PopupWatcher> remove = ChooseOnNextMenu("&Delete");
    RightClick(table, CellCentre(table, 1, WatchTableWidget::Column_Value));
    EXPECT_TRUE(remove->shown);
    EXPECT_EQ(ColumnTexts(table, 0), QStringList{ "GL_LINE_WIDTH" });

    std::shared_ptr<PopupWatcher> empty = ChooseOnNextMenu("&Delete");
    RightClick(table, EmptyPoint(table));
    QTest::qWait(200);
    EXPECT_FALSE(empty->shown);
    EXPECT_EQ(table->rowCount(), 1);
}

TEST_F(WatchDockTest, MouseRules)
{
    dock->AddWatch(StateAttributeId_LineWidth);
    dock->AddWatch(StateAttributeId_PointSize);
    QSignalSpy emptyClicks(dock.get(), &WatchDockWidget::EmptyClickSignal);

    // A value cell selects its whole row.
    PressCell(table, 1, WatchTableWidget::Column_Value);
    EXPECT_EQ(table->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(table->selectionModel()->isRowSelected(1, QModelIndex()));
    // So does a name cell, through the click.
    PressCell(table, 0, WatchTableWidget::Column_Name);
    EXPECT_TRUE(table->selectionModel()->isRowSelected(0, QModelIndex()));
    EXPECT_FALSE(table->selectionModel()->isRowSelected(1, QModelIndex()));

    // A double click on a value opens no editor; on a name it does.
    DoubleClickAt(table, CellCentre(table, 1, WatchTableWidget::Column_Size));
    EXPECT_EQ(CellEditor(table), nullptr);
    EXPECT_EQ(emptyClicks.count(), 0);
    DoubleClickAt(table, CellCentre(table, 1, WatchTableWidget::Column_Name));
    QLineEdit* editor = CellEditor(table);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList{ "GL_LINE_WIDTH", "GL_POINT_SIZE" }));

    // The empty area: a single click does nothing, a double click asks to add.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, EmptyPoint(table));
    EXPECT_EQ(emptyClicks.count(), 0);
    DoubleClickAt(table, EmptyPoint(table));
    EXPECT_EQ(emptyClicks.count(), 1);
    EXPECT_EQ(table->rowCount(), 2);
}

// ---------------------------------------------------------------------------
// The select-watch dialog

TEST(SelectWatchDialog, LayoutAndFirstNameByDefault)
{
    const QStringList names = StateMachine::GetInstance()->GetNameList();
    SelectWatchDialog dialog(names, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Watch Dialog"));
    QComboBox* combo = dialog.GetComboBox();
    ASSERT_EQ(combo->count(), 258);
    EXPECT_EQ(combo->itemText(0), names.first());
    EXPECT_EQ(combo->itemText(257), names.last());
    EXPECT_TRUE(combo->isEditable());
    ASSERT_NE(combo->completer(), nullptr);
    EXPECT_EQ(combo->completer()->caseSensitivity(), Qt::CaseSensitive);
    EXPECT_EQ(combo->completer()->model()->rowCount(), 258);
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("Select state attribute to watch:"));
    ModalAnswer::RunOnNextModal([](QWidget* widget) {
        for (QPushButton* button : widget->findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String("OK"))
                QTest::mouseClick(button, Qt::LeftButton);
        }
    });
    EXPECT_EQ(dialog.exec(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.GetAttributeName(), names.first());
}

TEST(SelectWatchDialog, TypedTextIsCompletedAndReturnedUnchanged)
{
    const QStringList names = StateMachine::GetInstance()->GetNameList();
    SelectWatchDialog dialog(names, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QComboBox* combo = dialog.GetComboBox();
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), "GL_FOG_");
    QCompleter* completer = combo->completer();
    EXPECT_EQ(completer->completionPrefix(), QStringLiteral("GL_FOG_"));
    ASSERT_GT(completer->completionCount(), 3);
    QStringList offered;
    for (int i = 0; completer->setCurrentRow(i); ++i)
        offered << completer->currentCompletion();
    EXPECT_TRUE(offered.contains(QStringLiteral("GL_FOG_DENSITY")));
    for (const QString& name : offered)
        EXPECT_TRUE(name.startsWith(QLatin1String("GL_FOG_"))) << name.toStdString();
    // Case matters: nothing starts with the lower-case prefix.
    completer->setCompletionPrefix(QStringLiteral("gl_fog"));
    EXPECT_EQ(completer->completionCount(), 0);

    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), "no such name");
    EXPECT_EQ(dialog.GetAttributeName(), QStringLiteral("no such name"));
}

TEST(SelectWatchDialog, CancelAndCloseReject)
{
    SelectWatchDialog dialog(QStringList{ "A", "B" }, nullptr);
    ModalAnswer::RunOnNextModal([](QWidget* widget) {
        for (QPushButton* button : widget->findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String("Cancel"))
                QTest::mouseClick(button, Qt::LeftButton);
        }
    });
    EXPECT_EQ(dialog.exec(), int(QDialog::Rejected));
    ModalAnswer::RunOnNextModal([](QWidget* widget) { widget->close(); });
    EXPECT_EQ(dialog.exec(), int(QDialog::Rejected));
}

// ---------------------------------------------------------------------------
// The main window's Add Watch and the refresh after each step

class MainWindowWatch : public MainWindowFixture
{
protected:
    // Answers the select-watch dialog with the text typed into its field.
    static void ChooseInDialog(const QString& text)
    {
        ModalAnswer::RunOnNextModal([text](QWidget* widget) {
            SelectWatchDialog* dialog = qobject_cast<SelectWatchDialog*>(widget);
            ASSERT_NE(dialog, nullptr) << widget->metaObject()->className();
            dialog->GetComboBox()->lineEdit()->clear();
            QTest::keyClicks(dialog->GetComboBox()->lineEdit(), text);
            dialog->accept();
        });
    }
};

TEST_F(MainWindowWatch, AddWatchAddsTheChosenAttributeOrReportsAnUnknownName)
{
    QAction* addWatch = Action("&Add Watch");
    ASSERT_NE(addWatch, nullptr);
    ChooseInDialog("GL_LINE_WIDTH");
    addWatch->trigger();
    ASSERT_EQ(watchTable->rowCount(), 1);
    EXPECT_EQ(RowTexts(watchTable, 0), (QStringList{ "GL_LINE_WIDTH", "1 ", "1", "GLfloat*" }));

    // An unknown name: the box, and nothing added.
    ChooseInDialog("GL_LINE_WIDTHS");
    std::shared_ptr<ModalAnswer::Seen> box = ModalAnswer::PressOnNextMessageBox(QMessageBox::Ok, 300);
    addWatch->trigger();
    EXPECT_TRUE(box->shown);
    EXPECT_EQ(box->title, QStringLiteral("Critical Error!"));
    EXPECT_EQ(box->text, QStringLiteral("State attribute name could not be found!"));
    EXPECT_EQ(watchTable->rowCount(), 1);

    // A cancelled dialog adds nothing.
    ModalAnswer::RunOnNextModal([](QWidget* widget) { static_cast<QDialog*>(widget)->reject(); });
    addWatch->trigger();
    EXPECT_EQ(watchTable->rowCount(), 1);

    // A double click on the empty area opens the same dialog.
    ChooseInDialog("GL_POINT_SIZE");
    DoubleClickAt(watchTable, EmptyPoint(watchTable));
    EXPECT_EQ(ColumnTexts(watchTable, 0), (QStringList{ "GL_LINE_WIDTH", "GL_POINT_SIZE" }));
}

TEST_F(MainWindowWatch, AWatchedAttributeFollowsEachStepAndIsSimulatedInsideBeginEnd)
{
    QAction* next = Action("&Next");
    ASSERT_NE(next, nullptr);
    editor->InsertCallAfter(CallsTest::MakeCall("glColor4f", { "1", "0", "0", "1" }));
    editor->InsertCallAfter(CallsTest::MakeCall("glBegin", { "GL_TRIANGLES" }));
    editor->InsertCallAfter(CallsTest::MakeCall("glColor4f", { "0", "1", "0", "1" }));
    editor->InsertCallAfter(CallsTest::MakeCall("glEnd"));
    editor->InsertCallAfter(CallsTest::MakeCall("glFinish"));
    watchDock->AddWatch(StateAttributeId_CurrentColor);
    ASSERT_EQ(watchTable->rowCount(), 1);
    auto value = [this]() { return watchTable->item(0, WatchTableWidget::Column_Value)->text(); };

    next->trigger(); // starts the machine, runs nothing
    EXPECT_EQ(value(), QStringLiteral("1 1 1 1 "));
    next->trigger(); // glColor4f(1, 0, 0, 1)
    EXPECT_EQ(value(), QStringLiteral("1 0 0 1 "));
    next->trigger(); // glBegin
    EXPECT_EQ(value(), QStringLiteral("1 0 0 1 (Simulation)"));
    next->trigger(); // glColor4f(0, 1, 0, 1), not read back inside
    EXPECT_EQ(value(), QStringLiteral("1 0 0 1 (Simulation)"));
    next->trigger(); // glEnd
    EXPECT_EQ(value(), QStringLiteral("0 1 0 1 "));
    EXPECT_EQ(RowTexts(watchTable, 0), (QStringList{ "GL_CURRENT_COLOR", "0 1 0 1 ", "4", "GLfloat*" }));
}

TEST_F(MainWindowWatch, WatchesSurviveResetAndAStepWithNoCallsStillRefreshes)
{
    watchDock->AddWatch(StateAttributeId_LineWidth);
    RenderingGLWidget::Singleton()->makeCurrent();
    glLineWidth(3.0f);
    // No calls: the step does nothing but the watch is read again.
    Action("&Next")->trigger();
    EXPECT_EQ(watchTable->item(0, 1)->text(), QStringLiteral("3 "));
    editor->InsertCallAfter(CallsTest::MakeCall("glLineWidth", { "5" }));
    editor->InsertCallAfter(CallsTest::MakeCall("glFinish"));
    Action("&Next")->trigger();
    Action("&Next")->trigger();
    EXPECT_EQ(watchTable->item(0, 1)->text(), QStringLiteral("5 "));
    std::shared_ptr<ModalAnswer::Seen> question = ModalAnswer::PressOnNextMessageBox(QMessageBox::Yes);
    Action("&Reset")->trigger();
    EXPECT_TRUE(question->shown);
    // A fresh context after the stop: the watch is still there and reads 1.
    ASSERT_EQ(watchTable->rowCount(), 1);
    EXPECT_EQ(watchTable->item(0, 1)->text(), QStringLiteral("1 "));
}
