// Feeds arbitrary text to the call-text grammar of the write call dialog, with
// a few user variables defined so that variable names resolve. An accepted
// call is printed as the editor's line and that line is read again.

#include <cstddef>
#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QString>

#include "core/GLValue.h"
#include "core/OpenGLFunction.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "fuzz/FuzzSupport.h"
#include "program/CallTextParser.h"
#include "program/CallsModel.h"

namespace {

void AddVariable(const char* name, GLValue* value)
{
    UserVariableList::GetInstance()->Add(new SymbolicValue(QString::fromLatin1(name), value));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::StartApplication("fuzz_calltext");
    AddVariable("v", new GLValue(new GLfloat[4] { 1, 0, 0, 1 }, 4));
    AddVariable("m", new GLValue(new GLfloat[16] { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 }, 16));
    AddVariable("k", new GLValue(GLint(3)));
    AddVariable("f", new GLValue(GLfloat(0.5f)));
    AddVariable("b", new GLValue(GLubyte(1), GLType_GLboolean));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    CallTextParser parser;
    OpenGLCall* call = parser.Parse(text);
    if (!call) {
        if (parser.GetErrorMessage().isEmpty())
            abort();
        return 0;
    }
    const QString line = CallsModelCallItem(call).ToString();
    std::unique_ptr<OpenGLCall> again(parser.Parse(line));
    (void)again;
    return 0;
}
