/*
 * Builds the window and reports the rows picked in its two lists, counted from 0, or -1 for none.
 */
#include "forms/Options.h"
#include "ui_Options.h"

TForm3* Form3 = nullptr;

TForm3::TForm3() : FUi(std::make_unique<Ui::TForm3>()) {
    FUi->setupUi(this);
    FUi->BitBtn1->setFocus();
}

TForm3::~TForm3() = default;

int TForm3::Collection() const {
    return FUi->ComboBox1->currentIndex();
}

int TForm3::PictureSize() const {
    return FUi->ComboBox2->currentIndex();
}
