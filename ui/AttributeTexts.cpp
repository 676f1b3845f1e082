/*
 * Turns a state attribute into the strings the inspection views show, each function handing
 * straight to the attribute, the state machine's begin/end flag or the type-name table.
 */
#include "ui/AttributeTexts.h"

#include "core/GLTypes.h"
#include "state/StateAttribute.h"
#include "state/StateMachine.h"

namespace AttributeTexts {

bool ShowsSimulation()
{
    return StateMachine::GetInstance()->IsInsideBeginEnd();
}

QString Value(const StateAttribute* attribute, bool simulated)
{
    return attribute->ToString(simulated);
}

QString Size(const StateAttribute* attribute)
{
    return QString::number(attribute->GetSize());
}

QString Type(const StateAttribute* attribute)
{
    return GLTypes::GetInstance()->TypeToName(attribute->GetType());
}

} // namespace AttributeTexts
