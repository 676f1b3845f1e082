// What the diagram does to be quick must not change what it shows. A step
// redraws each picture once, when its walks are done, instead of at every
// arrival of the walk: two scenes of the built-in diagram take the same
// steps, one of them redrawing at every arrival, and must show the same
// pictures, tints and pens after each step. Centring an event sets the
// view's transformation at once instead of step by step.

#include <optional>

#include <QCoreApplication>
#include <QGraphicsEffect>
#include <QGraphicsPixmapItem>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionGraphicsItem>
#include <QTest>

#include "epc/EPCDevicePictures.h"
#include "epc/EPCFlowView.h"
#include "epc/EPCNodeViews.h"
#include "epc/EPCScrollBar.h"
#include "epc/LineItem.h"
#include "tests/EpcTestSupport.h"

using namespace EpcTest;

namespace {

// Per picture: the picture shown and the tint, or the pen of each segment.
QStringList Looks(const EPCGraphicsScene& scene, int* lit)
{
    QStringList looks;
    for (auto it = scene.GetViews().constBegin(); it != scene.GetViews().constEnd(); ++it) {
        QString look = it.key();
        if (const auto* flow = dynamic_cast<const EPCFlowView*>(it.value())) {
            for (const LineItem* segment : flow->GetSegments()) {
                const QPen pen = segment->pen();
                look += QString(" %1/%2/%3").arg(pen.color().name()).arg(pen.widthF()).arg(int(pen.style()));
                *lit += pen.widthF() > 3;
            }
        } else {
            look += ' ' + QString::number(it.value()->pixmap().cacheKey());
            const QGraphicsEffect* tint = it.value()->graphicsEffect();
            look += tint && tint->isEnabled() ? " tinted" : "";
        }
        looks << look;
    }
    return looks;
}

// The looks that differ between two scenes, as text.
std::string Differences(const QStringList& a, const QStringList& b)
{
    QStringList differ;
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        if (a.value(i) != b.value(i))
            differ << a.value(i) + " <> " + b.value(i);
    }
    return differ.join('\n').toStdString();
}

class EpcRedrawBatch : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        batched = std::make_unique<EPCGraphicsScene>(nullptr);
        immediate = std::make_unique<EPCGraphicsScene>(nullptr);
        QObject::connect(CallsModel::GetInstance(), &CallsModel::CallsExecuted, batched.get(),
                         [this](int id, const QString& argument) {
            batched->ActivateEPCEvent(id, argument);
            EPCRedrawBatch::SetEnabled(false);
            immediate->ActivateEPCEvent(id, argument);
            EPCRedrawBatch::SetEnabled(true);
        });
    }
    void TearDown() override
    {
        EPCRedrawBatch::SetEnabled(true);
        ProgramTest::TearDown();
    }

    std::unique_ptr<EPCGraphicsScene> batched;
    std::unique_ptr<EPCGraphicsScene> immediate;
};

struct Step
{
    const char* function;
    QStringList arguments;
    bool dim; // dimming switched on before the step
};

} // namespace

TEST_F(EpcRedrawBatch, StepsShowWhatRedrawingAtEveryArrivalShows)
{
    const Step steps[] = {
        { "glEnable", { "GL_LIGHTING" }, false },
        { "glBegin", { "GL_TRIANGLES" }, false },
        { "glColor4f", { "1", "0", "0", "1" }, false },
        { "glNormal3f", { "0", "0", "1" }, false },
        { "glVertex4f", { "-0.8", "-0.7", "0", "1" }, false },
        { "glVertex4f", { "0.8", "-0.7", "0", "1" }, true },
        { "glEnd", {}, true },
        { "glDisable", { "GL_LIGHTING" }, false },
        { "glEnable", { "GL_FOG" }, false },
        { "glBegin", { "GL_LINES" }, false },
        { "glVertex4f", { "0", "0", "0", "1" }, false },
        { "glEnd", {}, false },
        { "glClearColor", { "0", "0", "0", "1" }, false },
    };
    CallsModel* model = CallsModel::GetInstance();
    for (const Step& step : steps) {
        if (step.dim) {
            batched->DimInactive();
            immediate->DimInactive();
        } else if (batched->IsDimInactive()) {
            batched->UndimInactive();
            immediate->UndimInactive();
        }
        CallsTest::Append(step.function, step.arguments);
        model->Next(model->Count() - 1);
        int lit = 0;
        int litToo = 0;
        EXPECT_EQ(Differences(Looks(*batched, &lit), Looks(*immediate, &litToo)), "") << step.function;
        EXPECT_GT(lit, 0) << step.function;
    }
    // A stop darkens the last path in both ways alike.
    for (EPCGraphicsScene* scene : { batched.get(), immediate.get() }) {
        EPCRedrawBatch::SetEnabled(scene == batched.get());
        scene->DeactivateLastExecutedEvent();
        scene->SetLastExecutedEvent(nullptr);
    }
    int lit = 0;
    int litToo = 0;
    EXPECT_EQ(Differences(Looks(*batched, &lit), Looks(*immediate, &litToo)), "");
    EXPECT_EQ(lit, 0);
}

// Centring an event sets the view's transformation at once; it must end
// where fitting the event into the view and scaling by 0.1 ends, from any
// zoom, for any event, in a view of any size.
TEST(EpcFocus, EndsWhereFittingAndScalingEnd)
{
    struct Row
    {
        const char* event;
        qreal zoom; // applied to both views first
        QSize size;
        bool newPicture; // the event shows a picture of another outline first
    };
    const Row rows[] = {
        { "glVertex", 1, { 400, 300 }, false },       // from the start
        { "glVertex", 1, { 400, 300 }, false },       // again, centred already
        { "glBegin", 1.1, { 400, 300 }, false },      // zoomed in
        { "glClearColor", 0.9, { 640, 200 }, false }, // zoomed out, wide
        { "glVertex", 3, { 150, 500 }, false },       // zoomed far in, tall
        { "glEnd", 1, { 3, 3 }, false },              // a view of almost nothing
        { "glVertex", 1, { 400, 300 }, true },        // another picture
    };
    QPixmap other(300, 40);
    other.fill(Qt::transparent);
    QPainter(&other).fillRect(10, 5, 200, 20, Qt::red);
    // The scene goes with the parent; the views stand alone, like the plain
    // one, so that both have the same viewport.
    QWidget parent;
    std::unique_ptr<EPCGraphicsView> view(new EPCGraphicsView(&parent));
    view->setParent(nullptr);
    QGraphicsView plain(view->scene());
    for (QGraphicsView* each : { static_cast<QGraphicsView*>(view.get()), &plain }) {
        each->setAttribute(Qt::WA_DontShowOnScreen);
        each->show();
    }
    plain.setTransform(view->transform());
    for (const Row& row : rows) {
        QGraphicsItem* event = EPCGraphicsScene::Instance(nullptr)->FindEventView(row.event);
        ASSERT_NE(event, nullptr) << row.event;
        if (row.newPicture)
            static_cast<QGraphicsPixmapItem*>(event)->setPixmap(other);
        for (QGraphicsView* each : { static_cast<QGraphicsView*>(view.get()), &plain }) {
            each->resize(row.size);
            QCoreApplication::sendPostedEvents();
            each->scale(row.zoom, row.zoom);
        }
        view->FocusEpcEvent(event);
        plain.fitInView(event, Qt::KeepAspectRatio);
        plain.scale(0.1, 0.1);
        EXPECT_EQ(view->transform(), plain.transform()) << row.event;
        EXPECT_EQ(view->horizontalScrollBar()->value(), plain.horizontalScrollBar()->value()) << row.event;
        EXPECT_EQ(view->verticalScrollBar()->value(), plain.verticalScrollBar()->value()) << row.event;
    }
}

namespace {

QImage Opaque(const QPixmap& picture)
{
    return picture.toImage().convertToFormat(QImage::Format_RGB32);
}

// The number of pixels in which two pictures of one size differ; pictures of
// different sizes have no such number.
std::optional<int> Differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return std::nullopt;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

} // namespace

// The diagram's view draws only the pictures in the area each repaint
// exposes, on top of what earlier repaints left. After every step the
// screen must show what a fresh drawing of the whole view shows, and the
// view's drawing must be what the scene's own drawing (a plain view) shows.
TEST_F(ProgramTest, EpcViewScreenAfterEachStepIsAFreshDrawing)
{
    struct Row
    {
        const char* function;
        QStringList arguments;
        qreal zoom;  // applied after the step
        bool dim;    // dimming switched on before the step
        bool centre; // the view centres the step's event
    };
    const Row rows[] = {
        { "glBegin", { "GL_TRIANGLES" }, 1, false, true },
        { "glColor4f", { "1", "0", "0", "1" }, 1, false, true },
        { "glVertex4f", { "0", "0", "0", "1" }, 1, false, true },
        { "glVertex4f", { "1", "0", "0", "1" }, 1, false, false },
        { "glEnd", {}, 0.5, true, false },
        { "glEnable", { "GL_FOG" }, 1, true, true },
        { "glEnable", { "GL_LIGHTING" }, 3, false, true },
        { "glClearColor", { "0", "0", "0", "1" }, 1, false, false },
    };
    QWidget window;
    window.resize(420, 330);
    auto* view = new EPCGraphicsView(&window);
    view->resize(window.size());
    EPCGraphicsScene* scene = EPCGraphicsScene::Instance(nullptr);
    QObject::connect(CallsModel::GetInstance(), &CallsModel::CallsExecuted, scene,
                     [scene](int id, const QString& argument) { scene->ActivateEPCEvent(id, argument); });
    QGraphicsView plain(scene);
    plain.setAttribute(Qt::WA_DontShowOnScreen);
    plain.resize(view->size());
    plain.show();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CallsModel* model = CallsModel::GetInstance();
    for (const Row& row : rows) {
        if (row.dim && !scene->IsDimInactive())
            scene->DimInactive();
        else if (!row.dim && scene->IsDimInactive())
            scene->UndimInactive();
        CallsTest::Append(row.function, row.arguments);
        model->Next(model->Count() - 1);
        if (row.centre)
            view->ViewSource();
        view->scale(row.zoom, row.zoom);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        const QPoint at = view->viewport()->mapTo(&window, QPoint());
        const QSize size = view->viewport()->size();
        auto onScreen = [&] {
            return Opaque(window.screen()->grabWindow(window.winId(), at.x(), at.y(), size.width(), size.height()));
        };
        const QImage screen = onScreen();
        // A fresh drawing of the whole view on the same device: a dashed
        // route that runs off a smaller device starts its dashes elsewhere.
        view->viewport()->repaint();
        const QImage fresh = onScreen();
        plain.setTransform(view->transform());
        plain.horizontalScrollBar()->setValue(view->horizontalScrollBar()->value());
        plain.verticalScrollBar()->setValue(view->verticalScrollBar()->value());
        ASSERT_EQ(plain.viewport()->size(), size);
        const std::optional<int> onTheScreen = Differing(screen, fresh);
        ASSERT_TRUE(onTheScreen) << row.function;
        EXPECT_EQ(*onTheScreen, 0) << row.function;
        const std::optional<int> inTheView = Differing(Opaque(plain.viewport()->grab()),
                                                       Opaque(view->viewport()->grab()));
        ASSERT_TRUE(inTheView) << row.function;
        EXPECT_EQ(*inTheView, 0) << row.function;
        QSet<QRgb> colours;
        for (int y = 0; y < fresh.height() && colours.size() <= 8; y += 3)
            for (int x = 0; x < fresh.width(); x += 3)
                colours.insert(fresh.pixel(x, y));
        EXPECT_GT(colours.size(), 8) << row.function;
    }
}

// The tint and the caption that a fully lit node keeps drawn are what Qt's
// own colourize effect and text item draw: grey screened with red inside the
// node's outline, nothing around it, and the same glyphs, at every zoom.
TEST(EpcTint, DrawsWhatAColourizeEffectDraws)
{
    auto grab = [](bool own, qreal zoom) {
        QGraphicsScene scene(0, 0, 240, 120);
        auto* node = new QGraphicsPixmapItem(QPixmap(":/images/EPCEventRed"));
        scene.addItem(node);
        node->setPos(17, 13);
        QGraphicsTextItem* caption = own ? new EPCCaptionItem(node) : new QGraphicsTextItem(node);
        caption->setPlainText("glVertex");
        QGraphicsColorizeEffect* tint = own ? new EPCTintEffect(node) : new QGraphicsColorizeEffect;
        tint->setColor(Qt::red);
        node->setGraphicsEffect(tint);
        QGraphicsView view(&scene);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.resize(260, 140);
        view.scale(zoom, zoom);
        view.show();
        return Opaque(view.viewport()->grab());
    };
    for (const qreal zoom : { 1.0, 0.8 }) {
        const QImage reference = grab(false, zoom);
        EXPECT_EQ(reference.pixel(2, 2), QColor(Qt::white).rgb()) << zoom;
        const std::optional<int> differing = Differing(grab(true, zoom), reference);
        ASSERT_TRUE(differing) << zoom;
        EXPECT_EQ(*differing, 0) << zoom;
    }
}

// The diagram's scroll bars copy their earlier drawings: as the value moves
// back and forth, under the pointer and pressed, a copy must show what a
// plain scroll bar draws in the same state.
TEST(EpcScrollBar, CopiesShowWhatAPlainBarDraws)
{
    struct Row
    {
        bool vertical;
        int value;
        QPoint pointer; // (-1, -1): not over the bar
        bool press;     // the left button is down at the pointer
    };
    const QPoint away(-1, -1);
    const Row rows[] = {
        { false, 10, away, false },        // near the start
        { false, 700, away, false },       // moved on
        { false, 10, away, false },        // back, as drawn before
        { false, 700, { 5, 7 }, false },   // under the pointer
        { false, 700, away, false },       // the pointer gone
        { false, 300, { 317, 7 }, true },  // pressed
        { false, 300, { 317, 7 }, false }, // released
        { true, 0, away, false },          // vertical, at the start
        { true, 1000, away, false },       // at the end
        { true, 0, { 7, 100 }, false },    // under the pointer
        { true, 0, away, false },          // the pointer gone
        { true, 1000, away, false },       // at the end again
    };
    QScrollBar plain[2] = { QScrollBar(Qt::Horizontal), QScrollBar(Qt::Vertical) };
    EPCScrollBar ours[2] = { EPCScrollBar(Qt::Horizontal, nullptr), EPCScrollBar(Qt::Vertical, nullptr) };
    for (int i = 0; i < 2; ++i) {
        for (QScrollBar* bar : { &plain[i], static_cast<QScrollBar*>(&ours[i]) }) {
            bar->setAttribute(Qt::WA_DontShowOnScreen);
            bar->resize(i ? QSize(14, 194) : QSize(324, 14));
            bar->setRange(0, 1000);
            bar->setPageStep(100);
            bar->show();
        }
    }
    bool pressed = false;
    for (const Row& row : rows) {
        for (QScrollBar* bar : { &plain[row.vertical], static_cast<QScrollBar*>(&ours[row.vertical]) }) {
            bar->setValue(row.value);
            QHoverEvent hover(row.pointer == away ? QEvent::HoverLeave : QEvent::HoverMove, row.pointer, away);
            QCoreApplication::sendEvent(bar, &hover);
            if (row.press)
                QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, row.pointer);
            else if (pressed)
                QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, row.pointer);
        }
        pressed = row.press;
        const QImage reference = Opaque(plain[row.vertical].grab());
        const std::optional<int> differing = Differing(Opaque(ours[row.vertical].grab()), reference);
        ASSERT_TRUE(differing) << row.value;
        EXPECT_EQ(*differing, 0) << row.value;
        EXPECT_EQ(ours[row.vertical].value(), plain[row.vertical].value()) << row.value;
    }
    EXPECT_TRUE(ours[0].KeepsDrawings());
    EXPECT_TRUE(ours[1].KeepsDrawings());
}

// The painter's transformation, pen, brush, hints, opacity, font and clipping, as text.
std::string StateOf(const QPainter& p)
{
    QString text;
    QDebug(&text) << p.transform() << p.pen() << p.brush() << int(p.renderHints()) << p.opacity() << p.font()
                  << p.hasClipping() << p.clipRegion();
    return text.toStdString();
}

// The view draws pictures, captions, lines and the tint without saving the painter: each leaves it as it found it,
// but for what the view gives back after it: a picture the smooth-pixmap hint, which it sets by its transformation
// mode, a line the pen of its last stroke. The painter starts with those, so that nothing may change.
TEST(EpcViewPainting, ItemsLeaveThePainterAsTheyFoundIt)
{
    EPCGraphicsScene scene(nullptr);
    auto* node = static_cast<EPCNodeView*>(scene.GetViews().value("glVertex"));
    const EPCFlowView* flow = nullptr;
    for (const EPCViewItem* each : scene.GetViews())
        if (!flow && dynamic_cast<const EPCFlowView*>(each) && static_cast<const EPCFlowView*>(each)->GetLabel())
            flow = static_cast<const EPCFlowView*>(each);
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(dynamic_cast<ArrowLineItem*>(flow->GetSegments().last()), nullptr);
    auto* arrow = static_cast<ArrowLineItem*>(flow->GetSegments().last());
    node->GetEffect()->setEnabled(true);
    const struct
    {
        const char* kind;
        QGraphicsItem* item;
        const QGraphicsLineItem* lastStroke;
    } rows[] = {
        { "event", node, nullptr },
        { "connector", scene.GetViews().value("CheckBetweenXorBranch"), nullptr },
        { "caption", node->GetTextItem(), nullptr },
        { "label", flow->GetLabel(), nullptr },
        { "tint", nullptr, nullptr },
        { "segment", flow->GetSegments().first(), flow->GetSegments().first() },
        { "arrow", arrow, arrow->GetHeadStroke2() },
        { "head", arrow->GetHeadStroke1(), arrow->GetHeadStroke1() },
    };
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    for (const auto& row : rows) {
        QPainter painter(&image);
        painter.setTransform(QTransform(0.7, 0, 0, 0.7, 12.25, 8.5));
        painter.setPen(row.lastStroke ? row.lastStroke->pen() : QPen(Qt::green, 2));
        painter.setBrush(Qt::yellow);
        painter.setOpacity(0.8);
        painter.setFont(QFont("Serif", 9));
        painter.setClipRect(5, 5, 250, 150);
        const auto* picture = dynamic_cast<const QGraphicsPixmapItem*>(row.item);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform,
                              !picture || picture->transformationMode() == Qt::SmoothTransformation);
        const std::string before = StateOf(painter);
        QStyleOptionGraphicsItem option;
        option.exposedRect = row.item ? row.item->boundingRect() : QRectF();
        for (int i = 0; i < 2; ++i) { // a caption or the tint makes its picture, then copies it
            if (row.item)
                row.item->paint(&painter, &option, nullptr);
            else
                static_cast<EPCTintEffect*>(node->GetEffect())->Paint(&painter);
        }
        EXPECT_EQ(StateOf(painter), before) << row.kind;
    }
}
