#ifndef TARNEL_PROGRAM_CALLTEXTPARSER_H
#define TARNEL_PROGRAM_CALLTEXTPARSER_H

#include <QString>

class OpenGLCall;

// Reads one call written as a line of text, the way the call-list editor
// shows a call: the function name, "(", the argument texts separated by ",",
// ")" and ";", with blanks anywhere. Blanks are removed first; an argument
// that joins constants with "|" is read as their OR.
class CallTextParser
{
public:
    // clang-format off
    enum Error {
        NoError,
        BracketMismatch,
        UnrecognizedFunction,
        CreateCallFailed,
        WrongParamCount,
        BadArgument
    };
    // clang-format on

    CallTextParser();

    // A new call owned by the caller, or null; the error and its message
    // describe the last parse.
    OpenGLCall* Parse(const QString& text);

    Error GetError() const { return m_Error; }
    // The message the user is shown for the last error; empty for none.
    QString GetErrorMessage() const;

    // The argument text handed to the argument parser for one comma-separated
    // piece of blank-free call text: pieces joined by "|" are joined again by
    // " | ", the separator of an OR; an empty piece leaves the text as it is.
    static QString ArgumentText(const QString& piece);

private:
    OpenGLCall* Fail(Error error);

    Error m_Error;
    int m_BadParamIndex;
    QString m_FunctionName;
};

#endif
