// A project of one large array variable opened in the main window, as the
// user opens it, and its variables window painted twice more: the resident
// memory at the Open's peak above the idle workbench (open_peak_MB), against
// twice the array's typed storage plus its file (open_to_aim), what the
// loaded array holds (held_MB), the larger paint's peak above the memory
// before it (paint_MB), and how long the Open, with its first paint, and a
// paint take. Each case runs in a fresh process, so that its peak is its own
// and a crash is seen (the case fails).
//
//   BM_OpenArray/elements/type: a GLubyte* or GLfloat* variable of
//     20,000,000 or 100,000,000 one-digit elements, a file of two bytes an
//     element.
//
// Run under a virtual X screen:
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./bench_arraywindow

#include <benchmark/benchmark.h>

#include <cstdio>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "bench/WorkbenchSupport.h"
#include "core/GLTypes.h"
#include "core/GLValue.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "ui/VariablesTableWidget.h"

namespace {

using namespace WorkbenchSupport;

const char* const ChildFlag = "--array-child=";
const double MB = 1024.0 * 1024.0;

QTemporaryDir* g_Dir = nullptr;
QString g_Executable;

// The project file of one variable "big" of that many elements 0 to 9 in
// turn, written in pieces as the workbench writes it.
bool WriteArrayProject(const QString& path, int count, int type)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool good = file.write("<!DOCTYPE tarnel-project-file>\n<tarnel-project>\n <variables>\n  <variable name=\"big\" type=\"")
        > 0;
    good = good && file.write(GLTypes::GetInstance()->TypeToName(type).toLatin1() + "\" value=\"") > 0;
    QByteArray piece;
    const int pieceElements = 1 << 20;
    for (int i = 0; i < pieceElements; ++i)
        piece += QByteArray::number(i % 10) + ' ';
    for (int written = 0; good && written < count; written += pieceElements) {
        const int elements = qMin(pieceElements, count - written);
        // The last element has no blank after it.
        good = file.write(piece.constData(), 2 * elements - (written + elements == count ? 1 : 0)) > 0;
    }
    good = good && file.write("\"/>\n </variables>\n</tarnel-project>\n") > 0;
    return good && file.flush();
}

// Paints the variables window's table at once, as an exposure does.
void PaintTable(VariablesTableWidget* table)
{
    table->viewport()->repaint();
    Workbench::LetEventsRun();
}

// Child mode: the idle workbench, the Open, two paints; prints the idle
// resident memory, the Open's peak and time, the loaded memory, the two
// paints' peaks above the memory before them and their time, and the
// elements loaded.
int RunChild(int argc, char** argv, const char* path)
{
    QApplication application(argc, argv);
    Workbench workbench;
    if (!workbench.IsShown())
        return 1;
    VariablesTableWidget* table = workbench.Window()->findChild<VariablesTableWidget*>();
    if (!table || !table->isVisible())
        return 1;
    Workbench::LetEventsRun();
    const double idle = ResidentBytes();
    ResetPeak();
    QElapsedTimer timer;
    timer.start();
    if (!workbench.Open(QString::fromLocal8Bit(path)))
        return 1;
    PaintTable(table);
    const double openSeconds = timer.nsecsElapsed() / 1e9;
    const double openPeak = PeakResidentBytes();
    const double loaded = ResidentBytes();
    double paintPeak = 0, paintSeconds = 0;
    for (int paint = 0; paint < 2; ++paint) {
        const double before = ResidentBytes();
        ResetPeak();
        timer.restart();
        PaintTable(table);
        paintSeconds = qMax(paintSeconds, timer.nsecsElapsed() / 1e9);
        paintPeak = qMax(paintPeak, PeakResidentBytes() - before);
    }
    const QVector<SymbolicValue*>& variables = UserVariableList::GetInstance()->GetVariables();
    const int elements = variables.size() == 1 ? variables.first()->GetValue()->GetCount() : -1;
    std::printf("%.0f %.0f %.6f %.0f %.0f %.6f %d\n", idle, openPeak, openSeconds, loaded, paintPeak, paintSeconds, elements);
    std::fflush(stdout);
    return 0;
}

void BM_OpenArray(benchmark::State& state)
{
    const int count = int(state.range(0));
    const int type = int(state.range(1));
    const QString path = g_Dir->filePath(QStringLiteral("array-%1-%2.xml").arg(count).arg(type));
    if (!WriteArrayProject(path, count, type)) {
        state.SkipWithError("the file was not written");
        return;
    }
    state.SetLabel(GLTypes::GetInstance()->TypeToName(type).toStdString());
    double idle = 0, openPeak = 0, openSeconds = 0, loaded = 0, paintPeak = 0, paintSeconds = 0;
    int elements = 0;
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(g_Executable, { QString::fromLatin1(ChildFlag) + path });
        if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            state.SkipWithError("the workbench did not open the file and paint it (crashed or failed)");
            break;
        }
        std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %lf %lf %lf %lf %d", &idle, &openPeak,
                    &openSeconds, &loaded, &paintPeak, &paintSeconds, &elements);
    }
    if (elements != count)
        state.SkipWithError("the Open lost elements");
    const double typed = double(count) * (type == GLType_GLubytePtr ? sizeof(GLubyte) : sizeof(GLfloat)) / MB;
    const double file = double(QFileInfo(path).size()) / MB;
    state.counters["typed_MB"] = typed;
    state.counters["file_MB"] = file;
    state.counters["open_peak_MB"] = (openPeak - idle) / MB;
    state.counters["open_to_aim"] = (openPeak - idle) / MB / (2 * typed + file);
    state.counters["held_MB"] = (loaded - idle) / MB;
    state.counters["open_s"] = openSeconds;
    state.counters["paint_MB"] = paintPeak / MB;
    state.counters["paint_ms"] = paintSeconds * 1000;
    QFile::remove(path);
}

} // namespace

BENCHMARK(BM_OpenArray)->Apply([](benchmark::internal::Benchmark* b) { BenchSupport::ArrayCases(b, { 20000000, 100000000 }); });

int main(int argc, char** argv)
{
    BenchSupport::AllocateAsTheWorkbench();
    if (const char* path = BenchSupport::FlagValue(argc, argv, ChildFlag))
        return RunChild(argc, argv, path);
    QApplication application(argc, argv);
    g_Executable = QCoreApplication::applicationFilePath();
    QTemporaryDir dir;
    g_Dir = &dir;
    const int result = RunBenchmarks(argc, argv);
    g_Dir = nullptr;
    return result;
}
