#ifndef TARNEL_PROGRAM_PROJECTSTREAMREADER_H
#define TARNEL_PROGRAM_PROJECTSTREAMREADER_H

#include <QByteArray>
#include <QDomDocument>
#include <QList>
#include <QString>
#include <QVector>

class OpenGLCall;
class SymbolicValue;
class QXmlStreamReader;

// Reads a project document in one streaming pass over its bytes instead of
// building the document tree of the whole file, whose nodes take many times
// the memory of the program they describe. The pass keeps what the project
// reader of XmlHandler reads: the "variables" elements as small trees of
// their own, and of every "function" element its "functionId" and the
// "value" of each element child, as texts. Calls and variables are then made
// by XmlHandler, exactly as from the whole document.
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
    // Copies the current start element, with its attributes, into the
    // scratch document.
    QDomElement CopyElement(const QXmlStreamReader& xml);
    // Appends the attribute's text to the pool and returns where it stands.
    int Keep(const QXmlStreamReader& xml, QLatin1String attribute);

    QByteArray m_Bytes;
    QDomDocument m_Scratch;
    QList<QDomElement> m_VariableLists;

    // The texts of the "function" elements, one after the other in one pool:
    // per function the start of its id text and of its first value, and per
    // text where it ends in the pool.
    struct FunctionTexts
    {
        int id;
        int firstValue;
    };
    QString m_Pool;
    QVector<int> m_TextEnds;
    QVector<FunctionTexts> m_Functions;
};

#endif
