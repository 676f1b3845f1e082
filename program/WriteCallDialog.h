#ifndef TARNEL_PROGRAM_WRITECALLDIALOG_H
#define TARNEL_PROGRAM_WRITECALLDIALOG_H

#include <QDialog>
#include <QString>

class OpenGLCall;
class QLineEdit;

// The modal dialog in which the user types one call as a line of text. "OK"
// parses it; a text that gives no call is reported in a message box and the
// dialog stays open for a correction.
class WriteCallDialog : public QDialog
{
    Q_OBJECT

public:
    WriteCallDialog(const QString& text, QWidget* parent = nullptr);

    // The call of the last successful validation, or null. The dialog never
    // deletes it: after acceptance it is the caller's.
    OpenGLCall* GetCall() const { return m_Call; }
    QLineEdit* GetLineEdit() const { return m_LineEdit; }

public slots:
    void ValidateAndAccept();

private:
    QLineEdit* m_LineEdit;
    OpenGLCall* m_Call;
};

#endif
