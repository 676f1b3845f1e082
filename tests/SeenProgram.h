#ifndef TARNEL_TESTS_SEENPROGRAM_H
#define TARNEL_TESTS_SEENPROGRAM_H

// What a user has of the program in the main window, as lines that two
// moments compare: the saved project; the editor's text, the current call and
// whether the machine runs, the cursor, the scrolling down and across, the
// highlighted lines and the lines selected; the breakpoints; the rendering
// widget (whether it is the one given, its dock and its size); the buffers
// handed to OpenGL; the diagram (its last event, what its menu offers, each
// node's and flow's state and what its picture shows, a flow's pens whole);
// and every row of the variables window, painted and read through the
// variable it names, so that the sanitizer sees a row whose variable is gone.

#include <QAction>
#include <QDockWidget>
#include <QGraphicsColorizeEffect>
#include <QImage>
#include <QPainter>
#include <QPen>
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

// A pen as text, all of it that a stroke shows: its colour with its alpha,
// its width, its line's style, dashes and their offset, its caps, joins and
// miter limit, whether it is cosmetic, and its brush's style.
inline QString SeenPen(const QPen& pen)
{
    QStringList dashes;
    for (qreal dash : pen.dashPattern())
        dashes << QString::number(dash);
    return QStringLiteral("%1 %2 style %3 dashes %4 offset %5 cap %6 join %7 miter %8 cosmetic %9 brush %10")
        .arg(pen.color().name(QColor::HexArgb))
        .arg(pen.widthF())
        .arg(pen.style())
        .arg(dashes.join(','))
        .arg(pen.dashOffset())
        .arg(pen.capStyle())
        .arg(pen.joinStyle())
        .arg(pen.miterLimit())
        .arg(pen.isCosmetic())
        .arg(pen.brush().style());
}

// The last segment of a flow's picture, which draws its arrow; null for a
// flow without one.
inline const ArrowLineItem* FlowArrow(const EPCFlowModel* flow)
{
    const EPCFlowView* view = dynamic_cast<const EPCFlowView*>(flow->GetView());
    return view && !view->GetSegments().isEmpty() ? dynamic_cast<const ArrowLineItem*>(view->GetSegments().last())
                                                  : nullptr;
}

// The diagram as lines: the event of the last call, whether the view's menu
// offers to centre it, and for every node and flow its state and what its
// picture shows (the picture and the tint of a node; the pens of a flow's
// first segment, of its last, which draws the arrow, and of both strokes of
// the arrow's head).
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
        const ArrowLineItem* arrow = FlowArrow(it.value());
        lines << QStringLiteral("%1 %2 pen %3 arrow %4 head %5 and %6")
                     .arg(it.key(), SeenState(it.value()))
                     .arg(first ? SeenPen(first->pen()) : QStringLiteral("none"))
                     .arg(arrow ? SeenPen(arrow->pen()) : QStringLiteral("none"))
                     .arg(arrow ? SeenPen(arrow->GetHeadStroke1()->pen()) : QStringLiteral("none"))
                     .arg(arrow ? SeenPen(arrow->GetHeadStroke2()->pen()) : QStringLiteral("none"));
    }
    return lines.join('\n');
}

// The flows whose arrow's head is not drawn solid in the pen of the segment
// that carries it (the same pen in all but the style, whatever the line's
// style), one line for each stroke that differs, with its pen and the
// segment's; a flow without an arrow is named too.
inline QStringList FlowsWithHeadsNotSolid()
{
    QStringList flows;
    const QMap<QString, EPCFlowModel*>& all = EPCGraphicsScene::Instance(nullptr)->GetFlows();
    for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
        const ArrowLineItem* arrow = FlowArrow(it.value());
        if (!arrow) {
            flows << it.key() + QStringLiteral(" has no arrow");
            continue;
        }
        QPen solid = arrow->pen();
        solid.setStyle(Qt::SolidLine);
        const QGraphicsLineItem* strokes[] = { arrow->GetHeadStroke1(), arrow->GetHeadStroke2() };
        for (const QGraphicsLineItem* stroke : strokes) {
            if (stroke->pen() != solid)
                flows << QStringLiteral("%1 head stroke %2: %3 for %4")
                             .arg(it.key())
                             .arg(stroke == strokes[0] ? 1 : 2)
                             .arg(SeenPen(stroke->pen()), SeenPen(arrow->pen()));
        }
    }
    return flows;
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
