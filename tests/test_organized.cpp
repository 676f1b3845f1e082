// The attributes grouped by their group text, the one dialog per group, and the attribute-stack view.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>

#include "StateTestSupport.h"
#include "state/OrganizedStateAttributes.h"
#include "tests/ViewsTestSupport.h"
#include "ui/AttributeStackDialog.h"
#include "ui/StateAttributeDialogMap.h"
#include "ui/StateAttributesDialog.h"

using namespace StateTest;

namespace {

// Every group text with the number of its attributes, in ascending order.
const std::pair<const char*, int> kGroups[] = {
    { "Alpha function", 2 },
    { "Alpha test flag", 1 },
    { "Blend flag", 1 },
    { "Blend function", 2 },
    { "Clear values", 4 },
    { "Clip planes flags", 6 },
    { "Clipping values", 6 },
    { "Color logic op flag", 1 },
    { "Color mask", 1 },
    { "Color material", 2 },
    { "Color material flag", 1 },
    { "Coordinate generation values", 12 },
    { "Cull face flag", 1 },
    { "Cull face mode", 1 },
    { "Current color", 1 },
    { "Current normal", 1 },
    { "Current texture coordinates", 1 },
    { "Depth function", 1 },
    { "Depth range", 1 },
    { "Depth test flag", 1 },
    { "Dither flag", 1 },
    { "Draw buffer", 1 },
    { "Feedback buffer", 2 },
    { "Fog", 6 },
    { "Fog flag", 1 },
    { "Front face values", 1 },
    { "Index logic op flag", 1 },
    { "Index mask", 1 },
    { "Lighting flag", 1 },
    { "Lighting parameters", 83 },
    { "Lights flags", 8 },
    { "Line antialiasing flag", 1 },
    { "Line stipple", 2 },
    { "Line stippling flag", 1 },
    { "Line width", 1 },
    { "Logic operation mode", 1 },
    { "Material", 10 },
    { "Matrix mode", 1 },
    { "Modelview matrix stack", 1 },
    { "NOT IMPLEMENTED", 12 },
    { "Normalize flag", 1 },
    { "Pixel map", 21 },
    { "Pixel transfer values", 14 },
    { "Pixel zoom", 2 },
    { "Point antialiasing flag", 1 },
    { "Point size", 2 },
    { "Polygon mode", 1 },
    { "Polygon offset", 2 },
    { "Polygon smooth flag", 4 },
    { "Polygon stipple", 1 },
    { "Polygon stipple flag", 1 },
    { "Projection matrix stack", 1 },
    { "RGBA mode", 1 },
    { "Read buffer control", 1 },
    { "Render mode", 1 },
    { "Scissor test flag", 1 },
    { "Scissor values", 1 },
    { "Selection buffer", 2 },
    { "Shade model", 1 },
    { "Stencil test flag", 1 },
    { "Tex environment values", 2 },
    { "Tex parameter", 4 },
    { "Texture coordinate flags", 4 },
    { "Textures matrix stack", 1 },
    { "Viewport", 1 },
    { "daada", 3 },
};

// One dialog and one group per row of kGroups.
const int kGroupCount = int(sizeof(kGroups) / sizeof(kGroups[0]));

// Collects the ids of a group's attributes in stored order; a null group, which Find gives for an
// unknown text, yields an empty vector instead of a dereference.
QVector<StateAttributeId> Ids(const QVector<StateAttribute*>* group)
{
    QVector<StateAttributeId> ids;
    // The conditional yields a copy of the group or an empty vector, and the range-for keeps that
    // temporary alive for the whole loop.
    for (const StateAttribute* a : group ? *group : QVector<StateAttribute*>())
        ids << a->GetId();
    return ids;
}

// Inclusive on both ends: IdRange(245, 250) gives the six ids 245 to 250, matching the "Fog" row's
// count of 6; first greater than last gives an empty vector.
QVector<StateAttributeId> IdRange(StateAttributeId first, StateAttributeId last)
{
    QVector<StateAttributeId> ids;
    for (StateAttributeId id = first; id <= last; ++id)
        ids << id;
    return ids;
}

// Shorthand for the shared singleton, so every lookup in these tests sees the same grouping.
OrganizedStateAttributes* Organized()
{
    return OrganizedStateAttributes::GetInstance();
}

} // namespace

// Checks group order and member order, and that the map's dialogs mirror the groups: one hidden
// dialog per text, titled with it, holding that group's ids, and each attribute pointing at it.
TEST(OrganizedStateAttributesTest, TheGroupsInTextOrderEachInIdOrderEachWithOneHiddenDialog)
{
    OrganizedStateAttributes* organized = OrganizedStateAttributes::GetInstance();
    StateAttributeDialogMap* map = StateAttributeDialogMap::Instance();
    const QList<QString> groups = organized->GetGroups();
    ASSERT_EQ(groups.size(), kGroupCount);
    // The key list must equal the group list element for element, so the map holds one dialog per
    // group text and no other.
    ASSERT_EQ(map->GetDialogs().keys(), groups);
    int total = 0;
    for (int i = 0; i < groups.size(); ++i) {
        if (i > 0) {
            // Strictly less also rules out duplicate texts; QString compares code units, so
            // capitals sort first, e.g. "NOT IMPLEMENTED" before "Normalize flag" and "daada"
            // last.
            EXPECT_LT(groups[i - 1], groups[i]);
        }
        const QVector<StateAttributeId> ids = Ids(organized->Find(groups[i]));
        total += ids.size();
        for (int k = 0; k < ids.size(); ++k) {
            if (k > 0) {
                EXPECT_LT(ids[k - 1], ids[k]) << qPrintable(groups[i]);
            }
            // Each attribute must point back at the very dialog the map stores under its group,
            // not an equal copy.
            EXPECT_EQ(Attribute(ids[k])->GetDialog(), map->GetDialog(groups[i])) << qPrintable(groups[i]);
        }
        const StateAttributesDialog* dialog = map->GetDialog(groups[i]);
        EXPECT_EQ(dialog->windowTitle(), groups[i]);
        EXPECT_FALSE(dialog->isVisible()) << qPrintable(groups[i]);
        EXPECT_EQ(Ids(&dialog->GetAttributes()), ids) << qPrintable(groups[i]);
    }
    EXPECT_EQ(total, int(StateAttributeCount)); // every attribute in one group
    // The three-member "daada" group holds consecutive ids 187 to 189.
    const QVector<StateAttributeId> daada = Ids(organized->Find("daada"));
    EXPECT_EQ(daada, QVector<StateAttributeId>({ 187, 188, 189 }));
    // Lookup is case-sensitive: "fog" misses although "Fog" exists.
    const QVector<StateAttribute*>* lowerCase = organized->Find("fog");
    EXPECT_EQ(lowerCase, nullptr);
    const QVector<StateAttribute*>* placeholder = organized->Find("ERROR");
    EXPECT_EQ(placeholder, nullptr);
    // Gone dialogs are let go; a new map registers its own.
    StateAttributeDialogMap::DeleteInstance();
    // Every id from 0 up to StateAttributeCount is checked, so no attribute keeps a pointer to a
    // deleted dialog.
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id)
        EXPECT_EQ(Attribute(id)->GetDialog(), nullptr) << id;
    StateAttributeDialogMap* again = StateAttributeDialogMap::Instance();
    EXPECT_EQ(again->GetDialogs().size(), kGroupCount);
    // The attribute named StateAttributeId_Fog sits in the one-member "Fog flag" group, not in
    // "Fog".
    EXPECT_EQ(Attribute(StateAttributeId_Fog)->GetDialog(), again->GetDialog("Fog flag"));
    // Deleting again leaves no map behind for the tests that follow, which call Instance afresh.
    StateAttributeDialogMap::DeleteInstance();
}

// Each group text with the number of its attributes; groups gather attributes from all over the table.
TEST(OrganizedStateAttributesTest, EveryGroupHoldsTheAttributesOfItsText)
{
    const QList<QString> groups = Organized()->GetGroups();
    ASSERT_EQ(groups.size(), kGroupCount);
    for (int i = 0; i < groups.size(); ++i) {
        // The group list must match kGroups row by row, so kGroups has to stay in the same
        // code-unit order when a row is added.
        EXPECT_EQ(groups.at(i), QString(kGroups[i].first)) << i;
        const QVector<StateAttribute*>* members = Organized()->Find(kGroups[i].first);
        ASSERT_NE(members, nullptr) << kGroups[i].first;
        EXPECT_EQ(members->size(), kGroups[i].second) << kGroups[i].first;
    }
    // Groups draw from scattered ids: "Clear values" is id 1 plus 184 to 186, so a group is not a
    // contiguous slice of the table.
    const std::pair<const char*, QVector<StateAttributeId>> gathered[] = {
        { "Fog", IdRange(245, 250) },
        { "Fog flag", { 25 } },
        { "Clear values", { 1, 184, 185, 186 } },
        { "Lighting parameters", IdRange(48, 130) },
        { "Lights flags", IdRange(40, 47) },
        { "Color material", { 141, 142 } },
        { "Pixel map", IdRange(201, 221) },
        { "Polygon smooth flag", IdRange(193, 196) },
        { "Polygon offset", { 197, 198 } },
        { "NOT IMPLEMENTED", IdRange(6, 17) },
        { "Point size", { 180, 181 } },
    };
    for (const auto& [group, ids] : gathered) {
        // Compared as whole vectors, so both the members and their ascending order must match.
        const QVector<StateAttributeId> found = Ids(Organized()->Find(group));
        EXPECT_EQ(found, ids) << group;
    }
    // Only a whole group text, in its case, is found.
    for (const char* miss : { "fog", "Fog ", "", "ERROR", "ColorMaterial", "Lights", "Polygon stipple flags" }) {
        // A trailing blank, an empty text, a partial name or an added plural each miss; only the
        // exact text is found.
        const QVector<StateAttribute*>* found = Organized()->Find(miss);
        EXPECT_EQ(found, nullptr) << miss;
    }
}

// The dialogs are found by their whole group text, in its case; a click on
// "Add to watch" of a row is relayed once, with the row's attribute, and
// neither a click on another cell nor one on a row beyond the last is.
TEST(StateAttributeDialogMapTest, DialogsAreFoundByTheirWholeTextAndAWatchClickIsRelayedOnce)
{
    StateAttributeDialogMap* map = StateAttributeDialogMap::Instance();
    for (const char* miss : { "fog", "Fog ", "" }) {
        const StateAttributesDialog* found = map->GetDialog(miss);
        EXPECT_EQ(found, nullptr) << miss;
    }
    // The spy counts every WatchSignal the map emits from here on, whichever dialog relays it.
    QSignalSpy relayed(map, &StateAttributeDialogMap::WatchSignal);
    StateAttributesDialog* lighting = map->GetDialog("Lighting parameters");
    ASSERT_NE(lighting, nullptr);
    ASSERT_EQ(lighting->GetAttributes().size(), 83);
    // Lighting parameters holds ids 48 to 130 in order, so row 10 is attribute 48 + 10 = 58, the
    // id the relayed signal must carry.
    lighting->DoCellClicked(10, StateAttributesDialog::Column_AddToWatch);
    // A click in the value column of the same row must not relay anything.
    lighting->DoCellClicked(10, StateAttributesDialog::Column_Value);
    // Row 500 is past the 83 rows, so the click is ignored rather than reading beyond the
    // attributes.
    lighting->DoCellClicked(500, StateAttributesDialog::Column_AddToWatch);
    ASSERT_EQ(relayed.count(), 1);
    EXPECT_EQ(relayed.at(0).at(0).toInt(), 58);
    // Drops the map so the dialogs and the spy's connection do not outlive this test.
    StateAttributeDialogMap::DeleteInstance();
}

TEST(AttributeStackDialog, ListsTheEntriesTopFirstUnderTheAttributesName)
{
    const QStringList entries = { "a", "b", "c", "d" };
    // The label is "Stack of attribute " followed by the given name.
    AttributeStackDialog dialog(QStringLiteral("GL_CURRENT_COLOR"), entries);
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("Stack of attribute GL_CURRENT_COLOR"));
    QTableWidget* table = dialog.findChild<QTableWidget*>();
    EXPECT_EQ(ViewsTest::HeaderTexts(table, Qt::Horizontal), QStringList { "Values:" });
    // Row labels count down from the top: with 4 entries, row 0 is "3(top)" and row 3 is
    // "0(bottom)", i.e. the label number is count - 1 - row.
    EXPECT_EQ(ViewsTest::HeaderTexts(table, Qt::Vertical), (QStringList { "3(top)", "2", "1", "0(bottom)" }));
    // The entries appear in the order given, so the first entry is the top of the stack.
    EXPECT_EQ(ViewsTest::ColumnTexts(table, 0), entries);
    EXPECT_TRUE(table->item(0, 0)->flags() & Qt::ItemIsEditable) << "the cells keep the default flags";
    const QStringList twelve = AttributeStackDialog::RowLabels(12);
    // With 12 entries the labels run from "11(top)" down to "0(bottom)"; mid(9) takes the last
    // three, "2", "1" and "0(bottom)".
    EXPECT_EQ(twelve.mid(9).join(','), QStringLiteral("2,1,0(bottom)"));
    // No entries give no labels at all, not a lone top or bottom label.
    EXPECT_TRUE(AttributeStackDialog::RowLabels(0).isEmpty());
}

// No entries give an empty table that keeps its header, and the label and the OK button still show.
TEST(AttributeStackDialog, NoEntriesGiveAnEmptyTableWithItsHeaderTheLabelAndTheButton)
{
    // Braces build the dialog with an empty name and no entries; the label then keeps its trailing
    // blank.
    AttributeStackDialog none { QString(), QStringList() };
    QTableWidget* empty = none.findChild<QTableWidget*>();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->rowCount(), 0);
    EXPECT_EQ(ViewsTest::HeaderTexts(empty, Qt::Horizontal), QStringList { "Values:" });
    EXPECT_EQ(none.findChild<QLabel*>()->text(), QStringLiteral("Stack of attribute "));
    // The OK button exists even with nothing to list, so the dialog can still be closed.
    EXPECT_NE(none.findChild<QPushButton*>(), nullptr);
}

TEST(AttributeStackDialog, OkAccepts)
{
    AttributeStackDialog dialog(QStringLiteral("GL_FOG"), QStringList { "x", "y" });
    dialog.show();
    // The click is sent only after the window is exposed, so the button is shown when the event
    // arrives.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The first push button found is taken to be OK; the text check below guards that assumption.
    QPushButton* ok = dialog.findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    QTest::mouseClick(ok, Qt::LeftButton);
    // Clicking OK must both set the Accepted result and hide the dialog.
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_FALSE(dialog.isVisible());
}
