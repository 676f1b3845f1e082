#include "epc/epcwidget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGraphicsEffect>
#include <QStyleOptionGraphicsItem>
#include <QGraphicsPixmapItem>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <QScreen>
#include <QWheelEvent>
#include <QtGlobal>
#include <QtMath>

#include <typeinfo>

#include "core/Logging.h"
#include "core/MemorySteps.h"
#include "core/OkMessageBox.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "epc/EPCDevicePictures.h"
#include "epc/EPCModel.h"
#include "epc/EPCNodeViews.h"
#include "epc/EPCPictureGrid.h"
#include "epc/EPCScrollBar.h"
#include "epc/EPCStopDarkening.h"
#include "epc/EPCViewItem.h"
#include "epc/LineItem.h"

const char* const EPCGraphicsScene::BuiltInScheme = ":/Xml/TarnelScheme";

EPCGraphicsScene* EPCGraphicsScene::s_Instance = nullptr;

// ------------------------------------------------------------------ scene

EPCGraphicsScene* EPCGraphicsScene::Instance(QObject* parent)
{
    // The pointer is set once the whole diagram is built.
    if (!s_Instance)
        s_Instance = new EPCGraphicsScene(parent);
    return s_Instance;
}

EPCGraphicsScene::EPCGraphicsScene(QObject* parent, const QString& scheme)
    : QGraphicsScene(parent)
    , m_RootItem(nullptr)
    , m_LastExecutedEvent(nullptr)
    , m_DimInactive(false)
    , m_PictureGrid(new EPCPictureGrid)
{
    m_RootItem = new QGraphicsPixmapItem();
    m_RootItem->setVisible(true);
    SetLastExecutedEvent(nullptr);
    // Every picture is a child of the one root, so an item index would find
    // nothing but the root, whose children the scene then goes through
    // anyway, and it would follow every picture that changes at each step.
    // The diagram's view finds the pictures in the exposed area through its
    // own grid (see PictureGrid).
    setItemIndexMethod(QGraphicsScene::NoIndex);
    // The diagram is built under the root before the root joins the scene,
    // which then takes the finished pictures at once instead of following
    // every item as it is made, placed and coloured.
    LoadScheme(scheme);
    addItem(m_RootItem);
    // The diagram's geometry is fixed from here on: the scene need not
    // measure all its items again whenever a view zooms or scrolls.
    m_ItemsBounds = itemsBoundingRect();
    setSceneRect(m_ItemsBounds);
}

EPCGraphicsScene::~EPCGraphicsScene()
{
    if (s_Instance == this)
        s_Instance = nullptr;
    // A darkening that was never shown lets its pictures go before they do.
    m_Darkening.reset();
    // Every node picture, segment and caption is under the root item; the
    // flow pictures stand outside the scene and own nothing of it.
    delete m_RootItem;
    m_RootItem = nullptr;
    delete m_PictureGrid;
    qDeleteAll(m_OwnedFlowViews);
    qDeleteAll(m_Items);
    qDeleteAll(m_OwnedFlows);
}

void EPCGraphicsScene::ActivateEPCEvent(OpenGLFunctionId functionId, const QString& argument)
{
    EPCModelItemObject* event = nullptr;
    {
        // Both walks redraw each picture once, at the end.
        EPCRedrawBatch batch;
        if (m_LastExecutedEvent)
            m_LastExecutedEvent->Deactivate();
        OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->GetFunction(functionId);
        QString name = function ? function->GetBaseName() : QString();
        if (name == QLatin1String("glDisable"))
            name = QStringLiteral("glEnable");
        if (name == QLatin1String("glEnable"))
            name += QLatin1Char('(') + argument + QLatin1Char(')');
        event = m_Items.value(m_EventAliases.value(name), nullptr);
        if (event) {
            qCDebug(lcEpc) << "activating" << name;
            event->Activate();
        }
        batch.Apply();
        if (!event) {
            qWarning().noquote().nospace() << "Warning in EPCScene: Not found epc event with name = \"" << name
                                           << "\"";
            return;
        }
    }
    SetLastExecutedEvent(event);
}

void EPCGraphicsScene::SetLastExecutedEvent(EPCModelItem* event)
{
    if (m_DimInactive)
        DimInactive();
    m_LastExecutedEvent = event;
    emit LastExecutedEventSet(event != nullptr);
}

void EPCGraphicsScene::DeactivateLastExecutedEvent()
{
    EPCRedrawBatch batch;
    if (m_LastExecutedEvent)
        m_LastExecutedEvent->Deactivate();
    batch.Apply();
}

void EPCGraphicsScene::PrepareDarkening()
{
    if (m_Darkening || !m_LastExecutedEvent)
        return;
    std::unique_ptr<EPCStopDarkening> darkening(new EPCStopDarkening(m_Items, m_OwnedFlows));
    try {
        m_LastExecutedEvent->Deactivate();
        if (m_DimInactive)
            DimInactive();
        darkening->Batch().Prepare();
    } catch (...) {
        // The pictures drop what they noted with the batch.
        darkening->PutBack();
        throw;
    }
    m_Darkening = std::move(darkening);
}

void EPCGraphicsScene::ShowDarkening()
{
    PrepareDarkening();
    // Without an event nothing is lit, and with dimming on every node is
    // grey already, unless a picture was changed by hand: it turns grey.
    if (!m_Darkening && m_DimInactive)
        DimInactive();
    const MemorySteps::Unfailing showing(MemorySteps::Stretch::MakesNothing);
    if (m_Darkening)
        m_Darkening->Batch().Apply();
    m_Darkening.reset();
    m_LastExecutedEvent = nullptr;
    emit LastExecutedEventSet(false);
}

void EPCGraphicsScene::PutBackDarkening()
{
    if (!m_Darkening)
        return;
    const MemorySteps::Unfailing puttingBack(MemorySteps::Stretch::MakesNothing);
    m_Darkening->PutBack();
    m_Darkening.reset();
}

void EPCGraphicsScene::DimInactive()
{
    m_DimInactive = true;
    for (auto it = m_Items.constBegin(); it != m_Items.constEnd(); ++it) {
        if (!it.value()->GetState()->IsActive())
            it.value()->GetView()->SetGrayPixmap();
    }
}

void EPCGraphicsScene::UndimInactive()
{
    m_DimInactive = false;
    for (auto it = m_Items.constBegin(); it != m_Items.constEnd(); ++it) {
        if (!it.value()->GetState()->IsActive())
            it.value()->GetView()->SetNormalPixmap();
    }
}

EPCEventView* EPCGraphicsScene::FindEventView(const QString& name) const
{
    return dynamic_cast<EPCEventView*>(m_Views.value(name, nullptr));
}

void EPCGraphicsScene::LeaveRoom(const QSizeF& room)
{
    // Whole units, so that the rounding noise of a zoom composed anew at
    // each centring does not widen the scene, and make its views lay their
    // scroll bars out again, at every step.
    const QSizeF wanted(qCeil(room.width()), qCeil(room.height()));
    if (wanted.width() <= m_Room.width() && wanted.height() <= m_Room.height())
        return;
    m_Room = m_Room.expandedTo(wanted);
    setSceneRect(m_ItemsBounds.adjusted(-m_Room.width(), -m_Room.height(), m_Room.width(), m_Room.height()));
}

EPCPictureGrid& EPCGraphicsScene::PictureGrid()
{
    if (!m_PictureGrid->IsCurrent(m_RootItem))
        m_PictureGrid->Build(m_RootItem);
    return *m_PictureGrid;
}

// ------------------------------------------------------------------ view

EPCGraphicsView::EPCGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
    , m_Menu(nullptr)
    , m_ViewAllAction(nullptr)
    , m_ViewCurrentCallAction(nullptr)
    , m_DimInactiveAction(nullptr)
    , m_UndimInactiveAction(nullptr)
{
    // Bars that copy their drawings, as the view moves them at every step.
    setHorizontalScrollBar(new EPCScrollBar(Qt::Horizontal, this));
    setVerticalScrollBar(new EPCScrollBar(Qt::Vertical, this));
    // The first call builds the scene, as a child of the view's parent.
    EPCGraphicsScene* scene = EPCGraphicsScene::Instance(parent);
    setScene(scene);
    setInteractive(true);
    setDragMode(QGraphicsView::ScrollHandDrag);
    // The pictures report their changes as scene rectangles, which the view
    // repaints; otherwise the scene would send the views the places where it
    // last drew each picture, which this view's own drawing does not record
    // (see paintEvent).
    connect(scene, &QGraphicsScene::changed, this, [] {});
    // A repaint draws every picture that meets the exposed area's bounding
    // rectangle (see paintEvent), so the view gathers the changed places
    // into that rectangle at once instead of into a region of hundreds of
    // rectangles after each step.
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);

    m_ViewAllAction = new QAction(QStringLiteral("View &All "), this);
    m_ViewCurrentCallAction = new QAction(QStringLiteral("View &Current Call"), this);
    m_DimInactiveAction = new QAction(QStringLiteral("&Dim Inactive"), this);
    m_UndimInactiveAction = new QAction(QStringLiteral("&Undim Inactive"), this);
    m_UndimInactiveAction->setEnabled(false);
    m_Menu.addAction(m_ViewAllAction);
    m_Menu.addAction(m_ViewCurrentCallAction);
    m_Menu.addAction(m_DimInactiveAction);
    m_Menu.addAction(m_UndimInactiveAction);
    m_ViewCurrentCallAction->setEnabled(false);

    connect(scene, &EPCGraphicsScene::LastExecutedEventSet, this, &EPCGraphicsView::EnableViewSourceAction);
    ViewAll();
}

EPCGraphicsView::~EPCGraphicsView() = default;

void EPCGraphicsView::ViewAll()
{
    resetTransform();
    scale(0.03, 0.03);
}

void EPCGraphicsView::ViewSource()
{
    EPCModelItem* event = EPCGraphicsScene::Instance(nullptr)->GetLastExecutedEvent();
    if (event && event->GetView())
        FocusEpcEvent(event->GetView());
}

namespace {

// The bounds of a picture's outline, as QGraphicsPixmapItem::shape() traces
// it from the picture's mask. Tracing the mask costs far more than the rest
// of a step's focus, and the item traces it again after every change of
// picture; the few pictures of the diagram are traced once each here.
class PictureOutlines
{
public:
    QRectF Bounds(const EPCViewItem& item)
    {
        const QPixmap picture = item.pixmap();
        Outline& outline = m_Outlines[picture.cacheKey()];
        if (!outline.traced || outline.offset != item.offset() || outline.mode != item.shapeMode()) {
            outline.bounds = item.shape().boundingRect();
            outline.offset = item.offset();
            outline.mode = item.shapeMode();
            outline.traced = true;
        }
        return outline.bounds;
    }

private:
    struct Outline
    {
        QRectF bounds;
        QPointF offset;
        QGraphicsPixmapItem::ShapeMode mode = QGraphicsPixmapItem::MaskShape;
        bool traced = false;
    };
    QHash<qint64, Outline> m_Outlines;
};

PictureOutlines s_PictureOutlines;

} // namespace

void EPCGraphicsView::FocusEpcEvent(QGraphicsItem* item)
{
    // Fitting the item into the view keeping its aspect ratio, then scaling
    // by 0.1, composed here as QGraphicsView's fitInView and scale compose
    // them, step for step, but set at once: the view then changes its
    // transformation only when the result differs (a step that lights the
    // same event again repaints only what changed, instead of the whole
    // view, as each intermediate transformation would make it do).
    if (!item)
        return;
    const QTransform placed = item->sceneTransform();
    const EPCViewItem* picture = item->isClipped() ? nullptr : dynamic_cast<const EPCViewItem*>(item);
    QRectF rect;
    if (picture && placed.type() <= QTransform::TxTranslate) {
        rect = s_PictureOutlines.Bounds(*picture).translated(placed.dx(), placed.dy());
    } else {
        QPainterPath path = item->isClipped() ? item->clipPath() : item->shape();
        if (placed.type() <= QTransform::TxTranslate) {
            path.translate(placed.dx(), placed.dy());
            rect = path.boundingRect();
        } else {
            rect = placed.map(path).boundingRect();
        }
    }
    QTransform matrix = transform();
    bool centre = false;
    if (scene() && !rect.isNull()) {
        const QRectF unity = matrix.mapRect(QRectF(0, 0, 1, 1));
        if (!unity.isEmpty()) {
            matrix.scale(1 / unity.width(), 1 / unity.height());
            const QRectF viewRect = viewport()->rect().adjusted(2, 2, -2, -2);
            const QRectF sceneRect = matrix.mapRect(rect);
            if (!viewRect.isEmpty() && !sceneRect.isEmpty()) {
                const qreal ratio = qMin(viewRect.width() / sceneRect.width(), viewRect.height() / sceneRect.height());
                matrix.scale(ratio, ratio);
                centre = true;
            }
        }
    }
    matrix.scale(0.1, 0.1);
    if (centre) {
        // Half the view on each side of every item, at the zoom it gets: the
        // whole view, for the viewport is smaller by the scroll bars it may
        // show or hide once the zoom has changed.
        if (auto* diagram = qobject_cast<EPCGraphicsScene*>(scene()))
            diagram->LeaveRoom(QSizeF(width() / (2 * qAbs(matrix.m11())), height() / (2 * qAbs(matrix.m22()))));
    }
    setTransform(matrix);
    if (centre)
        centerOn(rect.center());
}

void EPCGraphicsView::FocusEpcEvent(const QString& name)
{
    if (EPCEventView* event = EPCGraphicsScene::Instance(nullptr)->FindEventView(name)) {
        FocusEpcEvent(static_cast<QGraphicsItem*>(event));
        return;
    }
    // The box never breaks a word, and a search text may be thousands of
    // characters long: the name is cut to a third of the screen's width, so
    // that the box stays well inside the screen and shows its text whole.
    const QScreen* shown = screen();
    const int room = shown ? shown->availableGeometry().width() / 3 : 400;
    ShowOkMessageBoxQuoting(QMessageBox::Warning, QStringLiteral("Unknown OpenGL function name!"),
                            QStringLiteral("OpenGLFunction %1 is not recognized."), name, room, this);
}

void EPCGraphicsView::EnableViewSourceAction(bool on)
{
    m_ViewCurrentCallAction->setEnabled(on);
}

void EPCGraphicsView::wheelEvent(QWheelEvent* event)
{
    // The larger component of the turn decides; the wheel never scrolls.
    const QPoint delta = event->angleDelta();
    const int turn = qAbs(delta.y()) >= qAbs(delta.x()) ? delta.y() : delta.x();
    if (turn >= 1)
        scale(1.1, 1.1);
    else
        scale(0.9, 0.9);
    event->accept();
}

void EPCGraphicsView::keyPressEvent(QKeyEvent* event)
{
    // No key scrolls.
    if (event->key() == Qt::Key_Plus)
        scale(1.1, 1.1);
    else if (event->key() == Qt::Key_Minus)
        scale(0.9, 0.9);
    event->accept();
}

void EPCGraphicsView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && !itemAt(event->pos())) {
        ProcessMenuAction(m_Menu.exec(event->globalPos()));
        return;
    }
    if (event->button() == Qt::RightButton || event->button() == Qt::LeftButton)
        QGraphicsView::mousePressEvent(event);
}

void EPCGraphicsView::ProcessMenuAction(QAction* action)
{
    EPCGraphicsScene* scene = EPCGraphicsScene::Instance(nullptr);
    if (action == m_ViewAllAction) {
        ViewAll();
    } else if (action == m_ViewCurrentCallAction) {
        ViewSource();
    } else if (action == m_DimInactiveAction) {
        scene->DimInactive();
        m_DimInactiveAction->setEnabled(false);
        m_UndimInactiveAction->setEnabled(true);
    } else if (action == m_UndimInactiveAction) {
        scene->UndimInactive();
        m_UndimInactiveAction->setEnabled(false);
        m_DimInactiveAction->setEnabled(true);
    }
}

void EPCGraphicsView::contextMenuEvent(QContextMenuEvent*)
{
}

namespace {

// Whether the view draws the item as the scene does: placed by a translation
// only, opaque, uncached and unclipped; its children likewise (the view
// draws two levels: a picture and its captions). An item whose effect is on
// must carry the tint, which draws the item with its children itself.
bool DrawableHere(const QGraphicsItem* item, bool isChild)
{
    const QGraphicsItem::GraphicsItemFlags special = QGraphicsItem::ItemClipsToShape
        | QGraphicsItem::ItemClipsChildrenToShape | QGraphicsItem::ItemIgnoresTransformations
        | QGraphicsItem::ItemStacksBehindParent;
    if ((item->flags() & special) || item->cacheMode() != QGraphicsItem::NoCache || item->opacity() != 1
        || item->rotation() != 0 || item->scale() != 1 || !item->transform().isIdentity())
        return false;
    const QGraphicsEffect* effect = item->graphicsEffect();
    if (effect && effect->isEnabled() && (isChild || !dynamic_cast<const EPCTintEffect*>(effect)))
        return false;
    return !isChild || item->childItems().isEmpty();
}

// Whether the item paints as QGraphicsLineItem does: it sets its pen and
// draws its line (an arrow also its head's), and changes nothing else of the
// painter; the diagram's items are never selected.
bool PaintsPlainLine(const QGraphicsItem* item)
{
    const std::type_info& type = typeid(*item);
    return type == typeid(LineItem) || type == typeid(ArrowLineItem) || type == typeid(StrokeLineItem)
        || type == typeid(QGraphicsLineItem);
}

// Whether the item paints as QGraphicsPixmapItem does: it sets the smooth
// pixmap hint by its transformation mode and draws its pixmap, and changes
// nothing else of the painter. Every picture of the diagram does.
bool PaintsPlainPixmap(const QGraphicsItem* item)
{
    return dynamic_cast<const EPCViewItem*>(item) || typeid(*item) == typeid(QGraphicsPixmapItem);
}

// The painter's pen as the view's drawing began, given back after lines
// before anything else is drawn.
struct PenKeeper
{
    explicit PenKeeper(QPainter* painter)
        : m_Painter(painter)
        , m_Pen(painter->pen())
    {
    }
    void Changed() { m_Changed = true; }
    void GiveBack()
    {
        if (m_Changed)
            m_Painter->setPen(m_Pen);
        m_Changed = false;
    }

    QPainter* m_Painter;
    QPen m_Pen;
    bool m_Changed = false;
};

// option: one style option for all the items of a drawing (making one
// builds a font, its metrics and a palette), set here for each item.
void DrawItem(QPainter* painter, QGraphicsItem* item, const QTransform& placed, QWidget* widget, PenKeeper* pen,
    QStyleOptionGraphicsItem& option)
{
    const QRectF bounds = item->boundingRect();
    option.state = item->isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
    option.rect = bounds.toRect();
    option.exposedRect = bounds;
    // Most pictures share the root's placement.
    if (painter->worldTransform() != placed)
        painter->setWorldTransform(placed);
    // A line changes the pen alone: no state need be saved for it.
    if (PaintsPlainLine(item)) {
        item->paint(painter, &option, widget);
        pen->Changed();
        return;
    }
    pen->GiveBack();
    // A picture changes one hint, given back here; a caption keeps the
    // painter as it found it. Anything else is drawn inside a saved state.
    if (PaintsPlainPixmap(item)) {
        const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
        item->paint(painter, &option, widget);
        if (painter->testRenderHint(QPainter::SmoothPixmapTransform) != smooth)
            painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        return;
    }
    if (typeid(*item) == typeid(EPCCaptionItem)) {
        item->paint(painter, &option, widget);
        return;
    }
    painter->save();
    item->paint(painter, &option, widget);
    painter->restore();
}

} // namespace

void EPCGraphicsView::paintEvent(QPaintEvent* event)
{
    // The exposed area is drawn as QGraphicsView draws it, background,
    // items, foreground; only the items are found through the scene's grid
    // over the root's children, which is all the diagram holds.
    auto* diagram = qobject_cast<EPCGraphicsScene*>(scene());
    const QTransform view = viewportTransform();
    if (diagram && view.type() <= QTransform::TxScale && viewport()->devicePixelRatioF() == 1) {
        QPainter painter(viewport());
        painter.setRenderHints(painter.renderHints(), false);
        painter.setRenderHints(renderHints(), true);
        painter.setWorldTransform(view);
        const QRect exposed = event->region().boundingRect();
        const QRectF exposedScene = mapToScene(exposed.adjusted(-1, -1, 1, 1)).boundingRect();
        painter.save();
        drawBackground(&painter, exposedScene);
        painter.restore();
        if (DrawExposed(&painter, exposed)) {
            painter.setWorldTransform(view);
            drawForeground(&painter, exposedScene);
            return;
        }
    }
    QGraphicsView::paintEvent(event);
}

bool EPCGraphicsView::DrawExposed(QPainter* painter, const QRect& exposed)
{
    const QGraphicsItem* root = static_cast<EPCGraphicsScene*>(scene())->GetRootItem();
    if (!root->isVisible())
        return true;
    if (!DrawableHere(root, false) || root->graphicsEffect())
        return false;
    // Each item is drawn with its own transformation; the view's is kept.
    const QTransform viewOnly = painter->worldTransform();
    QTransform view = root->sceneTransform();
    view *= viewOnly;
    // An item is drawn when its area, widened by two pixels for the pens'
    // and antialiasing's overhang as the scene widens it, meets the exposed
    // rectangle; drawing more than that changes no pixel. The grid gives the
    // children that may meet it, in their order.
    const QRectF wanted = view.inverted().mapRect(QRectF(exposed.adjusted(-3, -3, 3, 3)));
    PenKeeper pen(painter);
    QStyleOptionGraphicsItem option;
    for (QGraphicsItem* child : static_cast<EPCGraphicsScene*>(scene())->PictureGrid().Near(wanted)) {
        if (!child->isVisible())
            continue;
        QRectF area = child->boundingRect();
        const QRectF inner = child->childrenBoundingRect();
        if (!inner.isNull())
            area |= inner;
        area.translate(child->pos());
        if (!area.intersects(wanted) && !(area.isEmpty() && wanted.contains(area.topLeft())))
            continue;
        if (!DrawableHere(child, false))
            return false;
        QTransform placed = child->sceneTransform();
        placed *= viewOnly;
        QGraphicsEffect* effect = child->graphicsEffect();
        if (effect && effect->isEnabled()) {
            auto* tint = static_cast<EPCTintEffect*>(effect);
            if (!tint->CanPaint(placed))
                return false;
            pen.GiveBack();
            painter->setWorldTransform(placed);
            tint->Paint(painter);
            continue;
        }
        if (!(child->flags() & QGraphicsItem::ItemHasNoContents))
            DrawItem(painter, child, placed, viewport(), &pen, option);
        if (inner.isNull())
            continue;
        for (QGraphicsItem* grandchild : child->childItems()) {
            if (!grandchild->isVisible() || (grandchild->flags() & QGraphicsItem::ItemHasNoContents))
                continue;
            if (!DrawableHere(grandchild, true))
                return false;
            QTransform inside = grandchild->sceneTransform();
            inside *= viewOnly;
            DrawItem(painter, grandchild, inside, viewport(), &pen, option);
        }
    }
    pen.GiveBack();
    return true;
}

// ------------------------------------------------------------------ dock

EPCDockWidget::EPCDockWidget(QWidget* parent)
    : QDockWidget(tr("EPC Window"), parent, Qt::WindowFlags())
    , m_GraphicsView(nullptr)
{
    m_GraphicsView = new EPCGraphicsView(this);
    setWidget(m_GraphicsView);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    m_GraphicsView->setVisible(true);
    connect(this, &EPCDockWidget::EnableViewSourceActionSignal, m_GraphicsView,
            &EPCGraphicsView::EnableViewSourceAction);
}

void EPCDockWidget::ActivateEPCEvent(int functionId, const QString& argument)
{
    EPCGraphicsScene::Instance(nullptr)->ActivateEPCEvent(functionId, argument);
}

void EPCDockWidget::StateMachineStatusChanged(bool running)
{
    if (running)
        return;
    // The darkened path and the dimming show in one redraw.
    EPCGraphicsScene::Instance(nullptr)->ShowDarkening();
}

void EPCDockWidget::PrepareStop()
{
    EPCGraphicsScene::Instance(nullptr)->PrepareDarkening();
}

void EPCDockWidget::DropPreparedStop()
{
    EPCGraphicsScene::Instance(nullptr)->PutBackDarkening();
}

void EPCDockWidget::EnableViewSourceActionSlot(bool on)
{
    emit EnableViewSourceActionSignal(on);
}
