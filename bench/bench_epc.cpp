// The pipeline diagram's costs: reading the built-in scheme (beside a bare
// DOM parse of the same resource), building its models alone and the whole
// scene with its 858 pictures and routes, lighting the event of one call,
// one step's diagram update in the running workbench, and a repaint of the
// whole diagram at 1600x1200.
//
// Run under a virtual X screen:
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./bench_epc

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QLoggingCategory>
#include <QMap>
#include <QMessageBox>
#include <QTimer>

#include "bench/BenchSupport.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "epc/EPCModel.h"
#include "epc/EPCViewItem.h"
#include "epc/epcwidget.h"
#include "program/CallsModel.h"
#include "program/CallsPlainTextEdit.h"
#include "program/EpcXmlItem.h"
#include "program/RenderingGLWidget.h"
#include "program/XmlHandler.h"
#include "state/StateMachine.h"
#include "ui/MainWindow.h"

namespace {

void BM_ParseSchemeDocumentOnly(benchmark::State& state)
{
    for (auto _ : state) {
        QFile file(QString::fromLatin1(EPCGraphicsScene::BuiltInScheme));
        file.open(QIODevice::ReadOnly);
        QDomDocument document(QStringLiteral("tarnel-scheme-file"));
        benchmark::DoNotOptimize(document.setContent(&file, false));
    }
}
BENCHMARK(BM_ParseSchemeDocumentOnly)->Unit(benchmark::kMillisecond);

// Parse, records, then one model per item and one flow per link as the
// layout registers them (no pictures).
void BM_ReadSchemeAndBuildModels(benchmark::State& state)
{
    for (auto _ : state) {
        QFile file(QString::fromLatin1(EPCGraphicsScene::BuiltInScheme));
        file.open(QIODevice::ReadOnly);
        QDomDocument document(QStringLiteral("tarnel-scheme-file"));
        document.setContent(&file, false);
        QMap<QString, EpcXmlItem*> records;
        XmlHandler::GetInstance()->ReadSchemeItems(document.documentElement(), &records);
        QMap<QString, EPCModelItemObject*> nodes;
        for (const EpcXmlItem* item : qAsConst(records)) {
            const QString& type = item->m_Type;
            EPCModelItemObject* node = nullptr;
            if (type == QLatin1String("EPCEvent"))
                node = new EPCEventModel(item->m_Name);
            else if (type == QLatin1String("EPCInformation"))
                node = new EPCInformationModel(ToDisplayName(item->m_Name));
            else if (type == QLatin1String("EPCXorBranch"))
                node = new EPCXorBranchModel(item->m_Function);
            else if (type == QLatin1String("EPCOrBranch"))
                node = new EPCOrBranchModel(item->m_Function);
            else if (type == QLatin1String("EPCXorMerge"))
                node = new EPCXorMergeModel();
            else if (type == QLatin1String("EPCOrMerge"))
                node = new EPCOrMergeModel();
            else if (type == QLatin1String("EPCAndFork"))
                node = new EPCAndForkModel();
            else if (type == QLatin1String("EPCAndJoin"))
                node = new EPCAndJoinModel();
            else
                node = new EPCFunctionModel();
            nodes.insert(item->m_Name, node);
        }
        QVector<EPCFlowModel*> flows;
        for (const EpcXmlItem* item : qAsConst(records)) {
            for (const EpcXmlNextItem& link : item->m_NextItems) {
                const bool in = link.m_Direction == QLatin1String("in");
                EPCModelItemObject* here = nodes.value(item->m_Name);
                EPCModelItemObject* there = nodes.value(link.m_Name);
                const QString* begin = link.m_FlowBeginName.isEmpty() ? nullptr : &link.m_FlowBeginName;
                flows.append(new EPCFlowModel(in ? there : here, in ? here : there, begin, nullptr));
            }
        }
        state.counters["models"] = nodes.size();
        state.counters["flows"] = flows.size();
        qDeleteAll(flows);
        qDeleteAll(nodes);
        qDeleteAll(records);
    }
}
BENCHMARK(BM_ReadSchemeAndBuildModels)->Unit(benchmark::kMillisecond);

void BM_BuildWholeScene(benchmark::State& state)
{
    for (auto _ : state) {
        EPCGraphicsScene* scene = new EPCGraphicsScene(nullptr);
        state.PauseTiming();
        state.counters["views"] = scene->GetViews().size();
        delete scene;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildWholeScene)->Unit(benchmark::kMillisecond);

// What the 463 captions alone cost Qt (403 node captions and 60 flow
// labels): bare text items with their texts, as a floor for the scene.
void BM_CaptionsAloneFloor(benchmark::State& state)
{
    QStringList texts;
    QFile file(QString::fromLatin1(EPCGraphicsScene::BuiltInScheme));
    file.open(QIODevice::ReadOnly);
    QDomDocument document;
    document.setContent(&file);
    QMap<QString, EpcXmlItem*> records;
    XmlHandler::GetInstance()->ReadSchemeItems(document.documentElement(), &records);
    for (const EpcXmlItem* item : qAsConst(records)) {
        texts << ToDisplayName(item->m_Name);
        for (const EpcXmlNextItem& link : item->m_NextItems) {
            if (!link.m_FlowBeginName.isEmpty())
                texts << ToDisplayName(link.m_FlowBeginName);
        }
    }
    qDeleteAll(records);
    for (auto _ : state) {
        QGraphicsPixmapItem root;
        for (const QString& text : qAsConst(texts))
            benchmark::DoNotOptimize(new QGraphicsTextItem(text, &root));
    }
    state.counters["captions"] = texts.size();
}
BENCHMARK(BM_CaptionsAloneFloor)->Unit(benchmark::kMillisecond);

OpenGLFunctionId Id(const char* name)
{
    return OpenGLFunctionRegistry::GetInstance()->FindByName(QString::fromLatin1(name))->GetId();
}

// Lighting one call's event again and again: each time the last path is
// darkened and the new one computed, with its decisions and information
// reads, in the rendering widget's context. The program before it sets the
// primitive state.
void ActivateRepeatedly(benchmark::State& state, const char* before, const QStringList& args, const char* call,
                        const QString& argument)
{
    CallsModel::GetInstance()->ClearItems();
    // A restart renews the rendering widget.
    BenchSupport::RestartMachine();
    RenderingGLWidget* widget = RenderingGLWidget::Singleton();
    if (!BenchSupport::ShowAndWait(widget, QSize(320, 240))) {
        state.SkipWithError("no window");
        return;
    }
    BenchSupport::AppendCall(BenchSupport::MakeCall(before, args));
    CallsModel::GetInstance()->Next(0);
    EPCGraphicsScene scene(nullptr);
    widget->makeCurrent();
    const OpenGLFunctionId id = Id(call);
    for (auto _ : state)
        scene.ActivateEPCEvent(id, argument);
    int lit = 0;
    for (const EPCModelItemObject* item : scene.GetItems())
        lit += item->GetState()->IsActive();
    state.counters["lit"] = lit;
    CallsModel::GetInstance()->ClearItems();
    StateMachine::GetInstance()->Start(false);
}

void BM_ActivateTriangleVertex(benchmark::State& state)
{
    ActivateRepeatedly(state, "glBegin", { "GL_TRIANGLES" }, "glVertex4f", QString());
}
BENCHMARK(BM_ActivateTriangleVertex)->Unit(benchmark::kMicrosecond);

void BM_ActivateEnableLighting(benchmark::State& state)
{
    ActivateRepeatedly(state, "glFinish", {}, "glEnable", QStringLiteral("GL_LIGHTING"));
}
BENCHMARK(BM_ActivateEnableLighting)->Unit(benchmark::kMicrosecond);

void BM_ActivateClearColor(benchmark::State& state)
{
    ActivateRepeatedly(state, "glFinish", {}, "glClearColor", QString());
}
BENCHMARK(BM_ActivateClearColor)->Unit(benchmark::kMicrosecond);

// The running workbench stepping a long triangle strip with the automatic
// view on: glBegin, then colours and vertices. The diagram's share of a step
// is the dock lighting the call's event, the view centring it and the
// repaint of what changed; the whole step adds running the call in the
// rendering widget and the main window's refresh.
struct Workbench
{
    enum { Calls = 2000 };

    Workbench()
    {
        // The layout reader's box (no layout file here) is answered at once.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [] {
            if (QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        answer.start(10);
        window.reset(new MainWindow(nullptr));
        shown = BenchSupport::ShowAndWait(window.get(), QSize(1280, 960));
        dock = window->findChild<EPCDockWidget*>(QStringLiteral("m_EPCWidget"));
        BenchSupport::AppendCall(BenchSupport::MakeCall("glBegin", { "GL_TRIANGLE_STRIP" }));
        for (int i = 0; i < Calls; ++i) {
            const QString x = QString::number((i % 20) / 10.0 - 1);
            BenchSupport::AppendCall(i % 2 ? BenchSupport::MakeCall("glVertex4f", { x, x, "0", "1" })
                                           : BenchSupport::MakeCall("glColor4f", { "1", x, "0", "1" }));
        }
        BenchSupport::AppendCall(BenchSupport::MakeCall("glEnd", {}));
    }
    ~Workbench()
    {
        CallsModel::GetInstance()->ClearItems();
        window.reset();
    }
    static void Settle()
    {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }

    std::unique_ptr<MainWindow> window;
    EPCDockWidget* dock = nullptr;
    bool shown = false;
};

void BM_StepDiagramUpdate(benchmark::State& state)
{
    Workbench bench;
    if (!bench.shown || !bench.dock) {
        state.SkipWithError("no window");
        return;
    }
    CallsPlainTextEdit* editor = CallsPlainTextEdit::GetInstance();
    editor->PlayNext(); // the start
    editor->PlayNext(); // glBegin
    const OpenGLFunctionId ids[] = { Id("glColor4f"), Id("glVertex4f") };
    int i = 0;
    // With the automatic view (argument 1) the view centres the event and
    // repaints whole; without it only what changed is repainted. Argument 2:
    // the automatic view on a run of vertices, whose event stays centred.
    const bool autoView = state.range(0) != 0;
    const bool sameCall = state.range(0) == 2;
    bench.dock->GetGraphicsView()->ViewSource();
    Workbench::Settle();
    for (auto _ : state) {
        RenderingGLWidget::Singleton()->makeCurrent();
        bench.dock->ActivateEPCEvent(ids[sameCall ? 1 : i++ % 2], QString());
        if (autoView)
            bench.dock->GetGraphicsView()->ViewSource();
        Workbench::Settle();
    }
}
BENCHMARK(BM_StepDiagramUpdate)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_WholeStepWithTheDiagram(benchmark::State& state)
{
    Workbench bench;
    if (!bench.shown) {
        state.SkipWithError("no window");
        return;
    }
    CallsPlainTextEdit* editor = CallsPlainTextEdit::GetInstance();
    for (auto _ : state) {
        if (!editor->IsStateMachineRunning() || editor->GetCurrentCall() >= Workbench::Calls - 2) {
            state.PauseTiming();
            editor->Reset();
            editor->PlayNext(); // the start
            editor->PlayNext(); // glBegin
            Workbench::Settle();
            state.ResumeTiming();
        }
        editor->PlayNext();
        Workbench::Settle();
    }
}
BENCHMARK(BM_WholeStepWithTheDiagram)->Unit(benchmark::kMicrosecond);

void BM_RepaintWholeDiagram(benchmark::State& state)
{
    QWidget parent;
    EPCGraphicsView* view = new EPCGraphicsView(&parent);
    parent.resize(1600, 1200);
    view->resize(1600, 1200);
    if (!BenchSupport::ShowAndWait(&parent, QSize(1600, 1200))) {
        state.SkipWithError("no window");
        return;
    }
    view->fitInView(view->scene()->itemsBoundingRect(), Qt::KeepAspectRatio);
    Workbench::Settle();
    for (auto _ : state)
        view->viewport()->repaint();
    state.counters["scale"] = view->transform().m11();
}
BENCHMARK(BM_RepaintWholeDiagram)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    RenderingGLWidget::Singleton()->SetAutoBufferSwap(false);
    const int result = BenchSupport::RunBenchmarks(argc, argv);
    CallsModel::DestroyInstance();
    return result;
}
