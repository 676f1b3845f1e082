// Opening a project as the user does: the main window's Project > Open (its
// file dialog answered), which fills the editor, the user-variables window
// and the calls model. Each figure stands beside its floor, measured in the
// same run: a bare QDomDocument::setContent of the same file.
//
//   BM_Open/N, BM_BareParse/N: a lesson's mix of calls over 30 variables,
//     N = 1,000 to 1,000,000 calls.
//   BM_OpenVariables/V, BM_BareParseVariables/V: 1,000 calls over V user
//     variables; the cost must grow linearly with V.
//   BM_EditorText/N: the editor's share of an Open, its text, cursor and
//     highlight built for N loaded calls.
//   BM_OpenMemory/N: in a fresh process, the resident memory that the loaded
//     program adds to an empty workbench, per call, and the peak during the
//     Open against what the program then holds; BM_OpenMemoryVertices/N the
//     same for a program of glVertex4f calls only, four numbers each.
//
// Run under a virtual X screen:
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./bench_open

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>

#include <QApplication>
#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QVector>

#include "bench/WorkbenchSupport.h"
#include "core/ParamParser.h"
#include "core/UserVariableList.h"
#include "program/CallsModel.h"
#include "program/CallsPlainTextEdit.h"

namespace {

using namespace WorkbenchSupport;

const char* const MemoryChildFlag = "--memory-child=";
const int LessonVariables = 30;
const int VariablesProgramCalls = 1000;

Workbench* g_Workbench = nullptr;
QString g_Executable;

QString MixedFile(int calls)
{
    return g_Workbench->FilePath(QStringLiteral("mixed%1.xml").arg(calls));
}

QString VariablesFile(int variables)
{
    return g_Workbench->FilePath(QStringLiteral("variables%1.xml").arg(variables));
}

QString EmptyFile()
{
    return g_Workbench->FilePath(QStringLiteral("empty.xml"));
}

// The files are written once, on first use.
const QString& Ensure(const QString& path, const std::function<bool(const QString&)>& write)
{
    static std::map<QString, bool> written;
    if (!written[path])
        written[path] = write(path);
    return path;
}

const QString& Mixed(int calls)
{
    static std::map<int, QString> paths;
    paths[calls] = MixedFile(calls);
    return Ensure(paths[calls], [calls](const QString& path) { return WriteMixedProgram(path, calls, LessonVariables); });
}

const QString& WithVariables(int variables)
{
    static std::map<int, QString> paths;
    paths[variables] = VariablesFile(variables);
    return Ensure(paths[variables], [variables](const QString& path) {
        return WriteMixedProgram(path, VariablesProgramCalls, variables);
    });
}

void PerCall(benchmark::State& state, int calls)
{
    state.counters["per_call"] = benchmark::Counter(double(calls),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The main window's Open of the file, into an empty workbench.
void OpenFile(benchmark::State& state, const QString& path, int calls, int variables)
{
    for (auto _ : state) {
        state.PauseTiming();
        g_Workbench->Open(EmptyFile());
        state.ResumeTiming();
        if (!g_Workbench->Open(path)) {
            state.SkipWithError("the file was not opened");
            break;
        }
    }
    if (CallsModel::GetInstance()->Count() != calls
        || UserVariableList::GetInstance()->GetVariables().size() != variables)
        state.SkipWithError("the Open lost calls or variables");
    g_Workbench->Open(EmptyFile());
}

// The floor: the file read and handed to a bare QDomDocument.
void ParseFile(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QDomDocument document(QStringLiteral("tarnel-project-file"));
        if (!document.setContent(&file)) {
            state.SkipWithError("parse failed");
            break;
        }
        benchmark::DoNotOptimize(document);
    }
}

void BM_Open(benchmark::State& state)
{
    const int calls = int(state.range(0));
    OpenFile(state, Mixed(calls), calls, LessonVariables);
    PerCall(state, calls);
}

void BM_BareParse(benchmark::State& state)
{
    const int calls = int(state.range(0));
    ParseFile(state, Mixed(calls));
    PerCall(state, calls);
}

void BM_OpenVariables(benchmark::State& state)
{
    const int variables = int(state.range(0));
    OpenFile(state, WithVariables(variables), VariablesProgramCalls, variables);
}

void BM_BareParseVariables(benchmark::State& state)
{
    ParseFile(state, WithVariables(int(state.range(0))));
}

// The editor takes N parsed calls, as an Open hands them over.
void BM_EditorText(benchmark::State& state)
{
    const int calls = int(state.range(0));
    g_Workbench->Open(Mixed(calls));
    // The calls of the file, parsed once more for every iteration.
    QVector<OpenGLCall*> parsed;
    CallsModel* model = CallsModel::GetInstance();
    CallsPlainTextEdit* editor = CallsPlainTextEdit::GetInstance();
    for (auto _ : state) {
        state.PauseTiming();
        parsed.clear();
        for (int i = 0; i < model->Count(); ++i) {
            const OpenGLCall* call = model->GetCall(i);
            QStringList texts;
            for (int k = 0; k < call->GetFunction()->GetParamCount(); ++k)
                texts << call->GetParam(k)->ToString();
            parsed << ParamParser::GetInstance()->ParseCall(call->GetFunction(), texts);
        }
        editor->ClearCalls();
        QApplication::processEvents();
        state.ResumeTiming();
        editor->InsertCallsAfter(parsed);
        QApplication::processEvents();
    }
    g_Workbench->Open(EmptyFile());
    PerCall(state, calls);
}

// ------------------------------------------------------------------ memory, in a fresh process

// Child mode: an empty workbench, then the Open; prints the resident memory
// before, after and at its peak.
int RunMemoryChild(int argc, char** argv, const char* path)
{
    QApplication application(argc, argv);
    Workbench workbench;
    if (!workbench.IsShown())
        return 1;
    QApplication::processEvents();
    const double empty = ResidentBytes();
    ResetPeak();
    if (!workbench.Open(QString::fromLocal8Bit(path)))
        return 1;
    const double loaded = ResidentBytes();
    const double peak = PeakResidentBytes();
    std::printf("%.0f %.0f %.0f %d\n", empty, loaded, peak, CallsModel::GetInstance()->Count());

    std::fflush(stdout);
    return 0;
}

void OpenMemory(benchmark::State& state, const QString& path, int calls)
{
    double empty = 0, loaded = 0, peak = 0;
    int count = 0;
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(g_Executable, { QString::fromLatin1(MemoryChildFlag) + path });
        if (!child.waitForFinished(600000) || child.exitCode() != 0) {
            state.SkipWithError("the child did not open the file");
            return;
        }
        std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %lf %d", &empty, &loaded, &peak, &count);
    }
    if (count != calls)
        state.SkipWithError("the child lost calls");
    const double held = loaded - empty;
    state.counters["bytes_per_call"] = held / calls;
    state.counters["held_MB"] = held / 1e6;
    state.counters["peak_MB"] = (peak - empty) / 1e6;
    state.counters["peak_over_held"] = held > 0 ? (peak - empty) / held : 0;
}

void BM_OpenMemory(benchmark::State& state)
{
    const int calls = int(state.range(0));
    OpenMemory(state, Mixed(calls), calls);
}

void BM_OpenMemoryVertices(benchmark::State& state)
{
    const int calls = int(state.range(0));
    const QString path = g_Workbench->FilePath(QStringLiteral("vertices%1.xml").arg(calls));
    OpenMemory(state, Ensure(path, [calls](const QString& file) { return WriteVertexProgram(file, calls); }), calls);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int calls : { 1000, 10000, 100000, 1000000 })
        b->Arg(calls);
}

} // namespace

BENCHMARK(BM_Open)->Apply(Sizes)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_BareParse)->Apply(Sizes)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_OpenVariables)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareParseVariables)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorText)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMemory)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenMemoryVertices)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], MemoryChildFlag, std::strlen(MemoryChildFlag)) == 0)
            return RunMemoryChild(argc, argv, argv[i] + std::strlen(MemoryChildFlag));
    }
    QApplication application(argc, argv);
    g_Executable = QCoreApplication::applicationFilePath();
    Workbench workbench;
    if (!workbench.IsShown())
        return 1;
    g_Workbench = &workbench;
    if (!WriteEmptyProject(EmptyFile()))
        return 1;
    const int result = RunBenchmarks(argc, argv);
    g_Workbench = nullptr;
    return result;
}
