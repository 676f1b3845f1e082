#ifndef TARNEL_PROGRAM_REGIONDIALOG_H
#define TARNEL_PROGRAM_REGIONDIALOG_H

#include <QDialog>
#include <QStringList>

class QLineEdit;

// Asks for the name of a new region and shows the lines that will go into it.
class RegionDialog : public QDialog
{
    Q_OBJECT

public:
    RegionDialog(const QStringList& lines, QWidget* parent);

    // The name as typed; any text, the empty one included, is accepted.
    QString GetRegionName() const;

private:
    QLineEdit* m_RegionNameEdit;
};

#endif
