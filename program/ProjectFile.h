#ifndef TARNEL_PROGRAM_PROJECTFILE_H
#define TARNEL_PROGRAM_PROJECTFILE_H

#include <QByteArray>
#include <QDomDocument>
#include <QString>
#include <QVector>

class CallsModelItem;
class SymbolicValue;

// Where a loaded project goes: the program and the user variables, the views
// that show them and the state machine. A load completes or leaves all of
// them as they were, whatever fails. First everything the new program needs
// is made while the open one stays: the calls' items and the variables'
// contents, then the views' parts and the state machine's new rendering
// widget (Prepare...), which change nothing shown. Then the models take the
// new program in exchange for the open one, which cannot fail, the views
// show it (Show...) and the state machine stops. Should showing or stopping
// fail, the models take the open program back and ShowAgain has the views
// show it as before, before the failure goes on and the new program goes: a
// view keeps what it showed of the open program while it shows the new one,
// so that showing it again puts that back and makes nothing anew (no row, no
// text, no room for either); what it kept goes with the target. Once the
// state machine has stopped, CloseWayBack lets the views give up the room
// that they kept for showing the open program again.
class ProjectLoadTarget
{
public:
    virtual ~ProjectLoadTarget() = default;

    virtual void PrepareCalls(const QVector<CallsModelItem*>& items) = 0;
    virtual void PrepareVariables(const QVector<SymbolicValue*>& variables) = 0;
    virtual void PrepareStop() = 0;
    virtual void ShowVariables() = 0;
    virtual void ShowCalls() = 0;
    virtual void StopStateMachine() = 0;
    virtual void ShowAgain() = 0;
    virtual void CloseWayBack() = 0;
};

// The calls model and the user-variable list themselves, without an editor;
// the list's view, if it has one, is refreshed. Stopping the state machine is
// left to the function given, if any.
class ModelProjectLoadTarget : public ProjectLoadTarget
{
public:
    using StopFunction = void (*)();
    explicit ModelProjectLoadTarget(StopFunction stop = nullptr);

    void PrepareCalls(const QVector<CallsModelItem*>&) override {}
    void PrepareVariables(const QVector<SymbolicValue*>&) override {}
    void PrepareStop() override {}
    void ShowVariables() override;
    void ShowCalls() override {}
    void StopStateMachine() override;
    void ShowAgain() override;
    void CloseWayBack() override {}

private:
    StopFunction m_Stop;
};

// Project files on disk. Files are UTF-8. A save replaces the old file only
// once the whole document is written; a load that fails before the document
// is accepted changes nothing at all.
class ProjectFile
{
public:
    // Writes the current project; false (and the old file untouched) when it
    // could not be written completely, with the system's reason.
    static bool Save(const QString& fileName, QString* reason = nullptr);

    // Fills the document from the bytes: false when they are not well-formed
    // XML, fail the checks of ProjectFileCheck or the root element is not
    // "tarnel-project".
    static bool ParseDocument(const QByteArray& bytes, QDomDocument& document);
    // The whole file; false when it cannot be opened or read.
    static bool ReadBytes(const QString& fileName, QByteArray& bytes);

    // Reads the file and, only when it was accepted, commits it to the
    // target. The whole file is read, its calls included, before anything
    // of the target changes. A load that runs out of memory is refused with
    // the system's reason, and the target is as it was.
    static bool Load(const QString& fileName, ProjectLoadTarget& target, QString* reason = nullptr);
    static bool LoadBytes(QByteArray bytes, ProjectLoadTarget& target, QString* reason = nullptr);

    // Replaces the target's program and variables with the document's: reads
    // the variables and the calls, whose argument texts resolve to the
    // variables read, then has the target take them in (see
    // ProjectLoadTarget), which leaves the state machine stopped. No call is
    // executed.
    static void Commit(const QDomDocument& document, ProjectLoadTarget& target);

private:
    // The load once the bytes are read.
    static bool LoadChecked(QByteArray bytes, ProjectLoadTarget& target);
};

#endif
