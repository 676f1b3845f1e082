#ifndef TARNEL_EPC_EPCVIEWITEM_H
#define TARNEL_EPC_EPCVIEWITEM_H

#include <QGraphicsPixmapItem>
#include <QPixmap>
#include <QString>

// The base of every picture of the pipeline diagram: a pixmap item without
// flags or data of its own, placed by the scene's layout. Its model calls
// UpdateView after every change of state; the scene's dimming switch calls
// the two picture operations, which only the node pictures implement.
class EPCViewItem : public QGraphicsPixmapItem
{
public:
    explicit EPCViewItem(QGraphicsItem* parent);
    ~EPCViewItem() override;

    // Shows the picture (a flow: the pen) that matches the model's state.
    virtual void UpdateView() = 0;
    virtual void SetGrayPixmap();
    virtual void SetNormalPixmap();

protected:
    // Shows the picture unless it is shown already: a repeated redraw along
    // a walk neither moves the item in the scene's index nor repaints it.
    void ShowPicture(const QPixmap* picture);

private:
    const QPixmap* m_Shown = nullptr;
};

// A scheme name as text for people: every "_" becomes one blank.
QString ToDisplayName(const QString& name);

// The built-in picture of that resource path, loaded on first use and shared
// by every picture that shows it (copies of a QPixmap share its data).
QPixmap EPCPicture(const QString& resource);

#endif
