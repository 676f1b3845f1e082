#ifndef TARNEL_TOOLS_MAKE_SCHEME_PLANNER_H
#define TARNEL_TOOLS_MAKE_SCHEME_PLANNER_H

// Plans the drawing geometry of the table's flows: where every picture
// stands, which flows place the items along explicit routes, which end of
// each flow holds its link, and every route.
#include <QMap>
#include <QString>
#include <QVector>

#include "tools/make_scheme_table.h"

namespace scheme {

class Planner
{
public:
    explicit Planner(Table* table) : t(*table) {}

    bool ResolvePlaces();
    void ChooseTree();
    void ChooseHolders();
    void ChooseRoutes();
    // Lets the function hold its automatic inputs, so that its control
    // input registers first; true when a holder changed.
    bool HoldInputs(const QString& function);

private:
    bool ResolveOne(int i);
    bool ResolveOnRoute(int i);
    int NextTreeFlow(const QVector<bool>& in) const;
    double TreeWeight(const Flow& flow, int parent, int child) const;
    // A route laid to its pictures' sides, and as the flow picture draws it.
    double Cost(const Flow& flow, const Polyline& laid, const Polyline& drawn) const;
    double CostOfFaults(const Flow& flow, const Polyline& laid, const Polyline& drawn) const;
    double CostAgainstLaid(const Flow& flow, const Polyline& line) const;
    double CostOfCrowding(const Flow& flow, const Flow& other, const Polyline& line) const;
    bool ValidRoute(const Flow& flow, const Polyline& laid, const Polyline& drawn) const;
    // The laying as drawn: run on to the bodies of the connectors that stand.
    Polyline Drawn(const Flow& flow, const Polyline& laid, bool sourceStands, bool targetStands) const;
    QVector<Polyline> ExplicitCandidates(const Flow& flow) const;
    void ChooseFixedRoute(Flow& flow);
    void ChooseTreeRoute(Flow& flow);
    void ChooseAutomaticRoute(Flow& flow);

    Table& t;
    QVector<int> m_Parent;           // tree parent of each item, -1 for the seed
    QVector<int> m_CreationOrder;    // position of each item in the walk's creation order
    QVector<const Flow*> m_Laid;     // routes chosen so far
    QMap<int, QVector<int>> m_DecidingEvents; // of each branch
};

} // namespace scheme

#endif
