#ifndef TARNEL_CORE_OKMESSAGEBOX_H
#define TARNEL_CORE_OKMESSAGEBOX_H

#include <QMessageBox>

// Shows a modal box with the icon, title and text and one OK button, and
// returns when it is closed. The text is shown as plain text, never as
// markup: many texts quote what the user typed or a file supplied.
void ShowOkMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* parent);

#endif
