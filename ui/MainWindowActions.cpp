// The main window's command surface: its actions, the menu bar and the
// toolbars, built once each by the constructor after the docks and the editor.

#include "ui/MainWindow.h"

#include <QAction>
#include <QDockWidget>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "core/ResourceIcon.h"
#include "program/CallsPlainTextEdit.h"
#include "ui/VariablesDockWidget.h"
#include "ui/WatchDockWidget.h"

namespace {

// The editor's call-editing actions, in the order of the Calls menu and
// toolbar.
QList<QAction*> EditorActions(const CallsPlainTextEdit* editor)
{
    // Both the Calls menu and the Calls toolbar are filled from this one list, so their order is
    // kept in one place and they show the same eight editor actions.
    return { editor->GetInsertCallAction(), editor->GetRemoveCallAction(), editor->GetModifyCallAction(),
             editor->GetWriteCallAction(),  editor->GetMoveUpAction(),     editor->GetMoveDownAction(),
             editor->GetRegionAction(),     editor->GetUnregionAction() };
}

// The placeholder views of the Buffers submenu.
struct BufferViewRow
{
    // Only marked for translation; the text stays in its source language here and is translated by
    // tr() in the MainWindow context when the action is made.
    const char* text;
    const char* tip;
};

// clang-format off
const BufferViewRow BufferViews[] = {
    { QT_TRANSLATE_NOOP("MainWindow", "&Front Left Buffer"), QT_TRANSLATE_NOOP("MainWindow", "Opens front left buffer content") },
    { QT_TRANSLATE_NOOP("MainWindow", "F&ront Right Buffer"), QT_TRANSLATE_NOOP("MainWindow", "Opens front right buffer content") },
    { QT_TRANSLATE_NOOP("MainWindow", "&Back Left Buffer"), QT_TRANSLATE_NOOP("MainWindow", "Opens back left buffer content") },
    { QT_TRANSLATE_NOOP("MainWindow", "B&ack Right Buffer"), QT_TRANSLATE_NOOP("MainWindow", "Opens back right buffer content") },
    { QT_TRANSLATE_NOOP("MainWindow", "&Stencil"), QT_TRANSLATE_NOOP("MainWindow", "Opens stencil buffer content") },
    { QT_TRANSLATE_NOOP("MainWindow", "&Depth"), QT_TRANSLATE_NOOP("MainWindow", "Opens depth buffer content") },
};
// clang-format on

} // namespace

// Needs the editor and both inspection docks to exist already, because it connects to their
// signals. It also needs the docks' object names set, because their toggle actions are found by
// name. The constructor runs CreateEditor and CreateInspectionDocks first for this reason.
void MainWindow::CreateActions()
{
    // The window's own actions, in the order of creation. A shortcut is
    // either one of the platform's standard keys or one fixed key.
    struct ActionRow
    {
        // A pointer to member, so one loop can fill a different QAction field for each row.
        QAction* MainWindow::*action;
        const char* text;
        // When this is anything but none, it wins over key. With none and key 0, the action gets
        // no shortcut. For example, the Reset row (none, Shift|F5) ends up with Shift+F5.
        QKeySequence::StandardKey standardKey;
        int key;
        const char* icon;
        const char* tip;
        // The stepping, breakpoint and Reset actions start disabled; only the editor's Empty and
        // StateMachineStatusChanged signals connected below turn them on.
        bool enabled;
    };
    // Marks a row that has no standard key.
    const QKeySequence::StandardKey none = QKeySequence::UnknownKey;
    const ActionRow rows[] = {
        { &MainWindow::m_NewAction, QT_TR_NOOP("&New"), QKeySequence::New, 0, ":/icons32/newFile",
          QT_TR_NOOP("Create a new project"), true },
        { &MainWindow::m_OpenAction, QT_TR_NOOP("&Open"), QKeySequence::Open, 0, ":/icons32/open",
          QT_TR_NOOP("Open a existing project"), true },
        { &MainWindow::m_SaveAction, QT_TR_NOOP("&Save"), QKeySequence::Save, 0, ":/icons32/save",
          QT_TR_NOOP("Save current project to disk"), true },
        { &MainWindow::m_SaveAsAction, QT_TR_NOOP("Save&As"), QKeySequence::SaveAs, 0, ":/icons32/saveAs",
          QT_TR_NOOP("Save current project to disk with new filename"), true },
        { &MainWindow::m_ExitAction, QT_TR_NOOP("E&xit"), QKeySequence::Quit, 0, ":/icons32/exit",
          QT_TR_NOOP("Quit application"), true },
        { &MainWindow::m_ContinueAction, QT_TR_NOOP("&Continue"), none, Qt::Key_F5, ":/icons32/continue",
          QT_TR_NOOP("Continue to next breakpoint "), false },
        { &MainWindow::m_NextAction, QT_TR_NOOP("&Next"), none, Qt::Key_F10, ":/icons32/next",
          QT_TR_NOOP("Continue to next call "), false },
        { &MainWindow::m_NextFlushAction, QT_TR_NOOP("Next &Flush"), none, Qt::Key_F11, ":/icons32/nextFlush",
          QT_TR_NOOP("Continue to next flush call (glFlush/glFinish)"), false },
        { &MainWindow::m_BreakpointAction, QT_TR_NOOP("&Breakpoint"), none, Qt::Key_F9, ":/icons32/breakpoint",
          QT_TR_NOOP("Toggles breakpoint"), false },
        { &MainWindow::m_ResetAction, QT_TR_NOOP("&Reset"), none, int(Qt::SHIFT) | Qt::Key_F5, ":/icons32/stop",
          QT_TR_NOOP("Resets state machine"), false },
        { &MainWindow::m_AddWatchAction, QT_TR_NOOP("&Add Watch"), none, 0, ":/icons32/addWatch",
          QT_TR_NOOP("Add new watch"), true },
        { &MainWindow::m_AddVariableAction, QT_TR_NOOP("&Add Variable"), none, 0, ":/icons32/addVar",
          QT_TR_NOOP("Add new variable"), true },
        { &MainWindow::m_OptionsAction, QT_TR_NOOP("&Options"), none, 0, ":/icons32/options",
          QT_TR_NOOP("Opens options dialog"), true },
        { &MainWindow::m_AboutAction, QT_TR_NOOP("&About"), none, 0, ":/icons32/about",
          QT_TR_NOOP("Opens about dialog"), true },
    };
    for (const ActionRow& row : rows) {
        // The row's text is translated now, at creation, so a translator loaded later does not
        // change these actions.
        QAction* action = new QAction(ResourceIcon(QString::fromLatin1(row.icon)), tr(row.text), this);
        if (row.standardKey != none)
            action->setShortcut(QKeySequence(row.standardKey));
        else if (row.key != 0)
            action->setShortcut(QKeySequence(row.key));
        action->setStatusTip(tr(row.tip));
        action->setEnabled(row.enabled);
        // Stores the new action in the member the row names; the window, as its parent, owns it.
        this->*row.action = action;
    }

    connect(m_NewAction, &QAction::triggered, this, &MainWindow::NewProject);
    connect(m_OpenAction, &QAction::triggered, this, &MainWindow::LoadProject);
    connect(m_SaveAction, &QAction::triggered, this, &MainWindow::SaveCurrentProject);
    connect(m_SaveAsAction, &QAction::triggered, this, &MainWindow::doNothing);
    // Exit goes through close(), so it passes through closeEvent, with its stop question and its
    // layout writing, like closing the window any other way.
    connect(m_ExitAction, &QAction::triggered, this, &QWidget::close);
    connect(m_ContinueAction, &QAction::triggered, this, &MainWindow::Continue);
    connect(m_NextAction, &QAction::triggered, this, &MainWindow::Next);
    connect(m_NextFlushAction, &QAction::triggered, this, &MainWindow::NextFlush);
    // Toggling a breakpoint needs no work from the window; it goes straight to the editor.
    connect(m_BreakpointAction, &QAction::triggered, m_CallsEdit, &CallsPlainTextEdit::ToggleBreakpoint);
    connect(m_ResetAction, &QAction::triggered, this, &MainWindow::OpenResetDialog);
    connect(m_AddWatchAction, &QAction::triggered, this, &MainWindow::OpenAddWatchDialog);
    connect(m_AddVariableAction, &QAction::triggered, this, &MainWindow::OpenAddVariableDialog);
    connect(m_OptionsAction, &QAction::triggered, this, &MainWindow::ProcessOptionsDialog);
    connect(m_AboutAction, &QAction::triggered, this, &MainWindow::About);

    // Stepping needs calls; Reset needs a running machine.
    for (QAction* action : { m_ContinueAction, m_NextAction, m_NextFlushAction, m_BreakpointAction })
        connect(m_CallsEdit, &CallsPlainTextEdit::Empty, action, &QAction::setDisabled);
    // The signal's flag sets Reset's enabled state directly. The same signal also drives the
    // status-bar lamp and the diagram, so all three follow one status.
    connect(m_CallsEdit, &CallsPlainTextEdit::StateMachineStatusChanged, m_ResetAction, &QAction::setEnabled);
    // The docks' empty-area double clicks act as Add Watch and Add Variable.
    connect(m_WatchWidget, &WatchDockWidget::EmptyClickSignal, m_AddWatchAction, &QAction::trigger);
    // Firing the action, rather than calling the slot, sends a double click through the same path
    // as the menu and toolbar entries.
    connect(m_VariablesWidget, &VariablesDockWidget::EmptyClickSignal, m_AddVariableAction, &QAction::trigger);

    // The docks' own show-and-hide actions, in the order of the Windows
    // menu; a dock that is not built has none.
    struct ToggleRow
    {
        // Must equal the object name given to the dock when it was made; otherwise findChild finds
        // nothing.
        QAction* MainWindow::*action;
        const char* dock;
        const char* tip;
    };
    const ToggleRow toggles[] = {
        { &MainWindow::m_WatchWindowAction, "m_WatchWidget", QT_TR_NOOP("Opens watch window") },
        { &MainWindow::m_VariablesWindowAction, "m_VariablesWidget", QT_TR_NOOP("Opens variables windows") },
        { &MainWindow::m_RenderingWindowAction, "m_RenderingDockWidget", QT_TR_NOOP("Opens rendering window") },
        { &MainWindow::m_EPCWindowAction, "m_EPCWidget", QT_TR_NOOP("Opens EPC window") },
    };
    for (const ToggleRow& row : toggles) {
        // Only direct children are searched; the docks are created with the window as their
        // parent.
        QDockWidget* dock = findChild<QDockWidget*>(QString::fromLatin1(row.dock), Qt::FindDirectChildrenOnly);
        // A dock's toggleViewAction is checkable and owned by the dock, and its text is the dock's
        // title. A dock that is not found leaves the member null, and CreateMenus skips it.
        QAction* action = dock ? dock->toggleViewAction() : nullptr;
        if (action)
            action->setStatusTip(tr(row.tip));
        this->*row.action = action;
    }

    // Indexes BufferViews by the same count, so the table must keep exactly BufferViewCount rows.
    for (int i = 0; i < BufferViewCount; ++i) {
        m_BufferActions[i] = new QAction(tr(BufferViews[i].text), this);
        m_BufferActions[i]->setStatusTip(tr(BufferViews[i].tip));
        connect(m_BufferActions[i], &QAction::triggered, this, &MainWindow::doNothing);
    }
    for (int i = 0; i < AuxBufferViewCount; ++i) {
        // Numbered from one: i = 0 gives "Aux Buffer &1" and i = 15 gives "Aux Buffer &16". For 10
        // to 16, the mnemonic is the digit 1.
        const QString number = QString::number(i + 1);
        // The source text keeps its %1 placeholder, so translators see one string for all sixteen
        // entries.
        m_AuxActions[i] = new QAction(tr("Aux Buffer &%1").arg(number), this);
        m_AuxActions[i]->setStatusTip(tr("Opens aux %1 buffer content").arg(number));
        connect(m_AuxActions[i], &QAction::triggered, this, &MainWindow::doNothing);
    }
}

// Menus appear on the bar in the order they are added here. It must run after CreateActions, whose
// members it reads.
void MainWindow::CreateMenus()
{
    m_ProjectMenu = menuBar()->addMenu(tr("&Project"));
    m_ProjectMenu->addAction(m_NewAction);
    m_ProjectMenu->addAction(m_OpenAction);
    m_ProjectMenu->addAction(m_SaveAction);
    m_ProjectMenu->addAction(m_SaveAsAction);
    m_ProjectMenu->addSeparator();
    m_ProjectMenu->addAction(m_ExitAction);

    m_RunMenu = menuBar()->addMenu(tr("&Run"));
    // Same order as the Debug toolbar.
    m_RunMenu->addActions({ m_ContinueAction, m_NextAction, m_NextFlushAction, m_BreakpointAction, m_ResetAction });

    m_CallsMenu = menuBar()->addMenu(tr("&Calls"));
    m_CallsMenu->addActions(EditorActions(m_CallsEdit));

    m_WatchMenu = menuBar()->addMenu(tr("Wa&tch"));
    m_WatchMenu->addAction(m_AddWatchAction);

    m_VariablesMenu = menuBar()->addMenu(tr("&Variables"));
    m_VariablesMenu->addAction(m_AddVariableAction);

    m_WindowsMenu = menuBar()->addMenu(tr("&Windows"));
    // A toggle that CreateActions left null is left out, so the Windows menu holds only the docks
    // that exist.
    for (QAction* toggle : { m_WatchWindowAction, m_VariablesWindowAction, m_RenderingWindowAction, m_EPCWindowAction }) {
        if (toggle)
            m_WindowsMenu->addAction(toggle);
    }
    // Nested menus: Windows > Buffers > Aux, with the Aux submenu placed after the six buffer
    // entries.
    m_BuffersMenu = m_WindowsMenu->addMenu(tr("&Buffers"));
    for (QAction* action : m_BufferActions)
        m_BuffersMenu->addAction(action);
    m_AuxMenu = m_BuffersMenu->addMenu(tr("&Aux"));
    for (QAction* action : m_AuxActions)
        m_AuxMenu->addAction(action);

    m_ToolsMenu = menuBar()->addMenu(tr("&Tools"));
    m_ToolsMenu->addAction(m_OptionsAction);

    m_HelpMenu = menuBar()->addMenu(tr("&Help"));
    m_HelpMenu->addAction(m_AboutAction);
}

// Must run after CreateActions, because each row copies action pointers at the moment the table is
// built.
void MainWindow::CreateToolBars()
{
    struct ToolBarRow
    {
        QToolBar* MainWindow::*toolBar;
        const char* title;
        const char* objectName;
        // Copied per row; the Calls row calls EditorActions again, so menu and toolbar get the
        // same list.
        QList<QAction*> actions;
    };
    // clang-format off
    const ToolBarRow rows[] = {
        { &MainWindow::m_ToolBarProject, QT_TR_NOOP("Project"), "m_ToolBarProject",
          { m_NewAction, m_OpenAction, m_SaveAction } },
        { &MainWindow::m_ToolBarDebug, QT_TR_NOOP("Debug"), "m_ToolBarDebug",
          { m_ContinueAction, m_NextAction, m_NextFlushAction, m_BreakpointAction, m_ResetAction } },
        { &MainWindow::m_ToolBarCalls, QT_TR_NOOP("Calls"), "m_ToolBarCalls", EditorActions(m_CallsEdit) },
        { &MainWindow::m_ToolBarWatch, QT_TR_NOOP("Watch"), "m_ToolBarWatch", { m_AddWatchAction } },
        { &MainWindow::m_ToolBarVariables, QT_TR_NOOP("Variables"), "m_ToolBarVariables", { m_AddVariableAction } },
    };
    // clang-format on
    for (const ToolBarRow& row : rows) {
        // Toolbars line up in row order. The search box's toolbar, added later by CreateSearchBox,
        // comes after these five.
        QToolBar* toolBar = addToolBar(tr(row.title));
        // The layout file keeps the toolbars' arrangement, and a fixed object name per toolbar
        // lets a saved arrangement be matched back to it.
        toolBar->setObjectName(QString::fromLatin1(row.objectName));
        toolBar->addActions(row.actions);
        // Fills the member named by the row, as CreateActions does for actions.
        this->*row.toolBar = toolBar;
    }
}
