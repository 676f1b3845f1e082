#ifndef TARNEL_CORE_PARAMPARSER_H
#define TARNEL_CORE_PARAMPARSER_H

#include <QString>

class OpenGLParamDefinition;
class OpenGLParamValue;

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

private:
    ParamParser() = default;
    ~ParamParser() = default;
    ParamParser(const ParamParser&) = delete;
    ParamParser& operator=(const ParamParser&) = delete;

    OpenGLParamValue* ParseOr(OpenGLParamDefinition* definition, const QString& text, bool& handled);
    OpenGLParamValue* ParseNumber(OpenGLParamDefinition* definition, const QString& text);
    OpenGLParamValue* ParseName(OpenGLParamDefinition* definition, const QString& text);

    static ParamParser* s_Instance;
};

#endif
