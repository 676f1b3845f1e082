#ifndef TARNEL_TESTS_EDITORTESTSUPPORT_H
#define TARNEL_TESTS_EDITORTESTSUPPORT_H

// A shown call-list editor for widget tests, with helpers that click its
// lines and its margin with real mouse events and read the margin's marks
// from its painted picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QScrollBar>
#include <QTextBlock>

#include "program/CallsLeftAreaWidget.h"
#include "program/CallsModel.h"
#include "program/CallsPlainTextEdit.h"
#include "state/StateMachine.h"
#include "tests/CallsTestSupport.h"
#include "tests/ModalHelper.h"

namespace EditorTest {

enum MarginMark { Mark_None, Mark_Breakpoint, Mark_Arrow, Mark_ArrowOverBreakpoint };

class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        editor = CallsPlainTextEdit::GetInstance();
        model = CallsModel::GetInstance();
        editor->resize(640, 480);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
        margin = editor->findChild<CallsLeftAreaWidget*>();
        ASSERT_NE(margin, nullptr);
    }

    void TearDown() override { CallsPlainTextEdit::DestroyInstance(); }

    // Appends calls through the editor, as loading a project does.
    void AddCall(const QString& name, const QStringList& args = QStringList())
    {
        editor->InsertCallAfter(CallsTest::MakeCall(name, args));
    }

    // A program of n glColor4f calls whose red component is the line / 100.
    void AddColorCalls(int n)
    {
        for (int i = 0; i < n; ++i)
            AddCall(QStringLiteral("glColor4f"), { QString::number(i / 100.0), "0", "0", "1" });
    }

    static QString ColorLine(int line) { return QStringLiteral("glColor4f( %1, 0, 0, 1 );").arg(line / 100.0); }

    QStringList ModelLines() const { return CallsTest::Lines(); }

    // The document must always show the model's text.
    void ExpectTextInLine() const
    {
        QString text;
        model->ToText(text);
        EXPECT_EQ(editor->toPlainText(), text);
        EXPECT_EQ(editor->document()->blockCount(), std::max(1, model->Count()));
    }

    QTextBlock Block(int line) const { return editor->document()->findBlockByNumber(line); }

    // The top of a line in viewport (and margin) coordinates.
    int LineTop(int line) const { return editor->cursorRect(QTextCursor(Block(line))).top(); }
    int LineHeight(int line) const { return editor->cursorRect(QTextCursor(Block(line))).height(); }
    QPoint LineCentre(int line, int x = 30) const { return QPoint(x, LineTop(line) + LineHeight(line) / 2); }

    // Clicks a line of the text, with Space or Shift held when a key is given.
    void ClickLine(int line, Qt::Key heldKey = Qt::Key_unknown)
    {
        if (heldKey != Qt::Key_unknown)
            QTest::keyPress(editor, heldKey);
        // A click made with Shift held carries the modifier.
        const Qt::KeyboardModifiers modifiers = heldKey == Qt::Key_Shift ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, modifiers, LineCentre(line));
        if (heldKey != Qt::Key_unknown)
            QTest::keyRelease(editor, heldKey);
    }

    // Selects the lines from first to last as Shift+click does.
    void SelectLines(int first, int last)
    {
        ClickLine(first);
        ClickLine(last, Qt::Key_Shift);
    }

    // Chooses a line as a click does, wherever it is in the program: the
    // text cursor goes there and the selection is renewed.
    void ChooseLine(int line, Qt::Key heldKey = Qt::Key_unknown)
    {
        if (heldKey != Qt::Key_unknown)
            QTest::keyPress(editor, heldKey);
        editor->setTextCursor(QTextCursor(Block(line)));
        editor->HighlightCurrentLine();
        if (heldKey != Qt::Key_unknown)
            QTest::keyRelease(editor, heldKey);
    }

    void ClickMargin(int y, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(margin, button, modifiers, QPoint(25, y));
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

    // The marks painted beside a line, read from the margin's picture.
    MarginMark MarkAt(int line) const
    {
        const QImage image = margin->grab().toImage();
        const int top = LineTop(line);
        auto isRed = [](QRgb c) { return qRed(c) > 120 && qGreen(c) < 90 && qBlue(c) < 90; };
        auto isYellow = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 140 && qBlue(c) < 110; };
        const QRgb centre = image.pixel(10, top + 10);
        // A point that the breakpoint covers and the arrow does not.
        const QRgb rim = image.pixel(5, top + 15);
        if (isYellow(centre))
            return isRed(rim) ? Mark_ArrowOverBreakpoint : Mark_Arrow;
        if (isRed(centre))
            return Mark_Breakpoint;
        return Mark_None;
    }

    // The marks of the first n lines.
    std::vector<MarginMark> Marks(int n) const
    {
        std::vector<MarginMark> marks;
        for (int line = 0; line < n; ++line)
            marks.push_back(MarkAt(line));
        return marks;
    }

    // Whether the margin shows dark (text) pixels in the columns from x0 to
    // x1 on a line.
    bool InkAt(int line, int x0, int x1) const
    {
        const QImage image = margin->grab().toImage();
        const int top = LineTop(line);
        for (int y = top; y < top + LineHeight(line); ++y) {
            for (int x = x0; x < x1; ++x) {
                if (qGray(image.pixel(x, y)) < 80)
                    return true;
            }
        }
        return false;
    }

    static std::array<GLfloat, 4> CurrentColor() { return CallsTest::ReadFloats(GL_CURRENT_COLOR); }
    static std::array<GLfloat, 4> Red(GLfloat r) { return CallsTest::Rgba(r); }

    CallsPlainTextEdit* editor = nullptr;
    CallsModel* model = nullptr;
    CallsLeftAreaWidget* margin = nullptr;
};

} // namespace EditorTest

#endif
