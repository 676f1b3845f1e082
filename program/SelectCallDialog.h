#ifndef TARNEL_PROGRAM_SELECTCALLDIALOG_H
#define TARNEL_PROGRAM_SELECTCALLDIALOG_H

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>

class OpenGLCall;
class OpenGLFunction;
class OpenGLParamDefinition;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QVBoxLayout;

// The modal dialog that composes one call field by field: the function from
// the list of supported functions, then per parameter the kind of argument
// ("Constant" or "Variable") and its value. It makes no call itself: the
// opener reads the function and one argument text per parameter.
class SelectCallDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SelectCallDialog(QWidget* parent = nullptr);
    ~SelectCallDialog() override;

    // Selects the entry of the function's name; the rows are rebuilt when the
    // selection changes.
    void SetFunction(const OpenGLFunction* function);
    // Selects the call's function and shows its arguments; does not take the
    // call over.
    void SetCall(const OpenGLCall* call);

    OpenGLFunction* GetFunction() const { return m_Function; }
    int GetParamCount() const;
    // The argument text of parameter i: the line edit's text, else the value
    // list's current text, else the checked constants joined by " | ", else
    // the empty text.
    QString GetParamText(int i) const;
    // GetParamText(i) for i from 0 to GetParamCount() less one, in order.
    QStringList GetParamTexts() const;

    // The widgets of the current rows, null (or empty) where a parameter has
    // none.
    QComboBox* GetFunctionComboBox() const { return m_FunctionComboBox; }
    QGroupBox* GetParamsGroupBox() const { return m_ParamsGroupBox; }
    QComboBox* GetKindComboBox(int i) const;
    QLineEdit* GetValueLineEdit(int i) const;
    QComboBox* GetValueComboBox(int i) const;
    QVector<QCheckBox*> GetValueCheckBoxes(int i) const;

    static const char* const ConstantKind;
    static const char* const VariableKind;

public slots:
    // Rebuilds every row for the function of the entry at the index.
    void UpdateParamsWidget(int index);
    // Rebuilds the value widgets of every parameter, whatever the index.
    void UpdateParamValueWidget(int index);
    void OpenAddVariableDialog();

protected:
    // Enter in the function field confirms the name typed there only.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ClearParamsWidget(bool deferred);
    // The entry of parameter i, or the text of its default value when none.
    QString CarriedText(int i) const;
    void RemoveValueWidget(int i);
    void BuildConstantWidget(int i, const QString& carried);
    // False when the rebuild must end here (the user cancelled, or another
    // rebuild has already completed the dialog).
    bool BuildVariableWidget(int i, const QString& carried);
    bool AskForVariable(int i, const QString& carried);
    void CancelVariable(int i);
    void AddValueComboBox(int i, const QStringList& names, const QString& carried);
    QStringList UserVariableNames(const OpenGLParamDefinition* definition) const;
    QString NoVariableText(const OpenGLParamDefinition* definition) const;
    void RevertFunctionText();

    QComboBox* m_FunctionComboBox;
    QGridLayout* m_GridLayout;
    QGroupBox* m_ParamsGroupBox;
    QGridLayout* m_ParamsGridLayout;
    QVector<QGroupBox*> m_ValueGroupBoxes;
    QVBoxLayout* m_ValueLayout;
    QVector<QLineEdit*> m_ValueLineEdits;
    QVector<QComboBox*> m_ValueComboBoxes;
    QVector<QVector<QCheckBox*>> m_CheckBoxes;
    QVector<QComboBox*> m_KindComboBoxes;
    QStringList m_TypeNames;
    OpenGLFunction* m_Function;
    int m_ParamCount;
    // Counts the row builds, so that a build that another one interrupted
    // (from inside a message box or a combo-box change) can tell.
    int m_RowBuilds;
};

#endif
