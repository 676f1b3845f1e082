#ifndef TARNEL_BENCH_WORKBENCHSUPPORT_H
#define TARNEL_BENCH_WORKBENCHSUPPORT_H

// What the benchmarks of the user's own path share: the workbench's main
// window as the user has it after start-up, its commands triggered as its
// menu entries trigger them, project files written as the workbench writes
// them, and the process's resident memory.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "bench/BenchSupport.h"
#include "core/GLTypes.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "program/CallsPlainTextEdit.h"
#include "program/RenderingGLWidget.h"
#include "ui/MainWindow.h"

namespace WorkbenchSupport {

// ------------------------------------------------------------------ memory

// The process's resident set, in bytes.
inline double ResidentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// The highest resident set since the start or the last ResetPeak, in bytes.
inline double PeakResidentBytes()
{
    double peak = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            long kb = 0;
            if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
                peak = double(kb) * 1024.0;
        }
        std::fclose(f);
    }
    return peak;
}

// Makes the current resident set the peak.
inline void ResetPeak()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// ------------------------------------------------------------------ project files

// A project file written call by call, in the form the workbench saves:
// one "function" per call with a "parameter" per formal parameter, then the
// user variables.
class ProjectFileWriter
{
public:
    explicit ProjectFileWriter(const QString& path)
        : m_File(path)
    {
        m_File.open(QIODevice::WriteOnly | QIODevice::Truncate);
        m_Text += "<!DOCTYPE tarnel-project-file>\n<tarnel-project>\n";
    }

    void AddCall(const char* name, const QStringList& args)
    {
        OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->FindByName(QString::fromLatin1(name));
        if (!function)
            return;
        if (!m_InFunctions) {
            m_Text += " <functions>\n";
            m_InFunctions = true;
        }
        m_Text += "  <function functionId=\"" + QByteArray::number(function->GetId()) + "\">\n";
        for (int i = 0; i < function->GetParamCount(); ++i) {
            const OpenGLParamDefinition* definition = function->GetParamDefinition(i);
            m_Text += "   <parameter name=\"" + definition->GetName().toUtf8() + "\" type=\""
                + GLTypes::GetInstance()->TypeToName(definition->GetType()).toUtf8() + "\" value=\""
                + args.value(i).toUtf8() + "\"/>\n";
        }
        m_Text += "  </function>\n";
        Flush(false);
    }

    void AddVariable(const QString& name, const char* type, const QString& value)
    {
        m_Variables += "  <variable name=\"" + name.toUtf8() + "\" type=\"" + type + "\" value=\"" + value.toUtf8()
            + "\"/>\n";
    }

    // Ends the document; false when the file could not be written.
    bool Finish()
    {
        if (m_InFunctions)
            m_Text += " </functions>\n";
        if (!m_Variables.isEmpty())
            m_Text += " <variables>\n" + m_Variables + " </variables>\n";
        m_Text += "</tarnel-project>\n";
        Flush(true);
        m_File.close();
        return m_Good;
    }

private:
    void Flush(bool always)
    {
        if (!always && m_Text.size() < (1 << 20))
            return;
        m_Good = m_File.write(m_Text) == m_Text.size() && m_Good;
        m_Text.clear();
    }

    QFile m_File;
    QByteArray m_Text;
    QByteArray m_Variables;
    bool m_InFunctions = false;
    bool m_Good = true;
};

inline QString Number(double value)
{
    return QString::number(value);
}

// glBegin(GL_POINTS), calls - 2 points glVertex4f, glEnd.
inline bool WriteVertexProgram(const QString& path, int calls)
{
    ProjectFileWriter file(path);
    file.AddCall("glBegin", { "GL_POINTS" });
    for (int i = 0; i < calls - 2; ++i)
        file.AddCall("glVertex4f", { Number((i % 200) / 100.0 - 1.0), Number(((i / 200) % 200) / 100.0 - 1.0), "0", "1" });
    file.AddCall("glEnd", {});
    return file.Finish();
}

// The state-setting program of the speed figures.
inline bool WriteStateProgram(const QString& path, int calls)
{
    ProjectFileWriter file(path);
    for (int i = 0; i < calls; ++i) {
        const BenchSupport::StateSettingCall call = BenchSupport::StateSettingCallAt(i);
        file.AddCall(call.name, call.args);
    }
    return file.Finish();
}

// A lesson's mix of every kind of argument (numbers, constants, an OR of
// constants, user and system variables) over `variables` user variables:
// a third vectors of four floats, a third integers, a third matrices.
inline bool WriteMixedProgram(const QString& path, int calls, int variables)
{
    ProjectFileWriter file(path);
    // The i-th call's variable of a kind: v0, v3, v6 .. are vectors, v1, v4
    // .. integers, v2, v5 .. matrices; the calls go through all of them.
    auto variable = [variables](int kind, int i) {
        const int ofKind = (variables - kind + 2) / 3;
        return QStringLiteral("v%1").arg((i % ofKind) * 3 + kind);
    };
    for (int i = 0; i < calls; ++i) {
        switch (i % 8) {
        case 0: file.AddCall("glBegin", { "GL_TRIANGLES" }); break;
        case 1: file.AddCall("glColor4f", { Number((i % 100) / 100.0), "0.5", "0", "1" }); break;
        case 2: file.AddCall("glColor4fv", { variable(0, i) }); break;
        case 3: file.AddCall("glVertex4f", { "-0.5", Number(i % 7), "0", "1" }); break;
        case 4: file.AddCall("glEnd", {}); break;
        case 5: file.AddCall("glClear", { "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT" }); break;
        case 6:
            file.AddCall("glViewport", { variable(1, i), "0", "SysVar_RenderingWidgetPosWidth", "SysVar_RenderingWidgetPosHeight" });
            break;
        default: file.AddCall("glLoadMatrixf", { variable(2, i) }); break;
        }
    }
    for (int i = 0; i < variables; ++i) {
        const QString name = QStringLiteral("v%1").arg(i);
        switch (i % 3) {
        case 0: file.AddVariable(name, "GLfloat*", "0.25 0.5 0.75 1"); break;
        case 1: file.AddVariable(name, "GLint", QString::number(i)); break;
        default: file.AddVariable(name, "GLfloat*", "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"); break;
        }
    }
    return file.Finish();
}

// An empty project: opening it clears the program and the variables.
inline bool WriteEmptyProject(const QString& path)
{
    ProjectFileWriter file(path);
    return file.Finish();
}

// ------------------------------------------------------------------ the workbench

// Answers every message box that comes up while `body` runs: a box with
// "Don't show again" is silenced for good, any other is accepted.
inline void AnsweringBoxes(const std::function<void()>& body)
{
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [] {
        QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == QLatin1String("Don't show again")) {
                button->click();
                return;
            }
        }
        box->accept();
    });
    timer.start(10);
    body();
}

using BenchSupport::WaitExposed;

// The main window, shown, in a working directory of its own that holds the
// layout file of an earlier run.
class Workbench
{
public:
    Workbench()
    {
        QDir::setCurrent(m_Dir.path());
        // The first window writes the layout file that the real one reads.
        AnsweringBoxes([] {
            MainWindow first;
            first.show();
            WaitExposed(&first);
            first.close();
        });
        AnsweringBoxes([this] { m_Window.reset(new MainWindow(nullptr)); });
        m_Window->show();
        m_Shown = WaitExposed(m_Window.get());
    }

    ~Workbench()
    {
        m_Window.reset();
    }

    bool IsShown() const { return m_Shown; }
    MainWindow* Window() const { return m_Window.get(); }
    QString FilePath(const QString& name) const { return m_Dir.filePath(name); }

    // The window's action with that menu text ("&Continue", "&Next"),
    // looked up once.
    QAction* Action(const char* text) const
    {
        QAction*& found = m_Actions[QString::fromLatin1(text)];
        if (!found) {
            for (QAction* action : m_Window->findChildren<QAction*>()) {
                if (action->text() == QLatin1String(text))
                    found = action;
            }
        }
        return found;
    }

    // The menu entry, as the user chooses it, and the repaint it leads to.
    bool Trigger(const char* text) const
    {
        QAction* action = Action(text);
        if (!action || !action->isEnabled())
            return false;
        action->trigger();
        LetEventsRun();
        return true;
    }

    // Project > Open, once the file dialog has given the name.
    bool Open(const QString& path) const
    {
        const bool opened = m_Window->OpenProject(path);
        LetEventsRun();
        return opened;
    }

    // Runs the program once to its end with every box answered, so that the
    // end-of-program box is silenced for the measured runs.
    void SilenceEndOfProgram() const
    {
        AnsweringBoxes([this] {
            Trigger("&Next");
            Trigger("&Continue");
        });
    }

    // Stops the machine and makes call 0 current, as Reset and a first Next
    // do, then lets the window's layout animations that the new rendering
    // widget started run out, as they do while the event loop runs.
    bool Restart() const
    {
        CallsPlainTextEdit::GetInstance()->Reset();
        const bool started = Trigger("&Next");
        QElapsedTimer waited;
        waited.start();
        while (!m_Window->findChildren<QPropertyAnimation*>().isEmpty() && waited.elapsed() < 100)
            LetEventsRun(5);
        return started;
    }

    // What the window's event loop does between two user actions: the posted
    // events run, and so do the deletions that were put off until then (the
    // dock layout's finished animations among them). A benchmark has no loop
    // running, and processEvents alone never deletes them: every restart
    // would leave four dozen animations behind for the window to walk. An
    // event can post another that a single pass leaves for later (a toolbar
    // whose actions changed asks the window for a layout only as it lays
    // itself out), so a few passes settle the window, and the action is
    // charged with all it caused.
    static void LetEventsRun(int maxMs = 0)
    {
        for (int pass = 0; pass < 3; ++pass) {
            if (maxMs && pass == 0)
                QApplication::processEvents(QEventLoop::AllEvents, maxMs);
            else
                QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

private:
    QTemporaryDir m_Dir;
    std::unique_ptr<MainWindow> m_Window;
    bool m_Shown = false;
    mutable QMap<QString, QAction*> m_Actions;
};

// The rendering widget swaps its buffers after every paint pass for as long
// as the object lives; each new widget of a restart takes the setting over.
class AutomaticSwapping
{
public:
    AutomaticSwapping() { RenderingGLWidget::Singleton()->SetAutoBufferSwap(true); }
    ~AutomaticSwapping() { RenderingGLWidget::Singleton()->SetAutoBufferSwap(false); }
    AutomaticSwapping(const AutomaticSwapping&) = delete;
    AutomaticSwapping& operator=(const AutomaticSwapping&) = delete;
};

using BenchSupport::RunBenchmarks;

} // namespace WorkbenchSupport

#endif
