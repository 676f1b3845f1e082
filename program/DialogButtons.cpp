/*
 * Makes a dialog's closing button row, parents both buttons to the dialog, and wires only Cancel,
 * leaving OK for the caller.
 */
#include "program/DialogButtons.h"

#include <QDialog>
#include <QGridLayout>
#include <QPushButton>

QPushButton* AddOkCancelButtons(QDialog* dialog, QGridLayout* layout, int row, int cancelColumn)
{
    // Both texts are translated in QDialog's context.
    QPushButton* ok = new QPushButton(QDialog::tr("OK"), dialog);
    QPushButton* cancel = new QPushButton(QDialog::tr("Cancel"), dialog);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // OK always takes column 0, whatever cancelColumn is.
    layout->addWidget(ok, row, 0, Qt::AlignLeft);
    layout->addWidget(cancel, row, cancelColumn, Qt::AlignRight);
    return ok;
}
