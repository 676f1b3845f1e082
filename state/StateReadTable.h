#ifndef TARNEL_STATE_STATEREADTABLE_H
#define TARNEL_STATE_STATEREADTABLE_H

#include <QtGui/qopengl.h>
#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/GLType.h"

class StateAttribute;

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
    return type == GLType_GLintPtr  ? StateQuery::Integers
        : type == GLType_GLfloatPtr  ? StateQuery::Floats
        : type == GLType_GLdoublePtr ? StateQuery::Doubles
                                     : StateQuery::Booleans;
}

// The storage type whose array a query fills: 0 for the glGet of a type,
// which fills the array of the type it is asked for.
constexpr int QueryStorageType(StateQuery query)
{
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
}

// One attribute's read: what to ask OpenGL and where the attribute's values
// lie in the one block of all values. Each of its ten arrays lies at a fixed
// distance from the array of the same type of the other set.
struct StateRead
{
    // The attribute's own query: its base reader's glGet or its own.
    StateQuery query;
    // True while the attribute's dialog is shown: a read then refreshes it.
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
    // The bytes of the slots of the own array and of the other arrays, each
    // padded to keep the next slot's doubles aligned.
    uint16_t ownSlot;
    uint16_t othersSlot;
    // From a read-back array to the simulated array of the same type.
    uint32_t toSimulated;
    // A long array (the pixel maps, the stipple) is written by its own query
    // at its start only, so only what a read or a copy wrote can differ from
    // zero: a read clears, and a copy copies, only as far as that. How many
    // leading elements of the own array the last read wrote, and of the own
    // simulated array the last copy.
    int writtenCount;
    int simulatedCount;
    // The attribute, for the refresh of its dialog.
    StateAttribute* attribute;

    // More elements than this make a long array.
    enum { LongArray = 16 };

    // The read of the attribute, whose own read-back array lies at own, its
    // other read-back arrays at others, each with the bytes of its slot, and
    // its simulated set toSimulated bytes further on.
    static StateRead Of(StateAttribute& attribute, char* own, char* others, size_t toSimulated);

    // The read-back array of a storage type.
    char* ArrayOf(int storageType) const;

    // Reads with the attribute's own query: the read-back set cleared, the
    // query into the array of the own type, the dialog refreshed.
    void Read();
    // The base reader asked for a storage type (15, 18, 19, 21 or 23): the
    // same, with the glGet of that type into the array of that type.
    void ReadAs(int storageType);
    // Copies the own array of the read-back set into the simulated set.
    void CopyToSimulated();
    // Read() followed by CopyToSimulated().
    void ReadAndSimulate();
    // Refreshes the attribute's row of its dialog, which is shown.
    void RefreshDialog();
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
    explicit StateOwnValues(StateAttribute& attribute);

    StateRead& Read() { return m_Read; }

private:
    StateOwnValues(const StateOwnValues&) = delete;
    StateOwnValues& operator=(const StateOwnValues&) = delete;

    std::unique_ptr<double[]> m_Values;
    StateRead m_Read;
};

// All attributes' values in one allocation, and the flat table of their
// reads, one entry per attribute in index order, built once.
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
    std::vector<StateRead> m_Reads;
};

#endif
