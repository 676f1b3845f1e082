#include "program/ProjectFileCheck.h"

#include "program/ProjectFileText.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ProjectFileCheck::ReadRegularFile(const QString& fileName, QByteArray& bytes)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return false;
    // Opened without blocking and checked again on the open file, so that a
    // pipe put in the file's place meanwhile is not waited on either.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The size is known before anything is read.
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > MaxFileSize) {
        ::close(fd);
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    // No further than the limit, should the file grow meanwhile.
    QByteArray read;
    read.reserve(int(status.st_size));
    char chunk[64 * 1024];
    for (qint64 got; (got = file.read(chunk, sizeof chunk)) > 0;) {
        if (read.size() + got > MaxFileSize)
            return false;
        read.append(chunk, int(got));
    }
    if (file.error() != QFileDevice::NoError)
        return false;
    bytes = std::move(read);
    return true;
}

namespace {

// Whether the XML declaration, if there is one, names the encoding that the
// units are in, so that no reader changes its decoding on the way. Every
// "encoding" in the declaration counts, with the first quoted text after it,
// however a reader would pick its name; a declaration that does not end
// within its first kilobyte is no declaration of ours.
bool DeclaresOwnEncoding(const ProjectFileText& units)
{
    static const int LongestDeclaration = 1024;
    if (!units.Has(0, "<?xml"))
        return true;
    const int end = units.Find(5, "?>", LongestDeclaration);
    if (end < 0)
        return false;
    // The names that the readers take for the very decoding they started with.
    static const char* const names[] = { "utf-8", "utf-16", "utf-16le", "utf-16be" };
    const QLatin1String expected(names[int(units.encoding)]);
    for (int at = units.Find(0, "encoding", end); at >= 0; at = units.Find(at + 1, "encoding", end)) {
        int quote = at + 8;
        while (quote < end && units.At(quote) != '"' && units.At(quote) != '\'')
            ++quote;
        QString name;
        for (int i = quote + 1; i < end && units.At(i) != units.At(quote); ++i)
            name += QChar(units.At(i));
        if (name.compare(expected, Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// Refuses, in a plain pass over the markup before any parser, a start tag
// with more than the allowed attributes (one '=' outside quotes each) and a
// document type declaration with an internal subset.
class MarkupLimits
{
public:
    bool Tag(int, bool declaration)
    {
        m_Declaration = declaration;
        m_Equals = 0;
        return true;
    }
    bool Markup(ushort c)
    {
        return !((c == '[' && m_Declaration) || (c == '=' && ++m_Equals > ProjectFileCheck::MaxAttributes));
    }
    bool Quoted(int, int, int, int) { return true; }

private:
    bool m_Declaration = false;
    int m_Equals = 0;
};

} // namespace

bool ProjectFileCheck::IsSafeToRead(const QByteArray& bytes)
{
    ProjectFileText units;
    MarkupLimits limits;
    return bytes.size() <= MaxFileSize && ProjectFileText::Of(bytes, units) && DeclaresOwnEncoding(units)
        && ScanMarkup(units, limits);
}

bool ProjectFileCheck::IsSafeToParse(const QByteArray& bytes)
{
    if (!IsSafeToRead(bytes))
        return false;
    QXmlStreamReader reader(bytes);
    // As the document parser reads a file: names as written, no namespaces.
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > MaxDepth)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::DTD:
            if (HasInternalSubset(reader.text().toString()))
                return false;
            break;
        default:
            break;
        }
    }
    return !reader.hasError();
}

bool ProjectFileCheck::HasInternalSubset(const QString& declaration)
{
    QChar quote;
    for (const QChar c : declaration) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            return true;
        }
    }
    return false;
}
