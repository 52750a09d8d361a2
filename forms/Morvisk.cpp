// Morvisk: start-up. Creates the five windows, the main one first, and runs
// the message loop until the main window closes.
#include "About.h"
#include "Davoziv.h"
#include "Main.h"
#include "Options.h"
#include "Progress.h"
#include "TApplication.h"

int main(int argc, char** argv) {
    PreferX11OnWayland();
    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form4);
    Application->CreateForm(Form5);
    return Application->Run();
}
