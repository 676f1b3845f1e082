// The watch window: the watch list, its table (cells, editing a name, removal,
// the context menu, the mouse rules), the dock, the select-watch dialog, and
// the main window's Add Watch command and step refresh.
#include <gtest/gtest.h>

#include <memory>

#include <QContextMenuEvent>

#include "tests/GLTestFixture.h"
#include "tests/StateTestSupport.h"
#include "tests/ViewsTestSupport.h"
#include "ui/SelectWatchDialog.h"
#include "ui/WatchList.h"

using namespace ViewsTest;

namespace {

using Ids = QVector<StateAttributeId>;
const StateAttributeId Placeholder = 259;

Ids IdsOf(const WatchList& list)
{
    Ids ids;
    for (const StateAttribute* attribute : list.GetAttributes())
        ids << attribute->GetId();
    return ids;
}

const QStringList PlaceholderRow { "ERROR", "", "0", "" };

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

    void Watch(std::initializer_list<StateAttributeId> ids)
    {
        for (StateAttributeId id : ids)
            dock->AddWatch(id);
    }

    Ids Watched() const
    {
        Ids ids;
        dock->GetWatchedIds(ids);
        return ids;
    }

    // Right-clicks the point and chooses the entry of the menu that comes;
    // false when no menu came.
    bool ChooseInContextMenu(const QPoint& pos, const QString& entry)
    {
        std::shared_ptr<bool> shown = std::make_shared<bool>(false);
        QTimer::singleShot(100, [shown, entry]() {
            QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            *shown = true;
            for (QAction* action : menu->actions()) {
                if (action->text() == entry) {
                    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
                    return;
                }
            }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, table->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(table->viewport(), &event);
        QTest::qWait(200);
        return *shown;
    }

    std::unique_ptr<WatchDockWidget> dock;
    WatchTableWidget* table = nullptr;
};

} // namespace

// ---------------------------------------------------------------------------
// The list

TEST(WatchList, NamesAreUniqueExceptThePlaceholderAndReplaceAtKeepsThePosition)
{
    WatchList list;
    list.Add(StateAttributeId_LineWidth);
    list.Add(StateAttributeId_Fog);
    list.Add(StateAttributeId_LineWidth);
    EXPECT_EQ(IdsOf(list), (Ids { StateAttributeId_LineWidth, StateAttributeId_Fog }));
    EXPECT_TRUE(list.Contains(StateMachine::GetInstance()->GetAttribute(StateAttributeId_Fog)));
    EXPECT_FALSE(list.Contains(StateMachine::GetInstance()->GetAttribute(StateAttributeId_Dither)));

    list.ReplaceAt(0, StateAttributeId_PointSize);
    EXPECT_EQ(IdsOf(list), (Ids { StateAttributeId_PointSize, StateAttributeId_Fog }));
    // Already watched, the row's own name included: nothing changes.
    list.ReplaceAt(0, StateAttributeId_Fog);
    list.ReplaceAt(1, StateAttributeId_Fog);
    EXPECT_EQ(IdsOf(list), (Ids { StateAttributeId_PointSize, StateAttributeId_Fog }));
    // One past the end appends; further out and negative rows do nothing.
    list.ReplaceAt(2, StateAttributeId_Dither);
    list.ReplaceAt(4, StateAttributeId_ShadeModel);
    list.ReplaceAt(-1, StateAttributeId_ShadeModel);
    EXPECT_EQ(IdsOf(list), (Ids { StateAttributeId_PointSize, StateAttributeId_Fog, StateAttributeId_Dither }));

    // Any id outside the table is the placeholder, which may stand twice.
    list.ReplaceAt(1, StateAttributeId_Error);
    list.ReplaceAt(2, StateAttributeId_Error);
    list.Add(StateAttributeId_Error);
    list.Add(300);
    list.Add(-4);
    EXPECT_EQ(IdsOf(list), (Ids { StateAttributeId_PointSize, Placeholder, Placeholder, Placeholder, Placeholder,
                                  Placeholder }));
    EXPECT_FALSE(list.Contains(StateMachine::GetInstance()->GetAttribute(StateAttributeId_Error)));
    list.RemoveAt(1);
    list.RemoveAt(0);
    list.RemoveAt(5);
    EXPECT_EQ(IdsOf(list), (Ids { Placeholder, Placeholder, Placeholder, Placeholder }));
}

// ---------------------------------------------------------------------------
// The table and the dock

TEST_F(WatchDockTest, TheDockStartsEmptyAndAddingAWatchReadsItAndADuplicateIsReadAgain)
{
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Watch Window"));
    EXPECT_EQ(dock->allowedAreas(), Qt::AllDockWidgetAreas);
    EXPECT_EQ(dock->widget(), table);
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_EQ(HeaderTexts(table, Qt::Horizontal), (QStringList { "Name", "Value", "Size", "Type" }));
    EXPECT_EQ(QPixmap(QStringLiteral(":/icons32/deleteWatch")).size(), QSize(32, 32));

    glLineWidth(2.5f);
    dock->AddWatch(StateAttributeId_LineWidth);
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(RowTexts(table, 0), (QStringList { "GL_LINE_WIDTH", "2.5 ", "1", "GLfloat*" }));
    // The row header is the remove icon, without text or tip.
    EXPECT_EQ(HeaderTexts(table, Qt::Vertical), QStringList { "" });
    EXPECT_FALSE(table->verticalHeaderItem(0)->icon().isNull());
    EXPECT_TRUE(table->verticalHeaderItem(0)->toolTip().isEmpty());

    MakeCurrent();
    glLineWidth(4.0f);
    dock->AddWatch(StateAttributeId_LineWidth);
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("4 "));
    dock->AddWatch(StateAttributeId_CurrentColor);
    EXPECT_EQ(RowTexts(table, 1), (QStringList { "GL_CURRENT_COLOR", "1 1 1 1 ", "4", "GLfloat*" }));
    EXPECT_EQ(Watched(), (Ids { StateAttributeId_LineWidth, StateAttributeId_CurrentColor }));
}

TEST_F(WatchDockTest, BetweenBeginAndEndTheSimulatedValuesAreShownAndNothingIsRead)
{
    StateAttribute* width = StateTest::Attribute(StateAttributeId_LineWidth);
    glLineWidth(3.0f);
    width->ReadFromOpenGL(GLType_Any);
    width->CopyToSimulated();
    glLineWidth(6.0f);
    StateMachine::GetInstance()->SetInsideBeginEnd(true);
    Watch({ StateAttributeId_LineWidth, StateAttributeId_Error });
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("3 (Simulation)"));
    EXPECT_EQ(RowTexts(table, 1), (QStringList { "ERROR", "(Simulation)", "0", "" }));
    StateMachine::GetInstance()->SetInsideBeginEnd(false);
    dock->UpdateView();
    // Not read while inside: the live value is still the one read before.
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("3 "));
    EXPECT_EQ(RowTexts(table, 1), PlaceholderRow);
}

TEST_F(WatchDockTest, AnEditedCellIsTakenAsANameThatRetargetsTheRowInPlace)
{
    StateTest::Attribute(StateAttributeId_PointSize)->ReadFromOpenGL(GLType_Any);
    MakeCurrent();
    glPointSize(5.0f); // not read: the row shows what the attribute holds
    Watch({ StateAttributeId_LineWidth, StateAttributeId_CurrentColor, StateAttributeId_Dither });

    ASSERT_TRUE(EditCell(table, 1, WatchTableWidget::Column_Name, "GL_POINT_SIZE"));
    EXPECT_EQ(RowTexts(table, 1), (QStringList { "GL_POINT_SIZE", "1 ", "1", "GLfloat*" }));
    EXPECT_EQ(Watched(), (Ids { StateAttributeId_LineWidth, StateAttributeId_PointSize, StateAttributeId_Dither }));
    // The name of another watched attribute is put back.
    ASSERT_TRUE(EditCell(table, 0, WatchTableWidget::Column_Name, "GL_DITHER"));
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList { "GL_LINE_WIDTH", "GL_POINT_SIZE", "GL_DITHER" }));
    // Unknown names, also in another letter case, give placeholder rows.
    ASSERT_TRUE(EditCell(table, 0, WatchTableWidget::Column_Name, "GL_NO_SUCH_THING"));
    ASSERT_TRUE(EditCell(table, 2, WatchTableWidget::Column_Name, "gl_dither"));
    EXPECT_EQ(RowTexts(table, 0), PlaceholderRow);
    EXPECT_EQ(RowTexts(table, 2), PlaceholderRow);
    EXPECT_EQ(Watched(), (Ids { Placeholder, StateAttributeId_PointSize, Placeholder }));
    // A placeholder row can be given a real name again.
    ASSERT_TRUE(EditCell(table, 2, WatchTableWidget::Column_Name, "GL_DITHER"));
    EXPECT_EQ(Watched(), (Ids { Placeholder, StateAttributeId_PointSize, StateAttributeId_Dither }));
    // Any cell changed is taken as a name.
    table->item(2, WatchTableWidget::Column_Value)->setText(QStringLiteral("GL_FOG"));
    EXPECT_EQ(RowTexts(table, 2), (QStringList { "GL_FOG", "GL_FALSE ", "1", "GLboolean*" }));
}

TEST_F(WatchDockTest, PlaceholderRowStopsTheRefreshOfTheRowsBelowIt)
{
    Watch({ StateAttributeId_LineWidth, StateAttributeId_Error, StateAttributeId_PointSize });
    MakeCurrent();
    glLineWidth(2.0f);
    glPointSize(7.0f);
    StateMachine::GetInstance()->UpdateAttributes(Watched());
    dock->UpdateView();
    EXPECT_EQ(ColumnTexts(table, 1), (QStringList { "2 ", "", "1 " }));
}

TEST_F(WatchDockTest, TheHeaderIconRemovesAtOnceAndTheContextMenuDeletesTheRowUnderThePointer)
{
    Watch({ StateAttributeId_LineWidth, StateAttributeId_PointSize, StateAttributeId_Dither, StateAttributeId_Fog });
    EXPECT_TRUE(BoxesOf([this]() { ClickRowHeader(table, 1); }).empty());
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList { "GL_LINE_WIDTH", "GL_DITHER", "GL_FOG" }));
    ClickRowHeader(table, 0);
    EXPECT_EQ(Watched(), (Ids { StateAttributeId_Dither, StateAttributeId_Fog }));

    QStringList entries;
    for (QAction* action : table->GetMenu()->actions())
        entries << action->text() + ": " + action->statusTip();
    EXPECT_EQ(entries, QStringList({ "&Advanced: Show advanced dialog", "&Delete: Remove watch" }));
    EXPECT_TRUE(ChooseInContextMenu(CellCentre(table, 1, WatchTableWidget::Column_Type), "&Advanced"));
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_TRUE(ChooseInContextMenu(CellCentre(table, 1, WatchTableWidget::Column_Value), "&Delete"));
    EXPECT_EQ(ColumnTexts(table, 0), QStringList { "GL_DITHER" });
    // Below the rows no menu comes.
    EXPECT_FALSE(ChooseInContextMenu(EmptyPoint(table), "&Delete"));
    EXPECT_EQ(table->rowCount(), 1);
}

TEST_F(WatchDockTest, MouseRules)
{
    Watch({ StateAttributeId_LineWidth, StateAttributeId_PointSize });
    QSignalSpy emptyClicks(dock.get(), &WatchDockWidget::EmptyClickSignal);
    // Any cell selects its whole row.
    PressCell(table, 1, WatchTableWidget::Column_Value);
    EXPECT_EQ(table->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(table->selectionModel()->isRowSelected(1, QModelIndex()));
    PressCell(table, 0, WatchTableWidget::Column_Name);
    EXPECT_TRUE(table->selectionModel()->isRowSelected(0, QModelIndex()));
    EXPECT_FALSE(table->selectionModel()->isRowSelected(1, QModelIndex()));

    // A double click on a value opens no editor; on a name it does.
    DoubleClickAt(table, CellCentre(table, 1, WatchTableWidget::Column_Size));
    EXPECT_EQ(CellEditor(table), nullptr);
    DoubleClickAt(table, CellCentre(table, 1, WatchTableWidget::Column_Name));
    QLineEdit* editor = CellEditor(table);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList { "GL_LINE_WIDTH", "GL_POINT_SIZE" }));
    EXPECT_EQ(emptyClicks.count(), 0);

    // The empty area: a single click does nothing, a double click asks to add.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, EmptyPoint(table));
    EXPECT_EQ(emptyClicks.count(), 0);
    DoubleClickAt(table, EmptyPoint(table));
    EXPECT_EQ(emptyClicks.count(), 1);
    EXPECT_EQ(table->rowCount(), 2);
}

// ---------------------------------------------------------------------------
// The select-watch dialog

TEST(SelectWatchDialog, ListsTheNamesWithCaseSensitiveCompletionAndReturnsTheTypedText)
{
    const QStringList names = StateMachine::GetInstance()->GetNameList();
    SelectWatchDialog dialog(names, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Watch Dialog"));
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("Select state attribute to watch:"));
    QComboBox* combo = dialog.GetComboBox();
    ASSERT_EQ(combo->count(), 258);
    EXPECT_EQ(combo->itemText(257), names.last());
    EXPECT_TRUE(combo->isEditable());
    QCompleter* completer = combo->completer();
    ASSERT_NE(completer, nullptr);
    EXPECT_EQ(completer->model()->rowCount(), 258);
    // OK on the dialog as it comes gives the first name; Cancel and closing
    // reject.
    EXPECT_EQ(ExecWith(dialog, BoxAnswers::Click("OK")), int(QDialog::Accepted));
    EXPECT_EQ(dialog.GetAttributeName(), names.first());
    EXPECT_EQ(ExecWith(dialog, BoxAnswers::Click("Cancel")), int(QDialog::Rejected));
    EXPECT_EQ(ExecWith(dialog, [](QWidget* shown) { shown->close(); }), int(QDialog::Rejected));

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), "GL_FOG_");
    EXPECT_EQ(completer->completionPrefix(), QStringLiteral("GL_FOG_"));
    EXPECT_GT(completer->completionCount(), 3);
    for (int i = 0; completer->setCurrentRow(i); ++i)
        EXPECT_TRUE(completer->currentCompletion().startsWith(QLatin1String("GL_FOG_")));
    completer->setCompletionPrefix(QStringLiteral("gl_fog"));
    EXPECT_EQ(completer->completionCount(), 0);
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), "no such name");
    EXPECT_EQ(dialog.GetAttributeName(), QStringLiteral("no such name"));
}

// ---------------------------------------------------------------------------
// The main window's Add Watch and the refresh after each step

namespace {

// Answers the select-watch dialog with the text typed into its field.
BoxAnswers::Answer ChooseWatch(const QString& text)
{
    return BoxAnswers::As<SelectWatchDialog>([text](SelectWatchDialog* dialog) {
        dialog->GetComboBox()->lineEdit()->clear();
        QTest::keyClicks(dialog->GetComboBox()->lineEdit(), text);
        dialog->accept();
    });
}

} // namespace

using MainWindowWatch = MainWindowFixture;

TEST_F(MainWindowWatch, AddWatchAddsTheChosenAttributeOrReportsAnUnknownName)
{
    QAction* addWatch = Action("&Add Watch");
    ASSERT_NE(addWatch, nullptr);
    auto add = [addWatch](std::vector<BoxAnswers::Answer> answers) {
        return BoxesOf([addWatch]() { addWatch->trigger(); }, std::move(answers));
    };
    EXPECT_EQ(add({ ChooseWatch("GL_LINE_WIDTH") }).size(), 1u);
    ASSERT_EQ(watchTable->rowCount(), 1);
    EXPECT_EQ(RowTexts(watchTable, 0), (QStringList { "GL_LINE_WIDTH", "1 ", "1", "GLfloat*" }));

    // An unknown name: the box, and nothing added; a cancel adds nothing.
    const std::vector<SeenBox> boxes = add({ ChooseWatch("GL_LINE_WIDTHS"), BoxAnswers::Press(QMessageBox::Ok) });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].title, QStringLiteral("Critical Error!"));
    EXPECT_EQ(boxes[1].text, QStringLiteral("State attribute name could not be found!"));
    EXPECT_EQ(add({ BoxAnswers::Reject() }).size(), 1u);
    EXPECT_EQ(watchTable->rowCount(), 1);

    // A double click on the empty area opens the same dialog.
    BoxesOf([this]() { DoubleClickAt(watchTable, EmptyPoint(watchTable)); }, { ChooseWatch("GL_POINT_SIZE") });
    EXPECT_EQ(ColumnTexts(watchTable, 0), (QStringList { "GL_LINE_WIDTH", "GL_POINT_SIZE" }));
}

TEST_F(MainWindowWatch, AWatchedAttributeFollowsEachStepAndIsSimulatedInsideBeginEnd)
{
    AddCalls({ { "glColor4f", { "1", "0", "0", "1" } },
               { "glBegin", { "GL_TRIANGLES" } },
               { "glColor4f", { "0", "1", "0", "1" } },
               { "glEnd", {} },
               { "glFinish", {} } });
    watchDock->AddWatch(StateAttributeId_CurrentColor);
    ASSERT_EQ(watchTable->rowCount(), 1);
    // The start runs nothing; the colour set inside glBegin/glEnd is not
    // read back until glEnd.
    const char* const values[] = { "1 1 1 1 ", "1 0 0 1 ", "1 0 0 1 (Simulation)", "1 0 0 1 (Simulation)",
                                   "0 1 0 1 " };
    for (const char* value : values) {
        Action("&Next")->trigger();
        EXPECT_EQ(watchTable->item(0, WatchTableWidget::Column_Value)->text(), QString::fromLatin1(value));
    }
    EXPECT_EQ(RowTexts(watchTable, 0), (QStringList { "GL_CURRENT_COLOR", "0 1 0 1 ", "4", "GLfloat*" }));
}

TEST_F(MainWindowWatch, WatchesSurviveResetAndAStepWithNoCallsStillRefreshes)
{
    watchDock->AddWatch(StateAttributeId_LineWidth);
    RenderingGLWidget::Singleton()->makeCurrent();
    glLineWidth(3.0f);
    // No calls: the step does nothing but the watch is read again.
    Action("&Next")->trigger();
    EXPECT_EQ(watchTable->item(0, 1)->text(), QStringLiteral("3 "));
    AddCalls({ { "glLineWidth", { "5" } }, { "glFinish", {} } });
    Action("&Next")->trigger();
    Action("&Next")->trigger();
    EXPECT_EQ(watchTable->item(0, 1)->text(), QStringLiteral("5 "));
    EXPECT_EQ(BoxesOf([this]() { Action("&Reset")->trigger(); }, { BoxAnswers::Press(QMessageBox::Yes) }).size(), 1u);
    // A fresh context after the stop: the watch is still there and reads 1.
    ASSERT_EQ(watchTable->rowCount(), 1);
    EXPECT_EQ(watchTable->item(0, 1)->text(), QStringLiteral("1 "));
}
