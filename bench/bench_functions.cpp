// The cost of running a call through its table row (argument evaluation,
// the OpenGL call and the read-back of its attributes) against the same
// OpenGL calls and glGet reads made directly.

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QGLWidget>
#include <QVector>

#include "bench/BenchSupport.h"
#include "core/GLValue.h"
#include "core/OpenGLDefines.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "functions/OpenGLFunctions.h"
#include "state/StateMachine.h"

namespace {

OpenGLFunction* Function(const char* name)
{
    return OpenGLFunctionRegistry::GetInstance()->FindByName(QString::fromLatin1(name));
}

// A call of a function whose parameters are all GLfloat, with literal arguments.
std::unique_ptr<OpenGLCall> FloatCall(const char* name, std::initializer_list<GLfloat> values)
{
    OpenGLFunction* function = Function(name);
    QVector<OpenGLParamValue*> args;
    int index = 0;
    for (GLfloat value : values)
        args << OpenGLParamValue::CreateNumeric(function->GetParamDefinition(index++), new GLValue(value));
    return std::unique_ptr<OpenGLCall>(function->CreateCall(args));
}

std::unique_ptr<OpenGLCall> EnumCall(const char* name, const char* constant)
{
    OpenGLFunction* function = Function(name);
    QVector<OpenGLParamValue*> args;
    args << OpenGLParamValue::CreateDefine(function->GetParamDefinition(0),
        OpenGLDefines::GetInstance()->GetValue(QString::fromLatin1(constant)));
    return std::unique_ptr<OpenGLCall>(function->CreateCall(args));
}

void Execute_glColor4f(benchmark::State& state)
{
    std::unique_ptr<OpenGLCall> call = FloatCall("glColor4f", { 0.25f, 0.5f, 0.75f, 1.0f });
    for (auto _ : state)
        call->Execute();
}
BENCHMARK(Execute_glColor4f);

// The same call, but each iteration runs the next of 100,000 such calls, as
// a long program does: their objects are not all in the cache.
void Execute_ManyGlColor4f(benchmark::State& state)
{
    std::vector<std::unique_ptr<OpenGLCall>> calls;
    for (int i = 0; i < 100000; ++i)
        calls.push_back(FloatCall("glColor4f", { GLfloat(i % 100) / 100.0f, 0.5f, 0.75f, 1.0f }));
    size_t next = 0;
    for (auto _ : state) {
        calls[next]->Execute();
        next = next + 1 == calls.size() ? 0 : next + 1;
    }
}
BENCHMARK(Execute_ManyGlColor4f);

void Direct_glColor4f(benchmark::State& state)
{
    GLfloat color[4];
    for (auto _ : state) {
        glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
        glGetFloatv(GL_CURRENT_COLOR, color);
        benchmark::DoNotOptimize(color);
    }
}
BENCHMARK(Direct_glColor4f);

void Execute_glRotatef(benchmark::State& state)
{
    std::unique_ptr<OpenGLCall> call = FloatCall("glRotatef", { 1.0f, 0.0f, 0.0f, 1.0f });
    glLoadIdentity();
    for (auto _ : state)
        call->Execute();
}
BENCHMARK(Execute_glRotatef);

void Direct_glRotatef(benchmark::State& state)
{
    glLoadIdentity();
    for (auto _ : state)
        glRotatef(1.0f, 0.0f, 0.0f, 1.0f);
}
BENCHMARK(Direct_glRotatef);

void Execute_glEnable(benchmark::State& state)
{
    std::unique_ptr<OpenGLCall> call = EnumCall("glEnable", "GL_LIGHTING");
    for (auto _ : state)
        call->Execute();
}
BENCHMARK(Execute_glEnable);

void Direct_glEnable(benchmark::State& state)
{
    GLboolean flag;
    for (auto _ : state) {
        glEnable(GL_LIGHTING);
        glGetBooleanv(GL_LIGHTING, &flag);
        benchmark::DoNotOptimize(flag);
    }
}
BENCHMARK(Direct_glEnable);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QGLWidget widget;
    if (!BenchSupport::ShowAndWait(&widget, QSize(320, 240)))
        return 1;
    widget.makeCurrent();
    // The descriptors and the attributes exist before the first measurement.
    StateMachine::GetInstance();
    OpenGLFunctionRegistry::GetInstance();
    return BenchSupport::RunBenchmarks(argc, argv);
}
