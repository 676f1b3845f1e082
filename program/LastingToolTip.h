#ifndef TARNEL_PROGRAM_LASTINGTOOLTIP_H
#define TARNEL_PROGRAM_LASTINGTOOLTIP_H

#include <QObject>
#include <QString>

class QEvent;
class QWidget;

// A tool tip at a widget that comes once the focus is in the widget's window
// and stays until the user does something.
//
// The toolkit hides a tool tip at every change of the focus or of the active
// window, at a window that the pointer leaves and at a window that closes,
// whoever brings them about. After a context menu the window system brings
// several: the menu's window takes the focus and gives it back, the pointer
// leaves the menu as it goes, and on a busy machine the focus may come back
// in two steps, first to no window and then to the field's, or reach the menu
// only after it has closed. So the tip waits for the focus to be in the
// widget's window, and while it shows, each such event brings it back as soon
// as the event has been handled. It goes as a tool tip goes once the user
// presses a key or a button, turns the wheel or moves the pointer, once the
// widget hides, and when something else hides it: the program, or its time
// running out.
class LastingToolTip : public QObject
{
    Q_OBJECT

public:
    // Made a child of the widget.
    explicit LastingToolTip(QWidget* widget);

    // Shows the text as a tool tip at the widget's bottom left, as any tool
    // tip that the widget's rectangle holds.
    static void ShowBelow(QWidget* widget, const QString& text);

    // Shows the text below the widget once the focus is in its window; a tip
    // that waits or shows already gives way to it.
    void ShowOnceFocused(const QString& text);
    // Ends the wait, or lets the tip go as any tool tip goes.
    void Stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Phase { Idle, Waiting, Showing };

    // Whether the focus is in the widget's window.
    bool Focused() const;
    // Shows the tip after the events being handled, unless that is asked
    // already.
    void ShowSoon();
    void Show();
    // Watches the application's events ahead of the tool tip's own watch,
    // which a new tip puts first.
    void WatchFirst();

    QWidget* const m_Widget;
    QString m_Text;
    Phase m_Phase;
    // Set while a show is asked for after the events being handled.
    bool m_ShowAsked;
    // Set from an event at which the toolkit hides the tip until it shows
    // again: the tip's going then brings it back.
    bool m_HideExpected;
    QMetaObject::Connection m_FocusWait;
};

#endif
