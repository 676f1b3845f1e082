#ifndef TARNEL_PROGRAM_PROJECTFILECHECK_H
#define TARNEL_PROGRAM_PROJECTFILECHECK_H

#include <QByteArray>
#include <QString>

// What a project file must pass before the DOM parser sees it. The DOM
// parser recurses once per nesting level (a few tens of thousands of levels
// overflow the stack) and expands entities without limit (nested entity
// declarations exhaust the memory), and reading anything but a regular file
// may never end (a named pipe blocks, a device gives bytes for ever). A file
// that fails counts as unreadable.
class ProjectFileCheck
{
public:
    // The project format nests four levels; this leaves room for what a
    // reader skips.
    static const int MaxDepth = 16;

    // Reads the whole file; false, with nothing read, when it is not a
    // regular file or cannot be read.
    static bool ReadRegularFile(const QString& fileName, QByteArray& bytes);

    // A quick streaming pass: false when elements nest deeper than MaxDepth
    // or a document type declaration has an internal subset. Whether the
    // text is well-formed is left to the DOM parser.
    static bool IsSafeToParse(const QByteArray& bytes);

private:
    // The same checks made on the bytes as plainly as possible, for a text
    // that the streaming reader gives up on (it is stricter than the DOM
    // parser, about character references for one), so that nothing after
    // the point where it stopped goes to the DOM parser unchecked. It may
    // count too deep, never too shallow.
    static bool IsSafeByPlainScan(const QByteArray& bytes);
    // Whether a document type declaration, as written, holds an internal
    // subset: a '[' outside the quoted identifiers.
    static bool HasInternalSubset(const QString& declaration);
};

#endif
