#include "epc/EPCViewItem.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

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

// Kept until the application goes: pixmaps must not outlive it.
QHash<QString, QPixmap>* g_Pictures = nullptr;

void ReleasePictures()
{
    delete g_Pictures;
    g_Pictures = nullptr;
}

} // namespace

EPCViewItem::EPCViewItem(QGraphicsItem* parent)
    : QGraphicsPixmapItem(parent)
{
}

EPCViewItem::~EPCViewItem() = default;

void EPCViewItem::SetGrayPixmap()
{
}

void EPCViewItem::SetNormalPixmap()
{
}

void EPCViewItem::ShowPicture(const QPixmap* picture)
{
    if (picture == m_Shown)
        return;
    m_Shown = picture;
    setPixmap(*picture);
}

QString ToDisplayName(const QString& name)
{
    return QString(name).replace(QLatin1Char('_'), QLatin1Char(' '));
}

QPixmap EPCPicture(const QString& resource)
{
    if (!g_Pictures) {
        RegisterDiagramResources();
        g_Pictures = new QHash<QString, QPixmap>;
        qAddPostRoutine(ReleasePictures);
    }
    auto found = g_Pictures->find(resource);
    if (found == g_Pictures->end())
        found = g_Pictures->insert(resource, QPixmap(resource));
    return found.value();
}
