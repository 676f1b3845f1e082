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

// The arguments' texts, and their kinds as letters: Numeric, Variable,
// Dynamic variable, Constant, Or.
QStringList ArgumentTexts(const OpenGLCall* call, QString* kinds = nullptr)
{
    QStringList texts;
    for (int i = 0; i < call->GetFunction()->GetParamCount(); ++i) {
        texts << call->GetParam(i)->ToString();
        if (kinds)
            *kinds += QStringLiteral("NVDCO").at(call->GetParam(i)->GetKind());
    }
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
    const struct
    {
        const char* text;
        CallTextParser::Error error;
        const char* message; // or the editor's line of the call made
    } cases[] = {
        { "", E::BracketMismatch, brackets },
        { "   ", E::BracketMismatch, brackets },
        { "glFinish", E::BracketMismatch, brackets },
        { "glBegin(GL_POINTS", E::BracketMismatch, brackets },
        { "glBegin(GL_POINTS)a)b", E::BracketMismatch, brackets },
        { "glBegin(a(b);", E::BracketMismatch, brackets },
        { "(glFinish)", E::BracketMismatch, brackets },
        // Blanks anywhere and anything after the closing bracket are ignored.
        { "glFinish()", E::NoError, finish },
        { "g l F i n i s h ( ) ;", E::NoError, finish },
        { "glFinish()xyz", E::NoError, finish },
        { "glFinish(()", E::NoError, finish },
        { "glFinish())", E::NoError, finish },
        { "glBegin( GL_POINTS );", E::NoError, points },
        { "glBegin((GL_POINTS);", E::NoError, points },
        { "glBegin(GL_POINTS);)", E::NoError, points },
        { "(glBegin(GL_POINTS);", E::NoError, points },
        // The name must match exactly, is reported without its blanks and is
        // looked up before the closing bracket is.
        { "glbegin(GL_POINTS);", E::UnrecognizedFunction, "Unrecognized function name: glbegin" },
        { "gl Foo ( 1 )", E::UnrecognizedFunction, "Unrecognized function name: glFoo" },
        { "glNothing(1", E::UnrecognizedFunction, "Unrecognized function name: glNothing" },
        { "glBegin()", E::CreateCallFailed, creating },
        { "glColor4f( )x", E::CreateCallFailed, creating },
        { "glBegin(GL_POINTS,GL_LINES);", E::WrongParamCount, count },
        { "glColor4f(1,0,0);", E::WrongParamCount, count },
        { "glBegin(,);x", E::WrongParamCount, count },
        // Doubled commas count once.
        { "glColor4f(1,,0,0,1);", E::NoError, "glColor4f( 1, 0, 0, 1 );" },
        { "glColor4f( 1, 0.5, -2, 1e3 );", E::NoError, "glColor4f( 1, 0.5, -2, 1000 );" },
        // Numbers that the parameter's type cannot hold, and infinities.
        { "glColor4f( 1e400, 0, 0, 1 );", E::BadArgument, bad0 },
        { "glColor4f( 0, 1e39, 0, 1 );", E::BadArgument, "Bad function argument at param 1" },
        { "glColor4f( 0, 0, -inf, 1 );", E::BadArgument, "Bad function argument at param 2" },
        { "glOrtho( 0, -1e400, 0, 1, 0, 1 );", E::BadArgument, "Bad function argument at param 1" },
        { "glColor4f( 3e38, 0, 0, 1 );", E::NoError, "glColor4f( 3e+38, 0, 0, 1 );" },
        { "glOrtho( -1e300, 1, 0, 1, 0, 1 );", E::NoError, "glOrtho( -1e+300, 1, 0, 1, 0, 1 );" },
        { "glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT|GL_STENCIL_BUFFER_BIT);", E::NoError,
          "glClear( GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT );" },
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
    for (const auto& c : cases) {
        Parsed parsed = Parse(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed.error, c.error) << c.text;
        EXPECT_EQ(parsed.call != nullptr, c.error == E::NoError) << c.text;
        // A call comes without a message.
        const QString shown = parsed.call ? LineOf(parsed.call.release()) + parsed.message : parsed.message;
        EXPECT_EQ(shown, QString::fromLatin1(c.message)) << c.text;
    }
    // An empty piece of an OR is not dropped silently: the text stays as it was.
    const std::pair<const char*, const char*> ors[] = {
        { "A", "A" }, { "A|B|C", "A | B | C" }, { "A|", "A|" }, { "|A", "|A" }, { "A||B", "A||B" }, { "|", "|" } };
    for (const auto& c : ors)
        EXPECT_EQ(CallTextParser::ArgumentText(c.first), QString::fromLatin1(c.second)) << c.first;
}

TEST(CallTextParser, TheEditorsLineReadsBackAsAnEqualCallWithTheRightKinds)
{
    AddVariable("m16", new GLValue(new GLfloat[16] {}, 16));
    AddVariable("i", new GLValue(GLint(3)));
    const struct { QString name; QStringList args; QString kinds; } calls[] = {
        { "glBegin", { "GL_TRIANGLES" }, "C" },
        { "glEnd", {}, "" },
        { "glColor4f", { "1", "0.25", "0", "1" }, "NNNN" },
        { "glClear", { "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT" }, "O" },
        { "glPushAttrib", { "GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_FOG_BIT" }, "O" },
        { "glLoadMatrixf", { "m16" }, "V" },
        { "glViewport", { "i", "-4", "SysVar_RenderingWidgetPosWidth", "SysVar_RenderingWidgetPosHeight" }, "VNDD" },
        { "glColor3b", { "-5", "127", "0" }, "NNN" },
        { "glOrtho", { "-1.5", "1.5", "-1", "1", "0.01", "100" }, "NNNNNN" },
        { "glEnable", { "GL_LIGHT3" }, "C" },
    };
    for (const auto& entry : calls) {
        const QString line = LineOf(MakeCall(entry.name, entry.args));
        Parsed parsed = Parse(line);
        ASSERT_NE(parsed.call, nullptr) << line.toStdString() << ": " << parsed.message.toStdString();
        EXPECT_EQ(parsed.call->GetFunction()->GetName(), entry.name);
        QString kinds;
        EXPECT_EQ(ArgumentTexts(parsed.call.get(), &kinds), entry.args) << line.toStdString();
        EXPECT_EQ(kinds, entry.kinds) << line.toStdString();
        EXPECT_EQ(LineOf(parsed.call.release()), line);
    }
    // The OR's value is the OR of its constants.
    Parsed parsed = Parse("glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT|GL_STENCIL_BUFFER_BIT);");
    ASSERT_NE(parsed.call->GetParam(0)->GetValue(), nullptr);
    GLuint bits = 0;
    parsed.call->GetParam(0)->GetValue()->GetGLuint(bits);
    EXPECT_EQ(bits, GLuint(0x4000 | 0x100 | 0x400));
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

TEST(WriteCallDialog, ABadTextGetsItsMessageInAWarningAndTheDialogStaysOpenUntilAValidTextOrCancel)
{
    const struct { const char* first; const char* then; const char* message; int result; } flows[] = {
        { "glColor4f(1,0,0);", "glColor4f(1,0,0,1);", "Wrong number of params!", QDialog::Accepted },
        { "glbegin(GL_POINTS);", nullptr, "Unrecognized function name: glbegin", QDialog::Rejected },
    };
    for (const auto& flow : flows) {
        WriteCallDialog dialog(flow.first, nullptr);
        int result = -1;
        QString seenText;
        // Return on the bad text, the message, then a corrected text and OK, or Cancel.
        const std::vector<SeenBox> boxes = BoxesOf([&]() { result = dialog.exec(); },
            { [](QWidget* widget) { QTest::keyClick(widget->findChild<QLineEdit*>(), Qt::Key_Return); },
              BoxAnswers::As<QMessageBox>([&dialog](QMessageBox* box) {
                  EXPECT_EQ(box->icon(), QMessageBox::Warning);
                  EXPECT_EQ(box->buttons().size(), 1);
                  EXPECT_EQ(box->parentWidget(), &dialog);
                  box->button(QMessageBox::Ok)->click();
              }),
              [&](QWidget* widget) {
                  seenText = dialog.GetLineEdit()->text();
                  EXPECT_EQ(dialog.GetCall(), nullptr);
                  if (flow.then)
                      dialog.GetLineEdit()->setText(flow.then);
                  ClickButton(widget, flow.then ? "OK" : "Cancel");
              } });
        ASSERT_EQ(Titles(boxes), QStringList({ "Write Call Dialog", "Error with parsing call!", "Write Call Dialog" }));
        EXPECT_EQ(boxes[1].text, QString::fromLatin1(flow.message));
        EXPECT_EQ(seenText, QString::fromLatin1(flow.first)) << "the text is kept";
        EXPECT_EQ(result, flow.result) << flow.first;
        std::unique_ptr<OpenGLCall> call(dialog.GetCall());
        EXPECT_EQ(call ? ArgumentTexts(call.get()) : QStringList(),
                  flow.then ? QStringList({ "1", "0", "0", "1" }) : QStringList());
    }
}
