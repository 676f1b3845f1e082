// OpenGLCall::UpdateAttributes lives with the state it refreshes: a call
// knows its descriptor's attribute ids, the state machine reads them.

#include "core/OpenGLFunction.h"
#include "state/StateAttribute.h"
#include "state/StateMachine.h"

void OpenGLCall::UpdateAttributes()
{
    // Most calls change no attribute: they end here.
    if (!m_Function || m_Function->GetAttributes()->isEmpty())
        return;
    StateMachine* machine = StateMachine::GetInstance();
    if (machine->IsInsideBeginEnd())
        return;

    const QMap<int, StateAttribute*>& attributes = *m_Function->GetAttributes();
    for (auto it = attributes.keyBegin(); it != attributes.keyEnd(); ++it) {
        // Looked up again by id: the stored pointer is not used. Ids the
        // state machine does not hold give its placeholder, which is skipped.
        StateAttribute* attribute = machine->GetAttribute(*it);
        if (IsStateQueryType(attribute->OwnType()))
            attribute->ReadAndSimulate();
    }
}
