#ifndef TARNEL_STATE_STATEREAD_H
#define TARNEL_STATE_STATEREAD_H

// One state attribute's read, as the attribute and the state machine's read
// table share it: what to ask OpenGL for and where the ten arrays of values
// that it fills lie. It knows neither the attributes nor the table.

#include <QtGui/qopengl.h>
#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

#include "core/GLType.h"

// The query with which a read asks OpenGL for a value. The first four are
// the glGet of a storage type with the attribute's enum (the base reader);
// the others are the queries of the classes that read their state in a way
// of their own, most of them with the object's target as the first argument.
enum class StateQuery : unsigned char {
    Booleans,       // glGetBooleanv
    Integers,       // glGetIntegerv
    Floats,         // glGetFloatv
    Doubles,        // glGetDoublev
    Light,          // glGetLightfv
    Material,       // glGetMaterialfv
    ClipPlane,      // glGetClipPlane
    TexGenInt,      // glGetTexGeniv
    TexGenFloat,    // glGetTexGenfv
    TexParameter,   // glGetTexParameteriv
    TexEnvInt,      // glGetTexEnviv
    TexEnvFloat,    // glGetTexEnvfv
    PixelMap,       // glGetPixelMapfv, as far as the map's size
    PolygonStipple, // glGetPolygonStipple
    Error           // glGetError
};

// The glGet of a storage type, for the base reader: GLboolean and GLubyte
// values come from glGetBooleanv.
constexpr StateQuery BaseQuery(int type)
{
    // clang-format off
    return type == GLType_GLintPtr  ? StateQuery::Integers
        : type == GLType_GLfloatPtr  ? StateQuery::Floats
        : type == GLType_GLdoublePtr ? StateQuery::Doubles
                                     : StateQuery::Booleans;
    // clang-format on
}

// The storage type whose array a query fills: 0 for the glGet of a type,
// which fills the array of the type it is asked for.
constexpr int QueryStorageType(StateQuery query)
{
    // clang-format off
    switch (query) {
    case StateQuery::Light:
    case StateQuery::Material:
    case StateQuery::TexGenFloat:
    case StateQuery::TexEnvFloat:
    case StateQuery::PixelMap: return GLType_GLfloatPtr;
    case StateQuery::TexGenInt:
    case StateQuery::TexParameter:
    case StateQuery::TexEnvInt:
    case StateQuery::Error: return GLType_GLintPtr;
    case StateQuery::ClipPlane: return GLType_GLdoublePtr;
    case StateQuery::PolygonStipple: return GLType_GLubytePtr;
    default: return 0;
    }
    // clang-format on
}

// One of an attribute's ten arrays: its elements in the values' block,
// which stay where they are for the attribute's life.
template <typename T>
class StateArray
{
public:
    StateArray(T* elements, int size)
        : m_Elements(elements)
        , m_Size(size)
    {
    }

    int Size() const { return m_Size; }
    T& operator[](int i) const
    {
        Q_ASSERT(i >= 0 && i < m_Size);
        return m_Elements[i];
    }

private:
    T* m_Elements;
    int m_Size;
};

// What an attribute's read asks OpenGL, and the arrays that it fills.
struct StateReadShape
{
    // The attribute's own query: its base reader's glGet or its own.
    StateQuery query;
    // The attribute's storage type (15, 18, 19, 21 or 23).
    int type;
    GLenum target;
    GLenum pname;
    // The number of elements of each array, GetSize().
    int count;
};

// The layout of an attribute's ten arrays. A set holds the five arrays of
// one attribute, each of count elements; the own array (of the storage type)
// and the other four each take a slot, padded to keep the next slot's doubles
// aligned.
namespace StateLayout {

// The five storage types in the order of their arrays in a set: the widest
// elements first, so that every array stays aligned.
constexpr int StorageTypes[] = { GLType_GLdoublePtr, GLType_GLfloatPtr, GLType_GLintPtr, GLType_GLbooleanPtr,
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

// clang-format off
constexpr size_t OwnSlotBytes(int own, size_t n) { return Aligned(n * ElementBytes(own)); }
constexpr size_t OthersSlotBytes(int own, size_t n) { return Aligned(SetBytes(n) - n * ElementBytes(own)); }
// clang-format on

} // namespace StateLayout

// One attribute's read: what to ask OpenGL and where the attribute's values
// lie in a block of values. Each of its ten arrays lies at a fixed distance
// from the array of the same type of the other set.
struct StateRead
{
    // The attribute's own query: its base reader's glGet or its own.
    StateQuery query;
    // True while the attribute's dialog is shown: the attribute and the
    // table refresh it after a read.
    bool dialogShown;
    // The attribute's storage type (15, 18, 19, 21 or 23).
    unsigned char type;
    GLenum target;
    GLenum pname;
    // GetSize().
    int count;
    // The read-back array of the own type, which the own query fills, and the
    // read-back arrays of the four other types, one after the other (doubles,
    // floats, ints, GLbooleans, GLubytes, without the own type).
    char* own;
    char* others;
    // The bytes of the slots of a short array's own array and of its other
    // arrays, which a read clears whole; 0 for a long array.
    using SlotBytes = uint16_t;
    SlotBytes ownSlot;
    SlotBytes othersSlot;
    // From a read-back array to the simulated array of the same type.
    using Distance = uint32_t;
    Distance toSimulated;
    // A long array (the pixel maps, the stipple) is written by its own query
    // at its start only, so only what a read or a copy wrote can differ from
    // zero: a read clears, and a copy copies, only as far as that. How many
    // leading elements of the own array the last read wrote, and of the own
    // simulated array the last copy.
    int writtenCount;
    int simulatedCount;

    // More elements than this make a long array.
    enum { LongArray = 16 };

    // Whether the arrays of an attribute of that storage type and count can
    // be placed: a short array's slots fit their fields, and a long array's
    // two sets, side by side, the distance between them. The attribute table
    // checks every row so as it compiles.
    static constexpr bool CanPlace(int type, int count)
    {
        const size_t n = count > 0 ? size_t(count) : 0;
        const size_t own = StateLayout::OwnSlotBytes(type, n), others = StateLayout::OthersSlotBytes(type, n);
        return count <= LongArray ? own <= std::numeric_limits<SlotBytes>::max()
                && others <= std::numeric_limits<SlotBytes>::max()
                                  : own + others <= std::numeric_limits<Distance>::max();
    }

    // The read of the shape, whose own read-back array lies at own, its
    // other read-back arrays at others, each with the bytes of its slot, and
    // its simulated set toSimulated bytes further on. A place beyond the
    // fields stops the program: the layout can hold no attribute there.
    static StateRead Of(const StateReadShape& shape, char* own, char* others, size_t toSimulated);

    // The read-back array of a storage type.
    char* ArrayOf(int storageType) const;

    // Reads with the attribute's own query: the read-back set cleared, the
    // query into the array of the own type.
    void Read();
    // The own query alone, into a short array's read-back set that the
    // caller has cleared (inline, in StateReadQuery.h).
    void QueryOwnArray();
    // The base reader asked for the values of another storage type than the
    // attribute's own (GLbooleans after glEnable and glDisable): the same,
    // with that type's query into that type's array (glGetBooleanv for
    // GLubytes too).
    void ReadAs(int storageType);
    // Copies the own array of the read-back set into the simulated set.
    void CopyToSimulated();
    // The bytes of the ten arrays: the read-back set (the own array, then
    // the others), then the simulated set in the same order.
    QByteArray ValueBytes() const;
};

// The values of an attribute that no read table holds, as one made by itself
// has them: its ten arrays in a block of its own, laid out as a long array's
// in the table's block (the own array, then the others; then the simulated
// set in the same order), all zero, and its read.
class StateOwnValues
{
public:
    explicit StateOwnValues(const StateReadShape& shape);

    StateRead& Read() { return m_Read; }

private:
    StateOwnValues(const StateOwnValues&) = delete;
    StateOwnValues& operator=(const StateOwnValues&) = delete;

    std::unique_ptr<double[]> m_Values;
    StateRead m_Read;
};

#endif
