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
using E = CallsPlainTextEdit;

namespace {

const QString FinishedTitle = "OpenGL Program Finished!", InvalidTitle = "OpenGL State Machine - Invalid State!";
const QString StopText = "This action will stop state machine.\nAre you sure you want to proceed?";
const QString SelectCall = "Select Call Dialog", Question = "Warning!";
const BoxAnswers::Answer Ok = BoxAnswers::Press(QMessageBox::Ok), Yes = BoxAnswers::Press(QMessageBox::Yes);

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
    // The boxes that the command opens, answered in turn; by default none is expected.
    std::vector<SeenBox> Boxes(void (E::*command)(), std::vector<BoxAnswers::Answer> answers = { BoxAnswers::Reject() })
    {
        CallsPlainTextEdit* target = editor;
        const std::function<void()> call = [target, command]() { (target->*command)(); };
        return BoxesOf(call, std::move(answers));
    }
    QStringList TitlesOf(void (E::*command)(), std::vector<BoxAnswers::Answer> answers = { BoxAnswers::Reject() })
    {
        return Titles(Boxes(command, std::move(answers)));
    }
    QList<QAction*> Actions() const
    {
        return { editor->GetInsertCallAction(), editor->GetRemoveCallAction(), editor->GetModifyCallAction(),
                 editor->GetWriteCallAction(),  editor->GetMoveUpAction(),     editor->GetMoveDownAction(),
                 editor->GetRegionAction(),     editor->GetUnregionAction() };
    }
    // 1 for each enabled action, 0 for each disabled one, in the order above.
    QString Enabled() const
    {
        QString enabled;
        for (QAction* action : Actions())
            enabled += action->isEnabled() ? '1' : '0';
        return enabled;
    }
};

// ------------------------------------------------------------------ construction and actions

TEST_F(CallsPlainTextEditTest, StartsEmptyAndReadOnlyAndItsActionsAndMenuFollowTheList)
{
    EXPECT_TRUE(editor->isReadOnly() && editor->IsEmpty());
    EXPECT_EQ(editor->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(editor->document()->defaultFont().pointSize(), 13);
    EXPECT_EQ(editor->viewport()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(editor->contextMenuPolicy(), Qt::CustomContextMenu);
    const QStringList texts { "&Insert Call / Creates and inserts new call", "&Remove Call / Removes selected call",
                              "&Modify Call / Modifys selected call",        "&Write Call / Write call",
                              "Move Call &Up / Moves call up",               "Move Call &Down / Moves call down",
                              "Re&gion / Moves selected calls to region",    "&Unregion / Removes region" };
    QStringList shown, menu;
    for (QAction* action : Actions()) {
        shown << action->text() + " / " + action->statusTip();
        EXPECT_FALSE(action->icon().pixmap(32, 32).isNull()) << action->text().toStdString();
    }
    EXPECT_EQ(shown, texts);
    EXPECT_EQ(Enabled(), "10010000");

    QSignalSpy empty(editor, &CallsPlainTextEdit::Empty);
    AddColorCalls(60);
    EXPECT_TRUE(!empty.isEmpty() && !LastBool(empty));
    EXPECT_EQ(Enabled(), "11111100");
    // The context menu holds the actions and chooses the line under the pointer.
    editor->verticalScrollBar()->setValue(20);
    QTimer::singleShot(100, [&menu]() {
        if (QMenu* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : popup->actions())
                menu << action->text() + " / " + action->statusTip();
            popup->close();
        }
    });
    editor->ShowContextMenu(LineCentre(22));
    EXPECT_EQ(AnchorLine(), 22);
    EXPECT_EQ(menu, texts);
    editor->PlayNext();
    EXPECT_FALSE(editor->GetWriteCallAction()->isEnabled()) << "while running";
    editor->Reset();
    EXPECT_TRUE(editor->GetWriteCallAction()->isEnabled());
    ChooseLine(1); ChooseLine(59, Qt::Key_Shift); editor->RemoveSelectedCall();
    EXPECT_FALSE(LastBool(empty));
    ChooseLine(0); editor->RemoveSelectedCall();
    EXPECT_TRUE(LastBool(empty));
    EXPECT_EQ(Enabled(), "10010000");
}

// ------------------------------------------------------------------ stepping

TEST_F(CallsPlainTextEditTest, FirstStepOnlyStartsTheMachineNextRunsOneCallAndTheLastShowsTheFinishBox)
{
    AddColorCalls(3);
    QSignalSpy status(editor, &CallsPlainTextEdit::StateMachineStatusChanged);
    QPointer<RenderingGLWidget> before = RenderingGLWidget::Singleton();
    QStringList buttons;
    const BoxAnswers::Answer okNotingButtons = BoxAnswers::As<QMessageBox>([&buttons](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        box->button(QMessageBox::Ok)->click();
    });
    // The second run starts after the first has finished.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        editor->PlayNext();
        ASSERT_EQ(status.count(), 2);
        EXPECT_TRUE(!status.at(0).at(0).toBool() && status.at(1).at(0).toBool());
        EXPECT_TRUE(before.isNull()) << "a start gives a fresh rendering widget";
        EXPECT_EQ(CurrentColor(), CallsTest::Rgba(1, 1, 1, 1)) << "nothing ran";
        EXPECT_EQ(Marks(3), MarkList({ Mark_Arrow, Mark_None, Mark_None }));
        status.clear();
        before = RenderingGLWidget::Singleton();
        // Each step runs one call and moves the arrow.
        for (int line = 1; line < 3; ++line) {
            editor->PlayNext();
            EXPECT_EQ(editor->GetCurrentCall(), line);
            EXPECT_EQ(CurrentColor(), Red((line - 1) / 100.0f));
            EXPECT_EQ(Marks(3), line == 1 ? MarkList({ Mark_None, Mark_Arrow, Mark_None })
                                          : MarkList({ Mark_None, Mark_None, Mark_Arrow }));
            EXPECT_EQ(editor->GetLastExecutedCall(), model->GetCall(line - 1));
        }
        // The last one announces the end and stops nothing. After OK the end
        // is announced again, after "Don't show again" never.
        const std::vector<SeenBox> boxes =
            Boxes(&E::PlayNext, { run == 0 ? okNotingButtons : BoxAnswers::Click("Don't show again") });
        ASSERT_EQ(Titles(boxes), QStringList { FinishedTitle });
        EXPECT_EQ(boxes[0].text,
                  QStringLiteral("Final call of OpenGL program is executed! OpenGL state machine will remain active.\n"
                                 " You can stop state machine by clicking \"Stop\" action.\n"
                                 " By starting new OpenGL program, state machine will be automatically restarted."));
        EXPECT_EQ(CurrentColor(), Red(0.02f));
        EXPECT_EQ(editor->GetCurrentCall(), -1);
        EXPECT_TRUE(StateMachine::GetInstance()->IsRunning());
        EXPECT_EQ(status.count(), 0);
        EXPECT_EQ(Marks(3), MarkList(3, Mark_None));
    }
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({ "Don't show again", "OK" }));
    EXPECT_TRUE(BoxesOf([this]() {
                    for (int i = 0; i < 4; ++i)
                        editor->PlayNext();
                    editor->ShowProgramFinished();
                }).empty());
    EXPECT_EQ(editor->GetCurrentCall(), -1);
}

TEST_F(CallsPlainTextEditTest, RecordedErrorIsShownAfterEveryStepUntilTheNextStop)
{
    AddCall("glPopMatrix");
    AddColorCalls(2);
    editor->PlayNext();
    // The failing step and a later one of the same run report it; at the end
    // the finish box comes first.
    const std::vector<SeenBox> boxes = Boxes(&E::PlayNext, { Ok });
    ASSERT_EQ(Titles(boxes), QStringList { InvalidTitle });
    EXPECT_EQ(boxes[0].text, QStringLiteral("GL_STACK_UNDERFLOW\nThis command would cause a stack underflow. The "
                                            "offending command is ignored and has no other side effect than to set "
                                            "the error flag."));
    EXPECT_EQ(TitlesOf(&E::PlayNext, { Ok }), QStringList { InvalidTitle });
    EXPECT_EQ(TitlesOf(&E::PlayNext, { Ok, Ok }), QStringList({ FinishedTitle, InvalidTitle }));
    // A new run drops the error, and so does Reset, which also takes the arrow away.
    editor->PlayNext();
    EXPECT_EQ(model->GetError(), nullptr);
    EXPECT_EQ(TitlesOf(&E::PlayNext, { Ok }), QStringList { InvalidTitle });
    QSignalSpy status(editor, &CallsPlainTextEdit::StateMachineStatusChanged);
    editor->Reset();
    EXPECT_EQ(status.count(), 1);
    EXPECT_FALSE(LastBool(status));
    EXPECT_EQ(model->GetError(), nullptr);
    EXPECT_EQ(Marks(3), MarkList(3, Mark_None));
}

TEST_F(CallsPlainTextEditTest, StepsIntoRegionsAndNextFlushToGlFinish)
{
    AddColorCalls(4);
    AddCall("glFinish");
    AddCall("glLoadIdentity");
    model->MakeRegion(1, 2, QStringLiteral("inner")); model->MakeRegion(1, 2, QStringLiteral("outer"));
    editor->RefreshText();
    ASSERT_EQ(ModelLines(), QStringList({ ColorLine(0), "{outer}", "glFinish( );", "glLoadIdentity( );" }));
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

TEST_F(CallsPlainTextEditTest, ExecuteRunsTheCallAtOnceAndAStepPastTheRemovedEndRunsNothing)
{
    EXPECT_EQ(Titles(BoxesOf([this]() { editor->Execute(CallsTest::MakeCall("glColor4f", { "0.5", "0", "0", "1" })); },
                             { Ok })),
              QStringList { FinishedTitle })
        << "a stopped machine starts, and the call is the program's last";
    EXPECT_EQ(CurrentColor(), Red(0.5f));
    EXPECT_EQ(model->Count(), 1);
    // Running, it goes in before the current call, which stays next.
    AddColorCalls(3);
    RunTo(2);
    editor->Execute(CallsTest::MakeCall("glColor4f", { "0.25", "0", "0", "1" }));
    EXPECT_EQ(CurrentColor(), Red(0.25f));
    EXPECT_EQ(editor->GetCurrentCall(), 3);
    EXPECT_EQ(Block(2).text(), QStringLiteral("glColor4f( 0.25, 0, 0, 1 );"));
    ExpectTextInLine();
    // Removing lines while running asks nothing; the current call stays at 3,
    // which is now past the end, and the next step only ends the run.
    SelectLines(2, 4);
    EXPECT_TRUE(Boxes(&E::RemoveSelectedCall).empty());
    ASSERT_EQ(model->Count(), 2);
    EXPECT_EQ(editor->GetCurrentCall(), 3);
    EXPECT_EQ(TitlesOf(&E::PlayNext, { Ok }), QStringList { FinishedTitle });
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_EQ(CurrentColor(), Red(0.25f));
    editor->PlayContinue();
    EXPECT_EQ(editor->GetCurrentCall(), 0);
}

// ------------------------------------------------------------------ selection

TEST_F(CallsPlainTextEditTest, ClicksSelectALineARangeFromTheAnchorOrARegionAndDraggingSelectsNothing)
{
    AddColorCalls(6);
    QSignalSpy multi(editor, &CallsPlainTextEdit::MultiSelected), region(editor, &CallsPlainTextEdit::RegionSelected);
    ClickLine(1);
    EXPECT_FALSE(LastBool(multi));
    ClickLine(4, Qt::Key_Shift);
    EXPECT_TRUE(editor->IsMultiSelected() && LastBool(multi) && editor->GetRegionAction()->isEnabled());
    EXPECT_FALSE(LastBool(region));
    EXPECT_EQ(SelectedLines(), ModelLines().mid(1, 4));
    ASSERT_EQ(editor->extraSelections().size(), 4);
    const QTextCharFormat& format = editor->extraSelections().last().format;
    EXPECT_EQ(format.background().color(), QColor(30, 144, 225));
    EXPECT_EQ(format.foreground().color(), QColor(Qt::white));
    EXPECT_TRUE(format.property(QTextFormat::FullWidthSelection).toBool());
    // Shift on the anchor itself highlights it alone and keeps the flag.
    ClickLine(1, Qt::Key_Shift);
    EXPECT_TRUE(editor->extraSelections().size() == 1 && editor->IsMultiSelected());
    ClickLine(2);
    EXPECT_FALSE(editor->IsMultiSelected() || LastBool(multi) || editor->GetRegionAction()->isEnabled());
    ASSERT_EQ(editor->extraSelections().size(), 1);
    EXPECT_EQ(editor->extraSelections()[0].cursor.blockNumber(), 2);
    EXPECT_TRUE(SelectedLines().isEmpty());
    // Space held selects upwards too, and the range grows from the anchor.
    ClickLine(4); ClickLine(1, Qt::Key_Space);
    EXPECT_EQ(SelectedLines(), ModelLines().mid(1, 4));
    ClickLine(5, Qt::Key_Space);
    EXPECT_EQ(SelectedLines(), ModelLines().mid(4, 2));

    // A drag selects no text and keeps the anchor where it was pressed.
    ClickLine(0);
    QTest::mousePress(editor->viewport(), Qt::LeftButton, Qt::NoModifier, LineCentre(0));
    QMouseEvent move(QEvent::MouseMove, LineCentre(3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->viewport(), &move);
    QTest::mouseRelease(editor->viewport(), Qt::LeftButton, Qt::NoModifier, LineCentre(3));
    EXPECT_FALSE(editor->textCursor().hasSelection() || editor->IsMultiSelected());
    EXPECT_EQ(AnchorLine(), 0);

    model->MakeRegion(1, 2, QStringLiteral("r"));
    editor->RefreshText(); ClickLine(1);
    EXPECT_TRUE(LastBool(region) && editor->GetUnregionAction()->isEnabled());
    EXPECT_EQ(editor->GetSelectedCall(), nullptr);
    ClickLine(0);
    EXPECT_FALSE(LastBool(region) || editor->GetUnregionAction()->isEnabled());
    EXPECT_EQ(editor->GetSelectedCall(), model->GetCall(0));
}

// ------------------------------------------------------------------ composing commands

TEST_F(CallsPlainTextEditTest, CallsInsertedTogetherEndAsWhenInsertedOneByOne)
{
    // The lines, the anchor, the highlighted lines, the scrolling and the last
    // Empty signal after 40 calls (one of them null) go in after the anchor.
    auto insert = [this](int lines, int anchor, bool together) {
        editor->ClearCalls();
        AddColorCalls(lines);
        if (lines > 0)
            ChooseLine(anchor);
        QSignalSpy empty(editor, &CallsPlainTextEdit::Empty);
        QVector<OpenGLCall*> calls;
        for (int i = 0; i < 40; ++i)
            calls << (i == 3 ? nullptr : CallsTest::MakeCall(i % 2 ? "glPushMatrix" : "glPopMatrix"));
        if (together)
            editor->InsertCallsAfter(calls);
        else
            for (OpenGLCall* call : calls)
                editor->InsertCallAfter(call);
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
    const QStringList before = ModelLines();
    editor->InsertCallsAfter({ nullptr });
    EXPECT_EQ(ModelLines(), before);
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
    const struct { void (E::*command)(); BoxAnswers::Answer answer; } cases[] = {
        { &E::ProcessAddingCallAfter, badArgument },         { &E::ProcessReplacingCurrentcall, badArgument },
        { &E::ProcessAddingCallAfter, BoxAnswers::Reject() }, { &E::ProcessReplacingCurrentcall, BoxAnswers::Reject() },
        { &E::ProcessWritingCall, BoxAnswers::Reject() },
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Boxes(cases[i].command, { cases[i].answer }).size(), 1u) << i;
        EXPECT_EQ(ModelLines(), before) << i;
    }
}

TEST_F(CallsPlainTextEditTest, WhileRunningOnlyCommandsThatTouchTheCallsThatRanAskToStop)
{
    AddColorCalls(6);
    RunTo(3);
    const QStringList before = ModelLines();
    // A dialog that opens is cancelled, a question answered No.
    const struct { const char* what; int line; void (E::*command)(); QString box; } rows[] = {
        { "insert after the current call", 3, &E::ProcessAddingCallAfter, SelectCall },
        { "insert after a call that ran", 2, &E::ProcessAddingCallAfter, Question },
        { "modify the current call", 3, &E::ProcessReplacingCurrentcall, SelectCall },
        { "modify a call that ran", 2, &E::ProcessReplacingCurrentcall, Question },
        { "move the next call up", 4, &E::ProcessMovingCallUp, Question },
        { "move the current call up", 3, &E::ProcessMovingCallUp, Question },
        { "move the next call down", 4, &E::ProcessMovingCallDown, "" },
        { "remove the last call", 5, &E::RemoveSelectedCall, "" },
    };
    for (const auto& row : rows) {
        ClickLine(row.line);
        const std::vector<SeenBox> boxes =
            Boxes(row.command, { row.box == Question ? BoxAnswers::Press(QMessageBox::No) : BoxAnswers::Reject() });
        EXPECT_EQ(Titles(boxes).join(','), row.box) << row.what;
        if (row.box == Question) {
            EXPECT_EQ(boxes[0].text, StopText);
            EXPECT_EQ(ModelLines(), before) << row.what;
        }
        EXPECT_EQ(editor->GetCurrentCall(), 3) << row.what;
    }
    EXPECT_EQ(ModelLines(), QStringList({ ColorLine(0), ColorLine(1), ColorLine(2), ColorLine(3), ColorLine(5) }));

    // Yes stops the machine before the dialog opens, or before the move.
    ClickLine(2);
    bool stoppedFirst = false;
    const BoxAnswers::Answer choose = [this, &stoppedFirst](QWidget* widget) {
        stoppedFirst = editor->GetCurrentCall() == -1;
        ChooseFunction("glPopMatrix")(widget);
    };
    EXPECT_EQ(TitlesOf(&E::ProcessAddingCallAfter, { Yes, choose }), QStringList({ Question, SelectCall }));
    EXPECT_TRUE(stoppedFirst);
    EXPECT_FALSE(StateMachine::GetInstance()->IsRunning());
    EXPECT_EQ(Block(3).text(), QStringLiteral("glPopMatrix( );"));
    RunTo(3); ClickLine(3);
    EXPECT_EQ(TitlesOf(&E::ProcessMovingCallUp, { Yes }), QStringList { Question });
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_EQ(Block(2).text(), QStringLiteral("glPopMatrix( );"));
    ExpectTextInLine();
}

TEST_F(CallsPlainTextEditTest, WriteCallAndModifyStartFromTheLineAndModifyDropsItsBreakpoint)
{
    const QString line = "glColor4f( 1, 0, 0.5, 1 );";
    AddCall("glColor4f", { "1", "0", "0.5", "1" });
    AddCall("glPushMatrix");
    ClickLine(0);
    QString preset;
    BoxesOf([this]() { editor->GetWriteCallAction()->trigger(); }, { WriteText(QString(), &preset) });
    EXPECT_EQ(preset, line);
    EXPECT_EQ(AnchorLine(), 1) << "the written call goes in after the line";
    ClickLine(2); editor->ToggleBreakpoint();
    BoxesOf([this]() { editor->GetModifyCallAction()->trigger(); }, { ChooseFunction("glLoadIdentity", &preset) });
    EXPECT_EQ(preset, QStringLiteral("glPushMatrix"));
    EXPECT_TRUE(Breakpoints().isEmpty());
    EXPECT_EQ(AnchorLine(), 2);
    // A double click (a click, then the second press) opens the line as Modify does.
    BoxesOf([this]() {
        ClickLine(1);
        QTest::mouseDClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, LineCentre(1));
    }, { ChooseFunction("glPopMatrix", &preset) });
    EXPECT_EQ(preset, QStringLiteral("glColor4f"));
    EXPECT_EQ(ModelLines(), QStringList({ line, "glPopMatrix( );", "glLoadIdentity( );" }));
    ExpectTextInLine();
    // On a region line Modify opens nothing and Write Call starts empty.
    model->MakeRegion(0, 1, QStringLiteral("r"));
    editor->RefreshText(); ClickLine(0);
    EXPECT_TRUE(Boxes(&E::ProcessReplacingCurrentcall).empty());
    Boxes(&E::ProcessWritingCall, { WriteText("glFinish();", &preset) });
    EXPECT_EQ(preset, QString());
    EXPECT_EQ(ModelLines(), QStringList({ "{r}", "glFinish( );", "glLoadIdentity( );" }));
}

// ------------------------------------------------------------------ commands on the selected lines

TEST_F(CallsPlainTextEditTest, MoveCarriesTheCursorAndTheBreakpointRemoveTakesTheLineOrTheRangeAndClearTakesAll)
{
    AddColorCalls(6);
    // Moves stop at the ends; the cursor's line is also the breakpoint's.
    ClickLine(2); editor->ToggleBreakpoint();
    const struct { QAction* action; int times, line; } moves[] = {
        { editor->GetMoveUpAction(), 1, 1 }, { editor->GetMoveUpAction(), 2, 0 }, { editor->GetMoveDownAction(), 8, 5 } };
    for (const auto& move : moves) {
        for (int i = 0; i < move.times; ++i)
            move.action->trigger();
        EXPECT_EQ(AnchorLine(), move.line);
        EXPECT_EQ(Breakpoints(), QVector<int>({ move.line }));
        EXPECT_EQ(Block(move.line).text(), ColorLine(2));
    }
    EXPECT_EQ(MarkAt(5), Mark_Breakpoint);
    ClickLine(1); editor->GetRemoveCallAction()->trigger();
    EXPECT_EQ(Block(1).text(), ColorLine(3));
    EXPECT_EQ(AnchorLine(), 1);
    SelectLines(3, 1); editor->RemoveSelectedCall();
    EXPECT_EQ(ModelLines(), QStringList({ ColorLine(0), ColorLine(2) }));
    EXPECT_EQ(Breakpoints(), QVector<int>({ 1 }));
    ExpectTextInLine();

    RunTo(1);
    QSignalSpy empty(editor, &CallsPlainTextEdit::Empty);
    ClickLine(0); editor->RemoveSelectedCall();
    EXPECT_EQ(editor->GetCurrentCall(), 1) << "removing does not move the current call";
    EXPECT_TRUE(empty.isEmpty());
    ClickLine(0); editor->RemoveSelectedCall();
    EXPECT_EQ(editor->toPlainText(), QString());
    editor->RemoveSelectedCall();
    ASSERT_EQ(empty.count(), 1);
    EXPECT_TRUE(LastBool(empty));
    // Clearing empties the list without the signal and keeps the actions and
    // the current call; every command then finds the list empty.
    AddColorCalls(3);
    editor->ClearCalls();
    EXPECT_EQ(editor->toPlainText(), QString());
    EXPECT_TRUE(!LastBool(empty) && editor->GetRemoveCallAction()->isEnabled());
    EXPECT_EQ(editor->GetCurrentCall(), 1);
    for (auto command : { &E::RemoveSelectedCall, &E::ToggleBreakpoint, &E::ProcessMovingCallUp,
                          &E::ProcessMovingCallDown, &E::Unregion, &E::ClearCalls })
        EXPECT_TRUE(Boxes(command).empty());
    EXPECT_TRUE(model->IsEmpty());
}

TEST_F(CallsPlainTextEditTest, RegionGroupsTheSelectedLinesUnderTheTypedNameAndUnregionRestoresThem)
{
    AddColorCalls(7);
    SelectLines(2, 5);
    const QStringList selected = ModelLines().mid(2, 4);
    QString listed;
    const QStringList titles = Titles(BoxesOf([this]() { editor->GetRegionAction()->trigger(); },
                                              { BoxAnswers::As<RegionDialog>([&listed](RegionDialog* dialog) {
                                                  listed = dialog->findChild<QTextEdit*>()->toPlainText();
                                                  dialog->findChild<QLineEdit*>()->setText(QStringLiteral("square"));
                                                  dialog->accept();
                                              }) }));
    EXPECT_EQ(titles, QStringList { "Region Dialog" });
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
    EXPECT_TRUE(BoxesOf([this]() { editor->ProcessRegioningCalls(); editor->Region(QStringLiteral("x")); }).empty());
    EXPECT_EQ(model->Count(), 7);
    ClickLine(1, Qt::Key_Shift);
    EXPECT_EQ(TitlesOf(&E::ProcessRegioningCalls, { BoxAnswers::As<QDialog>([](QDialog* dialog) { dialog->accept(); }) }),
              QStringList { "Region Dialog" });
    EXPECT_EQ(ModelLines().first(), QStringLiteral("{}"));
    // Unregion while a range is selected does nothing.
    ClickLine(2, Qt::Key_Shift); editor->Unregion();
    EXPECT_EQ(model->Count(), 6);
}

TEST_F(CallsPlainTextEditTest, BreakpointsToggleOnCallLinesOnlyAndContinueStopsAtThem)
{
    AddColorCalls(6);
    ClickLine(1); editor->ToggleBreakpoint(); editor->ToggleBreakpoint();
    EXPECT_TRUE(Breakpoints().isEmpty());
    editor->ToggleBreakpoint();
    ClickLine(4); editor->ToggleBreakpoint();
    ASSERT_EQ(Breakpoints(), QVector<int>({ 1, 4 }));
    // A region line shows none of its calls' breakpoints; toggling on it
    // changes nothing and goes to line 0.
    SelectLines(3, 4); editor->Region(QStringLiteral("r")); editor->ToggleBreakpoint();
    EXPECT_EQ(Breakpoints(), QVector<int>({ 1 }));
    EXPECT_EQ(AnchorLine(), 0);
    ClickLine(3); editor->Unregion();
    EXPECT_EQ(Breakpoints(), QVector<int>({ 1, 4 }));
    editor->PlayNext(); editor->PlayContinue();
    EXPECT_EQ(editor->GetCurrentCall(), 1);
    editor->PlayContinue();
    EXPECT_EQ(editor->GetCurrentCall(), 4);
    EXPECT_EQ(Breakpoints(), QVector<int>({ 1, 4 }));
    EXPECT_EQ(Marks(5), MarkList({ Mark_None, Mark_Breakpoint, Mark_None, Mark_None, Mark_ArrowOverBreakpoint }));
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
    int round = 0, line = 0, other = 0;
    // Each command on the chosen line; `range` makes `other` the second end of a range.
    auto range = [&]() {
        if (other != line)
            ChooseLine(other, Qt::Key_Shift);
        return other != line;
    };
    const std::function<void()> commands[] = {
        [&]() { editor->InsertCallAfter(CallsTest::MakeCall("glColor4f", { QString::number(round), "1", "0", "1" })); },
        [&]() { editor->InsertCallBefore(CallsTest::MakeCall("glLoadIdentity")); },
        [&]() { range(); editor->RemoveSelectedCall(); },
        [&]() { editor->Up(); },
        [&]() { editor->Down(); },
        [&]() {
            if (range())
                editor->Region(QString::number(round));
        },
        [&]() { editor->Unregion(); },
        [&]() { editor->ReplaceCall(CallsTest::MakeCall("glPushMatrix")); },
    };
    for (; round < 120 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        if (model->Count() < 3) {
            AddColorCalls(3);
            continue;
        }
        line = random(model->Count());
        other = random(model->Count());
        ChooseLine(line);
        commands[random(int(std::size(commands)))]();
        ExpectTextInLine();
    }
}
