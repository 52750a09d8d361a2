// Morvisk: start-up. Answers --help and --version, or creates the five
// windows, the main one first, and runs the message loop until the main window
// closes.
#include "forms/WindowSet.h"
#include "startup/CommandLine.h"
#include "startup/DisplayGuard.h"
#include "startup/PlatformChoice.h"
#include "startup/SessionBus.h"
#include "widgets/TApplication.h"

#include <memory>

int main(int argc, char** argv) {
    if (const TProgramOption asked = ProgramOptionAsked(argc, argv); asked != TProgramOption::None)
        return AnswerProgramOption(asked);
    PreferX11OnWayland();
    KeepDBusFromStartingABus();
    std::unique_ptr<TApplication> application;
    {
        // Only opening the display may end the program this way.
        const TDisplayGuard endPlainlyWithoutDisplay(argv[0]);
        application = std::make_unique<TApplication>(argc, argv);
    }
    Application->Initialize();
    CreateWindowSet();
    return Application->Run();
}
