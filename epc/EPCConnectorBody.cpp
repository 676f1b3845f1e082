#include "epc/EPCConnectorBody.h"

#include <QtMath>

const qreal EPCConnectorBodyReach = 40 + 6;

namespace {

bool Same(qreal a, qreal b)
{
    return qAbs(a - b) < 1e-6;
}

// How far in from a side the body begins, at a distance along that side
// from its middle.
qreal Inset(qreal fromMiddle, qreal halfSide)
{
    return qMax<qreal>(0, qAbs(fromMiddle) - (EPCConnectorBodyReach - halfSide));
}

} // namespace

QPointF EPCConnectorBodyPoint(const QRectF& picture, const QPointF& onSide)
{
    const QPointF middle = picture.center();
    // In from the left or right side by how far the point stands above or
    // below the middle, from the top or bottom side by how far it stands
    // beside it.
    const qreal fromSide = Inset(onSide.y() - middle.y(), picture.width() / 2);
    const qreal fromEnd = Inset(onSide.x() - middle.x(), picture.height() / 2);
    if (Same(onSide.x(), picture.left()))
        return onSide + QPointF(fromSide, 0);
    if (Same(onSide.x(), picture.right()))
        return onSide - QPointF(fromSide, 0);
    if (Same(onSide.y(), picture.top()))
        return onSide + QPointF(0, fromEnd);
    if (Same(onSide.y(), picture.bottom()))
        return onSide - QPointF(0, fromEnd);
    return onSide;
}
