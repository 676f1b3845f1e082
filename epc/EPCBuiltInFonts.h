#ifndef TARNEL_EPC_EPCBUILTINFONTS_H
#define TARNEL_EPC_EPCBUILTINFONTS_H

#include <QFont>
#include <QString>
#include <QVector>

// The diagram's own fonts: DejaVu Sans and DejaVu Sans Bold, built into the
// program's resources (resources/fonts, with their licence), so that the
// scheme generator, the read-back check and the workbench lay out and draw
// captions and labels with the same files on every machine, whatever fonts
// it has installed and whatever font its desktop gives applications.

enum class EPCBuiltInFace { Regular, Bold };

// Every built-in face, as they are registered: the one list that the
// registration and the checks of the fonts go through.
const QVector<EPCBuiltInFace>& EPCBuiltInFaces();

// The family both faces are registered under: "DejaVu Sans".
QString EPCBuiltInFamily();
// The face as people name it: "DejaVu Sans" or "DejaVu Sans Bold".
QString EPCBuiltInFaceName(EPCBuiltInFace face);

// Registers every built-in face with the application's font database, the
// first time it is called while a QGuiApplication exists (once, from any
// thread); true where all were taken.
bool EPCRegisterBuiltInFonts();

// Empty where the font resolves to the built-in file of that face (their
// "head" and "name" tables are equal, so another copy or version of the
// family does not pass); otherwise the font it resolves to, for a message:
// its family, style and revision ("Liberation Sans Bold, revision 2.012").
QString EPCFontOtherThanBuiltIn(const QFont& font, EPCBuiltInFace face);

#endif
