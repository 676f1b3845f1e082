// The program model: editing, breakpoints, regions, the editor text and the
// use of variables.

#include <gtest/gtest.h>

#include <functional>
#include <new>

#include <QRegularExpression>

#include "tests/CallsTestSupport.h"

using namespace CallsTest;

namespace {

// The result of an edit that returns nothing.
const int Void = -99;

CallsModel* Model()
{
    // The shared model; once DestroyInstance has run, the next call builds a new, empty one, which
    // the first test checks.
    return CallsModel::GetInstance();
}

// An empty program and variable list, also when tests share a process.
void Fresh()
{
    // Both singletons are dropped, so the next GetInstance call builds them anew and no item or
    // variable left by an earlier test changes these results.
    CallsModel::DestroyInstance();
    UserVariableList::DestroyInstance();
}

CallsModelCallItem* Item(int red)
{
    // The red argument is the only one that varies, so Shown() prints this item as that number
    // alone: Item(4) shows as "4".
    return MakeItem("glColor4f", { QString::number(red), "0", "0", "1" });
}

// The edits that return nothing, as steps of a table.
int RemovedAt(int i)
{
    // The edits that return nothing are wrapped to return Void, so they fit the steps table, whose
    // edits all return int.
    Model()->RemoveItem(i);
    return Void;
}

int RemovedRange(int a, int b)
{
    Model()->RemoveItems(a, b);
    return Void;
}

int Expanded(int i)
{
    Model()->ExpandRegion(i);
    return Void;
}

// The program in short: a glColor4f call as its red, any other item as its line; "*" marks a breakpoint.
QString Shown()
{
    // The pattern matches only the exact text that ToString gives for a glColor4f with green 0,
    // blue 0 and alpha 1, so an item such as "glEnd( );" or a region's "{pair}" is shown whole.
    static const QRegularExpression color("^glColor4f\\( (\\d+), 0, 0, 1 \\);$");
    QStringList items;
    for (const CallsModelItem* item : *Model()->GetItems()) {
        const QRegularExpressionMatch match = color.match(item->ToString());
        // A region whose calls hold a breakpoint reports one too, so it shows as "*{r}".
        items << (item->HasBreakpoint() ? "*" : "") + (match.hasMatch() ? match.captured(1) : item->ToString());
    }
    return items.join(' ');
}

// The breakpoints listed are those of the call lines; regions have none.
void ExpectConsistentLines()
{
    // The list starts with 99, and the comparison succeeds only if GetBreakpoints replaces the
    // vector's contents rather than appending to them.
    QVector<int> listed { 99 }, expected;
    Model()->GetBreakpoints(listed);
    for (int i = 0; i < Model()->Count(); ++i) {
        const bool region = Model()->GetItems()->at(i)->IsRegion();
        // A region is neither a call item nor has a call, so for each index exactly one of
        // IsCallItem and IsRegion holds.
        EXPECT_EQ(Model()->IsCallItem(i), !region) << i;
        EXPECT_EQ(Model()->GetCall(i) != nullptr, !region) << i;
        // A region that reports a breakpoint is left out here, so GetBreakpoints must list the
        // call lines alone.
        if (!region && Model()->GetItems()->at(i)->HasBreakpoint())
            expected << i;
    }
    EXPECT_EQ(listed, expected);
}

} // namespace

TEST(CallsModel, StartsEmptyWithTheDefaultsAndShowsOneLinePerItem)
{
    Fresh();
    // Also after a destroy (twice is harmless) of a model that was changed.
    for (int round = 0; round < 2; ++round) {
        // The second round checks that the defaults come back after the first round changed both
        // options and added a call before destroying.
        SCOPED_TRACE(round);
        QString text = "stale";
        // The text starts as "stale", so an empty result shows that ToText replaces its argument
        // rather than adding to it.
        Model()->ToText(text);
        EXPECT_EQ(text, QString());
        EXPECT_TRUE(Model()->GetCheckGlErrors());
        EXPECT_TRUE(Model()->GetAutoViewSource());
        EXPECT_EQ(Model()->GetError(), nullptr);
        EXPECT_EQ(Model()->GetPrimitiveState(), int(PRIMITIVE_TYPE_NONE));
        EXPECT_EQ(Model()->GetBegin(), -1);
        EXPECT_EQ(Model()->GetEnd(), -1);
        Model()->SetCheckGlErrors(false);
        Model()->SetAutoViewSource(false);
        Append("glEnd");
        CallsModel::DestroyInstance();
        // A second destroy, with no instance left, must not fail.
        CallsModel::DestroyInstance();
    }
    // The options are kept as set, each on its own.
    Model()->SetAutoViewSource(false);
    EXPECT_TRUE(Model()->GetCheckGlErrors());
    EXPECT_FALSE(Model()->GetAutoViewSource());
    Model()->SetCheckGlErrors(false);
    Model()->SetAutoViewSource(true);
    EXPECT_FALSE(Model()->GetCheckGlErrors());
    EXPECT_TRUE(Model()->GetAutoViewSource());

    Append("glEnd");
    Append("glEnable", { "GL_LIGHTING" });
    EXPECT_EQ(Lines(), QStringList({ "glEnd( );", "glEnable( GL_LIGHTING );" }));
    QString line = "prefix:";
    // Only index 1 exists among these, so 2 and -1 add nothing, and the text of the item at 1 is
    // added after the prefix.
    for (int i : { 1, 2, -1 })
        Model()->AppendItemText(i, line);
    EXPECT_EQ(line, QStringLiteral("prefix:glEnable( GL_LIGHTING );"));
}

TEST(CallsModel, EditsKeepBreakpointsWithTheirItemsAndRegionsAsAWhole)
{
    Fresh();
    CallsModel* m = Model();
    // The rows run in order on one model, each starting from the program the row before left.
    // "before pushes the rest down" inserts 4 at 0 into "0 1" and returns 0, giving "4 0 1".
    // Out-of-range moves return the index given (7, -2), while out-of-range toggles and regions
    // return 0. "range in either order" removes items 0 and 1 of "4 glEnd( ); *0 1 5", leaving "*0
    // 1 5".
    const struct
    {
        const char* what;
        std::function<int()> edit;
        int returned;
        const char* program;
    } steps[] = {
        { "after on an empty list appends", [=] { return m->InsertItemAfter(0, Item(0)); }, 0, "0" },
        { "after the last appends", [=] { return m->InsertItemAfter(0, Item(1)); }, 1, "0 1" },
        { "before pushes the rest down", [=] { return m->InsertItemBefore(0, Item(4)); }, 0, "4 0 1" },
        { "before the end appends", [=] { return m->InsertItemBefore(3, Item(5)); }, 3, "4 0 1 5" },
        { "after goes below", [=] { return m->InsertItemAfter(0, Item(2)); }, 1, "4 2 0 1 5" },
        { "breakpoint on", [=] { return m->ToggleBreakpoint(2); }, 2, "4 2 *0 1 5" },
        { "another breakpoint on", [=] { return m->ToggleBreakpoint(1); }, 1, "4 *2 *0 1 5" },
        { "and off", [=] { return m->ToggleBreakpoint(1); }, 1, "4 2 *0 1 5" },
        { "replace", [=] { return m->ReplaceItem(1, MakeItem("glEnd")); }, 1, "4 glEnd( ); *0 1 5" },
        { "range in either order", [] { return RemovedRange(1, 0); }, Void, "*0 1 5" },
        { "the top stays", [=] { return m->MoveItemUp(0); }, 0, "*0 1 5" },
        { "the bottom stays", [=] { return m->MoveItemDown(2); }, 2, "*0 1 5" },
        { "down", [=] { return m->MoveItemDown(0); }, 1, "1 *0 5" },
        { "up", [=] { return m->MoveItemUp(2); }, 1, "1 5 *0" },
        { "region in either order", [=] { return m->MakeRegion(1, 0, "pair"); }, 0, "{pair} *0" },
        { "a region moves whole", [=] { return m->MoveItemDown(0); }, 1, "*0 {pair}" },
        { "dissolve", [] { return Expanded(1); }, Void, "*0 1 5" },
        { "a breakpoint inside marks the region", [=] { return m->MakeRegion(0, 1, "r"); }, 0, "*{r} 5" },
        { "a region's breakpoint does not toggle", [=] { return m->ToggleBreakpoint(0); }, 0, "*{r} 5" },
        { "one line makes no region", [=] { return m->MakeRegion(1, 1, "b"); }, 0, "*{r} 5" },
        { "nested", [=] { return m->MakeRegion(0, 1, "outer"); }, 0, "*{outer}" },
        { "one level dissolves", [] { return Expanded(0); }, Void, "*{r} 5" },
        { "a call line does not dissolve", [] { return Expanded(1); }, Void, "*{r} 5" },
        { "replace a region", [=] { return m->ReplaceItem(0, MakeItem("glFinish")); }, 0, "glFinish( ); 5" },
        { "region", [=] { return m->MakeRegion(0, 1, "r"); }, 0, "{r}" },
        { "remove a region", [] { return RemovedAt(0); }, Void, "" },
        { "insert on an empty list", [=] { return m->InsertItemAfter(0, Item(1)); }, 0, "1" },
        { "insert after it", [=] { return m->InsertItemAfter(0, Item(2)); }, 1, "1 2" },
        // Indexes outside the list change nothing.
        { "remove before the list", [] { return RemovedAt(-1); }, Void, "1 2" },
        { "remove after the list", [] { return RemovedAt(2); }, Void, "1 2" },
        { "dissolve before the list", [] { return Expanded(-1); }, Void, "1 2" },
        { "dissolve after the list", [] { return Expanded(2); }, Void, "1 2" },
        { "remove a range before the list", [] { return RemovedRange(-4, -1); }, Void, "1 2" },
        { "breakpoint before the list", [=] { return m->ToggleBreakpoint(-1); }, 0, "1 2" },
        { "breakpoint after the list", [=] { return m->ToggleBreakpoint(2); }, 0, "1 2" },
        { "region past the list", [=] { return m->MakeRegion(1, 9, "r"); }, 0, "1 2" },
        { "region before the list", [=] { return m->MakeRegion(-1, 1, "r"); }, 0, "1 2" },
        { "up after the list", [=] { return m->MoveItemUp(7); }, 7, "1 2" },
        { "down before the list", [=] { return m->MoveItemDown(-2); }, -2, "1 2" },
        { "replace after the list; the item handed over is destroyed",
          [=] { return m->ReplaceItem(5, MakeItem("glEnd")); }, 5, "1 2" },
        { "a range is cut to the list", [] { return RemovedRange(1, 40); }, Void, "1" },
    };
    for (const auto& step : steps) {
        // The row's description is attached to every failure that follows, since all rows share
        // one loop.
        SCOPED_TRACE(step.what);
        const int returned = step.edit();
        EXPECT_EQ(returned, step.returned);
        EXPECT_EQ(Shown(), QString::fromLatin1(step.program));
        // Consistency is checked after every row, so a breakpoint lost or left on a region shows
        // at the edit that caused it.
        ExpectConsistentLines();
    }
    // A negative index gives no call, as the table's indexes outside the list change nothing.
    EXPECT_EQ(m->GetCall(-1), nullptr);

    // A null item is taken as memory that ran out.
    const std::function<void()> nulls[] = {
        [=] { m->InsertItemBefore(0, nullptr); },
        [=] { m->InsertItemAfter(0, nullptr); },
        [=] { m->ReplaceItem(0, nullptr); },
        [] { CallsModelCallItem item(nullptr); },
        [] { CallsModelRegion("r").AddItem(nullptr); },
    };
    for (const auto& add : nulls)
        EXPECT_THROW(add(), std::bad_alloc);
    // The list is still the single item from the table's last row, so no null item went in.
    EXPECT_EQ(Shown(), QStringLiteral("1"));
}

TEST(CallsModel, AVariableIsUsedWhereAnArgumentIsItsWholeNameInARegionAtAnyDepth)
{
    Fresh();
    // The variables go into the variable list; the model checks the names that its calls'
    // arguments use against them.
    AddVariable("v", new GLValue(GLfloat(0.5f)));
    AddVariable("mask", new GLValue(GLuint(0x100), GLType_GLbitfield));
    Append("glColor4f", { "1", "0", "0", "1" });
    // The only call so far has no argument named v.
    EXPECT_FALSE(Model()->IsVariableUsed("v"));
    Append("glColor4f", { "1", "v", "0", "1" });
    Append("glEnd");
    // The call that names it is the second of a region that is the second of another.
    Model()->MakeRegion(1, 2, "in");
    Model()->MakeRegion(0, 1, "out");
    // Shown lists only the top-level items, so "{out}" means both regions nested as intended.
    ASSERT_EQ(Shown(), QStringLiteral("{out}"));
    // The search goes through each level of regions down to the calls inside them.
    EXPECT_TRUE(Model()->IsVariableUsed("v"));
    // Names are case-sensitive and whole.
    for (const char* other : { "V", "vv", "", "glColor4f" })
        EXPECT_FALSE(Model()->IsVariableUsed(other)) << other;
    // An operand of an OR is no use of the variable.
    Append("glClear", { "GL_COLOR_BUFFER_BIT | mask" });
    // The argument's text is a whole expression, not the name alone, so it does not count as a
    // use.
    EXPECT_FALSE(Model()->IsVariableUsed("mask"));
    Append("glClear", { "mask" });
    EXPECT_TRUE(Model()->IsVariableUsed("mask"));
    Model()->ClearItems();
    // Once ClearItems has emptied the program, no item names v, whether the variable is still
    // listed or not.
    EXPECT_FALSE(Model()->IsVariableUsed("v"));
}
