#ifndef TARNEL_TESTS_WINDOWSYSTEMSUPPORT_H
#define TARNEL_TESTS_WINDOWSYSTEMSUPPORT_H

// Waiting for a main window's layout to be done as the window system sees it:
// its animations over, and every place and size that its windows asked for
// reported back. Every dock of the main window is a native window, and the
// window system reports each geometry asked of one in turn: a dock placed
// twice in a row can be reported at its first place after the second was
// asked for, and stands there until the second report comes.

#include <QAbstractAnimation>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPropertyAnimation>
#include <QTest>
#include <QWindow>
#include <QX11Info>

namespace WindowSystem {

// Counts the moves and resizes, of windows and widgets, while it watches: the
// window system's reports and what the layouts do after them.
class GeometryChanges : public QObject
{
public:
    GeometryChanges() { QApplication::instance()->installEventFilter(this); }
    int Count() const { return m_Count; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            ++m_Count;
        return false;
    }

private:
    int m_Count = 0;
};

// Whether one of the window's docks, toolbars or its central widget is still
// moving to its place.
inline bool Animating(const QMainWindow* window)
{
    for (const QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        for (const QPropertyAnimation* animation :
             child->findChildren<QPropertyAnimation*>(QString(), Qt::FindDirectChildrenOnly))
            if (animation->state() == QAbstractAnimation::Running)
                return true;
    return false;
}

// Waits until the window's animations are over and the window system has
// reported every geometry asked of it so far, including those that the
// layouts after its reports ask for: until a round trip through the window
// system moves and resizes nothing. False when they never end.
inline bool WaitForTheLayout(const QMainWindow* window)
{
    if (!QTest::qWaitFor([window] { return !Animating(window); }))
        return false;
    for (int round = 0; round < 20; ++round) {
        const GeometryChanges changes;
        // A round trip: the window system reports a property changed after
        // everything asked of it before, and the toolkit takes the reports in
        // that order.
        QX11Info::getTimestamp();
        QApplication::processEvents();
        if (changes.Count() == 0)
            return true;
    }
    return false;
}

} // namespace WindowSystem

#endif
