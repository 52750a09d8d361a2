#include "WindowSet.h"

#include "About.h"
#include "Davoziv.h"
#include "Main.h"
#include "Options.h"
#include "Pictures.h"
#include "PixelIcon.h"
#include "Progress.h"
#include "TApplication.h"

void CreateWindowSet() {
    // Every window, message boxes included, carries the program's icon.
    QApplication::setWindowIcon(PixelWindowIcon(ProgramIcon()));
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form4);
    Application->CreateForm(Form5);

    Form1->SetOfferWindow(*Form2);
    Form2->SetLinks(
        {.User = Form1, .Choice = Form3, .Options = Form3, .Progress = Form4, .About = Form5});
}
