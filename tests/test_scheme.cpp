// The built-in pipeline scheme as the reader gives it: its items and flows,
// the names that tie it to the calls and to the decision functions; and the
// reader's own edge cases.

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFile>
#include <QLoggingCategory>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "core/OpenGLDefines.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "epc/EpcFunctionMap.h"
#include "program/EpcXmlItem.h"
#include "program/XmlHandler.h"
#include "tests/CoreTestSupport.h"

namespace {

using Records = QMap<QString, EpcXmlItem*>;

Records Read(const QString& text)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(text));
    Records records;
    XmlHandler::GetInstance()->ReadSchemeItems(document.documentElement(), &records);
    return records;
}

// The built-in scheme, with every item's flows counted at both ends.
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
                const QString source = out ? item->m_Name : next.m_Name, target = out ? next.m_Name : item->m_Name;
                ++m_Out[source];
                ++m_In[target];
                m_Begins[source] << next.m_FlowBeginName;
                m_Flows += 1;
                m_InfoFlows += Type(source) == QLatin1String("EPCInformation") || Type(target) == QLatin1String("EPCInformation");
            }
    }
    void TearDown() override { qDeleteAll(m_Records); }
    QString Type(const QString& name) const { return m_Records.contains(name) ? m_Records[name]->m_Type : QString(); }

    Records m_Records;
    QMap<QString, int> m_In, m_Out;
    QMap<QString, QStringList> m_Begins; // of the flows leaving each item
    int m_Flows = 0, m_InfoFlows = 0;
};

TEST_F(SchemeTest, HoldsItsItemsAndFlows)
{
    const QMap<QString, int> types = {
        { "EPCFunction", 159 }, { "EPCEvent", 99 },  { "EPCInformation", 73 }, { "EPCXorMerge", 33 }, { "EPCXorBranch", 26 },
        { "EPCAndFork", 4 },    { "EPCAndJoin", 4 }, { "EPCOrBranch", 3 },     { "EPCOrMerge", 2 },
    };
    // Events start a path, or end one.
    const QStringList ends = { "EndEvent", "FeedbackEndEvent", "IgnoredGlVertexCommand", "glSelectBufferErrorEndEvent" };
    QMap<QString, int> found;
    int beginNames = 0;
    for (const EpcXmlItem* item : m_Records) {
        const std::string name = item->m_Name.toStdString();
        ++found[item->m_Type];
        beginNames += m_Begins[item->m_Name].size() - m_Begins[item->m_Name].count(QString());
        // Only the seed has coordinates.
        const QString seed = item->m_Name == QLatin1String("glVertex") ? QStringLiteral("100") : QString();
        EXPECT_TRUE(item->m_X == seed && item->m_Y == seed) << name;
        if (item->m_Type == QLatin1String("EPCEvent")) {
            const bool end = ends.contains(item->m_Name);
            EXPECT_TRUE(m_In[item->m_Name] == int(end) && m_Out[item->m_Name] == int(!end)) << name;
        }
    }
    EXPECT_EQ(m_Records.size(), 403);
    EXPECT_EQ(found, types);
    EXPECT_EQ(m_Flows, 455);
    EXPECT_EQ(m_InfoFlows, 162);
    EXPECT_EQ(beginNames, 60);
}

// Each branch's decision is one of its kind, and with nothing set it
// answers (if at all) with names of the branch's outputs.
TEST_F(SchemeTest, BranchesNameTheAnswersOfTheirDecisions)
{
    int branches = 0;
    for (const EpcXmlItem* item : m_Records) {
        const std::string name = item->m_Name.toStdString();
        const bool isXor = item->m_Type == QLatin1String("EPCXorBranch"), isOr = item->m_Type == QLatin1String("EPCOrBranch");
        if (!isXor && !isOr) {
            EXPECT_TRUE(item->m_Function.isEmpty()) << name;
            continue;
        }
        ++branches;
        const QStringList begins = m_Begins[item->m_Name];
        if (item->m_Name == QLatin1String("CheckRenderModeSelectionBufferXorBranch")) {
            EXPECT_TRUE(item->m_Function.isEmpty() && begins.count(QString()) == begins.size());
            continue;
        }
        EXPECT_EQ(begins.count(QString()), 0) << name;
        CoreTest::MessageCollector warnings(QtWarningMsg);
        QStringList answers;
        if (isXor)
            answers << EpcFunctionMap::Instance()->EvaluateXorFunction(item->m_Function);
        else
            EpcFunctionMap::Instance()->EvaluateOrFunction(item->m_Function, &answers);
        EXPECT_EQ(warnings.Messages().filter("Not recognized"), QStringList()) << name;
        for (const QString& answer : answers)
            EXPECT_TRUE(answer.isEmpty() || begins.contains(answer)) << name << " " << answer.toStdString();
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
            aliases += match.hasMatch();
            EXPECT_TRUE(match.hasMatch() ? OpenGLDefines::GetInstance()->Contains(match.captured(1)) : baseNames.contains(part))
                << part.toStdString();
        }
    }
    EXPECT_EQ(aliases, 39);
    EXPECT_EQ(multiNamed, 4);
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
        EXPECT_EQ(messages.Messages(), row.debugLines ? QStringList { "epcXmlItem->m_Name = \"a\"" } : QStringList()) << row.body;
        qDeleteAll(records);
    }
}

} // namespace
