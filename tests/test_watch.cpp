// The watch window: the watch list, reading, editing a name, removal, the
// context menu and the mouse, Add Watch with its dialog, a step's cells
// against a rebuild, and what every run command leaves the user to see.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <QAbstractItemView>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QLabel>

#include "epc/EPCModel.h"
#include "epc/epcwidget.h"
#include "tests/StateTestSupport.h"
#include "tests/ViewsTestSupport.h"
#include "ui/SelectWatchDialog.h"
#include "ui/StateAttributeDialogMap.h"
#include "ui/StateAttributesDialog.h"
#include "ui/WatchList.h"

using namespace ViewsTest;

namespace {

using Ids = QVector<StateAttributeId>;
const StateAttributeId Error = StateAttributeId_Error;
const StateAttributeId Width = StateAttributeId_LineWidth;
const StateAttributeId Point = StateAttributeId_PointSize;
const StateAttributeId Fog = StateAttributeId_Fog;
const StateAttributeId Dither = StateAttributeId_Dither;
const StateAttributeId Colour = StateAttributeId_CurrentColor;

void MakeCurrent()
{
    RenderingGLWidget::Singleton()->makeCurrent();
}

Ids IdsOf(const WatchList& list)
{
    Ids ids;
    for (const StateAttribute* attribute : list.GetAttributes())
        ids << attribute->GetId();
    return ids;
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

// Every cell's text, colours and flags, the row headers, and whether a row is selected.
QStringList Cells(const QTableWidget& t)
{
    QStringList cells { QString::number(t.selectionModel()->hasSelection()) };
    for (int r = 0; r < t.rowCount(); ++r) {
        cells << t.verticalHeaderItem(r)->text() + QString::number(t.verticalHeaderItem(r)->icon().isNull());
        for (const QTableWidgetItem* c : { t.item(r, 0), t.item(r, 1), t.item(r, 2), t.item(r, 3) })
            cells << c->text() + c->foreground().color().name() + c->background().color().name()
                    + QString::number(c->flags());
    }
    return cells;
}

// The length of the longest of the lines.
int LongestLine(const QStringList& lines)
{
    int longest = 0;
    for (const QString& line : lines)
        longest = std::max(longest, int(line.size()));
    return longest;
}

// Whether the popup menu came, and whether it was looked for yet.
struct MenuChoice
{
    bool lookedFor = false;
    bool shown = false;
};

// Chooses the entry with the mouse in the popup menu that is open, if one is.
void ChooseInOpenMenu(MenuChoice* choice, const QString& entry)
{
    choice->lookedFor = true;
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return;
    choice->shown = true;
    for (QAction* action : menu->actions()) {
        if (action->text() == entry) {
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
            return;
        }
    }
    ADD_FAILURE() << "no entry " << entry.toStdString();
    menu->close();
}

// Right-clicks the table at the point of its viewport and chooses the entry of the context menu that comes, as the
// user does; false when no menu came.
bool ChooseInContextMenu(QTableWidget* table, const QPoint& at, const QString& entry)
{
    const std::shared_ptr<MenuChoice> choice = std::make_shared<MenuChoice>();
    QTimer::singleShot(100, [choice, entry]() { ChooseInOpenMenu(choice.get(), entry); });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, table->viewport()->mapToGlobal(at));
    QApplication::sendEvent(table->viewport(), &event);
    const bool lookedFor = QTest::qWaitFor([choice]() { return choice->lookedFor; });
    EXPECT_TRUE(lookedFor);
    return choice->shown;
}

// Types a prefix of fog names into the field of the shown dialog, goes two names down the list that opens, and
// clicks OK, which the list leaves within reach.
void ChooseTheSecondFogNameFromTheListAndClickOk(SelectWatchDialog* shown)
{
    QApplication::setActiveWindow(shown); // the field takes the chosen name while it has the focus
    QLineEdit* field = shown->GetComboBox()->lineEdit();
    field->setFocus();
    QTest::keyClicks(field, "GL_FOG_");
    QAbstractItemView* names = shown->GetComboBox()->completer()->popup();
    for (int down = 0; down < 2; ++down) // to GL_FOG_DENSITY
        QTest::keyClick(names, Qt::Key_Down);
    const QPushButton* ok = shown->findChildren<QPushButton*>().value(0);
    ASSERT_NE(ok, nullptr);
    const QPoint at = ok->mapToGlobal(ok->rect().center());
    // Over the windows of other tests on the screen, the list over its dialog.
    shown->raise();
    names->raise();
    ASSERT_EQ(ok->text(), QStringLiteral("OK"));
    ASSERT_TRUE(names->isVisible());
    ASSERT_EQ(QApplication::widgetAt(at), ok);
    QTest::mouseClick(shown->windowHandle(), Qt::LeftButton, Qt::NoModifier, shown->windowHandle()->mapFromGlobal(at));
}

} // namespace

// The list keeps each name once, except the placeholder; a new name replaces a row in its place, one past the end is
// appended, and rows beyond or before the list change nothing, as removals of such rows do.
TEST(WatchList, ReplaceAtKeepsThePositionAppendsOnePastTheEndAndIgnoresOtherRows)
{
    WatchList list;
    for (StateAttributeId id : { Width, Fog, Width })
        list.Add(id);
    EXPECT_EQ(IdsOf(list), (Ids { Width, Fog }));
    list.ReplaceAt(0, Point);
    EXPECT_EQ(IdsOf(list), (Ids { Point, Fog }));
    list.ReplaceAt(1, Point); // watched already
    EXPECT_EQ(IdsOf(list), (Ids { Point, Fog }));
    list.ReplaceAt(2, Dither);
    EXPECT_EQ(IdsOf(list), (Ids { Point, Fog, Dither }));
    for (int row : { 4, -1 })
        list.ReplaceAt(row, StateAttributeId_ShadeModel);
    EXPECT_EQ(IdsOf(list), (Ids { Point, Fog, Dither }));
    for (int row : { 1, 2 })
        list.ReplaceAt(row, Error);
    EXPECT_EQ(IdsOf(list), (Ids { Point, Error, Error }));
    for (int row : { 3, -1 })
        list.RemoveAt(row);
    EXPECT_EQ(IdsOf(list), (Ids { Point, Error, Error }));
    list.RemoveAt(1);
    EXPECT_EQ(IdsOf(list), (Ids { Point, Error }));
}

TEST_F(WatchWindow, AddingReadsTheAttributeAgainAndAnEditedCellRetargetsTheRow)
{
    glLineWidth(2.5f);
    watchDock->AddWatch(Width);
    EXPECT_EQ(HeaderTexts(watchTable, Qt::Horizontal), (QStringList { "Name", "Value", "Size", "Type" }));
    EXPECT_EQ(RowTexts(watchTable, 0), (QStringList { "GL_LINE_WIDTH", "2.5 ", "1", "GLfloat*" }));
    // The row's header shows the remove icon, without a text or a tool tip; every cell is editable.
    const QTableWidgetItem* header = watchTable->verticalHeaderItem(0);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->text(), QString());
    EXPECT_FALSE(header->icon().isNull());
    EXPECT_EQ(header->icon().actualSize(QSize(64, 64)), QSize(32, 32));
    EXPECT_EQ(header->toolTip(), QString());
    for (int column = 0; column < 4; ++column)
        EXPECT_TRUE(watchTable->item(0, column)->flags() & Qt::ItemIsEditable) << column;
    MakeCurrent();
    glLineWidth(4.0f);
    Watch({ Width, Colour });
    EXPECT_EQ(ColumnTexts(watchTable, 1), (QStringList { "4 ", "1 1 1 1 " }));
    Watch({ Width, Error });
    EXPECT_EQ(ColumnTexts(watchTable, 1), (QStringList { "4 ", "1 1 1 1 ", "" }));

    // An edited name retargets the row in place; a watched or unknown name (case counts) makes the placeholder.
    StateTest::Attribute(Point)->ReadFromOpenGL(GLType_Any);
    MakeCurrent();
    glPointSize(5.0f); // not read: the row shows what the attribute holds
    const struct
    {
        int row;
        const char* typed;
    } edits[] = { { 1, "GL_POINT_SIZE" }, { 0, "GL_POINT_SIZE" }, { 0, "GL_NO_SUCH_THING" }, { 2, "gl_fog" } };
    for (const auto& edit : edits) {
        const bool edited = EditCell(watchTable, edit.row, WatchTableWidget::Column_Name, edit.typed);
        ASSERT_TRUE(edited) << edit.typed;
    }
    EXPECT_EQ(RowTexts(watchTable, 1), (QStringList { "GL_POINT_SIZE", "1 ", "1", "GLfloat*" }));
    EXPECT_EQ(RowTexts(watchTable, 2), (QStringList { "ERROR", "", "0", "" }));
    EXPECT_EQ(Watched(), (Ids { Error, Point, Error }));
    // Any changed cell is taken as a name.
    watchTable->item(2, WatchTableWidget::Column_Value)->setText(QStringLiteral("GL_FOG"));
    EXPECT_EQ(RowTexts(watchTable, 2), (QStringList { "GL_FOG", "GL_FALSE ", "1", "GLboolean*" }));
}

// After a step the rows show what rows made anew from the same list show, also after a watch was added,
// removed, a row selected, a cell edited to a watched name (which puts its text back), and inside glBegin/glEnd.
TEST_F(WatchWindow, AStepShowsWhatARebuildShows)
{
    AddCalls({ { "glColor4f", { "1", "0", "0", "1" } },
               { "glBegin", { "GL_POINTS" } },
               { "glColor4f", { "0", "1", "0", "1" } },
               { "glEnd", {} },
               { "glLineWidth", { "3" } },
               { "glFinish", {} } });
    const struct
    {
        Ids add;
        int remove;
        const char* edit;
        const char* value;
    } steps[] = { { { Colour, Width }, -1, nullptr, "1 1 1 1 " },
                  { {}, -1, "GL_LINE_WIDTH", "1 0 0 1 " },
                  { { Point }, 0, nullptr, "1 (Simulation)" },
                  { { Error }, -1, "GL_POINT_SIZE", "1 (Simulation)" },
                  { {}, 1, "GL_LINE_WIDTH", "1 " },
                  { {}, -1, nullptr, "3 " } };
    for (const auto& step : steps) {
        Watch(step.add);
        if (step.remove >= 0)
            watchTable->RemoveVariable(step.remove); // as the row header's icon does
        if (step.edit)
            watchTable->item(0, WatchTableWidget::Column_Size)->setText(step.edit);
        watchTable->selectRow(0);
        Action("&Next")->trigger();
        WatchTableWidget rebuilt;
        rebuilt.SetWatchList(watchDock->GetWatchList());
        rebuilt.UpdateView();
        EXPECT_EQ(Cells(*watchTable), Cells(rebuilt)) << step.value;
        EXPECT_EQ(watchTable->item(0, 1)->text(), step.value);
    }
    Reset(QMessageBox::Yes); // the watches stay and read the fresh context
    EXPECT_EQ(ColumnTexts(watchTable, 0) + ColumnTexts(watchTable, 1),
              (QStringList { "GL_LINE_WIDTH", "ERROR", "1 ", "" }));
}

// A step shows the set that the attribute holds now: between glBegin and glEnd the simulated one, which the
// calls there leave as it was, and after glEnd what is read back. A value written into either set shows at the
// next refresh.
TEST_F(WatchWindow, EachStepShowsTheValuesTheAttributeHoldsNow)
{
    AddCalls({ { "glColor4f", { "1", "0", "0", "1" } },
               { "glBegin", { "GL_POINTS" } },
               { "glColor4f", { "0", "1", "0", "1" } },
               { "glColor4f", { "0", "0", "1", "1" } },
               { "glEnd", {} },
               { "glFinish", {} } });
    Watch({ Colour, Width });
    const char* const steps[] = {
        "1 1 1 1 ", "1 0 0 1 ", "1 0 0 1 (Simulation)", "1 0 0 1 (Simulation)", "1 0 0 1 (Simulation)", "0 0 1 1 "
    };
    for (const char* expected : steps) {
        Action("&Next")->trigger();
        EXPECT_EQ(watchTable->item(0, 1)->text().toStdString(), expected);
    }
    StateAttribute* width = StateTest::Attribute(Width);
    // Inside a block into the simulated set, outside into the read-back set.
    const struct
    {
        bool inside;
        const char* text;
    } writes[] = { { false, "7 " }, { true, "8 (Simulation)" }, { true, "6 (Simulation)" }, { false, "9 " } };
    for (const auto& write : writes) {
        width->Floats(write.inside)[0] = GLfloat(write.text[0] - '0');
        StateMachine::GetInstance()->SetInsideBeginEnd(write.inside);
        watchDock->UpdateView();
        EXPECT_EQ(watchTable->item(1, 1)->text().toStdString(), write.text);
    }
    StateMachine::GetInstance()->SetInsideBeginEnd(false);
}

// Next on an empty program runs nothing, but the watches are read again all the same.
TEST_F(WatchWindow, NextOnAnEmptyProgramRunsNothingButReadsTheWatchesAgain)
{
    Watch({ Width });
    MakeCurrent();
    glLineWidth(3.0f);
    Action("&Next")->trigger();
    EXPECT_EQ(watchTable->item(0, 1)->text(), QStringLiteral("3 "));
    EXPECT_EQ(editor->GetCurrentCall(), -1);
}

TEST_F(WatchWindow, RemovalTheMenuAndAddWatch)
{
    Watch({ Width, Point, Dither, Fog });
    const std::vector<SeenBox> removal = BoxesOf([this]() { ClickRowHeader(watchTable, 1); });
    EXPECT_EQ(Titles(removal), QStringList());
    EXPECT_EQ(Watched(), (Ids { Width, Dither, Fog }));
    // The context menu of a row.
    QStringList entries;
    for (const QAction* action : watchTable->GetMenu()->actions())
        entries << action->text() + ": " + action->statusTip();
    EXPECT_EQ(entries, (QStringList { "&Advanced: Show advanced dialog", "&Delete: Remove watch" }));
    EXPECT_TRUE(watchTable->GetMenu()->actions().value(0)->icon().isNull());
    EXPECT_FALSE(watchTable->GetMenu()->actions().value(1)->icon().isNull());
    // Only a double click on the empty area asks for a watch to add.
    const QPoint empty = EmptyPoint(watchTable);
    const std::vector<SeenBox> clicked = BoxesOf(
        [&]() { QTest::mouseClick(watchTable->viewport(), Qt::LeftButton, Qt::NoModifier, empty); });
    ASSERT_EQ(Titles(clicked), QStringList());
    const std::vector<SeenBox> doubleClicked = BoxesOf([&]() { DoubleClickAt(watchTable, empty); });
    EXPECT_EQ(Titles(doubleClicked), QStringList { "Select Watch Dialog" });
    // Add Watch: an unknown name is reported, a known one watched.
    auto addWatch = [this]() { Action("&Add Watch")->trigger(); };
    const auto boxes = BoxesOf(addWatch, { ChooseWatch("GL_LINE_WIDTHS"), BoxAnswers::Press(QMessageBox::Ok) });
    ASSERT_EQ(Titles(boxes), (QStringList { "Select Watch Dialog", "Critical Error!" }));
    EXPECT_EQ(boxes.back().text, "State attribute name could not be found!");
    const auto added = BoxesOf(addWatch, { ChooseWatch("GL_CURRENT_COLOR") });
    EXPECT_EQ(Titles(added), QStringList { "Select Watch Dialog" });
    ASSERT_EQ(Watched(), (Ids { Width, Dither, Fog, Colour }));
    EXPECT_EQ(RowTexts(watchTable, 3), (QStringList { "GL_CURRENT_COLOR", "1 1 1 1 ", "4", "GLfloat*" }));
    // A prefix typed as the dialog opens takes the first name's place; the list of names, open on it, leaves OK
    // within a click, which takes the name chosen from the list.
    SelectWatchDialog dialog(StateMachine::GetInstance()->GetNameList(), window.get());
    const int result = ExecWith(dialog,
                                BoxAnswers::As<SelectWatchDialog>(&ChooseTheSecondFogNameFromTheListAndClickOk));
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.GetAttributeName().toStdString(), "GL_FOG_DENSITY");
}

// The context menu of a cell removes the watch of the row under the pointer, whichever cell is current; Advanced
// changes nothing, and the empty area has no menu.
TEST_F(WatchWindow, TheContextMenuDeletesTheRowUnderThePointerAndAdvancedChangesNothing)
{
    Watch({ Width, Point, Dither });
    const bool advanced = ChooseInContextMenu(watchTable, CellCentre(watchTable, 1, WatchTableWidget::Column_Type),
                                              "&Advanced");
    EXPECT_TRUE(advanced);
    EXPECT_EQ(Watched(), (Ids { Width, Point, Dither }));
    watchTable->setCurrentCell(0, WatchTableWidget::Column_Name);
    const bool deleted = ChooseInContextMenu(watchTable, CellCentre(watchTable, 1, WatchTableWidget::Column_Value),
                                             "&Delete");
    EXPECT_TRUE(deleted);
    EXPECT_EQ(Watched(), (Ids { Width, Dither }));
    const bool outside = ChooseInContextMenu(watchTable, EmptyPoint(watchTable), "&Delete");
    EXPECT_FALSE(outside);
    EXPECT_EQ(Watched(), (Ids { Width, Dither }));
}

// A click on any cell selects its whole row; a double click opens an editor on a name only.
TEST_F(WatchWindow, ACellSelectsItsRowAndOnlyANameOpensAnEditor)
{
    Watch({ Width, Point });
    PressCell(watchTable, 1, WatchTableWidget::Column_Value);
    EXPECT_EQ(SelectedCells(watchTable), (QStringList { "1,0", "1,1", "1,2", "1,3" }));
    PressCell(watchTable, 0, WatchTableWidget::Column_Name);
    EXPECT_EQ(SelectedCells(watchTable), (QStringList { "0,0", "0,1", "0,2", "0,3" }));
    for (int column :
         { WatchTableWidget::Column_Value, WatchTableWidget::Column_Size, WatchTableWidget::Column_Type }) {
        DoubleClickAt(watchTable, CellCentre(watchTable, 1, column));
        EXPECT_EQ(CellEditor(watchTable), nullptr) << column;
    }
    DoubleClickAt(watchTable, CellCentre(watchTable, 1, WatchTableWidget::Column_Name));
    QLineEdit* editor = CellEditor(watchTable);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(ColumnTexts(watchTable, 0), (QStringList { "GL_LINE_WIDTH", "GL_POINT_SIZE" }));
}

// The dialog lists the names it is given, accepted as it opens gives the first, and completes a typed prefix minding
// the letter case.
TEST(SelectWatchDialog, StartsOnTheFirstNameAndCompletesMindingTheCase)
{
    const QStringList names = StateMachine::GetInstance()->GetNameList();
    SelectWatchDialog dialog(names, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Watch Dialog"));
    const QLabel* label = dialog.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Select state attribute to watch:"));
    QComboBox* combo = dialog.GetComboBox();
    QStringList listed;
    for (int i = 0; i < combo->count(); ++i)
        listed << combo->itemText(i);
    EXPECT_EQ(listed, names);
    EXPECT_TRUE(combo->isEditable());
    const int result = ExecWith(dialog, BoxAnswers::Click(QStringLiteral("OK")));
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.GetAttributeName(), names.first());
    QCompleter* completer = combo->completer();
    ASSERT_NE(completer, nullptr);
    const int fogNames = names.filter(QRegularExpression("^GL_FOG_")).size();
    ASSERT_GT(fogNames, 3);
    const struct
    {
        const char* prefix;
        int count;
    } prefixes[] = { { "GL_FOG_", fogNames }, { "gl_fog_", 0 } };
    for (const auto& row : prefixes) {
        completer->setCompletionPrefix(QString::fromLatin1(row.prefix));
        EXPECT_EQ(completer->completionCount(), row.count) << row.prefix;
    }
}

// The list of names, which would open over OK and Cancel, opens right above the field instead: the field in which
// the name is typed stays whole in view, and the buttons within a click.
TEST(SelectWatchDialog, TheListThatWouldCoverTheButtonsStandsRightAboveTheField)
{
    SelectWatchDialog dialog(StateMachine::GetInstance()->GetNameList(), nullptr);
    QRect list;
    QRect field;
    QRect okAndCancel;
    const auto typeAPrefix = [&](SelectWatchDialog* shown) {
        QApplication::setActiveWindow(shown);
        QComboBox* combo = shown->GetComboBox();
        combo->lineEdit()->setFocus();
        QTest::keyClicks(combo->lineEdit(), "GL_FOG_");
        const QAbstractItemView* names = combo->completer()->popup();
        ASSERT_TRUE(names->isVisible());
        const QList<QPushButton*> buttons = shown->findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 2);
        list = names->geometry();
        field = QRect(combo->mapToGlobal(QPoint(0, 0)), combo->size());
        for (const QPushButton* button : buttons)
            okAndCancel |= QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    };
    ExecWith(dialog, BoxAnswers::As<SelectWatchDialog>(typeAPrefix));
    ASSERT_FALSE(list.isEmpty());
    EXPECT_FALSE(list.intersects(okAndCancel));
    EXPECT_FALSE(list.intersects(field));
    EXPECT_EQ(list.bottom() + 1, field.top());
}

// At the main window's first size the names and values of common attributes show whole in the watch window and in a
// state dialog, and the last column takes the rest of the width; a column the student has resized keeps its width.
TEST_F(WatchWindow, NamesAndValuesShowWholeAndTheLastColumnTakesTheRest)
{
    Watch({ Colour, Width, Fog, Point });
    StateAttributesDialog* lighting = StateAttributeDialogMap::Instance()->GetDialog("Lighting parameters");
    lighting->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lighting));
    QTableWidget* lights = lighting->GetTable();
    // Rows that come into view are fitted then: the constant attenuations as the table grows, the quadratic ones below.
    const std::function<void()> views[] = { [] {}, [=] { lights->resize(800, 2100); },
                                            [=] { lights->scrollToBottom(); } };
    for (const auto& view : views) {
        view();
        QApplication::processEvents();
        EXPECT_EQ((CutTexts(watchTable, { 0, 1 }) + CutTexts(lights, { 0, 1 })).join('|').toStdString(), "");
    }
    lighting->hide();
    watchTable->horizontalHeader()->resizeSection(WatchTableWidget::Column_Value, 40);
    Watch({ StateAttributeId_ModelviewMatrix });
    EXPECT_EQ(watchTable->columnWidth(WatchTableWidget::Column_Value), 40);
}

// One to three rows in tall docks, the commonest tables, whose rows end above the window's bottom: each row's name
// and value show whole in the watch window and in the variables window.
TEST_F(WatchWindow, TheNamesAndValuesOfAShortTableShowWhole)
{
    window->resize(1200, 900);
    window->resizeDocks({ watchDock }, { 500 }, Qt::Vertical);
    const struct
    {
        StateAttributeId watched;
        const char* name;
        const char* value;
    } rows[] = {
        { StateAttributeId_CurrentRasterPosition, "theFirstCornersColour", "0.125 0.25 0.375 0.5" },
        { StateAttributeId_LightModelAmbient, "theSecondCornersColour", "0.625 0.75 0.875 1" },
        { StateAttributeId_AliasedPointSizeRange, "sizesOfTheStarsPoints", "1.5 2.5 4 8 16 32" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Watch({ row.watched });
        GLValue* value = new GLValue(GLType_GLfloatPtr);
        const bool parsed = value->FromString(row.value);
        ASSERT_TRUE(parsed);
        variablesDock->AddVariable(new SymbolicValue(row.name, value));
        QApplication::processEvents();
        for (QTableWidget* table :
             { static_cast<QTableWidget*>(watchTable), static_cast<QTableWidget*>(variablesTable) }) {
            ASSERT_LT(table->rowAt(table->viewport()->height() - 1), 0) << "the rows fill the window";
            EXPECT_EQ(CutTexts(table, { 0, 1 }).join('|').toStdString(), "");
        }
    }
}

// Next, Next Flush and Continue each end with the watch window, the diagram and every shown dialog at the
// state after the window's last call (in a dialog the value read last in red); a dialog shown after a step
// shows that state too, all in red.
TEST_F(WatchWindow, EveryRunCommandLeavesTheWatchTheDiagramAndTheDialogsAtItsLastCall)
{
    AddCalls({ { "glFogf", { "GL_FOG_DENSITY", "0.5" } },
               { "glEnable", { "GL_FOG" } },
               { "glLineWidth", { "3" } },
               { "glFinish", {} },
               { "glBegin", { "GL_LINES" } },
               { "glVertex4f", { "0", "0", "0", "1" } },
               { "glEnd", {} },
               { "glFogf", { "GL_FOG_START", "2" } },
               { "glDisable", { "GL_FOG" } } });
    model->ToggleBreakpoint(6);
    Watch({ Width, Fog });
    const EPCGraphicsScene* scene = window->findChild<EPCDockWidget*>()->GetGraphicsScene();
    StateAttributesDialog* fog = StateAttributeDialogMap::Instance()->GetDialog("Fog");
    StateAttributesDialog* later = StateAttributeDialogMap::Instance()->GetDialog("Line width");
    fog->show();
    const char* const before = "GL_EXP |0 0 0 0 |0.5 |0 |1 |0 ";
    const struct
    {
        int key;
        bool watchDensity;
        int current;
        const char* watched;
        const char* event;
        const char* lit;
        const char* fog;
        const char* red;
        const char* later;
    } steps[] = {
        // Only starts; the fresh context's full read may come with its first paint, so which value is red is open.
        { Qt::Key_F10, false, 0, "1 |GL_FALSE ", nullptr, nullptr, "GL_EXP |0 0 0 0 |1 |0 |1 |0 ", nullptr, "1 " },
        // glFogf reads density to index.
        { Qt::Key_F10, false, 1, "1 |GL_FALSE ", "glFog", "Setting_fog", before, "5 ", "1 " },
        // Up to, not including, glFinish.
        { Qt::Key_F11, false, 3, "3 |GL_TRUE ", "glLineWidth", "Setting_line_width", before, "5 ", "3 " },
        // Up to the breakpoint: between glBegin and glEnd nothing is read back, views show the simulated values.
        { Qt::Key_F5, false, 6, "3 (Simulation)|GL_TRUE (Simulation)", "glVertex", "Fog_application", before, "5 ",
          "3 (Simulation)" },
        // To the end; a watched value is read after the calls' own.
        { Qt::Key_F5, true, -1, "3 |GL_FALSE |0.5 ", "glEnable(GL_FOG)", "Enabling_fog_flag",
          "GL_EXP |0 0 0 0 |0.5 |2 |1 |0 ", "2 ", "3 " },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.current);
        if (step.watchDensity)
            watchDock->AddWatch(StateAttributeId_FogDensity);
        const std::vector<SeenBox> boxes = BoxesOf([&] { Press(window.get(), step.key); },
                                                   { BoxAnswers::Press(QMessageBox::Ok) });
        EXPECT_EQ(Titles(boxes).join('|').toStdString(), step.current < 0 ? "OpenGL Program Finished!" : "");
        EXPECT_EQ(editor->GetCurrentCall(), step.current);
        EXPECT_EQ(ColumnTexts(watchTable, 1).join('|').toStdString(), step.watched);
        const EPCModelItem* event = scene->GetLastExecutedEvent();
        EXPECT_EQ(event ? event->GetName().toStdString() : "none", step.event ? step.event : "none");
        if (step.lit) {
            const EPCModelItemObject* lit = scene->GetItems().value(step.lit);
            ASSERT_NE(lit, nullptr) << step.lit;
            EXPECT_TRUE(lit->GetState()->IsActive()) << step.lit;
        }
        EXPECT_EQ(ColumnTexts(fog->GetTable(), 1).join('|').toStdString(), step.fog);
        if (step.red) {
            EXPECT_EQ(RedRows(fog->GetTable(), 1).toStdString(), step.red);
        }
        later->show();
        EXPECT_EQ(RowTexts(later->GetTable(), 0).value(1).toStdString(), step.later);
        EXPECT_EQ(RedRows(later->GetTable(), 1).toStdString(), "0 ");
        later->hide();
    }
}

// A state attribute's value shows whole however long (a pixel map's and the polygon stipple's 1024 numbers), in the
// watch window and in its dialog, also once the dialog has coloured it again, and between glBegin and glEnd with
// "(Simulation)" at its end; the cell's tool tip is that text in lines of at most 64 characters. A cell set again in
// place with a text too short for a tool tip (a matrix of thirds loaded with the identity) has none.
TEST_F(WatchWindow, ALongValueShowsWholeWithItInLinesAsTheToolTip)
{
    MakeCurrent();
    const std::vector<GLfloat> halves(256, 0.5f);
    glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 256, halves.data());
    GLubyte rows[128];
    QString stipple;
    for (int i = 0; i < 128; ++i) {
        rows[i] = GLubyte(2 * i);
        stipple += QString::number(rows[i]) + ' ';
    }
    glPolygonStipple(rows);
    const StateAttributeId map = StateAttributeId_glGetPixelMap_PIXEL_MAP_R_TO_R;
    const StateAttributeId pattern = StateAttributeId_glGetPolygonStipple;
    const struct
    {
        StateAttributeId id;
        const char* group;
        QString text;
    } longs[] = { { map, "Pixel map", QString("0.5 ").repeated(256) + QString("0 ").repeated(768) },
                  { pattern, "Polygon stipple", stipple + QString("0 ").repeated(896) } };
    Watch({ map, pattern, Width });
    for (const bool inside : { false, true }) {
        for (const auto& value : longs)
            StateTest::Attribute(value.id)->CopyToSimulated();
        StateMachine::GetInstance()->SetInsideBeginEnd(inside);
        watchDock->UpdateView();
        for (int row = 0; row < 2; ++row) {
            StateAttributesDialog* dialog = StateAttributeDialogMap::Instance()->GetDialog(longs[row].group);
            dialog->show();
            const QString name = StateTest::Attribute(longs[row].id)->GetName();
            const QString text = longs[row].text + (inside ? "(Simulation)" : "");
            const int dialogRow = ColumnTexts(dialog->GetTable(), 0).indexOf(name);
            ASSERT_GE(dialogRow, 0);
            for (const char* when : { "shown", "red", "black again" }) {
                if (when[0] != 's')
                    dialog->UpdateView(when[0] == 'r' ? name : QStringLiteral("GL_NO_SUCH_NAME"));
                for (const QTableWidgetItem* cell :
                     { watchTable->item(row, 1), dialog->GetTable()->item(dialogRow, 1) }) {
                    const QStringList lines = cell->toolTip().split('\n');
                    EXPECT_EQ(cell->text().toStdString(), text.toStdString()) << when;
                    EXPECT_EQ(lines.join(' '), text) << when;
                    EXPECT_GT(lines.size(), 30) << when;
                    EXPECT_LE(LongestLine(lines), 64) << when;
                }
                if (when[0] != 's') {
                    const QString red = when[0] == 'r' ? QString::number(dialogRow) + ' ' : QString();
                    EXPECT_EQ(RedRows(dialog->GetTable(), 1), red) << when;
                }
            }
            dialog->hide();
        }
    }
    StateMachine::GetInstance()->SetInsideBeginEnd(false);
    const std::vector<GLfloat> thirds(16, 1.0f / 3);
    for (const bool identity : { false, true }) {
        // The context is current since the first watch.
        if (identity)
            glLoadIdentity();
        else
            glLoadMatrixf(thirds.data());
        Watch({ StateAttributeId_ModelviewMatrix });
        const QTableWidgetItem* cell = watchTable->item(3, 1);
        EXPECT_EQ(cell->text(), identity ? "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 " : QString("0.333333 ").repeated(16));
        EXPECT_EQ(cell->toolTip().isEmpty(), identity);
    }
    EXPECT_EQ(watchTable->item(2, 1)->text(), QStringLiteral("1 "));
    EXPECT_EQ(watchTable->item(2, 1)->toolTip(), QString());
}
