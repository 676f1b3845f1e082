// The user-variables window: its rows, editing a value in place, removal,
// the mouse and the keys, its dock, and the Add Variable command.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QAbstractEventDispatcher>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QToolTip>

#include "tests/ViewsTestSupport.h"

using namespace ViewsTest;

namespace {

UserVariableList* List()
{
    return UserVariableList::GetInstance();
}
SymbolicValue* Variable(const char* name, GLValue* value)
{
    return new SymbolicValue(QString::fromLatin1(name), value);
}
// The text of the variable's value; a missing variable or value fails the test.
QString ValueOf(const QString& name)
{
    const SymbolicValue* variable = List()->FindByName(name);
    if (!variable || !variable->GetValue()) {
        ADD_FAILURE() << "no value of " << name.toStdString();
        return QString();
    }
    return variable->GetValue()->ToString();
}
QStringList Rows(const QTableWidget* table)
{
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row)
        rows << RowTexts(table, row).join(' ');
    return rows;
}
// The length of the longest of the lines.
int LongestLine(const QStringList& lines)
{
    int longest = 0;
    for (const QString& line : lines)
        longest = std::max(longest, int(line.size()));
    return longest;
}

// The main window with a GLint, a GLfloat* of three and a GLboolean in its variables dock.
class VariablesWindow : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        GLValue* array = new GLValue(GLType_GLfloatPtr);
        const bool parsed = array->FromString("1 2.5 3");
        EXPECT_TRUE(parsed);
        for (SymbolicValue* v : { Variable("count", new GLValue(GLint(1))), Variable("arr", array),
                                  Variable("flag", new GLValue(GLubyte(GL_FALSE), GLType_GLboolean)) })
            variablesDock->AddVariable(v);
        dock = variablesDock;
        table = variablesTable;
        window->resizeDocks({ dock }, { 300 }, Qt::Vertical); // room for every row
        QApplication::processEvents();
    }
    VariablesDockWidget* dock = nullptr;
    VariablesTableWidget* table = nullptr;
};

// Opens the value cell's editor with a double click; null when none opened.
QLineEdit* OpenEditor(QTableWidget* table, int row)
{
    DoubleClickAt(table, CellCentre(table, row, VariablesTableWidget::Column_Value));
    for (QLineEdit* edit : table->viewport()->findChildren<QLineEdit*>())
        if (edit->isVisible())
            return edit;
    return nullptr;
}

// Appends a triangle between glBegin and glEnd to the calls.
void AppendTriangle(std::vector<std::pair<QString, QStringList>>& calls)
{
    calls.push_back({ "glBegin", { "GL_TRIANGLES" } });
    for (const char* xy : { "-0.5 -0.5", "0.5 -0.5", "-0.5 0.5" })
        calls.push_back({ "glVertex4f", QString(xy).split(' ') + QStringList { "0", "1" } });
    calls.push_back({ "glEnd", {} });
}

} // namespace

TEST_F(VariablesWindow, RowsInListOrderAndAValueEditedInPlaceIsKeptOnlyWhenItSuitsTheType)
{
    EXPECT_EQ(HeaderTexts(table, Qt::Horizontal), (QStringList { "Name", "Value", "Size", "Type" }));
    EXPECT_EQ(Rows(table), (QStringList { "count 1 1 GLint", "arr 1 2.5 3 3 GLfloat*", "flag GL_FALSE 1 GLboolean" }));
    dock->AddVariable(Variable("mode", new GLValue(GLuint(GL_FOG), GLType_GLenum)));
    dock->AddVariable(Variable("bits", new GLValue(GLuint(GL_COLOR_BUFFER_BIT), GLType_GLbitfield)));
    for (int row = 0; row < 5; ++row) {
        const QTableWidgetItem* header = table->verticalHeaderItem(row);
        ASSERT_NE(header, nullptr) << row;
        EXPECT_EQ(header->text(), QString()) << row;
        EXPECT_FALSE(header->icon().isNull()) << row;
        EXPECT_EQ(header->icon().actualSize(QSize(64, 64)), QSize(32, 32)) << row;
        EXPECT_EQ(header->toolTip(), QStringLiteral("Remove this variable"));
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(bool(table->item(row, column)->flags() & Qt::ItemIsEditable), column == 1)
                << row << "," << column;
    }
    const QStringList enumRows = Rows(table).mid(3);
    const struct
    {
        int row;
        const char* typed;
        const char* shown;
    } edits[] = {
        { 0, "42", "count 42 1 GLint" },
        { 0, "abc", "count 42 1 GLint" }, // refused: the cell shows the value again
        { 1, "4  5 6.5 7", "arr 4 5 6.5 7 4 GLfloat*" },
        { 1, "1 x 3", "arr 4 5 6.5 7 4 GLfloat*" }, // the size follows
        { 2, "GL_MAYBE", "flag GL_FALSE 1 GLboolean" },
        { 2, "GL_TRUE", "flag GL_TRUE 1 GLboolean" },
        { 3, "5", nullptr },
        { 4, "5", nullptr }, // GLenum and GLbitfield take no text
    };
    for (const auto& edit : edits) {
        const bool edited = EditCell(table, edit.row, VariablesTableWidget::Column_Value, edit.typed);
        ASSERT_TRUE(edited) << edit.typed;
        const QString shown = edit.shown ? QString(edit.shown) : enumRows.at(edit.row - 3);
        EXPECT_EQ(Rows(table).at(edit.row), shown) << edit.typed;
        EXPECT_EQ(ValueOf(table->item(edit.row, 0)->text()), table->item(edit.row, 1)->text()) << edit.typed;
    }
}

// A click on a name, a size or a type selects the whole row, one on a value only that cell; only a value opens an
// editor on a double click, and a single click on the empty area does nothing.
TEST_F(VariablesWindow, ANameSelectsItsRowAValueItselfAndOnlyAValueOpensAnEditor)
{
    PressCell(table, 1, VariablesTableWidget::Column_Name);
    EXPECT_EQ(SelectedCells(table), (QStringList { "1,0", "1,1", "1,2", "1,3" }));
    PressCell(table, 2, VariablesTableWidget::Column_Value);
    EXPECT_EQ(SelectedCells(table), QStringList { "2,1" });
    PressCell(table, 0, VariablesTableWidget::Column_Type);
    EXPECT_EQ(SelectedCells(table), (QStringList { "0,0", "0,1", "0,2", "0,3" }));
    for (int column :
         { VariablesTableWidget::Column_Name, VariablesTableWidget::Column_Size, VariablesTableWidget::Column_Type }) {
        DoubleClickAt(table, CellCentre(table, 0, column));
        EXPECT_EQ(CellEditor(table), nullptr) << column;
    }
    const QPoint empty = EmptyPoint(table);
    const std::vector<SeenBox> boxes = BoxesOf(
        [&]() { QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, empty); });
    EXPECT_EQ(Titles(boxes), QStringList());
    EXPECT_EQ(table->rowCount(), 3);
}

// Keys pressed while the table has the focus neither open an editor, nor move the current cell, nor change a value.
TEST_F(VariablesWindow, KeysOnTheTableChangeNothing)
{
    table->setFocus();
    table->setCurrentCell(0, VariablesTableWidget::Column_Value);
    for (Qt::Key key : { Qt::Key_F2, Qt::Key_7, Qt::Key_Down })
        QTest::keyClick(table, key);
    EXPECT_EQ(CellEditor(table), nullptr);
    EXPECT_EQ(table->currentRow(), 0);
    EXPECT_EQ(ValueOf("count"), QStringLiteral("1"));
}

TEST_F(VariablesWindow, OnlyUnusedVariablesAreRemovedAndTheDockEndsTheList)
{
    // The header icon: a used variable stays, with the error box; an unused one goes at once.
    dock->AddVariable(Variable("size", new GLValue(2.0f)));
    CallsTest::Append(QStringLiteral("glPointSize"), { QStringLiteral("size") });
    const std::vector<SeenBox> refused = BoxesOf([this]() { ClickRowHeader(table, 3); },
                                                 { BoxAnswers::Press(QMessageBox::Ok) });
    EXPECT_EQ(Titles(refused), QStringList { "Error!" });
    const std::vector<SeenBox> removed = BoxesOf([this]() { ClickRowHeader(table, 1); });
    EXPECT_EQ(Titles(removed), QStringList());
    // A taken name is not listed (and the refused variable is freed), nor is none.
    dock->AddVariable(Variable("count", new GLValue(GLint(9))));
    dock->AddVariable(nullptr);
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList { "count", "flag", "size" }));
    EXPECT_EQ(ValueOf("count"), QStringLiteral("1"));
    // The dock's own removal takes the first selected cell's row, and with nothing selected nothing; each change of
    // the selection is announced.
    table->clearSelection();
    dock->RemoveVariable();
    ASSERT_EQ(ColumnTexts(table, 0), (QStringList { "count", "flag", "size" }));
    QSignalSpy selected(dock, &VariablesDockWidget::VariableSelectedSignal);
    PressCell(table, 1, VariablesTableWidget::Column_Type);
    ASSERT_GE(selected.count(), 1);
    EXPECT_TRUE(selected.last().at(0).toBool());
    dock->RemoveVariable();
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList { "count", "size" }));
    CallsModel::GetInstance()->ClearItems();
    window.reset();
    EXPECT_TRUE(List()->GetVariables().isEmpty()) << "the dock's end ends the list";
}

TEST_F(VariablesWindow, AddVariableMakesTheVariableUnlessItsNameIsEmptyOrTaken)
{
    const BoxAnswers::Answer answers[] = { DefineVariable("n", "GLint", "7"),
                                           DefineVariable("a2", "GLfloat*", "1 2"),
                                           DefineVariable("bad", "GLfloat", "x"), // made, with an empty value
                                           DefineVariable("", "GLint", "5"),
                                           DefineVariable("count", "GLdouble", "5"),
                                           BoxAnswers::Reject() };
    for (const BoxAnswers::Answer& answer : answers) {
        const std::vector<SeenBox> boxes = BoxesOf([this]() { Action("&Add Variable")->trigger(); }, { answer });
        EXPECT_EQ(Titles(boxes), QStringList { "Select Variable Dialog" });
    }
    EXPECT_EQ(Rows(table).mid(3), (QStringList { "n 7 1 GLint", "a2 1 2 2 GLfloat*", "bad 0 0 GLfloat" }));
    EXPECT_EQ(ValueOf("count"), QStringLiteral("1"));
    // A double click on the empty area opens the same dialog.
    BoxesOf([this]() { DoubleClickAt(table, EmptyPoint(table)); }, { DefineVariable("other", "GLshort", "3") });
    EXPECT_EQ(ColumnTexts(table, 0).mid(3), (QStringList { "n", "a2", "bad", "other" }));
}

// What feedback and selection write into their buffer variables shows in the window after each step; once the user
// gives a buffer variable a value (even the one it shows), it keeps that value though OpenGL writes on.
TEST_F(VariablesWindow, TheRecordsShowUntilTheUserGivesTheBufferAValue)
{
    CallsTest::AddVariable("fbuf", GLType_GLfloatPtr, QString("0 ").repeated(32));
    CallsTest::AddVariable("sbuf", GLType_GLuintPtr, QString("0 ").repeated(8));
    std::vector<std::pair<QString, QStringList>> calls { { "glSelectBuffer", { "8", "sbuf" } },
                                                         { "glFeedbackBuffer", { "32", "GL_2D", "fbuf" } } };
    for (const QStringList& m : { QStringList { "7", "5" }, QStringList { "9", "6" } }) {
        // A triangle and a marker, then a triangle with a name.
        calls.push_back({ "glRenderMode", { "GL_FEEDBACK" } });
        AppendTriangle(calls);
        calls.push_back({ "glPassThrough", { m[0] } });
        calls.push_back({ "glRenderMode", { "GL_SELECT" } });
        calls.push_back({ "glPushName", { m[1] } });
        AppendTriangle(calls);
        calls.push_back({ "glRenderMode", { "GL_RENDER" } });
    }
    AddCalls(calls);
    auto shown = [this](int row) { return table->item(row, VariablesTableWidget::Column_Value)->text(); };
    // The start and the first run.
    const std::vector<SeenBox> stepped = BoxesOf([this] { PressTimes(window.get(), Qt::Key_F10, 18); });
    EXPECT_EQ(Titles(stepped), QStringList());
    ASSERT_EQ(editor->GetCurrentCall(), 17);
    EXPECT_EQ(shown(3).toStdString(), ValueOf("fbuf").toStdString());
    EXPECT_EQ(shown(4).toStdString(), ValueOf("sbuf").toStdString());
    // A polygon, the marker.
    EXPECT_TRUE(shown(3).startsWith("1795 3 ")) << shown(3).toStdString();
    EXPECT_TRUE(shown(3).contains(" 1792 7 ")) << shown(3).toStdString();
    // One hit, name 5.
    EXPECT_EQ(shown(4).section(' ', 0, 0) + shown(4).section(' ', 3, 3), "15") << shown(4).toStdString();
    // Typed again, with other blanks.
    const QString records = shown(3);
    const struct
    {
        int row;
        QString typed;
    } edits[] = { { 3, QString(records).replace(' ', "  ") }, { 4, "1 2 3 4 5 6 7 8" } };
    for (const auto& edit : edits) {
        const bool edited = EditCell(table, edit.row, VariablesTableWidget::Column_Value, edit.typed);
        ASSERT_TRUE(edited) << edit.row;
    }
    const std::vector<SeenBox> finished = BoxesOf([this] { Press(window.get(), Qt::Key_F5); },
                                                  { BoxAnswers::Press(QMessageBox::Ok) });
    EXPECT_EQ(Titles(finished), QStringList { "OpenGL Program Finished!" });
    EXPECT_EQ(ValueOf("fbuf").toStdString(), records.toStdString());
    EXPECT_EQ(shown(3).toStdString(), records.toStdString());
    EXPECT_EQ(ValueOf("sbuf").toStdString(), "1 2 3 4 5 6 7 8");
    EXPECT_EQ(shown(4).toStdString(), "1 2 3 4 5 6 7 8");
}

// A value's cell shows its text whole up to 256 characters; a longer one shows its beginning up to the last blank
// within them and "…"; what the cell shows, in lines of at most 64 characters, is its tool tip. An edit starts from
// the whole text and, given it back, changes nothing; a text too long to edit in place opens no editor and says why.
TEST_F(VariablesWindow, ALongValueShowsItsBeginningAndAnEditStartsFromTheWholeText)
{
    const QString ones = QString("1 ").repeated(127);
    const QString exact = ones + "12"; // 256 characters
    const QString over = ones + "123"; // 257 characters
    dock->ClearAllVariables();
    for (int type = GLType_GLbytePtr; type <= GLType_GLuintPtr; ++type)
        for (const QString& text : { exact, over }) {
            GLValue* value = new GLValue(GLType(type));
            const bool parsed = value->FromString(text);
            EXPECT_TRUE(parsed) << type;
            dock->AddVariable(new SymbolicValue(QString("v%1").arg(table->rowCount()), value));
        }
    ASSERT_EQ(table->rowCount(), 20);
    for (int row = 0; row < 20; ++row) {
        const QTableWidgetItem* cell = table->item(row, VariablesTableWidget::Column_Value);
        const QStringList lines = cell->toolTip().split('\n');
        EXPECT_EQ(cell->text(), row % 2 ? ones + QChar(0x2026) : exact) << row;
        EXPECT_EQ(lines.join(' '), cell->text()) << row;
        EXPECT_LE(LongestLine(lines), 64) << row;
        EXPECT_EQ(lines.size(), 4) << row;
    }
    const int floats = 2 * (GLType_GLfloatPtr - GLType_GLbytePtr) + 1;
    const GLValue* before = List()->At(floats)->GetValue();
    QLineEdit* editor = OpenEditor(table, floats);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), over);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(List()->At(floats)->GetValue(), before) << "the whole text given back is no new value";
    const bool edited = EditCell(table, floats, VariablesTableWidget::Column_Value, "5 6");
    ASSERT_TRUE(edited);
    EXPECT_EQ(RowTexts(table, floats).join(' '), "v7 5 6 2 GLfloat*");
    EXPECT_EQ(table->item(floats, 1)->toolTip(), QString());

    // 99,999 characters are edited in place, 100,001 are not.
    for (const int elements : { 50000, 50001 }) {
        GLValue* value = new GLValue(GLType_GLubytePtr);
        const bool parsed = value->FromString(QString("1 ").repeated(elements));
        EXPECT_TRUE(parsed) << elements;
        dock->AddVariable(new SymbolicValue(QString("big%1").arg(elements), value));
        QToolTip::hideText();
        table->scrollToBottom();
        editor = OpenEditor(table, table->rowCount() - 1);
        const bool inPlace = elements < 50001;
        EXPECT_EQ(editor != nullptr, inPlace) << elements;
        if (editor) {
            EXPECT_EQ(editor->text().size(), 2 * elements - 1);
        }
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text().toStdString() : "",
                  inPlace ? "" : "This value is too long to edit here: its text has more than 100000 characters.");
        if (editor)
            QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_EQ(ValueOf(QString("big%1").arg(elements)).size(), 2 * elements - 1);
    }
}

// Chooses Paste in the context menu of the edit, in the window that has the focus, with the mouse once the menu has
// the focus, as a user does.
void ChoosePasteInMenu(QLineEdit* edit)
{
    edit->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(edit->window()));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), edit->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(edit, &event);
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    const bool menuFocused = QTest::qWaitFor([menu] { return QGuiApplication::focusWindow() == menu->windowHandle(); });
    ASSERT_TRUE(menuFocused);
    const QList<QAction*> actions = menu->actions();
    const auto paste = std::find_if(actions.begin(), actions.end(),
                                    [](QAction* a) { return a->text().startsWith("&Paste"); });
    ASSERT_NE(paste, actions.end());
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(*paste).center());
}

// Whether the focus is in the window of the widget.
bool FocusIn(const QWidget* widget)
{
    return QGuiApplication::focusWindow() == widget->window()->windowHandle();
}

// Chooses Paste in the edit's context menu and waits until the focus is back in the edit's window.
void PasteFromMenu(QLineEdit* edit)
{
    ChoosePasteInMenu(edit);
    EXPECT_TRUE(QTest::qWaitFor([edit] { return FocusIn(edit); }));
    QApplication::processEvents();
}

// Gives the focus to the window and waits until it has it.
void Activate(QWidget* window)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// The tool tip's text, or an empty text while none shows.
std::string ToolTipShown()
{
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
}

// Whether the tool tip that shows is about to go: the toolkit hides one 300 ms after the pointer leaves a window.
bool ToolTipAboutToGo()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->inherits("QTipLabel") || !top->isVisible())
            continue;
        for (const QAbstractEventDispatcher::TimerInfo& timer :
             QAbstractEventDispatcher::instance()->registeredTimers(top))
            if (timer.interval <= 300)
                return true;
    }
    return false;
}

// Sends the window a change that the window system brings: of the active window, the focus, or the window under
// the pointer.
void SendChange(QWidget* window, QEvent::Type type)
{
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        QFocusEvent change(type, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(window, &change);
    } else {
        QEvent change(type);
        QApplication::sendEvent(window, &change);
    }
}

const char* const PasteTooLong = "This text is too long to paste here: the value's text would have more than 100000 "
                                 "characters.";

// A paste that would make a value's text longer than the 100,000 characters that the variables window's editor and
// the Add Variable dialog's value field take is refused, whichever way it comes, and a tool tip says why, also once
// the context menu has closed; the edit keeps what it held. One that fits, in place of the selection or at the
// cursor, is taken whole.
TEST_F(VariablesWindow, APasteTooLongForAValueFieldIsRefusedAndSaysWhy)
{
    const struct
    {
        bool dialog;
        const char* way;
        int length;
        bool selected;
        bool taken;
    } pastes[] = {
        // One paste a line.
        // clang-format off
        { false, "keys", 88000, true, true },
        { false, "keys", 100000, true, true },
        { false, "keys", 100001, true, false },
        { false, "keys", 99995, false, true },
        { false, "keys", 99996, false, false },
        { false, "menu", 100000, true, true },
        { false, "menu", 100001, true, false },
        { false, "middle", 99995, false, true },
        { false, "middle", 99996, false, false },
        { false, "drop", 99995, false, true },
        { false, "drop", 99996, false, false },
        { true, "keys", 100000, true, true },
        { true, "keys", 99996, false, false },
        { true, "menu", 99995, false, true },
        { true, "menu", 100001, true, false },
        { true, "middle", 100001, true, false },
        { true, "drop", 99996, false, false },
        // clang-format on
    };
    ASSERT_TRUE(EditCell(table, 1, VariablesTableWidget::Column_Value, "1 2 3"));
    SelectVariableDialog dialog({ "GLubyte*" }, window.get());
    dialog.show();
    QLineEdit* field = dialog.findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly).value(1);
    ASSERT_NE(field, nullptr);
    const bool exposed = QTest::qWaitForWindowExposed(&dialog);
    ASSERT_TRUE(exposed);
    for (const auto& paste : pastes) {
        SCOPED_TRACE(std::string(paste.dialog ? "dialog " : "editor ") + paste.way + " "
                     + std::to_string(paste.length));
        QLineEdit* editor = paste.dialog ? field : OpenEditor(table, 1);
        ASSERT_TRUE(editor);
        if (paste.dialog)
            field->setText("1 2 3");
        if (paste.selected)
            editor->selectAll();
        else
            editor->end(false);
        const QString text(paste.length, QLatin1Char('7'));
        QToolTip::hideText();
        QApplication::clipboard()->setText(text, paste.way[1] == 'i' ? QClipboard::Selection : QClipboard::Clipboard);
        if (paste.way[0] == 'k') {
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        } else if (paste.way[1] == 'e') {
            PasteFromMenu(editor);
        } else if (paste.way[0] == 'm') {
            QTest::mouseClick(editor, Qt::MiddleButton, Qt::NoModifier, editor->rect().center());
        } else {
            // Dragged from another program's field, which deletes its text when the drag's answer is a move: an
            // editor that takes the text becomes the drop's target, one that refuses it answers the drag that it
            // takes nothing, and the drop goes nowhere.
            QMimeData dragged;
            dragged.setText(text);
            const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
            QDragEnterEvent enter(editor->rect().center(), offered, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(editor, &enter);
            EXPECT_EQ(enter.isAccepted(), paste.taken);
            EXPECT_EQ(enter.dropAction(), paste.taken ? enter.proposedAction() : Qt::IgnoreAction);
            QDropEvent drop(editor->rect().center(), offered, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(editor, &drop);
            EXPECT_EQ(drop.isAccepted(), paste.taken);
            if (!paste.taken) {
                // A drag that the editor took at first, whose drop brings a text too long for it.
                QMimeData fitting;
                fitting.setText("4");
                QDragEnterEvent takenEnter(editor->rect().center(), offered, &fitting, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(editor, &takenEnter);
                ASSERT_TRUE(takenEnter.isAccepted());
                QDropEvent late(editor->rect().center(), offered, &dragged, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(editor, &late);
                EXPECT_FALSE(late.isAccepted());
                EXPECT_EQ(late.dropAction(), Qt::IgnoreAction);
            }
        }
        EXPECT_EQ(editor->text(), paste.taken ? (paste.selected ? text : "1 2 3" + text) : QString("1 2 3"));
        EXPECT_EQ(ToolTipShown(), paste.taken ? "" : PasteTooLong);
        if (!paste.dialog) {
            QTest::keyClick(editor, Qt::Key_Escape);
            EXPECT_EQ(ValueOf("arr"), "1 2 3");
        }
    }
}

// A paste refused from the context menu says why once the focus is back in the field's window, also where it comes
// back by way of another window: not while that window has it, since the change back would hide the tip at once.
TEST_F(VariablesWindow, APasteTooLongFromTheMenuSaysWhyOnceTheFocusIsBackInTheFieldsWindow)
{
    SelectVariableDialog dialog({ "GLubyte*" }, window.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* field = dialog.findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly).value(1);
    ASSERT_NE(field, nullptr);
    field->setText("1 2 3");
    field->end(false);
    QApplication::clipboard()->setText(QString(99996, QLatin1Char('7')));
    QToolTip::hideText();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    ChoosePasteInMenu(field);
    Activate(window.get());
    QApplication::processEvents();
    EXPECT_EQ(ToolTipShown(), "") << "while the focus is in another window";
    Activate(&dialog);
    const bool said = QTest::qWaitFor([] { return QToolTip::isVisible(); });
    EXPECT_TRUE(said);
    EXPECT_EQ(ToolTipShown(), PasteTooLong);
    EXPECT_EQ(field->text(), "1 2 3");
}

// Once it shows, the tool tip of a paste refused from the context menu stays while the window system changes the
// active window, the focus or the window under the pointer, each of which hides a tool tip: it comes back as soon as
// the change has been handled. Once the user presses a key or a button, or the program hides it, it goes as any tool
// tip goes, and those changes bring it back no more.
TEST_F(VariablesWindow, APasteTooLongFromTheMenuSaysWhyUntilTheUserDoesSomething)
{
    ASSERT_TRUE(EditCell(table, 1, VariablesTableWidget::Column_Value, "1 2 3"));
    const QEvent::Type changes[] = { QEvent::WindowDeactivate, QEvent::WindowActivate, QEvent::FocusOut,
                                     QEvent::FocusIn, QEvent::Leave };
    const struct
    {
        const char* what;
        std::function<void(QLineEdit*)> end;
    } endings[] = {
        { "the user presses a key", [](QLineEdit* editor) { QTest::keyClick(editor, Qt::Key_End); } },
        { "the user clicks",
          [](QLineEdit* editor) {
              QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, editor->rect().center());
          } },
        { "the program hides it",
          [](QLineEdit*) {
              QToolTip::hideText();
              ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
          } },
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.what);
        QLineEdit* editor = OpenEditor(table, 1);
        ASSERT_TRUE(editor);
        editor->selectAll();
        QApplication::clipboard()->setText(QString(100001, QLatin1Char('7')));
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        PasteFromMenu(editor);
        ASSERT_EQ(ToolTipShown(), PasteTooLong);
        for (const QEvent::Type type : changes) {
            SendChange(window.get(), type);
            const bool stays = QTest::qWaitFor([] { return QToolTip::isVisible() && !ToolTipAboutToGo(); });
            EXPECT_TRUE(stays) << type << ": shows \"" << ToolTipShown() << "\""
                               << (ToolTipAboutToGo() ? ", about to go" : "");
        }
        EXPECT_EQ(ToolTipShown(), PasteTooLong);
        ending.end(editor);
        for (const QEvent::Type type : changes)
            SendChange(window.get(), type);
        QApplication::processEvents();
        EXPECT_EQ(ToolTipShown(), "") << "it stays gone";
        EXPECT_EQ(editor->text(), "1 2 3");
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_EQ(ValueOf("arr"), "1 2 3");
    }
}
