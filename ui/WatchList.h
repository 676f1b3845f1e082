#ifndef TARNEL_UI_WATCHLIST_H
#define TARNEL_UI_WATCHLIST_H

#include <QVector>

#include "state/StateAttributeId.h"

class StateAttribute;

// The watched state attributes, in the order of the watch window's rows.
// No name stands twice, except the error placeholder: a row whose name the
// user changed to one that matches no attribute watches the placeholder, and
// several rows may do so. The attributes belong to the state machine.
class WatchList
{
public:
    // Appends the attribute of that id unless it is watched already.
    void Add(StateAttributeId id);
    // Puts the attribute of that id in place of the entry at row (or after
    // the last entry when row is the size), unless it is watched already.
    // Rows outside 0 to the size change nothing.
    void ReplaceAt(int row, StateAttributeId id);
    // Takes the entry out; the caller passes an existing row.
    void RemoveAt(int row);
    // Whether an entry bears the attribute's name; never for the placeholder.
    bool Contains(const StateAttribute* attribute) const;

    const QVector<StateAttribute*>& GetAttributes() const { return m_Attributes; }

private:
    QVector<StateAttribute*> m_Attributes;
};

#endif
