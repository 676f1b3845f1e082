/*
 * The constructor builds, once, a table from each constant's name to a SymbolicValue that holds a
 * GLValue made from the header's number and the row's type, by expanding one row list through a
 * small insert macro. The table owns every entry: a repeated name deletes the earlier entry and
 * stores the later one in its slot, and the destructor deletes what is left. Lookups go by exact
 * name; GetValue gives null for an unknown name, and Contains answers whether a name is known.
 */
#include "core/OpenGLDefines.h"

#include <QtGui/qopengl.h>

#include "core/GLType.h"
#include "core/GLValue.h"
#include "core/Singleton.h"
#include "core/SymbolicValue.h"

// Seven of the names are OpenGL 1.2 additions that an OpenGL 1.1 header may
// lack; they carry their OpenGL 1.2 numbers.
#ifndef GL_CONSTANT_COLOR
#define GL_CONSTANT_COLOR 0x8001
#endif
#ifndef GL_ONE_MINUS_CONSTANT_COLOR
// Each fallback is defined only when the header has no definition, so a header that defines the
// name keeps its own and no redefinition clash arises.
#define GL_ONE_MINUS_CONSTANT_COLOR 0x8002
#endif
#ifndef GL_CONSTANT_ALPHA
// Without these fallbacks, the blend-factor rows below would name undefined identifiers and the
// constructor would not compile against such a header.
#define GL_CONSTANT_ALPHA 0x8003
#endif
#ifndef GL_ONE_MINUS_CONSTANT_ALPHA
#define GL_ONE_MINUS_CONSTANT_ALPHA 0x8004
#endif
#ifndef GL_UNSIGNED_SHORT_5_6_5
// The packed pixel types are guarded the same way; their rows are the last ones, at the end of the
// pixel data types.
#define GL_UNSIGNED_SHORT_5_6_5 0x8363
#endif
#ifndef GL_UNSIGNED_SHORT_4_4_4_4
#define GL_UNSIGNED_SHORT_4_4_4_4 0x8033
#endif
#ifndef GL_UNSIGNED_SHORT_5_5_5_1
#define GL_UNSIGNED_SHORT_5_5_5_1 0x8034
#endif

// The constants a user may write as arguments, one row per name with its
// type; the number is the OpenGL header's own. GL_BLEND (a capability and a
// texture-environment mode) and GL_LINEAR (a texture filter and a fog mode)
// stand twice; the later row replaces the earlier one.
#define TARNEL_OPENGL_DEFINE_ROWS(ROW) \
    /* attribute and buffer mask bits */ \
    ROW(GL_COLOR_BUFFER_BIT, GLType_GLbitfield) \
    ROW(GL_DEPTH_BUFFER_BIT, GLType_GLbitfield) \
    ROW(GL_ACCUM_BUFFER_BIT, GLType_GLbitfield) \
    ROW(GL_STENCIL_BUFFER_BIT, GLType_GLbitfield) \
    ROW(GL_CURRENT_BIT, GLType_GLbitfield) \
    ROW(GL_ENABLE_BIT, GLType_GLbitfield) \
    ROW(GL_EVAL_BIT, GLType_GLbitfield) \
    ROW(GL_FOG_BIT, GLType_GLbitfield) \
    ROW(GL_HINT_BIT, GLType_GLbitfield) \
    ROW(GL_LIGHTING_BIT, GLType_GLbitfield) \
    ROW(GL_LINE_BIT, GLType_GLbitfield) \
    ROW(GL_LIST_BIT, GLType_GLbitfield) \
    ROW(GL_PIXEL_MODE_BIT, GLType_GLbitfield) \
    ROW(GL_POINT_BIT, GLType_GLbitfield) \
    ROW(GL_POLYGON_BIT, GLType_GLbitfield) \
    ROW(GL_POLYGON_STIPPLE_BIT, GLType_GLbitfield) \
    ROW(GL_SCISSOR_BIT, GLType_GLbitfield) \
    ROW(GL_TEXTURE_BIT, GLType_GLbitfield) \
    ROW(GL_TRANSFORM_BIT, GLType_GLbitfield) \
    ROW(GL_VIEWPORT_BIT, GLType_GLbitfield) \
    /* primitive modes */ \
    ROW(GL_POINTS, GLType_GLenum) \
    ROW(GL_LINES, GLType_GLenum) \
    ROW(GL_LINE_STRIP, GLType_GLenum) \
    ROW(GL_LINE_LOOP, GLType_GLenum) \
    ROW(GL_TRIANGLES, GLType_GLenum) \
    ROW(GL_TRIANGLE_STRIP, GLType_GLenum) \
    ROW(GL_TRIANGLE_FAN, GLType_GLenum) \
    ROW(GL_QUADS, GLType_GLenum) \
    ROW(GL_QUAD_STRIP, GLType_GLenum) \
    ROW(GL_POLYGON, GLType_GLenum) \
    /* matrix modes */ \
    ROW(GL_MODELVIEW, GLType_GLenum) \
    ROW(GL_PROJECTION, GLType_GLenum) \
    ROW(GL_TEXTURE, GLType_GLenum) \
    ROW(GL_COLOR, GLType_GLenum) \
    /* polygon rasterisation modes */ \
    ROW(GL_POINT, GLType_GLenum) \
    ROW(GL_LINE, GLType_GLenum) \
    ROW(GL_FILL, GLType_GLenum) \
    /* one-dimensional evaluator targets */ \
    ROW(GL_MAP1_VERTEX_3, GLType_GLenum) \
    ROW(GL_MAP1_VERTEX_4, GLType_GLenum) \
    ROW(GL_MAP1_INDEX, GLType_GLenum) \
    ROW(GL_MAP1_COLOR_4, GLType_GLenum) \
    ROW(GL_MAP1_TEXTURE_COORD_1, GLType_GLenum) \
    ROW(GL_MAP1_TEXTURE_COORD_2, GLType_GLenum) \
    ROW(GL_MAP1_TEXTURE_COORD_3, GLType_GLenum) \
    ROW(GL_MAP1_TEXTURE_COORD_4, GLType_GLenum) \
    /* faces */ \
    ROW(GL_FRONT, GLType_GLenum) \
    ROW(GL_BACK, GLType_GLenum) \
    ROW(GL_FRONT_AND_BACK, GLType_GLenum) \
    /* light and material parameters */ \
    ROW(GL_EMISSION, GLType_GLenum) \
    ROW(GL_AMBIENT, GLType_GLenum) \
    ROW(GL_DIFFUSE, GLType_GLenum) \
    ROW(GL_SPECULAR, GLType_GLenum) \
    ROW(GL_AMBIENT_AND_DIFFUSE, GLType_GLenum) \
    ROW(GL_SPOT_DIRECTION, GLType_GLenum) \
    ROW(GL_SPOT_EXPONENT, GLType_GLenum) \
    ROW(GL_SPOT_CUTOFF, GLType_GLenum) \
    ROW(GL_CONSTANT_ATTENUATION, GLType_GLenum) \
    ROW(GL_LINEAR_ATTENUATION, GLType_GLenum) \
    ROW(GL_QUADRATIC_ATTENUATION, GLType_GLenum) \
    ROW(GL_POSITION, GLType_GLenum) \
    ROW(GL_SHININESS, GLType_GLenum) \
    /* texture coordinates */ \
    ROW(GL_S, GLType_GLenum) \
    ROW(GL_T, GLType_GLenum) \
    ROW(GL_R, GLType_GLenum) \
    ROW(GL_Q, GLType_GLenum) \
    /* texture-coordinate generation parameters */ \
    ROW(GL_TEXTURE_GEN_MODE, GLType_GLenum) \
    ROW(GL_OBJECT_PLANE, GLType_GLenum) \
    ROW(GL_EYE_PLANE, GLType_GLenum) \
    /* capabilities */ \
    ROW(GL_TEXTURE_GEN_S, GLType_GLenum) \
    ROW(GL_TEXTURE_GEN_T, GLType_GLenum) \
    ROW(GL_TEXTURE_GEN_R, GLType_GLenum) \
    ROW(GL_TEXTURE_GEN_Q, GLType_GLenum) \
    ROW(GL_COLOR_MATERIAL, GLType_GLenum) \
    ROW(GL_LIGHTING, GLType_GLenum) \
    ROW(GL_NORMALIZE, GLType_GLenum) \
    ROW(GL_CULL_FACE, GLType_GLenum) \
    /* render modes */ \
    ROW(GL_RENDER, GLType_GLenum) \
    ROW(GL_SELECT, GLType_GLenum) \
    ROW(GL_FEEDBACK, GLType_GLenum) \
    /* further capabilities */ \
    ROW(GL_LINE_STIPPLE, GLType_GLenum) \
    ROW(GL_POLYGON_STIPPLE, GLType_GLenum) \
    ROW(GL_FOG, GLType_GLenum) \
    ROW(GL_SCISSOR_TEST, GLType_GLenum) \
    ROW(GL_ALPHA_TEST, GLType_GLenum) \
    ROW(GL_STENCIL_TEST, GLType_GLenum) \
    ROW(GL_DEPTH_TEST, GLType_GLenum) \
    ROW(GL_BLEND, GLType_GLenum) \
    ROW(GL_DITHER, GLType_GLenum) \
    ROW(GL_INDEX_LOGIC_OP, GLType_GLenum) \
    ROW(GL_COLOR_LOGIC_OP, GLType_GLenum) \
    /* colour buffers */ \
    ROW(GL_NONE, GLType_GLenum) \
    ROW(GL_FRONT_LEFT, GLType_GLenum) \
    ROW(GL_FRONT_RIGHT, GLType_GLenum) \
    ROW(GL_BACK_LEFT, GLType_GLenum) \
    ROW(GL_BACK_RIGHT, GLType_GLenum) \
    ROW(GL_LEFT, GLType_GLenum) \
    ROW(GL_RIGHT, GLType_GLenum) \
    ROW(GL_AUX0, GLType_GLenum) \
    ROW(GL_AUX1, GLType_GLenum) \
    ROW(GL_AUX2, GLType_GLenum) \
    ROW(GL_AUX3, GLType_GLenum) \
    /* lights */ \
    ROW(GL_LIGHT0, GLType_GLenum) \
    ROW(GL_LIGHT1, GLType_GLenum) \
    ROW(GL_LIGHT2, GLType_GLenum) \
    ROW(GL_LIGHT3, GLType_GLenum) \
    ROW(GL_LIGHT4, GLType_GLenum) \
    ROW(GL_LIGHT5, GLType_GLenum) \
    ROW(GL_LIGHT6, GLType_GLenum) \
    ROW(GL_LIGHT7, GLType_GLenum) \
    /* light-model parameters */ \
    ROW(GL_LIGHT_MODEL_AMBIENT, GLType_GLenum) \
    ROW(GL_LIGHT_MODEL_LOCAL_VIEWER, GLType_GLenum) \
    ROW(GL_LIGHT_MODEL_TWO_SIDE, GLType_GLenum) \
    /* shading models */ \
    ROW(GL_SMOOTH, GLType_GLenum) \
    ROW(GL_FLAT, GLType_GLenum) \
    /* clip planes */ \
    ROW(GL_CLIP_PLANE0, GLType_GLenum) \
    ROW(GL_CLIP_PLANE1, GLType_GLenum) \
    ROW(GL_CLIP_PLANE2, GLType_GLenum) \
    ROW(GL_CLIP_PLANE3, GLType_GLenum) \
    ROW(GL_CLIP_PLANE4, GLType_GLenum) \
    ROW(GL_CLIP_PLANE5, GLType_GLenum) \
    /* front-face orientations */ \
    ROW(GL_CW, GLType_GLenum) \
    ROW(GL_CCW, GLType_GLenum) \
    /* feedback types */ \
    ROW(GL_2D, GLType_GLenum) \
    ROW(GL_3D, GLType_GLenum) \
    ROW(GL_3D_COLOR, GLType_GLenum) \
    ROW(GL_3D_COLOR_TEXTURE, GLType_GLenum) \
    ROW(GL_4D_COLOR_TEXTURE, GLType_GLenum) \
    /* pixel maps */ \
    ROW(GL_PIXEL_MAP_I_TO_I, GLType_GLenum) \
    ROW(GL_PIXEL_MAP_S_TO_S, GLType_GLenum) \
    ROW(GL_PIXEL_MAP_I_TO_R, GLType_GLenum) \
    ROW(GL_PIXEL_MAP_I_TO_G, GLType_GLenum) \
    ROW(GL_PIXEL_MAP_I_TO_B, GLType_GLenum) \
    ROW(GL_PIXEL_MAP_I_TO_A, GLType_GLenum) \
    ROW(GL_PIXEL_MAP_R_TO_R, GLType_GLenum) \
    ROW(GL_PIXEL_MAP_G_TO_G, GLType_GLenum) \
    ROW(GL_PIXEL_MAP_B_TO_B, GLType_GLenum) \
    ROW(GL_PIXEL_MAP_A_TO_A, GLType_GLenum) \
    /* pixel-transfer parameters */ \
    ROW(GL_MAP_COLOR, GLType_GLenum) \
    ROW(GL_MAP_STENCIL, GLType_GLenum) \
    ROW(GL_INDEX_SHIFT, GLType_GLenum) \
    ROW(GL_INDEX_OFFSET, GLType_GLenum) \
    ROW(GL_RED_SCALE, GLType_GLenum) \
    ROW(GL_RED_BIAS, GLType_GLenum) \
    ROW(GL_GREEN_SCALE, GLType_GLenum) \
    ROW(GL_GREEN_BIAS, GLType_GLenum) \
    ROW(GL_BLUE_SCALE, GLType_GLenum) \
    ROW(GL_BLUE_BIAS, GLType_GLenum) \
    ROW(GL_ALPHA_SCALE, GLType_GLenum) \
    ROW(GL_ALPHA_BIAS, GLType_GLenum) \
    ROW(GL_DEPTH_SCALE, GLType_GLenum) \
    ROW(GL_DEPTH_BIAS, GLType_GLenum) \
    /* texture targets */ \
    ROW(GL_TEXTURE_1D, GLType_GLenum) \
    ROW(GL_TEXTURE_2D, GLType_GLenum) \
    /* texture parameters */ \
    ROW(GL_TEXTURE_MIN_FILTER, GLType_GLenum) \
    ROW(GL_TEXTURE_MAG_FILTER, GLType_GLenum) \
    /* texture filters */ \
    ROW(GL_NEAREST, GLType_GLenum) \
    ROW(GL_LINEAR, GLType_GLenum) \
    ROW(GL_NEAREST_MIPMAP_NEAREST, GLType_GLenum) \
    ROW(GL_LINEAR_MIPMAP_NEAREST, GLType_GLenum) \
    ROW(GL_NEAREST_MIPMAP_LINEAR, GLType_GLenum) \
    ROW(GL_LINEAR_MIPMAP_LINEAR, GLType_GLenum) \
    /* texture-environment target and parameters */ \
    ROW(GL_TEXTURE_ENV, GLType_GLenum) \
    ROW(GL_TEXTURE_ENV_MODE, GLType_GLenum) \
    ROW(GL_TEXTURE_ENV_COLOR, GLType_GLenum) \
    /* texture-environment modes */ \
    ROW(GL_ADD, GLType_GLenum) \
    ROW(GL_MODULATE, GLType_GLenum) \
    ROW(GL_DECAL, GLType_GLenum) \
    ROW(GL_BLEND, GLType_GLenum) \
    ROW(GL_REPLACE, GLType_GLenum) \
    /* fog parameters */ \
    ROW(GL_FOG_MODE, GLType_GLenum) \
    ROW(GL_FOG_DENSITY, GLType_GLenum) \
    ROW(GL_FOG_START, GLType_GLenum) \
    ROW(GL_FOG_END, GLType_GLenum) \
    ROW(GL_FOG_INDEX, GLType_GLenum) \
    ROW(GL_FOG_COLOR, GLType_GLenum) \
    /* fog modes */ \
    ROW(GL_LINEAR, GLType_GLenum) \
    ROW(GL_EXP, GLType_GLenum) \
    ROW(GL_EXP2, GLType_GLenum) \
    /* smoothing and polygon-offset capabilities */ \
    ROW(GL_POLYGON_SMOOTH, GLType_GLenum) \
    ROW(GL_LINE_SMOOTH, GLType_GLenum) \
    ROW(GL_POINT_SMOOTH, GLType_GLenum) \
    ROW(GL_POLYGON_OFFSET_FILL, GLType_GLenum) \
    ROW(GL_POLYGON_OFFSET_LINE, GLType_GLenum) \
    ROW(GL_POLYGON_OFFSET_POINT, GLType_GLenum) \
    /* logic operations */ \
    ROW(GL_CLEAR, GLType_GLenum) \
    ROW(GL_SET, GLType_GLenum) \
    ROW(GL_COPY, GLType_GLenum) \
    ROW(GL_COPY_INVERTED, GLType_GLenum) \
    ROW(GL_NOOP, GLType_GLenum) \
    ROW(GL_INVERT, GLType_GLenum) \
    ROW(GL_AND, GLType_GLenum) \
    ROW(GL_NAND, GLType_GLenum) \
    ROW(GL_OR, GLType_GLenum) \
    ROW(GL_NOR, GLType_GLenum) \
    ROW(GL_XOR, GLType_GLenum) \
    ROW(GL_EQUIV, GLType_GLenum) \
    ROW(GL_AND_REVERSE, GLType_GLenum) \
    ROW(GL_AND_INVERTED, GLType_GLenum) \
    ROW(GL_OR_REVERSE, GLType_GLenum) \
    ROW(GL_OR_INVERTED, GLType_GLenum) \
    /* blend factors */ \
    ROW(GL_ZERO, GLType_GLenum) \
    ROW(GL_ONE, GLType_GLenum) \
    ROW(GL_SRC_COLOR, GLType_GLenum) \
    ROW(GL_ONE_MINUS_SRC_COLOR, GLType_GLenum) \
    ROW(GL_DST_COLOR, GLType_GLenum) \
    ROW(GL_ONE_MINUS_DST_COLOR, GLType_GLenum) \
    ROW(GL_SRC_ALPHA, GLType_GLenum) \
    ROW(GL_ONE_MINUS_SRC_ALPHA, GLType_GLenum) \
    ROW(GL_DST_ALPHA, GLType_GLenum) \
    ROW(GL_ONE_MINUS_DST_ALPHA, GLType_GLenum) \
    ROW(GL_CONSTANT_COLOR, GLType_GLenum) \
    ROW(GL_ONE_MINUS_CONSTANT_COLOR, GLType_GLenum) \
    ROW(GL_CONSTANT_ALPHA, GLType_GLenum) \
    ROW(GL_ONE_MINUS_CONSTANT_ALPHA, GLType_GLenum) \
    ROW(GL_SRC_ALPHA_SATURATE, GLType_GLenum) \
    /* comparison functions */ \
    ROW(GL_NEVER, GLType_GLenum) \
    ROW(GL_LESS, GLType_GLenum) \
    ROW(GL_EQUAL, GLType_GLenum) \
    ROW(GL_LEQUAL, GLType_GLenum) \
    ROW(GL_GREATER, GLType_GLenum) \
    ROW(GL_NOTEQUAL, GLType_GLenum) \
    ROW(GL_GEQUAL, GLType_GLenum) \
    ROW(GL_ALWAYS, GLType_GLenum) \
    /* pixel formats */ \
    ROW(GL_COLOR_INDEX, GLType_GLenum) \
    ROW(GL_STENCIL_INDEX, GLType_GLenum) \
    ROW(GL_DEPTH_COMPONENT, GLType_GLenum) \
    ROW(GL_RGB, GLType_GLenum) \
    ROW(GL_RGBA, GLType_GLenum) \
    ROW(GL_RED, GLType_GLenum) \
    ROW(GL_GREEN, GLType_GLenum) \
    ROW(GL_BLUE, GLType_GLenum) \
    ROW(GL_ALPHA, GLType_GLenum) \
    ROW(GL_LUMINANCE, GLType_GLenum) \
    ROW(GL_LUMINANCE_ALPHA, GLType_GLenum) \
    /* pixel data types */ \
    ROW(GL_UNSIGNED_BYTE, GLType_GLenum) \
    ROW(GL_BYTE, GLType_GLenum) \
    ROW(GL_BITMAP, GLType_GLenum) \
    ROW(GL_UNSIGNED_SHORT, GLType_GLenum) \
    ROW(GL_SHORT, GLType_GLenum) \
    ROW(GL_UNSIGNED_INT, GLType_GLenum) \
    ROW(GL_INT, GLType_GLenum) \
    ROW(GL_FLOAT, GLType_GLenum) \
    ROW(GL_UNSIGNED_SHORT_5_6_5, GLType_GLenum) \
    ROW(GL_UNSIGNED_SHORT_4_4_4_4, GLType_GLenum) \
    ROW(GL_UNSIGNED_SHORT_5_5_5_1, GLType_GLenum)

// Null at start; neither the constructor nor the destructor below reads or sets it.
OpenGLDefines* OpenGLDefines::s_Instance = nullptr;

TARNEL_SINGLETON_ACCESSORS(OpenGLDefines, GetInstance, DestroyInstance)

OpenGLDefines::OpenGLDefines()
{
// The # operator turns the unexpanded argument into the key text, so the row for GL_POINTS stores
// the key "GL_POINTS", while the bare Name expands to the header's number for that name.
#define TARNEL_INSERT_DEFINE(Name, Type) Insert(#Name, Name, Type);
    // Rows are inserted in list order. Both rows of each repeated name carry GLType_GLenum and the
    // same macro, so the later entry equals the one it replaces, and the table ends with one entry
    // per distinct name.
    TARNEL_OPENGL_DEFINE_ROWS(TARNEL_INSERT_DEFINE)
#undef TARNEL_INSERT_DEFINE
}

// Every entry was made with new in Insert and belongs to the table, so each one is deleted exactly
// once here.
OpenGLDefines::~OpenGLDefines()
{
    for (SymbolicValue* define : qAsConst(m_Defines))
        delete define;
    // Clearing afterwards leaves no pointer to a deleted entry in the map for the rest of its
    // destruction.
    m_Defines.clear();
}

// The entry is built first and then either put into an existing slot or added, so the table holds
// exactly one entry per key.
void OpenGLDefines::Insert(const char* name, unsigned int number, int type)
{
    // The names are macro names made of ASCII letters, digits and underscores, so reading them as
    // Latin-1 leaves them unchanged.
    const QString key = QString::fromLatin1(name);
    // The entry is built from the key and a new GLValue made of the number as a GLuint and the
    // given type.
    SymbolicValue* define = new SymbolicValue(key, new GLValue(GLuint(number), type));
    auto existing = m_Defines.find(key);
    // For a repeated name, the old entry is deleted before its slot takes the new one, so the
    // map's size stays the same. Pointers that GetValue gave earlier for that name no longer point
    // to a live entry.
    if (existing != m_Defines.end()) {
        delete existing.value();
        existing.value() = define;
    } else {
        m_Defines.insert(key, define);
    }
}

// The entry stays owned by the table. A caller must not delete it; it lives until the table is
// destroyed or its name is inserted again.
SymbolicValue* OpenGLDefines::GetValue(const QString& name) const
{
    // value() of a const map: a miss gives null and inserts nothing.
    return m_Defines.value(name, nullptr);
}

bool OpenGLDefines::Contains(const QString& name) const
{
    // This matches the exact, case-sensitive name, as GetValue does. For a known name GetValue
    // gives a non-null pointer, since Insert only stores entries made with new.
    return m_Defines.contains(name);
}
