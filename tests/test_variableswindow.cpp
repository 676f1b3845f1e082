// The user-variables window: its rows, editing a value in place, removal,
// its dock, and the Add Variable command.
#include <gtest/gtest.h>

#include <algorithm>

#include <QClipboard>
#include <QMenu>
#include <QMimeData>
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
QString ValueOf(const QString& name)
{
    const SymbolicValue* variable = List()->FindByName(name);
    return variable && variable->GetValue() ? variable->GetValue()->ToString() : QStringLiteral("<missing>");
}
QStringList Rows(const QTableWidget* table)
{
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row)
        rows << RowTexts(table, row).join(' ');
    return rows;
}

// The main window with a GLint, a GLfloat* of three and a GLboolean in its variables dock.
class VariablesWindow : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        GLValue* array = new GLValue(GLType_GLfloatPtr);
        EXPECT_TRUE(array->FromString("1 2.5 3"));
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

} // namespace

TEST_F(VariablesWindow, RowsInListOrderAndAValueEditedInPlaceIsKeptOnlyWhenItSuitsTheType)
{
    EXPECT_EQ(HeaderTexts(table, Qt::Horizontal), (QStringList { "Name", "Value", "Size", "Type" }));
    EXPECT_EQ(Rows(table), (QStringList { "count 1 1 GLint", "arr 1 2.5 3 3 GLfloat*", "flag GL_FALSE 1 GLboolean" }));
    dock->AddVariable(Variable("mode", new GLValue(GLuint(GL_FOG), GLType_GLenum)));
    dock->AddVariable(Variable("bits", new GLValue(GLuint(GL_COLOR_BUFFER_BIT), GLType_GLbitfield)));
    for (int row = 0; row < 5; ++row) {
        const QTableWidgetItem* header = table->verticalHeaderItem(row);
        ASSERT_TRUE(header && header->text().isEmpty() && !header->icon().isNull());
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
        ASSERT_TRUE(EditCell(table, edit.row, VariablesTableWidget::Column_Value, edit.typed)) << edit.typed;
        const QString shown = edit.shown ? QString(edit.shown) : enumRows.at(edit.row - 3);
        EXPECT_EQ(Rows(table).at(edit.row), shown) << edit.typed;
        EXPECT_EQ(ValueOf(table->item(edit.row, 0)->text()), table->item(edit.row, 1)->text()) << edit.typed;
    }
}

TEST_F(VariablesWindow, OnlyUnusedVariablesAreRemovedAndTheDockEndsTheList)
{
    // The header icon: a used variable stays, with the error box; an unused one goes at once.
    dock->AddVariable(Variable("size", new GLValue(2.0f)));
    CallsTest::Append(QStringLiteral("glPointSize"), { QStringLiteral("size") });
    EXPECT_EQ(Titles(BoxesOf([this]() { ClickRowHeader(table, 3); }, { BoxAnswers::Press(QMessageBox::Ok) })),
              QStringList { "Error!" });
    EXPECT_TRUE(BoxesOf([this]() { ClickRowHeader(table, 1); }).empty());
    // A taken name is not listed (and the refused variable is freed), nor is none.
    dock->AddVariable(Variable("count", new GLValue(GLint(9))));
    dock->AddVariable(nullptr);
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList { "count", "flag", "size" }));
    EXPECT_EQ(ValueOf("count"), QStringLiteral("1"));
    // The dock's own removal takes the first selected cell's row.
    PressCell(table, 1, VariablesTableWidget::Column_Type);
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
    for (const BoxAnswers::Answer& answer : answers)
        EXPECT_EQ(BoxesOf([this]() { Action("&Add Variable")->trigger(); }, { answer }).size(), 1u);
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
    const auto triangle = [&calls] {
        calls.push_back({ "glBegin", { "GL_TRIANGLES" } });
        for (const char* xy : { "-0.5 -0.5", "0.5 -0.5", "-0.5 0.5" })
            calls.push_back({ "glVertex4f",
                              QString(xy).split(' ') << "0"
                                                     << "1" });
        calls.push_back({ "glEnd", {} });
    };
    for (const QStringList& m : { QStringList { "7", "5" }, QStringList { "9", "6" } }) {
        calls.push_back({ "glRenderMode", { "GL_FEEDBACK" } }); // a triangle and a marker, then a triangle with a name
        triangle();
        calls.insert(
            calls.end(),
            { { "glPassThrough", { m[0] } }, { "glRenderMode", { "GL_SELECT" } }, { "glPushName", { m[1] } } });
        triangle();
        calls.push_back({ "glRenderMode", { "GL_RENDER" } });
    }
    AddCalls(calls);
    auto shown = [this](int row) { return table->item(row, VariablesTableWidget::Column_Value)->text(); };
    EXPECT_TRUE(BoxesOf([this] { PressTimes(window.get(), Qt::Key_F10, 18); }).empty()); // the start and the first run
    ASSERT_EQ(editor->GetCurrentCall(), 17);
    EXPECT_EQ((shown(3) + "|" + shown(4)).toStdString(), (ValueOf("fbuf") + "|" + ValueOf("sbuf")).toStdString());
    EXPECT_TRUE(shown(3).startsWith("1795 3 ") && shown(3).contains(" 1792 7 "))
        << shown(3).toStdString(); // a polygon, the marker
    EXPECT_EQ(shown(4).section(' ', 0, 0) + shown(4).section(' ', 3, 3), "15")
        << shown(4).toStdString();    // one hit, name 5
    const QString records = shown(3); // typed again, with other blanks
    for (const auto& [row, typed] :
         { std::pair<int, QString>(3, QString(records).replace(' ', "  ")), { 4, "1 2 3 4 5 6 7 8" } })
        ASSERT_TRUE(EditCell(table, row, VariablesTableWidget::Column_Value, typed));
    EXPECT_EQ(Titles(BoxesOf([this] { Press(window.get(), Qt::Key_F5); }, { BoxAnswers::Press(QMessageBox::Ok) })),
              QStringList { "OpenGL Program Finished!" });
    EXPECT_EQ((ValueOf("fbuf") + "|" + shown(3)).toStdString(), (records + "|" + records).toStdString());
    EXPECT_EQ((ValueOf("sbuf") + "|" + shown(4)).toStdString(), "1 2 3 4 5 6 7 8|1 2 3 4 5 6 7 8");
}

// A value's cell shows its text whole up to 256 characters; a longer one shows its beginning up to the last blank
// within them and "…"; what the cell shows, in lines of at most 64 characters, is its tool tip. An edit starts from
// the whole text and, given it back, changes nothing; a text too long to edit in place opens no editor and says why.
TEST_F(VariablesWindow, ALongValueShowsItsBeginningAndAnEditStartsFromTheWholeText)
{
    const QString ones = QString("1 ").repeated(127), exact = ones + "12",
                  over = ones + "123"; // 256 and 257 characters
    dock->ClearAllVariables();
    for (int type = GLType_GLbytePtr; type <= GLType_GLuintPtr; ++type)
        for (const QString& text : { exact, over }) {
            GLValue* value = new GLValue(GLType(type));
            EXPECT_TRUE(value->FromString(text)) << type;
            dock->AddVariable(new SymbolicValue(QString("v%1").arg(table->rowCount()), value));
        }
    ASSERT_EQ(table->rowCount(), 20);
    for (int row = 0; row < 20; ++row) {
        const QTableWidgetItem* cell = table->item(row, VariablesTableWidget::Column_Value);
        const QStringList lines = cell->toolTip().split('\n');
        EXPECT_EQ(cell->text(), row % 2 ? ones + QChar(0x2026) : exact) << row;
        EXPECT_EQ(lines.join(' '), cell->text()) << row;
        EXPECT_TRUE(std::all_of(lines.begin(), lines.end(), [](const QString& line) { return line.size() <= 64; }) &&
                    lines.size() == 4);
    }
    const int floats = 2 * (GLType_GLfloatPtr - GLType_GLbytePtr) + 1;
    const GLValue* before = List()->At(floats)->GetValue();
    QLineEdit* editor = OpenEditor(table, floats);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), over);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(List()->At(floats)->GetValue(), before) << "the whole text given back is no new value";
    ASSERT_TRUE(EditCell(table, floats, VariablesTableWidget::Column_Value, "5 6"));
    EXPECT_EQ(RowTexts(table, floats).join(' ') + table->item(floats, 1)->toolTip(), "v7 5 6 2 GLfloat*");

    // 99,999 characters are edited in place, 100,001 are not.
    for (const int elements : { 50000, 50001 }) {
        GLValue* value = new GLValue(GLType_GLubytePtr);
        value->FromString(QString("1 ").repeated(elements));
        dock->AddVariable(new SymbolicValue(QString("big%1").arg(elements), value));
        QToolTip::hideText();
        table->scrollToBottom();
        editor = OpenEditor(table, table->rowCount() - 1);
        EXPECT_EQ(editor ? editor->text().size() : -1, elements < 50001 ? 2 * elements - 1 : -1);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text().toStdString() : "",
                  elements < 50001 ? ""
                                   : "This value is too long to edit here: its text has more than 100000 characters.");
        if (editor)
            QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_EQ(ValueOf(QString("big%1").arg(elements)).size(), 2 * elements - 1);
    }
}

// Chooses Paste in the context menu of the edit, in the window that has the focus, with the mouse once the menu has
// the focus, as a user does, and waits until the focus is back in the edit's window.
void PasteFromMenu(QLineEdit* edit)
{
    edit->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(edit->window()));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), edit->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(edit, &event);
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu && QTest::qWaitFor([menu] { return QGuiApplication::focusWindow() == menu->windowHandle(); }));
    const QList<QAction*> actions = menu->actions();
    const auto paste = std::find_if(actions.begin(), actions.end(),
                                    [](QAction* a) { return a->text().startsWith("&Paste"); });
    ASSERT_NE(paste, actions.end());
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(*paste).center());
    EXPECT_TRUE(QTest::qWaitFor([edit] { return QGuiApplication::focusWindow() == edit->window()->windowHandle(); }));
    QApplication::processEvents();
}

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
    } pastes[] = { { false, "keys", 88000, true, true },     { false, "keys", 100000, true, true },
                   { false, "keys", 100001, true, false },   { false, "keys", 99995, false, true },
                   { false, "keys", 99996, false, false },   { false, "menu", 100000, true, true },
                   { false, "menu", 100001, true, false },   { false, "middle", 99995, false, true },
                   { false, "middle", 99996, false, false }, { false, "drop", 99995, false, true },
                   { false, "drop", 99996, false, false },   { true, "keys", 100000, true, true },
                   { true, "keys", 99996, false, false },    { true, "menu", 99995, false, true },
                   { true, "menu", 100001, true, false },    { true, "middle", 100001, true, false },
                   { true, "drop", 99996, false, false } };
    ASSERT_TRUE(EditCell(table, 1, VariablesTableWidget::Column_Value, "1 2 3"));
    SelectVariableDialog dialog({ "GLubyte*" }, window.get());
    dialog.show();
    QLineEdit* field = dialog.findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly).value(1);
    ASSERT_TRUE(field && QTest::qWaitForWindowExposed(&dialog));
    for (const auto& paste : pastes) {
        SCOPED_TRACE(std::string(paste.dialog ? "dialog " : "editor ") + paste.way + " " +
                     std::to_string(paste.length));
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
        EXPECT_EQ(
            QToolTip::isVisible() ? QToolTip::text().toStdString() : "",
            paste.taken
                ? ""
                : "This text is too long to paste here: the value's text would have more than 100000 characters.");
        if (!paste.dialog) {
            QTest::keyClick(editor, Qt::Key_Escape);
            EXPECT_EQ(ValueOf("arr"), "1 2 3");
        }
    }
}
