// The main window's commands: the slots that its actions, the search box and
// the editor's signals reach. Each drives the editor, the models and the
// dialogs; after every step the watched state is read back.

#include "ui/MainWindow.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStatusBar>

#include <new>

#include "core/GLTypes.h"
#include "core/GLValue.h"
#include "core/OkMessageBox.h"
#include "core/OpenGLFunction.h"
#include "core/SymbolicValue.h"
#include "epc/epcwidget.h"
#include "program/CallsModel.h"
#include "program/CallsPlainTextEdit.h"
#include "program/ProjectFile.h"
#include "program/SelectVariableDialog.h"
#include "state/StateMachine.h"
#include "state/StateAttribute.h"
#include "ui/OptionsDialog.h"
#include "ui/SelectWatchDialog.h"
#include "ui/VariablesDockWidget.h"
#include "ui/VariablesTableWidget.h"
#include "ui/WatchDockWidget.h"

namespace {

// A loaded project goes to the program through the editor, so that its text,
// its cursor and the state machine follow, and to the user variables
// through the variables window's table. What each view showed before is
// kept in exchange until the target goes, so that the views that began to
// show the new program show the open one again without making anything.
class EditorLoadTarget : public ProjectLoadTarget
{
public:
    EditorLoadTarget(CallsPlainTextEdit* editor, VariablesTableWidget* table, EPCDockWidget* diagram)
        : m_Editor(editor)
        , m_Table(table)
        , m_Diagram(diagram)
    {
    }
    // A rendering widget made for a stop that did not come goes unused, and
    // the diagram's darkening made ready for it is taken back.
    ~EditorLoadTarget() override
    {
        m_Diagram->DropPreparedStop();
        StateMachine::GetInstance()->DropPreparedStop();
    }

    void PrepareCalls(const QVector<CallsModelItem*>& items) override
    {
        m_Text = m_Editor->PrepareProgramText(items);
        m_CallsPrepared = true;
    }
    void PrepareVariables(const QVector<SymbolicValue*>& variables) override { m_Rows = m_Table->PrepareRows(variables); }
    // The diagram's darkening is made ready too, while nothing shows it: its
    // walk and its pictures' redraw allocate, inside the toolkit as well.
    void PrepareStop() override
    {
        StateMachine::GetInstance()->PrepareStop();
        m_Diagram->PrepareStop();
    }
    // Marked shown first: a view that fails half-way has begun to show the
    // new program, and the way back must put back what it showed before.
    void ShowVariables() override
    {
        m_VariablesShown = true;
        m_Table->ExchangeRows(m_Rows, VariablesTableWidget::KeepRows);
    }
    void ShowCalls() override
    {
        m_CallsShown = true;
        m_Editor->ShowProgramText(m_Text);
    }
    // The diagram shows the darkening made ready for the stop, and the
    // machine stops; neither makes anything of its own.
    void StopStateMachine() override
    {
        m_Diagram->StateMachineStatusChanged(false);
        m_Editor->Reset();
    }
    void ShowAgain() override
    {
        m_Diagram->DropPreparedStop();
        if (m_CallsShown)
            m_Editor->ShowProgramAgain(m_Text);
        if (m_VariablesShown)
            m_Table->ExchangeRows(m_Rows);
    }
    // What the views kept of the open program goes before the load gives its
    // passing memory back.
    void CloseWayBack() override
    {
        m_Table->FitRows();
        m_Text = {};
        m_Rows = {};
    }
    // Once a load is refused, the editor gives back what it made for the way
    // back in the program it still shows. Short of memory for that, it
    // keeps it.
    void ReleaseAfterRefusal()
    {
        if (!m_CallsPrepared)
            return;
        try {
            m_Editor->ReleaseLineLayouts();
        } catch (const std::bad_alloc&) {
        }
    }

private:
    CallsPlainTextEdit* m_Editor;
    VariablesTableWidget* m_Table;
    EPCDockWidget* m_Diagram;
    CallsPlainTextEdit::ProgramText m_Text {};
    VariablesTableWidget::Rows m_Rows;
    bool m_CallsPrepared = false;
    bool m_VariablesShown = false;
    bool m_CallsShown = false;
};

} // namespace

void MainWindow::doNothing()
{
}

// ------------------------------------------------------------------ watch and variables
//
// Add Watch and Add Variable belong to the watch window and the
// user-variables window (see the inspection docks in MainWindow.cpp).

void MainWindow::OpenAddWatchDialog()
{
    StateMachine* machine = StateMachine::GetInstance();
    SelectWatchDialog dialog(machine->GetNameList(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const StateAttribute* attribute = machine->FindAttributeByName(dialog.GetAttributeName());
    if (!attribute) {
        ShowOkMessageBox(QMessageBox::Critical, QStringLiteral("Critical Error!"), QStringLiteral("State attribute name could not be found!"), this);
        return;
    }
    m_WatchWidget->AddWatch(attribute->GetId());
}

void MainWindow::OpenAddVariableDialog()
{
    SelectVariableDialog dialog(m_TypeNames, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // An empty name or an unknown type makes no variable and no message.
    const QString name = dialog.GetName();
    if (name.isEmpty())
        return;
    const int type = GLTypes::GetInstance()->TypeFromName(dialog.GetTypeName());
    if (type == GLType_Any)
        return;
    // The variable is made whatever its value text gives.
    GLValue* value = new GLValue(GLType(type));
    value->FromString(dialog.GetValueText());
    m_VariablesWidget->AddVariable(new SymbolicValue(name, value));
}

// ------------------------------------------------------------------ stepping

void MainWindow::Next()
{
    m_CallsEdit->PlayNext();
    RefreshWatchedState();
}

void MainWindow::Continue()
{
    m_CallsEdit->PlayContinue();
    RefreshWatchedState();
}

void MainWindow::NextFlush()
{
    m_CallsEdit->PlayNextFlush();
    RefreshWatchedState();
}

void MainWindow::OpenResetDialog()
{
    if (!ConfirmStop())
        return;
    m_CallsEdit->Reset();
    RefreshWatchedState();
}

void MainWindow::RefreshWatchedState()
{
    UpdateStateMachine();
    UpdateWatchWindow();
}

void MainWindow::UpdateStateMachine()
{
    QVector<StateAttributeId> ids;
    GetWatchedIds(ids);
    StateMachine::GetInstance()->UpdateAttributes(ids);
}

// ------------------------------------------------------------------ project files

bool MainWindow::SaveCurrentProject()
{
    // A name typed without a suffix gets ".xml", so that the file shows in
    // the open dialog.
    QFileDialog dialog(this, tr("Save project"), QString(), tr("XML files (*.xml)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    // A cancelled dialog changes nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return true;
    const QString fileName = dialog.selectedFiles().first();
    QString reason;
    if (ProjectFile::Save(fileName, &reason))
        return true;
    // The old file is as it was, and the program counts as not saved.
    ShowOkMessageBox(QMessageBox::Warning, tr("Error"), tr("Failed to save %1\n%2").arg(fileName, reason), this);
    return false;
}

void MainWindow::LoadProject()
{
    const QString fileName =
        QFileDialog::getOpenFileName(this, tr("Load project"), QString(), tr("XML files (*.xml)"));
    OpenProject(fileName);
}

bool MainWindow::OpenProject(const QString& fileName)
{
    EditorLoadTarget target(m_CallsEdit, m_VariablesWidget->GetTable(), m_EPCWidget);
    QString reason;
    if (ProjectFile::Load(fileName, target, &reason))
        return true;
    // A file that is not a project is refused without a word; a load that
    // ran out of memory says so, and the program stays as it was.
    if (!reason.isEmpty())
        ShowOkMessageBox(QMessageBox::Warning, tr("Error"), tr("Failed to load %1\n%2").arg(fileName, reason), this);
    target.ReleaseAfterRefusal();
    return false;
}

void MainWindow::NewProject()
{
    if (MaybeSave())
        m_CallsEdit->ClearCalls();
}

bool MainWindow::MaybeSave()
{
    if (!CallsModel::GetInstance()->IsModified())
        return true;
    const QMessageBox::StandardButton answer =
        QMessageBox::warning(this, tr("Application"),
                             tr("The call list has been modified.\nDo you want to save your changes?"),
                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::NoButton);
    if (answer == QMessageBox::Save)
        return SaveCurrentProject();
    return answer != QMessageBox::Cancel;
}

// ------------------------------------------------------------------ the rest

void MainWindow::About()
{
    // Not translated.
    QMessageBox::about(this, QStringLiteral("About Tarnel"),
                       QStringLiteral("Tarnel project is educational purpose software for learning about OpenGL "
                                      "state machine\n\n"
                                      "This software was developed as part of a master thesis on teaching the "
                                      "OpenGL state machine, written by the thesis author.\n\n"
                                      "Mentors:\nthe mentors\n\n"
                                      "Software:\nthe software authors\n\n"
                                      "\t\t2012"));
}

void MainWindow::SetStatusBarMessage(const QString& text)
{
    statusBar()->showMessage(text);
}

void MainWindow::ProcessOptionsDialog()
{
    OptionsDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        dialog.ApplyOptions();
}

void MainWindow::ProcessSearchBoxEnter()
{
    // The text goes to the diagram as typed, without trimming.
    FocusEpcEvent(m_SearchBox->text());
}
