#include "program/LastingToolTip.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

namespace {

// What the user does, as against what the window system does by itself.
const QEvent::Type UserInput[] = {
    QEvent::KeyPress, QEvent::MouseButtonPress, QEvent::MouseButtonDblClick, QEvent::MouseMove,
    QEvent::Wheel,    QEvent::TouchBegin,       QEvent::TabletPress
};

// The events other than the user's at which the toolkit hides a tool tip.
const QEvent::Type ToolTipHiders[] = { QEvent::Leave,   QEvent::WindowActivate, QEvent::WindowDeactivate,
                                       QEvent::FocusIn, QEvent::FocusOut,       QEvent::Close };

template <size_t N> bool IsOneOf(const QEvent* event, const QEvent::Type (&types)[N])
{
    return std::find(types, types + N, event->type()) != types + N;
}

bool IsUserInput(const QEvent* event)
{
    return event->spontaneous() && IsOneOf(event, UserInput);
}

} // namespace

LastingToolTip::LastingToolTip(QWidget* widget)
    : QObject(widget)
    , m_Widget(widget)
    , m_Phase(Idle)
    , m_ShowAsked(false)
    , m_HideExpected(false)
{
}

void LastingToolTip::ShowBelow(QWidget* widget, const QString& text)
{
    const QRect room = widget->rect();
    QToolTip::showText(widget->mapToGlobal(room.bottomLeft()), text, widget, room);
}

void LastingToolTip::ShowOnceFocused(const QString& text)
{
    Stop();
    m_Text = text;
    m_Phase = Waiting;
    WatchFirst();
    if (Focused()) {
        ShowSoon();
        return;
    }
    m_FocusWait = connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
        if (!Focused())
            return;
        disconnect(m_FocusWait);
        ShowSoon();
    });
}

void LastingToolTip::Stop()
{
    disconnect(m_FocusWait);
    m_Phase = Idle;
    QCoreApplication::instance()->removeEventFilter(this);
}

bool LastingToolTip::Focused() const
{
    const QWidget* window = m_Widget->window();
    return window->windowHandle() && QGuiApplication::focusWindow() == window->windowHandle();
}

void LastingToolTip::ShowSoon()
{
    if (m_ShowAsked)
        return;
    m_ShowAsked = true;
    // After the events of the change being handled, so that none of them
    // hides the tip again.
    QMetaObject::invokeMethod(this, &LastingToolTip::Show, Qt::QueuedConnection);
}

void LastingToolTip::Show()
{
    m_ShowAsked = false;
    if (m_Phase == Idle)
        return;
    m_Phase = Showing;
    m_HideExpected = false;
    ShowBelow(m_Widget, m_Text);
    WatchFirst();
}

void LastingToolTip::WatchFirst()
{
    // Installed again, a filter moves to the front of the application's.
    QCoreApplication::instance()->installEventFilter(this);
}

bool LastingToolTip::eventFilter(QObject* watched, QEvent* event)
{
    if (m_Phase == Idle)
        return false;
    if (IsUserInput(event) || (watched == m_Widget && event->type() == QEvent::Hide)) {
        Stop();
        return false;
    }
    if (m_Phase != Showing)
        return false;
    const bool tip = watched->inherits("QTipLabel");
    if (tip && event->type() == QEvent::Hide) {
        // Gone at an event of the window system's, at once or a moment after
        // (the pointer leaving a window), it comes back; hidden by the
        // program, or with its time up, it goes.
        if (m_HideExpected)
            ShowSoon();
        else
            Stop();
    } else if (IsOneOf(event, ToolTipHiders) && !(tip && event->type() == QEvent::Close)) {
        // The tip closes itself as it goes.
        m_HideExpected = true;
    }
    return false;
}
