// The attributes grouped by their group text, and the one dialog per group.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "StateTestSupport.h"
#include "state/OrganizedStateAttributes.h"
#include "ui/StateAttributeDialogMap.h"
#include "ui/StateAttributesDialog.h"

using namespace StateTest;

namespace {

QVector<StateAttributeId> Ids(const QVector<StateAttribute*>* group)
{
    QVector<StateAttributeId> ids;
    for (const StateAttribute* a : group ? *group : QVector<StateAttribute*>())
        ids << a->GetId();
    return ids;
}

OrganizedStateAttributes* Organized() { return OrganizedStateAttributes::GetInstance(); }

} // namespace

TEST(OrganizedStateAttributesTest, SixtySixGroupsInTextOrderEachInIdOrderEachWithOneHiddenDialog)
{
    StateAttributeDialogMap* map = StateAttributeDialogMap::Instance();
    const QList<QString> groups = Organized()->GetGroups();
    ASSERT_EQ(groups.size(), 66);
    ASSERT_EQ(map->GetDialogs().keys(), groups);
    int total = 0;
    for (int i = 0; i < groups.size(); ++i) {
        EXPECT_TRUE(i == 0 || groups[i - 1] < groups[i]);
        const QVector<StateAttributeId> ids = Ids(Organized()->Find(groups[i]));
        total += ids.size();
        for (int k = 0; k < ids.size(); ++k)
            EXPECT_TRUE((k == 0 || ids[k - 1] < ids[k]) && Attribute(ids[k])->GetDescription() == groups[i]) << qPrintable(groups[i]);
        const StateAttributesDialog* dialog = map->GetDialog(groups[i]);
        EXPECT_TRUE(dialog->windowTitle() == groups[i] && !dialog->isVisible() && Ids(&dialog->GetAttributes()) == ids) << qPrintable(groups[i]);
    }
    EXPECT_EQ(total, 258);
    const std::pair<const char*, QVector<StateAttributeId>> spots[] = { { "Fog", { 245, 246, 247, 248, 249, 250 } },
        { "Fog flag", { 25 } }, { "daada", { 187, 188, 189 } } };
    for (const auto& [group, ids] : spots)
        EXPECT_EQ(Ids(Organized()->Find(group)), ids) << group;
    for (const char* miss : { "fog", "", "ERROR" })
        EXPECT_EQ(Organized()->Find(miss), nullptr) << miss;
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id)
        EXPECT_EQ(Attribute(id)->GetDialog(), map->GetDialog(Attribute(id)->GetDescription())) << id;
    EXPECT_EQ(Attribute(StateAttributeId_Error)->GetDialog(), nullptr);
    // A click on an attribute's watch cell is relayed once, with its id.
    QSignalSpy relayed(map, &StateAttributeDialogMap::WatchSignal);
    StateAttributesDialog* lighting = map->GetDialog("Lighting parameters");
    lighting->DoCellClicked(10, StateAttributesDialog::Column_AddToWatch);
    lighting->DoCellClicked(10, StateAttributesDialog::Column_Value);
    lighting->DoCellClicked(500, StateAttributesDialog::Column_AddToWatch);
    ASSERT_EQ(relayed.count(), 1);
    EXPECT_EQ(relayed.at(0).at(0).toInt(), 58);
    // Gone dialogs are let go; a new map registers its own.
    StateAttributeDialogMap::DeleteInstance();
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id)
        EXPECT_EQ(Attribute(id)->GetDialog(), nullptr) << id;
    EXPECT_EQ(Attribute(StateAttributeId_Fog)->GetDialog(), StateAttributeDialogMap::Instance()->GetDialog("Fog flag"));
    StateAttributeDialogMap::DeleteInstance();
}
