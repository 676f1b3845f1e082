#ifndef TARNEL_PROGRAM_SELECTVARIABLEDIALOG_H
#define TARNEL_PROGRAM_SELECTVARIABLEDIALOG_H

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;

// The modal dialog in which the user defines a new variable: a name (an
// identifier of at most 8 characters), one of the given type names and the
// value as text, of at most PasteLimit::ValueLength characters. It checks only
// the form of the name while it is typed; the caller decides after acceptance
// whether a variable is made.
class SelectVariableDialog : public QDialog
{
    Q_OBJECT

public:
    SelectVariableDialog(const QStringList& typeNames, QWidget* parent);

    QString GetName() const;
    QString GetTypeName() const;
    QString GetValueText() const;
    // Makes the entry of exactly that text current; no entry of that text
    // leaves the choice as it was.
    void SetType(const QString& typeName);

    // The longest name the name field takes.
    enum { MaxNameLength = 8 };

private:
    QLineEdit* m_NameLineEdit;
    QComboBox* m_TypeComboBox;
    QLineEdit* m_ValueLineEdit;
};

#endif
