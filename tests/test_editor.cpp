// The call-list editor and its margin under Xvfb with real key and mouse events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMap>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTextBlock>

#include "core/OpenGLError.h"
#include "program/CallsLeftAreaWidget.h"
#include "program/CallsPlainTextEdit.h"
#include "program/RegionDialog.h"
#include "program/SelectCallDialog.h"
#include "program/WriteCallDialog.h"
#include "state/StateMachine.h"
#include "tests/CallsTestSupport.h"
#include "tests/ModalHelper.h"

using E = CallsPlainTextEdit;
using CallsTest::Rgba;

namespace {

const QString FinishedTitle = "OpenGL Program Finished!", InvalidTitle = "OpenGL State Machine - Invalid State!";
const QString SelectCall = "Select Call Dialog", Question = "Warning!";
const QString StopText = "This action will stop state machine.\nAre you sure you want to proceed?";
const BoxAnswers::Answer Ok = BoxAnswers::Press(QMessageBox::Ok), Yes = BoxAnswers::Press(QMessageBox::Yes);

// Picks a function in the select call dialog and accepts; `preset` gets the one it came with.
BoxAnswers::Answer ChooseFunction(const QString& name, QString* preset = nullptr)
{
    return BoxAnswers::As<SelectCallDialog>([name, preset](SelectCallDialog* dialog) {
        if (preset)
            *preset = dialog->GetFunction()->GetName();
        dialog->SetFunction(OpenGLFunctionRegistry::GetInstance()->FindByName(name));
        dialog->accept();
    });
}

// Replaces the write call dialog's text unless it is null and accepts; `prefilled` gets the text it came with.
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

bool LastBool(const QSignalSpy& spy)
{
    return !spy.isEmpty() && spy.last().at(0).toBool();
}

} // namespace

class CallsPlainTextEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        editor->resize(640, 480);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
        ASSERT_NE(margin = editor->findChild<CallsLeftAreaWidget*>(), nullptr);
    }
    void TearDown() override { CallsPlainTextEdit::DestroyInstance(); }

    // Appends calls through the editor, as loading a project does.
    void AddCall(const QString& name, const QStringList& args = {})
    {
        editor->InsertCallAfter(CallsTest::MakeCall(name, args));
    }
    // A program of n glColor4f calls whose red component is the line / 100.
    void AddColorCalls(int n)
    {
        for (int i = 0; i < n; ++i)
            AddCall("glColor4f", { QString::number(i / 100.0), "0", "0", "1" });
    }
    static QString ColorLine(int line) { return QStringLiteral("glColor4f( %1, 0, 0, 1 );").arg(line / 100.0); }
    static QStringList ModelLines() { return CallsTest::Lines(); }
    static std::array<GLfloat, 4> CurrentColor() { return CallsTest::ReadFloats(GL_CURRENT_COLOR); }

    // The document must always show the model's text.
    void ExpectTextInLine() const
    {
        EXPECT_EQ(editor->toPlainText(), ModelLines().join('\n'));
        EXPECT_EQ(editor->document()->blockCount(), std::max(1, model->Count()));
    }

    QTextBlock Block(int line) const { return editor->document()->findBlockByNumber(line); }
    // A line's place in viewport (and margin) coordinates.
    QRect LineRect(int line) const { return editor->cursorRect(QTextCursor(Block(line))); }
    int LineTop(int line) const { return LineRect(line).top(); }
    QPoint LineCentre(int line, int x = 30) const { return QPoint(x, LineTop(line) + LineRect(line).height() / 2); }

    void Hold(Qt::Key key, bool down)
    {
        if (key != Qt::Key_unknown)
            down ? QTest::keyPress(editor, key) : QTest::keyRelease(editor, key);
    }
    // Clicks a line of the text, with Space or Shift held when a key is given.
    void ClickLine(int line, Qt::Key held = Qt::Key_unknown)
    {
        Hold(held, true);
        QTest::mouseClick(editor->viewport(), Qt::LeftButton,
                          held == Qt::Key_Shift ? Qt::ShiftModifier : Qt::NoModifier, LineCentre(line));
        Hold(held, false);
    }
    void SelectLines(int first, int last)
    {
        ClickLine(first);
        ClickLine(last, Qt::Key_Shift);
    }
    // Chooses a line as a click does, wherever it is in the program.
    void ChooseLine(int line, Qt::Key held = Qt::Key_unknown)
    {
        Hold(held, true);
        editor->setTextCursor(QTextCursor(Block(line)));
        editor->HighlightCurrentLine();
        Hold(held, false);
    }
    void ClickMargin(int y, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mouseClick(margin, button, keys, QPoint(25, y));
    }

    int AnchorLine() const { return editor->textCursor().blockNumber(); }
    QStringList SelectedLines() const
    {
        QStringList lines;
        editor->GetSelectedLinesText(lines);
        return lines;
    }
    QVector<int> Breakpoints() const
    {
        QVector<int> lines;
        model->GetBreakpoints(lines);
        return lines;
    }

    // The marks beside n lines from `first`, read from the margin's picture:
    // '.' none, 'B' a breakpoint, 'A' the arrow, 'X' the arrow over a breakpoint.
    QString Marks(int n, int first = 0) const
    {
        auto isRed = [](QRgb c) { return qRed(c) > 120 && qGreen(c) < 90 && qBlue(c) < 90; };
        auto isYellow = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 140 && qBlue(c) < 110; };
        const QImage image = margin->grab().toImage();
        QString marks;
        for (int line = first; line < first + n; ++line) {
            // The rim is a point that the breakpoint covers and the arrow does not.
            const QRgb centre = image.pixel(10, LineTop(line) + 10), rim = image.pixel(5, LineTop(line) + 15);
            marks += isYellow(centre) ? (isRed(rim) ? 'X' : 'A') : (isRed(centre) ? 'B' : '.');
        }
        return marks;
    }

    // Starts the machine and steps until the given call is current.
    void RunTo(int line)
    {
        do
            editor->PlayNext();
        while (editor->GetCurrentCall() != line && editor->GetCurrentCall() != -1);
        ASSERT_EQ(editor->GetCurrentCall(), line);
    }
    // The boxes that the command opens, answered in turn; by default none is expected.
    std::vector<SeenBox> Boxes(void (E::*command)(), std::vector<BoxAnswers::Answer> answers = { BoxAnswers::Reject() })
    {
        CallsPlainTextEdit* target = editor;
        const std::function<void()> call = [target, command]() { (target->*command)(); };
        return BoxesOf(call, std::move(answers));
    }
    QStringList TitlesOf(void (E::*command)(), std::vector<BoxAnswers::Answer> answers)
    {
        return Titles(Boxes(command, std::move(answers)));
    }
    CallsPlainTextEdit* editor = CallsPlainTextEdit::GetInstance();
    CallsModel* model = CallsModel::GetInstance();
    CallsLeftAreaWidget* margin = nullptr;
};

using CallsLeftAreaWidgetTest = CallsPlainTextEditTest;

TEST_F(CallsPlainTextEditTest, ActionsTheirTipsAndTheContextMenuFollowTheList)
{
    EXPECT_TRUE(editor->isReadOnly() && editor->IsEmpty() && editor->lineWrapMode() == QPlainTextEdit::NoWrap);
    EXPECT_EQ(editor->document()->defaultFont().pointSize(), 13);
    EXPECT_TRUE(editor->viewport()->cursor().shape() == Qt::PointingHandCursor &&
                editor->contextMenuPolicy() == Qt::CustomContextMenu);
    const QList<QAction*> actions { editor->GetInsertCallAction(), editor->GetRemoveCallAction(),
                                    editor->GetModifyCallAction(), editor->GetWriteCallAction(),
                                    editor->GetMoveUpAction(),     editor->GetMoveDownAction(),
                                    editor->GetRegionAction(),     editor->GetUnregionAction() };
    auto enabled = [&actions]() {
        QString flags;
        for (QAction* action : actions)
            flags += action->isEnabled() ? '1' : '0';
        return flags;
    };
    const QStringList texts { "&Insert Call / Creates and inserts new call",
                              "&Remove Call / Removes selected call",
                              "&Modify Call / Modifys selected call",
                              "&Write Call / Write call",
                              "Move Call &Up / Moves call up",
                              "Move Call &Down / Moves call down",
                              "Re&gion / Moves selected calls to region",
                              "&Unregion / Removes region" };
    QStringList shown, menu;
    for (QAction* action : actions)
        shown << action->text() + " / " + action->statusTip() +
                (action->icon().pixmap(32, 32).isNull() ? " without icon" : "");
    EXPECT_EQ(shown, texts);
    EXPECT_EQ(enabled(), "10010000");
    QSignalSpy empty(editor, &CallsPlainTextEdit::Empty);
    AddColorCalls(60);
    EXPECT_TRUE(!empty.isEmpty() && !LastBool(empty));
    EXPECT_EQ(enabled(), "11111100");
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
    ChooseLine(1);
    ChooseLine(59, Qt::Key_Shift);
    editor->RemoveSelectedCall();
    EXPECT_FALSE(LastBool(empty));
    ChooseLine(0);
    editor->RemoveSelectedCall();
    EXPECT_TRUE(LastBool(empty));
    EXPECT_EQ(enabled(), "10010000");
}

TEST_F(CallsPlainTextEditTest, FirstStepOnlyStartsTheMachineAndTheLastShowsTheFinishBox)
{
    AddColorCalls(3);
    QStringList buttons;
    QVector<QRect> places; // the box over the editor, at each show
    const auto noting = [&](const QString& answer) {
        return BoxAnswers::As<QMessageBox>([&, answer](QMessageBox* box) {
            places << box->geometry().translated(-editor->pos());
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            ClickButton(box, answer);
        });
    };
    // Each run starts after the last has finished; after OK the end is announced again, after "Don't show again" never.
    const int runs = 4;
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE(run);
        editor->PlayNext();
        EXPECT_EQ(CurrentColor(), Rgba(1, 1, 1, 1)) << "nothing ran";
        editor->PlayNext();
        editor->PlayNext();
        editor->move(editor->pos() + QPoint(40, 30)); // the box shows the same over its window
        const std::vector<SeenBox> boxes = Boxes(&E::PlayNext, { noting(run + 1 < runs ? "OK" : "Don't show again") });
        ASSERT_EQ(Titles(boxes), QStringList { FinishedTitle });
        EXPECT_EQ(boxes[0].text,
                  QStringLiteral("Final call of OpenGL program is executed! OpenGL state machine will remain active.\n"
                                 " You can stop state machine by clicking \"Stop\" action.\n"
                                 " By starting new OpenGL program, state machine will be automatically restarted."));
        EXPECT_EQ(CurrentColor(), Rgba(0.02f));
        EXPECT_TRUE(editor->GetCurrentCall() == -1 && StateMachine::GetInstance()->IsRunning());
        EXPECT_EQ(Marks(3), "...");
    }
    buttons.sort();
    EXPECT_EQ(buttons.join('|') + '|', QString("Don't show again|").repeated(runs) + QString("OK|").repeated(runs));
    ASSERT_EQ(places.size(), runs);
    for (int run = 1; run < runs; ++run)
        EXPECT_TRUE(places[run] == places[0])
            << "show " << run + 1 << " stands off by " << places[run].x() - places[0].x() << ", "
            << places[run].y() - places[0].y();
    EXPECT_TRUE(BoxesOf([this]() {
                    for (int i = 0; i < 4; ++i)
                        editor->PlayNext();
                }).empty())
        << "never again";
}

TEST_F(CallsPlainTextEditTest, RecordedErrorIsShownAfterEveryStepUntilTheNextStop)
{
    AddCall("glPopMatrix");
    AddColorCalls(2);
    editor->PlayNext();
    // The failing step and a later one of the same run report it; at the end the finish box comes first.
    const std::vector<SeenBox> boxes = Boxes(&E::PlayNext, { Ok });
    ASSERT_EQ(Titles(boxes), QStringList { InvalidTitle });
    EXPECT_EQ(boxes[0].text, "GL_STACK_UNDERFLOW\n" + OpenGLError(GL_STACK_UNDERFLOW).GetDescription());
    EXPECT_EQ(TitlesOf(&E::PlayNext, { Ok }), QStringList { InvalidTitle });
    EXPECT_EQ(TitlesOf(&E::PlayNext, { Ok, Ok }), QStringList({ FinishedTitle, InvalidTitle }));
    // A new run drops the error, and so does Reset, which also takes the arrow away.
    editor->PlayNext();
    EXPECT_EQ(model->GetError(), nullptr);
    EXPECT_EQ(TitlesOf(&E::PlayNext, { Ok }), QStringList { InvalidTitle });
    QSignalSpy status(editor, &CallsPlainTextEdit::StateMachineStatusChanged);
    editor->Reset();
    EXPECT_TRUE(status.count() == 1 && !LastBool(status) && !model->GetError());
    EXPECT_EQ(Marks(3), "...");
}

TEST_F(CallsPlainTextEditTest, ClicksSelectALineARangeFromTheAnchorOrARegion)
{
    AddColorCalls(6);
    QSignalSpy multi(editor, &CallsPlainTextEdit::MultiSelected), region(editor, &CallsPlainTextEdit::RegionSelected);
    SelectLines(1, 4);
    EXPECT_TRUE(editor->IsMultiSelected() && LastBool(multi) && editor->GetRegionAction()->isEnabled() &&
                !LastBool(region));
    EXPECT_EQ(SelectedLines(), ModelLines().mid(1, 4));
    ASSERT_EQ(editor->extraSelections().size(), 4);
    const QTextCharFormat format = editor->extraSelections().last().format; // a copy: the list is a temporary
    EXPECT_EQ(format.background().color(), QColor(30, 144, 225));
    EXPECT_EQ(format.foreground().color(), QColor(Qt::white));
    EXPECT_TRUE(format.property(QTextFormat::FullWidthSelection).toBool());
    // Shift on the anchor itself highlights it alone and keeps the flag.
    ClickLine(1, Qt::Key_Shift);
    EXPECT_TRUE(editor->extraSelections().size() == 1 && editor->IsMultiSelected());
    ClickLine(2);
    EXPECT_FALSE(editor->IsMultiSelected() || LastBool(multi) || editor->GetRegionAction()->isEnabled());
    ASSERT_EQ(editor->extraSelections().size(), 1);
    EXPECT_TRUE(editor->extraSelections()[0].cursor.blockNumber() == 2 && SelectedLines().isEmpty());
    // Space held selects upwards too, and the range grows from the anchor.
    ClickLine(4);
    ClickLine(1, Qt::Key_Space);
    EXPECT_EQ(SelectedLines(), ModelLines().mid(1, 4));
    ClickLine(5, Qt::Key_Space);
    EXPECT_EQ(SelectedLines(), ModelLines().mid(4, 2));
    model->MakeRegion(1, 2, QStringLiteral("r"));
    editor->RefreshText();
    ClickLine(1);
    EXPECT_TRUE(LastBool(region) && editor->GetUnregionAction()->isEnabled() && !editor->GetSelectedCall());
    ClickLine(0);
    EXPECT_FALSE(LastBool(region) || editor->GetUnregionAction()->isEnabled());
    EXPECT_EQ(editor->GetSelectedCall(), model->GetCall(0));
}

TEST_F(CallsPlainTextEditTest, AProgramShownWholeEndsAsWhenInsertedOneByOneAndTheOpenOneShowsAgainAsItWas)
{
    // The lines, anchor, highlights, scrolling and the Region action, for 40 calls taking the place of 0 lines or
    // of 50 with a range selected, and the last Empty signal.
    auto outcome = [this]() {
        QApplication::processEvents();
        QStringList seen = ModelLines();
        for (const QTextEdit::ExtraSelection& highlight : editor->extraSelections())
            seen << QStringLiteral("highlight %1").arg(highlight.cursor.blockNumber());
        seen << QStringLiteral("anchor %1 scroll %2 region %3")
                    .arg(AnchorLine())
                    .arg(editor->verticalScrollBar()->value())
                    .arg(editor->GetRegionAction()->isEnabled());
        ExpectTextInLine();
        return seen;
    };
    auto empty = [](const QSignalSpy& spy) { return spy.isEmpty() ? QString("none") : QString::number(LastBool(spy)); };
    auto calls = [] {
        std::vector<std::unique_ptr<OpenGLCall>> made;
        for (int i = 0; i < 40; ++i)
            made.emplace_back(CallsTest::MakeCall(i % 2 ? "glPushMatrix" : "glPopMatrix"));
        return made;
    };
    auto openProgram = [this](int lines) {
        editor->ClearCalls(), AddColorCalls(lines);
        if (lines > 0)
            ChooseLine(20), ChooseLine(23, Qt::Key_Shift);
        editor->verticalScrollBar()->setValue(lines / 5);
    };
    for (const int lines : { 0, 50 }) {
        SCOPED_TRACE(lines);
        openProgram(lines);
        const QStringList open = outcome();
        editor->ClearCalls();
        QSignalSpy oneByOne(editor, &CallsPlainTextEdit::Empty);
        for (std::unique_ptr<OpenGLCall>& call : calls())
            editor->InsertCallAfter(call.release());
        const QStringList inserted = outcome();

        openProgram(lines);
        CallsModelItemList items(calls());
        QSignalSpy whole(editor, &CallsPlainTextEdit::Empty);
        CallsPlainTextEdit::ProgramText text = editor->PrepareProgramText(items.GetItems());
        EXPECT_EQ(outcome(), open) << "made beforehand, the text changes nothing";
        model->ExchangeItems(items);
        editor->ShowProgramText(text);
        EXPECT_EQ(outcome(), inserted);
        EXPECT_EQ(empty(whole), empty(oneByOne));
        model->ExchangeItems(items);
        QSignalSpy again(editor, &CallsPlainTextEdit::Empty);
        editor->ShowProgramAgain(text);
        EXPECT_EQ(outcome(), open) << "shown again";
        EXPECT_EQ(empty(again), QString::number(lines == 0));
    }
}

TEST_F(CallsPlainTextEditTest, WhileRunningOnlyCommandsThatTouchTheCallsThatRanAskToStop)
{
    AddColorCalls(6);
    RunTo(3);
    const QStringList before = ModelLines();
    // A question is answered No; the call dialog gets an argument that does not parse.
    const BoxAnswers::Answer badArgument = BoxAnswers::As<SelectCallDialog>([](SelectCallDialog* dialog) {
        dialog->SetFunction(OpenGLFunctionRegistry::GetInstance()->FindByName("glColor4f"));
        ASSERT_NE(dialog->GetValueLineEdit(2), nullptr);
        dialog->GetValueLineEdit(2)->setText(QStringLiteral("not a number"));
        dialog->accept();
    });
    const struct
    {
        const char* what;
        int line;
        void (E::*command)();
        QString box;
    } rows[] = {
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
        const std::vector<SeenBox> boxes = Boxes(
            row.command, { row.box == Question ? BoxAnswers::Press(QMessageBox::No) : badArgument });
        EXPECT_EQ(Titles(boxes).join(','), row.box) << row.what;
        EXPECT_EQ(row.box == Question ? boxes.at(0).text : QString(), row.box == Question ? StopText : QString());
        EXPECT_TRUE(row.box.isEmpty() || ModelLines() == before) << row.what;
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
    EXPECT_TRUE(stoppedFirst && !StateMachine::GetInstance()->IsRunning());
    EXPECT_EQ(Block(3).text(), QStringLiteral("glPopMatrix( );"));
    RunTo(3);
    ClickLine(3);
    EXPECT_EQ(TitlesOf(&E::ProcessMovingCallUp, { Yes }), QStringList { Question });
    EXPECT_TRUE(editor->GetCurrentCall() == -1 && Block(2).text() == "glPopMatrix( );");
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
    ClickLine(2);
    editor->ToggleBreakpoint();
    BoxesOf([this]() { editor->GetModifyCallAction()->trigger(); }, { ChooseFunction("glLoadIdentity", &preset) });
    EXPECT_EQ(preset, QStringLiteral("glPushMatrix"));
    EXPECT_TRUE(Breakpoints().isEmpty() && AnchorLine() == 2);
    // A double click (a click, then the second press) opens the line as Modify does.
    BoxesOf(
        [this]() {
        ClickLine(1);
        QTest::mouseDClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, LineCentre(1));
        },
        { ChooseFunction("glPopMatrix", &preset) });
    EXPECT_EQ(preset, QStringLiteral("glColor4f"));
    EXPECT_EQ(ModelLines(), QStringList({ line, "glPopMatrix( );", "glLoadIdentity( );" }));
    // On a region line Modify opens nothing and Write Call starts empty.
    model->MakeRegion(0, 1, QStringLiteral("r"));
    editor->RefreshText();
    ClickLine(0);
    EXPECT_TRUE(Boxes(&E::ProcessReplacingCurrentcall).empty());
    Boxes(&E::ProcessWritingCall, { WriteText("glFinish();", &preset) });
    EXPECT_EQ(preset, QString());
    EXPECT_EQ(ModelLines(), QStringList({ "{r}", "glFinish( );", "glLoadIdentity( );" }));
}

TEST_F(CallsPlainTextEditTest, MoveCarriesTheCursorRemoveTakesTheLineOrTheRangeAndClearTakesAll)
{
    AddColorCalls(6);
    // Moves stop at the ends; the cursor and the breakpoint's mark go with the line.
    ClickLine(2);
    editor->ToggleBreakpoint();
    const struct
    {
        QAction* action;
        int times, line;
    } moves[] = { { editor->GetMoveUpAction(), 1, 1 },
                  { editor->GetMoveUpAction(), 2, 0 },
                  { editor->GetMoveDownAction(), 8, 5 } };
    for (const auto& move : moves) {
        for (int i = 0; i < move.times; ++i)
            move.action->trigger();
        EXPECT_TRUE(AnchorLine() == move.line && Block(move.line).text() == ColorLine(2)) << move.line;
    }
    EXPECT_EQ(Marks(6), ".....B");
    ClickLine(1);
    editor->GetRemoveCallAction()->trigger();
    EXPECT_TRUE(AnchorLine() == 1 && Block(1).text() == ColorLine(3));
    SelectLines(3, 1);
    editor->RemoveSelectedCall();
    EXPECT_EQ(ModelLines(), QStringList({ ColorLine(0), ColorLine(2) }));
    ExpectTextInLine();
    // Removing does not move the current call; the last removal empties the list.
    RunTo(1);
    QSignalSpy empty(editor, &CallsPlainTextEdit::Empty);
    ClickLine(0);
    editor->RemoveSelectedCall();
    EXPECT_TRUE(editor->GetCurrentCall() == 1 && empty.isEmpty());
    ClickLine(0);
    editor->RemoveSelectedCall();
    editor->RemoveSelectedCall();
    EXPECT_TRUE(editor->toPlainText().isEmpty() && empty.count() == 1 && LastBool(empty));
    // Clearing empties the list without the signal, keeps the actions and the current call; commands find nothing.
    AddColorCalls(3);
    editor->ClearCalls();
    EXPECT_TRUE(editor->toPlainText().isEmpty() && !LastBool(empty) && editor->GetRemoveCallAction()->isEnabled());
    EXPECT_EQ(editor->GetCurrentCall(), 1);
    for (auto command : { &E::RemoveSelectedCall, &E::ToggleBreakpoint, &E::ProcessMovingCallUp,
                          &E::ProcessMovingCallDown, &E::Unregion, &E::ClearCalls })
        EXPECT_TRUE(Boxes(command).empty());
    EXPECT_TRUE(model->IsEmpty());
    // A step from the current call, now past the end, runs nothing and only ends the run.
    AddCall("glColor4f", { "0", "1", "0", "1" });
    EXPECT_EQ(TitlesOf(&E::PlayNext, { Ok }), QStringList { FinishedTitle });
    EXPECT_TRUE(editor->GetCurrentCall() == -1 && CurrentColor() == Rgba(0));
}

TEST_F(CallsPlainTextEditTest, RegionGroupsTheSelectedLinesUnderTheTypedNameAndUnregionRestoresThem)
{
    AddColorCalls(7);
    SelectLines(2, 5);
    const QStringList selected = ModelLines().mid(2, 4);
    QString listed;
    const BoxAnswers::Answer name = BoxAnswers::As<RegionDialog>([&listed](RegionDialog* dialog) {
        listed = dialog->findChild<QTextEdit*>()->toPlainText();
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("square"));
        dialog->accept();
    });
    EXPECT_EQ(Titles(BoxesOf([this]() { editor->GetRegionAction()->trigger(); }, { name })),
              QStringList { "Region Dialog" });
    EXPECT_EQ(listed, selected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    EXPECT_TRUE(model->Count() == 4 && Block(2).text() == "{square}");
    EXPECT_TRUE(AnchorLine() == 2 && !editor->IsMultiSelected() && editor->GetUnregionAction()->isEnabled());
    editor->GetUnregionAction()->trigger();
    EXPECT_TRUE(ModelLines().mid(2, 4) == selected && AnchorLine() == 2);
    // Without a range the command opens nothing.
    ClickLine(0);
    EXPECT_TRUE(BoxesOf([this]() {
                    editor->ProcessRegioningCalls();
                    editor->Region(QStringLiteral("x"));
                }).empty());
    EXPECT_EQ(model->Count(), 7);
}

TEST_F(CallsPlainTextEditTest, AStepShowsTheCallsOfEveryRegionItDissolves)
{
    AddColorCalls(6);
    const auto group = [this](int first, int last) {
        ChooseLine(first);
        ChooseLine(last, Qt::Key_Shift);
        editor->Region("r");
    };
    group(1, 2); // 0 {1 2} 3 4 5
    group(2, 3); // 0 {1 2} {3 4} 5
    group(1, 2); // 0 {{1 2} {3 4}} 5
    ASSERT_EQ(model->Count(), 3);
    editor->PlayNext();
    editor->PlayNext();
    editor->PlayNext(); // dissolves two levels and runs call 1
    ExpectTextInLine();
    EXPECT_TRUE(Block(1).text() == ColorLine(1) && editor->GetCurrentCall() == 2);
    EXPECT_EQ(TitlesOf(&E::PlayContinue, { Ok }), QStringList { FinishedTitle }); // and {3 4} on the way
    ExpectTextInLine();
    EXPECT_EQ(model->Count(), 6);
}

TEST_F(CallsPlainTextEditTest, TextAlwaysShowsTheModelThroughAMixOfCommands)
{
    unsigned seed = 12345u;
    auto random = [&seed](int n) { return int(((seed = seed * 1103515245u + 12345u) >> 16) % unsigned(n)); };
    // Each command on a chosen line; the ranges end on a second one.
    const std::function<void()> commands[] = {
        [&]() {
        editor->InsertCallAfter(CallsTest::MakeCall("glColor4f", { QString::number(seed % 7), "1", "0", "1" }));
        },
        [&]() { editor->InsertCallBefore(CallsTest::MakeCall("glLoadIdentity")); },
        [&]() { editor->ReplaceCall(CallsTest::MakeCall("glPushMatrix")); },
        [&]() {
        ChooseLine(random(model->Count()), Qt::Key_Shift);
        editor->RemoveSelectedCall();
    },
                                [&]() {
        ChooseLine(random(model->Count()), Qt::Key_Shift);
        editor->Region(QString::number(seed % 7));
    },
        [&]() { editor->Up(); }, [&]() { editor->Down(); }, [&]() { editor->Unregion(); },
        };
    for (int round = 0; round < 120 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        if (model->Count() < 3)
            AddColorCalls(3);
        ChooseLine(random(model->Count()));
        commands[random(int(std::size(commands)))]();
        ExpectTextInLine();
    }
}

TEST_F(CallsLeftAreaWidgetTest, ShowsBreakpointsAndTheArrowButNoMarkOnARegion)
{
    AddColorCalls(4);
    model->ToggleBreakpoint(1);
    editor->RefreshText();
    for (const char* marks : { ".B.", "AB.", ".X." }) {
        EXPECT_EQ(Marks(3), marks);
        editor->PlayNext();
    }
    editor->Reset();
    model->MakeRegion(1, 2, QStringLiteral("r"));
    editor->RefreshText();
    EXPECT_EQ(Marks(1, 1), ".");
}

// A step repaints only some rows of the margin; every row whose mark it
// changed must be among them, whether the lines in view moved or not.
TEST_F(CallsLeftAreaWidgetTest, AStepRepaintsEveryRowWhoseMarkChanged)
{
    struct PaintedArea : QObject
    {
        QRegion region;
        bool recording = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (recording && event->type() == QEvent::Paint)
                region += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } painted;
    AddColorCalls(40);
    for (int line : { 2, 25 })
        model->ToggleBreakpoint(line);
    editor->RefreshText();
    margin->installEventFilter(&painted);
    auto marksInView = [this]() {
        QMap<int, QChar> marks;
        const int first = editor->verticalScrollBar()->value();
        const QString shown = Marks(margin->height() / LineRect(first).height() - 1, first);
        for (int i = 0; i < shown.size(); ++i)
            marks[first + i] = shown[i];
        return marks;
    };
    for (int step = 0; step < 40; ++step) {
        const QMap<int, QChar> before = marksInView();
        painted.region = QRegion();
        painted.recording = true;
        editor->PlayNext();
        QApplication::processEvents();
        painted.recording = false;
        const QMap<int, QChar> after = marksInView();
        for (auto it = after.begin(); it != after.end(); ++it) {
            if (before.value(it.key()) != it.value()) {
                EXPECT_TRUE(painted.region.contains(QRect(10, LineTop(it.key()) + 10, 1, 6)))
                    << "step " << step << ", line " << it.key();
            }
        }
    }
    EXPECT_TRUE(editor->GetCurrentCall() == 39 && editor->verticalScrollBar()->value() > 10)
        << "the lines in view moved";
}

TEST_F(CallsLeftAreaWidgetTest, AReleaseOfAnyButtonTogglesTheLineAtItsHeightAndMovesTheCursorThere)
{
    ClickMargin(LineCentre(0).y());
    EXPECT_TRUE(model->IsEmpty());
    AddColorCalls(3);
    // A boundary counts for the upper line; above the first line nothing is
    // toggled and the cursor goes to line 0; below the last, the last line.
    const struct
    {
        const char* where;
        int y;
        Qt::MouseButton button;
        QVector<int> breakpoints;
        int cursor;
    } clicks[] = {
        { "beside line 1", LineCentre(1).y(), Qt::LeftButton, { 1 }, 1 },
        { "beside line 1 again", LineCentre(1).y(), Qt::RightButton, {}, 1 },
        { "top of line 1", LineTop(1), Qt::MiddleButton, { 0 }, 0 },
        { "just below the top of line 1", LineTop(1) + 1, Qt::LeftButton, { 0, 1 }, 1 },
        { "below the last line", margin->height() - 3, Qt::LeftButton, { 0, 1, 2 }, 2 },
        { "top of line 0", LineTop(0), Qt::LeftButton, { 0, 1, 2 }, 0 },
    };
    for (const auto& click : clicks) {
        ClickMargin(click.y, click.button);
        EXPECT_TRUE(Breakpoints() == click.breakpoints && AnchorLine() == click.cursor) << click.where;
    }
    QTest::mousePress(margin, Qt::LeftButton, Qt::NoModifier, LineCentre(1, 25));
    EXPECT_EQ(Breakpoints(), (QVector<int> { 0, 1, 2 })) << "a press alone does nothing";
    QTest::mouseRelease(margin, Qt::LeftButton, Qt::NoModifier, LineCentre(1, 25));
    EXPECT_EQ(Breakpoints(), (QVector<int> { 0, 2 }));
    // After scrolling, a click toggles the line in view; Shift extends the selection.
    editor->ClearCalls();
    AddColorCalls(100);
    editor->verticalScrollBar()->setValue(60);
    QApplication::processEvents();
    ClickMargin(LineCentre(62).y());
    EXPECT_EQ(Marks(3, 62), "B..");
    ClickMargin(LineCentre(64).y(), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(Breakpoints() == QVector<int>({ 62, 64 }) && editor->IsMultiSelected());
    EXPECT_EQ(SelectedLines(), ModelLines().mid(62, 3));
}
