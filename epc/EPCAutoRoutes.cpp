// The four automatic routes of a flow between two placed pictures A (where
// the route starts) and B (where its arrow ends). Each is one to three legs,
// chosen by two position tests: A and B stand in one column, or in one row,
// when their positions differ by less than 10 along that axis. Some legs use
// A's size or the out offset where B's would be expected; the scheme's
// author places the pictures so that the arrows still land on them.
#include "epc/EPCAutoRoutes.h"

#include <QtMath>

#include "epc/EpcPathSpec.h"

namespace {

bool SameColumn(const QRectF& a, const QRectF& b)
{
    return qAbs(a.x() - b.x()) < 10;
}

bool SameRow(const QRectF& a, const QRectF& b)
{
    return qAbs(a.y() - b.y()) < 10;
}

// One vertical leg between A and B in one column, x along each one's width
// from its left side.
QVector<QPointF> StraightDown(const QRectF& a, const QRectF& b, qreal x)
{
    if (a.y() > b.y())
        return { { a.x() + x, a.y() }, { b.x() + x, b.y() + b.height() } };
    return { { a.x() + x, a.y() + a.height() }, { b.x() + x, b.y() } };
}

// One horizontal leg between A and B in one row, y down each one's height
// from its top.
QVector<QPointF> StraightAcross(const QRectF& a, const QRectF& b, qreal y)
{
    if (a.x() > b.x())
        return { { a.x(), a.y() + y }, { b.x() + b.width(), b.y() + y } };
    return { { a.x() + a.width(), a.y() + y }, { b.x(), b.y() + y } };
}

// Leave vertically, arrive horizontally.
QVector<QPointF> VerToHor(const QRectF& a, const QRectF& b, double out)
{
    const bool below = a.y() > b.y();
    if (SameColumn(a, b))
        return StraightDown(a, b, out * a.width());
    if (SameRow(a, b))
        return StraightAcross(a, b, out * a.height());
    const qreal x0 = a.x() + out * a.width();
    const qreal y0 = below ? a.y() : a.y() + a.height();
    if (a.x() > b.x()) {
        const qreal y1 = b.y() + out * b.height();
        return { { x0, y0 }, { x0, y1 }, { b.x() + b.width(), y1 } };
    }
    const qreal y1 = b.y() + out * a.height();
    return { { x0, y0 }, { x0, y1 }, { b.x(), y1 } };
}

// Leave horizontally, arrive vertically.
QVector<QPointF> HorToVer(const QRectF& a, const QRectF& b, double out, double in)
{
    const bool below = a.y() > b.y();
    if (SameColumn(a, b))
        return StraightDown(a, b, out * b.width());
    if (SameRow(a, b))
        return StraightAcross(a, b, out * b.height());
    const qreal y0 = a.y() + in * a.height();
    const qreal x0 = a.x() > b.x() ? a.x() : a.x() + a.width();
    const qreal x1 = b.x() + out * b.width();
    return { { x0, y0 }, { x1, y0 }, { x1, below ? b.y() + b.height() : b.y() } };
}

// Leave and arrive horizontally.
QVector<QPointF> HorToHor(const QRectF& a, const QRectF& b, double out, double in)
{
    if (SameRow(a, b))
        return StraightAcross(a, b, out * b.height());
    if (SameColumn(a, b)) {
        // A detour to the right, from the right end of A's top side.
        const qreal xd = a.x() + 2 * a.width() + qAbs(b.y() - a.y()) / 3;
        const qreal y1 = b.y() + out * b.height();
        return { { a.x() + a.width(), a.y() }, { xd, a.y() }, { xd, y1 }, { b.x() + b.width(), y1 } };
    }
    const qreal y0 = a.y() + in * a.height();
    const qreal y1 = b.y() + out * b.height();
    const qreal xm = a.x() + (b.x() + b.width() - a.x()) / 2;
    if (a.x() > b.x())
        return { { a.x(), y0 }, { xm, y0 }, { xm, y1 }, { b.x() + b.width(), y1 } };
    return { { a.x() + a.width(), y0 }, { xm, y0 }, { xm, y1 }, { b.x(), y1 } };
}

// Leave and arrive vertically.
QVector<QPointF> VerToVer(const QRectF& a, const QRectF& b, double out, double in)
{
    const bool below = a.y() > b.y();
    if (SameColumn(a, b)) {
        // Both ends at A's x.
        const qreal x = a.x() + out * a.width();
        if (below)
            return { { x, a.y() }, { x, b.y() + b.height() } };
        return { { x, a.y() + a.height() }, { x, b.y() } };
    }
    if (SameRow(a, b)) {
        // A detour over the top, leaving A's middle whatever the offsets.
        const qreal ym = a.y() - qAbs(b.x() - a.x()) / 6;
        const qreal x0 = a.x() + 0.5 * a.width();
        const qreal x1 = b.x() + out * b.width();
        return { { x0, a.y() }, { x0, ym }, { x1, ym }, { x1, b.y() } };
    }
    const qreal x0 = a.x() + in * a.width();
    const qreal x1 = b.x() + out * b.width();
    if (below) {
        const qreal ym = a.y() - (a.y() - (b.y() + b.height())) / 2;
        return { { x0, a.y() }, { x0, ym }, { x1, ym }, { x1, b.y() + b.height() } };
    }
    const qreal bottom = a.y() + a.height();
    const qreal ym = bottom + (b.y() - bottom) / 2;
    return { { x0, bottom }, { x0, ym }, { x1, ym }, { x1, b.y() } };
}

} // namespace

QVector<QPointF> AutomaticRoute(int kind, const QRectF& a, const QRectF& b, double outOffset, double inOffset)
{
    switch (kind) {
    case EpcPathSpec::AutoVerToHor:
        return VerToHor(a, b, outOffset);
    case EpcPathSpec::AutoHorToVer:
        return HorToVer(a, b, outOffset, inOffset);
    case EpcPathSpec::AutoHorToHor:
        return HorToHor(a, b, outOffset, inOffset);
    case EpcPathSpec::AutoVerToVer:
        return VerToVer(a, b, outOffset, inOffset);
    default:
        return {};
    }
}
