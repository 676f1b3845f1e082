// The functions of table FunctionsII.def, with the helpers their rows use:
// the number of values each OpenGL function reads from an array argument,
// so that a shorter array never reaches OpenGL.

#include <algorithm>
#include <climits>

#include "functions/FeedbackBuffers.h"
#include "functions/FunctionTable.h"

namespace {

// Values glLightfv reads for a parameter name. A name OpenGL does not know
// counts as the most that any name reads, so the check errs on the safe side.
int LightValueCount(GLenum pname)
{
    switch (pname) {
    case GL_SPOT_DIRECTION:
        return 3;
    case GL_SPOT_EXPONENT:
    case GL_SPOT_CUTOFF:
    case GL_CONSTANT_ATTENUATION:
    case GL_LINEAR_ATTENUATION:
    case GL_QUADRATIC_ATTENUATION:
        return 1;
    default: // GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_POSITION
        return 4;
    }
}

// Values glLightModelfv reads for a parameter name.
int LightModelValueCount(GLenum pname)
{
    switch (pname) {
    case GL_LIGHT_MODEL_LOCAL_VIEWER:
    case GL_LIGHT_MODEL_TWO_SIDE:
    case GL_LIGHT_MODEL_COLOR_CONTROL:
        return 1;
    default: // GL_LIGHT_MODEL_AMBIENT
        return 4;
    }
}

// Values glMaterialfv reads for a parameter name.
int MaterialValueCount(GLenum pname)
{
    switch (pname) {
    case GL_SHININESS:
        return 1;
    case GL_COLOR_INDEXES:
        return 3;
    default: // the colours, GL_AMBIENT_AND_DIFFUSE among them
        return 4;
    }
}

// Values glFogfv reads for a parameter name.
int FogValueCount(GLenum pname)
{
    switch (pname) {
    case GL_FOG_MODE:
    case GL_FOG_DENSITY:
    case GL_FOG_START:
    case GL_FOG_END:
    case GL_FOG_INDEX:
        return 1;
    default: // GL_FOG_COLOR
        return 4;
    }
}

// Components of one control point of a one-dimensional map.
int Map1Components(GLenum target)
{
    switch (target) {
    case GL_MAP1_INDEX:
    case GL_MAP1_TEXTURE_COORD_1:
        return 1;
    case GL_MAP1_TEXTURE_COORD_2:
        return 2;
    case GL_MAP1_VERTEX_3:
    case GL_MAP1_NORMAL:
    case GL_MAP1_TEXTURE_COORD_3:
        return 3;
    default: // GL_MAP1_VERTEX_4, GL_MAP1_COLOR_4, GL_MAP1_TEXTURE_COORD_4
        return 4;
    }
}

// Values glMap1d reads from its control points: order points of the
// target's components, stride values apart. OpenGL refuses a stride below
// the component count before reading, so such a stride is counted as the
// component count; an order below 1 reads nothing. Counts beyond any array
// are capped at INT_MAX.
int Map1ControlValues(GLenum target, GLint stride, GLint order)
{
    if (order < 1)
        return 0;
    const long long components = Map1Components(target);
    const long long step = std::max<long long>(stride, components);
    const long long values = (order - 1LL) * step + components;
    return values > INT_MAX ? INT_MAX : int(values);
}

// Leaving GL_SELECT or GL_FEEDBACK mode writes the last records into the
// buffer: they are copied into the buffer variables at once.
void SwitchRenderMode(GLenum mode)
{
    glRenderMode(mode);
    FeedbackBuffers::Instance().Synchronize();
}

} // namespace

#include "functions/FunctionRowDefinitions.h"
#include "functions/FunctionsII.def"
#include "functions/FunctionRowDefinitionsEnd.h"
