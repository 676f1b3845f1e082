// Saving and loading a large project (100,000 calls, 1,000 user variables),
// beside a bare QDomDocument parse and serialisation of the same file: the
// project reader's own work is what loading costs beyond the bare parse.
// Last, the memory a save takes at its peak against what the loaded program
// holds, for 100,000 and 1,000,000 calls; and the peak memory of saving and
// loading one array variable of 2,000,000 and 20,000,000 elements against
// its typed storage and its file. Then the text of a large GLfloat* and
// GLdouble* array, beside the same numbers printed by QString::number with
// 6 and 15 significant digits, which give the same text.
//
// The program mixes every kind of argument: numbers, constants, ORs of
// constants, user variables and system variables.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>

#include "bench/BenchSupport.h"
#include "core/GLValue.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "program/CallsModel.h"
#include "program/ProjectFile.h"
#include "program/XmlHandler.h"

namespace {

const int CallCount = 100000;
const int VariableCount = 1000;

QTemporaryDir* s_Dir = nullptr;
QString s_Path;

using BenchSupport::MakeCall;

// Variables v0 .. v999: a third GLfloat* of four elements, a third GLint,
// a third GLfloat* of sixteen.
void MakeVariables()
{
    UserVariableList* list = UserVariableList::GetInstance();
    for (int i = 0; i < VariableCount; ++i) {
        const QString name = QStringLiteral("v%1").arg(i);
        GLValue* value = nullptr;
        switch (i % 3) {
        case 0: value = new GLValue(new GLfloat[4] { 0.25f, 0.5f, 0.75f, 1.0f }, 4); break;
        case 1: value = new GLValue(GLint(i)); break;
        default: value = new GLValue(new GLfloat[16] { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 }, 16); break;
        }
        list->Add(new SymbolicValue(name, value));
    }
}

void MakeProgram(int count = CallCount)
{
    for (int i = 0; i < count; ++i) {
        // Variables of the kind each call needs, spread over the whole list.
        const QString vector = QStringLiteral("v%1").arg((i * 3) % VariableCount / 3 * 3);
        const QString integer = QStringLiteral("v%1").arg((i * 3 + 1) % VariableCount / 3 * 3 + 1);
        const QString matrix = QStringLiteral("v%1").arg((i * 3 + 2) % (VariableCount - 1) / 3 * 3 + 2);
        OpenGLCall* call = nullptr;
        switch (i % 8) {
        case 0: call = MakeCall("glBegin", { "GL_TRIANGLES" }); break;
        case 1: call = MakeCall("glColor4f", { QString::number((i % 100) / 100.0), "0.5", "0", "1" }); break;
        case 2: call = MakeCall("glColor4fv", { vector }); break;
        case 3: call = MakeCall("glVertex4f", { "-0.5", QString::number(i % 7), "0", "1" }); break;
        case 4: call = MakeCall("glEnd", {}); break;
        case 5: call = MakeCall("glClear", { "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT" }); break;
        case 6: call = MakeCall("glViewport", { integer, "0", "SysVar_RenderingWidgetPosWidth", "SysVar_RenderingWidgetPosHeight" }); break;
        default: call = MakeCall("glLoadMatrixf", { matrix }); break;
        }
        BenchSupport::AppendCall(call);
    }
}

QByteArray ReadFile()
{
    QFile file(s_Path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void BM_WriteProject(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(XmlHandler::GetInstance()->WriteProject());
    state.SetItemsProcessed(state.iterations() * CallCount);
}

void BM_SaveProject(benchmark::State& state)
{
    const QString path = s_Dir->filePath("saved.xml");
    for (auto _ : state) {
        if (!ProjectFile::Save(path))
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * CallCount);
}

void BM_LoadProject(benchmark::State& state)
{
    ModelProjectLoadTarget target;
    for (auto _ : state) {
        if (!ProjectFile::Load(s_Path, target))
            state.SkipWithError("load failed");
    }
    if (CallsModel::GetInstance()->Count() != CallCount || UserVariableList::GetInstance()->GetVariables().size() != VariableCount)
        state.SkipWithError("the load lost calls or variables");
    state.SetItemsProcessed(state.iterations() * CallCount);
}

void BM_BareDomParse(benchmark::State& state)
{
    for (auto _ : state) {
        QDomDocument document;
        if (!document.setContent(ReadFile()))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(document);
    }
    state.SetItemsProcessed(state.iterations() * CallCount);
}

void BM_BareDomSerialise(benchmark::State& state)
{
    QDomDocument document;
    document.setContent(ReadFile());
    for (auto _ : state)
        benchmark::DoNotOptimize(document.toString(1));
    state.SetItemsProcessed(state.iterations() * CallCount);
}

// A value of /proc/self/status in megabytes: "VmRSS" the resident memory
// now, "VmHWM" its peak since the last ResetPeakMemory.
double StatusMegabytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, qstrlen(key), key) == 0 && line[qstrlen(key)] == ':')
            return std::stod(line.substr(qstrlen(key) + 1)) / 1024.0;
    }
    return -1;
}

bool ResetPeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    return bool(clear << "5" << std::flush);
}

void ClearProject()
{
    CallsModel::GetInstance()->ClearItems();
    UserVariableList::GetInstance()->Clear();
    malloc_trim(0);
}

// The program of state.range(0) calls is saved, cleared and loaded back from
// the file; then every save starts from the memory the loaded program holds.
void BM_SaveMemory(benchmark::State& state)
{
    const QString path = s_Dir->filePath("memory.xml");
    ClearProject();
    MakeVariables();
    MakeProgram(int(state.range(0)));
    if (!ProjectFile::Save(path))
        state.SkipWithError("save failed");
    ClearProject();
    const double empty = StatusMegabytes("VmRSS");
    ModelProjectLoadTarget target;
    if (!ProjectFile::Load(path, target) || CallsModel::GetInstance()->Count() != state.range(0))
        state.SkipWithError("load failed");
    const double loaded = StatusMegabytes("VmRSS");
    if (!ResetPeakMemory())
        state.SkipWithError("the peak memory cannot be reset");
    for (auto _ : state) {
        if (!ProjectFile::Save(path))
            state.SkipWithError("save failed");
    }
    const double peak = StatusMegabytes("VmHWM");
    state.counters["held_MB"] = loaded;
    state.counters["program_MB"] = loaded - empty;
    state.counters["save_peak_MB"] = peak;
    state.counters["peak_to_held"] = peak / loaded;
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024 * 1024);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    ClearProject();
}

// One array variable of state.range(0) elements of the type state.range(1):
// GLubyte* elements of one to three digits, GLfloat* elements of up to six
// significant digits.
GLValue* MakeArray(int count, int type)
{
    if (type == GLType_GLubytePtr) {
        GLubyte* elements = new GLubyte[size_t(count)];
        for (int i = 0; i < count; ++i)
            elements[i] = GLubyte(i * 7);
        return new GLValue(elements, count);
    }
    GLfloat* elements = new GLfloat[size_t(count)];
    for (int i = 0; i < count; ++i)
        elements[i] = GLfloat(i % 10000) * 0.37f - 100.0f;
    return new GLValue(elements, count);
}

// The peaks are those of the resident memory (VmHWM, reset through
// /proc/self/clear_refs before each), above what the process held with no
// project at all; the aim is twice the typed storage plus the file.
void ReportArrayPeak(benchmark::State& state, const char* name, double peak, double held, double file)
{
    state.counters["held_MB"] = held;
    state.counters["file_MB"] = file;
    state.counters[std::string(name) + "_peak_MB"] = peak;
    state.counters[std::string(name) + "_to_aim"] = peak / (2 * held + file);
}

void BM_ArraySaveMemory(benchmark::State& state)
{
    const QString path = s_Dir->filePath("array.xml");
    ClearProject();
    const double empty = StatusMegabytes("VmRSS");
    GLValue* value = MakeArray(int(state.range(0)), int(state.range(1)));
    const double held = value->GetByteSize() / (1024.0 * 1024.0);
    UserVariableList::GetInstance()->Add(new SymbolicValue(QStringLiteral("big"), value));
    if (!ResetPeakMemory())
        state.SkipWithError("the peak memory cannot be reset");
    for (auto _ : state) {
        if (!ProjectFile::Save(path))
            state.SkipWithError("save failed");
    }
    ReportArrayPeak(state, "save", StatusMegabytes("VmHWM") - empty, held, double(QFileInfo(path).size()) / (1024 * 1024));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    ClearProject();
}

// Loads the file that the save benchmark of the same arguments wrote.
void BM_ArrayLoadMemory(benchmark::State& state)
{
    const QString path = s_Dir->filePath("array.xml");
    ClearProject();
    {
        UserVariableList::GetInstance()->Add(new SymbolicValue(QStringLiteral("big"), MakeArray(int(state.range(0)), int(state.range(1)))));
        if (!ProjectFile::Save(path))
            state.SkipWithError("save failed");
        ClearProject();
    }
    const double empty = StatusMegabytes("VmRSS");
    if (!ResetPeakMemory())
        state.SkipWithError("the peak memory cannot be reset");
    ModelProjectLoadTarget target;
    for (auto _ : state) {
        if (!ProjectFile::Load(path, target))
            state.SkipWithError("load failed");
    }
    const double peak = StatusMegabytes("VmHWM") - empty;
    const QVector<SymbolicValue*>& loaded = UserVariableList::GetInstance()->GetVariables();
    if (loaded.size() != 1 || loaded.first()->GetValue()->GetCount() != state.range(0))
        state.SkipWithError("the load lost elements");
    const double held = loaded.isEmpty() ? 0 : loaded.first()->GetValue()->GetByteSize() / (1024.0 * 1024.0);
    ReportArrayPeak(state, "load", peak, held, double(QFileInfo(path).size()) / (1024 * 1024));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    ClearProject();
}

// The numbers of a GLfloat* (type 19) or GLdouble* (type 21) array of
// 2,000,000 elements of every sign and of magnitudes from 1e-9 to 4e12, as
// doubles.
const int TextElements = 2000000;

std::vector<double> Numbers(int type)
{
    std::vector<double> numbers(TextElements);
    for (int i = 0; i < TextElements; ++i) {
        const double number = (i % 2 ? -1 : 1) * std::ldexp(double(i % 10000) * 0.37 + 1, i % 60 - 30);
        numbers[size_t(i)] = type == GLType_GLfloatPtr ? double(GLfloat(number)) : number;
    }
    return numbers;
}

GLValue* MakeNumbers(int type)
{
    const std::vector<double> numbers = Numbers(type);
    if (type == GLType_GLdoublePtr) {
        GLdouble* elements = new GLdouble[TextElements];
        std::copy(numbers.begin(), numbers.end(), elements);
        return new GLValue(elements, TextElements);
    }
    GLfloat* elements = new GLfloat[TextElements];
    std::transform(numbers.begin(), numbers.end(), elements, [](double number) { return GLfloat(number); });
    return new GLValue(elements, TextElements);
}

// The array's text, in the pieces that a save writes.
void BM_ArrayText(benchmark::State& state)
{
    const std::unique_ptr<GLValue> value(MakeNumbers(int(state.range(0))));
    double size = 0;
    for (auto _ : state) {
        size = 0;
        value->WriteText([&size](const char*, int piece) {
            size += piece;
            return true;
        });
    }
    state.counters["text_MB"] = size / (1024 * 1024);
    state.SetItemsProcessed(state.iterations() * TextElements);
}

// The same text made of QString::number's, gathered in pieces alike.
void BM_ArrayTextByQStringNumber(benchmark::State& state)
{
    const std::vector<double> numbers = Numbers(int(state.range(0)));
    const int digits = state.range(0) == GLType_GLdoublePtr ? 15 : 6;
    std::vector<char> piece(GLValue::TextPieceSize + 64);
    double size = 0;
    for (auto _ : state) {
        size = 0;
        int used = 0;
        for (const double number : numbers) {
            const QString text = QString::number(number, 'g', digits);
            for (const QChar c : text)
                piece[size_t(used++)] = char(c.unicode());
            piece[size_t(used++)] = ' ';
            if (used >= GLValue::TextPieceSize) {
                benchmark::DoNotOptimize(piece.data());
                size += used;
                used = 0;
            }
        }
        size += used - 1;
    }
    state.counters["text_MB"] = size / (1024 * 1024);
    state.SetItemsProcessed(state.iterations() * TextElements);
}

void ArrayArguments(benchmark::internal::Benchmark* benchmark)
{
    BenchSupport::ArrayCases(benchmark, { 2000000, 20000000 });
}

} // namespace

BENCHMARK(BM_WriteProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDomSerialise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDomParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMemory)->Arg(100000)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArraySaveMemory)->Apply(ArrayArguments);
BENCHMARK(BM_ArrayLoadMemory)->Apply(ArrayArguments);
BENCHMARK(BM_ArrayText)->Arg(GLType_GLfloatPtr)->Arg(GLType_GLdoublePtr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrayTextByQStringNumber)->Arg(GLType_GLfloatPtr)->Arg(GLType_GLdoublePtr)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    BenchSupport::AllocateAsTheWorkbench();
    QApplication app(argc, argv);

    QTemporaryDir dir;
    s_Dir = &dir;
    s_Path = dir.filePath("project.xml");
    MakeVariables();
    MakeProgram();
    if (!ProjectFile::Save(s_Path))
        return 1;

    const int result = BenchSupport::RunBenchmarks(argc, argv);
    s_Dir = nullptr;
    return result;
}
