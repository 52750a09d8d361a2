// One keystroke that brings a name field to 5, 50, 500, 5,000 or 32,767
// characters (the longest a QLineEdit holds): the text change, the greeting it causes and the
// repaint of the status panel, in Morvisk's main window and in the floor's
// bare text field. Runs without a display (QT_QPA_PLATFORM=offscreen). Run
// one program per process (--benchmark_filter): Morvisk's start-up sets the
// application's font, which would stay for the floor.
#include "bench/floor_window.h"
#include "tests/support/Controls.h"

#include "forms/About.h"
#include "forms/Davoziv.h"
#include "forms/Main.h"
#include "forms/Options.h"
#include "forms/Progress.h"
#include "forms/WindowSet.h"
#include "logic/MainRules.h"
#include "logic/RunState.h"
#include "widgets/TApplication.h"
#include "widgets/TPanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

namespace {

constexpr int TextLimit = 32767;

// A name of Cyrillic letters, as the program's users type them.
QString NameOf(qsizetype length) {
    const QString name = QStringLiteral("Сергей ");
    QString text;
    while (text.size() < length)
        text += name;
    text.truncate(length);
    return text;
}

void TypeLetter(QLineEdit* edit) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("я"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("я"));
    QCoreApplication::sendEvent(edit, &press);
    QCoreApplication::sendEvent(edit, &release);
}

// Kept out of line, so that callgrind can count the instructions of one
// keystroke alone: --toggle-collect='*TypeLetterAndDraw*'.
[[gnu::noinline]] void TypeLetterAndDraw(QLineEdit* edit) {
    TypeLetter(edit);
    QCoreApplication::processEvents();
}

// Fills the field untimed with one letter less than the case's length, then
// times one letter typed at its end and the event processing that draws the
// result.
void TimeKeystrokes(benchmark::State& state, QWidget* window, QLineEdit* edit) {
    window->show();
    window->activateWindow();
    edit->setFocus();
    QCoreApplication::processEvents();
    const qsizetype length = state.range(0);
    const QString text = NameOf(length - 1);
    for (auto _ : state) {
        state.PauseTiming();
        edit->setText(text);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        TypeLetterAndDraw(edit);
    }
    if (edit->text().size() != length)
        state.SkipWithError("the letter did not reach the field");
}

void MorviskKeystroke(benchmark::State& state) {
    // The windows as the program's start-up makes them, on a fresh record.
    RunState = TRunState{};
    int argc = 1;
    char programName[] = "Morvisk";
    char* argv[] = {programName, nullptr};
    TApplication application(argc, argv);
    Application->Initialize();
    CreateWindowSet();
    TimeKeystrokes(state, Form1, Control<TEdit>(Form1, "Edit1"));
    const std::string greeting = NameGreeting(Control<TEdit>(Form1, "Edit1")->text().toStdString());
    if (Control<TPanel>(Form1, "Panel1")->Caption() != QString::fromStdString(greeting))
        state.SkipWithError("the status panel does not greet the whole name");
}
void FloorKeystroke(benchmark::State& state) {
    TFloorWindow window;
    TimeKeystrokes(state, &window, window.Edit);
}
// With --keystrokes=N each case types exactly N letters, which lets two
// callgrind runs of N and N + 1 tell what one keystroke costs.
void RegisterCases(benchmark::IterationCount keystrokes) {
    const struct {
        const char* Name;
        void (*Case)(benchmark::State&);
    } programs[] = {{"MorviskKeystroke", MorviskKeystroke}, {"FloorKeystroke", FloorKeystroke}};
    for (const auto& program : programs) {
        auto* registered = benchmark::RegisterBenchmark(program.Name, program.Case);
        for (const int length : {5, 50, 500, 5000, TextLimit})
            registered->Arg(length);
        registered->Unit(benchmark::kMicrosecond)->UseRealTime();
        if (keystrokes > 0)
            registered->Iterations(keystrokes);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::IterationCount keystrokes = 0;
    const std::string_view option = "--keystrokes=";
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with(option)) {
            keystrokes = std::stoll(argv[i] + option.size());
            std::copy(argv + i + 1, argv + argc + 1, argv + i);
            --argc;
            break;
        }
    }
    RegisterCases(keystrokes);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
