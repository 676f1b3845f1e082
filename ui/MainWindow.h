#ifndef TARNEL_UI_MAINWINDOW_H
#define TARNEL_UI_MAINWINDOW_H

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QVector>

#include "state/StateAttributeId.h"

class CallsPlainTextEdit;
class EPCDockWidget;
class QAction;
class QCloseEvent;
class QLineEdit;
class QMenu;
class QToolBar;
class RenderingDockWidget;
class StatusBarIcon;
class VariablesDockWidget;
class WatchDockWidget;

// The workbench's frame: the call-list editor in the middle, the rendering,
// watch, user-variables and pipeline-diagram docks around it, every command
// as an action in the menus and toolbars, the status bar with the state
// machine's lamp, and a search box for the diagram. It runs the user's
// program step by step and re-reads the watched state after every step. Its
// geometry and the arrangement of its docks and toolbars are kept in the
// layout file between runs.
//
// The code is spread over four files: MainWindow.cpp (construction, the
// status bar and search box, the close event, tear-down), MainWindowActions.cpp
// (actions, menus, toolbars), MainWindowCommands.cpp (the slots) and
// MainWindowLayout.cpp (the layout file).
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The window-layout file, opened by this name in the working directory.
    static const char* const LayoutFileName;

    // The Open command once its file dialog has given a name: reads the
    // project and replaces the program and the user variables with it. Every
    // failure (no name, unreadable, malformed, another root element, too
    // little memory) leaves everything as it was, the state machine
    // included; false then. Only too little memory is told, in a box.
    bool OpenProject(const QString& fileName);

protected:
    // Asks the stop question while the state machine runs (No keeps the
    // window open), then writes the layout file.
    void closeEvent(QCloseEvent* event) override;

private slots:
    void doNothing();
    void OpenAddWatchDialog();
    void OpenAddVariableDialog();
    void OpenResetDialog();
    void Continue();
    void Next();
    void NextFlush();
    void UpdateStateMachine();
    bool SaveCurrentProject();
    void LoadProject();
    void NewProject();
    void About();
    void SetStatusBarMessage(const QString& text);
    void ProcessOptionsDialog();
    void ProcessSearchBoxEnter();

private:
    // Construction, in the order the constructor runs them.
    void CreateRenderingDock();
    void CreateEditor();
    void CreateInspectionDocks();
    void CreateEpcDock();
    void MakeConnections();
    void CollectFunctionNames();
    void CollectTypeNames();
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void CreateStatusBar();
    void CreateSearchBox();

    // The layout file; both report their failures in a message box.
    void ReadLayout();
    void WriteLayout();
    void ShowLayoutError(const QString& text);

    // The save question of New; false when the user cancels.
    bool MaybeSave();
    // "This action will stop state machine..."; false when answered No.
    bool ConfirmStop();
    // After every step and Reset: re-read the watched state, show it.
    void RefreshWatchedState();

    // The inspection docks' share of the commands.
    void GetWatchedIds(QVector<StateAttributeId>& ids) const;
    void UpdateWatchWindow();
    // Centres the pipeline diagram on the event of that name.
    void FocusEpcEvent(const QString& name);

    // Project menu.
    QMenu* m_ProjectMenu;
    QAction* m_NewAction;
    QAction* m_OpenAction;
    QAction* m_SaveAction;
    QAction* m_SaveAsAction;
    QAction* m_ExitAction;
    // Run menu.
    QMenu* m_RunMenu;
    QAction* m_ContinueAction;
    QAction* m_NextAction;
    QAction* m_NextFlushAction;
    QAction* m_BreakpointAction;
    QAction* m_ResetAction;
    // Calls menu (the editor's actions).
    QMenu* m_CallsMenu;
    // Watch and Variables menus.
    QMenu* m_WatchMenu;
    QAction* m_AddWatchAction;
    QMenu* m_VariablesMenu;
    QAction* m_AddVariableAction;
    // Windows menu: the docks' own toggle actions; null while a dock is not
    // built.
    QMenu* m_WindowsMenu;
    QAction* m_WatchWindowAction;
    QAction* m_VariablesWindowAction;
    QAction* m_RenderingWindowAction;
    QAction* m_EPCWindowAction;
    // Buffers and Aux submenus: placeholders that do nothing.
    enum { BufferViewCount = 6, AuxBufferViewCount = 16 };
    QMenu* m_BuffersMenu;
    QAction* m_BufferActions[BufferViewCount];
    QMenu* m_AuxMenu;
    QAction* m_AuxActions[AuxBufferViewCount];
    // Tools and Help menus.
    QMenu* m_ToolsMenu;
    QAction* m_OptionsAction;
    QMenu* m_HelpMenu;
    QAction* m_AboutAction;
    // Toolbars.
    QToolBar* m_ToolBarProject;
    QToolBar* m_ToolBarDebug;
    QToolBar* m_ToolBarCalls;
    QToolBar* m_ToolBarWatch;
    QToolBar* m_ToolBarVariables;
    QToolBar* m_ToolBarSearchBox;

    EPCDockWidget* m_EPCWidget;
    CallsPlainTextEdit* m_CallsEdit;
    WatchDockWidget* m_WatchWidget;
    VariablesDockWidget* m_VariablesWidget;
    RenderingDockWidget* m_RenderingDockWidget;
    StatusBarIcon* m_StatusBarIcon;
    QLineEdit* m_SearchBox;

    // The 95 function names in id order (the search box's completer) and
    // the 24 type names a user variable may have (the Add Variable dialog).
    QStringList m_FunctionNames;
    QStringList m_TypeNames;
};

#endif
