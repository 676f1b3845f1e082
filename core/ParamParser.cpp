#include "core/ParamParser.h"

#include <cmath>
#include <memory>
#include <vector>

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
    // clang-format off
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
    // clang-format on
}

} // namespace

ParamParser* ParamParser::s_Instance = nullptr;

TARNEL_SINGLETON_ACCESSORS(ParamParser, GetInstance, DestroyInstance)

OpenGLParamValue* ParamParser::ParseParam(OpenGLParamDefinition* definition, const QString& text)
{
    if (!definition || text.isEmpty())
        return nullptr;

    const QStringList pieces = text.split(kOrSeparator, Qt::SkipEmptyParts);
    if (pieces.size() >= 2)
        return ParseOr(definition, pieces);
    return ParseOperand(definition, text);
}

OpenGLParamValue* ParamParser::ParseOperand(OpenGLParamDefinition* definition, const QString& text)
{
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
    try {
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
    } catch (...) {
        // Out of memory on the way: the arguments made so far go.
        qDeleteAll(arguments);
        throw;
    }
}

// An OR of two or more non-empty pieces: the first piece OR the rest, so the
// expression nests to the right and prints its pieces back in order. No
// piece holds the separator, so each is one operand; they are parsed once
// each, in order, and the nodes are made from the last one back, so the
// work grows with the length of the text alone.
OpenGLParamValue* ParamParser::ParseOr(OpenGLParamDefinition* definition, const QStringList& pieces)
{
    std::vector<std::unique_ptr<OpenGLParamValue>> operands;
    operands.reserve(size_t(pieces.size()));
    for (const QString& piece : pieces) {
        operands.emplace_back(ParseOperand(definition, piece));
        if (!operands.back())
            return nullptr;
    }
    // Each node takes its operands over once it is made.
    std::unique_ptr<OpenGLParamValue> right = std::move(operands.back());
    for (size_t i = operands.size() - 1; i-- > 0;) {
        OpenGLParamValue* node = new OpenGLParamExprOr(definition, operands[i].get(), right.get());
        operands[i].release();
        right.release();
        right.reset(node);
    }
    return right.release();
}

OpenGLParamValue* ParamParser::ParseNumber(OpenGLParamDefinition* definition, const QString& text)
{
    std::unique_ptr<GLValue> value(NumberForType(definition->GetType(), text));
    if (!value)
        return nullptr;
    OpenGLParamValue* number = OpenGLParamValue::CreateNumeric(definition, value.get());
    value.release();
    return number;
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

    SymbolicValue* variable = m_VariableNames ? m_VariableNames->value(text, nullptr)
                                              : UserVariableList::GetInstance()->FindByName(text);
    if (variable)
        return OpenGLParamValue::CreateVariable(definition, variable);
    return nullptr;
}
