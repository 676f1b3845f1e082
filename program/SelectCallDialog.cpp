/*
 * Composes one OpenGL call in a modal dialog and reads its argument texts back. Selecting a
 * function entry runs UpdateParamsWidget: it drops the old rows (deleting them later), makes one
 * kind combo box per parameter and calls UpdateParamValueWidget. Every later kind change rebuilds
 * each parameter's value widget, carrying over the previous entry or the default value. A
 * parameter with no matching variable opens a message box and then SelectVariableDialog.
 * Cancelling either one changes the kind or the function, which rebuilds the dialog from inside
 * the running build; m_RowBuilds and the false return of BuildVariableWidget stop the outer build.
 * Variables added here go into the process-wide UserVariableList.
 */
#include "program/SelectCallDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/GLTypes.h"
#include "core/GLValue.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "core/ResourceIcon.h"
#include "core/SymbolicValue.h"
#include "core/SystemVariables.h"
#include "core/UserVariableList.h"
#include "program/SelectVariableDialog.h"

// These texts are both the entries of each kind combo box and what the code compares against, so a
// parameter's kind is read back from its entry's text alone.
const char* const SelectCallDialog::ConstantKind = "Constant";
const char* const SelectCallDialog::VariableKind = "Variable";

namespace {

const char* const NoVariableTitle = "Warning: No variables of expected type and size are defined!";

// The first code of the pointer types: their arguments can only be variables.
const int FirstPointerType = GLType_GLvoidPtr;

// A new user variable of the type with the value read from the text (a text
// that does not fit leaves the value unset). A name already taken adds nothing.
void AddUserVariable(const QString& name, int type, const QString& valueText)
{
    // The text is parsed into the new value before the variable is made. Per the comment above,
    // text that does not fit leaves the value unset.
    GLValue* value = new GLValue(GLType(type));
    value->FromString(valueText);
    SymbolicValue* variable = new SymbolicValue(name, value);
    UserVariableList* list = UserVariableList::GetInstance();
    // The list is asked after Add rather than before. If the name finds another object, the list
    // kept its earlier variable and this one is deleted; otherwise the list holds it.
    list->Add(variable);
    if (list->FindByName(name) != variable)
        delete variable;
}

// Types whose constant is typed freely into a line edit. GLenum and GLbitfield get one only when
// they have no allowed constants (see BuildConstantWidget).
bool IsLineEditType(int type)
{
    switch (type) {
    case GLType_GLbyte:
    case GLType_GLint:
    case GLType_GLfloat:
    case GLType_GLclampf:
    case GLType_GLdouble:
    case GLType_GLclampd:
    case GLType_GLubyte:
    case GLType_GLuint:
        return true;
    default:
        return false;
    }
}

} // namespace

// m_ParamCount starts at -1, meaning no rows exist. GetParamCount reports that as 0.
SelectCallDialog::SelectCallDialog(QWidget* parent)
    : QDialog(parent)
    , m_FunctionComboBox(new QComboBox(this))
    , m_GridLayout(new QGridLayout(this))
    , m_ParamsGroupBox(nullptr)
    , m_ParamsGridLayout(nullptr)
    , m_ValueLayout(nullptr)
    , m_Function(nullptr)
    , m_ParamCount(-1)
    , m_RowBuilds(0)
{
    setWindowTitle(tr("Select Call Dialog"));
    // The type names are handed to every SelectVariableDialog this dialog opens.
    GLTypes::GetInstance()->GetTypeNames(m_TypeNames);

    // Typed text never adds an entry: every entry names a function.
    const QStringList names(*OpenGLFunctionRegistry::GetInstance()->GetFunctionNames());
    m_FunctionComboBox->setEditable(true);
    m_FunctionComboBox->setInsertPolicy(QComboBox::NoInsert);
    m_FunctionComboBox->addItems(names);
    m_FunctionComboBox->setCompleter(new QCompleter(names, m_FunctionComboBox));
    // Leaving the field, or pressing Enter in it, confirms a typed name or restores the selected
    // one.
    connect(m_FunctionComboBox->lineEdit(), &QLineEdit::editingFinished, this, &SelectCallDialog::RevertFunctionText);

    QPushButton* addVariableButton = new QPushButton(ResourceIcon(QStringLiteral(":/icons32/addVar")),
                                                     QStringLiteral("Add Variable"), this);
    QPushButton* okButton = new QPushButton(tr("OK"), this);
    QPushButton* cancelButton = new QPushButton(tr("Cancel"), this);
    // Enter in a value field means OK, not another variable.
    addVariableButton->setAutoDefault(false);
    // Only OK is the default button, so Enter in a value field accepts the dialog.
    okButton->setDefault(true);

    // Row 0 holds the function, row 2 the parameter group (made per function), row 3 the buttons.
    m_GridLayout->addWidget(new QLabel(tr("Function:"), this), 0, 0, Qt::AlignLeft);
    m_GridLayout->addWidget(m_FunctionComboBox, 0, 1, Qt::AlignLeft);
    m_GridLayout->addWidget(addVariableButton, 0, 3, Qt::AlignRight);
    m_GridLayout->addWidget(okButton, 3, 0, Qt::AlignLeft);
    m_GridLayout->addWidget(cancelButton, 3, 3, Qt::AlignRight);

    connect(addVariableButton, &QPushButton::clicked, this, &SelectCallDialog::OpenAddVariableDialog);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after addItems, whose first entry became current without any slot running. Every
    // later setCurrentIndex, including those in SetFunction and CancelVariable, rebuilds the rows
    // synchronously.
    connect(m_FunctionComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SelectCallDialog::UpdateParamsWidget);

    // Builds the rows of the first entry by hand, so the dialog never opens without rows.
    UpdateParamsWidget(0);
}

SelectCallDialog::~SelectCallDialog()
{
    // Immediate deletion: no kind combo box signal is being delivered while the dialog is
    // destroyed.
    ClearParamsWidget(false);
}

void SelectCallDialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QWidget* focus = focusWidget();
    // isAncestorOf also covers the combo box's own line edit, which holds the focus while typing.
    const bool inFunctionField = focus && (focus == m_FunctionComboBox || m_FunctionComboBox->isAncestorOf(focus));
    // Swallowed so the default OK button is not pressed; RevertFunctionText handles the name
    // instead.
    if (enter && inFunctionField) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------- presetting and results

void SelectCallDialog::SetFunction(const OpenGLFunction* function)
{
    if (!function)
        return;
    // An exact, case-sensitive match. An unknown name leaves the selection alone. Selecting the
    // entry already current emits no change, so existing rows are kept.
    const int index = m_FunctionComboBox->findText(function->GetName(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        m_FunctionComboBox->setCurrentIndex(index);
}

void SelectCallDialog::SetCall(const OpenGLCall* call)
{
    // The call must not be null.
    OpenGLFunction* function = call->GetFunction();
    SetFunction(function);
    // The name had no entry, or its rows were not built: nothing is shown.
    if (m_Function != function)
        return;

    // Each change of kind rebuilds the value widgets; one that ends in the
    // cancel path of a pointer parameter selects another function.
    const int count = function->GetParamCount();
    // First pass: the kinds. Each change rebuilds all value widgets and may switch the function
    // (through CancelVariable), so m_Function is checked again on every turn.
    for (int i = 0; i < count && m_Function == function && i < m_KindComboBoxes.size(); ++i) {
        const OpenGLParamValue* argument = call->GetParam(i);
        if (!argument)
            continue;
        const int kind = argument->GetKind();
        const bool isVariable = kind == OpenGLParamValue::Kind_Variable || kind == OpenGLParamValue::Kind_DynamicVariable;
        QComboBox* kindBox = m_KindComboBoxes.at(i);
        // Kind_Variable and Kind_DynamicVariable both select the "Variable" entry.
        const int entry = kindBox->findText(QLatin1String(isVariable ? VariableKind : ConstantKind));
        // Only a real change is made, since any change costs a full rebuild of the value widgets.
        if (entry >= 0 && entry != kindBox->currentIndex())
            kindBox->setCurrentIndex(entry);
    }

    // Second pass: the values, written only once every kind is settled, so no later rebuild
    // replaces them.
    for (int i = 0; i < count && m_Function == function && i < m_ParamCount; ++i) {
        const OpenGLParamValue* argument = call->GetParam(i);
        if (!argument)
            continue;
        const QString text = argument->ToString();
        // i < m_ParamCount keeps this inside the per-parameter vectors sized by the last build.
        if (QLineEdit* lineEdit = m_ValueLineEdits.at(i)) {
            lineEdit->setText(text);
        } else if (QComboBox* comboBox = m_ValueComboBoxes.at(i)) {
            const int entry = comboBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (entry >= 0)
                comboBox->setCurrentIndex(entry);
        } else if (!m_CheckBoxes.at(i).isEmpty()) {
            // "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT" checks exactly those two boxes; names
            // without a box are ignored.
            const QStringList names = text.split(QLatin1String(" | "), Qt::SkipEmptyParts);
            for (QCheckBox* box : m_CheckBoxes.at(i))
                box->setChecked(names.contains(box->text()));
        }
    }
}

int SelectCallDialog::GetParamCount() const
{
    return m_ParamCount < 0 ? 0 : m_ParamCount;
}

QString SelectCallDialog::GetParamText(int i) const
{
    // Also covers -1, when no rows exist.
    if (i < 0 || i >= m_ParamCount)
        return QString();
    if (const QLineEdit* lineEdit = m_ValueLineEdits.at(i))
        return lineEdit->text();
    if (const QComboBox* comboBox = m_ValueComboBoxes.at(i))
        return comboBox->currentText();
    // The same " | " separator SetCall splits on. A parameter without any box gives the empty
    // text.
    QStringList checked;
    for (const QCheckBox* box : m_CheckBoxes.at(i)) {
        if (box->isChecked())
            checked.append(box->text());
    }
    return checked.join(QLatin1String(" | "));
}

QStringList SelectCallDialog::GetParamTexts() const
{
    QStringList texts;
    for (int i = 0; i < GetParamCount(); ++i)
        texts.append(GetParamText(i));
    return texts;
}

QComboBox* SelectCallDialog::GetKindComboBox(int i) const
{
    // Out of range, including while no rows exist, gives null.
    return i >= 0 && i < m_KindComboBoxes.size() ? m_KindComboBoxes.at(i) : nullptr;
}

QLineEdit* SelectCallDialog::GetValueLineEdit(int i) const
{
    return i >= 0 && i < m_ValueLineEdits.size() ? m_ValueLineEdits.at(i) : nullptr;
}

QComboBox* SelectCallDialog::GetValueComboBox(int i) const
{
    return i >= 0 && i < m_ValueComboBoxes.size() ? m_ValueComboBoxes.at(i) : nullptr;
}

QVector<QCheckBox*> SelectCallDialog::GetValueCheckBoxes(int i) const
{
    return i >= 0 && i < m_CheckBoxes.size() ? m_CheckBoxes.at(i) : QVector<QCheckBox*>();
}

// ---------------------------------------------------------------- rows

void SelectCallDialog::RevertFunctionText()
{
    // A typed name selects its function; any other text goes back to the
    // name of the function selected.
    const QString text = m_FunctionComboBox->currentText();
    // An exact, case-sensitive match: a name differing only in case is reverted.
    const int index = m_FunctionComboBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        m_FunctionComboBox->setCurrentIndex(index);
        return;
    }
    // Shows the current entry's text again, leaving the rows as they are.
    m_FunctionComboBox->setEditText(m_FunctionComboBox->itemText(m_FunctionComboBox->currentIndex()));
}

void SelectCallDialog::ClearParamsWidget(bool deferred)
{
    if (!m_ParamsGroupBox)
        return;
    // The kind boxes may outlive this call under deleteLater; disconnecting them keeps them from
    // rebuilding the new rows.
    for (QComboBox* kindBox : m_KindComboBoxes) {
        if (kindBox)
            disconnect(kindBox, nullptr, this, nullptr);
    }
    m_ParamsGroupBox->hide();
    // Frees row 2 of the main grid for the next parameter group.
    m_GridLayout->removeWidget(m_ParamsGroupBox);
    // A rebuild may run inside a signal of one of the kind combo boxes it
    // removes; those die once the signal has been delivered.
    if (deferred)
        m_ParamsGroupBox->deleteLater();
    else
        delete m_ParamsGroupBox;
    m_ParamsGroupBox = nullptr;
    m_ParamsGridLayout = nullptr;
    m_ValueLayout = nullptr;
    m_ValueGroupBoxes.clear();
    m_ValueLineEdits.clear();
    m_ValueComboBoxes.clear();
    m_CheckBoxes.clear();
    m_KindComboBoxes.clear();
    // -1 makes every getter report no rows until a build sets the new count.
    m_ParamCount = -1;
}

void SelectCallDialog::UpdateParamsWidget(int index)
{
    // Also rejects -1, which the combo box reports when it has no current entry.
    if (index < 0 || index >= m_FunctionComboBox->count())
        return;
    OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->FindByName(m_FunctionComboBox->itemText(index));
    // A name the registry does not know keeps the old rows and restores the field's text.
    if (!function) {
        RevertFunctionText();
        return;
    }

    // Taken before anything below can start a nested build.
    const int build = ++m_RowBuilds;
    // Deferred: this may run from inside a kind combo box's signal, by way of CancelVariable.
    ClearParamsWidget(true);
    m_Function = function;

    m_ParamsGroupBox = new QGroupBox(function->GetName(), this);
    m_ParamsGridLayout = new QGridLayout(m_ParamsGroupBox);
    // Row 2, one row tall and three columns wide. Inside it, parameter i takes column i + 1,
    // beside the labels in column 0.
    m_GridLayout->addWidget(m_ParamsGroupBox, 2, 0, 1, 3);
    m_ParamsGridLayout->addWidget(new QLabel(tr("Parameter name:"), m_ParamsGroupBox), 0, 0, Qt::AlignLeft);
    m_ParamsGridLayout->addWidget(new QLabel(tr("Parameter type:"), m_ParamsGroupBox), 1, 0, Qt::AlignLeft);
    m_ParamsGridLayout->addWidget(new QLabel(tr("Parameter value:"), m_ParamsGroupBox), 2, 0, Qt::AlignLeft);

    m_ParamCount = function->GetParamCount();
    // Every vector gets one slot per parameter, so index i is valid for each of them from here on.
    m_ValueGroupBoxes.fill(nullptr, m_ParamCount);
    m_ValueLineEdits.fill(nullptr, m_ParamCount);
    m_ValueComboBoxes.fill(nullptr, m_ParamCount);
    m_CheckBoxes = QVector<QVector<QCheckBox*>>(m_ParamCount);
    m_KindComboBoxes.fill(nullptr, m_ParamCount);

    for (int i = 0; i < m_ParamCount; ++i) {
        const OpenGLParamDefinition* definition = function->GetParamDefinition(i);
        m_ParamsGridLayout->addWidget(new QLabel(definition ? definition->ToString() : QString(), m_ParamsGroupBox), 0, i + 1);
        QComboBox* kindBox = new QComboBox(m_ParamsGroupBox);
        // Only types below the pointer types offer "Constant". A pointer parameter, or one without
        // a definition, has the single entry "Variable", which CancelVariable recognises by its
        // count of 1.
        if (definition && definition->GetType() < FirstPointerType)
            kindBox->addItem(QLatin1String(ConstantKind));
        kindBox->addItem(QLatin1String(VariableKind));
        // The first entry: "Constant" wherever it is offered.
        kindBox->setCurrentIndex(0);
        m_ParamsGridLayout->addWidget(kindBox, 1, i + 1);
        m_KindComboBoxes[i] = kindBox;
    }

    // Runs before the kind boxes are connected, so a kind set during this first build does not
    // rebuild the values a second time.
    UpdateParamValueWidget(0);
    // The cancel path of a pointer parameter may have built the rows of
    // another function meanwhile; those are complete.
    if (build != m_RowBuilds)
        return;
    for (QComboBox* kindBox : m_KindComboBoxes)
        connect(kindBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &SelectCallDialog::UpdateParamValueWidget, Qt::UniqueConnection);
}

void SelectCallDialog::UpdateParamValueWidget(int)
{
    // No rows, or a function without parameters.
    if (!m_Function || m_ParamCount <= 0)
        return;
    for (int i = 0; i < m_ParamCount; ++i) {
        // Read before the widgets that hold it are deleted.
        const QString carried = CarriedText(i);
        RemoveValueWidget(i);

        // m_ValueLayout is shared state: it must be the layout of group i while the Build calls
        // and AddValueComboBox add widgets for parameter i.
        QGroupBox* group = new QGroupBox(m_ParamsGroupBox);
        m_ValueLayout = new QVBoxLayout(group);
        m_ParamsGridLayout->addWidget(group, 2, i + 1);
        m_ValueGroupBoxes[i] = group;

        // The kind is read from the entry's text, not its index, since pointer parameters lack the
        // "Constant" entry.
        if (m_KindComboBoxes.at(i)->currentText() == QLatin1String(ConstantKind))
            BuildConstantWidget(i, carried);
        else if (!BuildVariableWidget(i, carried))
            return;
    }
}

QString SelectCallDialog::CarriedText(int i) const
{
    QString text;
    if (const QLineEdit* lineEdit = m_ValueLineEdits.at(i)) {
        text = lineEdit->text();
    } else if (const QComboBox* comboBox = m_ValueComboBoxes.at(i)) {
        text = comboBox->currentText();
    } else {
        QStringList checked;
        for (const QCheckBox* box : m_CheckBoxes.at(i)) {
            if (box->isChecked())
                checked.append(box->text());
        }
        // Joined by a bare "|". BuildConstantWidget splits on it and trims the pieces.
        text = checked.join(QLatin1Char('|'));
    }
    // A new row has no widgets yet and so falls through to the default.
    if (!text.isEmpty())
        return text;
    const OpenGLParamDefinition* definition = m_Function->GetParamDefinition(i);
    const GLValue* defaultValue = definition ? definition->GetDefaultValue() : nullptr;
    // Without a default value the carried text is "0".
    return defaultValue ? defaultValue->ToString() : QStringLiteral("0");
}

void SelectCallDialog::RemoveValueWidget(int i)
{
    // Deleting the group deletes its value widgets as its children, so their pointers are only
    // cleared.
    delete m_ValueGroupBoxes.at(i);
    m_ValueGroupBoxes[i] = nullptr;
    m_ValueLineEdits[i] = nullptr;
    m_ValueComboBoxes[i] = nullptr;
    m_CheckBoxes[i].clear();
    // The layout belonged to the deleted group.
    m_ValueLayout = nullptr;
}

void SelectCallDialog::BuildConstantWidget(int i, const QString& carried)
{
    const OpenGLParamDefinition* definition = m_Function->GetParamDefinition(i);
    if (!definition)
        return;
    const int type = definition->GetType();
    QStringList allowed;
    if (const DefineSet* set = definition->GetAllowedConstants())
        set->GetNames(allowed);

    QWidget* group = m_ValueGroupBoxes.at(i);
    // An enum with named constants gets a list. A carried text it does not list selects the first
    // name.
    if (type == GLType_GLenum && !allowed.isEmpty()) {
        AddValueComboBox(i, allowed, carried);
    } else if (type == GLType_GLbitfield && !allowed.isEmpty()) {
        // Split and trimmed, so both "A | B" and "A|B" check A and B.
        QStringList pieces = carried.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        for (QString& piece : pieces)
            piece = piece.trimmed();
        for (const QString& name : allowed) {
            QCheckBox* box = new QCheckBox(name, group);
            box->setChecked(pieces.contains(name));
            m_ValueLayout->addWidget(box);
            m_CheckBoxes[i].append(box);
        }
    } else if (type == GLType_GLenum || type == GLType_GLbitfield || IsLineEditType(type)) {
        QLineEdit* lineEdit = new QLineEdit(carried, group);
        m_ValueLayout->addWidget(lineEdit);
        m_ValueLineEdits[i] = lineEdit;
    }
    // GLboolean, GLshort, GLushort and no type: no value widget.
}

QStringList SelectCallDialog::UserVariableNames(const OpenGLParamDefinition* definition) const
{
    QStringList names;
    // User variables are filtered by type and size; the system variables below by type alone, and
    // they are listed after the user ones.
    UserVariableList::GetInstance()->GetVariableNames(names, GLType(definition->GetType()), definition->GetSize());
    return names;
}

bool SelectCallDialog::BuildVariableWidget(int i, const QString& carried)
{
    const OpenGLParamDefinition* definition = m_Function->GetParamDefinition(i);
    // Without a definition no widget is made, and the build goes on.
    if (!definition)
        return true;
    QStringList names = UserVariableNames(definition);
    QStringList systemNames;
    SystemVariables::GetInstance()->GetVariableNames(systemNames, GLType(definition->GetType()));
    names += systemNames;
    if (!names.isEmpty()) {
        AddValueComboBox(i, names, carried);
        return true;
    }
    return AskForVariable(i, carried);
}

bool SelectCallDialog::AskForVariable(int i, const QString& carried)
{
    const OpenGLParamDefinition* definition = m_Function->GetParamDefinition(i);

    QMessageBox box(QMessageBox::Warning, QLatin1String(NoVariableTitle), NoVariableText(definition),
                    QMessageBox::NoButton, this);
    box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    QPushButton* addButton = box.addButton(QStringLiteral("Add"), QMessageBox::AcceptRole);
    box.exec();
    // Any way of closing the box other than Add counts as cancelling.
    if (box.clickedButton() != addButton) {
        CancelVariable(i);
        return false;
    }

    // The same dialog again and again, keeping what was entered, until a
    // variable of the type and size exists.
    SelectVariableDialog dialog(m_TypeNames, this);
    // Preset to the parameter's type.
    dialog.SetType(GLTypes::GetInstance()->TypeToName(definition->GetType()));
    QStringList names;
    // Loops until a user variable of the type and size exists. A rejected name, or a variable of
    // another type or size, reopens the same dialog with its fields kept.
    while (names.isEmpty()) {
        if (dialog.exec() != QDialog::Accepted) {
            CancelVariable(i);
            return false;
        }
        if (SymbolicValue::HasName(dialog.GetName())) {
            const int type = GLTypes::GetInstance()->TypeFromName(dialog.GetTypeName());
            if (type == GLType_Any)
                return false;
            AddUserVariable(dialog.GetName(), type, dialog.GetValueText());
        }
        // Only user variables are counted here; the list shown afterwards has no system names.
        names = UserVariableNames(definition);
    }
    AddValueComboBox(i, names, carried);
    return true;
}

void SelectCallDialog::CancelVariable(int i)
{
    // Either change rebuilds the dialog completely from inside this one.
    QComboBox* kindBox = m_KindComboBoxes.at(i);
    // With "Variable" as the only kind, the first function entry is selected instead. Either
    // branch synchronously runs the connected rebuild slot.
    if (kindBox->count() == 1)
        m_FunctionComboBox->setCurrentIndex(0);
    else
        kindBox->setCurrentIndex(kindBox->findText(QLatin1String(ConstantKind)));
}

QString SelectCallDialog::NoVariableText(const OpenGLParamDefinition* definition) const
{
    QString text = QStringLiteral("Some parameter of OpenGL function ") + m_Function->GetName();
    text += QStringLiteral(" must be of type=") + GLTypes::GetInstance()->TypeToName(definition->GetType());
    // A size of 0 or less leaves the size out of the message.
    if (definition->GetSize() > 0)
        text += QStringLiteral(" and of size=") + QString::number(definition->GetSize()) + QLatin1Char('.');
    text += QStringLiteral("\nThere is no variable that matches that type and size yet. ");
    text += QStringLiteral("\n\nIf you want to use variable as parameter you may create one by clicking "
                           "\"Add\" button. Otherwise click \"Cancel\" button.");
    return text;
}

void SelectCallDialog::AddValueComboBox(int i, const QStringList& names, const QString& carried)
{
    QComboBox* comboBox = new QComboBox(m_ValueGroupBoxes.at(i));
    comboBox->addItems(names);
    const int entry = comboBox->findText(carried, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A carried text not in the list falls back to the first entry.
    comboBox->setCurrentIndex(entry >= 0 ? entry : 0);
    // m_ValueLayout must already be the layout of group i, as set by UpdateParamValueWidget.
    m_ValueLayout->addWidget(comboBox);
    m_ValueComboBoxes[i] = comboBox;
}

// ---------------------------------------------------------------- adding variables

void SelectCallDialog::OpenAddVariableDialog()
{
    // Unlike AskForVariable, no type is preset.
    SelectVariableDialog dialog(m_TypeNames, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A name SymbolicValue::HasName turns down adds nothing.
    if (!SymbolicValue::HasName(dialog.GetName()))
        return;
    const int type = GLTypes::GetInstance()->TypeFromName(dialog.GetTypeName());
    if (type == GLType_Any)
        return;
    AddUserVariable(dialog.GetName(), type, dialog.GetValueText());
    // Rebuilds every value widget so the lists include the new variable, keeping each parameter's
    // current entry.
    UpdateParamValueWidget(0);
}
