#include "epc/EPCScrollBar.h"

#include <QEvent>
#include <QHoverEvent>
#include <QPainter>
#include <QStyle>

namespace {

// Whether every pixel of the picture is opaque.
bool Opaque(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

// The style's drawing of a scroll bar with these options, on a transparent
// picture of the bar's size.
QImage Draw(const QStyleOptionSlider& look, const QScrollBar* bar)
{
    QImage picture(look.rect.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // As a widget's own painter starts: its font, its foreground pen and
    // its background brush.
    painter.setFont(bar->font());
    painter.setPen(QPen(bar->palette().brush(bar->foregroundRole()), 1));
    painter.setBackground(bar->palette().brush(bar->backgroundRole()));
    bar->style()->drawComplexControl(QStyle::CC_ScrollBar, &look, &painter, bar);
    return picture;
}

bool SameLook(const QStyleOptionSlider& a, const QStyleOptionSlider& b)
{
    return a.rect == b.rect && a.state == b.state && a.direction == b.direction && a.orientation == b.orientation
        && a.minimum == b.minimum && a.maximum == b.maximum && a.sliderPosition == b.sliderPosition
        && a.sliderValue == b.sliderValue && a.singleStep == b.singleStep && a.pageStep == b.pageStep
        && a.upsideDown == b.upsideDown && a.subControls == b.subControls
        && a.activeSubControls == b.activeSubControls && a.styleObject == b.styleObject;
}

} // namespace

EPCScrollBar::EPCScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
}

void EPCScrollBar::AskStyle()
{
    // A bar of this one's orientation, range and palette at a middle
    // position, as wide as a few of its arrows.
    QStyleOptionSlider look = Look();
    const int extent = qMax(1, style()->pixelMetric(QStyle::PM_ScrollBarExtent, &look, this));
    look.rect = orientation() == Qt::Horizontal ? QRect(0, 0, 8 * extent, extent) : QRect(0, 0, extent, 8 * extent);
    look.minimum = 0;
    look.maximum = 100;
    look.pageStep = 10;
    look.sliderPosition = look.sliderValue = 50;
    look.activeSubControls = QStyle::SC_None;
    m_PaintsWhole = Opaque(Draw(look, this));
    m_Drawings.clear();
    setAttribute(Qt::WA_OpaquePaintEvent, m_PaintsWhole);
}

bool EPCScrollBar::event(QEvent* event)
{
    const bool handled = QScrollBar::event(event);
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove: {
        QStyleOptionSlider look = Look();
        look.activeSubControls = QStyle::SC_None;
        m_Hovered = style()->hitTestComplexControl(QStyle::CC_ScrollBar, &look,
                                                   static_cast<QHoverEvent*>(event)->pos(), this);
        break;
    }
    // The style has just polished the bar (and said whether it is opaque
    // in its own way); it is asked again.
    case QEvent::Polish:
    case QEvent::StyleChange:
        AskStyle();
        break;
    default:
        break;
    }
    return handled;
}

QStyleOptionSlider EPCScrollBar::Look() const
{
    QStyleOptionSlider look;
    initStyleOption(&look);
    look.subControls = QStyle::SC_All;
    look.activeSubControls = m_Hovered;
    return look;
}

void EPCScrollBar::paintEvent(QPaintEvent* event)
{
    if (!m_PaintsWhole || m_MayBePressed || devicePixelRatioF() != 1) {
        QScrollBar::paintEvent(event);
        return;
    }
    const QStyleOptionSlider look = Look();
    const qint64 palette = look.palette.cacheKey();
    int found = -1;
    for (int i = m_Drawings.size() - 1; i >= 0 && found < 0; --i) {
        if (m_Drawings.at(i).m_Palette == palette && SameLook(m_Drawings.at(i).m_Look, look))
            found = i;
    }
    if (found < 0) {
        Drawing drawing;
        drawing.m_Look = look;
        drawing.m_Palette = palette;
        drawing.m_Image = Draw(look, this);
        if (!Opaque(drawing.m_Image)) {
            // This look leaves pixels to what lies behind: the bar is not
            // opaque after all, and is drawn again over what lies behind.
            m_PaintsWhole = false;
            m_Drawings.clear();
            setAttribute(Qt::WA_OpaquePaintEvent, false);
            QScrollBar::paintEvent(event);
            update();
            return;
        }
        if (m_Drawings.size() == Kept)
            m_Drawings.removeFirst();
        m_Drawings.append(drawing);
        found = m_Drawings.size() - 1;
    } else if (found != m_Drawings.size() - 1) {
        m_Drawings.append(m_Drawings.takeAt(found));
        found = m_Drawings.size() - 1;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_Drawings.at(found).m_Image);
}

void EPCScrollBar::mousePressEvent(QMouseEvent* event)
{
    m_MayBePressed = true;
    QScrollBar::mousePressEvent(event);
}

void EPCScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    QScrollBar::mouseReleaseEvent(event);
    m_MayBePressed = false;
}

void EPCScrollBar::hideEvent(QHideEvent* event)
{
    QScrollBar::hideEvent(event);
    m_MayBePressed = false;
}
