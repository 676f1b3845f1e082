#ifndef TARNEL_TESTS_MAINWINDOWTESTSUPPORT_H
#define TARNEL_TESTS_MAINWINDOWTESTSUPPORT_H

// A shown main window for widget tests, with helpers that press its keys,
// find its actions and docks and answer its file dialogs. Every test process
// works in a fresh temporary directory (see TestMain.cpp), so it starts
// without a layout file.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>

#include "program/CallsModel.h"
#include "program/CallsPlainTextEdit.h"
#include "state/StateMachine.h"
#include "tests/CallsTestSupport.h"
#include "tests/ModalHelper.h"
#include "ui/MainWindow.h"

namespace MainWindowTest {

using CallsTest::ReadFloats;
using CallsTest::WriteFile;

const char* const StopText = "This action will stop state machine.\nAre you sure you want to proceed?";
const char* const FinishedTitle = "OpenGL Program Finished!";

// The message the layout reader shows when the file cannot be opened, with
// the error text that the toolkit gives for it here.
inline QString FailedToOpenText()
{
    QFile probe(QStringLiteral("Tarnel.layout"));
    probe.open(QIODevice::ReadOnly);
    return QStringLiteral("Failed to open Tarnel.layout\n") + probe.errorString();
}

// Builds the main window; without a layout file the reader's box is
// answered and checked. The window is shown on return.
inline std::unique_ptr<MainWindow> OpenWindow(std::vector<SeenBox>* startBoxes = nullptr)
{
    const bool hasLayout = QFile::exists(QStringLiteral("Tarnel.layout"));
    std::unique_ptr<MainWindow> window;
    {
        BoxAnswers answers({ BoxAnswers::Press(QMessageBox::Ok) });
        const QString expected = hasLayout ? QString() : FailedToOpenText();
        window.reset(new MainWindow(nullptr));
        if (startBoxes) {
            *startBoxes = answers.Seen();
        } else if (!hasLayout) {
            EXPECT_EQ(answers.Count(), 1);
            if (answers.Count() >= 1) {
                EXPECT_EQ(answers.Seen()[0].title, QStringLiteral("Error"));
                EXPECT_EQ(answers.Seen()[0].text, expected);
            }
        } else {
            EXPECT_EQ(answers.Count(), 0);
        }
    }
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::setActiveWindow(window.get());
    return window;
}

inline QMenu* Menu(MainWindow* window, const QString& title)
{
    for (QAction* action : window->menuBar()->actions()) {
        if (action->text() == title)
            return action->menu();
    }
    ADD_FAILURE() << "no menu " << title.toStdString();
    return nullptr;
}

// The action of a menu entry, found by the menu's and the entry's texts.
inline QAction* Entry(MainWindow* window, const QString& menu, const QString& text)
{
    if (QMenu* found = Menu(window, menu)) {
        for (QAction* action : found->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    ADD_FAILURE() << "no entry " << text.toStdString() << " in " << menu.toStdString();
    return nullptr;
}

inline QDockWidget* Dock(MainWindow* window, const char* objectName)
{
    return window->findChild<QDockWidget*>(QString::fromLatin1(objectName), Qt::FindDirectChildrenOnly);
}

// Presses a key as the user does, at the window's focus widget. The window's
// shortcuts answer only while it is the active window; without a window
// manager a closed modal box hands the activation back to no one, and other
// test processes on the same screen take the input focus at will, so the
// window is made the application's active window first, as the user's click
// on it would.
inline void Press(MainWindow* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QApplication::setActiveWindow(window);
    QWidget* target = window->focusWidget();
    if (!target)
        target = window;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

inline void Press(MainWindow* window, const QKeySequence& sequence)
{
    ASSERT_EQ(sequence.count(), 1);
    const int combined = sequence[0];
    Press(window, combined & ~int(Qt::KeyboardModifierMask),
          Qt::KeyboardModifiers(combined & int(Qt::KeyboardModifierMask)));
}

// Presses the key n times.
inline void PressTimes(MainWindow* window, int key, int n)
{
    for (int i = 0; i < n; ++i)
        Press(window, key);
}

// Answers a file dialog with a file of the working directory, typed into
// its name field as the user does; an empty name cancels it.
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

// Adds calls through the editor, as loading a project does.
inline void AddCalls(const std::vector<std::pair<QString, QStringList>>& calls)
{
    for (const auto& call : calls)
        CallsPlainTextEdit::GetInstance()->InsertCallAfter(CallsTest::MakeCall(call.first, call.second));
}

// The coloured triangle of the workbench's first lesson.
inline void AddTriangleProgram()
{
    AddCalls({
        { "glClearColor", { "0", "0", "0.25", "1" } },
        { "glClear", { "GL_COLOR_BUFFER_BIT" } },
        { "glBegin", { "GL_TRIANGLES" } },
        { "glColor4f", { "1", "0", "0", "1" } },
        { "glVertex4f", { "-0.8", "-0.7", "0", "1" } },
        { "glColor4f", { "0", "1", "0", "1" } },
        { "glVertex4f", { "0.8", "-0.7", "0", "1" } },
        { "glColor4f", { "0", "0", "1", "1" } },
        { "glVertex4f", { "0", "0.8", "0", "1" } },
        { "glEnd", {} },
        { "glFinish", {} },
    });
}

// A shown main window over a program that starts empty.
class WindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = OpenWindow();
        ASSERT_NE(window, nullptr);
        editor = CallsPlainTextEdit::GetInstance();
        model = CallsModel::GetInstance();
    }

    void TearDown() override
    {
        // The program's calls may name variables of the list: they go first.
        CallsModel::GetInstance()->ClearItems();
        window.reset();
    }

    QAction* Action(const QString& menu, const QString& text) { return Entry(window.get(), menu, text); }

    // Answers the stop question of Shift+F5 with the button.
    void Reset(QMessageBox::StandardButton answer)
    {
        BoxAnswers answers({ BoxAnswers::Press(answer) });
        Press(window.get(), Qt::Key_F5, Qt::ShiftModifier);
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Seen()[0].title, QStringLiteral("Warning!"));
        EXPECT_EQ(answers.Seen()[0].text, QString::fromLatin1(StopText));
    }

    std::unique_ptr<MainWindow> window;
    CallsPlainTextEdit* editor = nullptr;
    CallsModel* model = nullptr;
};

} // namespace MainWindowTest

#endif
