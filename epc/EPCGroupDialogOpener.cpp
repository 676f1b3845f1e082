/*
 * Keeps one process-wide opener: registration replaces it, only the registered one's withdrawal or
 * destruction clears it, and Open does nothing without one.
 */
#include "epc/EPCGroupDialogOpener.h"

EPCGroupDialogOpener* EPCGroupDialogOpener::s_Opener = nullptr;

EPCGroupDialogOpener::~EPCGroupDialogOpener()
{
    Unregister(this);
}

void EPCGroupDialogOpener::Register(EPCGroupDialogOpener* opener)
{
    s_Opener = opener;
}

void EPCGroupDialogOpener::Unregister(EPCGroupDialogOpener* opener)
{
    if (s_Opener == opener)
        s_Opener = nullptr;
}

void EPCGroupDialogOpener::Open(const QString& group)
{
    if (s_Opener)
        s_Opener->OpenGroupDialog(group);
}
