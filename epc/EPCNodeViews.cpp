#include "epc/EPCNodeViews.h"

#include <QFont>
#include <QGraphicsColorizeEffect>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QTextBlockFormat>
#include <QTextCursor>

#include "epc/EPCGroupDialogOpener.h"
#include "epc/EPCModel.h"

namespace {

QPixmap* LoadPicture(const QString& resource)
{
    return new QPixmap(EPCPicture(resource));
}

} // namespace

// ------------------------------------------------------------------ shared

EPCNodeView::EPCNodeView(EPCModelItem* model, const QString& pictureBase, QGraphicsItem* parent)
    : EPCViewItem(parent)
    , m_Pixmap(nullptr)
    , m_RedPixmap(nullptr)
    , m_BluePixmap(nullptr)
    , m_GrayPixmap(nullptr)
    , m_Text(nullptr)
    , m_Model(model)
    , m_Effect(nullptr)
{
    Q_CHECK_PTR(model);
    m_Model->SetView(this);
    m_Pixmap = LoadPicture(pictureBase);
    m_RedPixmap = LoadPicture(pictureBase + QStringLiteral("Red"));
    m_BluePixmap = LoadPicture(pictureBase + QStringLiteral("Blue"));
    m_GrayPixmap = LoadPicture(pictureBase + QStringLiteral("Gray"));
    setPixmap(*m_Pixmap);
    setVisible(true);

    m_Text = new QGraphicsTextItem(this);
    m_Text->setTextWidth(m_RedPixmap->width());
    QFont font;
    font.setPointSize(16);
    font.setWeight(75);
    m_Text->setFont(font);
    m_Text->setDefaultTextColor(Qt::black);
    m_Text->setVisible(true);
}

EPCNodeView::~EPCNodeView()
{
    delete m_Pixmap;
    delete m_RedPixmap;
    delete m_BluePixmap;
    delete m_GrayPixmap;
    delete m_Text;
}

void EPCNodeView::InstallEffect()
{
    // The item owns its effect from here on.
    m_Effect = new QGraphicsColorizeEffect();
    m_Effect->setColor(Qt::red);
    setGraphicsEffect(m_Effect);
    m_Effect->setEnabled(false);
}

void EPCNodeView::SetText(const QString& text)
{
    m_Text->setPlainText(text);
    QTextCursor cursor = m_Text->textCursor();
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    cursor.mergeBlockFormat(centred);
    cursor.clearSelection();
    m_Text->setTextCursor(cursor);
}

void EPCNodeView::UpdateView()
{
    const EPCState* state = m_Model->GetState();
    if (!state->IsActive()) {
        ShowPicture(m_Pixmap);
        m_Effect->setEnabled(false);
    } else if (state->IsFullyLit()) {
        ShowPicture(m_RedPixmap);
        m_Effect->setEnabled(true);
    } else {
        ShowPicture(m_BluePixmap);
    }
}

void EPCNodeView::SetGrayPixmap()
{
    ShowPicture(m_GrayPixmap);
}

void EPCNodeView::SetNormalPixmap()
{
    ShowPicture(m_Pixmap);
}

// ------------------------------------------------------------------ functions

EPCFunctionView::EPCFunctionView(EPCModelItem* model, const QString& name, QGraphicsItem* parent)
    : EPCNodeView(model, QStringLiteral(":/images/EPCFunction"), parent)
{
    SetText(ToDisplayName(name));
    InstallEffect();
}

// ------------------------------------------------------------------ information

EPCInformationView::EPCInformationView(EPCModelItem* model, const QString& name, QGraphicsItem* parent)
    : EPCNodeView(model, QStringLiteral(":/images/EPCInfo"), parent)
{
    SetText(ToDisplayName(name));
    InstallEffect();
}

void EPCInformationView::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The caption is the group's text. The press stays here in any case.
    if (event->button() == Qt::LeftButton)
        EPCGroupDialogOpener::Open(m_Text->toPlainText());
}

void EPCInformationView::mouseDoubleClickEvent(QGraphicsSceneMouseEvent*)
{
}
