/*
 * Turns one line of call text into a new OpenGLCall. Parse clears the last result and removes
 * every blank. It splits the text at "(" to get the function name, looks that name up in the
 * registry and checks the brackets. It then splits the arguments at "," and compares their count
 * with the function's, rewrites each piece with ArgumentText and hands the list to ParamParser.
 * Each failure goes through Fail, which records the error code; GetErrorMessage turns that code
 * into the text shown to the user.
 */
#include "program/CallTextParser.h"

#include <QStringList>
#include <QVector>

#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "core/ParamParser.h"

CallTextParser::CallTextParser()
    : m_Error(NoError)
    , m_BadParamIndex(-1)
{
}

QString CallTextParser::ArgumentText(const QString& piece)
{
    // Example: "GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT" becomes "GL_COLOR_BUFFER_BIT |
    // GL_DEPTH_BUFFER_BIT", while "GL_COLOR_BUFFER_BIT|" has an empty part and comes back
    // unchanged.
    if (!piece.contains(QLatin1Char('|')))
        return piece;
    const QStringList parts = piece.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    for (const QString& part : parts) {
        if (part.isEmpty())
            return piece;
    }
    return parts.join(QLatin1String(" | "));
}

OpenGLCall* CallTextParser::Fail(Error error)
{
    m_Error = error;
    return nullptr;
}

OpenGLCall* CallTextParser::Parse(const QString& text)
{
    // Reset first, so the error and message describe only this parse, even when it fails early.
    m_Error = NoError;
    m_BadParamIndex = -1;
    m_FunctionName.clear();

    QString compact = text;
    compact.remove(QLatin1Char(' '));

    const QStringList byOpening = compact.split(QLatin1Char('('), Qt::SkipEmptyParts);
    if (byOpening.size() != 2)
        return Fail(BracketMismatch);
    // Stored before the lookup so that the unrecognized-function message can name it.
    m_FunctionName = byOpening.at(0);
    const QString& rest = byOpening.at(1);

    OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->FindByName(m_FunctionName);
    if (!function)
        return Fail(UnrecognizedFunction);
    if (!rest.contains(QLatin1Char(')')))
        return Fail(BracketMismatch);

    // With "glEnd();" the rest is ");": the call is made from an empty argument list without
    // comparing it with the function's parameter count.
    if (rest.startsWith(QLatin1Char(')'))) {
        // No arguments; whatever follows the bracket is ignored.
        OpenGLCall* call = function->CreateCall(QVector<OpenGLParamValue*>());
        return call ? call : Fail(CreateCallFailed);
    }

    const QStringList byClosing = rest.split(QLatin1Char(')'), Qt::SkipEmptyParts);
    // "glColor4f(1,0,0,1);" leaves "1,0,0,1" and ";", two parts; text without ";" leaves one; more
    // parts mean further ")" characters.
    if (byClosing.size() != 1 && byClosing.size() != 2)
        return Fail(BracketMismatch);

    // Empty pieces are skipped, so "a,,b" counts as two arguments.
    const QStringList texts = byClosing.at(0).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (texts.size() != function->GetParamCount())
        return Fail(WrongParamCount);

    QStringList argumentTexts;
    for (const QString& piece : texts)
        argumentTexts.append(ArgumentText(piece));
    int badIndex = -1;
    OpenGLCall* call = ParamParser::GetInstance()->ParseCall(function, argumentTexts, &badIndex);
    // A null call with no index reported means the arguments were accepted but no call was made;
    // otherwise the index ParseCall gives is kept for the message.
    if (!call) {
        if (badIndex < 0)
            return Fail(CreateCallFailed);
        m_BadParamIndex = badIndex;
        return Fail(BadArgument);
    }
    return call;
}

QString CallTextParser::GetErrorMessage() const
{
    switch (m_Error) {
    case NoError:
        return QString();
    case BracketMismatch:
        return QStringLiteral("Opening/closing bracket missmatch!");
    case UnrecognizedFunction:
        return QStringLiteral("Unrecognized function name: ") + m_FunctionName;
    case CreateCallFailed:
        return QStringLiteral("Error with creating call");
    case WrongParamCount:
        return QStringLiteral("Wrong number of params!");
    case BadArgument:
        return QStringLiteral("Bad function argument at param ") + QString::number(m_BadParamIndex);
    }
    return QString();
}
