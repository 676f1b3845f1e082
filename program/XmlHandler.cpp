#include "program/XmlHandler.h"

#include <memory>

#include <QBuffer>
#include <QIODevice>
#include <QVector>
#include <QXmlStreamWriter>

#include "core/GLTypes.h"
#include "core/GLValue.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "core/ParamParser.h"
#include "core/Singleton.h"
#include "core/SymbolicValue.h"
#include "core/Logging.h"
#include "core/UserVariableList.h"
#include "program/CallsModel.h"
#include "program/EpcXmlItem.h"

// The built-in pipeline scheme (":/Xml/TarnelScheme") is compiled into this
// library from the table in resources/scheme; registering it here keeps it
// linked wherever its reader is.
static const int SchemeResource = [] {
    Q_INIT_RESOURCE(scheme);
    return 0;
}();

namespace {

// The tags and attributes of the project document.
const char* const RootTag = "tarnel-project";
const char* const FunctionsTag = "functions";
const char* const FunctionTag = "function";
const char* const ParameterTag = "parameter";
const char* const VariablesTag = "variables";
const char* const VariableTag = "variable";
const char* const FunctionIdAttribute = "functionId";
const char* const NameAttribute = "name";
const char* const TypeAttribute = "type";
const char* const ValueAttribute = "value";

QString Tag(const char* tag)
{
    return QString::fromLatin1(tag);
}

void DeleteArguments(QVector<OpenGLParamValue*>& arguments)
{
    qDeleteAll(arguments);
    arguments.clear();
}

// The function id of a "functionId" text. An absent or non-numeric text reads
// as 0; a decimal number that does not fit an int is no id at all (-1).
int FunctionIdOf(const QString& text)
{
    bool ok = false;
    const int id = text.toInt(&ok);
    if (ok)
        return id;
    const QString number = text.trimmed();
    int digits = number.startsWith(QLatin1Char('-')) || number.startsWith(QLatin1Char('+')) ? 1 : 0;
    const int first = digits;
    while (digits < number.size() && number.at(digits) >= QLatin1Char('0') && number.at(digits) <= QLatin1Char('9'))
        ++digits;
    return digits > first && digits == number.size() ? -1 : 0;
}

// Whether the text is made of characters that an XML document can hold
// (tab, line feed, carriage return, and from the blank on, without the
// surrogates, U+FFFE and U+FFFF): what a writer saves from it loads again.
bool IsXmlCharacterData(const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        const ushort u = c.unicode();
        const bool allowed =
            u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u < 0xD800) || (u >= 0xE000 && u < 0xFFFE);
        if (!allowed)
            return false;
    }
    return true;
}

} // namespace

XmlHandler* XmlHandler::s_Instance = nullptr;

TARNEL_SINGLETON_ACCESSOR(XmlHandler, GetInstance)

// ---------------------------------------------------------------- writing

namespace {

// The document type line, written ahead of the elements as it stands.
const char* const DocumentType = "<!DOCTYPE tarnel-project-file>";

// One element per line, one blank of indentation per level.
void Format(QXmlStreamWriter& writer)
{
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(1);
}

} // namespace

QString XmlHandler::WriteProject()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteProject(&buffer);
    return QString::fromUtf8(buffer.data());
}

bool XmlHandler::WriteProject(QIODevice* device)
{
    const qint64 length = qint64(qstrlen(DocumentType));
    if (device->write(DocumentType, length) != length)
        return false;
    QXmlStreamWriter writer(device);
    writer.setCodec("UTF-8");
    return WriteDocument(writer) && !writer.hasError();
}

bool XmlHandler::WriteDocument(QXmlStreamWriter& writer)
{
    // Each element goes out as soon as it is complete: nothing of the
    // document is held beyond the element being written.
    Format(writer);
    writer.writeStartElement(Tag(RootTag));
    const CallsModel* model = CallsModel::GetInstance();
    if (!model->IsEmpty()) {
        writer.writeStartElement(Tag(FunctionsTag));
        for (const CallsModelItem* item : *model->GetItems())
            WriteItem(writer, item);
        writer.writeEndElement();
    }
    if (!WriteVariables(writer))
        return false;
    writer.writeEndDocument();
    return true;
}

void XmlHandler::WriteItem(QXmlStreamWriter& writer, const CallsModelItem* item)
{
    if (!item)
        return;
    if (!item->IsRegion()) {
        WriteFunction(writer, static_cast<const CallsModelCallItem*>(item)->GetCall());
        return;
    }
    QVector<CallsModelItem*> items;
    static_cast<const CallsModelRegion*>(item)->GetItems(items);
    for (const CallsModelItem* inner : items)
        WriteItem(writer, inner);
}

void XmlHandler::WriteFunction(QXmlStreamWriter& writer, OpenGLCall* call)
{
    if (!call || !call->GetFunction())
        return;
    writer.writeStartElement(Tag(FunctionTag));
    writer.writeAttribute(Tag(FunctionIdAttribute), QString::number(call->GetFunction()->GetId()));
    WriteParameters(writer, call);
    writer.writeEndElement();
}

void XmlHandler::StartNamedValue(QXmlStreamWriter& writer, const char* tag, const QString& name, const QString& type)
{
    // In the order that saves have always had, so that saving an unchanged
    // project gives the same bytes.
    writer.writeEmptyElement(Tag(tag));
    writer.writeAttribute(Tag(TypeAttribute), type);
    writer.writeAttribute(Tag(NameAttribute), name);
}

bool XmlHandler::WriteValueAttribute(QXmlStreamWriter& writer, const GLValue* value)
{
    // The writer has written everything so far to the device and closes
    // the element at its next write. A value text (numbers and blanks,
    // GL_TRUE or GL_FALSE) needs no escaping: these are the bytes that
    // writeAttribute would write.
    QIODevice* device = writer.device();
    const GLValue::TextWriter write = [device](const char* text, int size) { return device->write(text, size) == size; };
    const QByteArray open = QByteArray(" ") + ValueAttribute + "=\"";
    return write(open.constData(), open.size()) && (value ? value->WriteText(write) : write("0", 1)) && write("\"", 1);
}

void XmlHandler::WriteParameters(QXmlStreamWriter& writer, OpenGLCall* call)
{
    const OpenGLFunction* descriptor = call->GetFunction();
    const GLTypes* types = GLTypes::GetInstance();
    const int count = descriptor->GetParamCount();
    for (int i = 0; i < count; ++i) {
        const OpenGLParamDefinition* definition = descriptor->GetParamDefinition(i);
        const OpenGLParamValue* argument = call->GetParam(i);
        StartNamedValue(writer, ParameterTag, definition ? definition->GetName() : QString(),
                        definition ? types->TypeToName(definition->GetType()) : QString());
        writer.writeAttribute(Tag(ValueAttribute), argument ? argument->ToString() : QString());
    }
}

bool XmlHandler::WriteVariables(QXmlStreamWriter& writer)
{
    const QVector<SymbolicValue*>& list = UserVariableList::GetInstance()->GetVariables();
    if (list.isEmpty())
        return true;

    const GLTypes* types = GLTypes::GetInstance();
    writer.writeStartElement(Tag(VariablesTag));
    for (const SymbolicValue* variable : list) {
        const GLValue* value = variable->GetValue();
        StartNamedValue(writer, VariableTag, variable->GetName(), value ? types->TypeToName(value->GetType()) : QString());
        if (!WriteValueAttribute(writer, value))
            return false;
    }
    writer.writeEndElement();
    return true;
}

// ---------------------------------------------------------------- reading

void XmlHandler::ReadVariables(const QDomElement& root, QVector<SymbolicValue*>& out)
{
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String(VariablesTag))
            ReadVariableList(child, out);
    }
}

void XmlHandler::ReadVariableList(const QDomElement& variables, QVector<SymbolicValue*>& out)
{
    for (QDomElement child = variables.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.attribute(Tag(NameAttribute));
        std::unique_ptr<GLValue> value(NewVariableValue(child.attribute(Tag(TypeAttribute))));
        value->FromString(child.attribute(Tag(ValueAttribute)));
        ReadVariable(name, value.release(), out);
    }
}

GLValue* XmlHandler::NewVariableValue(const QString& type)
{
    return new GLValue(GLType(GLTypes::GetInstance()->TypeFromName(type)));
}

void XmlHandler::ReadVariable(const QString& name, GLValue* value, QVector<SymbolicValue*>& out)
{
    std::unique_ptr<GLValue> held(value);
    // A name that no document can hold would make every later save of
    // the project unreadable.
    if (!IsXmlCharacterData(name))
        return;
    std::unique_ptr<SymbolicValue> variable(new SymbolicValue(name, held.release()));
    out.append(variable.get());
    variable.release();
}

void XmlHandler::ReadFunctions(const QDomElement& root, QVector<OpenGLCall*>& out)
{
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String(FunctionsTag))
            ReadFunctionList(child, out);
    }
}

void XmlHandler::ReadFunctionList(const QDomElement& functions, QVector<OpenGLCall*>& out)
{
    for (QDomElement child = functions.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        QVector<OpenGLParamValue*> arguments;
        ReadFunction(child, arguments, out);
    }
}

void XmlHandler::ReadFunction(const QDomElement& function, QVector<OpenGLParamValue*>& arguments,
                              QVector<OpenGLCall*>& out)
{
    QVector<QString> values;
    for (QDomElement child = function.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        values.append(child.attribute(Tag(ValueAttribute)));
    ReadFunction(function.attribute(Tag(FunctionIdAttribute)), values, arguments, out);
}

void XmlHandler::ReadFunction(const QString& functionId, const QVector<QString>& values,
                              QVector<OpenGLParamValue*>& arguments, QVector<OpenGLCall*>& out)
{
    const int id = FunctionIdOf(functionId);
    OpenGLFunction* descriptor = OpenGLFunctionRegistry::GetInstance()->GetFunction(id);
    if (!descriptor)
        return;

    OpenGLCall* call = nullptr;
    try {
        // Arguments are matched to parameters by position only.
        for (int i = 0; i < values.size(); ++i) {
            ReadArgument(descriptor, values.at(i), arguments, i);
            if (arguments.size() != i + 1) {
                DeleteArguments(arguments);
                return;
            }
        }
        // Fewer arguments than parameters: no call is made, and the
        // arguments stay ours.
        call = descriptor->CreateCall(arguments);
        if (!call) {
            DeleteArguments(arguments);
            return;
        }
        arguments.clear();
        out.append(call);
    } catch (...) {
        // Out of memory on the way: what was made for the call goes.
        if (call)
            delete call;
        else
            DeleteArguments(arguments);
        throw;
    }
}

void XmlHandler::ReadParameter(OpenGLFunction* function, const QDomElement& parameter,
                               QVector<OpenGLParamValue*>& arguments, int i)
{
    ReadArgument(function, parameter.attribute(Tag(ValueAttribute)), arguments, i);
}

void XmlHandler::ReadArgument(OpenGLFunction* function, const QString& value, QVector<OpenGLParamValue*>& arguments,
                              int i)
{
    // More children than parameters: the function has no i-th definition.
    OpenGLParamDefinition* definition = function ? function->GetParamDefinition(i) : nullptr;
    if (!definition)
        return;
    OpenGLParamValue* argument = ParamParser::GetInstance()->ParseParam(definition, value);
    if (argument)
        arguments.append(argument);
}

void XmlHandler::ReadSchemeItems(const QDomElement& root, QMap<QString, EpcXmlItem*>* items)
{
    for (QDomElement list = root.firstChildElement(); !list.isNull(); list = list.nextSiblingElement()) {
        if (list.tagName() == QLatin1String("item_list"))
            ReadSchemeItem(list, items);
    }
}

void XmlHandler::ReadSchemeItem(const QDomElement& itemList, QMap<QString, EpcXmlItem*>* items)
{
    // Every element child is an item and every element child of an item a
    // link, whatever its tag; comments and text are skipped. The texts are
    // kept exactly as written.
    for (QDomElement element = itemList.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        auto* item = new EpcXmlItem;
        item->m_Name = element.attribute(QStringLiteral("name"));
        item->m_Type = element.attribute(QStringLiteral("type"));
        item->m_X = element.attribute(QStringLiteral("x"));
        item->m_Y = element.attribute(QStringLiteral("y"));
        item->m_Function = element.attribute(QStringLiteral("function"));
        for (QDomElement link = element.firstChildElement(); !link.isNull(); link = link.nextSiblingElement()) {
            EpcXmlNextItem next;
            next.m_Name = link.attribute(QStringLiteral("name"));
            next.m_Direction = link.attribute(QStringLiteral("direction"));
            next.m_Paths = link.attribute(QStringLiteral("paths"));
            next.m_OutOffset = link.attribute(QStringLiteral("out_offset"));
            next.m_InOffset = link.attribute(QStringLiteral("in_offset"));
            next.m_FlowBeginName = link.attribute(QStringLiteral("flow_begin_name"));
            next.m_FlowEndName = link.attribute(QStringLiteral("flow_end_name"));
            item->m_NextItems.append(next);
        }
        const auto existing = items->find(item->m_Name);
        if (existing != items->end()) {
            qCDebug(lcScheme).noquote().nospace() << "epcXmlItem->m_Name = \"" << item->m_Name << "\"";
            delete existing.value();
        }
        items->insert(item->m_Name, item);
    }
}
