// The editor's margin: numbers, breakpoint marks, the arrow, and clicks that
// toggle breakpoints, under Xvfb with real mouse events.
#include <gtest/gtest.h>

#include "tests/EditorTestSupport.h"

using namespace EditorTest;

using CallsLeftAreaWidgetTest = EditorFixture;

TEST_F(CallsLeftAreaWidgetTest, ShowsRightAlignedNumbersBreakpointsAndTheArrowButNoMarkOnARegion)
{
    AddColorCalls(4);
    model->ToggleBreakpoint(1);
    editor->RefreshText();
    for (int line = 0; line < 4; ++line) {
        EXPECT_TRUE(InkAt(line, 30, 50)) << line;
        EXPECT_EQ(InkAt(line, 0, 20), line == 1) << line;
    }
    const MarkList marks[] = { { Mark_None, Mark_Breakpoint, Mark_None },
                               { Mark_Arrow, Mark_Breakpoint, Mark_None },
                               { Mark_None, Mark_ArrowOverBreakpoint, Mark_None } };
    for (const MarkList& expected : marks) {
        EXPECT_EQ(Marks(3), expected);
        editor->PlayNext();
    }
    editor->Reset();
    model->MakeRegion(1, 2, QStringLiteral("r"));
    editor->RefreshText();
    EXPECT_EQ(MarkAt(1), Mark_None);
}

TEST_F(CallsLeftAreaWidgetTest, AReleaseOfAnyButtonTogglesTheLineAtItsHeightAndMovesTheCursorThere)
{
    ClickMargin(LineCentre(0).y());
    EXPECT_TRUE(model->IsEmpty());
    AddColorCalls(3);
    // A boundary counts for the upper line; above the first line nothing is
    // toggled and the cursor goes to line 0; below the last, the last line.
    const struct { const char* where; int y; Qt::MouseButton button; QVector<int> breakpoints; int cursor; } clicks[] = {
        { "beside line 1", LineCentre(1).y(), Qt::LeftButton, { 1 }, 1 },
        { "beside line 1 again", LineCentre(1).y(), Qt::RightButton, {}, 1 },
        { "top of line 1", LineTop(1), Qt::MiddleButton, { 0 }, 0 },
        { "just below the top of line 1", LineTop(1) + 1, Qt::LeftButton, { 0, 1 }, 1 },
        { "top of line 2", LineTop(2), Qt::LeftButton, { 0 }, 1 },
        { "below the last line", margin->height() - 3, Qt::LeftButton, { 0, 2 }, 2 },
        { "top of line 0", LineTop(0), Qt::LeftButton, { 0, 2 }, 0 },
    };
    for (const auto& click : clicks) {
        ClickMargin(click.y, click.button);
        EXPECT_EQ(Breakpoints(), click.breakpoints) << click.where;
        EXPECT_EQ(AnchorLine(), click.cursor) << click.where;
    }
    QTest::mousePress(margin, Qt::LeftButton, Qt::NoModifier, LineCentre(1, 25));
    EXPECT_EQ(Breakpoints(), (QVector<int> { 0, 2 })) << "a press alone does nothing";
    QTest::mouseRelease(margin, Qt::LeftButton, Qt::NoModifier, LineCentre(1, 25));
    EXPECT_EQ(Breakpoints(), (QVector<int> { 0, 1, 2 }));
    ExpectTextInLine();
    // Beside a region line nothing is toggled, inside it neither, and the cursor goes to line 0.
    model->MakeRegion(1, 2, QStringLiteral("r"));
    editor->RefreshText();
    ClickLine(1);
    ClickMargin(LineCentre(1).y());
    EXPECT_EQ(AnchorLine(), 0);
    model->ExpandRegion(1);
    EXPECT_EQ(Breakpoints(), (QVector<int> { 0, 1, 2 }));

    // After scrolling, a click toggles the line in view; Shift extends the selection.
    editor->ClearCalls();
    AddColorCalls(100);
    editor->verticalScrollBar()->setValue(60);
    QApplication::processEvents();
    ClickMargin(LineCentre(62).y());
    EXPECT_EQ(Breakpoints(), QVector<int> { 62 });
    EXPECT_EQ(MarkAt(62), Mark_Breakpoint);
    ClickMargin(LineCentre(64).y(), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Breakpoints(), QVector<int>({ 62, 64 }));
    EXPECT_TRUE(editor->IsMultiSelected());
    EXPECT_EQ(SelectedLines(), ModelLines().mid(62, 3));
}
