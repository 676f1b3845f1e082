#ifndef TARNEL_TOOLS_MAKE_SCHEME_WRITER_H
#define TARNEL_TOOLS_MAKE_SCHEME_WRITER_H

// Writes what the generator made: the scheme document, and the geometry of
// the built diagram for a look by hand.
#include <QIODevice>
#include <QMap>
#include <QString>
#include <QStringList>

#include "tools/make_scheme_walk.h"

namespace scheme {

// The scheme document: the items in table order, each with its links.
// False when the device refuses the writing.
bool WriteDocument(QIODevice* device, const Table& t, const QMap<QString, Record>& records);

// One line per picture, route and label of the built diagram.
void Dump(const QString& path, const Built& b, const QStringList& through);

} // namespace scheme

#endif
