// Morvisk: start-up. Creates the five windows, the main one first, and runs
// the message loop until the main window closes.
#include "DisplayGuard.h"
#include "TApplication.h"
#include "WindowSet.h"

#include <optional>

int main(int argc, char** argv) {
    PreferX11OnWayland();
    StartNoSessionBus();
    std::optional<TDisplayGuard> noDisplay(std::in_place, argv[0]);
    TApplication application(argc, argv);
    noDisplay.reset();
    Application->Initialize();
    CreateWindowSet();
    return Application->Run();
}
