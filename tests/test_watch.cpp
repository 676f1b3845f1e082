// The watch window: reading, editing a name, removal, the menu, Add Watch
// with its dialog, and the step refresh.
#include <gtest/gtest.h>

#include "tests/StateTestSupport.h"
#include "tests/ViewsTestSupport.h"
#include "ui/SelectWatchDialog.h"

using namespace ViewsTest;

namespace {

using Ids = QVector<StateAttributeId>;
const StateAttributeId Error = StateAttributeId_Error, Width = StateAttributeId_LineWidth, Point = StateAttributeId_PointSize,
                       Fog = StateAttributeId_Fog, Dither = StateAttributeId_Dither, Colour = StateAttributeId_CurrentColor;

void MakeCurrent() { RenderingGLWidget::Singleton()->makeCurrent(); }

class WatchWindow : public MainWindowFixture
{
protected:
    void Watch(Ids ids)
    {
        for (StateAttributeId id : ids)
            watchDock->AddWatch(id);
    }
    Ids Watched() const
    {
        Ids ids;
        watchDock->GetWatchedIds(ids);
        return ids;
    }
};

} // namespace

TEST_F(WatchWindow, AddingReadsTheAttributeAgainAndAnEditedCellRetargetsTheRow)
{
    glLineWidth(2.5f);
    watchDock->AddWatch(Width);
    EXPECT_EQ(RowTexts(watchTable, 0), (QStringList { "GL_LINE_WIDTH", "2.5 ", "1", "GLfloat*" }));
    MakeCurrent();
    glLineWidth(4.0f);
    Watch({ Width, Colour });
    EXPECT_EQ(ColumnTexts(watchTable, 1), (QStringList { "4 ", "1 1 1 1 " }));
    Watch({ Width, Error });
    EXPECT_EQ(ColumnTexts(watchTable, 1), (QStringList { "4 ", "1 1 1 1 ", "" }));

    // An edited name retargets the row in place; a watched or unknown name (case counts) makes the placeholder.
    StateTest::Attribute(Point)->ReadFromOpenGL(GLType_Any);
    MakeCurrent();
    glPointSize(5.0f); // not read: the row shows what the attribute holds
    const struct { int row; const char* typed; } edits[] = {
        { 1, "GL_POINT_SIZE" }, { 0, "GL_POINT_SIZE" }, { 0, "GL_NO_SUCH_THING" }, { 2, "gl_fog" } };
    for (const auto& edit : edits)
        ASSERT_TRUE(EditCell(watchTable, edit.row, WatchTableWidget::Column_Name, edit.typed)) << edit.typed;
    EXPECT_EQ(RowTexts(watchTable, 1), (QStringList { "GL_POINT_SIZE", "1 ", "1", "GLfloat*" }));
    EXPECT_EQ(RowTexts(watchTable, 2), (QStringList { "ERROR", "", "0", "" }));
    EXPECT_EQ(Watched(), (Ids { Error, Point, Error }));
    // Any changed cell is taken as a name.
    watchTable->item(2, WatchTableWidget::Column_Value)->setText(QStringLiteral("GL_FOG"));
    EXPECT_EQ(RowTexts(watchTable, 2), (QStringList { "GL_FOG", "GL_FALSE ", "1", "GLboolean*" }));
    // A placeholder row stops the step refresh of the rows below it.
    MakeCurrent();
    glPointSize(7.0f);
    glEnable(GL_FOG);
    StateMachine::GetInstance()->UpdateAttributes(Watched());
    watchDock->UpdateView();
    EXPECT_EQ(ColumnTexts(watchTable, 1), (QStringList { "", "1 ", "GL_FALSE " }));
}

TEST_F(WatchWindow, RemovalAddWatchAndTheStepRefresh)
{
    Watch({ Width, Point, Dither, Fog });
    EXPECT_TRUE(BoxesOf([this]() { ClickRowHeader(watchTable, 1); }).empty());
    EXPECT_EQ(Watched(), (Ids { Width, Dither, Fog }));
    const QList<QAction*> entries = watchTable->GetMenu()->actions(); // the context menu of a row
    EXPECT_TRUE(entries.size() == 2 && entries[0]->text() == "&Advanced" && entries[1]->text() == "&Delete");
    // Only a double click on the empty area asks for a watch to add.
    EXPECT_EQ(Titles(BoxesOf([this]() { DoubleClickAt(watchTable, EmptyPoint(watchTable)); })), QStringList { "Select Watch Dialog" });
    // Add Watch: an unknown name is reported, a known one watched.
    auto choose = [](const QString& text) {
        return BoxAnswers::As<SelectWatchDialog>([text](SelectWatchDialog* dialog) {
            dialog->GetComboBox()->lineEdit()->setText(text);
            dialog->accept();
        });
    };
    auto addWatch = [this]() { Action("&Add Watch")->trigger(); };
    const auto boxes = BoxesOf(addWatch, { choose("GL_LINE_WIDTHS"), BoxAnswers::Press(QMessageBox::Ok) });
    EXPECT_EQ(boxes.back().title + "|" + boxes.back().text, "Critical Error!|State attribute name could not be found!");
    BoxesOf(addWatch, { choose("GL_CURRENT_COLOR") });
    ASSERT_EQ(Watched(), (Ids { Width, Dither, Fog, Colour }));
    // The start runs nothing; inside glBegin/glEnd the colour is simulated.
    AddCalls({ { "glColor4f", { "1", "0", "0", "1" } }, { "glBegin", { "GL_TRIANGLES" } },
               { "glColor4f", { "0", "1", "0", "1" } }, { "glEnd", {} }, { "glFinish", {} } });
    for (const char* value : { "1 1 1 1 ", "1 0 0 1 ", "1 0 0 1 (Simulation)", "1 0 0 1 (Simulation)", "0 1 0 1 " }) {
        Action("&Next")->trigger();
        EXPECT_EQ(watchTable->item(3, 1)->text(), QString::fromLatin1(value));
    }
    // After a Reset the watch stays and reads the fresh context.
    EXPECT_EQ(BoxesOf([this]() { Action("&Reset")->trigger(); }, { BoxAnswers::Press(QMessageBox::Yes) }).size(), 1u);
    EXPECT_EQ(RowTexts(watchTable, 3), (QStringList { "GL_CURRENT_COLOR", "1 1 1 1 ", "4", "GLfloat*" }));
}
