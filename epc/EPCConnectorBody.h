#ifndef TARNEL_EPC_EPCCONNECTORBODY_H
#define TARNEL_EPC_EPCCONNECTORBODY_H

#include <QPointF>
#include <QRectF>

// The body of a connector's picture, as tools/make_icons.cpp draws it: a
// square standing on one corner in the middle of the picture, whose corners
// the picture's edges cut flat over the middle 12 pixels of each side. Plain
// geometry, so that the scheme generator lays out and checks the very
// routes that the flow pictures draw.

// How far the body's corners would reach from its middle, uncut: half the
// picture and half the flat (the square drawn, of side 65, reaches 45.96).
extern const qreal EPCConnectorBodyReach;

// Where a route that meets a side of a connector's picture at that point
// meets the body: the point itself on the flat of a corner, elsewhere the
// point of a slanted side straight in from it. A point on no side is
// returned as it is.
QPointF EPCConnectorBodyPoint(const QRectF& picture, const QPointF& onSide);

#endif
