/*
 * Builds the window from its generated layout and focuses BitBtn1.
 */
#include "forms/About.h"
#include "ui_About.h"

TForm5* Form5 = nullptr;

TForm5::TForm5() : FUi(std::make_unique<Ui::TForm5>()) {
    FUi->setupUi(this);
    FUi->BitBtn1->setFocus();
}

TForm5::~TForm5() = default;
