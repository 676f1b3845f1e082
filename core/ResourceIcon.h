#ifndef TARNEL_CORE_RESOURCEICON_H
#define TARNEL_CORE_RESOURCEICON_H

#include <QIcon>
#include <QPixmap>
#include <QString>

// The icon of one picture of the built-in resources, read straight as an
// image. An icon made from the file's name first asks the system's MIME
// database for the file's type, which costs more than reading the picture
// and is paid for every icon the window builds.
inline QIcon ResourceIcon(const QString& path)
{
    return QIcon(QPixmap(path));
}

#endif
