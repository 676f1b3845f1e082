#ifndef TARNEL_PROGRAM_PROJECTSTREAMREADER_H
#define TARNEL_PROGRAM_PROJECTSTREAMREADER_H

#include <QByteArray>
#include <QString>
#include <QVector>

class GLValue;
class OpenGLCall;
class SymbolicValue;
class QXmlStreamAttributes;
class QXmlStreamReader;

// Reads a project document in one streaming pass over its bytes instead of
// building the document tree of the whole file, whose nodes take many times
// the memory of the program they describe. The pass keeps what the project
// reader of XmlHandler reads: of every "variable" its "name" as a text and
// its value, parsed from its "type" and "value" on the way, of every
// "function" its "functionId" and the "value" of each element child as
// texts. Calls and variables are then made by XmlHandler, exactly as from
// the whole document.
//
// A long "value" that reads as it is written (ASCII without references or
// white space that the parser would change) never reaches the parser, which
// would hold it as a string: the pass reads the bytes without it and takes
// the text from the file's bytes in place.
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
    ~ProjectStreamReader();
    ProjectStreamReader(const ProjectStreamReader&) = delete;
    ProjectStreamReader& operator=(const ProjectStreamReader&) = delete;

    // Reads the whole document once; the bytes go afterwards, except that
    // an Unreadable document keeps them for the document parser.
    Verdict Read();
    const QByteArray& Bytes() const { return m_Bytes; }

    // After Read gave Project: new objects, owned by the caller, in document
    // order, as XmlHandler::ReadVariables and ReadFunctions give them. The
    // calls are parsed against the user variables as the parser finds them.
    void ReadVariables(QVector<SymbolicValue*>& out);
    void ReadFunctions(QVector<OpenGLCall*>& out);

private:
    // A "value" of at least this many characters is taken from the bytes.
    static const int LongValue = 1024;

    // A "value" left out of the pass: the number of its element, counting
    // the start tags of the document from 1, and where its text is.
    struct PlainValue
    {
        int element;
        int byte;
        int size;
    };
    void FindPlainValues();
    // The plain value of the element, if it has one; passes those of the
    // elements before it.
    const PlainValue* PlainValueOf(int element, int& next) const;
    // The block ("functions", "variables") that elements stand in.
    enum Block { OtherBlock, FunctionsBlock, VariablesBlock };
    // Keeps what the reader reads of a start element at the depth (the
    // block that it opens or stands in); false for a root element that is
    // not "tarnel-project".
    bool Start(const QXmlStreamReader& xml, int depth, Block& block, const PlainValue* plain);
    // The value that the element's "type" and "value" give.
    GLValue* ReadValue(const QXmlStreamAttributes& attributes, const PlainValue* plain) const;
    // Appends the attribute's text to the pool and returns its number; the
    // "value" of the element comes from the bytes when it was left out.
    int Keep(const QXmlStreamAttributes& attributes, QLatin1String attribute, const PlainValue* plain = nullptr);
    QString Text(int number) const;
    void Forget();

    QByteArray m_Bytes;
    QVector<PlainValue> m_Plain;
    // The plain values are UTF-16 in this machine's order, or else Latin-1.
    bool m_WidePlain = false;

    // The texts kept, one after the other in one pool, and where each ends.
    QString m_Pool;
    QVector<int> m_TextEnds;
    // Per variable the number of its name and its value (owned).
    QVector<int> m_Variables;
    QVector<GLValue*> m_Values;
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
