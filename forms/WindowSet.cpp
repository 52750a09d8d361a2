/*
 * Creates the windows, then links them through the global form pointers.
 */
#include "forms/WindowSet.h"

#include "forms/About.h"
#include "forms/Davoziv.h"
#include "forms/Main.h"
#include "forms/Options.h"
#include "forms/Pictures.h"
#include "forms/Progress.h"
#include "widgets/PixelIcon.h"
#include "widgets/TApplication.h"

void CreateWindowSet() {
    // Every window, message boxes included, carries the program's icon.
    QApplication::setWindowIcon(PixelWindowIcon(ProgramIcon()));
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form4);
    Application->CreateForm(Form5);

    // The links come last because they dereference Form1 and Form2 and copy the other pointers as
    // they stand. Form3 serves twice, as the source of the choices and as a window to open.
    Form1->SetOfferWindow(*Form2);
    Form2->SetLinks(
        {.User = Form1, .Choice = Form3, .Options = Form3, .Progress = Form4, .About = Form5});
}
