#ifndef TARNEL_EPC_EPCCAPTIONS_H
#define TARNEL_EPC_EPCCAPTIONS_H

#include <QFont>
#include <QString>

class QTextDocument;

// The texts of the diagram as its pictures lay them out. The scheme
// generator measures captions and labels with these very functions, so the
// layout it plans leaves room for what the scene draws.

// A node's caption: the default font, 16 point, bold.
QFont EPCCaptionFont();
// A flow's label: the default font, 20 point.
QFont EPCLabelFont();

// Fills a node caption's document with the text, in place of what it held,
// each line centred across the document's width. The text starts at the top
// of the picture and takes no padding above or below, so three lines fit on
// the 80-pixel picture; the padding at the sides stays, and with it the
// lines' wrapping.
void EPCFillCaption(QTextDocument* document, const QString& text);

// A whole caption as a node picture shows it: font, width, text.
void EPCLayOutCaption(QTextDocument* document, const QString& text, qreal width);

// A label as a flow picture shows it: font and text (in place of what the
// document held), unwrapped.
void EPCLayOutLabel(QTextDocument* document, const QString& text);

#endif
