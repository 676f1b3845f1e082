// The program model: editing, breakpoints, regions and the editor text.

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <tuple>

#include <QRegularExpression>

#include "tests/CallsTestSupport.h"

using namespace CallsTest;

namespace {

CallsModel* Model()
{
    return CallsModel::GetInstance();
}

// An empty program and variable list, also when tests share a process.
void Fresh()
{
    CallsModel::DestroyInstance(), UserVariableList::DestroyInstance();
}

CallsModelCallItem* Item(int red)
{
    return MakeItem("glColor4f", { QString::number(red), "0", "0", "1" });
}

// The program in short: a glColor4f call as its red, any other item as its line; "*" marks a breakpoint.
QString Shown()
{
    static const QRegularExpression color("^glColor4f\\( (\\d+), 0, 0, 1 \\);$");
    QStringList items;
    for (const CallsModelItem* item : *Model()->GetItems()) {
        const QRegularExpressionMatch match = color.match(item->ToString());
        items << (item->HasBreakpoint() ? "*" : "") + (match.hasMatch() ? match.captured(1) : item->ToString());
    }
    return items.join(' ');
}

// The breakpoints listed are those of the call lines; regions have none.
void ExpectConsistentLines()
{
    QVector<int> listed { 99 }, expected;
    Model()->GetBreakpoints(listed);
    for (int i = 0; i < Model()->Count(); ++i) {
        const bool region = Model()->GetItems()->at(i)->IsRegion();
        EXPECT_EQ(std::make_pair(Model()->IsCallItem(i), Model()->GetCall(i) != nullptr),
                  std::make_pair(!region, !region))
            << i;
        if (!region && Model()->GetItems()->at(i)->HasBreakpoint())
            expected << i;
    }
    EXPECT_EQ(listed, expected);
}

} // namespace

TEST(CallsModel, StartsEmptyWithTheDefaultsAndShowsOneLinePerItem)
{
    Fresh();
    for (int round = 0; round < 2; ++round) {
        QString text = "stale";
        Model()->ToText(text);
        // Text, error checking, auto view, error, primitive, window; also after a destroy.
        EXPECT_EQ(std::make_tuple(text, Model()->GetCheckGlErrors(), Model()->GetAutoViewSource(), Model()->GetError(),
                                  Model()->GetPrimitiveState(), Model()->GetBegin(), Model()->GetEnd()),
                  std::make_tuple(QString(), true, true, nullptr, int(PRIMITIVE_TYPE_NONE), -1, -1));
        Model()->SetCheckGlErrors(false), Model()->SetAutoViewSource(false), Append("glEnd");
        CallsModel::DestroyInstance(), CallsModel::DestroyInstance();
    }
    Append("glEnd"), Append("glEnable", { "GL_LIGHTING" });
    EXPECT_EQ(Lines(), QStringList({ "glEnd( );", "glEnable( GL_LIGHTING );" }));
    QString line = "prefix:";
    for (int i : { 1, 2, -1 })
        Model()->AppendItemText(i, line);
    EXPECT_EQ(line, QStringLiteral("prefix:glEnable( GL_LIGHTING );"));
}

TEST(CallsModel, EditsKeepBreakpointsWithTheirItemsAndRegionsAsAWhole)
{
    Fresh();
    const int Void = -99; // the result of an edit that returns nothing
    CallsModel* m = Model();
    const struct
    {
        const char* what;
        std::function<int()> edit;
        int returned;
        const char* program;
    } steps[] = {
        { "after on an empty list and after the last append", [=] { return m->InsertItemAfter(0, Item(0)), m->InsertItemAfter(0, Item(1)); }, 1, "0 1" },
        { "before pushes the rest down", [=] { return m->InsertItemBefore(0, Item(4)); }, 0, "4 0 1" },
        { "before the end appends", [=] { return m->InsertItemBefore(3, Item(5)); }, 3, "4 0 1 5" },
        { "after goes below", [=] { return m->InsertItemAfter(0, Item(2)); }, 1, "4 2 0 1 5" },
        { "breakpoint on", [=] { return m->ToggleBreakpoint(2); }, 2, "4 2 *0 1 5" },
        { "breakpoint on and off", [=] { return m->ToggleBreakpoint(1), m->ToggleBreakpoint(1); }, 1, "4 2 *0 1 5" },
        { "replace", [=] { return m->ReplaceItem(1, MakeItem("glEnd")); }, 1, "4 glEnd( ); *0 1 5" },
        { "range in either order", [=] { return m->RemoveItems(1, 0), Void; }, Void, "*0 1 5" },
        { "the top and the bottom stay", [=] { return m->MoveItemUp(0) * 10 + m->MoveItemDown(2); }, 2, "*0 1 5" },
        { "down", [=] { return m->MoveItemDown(0); }, 1, "1 *0 5" },
        { "up", [=] { return m->MoveItemUp(2); }, 1, "1 5 *0" },
        { "region in either order", [=] { return m->MakeRegion(1, 0, "pair"); }, 0, "{pair} *0" },
        { "a region moves whole", [=] { return m->MoveItemDown(0); }, 1, "*0 {pair}" },
        { "dissolve", [=] { return m->ExpandRegion(1), Void; }, Void, "*0 1 5" },
        { "a breakpoint inside marks the region", [=] { return m->MakeRegion(0, 1, "r"); }, 0, "*{r} 5" },
        { "a region's breakpoint does not toggle", [=] { return m->ToggleBreakpoint(0); }, 0, "*{r} 5" },
        { "one line makes no region", [=] { return m->MakeRegion(1, 1, "b"); }, 0, "*{r} 5" },
        { "nested", [=] { return m->MakeRegion(0, 1, "outer"); }, 0, "*{outer}" },
        { "one level dissolves", [=] { return m->ExpandRegion(0), Void; }, Void, "*{r} 5" },
        { "a call line does not dissolve", [=] { return m->ExpandRegion(1), Void; }, Void, "*{r} 5" },
        { "replace a region", [=] { return m->ReplaceItem(0, MakeItem("glFinish")); }, 0, "glFinish( ); 5" },
        { "remove a region", [=] { return m->MakeRegion(0, 1, "r"), m->RemoveItem(0), Void; }, Void, "" },
        { "insert", [=] { return m->InsertItemAfter(0, Item(1)), m->InsertItemAfter(0, Item(2)); }, 1, "1 2" },
        { "indexes outside the list change nothing",
          [=] {
              m->RemoveItem(-1), m->RemoveItem(2), m->ExpandRegion(-1), m->ExpandRegion(2), m->RemoveItems(-4, -1);
              return m->ToggleBreakpoint(-1) + m->ToggleBreakpoint(2) + m->MakeRegion(1, 9, "r") + m->MakeRegion(-1, 1, "r");
          },
          0, "1 2" },
        { "outside moves; the item handed over is destroyed",
          [=] { return m->MoveItemUp(7) + m->MoveItemDown(-2) + m->ReplaceItem(5, MakeItem("glEnd")); }, 10, "1 2" },
        { "a range is cut to the list", [=] { return m->RemoveItems(1, 40), Void; }, Void, "1" },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.edit(), step.returned);
        EXPECT_EQ(Shown(), QString::fromLatin1(step.program));
        ExpectConsistentLines();
    }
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
    EXPECT_EQ(Shown(), QStringLiteral("1"));
}
