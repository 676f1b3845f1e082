// The cost of reading the OpenGL state into the state attributes: the full
// read after a start and the refresh after a glLightfv call, each beside the
// same reads made with plain glGet calls into plain arrays, the floor.
//
// The BM_FullRead_*AfterOtherWork pair times the full read as the running
// workbench meets it: between two reads a step renders, runs its calls and
// repaints its views, so neither the attributes' values nor OpenGL's own
// state are still in the caches. Each read there follows, untimed, writes
// to a buffer of Arg MB. Their ratio is the figure; run the pair with the
// repetitions interleaved, so that a change in the machine's load falls on
// both (pinned to one core where the machine is shared):
//   xvfb-run -a -s "-screen 0 1280x1024x24" taskset -c 2 ./bench_state \
//       --benchmark_filter='AfterOtherWork' --benchmark_repetitions=12 \
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
//
// Run it under a virtual screen: xvfb-run -a ./bench_state

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>
#include <vector>

#include <QApplication>
#include <QVector>

#include "bench/BenchSupport.h"
#include "bench/PlainStateReads.h"
#include "program/RenderingGLWidget.h"
#include "state/StateAttributes.h"
#include "state/StateMachine.h"

namespace {

using namespace PlainStateReads;

void MakeCurrent()
{
    RenderingGLWidget::Singleton()->makeCurrent();
}

// The state machine's first read after a start. Each iteration stops the
// machine first (untimed), which gives it a fresh context to read.
void BM_FullRead_InitializeFromOpenGL(benchmark::State& state)
{
    StateMachine* machine = StateMachine::GetInstance();
    for (auto _ : state) {
        state.PauseTiming();
        machine->Stop();
        MakeCurrent();
        state.ResumeTiming();
        machine->InitializeFromOpenGL();
    }
    state.SetItemsProcessed(state.iterations() * StateAttributeCount);
}
BENCHMARK(BM_FullRead_InitializeFromOpenGL)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The same reads and copies as the state machine's first read makes them,
// without the stop (a warm context), back to back.
void BM_FullRead_AttributeLoop(benchmark::State& state)
{
    StateMachine* machine = StateMachine::GetInstance();
    MakeCurrent();
    for (auto _ : state)
        machine->ReadAndSimulateAll();
    state.SetItemsProcessed(state.iterations() * StateAttributeCount);
}
BENCHMARK(BM_FullRead_AttributeLoop)->Unit(benchmark::kMicrosecond);

// The floor: the same queries, one per attribute, as plain glGet calls into plain arrays.
void BM_FullRead_PlainGlGet(benchmark::State& state)
{
    const std::vector<PlainRead> reads = AllPlainReads();
    MakeCurrent();
    PlainBuffers buffers;
    for (auto _ : state) {
        for (const PlainRead& r : reads)
            Read(r, buffers);
        benchmark::DoNotOptimize(buffers.floats[0]);
    }
    state.SetItemsProcessed(state.iterations() * StateAttributeCount);
}
BENCHMARK(BM_FullRead_PlainGlGet)->Unit(benchmark::kMicrosecond);

// The floor of the first read: the plain queries on a context just made by a
// stop, as the state machine's first read meets it. A stop repaints the new
// widget, and that paint makes the machine's first read unless the machine
// has made it already; so each iteration lets the machine read the old
// context first, and the plain queries meet a context that nothing has read.
void BM_FullRead_PlainGlGetFreshContext(benchmark::State& state)
{
    StateMachine* machine = StateMachine::GetInstance();
    const std::vector<PlainRead> reads = AllPlainReads();
    PlainBuffers buffers;
    for (auto _ : state) {
        state.PauseTiming();
        machine->InitializeFromOpenGL();
        machine->Stop();
        MakeCurrent();
        state.ResumeTiming();
        for (const PlainRead& r : reads)
            Read(r, buffers);
        benchmark::DoNotOptimize(buffers.floats[0]);
    }
    state.SetItemsProcessed(state.iterations() * StateAttributeCount);
}
BENCHMARK(BM_FullRead_PlainGlGetFreshContext)->Unit(benchmark::kMicrosecond)->Iterations(300);

// A step's other work, as far as the caches see it: it writes to every line
// of a buffer of that many MB, larger than the core's own caches.
void DoOtherWork(size_t megabytes)
{
    static std::vector<unsigned char> buffer;
    buffer.resize(megabytes << 20);
    for (size_t i = 0; i < buffer.size(); i += 64)
        ++buffer[i];
    benchmark::ClobberMemory();
}

// Times each run of the read alone, after the other work.
template <typename Read>
void TimeAfterOtherWork(benchmark::State& state, Read read)
{
    MakeCurrent();
    for (auto _ : state) {
        DoOtherWork(size_t(state.range(0)));
        const auto start = std::chrono::steady_clock::now();
        read();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.SetItemsProcessed(state.iterations() * StateAttributeCount);
}

void BM_FullRead_AttributeLoopAfterOtherWork(benchmark::State& state)
{
    StateMachine* machine = StateMachine::GetInstance();
    TimeAfterOtherWork(state, [machine] { machine->ReadAndSimulateAll(); });
}
BENCHMARK(BM_FullRead_AttributeLoopAfterOtherWork)->Arg(8)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_FullRead_PlainGlGetAfterOtherWork(benchmark::State& state)
{
    const std::vector<PlainRead> reads = AllPlainReads();
    PlainBuffers buffers;
    TimeAfterOtherWork(state, [&reads, &buffers] {
        for (const PlainRead& r : reads)
            Read(r, buffers);
        benchmark::DoNotOptimize(buffers.floats[0]);
    });
}
BENCHMARK(BM_FullRead_PlainGlGetAfterOtherWork)->Arg(8)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

const GLfloat kDiffuse[4] = { 0.25f, 0.5f, 0.75f, 1.0f };

// A glLightfv call and the re-read of its 80 per-light attributes through the
// state machine.
void BM_LightRefresh_StateMachine(benchmark::State& state)
{
    StateMachine* machine = StateMachine::GetInstance();
    QVector<StateAttributeId> ids;
    for (StateAttributeId id = StateAttributeId_Ambient_Light_LIGHT0; id <= StateAttributeId_QuadraticAttenuation_Light_LIGHT7; ++id)
        ids << id;
    MakeCurrent();
    for (auto _ : state) {
        glLightfv(GL_LIGHT2, GL_DIFFUSE, kDiffuse);
        machine->UpdateAttributes(ids);
    }
    state.SetItemsProcessed(state.iterations() * ids.size());
}
BENCHMARK(BM_LightRefresh_StateMachine)->Unit(benchmark::kMicrosecond);

// The same re-reads through the attributes themselves, without the state
// machine (which makes the rendering context current first).
void BM_LightRefresh_AttributeLoop(benchmark::State& state)
{
    StateMachine* machine = StateMachine::GetInstance();
    MakeCurrent();
    for (auto _ : state) {
        glLightfv(GL_LIGHT2, GL_DIFFUSE, kDiffuse);
        for (StateAttributeId id = StateAttributeId_Ambient_Light_LIGHT0; id <= StateAttributeId_QuadraticAttenuation_Light_LIGHT7; ++id)
            machine->GetAttribute(id)->ReadFromOpenGL(GLType_Any);
    }
    state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_LightRefresh_AttributeLoop)->Unit(benchmark::kMicrosecond);

// The floor: the call and 80 plain glGetLightfv calls.
void BM_LightRefresh_PlainGlGet(benchmark::State& state)
{
    const GLenum pnames[10] = { GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_POSITION, GL_SPOT_DIRECTION, GL_SPOT_EXPONENT,
        GL_SPOT_CUTOFF, GL_CONSTANT_ATTENUATION, GL_LINEAR_ATTENUATION, GL_QUADRATIC_ATTENUATION };
    GLfloat values[80][4];
    MakeCurrent();
    for (auto _ : state) {
        glLightfv(GL_LIGHT2, GL_DIFFUSE, kDiffuse);
        for (int k = 0; k < 10; ++k) {
            for (int n = 0; n < 8; ++n)
                glGetLightfv(GLenum(GL_LIGHT0 + n), pnames[k], values[8 * k + n]);
        }
        benchmark::DoNotOptimize(values[0][0]);
    }
    state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_LightRefresh_PlainGlGet)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    RenderingGLWidget* widget = RenderingGLWidget::Singleton();
    if (!BenchSupport::ShowAndWait(widget, QSize(320, 240)))
        return 1;
    widget->makeCurrent();
    StateMachine::GetInstance();

    const int result = BenchSupport::RunBenchmarks(argc, argv);
    StateMachine::DestroyInstance();
    RenderingGLWidget::DestroyInstance();
    return result;
}
