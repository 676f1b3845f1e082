// The editor's margin (numbers, breakpoint marks, the arrow and clicks that
// toggle breakpoints), the region dialog and the message box with "Don't show
// again", under Xvfb with real mouse events.

#include <gtest/gtest.h>

#include "program/QCheckedMessageBox.h"
#include "program/RegionDialog.h"
#include "tests/EditorTestSupport.h"

using namespace EditorTest;

using CallsLeftAreaWidgetTest = EditorFixture;

// ------------------------------------------------------------------ geometry and painting

TEST_F(CallsLeftAreaWidgetTest, SitsInTheLeftFiftyPixelsOverTheFullHeightWithAHandPointer)
{
    EXPECT_EQ(margin->parentWidget(), editor);
    const QRect area = editor->contentsRect();
    EXPECT_EQ(margin->geometry(), QRect(area.left(), area.top(), 50, area.height()));
    editor->resize(500, 300);
    QApplication::processEvents();
    EXPECT_EQ(margin->geometry().height(), editor->contentsRect().height());
    EXPECT_EQ(margin->width(), 50);
    EXPECT_EQ(editor->viewport()->geometry().left(), area.left() + 50);

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(margin, &enter);
    EXPECT_EQ(margin->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(margin, &leave);
    EXPECT_EQ(margin->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CallsLeftAreaWidgetTest, ShowsRightAlignedNumbersBreakpointsAndTheArrow)
{
    AddColorCalls(4);
    model->ToggleBreakpoint(1);
    editor->RefreshText();
    // Stopped: numbers and the breakpoint, no arrow.
    for (int line = 0; line < 4; ++line) {
        EXPECT_TRUE(InkAt(line, 30, 50)) << "the number stands on the right of line " << line;
        if (line != 1) {
            EXPECT_FALSE(InkAt(line, 0, 20)) << "nothing on the left but marks, line " << line;
        }
    }
    EXPECT_EQ(Marks(3), std::vector<MarginMark>({ Mark_None, Mark_Breakpoint, Mark_None }));
    editor->PlayNext();
    EXPECT_EQ(Marks(3), std::vector<MarginMark>({ Mark_Arrow, Mark_Breakpoint, Mark_None }));
    editor->PlayNext();
    EXPECT_EQ(Marks(3), std::vector<MarginMark>({ Mark_None, Mark_ArrowOverBreakpoint, Mark_None }));

    // A region line never shows the breakpoint of a call inside it.
    editor->Reset();
    model->MakeRegion(1, 2, QStringLiteral("r"));
    editor->RefreshText();
    EXPECT_EQ(MarkAt(1), Mark_None);
    model->ExpandRegion(1);
    editor->RefreshText();
    EXPECT_EQ(MarkAt(1), Mark_Breakpoint);
}

// ------------------------------------------------------------------ clicks

TEST_F(CallsLeftAreaWidgetTest, AClickTogglesTheBreakpointOfTheLineAtItsHeightAndMovesTheCursorThere)
{
    // Clicking on an empty program toggles nothing.
    ClickMargin(LineCentre(0).y());
    EXPECT_TRUE(model->IsEmpty());
    EXPECT_EQ(editor->toPlainText(), QString());

    AddColorCalls(3);
    struct Click
    {
        const char* where;
        int y;
        QVector<int> breakpoints;
        int cursor;
    };
    // A boundary between two lines counts for the upper one; above the first
    // line nothing is toggled and the cursor goes to line 0; below the last
    // line the last line is toggled.
    const Click clicks[] = {
        { "beside line 1", LineCentre(1).y(), { 1 }, 1 },
        { "beside line 1 again", LineCentre(1).y(), {}, 1 },
        { "top of line 1", LineTop(1), { 0 }, 0 },
        { "just below the top of line 1", LineTop(1) + 1, { 0, 1 }, 1 },
        { "top of line 2", LineTop(2), { 0 }, 1 },
        { "below the last line", margin->height() - 3, { 0, 2 }, 2 },
        { "top of line 0", LineTop(0), { 0, 2 }, 0 },
    };
    for (const Click& click : clicks) {
        ClickMargin(click.y);
        EXPECT_EQ(Breakpoints(), click.breakpoints) << click.where;
        EXPECT_EQ(AnchorLine(), click.cursor) << click.where;
    }
    EXPECT_EQ(Marks(3), std::vector<MarginMark>({ Mark_Breakpoint, Mark_None, Mark_Breakpoint }));
    ExpectTextInLine();
}

TEST_F(CallsLeftAreaWidgetTest, ClickBesideARegionLineTogglesNothingAndGoesToLineZero)
{
    AddColorCalls(4);
    model->MakeRegion(1, 2, QStringLiteral("r"));
    editor->RefreshText();
    ClickLine(2);
    ClickMargin(LineCentre(1).y());
    EXPECT_TRUE(Breakpoints().isEmpty());
    EXPECT_EQ(AnchorLine(), 0);
    model->ExpandRegion(1);
    editor->RefreshText();
    EXPECT_TRUE(Breakpoints().isEmpty()) << "no call inside the region was touched";
}

TEST_F(CallsLeftAreaWidgetTest, AnyButtonTogglesOnReleaseOnly)
{
    AddColorCalls(3);
    QTest::mousePress(margin, Qt::LeftButton, Qt::NoModifier, LineCentre(1, 25));
    EXPECT_TRUE(Breakpoints().isEmpty()) << "a press alone does nothing";
    QTest::mouseRelease(margin, Qt::LeftButton, Qt::NoModifier, LineCentre(1, 25));
    EXPECT_EQ(Breakpoints(), QVector<int>({ 1 }));
    ClickMargin(LineCentre(2).y(), Qt::RightButton);
    EXPECT_EQ(Breakpoints(), QVector<int>({ 1, 2 }));
    ClickMargin(LineCentre(2).y(), Qt::MiddleButton);
    EXPECT_EQ(Breakpoints(), QVector<int>({ 1 }));
}

TEST_F(CallsLeftAreaWidgetTest, ClickAfterScrollingTogglesTheLineInViewAndShiftExtendsTheSelection)
{
    AddColorCalls(100);
    editor->verticalScrollBar()->setValue(60);
    QApplication::processEvents();
    ASSERT_EQ(editor->cursorForPosition(QPoint(5, 8)).blockNumber(), 60);
    ClickMargin(LineCentre(62).y());
    EXPECT_EQ(Breakpoints(), QVector<int>({ 62 }));
    EXPECT_EQ(AnchorLine(), 62);
    EXPECT_EQ(MarkAt(62), Mark_Breakpoint);

    ClickMargin(LineCentre(64).y(), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Breakpoints(), QVector<int>({ 62, 64 }));
    EXPECT_TRUE(editor->IsMultiSelected());
    EXPECT_EQ(SelectedLines(), ModelLines().mid(62, 3));
}

// ------------------------------------------------------------------ region dialog

TEST(RegionDialog, ListsTheLinesAndReturnsTheTypedNameOrRejects)
{
    RegionDialog dialog({ "glBegin( GL_POINTS );", "glVertex4f( 0, 0, 0, 1 );", "glEnd( );" }, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Region Dialog"));
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Type region name:")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Calls to be regioned:")));
    QTextEdit* listed = dialog.findChild<QTextEdit*>();
    ASSERT_NE(listed, nullptr);
    EXPECT_TRUE(listed->isReadOnly());
    EXPECT_EQ(listed->toPlainText(), QStringLiteral("glBegin( GL_POINTS );\nglVertex4f( 0, 0, 0, 1 );\nglEnd( );\n"));
    ASSERT_NE(dialog.findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(dialog.GetRegionName(), QString());

    EXPECT_EQ(ExecWith(dialog, [](QWidget* widget) {
                  widget->findChild<QLineEdit*>()->setText(QStringLiteral("  point list "));
                  ClickButton(widget, "OK");
              }),
              int(QDialog::Accepted));
    EXPECT_EQ(dialog.GetRegionName(), QStringLiteral("  point list "));
    EXPECT_EQ(ExecWith(dialog, BoxAnswers::Click("Cancel")), int(QDialog::Rejected));
    EXPECT_EQ(ExecWith(dialog, [](QWidget* widget) { widget->close(); }), int(QDialog::Rejected));
}

// ------------------------------------------------------------------ checked message box

TEST(QCheckedMessageBox, HasTheGivenButtonsAndDontShowAgainWhichAloneSuppressesIt)
{
    QCheckedMessageBox box(QMessageBox::Warning, QStringLiteral("Title"), QStringLiteral("Text"), QMessageBox::Ok,
                           nullptr);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Title"));
    EXPECT_EQ(box.text(), QStringLiteral("Text"));
    EXPECT_EQ(box.icon(), QMessageBox::Warning);
    ASSERT_EQ(box.buttons().size(), 2);
    EXPECT_NE(box.button(QMessageBox::Ok), nullptr);
    QAbstractButton* dontShow = FindButton(&box, "Don't show again");
    ASSERT_NE(dontShow, nullptr);
    EXPECT_EQ(box.buttonRole(dontShow), QMessageBox::NoRole);

    auto exec = [&box]() { box.Exec(); };
    // OK and Escape show it again; "Don't show again" suppresses it for good.
    EXPECT_EQ(BoxesOf(exec, { BoxAnswers::Press(QMessageBox::Ok) }).size(), 1u);
    EXPECT_EQ(BoxesOf(exec, { [](QWidget* widget) { QTest::keyClick(widget, Qt::Key_Escape); } }).size(), 1u);
    EXPECT_EQ(BoxesOf(exec, { BoxAnswers::Press(QMessageBox::Ok) }).size(), 1u);
    EXPECT_EQ(BoxesOf(exec, { BoxAnswers::Click("Don't show again") }).size(), 1u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(BoxesOf(exec).empty()) << i;
}
