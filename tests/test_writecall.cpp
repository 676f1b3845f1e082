// The call-text grammar and the dialog around it: which texts give a call,
// the exact message of each refusal, and the round trip of the editor's own
// line text.

#include <gtest/gtest.h>

#include <memory>

#include <QStringListModel>

#include "program/CallTextParser.h"
#include "program/WriteCallDialog.h"
#include "tests/CallsTestSupport.h"
#include "tests/ModalHelper.h"

using namespace CallsTest;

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
        texts << call->GetParam(i)->ToString();
    return texts;
}

} // namespace

TEST(CallTextParser, EachTextGivesItsCallOrItsMessage)
{
    using E = CallTextParser;
    const char* const brackets = "Opening/closing bracket missmatch!";
    const char* const creating = "Error with creating call";
    const char* const count = "Wrong number of params!";
    const char* const bad0 = "Bad function argument at param 0";
    const char* const finish = "glFinish( );";
    const char* const points = "glBegin( GL_POINTS );";
    const char* const clear3 = "glClear( GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT );";
    struct Case
    {
        const char* text;
        CallTextParser::Error error;
        const char* message; // or the editor's line of the call made
    };
    const Case cases[] = {
        { "", E::BracketMismatch, brackets },
        { "   ", E::BracketMismatch, brackets },
        { "glFinish", E::BracketMismatch, brackets },
        { "glBegin(GL_POINTS", E::BracketMismatch, brackets },
        { "glBegin(GL_POINTS)a)b", E::BracketMismatch, brackets },
        { "glBegin(a(b);", E::BracketMismatch, brackets },
        { "(glFinish)", E::BracketMismatch, brackets },
        { "glColor4f(1,0,0,1", E::BracketMismatch, brackets },
        // Blanks anywhere and anything after the closing bracket are ignored.
        { "glFinish()", E::NoError, finish },
        { "glFinish();", E::NoError, finish },
        { "g l F i n i s h ( ) ;", E::NoError, finish },
        { " glFinish ( ) ; ", E::NoError, finish },
        { "glFinish()xyz", E::NoError, finish },
        { "glFinish(()", E::NoError, finish },
        { "glFinish())", E::NoError, finish },
        { "glBegin( GL_POINTS );", E::NoError, points },
        { "glBegin(GL_POINTS)", E::NoError, points },
        { "glBegin((GL_POINTS);", E::NoError, points },
        { "glBegin(GL_POINTS);)", E::NoError, points },
        { "glBegin(GL_POINTS))", E::NoError, points },
        { "(glBegin(GL_POINTS);", E::NoError, points },
        // The name must match exactly, is reported without its blanks and is
        // looked up before the closing bracket is.
        { "glbegin(GL_POINTS);", E::UnrecognizedFunction, "Unrecognized function name: glbegin" },
        { "gl Foo ( 1 )", E::UnrecognizedFunction, "Unrecognized function name: glFoo" },
        { "glNothing(1", E::UnrecognizedFunction, "Unrecognized function name: glNothing" },
        { "glBegin()", E::CreateCallFailed, creating },
        { "glBegin();", E::CreateCallFailed, creating },
        { "glColor4f( )x", E::CreateCallFailed, creating },
        { "glBegin(GL_POINTS,GL_LINES);", E::WrongParamCount, count },
        { "glColor4f(1,0,0);", E::WrongParamCount, count },
        { "glColor4f(1,0,0,1,1);", E::WrongParamCount, count },
        { "glBegin(,);x", E::WrongParamCount, count },
        // Doubled commas count once.
        { "glColor4f(1,,0,0,1);", E::NoError, "glColor4f( 1, 0, 0, 1 );" },
        { "glColor4f( 1, 0.5, -2, 1e3 );", E::NoError, "glColor4f( 1, 0.5, -2, 1000 );" },
        { "glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT|GL_STENCIL_BUFFER_BIT);", E::NoError, clear3 },
        { "glClear( GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT );", E::NoError, clear3 },
        // A name where none is known, a number where a constant is expected,
        // a constant of the wrong type, an OR with an empty or unknown piece.
        { "glBegin(FOO);", E::BadArgument, bad0 },
        { "glClearColor(0.5, 0.5, 0.5, GL_POINTS);", E::BadArgument, "Bad function argument at param 3" },
        { "glBegin(4)", E::BadArgument, bad0 },
        { "glEnable(GL_COLOR_BUFFER_BIT)", E::BadArgument, bad0 },
        { "glAlphaFunc(GL_LESS, GL_LESS)", E::BadArgument, "Bad function argument at param 1" },
        { "glClear(GL_COLOR_BUFFER_BIT|)", E::BadArgument, bad0 },
        { "glClear(|GL_COLOR_BUFFER_BIT)", E::BadArgument, bad0 },
        { "glClear(GL_COLOR_BUFFER_BIT||GL_DEPTH_BUFFER_BIT)", E::BadArgument, bad0 },
        { "glClear(GL_COLOR_BUFFER_BIT|FOO)", E::BadArgument, bad0 },
    };
    for (const Case& c : cases) {
        Parsed parsed = Parse(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed.error, c.error) << c.text;
        if (c.error == E::NoError) {
            EXPECT_TRUE(parsed.message.isEmpty()) << c.text;
            ASSERT_NE(parsed.call, nullptr) << c.text;
            EXPECT_EQ(LineOf(parsed.call.release()), QString::fromLatin1(c.message)) << c.text;
        } else {
            EXPECT_EQ(parsed.call, nullptr) << c.text;
            EXPECT_EQ(parsed.message, QString::fromLatin1(c.message)) << c.text;
        }
    }
}

TEST(CallTextParser, ReadsEveryArgumentKind)
{
    AddVariable("v4", new GLValue(new GLfloat[4] { 1, 2, 3, 4 }, 4));
    AddVariable("w", new GLValue(GLint(7)));
    const struct
    {
        const char* text;
        int param;
        int kind;
    } cases[] = {
        { "glColor4f( 1, 0.5, -2, 1e3 );", 1, OpenGLParamValue::Kind_Numeric },
        { "glColor4fv(v4);", 0, OpenGLParamValue::Kind_Variable },
        { "glViewport(w, 0, SysVar_RenderingWidgetPosWidth, 4);", 0, OpenGLParamValue::Kind_Variable },
        { "glViewport(w, 0, SysVar_RenderingWidgetPosWidth, 4);", 2, OpenGLParamValue::Kind_DynamicVariable },
        { "glBegin(GL_QUADS)", 0, OpenGLParamValue::Kind_Define },
        { "glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT|GL_STENCIL_BUFFER_BIT);", 0, OpenGLParamValue::Kind_ExprOr },
    };
    for (const auto& c : cases) {
        Parsed parsed = Parse(QString::fromLatin1(c.text));
        ASSERT_NE(parsed.call, nullptr) << c.text << ": " << parsed.message.toStdString();
        EXPECT_EQ(parsed.call->GetParam(c.param)->GetKind(), c.kind) << c.text;
    }
    // The OR's value is the OR of its constants.
    Parsed parsed = Parse("glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT|GL_STENCIL_BUFFER_BIT);");
    ASSERT_NE(parsed.call->GetParam(0)->GetValue(), nullptr);
    GLuint bits = 0;
    parsed.call->GetParam(0)->GetValue()->GetGLuint(bits);
    EXPECT_EQ(bits, GLuint(0x4000 | 0x100 | 0x400));
}

TEST(CallTextParser, ArgumentTextJoinsBarsWithTheOrSeparator)
{
    // An empty piece is not dropped silently: the text stays as it was.
    const std::pair<const char*, const char*> cases[] = {
        { "A", "A" },   { "A|B", "A | B" }, { "A|B|C", "A | B | C" }, { "A|", "A|" },
        { "|A", "|A" }, { "A||B", "A||B" }, { "|", "|" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CallTextParser::ArgumentText(c.first), QString::fromLatin1(c.second)) << c.first;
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
        const QString line = LineOf(MakeCall(entry.first, entry.second));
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
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("Write call code manually:"));
    EXPECT_EQ(dialog.GetCall(), nullptr);
    // The completer offers the function names and minds the letter case.
    QCompleter* completer = dialog.GetLineEdit()->completer();
    ASSERT_NE(completer, nullptr);
    EXPECT_EQ(completer->model()->rowCount(), 95);
    completer->setCompletionPrefix("glBeg");
    EXPECT_EQ(completer->currentCompletion(), QStringLiteral("glBegin"));
    completer->setCompletionPrefix("glbeg");
    EXPECT_EQ(completer->completionCount(), 0);
}

TEST(WriteCallDialog, FailureShowsTheMessageInAWarningAndKeepsTheDialogOpen)
{
    WriteCallDialog dialog("glBegin(FOO);", nullptr);
    const std::vector<SeenBox> boxes = BoxesOf([&dialog]() { dialog.ValidateAndAccept(); },
                                               { BoxAnswers::As<QMessageBox>([&dialog](QMessageBox* box) {
                                                   EXPECT_EQ(box->icon(), QMessageBox::Warning);
                                                   EXPECT_EQ(box->buttons().size(), 1);
                                                   EXPECT_EQ(box->parentWidget(), &dialog);
                                                   box->button(QMessageBox::Ok)->click();
                                               }) });
    ASSERT_EQ(Titles(boxes), QStringList { "Error with parsing call!" });
    EXPECT_EQ(boxes[0].text, QStringLiteral("Bad function argument at param 0"));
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

TEST(WriteCallDialog, ExecAcceptsOnlyAfterAValidTextAndCancelRejects)
{
    struct Flow
    {
        const char* first;
        const char* then;   // typed after the message, or null to cancel
        const char* message;
        int result;
    };
    const Flow flows[] = {
        { "glColor4f(1,0,0);", "glColor4f(1,0,0,1);", "Wrong number of params!", QDialog::Accepted },
        { "glbegin(GL_POINTS);", nullptr, "Unrecognized function name: glbegin", QDialog::Rejected },
    };
    for (const Flow& flow : flows) {
        WriteCallDialog dialog(flow.first, nullptr);
        int result = -1;
        // OK on the bad text, the message, then a corrected text and OK, or Cancel.
        const std::vector<SeenBox> boxes = BoxesOf([&]() { result = dialog.exec(); },
                                                   { BoxAnswers::Click("OK"), BoxAnswers::Press(QMessageBox::Ok),
                                                     [&flow](QWidget* widget) {
                                                         if (flow.then)
                                                             widget->findChild<QLineEdit*>()->setText(flow.then);
                                                         ClickButton(widget, flow.then ? "OK" : "Cancel");
                                                     } });
        ASSERT_EQ(boxes.size(), 3u) << flow.first;
        EXPECT_EQ(boxes[1].text, QString::fromLatin1(flow.message));
        EXPECT_EQ(result, flow.result) << flow.first;
        std::unique_ptr<OpenGLCall> call(dialog.GetCall());
        EXPECT_EQ(call != nullptr, flow.then != nullptr);
        if (call) {
            EXPECT_EQ(ArgumentTexts(call.get()), (QStringList { "1", "0", "0", "1" }));
        }
    }
}
