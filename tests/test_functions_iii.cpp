// Pixel and texture functions against the real OpenGL context; the byte counts that check their arrays.
#include <climits>

#include "FunctionTestSupport.h"
#include "functions/PixelStorage.h"

using namespace FunctionTest;

namespace {

using FunctionsIIICall = FunctionCallTest;

// The RGBA bytes of level 0 of a texture target.
std::vector<int> TextureBytes(GLenum target)
{
    GLint width = 0, height = 1;
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &width);
    if (target == GL_TEXTURE_2D)
        glGetTexLevelParameteriv(target, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<GLubyte> bytes(size_t(width * height * 4), 0xEE);
    glGetTexImage(target, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return std::vector<int>(bytes.begin(), bytes.end());
}

// Texture images of ones, to write into.
void DefineTextures()
{
    const std::vector<GLubyte> ones(64, 1);
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, ones.data());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, ones.data());
}

} // namespace

TEST_F(FunctionsIIICall, CallsPassTheirArgumentsAndReadBackTheirAttributes)
{
    // Set behind the program's back: only the refresh of a whole group brings these in.
    glPixelTransferf(GL_GREEN_BIAS, 0.25f);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    AddVariable("rmap", GLType_GLfloatPtr, "0 0.25 0.5 1");
    AddVariable("mode", GLType_GLfloatPtr, QString::number(GL_REPLACE));
    ExpectReadBack("glPixelTransferf", { "GL_RED_SCALE", "0.5" }, { { 226, { 0.5 } }, { 229, { 0.25 } } });
    ExpectReadBack("glPixelTransferf", { "GL_MAP_COLOR", "1" }, { { 222, { 1 } } }); // a switch through the float
    ExpectReadBack("glPixelMapfv", { "GL_PIXEL_MAP_R_TO_R", "4", "rmap" }, { { 207, { 4 } }, { 201, { 1 } } });
    ExpectReadBack("glTexParameteri", { "GL_TEXTURE_2D", "GL_TEXTURE_MIN_FILTER", "GL_LINEAR" },
        { { 240, { GL_LINEAR } }, { 239, { GL_NEAREST_MIPMAP_LINEAR } }, { 238, { GL_LINEAR } }, { 237, { GL_NEAREST } } });
    ExpectReadBack("glTexEnvi", { "GL_TEXTURE_ENV", "GL_TEXTURE_ENV_MODE", "GL_DECAL" }, { { 241, { GL_DECAL } } });
    // glTexEnvfv reads the colour back whatever the pname: the mode stays.
    ExpectReadBack("glTexEnvfv", { "GL_TEXTURE_ENV", "GL_TEXTURE_ENV_MODE", "mode" }, { { 241, { GL_DECAL } } });
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_REPLACE);
}

TEST_F(FunctionsIIICall, PixelsAndBitmapsAreDrawnFromTheVariablesBytes)
{
    PrepareDrawing();
    // Two RGB rows of 6 bytes; the second starts at byte 8.
    AddVariable("bytes", GLType_GLubytePtr, "10 20 30 40 50 60 0 0 70 80 90 100 110 120");
    Exec("glDrawPixels", { "2", "2", "GL_RGB", "GL_UNSIGNED_BYTE", "bytes" });
    EXPECT_EQ(std::vector<std::vector<int>>({ Pixel(0, 0), Pixel(1, 0), Pixel(0, 1), Pixel(1, 1) }),
        std::vector<std::vector<int>>({ { 10, 20, 30 }, { 40, 50, 60 }, { 70, 80, 90 }, { 100, 110, 120 } }));
    // A bitmap moves the raster position without reading it back.
    PrepareDrawing();
    AddVariable("bits", GLType_GLubytePtr, "160"); // 1010 0000: pixels 0 and 2 set
    MarkAllAttributes();
    Exec("glBitmap", { "3", "1", "0", "0", "5", "0", "bits" });
    EXPECT_EQ(Floats(GL_CURRENT_RASTER_POSITION, 1)[0], 5.0f);
    EXPECT_TRUE(Refreshed(false).empty());
    EXPECT_EQ(std::vector<std::vector<int>>({ Pixel(0, 0), Pixel(1, 0), Pixel(2, 0) }),
        std::vector<std::vector<int>>({ { 255, 255, 255 }, { 0, 0, 0 }, { 255, 255, 255 } }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(FunctionsIIICall, TextureImagesComeFromTheVariablesAndCopiesFromTheFrameBuffer)
{
    // Red 0xF800, green 0x07E0, blue 0x001F, white, each little-endian.
    AddVariable("packed", GLType_GLubytePtr, "0 248 224 7 31 0 255 255");
    Exec("glTexImage2D", { "GL_TEXTURE_2D", "0", "3", "2", "2", "0", "GL_RGB", "GL_UNSIGNED_SHORT_5_6_5", "packed" });
    EXPECT_EQ(TextureBytes(GL_TEXTURE_2D), std::vector<int>({ 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255 }));
    // A 2 by 2 luminance patch at (1, 2): rows of 2 bytes padded to 4.
    DefineTextures();
    AddVariable("square", GLType_GLubytePtr, "50 60 0 0 70 80");
    Exec("glTexSubImage2D", { "GL_TEXTURE_2D", "0", "1", "2", "2", "2", "GL_LUMINANCE", "GL_UNSIGNED_BYTE", "square" });
    std::vector<int> texels = TextureBytes(GL_TEXTURE_2D);
    auto texel = [&texels](int x, int y, int channel) { return texels[size_t((y * 4 + x) * 4 + channel)]; };
    EXPECT_EQ(std::vector<int>({ texel(1, 2, 0), texel(2, 2, 0), texel(1, 3, 0), texel(2, 3, 0), texel(0, 2, 0), texel(1, 1, 0) }),
        std::vector<int>({ 50, 60, 70, 80, 1, 1 }));
    // The copies; the one-dimensional one with its default offset of 1.
    DefineTextures();
    PrepareDrawing(0, 0, 1);
    Exec("glCopyTexSubImage2D", { "GL_TEXTURE_2D", "0", "1", "1", "0", "0", "2", "2" });
    Exec("glCopyTexSubImage1D", { "GL_TEXTURE_1D", "0", Function("glCopyTexSubImage1D")->GetParamDefinition(2)->GetDefaultValue()->ToString(),
        "0", "0", "2" });
    texels = TextureBytes(GL_TEXTURE_2D);
    EXPECT_EQ(std::vector<int>({ texel(1, 1, 2), texel(2, 2, 2), texel(0, 0, 2), texel(3, 1, 2) }), std::vector<int>({ 255, 255, 1, 1 }));
    texels = TextureBytes(GL_TEXTURE_1D);
    EXPECT_EQ(std::vector<int>({ texels[2], texels[6], texels[10], texels[14] }), std::vector<int>({ 1, 255, 255, 1 }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(FunctionsIIICall, SpansBeyondGLintNeverReachOpenGL)
{
    AddVariable("bytes", GLType_GLubytePtr, Repeat("3", 256));
    DefineTextures();
    PrepareDrawing(1, 1, 1);
    // A span whose far end is beyond GLint would wrap around OpenGL's bounds check.
    const QString max = QString::number(INT_MAX), min = QString::number(INT_MIN), rgba = QString::number(GL_RGBA);
    const std::pair<const char*, QStringList> calls[] = {
        { "glTexSubImage1D", { "GL_TEXTURE_1D", "0", max, "1", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" } },
        { "glTexSubImage2D", { "GL_TEXTURE_2D", "0", min, "0", "1", "1", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" } },
        { "glCopyTexSubImage1D", { "GL_TEXTURE_1D", "0", "0", max, "0", "1" } },
        { "glCopyTexSubImage2D", { "GL_TEXTURE_2D", "0", "0", "0", "0", min, "1", "1" } },
        { "glCopyTexImage2D", { "GL_TEXTURE_2D", "0", rgba, "0", max, "4", "4", "0" } },
    };
    for (const auto& [name, args] : calls)
        EXPECT_EQ(ErrorOf(name, args), GLenum(GL_NO_ERROR)) << name << "(" << args.join(", ").toStdString() << ")";
    EXPECT_EQ(TextureBytes(GL_TEXTURE_1D), std::vector<int>(16, 1));
    EXPECT_EQ(TextureBytes(GL_TEXTURE_2D), std::vector<int>(64, 1));
    // Just inside the range the offset reaches OpenGL, which refuses it.
    EXPECT_EQ(ErrorOf("glTexSubImage1D", { "GL_TEXTURE_1D", "0", QString::number(INT_MAX - 1), "1", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" }),
        GLenum(GL_INVALID_VALUE));
}

TEST(PixelStorage, ByteCountsNeverOverflow)
{
    const long long max = MaxPixelGroupBytes;
    const struct { GLint width, height; GLenum format, type; long long bytes; } rectangles[] = {
        // Rows padded to four bytes but the last; bitmaps a bit per component, packed types one element a pixel.
        { 2, 2, GL_RGB, GL_UNSIGNED_BYTE, 8 + 6 }, { 1, 2, GL_RED, GL_SHORT, 4 + 2 }, { 9, 3, GL_STENCIL_INDEX, GL_BITMAP, 10 },
        { 3, 2, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 8 + 6 },
        // Unknown formats and types take the largest pixel; empty sizes nothing; -1 beyond 64 bits.
        { 2, 1, GL_TEXTURE_2D, GL_UNSIGNED_BYTE, 2 * max }, { 2, 1, GL_RGB, GL_DOUBLE, 2 * max }, { INT_MIN, INT_MIN, GL_RGBA, GL_FLOAT, 0 },
        { 1, INT_MAX, GL_LUMINANCE, GL_UNSIGNED_BYTE, 4LL * (INT_MAX - 1LL) + 1 }, { INT_MAX, INT_MAX, GL_RGBA, GL_FLOAT, -1 },
        { INT_MAX, INT_MAX, GL_TEXTURE_2D, GL_UNSIGNED_BYTE, -1 },
    };
    for (const auto& c : rectangles)
        EXPECT_EQ(PixelRectangleBytes(c.width, c.height, c.format, c.type), c.bytes)
            << c.width << " x " << c.height << " 0x" << std::hex << c.format << " 0x" << c.type;
    const long long bitmaps[][3] = { { 33, 2, 8 + 5 }, { -8, 8, 0 }, { INT_MAX, INT_MAX, 268435456LL * INT_MAX } };
    for (const auto& c : bitmaps)
        EXPECT_EQ(BitmapBytes(GLint(c[0]), GLint(c[1])), c[2]) << c[0] << " x " << c[1];
}
