#ifndef TARNEL_PROGRAM_PROJECTFILE_H
#define TARNEL_PROGRAM_PROJECTFILE_H

#include <QByteArray>
#include <QDomDocument>
#include <QString>
#include <QVector>

class OpenGLCall;
class SymbolicValue;

// Where a loaded project goes. The main window routes it through the editor
// and the variables window; ModelProjectLoadTarget puts it straight into the
// models.
class ProjectLoadTarget
{
public:
    virtual ~ProjectLoadTarget() = default;

    virtual void StopStateMachine() = 0;
    // Removes every item of the program.
    virtual void ClearCalls() = 0;
    // Replaces all user variables with the given ones, in order; takes every
    // one of them over (one whose name an earlier one took is deleted).
    virtual void ReplaceVariables(const QVector<SymbolicValue*>& variables) = 0;
    // Appends the call to the program and takes it over.
    virtual void AppendCall(OpenGLCall* call) = 0;
    // Appends the calls in order and takes them over; one AppendCall each
    // unless the target has a quicker way.
    virtual void AppendCalls(const QVector<OpenGLCall*>& calls);
};

// The calls model and the user-variable list themselves. Stopping the state
// machine is left to the function given, if any.
class ModelProjectLoadTarget : public ProjectLoadTarget
{
public:
    using StopFunction = void (*)();
    explicit ModelProjectLoadTarget(StopFunction stop = nullptr);

    void StopStateMachine() override;
    void ClearCalls() override;
    void ReplaceVariables(const QVector<SymbolicValue*>& variables) override;
    void AppendCall(OpenGLCall* call) override;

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
    // the system's reason, and the target is as it was unless the memory ran
    // out while the target took the project in.
    static bool Load(const QString& fileName, ProjectLoadTarget& target, QString* reason = nullptr);
    static bool LoadBytes(QByteArray bytes, ProjectLoadTarget& target, QString* reason = nullptr);

    // Replaces the target's program and variables with the document's: reads
    // the variables and the calls, whose argument texts resolve to the
    // variables read, then stops the state machine, clears the calls,
    // replaces the variables and appends the calls. No call is executed.
    static void Commit(const QDomDocument& document, ProjectLoadTarget& target);

private:
    // The load once the bytes are read.
    static bool LoadChecked(QByteArray bytes, ProjectLoadTarget& target);
};

#endif
