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
    return dynamic_cast<ArrowLineItem*>(view.GetSegments().value(view.GetSegments().size() - 1))
        && std::equal(points.begin(), points.end(), expected.begin(), expected.end(),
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
    void UpdateView() override {}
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

// A route text gives its kind and, for an explicit route, its legs; the offsets stay as they were, and the legs of
// an earlier text go.
TEST(EpcRoutes, RouteTextsParseIntoKindsAndLegs)
{
    using Legs = std::vector<std::pair<int, int>>; // length, direction
    const struct
    {
        const char* text;
        int kind;
        Legs legs;
    } rows[] = {
        { "up:100", 0, { { 100, 0 } } },
        { "right:40:down:60:right:30", 0, { { 40, 2 }, { 60, 1 }, { 30, 2 } } },
        { "left:7", 0, { { 7, 3 } } },
        { "right:abc", 0, { { 0, 2 } } },
        { "auto_ver_to_hor", 1, {} },
        { "auto_hor_to_ver", 2, {} },
        { "auto_hor_to_hor:x", 3, {} },
        { "auto_ver_to_ver", 4, {} },
        { "sideways:5:up:9:down", 0, { { 9, 0 } } },
        { "", 0, {} },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EpcPathSpec path { 0, 0.3, 0.7, QVector<EpcPathSegment>(5) };
        EPCGraphicsScene::ParsePaths(row.text, &path);
        Legs legs;
        for (const EpcPathSegment& segment : path.m_Segments)
            legs.push_back({ segment.m_Length, segment.m_Direction });
        EXPECT_EQ(path.m_Kind, row.kind);
        EXPECT_EQ(legs, row.legs);
        EXPECT_EQ(path.m_OutOffset, 0.3);
        EXPECT_EQ(path.m_InOffset, 0.7);
    }
}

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
        { "auto_ver_to_ver", { 1010, 1400 }, 200, { { 1140, 1080 }, { 1140, 1240 }, { 1070, 1240 }, { 1070, 1400 } } },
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
                while (depth < 40 && qAlpha(picture.pixel(pixel)) < 128) {
                    pixel += side.inwards.toPoint();
                    ++depth;
                }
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
    EXPECT_EQ(arrow->GetHeadStroke1()->line(), QLineF(-10, 10, 0, 0));
    EXPECT_EQ(arrow->GetHeadStroke2()->line(), QLineF(10, 10, 0, 0));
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
    const QRectF bounds = LineStrokeBounds(line, plain.pen());
    const QRectF expected = plain.boundingRect();
    EXPECT_LT((bounds.topLeft() - expected.topLeft()).manhattanLength()
                  + (bounds.bottomRight() - expected.bottomRight()).manhattanLength(),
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
        EXPECT_EQ(label->toPlainText(), QStringLiteral("Points, lines or polygons"));
        EXPECT_EQ(label->font().pixelSize(), 27);
        const qreal width = label->boundingRect().width();
        EXPECT_EQ(label->pos(), view.GetFirstLine() + row.offset + QPointF(row.widthFactor * width, 0)) << row.path;
        EXPECT_EQ(view.GetSegments()[0]->pen(), QPen(QBrush(Qt::black), 3, Qt::DashLine));
    }
    Ends ends(QPointF(0, 0), QPointF(0, 0));
    EPCControlFlowView control(ends.flow, &ends.root, Path("down:10:sideways:5:right:10:up"), &ends.start,
                               nullptr); // junk skipped
    EXPECT_EQ(control.GetLabel(), nullptr);
    EXPECT_EQ(control.GetSegments().size(), 2);
    // Inactive black; active red when fully lit, blue with no lit mark, magenta when mixed.
    const struct
    {
        bool active;
        QVector<int> marks;
        QColor colour;
    } pens[] = {
        { false, { 0 }, Qt::black },     // inactive
        { true, { 0, 0 }, Qt::red },     // fully lit
        { true, { 1 }, Qt::blue },       // dimmed
        { true, {}, Qt::blue },          // without marks
        { true, { 1, 0 }, Qt::magenta }, // mixed
    };
    for (const auto& pen : pens) {
        ends.flow->GetState()->SetMarks(pen.marks);
        if (pen.active)
            ends.flow->GetState()->SetActive();
        else
            ends.flow->GetState()->SetInactive();
        control.UpdateView();
        for (const LineItem* segment : control.GetSegments())
            EXPECT_EQ(segment->pen(), QPen(QBrush(pen.colour), pen.active ? 6 : 3, Qt::SolidLine)) << pen.marks.size();
    }
}

// An explicit route runs from the picture given: forwards from the source at the in offset, backwards from the
// target at the out offset; with both given it is laid twice, back from the end and on from the start.
TEST(EpcRoutes, ExplicitRoutesAreLaidFromTheEndThatIsGiven)
{
    Ends fromStart(QPointF(0, 0), QPointF(0, 0));
    EPCControlFlowView forwards(fromStart.flow, &fromStart.root, Path("down:100:right:50", 0.3, 0.5), &fromStart.start,
                                nullptr);
    EXPECT_TRUE(RunsThrough(forwards, { { 100, 80 }, { 100, 180 }, { 150, 180 } }));
    EXPECT_EQ(forwards.GetLastLine(), QPointF(150, 180));

    Ends fromEnd(QPointF(0, 0), QPointF(1000, 1000));
    EPCControlFlowView backwards(fromEnd.flow, &fromEnd.root, Path("right:50:up:100", 0.3, 0.5), nullptr, &fromEnd.end);
    EXPECT_TRUE(RunsThrough(backwards, { { 1010, 1180 }, { 1060, 1180 }, { 1060, 1080 } }));
    EXPECT_EQ(backwards.GetFirstLine(), QPointF(1010, 1180));

    Ends both(QPointF(0, 0), QPointF(300, 0));
    EPCControlFlowView twice(both.flow, &both.root, Path("right:100"), &both.start, &both.end);
    ASSERT_EQ(twice.GetSegments().size(), 2);
    EXPECT_EQ(twice.GetSegments()[0]->line(), QLineF(200, 40, 300, 40));
    EXPECT_EQ(twice.GetSegments()[1]->line(), QLineF(200, 40, 300, 40));
}

// The head's two strokes run back from the tip of a straight segment, ten along each axis, on the side the segment
// comes from; a slanted or empty segment has none.
TEST(EpcRoutes, ArrowHeadsPointAlongTheirSegment)
{
    const struct
    {
        QLineF line;
        QLineF stroke1;
        QLineF stroke2;
    } rows[] = {
        { { 0, 0, 100, 0 }, { 90, -10, 100, 0 }, { 90, 10, 100, 0 } },
        { { 100, 0, 0, 0 }, { 10, -10, 0, 0 }, { 10, 10, 0, 0 } },
        { { 0, 100, 0, 0 }, { -10, 10, 0, 0 }, { 10, 10, 0, 0 } },
        { { 0, 0, 0, 100 }, { -10, 90, 0, 100 }, { 10, 90, 0, 100 } },
        { { 0, 0, 50, 50 }, {}, {} },
        { { 5, 5, 5, 5 }, {}, {} },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.line.x1() << "," << row.line.y1() << " to " << row.line.x2() << ","
                                        << row.line.y2());
        QGraphicsPixmapItem parent;
        ArrowLineItem arrow(&parent);
        arrow.setLine(row.line);
        EXPECT_EQ(arrow.GetHeadStroke1()->line(), row.stroke1);
        EXPECT_EQ(arrow.GetHeadStroke2()->line(), row.stroke2);
        EXPECT_EQ(arrow.GetHeadStroke1()->parentItem(), &parent);
    }
}

// A segment's bounds are those of a plain line item with its pen, for lines along either axis and slanted, and for
// dashed, solid and flat-capped pens.
TEST(EpcRoutes, SegmentsBoundTheirStrokeAsAPlainLineItemDoes)
{
    const QLineF lines[] = { QLineF(0, 0, 100, 0), QLineF(5, 90, 5, -10), QLineF(90, 10, 100, 0) };
    const QPen pens[] = { QPen(QBrush(Qt::red), 6, Qt::DashLine), QPen(QBrush(Qt::red), 3),
                          QPen(QBrush(Qt::red), 4, Qt::SolidLine, Qt::FlatCap) };
    for (const QLineF& line : lines) {
        for (const QPen& pen : pens) {
            SCOPED_TRACE(testing::Message() << line.x2() << "," << line.y2() << " cap " << pen.capStyle());
            QGraphicsLineItem plain(line);
            plain.setPen(pen);
            const QRectF expected = plain.boundingRect();
            const QRectF bounds = LineStrokeBounds(line, pen);
            EXPECT_NEAR(bounds.left(), expected.left(), 1e-6);
            EXPECT_NEAR(bounds.right(), expected.right(), 1e-6);
            EXPECT_NEAR(bounds.top(), expected.top(), 1e-6);
            EXPECT_NEAR(bounds.bottom(), expected.bottom(), 1e-6);
        }
    }
}
