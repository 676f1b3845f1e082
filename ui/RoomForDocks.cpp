#include "ui/RoomForDocks.h"

#include <QDockWidget>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScopedValueRollback>
#include <QScreen>
#include <QVector>

#include "state/StateMachine.h"

RoomForDocks::RoomForDocks(QMainWindow* window)
    : QObject(window)
    , m_Window(window)
    , m_Least(window->minimumSize())
    , m_LayingOutAgain(false)
{
    window->installEventFilter(this);
}

QSize RoomForDocks::Needed() const
{
    QSize needed = m_Least;
    if (const QLayout* layout = m_Window->layout())
        needed = needed.expandedTo(layout->totalMinimumSize());
    // The screen's room holds the window's frame too.
    if (const QScreen* screen = m_Window->screen()) {
        const QSize frame = m_Window->frameGeometry().size() - m_Window->size();
        needed = needed.boundedTo(screen->availableSize() - frame).expandedTo(m_Least);
    }
    return needed;
}

bool RoomForDocks::DocksOverlap() const
{
    QVector<QRect> frames;
    for (const QDockWidget* dock : m_Window->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!dock->isVisible() || dock->isFloating())
            continue;
        for (const QRect& frame : frames)
            if (frame.intersects(dock->geometry()))
                return true;
        frames.append(dock->geometry());
    }
    return false;
}

void RoomForDocks::MakeRoom()
{
    // A stopped machine lets the rendering widget take any size again; the
    // first layout after the stop finds the machine stopped.
    const bool running = StateMachine::HasInstance() && StateMachine::GetInstance()->IsRunning();
    // A window smaller than its new minimum grows to it, which lays it out
    // again.
    const QSize needed = running ? Needed() : m_Least;
    if (needed != m_Window->minimumSize())
        m_Window->setMinimumSize(needed);
    QLayout* layout = m_Window->layout();
    if (!running || m_LayingOutAgain || !layout || !DocksOverlap())
        return;
    // The size that a dock shown again kept held for the layout just made
    // only; fitted again into the same rectangle, every dock gets at least
    // its minimum size where the window has room for it.
    const QScopedValueRollback<bool> again(m_LayingOutAgain, true);
    layout->setGeometry(layout->geometry());
}

bool RoomForDocks::eventFilter(QObject* watched, QEvent* event)
{
    // A widget's layout takes its layout request before the widget's event
    // filters see it: the layout has run by now, with the docks' present
    // minimum sizes.
    if (event->type() == QEvent::LayoutRequest && watched == m_Window)
        MakeRoom();
    return false;
}
