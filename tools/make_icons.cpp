// Draws the 32x32 toolbar and margin icons of the call-list editor into PNG
// files. Run once through tools/make_icons.sh; the PNGs are committed in
// resources/icons32/ and listed in resources/tarnel.qrc.
//
// Every icon is one row of the table at the bottom: a file name and a drawing
// function. The shared motifs (a list of program lines, arrows, braces, a
// plus and a cross) are the helpers above it.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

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

void DrawChange(QPainter& p)
{
    DrawListSheet(p, QRectF(2.5, 2.5, 21, 24));
    // A pencil lying diagonally over the sheet.
    p.save();
    p.translate(21, 18);
    p.rotate(-45);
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
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/icons32");
    QDir().mkpath(outDir);
    QTextStream out(stdout);
    for (const IconRow& row : Icons) {
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        row.draw(painter);
        painter.end();
        const QString file = outDir + QLatin1Char('/') + QLatin1String(row.name) + QLatin1String(".png");
        if (!image.save(file, "PNG")) {
            out << "could not write " << file << "\n";
            return 1;
        }
        out << file << "\n";
    }
    return 0;
}
