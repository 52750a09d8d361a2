// Feeds arbitrary run records, ages, choices and names (any bytes, not only
// valid UTF-8) to the prank logic and traps on any broken promise.
#include "Diagnosis.h"
#include "MainRules.h"
#include "NickNames.h"
#include "RunState.h"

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

// Every field over its whole type, far beyond what the windows ever write.
TRunState ConsumeRunState(FuzzedDataProvider& data) {
    TRunState state;
    state.NameNagCount = data.ConsumeIntegral<std::uint8_t>();
    state.PanelClickCount = data.ConsumeIntegral<std::uint8_t>();
    state.MoveCount = data.ConsumeIntegral<std::int32_t>();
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

void CheckDiagnosis(const TRunState& state, const std::string& name, int age, int collectionIndex,
                    int sizeIndex) {
    const TRunState before = state;
    const std::vector<std::string> lines =
        BuildDiagnosis(state, name, age, collectionIndex, sizeIndex);
    Require(state == before);
    Require(lines.size() >= 6 && lines.size() <= 9);
    Require(lines.front() == FirstLine);
    Require(lines[lines.size() - 2].empty());
    Require(lines.back().starts_with(NameLineStart));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    // The numbers come off the end of the input; whatever is left is the name.
    const TRunState state = ConsumeRunState(data);
    const int age = data.ConsumeIntegral<int>();
    const int collectionIndex = data.ConsumeIntegralInRange(0, 2);
    const int sizeIndex = data.ConsumeIntegralInRange(0, 2);
    const std::string name = data.ConsumeRemainingBytesAsString();

    CheckName(name);
    CheckAge(age);
    CheckDiagnosis(state, name, age, collectionIndex, sizeIndex);
    return 0;
}
