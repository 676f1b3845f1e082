#ifndef TARNEL_TESTS_FUNCTIONTESTSUPPORT_H
#define TARNEL_TESTS_FUNCTIONTESTSUPPORT_H

// Shared helpers of the function tests: calls made from argument texts as the
// editor makes them, user variables, markers that tell which attributes a call
// read back, and the check of the function rows against expected facts
// written out one line per function.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QMap>
#include <QStringList>
#include <QVector>

#include "GLTestFixture.h"
#include "core/GLValue.h"
#include "core/OpenGLDefines.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "core/ParamParser.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "program/RenderingGLWidget.h"
#include "state/StateAttribute.h"
#include "state/StateMachine.h"

namespace FunctionTest {

inline OpenGLFunction* Function(const char* name)
{
    return OpenGLFunctionRegistry::GetInstance()->FindByName(QString::fromLatin1(name));
}

inline StateAttribute* Attribute(int id)
{
    return StateMachine::GetInstance()->GetAttribute(id);
}

// A call of the named function, each argument text parsed against its
// parameter; null (after a failed expectation) when a text is refused.
inline std::unique_ptr<OpenGLCall> MakeCall(const char* name, const QStringList& texts)
{
    OpenGLFunction* function = Function(name);
    EXPECT_NE(function, nullptr) << name;
    if (!function)
        return nullptr;
    QVector<OpenGLParamValue*> args;
    for (int i = 0; i < texts.size(); ++i) {
        OpenGLParamDefinition* definition = function->GetParamDefinition(i);
        OpenGLParamValue* arg = definition ? ParamParser::GetInstance()->ParseParam(definition, texts[i]) : nullptr;
        EXPECT_NE(arg, nullptr) << name << " argument '" << texts[i].toStdString() << "'";
        if (!arg) {
            qDeleteAll(args);
            return nullptr;
        }
        args << arg;
    }
    OpenGLCall* call = function->CreateCall(args);
    EXPECT_NE(call, nullptr) << name;
    if (!call)
        qDeleteAll(args);
    return std::unique_ptr<OpenGLCall>(call);
}

inline void Exec(const char* name, const QStringList& texts)
{
    if (std::unique_ptr<OpenGLCall> call = MakeCall(name, texts))
        call->Execute();
}

// Runs a call and answers the OpenGL error that it left.
inline GLenum ErrorOf(const char* name, const QStringList& texts)
{
    while (glGetError() != GL_NO_ERROR) {
    }
    Exec(name, texts);
    return glGetError();
}

// A user variable of the list (which owns it) holding the value.
inline SymbolicValue* AddValue(const char* name, GLValue* value)
{
    UserVariableList::GetInstance()->Add(new SymbolicValue(QString::fromLatin1(name), value));
    SymbolicValue* variable = UserVariableList::GetInstance()->FindByName(QString::fromLatin1(name));
    EXPECT_NE(variable, nullptr) << name;
    return variable;
}

// A user variable of a type read from text; arrays get exactly the elements
// written, so a read past their end is a sanitizer report.
inline SymbolicValue* AddVariable(const char* name, GLType type, const QString& text)
{
    GLValue* value = new GLValue(type);
    EXPECT_TRUE(value->FromString(text)) << name;
    return AddValue(name, value);
}

// n copies of an element, as the text of an array value.
inline QString Repeat(const char* element, int n)
{
    QStringList elements;
    for (int i = 0; i < n; ++i)
        elements << QString::fromLatin1(element);
    return elements.join(QLatin1Char(' '));
}

inline std::vector<GLfloat> Floats(GLenum query, int n)
{
    std::vector<GLfloat> values(size_t(n), -99.0f);
    glGetFloatv(query, values.data());
    return values;
}

inline GLint Integer(GLenum query)
{
    GLint value = -99;
    glGetIntegerv(query, &value);
    return value;
}

// The ids of a text such as "19 141-142".
inline std::set<int> Ids(const char* text)
{
    std::set<int> ids;
    for (const QString& part : QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList ends = part.split(QLatin1Char('-'));
        for (int id = ends.first().toInt(); id <= ends.last().toInt(); ++id)
            ids.insert(id);
    }
    return ids;
}

// The values of an attribute's own storage type, read-back or simulated.
inline std::vector<double> Values(const StateAttribute* a, bool simulated)
{
    std::vector<double> values;
    for (int i = 0; i < a->GetSize(); ++i) {
        switch (a->GetType()) {
        case GLType_GLbooleanPtr: values.push_back((simulated ? a->m_SimBooleanValue : a->m_BooleanValue)[i]); break;
        case GLType_GLintPtr: values.push_back((simulated ? a->m_SimIntValue : a->m_IntValue)[i]); break;
        case GLType_GLfloatPtr: values.push_back((simulated ? a->m_SimFloatValue : a->m_FloatValue)[i]); break;
        case GLType_GLdoublePtr: values.push_back((simulated ? a->m_SimDoubleValue : a->m_DoubleValue)[i]); break;
        default: values.push_back((simulated ? a->m_SimUByteValue : a->m_UByteValue)[i]); break;
        }
    }
    return values;
}

// Element 0 of all ten arrays of every attribute gets a marker, so that a
// read (which clears the five read-back arrays before it fills one) and a
// copy into the simulated set can be told afterwards.
const GLint MarkInt = 0x5A5A5A5A;
const GLfloat MarkFloat = -12345.5f;
const GLdouble MarkDouble = -54321.25;
const GLubyte MarkByte = 0x77;

inline void MarkAllAttributes()
{
    for (int id = 0; id < 258; ++id) {
        StateAttribute* a = Attribute(id);
        a->m_IntValue[0] = a->m_SimIntValue[0] = MarkInt;
        a->m_FloatValue[0] = a->m_SimFloatValue[0] = MarkFloat;
        a->m_DoubleValue[0] = a->m_SimDoubleValue[0] = MarkDouble;
        a->m_BooleanValue[0] = a->m_SimBooleanValue[0] = MarkByte;
        a->m_UByteValue[0] = a->m_SimUByteValue[0] = MarkByte;
    }
}

// The ids whose read-back (or simulated) set was written since the marking.
inline std::set<int> Refreshed(bool simulated)
{
    std::set<int> ids;
    for (int id = 0; id < 258; ++id) {
        const StateAttribute* a = Attribute(id);
        if ((simulated ? a->m_SimIntValue : a->m_IntValue)[0] != MarkInt
            || (simulated ? a->m_SimFloatValue : a->m_FloatValue)[0] != MarkFloat
            || (simulated ? a->m_SimDoubleValue : a->m_DoubleValue)[0] != MarkDouble
            || (simulated ? a->m_SimBooleanValue : a->m_BooleanValue)[0] != MarkByte
            || (simulated ? a->m_SimUByteValue : a->m_UByteValue)[0] != MarkByte)
            ids.insert(id);
    }
    return ids;
}

// One call run outside glBegin/glEnd: the ids it must read back (in both
// sets), and the values that some attributes then hold.
struct ReadBackCase
{
    const char* function;
    QStringList args;
    const char* refreshed;
    std::map<int, std::vector<double>> values;
};

inline void CheckReadBacks(const std::vector<ReadBackCase>& cases)
{
    for (const ReadBackCase& c : cases) {
        SCOPED_TRACE(std::string(c.function) + "(" + c.args.join(QStringLiteral(", ")).toStdString() + ")");
        std::unique_ptr<OpenGLCall> call = MakeCall(c.function, c.args);
        ASSERT_NE(call, nullptr);
        MarkAllAttributes();
        call->Execute();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_EQ(Refreshed(false), Ids(c.refreshed));
        EXPECT_EQ(Refreshed(true), Ids(c.refreshed));
        for (const auto& expected : c.values) {
            const std::vector<double> read = Values(Attribute(expected.first), false);
            ASSERT_EQ(read.size(), expected.second.size()) << "attribute " << expected.first;
            for (size_t i = 0; i < read.size(); ++i) {
                const double value = expected.second[i];
                EXPECT_NEAR(read[i], value, 1e-5 * (1 + std::abs(value))) << "attribute " << expected.first << " element " << i;
            }
            EXPECT_EQ(Values(Attribute(expected.first), true), read) << "attribute " << expected.first;
        }
    }
}

// The facts of one function row. params lists the parameters, separated by
// ", ", each as name:type[#size][=default][{allowed constants}]; a type is
// written without its "GL" ("float*"), and an allowed list may name a shared
// list as $key. attributes is an Ids text.
struct ExpectedFunction
{
    int id;
    const char* name;
    const char* baseName;
    const char* returnType;
    const char* valueType;
    const char* params;
    const char* attributes;
};

inline int TypeCode(const QString& name)
{
    static const QStringList names = QString::fromLatin1(
        "none enum boolean byte short int float clampf double clampd ubyte ushort uint bitfield void* boolean* "
        "byte* short* int* float* clampf* double* clampd* ubyte* ushort* uint*").split(QLatin1Char(' '));
    EXPECT_TRUE(names.contains(name)) << name.toStdString();
    return names.indexOf(name);
}

// CreateCall refuses one argument too many or too few and leaves them to the
// caller; with the right count the call owns each argument, in order.
inline void CheckCreateCall(OpenGLFunction* function)
{
    const int count = function->GetParamCount();
    OpenGLParamDefinition* spare = Function("glColor4f")->GetParamDefinition(0);
    for (int wrong : { count + 1, count - 1 }) {
        if (wrong < 0)
            continue;
        QVector<OpenGLParamValue*> args;
        for (int i = 0; i < wrong; ++i)
            args << OpenGLParamValue::CreateNumeric(spare, new GLValue(GLfloat(0.5f)));
        EXPECT_EQ(function->CreateCall(args), nullptr) << wrong << " arguments";
        qDeleteAll(args);
    }
    QVector<OpenGLParamValue*> args;
    for (int i = 0; i < count; ++i) {
        OpenGLParamDefinition* definition = function->GetParamDefinition(i);
        args << OpenGLParamValue::CreateNumeric(definition, new GLValue(*definition->GetDefaultValue()));
    }
    std::unique_ptr<OpenGLCall> call(function->CreateCall(args));
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->GetFunction(), function);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(call->GetParam(i), args[i]);
    EXPECT_EQ(call->GetParam(count), nullptr);
    EXPECT_EQ(call->GetParam(-1), nullptr);
    GLValue* result = call->GetReturnValue();
    EXPECT_EQ(result != nullptr, function->GetReturnType() != GLType_None);
    if (result) {
        EXPECT_EQ(result->GetType(), function->GetReturnType());
        EXPECT_FALSE(result->IsValid());
    }
}

inline void CheckParam(OpenGLParamDefinition* definition, QString text, const std::map<std::string, std::string>& lists)
{
    QString allowed;
    bool hasList = false;
    const int brace = text.indexOf(QLatin1Char('{'));
    if (brace >= 0) {
        hasList = true;
        allowed = text.mid(brace + 1, text.size() - brace - 2);
        text.truncate(brace);
    }
    const int equals = text.indexOf(QLatin1Char('='));
    const QString defaultText = equals >= 0 ? text.mid(equals + 1) : QString();
    if (equals >= 0)
        text.truncate(equals);
    const int hash = text.indexOf(QLatin1Char('#'));
    const int size = hash >= 0 ? text.mid(hash + 1).toInt() : -1;
    if (hash >= 0)
        text.truncate(hash);
    const QString name = text.section(QLatin1Char(':'), 0, 0);
    const int type = TypeCode(text.section(QLatin1Char(':'), 1));
    SCOPED_TRACE(name.toStdString());

    EXPECT_EQ(definition->GetName().toStdString(), name.toStdString());
    EXPECT_EQ(definition->GetType(), type);
    EXPECT_EQ(definition->GetSize(), size);
    GLValue* value = definition->GetDefaultValue();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetType(), type);
    EXPECT_EQ(value->IsValid(), equals >= 0);
    if (equals >= 0) {
        EXPECT_EQ(value->ToString().toStdString(), defaultText.toStdString());
    }
    DefineSet* set = definition->GetAllowedConstants();
    ASSERT_EQ(set != nullptr, hasList);
    if (!set)
        return;
    QStringList expected;
    for (const QString& entry : allowed.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!entry.startsWith(QLatin1Char('$')))
            expected << entry;
        else if (lists.count(entry.mid(1).toStdString()))
            expected << QString::fromStdString(lists.at(entry.mid(1).toStdString())).split(QLatin1Char(' '));
        else
            ADD_FAILURE() << "no list " << entry.toStdString();
    }
    QStringList names;
    set->GetNames(names);
    EXPECT_EQ(names.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());
    EXPECT_TRUE(set->IsLocked());
}

inline void CheckFunctionRows(const std::vector<ExpectedFunction>& rows, const std::map<std::string, std::string>& lists = {})
{
    for (const ExpectedFunction& row : rows) {
        SCOPED_TRACE(row.name);
        OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->GetFunction(row.id);
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(function->GetId(), row.id);
        EXPECT_EQ(function->GetName().toStdString(), row.name);
        EXPECT_EQ(function->GetBaseName().toStdString(), row.baseName);
        EXPECT_EQ(function->GetReturnType(), TypeCode(QString::fromLatin1(row.returnType)));
        EXPECT_EQ(function->GetValueType(), TypeCode(QString::fromLatin1(row.valueType)));
        const QStringList params = QString::fromLatin1(row.params).split(QStringLiteral(", "), Qt::SkipEmptyParts);
        ASSERT_EQ(function->GetParamCount(), params.size());
        EXPECT_EQ(function->GetParamDefinition(params.size()), nullptr);
        for (int i = 0; i < params.size(); ++i) {
            ASSERT_NE(function->GetParamDefinition(i), nullptr);
            CheckParam(function->GetParamDefinition(i), params[i], lists);
        }
        const QMap<int, StateAttribute*>& attributes = *function->GetAttributes();
        const QList<int> keys = attributes.keys();
        EXPECT_EQ(std::set<int>(keys.begin(), keys.end()), Ids(row.attributes));
        for (auto it = attributes.begin(); it != attributes.end(); ++it)
            EXPECT_EQ(it.value(), Attribute(it.key()));
        CheckCreateCall(function);
    }
}

// A fresh OpenGL context in its initial state for every test, also when
// several tests share one process.
class FunctionCallTest : public GLContextTest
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
        StateMachine::GetInstance()->SetInsideBeginEnd(false);
        glRenderMode(GL_RENDER);
        UserVariableList::GetInstance()->Clear();
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    // The red, green and blue bytes of one frame-buffer pixel.
    static std::vector<int> Pixel(int x, int y)
    {
        GLubyte rgba[4] = { 0, 0, 0, 0 };
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return { rgba[0], rgba[1], rgba[2] };
    }

    // Window-space drawing: identity matrices, the whole widget as viewport,
    // the raster position at the lower left corner, no dithering.
    void PrepareDrawing(GLfloat red = 0, GLfloat green = 0, GLfloat blue = 0)
    {
        glViewport(0, 0, m_Widget->width(), m_Widget->height());
        for (GLenum mode : { GL_PROJECTION, GL_MODELVIEW }) {
            glMatrixMode(mode);
            glLoadIdentity();
        }
        glDisable(GL_DITHER);
        glClearColor(red, green, blue, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glRasterPos2f(-1, -1);
        GLboolean valid = GL_FALSE;
        glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
        ASSERT_EQ(valid, GL_TRUE);
    }
};

} // namespace FunctionTest

#endif
