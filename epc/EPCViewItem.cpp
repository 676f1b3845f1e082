#include "epc/EPCViewItem.h"

#include <QCoreApplication>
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
    m_Shown = m_PendingPicture;
    setPixmap(*m_Shown);
}

// ------------------------------------------------------------------ batch

EPCRedrawBatch::EPCRedrawBatch()
    : m_Open(g_BatchEnabled)
{
    if (!m_Open)
        return;
    if (g_BatchDepth++ == 0) {
        if (!g_Queue)
            g_Queue = new QVector<EPCViewItem*>;
        g_BatchSerial = ++g_SerialCounter;
    }
}

EPCRedrawBatch::~EPCRedrawBatch()
{
    if (!Close())
        return;
    for (EPCViewItem* view : qAsConst(*g_Queue))
        view->m_Queued = false;
    g_Queue->clear();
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

void EPCRedrawBatch::Apply()
{
    if (!Close() || g_Queue->isEmpty())
        return;
    // The queue is taken before anything is shown, so that a picture that
    // fails to show leaves no view marked as queued; applying shows pictures
    // and sets pens, and nothing it runs asks for more.
    QVector<EPCViewItem*> queue;
    queue.swap(*g_Queue);
    for (EPCViewItem* view : qAsConst(queue))
        view->m_Queued = false;
    MemorySteps::Begin();
    for (EPCViewItem* view : qAsConst(queue))
        view->ApplyPending();
    queue.clear();
    // The vector's storage is kept for the next step.
    queue.swap(*g_Queue);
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
