/*
 * Shows one attribute's stack in a dialog laid out on a grid: a title label, a one-column table
 * with a row per value, and an OK button that accepts. RowLabels, which needs no instance, names
 * the rows from top to bottom.
 */
#include "ui/AttributeStackDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTableWidgetItem>

AttributeStackDialog::AttributeStackDialog(const QString& attributeName, const QStringList& values, QWidget* parent)
    : QDialog(parent, Qt::WindowFlags())
{
    setWindowTitle(tr("Attribute Stack Dialog"));
    QGridLayout* layout = new QGridLayout(this);

    layout->addWidget(new QLabel(tr("Stack of attribute ") + attributeName, this), 0, 0, Qt::AlignLeft);

    QTableWidget* table = new QTableWidget(values.size(), 1, this);
    const QStringList labels = RowLabels(values.size());
    // With no values there are no rows and no labels, and the header is left as it is.
    if (!labels.isEmpty())
        table->setVerticalHeaderLabels(labels);
    table->setHorizontalHeaderLabels(QStringList() << QStringLiteral("Values:"));
    for (int row = 0; row < values.size(); ++row)
        table->setItem(row, 0, new QTableWidgetItem(values.at(row)));
    layout->addWidget(table, 1, 0, Qt::AlignCenter);

    QPushButton* okButton = new QPushButton(tr("OK"), this);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(okButton, 2, 0, Qt::AlignCenter);
}

QStringList AttributeStackDialog::RowLabels(int count)
{
    QStringList labels;
    if (count <= 0)
        return labels;
    if (count == 1)
        return labels << QStringLiteral("top/bottom:");
    for (int row = 0; row < count; ++row) {
        // Rows count down from the top: with three values the labels are "2(top)", "1" and
        // "0(bottom)".
        QString label = QString::number(count - 1 - row);
        if (row == 0)
            label += QStringLiteral("(top)");
        else if (row == count - 1)
            label += QStringLiteral("(bottom)");
        labels << label;
    }
    return labels;
}
