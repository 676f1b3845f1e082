// Draws the 32x32 icons of the workbench (the call-list editor's toolbar and
// margin, the main window's actions, its window icon and status lamps) and
// the start-up picture into PNG files. Run once through tools/make_icons.sh;
// the PNGs are committed in resources/icons32/ and resources/images/ and
// listed in resources/tarnel.qrc.
//
// Every picture is one row of the tables at the bottom: a file name (and, for
// the larger pictures, a size) and a drawing function. The shared motifs (a
// list of program lines, arrows, braces, a plus and a cross, a page, a disk,
// a lamp, a smooth-shaded triangle) are the helpers above them.
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <QVector>

#include <cmath>
#include <functional>

namespace {

const QColor Outline(40, 48, 60);
const QColor LineGray(120, 130, 145);
const QColor PaperTop(255, 255, 255);
const QColor PaperBottom(226, 232, 240);

// A linear fill from one colour at `from` to another at `to`.
QLinearGradient Blend(const QPointF& from, const QPointF& to, const QColor& start, const QColor& end)
{
    QLinearGradient blend(from, to);
    blend.setColorAt(0, start);
    blend.setColorAt(1, end);
    return blend;
}

// A radial fill from one colour at the centre to another at the radius.
QRadialGradient RadialBlend(const QPointF& centre, qreal radius, const QColor& start, const QColor& end)
{
    QRadialGradient blend(centre, radius);
    blend.setColorAt(0, start);
    blend.setColorAt(1, end);
    return blend;
}

// A solid pen with round caps and joins.
QPen RoundPen(const QColor& colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A closed outline through the points, in order.
QPainterPath Polygon(const QVector<QPointF>& points)
{
    QPainterPath path;
    for (const QPointF& point : points) {
        if (path.elementCount() == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

// Fills the path with the brush and outlines it with the pen.
void FillPath(QPainter& p, const QPainterPath& path, const QPen& pen, const QBrush& brush)
{
    p.setPen(pen);
    p.setBrush(brush);
    p.drawPath(path);
}

// Fills the rectangle with round corners of the radius with the brush and
// outlines it with the pen.
void FillRoundedRect(QPainter& p, const QRectF& rect, qreal radius, const QPen& pen, const QBrush& brush)
{
    p.setPen(pen);
    p.setBrush(brush);
    p.drawRoundedRect(rect, radius, radius);
}

// A sheet of paper with program lines on it, filling the given rectangle.
void DrawListSheet(QPainter& p, const QRectF& r, int lines = 4)
{
    const QLinearGradient paper = Blend(r.topLeft(), r.bottomLeft(), PaperTop, PaperBottom);
    FillRoundedRect(p, r, 2.5, QPen(Outline, 1.2), paper);
    p.setPen(QPen(LineGray, 2.0, Qt::SolidLine, Qt::RoundCap));
    const qreal step = (r.height() - 6) / lines;
    for (int i = 0; i < lines; ++i) {
        const qreal y = r.top() + 4.5 + i * step;
        const qreal right = r.right() - 3.5 - ((i % 2) ? 4 : 0);
        p.drawLine(QPointF(r.left() + 3.5, y), QPointF(right, y));
    }
}

// A round badge (plus, cross) with a glossy fill.
void DrawBadge(QPainter& p, const QPointF& centre, qreal radius, const QColor& colour)
{
    const QRadialGradient fill = RadialBlend(centre - QPointF(radius / 3, radius / 3), radius * 1.4,
        colour.lighter(150), colour.darker(115));
    p.setPen(QPen(colour.darker(160), 1.2));
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
}

void DrawPlus(QPainter& p, const QPointF& c, qreal half)
{
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() - half, c.y()), QPointF(c.x() + half, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - half), QPointF(c.x(), c.y() + half));
}

void DrawCross(QPainter& p, const QPointF& c, qreal half, const QColor& colour, qreal width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() - half, c.y() - half), QPointF(c.x() + half, c.y() + half));
    p.drawLine(QPointF(c.x() - half, c.y() + half), QPointF(c.x() + half, c.y() - half));
}

// A thick block arrow pointing up, inside the rectangle; flipped points down.
void DrawVerticalArrow(QPainter& p, const QRectF& r, bool down, const QColor& colour)
{
    const qreal cx = r.center().x();
    const qreal shaft = r.width() * 0.2;
    const qreal headHeight = r.height() * 0.48;
    QPainterPath arrow = Polygon({
        QPointF(cx, r.top()), QPointF(r.right(), r.top() + headHeight),
        QPointF(cx + shaft, r.top() + headHeight), QPointF(cx + shaft, r.bottom()),
        QPointF(cx - shaft, r.bottom()), QPointF(cx - shaft, r.top() + headHeight),
        QPointF(r.left(), r.top() + headHeight)
    });
    if (down) {
        QTransform flip;
        flip.translate(0, r.top() + r.bottom());
        flip.scale(1, -1);
        arrow = flip.map(arrow);
    }
    const QLinearGradient fill = Blend(r.topLeft(), r.topRight(), colour.lighter(140), colour.darker(110));
    FillPath(p, arrow, RoundPen(colour.darker(170), 1.3), fill);
}

// A block arrow pointing right along the line y = middle: a shaft from x =
// tail to x = head, shaftHalf above and below the line, then the head,
// headHalf above and below the line, out to its point at x = tip.
QPainterPath RightArrow(qreal tail, qreal head, qreal tip, qreal middle, qreal shaftHalf, qreal headHalf)
{
    return Polygon({ QPointF(tail, middle - shaftHalf), QPointF(head, middle - shaftHalf),
                     QPointF(head, middle - headHalf), QPointF(tip, middle), QPointF(head, middle + headHalf),
                     QPointF(head, middle + shaftHalf), QPointF(tail, middle + shaftHalf) });
}

// A curly brace between top and bottom at x; opening faces right.
QPainterPath Brace(qreal x, qreal top, qreal bottom, bool opening)
{
    const qreal mid = (top + bottom) / 2;
    const qreal d = opening ? 1 : -1;
    QPainterPath path;
    path.moveTo(x + 4 * d, top);
    path.cubicTo(x, top, x + 0.5 * d, top + 3, x + 0.5 * d, top + 6);
    path.lineTo(x + 0.5 * d, mid - 3);
    path.cubicTo(x + 0.5 * d, mid - 1, x - 1.5 * d, mid, x - 2.5 * d, mid);
    path.cubicTo(x - 1.5 * d, mid, x + 0.5 * d, mid + 1, x + 0.5 * d, mid + 3);
    path.lineTo(x + 0.5 * d, bottom - 6);
    path.cubicTo(x + 0.5 * d, bottom - 3, x, bottom, x + 4 * d, bottom);
    return path;
}

void DrawBraces(QPainter& p, qreal left, qreal right, qreal top, qreal bottom, const QColor& colour)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(RoundPen(colour, 2.4));
    p.drawPath(Brace(left, top, bottom, true));
    p.drawPath(Brace(right, top, bottom, false));
}

// ------------------------------------------------------------------ icons

void DrawAddAfter(QPainter& p)
{
    DrawListSheet(p, QRectF(2.5, 2.5, 21, 24));
    DrawBadge(p, QPointF(23, 23), 7.5, QColor(46, 160, 67));
    DrawPlus(p, QPointF(23, 23), 4);
}

void DrawRemove(QPainter& p)
{
    DrawListSheet(p, QRectF(2.5, 2.5, 21, 24));
    DrawBadge(p, QPointF(23, 23), 7.5, QColor(210, 45, 45));
    DrawCross(p, QPointF(23, 23), 3, Qt::white, 2.6);
}

// A pencil lying along the given angle, its body centred near the point.
void DrawPencil(QPainter& p, const QPointF& at, qreal angle)
{
    p.save();
    p.translate(at);
    p.rotate(angle);
    const QRectF body(-10, -3.2, 17, 6.4);
    const QLinearGradient wood = Blend(body.topLeft(), body.bottomLeft(),
        QColor(255, 214, 90), QColor(230, 150, 20));
    p.setPen(QPen(QColor(120, 70, 10), 1.1));
    p.setBrush(wood);
    p.drawRect(body);
    p.setBrush(QColor(240, 130, 150));
    p.drawRect(QRectF(7, -3.2, 3.5, 6.4));
    const QPainterPath tip = Polygon({ QPointF(-10, -3.2), QPointF(-15.5, 0), QPointF(-10, 3.2) });
    p.setBrush(QColor(245, 222, 180));
    p.drawPath(tip);
    p.setBrush(Outline);
    p.setPen(Qt::NoPen);
    const QPainterPath lead = Polygon({ QPointF(-13.4, -1.2), QPointF(-15.5, 0), QPointF(-13.4, 1.2) });
    p.drawPath(lead);
    p.restore();
}

void DrawChange(QPainter& p)
{
    DrawListSheet(p, QRectF(2.5, 2.5, 21, 24));
    // A pencil lying diagonally over the sheet.
    DrawPencil(p, QPointF(21, 18), -45);
}

void DrawWrite(QPainter& p)
{
    // A one-line text field with typed characters and a caret.
    const QRectF field(1.5, 8.5, 29, 15);
    const QLinearGradient fill = Blend(field.topLeft(), field.bottomLeft(), Qt::white, QColor(232, 238, 246));
    FillRoundedRect(p, field, 3, QPen(QColor(50, 100, 170), 1.4), fill);
    // "f( );" as strokes: an f, a pair of brackets and a semicolon.
    p.setPen(RoundPen(Outline, 1.7));
    p.setBrush(Qt::NoBrush);
    QPainterPath f;
    f.moveTo(8.5, 12);
    f.cubicTo(6.5, 11.5, 6, 13, 6, 14.5);
    f.lineTo(6, 20.5);
    p.drawPath(f);
    p.drawLine(QPointF(4.5, 15.5), QPointF(8.5, 15.5));
    QPainterPath open;
    open.moveTo(12.5, 12);
    open.cubicTo(10, 14.5, 10, 18.5, 12.5, 21);
    p.drawPath(open);
    QPainterPath close;
    close.moveTo(16, 12);
    close.cubicTo(18.5, 14.5, 18.5, 18.5, 16, 21);
    p.drawPath(close);
    p.drawPoint(QPointF(21, 15.5));
    p.drawLine(QPointF(21, 19.5), QPointF(20.2, 21.5));
    // The caret.
    p.setPen(QPen(QColor(50, 100, 170), 1.6));
    p.drawLine(QPointF(25.5, 11.5), QPointF(25.5, 20.5));
}

void DrawUp(QPainter& p)
{
    DrawVerticalArrow(p, QRectF(5, 2.5, 22, 27), false, QColor(40, 110, 200));
}

void DrawDown(QPainter& p)
{
    DrawVerticalArrow(p, QRectF(5, 2.5, 22, 27), true, QColor(40, 110, 200));
}

// The four program lines that the region icons gather or let out.
void DrawRegionLines(QPainter& p)
{
    p.setPen(QPen(LineGray, 2.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        const qreal y = 9.5 + i * 4.5;
        p.drawLine(QPointF(11, y), QPointF(21 - (i % 2) * 3, y));
    }
}

void DrawRegion(QPainter& p)
{
    // Program lines gathered between braces.
    DrawRegionLines(p);
    DrawBraces(p, 7, 25, 4, 28, QColor(120, 60, 170));
}

void DrawUnregion(QPainter& p)
{
    // Braces pulled apart, with the lines let out between them.
    DrawRegionLines(p);
    DrawBraces(p, 4, 28, 4, 28, QColor(170, 150, 195));
    DrawCross(p, QPointF(24.5, 25), 3.2, QColor(200, 50, 50), 2.4);
}

void DrawBreakpoint(QPainter& p)
{
    const QPointF centre(16, 16);
    QRadialGradient fill(QPointF(12, 11), 17);
    fill.setColorAt(0, QColor(255, 130, 120));
    fill.setColorAt(0.55, QColor(215, 30, 30));
    fill.setColorAt(1, QColor(140, 10, 10));
    p.setPen(QPen(QColor(110, 0, 0), 1.5));
    p.setBrush(fill);
    p.drawEllipse(centre, 13, 13);
    // A soft highlight.
    const QRadialGradient shine = RadialBlend(QPointF(12, 10), 7,
        QColor(255, 255, 255, 170), QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(QPointF(12, 10), 7, 5);
}

void DrawNextCall(QPainter& p)
{
    // The debugger's "next to run" arrow, pointing right at the line.
    const QPainterPath arrow = RightArrow(2.5, 16, 29.5, 16, 5, 12.5);
    const QLinearGradient fill = Blend(QPointF(0, 3), QPointF(0, 29),
        QColor(255, 240, 120), QColor(240, 170, 0));
    FillPath(p, arrow, RoundPen(QColor(120, 80, 0), 1.6), fill);
}

// ------------------------------------------------------------------ main window

// A triangle whose colour blends from one corner's colour to the next, as
// OpenGL's smooth shading draws it; each pixel is sampled 4 x 4 times so that
// the edges come out smooth. Returned as a picture of the given size.
QImage ShadedTriangle(const QSize& size, const QPointF (&corner)[3], const QColor (&colour)[3])
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QPointF& a = corner[0];
    const QPointF& b = corner[1];
    const QPointF& c = corner[2];
    const qreal area = (b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y());
    if (qFuzzyIsNull(area))
        return image;
    const int samples = 4;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            qreal r = 0, g = 0, bl = 0;
            int inside = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const qreal px = x + (sx + 0.5) / samples;
                    const qreal py = y + (sy + 0.5) / samples;
                    const qreal w0 = ((b.x() - px) * (c.y() - py) - (c.x() - px) * (b.y() - py)) / area;
                    const qreal w1 = ((c.x() - px) * (a.y() - py) - (a.x() - px) * (c.y() - py)) / area;
                    const qreal w2 = 1 - w0 - w1;
                    if (w0 < 0 || w1 < 0 || w2 < 0)
                        continue;
                    ++inside;
                    r += w0 * colour[0].redF() + w1 * colour[1].redF() + w2 * colour[2].redF();
                    g += w0 * colour[0].greenF() + w1 * colour[1].greenF() + w2 * colour[2].greenF();
                    bl += w0 * colour[0].blueF() + w1 * colour[1].blueF() + w2 * colour[2].blueF();
                }
            }
            if (inside == 0)
                continue;
            // Premultiplied: the colour sums already carry the coverage.
            const qreal n = samples * samples;
            image.setPixel(x, y, qRgba(qRound(255 * r / n), qRound(255 * g / n), qRound(255 * bl / n),
                                       qRound(255.0 * inside / n)));
        }
    }
    return image;
}

// A sheet of paper with its top right corner folded over.
void DrawPage(QPainter& p, const QRectF& r)
{
    const qreal fold = r.width() * 0.32;
    const QPainterPath page = Polygon({
        r.topLeft(), QPointF(r.right() - fold, r.top()), QPointF(r.right(), r.top() + fold), r.bottomRight(),
        r.bottomLeft()
    });
    const QLinearGradient paper = Blend(r.topLeft(), r.bottomLeft(), PaperTop, PaperBottom);
    FillPath(p, page, RoundPen(Outline, 1.2), paper);
    const QPainterPath corner = Polygon({
        QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
        QPointF(r.right(), r.top() + fold)
    });
    p.setBrush(QColor(200, 208, 220));
    p.drawPath(corner);
}

// A five-pointed star.
void DrawStar(QPainter& p, const QPointF& centre, qreal outer, const QColor& colour)
{
    QVector<QPointF> points;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = (i % 2) ? outer * 0.45 : outer;
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        points.append(QPointF(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle)));
    }
    const QPainterPath star = Polygon(points);
    const QRadialGradient fill = RadialBlend(centre - QPointF(outer / 3, outer / 3), outer * 1.5,
        colour.lighter(140), colour.darker(110));
    FillPath(p, star, RoundPen(colour.darker(170), 1.1), fill);
}

// A floppy disk filling the rectangle.
void DrawDisk(QPainter& p, const QRectF& r)
{
    const qreal u = r.width() / 26;
    const QLinearGradient body = Blend(r.topLeft(), r.bottomRight(), QColor(90, 140, 215), QColor(30, 70, 150));
    p.setPen(RoundPen(QColor(20, 40, 90), 1.2));
    p.setBrush(body);
    QPainterPath shape;
    shape.moveTo(r.left() + 2 * u, r.top());
    shape.lineTo(r.right() - 3.5 * u, r.top());
    shape.lineTo(r.right(), r.top() + 3.5 * u);
    shape.lineTo(r.right(), r.bottom() - 2 * u);
    shape.quadTo(r.right(), r.bottom(), r.right() - 2 * u, r.bottom());
    shape.lineTo(r.left() + 2 * u, r.bottom());
    shape.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - 2 * u);
    shape.lineTo(r.left(), r.top() + 2 * u);
    shape.quadTo(r.left(), r.top(), r.left() + 2 * u, r.top());
    p.drawPath(shape);
    // The metal shutter with its window.
    const QRectF shutter(r.left() + 6 * u, r.top(), 13 * u, 9 * u);
    const QLinearGradient metal = Blend(shutter.topLeft(), shutter.topRight(),
        QColor(235, 238, 242), QColor(160, 168, 180));
    p.setPen(QPen(QColor(70, 80, 95), 1.0));
    p.setBrush(metal);
    p.drawRect(shutter);
    p.setBrush(QColor(40, 60, 100));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(shutter.left() + 8 * u, shutter.top() + 1.6 * u, 3 * u, 5.6 * u));
    // The label.
    const QRectF label(r.left() + 4 * u, r.top() + 13 * u, 18 * u, 11 * u);
    p.setPen(QPen(QColor(70, 80, 95), 1.0));
    p.setBrush(QColor(250, 250, 245));
    p.drawRoundedRect(label, 1.2 * u, 1.2 * u);
    p.setPen(QPen(LineGray, 1.4 * u, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const qreal y = label.top() + 3 * u + i * 2.8 * u;
        p.drawLine(QPointF(label.left() + 2.5 * u, y), QPointF(label.right() - 2.5 * u - (i % 2) * 3 * u, y));
    }
}

// A glossy round lamp, as on a control panel.
void DrawLamp(QPainter& p, const QPointF& centre, qreal radius, const QColor& colour)
{
    QRadialGradient fill(centre - QPointF(radius * 0.35, radius * 0.4), radius * 1.35);
    fill.setColorAt(0, colour.lighter(170));
    fill.setColorAt(0.5, colour);
    fill.setColorAt(1, colour.darker(190));
    p.setPen(QPen(colour.darker(260), 1.4));
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
    const QRadialGradient shine = RadialBlend(centre - QPointF(radius * 0.3, radius * 0.45), radius * 0.55,
        QColor(255, 255, 255, 190), QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(centre - QPointF(radius * 0.3, radius * 0.45), radius * 0.55, radius * 0.4);
}

// A right-pointing play triangle.
void DrawPlay(QPainter& p, const QPointF& left, qreal width, qreal height, const QColor& colour)
{
    const QPainterPath play = Polygon({
        QPointF(left.x(), left.y() - height / 2), QPointF(left.x() + width, left.y()),
        QPointF(left.x(), left.y() + height / 2)
    });
    const QLinearGradient fill = Blend(QPointF(0, left.y() - height / 2), QPointF(0, left.y() + height / 2),
        colour.lighter(150), colour.darker(115));
    FillPath(p, play, RoundPen(colour.darker(170), 1.3), fill);
}

void DrawNewFile(QPainter& p)
{
    DrawPage(p, QRectF(5.5, 2.5, 19, 26));
    DrawStar(p, QPointF(23.5, 22.5), 8, QColor(245, 190, 20));
}

void DrawOpen(QPainter& p)
{
    // The back of the folder with its tab, a sheet in it, the front flap.
    const QPainterPath back = Polygon({
        QPointF(2.5, 26.5), QPointF(2.5, 7.5), QPointF(11, 7.5), QPointF(13.5, 10.5), QPointF(26.5, 10.5),
        QPointF(26.5, 26.5)
    });
    FillPath(p, back, RoundPen(QColor(130, 85, 10), 1.2), QColor(215, 160, 45));
    p.setPen(QPen(Outline, 1.0));
    p.setBrush(PaperTop);
    p.drawRect(QRectF(6.5, 5.5, 16, 12));
    const QPainterPath front = Polygon({
        QPointF(2.5, 26.5), QPointF(7, 14.5), QPointF(30.5, 14.5), QPointF(26.5, 26.5)
    });
    const QLinearGradient fill = Blend(QPointF(0, 14.5), QPointF(0, 26.5),
        QColor(255, 225, 120), QColor(235, 170, 40));
    FillPath(p, front, RoundPen(QColor(130, 85, 10), 1.2), fill);
}

void DrawSave(QPainter& p)
{
    DrawDisk(p, QRectF(3, 3, 26, 26));
}

void DrawSaveAs(QPainter& p)
{
    DrawDisk(p, QRectF(2, 2, 21, 21));
    DrawPencil(p, QPointF(23, 21), -45);
}

void DrawExit(QPainter& p)
{
    // An open door with an arrow leaving through it.
    p.setPen(RoundPen(Outline, 1.2));
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(QRectF(3.5, 2.5, 14, 27));
    const QPainterPath leaf = Polygon({
        QPointF(3.5, 2.5), QPointF(11.5, 5.5), QPointF(11.5, 31), QPointF(3.5, 29.5)
    });
    const QLinearGradient wood = Blend(QPointF(3.5, 0), QPointF(11.5, 0),
        QColor(200, 130, 60), QColor(140, 80, 30));
    p.setBrush(wood);
    p.drawPath(leaf);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 220, 120));
    p.drawEllipse(QPointF(9.8, 17.5), 1.2, 1.2);
    const QPainterPath arrow = RightArrow(14, 22, 30.5, 16.5, 3, 8);
    const QLinearGradient fill = Blend(QPointF(0, 8.5), QPointF(0, 24.5),
        QColor(120, 215, 110), QColor(30, 140, 50));
    FillPath(p, arrow, RoundPen(QColor(20, 90, 30), 1.3), fill);
}

void DrawContinue(QPainter& p)
{
    DrawPlay(p, QPointF(7.5, 16), 19, 24, QColor(40, 165, 60));
}

void DrawNext(QPainter& p)
{
    // Stepping over one line: an arc that jumps to the next line.
    p.setPen(QPen(LineGray, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 27.5), QPointF(13, 27.5));
    p.drawLine(QPointF(3, 22.5), QPointF(10, 22.5));
    const QColor blue(40, 110, 200);
    QPainterPath arc;
    arc.moveTo(6, 18);
    arc.cubicTo(6, 4, 24, 3, 24, 14);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(blue.darker(150), 5.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arc);
    p.setPen(QPen(blue.lighter(130), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arc);
    const QPainterPath head = Polygon({ QPointF(17.5, 13.5), QPointF(30.5, 13.5), QPointF(24, 22.5) });
    FillPath(p, head, RoundPen(blue.darker(160), 1.2), blue);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 170, 0));
    p.drawEllipse(QPointF(24, 27), 2.8, 2.8);
}

void DrawNextFlush(QPainter& p)
{
    // Play through to the end mark: two triangles and a bar.
    const QColor green(40, 165, 60);
    DrawPlay(p, QPointF(2.5, 16), 11, 18, green);
    DrawPlay(p, QPointF(12, 16), 11, 18, green);
    const QLinearGradient bar = Blend(QPointF(24, 0), QPointF(29, 0),
        QColor(80, 120, 200), QColor(30, 60, 130));
    FillRoundedRect(p, QRectF(24, 7, 5, 18), 1.2, QPen(QColor(20, 40, 90), 1.2), bar);
}

void DrawStop(QPainter& p)
{
    const QRectF square(6, 6, 20, 20);
    const QLinearGradient fill = Blend(square.topLeft(), square.bottomRight(),
        QColor(250, 110, 100), QColor(170, 20, 20));
    FillRoundedRect(p, square, 3, QPen(QColor(110, 0, 0), 1.5), fill);
    const QLinearGradient shine = Blend(square.topLeft(), QPointF(square.left(), square.center().y()),
        QColor(255, 255, 255, 150), QColor(255, 255, 255, 0));
    FillRoundedRect(p, QRectF(8, 8, 16, 7), 2, Qt::NoPen, shine);
}

// An eye, the motif of the watch window, in the upper left of the icon.
void DrawEye(QPainter& p)
{
    QPainterPath eye;
    eye.moveTo(1.5, 14);
    eye.quadTo(13.5, 1, 25.5, 14);
    eye.quadTo(13.5, 27, 1.5, 14);
    FillPath(p, eye, RoundPen(Outline, 1.4), Qt::white);
    const QRadialGradient iris = RadialBlend(QPointF(12.5, 12.5), 7,
        QColor(110, 180, 240), QColor(20, 80, 160));
    p.setPen(QPen(QColor(20, 50, 100), 1.0));
    p.setBrush(iris);
    p.drawEllipse(QPointF(13.5, 14), 5.5, 5.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(15, 20, 30));
    p.drawEllipse(QPointF(13.5, 14), 2.4, 2.4);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(QPointF(11.8, 12.2), 1.2, 1.2);
}

// The green plus badge of the adding icons.
void DrawAddBadge(QPainter& p)
{
    DrawBadge(p, QPointF(24, 24), 7, QColor(46, 160, 67));
    DrawPlus(p, QPointF(24, 24), 3.8);
}

// The red cross badge of the removing icons.
void DrawRemoveBadge(QPainter& p)
{
    DrawBadge(p, QPointF(24, 24), 7, QColor(205, 45, 40));
    DrawCross(p, QPointF(24, 24), 3.0, Qt::white, 2.6);
}

void DrawAddWatch(QPainter& p)
{
    DrawEye(p);
    DrawAddBadge(p);
}

void DrawDeleteWatch(QPainter& p)
{
    DrawEye(p);
    DrawRemoveBadge(p);
}

// A value box holding "x=", the motif of the variables window.
void DrawVariableBox(QPainter& p)
{
    const QRectF box(1.5, 4.5, 23, 17);
    const QLinearGradient fill = Blend(box.topLeft(), box.bottomLeft(),
        QColor(255, 250, 230), QColor(240, 228, 190));
    FillRoundedRect(p, box, 3, QPen(QColor(150, 110, 30), 1.3), fill);
    p.setBrush(Qt::NoBrush);
    p.setPen(RoundPen(QColor(120, 60, 170), 2.2));
    QPainterPath x1;
    x1.moveTo(5, 9);
    x1.cubicTo(8, 8.5, 9, 10, 10, 13);
    x1.cubicTo(11, 16, 12, 17.5, 14.5, 17);
    p.drawPath(x1);
    p.drawLine(QPointF(5.5, 17), QPointF(13.5, 9));
    p.setPen(QPen(Outline, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16.5, 11.5), QPointF(21.5, 11.5));
    p.drawLine(QPointF(16.5, 15.5), QPointF(21.5, 15.5));
}

void DrawAddVar(QPainter& p)
{
    DrawVariableBox(p);
    DrawAddBadge(p);
}

void DrawRemVar(QPainter& p)
{
    DrawVariableBox(p);
    DrawRemoveBadge(p);
}

void DrawOptions(QPainter& p)
{
    // A gear of eight teeth.
    const QPointF c(16, 16);
    QVector<QPointF> points;
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        const qreal angle = 2 * M_PI * (i - 0.5) / (teeth * 4);
        const qreal radius = ((i / 2) % 2) ? 10.5 : 14;
        points.append(QPointF(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle)));
    }
    QPainterPath gear = Polygon(points);
    gear.addEllipse(c, 4.5, 4.5);
    gear.setFillRule(Qt::OddEvenFill);
    const QLinearGradient metal = Blend(QPointF(2, 2), QPointF(30, 30),
        QColor(200, 210, 225), QColor(95, 110, 135));
    FillPath(p, gear, RoundPen(QColor(45, 55, 75), 1.2), metal);
}

void DrawAbout(QPainter& p)
{
    DrawLamp(p, QPointF(16, 16), 13.5, QColor(40, 110, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 9), 2.4, 2.4);
    p.drawRoundedRect(QRectF(13.8, 13, 4.4, 12), 1.4, 1.4);
}

void DrawWindowIcon(QPainter& p)
{
    // The program's mark: a smooth-shaded triangle on a dark tile.
    const QRectF tile(1.5, 1.5, 29, 29);
    const QLinearGradient fill = Blend(tile.topLeft(), tile.bottomLeft(),
        QColor(40, 60, 105), QColor(15, 22, 45));
    FillRoundedRect(p, tile, 6, QPen(QColor(10, 15, 30), 1.2), fill);
    const QPointF corner[3] = { QPointF(16, 4.5), QPointF(27.5, 26.5), QPointF(4.5, 26.5) };
    const QColor colour[3] = { QColor(255, 40, 40), QColor(40, 90, 255), QColor(40, 220, 60) };
    p.drawImage(QPointF(0, 0), ShadedTriangle(QSize(32, 32), corner, colour));
}

void DrawLampRed(QPainter& p)
{
    DrawLamp(p, QPointF(16, 16), 9, QColor(215, 30, 30));
}

void DrawLampGreen(QPainter& p)
{
    DrawLamp(p, QPointF(16, 16), 9, QColor(40, 190, 60));
}

// The start-up picture: the title, the smooth-shaded triangle that every
// OpenGL program starts with, and the pipeline the workbench follows it
// through.
void DrawSplash(QPainter& p)
{
    const QSize size(480, 300);
    const QLinearGradient sky = Blend(QPointF(0, 0), QPointF(0, size.height()),
        QColor(22, 34, 64), QColor(8, 12, 26));
    p.fillRect(QRect(QPoint(0, 0), size), sky);
    // A faint grid, as in a viewport.
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    for (int x = 0; x <= size.width(); x += 24)
        p.drawLine(x, 0, x, size.height());
    for (int y = 0; y <= size.height(); y += 24)
        p.drawLine(0, y, size.width(), y);

    const QPointF corner[3] = { QPointF(360, 28), QPointF(458, 205), QPointF(262, 205) };
    const QColor colour[3] = { QColor(255, 40, 40), QColor(40, 90, 255), QColor(40, 220, 60) };
    p.drawImage(QPointF(0, 0), ShadedTriangle(size, corner, colour));

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(58);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(245, 248, 255));
    p.drawText(QRectF(28, 40, 240, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tarnel"));
    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(15);
    p.setFont(subtitle);
    p.setPen(QColor(190, 205, 235));
    p.drawText(QRectF(30, 112, 240, 44), Qt::AlignLeft,
               QStringLiteral("A workbench for learning\nthe OpenGL 1.1 state machine"));
    subtitle.setPixelSize(13);
    p.setFont(subtitle);
    p.setPen(QColor(140, 160, 200));
    p.drawText(QRectF(30, 160, 240, 20), Qt::AlignLeft, QStringLiteral("Version 0.4.7"));

    // The pipeline: stages joined by arrows along the bottom.
    const char* const stages[] = { "Vertex", "Primitive", "Raster", "Fragment", "Framebuffer" };
    const int count = 5;
    const qreal gap = 14;
    const qreal left = 20, right = size.width() - 20, top = 238, height = 34;
    const qreal width = (right - left - gap * (count - 1)) / count;
    QFont stageFont(QStringLiteral("DejaVu Sans"));
    stageFont.setPixelSize(12);
    stageFont.setBold(true);
    p.setFont(stageFont);
    for (int i = 0; i < count; ++i) {
        const QRectF box(left + i * (width + gap), top, width, height);
        const QLinearGradient fill = Blend(box.topLeft(), box.bottomLeft(),
            QColor(70, 110, 190), QColor(35, 60, 120));
        FillRoundedRect(p, box, 6, QPen(QColor(140, 170, 230), 1.2), fill);
        // The label's size is lowered until it fits its box.
        const QString label = QString::fromLatin1(stages[i]);
        QFont fitted = stageFont;
        while (fitted.pixelSize() > 8 && QFontMetricsF(fitted).horizontalAdvance(label) > box.width() - 8)
            fitted.setPixelSize(fitted.pixelSize() - 1);
        p.setFont(fitted);
        p.setPen(QColor(235, 240, 255));
        p.drawText(box, Qt::AlignCenter, label);
        if (i + 1 < count) {
            const qreal x = box.right() + 2;
            const qreal y = box.center().y();
            const QPainterPath arrow = Polygon({
                QPointF(x, y - 5), QPointF(x + gap - 4, y), QPointF(x, y + 5)
            });
            FillPath(p, arrow, Qt::NoPen, QColor(255, 200, 60));
        }
    }
}

// ------------------------------------------------------------------ diagram
//
// The node pictures of the pipeline diagram (200x80: functions, information
// items, events) and its connector pictures (80x80: XOR, OR, AND). Every
// picture comes plain, "Red" (a soft red rim: lit), "Blue" (a blue tint under
// a thick blue frame: reached, but not lit all the way) and, for nodes,
// "Gray" (the shape in a pale, faded grey: dimmed). The four must be told
// apart at a glance from a tenth of the view. The captions are drawn over
// them by the diagram, black and bold along the top, so the bodies stay light
// enough to read them on.

enum class Variant { Plain, Red, Blue, Gray };

const QColor DiagramGray(184, 185, 188);
const QColor RimRed(217, 31, 38);
const QColor FrameBlue(10, 50, 225);
const QColor TintBlue(70, 120, 255);

// A glossy fill of the shape: a paler highlight over the upper half, the full
// colour below, lightening a little towards the bottom, and a thin dark line
// along the top edge.
void FillGlossy(QPainter& p, const QPainterPath& shape, const QColor& colour, int highlight = 135)
{
    const QRectF r = shape.boundingRect();
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0.0, colour.lighter(highlight));
    fill.setColorAt(0.48, colour.lighter(100 + (highlight - 100) / 2));
    fill.setColorAt(0.52, colour);
    fill.setColorAt(1.0, colour.lighter(112));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(shape);
    p.save();
    p.setClipPath(shape);
    p.setPen(QPen(colour.darker(170), 2.0));
    p.drawLine(QPointF(r.left(), r.top() + 1), QPointF(r.right(), r.top() + 1));
    p.restore();
}

// The variant's rim, drawn inside the shape's edge.
void DrawRim(QPainter& p, const QPainterPath& shape, Variant variant, const QColor& red)
{
    if (variant != Variant::Red && variant != Variant::Blue)
        return;
    p.save();
    p.setClipPath(shape);
    p.setBrush(Qt::NoBrush);
    if (variant == Variant::Red) {
        // Soft: wide and faint outside, narrow and full at the edge.
        const struct { qreal width; int alpha; } strokes[] = { { 14, 70 }, { 9, 130 }, { 5, 255 } };
        for (const auto& stroke : strokes) {
            QColor colour = red;
            colour.setAlpha(stroke.alpha);
            p.setPen(QPen(colour, stroke.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(shape);
        }
    } else {
        // A blue wash over the body, then a frame 7 pixels wide inside its
        // edge (half of the stroke falls outside the clip).
        QColor tint = TintBlue;
        tint.setAlpha(70);
        p.fillPath(shape, tint);
        p.setPen(QPen(FrameBlue, 14.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(shape);
    }
    p.restore();
}

QPainterPath FunctionShape(const QSizeF& size)
{
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), size), 16, 16);
    return shape;
}

QPainterPath InformationShape(const QSizeF& size)
{
    QPainterPath shape;
    shape.addRect(QRectF(QPointF(0, 0), size));
    return shape;
}

// A hexagon across the whole width: flat top and bottom, pointed ends.
QPainterPath EventShape(const QSizeF& size)
{
    const qreal w = size.width(), h = size.height(), tip = 24;
    return Polygon({ QPointF(0, h / 2), QPointF(tip, 0), QPointF(w - tip, 0), QPointF(w, h / 2),
                     QPointF(w - tip, h), QPointF(tip, h) });
}

void DrawNode(QPainter& p, QPainterPath (*shape)(const QSizeF&), const QColor& colour, Variant variant)
{
    const QPainterPath body = shape(QSizeF(200, 80));
    if (variant == Variant::Gray) {
        // Faded: the grey body at half strength, its gloss flattened.
        p.setOpacity(0.5);
        FillGlossy(p, body, DiagramGray, 110);
        p.setOpacity(1);
        return;
    }
    FillGlossy(p, body, colour);
    DrawRim(p, body, variant, RimRed);
}

// A square standing on one corner, with rounded corners. Its corners reach
// the picture's edges at the middle of each side, where the picture cuts
// them flat over about ten pixels: the flows of the diagram meet a connector
// there, on its body.
QPainterPath ConnectorShape()
{
    QPainterPath square;
    square.addRoundedRect(QRectF(-32.5, -32.5, 65, 65), 8, 8);
    QTransform turn;
    turn.translate(40, 40);
    turn.rotate(45);
    return turn.map(square);
}

enum class Sign { Xor, Or, And };

void DrawConnector(QPainter& p, Sign sign, Variant variant)
{
    const QPainterPath body = ConnectorShape();
    // A light gloss only, so the white sign stands out on the whole body.
    FillGlossy(p, body, QColor(213, 214, 215), 106);
    DrawRim(p, body, variant, QColor(216, 31, 39));
    const QPointF c(40, 40);
    p.setBrush(Qt::NoBrush);
    // The sign in white over a grey shadow of itself.
    const struct { QColor colour; qreal width; } strokes[] = { { QColor(120, 122, 126), 10 }, { Qt::white, 6.5 } };
    for (const auto& stroke : strokes) {
        switch (sign) {
        case Sign::Xor:
            DrawCross(p, c, 14, stroke.colour, stroke.width);
            break;
        case Sign::Or:
            p.setPen(QPen(stroke.colour, stroke.width));
            p.drawEllipse(c, 15, 15);
            break;
        case Sign::And:
            p.setPen(QPen(stroke.colour, stroke.width, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(c.x() - 17, c.y()), QPointF(c.x() + 17, c.y()));
            p.drawLine(QPointF(c.x(), c.y() - 17), QPointF(c.x(), c.y() + 17));
            break;
        }
    }
}

struct VariantRow
{
    const char* suffix;
    Variant variant;
};

const VariantRow NodeVariants[] = {
    { "", Variant::Plain }, { "Red", Variant::Red }, { "Blue", Variant::Blue }, { "Gray", Variant::Gray }
};
const VariantRow ConnectorVariants[] = { { "", Variant::Plain }, { "Red", Variant::Red }, { "Blue", Variant::Blue } };

struct NodeRow
{
    const char* name;
    QPainterPath (*shape)(const QSizeF&);
    QColor colour;
};

const NodeRow Nodes[] = {
    { "EPCFunction", FunctionShape, QColor(0, 183, 241) },
    { "EPCInfo", InformationShape, QColor(157, 198, 58) },
    { "EPCEvent", EventShape, QColor(253, 181, 20) },
};

struct ConnectorRow
{
    const char* name;
    Sign sign;
};

const ConnectorRow Connectors[] = { { "EPCXor", Sign::Xor }, { "EPCOr", Sign::Or }, { "EPCAnd", Sign::And } };

struct IconRow
{
    const char* name;
    std::function<void(QPainter&)> draw;
};

const IconRow Icons[] = {
    { "addAfter", DrawAddAfter },
    { "remove", DrawRemove },
    { "change", DrawChange },
    { "write", DrawWrite },
    { "up", DrawUp },
    { "down", DrawDown },
    { "region", DrawRegion },
    { "unregion", DrawUnregion },
    { "breakpoint", DrawBreakpoint },
    { "nextCall", DrawNextCall },
    { "newFile", DrawNewFile },
    { "open", DrawOpen },
    { "save", DrawSave },
    { "saveAs", DrawSaveAs },
    { "exit", DrawExit },
    { "continue", DrawContinue },
    { "next", DrawNext },
    { "nextFlush", DrawNextFlush },
    { "stop", DrawStop },
    { "addWatch", DrawAddWatch },
    { "deleteWatch", DrawDeleteWatch },
    { "addVar", DrawAddVar },
    { "remVar", DrawRemVar },
    { "options", DrawOptions },
    { "about", DrawAbout },
    { "ornavel", DrawWindowIcon },
    { "red", DrawLampRed },
    { "green", DrawLampGreen },
};

// The larger pictures, written to the images directory.
struct PictureRow
{
    const char* name;
    QSize size;
    std::function<void(QPainter&)> draw;
};

const PictureRow Pictures[] = {
    { "tarnelSplash", QSize(480, 300), DrawSplash },
};

// Draws one picture into a PNG file; false when it cannot be written.
bool WritePicture(const QString& dir, const char* name, const QSize& size,
                  const std::function<void(QPainter&)>& draw, QTextStream& out)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw(painter);
    painter.end();
    const QString file = dir + QLatin1Char('/') + QLatin1String(name) + QLatin1String(".png");
    if (!image.save(file, "PNG")) {
        out << "could not write " << file << "\n";
        return false;
    }
    out << file << "\n";
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The icons go to the first directory, the larger pictures to the second
    // (by default "images" beside the icons' directory).
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/icons32");
    const QString imageDir = argc > 2 ? QString::fromLocal8Bit(argv[2]) : outDir + QStringLiteral("/../images");
    QDir().mkpath(outDir);
    QDir().mkpath(imageDir);
    QTextStream out(stdout);
    for (const IconRow& row : Icons) {
        if (!WritePicture(outDir, row.name, QSize(32, 32), row.draw, out))
            return 1;
    }
    for (const PictureRow& row : Pictures) {
        if (!WritePicture(QDir::cleanPath(imageDir), row.name, row.size, row.draw, out))
            return 1;
    }
    for (const NodeRow& node : Nodes) {
        for (const VariantRow& variant : NodeVariants) {
            const QByteArray name = QByteArray(node.name) + variant.suffix;
            auto draw = [&node, &variant](QPainter& p) { DrawNode(p, node.shape, node.colour, variant.variant); };
            if (!WritePicture(QDir::cleanPath(imageDir), name.constData(), QSize(200, 80), draw, out))
                return 1;
        }
    }
    for (const ConnectorRow& connector : Connectors) {
        for (const VariantRow& variant : ConnectorVariants) {
            const QByteArray name = QByteArray(connector.name) + variant.suffix;
            auto draw = [&connector, &variant](QPainter& p) { DrawConnector(p, connector.sign, variant.variant); };
            if (!WritePicture(QDir::cleanPath(imageDir), name.constData(), QSize(80, 80), draw, out))
                return 1;
        }
    }
    return 0;
}
