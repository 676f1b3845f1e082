// Argument texts that are ORs of many constants: parsing, printing and
// evaluating one, and loading a project file that holds one, for chains of
// growing length; the time per constant must stay the same. Beside them the
// check that every project file passes before the DOM parser sees it.

#include <benchmark/benchmark.h>

#include <memory>

#include <QApplication>
#include <QByteArray>

#include "bench/BenchSupport.h"
#include "core/GLValue.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "core/ParamParser.h"
#include "core/UserVariableList.h"
#include "program/CallsModel.h"
#include "program/ProjectFile.h"
#include "program/ProjectFileCheck.h"

namespace {

QString OrChain(int n)
{
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << (i % 2 ? QStringLiteral("GL_DEPTH_BUFFER_BIT") : QStringLiteral("GL_COLOR_BUFFER_BIT"));
    return names.join(QStringLiteral(" | "));
}

// The mask parameter of glClear.
OpenGLParamDefinition* Mask()
{
    return OpenGLFunctionRegistry::GetInstance()->FindByName(QStringLiteral("glClear"))->GetParamDefinition(0);
}

QByteArray OrChainProject(int n)
{
    return "<!DOCTYPE tarnel-project-file>\n<tarnel-project><functions><function functionId=\"3\">"
           "<parameter value=\""
        + OrChain(n).toLatin1() + "\"/></function></functions></tarnel-project>\n";
}

void BM_ParseOrChain(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QString text = OrChain(n);
    for (auto _ : state) {
        std::unique_ptr<OpenGLParamValue> value(ParamParser::GetInstance()->ParseParam(Mask(), text));
        if (!value)
            state.SkipWithError("no argument");
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_PrintAndEvaluateOrChain(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::unique_ptr<OpenGLParamValue> value(ParamParser::GetInstance()->ParseParam(Mask(), OrChain(n)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(value->ToString());
        benchmark::DoNotOptimize(value->GetValue());
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_LoadOrChainProject(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QByteArray bytes = OrChainProject(n);
    ModelProjectLoadTarget target;
    for (auto _ : state) {
        if (!ProjectFile::LoadBytes(bytes, target) || CallsModel::GetInstance()->Count() != 1)
            state.SkipWithError("load failed");
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The check alone, on a file it passes, on one it refuses at the
// seventeenth level of thirty thousand, and on elements of 100,000 and
// 1,000,000 attributes, which it refuses in time linear in their length.
void BM_CheckProjectFile(benchmark::State& state)
{
    QByteArray bytes;
    if (state.range(0) == 0) {
        bytes = OrChainProject(10000);
    } else if (state.range(0) == 1) {
        bytes = "<tarnel-project>" + QByteArray("<a>").repeated(30000) + QByteArray("</a>").repeated(30000)
            + "</tarnel-project>";
    } else {
        bytes = "<tarnel-project><variables><variable";
        for (int i = 0; i < state.range(0); ++i)
            bytes += " a" + QByteArray::number(i) + "=\"\"";
        bytes += "/></variables></tarnel-project>";
    }
    const bool expected = state.range(0) == 0;
    for (auto _ : state) {
        if (ProjectFileCheck::IsSafeToParse(bytes) != expected)
            state.SkipWithError("wrong answer");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

// Chains of 100 to 100,000 constants.
#define TARNEL_CHAIN_LENGTHS(unit) RangeMultiplier(10)->Range(100, 100000)->Complexity()->Unit(benchmark::unit)
BENCHMARK(BM_ParseOrChain)->TARNEL_CHAIN_LENGTHS(kMicrosecond);
BENCHMARK(BM_PrintAndEvaluateOrChain)->TARNEL_CHAIN_LENGTHS(kMicrosecond);
BENCHMARK(BM_LoadOrChainProject)->TARNEL_CHAIN_LENGTHS(kMillisecond);
BENCHMARK(BM_CheckProjectFile)->Arg(0)->Arg(1)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return BenchSupport::RunBenchmarks(argc, argv);
}
