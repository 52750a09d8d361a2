#pragma once

#include "logic/RunState.h"

#include <ostream>

// Lets a failed comparison of records show their fields rather than raw bytes.
inline void PrintTo(const TRunState& s, std::ostream* os) {
    *os << "{NameNagCount=" << int{s.NameNagCount} << " PanelClickCount=" << int{s.PanelClickCount}
        << " MoveCount=" << s.MoveCount << " HomeLeft=" << s.HomeLeft << " HomeTop=" << s.HomeTop
        << " FirstAge=" << int{s.FirstAge} << " MissedOk=" << s.MissedOk
        << " CancelPressed=" << s.CancelPressed << " DiagnosisShown=" << s.DiagnosisShown << "}";
}
