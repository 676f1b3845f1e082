#include "program/ProjectStreamReader.h"

#include <utility>

#include <QXmlStreamReader>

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
const QLatin1String ValueAttribute("value");

} // namespace

ProjectStreamReader::ProjectStreamReader(QByteArray bytes)
    : m_Bytes(std::move(bytes))
{
}

QDomElement ProjectStreamReader::CopyElement(const QXmlStreamReader& xml)
{
    QDomElement element = m_Scratch.createElement(xml.qualifiedName().toString());
    for (const QXmlStreamAttribute& attribute : xml.attributes())
        element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
    return element;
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
            ++depth;
            if (depth == RootDepth) {
                if (xml.qualifiedName() != RootTag)
                    return NotAProject;
            } else if (depth == BlockDepth) {
                block = Other;
                if (xml.qualifiedName() == FunctionsTag) {
                    block = InFunctions;
                } else if (xml.qualifiedName() == VariablesTag) {
                    block = InVariables;
                    m_VariableLists.append(CopyElement(xml));
                }
            } else if (depth == EntryDepth && block == InVariables) {
                m_VariableLists.last().appendChild(CopyElement(xml));
            } else if (depth == EntryDepth && block == InFunctions) {
                const int id = Keep(xml, FunctionIdAttribute);
                m_Functions.append({ id, id + 1 });
            } else if (depth == ParameterDepth && block == InFunctions) {
                Keep(xml, ValueAttribute);
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    if (xml.hasError()) {
        m_VariableLists.clear();
        m_Functions.clear();
        m_TextEnds.clear();
        m_Pool.clear();
        return Unreadable;
    }
    m_Bytes = QByteArray();
    return Project;
}

void ProjectStreamReader::ReadVariables(QVector<SymbolicValue*>& out)
{
    XmlHandler* handler = XmlHandler::GetInstance();
    for (const QDomElement& variables : qAsConst(m_VariableLists))
        handler->ReadVariableList(variables, out);
    m_VariableLists.clear();
}

void ProjectStreamReader::ReadFunctions(QVector<OpenGLCall*>& out)
{
    XmlHandler* handler = XmlHandler::GetInstance();
    auto text = [this](int i) {
        const int start = i > 0 ? m_TextEnds.at(i - 1) : 0;
        return m_Pool.mid(start, m_TextEnds.at(i) - start);
    };
    QVector<QString> values;
    for (int f = 0; f < m_Functions.size(); ++f) {
        const int end = f + 1 < m_Functions.size() ? m_Functions.at(f + 1).id : m_TextEnds.size();
        values.clear();
        for (int v = m_Functions.at(f).firstValue; v < end; ++v)
            values.append(text(v));
        // Each element is read with a fresh argument vector.
        QVector<OpenGLParamValue*> arguments;
        handler->ReadFunction(text(m_Functions.at(f).id), values, arguments, out);
    }
    m_Functions.clear();
    m_TextEnds.clear();
    m_Pool.clear();
}
