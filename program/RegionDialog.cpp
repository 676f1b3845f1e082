/*
 * Builds a dialog with a name field on the left and, on the right, a read-only view of the given
 * lines; the button that AddOkCancelButtons returns accepts it, and GetRegionName then gives the
 * typed text.
 */
#include "program/RegionDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "program/DialogButtons.h"

RegionDialog::RegionDialog(const QStringList& lines, QWidget* parent)
    : QDialog(parent)
    , m_RegionNameEdit(new QLineEdit(this))
{
    setWindowTitle(tr("Region Dialog"));

    QString listed;
    // Each line is followed by tr("\n"), the last one too; an empty list leaves the view empty.
    for (const QString& line : lines)
        listed += line + tr("\n");
    QTextEdit* linesView = new QTextEdit(this);
    linesView->setReadOnly(true);
    linesView->setPlainText(listed);

    QGridLayout* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("Type region name:"), this), 0, 0, Qt::AlignTop);
    layout->addWidget(m_RegionNameEdit, 1, 0, Qt::AlignTop);
    layout->addWidget(new QLabel(tr("Calls to be regioned:"), this), 0, 1, Qt::AlignTop);
    layout->addWidget(linesView, 1, 1);
    // The buttons go below the name field and the lines view, in layout row 2.
    connect(AddOkCancelButtons(this, layout, 2), &QPushButton::clicked, this, &QDialog::accept);
}

QString RegionDialog::GetRegionName() const
{
    return m_RegionNameEdit->text();
}
