// The scheme reader: what it keeps of a document, in edge cases the
// built-in scheme does not hold.

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QLoggingCategory>
#include <QMap>

#include "program/EpcXmlItem.h"
#include "program/XmlHandler.h"
#include "tests/CoreTestSupport.h"

namespace {

// A repeated name keeps the last item and says so in a debug line.
TEST(SchemeReader, ReadsEveryListItemAndLinkAsWritten)
{
    struct Row { const char* body; const char* records; bool repeated; };
    const Row rows[] = {
        { "", "", false },
        { "<other><item name='x'/></other><item_list/>", "", false },
        { "<item_list><item name='b'/></item_list><item_list><item name='a'/></item_list>", "a||||| / b|||||", false },
        { "<item_list><item name='a' type='EPCEvent'/><item name='a' type='EPCFunction'/></item_list>", "a|EPCFunction||||", true },
        { "<item_list><thing name='glVertex' x='1' y=''/><item name='AfterCheckBetweenAndFork'/></item_list>",
          "AfterCheckBetweenAndFork||||| / glVertex||1|||", false },
        { "<item_list><item name='f' function='F'><!-- note --><link direction='in' name='g' paths='up:1'/></item></item_list>",
          "f||||F|in,g,up:1,,,,", false },
        { "<item_list><item name='f'><next out_offset='' in_offset='0.3' flow_begin_name='B' flow_end_name='E'/></item></item_list>",
          "f|||||,,,,0.3,B,E", false },
        { "<item_list><!-- none --><item/></item_list>", "|||||", false },
    };
    QLoggingCategory::setFilterRules(QStringLiteral("tarnel.scheme.debug=true"));
    for (const Row& row : rows) {
        CoreTest::MessageCollector messages(QtDebugMsg);
        QDomDocument document;
        ASSERT_TRUE(document.setContent(QStringLiteral("<tarnel_scheme>%1</tarnel_scheme>").arg(row.body)));
        QMap<QString, EpcXmlItem*> records;
        XmlHandler::GetInstance()->ReadSchemeItems(document.documentElement(), &records);
        QStringList texts;
        for (const EpcXmlItem* item : records) {
            QStringList links;
            for (const EpcXmlNextItem& n : item->m_NextItems)
                links << QStringList { n.m_Direction, n.m_Name, n.m_Paths, n.m_OutOffset, n.m_InOffset, n.m_FlowBeginName, n.m_FlowEndName }.join(',');
            texts << QStringList { item->m_Name, item->m_Type, item->m_X, item->m_Y, item->m_Function, links.join(';') }.join('|');
        }
        EXPECT_EQ(texts.join(" / "), QString(row.records)) << row.body;
        EXPECT_EQ(messages.Messages(), row.repeated ? QStringList { "epcXmlItem->m_Name = \"a\"" } : QStringList()) << row.body;
        qDeleteAll(records);
    }
}

} // namespace
