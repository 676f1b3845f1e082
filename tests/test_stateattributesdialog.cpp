// The state-attribute dialogs as the workbench builds them: the rows of a
// subject's dialog, the red value after a step, and the "Create call",
// "Add to watch" and "View stack" cells clicked with the mouse.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>

#include "core/OpenGLFunction.h"
#include "program/CallsModel.h"
#include "program/RenderingGLWidget.h"
#include "program/SelectCallDialog.h"
#include "state/StateAttribute.h"
#include "state/StateMachine.h"
#include "tests/CallsTestSupport.h"
#include "tests/EditorTestSupport.h"
#include "tests/ModalHelper.h"
#include "tests/ViewsTestSupport.h"
#include "ui/AttributeStackDialog.h"
#include "ui/StateAttributeDialogMap.h"
#include "ui/StateAttributesDialog.h"

using namespace ViewsTest;
using EditorTest::BoxAnswers;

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

// Moves the pointer over a cell, as mouse tracking reports it.
void HoverCell(QTableWidget* table, int row, int column)
{
    const QPoint pos = CellCentre(table, row, column);
    QMouseEvent move(QEvent::MouseMove, pos, table->viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &move);
}

int RowOf(const QTableWidget* table, const char* name)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == QLatin1String(name))
            return row;
    }
    return -1;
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
        if (!dialog)
            return nullptr;
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        return dialog;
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
    ASSERT_EQ(table->columnCount(), 7);
    QStringList headers;
    for (int column = 0; column < 7; ++column)
        headers << table->horizontalHeaderItem(column)->text();
    EXPECT_EQ(headers, (QStringList{ "Name", "Value", "Size", "Type", "Create call", "Add to watch", "View stack" }));
    EXPECT_EQ(ColumnTexts(table, 0), (QStringList{ "GL_FOG_MODE", "GL_FOG_COLOR", "GL_FOG_DENSITY", "GL_FOG_START",
                                                   "GL_FOG_END", "GL_FOG_INDEX" }));
    EXPECT_EQ(RowTexts(table, 0), (QStringList{ "GL_FOG_MODE", "GL_EXP ", "1", "GLint*", "Create call",
                                                "Add to watch", "View stack" }));
    EXPECT_EQ(RowTexts(table, 1).mid(0, 4), (QStringList{ "GL_FOG_COLOR", "0 0 0 0 ", "4", "GLfloat*" }));
    for (int row = 0; row < table->rowCount(); ++row) {
        EXPECT_EQ(TextColour(table, row, 0), QColor(Qt::black));
        EXPECT_EQ(TextColour(table, row, 1), QColor(Qt::red));
        EXPECT_EQ(TextColour(table, row, 2), QColor(Qt::red));
        EXPECT_EQ(TextColour(table, row, 3), QColor(Qt::black));
        for (int column = 4; column < 7; ++column) {
            EXPECT_EQ(TextColour(table, row, column), QColor(Qt::blue));
            EXPECT_TRUE(table->item(row, column)->font().underline());
        }
        for (int column = 0; column < 7; ++column)
            EXPECT_EQ(table->item(row, column)->flags(), Qt::NoItemFlags);
    }

    // Attributes without a setting function have a gray "Create call".
    StateAttributesDialog* unimplemented = Shown("NOT IMPLEMENTED");
    ASSERT_NE(unimplemented, nullptr);
    ASSERT_EQ(unimplemented->GetTable()->rowCount(), 12);
    EXPECT_EQ(TextColour(unimplemented->GetTable(), 0, StateAttributesDialog::Column_CreateCall), QColor(Qt::gray));

    // Between glBegin and glEnd a new showing gives the simulated values.
    fog->hide();
    StateMachine::GetInstance()->SetInsideBeginEnd(true);
    fog->show();
    EXPECT_EQ(table->item(2, 1)->text(), QStringLiteral("1 (Simulation)"));
    StateMachine::GetInstance()->SetInsideBeginEnd(false);
}

TEST_F(StateAttributesDialogInWorkbench, AfterAStepExactlyOneValueIsRed)
{
    editor->InsertCallAfter(CallsTest::MakeCall("glFogf", { "GL_FOG_DENSITY", "0.5" }));
    editor->InsertCallAfter(CallsTest::MakeCall("glFogf", { "GL_FOG_START", "2" }));
    editor->InsertCallAfter(CallsTest::MakeCall("glFinish"));
    StateAttributesDialog* fog = Shown("Fog");
    ASSERT_NE(fog, nullptr);
    QTableWidget* table = fog->GetTable();
    QAction* next = Action("&Next");

    next->trigger(); // start
    next->trigger(); // the density: glFogf re-reads density, start, end and index
    EXPECT_EQ(table->item(RowOf(table, "GL_FOG_DENSITY"), 1)->text(), QStringLiteral("0.5 "));
    EXPECT_EQ(RedValues(table), QVector<int>{ RowOf(table, "GL_FOG_INDEX") });

    // A watched attribute is read after the call: it is the one read last.
    watchDock->AddWatch(StateAttributeId_FogDensity);
    EXPECT_EQ(RedValues(table), QVector<int>{ RowOf(table, "GL_FOG_DENSITY") });
    next->trigger(); // the start
    EXPECT_EQ(table->item(RowOf(table, "GL_FOG_START"), 1)->text(), QStringLiteral("2 "));
    EXPECT_EQ(TextColour(table, RowOf(table, "GL_FOG_START"), 1), QColor(Qt::black));
    EXPECT_EQ(RedValues(table), QVector<int>{ RowOf(table, "GL_FOG_DENSITY") });
    EXPECT_EQ(TextColour(table, RowOf(table, "GL_FOG_DENSITY"), 2), QColor(Qt::red));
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
    EXPECT_EQ(RowTexts(watchTable, 0), (QStringList{ "GL_FOG_DENSITY", "1 ", "1", "GLfloat*" }));
    // Twice: two requests, one watch.
    PressCell(table, 2, StateAttributesDialog::Column_AddToWatch);
    EXPECT_EQ(relayed.count(), 2);
    EXPECT_EQ(watchTable->rowCount(), 1);
    PressCell(table, 0, StateAttributesDialog::Column_AddToWatch);
    EXPECT_EQ(ColumnTexts(watchTable, 0), (QStringList{ "GL_FOG_DENSITY", "GL_FOG_MODE" }));
    // The other cells request nothing.
    PressCell(table, 1, StateAttributesDialog::Column_Name);
    PressCell(table, 1, StateAttributesDialog::Column_Value);
    EXPECT_EQ(relayed.count(), 3);
}

TEST_F(StateAttributesDialogInWorkbench, CreateCallInsertsTheComposedCallBeforeTheCurrentLine)
{
    editor->InsertCallAfter(CallsTest::MakeCall("glFinish"));
    StateAttributesDialog* width = Shown("Line width");
    ASSERT_NE(width, nullptr);
    QString preset;
    BoxAnswers compose({ [&preset](QWidget* widget) {
        SelectCallDialog* dialog = qobject_cast<SelectCallDialog*>(widget);
        ASSERT_NE(dialog, nullptr) << widget->metaObject()->className();
        preset = dialog->GetFunction()->GetName();
        ASSERT_NE(dialog->GetValueLineEdit(0), nullptr);
        dialog->GetValueLineEdit(0)->setText(QStringLiteral("2.5"));
        dialog->accept();
    } });
    PressCell(width->GetTable(), 0, StateAttributesDialog::Column_CreateCall);
    ASSERT_EQ(compose.Count(), 1);
    EXPECT_EQ(preset, QStringLiteral("glLineWidth"));
    EXPECT_EQ(CallsTest::Lines(), (QStringList{ "glLineWidth( 2.5 );", "glFinish( );" }));
    // Only inserted: nothing ran.
    EXPECT_FALSE(editor->IsStateMachineRunning());

    // An argument that does not parse makes no call.
    BoxAnswers empty({ [](QWidget* widget) {
        SelectCallDialog* dialog = qobject_cast<SelectCallDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        dialog->GetValueLineEdit(0)->clear();
        dialog->accept();
    } });
    PressCell(width->GetTable(), 0, StateAttributesDialog::Column_CreateCall);
    ASSERT_EQ(empty.Count(), 1);
    // Cancel changes nothing either.
    BoxAnswers cancel({ BoxAnswers::Reject() });
    PressCell(width->GetTable(), 0, StateAttributesDialog::Column_CreateCall);
    ASSERT_EQ(cancel.Count(), 1);
    EXPECT_EQ(CallsTest::Lines(), (QStringList{ "glLineWidth( 2.5 );", "glFinish( );" }));
}

TEST_F(StateAttributesDialogInWorkbench, ALightRowPresetsItsEnableCall)
{
    StateAttributesDialog* lights = Shown("Lights flags");
    ASSERT_NE(lights, nullptr);
    ASSERT_EQ(lights->GetTable()->rowCount(), 8);
    QString function;
    QString argument;
    BoxAnswers compose({ [&function, &argument](QWidget* widget) {
        SelectCallDialog* dialog = qobject_cast<SelectCallDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        function = dialog->GetFunction()->GetName();
        argument = dialog->GetParamText(0);
        dialog->accept();
    } });
    PressCell(lights->GetTable(), 3, StateAttributesDialog::Column_CreateCall);
    ASSERT_EQ(compose.Count(), 1);
    EXPECT_EQ(function, QStringLiteral("glEnable"));
    EXPECT_EQ(argument, QStringLiteral("GL_LIGHT3"));
    EXPECT_EQ(CallsTest::Lines(), QStringList{ "glEnable( GL_LIGHT3 );" });
}

TEST_F(StateAttributesDialogInWorkbench, NoSetterMeansNoDialogAndTheArrowCursor)
{
    StateAttributesDialog* unimplemented = Shown("NOT IMPLEMENTED");
    ASSERT_NE(unimplemented, nullptr);
    QTableWidget* table = unimplemented->GetTable();
    std::shared_ptr<BoxAnswers> none = EditorTest::ExpectNoBox();
    PressCell(table, 0, StateAttributesDialog::Column_CreateCall);
    QTest::qWait(100);
    EXPECT_EQ(none->Count(), 0);
    EXPECT_TRUE(CallsTest::Lines().isEmpty());

    HoverCell(table, 0, StateAttributesDialog::Column_AddToWatch);
    EXPECT_EQ(unimplemented->cursor().shape(), Qt::PointingHandCursor);
    HoverCell(table, 1, StateAttributesDialog::Column_CreateCall);
    EXPECT_EQ(unimplemented->cursor().shape(), Qt::ArrowCursor);
    HoverCell(table, 1, StateAttributesDialog::Column_ViewStack);
    EXPECT_EQ(unimplemented->cursor().shape(), Qt::PointingHandCursor);
    HoverCell(table, 1, StateAttributesDialog::Column_Type);
    EXPECT_EQ(unimplemented->cursor().shape(), Qt::ArrowCursor);

    StateAttributesDialog* width = Shown("Line width");
    ASSERT_NE(width, nullptr);
    HoverCell(width->GetTable(), 0, StateAttributesDialog::Column_CreateCall);
    EXPECT_EQ(width->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(StateAttributesDialogInWorkbench, ViewStackShowsTheSameStackFromEveryRow)
{
    for (const char* group : { "Fog", "Lighting parameters" }) {
        StateAttributesDialog* dialog = Shown(group);
        ASSERT_NE(dialog, nullptr);
        QString label;
        QStringList rows;
        QStringList values;
        BoxAnswers stack({ [&](QWidget* widget) {
            AttributeStackDialog* view = qobject_cast<AttributeStackDialog*>(widget);
            ASSERT_NE(view, nullptr) << widget->metaObject()->className();
            EXPECT_EQ(view->windowTitle(), QStringLiteral("Attribute Stack Dialog"));
            label = view->findChild<QLabel*>()->text();
            QTableWidget* table = view->findChild<QTableWidget*>();
            for (int row = 0; row < table->rowCount(); ++row) {
                rows << table->verticalHeaderItem(row)->text();
                values << table->item(row, 0)->text();
            }
            QTest::mouseClick(view->findChild<QPushButton*>(), Qt::LeftButton);
        } });
        PressCell(dialog->GetTable(), 1, StateAttributesDialog::Column_ViewStack);
        ASSERT_EQ(stack.Count(), 1) << group;
        EXPECT_EQ(label, QStringLiteral("Stack of attribute GL_LIGHTING"));
        EXPECT_EQ(rows, QStringList{ "top/bottom:" });
        EXPECT_EQ(values, QStringList{ "GL_TRUE" });
    }
}
