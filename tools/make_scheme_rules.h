#ifndef TARNEL_TOOLS_MAKE_SCHEME_RULES_H
#define TARNEL_TOOLS_MAKE_SCHEME_RULES_H

// The rules that keep the diagram readable, one predicate each: the planner
// weighs every route it tries by them, and the measuring reports where the
// diagram as the scene builds it breaks one.
#include <QVector>

#include "tools/make_scheme_table.h"

namespace scheme {

// The item where two flows meet as outputs of one branch or fork, as an
// output and the input of one, or as inputs of one merge or join; -1 where
// they meet at none. Routes that meet at one must not cross.
int Junction(const Table& t, const Ends& a, const Ends& b);

// The longest run over which the routes of two flows stand side by side
// with too little white between their lit lines, their first and last
// stretch at a picture that both touch left out; 0 when no run counts.
double SideBySide(const Ends& a, const Polyline& aLine, const Ends& b, const Polyline& bLine);

// The arrow heads of two flows stand on one picture and touch or cross.
bool HeadsTouch(const Ends& a, const Polyline& aLine, const Ends& b, const Polyline& bLine);

// The rules of a branch output's label, against its own route and the
// route of another flow.
// It runs through its own route.
bool LabelOnOwnRoute(const Rect& label, const Polyline& own);
// It stands farther from its route's first segment than LabelReach.
bool LabelAwayFromRoute(const Rect& label, const Polyline& own);
// Another route passes closer to it than LabelClearance.
bool LabelCrowded(const Rect& label, const Polyline& other);
// Another route is not plainly farther from it than its own, by LabelMargin.
bool LabelNearerOther(const Rect& label, const Polyline& own, const Polyline& other);
// The events that set what a branch decides on: those at most four flows
// back from it (an event, its setter, the information set and the check
// that reads it).
QVector<int> DecidingEvents(const Table& t, int branch);
// A step centres its event at the zoom that fits the event's picture, 200
// wide, into a tenth of the view: the view holds 2000 across and, in a
// floated dock of 1600 by 1110 pixels, more than 1350 down.
const double StepViewWidth = 2000;
const double StepViewHeight = 1350;
// It does not stand next to its branch: the view that a step of the event
// gives holds the branch whole but not the label.
bool LabelOutOfStepView(const Rect& label, const Rect& branch, const Rect& event);

} // namespace scheme

#endif
