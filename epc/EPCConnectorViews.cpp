/*
 * Shows a connector's state by swapping between its plain, red and blue pictures: the constructor
 * registers the view with its model and shows the plain one, and UpdateView picks one from the
 * model's state.
 */
#include "epc/EPCConnectorViews.h"

#include "epc/EPCModel.h"

EPCConnectorView::EPCConnectorView(EPCModelItem* model, const QString& pictureBase, QGraphicsItem* parent)
    : EPCViewItem(parent)
    , m_Pixmap(EPCPicture(pictureBase))
    , m_Model(model)
    , m_PictureBase(pictureBase)
{
    Q_CHECK_PTR(model);
    m_Model->SetView(this);
    ShowPicture(&m_Pixmap);
    setVisible(true);
}

void EPCConnectorView::UpdateView()
{
    const EPCState* state = m_Model->GetState();
    // An inactive state shows the plain picture, whatever IsFullyLit would say.
    if (!state->IsActive())
        ShowPicture(&m_Pixmap);
    else if (state->IsFullyLit())
        ShowPicture(Variant(&m_RedPixmap, m_PictureBase, "Red"));
    else
        ShowPicture(Variant(&m_BluePixmap, m_PictureBase, "Blue"));
}
