// The geometry of the diagram's flows: routes, arrow heads, captions and pens.

#include <algorithm>

#include <QGraphicsTextItem>
#include <QImage>

#include "epc/EPCConnectorBody.h"
#include "epc/EPCFlowView.h"
#include "epc/LineItem.h"
#include "tests/EpcTestSupport.h"

using namespace EpcTest;

namespace {

using Points = std::vector<QPointF>;

// Whether the route runs through the points (each segment's start, then the last one's end) within
// 0.01 and ends in an arrow.
bool RunsThrough(const EPCFlowView& view, const Points& expected)
{
    Points points;
    for (const LineItem* segment : view.GetSegments())
        points.push_back(segment->line().p1());
    points.push_back(view.GetLastLine());
    return dynamic_cast<ArrowLineItem*>(view.GetSegments().value(view.GetSegments().size() - 1)) &&
        std::equal(points.begin(), points.end(), expected.begin(), expected.end(),
                   [](QPointF a, QPointF b) { return QLineF(a, b).length() < 0.01; });
}

// A blank picture of the width by 80 at the position.
struct BlankView : EPCViewItem
{
    BlankView(QPointF at, int width)
        : EPCViewItem(nullptr)
    {
        setPixmap(QPixmap(width, 80));
        setPos(at);
    }
    void UpdateView() override { }
};

// A flow between two pictures: A (200x80) at a, B of the given width at b.
struct Ends
{
    Ends(QPointF a, QPointF b, int bWidth = 200, const char* begin = nullptr)
        : flow(g.Flow(g.Add<EPCFunctionModel>(), g.Add<EPCFunctionModel>(), begin))
        , start(a, 200)
        , end(b, bWidth)
    {
    }
    Graph g;
    EPCFlowModel* flow;
    BlankView start, end;
    QGraphicsPixmapItem root;
};

EpcPathSpec Path(const char* text, double out = 0.5, double in = 0.5)
{
    EpcPathSpec path { 0, out, in, {} };
    EPCGraphicsScene::ParsePaths(text, &path);
    return path;
}

} // namespace

TEST(EpcRoutes, AutomaticRoutesKeepTheirFormulas)
{
    const struct
    {
        const char* kind;
        QPointF b;
        int bWidth;
        Points route;
    } autoRows[] = {
        { "auto_ver_to_ver", { 1005, 1400 }, 200, { { 1060, 1080 }, { 1060, 1400 } } },
        { "auto_ver_to_ver", { 1600, 1005 }, 200, { { 1100, 1000 }, { 1100, 900 }, { 1660, 900 }, { 1660, 1005 } } },
        { "auto_ver_to_ver", { 1600, 1400 }, 200, { { 1140, 1080 }, { 1140, 1240 }, { 1660, 1240 }, { 1660, 1400 } } },
        { "auto_ver_to_ver", { 1009.5, 1400 }, 200, { { 1060, 1080 }, { 1060, 1400 } } }, // 9.5 apart is one column
        { "auto_hor_to_hor",
          { 1005, 1400 },
          200,
          { { 1200, 1000 }, { 1533.333, 1000 }, { 1533.333, 1424 }, { 1205, 1424 } } },
        { "auto_hor_to_hor", { 1600, 1400 }, 80, { { 1200, 1056 }, { 1340, 1056 }, { 1340, 1424 }, { 1600, 1424 } } },
        { "auto_hor_to_ver", { 1600, 1400 }, 200, { { 1200, 1056 }, { 1660, 1056 }, { 1660, 1400 } } },
        { "auto_ver_to_hor", { 400, 600 }, 200, { { 1060, 1000 }, { 1060, 624 }, { 600, 624 } } },
    };
    for (const auto& row : autoRows) {
        Ends ends(QPointF(1000, 1000), row.b, row.bWidth);
        EPCControlFlowView view(ends.flow, &ends.root, Path(row.kind, 0.3, 0.7), &ends.start, &ends.end);
        EXPECT_TRUE(RunsThrough(view, row.route)) << row.kind << " to " << row.b.x();
    }
}

// On every side of each connector's picture, on the flat of its corner and on both slanted halves, the body's
// point for a route is where the route, coming straight in from that side, meets the picture's drawn pixels.
TEST(EpcRoutes, ConnectorBodyPointsLieOnTheDrawnDiamond)
{
    const QRectF frame(1000, 600, 80, 80);
    const struct
    {
        QPointF start, along, inwards;
    } sides[] = {
        { { 0, 0 }, { 0, 1 }, { 1, 0 } },
        { { 80, 0 }, { 0, 1 }, { -1, 0 } },
        { { 0, 0 }, { 1, 0 }, { 0, 1 } },
        { { 0, 80 }, { 1, 0 }, { 0, -1 } },
    };
    for (const char* name : { ":/images/EPCXor", ":/images/EPCOr", ":/images/EPCAnd" }) {
        const QImage picture(name);
        ASSERT_EQ(picture.size(), QSize(80, 80)) << name;
        for (const auto& side : sides)
            for (const double offset : { 0.08, 0.2, 0.35, 0.45, 0.5, 0.55, 0.65, 0.8, 0.92 }) {
                const QPointF onSide = side.start + side.along * 80 * offset;
                // The transparent pixels that the route passes before it meets the drawn outline.
                QPoint pixel(qMin(int(onSide.x()), 79), qMin(int(onSide.y()), 79));
                int depth = 0;
                while (depth < 40 && qAlpha(picture.pixel(pixel)) < 128)
                    pixel += side.inwards.toPoint(), ++depth;
                const QPointF body = EPCConnectorBodyPoint(frame, frame.topLeft() + onSide) - frame.topLeft();
                EXPECT_LT(QLineF(body, onSide + side.inwards * depth).length(), 1.5)
                    << name << " side " << &side - sides << " at " << offset << ": " << body.x() << "," << body.y()
                    << " for a drawn depth of " << depth;
            }
    }
}

TEST(EpcRoutes, ArrowHeadsCaptionsAndPens)
{
    // An arrow's head points along a straight segment, stays solid, and outlives it as its sibling.
    QGraphicsPixmapItem parent;
    ArrowLineItem* arrow = new ArrowLineItem(&parent);
    arrow->setLine({ 0, 100, 0, 0 });
    arrow->setPen(QPen(QBrush(Qt::magenta), 6, Qt::DashLine));
    EXPECT_TRUE(arrow->GetHeadStroke1()->line() == QLineF(-10, 10, 0, 0) &&
                arrow->GetHeadStroke2()->line() == QLineF(10, 10, 0, 0));
    EXPECT_EQ(arrow->GetHeadStroke2()->pen(), QPen(QBrush(Qt::magenta), 6, Qt::SolidLine));
    delete arrow;
    EXPECT_EQ(parent.childItems().size(), 2);
    ArrowLineItem slanted(&parent); // no head
    slanted.setLine({ 0, 0, 50, 50 });
    EXPECT_EQ(slanted.GetHeadStroke1()->line(), QLineF());
    // Segments bound their stroke as a plain line item does.
    const QLineF line(0, 0, 50, 50);
    QGraphicsLineItem plain(line);
    plain.setPen(QPen(QBrush(Qt::red), 6, Qt::DashLine));
    const QRectF bounds = LineStrokeBounds(line, plain.pen()), expected = plain.boundingRect();
    EXPECT_LT((bounds.topLeft() - expected.topLeft()).manhattanLength() +
                  (bounds.bottomRight() - expected.bottomRight()).manhattanLength(),
              1e-6);
    // A caption stands off the route's start, plus a factor of its width.
    const struct
    {
        const char* path;
        QPointF offset;
        double widthFactor;
    } rows[] = {
        { "right:100", { 20, -50 }, 0 },
        { "left:100", { -20, -50 }, -1 },
        { "up:100", { 0, -75 }, -0.5 },
        { "down:100", { 0, 50 }, -0.5 },
    };
    for (const auto& row : rows) {
        Ends ends(QPointF(500, 500), QPointF(0, 0), 200, "Points,_lines_or_polygons");
        EPCInformationFlowView view(ends.flow, &ends.root, Path(row.path), &ends.start, nullptr);
        QGraphicsTextItem* label = view.GetLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->toPlainText() == QStringLiteral("Points, lines or polygons") &&
                    label->font().pixelSize() == 27);
        const qreal width = label->boundingRect().width();
        EXPECT_EQ(label->pos(), view.GetFirstLine() + row.offset + QPointF(row.widthFactor * width, 0)) << row.path;
        EXPECT_EQ(view.GetSegments()[0]->pen(), QPen(QBrush(Qt::black), 3, Qt::DashLine));
    }
    Ends ends(QPointF(0, 0), QPointF(0, 0));
    EPCControlFlowView control(ends.flow, &ends.root, Path("down:10:sideways:5:right:10:up"), &ends.start,
                               nullptr); // junk skipped
    EXPECT_TRUE(control.GetLabel() == nullptr && control.GetSegments().size() == 2);
    // Inactive black; active red when fully lit, blue with no lit mark, magenta when mixed.
    const struct
    {
        bool active;
        QVector<int> marks;
        QColor colour;
    } pens[] = {
        { false, { 0 }, Qt::black }, { true, { 0, 0 }, Qt::red },     { true, { 1 }, Qt::blue },
        { true, {}, Qt::blue },      { true, { 1, 0 }, Qt::magenta },
    };
    for (const auto& pen : pens) {
        ends.flow->GetState()->SetMarks(pen.marks);
        pen.active ? ends.flow->GetState()->SetActive() : ends.flow->GetState()->SetInactive();
        control.UpdateView();
        for (const LineItem* segment : control.GetSegments())
            EXPECT_EQ(segment->pen(), QPen(QBrush(pen.colour), pen.active ? 6 : 3, Qt::SolidLine)) << pen.marks.size();
    }
}
