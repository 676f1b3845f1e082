#ifndef TARNEL_TOOLS_MAKE_SCHEME_WALK_H
#define TARNEL_TOOLS_MAKE_SCHEME_WALK_H

// The scheme's records as the document holds them, and the diagram that the
// scene builds from them, built here the way the scene builds it.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include "tools/make_scheme_table.h"

namespace scheme {

struct Link
{
    QString direction, name, paths, outOffset, inOffset, begin;
};

struct Record
{
    QString name, type, x, y, function;
    QVector<Link> links;
};

// The links of each item: what it holds, control inputs first, then
// information inputs, then the rest, each group in table order.
QMap<QString, Record> MakeRecords(const Table& t);

struct Built
{
    QMap<QString, Rect> pictures;     // created items, by name
    struct Drawn
    {
        QString source, target, begin;
        Ends items;                   // source and target by their places in the table
        bool info = false;
        QVector<Polyline> layings;
        QString Key() const { return source + QLatin1Char('_') + target; }
    };
    QVector<Drawn> flows;
    int waits = 0;
    QStringList informationFirst;     // functions whose first input is an information flow
};

// The item of that name where the walk has put its picture.
Item Placed(const Table& t, const Built& b, const QString& name);

// Builds the diagram from the records exactly as the scene does: the records
// walked in name order, a first-in first-out work list, items waiting for
// automatic routes, every item placed at the end of the route that first
// reaches it. Fails when a route misses its pictures' outlines, an explicit
// route draws two arrows, an item waits for ever, is never placed or stands
// elsewhere than the table says.
Built Walk(const Table& t, const QMap<QString, Record>& records);

} // namespace scheme

#endif
