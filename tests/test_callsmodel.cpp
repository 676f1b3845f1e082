// The program model: items and regions, breakpoints, editing operations, the
// editor text and the variable-use query. Nothing here runs OpenGL.

#include <gtest/gtest.h>

#include <new>

#include "core/GLValue.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "program/CallsModel.h"
#include "tests/CallsTestSupport.h"
#include "ui/VariablesTableWidget.h"

using namespace CallsTest;

namespace {

CallsModel* Model() { return CallsModel::GetInstance(); }

// A program of n glColor4f calls whose red component is the line number, so
// that every line is told apart by its text.
void MakeNumberedProgram(int n)
{
    for (int i = 0; i < n; ++i)
        Append("glColor4f", { QString::number(i), "0", "0", "1" });
}

QString ColorLine(int red) { return QStringLiteral("glColor4f( %1, 0, 0, 1 );").arg(red); }

QVector<int> Breakpoints()
{
    QVector<int> out;
    Model()->GetBreakpoints(out);
    return out;
}

} // namespace

TEST(CallsModel, EmptyModelHasNothing)
{
    CallsModel* model = Model();
    EXPECT_EQ(model, CallsModel::GetInstance());
    EXPECT_TRUE(model->IsEmpty());
    EXPECT_EQ(model->Count(), 0);
    QString text = "stale";
    model->ToText(text);
    EXPECT_TRUE(text.isEmpty());
    QVector<int> breakpoints { 7, 8 };
    model->GetBreakpoints(breakpoints);
    EXPECT_TRUE(breakpoints.isEmpty());
    EXPECT_EQ(model->GetCall(0), nullptr);
    EXPECT_EQ(model->GetCall(-1), nullptr);
    EXPECT_FALSE(model->IsCallItem(0));
    QString appended = "x";
    model->AppendItemText(0, appended);
    EXPECT_EQ(appended, QStringLiteral("x"));
    EXPECT_FALSE(model->IsVariableUsed("x"));
    EXPECT_TRUE(model->IsModified());
    EXPECT_TRUE(model->GetCheckGlErrors());
    EXPECT_TRUE(model->GetAutoViewSource());
    EXPECT_EQ(model->GetError(), nullptr);
    EXPECT_EQ(model->GetPrimitiveState(), int(PRIMITIVE_TYPE_NONE));
    EXPECT_EQ(model->GetBegin(), -1);
    EXPECT_EQ(model->GetEnd(), -1);
}

TEST(CallsModel, OptionsAreKeptAsSet)
{
    Model()->SetCheckGlErrors(false);
    Model()->SetAutoViewSource(false);
    EXPECT_FALSE(Model()->GetCheckGlErrors());
    EXPECT_FALSE(Model()->GetAutoViewSource());
    Model()->SetAutoViewSource(true);
    EXPECT_FALSE(Model()->GetCheckGlErrors());
    EXPECT_TRUE(Model()->GetAutoViewSource());
}

TEST(CallsModel, CallLinesAndEditorText)
{
    Append("glColor4f", { "1", "0", "0", "1" });
    Append("glEnd");
    Append("glEnable", { "GL_LIGHTING" });
    Append("glClear", { "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT" });
    Append("glRotatef", { "0.5", "-1", "2.5", "0" });
    EXPECT_EQ(Lines(), QStringList({ "glColor4f( 1, 0, 0, 1 );", "glEnd( );", "glEnable( GL_LIGHTING );",
                                     "glClear( GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT );",
                                     "glRotatef( 0.5, -1, 2.5, 0 );" }));
    QString text;
    Model()->ToText(text);
    EXPECT_FALSE(text.endsWith('\n'));
    EXPECT_EQ(text.count('\n'), 4);

    QString line = "prefix:";
    Model()->AppendItemText(2, line);
    EXPECT_EQ(line, QStringLiteral("prefix:glEnable( GL_LIGHTING );"));
    Model()->AppendItemText(5, line);
    Model()->AppendItemText(-1, line);
    EXPECT_EQ(line, QStringLiteral("prefix:glEnable( GL_LIGHTING );"));
}

TEST(CallsModel, InsertBeforeAndAfter)
{
    // After on an empty list appends and returns the index unchanged.
    EXPECT_EQ(Model()->InsertItemAfter(0, MakeItem("glColor4f", { "0", "0", "0", "1" })), 0);
    EXPECT_EQ(Model()->InsertItemAfter(0, MakeItem("glColor4f", { "1", "0", "0", "1" })), 1);
    EXPECT_EQ(Model()->InsertItemAfter(1, MakeItem("glColor4f", { "2", "0", "0", "1" })), 2);
    // After the last of three appends and returns 3.
    EXPECT_EQ(Model()->InsertItemAfter(2, MakeItem("glColor4f", { "3", "0", "0", "1" })), 3);
    // Before pushes the item that stood there and all after it down.
    EXPECT_EQ(Model()->InsertItemBefore(0, MakeItem("glColor4f", { "4", "0", "0", "1" })), 0);
    EXPECT_EQ(Model()->InsertItemBefore(Model()->Count(), MakeItem("glColor4f", { "5", "0", "0", "1" })), 5);
    EXPECT_EQ(Model()->InsertItemAfter(1, MakeItem("glColor4f", { "6", "0", "0", "1" })), 2);
    EXPECT_EQ(Lines(), QStringList({ ColorLine(4), ColorLine(0), ColorLine(6), ColorLine(1), ColorLine(2),
                                     ColorLine(3), ColorLine(5) }));
    EXPECT_EQ(Model()->Count(), 7);
    EXPECT_FALSE(Model()->IsEmpty());
}

TEST(CallsModel, NullItemCountsAsOutOfMemory)
{
    MakeNumberedProgram(2);
    EXPECT_THROW(Model()->InsertItemBefore(0, nullptr), std::bad_alloc);
    EXPECT_THROW(Model()->InsertItemAfter(0, nullptr), std::bad_alloc);
    EXPECT_THROW(Model()->ReplaceItem(0, nullptr), std::bad_alloc);
    EXPECT_THROW(CallsModelCallItem item(nullptr), std::bad_alloc);
    EXPECT_EQ(Lines(), QStringList({ ColorLine(0), ColorLine(1) }));
}

TEST(CallsModel, GetCallAndIsCallItem)
{
    MakeNumberedProgram(4);
    Model()->MakeRegion(1, 2, "r");
    ASSERT_EQ(Model()->Count(), 3);
    ASSERT_NE(Model()->GetCall(0), nullptr);
    EXPECT_EQ(Model()->GetCall(0)->GetFunction()->GetName(), QStringLiteral("glColor4f"));
    EXPECT_TRUE(Model()->IsCallItem(0));
    EXPECT_FALSE(Model()->IsCallItem(1));
    EXPECT_EQ(Model()->GetCall(1), nullptr);
    EXPECT_TRUE(Model()->IsCallItem(2));
    EXPECT_EQ(Model()->GetCall(3), nullptr);
    EXPECT_EQ(Model()->GetCall(-1), nullptr);
    EXPECT_FALSE(Model()->IsCallItem(3));
    EXPECT_FALSE(Model()->IsCallItem(-1));
    ASSERT_EQ(Model()->GetItems()->size(), 3);
    EXPECT_TRUE(Model()->GetItems()->at(1)->IsRegion());
    EXPECT_EQ(Model()->GetItems()->at(1)->ToString(), QStringLiteral("{r}"));
}

TEST(CallsModel, ReplaceKeepsTheLineCount)
{
    MakeNumberedProgram(3);
    EXPECT_EQ(Model()->ReplaceItem(1, MakeItem("glEnd")), 1);
    EXPECT_EQ(Lines(), QStringList({ ColorLine(0), "glEnd( );", ColorLine(2) }));
    // A region line is replaced as a whole, its calls with it.
    Model()->MakeRegion(0, 1, "r");
    EXPECT_EQ(Model()->ReplaceItem(0, MakeItem("glFinish")), 0);
    EXPECT_EQ(Lines(), QStringList({ "glFinish( );", ColorLine(2) }));
}

TEST(CallsModel, RemoveOneAndRange)
{
    MakeNumberedProgram(6);
    Model()->ToggleBreakpoint(4);
    Model()->RemoveItem(0);
    EXPECT_EQ(Lines(), QStringList({ ColorLine(1), ColorLine(2), ColorLine(3), ColorLine(4), ColorLine(5) }));
    EXPECT_EQ(Breakpoints(), QVector<int>({ 3 }));
    // The range is taken in either order, both ends included.
    Model()->RemoveItems(2, 0);
    EXPECT_EQ(Lines(), QStringList({ ColorLine(4), ColorLine(5) }));
    EXPECT_EQ(Breakpoints(), QVector<int>({ 0 }));
    Model()->MakeRegion(0, 1, "r");
    Model()->RemoveItem(0);
    EXPECT_TRUE(Model()->IsEmpty());
    MakeNumberedProgram(3);
    Model()->RemoveItems(0, Model()->Count() - 1);
    EXPECT_TRUE(Model()->IsEmpty());
}

TEST(CallsModel, MovingKeepsBreakpointsWithTheirItems)
{
    MakeNumberedProgram(4);
    EXPECT_EQ(Model()->MoveItemUp(0), 0);
    EXPECT_EQ(Model()->MoveItemDown(3), 3);
    EXPECT_EQ(Lines(), QStringList({ ColorLine(0), ColorLine(1), ColorLine(2), ColorLine(3) }));

    Model()->ToggleBreakpoint(2);
    EXPECT_EQ(Model()->MoveItemUp(2), 1);
    EXPECT_EQ(Lines(), QStringList({ ColorLine(0), ColorLine(2), ColorLine(1), ColorLine(3) }));
    EXPECT_EQ(Breakpoints(), QVector<int>({ 1 }));
    EXPECT_EQ(Model()->MoveItemDown(1), 2);
    EXPECT_EQ(Model()->MoveItemDown(2), 3);
    EXPECT_EQ(Lines(), QStringList({ ColorLine(0), ColorLine(1), ColorLine(3), ColorLine(2) }));
    EXPECT_EQ(Breakpoints(), QVector<int>({ 3 }));

    // A region line moves as a whole.
    Model()->MakeRegion(0, 1, "pair");
    EXPECT_EQ(Model()->MoveItemDown(0), 1);
    EXPECT_EQ(Lines(), QStringList({ ColorLine(3), "{pair}", ColorLine(2) }));
    Model()->ExpandRegion(1);
    EXPECT_EQ(Lines(), QStringList({ ColorLine(3), ColorLine(0), ColorLine(1), ColorLine(2) }));
    EXPECT_EQ(Breakpoints(), QVector<int>({ 3 }));
}

TEST(CallsModel, BreakpointsOfCallsAndRegions)
{
    MakeNumberedProgram(5);
    EXPECT_EQ(Model()->ToggleBreakpoint(3), 3);
    EXPECT_EQ(Model()->ToggleBreakpoint(1), 1);
    EXPECT_EQ(Breakpoints(), QVector<int>({ 1, 3 }));
    EXPECT_TRUE(Model()->GetItems()->at(1)->HasBreakpoint());
    EXPECT_FALSE(Model()->GetItems()->at(2)->HasBreakpoint());
    EXPECT_EQ(Model()->ToggleBreakpoint(1), 1);
    EXPECT_EQ(Breakpoints(), QVector<int>({ 3 }));

    // A region holding a call with a breakpoint reports it but is never listed,
    // and toggling its line changes nothing.
    EXPECT_EQ(Model()->MakeRegion(2, 4, "r"), 2);
    EXPECT_TRUE(Breakpoints().isEmpty());
    EXPECT_TRUE(Model()->GetItems()->at(2)->HasBreakpoint());
    EXPECT_EQ(Model()->ToggleBreakpoint(2), 0);
    EXPECT_TRUE(Model()->GetItems()->at(2)->HasBreakpoint());
    EXPECT_TRUE(Breakpoints().isEmpty());
    // Nested: the outer region sees the breakpoint through the inner one.
    EXPECT_EQ(Model()->MakeRegion(1, 2, "outer"), 1);
    EXPECT_TRUE(Model()->GetItems()->at(1)->HasBreakpoint());
    Model()->ExpandRegion(1);
    Model()->ExpandRegion(2);
    EXPECT_EQ(Breakpoints(), QVector<int>({ 3 }));
    EXPECT_EQ(Lines(), QStringList({ ColorLine(0), ColorLine(1), ColorLine(2), ColorLine(3), ColorLine(4) }));
}

TEST(CallsModel, MakeRegionTakesTheLinesInEitherOrder)
{
    MakeNumberedProgram(7);
    EXPECT_EQ(Model()->MakeRegion(5, 2, "a"), 2);
    EXPECT_EQ(Lines(), QStringList({ ColorLine(0), ColorLine(1), "{a}", ColorLine(6) }));
    EXPECT_EQ(Model()->Count(), 4);
    // The same line twice makes nothing.
    EXPECT_EQ(Model()->MakeRegion(3, 3, "b"), 0);
    EXPECT_EQ(Model()->Count(), 4);
    Model()->ExpandRegion(2);
    EXPECT_EQ(Lines(), QStringList({ ColorLine(0), ColorLine(1), ColorLine(2), ColorLine(3), ColorLine(4),
                                     ColorLine(5), ColorLine(6) }));
}

TEST(CallsModel, RegionsNestAndDissolveOneLevelAtATime)
{
    MakeNumberedProgram(5);
    EXPECT_EQ(Model()->MakeRegion(1, 2, "inner"), 1);
    EXPECT_EQ(Model()->MakeRegion(0, 2, "outer"), 0);
    EXPECT_EQ(Lines(), QStringList({ "{outer}", ColorLine(4) }));
    Model()->ExpandRegion(0);
    EXPECT_EQ(Lines(), QStringList({ ColorLine(0), "{inner}", ColorLine(3), ColorLine(4) }));
    // Dissolving a call line changes nothing.
    Model()->ExpandRegion(0);
    EXPECT_EQ(Model()->Count(), 4);
    Model()->ExpandRegion(1);
    EXPECT_EQ(Lines(), QStringList({ ColorLine(0), ColorLine(1), ColorLine(2), ColorLine(3), ColorLine(4) }));
}

TEST(CallsModel, VariableUseIsSeenAtAnyDepthAndOnlyAsAWholeArgument)
{
    VariablesTableWidget view;
    UserVariableList::GetInstance()->SetView(&view);
    UserVariableList::GetInstance()->Add(new SymbolicValue("v", new GLValue(GLfloat(0.5f))));
    UserVariableList::GetInstance()->Add(new SymbolicValue("mask", new GLValue(GLuint(0x100), GLType_GLbitfield)));

    Append("glColor4f", { "1", "0", "0", "1" });
    EXPECT_FALSE(Model()->IsVariableUsed("v"));
    Append("glColor4f", { "1", "v", "0", "1" });
    EXPECT_TRUE(Model()->IsVariableUsed("v"));
    EXPECT_FALSE(Model()->IsVariableUsed("V"));
    EXPECT_FALSE(Model()->IsVariableUsed("vv"));
    EXPECT_FALSE(Model()->IsVariableUsed(""));
    EXPECT_EQ(Lines().at(1), QStringLiteral("glColor4f( 1, v, 0, 1 );"));

    // Inside a region, and inside a region within a region, it still counts.
    Append("glEnd");
    Model()->MakeRegion(1, 2, "in");
    EXPECT_TRUE(Model()->IsVariableUsed("v"));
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

TEST(CallsModel, DestroyInstanceGivesAFreshModel)
{
    MakeNumberedProgram(3);
    Model()->MakeRegion(0, 1, "r");
    Model()->SetCheckGlErrors(false);
    CallsModel::DestroyInstance();
    CallsModel::DestroyInstance();
    EXPECT_TRUE(Model()->IsEmpty());
    EXPECT_TRUE(Model()->GetCheckGlErrors());
}

TEST(CallsModelItem, CallItemAndRegion)
{
    CallsModelCallItem* item = MakeItem("glEnable", { "GL_FOG" });
    EXPECT_FALSE(item->IsRegion());
    EXPECT_FALSE(item->HasBreakpoint());
    item->ToggleBreakpoint();
    EXPECT_TRUE(item->HasBreakpoint());
    EXPECT_EQ(item->ToString(), QStringLiteral("glEnable( GL_FOG );"));
    ASSERT_NE(item->GetCall(), nullptr);
    EXPECT_EQ(item->GetCall()->GetFunction()->GetId(), 22);

    CallsModelRegion region("name");
    EXPECT_TRUE(region.IsRegion());
    EXPECT_EQ(region.ToString(), QStringLiteral("{name}"));
    EXPECT_FALSE(region.HasBreakpoint());
    region.AddItem(MakeItem("glEnd"));
    EXPECT_FALSE(region.HasBreakpoint());
    region.AddItem(item);
    EXPECT_TRUE(region.HasBreakpoint());
    EXPECT_THROW(region.AddItem(nullptr), std::bad_alloc);
    QVector<CallsModelItem*> items;
    region.GetItems(items);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1], item);
    // The region owns none of its items.
    qDeleteAll(items);
}

TEST(CallsModel, IndexesOutsideTheListChangeNothing)
{
    MakeNumberedProgram(3);
    const QStringList lines = Lines();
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
    // The item handed over is destroyed rather than lost.
    EXPECT_EQ(Model()->ReplaceItem(5, MakeItem("glEnd")), 5);
    EXPECT_EQ(Lines(), lines);
    EXPECT_TRUE(Breakpoints().isEmpty());
    // A range reaching past the list is cut to it.
    Model()->RemoveItems(1, 40);
    EXPECT_EQ(Lines(), QStringList({ ColorLine(0) }));
    Model()->RemoveItems(-4, -1);
    EXPECT_EQ(Lines(), QStringList({ ColorLine(0) }));
}
