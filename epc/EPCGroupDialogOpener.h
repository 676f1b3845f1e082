#ifndef TARNEL_EPC_EPCGROUPDIALOGOPENER_H
#define TARNEL_EPC_EPCGROUPDIALOGOPENER_H

#include <QString>

// Shows the state-attribute dialog of one group of attributes. A left click
// on an information picture of the diagram asks for it; the dialogs belong
// to the user interface, which registers its opener when it builds them and
// withdraws it when they go.
class EPCGroupDialogOpener
{
public:
    virtual ~EPCGroupDialogOpener();

    // Shows the dialog of exactly that group text, when there is one.
    virtual void OpenGroupDialog(const QString& group) = 0;

    // One opener at a time; a later registration replaces the former.
    static void Register(EPCGroupDialogOpener* opener);
    // Withdraws the opener if it is the registered one.
    static void Unregister(EPCGroupDialogOpener* opener);
    // Asks the registered opener, if any.
    static void Open(const QString& group);

private:
    static EPCGroupDialogOpener* s_Opener;
};

#endif
