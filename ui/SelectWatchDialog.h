#ifndef TARNEL_UI_SELECTWATCHDIALOG_H
#define TARNEL_UI_SELECTWATCHDIALOG_H

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;

// The modal dialog in which the user picks the state attribute to watch:
// an editable list of the attribute names, whose typed text is completed
// from the names. It checks nothing; the caller looks the name up.
class SelectWatchDialog : public QDialog
{
    Q_OBJECT

public:
    SelectWatchDialog(const QStringList& names, QWidget* parent = nullptr);

    // The text of the list's edit field.
    QString GetAttributeName() const;
    QComboBox* GetComboBox() const { return m_AttributeComboBox; }

private:
    QComboBox* m_AttributeComboBox;
};

#endif
