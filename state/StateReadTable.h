#ifndef TARNEL_STATE_STATEREADTABLE_H
#define TARNEL_STATE_STATEREADTABLE_H

#include <cstddef>
#include <memory>
#include <vector>

#include "state/StateRead.h"

class StateAttribute;

// All attributes' values in one allocation, and the flat table of their
// reads, one entry per attribute with values in index order, built once.
//
// The block starts with the read-back sets of the short arrays: the array of
// each attribute's own type, attribute after attribute, and then the arrays
// of the other types. Their simulated sets follow in the same layout, and the
// long arrays, each with both its sets, come last. So the full read clears
// every short read-back array with one store of zeros, walks the table once
// asking OpenGL, and copies every short own array into the simulated set
// with one copy.
class StateReadTable
{
public:
    // Lays out the values of the attributes (those of size 0 share one zero
    // word) and moves each attribute's ten arrays there, and its read into
    // the table, from the block of its own, which the attribute drops. The
    // attributes come fresh from their constructors, not yet read nor in a
    // dialog, and must not outlive the table.
    StateReadTable(StateAttribute* const* attributes, int count);

    // Every attribute read with its own query and copied into its simulated
    // set, in index order.
    void ReadAndSimulateAll();

private:
    StateReadTable(const StateReadTable&) = delete;
    StateReadTable& operator=(const StateReadTable&) = delete;

    std::unique_ptr<double[]> m_Values;
    // The bytes of the short arrays' read-back sets (their simulated sets
    // follow), and of the own arrays at their start.
    size_t m_ShortSetBytes = 0;
    size_t m_ShortOwnBytes = 0;
    // The reads, made once at their full number so that none moves, and
    // the attribute of each, whose shown dialog a read refreshes.
    std::unique_ptr<StateRead[]> m_Reads;
    std::vector<StateAttribute*> m_Attributes;
};

#endif
