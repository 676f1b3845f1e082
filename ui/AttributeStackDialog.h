#ifndef TARNEL_UI_ATTRIBUTESTACKDIALOG_H
#define TARNEL_UI_ATTRIBUTESTACKDIALOG_H

#include <QDialog>
#include <QString>
#include <QStringList>

// A modal view of the entries of one state attribute's stack, top first,
// one per row, with an OK button. It is given the texts and reads nothing.
class AttributeStackDialog : public QDialog
{
    Q_OBJECT

public:
    // values[0] is the top of the stack, the last element its bottom.
    AttributeStackDialog(const QString& attributeName, const QStringList& values, QWidget* parent = nullptr);

    // The row labels for a stack of that many entries, top first.
    static QStringList RowLabels(int count);
};

#endif
