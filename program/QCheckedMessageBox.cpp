#include "program/QCheckedMessageBox.h"

#include <QPushButton>

QCheckedMessageBox::QCheckedMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                       QMessageBox::StandardButtons buttons, QWidget* parent)
    : QMessageBox(icon, title, text, buttons, parent)
    , m_DontShowAgain(false)
    , m_DontShowAgainButton(addButton(QStringLiteral("Don't show again"), QMessageBox::NoRole))
{
    // Escape and the window's close button answer like the first standard
    // button, never like "Don't show again": only a deliberate click on it
    // silences the box.
    const QList<QAbstractButton*> all = QMessageBox::buttons();
    for (QAbstractButton* button : all) {
        if (standardButton(button) != QMessageBox::NoButton) {
            setEscapeButton(button);
            break;
        }
    }
}

void QCheckedMessageBox::Exec()
{
    if (m_DontShowAgain)
        return;
    exec();
    // The added button is the box's only custom one; clickedButton tells it
    // apart from the standard buttons whatever code exec() returned.
    if (clickedButton() == m_DontShowAgainButton)
        m_DontShowAgain = true;
}
