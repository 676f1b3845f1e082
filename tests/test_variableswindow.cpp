// The user-variables window: the table (cells, editing a value in place,
// removal, the mouse and key rules), its dock, and the main window's Add
// Variable command.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>

#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalSpy>

#include "core/GLValue.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "program/CallsModel.h"
#include "tests/CallsTestSupport.h"
#include "tests/EditorTestSupport.h"
#include "tests/ModalHelper.h"
#include "tests/ViewsTestSupport.h"
#include "ui/SelectVariableDialog.h"
#include "ui/VariablesDockWidget.h"
#include "ui/VariablesTableWidget.h"

using namespace ViewsTest;
using EditorTest::BoxAnswers;

namespace {

UserVariableList* List()
{
    return UserVariableList::GetInstance();
}

SymbolicValue* Variable(const char* name, GLValue* value)
{
    return new SymbolicValue(QString::fromLatin1(name), value);
}

GLValue* FloatArray(const char* text)
{
    GLValue* value = new GLValue(GLType_GLfloatPtr);
    EXPECT_TRUE(value->FromString(QString::fromLatin1(text)));
    return value;
}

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
        dock->AddVariable(Variable("count", new GLValue(GLint(1))));
        dock->AddVariable(Variable("arr", FloatArray("1 2.5 3")));
        dock->AddVariable(Variable("flag", new GLValue(GLubyte(GL_FALSE), GLType_GLboolean)));
    }

    std::unique_ptr<VariablesDockWidget> dock;
    VariablesTableWidget* table = nullptr;
};

} // namespace

TEST_F(VariablesTableTest, EveryVariableIsARowInListOrder)
{
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("User Defined Variables Window"));
    EXPECT_EQ(dock->allowedAreas(), Qt::AllDockWidgetAreas);
    EXPECT_EQ(table->rowCount(), 0);
    QStringList labels;
    for (int column = 0; column < table->columnCount(); ++column)
        labels << table->horizontalHeaderItem(column)->text();
    EXPECT_EQ(labels, (QStringList{ "Name", "Value", "Size", "Type" }));
    EXPECT_EQ(QPixmap(QStringLiteral(":/icons32/remVar")).size(), QSize(32, 32));

    AddThree();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(RowTexts(table, 0), (QStringList{ "count", "1", "1", "GLint" }));
    EXPECT_EQ(RowTexts(table, 1), (QStringList{ "arr", "1 2.5 3", "3", "GLfloat*" }));
    EXPECT_EQ(RowTexts(table, 2), (QStringList{ "flag", "GL_FALSE", "1", "GLboolean" }));
    for (int row = 0; row < 3; ++row) {
        const QTableWidgetItem* header = table->verticalHeaderItem(row);
        ASSERT_NE(header, nullptr);
        EXPECT_TRUE(header->text().isEmpty());
        EXPECT_FALSE(header->icon().isNull());
        EXPECT_EQ(header->toolTip(), QStringLiteral("Remove this variable"));
        EXPECT_TRUE(table->item(row, 1)->flags() & Qt::ItemIsEditable);
        for (int column : { 0, 2, 3 })
            EXPECT_FALSE(table->item(row, column)->flags() & Qt::ItemIsEditable) << row << "," << column;
    }
}

TEST_F(VariablesTableTest, AValueEditedInPlaceIsKeptOnlyWhenItSuitsTheType)
{
    AddThree();
    ASSERT_TRUE(EditCell(table, 0, VariablesTableWidget::Column_Value, "42"));
    EXPECT_EQ(ValueOf("count"), QStringLiteral("42"));
    EXPECT_EQ(RowTexts(table, 0), (QStringList{ "count", "42", "1", "GLint" }));

    // Not a number: the value stays and the cell shows it again.
    ASSERT_TRUE(EditCell(table, 0, VariablesTableWidget::Column_Value, "abc"));
    EXPECT_EQ(ValueOf("count"), QStringLiteral("42"));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("42"));

    // An array takes one element per number, and its size follows.
    ASSERT_TRUE(EditCell(table, 1, VariablesTableWidget::Column_Value, "4  5 6.5 7"));
    EXPECT_EQ(RowTexts(table, 1), (QStringList{ "arr", "4 5 6.5 7", "4", "GLfloat*" }));
    ASSERT_TRUE(EditCell(table, 1, VariablesTableWidget::Column_Value, "1 x 3"));
    EXPECT_EQ(RowTexts(table, 1), (QStringList{ "arr", "4 5 6.5 7", "4", "GLfloat*" }));

    // A GLboolean takes its names or a number, and no other word.
    ASSERT_TRUE(EditCell(table, 2, VariablesTableWidget::Column_Value, "GL_MAYBE"));
    EXPECT_EQ(ValueOf("flag"), QStringLiteral("GL_FALSE"));
    ASSERT_TRUE(EditCell(table, 2, VariablesTableWidget::Column_Value, "GL_TRUE"));
    EXPECT_EQ(ValueOf("flag"), QStringLiteral("GL_TRUE"));
    EXPECT_EQ(table->item(2, 1)->text(), QStringLiteral("GL_TRUE"));
    EXPECT_EQ(table->rowCount(), 3);
}

TEST_F(VariablesTableTest, TypesThatTakeNoTextCannotBeEdited)
{
    dock->AddVariable(Variable("mode", new GLValue(GLuint(GL_FOG), GLType_GLenum)));
    dock->AddVariable(Variable("bits", new GLValue(GLuint(GL_COLOR_BUFFER_BIT), GLType_GLbitfield)));
    const QString modeText = table->item(0, 1)->text();
    const QString bitsText = table->item(1, 1)->text();
    ASSERT_TRUE(EditCell(table, 0, VariablesTableWidget::Column_Value, "5"));
    ASSERT_TRUE(EditCell(table, 1, VariablesTableWidget::Column_Value, "5"));
    EXPECT_EQ(table->item(0, 1)->text(), modeText);
    EXPECT_EQ(table->item(1, 1)->text(), bitsText);
    GLuint bits = 0;
    List()->FindByName("bits")->GetValue()->GetGLuint(bits);
    EXPECT_EQ(bits, GLuint(GL_COLOR_BUFFER_BIT));
}

TEST_F(VariablesTableTest, TheHeaderIconRemovesAnUnusedVariableAndRefusesAUsedOne)
{
    AddThree();
    dock->AddVariable(Variable("size", new GLValue(2.0f)));
    CallsTest::Append(QStringLiteral("glPointSize"), { QStringLiteral("size") });
    ASSERT_TRUE(List()->IsReferenced(QStringLiteral("size")));

    BoxAnswers refused({ BoxAnswers::Press(QMessageBox::Ok) });
    ClickRowHeader(table, 3);
    ASSERT_EQ(refused.Count(), 1);
    EXPECT_EQ(refused.Seen()[0].title, QStringLiteral("Error!"));
    EXPECT_EQ(refused.Seen()[0].text, QStringLiteral("You can not remove referenced variable!"));
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList{ "count", "arr", "flag", "size" }));

    // An unused one goes at once; the rows below move up. The table keeps
    // the removed variable alive (LeakSanitizer checks it is freed with it).
    std::shared_ptr<BoxAnswers> none = EditorTest::ExpectNoBox();
    ClickRowHeader(table, 1);
    EXPECT_EQ(none->Count(), 0);
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList{ "count", "flag", "size" }));
    EXPECT_EQ(List()->FindByName("arr"), nullptr);
}

TEST_F(VariablesTableTest, KeysOnTheTableChangeNothing)
{
    AddThree();
    table->setFocus();
    table->setCurrentCell(0, 1);
    QTest::keyClick(table, Qt::Key_F2);
    QTest::keyClick(table, Qt::Key_7);
    QTest::keyClick(table, Qt::Key_Down);
    EXPECT_EQ(CellEditor(table), nullptr);
    EXPECT_EQ(table->currentRow(), 0);
    EXPECT_EQ(ValueOf("count"), QStringLiteral("1"));
}

TEST_F(VariablesTableTest, MouseRules)
{
    AddThree();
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

    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, EmptyPoint(table));
    EXPECT_EQ(emptyClicks.count(), 0);
    DoubleClickAt(table, EmptyPoint(table));
    EXPECT_EQ(emptyClicks.count(), 1);
    EXPECT_EQ(table->rowCount(), 3);
}

TEST_F(VariablesTableTest, TheDockAddsClearsAndRemovesTheSelection)
{
    AddThree();
    // A taken name is not listed (and the refused variable is freed).
    dock->AddVariable(Variable("count", new GLValue(GLint(9))));
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList{ "count", "arr", "flag" }));
    EXPECT_EQ(ValueOf("count"), QStringLiteral("1"));
    dock->AddVariable(nullptr);
    EXPECT_EQ(table->rowCount(), 3);

    // The dock's own removal takes the first selected cell's row.
    dock->RemoveVariable();
    EXPECT_EQ(table->rowCount(), 3);
    QSignalSpy selected(dock.get(), &VariablesDockWidget::VariableSelectedSignal);
    PressCell(table, 2, VariablesTableWidget::Column_Type);
    ASSERT_GE(selected.count(), 1);
    EXPECT_TRUE(selected.last().at(0).toBool());
    dock->RemoveVariable();
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList{ "count", "arr" }));

    dock->ClearAllVariables();
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_TRUE(List()->GetVariables().isEmpty());
}

TEST_F(VariablesTableTest, TheListRefreshesTheTableWhateverChangesIt)
{
    List()->Add(Variable("direct", new GLValue(GLint(3))));
    EXPECT_EQ(ColumnTexts(table, 0), QStringList{ "direct" });
    List()->SetValueByName(QStringLiteral("direct"), new GLValue(GLint(8)));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("8"));
}

TEST(VariablesDockWidget, DestroyingTheDockEndsTheList)
{
    std::unique_ptr<VariablesDockWidget> dock(new VariablesDockWidget());
    dock->AddVariable(Variable("a", new GLValue(GLint(1))));
    UserVariableList* before = List();
    ASSERT_EQ(before->GetVariables().size(), 1);
    dock.reset();
    // A new, empty list; the old one and its variable are gone.
    EXPECT_TRUE(List()->GetVariables().isEmpty());
    UserVariableList::DestroyInstance();
}

// ---------------------------------------------------------------------------
// The main window's Add Variable

namespace {

// Fills the select-variable dialog and accepts it.
void DefineInDialog(const QString& name, const QString& type, const QString& value)
{
    ModalAnswer::RunOnNextModal([name, type, value](QWidget* widget) {
        SelectVariableDialog* dialog = qobject_cast<SelectVariableDialog*>(widget);
        ASSERT_NE(dialog, nullptr) << widget->metaObject()->className();
        const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_EQ(edits.size(), 2);
        QTest::keyClicks(edits.at(0), name);
        dialog->SetType(type);
        QTest::keyClicks(edits.at(1), value);
        dialog->accept();
    });
}

} // namespace

class MainWindowVariables : public MainWindowFixture
{
protected:
    void TearDown() override
    {
        CallsModel::GetInstance()->ClearItems();
        MainWindowFixture::TearDown();
    }
};

TEST_F(MainWindowVariables, AddVariableMakesTheVariableWhateverItsValueText)
{
    QAction* addVariable = Action("&Add Variable");
    ASSERT_NE(addVariable, nullptr);
    DefineInDialog("count", "GLint", "7");
    addVariable->trigger();
    ASSERT_EQ(variablesTable->rowCount(), 1);
    EXPECT_EQ(RowTexts(variablesTable, 0), (QStringList{ "count", "7", "1", "GLint" }));

    DefineInDialog("arr", "GLfloat*", "1 2");
    addVariable->trigger();
    DefineInDialog("bad", "GLfloat", "x");
    addVariable->trigger();
    ASSERT_EQ(variablesTable->rowCount(), 3);
    EXPECT_EQ(RowTexts(variablesTable, 1), (QStringList{ "arr", "1 2", "2", "GLfloat*" }));
    // Made though the text does not parse: an empty value, shown as "0".
    EXPECT_EQ(RowTexts(variablesTable, 2), (QStringList{ "bad", "0", "0", "GLfloat" }));
}

TEST_F(MainWindowVariables, AnEmptyNameATakenNameOrACancelMakeNothing)
{
    QAction* addVariable = Action("&Add Variable");
    DefineInDialog("count", "GLint", "7");
    addVariable->trigger();
    DefineInDialog("", "GLint", "5");
    addVariable->trigger();
    DefineInDialog("count", "GLdouble", "5");
    addVariable->trigger();
    ModalAnswer::RunOnNextModal([](QWidget* widget) { static_cast<QDialog*>(widget)->reject(); });
    addVariable->trigger();
    EXPECT_EQ(ColumnTexts(variablesTable, 0), QStringList{ "count" });
    EXPECT_EQ(ValueOf("count"), QStringLiteral("7"));

    // A double click on the empty area opens the same dialog.
    DefineInDialog("other", "GLshort", "3");
    DoubleClickAt(variablesTable, EmptyPoint(variablesTable));
    EXPECT_EQ(ColumnTexts(variablesTable, 0), (QStringList{ "count", "other" }));
}
