#include "program/ProjectFileCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <initializer_list>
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

// The text of a file as code units, without its byte order mark: bytes for
// UTF-8, where every character of the markup is one byte that no other
// character's bytes contain, pairs of bytes for UTF-16.
struct Units
{
    const uchar* data = nullptr;
    int count = 0;
    bool wide = false;
    bool bigEndian = false;

    ushort At(int i) const
    {
        if (!wide)
            return data[i];
        const uchar first = data[2 * i], second = data[2 * i + 1];
        return bigEndian ? ushort(first << 8 | second) : ushort(second << 8 | first);
    }
    bool Has(int i, const char* text) const
    {
        for (; *text; ++text, ++i) {
            if (i >= count || At(i) != uchar(*text))
                return false;
        }
        return true;
    }
    // The first index from `from` on, before `to`, where the text starts;
    // -1 when none.
    int Find(int from, const char* text, int to = -1) const
    {
        for (int i = from; i < (to < 0 ? count : to); ++i) {
            if (Has(i, text))
                return i;
        }
        return -1;
    }
};

// The encodings taken: UTF-16 with a byte order mark, or in either byte
// order without one (the first character is then '<').
enum class Encoding { Utf8, Utf16, Utf16LittleEndian, Utf16BigEndian };

// The bytes as the XML readers take them: a byte order mark or the first
// character decides between UTF-8 and UTF-16. False for UTF-32, which the
// readers would take too.
bool UnitsOf(const QByteArray& bytes, Units& units, Encoding& encoding)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const int size = bytes.size();
    auto startsWith = [data, size](std::initializer_list<uchar> prefix) {
        int i = 0;
        for (const uchar byte : prefix) {
            if (i >= size || data[i++] != byte)
                return false;
        }
        return true;
    };
    if (startsWith({ 0, 0, 0xFE, 0xFF }) || startsWith({ 0xFF, 0xFE, 0, 0 }) || startsWith({ '<', 0, 0, 0 })
        || startsWith({ 0, 0, 0, '<' }))
        return false;
    int skipped = 0;
    encoding = Encoding::Utf8;
    if (startsWith({ 0xEF, 0xBB, 0xBF })) {
        skipped = 3;
    } else if (startsWith({ 0xFE, 0xFF }) || startsWith({ 0xFF, 0xFE })) {
        skipped = 2;
        encoding = Encoding::Utf16;
        units.bigEndian = data[0] == 0xFE;
    } else if (startsWith({ '<', 0 }) || startsWith({ 0, '<' })) {
        encoding = data[0] == 0 ? Encoding::Utf16BigEndian : Encoding::Utf16LittleEndian;
        units.bigEndian = data[0] == 0;
    }
    units.data = data + skipped;
    units.wide = encoding != Encoding::Utf8;
    units.count = units.wide ? (size - skipped) / 2 : size - skipped;
    return true;
}

// Whether the XML declaration, if there is one, names the encoding that the
// units are in, so that no reader changes its decoding on the way. Every
// "encoding" in the declaration counts, with the first quoted text after it,
// however a reader would pick its name; a declaration that does not end
// within its first kilobyte is no declaration of ours.
bool DeclaresOwnEncoding(const Units& units, Encoding detected)
{
    static const int LongestDeclaration = 1024;
    if (!units.Has(0, "<?xml"))
        return true;
    const int end = units.Find(5, "?>", LongestDeclaration);
    if (end < 0)
        return false;
    // The names that the readers take for the very decoding they started with.
    static const char* const names[] = { "utf-8", "utf-16", "utf-16le", "utf-16be" };
    const QLatin1String expected(names[int(detected)]);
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

// A plain pass over the markup, before any parser: false for a start tag
// with more than the allowed attributes (one '=' outside quotes each) or a
// document type declaration with an internal subset. Comments, CDATA
// sections and processing instructions are skipped as a parser skips them;
// markup that never ends runs to the end of the text. Each unit is looked
// at once.
bool MarkupWithinLimits(const Units& units)
{
    static const struct
    {
        const char* open;
        const char* close;
    } skipped[] = { { "<!--", "-->" }, { "<![CDATA[", "]]>" }, { "<?", "?>" } };
    for (int i = 0; i < units.count; ++i) {
        if (units.At(i) != '<')
            continue;
        bool skip = false;
        for (const auto& construct : skipped) {
            if (units.Has(i, construct.open)) {
                const int close = units.Find(i + int(qstrlen(construct.open)), construct.close);
                if (close < 0)
                    return true;
                i = close + int(qstrlen(construct.close)) - 1;
                skip = true;
                break;
            }
        }
        if (skip)
            continue;
        const bool declaration = i + 1 < units.count && units.At(i + 1) == '!';
        int equals = 0;
        ushort quote = 0;
        for (++i; i < units.count; ++i) {
            const ushort c = units.At(i);
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            } else if ((c == '[' && declaration) || (c == '=' && ++equals > ProjectFileCheck::MaxAttributes)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool ProjectFileCheck::IsSafeToRead(const QByteArray& bytes)
{
    Units units;
    Encoding detected;
    return bytes.size() <= MaxFileSize && UnitsOf(bytes, units, detected) && DeclaresOwnEncoding(units, detected)
        && MarkupWithinLimits(units);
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
