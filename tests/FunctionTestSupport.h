#ifndef TARNEL_TESTS_FUNCTIONTESTSUPPORT_H
#define TARNEL_TESTS_FUNCTIONTESTSUPPORT_H

// Calls made from argument texts as the editor makes them, user variables, and
// markers that tell which attributes a call read.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "GLTestFixture.h"
#include "StateTestSupport.h"
#include "core/GLValue.h"
#include "core/OpenGLDefines.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "core/ParamParser.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"

namespace FunctionTest {

using StateTest::Attribute;
using StateTest::Values;

inline OpenGLFunction* Function(const char* name) { return OpenGLFunctionRegistry::GetInstance()->FindByName(name); }

// A call of the named function from argument texts; null after a failed expectation.
inline std::unique_ptr<OpenGLCall> MakeCall(const char* name, const QStringList& texts)
{
    OpenGLFunction* function = Function(name);
    QVector<OpenGLParamValue*> args;
    for (int i = 0; function && i < texts.size(); ++i) {
        OpenGLParamDefinition* definition = function->GetParamDefinition(i);
        args << (definition ? ParamParser::GetInstance()->ParseParam(definition, texts[i]) : nullptr);
        EXPECT_NE(args.last(), nullptr) << name << " argument '" << qPrintable(texts[i]) << "'";
    }
    OpenGLCall* call = function && !args.contains(nullptr) ? function->CreateCall(args) : nullptr;
    EXPECT_NE(call, nullptr) << name;
    if (!call)
        qDeleteAll(args);
    return std::unique_ptr<OpenGLCall>(call);
}

inline void Exec(const char* name, const QStringList& texts) { if (std::unique_ptr<OpenGLCall> call = MakeCall(name, texts)) call->Execute(); }

// Runs a call and answers the OpenGL error that it left.
inline GLenum ErrorOf(const char* name, const QStringList& texts)
{
    StateTest::DrainGLErrors();
    Exec(name, texts);
    return glGetError();
}

// A user variable of the list (which owns it).
inline SymbolicValue* AddValue(const char* name, GLValue* value)
{
    UserVariableList::GetInstance()->Add(new SymbolicValue(name, value));
    return UserVariableList::GetInstance()->FindByName(name);
}

// A user variable read from text; arrays get exactly the elements written.
inline SymbolicValue* AddVariable(const char* name, GLType type, const QString& text)
{
    GLValue* value = new GLValue(type);
    EXPECT_TRUE(value->FromString(text)) << name;
    return AddValue(name, value);
}

inline QString Repeat(const char* element, int n) { return QString(QString(element) + ' ').repeated(n).trimmed(); }

inline std::vector<GLfloat> Floats(GLenum query, int n)
{
    std::vector<GLfloat> values(size_t(n), -99.0f);
    glGetFloatv(query, values.data());
    return values;
}

// Element 0 of all ten arrays of every attribute gets a marker, so that a
// read (which clears the read-back arrays) or a copy can be told afterwards.
inline void MarkAllAttributes()
{
    for (int id = 0; id < StateAttributeCount; ++id) {
        StateAttribute* a = Attribute(id);
        a->m_IntValue[0] = a->m_SimIntValue[0] = 0x5A5A5A5A;
        a->m_FloatValue[0] = a->m_SimFloatValue[0] = a->m_DoubleValue[0] = a->m_SimDoubleValue[0] = -12345.5f;
        a->m_BooleanValue[0] = a->m_SimBooleanValue[0] = a->m_UByteValue[0] = a->m_SimUByteValue[0] = 0x77;
    }
}

// The ids whose read-back (or simulated) set was written since the marking.
inline std::set<int> Refreshed(bool sim)
{
    std::set<int> ids;
    for (int id = 0; id < StateAttributeCount; ++id) {
        const StateAttribute* a = Attribute(id);
        if ((sim ? a->m_SimIntValue : a->m_IntValue)[0] != 0x5A5A5A5A || (sim ? a->m_SimFloatValue : a->m_FloatValue)[0] != -12345.5f
            || (sim ? a->m_SimDoubleValue : a->m_DoubleValue)[0] != -12345.5f || (sim ? a->m_SimBooleanValue : a->m_BooleanValue)[0] != 0x77
            || (sim ? a->m_SimUByteValue : a->m_UByteValue)[0] != 0x77)
            ids.insert(id);
    }
    return ids;
}

// Runs one call and expects the values of some attributes, alike in both sets.
inline void ExpectReadBack(const char* function, const QStringList& args, const std::vector<std::pair<int, std::vector<double>>>& values)
{
    SCOPED_TRACE(std::string(function) + "(" + args.join(", ").toStdString() + ")");
    Exec(function, args);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    for (const auto& [id, expected] : values) {
        const std::vector<double> read = Values(Attribute(id), false);
        ASSERT_EQ(read.size(), expected.size()) << "attribute " << id;
        for (size_t i = 0; i < read.size(); ++i)
            EXPECT_NEAR(read[i], expected[i], 1e-5 * (1 + std::abs(expected[i]))) << "attribute " << id << " element " << i;
        EXPECT_EQ(Values(Attribute(id), true), read) << "attribute " << id;
    }
}

// A fresh OpenGL context in its initial state for every test.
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
    }

    // The red, green and blue bytes of one frame-buffer pixel.
    static std::vector<int> Pixel(int x, int y)
    {
        GLubyte rgba[4] = { 0, 0, 0, 0 };
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return { rgba[0], rgba[1], rgba[2] };
    }

    // Identity matrices, the whole widget as viewport, the raster position at the lower left, no dithering.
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
    }
};

} // namespace FunctionTest

#endif
