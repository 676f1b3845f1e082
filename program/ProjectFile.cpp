#include "program/ProjectFile.h"

#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "core/MemorySteps.h"
#include "core/OpenGLFunction.h"
#include "core/ParamParser.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "program/CallsModel.h"
#include "program/ProjectFileCheck.h"
#include "program/ProjectStreamReader.h"
#include "program/XmlHandler.h"

// ---------------------------------------------------------------- model target

ModelProjectLoadTarget::ModelProjectLoadTarget(StopFunction stop)
    : m_Stop(stop)
{
}

void ModelProjectLoadTarget::ShowVariables()
{
    UserVariableList::GetInstance()->RefreshView();
}

void ModelProjectLoadTarget::StopStateMachine()
{
    if (m_Stop)
        m_Stop();
}

void ModelProjectLoadTarget::ShowAgain()
{
    UserVariableList::GetInstance()->RefreshView();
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

// Writes to an open file descriptor through a buffer of its own and keeps
// the error of the write that failed. Through QFile a write that stops
// part-way (a disk that fills, a file-size limit) fails without a reason.
class DescriptorWriter : public QIODevice
{
public:
    explicit DescriptorWriter(int descriptor)
        : m_Descriptor(descriptor)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    // Writes out what the buffer holds; false when a write failed.
    bool Flush()
    {
        const char* data = m_Buffer.constData();
        qint64 left = m_Buffer.size();
        while (left > 0 && !m_Error) {
            const ssize_t written = ::write(m_Descriptor, data, size_t(left));
            if (written > 0) {
                data += written;
                left -= written;
            } else if (written == 0 || errno != EINTR) {
                m_Error = written == 0 ? EIO : errno;
            }
        }
        m_Buffer.resize(0);
        return !m_Error;
    }
    // The system's text for the failed write's error.
    QString Reason() const { return qt_error_string(m_Error); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_Error)
            return -1;
        m_Buffer.append(data, int(size));
        if (m_Buffer.size() >= BufferSize && !Flush())
            return -1;
        return size;
    }

private:
    static const int BufferSize = 64 * 1024;
    const int m_Descriptor;
    int m_Error = 0;
    QByteArray m_Buffer;
};

// While it lives, a write past the process's file-size limit fails with
// EFBIG instead of raising SIGXFSZ, whose default ends the program and the
// user's work with it.
class FileSizeSignalIgnored
{
public:
    FileSizeSignalIgnored()
    {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        m_Saved = ::sigaction(SIGXFSZ, &ignore, &m_Previous) == 0;
    }
    ~FileSizeSignalIgnored()
    {
        if (m_Saved)
            ::sigaction(SIGXFSZ, &m_Previous, nullptr);
    }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction m_Previous = {};
    bool m_Saved = false;
};

} // namespace

bool ProjectFile::Save(const QString& fileName, QString* reason)
{
    if (reason)
        reason->clear();
    if (fileName.isEmpty())
        return false;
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
    // A device or a pipe in the file's place would be replaced by a file.
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile() && !target.isDir())
        return fail(QStringLiteral("Not a regular file"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(OpenFailureReason(fileName, file.errorString()));
    // The document is streamed to the file as it is written, so a save takes
    // little memory beyond the program's own.
    // The end of the document, and all of a small one, is still in the
    // buffer: it must be written out before the commit, which would put a
    // short file in the old one's place.
    const FileSizeSignalIgnored writing;
    DescriptorWriter out(file.handle());
    if (!XmlHandler::GetInstance()->WriteProject(&out) || !out.Flush())
        return fail(out.Reason());
    // The commit's own sync does not report its errors.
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

namespace {

// What a load has read before anything of its target changes: the
// variables and the calls made against them, which it owns until the
// program takes them in. The calls go first: they name the variables.
struct ReadProject
{
    std::vector<std::unique_ptr<SymbolicValue>> variables;
    std::vector<std::unique_ptr<OpenGLCall>> calls;
};

// Takes over, in order, the objects that a reader appends to a vector of its
// own; should the reader fail on the way, those it made go.
template <typename Object, typename Read>
void TakeOver(std::vector<std::unique_ptr<Object>>& owned, Read read)
{
    QVector<Object*> made;
    try {
        read(made);
        owned.reserve(owned.size() + size_t(made.size()));
    } catch (...) {
        qDeleteAll(made);
        throw;
    }
    for (Object* object : made)
        owned.emplace_back(object);
}

// While it lives, argument texts name the variables read, as the list will
// hold them: the first of each name.
class ReadVariableNames
{
public:
    explicit ReadVariableNames(const std::vector<std::unique_ptr<SymbolicValue>>& variables)
    {
        for (const std::unique_ptr<SymbolicValue>& variable : variables) {
            if (!m_Names.contains(variable->GetName()))
                m_Names.insert(variable->GetName(), variable.get());
        }
        ParamParser::GetInstance()->SetVariableNames(&m_Names);
    }
    ~ReadVariableNames() { ParamParser::GetInstance()->SetVariableNames(nullptr); }
    ReadVariableNames(const ReadVariableNames&) = delete;
    ReadVariableNames& operator=(const ReadVariableNames&) = delete;

private:
    QHash<QString, SymbolicValue*> m_Names;
};

void Read(ProjectStreamReader& reader, ReadProject& project)
{
    TakeOver(project.variables, [&reader](QVector<SymbolicValue*>& out) { reader.ReadVariables(out); });
    const ReadVariableNames names(project.variables);
    TakeOver(project.calls, [&reader](QVector<OpenGLCall*>& out) { reader.ReadFunctions(out); });
}

void Read(const QDomDocument& document, ReadProject& project)
{
    XmlHandler* handler = XmlHandler::GetInstance();
    const QDomElement root = document.documentElement();
    TakeOver(project.variables, [&](QVector<SymbolicValue*>& out) { handler->ReadVariables(root, out); });
    const ReadVariableNames names(project.variables);
    TakeOver(project.calls, [&](QVector<OpenGLCall*>& out) { handler->ReadFunctions(root, out); });
}

// The project takes the place of the open program. Each step that can fail
// runs before the models change, or the open program is put back.
void CommitTo(ReadProject& project, ProjectLoadTarget& target)
{
    UserVariableList* list = UserVariableList::GetInstance();
    CallsModel* model = CallsModel::GetInstance();
    MemorySteps::Begin();
    UserVariableList::Contents variables = list->MakeContents(std::move(project.variables));
    // Declared after the variables, the items go first, whichever program
    // they hold at the end: the calls name the variables.
    MemorySteps::Begin();
    CallsModelItemList items(std::move(project.calls));
    MemorySteps::Begin();
    target.PrepareCalls(items.GetItems());
    MemorySteps::Begin();
    target.PrepareVariables(variables.Variables());
    MemorySteps::Begin();
    target.PrepareStop();

    list->ExchangeContents(variables);
    model->ExchangeItems(items);
    try {
        MemorySteps::Begin();
        target.ShowVariables();
        MemorySteps::Begin();
        target.ShowCalls();
        MemorySteps::Begin();
        target.StopStateMachine();
    } catch (...) {
        // The views still hold what they showed of the open program, and
        // show it again; the new program goes once they no longer show it.
        {
            const MemorySteps::Unfailing wayBack(MemorySteps::Stretch::WayBack);
            model->ExchangeItems(items);
            list->ExchangeContents(variables);
            target.ShowAgain();
        }
        throw;
    }
    target.CloseWayBack();
}

// Runs a load. When the memory runs out on the way, what the load made goes
// and it is refused with the system's reason.
template <typename Load> bool RefusedWithoutMemory(Load load, QString* reason)
{
    if (reason)
        reason->clear();
    try {
        return load();
    } catch (const std::bad_alloc&) {
        if (reason)
            *reason = qt_error_string(ENOMEM);
        ReturnFreeMemory();
        return false;
    }
}

} // namespace

bool ProjectFile::Load(const QString& fileName, ProjectLoadTarget& target, QString* reason)
{
    return RefusedWithoutMemory(
        [&] {
            QByteArray bytes;
            return ReadBytes(fileName, bytes) && LoadChecked(std::move(bytes), target);
        },
        reason);
}

bool ProjectFile::LoadBytes(QByteArray bytes, ProjectLoadTarget& target, QString* reason)
{
    return RefusedWithoutMemory([&] { return LoadChecked(std::move(bytes), target); }, reason);
}

bool ProjectFile::LoadChecked(QByteArray bytes, ProjectLoadTarget& target)
{
    if (!ProjectFileCheck::IsSafeToRead(bytes))
        return false;
    ReadProject project;
    // The usual project is read in streaming passes; whatever the streaming
    // reader does not take is left to the checked document parser.
    ProjectStreamReader reader(std::move(bytes));
    switch (reader.Read()) {
    case ProjectStreamReader::Project:
        Read(reader, project);
        break;
    case ProjectStreamReader::NotAProject:
        return false;
    case ProjectStreamReader::Unreadable: {
        QDomDocument document;
        if (!ParseDocument(reader.Bytes(), document))
            return false;
        Read(document, project);
        break;
    }
    }
    CommitTo(project, target);
    ReturnFreeMemory();
    return true;
}

void ProjectFile::Commit(const QDomDocument& document, ProjectLoadTarget& target)
{
    ReadProject project;
    Read(document, project);
    CommitTo(project, target);
}
