// The pixel and texture functions (pixel zoom, maps and transfer, the read
// buffer, bitmaps and pixel rectangles, texture parameters, environment,
// coordinate generation, images and copies), run against the real OpenGL
// context, and the byte counts by which their array arguments are checked
// before OpenGL reads them.

#include <climits>
#include <cstring>

#include "FunctionTestSupport.h"
#include "functions/PixelStorage.h"

using namespace FunctionTest;

namespace {

using FunctionsIIICall = FunctionCallTest;

const std::map<std::string, std::string> Lists = {
    { "formats", "GL_COLOR_INDEX GL_RED GL_GREEN GL_BLUE GL_ALPHA GL_RGB GL_RGBA GL_LUMINANCE GL_LUMINANCE_ALPHA" },
    { "pixelFormats", "GL_COLOR_INDEX GL_STENCIL_INDEX GL_DEPTH_COMPONENT GL_RGB GL_RGBA GL_RED GL_GREEN GL_BLUE GL_ALPHA GL_LUMINANCE GL_LUMINANCE_ALPHA" },
    { "types", "GL_UNSIGNED_BYTE GL_BYTE GL_BITMAP GL_UNSIGNED_SHORT GL_SHORT GL_UNSIGNED_INT GL_INT GL_FLOAT GL_UNSIGNED_SHORT_5_6_5 "
               "GL_UNSIGNED_SHORT_4_4_4_4 GL_UNSIGNED_SHORT_5_5_5_1" },
    { "maps", "GL_PIXEL_MAP_I_TO_I GL_PIXEL_MAP_S_TO_S GL_PIXEL_MAP_I_TO_R GL_PIXEL_MAP_I_TO_G GL_PIXEL_MAP_I_TO_B GL_PIXEL_MAP_I_TO_A "
              "GL_PIXEL_MAP_R_TO_R GL_PIXEL_MAP_G_TO_G GL_PIXEL_MAP_B_TO_B GL_PIXEL_MAP_A_TO_A" },
    { "transfer", "GL_MAP_COLOR GL_MAP_STENCIL GL_INDEX_SHIFT GL_INDEX_OFFSET GL_RED_SCALE GL_RED_BIAS GL_GREEN_SCALE GL_GREEN_BIAS "
                  "GL_BLUE_SCALE GL_BLUE_BIAS GL_ALPHA_SCALE GL_ALPHA_BIAS GL_DEPTH_SCALE GL_DEPTH_BIAS" },
    { "read", "GL_FRONT_LEFT GL_FRONT_RIGHT GL_BACK_LEFT GL_BACK_RIGHT GL_FRONT GL_BACK GL_LEFT GL_RIGHT GL_AUX0 GL_AUX1 GL_AUX2 GL_AUX3" },
    { "filters", "GL_NEAREST GL_LINEAR GL_NEAREST_MIPMAP_NEAREST GL_LINEAR_MIPMAP_NEAREST GL_NEAREST_MIPMAP_LINEAR GL_LINEAR_MIPMAP_LINEAR" },
};

const std::vector<ExpectedFunction> Rows = {
    { 35, "glTexGenfv", "glTexGen", "none", "float*", "coord:enum{GL_S GL_T GL_R GL_Q}, pname:enum{GL_TEXTURE_GEN_MODE GL_OBJECT_PLANE GL_EYE_PLANE}, params:float*", "145-156" },
    { 61, "glPixelZoom", "glPixelZoom", "none", "float", "xfactor:float=1, yfactor:float=1", "199-200" },
    { 62, "glPixelMapfv", "glPixelMap", "none", "float*", "map:enum{$maps}, size:int=1, values:float*", "201-210" },
    { 63, "glPixelTransferf", "glPixelTransfer", "none", "float", "pname:enum{$transfer}, param:float=1", "222-235" },
    { 64, "glReadBuffer", "glReadBuffer", "none", "enum", "mode:enum{$read}", "236" },
    { 65, "glTexParameteri", "glTexParameter", "none", "enum", "target:enum{GL_TEXTURE_1D GL_TEXTURE_2D}, pname:enum{GL_TEXTURE_MIN_FILTER GL_TEXTURE_MAG_FILTER}, param:enum{$filters}", "237-240" },
    { 66, "glTexParameterf", "glTexParameter", "none", "float", "target:enum{GL_TEXTURE_1D GL_TEXTURE_2D}, pname:enum{GL_TEXTURE_MIN_FILTER GL_TEXTURE_MAG_FILTER}, param:float=1", "237-240" },
    { 67, "glTexEnvi", "glTexEnv", "none", "enum", "target:enum{GL_TEXTURE_ENV}, pname:enum{GL_TEXTURE_ENV_MODE GL_TEXTURE_ENV_COLOR}, param:enum{GL_ADD GL_MODULATE GL_DECAL GL_BLEND GL_REPLACE}", "241" },
    { 68, "glTexEnvfv", "glTexEnv", "none", "float*", "target:enum{GL_TEXTURE_ENV}, pname:enum{GL_TEXTURE_ENV_MODE GL_TEXTURE_ENV_COLOR}, params:float*=1 1 1 1", "242" },
    { 85, "glBitmap", "glBitmap", "none", "ubyte*", "width:int, height:int, xorig:float, yorig:float, xmove:float, ymove:float, bitmap:ubyte*", "" },
    { 86, "glDrawPixels", "glDrawPixels", "none", "void*", "width:int, height:int, format:enum{$pixelFormats}, type:enum{$types}, bitmap:void*", "" },
    { 87, "glTexImage1D", "glTexImage1D", "none", "void*", "target:enum{GL_TEXTURE_1D}, level:int=0, internalFormat:int=1, width:int=4, border:int=0, format:enum{$formats}, type:enum{$types}, data:void*", "" },
    { 88, "glTexImage2D", "glTexImage2D", "none", "void*", "target:enum{GL_TEXTURE_2D}, level:int=0, internalFormat:int=1, width:int=4, height:int=4, border:int=0, format:enum{$formats}, type:enum{$types}, data:void*", "" },
    { 89, "glTexSubImage1D", "glTexSubImage1D", "none", "void*", "target:enum{GL_TEXTURE_1D}, level:int=0, xoffset:int=0, width:int=4, format:enum{$formats}, type:enum{$types}, data:void*", "" },
    { 90, "glTexSubImage2D", "glTexSubImage2D", "none", "void*", "target:enum{GL_TEXTURE_2D}, level:int=0, xoffset:int=0, yoffset:int=0, width:int=4, height:int=4, format:enum{$formats}, type:enum{$types}, data:void*", "" },
    { 91, "glCopyTexImage1D", "glCopyTexImage1D", "none", "void*", "target:enum{GL_TEXTURE_1D}, level:int=0, internalFormat:int=1, x:int=0, y:int=0, width:int=4, border:int=0", "" },
    { 92, "glCopyTexImage2D", "glCopyTexImage2D", "none", "void*", "target:enum{GL_TEXTURE_2D}, level:int=0, internalFormat:int=1, x:int=0, y:int=0, width:int=4, height:int=4, border:int=0", "" },
    { 93, "glCopyTexSubImage1D", "glCopyTexSubImage1D", "none", "void*", "target:enum{GL_TEXTURE_1D}, level:int=0, xoffset:int=1, x:int=0, y:int=0, width:int=4", "" },
    { 94, "glCopyTexSubImage2D", "glCopyTexSubImage2D", "none", "void*", "target:enum{GL_TEXTURE_2D}, level:int=0, xoffset:int=0, yoffset:int=0, x:int=0, y:int=0, width:int=4, height:int=4", "" },
};

// The RGBA bytes of level 0 of a texture target.
std::vector<GLubyte> TextureBytes(GLenum target)
{
    GLint width = 0, height = 1;
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &width);
    if (target == GL_TEXTURE_2D)
        glGetTexLevelParameteriv(target, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<GLubyte> bytes(size_t(width * height * 4), 0xEE);
    if (!bytes.empty())
        glGetTexImage(target, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}

// Texture images of ones, to write into.
void DefineTextures()
{
    const std::vector<GLubyte> ones(64, 1);
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, ones.data());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, ones.data());
}

} // namespace

TEST(FunctionsIIIRows, EveryRowHoldsTheFactsOfItsFunction)
{
    ASSERT_EQ(Rows.size(), 19u);
    CheckFunctionRows(Rows, Lists);
    // glPixelTransferf keeps its suffix in the lookup by name.
    EXPECT_EQ(Function("glPixelTransfer"), nullptr);
    EXPECT_EQ(OpenGLFunctionRegistry::GetInstance()->FindByBaseName("glTexParameter")->GetId(), 65);
}

TEST_F(FunctionsIIICall, EachCallReadsBackExactlyItsOwnAttributes)
{
    // Set behind the program's back: only the refresh of a whole group
    // brings these into the attributes.
    glPixelTransferf(GL_GREEN_BIAS, 0.25f);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const GLfloat eye[4] = { 0, 0, 2, 3 };
    glTexGenfv(GL_Q, GL_EYE_PLANE, eye);
    AddVariable("rmap", GLType_GLfloatPtr, "0 0.25 0.5 1");
    AddVariable("colour", GLType_GLfloatPtr, "0.25 0.5 0.75 1");
    AddVariable("mode", GLType_GLfloatPtr, QString::number(GL_REPLACE));
    AddVariable("v", GLType_GLfloatPtr, "1 2 3 4");
    AddVariable("sphere", GLType_GLfloatPtr, QString::number(GL_SPHERE_MAP));
    CheckReadBacks({
        { "glPixelZoom", { "2", "-1" }, "199-200", { { 199, { 2 } }, { 200, { -1 } } } },
        { "glPixelTransferf", { "GL_RED_SCALE", "0.5" }, "222-235", { { 226, { 0.5 } }, { 229, { 0.25 } }, { 228, { 1 } }, { 235, { 0 } } } },
        // A switch travels through the one float parameter.
        { "glPixelTransferf", { "GL_MAP_COLOR", "1" }, "222-235", { { 222, { 1 } } } },
        { "glPixelTransferf", { "GL_MAP_COLOR", "0" }, "222-235", { { 222, { 0 } } } },
        // The sizes are read back, not the contents (211 to 221).
        { "glPixelMapfv", { "GL_PIXEL_MAP_R_TO_R", "4", "rmap" }, "201-210", { { 207, { 4 } }, { 201, { 1 } }, { 210, { 1 } } } },
        { "glReadBuffer", { "GL_FRONT" }, "236", { { 236, { GL_FRONT } } } },
        { "glReadBuffer", { "GL_BACK" }, "236", { { 236, { GL_BACK } } } },
        { "glTexParameteri", { "GL_TEXTURE_2D", "GL_TEXTURE_MIN_FILTER", "GL_LINEAR" }, "237-240",
            { { 240, { GL_LINEAR } }, { 239, { GL_NEAREST_MIPMAP_LINEAR } }, { 238, { GL_LINEAR } }, { 237, { GL_NEAREST } } } },
        { "glTexParameterf", { "GL_TEXTURE_2D", "GL_TEXTURE_MAG_FILTER", QString::number(GL_NEAREST) }, "237-240", { { 238, { GL_NEAREST } } } },
        { "glTexEnvi", { "GL_TEXTURE_ENV", "GL_TEXTURE_ENV_MODE", "GL_DECAL" }, "241", { { 241, { GL_DECAL } } } },
        { "glTexEnvfv", { "GL_TEXTURE_ENV", "GL_TEXTURE_ENV_COLOR", "colour" }, "242", { { 242, { 0.25, 0.5, 0.75, 1 } } } },
        // glTexEnvfv reads the colour back whatever the pname.
        { "glTexEnvfv", { "GL_TEXTURE_ENV", "GL_TEXTURE_ENV_MODE", "mode" }, "242", {} },
        { "glTexGenfv", { "GL_S", "GL_OBJECT_PLANE", "v" }, "145-156", { { 149, { 1, 2, 3, 4 } }, { 156, { 0, 0, 2, 3 } }, { 145, { GL_EYE_LINEAR } } } },
        { "glTexGenfv", { "GL_T", "GL_TEXTURE_GEN_MODE", "sphere" }, "145-156", { { 146, { GL_SPHERE_MAP } } } },
    });
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_REPLACE);
}

TEST_F(FunctionsIIICall, PixelRectanglesAreDrawnFromTheVariables)
{
    PrepareDrawing();
    AddVariable("rgb", GLType_GLfloatPtr, "1 0 0 0 1 0 0 0 1 1 1 1");
    Exec("glDrawPixels", { "2", "2", "GL_RGB", "GL_FLOAT", "rgb" });
    EXPECT_EQ(Pixel(0, 0), std::vector<int>({ 255, 0, 0 }));
    EXPECT_EQ(Pixel(1, 0), std::vector<int>({ 0, 255, 0 }));
    EXPECT_EQ(Pixel(0, 1), std::vector<int>({ 0, 0, 255 }));
    EXPECT_EQ(Pixel(1, 1), std::vector<int>({ 255, 255, 255 }));
    // Two RGB rows of 6 bytes; the second starts at byte 8.
    AddVariable("bytes", GLType_GLubytePtr, "10 20 30 40 50 60 0 0 70 80 90 100 110 120");
    Exec("glDrawPixels", { "2", "2", "GL_RGB", "GL_UNSIGNED_BYTE", "bytes" });
    EXPECT_EQ(Pixel(0, 0), std::vector<int>({ 10, 20, 30 }));
    EXPECT_EQ(Pixel(1, 0), std::vector<int>({ 40, 50, 60 }));
    EXPECT_EQ(Pixel(0, 1), std::vector<int>({ 70, 80, 90 }));
    EXPECT_EQ(Pixel(1, 1), std::vector<int>({ 100, 110, 120 }));
    // A float variable given with GL_UNSIGNED_BYTE is read byte by byte.
    GLfloat packed = 0;
    const GLubyte rgba[4] = { 200, 100, 50, 255 };
    std::memcpy(&packed, rgba, 4);
    AddValue("onefloat", new GLValue(new GLfloat[1] { packed }, 1));
    Exec("glDrawPixels", { "1", "1", "GL_RGBA", "GL_UNSIGNED_BYTE", "onefloat" });
    EXPECT_EQ(Pixel(0, 0), std::vector<int>({ 200, 100, 50 }));
    // 5_6_5: two bytes a pixel, little-endian red 0xF800 then blue 0x001F.
    AddVariable("packed", GLType_GLubytePtr, "0 248 31 0");
    Exec("glDrawPixels", { "2", "1", "GL_RGB", "GL_UNSIGNED_SHORT_5_6_5", "packed" });
    EXPECT_EQ(Pixel(0, 0), std::vector<int>({ 255, 0, 0 }));
    EXPECT_EQ(Pixel(1, 0), std::vector<int>({ 0, 0, 255 }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(FunctionsIIICall, BitmapDrawsAndMovesTheRasterPositionWithoutReadingItBack)
{
    PrepareDrawing();
    GLfloat before[4], after[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, before);
    AddVariable("bits", GLType_GLubytePtr, "160"); // 1010 0000: pixels 0 and 2 set
    MarkAllAttributes();
    Exec("glBitmap", { "3", "1", "0", "0", "5", "0", "bits" });
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glGetFloatv(GL_CURRENT_RASTER_POSITION, after);
    EXPECT_FLOAT_EQ(after[0], before[0] + 5);
    EXPECT_EQ(Attribute(187)->m_FloatValue[0], MarkFloat);
    EXPECT_EQ(Pixel(0, 0), std::vector<int>({ 255, 255, 255 }));
    EXPECT_EQ(Pixel(1, 0), std::vector<int>({ 0, 0, 0 }));
    EXPECT_EQ(Pixel(2, 0), std::vector<int>({ 255, 255, 255 }));
}

TEST_F(FunctionsIIICall, DataAndInternalFormatParametersTakeOnlyTheirKindOfText)
{
    AddVariable("floats", GLType_GLfloatPtr, "1 2 3 4");
    AddVariable("bytes", GLType_GLubytePtr, "1 2 3 4");
    const struct
    {
        const char* function;
        int param;
        const char* text;
        bool taken;
    } cases[] = {
        // Any array variable for the untyped pointer, only GLubyte* for glBitmap.
        { "glDrawPixels", 4, "floats", true }, { "glDrawPixels", 4, "3", false }, { "glDrawPixels", 4, "GL_RGB", false },
        { "glBitmap", 6, "bytes", true }, { "glBitmap", 6, "floats", false }, { "glBitmap", 6, "3", false },
        { "glTexImage2D", 8, "bytes", true }, { "glTexImage2D", 8, "4", false }, { "glTexImage2D", 8, "GL_RGBA", false },
        // The internal format is a number of components, not a name.
        { "glTexImage2D", 2, "4", true }, { "glTexImage2D", 2, "GL_RGBA", false },
    };
    for (const auto& c : cases) {
        std::unique_ptr<OpenGLParamValue> value(
            ParamParser::GetInstance()->ParseParam(Function(c.function)->GetParamDefinition(c.param), QString::fromLatin1(c.text)));
        EXPECT_EQ(value != nullptr, c.taken) << c.function << " " << c.text;
    }
}

TEST_F(FunctionsIIICall, TextureImagesComeFromTheVariables)
{
    AddVariable("texels", GLType_GLubytePtr, "255 0 0 255 0 255 0 255 0 0 255 255 9 8 7 6");
    Exec("glTexImage2D", { "GL_TEXTURE_2D", "0", "4", "2", "2", "0", "GL_RGBA", "GL_UNSIGNED_BYTE", "texels" });
    EXPECT_EQ(TextureBytes(GL_TEXTURE_2D), std::vector<GLubyte>({ 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 8, 7, 6 }));
    // Red 0xF800, green 0x07E0, blue 0x001F, white, each little-endian.
    AddVariable("packed", GLType_GLubytePtr, "0 248 224 7 31 0 255 255");
    Exec("glTexImage2D", { "GL_TEXTURE_2D", "0", "3", "2", "2", "0", "GL_RGB", "GL_UNSIGNED_SHORT_5_6_5", "packed" });
    EXPECT_EQ(TextureBytes(GL_TEXTURE_2D), std::vector<GLubyte>({ 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255 }));

    AddVariable("rgb", GLType_GLubytePtr, "1 2 3 4 5 6 7 8 9 10 11 12");
    Exec("glTexImage1D", { "GL_TEXTURE_1D", "0", "3", "4", "0", "GL_RGB", "GL_UNSIGNED_BYTE", "rgb" });
    EXPECT_EQ(TextureBytes(GL_TEXTURE_1D), std::vector<GLubyte>({ 1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255 }));
    AddVariable("patch", GLType_GLubytePtr, "100 101 102 103 104 105");
    Exec("glTexSubImage1D", { "GL_TEXTURE_1D", "0", "1", "2", "GL_RGB", "GL_UNSIGNED_BYTE", "patch" });
    EXPECT_EQ(TextureBytes(GL_TEXTURE_1D), std::vector<GLubyte>({ 1, 2, 3, 255, 100, 101, 102, 255, 103, 104, 105, 255, 10, 11, 12, 255 }));

    // A 2 by 2 luminance patch at (1, 2): rows of 2 bytes padded to 4.
    DefineTextures();
    AddVariable("square", GLType_GLubytePtr, "50 60 0 0 70 80");
    Exec("glTexSubImage2D", { "GL_TEXTURE_2D", "0", "1", "2", "2", "2", "GL_LUMINANCE", "GL_UNSIGNED_BYTE", "square" });
    const std::vector<GLubyte> texels = TextureBytes(GL_TEXTURE_2D);
    ASSERT_EQ(texels.size(), 64u);
    auto texel = [&](int x, int y) { return int(texels[size_t((y * 4 + x) * 4)]); };
    EXPECT_EQ(std::vector<int>({ texel(1, 2), texel(2, 2), texel(1, 3), texel(2, 3) }), std::vector<int>({ 50, 60, 70, 80 }));
    EXPECT_EQ(std::vector<int>({ texel(0, 2), texel(3, 3), texel(1, 1) }), std::vector<int>({ 1, 1, 1 }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(FunctionsIIICall, DefaultArraysReachOpenGLOnlyWithAValue)
{
    // glTexEnvfv's default, four ones, is a value.
    auto defaultCall = [](const char* name, const char* first, const char* second) {
        OpenGLFunction* function = Function(name);
        ParamParser* parser = ParamParser::GetInstance();
        return std::unique_ptr<OpenGLCall>(function->CreateCall({ parser->ParseParam(function->GetParamDefinition(0), first),
            parser->ParseParam(function->GetParamDefinition(1), second),
            OpenGLParamValue::CreateNumeric(function->GetParamDefinition(2), new GLValue(*function->GetParamDefinition(2)->GetDefaultValue())) }));
    };
    std::unique_ptr<OpenGLCall> env = defaultCall("glTexEnvfv", "GL_TEXTURE_ENV", "GL_TEXTURE_ENV_COLOR");
    ASSERT_NE(env, nullptr);
    env->Execute();
    GLfloat colour[4] = { 0, 0, 0, 0 };
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
    EXPECT_EQ(std::vector<GLfloat>(colour, colour + 4), std::vector<GLfloat>({ 1, 1, 1, 1 }));
    // glTexGenfv's default is empty: no OpenGL call at all.
    std::unique_ptr<OpenGLCall> gen = defaultCall("glTexGenfv", "GL_S", "GL_OBJECT_PLANE");
    ASSERT_NE(gen, nullptr);
    gen->Execute();
    GLfloat plane[4] = { 9, 9, 9, 9 };
    glGetTexGenfv(GL_S, GL_OBJECT_PLANE, plane);
    EXPECT_EQ(std::vector<GLfloat>(plane, plane + 4), std::vector<GLfloat>({ 1, 0, 0, 0 }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(FunctionsIIICall, CopiesTakeTheFrameBuffer)
{
    DefineTextures();
    PrepareDrawing(0, 0, 1);
    Exec("glCopyTexSubImage2D", { "GL_TEXTURE_2D", "0", "1", "1", "0", "0", "2", "2" });
    // The default offset of the one-dimensional copy is 1.
    OpenGLFunction* copy1D = Function("glCopyTexSubImage1D");
    QStringList args { "GL_TEXTURE_1D" };
    for (int i = 1; i < copy1D->GetParamCount(); ++i)
        args << copy1D->GetParamDefinition(i)->GetDefaultValue()->ToString();
    args[5] = "2";
    Exec("glCopyTexSubImage1D", args);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const std::vector<GLubyte> square = TextureBytes(GL_TEXTURE_2D);
    ASSERT_EQ(square.size(), 64u);
    auto blue = [&](int x, int y) { return int(square[size_t((y * 4 + x) * 4 + 2)]); };
    EXPECT_EQ(std::vector<int>({ blue(1, 1), blue(2, 2), blue(0, 0), blue(3, 1), blue(1, 3) }), std::vector<int>({ 255, 255, 1, 1, 1 }));
    const std::vector<GLubyte> row = TextureBytes(GL_TEXTURE_1D);
    ASSERT_EQ(row.size(), 16u);
    EXPECT_EQ(std::vector<int>({ row[2], row[6], row[10], row[14] }), std::vector<int>({ 1, 255, 255, 1 }));

    PrepareDrawing(1, 1, 0);
    Exec("glCopyTexImage2D", { "GL_TEXTURE_2D", "0", QString::number(GL_RGBA), "0", "0", "4", "4", "0" });
    Exec("glCopyTexImage1D", { "GL_TEXTURE_1D", "0", QString::number(GL_RGBA), "0", "0", "4", "0" });
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const std::vector<GLubyte> yellow = { 255, 255, 0, 255 };
    for (GLenum target : { GL_TEXTURE_2D, GL_TEXTURE_1D }) {
        const std::vector<GLubyte> texels = TextureBytes(target);
        ASSERT_EQ(texels.size(), target == GL_TEXTURE_2D ? 64u : 16u);
        for (size_t i = 0; i < texels.size(); i += 4)
            EXPECT_EQ(std::vector<GLubyte>(texels.begin() + long(i), texels.begin() + long(i) + 4), yellow) << target << " texel " << i / 4;
    }
}

TEST_F(FunctionsIIICall, WrongArgumentsAreLeftToOpenGL)
{
    AddVariable("four", GLType_GLfloatPtr, "0 1 2 3");
    AddVariable("linear", GLType_GLfloatPtr, QString::number(GL_LINEAR) + " 0 0 0");
    AddVariable("bytes", GLType_GLubytePtr, Repeat("3", 256));
    PrepareDrawing(1, 1, 1);
    // Nothing defined yet: no sub-image fits.
    EXPECT_EQ(ErrorOf("glTexSubImage2D", { "GL_TEXTURE_2D", "0", "0", "0", "2", "2", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" }),
        GLenum(GL_INVALID_OPERATION));
    DefineTextures();
    const QString max = QString::number(INT_MAX), min = QString::number(INT_MIN), rgba = QString::number(GL_RGBA);
    const struct
    {
        const char* function;
        QStringList args;
        GLenum error;
    } cases[] = {
        // Maps from colour indices must have a power-of-two size.
        { "glPixelMapfv", { "GL_PIXEL_MAP_I_TO_R", "3", "four" }, GL_INVALID_VALUE },
        { "glPixelMapfv", { "GL_PIXEL_MAP_R_TO_R", "-2", "four" }, GL_INVALID_VALUE },
        { "glPixelMapfv", { "GL_TEXTURE_2D", "2", "four" }, GL_INVALID_ENUM },
        { "glPixelTransferf", { "GL_TEXTURE_2D", "1" }, GL_INVALID_ENUM },
        { "glReadBuffer", { "GL_TEXTURE_2D" }, GL_INVALID_ENUM },
        { "glReadBuffer", { "GL_AUX3" }, GL_INVALID_OPERATION }, // listed, but this frame buffer lacks it
        { "glDrawPixels", { "2", "2", "GL_RGB", "GL_BITMAP", "bytes" }, GL_INVALID_ENUM },
        // A format unknown here is given the largest pixel; OpenGL refuses it.
        { "glDrawPixels", { "2", "2", "GL_TEXTURE_2D", "GL_UNSIGNED_BYTE", "bytes" }, GL_INVALID_ENUM },
        { "glDrawPixels", { "-1", "2", "GL_RGB", "GL_UNSIGNED_BYTE", "bytes" }, GL_INVALID_VALUE },
        { "glDrawPixels", { "2", "2", "GL_RGBA", "GL_UNSIGNED_SHORT_5_6_5", "bytes" }, GL_INVALID_OPERATION },
        { "glBitmap", { "-4", "1", "0", "0", "0", "0", "bytes" }, GL_INVALID_VALUE },
        { "glTexParameteri", { "GL_TEXTURE_2D", "GL_TEXTURE_MAG_FILTER", "GL_LINEAR_MIPMAP_LINEAR" }, GL_INVALID_ENUM },
        // The float form's default 1.0 is no filter.
        { "glTexParameterf", { "GL_TEXTURE_2D", "GL_TEXTURE_MIN_FILTER", "1.0" }, GL_INVALID_ENUM },
        { "glTexParameteri", { "GL_TEXTURE_ENV", "GL_TEXTURE_MIN_FILTER", "GL_LINEAR" }, GL_INVALID_ENUM },
        { "glTexEnvi", { "GL_TEXTURE_ENV", "GL_TEXTURE_ENV_MODE", "GL_LINEAR" }, GL_INVALID_ENUM },
        { "glTexEnvfv", { "GL_TEXTURE_2D", "GL_TEXTURE_ENV_COLOR", "four" }, GL_INVALID_ENUM },
        { "glTexGenfv", { "GL_S", "GL_TEXTURE_GEN_MODE", "linear" }, GL_INVALID_ENUM },
        // A pname unknown here gets the longest array checked.
        { "glTexGenfv", { "GL_S", "GL_TEXTURE_2D", "linear" }, GL_INVALID_ENUM },
        { "glTexGenfv", { "GL_TEXTURE_2D", "GL_OBJECT_PLANE", "linear" }, GL_INVALID_ENUM },
        { "glTexImage2D", { "GL_TEXTURE_2D", "0", "4", "4", "4", "2", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" }, GL_INVALID_VALUE },
        { "glTexImage2D", { "GL_TEXTURE_2D", "0", "4", "2", "2", "0", "GL_RGBA", "GL_UNSIGNED_SHORT_5_6_5", "bytes" }, GL_INVALID_OPERATION },
        { "glTexImage1D", { "GL_TEXTURE_2D", "0", "4", "4", "0", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" }, GL_INVALID_ENUM },
        { "glTexImage2D", { "GL_TEXTURE_2D", "-1", "4", "4", "4", "0", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" }, GL_INVALID_VALUE },
        { "glCopyTexImage2D", { "GL_TEXTURE_2D", "0", rgba, "0", "0", "4", "4", "2" }, GL_INVALID_VALUE },
        { "glCopyTexImage2D", { "GL_TEXTURE_2D", "0", rgba, "0", "0", "-4", "4", "0" }, GL_INVALID_VALUE },
        { "glCopyTexImage1D", { "GL_TEXTURE_2D", "0", rgba, "0", "0", "4", "0" }, GL_INVALID_ENUM },
        // The copies take no component count for an internal format.
        { "glCopyTexImage2D", { "GL_TEXTURE_2D", "0", "4", "0", "0", "4", "4", "0" }, GL_INVALID_ENUM },
        // Past the end of the one-dimensional image of four texels.
        { "glCopyTexSubImage1D", { "GL_TEXTURE_1D", "0", "3", "0", "0", "4" }, GL_INVALID_VALUE },
        // A span whose far end is beyond GLint lies inside no texture and no
        // frame buffer; handed on, it would wrap around OpenGL's bounds check.
        { "glTexSubImage1D", { "GL_TEXTURE_1D", "0", max, "1", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" }, GL_NO_ERROR },
        { "glTexSubImage2D", { "GL_TEXTURE_2D", "0", "0", max, "1", "1", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" }, GL_NO_ERROR },
        { "glTexSubImage2D", { "GL_TEXTURE_2D", "0", min, "0", "1", "1", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" }, GL_NO_ERROR },
        { "glCopyTexSubImage1D", { "GL_TEXTURE_1D", "0", max, "0", "0", "1" }, GL_NO_ERROR },
        { "glCopyTexSubImage1D", { "GL_TEXTURE_1D", "0", "0", max, "0", "1" }, GL_NO_ERROR },
        { "glCopyTexSubImage1D", { "GL_TEXTURE_1D", "0", "0", "0", max, "1" }, GL_NO_ERROR },
        { "glCopyTexSubImage2D", { "GL_TEXTURE_2D", "0", "0", max, "0", "0", "1", "1" }, GL_NO_ERROR },
        { "glCopyTexSubImage2D", { "GL_TEXTURE_2D", "0", "0", "0", "0", min, "1", "1" }, GL_NO_ERROR },
        { "glCopyTexImage1D", { "GL_TEXTURE_1D", "0", rgba, max, "0", "4", "0" }, GL_NO_ERROR },
        { "glCopyTexImage2D", { "GL_TEXTURE_2D", "0", rgba, "0", max, "4", "4", "0" }, GL_NO_ERROR },
        // Just inside the range the offset reaches OpenGL, which refuses it.
        { "glTexSubImage1D", { "GL_TEXTURE_1D", "0", QString::number(INT_MAX - 1), "1", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" }, GL_INVALID_VALUE },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf(c.function, c.args), c.error) << c.function << "(" << c.args.join(", ").toStdString() << ")";
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.function;
    }
    EXPECT_EQ(TextureBytes(GL_TEXTURE_1D), std::vector<GLubyte>(16, 1));
    EXPECT_EQ(TextureBytes(GL_TEXTURE_2D), std::vector<GLubyte>(64, 1));
}

// ---------------------------------------------------------------------------
// The byte counts

TEST(PixelStorage, RectangleBytes)
{
    const long long max = MaxPixelGroupBytes;
    const struct
    {
        GLint width, height;
        GLenum format, type;
        long long bytes;
    } cases[] = {
        // Rows are padded to four bytes, except the last.
        { 1, 1, GL_RGB, GL_UNSIGNED_BYTE, 3 }, { 2, 2, GL_RGB, GL_UNSIGNED_BYTE, 8 + 6 }, { 4, 2, GL_RGB, GL_UNSIGNED_BYTE, 12 + 12 },
        { 3, 3, GL_LUMINANCE, GL_UNSIGNED_BYTE, 4 + 4 + 3 }, { 1, 2, GL_RED, GL_SHORT, 4 + 2 }, { 2, 2, GL_RGBA, GL_FLOAT, 64 },
        { 3, 2, GL_LUMINANCE_ALPHA, GL_UNSIGNED_SHORT, 12 + 12 }, { 5, 1, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 20 },
        { 3, 2, GL_BGR, GL_BYTE, 12 + 9 },
        // Bit-packed, one bit per component.
        { 9, 3, GL_STENCIL_INDEX, GL_BITMAP, 10 }, { 3, 1, GL_RGB, GL_BITMAP, 2 },
        // Packed types: one element a pixel.
        { 3, 1, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 6 }, { 3, 2, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 8 + 6 },
        { 2, 2, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 8 }, { 3, 2, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 14 },
        { 2, 2, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, 16 }, { 3, 2, GL_RGB, GL_UNSIGNED_BYTE_3_3_2, 4 + 3 },
        // Unknown formats and types take the largest pixel.
        { 2, 1, GL_TEXTURE_2D, GL_UNSIGNED_BYTE, 2 * max }, { 2, 1, GL_RGB, GL_DOUBLE, 2 * max }, { 1, 1, 0, GL_BITMAP, max },
        // Nothing is read for an empty or negative size.
        { 0, 5, GL_RGBA, GL_FLOAT, 0 }, { 5, 0, GL_RGBA, GL_FLOAT, 0 }, { -1, 4, GL_RGBA, GL_FLOAT, 0 }, { 4, -1, GL_RGBA, GL_FLOAT, 0 },
        { INT_MIN, INT_MIN, GL_RGBA, GL_FLOAT, 0 },
        // Huge sizes do not overflow; -1 where 64 bits do not hold the count.
        { INT_MAX, 1, GL_RGBA, GL_FLOAT, 16LL * INT_MAX }, { INT_MAX, 2, GL_RGBA, GL_UNSIGNED_BYTE, 2 * 4LL * INT_MAX },
        { 1, INT_MAX, GL_LUMINANCE, GL_UNSIGNED_BYTE, 4LL * (INT_MAX - 1LL) + 1 }, { INT_MAX, INT_MAX, GL_RGBA, GL_FLOAT, -1 },
        { INT_MAX, INT_MAX, GL_TEXTURE_2D, GL_UNSIGNED_BYTE, -1 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PixelRectangleBytes(c.width, c.height, c.format, c.type), c.bytes)
            << c.width << " x " << c.height << " format 0x" << std::hex << c.format << " type 0x" << c.type;
    }
    EXPECT_EQ(PixelFormatComponents(GL_TEXTURE_2D), 0);
    EXPECT_EQ(PixelTypeBytes(GL_BITMAP), 0);
    EXPECT_EQ(PixelTypeBytes(GL_UNSIGNED_SHORT_5_6_5), 0);
    EXPECT_EQ(PackedPixelBytes(GL_UNSIGNED_SHORT), 0);
}

TEST(PixelStorage, BitmapAndParameterCounts)
{
    const struct
    {
        GLint width, height;
        long long bytes;
    } bitmaps[] = {
        { 1, 1, 1 }, { 8, 1, 1 }, { 9, 1, 2 }, { 9, 3, 4 + 4 + 2 }, { 16, 2, 4 + 2 }, { 33, 2, 8 + 5 }, { 32, 4, 16 }, { -8, 8, 0 },
        { INT_MAX, INT_MAX, 268435456LL * INT_MAX }, // rows of 2^28 bytes, no padding
    };
    for (const auto& c : bitmaps)
        EXPECT_EQ(BitmapBytes(c.width, c.height), c.bytes) << c.width << " x " << c.height;
    EXPECT_EQ(PixelMapValueCount(-3), 0);
    EXPECT_EQ(PixelMapValueCount(0), 0);
    EXPECT_EQ(PixelMapValueCount(256), 256);
    EXPECT_EQ(TexEnvValueCount(GL_TEXTURE_ENV_COLOR), 4);
    EXPECT_EQ(TexEnvValueCount(GL_TEXTURE_ENV_MODE), 1);
    EXPECT_EQ(TexEnvValueCount(GL_TEXTURE_2D), MaxParameterValues);
    EXPECT_EQ(TexGenValueCount(GL_TEXTURE_GEN_MODE), 1);
    EXPECT_EQ(TexGenValueCount(GL_OBJECT_PLANE), 4);
    EXPECT_EQ(TexGenValueCount(GL_EYE_PLANE), 4);
    EXPECT_EQ(TexGenValueCount(0), MaxParameterValues);
}

TEST(PixelStorage, SpansMustEndWithinGLint)
{
    const struct
    {
        GLint start, length;
        bool fits;
    } spans[] = {
        { 0, 4, true }, { -3, 4, true },
        { 4, -4, true }, // a negative length is OpenGL's error
        { INT_MAX - 4, 4, true }, { INT_MAX - 3, 4, false }, { INT_MAX, INT_MAX, false }, { -INT_MAX, 0, true },
        { INT_MIN, 4, false }, // its negation does not fit
        { -INT_MAX, -1, false },
    };
    for (const auto& c : spans)
        EXPECT_EQ(SpanFitsGLint(c.start, c.length), c.fits) << c.start << " + " << c.length;
    EXPECT_TRUE(RectangleFitsGLint(1, 2, 3, 4));
    EXPECT_FALSE(RectangleFitsGLint(1, INT_MAX, 3, 4));
    EXPECT_FALSE(RectangleFitsGLint(INT_MAX, 1, 3, 4));
}
