#ifndef TARNEL_TOOLS_MAKE_SCHEME_WRITER_H
#define TARNEL_TOOLS_MAKE_SCHEME_WRITER_H

// Writes what the generator made: the scheme document, and its model of
// the diagram, which the read-back compares with the scene built from the
// document (tools/check_scheme.cpp) and which shows the layout's geometry
// for a look by hand.
#include <QIODevice>
#include <QMap>
#include <QString>
#include <QStringList>

#include "tools/make_scheme_walk.h"

namespace scheme {

// The scheme document: the items in table order, each with its links.
// False when the device refuses the writing.
bool WriteDocument(QIODevice* device, const Table& t, const QMap<QString, Record>& records);

// The generator's model of the diagram, one line per picture ("picture
// NAME TYPE X Y W H"), route ("route SOURCE TARGET information|control X0
// Y0 X1 Y1 ...", its points from its start to its arrow's tip) and branch
// label ("label SOURCE TARGET X Y W H"). False when the device refuses the
// writing.
bool WriteModel(QIODevice* device, const Table& t);

} // namespace scheme

#endif
