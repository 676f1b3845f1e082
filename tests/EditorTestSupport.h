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
using MarkList = std::vector<MarginMark>;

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
    void AddCall(const QString& name, const QStringList& args = {}) { editor->InsertCallAfter(CallsTest::MakeCall(name, args)); }
    // A program of n glColor4f calls whose red component is the line / 100.
    void AddColorCalls(int n) { for (int i = 0; i < n; ++i) AddCall("glColor4f", { QString::number(i / 100.0), "0", "0", "1" }); }
    static QString ColorLine(int line) { return QStringLiteral("glColor4f( %1, 0, 0, 1 );").arg(line / 100.0); }
    static QStringList ModelLines() { return CallsTest::Lines(); }

    // The document must always show the model's text.
    void ExpectTextInLine() const
    {
        QString text;
        model->ToText(text);
        EXPECT_EQ(editor->toPlainText(), text);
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
    // Clicks a line of the text, with Space or Shift held when a key is given
    // (a click made with Shift held carries the modifier).
    void ClickLine(int line, Qt::Key held = Qt::Key_unknown)
    {
        Hold(held, true);
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, held == Qt::Key_Shift ? Qt::ShiftModifier : Qt::NoModifier,
                          LineCentre(line));
        Hold(held, false);
    }
    void SelectLines(int first, int last) { ClickLine(first); ClickLine(last, Qt::Key_Shift); }
    // Chooses a line as a click does, wherever it is in the program.
    void ChooseLine(int line, Qt::Key held = Qt::Key_unknown)
    {
        Hold(held, true);
        editor->setTextCursor(QTextCursor(Block(line)));
        editor->HighlightCurrentLine();
        Hold(held, false);
    }
    void ClickMargin(int y, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(margin, button, modifiers, QPoint(25, y));
    }

    int AnchorLine() const { return editor->textCursor().blockNumber(); }
    QStringList SelectedLines() const { QStringList lines; editor->GetSelectedLinesText(lines); return lines; }
    QVector<int> Breakpoints() const { QVector<int> lines; model->GetBreakpoints(lines); return lines; }

    // The mark painted beside a line, read from the margin's picture.
    MarginMark MarkIn(const QImage& image, int line) const
    {
        auto isRed = [](QRgb c) { return qRed(c) > 120 && qGreen(c) < 90 && qBlue(c) < 90; };
        auto isYellow = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 140 && qBlue(c) < 110; };
        // The rim is a point that the breakpoint covers and the arrow does not.
        const QRgb centre = image.pixel(10, LineTop(line) + 10), rim = image.pixel(5, LineTop(line) + 15);
        if (isYellow(centre))
            return isRed(rim) ? Mark_ArrowOverBreakpoint : Mark_Arrow;
        return isRed(centre) ? Mark_Breakpoint : Mark_None;
    }
    MarginMark MarkAt(int line) const { return MarkIn(margin->grab().toImage(), line); }
    // The marks of the first n lines.
    MarkList Marks(int n) const
    {
        const QImage image = margin->grab().toImage();
        MarkList marks;
        for (int line = 0; line < n; ++line)
            marks.push_back(MarkIn(image, line));
        return marks;
    }

    // Whether the margin shows dark (text) pixels in the columns from x0 to x1 on a line.
    bool InkAt(int line, int x0, int x1) const
    {
        const QImage image = margin->grab().toImage();
        const QRect rect = LineRect(line);
        for (int y = rect.top(); y < rect.top() + rect.height(); ++y)
            for (int x = x0; x < x1; ++x)
                if (qGray(image.pixel(x, y)) < 80)
                    return true;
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
