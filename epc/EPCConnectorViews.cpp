#include "epc/EPCConnectorViews.h"

#include "epc/EPCModel.h"

EPCConnectorView::EPCConnectorView(EPCModelItem* model, const QString& pictureBase, QGraphicsItem* parent)
    : EPCViewItem(parent)
    , m_Pixmap(new QPixmap(EPCPicture(pictureBase)))
    , m_RedPixmap(new QPixmap(EPCPicture(pictureBase + QStringLiteral("Red"))))
    , m_BluePixmap(new QPixmap(EPCPicture(pictureBase + QStringLiteral("Blue"))))
    , m_Model(model)
{
    Q_CHECK_PTR(model);
    m_Model->SetView(this);
    ShowPicture(m_Pixmap);
    setVisible(true);
}

EPCConnectorView::~EPCConnectorView()
{
    delete m_Pixmap;
    delete m_RedPixmap;
    delete m_BluePixmap;
}

void EPCConnectorView::UpdateView()
{
    const EPCState* state = m_Model->GetState();
    if (!state->IsActive())
        ShowPicture(m_Pixmap);
    else if (state->IsFullyLit())
        ShowPicture(m_RedPixmap);
    else
        ShowPicture(m_BluePixmap);
}
