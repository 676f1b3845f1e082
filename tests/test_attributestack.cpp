// The attribute-stack view: its label, its row labels counting down from the
// top, its values top first, and the OK button.
#include <gtest/gtest.h>

#include "tests/ViewsTestSupport.h"
#include "ui/AttributeStackDialog.h"

using ViewsTest::ColumnTexts;
using ViewsTest::HeaderTexts;

TEST(AttributeStackDialog, ListsTheEntriesTopFirstUnderTheAttributesName)
{
    const struct { const char* name; QStringList entries, labels; } cases[] = {
        { "GL_CURRENT_COLOR", { "a", "b", "c", "d" }, { "3(top)", "2", "1", "0(bottom)" } },
        { "GL_LIGHTING", { "GL_TRUE" }, { "top/bottom:" } },
        { "X", { "x", "y" }, { "1(top)", "0(bottom)" } },
        { "", {}, {} },
    };
    for (const auto& c : cases) {
        AttributeStackDialog dialog(QString::fromLatin1(c.name), c.entries);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Attribute Stack Dialog"));
        EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("Stack of attribute ") + c.name);
        QTableWidget* table = dialog.findChild<QTableWidget*>();
        EXPECT_EQ(HeaderTexts(table, Qt::Horizontal), QStringList { "Values:" });
        EXPECT_EQ(HeaderTexts(table, Qt::Vertical), c.labels) << c.name;
        EXPECT_EQ(ColumnTexts(table, 0), c.entries) << c.name;
        EXPECT_EQ(ExecWith(dialog, BoxAnswers::Click("OK")), int(QDialog::Accepted));
    }
    EXPECT_EQ(AttributeStackDialog::RowLabels(12).mid(9).join(','), "2,1,0(bottom)");
}
