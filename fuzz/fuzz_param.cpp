// Fuzzes ParamParser::ParseParam: the first byte picks the formal parameter's
// type code 0 to 26, the rest is the argument text. A few user variables of
// several types are defined once. Every argument made is printed and
// evaluated, as the editor and a call's execution would do.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <QCoreApplication>
#include <QString>

#include "core/GLValue.h"
#include "core/OpenGLParam.h"
#include "core/ParamParser.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"

namespace {

OpenGLParamDefinition* g_Definitions[27];

void DefineVariables()
{
    UserVariableList* list = UserVariableList::GetInstance();
    list->Add(new SymbolicValue(QStringLiteral("i"), new GLValue(GLint(3))));
    list->Add(new SymbolicValue(QStringLiteral("f"), new GLValue(0.5f)));
    list->Add(new SymbolicValue(QStringLiteral("v"), new GLValue(new GLfloat[4]{ 1, 2, 3, 4 }, 4)));
    list->Add(new SymbolicValue(QStringLiteral("m"), new GLValue(GLuint(0x4000), GLType_GLbitfield)));
    list->Add(new SymbolicValue(QStringLiteral("e"), new GLValue(GLuint(4), GLType_GLenum)));
    list->Add(new SymbolicValue(QStringLiteral("b"), new GLValue(GLType_GLboolean)));
    list->Add(new SymbolicValue(QStringLiteral("u"), new GLValue(new GLubyte[2]{ 1, 2 }, 2)));
    list->Add(new SymbolicValue(QStringLiteral("GL_POINTS"), new GLValue(GLint(1))));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    for (int type = 0; type < 27; ++type)
        g_Definitions[type] = new OpenGLParamDefinition(QStringLiteral("p"), new GLValue(GLType(type)), nullptr, -1);
    DefineVariables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    OpenGLParamDefinition* definition = g_Definitions[data[0] % 27];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));
    // The system variables read the rendering widget, an OpenGL widget: texts
    // that could name one stay out, so nothing here touches OpenGL.
    if (text.contains(QLatin1String("SysVar")))
        return 0;

    std::unique_ptr<OpenGLParamValue> argument(ParamParser::GetInstance()->ParseParam(definition, text));
    if (!argument)
        return 0;
    if (argument->GetDefinition() != definition)
        __builtin_trap();
    const QString printed = argument->ToString();
    // A value is used at once: the next evaluation of an OR replaces it.
    if (const GLValue* value = argument->GetValue())
        (void)value->ToString();
    if (const GLValue* cached = argument->GetCachedValue())
        (void)cached->GetByteSize();
    // A variable or constant argument prints its name, which parses back to
    // the same argument; an OR prints its pieces joined again, which parses
    // back (when it does) to the same text.
    const int kind = argument->GetKind();
    if (kind == OpenGLParamValue::Kind_Variable || kind == OpenGLParamValue::Kind_Define
        || kind == OpenGLParamValue::Kind_ExprOr) {
        std::unique_ptr<OpenGLParamValue> again(ParamParser::GetInstance()->ParseParam(definition, printed));
        if (kind != OpenGLParamValue::Kind_ExprOr && (!again || again->GetKind() != kind))
            __builtin_trap();
        if (again && again->ToString() != printed)
            __builtin_trap();
    }
    return 0;
}
