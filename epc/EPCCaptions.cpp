#include "epc/EPCCaptions.h"

#include <QGuiApplication>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>

#include <mutex>
#include <utility>

namespace {

// A face of the built-in family at that size, registered before it is made.
// It starts from a font of its own, not the application's, so that nothing
// the desktop sets on its font (a style name, a stretch) reaches it. The
// hinting is set as well: full hinting, which a font configuration or a
// desktop may choose, rounds every advance to whole pixels and so changes
// the texts' widths; vertical hinting keeps the font's own advances.
//
// The points are points at 96 dots per inch in the scene's units, not at the
// resolution that the screen or the desktop tells Qt (QT_FONT_DPI, Xft.dpi):
// a font sized in points takes its pixels from that resolution, and the texts
// would grow past the room that the built-in scheme leaves them. So the font
// is sized in pixels, as many as Qt gives those points at 96 dots per inch
// (it rounds the pixel size of a font in points to a whole one: 16 points
// are 21 px, 20 points 27 px). The documents that lay the texts out have no
// paint device, so nothing else of their layout follows the resolution.
QFont BuiltInFont(EPCBuiltInFace face, int points)
{
    EPCRegisterBuiltInFonts();
    QFont font(EPCBuiltInFamily());
    font.setPixelSize(qRound(points * 96 / 72.0));
    font.setWeight(face == EPCBuiltInFace::Bold ? QFont::Bold : QFont::Normal);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

// Once for each face: a warning where the font would be another than the
// built-in file, since the built-in scheme leaves room for the built-in
// font's texts only. Without a QGuiApplication no font resolves, and nothing
// is checked yet.
void WarnOnceUnlessBuiltIn(std::once_flag* once, const QFont& font, EPCBuiltInFace face, const char* what)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    std::call_once(*once, [&] {
        const QString found = EPCFontOtherThanBuiltIn(font, face);
        if (!found.isEmpty())
            qWarning("The diagram's %s font is not the built-in %s (found %s): texts may touch routes.", what,
                     qPrintable(EPCBuiltInFaceName(face)), qPrintable(found));
    });
}

} // namespace

QFont EPCCaptionFont()
{
    static std::once_flag checked;
    const QFont font = BuiltInFont(EPCBuiltInFace::Bold, 16);
    WarnOnceUnlessBuiltIn(&checked, font, EPCBuiltInFace::Bold, "caption");
    return font;
}

QFont EPCLabelFont()
{
    static std::once_flag checked;
    const QFont font = BuiltInFont(EPCBuiltInFace::Regular, 20);
    WarnOnceUnlessBuiltIn(&checked, font, EPCBuiltInFace::Regular, "label");
    return font;
}

namespace {

// The texts that the diagram writes in the face, and their font.
std::pair<const char*, QFont> DiagramText(EPCBuiltInFace face)
{
    switch (face) {
    case EPCBuiltInFace::Regular:
        return { "label", EPCLabelFont() };
    case EPCBuiltInFace::Bold:
        return { "caption", EPCCaptionFont() };
    }
    return { "unknown", QFont() };
}

} // namespace

QStringList EPCDiagramFontsOtherThanBuiltIn()
{
    QStringList faults;
    for (EPCBuiltInFace face : EPCBuiltInFaces()) {
        const auto text = DiagramText(face);
        const QString found = EPCFontOtherThanBuiltIn(text.second, face);
        if (!found.isEmpty())
            faults << QStringLiteral("the %1 font is not the built-in %2 (found %3)")
                          .arg(QLatin1String(text.first), EPCBuiltInFaceName(face), found);
    }
    return faults;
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
