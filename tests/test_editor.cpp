// The call-list editor under Xvfb with real key and mouse events: its
// actions, stepping with the arrow and the end and error boxes, the selection
// of lines, the editing commands with the stop question, and a text that
// always shows the model.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>

#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "program/RegionDialog.h"
#include "program/SelectCallDialog.h"
#include "program/WriteCallDialog.h"
#include "tests/EditorTestSupport.h"

using namespace EditorTest;

namespace {

const char* const FinishedTitle = "OpenGL Program Finished!";
const char* const InvalidTitle = "OpenGL State Machine - Invalid State!";
const char* const StopText = "This action will stop state machine.\nAre you sure you want to proceed?";

// Picks a function without parameters in the select call dialog and accepts.
BoxAnswers::Answer ChooseFunction(const QString& name, QString* presetName = nullptr)
{
    return [name, presetName](QWidget* widget) {
        SelectCallDialog* dialog = qobject_cast<SelectCallDialog*>(widget);
        ASSERT_NE(dialog, nullptr) << widget->metaObject()->className();
        if (presetName)
            *presetName = dialog->GetFunction()->GetName();
        dialog->SetFunction(OpenGLFunctionRegistry::GetInstance()->FindByName(name));
        dialog->accept();
    };
}

bool LastBool(const QSignalSpy& spy)
{
    return !spy.isEmpty() && spy.last().at(0).toBool();
}

} // namespace

class CallsPlainTextEditTest : public EditorFixture
{
protected:
    // Starts the machine and steps until the given call is current.
    void RunTo(int line)
    {
        editor->PlayNext();
        while (editor->GetCurrentCall() != line && editor->GetCurrentCall() != -1)
            editor->PlayNext();
        ASSERT_EQ(editor->GetCurrentCall(), line);
    }

    QList<QAction*> Actions() const
    {
        return { editor->GetInsertCallAction(), editor->GetRemoveCallAction(), editor->GetModifyCallAction(),
                 editor->GetWriteCallAction(),  editor->GetMoveUpAction(),     editor->GetMoveDownAction(),
                 editor->GetRegionAction(),     editor->GetUnregionAction() };
    }
};

// ------------------------------------------------------------------ construction and actions

TEST_F(CallsPlainTextEditTest, StartsEmptyStoppedAndReadOnly)
{
    EXPECT_TRUE(editor->isReadOnly());
    EXPECT_EQ(editor->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(editor->document()->defaultFont().pointSize(), 13);
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_FALSE(editor->IsStateMachineRunning());
    EXPECT_TRUE(editor->IsEmpty());
    EXPECT_FALSE(StateMachine::GetInstance()->IsRunning());
    EXPECT_EQ(editor->document()->blockCount(), 1);
    EXPECT_EQ(editor->toPlainText(), QString());
    EXPECT_EQ(CallsPlainTextEdit::CallsLeftAreaWidth(), 50);
    EXPECT_EQ(editor->viewport()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(editor->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(CallsPlainTextEditTest, ActionsHaveTheirTextsIconsTipsAndInitialStates)
{
    const char* const texts[] = { "&Insert Call", "&Remove Call", "&Modify Call", "&Write Call",
                                  "Move Call &Up", "Move Call &Down", "Re&gion",     "&Unregion" };
    const char* const tips[] = { "Creates and inserts new call", "Removes selected call", "Modifys selected call",
                                 "Write call", "Moves call up", "Moves call down", "Moves selected calls to region",
                                 "Removes region" };
    const bool enabled[] = { true, false, false, true, false, false, false, false };
    const QList<QAction*> actions = Actions();
    for (int i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(actions[i]->text(), QString::fromLatin1(texts[i]));
        EXPECT_EQ(actions[i]->statusTip(), QString::fromLatin1(tips[i]));
        EXPECT_EQ(actions[i]->isEnabled(), enabled[i]);
        EXPECT_FALSE(actions[i]->icon().isNull());
        EXPECT_FALSE(actions[i]->icon().pixmap(32, 32).isNull());
        EXPECT_EQ(actions[i]->parent(), editor);
    }
    // Every icon the editor and its margin name is a 32x32 picture.
    for (const char* name : { "addAfter", "remove", "change", "write", "up", "down", "region", "unregion",
                              "breakpoint", "nextCall" }) {
        const QImage image(QStringLiteral(":/icons32/") + QLatin1String(name), "PNG");
        EXPECT_EQ(image.size(), QSize(32, 32)) << name;
    }
}

TEST_F(CallsPlainTextEditTest, EmptyAndStateSignalsDriveTheActions)
{
    QSignalSpy empty(editor, &CallsPlainTextEdit::Empty);
    AddCall("glLoadIdentity");
    ASSERT_FALSE(empty.isEmpty());
    EXPECT_FALSE(LastBool(empty));
    for (QAction* action : { editor->GetRemoveCallAction(), editor->GetModifyCallAction(),
                             editor->GetMoveUpAction(), editor->GetMoveDownAction() })
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();

    editor->PlayNext();
    EXPECT_FALSE(editor->GetWriteCallAction()->isEnabled());
    editor->Reset();
    EXPECT_TRUE(editor->GetWriteCallAction()->isEnabled());

    editor->RemoveSelectedCall();
    EXPECT_TRUE(LastBool(empty));
    for (QAction* action : { editor->GetRemoveCallAction(), editor->GetModifyCallAction(),
                             editor->GetMoveUpAction(), editor->GetMoveDownAction() })
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    EXPECT_TRUE(editor->GetInsertCallAction()->isEnabled());
}

// ------------------------------------------------------------------ stepping

TEST_F(CallsPlainTextEditTest, FirstStepOnlyStartsTheMachine)
{
    AddColorCalls(3);
    QSignalSpy status(editor, &CallsPlainTextEdit::StateMachineStatusChanged);
    QPointer<RenderingGLWidget> before = RenderingGLWidget::Singleton();

    editor->PlayNext();
    ASSERT_EQ(status.count(), 2);
    EXPECT_FALSE(status.at(0).at(0).toBool());
    EXPECT_TRUE(status.at(1).at(0).toBool());
    EXPECT_TRUE(before.isNull()) << "a start gives a fresh rendering widget";
    EXPECT_TRUE(StateMachine::GetInstance()->IsRunning());
    EXPECT_EQ(editor->GetCurrentCall(), 0);
    EXPECT_TRUE(editor->IsStateMachineRunning());
    EXPECT_EQ(CurrentColor(), (std::array<GLfloat, 4> { 1, 1, 1, 1 })) << "nothing ran";
    EXPECT_EQ(MarkAt(0), Mark_Arrow);
    EXPECT_EQ(MarkAt(1), Mark_None);
}

TEST_F(CallsPlainTextEditTest, NextRunsOneCallAndMovesTheArrow)
{
    AddColorCalls(3);
    editor->PlayNext();
    editor->PlayNext();
    EXPECT_EQ(editor->GetCurrentCall(), 1);
    EXPECT_EQ(CurrentColor(), Red(0.0f));
    EXPECT_EQ(MarkAt(0), Mark_None);
    EXPECT_EQ(MarkAt(1), Mark_Arrow);
    ASSERT_NE(editor->GetLastExecutedCall(), nullptr);
    EXPECT_EQ(editor->GetLastExecutedCall(), model->GetCall(0));

    editor->PlayNext();
    EXPECT_EQ(editor->GetCurrentCall(), 2);
    EXPECT_EQ(CurrentColor(), Red(0.01f));
    EXPECT_EQ(MarkAt(1), Mark_None);
    EXPECT_EQ(MarkAt(2), Mark_Arrow);
    ExpectTextInLine();
}

TEST_F(CallsPlainTextEditTest, LastStepShowsTheFinishBoxAndLeavesTheMachineRunning)
{
    AddColorCalls(2);
    RunTo(1);
    QSignalSpy status(editor, &CallsPlainTextEdit::StateMachineStatusChanged);
    BoxAnswers boxes({ BoxAnswers::Press(QMessageBox::Ok) });
    editor->PlayNext();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Seen()[0].title, QString::fromLatin1(FinishedTitle));
    EXPECT_EQ(boxes.Seen()[0].text,
              QStringLiteral("Final call of OpenGL program is executed! OpenGL state machine will remain active.\n"
                             " You can stop state machine by clicking \"Stop\" action.\n"
                             " By starting new OpenGL program, state machine will be automatically restarted."));
    EXPECT_EQ(CurrentColor(), Red(0.01f));
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_FALSE(editor->IsStateMachineRunning());
    EXPECT_TRUE(StateMachine::GetInstance()->IsRunning()) << "reaching the end stops nothing";
    EXPECT_EQ(status.count(), 0);
    EXPECT_EQ(MarkAt(0), Mark_None);
    EXPECT_EQ(MarkAt(1), Mark_None);

    // The next step starts a new run and executes nothing.
    editor->PlayNext();
    EXPECT_EQ(status.count(), 2);
    EXPECT_EQ(editor->GetCurrentCall(), 0);
    EXPECT_EQ(CurrentColor(), (std::array<GLfloat, 4> { 1, 1, 1, 1 }));
}

TEST_F(CallsPlainTextEditTest, FinishBoxHasDontShowAgainWhichHoldsAndOkWhichDoesNot)
{
    AddColorCalls(1);
    editor->PlayNext();
    {
        std::vector<QString> buttons;
        BoxAnswers boxes({ [&buttons](QWidget* widget) {
            QMessageBox* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons())
                buttons.push_back(button->text());
            box->button(QMessageBox::Ok)->click();
        } });
        editor->PlayNext();
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(buttons.size(), 2u);
        EXPECT_NE(std::find(buttons.begin(), buttons.end(), QStringLiteral("Don't show again")), buttons.end());
    }
    // After OK the end is announced again.
    editor->PlayNext();
    {
        BoxAnswers boxes({ BoxAnswers::Click(QStringLiteral("Don't show again")) });
        editor->PlayNext();
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Seen()[0].title, QString::fromLatin1(FinishedTitle));
    }
    for (int run = 0; run < 2; ++run) {
        editor->PlayNext();
        std::shared_ptr<BoxAnswers> none = ExpectNoBox();
        editor->PlayNext();
        EXPECT_EQ(editor->GetCurrentCall(), -1);
        EXPECT_EQ(none->Count(), 0) << "run " << run;
    }
    // The explicit announcement obeys the choice too.
    std::shared_ptr<BoxAnswers> none = ExpectNoBox();
    editor->ShowProgramFinished();
    EXPECT_EQ(none->Count(), 0);
}

TEST_F(CallsPlainTextEditTest, RecordedErrorIsShownAfterEveryStepUntilTheNextStop)
{
    AddCall("glPopMatrix");
    AddColorCalls(2);
    editor->PlayNext();
    const QString underflow = QStringLiteral(
        "GL_STACK_UNDERFLOW\nThis command would cause a stack underflow. The offending command is ignored and has no "
        "other side effect than to set the error flag.");
    {
        BoxAnswers boxes({ BoxAnswers::Press(QMessageBox::Ok) });
        editor->PlayNext();
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Seen()[0].title, QString::fromLatin1(InvalidTitle));
        EXPECT_EQ(boxes.Seen()[0].text, underflow);
    }
    {
        // A later step of the same run reports it again.
        BoxAnswers boxes({ BoxAnswers::Press(QMessageBox::Ok) });
        editor->PlayNext();
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Seen()[0].text, underflow);
    }
    {
        // At the end: the finish box first, then the error.
        BoxAnswers boxes({ BoxAnswers::Press(QMessageBox::Ok), BoxAnswers::Press(QMessageBox::Ok) });
        editor->PlayNext();
        ASSERT_EQ(boxes.Count(), 2);
        EXPECT_EQ(boxes.Seen()[0].title, QString::fromLatin1(FinishedTitle));
        EXPECT_EQ(boxes.Seen()[1].title, QString::fromLatin1(InvalidTitle));
    }
    // A new run drops the error: its first call steps are quiet until the
    // failing call runs again.
    editor->PlayNext();
    EXPECT_EQ(model->GetError(), nullptr);
    model->MoveItemDown(0);
    model->MoveItemDown(1);
    editor->RefreshText();
    std::shared_ptr<BoxAnswers> none = ExpectNoBox();
    editor->PlayNext();
    EXPECT_EQ(none->Count(), 0);
}

TEST_F(CallsPlainTextEditTest, ResetStopsTheMachineAndDropsTheError)
{
    AddCall("glPopMatrix");
    AddColorCalls(2);
    editor->PlayNext();
    {
        BoxAnswers boxes({ BoxAnswers::Press(QMessageBox::Ok) });
        editor->PlayNext();
        ASSERT_EQ(boxes.Count(), 1);
    }
    ASSERT_NE(model->GetError(), nullptr);
    QSignalSpy status(editor, &CallsPlainTextEdit::StateMachineStatusChanged);
    QPointer<RenderingGLWidget> before = RenderingGLWidget::Singleton();
    editor->Reset();
    ASSERT_EQ(status.count(), 1);
    EXPECT_FALSE(status.at(0).at(0).toBool());
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_FALSE(StateMachine::GetInstance()->IsRunning());
    EXPECT_EQ(model->GetError(), nullptr);
    EXPECT_TRUE(before.isNull());
    EXPECT_EQ(MarkAt(1), Mark_None);
    EXPECT_EQ(model->Count(), 3);
}

TEST_F(CallsPlainTextEditTest, ContinueStopsAtTheNextBreakpointAndNextFlushAtGlFinish)
{
    AddColorCalls(3);
    AddCall("glFinish");
    AddColorCalls(2);
    model->ToggleBreakpoint(2);
    editor->PlayContinue();
    EXPECT_EQ(editor->GetCurrentCall(), 0);
    editor->PlayContinue();
    EXPECT_EQ(editor->GetCurrentCall(), 2);
    EXPECT_EQ(CurrentColor(), Red(0.01f));
    EXPECT_EQ(MarkAt(2), Mark_ArrowOverBreakpoint);
    editor->PlayNextFlush();
    EXPECT_EQ(editor->GetCurrentCall(), 3);
    EXPECT_EQ(CurrentColor(), Red(0.02f));
    EXPECT_EQ(MarkAt(2), Mark_Breakpoint);
    EXPECT_EQ(MarkAt(3), Mark_Arrow);
    BoxAnswers boxes({ BoxAnswers::Press(QMessageBox::Ok) });
    editor->PlayNextFlush();
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_EQ(CurrentColor(), Red(0.01f));
}

TEST_F(CallsPlainTextEditTest, StepIntoARegionShowsItsCalls)
{
    AddColorCalls(4);
    model->MakeRegion(1, 2, QStringLiteral("inner"));
    model->MakeRegion(1, 2, QStringLiteral("outer"));
    editor->RefreshText();
    ASSERT_EQ(ModelLines(), QStringList({ "glColor4f( 0, 0, 0, 1 );", "{outer}" }));
    ExpectTextInLine();
    editor->PlayNext();
    editor->PlayNext();
    EXPECT_EQ(editor->GetCurrentCall(), 1);
    // Arriving at line 1 on the next step dissolves both levels.
    editor->PlayNext();
    EXPECT_EQ(editor->GetCurrentCall(), 2);
    EXPECT_EQ(CurrentColor(), Red(0.01f));
    EXPECT_EQ(model->Count(), 4);
    ExpectTextInLine();
    EXPECT_EQ(Block(1).text(), QStringLiteral("glColor4f( 0.01, 0, 0, 1 );"));
}

TEST_F(CallsPlainTextEditTest, StepOnAnEmptyProgramDoesNothing)
{
    QSignalSpy status(editor, &CallsPlainTextEdit::StateMachineStatusChanged);
    std::shared_ptr<BoxAnswers> none = ExpectNoBox();
    editor->PlayNext();
    editor->PlayContinue();
    editor->PlayNextFlush();
    EXPECT_EQ(none->Count(), 0);
    EXPECT_EQ(status.count(), 0);
    EXPECT_EQ(editor->GetCurrentCall(), -1);
}

TEST_F(CallsPlainTextEditTest, StepPastTheEndAfterRemovalsEndsTheRunWithoutRunningAnything)
{
    AddColorCalls(4);
    RunTo(3);
    const std::array<GLfloat, 4> before = CurrentColor();
    // Remove the last two lines while running: nothing asks, the current call
    // stays at 3, which is now past the end.
    ClickLine(2);
    ClickLine(3, Qt::Key_Shift);
    editor->RemoveSelectedCall();
    ASSERT_EQ(model->Count(), 2);
    EXPECT_EQ(editor->GetCurrentCall(), 3);

    BoxAnswers boxes({ BoxAnswers::Press(QMessageBox::Ok) });
    editor->PlayNext();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Seen()[0].title, QString::fromLatin1(FinishedTitle));
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_EQ(CurrentColor(), before);
    // And the following step starts a new run as usual.
    editor->PlayContinue();
    EXPECT_EQ(editor->GetCurrentCall(), 0);
}

TEST_F(CallsPlainTextEditTest, ExecuteStartsAStoppedMachineAndRunsTheCallAtOnce)
{
    QSignalSpy empty(editor, &CallsPlainTextEdit::Empty);
    BoxAnswers boxes({ BoxAnswers::Press(QMessageBox::Ok) });
    editor->Execute(CallsTest::MakeCall("glColor4f", { "0.5", "0", "0", "1" }));
    EXPECT_EQ(boxes.Count(), 1) << "the call was the program's last";
    EXPECT_EQ(CurrentColor(), Red(0.5f));
    EXPECT_EQ(model->Count(), 1);
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_FALSE(LastBool(empty));

    // Running, it goes in before the current call, which stays next.
    AddColorCalls(2);
    RunTo(1);
    editor->Execute(CallsTest::MakeCall("glColor4f", { "0.25", "0", "0", "1" }));
    EXPECT_EQ(CurrentColor(), Red(0.25f));
    EXPECT_EQ(editor->GetCurrentCall(), 2);
    EXPECT_EQ(model->Count(), 4);
    EXPECT_EQ(Block(1).text(), QStringLiteral("glColor4f( 0.25, 0, 0, 1 );"));
    ExpectTextInLine();
}

// ------------------------------------------------------------------ selection

TEST_F(CallsPlainTextEditTest, ShiftClickSelectsARangeAndAPlainClickOneLine)
{
    AddColorCalls(6);
    QSignalSpy multi(editor, &CallsPlainTextEdit::MultiSelected);
    QSignalSpy region(editor, &CallsPlainTextEdit::RegionSelected);
    ClickLine(1);
    EXPECT_FALSE(LastBool(multi));
    ClickLine(4, Qt::Key_Shift);
    EXPECT_TRUE(editor->IsMultiSelected());
    EXPECT_TRUE(LastBool(multi));
    EXPECT_FALSE(LastBool(region));
    EXPECT_EQ(editor->extraSelections().size(), 4);
    EXPECT_TRUE(editor->GetRegionAction()->isEnabled());
    QStringList lines;
    editor->GetSelectedLinesText(lines);
    EXPECT_EQ(lines, ModelLines().mid(1, 4));
    const QColor highlight(30, 144, 225);
    for (const QTextEdit::ExtraSelection& selection : editor->extraSelections()) {
        EXPECT_EQ(selection.format.background().color(), highlight);
        EXPECT_EQ(selection.format.foreground().color(), QColor(Qt::white));
        EXPECT_TRUE(selection.format.property(QTextFormat::FullWidthSelection).toBool());
    }

    ClickLine(2);
    EXPECT_FALSE(editor->IsMultiSelected());
    EXPECT_FALSE(LastBool(multi));
    EXPECT_EQ(editor->extraSelections().size(), 1);
    EXPECT_EQ(editor->extraSelections()[0].cursor.blockNumber(), 2);
    EXPECT_FALSE(editor->GetRegionAction()->isEnabled());
    editor->GetSelectedLinesText(lines);
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(CallsPlainTextEditTest, SpaceHeldSelectsUpwardsAndTheAnchorStays)
{
    AddColorCalls(6);
    ClickLine(4);
    ClickLine(1, Qt::Key_Space);
    EXPECT_TRUE(editor->IsMultiSelected());
    QStringList lines;
    editor->GetSelectedLinesText(lines);
    EXPECT_EQ(lines, ModelLines().mid(1, 4));
    // The range grows from the same anchor.
    ClickLine(5, Qt::Key_Space);
    editor->GetSelectedLinesText(lines);
    EXPECT_EQ(lines, ModelLines().mid(4, 2));
    // Without the key held a click chooses one line again.
    ClickLine(0);
    EXPECT_FALSE(editor->IsMultiSelected());
}

TEST_F(CallsPlainTextEditTest, ShiftClickOnTheAnchorHighlightsItAloneAndKeepsTheFlag)
{
    AddColorCalls(5);
    ClickLine(1);
    ClickLine(3, Qt::Key_Shift);
    ASSERT_TRUE(editor->IsMultiSelected());
    ClickLine(1, Qt::Key_Shift);
    EXPECT_EQ(editor->extraSelections().size(), 1);
    EXPECT_TRUE(editor->IsMultiSelected());
}

TEST_F(CallsPlainTextEditTest, DraggingSelectsNothing)
{
    AddColorCalls(5);
    QTest::mousePress(editor->viewport(), Qt::LeftButton, Qt::NoModifier, LineCentre(0));
    QMouseEvent move(QEvent::MouseMove, LineCentre(3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->viewport(), &move);
    QTest::mouseRelease(editor->viewport(), Qt::LeftButton, Qt::NoModifier, LineCentre(3));
    EXPECT_FALSE(editor->textCursor().hasSelection());
    EXPECT_EQ(AnchorLine(), 0);
    EXPECT_FALSE(editor->IsMultiSelected());
}

TEST_F(CallsPlainTextEditTest, ClickOnARegionLineSelectsTheRegion)
{
    AddColorCalls(4);
    model->MakeRegion(1, 2, QStringLiteral("r"));
    editor->RefreshText();
    QSignalSpy region(editor, &CallsPlainTextEdit::RegionSelected);
    ClickLine(1);
    EXPECT_TRUE(LastBool(region));
    EXPECT_TRUE(editor->GetUnregionAction()->isEnabled());
    EXPECT_EQ(editor->GetSelectedCall(), nullptr);
    ClickLine(0);
    EXPECT_FALSE(LastBool(region));
    EXPECT_FALSE(editor->GetUnregionAction()->isEnabled());
    EXPECT_EQ(editor->GetSelectedCall(), model->GetCall(0));
}

TEST_F(CallsPlainTextEditTest, HighlightFirstVisibleLineMarksTheTopLine)
{
    AddColorCalls(60);
    editor->verticalScrollBar()->setValue(20);
    editor->HighlightFirstVisibleLine();
    ASSERT_EQ(editor->extraSelections().size(), 1);
    const QTextEdit::ExtraSelection selection = editor->extraSelections()[0];
    EXPECT_EQ(selection.cursor.blockNumber(), 20);
    EXPECT_EQ(selection.format.background().color(), QColor(Qt::yellow).lighter(160));
}

TEST_F(CallsPlainTextEditTest, ContextMenuChoosesTheLineAndOffersTheEightActions)
{
    AddColorCalls(4);
    QStringList seen;
    QTimer::singleShot(100, [&seen]() {
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            seen.append(action->text());
        menu->close();
    });
    editor->ShowContextMenu(LineCentre(2));
    EXPECT_EQ(AnchorLine(), 2);
    EXPECT_EQ(seen, QStringList({ "&Insert Call", "&Remove Call", "&Modify Call", "&Write Call", "Move Call &Up",
                                  "Move Call &Down", "Re&gion", "&Unregion" }));
}

// ------------------------------------------------------------------ composing commands

TEST_F(CallsPlainTextEditTest, InsertOnAnEmptyListAppendsAndEnablesTheLineCommands)
{
    QSignalSpy empty(editor, &CallsPlainTextEdit::Empty);
    BoxAnswers boxes({ ChooseFunction("glLoadIdentity") });
    editor->ProcessAddingCallAfter();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Seen()[0].className, QStringLiteral("SelectCallDialog"));
    EXPECT_EQ(ModelLines(), QStringList({ "glLoadIdentity( );" }));
    EXPECT_FALSE(LastBool(empty));
    EXPECT_TRUE(editor->GetRemoveCallAction()->isEnabled());
    ExpectTextInLine();
}

TEST_F(CallsPlainTextEditTest, InsertedCallsFollowOneAnotherAfterTheAnchor)
{
    AddColorCalls(3);
    ClickLine(0);
    for (const char* name : { "glLoadIdentity", "glPushMatrix", "glPopMatrix" }) {
        BoxAnswers boxes({ ChooseFunction(name) });
        editor->GetInsertCallAction()->trigger();
        ASSERT_EQ(boxes.Count(), 1);
    }
    EXPECT_EQ(ModelLines().mid(1, 3),
              QStringList({ "glLoadIdentity( );", "glPushMatrix( );", "glPopMatrix( );" }));
    EXPECT_EQ(AnchorLine(), 3);
    ExpectTextInLine();
}

TEST_F(CallsPlainTextEditTest, InsertWithAnArgumentThatDoesNotParseChangesNothing)
{
    AddColorCalls(2);
    const QStringList before = ModelLines();
    BoxAnswers boxes({ [](QWidget* widget) {
        SelectCallDialog* dialog = qobject_cast<SelectCallDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        dialog->SetFunction(OpenGLFunctionRegistry::GetInstance()->FindByName("glColor4f"));
        ASSERT_NE(dialog->GetValueLineEdit(2), nullptr);
        dialog->GetValueLineEdit(2)->setText(QStringLiteral("not a number"));
        dialog->accept();
    } });
    editor->ProcessAddingCallAfter();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(ModelLines(), before);
}

TEST_F(CallsPlainTextEditTest, RejectedDialogsChangeNothing)
{
    AddColorCalls(2);
    const QStringList before = ModelLines();
    {
        BoxAnswers boxes({ BoxAnswers::Reject() });
        editor->ProcessAddingCallAfter();
        EXPECT_EQ(boxes.Count(), 1);
    }
    {
        BoxAnswers boxes({ BoxAnswers::Reject() });
        editor->ProcessReplacingCurrentcall();
        EXPECT_EQ(boxes.Count(), 1);
    }
    {
        BoxAnswers boxes({ BoxAnswers::Reject() });
        editor->ProcessWritingCall();
        EXPECT_EQ(boxes.Count(), 1);
    }
    EXPECT_EQ(ModelLines(), before);
}

TEST_F(CallsPlainTextEditTest, InsertWhileRunningAsksOnlyBeforeTheCurrentCall)
{
    AddColorCalls(5);
    RunTo(3);
    // After the current call: no question.
    ClickLine(3);
    {
        BoxAnswers boxes({ ChooseFunction("glLoadIdentity") });
        editor->ProcessAddingCallAfter();
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Seen()[0].className, QStringLiteral("SelectCallDialog"));
    }
    EXPECT_EQ(Block(4).text(), QStringLiteral("glLoadIdentity( );"));
    EXPECT_EQ(editor->GetCurrentCall(), 3);

    // Before it: the question first; No changes nothing and opens no dialog.
    ClickLine(2);
    const QStringList before = ModelLines();
    {
        BoxAnswers boxes({ BoxAnswers::Press(QMessageBox::No) });
        editor->ProcessAddingCallAfter();
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Seen()[0].title, QStringLiteral("Warning!"));
        EXPECT_EQ(boxes.Seen()[0].text, QString::fromLatin1(StopText));
    }
    EXPECT_EQ(ModelLines(), before);
    EXPECT_EQ(editor->GetCurrentCall(), 3);

    // Yes stops the machine before the dialog opens.
    bool stoppedWhenDialogOpened = false;
    {
        BoxAnswers boxes({ BoxAnswers::Press(QMessageBox::Yes), [this, &stoppedWhenDialogOpened](QWidget* widget) {
                              stoppedWhenDialogOpened = editor->GetCurrentCall() == -1;
                              ChooseFunction("glPushMatrix")(widget);
                          } });
        editor->ProcessAddingCallAfter();
        ASSERT_EQ(boxes.Count(), 2);
    }
    EXPECT_TRUE(stoppedWhenDialogOpened);
    EXPECT_FALSE(StateMachine::GetInstance()->IsRunning());
    EXPECT_EQ(Block(3).text(), QStringLiteral("glPushMatrix( );"));
    ExpectTextInLine();
}

TEST_F(CallsPlainTextEditTest, ModifyIsPresetWithTheLineAndReplacesItWithoutItsBreakpoint)
{
    AddColorCalls(2);
    AddCall("glPushMatrix");
    ClickLine(2);
    editor->ToggleBreakpoint();
    ASSERT_EQ(Breakpoints(), QVector<int>({ 2 }));
    QString preset;
    BoxAnswers boxes({ ChooseFunction("glLoadIdentity", &preset) });
    editor->GetModifyCallAction()->trigger();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(preset, QStringLiteral("glPushMatrix"));
    EXPECT_EQ(model->Count(), 3);
    EXPECT_EQ(Block(2).text(), QStringLiteral("glLoadIdentity( );"));
    EXPECT_TRUE(Breakpoints().isEmpty());
    EXPECT_EQ(AnchorLine(), 2);
    ExpectTextInLine();
}

TEST_F(CallsPlainTextEditTest, DoubleClickOpensTheLineForModification)
{
    AddCall("glPushMatrix");
    AddCall("glPopMatrix");
    QString preset;
    BoxAnswers boxes({ ChooseFunction("glLoadIdentity", &preset) });
    QTest::mouseDClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, LineCentre(1));
    ASSERT_GE(boxes.Count(), 1);
    EXPECT_EQ(preset, QStringLiteral("glPopMatrix"));
    EXPECT_EQ(ModelLines(), QStringList({ "glPushMatrix( );", "glLoadIdentity( );" }));
}

TEST_F(CallsPlainTextEditTest, ModifyAsksOnlyBeforeTheCurrentCallAndNeverOpensARegion)
{
    AddColorCalls(5);
    RunTo(2);
    // The current call itself: no question.
    ClickLine(2);
    {
        BoxAnswers boxes({ ChooseFunction("glLoadIdentity") });
        editor->ProcessReplacingCurrentcall();
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Seen()[0].className, QStringLiteral("SelectCallDialog"));
    }
    EXPECT_EQ(Block(2).text(), QStringLiteral("glLoadIdentity( );"));
    EXPECT_EQ(editor->GetCurrentCall(), 2);

    // A region line opens no dialog (the machine is stopped by then).
    editor->Reset();
    model->MakeRegion(3, 4, QStringLiteral("r"));
    editor->RefreshText();
    ClickLine(3);
    std::shared_ptr<BoxAnswers> none = ExpectNoBox();
    editor->ProcessReplacingCurrentcall();
    EXPECT_EQ(none->Count(), 0);
    EXPECT_EQ(Block(3).text(), QStringLiteral("{r}"));
}

TEST_F(CallsPlainTextEditTest, WriteCallIsPrefilledAndInsertsAfterTheLine)
{
    AddCall("glColor4f", { "1", "0", "0.5", "1" });
    AddCall("glLoadIdentity");
    ClickLine(0);
    QString prefilled;
    BoxAnswers boxes({ [&prefilled](QWidget* widget) {
        WriteCallDialog* dialog = qobject_cast<WriteCallDialog*>(widget);
        ASSERT_NE(dialog, nullptr) << widget->metaObject()->className();
        EXPECT_EQ(dialog->parentWidget(), nullptr);
        prefilled = dialog->GetLineEdit()->text();
        QMetaObject::invokeMethod(dialog, "ValidateAndAccept");
    } });
    editor->GetWriteCallAction()->trigger();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(prefilled, QStringLiteral("glColor4f( 1, 0, 0.5, 1 );"));
    EXPECT_EQ(ModelLines(), QStringList({ "glColor4f( 1, 0, 0.5, 1 );", "glColor4f( 1, 0, 0.5, 1 );",
                                          "glLoadIdentity( );" }));
    EXPECT_EQ(AnchorLine(), 1);
    ExpectTextInLine();
}

TEST_F(CallsPlainTextEditTest, WriteCallOnARegionLineStartsEmpty)
{
    AddColorCalls(3);
    model->MakeRegion(0, 1, QStringLiteral("r"));
    editor->RefreshText();
    ClickLine(0);
    QString prefilled = QStringLiteral("unset");
    BoxAnswers boxes({ [&prefilled](QWidget* widget) {
        WriteCallDialog* dialog = qobject_cast<WriteCallDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        prefilled = dialog->GetLineEdit()->text();
        dialog->GetLineEdit()->setText(QStringLiteral("glFinish();"));
        QMetaObject::invokeMethod(dialog, "ValidateAndAccept");
    } });
    editor->ProcessWritingCall();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(prefilled, QString());
    EXPECT_EQ(ModelLines(), QStringList({ "{r}", "glFinish( );", "glColor4f( 0.02, 0, 0, 1 );" }));
}

TEST_F(CallsPlainTextEditTest, MoveUpAndDownCarryTheBreakpointAndTheCursor)
{
    AddColorCalls(4);
    ClickLine(2);
    editor->ToggleBreakpoint();
    editor->GetMoveUpAction()->trigger();
    EXPECT_EQ(Block(1).text(), QStringLiteral("glColor4f( 0.02, 0, 0, 1 );"));
    EXPECT_EQ(AnchorLine(), 1);
    EXPECT_EQ(Breakpoints(), QVector<int>({ 1 }));
    editor->GetMoveUpAction()->trigger();
    editor->GetMoveUpAction()->trigger();
    EXPECT_EQ(AnchorLine(), 0);
    EXPECT_EQ(Breakpoints(), QVector<int>({ 0 }));
    for (int i = 0; i < 5; ++i)
        editor->GetMoveDownAction()->trigger();
    EXPECT_EQ(AnchorLine(), 3);
    EXPECT_EQ(Breakpoints(), QVector<int>({ 3 }));
    EXPECT_EQ(ModelLines(), QStringList({ "glColor4f( 0, 0, 0, 1 );", "glColor4f( 0.01, 0, 0, 1 );",
                                          "glColor4f( 0.03, 0, 0, 1 );", "glColor4f( 0.02, 0, 0, 1 );" }));
    EXPECT_EQ(MarkAt(3), Mark_Breakpoint);
    ExpectTextInLine();
}

TEST_F(CallsPlainTextEditTest, MovingWhileRunningAsksWhenItWouldTouchTheCallsThatRan)
{
    AddColorCalls(6);
    RunTo(3);
    ClickLine(4);
    const QStringList before = ModelLines();
    {
        // 4 - 1 is not above 3: moving up asks; No keeps everything.
        BoxAnswers boxes({ BoxAnswers::Press(QMessageBox::No) });
        editor->ProcessMovingCallUp();
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Seen()[0].text, QString::fromLatin1(StopText));
    }
    EXPECT_EQ(ModelLines(), before);
    EXPECT_EQ(editor->GetCurrentCall(), 3);
    {
        std::shared_ptr<BoxAnswers> none = ExpectNoBox();
        editor->ProcessMovingCallDown();
        EXPECT_EQ(none->Count(), 0);
    }
    EXPECT_EQ(Block(5).text(), before[4]);
    EXPECT_EQ(editor->GetCurrentCall(), 3);
    {
        // Yes stops the machine and moves the call.
        ClickLine(3);
        BoxAnswers boxes({ BoxAnswers::Press(QMessageBox::Yes) });
        editor->ProcessMovingCallUp();
        ASSERT_EQ(boxes.Count(), 1);
    }
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_EQ(Block(2).text(), before[3]);
}

// ------------------------------------------------------------------ commands on the selected lines

TEST_F(CallsPlainTextEditTest, RemoveTakesTheLineOrTheRangeOut)
{
    AddColorCalls(6);
    ClickLine(1);
    editor->GetRemoveCallAction()->trigger();
    EXPECT_EQ(model->Count(), 5);
    EXPECT_EQ(Block(1).text(), QStringLiteral("glColor4f( 0.02, 0, 0, 1 );"));
    EXPECT_EQ(AnchorLine(), 1);

    ClickLine(3);
    ClickLine(1, Qt::Key_Shift);
    editor->RemoveSelectedCall();
    EXPECT_EQ(ModelLines(), QStringList({ "glColor4f( 0, 0, 0, 1 );", "glColor4f( 0.05, 0, 0, 1 );" }));
    ExpectTextInLine();
}

TEST_F(CallsPlainTextEditTest, RemovingTheLastLinesEmitsEmptyAndRunsNoQuestion)
{
    AddColorCalls(3);
    RunTo(1);
    QSignalSpy empty(editor, &CallsPlainTextEdit::Empty);
    std::shared_ptr<BoxAnswers> none = ExpectNoBox();
    ClickLine(0);
    editor->RemoveSelectedCall();
    EXPECT_EQ(editor->GetCurrentCall(), 1) << "removing does not move the current call";
    EXPECT_TRUE(empty.isEmpty());
    ClickLine(0);
    editor->RemoveSelectedCall();
    ClickLine(0);
    editor->RemoveSelectedCall();
    EXPECT_EQ(none->Count(), 0);
    EXPECT_TRUE(model->IsEmpty());
    ASSERT_EQ(empty.count(), 1);
    EXPECT_TRUE(LastBool(empty));
    EXPECT_EQ(editor->toPlainText(), QString());
    // A further removal finds nothing to do.
    editor->RemoveSelectedCall();
    EXPECT_EQ(empty.count(), 1);
}

TEST_F(CallsPlainTextEditTest, RegionGroupsTheSelectedLinesUnderTheTypedName)
{
    AddColorCalls(7);
    ClickLine(2);
    ClickLine(5, Qt::Key_Shift);
    const QStringList selected = ModelLines().mid(2, 4);
    QString listed;
    BoxAnswers boxes({ [&listed](QWidget* widget) {
        RegionDialog* dialog = qobject_cast<RegionDialog*>(widget);
        ASSERT_NE(dialog, nullptr) << widget->metaObject()->className();
        listed = dialog->findChild<QTextEdit*>()->toPlainText();
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("square"));
        dialog->accept();
    } });
    editor->GetRegionAction()->trigger();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Seen()[0].title, QStringLiteral("Region Dialog"));
    EXPECT_EQ(listed, selected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    EXPECT_EQ(model->Count(), 4);
    EXPECT_EQ(Block(2).text(), QStringLiteral("{square}"));
    EXPECT_EQ(AnchorLine(), 2);
    EXPECT_FALSE(editor->IsMultiSelected());
    EXPECT_TRUE(editor->GetUnregionAction()->isEnabled());
    ExpectTextInLine();

    // Unregion puts the lines back in its place, the cursor on the first.
    editor->GetUnregionAction()->trigger();
    EXPECT_EQ(ModelLines().mid(2, 4), selected);
    EXPECT_EQ(AnchorLine(), 2);
    ExpectTextInLine();
}

TEST_F(CallsPlainTextEditTest, RegionWithAnEmptyNameAndRegionWithoutARange)
{
    AddColorCalls(4);
    ClickLine(0);
    {
        // No range: the command does nothing and opens nothing.
        std::shared_ptr<BoxAnswers> none = ExpectNoBox();
        editor->ProcessRegioningCalls();
        editor->Region(QStringLiteral("x"));
        EXPECT_EQ(none->Count(), 0);
        EXPECT_EQ(model->Count(), 4);
    }
    ClickLine(1, Qt::Key_Shift);
    {
        BoxAnswers boxes({ [](QWidget* widget) { qobject_cast<QDialog*>(widget)->accept(); } });
        editor->ProcessRegioningCalls();
        ASSERT_EQ(boxes.Count(), 1);
    }
    EXPECT_EQ(ModelLines(), QStringList({ "{}", "glColor4f( 0.02, 0, 0, 1 );", "glColor4f( 0.03, 0, 0, 1 );" }));
    // Unregion while a range is selected does nothing.
    ClickLine(2, Qt::Key_Shift);
    editor->Unregion();
    EXPECT_EQ(model->Count(), 3);
}

TEST_F(CallsPlainTextEditTest, ToggleBreakpointFlipsTheAnchorLineOnly)
{
    AddColorCalls(3);
    model->MakeRegion(1, 2, QStringLiteral("r"));
    editor->RefreshText();
    ClickLine(0);
    editor->ToggleBreakpoint();
    EXPECT_EQ(Breakpoints(), QVector<int>({ 0 }));
    editor->ToggleBreakpoint();
    EXPECT_TRUE(Breakpoints().isEmpty());
    // A region line changes nothing; the cursor goes to line 0.
    ClickLine(1);
    editor->ToggleBreakpoint();
    EXPECT_TRUE(Breakpoints().isEmpty());
    EXPECT_EQ(AnchorLine(), 0);
}

TEST_F(CallsPlainTextEditTest, ClearCallsEmptiesTheListButKeepsTheActionsAndTheCurrentCall)
{
    AddColorCalls(4);
    RunTo(2);
    QSignalSpy empty(editor, &CallsPlainTextEdit::Empty);
    editor->ClearCalls();
    EXPECT_TRUE(model->IsEmpty());
    EXPECT_EQ(editor->toPlainText(), QString());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(editor->GetCurrentCall(), 2);
    EXPECT_TRUE(editor->GetRemoveCallAction()->isEnabled());
    // Every command then finds the list empty.
    editor->RemoveSelectedCall();
    editor->ToggleBreakpoint();
    editor->ProcessMovingCallUp();
    editor->ProcessMovingCallDown();
    editor->Unregion();
    editor->ClearCalls();
    EXPECT_TRUE(model->IsEmpty());
}

TEST_F(CallsPlainTextEditTest, BreakpointsSurviveInsertsRemovalsMovesRegionsAndSteps)
{
    AddColorCalls(6);
    ClickLine(1);
    editor->ToggleBreakpoint();
    ClickLine(4);
    editor->ToggleBreakpoint();
    ASSERT_EQ(Breakpoints(), QVector<int>({ 1, 4 }));

    ClickLine(0);
    editor->InsertCallBefore(CallsTest::MakeCall("glLoadIdentity"));
    EXPECT_EQ(Breakpoints(), QVector<int>({ 2, 5 }));
    editor->InsertCallAfter(CallsTest::MakeCall("glLoadIdentity"));
    EXPECT_EQ(Breakpoints(), QVector<int>({ 3, 6 }));
    ClickLine(4);
    editor->RemoveSelectedCall();
    EXPECT_EQ(Breakpoints(), QVector<int>({ 3, 5 }));
    ClickLine(2);
    ClickLine(3, Qt::Key_Shift);
    editor->Region(QStringLiteral("r"));
    EXPECT_EQ(Breakpoints(), QVector<int>({ 4 })) << "a region line shows no breakpoint";
    editor->Unregion();
    EXPECT_EQ(Breakpoints(), QVector<int>({ 3, 5 }));

    editor->PlayNext();
    editor->PlayContinue();
    EXPECT_EQ(editor->GetCurrentCall(), 3);
    editor->PlayContinue();
    EXPECT_EQ(editor->GetCurrentCall(), 5);
    EXPECT_EQ(Breakpoints(), QVector<int>({ 3, 5 }));
    EXPECT_EQ(MarkAt(3), Mark_Breakpoint);
    EXPECT_EQ(MarkAt(5), Mark_ArrowOverBreakpoint);
}

// ------------------------------------------------------------------ the text follows the model

TEST_F(CallsPlainTextEditTest, TextAlwaysShowsTheModelThroughAMixOfCommands)
{
    AddColorCalls(12);
    unsigned seed = 12345u;
    auto random = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % unsigned(n));
    };
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        const int count = model->Count();
        if (count < 3) {
            AddColorCalls(3);
            continue;
        }
        const int line = random(count);
        const int other = random(count);
        switch (random(8)) {
        case 0:
            ChooseLine(line);
            editor->InsertCallAfter(CallsTest::MakeCall("glColor4f", { QString::number(round), "1", "0", "1" }));
            break;
        case 1:
            ChooseLine(line);
            editor->InsertCallBefore(CallsTest::MakeCall("glLoadIdentity"));
            break;
        case 2:
            ChooseLine(line);
            if (other != line)
                ChooseLine(other, Qt::Key_Shift);
            editor->RemoveSelectedCall();
            break;
        case 3:
            ChooseLine(line);
            editor->Up();
            break;
        case 4:
            ChooseLine(line);
            editor->Down();
            break;
        case 5:
            ChooseLine(line);
            if (other != line) {
                ChooseLine(other, Qt::Key_Shift);
                editor->Region(QString::number(round));
            }
            break;
        case 6:
            ChooseLine(line);
            editor->Unregion();
            break;
        default:
            ChooseLine(line);
            editor->ReplaceCall(CallsTest::MakeCall("glPushMatrix"));
            break;
        }
        ExpectTextInLine();
        if (::testing::Test::HasFailure())
            break;
    }
}
