#include "epc/EPCCaptions.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>

QFont EPCCaptionFont()
{
    QFont font;
    font.setPointSize(16);
    font.setWeight(75);
    return font;
}

QFont EPCLabelFont()
{
    QFont font;
    font.setPointSize(20);
    return font;
}

void EPCFillCaption(QTextDocument* document, const QString& text)
{
    // One edit: a document that is laid out already (a text item's own) is
    // laid out again once, at its end, not after each change.
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    frame.setTopMargin(0);
    frame.setBottomMargin(0);
    document->rootFrame()->setFrameFormat(frame);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    cursor.mergeBlockFormat(centred);
    cursor.endEditBlock();
}

void EPCLayOutCaption(QTextDocument* document, const QString& text, qreal width)
{
    document->setDefaultFont(EPCCaptionFont());
    document->setTextWidth(width);
    EPCFillCaption(document, text);
}

void EPCLayOutLabel(QTextDocument* document, const QString& text)
{
    document->setDefaultFont(EPCLabelFont());
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
}
