// The main window: frame, menus, toolbars, the search box, stepping keys, the
// questions of Reset, New and closing, project files, failed saves, the About
// box and the placeholder entries.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCompleter>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolBar>

#include "core/GLValue.h"
#include "core/MemorySteps.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/SymbolicValue.h"
#include "functions/FeedbackBuffers.h"
#include "program/ProjectFile.h"
#include "program/RenderingDockWidget.h"
#include "tests/MainWindowTestSupport.h"
#include "tests/SeenProgram.h"
#include "ui/StatusBarIcon.h"
#include "ui/VariablesDockWidget.h"
#include "ui/VariablesTableWidget.h"

using namespace MainWindowTest;

namespace {

QStringList Texts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (QAction* action : actions)
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

// Compared premultiplied, as a pixmap keeps its pixels.
QImage Picture(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool ShowsPicture(const QIcon& icon, const QString& resource)
{
    const QImage expected = Picture(QImage(resource));
    return !expected.isNull() && !icon.isNull() && Picture(icon.pixmap(expected.size()).toImage()) == expected;
}

const QStringList EditorActionTexts { "&Insert Call",  "&Remove Call",    "&Modify Call", "&Write Call",
                                      "Move Call &Up", "Move Call &Down", "Re&gion",      "&Unregion" };

// The user variables as "name=value", in the list's order.
QStringList VariableTexts()
{
    QStringList texts;
    for (const SymbolicValue* variable : UserVariableList::GetInstance()->GetVariables())
        texts << variable->GetName() + '=' + variable->GetValue()->ToString();
    return texts;
}

const QByteArray OldProject = "<!DOCTYPE tarnel-project-file>\n<tarnel-project/>\n";

// A folder on a small file system of its own, where the process may mount one.
struct SmallDisk
{
    QTemporaryDir folder;
    const QByteArray path = folder.path().toLocal8Bit();
    const bool mounted = ::mount("tmpfs", path.constData(), "tmpfs", 0, "size=64k") == 0;
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(path.constData(), MNT_DETACH);
    }
    QString File(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    // Writes until the file system is full.
    void Fill() const
    {
        QFile filler(File("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        qint64 written = block.size();
        while (written == block.size())
            written = filler.write(block);
    }
    // Without root the folder's permissions hold.
    bool MakeReadOnly() const
    {
        if (mounted)
            return ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        return ::geteuid() != 0 && ::chmod(path.constData(), 0555) == 0;
    }
};

} // namespace

class MainWindowFixture : public WindowFixture
{
protected:
    // Whether the status lamp shows the running (green) picture; it must show one of the two.
    bool LampRunning() const
    {
        StatusBarIcon* lamp = window->findChild<StatusBarIcon*>();
        const QImage shown = lamp && lamp->isVisible() && lamp->pixmap() ? Picture(lamp->pixmap()->toImage())
                                                                         : QImage();
        const bool running = shown == Picture(QImage(StatusBarIcon::RunningPicture));
        const bool stopped = shown == Picture(QImage(StatusBarIcon::StoppedPicture));
        EXPECT_NE(running, stopped) << "the lamp shows the running or the stopped picture";
        return running;
    }
    // As the user sees it: current call, machine state and lines.
    QString Run() const
    {
        return QStringLiteral("%1 %2 ").arg(editor->GetCurrentCall()).arg(StateMachine::GetInstance()->IsRunning())
            + CallsTest::Lines().join('|');
    }
    std::vector<SeenBox> Keyed(const QKeySequence& key,
                               std::vector<BoxAnswers::Answer> answers = { BoxAnswers::Reject() })
    {
        return BoxesOf([&]() { Press(window.get(), key); }, std::move(answers));
    }
    // Whether Continue, Next, Next Flush, Breakpoint and Reset are enabled, as 0 or 1 each.
    QString RunActionsEnabled()
    {
        QString flags;
        for (const char* text : { "&Continue", "&Next", "Next &Flush", "&Breakpoint", "&Reset" })
            flags += Action("&Run", text)->isEnabled() ? '1' : '0';
        return flags;
    }
    void PressEveryRunKey()
    {
        for (int key : { Qt::Key_F5, Qt::Key_F10, Qt::Key_F11, Qt::Key_F9 })
            Press(window.get(), key);
        Press(window.get(), Qt::Key_F5, Qt::ShiftModifier);
    }
    // The objects that the application and its windows hold, and the window's layout animations.
    std::string Held() const
    {
        int objects = qApp->findChildren<QObject*>().size();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (!widget->parent())
                objects += 1 + widget->findChildren<QObject*>().size();
        return QStringLiteral("objects %1, animations %2")
            .arg(objects)
            .arg(window->findChildren<QPropertyAnimation*>().size())
            .toStdString();
    }
};

TEST_F(MainWindowFixture, OpensWithItsFrameMenusAndDocks)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("MainWindow"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tarnel v0.4.7"));
    EXPECT_EQ(window->minimumSize(), QSize(400, 300));
    EXPECT_EQ(window->size(), QSize(800, 600));
    EXPECT_TRUE(ShowsPicture(window->windowIcon(), QStringLiteral(":/icons32/ornavel")));
    EXPECT_EQ(window->centralWidget(), editor);
    EXPECT_FALSE(LampRunning());
    const QString ready = window->statusBar()->currentMessage();
    emit editor->ProgramMessage(QStringLiteral("Call 3 of 7"));
    EXPECT_EQ(ready, QStringLiteral("Ready"));
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Call 3 of 7"));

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
    // The Calls entries are the editor's own actions, with their states and connections.
    const QList<QAction*> editorActions { editor->GetInsertCallAction(), editor->GetRemoveCallAction(),
                                          editor->GetModifyCallAction(), editor->GetWriteCallAction(),
                                          editor->GetMoveUpAction(),     editor->GetMoveDownAction(),
                                          editor->GetRegionAction(),     editor->GetUnregionAction() };
    EXPECT_EQ(Menu(window.get(), "&Calls")->actions(), editorActions);

    // Windows: the docks' own toggles, in order, then the Buffers submenu.
    const struct
    {
        const char *objectName, *title, *tip;
        Qt::DockWidgetArea area;
    } docks[] = {
        { "m_WatchWidget", "Watch Window", "Opens watch window", Qt::BottomDockWidgetArea },
        { "m_VariablesWidget", "User Defined Variables Window", "Opens variables windows", Qt::BottomDockWidgetArea },
        { "m_RenderingDockWidget", "Rendering Window", "Opens rendering window", Qt::RightDockWidgetArea },
        { "m_EPCWidget", "EPC Window", "Opens EPC window", Qt::RightDockWidgetArea },
    };
    QList<QAction*> toggles;
    for (const auto& row : docks) {
        QDockWidget* dock = Dock(window.get(), row.objectName);
        ASSERT_NE(dock, nullptr) << row.objectName;
        ASSERT_EQ(window->dockWidgetArea(dock), row.area) << row.objectName;
        EXPECT_EQ(dock->allowedAreas(), Qt::AllDockWidgetAreas) << row.objectName;
        EXPECT_EQ(dock->windowTitle(), QString::fromLatin1(row.title)) << row.objectName;
        EXPECT_EQ(dock->toggleViewAction()->statusTip(), QString::fromLatin1(row.tip)) << row.objectName;
        toggles << dock->toggleViewAction();
    }
    const QList<QAction*> windows = Menu(window.get(), "&Windows")->actions();
    ASSERT_EQ(windows.size(), 5);
    EXPECT_EQ(windows.mid(0, 4), toggles);
    QMenu* buffers = windows.value(4)->menu();
    ASSERT_NE(buffers, nullptr);
    EXPECT_EQ(Texts(buffers->actions()),
              QStringList({ "&Front Left Buffer", "F&ront Right Buffer", "&Back Left Buffer", "B&ack Right Buffer",
                            "&Stencil", "&Depth", "&Aux" }));
    const char* const bufferTips[] = { "front left", "front right", "back left", "back right", "stencil", "depth" };
    for (int i = 0; i < 6; ++i) {
        const QAction* entry = buffers->actions().value(i);
        EXPECT_EQ(entry->statusTip(), QStringLiteral("Opens %1 buffer content").arg(bufferTips[i]));
        EXPECT_TRUE(entry->isEnabled()) << bufferTips[i];
    }
    QMenu* aux = buffers->actions().last()->menu();
    ASSERT_NE(aux, nullptr);
    ASSERT_EQ(aux->actions().size(), 16);
    for (int i = 0; i < 16; ++i) {
        const QAction* entry = aux->actions()[i];
        EXPECT_EQ(entry->text() + ": " + entry->statusTip(),
                  QStringLiteral("Aux Buffer &%1: Opens aux %1 buffer content").arg(i + 1));
        EXPECT_TRUE(entry->isEnabled()) << i + 1;
    }

    // The rendering dock holds the widget, with room for a picture.
    QDockWidget* rendering = Dock(window.get(), "m_RenderingDockWidget");
    EXPECT_EQ(rendering->widget(), RenderingGLWidget::Singleton());
    EXPECT_GE(rendering->width(), 200);
}

TEST_F(MainWindowFixture, ActionsToolbarsAndAbout)
{
    const struct
    {
        const char *menu, *text;
        QKeySequence shortcut;
        const char *icon, *tip;
    } rows[] = {
        { "&Project", "&New", QKeySequence::New, "newFile", "Create a new project" },
        { "&Project", "&Open", QKeySequence::Open, "open", "Open a existing project" },
        { "&Project", "&Save", QKeySequence::Save, "save", "Save current project to disk" },
        { "&Project", "Save&As", QKeySequence::SaveAs, "saveAs", "Save current project to disk with new filename" },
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
    for (const auto& row : rows) {
        QAction* action = Action(row.menu, row.text);
        ASSERT_NE(action, nullptr) << row.text;
        EXPECT_EQ(action->shortcut(), row.shortcut) << row.text;
        EXPECT_TRUE(ShowsPicture(action->icon(), QStringLiteral(":/icons32/") + row.icon)) << row.text;
        EXPECT_EQ(action->statusTip(), QString::fromLatin1(row.tip)) << row.text;
        EXPECT_EQ(action->toolTip(), QString(row.text).remove(QLatin1Char('&'))) << row.text;
    }
    // The toolbars, with the object names that the layout file knows them by, left to right at the top in the order
    // of creation.
    const std::pair<const char*, QStringList> bars[] = {
        { "Project", { "&New", "&Open", "&Save" } },
        { "Debug", { "&Continue", "&Next", "Next &Flush", "&Breakpoint", "&Reset" } },
        { "Calls", EditorActionTexts },
        { "Watch", { "&Add Watch" } },
        { "Variables", { "&Add Variable" } },
        { "SearchBox", { "" } }, // the field
    };
    QStringList shown;
    QStringList expected;
    int left = -1;
    for (QToolBar* bar : window->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString title = bar->windowTitle();
        shown << bar->objectName() + " " + title + ": " + Texts(bar->actions()).join(',');
        EXPECT_EQ(window->toolBarArea(bar), Qt::TopToolBarArea) << title.toStdString();
        EXPECT_GT(bar->x(), left) << title.toStdString();
        left = bar->x();
    }
    for (const auto& bar : bars)
        expected << QStringLiteral("m_ToolBar%1 %1: ").arg(bar.first) + bar.second.join(',');
    EXPECT_EQ(shown, expected);

    const std::vector<SeenBox> boxes = BoxesOf([this]() { Action("&Help", "&About")->trigger(); },
                                               { BoxAnswers::Press(QMessageBox::Ok) });
    ASSERT_EQ(Titles(boxes), QStringList { "About Tarnel" });
    const QString text = boxes[0].text;
    EXPECT_TRUE(
        text.startsWith("Tarnel project is educational purpose software for learning about OpenGL state machine\n\n"));
    // Roles stand where the names of the people stood.
    EXPECT_TRUE(text.contains("the thesis author")) << text.toStdString();
    const int mentors = text.indexOf("Mentors:\nthe mentors");
    EXPECT_GE(mentors, 0) << text.toStdString();
    EXPECT_GT(text.indexOf("Software:\nthe software authors"), mentors) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\n\n\t\t2012")) << text.toStdString();
}

TEST_F(MainWindowFixture, TheSearchBoxCompletesTheFunctionNamesInIdOrderMindingTheCaseAndPassesTheTextAsTyped)
{
    QToolBar* bar = window->findChild<QToolBar*>(QStringLiteral("m_ToolBarSearchBox"));
    ASSERT_NE(bar, nullptr);
    QLineEdit* search = bar->findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    QCompleter* completer = search->completer();
    ASSERT_NE(completer, nullptr);
    QStringList names;
    for (int id = 0; id < OpenGLFunctionCount; ++id)
        names << OpenGLFunctionRegistry::GetInstance()->GetFunction(id)->GetName();
    QStringList offered;
    for (int row = 0; row < completer->model()->rowCount(); ++row)
        offered << completer->model()->index(row, 0).data().toString();
    EXPECT_EQ(offered, names);
    const struct
    {
        const char* prefix;
        int count;
    } prefixes[] = { { "glVertex4", 2 }, { "glvertex4", 0 } };
    for (const auto& row : prefixes) {
        completer->setCompletionPrefix(QString::fromLatin1(row.prefix));
        EXPECT_EQ(completer->completionCount(), row.count) << row.prefix;
    }
    // Enter hands the diagram the text as typed, blanks included.
    search->setText(QStringLiteral(" glBegin"));
    const std::vector<SeenBox> boxes = BoxesOf([search]() { QTest::keyClick(search, Qt::Key_Return); },
                                               { BoxAnswers::Press(QMessageBox::Ok) });
    ASSERT_EQ(Titles(boxes), QStringList { "Unknown OpenGL function name!" });
    EXPECT_EQ(boxes[0].text, QStringLiteral("OpenGLFunction  glBegin is not recognized."));
}

TEST_F(MainWindowFixture, TheKeysStepTheProgramAndResetAsksAndOnlyYesStops)
{
    // On an empty program every key does nothing; calls enable stepping, a run Reset.
    EXPECT_EQ(RunActionsEnabled(), QStringLiteral("00000"));
    const std::vector<SeenBox> none = BoxesOf([this]() { PressEveryRunKey(); });
    EXPECT_EQ(Titles(none), QStringList());
    EXPECT_EQ(Run(), QStringLiteral("-1 0 "));
    AddTriangleProgram();
    EXPECT_EQ(RunActionsEnabled(), QStringLiteral("11110"));
    // The start, one call, then up to glFinish.
    PressTimes(window.get(), Qt::Key_F10, 2);
    Press(window.get(), Qt::Key_F11);
    EXPECT_EQ(RunActionsEnabled(), QStringLiteral("11111"));
    EXPECT_TRUE(LampRunning());
    // No, and Escape, keep the run as it was.
    const QString before = Run();
    const QString lines = CallsTest::Lines().join('|');
    RenderingGLWidget* widgetBefore = RenderingGLWidget::Singleton();
    const BoxAnswers::Answer keep[] = { BoxAnswers::Press(QMessageBox::No),
                                        [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); } };
    for (const BoxAnswers::Answer& answer : keep) {
        const std::vector<SeenBox> asked = Keyed(Qt::SHIFT + Qt::Key_F5, { answer });
        ASSERT_EQ(Titles(asked), QStringList { "Warning!" });
        EXPECT_EQ(asked[0].text, StopQuestion);
        EXPECT_EQ(Run(), before);
        EXPECT_EQ(RenderingGLWidget::Singleton(), widgetBefore);
        EXPECT_TRUE(LampRunning());
    }
    // F9 sets a breakpoint on the cursor's line.
    editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(10)));
    Press(window.get(), Qt::Key_F9);
    QVector<int> breakpoints;
    model->GetBreakpoints(breakpoints);
    EXPECT_EQ(breakpoints, QVector<int>({ 10 }));
    // Yes stops; the calls stay and a fresh rendering widget waits in the dock.
    Reset(QMessageBox::Yes);
    EXPECT_EQ(Run(), "-1 0 " + lines);
    EXPECT_FALSE(Action("&Run", "&Reset")->isEnabled());
    EXPECT_FALSE(LampRunning());
    EXPECT_EQ(Dock(window.get(), "m_RenderingDockWidget")->widget(), RenderingGLWidget::Singleton());
    EXPECT_EQ(ReadFloats(GL_COLOR_CLEAR_VALUE)[2], 0);
}

TEST_F(MainWindowFixture, SavingWhileRunningChangesNothingOfTheRunAndLoadingStopsItAndReplacesEverything)
{
    CallsTest::AddVariable("red", GLType_GLfloat, "0.75");
    AddCalls({ { "glColor4f", { "red", "0", "0", "1" } }, { "glFinish", {} } });
    const QString lines = CallsTest::Lines().join('|');
    PressTimes(window.get(), Qt::Key_F10, 2);
    const std::vector<SeenBox> saving = Keyed(QKeySequence::Save, { ChooseFile("lesson") });
    EXPECT_EQ(Titles(saving), QStringList { "Save project" });
    EXPECT_EQ(Run(), "1 1 " + lines);
    EXPECT_EQ(QDir::current().entryList(QDir::Files), QStringList { "lesson.xml" }) << "a typed name gets the suffix";
    CallsTest::AddVariable("extra", GLType_GLint, "4");
    AddCalls({ { "glFinish", {} } });
    const std::vector<SeenBox> loading = Keyed(QKeySequence::Open, { ChooseFile("lesson.xml") });
    EXPECT_EQ(Titles(loading), QStringList { "Load project" });
    EXPECT_EQ(Run(), "-1 0 " + lines);
    EXPECT_FALSE(LampRunning());
    EXPECT_EQ(UserVariableList::GetInstance()->GetVariables().size(), 1);
    EXPECT_EQ(CallsTest::ReadFloats(GL_CURRENT_COLOR), CallsTest::Rgba(1, 1, 1, 1)) << "a fresh context";
}

// A name typed without a suffix gets ".xml"; a name that has a suffix of its own keeps it.
TEST_F(MainWindowFixture, ASavedNameWithoutASuffixGetsXmlAndOneWithASuffixKeepsIt)
{
    AddTriangleProgram();
    const struct
    {
        const char* typed;
        const char* written;
    } rows[] = { { "lesson", "lesson.xml" }, { "lesson.v2", "lesson.v2" } };
    for (const auto& row : rows) {
        const std::vector<SeenBox> boxes = Keyed(QKeySequence::Save, { ChooseFile(row.typed) });
        EXPECT_EQ(Titles(boxes), QStringList { "Save project" }) << row.typed;
        EXPECT_EQ(QDir::current().entryList(QDir::Files), QStringList { row.written }) << row.typed;
        const bool removed = QFile::remove(row.written);
        ASSERT_TRUE(removed) << row.written;
    }
}

// A file that is no project, a malformed one, or a cancelled dialog: only the file dialog comes, and the running
// program, its calls and its variables stay as they were.
TEST_F(MainWindowFixture, OpeningAnythingButAProjectOrCancellingChangesNothingAndSaysNothing)
{
    WriteFile("other.xml", "<!DOCTYPE tarnel-project-file><tarnel-scheme><functions/></tarnel-scheme>");
    WriteFile("broken.xml", "<tarnel-project><functions><function functionId=\"3\"></tarnel-project>");
    CallsTest::AddVariable("count", GLType_GLint, "4");
    AddTriangleProgram();
    PressTimes(window.get(), Qt::Key_F10, 2);
    const QString before = Run();
    for (const char* name : { "other.xml", "broken.xml", "" }) {
        // A box after the file dialog is closed and counted.
        const std::vector<SeenBox> boxes = Keyed(QKeySequence::Open, { ChooseFile(name), BoxAnswers::Reject() });
        EXPECT_EQ(Titles(boxes), QStringList { "Load project" }) << name;
        EXPECT_EQ(Run(), before) << name;
        EXPECT_TRUE(LampRunning()) << name;
        EXPECT_EQ(VariableTexts(), QStringList { "count=4" }) << name;
    }
}

TEST_F(MainWindowFixture, ALoadThatRunsOutOfMemoryAtAnyStepLeavesTheRunningProgramAsItWas)
{
    // A running program that has handed OpenGL a selection buffer, with a breakpoint and lines 0 to 1 selected. Far
    // below, a long name makes a line wider than the editor: the editor, scrolled back to the top, is scrolled
    // across as far as the line it showed allows, which a way back that laid the lines in view out anew would lose.
    const QString wide = QString("wide").repeated(40);
    CallsTest::AddVariable("red", GLType_GLfloat, "0.75");
    CallsTest::AddVariable("names", GLType_GLuintPtr, "0 0 0 0");
    CallsTest::AddVariable(wide, GLType_GLfloat, "0.5");
    AddCalls({ { "glSelectBuffer", { "4", "names" } },
               { "glColor4f", { "red", "0", "0", "1" } },
               { "glClearColor", { "0", "0", "0.25", "1" } },
               { "glEnd", {} } });
    const int wideLine = 64;
    for (int line = 4; line < 2 * wideLine; ++line) {
        if (line == wideLine)
            AddCalls({ { "glColor4f", { wide, wide, wide, "1" } } });
        else
            AddCalls({ { "glFinish", {} } });
    }
    // Each time loaded afresh, so that what a refusal before left in the editor's document is gone.
    const bool saved = ProjectFile::Save("open.xml");
    ASSERT_TRUE(saved);
    QScrollBar* down = editor->verticalScrollBar();
    QScrollBar* across = editor->horizontalScrollBar();
    auto standReady = [&] {
        const bool opened = window->OpenProject("open.xml");
        ASSERT_TRUE(opened);
        model->ToggleBreakpoint(3);
        PressTimes(window.get(), Qt::Key_F10, 3);
        SelectLines(editor, 0, 1);
        // Painted, the lines in view are laid out, and the editor knows how wide they are.
        down->setValue(wideLine);
        editor->viewport()->repaint();
        down->setValue(0);
        editor->viewport()->repaint();
        across->setValue(across->maximum() / 2);
    };
    WriteFile("lesson.xml",
              "<tarnel-project><functions><function functionId=\"6\"/></functions><variables>"
              "<variable name=\"red\" type=\"GLint\" value=\"3\"/><variable name=\"n\" type=\"GLint\" value=\"4\"/>"
              "<variable name=\"k\" type=\"GLint\" value=\"5\"/></variables></tarnel-project>");
    VariablesTableWidget* table =
        static_cast<VariablesDockWidget*>(Dock(window.get(), "m_VariablesWidget"))->GetTable();
    QPointer<RenderingGLWidget> widget;
    auto seen = [&] { return SeenProgram(table, widget); };
    auto text = [](const QStringList& facts) { return facts.join('\n').toStdString(); };
    // Once with the diagram's inactive pictures plain, once with them grey.
    EPCGraphicsView* diagram = window->findChild<EPCDockWidget*>("m_EPCWidget")->GetGraphicsView();
    for (const bool dimmed : { false, true }) {
        SCOPED_TRACE(dimmed ? "dimmed" : "plain");
        diagram->ProcessMenuAction(dimmed ? diagram->GetDimInactiveAction() : diagram->GetUndimInactiveAction());
        // The diagram after one more step and after a Reset, as a run that no load interrupted draws it.
        standReady();
        Press(window.get(), Qt::Key_F10);
        const QString stepped = SeenDiagram();
        const QImage steppedPicture = DiagramPicture();
        Reset(QMessageBox::Yes);
        const QString reset = SeenDiagram();
        const QImage resetPicture = DiagramPicture();
        ASSERT_TRUE(stepped.startsWith("last event glClearColor, View Current Call offered 1"))
            << stepped.toStdString();
        ASSERT_TRUE(reset.startsWith("last event none, View Current Call offered 0")) << reset.toStdString();
        ASSERT_GT(DifferingPixels(steppedPicture, resetPicture), 0) << "the step lights a path";
        // Each step of the commit in turn runs out of memory, and so does every step after it, those that the way back
        // would take included; the load after the last one completes. Every refused load is followed by a step and a
        // Reset, which draw the diagram as they do without it.
        const int steps = 11;
        QStringList before;
        for (int step = 1; step <= steps + 1; ++step) {
            standReady();
            widget = RenderingGLWidget::Singleton();
            before = seen();
            ASSERT_EQ(before.value(2), "call 2, running 1") << text(before);
            ASSERT_TRUE(before.value(3).endsWith(" across " + QString::number(across->maximum() / 2))) << text(before);
            ASSERT_GT(across->maximum(), 0) << text(before);
            ASSERT_TRUE(before.value(5).startsWith("buffers 1 held ")) << text(before);
            ASSERT_TRUE(before.value(7).startsWith("selected 1: ")) << text(before);
            ASSERT_TRUE(before.value(8).startsWith("last event glColor, View Current Call offered 1")) << text(before);
            bool opened = false;
            // The diagram as the box shows over it, which runs its own event loop: the way back is through by then.
            QString diagramAtTheBox;
            QImage pictureAtTheBox;
            const QImage beforePicture = DiagramPicture();
            MemorySteps::FailFrom(step);
            const std::vector<SeenBox> boxes = BoxesOf([&] { opened = window->OpenProject("lesson.xml"); },
                                                       { [&](QWidget* box) {
                                                           diagramAtTheBox = SeenDiagram();
                                                           pictureAtTheBox = DiagramPicture();
                                                           BoxAnswers::Press(QMessageBox::Ok)(box);
                                                       } });
            MemorySteps::FailFrom(0);
            EXPECT_EQ(opened, step > steps) << step;
            if (opened)
                break;
            ASSERT_EQ(boxes.size(), 1u) << step;
            EXPECT_EQ(boxes[0].text, "Failed to load lesson.xml\nCannot allocate memory");
            EXPECT_EQ(diagramAtTheBox.toStdString(), before.value(8).toStdString()) << step;
            EXPECT_EQ(DifferingPixels(pictureAtTheBox, beforePicture), 0) << step;
            EXPECT_EQ(text(seen()), text(before)) << step;
            Press(window.get(), Qt::Key_F10);
            EXPECT_EQ(SeenDiagram().toStdString(), stepped.toStdString()) << step;
            EXPECT_EQ(DifferingPixels(DiagramPicture(), steppedPicture), 0) << step;
            Reset(QMessageBox::Yes);
            EXPECT_EQ(SeenDiagram().toStdString(), reset.toStdString()) << step;
            EXPECT_EQ(DifferingPixels(DiagramPicture(), resetPicture), 0) << step;
        }
        // The file's program, the machine stopped with a widget of its own, the buffer gone with the old context.
        const QStringList after = seen();
        EXPECT_EQ(text(after.mid(1, 4)),
                  "glEnd( );\ncall -1, running 0\ncursor 0 anchor 0, scrolled 0 across 0\nthe same widget 0, in "
                  "m_RenderingDockWidget, "
                      + before[4].section(", ", 2).toStdString());
        EXPECT_TRUE(after.value(5).startsWith("buffers 0 ")) << text(after);
        EXPECT_EQ(after.value(6), "highlight 0") << text(after);
        EXPECT_EQ(after.value(7), "selected 0: ") << text(after);
        EXPECT_EQ(after.value(8).section('\n', 0, 0), "last event none, View Current Call offered 0") << text(after);
        EXPECT_EQ(after.mid(9).join(' '), "red 3 1 GLint red 3 n 4 1 GLint n 4 k 5 1 GLint k 5");
    }
}

// Loads and steps driven one after another with only the posted events handled between, as a script
// drives the window: each lays the window out anew, and nothing a layout makes may pile up.
TEST_F(MainWindowFixture, LoadsOneAfterAnotherLeaveNoObjectsBehind)
{
    AddTriangleProgram();
    const bool saved = ProjectFile::Save("lesson.xml");
    ASSERT_TRUE(saved);
    const QString lines = CallsTest::Lines().join('|');
    std::string afterFive;
    for (int load = 1; load <= 50; ++load) {
        const bool opened = window->OpenProject("lesson.xml");
        ASSERT_TRUE(opened) << load;
        QApplication::processEvents();
        PressTimes(window.get(), Qt::Key_F10, 2);
        QApplication::processEvents();
        if (load == 5)
            afterFive = Held();
    }
    EXPECT_EQ(Run(), "1 1 " + lines);
    EXPECT_EQ(Held(), afterFive);
}

TEST_F(MainWindowFixture, NewAsksToSaveAndKeepsTheVariables)
{
    CallsTest::AddVariable("keep", GLType_GLint, "1");
    using B = BoxAnswers;
    const QStringList ask { "Application" };
    const QStringList askAndSave { "Application", "Save project" };
    const struct
    {
        const char* what;
        std::vector<B::Answer> answers;
        QStringList titles;
        bool cleared;
        const char* written;
    } rows[] = {
        { "cancel", { B::Press(QMessageBox::Cancel) }, ask, false, nullptr },
        { "save, no file", { B::Press(QMessageBox::Save), ChooseFile(QString()) }, askAndSave, true, nullptr },
        { "discard", { B::Press(QMessageBox::Discard) }, ask, true, nullptr },
        { "save", { B::Press(QMessageBox::Save), ChooseFile("kept.xml") }, askAndSave, true, "kept.xml" },
    };
    for (const auto& row : rows) {
        if (model->IsEmpty())
            AddTriangleProgram();
        const std::vector<SeenBox> boxes = Keyed(QKeySequence::New, row.answers);
        EXPECT_EQ(Titles(boxes), row.titles) << row.what;
        EXPECT_EQ(boxes.at(0).text,
                  QStringLiteral("The call list has been modified.\nDo you want to save your changes?"));
        EXPECT_EQ(model->IsEmpty(), row.cleared) << row.what;
        EXPECT_NE(UserVariableList::GetInstance()->FindByName("keep"), nullptr);
        EXPECT_EQ(QDir::current().entryList({ "*.xml" }, QDir::Files),
                  row.written ? QStringList { row.written } : QStringList())
            << row.what;
    }
    // The file holds the eleven calls that New then cleared.
    EXPECT_EQ(CallsTest::ReadFile("kept.xml").count("functionId="), 11);
}

TEST_F(MainWindowFixture, ClosingAsksOnlyWhileRunningAndWritesTheLayout)
{
    AddTriangleProgram();
    PressTimes(window.get(), Qt::Key_F10, 2);
    const QString before = Run();
    // No keeps the window open and running, and writes nothing.
    bool closed = true;
    const std::vector<SeenBox> refused = BoxesOf([&]() { closed = window->close(); },
                                                 { BoxAnswers::Press(QMessageBox::No) });
    ASSERT_EQ(Titles(refused), QStringList { "Warning!" });
    EXPECT_EQ(refused[0].text, StopQuestion);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Run(), before);
    EXPECT_FALSE(QFile::exists("Tarnel.layout"));
    // Yes stops, writes the layout and closes; Exit (Ctrl+Q) asks the same.
    const std::vector<SeenBox> accepted = Keyed(QKeySequence::Quit, { BoxAnswers::Press(QMessageBox::Yes) });
    EXPECT_EQ(Titles(accepted), QStringList { "Warning!" });
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(Run().startsWith("-1 0 ")) << Run().toStdString();
    EXPECT_TRUE(QFile::exists("Tarnel.layout"));
}

TEST_F(MainWindowFixture, ClosingAStoppedWindowAsksNothingAndWritesTheLayout)
{
    AddTriangleProgram();
    bool closed = false;
    const std::vector<SeenBox> boxes = BoxesOf([&]() { closed = window->close(); });
    EXPECT_EQ(Titles(boxes), QStringList());
    EXPECT_TRUE(closed);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(QFile::exists("Tarnel.layout"));
}

TEST_F(MainWindowFixture, DestructionWhileRunningTearsTheSingletonsDownCallsFirst)
{
    AddTriangleProgram();
    Press(window.get(), Qt::Key_F10);
    QPointer<CallsPlainTextEdit> guardedEditor(editor);
    QPointer<RenderingGLWidget> guardedWidget(RenderingGLWidget::Singleton());
    // The calls go with the editor while the state machine (and the registry the calls read) still exist.
    bool machineOutlivedTheCalls = false;
    QObject::connect(editor, &QObject::destroyed, [&]() { machineOutlivedTheCalls = StateMachine::HasInstance(); });
    window.reset();
    EXPECT_TRUE(machineOutlivedTheCalls);
    EXPECT_FALSE(StateMachine::HasInstance());
    EXPECT_TRUE(guardedEditor.isNull());
    EXPECT_TRUE(guardedWidget.isNull());
    EXPECT_TRUE(CallsModel::GetInstance()->IsEmpty());
}

TEST_F(MainWindowFixture, AFailedSaveSaysWhyAndKeepsTheOldFileAndTheProgram)
{
    AddTriangleProgram();
    const struct
    {
        const char* what;
        bool full;
        int error;
    } rows[] = { { "read-only folder", false, EROFS }, { "full disk", true, ENOSPC } };
    for (const auto& row : rows) {
        SmallDisk disk;
        if (row.full && !disk.mounted)
            GTEST_SKIP() << "a full disk needs a small tmpfs, which only root may mount here";
        WriteFile(disk.File("old.xml"), OldProject);
        if (row.full)
            disk.Fill();
        else if (!disk.MakeReadOnly())
            GTEST_SKIP() << "no read-only folder: root ignores permissions and may not mount here";
        const QStringList files = QDir(disk.folder.path()).entryList(QDir::Files);
        const QString path = disk.File("old.xml");
        // New asks to save first; the save fails, so the calls stay.
        const std::vector<SeenBox> boxes = BoxesOf([this]() { Press(window.get(), QKeySequence(QKeySequence::New)); },
                                                   { BoxAnswers::Press(QMessageBox::Save), ChooseFile(path),
                                                     BoxAnswers::Press(QMessageBox::Yes),
                                                     BoxAnswers::Press(QMessageBox::Ok) });
        ASSERT_EQ(boxes.size(), 4u) << row.what;
        EXPECT_EQ(boxes[3].text, "Failed to save " + path + '\n' + std::strerror(disk.mounted ? row.error : EACCES))
            << row.what;
        EXPECT_EQ(boxes[3].format, Qt::PlainText);
        EXPECT_EQ(CallsTest::ReadFile(path), OldProject) << row.what;
        EXPECT_EQ(QDir(disk.folder.path()).entryList(QDir::Files), files) << row.what;
        EXPECT_EQ(model->Count(), 11) << row.what;
    }
}

// Save As and the 22 buffer views are placeholders: each can be chosen, shows nothing and changes nothing.
TEST_F(MainWindowFixture, SaveAsAndEveryBufferEntryCanBeChosenAndChangeNothing)
{
    AddTriangleProgram();
    PressTimes(window.get(), Qt::Key_F10, 2);
    const QString before = Run();
    QMenu* buffers = Menu(window.get(), "&Windows")->actions().value(4)->menu();
    ASSERT_NE(buffers, nullptr);
    QMenu* aux = buffers->actions().value(6)->menu();
    ASSERT_NE(aux, nullptr);
    QList<QAction*> entries { Action("&Project", "Save&As") };
    entries << buffers->actions().mid(0, 6) << aux->actions();
    ASSERT_EQ(entries.size(), 23);
    for (QAction* entry : entries) {
        const std::vector<SeenBox> boxes = BoxesOf([entry]() { entry->trigger(); });
        EXPECT_EQ(Titles(boxes), QStringList()) << entry->text().toStdString();
        EXPECT_EQ(Run(), before) << entry->text().toStdString();
    }
    EXPECT_TRUE(LampRunning());
    EXPECT_EQ(QDir::current().entryList({ "*.xml" }, QDir::Files), QStringList());
}
