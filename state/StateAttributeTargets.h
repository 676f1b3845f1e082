#ifndef TARNEL_STATE_STATEATTRIBUTETARGETS_H
#define TARNEL_STATE_STATEATTRIBUTETARGETS_H

// The targets of the parametrised attribute families, in the order in which a
// family's objects follow one another in the state machine's table. Each list
// calls X(Class, FirstId, Prefix, Index, Target) once per target; Target is
// the OpenGL name without its "GL_" (so GL_##Target is the value and
// "GL_" #Target the name).

#define STATE_TARGETS_LIGHTS(X, Class, FirstId, Prefix) \
    X(Class, FirstId, Prefix, 0, LIGHT0) \
    X(Class, FirstId, Prefix, 1, LIGHT1) \
    X(Class, FirstId, Prefix, 2, LIGHT2) \
    X(Class, FirstId, Prefix, 3, LIGHT3) \
    X(Class, FirstId, Prefix, 4, LIGHT4) \
    X(Class, FirstId, Prefix, 5, LIGHT5) \
    X(Class, FirstId, Prefix, 6, LIGHT6) \
    X(Class, FirstId, Prefix, 7, LIGHT7)

#define STATE_TARGETS_FACES(X, Class, FirstId, Prefix) \
    X(Class, FirstId, Prefix, 0, FRONT) \
    X(Class, FirstId, Prefix, 1, BACK)

#define STATE_TARGETS_TEXTURE_COORDINATES(X, Class, FirstId, Prefix) \
    X(Class, FirstId, Prefix, 0, S) \
    X(Class, FirstId, Prefix, 1, T) \
    X(Class, FirstId, Prefix, 2, R) \
    X(Class, FirstId, Prefix, 3, Q)

#define STATE_TARGETS_CLIP_PLANES(X, Class, FirstId, Prefix) \
    X(Class, FirstId, Prefix, 0, CLIP_PLANE0) \
    X(Class, FirstId, Prefix, 1, CLIP_PLANE1) \
    X(Class, FirstId, Prefix, 2, CLIP_PLANE2) \
    X(Class, FirstId, Prefix, 3, CLIP_PLANE3) \
    X(Class, FirstId, Prefix, 4, CLIP_PLANE4) \
    X(Class, FirstId, Prefix, 5, CLIP_PLANE5)

#define STATE_TARGETS_PIXEL_MAPS(X, Class, FirstId, Prefix) \
    X(Class, FirstId, Prefix, 0, PIXEL_MAP_I_TO_I) \
    X(Class, FirstId, Prefix, 1, PIXEL_MAP_S_TO_S) \
    X(Class, FirstId, Prefix, 2, PIXEL_MAP_I_TO_R) \
    X(Class, FirstId, Prefix, 3, PIXEL_MAP_I_TO_G) \
    X(Class, FirstId, Prefix, 4, PIXEL_MAP_I_TO_B) \
    X(Class, FirstId, Prefix, 5, PIXEL_MAP_I_TO_A) \
    X(Class, FirstId, Prefix, 6, PIXEL_MAP_R_TO_R) \
    X(Class, FirstId, Prefix, 7, PIXEL_MAP_G_TO_G) \
    X(Class, FirstId, Prefix, 8, PIXEL_MAP_B_TO_B) \
    X(Class, FirstId, Prefix, 9, PIXEL_MAP_A_TO_A)

#define STATE_TARGETS_TEXTURE_TARGETS(X, Class, FirstId, Prefix) \
    X(Class, FirstId, Prefix, 0, TEXTURE_1D) \
    X(Class, FirstId, Prefix, 1, TEXTURE_2D)

// clang-format off
#define STATE_TARGETS_TEXTURE_ENVIRONMENT(X, Class, FirstId, Prefix) \
    X(Class, FirstId, Prefix, 0, TEXTURE_ENV)
// clang-format on

#endif
