// The call-text grammar and the dialog around it: which texts give a call, and the exact message of each refusal.
#include <gtest/gtest.h>

#include <memory>

#include <QCompleter>
#include <QStringListModel>

#include "program/CallTextParser.h"
#include "program/WriteCallDialog.h"
#include "tests/CallsTestSupport.h"
#include "tests/ModalHelper.h"

using namespace CallsTest;

namespace {

// What the parser made of a text.
struct Parsed
{
    explicit Parsed(const QString& text)
        : call(parser.Parse(text))
    {
    }
    CallTextParser parser;
    std::unique_ptr<OpenGLCall> call;
};

// Presses Return in the dialog's text field.
void PressReturn(QWidget* dialog)
{
    QTest::keyClick(dialog->findChild<QLineEdit*>(), Qt::Key_Return);
}

// Dismisses the parse error's box, which must be a warning with one button over the dialog.
BoxAnswers::Answer DismissError(const WriteCallDialog* dialog)
{
    return BoxAnswers::As<QMessageBox>([dialog](QMessageBox* box) {
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->parentWidget(), dialog);
        box->button(QMessageBox::Ok)->click();
    });
}

// Notes the text the dialog kept and that it holds no call; then writes `then` and clicks OK, or clicks Cancel
// when `then` is null.
BoxAnswers::Answer CorrectOrCancel(WriteCallDialog* dialog, const char* then, QString* kept)
{
    return [dialog, then, kept](QWidget* widget) {
        *kept = dialog->GetLineEdit()->text();
        EXPECT_EQ(dialog->GetCall(), nullptr);
        if (!then) {
            ClickButton(widget, "Cancel");
            return;
        }
        dialog->GetLineEdit()->setText(then);
        ClickButton(widget, "OK");
    };
}

} // namespace

TEST(CallTextParser, EachTextGivesItsCallOrItsMessage)
{
    using E = CallTextParser;
    const char* const brackets = "Opening/closing bracket missmatch!";
    const char* const finish = "glFinish( );";
    const char* const points = "glBegin( GL_POINTS );";
    const char* const count = "Wrong number of params!";
    const struct
    {
        const char* text;
        CallTextParser::Error error;
        const char* message; /* or the call's line */
    } cases[] = {
        { "", E::BracketMismatch, brackets },
        { "glFinish", E::BracketMismatch, brackets },
        { "glBegin(GL_POINTS", E::BracketMismatch, brackets },
        { "glBegin(GL_POINTS)a)b", E::BracketMismatch, brackets },
        { "glBegin(a(b);", E::BracketMismatch, brackets },
        // Blanks anywhere, empty pieces between brackets and anything after the closing bracket are ignored.
        { "g l F i n i s h ( ) ;", E::NoError, finish },
        { "glFinish()xyz", E::NoError, finish },
        { "glFinish(()", E::NoError, finish },
        { "(glBegin(GL_POINTS);", E::NoError, points },
        { "glBegin(GL_POINTS);)", E::NoError, points },
        // The name must match exactly, is reported without its blanks and is looked up before the closing bracket is.
        { "glbegin(GL_POINTS);", E::UnrecognizedFunction, "Unrecognized function name: glbegin" },
        { "gl Foo ( 1 )", E::UnrecognizedFunction, "Unrecognized function name: glFoo" },
        { "glNothing(1", E::UnrecognizedFunction, "Unrecognized function name: glNothing" },
        { "glBegin()", E::CreateCallFailed, "Error with creating call" },
        { "glColor4f(1,0,0);", E::WrongParamCount, count },
        { "glColor4f(1,0,0,1,1);", E::WrongParamCount, count },
        { "glBegin(GL_POINTS,GL_LINES);", E::WrongParamCount, count },
        { "glBegin(,);x", E::WrongParamCount, count },
        // Doubled commas count once.
        { "glColor4f(1,,0,0,1);", E::NoError, "glColor4f( 1, 0, 0, 1 );" },
        // Numbers that the parameter's type cannot hold, and infinities.
        { "glColor4f( 0, 1e39, 0, 1 );", E::BadArgument, "Bad function argument at param 1" },
        { "glColor4f( 0, 0, -inf, 1 );", E::BadArgument, "Bad function argument at param 2" },
        { "glOrtho( 0, -1e400, 0, 1, 0, 1 );", E::BadArgument, "Bad function argument at param 1" },
        { "glColor4f( 3e38, 0, 0, 1 );", E::NoError, "glColor4f( 3e+38, 0, 0, 1 );" },
        { "glOrtho( -1e300, 1, 0, 1, 0, 1 );", E::NoError, "glOrtho( -1e+300, 1, 0, 1, 0, 1 );" },
        // An OR needs no blanks, but an empty piece is no piece.
        { "glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT|GL_STENCIL_BUFFER_BIT);", E::NoError,
          "glClear( GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT );" },
        { "glClear(GL_COLOR_BUFFER_BIT||GL_DEPTH_BUFFER_BIT)", E::BadArgument, "Bad function argument at param 0" },
    };
    for (const auto& c : cases) {
        Parsed parsed(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed.parser.GetError(), c.error) << c.text;
        EXPECT_EQ(parsed.call != nullptr, c.error == E::NoError) << c.text;
        // A call comes without a message.
        QString shown = parsed.parser.GetErrorMessage();
        if (parsed.call)
            shown.prepend(LineOf(parsed.call.release()));
        EXPECT_EQ(shown, QString::fromLatin1(c.message)) << c.text;
    }
}

TEST(WriteCallDialog, LabelsAFieldFourHundredPixelsWideThatCompletesFunctionNamesExactly)
{
    WriteCallDialog dialog("glBegin( GL_TRIANGLES );", nullptr);
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("Write call code manually:"));
    EXPECT_EQ(dialog.GetLineEdit()->minimumWidth(), 400);
    EXPECT_EQ(dialog.GetLineEdit()->maximumWidth(), 400);
    QCompleter* completer = dialog.GetLineEdit()->completer();
    ASSERT_NE(completer, nullptr);
    EXPECT_EQ(completer->caseSensitivity(), Qt::CaseSensitive);
    EXPECT_EQ(completer->completionMode(), QCompleter::PopupCompletion);
    const QStringListModel* names = qobject_cast<QStringListModel*>(completer->model());
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->stringList(), *OpenGLFunctionRegistry::GetInstance()->GetFunctionNames());
    completer->setCompletionPrefix("glBeg");
    EXPECT_EQ(completer->currentCompletion(), QStringLiteral("glBegin"));
    completer->setCompletionPrefix("glbeg");
    EXPECT_EQ(completer->completionCount(), 0);
}

TEST(WriteCallDialog, ABadTextGetsItsMessageWhileTheDialogStaysOpenUntilAValidTextOrCancel)
{
    const struct
    {
        const char* first;
        const char* then;
        const char* message;
        int result;
    } flows[] = {
        { "glColor4f(1,0,0);", "glColor4f(1,0,0,1);", "Wrong number of params!", QDialog::Accepted },
        { "<b>big</b>(GL_POINTS);", nullptr, "Unrecognized function name: <b>big</b>", QDialog::Rejected },
    };
    for (const auto& flow : flows) {
        WriteCallDialog dialog(flow.first, nullptr);
        int result = -1;
        QString kept;
        // Return on the bad text, the message, then a corrected text and OK, or Cancel.
        const std::vector<SeenBox> boxes = BoxesOf(
            [&]() { result = dialog.exec(); },
            { PressReturn, DismissError(&dialog), CorrectOrCancel(&dialog, flow.then, &kept) });
        ASSERT_EQ(Titles(boxes), QStringList({ "Write Call Dialog", "Error with parsing call!", "Write Call Dialog" }));
        EXPECT_EQ(boxes[1].text, QString::fromLatin1(flow.message));
        EXPECT_EQ(boxes[1].format, Qt::PlainText) << "the typed text is not markup";
        EXPECT_EQ(kept, QString::fromLatin1(flow.first)) << "the text is kept";
        EXPECT_EQ(result, flow.result) << flow.first;
        QString line;
        if (dialog.GetCall())
            line = LineOf(dialog.GetCall());
        QString expected;
        if (flow.then)
            expected = "glColor4f( 1, 0, 0, 1 );";
        EXPECT_EQ(line, expected);
    }
}
