#ifndef TARNEL_PROGRAM_PROJECTFILETEXT_H
#define TARNEL_PROGRAM_PROJECTFILETEXT_H

#include <QByteArray>
#include <QtGlobal>

// The text of a project file as code units, without its byte order mark:
// bytes for UTF-8, where every character of the markup is one byte that no
// other character's bytes contain, pairs of bytes for UTF-16.
struct ProjectFileText
{
    // The encodings taken: UTF-8, UTF-16 with a byte order mark, or UTF-16
    // in either byte order without one (the first character is then '<').
    enum Encoding { Utf8, Utf16, Utf16LittleEndian, Utf16BigEndian };

    // The text of the bytes as the XML readers take it: a byte order mark or
    // the first character decides between UTF-8 and UTF-16. False for
    // UTF-32, which the readers would take too.
    static bool Of(const QByteArray& bytes, ProjectFileText& text);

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
    // Where unit i starts in the file's bytes.
    int ByteOf(int i) const { return skipped + (wide ? 2 * i : i); }
    // Whether the units are those of this machine's QChar.
    bool InNativeOrder() const { return wide && bigEndian == (Q_BYTE_ORDER == Q_BIG_ENDIAN); }

    const uchar* data = nullptr;
    int count = 0;
    bool wide = false;
    bool bigEndian = false;
    Encoding encoding = Utf8;
    // The bytes of the byte order mark.
    int skipped = 0;
};

// Walks the markup of the text once, as a parser reads a well-formed
// document: comments, CDATA sections and processing instructions are passed
// over, and every other '<' opens a tag that ends at the first '>' outside
// quotes; markup that never ends runs to the end of the text. Each unit is
// looked at once. The visitor hears, for each tag:
//   bool Tag(int at, bool declaration): its '<' is unit `at`; a declaration
//     begins with "<!";
//   bool Markup(ushort c): every unit of the tag outside quotes but its '<',
//     its '>' and the quotes;
//   bool Quoted(int name, int nameEnd, int from, int to): the quoted text
//     from unit `from` up to `to`, and the name that stands before the '='
//     before it (name and nameEnd -1 when there is none).
// A false answer ends the walk with false.
template <typename Visitor> bool ScanMarkup(const ProjectFileText& text, Visitor& visitor)
{
    static const struct
    {
        const char* open;
        const char* close;
    } skipped[] = { { "<!--", "-->" }, { "<![CDATA[", "]]>" }, { "<?", "?>" } };
    for (int i = 0; i < text.count; ++i) {
        if (text.At(i) != '<')
            continue;
        bool skip = false;
        for (const auto& construct : skipped) {
            if (text.Has(i, construct.open)) {
                const int close = text.Find(i + int(qstrlen(construct.open)), construct.close);
                if (close < 0)
                    return true;
                i = close + int(qstrlen(construct.close)) - 1;
                skip = true;
                break;
            }
        }
        if (skip)
            continue;
        if (!visitor.Tag(i, i + 1 < text.count && text.At(i + 1) == '!'))
            return false;
        // The word being read, the last one read, and the one before '='.
        int word = -1, last = -1, lastEnd = -1, name = -1, nameEnd = -1;
        for (++i; i < text.count; ++i) {
            const ushort c = text.At(i);
            if (c == '"' || c == '\'') {
                int close = i + 1;
                while (close < text.count && text.At(close) != c)
                    ++close;
                if (close < text.count && !visitor.Quoted(name, nameEnd, i + 1, close))
                    return false;
                i = close;
                word = name = nameEnd = -1;
                continue;
            }
            if (c == '>')
                break;
            if (!visitor.Markup(c))
                return false;
            const bool separates = c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '=' || c == '/';
            if (!separates) {
                word = word < 0 ? i : word;
                continue;
            }
            if (word >= 0) {
                last = word;
                lastEnd = i;
                word = -1;
            }
            if (c == '=') {
                name = last;
                nameEnd = lastEnd;
            }
        }
    }
    return true;
}

#endif
