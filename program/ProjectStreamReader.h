#ifndef TARNEL_PROGRAM_PROJECTSTREAMREADER_H
#define TARNEL_PROGRAM_PROJECTSTREAMREADER_H

#include <QByteArray>
#include <QString>
#include <QVector>

class OpenGLCall;
class SymbolicValue;
class QXmlStreamReader;

// Reads a project document in one streaming pass over its bytes instead of
// building the document tree of the whole file, whose nodes take many times
// the memory of the program they describe. The pass keeps, as texts, what the
// project reader of XmlHandler reads: of every "variable" its "name", "type"
// and "value", of every "function" its "functionId" and the "value" of each
// element child. Calls and variables are then made by XmlHandler, exactly as
// from the whole document.
class ProjectStreamReader
{
public:
    enum Verdict {
        // Well-formed, with the root element "tarnel-project".
        Project,
        // Another root element: no project, whatever follows it.
        NotAProject,
        // Something this reader does not take: the document parser decides.
        Unreadable
    };

    explicit ProjectStreamReader(QByteArray bytes);

    // Reads the whole document once; the bytes go afterwards, except that
    // an Unreadable document keeps them for the document parser.
    Verdict Read();
    const QByteArray& Bytes() const { return m_Bytes; }

    // After Read gave Project: new objects, owned by the caller, in document
    // order, as XmlHandler::ReadVariables and ReadFunctions give them. The
    // calls are parsed against the user-variable list as it is now.
    void ReadVariables(QVector<SymbolicValue*>& out);
    void ReadFunctions(QVector<OpenGLCall*>& out);

private:
    // Appends the attribute's text to the pool and returns its number.
    int Keep(const QXmlStreamReader& xml, QLatin1String attribute);
    QString Text(int number) const;
    void Forget();

    QByteArray m_Bytes;

    // The texts kept, one after the other in one pool, and where each ends.
    QString m_Pool;
    QVector<int> m_TextEnds;
    // Per variable the number of its name (its type and value follow).
    QVector<int> m_Variables;
    // Per function the number of its id text, which its values follow, and
    // how many values it has.
    struct FunctionTexts
    {
        int id;
        int values;
    };
    QVector<FunctionTexts> m_Functions;
};

#endif
