// Floating-point numbers that their type cannot hold, typed by the user for a
// new variable and in the variables table. They are refused as any other bad
// text, so no infinity and no NaN enters a program (arguments written as text
// are checked with the call-text grammar).

#include <gtest/gtest.h>

#include "tests/ViewsTestSupport.h"

using namespace ViewsTest;

using NumberInput = MainWindowFixture;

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
