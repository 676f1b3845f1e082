#ifndef TARNEL_EPC_EPCCONNECTORVIEWS_H
#define TARNEL_EPC_EPCCONNECTORVIEWS_H

#include <QPixmap>

#include "epc/EPCViewItem.h"

class EPCModelItem;

// The picture of an XOR, OR or AND connector: plain while inactive, "Red"
// while fully lit, "Blue" otherwise (80 by 80 each; the two are taken when
// they are first shown). Connectors have no grey picture and keep theirs
// while the diagram dims.
class EPCConnectorView : public EPCViewItem
{
public:
    // pictureBase: the plain picture's resource path, such as ":/images/EPCXor".
    EPCConnectorView(EPCModelItem* model, const QString& pictureBase, QGraphicsItem* parent);

    void UpdateView() override;

protected:
    // The plain picture, and the others while they are null: not yet shown.
    QPixmap m_Pixmap;
    QPixmap m_RedPixmap;
    QPixmap m_BluePixmap;
    EPCModelItem* m_Model;

private:
    // The plain picture's resource path, which the others extend.
    QString m_PictureBase;
};

// One class per connector kind; a split and a join of one logic look alike.
// clang-format off
#define EPC_CONNECTOR_VIEW(Class, Picture)                                 \
    class Class : public EPCConnectorView                                  \
    {                                                                      \
    public:                                                                \
        Class(EPCModelItem* model, QGraphicsItem* parent)                  \
            : EPCConnectorView(model, QStringLiteral(Picture), parent)     \
        {                                                                  \
        }                                                                  \
    };
// clang-format on

EPC_CONNECTOR_VIEW(EPCXorBranchView, ":/images/EPCXor")
EPC_CONNECTOR_VIEW(EPCXorMergeView, ":/images/EPCXor")
EPC_CONNECTOR_VIEW(EPCOrBranchView, ":/images/EPCOr")
EPC_CONNECTOR_VIEW(EPCOrMergeView, ":/images/EPCOr")
EPC_CONNECTOR_VIEW(EPCAndForkView, ":/images/EPCAnd")
EPC_CONNECTOR_VIEW(EPCAndJoinView, ":/images/EPCAnd")

#undef EPC_CONNECTOR_VIEW

#endif
