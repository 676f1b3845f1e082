#ifndef TARNEL_PROGRAM_CALLSDOCUMENTLAYOUT_H
#define TARNEL_PROGRAM_CALLSDOCUMENTLAYOUT_H

#include <QPlainTextDocumentLayout>
#include <QSizeF>

class QTextDocument;

// The layout of the call-list editor's documents: the plain-text layout,
// which can hold on to the width its document had. The plain-text layout
// knows the width of the lines it has laid out since it last laid them out
// anew, as the editor has it do whenever it shows the document again; until
// the widest line is laid out once more, the document would be no wider than
// the view, and the editor's horizontal scrolling would be lost.
class CallsDocumentLayout : public QPlainTextDocumentLayout
{
public:
    explicit CallsDocumentLayout(QTextDocument* document);

    // The document is at least that wide until its text or its font next
    // changes; 0 keeps no width. Its size is signalled as changed.
    void KeepWidth(qreal width);

    QSizeF documentSize() const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    qreal m_KeptWidth = 0;
};

// The width of the document as its layout gives it; 0 without a layout.
qreal DocumentWidth(const QTextDocument* document);

#endif
