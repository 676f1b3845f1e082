// The step a student waits for and the warm state read, in the running
// workbench (the main window at its 800x600, its docks and its
// state-attribute dialogs built, one per group), each beside its floors from
// the same run.
//
//   BM_Step/watches:W/diagram:D: Run > Next on a lesson of 1,000 calls (every
//     kind of argument, inside and outside glBegin/glEnd), with W watches and
//     the diagram's dock shown (D = 1) or hidden (D = 0); the repaint that
//     the event loop makes before the next command is part of the step.
//     The diagram's share: W=20/D=1 over W=20/D=0; the watches' share:
//     W=20/D=1 over W=0/D=1.
//   BM_StepAutoSwap: BM_Step/watches:20/diagram:1 with automatic buffer
//     swapping on, so that every paint pass outside glBegin/glEnd swaps.
//   BM_StepGrowth/N: the same step with 20 watches and the diagram shown on
//     lessons of N = 100 to 1,000,000 calls: it should not grow with N.
//   BM_WarmFullRead/0: the state machine's full read of all the attributes,
//     each read and copied into its simulated set as after a start, on a
//     context that has been read before; BM_WarmFullRead/1: the same read
//     as the watch refresh makes it (every attribute through its reader).
//     Floor: BM_WarmFullReadPlainGlGet, the same queries as plain glGet
//     calls into plain arrays.
//   BM_WarmFullReadAfterStep/0: the first of these reads where the workbench
//     makes it, after a step's other work (each read timed alone, after an
//     untimed step); BM_WarmFullReadAfterStep/1: its floor, measured the same
//     way. Their ratio is the figure.
//
// Run under a virtual X screen, with the repetitions of the benchmarks
// interleaved so that the shares compare steps made under the same load:
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./bench_step --benchmark_repetitions=12 \
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <chrono>

#include <QApplication>
#include <QDockWidget>
#include <QString>
#include <QVector>

#include "bench/PlainStateReads.h"
#include "bench/WorkbenchSupport.h"
#include "program/CallsModel.h"
#include "program/CallsPlainTextEdit.h"
#include "program/RenderingGLWidget.h"
#include "state/OrganizedStateAttributes.h"
#include "state/StateMachine.h"
#include "ui/StateAttributeDialogMap.h"
#include "ui/WatchDockWidget.h"
#include "ui/WatchTableWidget.h"

namespace {

using namespace WorkbenchSupport;

Workbench* g_Workbench = nullptr;

const int LessonLength = 1000;
const int LessonVariables = 30;

// Colours, matrices, flags, enums, the viewport and the clear values: what a
// lesson's student watches; the lesson's calls change several of them.
const StateAttributeId WatchedIds[] = { 0,   1,   2,   3,   4,   5,   18,  25,  31,  40,
                                        143, 144, 157, 172, 174, 175, 180, 183, 184, 245 };

// Opens the lesson of that length unless it is open, and silences the
// end-of-program box; false when it cannot be written or opened.
bool HaveLesson(int calls)
{
    static int open = 0;
    if (open == calls)
        return true;
    const QString path = g_Workbench->FilePath(QStringLiteral("lesson%1.xml").arg(calls));
    if (!QFile::exists(path) && !WriteMixedProgram(path, calls, LessonVariables))
        return false;
    if (!g_Workbench->Open(path) || CallsModel::GetInstance()->Count() != calls)
        return false;
    open = calls;
    g_Workbench->SilenceEndOfProgram();
    return true;
}

WatchDockWidget* WatchDock()
{
    return g_Workbench->Window()->findChild<WatchDockWidget*>(QStringLiteral("m_WatchWidget"));
}

QDockWidget* DiagramDock()
{
    return g_Workbench->Window()->findChild<QDockWidget*>(QStringLiteral("m_EPCWidget"));
}

// Watches the first `count` of WatchedIds, and nothing else.
void Watch(int count)
{
    QVector<StateAttributeId> ids;
    WatchDock()->GetWatchedIds(ids);
    if (ids == QVector<StateAttributeId>(WatchedIds, WatchedIds + count))
        return;
    // As a click on each row's remove icon does it.
    WatchTableWidget* table = WatchDock()->GetTable();
    while (table->rowCount() > 0)
        table->RemoveVariable(0);
    for (int i = 0; i < count; ++i)
        WatchDock()->AddWatch(WatchedIds[i]);
}

// One measured step. Out of line, so that a profiler can collect exactly the
// steps (valgrind --tool=callgrind --collect-atstart=no
// --toggle-collect='*MeasuredStep*').
__attribute__((noinline)) void MeasuredStep()
{
    g_Workbench->Trigger("&Next");
}

// Steps with Run > Next from the lesson's start; back at the start (untimed)
// after `window` steps, so that no step reaches the end of the program.
void StepRepeatedly(benchmark::State& state, int calls, int watches, bool diagram)
{
    if (!HaveLesson(calls)) {
        state.SkipWithError("no lesson");
        return;
    }
    Watch(watches);
    DiagramDock()->setVisible(diagram);
    const int window = qMin(calls - 10, 500);
    CallsPlainTextEdit* editor = CallsPlainTextEdit::GetInstance();
    if (!g_Workbench->Restart()) {
        state.SkipWithError("Next could not be chosen");
        return;
    }
    for (auto _ : state) {
        if (editor->GetCurrentCall() >= window) {
            state.PauseTiming();
            g_Workbench->Restart();
            state.ResumeTiming();
        }
        MeasuredStep();
    }
    if (editor->GetCurrentCall() <= 0 || CallsModel::GetInstance()->GetError())
        state.SkipWithError("the steps did not run cleanly");
    if (WatchDock()->GetTable()->rowCount() != watches || DiagramDock()->isVisible() != diagram)
        state.SkipWithError("the window was not as asked");
    DiagramDock()->setVisible(true);
}

void BM_Step(benchmark::State& state)
{
    StepRepeatedly(state, LessonLength, int(state.range(0)), state.range(1) != 0);
}

void BM_StepAutoSwap(benchmark::State& state)
{
    const AutomaticSwapping swapping;
    StepRepeatedly(state, LessonLength, 20, true);
}

void BM_StepGrowth(benchmark::State& state)
{
    StepRepeatedly(state, int(state.range(0)), 20, true);
}

// The workbench's full read on a warm context: started, and stepped past the
// lesson's first glEnd, so that the machine reads OpenGL again.
bool WarmUp()
{
    if (!HaveLesson(LessonLength) || !g_Workbench->Restart())
        return false;
    CallsPlainTextEdit* editor = CallsPlainTextEdit::GetInstance();
    while (editor->GetCurrentCall() < 6 || StateMachine::GetInstance()->IsInsideBeginEnd()) {
        if (!g_Workbench->Trigger("&Next") || editor->GetCurrentCall() > 20)
            return false;
    }
    RenderingGLWidget::Singleton()->makeCurrent();
    return true;
}

void BM_WarmFullRead(benchmark::State& state)
{
    if (!WarmUp()) {
        state.SkipWithError("no running machine");
        return;
    }
    StateMachine* machine = StateMachine::GetInstance();
    QVector<StateAttributeId> all;
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id)
        all << id;
    const bool throughReaders = state.range(0) != 0;
    for (auto _ : state) {
        if (throughReaders)
            machine->UpdateAttributes(all);
        else
            machine->ReadAndSimulateAll();
    }
    state.SetItemsProcessed(state.iterations() * StateAttributeCount);
}

void BM_WarmFullReadPlainGlGet(benchmark::State& state)
{
    if (!WarmUp()) {
        state.SkipWithError("no running machine");
        return;
    }
    const std::vector<PlainStateReads::PlainRead> reads = PlainStateReads::AllPlainReads();
    PlainStateReads::PlainBuffers buffers;
    for (auto _ : state) {
        for (const PlainStateReads::PlainRead& r : reads)
            PlainStateReads::Read(r, buffers);
        benchmark::DoNotOptimize(buffers.floats[0]);
    }
    state.SetItemsProcessed(state.iterations() * StateAttributeCount);
}

// The full read where the workbench makes it, after a step's other work:
// each read follows, untimed, a step of the lesson that ends outside
// glBegin/glEnd. Arg 0: the state machine's full read; 1: its floor, the
// same queries as plain glGet calls.
void BM_WarmFullReadAfterStep(benchmark::State& state)
{
    if (!WarmUp()) {
        state.SkipWithError("no running machine");
        return;
    }
    StateMachine* machine = StateMachine::GetInstance();
    CallsPlainTextEdit* editor = CallsPlainTextEdit::GetInstance();
    const std::vector<PlainStateReads::PlainRead> reads = PlainStateReads::AllPlainReads();
    PlainStateReads::PlainBuffers buffers;
    const bool plain = state.range(0) != 0;
    for (auto _ : state) {
        do {
            if (editor->GetCurrentCall() >= 500 && !WarmUp()) {
                state.SkipWithError("no running machine");
                return;
            }
            MeasuredStep();
        } while (machine->IsInsideBeginEnd());
        RenderingGLWidget::Singleton()->makeCurrent();
        const auto start = std::chrono::steady_clock::now();
        if (plain) {
            for (const PlainStateReads::PlainRead& r : reads)
                PlainStateReads::Read(r, buffers);
            benchmark::DoNotOptimize(buffers.floats[0]);
        } else {
            machine->ReadAndSimulateAll();
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.SetItemsProcessed(state.iterations() * StateAttributeCount);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    Workbench workbench;
    const int groups = OrganizedStateAttributes::GetInstance()->GetGroups().size();
    if (!workbench.IsShown() || StateAttributeDialogMap::Instance()->GetDialogs().size() != groups)
        return 1;
    g_Workbench = &workbench;

    benchmark::RegisterBenchmark("BM_Step", BM_Step)
        ->Args({ 0, 1 })
        ->Args({ 20, 0 })
        ->Args({ 20, 1 })
        ->ArgNames({ "watches", "diagram" })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_StepAutoSwap", BM_StepAutoSwap)->Unit(benchmark::kMicrosecond);
    for (int calls : { 100, 10000, 100000, 1000000 })
        benchmark::RegisterBenchmark("BM_StepGrowth", BM_StepGrowth)->Arg(calls)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_WarmFullRead", BM_WarmFullRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_WarmFullReadPlainGlGet", BM_WarmFullReadPlainGlGet)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_WarmFullReadAfterStep", BM_WarmFullReadAfterStep)
        ->Arg(0)->Arg(1)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);
    const int result = RunBenchmarks(argc, argv);
    g_Workbench = nullptr;
    return result;
}
