#include "program/CallsDocumentLayout.h"

#include <QTextDocument>

CallsDocumentLayout::CallsDocumentLayout(QTextDocument* document)
    : QPlainTextDocumentLayout(document)
{
}

void CallsDocumentLayout::KeepWidth(qreal width)
{
    m_KeptWidth = width;
    // An editor that shows the document lays its scroll bars out anew.
    emit documentSizeChanged(documentSize());
}

QSizeF CallsDocumentLayout::documentSize() const
{
    QSizeF size = QPlainTextDocumentLayout::documentSize();
    if (m_KeptWidth > size.width())
        size.setWidth(m_KeptWidth);
    return size;
}

void CallsDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    // The lines and their widths are the text's and the font's: with either
    // changed, the width kept no longer belongs to the document.
    m_KeptWidth = 0;
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
}

qreal DocumentWidth(const QTextDocument* document)
{
    const QAbstractTextDocumentLayout* layout = document->documentLayout();
    return layout ? layout->documentSize().width() : 0;
}
