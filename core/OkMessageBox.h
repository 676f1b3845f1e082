#ifndef TARNEL_CORE_OKMESSAGEBOX_H
#define TARNEL_CORE_OKMESSAGEBOX_H

#include <QMessageBox>

// Shows a modal box with the icon, title and text and one OK button, and
// returns when it is closed. The text is shown as plain text, never as
// markup: many texts quote what the user typed or a file supplied.
void ShowOkMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* parent);

// The same box for a text that quotes a name of any length: the %1 of text
// is the name, cut at its end with "…" to at most room pixels in the font in
// which the box shows its text.
void ShowOkMessageBoxQuoting(QMessageBox::Icon icon, const QString& title, const QString& text, const QString& name,
    int room, QWidget* parent);

#endif
