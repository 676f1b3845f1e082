#include "program/ProjectFile.h"

#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <utility>

#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "core/OpenGLFunction.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "program/CallsModel.h"
#include "program/ProjectFileCheck.h"
#include "program/ProjectStreamReader.h"
#include "program/XmlHandler.h"

void ProjectLoadTarget::AppendCalls(const QVector<OpenGLCall*>& calls)
{
    for (OpenGLCall* call : calls)
        AppendCall(call);
}

// ---------------------------------------------------------------- model target

ModelProjectLoadTarget::ModelProjectLoadTarget(StopFunction stop)
    : m_Stop(stop)
{
}

void ModelProjectLoadTarget::StopStateMachine()
{
    if (m_Stop)
        m_Stop();
}

void ModelProjectLoadTarget::ClearCalls()
{
    CallsModel::GetInstance()->ClearItems();
}

void ModelProjectLoadTarget::ReplaceVariables(const QVector<SymbolicValue*>& variables)
{
    UserVariableList::GetInstance()->ReplaceAll(variables);
}

void ModelProjectLoadTarget::AppendCall(OpenGLCall* call)
{
    CallsModel* model = CallsModel::GetInstance();
    model->InsertItemAfter(model->Count() - 1, new CallsModelCallItem(call));
}

namespace {

// A load leaves behind the memory of its passing work (the file, its texts,
// the text buffers outgrown on the way), spread between the program's own
// objects where the allocator keeps it; it goes back to the system.
void ReturnFreeMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// The passing work of a load is mostly large blocks: the file's bytes, its
// texts, the editor's arrays that grow as the lines come. Mapped each on its
// own, every one goes back to the system whole when it goes. Once it has
// seen a large block go, the allocator would raise the size from which it
// maps blocks and place the next ones between the program's own objects,
// where they leave holes that the program's memory keeps.
void MapLargeBlocks()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace

// ---------------------------------------------------------------- files

namespace {

// Why a file could not be opened for saving, as the system says it: the
// save file's own message ("Existing file ... is not writable") names no
// cause. Asked of the file when it exists, else of its folder.
QString OpenFailureReason(const QString& fileName, const QString& fallback)
{
    const QFileInfo info(fileName);
    const QString asked = info.exists() ? info.absoluteFilePath() : info.absolutePath();
    if (::access(QFile::encodeName(asked).constData(), W_OK) == 0)
        return fallback;
    return qt_error_string(errno);
}

} // namespace

bool ProjectFile::Save(const QString& fileName, QString* reason)
{
    if (reason)
        reason->clear();
    if (fileName.isEmpty())
        return false;
    const QByteArray bytes = XmlHandler::GetInstance()->WriteProject().toUtf8();
    // Written beside the old file and moved over it by commit(), so a failure
    // at any point leaves the previous file as it was; the file left behind
    // goes with the object unless it was committed.
    QSaveFile file(fileName);
    auto fail = [&file, reason](const QString& why) {
        if (reason)
            *reason = why;
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(OpenFailureReason(fileName, file.errorString()));
    if (file.write(bytes) != bytes.size())
        return fail(file.errorString());
    // A small document is only buffered by write(): a full disk shows at the
    // flush, and a commit after it would put an empty file in the old one's
    // place. The commit's own sync does not report its errors.
    if (!file.flush())
        return fail(file.errorString());
    if (::fsync(file.handle()) != 0)
        return fail(qt_error_string(errno));
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

bool ProjectFile::ParseDocument(const QByteArray& bytes, QDomDocument& document)
{
    if (!ProjectFileCheck::IsSafeToParse(bytes))
        return false;
    QDomDocument parsed(QStringLiteral("tarnel-project-file"));
    if (!parsed.setContent(bytes))
        return false;
    if (parsed.documentElement().tagName() != QLatin1String("tarnel-project"))
        return false;
    document = parsed;
    return true;
}

bool ProjectFile::ReadBytes(const QString& fileName, QByteArray& bytes)
{
    return ProjectFileCheck::ReadRegularFile(fileName, bytes);
}

bool ProjectFile::ReadDocument(const QString& fileName, QDomDocument& document)
{
    QByteArray bytes;
    return ReadBytes(fileName, bytes) && ParseDocument(bytes, document);
}

bool ProjectFile::Load(const QString& fileName, ProjectLoadTarget& target)
{
    MapLargeBlocks();
    QByteArray bytes;
    if (!ReadBytes(fileName, bytes))
        return false;
    return LoadBytes(std::move(bytes), target);
}

bool ProjectFile::LoadBytes(QByteArray bytes, ProjectLoadTarget& target)
{
    MapLargeBlocks();
    // The usual project is read in streaming passes; whatever the streaming
    // reader does not take is left to the document parser.
    ProjectStreamReader reader(bytes);
    bytes = QByteArray();
    switch (reader.Read()) {
    case ProjectStreamReader::Project:
        Commit(reader, target);
        ReturnFreeMemory();
        return true;
    case ProjectStreamReader::NotAProject:
        return false;
    case ProjectStreamReader::Unreadable:
        break;
    }
    QDomDocument document;
    if (!ParseDocument(reader.Bytes(), document))
        return false;
    Commit(document, target);
    document = QDomDocument();
    ReturnFreeMemory();
    return true;
}

void ProjectFile::Commit(ProjectStreamReader& reader, ProjectLoadTarget& target)
{
    // The steps of the document's commit below, from the streaming reader.
    target.StopStateMachine();

    QVector<SymbolicValue*> variables;
    reader.ReadVariables(variables);
    target.ClearCalls();
    target.ReplaceVariables(variables);

    QVector<OpenGLCall*> calls;
    reader.ReadFunctions(calls);
    target.AppendCalls(calls);
}

void ProjectFile::Commit(const QDomDocument& document, ProjectLoadTarget& target)
{
    XmlHandler* handler = XmlHandler::GetInstance();
    const QDomElement root = document.documentElement();

    target.StopStateMachine();

    QVector<SymbolicValue*> variables;
    handler->ReadVariables(root, variables);
    // The old calls go before the variables they may name.
    target.ClearCalls();
    target.ReplaceVariables(variables);

    QVector<OpenGLCall*> calls;
    handler->ReadFunctions(root, calls);
    target.AppendCalls(calls);
}
