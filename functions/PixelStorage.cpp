/*
 * Counts the client memory OpenGL reads from the array argument of a pixel, bitmap, pixel-map or
 * texture-parameter function. PixelRectangleBytes combines the three lookups through RowBytes, and
 * BitmapBytes routes through it with GL_BITMAP. A lookup returns 0 for an enum it does not know,
 * and each count then assumes the largest amount any known enum takes. The span checks add in long
 * long, so a GLint sum cannot overflow while it is tested.
 */
#include "functions/PixelStorage.h"

#include <limits>

int PixelFormatComponents(GLenum format)
{
    switch (format) {
    case GL_COLOR_INDEX:
    case GL_STENCIL_INDEX:
    case GL_DEPTH_COMPONENT:
    case GL_RED:
    case GL_GREEN:
    case GL_BLUE:
    case GL_ALPHA:
    case GL_LUMINANCE:
        return 1;
    case GL_LUMINANCE_ALPHA:
        return 2;
    case GL_RGB:
    case GL_BGR:
        return 3;
    case GL_RGBA:
    case GL_BGRA:
        return 4;
    default:
        return 0;
    }
}

int PixelTypeBytes(GLenum type)
{
    switch (type) {
    case GL_UNSIGNED_BYTE:
    case GL_BYTE:
        return 1;
    case GL_UNSIGNED_SHORT:
    case GL_SHORT:
        return 2;
    case GL_UNSIGNED_INT:
    case GL_INT:
    case GL_FLOAT:
        return 4;
    default:
        return 0;
    }
}

int PackedPixelBytes(GLenum type)
{
    switch (type) {
    case GL_UNSIGNED_BYTE_3_3_2:
    case GL_UNSIGNED_BYTE_2_3_3_REV:
        return 1;
    case GL_UNSIGNED_SHORT_5_6_5:
    case GL_UNSIGNED_SHORT_5_6_5_REV:
    case GL_UNSIGNED_SHORT_4_4_4_4:
    case GL_UNSIGNED_SHORT_4_4_4_4_REV:
    case GL_UNSIGNED_SHORT_5_5_5_1:
    case GL_UNSIGNED_SHORT_1_5_5_5_REV:
        return 2;
    case GL_UNSIGNED_INT_8_8_8_8:
    case GL_UNSIGNED_INT_8_8_8_8_REV:
    case GL_UNSIGNED_INT_10_10_10_2:
    case GL_UNSIGNED_INT_2_10_10_10_REV:
        return 4;
    default:
        return 0;
    }
}

namespace {

// The bytes of one row of width pixels, before the alignment padding. The
// width is positive, so the result (at most 16 * 2^31) fits easily.
long long RowBytes(long long width, GLenum format, GLenum type)
{
    const int components = PixelFormatComponents(format);
    // Bits are rounded up to whole bytes: width 10 with GL_COLOR_INDEX gives (10 + 7) / 8 = 2
    // bytes. GL_BITMAP with an unknown format falls through to the largest pixel group.
    if (type == GL_BITMAP && components > 0)
        return (components * width + 7) / 8;
    // A packed pixel is one element whatever the format; a format that does
    // not suit the type is OpenGL's error, and OpenGL then reads nothing.
    if (const int packed = PackedPixelBytes(type))
        return packed * width;
    const int componentBytes = PixelTypeBytes(type);
    // Assumes 16 bytes per pixel, so that a count is never too short.
    if (components == 0 || componentBytes == 0)
        return MaxPixelGroupBytes * width;
    return components * componentBytes * width;
}

} // namespace

long long PixelRectangleBytes(GLint width, GLint height, GLenum format, GLenum type)
{
    if (width <= 0 || height <= 0)
        return 0;
    const long long rowBytes = RowBytes(width, format, type);
    // Rounds the row up to the alignment. For width 3, GL_RGB and GL_UNSIGNED_BYTE, the row is 9
    // bytes and the stride 12; height 2 then gives 12 + 9 = 21.
    const long long stride = (rowBytes + PixelUnpackAlignment - 1) / PixelUnpackAlignment * PixelUnpackAlignment;
    // Every row but the last with its padding, then the last row itself.
    const long long paddedRows = static_cast<long long>(height) - 1;
    // Keeps paddedRows * stride + rowBytes within long long before it is computed.
    if (paddedRows > (std::numeric_limits<long long>::max() - rowBytes) / stride)
        return -1;
    return paddedRows * stride + rowBytes;
}

long long BitmapBytes(GLint width, GLint height)
{
    // GL_COLOR_INDEX has one component, so each row is width bits.
    return PixelRectangleBytes(width, height, GL_COLOR_INDEX, GL_BITMAP);
}

bool SpanFitsGLint(GLint start, GLint length)
{
    const long long limit = std::numeric_limits<GLint>::max();
    const long long end = static_cast<long long>(start) + length;
    // The check start >= -limit rules out INT_MIN, whose negation does not fit. For example, start
    // 2147483000 with length 1000 ends past the limit and fails.
    return start >= -limit && end >= -limit && end <= limit;
}

bool RectangleFitsGLint(GLint x, GLint y, GLint width, GLint height)
{
    return SpanFitsGLint(x, width) && SpanFitsGLint(y, height);
}

int PixelMapValueCount(GLint size)
{
    return size > 0 ? size : 0;
}

int TexEnvValueCount(GLenum pname)
{
    switch (pname) {
    case GL_TEXTURE_ENV_MODE:
        return 1;
    case GL_TEXTURE_ENV_COLOR:
        return 4;
    default:
        // An unknown pname counts as the most that any pname reads.
        return MaxParameterValues;
    }
}

int TexGenValueCount(GLenum pname)
{
    switch (pname) {
    case GL_TEXTURE_GEN_MODE:
        return 1;
    case GL_OBJECT_PLANE:
    case GL_EYE_PLANE:
        return 4;
    default:
        return MaxParameterValues;
    }
}
