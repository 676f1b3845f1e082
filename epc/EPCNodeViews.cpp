#include "epc/EPCNodeViews.h"

#include <QGraphicsColorizeEffect>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QTextCursor>
#include <QTextDocument>

#include "epc/EPCCaptions.h"
#include "epc/EPCDevicePictures.h"
#include "epc/EPCGroupDialogOpener.h"
#include "epc/EPCModel.h"

// ------------------------------------------------------------------ shared

EPCNodeView::EPCNodeView(EPCModelItem* model, const QString& pictureBase, QGraphicsItem* parent)
    : EPCViewItem(parent)
    // Most nodes never show another picture than the plain one, and many
    // never the grey one: those are decoded when some node first shows them.
    , m_Pixmap(EPCPicture(pictureBase))
    , m_Text(nullptr)
    , m_Model(model)
    , m_Effect(nullptr)
    , m_PictureBase(pictureBase)
{
    Q_CHECK_PTR(model);
    m_Model->SetView(this);
    ShowPicture(&m_Pixmap);
    setVisible(true);

    // The caption keeps its drawing as long as the view's scale stays.
    m_Text = new EPCCaptionItem(this);
    m_Text->setVisible(true);
}

void EPCNodeView::SetCaption(const QString& text)
{
    // The caption is filled in the document its item made for itself, in one
    // edit, so that it is laid out once with its text: hundreds of captions
    // are made at start-up. Captions are never edited, so nothing is kept
    // for undo.
    QTextDocument* document = m_Text->document();
    document->setUndoRedoEnabled(false);
    EPCLayOutCaption(document, text, EPCPictureSize(m_PictureBase + QStringLiteral("Red")).width());
    m_Text->setDefaultTextColor(Qt::black);
}

EPCNodeView::~EPCNodeView()
{
    delete m_Text;
}

void EPCNodeView::InstallEffect()
{
    // The item owns its effect from here on. The tint keeps the tinted
    // drawing of each picture while the view's scale stays.
    m_Effect = new EPCTintEffect(this);
    m_Effect->setColor(Qt::red);
    setGraphicsEffect(m_Effect);
    m_Effect->setEnabled(false);
}

void EPCNodeView::SetText(const QString& text)
{
    EPCFillCaption(m_Text->document(), text);
    QTextCursor cursor = m_Text->textCursor();
    cursor.clearSelection();
    m_Text->setTextCursor(cursor);
}

void EPCNodeView::UpdateView()
{
    const EPCState* state = m_Model->GetState();
    if (!state->IsActive()) {
        m_PendingTint = Tint::Off;
        ShowPicture(&m_Pixmap);
    } else if (state->IsFullyLit()) {
        m_PendingTint = Tint::On;
        ShowPicture(Variant(&m_RedPixmap, m_PictureBase, "Red"));
    } else {
        ShowPicture(Variant(&m_BluePixmap, m_PictureBase, "Blue"));
    }
}

void EPCNodeView::ApplyPending()
{
    EPCViewItem::ApplyPending();
    if (m_PendingTint != Tint::Keep && m_Effect)
        m_Effect->setEnabled(m_PendingTint == Tint::On);
    m_PendingTint = Tint::Keep;
}

void EPCNodeView::DropPending()
{
    EPCViewItem::DropPending();
    m_PendingTint = Tint::Keep;
}

void EPCNodeView::SetGrayPixmap()
{
    ShowPicture(Variant(&m_GrayPixmap, m_PictureBase, "Gray"));
}

void EPCNodeView::SetNormalPixmap()
{
    ShowPicture(&m_Pixmap);
}

// ------------------------------------------------------------------ functions

EPCFunctionView::EPCFunctionView(EPCModelItem* model, const QString& name, QGraphicsItem* parent)
    : EPCNodeView(model, QStringLiteral(":/images/EPCFunction"), parent)
{
    SetCaption(ToDisplayName(name));
    InstallEffect();
}

// ------------------------------------------------------------------ information

EPCInformationView::EPCInformationView(EPCModelItem* model, const QString& name, QGraphicsItem* parent)
    : EPCNodeView(model, QStringLiteral(":/images/EPCInfo"), parent)
{
    SetCaption(ToDisplayName(name));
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
