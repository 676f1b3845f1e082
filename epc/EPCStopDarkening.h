#ifndef TARNEL_EPC_EPCSTOPDARKENING_H
#define TARNEL_EPC_EPCSTOPDARKENING_H

#include <QMap>
#include <QString>
#include <QVector>

#include <utility>
#include <vector>

#include "epc/EPCState.h"
#include "epc/EPCViewItem.h"

class EPCFlowModel;
class EPCModelItem;
class EPCModelItemObject;

// What a stop's darkening of the diagram holds between being made ready and
// being shown: the state every model had before, so that the darkening can
// be taken back without making anything, and the open redraw batch in which
// the pictures note what the darkened models ask for.
class EPCStopDarkening
{
public:
    // Keeps the state of every node and flow given, and opens the batch; may
    // throw std::bad_alloc.
    EPCStopDarkening(const QMap<QString, EPCModelItemObject*>& nodes, const QVector<EPCFlowModel*>& flows);

    EPCRedrawBatch& Batch() { return m_Batch; }
    // Every model's state as it was kept; makes nothing.
    void PutBack();

private:
    std::vector<std::pair<EPCModelItem*, EPCState>> m_Kept;
    // Opened after the states are kept, dropped first.
    EPCRedrawBatch m_Batch;
};

#endif
