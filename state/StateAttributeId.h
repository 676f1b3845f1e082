#ifndef TARNEL_STATE_STATEATTRIBUTEID_H
#define TARNEL_STATE_STATEATTRIBUTEID_H

#include "state/StateAttributeTargets.h"

// The number of a state attribute: 0 to StateAttributeCount - 1 for the
// attributes of the state machine (0 to 257), StateAttributeCount + 1 (259)
// for the error placeholder that the state machine keeps after them. Ids of
// StateAttributeCount (258) and above, and negative ids, resolve to the
// placeholder.
typedef int StateAttributeId;

// The number of attributes, counted from the tables: one per one-object row
// of StateAttributes.def and one per target of each line of
// StateAttributeFamilies.def. The table of the state machine holds them and
// the placeholder behind them. That the rows' ids run from 0 to one below
// the count, each once and in the order of the rows, the state machine's
// table checks as it compiles.
// clang-format off
enum : int {
    StateAttributeCount = 0
#define STATE_ATTRIBUTE(...) +1
#define STATE_ATTRIBUTE_WITH_CALL(...) +1
#define STATE_ATTRIBUTE_FAMILY(...)
#define STATE_ATTRIBUTE_PLACEHOLDER(...)
#include "state/StateAttributes.def"
#include "state/StateAttributeRowsEnd.h"

#define STATE_FAMILY_OBJECT_COUNT(...) +1
#define STATE_FAMILY(Class, FirstId, Prefix, Targets) \
    STATE_TARGETS_##Targets(STATE_FAMILY_OBJECT_COUNT, Class, FirstId, Prefix)
#include "state/StateAttributeFamilies.def"
#undef STATE_FAMILY
#undef STATE_FAMILY_OBJECT_COUNT
    ,
    // The table's size: the attributes and the placeholder behind them.
    StateAttributeTableSize = StateAttributeCount + 1
};
// clang-format on

// One constant per attribute, named after its class:
// StateAttributeId_CurrentColor (0), ..., StateAttributeId_Error (259); the
// objects of a parametrised class add their target's OpenGL name without its
// "GL_": StateAttributeId_Ambient_Light_LIGHT0 (51),
// StateAttributeId_glGetPixelMap_PIXEL_MAP_I_TO_I (212).
enum : int {
#define STATE_ATTRIBUTE(Class, Id, ...) StateAttributeId_##Class = Id,
#define STATE_ATTRIBUTE_WITH_CALL(Class, Id, ...) StateAttributeId_##Class = Id,
#define STATE_ATTRIBUTE_FAMILY(...)
// "No attribute" stays clear of the ids as attributes are added, as "no
// function" does of the functions' ids: one past the first id past them.
#define STATE_ATTRIBUTE_PLACEHOLDER(Class, ...) StateAttributeId_##Class = StateAttributeCount + 1,
#include "state/StateAttributes.def"
#include "state/StateAttributeRowsEnd.h"

#define STATE_FAMILY_OBJECT_ID(Class, FirstId, Prefix, Index, Target) \
    StateAttributeId_##Class##_##Target = (FirstId) + (Index),
#define STATE_FAMILY(Class, FirstId, Prefix, Targets) \
    STATE_TARGETS_##Targets(STATE_FAMILY_OBJECT_ID, Class, FirstId, Prefix)
#include "state/StateAttributeFamilies.def"
#undef STATE_FAMILY
#undef STATE_FAMILY_OBJECT_ID
};

#endif
