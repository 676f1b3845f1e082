#ifndef TARNEL_BENCH_BENCHSUPPORT_H
#define TARNEL_BENCH_BENCHSUPPORT_H

// What the benchmark programs share: building calls from argument texts,
// loading them into the calls model, starting the state machine, showing an
// OpenGL widget, and the benchmark library's run from main().

#include <benchmark/benchmark.h>

#include <cstring>
#include <initializer_list>

#include <QApplication>
#include <QElapsedTimer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include "core/AllocatorSettings.h"
#include "core/GLType.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/ParamParser.h"
#include "program/CallsModel.h"
#include "state/StateMachine.h"

namespace BenchSupport {

// A call of the named function with its arguments read from the texts, as
// the editor reads them; null when the function is unknown or no call can be
// made of the texts.
inline OpenGLCall* MakeCall(const char* name, const QStringList& args)
{
    OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->FindByName(QString::fromLatin1(name));
    return ParamParser::GetInstance()->ParseCall(function, args);
}

// Appends the call to the end of the program; a null call is left out.
inline void AppendCall(OpenGLCall* call)
{
    CallsModel* model = CallsModel::GetInstance();
    if (call)
        model->InsertItemBefore(model->Count(), new CallsModelCallItem(call));
}

// Stops and starts the state machine, dropping the recorded error between,
// as a Reset followed by a first Next does.
inline void RestartMachine()
{
    StateMachine::GetInstance()->Start(false);
    CallsModel::GetInstance()->DeleteError();
    StateMachine::GetInstance()->Start(true);
}

// Lets events run, every pollMs at the most, until the widget is on the
// screen, then once more so that it has painted; false when it is not there
// after ten seconds.
inline bool WaitExposed(QWidget* widget, int pollMs = 20)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, pollMs);
        if (widget->windowHandle() && widget->windowHandle()->isExposed()) {
            QApplication::processEvents();
            return true;
        }
    }
    return false;
}

// Gives the widget the size, shows it and waits until it is on the screen.
inline bool ShowAndWait(QWidget* widget, const QSize& size)
{
    widget->resize(size);
    widget->show();
    return WaitExposed(widget);
}

// The state-setting program of the speed figures: a colour, a capability
// switched on and a rotation, in turn; call i as the user writes it.
struct StateSettingCall
{
    const char* name;
    QStringList args;
};

// The capabilities the program switches on, in turn.
inline const char* StateSettingCapability(int i)
{
    static const char* const capabilities[] = { "GL_LIGHTING", "GL_DEPTH_TEST", "GL_BLEND", "GL_CULL_FACE" };
    return capabilities[(i / 3) % 4];
}

inline StateSettingCall StateSettingCallAt(int i)
{
    const QString v = QString::number((i % 100) / 100.0);
    switch (i % 3) {
    case 0: return { "glColor4f", { v, "0.5", "0.25", "1" } };
    case 1: return { "glEnable", { QString::fromLatin1(StateSettingCapability(i)) } };
    default: return { "glRotatef", { v, "0", "0", "1" } };
    }
}

// The same calls made directly; with readBack each is followed by what the
// calls model adds in OpenGL itself: the read-back of the attribute it
// refreshes (the current colour, the capability's flag; a rotation refreshes
// nothing) and one glGetError.
inline void DirectStateCalls(int count, bool readBack)
{
    static const GLenum capabilities[] = { GL_LIGHTING, GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE };
    GLfloat colour[4];
    GLboolean flag = GL_FALSE;
    for (int i = 0; i < count; ++i) {
        const GLfloat v = GLfloat((i % 100) / 100.0);
        switch (i % 3) {
        case 0:
            glColor4f(v, 0.5f, 0.25f, 1.0f);
            if (readBack)
                glGetFloatv(GL_CURRENT_COLOR, colour);
            break;
        case 1: {
            const GLenum capability = capabilities[(i / 3) % 4];
            glEnable(capability);
            if (readBack)
                glGetBooleanv(capability, &flag);
            break;
        }
        default:
            glRotatef(v, 0.0f, 0.0f, 1.0f);
            break;
        }
        if (readBack) {
            benchmark::DoNotOptimize(colour);
            benchmark::DoNotOptimize(flag);
            benchmark::DoNotOptimize(glGetError());
        }
    }
    benchmark::DoNotOptimize(glGetError());
}

// The floor of the state-setting program through the workbench.
inline void DirectStateCallsWithReadBack(int count)
{
    DirectStateCalls(count, true);
}

// Sets the allocator as the workbench's main does, for the whole run: blocks
// from 128 KB up are mapped each on its own.
inline void AllocateAsTheWorkbench()
{
    AllocatorSettings::KeepLargeBlocksMapped();
}

// What follows the flag in the first argument that begins with it; null when
// none does. A benchmark program that measures a whole process starts itself
// again with such a flag.
inline const char* FlagValue(int argc, char** argv, const char* flag)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
            return argv[i] + std::strlen(flag);
    }
    return nullptr;
}

// The cases of an array variable's memory figures: a GLubyte* and a GLfloat*
// variable of each count of elements, run once each.
inline void ArrayCases(benchmark::internal::Benchmark* benchmark, std::initializer_list<int> counts)
{
    for (const int type : { int(GLType_GLubytePtr), int(GLType_GLfloatPtr) })
        for (const int count : counts)
            benchmark->Args({ count, type });
    benchmark->ArgNames({ "elements", "type" })->Iterations(1)->Unit(benchmark::kMillisecond);
}

// Runs the benchmarks that the command line selects; 1 when it holds an
// argument that neither Qt nor the benchmark library knows, else 0.
inline int RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchSupport

#endif
