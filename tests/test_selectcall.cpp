// The dialog that composes a call: value widgets, variable lists, the no-variable box with its Add loop; the dialog
// that defines a variable.
#include <gtest/gtest.h>

#include <memory>

#include "core/GLTypes.h"
#include "program/SelectCallDialog.h"
#include "tests/ViewsTestSupport.h"

using CallsTest::AddVariable;
using ViewsTest::DefineVariable;

namespace {

// The tests compare these pointers with GetFunction(), so they rely on the registry handing back
// the same object for a name each time.
OpenGLFunction* Function(const QString& name)
{
    return OpenGLFunctionRegistry::GetInstance()->FindByName(name);
}

// A null box gives an empty string, so a parameter without a value combo box can be expected as ""
// in the rows below.
QString Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; box && i < box->count(); ++i)
        items << box->itemText(i);
    return items.join(',');
}

// The texts of the check boxes; a '+' before each checked one.
QString Boxes(const QVector<QCheckBox*>& boxes)
{
    QStringList texts;
    for (const QCheckBox* box : boxes) {
        QString text = box->text();
        // For example, with only the second of two boxes checked, the result is "A,+B".
        if (box->isChecked())
            text.prepend('+');
        texts << text;
    }
    return texts.join(',');
}

// Gathers every QLabel under the widget in findChildren order, so nested labels count too; tests
// on the whole dialog check only its first section.
QString Labels(const QWidget* widget)
{
    QStringList labels;
    for (const QLabel* label : widget->findChildren<QLabel*>())
        labels << label->text();
    return labels.join(',');
}

// The text of the named variable's value. A name that no variable has fails
// the test, and an empty text stands in for the value.
QString ValueOf(const char* name)
{
    const SymbolicValue* found = UserVariableList::GetInstance()->FindByName(name);
    if (!found) {
        // The failure is non-fatal, so the test runs on and compares the empty text.
        ADD_FAILURE() << "there is no variable named " << name;
        return QString();
    }
    return found->GetValue()->ToString();
}

int VariableCount()
{
    // Counts every user variable, including any added earlier in the same test.
    return UserVariableList::GetInstance()->GetVariables().size();
}

// The system variables in the order the value combo lists them after the user's own, as in "k," +
// SystemNames for a GLint parameter of glViewport.
const QString SystemNames = "SysVar_RenderingWidgetPosHeight,SysVar_RenderingWidgetPosWidth,SysVar_RenderingWidgetPosX,"
                            "SysVar_RenderingWidgetPosY";

QString NoVariableText(const QString& function, const QString& type)
{
    // The type text carries the size clause only when the parameter needs one, for example
    // "GLfloat* and of size=4." for glColor4fv but just "GLfloat*" for glTexCoord4fv. The space
    // before the blank line is part of the expected text.
    return "Some parameter of OpenGL function " + function + " must be of type=" + type
        + "\nThere is no variable that matches that type and size yet. \n\nIf you want to use variable as parameter "
          "you may create one by clicking \"Add\" button. Otherwise click \"Cancel\" button.";
}

// Clicks Cancel on the no-variable box; `shown` gets its icon, its parent and its buttons' texts, sorted.
BoxAnswers::Answer CancelNoting(const QWidget* dialog, QStringList* shown)
{
    // The lambda writes through `shown`, so the list must outlive the answer. It holds the icon as
    // a number, "1" when the box's parent is the dialog, then the sorted button texts, which gives
    // warningOnTheDialog below.
    return BoxAnswers::As<QMessageBox>([dialog, shown](QMessageBox* box) {
        QStringList buttons;
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        buttons.sort();
        *shown = QStringList { QString::number(box->icon()), QString::number(box->parentWidget() == dialog) };
        *shown += buttons;
        ClickButton(box, "Cancel");
    });
}

// The function and the parameter texts shown.
QString Shown(const SelectCallDialog& dialog)
{
    // The group box title is the function name, so a fresh dialog gives "glAlphaFunc: GL_NEVER,0".
    return dialog.GetParamsGroupBox()->title() + ": " + dialog.GetParamTexts().join(',');
}

// Which value widget a parameter shows.
QString WidgetOf(const SelectCallDialog& dialog, int i)
{
    // Checks in a fixed order and the first widget found wins; "none" means the parameter shows no
    // value widget.
    if (dialog.GetValueLineEdit(i))
        return QStringLiteral("line");
    if (dialog.GetValueComboBox(i))
        return QStringLiteral("combo");
    if (!dialog.GetValueCheckBoxes(i).isEmpty())
        return QStringLiteral("boxes");
    return QStringLiteral("none");
}

// The widget a parameter of the type shows for a constant, with its entries or its text: the allowed constants of
// an enum or a bit field as a combo box or check boxes, the default of a number in a line edit, none for the rest.
QString ConstantWidget(const OpenGLParamDefinition* definition)
{
    QStringList allowed;
    if (definition->GetAllowedConstants())
        definition->GetAllowedConstants()->GetNames(allowed);
    // An enum or a bit field without allowed constants falls through to the switch below.
    const int type = definition->GetType();
    if (type == GLType_GLenum && !allowed.isEmpty())
        return "combo " + allowed.join(',');
    if (type == GLType_GLbitfield && !allowed.isEmpty())
        return "boxes " + allowed.join(',');
    switch (type) {
    case GLType_GLboolean:
    case GLType_GLshort:
    case GLType_GLushort:
    case GLType_None:
        // The trailing space matches ShownWidget's "none " plus the parameter text, so the two
        // agree only when that text is empty.
        return QStringLiteral("none ");
    default:
        return "line " + definition->GetDefaultValue()->ToString();
    }
}

// The widget a parameter shows, with its entries or its text, as ConstantWidget gives it.
QString ShownWidget(const SelectCallDialog& dialog, int i)
{
    // A default-state parameter shows no '+' marks, because ConstantWidget lists bit-field names
    // unchecked.
    const QString widget = WidgetOf(dialog, i);
    if (widget == "combo")
        return "combo " + Items(dialog.GetValueComboBox(i));
    if (widget == "boxes")
        return "boxes " + Boxes(dialog.GetValueCheckBoxes(i));
    if (widget == "line")
        return "line " + dialog.GetValueLineEdit(i)->text();
    return "none " + dialog.GetParamText(i);
}

// The variables of the type and size of a pointer parameter.
QString VariablesFor(const OpenGLParamDefinition* definition)
{
    QStringList names;
    // Only user variables of exactly this type and size are listed. This is what the value combo
    // of a pointer parameter is expected to offer.
    UserVariableList::GetInstance()->GetVariableNames(names, GLType(definition->GetType()), definition->GetSize());
    return names.join(',');
}

// Types a text into the function field and presses Return.
void TypeFunction(SelectCallDialog& dialog, const QString& text)
{
    QLineEdit* edit = dialog.GetFunctionComboBox()->lineEdit();
    edit->setFocus();
    // Selecting first makes the typed text replace the current name rather than add to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // Return commits the typed text to the editable combo box.
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

TEST(SelectCallDialog, OpensOnTheFirstFunctionAndOkChecksNothing)
{
    SelectCallDialog dialog;
    // The combo box lists every registry function in registry order and opens on the first,
    // glAlphaFunc.
    EXPECT_TRUE(dialog.GetFunctionComboBox()->isEditable());
    EXPECT_EQ(Items(dialog.GetFunctionComboBox()),
              OpenGLFunctionRegistry::GetInstance()->GetFunctionNames()->join(','));
    EXPECT_EQ(Labels(dialog.GetParamsGroupBox()),
              "Parameter name:,Parameter type:,Parameter value:,GLenum func,GLclampf ref");
    EXPECT_EQ(Labels(&dialog).section(',', 0, 0), QStringLiteral("Function:"));
    EXPECT_EQ(Items(dialog.GetValueComboBox(0)),
              "GL_NEVER,GL_LESS,GL_EQUAL,GL_LEQUAL,GL_GREATER,GL_NOTEQUAL,GL_GEQUAL,GL_ALWAYS");
    // Indices outside the parameters give an empty text rather than failing.
    EXPECT_EQ(dialog.GetParamText(2), QString()) << "no such parameter";
    EXPECT_EQ(dialog.GetParamText(-1), QString()) << "no such parameter";
    // OK below still accepts, so the dialog does not check that a value parses.
    dialog.GetValueLineEdit(1)->setText("not a number");
    const int ok = ExecWith(dialog, BoxAnswers::Click("OK"));
    EXPECT_EQ(ok, int(QDialog::Accepted));
    const int cancel = ExecWith(dialog, BoxAnswers::Click("Cancel"));
    EXPECT_EQ(cancel, int(QDialog::Rejected));
    // Neither -1 nor the count names a function, so the parameters and the edited text stay.
    for (int index : { -1, int(OpenGLFunctionCount) }) // no entry there: nothing changes
        dialog.UpdateParamsWidget(index);
    EXPECT_EQ(Shown(dialog), "glAlphaFunc: GL_NEVER,not a number");
}

TEST(SelectCallDialog, TypedTextSelectsTheFunctionItNamesAndNoOtherTextIsEverTaken)
{
    SelectCallDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QComboBox* functions = dialog.GetFunctionComboBox();
    // An unknown name is neither inserted nor selected, so the count stays and the dialog keeps
    // glAlphaFunc.
    TypeFunction(dialog, "glNoSuchCall");
    EXPECT_EQ(functions->count(), int(OpenGLFunctionCount));
    EXPECT_EQ(functions->findText("glNoSuchCall"), -1);
    EXPECT_EQ(functions->currentText(), QStringLiteral("glAlphaFunc"));
    EXPECT_EQ(dialog.GetFunction(), Function("glAlphaFunc"));
    // A known name selects that function and rebuilds the parameters, as GL_POINTS shows.
    TypeFunction(dialog, "glBegin");
    EXPECT_EQ(dialog.GetFunction(), Function("glBegin"));
    EXPECT_EQ(Shown(dialog), "glBegin: GL_POINTS");
    EXPECT_EQ(functions->count(), int(OpenGLFunctionCount));
    // Return there neither closed the dialog nor opened another.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(SelectCallDialog, EachParameterShowsItsWidgetAndTheVariablesThatFit)
{
    // Variables that suit every pointer parameter, so that no box comes: name, type, count.
    const std::tuple<const char*, GLType, int> variables[] = {
        { "f3", GLType_GLfloatPtr, 3 },  { "f4", GLType_GLfloatPtr, 4 },  { "f16", GLType_GLfloatPtr, 16 },
        { "f4b", GLType_GLfloatPtr, 4 }, { "d4", GLType_GLdoublePtr, 4 }, { "ub", GLType_GLubytePtr, 2 },
        { "ui", GLType_GLuintPtr, 8 },   { "k", GLType_GLint, 1 },        { "u", GLType_GLuint, 1 }
    };
    // Each value is "3" repeated count times, for example "3 3 3" for f3, so its size matches the
    // count.
    for (const auto& v : variables)
        AddVariable(std::get<0>(v), std::get<1>(v), QString("3 ").repeated(std::get<2>(v)).trimmed());
    SelectCallDialog dialog;
    for (int id = 0; id < OpenGLFunctionCount; ++id) {
        OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->GetFunction(id);
        // No answers are given, so any box at all would fail the test below.
        const std::vector<SeenBox> boxes = BoxesOf([&]() { dialog.SetFunction(function); });
        ASSERT_EQ(Titles(boxes), QStringList()) << id;
        ASSERT_EQ(dialog.GetFunction(), function);
        ASSERT_EQ(dialog.GetParamCount(), function->GetParamCount());
        for (int i = 0; i < dialog.GetParamCount(); ++i) {
            const OpenGLParamDefinition* definition = function->GetParamDefinition(i);
            const std::string where = function->GetName().toStdString() + " " + std::to_string(i);
            // The test treats every type from GLType_GLvoidPtr on as a pointer, which can only
            // take a variable.
            if (definition->GetType() >= GLType_GLvoidPtr) {
                EXPECT_EQ(Items(dialog.GetKindComboBox(i)), "Variable") << where;
                EXPECT_EQ(ShownWidget(dialog, i), "combo " + VariablesFor(definition)) << where;
            } else {
                // Any other parameter offers both kinds and starts on Constant.
                EXPECT_EQ(Items(dialog.GetKindComboBox(i)), "Constant,Variable") << where;
                EXPECT_EQ(dialog.GetKindComboBox(i)->currentText(), QStringLiteral("Constant")) << where;
                EXPECT_EQ(ShownWidget(dialog, i), ConstantWidget(definition)) << where;
            }
        }
    }
    // Function, parameter, kind chosen, widget, its entries and its text.
    const struct
    {
        const char* function;
        int i;
        const char* kind;
        const char* widget;
        // Empty for widgets other than a combo box, since Items gives "" for a null box.
        QString items;
        QString text;
    } rows[] = {
        { "glLineWidth", 0, "Constant", "line", "", "1" },
        { "glBegin", 0, "Constant", "combo",
          "GL_POINTS,GL_LINES,GL_LINE_STRIP,GL_LINE_LOOP,GL_TRIANGLES,GL_TRIANGLE_STRIP,GL_TRIANGLE_FAN,GL_QUADS,"
          "GL_QUAD_STRIP,GL_POLYGON",
          "GL_POINTS" },
        { "glClear", 0, "Constant", "boxes", "", "" },
        { "glEdgeFlag", 0, "Constant", "none", "", "" },
        { "glColor4fv", 0, "Variable", "combo", "f4,f4b", "f4" },
        { "glTexCoord4fv", 0, "Variable", "combo", "f3,f4,f16,f4b", "f3" },         // no required count
        { "glDrawPixels", 4, "Variable", "combo", "f3,f4,f16,f4b,d4,ub,ui", "f3" }, // any pointer
        { "glViewport", 2, "Variable", "combo", "k," + SystemNames, "k" },
        { "glLoadName", 0, "Variable", "combo", "u", "u" }, // no system variable is a GLuint
    };
    for (const auto& row : rows) {
        // Setting the function first resets the kinds, and the kind chosen next rebuilds that
        // parameter's value widget.
        dialog.SetFunction(Function(row.function));
        dialog.GetKindComboBox(row.i)->setCurrentText(row.kind);
        EXPECT_EQ(WidgetOf(dialog, row.i), row.widget) << row.function;
        EXPECT_EQ(Items(dialog.GetValueComboBox(row.i)), row.items) << row.function;
        // The text is the selected entry for a combo box, the edit text for a line, and empty for
        // unchecked boxes or no widget.
        EXPECT_EQ(dialog.GetParamText(row.i), row.text) << row.function;
    }
}

TEST(SelectCallDialog, CheckBoxesJoinTheCheckedConstantsInTheirOrderAndAPresetChecksExactlyItsOwn)
{
    SelectCallDialog dialog;
    dialog.SetFunction(Function("glClear"));
    // One box per allowed constant, in their order, all unchecked at first.
    EXPECT_EQ(Boxes(dialog.GetValueCheckBoxes(0)),
              "GL_COLOR_BUFFER_BIT,GL_DEPTH_BUFFER_BIT,GL_ACCUM_BUFFER_BIT,GL_STENCIL_BUFFER_BIT");
    dialog.GetValueCheckBoxes(0).at(3)->setChecked(true);
    EXPECT_EQ(dialog.GetParamText(0), QStringLiteral("GL_STENCIL_BUFFER_BIT"));
    dialog.GetValueCheckBoxes(0).at(0)->setChecked(true);
    // The text joins the checked constants with " | " in box order, not the order they were
    // checked: box 3 then box 0 gives COLOR before STENCIL.
    EXPECT_EQ(dialog.GetParamText(0), QStringLiteral("GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT"));
    // The checks survive a rebuild of the value widgets.
    dialog.UpdateParamValueWidget(0);
    EXPECT_EQ(dialog.GetParamText(0), QStringLiteral("GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT"));
    // A preset checks the constants of its OR and no others, whatever was checked before.
    std::unique_ptr<OpenGLCall> call(CallsTest::MakeCall("glClear", { "GL_DEPTH_BUFFER_BIT | GL_ACCUM_BUFFER_BIT" }));
    // The preset clears the COLOR and STENCIL checks made above and checks DEPTH and ACCUM.
    dialog.SetCall(call.get());
    EXPECT_EQ(Boxes(dialog.GetValueCheckBoxes(0)),
              "GL_COLOR_BUFFER_BIT,+GL_DEPTH_BUFFER_BIT,+GL_ACCUM_BUFFER_BIT,GL_STENCIL_BUFFER_BIT");
    std::unique_ptr<OpenGLCall> other(CallsTest::MakeCall("glClear", { "GL_COLOR_BUFFER_BIT" }));
    // Only COLOR stays checked, so the text has a single constant.
    dialog.SetCall(other.get());
    EXPECT_EQ(dialog.GetParamText(0), QStringLiteral("GL_COLOR_BUFFER_BIT"));
}

TEST(SelectCallDialog, APresetShowsEveryKindOfArgumentAndItsTextsGiveTheSameCallBack)
{
    AddVariable("f4", GLType_GLfloatPtr, "1 2 3 4");
    AddVariable("k", GLType_GLint, "3");
    const struct
    {
        const char* function;
        QStringList arguments;
        // One letter for each parameter, taken from the first letter of its kind's current text.
        const char* kinds; // 'C' constant, 'V' variable
    } calls[] = {
        { "glColor4f", { "1", "0.5", "0", "0.25" }, "CCCC" },
        { "glBegin", { "GL_QUADS" }, "C" },
        { "glViewport", { "k", "-3", "SysVar_RenderingWidgetPosWidth", "SysVar_RenderingWidgetPosHeight" }, "VCVV" },
        { "glColor4fv", { "f4" }, "V" },
        { "glClear", { "GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT" }, "C" },
        { "glPushAttrib", { "GL_CURRENT_BIT" }, "C" },
        { "glEnable", { "GL_LIGHT5" }, "C" },
        { "glAlphaFunc", { "GL_GEQUAL", "0.75" }, "CC" },
        { "glEnd", {}, "" },
    };
    SelectCallDialog dialog;
    for (const auto& entry : calls) {
        const std::unique_ptr<OpenGLCall> call(CallsTest::MakeCall(entry.function, entry.arguments));
        ASSERT_NE(call, nullptr);
        // A second call is built from the same arguments so that its line can be compared after
        // the dialog has been fed the first.
        const QString line = CallsTest::LineOf(CallsTest::MakeCall(entry.function, entry.arguments));
        dialog.SetCall(call.get());
        ASSERT_EQ(dialog.GetFunction(), Function(entry.function));
        QString kinds;
        for (int i = 0; i < dialog.GetParamCount(); ++i)
            kinds += dialog.GetKindComboBox(i)->currentText().at(0);
        EXPECT_EQ(kinds, QString(entry.kinds)) << entry.function;
        EXPECT_EQ(dialog.GetParamTexts(), entry.arguments) << entry.function;
        // What the opener makes of the texts is the same call again.
        const QString again = CallsTest::LineOf(CallsTest::MakeCall(entry.function, dialog.GetParamTexts()));
        EXPECT_EQ(again, line);
    }
}

TEST(SelectCallDialog, NoVariableBoxNamesTypeAndSizeAndCancelLeavesAUsableKind)
{
    SelectCallDialog dialog;
    QStringList shown;
    const BoxAnswers::Answer cancel = CancelNoting(&dialog, &shown);
    const QStringList warningOnTheDialog { QString::number(QMessageBox::Warning), "1", "Add", "Cancel" };
    const std::pair<const char*, const char*> types[] = { { "glColor4fv", "GLfloat* and of size=4." },
                                                          { "glTexCoord4fv", "GLfloat*" },
                                                          { "glLoadMatrixf", "GLfloat* and of size=16." },
                                                          { "glDrawPixels", "GLvoid*" } };
    // Each of these functions has a pointer parameter that no variable fits while the list is
    // empty, so choosing it shows the box.
    for (const auto& type : types) {
        const auto seen = BoxesOf([&]() { dialog.SetFunction(Function(type.first)); }, { cancel });
        ASSERT_EQ(Titles(seen), QStringList { "Warning: No variables of expected type and size are defined!" });
        EXPECT_EQ(seen[0].text, NoVariableText(type.first, type.second));
        EXPECT_EQ(shown, warningOnTheDialog) << type.first;
        // Cancel returns the dialog to the first function instead of keeping the unusable one.
        EXPECT_EQ(Shown(dialog), "glAlphaFunc: GL_NEVER,0") << "back on the first function";
    }
    // Cancel never adds a variable.
    EXPECT_EQ(VariableCount(), 0);
    // After the cancel path the kinds are still connected.
    AddVariable("e", new GLValue(GLuint(GL_LESS), GLType_GLenum));
    // Switching glAlphaFunc's enum parameter to Variable now lists the new enum variable, so the
    // kind combo boxes still react after the cancels.
    dialog.GetKindComboBox(0)->setCurrentIndex(1);
    EXPECT_EQ(Items(dialog.GetValueComboBox(0)), "e");
    // A scalar goes back to Constant with its default; the others keep theirs.
    dialog.SetFunction(Function("glClearColor"));
    for (int i = 0; i < 4; ++i)
        dialog.GetValueLineEdit(i)->setText(QString::number(i + 5));
    // No GLclampf variable exists, so switching parameter 1 to Variable shows the box. After
    // Cancel, that parameter goes back to Constant with its default "1", while 5, 7 and 8 stay,
    // giving "5,1,7,8".
    const auto seen = BoxesOf([&]() { dialog.GetKindComboBox(1)->setCurrentIndex(1); }, { cancel });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, NoVariableText("glClearColor", "GLclampf"));
    EXPECT_EQ(shown, warningOnTheDialog);
    EXPECT_EQ(dialog.GetKindComboBox(1)->currentText(), QStringLiteral("Constant"));
    EXPECT_EQ(dialog.GetParamTexts().join(','), "5,1,7,8");
}

TEST(SelectCallDialog, AddAsksForAVariableUntilOneFitsAndAddVariableAddsOnlyANewName)
{
    SelectCallDialog dialog;
    QStringList first;
    QStringList second;
    // Add opens the variable dialog. "a" holds three values and does not fit size 4, so the dialog
    // is asked for again with a's entries; "b" fits and becomes the parameter's value.
    const std::vector<SeenBox> added = BoxesOf([&]() { dialog.SetFunction(Function("glColor4fv")); },
                                               { BoxAnswers::Click("Add"),
                                                 DefineVariable("a", "GLfloat*", "1 2 3", true, &first),
                                                 DefineVariable("b", "GLfloat*", "1 2 3 4", true, &second) });
    EXPECT_EQ(added.size(), 3u);
    EXPECT_EQ(first.value(1), QStringLiteral("GLfloat*"));         // preset to the parameter's type
    // The second variable dialog opens prefilled with the entries of the first.
    EXPECT_EQ(second, (QStringList { "a", "GLfloat*", "1 2 3" })); // the same dialog again
    EXPECT_EQ(dialog.GetParamTexts().join(','), "b");
    EXPECT_EQ(ValueOf("a"), QStringLiteral("1 2 3"));
    EXPECT_EQ(ValueOf("b"), QStringLiteral("1 2 3 4"));
    // An empty name adds nothing and asks again.
    const std::vector<SeenBox> again = BoxesOf([&]() { dialog.SetFunction(Function("glSelectBuffer")); },
                                               { BoxAnswers::Click("Add"), DefineVariable("", "GLuint*", "1 2"),
                                                 DefineVariable("x", "GLuint*", "1 2", false) });
    EXPECT_EQ(again.size(), 3u);
    // Only a and b exist: the empty name and the cancel added nothing.
    EXPECT_EQ(VariableCount(), 2);
    EXPECT_EQ(Shown(dialog), "glAlphaFunc: GL_NEVER,0");
    // The Add Variable button: a taken name, an empty name and Cancel add nothing.
    for (const BoxAnswers::Answer& answer :
         { DefineVariable("a", "GLfloat", "1"), DefineVariable("", "GLint", "1"),
           DefineVariable("m", "GLint", "1", false), DefineVariable("k", "GLint", "5") })
        BoxesOf([&]() { ClickButton(&dialog, "Add Variable"); }, { answer });
    EXPECT_EQ(VariableCount(), 3);
    EXPECT_EQ(ValueOf("a"), QStringLiteral("1 2 3"));
    EXPECT_EQ(ValueOf("k"), QStringLiteral("5"));
}

TEST(SelectCallDialog, AVariableAddedFromTheDialogJoinsEveryListThatFitsAndEveryEntryStays)
{
    SelectCallDialog dialog;
    dialog.SetFunction(Function("glViewport"));
    dialog.GetKindComboBox(0)->setCurrentText("Variable");
    dialog.GetKindComboBox(3)->setCurrentText("Variable");
    // Index 2 is SysVar_RenderingWidgetPosX before anything is added.
    dialog.GetValueComboBox(3)->setCurrentIndex(2);
    dialog.GetValueLineEdit(1)->setText("12");
    ASSERT_EQ(Items(dialog.GetValueComboBox(0)), SystemNames);
    BoxesOf([&]() { ClickButton(&dialog, "Add Variable"); }, { DefineVariable("k", "GLint", "5") });
    // The new GLint variable is placed before the system names in every GLint list, not just the
    // one being edited.
    EXPECT_EQ(Items(dialog.GetValueComboBox(0)), "k," + SystemNames);
    EXPECT_EQ(Items(dialog.GetValueComboBox(3)), "k," + SystemNames);
    // Each selection follows its entry rather than its index: parameter 3 keeps PosX, now at index
    // 3, and the edited line text 12 and the constant 0 are untouched.
    EXPECT_EQ(dialog.GetParamTexts().join(','), "SysVar_RenderingWidgetPosHeight,12,0,SysVar_RenderingWidgetPosX");
}

TEST(SelectVariableDialog, ShowsNameTypeAndValueWithEveryTypeNameAndStartsEmptyOnTheFirst)
{
    QStringList types;
    GLTypes::GetInstance()->GetTypeNames(types);
    // The test expects 24 type names, all offered by the type combo in this order.
    ASSERT_EQ(types.size(), 24);
    SelectVariableDialog dialog(types, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Variable Dialog"));
    EXPECT_EQ(Labels(&dialog), "Name:,Type:,Value:");
    QComboBox* typeBox = dialog.findChild<QComboBox*>();
    ASSERT_NE(typeBox, nullptr);
    // The type can only be picked from the list, never typed.
    EXPECT_FALSE(typeBox->isEditable());
    EXPECT_EQ(Items(typeBox), types.join(','));
    EXPECT_EQ(dialog.GetTypeName(), types.first());
    EXPECT_EQ(dialog.GetName(), QString());
    EXPECT_EQ(dialog.GetValueText(), QString());
}

TEST(SelectVariableDialog, TheNameFieldTakesIdentifiersOfAtMostEightCharacters)
{
    SelectVariableDialog dialog({ "GLint", "GLfloat" }, nullptr);
    // The first line edit found is taken to be the name field.
    QLineEdit* name = dialog.findChildren<QLineEdit*>().value(0);
    ASSERT_NE(name, nullptr);
    const struct
    {
        const char* typed;
        const char* kept;
    } rows[] = {
        { "abc_1", "abc_1" },        // letters, an underscore and a digit
        { "_x", "_x" },              // an underscore first
        { "Ab_9Z", "Ab_9Z" },        // capitals too
        { "1ab", "ab" },             // no digit first
        { "a-b c", "abc" },          // no other characters
        { "abcdefghij", "abcdefgh" } // eight at most
    };
    for (const auto& row : rows) {
        name->clear();
        // Refused keys are dropped one by one, so "1ab" loses only its leading digit and "a-b c"
        // keeps "abc".
        QTest::keyClicks(name, row.typed); // keys the field refuses are dropped
        EXPECT_EQ(dialog.GetName(), QString(row.kept)) << row.typed;
    }
    // Only a type offered, spelt exactly, is chosen.
    const struct
    {
        const char* set;
        const char* chosen;
    } types[] = {
        { "GLvoid*", "GLint" },   // not offered
        { "GLfloat", "GLfloat" }, // offered
        { "glint", "GLfloat" },   // not spelt exactly
        { "", "GLfloat" },        // no name
    };
    for (const auto& type : types) {
        // A name that is not offered or not spelt exactly leaves the current type as it was: the
        // first row keeps the initial GLint, and the last two keep GLfloat.
        dialog.SetType(type.set);
        EXPECT_EQ(dialog.GetTypeName(), QString(type.chosen)) << type.set;
    }
}
