/*
 * Shows the running state as a picture in a label, starting on the stopped picture and switching
 * when the state changes.
 */
#include "ui/StatusBarIcon.h"

#include <QPixmap>

const char* const StatusBarIcon::StoppedPicture = ":/icons32/red";
const char* const StatusBarIcon::RunningPicture = ":/icons32/green";

StatusBarIcon::StatusBarIcon(QWidget* parent)
    : QLabel(parent, Qt::WindowFlags())
{
    // Unscaled, the picture keeps its own size at the label's right edge.
    setScaledContents(false);
    setAlignment(Qt::AlignRight);
    setPixmap(QPixmap(QString::fromLatin1(StoppedPicture)));
}

void StatusBarIcon::StatusChanged(bool running)
{
    setPixmap(QPixmap(QString::fromLatin1(running ? RunningPicture : StoppedPicture)));
}
