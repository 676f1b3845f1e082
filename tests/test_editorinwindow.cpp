// The call-list editor in the main window: clicks after a key was released
// over a modal box, and the current call kept in view while stepping.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextBlock>

#include "tests/MainWindowTestSupport.h"

using namespace MainWindowTest;

namespace {

// Shift goes up while the question box has the focus, and the question is answered No.
void ReleaseShiftAndAnswerNo(QWidget* box)
{
    QTest::keyRelease(box, Qt::Key_Shift);
    BoxAnswers::Press(QMessageBox::No)(box);
}

} // namespace

class EditorInWindow : public WindowFixture
{
protected:
    QRect LineRect(int line) const
    {
        return editor->cursorRect(QTextCursor(editor->document()->findBlockByNumber(line)));
    }
    void ClickLine(int line)
    {
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, LineRect(line).center() + QPoint(20, 0));
    }
};

TEST_F(EditorInWindow, ShiftReleasedOverTheResetQuestionLeavesPlainClicksOnOneLine)
{
    AddTriangleProgram();
    Press(window.get(), Qt::Key_F10);
    ClickLine(0);
    // Shift+F5 in the editor; the question box has the focus when Shift goes up.
    const std::function<void()> resetKey = [this]() { QTest::keyPress(editor, Qt::Key_F5, Qt::ShiftModifier); };
    const std::vector<SeenBox> boxes = BoxesOf(resetKey, { ReleaseShiftAndAnswerNo });
    ASSERT_EQ(Titles(boxes), QStringList { "Warning!" });
    for (int line : { 4, 7, 2 }) {
        ClickLine(line);
        EXPECT_FALSE(editor->IsMultiSelected()) << line;
        EXPECT_EQ(editor->GetSelectedCall(), model->GetCall(line)) << line;
    }
    // Remove Call takes the clicked line only.
    QStringList lines = CallsTest::Lines();
    lines.removeAt(2);
    editor->GetRemoveCallAction()->trigger();
    EXPECT_EQ(CallsTest::Lines(), lines);
}

TEST_F(EditorInWindow, EveryStepScrollsTheCurrentCallIntoViewAndMovesNothingElse)
{
    AddCalls(std::vector<std::pair<QString, QStringList>>(200, { "glColor4f", { "0.5", "0", "0", "1" } }));
    ClickLine(0);
    model->ToggleBreakpoint(150);
    const int anchor = editor->textCursor().blockNumber();
    // F10 starts at line 0, F5 runs to the breakpoint, F10 goes on; in between the user scrolls back to the top.
    const std::pair<int, int> steps[] = { { Qt::Key_F10, 0 }, { Qt::Key_F5, 150 }, { Qt::Key_F10, 151 } };
    for (const auto& step : steps) {
        editor->verticalScrollBar()->setValue(0);
        Press(window.get(), step.first);
        ASSERT_EQ(editor->GetCurrentCall(), step.second);
        EXPECT_TRUE(editor->viewport()->rect().contains(LineRect(step.second))) << step.second;
        EXPECT_EQ(editor->textCursor().blockNumber(), anchor) << step.second;
        EXPECT_EQ(editor->GetSelectedCall(), model->GetCall(anchor)) << step.second;
    }
}
