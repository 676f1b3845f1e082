#ifndef TARNEL_EPC_EPCSCROLLBAR_H
#define TARNEL_EPC_EPCSCROLLBAR_H

#include <QImage>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QVector>

// A scroll bar that keeps its last few drawings and copies one when it is
// to look as it did then (the same size, range, position, state and
// palette). Centring the diagram on each executed call moves both bars of
// the view at every step, to a handful of places again and again, and
// drawing a bar anew costs more than the rest of its repaint.
//
// Only drawings that cover every pixel are kept, so a copy lands exactly
// as the drawing would; a bar whose style paints it whole also says so
// (it is opaque), so that moving it repaints the bar alone and not what
// lies behind it. Pressed, or drawn by a style that leaves pixels
// transparent, the bar draws itself as every scroll bar does.
class EPCScrollBar : public QScrollBar
{
public:
    EPCScrollBar(Qt::Orientation orientation, QWidget* parent);

    // Whether the bar copies its drawings.
    bool KeepsDrawings() const { return m_PaintsWhole; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // What the style is asked to draw: the options as the bar's own
    // drawing fills them, with the part under the pointer lit.
    QStyleOptionSlider Look() const;
    // Asks the style whether it paints a bar like this one whole.
    void AskStyle();

    struct Drawing
    {
        QStyleOptionSlider m_Look;
        qint64 m_Palette = 0;
        QImage m_Image;
    };
    static const int Kept = 8;

    // The part under the pointer, found as the bar finds it.
    QStyle::SubControl m_Hovered = QStyle::SC_None;
    // Between a press and its release the bar may show a pressed part.
    bool m_MayBePressed = false;
    bool m_PaintsWhole = false;
    // The most recent last.
    QVector<Drawing> m_Drawings;
};

#endif
