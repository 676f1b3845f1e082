#ifndef TARNEL_PROGRAM_QCHECKEDMESSAGEBOX_H
#define TARNEL_PROGRAM_QCHECKEDMESSAGEBOX_H

#include <QMessageBox>

class QPushButton;

// A message box with one more button, "Don't show again": once the user has
// pressed it, Exec() no longer shows the box (for as long as the box lives).
class QCheckedMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    QCheckedMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                       QMessageBox::StandardButtons buttons, QWidget* parent);

    // Runs the box modally unless the user chose "Don't show again" before.
    void Exec();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Centres the box over its parent's window; false without one, or when
    // the program has placed the box itself.
    bool PlaceOverWindow();

    bool m_DontShowAgain;
    // Whether the box has taken its size at a first show.
    bool m_Sized;
    QPushButton* m_DontShowAgainButton;
};

#endif
