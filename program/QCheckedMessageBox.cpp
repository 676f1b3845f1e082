#include "program/QCheckedMessageBox.h"

#include <algorithm>

#include <QAccessible>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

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
    // is announced as QMessageBox and placed as QDialog does it.
    if (!m_Sized) {
        QMessageBox::showEvent(event);
        m_Sized = true;
        return;
    }
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    // A show that the window system reports moves nothing, as in QDialog.
    if (!event->spontaneous() && !PlaceOverWindow())
        QDialog::showEvent(event);
}

bool QCheckedMessageBox::PlaceOverWindow()
{
    // As QDialog places a dialog: centred over its parent's window, less the
    // window frame, inside the free area of that window's screen. QDialog
    // finds the frame by walking every widget of the application (1,500 of
    // them in the workbench) for the visible windows; the parent window's
    // own frame stands for theirs here. Frames that are none or out of the
    // ordinary are taken as 10 by 40 pixels, as QDialog takes them.
    QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = window ? window->screen() : this->screen();
    if (!window || !screen || testAttribute(Qt::WA_Moved))
        return false;
    int frameWidth = window->geometry().x() - window->x();
    int frameHeight = window->geometry().y() - window->y();
    if (frameWidth == 0 || frameHeight == 0 || frameWidth >= 10 || frameHeight >= 40) {
        frameWidth = 10;
        frameHeight = 40;
    }
    const QRect free = screen->availableGeometry();
    const QPoint centre = window->mapToGlobal(QPoint(window->width() / 2, window->height() / 2));
    QPoint at(centre.x() - width() / 2 - frameWidth, centre.y() - height() / 2 - frameHeight);
    at.setX(std::max(free.x(), std::min(at.x(), free.x() + free.width() - width() - frameWidth)));
    at.setY(std::max(free.y(), std::min(at.y(), free.y() + free.height() - height() - frameHeight)));
    move(at);
    // Not a position the program chose: the next show places the box anew.
    setAttribute(Qt::WA_Moved, false);
    return true;
}
