// Running programs through the calls model, against the same OpenGL calls
// made directly as the floor; memory held per loaded call; the cost of one
// Next at the start of a short and of a long program.
//
// Run under a virtual X screen:
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./bench_execution

#include <benchmark/benchmark.h>

#include <QtGui/qopengl.h>
#include <malloc.h>

#include <vector>

#include <QApplication>
#include <QObject>
#include <QString>
#include <QStringList>

#include "bench/BenchSupport.h"
#include "program/CallsModel.h"
#include "program/RenderingGLWidget.h"
#include "state/StateMachine.h"

namespace {

const int LongProgram = 100000;

void Append(const char* name, const QStringList& args = QStringList())
{
    BenchSupport::AppendCall(BenchSupport::MakeCall(name, args));
}

QString Coordinate(int i) { return QString::number((i % 200) / 100.0 - 1.0); }

// glBegin, calls - 2 glVertex4f, glEnd.
void LoadVertexProgram(int calls)
{
    CallsModel::GetInstance()->ClearItems();
    Append("glBegin", { "GL_POINTS" });
    for (int i = 0; i < calls - 2; ++i)
        Append("glVertex4f", { Coordinate(i), Coordinate(i / 200), "0", "1" });
    Append("glEnd");
}

// The state-setting program: a colour, a capability and a rotation in turn.
void LoadStateProgram(int calls)
{
    CallsModel::GetInstance()->ClearItems();
    for (int i = 0; i < calls; ++i) {
        const BenchSupport::StateSettingCall call = BenchSupport::StateSettingCallAt(i);
        Append(call.name, call.args);
    }
}

void StartMachine()
{
    BenchSupport::RestartMachine();
    CallsModel::GetInstance()->SetCheckGlErrors(true);
    CallsModel::GetInstance()->SetAutoViewSource(true);
}

void PerCallCounters(benchmark::State& state, int calls)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * calls);
    state.counters["time_per_call"] = benchmark::Counter(double(calls),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Continue through the whole of a loaded program, from its first call.
void ContinueProgram(benchmark::State& state, void (*load)(int), int calls = LongProgram)
{
    load(calls);
    StartMachine();
    CallsModel* model = CallsModel::GetInstance();
    for (auto _ : state) {
        if (model->Continue(0) != -1)
            state.SkipWithError("Continue stopped early");
    }
    if (model->GetError())
        state.SkipWithError("OpenGL error recorded");
    PerCallCounters(state, calls);
}

void BM_ContinueVertexProgram(benchmark::State& state) { ContinueProgram(state, LoadVertexProgram); }

void BM_DirectVertexProgram(benchmark::State& state)
{
    RenderingGLWidget::Singleton()->makeCurrent();
    std::vector<GLfloat> xs(LongProgram), ys(LongProgram);
    for (int i = 0; i < LongProgram; ++i) {
        xs[i] = GLfloat((i % 200) / 100.0 - 1.0);
        ys[i] = GLfloat(((i / 200) % 200) / 100.0 - 1.0);
    }
    for (auto _ : state) {
        glBegin(GL_POINTS);
        for (int i = 0; i < LongProgram - 2; ++i)
            glVertex4f(xs[i], ys[i], 0.0f, 1.0f);
        glEnd();
        benchmark::DoNotOptimize(glGetError());
    }
    PerCallCounters(state, LongProgram);
}

void BM_ContinueStateProgram(benchmark::State& state) { ContinueProgram(state, LoadStateProgram); }

// The same program at other lengths: the cost per call as the program
// outgrows the caches.
void BM_ContinueStateProgramSized(benchmark::State& state)
{
    ContinueProgram(state, LoadStateProgram, int(state.range(0)));
}

void BM_DirectStateProgram(benchmark::State& state)
{
    RenderingGLWidget::Singleton()->makeCurrent();
    for (auto _ : state)
        BenchSupport::DirectStateCalls(LongProgram, false);
    PerCallCounters(state, LongProgram);
}

// The same calls with what the model adds in OpenGL itself: the read-back of
// the attribute each call affects and one glGetError per call.
void BM_DirectStateProgramWithReadBack(benchmark::State& state)
{
    RenderingGLWidget::Singleton()->makeCurrent();
    for (auto _ : state)
        BenchSupport::DirectStateCallsWithReadBack(LongProgram);
    PerCallCounters(state, LongProgram);
}

// Heap held by a loaded program, per call, and the time to build it from
// argument texts.
void MemoryPerCall(benchmark::State& state, void (*load)(int))
{
    CallsModel::GetInstance()->ClearItems();
    double bytesPerCall = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks;
        load(LongProgram);
        const size_t after = mallinfo2().uordblks;
        bytesPerCall = double(after - before) / LongProgram;
        state.PauseTiming();
        CallsModel::GetInstance()->ClearItems();
        state.ResumeTiming();
    }
    state.counters["bytes_per_call"] = bytesPerCall;
    PerCallCounters(state, LongProgram);
}

void BM_LoadVertexProgram(benchmark::State& state) { MemoryPerCall(state, LoadVertexProgram); }
void BM_LoadStateProgram(benchmark::State& state) { MemoryPerCall(state, LoadStateProgram); }

// One Next at the start of a program of state.range(0) calls.
void BM_NextAtStart(benchmark::State& state)
{
    LoadStateProgram(int(state.range(0)));
    StartMachine();
    CallsModel* model = CallsModel::GetInstance();
    // The first step after a start reads the whole state; measure the steps after it.
    model->Next(0);
    // Counts the windows that really ran, so a repaint that ran nothing shows.
    int64_t windows = 0;
    QObject guard;
    QObject::connect(model, &CallsModel::CallsExecuted, &guard, [&windows](int, const QString&) { ++windows; });
    for (auto _ : state)
        benchmark::DoNotOptimize(model->Next(0));
    state.counters["windows_per_next"] = double(windows) / double(state.iterations());
}

} // namespace

BENCHMARK(BM_ContinueVertexProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectVertexProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContinueStateProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContinueStateProgramSized)->Arg(1000)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectStateProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectStateProgramWithReadBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadVertexProgram)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadStateProgram)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NextAtStart)->Arg(100)->Arg(LongProgram)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    RenderingGLWidget::Singleton()->SetAutoBufferSwap(false);
    StartMachine();

    const int result = BenchSupport::RunBenchmarks(argc, argv);
    CallsModel::DestroyInstance();
    return result;
}
