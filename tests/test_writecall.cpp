// The call-text grammar and the dialog around it: which texts give a call,
// the exact message of each refusal, and the round trip of the editor's own
// line text.

#include <gtest/gtest.h>

#include <memory>

#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>

#include "core/GLValue.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLParam.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "program/CallTextParser.h"
#include "program/CallsModel.h"
#include "program/WriteCallDialog.h"
#include "tests/CallsTestSupport.h"
#include "tests/ModalHelper.h"

namespace {

struct Parsed
{
    std::unique_ptr<OpenGLCall> call;
    CallTextParser::Error error;
    QString message;
};

Parsed Parse(const QString& text)
{
    CallTextParser parser;
    Parsed result;
    result.call.reset(parser.Parse(text));
    result.error = parser.GetError();
    result.message = parser.GetErrorMessage();
    return result;
}

QStringList ArgumentTexts(const OpenGLCall* call)
{
    QStringList texts;
    for (int i = 0; i < call->GetFunction()->GetParamCount(); ++i)
        texts.append(call->GetParam(i)->ToString());
    return texts;
}

// The line the editor shows for a call.
QString LineOf(OpenGLCall* call)
{
    CallsModelCallItem item(call);
    const QString line = item.ToString();
    return line;
}

void AddVariable(const QString& name, GLValue* value)
{
    UserVariableList::GetInstance()->Add(new SymbolicValue(name, value));
}

QPushButton* Button(QWidget& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

TEST(CallTextParser, BracketMismatchMessages)
{
    for (const char* text : { "", "   ", "glFinish", "glBegin(GL_POINTS", "glBegin(GL_POINTS)a)b", "glBegin(a(b);",
                              "(glFinish)", "glColor4f(1,0,0,1" }) {
        const Parsed parsed = Parse(QString::fromLatin1(text));
        EXPECT_EQ(parsed.call, nullptr) << text;
        EXPECT_EQ(parsed.error, CallTextParser::BracketMismatch) << text;
        EXPECT_EQ(parsed.message, QStringLiteral("Opening/closing bracket missmatch!")) << text;
    }
}

TEST(CallTextParser, CallsWithoutArguments)
{
    for (const char* text : { "glFinish()", "glFinish();", "g l F i n i s h ( ) ;", " glFinish ( ) ; ", "glFinish()xyz",
                              "glFinish(()", "glFinish())" }) {
        const Parsed parsed = Parse(QString::fromLatin1(text));
        ASSERT_NE(parsed.call, nullptr) << text << ": " << parsed.message.toStdString();
        EXPECT_EQ(parsed.call->GetFunction()->GetName(), QStringLiteral("glFinish")) << text;
        EXPECT_EQ(parsed.error, CallTextParser::NoError);
        EXPECT_TRUE(parsed.message.isEmpty());
    }
}

TEST(CallTextParser, FunctionNameMustMatchExactly)
{
    Parsed parsed = Parse("glbegin(GL_POINTS);");
    EXPECT_EQ(parsed.call, nullptr);
    EXPECT_EQ(parsed.error, CallTextParser::UnrecognizedFunction);
    EXPECT_EQ(parsed.message, QStringLiteral("Unrecognized function name: glbegin"));

    // The name is reported with its blanks removed.
    parsed = Parse("gl Foo ( 1 )");
    EXPECT_EQ(parsed.message, QStringLiteral("Unrecognized function name: glFoo"));
    // The name is looked up before the closing bracket is.
    parsed = Parse("glNothing(1");
    EXPECT_EQ(parsed.message, QStringLiteral("Unrecognized function name: glNothing"));
}

TEST(CallTextParser, MissingArgumentsCannotCreateTheCall)
{
    for (const char* text : { "glBegin()", "glBegin();", "glColor4f( )x" }) {
        const Parsed parsed = Parse(QString::fromLatin1(text));
        EXPECT_EQ(parsed.call, nullptr) << text;
        EXPECT_EQ(parsed.error, CallTextParser::CreateCallFailed) << text;
        EXPECT_EQ(parsed.message, QStringLiteral("Error with creating call")) << text;
    }
}

TEST(CallTextParser, AcceptedBracketForms)
{
    for (const char* text : { "glBegin( GL_POINTS );", "glBegin(GL_POINTS)", "glBegin((GL_POINTS);",
                              "glBegin(GL_POINTS);)", "glBegin(GL_POINTS))", "(glBegin(GL_POINTS);" }) {
        const Parsed parsed = Parse(QString::fromLatin1(text));
        ASSERT_NE(parsed.call, nullptr) << text << ": " << parsed.message.toStdString();
        EXPECT_EQ(parsed.call->GetFunction()->GetId(), 5) << text;
        EXPECT_EQ(ArgumentTexts(parsed.call.get()), QStringList { "GL_POINTS" }) << text;
    }
}

TEST(CallTextParser, WrongNumberOfParams)
{
    for (const char* text : { "glBegin(GL_POINTS,GL_LINES);", "glColor4f(1,0,0);", "glColor4f(1,0,0,1,1);",
                              "glBegin(,);x" }) {
        const Parsed parsed = Parse(QString::fromLatin1(text));
        EXPECT_EQ(parsed.call, nullptr) << text;
        EXPECT_EQ(parsed.error, CallTextParser::WrongParamCount) << text;
        EXPECT_EQ(parsed.message, QStringLiteral("Wrong number of params!")) << text;
    }
    // Doubled commas count once.
    const Parsed parsed = Parse("glColor4f(1,,0,0,1);");
    ASSERT_NE(parsed.call, nullptr);
    EXPECT_EQ(ArgumentTexts(parsed.call.get()), (QStringList { "1", "0", "0", "1" }));
}

TEST(CallTextParser, BadArgumentNamesItsIndex)
{
    Parsed parsed = Parse("glBegin(FOO);");
    EXPECT_EQ(parsed.error, CallTextParser::BadArgument);
    EXPECT_EQ(parsed.message, QStringLiteral("Bad function argument at param 0"));

    parsed = Parse("glClearColor(0.5, 0.5, 0.5, GL_POINTS);");
    EXPECT_EQ(parsed.call, nullptr);
    EXPECT_EQ(parsed.message, QStringLiteral("Bad function argument at param 3"));

    // A number where a constant is expected, a constant of the wrong type.
    EXPECT_EQ(Parse("glBegin(4)").message, QStringLiteral("Bad function argument at param 0"));
    EXPECT_EQ(Parse("glEnable(GL_COLOR_BUFFER_BIT)").message, QStringLiteral("Bad function argument at param 0"));
    EXPECT_EQ(Parse("glAlphaFunc(GL_LESS, GL_LESS)").message, QStringLiteral("Bad function argument at param 1"));
    // An OR with an empty or unknown piece.
    EXPECT_EQ(Parse("glClear(GL_COLOR_BUFFER_BIT|)").message, QStringLiteral("Bad function argument at param 0"));
    EXPECT_EQ(Parse("glClear(|GL_COLOR_BUFFER_BIT)").message, QStringLiteral("Bad function argument at param 0"));
    EXPECT_EQ(Parse("glClear(GL_COLOR_BUFFER_BIT||GL_DEPTH_BUFFER_BIT)").message,
              QStringLiteral("Bad function argument at param 0"));
    EXPECT_EQ(Parse("glClear(GL_COLOR_BUFFER_BIT|FOO)").message, QStringLiteral("Bad function argument at param 0"));
}

TEST(CallTextParser, ReadsEveryArgumentKind)
{
    AddVariable("v4", new GLValue(new GLfloat[4] { 1, 2, 3, 4 }, 4));
    AddVariable("w", new GLValue(GLint(7)));

    Parsed parsed = Parse("glColor4f( 1, 0.5, -2, 1e3 );");
    ASSERT_NE(parsed.call, nullptr);
    EXPECT_EQ(ArgumentTexts(parsed.call.get()), (QStringList { "1", "0.5", "-2", "1000" }));
    EXPECT_EQ(parsed.call->GetParam(1)->GetKind(), int(OpenGLParamValue::Kind_Numeric));

    parsed = Parse("glColor4fv(v4);");
    ASSERT_NE(parsed.call, nullptr);
    EXPECT_EQ(parsed.call->GetParam(0)->GetKind(), int(OpenGLParamValue::Kind_Variable));

    parsed = Parse("glViewport(w, 0, SysVar_RenderingWidgetPosWidth, SysVar_RenderingWidgetPosHeight);");
    ASSERT_NE(parsed.call, nullptr) << parsed.message.toStdString();
    EXPECT_EQ(parsed.call->GetParam(0)->GetKind(), int(OpenGLParamValue::Kind_Variable));
    EXPECT_EQ(parsed.call->GetParam(2)->GetKind(), int(OpenGLParamValue::Kind_DynamicVariable));
    EXPECT_EQ(ArgumentTexts(parsed.call.get()),
              (QStringList { "w", "0", "SysVar_RenderingWidgetPosWidth", "SysVar_RenderingWidgetPosHeight" }));

    // An OR written with or without blanks around the bar.
    for (const char* text : { "glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT|GL_STENCIL_BUFFER_BIT);",
                              "glClear( GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT );" }) {
        parsed = Parse(QString::fromLatin1(text));
        ASSERT_NE(parsed.call, nullptr) << text;
        OpenGLParamValue* mask = parsed.call->GetParam(0);
        EXPECT_EQ(mask->GetKind(), int(OpenGLParamValue::Kind_ExprOr));
        EXPECT_EQ(mask->ToString(), QStringLiteral("GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT"));
        GLuint bits = 0;
        ASSERT_NE(mask->GetValue(), nullptr);
        mask->GetValue()->GetGLuint(bits);
        EXPECT_EQ(bits, GLuint(0x4000 | 0x100 | 0x400));
    }
}

TEST(CallTextParser, ArgumentTextJoinsBarsWithTheOrSeparator)
{
    EXPECT_EQ(CallTextParser::ArgumentText("A"), QStringLiteral("A"));
    EXPECT_EQ(CallTextParser::ArgumentText("A|B"), QStringLiteral("A | B"));
    EXPECT_EQ(CallTextParser::ArgumentText("A|B|C"), QStringLiteral("A | B | C"));
    // An empty piece is not dropped silently: the text stays as it was.
    EXPECT_EQ(CallTextParser::ArgumentText("A|"), QStringLiteral("A|"));
    EXPECT_EQ(CallTextParser::ArgumentText("|A"), QStringLiteral("|A"));
    EXPECT_EQ(CallTextParser::ArgumentText("A||B"), QStringLiteral("A||B"));
    EXPECT_EQ(CallTextParser::ArgumentText("|"), QStringLiteral("|"));
}

TEST(CallTextParser, TheEditorsLineReadsBackAsAnEqualCall)
{
    AddVariable("m16", new GLValue(new GLfloat[16] {}, 16));
    AddVariable("i", new GLValue(GLint(3)));
    const QVector<QPair<QString, QStringList>> calls {
        { "glBegin", { "GL_TRIANGLES" } },
        { "glEnd", {} },
        { "glColor4f", { "1", "0.25", "0", "1" } },
        { "glClearColor", { "0.1", "0.2", "0.3", "1" } },
        { "glClear", { "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT" } },
        { "glPushAttrib", { "GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_FOG_BIT" } },
        { "glLoadMatrixf", { "m16" } },
        { "glViewport", { "i", "-4", "SysVar_RenderingWidgetPosWidth", "SysVar_RenderingWidgetPosHeight" } },
        { "glColor3b", { "-5", "127", "0" } },
        { "glOrtho", { "-1.5", "1.5", "-1", "1", "0.01", "100" } },
        { "glEnable", { "GL_LIGHT3" } },
    };
    for (const auto& entry : calls) {
        OpenGLCall* original = CallsTest::MakeCall(entry.first, entry.second);
        ASSERT_NE(original, nullptr);
        const QString line = LineOf(original);
        Parsed parsed = Parse(line);
        ASSERT_NE(parsed.call, nullptr) << line.toStdString() << ": " << parsed.message.toStdString();
        EXPECT_EQ(parsed.call->GetFunction()->GetName(), entry.first);
        EXPECT_EQ(ArgumentTexts(parsed.call.get()), entry.second) << line.toStdString();
        EXPECT_EQ(LineOf(parsed.call.release()), line);
    }
}

// ---------------------------------------------------------------- the dialog

TEST(WriteCallDialog, ShowsTheGivenTextWithFunctionCompletion)
{
    WriteCallDialog dialog("glBegin( GL_TRIANGLES );", nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Write Call Dialog"));
    EXPECT_EQ(dialog.GetLineEdit()->text(), QStringLiteral("glBegin( GL_TRIANGLES );"));
    EXPECT_EQ(dialog.GetLineEdit()->minimumWidth(), 400);
    EXPECT_EQ(dialog.GetLineEdit()->maximumWidth(), 400);
    ASSERT_NE(dialog.findChild<QLabel*>(), nullptr);
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("Write call code manually:"));
    EXPECT_EQ(dialog.GetCall(), nullptr);

    QCompleter* completer = dialog.GetLineEdit()->completer();
    ASSERT_NE(completer, nullptr);
    EXPECT_EQ(completer->caseSensitivity(), Qt::CaseSensitive);
    EXPECT_EQ(completer->completionMode(), QCompleter::PopupCompletion);
    QStringListModel* model = qobject_cast<QStringListModel*>(completer->model());
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->stringList().size(), 95);
    EXPECT_EQ(model->stringList().first(), QStringLiteral("glAlphaFunc"));
    completer->setCompletionPrefix("glBeg");
    EXPECT_EQ(completer->currentCompletion(), QStringLiteral("glBegin"));
}

TEST(WriteCallDialog, FailureShowsTheMessageAndKeepsTheDialogOpen)
{
    WriteCallDialog dialog("glBegin(FOO);", nullptr);
    std::shared_ptr<ModalAnswer::Seen> seen = ModalAnswer::PressOnNextMessageBox(QMessageBox::Ok);
    dialog.ValidateAndAccept();
    EXPECT_TRUE(seen->shown);
    EXPECT_EQ(seen->title, QStringLiteral("Error with parsing call!"));
    EXPECT_EQ(seen->text, QStringLiteral("Bad function argument at param 0"));
    EXPECT_EQ(dialog.GetCall(), nullptr);
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    EXPECT_EQ(dialog.GetLineEdit()->text(), QStringLiteral("glBegin(FOO);"));

    dialog.GetLineEdit()->setText("glBegin( GL_QUADS );");
    dialog.ValidateAndAccept();
    ASSERT_NE(dialog.GetCall(), nullptr);
    std::unique_ptr<OpenGLCall> call(dialog.GetCall());
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(ArgumentTexts(call.get()), QStringList { "GL_QUADS" });
}

TEST(WriteCallDialog, MessageBoxIsAWarningWithOneOkButton)
{
    WriteCallDialog dialog("glFinish", nullptr);
    bool checked = false;
    ModalAnswer::RunOnNextModal([&checked, &dialog](QWidget* widget) {
        QMessageBox* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->parentWidget(), &dialog);
        EXPECT_EQ(box->text(), QStringLiteral("Opening/closing bracket missmatch!"));
        checked = true;
        box->button(QMessageBox::Ok)->click();
    });
    dialog.ValidateAndAccept();
    EXPECT_TRUE(checked);
}

TEST(WriteCallDialog, ExecAcceptsOnlyAfterAValidText)
{
    WriteCallDialog dialog("glColor4f(1,0,0);", nullptr);
    QStringList messages;
    // OK on the bad text, dismiss the message, correct the text, OK again.
    ModalAnswer::RunOnNextModal([&messages](QWidget* widget) {
        WriteCallDialog* shown = qobject_cast<WriteCallDialog*>(widget);
        ASSERT_NE(shown, nullptr);
        ModalAnswer::RunOnNextModal([&messages, shown](QWidget* widget) {
            QMessageBox* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            messages.append(box->text());
            box->button(QMessageBox::Ok)->click();
            shown->GetLineEdit()->setText("glColor4f(1,0,0,1);");
            QTimer::singleShot(20, [shown]() { Button(*shown, "OK")->click(); });
        });
        Button(*shown, "OK")->click();
    });
    EXPECT_EQ(dialog.exec(), int(QDialog::Accepted));
    EXPECT_EQ(messages, QStringList { "Wrong number of params!" });
    ASSERT_NE(dialog.GetCall(), nullptr);
    std::unique_ptr<OpenGLCall> call(dialog.GetCall());
    EXPECT_EQ(ArgumentTexts(call.get()), (QStringList { "1", "0", "0", "1" }));
}

TEST(WriteCallDialog, CancelAfterFailedAttemptsRejects)
{
    WriteCallDialog dialog("glbegin(GL_POINTS);", nullptr);
    QStringList messages;
    ModalAnswer::RunOnNextModal([&messages](QWidget* widget) {
        WriteCallDialog* shown = qobject_cast<WriteCallDialog*>(widget);
        ASSERT_NE(shown, nullptr);
        ModalAnswer::RunOnNextModal([&messages, shown](QWidget* widget) {
            QMessageBox* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            messages.append(box->text());
            box->button(QMessageBox::Ok)->click();
            QTimer::singleShot(20, [shown]() { Button(*shown, "Cancel")->click(); });
        });
        Button(*shown, "OK")->click();
    });
    EXPECT_EQ(dialog.exec(), int(QDialog::Rejected));
    EXPECT_EQ(messages, QStringList { "Unrecognized function name: glbegin" });
    EXPECT_EQ(dialog.GetCall(), nullptr);
}
