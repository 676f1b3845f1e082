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

#include <cmath>
#include <functional>

namespace {

const QColor Outline(40, 48, 60);
const QColor LineGray(120, 130, 145);
const QColor PaperTop(255, 255, 255);
const QColor PaperBottom(226, 232, 240);

// A sheet of paper with program lines on it, filling the given rectangle.
void DrawListSheet(QPainter& p, const QRectF& r, int lines = 4)
{
    QLinearGradient paper(r.topLeft(), r.bottomLeft());
    paper.setColorAt(0, PaperTop);
    paper.setColorAt(1, PaperBottom);
    p.setPen(QPen(Outline, 1.2));
    p.setBrush(paper);
    p.drawRoundedRect(r, 2.5, 2.5);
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
    QRadialGradient fill(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    fill.setColorAt(0, colour.lighter(150));
    fill.setColorAt(1, colour.darker(115));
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
    QPainterPath arrow;
    arrow.moveTo(cx, r.top());
    arrow.lineTo(r.right(), r.top() + headHeight);
    arrow.lineTo(cx + shaft, r.top() + headHeight);
    arrow.lineTo(cx + shaft, r.bottom());
    arrow.lineTo(cx - shaft, r.bottom());
    arrow.lineTo(cx - shaft, r.top() + headHeight);
    arrow.lineTo(r.left(), r.top() + headHeight);
    arrow.closeSubpath();
    if (down) {
        QTransform flip;
        flip.translate(0, r.top() + r.bottom());
        flip.scale(1, -1);
        arrow = flip.map(arrow);
    }
    QLinearGradient fill(r.topLeft(), r.topRight());
    fill.setColorAt(0, colour.lighter(140));
    fill.setColorAt(1, colour.darker(110));
    p.setPen(QPen(colour.darker(170), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(arrow);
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
    p.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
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
    QLinearGradient wood(body.topLeft(), body.bottomLeft());
    wood.setColorAt(0, QColor(255, 214, 90));
    wood.setColorAt(1, QColor(230, 150, 20));
    p.setPen(QPen(QColor(120, 70, 10), 1.1));
    p.setBrush(wood);
    p.drawRect(body);
    p.setBrush(QColor(240, 130, 150));
    p.drawRect(QRectF(7, -3.2, 3.5, 6.4));
    QPainterPath tip;
    tip.moveTo(-10, -3.2);
    tip.lineTo(-15.5, 0);
    tip.lineTo(-10, 3.2);
    tip.closeSubpath();
    p.setBrush(QColor(245, 222, 180));
    p.drawPath(tip);
    p.setBrush(Outline);
    p.setPen(Qt::NoPen);
    QPainterPath lead;
    lead.moveTo(-13.4, -1.2);
    lead.lineTo(-15.5, 0);
    lead.lineTo(-13.4, 1.2);
    lead.closeSubpath();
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
    QLinearGradient fill(field.topLeft(), field.bottomLeft());
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, QColor(232, 238, 246));
    p.setPen(QPen(QColor(50, 100, 170), 1.4));
    p.setBrush(fill);
    p.drawRoundedRect(field, 3, 3);
    // "f( );" as strokes: an f, a pair of brackets and a semicolon.
    p.setPen(QPen(Outline, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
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

void DrawRegion(QPainter& p)
{
    // Program lines gathered between braces.
    p.setPen(QPen(LineGray, 2.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        const qreal y = 9.5 + i * 4.5;
        p.drawLine(QPointF(11, y), QPointF(21 - (i % 2) * 3, y));
    }
    DrawBraces(p, 7, 25, 4, 28, QColor(120, 60, 170));
}

void DrawUnregion(QPainter& p)
{
    // Braces pulled apart, with the lines let out between them.
    p.setPen(QPen(LineGray, 2.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        const qreal y = 9.5 + i * 4.5;
        p.drawLine(QPointF(11, y), QPointF(21 - (i % 2) * 3, y));
    }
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
    QRadialGradient shine(QPointF(12, 10), 7);
    shine.setColorAt(0, QColor(255, 255, 255, 170));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(QPointF(12, 10), 7, 5);
}

void DrawNextCall(QPainter& p)
{
    // The debugger's "next to run" arrow, pointing right at the line.
    QPainterPath arrow;
    arrow.moveTo(2.5, 11);
    arrow.lineTo(16, 11);
    arrow.lineTo(16, 3.5);
    arrow.lineTo(29.5, 16);
    arrow.lineTo(16, 28.5);
    arrow.lineTo(16, 21);
    arrow.lineTo(2.5, 21);
    arrow.closeSubpath();
    QLinearGradient fill(QPointF(0, 3), QPointF(0, 29));
    fill.setColorAt(0, QColor(255, 240, 120));
    fill.setColorAt(1, QColor(240, 170, 0));
    p.setPen(QPen(QColor(120, 80, 0), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(arrow);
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
    QPainterPath page;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    QLinearGradient paper(r.topLeft(), r.bottomLeft());
    paper.setColorAt(0, PaperTop);
    paper.setColorAt(1, PaperBottom);
    p.setPen(QPen(Outline, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(paper);
    p.drawPath(page);
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    corner.closeSubpath();
    p.setBrush(QColor(200, 208, 220));
    p.drawPath(corner);
}

// A five-pointed star.
void DrawStar(QPainter& p, const QPointF& centre, qreal outer, const QColor& colour)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = (i % 2) ? outer * 0.45 : outer;
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    QRadialGradient fill(centre - QPointF(outer / 3, outer / 3), outer * 1.5);
    fill.setColorAt(0, colour.lighter(140));
    fill.setColorAt(1, colour.darker(110));
    p.setPen(QPen(colour.darker(170), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(star);
}

// A floppy disk filling the rectangle.
void DrawDisk(QPainter& p, const QRectF& r)
{
    const qreal u = r.width() / 26;
    QLinearGradient body(r.topLeft(), r.bottomRight());
    body.setColorAt(0, QColor(90, 140, 215));
    body.setColorAt(1, QColor(30, 70, 150));
    p.setPen(QPen(QColor(20, 40, 90), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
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
    QLinearGradient metal(shutter.topLeft(), shutter.topRight());
    metal.setColorAt(0, QColor(235, 238, 242));
    metal.setColorAt(1, QColor(160, 168, 180));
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
    QRadialGradient shine(centre - QPointF(radius * 0.3, radius * 0.45), radius * 0.55);
    shine.setColorAt(0, QColor(255, 255, 255, 190));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(centre - QPointF(radius * 0.3, radius * 0.45), radius * 0.55, radius * 0.4);
}

// A right-pointing play triangle.
void DrawPlay(QPainter& p, const QPointF& left, qreal width, qreal height, const QColor& colour)
{
    QPainterPath play;
    play.moveTo(left.x(), left.y() - height / 2);
    play.lineTo(left.x() + width, left.y());
    play.lineTo(left.x(), left.y() + height / 2);
    play.closeSubpath();
    QLinearGradient fill(QPointF(0, left.y() - height / 2), QPointF(0, left.y() + height / 2));
    fill.setColorAt(0, colour.lighter(150));
    fill.setColorAt(1, colour.darker(115));
    p.setPen(QPen(colour.darker(170), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(play);
}

void DrawNewFile(QPainter& p)
{
    DrawPage(p, QRectF(5.5, 2.5, 19, 26));
    DrawStar(p, QPointF(23.5, 22.5), 8, QColor(245, 190, 20));
}

void DrawOpen(QPainter& p)
{
    // The back of the folder with its tab, a sheet in it, the front flap.
    QPainterPath back;
    back.moveTo(2.5, 26.5);
    back.lineTo(2.5, 7.5);
    back.lineTo(11, 7.5);
    back.lineTo(13.5, 10.5);
    back.lineTo(26.5, 10.5);
    back.lineTo(26.5, 26.5);
    back.closeSubpath();
    p.setPen(QPen(QColor(130, 85, 10), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(215, 160, 45));
    p.drawPath(back);
    p.setPen(QPen(Outline, 1.0));
    p.setBrush(PaperTop);
    p.drawRect(QRectF(6.5, 5.5, 16, 12));
    QPainterPath front;
    front.moveTo(2.5, 26.5);
    front.lineTo(7, 14.5);
    front.lineTo(30.5, 14.5);
    front.lineTo(26.5, 26.5);
    front.closeSubpath();
    QLinearGradient fill(QPointF(0, 14.5), QPointF(0, 26.5));
    fill.setColorAt(0, QColor(255, 225, 120));
    fill.setColorAt(1, QColor(235, 170, 40));
    p.setPen(QPen(QColor(130, 85, 10), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(front);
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
    p.setPen(QPen(Outline, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(QRectF(3.5, 2.5, 14, 27));
    QPainterPath leaf;
    leaf.moveTo(3.5, 2.5);
    leaf.lineTo(11.5, 5.5);
    leaf.lineTo(11.5, 31);
    leaf.lineTo(3.5, 29.5);
    leaf.closeSubpath();
    QLinearGradient wood(QPointF(3.5, 0), QPointF(11.5, 0));
    wood.setColorAt(0, QColor(200, 130, 60));
    wood.setColorAt(1, QColor(140, 80, 30));
    p.setBrush(wood);
    p.drawPath(leaf);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 220, 120));
    p.drawEllipse(QPointF(9.8, 17.5), 1.2, 1.2);
    QPainterPath arrow;
    arrow.moveTo(14, 13.5);
    arrow.lineTo(22, 13.5);
    arrow.lineTo(22, 8.5);
    arrow.lineTo(30.5, 16.5);
    arrow.lineTo(22, 24.5);
    arrow.lineTo(22, 19.5);
    arrow.lineTo(14, 19.5);
    arrow.closeSubpath();
    QLinearGradient fill(QPointF(0, 8.5), QPointF(0, 24.5));
    fill.setColorAt(0, QColor(120, 215, 110));
    fill.setColorAt(1, QColor(30, 140, 50));
    p.setPen(QPen(QColor(20, 90, 30), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(arrow);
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
    QPainterPath head;
    head.moveTo(17.5, 13.5);
    head.lineTo(30.5, 13.5);
    head.lineTo(24, 22.5);
    head.closeSubpath();
    p.setPen(QPen(blue.darker(160), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(blue);
    p.drawPath(head);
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
    QLinearGradient bar(QPointF(24, 0), QPointF(29, 0));
    bar.setColorAt(0, QColor(80, 120, 200));
    bar.setColorAt(1, QColor(30, 60, 130));
    p.setPen(QPen(QColor(20, 40, 90), 1.2));
    p.setBrush(bar);
    p.drawRoundedRect(QRectF(24, 7, 5, 18), 1.2, 1.2);
}

void DrawStop(QPainter& p)
{
    const QRectF square(6, 6, 20, 20);
    QLinearGradient fill(square.topLeft(), square.bottomRight());
    fill.setColorAt(0, QColor(250, 110, 100));
    fill.setColorAt(1, QColor(170, 20, 20));
    p.setPen(QPen(QColor(110, 0, 0), 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(square, 3, 3);
    QLinearGradient shine(square.topLeft(), QPointF(square.left(), square.center().y()));
    shine.setColorAt(0, QColor(255, 255, 255, 150));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawRoundedRect(QRectF(8, 8, 16, 7), 2, 2);
}

// An eye, the motif of the watch window, in the upper left of the icon.
void DrawEye(QPainter& p)
{
    QPainterPath eye;
    eye.moveTo(1.5, 14);
    eye.quadTo(13.5, 1, 25.5, 14);
    eye.quadTo(13.5, 27, 1.5, 14);
    p.setPen(QPen(Outline, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(eye);
    QRadialGradient iris(QPointF(12.5, 12.5), 7);
    iris.setColorAt(0, QColor(110, 180, 240));
    iris.setColorAt(1, QColor(20, 80, 160));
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
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, QColor(255, 250, 230));
    fill.setColorAt(1, QColor(240, 228, 190));
    p.setPen(QPen(QColor(150, 110, 30), 1.3));
    p.setBrush(fill);
    p.drawRoundedRect(box, 3, 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 60, 170), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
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
    QPainterPath gear;
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        const qreal angle = 2 * M_PI * (i - 0.5) / (teeth * 4);
        const qreal radius = ((i / 2) % 2) ? 10.5 : 14;
        const QPointF point(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
        if (i == 0)
            gear.moveTo(point);
        else
            gear.lineTo(point);
    }
    gear.closeSubpath();
    gear.addEllipse(c, 4.5, 4.5);
    gear.setFillRule(Qt::OddEvenFill);
    QLinearGradient metal(QPointF(2, 2), QPointF(30, 30));
    metal.setColorAt(0, QColor(200, 210, 225));
    metal.setColorAt(1, QColor(95, 110, 135));
    p.setPen(QPen(QColor(45, 55, 75), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(metal);
    p.drawPath(gear);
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
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, QColor(40, 60, 105));
    fill.setColorAt(1, QColor(15, 22, 45));
    p.setPen(QPen(QColor(10, 15, 30), 1.2));
    p.setBrush(fill);
    p.drawRoundedRect(tile, 6, 6);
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
    QLinearGradient sky(QPointF(0, 0), QPointF(0, size.height()));
    sky.setColorAt(0, QColor(22, 34, 64));
    sky.setColorAt(1, QColor(8, 12, 26));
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
        QLinearGradient fill(box.topLeft(), box.bottomLeft());
        fill.setColorAt(0, QColor(70, 110, 190));
        fill.setColorAt(1, QColor(35, 60, 120));
        p.setPen(QPen(QColor(140, 170, 230), 1.2));
        p.setBrush(fill);
        p.drawRoundedRect(box, 6, 6);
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
            QPainterPath arrow;
            arrow.moveTo(x, y - 5);
            arrow.lineTo(x + gap - 4, y);
            arrow.lineTo(x, y + 5);
            arrow.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 200, 60));
            p.drawPath(arrow);
        }
    }
}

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
    return 0;
}
