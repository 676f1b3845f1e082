#include "ui/ReachableButtons.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// The widget's area on the screen.
QRect ScreenArea(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace

ReachableButtons::ReachableButtons(QCompleter* completer)
    : QObject(completer)
    , m_Completer(completer)
{
    QAbstractItemView* popup = completer->popup();
    // The list is filtered here before the completer sees its events. A
    // press outside the list is never replayed by the toolkit: only a press
    // on a button goes on, from here.
    popup->installEventFilter(this);
    popup->setAttribute(Qt::WA_NoMouseReplay);
}

bool ReachableButtons::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_Completer->popup())
        return false;
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        // The completer gives the list its place each time it shows it.
        Place();
        return false;
    case QEvent::MouseButtonPress:
        return PassOn(*static_cast<QMouseEvent*>(event));
    default:
        return false;
    }
}

void ReachableButtons::Place()
{
    QWidget* popup = m_Completer->popup();
    const QWidget* field = m_Completer->widget();
    // A list in a window of its own stands on the screen where its geometry says.
    const QRect shown = popup->geometry();
    if (!field || !popup->isWindow() || !ButtonWithin(shown))
        return;
    const QRect fieldArea = ScreenArea(field);
    const QRect screen = field->screen()->availableGeometry();
    QRect above = shown;
    above.moveBottom(fieldArea.top() - 1);
    QRect beside = shown;
    beside.moveTopLeft(QPoint(field->window()->frameGeometry().right() + 1, fieldArea.top()));
    for (const QRect& place : { above, beside }) {
        if (screen.contains(place) && !ButtonWithin(place)) {
            // The move comes back here and finds no button covered.
            popup->move(place.topLeft());
            return;
        }
    }
}

bool ReachableButtons::PassOn(const QMouseEvent& press)
{
    QWidget* popup = m_Completer->popup();
    const QPoint at = press.globalPos();
    QAbstractButton* button = popup->rect().contains(popup->mapFromGlobal(at)) ? nullptr : ButtonWithin(QRect(at, at));
    QWindow* window = button ? button->window()->windowHandle() : nullptr;
    if (!window)
        return false;
    popup->hide();
    // Now that the list is closed the press comes again, to the window,
    // which gives it to the button as any press; the release follows it.
    const QPointF local = window->mapFromGlobal(at);
    QMouseEvent again(QEvent::MouseButtonPress, local, local, press.screenPos(), press.button(), press.buttons(), press.modifiers());
    QCoreApplication::sendEvent(window, &again);
    return true;
}

QAbstractButton* ReachableButtons::ButtonWithin(const QRect& area) const
{
    const QWidget* field = m_Completer->widget();
    if (!field)
        return nullptr;
    for (QAbstractButton* button : field->window()->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled() && !field->isAncestorOf(button) && area.intersects(ScreenArea(button)))
            return button;
    }
    return nullptr;
}
