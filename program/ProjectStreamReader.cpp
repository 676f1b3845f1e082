#include "program/ProjectStreamReader.h"

#include <cstring>
#include <memory>
#include <utility>

#include <QIODevice>
#include <QXmlStreamReader>

#include "core/GLValue.h"
#include "program/ProjectFileCheck.h"
#include "program/ProjectFileText.h"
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

// The bytes of a document, in order, but for the spans left out.
class BytesWithout : public QIODevice
{
public:
    struct Span
    {
        qint64 from;
        qint64 to;
    };

    BytesWithout(const QByteArray& bytes, QVector<Span> left)
        : m_Bytes(bytes)
        , m_Left(std::move(left))
        , m_Remaining(bytes.size())
    {
        for (const Span& span : qAsConst(m_Left))
            m_Remaining -= span.to - span.from;
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_Remaining + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        qint64 read = 0;
        while (read < size && m_At < m_Bytes.size()) {
            if (m_Next < m_Left.size() && m_At >= m_Left.at(m_Next).from) {
                m_At = m_Left.at(m_Next++).to;
                continue;
            }
            const qint64 end = m_Next < m_Left.size() ? m_Left.at(m_Next).from : m_Bytes.size();
            const qint64 part = qMin(size - read, end - m_At);
            std::memcpy(data + read, m_Bytes.constData() + m_At, size_t(part));
            read += part;
            m_At += part;
        }
        m_Remaining -= read;
        return read;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray& m_Bytes;
    const QVector<Span> m_Left;
    qint64 m_Remaining;
    qint64 m_At = 0;
    int m_Next = 0;
};

// Finds the long "value" attributes of start tags whose text is the same as
// written and as read: printable ASCII without '&' (no reference) and '<'
// (which the parser refuses), and no tab or line break, which it would turn
// into blanks.
class PlainValueFinder
{
public:
    PlainValueFinder(const ProjectFileText& text, int longValue)
        : m_Text(text)
        , m_LongValue(longValue)
    {
    }

    bool Tag(int at, bool declaration)
    {
        m_InStartTag = !declaration && !(at + 1 < m_Text.count && m_Text.At(at + 1) == '/');
        m_Element += m_InStartTag;
        return true;
    }
    bool Markup(ushort) { return true; }
    bool Quoted(int name, int nameEnd, int from, int to)
    {
        if (m_InStartTag && to - from >= m_LongValue && nameEnd - name == 5 && m_Text.Has(name, "value")
            && IsPlain(from, to))
            m_Found.append({ m_Element, m_Text.ByteOf(from), m_Text.ByteOf(to) });
        return true;
    }

    // Per value its element's number and its bytes.
    struct Found
    {
        int element;
        int from;
        int to;
    };
    const QVector<Found>& Values() const { return m_Found; }

private:
    bool IsPlain(int from, int to) const
    {
        for (int i = from; i < to; ++i) {
            const ushort c = m_Text.At(i);
            if (c < 0x20 || c > 0x7E || c == '&' || c == '<')
                return false;
        }
        return true;
    }

    const ProjectFileText& m_Text;
    const int m_LongValue;
    bool m_InStartTag = false;
    int m_Element = 0;
    QVector<Found> m_Found;
};

} // namespace

ProjectStreamReader::ProjectStreamReader(QByteArray bytes)
    : m_Bytes(std::move(bytes))
{
}

ProjectStreamReader::~ProjectStreamReader()
{
    Forget();
}

void ProjectStreamReader::FindPlainValues()
{
    // The values are taken from the bytes where a unit of the text is a
    // character of a string or of a Latin-1 text.
    ProjectFileText text;
    if (!ProjectFileText::Of(m_Bytes, text) || (text.wide && !text.InNativeOrder()))
        return;
    PlainValueFinder finder(text, LongValue);
    ScanMarkup(text, finder);
    m_WidePlain = text.wide;
    for (const PlainValueFinder::Found& found : finder.Values())
        m_Plain.append({ found.element, found.from, (found.to - found.from) / (text.wide ? 2 : 1) });
}

GLValue* ProjectStreamReader::ReadValue(const QXmlStreamAttributes& attributes, const PlainValue* plain) const
{
    std::unique_ptr<GLValue> value(XmlHandler::NewVariableValue(attributes.value(TypeAttribute).toString()));
    // A text that does not fit leaves the value unset.
    if (!plain) {
        value->FromString(attributes.value(ValueAttribute));
    } else if (m_WidePlain) {
        const QString text = QString::fromRawData(reinterpret_cast<const QChar*>(m_Bytes.constData() + plain->byte), plain->size);
        value->FromString(text);
    } else {
        value->FromLatin1(QLatin1String(m_Bytes.constData() + plain->byte, plain->size));
    }
    return value.release();
}

int ProjectStreamReader::Keep(const QXmlStreamAttributes& attributes, QLatin1String attribute, const PlainValue* plain)
{
    // An absent attribute is the empty text, as the document gives it.
    if (!plain)
        m_Pool.append(attributes.value(attribute));
    else if (m_WidePlain)
        m_Pool.append(reinterpret_cast<const QChar*>(m_Bytes.constData() + plain->byte), plain->size);
    else
        m_Pool.append(QLatin1String(m_Bytes.constData() + plain->byte, plain->size));
    m_TextEnds.append(m_Pool.size());
    return m_TextEnds.size() - 1;
}

const ProjectStreamReader::PlainValue* ProjectStreamReader::PlainValueOf(int element, int& next) const
{
    while (next < m_Plain.size() && m_Plain.at(next).element < element)
        ++next;
    return next < m_Plain.size() && m_Plain.at(next).element == element ? &m_Plain.at(next) : nullptr;
}

bool ProjectStreamReader::Start(const QXmlStreamReader& xml, int depth, Block& block, const PlainValue* plain)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    if (depth == RootDepth)
        return xml.qualifiedName() == RootTag;
    if (depth == BlockDepth) {
        // clang-format off
        block = xml.qualifiedName() == FunctionsTag ? FunctionsBlock
            : xml.qualifiedName() == VariablesTag  ? VariablesBlock
                                                   : OtherBlock;
        // clang-format on
    } else if (depth == EntryDepth && block == VariablesBlock) {
        m_Variables.append(Keep(attributes, NameAttribute));
        std::unique_ptr<GLValue> value(ReadValue(attributes, plain));
        m_Values.append(value.get());
        value.release();
    } else if (depth == EntryDepth && block == FunctionsBlock) {
        m_Functions.append({ Keep(attributes, FunctionIdAttribute), 0 });
    } else if (depth == ParameterDepth && block == FunctionsBlock) {
        Keep(attributes, ValueAttribute, plain);
        ++m_Functions.last().values;
    }
    return true;
}

ProjectStreamReader::Verdict ProjectStreamReader::Read()
{
    FindPlainValues();
    QVector<BytesWithout::Span> left;
    for (const PlainValue& plain : qAsConst(m_Plain))
        left.append({ plain.byte, plain.byte + plain.size * (m_WidePlain ? 2 : 1) });
    BytesWithout device(m_Bytes, left);
    QXmlStreamReader xml(&device);
    // As the document parser reads a file: names as written, no namespaces.
    xml.setNamespaceProcessing(false);
    int depth = 0, element = 0, nextPlain = 0;
    Block block = OtherBlock;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            // Deeper than any project nests: the checked document path
            // refuses it.
            if (++depth > ProjectFileCheck::MaxDepth) {
                Forget();
                return Unreadable;
            }
            if (!Start(xml, depth, block, PlainValueOf(++element, nextPlain)))
                return NotAProject;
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
    m_Plain.clear();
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
    qDeleteAll(m_Values);
    m_Values.clear();
    m_Functions.clear();
}

void ProjectStreamReader::ReadVariables(QVector<SymbolicValue*>& out)
{
    XmlHandler* handler = XmlHandler::GetInstance();
    for (int i = 0; i < m_Variables.size(); ++i) {
        const QString name = Text(m_Variables.at(i));
        handler->ReadVariable(name, std::exchange(m_Values[i], nullptr), out);
    }
    m_Variables.clear();
    m_Values.clear();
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
