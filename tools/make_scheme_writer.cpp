/*
 * Writes the generator's two outputs for a table: the scheme document as XML and a plain-text
 * model of the diagram's geometry. WriteDocument puts the document type line on the device itself,
 * then lets an XML writer nest one item element per table entry, in table order, inside item_list
 * inside tarnel_scheme; each item's links become empty next elements. WriteModel writes one line
 * per picture and caption, then one route line per flow and a label line for each flow with a
 * branch name, every number at full double precision.
 */
#include "tools/make_scheme_writer.h"

#include <QTextStream>
#include <QXmlStreamWriter>

namespace scheme {

namespace {

void WriteLink(QXmlStreamWriter& writer, const Link& l)
{
    // A link is an empty element carrying only attributes; direction, name and paths are always
    // written, even when empty.
    writer.writeEmptyElement(QStringLiteral("next"));
    writer.writeAttribute(QStringLiteral("direction"), l.direction);
    writer.writeAttribute(QStringLiteral("name"), l.name);
    writer.writeAttribute(QStringLiteral("paths"), l.paths);
    // The offsets and the branch name are left out when empty, so a link without them has no such
    // attribute at all.
    if (!l.outOffset.isEmpty())
        writer.writeAttribute(QStringLiteral("out_offset"), l.outOffset);
    if (!l.inOffset.isEmpty())
        writer.writeAttribute(QStringLiteral("in_offset"), l.inOffset);
    if (!l.begin.isEmpty())
        writer.writeAttribute(QStringLiteral("flow_begin_name"), l.begin);
}

void WriteItem(QXmlStreamWriter& writer, const Record& r)
{
    writer.writeStartElement(QStringLiteral("item"));
    writer.writeAttribute(QStringLiteral("name"), r.name);
    writer.writeAttribute(QStringLiteral("type"), r.type);
    writer.writeAttribute(QStringLiteral("x"), r.x);
    writer.writeAttribute(QStringLiteral("y"), r.y);
    // An item's function attribute appears only when the record has one.
    if (!r.function.isEmpty())
        writer.writeAttribute(QStringLiteral("function"), r.function);
    for (const Link& l : r.links)
        WriteLink(writer, l);
    writer.writeEndElement();
}

} // namespace

bool WriteDocument(QIODevice* device, const Table& t, const QMap<QString, Record>& records)
{
    // The document type line, written ahead of the elements as it stands.
    const QByteArray documentType("<!DOCTYPE tarnel-scheme-file>");
    // No XML declaration is ever written (writeStartDocument is not called), so this line opens
    // the file; a short write stops here before any element.
    if (device->write(documentType) != documentType.size())
        return false;
    QXmlStreamWriter writer(device);
    writer.setCodec("UTF-8");
    // One element per line, one blank of indentation per level.
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(1);
    writer.writeStartElement(QStringLiteral("tarnel_scheme"));
    writer.writeStartElement(QStringLiteral("item_list"));
    for (const Item& item : t.items)
        WriteItem(writer, records[item.name]);
    // Closes every element still open, item_list and then tarnel_scheme.
    writer.writeEndDocument();
    return !writer.hasError();
}

namespace {

// Scene coordinates as the model writes them: exact, for the read-back
// compares them to a millionth.
QString Coordinates(const QVector<double>& values)
{
    QStringList texts;
    for (double v : values)
        texts << QString::number(v, 'g', 17);
    return texts.join(QLatin1Char(' '));
}

} // namespace

bool WriteModel(QIODevice* device, const Table& t)
{
    QTextStream s(device);
    for (const Item& item : t.items) {
        s << "picture " << item.name << ' ' << item.type << ' ' << Coordinates({ item.rect.x, item.rect.y, item.rect.w, item.rect.h }) << '\n';
        if (!item.IsConnector()) {
            // Connectors have no caption, so only the other items get a caption line after their
            // picture line.
            const Rect caption = item.Caption();
            s << "caption " << item.name << ' ' << Coordinates({ caption.x, caption.y, caption.w, caption.h }) << '\n';
        }
    }
    for (const Flow& flow : t.flows) {
        const Item& source = t.items[flow.source];
        const Item& target = t.items[flow.target];
        const QString ends = source.name + QLatin1Char(' ') + target.name;
        QVector<double> points;
        for (const Point& p : flow.route)
            points << p.x << p.y;
        // A flow counts as information when either of its ends is an information item; only when
        // neither is does it count as control.
        s << "route " << ends << ' ' << (source.IsInformation() || target.IsInformation() ? "information " : "control ")
          << Coordinates(points) << '\n';
        if (!flow.begin.isEmpty())
            s << "label " << ends << ' ' << Coordinates({ flow.label.x, flow.label.y, flow.label.w, flow.label.h }) << '\n';
    }
    s.flush();
    // Flushing first lets the status report a failed write of the buffered text.
    return s.status() == QTextStream::Ok;
}

} // namespace scheme
