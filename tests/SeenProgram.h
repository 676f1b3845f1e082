#ifndef TARNEL_TESTS_SEENPROGRAM_H
#define TARNEL_TESTS_SEENPROGRAM_H

// What a user has of the program in the main window, as lines that two
// moments compare: the saved project; the editor's text, the current call and
// whether the machine runs, the cursor, the scrolling, the highlighted lines
// and the lines selected; the breakpoints; the rendering widget (whether it
// is the one given, its dock and its size); the buffers handed to OpenGL; and
// every row of the variables window, painted and read through the variable
// it names, so that the sanitizer sees a row whose variable is gone.

#include <QDockWidget>
#include <QPointer>
#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>

#include "core/GLValue.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "functions/FeedbackBuffers.h"
#include "program/CallsModel.h"
#include "program/CallsPlainTextEdit.h"
#include "program/ProjectFile.h"
#include "program/RenderingGLWidget.h"
#include "state/StateMachine.h"
#include "tests/CallsTestSupport.h"
#include "ui/VariablesTableWidget.h"

inline QStringList SeenProgram(VariablesTableWidget* table, const QPointer<RenderingGLWidget>& widget)
{
    CallsPlainTextEdit* editor = CallsPlainTextEdit::GetInstance();
    CallsModel* model = CallsModel::GetInstance();
    EXPECT_TRUE(ProjectFile::Save(QStringLiteral("seen.xml")));
    RenderingGLWidget* shown = RenderingGLWidget::Singleton();
    const QDockWidget* dock = qobject_cast<QDockWidget*>(shown->parentWidget());
    GLvoid* held = nullptr;
    shown->makeCurrent();
    glGetPointerv(GL_SELECTION_BUFFER_POINTER, &held);
    const QTextCursor cursor = editor->textCursor();
    QStringList facts { QString::fromUtf8(CallsTest::ReadFile("seen.xml")),
                        editor->toPlainText(),
                        QStringLiteral("call %1, running %2")
                            .arg(editor->GetCurrentCall())
                            .arg(StateMachine::GetInstance()->IsRunning()),
                        QStringLiteral("cursor %1 anchor %2, scrolled %3")
                            .arg(cursor.position())
                            .arg(cursor.anchor())
                            .arg(editor->verticalScrollBar()->value()),
                        QStringLiteral("the same widget %1, in %2, %3x%4")
                            .arg(widget == shown)
                            .arg(dock ? dock->objectName() : QStringLiteral("no dock"))
                            .arg(shown->width())
                            .arg(shown->height()),
                        QStringLiteral("buffers %1 held %2")
                            .arg(FeedbackBuffers::Instance().GetRetainedCount(FeedbackBuffers::Kind_Selection))
                            .arg(quintptr(held)) };
    QStringList lines;
    for (const QTextEdit::ExtraSelection& highlight : editor->extraSelections())
        lines << QString::number(highlight.cursor.blockNumber());
    facts << QStringLiteral("highlight ") + lines.join(' ');
    QStringList selected;
    editor->GetSelectedLinesText(selected);
    facts << QStringLiteral("selected %1: ").arg(editor->IsMultiSelected()) + selected.join('|');
    QVector<int> breakpoints;
    model->GetBreakpoints(breakpoints);
    for (int line : breakpoints)
        facts << QStringLiteral("breakpoint %1").arg(line);
    table->grab();
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column)
            facts << (table->item(row, column) ? table->item(row, column)->text() : QStringLiteral("<none>"));
        const SymbolicValue* variable = table->GetRowVariable(row);
        facts << (variable ? variable->GetName() + " " + variable->GetValue()->ToString()
                           : QStringLiteral("<no variable>"));
    }
    return facts;
}

#endif
