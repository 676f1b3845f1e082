// The main window under Xvfb: its title, docks, menus, toolbars, shortcuts
// and status bar; stepping a program with the keys; the questions of Reset,
// New and closing; project files saved and loaded through the file dialogs;
// the search box, the About box and the placeholder entries.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCompleter>
#include <QDomDocument>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStatusBar>
#include <QStringListModel>
#include <QToolBar>

#include "core/GLValue.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "program/RenderingDockWidget.h"
#include "program/RenderingGLWidget.h"
#include "tests/MainWindowTestSupport.h"
#include "ui/StatusBarIcon.h"

using namespace MainWindowTest;

namespace {

QStringList Texts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (QAction* action : actions)
        texts.append(action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

// Whether the action shows exactly the picture of the resource.
bool ShowsPicture(const QIcon& icon, const QString& resource)
{
    const QImage expected = QImage(resource).convertToFormat(QImage::Format_ARGB32);
    if (expected.isNull() || icon.isNull())
        return false;
    return icon.pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32) == expected;
}

QStringList EditorActionTexts()
{
    return { "&Insert Call", "&Remove Call", "&Modify Call", "&Write Call",
             "Move Call &Up", "Move Call &Down", "Re&gion", "&Unregion" };
}

// The docks the window is made of, in the order of the Windows menu, with
// their areas, titles and the tips of their toggles. A dock that a later
// part of the workbench builds may be missing; the rendering dock never is.
struct DockRow
{
    const char* objectName;
    Qt::DockWidgetArea area;
    const char* title;
    const char* tip;
};

const DockRow Docks[] = {
    { "m_WatchWidget", Qt::BottomDockWidgetArea, "Watch Window", "Opens watch window" },
    { "m_VariablesWidget", Qt::BottomDockWidgetArea, "User Defined Variables Window", "Opens variables windows" },
    { "m_RenderingDockWidget", Qt::RightDockWidgetArea, "Rendering Window", "Opens rendering window" },
    { "m_EPCWidget", Qt::RightDockWidgetArea, "EPC Window", "Opens EPC window" },
};

// The state of the running program as the user sees it.
struct RunState
{
    int current;
    bool running;
    QStringList lines;
};

RunState CurrentRun()
{
    return { CallsPlainTextEdit::GetInstance()->GetCurrentCall(), StateMachine::GetInstance()->IsRunning(),
             CallsTest::Lines() };
}

bool SameRun(const RunState& a, const RunState& b)
{
    return a.current == b.current && a.running == b.running && a.lines == b.lines;
}

bool IconIsGreen(const QLabel* icon)
{
    const QImage image = icon->pixmap()->toImage();
    const QRgb centre = image.pixel(image.width() / 2, image.height() / 2);
    return qGreen(centre) > 2 * qRed(centre);
}

bool IconIsRed(const QLabel* icon)
{
    const QImage image = icon->pixmap()->toImage();
    const QRgb centre = image.pixel(image.width() / 2, image.height() / 2);
    return qRed(centre) > 2 * qGreen(centre);
}

} // namespace

class MainWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = OpenWindow();
        ASSERT_NE(window, nullptr);
        editor = CallsPlainTextEdit::GetInstance();
        model = CallsModel::GetInstance();
    }

    void TearDown() override { window.reset(); }

    QAction* Action(const QString& menu, const QString& text) { return Entry(window.get(), menu, text); }
    StatusBarIcon* Lamp() const { return window->findChild<StatusBarIcon*>(); }

    std::unique_ptr<MainWindow> window;
    CallsPlainTextEdit* editor = nullptr;
    CallsModel* model = nullptr;
};

// ------------------------------------------------------------------ the frame

TEST_F(MainWindowFixture, OpensWithTitleSizesIconEditorAndReadyMessage)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("MainWindow"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tarnel v0.4.7"));
    EXPECT_EQ(window->minimumSize(), QSize(400, 300));
    EXPECT_EQ(window->size(), QSize(800, 600));
    EXPECT_TRUE(ShowsPicture(window->windowIcon(), QStringLiteral(":/icons32/ornavel")));
    EXPECT_EQ(window->centralWidget(), editor);
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Ready"));

    // The lamp sits at the right end of the status bar and starts red.
    StatusBarIcon* lamp = Lamp();
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->parentWidget()->window(), window.get());
    EXPECT_TRUE(lamp->isVisible());
    EXPECT_TRUE(IconIsRed(lamp));

    // The program starts stopped, with nothing to step.
    EXPECT_FALSE(editor->IsStateMachineRunning());
    EXPECT_FALSE(StateMachine::GetInstance()->IsRunning());
}

TEST_F(MainWindowFixture, DocksStandInTheirAreasWithTheirTitles)
{
    QDockWidget* rendering = Dock(window.get(), "m_RenderingDockWidget");
    ASSERT_NE(rendering, nullptr);
    EXPECT_NE(qobject_cast<RenderingDockWidget*>(rendering), nullptr);
    EXPECT_EQ(rendering->widget(), RenderingGLWidget::Singleton());
    EXPECT_TRUE(rendering->isVisible());
    // The rendering dock has room for a picture.
    EXPECT_GE(rendering->width(), 200);

    int found = 0;
    for (const DockRow& row : Docks) {
        QDockWidget* dock = Dock(window.get(), row.objectName);
        if (!dock)
            continue;
        ++found;
        EXPECT_EQ(window->dockWidgetArea(dock), row.area) << row.objectName;
        EXPECT_EQ(dock->windowTitle(), QString::fromLatin1(row.title)) << row.objectName;
    }
    EXPECT_GE(found, 1);
}

TEST_F(MainWindowFixture, MenusRunLeftToRightWithTheirEntriesInOrder)
{
    EXPECT_EQ(Texts(window->menuBar()->actions()),
              QStringList({ "&Project", "&Run", "&Calls", "Wa&tch", "&Variables", "&Windows", "&Tools", "&Help" }));
    EXPECT_EQ(Texts(Menu(window.get(), "&Project")->actions()),
              QStringList({ "&New", "&Open", "&Save", "Save&As", "|", "E&xit" }));
    EXPECT_EQ(Texts(Menu(window.get(), "&Run")->actions()),
              QStringList({ "&Continue", "&Next", "Next &Flush", "&Breakpoint", "&Reset" }));
    EXPECT_EQ(Texts(Menu(window.get(), "&Calls")->actions()), EditorActionTexts());
    // The Calls entries are the editor's own actions, not copies.
    EXPECT_EQ(Menu(window.get(), "&Calls")->actions().value(0), editor->GetInsertCallAction());
    EXPECT_EQ(Menu(window.get(), "&Calls")->actions().value(7), editor->GetUnregionAction());
    EXPECT_EQ(Texts(Menu(window.get(), "Wa&tch")->actions()), QStringList({ "&Add Watch" }));
    EXPECT_EQ(Texts(Menu(window.get(), "&Variables")->actions()), QStringList({ "&Add Variable" }));
    EXPECT_EQ(Texts(Menu(window.get(), "&Tools")->actions()), QStringList({ "&Options" }));
    EXPECT_EQ(Texts(Menu(window.get(), "&Help")->actions()), QStringList({ "&About" }));

    // Windows: the docks' own toggles, in order, then the Buffers submenu.
    QStringList windows;
    QList<QAction*> toggles;
    for (const DockRow& row : Docks) {
        if (QDockWidget* dock = Dock(window.get(), row.objectName)) {
            windows.append(QString::fromLatin1(row.title));
            toggles.append(dock->toggleViewAction());
            EXPECT_EQ(dock->toggleViewAction()->statusTip(), QString::fromLatin1(row.tip));
        }
    }
    windows.append("&Buffers");
    QMenu* windowsMenu = Menu(window.get(), "&Windows");
    EXPECT_EQ(Texts(windowsMenu->actions()), windows);
    EXPECT_EQ(windowsMenu->actions().mid(0, toggles.size()), toggles);

    QMenu* buffers = windowsMenu->actions().last()->menu();
    ASSERT_NE(buffers, nullptr);
    QStringList bufferTexts = { "&Front Left Buffer", "F&ront Right Buffer", "&Back Left Buffer",
                                "B&ack Right Buffer", "&Stencil", "&Depth", "&Aux" };
    EXPECT_EQ(Texts(buffers->actions()), bufferTexts);
    const QStringList bufferTips = { "Opens front left buffer content", "Opens front right buffer content",
                                     "Opens back left buffer content", "Opens back right buffer content",
                                     "Opens stencil buffer content", "Opens depth buffer content" };
    for (int i = 0; i < bufferTips.size(); ++i)
        EXPECT_EQ(buffers->actions().value(i)->statusTip(), bufferTips[i]);

    QMenu* aux = buffers->actions().last()->menu();
    ASSERT_NE(aux, nullptr);
    ASSERT_EQ(aux->actions().size(), 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(aux->actions()[i]->text(), QStringLiteral("Aux Buffer &%1").arg(i + 1));
        EXPECT_EQ(aux->actions()[i]->statusTip(), QStringLiteral("Opens aux %1 buffer content").arg(i + 1));
        EXPECT_TRUE(aux->actions()[i]->isEnabled());
    }
}

TEST_F(MainWindowFixture, ActionsCarryTheirShortcutsIconsAndTips)
{
    struct Row
    {
        const char* menu;
        const char* text;
        QKeySequence shortcut;
        const char* icon;
        const char* tip;
    };
    const Row rows[] = {
        { "&Project", "&New", QKeySequence(QKeySequence::New), ":/icons32/newFile", "Create a new project" },
        { "&Project", "&Open", QKeySequence(QKeySequence::Open), ":/icons32/open", "Open a existing project" },
        { "&Project", "&Save", QKeySequence(QKeySequence::Save), ":/icons32/save", "Save current project to disk" },
        { "&Project", "Save&As", QKeySequence(QKeySequence::SaveAs), ":/icons32/saveAs",
          "Save current project to disk with new filename" },
        { "&Project", "E&xit", QKeySequence(QKeySequence::Quit), ":/icons32/exit", "Quit application" },
        { "&Run", "&Continue", QKeySequence(Qt::Key_F5), ":/icons32/continue", "Continue to next breakpoint " },
        { "&Run", "&Next", QKeySequence(Qt::Key_F10), ":/icons32/next", "Continue to next call " },
        { "&Run", "Next &Flush", QKeySequence(Qt::Key_F11), ":/icons32/nextFlush",
          "Continue to next flush call (glFlush/glFinish)" },
        { "&Run", "&Breakpoint", QKeySequence(Qt::Key_F9), ":/icons32/breakpoint", "Toggles breakpoint" },
        { "&Run", "&Reset", QKeySequence(Qt::SHIFT + Qt::Key_F5), ":/icons32/stop", "Resets state machine" },
        { "Wa&tch", "&Add Watch", QKeySequence(), ":/icons32/addWatch", "Add new watch" },
        { "&Variables", "&Add Variable", QKeySequence(), ":/icons32/addVar", "Add new variable" },
        { "&Tools", "&Options", QKeySequence(), ":/icons32/options", "Opens options dialog" },
        { "&Help", "&About", QKeySequence(), ":/icons32/about", "Opens about dialog" },
    };
    for (const Row& row : rows) {
        QAction* action = Action(row.menu, row.text);
        ASSERT_NE(action, nullptr) << row.text;
        EXPECT_EQ(action->shortcut(), row.shortcut) << row.text;
        EXPECT_TRUE(ShowsPicture(action->icon(), QString::fromLatin1(row.icon))) << row.text;
        EXPECT_EQ(action->statusTip(), QString::fromLatin1(row.tip)) << row.text;
        // No separate tool tip: the toolbar buttons show the text.
        EXPECT_EQ(action->toolTip(), QString(row.text).remove(QLatin1Char('&'))) << row.text;
    }
    // Quit is Ctrl+Q on this platform.
    EXPECT_EQ(Action("&Project", "E&xit")->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_Q));
}

TEST_F(MainWindowFixture, ToolbarsHoldTheirActionsInOrderAndTheSearchBoxLast)
{
    struct Row
    {
        const char* objectName;
        const char* title;
        QStringList actions;
    };
    const Row rows[] = {
        { "m_ToolBarProject", "Project", { "&New", "&Open", "&Save" } },
        { "m_ToolBarDebug", "Debug", { "&Continue", "&Next", "Next &Flush", "&Breakpoint", "&Reset" } },
        { "m_ToolBarCalls", "Calls", EditorActionTexts() },
        { "m_ToolBarWatch", "Watch", { "&Add Watch" } },
        { "m_ToolBarVariables", "Variables", { "&Add Variable" } },
    };
    QList<QToolBar*> all = window->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(all.size(), 6);
    int previousRight = -1;
    for (int i = 0; i < 5; ++i) {
        QToolBar* toolBar = window->findChild<QToolBar*>(QString::fromLatin1(rows[i].objectName));
        ASSERT_NE(toolBar, nullptr) << rows[i].objectName;
        EXPECT_EQ(toolBar->windowTitle(), QString::fromLatin1(rows[i].title));
        EXPECT_EQ(Texts(toolBar->actions()), rows[i].actions) << rows[i].objectName;
        EXPECT_EQ(window->toolBarArea(toolBar), Qt::TopToolBarArea);
        // Left to right in the order of creation.
        EXPECT_GT(toolBar->x(), previousRight) << rows[i].objectName;
        previousRight = toolBar->x();
    }
    QToolBar* search = window->findChild<QToolBar*>(QStringLiteral("m_ToolBarSearchBox"));
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->windowTitle(), QStringLiteral("SearchBox"));
    EXPECT_EQ(window->toolBarArea(search), Qt::TopToolBarArea);
    EXPECT_GT(search->x(), previousRight);
    EXPECT_NE(search->findChild<QLineEdit*>(), nullptr);
    // Save As and Exit have no button.
    for (QToolBar* toolBar : all) {
        for (QAction* action : toolBar->actions()) {
            EXPECT_NE(action->text(), QStringLiteral("Save&As"));
            EXPECT_NE(action->text(), QStringLiteral("E&xit"));
        }
    }
}

TEST_F(MainWindowFixture, StatusBarShowsTheEditorsProgramMessage)
{
    emit editor->ProgramMessage(QStringLiteral("Call 3 of 7"));
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Call 3 of 7"));
    emit editor->ProgramMessage(QStringLiteral("Done"));
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Done"));
}

TEST_F(MainWindowFixture, HidingADockUnchecksItsEntryAndTheEntryShowsItAgain)
{
    QDockWidget* rendering = Dock(window.get(), "m_RenderingDockWidget");
    ASSERT_NE(rendering, nullptr);
    QAction* toggle = Action("&Windows", "Rendering Window");
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isChecked());
    rendering->close();
    EXPECT_FALSE(rendering->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    toggle->trigger();
    EXPECT_TRUE(rendering->isVisible());
    EXPECT_TRUE(toggle->isChecked());
}

// ------------------------------------------------------------------ stepping

TEST_F(MainWindowFixture, StepKeysDoNothingOnAnEmptyProgram)
{
    for (const char* text : { "&Continue", "&Next", "Next &Flush", "&Breakpoint", "&Reset" })
        EXPECT_FALSE(Action("&Run", text)->isEnabled()) << text;
    auto noBox = EditorTest::ExpectNoBox();
    for (int key : { int(Qt::Key_F5), int(Qt::Key_F10), int(Qt::Key_F11), int(Qt::Key_F9) })
        Press(window.get(), key);
    Press(window.get(), Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(noBox->Count(), 0);
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_FALSE(StateMachine::GetInstance()->IsRunning());
    EXPECT_TRUE(model->IsEmpty());
}

TEST_F(MainWindowFixture, RunningActionsFollowTheCallListAndTheStateMachine)
{
    const char* const stepping[] = { "&Continue", "&Next", "Next &Flush", "&Breakpoint" };
    AddCalls({ { "glColor4f", { "0.5", "0", "0", "1" } } });
    for (const char* text : stepping)
        EXPECT_TRUE(Action("&Run", text)->isEnabled()) << text;
    // Removing the only call disables stepping again.
    editor->GetRemoveCallAction()->trigger();
    ASSERT_TRUE(model->IsEmpty());
    for (const char* text : stepping)
        EXPECT_FALSE(Action("&Run", text)->isEnabled()) << text;

    AddCalls({ { "glColor4f", { "0.5", "0", "0", "1" } } });
    // Shift+F5 does nothing while the machine is stopped.
    EXPECT_FALSE(Action("&Run", "&Reset")->isEnabled());
    {
        auto noBox = EditorTest::ExpectNoBox();
        Press(window.get(), Qt::Key_F5, Qt::ShiftModifier);
        EXPECT_EQ(noBox->Count(), 0);
    }

    // The first F10 starts the machine: Reset becomes possible, the lamp
    // turns green.
    Press(window.get(), Qt::Key_F10);
    EXPECT_TRUE(StateMachine::GetInstance()->IsRunning());
    EXPECT_EQ(editor->GetCurrentCall(), 0);
    EXPECT_TRUE(Action("&Run", "&Reset")->isEnabled());
    EXPECT_TRUE(IconIsGreen(Lamp()));
}

TEST_F(MainWindowFixture, StepsWithTheKeysRunTheProgramInTheRenderingContext)
{
    AddTriangleProgram();
    ASSERT_EQ(model->Count(), 11);

    // F10 from the stopped state only starts the machine: call 0 has not run.
    Press(window.get(), Qt::Key_F10);
    EXPECT_EQ(editor->GetCurrentCall(), 0);
    EXPECT_TRUE(StateMachine::GetInstance()->IsRunning());
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE)[2], 0.0f);

    // F10 runs glClearColor.
    Press(window.get(), Qt::Key_F10);
    EXPECT_EQ(editor->GetCurrentCall(), 1);
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), (std::array<GLfloat, 4> { 0, 0, 0.25f, 1 }));

    // F11 runs up to, not including, glFinish.
    Press(window.get(), Qt::Key_F11);
    EXPECT_EQ(editor->GetCurrentCall(), 10);
    EXPECT_EQ(ReadFloats(GL_CURRENT_COLOR), (std::array<GLfloat, 4> { 0, 0, 1, 1 }));

    // F9 sets a breakpoint on the cursor's line.
    editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(10)));
    Press(window.get(), Qt::Key_F9);
    QVector<int> breakpoints;
    model->GetBreakpoints(breakpoints);
    EXPECT_EQ(breakpoints, QVector<int>({ 10 }));

    // F5 runs to the end: the program-finished box, the machine stops.
    BoxAnswers answers({ BoxAnswers::Press(QMessageBox::Ok) });
    Press(window.get(), Qt::Key_F5);
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_EQ(answers.Seen()[0].title, QString::fromLatin1(FinishedTitle));
    EXPECT_EQ(editor->GetCurrentCall(), -1);
}

TEST_F(MainWindowFixture, ResetAsksAndOnlyYesStopsTheMachine)
{
    AddTriangleProgram();
    Press(window.get(), Qt::Key_F10);
    Press(window.get(), Qt::Key_F10);
    Press(window.get(), Qt::Key_F10);
    const RunState before = CurrentRun();
    ASSERT_EQ(before.current, 2);
    RenderingGLWidget* widgetBefore = RenderingGLWidget::Singleton();

    {
        BoxAnswers answers({ BoxAnswers::Press(QMessageBox::No) });
        Press(window.get(), Qt::Key_F5, Qt::ShiftModifier);
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Seen()[0].className, QStringLiteral("QMessageBox"));
        EXPECT_EQ(answers.Seen()[0].title, QStringLiteral("Warning!"));
        EXPECT_EQ(answers.Seen()[0].text, QString::fromLatin1(StopText));
    }
    EXPECT_TRUE(SameRun(CurrentRun(), before));
    EXPECT_EQ(RenderingGLWidget::Singleton(), widgetBefore);
    EXPECT_TRUE(IconIsGreen(Lamp()));

    {
        BoxAnswers answers({ BoxAnswers::Press(QMessageBox::Yes) });
        Press(window.get(), Qt::Key_F5, Qt::ShiftModifier);
        ASSERT_EQ(answers.Count(), 1);
    }
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_FALSE(StateMachine::GetInstance()->IsRunning());
    EXPECT_FALSE(Action("&Run", "&Reset")->isEnabled());
    EXPECT_TRUE(IconIsRed(Lamp()));
    // The calls stay; a fresh rendering widget waits in the dock.
    EXPECT_EQ(CallsTest::Lines(), before.lines);
    EXPECT_EQ(Dock(window.get(), "m_RenderingDockWidget")->widget(), RenderingGLWidget::Singleton());
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE)[2], 0.0f);
}

TEST_F(MainWindowFixture, EscapeOnTheStopQuestionCountsAsNo)
{
    AddTriangleProgram();
    Press(window.get(), Qt::Key_F10);
    BoxAnswers answers({ [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); } });
    Press(window.get(), Qt::Key_F5, Qt::ShiftModifier);
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_TRUE(StateMachine::GetInstance()->IsRunning());
    EXPECT_EQ(editor->GetCurrentCall(), 0);
}

// ------------------------------------------------------------------ project files

TEST_F(MainWindowFixture, ProgramWrittenSteppedAndSavedLoadsIntoANewWindowUnchanged)
{
    // Variables first, so the calls may name them.
    UserVariableList* variables = UserVariableList::GetInstance();
    GLValue* red = new GLValue(GLType_GLfloat);
    ASSERT_TRUE(red->FromString(QStringLiteral("0.75")));
    variables->Add(new SymbolicValue(QStringLiteral("red"), red));
    GLValue* corner = new GLValue(GLType_GLfloatPtr);
    ASSERT_TRUE(corner->FromString(QStringLiteral("0.5 -0.5 0 1")));
    variables->Add(new SymbolicValue(QStringLiteral("corner"), corner));

    // Two calls typed into the Write Call dialog, the rest added as calls.
    for (const char* text : { "glClearColor( 0, 0, 0.25, 1 );", "glClear( GL_COLOR_BUFFER_BIT );" }) {
        BoxAnswers answers({ [text](QWidget* widget) {
            QLineEdit* line = widget->findChild<QLineEdit*>();
            ASSERT_NE(line, nullptr);
            line->setText(QString::fromLatin1(text));
            QTest::keyClick(line, Qt::Key_Return);
        } });
        editor->GetWriteCallAction()->trigger();
        ASSERT_EQ(answers.Count(), 1);
    }
    AddCalls({ { "glBegin", { "GL_TRIANGLES" } },
               { "glColor4f", { "red", "0", "0", "1" } },
               { "glVertex4fv", { "corner" } },
               { "glVertex4f", { "-0.5", "-0.5", "0", "1" } },
               { "glVertex4f", { "0", "0.5", "0", "1" } },
               { "glEnd", {} },
               { "glFinish", {} } });
    const QStringList lines = CallsTest::Lines();
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], QStringLiteral("glClearColor( 0, 0, 0.25, 1 );"));
    EXPECT_EQ(lines[3], QStringLiteral("glColor4f( red, 0, 0, 1 );"));

    Press(window.get(), Qt::Key_F10);
    Press(window.get(), Qt::Key_F10);
    Press(window.get(), Qt::Key_F10);
    EXPECT_EQ(editor->GetCurrentCall(), 2);

    {
        BoxAnswers answers({ ChooseFile(QStringLiteral("lesson.xml")) });
        Press(window.get(), QKeySequence(QKeySequence::Save));
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Seen()[0].title, QStringLiteral("Save project"));
    }
    QFile saved(QStringLiteral("lesson.xml"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(saved.readAll()));
    EXPECT_EQ(document.documentElement().tagName(), QStringLiteral("tarnel-project"));
    EXPECT_EQ(document.doctype().name(), QStringLiteral("tarnel-project-file"));
    saved.close();
    // Saving changes nothing of the run.
    EXPECT_EQ(editor->GetCurrentCall(), 2);

    // A new window over a cleared program and variable list.
    window.reset();
    EXPECT_FALSE(StateMachine::HasInstance());
    UserVariableList::GetInstance()->Clear();
    window = OpenWindow();
    editor = CallsPlainTextEdit::GetInstance();
    ASSERT_TRUE(CallsModel::GetInstance()->IsEmpty());
    ASSERT_TRUE(UserVariableList::GetInstance()->IsEmpty());

    {
        BoxAnswers answers({ ChooseFile(QStringLiteral("lesson.xml")) });
        Press(window.get(), QKeySequence(QKeySequence::Open));
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Seen()[0].title, QStringLiteral("Load project"));
    }
    EXPECT_EQ(CallsTest::Lines(), lines);
    const QVector<SymbolicValue*>& loaded = UserVariableList::GetInstance()->GetVariables();
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[0]->GetName(), QStringLiteral("red"));
    EXPECT_EQ(loaded[0]->GetValue()->GetType(), GLType_GLfloat);
    EXPECT_EQ(loaded[0]->GetValue()->ToString(), QStringLiteral("0.75"));
    EXPECT_EQ(loaded[1]->GetName(), QStringLiteral("corner"));
    EXPECT_EQ(loaded[1]->GetValue()->GetType(), GLType_GLfloatPtr);
    EXPECT_EQ(loaded[1]->GetValue()->ToString(), QStringLiteral("0.5 -0.5 0 1"));
    EXPECT_EQ(editor->GetCurrentCall(), -1);

    // The loaded program runs up to glFinish: its colour comes from the
    // loaded variable.
    Press(window.get(), Qt::Key_F10);
    Press(window.get(), Qt::Key_F11);
    EXPECT_EQ(editor->GetCurrentCall(), 8);
    EXPECT_EQ(ReadFloats(GL_CURRENT_COLOR), (std::array<GLfloat, 4> { 0.75f, 0, 0, 1 }));
}

TEST_F(MainWindowFixture, OpeningAFileThatIsNoProjectChangesNothing)
{
    QFile other(QStringLiteral("other.xml"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("<!DOCTYPE tarnel-project-file><tarnel-scheme><functions/></tarnel-scheme>");
    other.close();
    QFile broken(QStringLiteral("broken.xml"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<tarnel-project><functions><function functionId=\"3\"></tarnel-project>");
    broken.close();

    GLValue* value = new GLValue(GLType_GLint);
    ASSERT_TRUE(value->FromString(QStringLiteral("4")));
    UserVariableList::GetInstance()->Add(new SymbolicValue(QStringLiteral("count"), value));
    AddTriangleProgram();
    Press(window.get(), Qt::Key_F10);
    Press(window.get(), Qt::Key_F10);
    const RunState before = CurrentRun();

    for (const char* name : { "other.xml", "broken.xml", "" }) {
        BoxAnswers answers({ ChooseFile(QString::fromLatin1(name)) });
        Press(window.get(), QKeySequence(QKeySequence::Open));
        // Only the file dialog; no message about the failure.
        EXPECT_EQ(answers.Count(), 1) << name;
        EXPECT_TRUE(SameRun(CurrentRun(), before)) << name;
        ASSERT_EQ(UserVariableList::GetInstance()->GetVariables().size(), 1) << name;
        EXPECT_EQ(UserVariableList::GetInstance()->At(0)->GetName(), QStringLiteral("count"));
    }
}

TEST_F(MainWindowFixture, OpeningAProjectReplacesCallsAndVariablesAndStopsTheMachine)
{
    QFile project(QStringLiteral("project.xml"));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.write("<!DOCTYPE tarnel-project-file>\n<tarnel-project>\n"
                  " <variables><variable name=\"w\" type=\"GLfloat\" value=\"3\"/></variables>\n"
                  " <functions/>\n"
                  "</tarnel-project>\n");
    project.close();

    UserVariableList::GetInstance()->Add(new SymbolicValue(QStringLiteral("old"), new GLValue(GLType_GLint)));
    AddTriangleProgram();
    Press(window.get(), Qt::Key_F10);
    ASSERT_TRUE(StateMachine::GetInstance()->IsRunning());

    BoxAnswers answers({ ChooseFile(QStringLiteral("project.xml")) });
    Press(window.get(), QKeySequence(QKeySequence::Open));
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_TRUE(model->IsEmpty());
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_FALSE(StateMachine::GetInstance()->IsRunning());
    EXPECT_TRUE(IconIsRed(Lamp()));
    ASSERT_EQ(UserVariableList::GetInstance()->GetVariables().size(), 1);
    EXPECT_EQ(UserVariableList::GetInstance()->At(0)->GetName(), QStringLiteral("w"));
}

TEST_F(MainWindowFixture, NewAsksToSaveAndKeepsTheVariables)
{
    UserVariableList::GetInstance()->Add(new SymbolicValue(QStringLiteral("keep"), new GLValue(GLType_GLint)));
    AddTriangleProgram();
    const QStringList lines = CallsTest::Lines();

    // Cancel keeps the calls.
    {
        BoxAnswers answers({ BoxAnswers::Press(QMessageBox::Cancel) });
        Press(window.get(), QKeySequence(QKeySequence::New));
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Seen()[0].title, QStringLiteral("Application"));
        EXPECT_EQ(answers.Seen()[0].text,
                  QStringLiteral("The call list has been modified.\nDo you want to save your changes?"));
    }
    EXPECT_EQ(CallsTest::Lines(), lines);

    // Save, then a cancelled file dialog: nothing is written, the calls go.
    {
        BoxAnswers answers({ BoxAnswers::Press(QMessageBox::Save), ChooseFile(QString()) });
        Press(window.get(), QKeySequence(QKeySequence::New));
        ASSERT_EQ(answers.Count(), 2);
        EXPECT_EQ(answers.Seen()[1].title, QStringLiteral("Save project"));
    }
    EXPECT_TRUE(model->IsEmpty());
    EXPECT_TRUE(QDir::current().entryList({ "*.xml" }, QDir::Files).isEmpty());

    // Discard clears the calls; the variables stay.
    AddTriangleProgram();
    {
        BoxAnswers answers({ BoxAnswers::Press(QMessageBox::Discard) });
        Press(window.get(), QKeySequence(QKeySequence::New));
        ASSERT_EQ(answers.Count(), 1);
    }
    EXPECT_TRUE(model->IsEmpty());
    ASSERT_EQ(UserVariableList::GetInstance()->GetVariables().size(), 1);
    EXPECT_EQ(UserVariableList::GetInstance()->At(0)->GetName(), QStringLiteral("keep"));

    // Save with a file writes the project and clears the calls.
    AddTriangleProgram();
    {
        BoxAnswers answers({ BoxAnswers::Press(QMessageBox::Save), ChooseFile(QStringLiteral("kept.xml")) });
        Press(window.get(), QKeySequence(QKeySequence::New));
        ASSERT_EQ(answers.Count(), 2);
    }
    EXPECT_TRUE(model->IsEmpty());
    QFile kept(QStringLiteral("kept.xml"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().contains("tarnel-project"));
}

// ------------------------------------------------------------------ closing

TEST_F(MainWindowFixture, ClosingAStoppedWindowAsksNothingAndWritesTheLayout)
{
    ASSERT_FALSE(QFile::exists(QStringLiteral("Tarnel.layout")));
    auto noBox = EditorTest::ExpectNoBox();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(noBox->Count(), 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(QFile::exists(QStringLiteral("Tarnel.layout")));
}

TEST_F(MainWindowFixture, ClosingWhileRunningAsksAndNoKeepsTheWindowRunning)
{
    AddTriangleProgram();
    Press(window.get(), Qt::Key_F10);
    Press(window.get(), Qt::Key_F10);
    const RunState before = CurrentRun();
    {
        BoxAnswers answers({ BoxAnswers::Press(QMessageBox::No) });
        EXPECT_FALSE(window->close());
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Seen()[0].title, QStringLiteral("Warning!"));
        EXPECT_EQ(answers.Seen()[0].text, QString::fromLatin1(StopText));
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(SameRun(CurrentRun(), before));
    EXPECT_FALSE(QFile::exists(QStringLiteral("Tarnel.layout")));
}

TEST_F(MainWindowFixture, ClosingWhileRunningWithYesStopsWritesTheLayoutAndCloses)
{
    AddTriangleProgram();
    Press(window.get(), Qt::Key_F10);
    Press(window.get(), Qt::Key_F10);
    {
        BoxAnswers answers({ BoxAnswers::Press(QMessageBox::Yes) });
        // Exit (Ctrl+Q) closes the window the same way.
        Press(window.get(), QKeySequence(QKeySequence::Quit));
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Seen()[0].title, QStringLiteral("Warning!"));
    }
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_FALSE(StateMachine::GetInstance()->IsRunning());
    EXPECT_TRUE(QFile::exists(QStringLiteral("Tarnel.layout")));
}

TEST_F(MainWindowFixture, DestructionTearsTheSingletonsDown)
{
    AddTriangleProgram();
    Press(window.get(), Qt::Key_F10);
    QPointer<CallsPlainTextEdit> guardedEditor(editor);
    QPointer<RenderingGLWidget> guardedWidget(RenderingGLWidget::Singleton());
    window.reset();
    EXPECT_FALSE(StateMachine::HasInstance());
    EXPECT_TRUE(guardedEditor.isNull());
    EXPECT_TRUE(guardedWidget.isNull());
    // The program went with the editor.
    EXPECT_TRUE(CallsModel::GetInstance()->IsEmpty());
}

// ------------------------------------------------------------------ the rest

TEST_F(MainWindowFixture, SearchBoxCompletesTheFunctionNamesInIdOrder)
{
    QLineEdit* search = window->findChild<QToolBar*>(QStringLiteral("m_ToolBarSearchBox"))->findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    QCompleter* completer = search->completer();
    ASSERT_NE(completer, nullptr);
    EXPECT_EQ(completer->caseSensitivity(), Qt::CaseSensitive);
    QAbstractItemModel* names = completer->model();
    ASSERT_EQ(names->rowCount(), 95);
    OpenGLFunctionRegistry* registry = OpenGLFunctionRegistry::GetInstance();
    for (int id = 0; id < 95; ++id)
        EXPECT_EQ(names->index(id, 0).data().toString(), registry->GetFunction(id)->GetName()) << id;

    completer->setCompletionPrefix(QStringLiteral("glVertex4"));
    EXPECT_EQ(completer->completionCount(), 2);
    completer->setCompletionPrefix(QStringLiteral("glvertex4"));
    EXPECT_EQ(completer->completionCount(), 0);
}

TEST_F(MainWindowFixture, EnterInTheSearchBoxWarnsOfANameTheDiagramDoesNotKnow)
{
    QLineEdit* search = window->findChild<QToolBar*>(QStringLiteral("m_ToolBarSearchBox"))->findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    for (const QString& text : { QString(), QStringLiteral("glVertex4f"), QStringLiteral(" glBegin") }) {
        search->setText(text);
        BoxAnswers answers({ BoxAnswers::Press(QMessageBox::Ok) });
        QTest::keyClick(search, Qt::Key_Return);
        ASSERT_EQ(answers.Count(), 1) << text.toStdString();
        EXPECT_EQ(answers.Seen()[0].title, QStringLiteral("Unknown OpenGL function name!"));
        // The text goes on as typed, blanks included.
        EXPECT_EQ(answers.Seen()[0].text, QStringLiteral("OpenGLFunction ") + text + QStringLiteral(" is not recognized."));
    }
}

TEST_F(MainWindowFixture, AboutShowsTheFixedTextWithRolesInsteadOfNames)
{
    BoxAnswers answers({ BoxAnswers::Press(QMessageBox::Ok) });
    Action("&Help", "&About")->trigger();
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_EQ(answers.Seen()[0].title, QStringLiteral("About Tarnel"));
    const QString text = answers.Seen()[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "Tarnel project is educational purpose software for learning about OpenGL state machine\n\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("the thesis author")));
    EXPECT_TRUE(text.contains(QStringLiteral("Mentors:\nthe mentors")));
    EXPECT_TRUE(text.contains(QStringLiteral("Software:\nthe software authors")));
    EXPECT_LT(text.indexOf(QStringLiteral("Mentors:")), text.indexOf(QStringLiteral("Software:")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n\n\t\t2012")));
}

TEST_F(MainWindowFixture, SaveAsAndTheBufferEntriesChangeNothing)
{
    AddTriangleProgram();
    Press(window.get(), Qt::Key_F10);
    Press(window.get(), Qt::Key_F10);
    const RunState before = CurrentRun();
    auto noBox = EditorTest::ExpectNoBox();
    Action("&Project", "Save&As")->trigger();
    QMenu* buffers = Menu(window.get(), "&Windows")->actions().last()->menu();
    ASSERT_NE(buffers, nullptr);
    int triggered = 0;
    for (QAction* action : buffers->actions()) {
        if (QMenu* aux = action->menu()) {
            for (QAction* entry : aux->actions()) {
                entry->trigger();
                ++triggered;
            }
        } else {
            action->trigger();
            ++triggered;
        }
    }
    EXPECT_EQ(triggered, 22);
    EXPECT_EQ(noBox->Count(), 0);
    EXPECT_TRUE(SameRun(CurrentRun(), before));
    EXPECT_TRUE(QDir::current().entryList({ "*.xml" }, QDir::Files).isEmpty());
}
