// The functions run against the real OpenGL context of the rendering widget:
// arguments in order, read-backs, errors, selection and feedback buffers,
// pixels and textures; the byte counts that check array arguments.
#include <climits>

#include "CoreTestSupport.h"
#include "FunctionTestSupport.h"
#include "functions/FeedbackBuffers.h"
#include "functions/PixelStorage.h"

using namespace FunctionTest;

namespace {

using FunctionCalls = FunctionCallTest;

// A triangle that covers the whole viewport, facing the viewer.
void DrawCoveringTriangle()
{
    // Vertices (-1,-1), (3,-1) and (-1,3) come counter-clockwise, and the long edge x + y = 2
    // passes through the corner (1,1), so the whole square from -1 to 1 lies inside and every
    // pixel of the viewport is hit.
    glBegin(GL_TRIANGLES);
    glVertex2f(-1, -1); glVertex2f(3, -1); glVertex2f(-1, 3);
    glEnd();
}

std::vector<double> Elements(SymbolicValue* variable)
{
    std::vector<double> numbers;
    for (const QString& text : variable->GetValue()->ToString().split(' ', Qt::SkipEmptyParts))
        numbers.push_back(text.toDouble());
    return numbers;
}

// The count of buffers the FeedbackBuffers instance holds for one kind; the tests read it to see
// that a refused call keeps nothing and that stopping releases what was kept.
int Retained(FeedbackBuffers::Kind kind) { return FeedbackBuffers::Instance().GetRetainedCount(kind); }

// The RGBA bytes of level 0 of a texture target.
std::vector<int> TextureBytes(GLenum target)
{
    // Height starts at 1 so a one-dimensional target, which asks only for its width, still sizes
    // width * 1 * 4 bytes.
    GLint width = 0, height = 1;
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &width);
    if (target == GL_TEXTURE_2D)
        glGetTexLevelParameteriv(target, 0, GL_TEXTURE_HEIGHT, &height);
    // Filled with 0xEE so bytes that glGetTexImage leaves unwritten stand out from the ones and
    // 255s that the tests expect.
    std::vector<GLubyte> bytes(size_t(width * height * 4), 0xEE);
    glGetTexImage(target, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return std::vector<int>(bytes.begin(), bytes.end());
}

// Texture images of ones, to write into.
void DefineTextures()
{
    // 64 bytes fill a 4 by 4 RGBA image; the 4-texel 1D image uses the first 16. A value of 1
    // differs from both 0 and 255, so copied texels show against untouched ones.
    const std::vector<GLubyte> ones(64, 1);
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, ones.data());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, ones.data());
}

} // namespace

TEST_F(FunctionCalls, CallsPassTheirArgumentsInOrderAndReadBackTheirAttributes)
{
    // Each argument c maps to (2c + 1) / 255: 127 gives 255 / 255 = 1, 1 gives 3 / 255 and -1
    // gives -1 / 255; the alpha of the read-back colour is 1.
    ExpectReadBack("glColor3b", { "127", "1", "-1" }, { { 0, { 1, 3 / 255.0, -1 / 255.0, 1 } } }); // c gives (2c + 1) / 255
    ExpectReadBack("glDepthRange", { "0.7", "0.2" }, { { 173, { 0.7, 0.2 } } });
    AddVariable("shift", GLType_GLfloatPtr, "1 0 0 0 0 1 0 0 0 0 1 0 5 6 7 1");
    // The translations add up: the loaded matrix moves by (5,6,7), multiplying by it again gives
    // (10,12,14), and glTranslatef brings that to (11,14,17); the scale is undone by glPopMatrix,
    // and the rotation leaves the translation column alone. glFrustum comes after glMatrixMode and
    // glLoadIdentity, so it lands on a fresh projection matrix.
    const std::pair<const char*, QStringList> calls[] = { { "glLoadMatrixf", { "shift" } }, { "glMultMatrixf", { "shift" } },
        { "glTranslatef", { "1", "2", "3" } }, { "glPushMatrix", {} }, { "glScalef", { "2", "3", "4" } }, { "glPopMatrix", {} },
        { "glRotatef", { "90", "0", "0", "1" } }, { "glMatrixMode", { "GL_PROJECTION" } }, { "glLoadIdentity", {} },
        { "glFrustum", { "-1", "1", "-1", "1", "1", "3" } } };
    for (const auto& [name, args] : calls)
        Exec(name, args);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(std::vector<GLfloat>({ m[12], m[13], m[14] }), std::vector<GLfloat>({ 11, 14, 17 }));
    // A 90 degree turn about z puts sin 90 = 1 in m[1] and -1 in m[4]; a scale left on the stack
    // would have changed these.
    EXPECT_TRUE(std::abs(m[1] - 1) < 1e-6 && std::abs(m[4] + 1) < 1e-6) << "rotated, not scaled";
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    // With l = -1, r = 1, b = -1, t = 1, n = 1 and f = 3: m[0] = 2n / (r - l) = 1, m[10] = -(f +
    // n) / (f - n) = -2, m[11] = -1 and m[14] = -2fn / (f - n) = -3.
    EXPECT_EQ(std::vector<GLfloat>({ m[0], m[10], m[11], m[14] }), std::vector<GLfloat>({ 1, -2, -1, -3 }));
    EXPECT_EQ(Attribute(2)->m_IntValue[0], GL_PROJECTION);
    AddVariable("cutoff", GLType_GLfloatPtr, "45");
    AddVariable("colour", GLType_GLfloatPtr, "0.25 0.5 0.75 1");
    const std::vector<double> colour = { 0.25, 0.5, 0.75, 1 };
    ExpectReadBack("glLightfv", { "GL_LIGHT3", "GL_SPOT_CUTOFF", "cutoff" }, { { 102, { 45 } }, { 99, { 180 } } });
    // GL_AMBIENT_AND_DIFFUSE sets two properties of the back face at once, so two attributes take
    // the colour, while a third keeps 0.2 0.2 0.2 1.
    ExpectReadBack("glMaterialfv", { "GL_BACK", "GL_AMBIENT_AND_DIFFUSE", "colour" }, { { 132, colour }, { 134, colour }, { 131, { 0.2, 0.2, 0.2, 1 } } });
    Exec("glFogfv", { "GL_FOG_DENSITY", "cutoff" }); // a one-value name reads one element
    EXPECT_EQ(Floats(GL_FOG_DENSITY, 1)[0], 45.0f);
    glPixelTransferf(GL_GREEN_BIAS, 0.25f); // set behind the program's back: only a refresh of the whole group brings these in
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The mode is given as a float so glTexEnvfv can pass it through a float array.
    AddVariable("mode", GLType_GLfloatPtr, QString::number(GL_REPLACE));
    // Attribute 229 reads 0.25, the bias set directly through OpenGL above, even though this call
    // changed only the red scale.
    ExpectReadBack("glPixelTransferf", { "GL_RED_SCALE", "0.5" }, { { 226, { 0.5 } }, { 229, { 0.25 } } });
    ExpectReadBack("glPixelMapfv", { "GL_PIXEL_MAP_R_TO_R", "4", "colour" }, { { 207, { 4 } }, { 201, { 1 } } });
    // Attributes the call did not touch come back too: 239 reads GL_NEAREST_MIPMAP_LINEAR and 237
    // reads the GL_NEAREST filter set directly on the 1D target.
    ExpectReadBack("glTexParameteri", { "GL_TEXTURE_2D", "GL_TEXTURE_MIN_FILTER", "GL_LINEAR" },
        { { 240, { GL_LINEAR } }, { 239, { GL_NEAREST_MIPMAP_LINEAR } }, { 238, { GL_LINEAR } }, { 237, { GL_NEAREST } } });
    ExpectReadBack("glTexEnvi", { "GL_TEXTURE_ENV", "GL_TEXTURE_ENV_MODE", "GL_DECAL" }, { { 241, { GL_DECAL } } });
    // glTexEnvfv reads the colour back whatever the pname: the mode stays.
    ExpectReadBack("glTexEnvfv", { "GL_TEXTURE_ENV", "GL_TEXTURE_ENV_MODE", "mode" }, { { 241, { GL_DECAL } } });
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_REPLACE);
}

TEST_F(FunctionCalls, ErrorsStayForTheErrorCheckVariablesAreTakenWhenRunAndArgumentsWithoutValueSkipOpenGL)
{
    // A known width of 100, so the refused glViewport below can be seen to leave it in place.
    glViewport(0, 0, 100, 50);
    EXPECT_EQ(ErrorOf("glMatrixMode", { "GL_COLOR" }), GLenum(GL_INVALID_ENUM));
    EXPECT_EQ(ErrorOf("glViewport", { "0", "0", "-1", "30" }), GLenum(GL_INVALID_VALUE));
    EXPECT_EQ(Attribute(2)->m_IntValue[0], GL_MODELVIEW); // the refused calls read back what OpenGL kept
    // Element 2 of the viewport attribute is the width; it reads 100 from the raw glViewport call,
    // not the refused -1.
    EXPECT_EQ(Attribute(172)->m_IntValue[2], 100);
    // glGetError stores the pending code as a GLenum and clears it.
    std::unique_ptr<OpenGLCall> getError = MakeCall("glGetError", {});
    // Before the first Execute the return value holds nothing.
    EXPECT_FALSE(getError->GetReturnValue()->IsValid());
    glMatrixMode(0x1234);
    getError->Execute();
    // A sentinel, so a GetGLuint that wrote nothing would fail the check.
    GLuint code = 0xDEAD;
    getError->GetReturnValue()->GetGLuint(code);
    // The final glGetError returning GL_NO_ERROR shows that the call consumed the pending code.
    EXPECT_TRUE(code == GL_INVALID_ENUM && getError->GetReturnValue()->GetType() == GLType_GLenum && glGetError() == GL_NO_ERROR);
    // Variables are taken at execution time; an unset one, or an OR of enums, has
    // no value: no OpenGL call, and the attributes are read all the same.
    SymbolicValue* rgba = AddVariable("rgba", GLType_GLfloatPtr, "0.1 0.2 0.3 0.4");
    std::unique_ptr<OpenGLCall> colour = MakeCall("glColor4fv", { "rgba" });
    colour->Execute();
    rgba->GetValue()->FromString("0.9 0.8 0.7 0.6");
    // Run again after the variable changed: the colour checked below is the second set, so
    // arguments are read at each Execute, not when the call is made.
    colour->Execute();
    // A GLValue with a type but no value.
    AddValue("unset", new GLValue(GLType_GLfloat));
    MarkAllAttributes();
    Exec("glColor4f", { "unset", "1", "1", "1" });
    EXPECT_EQ(Floats(GL_CURRENT_COLOR, 4), std::vector<GLfloat>({ 0.9f, 0.8f, 0.7f, 0.6f }));
    // Even though the glColor4f with an unset argument is skipped, attribute 0 is refreshed, and
    // the current colour stays at the values of the second glColor4fv.
    EXPECT_EQ(Refreshed(false), std::set<int>({ 0 }));
    // The OR expression has no value, so nothing reaches OpenGL: no error is raised and neither
    // capability is switched on.
    EXPECT_EQ(ErrorOf("glEnable", { "GL_FOG | GL_BLEND" }), GLenum(GL_NO_ERROR));
    EXPECT_FALSE(glIsEnabled(GL_FOG) || glIsEnabled(GL_BLEND));
}

TEST_F(FunctionCalls, CapabilitiesReadTheirOneFlagMasksJoinTheirBitsAndTheAttributeStackReadsNothing)
{
    // Each case lists the attributes its capability refreshes; GL_MAP1_VERTEX_3 refreshes none and
    // instead logs a warning.
    const std::tuple<const char*, const char*, std::set<int>> cases[] = { { "glEnable", "GL_LIGHT5", { 45 } },
        { "glDisable", "GL_POLYGON_OFFSET_POINT", { 196 } }, { "glEnable", "GL_MAP1_VERTEX_3", {} } };
    for (const auto& [function, name, refreshed] : cases) {
        SCOPED_TRACE(std::string(function) + " " + name);
        MarkAllAttributes();
        CoreTest::MessageCollector warnings(QtWarningMsg);
        Exec(function, { name });
        GLuint cap = 0;
        OpenGLDefines::GetInstance()->GetValue(name)->GetValue()->GetGLuint(cap);
        EXPECT_EQ(glIsEnabled(cap), std::string(function) == "glEnable"); // switched, read back or not
        // Both kinds of refresh must match the expected set exactly.
        EXPECT_TRUE(Refreshed(false) == refreshed && Refreshed(true) == refreshed);
        for (int id : refreshed)
            EXPECT_EQ(Values(Attribute(id), true), std::vector<double>({ double(glIsEnabled(cap)) }));
        EXPECT_EQ(warnings.Messages(), refreshed.empty() ? QStringList("Warning in OpenGLCall_glEnable: Not recognized cap!\n") : QStringList());
    }
    glClearColor(0.25f, 0.25f, 0.25f, 1);
    glEnable(GL_LIGHTING);
    // The saved bits cover the clear colour and the enabled capabilities, which are both changed
    // below and brought back by glPopAttrib.
    Exec("glPushAttrib", { "GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT" });
    glClearColor(1, 0, 0, 1);
    Exec("glDisable", { "GL_LIGHTING" });
    Exec("glClear", { "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT" });
    // The red clear colour set after the push took effect before the pop.
    EXPECT_EQ(Pixel(5, 5), std::vector<int>({ 255, 0, 0 }));
    Exec("glPopAttrib", {});
    EXPECT_EQ(Floats(GL_COLOR_CLEAR_VALUE, 4), std::vector<GLfloat>({ 0.25f, 0.25f, 0.25f, 1 }));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    // glPopAttrib reads nothing back, so attribute 18 keeps the GL_FALSE it had before the pop.
    EXPECT_EQ(Attribute(18)->m_SimBooleanValue[0], GL_FALSE);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(FunctionCalls, HitRecordsLandInTheUserVariableAndNeverInFreedMemory)
{
    SymbolicValue* hits = AddVariable("hits", GLType_GLuintPtr, Repeat("0", 32));
    SymbolicValue* other = AddVariable("other", GLType_GLuintPtr, Repeat("0", 8));
    EXPECT_EQ(ErrorOf("glSelectBuffer", { "-1", "other" }), GLenum(GL_INVALID_VALUE)); // refused: nothing is kept
    EXPECT_EQ(Retained(FeedbackBuffers::Kind_Selection), 0);
    Exec("glSelectBuffer", { "32", "hits" });
    ExpectReadBack("glRenderMode", { "GL_SELECT" }, { { 21, { GL_SELECT } } });
    // In selection mode OpenGL refuses a new select buffer.
    EXPECT_EQ(ErrorOf("glSelectBuffer", { "8", "other" }), GLenum(GL_INVALID_OPERATION)); // the first buffer stays
    MarkAllAttributes();
    for (const auto& [name, args] : std::vector<std::pair<const char*, QStringList>>({ { "glInitNames", {} }, { "glPushName", { "7" } },
             { "glLoadName", { "9" } }, { "glPopName", {} }, { "glPassThrough", { "1" } } })) {
        Exec(name, args);
        if (name == std::string("glPushName") || name == std::string("glLoadName"))
            DrawCoveringTriangle();
    }
    EXPECT_TRUE(Refreshed(false).empty());
    ExpectReadBack("glRenderMode", { "GL_RENDER" }, { { 21, { GL_RENDER } } });
    // Two records: one name each, the depth range, then the name.
    const std::vector<double> records = Elements(hits);
    ASSERT_EQ(records.size(), 32u);
    // A hit record is a name count, a minimum depth, a maximum depth, then the names: elements 0
    // and 3 are the first record (1 name, 7), 4 and 7 the second (1 name, 9), and element 8 is
    // still 0.
    EXPECT_EQ(std::vector<double>({ records[0], records[3], records[4], records[7], records[8] }), std::vector<double>({ 1, 7, 1, 9, 0 }));
    EXPECT_EQ(other->GetValue()->ToString(), Repeat("0", 8));
    // A new, shorter value mid-run frees the old array; OpenGL goes on writing
    // into the buffer kept for it. So it does once the variable is gone.
    Exec("glRenderMode", { "GL_SELECT" });
    Exec("glPushName", { "3" });
    GLValue* shorter = new GLValue(GLType_GLuintPtr);
    shorter->FromString("5 6");
    // The new value is swapped in while selection mode is still on.
    UserVariableList::GetInstance()->SetValueByName("hits", shorter);
    DrawCoveringTriangle();
    Exec("glRenderMode", { "GL_RENDER" });
    // The hit from the drawing went to the buffer kept for OpenGL, not to the new two-element
    // value.
    EXPECT_EQ(hits->GetValue()->ToString(), QStringLiteral("5 6"));
    Exec("glSelectBuffer", { "8", "other" });
    // Only one selection buffer stays kept once the variable is rebound.
    EXPECT_EQ(Retained(FeedbackBuffers::Kind_Selection), 1);
    ASSERT_TRUE(UserVariableList::GetInstance()->RemoveByName("other"));
    // The variable is removed and deleted while OpenGL still holds its buffer; the drawing and the
    // Synchronize after it must not touch the deleted memory.
    delete other;
    Exec("glRenderMode", { "GL_SELECT" });
    Exec("glPushName", { "11" });
    DrawCoveringTriangle();
    Exec("glRenderMode", { "GL_RENDER" });
    FeedbackBuffers::Instance().Synchronize();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    StateMachine::GetInstance()->Stop(); // a new context releases the buffers
    EXPECT_EQ(Retained(FeedbackBuffers::Kind_Selection), 0);
}

TEST_F(FunctionCalls, FeedbackValuesLandInTheUserVariableAtEachStepsEnd)
{
    SymbolicValue* values = AddVariable("values", GLType_GLfloatPtr, Repeat("0", 64));
    // GL_FOG is not a feedback type, so OpenGL refuses the call and no buffer is kept.
    EXPECT_EQ(ErrorOf("glFeedbackBuffer", { "4", "GL_FOG", "values" }), GLenum(GL_INVALID_ENUM));
    EXPECT_EQ(Retained(FeedbackBuffers::Kind_Feedback), 0);
    ExpectReadBack("glFeedbackBuffer", { "64", "GL_2D", "values" }, { { 177, { 64 } }, { 178, { GL_2D } } });
    Exec("glRenderMode", { "GL_FEEDBACK" });
    Exec("glPassThrough", { "5" });
    glBegin(GL_POINTS);
    glVertex2f(0, 0);
    glEnd();
    SynchronizeRetainedBuffers(); // each step's end copies what OpenGL wrote so far
    // The pass-through token is already in the variable before feedback mode ends.
    EXPECT_EQ(Elements(values)[0], GL_PASS_THROUGH_TOKEN);
    Exec("glRenderMode", { "GL_RENDER" });
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const std::vector<double> fed = Elements(values);
    ASSERT_EQ(fed.size(), 64u);
    // In GL_2D mode a point gives its token and then x and y only; the vertex (0,0) lands at the
    // viewport centre, and element 5 is still the initial 0.
    EXPECT_EQ(std::vector<double>(fed.begin(), fed.begin() + 6), std::vector<double>({ GL_PASS_THROUGH_TOKEN, 5, GL_POINT_TOKEN,
        viewport[0] + viewport[2] / 2.0, viewport[1] + viewport[3] / 2.0, 0 }));
}

TEST_F(FunctionCalls, PixelsBitmapsAndTexturesComeFromTheVariablesBytesAndCopiesFromTheFrameBuffer)
{
    PrepareDrawing();
    // Two RGB rows of 6 bytes; the second starts at byte 8.
    AddVariable("bytes", GLType_GLubytePtr, "10 20 30 40 50 60 0 0 70 80 90 100 110 120");
    Exec("glDrawPixels", { "2", "2", "GL_RGB", "GL_UNSIGNED_BYTE", "bytes" });
    // Rows go bottom-up: Pixel(0,1) is the second row, read from byte 8 after the two padding
    // bytes that the four-byte alignment skips.
    EXPECT_EQ(std::vector<std::vector<int>>({ Pixel(0, 0), Pixel(1, 0), Pixel(0, 1), Pixel(1, 1) }),
        std::vector<std::vector<int>>({ { 10, 20, 30 }, { 40, 50, 60 }, { 70, 80, 90 }, { 100, 110, 120 } }));
    // A bitmap moves the raster position without reading it back.
    PrepareDrawing();
    AddVariable("bits", GLType_GLubytePtr, "160"); // 1010 0000: pixels 0 and 2 set
    MarkAllAttributes();
    // Arguments are width 3, height 1, origin (0,0), x move 5 and y move 0; the raster position's
    // x goes from 0 to 5.
    Exec("glBitmap", { "3", "1", "0", "0", "5", "0", "bits" });
    EXPECT_EQ(Floats(GL_CURRENT_RASTER_POSITION, 1)[0], 5.0f);
    EXPECT_TRUE(Refreshed(false).empty());
    EXPECT_EQ(std::vector<std::vector<int>>({ Pixel(0, 0), Pixel(1, 0), Pixel(2, 0) }),
        std::vector<std::vector<int>>({ { 255, 255, 255 }, { 0, 0, 0 }, { 255, 255, 255 } }));
    // Red 0xF800, green 0x07E0, blue 0x001F, white, each little-endian.
    AddVariable("packed", GLType_GLubytePtr, "0 248 224 7 31 0 255 255");
    Exec("glTexImage2D", { "GL_TEXTURE_2D", "0", "3", "2", "2", "0", "GL_RGB", "GL_UNSIGNED_SHORT_5_6_5", "packed" });
    // Each 16-bit value fills its channels to 255, and alpha is 255 because GL_RGB has none.
    EXPECT_EQ(TextureBytes(GL_TEXTURE_2D), std::vector<int>({ 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255 }));
    // A blue frame buffer copied into ones: the 2D copy at (1, 1), the 1D one at its default offset of 1.
    DefineTextures();
    PrepareDrawing(0, 0, 1);
    // Copies the 2 by 2 square at the frame buffer's corner to texels (1,1) through (2,2).
    Exec("glCopyTexSubImage2D", { "GL_TEXTURE_2D", "0", "1", "1", "0", "0", "2", "2" });
    Exec("glCopyTexSubImage1D", { "GL_TEXTURE_1D", "0", Function("glCopyTexSubImage1D")->GetParamDefinition(2)->GetDefaultValue()->ToString(),
        "0", "0", "2" });
    std::vector<int> texels = TextureBytes(GL_TEXTURE_2D);
    // Reads the blue byte, channel 2, of texel (x,y) in the 4-wide texture.
    auto texel = [&texels](int x, int y) { return texels[size_t((y * 4 + x) * 4 + 2)]; };
    // Texels inside the copied square are fully blue; (0,0) and (3,1) lie outside and keep 1.
    EXPECT_EQ(std::vector<int>({ texel(1, 1), texel(2, 2), texel(0, 0), texel(3, 1) }), std::vector<int>({ 255, 255, 1, 1 }));
    texels = TextureBytes(GL_TEXTURE_1D);
    // With an offset of 1 and a width of 2, texels 1 and 2 take the blue, while texels 0 and 3
    // keep 1.
    EXPECT_EQ(std::vector<int>({ texels[2], texels[6], texels[10], texels[14] }), std::vector<int>({ 1, 255, 255, 1 }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(FunctionCalls, SpansBeyondGLintNeverReachOpenGL)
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
    // Each call is stopped before OpenGL, so no error is raised and, as checked below, no texel
    // changes.
    for (const auto& [name, args] : calls)
        EXPECT_EQ(ErrorOf(name, args), GLenum(GL_NO_ERROR)) << name << "(" << args.join(", ").toStdString() << ")";
    // 16 bytes are the 4 RGBA texels of the 1D image and 64 those of the 4 by 4 one, all still 1.
    EXPECT_EQ(TextureBytes(GL_TEXTURE_1D), std::vector<int>(16, 1));
    EXPECT_EQ(TextureBytes(GL_TEXTURE_2D), std::vector<int>(64, 1));
    // Just inside the range the offset reaches OpenGL, which refuses it.
    EXPECT_EQ(ErrorOf("glTexSubImage1D", { "GL_TEXTURE_1D", "0", QString::number(INT_MAX - 1), "1", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" }),
        GLenum(GL_INVALID_VALUE));
}

TEST(PixelStorage, ByteCountsNeverOverflow)
{
    const long long max = MaxPixelGroupBytes;
    // Examples: a two-byte GL_RED GL_SHORT row is padded to 4, plus 2 for the last row, giving 6;
    // 9 bitmap bits need 2 bytes, padded to 4 for two rows plus 2 for the last, giving 10; a
    // one-byte row padded to 4 over INT_MAX - 1 rows plus the last byte gives 4(INT_MAX - 1) + 1.
    // INT_MAX squared, about 4.6e18 pixels, times 16 bytes of RGBA floats passes 64 bits, so the
    // result is -1.
    const struct { GLint width, height; GLenum format, type; long long bytes; } rectangles[] = {
        { 1, 2, GL_RED, GL_SHORT, 4 + 2 }, { 9, 3, GL_STENCIL_INDEX, GL_BITMAP, 10 }, // rows padded to four bytes but the last
        // Unknown formats and types take the largest pixel; empty sizes nothing; -1 beyond 64 bits.
        { 2, 1, GL_TEXTURE_2D, GL_UNSIGNED_BYTE, 2 * max }, { 2, 1, GL_RGB, GL_DOUBLE, 2 * max }, { INT_MIN, INT_MIN, GL_RGBA, GL_FLOAT, 0 },
        { 1, INT_MAX, GL_LUMINANCE, GL_UNSIGNED_BYTE, 4LL * (INT_MAX - 1LL) + 1 }, { INT_MAX, INT_MAX, GL_RGBA, GL_FLOAT, -1 },
        { INT_MAX, INT_MAX, GL_TEXTURE_2D, GL_UNSIGNED_BYTE, -1 },
    };
    for (const auto& c : rectangles)
        EXPECT_EQ(PixelRectangleBytes(c.width, c.height, c.format, c.type), c.bytes)
            << c.width << " x " << c.height << " 0x" << std::hex << c.format << " 0x" << c.type;
    // 33 bits take 5 bytes, padded to 8 for the first row, giving 8 + 5; a negative width gives 0;
    // INT_MAX bits round up to 268435456 bytes a row, already a multiple of 4, times INT_MAX rows,
    // which still fits in 64 bits.
    const long long bitmaps[][3] = { { 33, 2, 8 + 5 }, { -8, 8, 0 }, { INT_MAX, INT_MAX, 268435456LL * INT_MAX } };
    for (const auto& c : bitmaps)
        EXPECT_EQ(BitmapBytes(GLint(c[0]), GLint(c[1])), c[2]) << c[0] << " x " << c[1];
}
