#ifndef TARNEL_EPC_EPCAUTOROUTES_H
#define TARNEL_EPC_EPCAUTOROUTES_H

#include <QPointF>
#include <QRectF>
#include <QVector>

// The points of an automatic route of the kind (1 to 4, EpcPathSpec's
// automatic kinds) from the picture at a to the picture at b, sizes as
// given: two to four points, whose last leg is the arrow. Empty for any
// other kind. Plain geometry, so that the scheme generator lays out and
// checks the very routes that the flow pictures draw.
QVector<QPointF> AutomaticRoute(int kind, const QRectF& a, const QRectF& b, double outOffset, double inOffset);

#endif
