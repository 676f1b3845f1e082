#include "epc/EPCDevicePictures.h"

#include <QGraphicsPixmapItem>
#include <QImage>
#include <QPaintDevice>
#include <QStyleOptionGraphicsItem>
#include <QTextDocument>

namespace {

// Every change of a caption's look gets a number of its own, larger than
// all before it.
quint64 g_LastLook = 0;

// The pictures are made for a device of one pixel per unit.
bool PlainDevice(const QPainter* painter)
{
    return painter->device() && painter->device()->devicePixelRatioF() == 1;
}

// Copies a picture made for the device to its place, untransformed.
// A pixmap drawn without a transformation changes nothing else of the
// painter, so only its transformation is kept and given back.
void CopyToDevice(QPainter* painter, const QPoint& at, const QPixmap& picture)
{
    const QTransform world = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(at, picture);
    painter->setWorldTransform(world);
}

// The style option a scene gives an item drawn whole.
QStyleOptionGraphicsItem WholeItem(const QGraphicsItem* item)
{
    QStyleOptionGraphicsItem option;
    const QRectF bounds = item->boundingRect();
    option.state = item->isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
    option.rect = bounds.toRect();
    option.exposedRect = bounds;
    return option;
}

} // namespace

// ------------------------------------------------------------------ placement

EPCDevicePlacement::EPCDevicePlacement(const QTransform& world, const QRectF& rect)
{
    if (world.type() > QTransform::TxScale)
        return;
    m_Area = world.mapRect(rect).toAlignedRect();
    m_ToPicture = world * QTransform::fromTranslate(-m_Area.x(), -m_Area.y());
    m_Usable = !m_Area.isEmpty();
}


// ------------------------------------------------------------------ memo

namespace {

// Two placements into a picture that differ by rounding noise alone (a
// view's zoom composed anew at each centring) make the same picture.
bool SameTransform(const QTransform& a, const QTransform& b)
{
    const qreal pixel = 1e-6;
    return qFuzzyCompare(a.m11(), b.m11()) && qFuzzyCompare(a.m22(), b.m22()) && qAbs(a.dx() - b.dx()) < pixel
        && qAbs(a.dy() - b.dy()) < pixel;
}

} // namespace


EPCPictureMemo::~EPCPictureMemo()
{
    for (Entry& entry : m_Entries)
        QPixmapCache::remove(entry.m_Key);
}

QPixmap EPCPictureMemo::Find(const Look& look, const EPCDevicePlacement& placement,
                             QPainter::RenderHints hints) const
{
    QPixmap picture;
    for (const Entry& entry : m_Entries) {
        if (entry.m_Used && entry.m_Look == look && entry.m_Hints == hints
            && SameTransform(entry.m_Transform, placement.m_ToPicture) && QPixmapCache::find(entry.m_Key, &picture)
            && picture.size() == placement.m_Area.size())
            return picture;
    }
    return QPixmap();
}

void EPCPictureMemo::Keep(const Look& look, const EPCDevicePlacement& placement, QPainter::RenderHints hints,
                          const QPixmap& picture)
{
    QPixmapCache::remove(m_Entries[0].m_Key);
    for (int i = 1; i < Size; ++i)
        m_Entries[i - 1] = m_Entries[i];
    Entry& entry = m_Entries[Size - 1];
    entry.m_Look = look;
    entry.m_Transform = placement.m_ToPicture;
    entry.m_Hints = hints;
    entry.m_Key = QPixmapCache::insert(picture);
    entry.m_Used = true;
}

// ------------------------------------------------------------------ captions

EPCCaptionItem::EPCCaptionItem(QGraphicsItem* parent)
    : QGraphicsTextItem(parent)
{
}

void EPCCaptionItem::Forget()
{
    m_Look = ++g_LastLook;
}

quint64 EPCCaptionItem::Look()
{
    QTextDocument* current = document();
    if (current != m_Document) {
        if (m_Document)
            QObject::disconnect(m_Document, nullptr, this, nullptr);
        m_Document = current;
        QObject::connect(m_Document, &QTextDocument::contentsChanged, this, &EPCCaptionItem::Forget);
        Forget();
    }
    const QColor color = defaultTextColor();
    const qreal width = textWidth();
    if (color != m_Color || width != m_Width || m_Look == 0) {
        m_Color = color;
        m_Width = width;
        Forget();
    }
    const QFont shown = font();
    if (!(shown == m_Font)) {
        m_Font = shown;
        Forget();
    }
    return m_Look;
}

void EPCCaptionItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const QRectF bounds = boundingRect();
    const EPCDevicePlacement placement(painter->worldTransform(), bounds);
    if (!placement.IsUsable() || !PlainDevice(painter)
        || (option->state & (QStyle::State_Selected | QStyle::State_HasFocus))) {
        QGraphicsTextItem::paint(painter, option, widget);
        return;
    }
    EPCPictureMemo::Look look;
    look.m_Text = Look();
    QPixmap picture = m_Pictures.Find(look, placement, painter->renderHints());
    if (picture.isNull()) {
        picture = QPixmap(placement.m_Area.size());
        picture.fill(Qt::transparent);
        QPainter drawing(&picture);
        drawing.setRenderHints(painter->renderHints());
        drawing.setWorldTransform(placement.m_ToPicture);
        QStyleOptionGraphicsItem whole(*option);
        whole.exposedRect = bounds;
        QGraphicsTextItem::paint(&drawing, &whole, widget);
        drawing.end();
        m_Pictures.Keep(look, placement, painter->renderHints(), picture);
    }
    CopyToDevice(painter, placement.m_Area.topLeft(), picture);
}

// ------------------------------------------------------------------ tint

EPCTintEffect::EPCTintEffect(QGraphicsPixmapItem* item)
    : m_Item(item)
{
}

bool EPCTintEffect::CanPaint(const QTransform& world) const
{
    if (strength() != 1 || world.type() > QTransform::TxScale)
        return false;
    for (const QGraphicsItem* child : m_Item->childItems()) {
        if (!dynamic_cast<const EPCCaptionItem*>(child) || !child->childItems().isEmpty()
            || child->cacheMode() != QGraphicsItem::NoCache || child->graphicsEffect()
            || child->transform().type() > QTransform::TxTranslate || child->rotation() != 0 || child->scale() != 1
            || child->opacity() != 1 || (child->flags() & QGraphicsItem::ItemStacksBehindParent))
            return false;
    }
    return true;
}

quint64 EPCTintEffect::CaptionsLook() const
{
    // Looks only grow, so the largest changes with any of them.
    quint64 look = 0;
    for (QGraphicsItem* child : m_Item->childItems())
        look = qMax(look, static_cast<EPCCaptionItem*>(child)->Look());
    return look;
}

void EPCTintEffect::draw(QPainter* painter)
{
    if (CanPaint(painter->worldTransform()) && PlainDevice(painter))
        Paint(painter);
    else
        QGraphicsColorizeEffect::draw(painter);
}

void EPCTintEffect::Paint(QPainter* painter)
{
    QRectF bounds = m_Item->boundingRect();
    if (!m_Item->childItems().isEmpty())
        bounds |= m_Item->childrenBoundingRect();
    const EPCDevicePlacement placement(painter->worldTransform(), bounds);
    if (!placement.IsUsable())
        return;
    EPCPictureMemo::Look look;
    look.m_Picture = m_Item->pixmap().cacheKey();
    look.m_Text = CaptionsLook();
    look.m_Color = color().rgba();
    QPixmap tinted = m_Tinted.Find(look, placement, painter->renderHints());
    if (tinted.isNull()) {
        tinted = Render(painter, placement);
        m_Tinted.Keep(look, placement, painter->renderHints(), tinted);
    }
    CopyToDevice(painter, placement.m_Area.topLeft(), tinted);
}

QPixmap EPCTintEffect::Render(QPainter* painter, const EPCDevicePlacement& placement) const
{
    // The node and its captions as the scene draws them, into a transparent
    // picture of the pixels they cover.
    QImage source(placement.m_Area.size(), QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::transparent);
    {
        QPainter drawing(&source);
        drawing.setRenderHints(painter->renderHints());
        const QTransform node = painter->worldTransform();
        drawing.setWorldTransform(placement.m_ToPicture);
        QStyleOptionGraphicsItem option = WholeItem(m_Item);
        drawing.save();
        m_Item->paint(&drawing, &option, nullptr);
        drawing.restore();
        for (QGraphicsItem* child : m_Item->childItems()) {
            if (!child->isVisible())
                continue;
            drawing.setWorldTransform(child->itemTransform(m_Item) * node
                                      * QTransform::fromTranslate(-placement.m_Area.x(), -placement.m_Area.y()));
            QStyleOptionGraphicsItem childOption = WholeItem(child);
            drawing.save();
            child->paint(&drawing, &childOption, nullptr);
            drawing.restore();
        }
    }
    // Grey by the usual weights, keeping the alpha, then screened with the
    // tint's colour and masked by the node's alpha: what a colourize effect
    // of full strength draws.
    QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
    const int pixels = source.width() * source.height();
    const QRgb* from = reinterpret_cast<const QRgb*>(source.constBits());
    QRgb* to = reinterpret_cast<QRgb*>(result.bits());
    for (int i = 0; i < pixels; ++i) {
        const int grey = qGray(from[i]);
        to[i] = qRgba(grey, grey, grey, qAlpha(from[i]));
    }
    QPainter screen(&result);
    screen.setCompositionMode(QPainter::CompositionMode_Screen);
    screen.fillRect(result.rect(), color());
    // Screening makes every pixel opaque: the node's own alpha comes back,
    // so what lies around its outline stays transparent.
    screen.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    screen.drawImage(0, 0, source);
    screen.end();
    return QPixmap::fromImage(result);
}
