#include "program/WriteCallDialog.h"

#include <QCompleter>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include "core/OpenGLFunctionRegistry.h"
#include "program/CallTextParser.h"

WriteCallDialog::WriteCallDialog(const QString& text, QWidget* parent)
    : QDialog(parent)
    , m_LineEdit(new QLineEdit(text, this))
    , m_Call(nullptr)
{
    setWindowTitle(tr("Write Call Dialog"));

    m_LineEdit->setFixedWidth(400);
    const QStringList names(*OpenGLFunctionRegistry::GetInstance()->GetFunctionNames());
    m_LineEdit->setCompleter(new QCompleter(names, this));

    QPushButton* okButton = new QPushButton(tr("OK"), this);
    QPushButton* cancelButton = new QPushButton(tr("Cancel"), this);
    connect(okButton, &QPushButton::clicked, this, &WriteCallDialog::ValidateAndAccept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    QGridLayout* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("Write call code manually:"), this), 0, 0, Qt::AlignLeft);
    layout->addWidget(m_LineEdit, 1, 0, Qt::AlignLeft);
    layout->addWidget(okButton, 2, 0, Qt::AlignLeft);
    layout->addWidget(cancelButton, 2, 1, Qt::AlignRight);
}

void WriteCallDialog::ValidateAndAccept()
{
    CallTextParser parser;
    OpenGLCall* call = parser.Parse(m_LineEdit->text());
    if (!call) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Error with parsing call!"), parser.GetErrorMessage(),
                        QMessageBox::Ok, this);
        box.exec();
        return;
    }
    m_Call = call;
    accept();
}
