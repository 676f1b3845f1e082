#ifndef TARNEL_TESTS_CALLSTESTSUPPORT_H
#define TARNEL_TESTS_CALLSTESTSUPPORT_H

// Builds calls the way the workbench does: the descriptor from the registry,
// each argument text parsed against its formal parameter.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVector>

#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "core/ParamParser.h"
#include "program/CallsModel.h"

namespace CallsTest {

// A new call, or null (with a test failure) when the function is unknown or
// an argument text does not parse.
inline OpenGLCall* MakeCall(const QString& name, const QStringList& args = QStringList())
{
    OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->FindByName(name);
    EXPECT_NE(function, nullptr) << name.toStdString();
    if (!function)
        return nullptr;
    EXPECT_EQ(function->GetParamCount(), args.size()) << name.toStdString();
    QVector<OpenGLParamValue*> values;
    for (int i = 0; i < args.size(); ++i) {
        OpenGLParamValue* value = ParamParser::GetInstance()->ParseParam(function->GetParamDefinition(i), args[i]);
        EXPECT_NE(value, nullptr) << name.toStdString() << " argument " << i << " '" << args[i].toStdString() << "'";
        values.append(value);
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
    CallsModel* model = CallsModel::GetInstance();
    model->InsertItemBefore(model->Count(), MakeItem(name, args));
    return model->Count() - 1;
}

inline QStringList Lines()
{
    QString text;
    CallsModel::GetInstance()->ToText(text);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

} // namespace CallsTest

#endif
