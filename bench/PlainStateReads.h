/*
 * Maps each state attribute of the state machine to the plain glGet call that reads the same
 * value, so that a full state read can be timed without the attribute objects. AllPlainReads walks
 * the attribute ids once, PlainReadOf picks a kind for each attribute, first by its class and then
 * by its value type, and Read makes that call into buffers that all reads share. The list can be
 * built only once the state machine holds its attributes, and Read makes OpenGL calls, so it needs
 * a current context.
 */
#ifndef TARNEL_BENCH_PLAINSTATEREADS_H
#define TARNEL_BENCH_PLAINSTATEREADS_H

// The floor of a full state read: the queries that the state attributes make,
// as plain glGet calls into plain arrays.

#include <GL/gl.h>

#include <vector>

#include "state/StateAttributes.h"
#include "state/StateMachine.h"

namespace PlainStateReads {

// One read of the full read, as a plain glGet call would make it.
struct PlainRead
{
    // The kind picks the glGet function; the target is passed only by the kinds whose call takes
    // one (lights, materials, clip planes, texture and pixel-map calls).
    enum Kind { Boolean, Integer, Float, Double, Light, Material, ClipPlane, TexGenInt, TexGenFloat,
        TexParameter, TexEnvInt, TexEnvFloat, PixelMap, Stipple, Error };
    Kind kind;
    GLenum target;
    GLenum pname;
};

// True when the attribute's dynamic type is T or derives from it.
template <typename T>
inline bool Is(StateAttribute* a)
{
    return dynamic_cast<T*>(a) != nullptr;
}

// The class tests come before the type switch because the switch passes only the pname: a light or
// material attribute sent there would be read without its target.
inline PlainRead PlainReadOf(StateAttribute* a)
{
    const GLenum target = a->GetTarget();
    const GLenum pname = a->GetGLEnum();
    if (Is<StateAttribute_Ambient_Light>(a) || Is<StateAttribute_Diffuse_Light>(a) || Is<StateAttribute_Specular_Light>(a)
        || Is<StateAttribute_Position_Light>(a) || Is<StateAttribute_SpotDirection_Light>(a)
        || Is<StateAttribute_SpotExponent_Light>(a) || Is<StateAttribute_SpotCutoff_Light>(a)
        || Is<StateAttribute_ConstantAttenuation_Light>(a) || Is<StateAttribute_LinearAttenuation_Light>(a)
        || Is<StateAttribute_QuadraticAttenuation_Light>(a))
        return { PlainRead::Light, target, pname };
    if (Is<StateAttribute_Ambient_Material>(a) || Is<StateAttribute_Diffuse_Material>(a)
        || Is<StateAttribute_Specular_Material>(a) || Is<StateAttribute_Emission_Material>(a)
        || Is<StateAttribute_Shininess_Material>(a))
        return { PlainRead::Material, target, pname };
    if (Is<StateAttribute_ClipPlaneEquation>(a))
        return { PlainRead::ClipPlane, target, pname };
    if (Is<StateAttribute_TextureGenMode>(a))
        return { PlainRead::TexGenInt, target, pname };
    if (Is<StateAttribute_ObjectPlane>(a) || Is<StateAttribute_EyePlane>(a))
        return { PlainRead::TexGenFloat, target, pname };
    if (Is<StateAttribute_TextureMagFilter>(a) || Is<StateAttribute_TextureMinFilter>(a))
        return { PlainRead::TexParameter, target, pname };
    if (Is<StateAttribute_TextureEnvMode>(a))
        return { PlainRead::TexEnvInt, target, pname };
    if (Is<StateAttribute_TextureEnvColor>(a))
        return { PlainRead::TexEnvFloat, target, pname };
    if (Is<StateAttribute_glGetPixelMap>(a))
        return { PlainRead::PixelMap, target, pname };
    if (Is<StateAttribute_glGetPolygonStipple>(a))
        return { PlainRead::Stipple, target, pname };
    if (Is<StateAttribute_glGetError>(a))
        return { PlainRead::Error, target, pname };
    // Only the three pointer types get their own kind; any other type, a GLdouble pointer among
    // them, is read as doubles.
    switch (a->GetType()) {
    case GLType_GLbooleanPtr:
        return { PlainRead::Boolean, target, pname };
    case GLType_GLintPtr:
        return { PlainRead::Integer, target, pname };
    case GLType_GLfloatPtr:
        return { PlainRead::Float, target, pname };
    default:
        return { PlainRead::Double, target, pname };
    }
}

// Room for the largest read (a pixel map or the stipple).
struct PlainBuffers
{
    // One Read writes only into the array its kind uses, so each read overwrites what an earlier
    // read of that kind left there.
    GLboolean booleans[1024];
    GLint ints[1024];
    GLfloat floats[1024];
    GLdouble doubles[1024];
};

inline void Read(const PlainRead& r, PlainBuffers& b)
{
    switch (r.kind) {
    case PlainRead::Boolean: glGetBooleanv(r.pname, b.booleans); break;
    case PlainRead::Integer: glGetIntegerv(r.pname, b.ints); break;
    case PlainRead::Float: glGetFloatv(r.pname, b.floats); break;
    case PlainRead::Double: glGetDoublev(r.pname, b.doubles); break;
    case PlainRead::Light: glGetLightfv(r.target, r.pname, b.floats); break;
    case PlainRead::Material: glGetMaterialfv(r.target, r.pname, b.floats); break;
    // glGetClipPlane takes no pname and writes four doubles.
    case PlainRead::ClipPlane: glGetClipPlane(r.target, b.doubles); break;
    case PlainRead::TexGenInt: glGetTexGeniv(r.target, r.pname, b.ints); break;
    case PlainRead::TexGenFloat: glGetTexGenfv(r.target, r.pname, b.floats); break;
    case PlainRead::TexParameter: glGetTexParameteriv(r.target, r.pname, b.ints); break;
    case PlainRead::TexEnvInt: glGetTexEnviv(r.target, r.pname, b.ints); break;
    case PlainRead::TexEnvFloat: glGetTexEnvfv(r.target, r.pname, b.floats); break;
    case PlainRead::PixelMap: glGetPixelMapfv(r.target, b.floats); break;
    case PlainRead::Stipple: glGetPolygonStipple(b.booleans); break;
    // glGetError also clears the error flag it returns, so this read changes the state it reads.
    case PlainRead::Error: b.ints[0] = GLint(glGetError()); break;
    }
}

inline std::vector<PlainRead> AllPlainReads()
{
    std::vector<PlainRead> reads;
    // One read per id, in id order, so a read's index in the vector is its attribute's id.
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id)
        reads.push_back(PlainReadOf(StateMachine::GetInstance()->GetAttribute(id)));
    return reads;
}

} // namespace PlainStateReads

#endif
