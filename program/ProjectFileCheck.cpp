#include "program/ProjectFileCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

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
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

bool ProjectFileCheck::IsSafeToParse(const QByteArray& bytes)
{
    QXmlStreamReader reader(bytes);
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
    return !reader.hasError() || IsSafeByPlainScan(bytes);
}

namespace {

// The index of the end of a markup construct that starts at `from`: of the
// first '>' outside quotes; -1 when there is none.
int EndOfMarkup(const QByteArray& bytes, int from)
{
    char quote = 0;
    for (int i = from; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return -1;
}

} // namespace

bool ProjectFileCheck::IsSafeByPlainScan(const QByteArray& bytes)
{
    // Constructs whose content holds no elements, by their opening and
    // closing texts.
    static const struct
    {
        const char* open;
        const char* close;
    } skipped[] = { { "<!--", "-->" }, { "<![CDATA[", "]]>" }, { "<?", "?>" } };
    int depth = 0;
    int i = bytes.indexOf('<');
    while (i >= 0) {
        int end = -1;
        bool handled = false;
        for (const auto& construct : skipped) {
            if (bytes.mid(i, int(qstrlen(construct.open))) == construct.open) {
                const int close = bytes.indexOf(construct.close, i + int(qstrlen(construct.open)));
                end = close < 0 ? -1 : close + int(qstrlen(construct.close)) - 1;
                handled = true;
                break;
            }
        }
        if (!handled) {
            end = EndOfMarkup(bytes, i + 1);
            const QByteArray markup = bytes.mid(i, end < 0 ? -1 : end - i + 1);
            if (markup.startsWith("<!")) {
                if (HasInternalSubset(QString::fromUtf8(markup)))
                    return false;
            } else if (markup.startsWith("</")) {
                --depth;
            } else if (!markup.endsWith("/>") && ++depth > MaxDepth) {
                return false;
            }
        }
        if (end < 0)
            return true;
        i = bytes.indexOf('<', end + 1);
    }
    return true;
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
