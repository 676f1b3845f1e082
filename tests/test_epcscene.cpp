// The scheme reader, the diagram's scene on small schemes of its own (bad links, aliases, no seed, no
// file), and the built-in diagram measured as the scene draws it.

#include <cmath>
#include <ostream>

#include <QDomDocument>
#include <QFile>
#include <QFontDatabase>
#include <QGraphicsColorizeEffect>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QtEndian>

#include "epc/EPCCaptions.h"
#include "epc/EPCConnectorViews.h"
#include "epc/EPCFlowView.h"
#include "epc/EPCNodeViews.h"
#include "epc/LineItem.h"
#include "program/EpcXmlItem.h"
#include "program/XmlHandler.h"
#include "tests/EpcTestSupport.h"

using namespace EpcTest;

namespace {

QString Link(const char* direction, const char* name, const char* paths)
{
    return QString("<next direction=\"%1\" name=\"%2\" paths=\"%3\"/>").arg(direction, name, paths);
}
QString Item(const char* name, const char* type, const QString& links = QString(), const char* extra = "")
{
    return QString("<item name=\"%1\" type=\"%2\" %3>%4</item>").arg(name, type, extra, links);
}
// A scene of its own, built from a scheme file of the working directory.
std::unique_ptr<EPCGraphicsScene> BuildScheme(const QStringList& items)
{
    CallsTest::WriteFile("scheme.xml",
                         ("<tarnel_scheme><item_list>" + items.join("") + "</item_list></tarnel_scheme>").toUtf8());
    return std::make_unique<EPCGraphicsScene>(nullptr, "scheme.xml");
}

// The gap between two boxes (a segment or a point is a flat one): 0 when they touch; negative, by the
// depth, when one runs into the other.
qreal Gap(const QRectF& a, const QRectF& b)
{
    const qreal dx = qMax(a.left() - b.right(), b.left() - a.right());
    const qreal dy = qMax(a.top() - b.bottom(), b.top() - a.bottom());
    return dx < 0 && dy < 0 ? qMax(dx, dy) : std::hypot(qMax(dx, 0.0), qMax(dy, 0.0));
}
// Whether the point touches an opaque pixel of a connector's picture, or lies on a node's rectangle's outline.
bool OnOutline(const QPointF& p, const EPCViewItem* view)
{
    const QPoint at = (p - view->pos()).toPoint();
    const QImage picture = view->pixmap().toImage();
    for (const QPoint& pixel : { at, at - QPoint(1, 0), at - QPoint(0, 1), at - QPoint(1, 1) })
        if (dynamic_cast<const EPCConnectorView*>(view) && picture.valid(pixel) && qAlpha(picture.pixel(pixel)) >= 128)
            return true;
    return !dynamic_cast<const EPCConnectorView*>(view) && qAbs(Gap(view->sceneBoundingRect(), QRectF(p, p))) < 0.5;
}

// The place of a font file's "head" table, or -1.
int HeadTable(const QByteArray& font)
{
    for (int table = 0; font.size() >= 12 && table < qFromBigEndian<quint16>(font.constData() + 4); ++table) {
        if (font.mid(12 + 16 * table, 4) == "head")
            return int(qFromBigEndian<quint32>(font.constData() + 12 + 16 * table + 8));
    }
    return -1;
}

// The revision that a built-in font file gives in its "head" table (16.16 fixed point after the table's version), as
// the diagram's fonts are described, with its whole number raised by `raised`; so the texts compared follow the
// files when the fonts are updated.
std::string BuiltInRevision(const QString& resource, int raised = 0)
{
    QFile file(resource);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(resource);
    const QByteArray font = file.readAll();
    const int head = HeadTable(font);
    EXPECT_GE(head, 0) << qPrintable(resource);
    if (head < 0 || font.size() < head + 8)
        return "no revision";
    const double revision = qFromBigEndian<quint16>(font.constData() + head + 4) + raised
        + qFromBigEndian<quint16>(font.constData() + head + 6) / 65536.0;
    return QString::number(revision, 'f', 3).toStdString();
}

// A built-in font file with the whole number of its revision ("head" table, bytes 4 and 5) raised by one: the same
// family and style, another version.
QByteArray AnotherVersion(const QString& resource)
{
    QFile file(resource);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(resource);
    QByteArray version = file.readAll();
    const int head = HeadTable(version);
    EXPECT_GE(head, 0) << qPrintable(resource);
    if (head >= 0 && version.size() > head + 5)
        ++version.data()[head + 5];
    return version;
}

} // namespace

// Pictures stand alone; routes (dashed to or from information) start and end on their pictures' outlines and
// run through no other picture; each caption (black, DejaVu Sans bold 16 points at 96 dpi: 21 px, each line centred in
// 200) and each branch label stands clear of every route, picture, caption and label, a label beside its own route, 8
// from the others; a merge's inputs keep off its output's corner.
TEST(EpcScene, TheBuiltInDiagramLeavesRoomForWhatItDraws)
{
    EPCGraphicsScene scene(nullptr);
    struct Box
    {
        QRectF rect;
        QString owner;
        const QGraphicsItem* item;
    };
    struct Route
    {
        QString key;
        const EPCViewItem *source, *target;
        QVector<QRectF> lines;
        QPointF first, last;
        bool merges = false;
    };
    QVector<Box> pictures, captions, labels;
    QVector<Route> routes;
    for (auto it = scene.GetItems().cbegin(); it != scene.GetItems().cend(); ++it) {
        const EPCViewItem* view = it.value()->GetView();
        pictures.append({ view->sceneBoundingRect(), it.key(), view });
        const QGraphicsTextItem* text = dynamic_cast<const EPCNodeView*>(view)
            ? static_cast<const EPCNodeView*>(view)->GetTextItem()
            : nullptr;
        if (text && text->font().family() == "DejaVu Sans" && text->font().pixelSize() == 21 && text->font().bold()
            && text->textWidth() == 200 && text->defaultTextColor() == Qt::black
            && text->document()->firstBlock().blockFormat().alignment() == (Qt::AlignHCenter | Qt::AlignVCenter))
            captions.append({ text->sceneBoundingRect(), it.key(), view });
    }
    for (auto it = scene.GetFlows().cbegin(); it != scene.GetFlows().cend(); ++it) {
        const auto* view = static_cast<const EPCFlowView*>(scene.GetViews().value(it.key()));
        const int into = it.value()->GetTarget()->GetType();
        routes.append({ it.key(),
                        it.value()->GetSource()->GetView(),
                        it.value()->GetTarget()->GetView(),
                        {},
                        view->GetFirstLine(),
                        view->GetLastLine(),
                        into == EPCType_XorMerge || into == EPCType_OrMerge || into == EPCType_AndJoin });
        for (const LineItem* segment : view->GetSegments())
            routes.last().lines.append(
                QRectF(segment->mapToScene(segment->line().p1()), segment->mapToScene(segment->line().p2()))
                    .normalized());
        if (view->GetLabel())
            labels.append({ view->GetLabel()->sceneBoundingRect(), it.key(), view });
        const bool information = it.value()->GetSource()->GetType() == EPCType_Information
            || it.value()->GetTarget()->GetType() == EPCType_Information;
        EXPECT_TRUE(OnOutline(view->GetFirstLine(), routes.last().source)) << qPrintable(it.key());
        EXPECT_TRUE(OnOutline(view->GetLastLine(), routes.last().target)) << qPrintable(it.key());
        EXPECT_EQ(information, dynamic_cast<const EPCInformationFlowView*>(view) != nullptr) << qPrintable(it.key());
    }
    ASSERT_EQ(pictures.size(), 403);
    ASSERT_EQ(captions.size(), 331);
    ASSERT_EQ(labels.size(), 60);
    ASSERT_EQ(routes.size(), 455);
    QStringList faults;
    // Pictures against pictures only; a caption may lie on its own picture; a route may touch its own ends.
    for (const QVector<Box>* kind : { &pictures, &captions, &labels })
        for (const Box& box : *kind) {
            for (const QVector<Box>* others : { &pictures, &captions, &labels })
                for (const Box& other : *others)
                    if (other.owner != box.owner && &other != &box && (kind != &pictures || others == &pictures)
                        && Gap(box.rect, other.rect) < -0.5)
                        faults << box.owner + " overlaps " + other.owner;
            for (const Route& route : routes) {
                const bool own = box.owner == route.key
                    || (kind == &pictures && (box.item == route.source || box.item == route.target));
                for (const QRectF& line : route.lines)
                    if (!(kind == &pictures && own) && Gap(box.rect, line) < (kind == &labels && !own ? 8 : -0.5))
                        faults << box.owner + " meets the route of " + route.key;
                if (kind == &labels && own && Gap(box.rect, route.lines.first()) > 20)
                    faults << box.owner + "'s label stands away from its route";
            }
        }
    // No input of a merge or join ends in the corner that its output leaves.
    for (const Route& in : routes)
        for (const Route& out : routes)
            if (in.merges && out.source == in.target && QLineF(in.last, out.first).length() < 20)
                faults << in.key + " enters the corner that " + out.key + " leaves";
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join("\n"));
}

// Captions and labels are in the built-in files, at the pixel sizes of 16 and 20 points at 96 dots per inch whatever
// the screen's resolution, whatever font the desktop gives the application, and told from any
// other by their font tables, not by their names: the regular face is not the bold one, nor is another version of the
// regular one, which wins the match once it is registered after the built-in fonts, and about which the first label
// font made warns.
TEST(EpcScene, CaptionsAndLabelsAreInTheBuiltInFontsAndNoOtherPassesForThem)
{
    ASSERT_TRUE(EPCRegisterBuiltInFonts());
    const auto other = [](const QFont& font, EPCBuiltInFace face) {
        return EPCFontOtherThanBuiltIn(font, face).toStdString();
    };
    const QFont desktop = QGuiApplication::font();
    QFont italic("DejaVu Sans", 9, QFont::Light, true);
    italic.setStyleName("Oblique");
    QGuiApplication::setFont(italic);
    const QFont caption = EPCCaptionFont();
    QGuiApplication::setFont(desktop);
    EXPECT_EQ(caption.family(), "DejaVu Sans");
    EXPECT_EQ(caption.pixelSize(), 21);
    EXPECT_EQ(caption.weight(), QFont::Bold);
    EXPECT_FALSE(caption.italic());
    EXPECT_EQ(caption.styleName(), "");
    const std::string captionAsBold = other(caption, EPCBuiltInFace::Bold);
    EXPECT_EQ(captionAsBold, "");
    const std::string captionAsRegular = other(caption, EPCBuiltInFace::Regular);
    EXPECT_EQ(captionAsRegular, "DejaVu Sans Bold, revision " + BuiltInRevision(":/fonts/DejaVuSans-Bold"));
    ASSERT_GE(QFontDatabase::addApplicationFontFromData(AnotherVersion(":/fonts/DejaVuSans")), 0);
    MessageCollector collect(QtWarningMsg);
    const QFont label = EPCLabelFont();
    EXPECT_EQ(label.family(), "DejaVu Sans");
    EXPECT_EQ(label.pixelSize(), 27);
    EXPECT_EQ(label.weight(), QFont::Normal);
    const std::string labelAsRegular = other(label, EPCBuiltInFace::Regular);
    const std::string raised = BuiltInRevision(":/fonts/DejaVuSans", 1);
    EXPECT_EQ(labelAsRegular, "DejaVu Sans Book, revision " + raised);
    EXPECT_EQ(collect.Messages().join('\n').toStdString(),
              "The diagram's label font is not the built-in DejaVu Sans (found DejaVu Sans Book, revision " + raised
                  + "): texts may touch routes.");
}

// The check that the scheme generator refuses to run on covers each built-in face: another version of either face
// alone, registered after the built-in ones and before any diagram font is made, is refused by the name of its text,
// and the other face passes (the first font made in the impostor also warns, as above).
struct ImpostorFace
{
    const char* name;
    const char* resource;
    // The refusal's text up to the revision that the other version gives.
    const char* refusal;
};
void PrintTo(const ImpostorFace& face, std::ostream* out)
{
    *out << face.name;
}

class EpcSceneFonts : public testing::TestWithParam<ImpostorFace>
{
};

TEST_P(EpcSceneFonts, AnotherVersionOfOneBuiltInFaceIsRefusedByName)
{
    ASSERT_TRUE(EPCRegisterBuiltInFonts());
    ASSERT_GE(QFontDatabase::addApplicationFontFromData(AnotherVersion(GetParam().resource)), 0);
    MessageCollector warnings(QtWarningMsg);
    const QStringList refusals = EPCDiagramFontsOtherThanBuiltIn();
    const std::string revision = BuiltInRevision(GetParam().resource, 1);
    EXPECT_EQ(refusals.join('\n').toStdString(), GetParam().refusal + revision + ")");
}

INSTANTIATE_TEST_SUITE_P(
    EpcScene, EpcSceneFonts,
    testing::Values(
        ImpostorFace { "Regular", ":/fonts/DejaVuSans",
                       "the label font is not the built-in DejaVu Sans (found DejaVu Sans Book, revision " },
        ImpostorFace { "Bold", ":/fonts/DejaVuSans-Bold",
                       "the caption font is not the built-in DejaVu Sans Bold (found DejaVu Sans Bold, revision " }),
    [](const testing::TestParamInfo<ImpostorFace>& info) { return std::string(info.param.name); });

TEST(EpcScene, BadLinksWarnAndUnseededOrMissingSchemesBuildNothing)
{
    const char* const lights = "glEnable(GL_FOG):glEnable(GL_LIGHT1)";
    MessageCollector collect(QtWarningMsg);
    // A link to a missing item, to an item of an unknown type, and one of an unknown direction.
    std::unique_ptr<EPCGraphicsScene> scene = BuildScheme({
        Item("glVertex", "EPCEvent", Link("out", "Check_between", "right:40"), "x=\"100\" y=\"100\""),
        Item("Check_between", "EPCFunction", Link("in", "Is_between?", "up:100") + Link("in", lights, "left:100")),
        Item("Is_between?", "EPCInformation",
             Link("out", "Nowhere", "up:10") + Link("out", "Mystery", "up:10")
                 + Link("sideways", "Check_between", "up:10")),
        Item("Mystery", "EPCMystery"),
        Item(lights, "EPCEvent"),
    });
    EXPECT_EQ(Warnings(collect),
              (QStringList { "nextItem->m_Name = \"Nowhere\"", "epcwidget : unrecognized epcXmlItem->m_Type" }));
    EXPECT_EQ(scene->GetItems().keys(),
              (QStringList { "Check_between", "Is_between?", "glEnable(GL_FOG):glEnable(GL_LIGHT1)", "glVertex" }));
    EXPECT_EQ(scene->GetFlows().size(), 3);
    // An information item's model is named by its group, with blanks for the underscores; a function's has no name
    // of its own; an event's is its whole name.
    EXPECT_EQ(scene->GetItems().value("Is_between?")->GetName(), QStringLiteral("Is between?"));
    EXPECT_EQ(scene->GetItems().value("Check_between")->GetName(), QStringLiteral("no_name"));
    EXPECT_EQ(scene->GetItems().value(lights)->GetName(), QString(lights));
    // Each name of a joined event is an alias of it; its caption is the name before the brackets.
    EXPECT_EQ(scene->GetEventAliases(),
              (QMap<QString, QString> {
                  { "glVertex", "glVertex" }, { "glEnable(GL_FOG)", lights }, { "glEnable(GL_LIGHT1)", lights } }));
    EXPECT_EQ(static_cast<EPCNodeView*>(scene->GetViews().value(lights))->GetTextItem()->toPlainText(),
              QStringLiteral("glEnable"));
    // Without a seed, or without a readable scheme, nothing is built.
    const std::unique_ptr<EPCGraphicsScene> unseeded = BuildScheme(
        { Item("a", "EPCEvent", Link("out", "b", "up:10")), Item("b", "EPCEvent") });
    EXPECT_TRUE(unseeded->GetItems().isEmpty());
    const EPCGraphicsScene missing(nullptr, "no such file");
    EXPECT_EQ(missing.items().size(), 1);
}

// Element children are items, comments skipped; a repeated name keeps the last and says so.
TEST(SchemeReader, ReadsElementChildrenAndKeepsTheLastOfARepeatedName)
{
    MessageCollector messages(QtDebugMsg);
    QDomDocument document;
    ASSERT_TRUE(document.setContent(
        QStringLiteral("<tarnel_scheme><item_list><!-- none --><item/><thing name='t'/><item name='a' type='EPCEvent'/>"
                       "<item name='a' type='EPCFunction'><!-- note --><link direction='in' name='g' "
                       "paths='up:1'/></item></item_list></tarnel_scheme>")));
    QMap<QString, EpcXmlItem*> records;
    XmlHandler::GetInstance()->ReadSchemeItems(document.documentElement(), &records);
    QStringList texts;
    for (const EpcXmlItem* item : records) {
        texts << QStringList { item->m_Name, item->m_Type, item->m_Function, "" }.join('|');
        for (const EpcXmlNextItem& n : item->m_NextItems)
            texts.last() += QStringList { n.m_Direction, n.m_Name, n.m_Paths }.join(',');
    }
    EXPECT_EQ(texts.join(" / "), QStringLiteral("||| / a|EPCFunction||in,g,up:1 / t|||"));
    EXPECT_EQ(messages.Messages(), QStringList { "epcXmlItem->m_Name = \"a\"" });
    qDeleteAll(records);
}

// Only the item lists under the root are read, all of them, and every attribute of an item and of a link is kept as
// written.
TEST(SchemeReader, ReadsEveryItemListAndEveryAttributeAsWritten)
{
    const struct
    {
        const char* body;
        const char* records;
    } rows[] = {
        { "", "" },
        { "<item_list/>", "" },
        { "<other><item name='x'/></other><item_list/>", "" },
        { "<item_list><item name='b'/></item_list><item_list><item name='a'/></item_list>", "a||||| / b|||||" },
        { "<item_list><item name='glVertex' type='EPCEvent' x='1' y='' function='F'/></item_list>",
          "glVertex|EPCEvent|1||F|" },
        { "<item_list><item name='f'><next direction='in' name='g' paths='up:1' out_offset='' in_offset='0.3' "
          "flow_begin_name='B' flow_end_name='E'/></item></item_list>",
          "f|||||in,g,up:1,,0.3,B,E" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.body);
        QDomDocument document;
        ASSERT_TRUE(document.setContent(QStringLiteral("<tarnel_scheme>%1</tarnel_scheme>").arg(row.body)));
        QMap<QString, EpcXmlItem*> records;
        XmlHandler::GetInstance()->ReadSchemeItems(document.documentElement(), &records);
        QStringList texts;
        for (const EpcXmlItem* item : records) {
            QStringList links;
            for (const EpcXmlNextItem& n : item->m_NextItems) {
                links << QStringList { n.m_Direction, n.m_Name,          n.m_Paths,      n.m_OutOffset,
                                       n.m_InOffset,  n.m_FlowBeginName, n.m_FlowEndName }
                             .join(',');
            }
            texts << QStringList { item->m_Name, item->m_Type, item->m_X, item->m_Y, item->m_Function, links.join(';') }
                         .join('|');
        }
        EXPECT_EQ(texts.join(" / "), QString(row.records));
        qDeleteAll(records);
    }
}

// A node shows its Red picture, tinted, while fully lit, its Blue one while partly lit, the tint kept from a fully
// lit state, and its plain picture without the tint once inactive.
TEST(EpcScene, ANodeShowsThePictureOfItsState)
{
    std::unique_ptr<EPCGraphicsScene> scene = BuildScheme({
        Item("glVertex", "EPCEvent", Link("out", "Check_between", "right:40"), "x=\"100\" y=\"100\""),
        Item("Check_between", "EPCFunction"),
    });
    EPCModelItemObject* model = scene->GetItems().value("Check_between");
    auto* view = dynamic_cast<EPCNodeView*>(scene->GetViews().value("Check_between"));
    ASSERT_NE(model, nullptr);
    ASSERT_NE(view, nullptr);
    const struct
    {
        bool active;
        QVector<int> marks;
        const char* picture;
        bool tinted;
    } rows[] = {
        { true, { 0 }, ":/images/EPCFunctionRed", true },     // fully lit
        { true, { 0, 1 }, ":/images/EPCFunctionBlue", true }, // partly lit: the tint stays
        { false, { 0, 1 }, ":/images/EPCFunction", false },   // inactive: the tint goes
        { true, { 1 }, ":/images/EPCFunctionBlue", false },   // dimmed: still no tint
        { true, { 0, 0 }, ":/images/EPCFunctionRed", true },  // fully lit again
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.picture);
        EPCState state;
        state.SetMarks(row.marks);
        if (row.active)
            state.SetActive();
        model->SetState(state);
        view->UpdateView();
        EXPECT_EQ(view->pixmap().cacheKey(), EPCPicture(row.picture).cacheKey());
        EXPECT_EQ(view->GetEffect()->isEnabled(), row.tinted);
    }
}
