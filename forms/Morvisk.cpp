// Morvisk: start-up. Creates the five windows, the main one first, and runs
// the message loop until the main window closes.
#include "TApplication.h"
#include "WindowSet.h"

int main(int argc, char** argv) {
    PreferX11OnWayland();
    TApplication application(argc, argv);
    Application->Initialize();
    CreateWindowSet();
    return Application->Run();
}
