// Every function run with hostile arguments made from its parameter definitions: nothing may crash,
// swallow a pending error or skip its read-back. An array shorter than OpenGL reads never reaches it.

#include <climits>
#include <functional>
#include <limits>

#include "FunctionTestSupport.h"

using namespace FunctionTest;

namespace {

// Each Maker builds a fresh parameter value on every call, so every Run gets its own objects, and
// Make can delete them when no call is formed.
typedef std::function<OpenGLParamValue*()> Maker;

// Builds OpenGLCall objects from each registered function's parameter definitions, swaps one
// argument at a time for an edge case, and checks errors and attribute refreshes after each
// execution.
class HostileArguments : public FunctionCallTest
{
protected:
    // A variable that outlives every call: count elements of 1, or no value.
    SymbolicValue* Array(int type, int count)
    {
        // A GLvoidPtr parameter gets a byte array. A count of 4096 fills 4096 elements with "1", 0
        // gives an empty array, and a negative count leaves the value unset.
        GLValue* value = new GLValue(GLType(type == GLType_GLvoidPtr ? GLType_GLubytePtr : type));
        if (count >= 0)
            value->FromString(Repeat("1", count));
        // The name takes the vector's current size, so it never repeats (hostile0, hostile1, ...).
        // Ownership stays in m_Variables because Makers keep only raw pointers.
        m_Variables.emplace_back(new SymbolicValue(QString("hostile%1").arg(m_Variables.size()), value));
        return m_Variables.back().get();
    }

    // A scalar of the parameter's type by the typed constructor; the numbers tried per type.
    static Maker Numeric(OpenGLParamDefinition* d, double n)
    {
        // The type is read when the Maker runs, and n is converted to that type's C type before it
        // is wrapped.
        return [d, n]() -> OpenGLParamValue* {
            const GLType t = GLType(d->GetType());
            GLValue* v = nullptr;
            switch (t) {
            case GLType_GLenum: case GLType_GLbitfield: case GLType_GLuint: v = new GLValue(GLuint(n), t); break;
            case GLType_GLboolean: case GLType_GLubyte: v = new GLValue(GLubyte(n), t); break;
            case GLType_GLbyte: v = new GLValue(GLbyte(n)); break;
            case GLType_GLshort: v = new GLValue(GLshort(n)); break;
            case GLType_GLushort: v = new GLValue(GLushort(n)); break;
            case GLType_GLint: v = new GLValue(GLint(n)); break;
            case GLType_GLfloat: v = new GLValue(GLfloat(n)); break;
            case GLType_GLclampf: v = new GLValue(GLclampf(n), 0); break;
            // Any type without a typed constructor, such as a double, gets an empty GLValue and
            // then takes n through SetGLdouble.
            default: v = new GLValue(t); v->SetGLdouble(n);
            }
            return OpenGLParamValue::CreateNumeric(d, v);
        };
    }
    // Each list holds the type's limits plus zero, and for float and double types also infinity
    // and NaN; e.g. 4294967295 is the largest GLuint.
    static std::vector<double> Numbers(int type)
    {
        const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
        switch (type) {
        case GLType_GLenum: case GLType_GLbitfield: case GLType_GLuint: return { 0, 4294967295.0, 32768 };
        case GLType_GLboolean: case GLType_GLubyte: return { 0, 1, 2, 255 };
        case GLType_GLbyte: return { -128, 0, 127 };
        case GLType_GLshort: case GLType_GLushort: return { -32768, 0, 32767, 65535 };
        case GLType_GLint: return { 0, -1, double(INT_MIN), double(INT_MAX), 65536 };
        // 1e38 still fits in a GLfloat; only infinity goes beyond the range.
        case GLType_GLfloat: case GLType_GLclampf: return { 0, -1, 1e38, -1e38, inf, nan };
        default: return { 0, -1, 1e300, -1e300, inf, nan };
        }
    }
    static Maker Define(OpenGLParamDefinition* d, const QString& name)
    {
        // The constant is looked up by name each time the Maker runs, so a name that is not
        // defined gives a null value, and Make then rejects the whole call.
        return [d, name] { return OpenGLParamValue::CreateDefine(d, OpenGLDefines::GetInstance()->GetValue(name)); };
    }
    static Maker Variable(OpenGLParamDefinition* d, SymbolicValue* v) { return [d, v] { return OpenGLParamValue::CreateVariable(d, v); }; }
    // A parameter with no allowed-constant set gives an empty list, which leads to the numeric or
    // array baseline.
    static QStringList Allowed(OpenGLParamDefinition* d)
    {
        QStringList allowed;
        if (d->GetAllowedConstants())
            d->GetAllowedConstants()->GetNames(allowed);
        return allowed;
    }

    // The first allowed constant, a variable of 4096 elements, or 1 (0 for an enum).
    Maker Baseline(OpenGLParamDefinition* d)
    {
        // Baseline values are chosen to be accepted, so a failing variant points to the one
        // parameter that was changed.
        const QStringList allowed = Allowed(d);
        if (!allowed.isEmpty())
            return Define(d, allowed.first());
        if (IsArrayGLType(d->GetType()))
            return Variable(d, Array(d->GetType(), 4096));
        return Numeric(d, d->GetType() == GLType_GLenum || d->GetType() == GLType_GLbitfield ? 0 : 1);
    }

    // Returns labelled alternatives for one parameter: every allowed constant, then edge cases
    // that depend on the type, and last a value that was never set.
    std::vector<std::pair<std::string, Maker>> Variants(OpenGLParamDefinition* d)
    {
        const int type = d->GetType();
        std::vector<std::pair<std::string, Maker>> variants;
        const QStringList allowed = Allowed(d);
        for (const QString& name : allowed)
            variants.push_back({ name.toStdString(), Define(d, name) });
        if (type == GLType_GLenum || type == GLType_GLbitfield) {
            // Only the first candidate that resolves to a value and is not allowed is added, and
            // the loop stops there. The probe object is freed at once.
            for (const char* outside : { "GL_CURRENT_BIT", "GL_DEPTH_BUFFER_BIT", "GL_FOG", "GL_LIGHT0", "GL_TEXTURE_2D" }) {
                std::unique_ptr<OpenGLParamValue> probe(Define(d, outside)());
                if (probe && !allowed.contains(outside)) {
                    variants.push_back({ std::string("outside ") + outside, Define(d, outside) });
                    break;
                }
            }
            // An OR of two GLenum numbers gives no value at all.
            auto number = [d](GLuint n) { return [d, n] { return OpenGLParamValue::CreateNumeric(d, new GLValue(n, GLType_GLenum)); }; };
            // The two operands are plain numbers 1 and 2, not named constants.
            variants.push_back({ "OR without value", [d, number] { return new OpenGLParamExprOr(d, number(1)(), number(2)()); } });
            // Needs two distinct allowed names to OR a real pair of bits, e.g. the first and last
            // of the list.
            if (type == GLType_GLbitfield && allowed.size() >= 2)
                variants.push_back({ "OR of bits", [d, allowed] { return new OpenGLParamExprOr(d, Define(d, allowed.first())(), Define(d, allowed.last())()); } });
        }
        if (IsArrayGLType(type)) {
            // Empty, single-element and unset arrays; none can hold what most array parameters
            // read.
            for (int count : { 0, 1, -1 })
                variants.push_back({ "array of " + std::to_string(count), Variable(d, Array(type, count)) });
            // A void pointer also gets data of a type other than bytes.
            if (type == GLType_GLvoidPtr)
                variants.push_back({ "one float", Variable(d, Array(GLType_GLfloatPtr, 1)) });
        } else {
            for (double v : Numbers(type))
                variants.push_back({ "number " + std::to_string(v), Numeric(d, v) });
        }
        // The GLValue has its type but no content.
        variants.push_back({ "value not valid", [d] { return OpenGLParamValue::CreateNumeric(d, new GLValue(GLType(d->GetType()))); } });
        return variants;
    }

    // Every Maker is invoked anew. If any one returns null, or CreateCall fails, all the arguments
    // built so far are deleted and null is returned.
    static std::unique_ptr<OpenGLCall> Make(OpenGLFunction* f, const std::vector<Maker>& makers)
    {
        QVector<OpenGLParamValue*> args;
        for (const Maker& make : makers)
            args << make();
        OpenGLCall* call = args.contains(nullptr) ? nullptr : f->CreateCall(args);
        if (!call)
            qDeleteAll(args);
        return std::unique_ptr<OpenGLCall>(call);
    }

    // Runs one call twice with an error pending, which must stay (but for
    // glGetError), then once between glBegin and glEnd.
    void Run(OpenGLFunction* f, const std::vector<Maker>& makers, const std::string& label, bool insideToo)
    {
        std::unique_ptr<OpenGLCall> call = Make(f, makers);
        ASSERT_NE(call, nullptr) << label;
        StateTest::DrainGLErrors();
        glEnable(0); // leaves GL_INVALID_ENUM pending
        // The refresh set is cleared first, so Refreshed(false) then shows only what this single
        // Execute refreshed; it must equal the function's own attribute keys, apart from ids 22
        // and 38.
        MarkAllAttributes();
        call->Execute();
        const QList<int> keys = f->GetAttributes()->keys();
        EXPECT_TRUE(f->GetId() == 22 || f->GetId() == 38 || Refreshed(false) == std::set<int>(keys.begin(), keys.end())) << label;
        // Executing a second time checks that a repeated call still leaves the pending
        // GL_INVALID_ENUM in place.
        call->Execute();
        glEnd(); // closes a primitive that the call may have begun
        EXPECT_TRUE(f->GetId() == 57 || glGetError() == GL_INVALID_ENUM) << label;
        if (insideToo) {
            MarkAllAttributes();
            // The inside-glBegin flag is set only around this Execute and cleared right after, so
            // later calls run outside; in that state nothing may be refreshed in either mode.
            StateMachine::GetInstance()->SetInsideBeginEnd(true);
            call->Execute();
            StateMachine::GetInstance()->SetInsideBeginEnd(false);
            glEnd();
            EXPECT_TRUE(Refreshed(false).empty() && Refreshed(true).empty()) << label << " between glBegin and glEnd";
        }
        // Undo what would make a later call run long: maps, render modes, zoom.
        for (GLenum map : { GL_MAP1_VERTEX_3, GL_MAP1_VERTEX_4 })
            glDisable(map);
        glRenderMode(GL_RENDER);
        glPixelZoom(1, 1);
        StateTest::DrainGLErrors();
    }

    // Ids run from first to last, both included. Each function runs once with baseline arguments,
    // between glBegin and glEnd too, and once per variant of each parameter.
    void RunFunctions(int first, int last)
    {
        for (int id = first; id <= last; ++id) {
            OpenGLFunction* f = OpenGLFunctionRegistry::GetInstance()->GetFunction(id);
            const std::string name = f->GetName().toStdString();
            std::vector<Maker> baseline;
            for (int i = 0; i < f->GetParamCount(); ++i)
                baseline.push_back(Baseline(f->GetParamDefinition(i)));
            Run(f, baseline, name + " baseline", true);
            for (int i = 0; i < f->GetParamCount(); ++i) {
                // Only parameter i is replaced; e.g. for three parameters and i = 1 the call gets
                // {baseline0, variant, baseline2}.
                for (const auto& [label, make] : Variants(f->GetParamDefinition(i))) {
                    std::vector<Maker> makers = baseline;
                    makers[size_t(i)] = make;
                    Run(f, makers, name + " " + f->GetParamDefinition(i)->GetName().toStdString() + ": " + label, false);
                }
            }
        }
    }

    // Keeps every array variable alive until the fixture is destroyed, because calls and Makers
    // refer to them by pointer.
    std::vector<std::unique_ptr<SymbolicValue>> m_Variables;
};

} // namespace

// The ids are split over three tests, together 0 to 94.
TEST_F(HostileArguments, FunctionsZeroToThirtyOne) { RunFunctions(0, 31); }
TEST_F(HostileArguments, FunctionsThirtyTwoToSixtyThree) { RunFunctions(32, 63); }
TEST_F(HostileArguments, FunctionsSixtyFourToNinetyFour) { RunFunctions(64, 94); }

TEST_F(HostileArguments, ArraysShorterThanOpenGLReadsNeverReachIt)
{
    // 64 bytes hold a 4x4 RGBA texture, so the texture probe reads back a known image.
    const std::vector<GLubyte> zeros(64, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
    PrepareDrawing();
    // What the call sets, read back as numbers.
    typedef std::function<std::vector<double>()> Probe;
    // 16 zeroed floats cover every state read here, and entries a query does not write keep their
    // zero.
    auto floats = [](std::function<void(GLfloat*)> query) { return [query] { GLfloat v[16] = {}; query(v); return std::vector<double>(v, v + 16); }; };
    auto state = [floats](GLenum pname) { return floats([pname](GLfloat* v) { glGetFloatv(pname, v); }); };
    const Probe texture = [] { std::vector<GLubyte> v(64); glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, v.data()); return std::vector<double>(v.begin(), v.end()); };
    const Probe pixels = [] { std::vector<GLubyte> v(16); glReadPixels(0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, v.data()); return std::vector<double>(v.begin(), v.end()); };
    // "$" stands for the array variable of the type, of which OpenGL reads needed elements.
    const struct { const char* function; QStringList args; GLType type; int needed; const char* element; Probe probe; } cases[] = {
        { "glColor4fv", { "$" }, GLType_GLfloatPtr, 4, "0.5", state(GL_CURRENT_COLOR) },
        { "glLightfv", { "GL_LIGHT5", "GL_SPOT_DIRECTION", "$" }, GLType_GLfloatPtr, 3, "0.5",
            floats([](GLfloat* v) { glGetLightfv(GL_LIGHT5, GL_SPOT_DIRECTION, v); }) },
        { "glPixelMapfv", { "GL_PIXEL_MAP_G_TO_G", "4", "$" }, GLType_GLfloatPtr, 4, "0.5", state(GL_PIXEL_MAP_G_TO_G_SIZE) },
        { "glSelectBuffer", { "8", "$" }, GLType_GLuintPtr, 8, "0", state(GL_SELECTION_BUFFER_SIZE) },
        // Control points: (order - 1) strides and the components of one point.
        { "glMap1d", { "GL_MAP1_VERTEX_3", "0", "1", "4", "4", "$" }, GLType_GLdoublePtr, 15, "2",
            [] { GLint v = 0; glGetMapiv(GL_MAP1_VERTEX_3, GL_ORDER, &v); return std::vector<double>({ double(v) }); } },
        // Pixel rectangles: rows start on four bytes, the last needs no padding; bytes are counted, not elements.
        { "glDrawPixels", { "2", "1", "GL_RGBA", "GL_UNSIGNED_BYTE", "$" }, GLType_GLfloatPtr, 2, "1", pixels },
        { "glBitmap", { "16", "2", "0", "0", "1", "0", "$" }, GLType_GLubytePtr, 6, "255", state(GL_CURRENT_RASTER_POSITION) },
        { "glTexImage2D", { "GL_TEXTURE_2D", "0", "3", "2", "2", "0", "GL_RGB", "GL_UNSIGNED_SHORT_5_6_5", "$" }, GLType_GLubytePtr, 8, "255", texture },
    };
    // Each case gets its own variable name, array0, array1 and so on, so no case reuses another's
    // value.
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.function) + "(" + c.args.join(", ").toStdString() + ")");
        const QString name = QString("array%1").arg(serial++);
        QStringList args = c.args;
        args.replaceInStrings("$", name);
        // First one element short, then exactly the needed count; e.g. glMap1d with order 4 and
        // stride 4 for VERTEX_3 needs (4 - 1) * 4 + 3 = 15.
        for (int elements : { c.needed - 1, c.needed }) {
            PrepareDrawing();
            const std::vector<double> before = c.probe();
            GLValue* value = new GLValue(c.type);
            ASSERT_TRUE(value->FromString(Repeat(c.element, elements)));
            // The short array is added first, so the full one later replaces the value under that
            // same name.
            if (elements < c.needed)
                AddValue(qPrintable(name), value);
            else
                UserVariableList::GetInstance()->SetValueByName(name, value);
            // Neither length may raise a GL error: the short array must be rejected before OpenGL
            // is called.
            EXPECT_EQ(ErrorOf(c.function, args), GLenum(GL_NO_ERROR)) << elements << " elements";
            // State must stay the same exactly when the array is short; the full array must change
            // what the probe reads.
            EXPECT_EQ(c.probe() == before, elements < c.needed) << elements << " elements";
        }
    }
}
