#ifndef TARNEL_TESTS_MAINWINDOWTESTSUPPORT_H
#define TARNEL_TESTS_MAINWINDOWTESTSUPPORT_H

// A shown main window for widget tests, with helpers that press its keys,
// find its menus and docks and answer its file dialogs. Each test process
// starts in a fresh temporary directory, without a layout file.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QTextBlock>

#include "program/CallsModel.h"
#include "program/CallsPlainTextEdit.h"
#include "state/StateMachine.h"
#include "tests/CallsTestSupport.h"
#include "tests/ModalHelper.h"
#include "ui/MainWindow.h"

namespace MainWindowTest {

using CallsTest::ReadFloats;
using CallsTest::WriteFile;

// The question that Reset and closing ask while a program runs.
const char* const StopQuestion = "This action will stop state machine.\nAre you sure you want to proceed?";

// Builds and shows the main window; the start's boxes go to `startBoxes`,
// else only the layout reader's error box may come (without a layout file).
inline std::unique_ptr<MainWindow> OpenWindow(std::vector<SeenBox>* startBoxes = nullptr)
{
    const bool hasLayout = QFile::exists(QStringLiteral("Tarnel.layout"));
    std::unique_ptr<MainWindow> window;
    {
        BoxAnswers answers({ BoxAnswers::Press(QMessageBox::Ok) });
        window.reset(new MainWindow(nullptr));
        if (startBoxes)
            *startBoxes = answers.Seen();
        else
            EXPECT_EQ(Titles(answers.Seen()), hasLayout ? QStringList() : QStringList { "Error" });
    }
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::setActiveWindow(window.get());
    return window;
}

inline QMenu* Menu(MainWindow* window, const QString& title)
{
    for (QAction* action : window->menuBar()->actions())
        if (action->text() == title)
            return action->menu();
    ADD_FAILURE() << "no menu " << title.toStdString();
    return nullptr;
}

// The action of a menu entry, found by the menu's and the entry's texts.
inline QAction* Entry(MainWindow* window, const QString& menu, const QString& text)
{
    if (QMenu* found = Menu(window, menu))
        for (QAction* action : found->actions())
            if (action->text() == text)
                return action;
    ADD_FAILURE() << "no entry " << text.toStdString() << " in " << menu.toStdString();
    return nullptr;
}

inline QDockWidget* Dock(MainWindow* window, const char* name)
{
    QDockWidget* dock = window->findChild<QDockWidget*>(name, Qt::FindDirectChildrenOnly);
    if (!dock)
        ADD_FAILURE() << "no dock " << name;
    return dock;
}

// Presses a key at the focus widget of the window, made active first: without
// a window manager a closed modal box hands the activation to no one.
inline void Press(MainWindow* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QApplication::setActiveWindow(window);
    QWidget* target = window->focusWidget();
    QTest::keyClick(target ? target : window, Qt::Key(key), modifiers);
}

inline void Press(MainWindow* window, const QKeySequence& sequence)
{
    ASSERT_EQ(sequence.count(), 1);
    const int mask = int(Qt::KeyboardModifierMask);
    Press(window, sequence[0] & ~mask, Qt::KeyboardModifiers(sequence[0] & mask));
}

inline void PressTimes(MainWindow* window, int key, int n)
{
    while (n-- > 0)
        Press(window, key);
}

// Answers a file dialog by typing the file's path; an empty name cancels it.
inline BoxAnswers::Answer ChooseFile(const QString& name)
{
    return BoxAnswers::As<QFileDialog>([name](QFileDialog* dialog) {
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        QLineEdit* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        field->setText(QDir::current().absoluteFilePath(name));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible()) << "the file dialog refused " << name.toStdString();
    });
}

// Adds the calls through the editor, as a load does.
inline void AddCalls(const std::vector<std::pair<QString, QStringList>>& calls)
{
    for (const auto& call : calls)
        CallsPlainTextEdit::GetInstance()->InsertCallAfter(CallsTest::MakeCall(call.first, call.second));
}

// Selects the lines first to last as the user does: a click on the first, then
// one on the last with Shift held.
inline void SelectLines(CallsPlainTextEdit* editor, int first, int last)
{
    for (int line : { first, last }) {
        const QRect place = editor->cursorRect(QTextCursor(editor->document()->findBlockByNumber(line)));
        const bool shift = line == last && last != first;
        if (shift)
            QTest::keyPress(editor, Qt::Key_Shift);
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier,
                          place.center() + QPoint(30, 0));
        if (shift)
            QTest::keyRelease(editor, Qt::Key_Shift);
    }
}

// The coloured triangle of the workbench's first lesson: eleven calls.
inline void AddTriangleProgram()
{
    AddCalls({ { "glClearColor", { "0", "0", "0.25", "1" } },
               { "glClear", { "GL_COLOR_BUFFER_BIT" } },
               { "glBegin", { "GL_TRIANGLES" } },
               { "glColor4f", { "1", "0", "0", "1" } },
               { "glVertex4f", { "-0.8", "-0.7", "0", "1" } },
               { "glColor4f", { "0", "1", "0", "1" } },
               { "glVertex4f", { "0.8", "-0.7", "0", "1" } },
               { "glColor4f", { "0", "0", "1", "1" } },
               { "glVertex4f", { "0", "0.8", "0", "1" } },
               { "glEnd", {} },
               { "glFinish", {} } });
}

// A shown main window over a program that starts empty.
class WindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = OpenWindow();
        editor = CallsPlainTextEdit::GetInstance();
        model = CallsModel::GetInstance();
    }
    void TearDown() override
    {
        CallsModel::GetInstance()->ClearItems(); // the calls may name variables of the list: they go first
        window.reset();
    }
    QAction* Action(const QString& menu, const QString& text) { return Entry(window.get(), menu, text); }
    // Answers the stop question of Shift+F5 with the button.
    void Reset(QMessageBox::StandardButton answer)
    {
        const auto boxes = BoxesOf([this]() { Press(window.get(), Qt::Key_F5, Qt::ShiftModifier); },
                                   { BoxAnswers::Press(answer) });
        ASSERT_EQ(Titles(boxes), QStringList { "Warning!" });
        EXPECT_EQ(boxes[0].text, StopQuestion);
    }
    std::unique_ptr<MainWindow> window;
    CallsPlainTextEdit* editor = nullptr;
    CallsModel* model = nullptr;
};

} // namespace MainWindowTest

#endif
