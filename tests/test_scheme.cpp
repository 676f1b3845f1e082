// The built-in pipeline scheme as the reader gives it: its items and flows,
// the names that tie it to the functions, constants and decision functions,
// the order in which functions register their inputs; the reader's own edge
// cases; and the scheme generator's refusal of tables that break a rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QDomDocument>
#include <QFile>
#include <QLoggingCategory>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "core/OpenGLDefines.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "program/EpcXmlItem.h"
#include "program/XmlHandler.h"
#include "tests/CoreTestSupport.h"

namespace {

using Records = QMap<QString, EpcXmlItem*>;

struct SchemeFlow
{
    QString source, target, begin;
    bool info = false;
};

Records Read(const QString& text)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(text));
    Records records;
    XmlHandler::GetInstance()->ReadSchemeItems(document.documentElement(), &records);
    return records;
}

class SchemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile file(QStringLiteral(":/Xml/TarnelScheme"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        ASSERT_TRUE(text.startsWith(QLatin1String("<!DOCTYPE tarnel-scheme-file>")));
        m_Records = Read(text);
        for (const EpcXmlItem* item : m_Records)
            for (const EpcXmlNextItem& next : item->m_NextItems) {
                const bool out = next.m_Direction == QLatin1String("out");
                SchemeFlow flow { out ? item->m_Name : next.m_Name, out ? next.m_Name : item->m_Name, next.m_FlowBeginName };
                flow.info = Type(flow.source) == QLatin1String("EPCInformation") || Type(flow.target) == QLatin1String("EPCInformation");
                m_Flows << flow;
            }
    }
    void TearDown() override { qDeleteAll(m_Records); }

    QString Type(const QString& name) const
    {
        const EpcXmlItem* item = m_Records.value(name);
        return item ? item->m_Type : QString();
    }
    int Count(const std::function<bool(const SchemeFlow&)>& test) const
    {
        return int(std::count_if(m_Flows.cbegin(), m_Flows.cend(), test));
    }
    int Outgoing(const QString& name) const
    {
        return Count([&](const SchemeFlow& f) { return f.source == name; });
    }
    int Incoming(const QString& name) const
    {
        return Count([&](const SchemeFlow& f) { return f.target == name; });
    }

    Records m_Records;
    QVector<SchemeFlow> m_Flows;
};

TEST_F(SchemeTest, HoldsItsItemsAndFlows)
{
    const QMap<QString, int> types = {
        { "EPCFunction", 159 }, { "EPCEvent", 99 },   { "EPCInformation", 73 }, { "EPCXorMerge", 33 }, { "EPCXorBranch", 26 },
        { "EPCAndFork", 4 },    { "EPCAndJoin", 4 },  { "EPCOrBranch", 3 },     { "EPCOrMerge", 2 },
    };
    QMap<QString, int> found;
    for (const EpcXmlItem* item : m_Records) {
        ++found[item->m_Type];
        // Only the seed has coordinates.
        const bool seed = item->m_Name == QLatin1String("glVertex");
        EXPECT_EQ(item->m_X, seed ? QString("100") : QString()) << item->m_Name.toStdString();
        EXPECT_EQ(item->m_Y, seed ? QString("100") : QString()) << item->m_Name.toStdString();
    }
    EXPECT_EQ(m_Records.size(), 403);
    EXPECT_EQ(found, types);
    EXPECT_EQ(m_Flows.size(), 455);
    int heldByTarget = 0;
    for (const EpcXmlItem* item : m_Records)
        heldByTarget += int(std::count_if(item->m_NextItems.cbegin(), item->m_NextItems.cend(),
                                          [](const EpcXmlNextItem& n) { return n.m_Direction == QLatin1String("in"); }));
    EXPECT_EQ(heldByTarget, 295);
    EXPECT_EQ(Count([](const SchemeFlow& f) { return f.info; }), 162);
    EXPECT_EQ(Count([](const SchemeFlow& f) { return !f.info; }), 293);
    EXPECT_EQ(Count([](const SchemeFlow& f) { return !f.begin.isEmpty(); }), 60);
    EXPECT_EQ(std::count_if(m_Records.cbegin(), m_Records.cend(), [](const EpcXmlItem* i) { return !i->m_Function.isEmpty(); }), 28);
}

TEST_F(SchemeTest, LinksNameItemsAndNoPairTwice)
{
    QSet<QPair<QString, QString>> pairs;
    for (const EpcXmlItem* item : m_Records)
        for (const EpcXmlNextItem& next : item->m_NextItems) {
            EXPECT_TRUE(next.m_Direction == QLatin1String("in") || next.m_Direction == QLatin1String("out"));
            EXPECT_TRUE(m_Records.contains(next.m_Name)) << next.m_Name.toStdString();
            EXPECT_TRUE(next.m_FlowEndName.isEmpty());
        }
    for (const SchemeFlow& f : m_Flows) {
        const auto pair = qMakePair(qMin(f.source, f.target), qMax(f.source, f.target));
        EXPECT_FALSE(pairs.contains(pair)) << f.source.toStdString() << " - " << f.target.toStdString();
        pairs.insert(pair);
    }
}

TEST_F(SchemeTest, EveryItemIsReachedFromTheVertexEvent)
{
    QSet<QString> reached { QStringLiteral("glVertex") };
    for (bool grew = true; grew;) {
        grew = false;
        for (const SchemeFlow& f : m_Flows)
            if (reached.contains(f.source) != reached.contains(f.target)) {
                reached << f.source << f.target;
                grew = true;
            }
    }
    EXPECT_EQ(reached.size(), m_Records.size());
}

TEST_F(SchemeTest, EventsStartOrEndPaths)
{
    const QStringList ends = { "EndEvent", "FeedbackEndEvent", "IgnoredGlVertexCommand", "glSelectBufferErrorEndEvent" };
    int starts = 0, toFunctions = 0, toMerges = 0;
    for (const EpcXmlItem* item : m_Records) {
        if (item->m_Type != QLatin1String("EPCEvent"))
            continue;
        const bool end = ends.contains(item->m_Name);
        EXPECT_EQ(Incoming(item->m_Name), end ? 1 : 0) << item->m_Name.toStdString();
        EXPECT_EQ(Outgoing(item->m_Name), end ? 0 : 1) << item->m_Name.toStdString();
        if (end)
            continue;
        ++starts;
        for (const SchemeFlow& f : m_Flows)
            if (f.source == item->m_Name) {
                toFunctions += Type(f.target) == QLatin1String("EPCFunction");
                toMerges += Type(f.target) == QLatin1String("EPCXorMerge");
            }
    }
    EXPECT_EQ(starts, 95);
    EXPECT_EQ(toFunctions, 68);
    EXPECT_EQ(toMerges, 27);
}

TEST_F(SchemeTest, ItemsWithUnusualDegrees)
{
    struct Row { const char* name; int in, out; };
    const Row rows[] = {
        { "Operating_on_modelview_matrix_stack", 1, 2 }, { "Operating_on_projection_matrix_stack", 1, 2 },
        { "Operating_on_textures_matrix_stack", 1, 2 },  { "Selection_encoding", 2, 0 },
        { "Unpacking_and_packing_values", 0, 4 },        { "RGBA_mode", 0, 2 },
        { "MatricesEventsXorMerge", 9, 1 },              { "Modelview_matrix_stack", 1, 3 },
        { "FrameBufferControlOrBranch", 1, 4 },          { "Clipping_values", 2, 1 },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Incoming(row.name), row.in) << row.name;
        EXPECT_EQ(Outgoing(row.name), row.out) << row.name;
    }
    // Every other function has one outgoing flow.
    int others = 0;
    for (const EpcXmlItem* item : m_Records)
        if (item->m_Type == QLatin1String("EPCFunction") && Outgoing(item->m_Name) == 1)
            ++others;
    EXPECT_EQ(others, 159 - 4);
}

TEST_F(SchemeTest, BranchOutputsAreNamedByTheirDecisions)
{
    // What each decision function can answer, XOR ones first.
    const QStringList enabled = { "Enabled", "Disabled" };
    const QMap<QString, QStringList> xor_ = {
        { "IsBetweenGlBeginAndGlEnd", { "IsBetween", "IsNotBetween" } }, { "IsLightingEnabled", { "enabled", "disabled" } },
        { "IsColorMaterialEnabled", { "enabled", "disabled" } },        { "CheckNormalizing", { "NormalizingEnabled", "Disabled" } },
        { "CheckPrimitivesType", { "Points", "Otherwise" } },           { "CheckPrimitivesTypeAgain", { "Polygons", "Otherwise" } },
        { "CheckRenderMode", { "SelectionMode", "Otherwise" } },        { "CheckRenderModeAgain", { "FeedbackMode", "RenderMode" } },
        { "CheckMatrixMode", { "Modelview", "Projection", "Texture" } }, { "CheckCullingFlag", enabled },
        { "CheckLineStippling", enabled }, { "CheckPolygonStippling", enabled }, { "CheckFog", enabled },
        { "CheckScissorTest", enabled },   { "CheckRgbaMode", enabled },         { "CheckAlphaTest", enabled },
        { "CheckStencilTest", enabled },   { "CheckDepthTest", enabled },        { "CheckBlend", enabled },
        { "CheckDither", enabled },        { "CheckIndexLogic", enabled },       { "CheckColorLogic", enabled },
    };
    const QMap<QString, QStringList> or_ = {
        { "CheckPrimitivesTypeForRasterization", { "Points,_lines_or_polygons", "Lines_or_polygons", "Polygons" } },
        { "CheckDrawBuffer", { "FrontLeft", "FrontRight", "BackLeft", "BackRight" } },
        { "CheckTextureGeneration", { "GenerateTextureCoordinates", "UseCurrentTextureCoordinates" } },
    };
    int branches = 0;
    for (const EpcXmlItem* item : m_Records) {
        const bool isXor = item->m_Type == QLatin1String("EPCXorBranch"), isOr = item->m_Type == QLatin1String("EPCOrBranch");
        if (!isXor && !isOr) {
            EXPECT_TRUE(item->m_Function.isEmpty()) << item->m_Name.toStdString();
            continue;
        }
        ++branches;
        const bool unnamed = item->m_Name == QLatin1String("CheckRenderModeSelectionBufferXorBranch");
        EXPECT_EQ(item->m_Function.isEmpty(), unnamed) << item->m_Name.toStdString();
        const QStringList answers = (isXor ? xor_ : or_).value(item->m_Function);
        EXPECT_TRUE(unnamed || !answers.isEmpty()) << item->m_Function.toStdString();
        for (const SchemeFlow& f : m_Flows) {
            if (f.source == item->m_Name) {
                EXPECT_TRUE(unnamed ? f.begin.isEmpty() : answers.contains(f.begin))
                    << item->m_Name.toStdString() << " " << f.begin.toStdString();
            }
        }
    }
    EXPECT_EQ(branches, 29);
}

TEST_F(SchemeTest, EventNamesAreCallNames)
{
    QSet<QString> baseNames;
    for (int id = 0; id < 95; ++id)
        baseNames << OpenGLFunctionRegistry::GetInstance()->GetFunction(id)->GetBaseName();
    const QStringList exceptions = { "glStencilOp", "glStencilFunc", "glCopyPixels", "EndEvent", "FeedbackEndEvent",
                                     "IgnoredGlVertexCommand", "glSelectBufferErrorEndEvent" };
    const QRegularExpression capability(QStringLiteral("^glEnable\\((GL_[A-Z0-9_]+)\\)$"));
    int aliases = 0, multiNamed = 0;
    for (const EpcXmlItem* item : m_Records) {
        if (item->m_Type != QLatin1String("EPCEvent") || exceptions.contains(item->m_Name))
            continue;
        const QStringList parts = item->m_Name.split(QLatin1Char(':'));
        multiNamed += parts.size() > 1;
        for (const QString& part : parts) {
            const QRegularExpressionMatch match = capability.match(part);
            if (match.hasMatch()) {
                ++aliases;
                EXPECT_TRUE(OpenGLDefines::GetInstance()->Contains(match.captured(1))) << part.toStdString();
            } else {
                EXPECT_TRUE(baseNames.contains(part)) << part.toStdString();
            }
        }
    }
    EXPECT_EQ(aliases, 39);
    EXPECT_EQ(multiNamed, 4);
}

// Builds the flows in the order the diagram's builder creates them (records
// in name order, a first-in first-out work list, a holder of an automatic
// route waiting until its far item exists) and checks that no function
// registers an information flow as its first input.
TEST_F(SchemeTest, FunctionsRegisterTheirControlInputFirst)
{
    QSet<QString> created;
    QList<const EpcXmlItem*> work;
    for (const EpcXmlItem* item : m_Records)
        if (!item->m_X.isEmpty() && !item->m_Y.isEmpty()) {
            created << item->m_Name;
            work << item;
        }
    QMap<QString, bool> firstInputIsInformation;
    for (int idle = 0; !work.isEmpty() && idle <= work.size();) {
        const EpcXmlItem* current = work.takeFirst();
        const bool waits = std::any_of(current->m_NextItems.cbegin(), current->m_NextItems.cend(), [&](const EpcXmlNextItem& n) {
            return n.m_Paths.startsWith(QLatin1String("auto")) && !created.contains(n.m_Name);
        });
        if (waits) {
            work << current;
            ++idle;
            continue;
        }
        idle = 0;
        for (const EpcXmlNextItem& next : current->m_NextItems) {
            if (!created.contains(next.m_Name)) {
                created << next.m_Name;
                work << m_Records.value(next.m_Name);
            }
            const bool out = next.m_Direction == QLatin1String("out");
            const QString source = out ? current->m_Name : next.m_Name, target = out ? next.m_Name : current->m_Name;
            if (Type(target) == QLatin1String("EPCFunction") && !firstInputIsInformation.contains(target))
                firstInputIsInformation.insert(target, Type(source) == QLatin1String("EPCInformation"));
        }
    }
    EXPECT_TRUE(work.isEmpty());
    EXPECT_EQ(created.size(), m_Records.size());
    EXPECT_EQ(firstInputIsInformation.keys(true), QStringList());
}

// The reader: what it keeps of a document, and the debug line of a repeated name.
TEST(SchemeReader, ReadsEveryListItemAndLinkAsWritten)
{
    struct Row { const char* body; const char* records; int debugLines; };
    const Row rows[] = {
        { "", "", 0 },
        { "<item_list/>", "", 0 },
        { "<other><item name='x'/></other><item_list/>", "", 0 },
        { "<item_list><item name='b'/></item_list><item_list><item name='a'/></item_list>", "a||||| / b|||||", 0 },
        { "<item_list><item name='a' type='EPCEvent'/><item name='a' type='EPCFunction'/></item_list>", "a|EPCFunction||||", 1 },
        { "<item_list><thing name='glVertex' x='1' y=''/><item name='AfterCheckBetweenAndFork'/></item_list>",
          "AfterCheckBetweenAndFork||||| / glVertex||1|||", 0 },
        { "<item_list><item name='f' function='F'><!-- note --><link direction='in' name='g' paths='up:1'/></item></item_list>",
          "f||||F|in,g,up:1,,,,", 0 },
        { "<item_list><item name='f'><next out_offset='' in_offset='0.3' flow_begin_name='B' flow_end_name='E'/></item></item_list>",
          "f|||||,,,,0.3,B,E", 0 },
        { "<item_list><!-- none --><item/></item_list>", "|||||", 0 },
    };
    QLoggingCategory::setFilterRules(QStringLiteral("tarnel.scheme.debug=true"));
    for (const Row& row : rows) {
        CoreTest::MessageCollector messages(QtDebugMsg);
        const Records records = Read(QStringLiteral("<tarnel_scheme>%1</tarnel_scheme>").arg(row.body));
        QStringList texts;
        for (const EpcXmlItem* item : records) {
            QStringList links;
            for (const EpcXmlNextItem& n : item->m_NextItems)
                links << QStringList { n.m_Direction, n.m_Name, n.m_Paths, n.m_OutOffset, n.m_InOffset, n.m_FlowBeginName, n.m_FlowEndName }.join(',');
            texts << QStringList { item->m_Name, item->m_Type, item->m_X, item->m_Y, item->m_Function, links.join(';') }.join('|');
        }
        EXPECT_EQ(texts.join(" / "), QString(row.records)) << row.body;
        EXPECT_EQ(messages.Messages().size(), row.debugLines) << row.body;
        if (row.debugLines) {
            EXPECT_EQ(messages.Messages().value(0), QString("epcXmlItem->m_Name = \"a\""));
        }
        qDeleteAll(records);
    }
}

// Runs the generator on a table; returns its exit code, its messages and the document.
int Generate(const QTemporaryDir& dir, const QByteArray& rows, QString* messages, QString* document)
{
    QFile table(dir.filePath("t.table"));
    if (!table.open(QIODevice::WriteOnly))
        return -1;
    table.write("grid 300 200 200 140\n" + rows);
    table.close();
    QFile::remove(dir.filePath("out.xml"));
    QProcess tool;
    tool.start(QStringLiteral(TARNEL_MAKE_SCHEME), { table.fileName(), dir.filePath("out.xml") });
    if (!tool.waitForFinished(30000))
        return -1;
    *messages = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
    QFile out(dir.filePath("out.xml"));
    *document = out.open(QIODevice::ReadOnly) ? QString::fromUtf8(out.readAll()) : QString();
    return tool.exitCode();
}

// Each item is placed by the route from the item that already stands: the
// holder of a link is that item, and the route ends in the middle of a side
// of the new one; a link between two standing items routes itself.
TEST(SchemeGenerator, WritesHoldersAndRoutes)
{
    QTemporaryDir dir;
    QString messages, document;
    ASSERT_EQ(Generate(dir, "item A EPCEvent seed:100,100\nitem B EPCFunction 1,0\nitem C EPCInformation 1,1\n"
                            "item M EPCXorMerge 2,0\nitem D EPCEvent 2,1\n"
                            "flow A B\nflow C B\nflow B M\nflow D M\nflow A M\n",
                       &messages, &document), 0) << messages.toStdString();
    const QStringList lines = {
        "<!DOCTYPE tarnel-scheme-file>",
        "<item name=\"A\" type=\"EPCEvent\" x=\"100\" y=\"100\">",
        "<next direction=\"out\" name=\"B\" paths=\"right:100\"/>",
        "<next direction=\"in\" name=\"C\" paths=\"up:120\"/>",
        "<next direction=\"out\" name=\"M\" paths=\"right:160\"/>",
        "<next direction=\"in\" name=\"D\" paths=\"up:120\"/>",
        "<next direction=\"in\" name=\"A\" paths=\"auto_ver_to_ver\"/>",
    };
    for (const QString& line : lines)
        EXPECT_TRUE(document.contains(line)) << line.toStdString() << "\n" << document.toStdString();
    EXPECT_TRUE(messages.contains("5 flows") && messages.contains("overlaps 0")) << messages.toStdString();
}

// The generator refuses tables whose diagram would be wrong.
TEST(SchemeGenerator, RefusesBrokenTables)
{
    struct Row { const char* table; const char* error; };
    const Row rows[] = {
        // An information item that places the function it feeds.
        { "item I EPCInformation seed:100,100\nitem F EPCFunction route\nitem E EPCEvent ^1,0\n"
          "flow I F out:right:100\nflow E F\n",
          "F registers an information input before its control input" },
        { "item A EPCEvent seed:100,100\nitem B EPCFunction 0.5,0\nflow A B\n", "A and B overlap" },
        { "item A EPCEvent seed:100,100\nitem B EPCFunction 2,0\nflow A B\nflow B A\n", "are linked twice" },
        { "item A EPCEvent seed:100,100\nitem B EPCFunction 2,0\nflow A C\n", "a flow end names no item" },
        { "item A EPCEvent seed:100,100\nitem B EPCFunction 2,0\n", "B cannot be reached from the seed" },
        { "item A EPCEvent seed:100,100\nitem B EPCFunction 2,0\nflow A B Yes\n", "a begin name on a flow that leaves no branch" },
    };
    QTemporaryDir dir;
    for (const Row& row : rows) {
        QString messages, document;
        EXPECT_EQ(Generate(dir, row.table, &messages, &document), 1) << row.error;
        EXPECT_TRUE(messages.contains(row.error)) << row.error << ": " << messages.toStdString();
        EXPECT_TRUE(document.isEmpty()) << row.error;
    }
}

} // namespace
