#include "ui/MainWindow.h"

#include <QCloseEvent>
#include <QCompleter>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>

#include "core/GLTypes.h"
#include "core/OpenGLDefines.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/ResourceIcon.h"
#include "epc/epcwidget.h"
#include "program/CallsModel.h"
#include "program/CallsPlainTextEdit.h"
#include "program/ProjectFile.h"
#include "program/RenderingDockWidget.h"
#include "state/StateMachine.h"
#include "ui/FinishedLayoutAnimations.h"
#include "ui/RoomForDocks.h"
#include "ui/StateAttributeDialogMap.h"
#include "ui/StatusBarIcon.h"
#include "ui/VariablesDockWidget.h"
#include "ui/WatchDockWidget.h"

// The pictures live in the library's resources, which a static library must
// register itself before the first one is loaded.
static void RegisterMainWindowResources()
{
    Q_INIT_RESOURCE(tarnel);
}

const char* const MainWindow::LayoutFileName = "Tarnel.layout";

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::WindowFlags())
    , m_ProjectMenu(nullptr)
    , m_NewAction(nullptr)
    , m_OpenAction(nullptr)
    , m_SaveAction(nullptr)
    , m_SaveAsAction(nullptr)
    , m_ExitAction(nullptr)
    , m_RunMenu(nullptr)
    , m_ContinueAction(nullptr)
    , m_NextAction(nullptr)
    , m_NextFlushAction(nullptr)
    , m_BreakpointAction(nullptr)
    , m_ResetAction(nullptr)
    , m_CallsMenu(nullptr)
    , m_WatchMenu(nullptr)
    , m_AddWatchAction(nullptr)
    , m_VariablesMenu(nullptr)
    , m_AddVariableAction(nullptr)
    , m_WindowsMenu(nullptr)
    , m_WatchWindowAction(nullptr)
    , m_VariablesWindowAction(nullptr)
    , m_RenderingWindowAction(nullptr)
    , m_EPCWindowAction(nullptr)
    , m_BuffersMenu(nullptr)
    , m_BufferActions {}
    , m_AuxMenu(nullptr)
    , m_AuxActions {}
    , m_ToolsMenu(nullptr)
    , m_OptionsAction(nullptr)
    , m_HelpMenu(nullptr)
    , m_AboutAction(nullptr)
    , m_ToolBarProject(nullptr)
    , m_ToolBarDebug(nullptr)
    , m_ToolBarCalls(nullptr)
    , m_ToolBarWatch(nullptr)
    , m_ToolBarVariables(nullptr)
    , m_ToolBarSearchBox(nullptr)
    , m_EPCWidget(nullptr)
    , m_CallsEdit(nullptr)
    , m_WatchWidget(nullptr)
    , m_VariablesWidget(nullptr)
    , m_RenderingDockWidget(nullptr)
    , m_StatusBarIcon(nullptr)
    , m_SearchBox(nullptr)
{
    RegisterMainWindowResources();
    setObjectName(QStringLiteral("MainWindow"));
    new FinishedLayoutAnimations(this);

    CreateRenderingDock();
    CreateEditor();
    CreateInspectionDocks();
    CreateEpcDock();
    MakeConnections();

    CollectFunctionNames();
    CollectTypeNames();
    CreateActions();
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();
    CreateSearchBox();

    setWindowTitle(QStringLiteral("Tarnel v") + QString::number(0) + QLatin1Char('.') + QString::number(4)
                   + QLatin1Char('.') + QString::number(7));
    setMinimumSize(400, 300);
    // The docks may need more, a rendering window whose size a run fixed
    // beside another dock; the window grows to hold them.
    new RoomForDocks(this);
    resize(800, 600);
    // The rendering widget asks for no size of its own; give the right
    // column room to show a picture above and the diagram below.
    resizeDocks({ m_RenderingDockWidget }, { 340 }, Qt::Horizontal);
    resizeDocks({ m_RenderingDockWidget, m_EPCWidget }, { 260, 300 }, Qt::Vertical);
    setWindowIcon(ResourceIcon(QStringLiteral(":/icons32/ornavel")));

    // A layout saved by an earlier run replaces the size and arrangement
    // set above.
    ReadLayout();
}

MainWindow::~MainWindow()
{
    // The editor goes first, and the program's calls with it, while the
    // function descriptors and the state attributes they point at still
    // exist; and before the base class deletes the other children, so it is
    // no longer among them then.
    CallsPlainTextEdit::DestroyInstance();
    m_CallsEdit = nullptr;
    StateMachine::DestroyInstance();
    OpenGLFunctionRegistry::DestroyInstance();
    OpenGLDefines::DestroyInstance();
    StateAttributeDialogMap::DeleteInstance();
}

// ------------------------------------------------------------------ construction

void MainWindow::CreateRenderingDock()
{
    // Creating the dock creates the rendering widget.
    m_RenderingDockWidget = new RenderingDockWidget(this);
    m_RenderingDockWidget->setObjectName(QStringLiteral("m_RenderingDockWidget"));
    addDockWidget(Qt::RightDockWidgetArea, m_RenderingDockWidget);
}

void MainWindow::CreateEditor()
{
    // Getting the editor creates it and with it the calls model.
    m_CallsEdit = CallsPlainTextEdit::GetInstance();
    setCentralWidget(m_CallsEdit);
}

void MainWindow::MakeConnections()
{
    // Fetching the dialog map builds every state-attribute dialog; their
    // watch requests go to the watch dock.
    connect(StateAttributeDialogMap::Instance(), &StateAttributeDialogMap::WatchSignal, m_WatchWidget,
            &WatchDockWidget::AddWatch);
    connect(m_CallsEdit, &CallsPlainTextEdit::ProgramMessage, this, &MainWindow::SetStatusBarMessage);
    // The diagram lights the event of each step's last call, darkens it when
    // the machine stops, and centres it when the automatic view is on.
    CallsModel* calls = CallsModel::GetInstance();
    connect(calls, &CallsModel::CallsExecuted, m_EPCWidget, &EPCDockWidget::ActivateEPCEvent);
    connect(m_CallsEdit, &CallsPlainTextEdit::StateMachineStatusChanged, m_EPCWidget,
            &EPCDockWidget::StateMachineStatusChanged);
    connect(calls, &CallsModel::AutoViewSource, m_EPCWidget->GetGraphicsView(), &EPCGraphicsView::ViewSource);
}

void MainWindow::CollectFunctionNames()
{
    OpenGLFunctionRegistry* registry = OpenGLFunctionRegistry::GetInstance();
    for (int id = 0; id < OpenGLFunctionCount; ++id) {
        if (OpenGLFunction* function = registry->GetFunction(id))
            m_FunctionNames.append(function->GetName());
    }
}

void MainWindow::CollectTypeNames()
{
    GLTypes::GetInstance()->GetTypeNames(m_TypeNames);
}

void MainWindow::CreateStatusBar()
{
    statusBar()->showMessage(tr("Ready"));
    m_StatusBarIcon = new StatusBarIcon(this);
    statusBar()->insertPermanentWidget(0, m_StatusBarIcon, 0);
    connect(m_CallsEdit, &CallsPlainTextEdit::StateMachineStatusChanged, m_StatusBarIcon,
            &StatusBarIcon::StatusChanged);
}

void MainWindow::CreateSearchBox()
{
    m_SearchBox = new QLineEdit(this);
    QCompleter* completer = new QCompleter(m_FunctionNames, m_SearchBox);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    m_SearchBox->setCompleter(completer);
    connect(m_SearchBox, &QLineEdit::returnPressed, this, &MainWindow::ProcessSearchBoxEnter);
    m_ToolBarSearchBox = addToolBar(tr("SearchBox"));
    m_ToolBarSearchBox->setObjectName(QStringLiteral("m_ToolBarSearchBox"));
    m_ToolBarSearchBox->addWidget(m_SearchBox);
}

// ------------------------------------------------------------------ closing

bool MainWindow::ConfirmStop()
{
    // Not translated, as the editor's own stop question.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning!"),
                    QStringLiteral("This action will stop state machine.\nAre you sure you want to proceed?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() != QMessageBox::No;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_CallsEdit->IsStateMachineRunning()) {
        if (!ConfirmStop()) {
            event->ignore();
            return;
        }
        m_CallsEdit->Reset();
    }
    WriteLayout();
    event->accept();
}

// ------------------------------------------------------------------ inspection docks
//
// The watch window and the user-variables window: their docks go to the
// bottom area (watch first). The state-attribute dialogs' watch requests go
// to the watch dock (MakeConnections), and the empty-area double clicks of
// both tables trigger Add Watch and Add Variable (CreateActions, once the
// actions exist).

void MainWindow::CreateInspectionDocks()
{
    m_WatchWidget = new WatchDockWidget(this);
    m_WatchWidget->setObjectName(QStringLiteral("m_WatchWidget"));
    addDockWidget(Qt::BottomDockWidgetArea, m_WatchWidget);

    m_VariablesWidget = new VariablesDockWidget(this);
    m_VariablesWidget->setObjectName(QStringLiteral("m_VariablesWidget"));
    addDockWidget(Qt::BottomDockWidgetArea, m_VariablesWidget);
}

void MainWindow::GetWatchedIds(QVector<StateAttributeId>& ids) const
{
    m_WatchWidget->GetWatchedIds(ids);
}

void MainWindow::UpdateWatchWindow()
{
    m_WatchWidget->UpdateView();
}

// ------------------------------------------------------------------ pipeline diagram dock
//
// The EPC dock goes to the right area below the rendering dock; it takes the
// calls model's CallsExecuted and AutoViewSource and the editor's
// StateMachineStatusChanged (MakeConnections), and the search box asks its
// view to centre an event.

void MainWindow::CreateEpcDock()
{
    // Creating the dock creates its view and the scene, which reads the
    // pipeline scheme and builds the whole diagram.
    m_EPCWidget = new EPCDockWidget(this);
    m_EPCWidget->setObjectName(QStringLiteral("m_EPCWidget"));
    addDockWidget(Qt::RightDockWidgetArea, m_EPCWidget);
}

void MainWindow::FocusEpcEvent(const QString& name)
{
    m_EPCWidget->GetGraphicsView()->FocusEpcEvent(name);
}
