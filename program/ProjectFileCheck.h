#ifndef TARNEL_PROGRAM_PROJECTFILECHECK_H
#define TARNEL_PROGRAM_PROJECTFILECHECK_H

#include <QByteArray>
#include <QString>

// What a project file must pass before a parser sees it. The DOM parser
// recurses once per nesting level (a few tens of thousands of levels
// overflow the stack) and expands entities without limit (nested entity
// declarations exhaust the memory); the streaming parser compares every
// attribute of an element with every other one (a hundred thousand
// attributes take minutes); reading anything but a regular file may never
// end (a named pipe blocks, a device gives bytes for ever), and a file of
// gigabytes takes several times its size in memory once decoded. A file
// that fails counts as unreadable. Every check is linear in the file's size.
class ProjectFileCheck
{
public:
    // The project format nests four levels; this leaves room for what a
    // reader skips.
    static const int MaxDepth = 16;
    // The format's elements have at most three attributes.
    static const int MaxAttributes = 64;
    static const qint64 MaxFileSize = 512 * 1024 * 1024;

    // Reads the whole file; false, with nothing read, when it is not a
    // regular file, is larger than MaxFileSize or cannot be read.
    static bool ReadRegularFile(const QString& fileName, QByteArray& bytes);

    // The checks made on the text before any parser reads it: at most
    // MaxFileSize bytes, UTF-8 or UTF-16 (the byte order mark, the first
    // bytes and the XML declaration agreeing), no element with more than
    // MaxAttributes attributes, no document type declaration with an
    // internal subset.
    static bool IsSafeToRead(const QByteArray& bytes);

    // IsSafeToRead, then a streaming pass over the decoded text that must
    // read it to its end without an error: false too when elements nest
    // deeper than MaxDepth. What the pass cannot read is not handed to a
    // parser that might see it otherwise.
    static bool IsSafeToParse(const QByteArray& bytes);

private:
    // Whether a document type declaration, as written, holds an internal
    // subset: a '[' outside the quoted identifiers.
    static bool HasInternalSubset(const QString& declaration);
};

#endif
