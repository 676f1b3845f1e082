/*
 * Each box is built with an empty text and then filled by one helper, which sets plain text and
 * runs the box modally. The quoting form first cuts the name to fit the font of the box's own text
 * label.
 */
#include "core/OkMessageBox.h"

#include <QLabel>

namespace {

void Show(QMessageBox& box, const QString& text)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

} // namespace

void ShowOkMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* parent)
{
    QMessageBox box(icon, title, QString(), QMessageBox::Ok, parent);
    Show(box, text);
}

void ShowOkMessageBoxQuoting(QMessageBox::Icon icon, const QString& title, const QString& text, const QString& name,
    int room, QWidget* parent)
{
    QMessageBox box(icon, title, QString(), QMessageBox::Ok, parent);
    // The label's font as the box will show it, style sheets included.
    box.ensurePolished();
    // The label is found by the object name that QMessageBox gives it; if none is found, the box's
    // own font is measured instead.
    const QLabel* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics metrics = label ? label->fontMetrics() : box.fontMetrics();
    Show(box, text.arg(metrics.elidedText(name, Qt::ElideRight, room)));
}
