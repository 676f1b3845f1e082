// The state-attribute dialogs: a group's rows and the three link cells in the
// workbench (which value is red after a step: the watch window's run-command
// test), and a dialog's refresh as its attributes are read.

#include <QMouseEvent>
#include <QTextBlock>

#include "GLTestFixture.h"
#include "program/SelectCallDialog.h"
#include "tests/StateTestSupport.h"
#include "tests/ViewsTestSupport.h"
#include "ui/AttributeStackDialog.h"
#include "ui/StateAttributeDialogMap.h"
#include "ui/StateAttributesDialog.h"

using namespace ViewsTest;

namespace {

using D = StateAttributesDialog;

QColor Colour(const QTableWidget* table, int row, int column)
{
    return table->item(row, column)->foreground().color();
}

// What the attribute-stack view showed: its label, its row labels and its values.
struct SeenStack
{
    QString label;
    QStringList rows;
    QStringList values;
};

// Takes what the attribute-stack view shows and closes it with its OK button.
BoxAnswers::Answer ReadStack(SeenStack* seen)
{
    return BoxAnswers::As<AttributeStackDialog>([seen](AttributeStackDialog* view) {
        seen->label = view->findChild<QLabel*>()->text();
        QTableWidget* table = view->findChild<QTableWidget*>();
        seen->rows = HeaderTexts(table, Qt::Vertical);
        seen->values = ColumnTexts(table, 0);
        QTest::mouseClick(view->findChild<QPushButton*>(), Qt::LeftButton);
    });
}

class StateAttributesDialogInWorkbench : public MainWindowFixture
{
protected:
    QTableWidget* Show(const char* group)
    {
        shown = StateAttributeDialogMap::Instance()->GetDialog(QString::fromLatin1(group));
        EXPECT_NE(shown, nullptr) << group;
        shown->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(shown));
        return shown->GetTable();
    }
    // Clicks a cell of the shown dialog; the answer takes the box that comes.
    std::vector<SeenBox> Click(int row, int column, BoxAnswers::Answer answer = BoxAnswers::Reject())
    {
        return BoxesOf([=]() { PressCell(shown->GetTable(), row, column); }, { std::move(answer) });
    }
    // Moves the pointer over a cell of the shown dialog, as mouse tracking
    // reports it; returns the dialog's pointer shape.
    Qt::CursorShape Hover(int row, int column)
    {
        QTableWidget* table = shown->GetTable();
        const QPoint pos = CellCentre(table, row, column);
        QMouseEvent move(QEvent::MouseMove, pos, table->viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &move);
        return shown->cursor().shape();
    }
    D* shown = nullptr;
};

// An answer for the call dialog that keeps the function and the argument
// texts it came with, then types the texts given (if any) and accepts.
BoxAnswers::Answer ComposeCall(QString* preset, const QStringList& typed)
{
    return BoxAnswers::As<SelectCallDialog>([preset, typed](SelectCallDialog* dialog) {
        *preset = dialog->GetFunction()->GetName() + " " + dialog->GetParamTexts().join(',');
        for (int i = 0; i < typed.size(); ++i)
            dialog->GetValueLineEdit(i)->setText(typed[i]);
        dialog->accept();
    });
}

using StateAttributesDialogTest = GLContextTest;

} // namespace

TEST_F(StateAttributesDialogInWorkbench, AGroupsRowsAddToWatchOncePerClickViewStackAndCreateCall)
{
    RenderingGLWidget::Singleton()->updateGL(); // reads the whole state once
    QTableWidget* table = Show("Fog");
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Fog"));
    EXPECT_EQ(HeaderTexts(table, Qt::Horizontal).join(','), "Name,Value,Size,Type,Create call,Add to watch,View stack");
    EXPECT_EQ(ColumnTexts(table, 0).join(','),
              "GL_FOG_MODE,GL_FOG_COLOR,GL_FOG_DENSITY,GL_FOG_START,GL_FOG_END,GL_FOG_INDEX");
    EXPECT_EQ(RowTexts(table, 1).join(','), "GL_FOG_COLOR,0 0 0 0 ,4,GLfloat*,Create call,Add to watch,View stack");
    // Black names and types, red values and sizes, blue underlined links; no cell can be selected or edited.
    const QColor colours[] = { Qt::black, Qt::red, Qt::red, Qt::black, Qt::blue, Qt::blue, Qt::blue };
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < 7; ++column) {
            EXPECT_EQ(Colour(table, row, column), colours[column]) << row << "," << column;
            EXPECT_EQ(table->item(row, column)->font().underline(), column >= 4) << row << "," << column;
            EXPECT_EQ(table->item(row, column)->flags(), Qt::NoItemFlags) << row << "," << column;
        }
    }
    // A name that no row bears turns every value black; the sizes stay red.
    shown->UpdateView(QStringLiteral("GL_NO_SUCH_NAME"));
    EXPECT_EQ(RedRows(table, D::Column_Value), QString());
    EXPECT_EQ(RedRows(table, D::Column_Size), QString("0 1 2 3 4 5 "));

    QSignalSpy relayed(StateAttributeDialogMap::Instance(), &StateAttributeDialogMap::WatchSignal);
    for (int row : { 2, 2, 0 })
        PressCell(table, row, D::Column_AddToWatch);
    PressCell(table, 1, D::Column_Value);
    PressCell(table, 1, D::Column_Name);
    EXPECT_EQ(relayed.count(), 3);
    EXPECT_EQ(ColumnTexts(watchTable, 0), (QStringList { "GL_FOG_DENSITY", "GL_FOG_MODE" }));
    // A row without a setter has a gray link that makes no call; View stack shows the fixed stack.
    table = Show("NOT IMPLEMENTED");
    EXPECT_EQ(Colour(table, 0, D::Column_CreateCall), QColor(Qt::gray));
    const std::vector<SeenBox> none = Click(0, D::Column_CreateCall);
    EXPECT_EQ(Titles(none), QStringList());
    EXPECT_EQ(CallsTest::Lines(), QStringList());
    const std::vector<SeenBox> stack = Click(0, D::Column_ViewStack);
    EXPECT_EQ(Titles(stack), QStringList { "Attribute Stack Dialog" });
    // Create call presets the row's setting function and inserts before the current line.
    AddCalls({ { "glFogf", { "GL_FOG_DENSITY", "0.5" } }, { "glFogf", { "GL_FOG_START", "2" } }, { "glFinish", {} } });
    editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(2)));
    Show("Line width");
    QString preset;
    const std::vector<SeenBox> composed = Click(0, D::Column_CreateCall, ComposeCall(&preset, { "2.5" }));
    EXPECT_EQ(composed.size(), 1u);
    EXPECT_EQ(preset, QStringLiteral("glLineWidth 1"));
    const std::vector<SeenBox> cancelled = Click(0, D::Column_CreateCall);
    EXPECT_EQ(cancelled.size(), 1u) << "Cancel changes nothing";
    // An argument that does not parse makes no call.
    const std::vector<SeenBox> unparsed = Click(0, D::Column_CreateCall, ComposeCall(&preset, { "" }));
    EXPECT_EQ(unparsed.size(), 1u);
    EXPECT_EQ(CallsTest::Lines().mid(2), (QStringList { "glLineWidth( 2.5 );", "glFinish( );" }));
    EXPECT_FALSE(editor->IsStateMachineRunning()) << "only inserted: nothing ran";
    // A light's row presets the enable call of its light, which goes before the current line, the one inserted.
    Show("Lights flags");
    ASSERT_EQ(shown->GetTable()->rowCount(), 8);
    const std::vector<SeenBox> light = Click(3, D::Column_CreateCall, ComposeCall(&preset, {}));
    EXPECT_EQ(light.size(), 1u);
    EXPECT_EQ(preset, QStringLiteral("glEnable GL_LIGHT3"));
    EXPECT_EQ(CallsTest::Lines().mid(2).join(' '), "glEnable( GL_LIGHT3 ); glLineWidth( 2.5 ); glFinish( );");
}

// The pointing hand stands exactly over the blue links: not over a gray
// "Create call", nor over the name, value, size and type.
TEST_F(StateAttributesDialogInWorkbench, TheLinksShowThePointingHand)
{
    Show("NOT IMPLEMENTED");
    const std::pair<int, Qt::CursorShape> cursors[] = {
        { D::Column_AddToWatch, Qt::PointingHandCursor },
        { D::Column_CreateCall, Qt::ArrowCursor },
        { D::Column_ViewStack, Qt::PointingHandCursor },
        { D::Column_Type, Qt::ArrowCursor },
        { D::Column_Name, Qt::ArrowCursor },
    };
    for (const auto& [column, cursor] : cursors)
        EXPECT_EQ(Hover(1, column), cursor) << column;
    Show("Line width");
    EXPECT_EQ(Hover(0, D::Column_CreateCall), Qt::PointingHandCursor);
    EXPECT_EQ(Hover(0, D::Column_Value), Qt::ArrowCursor);
}

// "View stack" shows one fixed stack, whichever row of whichever dialog.
TEST_F(StateAttributesDialogInWorkbench, ViewStackShowsTheSameStackFromEveryRow)
{
    const std::pair<const char*, int> rows[] = {
        { "Fog", 1 },
        { "Lighting parameters", 1 },
        { "NOT IMPLEMENTED", 0 },
    };
    for (const auto& [group, row] : rows) {
        Show(group);
        SeenStack seen;
        const std::vector<SeenBox> boxes = Click(row, D::Column_ViewStack, ReadStack(&seen));
        EXPECT_EQ(Titles(boxes), QStringList { "Attribute Stack Dialog" }) << group;
        EXPECT_EQ(seen.label, QStringLiteral("Stack of attribute GL_LIGHTING")) << group;
        EXPECT_EQ(seen.rows, QStringList { "top/bottom:" }) << group;
        EXPECT_EQ(seen.values, QStringList { "GL_TRUE" }) << group;
    }
}

// While a dialog is shown, each read of one of its attributes rewrites that
// row's value in red and turns the others black; of two rows of one
// attribute the later is refreshed. A hidden dialog is left alone and shows
// the values at its next showing.
TEST_F(StateAttributesDialogTest, TheLastRowReadTurnsRedAndAHiddenDialogIsLeftAlone)
{
    StateAttribute* fog = StateTest::Attribute(StateAttributeId_Fog);
    StateAttribute* mode = StateTest::Attribute(StateAttributeId_FogMode);
    StateAttribute* width = StateTest::Attribute(StateAttributeId_LineWidth);
    glDisable(GL_FOG);
    fog->ReadFromOpenGL(GLType_Any);
    width->ReadFromOpenGL(GLType_Any);
    StateAttributesDialog dialog(QStringLiteral("Fog test"));
    for (StateAttribute* a : { fog, mode, fog, width })
        dialog.AddStateAttribute(a);
    EXPECT_EQ(dialog.GetTable()->rowCount(), 0) << "rows come with the showing";
    dialog.show();
    MakeCurrent();
    QTableWidget* table = dialog.GetTable();
    ASSERT_EQ(table->rowCount(), 4);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    mode->ReadFromOpenGL(GLType_Any);
    EXPECT_EQ(table->item(1, D::Column_Value)->text(), QString("GL_LINEAR "));
    EXPECT_EQ(RedRows(table, D::Column_Value), QString("1 "));
    glEnable(GL_FOG);
    fog->ReadFromOpenGL(GLType_GLbooleanPtr);
    EXPECT_EQ(table->item(2, D::Column_Value)->text(), QString("GL_TRUE "));
    EXPECT_EQ(table->item(0, D::Column_Value)->text(), QString("GL_FALSE "));
    EXPECT_EQ(table->item(1, D::Column_Value)->text(), QString("GL_LINEAR "));
    EXPECT_EQ(RedRows(table, D::Column_Value), QString("2 "));
    dialog.hide();
    MakeCurrent();
    glLineWidth(3.0f);
    width->ReadFromOpenGL(GLType_Any);
    EXPECT_EQ(table->item(3, D::Column_Value)->text(), QString("1 "));
    dialog.show();
    EXPECT_EQ(RowTexts(table, 3).mid(0, 4), (QStringList { "GL_LINE_WIDTH", "3 ", "1", "GLfloat*" }));
    EXPECT_EQ(RedRows(table, D::Column_Value), QString("0 1 2 3 "));
}
