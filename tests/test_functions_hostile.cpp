// Every supported function run with hostile arguments: each allowed
// constant, a constant of the right type outside the allowed list, zero,
// negative and huge numbers, values that are not valid, ORs that give no
// value, and array variables that are empty, one element long or hold no
// array at all. The cases come from each descriptor's own parameter
// definitions, so they cover whatever the function tables hold. Nothing may
// crash or trip a sanitizer, and no call may swallow an OpenGL error that the
// calls model's error check is to find.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <climits>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <QStringList>
#include <QVector>

#include "GLTestFixture.h"
#include "core/GLValue.h"
#include "core/OpenGLDefines.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "core/SymbolicValue.h"
#include "state/StateMachine.h"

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
        QStringList elements;
        for (int i = 0; i < count; ++i)
            elements << QStringLiteral("1");
        value->FromString(elements.join(QLatin1Char(' ')));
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

// A scalar of the parameter's type read from text, or made by the typed
// constructor where the type has no text that is read.
GLValue* Scalar(int type, double number)
{
    switch (type) {
    case GLType_GLenum:
    case GLType_GLbitfield:
    case GLType_GLuint:
        return new GLValue(GLuint(number), type);
    case GLType_GLboolean:
    case GLType_GLubyte:
        return new GLValue(GLubyte(number), type);
    case GLType_GLbyte:
        return new GLValue(GLbyte(number));
    case GLType_GLshort:
        return new GLValue(GLshort(number));
    case GLType_GLushort:
        return new GLValue(GLushort(number));
    case GLType_GLint:
        return new GLValue(GLint(number));
    case GLType_GLfloat:
        return new GLValue(GLfloat(number));
    case GLType_GLclampf:
        return new GLValue(GLclampf(number), 0);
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

// The element type of the arrays that stand for a parameter.
GLType ArrayType(int parameterType)
{
    return parameterType == GLType_GLvoidPtr ? GLType_GLubytePtr : GLType(parameterType);
}

// An argument that every OpenGL function takes without complaint as far as
// it can: the first allowed constant, 1, or a variable of 4096 elements.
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
        variants.push_back({ "OR without value", [definition]() {
            return static_cast<OpenGLParamValue*>(new OpenGLParamExprOr(definition,
                OpenGLParamValue::CreateNumeric(definition, new GLValue(GLuint(1), GLType_GLenum)),
                OpenGLParamValue::CreateNumeric(definition, new GLValue(GLuint(2), GLType_GLenum))));
        } });
        if (type == GLType_GLbitfield && allowed.size() >= 2) {
            const QString left = allowed.first();
            const QString right = allowed.last();
            variants.push_back({ "OR of two bits", [definition, left, right]() {
                return static_cast<OpenGLParamValue*>(new OpenGLParamExprOr(definition,
                    OpenGLParamValue::CreateDefine(definition, Constant(left)),
                    OpenGLParamValue::CreateDefine(definition, Constant(right))));
            } });
        }
        break;
    }
    case GLType_GLboolean:
    case GLType_GLubyte:
        numbers({ 0, 1, 2, 255 });
        break;
    case GLType_GLbyte:
        numbers({ -128, 0, 127 });
        break;
    case GLType_GLshort:
        numbers({ -32768, 0, 32767 });
        break;
    case GLType_GLushort:
        numbers({ 0, 65535 });
        break;
    case GLType_GLint:
        numbers({ 0, -1, double(INT_MIN), double(INT_MAX), 65536 });
        break;
    case GLType_GLuint:
        numbers({ 0, 4294967295.0 });
        break;
    case GLType_GLfloat:
    case GLType_GLclampf:
        numbers({ 0, -1, 1e38, -1e38, inf, nan });
        break;
    case GLType_GLdouble:
    case GLType_GLclampd:
        numbers({ 0, -1, 1e300, -1e300, inf, nan });
        break;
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

class HostileArguments : public GLContextTest
{
protected:
    void SetUp() override
    {
        RenderingGLWidget::DestroyInstance();
        GLContextTest::SetUp();
        StateMachine::GetInstance()->SetInsideBeginEnd(false);
    }

    void TearDown() override
    {
        glRenderMode(GL_RENDER);
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    // Runs one call made of the given argument makers, with an OpenGL error
    // pending: afterwards that very error must still be there for
    // glGetError, unless the function is glGetError itself.
    void RunCall(OpenGLFunction* function, const std::vector<ArgumentMaker>& makers, const std::string& label)
    {
        QVector<OpenGLParamValue*> args;
        for (const ArgumentMaker& make : makers)
            args << make();
        for (OpenGLParamValue* arg : args) {
            if (!arg) {
                ADD_FAILURE() << label << ": an argument could not be made";
                qDeleteAll(args);
                return;
            }
        }
        std::unique_ptr<OpenGLCall> call(function->CreateCall(args));
        if (!call) {
            ADD_FAILURE() << label << ": no call";
            qDeleteAll(args);
            return;
        }
        for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
        }
        glEnable(0); // leaves GL_INVALID_ENUM pending
        call->Execute();
        call->Execute();
        // Close a primitive that the call may have begun.
        glEnd();
        if (function->GetName() != QLatin1String("glGetError")) {
            EXPECT_EQ(glGetError(), GLenum(GL_INVALID_ENUM)) << label;
        }
        Sanitize();
    }

    // Undoes the state that would make a later call run for long: enabled
    // evaluator maps (a mesh of two billion points), selection or feedback
    // mode, a huge pixel zoom.
    static void Sanitize()
    {
        const GLenum maps[] = { GL_MAP1_VERTEX_3, GL_MAP1_VERTEX_4, GL_MAP2_VERTEX_3, GL_MAP2_VERTEX_4 };
        for (GLenum map : maps)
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
