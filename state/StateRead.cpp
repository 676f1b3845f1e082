#include "state/StateRead.h"
#include "state/StateReadQuery.h"

#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace StateLayout;

namespace {

// Where the array of a type starts among the other arrays of an attribute
// of the own type and n elements.
size_t OtherArrayOffset(int own, int type, size_t n)
{
    size_t offset = 0;
    for (int storage : StorageTypes) {
        if (storage == type)
            break;
        if (storage != own)
            offset += n * ElementBytes(storage);
    }
    return offset;
}

// Zeroes a slot of a short array: bytes is a multiple of 8, from 8 to 288.
// Up to 64 bytes, two stores of a known length that may overlap, without a
// call.
__attribute__((always_inline)) inline
void ZeroSlot(char* at, size_t bytes)
{
    if (bytes <= 16) {
        std::memset(at, 0, 8);
        std::memset(at + bytes - 8, 0, 8);
    } else if (bytes <= 32) {
        std::memset(at, 0, 16);
        std::memset(at + bytes - 16, 0, 16);
    } else if (bytes <= 64) {
        std::memset(at, 0, 32);
        std::memset(at + bytes - 32, 0, 32);
    } else {
        std::memset(at, 0, bytes);
    }
}

// The narrowing of a place in the layout to its field, which it must fit.
template <typename Field>
Field Placed(size_t bytes, const char* what)
{
    if (bytes > std::numeric_limits<Field>::max())
        qFatal("A state attribute's %s of %zu bytes does not fit the read's field", what, bytes);
    return Field(bytes);
}

} // namespace

// OpenGL writes as many entries as the map holds, which it bounds by
// GL_MAX_PIXEL_MAP_TABLE only; a map larger than the array is read whole into
// a buffer of its own and cut to the array.
int StateReadPixelMap(GLenum map, GLfloat* values, int capacity)
{
    if (map < GL_PIXEL_MAP_I_TO_I || map > GL_PIXEL_MAP_A_TO_A)
        return 0;
    GLint entries = 0;
    glGetIntegerv(GL_PIXEL_MAP_I_TO_I_SIZE + (map - GL_PIXEL_MAP_I_TO_I), &entries);
    if (entries <= capacity) {
        glGetPixelMapfv(map, values);
        return entries > 0 ? entries : 0;
    }
    std::vector<GLfloat> all(size_t(entries), 0.0f);
    glGetPixelMapfv(map, all.data());
    std::copy(all.begin(), all.begin() + capacity, values);
    return capacity;
}

char* StateRead::ArrayOf(int storageType) const
{
    return storageType == type ? own : others + OtherArrayOffset(type, storageType, size_t(count));
}

void StateRead::Read()
{
    if (count <= LongArray) {
        ZeroSlot(own, ownSlot);
        ZeroSlot(others, othersSlot);
    } else {
        std::memset(own, 0, size_t(writtenCount) * ElementBytes(type));
    }
    QueryOwnArray();
}

void StateRead::ReadAs(int storageType)
{
    // A long array is read by its own query alone.
    if (count > LongArray) {
        Read();
        return;
    }
    ZeroSlot(own, ownSlot);
    ZeroSlot(others, othersSlot);
    RunStateQuery(BaseQuery(storageType), target, pname, count, ArrayOf(storageType));
}

void StateRead::CopyToSimulated()
{
    const int copied = count <= LongArray ? count : std::max(writtenCount, simulatedCount);
    simulatedCount = writtenCount;
    std::memcpy(own + toSimulated, own, size_t(copied) * ElementBytes(type));
}

StateRead StateRead::Of(const StateReadShape& shape, char* own, char* others, size_t toSimulated)
{
    StateRead read {};
    read.query = shape.query;
    read.type = static_cast<unsigned char>(shape.type);
    read.target = shape.target;
    read.pname = shape.pname;
    read.count = shape.count;
    read.own = own;
    read.others = others;
    if (shape.count <= LongArray) {
        const size_t n = size_t(std::max(shape.count, 0));
        read.ownSlot = Placed<SlotBytes>(OwnSlotBytes(shape.type, n), "own slot");
        read.othersSlot = Placed<SlotBytes>(OthersSlotBytes(shape.type, n), "slot of the other arrays");
    }
    read.toSimulated = Placed<Distance>(toSimulated, "distance to its simulated values");
    return read;
}

QByteArray StateRead::ValueBytes() const
{
    const size_t n = size_t(count);
    const int ownBytes = int(n * ElementBytes(type));
    const int othersBytes = int(SetBytes(n)) - ownBytes;
    QByteArray bytes;
    bytes.reserve(2 * (ownBytes + othersBytes));
    bytes.append(own, ownBytes).append(others, othersBytes);
    bytes.append(own + toSimulated, ownBytes).append(others + toSimulated, othersBytes);
    return bytes;
}

StateOwnValues::StateOwnValues(const StateReadShape& shape)
{
    // An attribute of size 0 points its ten empty arrays at one zero word.
    const size_t n = size_t(std::max(shape.count, 0));
    const size_t ownSlot = OwnSlotBytes(shape.type, n);
    const size_t toSimulated = ownSlot + OthersSlotBytes(shape.type, n);
    m_Values.reset(new double[std::max<size_t>(2 * toSimulated, sizeof(double)) / sizeof(double)]());
    char* values = reinterpret_cast<char*>(m_Values.get());
    m_Read = StateRead::Of(shape, values, values + ownSlot, toSimulated);
}
