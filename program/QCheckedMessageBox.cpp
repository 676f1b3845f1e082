#include "program/QCheckedMessageBox.h"

#include <QAccessible>
#include <QPushButton>

QCheckedMessageBox::QCheckedMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                       QMessageBox::StandardButtons buttons, QWidget* parent)
    : QMessageBox(icon, title, text, buttons, parent)
    , m_DontShowAgain(false)
    , m_Sized(false)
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

void QCheckedMessageBox::showEvent(QShowEvent* event)
{
    // QMessageBox lays its text out again at every show to find its size,
    // the same each time, as the box's icon, title, text and buttons never
    // change; a long program's end then waited a millisecond and more for
    // its box. From the second show on the box keeps the size it took and
    // is announced and placed as QMessageBox does it.
    if (!m_Sized) {
        QMessageBox::showEvent(event);
        m_Sized = true;
        return;
    }
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    QDialog::showEvent(event);
}
