// The dialog that composes a call field by field: the rows per function, the
// value widget per parameter type, variables of the matching type and size,
// the no-variable box with its Add loop and cancel path, and presetting.

#include <gtest/gtest.h>

#include <memory>

#include <QGroupBox>

#include "program/SelectCallDialog.h"
#include "tests/ViewsTestSupport.h"

using CallsTest::AddVariable;

namespace {

OpenGLFunction* Function(const char* name)
{
    OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->FindByName(QString::fromLatin1(name));
    EXPECT_NE(function, nullptr) << name;
    return function;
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
        items << box->itemText(i);
    return items;
}

QStringList Texts(const QList<QLabel*>& labels)
{
    QStringList texts;
    for (const QLabel* label : labels)
        texts << label->text();
    return texts;
}

QStringList Checked(const SelectCallDialog& dialog, int i, bool onlyChecked = true)
{
    QStringList names;
    for (const QCheckBox* box : dialog.GetValueCheckBoxes(i)) {
        if (box->isChecked() || !onlyChecked)
            names << box->text();
    }
    return names;
}

QStringList UserVariableNames()
{
    QStringList names;
    for (const SymbolicValue* variable : UserVariableList::GetInstance()->GetVariables())
        names << variable->GetName();
    return names;
}

const QStringList SystemNames { "SysVar_RenderingWidgetPosHeight", "SysVar_RenderingWidgetPosWidth",
                                "SysVar_RenderingWidgetPosX", "SysVar_RenderingWidgetPosY" };

const QString NoVariableTitle = "Warning: No variables of expected type and size are defined!";
const QString NoVariableTail = "\nThere is no variable that matches that type and size yet. \n\nIf you want to use "
                               "variable as parameter you may create one by clicking \"Add\" button. Otherwise "
                               "click \"Cancel\" button.";

QString NoVariableText(const QString& function, const QString& type)
{
    return "Some parameter of OpenGL function " + function + " must be of type=" + type + NoVariableTail;
}

// The dialog is on glAlphaFunc, complete with its default entries.
void ExpectFirstFunction(const SelectCallDialog& dialog)
{
    EXPECT_EQ(dialog.GetFunction(), Function("glAlphaFunc"));
    EXPECT_EQ(dialog.GetFunctionComboBox()->currentIndex(), 0);
    EXPECT_EQ(dialog.GetFunctionComboBox()->currentText(), QStringLiteral("glAlphaFunc"));
    EXPECT_EQ(dialog.GetParamCount(), 2);
    EXPECT_EQ(dialog.GetParamsGroupBox()->title(), QStringLiteral("glAlphaFunc"));
    EXPECT_EQ(dialog.GetParamText(0), QStringLiteral("GL_NEVER"));
    EXPECT_EQ(dialog.GetParamText(1), QStringLiteral("0"));
}

} // namespace

TEST(SelectCallDialog, OpensOnAlphaFuncWithItsRowsAndShowsOnlyTheLabelsForNoParameters)
{
    SelectCallDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Call Dialog"));
    QComboBox* functions = dialog.GetFunctionComboBox();
    EXPECT_TRUE(functions->isEditable());
    EXPECT_EQ(Items(functions), QStringList(*OpenGLFunctionRegistry::GetInstance()->GetFunctionNames()));
    EXPECT_EQ(functions->count(), 95);
    ExpectFirstFunction(dialog);
    const QStringList rowLabels { "Parameter name:", "Parameter type:", "Parameter value:" };
    EXPECT_EQ(Texts(dialog.GetParamsGroupBox()->findChildren<QLabel*>()),
              rowLabels + QStringList({ "GLenum func", "GLclampf ref" }));
    EXPECT_EQ(dialog.GetKindComboBox(1)->currentText(), QStringLiteral("Constant"));
    EXPECT_TRUE(dialog.GetParamText(2).isEmpty());
    EXPECT_TRUE(dialog.GetParamText(-1).isEmpty());
    EXPECT_TRUE(Texts(dialog.findChildren<QLabel*>()).contains("Function:"));
    for (const char* button : { "Add Variable", "OK", "Cancel" })
        EXPECT_NE(FindButton(&dialog, button), nullptr) << button;

    dialog.SetFunction(Function("glEnd"));
    EXPECT_EQ(dialog.GetParamCount(), 0);
    EXPECT_EQ(dialog.GetParamsGroupBox()->title(), QStringLiteral("glEnd"));
    EXPECT_EQ(Texts(dialog.GetParamsGroupBox()->findChildren<QLabel*>()), rowLabels);
    EXPECT_EQ(dialog.GetKindComboBox(0), nullptr);
}

TEST(SelectCallDialog, EveryParameterGetsTheValueWidgetOfItsType)
{
    // One array variable that suits every pointer parameter of the catalogue.
    AddVariable("f3", FloatArray(3));
    AddVariable("f4", FloatArray(4));
    AddVariable("f16", FloatArray(16));
    AddVariable("d4", new GLValue(new GLdouble[4] { 0, 0, 1, 0 }, 4));
    AddVariable("ub", new GLValue(new GLubyte[2] { 1, 2 }, 2));
    AddVariable("ui", new GLValue(new GLuint[8] {}, 8));
    enum Widget { LineEdit, ComboOfConstants, CheckBoxes, NoWidget, ComboOfVariables };
    // The widget a parameter gets by its type and whether it lists constants.
    auto expectedWidget = [](int type, bool hasConstants) {
        if (type >= GLType_GLvoidPtr)
            return ComboOfVariables;
        if (type == GLType_GLenum && hasConstants)
            return ComboOfConstants;
        if (type == GLType_GLbitfield && hasConstants)
            return CheckBoxes;
        if (type == GLType_GLboolean || type == GLType_GLshort || type == GLType_GLushort || type == GLType_None)
            return NoWidget;
        return LineEdit;
    };
    SelectCallDialog dialog;
    int seen[5] = {};
    for (int id = 0; id < OpenGLFunctionCount; ++id) {
        OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->GetFunction(id);
        dialog.SetFunction(function);
        ASSERT_EQ(dialog.GetFunction(), function) << id;
        ASSERT_EQ(dialog.GetParamCount(), function->GetParamCount());
        ASSERT_EQ(dialog.GetParamsGroupBox()->title(), function->GetName());
        for (int i = 0; i < function->GetParamCount(); ++i) {
            const OpenGLParamDefinition* definition = function->GetParamDefinition(i);
            const std::string where = function->GetName().toStdString() + " param " + std::to_string(i);
            QStringList allowed;
            if (definition->GetAllowedConstants())
                definition->GetAllowedConstants()->GetNames(allowed);
            const Widget widget = expectedWidget(definition->GetType(), !allowed.isEmpty());
            ++seen[widget];
            QStringList variables;
            UserVariableList::GetInstance()->GetVariableNames(variables, GLType(definition->GetType()),
                                                              definition->GetSize());
            // Exactly the one value widget, showing what it should.
            QLineEdit* lineEdit = dialog.GetValueLineEdit(i);
            EXPECT_EQ(lineEdit ? lineEdit->text() : QString(), widget == LineEdit
                          ? definition->GetDefaultValue()->ToString() : QString()) << where;
            EXPECT_EQ(lineEdit != nullptr, widget == LineEdit) << where;
            QComboBox* comboBox = dialog.GetValueComboBox(i);
            EXPECT_EQ(Items(comboBox), widget == ComboOfConstants ? allowed
                          : widget == ComboOfVariables ? variables : QStringList()) << where;
            EXPECT_EQ(comboBox ? comboBox->currentIndex() : 0, 0) << where;
            EXPECT_EQ(Checked(dialog, i, false), widget == CheckBoxes ? allowed : QStringList()) << where;
            EXPECT_EQ(Items(dialog.GetKindComboBox(i)),
                      (widget == ComboOfVariables ? QStringList { "Variable" } : QStringList { "Constant", "Variable" }))
                << where;
            EXPECT_FALSE(widget == ComboOfVariables && variables.isEmpty()) << where;
            if (widget == NoWidget || widget == CheckBoxes) {
                EXPECT_TRUE(dialog.GetParamText(i).isEmpty()) << where;
            }
        }
    }
    // The catalogue has parameters of every kind of widget.
    for (int widget = 0; widget < 5; ++widget)
        EXPECT_GT(seen[widget], 0) << widget;
}

TEST(SelectCallDialog, BitfieldCheckBoxesJoinTheCheckedConstantsAndPresetFromAnOr)
{
    SelectCallDialog dialog;
    dialog.SetFunction(Function("glClear"));
    EXPECT_EQ(Checked(dialog, 0, false), (QStringList { "GL_COLOR_BUFFER_BIT", "GL_DEPTH_BUFFER_BIT",
                                                        "GL_ACCUM_BUFFER_BIT", "GL_STENCIL_BUFFER_BIT" }));
    EXPECT_TRUE(Checked(dialog, 0).isEmpty());
    EXPECT_TRUE(dialog.GetParamText(0).isEmpty());
    dialog.GetValueCheckBoxes(0).at(3)->setChecked(true);
    EXPECT_EQ(dialog.GetParamText(0), QStringLiteral("GL_STENCIL_BUFFER_BIT"));
    dialog.GetValueCheckBoxes(0).at(0)->setChecked(true);
    EXPECT_EQ(dialog.GetParamText(0), QStringLiteral("GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT"));
    // The checked boxes survive a rebuild of the value widgets.
    dialog.UpdateParamValueWidget(0);
    EXPECT_EQ(dialog.GetParamText(0), QStringLiteral("GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT"));

    // A preset checks exactly the constants of its OR, replacing the checks.
    for (const char* mask : { "GL_DEPTH_BUFFER_BIT | GL_ACCUM_BUFFER_BIT", "GL_COLOR_BUFFER_BIT" }) {
        std::unique_ptr<OpenGLCall> call(CallsTest::MakeCall("glClear", { mask }));
        dialog.SetCall(call.get());
        EXPECT_EQ(Checked(dialog, 0).join(" | "), QString::fromLatin1(mask));
        EXPECT_EQ(dialog.GetParamText(0), QString::fromLatin1(mask));
    }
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
    // A GLint parameter offers GLint variables, then the system variables by
    // name; switching one kind keeps the others' entries.
    dialog.SetFunction(Function("glViewport"));
    dialog.GetKindComboBox(2)->setCurrentIndex(1);
    EXPECT_EQ(Items(dialog.GetValueComboBox(2)), QStringList { "k" } + SystemNames);
    EXPECT_EQ(dialog.GetValueLineEdit(0)->text(), QStringLiteral("0"));
    // A GLuint parameter: no system variable has that type.
    dialog.SetFunction(Function("glLoadName"));
    dialog.GetKindComboBox(0)->setCurrentIndex(1);
    EXPECT_EQ(Items(dialog.GetValueComboBox(0)), QStringList { "u" });
}

TEST(SelectCallDialog, NoVariableBoxNamesFunctionTypeAndSizeAndCancelGoesToTheFirstFunction)
{
    SelectCallDialog dialog;
    QStringList buttons;
    const std::vector<SeenBox> boxes = BoxesOf([&dialog]() { dialog.SetFunction(Function("glColor4fv")); },
                                               { BoxAnswers::As<QMessageBox>([&](QMessageBox* box) {
                                                   EXPECT_EQ(box->icon(), QMessageBox::Warning);
                                                   EXPECT_EQ(box->parentWidget(), &dialog);
                                                   for (QAbstractButton* button : box->buttons())
                                                       buttons << button->text();
                                                   ClickButton(box, "Cancel");
                                               }) });
    ASSERT_EQ(Titles(boxes), QStringList { NoVariableTitle });
    EXPECT_EQ(boxes[0].text, NoVariableText("glColor4fv", "GLfloat* and of size=4."));
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList { "Add", "Cancel" }));
    ExpectFirstFunction(dialog);
    EXPECT_TRUE(UserVariableNames().isEmpty());
    // Its kind boxes are connected: switching one rebuilds the values.
    AddVariable("c", new GLValue(GLclampf(0.5f), 0));
    dialog.GetKindComboBox(1)->setCurrentIndex(1);
    EXPECT_EQ(Items(dialog.GetValueComboBox(1)), QStringList { "c" });

    // The size part follows the required count.
    const std::pair<const char*, const char*> messages[] = {
        { "glTexCoord4fv", "GLfloat*" },
        { "glLoadMatrixf", "GLfloat* and of size=16." },
        { "glDrawPixels", "GLvoid*" },
    };
    for (const auto& message : messages) {
        const std::vector<SeenBox> seen = BoxesOf([&]() { dialog.SetFunction(Function(message.first)); },
                                                  { BoxAnswers::Click("Cancel") });
        ASSERT_EQ(seen.size(), 1u) << message.first;
        EXPECT_EQ(seen[0].text, NoVariableText(message.first, message.second));
        EXPECT_EQ(dialog.GetFunction(), Function("glAlphaFunc"));
    }
}

TEST(SelectCallDialog, AddRunsTheVariableDialogUntilAVariableFits)
{
    SelectCallDialog dialog;
    QStringList firstShow, secondShow;
    // First a variable of the wrong size, then one that fits.
    const std::vector<SeenBox> boxes = BoxesOf([&dialog]() { dialog.SetFunction(Function("glColor4fv")); },
                                               { BoxAnswers::Click("Add"),
                                                 ViewsTest::DefineVariable("a", "GLfloat*", "1 2 3", true, &firstShow),
                                                 ViewsTest::DefineVariable("b", "GLfloat*", "1 2 3 4", true, &secondShow) });
    EXPECT_EQ(boxes.size(), 3u);
    // The type is preset; the second showing comes back with what was entered.
    EXPECT_EQ(firstShow.value(1), QStringLiteral("GLfloat*"));
    EXPECT_EQ(secondShow, (QStringList { "a", "GLfloat*", "1 2 3" }));
    EXPECT_EQ(UserVariableNames(), (QStringList { "a", "b" }));
    EXPECT_EQ(dialog.GetFunction(), Function("glColor4fv"));
    EXPECT_EQ(Items(dialog.GetValueComboBox(0)), QStringList { "b" });
    EXPECT_EQ(dialog.GetParamText(0), QStringLiteral("b"));
    const SymbolicValue* b = UserVariableList::GetInstance()->FindByName("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetValue()->GetType(), int(GLType_GLfloatPtr));
    EXPECT_EQ(b->GetValue()->ToString(), QStringLiteral("1 2 3 4"));

    // An empty name adds nothing and asks again; cancelling the variable
    // dialog cancels the function.
    EXPECT_EQ(BoxesOf([&dialog]() { dialog.SetFunction(Function("glSelectBuffer")); },
                      { BoxAnswers::Click("Add"), ViewsTest::DefineVariable("", "GLuint*", "1 2"),
                        ViewsTest::DefineVariable("x", "GLuint*", "1 2", false) })
                  .size(),
              3u);
    EXPECT_EQ(UserVariableNames(), (QStringList { "a", "b" }));
    ExpectFirstFunction(dialog);
}

TEST(SelectCallDialog, ScalarSwitchedToVariableWithoutMatchComesBackAsConstant)
{
    SelectCallDialog dialog;
    dialog.SetFunction(Function("glClearColor"));
    const QStringList entries { "0.1", "0.2", "0.3", "0.4" };
    for (int i = 0; i < 4; ++i)
        dialog.GetValueLineEdit(i)->setText(entries.at(i));
    const std::vector<SeenBox> boxes =
        BoxesOf([&dialog]() { dialog.GetKindComboBox(1)->setCurrentIndex(1); }, { BoxAnswers::Click("Cancel") });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, NoVariableText("glClearColor", "GLclampf"));
    EXPECT_EQ(dialog.GetFunction(), Function("glClearColor"));
    EXPECT_EQ(dialog.GetKindComboBox(1)->currentText(), QStringLiteral("Constant"));
    ASSERT_NE(dialog.GetValueLineEdit(1), nullptr);
    // The entry went with the widgets of the switch; the default came back.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dialog.GetParamText(i), i == 1 ? QStringLiteral("1") : entries.at(i)) << i;
}

TEST(SelectCallDialog, AddVariableButtonAddsToEveryMatchingList)
{
    SelectCallDialog dialog;
    dialog.SetFunction(Function("glViewport"));
    dialog.GetKindComboBox(0)->setCurrentIndex(1);
    dialog.GetKindComboBox(3)->setCurrentIndex(1);
    dialog.GetValueComboBox(3)->setCurrentIndex(2);
    EXPECT_EQ(Items(dialog.GetValueComboBox(0)), SystemNames);
    dialog.GetValueLineEdit(1)->setText("12");

    BoxesOf([&dialog]() { ClickButton(&dialog, "Add Variable"); }, { ViewsTest::DefineVariable("k", "GLint", "5") });
    EXPECT_EQ(UserVariableNames(), QStringList { "k" });
    EXPECT_EQ(Items(dialog.GetValueComboBox(0)), QStringList { "k" } + SystemNames);
    EXPECT_EQ(Items(dialog.GetValueComboBox(3)), QStringList { "k" } + SystemNames);
    // Every entry is carried over the rebuild.
    EXPECT_EQ(dialog.GetParamText(0), SystemNames.at(0));
    EXPECT_EQ(dialog.GetParamText(1), QStringLiteral("12"));
    EXPECT_EQ(dialog.GetParamText(3), SystemNames.at(2));
    EXPECT_EQ(UserVariableList::GetInstance()->FindByName("k")->GetValue()->ToString(), QStringLiteral("5"));

    // A name already taken, an empty name and Cancel add nothing.
    for (const BoxAnswers::Answer& answer : { ViewsTest::DefineVariable("k", "GLfloat", "1"),
                                              ViewsTest::DefineVariable("", "GLint", "1"),
                                              ViewsTest::DefineVariable("m", "GLint", "1", false) })
        EXPECT_EQ(BoxesOf([&dialog]() { dialog.OpenAddVariableDialog(); }, { answer }).size(), 1u);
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
    auto type = [edit](const char* text) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    type("glNoSuchCall");
    EXPECT_EQ(functions->count(), 95);
    ExpectFirstFunction(dialog);
    EXPECT_EQ(functions->findText("glNoSuchCall"), -1);

    // A typed name of a function selects it; Enter neither closed the dialog
    // nor opened another.
    type("glBegin");
    EXPECT_EQ(dialog.GetFunction(), Function("glBegin"));
    EXPECT_EQ(dialog.GetParamsGroupBox()->title(), QStringLiteral("glBegin"));
    EXPECT_EQ(functions->count(), 95);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // A rebuild asked for an index without an entry changes nothing.
    dialog.UpdateParamsWidget(-1);
    dialog.UpdateParamsWidget(95);
    EXPECT_EQ(dialog.GetFunction(), Function("glBegin"));
    EXPECT_EQ(dialog.GetParamCount(), 1);
}

TEST(SelectCallDialog, PresetShowsEveryKindOfArgumentAndGivesTheSameCallBack)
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
        const std::string name = entry.first.toStdString();
        std::unique_ptr<OpenGLCall> call(CallsTest::MakeCall(entry.first, entry.second));
        ASSERT_NE(call, nullptr);
        dialog.SetCall(call.get());
        ASSERT_EQ(dialog.GetFunction(), call->GetFunction()) << name;
        ASSERT_EQ(dialog.GetParamCount(), entry.second.size());
        QStringList texts;
        for (int i = 0; i < entry.second.size(); ++i) {
            const int kind = call->GetParam(i)->GetKind();
            const bool variable =
                kind == OpenGLParamValue::Kind_Variable || kind == OpenGLParamValue::Kind_DynamicVariable;
            EXPECT_EQ(dialog.GetKindComboBox(i)->currentText(), QString(variable ? "Variable" : "Constant"))
                << name << " " << i;
            texts << dialog.GetParamText(i);
        }
        EXPECT_EQ(texts, entry.second) << name;
        // What the opener does with the texts gives the same call again.
        EXPECT_EQ(CallsTest::LineOf(CallsTest::MakeCall(dialog.GetFunction()->GetName(), texts)),
                  CallsTest::LineOf(call.release()));
    }
}

TEST(SelectCallDialog, ExecAcceptsWithOkAndRejectsWithCancelOrClosing)
{
    SelectCallDialog dialog;
    EXPECT_EQ(ExecWith(dialog, BoxAnswers::Click("OK")), int(QDialog::Accepted));
    EXPECT_EQ(ExecWith(dialog, BoxAnswers::Click("Cancel")), int(QDialog::Rejected));
    EXPECT_EQ(ExecWith(dialog, [](QWidget* shown) { shown->close(); }), int(QDialog::Rejected));
}
