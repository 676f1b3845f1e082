#ifndef TARNEL_TESTS_CALLSTESTSUPPORT_H
#define TARNEL_TESTS_CALLSTESTSUPPORT_H

// Builds calls as the workbench does, defines user variables and reads
// OpenGL state in the rendering widget's context.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>

#include <QFile>
#include <QStringList>

#include "core/GLValue.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "core/ParamParser.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "program/CallsModel.h"
#include "program/RenderingGLWidget.h"

namespace CallsTest {

// A new call, or null (with a test failure) when the function is unknown or an argument does not parse.
inline OpenGLCall* MakeCall(const QString& name, const QStringList& args = QStringList())
{
    OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->FindByName(name);
    EXPECT_NE(function, nullptr) << name.toStdString();
    if (!function)
        return nullptr;
    EXPECT_EQ(function->GetParamCount(), args.size()) << name.toStdString();
    QVector<OpenGLParamValue*> values;
    for (int i = 0; i < args.size(); ++i) {
        values.append(ParamParser::GetInstance()->ParseParam(function->GetParamDefinition(i), args[i]));
        EXPECT_NE(values.back(), nullptr) << name.toStdString() << " '" << args[i].toStdString() << "'";
    }
    OpenGLCall* call = function->CreateCall(values);
    if (!call)
        qDeleteAll(values);
    EXPECT_NE(call, nullptr) << name.toStdString();
    return call;
}

inline CallsModelCallItem* MakeItem(const QString& name, const QStringList& args = QStringList())
{
    return new CallsModelCallItem(MakeCall(name, args));
}

// Appends a call to the program and returns its line.
inline int Append(const QString& name, const QStringList& args = QStringList())
{
    CallsModel::GetInstance()->InsertItemBefore(CallsModel::GetInstance()->Count(), MakeItem(name, args));
    return CallsModel::GetInstance()->Count() - 1;
}

inline QStringList Lines()
{
    QString text;
    CallsModel::GetInstance()->ToText(text);
    if (text.isEmpty())
        return QStringList();
    return text.split(QLatin1Char('\n'));
}

// The line the editor shows for a call; the call is deleted.
inline QString LineOf(OpenGLCall* call)
{
    return CallsModelCallItem(call).ToString();
}

inline void AddVariable(const QString& name, GLValue* value)
{
    UserVariableList::GetInstance()->Add(new SymbolicValue(name, value));
}

// A variable of the type whose value is read from the text.
inline void AddVariable(const QString& name, int type, const QString& text)
{
    GLValue* value = new GLValue(GLType(type));
    value->FromString(text);
    AddVariable(name, value);
}

inline void WriteFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << name.toStdString();
}

// The file's bytes; a file that cannot be opened fails the test.
inline QByteArray ReadFile(const QString& name)
{
    QFile file(name);
    const bool opened = file.open(QIODevice::ReadOnly);
    EXPECT_TRUE(opened) << name.toStdString();
    return file.readAll();
}

// What OpenGL holds now, read in the rendering widget's context.
inline std::array<GLfloat, 4> ReadFloats(GLenum name)
{
    std::array<GLfloat, 4> values {};
    RenderingGLWidget::Singleton()->makeCurrent();
    glGetFloatv(name, values.data());
    return values;
}

inline std::array<GLfloat, 4> Rgba(GLfloat r, GLfloat g = 0, GLfloat b = 0, GLfloat a = 1)
{
    return { r, g, b, a };
}

} // namespace CallsTest

#endif
