#ifndef TARNEL_EPC_EPCCAPTIONS_H
#define TARNEL_EPC_EPCCAPTIONS_H

#include <QFont>
#include <QString>
#include <QStringList>

#include "epc/EPCBuiltInFonts.h"

class QTextDocument;

// The texts of the diagram as its pictures lay them out. The scheme
// generator measures captions and labels with these very functions, so the
// layout it plans leaves room for what the scene draws.

// A node's caption: the built-in DejaVu Sans Bold, 16 points at 96 dots per
// inch (21 px) whatever resolution the screen has.
QFont EPCCaptionFont();
// A flow's label: the built-in DejaVu Sans, 20 points at 96 dots per inch
// (27 px).
// Either registers the built-in fonts first, and warns once where the font
// resolves to another file than the built-in one.
QFont EPCLabelFont();

// One message for each built-in face whose diagram font (the label's in the
// regular face, the caption's in the bold one) resolves to another file than
// the built-in one: "the caption font is not the built-in DejaVu Sans Bold
// (found ...)". Every face of EPCBuiltInFaces() is checked; empty where all
// are the built-in files. The scheme generator refuses to run on any.
QStringList EPCDiagramFontsOtherThanBuiltIn();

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
