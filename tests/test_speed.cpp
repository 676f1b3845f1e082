// What the workbench builds late to start faster must look, once it is
// needed, exactly as if it had been built at once: a state-attribute
// dialog's table, built when the dialog is first shown or asked for it.
#include <gtest/gtest.h>

#include <string>

#include <QTableWidget>
#include <QtTest/QtTest>

#include "tests/ViewsTestSupport.h"
#include "ui/StateAttributeDialogMap.h"
#include "ui/StateAttributesDialog.h"

using namespace ViewsTest;

namespace {

struct LateTableRow
{
    const char* group;
    bool askedBeforeShow;  // GetTable() called while the dialog was hidden
    int rows;
};

class LateTable : public MainWindowFixture, public ::testing::WithParamInterface<LateTableRow>
{
};

TEST_P(LateTable, IsTheDialogsChildWithItsHeadersAndShowsWithTheDialog)
{
    const LateTableRow& row = GetParam();
    StateAttributesDialog* dialog = StateAttributeDialogMap::Instance()->GetDialog(QString::fromLatin1(row.group));
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(dialog->isVisible());
    if (row.askedBeforeShow) {
        QTableWidget* hidden = dialog->GetTable();
        ASSERT_NE(hidden, nullptr);
        EXPECT_EQ(hidden->rowCount(), 0);
        EXPECT_EQ(hidden, dialog->GetTable());
    }
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QTableWidget* table = dialog->GetTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->parentWidget(), dialog);
    EXPECT_EQ(dialog->findChildren<QTableWidget*>().size(), 1);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->pos(), QPoint(0, 0));
    EXPECT_EQ(table->minimumSize(), QSize(800, 600));
    EXPECT_GE(dialog->width(), 800);
    EXPECT_GE(dialog->height(), 600);
    EXPECT_TRUE(table->hasMouseTracking());
    EXPECT_EQ(table->rowCount(), row.rows);
    ASSERT_EQ(table->columnCount(), 7);
    EXPECT_EQ(table->horizontalHeaderItem(6)->text(), QStringLiteral("View stack"));
    dialog->hide();
}

INSTANTIATE_TEST_SUITE_P(Groups, LateTable,
    ::testing::Values(LateTableRow { "Fog flag", false, 1 }, LateTableRow { "Fog", true, 6 },
        LateTableRow { "Current color", false, 1 }),
    [](const ::testing::TestParamInfo<LateTableRow>& info) {
        std::string name;
        for (const char* c = info.param.group; *c; ++c)
            if (*c != ' ')
                name += *c;
        return name;
    });

} // namespace
