// The dialog that composes a call field by field: the rows per function, the
// value widget per parameter type, variables of the matching type and size,
// the no-variable box with its Add loop and cancel path, and presetting.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/GLType.h"
#include "core/GLTypes.h"
#include "core/GLValue.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "program/SelectCallDialog.h"
#include "tests/CallsTestSupport.h"
#include "ui/SelectVariableDialog.h"

namespace {

OpenGLFunction* Function(const char* name)
{
    OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->FindByName(QString::fromLatin1(name));
    EXPECT_NE(function, nullptr) << name;
    return function;
}

void AddVariable(const QString& name, GLValue* value)
{
    UserVariableList::GetInstance()->Add(new SymbolicValue(name, value));
}

GLValue* FloatArray(int count)
{
    GLfloat* elements = new GLfloat[size_t(count)];
    for (int i = 0; i < count; ++i)
        elements[i] = GLfloat(i);
    return new GLValue(elements, count);
}

QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; box && i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

QStringList LabelTexts(const QWidget* widget)
{
    QStringList texts;
    for (const QLabel* label : widget->findChildren<QLabel*>())
        texts.append(label->text());
    return texts;
}

// Runs the handler once a visible modal widget of the type is active.
template <typename T> void WhenShown(std::function<void(T*)> handler, int triesLeft = 250)
{
    QTimer::singleShot(20, [handler, triesLeft]() {
        T* widget = qobject_cast<T*>(QApplication::activeModalWidget());
        if (widget && widget->isVisible())
            handler(widget);
        else if (triesLeft > 0)
            WhenShown<T>(handler, triesLeft - 1);
    });
}

void ClickButton(QWidget* widget, const QString& text)
{
    for (QAbstractButton* button : widget->findChildren<QAbstractButton*>()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
}

struct BoxSeen
{
    int count = 0;
    QString title;
    QString text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* parent = nullptr;
};

// Answers the next message box with the button of that text; `then` runs
// first, so it can arrange the answer to what the click opens.
void AnswerNextBox(const QString& buttonText, std::shared_ptr<BoxSeen> seen, std::function<void()> then = {})
{
    WhenShown<QMessageBox>([=](QMessageBox* box) {
        ++seen->count;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        seen->parent = box->parentWidget();
        seen->buttons.clear();
        for (QAbstractButton* button : box->buttons())
            seen->buttons.append(button->text());
        if (then)
            then();
        ClickButton(box, buttonText);
    });
}

void FillVariableDialog(SelectVariableDialog* dialog, const QString& name, const QString& type, const QString& value)
{
    const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 2);
    edits.at(0)->setText(name);
    dialog->SetType(type);
    edits.at(1)->setText(value);
}

// Fills the next variable dialog and presses OK (or Cancel).
void AnswerNextVariableDialog(const QString& name, const QString& type, const QString& value, bool accept,
                              std::function<void(SelectVariableDialog*)> then = {})
{
    WhenShown<SelectVariableDialog>([=](SelectVariableDialog* dialog) {
        if (then)
            then(dialog);
        FillVariableDialog(dialog, name, type, value);
        ClickButton(dialog, accept ? "OK" : "Cancel");
    });
}

QStringList UserVariableNames()
{
    QStringList names;
    for (const SymbolicValue* variable : UserVariableList::GetInstance()->GetVariables())
        names.append(variable->GetName());
    return names;
}

QStringList SystemNames()
{
    return { "SysVar_RenderingWidgetPosHeight", "SysVar_RenderingWidgetPosWidth", "SysVar_RenderingWidgetPosX",
             "SysVar_RenderingWidgetPosY" };
}

// One array variable that suits every pointer parameter of the catalogue.
void AddArrayVariablesForEveryPointerParameter()
{
    AddVariable("f3", FloatArray(3));
    AddVariable("f4", FloatArray(4));
    AddVariable("f16", FloatArray(16));
    AddVariable("d4", new GLValue(new GLdouble[4] { 0, 0, 1, 0 }, 4));
    AddVariable("ub", new GLValue(new GLubyte[2] { 1, 2 }, 2));
    AddVariable("ui", new GLValue(new GLuint[8] {}, 8));
}

const QString NoVariableTitle = "Warning: No variables of expected type and size are defined!";
const QString NoVariableTail = "\nThere is no variable that matches that type and size yet. \n\nIf you want to use "
                               "variable as parameter you may create one by clicking \"Add\" button. Otherwise "
                               "click \"Cancel\" button.";

} // namespace

TEST(SelectCallDialog, OpensOnAlphaFuncWithItsTwoColumns)
{
    SelectCallDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Call Dialog"));

    QComboBox* functions = dialog.GetFunctionComboBox();
    EXPECT_TRUE(functions->isEditable());
    QStringList expected(*OpenGLFunctionRegistry::GetInstance()->GetFunctionNames());
    EXPECT_EQ(Items(functions), expected);
    ASSERT_EQ(functions->count(), 95);
    EXPECT_EQ(functions->itemText(0), QStringLiteral("glAlphaFunc"));
    EXPECT_EQ(functions->currentIndex(), 0);

    ASSERT_NE(dialog.GetFunction(), nullptr);
    EXPECT_EQ(dialog.GetFunction()->GetName(), QStringLiteral("glAlphaFunc"));
    EXPECT_EQ(dialog.GetParamCount(), 2);
    ASSERT_NE(dialog.GetParamsGroupBox(), nullptr);
    EXPECT_EQ(dialog.GetParamsGroupBox()->title(), QStringLiteral("glAlphaFunc"));
    EXPECT_EQ(LabelTexts(dialog.GetParamsGroupBox()),
              (QStringList { "Parameter name:", "Parameter type:", "Parameter value:", "GLenum func", "GLclampf ref" }));

    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Items(dialog.GetKindComboBox(i)), (QStringList { "Constant", "Variable" }));
        EXPECT_EQ(dialog.GetKindComboBox(i)->currentText(), QStringLiteral("Constant"));
    }
    EXPECT_EQ(Items(dialog.GetValueComboBox(0)), (QStringList { "GL_NEVER", "GL_LESS", "GL_EQUAL", "GL_LEQUAL",
                                                                "GL_GREATER", "GL_NOTEQUAL", "GL_GEQUAL", "GL_ALWAYS" }));
    EXPECT_EQ(dialog.GetValueLineEdit(0), nullptr);
    ASSERT_NE(dialog.GetValueLineEdit(1), nullptr);
    EXPECT_EQ(dialog.GetValueLineEdit(1)->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.GetValueComboBox(1), nullptr);

    EXPECT_EQ(dialog.GetParamText(0), QStringLiteral("GL_NEVER"));
    EXPECT_EQ(dialog.GetParamText(1), QStringLiteral("0"));
    EXPECT_TRUE(dialog.GetParamText(2).isEmpty());
    EXPECT_TRUE(dialog.GetParamText(-1).isEmpty());

    QStringList dialogLabels = LabelTexts(&dialog);
    EXPECT_TRUE(dialogLabels.contains("Function:"));
    QStringList buttons;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        buttons.append(button->text());
    EXPECT_EQ(buttons, (QStringList { "Add Variable", "OK", "Cancel" }));
}

TEST(SelectCallDialog, FunctionWithoutParametersShowsOnlyTheRowLabels)
{
    SelectCallDialog dialog;
    dialog.SetFunction(Function("glEnd"));
    EXPECT_EQ(dialog.GetFunction(), Function("glEnd"));
    EXPECT_EQ(dialog.GetParamCount(), 0);
    ASSERT_NE(dialog.GetParamsGroupBox(), nullptr);
    EXPECT_EQ(dialog.GetParamsGroupBox()->title(), QStringLiteral("glEnd"));
    EXPECT_EQ(LabelTexts(dialog.GetParamsGroupBox()),
              (QStringList { "Parameter name:", "Parameter type:", "Parameter value:" }));
    EXPECT_EQ(dialog.GetKindComboBox(0), nullptr);
    EXPECT_TRUE(dialog.GetParamText(0).isEmpty());
}

TEST(SelectCallDialog, BitfieldWithConstantsIsAListOfCheckBoxes)
{
    SelectCallDialog dialog;
    dialog.SetFunction(Function("glClear"));
    const QVector<QCheckBox*> boxes = dialog.GetValueCheckBoxes(0);
    QStringList names;
    for (const QCheckBox* box : boxes) {
        names.append(box->text());
        EXPECT_FALSE(box->isChecked());
    }
    EXPECT_EQ(names, (QStringList { "GL_COLOR_BUFFER_BIT", "GL_DEPTH_BUFFER_BIT", "GL_ACCUM_BUFFER_BIT",
                                    "GL_STENCIL_BUFFER_BIT" }));
    EXPECT_EQ(dialog.GetValueLineEdit(0), nullptr);
    EXPECT_EQ(dialog.GetValueComboBox(0), nullptr);
    EXPECT_TRUE(dialog.GetParamText(0).isEmpty());

    boxes.at(3)->setChecked(true);
    EXPECT_EQ(dialog.GetParamText(0), QStringLiteral("GL_STENCIL_BUFFER_BIT"));
    boxes.at(0)->setChecked(true);
    EXPECT_EQ(dialog.GetParamText(0), QStringLiteral("GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT"));

    // The checked boxes survive a rebuild of the value widgets.
    dialog.UpdateParamValueWidget(0);
    EXPECT_EQ(dialog.GetParamText(0), QStringLiteral("GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT"));
}

TEST(SelectCallDialog, PresetFromAnOrChecksExactlyItsConstants)
{
    std::unique_ptr<OpenGLCall> call(CallsTest::MakeCall("glClear", { "GL_DEPTH_BUFFER_BIT | GL_ACCUM_BUFFER_BIT" }));
    SelectCallDialog dialog;
    dialog.SetCall(call.get());
    QStringList checked;
    for (const QCheckBox* box : dialog.GetValueCheckBoxes(0)) {
        if (box->isChecked())
            checked.append(box->text());
    }
    EXPECT_EQ(checked, (QStringList { "GL_DEPTH_BUFFER_BIT", "GL_ACCUM_BUFFER_BIT" }));
    EXPECT_EQ(dialog.GetParamText(0), QStringLiteral("GL_DEPTH_BUFFER_BIT | GL_ACCUM_BUFFER_BIT"));

    // A second preset replaces the checks.
    std::unique_ptr<OpenGLCall> other(CallsTest::MakeCall("glClear", { "GL_COLOR_BUFFER_BIT" }));
    dialog.SetCall(other.get());
    EXPECT_EQ(dialog.GetParamText(0), QStringLiteral("GL_COLOR_BUFFER_BIT"));
}

TEST(SelectCallDialog, EveryParameterGetsTheValueWidgetOfItsType)
{
    AddArrayVariablesForEveryPointerParameter();
    SelectCallDialog dialog;
    OpenGLFunctionRegistry* registry = OpenGLFunctionRegistry::GetInstance();
    int lineEdits = 0, comboBoxes = 0, checkLists = 0, none = 0, pointers = 0;
    for (int id = 0; id < OpenGLFunctionCount; ++id) {
        OpenGLFunction* function = registry->GetFunction(id);
        ASSERT_NE(function, nullptr);
        dialog.SetFunction(function);
        ASSERT_EQ(dialog.GetFunction(), function) << function->GetName().toStdString();
        ASSERT_EQ(dialog.GetParamCount(), function->GetParamCount());
        ASSERT_EQ(dialog.GetParamsGroupBox()->title(), function->GetName());

        for (int i = 0; i < function->GetParamCount(); ++i) {
            const OpenGLParamDefinition* definition = function->GetParamDefinition(i);
            const std::string where = function->GetName().toStdString() + " param " + std::to_string(i);
            const int type = definition->GetType();
            QStringList allowed;
            if (definition->GetAllowedConstants())
                definition->GetAllowedConstants()->GetNames(allowed);
            QLineEdit* lineEdit = dialog.GetValueLineEdit(i);
            QComboBox* comboBox = dialog.GetValueComboBox(i);
            const QVector<QCheckBox*> checks = dialog.GetValueCheckBoxes(i);
            // At most one value widget per parameter.
            EXPECT_LE(int(lineEdit != nullptr) + int(comboBox != nullptr) + int(!checks.isEmpty()), 1) << where;

            if (type >= GLType_GLvoidPtr) {
                ++pointers;
                EXPECT_EQ(Items(dialog.GetKindComboBox(i)), QStringList { "Variable" }) << where;
                ASSERT_NE(comboBox, nullptr) << where;
                QStringList expected;
                UserVariableList::GetInstance()->GetVariableNames(expected, GLType(type), definition->GetSize());
                EXPECT_FALSE(expected.isEmpty()) << where;
                EXPECT_EQ(Items(comboBox), expected) << where;
                continue;
            }
            EXPECT_EQ(Items(dialog.GetKindComboBox(i)), (QStringList { "Constant", "Variable" })) << where;
            EXPECT_EQ(dialog.GetKindComboBox(i)->currentText(), QStringLiteral("Constant")) << where;
            const QString defaultText = definition->GetDefaultValue()->ToString();
            if (type == GLType_GLenum && !allowed.isEmpty()) {
                ++comboBoxes;
                ASSERT_NE(comboBox, nullptr) << where;
                EXPECT_EQ(Items(comboBox), allowed) << where;
                EXPECT_EQ(comboBox->currentIndex(), 0) << where;
            } else if (type == GLType_GLbitfield && !allowed.isEmpty()) {
                ++checkLists;
                QStringList names;
                for (const QCheckBox* box : checks)
                    names.append(box->text());
                EXPECT_EQ(names, allowed) << where;
            } else if (type == GLType_GLboolean || type == GLType_GLshort || type == GLType_GLushort ||
                       type == GLType_None) {
                ++none;
                EXPECT_TRUE(lineEdit == nullptr && comboBox == nullptr && checks.isEmpty()) << where;
                EXPECT_TRUE(dialog.GetParamText(i).isEmpty()) << where;
            } else {
                ++lineEdits;
                ASSERT_NE(lineEdit, nullptr) << where;
                EXPECT_EQ(lineEdit->text(), defaultText) << where;
            }
        }
    }
    // The catalogue has parameters of every kind of widget.
    EXPECT_GT(lineEdits, 0);
    EXPECT_GT(comboBoxes, 0);
    EXPECT_GT(checkLists, 0);
    EXPECT_GT(none, 0);
    EXPECT_GT(pointers, 0);
}

TEST(SelectCallDialog, EdgeFlagHasNoValueWidget)
{
    SelectCallDialog dialog;
    dialog.SetFunction(Function("glEdgeFlag"));
    EXPECT_EQ(dialog.GetKindComboBox(0)->currentText(), QStringLiteral("Constant"));
    EXPECT_EQ(dialog.GetValueLineEdit(0), nullptr);
    EXPECT_EQ(dialog.GetValueComboBox(0), nullptr);
    EXPECT_TRUE(dialog.GetValueCheckBoxes(0).isEmpty());
    EXPECT_TRUE(dialog.GetParamText(0).isEmpty());
}

TEST(SelectCallDialog, VariablesOfTheTypeAndSizeComeBeforeTheSystemVariables)
{
    AddVariable("f4", FloatArray(4));
    AddVariable("f3", FloatArray(3));
    AddVariable("f4b", FloatArray(4));
    AddVariable("k", new GLValue(GLint(3)));
    AddVariable("u", new GLValue(GLuint(3), GLType_GLuint));

    SelectCallDialog dialog;
    dialog.SetFunction(Function("glColor4fv"));
    EXPECT_EQ(Items(dialog.GetValueComboBox(0)), (QStringList { "f4", "f4b" }));
    EXPECT_EQ(dialog.GetParamText(0), QStringLiteral("f4"));

    // No required count: any GLfloat* variable.
    dialog.SetFunction(Function("glTexCoord4fv"));
    EXPECT_EQ(Items(dialog.GetValueComboBox(0)), (QStringList { "f4", "f3", "f4b" }));

    // A GLint parameter offers GLint variables, then the system variables by name.
    dialog.SetFunction(Function("glViewport"));
    dialog.GetKindComboBox(2)->setCurrentIndex(1);
    EXPECT_EQ(Items(dialog.GetValueComboBox(2)), QStringList { "k" } + SystemNames());
    // Switching one kind keeps the others' entries.
    EXPECT_EQ(dialog.GetValueLineEdit(0)->text(), QStringLiteral("0"));

    // A GLuint parameter: no system variable has that type.
    dialog.SetFunction(Function("glLoadName"));
    dialog.GetKindComboBox(0)->setCurrentIndex(1);
    EXPECT_EQ(Items(dialog.GetValueComboBox(0)), QStringList { "u" });
}

TEST(SelectCallDialog, NoVariableBoxNamesFunctionTypeAndSizeAndCancelGoesToTheFirstFunction)
{
    SelectCallDialog dialog;
    std::shared_ptr<BoxSeen> seen = std::make_shared<BoxSeen>();
    AnswerNextBox("Cancel", seen);
    dialog.SetFunction(Function("glColor4fv"));

    EXPECT_EQ(seen->count, 1);
    EXPECT_EQ(seen->title, NoVariableTitle);
    EXPECT_EQ(seen->text, "Some parameter of OpenGL function glColor4fv must be of type=GLfloat* and of size=4." +
                              NoVariableTail);
    EXPECT_EQ(seen->icon, QMessageBox::Warning);
    EXPECT_EQ(seen->parent, &dialog);
    EXPECT_EQ(seen->buttons.size(), 2);
    EXPECT_TRUE(seen->buttons.contains("Cancel"));
    EXPECT_TRUE(seen->buttons.contains("Add"));

    // The cancel path: the dialog is back on glAlphaFunc, complete.
    EXPECT_EQ(dialog.GetFunction(), Function("glAlphaFunc"));
    EXPECT_EQ(dialog.GetFunctionComboBox()->currentIndex(), 0);
    EXPECT_EQ(dialog.GetFunctionComboBox()->currentText(), QStringLiteral("glAlphaFunc"));
    EXPECT_EQ(dialog.GetParamCount(), 2);
    EXPECT_EQ(dialog.GetParamsGroupBox()->title(), QStringLiteral("glAlphaFunc"));
    EXPECT_EQ(dialog.GetParamText(0), QStringLiteral("GL_NEVER"));
    EXPECT_EQ(dialog.GetParamText(1), QStringLiteral("0"));
    EXPECT_TRUE(UserVariableNames().isEmpty());

    // Its kind boxes are connected: switching one rebuilds the values.
    AddVariable("c", new GLValue(GLclampf(0.5f), 0));
    dialog.GetKindComboBox(1)->setCurrentIndex(1);
    EXPECT_EQ(Items(dialog.GetValueComboBox(1)), QStringList { "c" });
}

TEST(SelectCallDialog, SizePartOfTheMessageFollowsTheRequiredCount)
{
    SelectCallDialog dialog;
    std::shared_ptr<BoxSeen> seen = std::make_shared<BoxSeen>();
    AnswerNextBox("Cancel", seen);
    dialog.SetFunction(Function("glTexCoord4fv"));
    EXPECT_EQ(seen->text, "Some parameter of OpenGL function glTexCoord4fv must be of type=GLfloat*" + NoVariableTail);

    AnswerNextBox("Cancel", seen);
    dialog.SetFunction(Function("glLoadMatrixf"));
    EXPECT_EQ(seen->text, "Some parameter of OpenGL function glLoadMatrixf must be of type=GLfloat* and of size=16." +
                              NoVariableTail);

    AnswerNextBox("Cancel", seen);
    dialog.SetFunction(Function("glDrawPixels"));
    EXPECT_EQ(seen->count, 3);
    EXPECT_TRUE(seen->text.startsWith("Some parameter of OpenGL function glDrawPixels must be of type=GLvoid*\n"));
    EXPECT_EQ(dialog.GetFunction(), Function("glAlphaFunc"));
}

TEST(SelectCallDialog, AddRunsTheVariableDialogUntilAVariableFits)
{
    SelectCallDialog dialog;
    std::shared_ptr<BoxSeen> seen = std::make_shared<BoxSeen>();
    QString presetType;
    QStringList secondShow;
    AnswerNextBox("Add", seen, [&]() {
        // First a variable of the wrong size, then one that fits.
        AnswerNextVariableDialog("a", "GLfloat*", "1 2 3", true, [&](SelectVariableDialog* shown) {
            presetType = shown->GetTypeName();
            AnswerNextVariableDialog("b", "GLfloat*", "1 2 3 4", true, [&](SelectVariableDialog* again) {
                secondShow << again->GetName() << again->GetTypeName() << again->GetValueText();
            });
        });
    });
    dialog.SetFunction(Function("glColor4fv"));

    EXPECT_EQ(seen->count, 1);
    EXPECT_EQ(presetType, QStringLiteral("GLfloat*"));
    // The dialog came back with what was entered.
    EXPECT_EQ(secondShow, (QStringList { "a", "GLfloat*", "1 2 3" }));
    EXPECT_EQ(UserVariableNames(), (QStringList { "a", "b" }));
    EXPECT_EQ(dialog.GetFunction(), Function("glColor4fv"));
    EXPECT_EQ(Items(dialog.GetValueComboBox(0)), QStringList { "b" });
    EXPECT_EQ(dialog.GetParamText(0), QStringLiteral("b"));

    const SymbolicValue* b = UserVariableList::GetInstance()->FindByName("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetValue()->GetType(), int(GLType_GLfloatPtr));
    EXPECT_EQ(b->GetValue()->ToString(), QStringLiteral("1 2 3 4"));
}

TEST(SelectCallDialog, EmptyNameAddsNothingAndCancellingTheVariableDialogCancels)
{
    SelectCallDialog dialog;
    dialog.SetFunction(Function("glBegin"));
    std::shared_ptr<BoxSeen> seen = std::make_shared<BoxSeen>();
    int shows = 0;
    AnswerNextBox("Add", seen, [&]() {
        AnswerNextVariableDialog("", "GLuint*", "1 2", true, [&](SelectVariableDialog*) {
            ++shows;
            AnswerNextVariableDialog("x", "GLuint*", "1 2", false, [&](SelectVariableDialog*) { ++shows; });
        });
    });
    dialog.SetFunction(Function("glSelectBuffer"));
    EXPECT_EQ(seen->count, 1);
    EXPECT_EQ(shows, 2);
    EXPECT_TRUE(UserVariableNames().isEmpty());
    EXPECT_EQ(dialog.GetFunction(), Function("glAlphaFunc"));
}

TEST(SelectCallDialog, ScalarSwitchedToVariableWithoutMatchComesBackAsConstant)
{
    SelectCallDialog dialog;
    dialog.SetFunction(Function("glClearColor"));
    const QStringList entries { "0.1", "0.2", "0.3", "0.4" };
    for (int i = 0; i < 4; ++i)
        dialog.GetValueLineEdit(i)->setText(entries.at(i));

    std::shared_ptr<BoxSeen> seen = std::make_shared<BoxSeen>();
    AnswerNextBox("Cancel", seen);
    dialog.GetKindComboBox(1)->setCurrentIndex(1);

    EXPECT_EQ(seen->count, 1);
    EXPECT_EQ(seen->text, "Some parameter of OpenGL function glClearColor must be of type=GLclampf" + NoVariableTail);
    EXPECT_EQ(dialog.GetFunction(), Function("glClearColor"));
    EXPECT_EQ(dialog.GetKindComboBox(1)->currentText(), QStringLiteral("Constant"));
    ASSERT_NE(dialog.GetValueLineEdit(1), nullptr);
    // The entry went with the widgets of the switch; the default came back.
    EXPECT_EQ(dialog.GetParamText(1), QStringLiteral("1"));
    EXPECT_EQ(dialog.GetParamText(0), QStringLiteral("0.1"));
    EXPECT_EQ(dialog.GetParamText(2), QStringLiteral("0.3"));
    EXPECT_EQ(dialog.GetParamText(3), QStringLiteral("0.4"));
}

TEST(SelectCallDialog, AddVariableButtonAddsToEveryMatchingList)
{
    SelectCallDialog dialog;
    dialog.SetFunction(Function("glViewport"));
    dialog.GetKindComboBox(0)->setCurrentIndex(1);
    dialog.GetKindComboBox(3)->setCurrentIndex(1);
    dialog.GetValueComboBox(3)->setCurrentIndex(2);
    EXPECT_EQ(Items(dialog.GetValueComboBox(0)), SystemNames());
    dialog.GetValueLineEdit(1)->setText("12");

    AnswerNextVariableDialog("k", "GLint", "5", true);
    ClickButton(&dialog, "Add Variable");

    EXPECT_EQ(UserVariableNames(), QStringList { "k" });
    EXPECT_EQ(Items(dialog.GetValueComboBox(0)), QStringList { "k" } + SystemNames());
    EXPECT_EQ(Items(dialog.GetValueComboBox(3)), QStringList { "k" } + SystemNames());
    // Every entry is carried over the rebuild.
    EXPECT_EQ(dialog.GetParamText(0), SystemNames().at(0));
    EXPECT_EQ(dialog.GetParamText(1), QStringLiteral("12"));
    EXPECT_EQ(dialog.GetParamText(3), SystemNames().at(2));
    const SymbolicValue* k = UserVariableList::GetInstance()->FindByName("k");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->GetValue()->ToString(), QStringLiteral("5"));

    // A name already taken, an empty name and Cancel add nothing.
    AnswerNextVariableDialog("k", "GLfloat", "1", true);
    dialog.OpenAddVariableDialog();
    AnswerNextVariableDialog("", "GLint", "1", true);
    dialog.OpenAddVariableDialog();
    AnswerNextVariableDialog("m", "GLint", "1", false);
    dialog.OpenAddVariableDialog();
    EXPECT_EQ(UserVariableNames(), QStringList { "k" });
    EXPECT_EQ(UserVariableList::GetInstance()->FindByName("k")->GetValue()->GetType(), int(GLType_GLint));
}

TEST(SelectCallDialog, TypedTextThatNamesNoFunctionIsNeverSelected)
{
    SelectCallDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QComboBox* functions = dialog.GetFunctionComboBox();
    QLineEdit* edit = functions->lineEdit();
    edit->setFocus();

    edit->selectAll();
    QTest::keyClicks(edit, "glNoSuchCall");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(functions->count(), 95);
    EXPECT_EQ(dialog.GetFunction(), Function("glAlphaFunc"));
    EXPECT_EQ(dialog.GetParamsGroupBox()->title(), QStringLiteral("glAlphaFunc"));
    EXPECT_EQ(functions->currentText(), QStringLiteral("glAlphaFunc"));
    EXPECT_EQ(functions->findText("glNoSuchCall"), -1);

    // A typed name of a function selects it.
    edit->selectAll();
    QTest::keyClicks(edit, "glBegin");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dialog.GetFunction(), Function("glBegin"));
    EXPECT_EQ(dialog.GetParamsGroupBox()->title(), QStringLiteral("glBegin"));
    EXPECT_EQ(functions->count(), 95);
    // Enter there neither closed the dialog nor opened another.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // A rebuild asked for an index without an entry changes nothing.
    dialog.UpdateParamsWidget(-1);
    dialog.UpdateParamsWidget(95);
    EXPECT_EQ(dialog.GetFunction(), Function("glBegin"));
    EXPECT_EQ(dialog.GetParamCount(), 1);
}

TEST(SelectCallDialog, PresetShowsEveryKindOfArgument)
{
    AddVariable("f4", FloatArray(4));
    AddVariable("k", new GLValue(GLint(3)));
    const QVector<QPair<QString, QStringList>> calls {
        { "glColor4f", { "1", "0.5", "0", "0.25" } },
        { "glBegin", { "GL_QUADS" } },
        { "glViewport", { "k", "-3", "SysVar_RenderingWidgetPosWidth", "SysVar_RenderingWidgetPosHeight" } },
        { "glColor4fv", { "f4" } },
        { "glClear", { "GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT" } },
        { "glPushAttrib", { "GL_CURRENT_BIT" } },
        { "glEnable", { "GL_LIGHT5" } },
        { "glAlphaFunc", { "GL_GEQUAL", "0.75" } },
        { "glEnd", {} },
    };
    SelectCallDialog dialog;
    for (const auto& entry : calls) {
        std::unique_ptr<OpenGLCall> call(CallsTest::MakeCall(entry.first, entry.second));
        ASSERT_NE(call, nullptr);
        dialog.SetCall(call.get());
        ASSERT_EQ(dialog.GetFunction(), call->GetFunction()) << entry.first.toStdString();
        ASSERT_EQ(dialog.GetParamCount(), entry.second.size());
        for (int i = 0; i < entry.second.size(); ++i) {
            const int kind = call->GetParam(i)->GetKind();
            const bool variable = kind == OpenGLParamValue::Kind_Variable || kind == OpenGLParamValue::Kind_DynamicVariable;
            EXPECT_EQ(dialog.GetKindComboBox(i)->currentText(), QString(variable ? "Variable" : "Constant"))
                << entry.first.toStdString() << " " << i;
            EXPECT_EQ(dialog.GetParamText(i), entry.second.at(i)) << entry.first.toStdString() << " " << i;
        }
        // What the opener does with the texts gives the same call again.
        QStringList texts;
        for (int i = 0; i < dialog.GetParamCount(); ++i)
            texts.append(dialog.GetParamText(i));
        std::unique_ptr<OpenGLCall> again(CallsTest::MakeCall(dialog.GetFunction()->GetName(), texts));
        ASSERT_NE(again, nullptr);
        CallsModelCallItem first(call.release()), second(again.release());
        EXPECT_EQ(second.ToString(), first.ToString());
    }
}

TEST(SelectCallDialog, ExecAcceptsWithOkAndRejectsWithCancel)
{
    SelectCallDialog dialog;
    WhenShown<SelectCallDialog>([](SelectCallDialog* shown) { ClickButton(shown, "OK"); });
    EXPECT_EQ(dialog.exec(), int(QDialog::Accepted));
    WhenShown<SelectCallDialog>([](SelectCallDialog* shown) { ClickButton(shown, "Cancel"); });
    EXPECT_EQ(dialog.exec(), int(QDialog::Rejected));
    WhenShown<SelectCallDialog>([](SelectCallDialog* shown) { shown->close(); });
    EXPECT_EQ(dialog.exec(), int(QDialog::Rejected));
}
