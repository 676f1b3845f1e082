// The state-attribute dialogs in the workbench: a group's rows, the red value
// after a step, and the three link cells.

#include <QTextBlock>

#include "program/SelectCallDialog.h"
#include "tests/ViewsTestSupport.h"
#include "ui/StateAttributeDialogMap.h"
#include "ui/StateAttributesDialog.h"

using namespace ViewsTest;

namespace {

using D = StateAttributesDialog;

QColor Colour(const QTableWidget* table, int row, int column) { return table->item(row, column)->foreground().color(); }

QVector<int> RedValues(const QTableWidget* table)
{
    QVector<int> rows;
    for (int row = 0; row < table->rowCount(); ++row)
        if (Colour(table, row, D::Column_Value) == QColor(Qt::red))
            rows << row;
    return rows;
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
    D* shown = nullptr;
};

} // namespace

TEST_F(StateAttributesDialogInWorkbench, AGroupsRowsAddToWatchOncePerClickViewStackAndNoSetter)
{
    RenderingGLWidget::Singleton()->updateGL(); // reads the whole state once
    QTableWidget* table = Show("Fog");
    EXPECT_EQ(shown->windowTitle() + ":" + HeaderTexts(table, Qt::Horizontal).join(','), "Fog:Name,Value,Size,Type,Create call,Add to watch,View stack");
    EXPECT_EQ(ColumnTexts(table, 0).join(','), "GL_FOG_MODE,GL_FOG_COLOR,GL_FOG_DENSITY,GL_FOG_START,GL_FOG_END,GL_FOG_INDEX");
    EXPECT_EQ(RowTexts(table, 1).join(','), "GL_FOG_COLOR,0 0 0 0 ,4,GLfloat*,Create call,Add to watch,View stack");
    const QColor colours[] = { Qt::black, Qt::red, Qt::red, Qt::black, Qt::blue, Qt::blue, Qt::blue };
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < 7; ++column)
            EXPECT_TRUE(Colour(table, row, column) == colours[column] && table->item(row, column)->font().underline() == (column >= 4)
                        && table->item(row, column)->flags() == Qt::NoItemFlags) << row << "," << column;
    shown->UpdateView(QStringLiteral("GL_NO_SUCH_NAME"));
    EXPECT_TRUE(RedValues(table).isEmpty());

    QSignalSpy relayed(StateAttributeDialogMap::Instance(), &StateAttributeDialogMap::WatchSignal);
    for (int row : { 2, 2, 0 })
        PressCell(table, row, D::Column_AddToWatch);
    PressCell(table, 1, D::Column_Value);
    EXPECT_EQ(relayed.count(), 3);
    EXPECT_EQ(ColumnTexts(watchTable, 0), (QStringList { "GL_FOG_DENSITY", "GL_FOG_MODE" }));
    // A row without a setter makes no call; View stack shows the row's attribute.
    Show("NOT IMPLEMENTED");
    EXPECT_TRUE(Click(0, D::Column_CreateCall).empty() && CallsTest::Lines().isEmpty());
    EXPECT_EQ(Titles(Click(0, D::Column_ViewStack)), QStringList { "Attribute Stack Dialog" });
}

TEST_F(StateAttributesDialogInWorkbench, TheValueReadLastIsRedAndCreateCallInsertsBeforeTheCurrentLine)
{
    AddCalls({ { "glFogf", { "GL_FOG_DENSITY", "0.5" } }, { "glFogf", { "GL_FOG_START", "2" } }, { "glFogf", { "GL_FOG_END", "7" } }, { "glFinish", {} } });
    QTableWidget* table = Show("Fog");
    Action("&Next")->trigger(); // the start
    Action("&Next")->trigger(); // glFogf re-reads density, start, end and index, in that order
    EXPECT_EQ(table->item(2, 1)->text(), QStringLiteral("0.5 "));
    EXPECT_EQ(RedValues(table), QVector<int> { 5 });
    // A watched attribute is read after the call's own: it is the one read last.
    watchDock->AddWatch(StateAttributeId_FogDensity);
    Action("&Next")->trigger();
    EXPECT_EQ(table->item(3, 1)->text(), QStringLiteral("2 "));
    EXPECT_EQ(RedValues(table), QVector<int> { 2 });
    // Shown again after a step while hidden, it shows every value as read now, all red.
    shown->hide();
    Action("&Next")->trigger();
    Show("Fog");
    EXPECT_EQ(ColumnTexts(table, 1).mid(2, 3), (QStringList { "0.5 ", "2 ", "7 " }));
    EXPECT_EQ(RedValues(table), (QVector<int> { 0, 1, 2, 3, 4, 5 }));

    Reset(QMessageBox::Yes);
    editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(3)));
    Show("Line width");
    QString preset;
    EXPECT_EQ(Click(0, D::Column_CreateCall, BoxAnswers::As<SelectCallDialog>([&](SelectCallDialog* dialog) {
                  preset = dialog->GetFunction()->GetName() + " " + dialog->GetParamTexts().join(',');
                  dialog->GetValueLineEdit(0)->setText("2.5");
                  dialog->accept();
              })).size(), 1u);
    EXPECT_EQ(preset, QStringLiteral("glLineWidth 1"));
    EXPECT_EQ(Click(0, D::Column_CreateCall).size(), 1u) << "Cancel changes nothing";
    EXPECT_EQ(CallsTest::Lines().mid(3), (QStringList { "glLineWidth( 2.5 );", "glFinish( );" }));
    EXPECT_FALSE(editor->IsStateMachineRunning()) << "only inserted: nothing ran";
}
