// The user-variables window: the table (cells, editing a value in place,
// removal, the mouse and key rules), its dock, and the main window's Add
// Variable command.
#include <gtest/gtest.h>

#include "tests/ViewsTestSupport.h"

using namespace ViewsTest;

namespace {

UserVariableList* List() { return UserVariableList::GetInstance(); }

SymbolicValue* Variable(const char* name, GLValue* value) { return new SymbolicValue(QString::fromLatin1(name), value); }

QString ValueOf(const char* name)
{
    const SymbolicValue* variable = List()->FindByName(QString::fromLatin1(name));
    return variable && variable->GetValue() ? variable->GetValue()->ToString() : QStringLiteral("<missing>");
}

// A shown dock of its own, whose table is the list's view.
class VariablesTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dock.reset(new VariablesDockWidget());
        dock->resize(600, 300);
        dock->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dock.get()));
        table = dock->GetTable();
    }

    void TearDown() override
    {
        // The program's calls name variables of the list: they go first.
        CallsModel::GetInstance()->ClearItems();
        dock.reset();
    }

    // Three variables: a GLint, a GLfloat* of three and a GLboolean.
    void AddThree()
    {
        GLValue* array = new GLValue(GLType_GLfloatPtr);
        EXPECT_TRUE(array->FromString("1 2.5 3"));
        dock->AddVariable(Variable("count", new GLValue(GLint(1))));
        dock->AddVariable(Variable("arr", array));
        dock->AddVariable(Variable("flag", new GLValue(GLubyte(GL_FALSE), GLType_GLboolean)));
    }

    // Edits the value cell of the row by typing; the editor must open.
    void EditValue(int row, const QString& text)
    {
        ASSERT_TRUE(EditCell(table, row, VariablesTableWidget::Column_Value, text)) << text.toStdString();
    }

    std::unique_ptr<VariablesDockWidget> dock;
    VariablesTableWidget* table = nullptr;
};

} // namespace

TEST_F(VariablesTableTest, EveryVariableIsARowInListOrderWithOnlyItsValueEditable)
{
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("User Defined Variables Window"));
    EXPECT_EQ(dock->allowedAreas(), Qt::AllDockWidgetAreas);
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_EQ(HeaderTexts(table, Qt::Horizontal), (QStringList { "Name", "Value", "Size", "Type" }));

    AddThree();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(RowTexts(table, 0), (QStringList { "count", "1", "1", "GLint" }));
    EXPECT_EQ(RowTexts(table, 1), (QStringList { "arr", "1 2.5 3", "3", "GLfloat*" }));
    EXPECT_EQ(RowTexts(table, 2), (QStringList { "flag", "GL_FALSE", "1", "GLboolean" }));
    for (int row = 0; row < 3; ++row) {
        const QTableWidgetItem* header = table->verticalHeaderItem(row);
        ASSERT_NE(header, nullptr);
        EXPECT_TRUE(header->text().isEmpty() && !header->icon().isNull());
        EXPECT_EQ(header->toolTip(), QStringLiteral("Remove this variable"));
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(bool(table->item(row, column)->flags() & Qt::ItemIsEditable), column == 1) << row << "," << column;
    }

    // The list refreshes the table whatever changes it.
    List()->SetValueByName(QStringLiteral("count"), new GLValue(GLint(8)));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("8"));
    List()->Add(Variable("direct", new GLValue(GLint(3))));
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList { "count", "arr", "flag", "direct" }));
}

TEST_F(VariablesTableTest, AValueEditedInPlaceIsKeptOnlyWhenItSuitsTheType)
{
    AddThree();
    dock->AddVariable(Variable("mode", new GLValue(GLuint(GL_FOG), GLType_GLenum)));
    dock->AddVariable(Variable("bits", new GLValue(GLuint(GL_COLOR_BUFFER_BIT), GLType_GLbitfield)));
    const QStringList enumRows { RowTexts(table, 3).join('|'), RowTexts(table, 4).join('|') };
    struct Edit
    {
        int row;
        const char* typed;
        QStringList shown; // the row afterwards
    };
    const Edit edits[] = {
        { 0, "42", { "count", "42", "1", "GLint" } },
        // Not a number: the value stays and the cell shows it again.
        { 0, "abc", { "count", "42", "1", "GLint" } },
        // An array takes one element per number, and its size follows.
        { 1, "4  5 6.5 7", { "arr", "4 5 6.5 7", "4", "GLfloat*" } },
        { 1, "1 x 3", { "arr", "4 5 6.5 7", "4", "GLfloat*" } },
        // A GLboolean takes its names or a number, and no other word.
        { 2, "GL_MAYBE", { "flag", "GL_FALSE", "1", "GLboolean" } },
        { 2, "GL_TRUE", { "flag", "GL_TRUE", "1", "GLboolean" } },
    };
    for (const Edit& edit : edits) {
        EditValue(edit.row, edit.typed);
        EXPECT_EQ(RowTexts(table, edit.row), edit.shown) << edit.typed;
        EXPECT_EQ(ValueOf(edit.shown.at(0).toLatin1().constData()), edit.shown.at(1)) << edit.typed;
    }
    // GLenum and GLbitfield take no text.
    EditValue(3, "5");
    EditValue(4, "5");
    EXPECT_EQ(QStringList({ RowTexts(table, 3).join('|'), RowTexts(table, 4).join('|') }), enumRows);
    GLuint bits = 0;
    List()->FindByName("bits")->GetValue()->GetGLuint(bits);
    EXPECT_EQ(bits, GLuint(GL_COLOR_BUFFER_BIT));
    EXPECT_EQ(table->rowCount(), 5);
}

TEST_F(VariablesTableTest, MouseAndKeyRules)
{
    AddThree();
    // Keys on the table open no editor and move nothing.
    table->setFocus();
    table->setCurrentCell(0, 1);
    for (Qt::Key key : { Qt::Key_F2, Qt::Key_7, Qt::Key_Down })
        QTest::keyClick(table, key);
    EXPECT_EQ(CellEditor(table), nullptr);
    EXPECT_EQ(table->currentRow(), 0);
    EXPECT_EQ(ValueOf("count"), QStringLiteral("1"));

    QSignalSpy emptyClicks(dock.get(), &VariablesDockWidget::EmptyClickSignal);
    // A name cell selects its row; a value cell only itself.
    PressCell(table, 1, VariablesTableWidget::Column_Name);
    EXPECT_TRUE(table->selectionModel()->isRowSelected(1, QModelIndex()));
    PressCell(table, 2, VariablesTableWidget::Column_Value);
    EXPECT_FALSE(table->selectionModel()->isRowSelected(2, QModelIndex()));
    EXPECT_TRUE(table->item(2, 1)->isSelected());
    // Only the value opens an editor on a double click.
    DoubleClickAt(table, CellCentre(table, 0, VariablesTableWidget::Column_Name));
    DoubleClickAt(table, CellCentre(table, 0, VariablesTableWidget::Column_Type));
    EXPECT_EQ(CellEditor(table), nullptr);
    EXPECT_EQ(emptyClicks.count(), 0);
    // The empty area: a single click does nothing, a double click asks to add.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, EmptyPoint(table));
    EXPECT_EQ(emptyClicks.count(), 0);
    DoubleClickAt(table, EmptyPoint(table));
    EXPECT_EQ(emptyClicks.count(), 1);
    EXPECT_EQ(table->rowCount(), 3);
}

TEST_F(VariablesTableTest, RemovalRefusesAUsedVariableAndTheDockAddsReplacesAndClears)
{
    AddThree();
    dock->AddVariable(Variable("size", new GLValue(2.0f)));
    CallsTest::Append(QStringLiteral("glPointSize"), { QStringLiteral("size") });
    // The header icon: a used variable stays, with the box.
    const std::vector<SeenBox> refused =
        BoxesOf([this]() { ClickRowHeader(table, 3); }, { BoxAnswers::Press(QMessageBox::Ok) });
    ASSERT_EQ(Titles(refused), QStringList { "Error!" });
    EXPECT_EQ(refused[0].text, QStringLiteral("You can not remove referenced variable!"));
    // An unused one goes at once; the rows below move up. The table keeps
    // the removed variable alive (LeakSanitizer checks it is freed with it).
    EXPECT_TRUE(BoxesOf([this]() { ClickRowHeader(table, 1); }).empty());
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList { "count", "flag", "size" }));
    EXPECT_EQ(List()->FindByName("arr"), nullptr);

    // A taken name is not listed (and the refused variable is freed).
    dock->AddVariable(Variable("count", new GLValue(GLint(9))));
    dock->AddVariable(nullptr);
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList { "count", "flag", "size" }));
    EXPECT_EQ(ValueOf("count"), QStringLiteral("1"));
    // The dock's own removal takes the first selected cell's row.
    dock->RemoveVariable();
    EXPECT_EQ(table->rowCount(), 3);
    QSignalSpy selected(dock.get(), &VariablesDockWidget::VariableSelectedSignal);
    PressCell(table, 1, VariablesTableWidget::Column_Type);
    ASSERT_GE(selected.count(), 1);
    EXPECT_TRUE(selected.last().at(0).toBool());
    dock->RemoveVariable();
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList { "count", "size" }));

    CallsModel::GetInstance()->ClearItems();
    dock->ClearAllVariables();
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_TRUE(List()->GetVariables().isEmpty());

    // Replacing them all lists the new ones in their order, each name once,
    // as a project load does.
    AddThree();
    QVector<SymbolicValue*> loaded;
    for (int i = 0; i < 4; ++i)
        loaded << Variable(i == 3 ? "v1" : qPrintable(QStringLiteral("v%1").arg(i)), new GLValue(GLint(i)));
    dock->ReplaceAllVariables(loaded);
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList { "v0", "v1", "v2" }));
    EXPECT_EQ(RowTexts(table, 2), (QStringList { "v2", "2", "1", "GLint" }));
    EXPECT_EQ(table->verticalHeaderItem(2)->toolTip(), QStringLiteral("Remove this variable"));
    EXPECT_EQ(ValueOf("v1"), QStringLiteral("1"));

    // The dock's end ends the list: a new one is empty.
    dock.reset();
    EXPECT_TRUE(List()->GetVariables().isEmpty());
}

// ---------------------------------------------------------------------------
// The main window's Add Variable

using MainWindowVariables = MainWindowFixture;

TEST_F(MainWindowVariables, AddVariableMakesTheVariableUnlessItsNameIsEmptyOrTaken)
{
    QAction* addVariable = Action("&Add Variable");
    ASSERT_NE(addVariable, nullptr);
    auto add = [addVariable](BoxAnswers::Answer answer) {
        EXPECT_EQ(BoxesOf([addVariable]() { addVariable->trigger(); }, { std::move(answer) }).size(), 1u);
    };
    add(DefineVariable("count", "GLint", "7"));
    add(DefineVariable("arr", "GLfloat*", "1 2"));
    add(DefineVariable("bad", "GLfloat", "x"));
    ASSERT_EQ(variablesTable->rowCount(), 3);
    EXPECT_EQ(RowTexts(variablesTable, 0), (QStringList { "count", "7", "1", "GLint" }));
    EXPECT_EQ(RowTexts(variablesTable, 1), (QStringList { "arr", "1 2", "2", "GLfloat*" }));
    // Made though the text does not parse: an empty value, shown as "0".
    EXPECT_EQ(RowTexts(variablesTable, 2), (QStringList { "bad", "0", "0", "GLfloat" }));

    add(DefineVariable("", "GLint", "5"));
    add(DefineVariable("count", "GLdouble", "5"));
    add(BoxAnswers::Reject());
    EXPECT_EQ(ColumnTexts(variablesTable, 0), (QStringList { "count", "arr", "bad" }));
    EXPECT_EQ(ValueOf("count"), QStringLiteral("7"));

    // A double click on the empty area opens the same dialog.
    BoxesOf([this]() { DoubleClickAt(variablesTable, EmptyPoint(variablesTable)); },
            { DefineVariable("other", "GLshort", "3") });
    EXPECT_EQ(ColumnTexts(variablesTable, 0), (QStringList { "count", "arr", "bad", "other" }));
}
