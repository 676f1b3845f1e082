#ifndef TARNEL_EPC_EPCNODEVIEWS_H
#define TARNEL_EPC_EPCNODEVIEWS_H

#include <QMenu>
#include <QPixmap>
#include <QString>
#include <QVector>

#include "epc/EPCViewItem.h"

class EPCModelItem;
class QAction;
class QGraphicsColorizeEffect;
class QGraphicsSceneMouseEvent;
class QGraphicsTextItem;

// What the event, function and information pictures share: a plain, "Red",
// "Blue" and "Gray" picture of 200 by 80 (resource base name followed by
// those words; each but the plain one is taken when it is first shown), a
// bold caption centred across the picture's top, and a red tint that goes
// on when the node is fully lit and off when it goes inactive.
class EPCNodeView : public EPCViewItem
{
public:
    // pictureBase: the plain picture's resource path, such as
    // ":/images/EPCFunction".
    EPCNodeView(EPCModelItem* model, const QString& pictureBase, QGraphicsItem* parent);
    ~EPCNodeView() override;

    // The caption, each line centred across the picture's width.
    void SetText(const QString& text);
    QGraphicsTextItem* GetTextItem() const { return m_Text; }
    QGraphicsColorizeEffect* GetEffect() const { return m_Effect; }

    // Inactive: plain, tint off. Fully lit: red, tint on. Otherwise blue,
    // tint as it was.
    void UpdateView() override;
    void SetGrayPixmap() override;
    void SetNormalPixmap() override;

protected:
    // The first caption, with the caption's font (the built-in DejaVu Sans
    // Bold, 16 points at 96 dots per inch) and width (the Red picture's).
    void SetCaption(const QString& text);
    // The red tint, created last, as the constructors of the node pictures
    // do after their caption (and the event's menu).
    void InstallEffect();
    // The picture asked for, and the tint when a request switched it.
    void ApplyPending() override;
    void DropPending() override;

    // The plain picture, and the others while they are null: not yet shown.
    QPixmap m_Pixmap;
    QPixmap m_RedPixmap;
    QPixmap m_BluePixmap;
    QPixmap m_GrayPixmap;
    QGraphicsTextItem* m_Text;
    EPCModelItem* m_Model;
    QGraphicsColorizeEffect* m_Effect;

private:
    // The plain picture's resource path, which the others extend.
    QString m_PictureBase;
    // The tint's last switch asked for since it was last applied.
    enum class Tint { Keep, On, Off };
    Tint m_PendingTint = Tint::Keep;
};

// A stage of the pipeline, captioned with its scheme name made readable.
class EPCFunctionView : public EPCNodeView
{
public:
    EPCFunctionView(EPCModelItem* model, const QString& name, QGraphicsItem* parent);
};

// A group of state attributes: a left click shows the group's dialog.
class EPCInformationView : public EPCNodeView
{
public:
    EPCInformationView(EPCModelItem* model, const QString& name, QGraphicsItem* parent);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
};

// A call's entry into the pipeline (or the end of a path), captioned with its
// name up to the first "(". A right click opens a menu that inserts the call
// after the editor's cursor line: a glEnable event offers every capability
// it stands for, as glEnable and as glDisable; any other call's event opens
// the call dialog preset to its function. Names not beginning with "gl" have
// no entries.
class EPCEventView : public EPCNodeView
{
public:
    EPCEventView(EPCModelItem* model, QGraphicsItem* parent);
    ~EPCEventView() override;

    QMenu* GetMenu() { return &m_Menu; }

    // Runs what the menu entry of that text does, as choosing it does.
    void ProcessMenuChoice(const QString& text);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void BuildMenu();
    void InsertCapabilityCall(const QString& text);
    void InsertComposedCall();

    QMenu m_Menu;
    QAction* m_InsertAction;
    QVector<QAction*> m_Actions;
};

#endif
