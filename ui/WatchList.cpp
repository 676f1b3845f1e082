/*
 * Keeps the watched attributes in order, looking each id up in the state machine and refusing any
 * attribute whose name an entry already bears, except the error placeholder.
 */
#include "ui/WatchList.h"

#include "state/StateAttribute.h"
#include "state/StateMachine.h"

void WatchList::Add(StateAttributeId id)
{
    StateAttribute* attribute = StateMachine::GetInstance()->GetAttribute(id);
    if (!Contains(attribute))
        m_Attributes.append(attribute);
}

void WatchList::ReplaceAt(int row, StateAttributeId id)
{
    // Row may equal the size, which appends, so only rows past the size are refused.
    if (row < 0 || row > m_Attributes.size())
        return;
    StateAttribute* attribute = StateMachine::GetInstance()->GetAttribute(id);
    if (Contains(attribute))
        return;
    if (row == m_Attributes.size())
        m_Attributes.append(attribute);
    else
        m_Attributes[row] = attribute;
}

void WatchList::RemoveAt(int row)
{
    if (row >= 0 && row < m_Attributes.size())
        m_Attributes.remove(row);
}

bool WatchList::Contains(const StateAttribute* attribute) const
{
    // A null or placeholder attribute never counts as present, so placeholder rows may repeat.
    if (!attribute || attribute->GetId() == StateAttributeId_Error)
        return false;
    const QString name = attribute->GetName();
    for (const StateAttribute* entry : m_Attributes) {
        if (entry->GetName() == name)
            return true;
    }
    return false;
}
