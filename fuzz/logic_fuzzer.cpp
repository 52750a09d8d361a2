// Feeds arbitrary run records, ages, choices and names (any bytes, not only
// valid UTF-8) to the prank logic and traps on any broken promise. Where the
// record is one the program can make, the diagnosis must match, line by line,
// the one the tests work out from the rules on their own.
#include "logic/Diagnosis.h"
#include "logic/MainRules.h"
#include "logic/NickNames.h"
#include "logic/RunState.h"
#include "tests/support/ExpectedDiagnosis.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Written out here rather than taken from the logic, so a changed text shows.
constexpr std::string_view FirstLine =
    "Да. Как и все, ты стремишься посмотреть что-то особенное... Порой даже не очень хорошее.";
constexpr std::string_view NameLineStart = "Тестировался: \"";

void Require(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// Either a record the windows can make, each counter within its bounds, or
// one with every field over its whole type, far beyond what they ever write.
TRunState ConsumeRunState(FuzzedDataProvider& data, bool withinBounds) {
    TRunState state;
    state.NameNagCount = withinBounds ? data.ConsumeIntegralInRange<std::uint8_t>(0, 10)
                                      : data.ConsumeIntegral<std::uint8_t>();
    state.PanelClickCount = withinBounds ? data.ConsumeIntegralInRange<std::uint8_t>(0, 14)
                                         : data.ConsumeIntegral<std::uint8_t>();
    state.MoveCount = withinBounds ? data.ConsumeIntegralInRange<std::int32_t>(0, 7)
                                   : data.ConsumeIntegral<std::int32_t>();
    state.HomeLeft = data.ConsumeIntegral<std::int32_t>();
    state.HomeTop = data.ConsumeIntegral<std::int32_t>();
    state.FirstAge = data.ConsumeIntegral<std::uint8_t>();
    state.MissedOk = data.ConsumeBool();
    state.CancelPressed = data.ConsumeBool();
    state.DiagnosisShown = data.ConsumeBool();
    return state;
}

bool IsTableKey(const std::string& name) {
    const auto table = NickNameTable();
    return std::any_of(table.begin(), table.end(),
                       [&name](const TNickNameRow& row) { return row.Name == name; });
}

void CheckName(const std::string& name) {
    const std::string nickName = GetNickName(name);
    if (!IsTableKey(name)) {
        Require(nickName == name);
    }
    Require(name.empty() || !nickName.empty());
    // For an unlisted name the nickname is the name itself.
    Require(NameGreeting(name).find(nickName) != std::string::npos);
}

void CheckAge(int age) {
    Require(AgeRemark(age).has_value() == (age >= 0 && age <= 150));
}

void CheckDiagnosis(const TRunState& state, bool withinBounds, const std::string& name, int age,
                    int collectionIndex, int sizeIndex) {
    const TRunState before = state;
    const std::vector<std::string> lines =
        BuildDiagnosis(state, name, age, collectionIndex, sizeIndex);
    Require(state == before);
    Require(lines.size() >= 6 && lines.size() <= 9);
    Require(lines.front() == FirstLine);
    Require(lines[lines.size() - 2].empty());
    Require(lines.back().starts_with(NameLineStart));
    if (withinBounds) {
        Require(lines == Expected::Diagnosis({.FirstAge = state.FirstAge,
                                              .PanelClickCount = state.PanelClickCount,
                                              .MoveCount = state.MoveCount,
                                              .MissedOk = state.MissedOk,
                                              .CancelPressed = state.CancelPressed},
                                             name, age, collectionIndex, sizeIndex));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    // The numbers come off the end of the input; whatever is left is the name.
    const bool withinBounds = data.ConsumeBool();
    const TRunState state = ConsumeRunState(data, withinBounds);
    // Half the time the age left as first given, which the diagnosis looks for.
    const int age = data.ConsumeBool() ? state.FirstAge : data.ConsumeIntegral<int>();
    const int collectionIndex = data.ConsumeIntegralInRange(0, 2);
    const int sizeIndex = data.ConsumeIntegralInRange(0, 2);
    const std::string name = data.ConsumeRemainingBytesAsString();

    CheckName(name);
    CheckAge(age);
    CheckDiagnosis(state, withinBounds, name, age, collectionIndex, sizeIndex);
    return 0;
}
