// The attribute-stack view: its label, its row labels (top first) and its
// values, and the OK button.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "ui/AttributeStackDialog.h"

namespace {

QStringList VerticalLabels(const QTableWidget* table)
{
    QStringList labels;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* header = table->verticalHeaderItem(row);
        labels << (header ? header->text() : QStringLiteral("<none>"));
    }
    return labels;
}

QStringList Values(const QTableWidget* table)
{
    QStringList values;
    for (int row = 0; row < table->rowCount(); ++row)
        values << (table->item(row, 0) ? table->item(row, 0)->text() : QStringLiteral("<none>"));
    return values;
}

} // namespace

TEST(AttributeStackDialog, RowLabelsCountDownFromTheTop)
{
    EXPECT_EQ(AttributeStackDialog::RowLabels(0), QStringList());
    EXPECT_EQ(AttributeStackDialog::RowLabels(1), QStringList{ "top/bottom:" });
    EXPECT_EQ(AttributeStackDialog::RowLabels(2), (QStringList{ "1(top)", "0(bottom)" }));
    EXPECT_EQ(AttributeStackDialog::RowLabels(3), (QStringList{ "2(top)", "1", "0(bottom)" }));
    EXPECT_EQ(AttributeStackDialog::RowLabels(4), (QStringList{ "3(top)", "2", "1", "0(bottom)" }));
    const QStringList twelve = AttributeStackDialog::RowLabels(12);
    ASSERT_EQ(twelve.size(), 12);
    EXPECT_EQ(twelve.first(), QStringLiteral("11(top)"));
    EXPECT_EQ(twelve.at(1), QStringLiteral("10"));
    EXPECT_EQ(twelve.last(), QStringLiteral("0(bottom)"));
}

TEST(AttributeStackDialog, FourEntriesAreShownTopFirst)
{
    AttributeStackDialog dialog("GL_CURRENT_COLOR", QStringList{ "a", "b", "c", "d" });
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Attribute Stack Dialog"));
    QTableWidget* table = dialog.findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 4);
    ASSERT_EQ(table->columnCount(), 1);
    EXPECT_EQ(VerticalLabels(table), (QStringList{ "3(top)", "2", "1", "0(bottom)" }));
    EXPECT_EQ(Values(table), (QStringList{ "a", "b", "c", "d" }));
    ASSERT_NE(table->horizontalHeaderItem(0), nullptr);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Values:"));
    const QLabel* label = dialog.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Stack of attribute GL_CURRENT_COLOR"));
    // The cells keep the default flags.
    EXPECT_TRUE(table->item(0, 0)->flags() & Qt::ItemIsEditable);
}

TEST(AttributeStackDialog, OneEntryIsTopAndBottom)
{
    AttributeStackDialog dialog("GL_LIGHTING", QStringList{ "GL_TRUE" });
    QTableWidget* table = dialog.findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(VerticalLabels(table), QStringList{ "top/bottom:" });
    EXPECT_EQ(Values(table), QStringList{ "GL_TRUE" });
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("Stack of attribute GL_LIGHTING"));
}

TEST(AttributeStackDialog, NoEntriesGiveAnEmptyTableWithItsHeader)
{
    AttributeStackDialog dialog { QString(), QStringList() };
    QTableWidget* table = dialog.findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 0);
    ASSERT_NE(table->horizontalHeaderItem(0), nullptr);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Values:"));
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("Stack of attribute "));
    EXPECT_NE(dialog.findChild<QPushButton*>(), nullptr);
}

TEST(AttributeStackDialog, OkAccepts)
{
    AttributeStackDialog dialog("GL_FOG", QStringList{ "x", "y" });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QPushButton* ok = dialog.findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_FALSE(dialog.isVisible());
}
