// Start-up of the workbench: from process start to the main window shown,
// with a layout file from an earlier run in the working directory, beside a
// floor: a bare window holding the same Qt objects, built with plain Qt and
// nothing else (bench/StartupFloor.h), whose diagram copies the places of
// the workbench's from a description written by a start beforehand.
//
// The "Process" figures are true process starts: each iteration runs this
// executable again in a child mode that does what the workbench's main does
// (the splash, the main window, show) or what the floor does, and prints the
// moment its window was shown; the time counts from just before the child is
// started. The "InProcess" figures build and show the window again inside
// this process (warm: the libraries, fonts and OpenGL driver already loaded).
//
// Run under a virtual X screen:
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./bench_startup
// To time the children as whole processes with an outside tool, run
// ./bench_startup --write-layout in an empty directory first (it leaves the
// layout file and the floor's description there), then
// ./bench_startup --startup-child=tarnel (or =floor) there.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QSplashScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "bench/BenchSupport.h"
#include "bench/StartupFloor.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "epc/EPCNodeViews.h"
#include "epc/EPCViewItem.h"
#include "epc/epcwidget.h"
#include "state/StateAttribute.h"
#include "state/StateMachine.h"
#include "ui/MainWindow.h"

// The pictures and the scheme live in the library's resources, which must be
// registered before the first is loaded.
static void RegisterResources()
{
    Q_INIT_RESOURCE(tarnel);
    Q_INIT_RESOURCE(scheme);
}

namespace {

const char* const ChildFlag = "--startup-child=";
const char* const LayoutFile = "Tarnel.layout";
const char* const FloorSceneFile = "StartupScene.floor";

qint64 NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Answers any box that comes up while a window is built (there should be
// none with a good layout file), so a run can never hang.
void AnswerBoxes()
{
    QTimer* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        if (QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    timer->start(20);
}

// The workbench's start-up up to the shown window, as its main does it.
struct TarnelStart
{
    std::unique_ptr<QPixmap> picture;
    std::unique_ptr<QSplashScreen> splash;
    std::unique_ptr<MainWindow> window;

    bool Run()
    {
        picture.reset(new QPixmap(QStringLiteral(":/images/tarnelSplash")));
        splash.reset(new QSplashScreen(*picture, Qt::WindowFlags()));
        splash->show();
        QCoreApplication::processEvents();
        window.reset(new MainWindow(nullptr));
        window->show();
        splash->finish(window.get());
        return BenchSupport::WaitExposed(window.get(), 5); // polled often, for the timing
    }

    ~TarnelStart()
    {
        window.reset();
        splash.reset();
        picture.reset();
    }
};

// The floor, from the files in the working directory.
struct FloorStart
{
    StartupFloor::Start start;

    bool Run()
    {
        return start.Build(QString::fromLatin1(LayoutFile), QString::fromLatin1(FloorSceneFile))
            && BenchSupport::WaitExposed(start.m_Window.get(), 5); // polled often, for the timing
    }
};

// The floor's description of the diagram, taken from the workbench's scene
// as it stands after a start.
bool WriteFloorScene(const MainWindow& window)
{
    StartupScene description;
    // The pictures by what they show.
    QHash<qint64, QString> resources;
    for (const char* base : { "EPCEvent", "EPCFunction", "EPCInfo", "EPCXor", "EPCOr", "EPCAnd" }) {
        for (const char* variant : { "", "Red", "Blue", "Gray" }) {
            const QString resource = QStringLiteral(":/images/") + QLatin1String(base) + QLatin1String(variant);
            if (QFile::exists(resource))
                resources.insert(EPCPicture(resource).cacheKey(), resource);
        }
    }
    EPCGraphicsScene* scene = EPCGraphicsScene::Instance(nullptr);
    for (QGraphicsItem* child : scene->GetRootItem()->childItems()) {
        StartupScene::Item item;
        item.m_Pos = child->pos();
        if (EPCViewItem* picture = dynamic_cast<EPCViewItem*>(child)) {
            item.m_Kind = StartupScene::Item::Picture;
            item.m_Resource = resources.value(picture->pixmap().cacheKey());
            if (item.m_Resource.isEmpty())
                return false;
            if (const EPCNodeView* node = dynamic_cast<const EPCNodeView*>(picture)) {
                item.m_Caption = node->GetTextItem()->toPlainText();
                item.m_Width = node->GetTextItem()->textWidth();
                item.m_Tint = node->GetEffect() != nullptr;
            }
            if (EPCEventView* event = dynamic_cast<EPCEventView*>(picture)) {
                for (const QAction* action : event->GetMenu()->actions()) {
                    item.m_MenuTexts << action->text();
                    item.m_MenuTips << action->statusTip();
                }
            }
        } else if (const QGraphicsLineItem* segment = dynamic_cast<const QGraphicsLineItem*>(child)) {
            item.m_Kind = StartupScene::Item::Segment;
            item.m_Line = segment->line();
            item.m_Pen = description.PenIndex(segment->pen());
        } else if (const QGraphicsTextItem* label = dynamic_cast<const QGraphicsTextItem*>(child)) {
            item.m_Kind = StartupScene::Item::Label;
            item.m_Text = label->toPlainText();
        } else {
            return false;
        }
        description.m_Items.append(item);
    }
    description.m_SceneRect = scene->sceneRect();
    description.m_ViewTransform = window.findChild<EPCGraphicsView*>()->transform();
    for (int id = 0; id < OpenGLFunctionCount; ++id)
        description.m_FunctionNames << OpenGLFunctionRegistry::GetInstance()->GetFunction(id)->GetName();
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
        const QString group = StateMachine::GetInstance()->GetAttribute(id)->GetDescription();
        if (!description.m_DialogTitles.contains(group))
            description.m_DialogTitles << group;
    }
    return description.Write(QString::fromLatin1(FloorSceneFile));
}

// Child mode: one start, then the moment the window was shown on stdout.
int RunChild(int argc, char** argv, const char* what)
{
    QApplication application(argc, argv);
    RegisterResources();
    AnswerBoxes();
    bool shown = false;
    qint64 at = 0;
    if (std::strcmp(what, "tarnel") == 0) {
        TarnelStart start;
        shown = start.Run();
        at = NowNs();
    } else {
        FloorStart start;
        shown = start.Run();
        at = NowNs();
    }
    std::printf("%lld\n", static_cast<long long>(at));
    std::fflush(stdout);
    return shown ? 0 : 1;
}

QString g_Executable;
std::unique_ptr<QTemporaryDir> g_WorkDir;

// A layout file in the working directory, as the workbench leaves it on
// close, and the floor's description of the diagram.
bool WriteLayoutFile()
{
    TarnelStart start;
    if (!start.Run() || !WriteFloorScene(*start.window))
        return false;
    start.window->close();
    return QFile::exists(QString::fromLatin1(LayoutFile));
}

bool PrepareLayoutFile()
{
    g_WorkDir.reset(new QTemporaryDir);
    return g_WorkDir->isValid() && QDir::setCurrent(g_WorkDir->path()) && WriteLayoutFile();
}

void ProcessStart(benchmark::State& state, const char* what)
{
    for (auto _ : state) {
        QProcess child;
        child.setWorkingDirectory(g_WorkDir->path());
        const qint64 before = NowNs();
        child.start(g_Executable, { QString::fromLatin1(ChildFlag) + QString::fromLatin1(what) });
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            state.SkipWithError("the child did not show its window");
            break;
        }
        const qint64 shown = child.readAllStandardOutput().trimmed().toLongLong();
        state.SetIterationTime(double(shown - before) / 1e9);
    }
}

void BM_ProcessStartTarnel(benchmark::State& state)
{
    ProcessStart(state, "tarnel");
}

void BM_ProcessStartFloor(benchmark::State& state)
{
    ProcessStart(state, "floor");
}

template <typename Start>
void InProcessStart(benchmark::State& state)
{
    for (auto _ : state) {
        const qint64 before = NowNs();
        Start start;
        if (!start.Run()) {
            state.SkipWithError("the window was not shown");
            break;
        }
        state.SetIterationTime(double(NowNs() - before) / 1e9);
        // Tearing down is not part of the start.
    }
}

void BM_InProcessStartTarnel(benchmark::State& state)
{
    InProcessStart<TarnelStart>(state);
}

void BM_InProcessStartFloor(benchmark::State& state)
{
    InProcessStart<FloorStart>(state);
}

} // namespace

BENCHMARK(BM_ProcessStartTarnel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ProcessStartFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_InProcessStartTarnel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_InProcessStartFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], ChildFlag, std::strlen(ChildFlag)) == 0)
            return RunChild(argc, argv, argv[i] + std::strlen(ChildFlag));
        // Leaves a layout file in the working directory, for timing the
        // children as whole processes from outside.
        if (std::strcmp(argv[i], "--write-layout") == 0) {
            QApplication application(argc, argv);
            RegisterResources();
            AnswerBoxes();
            return WriteLayoutFile() ? 0 : 1;
        }
    }
    QApplication application(argc, argv);
    RegisterResources();
    g_Executable = QCoreApplication::applicationFilePath();
    AnswerBoxes();
    if (!PrepareLayoutFile()) {
        std::fprintf(stderr, "could not write a layout file\n");
        return 1;
    }

    return BenchSupport::RunBenchmarks(argc, argv);
}
