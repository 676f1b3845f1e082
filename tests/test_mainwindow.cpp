// The main window under Xvfb: its frame, menus, toolbars, shortcuts and
// status bar; stepping with the keys; the questions of Reset, New and
// closing; project files through the file dialogs; the search and About boxes.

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
QImage Picture(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

bool ShowsPicture(const QIcon& icon, const QString& resource)
{
    const QImage expected = Picture(QImage(resource));
    return !expected.isNull() && !icon.isNull() && Picture(icon.pixmap(expected.size()).toImage()) == expected;
}

const QStringList EditorActionTexts { "&Insert Call", "&Remove Call", "&Modify Call", "&Write Call",
                                      "Move Call &Up", "Move Call &Down", "Re&gion",     "&Unregion" };

// The docks in the order of the Windows menu. A dock that a later part of
// the workbench builds may be missing; the rendering dock never is.
const struct { const char *objectName, *title, *tip; Qt::DockWidgetArea area; } Docks[] = {
    { "m_WatchWidget", "Watch Window", "Opens watch window", Qt::BottomDockWidgetArea },
    { "m_VariablesWidget", "User Defined Variables Window", "Opens variables windows", Qt::BottomDockWidgetArea },
    { "m_RenderingDockWidget", "Rendering Window", "Opens rendering window", Qt::RightDockWidgetArea },
    { "m_EPCWidget", "EPC Window", "Opens EPC window", Qt::RightDockWidgetArea },
};

QStringList VariableNames()
{
    QStringList names;
    for (const SymbolicValue* variable : UserVariableList::GetInstance()->GetVariables())
        names << QStringLiteral("%1=%2").arg(variable->GetName(), variable->GetValue()->ToString());
    return names;
}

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
        const QImage shown = lamp && lamp->pixmap() ? Picture(lamp->pixmap()->toImage()) : QImage();
        const bool running = shown == Picture(QImage(StatusBarIcon::RunningPicture));
        EXPECT_TRUE(running || shown == Picture(QImage(StatusBarIcon::StoppedPicture)));
        return running;
    }

    // The run as the user sees it: current call, machine state and lines.
    QString Run() const
    {
        return QStringLiteral("%1 %2 ").arg(editor->GetCurrentCall()).arg(StateMachine::GetInstance()->IsRunning())
            + CallsTest::Lines().join('|');
    }

    std::vector<SeenBox> Keyed(const QKeySequence& key, std::vector<BoxAnswers::Answer> answers = { BoxAnswers::Reject() })
    {
        return BoxesOf([&]() { Press(window.get(), key); }, std::move(answers));
    }
};

TEST_F(MainWindowFixture, OpensWithItsFrameMenusAndDocks)
{
    EXPECT_EQ(window->objectName() + " " + window->windowTitle(), QStringLiteral("MainWindow Tarnel v0.4.7"));
    EXPECT_EQ(window->minimumSize(), QSize(400, 300));
    EXPECT_EQ(window->size(), QSize(800, 600));
    EXPECT_TRUE(ShowsPicture(window->windowIcon(), QStringLiteral(":/icons32/ornavel")));
    EXPECT_EQ(window->centralWidget(), editor);
    // The red lamp at the status bar's right end; "Ready", then the editor's messages.
    StatusBarIcon* lamp = window->findChild<StatusBarIcon*>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_TRUE(lamp->isVisible());
    EXPECT_FALSE(LampRunning());
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Ready"));
    emit editor->ProgramMessage(QStringLiteral("Call 3 of 7"));
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Call 3 of 7"));

    EXPECT_EQ(Texts(window->menuBar()->actions()),
              QStringList({ "&Project", "&Run", "&Calls", "Wa&tch", "&Variables", "&Windows", "&Tools", "&Help" }));
    const std::pair<const char*, QStringList> menus[] = {
        { "&Project", { "&New", "&Open", "&Save", "Save&As", "|", "E&xit" } },
        { "&Run", { "&Continue", "&Next", "Next &Flush", "&Breakpoint", "&Reset" } },
        { "&Calls", EditorActionTexts }, { "Wa&tch", { "&Add Watch" } }, { "&Variables", { "&Add Variable" } },
        { "&Tools", { "&Options" } },    { "&Help", { "&About" } },
    };
    for (const auto& menu : menus)
        EXPECT_EQ(Texts(Menu(window.get(), menu.first)->actions()), menu.second) << menu.first;
    // The Calls entries are the editor's own actions, not copies.
    EXPECT_EQ(Menu(window.get(), "&Calls")->actions().value(0), editor->GetInsertCallAction());
    EXPECT_EQ(Menu(window.get(), "&Calls")->actions().value(7), editor->GetUnregionAction());

    // Windows: the docks' own toggles, in order, then the Buffers submenu.
    QStringList windows;
    QList<QAction*> toggles;
    for (const auto& row : Docks) {
        QDockWidget* dock = Dock(window.get(), row.objectName);
        if (!dock) {
            EXPECT_STRNE(row.objectName, "m_RenderingDockWidget");
            continue;
        }
        EXPECT_EQ(window->dockWidgetArea(dock), row.area) << row.objectName;
        EXPECT_EQ(dock->windowTitle(), QString::fromLatin1(row.title));
        EXPECT_EQ(dock->toggleViewAction()->statusTip(), QString::fromLatin1(row.tip));
        windows << dock->windowTitle();
        toggles << dock->toggleViewAction();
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
    ASSERT_TRUE(aux && aux->actions().size() == 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(aux->actions()[i]->text() + ": " + aux->actions()[i]->statusTip(),
                  QStringLiteral("Aux Buffer &%1: Opens aux %1 buffer content").arg(i + 1));

    // The rendering dock holds the widget, with room for a picture, and its entry toggles it.
    QDockWidget* rendering = Dock(window.get(), "m_RenderingDockWidget");
    ASSERT_NE(qobject_cast<RenderingDockWidget*>(rendering), nullptr);
    EXPECT_EQ(rendering->widget(), RenderingGLWidget::Singleton());
    EXPECT_GE(rendering->width(), 200);
    QAction* toggle = Action("&Windows", "Rendering Window");
    EXPECT_TRUE(rendering->isVisible() && toggle->isChecked());
    rendering->close();
    EXPECT_FALSE(toggle->isChecked());
    toggle->trigger();
    EXPECT_TRUE(rendering->isVisible() && toggle->isChecked());
}

TEST_F(MainWindowFixture, ActionsCarryTheirShortcutsIconsAndTipsAndTheToolbarsHoldThemInOrder)
{
    const struct { const char *menu, *text; QKeySequence shortcut; const char *icon, *tip; } rows[] = {
        { "&Project", "&New", QKeySequence::New, "newFile", "Create a new project" },
        { "&Project", "&Open", QKeySequence::Open, "open", "Open a existing project" },
        { "&Project", "&Save", QKeySequence::Save, "save", "Save current project to disk" },
        { "&Project", "Save&As", QKeySequence::SaveAs, "saveAs", "Save current project to disk with new filename" },
        { "&Project", "E&xit", QKeySequence(Qt::CTRL + Qt::Key_Q), "exit", "Quit application" },
        { "&Run", "&Continue", QKeySequence(Qt::Key_F5), "continue", "Continue to next breakpoint " },
        { "&Run", "&Next", QKeySequence(Qt::Key_F10), "next", "Continue to next call " },
        { "&Run", "Next &Flush", QKeySequence(Qt::Key_F11), "nextFlush", "Continue to next flush call (glFlush/glFinish)" },
        { "&Run", "&Breakpoint", QKeySequence(Qt::Key_F9), "breakpoint", "Toggles breakpoint" },
        { "&Run", "&Reset", QKeySequence(Qt::SHIFT + Qt::Key_F5), "stop", "Resets state machine" },
        { "Wa&tch", "&Add Watch", QKeySequence(), "addWatch", "Add new watch" },
        { "&Variables", "&Add Variable", QKeySequence(), "addVar", "Add new variable" },
        { "&Tools", "&Options", QKeySequence(), "options", "Opens options dialog" },
        { "&Help", "&About", QKeySequence(), "about", "Opens about dialog" },
    };
    for (const auto& row : rows) {
        QAction* action = Action(row.menu, row.text);
        ASSERT_NE(action, nullptr) << row.text;
        EXPECT_EQ(action->shortcut(), row.shortcut) << row.text;
        EXPECT_TRUE(ShowsPicture(action->icon(), QStringLiteral(":/icons32/") + row.icon)) << row.text;
        EXPECT_EQ(action->statusTip(), QString::fromLatin1(row.tip)) << row.text;
        // No separate tool tip: the toolbar buttons show the text.
        EXPECT_EQ(action->toolTip(), QString(row.text).remove(QLatin1Char('&'))) << row.text;
    }

    const std::pair<const char*, QStringList> bars[] = {
        { "Project", { "&New", "&Open", "&Save" } },
        { "Debug", { "&Continue", "&Next", "Next &Flush", "&Breakpoint", "&Reset" } },
        { "Calls", EditorActionTexts }, { "Watch", { "&Add Watch" } }, { "Variables", { "&Add Variable" } },
        { "SearchBox", {} },
    };
    EXPECT_EQ(window->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly).size(), 6);
    int previousX = -1;
    for (const auto& bar : bars) {
        QToolBar* toolBar = window->findChild<QToolBar*>(QStringLiteral("m_ToolBar") + bar.first);
        ASSERT_NE(toolBar, nullptr) << bar.first;
        EXPECT_EQ(toolBar->windowTitle(), QString::fromLatin1(bar.first));
        if (!bar.second.isEmpty())
            EXPECT_EQ(Texts(toolBar->actions()), bar.second) << bar.first;
        EXPECT_EQ(window->toolBarArea(toolBar), Qt::TopToolBarArea);
        EXPECT_GT(toolBar->x(), previousX) << bar.first << ": left to right in the order of creation";
        previousX = toolBar->x();
    }
    EXPECT_NE(window->findChild<QToolBar*>("m_ToolBarSearchBox")->findChild<QLineEdit*>(), nullptr);
}

TEST_F(MainWindowFixture, TheKeysStepTheProgramInTheRenderingContext)
{
    const char* const stepping[] = { "&Continue", "&Next", "Next &Flush", "&Breakpoint", "&Reset" };
    auto enabled = [&]() {
        QString flags;
        for (const char* text : stepping)
            flags += Action("&Run", text)->isEnabled() ? '1' : '0';
        return flags;
    };
    // On an empty program every key does nothing.
    EXPECT_EQ(enabled(), QStringLiteral("00000"));
    EXPECT_TRUE(BoxesOf([this]() {
                    for (int key : { Qt::Key_F5, Qt::Key_F10, Qt::Key_F11, Qt::Key_F9 })
                        Press(window.get(), key);
                    Press(window.get(), Qt::Key_F5, Qt::ShiftModifier);
                }).empty());
    EXPECT_EQ(Run(), QStringLiteral("-1 0 "));

    // The first call enables stepping, the removal of the last disables it.
    AddCalls({ { "glFinish", {} } });
    EXPECT_EQ(enabled(), QStringLiteral("11110"));
    editor->GetRemoveCallAction()->trigger();
    ASSERT_TRUE(model->IsEmpty());
    EXPECT_EQ(enabled(), QStringLiteral("00000"));
    AddTriangleProgram();
    EXPECT_TRUE(BoxesOf([this]() { Press(window.get(), Qt::Key_F5, Qt::ShiftModifier); }).empty());
    const struct { int key, current; GLenum name; std::array<GLfloat, 4> value; } steps[] = {
        { Qt::Key_F10, 0, GL_COLOR_CLEAR_VALUE, CallsTest::Rgba(0, 0, 0, 1) }, // only starts: call 0 has not run
        { Qt::Key_F10, 1, GL_COLOR_CLEAR_VALUE, CallsTest::Rgba(0, 0, 0.25f, 1) },
        { Qt::Key_F11, 10, GL_CURRENT_COLOR, CallsTest::Rgba(0, 0, 1, 1) }, // up to, not including, glFinish
    };
    for (const auto& step : steps) {
        Press(window.get(), step.key);
        EXPECT_EQ(Run().section(' ', 0, 1), QStringLiteral("%1 1").arg(step.current));
        EXPECT_EQ(ReadFloats(step.name), step.value) << step.current;
    }
    EXPECT_EQ(enabled(), QStringLiteral("11111"));
    EXPECT_TRUE(LampRunning());
    // F9 sets a breakpoint on the cursor's line.
    editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(10)));
    Press(window.get(), Qt::Key_F9);
    QVector<int> breakpoints;
    model->GetBreakpoints(breakpoints);
    EXPECT_EQ(breakpoints, QVector<int>({ 10 }));
    // F5 runs to the end: the program-finished box.
    EXPECT_EQ(Titles(Keyed(Qt::Key_F5, { BoxAnswers::Press(QMessageBox::Ok) })), QStringList { FinishedTitle });
    EXPECT_EQ(editor->GetCurrentCall(), -1);
}

TEST_F(MainWindowFixture, ResetAsksAndOnlyYesStopsTheMachine)
{
    AddTriangleProgram();
    PressTimes(window.get(), Qt::Key_F10, 3);
    const QString before = Run(), lines = CallsTest::Lines().join('|');
    ASSERT_EQ(before, QStringLiteral("2 1 ") + lines);
    RenderingGLWidget* widgetBefore = RenderingGLWidget::Singleton();
    // No, and Escape, keep the run as it was.
    const BoxAnswers::Answer keep[] = { BoxAnswers::Press(QMessageBox::No),
                                        [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); } };
    for (const BoxAnswers::Answer& answer : keep) {
        EXPECT_EQ(Titles(Keyed(Qt::SHIFT + Qt::Key_F5, { answer })), QStringList { "Warning!" });
        EXPECT_EQ(Run(), before);
        EXPECT_EQ(RenderingGLWidget::Singleton(), widgetBefore);
        EXPECT_TRUE(LampRunning());
    }
    // Yes stops; the calls stay and a fresh rendering widget waits in the dock.
    Reset(QMessageBox::Yes);
    EXPECT_EQ(Run(), QStringLiteral("-1 0 ") + lines);
    EXPECT_FALSE(Action("&Run", "&Reset")->isEnabled());
    EXPECT_FALSE(LampRunning());
    EXPECT_EQ(Dock(window.get(), "m_RenderingDockWidget")->widget(), RenderingGLWidget::Singleton());
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE)[2], 0.0f);
}

TEST_F(MainWindowFixture, AProjectSavedWhileRunningLoadsBackAndOnlyAProjectFileIsOpened)
{
    WriteFile("other.xml", "<!DOCTYPE tarnel-project-file><tarnel-scheme><functions/></tarnel-scheme>");
    WriteFile("broken.xml", "<tarnel-project><functions><function functionId=\"3\"></tarnel-project>");
    CallsTest::AddVariable("red", GLType_GLfloat, "0.75");
    CallsTest::AddVariable("corner", GLType_GLfloatPtr, "0.5 -0.5 0 1");
    AddCalls({ { "glClearColor", { "0", "0", "0.25", "1" } }, { "glBegin", { "GL_TRIANGLES" } },
               { "glColor4f", { "red", "0", "0", "1" } },     { "glVertex4fv", { "corner" } },
               { "glVertex4f", { "0", "0.5", "0", "1" } },   { "glEnd", {} }, { "glFinish", {} } });
    const QStringList lines = CallsTest::Lines();
    ASSERT_EQ(lines.value(2), QStringLiteral("glColor4f( red, 0, 0, 1 );"));
    PressTimes(window.get(), Qt::Key_F10, 3);
    EXPECT_EQ(Titles(Keyed(QKeySequence::Save, { ChooseFile("lesson.xml") })), QStringList { "Save project" });
    EXPECT_TRUE(CallsTest::ReadFile("lesson.xml").startsWith("<!DOCTYPE tarnel-project-file>\n<tarnel-project>"));
    EXPECT_EQ(editor->GetCurrentCall(), 2) << "saving changes nothing of the run";

    // More calls and variables, which the load must replace.
    CallsTest::AddVariable("extra", GLType_GLint, "4");
    AddCalls({ { "glFinish", {} } });
    const QString before = Run();
    // Anything else than a project, or a cancelled dialog: only the file
    // dialog comes, no message, and nothing changes.
    for (const char* name : { "other.xml", "broken.xml", "" }) {
        EXPECT_EQ(Titles(Keyed(QKeySequence::Open, { ChooseFile(name) })), QStringList { "Load project" }) << name;
        EXPECT_EQ(Run(), before) << name;
        EXPECT_EQ(VariableNames().size(), 3) << name;
    }
    EXPECT_EQ(Titles(Keyed(QKeySequence::Open, { ChooseFile("lesson.xml") })), QStringList { "Load project" });
    EXPECT_EQ(Run(), QStringLiteral("-1 0 ") + lines.join('|'));
    EXPECT_FALSE(LampRunning());
    EXPECT_EQ(VariableNames(), QStringList({ "red=0.75", "corner=0.5 -0.5 0 1" }));
    // The loaded program runs up to glFinish, its colour from the loaded variable.
    Press(window.get(), Qt::Key_F10);
    Press(window.get(), Qt::Key_F11);
    EXPECT_EQ(editor->GetCurrentCall(), 6);
    EXPECT_EQ(ReadFloats(GL_CURRENT_COLOR), CallsTest::Rgba(0.75f, 0, 0, 1));
}

TEST_F(MainWindowFixture, NewAsksToSaveAndKeepsTheVariables)
{
    CallsTest::AddVariable("keep", GLType_GLint, "1");
    using B = BoxAnswers;
    const QStringList ask { "Application" }, askAndSave { "Application", "Save project" };
    const struct { const char* what; std::vector<B::Answer> answers; QStringList titles; bool cleared; const char* written; } rows[] = {
        { "cancel", { B::Press(QMessageBox::Cancel) }, ask, false, nullptr },
        // A cancelled file dialog writes nothing, and the calls go all the same.
        { "save, no file", { B::Press(QMessageBox::Save), ChooseFile(QString()) }, askAndSave, true, nullptr },
        { "discard", { B::Press(QMessageBox::Discard) }, ask, true, nullptr },
        { "save", { B::Press(QMessageBox::Save), ChooseFile("kept.xml") }, askAndSave, true, "kept.xml" },
    };
    for (const auto& row : rows) {
        if (model->IsEmpty())
            AddTriangleProgram();
        const std::vector<SeenBox> boxes = Keyed(QKeySequence::New, row.answers);
        EXPECT_EQ(Titles(boxes), row.titles) << row.what;
        EXPECT_EQ(boxes.at(0).text, QStringLiteral("The call list has been modified.\nDo you want to save your changes?"));
        EXPECT_EQ(model->IsEmpty(), row.cleared) << row.what;
        EXPECT_EQ(VariableNames(), QStringList { "keep=1" });
        const QStringList files = QDir::current().entryList({ "*.xml" }, QDir::Files);
        EXPECT_EQ(files, row.written ? QStringList { row.written } : QStringList()) << row.what;
    }
    EXPECT_TRUE(CallsTest::ReadFile("kept.xml").contains("functionId"));
}

TEST_F(MainWindowFixture, ClosingAsksOnlyWhileRunningAndWritesTheLayout)
{
    AddTriangleProgram();
    PressTimes(window.get(), Qt::Key_F10, 2);
    const QString before = Run();
    // No keeps the window open and running, and writes nothing.
    const std::vector<SeenBox> boxes = BoxesOf([this]() { EXPECT_FALSE(window->close()); },
                                               { BoxAnswers::Press(QMessageBox::No) });
    ASSERT_EQ(Titles(boxes), QStringList { "Warning!" });
    EXPECT_EQ(boxes[0].text, QString::fromLatin1(StopText));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Run(), before);
    EXPECT_FALSE(QFile::exists(QStringLiteral("Tarnel.layout")));
    // Yes stops, writes the layout and closes; Exit (Ctrl+Q) asks the same.
    EXPECT_EQ(Titles(Keyed(QKeySequence::Quit, { BoxAnswers::Press(QMessageBox::Yes) })), QStringList { "Warning!" });
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(Run().startsWith(QStringLiteral("-1 0 ")));
    EXPECT_TRUE(QFile::exists(QStringLiteral("Tarnel.layout")));
    // A stopped window asks nothing.
    window.reset();
    window = OpenWindow();
    ASSERT_TRUE(QFile::remove(QStringLiteral("Tarnel.layout")));
    EXPECT_TRUE(BoxesOf([this]() { EXPECT_TRUE(window->close()); }).empty());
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
    EXPECT_TRUE(CallsModel::GetInstance()->IsEmpty());
}

TEST_F(MainWindowFixture, SearchBoxCompletesFunctionNamesInIdOrderAndWarnsOfAnUnknownName)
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
    search->setText(QStringLiteral(" glBegin"));
    const std::vector<SeenBox> boxes =
        BoxesOf([search]() { QTest::keyClick(search, Qt::Key_Return); }, { BoxAnswers::Press(QMessageBox::Ok) });
    ASSERT_EQ(Titles(boxes), QStringList { "Unknown OpenGL function name!" });
    EXPECT_EQ(boxes[0].text, QStringLiteral("OpenGLFunction  glBegin is not recognized."));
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
    const int mentors = text.indexOf(QStringLiteral("Mentors:\nthe mentors"));
    EXPECT_GE(mentors, 0);
    EXPECT_GT(text.indexOf(QStringLiteral("Software:\nthe software authors")), mentors);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n\n\t\t2012")));
}
