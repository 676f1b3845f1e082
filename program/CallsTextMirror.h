#ifndef TARNEL_PROGRAM_CALLSTEXTMIRROR_H
#define TARNEL_PROGRAM_CALLSTEXTMIRROR_H

#include <QString>
#include <QVector>

#include <memory>

class CallsModel;
class CallsModelItem;
class QPlainTextEdit;
class QTextDocument;

// Keeps the call-list editor's document equal to the calls model's text, one
// line per top-level item. It remembers which items the document shows, so
// an update rewrites only the lines whose items changed, however long the
// program is. Items are told apart by identity: the model's items never
// change their text, a changed line is always another item. The documents
// it gives the editor belong to the editor, as its children.
class CallsTextMirror
{
public:
    // Gives the editor a document of its own.
    CallsTextMirror(QPlainTextEdit* editor, const CallsModel* model);

    // Another whole program is shown in two steps, so that the document
    // shown before can be shown again as it was and nothing is laid out
    // for lines that nobody looks at. Prepare makes, while the editor shows
    // another, an empty document and the lines of the items that the model
    // is about to hold, and lays out the lines of the document shown, which
    // showing it again then lays out no more. Once the model holds the
    // text's items, Show gives the editor the new document while it is
    // still empty (an editor given a document lays out every line it holds)
    // and only then sets its lines; the text takes the document and the
    // items shown before in exchange. Should the model take those back,
    // ShowAgain shows that document again: nothing is made or written. A
    // text must not outlive the editor.
    struct Text
    {
        std::unique_ptr<QTextDocument> document;
        QString lines;
        QVector<CallsModelItem*> items;
        bool shown = false;
        // The width of the document shown before, as Show took it.
        qreal width = 0;
    };
    Text Prepare(const QVector<CallsModelItem*>& items) const;
    void Show(Text& text);
    void ShowAgain(Text& text);
    // Once a load that prepared a text is refused, the document shown still
    // holds the layout that Prepare made for each of its lines: they go, and
    // the lines in view are laid out again as they are painted. It may throw
    // std::bad_alloc; the document and its text stay as they are.
    void ReleaseLineLayouts();

    // Sets the whole document from the model.
    void Rebuild();
    // Rewrites the lines that differ between the items shown and the model's
    // items now; the caller knows that the lines before `from` are unchanged.
    void Update(int from = 0);
    // True when the model still holds the items shown, at least on the lines
    // from `from` to `to` (a step changes the program only on the lines it
    // reached).
    bool Unchanged(int from, int to) const;

private:
    // Replaces the shown lines first .. first + oldCount - 1 by the model's
    // lines first .. first + newCount - 1.
    void ReplaceLines(int first, int oldCount, int newCount);
    QString LinesText(int first, int count) const;
    static QString LinesText(const QVector<CallsModelItem*>& items, int first, int count);

    QTextDocument* Document() const;
    // The editor shows the text's document, the text takes the one shown.
    void Exchange(Text& text);

    QPlainTextEdit* m_Editor;
    const CallsModel* m_Model;
    // The items whose lines the document shows, in line order. Only
    // compared, never used. Made by Rebuild it is a list of its own, since
    // sharing the model's would have the model copy its list at its next
    // change; shown by a load it shares the list the model took in, which
    // the model then copies once, should the program change.
    QVector<CallsModelItem*> m_Shown;
    // The model's revision when the document was last made to show it.
    quint64 m_ShownRevision;
};

#endif
