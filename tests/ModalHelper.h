#ifndef TARNEL_TESTS_MODALHELPER_H
#define TARNEL_TESTS_MODALHELPER_H

// Answers modal boxes and dialogs from timers, since a modal exec() blocks
// the test until the box is closed.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <QtTest>
#include <QtWidgets>

inline void ClickButton(QWidget* widget, const QString& text)
{
    for (QAbstractButton* button : widget->findChildren<QAbstractButton*>()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString() << " on " << widget->metaObject()->className();
}

struct SeenBox
{
    QString className, title, text;
    Qt::TextFormat format;
}; // what a modal box showed

// Answers the coming modal boxes one after the other and records each; a box
// the last answer leaves open is rejected. The next answer waits already while
// one runs, so a box opened from inside an answer is answered too.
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
    ~BoxAnswers() { m_State->cancelled = true; } // later boxes are left to later answers

    const std::vector<SeenBox>& Seen() const { return m_State->seen; }

    // An answer for a box of the class T; any other box fails the test.
    template <typename T, typename F> static Answer As(F handler)
    {
        return [handler](QWidget* widget) {
            T* typed = qobject_cast<T*>(widget);
            ASSERT_NE(typed, nullptr) << widget->metaObject()->className();
            handler(typed);
        };
    }
    static Answer Press(QMessageBox::StandardButton button)
    {
        return As<QMessageBox>([button](QMessageBox* box) {
            ASSERT_NE(box->button(button), nullptr) << button;
            box->button(button)->click();
        });
    }
    static Answer Click(const QString& text)
    {
        return [text](QWidget* widget) { ClickButton(widget, text); };
    }
    static Answer Reject()
    {
        return [](QWidget* widget) {
            if (QDialog* dialog = qobject_cast<QDialog*>(widget))
                dialog->reject();
            else
                widget->close();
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
        RunOnNextModal([state, index](QWidget* widget) {
            if (state->cancelled)
                return;
            QMessageBox* box = qobject_cast<QMessageBox*>(widget);
            state->seen.push_back({ widget->metaObject()->className(), widget->windowTitle(), box ? box->text() : "",
                                    box ? box->textFormat() : Qt::AutoText });
            Next(state);
            state->answers[index](widget);
            if (index + 1 == state->answers.size() && widget->isVisible())
                Reject()(widget);
        });
    }

    // Runs the handler on the active modal widget once one is shown.
    static void RunOnNextModal(std::function<void(QWidget*)> handler, int triesLeft = 100)
    {
        QTimer::singleShot(20, [=]() {
            if (QWidget* modal = QApplication::activeModalWidget())
                handler(modal);
            else if (triesLeft > 0)
                RunOnNextModal(handler, triesLeft - 1);
        });
    }

    std::shared_ptr<State> m_State;
};

// Runs the command while the answers take the boxes that it opens, and
// returns what they showed. By default no box is expected: one that comes
// anyway is closed and reported.
inline std::vector<SeenBox> BoxesOf(const std::function<void()>& command,
                                    std::vector<BoxAnswers::Answer> answers = { BoxAnswers::Reject() })
{
    BoxAnswers boxes(std::move(answers));
    command();
    return boxes.Seen();
}

inline QStringList Titles(const std::vector<SeenBox>& boxes)
{
    QStringList titles;
    for (const SeenBox& box : boxes)
        titles << box.title;
    return titles;
}

inline int ExecWith(QDialog& dialog, const BoxAnswers::Answer& answer)
{
    int result = -1;
    BoxesOf([&]() { result = dialog.exec(); }, { answer });
    return result;
}

#endif
