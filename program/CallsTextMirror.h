#ifndef TARNEL_PROGRAM_CALLSTEXTMIRROR_H
#define TARNEL_PROGRAM_CALLSTEXTMIRROR_H

#include <QString>
#include <QVector>

class CallsModel;
class CallsModelItem;
class QTextDocument;

// Keeps the call-list editor's document equal to the calls model's text, one
// line per top-level item. It remembers which items the document shows, so
// an update rewrites only the lines whose items changed: a step that moves
// the current call and a breakpoint toggle touch no text at all, and an edit
// of one line rewrites that line, however long the program is.
class CallsTextMirror
{
public:
    CallsTextMirror(QTextDocument* document, const CallsModel* model);

    // Sets the whole document from the model.
    void Rebuild();
    // Rewrites the lines that differ between the items shown and the model's
    // items now. Items are told apart by identity: a changed line is always a
    // new item (the model's items never change their text).
    void Update();

private:
    // Replaces the shown lines first .. first + oldCount - 1 by the model's
    // lines first .. first + newCount - 1.
    void ReplaceLines(int first, int oldCount, int newCount);
    QString LinesText(int first, int count) const;

    QTextDocument* m_Document;
    const CallsModel* m_Model;
    // The items whose lines the document shows, in line order. Shares the
    // model's list until the model changes it; only compared, never used.
    QVector<CallsModelItem*> m_Shown;
};

#endif
