// The watch window: the list, its table (reading, editing a name, removal,
// the menu, the mouse), Add Watch with its dialog, and the step refresh.
#include <gtest/gtest.h>

#include <memory>

#include "tests/StateTestSupport.h"
#include "tests/ViewsTestSupport.h"
#include "ui/SelectWatchDialog.h"
#include "ui/WatchList.h"

using namespace ViewsTest;

namespace {

using Ids = QVector<StateAttributeId>;
const StateAttributeId Error = StateAttributeId_Error, Width = StateAttributeId_LineWidth,
                       Point = StateAttributeId_PointSize, Fog = StateAttributeId_Fog, Dither = StateAttributeId_Dither;
const QStringList PlaceholderRow { "ERROR", "", "0", "" };

void MakeCurrent() { RenderingGLWidget::Singleton()->makeCurrent(); }

// Right-clicks the point and chooses the entry; false when no menu came.
bool ChooseInMenu(WatchTableWidget* table, const QPoint& pos, const QString& entry)
{
    auto shown = std::make_shared<bool>(false);
    QMenu* menu = table->GetMenu();
    QTimer::singleShot(100, [shown, menu, entry]() {
        *shown = menu->isVisible();
        for (QAction* action : menu->actions()) {
            if (*shown && action->text() == entry) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
            }
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, table->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(table->viewport(), &event);
    QTest::qWait(200);
    return *shown;
}

class WatchWindow : public MainWindowFixture
{
protected:
    void Watch(Ids ids)
    {
        for (StateAttributeId id : ids)
            watchDock->AddWatch(id);
    }
    Ids Watched() const
    {
        Ids ids;
        watchDock->GetWatchedIds(ids);
        return ids;
    }
};

} // namespace

TEST(WatchList, NamesAreUniqueExceptThePlaceholderAndReplaceAtKeepsThePosition)
{
    WatchList list;
    for (StateAttributeId id : { Width, Fog, Width, Error, Error })
        list.Add(id);
    list.ReplaceAt(0, Fog); // watched already: nothing changes
    list.ReplaceAt(0, Point);
    list.ReplaceAt(4, Dither); // one past the end appends; further out and negative rows do nothing
    list.ReplaceAt(9, Width);
    list.ReplaceAt(-1, Width);
    list.RemoveAt(9);
    Ids ids;
    for (const StateAttribute* attribute : list.GetAttributes())
        ids << attribute->GetId();
    EXPECT_EQ(ids, (Ids { Point, Fog, Error, Error, Dither }));
}

TEST_F(WatchWindow, AddingReadsTheAttributeAgainEvenWhenWatchedButNotInsideBeginEnd)
{
    EXPECT_EQ(watchDock->windowTitle(), QStringLiteral("Watch Window"));
    EXPECT_EQ(HeaderTexts(watchTable, Qt::Horizontal), (QStringList { "Name", "Value", "Size", "Type" }));
    glLineWidth(2.5f);
    watchDock->AddWatch(Width);
    EXPECT_EQ(RowTexts(watchTable, 0), (QStringList { "GL_LINE_WIDTH", "2.5 ", "1", "GLfloat*" }));
    EXPECT_EQ(HeaderTexts(watchTable, Qt::Vertical), QStringList { "" });
    EXPECT_FALSE(watchTable->verticalHeaderItem(0)->icon().isNull());
    MakeCurrent();
    glLineWidth(4.0f);
    Watch({ Width, StateAttributeId_CurrentColor });
    EXPECT_EQ(ColumnTexts(watchTable, 1), (QStringList { "4 ", "1 1 1 1 " }));

    // Inside glBegin/glEnd nothing is read and every value is the simulated one.
    StateTest::Attribute(Width)->CopyToSimulated();
    MakeCurrent();
    glLineWidth(6.0f);
    StateMachine::GetInstance()->SetInsideBeginEnd(true);
    Watch({ Width, Error });
    EXPECT_EQ(ColumnTexts(watchTable, 1), (QStringList { "4 (Simulation)", "1 1 1 1 (Simulation)", "(Simulation)" }));
    StateMachine::GetInstance()->SetInsideBeginEnd(false);
    watchDock->UpdateView();
    EXPECT_EQ(ColumnTexts(watchTable, 1), (QStringList { "4 ", "1 1 1 1 ", "" }));
}

TEST_F(WatchWindow, AnEditedCellIsTakenAsANameThatRetargetsTheRowInPlace)
{
    StateTest::Attribute(Point)->ReadFromOpenGL(GLType_Any);
    MakeCurrent();
    glPointSize(5.0f); // not read: the row shows what the attribute holds
    Watch({ Width, StateAttributeId_CurrentColor, Dither });
    ASSERT_TRUE(EditCell(watchTable, 1, WatchTableWidget::Column_Name, "GL_POINT_SIZE"));
    EXPECT_EQ(RowTexts(watchTable, 1), (QStringList { "GL_POINT_SIZE", "1 ", "1", "GLfloat*" }));
    ASSERT_TRUE(EditCell(watchTable, 0, WatchTableWidget::Column_Name, "GL_DITHER")); // watched: put back
    EXPECT_EQ(ColumnTexts(watchTable, 0), (QStringList { "GL_LINE_WIDTH", "GL_POINT_SIZE", "GL_DITHER" }));
    ASSERT_TRUE(EditCell(watchTable, 0, WatchTableWidget::Column_Name, "GL_NO_SUCH_THING"));
    ASSERT_TRUE(EditCell(watchTable, 2, WatchTableWidget::Column_Name, "gl_dither"));
    EXPECT_EQ(RowTexts(watchTable, 2), PlaceholderRow);
    EXPECT_EQ(Watched(), (Ids { Error, Point, Error }));
    // Any changed cell is taken as a name.
    watchTable->item(2, WatchTableWidget::Column_Value)->setText(QStringLiteral("GL_FOG"));
    EXPECT_EQ(RowTexts(watchTable, 2), (QStringList { "GL_FOG", "GL_FALSE ", "1", "GLboolean*" }));

    // A placeholder row stops the step refresh of the rows below it.
    MakeCurrent();
    glPointSize(7.0f);
    glEnable(GL_FOG);
    StateMachine::GetInstance()->UpdateAttributes(Watched());
    watchDock->UpdateView();
    EXPECT_EQ(ColumnTexts(watchTable, 1), (QStringList { "", "1 ", "GL_FALSE " }));
}

TEST_F(WatchWindow, HeaderIconAndContextMenuRemoveAndTheMouseRules)
{
    Watch({ Width, Point, Dither, Fog });
    EXPECT_TRUE(BoxesOf([this]() { ClickRowHeader(watchTable, 1); }).empty());
    EXPECT_TRUE(ChooseInMenu(watchTable, CellCentre(watchTable, 1, WatchTableWidget::Column_Type), "&Advanced"));
    EXPECT_EQ(Watched(), (Ids { Width, Dither, Fog }));
    EXPECT_TRUE(ChooseInMenu(watchTable, CellCentre(watchTable, 1, WatchTableWidget::Column_Value), "&Delete"));
    EXPECT_FALSE(ChooseInMenu(watchTable, EmptyPoint(watchTable), "&Delete"));
    EXPECT_EQ(Watched(), (Ids { Width, Fog }));

    // Any cell selects its row; only a name opens an editor; only a double
    // click on the empty area asks for a watch to add.
    PressCell(watchTable, 1, WatchTableWidget::Column_Value);
    EXPECT_EQ(watchTable->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(watchTable->selectionModel()->isRowSelected(1, QModelIndex()));
    DoubleClickAt(watchTable, CellCentre(watchTable, 1, WatchTableWidget::Column_Size));
    EXPECT_EQ(CellEditor(watchTable), nullptr);
    DoubleClickAt(watchTable, CellCentre(watchTable, 1, WatchTableWidget::Column_Name));
    ASSERT_NE(CellEditor(watchTable), nullptr);
    QTest::keyClick(CellEditor(watchTable), Qt::Key_Escape);
    const QPoint empty = EmptyPoint(watchTable);
    EXPECT_TRUE(BoxesOf([&]() { QTest::mouseClick(watchTable->viewport(), Qt::LeftButton, Qt::NoModifier, empty); }).empty());
    EXPECT_EQ(Titles(BoxesOf([&]() { DoubleClickAt(watchTable, empty); })), QStringList { "Select Watch Dialog" });
    EXPECT_EQ(Watched(), (Ids { Width, Fog }));
}

TEST_F(WatchWindow, AddWatchOffersTheNamesReportsAnUnknownOneAndTheWatchFollowsEachStep)
{
    auto choose = [](const QString& text) {
        return BoxAnswers::As<SelectWatchDialog>([text](SelectWatchDialog* dialog) {
            dialog->GetComboBox()->lineEdit()->setText(text);
            dialog->accept();
        });
    };
    auto addWatch = [this]() { Action("&Add Watch")->trigger(); };
    const auto boxes = BoxesOf(addWatch, { choose("GL_LINE_WIDTHS"), BoxAnswers::Press(QMessageBox::Ok) });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].title + "|" + boxes[1].text, "Critical Error!|State attribute name could not be found!");
    // The dialog starts on the first name and completes minding the case.
    const QStringList names = StateMachine::GetInstance()->GetNameList();
    QStringList seen;
    EXPECT_EQ(Titles(BoxesOf(addWatch, { BoxAnswers::As<SelectWatchDialog>([&](SelectWatchDialog* dialog) {
                  QCompleter* completer = dialog->GetComboBox()->completer();
                  seen << dialog->GetAttributeName();
                  for (const char* prefix : { "GL_FOG_", "gl_fog_" }) {
                      completer->setCompletionPrefix(prefix);
                      seen << QString::number(completer->completionCount());
                  }
                  dialog->reject();
              }) })),
              QStringList { "Select Watch Dialog" });
    EXPECT_EQ(seen, (QStringList { names.first(), "6", "0" }));
    EXPECT_EQ(watchTable->rowCount(), 0);
    BoxesOf(addWatch, { choose("GL_CURRENT_COLOR") });
    ASSERT_EQ(watchTable->rowCount(), 1);

    AddCalls({ { "glColor4f", { "1", "0", "0", "1" } }, { "glBegin", { "GL_TRIANGLES" } },
               { "glColor4f", { "0", "1", "0", "1" } }, { "glEnd", {} }, { "glFinish", {} } });
    // The start runs nothing; inside glBegin/glEnd the colour is simulated.
    for (const char* value : { "1 1 1 1 ", "1 0 0 1 ", "1 0 0 1 (Simulation)", "1 0 0 1 (Simulation)", "0 1 0 1 " }) {
        Action("&Next")->trigger();
        EXPECT_EQ(watchTable->item(0, 1)->text(), QString::fromLatin1(value));
    }
    // After a Reset the watch stays and reads the fresh context.
    EXPECT_EQ(BoxesOf([this]() { Action("&Reset")->trigger(); }, { BoxAnswers::Press(QMessageBox::Yes) }).size(), 1u);
    EXPECT_EQ(RowTexts(watchTable, 0), (QStringList { "GL_CURRENT_COLOR", "1 1 1 1 ", "4", "GLfloat*" }));
}
