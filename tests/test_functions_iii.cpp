// The pixel and texture functions (glPixelZoom, glPixelMapfv,
// glPixelTransferf, glReadBuffer, glBitmap, glDrawPixels, the texture
// parameters, environment, coordinate generation, images and copies), run
// against the real OpenGL context, and the byte counts by which their array
// arguments are checked before OpenGL reads them.

#include "tests/GLTestFixture.h"

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include <QStringList>

#include "core/GLValue.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "core/ParamParser.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "functions/PixelStorage.h"
#include "state/StateAttribute.h"
#include "state/StateMachine.h"
#include "tests/CallsTestSupport.h"

namespace {

using CallPtr = std::unique_ptr<OpenGLCall>;

OpenGLFunction* Function(const char* name)
{
    return OpenGLFunctionRegistry::GetInstance()->FindByName(QString::fromLatin1(name));
}

StateAttribute* Attribute(int id)
{
    return StateMachine::GetInstance()->GetAttribute(id);
}

template <typename T>
T* CopyOf(const std::vector<T>& values)
{
    T* array = new T[values.size()];
    std::copy(values.begin(), values.end(), array);
    return array;
}

// User variables: the arrays are exactly as long as given, so a read past
// their end is an ASan report.
void AddFloats(const char* name, const std::vector<GLfloat>& values)
{
    UserVariableList::GetInstance()->Add(
        new SymbolicValue(QString::fromLatin1(name), new GLValue(CopyOf(values), int(values.size()))));
}

void AddBytes(const char* name, const std::vector<GLubyte>& values)
{
    UserVariableList::GetInstance()->Add(
        new SymbolicValue(QString::fromLatin1(name), new GLValue(CopyOf(values), int(values.size()))));
}

void SetFloats(const char* name, const std::vector<GLfloat>& values)
{
    UserVariableList::GetInstance()->SetValueByName(QString::fromLatin1(name),
        new GLValue(CopyOf(values), int(values.size())));
}

// Written into an attribute before a call that must not refresh it.
const GLfloat kUntouched = -7.0f;

QString Number(GLenum value)
{
    return QString::number(value);
}

class FunctionsIIITest : public GLContextTest
{
protected:
    void SetUp() override
    {
        // A fresh context in OpenGL's initial state for every test, also
        // when several tests share one process.
        RenderingGLWidget::Recreate();
        GLContextTest::SetUp();
    }

    void TearDown() override
    {
        // Calls are gone by now: every test holds them in CallPtr locals.
        UserVariableList::GetInstance()->Clear();
        GLContextTest::TearDown();
    }

    static CallPtr Call(const char* name, const QStringList& args)
    {
        return CallPtr(CallsTest::MakeCall(QString::fromLatin1(name), args));
    }

    // Builds and executes one call; false when it could not be built.
    static bool Run(const char* name, const QStringList& args)
    {
        CallPtr call = Call(name, args);
        if (!call)
            return false;
        call->Execute();
        return true;
    }

    // Runs a call and answers the OpenGL error that it left.
    static GLenum ErrorOf(const char* name, const QStringList& args)
    {
        while (glGetError() != GL_NO_ERROR) {
        }
        EXPECT_TRUE(Run(name, args)) << name;
        return glGetError();
    }

    static GLint Integer(GLenum pname)
    {
        GLint value = 0;
        glGetIntegerv(pname, &value);
        return value;
    }

    static GLfloat Float(GLenum pname)
    {
        GLfloat value = 0;
        glGetFloatv(pname, &value);
        return value;
    }

    // Window-space drawing: identity matrices, the whole widget as viewport,
    // the raster position at the lower left corner, no dithering.
    void PrepareDrawing(GLfloat red = 0, GLfloat green = 0, GLfloat blue = 0)
    {
        glViewport(0, 0, m_Widget->width(), m_Widget->height());
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DITHER);
        glClearColor(red, green, blue, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glRasterPos2f(-1, -1);
        GLboolean valid = GL_FALSE;
        glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
        ASSERT_EQ(valid, GL_TRUE);
    }

    // The red, green and blue bytes of one frame-buffer pixel.
    static std::vector<int> Pixel(int x, int y)
    {
        GLubyte rgba[4] = { 0, 0, 0, 0 };
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        return { rgba[0], rgba[1], rgba[2] };
    }

    // The RGBA bytes of level 0 of a texture target.
    static std::vector<GLubyte> TextureBytes(GLenum target)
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

    static GLint TextureWidth(GLenum target)
    {
        GLint width = -1;
        glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &width);
        return width;
    }
};

class FunctionsIIIPixelStateTest : public FunctionsIIITest {};
class FunctionsIIIPixelDrawTest : public FunctionsIIITest {};
class FunctionsIIITexParameterTest : public FunctionsIIITest {};
class FunctionsIIITexGenTest : public FunctionsIIITest {};
class FunctionsIIITexImageTest : public FunctionsIIITest {};
class FunctionsIIITexCopyTest : public FunctionsIIITest {};

// ---------------------------------------------------------------------------
// Pixel zoom, maps, transfer and read buffer

TEST_F(FunctionsIIIPixelStateTest, PixelZoomReadsNumbersAsFloatsAndRefreshesBothFactors)
{
    ASSERT_TRUE(Run("glPixelZoom", { "2", "-1" }));
    EXPECT_FLOAT_EQ(Float(GL_ZOOM_X), 2.0f);
    EXPECT_FLOAT_EQ(Float(GL_ZOOM_Y), -1.0f);
    EXPECT_FLOAT_EQ(Attribute(199)->m_FloatValue[0], 2.0f);
    EXPECT_FLOAT_EQ(Attribute(200)->m_FloatValue[0], -1.0f);
    EXPECT_FLOAT_EQ(Attribute(199)->m_SimFloatValue[0], 2.0f);
    EXPECT_FLOAT_EQ(Attribute(200)->m_SimFloatValue[0], -1.0f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(FunctionsIIIPixelStateTest, PixelTransferRefreshesAllFourteenValues)
{
    // Set behind the program's back: only the refresh of the whole group
    // brings it into the attribute.
    glPixelTransferf(GL_GREEN_BIAS, 0.25f);
    ASSERT_TRUE(Run("glPixelTransferf", { "GL_RED_SCALE", "0.5" }));
    EXPECT_FLOAT_EQ(Float(GL_RED_SCALE), 0.5f);
    EXPECT_FLOAT_EQ(Attribute(226)->m_FloatValue[0], 0.5f);
    EXPECT_FLOAT_EQ(Attribute(226)->m_SimFloatValue[0], 0.5f);
    EXPECT_FLOAT_EQ(Attribute(229)->m_SimFloatValue[0], 0.25f);
    EXPECT_FLOAT_EQ(Attribute(228)->m_SimFloatValue[0], 1.0f); // GL_GREEN_SCALE untouched
    EXPECT_FLOAT_EQ(Attribute(235)->m_SimFloatValue[0], 0.0f); // GL_DEPTH_BIAS untouched

    // A switch travels through the one float parameter.
    ASSERT_TRUE(Run("glPixelTransferf", { "GL_MAP_COLOR", "1" }));
    GLboolean mapColor = GL_FALSE;
    glGetBooleanv(GL_MAP_COLOR, &mapColor);
    EXPECT_EQ(mapColor, GL_TRUE);
    EXPECT_FLOAT_EQ(Attribute(222)->m_SimFloatValue[0], 1.0f);
    glPixelTransferf(GL_MAP_COLOR, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(FunctionsIIIPixelStateTest, PixelMapTakesTheVariablesValuesAndRefreshesTheSizesOnly)
{
    for (int id = 212; id <= 221; ++id)
        Attribute(id)->m_FloatValue[1] = kUntouched;
    AddFloats("rmap", { 0.0f, 0.25f, 0.5f, 1.0f });
    CallPtr call = Call("glPixelMapfv", { "GL_PIXEL_MAP_R_TO_R", "4", "rmap" });
    ASSERT_TRUE(call);
    call->Execute();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(Integer(GL_PIXEL_MAP_R_TO_R_SIZE), 4);
    GLfloat values[4] = { -1, -1, -1, -1 };
    glGetPixelMapfv(GL_PIXEL_MAP_R_TO_R, values);
    EXPECT_FLOAT_EQ(values[1], 0.25f);
    EXPECT_FLOAT_EQ(values[3], 1.0f);

    EXPECT_EQ(Attribute(207)->m_SimIntValue[0], 4); // GL_PIXEL_MAP_R_TO_R_SIZE
    for (int id = 201; id <= 210; ++id)
        EXPECT_EQ(Attribute(id)->m_SimIntValue[0], id == 207 ? 4 : 1) << "size attribute " << id;
    // The contents attributes are not refreshed by the call.
    for (int id = 212; id <= 221; ++id)
        EXPECT_EQ(Attribute(id)->m_FloatValue[1], kUntouched) << "contents attribute " << id;

    // The variable's value of the moment is passed.
    SetFloats("rmap", { 1.0f, 0.75f, 0.5f, 0.0f });
    call->Execute();
    glGetPixelMapfv(GL_PIXEL_MAP_R_TO_R, values);
    EXPECT_FLOAT_EQ(values[1], 0.75f);
    EXPECT_FLOAT_EQ(values[3], 0.0f);
}

TEST_F(FunctionsIIIPixelStateTest, PixelMapLongerThanTheVariableNeverReachesOpenGL)
{
    AddFloats("four", { 0.0f, 0.25f, 0.5f, 1.0f });
    EXPECT_EQ(ErrorOf("glPixelMapfv", { "GL_PIXEL_MAP_G_TO_G", "5", "four" }), GLenum(GL_NO_ERROR));
    EXPECT_EQ(Integer(GL_PIXEL_MAP_G_TO_G_SIZE), 1);
    EXPECT_EQ(ErrorOf("glPixelMapfv", { "GL_PIXEL_MAP_G_TO_G", "2147483647", "four" }), GLenum(GL_NO_ERROR));
    EXPECT_EQ(Integer(GL_PIXEL_MAP_G_TO_G_SIZE), 1);
    // Still refreshed: the attribute shows what OpenGL holds.
    EXPECT_EQ(Attribute(208)->m_SimIntValue[0], 1);

    EXPECT_EQ(ErrorOf("glPixelMapfv", { "GL_PIXEL_MAP_G_TO_G", "3", "four" }), GLenum(GL_NO_ERROR));
    EXPECT_EQ(Integer(GL_PIXEL_MAP_G_TO_G_SIZE), 3);
}

TEST_F(FunctionsIIIPixelStateTest, WrongPixelConstantsAndSizesAreLeftToOpenGL)
{
    AddFloats("four", { 0.0f, 1.0f, 2.0f, 3.0f });
    // Maps from colour indices must have a power-of-two size.
    EXPECT_EQ(ErrorOf("glPixelMapfv", { "GL_PIXEL_MAP_I_TO_R", "3", "four" }), GLenum(GL_INVALID_VALUE));
    EXPECT_EQ(ErrorOf("glPixelMapfv", { "GL_PIXEL_MAP_R_TO_R", "-2", "four" }), GLenum(GL_INVALID_VALUE));
    EXPECT_EQ(ErrorOf("glPixelMapfv", { "GL_TEXTURE_2D", "2", "four" }), GLenum(GL_INVALID_ENUM));
    EXPECT_EQ(ErrorOf("glPixelTransferf", { "GL_TEXTURE_2D", "1" }), GLenum(GL_INVALID_ENUM));
    EXPECT_EQ(ErrorOf("glReadBuffer", { "GL_TEXTURE_2D" }), GLenum(GL_INVALID_ENUM));
    // A listed buffer that this frame buffer lacks.
    EXPECT_NE(ErrorOf("glReadBuffer", { "GL_AUX3" }), GLenum(GL_NO_ERROR));
}

TEST_F(FunctionsIIIPixelStateTest, BetweenBeginAndEndTheCallRunsButReadsNothingBack)
{
    Attribute(199)->m_SimFloatValue[0] = kUntouched;
    Attribute(200)->m_FloatValue[0] = kUntouched;
    StateMachine::GetInstance()->SetInsideBeginEnd(true);
    ASSERT_TRUE(Run("glPixelZoom", { "3", "4" }));
    StateMachine::GetInstance()->SetInsideBeginEnd(false);
    EXPECT_FLOAT_EQ(Float(GL_ZOOM_X), 3.0f);
    EXPECT_EQ(Attribute(199)->m_SimFloatValue[0], kUntouched);
    EXPECT_EQ(Attribute(200)->m_FloatValue[0], kUntouched);
}

TEST_F(FunctionsIIIPixelStateTest, ReadBufferRefreshesItsAttribute)
{
    ASSERT_TRUE(Run("glReadBuffer", { "GL_FRONT" }));
    EXPECT_EQ(Integer(GL_READ_BUFFER), GL_FRONT);
    EXPECT_EQ(Attribute(236)->m_SimIntValue[0], GL_FRONT);
    ASSERT_TRUE(Run("glReadBuffer", { "GL_BACK" }));
    EXPECT_EQ(Attribute(236)->m_SimIntValue[0], GL_BACK);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// ---------------------------------------------------------------------------
// Bitmaps and pixel rectangles

TEST_F(FunctionsIIIPixelDrawTest, DrawPixelsDrawsTheVariablesFloats)
{
    PrepareDrawing();
    AddFloats("rgb", { 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1 });
    ASSERT_TRUE(Run("glDrawPixels", { "2", "2", "GL_RGB", "GL_FLOAT", "rgb" }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(Pixel(0, 0), (std::vector<int> { 255, 0, 0 }));
    EXPECT_EQ(Pixel(1, 0), (std::vector<int> { 0, 255, 0 }));
    EXPECT_EQ(Pixel(0, 1), (std::vector<int> { 0, 0, 255 }));
    EXPECT_EQ(Pixel(1, 1), (std::vector<int> { 255, 255, 255 }));
}

TEST_F(FunctionsIIIPixelDrawTest, DrawPixelsReadsRowsPaddedToFourBytes)
{
    PrepareDrawing();
    // Two RGB rows of 6 bytes; the second starts at byte 8. The last row
    // needs no padding: 14 bytes are enough, 13 are not.
    AddBytes("short", { 10, 20, 30, 40, 50, 60, 0, 0, 70, 80, 90, 100, 110 });
    AddBytes("exact", { 10, 20, 30, 40, 50, 60, 0, 0, 70, 80, 90, 100, 110, 120 });
    ASSERT_TRUE(Run("glDrawPixels", { "2", "2", "GL_RGB", "GL_UNSIGNED_BYTE", "short" }));
    EXPECT_EQ(Pixel(1, 1), (std::vector<int> { 0, 0, 0 }));
    ASSERT_TRUE(Run("glDrawPixels", { "2", "2", "GL_RGB", "GL_UNSIGNED_BYTE", "exact" }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(Pixel(0, 0), (std::vector<int> { 10, 20, 30 }));
    EXPECT_EQ(Pixel(1, 0), (std::vector<int> { 40, 50, 60 }));
    EXPECT_EQ(Pixel(0, 1), (std::vector<int> { 70, 80, 90 }));
    EXPECT_EQ(Pixel(1, 1), (std::vector<int> { 100, 110, 120 }));
}

TEST_F(FunctionsIIIPixelDrawTest, DrawPixelsCountsBytesNotElements)
{
    PrepareDrawing();
    // One float holds the four bytes of one RGBA pixel; a GLfloat* variable
    // given with GL_UNSIGNED_BYTE is read byte by byte.
    GLfloat packed = 0;
    const GLubyte bytes[4] = { 200, 100, 50, 255 };
    std::memcpy(&packed, bytes, 4);
    AddFloats("onefloat", { packed });
    ASSERT_TRUE(Run("glDrawPixels", { "1", "1", "GL_RGBA", "GL_UNSIGNED_BYTE", "onefloat" }));
    EXPECT_EQ(Pixel(0, 0), (std::vector<int> { 200, 100, 50 }));
    // Two pixels need eight bytes.
    ASSERT_TRUE(Run("glDrawPixels", { "2", "1", "GL_RGBA", "GL_UNSIGNED_BYTE", "onefloat" }));
    EXPECT_EQ(Pixel(1, 0), (std::vector<int> { 0, 0, 0 }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(FunctionsIIIPixelDrawTest, DrawPixelsShortForAPackedTypeIsRefused)
{
    PrepareDrawing();
    // 5_6_5: two bytes a pixel, little-endian red 0xF800 then blue 0x001F.
    AddBytes("three", { 0x00, 0xF8, 0x1F });
    AddBytes("four", { 0x00, 0xF8, 0x1F, 0x00 });
    ASSERT_TRUE(Run("glDrawPixels", { "2", "1", "GL_RGB", "GL_UNSIGNED_SHORT_5_6_5", "three" }));
    EXPECT_EQ(Pixel(0, 0), (std::vector<int> { 0, 0, 0 }));
    ASSERT_TRUE(Run("glDrawPixels", { "2", "1", "GL_RGB", "GL_UNSIGNED_SHORT_5_6_5", "four" }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(Pixel(0, 0), (std::vector<int> { 255, 0, 0 }));
    EXPECT_EQ(Pixel(1, 0), (std::vector<int> { 0, 0, 255 }));
}

TEST_F(FunctionsIIIPixelDrawTest, BitmapDrawsAndMovesTheRasterPositionWithoutRefreshingIt)
{
    PrepareDrawing();
    GLfloat before[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, before);
    Attribute(187)->m_FloatValue[0] = kUntouched;
    AddBytes("bits", { 0xA0 }); // 1010 0000: pixels 0 and 2 set
    ASSERT_TRUE(Run("glBitmap", { "3", "1", "0", "0", "5", "0", "bits" }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GLfloat after[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, after);
    EXPECT_FLOAT_EQ(after[0], before[0] + 5);
    EXPECT_EQ(Attribute(187)->m_FloatValue[0], kUntouched);
    EXPECT_EQ(Pixel(0, 0), (std::vector<int> { 255, 255, 255 }));
    EXPECT_EQ(Pixel(1, 0), (std::vector<int> { 0, 0, 0 }));
    EXPECT_EQ(Pixel(2, 0), (std::vector<int> { 255, 255, 255 }));
}

TEST_F(FunctionsIIIPixelDrawTest, BitmapShorterThanItsPaddedRowsIsRefused)
{
    PrepareDrawing();
    // 16 by 2 bits: rows of 2 bytes, the second at byte 4, 6 bytes in all.
    AddBytes("five", { 0xFF, 0xFF, 0, 0, 0xFF });
    AddBytes("six", { 0xFF, 0xFF, 0, 0, 0xFF, 0xFF });
    GLfloat start[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, start);
    ASSERT_TRUE(Run("glBitmap", { "16", "2", "0", "0", "1", "0", "five" }));
    GLfloat position[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    EXPECT_FLOAT_EQ(position[0], start[0]);
    EXPECT_EQ(Pixel(0, 0), (std::vector<int> { 0, 0, 0 }));
    ASSERT_TRUE(Run("glBitmap", { "16", "2", "0", "0", "1", "0", "six" }));
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    EXPECT_FLOAT_EQ(position[0], start[0] + 1);
    EXPECT_EQ(Pixel(15, 1), (std::vector<int> { 255, 255, 255 }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(FunctionsIIIPixelDrawTest, WrongPixelConstantsAndSizesAreLeftToOpenGL)
{
    PrepareDrawing();
    AddBytes("bytes", std::vector<GLubyte>(64, 0x55));
    EXPECT_EQ(ErrorOf("glDrawPixels", { "2", "2", "GL_RGB", "GL_BITMAP", "bytes" }), GLenum(GL_INVALID_ENUM));
    // A format this program does not know is assumed to take the most bytes
    // a pixel can take; OpenGL refuses it.
    EXPECT_EQ(ErrorOf("glDrawPixels", { "2", "2", "GL_TEXTURE_2D", "GL_UNSIGNED_BYTE", "bytes" }), GLenum(GL_INVALID_ENUM));
    EXPECT_EQ(ErrorOf("glDrawPixels", { "-1", "2", "GL_RGB", "GL_UNSIGNED_BYTE", "bytes" }), GLenum(GL_INVALID_VALUE));
    EXPECT_EQ(ErrorOf("glDrawPixels", { "2", "2", "GL_RGBA", "GL_UNSIGNED_SHORT_5_6_5", "bytes" }), GLenum(GL_INVALID_OPERATION));
    EXPECT_EQ(ErrorOf("glBitmap", { "-4", "1", "0", "0", "0", "0", "bytes" }), GLenum(GL_INVALID_VALUE));
}

TEST_F(FunctionsIIIPixelDrawTest, DataParametersTakeOnlyVariables)
{
    AddFloats("floats", { 1, 2, 3, 4 });
    AddBytes("bytes", { 1, 2, 3, 4 });
    ParamParser* parser = ParamParser::GetInstance();
    OpenGLParamDefinition* pixels = Function("glDrawPixels")->GetParamDefinition(4);
    OpenGLParamDefinition* bitmap = Function("glBitmap")->GetParamDefinition(6);
    EXPECT_EQ(parser->ParseParam(pixels, "3"), nullptr);
    EXPECT_EQ(parser->ParseParam(pixels, "GL_RGB"), nullptr);
    EXPECT_EQ(parser->ParseParam(bitmap, "3"), nullptr);
    // Any array variable for the untyped pointer, only GLubyte* for glBitmap.
    std::unique_ptr<OpenGLParamValue> fromFloats(parser->ParseParam(pixels, "floats"));
    std::unique_ptr<OpenGLParamValue> fromBytes(parser->ParseParam(bitmap, "bytes"));
    EXPECT_NE(fromFloats, nullptr);
    EXPECT_NE(fromBytes, nullptr);
    EXPECT_EQ(parser->ParseParam(bitmap, "floats"), nullptr);
}

// ---------------------------------------------------------------------------
// Texture parameters and environment

TEST_F(FunctionsIIITexParameterTest, ImageFromVariableThenItsParametersAndEnvironmentReadBack)
{
    AddBytes("texels", { 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 8, 7, 6 });
    ASSERT_TRUE(Run("glTexImage2D", { "GL_TEXTURE_2D", "0", "4", "2", "2", "0", "GL_RGBA", "GL_UNSIGNED_BYTE", "texels" }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(TextureBytes(GL_TEXTURE_2D),
        (std::vector<GLubyte> { 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 8, 7, 6 }));

    // One call refreshes all four filters: the 1D one set behind its back too.
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    ASSERT_TRUE(Run("glTexParameteri", { "GL_TEXTURE_2D", "GL_TEXTURE_MIN_FILTER", "GL_LINEAR" }));
    EXPECT_EQ(Attribute(240)->m_SimIntValue[0], GL_LINEAR);              // min filter, 2D
    EXPECT_EQ(Attribute(239)->m_SimIntValue[0], GL_NEAREST_MIPMAP_LINEAR); // min filter, 1D
    EXPECT_EQ(Attribute(238)->m_SimIntValue[0], GL_LINEAR);              // mag filter, 2D
    EXPECT_EQ(Attribute(237)->m_SimIntValue[0], GL_NEAREST);             // mag filter, 1D

    ASSERT_TRUE(Run("glTexParameterf", { "GL_TEXTURE_2D", "GL_TEXTURE_MAG_FILTER", Number(GL_NEAREST) }));
    GLint magnification = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magnification);
    EXPECT_EQ(magnification, GL_NEAREST);
    EXPECT_EQ(Attribute(238)->m_SimIntValue[0], GL_NEAREST);

    Attribute(242)->m_FloatValue[0] = kUntouched;
    Attribute(242)->m_IntValue[0] = -7;
    ASSERT_TRUE(Run("glTexEnvi", { "GL_TEXTURE_ENV", "GL_TEXTURE_ENV_MODE", "GL_DECAL" }));
    EXPECT_EQ(Attribute(241)->m_SimIntValue[0], GL_DECAL);
    // The colour is not refreshed.
    EXPECT_EQ(Attribute(242)->m_FloatValue[0], kUntouched);
    EXPECT_EQ(Attribute(242)->m_IntValue[0], -7);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(FunctionsIIITexParameterTest, EnvironmentColourFromVariableAndFromTheDefault)
{
    AddFloats("colour", { 0.25f, 0.5f, 0.75f, 1.0f });
    ASSERT_TRUE(Run("glTexEnvfv", { "GL_TEXTURE_ENV", "GL_TEXTURE_ENV_COLOR", "colour" }));
    GLfloat colour[4] = { 0, 0, 0, 0 };
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[1], 0.5f);
    EXPECT_FLOAT_EQ(colour[2], 0.75f);
    // The colour attribute holds four floats.
    StateAttribute* attribute = Attribute(242);
    ASSERT_EQ(attribute->GetType(), int(GLType_GLfloatPtr));
    EXPECT_EQ(std::vector<GLfloat>(attribute->m_SimFloatValue, attribute->m_SimFloatValue + 4),
        (std::vector<GLfloat> { 0.25f, 0.5f, 0.75f, 1.0f }));

    // The default third argument: four ones.
    OpenGLFunction* function = Function("glTexEnvfv");
    ParamParser* parser = ParamParser::GetInstance();
    QVector<OpenGLParamValue*> args {
        parser->ParseParam(function->GetParamDefinition(0), "GL_TEXTURE_ENV"),
        parser->ParseParam(function->GetParamDefinition(1), "GL_TEXTURE_ENV_COLOR"),
        OpenGLParamValue::CreateNumeric(function->GetParamDefinition(2),
            new GLValue(*function->GetParamDefinition(2)->GetDefaultValue())),
    };
    CallPtr call(function->CreateCall(args));
    ASSERT_TRUE(call);
    call->Execute();
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
    EXPECT_EQ(std::vector<GLfloat>(colour, colour + 4), (std::vector<GLfloat> { 1, 1, 1, 1 }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(FunctionsIIITexParameterTest, EnvironmentArrayIsCheckedByPname)
{
    AddFloats("three", { 0.25f, 0.5f, 0.75f });
    AddFloats("mode", { float(GL_REPLACE) });
    // The colour reads four floats: three are refused.
    ASSERT_TRUE(Run("glTexEnvfv", { "GL_TEXTURE_ENV", "GL_TEXTURE_ENV_COLOR", "three" }));
    GLfloat colour[4] = { 9, 9, 9, 9 };
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
    EXPECT_EQ(std::vector<GLfloat>(colour, colour + 4), (std::vector<GLfloat> { 0, 0, 0, 0 }));
    // The mode reads one; glTexEnvfv does not refresh the mode attribute.
    Attribute(241)->m_IntValue[0] = -7;
    ASSERT_TRUE(Run("glTexEnvfv", { "GL_TEXTURE_ENV", "GL_TEXTURE_ENV_MODE", "mode" }));
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_REPLACE);
    EXPECT_EQ(Attribute(241)->m_IntValue[0], -7);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(FunctionsIIITexParameterTest, WrongTextureConstantsAreLeftToOpenGL)
{
    EXPECT_EQ(ErrorOf("glTexParameteri", { "GL_TEXTURE_2D", "GL_TEXTURE_MAG_FILTER", "GL_LINEAR_MIPMAP_LINEAR" }),
        GLenum(GL_INVALID_ENUM));
    // Still refreshed: the filter shows what OpenGL kept.
    EXPECT_EQ(Attribute(238)->m_SimIntValue[0], GL_LINEAR);
    // The float form's default 1.0 is no filter.
    EXPECT_EQ(ErrorOf("glTexParameterf", { "GL_TEXTURE_2D", "GL_TEXTURE_MIN_FILTER", "1.0" }), GLenum(GL_INVALID_ENUM));
    EXPECT_EQ(ErrorOf("glTexParameteri", { "GL_TEXTURE_ENV", "GL_TEXTURE_MIN_FILTER", "GL_LINEAR" }), GLenum(GL_INVALID_ENUM));
    EXPECT_EQ(ErrorOf("glTexEnvi", { "GL_TEXTURE_ENV", "GL_TEXTURE_ENV_MODE", "GL_LINEAR" }), GLenum(GL_INVALID_ENUM));
    AddFloats("four", { 0, 0, 0, 0 });
    EXPECT_EQ(ErrorOf("glTexEnvfv", { "GL_TEXTURE_2D", "GL_TEXTURE_ENV_COLOR", "four" }), GLenum(GL_INVALID_ENUM));
}

// ---------------------------------------------------------------------------
// Texture coordinate generation

TEST_F(FunctionsIIITexGenTest, ObjectPlaneFromVariableRefreshesAllTwelve)
{
    // The eye plane of q, set behind the program's back, comes in with the
    // refresh of a call that names s.
    const GLfloat eye[4] = { 0, 0, 2, 3 };
    glTexGenfv(GL_Q, GL_EYE_PLANE, eye);
    AddFloats("v", { 1, 2, 3, 4 });
    CallPtr call = Call("glTexGenfv", { "GL_S", "GL_OBJECT_PLANE", "v" });
    ASSERT_TRUE(call);
    call->Execute();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    StateAttribute* objectS = Attribute(149);
    EXPECT_EQ(std::vector<GLfloat>(objectS->m_SimFloatValue, objectS->m_SimFloatValue + 4),
        (std::vector<GLfloat> { 1, 2, 3, 4 }));
    EXPECT_FLOAT_EQ(Attribute(156)->m_SimFloatValue[3], 3.0f);
    EXPECT_EQ(Attribute(145)->m_SimIntValue[0], GL_EYE_LINEAR);

    // The variable's value of the moment is passed.
    SetFloats("v", { 5, 6, 7, 8 });
    call->Execute();
    EXPECT_FLOAT_EQ(objectS->m_SimFloatValue[0], 5.0f);
    EXPECT_FLOAT_EQ(objectS->m_SimFloatValue[3], 8.0f);
}

TEST_F(FunctionsIIITexGenTest, ModeComesFromTheFirstElement)
{
    AddFloats("m", { float(GL_SPHERE_MAP) });
    ASSERT_TRUE(Run("glTexGenfv", { "GL_T", "GL_TEXTURE_GEN_MODE", "m" }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(Attribute(146)->m_SimIntValue[0], GL_SPHERE_MAP);
    EXPECT_EQ(Attribute(145)->m_SimIntValue[0], GL_EYE_LINEAR);
}

TEST_F(FunctionsIIITexGenTest, PlaneFromAShortOrEmptyArrayNeverReachesOpenGL)
{
    AddFloats("three", { 7, 7, 7 });
    EXPECT_EQ(ErrorOf("glTexGenfv", { "GL_S", "GL_EYE_PLANE", "three" }), GLenum(GL_NO_ERROR));
    GLfloat plane[4] = { 9, 9, 9, 9 };
    glGetTexGenfv(GL_S, GL_EYE_PLANE, plane);
    EXPECT_EQ(std::vector<GLfloat>(plane, plane + 4), (std::vector<GLfloat> { 1, 0, 0, 0 }));
    EXPECT_FLOAT_EQ(Attribute(153)->m_SimFloatValue[0], 1.0f);

    // The empty default: no value, so no OpenGL call at all.
    OpenGLFunction* function = Function("glTexGenfv");
    ParamParser* parser = ParamParser::GetInstance();
    QVector<OpenGLParamValue*> args {
        parser->ParseParam(function->GetParamDefinition(0), "GL_S"),
        parser->ParseParam(function->GetParamDefinition(1), "GL_OBJECT_PLANE"),
        OpenGLParamValue::CreateNumeric(function->GetParamDefinition(2), new GLValue(GLType_GLfloatPtr)),
    };
    CallPtr call(function->CreateCall(args));
    ASSERT_TRUE(call);
    call->Execute();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glGetTexGenfv(GL_S, GL_OBJECT_PLANE, plane);
    EXPECT_EQ(std::vector<GLfloat>(plane, plane + 4), (std::vector<GLfloat> { 1, 0, 0, 0 }));
}

TEST_F(FunctionsIIITexGenTest, WrongGenerationConstantsAreLeftToOpenGL)
{
    AddFloats("linear", { float(GL_LINEAR), 0, 0, 0 });
    EXPECT_EQ(ErrorOf("glTexGenfv", { "GL_S", "GL_TEXTURE_GEN_MODE", "linear" }), GLenum(GL_INVALID_ENUM));
    // A pname this program does not know gets the longest array checked.
    EXPECT_EQ(ErrorOf("glTexGenfv", { "GL_S", "GL_TEXTURE_2D", "linear" }), GLenum(GL_INVALID_ENUM));
    EXPECT_EQ(ErrorOf("glTexGenfv", { "GL_TEXTURE_2D", "GL_OBJECT_PLANE", "linear" }), GLenum(GL_INVALID_ENUM));
}

// ---------------------------------------------------------------------------
// Texture images

TEST_F(FunctionsIIITexImageTest, OneDimensionalImageAndSubImageFromVariables)
{
    AddBytes("rgb", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 });
    ASSERT_TRUE(Run("glTexImage1D", { "GL_TEXTURE_1D", "0", "3", "4", "0", "GL_RGB", "GL_UNSIGNED_BYTE", "rgb" }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(TextureBytes(GL_TEXTURE_1D),
        (std::vector<GLubyte> { 1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255 }));

    AddBytes("patch", { 100, 101, 102, 103, 104, 105 });
    ASSERT_TRUE(Run("glTexSubImage1D", { "GL_TEXTURE_1D", "0", "1", "2", "GL_RGB", "GL_UNSIGNED_BYTE", "patch" }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(TextureBytes(GL_TEXTURE_1D),
        (std::vector<GLubyte> { 1, 2, 3, 255, 100, 101, 102, 255, 103, 104, 105, 255, 10, 11, 12, 255 }));
}

TEST_F(FunctionsIIITexImageTest, TwoDimensionalSubImageReplacesOnlyItsRectangle)
{
    AddBytes("base", std::vector<GLubyte>(4 * 4 * 4, 0));
    ASSERT_TRUE(Run("glTexImage2D", { "GL_TEXTURE_2D", "0", "4", "4", "4", "0", "GL_RGBA", "GL_UNSIGNED_BYTE", "base" }));
    EXPECT_EQ(TextureWidth(GL_TEXTURE_2D), 4);
    // A 2 by 2 luminance patch: rows of 2 bytes padded to 4; 6 bytes suffice.
    AddBytes("patch", { 50, 60, 0, 0, 70, 80 });
    ASSERT_TRUE(Run("glTexSubImage2D", { "GL_TEXTURE_2D", "0", "1", "2", "2", "2", "GL_LUMINANCE", "GL_UNSIGNED_BYTE", "patch" }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const std::vector<GLubyte> texels = TextureBytes(GL_TEXTURE_2D);
    ASSERT_EQ(texels.size(), size_t(64));
    auto texel = [&](int x, int y) { return int(texels[size_t((y * 4 + x) * 4)]); };
    EXPECT_EQ(texel(1, 2), 50);
    EXPECT_EQ(texel(2, 2), 60);
    EXPECT_EQ(texel(1, 3), 70);
    EXPECT_EQ(texel(2, 3), 80);
    EXPECT_EQ(texel(0, 2), 0);
    EXPECT_EQ(texel(3, 3), 0);
    EXPECT_EQ(texel(1, 1), 0);
}

TEST_F(FunctionsIIITexImageTest, ShortVariablesAreRefusedForEveryImageFunction)
{
    AddBytes("b63", std::vector<GLubyte>(63, 7));
    AddBytes("b11", std::vector<GLubyte>(11, 7));
    EXPECT_EQ(ErrorOf("glTexImage2D", { "GL_TEXTURE_2D", "0", "4", "4", "4", "0", "GL_RGBA", "GL_UNSIGNED_BYTE", "b63" }),
        GLenum(GL_NO_ERROR));
    EXPECT_EQ(TextureWidth(GL_TEXTURE_2D), 0);
    EXPECT_EQ(ErrorOf("glTexImage1D", { "GL_TEXTURE_1D", "0", "3", "4", "0", "GL_RGB", "GL_UNSIGNED_BYTE", "b11" }),
        GLenum(GL_NO_ERROR));
    EXPECT_EQ(TextureWidth(GL_TEXTURE_1D), 0);

    // The sub-images: a texture to write into, then a variable too short.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, std::vector<GLubyte>(64, 1).data());
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, std::vector<GLubyte>(16, 1).data());
    EXPECT_EQ(ErrorOf("glTexSubImage2D", { "GL_TEXTURE_2D", "0", "0", "0", "4", "4", "GL_RGBA", "GL_UNSIGNED_BYTE", "b63" }),
        GLenum(GL_NO_ERROR));
    EXPECT_EQ(TextureBytes(GL_TEXTURE_2D), std::vector<GLubyte>(64, 1));
    EXPECT_EQ(ErrorOf("glTexSubImage1D", { "GL_TEXTURE_1D", "0", "0", "4", "GL_RGB", "GL_UNSIGNED_BYTE", "b11" }),
        GLenum(GL_NO_ERROR));
    EXPECT_EQ(TextureBytes(GL_TEXTURE_1D), std::vector<GLubyte>(16, 1));
}

TEST_F(FunctionsIIITexImageTest, SubImagesWhoseFarEndIsBeyondGLintNeverReachOpenGL)
{
    // Such a sub-image lies inside no texture; handed on, its far end would
    // wrap around past OpenGL's own bounds check.
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, std::vector<GLubyte>(16, 1).data());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, std::vector<GLubyte>(64, 1).data());
    AddBytes("texel", { 9, 9, 9, 9 });
    EXPECT_EQ(ErrorOf("glTexSubImage1D", { "GL_TEXTURE_1D", "0", "2147483647", "1", "GL_RGBA", "GL_UNSIGNED_BYTE", "texel" }),
        GLenum(GL_NO_ERROR));
    EXPECT_EQ(ErrorOf("glTexSubImage2D", { "GL_TEXTURE_2D", "0", "0", "2147483647", "1", "1", "GL_RGBA", "GL_UNSIGNED_BYTE", "texel" }),
        GLenum(GL_NO_ERROR));
    EXPECT_EQ(ErrorOf("glTexSubImage2D", { "GL_TEXTURE_2D", "0", "-2147483648", "0", "1", "1", "GL_RGBA", "GL_UNSIGNED_BYTE", "texel" }),
        GLenum(GL_NO_ERROR));
    EXPECT_EQ(TextureBytes(GL_TEXTURE_1D), std::vector<GLubyte>(16, 1));
    EXPECT_EQ(TextureBytes(GL_TEXTURE_2D), std::vector<GLubyte>(64, 1));
    // Just inside the range the offset reaches OpenGL, which refuses it.
    EXPECT_EQ(ErrorOf("glTexSubImage1D", { "GL_TEXTURE_1D", "0", "2147483646", "1", "GL_RGBA", "GL_UNSIGNED_BYTE", "texel" }),
        GLenum(GL_INVALID_VALUE));
}

TEST_F(FunctionsIIITexImageTest, PackedPixelsAreTwoBytesEach)
{
    // 2 by 2 of 5_6_5: rows of 4 bytes, 8 in all.
    // Red 0xF800, green 0x07E0, blue 0x001F, white, each little-endian.
    AddBytes("seven", { 0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF });
    AddBytes("eight", { 0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF });
    ASSERT_TRUE(Run("glTexImage2D", { "GL_TEXTURE_2D", "0", "3", "2", "2", "0", "GL_RGB", "GL_UNSIGNED_SHORT_5_6_5", "seven" }));
    EXPECT_EQ(TextureWidth(GL_TEXTURE_2D), 0);
    ASSERT_TRUE(Run("glTexImage2D", { "GL_TEXTURE_2D", "0", "3", "2", "2", "0", "GL_RGB", "GL_UNSIGNED_SHORT_5_6_5", "eight" }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const std::vector<GLubyte> texels = TextureBytes(GL_TEXTURE_2D);
    ASSERT_EQ(texels.size(), size_t(16));
    EXPECT_EQ(std::vector<GLubyte>(texels.begin(), texels.begin() + 3), (std::vector<GLubyte> { 255, 0, 0 }));
    EXPECT_EQ(std::vector<GLubyte>(texels.begin() + 4, texels.begin() + 7), (std::vector<GLubyte> { 0, 255, 0 }));
    EXPECT_EQ(std::vector<GLubyte>(texels.begin() + 8, texels.begin() + 11), (std::vector<GLubyte> { 0, 0, 255 }));
    EXPECT_EQ(std::vector<GLubyte>(texels.begin() + 12, texels.begin() + 15), (std::vector<GLubyte> { 255, 255, 255 }));
}

TEST_F(FunctionsIIITexImageTest, InternalFormatAndDataTakeNoConstantNames)
{
    ParamParser* parser = ParamParser::GetInstance();
    OpenGLFunction* image = Function("glTexImage2D");
    EXPECT_EQ(parser->ParseParam(image->GetParamDefinition(2), "GL_RGBA"), nullptr);
    std::unique_ptr<OpenGLParamValue> number(parser->ParseParam(image->GetParamDefinition(2), "4"));
    EXPECT_NE(number, nullptr);
    EXPECT_EQ(parser->ParseParam(image->GetParamDefinition(8), "4"), nullptr);
    EXPECT_EQ(parser->ParseParam(image->GetParamDefinition(8), "GL_RGBA"), nullptr);
}

TEST_F(FunctionsIIITexImageTest, WrongImageArgumentsAreLeftToOpenGL)
{
    AddBytes("bytes", std::vector<GLubyte>(256, 3));
    EXPECT_EQ(ErrorOf("glTexImage2D", { "GL_TEXTURE_2D", "0", "4", "4", "4", "2", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" }),
        GLenum(GL_INVALID_VALUE));
    EXPECT_EQ(ErrorOf("glTexImage2D", { "GL_TEXTURE_2D", "0", "4", "2", "2", "0", "GL_RGBA", "GL_UNSIGNED_SHORT_5_6_5", "bytes" }),
        GLenum(GL_INVALID_OPERATION));
    EXPECT_EQ(ErrorOf("glTexImage1D", { "GL_TEXTURE_2D", "0", "4", "4", "0", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" }),
        GLenum(GL_INVALID_ENUM));
    EXPECT_EQ(ErrorOf("glTexImage2D", { "GL_TEXTURE_2D", "-1", "4", "4", "4", "0", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" }),
        GLenum(GL_INVALID_VALUE));
    // Nothing defined yet: no sub-image fits.
    EXPECT_NE(ErrorOf("glTexSubImage2D", { "GL_TEXTURE_2D", "0", "0", "0", "2", "2", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" }),
        GLenum(GL_NO_ERROR));
}

// ---------------------------------------------------------------------------
// Texture copies

TEST_F(FunctionsIIITexCopyTest, CopyTexImage2DTakesTheFrameBuffer)
{
    PrepareDrawing(1, 0, 0);
    ASSERT_TRUE(Run("glCopyTexImage2D", { "GL_TEXTURE_2D", "0", Number(GL_RGBA), "0", "0", "4", "4", "0" }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const std::vector<GLubyte> texels = TextureBytes(GL_TEXTURE_2D);
    ASSERT_EQ(texels.size(), size_t(64));
    for (size_t i = 0; i < texels.size(); i += 4) {
        EXPECT_EQ(texels[i], 255) << "texel " << i / 4;
        EXPECT_EQ(texels[i + 1], 0) << "texel " << i / 4;
    }
}

TEST_F(FunctionsIIITexCopyTest, SizesFromSystemVariablesAreTakenWhenTheCallRuns)
{
    PrepareDrawing(0, 1, 0);
    CallPtr call = Call("glCopyTexImage2D", { "GL_TEXTURE_2D", "0", Number(GL_RGB), "0", "0", "SysVar_RenderingWidgetPosWidth",
                                                  "SysVar_RenderingWidgetPosHeight", "0" });
    ASSERT_TRUE(call);
    m_Widget->resize(64, 32);
    QApplication::processEvents();
    MakeCurrent();
    call->Execute();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(TextureWidth(GL_TEXTURE_2D), m_Widget->width());
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(height, m_Widget->height());
}

TEST_F(FunctionsIIITexCopyTest, SubImageCopiesReplaceOnlyTheirPart)
{
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, std::vector<GLubyte>(64, 0).data());
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, std::vector<GLubyte>(16, 0).data());
    PrepareDrawing(0, 0, 1);
    ASSERT_TRUE(Run("glCopyTexSubImage2D", { "GL_TEXTURE_2D", "0", "1", "1", "0", "0", "2", "2" }));
    // The default offset of the one-dimensional copy is 1.
    OpenGLFunction* copy1D = Function("glCopyTexSubImage1D");
    QStringList args;
    for (int i = 0; i < copy1D->GetParamCount(); ++i)
        args << (i == 0 ? QStringLiteral("GL_TEXTURE_1D") : copy1D->GetParamDefinition(i)->GetDefaultValue()->ToString());
    args[5] = "2";
    ASSERT_TRUE(Run("glCopyTexSubImage1D", args));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    const std::vector<GLubyte> square = TextureBytes(GL_TEXTURE_2D);
    ASSERT_EQ(square.size(), size_t(64));
    auto blue = [&](int x, int y) { return int(square[size_t((y * 4 + x) * 4 + 2)]); };
    EXPECT_EQ(blue(1, 1), 255);
    EXPECT_EQ(blue(2, 2), 255);
    EXPECT_EQ(blue(0, 0), 0);
    EXPECT_EQ(blue(3, 1), 0);
    EXPECT_EQ(blue(1, 3), 0);
    const std::vector<GLubyte> row = TextureBytes(GL_TEXTURE_1D);
    ASSERT_EQ(row.size(), size_t(16));
    EXPECT_EQ((std::vector<int> { row[2], row[6], row[10], row[14] }), (std::vector<int> { 0, 255, 255, 0 }));
}

TEST_F(FunctionsIIITexCopyTest, CopiesWhoseFarEndIsBeyondGLintNeverReachOpenGL)
{
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, std::vector<GLubyte>(16, 1).data());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, std::vector<GLubyte>(64, 1).data());
    PrepareDrawing(1, 1, 1);
    const QString max = QString::number(INT_MAX);
    const QString min = QString::number(INT_MIN);
    const QString rgba = Number(GL_RGBA);
    EXPECT_EQ(ErrorOf("glCopyTexSubImage1D", { "GL_TEXTURE_1D", "0", max, "0", "0", "1" }), GLenum(GL_NO_ERROR));
    EXPECT_EQ(ErrorOf("glCopyTexSubImage1D", { "GL_TEXTURE_1D", "0", "0", max, "0", "1" }), GLenum(GL_NO_ERROR));
    EXPECT_EQ(ErrorOf("glCopyTexSubImage1D", { "GL_TEXTURE_1D", "0", "0", "0", max, "1" }), GLenum(GL_NO_ERROR));
    EXPECT_EQ(ErrorOf("glCopyTexSubImage2D", { "GL_TEXTURE_2D", "0", "0", max, "0", "0", "1", "1" }), GLenum(GL_NO_ERROR));
    EXPECT_EQ(ErrorOf("glCopyTexSubImage2D", { "GL_TEXTURE_2D", "0", "0", "0", "0", min, "1", "1" }), GLenum(GL_NO_ERROR));
    EXPECT_EQ(TextureBytes(GL_TEXTURE_1D), std::vector<GLubyte>(16, 1));
    EXPECT_EQ(TextureBytes(GL_TEXTURE_2D), std::vector<GLubyte>(64, 1));
    EXPECT_EQ(ErrorOf("glCopyTexImage1D", { "GL_TEXTURE_1D", "0", rgba, max, "0", "4", "0" }), GLenum(GL_NO_ERROR));
    EXPECT_EQ(ErrorOf("glCopyTexImage2D", { "GL_TEXTURE_2D", "0", rgba, "0", max, "4", "4", "0" }), GLenum(GL_NO_ERROR));
    EXPECT_EQ(TextureBytes(GL_TEXTURE_1D), std::vector<GLubyte>(16, 1));
    EXPECT_EQ(TextureBytes(GL_TEXTURE_2D), std::vector<GLubyte>(64, 1));
}

TEST_F(FunctionsIIITexCopyTest, CopyTexImage1DAndWrongCopiesLeftToOpenGL)
{
    PrepareDrawing(1, 1, 0);
    ASSERT_TRUE(Run("glCopyTexImage1D", { "GL_TEXTURE_1D", "0", Number(GL_RGBA), "0", "0", "4", "0" }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const std::vector<GLubyte> row = TextureBytes(GL_TEXTURE_1D);
    ASSERT_EQ(row.size(), size_t(16));
    EXPECT_EQ((std::vector<int> { row[0], row[1], row[2] }), (std::vector<int> { 255, 255, 0 }));

    EXPECT_EQ(ErrorOf("glCopyTexImage2D", { "GL_TEXTURE_2D", "0", Number(GL_RGBA), "0", "0", "4", "4", "2" }), GLenum(GL_INVALID_VALUE));
    EXPECT_EQ(ErrorOf("glCopyTexImage2D", { "GL_TEXTURE_2D", "0", Number(GL_RGBA), "0", "0", "-4", "4", "0" }), GLenum(GL_INVALID_VALUE));
    EXPECT_EQ(ErrorOf("glCopyTexImage1D", { "GL_TEXTURE_2D", "0", Number(GL_RGBA), "0", "0", "4", "0" }), GLenum(GL_INVALID_ENUM));
    // The copies take no component count for an internal format.
    EXPECT_EQ(ErrorOf("glCopyTexImage2D", { "GL_TEXTURE_2D", "0", "4", "0", "0", "4", "4", "0" }), GLenum(GL_INVALID_ENUM));
    // Past the end of the one-dimensional image of four texels.
    EXPECT_EQ(ErrorOf("glCopyTexSubImage1D", { "GL_TEXTURE_1D", "0", "3", "0", "0", "4" }), GLenum(GL_INVALID_VALUE));
}

// ---------------------------------------------------------------------------
// The rows: names, types, parameters with defaults and allowed constants,
// attribute keys, and the argument count that CreateCall wants.

struct ParamFacts
{
    const char* name;
    int type;
    std::vector<double> defaultValue; // empty: no valid default
    const char* allowed;              // null: any value
};

struct RowFacts
{
    const char* name;
    int id;
    const char* baseName;
    int valueType;
    std::vector<ParamFacts> params;
    std::vector<int> attributes;
};

std::vector<int> Ids(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

const char* const kImageFormats = "GL_COLOR_INDEX GL_RED GL_GREEN GL_BLUE GL_ALPHA GL_RGB GL_RGBA GL_LUMINANCE GL_LUMINANCE_ALPHA";
const char* const kPixelFormats = "GL_COLOR_INDEX GL_STENCIL_INDEX GL_DEPTH_COMPONENT GL_RGB GL_RGBA GL_RED GL_GREEN GL_BLUE GL_ALPHA GL_LUMINANCE GL_LUMINANCE_ALPHA";
const char* const kPixelTypes = "GL_UNSIGNED_BYTE GL_BYTE GL_BITMAP GL_UNSIGNED_SHORT GL_SHORT GL_UNSIGNED_INT GL_INT GL_FLOAT GL_UNSIGNED_SHORT_5_6_5 GL_UNSIGNED_SHORT_4_4_4_4 GL_UNSIGNED_SHORT_5_5_5_1";
const char* const kFilterTargets = "GL_TEXTURE_1D GL_TEXTURE_2D";
const char* const kFilterNames = "GL_TEXTURE_MIN_FILTER GL_TEXTURE_MAG_FILTER";
const char* const kEnvNames = "GL_TEXTURE_ENV_MODE GL_TEXTURE_ENV_COLOR";

const int E = GLType_GLenum;
const int I = GLType_GLint;
const int F = GLType_GLfloat;

std::vector<RowFacts> ExpectedRows()
{
    return {
        { "glTexGenfv", 35, "glTexGen", GLType_GLfloatPtr,
            { { "coord", E, {}, "GL_S GL_T GL_R GL_Q" },
                { "pname", E, {}, "GL_TEXTURE_GEN_MODE GL_OBJECT_PLANE GL_EYE_PLANE" },
                { "params", GLType_GLfloatPtr, {}, nullptr } },
            Ids(145, 156) },
        { "glPixelZoom", 61, "glPixelZoom", F, { { "xfactor", F, { 1 }, nullptr }, { "yfactor", F, { 1 }, nullptr } },
            { 199, 200 } },
        { "glPixelMapfv", 62, "glPixelMap", GLType_GLfloatPtr,
            { { "map", E, {},
                  "GL_PIXEL_MAP_I_TO_I GL_PIXEL_MAP_S_TO_S GL_PIXEL_MAP_I_TO_R GL_PIXEL_MAP_I_TO_G GL_PIXEL_MAP_I_TO_B "
                  "GL_PIXEL_MAP_I_TO_A GL_PIXEL_MAP_R_TO_R GL_PIXEL_MAP_G_TO_G GL_PIXEL_MAP_B_TO_B GL_PIXEL_MAP_A_TO_A" },
                { "size", I, { 1 }, nullptr }, { "values", GLType_GLfloatPtr, {}, nullptr } },
            Ids(201, 210) },
        { "glPixelTransferf", 63, "glPixelTransfer", F,
            { { "pname", E, {},
                  "GL_MAP_COLOR GL_MAP_STENCIL GL_INDEX_SHIFT GL_INDEX_OFFSET GL_RED_SCALE GL_RED_BIAS GL_GREEN_SCALE "
                  "GL_GREEN_BIAS GL_BLUE_SCALE GL_BLUE_BIAS GL_ALPHA_SCALE GL_ALPHA_BIAS GL_DEPTH_SCALE GL_DEPTH_BIAS" },
                { "param", F, { 1 }, nullptr } },
            Ids(222, 235) },
        { "glReadBuffer", 64, "glReadBuffer", E,
            { { "mode", E, {},
                "GL_FRONT_LEFT GL_FRONT_RIGHT GL_BACK_LEFT GL_BACK_RIGHT GL_FRONT GL_BACK GL_LEFT GL_RIGHT GL_AUX0 "
                "GL_AUX1 GL_AUX2 GL_AUX3" } },
            { 236 } },
        { "glTexParameteri", 65, "glTexParameter", E,
            { { "target", E, {}, kFilterTargets }, { "pname", E, {}, kFilterNames },
                { "param", E, {},
                    "GL_NEAREST GL_LINEAR GL_NEAREST_MIPMAP_NEAREST GL_LINEAR_MIPMAP_NEAREST GL_NEAREST_MIPMAP_LINEAR "
                    "GL_LINEAR_MIPMAP_LINEAR" } },
            Ids(237, 240) },
        { "glTexParameterf", 66, "glTexParameter", F,
            { { "target", E, {}, kFilterTargets }, { "pname", E, {}, kFilterNames }, { "param", F, { 1 }, nullptr } },
            Ids(237, 240) },
        { "glTexEnvi", 67, "glTexEnv", E,
            { { "target", E, {}, "GL_TEXTURE_ENV" }, { "pname", E, {}, kEnvNames },
                { "param", E, {}, "GL_ADD GL_MODULATE GL_DECAL GL_BLEND GL_REPLACE" } },
            { 241 } },
        { "glTexEnvfv", 68, "glTexEnv", GLType_GLfloatPtr,
            { { "target", E, {}, "GL_TEXTURE_ENV" }, { "pname", E, {}, kEnvNames },
                { "params", GLType_GLfloatPtr, { 1, 1, 1, 1 }, nullptr } },
            { 242 } },
        { "glBitmap", 85, "glBitmap", GLType_GLubytePtr,
            { { "width", I, {}, nullptr }, { "height", I, {}, nullptr }, { "xorig", F, {}, nullptr },
                { "yorig", F, {}, nullptr }, { "xmove", F, {}, nullptr }, { "ymove", F, {}, nullptr },
                { "bitmap", GLType_GLubytePtr, {}, nullptr } },
            {} },
        { "glDrawPixels", 86, "glDrawPixels", GLType_GLvoidPtr,
            { { "width", I, {}, nullptr }, { "height", I, {}, nullptr }, { "format", E, {}, kPixelFormats },
                { "type", E, {}, kPixelTypes }, { "bitmap", GLType_GLvoidPtr, {}, nullptr } },
            {} },
        { "glTexImage1D", 87, "glTexImage1D", GLType_GLvoidPtr,
            { { "target", E, {}, "GL_TEXTURE_1D" }, { "level", I, { 0 }, nullptr },
                { "internalFormat", I, { 1 }, nullptr }, { "width", I, { 4 }, nullptr },
                { "border", I, { 0 }, nullptr }, { "format", E, {}, kImageFormats }, { "type", E, {}, kPixelTypes },
                { "data", GLType_GLvoidPtr, {}, nullptr } },
            {} },
        { "glTexImage2D", 88, "glTexImage2D", GLType_GLvoidPtr,
            { { "target", E, {}, "GL_TEXTURE_2D" }, { "level", I, { 0 }, nullptr },
                { "internalFormat", I, { 1 }, nullptr }, { "width", I, { 4 }, nullptr },
                { "height", I, { 4 }, nullptr }, { "border", I, { 0 }, nullptr }, { "format", E, {}, kImageFormats },
                { "type", E, {}, kPixelTypes }, { "data", GLType_GLvoidPtr, {}, nullptr } },
            {} },
        { "glTexSubImage1D", 89, "glTexSubImage1D", GLType_GLvoidPtr,
            { { "target", E, {}, "GL_TEXTURE_1D" }, { "level", I, { 0 }, nullptr }, { "xoffset", I, { 0 }, nullptr },
                { "width", I, { 4 }, nullptr }, { "format", E, {}, kImageFormats }, { "type", E, {}, kPixelTypes },
                { "data", GLType_GLvoidPtr, {}, nullptr } },
            {} },
        { "glTexSubImage2D", 90, "glTexSubImage2D", GLType_GLvoidPtr,
            { { "target", E, {}, "GL_TEXTURE_2D" }, { "level", I, { 0 }, nullptr }, { "xoffset", I, { 0 }, nullptr },
                { "yoffset", I, { 0 }, nullptr }, { "width", I, { 4 }, nullptr }, { "height", I, { 4 }, nullptr },
                { "format", E, {}, kImageFormats }, { "type", E, {}, kPixelTypes },
                { "data", GLType_GLvoidPtr, {}, nullptr } },
            {} },
        { "glCopyTexImage1D", 91, "glCopyTexImage1D", GLType_GLvoidPtr,
            { { "target", E, {}, "GL_TEXTURE_1D" }, { "level", I, { 0 }, nullptr },
                { "internalFormat", I, { 1 }, nullptr }, { "x", I, { 0 }, nullptr }, { "y", I, { 0 }, nullptr },
                { "width", I, { 4 }, nullptr }, { "border", I, { 0 }, nullptr } },
            {} },
        { "glCopyTexImage2D", 92, "glCopyTexImage2D", GLType_GLvoidPtr,
            { { "target", E, {}, "GL_TEXTURE_2D" }, { "level", I, { 0 }, nullptr },
                { "internalFormat", I, { 1 }, nullptr }, { "x", I, { 0 }, nullptr }, { "y", I, { 0 }, nullptr },
                { "width", I, { 4 }, nullptr }, { "height", I, { 4 }, nullptr }, { "border", I, { 0 }, nullptr } },
            {} },
        { "glCopyTexSubImage1D", 93, "glCopyTexSubImage1D", GLType_GLvoidPtr,
            { { "target", E, {}, "GL_TEXTURE_1D" }, { "level", I, { 0 }, nullptr }, { "xoffset", I, { 1 }, nullptr },
                { "x", I, { 0 }, nullptr }, { "y", I, { 0 }, nullptr }, { "width", I, { 4 }, nullptr } },
            {} },
        { "glCopyTexSubImage2D", 94, "glCopyTexSubImage2D", GLType_GLvoidPtr,
            { { "target", E, {}, "GL_TEXTURE_2D" }, { "level", I, { 0 }, nullptr }, { "xoffset", I, { 0 }, nullptr },
                { "yoffset", I, { 0 }, nullptr }, { "x", I, { 0 }, nullptr }, { "y", I, { 0 }, nullptr },
                { "width", I, { 4 }, nullptr }, { "height", I, { 4 }, nullptr } },
            {} },
    };
}

// The default as numbers, read with the getter of the parameter's type.
std::vector<double> DefaultNumbers(const GLValue* value, int type)
{
    if (!value || !value->IsValid())
        return {};
    switch (type) {
    case GLType_GLint: {
        GLint number = -12345;
        value->GetGLint(number);
        return { double(number) };
    }
    case GLType_GLfloat: {
        GLfloat number = -12345;
        value->GetGLfloat(number);
        return { double(number) };
    }
    case GLType_GLfloatPtr: {
        GLfloat* array = nullptr;
        int count = 0;
        value->GetGLfloatArray(array, count);
        return array ? std::vector<double>(array, array + count) : std::vector<double> { -12345 };
    }
    default:
        return { -12345 }; // a valid default of a type no row should give one
    }
}

TEST(FunctionsIIITable, EveryRowHasTheParametersDefaultsListsAndAttributesOfItsFunction)
{
    const std::vector<RowFacts> rows = ExpectedRows();
    ASSERT_EQ(rows.size(), size_t(19));
    for (const RowFacts& row : rows) {
        SCOPED_TRACE(row.name);
        OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->GetFunction(row.id);
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(function->GetName(), QString::fromLatin1(row.name));
        EXPECT_EQ(function->GetBaseName(), QString::fromLatin1(row.baseName));
        EXPECT_EQ(function->GetReturnType(), int(GLType_None));
        EXPECT_EQ(function->GetValueType(), row.valueType);
        ASSERT_EQ(function->GetParamCount(), int(row.params.size()));

        for (size_t i = 0; i < row.params.size(); ++i) {
            const ParamFacts& expected = row.params[i];
            SCOPED_TRACE(expected.name);
            OpenGLParamDefinition* definition = function->GetParamDefinition(int(i));
            ASSERT_NE(definition, nullptr);
            EXPECT_EQ(definition->GetName(), QString::fromLatin1(expected.name));
            EXPECT_EQ(definition->GetType(), expected.type);
            EXPECT_EQ(definition->GetSize(), -1);
            EXPECT_EQ(DefaultNumbers(definition->GetDefaultValue(), expected.type), expected.defaultValue);
            DefineSet* set = definition->GetAllowedConstants();
            if (!expected.allowed) {
                EXPECT_EQ(set, nullptr);
                continue;
            }
            ASSERT_NE(set, nullptr);
            QStringList names;
            set->GetNames(names);
            EXPECT_EQ(names, QString::fromLatin1(expected.allowed).split(QLatin1Char(' ')));
            EXPECT_TRUE(set->IsLocked());
        }

        const QList<int> keys = function->GetAttributes()->keys();
        EXPECT_EQ(std::vector<int>(keys.begin(), keys.end()), row.attributes);
    }
}

TEST(FunctionsIIITable, CreateCallWantsExactlyTheParameterCount)
{
    for (const RowFacts& row : ExpectedRows()) {
        SCOPED_TRACE(row.name);
        OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->GetFunction(row.id);
        ASSERT_NE(function, nullptr);
        const int count = function->GetParamCount();
        QVector<OpenGLParamValue*> args;
        for (int i = 0; i <= count; ++i)
            args.append(OpenGLParamValue::CreateNumeric(function->GetParamDefinition(0), new GLValue(GLType_GLint)));
        // One too many and one too few: refused, the arguments stay ours.
        EXPECT_EQ(function->CreateCall(args), nullptr);
        OpenGLParamValue* last = args.takeLast();
        OpenGLParamValue* secondLast = args.takeLast();
        EXPECT_EQ(function->CreateCall(args), nullptr);
        delete last;
        args.append(secondLast);
        CallPtr call(function->CreateCall(args));
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->GetFunction(), function);
        EXPECT_EQ(call->GetReturnValue(), nullptr);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(call->GetParam(i), args[i]);
    }
}

TEST(FunctionsIIITable, CallsAreFoundAndShownByTheirOwnNames)
{
    // glPixelTransferf keeps its suffix in the call list and the call text.
    OpenGLFunction* transfer = Function("glPixelTransferf");
    ASSERT_NE(transfer, nullptr);
    EXPECT_EQ(transfer->GetId(), 63);
    EXPECT_EQ(Function("glPixelTransfer"), nullptr);
    EXPECT_EQ(OpenGLFunctionRegistry::GetInstance()->FindByBaseName("glTexParameter")->GetId(), 65);
    EXPECT_EQ(OpenGLFunctionRegistry::GetInstance()->FindByBaseName("glTexEnv")->GetId(), 67);
}

// ---------------------------------------------------------------------------
// The byte counts

TEST(PixelStorage, RowsArePaddedToFourBytesExceptTheLast)
{
    EXPECT_EQ(PixelRectangleBytes(1, 1, GL_RGB, GL_UNSIGNED_BYTE), 3);
    EXPECT_EQ(PixelRectangleBytes(2, 2, GL_RGB, GL_UNSIGNED_BYTE), 8 + 6);
    EXPECT_EQ(PixelRectangleBytes(4, 2, GL_RGB, GL_UNSIGNED_BYTE), 12 + 12);
    EXPECT_EQ(PixelRectangleBytes(3, 3, GL_LUMINANCE, GL_UNSIGNED_BYTE), 4 + 4 + 3);
    EXPECT_EQ(PixelRectangleBytes(1, 2, GL_RED, GL_SHORT), 4 + 2);
    EXPECT_EQ(PixelRectangleBytes(3, 2, GL_LUMINANCE_ALPHA, GL_UNSIGNED_SHORT), 12 + 12);
    EXPECT_EQ(PixelRectangleBytes(2, 2, GL_RGBA, GL_FLOAT), 64);
    EXPECT_EQ(PixelRectangleBytes(5, 1, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT), 20);
    EXPECT_EQ(PixelRectangleBytes(3, 2, GL_BGR, GL_BYTE), 12 + 9);
}

TEST(PixelStorage, BitmapRowsAreBitPacked)
{
    EXPECT_EQ(BitmapBytes(1, 1), 1);
    EXPECT_EQ(BitmapBytes(8, 1), 1);
    EXPECT_EQ(BitmapBytes(9, 1), 2);
    EXPECT_EQ(BitmapBytes(9, 3), 4 + 4 + 2);
    EXPECT_EQ(BitmapBytes(16, 2), 4 + 2);
    EXPECT_EQ(BitmapBytes(33, 2), 8 + 5);
    EXPECT_EQ(BitmapBytes(32, 4), 16);
    EXPECT_EQ(PixelRectangleBytes(9, 3, GL_STENCIL_INDEX, GL_BITMAP), 10);
    // One bit per component where a colour format is given with it.
    EXPECT_EQ(PixelRectangleBytes(3, 1, GL_RGB, GL_BITMAP), 2);
}

TEST(PixelStorage, PackedTypesTakeOneElementPerPixel)
{
    EXPECT_EQ(PixelRectangleBytes(3, 1, GL_RGB, GL_UNSIGNED_SHORT_5_6_5), 6);
    EXPECT_EQ(PixelRectangleBytes(3, 2, GL_RGB, GL_UNSIGNED_SHORT_5_6_5), 8 + 6);
    EXPECT_EQ(PixelRectangleBytes(2, 2, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4), 8);
    EXPECT_EQ(PixelRectangleBytes(3, 2, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1), 14);
    EXPECT_EQ(PixelRectangleBytes(2, 2, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8), 16);
    EXPECT_EQ(PixelRectangleBytes(3, 2, GL_RGB, GL_UNSIGNED_BYTE_3_3_2), 4 + 3);
    EXPECT_EQ(PackedPixelBytes(GL_UNSIGNED_SHORT), 0);
    EXPECT_EQ(PixelTypeBytes(GL_UNSIGNED_SHORT_5_6_5), 0);
}

TEST(PixelStorage, UnknownFormatsAndTypesAreGivenTheLargestPixel)
{
    EXPECT_EQ(PixelRectangleBytes(2, 1, GL_TEXTURE_2D, GL_UNSIGNED_BYTE), 2 * MaxPixelGroupBytes);
    EXPECT_EQ(PixelRectangleBytes(2, 1, GL_RGB, GL_DOUBLE), 2 * MaxPixelGroupBytes);
    EXPECT_EQ(PixelRectangleBytes(1, 1, 0, GL_BITMAP), MaxPixelGroupBytes);
    EXPECT_EQ(PixelFormatComponents(GL_TEXTURE_2D), 0);
    EXPECT_EQ(PixelTypeBytes(GL_BITMAP), 0);
}

TEST(PixelStorage, ZeroAndNegativeSizesReadNothing)
{
    EXPECT_EQ(PixelRectangleBytes(0, 5, GL_RGBA, GL_FLOAT), 0);
    EXPECT_EQ(PixelRectangleBytes(5, 0, GL_RGBA, GL_FLOAT), 0);
    EXPECT_EQ(PixelRectangleBytes(-1, 4, GL_RGBA, GL_FLOAT), 0);
    EXPECT_EQ(PixelRectangleBytes(4, -1, GL_RGBA, GL_FLOAT), 0);
    EXPECT_EQ(PixelRectangleBytes(INT_MIN, INT_MIN, GL_RGBA, GL_FLOAT), 0);
    EXPECT_EQ(BitmapBytes(-8, 8), 0);
    EXPECT_EQ(PixelMapValueCount(-3), 0);
    EXPECT_EQ(PixelMapValueCount(0), 0);
    EXPECT_EQ(PixelMapValueCount(256), 256);
}

TEST(PixelStorage, HugeSizesDoNotOverflow)
{
    EXPECT_EQ(PixelRectangleBytes(INT_MAX, 1, GL_RGBA, GL_FLOAT), 16LL * INT_MAX);
    EXPECT_EQ(PixelRectangleBytes(INT_MAX, 2, GL_RGBA, GL_UNSIGNED_BYTE), 2 * 4LL * INT_MAX);
    EXPECT_EQ(PixelRectangleBytes(1, INT_MAX, GL_LUMINANCE, GL_UNSIGNED_BYTE), 4LL * (INT_MAX - 1LL) + 1);
    EXPECT_EQ(BitmapBytes(INT_MAX, INT_MAX), 268435456LL * INT_MAX); // rows of 2^28 bytes, no padding
    // 16 * 2^31 bytes a row times 2^31 rows is more than 64 bits hold.
    EXPECT_EQ(PixelRectangleBytes(INT_MAX, INT_MAX, GL_RGBA, GL_FLOAT), -1);
    EXPECT_EQ(PixelRectangleBytes(INT_MAX, INT_MAX, GL_TEXTURE_2D, GL_UNSIGNED_BYTE), -1);
}

TEST(PixelStorage, SpansMustEndWithinGLint)
{
    EXPECT_TRUE(SpanFitsGLint(0, 4));
    EXPECT_TRUE(SpanFitsGLint(-3, 4));
    EXPECT_TRUE(SpanFitsGLint(4, -4)); // a negative length is OpenGL's error
    EXPECT_TRUE(SpanFitsGLint(INT_MAX - 4, 4));
    EXPECT_FALSE(SpanFitsGLint(INT_MAX - 3, 4));
    EXPECT_FALSE(SpanFitsGLint(INT_MAX, INT_MAX));
    EXPECT_TRUE(SpanFitsGLint(-INT_MAX, 0));
    EXPECT_FALSE(SpanFitsGLint(INT_MIN, 4)); // its negation does not fit
    EXPECT_FALSE(SpanFitsGLint(-INT_MAX, -1));
    EXPECT_TRUE(RectangleFitsGLint(1, 2, 3, 4));
    EXPECT_FALSE(RectangleFitsGLint(1, INT_MAX, 3, 4));
    EXPECT_FALSE(RectangleFitsGLint(INT_MAX, 1, 3, 4));
}

TEST(PixelStorage, ParameterArraysAreCountedByPname)
{
    EXPECT_EQ(TexEnvValueCount(GL_TEXTURE_ENV_COLOR), 4);
    EXPECT_EQ(TexEnvValueCount(GL_TEXTURE_ENV_MODE), 1);
    EXPECT_EQ(TexEnvValueCount(GL_TEXTURE_2D), MaxParameterValues);
    EXPECT_EQ(TexGenValueCount(GL_TEXTURE_GEN_MODE), 1);
    EXPECT_EQ(TexGenValueCount(GL_OBJECT_PLANE), 4);
    EXPECT_EQ(TexGenValueCount(GL_EYE_PLANE), 4);
    EXPECT_EQ(TexGenValueCount(0), MaxParameterValues);
}

} // namespace
