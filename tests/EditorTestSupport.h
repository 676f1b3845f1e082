#ifndef TARNEL_TESTS_EDITORTESTSUPPORT_H
#define TARNEL_TESTS_EDITORTESTSUPPORT_H

// A shown call-list editor for widget tests, with helpers that click its
// lines and its margin with real mouse events, read the margin's marks from
// its painted picture, and answer the modal boxes a command opens.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "program/CallsLeftAreaWidget.h"
#include "program/CallsModel.h"
#include "program/CallsPlainTextEdit.h"
#include "program/RenderingGLWidget.h"
#include "state/StateMachine.h"
#include "tests/CallsTestSupport.h"
#include "tests/ModalHelper.h"

namespace EditorTest {

// What a modal box showed, in the order the boxes came.
struct SeenBox
{
    QString className;
    QString title;
    QString text;
};

// Answers the coming modal boxes one after the other: each answer gets the
// active modal widget and must close it. Records every box it answered.
class BoxAnswers
{
public:
    using Answer = std::function<void(QWidget*)>;

    explicit BoxAnswers(std::vector<Answer> answers)
        : m_State(std::make_shared<State>())
    {
        m_State->answers = std::move(answers);
        Next(m_State);
    }

    // Boxes that come later are left to the answers made after this one.
    ~BoxAnswers() { m_State->cancelled = true; }

    const std::vector<SeenBox>& Seen() const { return m_State->seen; }
    int Count() const { return int(m_State->seen.size()); }

    // Presses a standard button of a message box.
    static Answer Press(QMessageBox::StandardButton button)
    {
        return [button](QWidget* widget) {
            QMessageBox* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr) << widget->metaObject()->className();
            ASSERT_NE(box->button(button), nullptr);
            box->button(button)->click();
        };
    }

    // Clicks the button of a message box that bears the text.
    static Answer Click(const QString& text)
    {
        return [text](QWidget* widget) {
            QMessageBox* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr) << widget->metaObject()->className();
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == text) {
                    button->click();
                    return;
                }
            }
            ADD_FAILURE() << "no button " << text.toStdString();
            box->reject();
        };
    }

    static Answer Reject()
    {
        return [](QWidget* widget) {
            if (QDialog* dialog = qobject_cast<QDialog*>(widget))
                dialog->reject();
        };
    }

private:
    struct State
    {
        std::vector<Answer> answers;
        std::vector<SeenBox> seen;
        bool cancelled = false;
    };

    static void Next(const std::shared_ptr<State>& state)
    {
        const size_t index = state->seen.size();
        if (index >= state->answers.size())
            return;
        ModalAnswer::RunOnNextModal([state, index](QWidget* widget) {
            if (state->cancelled)
                return;
            SeenBox box;
            box.className = QString::fromLatin1(widget->metaObject()->className());
            box.title = widget->windowTitle();
            if (QMessageBox* message = qobject_cast<QMessageBox*>(widget))
                box.text = message->text();
            state->seen.push_back(box);
            state->answers[index](widget);
            // A box that the answer left open is closed here, so that no test
            // can hang on it.
            if (widget->isVisible()) {
                if (QDialog* dialog = qobject_cast<QDialog*>(widget))
                    dialog->reject();
            }
            Next(state);
        }, 20);
    }

    std::shared_ptr<State> m_State;
};

// Watches for a modal box that must not come and closes it if it does. A
// box would block the command until it is closed, so the count can be read
// as soon as the command has returned.
inline std::shared_ptr<BoxAnswers> ExpectNoBox()
{
    return std::make_shared<BoxAnswers>(std::vector<BoxAnswers::Answer> { BoxAnswers::Reject() });
}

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

    void TearDown() override
    {
        CallsPlainTextEdit::DestroyInstance();
        editor = nullptr;
        model = nullptr;
    }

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
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, LineCentre(line));
        if (heldKey != Qt::Key_unknown)
            QTest::keyRelease(editor, heldKey);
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

    void ClickMargin(int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(margin, button, Qt::NoModifier, QPoint(25, y));
    }

    int AnchorLine() const { return editor->textCursor().blockNumber(); }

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

    static std::array<GLfloat, 4> CurrentColor()
    {
        RenderingGLWidget::Singleton()->makeCurrent();
        std::array<GLfloat, 4> color {};
        glGetFloatv(GL_CURRENT_COLOR, color.data());
        return color;
    }

    static std::array<GLfloat, 4> Red(GLfloat r) { return { r, 0, 0, 1 }; }

    CallsPlainTextEdit* editor = nullptr;
    CallsModel* model = nullptr;
    CallsLeftAreaWidget* margin = nullptr;
};

} // namespace EditorTest

#endif
