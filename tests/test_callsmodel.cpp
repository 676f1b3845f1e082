// The program model: items and regions, breakpoints, editing operations, the
// editor text and the variable-use query. Nothing here runs OpenGL.

#include <gtest/gtest.h>

#include <new>

#include "tests/CallsTestSupport.h"
#include "ui/VariablesTableWidget.h"

using namespace CallsTest;

namespace {

CallsModel* Model() { return CallsModel::GetInstance(); }

CallsModelCallItem* Item(int red) { return MakeItem("glColor4f", { QString::number(red), "0", "0", "1" }); }

// A program of n glColor4f calls whose red component is the line number.
void MakeNumberedProgram(int n)
{
    for (int i = 0; i < n; ++i)
        Model()->InsertItemBefore(i, Item(i));
}

// The program's lines: a number stands for the glColor4f call of that red.
QStringList Program(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines) {
        bool number = false;
        line.toInt(&number);
        out << (number ? QStringLiteral("glColor4f( %1, 0, 0, 1 );").arg(line) : line);
    }
    return out;
}

QVector<int> Breakpoints()
{
    QVector<int> out { 99 };
    Model()->GetBreakpoints(out);
    return out;
}

} // namespace

TEST(CallsModel, EmptyModelHasNothingAndADestroyedOneComesBackEmptyWithTheDefaults)
{
    CallsModel* model = Model();
    EXPECT_TRUE(model->IsEmpty());
    QString text = "stale";
    model->ToText(text);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(Breakpoints().isEmpty());
    EXPECT_EQ(model->GetCall(0), nullptr);
    EXPECT_TRUE(model->IsModified());
    EXPECT_TRUE(model->GetCheckGlErrors());
    EXPECT_TRUE(model->GetAutoViewSource());
    EXPECT_EQ(model->GetError(), nullptr);
    EXPECT_EQ(model->GetPrimitiveState(), int(PRIMITIVE_TYPE_NONE));
    EXPECT_EQ(model->GetBegin(), -1);
    EXPECT_EQ(model->GetEnd(), -1);

    MakeNumberedProgram(3);
    model->MakeRegion(0, 1, "r");
    model->SetCheckGlErrors(false);
    model->SetAutoViewSource(false);
    CallsModel::DestroyInstance();
    CallsModel::DestroyInstance();
    EXPECT_TRUE(Model()->IsEmpty());
    EXPECT_TRUE(Model()->GetCheckGlErrors());
    EXPECT_TRUE(Model()->GetAutoViewSource());
}

TEST(CallsModel, CallLinesAndEditorText)
{
    Append("glColor4f", { "1", "0", "0", "1" });
    Append("glEnd");
    Append("glEnable", { "GL_LIGHTING" });
    Append("glClear", { "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT" });
    Append("glRotatef", { "0.5", "-1", "2.5", "0" });
    QString text;
    Model()->ToText(text);
    EXPECT_EQ(text, QStringLiteral("glColor4f( 1, 0, 0, 1 );\nglEnd( );\nglEnable( GL_LIGHTING );\n"
                                   "glClear( GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT );\n"
                                   "glRotatef( 0.5, -1, 2.5, 0 );"));
    QString line = "prefix:";
    Model()->AppendItemText(2, line);
    Model()->AppendItemText(5, line);
    Model()->AppendItemText(-1, line);
    EXPECT_EQ(line, QStringLiteral("prefix:glEnable( GL_LIGHTING );"));
}

TEST(CallsModel, InsertBeforeAndAfterAndNullItemsCountAsOutOfMemory)
{
    // After on an empty list, or after the last item, appends.
    EXPECT_EQ(Model()->InsertItemAfter(0, Item(0)), 0);
    EXPECT_EQ(Model()->InsertItemAfter(0, Item(1)), 1);
    EXPECT_EQ(Model()->InsertItemAfter(1, Item(2)), 2);
    // Before pushes the item that stood there and all after it down.
    EXPECT_EQ(Model()->InsertItemBefore(0, Item(4)), 0);
    EXPECT_EQ(Model()->InsertItemBefore(Model()->Count(), Item(5)), 4);
    EXPECT_EQ(Model()->InsertItemAfter(1, Item(6)), 2);
    EXPECT_EQ(Lines(), Program({ "4", "0", "6", "1", "2", "5" }));

    EXPECT_THROW(Model()->InsertItemBefore(0, nullptr), std::bad_alloc);
    EXPECT_THROW(Model()->InsertItemAfter(0, nullptr), std::bad_alloc);
    EXPECT_THROW(Model()->ReplaceItem(0, nullptr), std::bad_alloc);
    EXPECT_THROW(CallsModelCallItem item(nullptr), std::bad_alloc);
    EXPECT_THROW(CallsModelRegion("r").AddItem(nullptr), std::bad_alloc);
    EXPECT_EQ(Model()->Count(), 6);
}

TEST(CallsModel, ReplaceRemoveAndMoveKeepBreakpointsWithTheirItemsAndRegionsAsAWhole)
{
    MakeNumberedProgram(6);
    Model()->ToggleBreakpoint(4);
    EXPECT_EQ(Model()->ReplaceItem(1, MakeItem("glEnd")), 1);
    Model()->RemoveItem(0);
    EXPECT_EQ(Lines(), Program({ "glEnd( );", "2", "3", "4", "5" }));
    EXPECT_EQ(Breakpoints(), QVector<int>({ 3 }));
    // The range is taken in either order, both ends included.
    Model()->RemoveItems(1, 0);
    EXPECT_EQ(Lines(), Program({ "3", "4", "5" }));
    EXPECT_EQ(Breakpoints(), QVector<int>({ 1 }));
    // The ends do not move; a move carries the breakpoint along.
    EXPECT_EQ(Model()->MoveItemUp(0), 0);
    EXPECT_EQ(Model()->MoveItemDown(2), 2);
    EXPECT_EQ(Model()->MoveItemUp(1), 0);
    EXPECT_EQ(Model()->MoveItemDown(0), 1);
    EXPECT_EQ(Model()->MoveItemDown(1), 2);
    EXPECT_EQ(Lines(), Program({ "3", "5", "4" }));
    EXPECT_EQ(Breakpoints(), QVector<int>({ 2 }));

    Model()->MakeRegion(0, 1, "pair");
    EXPECT_EQ(Model()->MoveItemDown(0), 1);
    EXPECT_EQ(Lines(), Program({ "4", "{pair}" }));
    Model()->ExpandRegion(1);
    EXPECT_EQ(Lines(), Program({ "4", "3", "5" }));
    EXPECT_EQ(Breakpoints(), QVector<int>({ 0 }));
    Model()->MakeRegion(0, 1, "r");
    EXPECT_EQ(Model()->ReplaceItem(0, MakeItem("glFinish")), 0);
    EXPECT_EQ(Lines(), Program({ "glFinish( );", "5" }));
    Model()->MakeRegion(0, 1, "r");
    Model()->RemoveItem(0);
    EXPECT_TRUE(Model()->IsEmpty());
}

TEST(CallsModel, RegionsTakeTheLinesInEitherOrderNestAndDissolveOneLevelAtATime)
{
    MakeNumberedProgram(7);
    EXPECT_EQ(Model()->MakeRegion(4, 2, "inner"), 2);
    EXPECT_EQ(Lines(), Program({ "0", "1", "{inner}", "5", "6" }));
    EXPECT_FALSE(Model()->IsCallItem(2));
    EXPECT_EQ(Model()->GetCall(2), nullptr);
    EXPECT_TRUE(Model()->IsCallItem(3));
    // The same line twice makes nothing.
    EXPECT_EQ(Model()->MakeRegion(3, 3, "b"), 0);
    EXPECT_EQ(Model()->MakeRegion(1, 3, "outer"), 1);
    EXPECT_EQ(Lines(), Program({ "0", "{outer}", "6" }));
    Model()->ExpandRegion(1);
    EXPECT_EQ(Lines(), Program({ "0", "1", "{inner}", "5", "6" }));
    // Dissolving a call line changes nothing.
    Model()->ExpandRegion(0);
    Model()->ExpandRegion(2);
    EXPECT_EQ(Lines(), Program({ "0", "1", "2", "3", "4", "5", "6" }));
}

TEST(CallsModel, BreakpointsOfCallsAndRegions)
{
    MakeNumberedProgram(5);
    EXPECT_EQ(Model()->ToggleBreakpoint(3), 3);
    EXPECT_EQ(Model()->ToggleBreakpoint(1), 1);
    EXPECT_EQ(Breakpoints(), QVector<int>({ 1, 3 }));
    EXPECT_EQ(Model()->ToggleBreakpoint(1), 1);
    EXPECT_EQ(Breakpoints(), QVector<int>({ 3 }));
    // A region holding a call with a breakpoint reports it, also through an
    // inner region, but is never listed; toggling its line changes nothing.
    EXPECT_EQ(Model()->MakeRegion(2, 4, "r"), 2);
    EXPECT_TRUE(Breakpoints().isEmpty());
    EXPECT_EQ(Model()->ToggleBreakpoint(2), 0);
    EXPECT_TRUE(Model()->GetItems()->at(2)->HasBreakpoint());
    EXPECT_FALSE(Model()->GetItems()->at(1)->HasBreakpoint());
    EXPECT_EQ(Model()->MakeRegion(1, 2, "outer"), 1);
    EXPECT_TRUE(Model()->GetItems()->at(1)->HasBreakpoint());
    Model()->ExpandRegion(1);
    Model()->ExpandRegion(2);
    EXPECT_EQ(Breakpoints(), QVector<int>({ 3 }));
    EXPECT_EQ(Lines(), Program({ "0", "1", "2", "3", "4" }));
}

TEST(CallsModel, VariableUseIsSeenAtAnyDepthAndOnlyAsAWholeArgument)
{
    VariablesTableWidget view;
    UserVariableList::GetInstance()->SetView(&view);
    AddVariable("v", new GLValue(GLfloat(0.5f)));
    AddVariable("mask", new GLValue(GLuint(0x100), GLType_GLbitfield));
    Append("glColor4f", { "1", "0", "0", "1" });
    EXPECT_FALSE(Model()->IsVariableUsed("v"));
    Append("glColor4f", { "1", "v", "0", "1" });
    EXPECT_TRUE(Model()->IsVariableUsed("v"));
    for (const char* other : { "V", "vv", "" })
        EXPECT_FALSE(Model()->IsVariableUsed(other)) << other;
    // Inside a region, and inside a region within a region, it still counts.
    Append("glEnd");
    Model()->MakeRegion(1, 2, "in");
    Model()->MakeRegion(0, 1, "out");
    EXPECT_EQ(Model()->Count(), 1);
    EXPECT_TRUE(Model()->IsVariableUsed("v"));
    // An operand of an OR is no use of the variable.
    Append("glClear", { "GL_COLOR_BUFFER_BIT | mask" });
    EXPECT_FALSE(Model()->IsVariableUsed("mask"));
    Append("glClear", { "mask" });
    EXPECT_TRUE(Model()->IsVariableUsed("mask"));
    Model()->ClearItems();
    EXPECT_FALSE(Model()->IsVariableUsed("v"));
    UserVariableList::DestroyInstance();
}

TEST(CallsModelItem, ARegionReportsTheBreakpointsOfItsItemsButOwnsNone)
{
    CallsModelCallItem* item = MakeItem("glEnable", { "GL_FOG" });
    EXPECT_EQ(item->GetCall()->GetFunction()->GetId(), 22);
    CallsModelRegion region("name");
    EXPECT_EQ(region.ToString(), QStringLiteral("{name}"));
    region.AddItem(MakeItem("glEnd"));
    region.AddItem(item);
    EXPECT_FALSE(region.HasBreakpoint());
    item->ToggleBreakpoint();
    EXPECT_TRUE(region.HasBreakpoint());
    QVector<CallsModelItem*> items;
    region.GetItems(items);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1], item);
    qDeleteAll(items);
}

TEST(CallsModel, IndexesOutsideTheListChangeNothing)
{
    MakeNumberedProgram(3);
    Model()->RemoveItem(-1);
    Model()->RemoveItem(3);
    EXPECT_EQ(Model()->ToggleBreakpoint(-1), 0);
    EXPECT_EQ(Model()->ToggleBreakpoint(3), 0);
    EXPECT_EQ(Model()->MoveItemUp(7), 7);
    EXPECT_EQ(Model()->MoveItemDown(-2), -2);
    EXPECT_EQ(Model()->MakeRegion(1, 9, "r"), 0);
    EXPECT_EQ(Model()->MakeRegion(-1, 1, "r"), 0);
    Model()->ExpandRegion(-1);
    Model()->ExpandRegion(3);
    EXPECT_EQ(Model()->GetCall(-1), nullptr);
    EXPECT_FALSE(Model()->IsCallItem(3));
    // The item handed over is destroyed rather than lost.
    EXPECT_EQ(Model()->ReplaceItem(5, MakeItem("glEnd")), 5);
    EXPECT_EQ(Lines(), Program({ "0", "1", "2" }));
    EXPECT_TRUE(Breakpoints().isEmpty());
    // A range reaching past the list is cut to it.
    Model()->RemoveItems(1, 40);
    Model()->RemoveItems(-4, -1);
    EXPECT_EQ(Lines(), Program({ "0" }));
}
