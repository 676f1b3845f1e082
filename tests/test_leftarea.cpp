// The editor's margin (numbers, breakpoint marks, the arrow and clicks that
// toggle breakpoints), the region dialog and the message box with "Don't show
// again", under Xvfb with real mouse events.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "program/QCheckedMessageBox.h"
#include "program/RegionDialog.h"
#include "tests/EditorTestSupport.h"

using namespace EditorTest;

class CallsLeftAreaWidgetTest : public EditorFixture
{
};

// ------------------------------------------------------------------ geometry and painting

TEST_F(CallsLeftAreaWidgetTest, SitsInTheLeftFiftyPixelsOverTheFullHeight)
{
    EXPECT_EQ(margin->parentWidget(), editor);
    const QRect area = editor->contentsRect();
    EXPECT_EQ(margin->geometry(), QRect(area.left(), area.top(), 50, area.height()));
    editor->resize(500, 300);
    QApplication::processEvents();
    EXPECT_EQ(margin->geometry().height(), editor->contentsRect().height());
    EXPECT_EQ(margin->width(), 50);
    EXPECT_EQ(editor->viewport()->geometry().left(), area.left() + 50);
}

TEST_F(CallsLeftAreaWidgetTest, ShowsRightAlignedNumbersBreakpointsAndTheArrow)
{
    AddColorCalls(3);
    model->ToggleBreakpoint(1);
    editor->RefreshText();
    // Stopped: numbers and the breakpoint, no arrow.
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(InkAt(line, 30, 50)) << "the number stands on the right";
        if (line != 1) {
            EXPECT_FALSE(InkAt(line, 0, 20)) << "nothing on the left but marks";
        }
    }
    EXPECT_EQ(MarkAt(0), Mark_None);
    EXPECT_EQ(MarkAt(1), Mark_Breakpoint);
    EXPECT_EQ(MarkAt(2), Mark_None);

    editor->PlayNext();
    EXPECT_EQ(MarkAt(0), Mark_Arrow);
    EXPECT_EQ(MarkAt(1), Mark_Breakpoint);
    editor->PlayNext();
    EXPECT_EQ(MarkAt(0), Mark_None);
    EXPECT_EQ(MarkAt(1), Mark_ArrowOverBreakpoint);
    EXPECT_EQ(MarkAt(2), Mark_None);
}

TEST_F(CallsLeftAreaWidgetTest, NumbersCountFromOneAndFollowScrolling)
{
    AddColorCalls(80);
    const QImage atTop = margin->grab().toImage();
    editor->verticalScrollBar()->setValue(40);
    QApplication::processEvents();
    // The top line is now line 40, whose number (41) differs from the 1 shown
    // there before.
    EXPECT_EQ(editor->cursorForPosition(QPoint(5, 8)).blockNumber(), 40);
    const QImage scrolled = margin->grab().toImage();
    const int top = LineTop(40);
    bool differs = false;
    for (int y = top; y < top + LineHeight(40) && !differs; ++y) {
        for (int x = 25; x < 50 && !differs; ++x)
            differs = atTop.pixel(x, y) != scrolled.pixel(x, y);
    }
    EXPECT_TRUE(differs);
}

TEST_F(CallsLeftAreaWidgetTest, ARegionLineNeverShowsABreakpoint)
{
    AddColorCalls(4);
    model->ToggleBreakpoint(2);
    model->MakeRegion(1, 2, QStringLiteral("r"));
    editor->RefreshText();
    EXPECT_EQ(MarkAt(1), Mark_None);
    model->ExpandRegion(1);
    editor->RefreshText();
    EXPECT_EQ(MarkAt(2), Mark_Breakpoint);
}

TEST_F(CallsLeftAreaWidgetTest, PointerIsAHandOverTheMargin)
{
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(margin, &enter);
    EXPECT_EQ(margin->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(margin, &leave);
    EXPECT_EQ(margin->cursor().shape(), Qt::ArrowCursor);
}

// ------------------------------------------------------------------ clicks

TEST_F(CallsLeftAreaWidgetTest, ClickBesideALineTogglesItsBreakpointAndMovesTheCursor)
{
    AddColorCalls(3);
    ClickMargin(LineCentre(1).y());
    EXPECT_EQ(Breakpoints(), QVector<int>({ 1 }));
    EXPECT_EQ(AnchorLine(), 1);
    EXPECT_EQ(MarkAt(1), Mark_Breakpoint);
    ClickMargin(LineCentre(1).y());
    EXPECT_TRUE(Breakpoints().isEmpty());
    EXPECT_EQ(MarkAt(1), Mark_None);
    ExpectTextInLine();
}

TEST_F(CallsLeftAreaWidgetTest, ClickOnABoundaryCountsForTheUpperLine)
{
    AddColorCalls(3);
    ClickMargin(LineTop(1));
    EXPECT_EQ(Breakpoints(), QVector<int>({ 0 }));
    ClickMargin(LineTop(1) + 1);
    EXPECT_EQ(Breakpoints(), QVector<int>({ 0, 1 }));
    ClickMargin(LineTop(2));
    EXPECT_EQ(Breakpoints(), QVector<int>({ 0 }));
}

TEST_F(CallsLeftAreaWidgetTest, ClickBelowTheLastLineTogglesTheLastLine)
{
    AddColorCalls(3);
    ClickMargin(margin->height() - 3);
    EXPECT_EQ(Breakpoints(), QVector<int>({ 2 }));
    EXPECT_EQ(AnchorLine(), 2);
}

TEST_F(CallsLeftAreaWidgetTest, ClickAboveTheFirstLineOrOnAnEmptyProgramTogglesNothing)
{
    ClickMargin(LineCentre(0).y());
    EXPECT_TRUE(model->IsEmpty());
    EXPECT_EQ(editor->toPlainText(), QString());

    AddColorCalls(3);
    ClickLine(2);
    ClickMargin(LineTop(0));
    EXPECT_TRUE(Breakpoints().isEmpty());
    EXPECT_EQ(AnchorLine(), 0);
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

TEST_F(CallsLeftAreaWidgetTest, ClickAfterScrollingTogglesTheLineInView)
{
    AddColorCalls(100);
    editor->verticalScrollBar()->setValue(60);
    QApplication::processEvents();
    ASSERT_EQ(editor->cursorForPosition(QPoint(5, 8)).blockNumber(), 60);
    ClickMargin(LineCentre(62).y());
    EXPECT_EQ(Breakpoints(), QVector<int>({ 62 }));
    EXPECT_EQ(AnchorLine(), 62);
    EXPECT_EQ(MarkAt(62), Mark_Breakpoint);
}

TEST_F(CallsLeftAreaWidgetTest, ClickWithShiftHeldExtendsTheSelectionToTheToggledLine)
{
    AddColorCalls(5);
    ClickLine(1);
    QTest::keyPress(editor, Qt::Key_Shift);
    ClickMargin(LineCentre(3).y());
    QTest::keyRelease(editor, Qt::Key_Shift);
    EXPECT_EQ(Breakpoints(), QVector<int>({ 3 }));
    EXPECT_TRUE(editor->IsMultiSelected());
    QStringList lines;
    editor->GetSelectedLinesText(lines);
    EXPECT_EQ(lines, ModelLines().mid(1, 3));
}

// ------------------------------------------------------------------ region dialog

TEST(RegionDialog, ListsTheLinesAndReturnsTheTypedName)
{
    RegionDialog dialog({ "glBegin( GL_POINTS );", "glVertex4f( 0, 0, 0, 1 );", "glEnd( );" }, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Region Dialog"));
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labels.append(label->text());
    EXPECT_TRUE(labels.contains(QStringLiteral("Type region name:")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Calls to be regioned:")));
    QTextEdit* listed = dialog.findChild<QTextEdit*>();
    ASSERT_NE(listed, nullptr);
    EXPECT_TRUE(listed->isReadOnly());
    EXPECT_EQ(listed->toPlainText(), QStringLiteral("glBegin( GL_POINTS );\nglVertex4f( 0, 0, 0, 1 );\nglEnd( );\n"));
    QLineEdit* name = dialog.findChild<QLineEdit*>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QString());
    EXPECT_EQ(dialog.GetRegionName(), QString());

    ModalAnswer::RunOnNextModal([](QWidget* widget) {
        widget->findChild<QLineEdit*>()->setText(QStringLiteral("  point list "));
        for (QPushButton* button : widget->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("OK"))
                button->click();
        }
    });
    EXPECT_EQ(dialog.exec(), 1);
    EXPECT_EQ(dialog.GetRegionName(), QStringLiteral("  point list "));
}

TEST(RegionDialog, CancelAndClosingReject)
{
    RegionDialog dialog(QStringList(), nullptr);
    ModalAnswer::RunOnNextModal([](QWidget* widget) {
        for (QPushButton* button : widget->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Cancel"))
                button->click();
        }
    });
    EXPECT_EQ(dialog.exec(), 0);
    ModalAnswer::RunOnNextModal([](QWidget* widget) { widget->close(); });
    EXPECT_EQ(dialog.exec(), 0);
}

// ------------------------------------------------------------------ checked message box

TEST(QCheckedMessageBox, HasTheGivenButtonsAndDontShowAgain)
{
    QCheckedMessageBox box(QMessageBox::Warning, QStringLiteral("Title"), QStringLiteral("Text"), QMessageBox::Ok,
                           nullptr);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Title"));
    EXPECT_EQ(box.text(), QStringLiteral("Text"));
    EXPECT_EQ(box.icon(), QMessageBox::Warning);
    ASSERT_EQ(box.buttons().size(), 2);
    EXPECT_NE(box.button(QMessageBox::Ok), nullptr);
    int dontShow = 0;
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == QStringLiteral("Don't show again")) {
            ++dontShow;
            EXPECT_EQ(box.buttonRole(button), QMessageBox::NoRole);
        }
    }
    EXPECT_EQ(dontShow, 1);
}

TEST(QCheckedMessageBox, OkShowsItAgainAndDontShowAgainSuppressesIt)
{
    QCheckedMessageBox box(QMessageBox::Warning, QStringLiteral("T"), QStringLiteral("X"), QMessageBox::Ok, nullptr);
    for (int i = 0; i < 2; ++i) {
        BoxAnswers answers({ BoxAnswers::Press(QMessageBox::Ok) });
        box.Exec();
        EXPECT_EQ(answers.Count(), 1) << i;
    }
    {
        BoxAnswers answers({ BoxAnswers::Click(QStringLiteral("Don't show again")) });
        box.Exec();
        EXPECT_EQ(answers.Count(), 1);
    }
    for (int i = 0; i < 3; ++i) {
        std::shared_ptr<BoxAnswers> none = ExpectNoBox();
        box.Exec();
        EXPECT_EQ(none->Count(), 0) << i;
    }
}

TEST(QCheckedMessageBox, ClosingWithEscapeDoesNotSuppressIt)
{
    QCheckedMessageBox box(QMessageBox::Warning, QStringLiteral("T"), QStringLiteral("X"), QMessageBox::Ok, nullptr);
    {
        BoxAnswers answers({ [](QWidget* widget) { QTest::keyClick(widget, Qt::Key_Escape); } });
        box.Exec();
        EXPECT_EQ(answers.Count(), 1);
    }
    BoxAnswers answers({ BoxAnswers::Press(QMessageBox::Ok) });
    box.Exec();
    EXPECT_EQ(answers.Count(), 1);
}
