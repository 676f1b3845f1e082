// The state-attribute dialogs in the workbench: a group's rows and the three
// link cells (which value is red after a step: the watch window's run-command test).

#include <QTextBlock>

#include "program/SelectCallDialog.h"
#include "tests/ViewsTestSupport.h"
#include "ui/StateAttributeDialogMap.h"
#include "ui/StateAttributesDialog.h"

using namespace ViewsTest;

namespace {

using D = StateAttributesDialog;

QColor Colour(const QTableWidget* table, int row, int column)
{
    return table->item(row, column)->foreground().color();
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

TEST_F(StateAttributesDialogInWorkbench, AGroupsRowsAddToWatchOncePerClickViewStackAndCreateCall)
{
    RenderingGLWidget::Singleton()->updateGL(); // reads the whole state once
    QTableWidget* table = Show("Fog");
    EXPECT_EQ(shown->windowTitle() + ":" + HeaderTexts(table, Qt::Horizontal).join(','),
              "Fog:Name,Value,Size,Type,Create call,Add to watch,View stack");
    EXPECT_EQ(ColumnTexts(table, 0).join(','),
              "GL_FOG_MODE,GL_FOG_COLOR,GL_FOG_DENSITY,GL_FOG_START,GL_FOG_END,GL_FOG_INDEX");
    EXPECT_EQ(RowTexts(table, 1).join(','), "GL_FOG_COLOR,0 0 0 0 ,4,GLfloat*,Create call,Add to watch,View stack");
    const QColor colours[] = { Qt::black, Qt::red, Qt::red, Qt::black, Qt::blue, Qt::blue, Qt::blue };
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < 7; ++column)
            EXPECT_TRUE(Colour(table, row, column) == colours[column] &&
                        table->item(row, column)->font().underline() == (column >= 4) &&
                        table->item(row, column)->flags() == Qt::NoItemFlags)
                << row << "," << column;
    shown->UpdateView(QStringLiteral("GL_NO_SUCH_NAME"));
    EXPECT_EQ(RedRows(table, D::Column_Value), QString());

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
    // Create call presets the row's setting function and inserts before the current line.
    AddCalls({ { "glFogf", { "GL_FOG_DENSITY", "0.5" } }, { "glFogf", { "GL_FOG_START", "2" } }, { "glFinish", {} } });
    editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(2)));
    Show("Line width");
    QString preset;
    EXPECT_EQ(Click(0, D::Column_CreateCall, BoxAnswers::As<SelectCallDialog>([&](SelectCallDialog* dialog) {
                        preset = dialog->GetFunction()->GetName() + " " + dialog->GetParamTexts().join(',');
                        dialog->GetValueLineEdit(0)->setText("2.5");
                        dialog->accept();
                    }))
                  .size(),
              1u);
    EXPECT_EQ(preset, QStringLiteral("glLineWidth 1"));
    EXPECT_EQ(Click(0, D::Column_CreateCall).size(), 1u) << "Cancel changes nothing";
    EXPECT_EQ(CallsTest::Lines().mid(2), (QStringList { "glLineWidth( 2.5 );", "glFinish( );" }));
    EXPECT_FALSE(editor->IsStateMachineRunning()) << "only inserted: nothing ran";
}
