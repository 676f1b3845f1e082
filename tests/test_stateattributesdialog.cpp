// The state-attribute dialogs as the workbench builds them: the rows of a
// subject's dialog, the red value after a step, and the "Create call",
// "Add to watch" and "View stack" cells clicked with the mouse.
#include <gtest/gtest.h>

#include <QMouseEvent>

#include "program/SelectCallDialog.h"
#include "tests/ViewsTestSupport.h"
#include "ui/AttributeStackDialog.h"
#include "ui/StateAttributeDialogMap.h"
#include "ui/StateAttributesDialog.h"

using namespace ViewsTest;

namespace {

QColor TextColour(const QTableWidget* table, int row, int column)
{
    return table->item(row, column)->foreground().color();
}

// The rows whose value is red.
QVector<int> RedValues(const QTableWidget* table)
{
    QVector<int> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (TextColour(table, row, StateAttributesDialog::Column_Value) == QColor(Qt::red))
            rows << row;
    }
    return rows;
}

int RowOf(const QTableWidget* table, const char* name) { return ColumnTexts(table, 0).indexOf(QLatin1String(name)); }

// Moves the pointer over a cell, as mouse tracking reports it, and returns
// the dialog's pointer shape.
Qt::CursorShape HoverCell(StateAttributesDialog* dialog, int row, int column)
{
    QTableWidget* table = dialog->GetTable();
    const QPoint pos = CellCentre(table, row, column);
    QMouseEvent move(QEvent::MouseMove, pos, table->viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &move);
    return dialog->cursor().shape();
}

class StateAttributesDialogInWorkbench : public MainWindowFixture
{
protected:
    void TearDown() override
    {
        for (StateAttributesDialog* dialog : StateAttributeDialogMap::Instance()->GetDialogs())
            dialog->hide();
        MainWindowFixture::TearDown();
    }

    StateAttributesDialog* Shown(const char* group)
    {
        StateAttributesDialog* dialog = StateAttributeDialogMap::Instance()->GetDialog(QString::fromLatin1(group));
        EXPECT_NE(dialog, nullptr) << group;
        if (dialog) {
            dialog->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        }
        return dialog;
    }

    // Clicks the "Create call" cell of the row while the answer takes the
    // call dialog that comes.
    std::vector<SeenBox> CreateCall(StateAttributesDialog* dialog, int row, BoxAnswers::Answer answer)
    {
        return BoxesOf([=]() { PressCell(dialog->GetTable(), row, StateAttributesDialog::Column_CreateCall); },
                       { std::move(answer) });
    }
};

} // namespace

TEST_F(StateAttributesDialogInWorkbench, TheDialogOfASubjectListsItsAttributes)
{
    EXPECT_EQ(StateAttributeDialogMap::Instance()->GetDialogs().size(), 66);
    // A paint of the rendering widget reads the whole state once, if the
    // showing of the window has not done so already.
    RenderingGLWidget::Singleton()->updateGL();
    StateAttributesDialog* fog = Shown("Fog");
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(fog->windowTitle(), QStringLiteral("Fog"));
    QTableWidget* table = fog->GetTable();
    EXPECT_EQ(HeaderTexts(table, Qt::Horizontal),
              (QStringList { "Name", "Value", "Size", "Type", "Create call", "Add to watch", "View stack" }));
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList { "GL_FOG_MODE", "GL_FOG_COLOR", "GL_FOG_DENSITY", "GL_FOG_START",
                                                    "GL_FOG_END", "GL_FOG_INDEX" }));
    EXPECT_EQ(RowTexts(table, 0), (QStringList { "GL_FOG_MODE", "GL_EXP ", "1", "GLint*", "Create call",
                                                 "Add to watch", "View stack" }));
    EXPECT_EQ(RowTexts(table, 1).mid(0, 4), (QStringList { "GL_FOG_COLOR", "0 0 0 0 ", "4", "GLfloat*" }));
    // Black name and type, red value and size, blue underlined links; no
    // cell can be selected or edited.
    const QColor colours[] = { Qt::black, Qt::red, Qt::red, Qt::black, Qt::blue, Qt::blue, Qt::blue };
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < 7; ++column) {
            EXPECT_EQ(TextColour(table, row, column), colours[column]) << row << "," << column;
            EXPECT_EQ(table->item(row, column)->font().underline(), column >= 4) << row << "," << column;
            EXPECT_EQ(table->item(row, column)->flags(), Qt::NoItemFlags) << row << "," << column;
        }
    }

    // Between glBegin and glEnd a new showing gives the simulated values.
    fog->hide();
    StateMachine::GetInstance()->SetInsideBeginEnd(true);
    fog->show();
    EXPECT_EQ(table->item(2, 1)->text(), QStringLiteral("1 (Simulation)"));
    StateMachine::GetInstance()->SetInsideBeginEnd(false);
}

TEST_F(StateAttributesDialogInWorkbench, AfterAStepExactlyOneValueIsRed)
{
    AddCalls({ { "glFogf", { "GL_FOG_DENSITY", "0.5" } }, { "glFogf", { "GL_FOG_START", "2" } }, { "glFinish", {} } });
    StateAttributesDialog* fog = Shown("Fog");
    ASSERT_NE(fog, nullptr);
    QTableWidget* table = fog->GetTable();
    const int density = RowOf(table, "GL_FOG_DENSITY");
    const int start = RowOf(table, "GL_FOG_START");
    Action("&Next")->trigger(); // start
    Action("&Next")->trigger(); // the density: glFogf re-reads density, start, end and index
    EXPECT_EQ(table->item(density, 1)->text(), QStringLiteral("0.5 "));
    EXPECT_EQ(RedValues(table), QVector<int> { RowOf(table, "GL_FOG_INDEX") });

    // A watched attribute is read after the call: it is the one read last.
    watchDock->AddWatch(StateAttributeId_FogDensity);
    EXPECT_EQ(RedValues(table), QVector<int> { density });
    Action("&Next")->trigger(); // the start
    EXPECT_EQ(table->item(start, 1)->text(), QStringLiteral("2 "));
    EXPECT_EQ(RedValues(table), QVector<int> { density });
    EXPECT_EQ(TextColour(table, density, 2), QColor(Qt::red));
}

TEST_F(StateAttributesDialogInWorkbench, AddToWatchReachesTheWatchWindow)
{
    StateAttributesDialog* fog = Shown("Fog");
    ASSERT_NE(fog, nullptr);
    QSignalSpy relayed(StateAttributeDialogMap::Instance(), &StateAttributeDialogMap::WatchSignal);
    QTableWidget* table = fog->GetTable();
    PressCell(table, 2, StateAttributesDialog::Column_AddToWatch);
    ASSERT_EQ(relayed.count(), 1);
    ASSERT_EQ(watchTable->rowCount(), 1);
    EXPECT_EQ(RowTexts(watchTable, 0), (QStringList { "GL_FOG_DENSITY", "1 ", "1", "GLfloat*" }));
    // Twice: two requests, one watch.
    PressCell(table, 2, StateAttributesDialog::Column_AddToWatch);
    EXPECT_EQ(relayed.count(), 2);
    EXPECT_EQ(watchTable->rowCount(), 1);
    PressCell(table, 0, StateAttributesDialog::Column_AddToWatch);
    EXPECT_EQ(ColumnTexts(watchTable, 0), (QStringList { "GL_FOG_DENSITY", "GL_FOG_MODE" }));
    // The other cells request nothing.
    PressCell(table, 1, StateAttributesDialog::Column_Name);
    PressCell(table, 1, StateAttributesDialog::Column_Value);
    EXPECT_EQ(relayed.count(), 3);
}

TEST_F(StateAttributesDialogInWorkbench, CreateCallInsertsTheComposedCallBeforeTheCurrentLine)
{
    AddCalls({ { "glFinish", {} } });
    StateAttributesDialog* width = Shown("Line width");
    ASSERT_NE(width, nullptr);
    QString preset;
    EXPECT_EQ(CreateCall(width, 0, BoxAnswers::As<SelectCallDialog>([&preset](SelectCallDialog* dialog) {
                  preset = dialog->GetFunction()->GetName();
                  ASSERT_NE(dialog->GetValueLineEdit(0), nullptr);
                  dialog->GetValueLineEdit(0)->setText(QStringLiteral("2.5"));
                  dialog->accept();
              })).size(),
              1u);
    EXPECT_EQ(preset, QStringLiteral("glLineWidth"));
    EXPECT_EQ(CallsTest::Lines(), (QStringList { "glLineWidth( 2.5 );", "glFinish( );" }));
    EXPECT_FALSE(editor->IsStateMachineRunning()) << "only inserted: nothing ran";

    // An argument that does not parse makes no call; Cancel changes nothing.
    EXPECT_EQ(CreateCall(width, 0, BoxAnswers::As<SelectCallDialog>([](SelectCallDialog* dialog) {
                  dialog->GetValueLineEdit(0)->clear();
                  dialog->accept();
              })).size(),
              1u);
    EXPECT_EQ(CreateCall(width, 0, BoxAnswers::Reject()).size(), 1u);
    EXPECT_EQ(CallsTest::Lines(), (QStringList { "glLineWidth( 2.5 );", "glFinish( );" }));

    // A light's row presets its enable call.
    StateAttributesDialog* lights = Shown("Lights flags");
    ASSERT_NE(lights, nullptr);
    ASSERT_EQ(lights->GetTable()->rowCount(), 8);
    QString argument;
    EXPECT_EQ(CreateCall(lights, 3, BoxAnswers::As<SelectCallDialog>([&](SelectCallDialog* dialog) {
                  preset = dialog->GetFunction()->GetName();
                  argument = dialog->GetParamText(0);
                  dialog->accept();
              })).size(),
              1u);
    EXPECT_EQ(preset, QStringLiteral("glEnable"));
    EXPECT_EQ(argument, QStringLiteral("GL_LIGHT3"));
    EXPECT_EQ(CallsTest::Lines().size(), 3);
    EXPECT_TRUE(CallsTest::Lines().contains(QStringLiteral("glEnable( GL_LIGHT3 );")));
}

TEST_F(StateAttributesDialogInWorkbench, NoSetterMeansAGrayLinkNoDialogAndTheArrowCursor)
{
    StateAttributesDialog* unimplemented = Shown("NOT IMPLEMENTED");
    ASSERT_NE(unimplemented, nullptr);
    QTableWidget* table = unimplemented->GetTable();
    ASSERT_EQ(table->rowCount(), 12);
    EXPECT_EQ(TextColour(table, 0, StateAttributesDialog::Column_CreateCall), QColor(Qt::gray));
    EXPECT_TRUE(BoxesOf([table]() {
                    PressCell(table, 0, StateAttributesDialog::Column_CreateCall);
                    QTest::qWait(100);
                }).empty());
    EXPECT_TRUE(CallsTest::Lines().isEmpty());

    EXPECT_EQ(HoverCell(unimplemented, 0, StateAttributesDialog::Column_AddToWatch), Qt::PointingHandCursor);
    EXPECT_EQ(HoverCell(unimplemented, 1, StateAttributesDialog::Column_CreateCall), Qt::ArrowCursor);
    EXPECT_EQ(HoverCell(unimplemented, 1, StateAttributesDialog::Column_ViewStack), Qt::PointingHandCursor);
    EXPECT_EQ(HoverCell(unimplemented, 1, StateAttributesDialog::Column_Type), Qt::ArrowCursor);
    StateAttributesDialog* width = Shown("Line width");
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(HoverCell(width, 0, StateAttributesDialog::Column_CreateCall), Qt::PointingHandCursor);
}

TEST_F(StateAttributesDialogInWorkbench, ViewStackShowsTheSameStackFromEveryRow)
{
    for (const char* group : { "Fog", "Lighting parameters" }) {
        StateAttributesDialog* dialog = Shown(group);
        ASSERT_NE(dialog, nullptr);
        QString label;
        QStringList rows, values;
        const std::vector<SeenBox> boxes = BoxesOf(
            [dialog]() { PressCell(dialog->GetTable(), 1, StateAttributesDialog::Column_ViewStack); },
            { BoxAnswers::As<AttributeStackDialog>([&](AttributeStackDialog* view) {
                label = view->findChild<QLabel*>()->text();
                QTableWidget* table = view->findChild<QTableWidget*>();
                rows = HeaderTexts(table, Qt::Vertical);
                values = ColumnTexts(table, 0);
                QTest::mouseClick(view->findChild<QPushButton*>(), Qt::LeftButton);
            }) });
        ASSERT_EQ(Titles(boxes), QStringList { "Attribute Stack Dialog" }) << group;
        EXPECT_EQ(label, QStringLiteral("Stack of attribute GL_LIGHTING"));
        EXPECT_EQ(rows, QStringList { "top/bottom:" });
        EXPECT_EQ(values, QStringList { "GL_TRUE" });
    }
}
