// Running a program as the user does: the main window's Run > Continue and
// Run > Next on a project opened with Project > Open, each beside its floor
// measured in the same run.
//
//   BM_ContinueVertices: glBegin, 99,998 glVertex4f and glEnd, up to the
//     finished picture (glFinish); floor BM_RawVertexLoop, the same calls in a
//     plain C++ loop with glFinish. The comparison with glretrace -b on a
//     trace of the same calls is made outside this program: run it with
//     --vertex-frames=N under `apitrace trace` to record N frames of the raw
//     loop, then time `glretrace -b` on the trace.
//   BM_ContinueStates: 100,000 state-setting calls (glColor4f, glEnable and
//     glRotatef in turn) with the error check on; floor
//     BM_DirectStatesWithReadBack, the same calls made directly, each
//     followed by the read-back of the attributes it refreshes and one
//     glGetError.
//   BM_Continue/N and BM_Next/N: the same state-setting program of N calls,
//     N = 100 to 1,000,000: Continue over all of it, and one Next near its
//     start. BM_ContinueAutoSwap/10000 and BM_NextAutoSwap/10000: the same
//     with automatic buffer swapping on, a swap after every paint pass.
//   BM_ContinueStatesToEndBox, only with --end-box (which leaves the
//     end-of-program box on; the other figures silence it for good): the
//     Continue of BM_ContinueStates timed until the box "OpenGL Program
//     Finished!" is on the screen, as the user waits for it; the box is then
//     answered, untimed. Its floor is BM_DirectStatesWithReadBack, which
//     runs beside it.
//
// Run under a virtual X screen:
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./bench_continue
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./bench_continue --end-box

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QGLWidget>
#include <QMessageBox>
#include <QString>

#include "bench/WorkbenchSupport.h"
#include "program/CallsModel.h"
#include "program/CallsPlainTextEdit.h"
#include "program/RenderingGLWidget.h"

namespace {

using namespace WorkbenchSupport;

const int LongProgram = 100000;
// Nexts between two returns to the program's start.
const int NextWindow = 500;

Workbench* g_Workbench = nullptr;
// Whether the end-of-program box stays on.
bool g_EndBox = false;

// Opens the program unless it is the one open now, and silences the
// end-of-program box; false when the file cannot be written or opened.
bool Have(const QString& name, int calls, bool (*write)(const QString&, int))
{
    static QString open;
    const QString path = g_Workbench->FilePath(name);
    if (open == path)
        return true;
    if (!QFile::exists(path) && !write(path, calls))
        return false;
    if (!g_Workbench->Open(path) || CallsModel::GetInstance()->Count() != calls)
        return false;
    open = path;
    if (!g_EndBox)
        g_Workbench->SilenceEndOfProgram();
    return true;
}

bool HaveVertices() { return Have(QStringLiteral("vertices.xml"), LongProgram, WriteVertexProgram); }

bool HaveStates(int calls)
{
    return Have(QStringLiteral("states%1.xml").arg(calls), calls, WriteStateProgram);
}

void PerCall(benchmark::State& state, int calls)
{
    state.counters["per_call"] = benchmark::Counter(double(calls),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Finish()
{
    RenderingGLWidget::Singleton()->makeCurrent();
    glFinish();
}

// Continue from the first call to the end, each run from a fresh start.
void ContinueAll(benchmark::State& state, int calls, bool finish)
{
    for (auto _ : state) {
        state.PauseTiming();
        const bool started = g_Workbench->Restart();
        state.ResumeTiming();
        if (!started || !g_Workbench->Trigger("&Continue")) {
            state.SkipWithError("Continue could not be chosen");
            break;
        }
        if (finish)
            Finish();
    }
    if (CallsPlainTextEdit::GetInstance()->GetCurrentCall() != -1 || CallsModel::GetInstance()->GetError())
        state.SkipWithError("the run did not end cleanly");
    PerCall(state, calls);
}

void BM_ContinueVertices(benchmark::State& state)
{
    if (!HaveVertices()) {
        state.SkipWithError("no program");
        return;
    }
    ContinueAll(state, LongProgram, true);
}

// The vertex program's points, as the project file gives them.
struct VertexPoints
{
    std::vector<GLfloat> xs, ys;

    VertexPoints()
        : xs(LongProgram), ys(LongProgram)
    {
        for (int i = 0; i < LongProgram; ++i) {
            xs[size_t(i)] = GLfloat((i % 200) / 100.0 - 1.0);
            ys[size_t(i)] = GLfloat(((i / 200) % 200) / 100.0 - 1.0);
        }
    }

    void Draw() const
    {
        glBegin(GL_POINTS);
        for (int i = 0; i < LongProgram - 2; ++i)
            glVertex4f(xs[size_t(i)], ys[size_t(i)], 0.0f, 1.0f);
        glEnd();
    }
};

void BM_RawVertexLoop(benchmark::State& state)
{
    const VertexPoints points;
    g_Workbench->Restart();
    RenderingGLWidget::Singleton()->makeCurrent();
    for (auto _ : state) {
        points.Draw();
        glFinish();
    }
    PerCall(state, LongProgram);
}

// The raw loop drawn as frames of a plain OpenGL widget, for a trace.
class VertexFrames : public QGLWidget
{
protected:
    void paintGL() override { m_Points.Draw(); }

private:
    VertexPoints m_Points;
};

int RunVertexFrames(int argc, char** argv, int frames)
{
    QApplication application(argc, argv);
    VertexFrames widget;
    widget.resize(640, 480);
    widget.show();
    WaitExposed(&widget);
    for (int i = 0; i < frames; ++i)
        widget.updateGL();
    return 0;
}

void BM_ContinueStates(benchmark::State& state)
{
    if (!HaveStates(LongProgram)) {
        state.SkipWithError("no program");
        return;
    }
    ContinueAll(state, LongProgram, false);
}

// Notes when a message box has come onto the screen, and answers it: the
// answer is queued when the box first paints, so it runs once the window
// system has the box's picture.
class BoxOnScreen : public QObject
{
public:
    // Starts the clock for the next box.
    void Start()
    {
        m_ShownAt = -1;
        m_Answering = false;
        m_Clock.start();
    }
    // Nanoseconds from the start until the box was on the screen; -1 while
    // none has come.
    qint64 ShownAt() const { return m_ShownAt; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        QMessageBox* box = qobject_cast<QMessageBox*>(object);
        if (box && event->type() == QEvent::Paint && !m_Answering) {
            m_Answering = true;
            QMetaObject::invokeMethod(box, [this, box] {
                m_ShownAt = m_Clock.nsecsElapsed();
                box->accept();
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QElapsedTimer m_Clock;
    qint64 m_ShownAt = -1;
    bool m_Answering = false;
};

void BM_ContinueStatesToEndBox(benchmark::State& state)
{
    if (!HaveStates(LongProgram)) {
        state.SkipWithError("no program");
        return;
    }
    BoxOnScreen box;
    qApp->installEventFilter(&box);
    for (auto _ : state) {
        const bool started = g_Workbench->Restart();
        box.Start();
        if (!started || !g_Workbench->Trigger("&Continue") || box.ShownAt() < 0) {
            state.SkipWithError("the end box did not come");
            break;
        }
        state.SetIterationTime(double(box.ShownAt()) * 1e-9);
    }
    qApp->removeEventFilter(&box);
    PerCall(state, LongProgram);
}

void BM_DirectStatesWithReadBack(benchmark::State& state)
{
    g_Workbench->Restart();
    RenderingGLWidget::Singleton()->makeCurrent();
    for (auto _ : state)
        BenchSupport::DirectStateCallsWithReadBack(LongProgram);
    PerCall(state, LongProgram);
}

void BM_Continue(benchmark::State& state)
{
    const int calls = int(state.range(0));
    if (!HaveStates(calls)) {
        state.SkipWithError("no program");
        return;
    }
    ContinueAll(state, calls, false);
}

void BM_ContinueAutoSwap(benchmark::State& state)
{
    const AutomaticSwapping swapping;
    BM_Continue(state);
}

void BM_Next(benchmark::State& state)
{
    const int calls = int(state.range(0));
    if (!HaveStates(calls) || !g_Workbench->Restart()) {
        state.SkipWithError("no program");
        return;
    }
    CallsPlainTextEdit* editor = CallsPlainTextEdit::GetInstance();
    // A short program is started again half-way through, never at its end.
    const int window = std::min(NextWindow, calls / 2);
    for (auto _ : state) {
        if (editor->GetCurrentCall() >= window) {
            state.PauseTiming();
            g_Workbench->Restart();
            state.ResumeTiming();
        }
        g_Workbench->Trigger("&Next");
    }
    if (editor->GetCurrentCall() <= 0)
        state.SkipWithError("Next ran nothing");
}

void BM_NextAutoSwap(benchmark::State& state)
{
    const AutomaticSwapping swapping;
    BM_Next(state);
}

} // namespace

const char* const VertexFramesFlag = "--vertex-frames=";
const char* const EndBoxFlag = "--end-box";

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], VertexFramesFlag, std::strlen(VertexFramesFlag)) == 0)
            return RunVertexFrames(argc, argv, std::atoi(argv[i] + std::strlen(VertexFramesFlag)));
        if (std::strcmp(argv[i], EndBoxFlag) == 0) {
            g_EndBox = true;
            // The benchmark library is not given the flag.
            std::copy(argv + i + 1, argv + argc + 1, argv + i);
            --argc;
            --i;
        }
    }
    QApplication application(argc, argv);
    Workbench workbench;
    if (!workbench.IsShown())
        return 1;
    g_Workbench = &workbench;

    benchmark::RegisterBenchmark("BM_DirectStatesWithReadBack", BM_DirectStatesWithReadBack)
        ->Unit(benchmark::kMillisecond);
    if (g_EndBox) {
        benchmark::RegisterBenchmark("BM_ContinueStatesToEndBox", BM_ContinueStatesToEndBox)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    } else {
        benchmark::RegisterBenchmark("BM_ContinueVertices", BM_ContinueVertices)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_RawVertexLoop", BM_RawVertexLoop)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ContinueStates", BM_ContinueStates)->Unit(benchmark::kMillisecond);
        // Each program is opened once for both of its figures.
        for (int calls : { 100, 10000, 100000, 1000000 }) {
            benchmark::RegisterBenchmark("BM_Continue", BM_Continue)->Arg(calls)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("BM_Next", BM_Next)->Arg(calls)->Unit(benchmark::kMicrosecond);
        }
        benchmark::RegisterBenchmark("BM_ContinueAutoSwap", BM_ContinueAutoSwap)->Arg(10000)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_NextAutoSwap", BM_NextAutoSwap)->Arg(10000)->Unit(benchmark::kMicrosecond);
    }
    const int result = RunBenchmarks(argc, argv);
    g_Workbench = nullptr;
    return result;
}
