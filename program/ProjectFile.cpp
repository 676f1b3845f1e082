#include "program/ProjectFile.h"

#include <QDomElement>
#include <QFile>
#include <QSaveFile>

#include "core/OpenGLFunction.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "program/CallsModel.h"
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

// ---------------------------------------------------------------- files

bool ProjectFile::Save(const QString& fileName)
{
    if (fileName.isEmpty())
        return false;
    const QByteArray bytes = XmlHandler::GetInstance()->WriteProject().toUtf8();
    // Written beside the old file and moved over it by commit(), so a failure
    // at any point leaves the previous file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

bool ProjectFile::ParseDocument(const QByteArray& bytes, QDomDocument& document)
{
    QDomDocument parsed(QStringLiteral("tarnel-project-file"));
    if (!parsed.setContent(bytes))
        return false;
    if (parsed.documentElement().tagName() != QLatin1String("tarnel-project"))
        return false;
    document = parsed;
    return true;
}

bool ProjectFile::ReadDocument(const QString& fileName, QDomDocument& document)
{
    if (fileName.isEmpty())
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    return ParseDocument(bytes, document);
}

bool ProjectFile::Load(const QString& fileName, ProjectLoadTarget& target)
{
    QDomDocument document;
    if (!ReadDocument(fileName, document))
        return false;
    Commit(document, target);
    return true;
}

bool ProjectFile::LoadBytes(const QByteArray& bytes, ProjectLoadTarget& target)
{
    QDomDocument document;
    if (!ParseDocument(bytes, document))
        return false;
    Commit(document, target);
    return true;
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
