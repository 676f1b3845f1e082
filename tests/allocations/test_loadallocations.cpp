// A project's load, failed at each allocation that the workbench's own code
// makes on the way, and the lines of text that a load lays out.

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextBlock>

#include "core/MemorySteps.h"
#include "program/ProjectFile.h"
#include "tests/MainWindowTestSupport.h"
#include "tests/SeenProgram.h"
#include "tests/allocations/OwnAllocations.h"
#include "ui/VariablesDockWidget.h"

using namespace MainWindowTest;

namespace {

// The rendering widgets alive: the one in the dock, and any made for a stop.
int RenderingWidgets()
{
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (qobject_cast<RenderingGLWidget*>(widget))
            ++count;
    }
    return count;
}

QByteArray Variable(const char* name, const char* type, const char* value)
{
    return QByteArray("<variable name=\"") + name + "\" type=\"" + type + "\" value=\"" + value + "\"/>";
}

// A project of the calls' lines, each "id arg arg ..." with the function's id
// as the project file gives it, and of the variables.
QByteArray Project(const QList<QByteArray>& calls, const QByteArray& variables)
{
    QByteArray functions;
    for (const QByteArray& call : calls) {
        const QList<QByteArray> words = call.split(' ');
        functions += "<function functionId=\"" + words[0] + "\">";
        for (int i = 1; i < words.size(); ++i)
            functions += "<parameter value=\"" + words[i] + "\"/>";
        functions += "</function>";
    }
    return "<tarnel-project><functions>" + functions + "</functions><variables>" + variables
        + "</variables></tarnel-project>";
}

class LoadAllocations : public WindowFixture
{
protected:
    VariablesTableWidget* Table() const
    {
        return static_cast<VariablesDockWidget*>(Dock(window.get(), "m_VariablesWidget"))->GetTable();
    }
    // Opens the file as the user does, answering a box with OK, with the
    // own allocation `failing` of the load refused; false when it was
    // refused. `asked` counts the load's own allocations; `diagram` is the
    // diagram as the box shows over it.
    bool Open(const QString& file, std::vector<SeenBox>* boxes = nullptr, int failing = 0, int* asked = nullptr,
              QString* diagram = nullptr)
    {
        bool opened = false;
        const std::vector<SeenBox> seen = BoxesOf(
            [&] {
            OwnAllocations::Start(failing);
            opened = window->OpenProject(file);
            const int count = OwnAllocations::Stop();
            if (asked)
                *asked = count;
            },
            { [diagram](QWidget* box) {
                if (diagram)
                    *diagram = SeenDiagram();
                BoxAnswers::Press(QMessageBox::Ok)(box);
            } });
        if (boxes)
            *boxes = seen;
        return opened;
    }
};

// The open program hands OpenGL a selection and a feedback buffer and stands
// inside its feedback block, with a breakpoint and the cursor on a line of
// its own; the file has fewer variables than it, or more.
TEST_F(LoadAllocations, ALoadFailedAtAnyOwnAllocationLeavesTheOpenProgramAsItWas)
{
    // glSelectBuffer, glFeedbackBuffer, glRenderMode, glColor4f, glBegin, glVertex4f, glEnd, glRenderMode.
    // Its last line, a long name's, is wider than the editor, which shows it scrolled across.
    const QByteArray wide = QByteArray("wide").repeated(40);
    const QByteArray open = Project({ "76 4 names", "49 8 GL_3D points", "39 GL_FEEDBACK", "54 red 0 0 1",
                                      "5 GL_POINTS", "55 0 0 0 1", "6", "39 GL_RENDER", "54 " + wide + " 0 0 1" },
                                    Variable("red", "GLfloat", "0.75") + Variable("names", "GLuint*", "0 0 0 0")
                                        + Variable("points", "GLfloat*", "0 0 0 0 0 0 0 0")
                                        + Variable("n", "GLint", "4") + Variable("k", "GLint", "5")
                                        + Variable(wide, "GLfloat", "0.5"));
    // The way back makes nothing: a table that held more rows than the file's never grows on it.
    const struct
    {
        const char* what;
        bool tableGrows;
        QByteArray file;
    } rows[] = {
        // glBegin, glVertex4f, glEnd; glColor4fv, glEnd.
        { "fewer variables", false, Project({ "5 GL_LINES", "55 x 1 0 1", "6" }, Variable("x", "GLfloat", "3")) },
        { "more variables", true,
          Project({ "1 c", "6" },
                  Variable("c", "GLfloat*", "1 0 1 1") + Variable("a", "GLint", "1") + Variable("b", "GLint", "2")
                      + Variable("d", "GLint", "3") + Variable("e", "GLint", "4") + Variable("f", "GLint", "5")
                      + Variable("g", "GLint", "6")) },
    };
    CallsTest::WriteFile("open.xml", open);
    OwnAllocations::WatchLineLayouts();
    OwnAllocations::WatchStretches();
    QScrollBar* across = editor->horizontalScrollBar();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CallsTest::WriteFile("file.xml", row.file);
        // What the file gives, loaded without a failure.
        ASSERT_TRUE(Open("file.xml"));
        QStringList loaded = SeenProgram(Table(), nullptr);
        ASSERT_TRUE(Open("open.xml"));
        PressTimes(window.get(), Qt::Key_F10, 6);
        model->ToggleBreakpoint(6);
        SelectLines(editor, 2, 4);
        // Painted, the lines in view are laid out, and the editor knows how wide they are.
        editor->viewport()->repaint();
        across->setValue(across->maximum() / 2);
        ASSERT_GT(across->value(), 0);
        const QPointer<RenderingGLWidget> widget(RenderingGLWidget::Singleton());
        const QStringList before = SeenProgram(Table(), widget);
        int rowsAdded = 0;
        const QMetaObject::Connection counting = QObject::connect(Table()->model(), &QAbstractItemModel::rowsInserted,
                                                                  [&] { ++rowsAdded; });
        ASSERT_TRUE(before[2] == "call 5, running 1" && before[5].startsWith("buffers 1 held ")
                    && before[7].startsWith("selected 1: ") && before[8].startsWith("last event glBegin,"))
            << before.join('\n').toStdString();
        // What a refused load made goes with it: the own allocations alive afterwards are those alive before,
        // and the widget made for the stop goes with its context. The first refused load's box makes what the
        // window keeps from then on: the cover that the rendering widget shows inside a block once it is uncovered,
        // and the diagram's ties to the captions that the box uncovered.
        ASSERT_FALSE(Open("file.xml", nullptr, 1));
        OwnAllocations::TakeStretchesMade(MemorySteps::Stretch::WayBack);
        OwnAllocations::TakeStretchesMade(MemorySteps::Stretch::MakesNothing);
        int failing = 1;
        int waysBack = 0;
        for (;; ++failing) {
            const int alive = OwnAllocations::LiveAllocations();
            {
                std::vector<SeenBox> boxes;
                int asked = 0;
                QString diagramAtTheBox;
                const bool opened = Open("file.xml", &boxes, failing, &asked, &diagramAtTheBox);
                if (opened) {
                    EXPECT_LT(asked, failing) << "the load went on without the allocation it was refused";
                    // The load darkened the open program's path in the diagram, showing what it had prepared.
                    const OwnAllocations::Made shown = OwnAllocations::TakeStretchesMade(
                        MemorySteps::Stretch::MakesNothing);
                    EXPECT_GT(shown.stretches, 0);
                    EXPECT_EQ(shown.allocations, 0);
                    break;
                }
                ASSERT_EQ(boxes.size(), 1u) << failing;
                EXPECT_EQ(boxes[0].text, "Failed to load file.xml\nCannot allocate memory") << failing;
                // While the box says why, the diagram is back as it was: its event loop runs with no darkening open.
                EXPECT_EQ(diagramAtTheBox.toStdString(), before[8].toStdString()) << failing;
                // The way back makes nothing of its own and lays no line out; what shows a change whole or not
                // at all makes nothing.
                const OwnAllocations::Made wayBack = OwnAllocations::TakeStretchesMade(MemorySteps::Stretch::WayBack);
                const OwnAllocations::Made shown = OwnAllocations::TakeStretchesMade(
                    MemorySteps::Stretch::MakesNothing);
                EXPECT_EQ(wayBack.own, 0) << failing;
                EXPECT_EQ(wayBack.lineLayouts, 0) << failing;
                EXPECT_EQ(shown.allocations, 0) << failing;
                waysBack += wayBack.stretches;
                ASSERT_EQ(SeenProgram(Table(), widget).join('\n').toStdString(), before.join('\n').toStdString())
                    << failing;
                EXPECT_EQ(RenderingWidgets(), 1) << failing;
            }
            // The test's own records of the load are gone by now.
            EXPECT_EQ(OwnAllocations::LiveAllocations(), alive) << failing;
        }
        QObject::disconnect(counting);
        EXPECT_EQ(rowsAdded > 0, row.tableGrows);
        EXPECT_GT(failing, 10) << "a load makes some allocations of its own";
        EXPECT_GT(waysBack, 0) << "a load refused after the models took the file's program in goes back";
        std::printf("[ %s ] %d own allocations failed one at a time, the open program kept at each\n", row.what,
                    failing - 1);
        // The file's program, in a fresh widget in the rendering dock, as a load without a failure gives it.
        // The diagram's models keep the dimmed marks of the paths the open program lit, which the first load
        // found unlit: what it shows is the same.
        QStringList after = SeenProgram(Table(), nullptr);
        EXPECT_EQ(after[8].section('\n', 0, 0), "last event none, View Current Call offered 0");
        after.removeAt(8);
        loaded.removeAt(8);
        EXPECT_EQ(after.join('\n').toStdString(), loaded.join('\n').toStdString());
        EXPECT_TRUE(after[4].startsWith("the same widget 0, in m_RenderingDockWidget, " + before[4].section(", ", 2)));
    }
}

// A load gives a layout to the lines that are shown alone, however long the
// program: one for every line would be a few hundred bytes a call, for as
// long as the program is open.
TEST_F(LoadAllocations, ALoadLaysOutOnlyTheLinesShown)
{
    QList<QByteArray> calls;
    for (int i = 0; i < 20000; ++i)
        calls << "55 " + QByteArray::number(i) + " 1 0 1"; // glVertex4f
    CallsTest::WriteFile("long.xml", Project(calls, QByteArray()));
    CallsTest::WriteFile("other.xml", Project(calls.mid(0, 15000), Variable("x", "GLint", "1")));
    OwnAllocations::WatchLineLayouts();
    const int linesShown = editor->viewport()->height() / editor->fontMetrics().lineSpacing() + 1;
    for (const char* file : { "long.xml", "other.xml", "long.xml" }) {
        ASSERT_TRUE(Open(file)) << file;
        QApplication::processEvents();
        EXPECT_EQ(editor->document()->blockCount(), QString(file) == "other.xml" ? 15000 : 20000);
        EXPECT_GT(OwnAllocations::LiveLineLayouts(), 0) << "the lines shown are laid out";
        EXPECT_LE(OwnAllocations::LiveLineLayouts(), 1000) << file << ": " << linesShown << " lines shown";
    }
}

// A load refused at any step of its commit leaves the open program's text with no more lines laid out than before it
// began, however long the program: the way back lays no line out, and what the load made for it goes, the layout that
// it made for each line included.
TEST_F(LoadAllocations, ALoadRefusedAtAnyStepLaysOutNoMoreLinesThanBefore)
{
    QList<QByteArray> calls;
    for (int i = 0; i < 20000; ++i)
        calls << "55 " + QByteArray::number(i) + " 1 0 1"; // glVertex4f
    CallsTest::WriteFile("long.xml", Project(calls, QByteArray()));
    CallsTest::WriteFile("file.xml", Project({ "6" }, Variable("x", "GLint", "1")));
    OwnAllocations::WatchLineLayouts();
    ASSERT_TRUE(Open("long.xml"));
    // Running, so that the stop at the end of the commit darkens the diagram too.
    PressTimes(window.get(), Qt::Key_F10, 3);
    QApplication::processEvents();
    const int layouts = OwnAllocations::LiveLineLayouts();
    const int laidOut = OwnAllocations::LaidOutLines();
    EXPECT_GT(laidOut, 0) << "the lines in view are laid out";
    EXPECT_LE(layouts, 1000);
    // While the box says why, the way back is through: the lines laid out then are those laid out before, and at
    // most those in view, which the box's repaint may lay out anew.
    const int linesShown = editor->viewport()->height() / editor->fontMetrics().lineSpacing() + 1;
    // The diagram shows the running program's path, which is back by the time the box shows.
    const QString diagram = SeenDiagram();
    int step = 1;
    OwnAllocations::WatchStretches();
    int waysBack = 0;
    for (;; ++step) {
        int laidOutAtTheBox = -1;
        QString diagramAtTheBox;
        bool opened = false;
        MemorySteps::FailFrom(step);
        const std::vector<SeenBox> boxes = BoxesOf([&] { opened = window->OpenProject("file.xml"); },
                                                   { [&laidOutAtTheBox, &diagramAtTheBox](QWidget* box) {
                                                       laidOutAtTheBox = OwnAllocations::LaidOutLines();
                                                       diagramAtTheBox = SeenDiagram();
                                                       BoxAnswers::Press(QMessageBox::Ok)(box);
                                                   } });
        MemorySteps::FailFrom(0);
        if (opened)
            break;
        ASSERT_EQ(boxes.size(), 1u) << step;
        EXPECT_EQ(diagramAtTheBox.toStdString(), diagram.toStdString()) << step;
        // Once the program has taken the file's in, the way back gives the editor the document it showed, whose
        // lines it laid out anew: it makes no layout for them, nor anything of its own.
        const OwnAllocations::Made wayBack = OwnAllocations::TakeStretchesMade(MemorySteps::Stretch::WayBack);
        EXPECT_EQ(wayBack.lineLayouts, 0) << step;
        EXPECT_EQ(wayBack.own, 0) << step;
        waysBack += wayBack.stretches;
        QApplication::processEvents();
        EXPECT_EQ(editor->document()->blockCount(), 20000) << step;
        EXPECT_GE(laidOutAtTheBox, 0) << step;
        EXPECT_LE(laidOutAtTheBox, laidOut + linesShown) << step;
        EXPECT_LE(OwnAllocations::LaidOutLines(), laidOut) << step;
        EXPECT_LE(OwnAllocations::LiveLineLayouts(), layouts) << step;
    }

    EXPECT_GT(step, 8) << "the commit's steps, the editor's and the stop's included, were refused in turn";
    EXPECT_GE(waysBack, 2) << "the steps after the editor took the file's text went back";
}

} // namespace
