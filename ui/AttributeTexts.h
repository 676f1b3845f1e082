#ifndef TARNEL_UI_ATTRIBUTETEXTS_H
#define TARNEL_UI_ATTRIBUTETEXTS_H

#include <QString>

class StateAttribute;

// The texts under which the inspection views show a state attribute.
namespace AttributeTexts {

// Whether the views show the simulated values now (between glBegin and glEnd).
bool ShowsSimulation();
// The values, whole: the simulated set followed by "(Simulation)" when
// simulated, else the values last read from OpenGL.
QString Value(const StateAttribute* attribute, bool simulated);
// The number of components in decimal.
QString Size(const StateAttribute* attribute);
// The name of the value type; empty for the placeholder's "any" type.
QString Type(const StateAttribute* attribute);

} // namespace AttributeTexts

#endif
