#include "state/StateReadTable.h"

#include <algorithm>
#include <cstring>

#include "state/StateAttribute.h"

namespace {

// The five storage types in the order of their arrays in a set: the widest
// elements first, so that every array stays aligned.
constexpr int kStorageTypes[] = { GLType_GLdoublePtr, GLType_GLfloatPtr, GLType_GLintPtr, GLType_GLbooleanPtr,
    GLType_GLubytePtr };

constexpr size_t ElementBytes(int type)
{
    return type == GLType_GLdoublePtr ? sizeof(GLdouble)
        : type == GLType_GLfloatPtr   ? sizeof(GLfloat)
        : type == GLType_GLintPtr     ? sizeof(GLint)
                                      : sizeof(GLboolean);
}

static_assert(sizeof(GLdouble) + sizeof(GLfloat) + sizeof(GLint) + sizeof(GLboolean) + sizeof(GLubyte) == 18,
              "18 bytes an element of a set");

constexpr size_t SetBytes(size_t n) { return 18 * n; }

// Rounded up to keep the next array's doubles aligned.
constexpr size_t Aligned(size_t bytes)
{
    return (bytes + alignof(GLdouble) - 1) / alignof(GLdouble) * alignof(GLdouble);
}

size_t OwnBytes(int own, size_t n) { return n * ElementBytes(own); }

size_t OthersBytes(int own, size_t n) { return SetBytes(n) - OwnBytes(own, n); }

// The bytes of an attribute's slots: of its own array, and of its other arrays.
size_t OwnSlotBytes(const StateAttribute& attribute)
{
    return Aligned(OwnBytes(attribute.OwnType(), size_t(attribute.OwnSize())));
}

size_t OthersSlotBytes(const StateAttribute& attribute)
{
    return Aligned(OthersBytes(attribute.OwnType(), size_t(attribute.OwnSize())));
}

// Where the array of a type starts among the other arrays of an attribute
// of the own type and n elements.
size_t OtherArrayOffset(int own, int type, size_t n)
{
    size_t offset = 0;
    for (int storage : kStorageTypes) {
        if (storage == type)
            break;
        if (storage != own)
            offset += n * ElementBytes(storage);
    }
    return offset;
}

// OpenGL writes as many entries as the map holds, which it bounds by
// GL_MAX_PIXEL_MAP_TABLE only; a map larger than the array is read whole into
// a buffer of its own and cut to the array.
int ReadPixelMap(GLenum map, GLfloat* values, int capacity)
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

// Runs the query into the array at destination, which has room for count
// elements of the query's type; returns how many of them it wrote.
__attribute__((always_inline)) inline
int RunQuery(StateQuery query, GLenum target, GLenum pname, int count, void* destination)
{
    switch (query) {
    case StateQuery::Booleans: glGetBooleanv(pname, static_cast<GLboolean*>(destination)); break;
    case StateQuery::Integers: glGetIntegerv(pname, static_cast<GLint*>(destination)); break;
    case StateQuery::Floats: glGetFloatv(pname, static_cast<GLfloat*>(destination)); break;
    case StateQuery::Doubles: glGetDoublev(pname, static_cast<GLdouble*>(destination)); break;
    case StateQuery::Light: glGetLightfv(target, pname, static_cast<GLfloat*>(destination)); break;
    case StateQuery::Material: glGetMaterialfv(target, pname, static_cast<GLfloat*>(destination)); break;
    case StateQuery::ClipPlane: glGetClipPlane(target, static_cast<GLdouble*>(destination)); break;
    case StateQuery::TexGenInt: glGetTexGeniv(target, pname, static_cast<GLint*>(destination)); break;
    case StateQuery::TexGenFloat: glGetTexGenfv(target, pname, static_cast<GLfloat*>(destination)); break;
    case StateQuery::TexParameter: glGetTexParameteriv(target, pname, static_cast<GLint*>(destination)); break;
    case StateQuery::TexEnvInt: glGetTexEnviv(target, pname, static_cast<GLint*>(destination)); break;
    case StateQuery::TexEnvFloat: glGetTexEnvfv(target, pname, static_cast<GLfloat*>(destination)); break;
    case StateQuery::PixelMap: return ReadPixelMap(target, static_cast<GLfloat*>(destination), count);
    case StateQuery::PolygonStipple:
        // The 32 by 32 mask comes back as 128 bytes under the default pack
        // state, which no supported function changes.
        if (count < 128)
            return 0;
        glGetPolygonStipple(static_cast<GLubyte*>(destination));
        return 128;
    case StateQuery::Error:
        // Reading the error flag takes the error out of OpenGL.
        *static_cast<GLint*>(destination) = GLint(glGetError());
        return 1;
    }
    return count;
}

void ClearWritten(StateRead& read)
{
    std::memset(read.own, 0, size_t(read.writtenCount) * ElementBytes(read.type));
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

// Zeroes the five read-back arrays of a short array, with their padding.
__attribute__((always_inline)) inline
void ClearShortReadBack(StateRead& read)
{
    ZeroSlot(read.own, read.ownSlot);
    ZeroSlot(read.others, read.othersSlot);
}

// The own query into the own array, which the caller has cleared.
__attribute__((always_inline)) inline
void QueryOwnArray(StateRead& read)
{
    const int wrote = RunQuery(read.query, read.target, read.pname, read.count, read.own);
    read.writtenCount = wrote < 0 ? 0 : wrote > read.count ? read.count : wrote;
}

} // namespace

char* StateRead::ArrayOf(int storageType) const
{
    return storageType == type ? own : others + OtherArrayOffset(type, storageType, size_t(count));
}

void StateRead::RefreshDialog()
{
    attribute->RefreshShownDialog();
}

void StateRead::Read()
{
    if (count <= LongArray)
        ClearShortReadBack(*this);
    else
        ClearWritten(*this);
    QueryOwnArray(*this);
    if (dialogShown)
        RefreshDialog();
}

void StateRead::ReadAs(int storageType)
{
    // A long array is read by its own query alone.
    if (count > LongArray) {
        Read();
        return;
    }
    ClearShortReadBack(*this);
    RunQuery(BaseQuery(storageType), target, pname, count, ArrayOf(storageType));
    if (dialogShown)
        RefreshDialog();
}

void StateRead::CopyToSimulated()
{
    const int copied = count <= LongArray ? count : std::max(writtenCount, simulatedCount);
    simulatedCount = writtenCount;
    std::memcpy(own + toSimulated, own, size_t(copied) * ElementBytes(type));
}

void StateRead::ReadAndSimulate()
{
    Read();
    CopyToSimulated();
}

StateRead StateRead::Of(StateAttribute& attribute, char* own, char* others, size_t toSimulated)
{
    StateRead read {};
    read.query = attribute.m_Query;
    read.type = static_cast<unsigned char>(attribute.OwnType());
    read.target = attribute.GetTarget();
    read.pname = attribute.OwnGLEnum();
    read.count = attribute.OwnSize();
    read.own = own;
    read.others = others;
    read.ownSlot = uint16_t(OwnSlotBytes(attribute));
    read.othersSlot = uint16_t(OthersSlotBytes(attribute));
    read.toSimulated = uint32_t(toSimulated);
    read.attribute = &attribute;
    return read;
}

QByteArray StateRead::ValueBytes() const
{
    const size_t n = size_t(count);
    const int ownBytes = int(OwnBytes(type, n));
    const int othersBytes = int(OthersBytes(type, n));
    QByteArray bytes;
    bytes.reserve(2 * (ownBytes + othersBytes));
    bytes.append(own, ownBytes).append(others, othersBytes);
    bytes.append(own + toSimulated, ownBytes).append(others + toSimulated, othersBytes);
    return bytes;
}

StateOwnValues::StateOwnValues(StateAttribute& attribute)
{
    // An attribute of size 0 points its ten empty arrays at one zero word.
    const size_t ownSlot = OwnSlotBytes(attribute);
    const size_t toSimulated = ownSlot + OthersSlotBytes(attribute);
    m_Values.reset(new double[std::max<size_t>(2 * toSimulated, sizeof(double)) / sizeof(double)]());
    char* values = reinterpret_cast<char*>(m_Values.get());
    m_Read = StateRead::Of(attribute, values, values + ownSlot, toSimulated);
}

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
    m_Reads.reserve(size_t(count));
    for (int index = 0; index < count; ++index) {
        StateAttribute& attribute = *attributes[index];
        const Place& place = places[size_t(index)];
        StateRead read = StateRead::Of(attribute, values + place.own, values + place.others, place.toSimulated);
        if (read.count > 0) {
            m_Reads.push_back(read);
            attribute.MoveValuesTo(m_Reads.back());
        } else {
            attribute.MoveValuesTo(read);
        }
    }
}

void StateReadTable::ReadAndSimulateAll()
{
    char* values = reinterpret_cast<char*>(m_Values.get());
    std::memset(values, 0, m_ShortSetBytes);
    for (StateRead& read : m_Reads) {
        const bool isLong = read.count > StateRead::LongArray;
        if (isLong)
            ClearWritten(read);
        QueryOwnArray(read);
        if (read.dialogShown)
            read.RefreshDialog();
        if (isLong)
            read.CopyToSimulated();
    }
    std::memcpy(values + m_ShortSetBytes, values, m_ShortOwnBytes);
}
