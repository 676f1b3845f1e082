/*
 * Files the state machine's attributes by their description text into a map of vectors, filled
 * once by Init from the constructor and afterwards only read. The vectors are owned here and
 * deleted on destruction; the attributes are not.
 */
#include "state/OrganizedStateAttributes.h"

#include <QtGlobal>

#include "core/Singleton.h"
#include "state/StateAttribute.h"
#include "state/StateMachine.h"

OrganizedStateAttributes* OrganizedStateAttributes::s_Instance = nullptr;

TARNEL_SINGLETON_ACCESSORS(OrganizedStateAttributes, GetInstance, DestroyInstance)

OrganizedStateAttributes::OrganizedStateAttributes()
{
    Init();
}

OrganizedStateAttributes::~OrganizedStateAttributes()
{
    // The vectors are ours; the attributes belong to the state machine.
    qDeleteAll(m_Groups);
    m_Groups.clear();
}

void OrganizedStateAttributes::Init()
{
    qDeleteAll(m_Groups);
    m_Groups.clear();
    StateMachine* machine = StateMachine::GetInstance();
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
        StateAttribute* attribute = machine->GetAttribute(id);
        // An id without an attribute is logged and left out of every group.
        if (!attribute) {
            qDebug("Error in OrganizedStateAttributes::Init()");
            continue;
        }
        const QString group = attribute->GetDescription();
        // A reference into the map: a new group text inserts a null entry, which is then replaced
        // by a new vector.
        QVector<StateAttribute*>*& members = m_Groups[group];
        if (!members)
            members = new QVector<StateAttribute*>();
        members->append(attribute);
    }
}

const QVector<StateAttribute*>* OrganizedStateAttributes::Find(const QString& group) const
{
    return m_Groups.value(group, nullptr);
}
