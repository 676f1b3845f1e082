// Opening a project as the user does: the main window's Project > Open (its
// file dialog answered), which fills the editor, the user-variables window
// and the calls model. Each figure stands beside its floor, measured in the
// same run: a bare QDomDocument::setContent of the same file.
//
//   BM_Open/N, BM_BareParse/N: a lesson's mix of calls over 30 variables,
//     N = 100 to 1,000,000 calls.
//   BM_OpenVariables/V, BM_BareParseVariables/V: 1,000 calls over V user
//     variables; the cost must grow linearly with V.
//   BM_EditorText/N: the editor's share of an Open, its text, cursor and
//     highlight built for N loaded calls.
//   BM_OpenMemory/K/N: in a fresh process, the resident memory that a loaded
//     program of N calls adds to an empty workbench, per call, and the peak
//     during the Open against what the program then holds; K is the kind of
//     program (glVertex4f, glColor4f, glRotatef or glEnable calls alone, the
//     lesson's mix, calls whose arguments are user variables, OR arguments).
//   BM_OpenAgain/N: the lesson's mix of 3,000 calls opened N times over, four
//     Run > Next after each Open, with only the posted events handled between
//     (as a script drives the window, without the event loop's deferred
//     deletions); the resident memory and the objects that the N loads add
//     after a warm-up, in all and per load. Both must stay flat.
//
// Run under a virtual X screen:
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./bench_open

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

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

// The editor takes N parsed calls, as an Open hands them over: their text is
// made, the model takes their items in and the editor shows them.
void BM_EditorText(benchmark::State& state)
{
    const int calls = int(state.range(0));
    g_Workbench->Open(Mixed(calls));
    CallsModel* model = CallsModel::GetInstance();
    CallsPlainTextEdit* editor = CallsPlainTextEdit::GetInstance();
    for (auto _ : state) {
        state.PauseTiming();
        // The calls of the file, parsed once more for every iteration.
        std::vector<std::unique_ptr<OpenGLCall>> parsed;
        for (int i = 0; i < model->Count(); ++i) {
            const OpenGLCall* call = model->GetCall(i);
            QStringList texts;
            for (int k = 0; k < call->GetFunction()->GetParamCount(); ++k)
                texts << call->GetParam(k)->ToString();
            parsed.emplace_back(ParamParser::GetInstance()->ParseCall(call->GetFunction(), texts));
        }
        CallsModelItemList items(std::move(parsed));
        editor->ClearCalls();
        QApplication::processEvents();
        state.ResumeTiming();
        CallsPlainTextEdit::ProgramText text = editor->PrepareProgramText(items.GetItems());
        model->ExchangeItems(items);
        editor->ShowProgramText(text);
        QApplication::processEvents();
    }
    g_Workbench->Open(EmptyFile());
    PerCall(state, calls);
}

// ------------------------------------------------------------------ the same program again and again

// The objects of every window and of the application.
int ObjectCount()
{
    int objects = qApp->findChildren<QObject*>().size();
    for (QWidget* widget : QApplication::topLevelWidgets())
        objects += widget->parent() ? 0 : 1 + widget->findChildren<QObject*>().size();
    return objects;
}

// Project > Open of the file, then Run > Next four times, each followed by
// the posted events alone.
bool OpenAndStep(const QString& path)
{
    const bool opened = g_Workbench->Window()->OpenProject(path);
    QApplication::processEvents();
    for (int step = 0; step < 4; ++step) {
        g_Workbench->Action("&Next")->trigger();
        QApplication::processEvents();
    }
    return opened;
}

void BM_OpenAgain(benchmark::State& state)
{
    const int loads = int(state.range(0));
    const int warmUp = 20;
    const QString& path = Mixed(3000);
    double before = 0, after = 0;
    int objectsBefore = 0, objectsAfter = 0;
    bool opened = true;
    for (auto _ : state) {
        for (int load = 0; load < warmUp; ++load)
            opened = OpenAndStep(path) && opened;
        before = ResidentBytes();
        objectsBefore = ObjectCount();
        for (int load = 0; load < loads; ++load)
            opened = OpenAndStep(path) && opened;
        after = ResidentBytes();
        objectsAfter = ObjectCount();
    }
    if (!opened || CallsModel::GetInstance()->Count() != 3000)
        state.SkipWithError("an Open failed or lost calls");
    state.counters["rss_growth_MB"] = (after - before) / 1e6;
    state.counters["rss_growth_KB_per_load"] = (after - before) / 1e3 / loads;
    state.counters["objects_growth"] = objectsAfter - objectsBefore;
    g_Workbench->Open(EmptyFile());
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

// The kinds of program whose memory is measured, each written call by call.
struct ProgramKind
{
    const char* name;
    std::function<bool(const QString&, int)> write;
};

// A program of one call repeated, its arguments made from the call's index.
std::function<bool(const QString&, int)> Repeated(const char* function, std::function<QStringList(int)> args)
{
    return [function, args](const QString& path, int calls) {
        ProjectFileWriter file(path);
        for (int i = 0; i < calls; ++i)
            file.AddCall(function, args(i));
        return file.Finish();
    };
}

const ProgramKind ProgramKinds[] = {
    { "glVertex4f", WriteVertexProgram },
    { "glColor4f", Repeated("glColor4f", [](int i) { return QStringList { Number((i % 100) / 100.0), "0.5", "0.25", "1" }; }) },
    { "glRotatef", Repeated("glRotatef", [](int i) { return QStringList { Number(i % 360), "0", "0", "1" }; }) },
    { "glEnable", Repeated("glEnable", [](int i) { return QStringList { BenchSupport::StateSettingCapability(3 * i) }; }) },
    { "lesson mix", [](const QString& path, int calls) { return WriteMixedProgram(path, calls, LessonVariables); } },
    // Every argument a user variable: four floats, or a vector.
    { "variables", [](const QString& path, int calls) {
         ProjectFileWriter file(path);
         for (int i = 0; i < calls; ++i) {
             if (i % 2 == 0) {
                 QStringList floats;
                 for (int k = 0; k < 4; ++k)
                     floats << QStringLiteral("f%1").arg((i + k) % 20);
                 file.AddCall("glColor4f", floats);
             } else {
                 file.AddCall("glColor4fv", { QStringLiteral("v%1").arg(i % 10) });
             }
         }
         for (int k = 0; k < 20; ++k)
             file.AddVariable(QStringLiteral("f%1").arg(k), "GLfloat", Number(k / 20.0));
         for (int k = 0; k < 10; ++k)
             file.AddVariable(QStringLiteral("v%1").arg(k), "GLfloat*", "0.25 0.5 0.75 1");
         return file.Finish();
     } },
    { "OR arguments", [](const QString& path, int calls) {
         ProjectFileWriter file(path);
         for (int i = 0; i < calls; ++i) {
             if (i % 2 == 0)
                 file.AddCall("glClear", { "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT" });
             else
                 file.AddCall("glPushAttrib", { "GL_CURRENT_BIT | GL_ENABLE_BIT | GL_LIGHTING_BIT" });
         }
         return file.Finish();
     } },
};

// BM_OpenMemory/kind/calls: the kinds in the order of ProgramKinds.
void BM_OpenMemory(benchmark::State& state)
{
    const ProgramKind& kind = ProgramKinds[state.range(0)];
    const int calls = int(state.range(1));
    const QString path = g_Workbench->FilePath(QStringLiteral("memory%1-%2.xml").arg(state.range(0)).arg(calls));
    state.SetLabel(kind.name);
    OpenMemory(state, Ensure(path, [&kind, calls](const QString& file) { return kind.write(file, calls); }), calls);
}

void MemoryPrograms(benchmark::internal::Benchmark* b)
{
    for (int kind = 0; kind < int(sizeof(ProgramKinds) / sizeof(ProgramKinds[0])); ++kind)
        b->Args({ kind, 100000 });
    // Linear growth: the vertices and the lesson mix at ten times the length.
    b->Args({ 0, 1000000 });
    b->Args({ 4, 1000000 });
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int calls : { 100, 10000, 100000, 1000000 })
        b->Arg(calls);
}

} // namespace

BENCHMARK(BM_Open)->Apply(Sizes)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_BareParse)->Apply(Sizes)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_OpenVariables)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareParseVariables)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorText)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAgain)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenMemory)->Apply(MemoryPrograms)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    BenchSupport::AllocateAsTheWorkbench();
    if (const char* path = BenchSupport::FlagValue(argc, argv, MemoryChildFlag))
        return RunMemoryChild(argc, argv, path);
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
