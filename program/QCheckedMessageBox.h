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

private:
    bool m_DontShowAgain;
    QPushButton* m_DontShowAgainButton;
};

#endif
