#ifndef TARNEL_PROGRAM_PASTELIMIT_H
#define TARNEL_PROGRAM_PASTELIMIT_H

#include <QObject>

class LastingToolTip;
class QEvent;
class QLineEdit;
class QPoint;
class QString;

// A line edit of a value's text, as the variables window's editor and the
// Add Variable dialog's value field are: it takes at most ValueLength
// characters, and refuses a paste that would make its text longer, saying so
// in a tool tip at the edit, which keeps what it held; left to itself the edit
// would take the part that fits and say nothing. It watches every way of
// pasting: the paste keys, the context menu's Paste, the middle button's paste
// of the selection and a text dropped on it. Made a child of the edit.
class PasteLimit : public QObject
{
    Q_OBJECT

public:
    // The longest value text that such an edit takes; a longer one would
    // freeze the window while the edit lays it out.
    static const int ValueLength = 100000;

    // Gives the edit its maxLength of ValueLength and watches it.
    explicit PasteLimit(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether text put in place of replaced characters of the edit's own
    // would make its text too long.
    bool TooLong(const QString& text, int replaced) const;
    // The same for the clipboard's text put in place of the selection.
    bool ClipboardTooLong() const;
    // Whether the edit refuses text put in place of replaced characters; a
    // refusal shows the tool tip.
    bool Refuses(const QString& text, int replaced) const;
    // What the tool tip says when the edit refuses a paste.
    QString Why() const;
    // The tool tip that says why the edit refused a paste.
    void SayWhy() const;
    // The edit's own context menu, whose Paste asks first.
    void ShowMenu(const QPoint& globalPos);

    QLineEdit* const m_Edit;
    // The tool tip of the menu's refused Paste, which comes once the menu has
    // given the focus back to the edit's window and stays until the user
    // does something.
    LastingToolTip* const m_AfterMenu;
};

#endif
