#ifndef TARNEL_STATE_STATEATTRIBUTEID_H
#define TARNEL_STATE_STATEATTRIBUTEID_H

#include "state/StateAttributeTargets.h"

// The number of a state attribute: 0 to 257 for the attributes of the state
// machine, 259 for the error placeholder that the state machine keeps after
// them. Ids of 258 and above, and negative ids, resolve to the placeholder.
typedef int StateAttributeId;

// One constant per attribute, named after its class:
// StateAttributeId_CurrentColor (0), ..., StateAttributeId_Error (259); the
// objects of a parametrised class add their target's OpenGL name without its
// "GL_": StateAttributeId_Ambient_Light_LIGHT0 (51),
// StateAttributeId_glGetPixelMap_PIXEL_MAP_I_TO_I (212).
enum : int {
#define STATE_ATTRIBUTE(Class, Id, ...) StateAttributeId_##Class = Id,
#define STATE_ATTRIBUTE_WITH_CALL(Class, Id, ...) StateAttributeId_##Class = Id,
#define STATE_ATTRIBUTE_FAMILY(...)
#include "state/StateAttributes.def"
#undef STATE_ATTRIBUTE
#undef STATE_ATTRIBUTE_WITH_CALL
#undef STATE_ATTRIBUTE_FAMILY

#define STATE_FAMILY_OBJECT_ID(Class, FirstId, Prefix, Index, Target) \
    StateAttributeId_##Class##_##Target = (FirstId) + (Index),
#define STATE_FAMILY(Class, FirstId, Prefix, Targets) \
    STATE_TARGETS_##Targets(STATE_FAMILY_OBJECT_ID, Class, FirstId, Prefix)
#include "state/StateAttributeFamilies.def"
#undef STATE_FAMILY
#undef STATE_FAMILY_OBJECT_ID

    // The number of attributes of the state machine (ids 0 to 257).
    StateAttributeCount = 258,
    // The table's size: the attributes and the placeholder behind them.
    StateAttributeTableSize = 259
};

#endif
