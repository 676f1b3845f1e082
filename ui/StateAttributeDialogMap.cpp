/*
 * Builds one attribute dialog per distinct description text of the state machine's attributes,
 * owns them, opens them by that text for the diagram's items, and relays their watch requests as
 * its own signal. Construction builds every dialog before registering as opener; destruction
 * hides, then deletes them.
 */
#include "ui/StateAttributeDialogMap.h"

#include "core/Singleton.h"
#include "state/StateAttribute.h"
#include "state/StateMachine.h"
#include "ui/StateAttributesDialog.h"

StateAttributeDialogMap* StateAttributeDialogMap::s_Instance = nullptr;

TARNEL_SINGLETON_ACCESSORS(StateAttributeDialogMap, Instance, DeleteInstance)

StateAttributeDialogMap::StateAttributeDialogMap()
    : QObject(nullptr)
{
    BuildDialogs();
    EPCGroupDialogOpener::Register(this);
}

StateAttributeDialogMap::~StateAttributeDialogMap()
{
    for (StateAttributesDialog* dialog : qAsConst(m_Dialogs)) {
        // Hiding first runs the dialog's hide handling, which updates its attributes only while
        // the state machine still exists.
        dialog->setVisible(false);
        delete dialog;
    }
    m_Dialogs.clear();
}

void StateAttributeDialogMap::BuildDialogs()
{
    StateMachine* machine = StateMachine::GetInstance();
    // The placeholder behind the attributes is in no dialog.
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
        StateAttribute* attribute = machine->GetAttribute(id);
        const QString group = attribute->GetDescription();
        // Attributes with equal descriptions share one dialog, created by the first; rows follow
        // attribute id order.
        StateAttributesDialog* dialog = m_Dialogs.value(group, nullptr);
        if (!dialog) {
            dialog = new StateAttributesDialog(group, nullptr);
            m_Dialogs.insert(group, dialog);
            // Connected once per dialog, so each watch click is relayed once.
            connect(dialog, &StateAttributesDialog::Watch, this, &StateAttributeDialogMap::WatchSlot);
        }
        dialog->AddStateAttribute(attribute);
    }
}

void StateAttributeDialogMap::OpenGroupDialog(const QString& group)
{
    if (StateAttributesDialog* dialog = GetDialog(group))
        dialog->setVisible(true);
}

StateAttributesDialog* StateAttributeDialogMap::GetDialog(const QString& group) const
{
    return m_Dialogs.value(group, nullptr);
}

void StateAttributeDialogMap::WatchSlot(StateAttributeId id)
{
    emit WatchSignal(id);
}
