#pragma once

#include <cstdint>

// Everything the program remembers during one run. Nothing of it is saved:
// every run starts from zero.
struct TRunState {
    std::uint8_t NameNagCount = 0;    // nag replies shown so far (0..10)
    std::uint8_t PanelClickCount = 0; // rude status-panel replies shown (0..14)
    std::int32_t MoveCount = 0;       // move-back replies shown (0..7)
    std::int32_t HomeLeft = 0;        // where the main window's frame belongs
    std::int32_t HomeTop = 0;
    std::uint8_t FirstAge = 0;   // age at the first OK with a name; 0 = none yet
    bool MissedOk = false;       // clicked just beside the OK button
    bool CancelPressed = false;  // pressed "Отменить" in the offer window
    bool DiagnosisShown = false; // the diagnosis has been revealed

    bool operator==(const TRunState&) const = default;
};

// The one record the windows share for the whole run. The rules never touch
// it directly: they take the record they work on, so tests use fresh ones.
extern TRunState RunState;
