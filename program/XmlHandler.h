#ifndef TARNEL_PROGRAM_XMLHANDLER_H
#define TARNEL_PROGRAM_XMLHANDLER_H

#include <QDomDocument>
#include <QDomElement>
#include <QMap>
#include <QString>
#include <QVector>

struct EpcXmlItem;
class GLValue;
class CallsModelItem;
class OpenGLCall;
class OpenGLFunction;
class OpenGLParamValue;
class SymbolicValue;
class QIODevice;
class QXmlStreamWriter;

// Turns the program and the user variables into a project document, written
// element by element as a stream, and a project document back into new
// variables and calls. Holds no data.
//
// The document: a document type "tarnel-project-file" without identifiers,
// the root "tarnel-project" holding "functions" (one "function" per call,
// with its "functionId" and one "parameter" per formal parameter) and
// "variables" (one "variable" per user variable), each only when not empty.
// Readers take element children only: comments and text are skipped.
class XmlHandler
{
public:
    static XmlHandler* GetInstance();

    // The whole project document as text, built from the calls model and the
    // user-variable list as they are now.
    QString WriteProject();
    // The same document in UTF-8, streamed to the device as it is written;
    // false when the device failed a write.
    bool WriteProject(QIODevice* device);
    void WriteParameters(QXmlStreamWriter& writer, OpenGLCall* call);
    // False when a write to the writer's device failed.
    bool WriteVariables(QXmlStreamWriter& writer);

    // Append new objects, owned by the caller, in document order. Calls are
    // parsed against the user-variable list as it is when they are read.
    void ReadVariables(const QDomElement& root, QVector<SymbolicValue*>& out);
    void ReadVariableList(const QDomElement& variables, QVector<SymbolicValue*>& out);
    // A new empty value of the type that a "variable" element's "type" text
    // names (an absent attribute is the empty text), which its "value" text
    // is then parsed into; a text that does not fit leaves it unset.
    static GLValue* NewVariableValue(const QString& type);
    // One "variable" element of a list from its "name" text and its value,
    // which it takes over.
    void ReadVariable(const QString& name, GLValue* value, QVector<SymbolicValue*>& out);
    void ReadFunctions(const QDomElement& root, QVector<OpenGLCall*>& out);
    void ReadFunctionList(const QDomElement& functions, QVector<OpenGLCall*>& out);
    // Appends the call of one "function" element, or nothing when the element
    // gives no call (then the arguments it parsed are deleted and the vector
    // is left empty).
    void ReadFunction(const QDomElement& function, QVector<OpenGLParamValue*>& arguments,
                      QVector<OpenGLCall*>& out);
    // The same from the element's "functionId" text and the "value" texts of
    // its element children, in order (an absent attribute is the empty text).
    void ReadFunction(const QString& functionId, const QVector<QString>& values,
                      QVector<OpenGLParamValue*>& arguments, QVector<OpenGLCall*>& out);
    // Parses the "value" of one "parameter" against the function's i-th formal
    // parameter and appends the argument; nothing is appended when the
    // function has no such parameter or the text gives no argument.
    void ReadParameter(OpenGLFunction* function, const QDomElement& parameter,
                       QVector<OpenGLParamValue*>& arguments, int i);

    // The pipeline scheme: every "item_list" child of the root, and every item
    // of one list, into records keyed by item name, owned by the caller. A
    // repeated name replaces the earlier record, which is deleted.
    void ReadSchemeItems(const QDomElement& root, QMap<QString, EpcXmlItem*>* items);
    void ReadSchemeItem(const QDomElement& itemList, QMap<QString, EpcXmlItem*>* items);

private:
    XmlHandler() = default;
    XmlHandler(const XmlHandler&) = delete;
    XmlHandler& operator=(const XmlHandler&) = delete;

    bool WriteDocument(QXmlStreamWriter& writer);
    // One "function" per call of the item: a call item gives its call, a
    // region the calls of its items in order (the grouping is not kept).
    void WriteItem(QXmlStreamWriter& writer, const CallsModelItem* item);
    void WriteFunction(QXmlStreamWriter& writer, OpenGLCall* call);
    // A "parameter" or "variable" element with its "type" and "name", whose
    // "value" the writer is to write next.
    void StartNamedValue(QXmlStreamWriter& writer, const char* tag, const QString& name, const QString& type);
    // The "value" of a variable: its text goes straight to the writer's
    // device in pieces, so a long array's text is never held whole.
    bool WriteValueAttribute(QXmlStreamWriter& writer, const GLValue* value);
    // ReadParameter from the "value" text.
    void ReadArgument(OpenGLFunction* function, const QString& value, QVector<OpenGLParamValue*>& arguments, int i);

    static XmlHandler* s_Instance;
};

#endif
