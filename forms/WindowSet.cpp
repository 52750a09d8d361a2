#include "WindowSet.h"

#include "About.h"
#include "Davoziv.h"
#include "Main.h"
#include "Options.h"
#include "Progress.h"
#include "TApplication.h"

void CreateWindowSet() {
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form4);
    Application->CreateForm(Form5);
}
