/*
 * Copies the state of each given node and then each given flow when constructed, so that PutBack
 * can later set every copied state back on the item it came from, in that same order.
 */
#include "epc/EPCStopDarkening.h"

#include "epc/EPCModel.h"

namespace {

std::vector<std::pair<EPCModelItem*, EPCState>> KeptStates(const QMap<QString, EPCModelItemObject*>& nodes,
                                                           const QVector<EPCFlowModel*>& flows)
{
    std::vector<std::pair<EPCModelItem*, EPCState>> kept;
    // Reserving room for every item at once means the two loops below never reallocate the vector.
    kept.reserve(size_t(nodes.size()) + size_t(flows.size()));
    // A state's copy shares its marks: keeping it copies nothing.
    for (EPCModelItemObject* node : nodes)
        kept.emplace_back(node, *node->GetState());
    for (EPCFlowModel* flow : flows)
        kept.emplace_back(flow, *flow->GetState());
    return kept;
}

} // namespace

EPCStopDarkening::EPCStopDarkening(const QMap<QString, EPCModelItemObject*>& nodes, const QVector<EPCFlowModel*>& flows)
    : m_Kept(KeptStates(nodes, flows))
{
}

void EPCStopDarkening::PutBack()
{
    // Nodes are restored in the map's key order, and flows after them.
    for (const std::pair<EPCModelItem*, EPCState>& kept : m_Kept)
        kept.first->SetState(kept.second);
}
