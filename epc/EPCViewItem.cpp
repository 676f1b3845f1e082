#include "epc/EPCViewItem.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QHash>
#include <QImageReader>
#include <QStringList>
#include <QVector>

#include "core/MemorySteps.h"

// The pictures are resources of the library, which a static library must
// register before the first one is loaded.
static void RegisterDiagramResources()
{
    static bool registered = false;
    if (!registered) {
        Q_INIT_RESOURCE(tarnel);
        registered = true;
    }
}

namespace {

// A built-in picture: its size from the file's header, and the picture once
// it is decoded.
struct BuiltInPicture
{
    QPixmap m_Picture;
    QSize m_Size;
    bool m_Decoded = false;
    bool m_Sized = false;
};

// Kept until the application goes: pixmaps must not outlive it.
QHash<QString, BuiltInPicture>* g_Pictures = nullptr;

// The open redraw batches and the pictures they hold back.
int g_BatchDepth = 0;
bool g_BatchEnabled = true;
quint64 g_BatchSerial = 0;
quint64 g_SerialCounter = 0;
QVector<EPCViewItem*>* g_Queue = nullptr;

void ReleasePictures()
{
    delete g_Pictures;
    g_Pictures = nullptr;
}

BuiltInPicture& FindBuiltInPicture(const QString& resource)
{
    if (!g_Pictures) {
        RegisterDiagramResources();
        g_Pictures = new QHash<QString, BuiltInPicture>;
        qAddPostRoutine(ReleasePictures);
    }
    return (*g_Pictures)[resource];
}

} // namespace

EPCViewItem::EPCViewItem(QGraphicsItem* parent)
    : QGraphicsPixmapItem(parent)
{
}

EPCViewItem::~EPCViewItem()
{
    if (m_Queued && g_Queue)
        g_Queue->removeOne(this);
}

void EPCViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsPixmapItem::paint(painter, option, widget);
}

void EPCViewItem::SetGrayPixmap()
{
}

void EPCViewItem::SetNormalPixmap()
{
}

void EPCViewItem::ShowPicture(const QPixmap* picture)
{
    m_PendingPicture = picture;
    RequestApply();
}

const QPixmap* EPCViewItem::Variant(QPixmap* picture, const QString& base, const char* variant)
{
    if (picture->isNull())
        *picture = EPCPicture(base + QLatin1String(variant));
    return picture;
}

void EPCViewItem::RequestApply()
{
    if (g_BatchDepth == 0) {
        ApplyPending();
        return;
    }
    if (!m_Queued) {
        m_Queued = true;
        g_Queue->append(this);
    }
}

void EPCViewItem::ApplyPending()
{
    if (!m_PendingPicture || m_PendingPicture == m_Shown)
        return;
    setPixmap(*m_PendingPicture);
    m_Shown = m_PendingPicture;
}

void EPCViewItem::DropPending()
{
}

QGraphicsItem* EPCViewItem::ShownItem()
{
    return this;
}

// ------------------------------------------------------------------ batch

EPCRedrawBatch::EPCRedrawBatch()
    : m_Open(g_BatchEnabled)
{
    if (!m_Open)
        return;
    if (!g_Queue)
        g_Queue = new QVector<EPCViewItem*>;
    m_Outermost = g_BatchDepth++ == 0;
    if (m_Outermost)
        g_BatchSerial = ++g_SerialCounter;
}

EPCRedrawBatch::~EPCRedrawBatch()
{
    Drop();
}

bool EPCRedrawBatch::Close()
{
    if (!m_Open)
        return false;
    m_Open = false;
    if (--g_BatchDepth > 0)
        return false;
    g_BatchSerial = 0;
    return true;
}

void EPCRedrawBatch::Drop()
{
    if (Close())
        DropQueued();
}

void EPCRedrawBatch::DropQueued()
{
    for (EPCViewItem* view : qAsConst(*g_Queue)) {
        view->m_Queued = false;
        view->DropPending();
    }
    g_Queue->clear();
}

void EPCRedrawBatch::Prepare()
{
    if (!m_Open || !m_Outermost || m_Prepared || g_Queue->isEmpty())
        return;
    MemorySteps::Begin();
    // Every picture changed in a scene adds its place to the places the
    // scene's views repaint, and the first change posts the event that
    // has them repainted: the scene's update of the whole of itself, asked
    // for now while nothing has changed, does both at once, and the changes
    // after it, until that event runs, only mark the pictures.
    for (EPCViewItem* view : qAsConst(*g_Queue)) {
        QGraphicsItem* shown = view->ShownItem();
        if (shown && shown->scene()) {
            shown->scene()->update();
            break;
        }
    }
    m_Prepared = true;
}

void EPCRedrawBatch::Apply()
{
    const bool prepared = m_Prepared;
    if (!Close() || g_Queue->isEmpty())
        return;
    if (prepared) {
        const MemorySteps::Unfailing showing(MemorySteps::Stretch::MakesNothing);
        ShowQueued();
        return;
    }
    try {
        MemorySteps::Begin();
        ShowQueued();
    } catch (...) {
        DropQueued();
        throw;
    }
}

void EPCRedrawBatch::ShowQueued()
{
    // Applying shows pictures and sets pens, and nothing it runs asks for
    // more. A picture that fails to show keeps showing the one it showed.
    for (EPCViewItem* view : qAsConst(*g_Queue)) {
        view->ApplyPending();
        view->m_Queued = false;
    }
    // The vector's storage is kept for the next step.
    g_Queue->clear();
}

quint64 EPCRedrawBatch::Serial()
{
    return g_BatchSerial;
}

void EPCRedrawBatch::SetEnabled(bool on)
{
    g_BatchEnabled = on;
}

QString ToDisplayName(const QString& name)
{
    return QString(name).replace(QLatin1Char('_'), QLatin1Char(' '));
}

QPixmap EPCPicture(const QString& resource)
{
    BuiltInPicture& picture = FindBuiltInPicture(resource);
    if (!picture.m_Decoded) {
        picture.m_Picture = QPixmap(resource);
        picture.m_Decoded = true;
    }
    return picture.m_Picture;
}

QSize EPCPictureSize(const QString& resource)
{
    BuiltInPicture& picture = FindBuiltInPicture(resource);
    if (picture.m_Decoded)
        return picture.m_Picture.size();
    if (!picture.m_Sized) {
        picture.m_Size = QImageReader(resource).size();
        picture.m_Sized = true;
    }
    return picture.m_Size;
}
