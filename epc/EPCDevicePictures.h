#ifndef TARNEL_EPC_EPCDEVICEPICTURES_H
#define TARNEL_EPC_EPCDEVICEPICTURES_H

#include <QFont>
#include <QGraphicsColorizeEffect>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QPixmapCache>
#include <QRect>
#include <QTransform>

class QGraphicsPixmapItem;
class QTextDocument;

// Where a drawing of a rectangle (in item coordinates) lands on the device
// under a painter's transformation: the whole pixels it covers, and the
// transformation that draws the item into a picture of exactly those
// pixels. Two drawings with the same picture transformation make the same
// picture, wherever on the device it goes.
struct EPCDevicePlacement
{
    // Unusable for rotations, shears and projections.
    EPCDevicePlacement(const QTransform& world, const QRectF& rect);

    bool IsUsable() const { return m_Usable; }

    bool m_Usable = false;
    QRect m_Area;
    QTransform m_ToPicture;
};

// The last few device pictures of one item, each under what it shows and
// where within a pixel it was made; the pictures themselves live in the
// application's pixmap cache, so their memory is bounded.
class EPCPictureMemo
{
public:
    // What a picture shows: the item's own numbers for its look.
    struct Look
    {
        qint64 m_Picture = 0;
        quint64 m_Text = 0;
        QRgb m_Color = 0;
        bool operator==(const Look& other) const
        {
            return m_Picture == other.m_Picture && m_Text == other.m_Text && m_Color == other.m_Color;
        }
    };

    ~EPCPictureMemo();
    // The picture of that look for that placement, or a null one.
    QPixmap Find(const Look& look, const EPCDevicePlacement& placement, QPainter::RenderHints hints) const;
    // Keeps the picture in place of the oldest one.
    void Keep(const Look& look, const EPCDevicePlacement& placement, QPainter::RenderHints hints,
              const QPixmap& picture);

private:
    struct Entry
    {
        Look m_Look;
        QTransform m_Transform;
        QPainter::RenderHints m_Hints;
        QPixmapCache::Key m_Key;
        bool m_Used = false;
    };
    // A view alternates between a few zooms (each picture an event can show
    // has an outline of its own to centre on) and a node between a red and
    // a blue picture.
    static const int Size = 4;
    Entry m_Entries[Size];
};

// A text item that draws its text once into a picture at the device's
// resolution and afterwards only copies that picture, as long as the scale,
// the position within a pixel, the text and its look stay. Laying glyphs
// out is what a repaint of the diagram's captions would otherwise mostly
// do, and the picture is exactly what drawing the text at that place makes.
// Pictures live in the application's pixmap cache, so their memory is
// bounded.
class EPCCaptionItem : public QGraphicsTextItem
{
public:
    explicit EPCCaptionItem(QGraphicsItem* parent);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // A number that changes whenever what the caption shows may have
    // changed (its document, its text, its colour, font or width).
    quint64 Look();

private:
    void Forget();

    QTextDocument* m_Document = nullptr;
    QColor m_Color;
    QFont m_Font;
    qreal m_Width = -1;
    quint64 m_Look = 0;
    EPCPictureMemo m_Pictures;
};

// The red tint of a fully lit node: the node's picture and its caption,
// turned grey and screened with the tint's colour, as a colourize effect of
// full strength draws them. The tinted picture is made once per picture
// shown, scale and position within a pixel, and copied afterwards.
class EPCTintEffect : public QGraphicsColorizeEffect
{
public:
    // item: the node that installs the effect.
    explicit EPCTintEffect(QGraphicsPixmapItem* item);

    // Whether Paint can draw the tinted node under that transformation
    // (the node's device transformation): full strength, only captions as
    // children, no rotation.
    bool CanPaint(const QTransform& world) const;
    // Draws the tinted node; the painter's transformation is the node's.
    void Paint(QPainter* painter);

protected:
    void draw(QPainter* painter) override;

private:
    QPixmap Render(QPainter* painter, const EPCDevicePlacement& placement) const;
    quint64 CaptionsLook() const;

    QGraphicsPixmapItem* m_Item;
    EPCPictureMemo m_Tinted;
};

#endif
