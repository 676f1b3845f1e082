#include "ui/RoomForDocks.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMargins>
#include <QScopedValueRollback>
#include <QScreen>
#include <QVector>

#include "state/StateMachine.h"

namespace {

// How far a frame must move, up or left, to end inside the room: by what it
// lacks, but never past the room's left or top edge.
int ShiftInto(int first, int last, int roomFirst, int roomLast)
{
    return qMax(qMin(0, roomLast - last), qMin(0, roomFirst - first));
}

} // namespace

RoomForDocks::RoomForDocks(QMainWindow* window)
    : QObject(window)
    , m_Window(window)
    , m_Least(window->minimumSize())
    , m_LayingOutAgain(false)
{
    // The application's filters see an event before the widget's layout
    // takes it, so the window grows before its docks are placed.
    QCoreApplication::instance()->installEventFilter(this);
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

void RoomForDocks::GrowTo(const QSize& least)
{
    const QSize grown = m_Window->size().expandedTo(least);
    const QScreen* screen = m_Window->screen();
    const bool placed = !(m_Window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    if (grown != m_Window->size() && screen && m_Window->isVisible() && placed) {
        // The window and its frame grow together; the frame's edges stay as
        // wide as the window system draws them.
        const QRect inside = m_Window->geometry();
        const QRect frame = m_Window->frameGeometry();
        const QMargins edges(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                             frame.bottom() - inside.bottom());
        const QRect grownFrame(frame.topLeft(), grown.grownBy(edges));
        const QRect room = screen->availableGeometry();
        const QPoint shift(ShiftInto(grownFrame.left(), grownFrame.right(), room.left(), room.right()),
                           ShiftInto(grownFrame.top(), grownFrame.bottom(), room.top(), room.bottom()));
        // One request for the place and the size: the window system reports
        // one geometry, and the layout that the resize runs places the docks
        // once.
        m_Window->setGeometry(QRect(inside.topLeft() + shift, grown));
    }
    // A window still smaller than its new minimum (one that is not shown, or
    // is maximized) grows to it here, which lays it out.
    m_Window->setMinimumSize(least);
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
    const QSize needed = running ? Needed() : m_Least;
    if (needed != m_Window->minimumSize())
        GrowTo(needed);
    QLayout* layout = m_Window->layout();
    if (!running || m_LayingOutAgain || !layout || !m_Window->isVisible())
        return;
    // The layout takes the request next, unless the window grew and laid
    // itself out already; taken now, it has placed the docks before they are
    // compared.
    layout->activate();
    if (!DocksOverlap())
        return;
    // The size that a dock shown again kept held for the layout just made
    // only; fitted again into the same rectangle, every dock gets at least
    // its minimum size where the window has room for it.
    const QScopedValueRollback<bool> again(m_LayingOutAgain, true);
    layout->setGeometry(layout->geometry());
}

bool RoomForDocks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_Window && event->type() == QEvent::LayoutRequest)
        MakeRoom();
    return false;
}
