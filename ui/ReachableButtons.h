#ifndef TARNEL_UI_REACHABLEBUTTONS_H
#define TARNEL_UI_REACHABLEBUTTONS_H

#include <QObject>

class QAbstractButton;
class QCompleter;
class QMouseEvent;
class QRect;

// Keeps the buttons of a completer field's window (a dialog's OK and Cancel)
// within one click while the completer's list is open. The list never opens
// over one of them: it opens above its field instead, as it does at the
// bottom of the screen, or, with no room there, beside the window. And a
// press on a button, which the open list would take only to close itself,
// closes the list and then reaches the button, so the click goes through.
// Made a child of the completer, it lives as long as the completer.
class ReachableButtons : public QObject
{
public:
    explicit ReachableButtons(QCompleter* completer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Moves the shown list off the buttons it covers, where there is room.
    void Place();
    // Closes the list and hands the press to the button under it; false
    // when no button is there.
    bool PassOn(const QMouseEvent& press);
    // A shown, enabled button of the field's window, other than the field's
    // own, within the area of the screen; null when there is none.
    QAbstractButton* ButtonWithin(const QRect& area) const;

    QCompleter* m_Completer;
};

#endif
