// Every supported function run with hostile arguments: each allowed
// constant, a constant of the right type outside the allowed list, zero,
// negative and huge numbers, values that are not valid, ORs that give no
// value, and array variables that are empty, one element long or hold no
// array at all. The cases come from each descriptor's own parameter
// definitions. Nothing may crash or trip a sanitizer, no call may swallow an
// OpenGL error that the calls model's error check is to find, and every call
// reads back the attributes of its function whether OpenGL ran or not, but
// none between glBegin and glEnd.
// Then, for each kind of array argument, an array one element shorter than
// OpenGL reads never reaches OpenGL, and one of the full length does.

#include <climits>
#include <functional>
#include <limits>

#include "FunctionTestSupport.h"

using namespace FunctionTest;

namespace {

typedef std::function<OpenGLParamValue*()> ArgumentMaker;

struct Variant
{
    std::string label;
    ArgumentMaker make;
};

// The variables that array arguments name; they outlive every call.
class VariablePool
{
public:
    // A valid array of the type with count elements of value 1.
    SymbolicValue* Array(GLType type, int count)
    {
        GLValue* value = new GLValue(type);
        value->FromString(Repeat("1", count));
        return Keep(value);
    }

    // A variable of the type that was never given a value.
    SymbolicValue* Unset(GLType type) { return Keep(new GLValue(type)); }

private:
    SymbolicValue* Keep(GLValue* value)
    {
        m_Variables.emplace_back(new SymbolicValue(QStringLiteral("hostile%1").arg(m_Variables.size()), value));
        return m_Variables.back().get();
    }

    std::vector<std::unique_ptr<SymbolicValue>> m_Variables;
};

SymbolicValue* Constant(const QString& name)
{
    return OpenGLDefines::GetInstance()->GetValue(name);
}

QStringList AllowedNames(OpenGLParamDefinition* definition)
{
    QStringList names;
    if (definition->GetAllowedConstants())
        definition->GetAllowedConstants()->GetNames(names);
    return names;
}

// A scalar of the parameter's type, made by the typed constructor.
GLValue* Scalar(int type, double number)
{
    switch (type) {
    case GLType_GLenum:
    case GLType_GLbitfield:
    case GLType_GLuint: return new GLValue(GLuint(number), type);
    case GLType_GLboolean:
    case GLType_GLubyte: return new GLValue(GLubyte(number), type);
    case GLType_GLbyte: return new GLValue(GLbyte(number));
    case GLType_GLshort: return new GLValue(GLshort(number));
    case GLType_GLushort: return new GLValue(GLushort(number));
    case GLType_GLint: return new GLValue(GLint(number));
    case GLType_GLfloat: return new GLValue(GLfloat(number));
    case GLType_GLclampf: return new GLValue(GLclampf(number), 0);
    default: {
        GLValue* value = new GLValue(GLType(type));
        value->SetGLdouble(number);
        return value;
    }
    }
}

ArgumentMaker Numeric(OpenGLParamDefinition* definition, double number)
{
    return [definition, number]() { return OpenGLParamValue::CreateNumeric(definition, Scalar(definition->GetType(), number)); };
}

ArgumentMaker Define(OpenGLParamDefinition* definition, const QString& name)
{
    return [definition, name]() { return OpenGLParamValue::CreateDefine(definition, Constant(name)); };
}

ArgumentMaker Variable(OpenGLParamDefinition* definition, SymbolicValue* variable)
{
    return [definition, variable]() { return OpenGLParamValue::CreateVariable(definition, variable); };
}

ArgumentMaker Or(OpenGLParamDefinition* definition, ArgumentMaker left, ArgumentMaker right)
{
    return [=]() { return static_cast<OpenGLParamValue*>(new OpenGLParamExprOr(definition, left(), right())); };
}

// The element type of the arrays that stand for a parameter.
GLType ArrayType(int parameterType)
{
    return parameterType == GLType_GLvoidPtr ? GLType_GLubytePtr : GLType(parameterType);
}

// An argument that every function takes without complaint as far as it can:
// the first allowed constant, 1, or a variable of 4096 elements.
ArgumentMaker Baseline(OpenGLParamDefinition* definition, VariablePool& pool)
{
    const int type = definition->GetType();
    const QStringList allowed = AllowedNames(definition);
    if (!allowed.isEmpty())
        return Define(definition, allowed.first());
    if (IsArrayGLType(type))
        return Variable(definition, pool.Array(ArrayType(type), 4096));
    return Numeric(definition, type == GLType_GLenum || type == GLType_GLbitfield ? 0 : 1);
}

// A constant of the parameter's type that its allowed list lacks.
QString OutsideConstant(OpenGLParamDefinition* definition)
{
    const QStringList allowed = AllowedNames(definition);
    const QStringList candidates = definition->GetType() == GLType_GLbitfield
        ? QStringList { "GL_CURRENT_BIT", "GL_COLOR_BUFFER_BIT", "GL_DEPTH_BUFFER_BIT" }
        : QStringList { "GL_FOG", "GL_LIGHT0", "GL_TEXTURE_2D", "GL_POINTS" };
    for (const QString& name : candidates) {
        if (!allowed.contains(name) && Constant(name))
            return name;
    }
    return QString();
}

std::vector<Variant> HostileVariants(OpenGLParamDefinition* definition, VariablePool& pool)
{
    const int type = definition->GetType();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<Variant> variants;
    auto numbers = [&](std::initializer_list<double> values) {
        for (double v : values)
            variants.push_back({ "number " + std::to_string(v), Numeric(definition, v) });
    };
    switch (type) {
    case GLType_GLenum:
    case GLType_GLbitfield: {
        const QStringList allowed = AllowedNames(definition);
        for (const QString& name : allowed)
            variants.push_back({ name.toStdString(), Define(definition, name) });
        const QString outside = OutsideConstant(definition);
        if (!outside.isEmpty())
            variants.push_back({ "outside " + outside.toStdString(), Define(definition, outside) });
        numbers({ 0, 4294967295.0, 32768 });
        // An OR of two GLenum numbers gives no value at all.
        auto enumNumber = [definition](GLuint n) {
            return [definition, n]() { return OpenGLParamValue::CreateNumeric(definition, new GLValue(n, GLType_GLenum)); };
        };
        variants.push_back({ "OR without value", Or(definition, enumNumber(1), enumNumber(2)) });
        if (type == GLType_GLbitfield && allowed.size() >= 2)
            variants.push_back({ "OR of two bits", Or(definition, Define(definition, allowed.first()), Define(definition, allowed.last())) });
        break;
    }
    case GLType_GLboolean:
    case GLType_GLubyte: numbers({ 0, 1, 2, 255 }); break;
    case GLType_GLbyte: numbers({ -128, 0, 127 }); break;
    case GLType_GLshort: numbers({ -32768, 0, 32767 }); break;
    case GLType_GLushort: numbers({ 0, 65535 }); break;
    case GLType_GLint: numbers({ 0, -1, double(INT_MIN), double(INT_MAX), 65536 }); break;
    case GLType_GLuint: numbers({ 0, 4294967295.0 }); break;
    case GLType_GLfloat:
    case GLType_GLclampf: numbers({ 0, -1, 1e38, -1e38, inf, nan }); break;
    case GLType_GLdouble:
    case GLType_GLclampd: numbers({ 0, -1, 1e300, -1e300, inf, nan }); break;
    default:
        if (IsArrayGLType(type)) {
            const GLType arrayType = ArrayType(type);
            variants.push_back({ "empty array", Variable(definition, pool.Array(arrayType, 0)) });
            variants.push_back({ "one element", Variable(definition, pool.Array(arrayType, 1)) });
            variants.push_back({ "array never set", Variable(definition, pool.Unset(arrayType)) });
            if (type == GLType_GLvoidPtr) {
                variants.push_back({ "one float", Variable(definition, pool.Array(GLType_GLfloatPtr, 1)) });
                variants.push_back({ "one uint", Variable(definition, pool.Array(GLType_GLuintPtr, 1)) });
            }
        }
        break;
    }
    // A literal of the type that holds no value.
    variants.push_back({ "value not valid", [definition]() {
        return OpenGLParamValue::CreateNumeric(definition, new GLValue(GLType(definition->GetType())));
    } });
    return variants;
}

class HostileArguments : public FunctionCallTest
{
protected:
    // Runs one call twice with an OpenGL error pending: afterwards that very
    // error must still be there, unless the function is glGetError itself.
    static std::unique_ptr<OpenGLCall> Make(OpenGLFunction* function, const std::vector<ArgumentMaker>& makers)
    {
        QVector<OpenGLParamValue*> args;
        for (const ArgumentMaker& make : makers)
            args << make();
        OpenGLCall* call = args.contains(nullptr) ? nullptr : function->CreateCall(args);
        if (!call)
            qDeleteAll(args);
        return std::unique_ptr<OpenGLCall>(call);
    }

    void RunCall(OpenGLFunction* function, const std::vector<ArgumentMaker>& makers, const std::string& label)
    {
        std::unique_ptr<OpenGLCall> call = Make(function, makers);
        ASSERT_NE(call, nullptr) << label;
        for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
        }
        glEnable(0); // leaves GL_INVALID_ENUM pending
        MarkAllAttributes();
        call->Execute();
        // glEnable and glDisable read the flag of their capability instead.
        if (function->GetId() != 22 && function->GetId() != 38) {
            const QList<int> keys = function->GetAttributes()->keys();
            EXPECT_EQ(Refreshed(false), std::set<int>(keys.begin(), keys.end())) << label;
        }
        call->Execute();
        glEnd(); // closes a primitive that the call may have begun
        if (function->GetName() != QLatin1String("glGetError")) {
            EXPECT_EQ(glGetError(), GLenum(GL_INVALID_ENUM)) << label;
        }
        Sanitize();
    }

    // Between glBegin and glEnd OpenGL runs the call, but nothing is read.
    void RunInsideBeginEnd(OpenGLFunction* function, const std::vector<ArgumentMaker>& makers, const std::string& label)
    {
        std::unique_ptr<OpenGLCall> call = Make(function, makers);
        ASSERT_NE(call, nullptr) << label;
        MarkAllAttributes();
        StateMachine::GetInstance()->SetInsideBeginEnd(true);
        call->Execute();
        StateMachine::GetInstance()->SetInsideBeginEnd(false);
        glEnd();
        EXPECT_EQ(Refreshed(false), std::set<int>()) << label;
        EXPECT_EQ(Refreshed(true), std::set<int>()) << label;
        Sanitize();
    }

    // Undoes the state that would make a later call run for long: enabled
    // evaluator maps (a mesh of two billion points), selection or feedback
    // mode, a huge pixel zoom.
    static void Sanitize()
    {
        for (GLenum map : { GL_MAP1_VERTEX_3, GL_MAP1_VERTEX_4, GL_MAP2_VERTEX_3, GL_MAP2_VERTEX_4 })
            glDisable(map);
        glRenderMode(GL_RENDER);
        glPixelZoom(1, 1);
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    void RunFunctions(int first, int last)
    {
        VariablePool pool;
        int calls = 0;
        for (int id = first; id <= last; ++id) {
            OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->GetFunction(id);
            ASSERT_NE(function, nullptr) << id;
            const std::string name = function->GetName().toStdString();
            std::vector<ArgumentMaker> baseline;
            for (int i = 0; i < function->GetParamCount(); ++i)
                baseline.push_back(Baseline(function->GetParamDefinition(i), pool));
            RunCall(function, baseline, name + " baseline");
            RunInsideBeginEnd(function, baseline, name + " between glBegin and glEnd");
            ++calls;
            for (int i = 0; i < function->GetParamCount(); ++i) {
                OpenGLParamDefinition* definition = function->GetParamDefinition(i);
                for (const Variant& variant : HostileVariants(definition, pool)) {
                    std::vector<ArgumentMaker> makers = baseline;
                    makers[size_t(i)] = variant.make;
                    RunCall(function, makers, name + " " + definition->GetName().toStdString() + ": " + variant.label);
                    ++calls;
                }
            }
        }
        EXPECT_GT(calls, last - first);
    }
};

// What a call sets in OpenGL, read back as numbers.
typedef std::function<std::vector<double>()> Probe;

template <typename T, typename Query> Probe Read(int n, Query query)
{
    return [n, query]() {
        std::vector<T> values(size_t(n), T(-99));
        query(values.data());
        return std::vector<double>(values.begin(), values.end());
    };
}

Probe FloatState(GLenum pname, int n)
{
    return Read<GLfloat>(n, [pname](GLfloat* v) { glGetFloatv(pname, v); });
}

Probe TextureBytes(GLenum target)
{
    return Read<GLubyte>(64, [target](GLubyte* v) { glGetTexImage(target, 0, GL_RGBA, GL_UNSIGNED_BYTE, v); });
}

} // namespace

TEST_F(HostileArguments, FunctionsZeroToThirtyOne)
{
    RunFunctions(0, 31);
}

TEST_F(HostileArguments, FunctionsThirtyTwoToSixtyThree)
{
    RunFunctions(32, 63);
}

TEST_F(HostileArguments, FunctionsSixtyFourToNinetyFour)
{
    RunFunctions(64, 94);
}

TEST_F(HostileArguments, ArraysShorterThanOpenGLReadsNeverReachIt)
{
    struct Case
    {
        const char* function;
        QStringList args; // "$" stands for the array variable
        GLType type;      // of the variable
        int needed;       // the elements that OpenGL reads
        const char* element;
        Probe probe;
        std::function<void()> prepare = [] {};
        GLenum fullError = GL_NO_ERROR; // an error instead of a change of the probe
    };
    // Textures of four by four and four zero texels to write into; a cleared
    // frame buffer and a valid raster position to draw at.
    const std::vector<GLubyte> zeros(64, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
    auto clear = [this] { PrepareDrawing(); };
    clear();
    auto pixel = [](int x, int y) { return [x, y] { const std::vector<int> p = Pixel(x, y); return std::vector<double>(p.begin(), p.end()); }; };
    auto light = [](GLenum pname, int n) { return Read<GLfloat>(n, [pname](GLfloat* v) { glGetLightfv(GL_LIGHT5, pname, v); }); };
    auto material = [](GLenum pname, int n) { return Read<GLfloat>(n, [pname](GLfloat* v) { glGetMaterialfv(GL_FRONT, pname, v); }); };
    auto mapOrder = [](GLenum target) { return Read<GLint>(1, [target](GLint* v) { glGetMapiv(target, GL_ORDER, v); }); };
    auto integer = [](GLenum pname) { return Read<GLint>(1, [pname](GLint* v) { glGetIntegerv(pname, v); }); };
    const Case cases[] = {
        // Fixed counts, with or without a count asked of the parameter.
        { "glColor4fv", { "$" }, GLType_GLfloatPtr, 4, "0.5", FloatState(GL_CURRENT_COLOR, 4) },
        { "glNormal3fv", { "$" }, GLType_GLfloatPtr, 3, "0.5", FloatState(GL_CURRENT_NORMAL, 3) },
        { "glTexCoord4fv", { "$" }, GLType_GLfloatPtr, 4, "0.5", FloatState(GL_CURRENT_TEXTURE_COORDS, 4) },
        { "glLoadMatrixf", { "$" }, GLType_GLfloatPtr, 16, "2", FloatState(GL_MODELVIEW_MATRIX, 16) },
        { "glMultMatrixf", { "$" }, GLType_GLfloatPtr, 16, "2", FloatState(GL_MODELVIEW_MATRIX, 16) },
        { "glClipPlane", { "GL_CLIP_PLANE3", "$" }, GLType_GLdoublePtr, 4, "2",
            Read<GLdouble>(4, [](GLdouble* v) { glGetClipPlane(GL_CLIP_PLANE3, v); }) },
        { "glPolygonStipple", { "$" }, GLType_GLubytePtr, 128, "15", Read<GLubyte>(128, [](GLubyte* v) { glGetPolygonStipple(v); }) },
        // Counts that follow from the pname.
        { "glLightfv", { "GL_LIGHT5", "GL_DIFFUSE", "$" }, GLType_GLfloatPtr, 4, "0.5", light(GL_DIFFUSE, 4) },
        { "glLightfv", { "GL_LIGHT5", "GL_SPOT_DIRECTION", "$" }, GLType_GLfloatPtr, 3, "0.5", light(GL_SPOT_DIRECTION, 3) },
        { "glLightfv", { "GL_LIGHT5", "GL_SPOT_CUTOFF", "$" }, GLType_GLfloatPtr, 1, "45", light(GL_SPOT_CUTOFF, 1) },
        { "glLightModelfv", { "GL_LIGHT_MODEL_AMBIENT", "$" }, GLType_GLfloatPtr, 4, "0.5", FloatState(GL_LIGHT_MODEL_AMBIENT, 4) },
        { "glLightModelfv", { "GL_LIGHT_MODEL_LOCAL_VIEWER", "$" }, GLType_GLfloatPtr, 1, "1", FloatState(GL_LIGHT_MODEL_LOCAL_VIEWER, 1) },
        { "glMaterialfv", { "GL_FRONT", "GL_AMBIENT_AND_DIFFUSE", "$" }, GLType_GLfloatPtr, 4, "0.5", material(GL_DIFFUSE, 4) },
        { "glMaterialfv", { "GL_FRONT", "GL_SHININESS", "$" }, GLType_GLfloatPtr, 1, "64", material(GL_SHININESS, 1) },
        { "glFogfv", { "GL_FOG_COLOR", "$" }, GLType_GLfloatPtr, 4, "0.5", FloatState(GL_FOG_COLOR, 4) },
        { "glFogfv", { "GL_FOG_DENSITY", "$" }, GLType_GLfloatPtr, 1, "0.75", FloatState(GL_FOG_DENSITY, 1) },
        { "glTexEnvfv", { "GL_TEXTURE_ENV", "GL_TEXTURE_ENV_COLOR", "$" }, GLType_GLfloatPtr, 4, "0.5",
            Read<GLfloat>(4, [](GLfloat* v) { glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, v); }) },
        { "glTexGenfv", { "GL_S", "GL_EYE_PLANE", "$" }, GLType_GLfloatPtr, 4, "2",
            Read<GLfloat>(4, [](GLfloat* v) { glGetTexGenfv(GL_S, GL_EYE_PLANE, v); }) },
        { "glTexGenfv", { "GL_T", "GL_TEXTURE_GEN_MODE", "$" }, GLType_GLfloatPtr, 1, "9218", // GL_SPHERE_MAP
            Read<GLint>(1, [](GLint* v) { glGetTexGeniv(GL_T, GL_TEXTURE_GEN_MODE, v); }) },
        // Counts given by another argument.
        { "glPixelMapfv", { "GL_PIXEL_MAP_G_TO_G", "4", "$" }, GLType_GLfloatPtr, 4, "0.5", integer(GL_PIXEL_MAP_G_TO_G_SIZE) },
        { "glSelectBuffer", { "8", "$" }, GLType_GLuintPtr, 8, "0", integer(GL_SELECTION_BUFFER_SIZE) },
        { "glFeedbackBuffer", { "4", "GL_3D", "$" }, GLType_GLfloatPtr, 4, "0", integer(GL_FEEDBACK_BUFFER_SIZE) },
        // Control points: (order - 1) strides and the components of one point.
        { "glMap1d", { "GL_MAP1_VERTEX_3", "0", "1", "4", "4", "$" }, GLType_GLdoublePtr, 15, "2", mapOrder(GL_MAP1_VERTEX_3) },
        { "glMap1d", { "GL_MAP1_COLOR_4", "0", "1", "4", "4", "$" }, GLType_GLdoublePtr, 16, "2", mapOrder(GL_MAP1_COLOR_4) },
        // A stride below the components counts as the components.
        { "glMap1d", { "GL_MAP1_VERTEX_3", "0", "1", "2", "4", "$" }, GLType_GLdoublePtr, 12, "2", mapOrder(GL_MAP1_VERTEX_3),
            [] {}, GL_INVALID_VALUE },
        // Pixel rectangles: rows start on four bytes, the last needs no padding.
        { "glDrawPixels", { "2", "2", "GL_RGB", "GL_UNSIGNED_BYTE", "$" }, GLType_GLubytePtr, 14, "255", pixel(1, 1), clear },
        // Bytes are counted, not elements: two pixels of four bytes in two floats.
        { "glDrawPixels", { "2", "1", "GL_RGBA", "GL_UNSIGNED_BYTE", "$" }, GLType_GLfloatPtr, 2, "1", pixel(1, 0), clear },
        { "glDrawPixels", { "2", "1", "GL_RGB", "GL_UNSIGNED_SHORT_5_6_5", "$" }, GLType_GLubytePtr, 4, "255", pixel(1, 0), clear },
        { "glBitmap", { "16", "2", "0", "0", "1", "0", "$" }, GLType_GLubytePtr, 6, "255", FloatState(GL_CURRENT_RASTER_POSITION, 4) },
        { "glTexImage2D", { "GL_TEXTURE_2D", "0", "4", "4", "4", "0", "GL_RGBA", "GL_UNSIGNED_BYTE", "$" }, GLType_GLubytePtr, 64, "255",
            TextureBytes(GL_TEXTURE_2D) },
        { "glTexSubImage2D", { "GL_TEXTURE_2D", "0", "1", "2", "2", "2", "GL_LUMINANCE", "GL_UNSIGNED_BYTE", "$" }, GLType_GLubytePtr, 6,
            "50", TextureBytes(GL_TEXTURE_2D) },
        { "glTexImage2D", { "GL_TEXTURE_2D", "0", "3", "2", "2", "0", "GL_RGB", "GL_UNSIGNED_SHORT_5_6_5", "$" }, GLType_GLubytePtr, 8,
            "255", TextureBytes(GL_TEXTURE_2D) },
        { "glTexSubImage1D", { "GL_TEXTURE_1D", "0", "1", "2", "GL_RGB", "GL_UNSIGNED_BYTE", "$" }, GLType_GLubytePtr, 6, "50",
            TextureBytes(GL_TEXTURE_1D) },
        { "glTexImage1D", { "GL_TEXTURE_1D", "0", "3", "4", "0", "GL_RGB", "GL_UNSIGNED_BYTE", "$" }, GLType_GLubytePtr, 12, "255",
            TextureBytes(GL_TEXTURE_1D) },
    };
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + "(" + c.args.join(QStringLiteral(", ")).toStdString() + ")");
        const std::string name = "array" + std::to_string(serial++);
        QStringList args = c.args;
        args.replaceInStrings(QStringLiteral("$"), QString::fromStdString(name));
        for (int elements : { c.needed - 1, c.needed }) {
            c.prepare();
            const std::vector<double> before = c.probe();
            GLValue* value = new GLValue(c.type);
            ASSERT_TRUE(value->FromString(Repeat(c.element, elements)));
            if (elements < c.needed)
                AddValue(name.c_str(), value);
            else
                UserVariableList::GetInstance()->SetValueByName(QString::fromStdString(name), value);
            const GLenum error = ErrorOf(c.function, args);
            if (elements < c.needed) {
                EXPECT_EQ(error, GLenum(GL_NO_ERROR)) << elements << " elements";
                EXPECT_EQ(c.probe(), before) << elements << " elements";
            } else if (c.fullError != GL_NO_ERROR) {
                EXPECT_EQ(error, c.fullError);
            } else {
                EXPECT_EQ(error, GLenum(GL_NO_ERROR));
                EXPECT_NE(c.probe(), before);
            }
        }
    }
}
