// Floating-point numbers that their type cannot hold, typed by the user: for
// an argument in the Write Call dialog, for a new variable and in the
// variables table. They are refused as any other bad text, so no infinity
// and no NaN enters a program.

#include <gtest/gtest.h>

#include "tests/ViewsTestSupport.h"

using namespace ViewsTest;

using NumberInput = MainWindowFixture;

TEST_F(NumberInput, AnArgumentBeyondItsTypesRangeGetsTheDialogsMessage)
{
    // The message, or null where the call is taken and shows as the line.
    const struct { const char* text; const char* message; const char* line; } rows[] = {
        { "glColor4f( 1e400, 0, 0, 1 );", "Bad function argument at param 0", nullptr },
        { "glColor4f( 0, 1e39, 0, 1 );", "Bad function argument at param 1", nullptr },
        { "glColor4f( 0, 0, -inf, 1 );", "Bad function argument at param 2", nullptr },
        { "glOrtho( 0, -1e400, 0, 1, 0, 1 );", "Bad function argument at param 1", nullptr },
        { "glColor4f( 3e38, 0, 0, 1 );", nullptr, "glColor4f( 3e+38, 0, 0, 1 );" },
        { "glOrtho( -1e300, 1, 0, 1, 0, 1 );", nullptr, "glOrtho( -1e+300, 1, 0, 1, 0, 1 );" },
    };
    QStringList lines;
    for (const auto& row : rows) {
        // Typed, Return pressed; an error box is answered and the dialog cancelled.
        const std::vector<SeenBox> boxes = BoxesOf([this]() { editor->GetWriteCallAction()->trigger(); },
            { [&row](QWidget* dialog) {
                  QLineEdit* line = dialog->findChild<QLineEdit*>();
                  ASSERT_NE(line, nullptr);
                  line->setText(row.text);
                  QTest::keyClick(line, Qt::Key_Return);
              },
              BoxAnswers::Press(QMessageBox::Ok), BoxAnswers::Reject() });
        if (row.message) {
            ASSERT_EQ(Titles(boxes), QStringList({ "Write Call Dialog", "Error with parsing call!", "Write Call Dialog" }))
                << row.text;
            EXPECT_EQ(boxes[1].text, QString::fromLatin1(row.message)) << row.text;
        } else {
            EXPECT_EQ(Titles(boxes), QStringList { "Write Call Dialog" }) << row.text;
            lines << QString::fromLatin1(row.line);
        }
        EXPECT_EQ(CallsTest::Lines(), lines) << row.text;
    }
}

TEST_F(NumberInput, AVariableValueBeyondItsTypesRangeIsRefusedAsAnyBadText)
{
    const struct { const char* name; const char* type; const char* typed; const char* shown; } rows[] = {
        { "f", "GLfloat", "1e400", "0" },    { "g", "GLfloat", "inf", "0" },     { "d", "GLdouble", "-1e400", "0" },
        { "e", "GLdouble", "nan", "0" },     { "a", "GLfloat*", "1 inf 2", "0" }, { "b", "GLdouble*", "1 -inf", "0" },
        { "big", "GLdouble", "1e300", "1e+300" },
    };
    QAction* addVariable = Action("&Add Variable");
    for (const auto& row : rows)
        BoxesOf([addVariable]() { addVariable->trigger(); }, { DefineVariable(row.name, row.type, row.typed) });
    for (int i = 0; i < int(std::size(rows)); ++i)
        EXPECT_EQ(ColumnTexts(variablesTable, 1).value(i), QString::fromLatin1(rows[i].shown)) << rows[i].typed;
    // An edit in the table keeps the value it had.
    const int big = int(std::size(rows)) - 1;
    for (const char* typed : { "inf", "1e400", "-nan" }) {
        ASSERT_TRUE(EditCell(variablesTable, big, 1, QString::fromLatin1(typed)));
        EXPECT_EQ(ColumnTexts(variablesTable, 1).value(big), QStringLiteral("1e+300")) << typed;
    }
}
