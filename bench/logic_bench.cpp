// The prank logic's calls that run on the user's moves: the nickname lookup
// (on every keystroke in the name field) and the diagnosis (once per run).
#include "logic/Diagnosis.h"
#include "logic/NickNames.h"
#include "logic/RunState.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void NickName(benchmark::State& state, const std::string& name) {
    for (auto _ : state)
        benchmark::DoNotOptimize(GetNickName(name));
}
BENCHMARK_CAPTURE(NickName, first_row, std::string("Андрей"));
BENCHMARK_CAPTURE(NickName, last_row, std::string("Яна"));
BENCHMARK_CAPTURE(NickName, unlisted, std::string("Незнакомец"));
BENCHMARK_CAPTURE(NickName, full_field, std::string(32767, 'x'));

struct TDiagnosisInput {
    TRunState State;
    std::string Name;
    int Age;
    int Collection;
    int Size;
};

void Diagnosis(benchmark::State& state, const TDiagnosisInput& input) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            BuildDiagnosis(input.State, input.Name, input.Age, input.Collection, input.Size));
}

// Straight through: a listed name, an adult age, nothing poked.
TRunState Straight() {
    TRunState state;
    state.FirstAge = 30;
    return state;
}

// Everything the diagnosis can hold: refused at 16, cancelled, missed OK,
// threatened and clicked on, dragged the window until it gave in.
TRunState Everything() {
    TRunState state;
    state.FirstAge = 16;
    state.CancelPressed = true;
    state.MissedOk = true;
    state.PanelClickCount = 14;
    state.MoveCount = 7;
    return state;
}

// An old age kept from the first OK, which the diagnosis does not believe.
TRunState Elder() {
    TRunState state;
    state.FirstAge = 99;
    state.PanelClickCount = 3;
    return state;
}

BENCHMARK_CAPTURE(Diagnosis, straight, TDiagnosisInput{Straight(), "Сергей", 30, 0, 0});
BENCHMARK_CAPTURE(Diagnosis, everything, TDiagnosisInput{Everything(), "Незнакомец", 25, 2, 2});
BENCHMARK_CAPTURE(Diagnosis, elder, TDiagnosisInput{Elder(), "Надежда", 99, 1, 1});

} // namespace

BENCHMARK_MAIN();
