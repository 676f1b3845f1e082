// The call-list editor under Xvfb with real key and mouse events: its
// actions, stepping with the arrow and the end and error boxes, the selection
// of lines, the editing commands with the stop question, and a text that
// always shows the model.

#include <gtest/gtest.h>

#include "program/RegionDialog.h"
#include "program/SelectCallDialog.h"
#include "program/WriteCallDialog.h"
#include "tests/EditorTestSupport.h"

using namespace EditorTest;

namespace {

const QString FinishedTitle = "OpenGL Program Finished!";
const QString InvalidTitle = "OpenGL State Machine - Invalid State!";
const QString StopText = "This action will stop state machine.\nAre you sure you want to proceed?";
const QStringList ActionTexts { "&Insert Call", "&Remove Call", "&Modify Call",    "&Write Call",
                                "Move Call &Up", "Move Call &Down", "Re&gion", "&Unregion" };

// Picks a function in the select call dialog and accepts; `preset` gets the
// function that the dialog came with.
BoxAnswers::Answer ChooseFunction(const QString& name, QString* preset = nullptr)
{
    return BoxAnswers::As<SelectCallDialog>([name, preset](SelectCallDialog* dialog) {
        if (preset)
            *preset = dialog->GetFunction()->GetName();
        dialog->SetFunction(OpenGLFunctionRegistry::GetInstance()->FindByName(name));
        dialog->accept();
    });
}

// Replaces the write call dialog's text unless it is null and accepts;
// `prefilled` gets the text the dialog came with.
BoxAnswers::Answer WriteText(const QString& text, QString* prefilled)
{
    return BoxAnswers::As<WriteCallDialog>([text, prefilled](WriteCallDialog* dialog) {
        EXPECT_EQ(dialog->parentWidget(), nullptr);
        *prefilled = dialog->GetLineEdit()->text();
        if (!text.isNull())
            dialog->GetLineEdit()->setText(text);
        QMetaObject::invokeMethod(dialog, "ValidateAndAccept");
    });
}

const BoxAnswers::Answer Ok = BoxAnswers::Press(QMessageBox::Ok);

bool LastBool(const QSignalSpy& spy) { return !spy.isEmpty() && spy.last().at(0).toBool(); }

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

    std::vector<bool> Enabled() const
    {
        std::vector<bool> enabled;
        for (QAction* action : Actions())
            enabled.push_back(action->isEnabled());
        return enabled;
    }
};

// ------------------------------------------------------------------ construction and actions

TEST_F(CallsPlainTextEditTest, StartsEmptyStoppedAndReadOnlyWithItsEightActions)
{
    EXPECT_TRUE(editor->isReadOnly());
    EXPECT_EQ(editor->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(editor->document()->defaultFont().pointSize(), 13);
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_FALSE(StateMachine::GetInstance()->IsRunning());
    EXPECT_TRUE(editor->IsEmpty());
    EXPECT_EQ(editor->document()->blockCount(), 1);
    EXPECT_EQ(editor->viewport()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(editor->contextMenuPolicy(), Qt::CustomContextMenu);

    const char* const tips[] = { "Creates and inserts new call", "Removes selected call", "Modifys selected call",
                                 "Write call", "Moves call up", "Moves call down", "Moves selected calls to region",
                                 "Removes region" };
    const QList<QAction*> actions = Actions();
    for (int i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i]->text(), ActionTexts[i]);
        EXPECT_EQ(actions[i]->statusTip(), QString::fromLatin1(tips[i])) << i;
        EXPECT_FALSE(actions[i]->icon().pixmap(32, 32).isNull()) << i;
        EXPECT_EQ(actions[i]->parent(), editor) << i;
    }
    EXPECT_EQ(Enabled(), std::vector<bool>({ true, false, false, true, false, false, false, false }));
}

TEST_F(CallsPlainTextEditTest, EmptyAndStateSignalsDriveTheActions)
{
    QSignalSpy empty(editor, &CallsPlainTextEdit::Empty);
    AddCall("glLoadIdentity");
    EXPECT_FALSE(empty.isEmpty());
    EXPECT_FALSE(LastBool(empty));
    EXPECT_EQ(Enabled(), std::vector<bool>({ true, true, true, true, true, true, false, false }));

    editor->PlayNext();
    EXPECT_FALSE(editor->GetWriteCallAction()->isEnabled());
    editor->Reset();
    EXPECT_TRUE(editor->GetWriteCallAction()->isEnabled());

    editor->RemoveSelectedCall();
    EXPECT_TRUE(LastBool(empty));
    EXPECT_EQ(Enabled(), std::vector<bool>({ true, false, false, true, false, false, false, false }));

    // Stepping an empty program starts nothing and shows nothing.
    QSignalSpy status(editor, &CallsPlainTextEdit::StateMachineStatusChanged);
    EXPECT_TRUE(BoxesOf([this]() {
                    editor->PlayNext();
                    editor->PlayContinue();
                    editor->PlayNextFlush();
                }).empty());
    EXPECT_EQ(status.count(), 0);
    EXPECT_EQ(editor->GetCurrentCall(), -1);
}

// ------------------------------------------------------------------ stepping

TEST_F(CallsPlainTextEditTest, FirstStepOnlyStartsTheMachineNextRunsOneCallAndTheLastShowsTheFinishBox)
{
    AddColorCalls(3);
    QSignalSpy status(editor, &CallsPlainTextEdit::StateMachineStatusChanged);
    QPointer<RenderingGLWidget> before = RenderingGLWidget::Singleton();
    for (int run = 0; run < 2; ++run) {
        editor->PlayNext();
        ASSERT_EQ(status.count(), 2);
        EXPECT_FALSE(status.at(0).at(0).toBool());
        EXPECT_TRUE(status.at(1).at(0).toBool());
        EXPECT_TRUE(before.isNull()) << "a start gives a fresh rendering widget";
        EXPECT_TRUE(StateMachine::GetInstance()->IsRunning());
        EXPECT_EQ(editor->GetCurrentCall(), 0);
        EXPECT_EQ(CurrentColor(), CallsTest::Rgba(1, 1, 1, 1)) << "nothing ran";
        EXPECT_EQ(Marks(3), std::vector<MarginMark>({ Mark_Arrow, Mark_None, Mark_None }));
        status.clear();
        before = RenderingGLWidget::Singleton();
        // Each step runs one call and moves the arrow.
        for (int line = 1; line < 3; ++line) {
            editor->PlayNext();
            EXPECT_EQ(editor->GetCurrentCall(), line);
            EXPECT_EQ(CurrentColor(), Red((line - 1) / 100.0f));
            EXPECT_EQ(MarkAt(line - 1), Mark_None);
            EXPECT_EQ(MarkAt(line), Mark_Arrow);
            EXPECT_EQ(editor->GetLastExecutedCall(), model->GetCall(line - 1));
        }
        // The last one announces the end and stops nothing; the next step
        // starts a new run.
        const std::vector<SeenBox> boxes = BoxesOf([this]() { editor->PlayNext(); }, { Ok });
        ASSERT_EQ(Titles(boxes), QStringList { FinishedTitle });
        EXPECT_EQ(boxes[0].text,
                  QStringLiteral("Final call of OpenGL program is executed! OpenGL state machine will remain active.\n"
                                 " You can stop state machine by clicking \"Stop\" action.\n"
                                 " By starting new OpenGL program, state machine will be automatically restarted."));
        EXPECT_EQ(CurrentColor(), Red(0.02f));
        EXPECT_EQ(editor->GetCurrentCall(), -1);
        EXPECT_TRUE(StateMachine::GetInstance()->IsRunning());
        EXPECT_EQ(status.count(), 0);
        EXPECT_EQ(Marks(3), std::vector<MarginMark>({ Mark_None, Mark_None, Mark_None }));
    }
    ExpectTextInLine();
}

TEST_F(CallsPlainTextEditTest, FinishBoxHasDontShowAgainWhichHoldsAndOkWhichDoesNot)
{
    AddColorCalls(1);
    QStringList buttons;
    auto finish = [this]() {
        editor->PlayNext();
        editor->PlayNext();
    };
    EXPECT_EQ(BoxesOf(finish, { BoxAnswers::As<QMessageBox>([&buttons](QMessageBox* box) {
                  for (QAbstractButton* button : box->buttons())
                      buttons << button->text();
                  box->button(QMessageBox::Ok)->click();
              }) }).size(),
              1u);
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({ "Don't show again", "OK" }));
    // After OK the end is announced again; after "Don't show again" never.
    EXPECT_EQ(Titles(BoxesOf(finish, { BoxAnswers::Click("Don't show again") })), QStringList { FinishedTitle });
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(BoxesOf(finish).empty()) << run;
        EXPECT_EQ(editor->GetCurrentCall(), -1);
    }
    EXPECT_TRUE(BoxesOf([this]() { editor->ShowProgramFinished(); }).empty());
}

TEST_F(CallsPlainTextEditTest, RecordedErrorIsShownAfterEveryStepUntilTheNextStop)
{
    AddCall("glPopMatrix");
    AddColorCalls(2);
    editor->PlayNext();
    const QString underflow = QStringLiteral(
        "GL_STACK_UNDERFLOW\nThis command would cause a stack underflow. The offending command is ignored and has no "
        "other side effect than to set the error flag.");
    auto step = [this]() { editor->PlayNext(); };
    // The failing step and a later one of the same run report it.
    for (int i = 0; i < 2; ++i) {
        const std::vector<SeenBox> boxes = BoxesOf(step, { Ok });
        ASSERT_EQ(Titles(boxes), QStringList { InvalidTitle }) << i;
        EXPECT_EQ(boxes[0].text, underflow);
    }
    // At the end: the finish box first, then the error.
    EXPECT_EQ(Titles(BoxesOf(step, { Ok, Ok })), QStringList({ FinishedTitle, InvalidTitle }));
    // A new run drops the error: its steps are quiet until the failing call
    // runs again.
    editor->PlayNext();
    EXPECT_EQ(model->GetError(), nullptr);
    model->MoveItemDown(0);
    model->MoveItemDown(1);
    editor->RefreshText();
    EXPECT_TRUE(BoxesOf(step).empty());
    EXPECT_TRUE(BoxesOf(step).empty());
    EXPECT_EQ(Titles(BoxesOf(step, { Ok, Ok })), QStringList({ FinishedTitle, InvalidTitle }));
    ASSERT_NE(model->GetError(), nullptr);

    // Reset stops the machine with a fresh widget and drops the error.
    QSignalSpy status(editor, &CallsPlainTextEdit::StateMachineStatusChanged);
    QPointer<RenderingGLWidget> before = RenderingGLWidget::Singleton();
    editor->Reset();
    ASSERT_EQ(status.count(), 1);
    EXPECT_FALSE(status.at(0).at(0).toBool());
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_FALSE(StateMachine::GetInstance()->IsRunning());
    EXPECT_EQ(model->GetError(), nullptr);
    EXPECT_TRUE(before.isNull());
    EXPECT_EQ(Marks(3), std::vector<MarginMark>({ Mark_None, Mark_None, Mark_None }));
    EXPECT_EQ(model->Count(), 3);
}

TEST_F(CallsPlainTextEditTest, StepsIntoRegionsAndNextFlushToGlFinish)
{
    AddColorCalls(4);
    AddCall("glFinish");
    AddCall("glLoadIdentity");
    model->MakeRegion(1, 2, QStringLiteral("inner"));
    model->MakeRegion(1, 2, QStringLiteral("outer"));
    editor->RefreshText();
    ASSERT_EQ(ModelLines(), QStringList({ ColorLine(0), "{outer}", "glFinish( );", "glLoadIdentity( );" }));
    ExpectTextInLine();
    RunTo(1);
    // The step from line 1 dissolves both levels.
    editor->PlayNext();
    EXPECT_EQ(editor->GetCurrentCall(), 2);
    EXPECT_EQ(CurrentColor(), Red(0.01f));
    EXPECT_EQ(model->Count(), 6);
    EXPECT_EQ(Block(1).text(), ColorLine(1));
    ExpectTextInLine();
    // Next Flush stops at glFinish, which becomes the current call.
    editor->PlayNextFlush();
    EXPECT_EQ(editor->GetCurrentCall(), 4);
    EXPECT_EQ(CurrentColor(), Red(0.03f));
    EXPECT_EQ(MarkAt(4), Mark_Arrow);
}

TEST_F(CallsPlainTextEditTest, StepPastTheEndAfterRemovalsEndsTheRunWithoutRunningAnything)
{
    AddColorCalls(4);
    RunTo(3);
    const std::array<GLfloat, 4> before = CurrentColor();
    // Removing lines while running asks nothing; the current call stays at 3,
    // which is now past the end.
    SelectLines(2, 3);
    EXPECT_TRUE(BoxesOf([this]() { editor->RemoveSelectedCall(); }).empty());
    ASSERT_EQ(model->Count(), 2);
    EXPECT_EQ(editor->GetCurrentCall(), 3);

    EXPECT_EQ(Titles(BoxesOf([this]() { editor->PlayNext(); }, { Ok })), QStringList { FinishedTitle });
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_EQ(CurrentColor(), before);
    editor->PlayContinue();
    EXPECT_EQ(editor->GetCurrentCall(), 0);
}

TEST_F(CallsPlainTextEditTest, ExecuteStartsAStoppedMachineAndRunsTheCallAtOnce)
{
    QSignalSpy empty(editor, &CallsPlainTextEdit::Empty);
    const std::vector<SeenBox> boxes =
        BoxesOf([this]() { editor->Execute(CallsTest::MakeCall("glColor4f", { "0.5", "0", "0", "1" })); }, { Ok });
    EXPECT_EQ(boxes.size(), 1u) << "the call was the program's last";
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

TEST_F(CallsPlainTextEditTest, ShiftOrSpaceClickSelectsARangeFromTheAnchorAndAPlainClickOneLine)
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
    EXPECT_TRUE(editor->GetRegionAction()->isEnabled());
    EXPECT_EQ(SelectedLines(), ModelLines().mid(1, 4));
    ASSERT_EQ(editor->extraSelections().size(), 4);
    const QTextCharFormat& format = editor->extraSelections().last().format;
    EXPECT_EQ(format.background().color(), QColor(30, 144, 225));
    EXPECT_EQ(format.foreground().color(), QColor(Qt::white));
    EXPECT_TRUE(format.property(QTextFormat::FullWidthSelection).toBool());
    // Shift on the anchor itself highlights it alone and keeps the flag.
    ClickLine(1, Qt::Key_Shift);
    EXPECT_EQ(editor->extraSelections().size(), 1);
    EXPECT_TRUE(editor->IsMultiSelected());

    ClickLine(2);
    EXPECT_FALSE(editor->IsMultiSelected());
    EXPECT_FALSE(LastBool(multi));
    ASSERT_EQ(editor->extraSelections().size(), 1);
    EXPECT_EQ(editor->extraSelections()[0].cursor.blockNumber(), 2);
    EXPECT_FALSE(editor->GetRegionAction()->isEnabled());
    EXPECT_TRUE(SelectedLines().isEmpty());

    // Space held selects upwards too, and the range grows from the anchor.
    ClickLine(4);
    ClickLine(1, Qt::Key_Space);
    EXPECT_EQ(SelectedLines(), ModelLines().mid(1, 4));
    ClickLine(5, Qt::Key_Space);
    EXPECT_EQ(SelectedLines(), ModelLines().mid(4, 2));
    ClickLine(0);
    EXPECT_FALSE(editor->IsMultiSelected());
}

TEST_F(CallsPlainTextEditTest, DraggingSelectsNothingAndAClickOnARegionLineSelectsTheRegion)
{
    AddColorCalls(5);
    QTest::mousePress(editor->viewport(), Qt::LeftButton, Qt::NoModifier, LineCentre(0));
    QMouseEvent move(QEvent::MouseMove, LineCentre(3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->viewport(), &move);
    QTest::mouseRelease(editor->viewport(), Qt::LeftButton, Qt::NoModifier, LineCentre(3));
    EXPECT_FALSE(editor->textCursor().hasSelection());
    EXPECT_EQ(AnchorLine(), 0);
    EXPECT_FALSE(editor->IsMultiSelected());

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

TEST_F(CallsPlainTextEditTest, HighlightFirstVisibleLineAndTheContextMenuChoosesTheLineUnderThePointer)
{
    AddColorCalls(60);
    editor->verticalScrollBar()->setValue(20);
    editor->HighlightFirstVisibleLine();
    ASSERT_EQ(editor->extraSelections().size(), 1);
    EXPECT_EQ(editor->extraSelections()[0].cursor.blockNumber(), 20);
    EXPECT_EQ(editor->extraSelections()[0].format.background().color(), QColor(Qt::yellow).lighter(160));
    QStringList seen;
    QTimer::singleShot(100, [&seen]() {
        if (QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                seen << action->text();
            menu->close();
        }
    });
    editor->ShowContextMenu(LineCentre(22));
    EXPECT_EQ(AnchorLine(), 22);
    EXPECT_EQ(seen, ActionTexts);
}

// ------------------------------------------------------------------ composing commands

TEST_F(CallsPlainTextEditTest, InsertedCallsFollowOneAnotherAfterTheAnchor)
{
    QSignalSpy empty(editor, &CallsPlainTextEdit::Empty);
    const std::vector<SeenBox> boxes =
        BoxesOf([this]() { editor->ProcessAddingCallAfter(); }, { ChooseFunction("glLoadIdentity") });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].className, QStringLiteral("SelectCallDialog"));
    EXPECT_EQ(ModelLines(), QStringList({ "glLoadIdentity( );" }));
    EXPECT_FALSE(LastBool(empty));
    EXPECT_TRUE(editor->GetRemoveCallAction()->isEnabled());

    AddColorCalls(2);
    ClickLine(0);
    for (const char* name : { "glPushMatrix", "glPopMatrix" })
        EXPECT_EQ(BoxesOf([this]() { editor->GetInsertCallAction()->trigger(); }, { ChooseFunction(name) }).size(), 1u);
    EXPECT_EQ(ModelLines(), QStringList({ "glLoadIdentity( );", "glPushMatrix( );", "glPopMatrix( );", ColorLine(0),
                                          ColorLine(1) }));
    EXPECT_EQ(AnchorLine(), 2);
    ExpectTextInLine();
}

TEST_F(CallsPlainTextEditTest, CallsInsertedTogetherEndAsWhenInsertedOneByOne)
{
    // The lines, the anchor, the highlighted lines, the scrolling and the
    // last Empty signal, after calls go in after the anchor line.
    auto insert = [this](int lines, int anchor, bool together) {
        editor->ClearCalls();
        AddColorCalls(lines);
        if (lines > 0)
            ChooseLine(anchor);
        QSignalSpy empty(editor, &CallsPlainTextEdit::Empty);
        QVector<OpenGLCall*> calls;
        for (int i = 0; i < 40; ++i)
            calls << (i == 3 ? nullptr : CallsTest::MakeCall(i % 2 ? "glPushMatrix" : "glPopMatrix"));
        if (together) {
            editor->InsertCallsAfter(calls);
        } else {
            for (OpenGLCall* call : calls)
                editor->InsertCallAfter(call);
        }
        QApplication::processEvents();
        QStringList outcome = ModelLines();
        for (const QTextEdit::ExtraSelection& highlight : editor->extraSelections())
            outcome << QStringLiteral("highlight %1").arg(highlight.cursor.blockNumber());
        outcome << QStringLiteral("anchor %1 scroll %2 empty %3")
                       .arg(AnchorLine())
                       .arg(editor->verticalScrollBar()->value())
                       .arg(empty.isEmpty() ? QStringLiteral("none") : QString::number(LastBool(empty)));
        ExpectTextInLine();
        return outcome;
    };
    for (const auto& where : { std::make_pair(0, 0), std::make_pair(50, 10), std::make_pair(50, 49) }) {
        SCOPED_TRACE(where.second);
        const QStringList oneByOne = insert(where.first, where.second, false);
        EXPECT_EQ(oneByOne.size(), where.first + 39 + 2);
        EXPECT_EQ(insert(where.first, where.second, true), oneByOne);
    }
    // Nothing to insert changes nothing.
    const QStringList before = ModelLines();
    editor->InsertCallsAfter({ nullptr });
    EXPECT_EQ(ModelLines(), before);
}

TEST_F(CallsPlainTextEditTest, ANewWidthKeepsTheLinesAndScrollsOnlyForLinesWiderThanTheView)
{
    AddColorCalls(300);
    QScrollBar* across = editor->horizontalScrollBar();
    for (int width : { 400, 900, 300 }) {
        editor->resize(width, 300);
        QApplication::processEvents();
        EXPECT_EQ(across->maximum(), 0) << width;
        ExpectTextInLine();
    }
    ChooseLine(150);
    editor->InsertCallAfter(CallsTest::MakeCall("glColor4f", { "0.123456", "0.123456", "0.123456", "0.123456" }));
    editor->resize(200, 300);
    QApplication::processEvents();
    EXPECT_GT(across->maximum(), 0);
    EXPECT_EQ(AnchorLine(), 151);
}

TEST_F(CallsPlainTextEditTest, RejectedDialogsAndArgumentsThatDoNotParseChangeNothing)
{
    AddColorCalls(2);
    const QStringList before = ModelLines();
    const BoxAnswers::Answer badArgument = BoxAnswers::As<SelectCallDialog>([](SelectCallDialog* dialog) {
        dialog->SetFunction(OpenGLFunctionRegistry::GetInstance()->FindByName("glColor4f"));
        ASSERT_NE(dialog->GetValueLineEdit(2), nullptr);
        dialog->GetValueLineEdit(2)->setText(QStringLiteral("not a number"));
        dialog->accept();
    });
    const std::vector<std::pair<std::function<void()>, BoxAnswers::Answer>> cases = {
        { [this]() { editor->ProcessAddingCallAfter(); }, badArgument },
        { [this]() { editor->ProcessReplacingCurrentcall(); }, badArgument },
        { [this]() { editor->ProcessAddingCallAfter(); }, BoxAnswers::Reject() },
        { [this]() { editor->ProcessReplacingCurrentcall(); }, BoxAnswers::Reject() },
        { [this]() { editor->ProcessWritingCall(); }, BoxAnswers::Reject() },
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(BoxesOf(cases[i].first, { cases[i].second }).size(), 1u) << i;
        EXPECT_EQ(ModelLines(), before) << i;
    }
}

TEST_F(CallsPlainTextEditTest, InsertAndModifyWhileRunningAskOnlyBeforeTheCurrentCall)
{
    AddColorCalls(5);
    RunTo(3);
    // At the current call: no question, straight to the dialog.
    ClickLine(3);
    std::vector<SeenBox> boxes =
        BoxesOf([this]() { editor->ProcessAddingCallAfter(); }, { ChooseFunction("glLoadIdentity") });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].className, QStringLiteral("SelectCallDialog"));
    EXPECT_EQ(Block(4).text(), QStringLiteral("glLoadIdentity( );"));
    ClickLine(3);
    boxes = BoxesOf([this]() { editor->ProcessReplacingCurrentcall(); }, { ChooseFunction("glPushMatrix") });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].className, QStringLiteral("SelectCallDialog"));
    EXPECT_EQ(Block(3).text(), QStringLiteral("glPushMatrix( );"));
    EXPECT_EQ(editor->GetCurrentCall(), 3);

    // Before it: the question first; No changes nothing and opens no dialog.
    ClickLine(2);
    const QStringList before = ModelLines();
    const std::function<void()> commands[] = { [this]() { editor->ProcessAddingCallAfter(); },
                                               [this]() { editor->ProcessReplacingCurrentcall(); } };
    for (const std::function<void()>& command : commands) {
        boxes = BoxesOf(command, { BoxAnswers::Press(QMessageBox::No) });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, QStringLiteral("Warning!"));
        EXPECT_EQ(boxes[0].text, StopText);
        EXPECT_EQ(ModelLines(), before);
        EXPECT_EQ(editor->GetCurrentCall(), 3);
    }

    // Yes stops the machine before the dialog opens.
    bool stoppedWhenDialogOpened = false;
    const BoxAnswers::Answer choose = [this, &stoppedWhenDialogOpened](QWidget* widget) {
        stoppedWhenDialogOpened = editor->GetCurrentCall() == -1;
        ChooseFunction("glPopMatrix")(widget);
    };
    EXPECT_EQ(BoxesOf([this]() { editor->ProcessAddingCallAfter(); }, { BoxAnswers::Press(QMessageBox::Yes), choose })
                  .size(),
              2u);
    EXPECT_TRUE(stoppedWhenDialogOpened);
    EXPECT_FALSE(StateMachine::GetInstance()->IsRunning());
    EXPECT_EQ(Block(3).text(), QStringLiteral("glPopMatrix( );"));
    EXPECT_EQ(Block(4).text(), QStringLiteral("glPushMatrix( );"));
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
    EXPECT_EQ(BoxesOf([this]() { editor->GetModifyCallAction()->trigger(); }, { ChooseFunction("glLoadIdentity", &preset) })
                  .size(),
              1u);
    EXPECT_EQ(preset, QStringLiteral("glPushMatrix"));
    EXPECT_EQ(ModelLines(), QStringList({ ColorLine(0), ColorLine(1), "glLoadIdentity( );" }));
    EXPECT_TRUE(Breakpoints().isEmpty());
    EXPECT_EQ(AnchorLine(), 2);
    ExpectTextInLine();

    // A double click (a click, then the second press) opens the line the same way.
    const std::vector<SeenBox> boxes = BoxesOf(
        [this]() {
            ClickLine(1);
            QTest::mouseDClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, LineCentre(1));
        },
        { ChooseFunction("glPopMatrix", &preset) });
    EXPECT_GE(boxes.size(), 1u);
    EXPECT_EQ(preset, QStringLiteral("glColor4f"));
    EXPECT_EQ(Block(1).text(), QStringLiteral("glPopMatrix( );"));

    // A region line opens no dialog.
    model->MakeRegion(0, 1, QStringLiteral("r"));
    editor->RefreshText();
    ClickLine(0);
    EXPECT_TRUE(BoxesOf([this]() { editor->ProcessReplacingCurrentcall(); }).empty());
    EXPECT_EQ(Block(0).text(), QStringLiteral("{r}"));
}

TEST_F(CallsPlainTextEditTest, WriteCallIsPrefilledWithTheLineAndInsertsAfterIt)
{
    AddCall("glColor4f", { "1", "0", "0.5", "1" });
    AddCall("glLoadIdentity");
    ClickLine(0);
    QString prefilled;
    EXPECT_EQ(BoxesOf([this]() { editor->GetWriteCallAction()->trigger(); }, { WriteText(QString(), &prefilled) }).size(),
              1u);
    EXPECT_EQ(prefilled, QStringLiteral("glColor4f( 1, 0, 0.5, 1 );"));
    EXPECT_EQ(ModelLines(), QStringList({ "glColor4f( 1, 0, 0.5, 1 );", "glColor4f( 1, 0, 0.5, 1 );",
                                          "glLoadIdentity( );" }));
    EXPECT_EQ(AnchorLine(), 1);
    ExpectTextInLine();

    // On a region line it starts empty.
    model->MakeRegion(0, 1, QStringLiteral("r"));
    editor->RefreshText();
    ClickLine(0);
    prefilled = QStringLiteral("unset");
    EXPECT_EQ(BoxesOf([this]() { editor->ProcessWritingCall(); }, { WriteText("glFinish();", &prefilled) }).size(), 1u);
    EXPECT_EQ(prefilled, QString());
    EXPECT_EQ(ModelLines(), QStringList({ "{r}", "glFinish( );", "glLoadIdentity( );" }));
}

TEST_F(CallsPlainTextEditTest, MoveUpAndDownCarryTheBreakpointAndTheCursor)
{
    AddColorCalls(4);
    ClickLine(2);
    editor->ToggleBreakpoint();
    editor->GetMoveUpAction()->trigger();
    EXPECT_EQ(Block(1).text(), ColorLine(2));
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
    EXPECT_EQ(ModelLines(), QStringList({ ColorLine(0), ColorLine(1), ColorLine(3), ColorLine(2) }));
    EXPECT_EQ(MarkAt(3), Mark_Breakpoint);
    ExpectTextInLine();
}

TEST_F(CallsPlainTextEditTest, MovingWhileRunningAsksWhenItWouldTouchTheCallsThatRan)
{
    AddColorCalls(6);
    RunTo(3);
    ClickLine(4);
    const QStringList before = ModelLines();
    // 4 - 1 is not above 3: moving up asks; No keeps everything.
    std::vector<SeenBox> boxes =
        BoxesOf([this]() { editor->ProcessMovingCallUp(); }, { BoxAnswers::Press(QMessageBox::No) });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, StopText);
    EXPECT_EQ(ModelLines(), before);
    EXPECT_EQ(editor->GetCurrentCall(), 3);
    // Down from 4 touches nothing that ran.
    EXPECT_TRUE(BoxesOf([this]() { editor->ProcessMovingCallDown(); }).empty());
    EXPECT_EQ(Block(5).text(), before[4]);
    EXPECT_EQ(editor->GetCurrentCall(), 3);
    // Yes stops the machine and moves the call.
    ClickLine(3);
    EXPECT_EQ(BoxesOf([this]() { editor->ProcessMovingCallUp(); }, { BoxAnswers::Press(QMessageBox::Yes) }).size(), 1u);
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_EQ(Block(2).text(), before[3]);
}

// ------------------------------------------------------------------ commands on the selected lines

TEST_F(CallsPlainTextEditTest, RemoveTakesTheLineOrTheRangeOutAndTheLastEmitsEmpty)
{
    AddColorCalls(6);
    ClickLine(1);
    editor->GetRemoveCallAction()->trigger();
    EXPECT_EQ(model->Count(), 5);
    EXPECT_EQ(Block(1).text(), ColorLine(2));
    EXPECT_EQ(AnchorLine(), 1);
    SelectLines(3, 1);
    editor->RemoveSelectedCall();
    EXPECT_EQ(ModelLines(), QStringList({ ColorLine(0), ColorLine(5) }));
    ExpectTextInLine();

    RunTo(1);
    QSignalSpy empty(editor, &CallsPlainTextEdit::Empty);
    ClickLine(0);
    editor->RemoveSelectedCall();
    EXPECT_EQ(editor->GetCurrentCall(), 1) << "removing does not move the current call";
    EXPECT_TRUE(empty.isEmpty());
    ClickLine(0);
    editor->RemoveSelectedCall();
    EXPECT_TRUE(model->IsEmpty());
    ASSERT_EQ(empty.count(), 1);
    EXPECT_TRUE(LastBool(empty));
    EXPECT_EQ(editor->toPlainText(), QString());
    editor->RemoveSelectedCall();
    EXPECT_EQ(empty.count(), 1);
}

TEST_F(CallsPlainTextEditTest, RegionGroupsTheSelectedLinesUnderTheTypedNameAndUnregionRestoresThem)
{
    AddColorCalls(7);
    SelectLines(2, 5);
    const QStringList selected = ModelLines().mid(2, 4);
    QString listed;
    const std::vector<SeenBox> boxes = BoxesOf([this]() { editor->GetRegionAction()->trigger(); },
                                               { BoxAnswers::As<RegionDialog>([&listed](RegionDialog* dialog) {
                                                   listed = dialog->findChild<QTextEdit*>()->toPlainText();
                                                   dialog->findChild<QLineEdit*>()->setText(QStringLiteral("square"));
                                                   dialog->accept();
                                               }) });
    ASSERT_EQ(Titles(boxes), QStringList { "Region Dialog" });
    EXPECT_EQ(listed, selected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    EXPECT_EQ(model->Count(), 4);
    EXPECT_EQ(Block(2).text(), QStringLiteral("{square}"));
    EXPECT_EQ(AnchorLine(), 2);
    EXPECT_FALSE(editor->IsMultiSelected());
    EXPECT_TRUE(editor->GetUnregionAction()->isEnabled());
    ExpectTextInLine();

    editor->GetUnregionAction()->trigger();
    EXPECT_EQ(ModelLines().mid(2, 4), selected);
    EXPECT_EQ(AnchorLine(), 2);
    ExpectTextInLine();

    // Without a range the command opens nothing; an empty name is a name.
    ClickLine(0);
    EXPECT_TRUE(BoxesOf([this]() {
                    editor->ProcessRegioningCalls();
                    editor->Region(QStringLiteral("x"));
                }).empty());
    EXPECT_EQ(model->Count(), 7);
    ClickLine(1, Qt::Key_Shift);
    EXPECT_EQ(BoxesOf([this]() { editor->ProcessRegioningCalls(); },
                      { BoxAnswers::As<QDialog>([](QDialog* dialog) { dialog->accept(); }) })
                  .size(),
              1u);
    EXPECT_EQ(ModelLines().first(), QStringLiteral("{}"));
    EXPECT_EQ(model->Count(), 6);
    // Unregion while a range is selected does nothing.
    ClickLine(2, Qt::Key_Shift);
    editor->Unregion();
    EXPECT_EQ(model->Count(), 6);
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

TEST_F(CallsPlainTextEditTest, BreakpointsToggleOnCallLinesAndSurviveEditsAndSteps)
{
    AddColorCalls(6);
    ClickLine(1);
    editor->ToggleBreakpoint();
    editor->ToggleBreakpoint();
    EXPECT_TRUE(Breakpoints().isEmpty());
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
    SelectLines(2, 3);
    editor->Region(QStringLiteral("r"));
    EXPECT_EQ(Breakpoints(), QVector<int>({ 4 })) << "a region line shows no breakpoint";
    // Toggling on a region line changes nothing and goes to line 0.
    editor->ToggleBreakpoint();
    EXPECT_EQ(Breakpoints(), QVector<int>({ 4 }));
    EXPECT_EQ(AnchorLine(), 0);
    ClickLine(2);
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
    for (int round = 0; round < 120 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        if (model->Count() < 3) {
            AddColorCalls(3);
            continue;
        }
        const int line = random(model->Count());
        const int other = random(model->Count());
        ChooseLine(line);
        switch (random(8)) {
        case 0:
            editor->InsertCallAfter(CallsTest::MakeCall("glColor4f", { QString::number(round), "1", "0", "1" }));
            break;
        case 1:
            editor->InsertCallBefore(CallsTest::MakeCall("glLoadIdentity"));
            break;
        case 2:
            if (other != line)
                ChooseLine(other, Qt::Key_Shift);
            editor->RemoveSelectedCall();
            break;
        case 3:
            editor->Up();
            break;
        case 4:
            editor->Down();
            break;
        case 5:
            if (other != line) {
                ChooseLine(other, Qt::Key_Shift);
                editor->Region(QString::number(round));
            }
            break;
        case 6:
            editor->Unregion();
            break;
        default:
            editor->ReplaceCall(CallsTest::MakeCall("glPushMatrix"));
            break;
        }
        ExpectTextInLine();
    }
}
