#ifndef TARNEL_TESTS_SEENPROGRAM_H
#define TARNEL_TESTS_SEENPROGRAM_H

// What a user has of the program in the main window, as lines that two
// moments compare: the saved project; the editor's text, the current call and
// whether the machine runs, the cursor, the scrolling down and across, the
// highlighted lines and the lines selected; the breakpoints; the rendering
// widget (whether it is the one given, its dock and its size); the buffers
// handed to OpenGL; the diagram (its last event, what its menu offers, each
// node's and flow's state and what its picture shows); and every row of the
// variables window, painted and read through the variable it names, so that
// the sanitizer sees a row whose variable is gone.

#include <QAction>
#include <QDockWidget>
#include <QGraphicsColorizeEffect>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>

#include "core/GLValue.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "epc/EPCFlowView.h"
#include "epc/EPCModel.h"
#include "epc/EPCNodeViews.h"
#include "epc/LineItem.h"
#include "epc/epcwidget.h"
#include "functions/FeedbackBuffers.h"
#include "program/CallsModel.h"
#include "program/CallsPlainTextEdit.h"
#include "program/ProjectFile.h"
#include "program/RenderingGLWidget.h"
#include "state/StateMachine.h"
#include "tests/CallsTestSupport.h"
#include "ui/VariablesTableWidget.h"

// A model's state: whether it is on the last path, and its marks.
inline QString SeenState(const EPCModelItem* model)
{
    QStringList marks;
    for (int mark : model->GetState()->GetMarks())
        marks << QString::number(mark);
    return QStringLiteral("active %1 marks %2").arg(model->GetState()->IsActive()).arg(marks.join(','));
}

// The diagram as lines: the event of the last call, whether the view's menu
// offers to centre it, and for every node and flow its state and what its
// picture shows (the picture and the tint of a node, the pen of a flow's
// first segment and of its arrow's head).
inline QString SeenDiagram()
{
    const EPCGraphicsScene* scene = EPCGraphicsScene::Instance(nullptr);
    const EPCGraphicsView* view = qobject_cast<EPCGraphicsView*>(scene->views().value(0));
    const EPCModelItem* last = scene->GetLastExecutedEvent();
    QStringList lines { QStringLiteral("last event %1, View Current Call offered %2")
                            .arg(last ? last->GetName() : QStringLiteral("none"))
                            .arg(view && view->GetViewCurrentCallAction()->isEnabled()) };
    const QMap<QString, EPCModelItemObject*>& items = scene->GetItems();
    for (auto it = items.constBegin(); it != items.constEnd(); ++it) {
        const EPCNodeView* node = dynamic_cast<const EPCNodeView*>(it.value()->GetView());
        const QGraphicsEffect* tint = node ? node->GetEffect() : nullptr;
        lines << QStringLiteral("%1 %2 shows %3 tint %4")
                     .arg(it.key(), SeenState(it.value()))
                     .arg(it.value()->GetView() ? it.value()->GetView()->pixmap().cacheKey() : 0)
                     .arg(tint && tint->isEnabled());
    }
    const QMap<QString, EPCFlowModel*>& flows = scene->GetFlows();
    for (auto it = flows.constBegin(); it != flows.constEnd(); ++it) {
        const EPCFlowView* flow = dynamic_cast<const EPCFlowView*>(it.value()->GetView());
        const LineItem* first = flow ? flow->GetSegments().value(0) : nullptr;
        const ArrowLineItem* arrow = flow
            ? dynamic_cast<const ArrowLineItem*>(flow->GetSegments().value(flow->GetSegments().size() - 1))
            : nullptr;
        const QPen line = first ? first->pen() : QPen();
        const QPen head = arrow ? arrow->GetHeadStroke1()->pen() : QPen();
        lines << QStringLiteral("%1 %2 pen %3 %4 %5 head %6 %7")
                     .arg(it.key(), SeenState(it.value()))
                     .arg(line.color().name())
                     .arg(line.widthF())
                     .arg(line.style())
                     .arg(head.color().name())
                     .arg(head.widthF());
    }
    return lines.join('\n');
}

// The whole diagram as drawn, at an eighth of its size.
inline QImage DiagramPicture()
{
    EPCGraphicsScene* scene = EPCGraphicsScene::Instance(nullptr);
    const QRectF source = scene->itemsBoundingRect();
    QImage picture((source.size() / 8).toSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    scene->render(&painter, QRectF(picture.rect()), source);
    painter.end();
    return picture;
}

// The pixels in which two pictures of the same size differ; all of them for pictures of different sizes.
inline int DifferingPixels(const QImage& one, const QImage& other)
{
    if (one.size() != other.size())
        return one.width() * one.height();
    int differing = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x)
            differing += one.pixel(x, y) != other.pixel(x, y);
    }
    return differing;
}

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
                        QStringLiteral("cursor %1 anchor %2, scrolled %3 across %4")
                            .arg(cursor.position())
                            .arg(cursor.anchor())
                            .arg(editor->verticalScrollBar()->value())
                            .arg(editor->horizontalScrollBar()->value()),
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
    facts << SeenDiagram();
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
