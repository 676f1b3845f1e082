/*
 * Lets the user type one call: the line edit starts with the given text and completes from the
 * registered function names, and OK hands its text to a CallTextParser. A parsed call is stored
 * and the dialog accepted; a failed parse shows the parser's message and leaves the dialog open
 * with no new call stored.
 */
#include "program/WriteCallDialog.h"

#include <QCompleter>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "core/OkMessageBox.h"
#include "core/OpenGLFunctionRegistry.h"
#include "program/CallTextParser.h"
#include "program/DialogButtons.h"

WriteCallDialog::WriteCallDialog(const QString& text, QWidget* parent)
    : QDialog(parent)
    , m_LineEdit(new QLineEdit(text, this))
    , m_Call(nullptr)
{
    setWindowTitle(tr("Write Call Dialog"));

    m_LineEdit->setFixedWidth(400);
    // The name list is copied now, so functions registered later are not offered for completion.
    const QStringList names(*OpenGLFunctionRegistry::GetInstance()->GetFunctionNames());
    m_LineEdit->setCompleter(new QCompleter(names, this));

    QGridLayout* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("Write call code manually:"), this), 0, 0, Qt::AlignLeft);
    layout->addWidget(m_LineEdit, 1, 0, Qt::AlignLeft);
    connect(AddOkCancelButtons(this, layout, 2), &QPushButton::clicked, this, &WriteCallDialog::ValidateAndAccept);
}

void WriteCallDialog::ValidateAndAccept()
{
    CallTextParser parser;
    OpenGLCall* call = parser.Parse(m_LineEdit->text());
    if (!call) {
        ShowOkMessageBox(QMessageBox::Warning, QStringLiteral("Error with parsing call!"), parser.GetErrorMessage(), this);
        return;
    }
    m_Call = call;
    accept();
}
