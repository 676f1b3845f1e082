// The dialog that composes a call: value widgets, variable lists, the no-variable box with its Add loop.
#include <gtest/gtest.h>

#include "program/SelectCallDialog.h"
#include "tests/ViewsTestSupport.h"

using CallsTest::AddVariable;
using ViewsTest::DefineVariable;

namespace {

OpenGLFunction* Function(const QString& name)
{
    return OpenGLFunctionRegistry::GetInstance()->FindByName(name);
}

QString Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; box && i < box->count(); ++i)
        items << box->itemText(i);
    return items.join(',');
}

QString ValueOf(const char* name)
{
    const SymbolicValue* found = UserVariableList::GetInstance()->FindByName(name);
    return found ? found->GetValue()->ToString() : QStringLiteral("<none>");
}

int VariableCount()
{
    return UserVariableList::GetInstance()->GetVariables().size();
}

const QString SystemNames = "SysVar_RenderingWidgetPosHeight,SysVar_RenderingWidgetPosWidth,SysVar_RenderingWidgetPosX,"
                            "SysVar_RenderingWidgetPosY";

QString NoVariableText(const QString& function, const QString& type)
{
    return "Some parameter of OpenGL function " + function + " must be of type=" + type +
        "\nThere is no variable that matches that type and size yet. \n\nIf you want to use variable as parameter "
        "you may create one by clicking \"Add\" button. Otherwise click \"Cancel\" button.";
}

// The function and the parameter texts shown.
QString Shown(const SelectCallDialog& dialog)
{
    return dialog.GetParamsGroupBox()->title() + ": " + dialog.GetParamTexts().join(',');
}

} // namespace

TEST(SelectCallDialog, OpensOnTheFirstFunctionAndOkChecksNothing)
{
    SelectCallDialog dialog;
    EXPECT_EQ(Items(dialog.GetFunctionComboBox()),
              OpenGLFunctionRegistry::GetInstance()->GetFunctionNames()->join(','));
    QStringList labels;
    for (const QLabel* label : dialog.GetParamsGroupBox()->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels.join(","), "Parameter name:,Parameter type:,Parameter value:,GLenum func,GLclampf ref");
    dialog.GetValueLineEdit(1)->setText("not a number");
    EXPECT_EQ(ExecWith(dialog, BoxAnswers::Click("OK")), int(QDialog::Accepted));
    EXPECT_EQ(ExecWith(dialog, BoxAnswers::Click("Cancel")), int(QDialog::Rejected));
    for (int index : { -1, int(OpenGLFunctionCount) }) // no entry there: nothing changes
        dialog.UpdateParamsWidget(index);
    EXPECT_EQ(Shown(dialog), "glAlphaFunc: GL_NEVER,not a number");
}

TEST(SelectCallDialog, EachParameterShowsItsWidgetAndTheVariablesThatFit)
{
    // Variables that suit every pointer parameter, so that no box comes: name, type, count.
    const std::tuple<const char*, GLType, int> variables[] = {
        { "f3", GLType_GLfloatPtr, 3 },  { "f4", GLType_GLfloatPtr, 4 },  { "f16", GLType_GLfloatPtr, 16 },
        { "f4b", GLType_GLfloatPtr, 4 }, { "d4", GLType_GLdoublePtr, 4 }, { "ub", GLType_GLubytePtr, 2 },
        { "ui", GLType_GLuintPtr, 8 },   { "k", GLType_GLint, 1 },        { "u", GLType_GLuint, 1 }
    };
    for (const auto& v : variables)
        AddVariable(std::get<0>(v), std::get<1>(v), QString("3 ").repeated(std::get<2>(v)).trimmed());
    SelectCallDialog dialog;
    for (int id = 0; id < OpenGLFunctionCount; ++id) {
        OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->GetFunction(id);
        ASSERT_TRUE(BoxesOf([&]() { dialog.SetFunction(function); }).empty()) << id;
        ASSERT_EQ(dialog.GetParamCount(), function->GetParamCount());
        for (int i = 0; i < dialog.GetParamCount(); ++i) {
            const bool pointer = function->GetParamDefinition(i)->GetType() >= GLType_GLvoidPtr;
            EXPECT_EQ(Items(dialog.GetKindComboBox(i)), pointer ? "Variable" : "Constant,Variable") << id;
        }
    }
    // Function, parameter, kind chosen, widget, its entries and its text.
    const struct
    {
        const char* function;
        int i;
        const char* kind;
        const char* widget;
        QString items, text;
    } rows[] = {
        { "glLineWidth", 0, "Constant", "line", "", "1" },
        { "glBegin", 0, "Constant", "combo", "", "GL_POINTS" },
        { "glClear", 0, "Constant", "boxes", "", "" },
        { "glEdgeFlag", 0, "Constant", "none", "", "" },
        { "glColor4fv", 0, "Variable", "combo", "f4,f4b", "f4" },
        { "glTexCoord4fv", 0, "Variable", "combo", "f3,f4,f16,f4b", "f3" },         // no required count
        { "glDrawPixels", 4, "Variable", "combo", "f3,f4,f16,f4b,d4,ub,ui", "f3" }, // any pointer
        { "glViewport", 2, "Variable", "combo", "k," + SystemNames, "k" },
        { "glLoadName", 0, "Variable", "combo", "u", "u" }, // no system variable is a GLuint
    };
    for (const auto& row : rows) {
        dialog.SetFunction(Function(row.function));
        dialog.GetKindComboBox(row.i)->setCurrentText(row.kind);
        const QString widget = dialog.GetValueLineEdit(row.i) ? "line"
            : dialog.GetValueComboBox(row.i)                  ? "combo"
            : dialog.GetValueCheckBoxes(row.i).size()         ? "boxes"
                                                              : "none";
        EXPECT_EQ(widget, row.widget) << row.function;
        EXPECT_TRUE(row.items.isEmpty() || Items(dialog.GetValueComboBox(row.i)) == row.items) << row.function;
        EXPECT_EQ(dialog.GetParamText(row.i), row.text) << row.function;
    }
}

TEST(SelectCallDialog, NoVariableBoxNamesTypeAndSizeAndCancelLeavesAUsableKind)
{
    SelectCallDialog dialog;
    const BoxAnswers::Answer cancel = BoxAnswers::Click("Cancel");
    const std::pair<const char*, const char*> types[] = { { "glColor4fv", "GLfloat* and of size=4." },
                                                          { "glTexCoord4fv", "GLfloat*" },
                                                          { "glDrawPixels", "GLvoid*" } };
    for (const auto& type : types) {
        const auto seen = BoxesOf([&]() { dialog.SetFunction(Function(type.first)); }, { cancel });
        ASSERT_EQ(Titles(seen), QStringList { "Warning: No variables of expected type and size are defined!" });
        EXPECT_EQ(seen[0].text, NoVariableText(type.first, type.second));
        EXPECT_EQ(Shown(dialog), "glAlphaFunc: GL_NEVER,0") << "back on the first function";
    }
    // After the cancel path the kinds are still connected.
    AddVariable("e", new GLValue(GLuint(GL_LESS), GLType_GLenum));
    dialog.GetKindComboBox(0)->setCurrentIndex(1);
    EXPECT_EQ(Items(dialog.GetValueComboBox(0)), "e");
    // A scalar goes back to Constant with its default; the others keep theirs.
    dialog.SetFunction(Function("glClearColor"));
    for (int i = 0; i < 4; ++i)
        dialog.GetValueLineEdit(i)->setText(QString::number(i + 5));
    const auto seen = BoxesOf([&]() { dialog.GetKindComboBox(1)->setCurrentIndex(1); }, { cancel });
    EXPECT_EQ(seen.at(0).text, NoVariableText("glClearColor", "GLclampf"));
    EXPECT_EQ(dialog.GetKindComboBox(1)->currentText() + ": " + dialog.GetParamTexts().join(','), "Constant: 5,1,7,8");
}

TEST(SelectCallDialog, AddAsksForAVariableUntilOneFitsAndAddVariableAddsOnlyANewName)
{
    SelectCallDialog dialog;
    QStringList first, second;
    EXPECT_EQ(BoxesOf([&]() { dialog.SetFunction(Function("glColor4fv")); },
                      { BoxAnswers::Click("Add"), DefineVariable("a", "GLfloat*", "1 2 3", true, &first),
                        DefineVariable("b", "GLfloat*", "1 2 3 4", true, &second) })
                  .size(),
              3u);
    EXPECT_EQ(first.value(1), QStringLiteral("GLfloat*"));         // preset to the parameter's type
    EXPECT_EQ(second, (QStringList { "a", "GLfloat*", "1 2 3" })); // the same dialog again
    EXPECT_EQ(dialog.GetParamTexts().join(',') + "/" + ValueOf("a") + "/" + ValueOf("b"), "b/1 2 3/1 2 3 4");
    // An empty name adds nothing and asks again.
    EXPECT_EQ(BoxesOf([&]() { dialog.SetFunction(Function("glSelectBuffer")); },
                      { BoxAnswers::Click("Add"), DefineVariable("", "GLuint*", "1 2"),
                        DefineVariable("x", "GLuint*", "1 2", false) })
                  .size(),
              3u);
    EXPECT_EQ(VariableCount(), 2);
    EXPECT_EQ(Shown(dialog), "glAlphaFunc: GL_NEVER,0");
    // The Add Variable button: a taken name, an empty name and Cancel add nothing.
    for (const BoxAnswers::Answer& answer :
         { DefineVariable("a", "GLfloat", "1"), DefineVariable("", "GLint", "1"),
           DefineVariable("m", "GLint", "1", false), DefineVariable("k", "GLint", "5") })
        BoxesOf([&]() { ClickButton(&dialog, "Add Variable"); }, { answer });
    EXPECT_TRUE(VariableCount() == 3 && ValueOf("a") == "1 2 3" && ValueOf("k") == "5");
}

TEST(SelectVariableDialog, TheNameFieldTakesIdentifiersOfAtMostEightCharacters)
{
    SelectVariableDialog dialog({ "GLint", "GLfloat" }, nullptr);
    QLineEdit* name = dialog.findChildren<QLineEdit*>().value(0);
    ASSERT_NE(name, nullptr);
    const struct
    {
        const char* typed;
        const char* kept;
    } rows[] = {
        { "abc_1", "abc_1" }, { "_x", "_x" }, { "1ab", "ab" }, { "a-b c", "abc" }, { "abcdefghij", "abcdefgh" },
    };
    for (const auto& row : rows) {
        name->clear();
        QTest::keyClicks(name, row.typed); // keys the field refuses are dropped
        EXPECT_EQ(dialog.GetName(), QString(row.kept)) << row.typed;
    }
    dialog.SetType("GLvoid*"); // not offered: the choice stays
    EXPECT_EQ(dialog.GetTypeName(), QString("GLint"));
    dialog.SetType("GLfloat");
    EXPECT_EQ(dialog.GetTypeName(), QString("GLfloat"));
}
