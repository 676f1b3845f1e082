// The attribute-stack view: its label, its row labels (top first) and its
// values, and the OK button.
#include <gtest/gtest.h>

#include "tests/ViewsTestSupport.h"
#include "ui/AttributeStackDialog.h"

using ViewsTest::ColumnTexts;
using ViewsTest::HeaderTexts;

TEST(AttributeStackDialog, RowLabelsCountDownFromTheTop)
{
    EXPECT_EQ(AttributeStackDialog::RowLabels(0), QStringList());
    EXPECT_EQ(AttributeStackDialog::RowLabels(1), QStringList { "top/bottom:" });
    EXPECT_EQ(AttributeStackDialog::RowLabels(2), (QStringList { "1(top)", "0(bottom)" }));
    EXPECT_EQ(AttributeStackDialog::RowLabels(3), (QStringList { "2(top)", "1", "0(bottom)" }));
    const QStringList twelve = AttributeStackDialog::RowLabels(12);
    ASSERT_EQ(twelve.size(), 12);
    EXPECT_EQ(twelve.first(), QStringLiteral("11(top)"));
    EXPECT_EQ(twelve.at(1), QStringLiteral("10"));
    EXPECT_EQ(twelve.at(10), QStringLiteral("1"));
    EXPECT_EQ(twelve.last(), QStringLiteral("0(bottom)"));
}

TEST(AttributeStackDialog, ShowsTheEntriesTopFirstUnderTheAttributesName)
{
    const struct
    {
        const char* name;
        QStringList entries;
        QStringList labels;
    } cases[] = {
        { "GL_CURRENT_COLOR", { "a", "b", "c", "d" }, { "3(top)", "2", "1", "0(bottom)" } },
        { "GL_LIGHTING", { "GL_TRUE" }, { "top/bottom:" } },
        { "", {}, {} },
    };
    for (const auto& c : cases) {
        AttributeStackDialog dialog(QString::fromLatin1(c.name), c.entries);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Attribute Stack Dialog"));
        QTableWidget* table = dialog.findChild<QTableWidget*>();
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->columnCount(), 1);
        EXPECT_EQ(HeaderTexts(table, Qt::Horizontal), QStringList { "Values:" });
        EXPECT_EQ(HeaderTexts(table, Qt::Vertical), c.labels) << c.name;
        EXPECT_EQ(ColumnTexts(table, 0), c.entries) << c.name;
        EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("Stack of attribute ") + c.name);
        // The cells keep the default flags.
        if (!c.entries.isEmpty()) {
            EXPECT_TRUE(table->item(0, 0)->flags() & Qt::ItemIsEditable);
        }
    }
}

TEST(AttributeStackDialog, OkAccepts)
{
    AttributeStackDialog dialog("GL_FOG", QStringList { "x", "y" });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QPushButton* ok = dialog.findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_FALSE(dialog.isVisible());
}
