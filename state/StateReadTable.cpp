#include "state/StateReadTable.h"

#include <cstring>

#include "state/StateAttribute.h"
#include "state/StateReadQuery.h"

namespace {

// The bytes of an attribute's slots: of its own array, and of its other arrays.
size_t OwnSlotBytes(const StateAttribute& attribute)
{
    return StateLayout::OwnSlotBytes(attribute.OwnType(), size_t(attribute.OwnSize()));
}

size_t OthersSlotBytes(const StateAttribute& attribute)
{
    return StateLayout::OthersSlotBytes(attribute.OwnType(), size_t(attribute.OwnSize()));
}

} // namespace

StateReadTable::StateReadTable(StateAttribute* const* attributes, int count)
{
    // Where an attribute's own read-back array and its other read-back
    // arrays start, and how far its simulated set lies from them.
    struct Place
    {
        size_t own = 0;
        size_t others = 0;
        size_t toSimulated = 0;
    };
    std::vector<Place> places(static_cast<size_t>(count));
    auto ownBytes = [attributes](int index) { return OwnSlotBytes(*attributes[index]); };
    auto othersBytes = [attributes](int index) { return OthersSlotBytes(*attributes[index]); };
    auto isShort = [attributes](int index) {
        return attributes[index]->OwnSize() > 0 && attributes[index]->OwnSize() <= StateRead::LongArray;
    };
    auto isLong = [attributes](int index) { return attributes[index]->OwnSize() > StateRead::LongArray; };

    // The read-back sets of the short arrays: the own arrays, then the
    // others; their simulated sets follow in the same layout.
    size_t at = 0;
    for (int index = 0; index < count; ++index) {
        if (isShort(index)) {
            places[size_t(index)].own = at;
            at += ownBytes(index);
        }
    }
    m_ShortOwnBytes = at;
    for (int index = 0; index < count; ++index) {
        if (isShort(index)) {
            places[size_t(index)].others = at;
            at += othersBytes(index);
        }
    }
    m_ShortSetBytes = at;
    for (int index = 0; index < count; ++index) {
        if (isShort(index))
            places[size_t(index)].toSimulated = m_ShortSetBytes;
    }
    at += m_ShortSetBytes;
    // Each long array with its two sets.
    for (int index = 0; index < count; ++index) {
        if (isLong(index)) {
            Place& place = places[size_t(index)];
            place.own = at;
            place.others = at + ownBytes(index);
            place.toSimulated = ownBytes(index) + othersBytes(index);
            at += 2 * place.toSimulated;
        }
    }
    // An attribute of size 0 points its ten empty arrays at a word that
    // nothing writes.
    for (int index = 0; index < count; ++index) {
        if (attributes[index]->OwnSize() <= 0)
            places[size_t(index)].own = places[size_t(index)].others = at;
    }
    at += sizeof(double);

    m_Values.reset(new double[at / sizeof(double)]());
    char* values = reinterpret_cast<char*>(m_Values.get());
    int rows = 0;
    for (int index = 0; index < count; ++index)
        rows += attributes[index]->OwnSize() > 0 ? 1 : 0;
    m_Reads.reset(new StateRead[size_t(rows)]);
    m_Attributes.reserve(size_t(rows));
    for (int index = 0; index < count; ++index) {
        StateAttribute& attribute = *attributes[index];
        const Place& place = places[size_t(index)];
        StateRead read = StateRead::Of(attribute.OwnShape(), values + place.own, values + place.others, place.toSimulated);
        if (read.count > 0) {
            StateRead& row = m_Reads[m_Attributes.size()];
            row = read;
            m_Attributes.push_back(&attribute);
            attribute.MoveValuesTo(row);
        } else {
            attribute.MoveValuesTo(read);
        }
    }
}

void StateReadTable::ReadAndSimulateAll()
{
    char* values = reinterpret_cast<char*>(m_Values.get());
    std::memset(values, 0, m_ShortSetBytes);
    for (size_t row = 0; row < m_Attributes.size(); ++row) {
        StateRead& read = m_Reads[row];
        const bool isLong = read.count > StateRead::LongArray;
        if (isLong)
            read.Read();
        else
            read.QueryOwnArray();
        if (read.dialogShown)
            m_Attributes[row]->RefreshShownDialog();
        if (isLong)
            read.CopyToSimulated();
    }
    std::memcpy(values + m_ShortSetBytes, values, m_ShortOwnBytes);
}
