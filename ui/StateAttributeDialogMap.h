#ifndef TARNEL_UI_STATEATTRIBUTEDIALOGMAP_H
#define TARNEL_UI_STATEATTRIBUTEDIALOGMAP_H

#include <QMap>
#include <QObject>
#include <QString>

#include "epc/EPCGroupDialogOpener.h"
#include "state/StateAttributeId.h"

class StateAttributesDialog;

// Creates and owns the state-attribute dialogs, one per group text of the
// state machine's attributes, finds them by group text, and relays each
// dialog's watch request as its own signal. While it lives it opens the
// dialogs that the pipeline diagram's information items ask for.
class StateAttributeDialogMap : public QObject, public EPCGroupDialogOpener
{
    Q_OBJECT

public:
    // The map, created on first use together with all its dialogs.
    static StateAttributeDialogMap* Instance();
    static void DeleteInstance();

    // The dialog of exactly that group text, or null.
    StateAttributesDialog* GetDialog(const QString& group) const;
    const QMap<QString, StateAttributesDialog*>& GetDialogs() const { return m_Dialogs; }

    // Nothing to do: the dialogs refresh themselves as attributes are read.
    void UpdateDialogs() {}

    // Shows the dialog of exactly that group text, if there is one.
    void OpenGroupDialog(const QString& group) override;

public slots:
    void WatchSlot(StateAttributeId id);

signals:
    void WatchSignal(StateAttributeId id);

private:
    StateAttributeDialogMap();
    ~StateAttributeDialogMap() override;

    void BuildDialogs();

    QMap<QString, StateAttributesDialog*> m_Dialogs;

    static StateAttributeDialogMap* s_Instance;
};

#endif
