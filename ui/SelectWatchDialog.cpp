#include "ui/SelectWatchDialog.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "program/DialogButtons.h"
#include "ui/ReachableButtons.h"

SelectWatchDialog::SelectWatchDialog(const QStringList& names, QWidget* parent)
    : QDialog(parent)
    , m_AttributeComboBox(new QComboBox(this))
{
    setWindowTitle(tr("Select Watch Dialog"));

    m_AttributeComboBox->addItems(names);
    // A combo box takes a completer only once it has an edit field.
    m_AttributeComboBox->setEditable(true);
    QCompleter* completer = new QCompleter(names, m_AttributeComboBox);
    m_AttributeComboBox->setCompleter(completer);
    // The first name opens selected, as a field reached by Tab does: a name
    // typed at once replaces it instead of being appended to it.
    m_AttributeComboBox->lineEdit()->selectAll();

    QGridLayout* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("Select state attribute to watch:"), this), 0, 0, Qt::AlignLeft);
    layout->addWidget(m_AttributeComboBox, 1, 0, Qt::AlignLeft);
    connect(AddOkCancelButtons(this, layout, 2), &QPushButton::clicked, this, &QDialog::accept);
    // OK and Cancel take a click while the list of names is open.
    new ReachableButtons(completer);
}

QString SelectWatchDialog::GetAttributeName() const
{
    return m_AttributeComboBox->currentText();
}
