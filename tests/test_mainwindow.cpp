// The main window under Xvfb: its title, docks, menus, toolbars, shortcuts
// and status bar; stepping a program with the keys; the questions of Reset,
// New and closing; project files saved and loaded through the file dialogs;
// the search box, the About box and the placeholder entries.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QStatusBar>
#include <QTextBlock>

#include "program/RenderingDockWidget.h"
#include "tests/MainWindowTestSupport.h"
#include "ui/StatusBarIcon.h"

using namespace MainWindowTest;

namespace {

QStringList Texts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (QAction* action : actions)
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

// Compared premultiplied: a pixmap keeps its pixels premultiplied, and the way
// back to straight alpha may round half-transparent pixels by one step.
QImage Picture(const QString& resource)
{
    return QImage(resource).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Whether the icon shows exactly the picture of the resource.
bool ShowsPicture(const QIcon& icon, const QString& resource)
{
    const QImage expected = Picture(resource);
    return !expected.isNull() && !icon.isNull()
        && icon.pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) == expected;
}

const QStringList EditorActionTexts { "&Insert Call", "&Remove Call", "&Modify Call", "&Write Call",
                                      "Move Call &Up", "Move Call &Down", "Re&gion",     "&Unregion" };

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
    bool operator==(const RunState& o) const { return current == o.current && running == o.running && lines == o.lines; }
};

RunState CurrentRun()
{
    return { CallsPlainTextEdit::GetInstance()->GetCurrentCall(), StateMachine::GetInstance()->IsRunning(),
             CallsTest::Lines() };
}

QStringList VariableNames()
{
    QStringList names;
    for (const SymbolicValue* variable : UserVariableList::GetInstance()->GetVariables())
        names << variable->GetName();
    return names;
}

QStringList XmlFiles() { return QDir::current().entryList({ "*.xml" }, QDir::Files); }

} // namespace

class MainWindowFixture : public WindowFixture
{
protected:
    // Whether the status lamp shows the running (green) picture; it must
    // show one of the two.
    bool LampRunning() const
    {
        StatusBarIcon* lamp = window->findChild<StatusBarIcon*>();
        EXPECT_NE(lamp, nullptr);
        const QImage shown = lamp && lamp->pixmap()
            ? lamp->pixmap()->toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied)
            : QImage();
        const bool running = shown == Picture(StatusBarIcon::RunningPicture);
        EXPECT_TRUE(running || shown == Picture(StatusBarIcon::StoppedPicture));
        return running;
    }

    // Chooses the file in the file dialog that the key opens.
    void OpenOrSave(const QKeySequence& key, const QString& file, const QString& title)
    {
        const std::vector<SeenBox> boxes = BoxesOf([&]() { Press(window.get(), key); }, { ChooseFile(file) });
        ASSERT_EQ(Titles(boxes), QStringList { title }) << file.toStdString();
    }
};

// ------------------------------------------------------------------ the frame

TEST_F(MainWindowFixture, OpensWithTitleSizesIconEditorAndStatusBar)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("MainWindow"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tarnel v0.4.7"));
    EXPECT_EQ(window->minimumSize(), QSize(400, 300));
    EXPECT_EQ(window->size(), QSize(800, 600));
    EXPECT_TRUE(ShowsPicture(window->windowIcon(), QStringLiteral(":/icons32/ornavel")));
    EXPECT_EQ(window->centralWidget(), editor);
    EXPECT_FALSE(StateMachine::GetInstance()->IsRunning());

    // The lamp sits at the right end of the status bar and starts red; the
    // bar shows "Ready", then the editor's program messages.
    StatusBarIcon* lamp = window->findChild<StatusBarIcon*>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->parentWidget()->window(), window.get());
    EXPECT_TRUE(lamp->isVisible());
    EXPECT_FALSE(LampRunning());
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Ready"));
    emit editor->ProgramMessage(QStringLiteral("Call 3 of 7"));
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Call 3 of 7"));
}

TEST_F(MainWindowFixture, DocksStandInTheirAreasWithTheirTitlesAndTheirEntriesToggleThem)
{
    QDockWidget* rendering = Dock(window.get(), "m_RenderingDockWidget");
    ASSERT_NE(qobject_cast<RenderingDockWidget*>(rendering), nullptr);
    EXPECT_EQ(rendering->widget(), RenderingGLWidget::Singleton());
    EXPECT_TRUE(rendering->isVisible());
    EXPECT_GE(rendering->width(), 200) << "room for a picture";
    for (const DockRow& row : Docks) {
        if (QDockWidget* dock = Dock(window.get(), row.objectName)) {
            EXPECT_EQ(window->dockWidgetArea(dock), row.area) << row.objectName;
            EXPECT_EQ(dock->windowTitle(), QString::fromLatin1(row.title)) << row.objectName;
        }
    }

    QAction* toggle = Action("&Windows", "Rendering Window");
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isChecked());
    rendering->close();
    EXPECT_FALSE(toggle->isChecked());
    toggle->trigger();
    EXPECT_TRUE(rendering->isVisible());
    EXPECT_TRUE(toggle->isChecked());
}

TEST_F(MainWindowFixture, MenusRunLeftToRightWithTheirEntriesInOrder)
{
    EXPECT_EQ(Texts(window->menuBar()->actions()),
              QStringList({ "&Project", "&Run", "&Calls", "Wa&tch", "&Variables", "&Windows", "&Tools", "&Help" }));
    const std::pair<const char*, QStringList> menus[] = {
        { "&Project", { "&New", "&Open", "&Save", "Save&As", "|", "E&xit" } },
        { "&Run", { "&Continue", "&Next", "Next &Flush", "&Breakpoint", "&Reset" } },
        { "&Calls", EditorActionTexts },
        { "Wa&tch", { "&Add Watch" } },
        { "&Variables", { "&Add Variable" } },
        { "&Tools", { "&Options" } },
        { "&Help", { "&About" } },
    };
    for (const auto& menu : menus)
        EXPECT_EQ(Texts(Menu(window.get(), menu.first)->actions()), menu.second) << menu.first;
    // The Calls entries are the editor's own actions, not copies.
    EXPECT_EQ(Menu(window.get(), "&Calls")->actions().value(0), editor->GetInsertCallAction());
    EXPECT_EQ(Menu(window.get(), "&Calls")->actions().value(7), editor->GetUnregionAction());

    // Windows: the docks' own toggles, in order, then the Buffers submenu.
    QStringList windows;
    QList<QAction*> toggles;
    for (const DockRow& row : Docks) {
        if (QDockWidget* dock = Dock(window.get(), row.objectName)) {
            windows << QString::fromLatin1(row.title);
            toggles << dock->toggleViewAction();
            EXPECT_EQ(dock->toggleViewAction()->statusTip(), QString::fromLatin1(row.tip));
        }
    }
    QMenu* windowsMenu = Menu(window.get(), "&Windows");
    EXPECT_EQ(Texts(windowsMenu->actions()), windows + QStringList { "&Buffers" });
    EXPECT_EQ(windowsMenu->actions().mid(0, toggles.size()), toggles);

    QMenu* buffers = windowsMenu->actions().last()->menu();
    ASSERT_NE(buffers, nullptr);
    EXPECT_EQ(Texts(buffers->actions()), QStringList({ "&Front Left Buffer", "F&ront Right Buffer", "&Back Left Buffer",
                                                       "B&ack Right Buffer", "&Stencil", "&Depth", "&Aux" }));
    const char* const bufferTips[] = { "front left", "front right", "back left", "back right", "stencil", "depth" };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(buffers->actions().value(i)->statusTip(), QStringLiteral("Opens %1 buffer content").arg(bufferTips[i]));
    QMenu* aux = buffers->actions().last()->menu();
    ASSERT_NE(aux, nullptr);
    ASSERT_EQ(aux->actions().size(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(aux->actions()[i]->text() + ": " + aux->actions()[i]->statusTip(),
                  QStringLiteral("Aux Buffer &%1: Opens aux %1 buffer content").arg(i + 1));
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
        { "&Project", "&New", QKeySequence(QKeySequence::New), "newFile", "Create a new project" },
        { "&Project", "&Open", QKeySequence(QKeySequence::Open), "open", "Open a existing project" },
        { "&Project", "&Save", QKeySequence(QKeySequence::Save), "save", "Save current project to disk" },
        { "&Project", "Save&As", QKeySequence(QKeySequence::SaveAs), "saveAs",
          "Save current project to disk with new filename" },
        { "&Project", "E&xit", QKeySequence(Qt::CTRL + Qt::Key_Q), "exit", "Quit application" },
        { "&Run", "&Continue", QKeySequence(Qt::Key_F5), "continue", "Continue to next breakpoint " },
        { "&Run", "&Next", QKeySequence(Qt::Key_F10), "next", "Continue to next call " },
        { "&Run", "Next &Flush", QKeySequence(Qt::Key_F11), "nextFlush",
          "Continue to next flush call (glFlush/glFinish)" },
        { "&Run", "&Breakpoint", QKeySequence(Qt::Key_F9), "breakpoint", "Toggles breakpoint" },
        { "&Run", "&Reset", QKeySequence(Qt::SHIFT + Qt::Key_F5), "stop", "Resets state machine" },
        { "Wa&tch", "&Add Watch", QKeySequence(), "addWatch", "Add new watch" },
        { "&Variables", "&Add Variable", QKeySequence(), "addVar", "Add new variable" },
        { "&Tools", "&Options", QKeySequence(), "options", "Opens options dialog" },
        { "&Help", "&About", QKeySequence(), "about", "Opens about dialog" },
    };
    for (const Row& row : rows) {
        QAction* action = Action(row.menu, row.text);
        ASSERT_NE(action, nullptr) << row.text;
        EXPECT_EQ(action->shortcut(), row.shortcut) << row.text;
        EXPECT_TRUE(ShowsPicture(action->icon(), QStringLiteral(":/icons32/") + row.icon)) << row.text;
        EXPECT_EQ(action->statusTip(), QString::fromLatin1(row.tip)) << row.text;
        // No separate tool tip: the toolbar buttons show the text.
        EXPECT_EQ(action->toolTip(), QString(row.text).remove(QLatin1Char('&'))) << row.text;
    }
}

TEST_F(MainWindowFixture, ToolbarsHoldTheirActionsInOrderAndTheSearchBoxLast)
{
    const std::pair<const char*, QStringList> rows[] = {
        { "Project", { "&New", "&Open", "&Save" } },
        { "Debug", { "&Continue", "&Next", "Next &Flush", "&Breakpoint", "&Reset" } },
        { "Calls", EditorActionTexts },
        { "Watch", { "&Add Watch" } },
        { "Variables", { "&Add Variable" } },
        { "SearchBox", {} },
    };
    EXPECT_EQ(window->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly).size(), 6);
    int previousRight = -1;
    for (const auto& row : rows) {
        QToolBar* toolBar = window->findChild<QToolBar*>(QStringLiteral("m_ToolBar") + row.first);
        ASSERT_NE(toolBar, nullptr) << row.first;
        EXPECT_EQ(toolBar->windowTitle(), QString::fromLatin1(row.first));
        if (!row.second.isEmpty()) {
            EXPECT_EQ(Texts(toolBar->actions()), row.second) << row.first;
        }
        EXPECT_EQ(window->toolBarArea(toolBar), Qt::TopToolBarArea);
        // Left to right in the order of creation.
        EXPECT_GT(toolBar->x(), previousRight) << row.first;
        previousRight = toolBar->x();
    }
    EXPECT_NE(window->findChild<QToolBar*>("m_ToolBarSearchBox")->findChild<QLineEdit*>(), nullptr);
}

// ------------------------------------------------------------------ stepping

TEST_F(MainWindowFixture, RunningActionsFollowTheCallListAndTheStateMachine)
{
    const char* const stepping[] = { "&Continue", "&Next", "Next &Flush", "&Breakpoint" };
    auto expectStepping = [&](bool enabled) {
        for (const char* text : stepping)
            EXPECT_EQ(Action("&Run", text)->isEnabled(), enabled) << text;
    };
    // Every key does nothing on an empty program; Reset is off while stopped.
    expectStepping(false);
    EXPECT_TRUE(BoxesOf([this]() {
                    for (int key : { int(Qt::Key_F5), int(Qt::Key_F10), int(Qt::Key_F11), int(Qt::Key_F9) })
                        Press(window.get(), key);
                    Press(window.get(), Qt::Key_F5, Qt::ShiftModifier);
                }).empty());
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_FALSE(LampRunning());
    EXPECT_TRUE(model->IsEmpty());

    AddCalls({ { "glColor4f", { "0.5", "0", "0", "1" } } });
    expectStepping(true);
    editor->GetRemoveCallAction()->trigger();
    ASSERT_TRUE(model->IsEmpty());
    expectStepping(false);

    AddCalls({ { "glColor4f", { "0.5", "0", "0", "1" } } });
    EXPECT_FALSE(Action("&Run", "&Reset")->isEnabled());
    EXPECT_TRUE(BoxesOf([this]() { Press(window.get(), Qt::Key_F5, Qt::ShiftModifier); }).empty());
    // The first F10 starts the machine: Reset becomes possible, the lamp
    // turns green.
    Press(window.get(), Qt::Key_F10);
    EXPECT_TRUE(StateMachine::GetInstance()->IsRunning());
    EXPECT_EQ(editor->GetCurrentCall(), 0);
    EXPECT_TRUE(Action("&Run", "&Reset")->isEnabled());
    EXPECT_TRUE(LampRunning());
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
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE), CallsTest::Rgba(0, 0, 0.25f, 1));
    // F11 runs up to, not including, glFinish.
    Press(window.get(), Qt::Key_F11);
    EXPECT_EQ(editor->GetCurrentCall(), 10);
    EXPECT_EQ(ReadFloats(GL_CURRENT_COLOR), CallsTest::Rgba(0, 0, 1, 1));
    // F9 sets a breakpoint on the cursor's line.
    editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(10)));
    Press(window.get(), Qt::Key_F9);
    QVector<int> breakpoints;
    model->GetBreakpoints(breakpoints);
    EXPECT_EQ(breakpoints, QVector<int>({ 10 }));
    // F5 runs to the end: the program-finished box.
    EXPECT_EQ(Titles(BoxesOf([this]() { Press(window.get(), Qt::Key_F5); }, { BoxAnswers::Press(QMessageBox::Ok) })),
              QStringList { FinishedTitle });
    EXPECT_EQ(editor->GetCurrentCall(), -1);
}

TEST_F(MainWindowFixture, ResetAsksAndOnlyYesStopsTheMachine)
{
    AddTriangleProgram();
    PressTimes(window.get(), Qt::Key_F10, 3);
    const RunState before = CurrentRun();
    ASSERT_EQ(before.current, 2);
    RenderingGLWidget* widgetBefore = RenderingGLWidget::Singleton();

    // No, and Escape, keep the run as it was.
    Reset(QMessageBox::No);
    EXPECT_TRUE(CurrentRun() == before);
    EXPECT_EQ(RenderingGLWidget::Singleton(), widgetBefore);
    EXPECT_TRUE(LampRunning());
    EXPECT_EQ(BoxesOf([this]() { Press(window.get(), Qt::Key_F5, Qt::ShiftModifier); },
                      { [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); } })
                  .size(),
              1u);
    EXPECT_TRUE(CurrentRun() == before);

    Reset(QMessageBox::Yes);
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_FALSE(StateMachine::GetInstance()->IsRunning());
    EXPECT_FALSE(Action("&Run", "&Reset")->isEnabled());
    EXPECT_FALSE(LampRunning());
    // The calls stay; a fresh rendering widget waits in the dock.
    EXPECT_EQ(CallsTest::Lines(), before.lines);
    EXPECT_EQ(Dock(window.get(), "m_RenderingDockWidget")->widget(), RenderingGLWidget::Singleton());
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE)[2], 0.0f);
}

// ------------------------------------------------------------------ project files

TEST_F(MainWindowFixture, ProgramWrittenSteppedAndSavedLoadsIntoANewWindowUnchanged)
{
    // Variables first, so the calls may name them.
    CallsTest::AddVariable("red", GLType_GLfloat, "0.75");
    CallsTest::AddVariable("corner", GLType_GLfloatPtr, "0.5 -0.5 0 1");
    // Two calls typed into the Write Call dialog, the rest added as calls.
    for (const char* text : { "glClearColor( 0, 0, 0.25, 1 );", "glClear( GL_COLOR_BUFFER_BIT );" }) {
        EXPECT_EQ(BoxesOf([this]() { editor->GetWriteCallAction()->trigger(); },
                          { [text](QWidget* widget) {
                              QLineEdit* line = widget->findChild<QLineEdit*>();
                              ASSERT_NE(line, nullptr);
                              line->setText(QString::fromLatin1(text));
                              QTest::keyClick(line, Qt::Key_Return);
                          } })
                      .size(),
                  1u);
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

    PressTimes(window.get(), Qt::Key_F10, 3);
    EXPECT_EQ(editor->GetCurrentCall(), 2);
    OpenOrSave(QKeySequence::Save, "lesson.xml", "Save project");
    EXPECT_TRUE(CallsTest::ReadFile("lesson.xml").startsWith("<!DOCTYPE tarnel-project-file>\n<tarnel-project>"));
    EXPECT_EQ(editor->GetCurrentCall(), 2) << "saving changes nothing of the run";

    // A new window over a cleared program and variable list.
    window.reset();
    EXPECT_FALSE(StateMachine::HasInstance());
    UserVariableList::GetInstance()->Clear();
    window = OpenWindow();
    editor = CallsPlainTextEdit::GetInstance();
    ASSERT_TRUE(CallsModel::GetInstance()->IsEmpty());
    ASSERT_TRUE(UserVariableList::GetInstance()->IsEmpty());

    OpenOrSave(QKeySequence::Open, "lesson.xml", "Load project");
    EXPECT_EQ(CallsTest::Lines(), lines);
    QStringList loaded;
    for (const SymbolicValue* variable : UserVariableList::GetInstance()->GetVariables())
        loaded << QStringLiteral("%1 %2 %3").arg(variable->GetName()).arg(variable->GetValue()->GetType()).arg(
            variable->GetValue()->ToString());
    EXPECT_EQ(loaded, QStringList({ "red 6 0.75", "corner 19 0.5 -0.5 0 1" }));
    EXPECT_EQ(editor->GetCurrentCall(), -1);

    // The loaded program runs up to glFinish: its colour comes from the
    // loaded variable.
    Press(window.get(), Qt::Key_F10);
    Press(window.get(), Qt::Key_F11);
    EXPECT_EQ(editor->GetCurrentCall(), 8);
    EXPECT_EQ(ReadFloats(GL_CURRENT_COLOR), CallsTest::Rgba(0.75f, 0, 0, 1));
}

TEST_F(MainWindowFixture, OpeningAProjectReplacesCallsAndVariablesAndOpeningAnythingElseChangesNothing)
{
    WriteFile("other.xml", "<!DOCTYPE tarnel-project-file><tarnel-scheme><functions/></tarnel-scheme>");
    WriteFile("broken.xml", "<tarnel-project><functions><function functionId=\"3\"></tarnel-project>");
    WriteFile("project.xml", "<!DOCTYPE tarnel-project-file>\n<tarnel-project>\n"
                             " <variables><variable name=\"w\" type=\"GLfloat\" value=\"3\"/></variables>\n"
                             " <functions/>\n</tarnel-project>\n");
    CallsTest::AddVariable("count", GLType_GLint, "4");
    AddTriangleProgram();
    PressTimes(window.get(), Qt::Key_F10, 2);
    const RunState before = CurrentRun();

    // Only the file dialog comes; no message about the failure.
    for (const char* name : { "other.xml", "broken.xml", "" }) {
        EXPECT_EQ(BoxesOf([this]() { Press(window.get(), QKeySequence(QKeySequence::Open)); }, { ChooseFile(name) })
                      .size(),
                  1u)
            << name;
        EXPECT_TRUE(CurrentRun() == before) << name;
        EXPECT_EQ(VariableNames(), QStringList { "count" }) << name;
    }

    OpenOrSave(QKeySequence::Open, "project.xml", "Load project");
    EXPECT_TRUE(model->IsEmpty());
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_FALSE(StateMachine::GetInstance()->IsRunning());
    EXPECT_FALSE(LampRunning());
    EXPECT_EQ(VariableNames(), QStringList { "w" });
}

TEST_F(MainWindowFixture, NewAsksToSaveAndKeepsTheVariables)
{
    CallsTest::AddVariable("keep", GLType_GLint, "1");
    AddTriangleProgram();
    const QStringList lines = CallsTest::Lines();
    auto pressNew = [this](std::vector<BoxAnswers::Answer> answers) {
        return BoxesOf([this]() { Press(window.get(), QKeySequence(QKeySequence::New)); }, std::move(answers));
    };

    // Cancel keeps the calls.
    const std::vector<SeenBox> boxes = pressNew({ BoxAnswers::Press(QMessageBox::Cancel) });
    ASSERT_EQ(Titles(boxes), QStringList { "Application" });
    EXPECT_EQ(boxes[0].text, QStringLiteral("The call list has been modified.\nDo you want to save your changes?"));
    EXPECT_EQ(CallsTest::Lines(), lines);
    // Save, then a cancelled file dialog: nothing is written, the calls go.
    EXPECT_EQ(Titles(pressNew({ BoxAnswers::Press(QMessageBox::Save), ChooseFile(QString()) })),
              QStringList({ "Application", "Save project" }));
    EXPECT_TRUE(model->IsEmpty());
    EXPECT_TRUE(XmlFiles().isEmpty());
    // Discard clears the calls; the variables stay.
    AddTriangleProgram();
    EXPECT_EQ(pressNew({ BoxAnswers::Press(QMessageBox::Discard) }).size(), 1u);
    EXPECT_TRUE(model->IsEmpty());
    EXPECT_EQ(VariableNames(), QStringList { "keep" });
    // Save with a file writes the project and clears the calls.
    AddTriangleProgram();
    EXPECT_EQ(pressNew({ BoxAnswers::Press(QMessageBox::Save), ChooseFile("kept.xml") }).size(), 2u);
    EXPECT_TRUE(model->IsEmpty());
    QFile kept(QStringLiteral("kept.xml"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().contains("tarnel-project"));
}

// ------------------------------------------------------------------ closing

TEST_F(MainWindowFixture, ClosingAsksOnlyWhileRunningAndWritesTheLayout)
{
    AddTriangleProgram();
    PressTimes(window.get(), Qt::Key_F10, 2);
    const RunState before = CurrentRun();
    // No keeps the window open and running, and writes nothing.
    const std::vector<SeenBox> boxes = BoxesOf([this]() { EXPECT_FALSE(window->close()); },
                                               { BoxAnswers::Press(QMessageBox::No) });
    ASSERT_EQ(Titles(boxes), QStringList { "Warning!" });
    EXPECT_EQ(boxes[0].text, QString::fromLatin1(StopText));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(CurrentRun() == before);
    EXPECT_FALSE(QFile::exists(QStringLiteral("Tarnel.layout")));

    // Yes stops, writes the layout and closes; Exit (Ctrl+Q) closes the same way.
    EXPECT_EQ(Titles(BoxesOf([this]() { Press(window.get(), QKeySequence(QKeySequence::Quit)); },
                             { BoxAnswers::Press(QMessageBox::Yes) })),
              QStringList { "Warning!" });
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(editor->GetCurrentCall(), -1);
    EXPECT_FALSE(StateMachine::GetInstance()->IsRunning());
    EXPECT_TRUE(QFile::exists(QStringLiteral("Tarnel.layout")));

    // A stopped window asks nothing.
    window.reset();
    window = OpenWindow();
    ASSERT_TRUE(QFile::remove(QStringLiteral("Tarnel.layout")));
    EXPECT_TRUE(BoxesOf([this]() { EXPECT_TRUE(window->close()); }).empty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(QFile::exists(QStringLiteral("Tarnel.layout")));
}

TEST_F(MainWindowFixture, DestructionTearsTheSingletonsDown)
{
    AddTriangleProgram();
    Press(window.get(), Qt::Key_F10);
    QPointer<CallsPlainTextEdit> guardedEditor(editor);
    QPointer<RenderingGLWidget> guardedWidget(RenderingGLWidget::Singleton());
    // The calls go with the editor, while the state machine (and before it
    // the registry, whose descriptors the calls read as they go) still exist.
    bool machineOutlivedTheCalls = false;
    QObject::connect(editor, &QObject::destroyed, [&]() { machineOutlivedTheCalls = StateMachine::HasInstance(); });
    window.reset();
    EXPECT_TRUE(machineOutlivedTheCalls);
    EXPECT_FALSE(StateMachine::HasInstance());
    EXPECT_TRUE(guardedEditor.isNull());
    EXPECT_TRUE(guardedWidget.isNull());
    // The program went with the editor.
    EXPECT_TRUE(CallsModel::GetInstance()->IsEmpty());
}

// ------------------------------------------------------------------ the rest

TEST_F(MainWindowFixture, SearchBoxCompletesTheFunctionNamesInIdOrderAndWarnsOfAnUnknownName)
{
    QLineEdit* search = window->findChild<QToolBar*>(QStringLiteral("m_ToolBarSearchBox"))->findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    QAbstractItemModel* names = search->completer()->model();
    ASSERT_EQ(names->rowCount(), 95);
    for (int id = 0; id < 95; ++id)
        EXPECT_EQ(names->index(id, 0).data().toString(), OpenGLFunctionRegistry::GetInstance()->GetFunction(id)->GetName());
    search->completer()->setCompletionPrefix(QStringLiteral("glvertex4"));
    EXPECT_EQ(search->completer()->completionCount(), 0) << "completion minds the letter case";

    // Enter names the text as typed, blanks included, as unknown to the diagram.
    for (const QString& text : { QString(), QStringLiteral("glVertex4f"), QStringLiteral(" glBegin") }) {
        search->setText(text);
        const std::vector<SeenBox> boxes = BoxesOf([search]() { QTest::keyClick(search, Qt::Key_Return); },
                                                   { BoxAnswers::Press(QMessageBox::Ok) });
        ASSERT_EQ(Titles(boxes), QStringList { "Unknown OpenGL function name!" }) << text.toStdString();
        EXPECT_EQ(boxes[0].text, "OpenGLFunction " + text + " is not recognized.");
    }
}

TEST_F(MainWindowFixture, AboutShowsTheFixedTextWithRolesInsteadOfNames)
{
    const std::vector<SeenBox> boxes =
        BoxesOf([this]() { Action("&Help", "&About")->trigger(); }, { BoxAnswers::Press(QMessageBox::Ok) });
    ASSERT_EQ(Titles(boxes), QStringList { "About Tarnel" });
    const QString text = boxes[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "Tarnel project is educational purpose software for learning about OpenGL state machine\n\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("the thesis author")));
    EXPECT_TRUE(text.contains(QStringLiteral("Mentors:\nthe mentors")));
    EXPECT_TRUE(text.contains(QStringLiteral("Software:\nthe software authors")));
    EXPECT_LT(text.indexOf(QStringLiteral("Mentors:")), text.indexOf(QStringLiteral("Software:")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n\n\t\t2012")));
}

