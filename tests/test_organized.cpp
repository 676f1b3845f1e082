// The attributes grouped by their group text: the index that the pipeline
// diagram reads, and the state-attribute dialogs built one per group.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringList>

#include "StateTestSupport.h"
#include "state/OrganizedStateAttributes.h"
#include "ui/StateAttributeDialogMap.h"
#include "ui/StateAttributesDialog.h"

using namespace StateTest;

namespace {

// Every group text with the number of its attributes, in ascending order.
const struct
{
    const char* text;
    int count;
} kGroups[] = {
    { "Alpha function", 2 }, { "Alpha test flag", 1 }, { "Blend flag", 1 }, { "Blend function", 2 },
    { "Clear values", 4 }, { "Clip planes flags", 6 }, { "Clipping values", 6 }, { "Color logic op flag", 1 },
    { "Color mask", 1 }, { "Color material", 2 }, { "Color material flag", 1 },
    { "Coordinate generation values", 12 }, { "Cull face flag", 1 }, { "Cull face mode", 1 },
    { "Current color", 1 }, { "Current normal", 1 }, { "Current texture coordinates", 1 },
    { "Depth function", 1 }, { "Depth range", 1 }, { "Depth test flag", 1 }, { "Dither flag", 1 },
    { "Draw buffer", 1 }, { "Feedback buffer", 2 }, { "Fog", 6 }, { "Fog flag", 1 }, { "Front face values", 1 },
    { "Index logic op flag", 1 }, { "Index mask", 1 }, { "Lighting flag", 1 }, { "Lighting parameters", 83 },
    { "Lights flags", 8 }, { "Line antialiasing flag", 1 }, { "Line stipple", 2 }, { "Line stippling flag", 1 },
    { "Line width", 1 }, { "Logic operation mode", 1 }, { "Material", 10 }, { "Matrix mode", 1 },
    { "Modelview matrix stack", 1 }, { "NOT IMPLEMENTED", 12 }, { "Normalize flag", 1 }, { "Pixel map", 21 },
    { "Pixel transfer values", 14 }, { "Pixel zoom", 2 }, { "Point antialiasing flag", 1 }, { "Point size", 2 },
    { "Polygon mode", 1 }, { "Polygon offset", 2 }, { "Polygon smooth flag", 4 }, { "Polygon stipple", 1 },
    { "Polygon stipple flag", 1 }, { "Projection matrix stack", 1 }, { "RGBA mode", 1 },
    { "Read buffer control", 1 }, { "Render mode", 1 }, { "Scissor test flag", 1 }, { "Scissor values", 1 },
    { "Selection buffer", 2 }, { "Shade model", 1 }, { "Stencil test flag", 1 }, { "Tex environment values", 2 },
    { "Tex parameter", 4 }, { "Texture coordinate flags", 4 }, { "Textures matrix stack", 1 }, { "Viewport", 1 },
    { "daada", 3 },
};

QVector<StateAttributeId> Ids(const QVector<StateAttribute*>* group)
{
    QVector<StateAttributeId> ids;
    for (const StateAttribute* a : group ? *group : QVector<StateAttribute*>())
        ids << a->GetId();
    return ids;
}

QVector<StateAttributeId> IdRange(StateAttributeId first, StateAttributeId last)
{
    QVector<StateAttributeId> ids;
    for (StateAttributeId id = first; id <= last; ++id)
        ids << id;
    return ids;
}

OrganizedStateAttributes* Organized() { return OrganizedStateAttributes::GetInstance(); }

} // namespace

TEST(OrganizedStateAttributesTest, ThereAre66GroupsInTextOrder)
{
    const QList<QString> groups = Organized()->GetGroups();
    ASSERT_EQ(groups.size(), 66);
    ASSERT_EQ(int(sizeof(kGroups) / sizeof(kGroups[0])), 66);
    int total = 0;
    for (int i = 0; i < 66; ++i) {
        EXPECT_EQ(groups.at(i), QString(kGroups[i].text)) << i;
        const QVector<StateAttribute*>* members = Organized()->Find(groups.at(i));
        ASSERT_NE(members, nullptr);
        EXPECT_EQ(members->size(), kGroups[i].count) << kGroups[i].text;
        total += members->size();
        for (int k = 1; k < members->size(); ++k)
            EXPECT_LT(members->at(k - 1)->GetId(), members->at(k)->GetId()) << kGroups[i].text;
        for (const StateAttribute* a : *members)
            EXPECT_EQ(a->GetDescription(), groups.at(i));
    }
    EXPECT_EQ(total, 258);
}

TEST(OrganizedStateAttributesTest, GroupsGatherAttributesFromAllOverTheTable)
{
    EXPECT_EQ(Ids(Organized()->Find("Fog")), IdRange(245, 250));
    EXPECT_EQ(Organized()->Find("Fog")->first()->GetName(), QString("GL_FOG_MODE"));
    EXPECT_EQ(Ids(Organized()->Find("Fog flag")), QVector<StateAttributeId>({ 25 }));
    EXPECT_EQ(Ids(Organized()->Find("Clear values")), QVector<StateAttributeId>({ 1, 184, 185, 186 }));
    EXPECT_EQ(Ids(Organized()->Find("Lighting parameters")), IdRange(48, 130));
    EXPECT_EQ(Ids(Organized()->Find("Color material")), QVector<StateAttributeId>({ 141, 142 }));
    EXPECT_EQ(Ids(Organized()->Find("daada")), QVector<StateAttributeId>({ 187, 188, 189 }));
    EXPECT_EQ(Ids(Organized()->Find("Pixel map")), IdRange(201, 221));
    EXPECT_EQ(Ids(Organized()->Find("Polygon smooth flag")), IdRange(193, 196));
    EXPECT_EQ(Ids(Organized()->Find("NOT IMPLEMENTED")), IdRange(6, 17));
    for (const char* miss : { "fog", "Fog ", "", "ERROR", "ColorMaterial", "Lights", "Polygon stipple flags" })
        EXPECT_EQ(Organized()->Find(QString::fromLatin1(miss)), nullptr) << miss;
}

TEST(OrganizedStateAttributesTest, TheIndexCreatesTheStateMachine)
{
    OrganizedStateAttributes::DestroyInstance();
    StateMachine::DestroyInstance();
    ASSERT_FALSE(StateMachine::HasInstance());
    const QVector<StateAttribute*>* lights = Organized()->Find("Lights flags");
    EXPECT_TRUE(StateMachine::HasInstance());
    ASSERT_NE(lights, nullptr);
    EXPECT_EQ(lights->first(), StateMachine::GetInstance()->GetAttribute(StateAttributeId_Light0));
    OrganizedStateAttributes::DestroyInstance();
}

// --- One dialog per group ------------------------------------------------------

TEST(StateAttributeDialogMapTest, OneHiddenDialogPerGroupThatLetsItsAttributesGo)
{
    StateAttributeDialogMap* map = StateAttributeDialogMap::Instance();
    ASSERT_EQ(map->GetDialogs().size(), 66);
    int i = 0;
    for (auto it = map->GetDialogs().cbegin(); it != map->GetDialogs().cend(); ++it, ++i) {
        EXPECT_EQ(it.key(), QString(kGroups[i].text));
        EXPECT_EQ(it.value()->windowTitle(), it.key());
        EXPECT_FALSE(it.value()->isVisible());
        EXPECT_EQ(Ids(&it.value()->GetAttributes()), Ids(Organized()->Find(it.key())));
    }
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id)
        EXPECT_EQ(Attribute(id)->GetDialog(), map->GetDialog(Attribute(id)->GetDescription())) << id;
    EXPECT_EQ(Attribute(StateAttributeId_Error)->GetDialog(), nullptr);
    EXPECT_NE(map->GetDialog("Fog"), map->GetDialog("Fog flag"));
    EXPECT_EQ(map->GetDialog("fog"), nullptr);
    EXPECT_EQ(map->GetDialog(""), nullptr);
    EXPECT_EQ(StateAttributeDialogMap::Instance(), map);

    StateAttributeDialogMap::DeleteInstance();
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id)
        EXPECT_EQ(Attribute(id)->GetDialog(), nullptr) << id;
    StateAttributeDialogMap* again = StateAttributeDialogMap::Instance();
    EXPECT_EQ(again->GetDialogs().size(), 66);
    EXPECT_EQ(Attribute(StateAttributeId_Fog)->GetDialog(), again->GetDialog("Fog flag"));
    StateAttributeDialogMap::DeleteInstance();
}

TEST(StateAttributeDialogMapTest, AWatchClickIsRelayedOnce)
{
    StateAttributeDialogMap* map = StateAttributeDialogMap::Instance();
    QSignalSpy relayed(map, &StateAttributeDialogMap::WatchSignal);
    StateAttributesDialog* lighting = map->GetDialog("Lighting parameters");
    ASSERT_NE(lighting, nullptr);
    lighting->DoCellClicked(10, StateAttributesDialog::Column_AddToWatch);
    lighting->DoCellClicked(10, StateAttributesDialog::Column_Value);
    lighting->DoCellClicked(500, StateAttributesDialog::Column_AddToWatch);
    ASSERT_EQ(relayed.count(), 1);
    EXPECT_EQ(relayed.at(0).at(0).toInt(), 58);
    StateAttributeDialogMap::DeleteInstance();
}
