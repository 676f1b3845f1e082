// The call-list editor and its margin under Xvfb with real key and mouse events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMap>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QWheelEvent>

#include "core/OpenGLError.h"
#include "program/CallsDocumentLayout.h"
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

const QString FinishedTitle = "OpenGL Program Finished!";
const QString InvalidTitle = "OpenGL State Machine - Invalid State!";
const QString SelectCall = "Select Call Dialog";
const QString Question = "Warning!";
const QString StopText = "This action will stop state machine.\nAre you sure you want to proceed?";
const QString FinishedText = "Final call of OpenGL program is executed! OpenGL state machine will remain active.\n"
                             " You can stop state machine by clicking \"Stop\" action.\n"
                             " By starting new OpenGL program, state machine will be automatically restarted.";
const BoxAnswers::Answer Ok = BoxAnswers::Press(QMessageBox::Ok);
const BoxAnswers::Answer Yes = BoxAnswers::Press(QMessageBox::Yes);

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

// Picks glColor4f in the select call dialog with an argument that does not parse, and accepts.
BoxAnswers::Answer ChooseBadArgument()
{
    return BoxAnswers::As<SelectCallDialog>([](SelectCallDialog* dialog) {
        dialog->SetFunction(OpenGLFunctionRegistry::GetInstance()->FindByName("glColor4f"));
        ASSERT_NE(dialog->GetValueLineEdit(2), nullptr);
        dialog->GetValueLineEdit(2)->setText(QStringLiteral("not a number"));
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

// Changes what the call dialog or the write call dialog would give, then cancels it.
void ChangeAndCancel(QWidget* widget)
{
    if (SelectCallDialog* select = qobject_cast<SelectCallDialog*>(widget))
        select->SetFunction(OpenGLFunctionRegistry::GetInstance()->FindByName("glPushMatrix"));
    if (WriteCallDialog* write = qobject_cast<WriteCallDialog*>(widget))
        write->GetLineEdit()->setText(QStringLiteral("glFinish();"));
    BoxAnswers::Reject()(widget);
}

// Types the name into the region dialog and accepts; `listed` gets the lines the dialog listed.
BoxAnswers::Answer NameRegion(const QString& name, QString* listed)
{
    return BoxAnswers::As<RegionDialog>([name, listed](RegionDialog* dialog) {
        *listed = dialog->findChild<QTextEdit*>()->toPlainText();
        dialog->findChild<QLineEdit*>()->setText(name);
        dialog->accept();
    });
}

// The last value a bool signal carried: "true", "false", or "none" before the first.
QString LastSignal(const QSignalSpy& spy)
{
    if (spy.isEmpty())
        return QStringLiteral("none");
    return spy.last().at(0).toBool() ? QStringLiteral("true") : QStringLiteral("false");
}

bool IsRed(QRgb c)
{
    return qRed(c) > 120 && qGreen(c) < 90 && qBlue(c) < 90;
}

bool IsYellow(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 140 && qBlue(c) < 110;
}

// The mark of a margin row from two of its pixels: '.' none, 'B' a breakpoint, 'A' the arrow, 'X' the arrow over a
// breakpoint. The rim is a point that the breakpoint covers and the arrow does not.
QChar MarkOf(QRgb centre, QRgb rim)
{
    if (IsYellow(centre) && IsRed(rim))
        return 'X';
    if (IsYellow(centre))
        return 'A';
    if (IsRed(centre))
        return 'B';
    return '.';
}

// The box of the dark (text) pixels of the picture inside the area; an empty box where it has none.
QRect InkBox(const QImage& image, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 80)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Whether the picture has dark (text) pixels in the columns from x0 to x1 of the rows from y0 to y1.
bool InkIn(const QImage& image, int x0, int x1, int y0, int y1)
{
    return !InkBox(image, QRect(x0, y0, x1 - x0, y1 - y0)).isEmpty();
}

} // namespace

// A size in a failure's message, as the test compares the sizes of what the screen shows.
static void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << "x" << size.height();
}

class CallsPlainTextEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        editor->resize(640, 480);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
        margin = editor->findChild<CallsLeftAreaWidget*>();
        ASSERT_NE(margin, nullptr);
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

    void Press(Qt::Key key)
    {
        if (key != Qt::Key_unknown)
            QTest::keyPress(editor, key);
    }
    void Release(Qt::Key key)
    {
        if (key != Qt::Key_unknown)
            QTest::keyRelease(editor, key);
    }
    // Clicks a line of the text, with Space or Shift held when a key is given.
    void ClickLine(int line, Qt::Key held = Qt::Key_unknown)
    {
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        if (held == Qt::Key_Shift)
            modifiers = Qt::ShiftModifier;
        Press(held);
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, modifiers, LineCentre(line));
        Release(held);
    }
    void SelectLines(int first, int last)
    {
        ClickLine(first);
        ClickLine(last, Qt::Key_Shift);
    }
    // Chooses a line as a click does, wherever it is in the program.
    void ChooseLine(int line, Qt::Key held = Qt::Key_unknown)
    {
        Press(held);
        editor->setTextCursor(QTextCursor(Block(line)));
        editor->HighlightCurrentLine();
        Release(held);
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

    // The marks beside n lines from `first`, read from the margin's picture (see MarkOf).
    QString Marks(int n, int first = 0) const
    {
        const QImage image = margin->grab().toImage();
        QString marks;
        for (int line = first; line < first + n; ++line)
            marks += MarkOf(image.pixel(10, LineTop(line) + 10), image.pixel(5, LineTop(line) + 15));
        return marks;
    }
    // Whether the margin shows dark (text) pixels in the columns from x0 to x1 beside a line.
    bool InkBeside(int line, int x0, int x1) const
    {
        return InkIn(margin->grab().toImage(), x0, x1, LineTop(line), LineTop(line) + LineRect(line).height());
    }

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
    QStringList TitlesOfTrigger(QAction* action, std::vector<BoxAnswers::Answer> answers)
    {
        return Titles(BoxesOf([action]() { action->trigger(); }, std::move(answers)));
    }
    // Steps n times; the titles of the boxes the steps opened (by default none is expected).
    QStringList TitlesOfSteps(int n)
    {
        const std::function<void()> steps = [this, n]() {
            for (int i = 0; i < n; ++i)
                editor->PlayNext();
        };
        return Titles(BoxesOf(steps));
    }

    // The enabled state of the eight actions, in their order: '1' enabled, '0' disabled.
    QString Enabled() const
    {
        QString flags;
        for (QAction* action : Actions())
            flags += action->isEnabled() ? '1' : '0';
        return flags;
    }
    QList<QAction*> Actions() const
    {
        return { editor->GetInsertCallAction(), editor->GetRemoveCallAction(), editor->GetModifyCallAction(),
                 editor->GetWriteCallAction(),  editor->GetMoveUpAction(),     editor->GetMoveDownAction(),
                 editor->GetRegionAction(),     editor->GetUnregionAction() };
    }

    // What a whole program's showing leaves: the lines, the highlights, the anchor, the scrolling and the Region
    // action.
    QStringList Outcome() const
    {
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
    }
    // The program open before another is shown: n colour calls, lines 20 to 23 selected, scrolled by n / 5.
    void OpenProgram(int lines)
    {
        editor->ClearCalls();
        AddColorCalls(lines);
        if (lines > 0) {
            ChooseLine(20);
            ChooseLine(23, Qt::Key_Shift);
        }
        editor->verticalScrollBar()->setValue(lines / 5);
    }
    // The program shown instead: 40 calls.
    static std::vector<std::unique_ptr<OpenGLCall>> OtherProgram()
    {
        std::vector<std::unique_ptr<OpenGLCall>> made;
        for (int i = 0; i < 40; ++i)
            made.emplace_back(CallsTest::MakeCall(i % 2 ? "glPushMatrix" : "glPopMatrix"));
        return made;
    }

    // The commands of the mixed run, each on the chosen line; ranges end on a second, random line.
    unsigned seed = 12345u;
    int Random(int n)
    {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % unsigned(n));
    }
    void InsertColorAfter()
    {
        editor->InsertCallAfter(CallsTest::MakeCall("glColor4f", { QString::number(seed % 7), "1", "0", "1" }));
    }
    void InsertIdentityBefore() { editor->InsertCallBefore(CallsTest::MakeCall("glLoadIdentity")); }
    void ReplaceByPush() { editor->ReplaceCall(CallsTest::MakeCall("glPushMatrix")); }
    void RemoveRange()
    {
        ChooseLine(Random(model->Count()), Qt::Key_Shift);
        editor->RemoveSelectedCall();
    }
    void RegionRange()
    {
        ChooseLine(Random(model->Count()), Qt::Key_Shift);
        editor->Region(QString::number(seed % 7));
    }

    CallsPlainTextEdit* editor = CallsPlainTextEdit::GetInstance();
    CallsModel* model = CallsModel::GetInstance();
    CallsLeftAreaWidget* margin = nullptr;
};

using CallsLeftAreaWidgetTest = CallsPlainTextEditTest;

TEST_F(CallsPlainTextEditTest, ActionsTheirTipsAndTheContextMenuFollowTheList)
{
    EXPECT_TRUE(editor->isReadOnly());
    EXPECT_TRUE(editor->IsEmpty());
    EXPECT_EQ(editor->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(editor->document()->defaultFont().pointSize(), 13);
    EXPECT_EQ(editor->viewport()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(editor->contextMenuPolicy(), Qt::CustomContextMenu);
    const QStringList texts { "&Insert Call / Creates and inserts new call",
                              "&Remove Call / Removes selected call",
                              "&Modify Call / Modifys selected call",
                              "&Write Call / Write call",
                              "Move Call &Up / Moves call up",
                              "Move Call &Down / Moves call down",
                              "Re&gion / Moves selected calls to region",
                              "&Unregion / Removes region" };
    QStringList shown;
    QStringList menu;
    for (QAction* action : Actions()) {
        QString text = action->text() + " / " + action->statusTip();
        if (action->icon().pixmap(32, 32).isNull())
            text += " without icon";
        shown << text;
        EXPECT_EQ(action->parent(), editor) << action->text().toStdString();
    }
    EXPECT_EQ(shown, texts);
    EXPECT_EQ(Enabled(), "10010000");
    QSignalSpy empty(editor, &CallsPlainTextEdit::Empty);
    AddColorCalls(60);
    EXPECT_EQ(LastSignal(empty), "false");
    EXPECT_EQ(Enabled(), "11111100");
    // The context menu holds the actions and chooses the line under the pointer.
    editor->verticalScrollBar()->setValue(20);
    QTimer::singleShot(100, [&menu]() {
        QMenu* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup)
            return;
        for (QAction* action : popup->actions())
            menu << action->text() + " / " + action->statusTip();
        popup->close();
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
    EXPECT_EQ(LastSignal(empty), "false");
    ChooseLine(0);
    editor->RemoveSelectedCall();
    EXPECT_EQ(LastSignal(empty), "true");
    EXPECT_EQ(Enabled(), "10010000");
}

TEST_F(CallsPlainTextEditTest, AStepOnAnEmptyProgramDoesNothingAndShowsNothing)
{
    QSignalSpy status(editor, &CallsPlainTextEdit::StateMachineStatusChanged);
    const std::vector<SeenBox> boxes = BoxesOf([this]() {
        editor->PlayNext();
        editor->PlayContinue();
        editor->PlayNextFlush();
    });
    EXPECT_EQ(Titles(boxes), QStringList());
    EXPECT_EQ(status.count(), 0);
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_FALSE(editor->IsStateMachineRunning());
}

TEST_F(CallsPlainTextEditTest, TheLastCallRunIsTheOneBeforeTheCurrentCallAndNoneBeforeTheFirstStepOrAfterTheEnd)
{
    AddColorCalls(3);
    editor->PlayNext();
    EXPECT_EQ(editor->GetCurrentCall(), 0);
    EXPECT_EQ(editor->GetLastExecutedCall(), nullptr) << "nothing ran yet";
    for (int line = 1; line < 3; ++line) {
        editor->PlayNext();
        EXPECT_EQ(editor->GetCurrentCall(), line);
        EXPECT_EQ(editor->GetLastExecutedCall(), model->GetCall(line - 1)) << line;
    }
    const QStringList titles = TitlesOf(&E::PlayNext, { Ok });
    EXPECT_EQ(titles, QStringList { FinishedTitle });
    EXPECT_EQ(editor->GetLastExecutedCall(), nullptr) << "stopped";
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
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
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
        QString answer = "OK";
        if (run + 1 == runs)
            answer = "Don't show again";
        const std::vector<SeenBox> boxes = Boxes(&E::PlayNext, { noting(answer) });
        ASSERT_EQ(Titles(boxes), QStringList { FinishedTitle });
        EXPECT_EQ(boxes[0].text, FinishedText);
        EXPECT_EQ(CurrentColor(), Rgba(0.02f));
        EXPECT_EQ(editor->GetCurrentCall(), -1);
        EXPECT_TRUE(StateMachine::GetInstance()->IsRunning());
        EXPECT_EQ(Marks(3), "...");
    }
    buttons.sort();
    EXPECT_EQ(buttons.join('|') + '|', QString("Don't show again|").repeated(runs) + QString("OK|").repeated(runs));
    ASSERT_EQ(places.size(), runs);
    for (int run = 1; run < runs; ++run)
        EXPECT_EQ(places[run], places[0]) << "show " << run + 1 << " stands off by " << places[run].x() - places[0].x()
                                          << ", " << places[run].y() - places[0].y();
    const QStringList titles = TitlesOfSteps(4);
    EXPECT_EQ(titles, QStringList()) << "never again";
    const std::vector<SeenBox> asked = BoxesOf([this]() { editor->ShowProgramFinished(); });
    EXPECT_EQ(Titles(asked), QStringList()) << "not even when asked";
}

TEST_F(CallsPlainTextEditTest, EscapeOnTheFinishBoxAnswersItAsOkDoesAndTheEndIsAnnouncedAgain)
{
    AddColorCalls(1);
    const BoxAnswers::Answer escape = [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); };
    for (int run = 0; run < 3; ++run) {
        editor->PlayNext();
        const QStringList titles = TitlesOf(&E::PlayNext, { escape });
        EXPECT_EQ(titles, QStringList { FinishedTitle }) << run;
    }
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
    const QStringList later = TitlesOf(&E::PlayNext, { Ok });
    EXPECT_EQ(later, QStringList { InvalidTitle });
    const QStringList atTheEnd = TitlesOf(&E::PlayNext, { Ok, Ok });
    EXPECT_EQ(atTheEnd, QStringList({ FinishedTitle, InvalidTitle }));
    // A new run drops the error, and so does Reset, which also takes the arrow away.
    editor->PlayNext();
    EXPECT_EQ(model->GetError(), nullptr);
    const QStringList again = TitlesOf(&E::PlayNext, { Ok });
    EXPECT_EQ(again, QStringList { InvalidTitle });
    QSignalSpy status(editor, &CallsPlainTextEdit::StateMachineStatusChanged);
    editor->Reset();
    EXPECT_EQ(status.count(), 1);
    EXPECT_EQ(LastSignal(status), "false");
    EXPECT_EQ(model->GetError(), nullptr);
    EXPECT_EQ(Marks(3), "...");
}

TEST_F(CallsPlainTextEditTest, ExecuteStartsAStoppedMachineAndRunsTheCallAtOnceBeforeTheCurrentOne)
{
    QSignalSpy empty(editor, &CallsPlainTextEdit::Empty);
    QSignalSpy status(editor, &CallsPlainTextEdit::StateMachineStatusChanged);
    OpenGLCall* half = CallsTest::MakeCall("glColor4f", { "0.5", "0", "0", "1" });
    const std::vector<SeenBox> boxes = BoxesOf([this, half]() { editor->Execute(half); }, { Ok });
    EXPECT_EQ(Titles(boxes), QStringList { FinishedTitle }) << "the call was the program's last";
    EXPECT_EQ(status.count(), 2);
    EXPECT_EQ(CurrentColor(), Rgba(0.5f));
    EXPECT_EQ(ModelLines(), QStringList { "glColor4f( 0.5, 0, 0, 1 );" });
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_EQ(LastSignal(empty), "false");
    // Running, it goes in before the current call, which stays next.
    AddColorCalls(2);
    RunTo(1);
    editor->Execute(CallsTest::MakeCall("glColor4f", { "0.25", "0", "0", "1" }));
    EXPECT_EQ(CurrentColor(), Rgba(0.25f));
    EXPECT_EQ(editor->GetCurrentCall(), 2);
    EXPECT_EQ(ModelLines(),
              QStringList({ "glColor4f( 0.5, 0, 0, 1 );", "glColor4f( 0.25, 0, 0, 1 );", ColorLine(0), ColorLine(1) }));
    EXPECT_EQ(Marks(4), "..A.");
    ExpectTextInLine();
}

TEST_F(CallsPlainTextEditTest, ClicksSelectALineARangeFromTheAnchorOrARegion)
{
    AddColorCalls(6);
    QSignalSpy multi(editor, &CallsPlainTextEdit::MultiSelected);
    QSignalSpy region(editor, &CallsPlainTextEdit::RegionSelected);
    SelectLines(1, 4);
    EXPECT_TRUE(editor->IsMultiSelected());
    EXPECT_EQ(LastSignal(multi), "true");
    EXPECT_TRUE(editor->GetRegionAction()->isEnabled());
    EXPECT_EQ(LastSignal(region), "false");
    EXPECT_EQ(SelectedLines(), ModelLines().mid(1, 4));
    const QList<QTextEdit::ExtraSelection> highlights = editor->extraSelections();
    ASSERT_EQ(highlights.size(), 4);
    for (const QTextEdit::ExtraSelection& highlight : highlights) {
        const int line = highlight.cursor.blockNumber();
        EXPECT_EQ(highlight.format.background().color(), QColor(30, 144, 225)) << line;
        EXPECT_EQ(highlight.format.foreground().color(), QColor(Qt::white)) << line;
        EXPECT_TRUE(highlight.format.property(QTextFormat::FullWidthSelection).toBool()) << line;
    }
    // Shift on the anchor itself highlights it alone and keeps the flag.
    ClickLine(1, Qt::Key_Shift);
    EXPECT_EQ(editor->extraSelections().size(), 1);
    EXPECT_TRUE(editor->IsMultiSelected());
    ClickLine(2);
    EXPECT_FALSE(editor->IsMultiSelected());
    EXPECT_EQ(LastSignal(multi), "false");
    EXPECT_FALSE(editor->GetRegionAction()->isEnabled());
    ASSERT_EQ(editor->extraSelections().size(), 1);
    EXPECT_EQ(editor->extraSelections()[0].cursor.blockNumber(), 2);
    EXPECT_EQ(SelectedLines(), QStringList());
    // Space held selects upwards too, and the range grows from the anchor.
    ClickLine(4);
    ClickLine(1, Qt::Key_Space);
    EXPECT_EQ(SelectedLines(), ModelLines().mid(1, 4));
    ClickLine(5, Qt::Key_Space);
    EXPECT_EQ(SelectedLines(), ModelLines().mid(4, 2));
    model->MakeRegion(1, 2, QStringLiteral("r"));
    editor->RefreshText();
    ClickLine(1);
    EXPECT_EQ(LastSignal(region), "true");
    EXPECT_TRUE(editor->GetUnregionAction()->isEnabled());
    EXPECT_EQ(editor->GetSelectedCall(), nullptr);
    ClickLine(0);
    EXPECT_EQ(LastSignal(region), "false");
    EXPECT_FALSE(editor->GetUnregionAction()->isEnabled());
    EXPECT_EQ(editor->GetSelectedCall(), model->GetCall(0));
}

TEST_F(CallsPlainTextEditTest, DraggingOverLinesSelectsNothing)
{
    AddColorCalls(5);
    QTest::mousePress(editor->viewport(), Qt::LeftButton, Qt::NoModifier, LineCentre(0));
    QMouseEvent move(QEvent::MouseMove, LineCentre(3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->viewport(), &move);
    QTest::mouseRelease(editor->viewport(), Qt::LeftButton, Qt::NoModifier, LineCentre(3));
    EXPECT_FALSE(editor->textCursor().hasSelection());
    EXPECT_EQ(AnchorLine(), 0);
    EXPECT_FALSE(editor->IsMultiSelected());
    EXPECT_EQ(editor->extraSelections().size(), 1);
}

TEST_F(CallsPlainTextEditTest, HighlightFirstVisibleLineMarksTheTopLineInPaleYellowAlone)
{
    AddColorCalls(60);
    SelectLines(30, 33);
    editor->verticalScrollBar()->setValue(20);
    editor->HighlightFirstVisibleLine();
    const QList<QTextEdit::ExtraSelection> highlights = editor->extraSelections();
    ASSERT_EQ(highlights.size(), 1);
    EXPECT_EQ(highlights[0].cursor.blockNumber(), 20);
    EXPECT_EQ(highlights[0].format.background().color(), QColor(Qt::yellow).lighter(160));
    EXPECT_TRUE(highlights[0].format.property(QTextFormat::FullWidthSelection).toBool());
}

TEST_F(CallsPlainTextEditTest, AProgramShownWholeEndsAsWhenInsertedOneByOneAndTheOpenOneShowsAgainAsItWas)
{
    // The lines, anchor, highlights, scrolling and the Region action, for 40 calls taking the place of 0 lines or
    // of 50 with a range selected, and the last Empty signal.
    for (const int lines : { 0, 50 }) {
        SCOPED_TRACE(lines);
        OpenProgram(lines);
        const QStringList open = Outcome();
        editor->ClearCalls();
        QSignalSpy oneByOne(editor, &CallsPlainTextEdit::Empty);
        for (std::unique_ptr<OpenGLCall>& call : OtherProgram())
            editor->InsertCallAfter(call.release());
        const QStringList inserted = Outcome();

        OpenProgram(lines);
        CallsModelItemList items(OtherProgram());
        QSignalSpy whole(editor, &CallsPlainTextEdit::Empty);
        CallsPlainTextEdit::ProgramText text = editor->PrepareProgramText(items.GetItems());
        EXPECT_EQ(Outcome(), open) << "made beforehand, the text changes nothing";
        model->ExchangeItems(items);
        editor->ShowProgramText(text);
        EXPECT_EQ(Outcome(), inserted);
        EXPECT_EQ(LastSignal(whole), LastSignal(oneByOne));
        model->ExchangeItems(items);
        QSignalSpy again(editor, &CallsPlainTextEdit::Empty);
        editor->ShowProgramAgain(text);
        EXPECT_EQ(Outcome(), open) << "shown again";
        QString emptyAgain = "false";
        if (lines == 0)
            emptyAgain = "true";
        EXPECT_EQ(LastSignal(again), emptyAgain);
    }
}

TEST_F(CallsPlainTextEditTest, WhileRunningOnlyCommandsThatTouchTheCallsThatRanAskToStop)
{
    AddColorCalls(6);
    RunTo(3);
    const QStringList before = ModelLines();
    // A question is answered No; the call dialog gets an argument that does not parse.
    const BoxAnswers::Answer no = BoxAnswers::Press(QMessageBox::No);
    const BoxAnswers::Answer bad = ChooseBadArgument();
    const struct
    {
        const char* what;
        int line;
        void (E::*command)();
        BoxAnswers::Answer answer;
        QString box, text;
        bool unchanged;
    } rows[] = {
        { "insert after the current call", 3, &E::ProcessAddingCallAfter, bad, SelectCall, "", true },
        { "insert after a call that ran", 2, &E::ProcessAddingCallAfter, no, Question, StopText, true },
        { "modify the current call", 3, &E::ProcessReplacingCurrentcall, bad, SelectCall, "", true },
        { "modify a call that ran", 2, &E::ProcessReplacingCurrentcall, no, Question, StopText, true },
        { "move the next call up", 4, &E::ProcessMovingCallUp, no, Question, StopText, true },
        { "move the current call up", 3, &E::ProcessMovingCallUp, no, Question, StopText, true },
        { "move the next call down", 4, &E::ProcessMovingCallDown, bad, "", "", false },
        { "remove the last call", 5, &E::RemoveSelectedCall, bad, "", "", false },
    };
    for (const auto& row : rows) {
        ClickLine(row.line);
        const std::vector<SeenBox> boxes = Boxes(row.command, { row.answer });
        EXPECT_EQ(Titles(boxes).join(','), row.box) << row.what;
        QStringList texts;
        for (const SeenBox& box : boxes)
            texts << box.text;
        EXPECT_EQ(texts.join(','), row.text) << row.what;
        if (row.unchanged) {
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
    const QStringList titles = TitlesOf(&E::ProcessAddingCallAfter, { Yes, choose });
    EXPECT_EQ(titles, QStringList({ Question, SelectCall }));
    EXPECT_TRUE(stoppedFirst);
    EXPECT_FALSE(StateMachine::GetInstance()->IsRunning());
    EXPECT_EQ(Block(3).text(), QStringLiteral("glPopMatrix( );"));
    RunTo(3);
    ClickLine(3);
    const QStringList moved = TitlesOf(&E::ProcessMovingCallUp, { Yes });
    EXPECT_EQ(moved, QStringList { Question });
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_EQ(Block(2).text(), QStringLiteral("glPopMatrix( );"));
    ExpectTextInLine();
}

TEST_F(CallsPlainTextEditTest, CancelledInsertModifyAndWriteCallDialogsChangeNothing)
{
    AddColorCalls(2);
    ClickLine(1);
    const QStringList before = ModelLines();
    for (auto command : { &E::ProcessAddingCallAfter, &E::ProcessReplacingCurrentcall, &E::ProcessWritingCall }) {
        const std::vector<SeenBox> boxes = Boxes(command, { ChangeAndCancel });
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_EQ(ModelLines(), before);
        EXPECT_EQ(AnchorLine(), 1);
    }
}

TEST_F(CallsPlainTextEditTest, WriteCallAndModifyStartFromTheLineAndModifyDropsItsBreakpoint)
{
    const QString line = "glColor4f( 1, 0, 0.5, 1 );";
    AddCall("glColor4f", { "1", "0", "0.5", "1" });
    AddCall("glPushMatrix");
    ClickLine(0);
    QString preset;
    TitlesOfTrigger(editor->GetWriteCallAction(), { WriteText(QString(), &preset) });
    EXPECT_EQ(preset, line);
    EXPECT_EQ(AnchorLine(), 1) << "the written call goes in after the line";
    ClickLine(2);
    editor->ToggleBreakpoint();
    TitlesOfTrigger(editor->GetModifyCallAction(), { ChooseFunction("glLoadIdentity", &preset) });
    EXPECT_EQ(preset, QStringLiteral("glPushMatrix"));
    EXPECT_EQ(Breakpoints(), QVector<int>());
    EXPECT_EQ(AnchorLine(), 2);
    // A double click (a click, then the second press) opens the line as Modify does.
    const std::function<void()> doubleClick = [this]() {
        ClickLine(1);
        QTest::mouseDClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, LineCentre(1));
    };
    BoxesOf(doubleClick, { ChooseFunction("glPopMatrix", &preset) });
    EXPECT_EQ(preset, QStringLiteral("glColor4f"));
    EXPECT_EQ(ModelLines(), QStringList({ line, "glPopMatrix( );", "glLoadIdentity( );" }));
    // On a region line Modify opens nothing and Write Call starts empty.
    model->MakeRegion(0, 1, QStringLiteral("r"));
    editor->RefreshText();
    ClickLine(0);
    const QStringList modified = TitlesOf(&E::ProcessReplacingCurrentcall);
    EXPECT_EQ(modified, QStringList());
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
        int times;
        int line;
    } moves[] = {
        { editor->GetMoveUpAction(), 1, 1 },
        { editor->GetMoveUpAction(), 2, 0 },
        { editor->GetMoveDownAction(), 8, 5 },
    };
    for (const auto& move : moves) {
        for (int i = 0; i < move.times; ++i)
            move.action->trigger();
        EXPECT_EQ(AnchorLine(), move.line);
        EXPECT_EQ(Block(move.line).text(), ColorLine(2)) << move.line;
    }
    EXPECT_EQ(Marks(6), ".....B");
    ClickLine(1);
    editor->GetRemoveCallAction()->trigger();
    EXPECT_EQ(AnchorLine(), 1);
    EXPECT_EQ(Block(1).text(), ColorLine(3));
    SelectLines(3, 1);
    editor->RemoveSelectedCall();
    EXPECT_EQ(ModelLines(), QStringList({ ColorLine(0), ColorLine(2) }));
    ExpectTextInLine();
    // Removing does not move the current call; the last removal empties the list.
    RunTo(1);
    QSignalSpy empty(editor, &CallsPlainTextEdit::Empty);
    ClickLine(0);
    editor->RemoveSelectedCall();
    EXPECT_EQ(editor->GetCurrentCall(), 1);
    EXPECT_EQ(empty.count(), 0);
    ClickLine(0);
    editor->RemoveSelectedCall();
    editor->RemoveSelectedCall();
    EXPECT_EQ(editor->toPlainText(), QString());
    EXPECT_EQ(empty.count(), 1);
    EXPECT_EQ(LastSignal(empty), "true");
    // Clearing empties the list without the signal, keeps the actions and the current call; commands find nothing.
    AddColorCalls(3);
    editor->ClearCalls();
    EXPECT_EQ(editor->toPlainText(), QString());
    EXPECT_EQ(empty.count(), 4) << "one Empty(false) for each of the three calls and none from clearing";
    EXPECT_EQ(LastSignal(empty), "false");
    EXPECT_TRUE(editor->GetRemoveCallAction()->isEnabled());
    EXPECT_EQ(editor->GetCurrentCall(), 1);
    for (auto command : { &E::RemoveSelectedCall, &E::ToggleBreakpoint, &E::ProcessMovingCallUp,
                          &E::ProcessMovingCallDown, &E::Unregion, &E::ClearCalls }) {
        const QStringList titles = TitlesOf(command);
        EXPECT_EQ(titles, QStringList());
    }
    EXPECT_TRUE(model->IsEmpty());
    // A step from the current call, now past the end, runs nothing and only ends the run.
    AddCall("glColor4f", { "0", "1", "0", "1" });
    const QStringList titles = TitlesOf(&E::PlayNext, { Ok });
    EXPECT_EQ(titles, QStringList { FinishedTitle });
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_EQ(CurrentColor(), Rgba(0));
}

TEST_F(CallsPlainTextEditTest, RegionGroupsTheSelectedLinesUnderTheTypedNameAndUnregionRestoresThem)
{
    AddColorCalls(7);
    SelectLines(2, 5);
    const QStringList selected = ModelLines().mid(2, 4);
    QString listed;
    const QStringList titles = TitlesOfTrigger(editor->GetRegionAction(), { NameRegion("square", &listed) });
    EXPECT_EQ(titles, QStringList { "Region Dialog" });
    EXPECT_EQ(listed, selected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    EXPECT_EQ(model->Count(), 4);
    EXPECT_EQ(Block(2).text(), QStringLiteral("{square}"));
    EXPECT_EQ(AnchorLine(), 2);
    EXPECT_FALSE(editor->IsMultiSelected());
    EXPECT_TRUE(editor->GetUnregionAction()->isEnabled());
    editor->GetUnregionAction()->trigger();
    EXPECT_EQ(ModelLines().mid(2, 4), selected);
    EXPECT_EQ(AnchorLine(), 2);
    // Without a range the command opens nothing.
    ClickLine(0);
    const std::vector<SeenBox> boxes = BoxesOf([this]() {
        editor->ProcessRegioningCalls();
        editor->Region(QStringLiteral("x"));
    });
    EXPECT_EQ(Titles(boxes), QStringList());
    EXPECT_EQ(model->Count(), 7);
}

TEST_F(CallsPlainTextEditTest, ARegionTakesItsNameAsTypedEvenEmptyCancelMakesNoneAndUnregionNeedsOneLine)
{
    AddColorCalls(6);
    SelectLines(1, 2);
    QString listed;
    const QStringList cancelled = TitlesOf(&E::ProcessRegioningCalls, { BoxAnswers::Click("Cancel") });
    EXPECT_EQ(cancelled, QStringList { "Region Dialog" });
    EXPECT_EQ(model->Count(), 6);
    TitlesOf(&E::ProcessRegioningCalls, { NameRegion("", &listed) });
    EXPECT_EQ(ModelLines().mid(0, 3), QStringList({ ColorLine(0), "{}", ColorLine(3) }));
    SelectLines(2, 3);
    TitlesOf(&E::ProcessRegioningCalls, { NameRegion("  two words ", &listed) });
    EXPECT_EQ(Block(2).text(), QStringLiteral("{  two words }"));
    // Unregion while a range is selected does nothing.
    SelectLines(1, 2);
    editor->Unregion();
    EXPECT_EQ(model->Count(), 4);
    EXPECT_EQ(Block(1).text(), QStringLiteral("{}"));
}

TEST_F(CallsPlainTextEditTest, AStepShowsTheCallsOfEveryRegionItDissolves)
{
    AddColorCalls(6);
    const std::pair<int, int> groups[] = {
        { 1, 2 }, // 0 {1 2} 3 4 5
        { 2, 3 }, // 0 {1 2} {3 4} 5
        { 1, 2 }, // 0 {{1 2} {3 4}} 5
    };
    for (const auto& group : groups) {
        ChooseLine(group.first);
        ChooseLine(group.second, Qt::Key_Shift);
        editor->Region("r");
    }
    ASSERT_EQ(model->Count(), 3);
    editor->PlayNext();
    editor->PlayNext();
    editor->PlayNext(); // dissolves two levels and runs call 1
    ExpectTextInLine();
    EXPECT_EQ(Block(1).text(), ColorLine(1));
    EXPECT_EQ(editor->GetCurrentCall(), 2);
    const QStringList titles = TitlesOf(&E::PlayContinue, { Ok }); // and {3 4} on the way
    EXPECT_EQ(titles, QStringList { FinishedTitle });
    ExpectTextInLine();
    EXPECT_EQ(model->Count(), 6);
}

TEST_F(CallsPlainTextEditTest, TextAlwaysShowsTheModelThroughAMixOfCommands)
{
    // Each command on a chosen line; the ranges end on a second one.
    // One command a line.
    // clang-format off
    const std::function<void()> commands[] = {
        [this]() { InsertColorAfter(); },
        [this]() { InsertIdentityBefore(); },
        [this]() { ReplaceByPush(); },
        [this]() { RemoveRange(); },
        [this]() { RegionRange(); },
        [this]() { editor->Up(); },
        [this]() { editor->Down(); },
        [this]() { editor->Unregion(); },
    };
    // clang-format on
    for (int round = 0; round < 120 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        if (model->Count() < 3)
            AddColorCalls(3);
        ChooseLine(Random(model->Count()));
        commands[Random(int(std::size(commands)))]();
        ExpectTextInLine();
    }
}

TEST_F(CallsLeftAreaWidgetTest, SitsInTheLeftFiftyPixelsOverTheFullHeightAndShowsAHandOverIt)
{
    EXPECT_EQ(margin->parentWidget(), editor);
    const QRect area = editor->contentsRect();
    EXPECT_EQ(margin->geometry(), QRect(area.left(), area.top(), 50, area.height()));
    EXPECT_EQ(editor->viewport()->geometry().left(), area.left() + 50);
    editor->resize(500, 300);
    QApplication::processEvents();
    EXPECT_EQ(margin->geometry(), QRect(area.left(), area.top(), 50, editor->contentsRect().height()));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(margin, &enter);
    EXPECT_EQ(margin->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(margin, &leave);
    EXPECT_EQ(margin->cursor().shape(), Qt::ArrowCursor);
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

TEST_F(CallsLeftAreaWidgetTest, NumbersStandOnTheRightAndFollowTheScrolling)
{
    AddColorCalls(80);
    model->ToggleBreakpoint(1);
    editor->RefreshText();
    // The number beside every line; on the left only the marks.
    editor->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    for (int line = 0; line < 3; ++line) {
        EXPECT_TRUE(InkBeside(line, 30, 50)) << line;
        if (line != 1) {
            EXPECT_FALSE(InkBeside(line, 0, 20)) << line;
        }
    }
    // Scrolled by 40 lines, the top row shows the number 41 where it showed 1. The rows are compared by their own
    // tops, as the first line stands lower than the top line of a scrolled view.
    const QImage atTop = margin->grab().toImage();
    const QRect firstRow(25, LineTop(0), 25, LineRect(0).height());
    editor->verticalScrollBar()->setValue(40);
    QApplication::processEvents();
    ASSERT_EQ(editor->cursorForPosition(QPoint(5, 8)).blockNumber(), 40);
    const QImage scrolled = margin->grab().toImage();
    const QRect topRow(25, LineTop(40), 25, LineRect(40).height());
    EXPECT_NE(atTop.copy(firstRow), scrolled.copy(topRow));
    EXPECT_TRUE(InkIn(scrolled, 30, 50, topRow.top(), topRow.bottom()));
}

// Ctrl and the wheel over the list, forward and back, scroll it by a page and leave its size alone: the document's
// font, the height of a line, the line's text and its number in the margin show as they showed before.
TEST_F(CallsLeftAreaWidgetTest, CtrlAndTheWheelScrollTheListAndLeaveTheTextAndTheNumbersTheirSize)
{
    AddColorCalls(100);
    editor->RefreshText();
    editor->verticalScrollBar()->setValue(40);
    QApplication::processEvents();
    const int page = editor->verticalScrollBar()->pageStep();
    const int lineHeight = LineRect(40).height();
    const QRect row(0, LineTop(40), editor->viewport()->width(), lineHeight);
    const QSize text = InkBox(editor->viewport()->grab().toImage(), row).size();
    const QSize number = InkBox(margin->grab().toImage(), QRect(25, LineTop(40), 25, lineHeight)).size();
    ASSERT_GT(text.width(), number.width());
    ASSERT_GT(number.height(), 5);
    for (const int notch : { 120, -120 }) {
        const std::string way = notch > 0 ? "forward" : "back";
        const QPoint at = LineCentre(40, 100);
        QWheelEvent wheel(at, editor->viewport()->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor->viewport(), &wheel);
        QApplication::processEvents();
        EXPECT_EQ(editor->verticalScrollBar()->value(), notch > 0 ? 40 - page : 40 + page) << way;
        EXPECT_EQ(editor->document()->defaultFont().pointSize(), 13) << way;
        editor->verticalScrollBar()->setValue(40);
        QApplication::processEvents();
        EXPECT_EQ(LineRect(40).height(), lineHeight) << way;
        EXPECT_EQ(InkBox(editor->viewport()->grab().toImage(), row).size(), text) << way;
        EXPECT_EQ(InkBox(margin->grab().toImage(), QRect(25, LineTop(40), 25, lineHeight)).size(), number) << way;
    }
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
    EXPECT_EQ(editor->GetCurrentCall(), 39);
    EXPECT_GT(editor->verticalScrollBar()->value(), 10) << "the lines in view moved";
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
        EXPECT_EQ(Breakpoints(), click.breakpoints) << click.where;
        EXPECT_EQ(AnchorLine(), click.cursor) << click.where;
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
    EXPECT_EQ(Breakpoints(), QVector<int>({ 62, 64 }));
    EXPECT_TRUE(editor->IsMultiSelected());
    EXPECT_EQ(SelectedLines(), ModelLines().mid(62, 3));
}

TEST_F(CallsLeftAreaWidgetTest, ARegionLineTogglesNothingFromTheMarginOrTheEditorAndTheCursorGoesToTheFirstLine)
{
    AddColorCalls(4);
    model->MakeRegion(1, 2, QStringLiteral("r"));
    editor->RefreshText();
    ClickLine(2);
    ClickMargin(LineCentre(1).y());
    EXPECT_EQ(Breakpoints(), QVector<int>());
    EXPECT_EQ(AnchorLine(), 0);
    ClickLine(1);
    editor->ToggleBreakpoint();
    EXPECT_EQ(Breakpoints(), QVector<int>());
    EXPECT_EQ(AnchorLine(), 0);
    model->ExpandRegion(1);
    editor->RefreshText();
    EXPECT_EQ(Breakpoints(), QVector<int>()) << "no call inside the region was touched";
}

// The editor's documents can hold on to the width they had while their lines are laid out anew: their size says so,
// and so does the editor's scroll bar across, until the text or the font changes.
TEST(CallsDocumentLayout, AKeptWidthHoldsUntilTheTextOrTheFontChanges)
{
    QPlainTextEdit view;
    view.setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* document = new QTextDocument(&view);
    auto* layout = new CallsDocumentLayout(document);
    document->setDocumentLayout(layout);
    view.setDocument(document);
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    document->setPlainText("glFinish( );");
    const qreal width = DocumentWidth(document);
    EXPECT_LT(width, 1000);
    QSignalSpy told(layout, &QAbstractTextDocumentLayout::documentSizeChanged);
    layout->KeepWidth(3000);
    EXPECT_EQ(DocumentWidth(document), 3000);
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 3000 - view.viewport()->width());
    view.horizontalScrollBar()->setValue(1000);
    EXPECT_EQ(view.horizontalScrollBar()->value(), 1000);
    layout->KeepWidth(1);
    EXPECT_EQ(DocumentWidth(document), width) << "a narrower width kept leaves the lines' own";
    layout->KeepWidth(3000);
    document->setPlainText("glFlush( );");
    EXPECT_LT(DocumentWidth(document), 1000) << "changed, the text is as wide as its lines";
    layout->KeepWidth(3000);
    QFont larger = view.font();
    larger.setPointSize(larger.pointSize() + 4);
    view.setFont(larger);
    EXPECT_LT(DocumentWidth(document), 1000) << "in another font the lines are as wide as they are";
}
