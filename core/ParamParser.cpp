#include "core/ParamParser.h"

#include <cmath>

#include <QStringList>
#include <QVariant>
#include <QVector>

#include "core/GLType.h"
#include "core/GLValue.h"
#include "core/OpenGLDefines.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLParam.h"
#include "core/Singleton.h"
#include "core/SymbolicValue.h"
#include "core/SystemVariables.h"
#include "core/UserVariableList.h"

namespace {

const QString kOrSeparator = QStringLiteral(" | ");
const QString kSystemVariablePrefix = QStringLiteral("SysVar");

// A number literal read by the parameter's type. The conversion's success is
// not asked: a text that does not convert gives 0. Integers are cut to the
// width of the parameter's type. A floating-point number that its type cannot
// hold (beyond its range, or an infinity or NaN) is no argument: null.
GLValue* NumberForType(int type, const QString& text)
{
    const QVariant number(text);
    switch (type) {
    case GLType_GLfloat:
    case GLType_GLclampf:
        if (!std::isfinite(number.toFloat()))
            return nullptr;
        break;
    case GLType_GLdouble:
    case GLType_GLclampd:
        if (!std::isfinite(number.toDouble()))
            return nullptr;
        break;
    default:
        break;
    }
    switch (type) {
    case GLType_GLbyte: return new GLValue(GLbyte(number.toInt()));
    case GLType_GLshort: return new GLValue(GLshort(number.toInt()));
    case GLType_GLint: return new GLValue(GLint(number.toInt()));
    case GLType_GLfloat:
    case GLType_GLclampf: return new GLValue(GLfloat(number.toFloat()));
    case GLType_GLdouble: return new GLValue(GLdouble(number.toDouble()));
    case GLType_GLclampd: {
        GLValue* value = new GLValue(GLType_GLclampd);
        value->SetGLdouble(number.toDouble());
        return value;
    }
    case GLType_GLubyte: return new GLValue(GLubyte(number.toInt()), GLType_GLubyte);
    case GLType_GLushort: return new GLValue(GLushort(number.toInt()));
    case GLType_GLuint: return new GLValue(GLuint(number.toInt()), GLType_GLuint);
    default: return nullptr;
    }
}

} // namespace

ParamParser* ParamParser::s_Instance = nullptr;

TARNEL_SINGLETON_ACCESSORS(ParamParser, GetInstance, DestroyInstance)

OpenGLParamValue* ParamParser::ParseParam(OpenGLParamDefinition* definition, const QString& text)
{
    if (!definition || text.isEmpty())
        return nullptr;

    bool handled = false;
    OpenGLParamValue* result = ParseOr(definition, text, handled);
    if (handled)
        return result;

    const QChar first = text.at(0);
    if (first.isNumber() || first == QLatin1Char('-'))
        return ParseNumber(definition, text);

    return ParseName(definition, text);
}

OpenGLCall* ParamParser::ParseCall(OpenGLFunction* function, const QStringList& texts, int* badIndex)
{
    if (badIndex)
        *badIndex = -1;
    if (!function)
        return nullptr;
    QVector<OpenGLParamValue*> arguments;
    for (int i = 0; i < texts.size(); ++i) {
        OpenGLParamValue* argument = ParseParam(function->GetParamDefinition(i), texts.at(i));
        if (!argument) {
            qDeleteAll(arguments);
            if (badIndex)
                *badIndex = i;
            return nullptr;
        }
        arguments.append(argument);
    }
    OpenGLCall* call = function->CreateCall(arguments);
    if (!call)
        qDeleteAll(arguments);
    return call;
}

// An OR of two or more non-empty pieces: the first piece OR the rest, so the
// expression nests to the right and prints its pieces back in order.
OpenGLParamValue* ParamParser::ParseOr(OpenGLParamDefinition* definition, const QString& text, bool& handled)
{
    QStringList pieces = text.split(kOrSeparator, Qt::SkipEmptyParts);
    handled = pieces.size() >= 2;
    if (!handled)
        return nullptr;

    const QString firstPiece = pieces.takeFirst();
    const QString rest = pieces.join(kOrSeparator);
    OpenGLParamValue* left = ParseParam(definition, firstPiece);
    OpenGLParamValue* right = ParseParam(definition, rest);
    if (!left || !right) {
        delete left;
        delete right;
        return nullptr;
    }
    return new OpenGLParamExprOr(definition, left, right);
}

OpenGLParamValue* ParamParser::ParseNumber(OpenGLParamDefinition* definition, const QString& text)
{
    GLValue* value = NumberForType(definition->GetType(), text);
    if (!value)
        return nullptr;
    return OpenGLParamValue::CreateNumeric(definition, value);
}

// A system variable, a constant of the dictionary or a user variable. A
// known constant name always reads as the constant, of a suitable type or not.
OpenGLParamValue* ParamParser::ParseName(OpenGLParamDefinition* definition, const QString& text)
{
    if (text.startsWith(kSystemVariablePrefix)) {
        DynamicSymbolicValue* variable = SystemVariables::GetInstance()->GetVariable(text);
        if (variable)
            return OpenGLParamValue::CreateDynamicVariable(definition, variable);
    }

    OpenGLDefines* defines = OpenGLDefines::GetInstance();
    if (defines->Contains(text))
        return OpenGLParamValue::CreateDefine(definition, defines->GetValue(text));

    SymbolicValue* variable = UserVariableList::GetInstance()->FindByName(text);
    if (variable)
        return OpenGLParamValue::CreateVariable(definition, variable);
    return nullptr;
}
