#ifndef TARNEL_TESTS_MODALHELPER_H
#define TARNEL_TESTS_MODALHELPER_H

#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

// Answers the next modal box from a timer: the handler gets the active modal
// widget (and should close it); the texts it saw can be checked afterwards.
class ModalAnswer
{
public:
    struct Seen
    {
        bool shown = false;
        QString title;
        QString text;
    };

    // Presses the button of the given role on the next QMessageBox.
    static std::shared_ptr<Seen> PressOnNextMessageBox(QMessageBox::StandardButton button, int delayMs = 50)
    {
        std::shared_ptr<Seen> seen = std::make_shared<Seen>();
        RunOnNextModal([seen, button](QWidget* widget) {
            seen->shown = true;
            seen->title = widget->windowTitle();
            if (QMessageBox* box = qobject_cast<QMessageBox*>(widget)) {
                seen->text = box->text();
                if (QAbstractButton* b = box->button(button))
                    b->click();
                else
                    box->done(button);
            } else if (QDialog* dialog = qobject_cast<QDialog*>(widget)) {
                dialog->reject();
            }
        }, delayMs);
        return seen;
    }

    // Runs the handler on the active modal widget once one is shown.
    static void RunOnNextModal(std::function<void(QWidget*)> handler, int delayMs = 50, int triesLeft = 100)
    {
        QTimer::singleShot(delayMs, [handler, delayMs, triesLeft]() {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal)
                handler(modal);
            else if (triesLeft > 0)
                RunOnNextModal(handler, delayMs, triesLeft - 1);
        });
    }
};

#endif
