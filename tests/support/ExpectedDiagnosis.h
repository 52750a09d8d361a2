#pragma once

#include "tests/support/ExpectedTexts.h"

#include <string>
#include <vector>

// The diagnosis as the rules compose it, worked out from the tests' own copy
// of the texts and sharing no code with the program. The monkey's model of a
// run and the fuzzer both compare the program's diagnosis with it, line by
// line. Standard C++ only, so that the fuzzer's logic-only build can use it.
namespace Expected {

// What the diagnosis reads of the run record.
struct DiagnosisRecord {
    int FirstAge = 0;        // 0 to 255
    int PanelClickCount = 0; // 0 to 14
    int MoveCount = 0;       // 0 to 7
    bool MissedOk = false;
    bool CancelPressed = false;
};

inline std::string NickNameOf(const std::string& name) {
    for (const NickNameRow& row : NickNames)
        if (name == row.Name)
            return std::string(row.NickName);
    return name;
}

inline std::vector<std::string> Diagnosis(const DiagnosisRecord& r, const std::string& name,
                                          int age, int collection, int size) {
    std::vector<std::string> lines{D1};
    if (r.CancelPressed)
        lines.push_back(D2 + D3 + (r.MissedOk ? D4 : std::string()));
    else if (r.MissedOk)
        lines.push_back(D5);
    if (r.FirstAge <= 21)
        lines.push_back(D6 + D7 + std::to_string(r.FirstAge) + D8 + std::to_string(age) + D9 +
                        (r.FirstAge == 16 ? D10 + D11 : std::string()));
    if (r.PanelClickCount > 0)
        lines.push_back(D12 + (r.PanelClickCount == 13   ? D13
                               : r.PanelClickCount == 14 ? D14
                                                         : std::string()));
    if (r.MoveCount > 0)
        lines.push_back(r.MoveCount == 7 ? D16 : D15);
    if (r.PanelClickCount == 0 && r.MoveCount == 0)
        lines.push_back(D17);
    if (age == r.FirstAge && r.FirstAge > 30)
        lines.push_back(
            D18 + std::to_string(r.FirstAge) + D19 +
            (r.FirstAge >= 96 ? D20 + std::to_string(r.FirstAge) + D21 : std::string()));
    lines.push_back(collection == 0 ? D22 : collection == 1 ? D23 : D24);
    lines.push_back(size == 0 ? D25 : size == 1 ? D26 : D27);
    lines.emplace_back();
    const std::string nick = NickNameOf(name);
    lines.push_back(D28 + nick + D29 + (nick == name ? StrangeName : std::string()));
    return lines;
}

} // namespace Expected
