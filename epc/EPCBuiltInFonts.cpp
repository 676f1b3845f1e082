#include "epc/EPCBuiltInFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>
#include <QResource>
#include <QtEndian>

// The fonts are resources of the library (and of the scheme generator),
// which a static library must register before the first one is read.
static bool RegisterFontResources()
{
    Q_INIT_RESOURCE(fonts);
    return true;
}

namespace {

const char* ResourcePath(EPCBuiltInFace face)
{
    return face == EPCBuiltInFace::Bold ? ":/fonts/DejaVuSans-Bold" : ":/fonts/DejaVuSans";
}

// The font file as compiled in. The resources are stored uncompressed, so the
// bytes are the program's own, not a copy, and they live as long as it does.
QByteArray FileData(EPCBuiltInFace face)
{
    static const bool resources = RegisterFontResources();
    Q_UNUSED(resources);
    return QResource(QString::fromLatin1(ResourcePath(face))).uncompressedData();
}

bool RegisterAll()
{
    bool taken = true;
    for (EPCBuiltInFace face : EPCBuiltInFaces())
        taken = QFontDatabase::addApplicationFontFromData(FileData(face)) >= 0 && taken;
    return taken;
}

// The font's revision from its "head" table (a 16.16 fixed-point number
// after the table's version).
QString Revision(const QByteArray& head)
{
    if (head.size() < 8)
        return QStringLiteral("unknown");
    const qint32 fixed = qFromBigEndian<qint32>(head.constData() + 4);
    return QString::number(fixed / 65536.0, 'f', 3);
}

QString Describe(const QRawFont& font)
{
    return QStringLiteral("%1 %2, revision %3").arg(font.familyName(), font.styleName(), Revision(font.fontTable("head")));
}

bool SameTables(const QRawFont& a, const QRawFont& b)
{
    for (const char* table : { "head", "name" }) {
        const QByteArray data = a.fontTable(table);
        if (data.isEmpty() || data != b.fontTable(table))
            return false;
    }
    return true;
}

} // namespace

const QVector<EPCBuiltInFace>& EPCBuiltInFaces()
{
    static const QVector<EPCBuiltInFace> faces { EPCBuiltInFace::Regular, EPCBuiltInFace::Bold };
    return faces;
}

QString EPCBuiltInFamily()
{
    return QStringLiteral("DejaVu Sans");
}

QString EPCBuiltInFaceName(EPCBuiltInFace face)
{
    return face == EPCBuiltInFace::Bold ? EPCBuiltInFamily() + QStringLiteral(" Bold") : EPCBuiltInFamily();
}

bool EPCRegisterBuiltInFonts()
{
    // The font database exists with the platform integration only: without
    // a QGuiApplication nothing is registered, and a later call tries again.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    static const bool registered = RegisterAll();
    return registered;
}

QString EPCFontOtherThanBuiltIn(const QFont& font, EPCBuiltInFace face)
{
    // Where the machine has no font at all that could stand for this one, Qt
    // draws boxes with a font of no name.
    const QRawFont resolved = QRawFont::fromFont(font);
    if (!resolved.isValid() || resolved.familyName().isEmpty())
        return QStringLiteral("no font at all");
    const QRawFont builtIn(FileData(face), resolved.pixelSize());
    if (SameTables(resolved, builtIn))
        return QString();
    const QString found = Describe(resolved);
    // Another copy of the same family and revision still differs somewhere.
    return builtIn.isValid() && found == Describe(builtIn) ? found + QStringLiteral(", from another file than the built-in one") : found;
}
