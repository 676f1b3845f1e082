// The scheme reader, and the diagram's scene on small schemes of its own: bad links, aliases, no seed, no file.

#include <QDomDocument>

#include "epc/EPCNodeViews.h"
#include "program/EpcXmlItem.h"
#include "program/XmlHandler.h"
#include "tests/EpcTestSupport.h"

using namespace EpcTest;

namespace {

QString Link(const char* direction, const char* name, const char* paths)
{ return QString("<next direction=\"%1\" name=\"%2\" paths=\"%3\"/>").arg(direction, name, paths); }
QString Item(const char* name, const char* type, const QString& links = QString(), const char* extra = "")
{ return QString("<item name=\"%1\" type=\"%2\" %3>%4</item>").arg(name, type, extra, links); }
// A scene of its own, built from a scheme file of the working directory.
std::unique_ptr<EPCGraphicsScene> BuildScheme(const QStringList& items)
{
    CallsTest::WriteFile("scheme.xml", ("<tarnel_scheme><item_list>" + items.join("") + "</item_list></tarnel_scheme>").toUtf8());
    return std::make_unique<EPCGraphicsScene>(nullptr, "scheme.xml");
}

} // namespace

TEST(EpcScene, BadLinksWarnAndUnseededOrMissingSchemesBuildNothing)
{
    const char* const lights = "glEnable(GL_FOG):glEnable(GL_LIGHT1)";
    MessageCollector collect(QtWarningMsg);
    // A link to a missing item, to an item of an unknown type, and one of an unknown direction.
    std::unique_ptr<EPCGraphicsScene> scene = BuildScheme({
        Item("glVertex", "EPCEvent", Link("out", "Check_between", "right:40"), "x=\"100\" y=\"100\""),
        Item("Check_between", "EPCFunction", Link("in", "Is_between?", "up:100") + Link("in", lights, "left:100")),
        Item("Is_between?", "EPCInformation", Link("out", "Nowhere", "up:10") + Link("out", "Mystery", "up:10")
                                                  + Link("sideways", "Check_between", "up:10")),
        Item("Mystery", "EPCMystery"), Item(lights, "EPCEvent"),
    });
    EXPECT_EQ(Warnings(collect), (QStringList { "nextItem->m_Name = \"Nowhere\"", "epcwidget : unrecognized epcXmlItem->m_Type" }));
    EXPECT_EQ(scene->GetItems().keys(), (QStringList { "Check_between", "Is_between?", "glEnable(GL_FOG):glEnable(GL_LIGHT1)", "glVertex" }));
    EXPECT_EQ(scene->GetFlows().size(), 3);
    // Each name of a joined event is an alias of it; its caption is the name before the brackets.
    EXPECT_EQ(scene->GetEventAliases(), (QMap<QString, QString> { { "glVertex", "glVertex" }, { "glEnable(GL_FOG)", lights },
                                                                  { "glEnable(GL_LIGHT1)", lights } }));
    EXPECT_EQ(static_cast<EPCNodeView*>(scene->GetViews().value(lights))->GetTextItem()->toPlainText(), QStringLiteral("glEnable"));
    // Without a seed, or without a readable scheme, nothing is built.
    EXPECT_TRUE(BuildScheme({ Item("a", "EPCEvent", Link("out", "b", "up:10")), Item("b", "EPCEvent") })->GetItems().isEmpty());
    EXPECT_EQ(EPCGraphicsScene(nullptr, "no such file").items().size(), 1);
}

// Element children are items, comments skipped; a repeated name keeps the last and says so.
TEST(SchemeReader, ReadsElementChildrenAndKeepsTheLastOfARepeatedName)
{
    MessageCollector messages(QtDebugMsg);
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QStringLiteral("<tarnel_scheme><item_list><!-- none --><item/><thing name='t'/><item name='a' type='EPCEvent'/>"
        "<item name='a' type='EPCFunction'><!-- note --><link direction='in' name='g' paths='up:1'/></item></item_list></tarnel_scheme>")));
    QMap<QString, EpcXmlItem*> records;
    XmlHandler::GetInstance()->ReadSchemeItems(document.documentElement(), &records);
    QStringList texts;
    for (const EpcXmlItem* item : records) {
        QStringList links;
        for (const EpcXmlNextItem& n : item->m_NextItems)
            links << QStringList { n.m_Direction, n.m_Name, n.m_Paths }.join(',');
        texts << QStringList { item->m_Name, item->m_Type, item->m_Function, links.join(';') }.join('|');
    }
    EXPECT_EQ(texts.join(" / "), QStringLiteral("||| / a|EPCFunction||in,g,up:1 / t|||"));
    EXPECT_EQ(messages.Messages(), QStringList { "epcXmlItem->m_Name = \"a\"" });
    qDeleteAll(records);
}
