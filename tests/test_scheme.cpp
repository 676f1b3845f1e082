// The scheme reader: comments and unknown elements, and a repeated name.

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QLoggingCategory>
#include <QMap>

#include "program/EpcXmlItem.h"
#include "program/XmlHandler.h"
#include "tests/CoreTestSupport.h"

// Element children are items, comments skipped; a repeated name keeps the last and says so.
TEST(SchemeReader, ReadsElementChildrenAndKeepsTheLastOfARepeatedName)
{
    // Each body is wrapped in a tarnel_scheme element, and each expected record is
    // name|type|function|links, records joined by " / ". The first row shows that every element
    // child becomes an item whatever its tag, so the nameless item gives "|||" and thing gives
    // "t|||". The expected order "", f, t follows the map's key order.
    const struct { const char* body; const char* records; bool repeated; } rows[] = {
        { "<item_list><!-- none --><item/><thing name='t'/><item name='f'><!-- note --><link direction='in' name='g' paths='up:1'/></item></item_list>",
          "||| / f|||in,g,up:1 / t|||", false },
        { "<item_list><item name='a' type='EPCEvent'/><item name='a' type='EPCFunction'/></item_list>", "a|EPCFunction||", true },
    };
    // The repeated-name message is logged at debug level in this category, so it must be switched
    // on before the collector can see it.
    QLoggingCategory::setFilterRules(QStringLiteral("tarnel.scheme.debug=true"));
    for (const auto& row : rows) {
        CoreTest::MessageCollector messages(QtDebugMsg);
        QDomDocument document;
        ASSERT_TRUE(document.setContent(QStringLiteral("<tarnel_scheme>%1</tarnel_scheme>").arg(row.body)));
        QMap<QString, EpcXmlItem*> records;
        // The map receives raw pointers, and the test must free them itself.
        XmlHandler::GetInstance()->ReadSchemeItems(document.documentElement(), &records);
        QStringList texts;
        for (const EpcXmlItem* item : records) {
            QStringList links;
            for (const EpcXmlNextItem& n : item->m_NextItems)
                links << QStringList { n.m_Direction, n.m_Name, n.m_Paths }.join(',');
            texts << QStringList { item->m_Name, item->m_Type, item->m_Function, links.join(';') }.join('|');
        }
        EXPECT_EQ(texts.join(" / ").toStdString(), row.records) << row.body;
        // Only the second row repeats a name, so only it expects the single message, and the kept
        // record shows the later type EPCFunction.
        EXPECT_EQ(messages.Messages(), row.repeated ? QStringList { "epcXmlItem->m_Name = \"a\"" } : QStringList()) << row.body;
        // Each row frees its records here so that the next row starts with an empty map.
        qDeleteAll(records);
    }
}
