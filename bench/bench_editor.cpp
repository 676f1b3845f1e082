// The call-list editor's cost per step and per breakpoint toggle, near the
// start and near the end of a short (100 calls) and a long (100,000 calls)
// program. Each iteration includes the repaint it causes (pending events are
// processed), so a step that rebuilt or redrew the whole text would show up
// as growing with the program's length. Run under a display (xvfb-run).
//
// Arguments of every benchmark: the program's length, then 0 for the start
// or 1 for the end of the program.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QMouseEvent>
#include <QTextBlock>

#include "bench/BenchSupport.h"
#include "program/CallsLeftAreaWidget.h"
#include "program/CallsModel.h"
#include "program/CallsPlainTextEdit.h"

namespace {

// A fresh, shown editor holding a program of n glColor4f calls.
CallsPlainTextEdit* MakeEditor(int n)
{
    CallsPlainTextEdit::DestroyInstance();
    CallsPlainTextEdit* editor = CallsPlainTextEdit::GetInstance();
    for (int i = 0; i < n; ++i) {
        const QString red = QString::number((i % 100) / 100.0);
        BenchSupport::AppendCall(BenchSupport::MakeCall("glColor4f", { red, "0", "0", "1" }));
    }
    editor->RefreshText();
    BenchSupport::ShowAndWait(editor, QSize(800, 600));
    QApplication::processEvents();
    return editor;
}

void ChooseLine(CallsPlainTextEdit* editor, int line)
{
    editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(line)));
    editor->HighlightCurrentLine();
    QApplication::processEvents();
}

// How many steps run between two repositionings of the current call.
int StepWindow(int n)
{
    return n <= 100 ? 40 : 1000;
}

// Stops and starts the machine and makes `first` the current call.
void Reposition(CallsPlainTextEdit* editor, int first)
{
    CallsModel* model = CallsModel::GetInstance();
    editor->Reset();
    editor->PlayNext();
    if (first > 0) {
        model->ToggleBreakpoint(first);
        editor->PlayContinue();
        model->ToggleBreakpoint(first);
    }
    QApplication::processEvents();
}

// The frame of a benchmark at a position of a program: a fresh editor of
// state.range(0) calls, given to measure(editor, length, atEnd) with the
// position that state.range(1) names, which also labels the figures.
template <typename Measure>
void AtPosition(benchmark::State& state, Measure measure)
{
    const int n = int(state.range(0));
    const bool atEnd = state.range(1) != 0;
    measure(MakeEditor(n), n, atEnd);
    state.SetLabel(atEnd ? "end" : "start");
    CallsPlainTextEdit::DestroyInstance();
}

// One Next, with its repaint.
void BM_Next(benchmark::State& state)
{
    AtPosition(state, [&state](CallsPlainTextEdit* editor, int n, bool atEnd) {
        const int window = StepWindow(n);
        // Steps stay clear of the program's last call, so no end box is shown.
        const int first = atEnd ? n - 1 - window : 0;
        if (atEnd)
            editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->maximum());
        Reposition(editor, first);
        for (auto _ : state) {
            if (editor->GetCurrentCall() >= first + window) {
                state.PauseTiming();
                Reposition(editor, first);
                state.ResumeTiming();
            }
            editor->PlayNext();
            QApplication::processEvents();
        }
    });
}

// One breakpoint toggle by the Breakpoint command (F9) on the anchor line.
void BM_ToggleBreakpoint(benchmark::State& state)
{
    AtPosition(state, [&state](CallsPlainTextEdit* editor, int n, bool atEnd) {
        ChooseLine(editor, atEnd ? n - 1 : 0);
        for (auto _ : state) {
            editor->ToggleBreakpoint();
            QApplication::processEvents();
        }
    });
}

// One breakpoint toggle by a click in the margin beside the line.
void BM_MarginClick(benchmark::State& state)
{
    AtPosition(state, [&state](CallsPlainTextEdit* editor, int n, bool atEnd) {
        const int line = atEnd ? n - 1 : 0;
        ChooseLine(editor, line);
        CallsLeftAreaWidget* margin = editor->findChild<CallsLeftAreaWidget*>();
        const QRect rect = editor->cursorRect(QTextCursor(editor->document()->findBlockByNumber(line)));
        const QPoint where(25, rect.center().y());
        for (auto _ : state) {
            QMouseEvent press(QEvent::MouseButtonPress, where, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(margin, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, where, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(margin, &release);
            QApplication::processEvents();
        }
    });
}

// For comparison: what setting the whole text once costs.
void BM_WholeTextRebuild(benchmark::State& state)
{
    const int n = int(state.range(0));
    CallsPlainTextEdit* editor = MakeEditor(n);
    QString text;
    CallsModel::GetInstance()->ToText(text);
    for (auto _ : state) {
        editor->setPlainText(text);
        QApplication::processEvents();
    }
    CallsPlainTextEdit::DestroyInstance();
}

void Positions(benchmark::internal::Benchmark* b)
{
    for (int n : { 100, 100000 }) {
        b->Args({ n, 0 });
        b->Args({ n, 1 });
    }
}

} // namespace

BENCHMARK(BM_Next)->Apply(Positions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToggleBreakpoint)->Apply(Positions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarginClick)->Apply(Positions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeTextRebuild)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int result = BenchSupport::RunBenchmarks(argc, argv);
    CallsPlainTextEdit::DestroyInstance();
    return result;
}
