// The inspection views' share of one step: a Next through the calls model
// followed by what the main window adds (the re-read of the watched
// attributes and the rebuild of the watch window) and the events that the
// loop handles before the next command, with 0 or 20 watches and with the
// "Fog" state-attribute dialog hidden or shown. Every read-back of
// an attribute of a shown dialog refreshes that dialog's row; a hidden dialog
// and unwatched attributes cost nothing.
//
// Run under a virtual X screen:
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./bench_views

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QVector>

#include "bench/BenchSupport.h"
#include "program/CallsModel.h"
#include "program/RenderingGLWidget.h"
#include "state/StateMachine.h"
#include "ui/StateAttributeDialogMap.h"
#include "ui/StateAttributesDialog.h"
#include "ui/WatchDockWidget.h"

namespace {

const int ProgramLength = 10000;

// Twenty attributes of several kinds: colours, matrices, flags, enums and
// the six fog values that the program's calls change.
const StateAttributeId WatchedIds[] = { 0,   1,   2,   3,   4,   5,   25,  31,  40,  157,
                                        174, 180, 183, 184, 245, 246, 247, 248, 249, 250 };

// glFogf calls that change the density, each re-reading four fog values.
void LoadFogProgram()
{
    CallsModel::GetInstance()->ClearItems();
    for (int i = 0; i < ProgramLength; ++i) {
        const QString density = QString::number((i % 100) / 100.0);
        BenchSupport::AppendCall(BenchSupport::MakeCall("glFogf", { "GL_FOG_DENSITY", density }));
    }
}

// state.range(0): the number of watches; state.range(1): 1 to show the dialog.
void BM_Step(benchmark::State& state)
{
    LoadFogProgram();
    BenchSupport::RestartMachine();
    WatchDockWidget dock;
    for (int i = 0; i < int(state.range(0)); ++i)
        dock.AddWatch(WatchedIds[i]);
    StateAttributesDialog* fog = StateAttributeDialogMap::Instance()->GetDialog(QStringLiteral("Fog"));
    if (state.range(1))
        fog->show();

    CallsModel* model = CallsModel::GetInstance();
    StateMachine* machine = StateMachine::GetInstance();
    QVector<StateAttributeId> ids;
    // The first step after a start reads the whole state; measure the steps after it.
    int current = model->Next(0);
    for (auto _ : state) {
        if (current < 0)
            current = 0;
        current = model->Next(current);
        dock.GetWatchedIds(ids);
        machine->UpdateAttributes(ids);
        dock.UpdateView();
        // What the event loop does before the next command: the deferred
        // layout of the rebuilt tables and the repaint of what is shown.
        QCoreApplication::processEvents();
    }
    if (state.range(1) && !fog->isVisible())
        state.SkipWithError("the dialog was not shown");
    fog->hide();
    state.counters["watches"] = double(state.range(0));
    state.counters["dialog"] = double(state.range(1));
}

// The two halves of the watch refresh alone, for the watches of BM_Step:
// the re-read of the watched attributes, and the rebuild of the table.
void BM_WatchRead(benchmark::State& state)
{
    BenchSupport::RestartMachine();
    WatchDockWidget dock;
    for (StateAttributeId id : WatchedIds)
        dock.AddWatch(id);
    QVector<StateAttributeId> ids;
    dock.GetWatchedIds(ids);
    StateMachine* machine = StateMachine::GetInstance();
    for (auto _ : state) {
        machine->UpdateAttributes(ids);
        QCoreApplication::processEvents();
    }
}

void BM_WatchRebuild(benchmark::State& state)
{
    BenchSupport::RestartMachine();
    WatchDockWidget dock;
    for (StateAttributeId id : WatchedIds)
        dock.AddWatch(id);
    for (auto _ : state) {
        dock.UpdateView();
        QCoreApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_WatchRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WatchRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step)
    ->Args({ 0, 0 })
    ->Args({ 20, 0 })
    ->Args({ 0, 1 })
    ->Args({ 20, 1 })
    ->ArgNames({ "watches", "dialog" })
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    RenderingGLWidget::Singleton()->SetAutoBufferSwap(false);
    StateAttributeDialogMap::Instance();

    const int result = BenchSupport::RunBenchmarks(argc, argv);
    StateAttributeDialogMap::DeleteInstance();
    CallsModel::DestroyInstance();
    return result;
}
