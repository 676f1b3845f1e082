// The attributes grouped by their group text, the one dialog per group, and the attribute-stack view.
#include <gtest/gtest.h>

#include "StateTestSupport.h"
#include "state/OrganizedStateAttributes.h"
#include "tests/ViewsTestSupport.h"
#include "ui/AttributeStackDialog.h"
#include "ui/StateAttributeDialogMap.h"
#include "ui/StateAttributesDialog.h"

using namespace StateTest;

static QVector<StateAttributeId> Ids(const QVector<StateAttribute*>* group)
{
    QVector<StateAttributeId> ids;
    for (const StateAttribute* a : group ? *group : QVector<StateAttribute*>())
        ids << a->GetId();
    return ids;
}

TEST(OrganizedStateAttributesTest, SixtySixGroupsInTextOrderEachInIdOrderEachWithOneHiddenDialog)
{
    OrganizedStateAttributes* organized = OrganizedStateAttributes::GetInstance();
    StateAttributeDialogMap* map = StateAttributeDialogMap::Instance();
    const QList<QString> groups = organized->GetGroups();
    ASSERT_EQ(groups.size(), 66);
    ASSERT_EQ(map->GetDialogs().keys(), groups);
    int total = 0;
    for (int i = 0; i < groups.size(); ++i) {
        EXPECT_TRUE(i == 0 || groups[i - 1] < groups[i]);
        const QVector<StateAttributeId> ids = Ids(organized->Find(groups[i]));
        total += ids.size();
        for (int k = 0; k < ids.size(); ++k)
            EXPECT_TRUE((k == 0 || ids[k - 1] < ids[k]) && Attribute(ids[k])->GetDialog() == map->GetDialog(groups[i]))
                << qPrintable(groups[i]);
        const StateAttributesDialog* dialog = map->GetDialog(groups[i]);
        EXPECT_TRUE(dialog->windowTitle() == groups[i] && !dialog->isVisible() && Ids(&dialog->GetAttributes()) == ids)
            << qPrintable(groups[i]);
    }
    EXPECT_EQ(total, 258);
    EXPECT_TRUE(Ids(organized->Find("daada")) == QVector<StateAttributeId>({ 187, 188, 189 }) &&
                !organized->Find("fog") && !organized->Find("ERROR"));
    // Gone dialogs are let go; a new map registers its own.
    StateAttributeDialogMap::DeleteInstance();
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id)
        EXPECT_EQ(Attribute(id)->GetDialog(), nullptr) << id;
    EXPECT_EQ(Attribute(StateAttributeId_Fog)->GetDialog(), StateAttributeDialogMap::Instance()->GetDialog("Fog flag"));
    StateAttributeDialogMap::DeleteInstance();
}

TEST(AttributeStackDialog, ListsTheEntriesTopFirstUnderTheAttributesName)
{
    const QStringList entries = { "a", "b", "c", "d" };
    AttributeStackDialog dialog(QStringLiteral("GL_CURRENT_COLOR"), entries);
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("Stack of attribute GL_CURRENT_COLOR"));
    QTableWidget* table = dialog.findChild<QTableWidget*>();
    EXPECT_EQ(ViewsTest::HeaderTexts(table, Qt::Horizontal), QStringList { "Values:" });
    EXPECT_EQ(ViewsTest::HeaderTexts(table, Qt::Vertical), (QStringList { "3(top)", "2", "1", "0(bottom)" }));
    EXPECT_EQ(ViewsTest::ColumnTexts(table, 0), entries);
    EXPECT_TRUE(AttributeStackDialog::RowLabels(12).mid(9).join(',') == "2,1,0(bottom)" &&
                AttributeStackDialog::RowLabels(0).isEmpty());
}
