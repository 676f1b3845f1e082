#ifndef TARNEL_CORE_PARAMPARSER_H
#define TARNEL_CORE_PARAMPARSER_H

#include <QHash>
#include <QString>

class OpenGLCall;
class OpenGLFunction;
class OpenGLParamDefinition;
class OpenGLParamValue;
class QStringList;
class SymbolicValue;

// Turns an argument text into an argument value for a formal parameter: an
// OR of parts joined by " | ", a number, a system variable, a constant of the
// dictionary or a user variable, in that order of trial.
class ParamParser
{
public:
    static ParamParser* GetInstance();
    static void DestroyInstance();

    // A new argument owned by the caller, or null when the text is no valid
    // argument for the parameter.
    OpenGLParamValue* ParseParam(OpenGLParamDefinition* definition, const QString& text);
    // A new call of the function owned by the caller, with texts[i] read as
    // the argument of parameter i, in order. Null when a text is no valid
    // argument for its parameter (reading stops there and badIndex, when
    // given, gets its index) or when the function refuses the arguments
    // (badIndex -1); no argument is left behind either way.
    OpenGLCall* ParseCall(OpenGLFunction* function, const QStringList& texts, int* badIndex = nullptr);

    // While names are set, a user variable is looked up among them (not
    // owned) instead of in the user-variable list: a project load parses
    // its calls against the variables that it is about to put in place.
    // Null goes back to the list.
    void SetVariableNames(const QHash<QString, SymbolicValue*>* names) { m_VariableNames = names; }

private:
    ParamParser() = default;
    ~ParamParser() = default;
    ParamParser(const ParamParser&) = delete;
    ParamParser& operator=(const ParamParser&) = delete;

    // The OR of the pieces of a text split at the separators, two or more.
    OpenGLParamValue* ParseOr(OpenGLParamDefinition* definition, const QStringList& pieces);
    // A text without separator: a number, a system variable, a constant or
    // a user variable.
    OpenGLParamValue* ParseOperand(OpenGLParamDefinition* definition, const QString& text);
    OpenGLParamValue* ParseNumber(OpenGLParamDefinition* definition, const QString& text);
    OpenGLParamValue* ParseName(OpenGLParamDefinition* definition, const QString& text);

    static ParamParser* s_Instance;
    const QHash<QString, SymbolicValue*>* m_VariableNames = nullptr;
};

#endif
