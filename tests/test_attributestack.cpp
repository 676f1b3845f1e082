// The attribute-stack view: row labels counting down from the top, values top first.
#include <gtest/gtest.h>

#include "tests/ViewsTestSupport.h"
#include "ui/AttributeStackDialog.h"

using ViewsTest::ColumnTexts;
using ViewsTest::HeaderTexts;

TEST(AttributeStackDialog, ListsTheEntriesTopFirstUnderTheAttributesName)
{
    const QStringList entries = { "a", "b", "c", "d" };
    AttributeStackDialog dialog(QStringLiteral("GL_CURRENT_COLOR"), entries);
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("Stack of attribute GL_CURRENT_COLOR"));
    QTableWidget* table = dialog.findChild<QTableWidget*>();
    EXPECT_EQ(HeaderTexts(table, Qt::Horizontal), QStringList { "Values:" });
    // With four entries the top row is labelled with index 3 and the bottom one with 0, so each
    // label is the entry's depth counted from the bottom and the first row holds the top of the
    // stack.
    EXPECT_EQ(HeaderTexts(table, Qt::Vertical), (QStringList { "3(top)", "2", "1", "0(bottom)" }));
    EXPECT_EQ(ColumnTexts(table, 0), entries);
    // RowLabels(12) gives twelve labels from "11(top)" down to "0(bottom)", and mid(9) keeps the
    // last three of them.
    EXPECT_EQ(AttributeStackDialog::RowLabels(12).mid(9).join(','), "2,1,0(bottom)");
    EXPECT_TRUE(AttributeStackDialog::RowLabels(0).isEmpty());
}
