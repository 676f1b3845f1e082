#include "program/ProjectStreamReader.h"

#include <utility>

#include <QXmlStreamReader>

#include "program/ProjectFileCheck.h"
#include "program/XmlHandler.h"

namespace {

// Depths of the elements the reader looks at: the root, its blocks
// ("functions", "variables"), their entries ("function", "variable") and a
// function's parameters.
enum { RootDepth = 1, BlockDepth = 2, EntryDepth = 3, ParameterDepth = 4 };

const QLatin1String RootTag("tarnel-project");
const QLatin1String FunctionsTag("functions");
const QLatin1String VariablesTag("variables");
const QLatin1String FunctionIdAttribute("functionId");
const QLatin1String NameAttribute("name");
const QLatin1String TypeAttribute("type");
const QLatin1String ValueAttribute("value");

} // namespace

ProjectStreamReader::ProjectStreamReader(QByteArray bytes)
    : m_Bytes(std::move(bytes))
{
}

int ProjectStreamReader::Keep(const QXmlStreamReader& xml, QLatin1String attribute)
{
    // An absent attribute is the empty text, as the document gives it.
    m_Pool.append(xml.attributes().value(attribute));
    m_TextEnds.append(m_Pool.size());
    return m_TextEnds.size() - 1;
}

ProjectStreamReader::Verdict ProjectStreamReader::Read()
{
    QXmlStreamReader xml(m_Bytes);
    // As the document parser reads a file: names as written, no namespaces.
    xml.setNamespaceProcessing(false);
    int depth = 0;
    enum { Other, InFunctions, InVariables } block = Other;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            // Deeper than any project nests: the checked document path
            // refuses it.
            if (++depth > ProjectFileCheck::MaxDepth) {
                Forget();
                return Unreadable;
            }
            if (depth == RootDepth) {
                if (xml.qualifiedName() != RootTag)
                    return NotAProject;
            } else if (depth == BlockDepth) {
                block = Other;
                if (xml.qualifiedName() == FunctionsTag) {
                    block = InFunctions;
                } else if (xml.qualifiedName() == VariablesTag) {
                    block = InVariables;
                }
            } else if (depth == EntryDepth && block == InVariables) {
                m_Variables.append(Keep(xml, NameAttribute));
                Keep(xml, TypeAttribute);
                Keep(xml, ValueAttribute);
            } else if (depth == EntryDepth && block == InFunctions) {
                m_Functions.append({ Keep(xml, FunctionIdAttribute), 0 });
            } else if (depth == ParameterDepth && block == InFunctions) {
                Keep(xml, ValueAttribute);
                ++m_Functions.last().values;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::DTD:
            // Declarations of its own (entities among them) are left to the
            // checked document path, which refuses them.
            if (!xml.entityDeclarations().isEmpty() || !xml.notationDeclarations().isEmpty()
                || xml.text().contains(QLatin1Char('['))) {
                Forget();
                return Unreadable;
            }
            break;
        default:
            break;
        }
    }
    if (xml.hasError()) {
        Forget();
        return Unreadable;
    }
    m_Bytes = QByteArray();
    return Project;
}

QString ProjectStreamReader::Text(int number) const
{
    const int start = number > 0 ? m_TextEnds.at(number - 1) : 0;
    return m_Pool.mid(start, m_TextEnds.at(number) - start);
}

void ProjectStreamReader::Forget()
{
    m_Pool.clear();
    m_TextEnds.clear();
    m_Variables.clear();
    m_Functions.clear();
}

void ProjectStreamReader::ReadVariables(QVector<SymbolicValue*>& out)
{
    XmlHandler* handler = XmlHandler::GetInstance();
    for (int name : qAsConst(m_Variables))
        handler->ReadVariable(Text(name), Text(name + 1), Text(name + 2), out);
    m_Variables.clear();
}

void ProjectStreamReader::ReadFunctions(QVector<OpenGLCall*>& out)
{
    XmlHandler* handler = XmlHandler::GetInstance();
    QVector<QString> values;
    for (const FunctionTexts& function : qAsConst(m_Functions)) {
        values.clear();
        for (int v = 1; v <= function.values; ++v)
            values.append(Text(function.id + v));
        // Each element is read with a fresh argument vector.
        QVector<OpenGLParamValue*> arguments;
        handler->ReadFunction(Text(function.id), values, arguments, out);
    }
    Forget();
}
