#include "tools/make_scheme_writer.h"

#include <QFile>
#include <QTextStream>
#include <QXmlStreamWriter>

namespace scheme {

namespace {

void WriteLink(QXmlStreamWriter& writer, const Link& l)
{
    writer.writeEmptyElement(QStringLiteral("next"));
    writer.writeAttribute(QStringLiteral("direction"), l.direction);
    writer.writeAttribute(QStringLiteral("name"), l.name);
    writer.writeAttribute(QStringLiteral("paths"), l.paths);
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
    writer.writeEndDocument();
    return !writer.hasError();
}

void Dump(const QString& path, const Built& b, const QStringList& through)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    QTextStream s(&file);
    for (const QString& key : through)
        s << "through " << key << '\n';
    for (auto it = b.pictures.cbegin(); it != b.pictures.cend(); ++it)
        s << "node " << it.value().x << ' ' << it.value().y << ' ' << it.value().w << ' ' << it.value().h << ' ' << it.key() << '\n';
    for (const Built::Drawn& d : b.flows)
        for (const Polyline& line : d.layings) {
            s << (d.info ? "info" : "flow");
            for (const Point& p : line)
                s << ' ' << p.x << ' ' << p.y;
            s << ' ' << d.Key() << '\n';
            if (!d.begin.isEmpty()) {
                const Rect c = LabelRect(d.begin, line);
                s << "label " << c.x << ' ' << c.y << ' ' << c.w << ' ' << c.h << ' ' << d.begin << '\n';
            }
        }
}

} // namespace scheme
