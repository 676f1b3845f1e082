// The window-layout file: one byte with the length of the main window's
// saved geometry, that geometry, then the saved arrangement of its docks and
// toolbars (version 0) to the end of the file (at most a megabyte). Read once
// as the constructor's last step, written once when the window closes. Every
// failure is shown in a warning box and otherwise ignored.

#include "ui/MainWindow.h"

#include <QByteArray>
#include <QFile>

#include "core/OkMessageBox.h"

namespace {

const int StateVersion = 0;
// A main window's saved state takes a few kilobytes; anything past this is
// no layout of ours (a device that never ends, a damaged file) and is
// refused instead of being read into memory whole.
const qint64 MaxStateSize = 1024 * 1024;

} // namespace

void MainWindow::ShowLayoutError(const QString& text)
{
    // The text holds a file name and the system's reason.
    ShowOkMessageBox(QMessageBox::Warning, tr("Error"), text, this);
}

void MainWindow::WriteLayout()
{
    const QString fileName = QString::fromLatin1(LayoutFileName);
    QFile file(fileName);
    // Unbuffered, so that a failing write is seen where it happens.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        ShowLayoutError(tr("Failed to open %1\n%2").arg(fileName, file.errorString()));
        return;
    }
    const QByteArray geometry = saveGeometry();
    const QByteArray state = saveState(StateVersion);
    // The geometry block is shorter than 256 bytes; its length's low eight
    // bits are stored.
    if (!file.putChar(char(geometry.size() & 0xff))) {
        ShowLayoutError(tr("Error writing to %1\n%2").arg(fileName, file.errorString()));
        return;
    }
    if (file.write(geometry) < geometry.size()) {
        ShowLayoutError(tr("Error writing to %1\n%2").arg(fileName, file.errorString()));
        return;
    }
    if (file.write(state) < state.size())
        ShowLayoutError(tr("Error writing to %1\n%2").arg(fileName, file.errorString()));
}

void MainWindow::ReadLayout()
{
    const QString fileName = QString::fromLatin1(LayoutFileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowLayoutError(tr("Failed to open %1\n%2").arg(fileName, file.errorString()));
        return;
    }
    char length = 0;
    if (!file.getChar(&length)) {
        ShowLayoutError(tr("Error reading %1").arg(fileName));
        return;
    }
    const int geometryLength = static_cast<unsigned char>(length);
    const QByteArray geometry = file.read(geometryLength);
    if (geometry.size() < geometryLength) {
        ShowLayoutError(tr("Error reading %1").arg(fileName));
        return;
    }
    const QByteArray state = file.read(MaxStateSize + 1);
    if (state.isEmpty() || state.size() > MaxStateSize) {
        ShowLayoutError(tr("Error reading %1").arg(fileName));
        return;
    }
    // Nothing is restored until both blocks are read.
    if (!restoreGeometry(geometry)) {
        ShowLayoutError(tr("Error reading %1").arg(fileName));
        return;
    }
    if (!restoreState(state, StateVersion))
        ShowLayoutError(tr("Error reading %1").arg(fileName));
}
