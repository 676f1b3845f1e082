// The geometry of the diagram's flows: route texts, explicit routes laid from
// either end, the four automatic routes, arrow heads and captions.

#include <QGraphicsTextItem>

#include "epc/EPCFlowView.h"
#include "epc/LineItem.h"
#include "tests/EpcTestSupport.h"

using namespace EpcTest;

namespace {

using Points = std::vector<QPointF>;

// The route's points: each segment's start, then the last one's end.
Points RouteOf(const EPCFlowView& view)
{
    Points points;
    for (const LineItem* segment : view.GetSegments())
        points.push_back(segment->line().p1());
    if (!view.GetSegments().isEmpty())
        points.push_back(view.GetSegments().last()->line().p2());
    return points;
}

void ExpectPoints(const Points& actual, const Points& expected, const std::string& context)
{
    ASSERT_EQ(actual.size(), expected.size()) << context;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x(), expected[i].x(), 0.01) << context << " point " << i;
        EXPECT_NEAR(actual[i].y(), expected[i].y(), 0.01) << context << " point " << i;
    }
}

// Two node pictures at the given places and a flow between them.
struct Ends
{
    Ends(QPointF a, QPointF b, QSizeF bSize = QSizeF(200, 80), const char* begin = nullptr)
        : flow(g.Flow(g.Add<EPCFunctionModel>(), g.Add<EPCFunctionModel>(), begin))
        , start(nullptr, 200, 80)
        , end(nullptr, int(bSize.width()), int(bSize.height()))
    {
        start.setPos(a);
        end.setPos(b);
    }
    Graph g;
    EPCFlowModel* flow;
    RecordingView start;
    RecordingView end;
    QGraphicsPixmapItem root;
};

EpcPathSpec Path(const char* text, double out = 0.5, double in = 0.5)
{
    EpcPathSpec path;
    EPCGraphicsScene::ParsePaths(QString::fromLatin1(text), &path);
    path.m_OutOffset = out;
    path.m_InOffset = in;
    return path;
}

} // namespace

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
        // What no scheme holds: unknown words and lone words lay nothing.
        { "sideways:5:up:9:down", 0, { { 9, 0 } } },
        { "", 0, {} },
    };
    for (const auto& row : rows) {
        EpcPathSpec path;
        path.m_OutOffset = 0.3;
        path.m_InOffset = 0.7;
        path.m_Segments.resize(5);
        EPCGraphicsScene::ParsePaths(QString::fromLatin1(row.text), &path);
        EXPECT_EQ(path.m_Kind, row.kind) << row.text;
        Legs legs;
        for (const EpcPathSegment& segment : path.m_Segments)
            legs.push_back({ segment.m_Length, segment.m_Direction });
        EXPECT_EQ(legs, row.legs) << row.text;
        EXPECT_EQ(path.m_OutOffset, 0.3);
        EXPECT_EQ(path.m_InOffset, 0.7);
    }
}

TEST(EpcRoutes, AutomaticRoutesKeepTheirFormulas)
{
    const QPointF a(1000, 1000);
    const struct
    {
        const char* kind;
        QPointF b;
        QSizeF bSize;
        Points route;
    } rows[] = {
        { "auto_ver_to_ver", { 1005, 1400 }, { 200, 80 }, { { 1060, 1080 }, { 1060, 1400 } } },
        { "auto_ver_to_ver", { 1600, 1005 }, { 200, 80 }, { { 1100, 1000 }, { 1100, 900 }, { 1660, 900 }, { 1660, 1005 } } },
        { "auto_ver_to_ver", { 1600, 1400 }, { 200, 80 }, { { 1140, 1080 }, { 1140, 1240 }, { 1660, 1240 }, { 1660, 1400 } } },
        { "auto_ver_to_ver", { 1010, 1400 }, { 200, 80 }, { { 1140, 1080 }, { 1140, 1240 }, { 1070, 1240 }, { 1070, 1400 } } },
        { "auto_hor_to_hor", { 1005, 1400 }, { 200, 80 },
          { { 1200, 1000 }, { 1533.333, 1000 }, { 1533.333, 1424 }, { 1205, 1424 } } },
        { "auto_hor_to_hor", { 1600, 1400 }, { 80, 80 }, { { 1200, 1056 }, { 1340, 1056 }, { 1340, 1424 }, { 1600, 1424 } } },
        { "auto_hor_to_ver", { 1600, 1400 }, { 200, 80 }, { { 1200, 1056 }, { 1660, 1056 }, { 1660, 1400 } } },
        { "auto_ver_to_hor", { 400, 600 }, { 200, 80 }, { { 1060, 1000 }, { 1060, 624 }, { 600, 624 } } },
        // Two pictures 9.5 apart stand in one column.
        { "auto_ver_to_ver", { 1009.5, 1400 }, { 200, 80 }, { { 1060, 1080 }, { 1060, 1400 } } },
    };
    for (const auto& row : rows) {
        Ends ends(a, row.b, row.bSize);
        EPCControlFlowView view(ends.flow, &ends.root, Path(row.kind, 0.3, 0.7), &ends.start, &ends.end);
        const std::string context = std::string(row.kind) + " to " + std::to_string(row.b.x());
        ExpectPoints(RouteOf(view), row.route, context);
        ASSERT_FALSE(view.GetSegments().isEmpty());
        EXPECT_NE(dynamic_cast<ArrowLineItem*>(view.GetSegments().last()), nullptr) << context;
    }
}

TEST(EpcRoutes, ExplicitRoutesAreLaidFromTheEndThatIsGiven)
{
    Ends fromStart(QPointF(0, 0), QPointF(0, 0));
    EPCControlFlowView forwards(fromStart.flow, &fromStart.root, Path("down:100:right:50", 0.5, 0.3),
                                &fromStart.start, nullptr);
    ExpectPoints(RouteOf(forwards), { { 60, 80 }, { 60, 180 }, { 110, 180 } }, "from the start");
    EXPECT_EQ(forwards.GetLastLine(), QPointF(110, 180));

    Ends fromEnd(QPointF(0, 0), QPointF(1000, 1000));
    EPCControlFlowView backwards(fromEnd.flow, &fromEnd.root, Path("right:50:up:100", 0.3), nullptr, &fromEnd.end);
    ExpectPoints(RouteOf(backwards), { { 1010, 1180 }, { 1060, 1180 }, { 1060, 1080 } }, "from the end");
    EXPECT_EQ(backwards.GetFirstLine(), QPointF(1010, 1180));
    EXPECT_NE(dynamic_cast<ArrowLineItem*>(backwards.GetSegments().last()), nullptr);

    // Both ends given: the route laid back from the end, then the one laid
    // from the start, two arrows in all.
    Ends both(QPointF(0, 0), QPointF(300, 0));
    EPCControlFlowView twice(both.flow, &both.root, Path("right:100"), &both.start, &both.end);
    ASSERT_EQ(twice.GetSegments().size(), 2);
    EXPECT_EQ(twice.GetSegments()[0]->line(), QLineF(200, 40, 300, 40));
    EXPECT_EQ(twice.GetSegments()[1]->line(), QLineF(200, 40, 300, 40));
}

TEST(EpcRoutes, ArrowHeadsPointAlongTheirSegmentAndStaySolid)
{
    const struct
    {
        QLineF line;
        QLineF stroke1, stroke2;
    } rows[] = {
        { { 0, 0, 100, 0 }, { 90, -10, 100, 0 }, { 90, 10, 100, 0 } },
        { { 100, 0, 0, 0 }, { 10, -10, 0, 0 }, { 10, 10, 0, 0 } },
        { { 0, 100, 0, 0 }, { -10, 10, 0, 0 }, { 10, 10, 0, 0 } },
        { { 0, 0, 0, 100 }, { -10, 90, 0, 100 }, { 10, 90, 0, 100 } },
        // Slanted or empty: no head.
        { { 0, 0, 50, 50 }, {}, {} },
        { { 5, 5, 5, 5 }, {}, {} },
    };
    for (const auto& row : rows) {
        QGraphicsPixmapItem parent;
        ArrowLineItem* arrow = new ArrowLineItem(&parent);
        arrow->setLine(row.line);
        EXPECT_EQ(arrow->GetHeadStroke1()->line(), row.stroke1) << row.line.x2() << "," << row.line.y2();
        EXPECT_EQ(arrow->GetHeadStroke2()->line(), row.stroke2) << row.line.x2() << "," << row.line.y2();
        // The strokes are the arrow's siblings.
        EXPECT_EQ(arrow->GetHeadStroke1()->parentItem(), &parent);
        EXPECT_EQ(parent.childItems().size(), 3);
    }
    QGraphicsPixmapItem parent;
    ArrowLineItem* arrow = new ArrowLineItem(&parent);
    arrow->setPen(QPen(QBrush(Qt::magenta), 6, Qt::DashLine));
    EXPECT_EQ(arrow->pen().style(), Qt::DashLine);
    EXPECT_EQ(arrow->GetHeadStroke2()->pen(), QPen(QBrush(Qt::magenta), 6, Qt::SolidLine));
    // Deleting the arrow leaves its strokes to the parent.
    delete arrow;
    EXPECT_EQ(parent.childItems().size(), 2);

    // Segments and strokes bound their stroke as a plain line item does.
    for (const QLineF& line : { QLineF(0, 0, 100, 0), QLineF(5, 90, 5, -10), QLineF(90, 10, 100, 0) }) {
        for (const QPen& pen : { QPen(QBrush(Qt::red), 6, Qt::DashLine), QPen(QBrush(Qt::red), 3),
                                 QPen(QBrush(Qt::red), 4, Qt::SolidLine, Qt::FlatCap) }) {
            QGraphicsLineItem plain(line);
            plain.setPen(pen);
            const QRectF expected = plain.boundingRect();
            const QRectF actual = LineStrokeBounds(line, pen);
            for (const auto& edge : { std::make_pair(actual.left(), expected.left()),
                                      std::make_pair(actual.right(), expected.right()),
                                      std::make_pair(actual.top(), expected.top()),
                                      std::make_pair(actual.bottom(), expected.bottom()) })
                EXPECT_NEAR(edge.first, edge.second, 1e-6) << line.x2() << " cap " << pen.capStyle();
        }
    }
}

TEST(EpcRoutes, CaptionsSitBesideTheFirstSegmentAndPensFollowTheState)
{
    const struct
    {
        const char* path;
        QPointF offset; // from the route's start; w is the caption's width
        double widthFactor;
    } rows[] = {
        { "right:100", { 20, -50 }, 0 },
        { "left:100", { -20, -50 }, -1 },
        { "up:100", { 0, -75 }, -0.5 },
        { "down:100", { 0, 50 }, -0.5 },
    };
    for (const auto& row : rows) {
        Ends ends(QPointF(500, 500), QPointF(0, 0), QSizeF(200, 80), "Points,_lines_or_polygons");
        EPCInformationFlowView view(ends.flow, &ends.root, Path(row.path), &ends.start, nullptr);
        QGraphicsTextItem* label = view.GetLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->toPlainText(), QStringLiteral("Points, lines or polygons"));
        EXPECT_EQ(label->font().pointSize(), 20);
        const QPointF start = view.GetFirstLine();
        const QPointF expected = start + row.offset + QPointF(row.widthFactor * label->boundingRect().width(), 0);
        EXPECT_EQ(label->pos(), expected) << row.path;
    }

    Ends ends(QPointF(0, 0), QPointF(0, 0));
    EPCControlFlowView control(ends.flow, &ends.root, Path("down:10:right:10"), &ends.start, nullptr);
    EXPECT_EQ(control.GetLabel(), nullptr);
    const struct
    {
        bool active;
        QVector<int> marks;
        QColor colour;
        int width;
    } pens[] = {
        { false, { 0 }, Qt::black, 3 }, { true, { 0, 0 }, Qt::red, 6 }, { true, { 1 }, Qt::blue, 6 },
        { true, {}, Qt::blue, 6 },      { true, { 1, 0 }, Qt::magenta, 6 },
    };
    for (const auto& pen : pens) {
        EPCState state;
        state.SetMarks(pen.marks);
        if (pen.active)
            state.SetActive();
        ends.flow->SetState(state);
        control.UpdateView();
        for (const LineItem* segment : control.GetSegments()) {
            EXPECT_EQ(segment->pen().color(), pen.colour) << pen.marks.size();
            EXPECT_EQ(segment->pen().width(), pen.width);
            EXPECT_EQ(segment->pen().style(), Qt::SolidLine);
        }
    }
}
