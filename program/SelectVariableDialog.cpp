#include "program/SelectVariableDialog.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "core/Logging.h"
#include "program/DialogButtons.h"
#include "program/PasteLimit.h"

SelectVariableDialog::SelectVariableDialog(const QStringList& typeNames, QWidget* parent)
    : QDialog(parent)
    , m_NameLineEdit(new QLineEdit(this))
    , m_TypeComboBox(new QComboBox(this))
    , m_ValueLineEdit(new QLineEdit(this))
{
    setWindowTitle(tr("Select Variable Dialog"));

    // A name starts with a letter or an underscore and goes on with letters,
    // digits and underscores; the validator keeps anything else out as it is typed.
    const QRegularExpression namePattern(QStringLiteral("[a-zA-Z_]([a-zA-Z0-9_])*"),
                                         QRegularExpression::CaseInsensitiveOption);
    m_NameLineEdit->setValidator(new QRegularExpressionValidator(namePattern, this));
    m_NameLineEdit->setMaxLength(MaxNameLength);

    // The value field takes as long a text as the variables window's editor
    // (a line edit takes 32767 characters unless told otherwise) and refuses,
    // saying so, a paste that would make it longer.
    new PasteLimit(m_ValueLineEdit);

    m_TypeComboBox->setEditable(false);
    m_TypeComboBox->addItems(typeNames);

    QGridLayout* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("Name:"), this), 0, 0, Qt::AlignCenter);
    layout->addWidget(m_NameLineEdit, 0, 1, Qt::AlignLeft);
    layout->addWidget(new QLabel(tr("Type:"), this), 1, 0, Qt::AlignLeft);
    layout->addWidget(m_TypeComboBox, 1, 1, Qt::AlignLeft);
    layout->addWidget(new QLabel(tr("Value:"), this), 2, 0, Qt::AlignLeft);
    layout->addWidget(m_ValueLineEdit, 2, 1, Qt::AlignLeft);
    connect(AddOkCancelButtons(this, layout, 3), &QPushButton::clicked, this, &QDialog::accept);
}

QString SelectVariableDialog::GetName() const
{
    return m_NameLineEdit->text();
}

QString SelectVariableDialog::GetTypeName() const
{
    return m_TypeComboBox->currentText();
}

QString SelectVariableDialog::GetValueText() const
{
    return m_ValueLineEdit->text();
}

void SelectVariableDialog::SetType(const QString& typeName)
{
    qCDebug(lcValues) << typeName;
    const int index = m_TypeComboBox->findText(typeName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        m_TypeComboBox->setCurrentIndex(index);
}
