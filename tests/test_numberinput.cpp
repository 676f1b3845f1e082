// Floating-point numbers that their type cannot hold are refused as any other bad text.
#include <gtest/gtest.h>

#include "tests/ViewsTestSupport.h"

using namespace ViewsTest;

using NumberInput = MainWindowFixture;

// Each row adds a variable through the Add Variable dialog with the typed text. The first six are
// out of range or not finite for their type, including one bad entry among the numbers of a
// pointer type, and are shown as 0. 1e300 fits a GLdouble and is shown as 1e+300.
TEST_F(NumberInput, AVariableValueBeyondItsTypesRangeIsRefusedAsAnyBadText)
{
    const struct
    {
        const char* name;
        const char* type;
        const char* typed;
        const char* shown;
    } rows[] = {
        { "f", "GLfloat", "1e400", "0" },         { "g", "GLfloat", "inf", "0" },
        { "d", "GLdouble", "-1e400", "0" },       { "e", "GLdouble", "nan", "0" },
        { "a", "GLfloat*", "1 inf 2", "0" },      { "b", "GLdouble*", "1 -inf", "0" },
        { "big", "GLdouble", "1e300", "1e+300" },
    };
    for (const auto& row : rows)
        BoxesOf([this]() { Action("&Add Variable")->trigger(); }, { DefineVariable(row.name, row.type, row.typed) });
    // Rows appear in the order they were added, so row i of column 1 holds rows[i].shown.
    for (int i = 0; i < int(std::size(rows)); ++i)
        EXPECT_EQ(ColumnTexts(variablesTable, 1).value(i), QString::fromLatin1(rows[i].shown)) << rows[i].typed;
    // An edit in the table keeps the value it had.
    const int big = int(std::size(rows)) - 1;
    // EditCell must report each bad text as entered on the 1e300 row, yet the cell still reads
    // 1e+300 afterwards.
    for (const char* typed : { "inf", "1e400", "-nan" }) {
        const bool edited = EditCell(variablesTable, big, 1, QString::fromLatin1(typed));
        ASSERT_TRUE(edited) << typed;
        EXPECT_EQ(ColumnTexts(variablesTable, 1).value(big), QStringLiteral("1e+300")) << typed;
    }
}
