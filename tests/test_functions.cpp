// Every function row against a second OpenGL context that gets the same
// OpenGL calls made directly, with arguments that all differ: each call must
// leave its context as the direct call leaves the other (so its arguments
// reach OpenGL in order), read back exactly the attributes its row gives, and
// keep an array one element short of what OpenGL reads away from OpenGL.
// Effects that no query shows are recorded by feedback, selection, the frame
// buffers and the texture images. Then hostile arguments, offered constants,
// arguments without a value, wrong arguments whose OpenGL error stays, system
// variables and default arrays, the selection buffer that OpenGL keeps, spans
// beyond GLint, the descriptors against the function catalogue, and the byte
// counts that check array arguments.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QGLWidget>
#include <QSet>

#include "CoreTestSupport.h"
#include "GLTestFixture.h"
#include "StateTestSupport.h"
#include "core/GLValue.h"
#include "core/OpenGLDefines.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "core/ParamParser.h"
#include "core/RenderingSurface.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "functions/FeedbackBuffers.h"
#include "functions/PixelStorage.h"

using namespace StateTest;

namespace {

// Looks a function up in the registry singleton by its catalogue name, spelled as the rows and
// tables spell it; MakeCall turns a null answer into a failed expectation.
OpenGLFunction* Function(const char* name)
{
    return OpenGLFunctionRegistry::GetInstance()->FindByName(name);
}

// A call of the named function from argument texts; null after a failed expectation.
std::unique_ptr<OpenGLCall> MakeCall(const char* name, const QStringList& texts)
{
    // With no function the loop below does not run and args stays empty, so nothing is parsed for
    // an unknown name and the expectation after CreateCall reports it.
    OpenGLFunction* function = Function(name);
    QVector<OpenGLParamValue*> args;
    for (int i = 0; function && i < texts.size(); ++i) {
        // Texts beyond the function's parameters get a null definition. A null entry is then
        // pushed in their place, so the expectation names the surplus text and no call is made.
        OpenGLParamDefinition* definition = function->GetParamDefinition(i);
        args << (definition ? ParamParser::GetInstance()->ParseParam(definition, texts[i]) : nullptr);
        // The message names both the function and the text, so a misspelt argument in a row points
        // straight at the argument that failed to parse.
        EXPECT_NE(args.last(), nullptr) << name << " argument '" << qPrintable(texts[i]) << "'";
    }
    // CreateCall is reached only when the function exists and every text parsed. When no call is
    // made, the parsed values are deleted here because nothing else holds them.
    OpenGLCall* call = function && !args.contains(nullptr) ? function->CreateCall(args) : nullptr;
    EXPECT_NE(call, nullptr) << name;
    if (!call)
        qDeleteAll(args);
    // The caller owns the call. A null answer has already failed the test through EXPECT_NE, so
    // callers such as Exec can skip it without reporting again.
    return std::unique_ptr<OpenGLCall>(call);
}

void Exec(const char* name, const QStringList& texts)
{
    // The call is destroyed at the end of the if statement, right after Execute. A call that could
    // not be made is skipped; MakeCall has already reported its failure.
    if (std::unique_ptr<OpenGLCall> call = MakeCall(name, texts))
        call->Execute();
}

// Runs a call and answers the OpenGL error that it left.
GLenum ErrorOf(const char* name, const QStringList& texts)
{
    // Errors left by earlier steps are drained first. The flag read after the call is then one
    // raised while the call ran, or GL_NO_ERROR when OpenGL took the arguments or was never
    // called.
    StateTest::DrainGLErrors();
    // Exec both builds and runs the call; a call that cannot be made leaves the flag as drained.
    Exec(name, texts);
    return glGetError();
}

// A user variable of the list (which owns it).
SymbolicValue* AddValue(const char* name, GLValue* value)
{
    // The list takes the new SymbolicValue. The pointer returned is looked up again by name, so a
    // caller gets the object the list holds and can change its value later, as the variable tests
    // do.
    UserVariableList::GetInstance()->Add(new SymbolicValue(name, value));
    return UserVariableList::GetInstance()->FindByName(name);
}

// A user variable read from text; arrays get exactly the elements written.
SymbolicValue* AddVariable(const char* name, GLType type, const QString& text)
{
    GLValue* value = new GLValue(type);
    // An empty text is how the hostile test makes an array of no element. A text that fails to
    // parse fails the expectation below, yet the variable is still added.
    const bool read = value->FromString(text);
    // The expectation carries the variable's name, so a bad text in a table points at its own
    // entry.
    EXPECT_TRUE(read) << name;
    return AddValue(name, value);
}

QString Repeat(const char* element, int n)
{
    // Each element is followed by one space and the trailing space is trimmed: Repeat("0", 3)
    // gives "0 0 0", and n of 0 gives an empty text.
    return QString(QString(element) + ' ').repeated(n).trimmed();
}

// The markers that MarkAllAttributes writes: no read gives them.
const GLint MarkInt = 0x5A5A5A5A;
// -12345.5 is exact in both float and double, so the equality tests in Refreshed compare it
// without rounding.
const GLfloat MarkFloat = -12345.5f;
const GLdouble MarkDouble = -12345.5;
// One byte marker serves both the boolean and the unsigned byte arrays.
const GLubyte MarkByte = 0x77;

// Element 0 of all ten arrays of every attribute gets a marker, so that a
// read (which clears the read-back arrays) or a copy can be told afterwards.
void MarkAllAttributes()
{
    // Only element 0 of each array is marked and later compared, so the check covers every
    // attribute whatever the length of its arrays.
    for (int id = 0; id < StateAttributeCount; ++id) {
        StateAttribute* a = Attribute(id);
        // false selects the read-back arrays and true the simulated ones. Both are marked so that
        // Refreshed can be asked about either set.
        for (bool sim : { false, true }) {
            a->Ints(sim)[0] = MarkInt;
            a->Floats(sim)[0] = MarkFloat;
            a->Doubles(sim)[0] = MarkDouble;
            a->Booleans(sim)[0] = MarkByte;
            a->UBytes(sim)[0] = MarkByte;
        }
    }
}

// The ids whose read-back (or simulated) set was written since the marking.
std::set<int> Refreshed(bool sim)
{
    // An attribute counts as refreshed as soon as any one of its five arrays no longer holds its
    // marker at element 0. The answer is an ordered set, so tests compare it directly with what
    // Ids builds.
    std::set<int> ids;
    for (int id = 0; id < StateAttributeCount; ++id) {
        const StateAttribute* a = Attribute(id);
        // There are five comparisons, one per array kind, and all five look at element 0, where
        // MarkAllAttributes wrote.
        if (a->Ints(sim)[0] != MarkInt || a->Floats(sim)[0] != MarkFloat || a->Doubles(sim)[0] != MarkDouble
            || a->Booleans(sim)[0] != MarkByte || a->UBytes(sim)[0] != MarkByte)
            ids.insert(id);
    }
    return ids;
}

// One of the two contexts, with the buffers that the recordings hand OpenGL.
struct Context
{
    // Holds the widget whose OpenGL context a round runs in. Use points s_Context here and makes
    // the widget current; after that, the helpers below record into this object and hand OpenGL
    // its arrays.
    explicit Context(QGLWidget* w)
        : widget(w)
    {
    }
    // Null for the program's context until SetUp sets it to the fixture's widget.
    QGLWidget* widget;
    // OpenGL keeps writing into a feedback or selection buffer until that mode ends. These arrays
    // therefore live in the Context, which outlives each round, and not on a helper's stack.
    // BeginFeedback passes all 256 floats.
    GLfloat feedback[256] = {};
    // SelectionBuffer passes all 64 entries and EndSelection records all 64, so entries a round
    // does not write are compared as well; they are zeroed before each use.
    GLuint selection[64] = {};
    GLfloat fb[24] = {}; // the direct context's own buffers where the program passes its variables fb and sel
    GLuint sel[12] = {};
    // Filled by Record during a round; Take moves it into the "recorded" part of a snapshot and
    // clears it.
    std::vector<double> record; // what the recordings and the call's result gave in this round
};
// Use sets it to whichever context a round runs in, and TearDown clears it. Every Record goes to
// the Context it names.
Context* s_Context = nullptr; // the context that the direct calls go to

// Appends the values as doubles to the current context's record. A negative n, which glRenderMode
// answers when a buffer overflowed, appends nothing. Use must have set s_Context before any round
// records.
template <typename T> void Record(const T* values, int n)
{
    s_Context->record.insert(s_Context->record.end(), values, values + std::max(n, 0));
}
// Records one result, such as a glRenderMode count, glGetError's answer or the -1 that marks a
// swap.
void Record(double value)
{
    Record(&value, 1);
}
// Both matrices are reset and modelview is left current. Set-ups that follow then act on
// modelview, and feedback or selection coordinates do not depend on matrices an earlier row or
// round left.
void Identity()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
void PopAll(GLenum depth, void (*pop)(), GLint base)
{
    // d starts at base, so when the query writes nothing the loop pops nothing. With a modelview
    // depth of 3 and a base of 1, glPopMatrix is called twice, leaving one matrix.
    GLint d = base;
    // The depth is asked of OpenGL each time, so the loop follows the context's real depth.
    glGetIntegerv(depth, &d);
    for (; d > base; --d)
        pop();
}
// With identity matrices its three corners cover the lower left half of the viewport. That is
// enough for a hit in selection mode and for coloured pixels in render mode.
void Triangle()
{
    glBegin(GL_TRIANGLES);
    glVertex2f(-0.75f, -0.75f);
    glVertex2f(0.75f, -0.75f);
    glVertex2f(-0.75f, 0.75f);
    glEnd();
}
void BeginFeedback()
{
    // Identity comes first, so fed-back coordinates depend only on the row's own matrix calls.
    Identity();
    // The array is zeroed before OpenGL gets it, so values a round leaves unwritten are equal in
    // both contexts. glFeedbackBuffer has to come before glRenderMode(GL_FEEDBACK), which OpenGL
    // refuses without a buffer.
    std::fill(std::begin(s_Context->feedback), std::end(s_Context->feedback), 0.0f);
    // GL_4D_COLOR_TEXTURE returns the position, colour and texture coordinates of each vertex, so
    // any of them that a row changes shows in the record.
    glFeedbackBuffer(256, GL_4D_COLOR_TEXTURE, s_Context->feedback);
    // From here the context is in feedback mode and nothing is drawn into the frame buffer until
    // EndFeedback returns to render mode.
    glRenderMode(GL_FEEDBACK);
}
void EndFeedback()
{
    // Leaving feedback mode answers the number of values written. That count is recorded, then
    // exactly that many values; an overflow answers a negative count and records no values.
    const GLint n = glRenderMode(GL_RENDER);
    Record(n);
    Record(s_Context->feedback, n);
}
void BeginPoints()
{
    BeginFeedback();
    // A point primitive stays open, so a vertex or evaluation call made next becomes a feedback
    // point; EndPoints closes it.
    glBegin(GL_POINTS);
}
void EndPoints()
{
    // The primitive is closed before feedback mode ends, so its last vertex is fed back.
    glEnd();
    EndFeedback();
}
void SelectionBuffer()
{
    // Identity matrices, so selection hits depend on the row alone.
    Identity();
    // Fill mode is set whatever a glPolygonMode row left, so the triangle is selected as a filled
    // polygon in every selection round.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    std::fill(std::begin(s_Context->selection), std::end(s_Context->selection), 0u);
    // glSelectBuffer is accepted only outside selection mode. That is why it comes before
    // BeginSelection's glRenderMode, and why the glRenderMode row's setup calls this alone.
    glSelectBuffer(64, s_Context->selection);
}
void BeginSelection()
{
    SelectionBuffer();
    glRenderMode(GL_SELECT);
    // OpenGL ignores name stack commands outside selection mode, so glInitNames and the name 9
    // follow glRenderMode. Hit records then carry 9 beneath whatever the row's call pushes, loads
    // or pops.
    glInitNames();
    glPushName(9);
}
void EndSelection()
{
    // The triangle gives the hit. glRenderMode then answers the number of hit records, which is
    // recorded before all 64 buffer entries.
    Triangle();
    // This is the hit count, and it is negative when the 64 entries overflowed.
    Record(glRenderMode(GL_RENDER));
    Record(s_Context->selection, 64);
}
// A map and a grid to evaluate, and feedback to record what they give.
void BeginEvaluation()
{
    // Two control points of three components each (stride 3, order 2) make a straight segment over
    // u from 0 to 1. The grid of 6 steps from 0.125 to 0.875 serves glEvalMesh1 and glEvalPoint1.
    static const GLdouble points[] = { -0.5, -0.25, 0.125, 0.5, 0.75, -0.375 };
    glMap1d(GL_MAP1_VERTEX_3, 0, 1, 3, 2, points);
    // Without the map enabled, evaluation produces no vertex, and feedback would record nothing
    // for the evaluation rows.
    glEnable(GL_MAP1_VERTEX_3);
    glMapGrid1d(6, 0.125, 0.875);
    // Feedback is begun last, so the evaluation calls the rows make next go into the feedback
    // buffer.
    BeginFeedback();
}
void ClearTo(GLfloat red, GLfloat green, GLfloat blue)
{
    // The clear colour stays set afterwards. The first test sets it back to zero once both
    // contexts are cleared, and rows that need their own clear colour set it themselves.
    glClearColor(red, green, blue, 1);
    // Only colour is cleared; depth and stencil keep what they held.
    glClear(GL_COLOR_BUFFER_BIT);
}
void AtRasterPosition()
{
    // With identity matrices, (-0.5, -0.5) is a quarter of the way into the viewport. The bitmaps
    // and pixel rectangles of the rows land there on the known background.
    Identity();
    ClearTo(0.125f, 0.25f, 0.375f);
    glRasterPos2f(-0.5f, -0.5f);
}
// A pattern that no two pixels share, for the copies. The direct copies would
// make this Mesa read past a buffer of its own under a pixel transfer: none is left.
void PaintPattern()
{
    // Built on the first call only. Each pass of the loop adds one pixel of four bytes, so 256
    // passes make 1024 bytes, a 16 x 16 image. Red comes from i % 16 and green from i / 16, so no
    // two pixels share both; i = 17 gives 16, 16, 9, 255.
    static std::vector<GLubyte> pattern;
    // Once pattern holds 1024 bytes the loop does not run, so later calls reuse it unchanged.
    for (int i = 0; pattern.size() < 1024; ++i)
        pattern.insert(pattern.end(),
                       { GLubyte(i % 16 * 16), GLubyte(i / 16 * 16), GLubyte(i % 16 + i / 16 * 8), 255 });
    // Scales at 1, and biases, shifts, offsets and colour mapping at 0, make glDrawPixels write
    // the bytes as given, whatever a glPixelTransferf row left in this context.
    for (GLenum pname : { GL_RED_SCALE, GL_GREEN_SCALE, GL_BLUE_SCALE, GL_ALPHA_SCALE, GL_DEPTH_SCALE })
        glPixelTransferf(pname, 1);
    // GL_MAP_COLOR at 0 turns colour mapping off, so a map set by a glPixelMapfv row does not
    // alter the pattern.
    for (GLenum pname : { GL_MAP_COLOR, GL_INDEX_SHIFT, GL_INDEX_OFFSET, GL_RED_BIAS, GL_GREEN_BIAS, GL_BLUE_BIAS,
                          GL_ALPHA_BIAS, GL_DEPTH_BIAS })
        glPixelTransferf(pname, 0);
    // AtRasterPosition clears to the known colour. The raster position then moves to (-1, -1), the
    // viewport's lower left corner with identity matrices, where the pattern starts.
    AtRasterPosition();
    glRasterPos2f(-1, -1);
    // Draws 16 x 16 RGBA bytes, exactly the 1024 built above; the copy rows read from this region.
    glDrawPixels(16, 16, GL_RGBA, GL_UNSIGNED_BYTE, pattern.data());
}
// Level 2 images of known texels to write into.
void BaseTextures()
{
    // 1024 bytes of 5 cover the 16 x 16 RGBA level, and the 8-texel 1D level reads the first 32.
    // Both images are at level 2 because the texture rows write level 2; Take reads levels 0 to 2.
    static std::vector<GLubyte> texels(1024, 5);
    // Width 8 at level 2 for the 1D target and 16 x 16 for 2D; the sub-image rows write inside
    // these levels.
    glTexImage1D(GL_TEXTURE_1D, 2, GL_RGBA, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glTexImage2D(GL_TEXTURE_2D, 2, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
}

// The swap that the program's glFinish asks of its widget, made on the direct context's own.
void SwapDirectly()
{
    // The -1 matches the one SwapRecorder::SwapBuffers records when the program's glFinish swaps,
    // so both records show the swap in the same place.
    Record(-1);
    // The direct context's own swap, made on its widget, just as the program's glFinish swaps
    // through the rendering surface.
    s_Context->widget->swapBuffers();
}
void EndLineStrip()
{
    // Three more vertices for the line strip that the glBegin row opens. EndPoints then closes the
    // primitive and records the feedback.
    glVertex2f(0.5f, 0.25f);
    glVertex2f(-0.25f, 0.75f);
    glVertex2f(0.125f, -0.5f);
    EndPoints();
}
void BeginLines()
{
    // One complete line is open when the glEnd row runs, so the call closes a real primitive and
    // its feedback holds a line.
    BeginFeedback();
    glBegin(GL_LINES);
    glVertex2f(0.5f, 0.25f);
    glVertex2f(-0.25f, 0.75f);
}
void Translated()
{
    // The translation makes the modelview matrix differ from identity, so glLoadIdentity and
    // glMultMatrixf rows have a visible effect.
    Identity();
    glTranslatef(2, 3, 4);
}
void TranslatedOnAStackOfOne()
{
    Identity();
    // The stack is popped to a depth of one whatever was pushed before. A glPushMatrix row then
    // always goes from depth 1 to 2 and copies the translated matrix.
    PopAll(GL_MODELVIEW_STACK_DEPTH, glPopMatrix, 1);
    glTranslatef(2, 3, 4);
}
void TranslatedOnAStackOfTwo()
{
    Identity();
    // This leaves depth 2 with the translation on top of an identity, so a glPopMatrix row both
    // lowers the depth and brings back the identity below.
    PopAll(GL_MODELVIEW_STACK_DEPTH, glPopMatrix, 1);
    glPushMatrix();
    glTranslatef(2, 3, 4);
}
void BeginEvaluatedPoints()
{
    // Evaluation is set up first, then a point primitive is opened, so evaluated vertices become
    // feedback points.
    BeginEvaluation();
    glBegin(GL_POINTS);
}
void EmptyAttributeStack()
{
    // Base 0 pops until the attribute stack is empty, so attribute rows start from the same depth
    // in both contexts however many rounds pushed before.
    PopAll(GL_ATTRIB_STACK_DEPTH, glPopAttrib, 0);
}
void ChangeAndPopAttributes()
{
    // After the row's push of current and fog state, these changes are undone by the pop, while
    // the line width, outside both bits, survives it. Without the push the stack is empty and the
    // pop raises a stack underflow.
    glColor4f(0.125f, 0.25f, 0.375f, 0.5f);
    glFogf(GL_FOG_DENSITY, 0.625f);
    glLineWidth(2.5f);
    glPopAttrib();
}
void PushedLineWidth()
{
    // The stack is emptied, then line state is pushed with its width and the width is changed to
    // 3.5. A glPopAttrib row then restores the earlier width and the depth drops to 0.
    EmptyAttributeStack();
    // GL_LINE_BIT covers the line width, so a pop restores it.
    glPushAttrib(GL_LINE_BIT);
    glLineWidth(3.5f);
}
void SelectATriangle()
{
    // The glRenderMode row entered selection mode, and this draws the triangle under name 4 and
    // records. Without the call the context is still rendering, so EndSelection's glRenderMode
    // answers 0 and the buffer stays untouched.
    glInitNames();
    glPushName(4);
    EndSelection();
}
void FeedBackAPoint()
{
    // Fills whichever feedback buffer the context has: the program's fb variable after the row, or
    // the direct context's own fb array after its direct call. The contents are compared through
    // the fb part of the snapshot, so only the returned count is recorded here.
    glRenderMode(GL_FEEDBACK);
    // The pass-through token enters the buffer before the point, which fixes where each value
    // lands.
    glPassThrough(2.5f);
    glBegin(GL_POINTS);
    glVertex3f(0.25f, 0.5f, 0.75f);
    glEnd();
    Record(glRenderMode(GL_RENDER));
}
void RecordASelection()
{
    // The selection counterpart of FeedBackAPoint. After the glSelectBuffer row the hits go to the
    // sel variable or to the direct context's sel array, and only the hit count is recorded.
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(4);
    Triangle();
    Record(glRenderMode(GL_RENDER));
}
void BeginSelectionOfTwoNames()
{
    // With 9 below and 3 on top, a glPopName row leaves name 9 for the triangle's hit.
    BeginSelection();
    glPushName(3);
}
void PatternAndBaseTextures()
{
    // The pattern is painted first, then the level 2 images that the copies write into are made.
    PaintPattern();
    BaseTextures();
}

// The arrays of the variables that the rows pass, and what the direct calls pass instead.
const GLfloat v3[] = { 0.25f, 0.375f, 0.625f };
// v4 also stands for colours, planes and light values. Its elements are short binary fractions
// that print and parse exactly.
const GLfloat v4[] = { 0.25f, 0.375f, 0.625f, 0.875f };
const GLfloat one[] = { 37.5f };
// Enums are stored as floats because the float-vector forms take them that way. The variables
// objlin and decal are printed from these arrays, so they carry the same numbers.
const GLfloat objectLinear[] = { GL_OBJECT_LINEAR };
const GLfloat decal[] = { GL_DECAL };
// Sixteen distinct primes, so a dropped, repeated or swapped element changes the resulting matrix.
const GLfloat m16[] = { 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53 };
const GLdouble d4[] = { 0.25, -0.5, 0.75, 2.5 };
// Two points of three values: the data of the stride 3, order 2 rows.
const GLdouble points[] = { 0.375, -0.625, 1.5, -2.5, 3.5, 4.5 };
const GLdouble d8[] = { 0.125, -0.25, 0.375, 0.5, -0.625, 0.75, 0.875, -1.5 };
// Stride 4, order 2, three components: OpenGL reads (2 - 1) * 4 + 3 = 7 values, and the fourth
// value sits between the points.
const GLdouble d7[] = { 0.375, -0.75, 1.25, 9.5, -1.125, 2.25, -0.5 };
// Stride 5, order 3, two components: OpenGL reads (3 - 1) * 5 + 2 = 12 values.
const GLdouble d12[] = { 0.5, -1.5, 8.5, 9.5, 7.5, 1.75, -0.25, 6.5, 5.5, 4.5, -2.75, 3.25 };
// Makes n bytes starting at first, each one step higher, wrapping modulo 256 through the GLubyte
// cast. Bytes(22, 3, 11) ends with 3 + 21 * 11 = 234; n of 0 gives an empty vector.
std::vector<GLubyte> Bytes(int n, int first, int step)
{
    std::vector<GLubyte> b;
    for (int i = 0; i < n; ++i)
        b.push_back(GLubyte(first + i * step));
    return b;
}
// 128 bytes, the 32 x 32 bit pattern that glPolygonStipple reads.
const std::vector<GLubyte> stipple = Bytes(128, 2, 1);
const std::vector<GLubyte> rgb = Bytes(22, 3, 11);
const std::vector<GLubyte> bitmap = { 0xA5, 7, 8, 9, 0x5A };
// 40 bytes: 4 x 5 pixels of GL_UNSIGNED_SHORT_5_6_5 at two bytes each make rows of 8 bytes that
// need no padding.
const std::vector<GLubyte> packed = Bytes(40, 5, 29);
// Four RGBA texels of four bytes each; image2 holds 4 x 3 texels, 48 bytes.
const std::vector<GLubyte> image1 = Bytes(16, 4, 13);
const std::vector<GLubyte> image2 = Bytes(48, 6, 7);
// sub1 covers 4 RGBA texels and sub2 covers 4 x 6 texels, 96 bytes: the spans that the sub-image
// rows write.
const std::vector<GLubyte> sub1 = Bytes(16, 9, 15);
const std::vector<GLubyte> sub2 = Bytes(96, 2, 2);

template <typename T> QString Text(const T* values, size_t n)
{
    QStringList texts;
    // Nine significant digits bring any float back unchanged when parsed, and the doubles here are
    // short binary fractions. Each variable therefore holds exactly the numbers its array passes
    // directly.
    for (size_t i = 0; i < n; ++i)
        texts << QString::number(double(values[i]), 'g', 9);
    // Elements are joined by single spaces, as FromString reads them.
    return texts.join(' ');
}
template <typename T, size_t N> QString Text(const T (&values)[N])
{
    // Takes the element count from the array's type.
    return Text(values, N);
}
QString Text(const std::vector<GLubyte>& bytes)
{
    return Text(bytes.data(), bytes.size());
}

// Each variable beside one of the same elements but the last: one short of what OpenGL reads.
void AddRowVariables()
{
    // Each entry names a variable, its element type and the text it is parsed from. The text comes
    // from the same array the direct call passes, except for fb and sel, which start as zeros.
    const std::tuple<const char*, GLType, QString> variables[] = {
        { "v3", GLType_GLfloatPtr, Text(v3) }, // a normal, a spot direction
        { "v4", GLType_GLfloatPtr, Text(v4) },
        { "one", GLType_GLfloatPtr, Text(one) },
        { "objlin", GLType_GLfloatPtr, Text(objectLinear) },
        { "decal", GLType_GLfloatPtr, Text(decal) },
        { "m16", GLType_GLfloatPtr, Text(m16) },
        { "d4", GLType_GLdoublePtr, Text(d4) },
        { "points", GLType_GLdoublePtr, Text(points) },
        { "d8", GLType_GLdoublePtr, Text(d8) },
        { "d7", GLType_GLdoublePtr, Text(d7) },
        { "d12", GLType_GLdoublePtr, Text(d12) },
        { "stipple", GLType_GLubytePtr, Text(stipple) },
        { "rgb", GLType_GLubytePtr, Text(rgb) },
        { "bitmap", GLType_GLubytePtr, Text(bitmap) },
        { "packed", GLType_GLubytePtr, Text(packed) },
        { "image1", GLType_GLubytePtr, Text(image1) },
        { "image2", GLType_GLubytePtr, Text(image2) },
        { "sub1", GLType_GLubytePtr, Text(sub1) },
        { "sub2", GLType_GLubytePtr, Text(sub2) },
        { "fb", GLType_GLfloatPtr, Repeat("0", 24) },
        { "sel", GLType_GLuintPtr, Repeat("0", 12) },
    };
    for (const auto& [name, type, text] : variables) {
        // The full array is added first, then its short twin.
        AddVariable(name, type, text);
        // The _short twin keeps the text up to the last space, dropping the last element: "0.25
        // 0.375 0.625" becomes "0.25 0.375". For one, whose text has no space, lastIndexOf answers
        // -1, max makes it 0, and the twin is an array of no element.
        AddVariable(qPrintable(QString(name) + "_short"), type, text.left(std::max(0, int(text.lastIndexOf(' ')))));
    }
    // A boolean variable for the glEdgeFlag row. It has no _short twin, so that row is never run
    // one element short.
    AddVariable("flag", GLType_GLboolean, "GL_FALSE");
}

// The argument texts of a row, written as in the text of the call: separated by ", ".
struct ArgumentTexts : QStringList
{
    // Splitting on ", " with empty parts skipped turns "" into an empty list, so rows of functions
    // without parameters pass no texts. A single argument text must not itself contain ", ".
    ArgumentTexts(const char* text)
        : QStringList(QString(text).split(", ", Qt::SkipEmptyParts))
    {
    }
};

// One function call checked against the same OpenGL call made directly. setup and after run in
// both contexts around the call, so only the call can make the two differ.
struct Row
{
    // The name as the registry finds it. Several rows may share one name to reach different
    // constants or arrays.
    const char* function;
    // Parsed once per row and reused: the first test swaps single entries for their _short twins,
    // the constants test for allowed constants, and the hostile test for its variants.
    ArgumentTexts args;
    // Parsed by Ids, so both "19 141 142" and "131-140" are valid forms.
    const char* refreshed;               // the attributes that the call reads back: ids and ranges
    std::function<void()> direct;        // the OpenGL function called with the same numbers, in its parameters' order
    std::function<void()> setup = [] {}; // what the call needs first, in both contexts
    std::function<void()> after = [] {}; // what records its effect, in both contexts
    // The only Qt warning expected while the call runs, compared whole, newline included; null
    // expects none.
    const char* warning = nullptr;
};

const std::vector<Row>& Rows()
{
    // Built on first use and shared by all tests. Rows with an empty refreshed list expect no
    // attribute to be read back. The direct lambdas pass the arrays the variables were printed
    // from, and the context's own fb and sel where the row passes those variables.
    static const std::vector<Row> rows = {
        { "glColor3b", "50, -60, 70", "0", [] { glColor3b(50, -60, 70); } },
        { "glColor4fv", "v4", "0", [] { glColor4fv(v4); } },
        { "glClearColor", "0.125, 0.375, 0.625, 0.875", "1", [] { glClearColor(0.125f, 0.375f, 0.625f, 0.875f); } },
        { "glClear", "GL_COLOR_BUFFER_BIT", "", [] { glClear(GL_COLOR_BUFFER_BIT); }, PaintPattern },
        // The swap is recorded; what the back buffer holds after it is undefined.
        { "glFinish", "", "", SwapDirectly, [] {}, [] { ClearTo(0.25f, 0.625f, 0.375f); } },
        { "glBegin", "GL_LINE_STRIP", "", [] { glBegin(GL_LINE_STRIP); }, BeginFeedback, EndLineStrip },
        // Closing the primitive again after the call is an error: without the call it is not.
        { "glEnd", "", "", [] { glEnd(); }, BeginLines, EndPoints },
        { "glMatrixMode", "GL_TEXTURE", "2", [] { glMatrixMode(GL_TEXTURE); }, Identity },
        { "glPushMatrix", "", "", [] { glPushMatrix(); }, TranslatedOnAStackOfOne },
        { "glPopMatrix", "", "", [] { glPopMatrix(); }, TranslatedOnAStackOfTwo },
        { "glLoadIdentity", "", "", [] { glLoadIdentity(); }, Translated },
        { "glLoadMatrixf", "m16", "", [] { glLoadMatrixf(m16); }, Identity },
        { "glTranslatef", "2.5, -3.5, 4.25", "", [] { glTranslatef(2.5f, -3.5f, 4.25f); }, Identity },
        { "glScalef", "2.5, -3.5, 4.25", "", [] { glScalef(2.5f, -3.5f, 4.25f); }, Identity },
        { "glRotatef", "30, 0.36, 0.48, 0.8", "", [] { glRotatef(30, 0.36f, 0.48f, 0.8f); }, Identity },
        { "glVertex4fv", "v4", "", [] { glVertex4fv(v4); }, BeginPoints, EndPoints },
        { "glNormal3fv", "v3", "143", [] { glNormal3fv(v3); } },
        { "glEvalMesh1", "GL_LINE, 2, 5", "", [] { glEvalMesh1(GL_LINE, 2, 5); }, BeginEvaluation, EndFeedback },
        { "glEvalPoint1", "3", "", [] { glEvalPoint1(3); }, BeginEvaluatedPoints, EndPoints },
        { "glMapGrid1d", "7, 0.2, 0.9", "", [] { glMapGrid1d(7, 0.2, 0.9); } },
        { "glEvalCoord1d", "0.3", "", [] { glEvalCoord1d(0.3); }, BeginEvaluatedPoints, EndPoints },
        { "glMap1d", "GL_MAP1_VERTEX_3, 0.25, 0.75, 3, 2, points", "",
          [] { glMap1d(GL_MAP1_VERTEX_3, 0.25, 0.75, 3, 2, points); } },
        // Each target reads its own number of components a control point.
        { "glMap1d", "GL_MAP1_VERTEX_4, 0.25, 0.75, 4, 2, d8", "",
          [] { glMap1d(GL_MAP1_VERTEX_4, 0.25, 0.75, 4, 2, d8); } },
        { "glMap1d", "GL_MAP1_INDEX, 0.25, 0.75, 1, 4, d4", "", [] { glMap1d(GL_MAP1_INDEX, 0.25, 0.75, 1, 4, d4); } },
        { "glMap1d", "GL_MAP1_COLOR_4, 0.25, 0.75, 4, 2, d8", "",
          [] { glMap1d(GL_MAP1_COLOR_4, 0.25, 0.75, 4, 2, d8); } },
        { "glMap1d", "GL_MAP1_TEXTURE_COORD_1, 0.25, 0.75, 1, 4, d4", "",
          [] { glMap1d(GL_MAP1_TEXTURE_COORD_1, 0.25, 0.75, 1, 4, d4); } },
        { "glMap1d", "GL_MAP1_TEXTURE_COORD_2, 0.25, 0.75, 2, 2, d4", "",
          [] { glMap1d(GL_MAP1_TEXTURE_COORD_2, 0.25, 0.75, 2, 2, d4); } },
        { "glMap1d", "GL_MAP1_TEXTURE_COORD_3, 0.25, 0.75, 3, 2, points", "",
          [] { glMap1d(GL_MAP1_TEXTURE_COORD_3, 0.25, 0.75, 3, 2, points); } },
        { "glMap1d", "GL_MAP1_TEXTURE_COORD_4, 0.25, 0.75, 4, 2, d8", "",
          [] { glMap1d(GL_MAP1_TEXTURE_COORD_4, 0.25, 0.75, 4, 2, d8); } },
        // A stride above the components skips values between the points: OpenGL reads (order - 1) strides and
        // the last point's components, 7 and 12 values here, not order times the stride or the components.
        { "glMap1d", "GL_MAP1_VERTEX_3, 0.25, 0.75, 4, 2, d7", "",
          [] { glMap1d(GL_MAP1_VERTEX_3, 0.25, 0.75, 4, 2, d7); } },
        { "glMap1d", "GL_MAP1_TEXTURE_COORD_2, 0.25, 0.75, 5, 3, d12", "",
          [] { glMap1d(GL_MAP1_TEXTURE_COORD_2, 0.25, 0.75, 5, 3, d12); } },
        { "glEnable", "GL_FOG", "25", [] { glEnable(GL_FOG); }, [] { glDisable(GL_FOG); } },
        { "glEnable", "GL_LIGHT5", "45", [] { glEnable(GL_LIGHT5); }, [] { glDisable(GL_LIGHT5); } },
        { "glEnable", "GL_MAP1_VERTEX_4", "", [] { glEnable(GL_MAP1_VERTEX_4); }, [] { glDisable(GL_MAP1_VERTEX_4); },
          [] {}, "Warning in OpenGLCall_glEnable: Not recognized cap!\n" },
        { "glPushAttrib", "GL_CURRENT_BIT | GL_FOG_BIT", "", [] { glPushAttrib(GL_CURRENT_BIT | GL_FOG_BIT); },
          EmptyAttributeStack, ChangeAndPopAttributes },
        { "glPopAttrib", "", "", [] { glPopAttrib(); }, PushedLineWidth },
        { "glOrtho", "-2, 3, -4, 5, 6, 7", "", [] { glOrtho(-2, 3, -4, 5, 6, 7); }, Identity },
        { "glFrustum", "-2, 3, -4, 5, 6, 7", "", [] { glFrustum(-2, 3, -4, 5, 6, 7); }, Identity },
        { "glColorMaterial", "GL_BACK, GL_SPECULAR", "19 141 142", [] { glColorMaterial(GL_BACK, GL_SPECULAR); } },
        { "glMaterialfv", "GL_FRONT, GL_EMISSION, v4", "131-140", [] { glMaterialfv(GL_FRONT, GL_EMISSION, v4); } },
        { "glMaterialfv", "GL_BACK, GL_SHININESS, one", "131-140", [] { glMaterialfv(GL_BACK, GL_SHININESS, one); } },
        { "glMaterialf", "GL_FRONT, GL_SHININESS, 17.5", "131-140",
          [] { glMaterialf(GL_FRONT, GL_SHININESS, 17.5f); } },
        { "glMaterialfv", "GL_FRONT_AND_BACK, GL_AMBIENT, v4", "131-140",
          [] { glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, v4); } },
        { "glMaterialfv", "GL_BACK, GL_DIFFUSE, v4", "131-140", [] { glMaterialfv(GL_BACK, GL_DIFFUSE, v4); } },
        { "glMaterialfv", "GL_FRONT, GL_SPECULAR, v4", "131-140", [] { glMaterialfv(GL_FRONT, GL_SPECULAR, v4); } },
        { "glMaterialfv", "GL_FRONT, GL_AMBIENT_AND_DIFFUSE, v4", "131-140",
          [] { glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, v4); } },
        { "glRasterPos4i", "2, -3, 4, 5", "187", [] { glRasterPos4i(2, -3, 4, 5); }, Identity },
        { "glEdgeFlag", "flag", "", [] { glEdgeFlag(GL_FALSE); } },
        { "glPolygonMode", "GL_FRONT_AND_BACK, GL_LINE", "176", [] { glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); } },
        { "glPointSize", "3.5", "180", [] { glPointSize(3.5f); } },
        { "glTexCoord4fv", "v4", "144", [] { glTexCoord4fv(v4); } },
        { "glTexGenfv", "GL_T, GL_EYE_PLANE, v4", "145-156", [] { glTexGenfv(GL_T, GL_EYE_PLANE, v4); } },
        { "glTexGenfv", "GL_S, GL_TEXTURE_GEN_MODE, objlin", "145-156",
          [] { glTexGenfv(GL_S, GL_TEXTURE_GEN_MODE, objectLinear); } },
        { "glIndexf", "2.5", "188", [] { glIndexf(2.5f); } },
        { "glMultMatrixf", "m16", "", [] { glMultMatrixf(m16); }, Translated },
        { "glDisable", "GL_FOG", "25", [] { glDisable(GL_FOG); }, [] { glEnable(GL_FOG); } },
        { "glDisable", "GL_POLYGON_OFFSET_POINT", "196", [] { glDisable(GL_POLYGON_OFFSET_POINT); },
          [] { glEnable(GL_POLYGON_OFFSET_POINT); } },
        { "glRenderMode", "GL_SELECT", "21", [] { glRenderMode(GL_SELECT); }, SelectionBuffer, SelectATriangle },
        { "glDrawBuffer", "GL_FRONT_AND_BACK", "35", [] { glDrawBuffer(GL_FRONT_AND_BACK); } },
        { "glLightfv", "GL_LIGHT3, GL_DIFFUSE, v4", "51-130", [] { glLightfv(GL_LIGHT3, GL_DIFFUSE, v4); } },
        { "glLightfv", "GL_LIGHT5, GL_SPOT_DIRECTION, v3", "51-130",
          [] { glLightfv(GL_LIGHT5, GL_SPOT_DIRECTION, v3); } },
        { "glLightfv", "GL_LIGHT6, GL_SPOT_CUTOFF, one", "51-130", [] { glLightfv(GL_LIGHT6, GL_SPOT_CUTOFF, one); } },
        { "glLightfv", "GL_LIGHT1, GL_AMBIENT, v4", "51-130", [] { glLightfv(GL_LIGHT1, GL_AMBIENT, v4); } },
        { "glLightfv", "GL_LIGHT2, GL_SPECULAR, v4", "51-130", [] { glLightfv(GL_LIGHT2, GL_SPECULAR, v4); } },
        { "glLightfv", "GL_LIGHT4, GL_POSITION, v4", "51-130", [] { glLightfv(GL_LIGHT4, GL_POSITION, v4); } },
        { "glLightfv", "GL_LIGHT7, GL_SPOT_EXPONENT, one", "51-130",
          [] { glLightfv(GL_LIGHT7, GL_SPOT_EXPONENT, one); } },
        { "glLightfv", "GL_LIGHT0, GL_CONSTANT_ATTENUATION, one", "51-130",
          [] { glLightfv(GL_LIGHT0, GL_CONSTANT_ATTENUATION, one); } },
        { "glLightfv", "GL_LIGHT1, GL_LINEAR_ATTENUATION, one", "51-130",
          [] { glLightfv(GL_LIGHT1, GL_LINEAR_ATTENUATION, one); } },
        { "glLightfv", "GL_LIGHT2, GL_QUADRATIC_ATTENUATION, one", "51-130",
          [] { glLightfv(GL_LIGHT2, GL_QUADRATIC_ATTENUATION, one); } },
        { "glLightModelfv", "GL_LIGHT_MODEL_AMBIENT, v4", "48-50", [] { glLightModelfv(GL_LIGHT_MODEL_AMBIENT, v4); } },
        { "glLightModelfv", "GL_LIGHT_MODEL_LOCAL_VIEWER, one", "48-50",
          [] { glLightModelfv(GL_LIGHT_MODEL_LOCAL_VIEWER, one); } },
        { "glLightModelfv", "GL_LIGHT_MODEL_TWO_SIDE, one", "48-50",
          [] { glLightModelfv(GL_LIGHT_MODEL_TWO_SIDE, one); } },
        { "glShadeModel", "GL_FLAT", "157", [] { glShadeModel(GL_FLAT); } },
        { "glClipPlane", "GL_CLIP_PLANE2, d4", "158-169", [] { glClipPlane(GL_CLIP_PLANE2, d4); } },
        { "glViewport", "2, 3, 250, 170", "172", [] { glViewport(2, 3, 250, 170); } },
        { "glDepthRange", "0.25, 0.75", "173", [] { glDepthRange(0.25, 0.75); } },
        { "glCullFace", "GL_FRONT", "22 174", [] { glCullFace(GL_FRONT); } },
        { "glFrontFace", "GL_CW", "175", [] { glFrontFace(GL_CW); } },
        { "glFeedbackBuffer", "24, GL_3D_COLOR, fb", "177 178",
          [] { glFeedbackBuffer(24, GL_3D_COLOR, s_Context->fb); }, Identity, FeedBackAPoint },
        { "glLineWidth", "4.5", "183", [] { glLineWidth(4.5f); } },
        { "glClearDepth", "0.75", "184", [] { glClearDepth(0.75); } },
        { "glClearStencil", "5", "185", [] { glClearStencil(5); } },
        { "glClearIndex", "2.5", "186", [] { glClearIndex(2.5f); } },
        { "glColor4f", "0.125, 0.5, 0.75, 0.375", "0", [] { glColor4f(0.125f, 0.5f, 0.75f, 0.375f); } },
        { "glVertex4f", "2, -3, 4, 5", "", [] { glVertex4f(2, -3, 4, 5); }, BeginPoints, EndPoints },
        { "glNormal3f", "0.125, -0.75, 0.5", "143", [] { glNormal3f(0.125f, -0.75f, 0.5f); } },
        { "glGetError", "", "", [] { Record(glGetError()); }, [] { glEnable(0x1234); } },
        { "glLineStipple", "3, 43690", "190 191", [] { glLineStipple(3, 43690); } },
        { "glPolygonStipple", "stipple", "192", [] { glPolygonStipple(stipple.data()); } },
        { "glPolygonOffset", "2.5, -1.5", "194-198", [] { glPolygonOffset(2.5f, -1.5f); } },
        { "glPixelZoom", "2.5, 1.5", "199 200", [] { glPixelZoom(2.5f, 1.5f); } },
        { "glPixelMapfv", "GL_PIXEL_MAP_R_TO_R, 4, v4", "201-210", [] { glPixelMapfv(GL_PIXEL_MAP_R_TO_R, 4, v4); } },
        { "glPixelTransferf", "GL_RED_SCALE, 0.75", "222-235", [] { glPixelTransferf(GL_RED_SCALE, 0.75f); } },
        { "glReadBuffer", "GL_FRONT", "236", [] { glReadBuffer(GL_FRONT); } },
        { "glTexParameteri", "GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST", "237-240",
          [] { glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST); } },
        { "glTexParameterf", "GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, 9728", "237-240",
          [] { glTexParameterf(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST); } },
        { "glTexEnvi", "GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND", "241",
          [] { glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND); } },
        { "glTexEnvfv", "GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, v4", "242",
          [] { glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, v4); } },
        { "glTexEnvfv", "GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, decal", "242",
          [] { glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, decal); } },
        { "glIndexMask", "674", "244", [] { glIndexMask(674); } },
        { "glFogi", "GL_FOG_MODE, GL_EXP2", "245", [] { glFogi(GL_FOG_MODE, GL_EXP2); } },
        { "glFogfv", "GL_FOG_COLOR, v4", "246", [] { glFogfv(GL_FOG_COLOR, v4); } },
        { "glFogfv", "GL_FOG_DENSITY, one", "246", [] { glFogfv(GL_FOG_DENSITY, one); } },
        { "glFogf", "GL_FOG_START, 2.5", "247-250", [] { glFogf(GL_FOG_START, 2.5f); } },
        { "glScissor", "2, 3, 250, 170", "251", [] { glScissor(2, 3, 250, 170); } },
        { "glPassThrough", "2.5", "", [] { glPassThrough(2.5f); }, BeginFeedback, EndFeedback },
        { "glSelectBuffer", "12, sel", "", [] { glSelectBuffer(12, s_Context->sel); }, Identity, RecordASelection },
        { "glLoadName", "7", "", [] { glLoadName(7); }, BeginSelection, EndSelection },
        { "glPushName", "7", "", [] { glPushName(7); }, BeginSelection, EndSelection },
        { "glPopName", "", "", [] { glPopName(); }, BeginSelectionOfTwoNames, EndSelection },
        { "glInitNames", "", "", [] { glInitNames(); }, BeginSelection, EndSelection },
        { "glLogicOp", "GL_NAND", "252", [] { glLogicOp(GL_NAND); } },
        { "glBlendFunc", "GL_SRC_ALPHA, GL_ONE_MINUS_DST_COLOR", "253 254",
          [] { glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_DST_COLOR); } },
        { "glAlphaFunc", "GL_GEQUAL, 0.75", "255 256", [] { glAlphaFunc(GL_GEQUAL, 0.75f); } },
        { "glDepthFunc", "GL_GREATER", "257", [] { glDepthFunc(GL_GREATER); } },
        // Rows padded to four bytes but the last: two rows of 8 bits take 5 bytes, three of 6 take 22.
        { "glBitmap", "8, 2, 2.5, 1.5, 5.5, 3.5, bitmap", "",
          [] { glBitmap(8, 2, 2.5f, 1.5f, 5.5f, 3.5f, bitmap.data()); }, AtRasterPosition },
        { "glDrawPixels", "2, 3, GL_RGB, GL_UNSIGNED_BYTE, rgb", "",
          [] { glDrawPixels(2, 3, GL_RGB, GL_UNSIGNED_BYTE, rgb.data()); }, AtRasterPosition },
        // The untyped data is counted in bytes: a GLfloat holds the four bytes of an RGBA pixel.
        { "glDrawPixels", "1, 1, GL_RGBA, GL_UNSIGNED_BYTE, one", "",
          [] { glDrawPixels(1, 1, GL_RGBA, GL_UNSIGNED_BYTE, one); }, AtRasterPosition },
        { "glDrawPixels", "1, 1, GL_RGBA, GL_FLOAT, v4", "", [] { glDrawPixels(1, 1, GL_RGBA, GL_FLOAT, v4); },
          AtRasterPosition },
        { "glTexImage1D", "GL_TEXTURE_1D, 2, 32856, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, image1", "",
          [] { glTexImage1D(GL_TEXTURE_1D, 2, GL_RGBA8, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, image1.data()); } },
        { "glTexImage2D", "GL_TEXTURE_2D, 2, 32856, 4, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, image2", "",
          [] { glTexImage2D(GL_TEXTURE_2D, 2, GL_RGBA8, 4, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, image2.data()); } },
        { "glTexImage2D", "GL_TEXTURE_2D, 2, 6407, 4, 5, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, packed", "",
          [] { glTexImage2D(GL_TEXTURE_2D, 2, GL_RGB, 4, 5, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, packed.data()); } },
        { "glTexSubImage1D", "GL_TEXTURE_1D, 2, 3, 4, GL_RGBA, GL_UNSIGNED_BYTE, sub1", "",
          [] { glTexSubImage1D(GL_TEXTURE_1D, 2, 3, 4, GL_RGBA, GL_UNSIGNED_BYTE, sub1.data()); }, BaseTextures },
        { "glTexSubImage2D", "GL_TEXTURE_2D, 2, 3, 5, 4, 6, GL_RGBA, GL_UNSIGNED_BYTE, sub2", "",
          [] { glTexSubImage2D(GL_TEXTURE_2D, 2, 3, 5, 4, 6, GL_RGBA, GL_UNSIGNED_BYTE, sub2.data()); }, BaseTextures },
        { "glCopyTexImage1D", "GL_TEXTURE_1D, 2, 32856, 3, 5, 8, 0", "",
          [] { glCopyTexImage1D(GL_TEXTURE_1D, 2, GL_RGBA8, 3, 5, 8, 0); }, PaintPattern },
        { "glCopyTexImage2D", "GL_TEXTURE_2D, 2, 32856, 3, 5, 8, 4, 0", "",
          [] { glCopyTexImage2D(GL_TEXTURE_2D, 2, GL_RGBA8, 3, 5, 8, 4, 0); }, PaintPattern },
        { "glCopyTexSubImage1D", "GL_TEXTURE_1D, 2, 3, 5, 6, 4", "",
          [] { glCopyTexSubImage1D(GL_TEXTURE_1D, 2, 3, 5, 6, 4); }, PatternAndBaseTextures },
        { "glCopyTexSubImage2D", "GL_TEXTURE_2D, 2, 3, 5, 6, 7, 4, 8", "",
          [] { glCopyTexSubImage2D(GL_TEXTURE_2D, 2, 3, 5, 6, 7, 4, 8); }, PatternAndBaseTextures },
        // A boolean takes two values: two rows tell every pair of the four apart.
        { "glColorMask", "1, 1, 0, 0", "243", [] { glColorMask(1, 1, 0, 0); } },
        { "glColorMask", "1, 0, 1, 0", "243", [] { glColorMask(1, 0, 1, 0); } },
    };
    // The same vector each time, so every test that loops over it sees the rows in the same order.
    return rows;
}

// The elements of a variable as numbers.
std::vector<double> Elements(const char* name)
{
    // Reads the variable back through its text, split on spaces, so elements come back as ToString
    // prints them. The names passed are ones the fixture or the test added.
    std::vector<double> numbers;
    for (const QString& text :
         UserVariableList::GetInstance()->FindByName(name)->GetValue()->ToString().split(' ', Qt::SkipEmptyParts))
        numbers.push_back(text.toDouble());
    // Elements come in the variable's order, and an array of no element gives an empty vector.
    return numbers;
}

// Everything a row may change in the current context, each part named.
using Snapshot = std::vector<std::pair<std::string, std::vector<double>>>;

template <typename T> std::vector<double> Numbers(const std::vector<T>& values)
{
    // Converts element by element to double, so bytes, floats and integers of different parts all
    // fit the one Snapshot type.
    return std::vector<double>(values.begin(), values.end());
}

// What the recordings wrote into the buffer fb or sel: the variable's elements where the program
// passed the variable, the direct context's own array where it passed that.
std::vector<double> BufferContents(const char* name, bool program)
{
    // In the program the buffer belongs to the variable. Take synchronises the retained buffers
    // just before this, so the variable shows what OpenGL wrote.
    if (program)
        return Elements(name);
    // Any name other than fb is read as sel.
    if (std::string(name) == "fb")
        return Numbers(std::vector<GLfloat>(std::begin(s_Context->fb), std::end(s_Context->fb)));
    return Numbers(std::vector<GLuint>(std::begin(s_Context->sel), std::end(s_Context->sel)));
}

Snapshot Take(bool program)
{
    // The error flag is read before any query below can raise its own, and it becomes the first
    // part, so an error the row left is compared between the contexts.
    Snapshot s { { "error", { double(glGetError()) } } };
    for (int id = 0; id < StateAttributeCount; ++id) {
        StateAttribute* a = Attribute(id);
        if (a->GetName() != "glGetError") { // its read would take the error flag
            // Each attribute is read fresh from OpenGL with its own type. Values(a, false) then
            // gives the read-back numbers, the same set Refreshed inspects, and the part carries
            // the attribute's name so Difference can report it.
            a->ReadFromOpenGL(a->GetType());
            s.push_back({ a->GetName().toStdString(), Values(a, false) });
        }
    }
    for (GLenum pname : { GL_MODELVIEW_STACK_DEPTH, GL_PROJECTION_STACK_DEPTH, GL_TEXTURE_STACK_DEPTH,
                          GL_ATTRIB_STACK_DEPTH, GL_EDGE_FLAG }) {
        // -1 stays when the query writes nothing, which then differs from any real depth or flag.
        GLint value = -1;
        glGetIntegerv(pname, &value);
        s.push_back({ "state " + std::to_string(pname), { double(value) } });
    }
    for (GLenum target : { GL_MAP1_VERTEX_3, GL_MAP1_VERTEX_4, GL_MAP1_INDEX, GL_MAP1_COLOR_4, GL_MAP1_TEXTURE_COORD_1,
                           GL_MAP1_TEXTURE_COORD_2, GL_MAP1_TEXTURE_COORD_3, GL_MAP1_TEXTURE_COORD_4 }) {
        // 128 zeroed doubles. The order goes to index 0, the domain's two ends to 1 and 2, and the
        // coefficients from 3 on, order times components of them: GL_MAP1_VERTEX_4 of order 2
        // writes 8 values, up to index 10.
        std::vector<GLdouble> map(128);
        glGetMapdv(target, GL_ORDER, &map[0]);
        glGetMapdv(target, GL_DOMAIN, &map[1]);
        glGetMapdv(target, GL_COEFF, &map[3]);
        s.push_back({ "map " + std::to_string(target), Numbers(map) });
    }
    for (GLenum target : { GL_TEXTURE_1D, GL_TEXTURE_2D }) {
        // Levels 0 to 2 of each target, covering level 2, where the texture rows write.
        for (int level = 0; level <= 2; ++level) {
            // Width and format start at 0 and height at 1, so a failed query still sizes the
            // buffer sensibly. A 1D level of width 8 needs 8 * 1 * 4 + 3 = 35 bytes; a level
            // without an image needs 0 * 1 * 4 + 3 = 3.
            GLint size[3] = { 0, 1, 0 };
            const GLenum pnames[] = { GL_TEXTURE_WIDTH, GL_TEXTURE_HEIGHT, GL_TEXTURE_INTERNAL_FORMAT };
            for (int k = 0; k < 3; ++k)
                glGetTexLevelParameteriv(target, level, pnames[k], &size[k]);
            std::vector<GLubyte> texels(size_t(std::max(size[0] * size[1], 0)) * 4 + 3);
            // The first three bytes hold width, height and internal format, each converted to
            // GLubyte by the copy. glGetTexImage writes four bytes per texel after them.
            std::copy(size, size + 3, texels.begin());
            glGetTexImage(target, level, GL_RGBA, GL_UNSIGNED_BYTE, &texels[3]);
            s.push_back({ "texture " + std::to_string(target) + " level " + std::to_string(level), Numbers(texels) });
        }
    }
    // The current read buffer is saved and restored around the read. A glReadBuffer row's setting
    // is thus compared through its attribute, already read above, while the pixels always come
    // from the back buffer.
    GLint read = GL_BACK;
    glGetIntegerv(GL_READ_BUFFER, &read);
    glReadBuffer(GL_BACK);
    // A 320 x 240 region from the lower left corner, read the same way in both contexts. The
    // reference widget takes the program widget's size, so the region means the same there.
    std::vector<GLubyte> pixels(320 * 240 * 4);
    // A row of 320 RGBA pixels is 1280 bytes, a multiple of any pack alignment, so exactly 320 *
    // 240 * 4 bytes are written.
    glReadPixels(0, 0, 320, 240, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glReadBuffer(GLenum(read));
    s.push_back({ "back buffer", Numbers(pixels) });
    // The record is moved into the snapshot and emptied, so the next round starts recording from
    // nothing.
    s.push_back({ "recorded", s_Context->record });
    s_Context->record.clear();
    // Where the program passes its buffer variables, the direct context passes its own arrays.
    SynchronizeRetainedBuffers();
    // fb and sel come last: from the variables in the program's context, and from the direct
    // context's own arrays in its round. A buffer call that reaches OpenGL therefore shows its
    // writes in both.
    for (const char* name : { "fb", "sel" })
        s.push_back({ name, BufferContents(name, program) });
    // Errors that the queries above raised are drained, so the next round's error part holds only
    // its own.
    StateTest::DrainGLErrors();
    // Parts come in a fixed order: error, attributes, states, maps, textures, back buffer, record,
    // fb, sel.
    return s;
}

// The name of the first part in which two snapshots differ, or "".
std::string Difference(const Snapshot& a, const Snapshot& b)
{
    // Parts are compared pairwise in order, name and numbers together. Take builds both snapshots
    // the same way, so equal positions hold the same part, and the first differing name is
    // answered, such as "back buffer".
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            return a[i].first;
    // Snapshots of unequal length that agree up to the shorter one report "the number of parts".
    return a.size() == b.size() ? "" : "the number of parts";
}

std::set<int> Ids(const char* list)
{
    // An ordered set, so it compares directly with Refreshed and with the attribute keys.
    std::set<int> ids;
    // Each item is a range from its first to its last '-' section; a single id has the same
    // section at both ends. "19 141-142" gives 19, 141 and 142, and "" gives an empty set.
    for (const QString& item : QString(list).split(' ', Qt::SkipEmptyParts))
        for (int id = item.section('-', 0, 0).toInt(); id <= item.section('-', -1).toInt(); ++id)
            ids.insert(id);
    return ids;
}

// Records each swap that the program asks of the rendering widget (glFinish).
class SwapRecorder final : public RenderingSurface
{
public:
    // Every method except SwapBuffers only forwards to the wrapped surface.
    void MakeCurrent() override { m_Surface->MakeCurrent(); }
    // Records -1 into the current context's record before forwarding the swap. SwapDirectly
    // records the same -1 in the direct round, so a glFinish that swaps leaves the same record in
    // both contexts.
    void SwapBuffers() override
    {
        Record(-1);
        m_Surface->SwapBuffers();
    }
    QPoint Position() const override { return m_Surface->Position(); }
    QSize Size() const override { return m_Surface->Size(); }
    void FixToViewport() override { m_Surface->FixToViewport(); }
    void ReleaseSize() override { m_Surface->ReleaseSize(); }
    void Renew() override { m_Surface->Renew(); }
    void PrepareRenewal() override { m_Surface->PrepareRenewal(); }
    void DropPreparedRenewal() override { m_Surface->DropPreparedRenewal(); }
    // Taken from RenderingSurface::Get when the fixture is built; TearDown makes it the current
    // surface again.
    RenderingSurface* const m_Surface = RenderingSurface::Get();
};

class ReferenceWidget : public QGLWidget
{
public:
    explicit ReferenceWidget(const QGLFormat& format)
        : QGLWidget(format)
    {
        // With automatic swapping off, the back buffer changes only by the rounds' calls, and a
        // swap happens only when SwapDirectly asks for one.
        setAutoBufferSwap(false);
    }

protected:
    void initializeGL() override
    {
        // The viewport and scissor box cover the whole widget once the context is made.
        glViewport(0, 0, width(), height());
        glScissor(0, 0, width(), height());
    }
    // Paints nothing, so a repaint cannot change the compared buffers.
    void paintGL() override {}
};

// A fresh OpenGL context in its initial state for every test, the rows' variables, and swaps recorded.
class FunctionRows : public GLContextTest
{
protected:
    void SetUp() override
    {
        // The rendering widget is destroyed before the base SetUp, so the base builds a new one
        // with a fresh context.
        RenderingGLWidget::DestroyInstance();
        GLContextTest::SetUp();
        // The state machine starts outside a glBegin/glEnd block; the hostile test and
        // ErrorInsideABlock toggle this flag.
        StateMachine::GetInstance()->SetInsideBeginEnd(false);
        m_Program.widget = m_Widget;
        // The program's context is made current before the variables are added and the swap
        // recorder installed.
        Use(m_Program);
        AddRowVariables();
        // From here, each swap the program asks of the surface passes through m_Swaps and leaves
        // -1 in the current record.
        RenderingSurface::Set(&m_Swaps);
    }
    void TearDown() override
    {
        // The pointer may name the first test's direct Context, which lived in the test body and
        // is gone, so it is cleared before anything else runs.
        s_Context = nullptr;
        RenderingGLWidget::Singleton()->makeCurrent(); // a stop renews the widget
        // The wrapped surface takes back its place, so later tests see no recorder.
        RenderingSurface::Set(m_Swaps.m_Surface);
        StateMachine::GetInstance()->SetInsideBeginEnd(false);
        // Ends any selection or feedback mode a test left, so the next test starts in render mode.
        glRenderMode(GL_RENDER);
        // Removes every variable, including those a test added itself.
        UserVariableList::GetInstance()->Clear();
    }
    void Use(Context& c)
    {
        // s_Context changes together with the current OpenGL context, so records and buffers
        // always belong to the context that OpenGL calls go to.
        s_Context = &c;
        c.widget->makeCurrent();
    }

    SwapRecorder m_Swaps;
    // The program's context; SetUp gives it the fixture's widget.
    Context m_Program { nullptr };
};

} // namespace

TEST_F(FunctionRows, EveryRowPassesItsArgumentsInOrderReadsBackItsAttributesAndKeepsAShortArrayFromOpenGL)
{
    // Every function has a row, and every array parameter a row that also passes it one element short.
    QSet<QString> covered;
    // i = -1 stands for the function itself, so every row covers its function. An argument counts
    // only when it names a variable with a _short twin.
    for (const Row& row : Rows())
        for (int i = -1; i < row.args.size(); ++i)
            if (i < 0 || UserVariableList::GetInstance()->FindByName(row.args[i] + "_short"))
                covered << QString("%1 %2").arg(row.function).arg(i);
    // Every catalogued function must have a row, and each of its array parameters must be passed
    // through a variable with a twin by at least one row.
    for (int id = 0; id < OpenGLFunctionCount; ++id) {
        OpenGLFunction* f = OpenGLFunctionRegistry::GetInstance()->GetFunction(id);
        for (int i = -1; i < f->GetParamCount(); ++i) {
            // A scalar parameter needs no row of its own.
            if (i >= 0 && !IsArrayGLType(f->GetParamDefinition(i)->GetType()))
                continue;
            // The key pairs the function's name with the parameter index, -1 standing for the
            // function itself.
            EXPECT_TRUE(covered.contains(QString("%1 %2").arg(f->GetName()).arg(i)))
                << qPrintable(f->GetName()) << " " << i;
        }
    }
    // The reference widget takes the program widget's format and size and sits beside it. It is
    // shown and exposed before its context is used.
    ReferenceWidget reference(m_Widget->format());
    reference.resize(m_Widget->size());
    reference.move(m_Widget->frameGeometry().right() + 40, m_Widget->y());
    reference.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reference));
    Context direct(&reference);
    // Both contexts start with a colour buffer cleared to black with alpha 1. The clear colour is
    // then set back to 0, 0, 0, 0, OpenGL's initial value, so the two contexts begin equal.
    for (Context* c : { &m_Program, &direct }) {
        Use(*c);
        ClearTo(0, 0, 0);
        glClearColor(0, 0, 0, 0);
    }
    // Each row runs several rounds, alternating between the two contexts. Every round runs setup
    // and after, so pairing each program round with a direct round keeps both contexts' histories
    // the same.
    for (const Row& row : Rows()) {
        // The trace names the row by its call text, such as "glColor3b(50, -60, 70)".
        SCOPED_TRACE(std::string(row.function) + "(" + row.args.join(", ").toStdString() + ")");
        // One round in a context: the row's set-up, the call, what records its effect, the snapshot.
        auto round = [this, &row](Context& c, const std::function<void()>& call) {
            // s_Context and the current context switch together before any step runs; setup, call
            // and after then follow in this order every round.
            Use(c);
            row.setup();
            call();
            row.after();
            // Only the program's round reads fb and sel from the variables.
            return Take(&c == &m_Program);
        };
        // An empty call, used for rounds that only keep the contexts in step.
        const auto nothing = [] {};
        // A first pair of rounds without the call must agree. Otherwise a later difference could
        // be blamed on the call when it was there before.
        Snapshot withoutCall = round(direct, nothing);
        // ASSERT, because later rows would run in contexts that have diverged.
        ASSERT_EQ(Difference(round(m_Program, nothing), withoutCall), "") << "the contexts differ before the row";
        for (int i = 0; i < row.args.size(); ++i) {
            // For each argument with a _short twin, the program runs the call with that argument
            // one element short while the direct context runs nothing. The two must agree, which
            // means the short array never reached OpenGL.
            if (UserVariableList::GetInstance()->FindByName(row.args[i] + "_short")) {
                QStringList args = row.args;
                // Only this argument is swapped for its twin; the others stay as in the row.
                args[i] += "_short";
                const Snapshot shortArray = round(m_Program, [&] { Exec(row.function, args); });
                // A new direct round keeps the contexts in step and gives the latest state without
                // the call.
                withoutCall = round(direct, nothing);
                // ASSERT, because a short array that reached OpenGL would leave the contexts
                // differing for every later row.
                ASSERT_EQ(Difference(shortArray, withoutCall), "") << "an array one element short reached OpenGL";
            }
        }
        std::set<int> refreshed;
        QStringList warnings;
        const Snapshot program = round(m_Program, [&] {
            // The call is built before the marking, so parsing cannot disturb the markers. The
            // markers are set just before Execute, so Refreshed shows exactly what Execute read.
            std::unique_ptr<OpenGLCall> call = MakeCall(row.function, row.args);
            MarkAllAttributes();
            // Collects only the warnings raised from here to the end of the lambda.
            CoreTest::MessageCollector collector(QtWarningMsg);
            // A call that could not be made has already failed in MakeCall; the round then goes on
            // without it.
            if (call)
                call->Execute();
            refreshed = Refreshed(false);
            // What Execute reads back must be simulated too: both sets must hold the same ids.
            EXPECT_EQ(Refreshed(true), refreshed);
            // Taken before the collector is destroyed at the end of the lambda.
            warnings = collector.Messages();
            GLuint result = 0;
            // Among the catalogued functions only glGetError has a return type. Its result is read
            // as a GLuint and recorded, so it compares with the direct call's
            // Record(glGetError()).
            if (call && call->GetReturnValue()) {
                call->GetReturnValue()->GetGLuint(result);
                Record(result);
            }
        });
        // The ids read back must be exactly the row's list, no more and no fewer.
        EXPECT_EQ(refreshed, Ids(row.refreshed));
        // The warnings must be exactly the row's single warning, or none at all.
        EXPECT_EQ(warnings, row.warning ? QStringList(row.warning) : QStringList());
        // The direct round runs the row's direct lambda in place of the call.
        const Snapshot reference = round(direct, row.direct);
        // A row must be able to fail: the direct call has to change something the snapshot sees.
        EXPECT_NE(Difference(reference, withoutCall), "") << "the direct call shows no effect";
        // ASSERT, so the first row whose call differs stops the test and later rows do not run in
        // diverged contexts.
        ASSERT_EQ(Difference(program, reference), "") << "the call does not do what the direct call does";
    }
}

TEST_F(FunctionRows, EveryOfferedConstantIsOneThatOpenGLTakesThere)
{
    // Where OpenGL refuses an offered constant, and why; GL_BITMAP is a type of the index formats alone.
    const QStringList refused = {
        // The colour matrix is the imaging subset's, which this OpenGL lacks.
        "glMatrixMode(GL_COLOR)",
        // Magnification takes no mipmap filter.
        "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR_MIPMAP_NEAREST)",
        // A colour is no mode.
        "glTexGenfv(GL_T, GL_TEXTURE_GEN_MODE, v4)",
        "glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, v4)",
    };
    // Everything here runs in the program's context; the direct one is not used.
    Use(m_Program);
    CoreTest::MessageCollector warnings(QtWarningMsg); // the capabilities without a flag say so
    // Each allowed constant of each parameter replaces the row's argument in turn. setup and after
    // run around it as in the first test, so calls such as glEnd find a primitive to close.
    for (const Row& row : Rows()) {
        OpenGLFunction* function = Function(row.function);
        // Every parameter of the row's function is visited; those without a list give no names.
        for (int i = 0; i < function->GetParamCount(); ++i) {
            QStringList names;
            if (DefineSet* allowed = function->GetParamDefinition(i)->GetAllowedConstants())
                allowed->GetNames(names);
            for (const QString& name : names) {
                QStringList args = row.args;
                // Only this argument changes; the rest stay as in the row, where the call is known
                // to work.
                args[i] = name;
                row.setup();
                StateTest::DrainGLErrors();
                Exec(row.function, args);
                // The error is read right after the call, before after() can add errors of its
                // own.
                const GLenum error = glGetError();
                row.after();
                // Whatever after() raised is drained before the next constant.
                StateTest::DrainGLErrors();
                // The call as text, in the same form the refused list uses.
                const QString call = QString("%1(%2)").arg(row.function, args.join(", "));
                // GL_BITMAP pairs only with an index format; with any other format among the
                // arguments, OpenGL's GL_INVALID_ENUM is expected.
                const bool bitmap = args.contains("GL_BITMAP") && !args.contains("GL_COLOR_INDEX")
                    && !args.contains("GL_STENCIL_INDEX");
                const bool refusedThere = refused.contains(call) || bitmap;
                // Exactly the listed refusals must give GL_INVALID_ENUM. Other errors, such as an
                // underflow from a constant that changes what a row does, are not checked here.
                EXPECT_EQ(error == GL_INVALID_ENUM, refusedThere) << call.toStdString();
            }
        }
    }
}

// Each argument of each row replaced by the hostile texts that its parameter takes: nothing may crash,
// swallow a pending error or skip the read-back, and between glBegin and glEnd nothing is read.
TEST_F(FunctionRows, HostileArgumentsNeverCrashSwallowAPendingErrorOrSkipTheReadBack)
{
    // Variables without a value of every type, and arrays of no element and of one.
    for (int type = GLType_GLenum; type <= GLType_GLuintPtr; ++type)
        AddValue(qPrintable(QString("unset%1").arg(type)), new GLValue(GLType(type)));
    // An empty text makes an array of no element and "1" an array of one. The names carry the
    // type's number, so each parameter finds its own below.
    for (GLType type : { GLType_GLfloatPtr, GLType_GLdoublePtr, GLType_GLubytePtr, GLType_GLuintPtr }) {
        AddVariable(qPrintable(QString("none%1").arg(type)), type, "");
        AddVariable(qPrintable(QString("single%1").arg(type)), type, "1");
    }
    Use(m_Program);
    CoreTest::MessageCollector warnings(QtWarningMsg); // the capabilities without a flag say so
    for (const Row& row : Rows()) {
        OpenGLFunction* f = Function(row.function);
        for (int i = -1; i < f->GetParamCount(); ++i) {
            // i = -1 runs the row's own arguments once; otherwise the parameter's type picks the
            // unset and array variables.
            const int type = i < 0 ? GLType_None : f->GetParamDefinition(i)->GetType();
            // An untyped parameter takes the byte arrays.
            const int array = type == GLType_GLvoidPtr ? GLType_GLubytePtr : type;
            // Integer limits of each width, float extremes, bit and enum constants, an OR of
            // enums, and variables without a value. Texts that do not parse for the parameter make
            // no call and are skipped.
            QStringList variants = { "0",
                                     "-1",
                                     "-128",
                                     "255",
                                     "65535",
                                     "65536",
                                     "2147483647",
                                     "-2147483648",
                                     "4294967295",
                                     "1e38",
                                     "-1e38",
                                     "GL_CURRENT_BIT",
                                     "GL_LIGHT0",
                                     "GL_NONE",
                                     "GL_POINTS | GL_LINES",
                                     QString("unset%1").arg(type),
                                     QString("none%1").arg(array),
                                     QString("single%1").arg(array) };
            // For i = -1 a single empty text stands in, and no argument is replaced because j
            // never equals -1.
            for (const QString& variant : i < 0 ? QStringList(QString()) : variants) {
                SCOPED_TRACE(std::string(row.function) + " argument " + std::to_string(i) + ": "
                             + variant.toStdString());
                QVector<OpenGLParamValue*> args;
                // Each argument is parsed afresh from the row or the variant, so a variant that
                // fails to parse leaves a null.
                for (int j = 0; j < f->GetParamCount(); ++j)
                    args << ParamParser::GetInstance()->ParseParam(f->GetParamDefinition(j),
                                                                   j == i ? variant : row.args[j]);
                // The values of a call that is made belong to it; those of a refused set are
                // deleted below.
                std::unique_ptr<OpenGLCall> call(args.contains(nullptr) ? nullptr : f->CreateCall(args));
                if (!call) {
                    // None of these went to a call, so all are deleted here.
                    qDeleteAll(args);
                    continue; // a text of another type makes no argument
                }
                // Twice with an error pending, which must stay (but for glGetError), then between glBegin and glEnd.
                StateTest::DrainGLErrors();
                // glEnable(0) leaves GL_INVALID_ENUM pending before the call runs.
                glEnable(0);
                // Marked after the error is raised, so Refreshed sees only the call's reads: the
                // attribute ids the function declares, even when OpenGL refused the argument or
                // was never called.
                MarkAllAttributes();
                call->Execute();
                const QList<int> keys = f->GetAttributes()->keys();
                // glEnable and glDisable read the flag that their capability names, not their (empty) map.
                if (f->GetId() != 22 && f->GetId() != 38) {
                    EXPECT_EQ(Refreshed(false), std::set<int>(keys.begin(), keys.end()));
                }
                // A second run with the error still pending.
                call->Execute();
                glEnd(); // closes a primitive that the call may have begun
                // The GL_INVALID_ENUM from glEnable(0) must be the error read after both runs: no
                // run may take it.
                const GLenum pending = glGetError();
                if (f->GetId() != 57) { // glGetError takes the pending error itself
                    EXPECT_EQ(pending, GLenum(GL_INVALID_ENUM));
                }
                MarkAllAttributes();
                // Only the state machine is told of a block. Since nothing may be read back inside
                // one, both sets must stay marked whatever the call does.
                StateMachine::GetInstance()->SetInsideBeginEnd(true);
                call->Execute();
                // Cleared straight after, so later steps run as outside a block.
                StateMachine::GetInstance()->SetInsideBeginEnd(false);
                // Closes a primitive the call may have opened.
                glEnd();
                EXPECT_EQ(Refreshed(false), std::set<int>()) << "between glBegin and glEnd";
                EXPECT_EQ(Refreshed(true), std::set<int>()) << "between glBegin and glEnd";
                // Undo what would make a later call run long: maps, render modes, zoom.
                for (GLenum map : { GL_MAP1_VERTEX_3, GL_MAP1_VERTEX_4 })
                    glDisable(map);
                // Leaves any selection or feedback mode a variant entered.
                glRenderMode(GL_RENDER);
                glPixelZoom(1, 1);
                // Drains what the variant and the undoing left, so the next variant starts with no
                // error pending.
                StateTest::DrainGLErrors();
            }
        }
    }
}

TEST_F(FunctionRows, VariablesAreTakenWhenRunAndArgumentsWithoutValueSkipOpenGL)
{
    // Variables are taken at execution time; an unset one, or an OR of enums, has
    // no value: no OpenGL call, and the attributes are read all the same.
    SymbolicValue* rgba = AddVariable("rgba", GLType_GLfloatPtr, "0.1 0.2 0.3 0.4");
    // The same call reads the variable each time it runs: after FromString changes the value, the
    // second run sets the new colour.
    std::unique_ptr<OpenGLCall> colour = MakeCall("glColor4fv", { "rgba" });
    ASSERT_NE(colour, nullptr);
    // The first run sets 0.1, 0.2, 0.3, 0.4.
    colour->Execute();
    rgba->GetValue()->FromString("0.9 0.8 0.7 0.6");
    colour->Execute();
    // A GLfloat variable with no value. glColor4f with it does not reach OpenGL, so the colour
    // stays as the second run set it.
    AddValue("unset", new GLValue(GLType_GLfloat));
    MarkAllAttributes();
    Exec("glColor4f", { "unset", "1", "1", "1" });
    GLfloat current[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_EQ(std::vector<GLfloat>(current, current + 4), std::vector<GLfloat>({ 0.9f, 0.8f, 0.7f, 0.6f }));
    // glColor4f's catalogued attribute, id 0, is read back all the same.
    EXPECT_EQ(Refreshed(false), std::set<int>({ 0 }));
    // An OR of two capabilities has no value as a capability: no call is made, so there is no
    // error and neither capability is enabled.
    const GLenum error = ErrorOf("glEnable", { "GL_FOG | GL_BLEND" });
    EXPECT_EQ(error, GLenum(GL_NO_ERROR));
    EXPECT_EQ(glIsEnabled(GL_FOG), GL_FALSE);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
}

// A texture image of four texels to copy into.
void FourTexelImage()
{
    // Built once: 16 bytes of 1 are four RGBA texels at level 0, and offset 3 with width 4 ends at
    // 7, past them.
    static const std::vector<GLubyte> texels(16, 1);
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
}

// Arguments that OpenGL refuses reach it all the same, and its error stays for the error check of the calls model.
TEST_F(FunctionRows, WrongArgumentsReachOpenGLWhoseErrorStaysForTheErrorCheck)
{
    // A GLenum variable holding 0, used as the function argument of glDepthFunc and glAlphaFunc.
    AddValue("zero", new GLValue(GLuint(0), GLType_GLenum));
    // 256 bytes of 3 for the pixel and texture calls below.
    AddVariable("bytes", GLType_GLubytePtr, Repeat("3", 256));
    AddVariable("linear", GLType_GLfloatPtr, "9729 0 0 0");
    // Fifteen doubles for the stride 2, order 4 row, whose stride below three components OpenGL
    // refuses.
    AddVariable("fifteen", GLType_GLdoublePtr, Repeat("2", 15));
    const struct
    {
        const char* function;
        QStringList args;
        GLenum error;
        // An optional step before the call, such as the four-texel image the last copy needs.
        void (*setup)();
    } calls[] = {
        { "glBegin", { "GL_FRONT" }, GL_INVALID_ENUM, nullptr },
        { "glPopMatrix", {}, GL_STACK_UNDERFLOW, nullptr }, // a fresh context's stack holds one matrix
        { "glPopAttrib", {}, GL_STACK_UNDERFLOW, nullptr },
        { "glOrtho", { "0", "0", "0", "0", "0", "0" }, GL_INVALID_VALUE, nullptr },
        { "glFrustum", { "0", "0", "0", "0", "0", "0" }, GL_INVALID_VALUE, nullptr },
        { "glClear", { "GL_CURRENT_BIT" }, GL_INVALID_VALUE, nullptr },
        { "glEnd", {}, GL_INVALID_OPERATION, nullptr },
        { "glMatrixMode", { "GL_COLOR" }, GL_INVALID_ENUM, nullptr },
        { "glEnable", { "GL_FRONT" }, GL_INVALID_ENUM, nullptr },
        { "glViewport", { "0", "0", "-1", "30" }, GL_INVALID_VALUE, nullptr },
        { "glShadeModel", { "GL_FOG" }, GL_INVALID_ENUM, nullptr },
        { "glCullFace", { "GL_LINE" }, GL_INVALID_ENUM, nullptr },
        { "glDepthFunc", { "zero" }, GL_INVALID_ENUM, nullptr },
        { "glLightfv", { "GL_LIGHT0", "GL_FOG_COLOR", "v4" }, GL_INVALID_ENUM, nullptr },
        { "glLightModelfv", { "GL_FOG_COLOR", "v4" }, GL_INVALID_ENUM, nullptr },
        { "glMaterialfv", { "GL_FRONT", "GL_FOG_COLOR", "v4" }, GL_INVALID_ENUM, nullptr },
        { "glFogfv", { "GL_LIGHT0", "v4" }, GL_INVALID_ENUM, nullptr },
        { "glFogf", { "GL_FOG_DENSITY", "-1" }, GL_INVALID_VALUE, nullptr },
        { "glLineWidth", { "-1" }, GL_INVALID_VALUE, nullptr },
        { "glPointSize", { "0" }, GL_INVALID_VALUE, nullptr },
        { "glRenderMode", { "GL_FOG" }, GL_INVALID_ENUM, nullptr },
        { "glEvalMesh1", { "GL_FILL", "0", "1" }, GL_INVALID_ENUM, nullptr },
        { "glMapGrid1d", { "0", "0", "1" }, GL_INVALID_VALUE, nullptr },
        { "glBlendFunc", { "GL_LIGHT0", "GL_ONE" }, GL_INVALID_ENUM, nullptr },
        { "glLogicOp", { "GL_FRONT" }, GL_INVALID_ENUM, nullptr },
        { "glAlphaFunc", { "zero", "0.5" }, GL_INVALID_ENUM, nullptr },
        { "glDrawBuffer", { "GL_FOG" }, GL_INVALID_ENUM, nullptr },
        { "glScissor", { "0", "0", "-1", "1" }, GL_INVALID_VALUE, nullptr },
        { "glPolygonMode", { "GL_FRONT_AND_BACK", "GL_FOG" }, GL_INVALID_ENUM, nullptr },
        { "glFogi", { "GL_FOG_MODE", "GL_FOG" }, GL_INVALID_ENUM, nullptr },
        { "glClipPlane", { "GL_LIGHT0", "d4" }, GL_INVALID_ENUM, nullptr },
        { "glColorMaterial", { "GL_FRONT", "GL_SHININESS" }, GL_INVALID_ENUM, nullptr },
        { "glFrontFace", { "GL_FRONT" }, GL_INVALID_ENUM, nullptr },
        // An order of no point reads no control point; a stride below the components reads none either.
        { "glMap1d", { "GL_MAP1_VERTEX_3", "0", "1", "3", "0", "d4" }, GL_INVALID_VALUE, nullptr },
        { "glMap1d", { "GL_MAP1_VERTEX_3", "0", "1", "2", "4", "fifteen" }, GL_INVALID_VALUE, nullptr },
        // Maps from colour indices must have a power-of-two size.
        { "glPixelMapfv", { "GL_PIXEL_MAP_I_TO_R", "3", "v4" }, GL_INVALID_VALUE, nullptr },
        { "glPixelMapfv", { "GL_PIXEL_MAP_R_TO_R", "-2", "v4" }, GL_INVALID_VALUE, nullptr },
        { "glPixelMapfv", { "GL_TEXTURE_2D", "2", "v4" }, GL_INVALID_ENUM, nullptr },
        { "glPixelTransferf", { "GL_TEXTURE_2D", "1" }, GL_INVALID_ENUM, nullptr },
        { "glReadBuffer", { "GL_TEXTURE_2D" }, GL_INVALID_ENUM, nullptr },
        { "glDrawPixels", { "2", "2", "GL_RGB", "GL_BITMAP", "bytes" }, GL_INVALID_ENUM, nullptr },
        // A format this program does not know is taken to hold the largest pixel; OpenGL refuses it.
        { "glDrawPixels", { "2", "2", "GL_TEXTURE_2D", "GL_UNSIGNED_BYTE", "bytes" }, GL_INVALID_ENUM, nullptr },
        { "glDrawPixels", { "-1", "2", "GL_RGB", "GL_UNSIGNED_BYTE", "bytes" }, GL_INVALID_VALUE, nullptr },
        { "glDrawPixels", { "2", "2", "GL_RGBA", "GL_UNSIGNED_SHORT_5_6_5", "bytes" }, GL_INVALID_OPERATION, nullptr },
        { "glBitmap", { "-4", "1", "0", "0", "0", "0", "bytes" }, GL_INVALID_VALUE, nullptr },
        { "glTexParameteri",
          { "GL_TEXTURE_2D", "GL_TEXTURE_MAG_FILTER", "GL_LINEAR_MIPMAP_LINEAR" },
          GL_INVALID_ENUM,
          nullptr },
        // The float form's default 1.0 is no filter.
        { "glTexParameterf", { "GL_TEXTURE_2D", "GL_TEXTURE_MIN_FILTER", "1.0" }, GL_INVALID_ENUM, nullptr },
        { "glTexParameteri", { "GL_TEXTURE_ENV", "GL_TEXTURE_MIN_FILTER", "GL_LINEAR" }, GL_INVALID_ENUM, nullptr },
        { "glTexEnvi", { "GL_TEXTURE_ENV", "GL_TEXTURE_ENV_MODE", "GL_LINEAR" }, GL_INVALID_ENUM, nullptr },
        { "glTexEnvfv", { "GL_TEXTURE_2D", "GL_TEXTURE_ENV_COLOR", "v4" }, GL_INVALID_ENUM, nullptr },
        { "glTexGenfv", { "GL_S", "GL_TEXTURE_GEN_MODE", "linear" }, GL_INVALID_ENUM, nullptr },
        // A pname this program does not know gets the longest array checked.
        { "glTexGenfv", { "GL_S", "GL_TEXTURE_2D", "linear" }, GL_INVALID_ENUM, nullptr },
        { "glTexGenfv", { "GL_TEXTURE_2D", "GL_OBJECT_PLANE", "linear" }, GL_INVALID_ENUM, nullptr },
        { "glTexImage2D",
          { "GL_TEXTURE_2D", "0", "4", "4", "4", "2", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" },
          GL_INVALID_VALUE,
          nullptr },
        { "glTexImage2D",
          { "GL_TEXTURE_2D", "0", "4", "2", "2", "0", "GL_RGBA", "GL_UNSIGNED_SHORT_5_6_5", "bytes" },
          GL_INVALID_OPERATION,
          nullptr },
        { "glTexImage1D",
          { "GL_TEXTURE_2D", "0", "4", "4", "0", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" },
          GL_INVALID_ENUM,
          nullptr },
        { "glTexImage2D",
          { "GL_TEXTURE_2D", "-1", "4", "4", "4", "0", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" },
          GL_INVALID_VALUE,
          nullptr },
        { "glCopyTexImage2D", { "GL_TEXTURE_2D", "0", "6408", "0", "0", "4", "4", "2" }, GL_INVALID_VALUE, nullptr },
        { "glCopyTexImage2D", { "GL_TEXTURE_2D", "0", "6408", "0", "0", "-4", "4", "0" }, GL_INVALID_VALUE, nullptr },
        { "glCopyTexImage1D", { "GL_TEXTURE_2D", "0", "6408", "0", "0", "4", "0" }, GL_INVALID_ENUM, nullptr },
        // The copies take no component count for an internal format.
        { "glCopyTexImage2D", { "GL_TEXTURE_2D", "0", "4", "0", "0", "4", "4", "0" }, GL_INVALID_ENUM, nullptr },
        // Past the end of the one-dimensional image of four texels.
        { "glCopyTexSubImage1D", { "GL_TEXTURE_1D", "0", "3", "0", "0", "4" }, GL_INVALID_VALUE, FourTexelImage },
    };
    // The calls run in order in one context, so state that one leaves, such as FourTexelImage's
    // texture, stays for the calls after it.
    for (const auto& c : calls) {
        SCOPED_TRACE(QString("%1(%2)").arg(c.function, c.args.join(", ")).toStdString());
        if (c.setup)
            c.setup();
        // ErrorOf drains the setup's own errors before the call, so only the call's error is
        // compared, and it must match exactly.
        const GLenum error = ErrorOf(c.function, c.args);
        EXPECT_EQ(error, c.error);
    }
    // A listed buffer that this frame buffer lacks, and a sub-image of no image: refused, whatever the error.
    const GLenum missingBuffer = ErrorOf("glReadBuffer", { "GL_AUX3" });
    // GL_AUX3 is in the read-buffer list; a frame buffer without it refuses it, with whichever
    // error OpenGL picks.
    EXPECT_NE(missingBuffer, GLenum(GL_NO_ERROR));
    const QStringList subImage = { "GL_TEXTURE_2D", "0", "0", "0", "2", "2", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" };
    // No call above made a level 0 image for GL_TEXTURE_2D, so the sub-image has nothing to write
    // into.
    const GLenum noImage = ErrorOf("glTexSubImage2D", subImage);
    EXPECT_NE(noImage, GLenum(GL_NO_ERROR));
}

// A call whose first arguments are parsed from texts and whose others are their parameters' defaults, as the
// call dialog presets them; null after a failed expectation.
std::unique_ptr<OpenGLCall> CallWithDefaults(const char* name, const QStringList& texts)
{
    OpenGLFunction* function = Function(name);
    QVector<OpenGLParamValue*> args;
    // Parameters beyond the given texts take a copy of their descriptor's default, so the call
    // owns a value apart from the descriptor; an empty default stays empty.
    for (int i = 0; i < function->GetParamCount(); ++i) {
        OpenGLParamDefinition* definition = function->GetParamDefinition(i);
        if (i < texts.size())
            args << ParamParser::GetInstance()->ParseParam(definition, texts[i]);
        else
            args << OpenGLParamValue::CreateNumeric(definition, new GLValue(*definition->GetDefaultValue()));
        // A null here means a text failed to parse.
        EXPECT_NE(args.last(), nullptr) << name << " argument " << i;
    }
    // As in MakeCall, the values are deleted only when no call is made.
    OpenGLCall* call = args.contains(nullptr) ? nullptr : function->CreateCall(args);
    EXPECT_NE(call, nullptr) << name;
    if (!call)
        qDeleteAll(args);
    return std::unique_ptr<OpenGLCall>(call);
}

// An array parameter's default is an argument like any other: its elements reach OpenGL, and an empty one has no
// value, so that OpenGL is not called.
TEST_F(FunctionRows, DefaultArraysReachOpenGLOnlyWithAValue)
{
    // Only target and pname are given. The array takes its catalogued default "1 1 1 1" and sets
    // the environment colour to it.
    std::unique_ptr<OpenGLCall> environment = CallWithDefaults("glTexEnvfv",
                                                               { "GL_TEXTURE_ENV", "GL_TEXTURE_ENV_COLOR" });
    ASSERT_NE(environment, nullptr);
    environment->Execute();
    GLfloat colour[4] = {};
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
    EXPECT_EQ(std::vector<GLfloat>(colour, colour + 4), std::vector<GLfloat>({ 1, 1, 1, 1 }));
    // glFogfv's default array is also "1 1 1 1".
    std::unique_ptr<OpenGLCall> fog = CallWithDefaults("glFogfv", { "GL_FOG_COLOR" });
    ASSERT_NE(fog, nullptr);
    fog->Execute();
    glGetFloatv(GL_FOG_COLOR, colour);
    EXPECT_EQ(std::vector<GLfloat>(colour, colour + 4), std::vector<GLfloat>({ 1, 1, 1, 1 }));
    // glTexGenfv's params has no default text, so its array is empty and the call must not reach
    // OpenGL.
    std::unique_ptr<OpenGLCall> plane = CallWithDefaults("glTexGenfv", { "GL_S", "GL_OBJECT_PLANE" });
    ASSERT_NE(plane, nullptr);
    // v4 goes into the object plane first by an ordinary call, so an empty default that reached
    // OpenGL would show as a change.
    const GLenum error = ErrorOf("glTexGenfv", { "GL_S", "GL_OBJECT_PLANE", "v4" });
    EXPECT_EQ(error, GLenum(GL_NO_ERROR));
    // Marked after the ordinary call, so only the default call's reads are seen.
    MarkAllAttributes();
    plane->Execute();
    GLfloat coefficients[4] = {};
    glGetTexGenfv(GL_S, GL_OBJECT_PLANE, coefficients);
    // Still v4: the empty default did not reach OpenGL.
    EXPECT_EQ(std::vector<GLfloat>(coefficients, coefficients + 4), std::vector<GLfloat>(v4, v4 + 4));
    // The attributes catalogued for glTexGenfv, 145 to 156, are read back even though OpenGL was
    // not called.
    EXPECT_EQ(Refreshed(false), Ids("145-156"));
}

// A system variable is read at every run of the call: the size of the moment, not the size the call was made with.
TEST_F(FunctionRows, SystemVariablesGiveTheRenderingWidgetsSizeAtEachRun)
{
    // The width and height are system variables, not numbers, so each run takes the widget's size
    // at that moment.
    std::unique_ptr<OpenGLCall> call = MakeCall(
        "glViewport", { "0", "0", "SysVar_RenderingWidgetPosWidth", "SysVar_RenderingWidgetPosHeight" });
    ASSERT_NE(call, nullptr);
    call->Execute();
    // Attribute 172 is the one glViewport's descriptor lists; the test takes its read-back
    // elements 2 and 3 as the width and height.
    EXPECT_EQ(Attribute(172)->Ints(false)[2], m_Widget->width());
    EXPECT_EQ(Attribute(172)->Ints(false)[3], m_Widget->height());
    // The new size is 40 wider and 30 taller.
    const QSize after(m_Widget->width() + 40, m_Widget->height() + 30);
    m_Widget->resize(after);
    // Waits up to 2000 ms until the widget reports the new size, so the second run cannot read the
    // old one.
    ASSERT_TRUE(QTest::qWaitFor([this, after] { return m_Widget->size() == after; }, 2000));
    // The resize may leave another context current, so the widget's own is made current before the
    // second run.
    m_Widget->makeCurrent();
    // The same call, made once, now reads the new size.
    call->Execute();
    EXPECT_EQ(Attribute(172)->Ints(false)[2], after.width());
    EXPECT_EQ(Attribute(172)->Ints(false)[3], after.height());
}

TEST_F(FunctionRows, HitRecordsLandInTheUserVariableAndNeverInFreedMemory)
{
    // 32 entries hold both four-entry records with room to spare; other and values have 8 each.
    SymbolicValue* hits = AddVariable("hits", GLType_GLuintPtr, Repeat("0", 32));
    SymbolicValue* other = AddVariable("other", GLType_GLuintPtr, Repeat("0", 8));
    AddVariable("values", GLType_GLfloatPtr, Repeat("0", 8));
    // Refused buffers: nothing is kept.
    const GLenum negativeSize = ErrorOf("glSelectBuffer", { "-1", "other" });
    // A negative size is refused.
    EXPECT_EQ(negativeSize, GLenum(GL_INVALID_VALUE));
    // GL_FOG is no feedback type, so the buffer is refused.
    const GLenum unknownType = ErrorOf("glFeedbackBuffer", { "4", "GL_FOG", "values" });
    EXPECT_EQ(unknownType, GLenum(GL_INVALID_ENUM));
    // Neither refused call left a buffer retained.
    EXPECT_EQ(FeedbackBuffers::Instance().GetRetainedCount(FeedbackBuffers::Kind_Selection), 0);
    EXPECT_EQ(FeedbackBuffers::Instance().GetRetainedCount(FeedbackBuffers::Kind_Feedback), 0);
    // Accepted: hits becomes the selection buffer retained for the variable, and selection mode
    // follows with it.
    Exec("glSelectBuffer", { "32", "hits" });
    Exec("glRenderMode", { "GL_SELECT" });
    // In selection mode OpenGL refuses a new selection buffer, so hits stays the one in use.
    const GLenum inSelectionMode = ErrorOf("glSelectBuffer", { "8", "other" }); // the first buffer stays
    EXPECT_EQ(inSelectionMode, GLenum(GL_INVALID_OPERATION));
    // Name stack calls and glPassThrough read no attribute back.
    MarkAllAttributes();
    for (const auto& [name, args] :
         std::vector<std::pair<const char*, QStringList>>({ { "glInitNames", {} },
                                                            { "glPushName", { "7" } },
                                                            { "glLoadName", { "9" } },
                                                            { "glPopName", {} },
                                                            { "glPassThrough", { "1" } } })) {
        Exec(name, args);
        // The triangle is drawn after the push and after the load, so each name gets a hit.
        if (name == std::string("glPushName") || name == std::string("glLoadName"))
            Triangle();
    }
    EXPECT_EQ(Refreshed(false), std::set<int>());
    // Returning to render mode writes the last record and ends selection.
    Exec("glRenderMode", { "GL_RENDER" });
    // Two records: one name each, the depth range, then the name.
    const std::vector<double> records = Elements("hits");
    // ASSERT, since the indexes below need 32 entries.
    ASSERT_EQ(records.size(), 32u);
    // Record one holds its count 1 at 0, the two depths at 1 and 2, and name 7 at 3; record two
    // repeats this from 4 with name 9 at 7. Entry 8 is still 0, so no third record was written:
    // glPassThrough writes nothing in selection mode.
    EXPECT_EQ(std::vector<double>({ records[0], records[3], records[4], records[7], records[8] }),
              std::vector<double>({ 1, 7, 1, 9, 0 }));
    // The refused buffer was never written.
    EXPECT_EQ(other->GetValue()->ToString(), Repeat("0", 8));
    // A new, shorter value mid-run frees the old array; OpenGL goes on writing
    // into the buffer kept for it. So it does once the variable is gone.
    Exec("glRenderMode", { "GL_SELECT" });
    // Selection starts again with hits' retained buffer, and name 3 goes on the stack.
    Exec("glPushName", { "3" });
    GLValue* shorter = new GLValue(GLType_GLuintPtr);
    // Two elements, far fewer than the 32 that OpenGL still holds.
    shorter->FromString("5 6");
    // Replaces the value of hits by name; the SymbolicValue hits stays the same object.
    UserVariableList::GetInstance()->SetValueByName("hits", shorter);
    // The hit for name 3 is made while the variable holds the shorter value.
    Triangle();
    Exec("glRenderMode", { "GL_RENDER" });
    // The hit went to the retained buffer; the variable keeps its new value.
    EXPECT_EQ(hits->GetValue()->ToString(), QStringLiteral("5 6"));
    // Outside selection mode the new buffer is taken, and afterwards one selection buffer is
    // retained.
    Exec("glSelectBuffer", { "8", "other" });
    EXPECT_EQ(FeedbackBuffers::Instance().GetRetainedCount(FeedbackBuffers::Kind_Selection), 1);
    // RemoveByName takes the variable out of the list without deleting it, so the test deletes it
    // itself while OpenGL still holds the retained buffer.
    const bool removed = UserVariableList::GetInstance()->RemoveByName("other");
    ASSERT_TRUE(removed);
    delete other;
    // Selection runs with the retained buffer of the removed variable.
    Exec("glRenderMode", { "GL_SELECT" });
    Exec("glPushName", { "11" });
    Triangle();
    Exec("glRenderMode", { "GL_RENDER" });
    // Synchronising with the variable gone must finish and leave no OpenGL error.
    FeedbackBuffers::Instance().Synchronize();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    StateMachine::GetInstance()->Stop(); // a new context releases the buffers
    EXPECT_EQ(FeedbackBuffers::Instance().GetRetainedCount(FeedbackBuffers::Kind_Selection), 0);
}

// Runs a call between glBegin and glEnd and answers the error that OpenGL then holds.
GLenum ErrorInsideABlock(const char* name, const QStringList& args)
{
    // The state machine is told of the block, and OpenGL really is inside one after glBegin, where
    // it refuses these calls with GL_INVALID_OPERATION. GL_NO_ERROR therefore means the call never
    // reached OpenGL.
    StateTest::DrainGLErrors();
    StateMachine::GetInstance()->SetInsideBeginEnd(true);
    glBegin(GL_POINTS);
    Exec(name, args);
    // glEnd closes the block without an error of its own.
    glEnd();
    StateMachine::GetInstance()->SetInsideBeginEnd(false);
    return glGetError();
}

TEST_F(FunctionRows, SpansBeyondGLintNeverReachOpenGL)
{
    // Known textures and a painted frame buffer, then a snapshot, so any effect of the calls below
    // shows.
    AddVariable("bytes", GLType_GLubytePtr, Repeat("3", 256));
    BaseTextures();
    PaintPattern();
    // The snapshot reads fb and sel through the variables, as the program's rounds do.
    const Snapshot before = Take(true);
    // A span whose far end is beyond GLint would wrap around OpenGL's bounds check.
    const QString max = QString::number(INT_MAX), min = QString::number(INT_MIN), rgba = QString::number(GL_RGBA);
    // Each call puts INT_MAX or INT_MIN in one offset or position, so that its start and width
    // together leave the GLint range: INT_MAX plus a width of 1 ends one beyond it.
    const std::pair<const char*, QStringList> calls[] = {
        { "glTexSubImage1D", { "GL_TEXTURE_1D", "2", max, "1", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" } },
        { "glTexSubImage2D", { "GL_TEXTURE_2D", "2", min, "0", "1", "1", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" } },
        { "glTexSubImage2D", { "GL_TEXTURE_2D", "2", "0", max, "1", "1", "GL_RGBA", "GL_UNSIGNED_BYTE", "bytes" } },
        { "glCopyTexSubImage1D", { "GL_TEXTURE_1D", "2", max, "0", "0", "1" } },
        { "glCopyTexSubImage1D", { "GL_TEXTURE_1D", "2", "0", max, "0", "1" } },
        { "glCopyTexSubImage1D", { "GL_TEXTURE_1D", "2", "0", "0", max, "1" } },
        { "glCopyTexSubImage2D", { "GL_TEXTURE_2D", "2", "0", max, "0", "0", "1", "1" } },
        { "glCopyTexSubImage2D", { "GL_TEXTURE_2D", "2", "0", "0", "0", min, "1", "1" } },
        { "glCopyTexImage1D", { "GL_TEXTURE_1D", "2", rgba, max, "0", "4", "0" } },
        { "glCopyTexImage2D", { "GL_TEXTURE_2D", "2", rgba, "0", max, "4", "4", "0" } },
    };
    // Between glBegin and glEnd OpenGL refuses each of these calls before it reads an argument: an error
    // there tells a call that reached OpenGL, whose wrapped span may pass OpenGL's checks outside a block.
    for (const auto& [name, args] : calls) {
        // Inside a block, each call must stop before OpenGL.
        const GLenum error = ErrorInsideABlock(name, args);
        EXPECT_EQ(error, GLenum(GL_NO_ERROR)) << name << "(" << qPrintable(args.join(", ")) << ")";
    }
    // Outside a block too, none may change anything the snapshot holds, textures and back buffer
    // included.
    for (const auto& [name, args] : calls)
        Exec(name, args);
    EXPECT_EQ(Difference(Take(true), before), "");
    // Just inside the range the offset reaches OpenGL, which refuses it.
    const QStringList inside = { "GL_TEXTURE_1D",    "2",    QString::number(INT_MAX - 1), "1", "GL_RGBA",
                                 "GL_UNSIGNED_BYTE", "bytes" };
    // INT_MAX - 1 plus a width of 1 ends at INT_MAX, just inside. Inside a block the call reaches
    // OpenGL and is refused for the block; outside it, OpenGL refuses the offset as past the
    // level's 8 texels.
    const GLenum insideABlock = ErrorInsideABlock("glTexSubImage1D", inside);
    EXPECT_EQ(insideABlock, GLenum(GL_INVALID_OPERATION));
    const GLenum outsideABlock = ErrorOf("glTexSubImage1D", inside);
    EXPECT_EQ(outsideABlock, GLenum(GL_INVALID_VALUE));
}

TEST(PixelStorage, ByteCountsNeverOverflow)
{
    // MaxPixelGroupBytes is the count taken for one pixel whose format or type is unknown.
    const long long max = MaxPixelGroupBytes;
    const struct
    {
        GLint width, height;
        GLenum format, type;
        long long bytes;
    } rectangles[] = {
        { 1, 2, GL_RED, GL_SHORT, 4 + 2 },
        { 9, 3, GL_STENCIL_INDEX, GL_BITMAP, 10 }, // rows padded to four bytes but the last
        // Unknown formats and types take the largest pixel; empty sizes nothing; -1 beyond 64 bits.
        { 2, 1, GL_TEXTURE_2D, GL_UNSIGNED_BYTE, 2 * max },
        { 2, 1, GL_RGB, GL_DOUBLE, 2 * max },
        { INT_MIN, INT_MIN, GL_RGBA, GL_FLOAT, 0 },
        { 1, INT_MAX, GL_LUMINANCE, GL_UNSIGNED_BYTE, 4LL * (INT_MAX - 1LL) + 1 },
        { INT_MAX, INT_MAX, GL_RGBA, GL_FLOAT, -1 },
        { INT_MAX, INT_MAX, GL_TEXTURE_2D, GL_UNSIGNED_BYTE, -1 },
    };
    // Rows are padded to four bytes but the last: 1 x 2 shorts are 2 bytes a row, so 4 + 2. Two
    // pixels of unknown format count 2 * max. One byte wide and INT_MAX high is INT_MAX - 1 rows
    // of 4 plus one of 1. INT_MAX x INT_MAX RGBA floats would need about 2^66 bytes, beyond 64
    // bits, so the answer is -1.
    for (const auto& c : rectangles) {
        // The count is a long long, so sizes beyond 32 bits are counted exactly.
        const long long bytes = PixelRectangleBytes(c.width, c.height, c.format, c.type);
        EXPECT_EQ(bytes, c.bytes) << c.width << " x " << c.height << " 0x" << std::hex << c.format << " 0x" << c.type;
    }
    // 33 bits round up to 5 bytes, and the first of two rows is padded to 8: 8 + 5 = 13. A
    // negative width reads nothing.
    const long long bitmaps[][3] = {
        { 33, 2, 8 + 5 },                            // width, height, bytes
        { -8, 8, 0 },                                // no width
        { INT_MAX, INT_MAX, 268435456LL * INT_MAX }, // rows of 2^28 bytes, no padding
    };
    for (const auto& c : bitmaps) {
        const long long bytes = BitmapBytes(GLint(c[0]), GLint(c[1]));
        EXPECT_EQ(bytes, c[2]) << c[0] << " x " << c[1];
    }
}

// The descriptors as the function catalogue gives them: one row per function,
// then one row per parameter in parameter order. A default of nullptr is an
// empty value of the parameter's type; allowed constants of nullptr are no list.
namespace {

// Constant lists in the order GetNames must give them. CheckParam compares the joined names as one
// text, so order and spelling both matter.
const char* const kBufferBits = "GL_COLOR_BUFFER_BIT GL_DEPTH_BUFFER_BIT GL_ACCUM_BUFFER_BIT GL_STENCIL_BUFFER_BIT";
const char* const kPrimitives =
    "GL_POINTS GL_LINES GL_LINE_STRIP GL_LINE_LOOP GL_TRIANGLES GL_TRIANGLE_STRIP GL_TRIANGLE_FAN GL_QUADS "
    "GL_QUAD_STRIP GL_POLYGON";
const char* const kMap1Targets =
    "GL_MAP1_VERTEX_3 GL_MAP1_VERTEX_4 GL_MAP1_INDEX GL_MAP1_COLOR_4 GL_MAP1_TEXTURE_COORD_1 GL_MAP1_TEXTURE_COORD_2 "
    "GL_MAP1_TEXTURE_COORD_3 GL_MAP1_TEXTURE_COORD_4";
const char* const kCapabilities =
    "GL_MAP1_VERTEX_3 GL_MAP1_VERTEX_4 GL_MAP1_INDEX GL_MAP1_COLOR_4 GL_MAP1_TEXTURE_COORD_1 GL_MAP1_TEXTURE_COORD_2 "
    "GL_MAP1_TEXTURE_COORD_3 GL_MAP1_TEXTURE_COORD_4 GL_TEXTURE_GEN_S GL_TEXTURE_GEN_T GL_TEXTURE_GEN_R "
    "GL_TEXTURE_GEN_Q GL_COLOR_MATERIAL GL_LIGHTING GL_NORMALIZE GL_LINE_STIPPLE GL_POLYGON_STIPPLE GL_FOG "
    "GL_SCISSOR_TEST GL_ALPHA_TEST GL_STENCIL_TEST GL_DEPTH_TEST GL_BLEND GL_DITHER GL_INDEX_LOGIC_OP "
    "GL_COLOR_LOGIC_OP GL_LIGHT0 GL_LIGHT1 GL_LIGHT2 GL_LIGHT3 GL_LIGHT4 GL_LIGHT5 GL_LIGHT6 GL_LIGHT7 "
    "GL_POLYGON_SMOOTH GL_LINE_SMOOTH GL_POINT_SMOOTH GL_POLYGON_OFFSET_FILL GL_POLYGON_OFFSET_LINE "
    "GL_POLYGON_OFFSET_POINT";
const char* const kAttribBits =
    "GL_COLOR_BUFFER_BIT GL_DEPTH_BUFFER_BIT GL_ACCUM_BUFFER_BIT GL_STENCIL_BUFFER_BIT GL_CURRENT_BIT GL_ENABLE_BIT "
    "GL_EVAL_BIT GL_FOG_BIT GL_HINT_BIT GL_LIGHTING_BIT GL_LINE_BIT GL_LIST_BIT GL_PIXEL_MODE_BIT GL_POINT_BIT "
    "GL_POLYGON_BIT GL_POLYGON_STIPPLE_BIT GL_SCISSOR_BIT GL_TEXTURE_BIT GL_TRANSFORM_BIT GL_VIEWPORT_BIT";
const char* const kFaces = "GL_FRONT GL_BACK GL_FRONT_AND_BACK";
const char* const kColorMaterialModes = "GL_EMISSION GL_AMBIENT GL_DIFFUSE GL_SPECULAR GL_AMBIENT_AND_DIFFUSE";
const char* const kMaterialParameters =
    "GL_AMBIENT GL_DIFFUSE GL_SPECULAR GL_EMISSION GL_SHININESS GL_AMBIENT_AND_DIFFUSE";
const char* const kDrawBuffers =
    "GL_NONE GL_FRONT_LEFT GL_FRONT_RIGHT GL_BACK_LEFT GL_BACK_RIGHT GL_FRONT GL_BACK GL_LEFT GL_RIGHT "
    "GL_FRONT_AND_BACK GL_AUX0 GL_AUX1 GL_AUX2 GL_AUX3";
const char* const kLights = "GL_LIGHT0 GL_LIGHT1 GL_LIGHT2 GL_LIGHT3 GL_LIGHT4 GL_LIGHT5 GL_LIGHT6 GL_LIGHT7";
const char* const kLightParameters =
    "GL_AMBIENT GL_DIFFUSE GL_SPECULAR GL_POSITION GL_SPOT_DIRECTION GL_SPOT_EXPONENT GL_SPOT_CUTOFF "
    "GL_CONSTANT_ATTENUATION GL_LINEAR_ATTENUATION GL_QUADRATIC_ATTENUATION";
const char* const kLightModelParameters = "GL_LIGHT_MODEL_AMBIENT GL_LIGHT_MODEL_LOCAL_VIEWER GL_LIGHT_MODEL_TWO_SIDE";
const char* const kClipPlanes =
    "GL_CLIP_PLANE0 GL_CLIP_PLANE1 GL_CLIP_PLANE2 GL_CLIP_PLANE3 GL_CLIP_PLANE4 GL_CLIP_PLANE5";
const char* const kFeedbackTypes = "GL_2D GL_3D GL_3D_COLOR GL_3D_COLOR_TEXTURE GL_4D_COLOR_TEXTURE";
const char* const kPixelMaps =
    "GL_PIXEL_MAP_I_TO_I GL_PIXEL_MAP_S_TO_S GL_PIXEL_MAP_I_TO_R GL_PIXEL_MAP_I_TO_G GL_PIXEL_MAP_I_TO_B "
    "GL_PIXEL_MAP_I_TO_A GL_PIXEL_MAP_R_TO_R GL_PIXEL_MAP_G_TO_G GL_PIXEL_MAP_B_TO_B GL_PIXEL_MAP_A_TO_A";
const char* const kPixelTransfers =
    "GL_MAP_COLOR GL_MAP_STENCIL GL_INDEX_SHIFT GL_INDEX_OFFSET GL_RED_SCALE GL_RED_BIAS GL_GREEN_SCALE "
    "GL_GREEN_BIAS GL_BLUE_SCALE GL_BLUE_BIAS GL_ALPHA_SCALE GL_ALPHA_BIAS GL_DEPTH_SCALE GL_DEPTH_BIAS";
const char* const kReadBuffers =
    "GL_FRONT_LEFT GL_FRONT_RIGHT GL_BACK_LEFT GL_BACK_RIGHT GL_FRONT GL_BACK GL_LEFT GL_RIGHT GL_AUX0 GL_AUX1 "
    "GL_AUX2 GL_AUX3";
const char* const kFilters =
    "GL_NEAREST GL_LINEAR GL_NEAREST_MIPMAP_NEAREST GL_LINEAR_MIPMAP_NEAREST GL_NEAREST_MIPMAP_LINEAR "
    "GL_LINEAR_MIPMAP_LINEAR";
const char* const kLogicOps =
    "GL_CLEAR GL_SET GL_COPY GL_COPY_INVERTED GL_NOOP GL_INVERT GL_AND GL_NAND GL_OR GL_NOR GL_XOR GL_EQUIV "
    "GL_AND_REVERSE GL_AND_INVERTED GL_OR_REVERSE GL_OR_INVERTED";
const char* const kSourceFactors =
    "GL_ZERO GL_ONE GL_SRC_COLOR GL_ONE_MINUS_SRC_COLOR GL_DST_COLOR GL_ONE_MINUS_DST_COLOR GL_SRC_ALPHA "
    "GL_ONE_MINUS_SRC_ALPHA GL_DST_ALPHA GL_ONE_MINUS_DST_ALPHA GL_CONSTANT_COLOR GL_ONE_MINUS_CONSTANT_COLOR "
    "GL_CONSTANT_ALPHA GL_ONE_MINUS_CONSTANT_ALPHA GL_SRC_ALPHA_SATURATE";
const char* const kDestinationFactors =
    "GL_ZERO GL_ONE GL_SRC_COLOR GL_ONE_MINUS_SRC_COLOR GL_DST_COLOR GL_ONE_MINUS_DST_COLOR GL_SRC_ALPHA "
    "GL_ONE_MINUS_SRC_ALPHA GL_DST_ALPHA GL_ONE_MINUS_DST_ALPHA GL_CONSTANT_COLOR GL_ONE_MINUS_CONSTANT_COLOR "
    "GL_CONSTANT_ALPHA GL_ONE_MINUS_CONSTANT_ALPHA";
const char* const kComparisons = "GL_NEVER GL_LESS GL_EQUAL GL_LEQUAL GL_GREATER GL_NOTEQUAL GL_GEQUAL GL_ALWAYS";
const char* const kPixelFormats =
    "GL_COLOR_INDEX GL_STENCIL_INDEX GL_DEPTH_COMPONENT GL_RGB GL_RGBA GL_RED GL_GREEN GL_BLUE GL_ALPHA GL_LUMINANCE "
    "GL_LUMINANCE_ALPHA";
const char* const kPixelTypes =
    "GL_UNSIGNED_BYTE GL_BYTE GL_BITMAP GL_UNSIGNED_SHORT GL_SHORT GL_UNSIGNED_INT GL_INT GL_FLOAT "
    "GL_UNSIGNED_SHORT_5_6_5 GL_UNSIGNED_SHORT_4_4_4_4 GL_UNSIGNED_SHORT_5_5_5_1";
const char* const kImageFormats =
    "GL_COLOR_INDEX GL_RED GL_GREEN GL_BLUE GL_ALPHA GL_RGB GL_RGBA GL_LUMINANCE GL_LUMINANCE_ALPHA";

// One catalogue entry per function. attributes uses the id and range syntax of the rows and is
// parsed by Ids.
struct FunctionFacts
{
    // The registry index, 0 to 94, in table order.
    int id;
    const char* name;
    // Shared by a family, as glColor3b, glColor4fv and glColor4f share "glColor".
    const char* baseName;
    int returnType;
    // Compared with GetValueType.
    int valueType;
    const char* attributes;
};

// 95 entries with ids 0 to 94; the test requires exactly OpenGLFunctionCount of them.
const FunctionFacts kFunctions[] = {
    { 0, "glColor3b", "glColor", GLType_None, GLType_GLbyte, "0" },
    { 1, "glColor4fv", "glColor", GLType_None, GLType_GLfloatPtr, "0" },
    { 2, "glClearColor", "glClearColor", GLType_None, GLType_GLclampf, "1" },
    { 3, "glClear", "glClear", GLType_None, GLType_GLbitfield, "" },
    { 4, "glFinish", "glFinish", GLType_None, GLType_None, "" },
    { 5, "glBegin", "glBegin", GLType_None, GLType_GLenum, "" },
    { 6, "glEnd", "glEnd", GLType_None, GLType_None, "" },
    { 7, "glMatrixMode", "glMatrixMode", GLType_None, GLType_GLenum, "2" },
    { 8, "glPushMatrix", "glPushMatrix", GLType_None, GLType_None, "" },
    { 9, "glPopMatrix", "glPopMatrix", GLType_None, GLType_None, "" },
    { 10, "glLoadIdentity", "glLoadIdentity", GLType_None, GLType_None, "" },
    { 11, "glLoadMatrixf", "glLoadMatrix", GLType_None, GLType_GLfloatPtr, "" },
    { 12, "glTranslatef", "glTranslate", GLType_None, GLType_GLfloat, "" },
    { 13, "glScalef", "glScale", GLType_None, GLType_GLfloat, "" },
    { 14, "glRotatef", "glRotate", GLType_None, GLType_GLfloat, "" },
    { 15, "glVertex4fv", "glVertex", GLType_None, GLType_GLfloatPtr, "" },
    { 16, "glNormal3fv", "glNormal", GLType_None, GLType_GLfloatPtr, "143" },
    { 17, "glEvalMesh1", "glEvalMesh1", GLType_None, GLType_GLenum, "" },
    { 18, "glEvalPoint1", "glEvalPoint1", GLType_None, GLType_GLint, "" },
    { 19, "glMapGrid1d", "glMapGrid1", GLType_None, GLType_GLdouble, "" },
    { 20, "glEvalCoord1d", "glEvalCoord1", GLType_None, GLType_GLdouble, "" },
    { 21, "glMap1d", "glMap1", GLType_None, GLType_GLdouble, "" },
    { 22, "glEnable", "glEnable", GLType_None, GLType_GLenum, "" },
    { 23, "glPushAttrib", "glPushAttrib", GLType_None, GLType_GLbitfield, "" },
    { 24, "glPopAttrib", "glPopAttrib", GLType_None, GLType_None, "" },
    { 25, "glOrtho", "glOrtho", GLType_None, GLType_GLdouble, "" },
    { 26, "glFrustum", "glFrustum", GLType_None, GLType_GLdouble, "" },
    { 27, "glColorMaterial", "glColorMaterial", GLType_None, GLType_GLenum, "19 141-142" },
    { 28, "glMaterialfv", "glMaterial", GLType_None, GLType_GLfloatPtr, "131-140" },
    { 29, "glMaterialf", "glMaterial", GLType_None, GLType_GLfloat, "131-140" },
    { 30, "glRasterPos4i", "glRasterPos", GLType_None, GLType_GLint, "187" },
    { 31, "glEdgeFlag", "glEdgeFlag", GLType_None, GLType_GLboolean, "" },
    { 32, "glPolygonMode", "glPolygonMode", GLType_None, GLType_GLenum, "176" },
    { 33, "glPointSize", "glPointSize", GLType_None, GLType_GLfloat, "180" },
    { 34, "glTexCoord4fv", "glTexCoord", GLType_None, GLType_GLfloatPtr, "144" },
    { 35, "glTexGenfv", "glTexGen", GLType_None, GLType_GLfloatPtr, "145-156" },
    { 36, "glIndexf", "glIndex", GLType_None, GLType_GLfloat, "188" },
    { 37, "glMultMatrixf", "glMultMatrix", GLType_None, GLType_GLfloatPtr, "" },
    { 38, "glDisable", "glDisable", GLType_None, GLType_GLenum, "" },
    { 39, "glRenderMode", "glRenderMode", GLType_None, GLType_GLenum, "21" },
    { 40, "glDrawBuffer", "glDrawBuffer", GLType_None, GLType_GLenum, "35" },
    { 41, "glLightfv", "glLight", GLType_None, GLType_GLfloatPtr, "51-130" },
    { 42, "glLightModelfv", "glLightModel", GLType_None, GLType_GLfloatPtr, "48-50" },
    { 43, "glShadeModel", "glShadeModel", GLType_None, GLType_GLenum, "157" },
    { 44, "glClipPlane", "glClipPlane", GLType_None, GLType_GLdoublePtr, "158-169" },
    { 45, "glViewport", "glViewport", GLType_None, GLType_GLint, "172" },
    { 46, "glDepthRange", "glDepthRange", GLType_None, GLType_GLclampd, "173" },
    { 47, "glCullFace", "glCullFace", GLType_None, GLType_GLenum, "22 174" },
    { 48, "glFrontFace", "glFrontFace", GLType_None, GLType_GLenum, "175" },
    { 49, "glFeedbackBuffer", "glFeedbackBuffer", GLType_None, GLType_GLfloatPtr, "177-178" },
    { 50, "glLineWidth", "glLineWidth", GLType_None, GLType_GLfloat, "183" },
    { 51, "glClearDepth", "glClearDepth", GLType_None, GLType_GLclampd, "184" },
    { 52, "glClearStencil", "glClearStencil", GLType_None, GLType_GLint, "185" },
    { 53, "glClearIndex", "glClearIndex", GLType_None, GLType_GLfloat, "186" },
    { 54, "glColor4f", "glColor", GLType_None, GLType_GLfloat, "0" },
    { 55, "glVertex4f", "glVertex", GLType_None, GLType_GLfloat, "" },
    { 56, "glNormal3f", "glNormal", GLType_None, GLType_GLfloat, "143" },
    { 57, "glGetError", "glGetError", GLType_GLenum, GLType_None, "" },
    { 58, "glLineStipple", "glLineStipple", GLType_None, GLType_GLint, "190-191" },
    { 59, "glPolygonStipple", "glPolygonStipple", GLType_None, GLType_GLubytePtr, "192" },
    { 60, "glPolygonOffset", "glPolygonOffset", GLType_None, GLType_GLfloat, "194-198" },
    { 61, "glPixelZoom", "glPixelZoom", GLType_None, GLType_GLfloat, "199-200" },
    { 62, "glPixelMapfv", "glPixelMap", GLType_None, GLType_GLfloatPtr, "201-210" },
    { 63, "glPixelTransferf", "glPixelTransfer", GLType_None, GLType_GLfloat, "222-235" },
    { 64, "glReadBuffer", "glReadBuffer", GLType_None, GLType_GLenum, "236" },
    { 65, "glTexParameteri", "glTexParameter", GLType_None, GLType_GLenum, "237-240" },
    { 66, "glTexParameterf", "glTexParameter", GLType_None, GLType_GLfloat, "237-240" },
    { 67, "glTexEnvi", "glTexEnv", GLType_None, GLType_GLenum, "241" },
    { 68, "glTexEnvfv", "glTexEnv", GLType_None, GLType_GLfloatPtr, "242" },
    { 69, "glColorMask", "glColorMask", GLType_None, GLType_GLboolean, "243" },
    { 70, "glIndexMask", "glIndexMask", GLType_None, GLType_GLuint, "244" },
    { 71, "glFogi", "glFog", GLType_None, GLType_GLenum, "245" },
    { 72, "glFogfv", "glFog", GLType_None, GLType_GLfloatPtr, "246" },
    { 73, "glFogf", "glFog", GLType_None, GLType_GLfloat, "247-250" },
    { 74, "glScissor", "glScissor", GLType_None, GLType_GLint, "251" },
    { 75, "glPassThrough", "glPassThrough", GLType_None, GLType_GLfloat, "" },
    { 76, "glSelectBuffer", "glSelectBuffer", GLType_None, GLType_GLfloatPtr, "" },
    { 77, "glLoadName", "glLoadName", GLType_None, GLType_GLuint, "" },
    { 78, "glPushName", "glPushName", GLType_None, GLType_GLuint, "" },
    { 79, "glPopName", "glPopName", GLType_None, GLType_None, "" },
    { 80, "glInitNames", "glInitNames", GLType_None, GLType_None, "" },
    { 81, "glLogicOp", "glLogicOp", GLType_None, GLType_GLenum, "252" },
    { 82, "glBlendFunc", "glBlendFunc", GLType_None, GLType_GLenum, "253-254" },
    { 83, "glAlphaFunc", "glAlphaFunc", GLType_None, GLType_GLenum, "255-256" },
    { 84, "glDepthFunc", "glDepthFunc", GLType_None, GLType_GLenum, "257" },
    { 85, "glBitmap", "glBitmap", GLType_None, GLType_GLubytePtr, "" },
    { 86, "glDrawPixels", "glDrawPixels", GLType_None, GLType_GLvoidPtr, "" },
    { 87, "glTexImage1D", "glTexImage1D", GLType_None, GLType_GLvoidPtr, "" },
    { 88, "glTexImage2D", "glTexImage2D", GLType_None, GLType_GLvoidPtr, "" },
    { 89, "glTexSubImage1D", "glTexSubImage1D", GLType_None, GLType_GLvoidPtr, "" },
    { 90, "glTexSubImage2D", "glTexSubImage2D", GLType_None, GLType_GLvoidPtr, "" },
    { 91, "glCopyTexImage1D", "glCopyTexImage1D", GLType_None, GLType_GLvoidPtr, "" },
    { 92, "glCopyTexImage2D", "glCopyTexImage2D", GLType_None, GLType_GLvoidPtr, "" },
    { 93, "glCopyTexSubImage1D", "glCopyTexSubImage1D", GLType_None, GLType_GLvoidPtr, "" },
    { 94, "glCopyTexSubImage2D", "glCopyTexSubImage2D", GLType_None, GLType_GLvoidPtr, "" },
};

// One catalogue entry per parameter.
struct ParamFacts
{
    const char* function;
    const char* name;
    int type;
    // Null means the default is an empty value of the parameter's type, so IsValid must be false.
    const char* defaultText;
    const char* allowed;
    // Compared with GetSize: -1 for most parameters, and 3, 4 or 16 where this table gives a fixed
    // count.
    int size;
};

// Grouped by function in parameter order. ParamsOf keeps table order, so a row out of place would
// be checked against the wrong parameter. Functions without parameters have no rows.
const ParamFacts kParams[] = {
    { "glColor3b", "red", GLType_GLbyte, "1", nullptr, -1 },
    { "glColor3b", "green", GLType_GLbyte, "1", nullptr, -1 },
    { "glColor3b", "blue", GLType_GLbyte, "1", nullptr, -1 },
    { "glColor4fv", "v", GLType_GLfloatPtr, nullptr, nullptr, 4 },
    { "glClearColor", "red", GLType_GLclampf, "1", nullptr, -1 },
    { "glClearColor", "green", GLType_GLclampf, "1", nullptr, -1 },
    { "glClearColor", "blue", GLType_GLclampf, "1", nullptr, -1 },
    { "glClearColor", "alpha", GLType_GLclampf, "1", nullptr, -1 },
    { "glClear", "mask", GLType_GLbitfield, "0", kBufferBits, -1 },
    { "glBegin", "mode", GLType_GLenum, nullptr, kPrimitives, -1 },
    { "glMatrixMode", "mode", GLType_GLenum, nullptr, "GL_MODELVIEW GL_PROJECTION GL_TEXTURE GL_COLOR", -1 },
    { "glLoadMatrixf", "m", GLType_GLfloatPtr, nullptr, nullptr, 16 },
    { "glTranslatef", "x", GLType_GLfloat, "0", nullptr, -1 },
    { "glTranslatef", "y", GLType_GLfloat, "0", nullptr, -1 },
    { "glTranslatef", "z", GLType_GLfloat, "0", nullptr, -1 },
    { "glScalef", "x", GLType_GLfloat, "1", nullptr, -1 },
    { "glScalef", "y", GLType_GLfloat, "1", nullptr, -1 },
    { "glScalef", "z", GLType_GLfloat, "1", nullptr, -1 },
    { "glRotatef", "angle", GLType_GLfloat, "0", nullptr, -1 },
    { "glRotatef", "x", GLType_GLfloat, "0", nullptr, -1 },
    { "glRotatef", "y", GLType_GLfloat, "0", nullptr, -1 },
    { "glRotatef", "z", GLType_GLfloat, "0", nullptr, -1 },
    { "glVertex4fv", "v", GLType_GLfloatPtr, nullptr, nullptr, 4 },
    { "glNormal3fv", "v", GLType_GLfloatPtr, nullptr, nullptr, 3 },
    { "glEvalMesh1", "mode", GLType_GLenum, nullptr, "GL_POINT GL_LINE", -1 },
    { "glEvalMesh1", "i1", GLType_GLint, nullptr, nullptr, -1 },
    { "glEvalMesh1", "i2", GLType_GLint, nullptr, nullptr, -1 },
    { "glEvalPoint1", "i", GLType_GLint, nullptr, nullptr, -1 },
    { "glMapGrid1d", "un", GLType_GLint, nullptr, nullptr, -1 },
    { "glMapGrid1d", "u1", GLType_GLdouble, nullptr, nullptr, -1 },
    { "glMapGrid1d", "u2", GLType_GLdouble, nullptr, nullptr, -1 },
    { "glEvalCoord1d", "u", GLType_GLdouble, nullptr, nullptr, -1 },
    { "glMap1d", "target", GLType_GLenum, nullptr, kMap1Targets, -1 },
    { "glMap1d", "u1", GLType_GLfloat, nullptr, nullptr, -1 },
    { "glMap1d", "u2", GLType_GLfloat, nullptr, nullptr, -1 },
    { "glMap1d", "stride", GLType_GLint, nullptr, nullptr, -1 },
    { "glMap1d", "order", GLType_GLint, nullptr, nullptr, -1 },
    { "glMap1d", "points", GLType_GLdoublePtr, nullptr, nullptr, -1 },
    { "glEnable", "cap", GLType_GLenum, nullptr, kCapabilities, -1 },
    { "glPushAttrib", "mask", GLType_GLbitfield, "0", kAttribBits, -1 },
    { "glOrtho", "left", GLType_GLdouble, "0", nullptr, -1 },
    { "glOrtho", "right", GLType_GLdouble, "0", nullptr, -1 },
    { "glOrtho", "bottom", GLType_GLdouble, "0", nullptr, -1 },
    { "glOrtho", "top", GLType_GLdouble, "0", nullptr, -1 },
    { "glOrtho", "nearVal", GLType_GLdouble, "0", nullptr, -1 },
    { "glOrtho", "farVal", GLType_GLdouble, "0", nullptr, -1 },
    { "glFrustum", "left", GLType_GLdouble, "0", nullptr, -1 },
    { "glFrustum", "right", GLType_GLdouble, "0", nullptr, -1 },
    { "glFrustum", "bottom", GLType_GLdouble, "0", nullptr, -1 },
    { "glFrustum", "top", GLType_GLdouble, "0", nullptr, -1 },
    { "glFrustum", "nearVal", GLType_GLdouble, "0", nullptr, -1 },
    { "glFrustum", "farVal", GLType_GLdouble, "0", nullptr, -1 },
    { "glColorMaterial", "face", GLType_GLenum, nullptr, kFaces, -1 },
    { "glColorMaterial", "mode", GLType_GLenum, nullptr, kColorMaterialModes, -1 },
    { "glMaterialfv", "face", GLType_GLenum, nullptr, kFaces, -1 },
    { "glMaterialfv", "pname", GLType_GLenum, nullptr, kMaterialParameters, -1 },
    { "glMaterialfv", "param", GLType_GLfloatPtr, nullptr, nullptr, -1 },
    { "glMaterialf", "face", GLType_GLenum, nullptr, kFaces, -1 },
    { "glMaterialf", "pname", GLType_GLenum, nullptr, "GL_SHININESS", -1 },
    { "glMaterialf", "param", GLType_GLfloat, "0", nullptr, -1 },
    { "glRasterPos4i", "x", GLType_GLint, "1", nullptr, -1 },
    { "glRasterPos4i", "y", GLType_GLint, "1", nullptr, -1 },
    { "glRasterPos4i", "z", GLType_GLint, "0", nullptr, -1 },
    { "glRasterPos4i", "w", GLType_GLint, "1", nullptr, -1 },
    { "glEdgeFlag", "flag", GLType_GLboolean, "GL_TRUE", nullptr, -1 },
    { "glPolygonMode", "face", GLType_GLenum, nullptr, "GL_FRONT_AND_BACK", -1 },
    { "glPolygonMode", "mode", GLType_GLenum, nullptr, "GL_POINT GL_LINE GL_FILL", -1 },
    { "glPointSize", "size", GLType_GLfloat, "1", nullptr, -1 },
    { "glTexCoord4fv", "v", GLType_GLfloatPtr, nullptr, nullptr, -1 },
    { "glTexGenfv", "coord", GLType_GLenum, nullptr, "GL_S GL_T GL_R GL_Q", -1 },
    { "glTexGenfv", "pname", GLType_GLenum, nullptr, "GL_TEXTURE_GEN_MODE GL_OBJECT_PLANE GL_EYE_PLANE", -1 },
    { "glTexGenfv", "params", GLType_GLfloatPtr, nullptr, nullptr, -1 },
    { "glIndexf", "c", GLType_GLfloat, "1", nullptr, -1 },
    { "glMultMatrixf", "m", GLType_GLfloatPtr, nullptr, nullptr, 16 },
    { "glDisable", "cap", GLType_GLenum, nullptr, kCapabilities, -1 },
    { "glRenderMode", "mode", GLType_GLenum, nullptr, "GL_RENDER GL_SELECT GL_FEEDBACK", -1 },
    { "glDrawBuffer", "mode", GLType_GLenum, nullptr, kDrawBuffers, -1 },
    { "glLightfv", "light", GLType_GLenum, nullptr, kLights, -1 },
    { "glLightfv", "pname", GLType_GLenum, nullptr, kLightParameters, -1 },
    { "glLightfv", "params", GLType_GLfloatPtr, nullptr, nullptr, -1 },
    { "glLightModelfv", "pname", GLType_GLenum, nullptr, kLightModelParameters, -1 },
    { "glLightModelfv", "params", GLType_GLfloatPtr, nullptr, nullptr, -1 },
    { "glShadeModel", "mode", GLType_GLenum, nullptr, "GL_SMOOTH GL_FLAT", -1 },
    { "glClipPlane", "plane", GLType_GLenum, nullptr, kClipPlanes, -1 },
    { "glClipPlane", "equation", GLType_GLdoublePtr, nullptr, nullptr, -1 },
    { "glViewport", "x", GLType_GLint, "0", nullptr, -1 },
    { "glViewport", "y", GLType_GLint, "0", nullptr, -1 },
    { "glViewport", "width", GLType_GLint, "0", nullptr, -1 },
    { "glViewport", "height", GLType_GLint, "0", nullptr, -1 },
    { "glDepthRange", "nearVal", GLType_GLdouble, "0", nullptr, -1 },
    { "glDepthRange", "farVal", GLType_GLdouble, "1", nullptr, -1 },
    { "glCullFace", "mode", GLType_GLenum, nullptr, kFaces, -1 },
    { "glFrontFace", "mode", GLType_GLenum, nullptr, "GL_CW GL_CCW", -1 },
    { "glFeedbackBuffer", "size", GLType_GLint, nullptr, nullptr, -1 },
    { "glFeedbackBuffer", "type", GLType_GLenum, nullptr, kFeedbackTypes, -1 },
    { "glFeedbackBuffer", "buffer", GLType_GLfloatPtr, nullptr, nullptr, -1 },
    { "glLineWidth", "size", GLType_GLfloat, "1", nullptr, -1 },
    { "glClearDepth", "depth", GLType_GLdouble, "1", nullptr, -1 },
    { "glClearStencil", "s", GLType_GLint, "1", nullptr, -1 },
    { "glClearIndex", "c", GLType_GLfloat, "1", nullptr, -1 },
    { "glColor4f", "red", GLType_GLfloat, "1", nullptr, -1 },
    { "glColor4f", "green", GLType_GLfloat, "1", nullptr, -1 },
    { "glColor4f", "blue", GLType_GLfloat, "1", nullptr, -1 },
    { "glColor4f", "alpha", GLType_GLfloat, "1", nullptr, -1 },
    { "glVertex4f", "x", GLType_GLfloat, "1", nullptr, -1 },
    { "glVertex4f", "y", GLType_GLfloat, "1", nullptr, -1 },
    { "glVertex4f", "z", GLType_GLfloat, "1", nullptr, -1 },
    { "glVertex4f", "w", GLType_GLfloat, "1", nullptr, -1 },
    { "glNormal3f", "nx", GLType_GLfloat, "1", nullptr, -1 },
    { "glNormal3f", "ny", GLType_GLfloat, "1", nullptr, -1 },
    { "glNormal3f", "nz", GLType_GLfloat, "1", nullptr, -1 },
    { "glLineStipple", "factor", GLType_GLint, "1", nullptr, -1 },
    { "glLineStipple", "pattern", GLType_GLushort, "1", nullptr, -1 },
    { "glPolygonStipple", "pattern", GLType_GLubytePtr, nullptr, nullptr, -1 },
    { "glPolygonOffset", "factor", GLType_GLfloat, "1", nullptr, -1 },
    { "glPolygonOffset", "units", GLType_GLfloat, "1", nullptr, -1 },
    { "glPixelZoom", "xfactor", GLType_GLfloat, "1", nullptr, -1 },
    { "glPixelZoom", "yfactor", GLType_GLfloat, "1", nullptr, -1 },
    { "glPixelMapfv", "map", GLType_GLenum, nullptr, kPixelMaps, -1 },
    { "glPixelMapfv", "size", GLType_GLint, "1", nullptr, -1 },
    { "glPixelMapfv", "values", GLType_GLfloatPtr, nullptr, nullptr, -1 },
    { "glPixelTransferf", "pname", GLType_GLenum, nullptr, kPixelTransfers, -1 },
    { "glPixelTransferf", "param", GLType_GLfloat, "1", nullptr, -1 },
    { "glReadBuffer", "mode", GLType_GLenum, nullptr, kReadBuffers, -1 },
    { "glTexParameteri", "target", GLType_GLenum, nullptr, "GL_TEXTURE_1D GL_TEXTURE_2D", -1 },
    { "glTexParameteri", "pname", GLType_GLenum, nullptr, "GL_TEXTURE_MIN_FILTER GL_TEXTURE_MAG_FILTER", -1 },
    { "glTexParameteri", "param", GLType_GLenum, nullptr, kFilters, -1 },
    { "glTexParameterf", "target", GLType_GLenum, nullptr, "GL_TEXTURE_1D GL_TEXTURE_2D", -1 },
    { "glTexParameterf", "pname", GLType_GLenum, nullptr, "GL_TEXTURE_MIN_FILTER GL_TEXTURE_MAG_FILTER", -1 },
    { "glTexParameterf", "param", GLType_GLfloat, "1", nullptr, -1 },
    { "glTexEnvi", "target", GLType_GLenum, nullptr, "GL_TEXTURE_ENV", -1 },
    { "glTexEnvi", "pname", GLType_GLenum, nullptr, "GL_TEXTURE_ENV_MODE GL_TEXTURE_ENV_COLOR", -1 },
    { "glTexEnvi", "param", GLType_GLenum, nullptr, "GL_ADD GL_MODULATE GL_DECAL GL_BLEND GL_REPLACE", -1 },
    { "glTexEnvfv", "target", GLType_GLenum, nullptr, "GL_TEXTURE_ENV", -1 },
    { "glTexEnvfv", "pname", GLType_GLenum, nullptr, "GL_TEXTURE_ENV_MODE GL_TEXTURE_ENV_COLOR", -1 },
    { "glTexEnvfv", "params", GLType_GLfloatPtr, "1 1 1 1", nullptr, -1 },
    { "glColorMask", "red", GLType_GLubyte, "1", nullptr, -1 },
    { "glColorMask", "green", GLType_GLubyte, "1", nullptr, -1 },
    { "glColorMask", "blue", GLType_GLubyte, "1", nullptr, -1 },
    { "glColorMask", "alpha", GLType_GLubyte, "1", nullptr, -1 },
    { "glIndexMask", "mask", GLType_GLuint, "1", nullptr, -1 },
    { "glFogi", "pname", GLType_GLenum, nullptr, "GL_FOG_MODE", -1 },
    { "glFogi", "params", GLType_GLenum, nullptr, "GL_LINEAR GL_EXP GL_EXP2", -1 },
    { "glFogfv", "pname", GLType_GLenum, nullptr, "GL_FOG_COLOR", -1 },
    { "glFogfv", "params", GLType_GLfloatPtr, "1 1 1 1", nullptr, -1 },
    { "glFogf", "pname", GLType_GLenum, nullptr, "GL_FOG_DENSITY GL_FOG_START GL_FOG_END GL_FOG_INDEX", -1 },
    { "glFogf", "params", GLType_GLfloat, "1", nullptr, -1 },
    { "glScissor", "x", GLType_GLint, "0", nullptr, -1 },
    { "glScissor", "y", GLType_GLint, "0", nullptr, -1 },
    { "glScissor", "width", GLType_GLint, "1", nullptr, -1 },
    { "glScissor", "height", GLType_GLint, "1", nullptr, -1 },
    { "glPassThrough", "token", GLType_GLfloat, "1", nullptr, -1 },
    { "glSelectBuffer", "size", GLType_GLint, nullptr, nullptr, -1 },
    { "glSelectBuffer", "buffer", GLType_GLuintPtr, nullptr, nullptr, -1 },
    { "glLoadName", "name", GLType_GLuint, "1", nullptr, -1 },
    { "glPushName", "name", GLType_GLuint, "1", nullptr, -1 },
    { "glLogicOp", "mode", GLType_GLenum, nullptr, kLogicOps, -1 },
    { "glBlendFunc", "sfactor", GLType_GLenum, nullptr, kSourceFactors, -1 },
    { "glBlendFunc", "dfactor", GLType_GLenum, nullptr, kDestinationFactors, -1 },
    { "glAlphaFunc", "func", GLType_GLenum, nullptr, kComparisons, -1 },
    { "glAlphaFunc", "ref", GLType_GLclampf, "0", nullptr, -1 },
    { "glDepthFunc", "func", GLType_GLenum, nullptr, kComparisons, -1 },
    { "glBitmap", "width", GLType_GLint, nullptr, nullptr, -1 },
    { "glBitmap", "height", GLType_GLint, nullptr, nullptr, -1 },
    { "glBitmap", "xorig", GLType_GLfloat, nullptr, nullptr, -1 },
    { "glBitmap", "yorig", GLType_GLfloat, nullptr, nullptr, -1 },
    { "glBitmap", "xmove", GLType_GLfloat, nullptr, nullptr, -1 },
    { "glBitmap", "ymove", GLType_GLfloat, nullptr, nullptr, -1 },
    { "glBitmap", "bitmap", GLType_GLubytePtr, nullptr, nullptr, -1 },
    { "glDrawPixels", "width", GLType_GLint, nullptr, nullptr, -1 },
    { "glDrawPixels", "height", GLType_GLint, nullptr, nullptr, -1 },
    { "glDrawPixels", "format", GLType_GLenum, nullptr, kPixelFormats, -1 },
    { "glDrawPixels", "type", GLType_GLenum, nullptr, kPixelTypes, -1 },
    { "glDrawPixels", "bitmap", GLType_GLvoidPtr, nullptr, nullptr, -1 },
    { "glTexImage1D", "target", GLType_GLenum, nullptr, "GL_TEXTURE_1D", -1 },
    { "glTexImage1D", "level", GLType_GLint, "0", nullptr, -1 },
    { "glTexImage1D", "internalFormat", GLType_GLint, "1", nullptr, -1 },
    { "glTexImage1D", "width", GLType_GLint, "4", nullptr, -1 },
    { "glTexImage1D", "border", GLType_GLint, "0", nullptr, -1 },
    { "glTexImage1D", "format", GLType_GLenum, nullptr, kImageFormats, -1 },
    { "glTexImage1D", "type", GLType_GLenum, nullptr, kPixelTypes, -1 },
    { "glTexImage1D", "data", GLType_GLvoidPtr, nullptr, nullptr, -1 },
    { "glTexImage2D", "target", GLType_GLenum, nullptr, "GL_TEXTURE_2D", -1 },
    { "glTexImage2D", "level", GLType_GLint, "0", nullptr, -1 },
    { "glTexImage2D", "internalFormat", GLType_GLint, "1", nullptr, -1 },
    { "glTexImage2D", "width", GLType_GLint, "4", nullptr, -1 },
    { "glTexImage2D", "height", GLType_GLint, "4", nullptr, -1 },
    { "glTexImage2D", "border", GLType_GLint, "0", nullptr, -1 },
    { "glTexImage2D", "format", GLType_GLenum, nullptr, kImageFormats, -1 },
    { "glTexImage2D", "type", GLType_GLenum, nullptr, kPixelTypes, -1 },
    { "glTexImage2D", "data", GLType_GLvoidPtr, nullptr, nullptr, -1 },
    { "glTexSubImage1D", "target", GLType_GLenum, nullptr, "GL_TEXTURE_1D", -1 },
    { "glTexSubImage1D", "level", GLType_GLint, "0", nullptr, -1 },
    { "glTexSubImage1D", "xoffset", GLType_GLint, "0", nullptr, -1 },
    { "glTexSubImage1D", "width", GLType_GLint, "4", nullptr, -1 },
    { "glTexSubImage1D", "format", GLType_GLenum, nullptr, kImageFormats, -1 },
    { "glTexSubImage1D", "type", GLType_GLenum, nullptr, kPixelTypes, -1 },
    { "glTexSubImage1D", "data", GLType_GLvoidPtr, nullptr, nullptr, -1 },
    { "glTexSubImage2D", "target", GLType_GLenum, nullptr, "GL_TEXTURE_2D", -1 },
    { "glTexSubImage2D", "level", GLType_GLint, "0", nullptr, -1 },
    { "glTexSubImage2D", "xoffset", GLType_GLint, "0", nullptr, -1 },
    { "glTexSubImage2D", "yoffset", GLType_GLint, "0", nullptr, -1 },
    { "glTexSubImage2D", "width", GLType_GLint, "4", nullptr, -1 },
    { "glTexSubImage2D", "height", GLType_GLint, "4", nullptr, -1 },
    { "glTexSubImage2D", "format", GLType_GLenum, nullptr, kImageFormats, -1 },
    { "glTexSubImage2D", "type", GLType_GLenum, nullptr, kPixelTypes, -1 },
    { "glTexSubImage2D", "data", GLType_GLvoidPtr, nullptr, nullptr, -1 },
    { "glCopyTexImage1D", "target", GLType_GLenum, nullptr, "GL_TEXTURE_1D", -1 },
    { "glCopyTexImage1D", "level", GLType_GLint, "0", nullptr, -1 },
    { "glCopyTexImage1D", "internalFormat", GLType_GLint, "1", nullptr, -1 },
    { "glCopyTexImage1D", "x", GLType_GLint, "0", nullptr, -1 },
    { "glCopyTexImage1D", "y", GLType_GLint, "0", nullptr, -1 },
    { "glCopyTexImage1D", "width", GLType_GLint, "4", nullptr, -1 },
    { "glCopyTexImage1D", "border", GLType_GLint, "0", nullptr, -1 },
    { "glCopyTexImage2D", "target", GLType_GLenum, nullptr, "GL_TEXTURE_2D", -1 },
    { "glCopyTexImage2D", "level", GLType_GLint, "0", nullptr, -1 },
    { "glCopyTexImage2D", "internalFormat", GLType_GLint, "1", nullptr, -1 },
    { "glCopyTexImage2D", "x", GLType_GLint, "0", nullptr, -1 },
    { "glCopyTexImage2D", "y", GLType_GLint, "0", nullptr, -1 },
    { "glCopyTexImage2D", "width", GLType_GLint, "4", nullptr, -1 },
    { "glCopyTexImage2D", "height", GLType_GLint, "4", nullptr, -1 },
    { "glCopyTexImage2D", "border", GLType_GLint, "0", nullptr, -1 },
    { "glCopyTexSubImage1D", "target", GLType_GLenum, nullptr, "GL_TEXTURE_1D", -1 },
    { "glCopyTexSubImage1D", "level", GLType_GLint, "0", nullptr, -1 },
    { "glCopyTexSubImage1D", "xoffset", GLType_GLint, "1", nullptr, -1 },
    { "glCopyTexSubImage1D", "x", GLType_GLint, "0", nullptr, -1 },
    { "glCopyTexSubImage1D", "y", GLType_GLint, "0", nullptr, -1 },
    { "glCopyTexSubImage1D", "width", GLType_GLint, "4", nullptr, -1 },
    { "glCopyTexSubImage2D", "target", GLType_GLenum, nullptr, "GL_TEXTURE_2D", -1 },
    { "glCopyTexSubImage2D", "level", GLType_GLint, "0", nullptr, -1 },
    { "glCopyTexSubImage2D", "xoffset", GLType_GLint, "0", nullptr, -1 },
    { "glCopyTexSubImage2D", "yoffset", GLType_GLint, "0", nullptr, -1 },
    { "glCopyTexSubImage2D", "x", GLType_GLint, "0", nullptr, -1 },
    { "glCopyTexSubImage2D", "y", GLType_GLint, "0", nullptr, -1 },
    { "glCopyTexSubImage2D", "width", GLType_GLint, "4", nullptr, -1 },
    { "glCopyTexSubImage2D", "height", GLType_GLint, "4", nullptr, -1 },
};

// The parameter rows of one function, in their order.
std::vector<const ParamFacts*> ParamsOf(const char* function)
{
    std::vector<const ParamFacts*> params;
    // Scans the whole table for each function and compares names as strings.
    for (const ParamFacts& param : kParams)
        if (std::string(param.function) == function)
            params.push_back(&param);
    return params;
}

void CheckParam(OpenGLParamDefinition* definition, const ParamFacts& expected)
{
    SCOPED_TRACE(expected.name);
    // An ASSERT in this helper returns only from the helper; the caller goes on to the next
    // parameter.
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->GetName().toStdString(), expected.name);
    EXPECT_EQ(definition->GetType(), expected.type);
    EXPECT_EQ(definition->GetSize(), expected.size);
    const GLValue* value = definition->GetDefaultValue();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetType(), expected.type);
    // An empty default must be invalid, and a default with text must be valid and print exactly as
    // that text.
    EXPECT_EQ(value->IsValid(), expected.defaultText != nullptr);
    if (expected.defaultText) {
        EXPECT_EQ(value->ToString().toStdString(), expected.defaultText);
    }
    DefineSet* allowed = definition->GetAllowedConstants();
    // An absent list must be absent, and a present one must give exactly the names in order; an
    // absent list compares as the empty text.
    EXPECT_EQ(allowed != nullptr, expected.allowed != nullptr);
    QStringList names;
    if (allowed)
        allowed->GetNames(names);
    EXPECT_EQ(names.join(' ').toStdString(), expected.allowed ? expected.allowed : "");
}

} // namespace

TEST(FunctionDescriptors, EveryDescriptorHoldsTheNamesTypesParametersAndAttributesOfItsFunction)
{
    // The table must have one entry per catalogued function before any entry is checked.
    ASSERT_EQ(std::size(kFunctions), size_t(OpenGLFunctionCount));
    size_t params = 0;
    for (const FunctionFacts& expected : kFunctions) {
        SCOPED_TRACE(expected.name);
        // Looked up by id, so the table also checks that each id answers the function of that
        // name.
        OpenGLFunction* f = OpenGLFunctionRegistry::GetInstance()->GetFunction(expected.id);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetName().toStdString(), expected.name);
        EXPECT_EQ(f->GetBaseName().toStdString(), expected.baseName);
        EXPECT_EQ(f->GetReturnType(), expected.returnType);
        EXPECT_EQ(f->GetValueType(), expected.valueType);
        // The attribute map's keys are its attribute ids.
        const QList<int> keys = f->GetAttributes()->keys();
        EXPECT_EQ(std::set<int>(keys.begin(), keys.end()), Ids(expected.attributes));
        const std::vector<const ParamFacts*> rows = ParamsOf(expected.name);
        // The parameter count must match before each definition is compared with its row in order.
        ASSERT_EQ(f->GetParamCount(), int(rows.size()));
        for (int i = 0; i < f->GetParamCount(); ++i)
            CheckParam(f->GetParamDefinition(i), *rows[size_t(i)]);
        params += rows.size();
    }
    // Summing the rows matched per function and comparing the sum with the table size catches a
    // row whose function is not in the table.
    EXPECT_EQ(params, std::size(kParams)) << "a parameter row names no function of the catalogue";
}

TEST(FunctionDescriptors, AGetErrorCallsResultIsAnEmptyGLenumUntilTheCallRunsAndCallsKeepTheirOwnArguments)
{
    std::unique_ptr<OpenGLCall> error = MakeCall("glGetError", {});
    ASSERT_NE(error, nullptr);
    // Before Execute the call already holds a return value of type GLenum, but the value is not
    // yet valid.
    const GLValue* result = error->GetReturnValue();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetType(), int(GLType_GLenum));
    EXPECT_FALSE(result->IsValid());
    std::unique_ptr<OpenGLCall> points = MakeCall("glBegin", { "GL_POINTS" });
    std::unique_ptr<OpenGLCall> lines = MakeCall("glBegin", { "GL_LINES" });
    ASSERT_NE(points, nullptr);
    ASSERT_NE(lines, nullptr);
    // Two calls of one function share the function object yet keep their own parameter values;
    // GetParam past the last parameter answers null.
    EXPECT_EQ(points->GetFunction(), lines->GetFunction());
    EXPECT_EQ(points->GetParam(0)->ToString(), QStringLiteral("GL_POINTS"));
    EXPECT_EQ(lines->GetParam(0)->ToString(), QStringLiteral("GL_LINES"));
    EXPECT_EQ(points->GetParam(1), nullptr);
}

TEST(PixelStorage, ByteCountsFollowTheFormatTheTypeAndTheRowsPaddedToFourBytesButTheLast)
{
    const struct
    {
        GLint width, height;
        GLenum format, type;
        long long bytes;
    } rectangles[] = {
        { 1, 1, GL_RGB, GL_UNSIGNED_BYTE, 3 },
        { 2, 2, GL_RGB, GL_UNSIGNED_BYTE, 8 + 6 },
        { 4, 2, GL_RGB, GL_UNSIGNED_BYTE, 12 + 12 },
        { 3, 3, GL_LUMINANCE, GL_UNSIGNED_BYTE, 4 + 4 + 3 },
        { 3, 2, GL_LUMINANCE_ALPHA, GL_UNSIGNED_SHORT, 12 + 12 },
        { 2, 2, GL_RGBA, GL_FLOAT, 64 },
        { 5, 1, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 20 },
        { 3, 1, GL_ALPHA, GL_INT, 12 },
        { 3, 2, GL_BGR, GL_BYTE, 12 + 9 },
        { 2, 1, GL_BGRA, GL_UNSIGNED_BYTE, 8 },
        // One bit per component where a colour format is given with GL_BITMAP.
        { 3, 1, GL_RGB, GL_BITMAP, 2 },
        // A packed pixel is one element whatever the format.
        { 3, 1, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 6 },
        { 3, 2, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 8 + 6 },
        { 2, 2, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 8 },
        { 3, 2, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 8 + 6 },
        { 2, 2, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, 16 },
        { 3, 2, GL_RGB, GL_UNSIGNED_BYTE_3_3_2, 4 + 3 },
        { 1, 1, 0, GL_BITMAP, MaxPixelGroupBytes },
        // An empty rectangle reads nothing; a huge one is counted without overflow.
        { 0, 5, GL_RGBA, GL_FLOAT, 0 },
        { 5, 0, GL_RGBA, GL_FLOAT, 0 },
        { -1, 4, GL_RGBA, GL_FLOAT, 0 },
        { 4, -1, GL_RGBA, GL_FLOAT, 0 },
        { INT_MAX, 1, GL_RGBA, GL_FLOAT, 16LL * INT_MAX },
        { INT_MAX, 2, GL_RGBA, GL_UNSIGNED_BYTE, 2 * 4LL * INT_MAX },
    };
    // Rows are padded to four bytes but the last: 2 x 2 RGB bytes are rows of 6, so 8 + 6; 3 x 2
    // GL_BGR bytes are 12 + 9; 3 x 2 GL_UNSIGNED_BYTE_3_3_2 pixels are 3 bytes a row, 4 + 3.
    // GL_RGB with GL_BITMAP takes nine bits, 2 bytes, and format 0 is unknown and counts
    // MaxPixelGroupBytes.
    for (const auto& c : rectangles) {
        const long long bytes = PixelRectangleBytes(c.width, c.height, c.format, c.type);
        EXPECT_EQ(bytes, c.bytes) << c.width << " x " << c.height << " 0x" << std::hex << c.format << " 0x" << c.type;
    }
    // A row of bits takes whole bytes: 1 or 8 bits take one and 9 take two. Rows of 32 bits are
    // four bytes and need no padding, so 32 x 4 is 16.
    const long long bitmaps[][3] = {
        { 1, 1, 1 },         // width, height, bytes
        { 8, 1, 1 },         // a full byte
        { 9, 1, 2 },         // a bit past it
        { 9, 3, 4 + 4 + 2 }, // rows padded to four bytes but the last
        { 16, 2, 4 + 2 },    // two bytes a row
        { 32, 4, 16 },       // rows that need no padding
    };
    for (const auto& c : bitmaps) {
        const long long bytes = BitmapBytes(GLint(c[0]), GLint(c[1]));
        EXPECT_EQ(bytes, c[2]) << c[0] << " x " << c[1];
    }
    // Each enum goes through all three classifiers; an enum outside a classifier's group answers 0
    // there.
    const struct
    {
        GLenum value;
        int components, typeBytes, packedBytes;
    } enums[] = {
        { GL_TEXTURE_2D, 0, 0, 0 },           // neither a format nor a type
        { GL_BITMAP, 0, 0, 0 },               // bit-packed
        { GL_UNSIGNED_SHORT, 0, 2, 0 },       // a type of components
        { GL_UNSIGNED_SHORT_5_6_5, 0, 0, 2 }, // a packed type
        { GL_LUMINANCE_ALPHA, 2, 0, 0 },      // a format
    };
    for (const auto& c : enums) {
        SCOPED_TRACE(c.value);
        const int components = PixelFormatComponents(c.value);
        EXPECT_EQ(components, c.components);
        const int typeBytes = PixelTypeBytes(c.value);
        EXPECT_EQ(typeBytes, c.typeBytes);
        const int packedBytes = PackedPixelBytes(c.value);
        EXPECT_EQ(packedBytes, c.packedBytes);
    }
}

TEST(PixelStorage, SpansEndWithinGLintAndParameterArraysAreCountedByName)
{
    const struct
    {
        GLint start, length;
        bool fits;
    } spans[] = {
        { 0, 4, true },              // start, length, whether it fits
        { -3, 4, true },             // from below zero
        { 4, -4, true },             // a negative length is OpenGL's error
        { INT_MAX - 4, 4, true },    // the far end at the largest GLint
        { INT_MAX - 3, 4, false },   // one beyond
        { INT_MAX, INT_MAX, false }, // far beyond
        { -INT_MAX, 0, true },       // the smallest start whose negation fits
        { INT_MIN, 4, false },       // its negation does not fit
        { -INT_MAX, -1, false },     // the far end below it
    };
    // The cases mark the edges. A far end of INT_MAX fits and INT_MAX + 1 does not; at the low
    // end, neither the start nor the far end may fall below -INT_MAX, so INT_MIN fails either way,
    // while a negative length alone fits.
    for (const auto& c : spans) {
        const bool fits = SpanFitsGLint(c.start, c.length);
        EXPECT_EQ(fits, c.fits) << c.start << " + " << c.length;
    }
    // Either span past INT_MAX makes the rectangle not fit: INT_MAX with 4 in the second and
    // fourth arguments, or INT_MAX with 3 in the first and third.
    const bool inside = RectangleFitsGLint(1, 2, 3, 4);
    EXPECT_TRUE(inside);
    const bool tooHigh = RectangleFitsGLint(1, INT_MAX, 3, 4);
    EXPECT_FALSE(tooHigh);
    const bool tooFarRight = RectangleFitsGLint(INT_MAX, 1, 3, 4);
    EXPECT_FALSE(tooFarRight);
    const int maps[][2] = {
        { -3, 0 },    // size, values read
        { 0, 0 },     // no entry
        { 256, 256 }, // one value an entry
    };
    // Negative sizes read nothing, and a map reads one value per entry.
    for (const auto& c : maps) {
        const int values = PixelMapValueCount(c[0]);
        EXPECT_EQ(values, c[1]) << c[0];
    }
    const struct
    {
        int (*count)(GLenum);
        GLenum pname;
        int values;
    } parameters[] = {
        { TexEnvValueCount, GL_TEXTURE_ENV_COLOR, 4 },
        { TexEnvValueCount, GL_TEXTURE_ENV_MODE, 1 },
        // A name this program does not know is counted as the most that any name reads.
        { TexEnvValueCount, GL_TEXTURE_2D, MaxParameterValues },
        { TexGenValueCount, GL_TEXTURE_GEN_MODE, 1 },
        { TexGenValueCount, GL_OBJECT_PLANE, 4 },
        { TexGenValueCount, GL_EYE_PLANE, 4 },
        { TexGenValueCount, 0, MaxParameterValues },
    };
    // Each count function answers how many values its parameter name reads, and MaxParameterValues
    // for any name it does not know, 0 included.
    for (const auto& c : parameters) {
        const int values = c.count(c.pname);
        EXPECT_EQ(values, c.values) << "0x" << std::hex << c.pname;
    }
}
