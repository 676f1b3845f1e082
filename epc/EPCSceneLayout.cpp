// The scene's construction: reading the scheme, one model and picture per
// record, and the layout. The layout is a first-in first-out walk over the
// records: it starts at the seeds (items with coordinates), draws each link
// of the record at the front of the work list from the item that stands
// already, and places an item met for the first time so that the route ends
// on the middle of its nearest side. Links with an automatic route wait until
// both their items stand.
#include <QDomDocument>
#include <QFile>
#include <QGraphicsPixmapItem>

#include "core/Logging.h"
#include "epc/EPCConnectorViews.h"
#include "epc/EPCFlowView.h"
#include "epc/EPCModel.h"
#include "epc/EPCNodeViews.h"
#include "epc/epcwidget.h"
#include "program/EpcXmlItem.h"
#include "program/XmlHandler.h"

namespace {

template <class Model>
EPCModelItemObject* MakeModel(const EpcXmlItem&)
{
    return new Model();
}

template <class Model>
EPCModelItemObject* MakeBranchModel(const EpcXmlItem& item)
{
    return new Model(item.m_Function);
}

EPCModelItemObject* MakeInformationModel(const EpcXmlItem& item)
{
    return new EPCInformationModel(ToDisplayName(item.m_Name));
}

EPCModelItemObject* MakeEventModel(const EpcXmlItem& item)
{
    return new EPCEventModel(item.m_Name);
}

template <class View>
EPCViewItem* MakeView(EPCModelItemObject* model, const QString&, QGraphicsItem* root)
{
    return new View(model, root);
}

template <class View>
EPCViewItem* MakeNamedView(EPCModelItemObject* model, const QString& name, QGraphicsItem* root)
{
    return new View(model, name, root);
}

// The nine item types of the scheme, tested in this order.
struct ItemKind
{
    const char* type;
    EPCModelItemObject* (*model)(const EpcXmlItem&);
    EPCViewItem* (*view)(EPCModelItemObject*, const QString&, QGraphicsItem*);
};

const ItemKind ItemKinds[] = {
    { "EPCFunction", MakeModel<EPCFunctionModel>, MakeNamedView<EPCFunctionView> },
    { "EPCXorMerge", MakeModel<EPCXorMergeModel>, MakeView<EPCXorMergeView> },
    { "EPCXorBranch", MakeBranchModel<EPCXorBranchModel>, MakeView<EPCXorBranchView> },
    { "EPCOrMerge", MakeModel<EPCOrMergeModel>, MakeView<EPCOrMergeView> },
    { "EPCOrBranch", MakeBranchModel<EPCOrBranchModel>, MakeView<EPCOrBranchView> },
    { "EPCAndFork", MakeModel<EPCAndForkModel>, MakeView<EPCAndForkView> },
    { "EPCAndJoin", MakeModel<EPCAndJoinModel>, MakeView<EPCAndJoinView> },
    { "EPCInformation", MakeInformationModel, MakeNamedView<EPCInformationView> },
    { "EPCEvent", MakeEventModel, MakeView<EPCEventView> },
};

struct DirectionWord
{
    const char* word;
    int direction;
};

const DirectionWord DirectionWords[] = {
    { "left", EpcPathSegment::Left },
    { "right", EpcPathSegment::Right },
    { "up", EpcPathSegment::Up },
    { "down", EpcPathSegment::Down },
};

const char* const AutomaticKinds[] = { "auto_ver_to_hor", "auto_hor_to_ver", "auto_hor_to_hor", "auto_ver_to_ver" };

double OffsetOf(const QString& text)
{
    // A text that is not a number gives 0, as toDouble does.
    return text.isEmpty() ? 0.5 : text.toDouble();
}

// Where a new item's picture stands so that a route leg of that direction
// ends (arriving) or starts (leaving) on the middle of its nearest side.
void PlaceNew(QGraphicsItem* picture, const QPointF& point, int direction, bool arriving)
{
    const qreal w = picture->boundingRect().width();
    const qreal h = picture->boundingRect().height();
    QPointF position;
    switch (direction) {
    case EpcPathSegment::Up:
        position = arriving ? QPointF(point.x() - w / 2, point.y() - h) : QPointF(point.x() - w / 2, point.y());
        break;
    case EpcPathSegment::Down:
        position = arriving ? QPointF(point.x() - w / 2, point.y()) : QPointF(point.x() - w / 2, point.y() - h);
        break;
    case EpcPathSegment::Right:
        position = arriving ? QPointF(point.x(), point.y() - h / 2) : QPointF(point.x() - w, point.y() - h / 2);
        break;
    case EpcPathSegment::Left:
        position = arriving ? QPointF(point.x() - w, point.y() - h / 2) : QPointF(point.x(), point.y() - h / 2);
        break;
    default:
        return;
    }
    picture->setPos(position);
}

} // namespace

// ------------------------------------------------------------------ reading

void EPCGraphicsScene::LoadScheme()
{
    LoadScheme(QString::fromLatin1(BuiltInScheme));
}

void EPCGraphicsScene::LoadScheme(const QString& scheme)
{
    QFile file(scheme);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDomDocument document(QStringLiteral("tarnel-scheme-file"));
    if (!document.setContent(&file, false))
        return;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("tarnel_scheme"))
        return;
    QMap<QString, EpcXmlItem*> items;
    XmlHandler::GetInstance()->ReadSchemeItems(root, &items);
    BuildScene(&items);
    while (!items.isEmpty())
        delete items.take(items.firstKey());
}

bool EPCGraphicsScene::CreateItem(const EpcXmlItem* item)
{
    if (m_Items.contains(item->m_Name))
        return false;
    for (const ItemKind& kind : ItemKinds) {
        if (item->m_Type != QLatin1String(kind.type))
            continue;
        if (item->m_Type == QLatin1String("EPCEvent")) {
            // Every call name the event stands for leads to its item name.
            const QStringList parts = item->m_Name.split(QLatin1Char(':'));
            if (parts.size() < 2) {
                m_EventAliases.insert(item->m_Name, item->m_Name);
            } else {
                for (const QString& part : parts)
                    m_EventAliases.insert(part, item->m_Name);
            }
        }
        EPCModelItemObject* model = kind.model(*item);
        m_Items.insert(item->m_Name, model);
        m_Views.insert(item->m_Name, kind.view(model, item->m_Name, m_RootItem));
        return true;
    }
    qWarning("epcwidget : unrecognized epcXmlItem->m_Type");
    return true;
}

void EPCGraphicsScene::ParsePaths(const QString& text, EpcPathSpec* path)
{
    path->m_Segments.clear();
    for (int i = 0; i < 4; ++i) {
        if (text.startsWith(QLatin1String(AutomaticKinds[i]))) {
            path->m_Kind = EpcPathSpec::AutoVerToHor + i;
            return;
        }
    }
    path->m_Kind = EpcPathSpec::Explicit;
    // Pairs of a direction word and a length; a length that is no number is
    // 0. A pair with an unknown word, and a word without its length, lay
    // nothing.
    const QStringList parts = text.split(QLatin1Char(':'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        for (const DirectionWord& word : DirectionWords) {
            if (parts[i] == QLatin1String(word.word)) {
                EpcPathSegment segment;
                segment.m_Direction = word.direction;
                segment.m_Length = parts[i + 1].toInt();
                path->m_Segments.append(segment);
                break;
            }
        }
    }
}

// ------------------------------------------------------------------ layout

void EPCGraphicsScene::BuildScene(QMap<QString, EpcXmlItem*>* items)
{
    QList<EpcXmlItem*> work;
    for (EpcXmlItem* item : qAsConst(*items)) {
        if (item->m_X.isEmpty() || item->m_Y.isEmpty())
            continue;
        CreateItem(item);
        const int x = item->m_X.toInt();
        const int y = item->m_Y.toInt();
        if (x > 0 && y > 0) {
            if (EPCViewItem* picture = m_Views.value(item->m_Name, nullptr))
                picture->setPos(x, y);
        }
        work.append(item);
    }

    // A record waits at the back of the list while one of its automatic
    // routes leads to an item that does not stand yet. When every record
    // left has waited once since the last one was drawn, nothing will ever
    // come for them: a scheme whose items are not all reached by explicit
    // routes.
    int waitedInARow = 0;
    while (!work.isEmpty()) {
        EpcXmlItem* current = work.takeFirst();
        if (WaitsForAutomaticRoute(current)) {
            work.append(current);
            if (++waitedInARow > work.size()) {
                qWarning() << "Warning in EPCScene: items wait for automatic routes to items that are never placed:"
                           << current->m_Name;
                break;
            }
            continue;
        }
        waitedInARow = 0;
        for (const EpcXmlNextItem& link : qAsConst(current->m_NextItems))
            DrawLink(current, link, *items, work);
    }
    qCDebug(lcEpc) << "diagram built:" << m_Items.size() << "items," << m_Flows.size() << "flows";
}

bool EPCGraphicsScene::WaitsForAutomaticRoute(const EpcXmlItem* item) const
{
    for (const EpcXmlNextItem& link : item->m_NextItems) {
        if (link.m_Paths.startsWith(QLatin1String("auto")) && !m_Items.contains(link.m_Name))
            return true;
    }
    return false;
}

EpcPathSpec EPCGraphicsScene::RouteOf(const EpcXmlNextItem& link)
{
    EpcPathSpec route;
    ParsePaths(link.m_Paths, &route);
    route.m_OutOffset = OffsetOf(link.m_OutOffset);
    route.m_InOffset = OffsetOf(link.m_InOffset);
    return route;
}

void EPCGraphicsScene::DrawLink(const EpcXmlItem* current, const EpcXmlNextItem& link,
                                const QMap<QString, EpcXmlItem*>& items, QList<EpcXmlItem*>& work)
{
    EpcXmlItem* far = items.value(link.m_Name, nullptr);
    if (!far) {
        qWarning().noquote().nospace() << "nextItem->m_Name = \"" << link.m_Name << "\"";
        return;
    }
    const bool in = link.m_Direction == QLatin1String("in");
    if (!in && link.m_Direction != QLatin1String("out"))
        return;
    const bool isNew = CreateItem(far);
    EPCModelItemObject* currentModel = m_Items.value(current->m_Name, nullptr);
    EPCModelItemObject* farModel = m_Items.value(far->m_Name, nullptr);
    // An item of an unknown type has neither model nor picture: its links
    // are left out.
    if (!currentModel || !farModel)
        return;
    EPCViewItem* currentPicture = m_Views.value(current->m_Name);
    EPCViewItem* farPicture = m_Views.value(far->m_Name);

    EPCModelItemObject* source = in ? farModel : currentModel;
    EPCModelItemObject* target = in ? currentModel : farModel;
    const QString key = (in ? far->m_Name : current->m_Name) + QLatin1Char('_') + (in ? current->m_Name : far->m_Name);
    // The flow registers with both ends now: the order of this walk is the
    // order of every node's inputs and outputs.
    EPCFlowModel* flow = new EPCFlowModel(source, target,
                                          link.m_FlowBeginName.isEmpty() ? nullptr : &link.m_FlowBeginName,
                                          link.m_FlowEndName.isEmpty() ? nullptr : &link.m_FlowEndName);
    m_OwnedFlows.append(flow);
    m_Flows.insert(key, flow);

    const EpcPathSpec route = RouteOf(link);
    EPCViewItem* shownFar = isNew ? nullptr : farPicture;
    EPCViewItem* sourcePicture = in ? shownFar : currentPicture;
    EPCViewItem* targetPicture = in ? currentPicture : shownFar;
    EPCFlowView* picture;
    if (farModel->GetType() == EPCType_Information || currentModel->GetType() == EPCType_Information)
        picture = new EPCInformationFlowView(flow, m_RootItem, route, sourcePicture, targetPicture);
    else
        picture = new EPCControlFlowView(flow, m_RootItem, route, sourcePicture, targetPicture);
    m_OwnedFlowViews.append(picture);
    m_Views.insert(key, picture);

    if (!isNew)
        return;
    // The new item stands at the route's far end, centred on that side.
    if (route.m_Kind == EpcPathSpec::Explicit && !route.m_Segments.isEmpty()) {
        if (in)
            PlaceNew(farPicture, picture->GetFirstLine(), route.m_Segments.first().m_Direction, false);
        else
            PlaceNew(farPicture, picture->GetLastLine(), route.m_Segments.last().m_Direction, true);
    }
    work.append(far);
}
